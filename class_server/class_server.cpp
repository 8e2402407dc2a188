/*
 * Serves the site's files over HTTP and runs the open classes over WebSockets. accept() takes a
 * socket and greet() ties it to a class as a student or a teacher; after that a student's messages
 * go through a worker thread to checked() and handIn(), a teacher's straight to control(). Joins
 * and hand-ins are put in waiting_ by wait(), and commit() answers them once the class's journal
 * is synced. Whatever must come after those answers, such as a control or the end of a class,
 * calls commit() first. Workers touch no connection or class: they get a copy of the text and a
 * serial number.
 */
#include "class_server/class_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QNetworkInterface>
#include <QTcpServer>
#include <QThread>
#include <QUrl>
#include <QWebSocket>
#include <algorithm>
#include <cstdlib>

#include "class_server/qr.h"

namespace numora::classroom {
namespace {

using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;
using Status = QHttpServerResponder::StatusCode;

constexpr std::size_t kMaxConnections = 2000;
constexpr int kMessagesPer10Seconds = 20;
constexpr int kFailuresPerMinute = 10;
// Counted over all addresses together, for class codes only. At 100 wrong codes a minute, going
// through the million six-digit codes would take 10000 minutes, about a week.
constexpr int kAllFailuresPerMinute = 100;

QByteArray contentType(const QString& path) {
    // The types must be right because responses carry nosniff: a browser then refuses a script or
    // style sheet sent under another type.
    static const std::map<QString, QByteArray> types = {{"html", "text/html; charset=utf-8"},
                                                        {"js", "text/javascript; charset=utf-8"},
                                                        {"mjs", "text/javascript; charset=utf-8"},
                                                        {"css", "text/css; charset=utf-8"},
                                                        {"json", "application/json"},
                                                        {"webmanifest", "application/manifest+json"},
                                                        {"wasm", "application/wasm"},
                                                        {"png", "image/png"},
                                                        {"svg", "image/svg+xml"},
                                                        {"woff2", "font/woff2"},
                                                        {"wav", "audio/wav"},
                                                        {"txt", "text/plain; charset=utf-8"},
                                                        {"ico", "image/x-icon"}};
    const auto it = types.find(QFileInfo(path).suffix().toLower());
    return it == types.end() ? QByteArray("application/octet-stream") : it->second;
}

// The file of the site a request's path names: inside the site's folder, no
// part empty, "..", or starting with a dot; nothing otherwise.
QString siteFile(const QString& site, const QString& urlPath) {
    QString path = urlPath;
    if (path.isEmpty() || path == "/") path = "/index.html";
    if (!path.startsWith('/') || path.contains('\\') || path.contains(QChar(0))) return {};
    // Every part is tested on its own: "/a//b" and "/img/" have an empty part, and "/../x" has one
    // that starts with a dot. A folder therefore gives nothing, apart from "/" itself, which was
    // turned into index.html.
    const QStringList parts = path.mid(1).split('/');
    for (const QString& part : parts)
        if (part.isEmpty() || part.startsWith('.')) return {};
    const QString root = QFileInfo(site).canonicalFilePath();
    const QFileInfo file(root + '/' + parts.join('/'));
    // The canonical path has its symbolic links resolved, so a link inside the site that leads out
    // of it is refused. The slash after root matters: without it a neighbour such as "site-old"
    // would pass for a part of "site". A file that doesn't exist has an empty canonical path.
    QString canonical = file.canonicalFilePath();
    if (root.isEmpty() || canonical.isEmpty() || !canonical.startsWith(root + '/') || !file.isFile()) return {};
    return canonical;
}

// Times are appended as they happen, so the oldest is in front and the loop can stop at the first
// one still within the span.
void trimOlder(std::deque<Clock::time_point>& times, Clock::time_point now, Clock::duration span) {
    while (!times.empty() && now - times.front() >= span) times.pop_front();
}

}  // namespace

struct ClassServer::Connection {
    std::unique_ptr<QWebSocket> socket;
    // Not owned: classes_ holds the room, and endClass() clears this pointer before it destroys
    // the room.
    ClassRoom* room = nullptr;
    bool greeted = false;
    bool teacher = false;
    // Set as soon as the server decides to close. The connection stays in connections_ until the
    // socket reports that it is disconnected, and until then it neither sends nor reads.
    bool closing = false;
    std::string device;
    std::deque<Clock::time_point> messages;
    // Stands for the connection wherever an answer comes later, from a worker or after a sync. By
    // then the object may be deleted, and a pointer could not show that.
    std::uint64_t serial = 0;
};

std::filesystem::path defaultDataFolder() {
    // A relative XDG_DATA_HOME is ignored, as the XDG rules ask. With no HOME either, the folder
    // lies under the current directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / "numora-class";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local/share/numora-class";
}

// Takes the first IPv4 address of a running interface in the order the system lists them. With no
// network it falls back to loopback, which works on this machine only.
QString lanAddress() {
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        if (!(i.flags() & QNetworkInterface::IsUp) || (i.flags() & QNetworkInterface::IsLoopBack)) continue;
        for (const QNetworkAddressEntry& e : i.addressEntries())
            if (e.ip().protocol() == QAbstractSocket::IPv4Protocol && !e.ip().isLoopback()) return e.ip().toString();
    }
    return QStringLiteral("127.0.0.1");
}

