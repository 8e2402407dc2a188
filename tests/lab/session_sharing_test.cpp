// Special files and two labs on one kept session: a FIFO is never opened,
// the second lab is told and never writes over the first's, and a lock left
// by a killed lab turns nobody away.
#include <QFileInfo>
#include <QLockFile>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include "lab/lab_text.h"
#include "resources/japanese_desktop.h"
#include "tests/lab/lab_fixture.h"
#include "tests/lab/session_files.h"

using namespace numora;
using namespace numora::lab;

class SessionSharingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installJapaneseFonts(); }

    // A FIFO (also behind a link) as the kept session is refused at once, as
    // a class file is: the lab starts, says so, makes no copy of it, and
    // never writes to it. A writer stands by on the FIFO all along, so that a
    // lab that opens it waiting for one fails this test instead of hanging.
    void aSpecialFileAsTheSessionIsRefusedAtOnce_data() {
        QTest::addColumn<bool>("behindALink");
        QTest::newRow("a FIFO") << false;
        QTest::newRow("a link to a FIFO") << true;
    }

    void aSpecialFileAsTheSessionIsRefusedAtOnce() {
        QFETCH(bool, behindALink);
        QTemporaryDir dir;
        const QString fifo = dir.filePath(behindALink ? "fifo" : "session.json"),
                      session = dir.filePath("session.json");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        if (behindALink) QVERIFY(QFile::link(fifo, session));
        std::atomic<bool> stop{false};
        std::atomic<int> opened{0};
        std::thread writer([&] {
            while (!stop) {
                const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_CLOEXEC);
                if (fd >= 0) ::close(fd), ++opened;
            }
        });
        const auto releaseWriter = qScopeGuard([&] {
            stop = true;
            // A reader lets a writer waiting in open go on and see the stop.
            const int fd = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            writer.join();
            if (fd >= 0) ::close(fd);
        });
        Lab lab(100);
        lab.window.keepSessionIn(session);
        QVERIFY(lab.window.classRows().empty());
        QCOMPARE(lab.told.size(), 1);
        QVERIFY2(lab.told[0].contains(
                     QCoreApplication::translate(
                         "CheckedFile", "%1 is not a regular file (a folder, a device or a FIFO) and was not read.")
                         .arg(session)),
                 qPrintable(lab.told[0]));
        QVERIFY2(lab.told[0].contains(NumoraLab::tr("The lab does not open it")), qPrintable(lab.told[0]));
        QVERIFY2(!lab.told[0].contains(NumoraLab::tr("The damaged file is kept as %1.").arg(QString()).chopped(1)),
                 qPrintable(lab.told[0]));
        QCOMPARE(copiesIn(dir), behindALink ? QStringList{"fifo"} : QStringList());
        // Nothing is written to it, and nothing more is said.
        lab.window.setClassRows({{1, 2}});
        lab.window.saveSession();
        QCOMPARE(lab.told.size(), 1);
        QVERIFY(!QFileInfo(fifo).isFile());
        QCOMPARE(QFileInfo(session).isSymLink(), behindALink);
    }

    // Two labs on one kept session: the second is told at once and writes
    // nothing while the first is open; after the first has ended it keeps the
    // session only when nobody wrote it since it read it. A lab never writes
    // over a session that changed after it read it (another lab, or another
    // program), and says so once.
    void twoLabsNeverWriteOverEachOther() {
        const QString shared = NumoraLab::tr("The lab is already open in another window");
        const QString changed = NumoraLab::tr("were changed by another window of the lab");
        const auto rowsIn = [](const QString& session) {
            Lab reader(100);
            reader.window.keepSessionIn(session);
            return reader.window.classRows();
        };
        const auto toldOf = [](const Lab& lab, const QString& part) {
            return static_cast<int>(
                std::count_if(lab.told.begin(), lab.told.end(), [&](const QString& m) { return m.contains(part); }));
        };
        // The second while the first is open, and after the first wrote.
        {
            QTemporaryDir dir;
            const QString session = dir.filePath("session.json");
            auto first = std::make_unique<Lab>(100);
            first->window.keepSessionIn(session);
            first->window.setClassRows({{1, 2}});
            first->window.saveSession();
            Lab second(100);
            second.window.keepSessionIn(session);
            QCOMPARE(second.told.size(), 1);
            QVERIFY2(second.told[0].contains(shared), qPrintable(second.told[0]));
            QVERIFY(second.window.classRows() == (ClassRows{{1, 2}}));
            QVERIFY(first->told.isEmpty());
            second.window.setClassRows({{9, 9}});
            second.window.saveSession();
            QVERIFY(rowsIn(session) == (ClassRows{{1, 2}}));
            first->window.setClassRows({{1, 2}, {3, 4}});
            first->window.saveSession();
            first.reset();
            second.window.setClassRows({{9, 9}, {8, 8}});
            second.window.saveSession();
            second.window.saveSession();
            QVERIFY(rowsIn(session) == (ClassRows{{1, 2}, {3, 4}}));
            QCOMPARE(second.told.size(), 2);
            QVERIFY2(second.told[1].contains(changed) && second.told[1].contains(session), qPrintable(second.told[1]));
            // Its rows are not kept: quitting asks.
            QCOMPARE(second.window.close(), true);
            QCOMPARE(second.askedToSave, 1);
        }
        // The first ends without writing: the second takes the session over.
        {
            QTemporaryDir dir;
            const QString session = dir.filePath("session.json");
            {
                Lab before(100);
                before.window.keepSessionIn(session);
                before.window.setClassRows({{5, 5}});
                before.window.saveSession();
            }
            auto first = std::make_unique<Lab>(100);
            first->window.keepSessionIn(session);
            Lab second(100);
            second.window.keepSessionIn(session);
            QCOMPARE(toldOf(second, shared), 1);
            first.reset();
            second.window.setClassRows({{5, 5}, {6, 6}});
            second.window.saveSession();
            QCOMPARE(second.told.size(), 1);
            QVERIFY(rowsIn(session) == (ClassRows{{5, 5}, {6, 6}}));
        }
        // A lab killed while it kept the session leaves its lock behind: the
        // next one finds it stale (its process is gone) and keeps the session.
        {
            QTemporaryDir dir;
            const QString session = dir.filePath("session.json");
            const pid_t child = ::fork();
            if (child == 0) {
                QLockFile lock(session + ".lock");
                ::_exit(lock.tryLock(0) ? 0 : 1);  // no unlock: as a killed program leaves it
            }
            int status = -1;
            QCOMPARE(::waitpid(child, &status, 0), child);
            QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            QVERIFY(QFileInfo::exists(session + ".lock"));
            Lab lab(100);
            lab.window.keepSessionIn(session);
            QCOMPARE(toldOf(lab, shared), 0);
            lab.window.setClassRows({{4, 4}});
            lab.window.saveSession();
            QVERIFY(lab.told.isEmpty());
            QVERIFY(rowsIn(session) == (ClassRows{{4, 4}}));
        }
        // Another program writes the file while the only lab is open.
        {
            QTemporaryDir dir;
            const QString session = dir.filePath("session.json");
            Lab lab(100);
            lab.window.keepSessionIn(session);
            lab.window.setClassRows({{1, 1}});
            lab.window.saveSession();
            const QByteArray other = sessionWith(3);
            writeFile(session, other);
            lab.window.setClassRows({{1, 1}, {2, 2}});
            lab.window.saveSession();
            lab.window.setClassRows({{1, 1}, {2, 2}, {3, 3}});
            lab.window.saveSession();
            QCOMPARE(readFile(session), other);
            QCOMPARE(lab.told.size(), 1);
            QVERIFY2(lab.told[0].contains(changed), qPrintable(lab.told[0]));
        }
    }
};

QTEST_MAIN(SessionSharingTest)
#include "session_sharing_test.moc"
