// The lab's class on the school's network: the class server run in the lab's
// own process (「授業を始める」), its rows handed to the lab's class table as
// runs arrive, and a window that shows the join QR code large enough to scan
// from the back of the room. Ending the class or closing the lab stops it.
#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "class_server/class_server.h"
#include "engine/class_table.h"

class QLabel;

namespace numora::lab {

// The join address's QR code, as large as its widget, with its quiet zone.
class QrWidget final : public QWidget {
public:
    explicit QrWidget(QWidget* parent = nullptr) : QWidget(parent) {}
    void setRows(std::vector<std::string> rows);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<std::string> rows_;
};

class ClassHosting final : public QObject {
    Q_OBJECT
public:
    explicit ClassHosting(QObject* parent = nullptr);
    ~ClassHosting() override;

    // The lab's class server: the site installed beside the program (or the
    // build's), the journals in the default data folder, port 8765.
    static classroom::ServerOptions defaultOptions();

    // Starts the server with one class; false with the reason when it cannot.
    bool start(const classroom::ServerOptions& options, QString* error);
    bool running() const { return server_ != nullptr; }
    // The open class, or null.
    const classroom::ClassRoom* room() const;
    classroom::ClassServer* server() const { return server_.get(); }
    // Ends the class: the server writes its class file and stops. The file's
    // path, or nothing when it could not be written.
    std::optional<QString> end();

    // The window with the QR code, the address and the class code; made on
    // first use, owned by this.
    QWidget* joinWindow();

signals:
    // The class's rows as they stand after a run arrived or was removed.
    void rowsChanged(const engine::ClassRows& rows);
    void ended(const QString& classFile);

private:
    void showCounts();

    std::unique_ptr<classroom::ClassServer> server_;
    std::unique_ptr<QWidget> window_;
    QLabel* counts_ = nullptr;
};

}  // namespace numora::lab