ClassServer::ClassServer(ServerOptions options, QObject* parent)
    : QAbstractHttpServer(parent), options_(std::move(options)) {
    connect(this, &QAbstractHttpServer::newWebSocketConnection, this, &ClassServer::accept);
    // At least one worker, so that checks can run at all, and at most eight.
    checking_.setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 1, 8));
}

ClassServer::~ClassServer() {
    // Checks not yet started are dropped and running ones are waited for, because each of them
    // posts its result to this object.
    checking_.clear();
    checking_.waitForDone();
    stop();
}

bool ClassServer::start(QString* error) {
    const auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (!QFileInfo(options_.site + "/index.html").isFile())
        return fail(tr("The site folder %1 holds no index.html.").arg(options_.site));
    const std::filesystem::path classes = options_.data / "classes";
    std::error_code ec;
    std::filesystem::create_directories(classes, ec);
    if (ec) return fail(tr("Cannot create the data folder %1.").arg(QString::fromStdString(classes.string())));
    std::vector<std::filesystem::path> folders;
    // A folder without a journal is passed over, while one whose journal can't be reopened makes
    // the whole start fail.
    for (const auto& entry : std::filesystem::directory_iterator(classes, ec))
        if (entry.is_directory() && std::filesystem::exists(entry.path() / "journal")) folders.push_back(entry.path());
    // Folder names begin with the time of opening, so the classes come back oldest first.
    std::sort(folders.begin(), folders.end());
    for (const auto& folder : folders) {
        std::string why;
        std::unique_ptr<ClassRoom> room = ClassRoom::reopen(folder, &why);
        if (!room) return fail(QString::fromStdString(why));
        if (!room->ended()) classes_.push_back(std::move(room));
    }
    // New classes are made only when none was left open: with newClasses at 3 and one class still
    // open from before, the server goes on with that one.
    const int newClasses = classes_.empty() ? std::max(1, options_.newClasses) : 0;
    for (int i = 0; i < newClasses; ++i) {
        std::string why;
        std::unique_ptr<ClassRoom> room = ClassRoom::create(classes, options_.title.toStdString(), &why);
        if (!room) return fail(QString::fromStdString(why));
        classes_.push_back(std::move(room));
    }
    // Listening comes last, so that no page can connect before the classes are there. The port
    // returned is kept, as it is the one that address() must give.
    port_ = listen(options_.listen, options_.port);
    if (port_ == 0) return fail(tr("Cannot listen on port %1.").arg(options_.port));
    return true;
}

void ClassServer::stop() {
    for (QTcpServer* s : servers()) s->close();
    for (auto& c : connections_) {
        // The signals are cut before abort(), so the disconnected handler doesn't run for
        // connections that are about to be destroyed here.
        c->closing = true;
        c->socket->disconnect(this);
        c->socket->abort();
    }
    connections_.clear();
}

std::vector<const ClassRoom*> ClassServer::openClasses() const {
    std::vector<const ClassRoom*> open;
    for (const auto& room : classes_) open.push_back(room.get());
    return open;
}

QString ClassServer::address() const {
    const QString host = options_.publicHost.isEmpty() ? lanAddress() : options_.publicHost;
    return QStringLiteral("http://%1:%2/").arg(host).arg(port_);
}

QString ClassServer::joinAddress(const ClassRoom& room) const {
    return address() + "?join=" + QString::fromStdString(room.secrets().token);
}

