// The class server over real sockets on 127.0.0.1: what it does with each
// message a device may send, the teacher's live view and controls, and a
// server killed with SIGKILL and started again keeping every run it confirmed.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <bit>
#include <string>

#include "simulation/run_trace_json.h"
#include "tests/class_server/server_process.h"
#include "tests/simulation/recorded_runs.h"

using namespace numora;
using namespace numora::testing;

namespace {

// Turns a JSON string into a QString, so that QCOMPARE has the same type on both sides and can
// print both values. A value that is not a string makes get throw.
QString str(const Json& j) { return QString::fromStdString(j.get<std::string>()); }

// Run ids and device ids as pages make them.
std::string id(const std::string& what, int n) { return what + "-0000000000000000-" + std::to_string(n); }

// Records a run afresh on each call. Tests that send a run twice call this with the same seed and
// tick count instead of keeping the first trace.
Json traceOf(std::uint64_t seed, int stopAfterTicks = -1) {
    return runTraceToJson(recordRun({.name = "", .seed = seed, .stopAfterTicks = stopAfterTicks}));
}

// The whole message a device sends to hand in a run. Its members are exactly these three, and the
// messages table shows that a fourth closes the connection.
Json runMessage(const std::string& runId, const Json& trace) {
    return {{"type", "run"}, {"runId", runId}, {"trace", trace}};
}

}  // namespace

// The slots share one server and one data folder, and Qt Test runs them in the order they are
// declared, so state carries over from slot to slot. The test that joins by typed code stands
// before the one that uses up the address's tries, and the test that ends the class must stay last
// because the server exits in it. Each slot uses device and run ids of its own to keep clear of
// the others.
class ClassServerTest : public QObject {
    Q_OBJECT
    QTemporaryDir data_, site_;
    // Replaced at each restart, so port, token, key and code are read through this pointer when
    // they are needed. A reference kept across startServer would dangle.
    std::unique_ptr<ServerProcess> server_;

    // Starts a server on the same two folders each time, which is what lets a restart find the
    // earlier class. The new process is built before the assignment destroys the old one, so a
    // test that restarts calls killHard first; otherwise two servers would share the data folder.
    // A failed QVERIFY2 here returns from this helper only, though the failure is still recorded
    // against the running test.
    void startServer() {
        server_ = std::make_unique<ServerProcess>(data_.path(), site_.path());
        QVERIFY2(server_->ready(), qPrintable(server_->output()));
    }

private slots:
    // Runs once, before the other slots. The page is written and closed before the server starts,
    // so it is complete whenever the server reads it.
    void initTestCase() {
        QFile index(site_.filePath("index.html"));
        QVERIFY(index.open(QIODevice::WriteOnly));
        index.write("<!doctype html><title>numora</title>");
        index.close();
        startServer();
    }

