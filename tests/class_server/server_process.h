// The real numora-class started on 127.0.0.1 with a data folder of the
// test's, its addresses read from what it prints.
#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <string>

#include "tests/class_server/class_client.h"

namespace numora::testing {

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

}  // namespace numora::testing