QString ClassServer::teacherAddress(const ClassRoom& room) const {
    return address() + "answer.html?teacher=" + QString::fromStdString(room.secrets().key);
}

bool ClassServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    // Qt 6.4 asks here first and upgrades a WebSocket's request to
    // newWebSocketConnection once it is taken as handled: taken, unanswered.
    if (request.value("upgrade").compare("websocket", Qt::CaseInsensitive) == 0) return true;
    QHttpServerResponder responder = makeResponder(request, socket);
    // HEAD goes through the same steps as GET, so it gets the same status and type, and only the
    // body is left out.
    const bool head = request.method() == QHttpServerRequest::Method::Head;
    if (request.method() != QHttpServerRequest::Method::Get && !head) {
        responder.write(Status::MethodNotAllowed);
        return true;
    }
    const QString path = request.url().path();
    QByteArray body, type;
    Status status = Status::Ok;
    if (path == "/api/status") {
        body = QByteArray::fromStdString(Json({{"v", 1}, {"open", !classes_.empty()}}).dump());
        type = "application/json";
    } else if (const QString file = siteFile(options_.site, path); !file.isEmpty()) {
        QFile f(file);
        // A file that was found can still fail to open, for example for lack of permission; this
        // too is answered with "Not found".
        if (f.open(QIODevice::ReadOnly)) {
            body = f.readAll();
            type = contentType(file);
        } else {
            status = Status::NotFound;
        }
    } else {
        status = Status::NotFound;
    }
    if (status != Status::Ok) {
        body = "Not found\n";
        type = "text/plain; charset=utf-8";
    }
    // With no-cache a browser may keep a copy but must ask again before using it, so pages of a
    // changed site don't stay old.
    responder.write(head ? QByteArray() : body,
                    {{"Content-Type", type}, {"Cache-Control", "no-cache"}, {"X-Content-Type-Options", "nosniff"}},
                    status);
    return true;
}

void ClassServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    makeResponder(request, socket).write(Status::NotFound);
}

bool ClassServer::originAllowed(const QWebSocket& s) const {
    const QUrl origin(s.origin());
    const QUrl request = s.requestUrl();
    if (request.path() != "/ws" || origin.scheme() != "http" || origin.host().isEmpty() || !origin.path().isEmpty())
        return false;
    // The page must come from the same host and port as the socket it opens. port(80) fills in a
    // port that was left out, so an origin without one matches a request that names port 80.
    if (origin.host().compare(request.host(), Qt::CaseInsensitive) != 0 || origin.port(80) != request.port(80))
        return false;
    // A name that is not this machine's could be any site's, pointed at
    // this address by its own name server.
    const QString host = origin.host();
    const QString self = QHostInfo::localHostName();
    // Accepted hosts are a plain IP address, localhost and this machine's own name, with or
    // without ".local".
    return !QHostAddress(host).isNull() || host.compare("localhost", Qt::CaseInsensitive) == 0 ||
           host.compare(self, Qt::CaseInsensitive) == 0 || host.compare(self + ".local", Qt::CaseInsensitive) == 0;
}

void ClassServer::accept() {
    while (hasPendingWebSocketConnections()) {
        auto c = std::make_unique<Connection>();
        c->socket = nextPendingWebSocketConnection();
        c->serial = ++serials_;
        Connection* raw = c.get();
        QWebSocket* socket = c->socket.get();
        socket->setMaxAllowedIncomingMessageSize(kMaxMessageBytes);
        socket->setMaxAllowedIncomingFrameSize(kMaxMessageBytes);
        connect(socket, &QWebSocket::textMessageReceived, this, [this, raw](const QString& t) { received(raw, t); });
        connect(socket, &QWebSocket::binaryMessageReceived, this, [this, raw] { close(raw, "bad-schema"); });
        // The handler is queued, so it runs after the current call has returned. Closing a socket
        // inside a loop over connections_ therefore can't erase an entry under that loop.
        connect(
            socket, &QWebSocket::disconnected, this,
            [this, raw] {
                // The connection is looked up again because stop() may have cleared the list in
                // the meantime.
                const auto it = std::find_if(connections_.begin(), connections_.end(),
                                             [&](const auto& k) { return k.get() == raw; });
                if (it == connections_.end()) return;
                // Taken out of the list first, so that connected() below doesn't count it. The
                // socket is the sender of this signal, so it is left to the event loop to delete.
                std::unique_ptr<Connection> gone = std::move(*it);
                connections_.erase(it);
                gone->socket->disconnect(this);
                gone->socket.release()->deleteLater();
                // The teachers are told only when the device has no other connection. A page that
                // was reloaded may have joined again before its old socket closed, and the device
                // is then still present.
                if (gone->room && !gone->teacher && !connected(gone->room, gone->device))
                    if (const Device* d = gone->room->device(gone->device)) {
                        // After the device's join, if that still waits for its sync.
                        if (waiting_.count(gone->room)) wait(gone->room, {.teachers = deviceJson(*d, false)});
                        else toTeachers(gone->room, deviceJson(*d, false));
                    }
            },
            Qt::QueuedConnection);
        // Listed before it is judged, so that a refused connection is also found and freed when
        // its socket disconnects. It counts towards the limit: the 2001st is the one turned away.
        connections_.push_back(std::move(c));
        if (connections_.size() > kMaxConnections) close(raw, "too-many");
        else if (!originAllowed(*socket)) close(raw, "bad-origin");
        else
            QTimer::singleShot(std::chrono::seconds(10), socket, [this, raw] {
                if (!raw->greeted) close(raw, "no-hello");
            });
    }
}

