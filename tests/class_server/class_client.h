// The class server as a test talks to it: WebSocket clients on 127.0.0.1
// that speak the protocol as devices and teachers do. Every wait is bounded.
#pragma once

#include <QCoreApplication>
#include <QTest>
#include <QWebSocket>
#include <deque>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace numora::testing {

using Json = nlohmann::json;

inline constexpr int kWaitMs = 15000;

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
