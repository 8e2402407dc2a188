// The class server: serves the site from its folder and speaks the class
// protocol (docs/class-protocol.md) over WebSockets on the same port, for the
// classes it holds. Listens only while a class is open. The lab links it and
// runs it in its own process; numora-class runs it alone.
#pragma once

#include <QAbstractHttpServer>
#include <QThreadPool>
#include <QHostAddress>
#include <QString>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "class_server/class_room.h"
#include "class_server/protocol.h"

class QWebSocket;

namespace numora::classroom {

struct ServerOptions {
    QHostAddress listen = QHostAddress::Any;  // where to listen
    quint16 port = 8765;                      // 0: any free port
    QString publicHost;                       // the address the join address names; empty: the first LAN address
    QString site;                             // the built site's folder
    std::filesystem::path data;               // the data folder
    int newClasses = 1;                       // classes to open when none is left open
    QString title;
};

// The data folder when none is given: $XDG_DATA_HOME/numora-class, else
// ~/.local/share/numora-class.
std::filesystem::path defaultDataFolder();
// The machine's first IPv4 address that is not a loopback one; 127.0.0.1 if none.
QString lanAddress();

class ClassServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    explicit ClassServer(ServerOptions options, QObject* parent = nullptr);
    ~ClassServer() override;

    // Opens again every class of the data folder that has not ended, or
    // opens options.newClasses new ones when none has; then listens. false
    // with the reason in *error when it cannot.
    bool start(QString* error);
    // Stops listening and closes every connection; the classes stay open in
    // their journals.
    void stop();

    quint16 port() const { return port_; }
    std::vector<const ClassRoom*> openClasses() const;
    QString address() const;  // http://host:port/
    QString joinAddress(const ClassRoom& room) const;
    QString teacherAddress(const ClassRoom& room) const;

    // Ends the open class id as the teacher's 「end」 does; false when no
    // such class is open or its class file could not be written.
    bool endClass(const QString& id);

signals:
    // A run was written or removed, or a device removed, in class id.
    void classChanged(const QString& id);
    void classEnded(const QString& id, const QString& classFile);
    // The last open class has ended: the server no longer listens.
    void allEnded();

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    struct Connection;
    // An answer that waits for its class's journal to be on disk: what the
    // connection then hears (or, when the journal could not be synced, the
    // reply it hears instead, or its close), what the teachers hear, and
    // whether the class changed.
    struct Waiting {
        std::uint64_t connection = 0;  // Connection::serial; 0 for none
        nlohmann::json reply = nullptr, teachers = nullptr, failed = nullptr;
        bool closeOnFailure = false;
        bool changed = false;
    };
    void wait(ClassRoom* room, Waiting waiting);
    // Syncs every class with changes waiting and gives their answers.
    void commitAll();
    void commit(ClassRoom* room);
    Connection* bySerial(std::uint64_t serial) const;
    void accept();
    bool originAllowed(const QWebSocket& socket) const;
    void received(Connection* c, const QString& text);
    void greet(Connection* c, const Hello& hello);
    // A student's message read, and a run also played again, on a worker.
    struct Checked {
        Message message;
        CheckedRun run;
    };
    void checked(std::uint64_t serial, const Checked& checked);
    void handIn(Connection* c, const RunMessage& run, const CheckedRun& checked);
    void control(Connection* c, const Control& control);
    void close(Connection* c, const char* reason, int code = 1008);
    void send(Connection* c, const nlohmann::json& message);
    void toTeachers(const ClassRoom* room, const nlohmann::json& message);
    bool connected(const ClassRoom* room, const std::string& device) const;
    // Typed codes and teacher keys that named no class, per address and
    // kind; codes also for the whole server. A join token is not guessed in
    // any number of tries, so it is never held back.
    bool tooManyFailures(const QHostAddress& from, bool code);
    void failed(const QHostAddress& from, bool code);
    bool endClass(ClassRoom* room);
    ClassRoom* byToken(const std::string& token) const;
    ClassRoom* byCode(const std::string& code) const;
    ClassRoom* byKey(const std::string& key) const;
    nlohmann::json classJson(const ClassRoom& room) const;

    ServerOptions options_;
    quint16 port_ = 0;
    std::vector<std::unique_ptr<ClassRoom>> classes_;
    std::vector<std::unique_ptr<Connection>> connections_;
    std::uint64_t serials_ = 0;
    // The answers of the joins and hand-ins since the last sync, per class,
    // in the order they were made. The runs that arrive while the server
    // syncs are written together and share the next sync.
    std::map<ClassRoom*, std::vector<Waiting>> waiting_;
    bool commitQueued_ = false;
    // Where students' messages are read and their runs played again, many
    // at once; the answers are given on the server's own thread.
    QThreadPool checking_;
    std::map<std::pair<QString, bool>, std::deque<std::chrono::steady_clock::time_point>> failures_;
    std::deque<std::chrono::steady_clock::time_point> allCodeFailures_;
};

}  // namespace numora::classroom