    // What the server answers to each message, as a table. Each row is one
    // device: it joins (unless the row's hello says otherwise), sends its
    // messages, and the last answer or the close is checked.
    void messages_data() {
        QTest::addColumn<QString>("hello");  // "good", or the hello's JSON text
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("answer");  // "written", "refused", "later" or "close"
        QTest::addColumn<QString>("reason");  // the refusal's or the close's reason
        QTest::addColumn<bool>("again");

        const auto text = [](const Json& j) { return QString::fromStdString(j.dump()); };
        // Every altered trace below is a copy of this one with one thing changed, so each refusal
        // has a single cause.
        const Json good = traceOf(101);
        Json forged = good;
        // The claimed count is one more than the recorded one, while the ticks stay as they were.
        // Only playing the run again can show the difference, hence the reason "replay".
        forged["result"]["meetings"] = forged["result"]["meetings"].get<int>() + 1;
        Json reseed = good;
        // Changes the third number of the sixth tick, so the trace must have at least six ticks.
        // The sum is unsigned: 4294967295 would become 0, which still differs from what was
        // recorded.
        reseed["ticks"][5][2] = reseed["ticks"][5][2].get<std::uint32_t>() + 1;
        Json start = good;
        start["dog"][0] = 7;
        Json afterEnd = good;
        // Repeats the last tick, so the trace runs on past its end. Both this and the missing
        // result are refused as "trace", the reason for a trace that does not hold together, not
        // as "replay".
        afterEnd["ticks"].push_back(afterEnd["ticks"].back());
        Json noResult = good;
        noResult.erase("result");
        // The trace inside is a good one of its own seed. The only thing wrong is the member
        // beside it, so the row shows that a message of the wrong shape closes the connection,
        // where a wrong trace only gets a refusal.
        Json extra = runMessage(id("run", 9), traceOf(102, 30));
        extra["meetings"] = 30;

        // Leaves run 1 in the class, which the row "the good run from another device" counts on.
        // The rows must keep this order.
        QTest::newRow("good") << "good" << QStringList{text(runMessage(id("run", 1), good))} << "written"
                              << "" << false;
        // Both messages are answered and only the last answer is checked, so "again" is true for
        // the second one.
        QTest::newRow("duplicate") << "good"
                                   << QStringList{text(runMessage(id("run", 2), traceOf(103, 50))),
                                                  text(runMessage(id("run", 2), traceOf(103, 50)))}
                                   << "written"
                                   << "" << true;
        // Each row joins as a new device, so this is run 1 sent by a stranger to it. The answer
        // "again" shows that run ids are known across the class and not per device.
        QTest::newRow("the good run from another device")
            << "good" << QStringList{text(runMessage(id("run", 1), good))} << "written"
            << "" << true;
        QTest::newRow("forged count") << "good" << QStringList{text(runMessage(id("run", 3), forged))} << "refused"
                                      << "replay" << false;
        QTest::newRow("edited reseed reading")
            << "good" << QStringList{text(runMessage(id("run", 4), reseed))} << "refused"
            << "replay" << false;
        QTest::newRow("edited start") << "good" << QStringList{text(runMessage(id("run", 5), start))} << "refused"
                                      << "replay" << false;
        QTest::newRow("a tick after the end")
            << "good" << QStringList{text(runMessage(id("run", 6), afterEnd))} << "refused"
            << "trace" << false;
        QTest::newRow("a trace without its result")
            << "good" << QStringList{text(runMessage(id("run", 7), noResult))} << "refused"
            << "trace" << false;
        // Needs the row "forged count" before it, which used the same run id. A refusal is
        // remembered with its reason just as a written run is.
        QTest::newRow("a refused run sent again")
            << "good" << QStringList{text(runMessage(id("run", 3), forged))} << "refused"
            << "replay" << true;
        // 170 * 1024 is 174080 characters of one byte each. 1009 is the WebSocket close code for a
        // message too big, so this row's reason holds a code and not a text.
        QTest::newRow("oversized") << "good" << QStringList{QString(170 * 1024, 'x')} << "close"
                                   << "1009" << false;
        QTest::newRow("a run with a member of no meaning") << "good" << QStringList{text(extra)} << "close"
                                                           << "bad-schema" << false;
        QTest::newRow("a run id too short") << "good" << QStringList{text(runMessage("short", good))} << "close"
                                            << "bad-schema" << false;
        QTest::newRow("not JSON") << "good" << QStringList{"{\"type\":"} << "close"
                                  << "bad-json" << false;
        // The close also matters to the rows after it: had the server obeyed, the class would be
        // over.
        QTest::newRow("a teacher's control from a student") << "good" << QStringList{R"({"type":"end"})"} << "close"
                                                            << "bad-schema" << false;
        QTest::newRow("wrong token")
            << R"({"type":"hello","v":1,"role":"student","token":"aaaaaaaaaaaaaaaaaaaaaaaaaa","device":"device-000000000000001"})"
            << QStringList{} << "close"
            << "bad-token" << false;
        QTest::newRow("token of another form")
            << R"({"type":"hello","v":1,"role":"student","token":"AAAA","device":"device-000000000000001"})"
            << QStringList{} << "close"
            << "bad-token" << false;
        QTest::newRow("wrong class code")
            << R"({"type":"hello","v":1,"role":"student","code":"000000x","device":"device-000000000000001"})"
            << QStringList{} << "close"
            << "bad-code" << false;
        // The token here is the same one that gives "bad-token" above, yet the reason is
        // "bad-schema": the version is judged before the token.
        QTest::newRow("hello of another version")
            << R"({"type":"hello","v":2,"role":"student","token":"aaaaaaaaaaaaaaaaaaaaaaaaaa","device":"device-000000000000001"})"
            << QStringList{} << "close"
            << "bad-schema" << false;
        // The run stands in the hello column because it is the first message on the connection;
        // nothing is sent after it.
        QTest::newRow("a run before hello")
            << R"({"type":"run","runId":"run-00000000000000000","trace":{}})" << QStringList{} << "close"
            << "bad-schema" << false;
        // Differs from the next row only by the device. With it the shape is wrong and the key is
        // not what decides; without it the same key gives "bad-key".
        QTest::newRow("a hello with a teacher's key and a device")
            << R"({"type":"hello","v":1,"role":"teacher","key":"aaaaaaaaaaaaaaaaaaaaaaaaaa","device":"device-000000000000001"})"
            << QStringList{} << "close"
            << "bad-schema" << false;
        QTest::newRow("wrong teacher key")
            << R"({"type":"hello","v":1,"role":"teacher","key":"aaaaaaaaaaaaaaaaaaaaaaaaaa"})" << QStringList{}
            << "close"
            << "bad-key" << false;
    }

