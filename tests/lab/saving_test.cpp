// Saving never loses what a file held: the lab writes its own file of two
// counts, under a name ending in .csv, and never over a file that held more
// (a run record's seven columns, a group column); the save dialog then offers
// the class's own name beside it. A class has a name and a day, in the
// window's title and its file's name, kept across a restart.
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include "class_data/class_run.h"
#include "lab/class_file.h"
#include "resources/japanese_desktop.h"
#include "simulation/run_record.h"
#include "tests/lab/lab_fixture.h"

using namespace numora;
using namespace numora::lab;

namespace {

constexpr std::optional<int> none = std::nullopt;

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class SavingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installJapaneseFonts(); }

    void savingNeverLosesWhatAFileHeld_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<ClassRows>("rows");
        QTest::addColumn<int>("columns");  // 0: the lab's own file, saved over
        QTest::newRow("a group column beside the counts")
            << "class.csv" << QStringLiteral("班,２人が動くとき,１人が動くとき\n1,9,6\n2,10,7\n").toUtf8()
            << ClassRows{{9, 6}, {10, 7}} << 3;
        QTest::newRow("the lab's own file")
            << "own.csv" << formatClassFile({{3, 5}, {none, 0}}) << ClassRows{{3, 5}, {none, 0}} << 0;
    }

    void savingNeverLosesWhatAFileHeld() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(ClassRows, rows);
        QFETCH(int, columns);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        writeFile(path, bytes);
        Lab lab(100);
        QVERIFY(lab.window.openClassFile(path));
        QVERIFY(lab.window.classRows() == rows);
        lab.window.setClassRows([&] {
            ClassRows more = rows;
            more.push_back({8, 5});
            return more;
        }());
        const QString offered = lab.window.proposedSavePath();
        QCOMPARE(lab.window.saveClassFile(path), columns == 0);
        if (columns == 0) {
            QCOMPARE(offered, path);
            QVERIFY(lab.told.isEmpty());
            return;
        }
        // The file is as it was, and the teacher is told why.
        QCOMPARE(readFile(path), bytes);
        QCOMPARE(lab.told.size(), 1);
        QVERIFY2(lab.told[0].contains(QString::number(columns)) && lab.told[0].contains(path), qPrintable(lab.told[0]));
        // Offered instead: the class's file beside it, which saves and reads back.
        QVERIFY(offered != path);
        QCOMPARE(QFileInfo(offered).absolutePath(), QFileInfo(path).absolutePath());
        QCOMPARE(QFileInfo(offered).fileName(), NumoraLab::tr("class-results.csv"));
        QVERIFY(lab.window.saveClassFile(offered));
        Lab again(100);
        QVERIFY(again.window.openClassFile(offered));
        QVERIFY(again.window.classRows() == lab.window.classRows());
        // Offered once more, the saved file is the lab's own and loses nothing.
        QCOMPARE(lab.window.proposedSavePath(), offered);
    }

    // A name that promises another kind of file is refused, nothing written.
    void onlyACsvNameIsWritten_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("written");
        QTest::newRow("tab-separated") << "results.tsv" << false;
        QTest::newRow("text") << "results.txt" << false;
        QTest::newRow("no ending") << "results" << false;
        QTest::newRow("CSV") << "results.csv" << true;
        QTest::newRow("CSV in capitals") << "results.CSV" << true;
    }

    void onlyACsvNameIsWritten() {
        QFETCH(QString, name);
        QFETCH(bool, written);
        QTemporaryDir dir;
        Lab lab(100);
        lab.window.setClassRows({{3, 4}});
        QCOMPARE(lab.window.saveClassFile(dir.filePath(name)), written);
        QCOMPARE(QFileInfo::exists(dir.filePath(name)), written);
        QCOMPARE(lab.told.size(), written ? 0 : 1);
        if (!written) QVERIFY2(lab.told[0].contains(".csv"), qPrintable(lab.told[0]));
    }

    // 新しいクラス names the class, dated today: the title and the file's
    // name say it, and a restart keeps it.
    void aClassHasANameAndADay() {
        QTemporaryDir dir;
        const QString session = dir.filePath("session.json");
        const engine::ClassInfo info{"2年3組", QDate::currentDate().toString(Qt::ISODate).toStdString()};
        const QString title = QString::fromStdString(engine::classTitle(info));
        QVERIFY(title.startsWith(QStringLiteral("2年3組 ")) && title.endsWith(QStringLiteral("日")));
        {
            Lab lab(100);
            lab.window.keepSessionIn(session);
            QVERIFY(lab.window.newClass());
            QCOMPARE(lab.window.classInfo(), info);
            QVERIFY2(lab.window.windowTitle().contains(title), qPrintable(lab.window.windowTitle()));
            // On the class's page too, which the projector shows without a title bar.
            QCOMPARE(lab.window.findChild<QLabel*>("ClassTitle")->text(), title);
            QCOMPARE(lab.window.proposedSavePath(), title + QStringLiteral(".csv"));
            lab.window.setClassRows({{6, 4}});
            lab.window.saveSession();
            // Cancelled, the class stays as it was.
            lab.className.reset();
            QVERIFY(!lab.window.newClass());
            QCOMPARE(lab.window.classInfo(), info);
            QVERIFY(lab.window.classRows() == (ClassRows{{6, 4}}));
        }
        Lab again(100);
        again.window.keepSessionIn(session);
        QCOMPARE(again.window.classInfo(), info);
        QVERIFY(again.window.windowTitle().contains(title));
        QVERIFY(again.window.classRows() == (ClassRows{{6, 4}}));
    }
};

QTEST_MAIN(SavingTest)
#include "saving_test.moc"
