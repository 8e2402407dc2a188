// The class's runs in the lab's model, checked against the points the lab
// shows: every text of the shared table of class inputs read as runs and
// checked at its class's points gives the figures the class data gives, with
// the flagged runs left out, once the rules of that pair are computed off the
// window's thread; the trial's class of 30 tells which runs it left out and
// why, in Japanese; moving the points checks the runs again, and a pair seen
// before is checked at once.
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

#include <cmath>

#include "class_data/class_runs.h"
#include "lab/class_runs_model.h"
#include "lab/lab_model.h"
#include "lab/lab_window.h"
#include "lab/lab_text.h"
#include "tests/lab/lab_fixture.h"

using namespace numora;
using namespace numora::lab;

namespace {

QJsonArray runCases() {
    QFile file(QStringLiteral(NUMORA_CLASS_INPUTS));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).object().value("runCases").toArray();
}

LatticePoint pointOf(const QJsonValue& v) { return {v.toArray().at(0).toInt(), v.toArray().at(1).toInt()}; }

// Waits until the runs are checked with the whole rules of the points.
bool checked(LabModel& model) {
    QElapsedTimer t;
    t.start();
    while (!model.runsChecked() && t.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return model.runsChecked();
}

void compareMode(const engine::ModeFigures& got, const QJsonObject& want) {
    QCOMPARE(got.counted, want.value("counted").toInt());
    QCOMPARE(got.leftOut, want.value("leftOut").toInt());
    if (want.value("mean").isNull()) {
        QVERIFY(!got.mean);
    } else {
        QVERIFY(got.mean);
        QCOMPARE(std::round(*got.mean * 100) / 100, want.value("mean").toDouble());
    }
}

QString trialText() { return runCases().last().toObject().value("text").toString(); }

// The 7-column record an older experiment copied: its first seven cells.
QString sevenColumns() {
    QStringList lines = runCases().at(1).toObject().value("text").toString().split(QLatin1Char('\n'));
    return lines.join(QStringLiteral("\r\n"));
}

QString textOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString summaryOf(Lab& lab) { return lab.window.findChild<QLabel*>("ClassSummary")->text().remove(QChar(0x2060)); }

bool runsChecked(Lab& lab) { return checked(lab.model); }

}  // namespace

class ClassRunsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(!runCases().isEmpty()); }

    void figuresLeaveTheFlaggedRunsOut_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<LatticePoint>("momo");
        QTest::addColumn<LatticePoint>("dog");
        QTest::addColumn<QJsonObject>("expect");
        for (const QJsonValue& c : runCases()) {
            const QJsonObject o = c.toObject();
            const QJsonObject expect = o.value("expect").toObject();
            if (!expect.value("figures").toObject().contains("out")) continue;
            const QJsonObject start = o.value("start").toObject();
            QTest::newRow(o.value("name").toString().toUtf8().constData())
                << o.value("text").toString() << pointOf(start.value("momo")) << pointOf(start.value("dog")) << expect;
        }
    }

    // The figures and flags the class data gives for the text, shown by the
    // lab at the text's points.
    void figuresLeaveTheFlaggedRunsOut() {
        QFETCH(QString, text);
        QFETCH(LatticePoint, momo);
        QFETCH(LatticePoint, dog);
        QFETCH(QJsonObject, expect);
        LabModel model(200);
        model.setPoints(momo, dog);
        const engine::ReadRuns read = engine::readClassRuns(text.toStdString());
        QCOMPARE(read.error, engine::ClassTableError::None);
        model.classRuns().replaceRuns(read.runs, "read");
        QVERIFY(checked(model));
        const engine::ClassFigures figures = model.runsFigures();
        const QJsonObject out = expect.value("figures").toObject().value("out").toObject();
        compareMode(figures.both, out.value("both").toObject());
        compareMode(figures.one, out.value("one").toObject());
        // Flagged runs as the table has them, and nothing else.
        const QJsonObject flags = expect.value("flags").toObject();
        const auto& checks = model.classRuns().checks();
        for (std::size_t i = 0; i < checks.size(); ++i) {
            const QJsonArray want = flags.value(QString::number(i)).toArray();
            QCOMPARE(static_cast<qsizetype>(checks[i].flags.size()), want.size());
            for (qsizetype f = 0; f < want.size(); ++f)
                QCOMPARE(QString::fromUtf8(engine::flagName(checks[i].flags[static_cast<std::size_t>(f)].flag).data()),
                         want.at(f).toString());
        }
    }

    // The trial's class in Japanese: the sentence says what the figures
    // hold, and the three runs left out say why.
    void theTrialSaysWhatItLeftOut() {
        const QList<QTranslator*> installed = installLabLanguage(QLocale(QLocale::Japanese, QLocale::Japan));
        QVERIFY(!installed.isEmpty());
        const QJsonObject trial = runCases().last().toObject();
        QVERIFY(trial.value("name").toString().contains("trial"));
        LabModel model(200);
        model.classRuns().replaceRuns(engine::readClassRuns(trial.value("text").toString().toStdString()).runs, "read");
        QVERIFY(checked(model));
        const QString said = runsFiguresText(model.runsFigures());
        QVERIFY2(said.contains(QStringLiteral("29")) && said.contains(QStringLiteral("3")), qPrintable(said));
        QVERIFY2(!said.contains(QStringLiteral("runs")), qPrintable(said));
        const ClassRunsModel& runs = model.classRuns();
        const auto reason = [&](int row) {
            return runs.data(runs.index(row, ClassRunsModel::Counted), Qt::DisplayRole).toString();
        };
        // The run stopped at 60 s, and the two from Momotaro's (5, 4).
        QVERIFY2(reason(13).contains(QStringLiteral("60")), qPrintable(reason(13)));
        for (int row : {23, 24}) QVERIFY2(reason(row).contains(QStringLiteral("(5, 4)")), qPrintable(reason(row)));
        for (int row : {13, 23, 24}) {
            QVERIFY2(!reason(row).isEmpty(), qPrintable(QString::number(row)));
            QVERIFY2(!reason(row).contains(QRegularExpression("[A-Za-z]{3}")), qPrintable(reason(row)));
            QCOMPARE(runs.data(runs.index(row, ClassRunsModel::Counted), Qt::CheckStateRole).value<Qt::CheckState>(),
                     Qt::Unchecked);
        }
        QVERIFY(reason(0).isEmpty());
        for (QTranslator* t : installed) QCoreApplication::removeTranslator(t);
        qDeleteAll(installed);
    }

    // Moving the points checks the runs again: a run from the lab's points
    // is from other points after the move; back at a pair already computed,
    // the runs are checked at once, without waiting.
    void movingThePointsChecksAgain() {
        LabModel model(200);
        const QJsonObject trial = runCases().last().toObject();
        model.classRuns().replaceRuns(engine::readClassRuns(trial.value("text").toString().toStdString()).runs, "read");
        QVERIFY(checked(model));
        const int before = model.runsFigures().both.counted;
        model.setPoints({4, 4}, {6, 6});
        QVERIFY(model.classRuns().checks()[0].flags.size() == 1);  // other points, before the rules are in
        QVERIFY(checked(model));
        QCOMPARE(model.runsFigures().both.counted, 0);
        model.setPoints({4, 4}, {6, 4});
        QVERIFY(model.runsChecked());
        QCOMPARE(model.runsFigures().both.counted, before);
        QVERIFY(settle(model));
    }

    // A file of runs opened in the lab shows its runs with every field in
    // place of the typed counts, and saved (over itself, as its own name
    // says: commas or tabs) it is the lab's class file of every column,
    // read back whole by a lab started afresh; a run counted on purpose
    // stays counted.
    void aFileOfRunsSavedReadsBackWhole_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<char>("delimiter");
        QTest::newRow("a 7-column record, tab-separated") << "runs.tsv" << sevenColumns() << '\t';
        QTest::newRow("the trial's class, tab-separated") << "trial.tsv" << trialText() << '\t';
        QTest::newRow("the trial's class as CSV") << "trial.csv" << trialText() << ',';
    }

    void aFileOfRunsSavedReadsBackWhole() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(char, delimiter);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text.toUtf8());
        }
        Lab lab(100);
        QVERIFY(lab.window.openClassFile(path));
        QVERIFY(lab.window.showsRuns());
        QVERIFY(!lab.window.findChild<QTableView*>("ClassRunsTable")->isHidden());
        QVERIFY(lab.window.findChild<QTableView*>("ClassTable")->isHidden());
        const engine::ReadRuns read = engine::readClassRuns(text.toStdString());
        QVERIFY(lab.model.classRuns().runs() == read.runs);
        QVERIFY(runsChecked(lab));
        // The first flagged run counted on purpose.
        ClassRunsModel& runs = lab.model.classRuns();
        int flagged = -1;
        for (int row = 0; row < runs.rowCount() && flagged < 0; ++row)
            if (!runs.checks()[static_cast<std::size_t>(row)].flags.empty()) flagged = row;
        QVERIFY(flagged >= 0);
        QVERIFY(runs.setData(runs.index(flagged, ClassRunsModel::Counted), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(lab.window.proposedSavePath(), path);
        QVERIFY(lab.window.saveClassFile(path));
        QVERIFY2(lab.told.isEmpty(), qPrintable(lab.told.join('\n')));
        const QString saved = textOf(path);
        // Every column of the class file, split as the name says.
        const QString header = saved.section(QLatin1Char('\n'), 0, 0).remove(QChar(0xFEFF)).trimmed();
        QCOMPARE(header, QString::fromStdString(engine::classFileHeader(delimiter)).trimmed());
        QCOMPARE(header.split(QLatin1Char(delimiter)).size(), 16);
        QCOMPARE(engine::readClassRuns(saved.toStdString()).format, engine::RunsFormat::ClassFile);
        Lab again(100);
        QVERIFY(again.window.openClassFile(path));
        QVERIFY(again.model.classRuns().runs() == lab.model.classRuns().runs());
        QVERIFY(again.model.classRuns().runs()[static_cast<std::size_t>(flagged)].included);
    }

    // Runs changed since their file was saved are not replaced unasked by
    // an older file of two counts, which opens into the typed counts' table.
    void anOlderFileOverChangedRunsAsks() {
        QTemporaryDir dir;
        const QString runsPath = dir.filePath("trial.tsv"), older = dir.filePath("older.csv");
        for (const auto& [path, text] : {std::pair{runsPath, trialText()},
                                         std::pair{older, QStringLiteral("２人が動くとき,１人が動くとき\n3,5\n")}}) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text.toUtf8());
        }
        Lab lab(100);
        QVERIFY(lab.window.openClassFile(runsPath));
        ClassRunsModel& runs = lab.model.classRuns();
        QVERIFY(runs.setData(runs.index(0, ClassRunsModel::Meetings), QStringLiteral("12"), Qt::EditRole));
        QVERIFY(lab.window.openClassFile(older));
        QCOMPARE(lab.askedToSave, 1);
        QVERIFY(!lab.window.showsRuns());
        QVERIFY(lab.window.classRows() == (ClassRows{{3, 5}}));
    }

    // The trial's class opened in the window: its means with the flagged
    // runs out, and how many runs they hold and left out.
    void theWindowShowsTheTrialsFigures() {
        const QList<QTranslator*> installed = installLabLanguage(QLocale(QLocale::Japanese, QLocale::Japan));
        QTemporaryDir dir;
        const QString path = dir.filePath("trial.tsv");
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(trialText().toUtf8());
        }
        Lab lab(100);
        QVERIFY(lab.window.openClassFile(path));
        QVERIFY(runsChecked(lab));
        QCoreApplication::processEvents();
        const QString summary = summaryOf(lab);
        for (const char* part : {"9.03", "6.34", "29", "3"}) QVERIFY2(summary.contains(part), qPrintable(summary));
        QVERIFY2(!summary.contains(QRegularExpression("[A-Za-z]{3}")), qPrintable(summary));
        QCOMPARE(lab.window.classInfo().name, std::string("2年3組"));
        for (QTranslator* t : installed) QCoreApplication::removeTranslator(t);
        qDeleteAll(installed);
    }

    // The same block pasted twice is noticed and adds nothing; pasted in
    // place of the runs it replaces them, and each paste says what it did.
    void aPasteTwiceIsNoticed() {
        Lab lab(100);
        QVERIFY(lab.show({1280, 720}));
        lab.window.findChild<QTabWidget*>("Tabs")->setCurrentIndex(2);
        auto* table = lab.window.findChild<QTableView*>("ClassTable");
        table->setFocus();
        QGuiApplication::clipboard()->setText(trialText());
        QTest::keySequence(table, QKeySequence::Paste);
        QCOMPARE(lab.model.classRuns().rowCount(), 61);
        auto* note = lab.window.findChild<QLabel*>("ClassNote");
        QVERIFY2(note->text().contains("61") && note->text().contains("added"), qPrintable(note->text()));
        auto* runs = lab.window.findChild<QTableView*>("ClassRunsTable");
        QVERIFY(runs->isVisible());
        runs->setFocus();
        QTest::keySequence(runs, QKeySequence::Paste);
        QCOMPARE(lab.model.classRuns().rowCount(), 61);
        QVERIFY2(note->text().contains("already"), qPrintable(note->text()));
        // The first block alone, pasted in place of the runs.
        const QString first = trialText().section(QLatin1Char('\n'), 0, 2);
        QGuiApplication::clipboard()->setText(first);
        QTest::keySequence(runs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
        QCOMPARE(lab.model.classRuns().rowCount(), 2);
        QVERIFY2(note->text().contains("61") && note->text().contains("replaced"), qPrintable(note->text()));
        QVERIFY(lab.told.isEmpty());
        // Undo (the window's key) brings the class back.
        QTest::keySequence(&lab.window, QKeySequence::Undo);
        QCOMPARE(lab.model.classRuns().rowCount(), 61);
    }
};

QTEST_MAIN(ClassRunsTest)
#include "class_runs_test.moc"