    // Called once for each row of messages_data, with a new connection each time. The row's last
    // answer decides, or the close when the row expects one.
    void messages() {
        QFETCH(QString, hello);
        QFETCH(QStringList, sent);
        QFETCH(QString, answer);
        QFETCH(QString, reason);
        QFETCH(bool, again);
        // Static, so the number goes on rising from row to row and each good hello is a new
        // device: device 1, then 2, and so on.
        static int device = 0;
        Client client(server_->port);
        if (hello == "good") {
            const std::optional<Json> welcome = client.join(server_->token, id("device", ++device));
            QVERIFY2(welcome, qPrintable(client.closeReason()));
        } else {
            // The text goes out as it stands, without join, because these hellos are meant to be
            // turned down and no welcome would come.
            QVERIFY(client.waitOpen());
            client.sendText(hello.toStdString());
        }
        std::optional<Json> last;
        // One answer is taken for each message before the next is sent, so answers cannot be
        // matched to the wrong message. When the server closes instead, next gives nothing and
        // last stays empty.
        for (const QString& m : sent) {
            client.sendText(m.toStdString());
            last = client.next();
        }
        if (answer == "close") {
            QVERIFY(client.waitClosed());
            // A message too big is told by its close code; the server's own closes are told by
            // their reason text.
            if (reason == "1009") QCOMPARE(client.closeCode(), 1009);
            else QCOMPARE(client.closeReason(), reason);
            return;
        }
        // When no answer came, the failure prints why the connection was closed.
        QVERIFY2(last, qPrintable(client.closeReason()));
        QCOMPARE(str((*last)["type"]), answer);
        // Only a refusal carries a reason to compare; the rows that expect "written" leave theirs
        // blank.
        if (answer == "refused") QCOMPARE(str((*last)["reason"]), reason);
        QCOMPARE((*last)["again"].get<bool>(), again);
    }

    // The port is known only once the server runs, so the origins are put together here. The rows
    // differ from the page's own origin in port, host or scheme, one at a time.
    void origins_data() {
        QTest::addColumn<QString>("origin");
        QTest::addColumn<bool>("open");
        const QString port = QString::number(server_->port);
        QTest::newRow("the page's own") << "http://127.0.0.1:" + port << true;
        QTest::newRow("another port") << "http://127.0.0.1:1" << false;
        QTest::newRow("another site") << "http://example.com:" + port << false;
        QTest::newRow("https") << "https://127.0.0.1:" + port << false;
        QTest::newRow("none") << "" << false;
    }

    // An accepted origin is proved by a full join, not just by an open socket. The others must be
    // closed without having sent a hello.
    void origins() {
        QFETCH(QString, origin);
        QFETCH(bool, open);
        Client client(server_->port, origin);
        if (open) {
            QVERIFY(client.join(server_->token, id("origin-device", 1)));
        } else {
            QVERIFY(client.waitClosed());
            QCOMPARE(client.closeReason(), QStringLiteral("bad-origin"));
        }
    }