void ClassServer::close(Connection* c, const char* reason, int code) {
    // The first reason stands; later calls for the same connection do nothing.
    if (c->closing) return;
    c->closing = true;
    c->socket->close(static_cast<QWebSocketProtocol::CloseCode>(code), QString::fromLatin1(reason));
}

void ClassServer::send(Connection* c, const Json& message) {
    if (!c->closing)
        c->socket->sendTextMessage(
            QString::fromStdString(message.dump(-1, ' ', false, Json::error_handler_t::replace)));
}

void ClassServer::toTeachers(const ClassRoom* room, const Json& message) {
    for (const auto& c : connections_)
        if (c->room == room && c->teacher) send(c.get(), message);
}

bool ClassServer::connected(const ClassRoom* room, const std::string& device) const {
    // A closing connection counts as gone, even though it is still in the list.
    return std::any_of(connections_.begin(), connections_.end(), [&](const auto& c) {
        return c->room == room && !c->teacher && !c->closing && c->device == device;
    });
}

bool ClassServer::tooManyFailures(const QHostAddress& from, bool code) {
    const auto now = Clock::now();
    // Wrong teacher keys and wrong codes are counted apart for each address. After ten wrong codes
    // within a minute the next attempt is refused before it is looked up, even if it is right.
    auto& mine = failures_[{from.toString(), code}];
    trimOlder(mine, now, std::chrono::minutes(1));
    trimOlder(allCodeFailures_, now, std::chrono::minutes(1));
    return mine.size() >= kFailuresPerMinute || (code && allCodeFailures_.size() >= kAllFailuresPerMinute);
}

void ClassServer::failed(const QHostAddress& from, bool code) {
    failures_[{from.toString(), code}].push_back(Clock::now());
    if (code) allCodeFailures_.push_back(Clock::now());
}

void ClassServer::received(Connection* c, const QString& text) {
    if (c->closing) return;
    const auto now = Clock::now();
    trimOlder(c->messages, now, std::chrono::seconds(10));
    // The message is counted before the test, so the 21st within ten seconds closes the
    // connection.
    c->messages.push_back(now);
    if (c->messages.size() > kMessagesPer10Seconds) return close(c, "too-many");
    // Two runs of one device may be checked at the same time and finish in either order, which is
    // why each answer names its run id.
    if (c->greeted && !c->teacher) {
        // A student's message is a run of some 50 KB to read and play again:
        // done on a worker, so that the runs of a whole school are checked
        // side by side; the answer is given here as each check ends.
        checking_.start([this, serial = c->serial, text] {
            const QByteArray bytes = text.toUtf8();
            auto result = std::make_shared<Checked>();
            result->message =
                readMessage(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), true, false);
            // Any other message goes on unchecked; checked() closes the connection if it is
            // broken.
            if (const auto* run = std::get_if<RunMessage>(&result->message)) result->run = checkRun(run->trace);
            // Queued to this object's thread, where the connections and classes may be touched.
            QMetaObject::invokeMethod(
                this, [this, serial, result] { checked(serial, *result); }, Qt::QueuedConnection);
        });
        return;
    }
    const QByteArray bytes = text.toUtf8();
    const Message message = readMessage(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                                        c->greeted, c->teacher);
    // In the WebSocket standard 1009 means a message too big and 1008 a breach of the server's
    // rules.
    if (const auto* broken = std::get_if<Broken>(&message))
        return close(c, broken->reason.c_str(), broken->reason == "too-big" ? 1009 : 1008);
    if (const auto* hello = std::get_if<Hello>(&message)) return greet(c, *hello);
    // std::get throws for any other kind, so this relies on readMessage() giving nothing but a
    // Control to a greeted teacher once the two kinds above are ruled out.
    control(c, std::get<Control>(message));
}

