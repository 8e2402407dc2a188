// numora-lab's class on the network: 「授業を始める」 starts the class server
// in the lab's process and shows the join code; runs handed in by a device
// over a real socket on 127.0.0.1 fill the class table; 「授業を終える」 writes
// the class file and stops the server, and so does closing the lab.
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include "lab/class_hosting.h"
#include "simulation/run_trace_json.h"
#include "tests/class_server/class_client.h"
#include "tests/lab/lab_fixture.h"
#include "tests/simulation/recorded_runs.h"

using namespace numora;
using namespace numora::lab;

class LabClassHostingTest : public QObject {
    Q_OBJECT
    QTemporaryDir data_, site_;

    classroom::ServerOptions options() const {
        classroom::ServerOptions o;
        o.listen = QHostAddress::LocalHost;
        o.port = 0;
        o.publicHost = QStringLiteral("127.0.0.1");
        o.site = site_.path();
        o.data = data_.path().toStdString();
        return o;
    }

private slots:
    void initTestCase() {
        QFile index(site_.filePath("index.html"));
        QVERIFY(index.open(QIODevice::WriteOnly));
        index.write("<!doctype html><title>numora</title>");
    }

    void aClassStartsFillsTheTableAndEndsWithItsFile() {
        Lab lab(100);
        QVERIFY(lab.window.startClass(options()));
        ClassHosting* hosting = lab.window.classHosting();
        QVERIFY(hosting);
        const classroom::ClassRoom* room = hosting->room();
        QVERIFY(room);
        QWidget* join = hosting->joinWindow();
        QVERIFY(join->isVisible());
        QVERIFY(join->findChild<QLabel*>("joinCode")->text().contains(QString::fromStdString(room->secrets().code)));
        QVERIFY(join->findChild<QLabel*>("joinAddress")->text().startsWith("http://127.0.0.1:"));

        // One device hands in a run of each mode and a stopped run.
        const quint16 port = hosting->server()->port();
        testing::Client device(port);
        QVERIFY(device.join(room->secrets().token, "lab-device-000000000001", "1班"));
        const RunTrace both = testing::recordRun({.name = "", .seed = 501});
        const RunTrace one = testing::recordRun({.name = "", .mode = kOneMoves, .seed = 502});
        const RunTrace stopped = testing::recordRun({.name = "", .seed = 503, .stopAfterTicks = 40});
        int n = 0;
        for (const RunTrace* t : {&both, &one, &stopped}) {
            device.send({{"type", "run"},
                         {"runId", "lab-run-00000000000" + std::to_string(++n)},
                         {"trace", runTraceToJson(*t)}});
            QVERIFY(device.nextOf("written"));
        }
        const engine::ClassRows expected = {{both.result.meetings, one.result.meetings}};
        QTRY_COMPARE_WITH_TIMEOUT(lab.window.classRows(), expected, 10000);
        QVERIFY(join->findChild<QLabel*>("joinCounts")->text().contains('3'));

        const QString folder = QString::fromStdString(room->folder().string());
        QVERIFY(lab.window.endClass());
        QVERIFY(!lab.window.classHosting());
        QCOMPARE(lab.window.classRows(), expected);
        QFile file(folder + "/class.csv");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("２人が動くとき,１人が動くとき"));
        QVERIFY(device.waitClosed());
        QCOMPARE(device.closeReason(), QStringLiteral("ended"));
        testing::Client late(port);
        QVERIFY(!late.waitOpen());
    }

    void closingTheLabStopsTheServer() {
        quint16 port = 0;
        {
            Lab lab(100);
            QVERIFY(lab.window.startClass(options()));
            port = lab.window.classHosting()->server()->port();
            testing::Client device(port);
            QVERIFY(device.waitOpen());
        }
        testing::Client late(port);
        QVERIFY(!late.waitOpen());
        // The class stays open in its journal for the next start.
        Lab again(100);
        QVERIFY(again.window.startClass(options()));
        QVERIFY(again.window.classHosting()->room());
    }
};

QTEST_MAIN(LabClassHostingTest)
#include "class_hosting_test.moc"