    // One device sends five short runs one after another, each with its own id and seed. Runs 0 to
    // 3 are written, and run 4 is put off with the reason "rate" and a wait of at least 1.
    void aDeviceHandsInAFewRunsAMinute() {
        Client client(server_->port);
        QVERIFY(client.join(server_->token, id("busy-device", 1)));
        for (int i = 0; i < 5; ++i) {
            client.send(runMessage(id("busy-run", i), traceOf(200 + i, 5)));
            const std::optional<Json> answer = client.next();
            QVERIFY(answer);
            QCOMPARE(str((*answer)["type"]), i < 4 ? "written" : "later");
            if (i == 4) {
                QCOMPARE(str((*answer)["reason"]), QStringLiteral("rate"));
                QVERIFY((*answer)["retryAfter"].get<int>() >= 1);
            }
        }
    }

    void theTeacherSeesTheClassFillAndControlsIt() {
        Client teacher(server_->port);
        // The teacher's first answer is a snapshot of the class; the changes after it come as
        // messages of their own. nextOf throws away what it skips, so the waits on one client must
        // follow the order in which its messages arrive.
        const std::optional<Json> snapshot = teacher.joinAsTeacher(server_->key);
        QVERIFY(snapshot);
        QCOMPARE(str((*snapshot)["code"]), QString::fromStdString(server_->code));
        // 21 is the side of the smallest QR code, in modules.
        QVERIFY((*snapshot)["qr"]["size"].get<int>() >= 21);
        // The link behind the QR code carries the token, so a device that scans it has no code to
        // type.
        QVERIFY((*snapshot)["join"].get<std::string>().find(server_->token) != std::string::npos);

        // A device joins by the typed code, with a name that is only text.
        Client student(server_->port);
        QVERIFY(student.waitOpen());
        // Written out by hand because studentHello knows only the token. The name has outer
        // spaces, markup and a control character: the welcome must give it back trimmed and
        // without the control character, with its angle brackets kept as plain text.
        student.send({{"type", "hello"},
                      {"v", 1},
                      {"role", "student"},
                      {"code", server_->code},
                      {"device", id("teacher-test-device", 1)},
                      {"name", " <i>3番</i>\u0007 "}});
        const std::optional<Json> welcome = student.nextOf("welcome");
        QVERIFY(welcome);
        // A device that typed the code is handed the token, with which it can join later without
        // the code.
        QCOMPARE(str((*welcome)["token"]), QString::fromStdString(server_->token));
        QCOMPARE(str((*welcome)["name"]), QStringLiteral("<i>3番</i>"));
        std::optional<Json> joined = teacher.nextOf("device");
        QVERIFY(joined);
        QCOMPARE((*joined)["connected"].get<bool>(), true);

        // A run arrives on the teacher's page as written; a refusal with its reason.
        const Json trace = traceOf(301);
        student.send(runMessage(id("teacher-run", 1), trace));
        QVERIFY(student.nextOf("written"));
        std::optional<Json> run = teacher.nextOf("run");
        QVERIFY(run);
        QCOMPARE((*run)["meetings"].get<int>(), trace["result"]["meetings"].get<int>());
        QCOMPARE(str((*run)["name"]), QStringLiteral("<i>3番</i>"));
        Json forged = trace;
        forged["result"]["meetings"] = 99;
        student.send(runMessage(id("teacher-run", 2), forged));
        QVERIFY(student.nextOf("refused"));
        std::optional<Json> refused = teacher.nextOf("refused");
        QVERIFY(refused);
        QCOMPARE(str((*refused)["reason"]), QStringLiteral("replay"));

        // Paused, the hand-in waits; going on, it is written.
        teacher.send({{"type", "pause"}, {"paused", true}});
        // The two clients have separate connections, with no order between them. Waiting for the
        // server's word makes sure the pause holds before the student sends.
        QVERIFY(teacher.nextOf("paused"));
        student.send(runMessage(id("teacher-run", 3), traceOf(302, 10)));
        // Takes the very next message, so the student must have been sent nothing else since the
        // refusal.
        std::optional<Json> later = student.next();
        QVERIFY(later);
        QCOMPARE(str((*later)["reason"]), QStringLiteral("paused"));
        teacher.send({{"type", "pause"}, {"paused", false}});
        QVERIFY(teacher.nextOf("paused"));
        // The same run id as the one put off. The answer "later" leaves the id free, so the run
        // can still be written.
        student.send(runMessage(id("teacher-run", 3), traceOf(302, 10)));
        QVERIFY(student.nextOf("written"));

        // Removing a run, then the device, which is closed and cannot come back.
        teacher.send({{"type", "remove-run"}, {"runId", id("teacher-run", 3)}});
        std::optional<Json> removed = teacher.nextOf("run-removed");
        QVERIFY(removed);
        QCOMPARE(str((*removed)["runId"]), QString::fromStdString(id("teacher-run", 3)));
        // An unknown run gives an error but keeps the teacher connected: the next control goes
        // over the same connection.
        teacher.send({{"type", "remove-run"}, {"runId", id("no-such-run", 0)}});
        std::optional<Json> error = teacher.nextOf("error");
        QVERIFY(error);
        teacher.send({{"type", "remove-device"}, {"device", id("teacher-test-device", 1)}});
        QVERIFY(student.waitClosed());
        QCOMPARE(student.closeReason(), QStringLiteral("removed"));
        Client again(server_->port);
        QVERIFY(again.waitOpen());
        // The token is right, so it is the device id alone that keeps this one out.
        again.send(again.studentHello(server_->token, id("teacher-test-device", 1)));
        QVERIFY(again.waitClosed());
        QCOMPARE(again.closeReason(), QStringLiteral("removed"));
    }