void ClassServer::checked(std::uint64_t serial, const Checked& result) {
    Connection* c = bySerial(serial);
    if (!c || c->closing || !c->room) return;  // gone, or its class ended, while it was checked
    if (const auto* broken = std::get_if<Broken>(&result.message))
        return close(c, broken->reason.c_str(), broken->reason == "too-big" ? 1009 : 1008);
    handIn(c, std::get<RunMessage>(result.message), result.run);
}

// Ended classes are no longer in classes_, so their tokens, codes and keys find nothing.
ClassRoom* ClassServer::byToken(const std::string& token) const {
    for (const auto& room : classes_)
        if (room->secrets().token == token) return room.get();
    return nullptr;
}
ClassRoom* ClassServer::byCode(const std::string& code) const {
    for (const auto& room : classes_)
        if (room->secrets().code == code) return room.get();
    return nullptr;
}
ClassRoom* ClassServer::byKey(const std::string& key) const {
    for (const auto& room : classes_)
        if (room->secrets().key == key) return room.get();
    return nullptr;
}

void ClassServer::greet(Connection* c, const Hello& hello) {
    const QHostAddress from = c->socket->peerAddress();
    // Only teacher keys and codes count as guesses. A wrong join token is refused without being
    // counted, so an outdated link doesn't block its address.
    const bool guessed = hello.teacher || !hello.code.empty();
    const bool code = !hello.teacher;
    if (guessed && tooManyFailures(from, code)) return close(c, "too-many");
    ClassRoom* room = hello.teacher ? byKey(hello.key) : hello.code.empty() ? byToken(hello.token) : byCode(hello.code);
    if (!room) {
        if (guessed) failed(from, code);
        return close(c, hello.teacher ? "bad-key" : hello.code.empty() ? "bad-token" : "bad-code");
    }
    if (hello.teacher) {
        // The class as it is on disk, with every change confirmed so far.
        commit(room);
        // Set after the commit, so that the news it sends to the teachers doesn't reach this one
        // as well: classJson() below already contains it.
        c->room = room;
        c->teacher = true;
        c->greeted = true;
        return send(c, classJson(*room));
    }
    switch (room->join(hello.device, hello.name, Sync::Later)) {
    case ClassRoom::Join::Removed: return close(c, "removed");
    case ClassRoom::Join::Failed: return close(c, "server-error", 1011);
    case ClassRoom::Join::Joined: break;
    }
    c->room = room;
    c->device = hello.device;
    c->greeted = true;
    // Fetched after join(), which may have added a device and moved the others.
    const Device* d = room->device(hello.device);
    // The whole reply is built now, as copies, since pointers into the room may not outlive the
    // commit. closeOnFailure is set because after a rollback the class may not know this device or
    // its new name, so the page has to join again.
    wait(room, {.connection = c->serial,
                .reply = {{"type", "welcome"},
                          {"v", 1},
                          {"token", room->secrets().token},
                          {"device", d->id},
                          {"name", d->name},
                          {"paused", room->paused()},
                          {"answer", room->answerShown()},
                          {"written", room->writtenRuns(d->id)},
                          {"refused", room->refusedRuns(d->id)}},
                .teachers = deviceJson(*d, true),
                .closeOnFailure = true});
}

