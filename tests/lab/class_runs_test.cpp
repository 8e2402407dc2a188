// The class's runs in the lab's model, checked against the points the lab
// shows: every text of the shared table of class inputs read as runs and
// checked at its class's points gives the figures the class data gives, with
// the flagged runs left out, once the rules of that pair are computed off the
// window's thread; the trial's class of 30 tells which runs it left out and
// why, in Japanese; moving the points checks the runs again, and a pair seen
// before is checked at once.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

#include <cmath>

#include "class_data/class_runs.h"
#include "lab/class_runs_model.h"
#include "lab/lab_model.h"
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
};

QTEST_MAIN(ClassRunsTest)
#include "class_runs_test.moc"