    // Typed codes are limited per address, and a device that joins by its
    // token is never kept out by someone else's guessing.
    void guessingCodesIsLimitedAndKeepsNoDeviceOut() {
        int refused = 0;
        // Each guess comes over a new connection from a new device, so only the address ties them
        // together. Of twelve guesses ten are answered "bad-code" and two "too-many".
        for (int i = 0; i < 12; ++i) {
            Client guess(server_->port);
            QVERIFY(guess.waitOpen());
            guess.send({{"type", "hello"},
                        {"v", 1},
                        {"role", "student"},
                        {"code", i % 2 ? "000000" : "999999"},
                        {"device", id("guessing-device", i)}});
            QVERIFY(guess.waitClosed());
            if (guess.closeReason() == "too-many") ++refused;
            else QCOMPARE(guess.closeReason(), QStringLiteral("bad-code"));
        }
        QCOMPARE(refused, 2);
        // Even the right code is turned away once the tries are used up.
        Client byCode(server_->port);
        QVERIFY(byCode.waitOpen());
        byCode.send({{"type", "hello"},
                     {"v", 1},
                     {"role", "student"},
                     {"code", server_->code},
                     {"device", id("guessing-device", 99)}});
        QVERIFY(byCode.waitClosed());
        QCOMPARE(byCode.closeReason(), QStringLiteral("too-many"));
        // The token and the teacher's key still work from the very address whose tries are spent.
        Client byToken(server_->port);
        QVERIFY(byToken.join(server_->token, id("guessing-device", 100)));
        Client teacher(server_->port);
        QVERIFY(teacher.joinAsTeacher(server_->key));
    }

