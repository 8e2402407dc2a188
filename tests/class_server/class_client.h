// The class server as a test talks to it: the real numora-class started on
// 127.0.0.1 with a data folder of the test's, and WebSocket clients that
// speak the protocol as devices and teachers do. Every wait is bounded.
#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QWebSocket>
#include <deque>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace numora::testing {

using Json = nlohmann::json;

inline constexpr int kWaitMs = 15000;

// numora-class on 127.0.0.1, any free port, with the given data folder.
class ServerProcess {
public:
    ServerProcess(const QString& data, const QString& site) {
        process_.setProgram(QStringLiteral(NUMORA_CLASS_BINARY));
        process_.setArguments(
            {"--port", "0", "--listen", "127.0.0.1", "--address", "127.0.0.1", "--data", data, "--site", site});
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
    }
    ~ServerProcess() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(kWaitMs);
        }
    }
    // Waits for the printed addresses; false if the server ended first.
    bool ready() {
        QRegularExpression listening("Listening on port (\\d+)");
        while (!listening.match(output_).hasMatch()) {
            if (process_.state() == QProcess::NotRunning || !process_.waitForReadyRead(kWaitMs)) return false;
            output_ += QString::fromUtf8(process_.readAllStandardOutput());
        }
        port = listening.match(output_).captured(1).toUShort();
        token = QRegularExpression("\\?join=([a-z2-7]{26})").match(output_).captured(1).toStdString();
        key = QRegularExpression("teacher=([a-z2-7]{26})").match(output_).captured(1).toStdString();
        code = QRegularExpression("class code (\\d{6})").match(output_).captured(1).toStdString();
        return port != 0 && !token.empty() && !key.empty() && !code.empty();
    }
    void killHard() {
        process_.kill();  // SIGKILL
        process_.waitForFinished(kWaitMs);
    }
    bool waitForExit() { return process_.state() == QProcess::NotRunning || process_.waitForFinished(kWaitMs); }
    int exitCode() const { return process_.exitCode(); }
    QString output() const { return output_; }

    quint16 port = 0;
    std::string token, key, code;

private:
    QProcess process_;
    QString output_;
};

// One WebSocket connection to the server.
class Client {
public:
    explicit Client(quint16 port, const QString& origin = {})
        : socket_(origin.isNull() ? defaultOrigin(port) : origin) {
        QObject::connect(&socket_, &QWebSocket::textMessageReceived,
                         [this](const QString& t) { received_.push_back(Json::parse(t.toStdString())); });
        QObject::connect(&socket_, &QWebSocket::disconnected, [this] { closed_ = true; });
        socket_.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(port)));
    }
    static QString defaultOrigin(quint16 port) { return QStringLiteral("http://127.0.0.1:%1").arg(port); }

    bool waitOpen() {
        return QTest::qWaitFor([&] { return socket_.state() == QAbstractSocket::ConnectedState || closed_; },
                               kWaitMs) &&
               !closed_;
    }
    void send(const Json& message) { sendText(message.dump()); }
    void sendText(const std::string& text) { socket_.sendTextMessage(QString::fromStdString(text)); }
    // The next message, or nothing when none comes or the connection closes first.
    std::optional<Json> next() {
        if (!QTest::qWaitFor([&] { return !received_.empty() || closed_; }, kWaitMs)) return std::nullopt;
        if (received_.empty()) return std::nullopt;
        Json j = received_.front();
        received_.pop_front();
        return j;
    }
    // The next message of the given type, skipping others.
    std::optional<Json> nextOf(const std::string& type) {
        for (;;) {
            std::optional<Json> j = next();
            if (!j || (*j)["type"].get<std::string>() == type) return j;
        }
    }
    bool waitClosed() {
        return QTest::qWaitFor([&] { return closed_; }, kWaitMs);
    }
    int closeCode() const { return socket_.closeCode(); }
    QString closeReason() const { return socket_.closeReason(); }
    bool closed() const { return closed_; }

    Json studentHello(const std::string& token, const std::string& device, const std::string& name = "") {
        Json h = {{"type", "hello"}, {"v", 1}, {"role", "student"}, {"token", token}, {"device", device}};
        if (!name.empty()) h["name"] = name;
        return h;
    }
    // Joins as a student; the welcome, or nothing.
    std::optional<Json> join(const std::string& token, const std::string& device, const std::string& name = "") {
        if (!waitOpen()) return std::nullopt;
        send(studentHello(token, device, name));
        return nextOf("welcome");
    }
    std::optional<Json> joinAsTeacher(const std::string& key) {
        if (!waitOpen()) return std::nullopt;
        send({{"type", "hello"}, {"v", 1}, {"role", "teacher"}, {"key", key}});
        return nextOf("class");
    }

private:
    QWebSocket socket_;
    std::deque<Json> received_;
    bool closed_ = false;
};

}  // namespace numora::testing