void ClassServer::handIn(Connection* c, const RunMessage& run, const CheckedRun& checkedRun) {
    ClassRoom* room = c->room;
    // The pointers in the answer are used only to build the JSON below and are not kept for the
    // commit.
    const HandIn answer = room->handIn(c->device, run.runId, checkedRun, Clock::now(), Sync::Later);
    // Written and refused runs are answered once their record (or, for one
    // sent again, the record it was answered from) is on disk, together with
    // the other runs that arrived meanwhile.
    const Json disk = {{"type", "later"}, {"runId", run.runId}, {"reason", "disk"}, {"retryAfter", 10}};
    switch (answer.kind) {
    case HandIn::Kind::Written:
        // A repeated run still waits for the commit, but the teachers are not told again and the
        // class does not count as changed.
        wait(room, {.connection = c->serial,
                    .reply = {{"type", "written"},
                              {"runId", run.runId},
                              {"meetings", answer.run->result.meetings},
                              {"seconds", answer.run->result.seconds},
                              {"finished", answer.run->result.finished},
                              {"again", answer.again}},
                    .teachers = answer.again ? Json() : runJson(*room, *answer.run),
                    .failed = disk,
                    .changed = !answer.again});
        break;
    case HandIn::Kind::Refused:
        // A refusal leaves changed unset, because refused runs don't enter the class's rows.
        wait(room,
             {.connection = c->serial,
              .reply = {{"type", "refused"}, {"runId", run.runId}, {"reason", answer.reason}, {"again", answer.again}},
              .teachers = answer.again ? Json() : refusedJson(*room, *answer.refusal),
              .failed = disk});
        break;
    case HandIn::Kind::Later:
        if (answer.reason == "removed") return close(c, "removed");
        // Nothing was written for this answer, so it need not wait for a sync.
        send(c,
             {{"type", "later"}, {"runId", run.runId}, {"reason", answer.reason}, {"retryAfter", answer.retryAfter}});
        break;
    }
}

void ClassServer::wait(ClassRoom* room, Waiting waiting) {
    // One timer serves all classes. If 30 runs of a class are queued before it fires, they share a
    // single sync.
    waiting_[room].push_back(std::move(waiting));
    if (commitQueued_) return;
    commitQueued_ = true;
    // After the messages that arrived together have been read.
    QTimer::singleShot(0, this, [this] { commitAll(); });
}

void ClassServer::commitAll() {
    // Cleared first, so that an answer queued while the commits run starts a timer of its own.
    commitQueued_ = false;
    // The rooms are copied out because commit() erases from waiting_, which would break a loop
    // over it.
    std::vector<ClassRoom*> rooms;
    for (const auto& [room, answers] : waiting_) rooms.push_back(room);
    for (ClassRoom* room : rooms) commit(room);
}

void ClassServer::commit(ClassRoom* room) {
    const auto it = waiting_.find(room);
    // Each change made here with Sync::Later is followed by a wait(), so an empty entry means that
    // there is nothing to sync.
    if (it == waiting_.end()) return;
    // Taken out of waiting_ before anything is sent, so that an answer added meanwhile belongs to
    // the next commit.
    const std::vector<Waiting> answers = std::move(it->second);
    waiting_.erase(it);
    const bool onDisk = room->commit();
    bool changed = false;
    for (const Waiting& w : answers) {
        // An entry may be meant for the teachers alone, or its connection may have gone since. The
        // teachers still get their part in both cases.
        Connection* c = w.connection ? bySerial(w.connection) : nullptr;
        // After a failed sync the class is back as it was, so the teachers hear nothing and only
        // the devices are told to try again or are closed.
        if (!onDisk) {
            if (c && w.closeOnFailure) close(c, "server-error", 1011);
            else if (c && !w.failed.is_null()) send(c, w.failed);
            continue;
        }
        if (c && !w.reply.is_null()) send(c, w.reply);
        if (!w.teachers.is_null()) toTeachers(room, w.teachers);
        // Many new runs in one commit give a single classChanged.
        changed = changed || w.changed;
    }
    if (changed) emit classChanged(QString::fromStdString(room->secrets().id));
}

ClassServer::Connection* ClassServer::bySerial(std::uint64_t serial) const {
    for (const auto& c : connections_)
        if (c->serial == serial) return c.get();
    return nullptr;
}