    // The server killed with SIGKILL mid-class and started again has every
    // run it confirmed; a device that sends one again counts it once.
    void aKilledServerKeepsEveryConfirmedRun() {
        // Stands outside the block because it is compared with the restarted server after the
        // first client is gone.
        std::vector<std::string> confirmed;
        {
            Client student(server_->port);
            QVERIFY(student.join(server_->token, id("kill-device", 1)));
            for (int i = 0; i < 3; ++i) {
                student.send(runMessage(id("kill-run", i), traceOf(400 + i, 20 + i)));
                const std::optional<Json> written = student.nextOf("written");
                QVERIFY(written);
                // A run is noted only after its answer has come, since the answer is what the
                // server must keep to.
                confirmed.push_back(id("kill-run", i));
            }
            Json forged = traceOf(409, 30);
            // The refused run is sent to see that refusals outlive the kill too.
            forged["result"]["seconds"] = forged["result"]["seconds"].get<int>() + 1;
            student.send(runMessage(id("kill-forged", 0), forged));
            QVERIFY(student.nextOf("refused"));
            // One more sent, and the server killed before or after it answers.
            student.send(runMessage(id("kill-run", 3), traceOf(403, 23)));
            // The answer to run 3 is not waited for, so that run may or may not be kept. This is
            // why the count at the end may be 3 or 4.
            server_->killHard();
        }
        // Copied because startServer replaces the object that holds them. If they changed, the
        // devices and the teacher could not come back with what they have.
        const std::string token = server_->token, key = server_->key;
        startServer();
        QCOMPARE(server_->token, token);
        QCOMPARE(server_->key, key);
        Client student(server_->port);
        const std::optional<Json> welcome = student.join(server_->token, id("kill-device", 1));
        QVERIFY(welcome);
        const auto written = (*welcome)["written"].get<std::vector<std::string>>();
        for (const std::string& run : confirmed)
            QVERIFY(std::find(written.begin(), written.end(), run) != written.end());
        // The list must hold this one id and nothing else, although earlier tests had other
        // devices' runs refused: a welcome speaks of its own device only.
        QCOMPARE((*welcome)["refused"].dump(), Json::array({id("kill-forged", 0)}).dump());
        // Seed 400 and 20 ticks make the run sent as number 0 before the kill.
        student.send(runMessage(id("kill-run", 0), traceOf(400, 20)));
        const std::optional<Json> again = student.nextOf("written");
        QVERIFY(again);
        QCOMPARE((*again)["again"].get<bool>(), true);

        Client teacher(server_->port);
        const std::optional<Json> snapshot = teacher.joinAsTeacher(server_->key);
        QVERIFY(snapshot);
        int found = 0;
        // Only ids that begin with "kill-run" count, which leaves out "kill-forged" and the other
        // tests' runs. Run 0, sent again above, must not raise the number.
        for (const Json& run : (*snapshot)["runs"])
            if (run["runId"].get<std::string>().rfind("kill-run", 0) == 0) ++found;
        QVERIFY(found == 3 || found == 4);
    }

    // The teacher shows the answer: every page of the class hears it at
    // once, a device that joins later or again is told in its welcome, and
    // a restarted server still knows it. A student cannot show it.
    void theTeacherShowsTheAnswerToTheWholeClass() {
        Client teacher(server_->port);
        const std::optional<Json> snapshot = teacher.joinAsTeacher(server_->key);
        QVERIFY(snapshot);
        // Needs the answer to be still hidden, so no earlier test may show it. It stays shown for
        // the tests after this one.
        QCOMPARE((*snapshot)["answer"].get<bool>(), false);
        Client student(server_->port);
        const std::optional<Json> welcome = student.join(server_->token, id("answer-device", 1));
        QVERIFY(welcome);
        QCOMPARE((*welcome)["answer"].get<bool>(), false);

        teacher.send({{"type", "answer"}, {"shown", true}});
        // Both pages are asked, the teacher's too: the sender learns from the server that the
        // answer is shown.
        for (Client* page : {&student, &teacher}) {
            const std::optional<Json> told = page->nextOf("answer");
            QVERIFY(told);
            QCOMPARE((*told)["shown"].get<bool>(), true);
        }
        Client later(server_->port);
        const std::optional<Json> laterWelcome = later.join(server_->token, id("answer-device", 2));
        QVERIFY(laterWelcome);
        QCOMPARE((*laterWelcome)["answer"].get<bool>(), true);

        // Killed only after both pages were told, so the restarted server has to know it from the
        // data folder.
        server_->killHard();
        startServer();
        Client again(server_->port);
        const std::optional<Json> welcomeAgain = again.join(server_->token, id("answer-device", 1));
        QVERIFY(welcomeAgain);
        QCOMPARE((*welcomeAgain)["answer"].get<bool>(), true);
        again.send({{"type", "answer"}, {"shown", false}});
        QVERIFY(again.waitClosed());
        QCOMPARE(again.closeReason(), QStringLiteral("bad-schema"));
    }