void ClassServer::control(Connection* c, const Control& control) {
    ClassRoom* room = c->room;
    // Every answer before the control's, as it was confirmed.
    commit(room);
    if (control.type == "pause") {
        if (!room->setPaused(control.on)) return send(c, {{"type", "error"}, {"reason", "disk"}});
        // Only teachers are told at once. Students learn of the pause from their welcome or from
        // the "later" answer to a run.
        return toTeachers(room, {{"type", "paused"}, {"paused", room->paused()}});
    }
    if (control.type == "answer") {
        if (!room->setAnswerShown(control.on)) return send(c, {{"type", "error"}, {"reason", "disk"}});
        // Every page of the class at once, the teachers' too.
        const Json shown = {{"type", "answer"}, {"shown", room->answerShown()}};
        for (const auto& k : connections_)
            if (k->room == room && k->greeted) send(k.get(), shown);
        return;
    }
    if (control.type == "remove-run") {
        if (!room->removeRun(control.id)) return send(c, {{"type", "error"}, {"reason", "unknown"}});
        toTeachers(room, {{"type", "run-removed"}, {"runId", control.id}});
        emit classChanged(QString::fromStdString(room->secrets().id));
        return;
    }
    if (control.type == "remove-device") {
        std::vector<std::string> runs;
        if (!room->removeDevice(control.id, &runs)) return send(c, {{"type", "error"}, {"reason", "unknown"}});
        // A removed device is only marked, so device() still finds it here.
        toTeachers(room, deviceJson(*room->device(control.id), false));
        for (const std::string& id : runs) toTeachers(room, {{"type", "run-removed"}, {"runId", id}});
        // A device may have several pages open, and all of them are closed. close() leaves the
        // list as it is, so the loop is not disturbed.
        for (const auto& k : connections_)
            if (k->room == room && !k->teacher && k->device == control.id) close(k.get(), "removed");
        emit classChanged(QString::fromStdString(room->secrets().id));
        return;
    }
    // Every type not handled above ends the class, so a new control needs its own branch before
    // this line.
    endClass(room);
}

bool ClassServer::endClass(const QString& id) {
    // The call returns straight from the loop, as it must: endClass() erases from classes_.
    for (const auto& room : classes_)
        if (QString::fromStdString(room->secrets().id) == id) return endClass(room.get());
    return false;
}

bool ClassServer::endClass(ClassRoom* room) {
    // Waiting runs are synced and answered first, so the file is made from confirmed runs only.
    commit(room);
    const std::optional<std::string> csv = room->end();
    // After a failed write the class stays open with its connections, and ending it can be tried
    // again.
    if (!csv) {
        toTeachers(room, {{"type", "error"}, {"reason", "disk"}});
        return false;
    }
    // Sent before the connections are closed, since send() drops messages to a closing one.
    toTeachers(room, {{"type", "ended"}, {"file", "class.csv"}, {"csv", *csv}});
    for (const auto& k : connections_)
        if (k->room == room) {
            close(k.get(), "ended");
            // The room is destroyed below. A check that is still running, or the disconnected
            // handler, then finds no room and stops.
            k->room = nullptr;
        }
    // The id and path are copied out while the room still exists; after the erase, room must not
    // be used.
    const QString id = QString::fromStdString(room->secrets().id);
    const QString file = QString::fromStdString((room->folder() / "class.csv").string());
    std::erase_if(classes_, [&](const auto& r) { return r.get() == room; });
    emit classEnded(id, file);
    // With the last class gone the server takes no new connections, while those being closed can
    // still finish.
    if (classes_.empty()) {
        for (QTcpServer* s : servers()) s->close();
        emit allEnded();
    }
    return true;
}

Json ClassServer::classJson(const ClassRoom& room) const {
    Json devices = Json::array(), runs = Json::array(), refused = Json::array();
    // Removed devices stay in the list, whereas removed runs are left out.
    for (const Device& d : room.devices()) devices.push_back(deviceJson(d, connected(&room, d.id)));
    for (const HandedRun& r : room.runs())
        if (!r.removed) runs.push_back(runJson(room, r));
    for (const RefusedRun& r : room.refused()) refused.push_back(refusedJson(room, r));
    // The join address is sent as ready rows of a QR code, so the teacher's page needs no encoder.
    // A QR code is square, so the number of rows is also its width.
    const std::vector<std::string> rows = qrRows(joinAddress(room).toStdString());
    return {{"type", "class"},
            {"v", 1},
            {"title", room.secrets().title},
            {"opened", room.secrets().opened},
            {"paused", room.paused()},
            {"answer", room.answerShown()},
            {"join", joinAddress(room).toStdString()},
            {"address", address().toStdString()},
            {"code", room.secrets().code},
            {"qr", {{"size", rows.size()}, {"rows", rows}}},
            {"devices", devices},
            {"runs", runs},
            {"refused", refused}};
}

}  // namespace numora::classroom