    // Many devices hand in at the same moment, so that their runs share a
    // sync, and the server is killed as soon as the first is confirmed:
    // every run confirmed before the kill is there after the restart.
    void runsConfirmedTogetherSurviveAKill() {
        constexpr int kDevices = 12;
        // Held by pointer because a Client can be neither copied nor moved: it owns a QWebSocket,
        // and its handlers keep its address.
        std::vector<std::unique_ptr<Client>> students;
        for (int i = 0; i < kDevices; ++i) {
            students.push_back(std::make_unique<Client>(server_->port));
            QVERIFY(students.back()->join(server_->token, id("group-device", i)));
        }
        // Recorded before the first is sent, so that no recording comes between the sends and the
        // runs reach the server close together.
        std::vector<Json> traces;
        traces.reserve(kDevices);
        for (int i = 0; i < kDevices; ++i) traces.push_back(traceOf(700 + i, 15 + i));
        for (int i = 0; i < kDevices; ++i) students[i]->send(runMessage(id("group-run", i), traces[i]));
        std::vector<std::string> confirmed;
        // Stops at the first confirmation, so the kill comes while other answers may still be on
        // their way.
        for (int i = 0; i < kDevices && confirmed.empty(); ++i)
            if (const std::optional<Json> answer = students[i]->nextOf("written"))
                confirmed.push_back(str((*answer)["runId"]).toStdString());
        QVERIFY(!confirmed.empty());
        server_->killHard();
        // Answers that were on their way before the kill are confirmations too.
        for (auto& student : students)
            while (const std::optional<Json> answer = student->nextOf("written"))
                confirmed.push_back(str((*answer)["runId"]).toStdString());
        // The loop above ends for each student once the connection is closed and its messages are
        // used up, so the list of confirmed runs is complete by now.
        startServer();
        Client teacher(server_->port);
        const std::optional<Json> snapshot = teacher.joinAsTeacher(server_->key);
        QVERIFY(snapshot);
        std::vector<std::string> kept;
        for (const Json& run : (*snapshot)["runs"]) kept.push_back(run["runId"].get<std::string>());
        // Exactly once: a confirmed run may be neither lost nor doubled. Runs that were never
        // confirmed are not checked, as either outcome is right for them.
        for (const std::string& run : confirmed) QVERIFY2(std::count(kept.begin(), kept.end(), run) == 1, run.c_str());
    }

    // Ending writes the class file, closes every device and stops the server.
    void endingTheClassWritesTheClassFile() {
        Client student(server_->port);
        QVERIFY(student.join(server_->token, id("end-device", 1)));
        Client teacher(server_->port);
        QVERIFY(teacher.joinAsTeacher(server_->key));
        teacher.send({{"type", "end"}});
        // The ended message brings the class file's text with it, and the same text is compared
        // with the file on disk below.
        const std::optional<Json> ended = teacher.nextOf("ended");
        QVERIFY(ended);
        const std::string csv = (*ended)["csv"].get<std::string>();
        QVERIFY(csv.find("２人が動くとき,１人が動くとき") != std::string::npos);
        QVERIFY(student.waitClosed());
        QCOMPARE(student.closeReason(), QStringLiteral("ended"));
        // The file is read only after the process has gone, when nothing can still be writing it.
        QVERIFY(server_->waitForExit());
        QCOMPARE(server_->exitCode(), 0);
        QDir classes(data_.filePath("classes"));
        const QStringList folders = classes.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        // One folder, although the server was killed and started several times: each restart went
        // on with the same class and opened no new one.
        QCOMPARE(folders.size(), 1);
        QFile file(classes.filePath(folders.front() + "/class.csv"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().toStdString(), csv);
    }
};

// Runs the slots under a QCoreApplication, so the sockets have an event loop but no display is
// needed.
QTEST_GUILESS_MAIN(ClassServerTest)
#include "class_server_test.moc"
