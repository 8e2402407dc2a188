// The race stays on the screen: the handout, the same one the answer page
// prints, is the same page whatever the race has played, and holds the
// class's runs against the theory (with their n) exactly when there are
// some, on one A4 page, for a table of races.
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <cstdlib>

#include "lab/chart_widgets.h"
#include "lab/lab_model.h"
#include "lab/lab_window.h"
#include "lab/race_timer.h"
#include "tests/lab/lab_fixture.h"

using namespace numora;
using namespace numora::lab;

namespace {

QString run(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// total runs spread over 0..20 meetings around a mean, summing to total exactly.
std::vector<long long> spread(long long total, double mean) {
    std::vector<double> weights;
    double sum = 0;
    for (int c = 0; c <= 20; ++c) sum += weights.emplace_back(std::exp(-0.5 * std::pow((c - mean) / 2.5, 2)));
    std::vector<long long> runs;
    long long given = 0;
    for (double w : weights) given += runs.emplace_back(static_cast<long long>(total * w / sum));
    runs[static_cast<std::size_t>(std::lround(mean))] += total - given;
    return runs;
}

}  // namespace

class HandoutHistogramTest : public QObject {
    Q_OBJECT
private slots:
    void histogramInTheHandout_data() {
        QTest::addColumn<qlonglong>("runs");
        QTest::addColumn<bool>("classRows");
        QTest::newRow("before any race") << 0LL << false;
        QTest::newRow("class rows only") << 0LL << true;
        QTest::newRow("a short race") << 200LL << false;
        QTest::newRow("100,000 runs") << 100000LL << false;
        QTest::newRow("100,000 runs and the class") << 100000LL << true;
    }

    void histogramInTheHandout() {
        QFETCH(qlonglong, runs);
        QFETCH(bool, classRows);
        Lab lab(200);
        QVERIFY(QTest::qWaitFor(
            [&] { return !lab.model.busy() && lab.model.answer() && lab.model.share() && lab.model.map(); }, 60000));
        // The widget declares no meta-object of its own: found by its C++ type.
        HistogramWidget* histogram = nullptr;
        for (QWidget* w : lab.window.findChildren<QWidget*>())
            if (auto* h = dynamic_cast<HistogramWidget*>(w)) histogram = h;
        QVERIFY(histogram);
        if (runs > 0) histogram->setRuns(spread(runs, 9.4), spread(runs, 6.1));
        if (classRows) lab.window.setClassRows({{8, 5}, {11, 7}, {9, 6}});
        QTemporaryDir dir;
        const QString pdf = dir.filePath("handout.pdf");
        QVERIFY(lab.window.writeHandout(pdf));
        const QString words = run("pdftotext", {pdf, "-"}).simplified();
        // No chart of the race, whatever it played: no count of its runs, no axis of simulated runs.
        QVERIFY2(!words.contains(QStringLiteral("simulated runs")), qPrintable(words));
        if (runs > 0) QVERIFY2(!words.contains(QString::number(runs)), qPrintable(words));
        // The class's chart with its n exactly when there are class rows: never an empty chart.
        QCOMPARE(words.contains(QStringLiteral("The class's runs against the theory")) ||
                     words.contains(QStringLiteral("relative frequency")),
                 classRows);
        QCOMPARE(words.contains(QStringLiteral("3 runs of the class")), classRows);
        // The same page with the race or without it.
        if (classRows) {
            Lab fresh(200);
            QVERIFY(QTest::qWaitFor(
                [&] { return !fresh.model.busy() && fresh.model.answer() && fresh.model.share() && fresh.model.map(); },
                60000));
            fresh.window.setClassRows({{8, 5}, {11, 7}, {9, 6}});
            const QString other = dir.filePath("without-race.pdf");
            QVERIFY(fresh.window.writeHandout(other));
            QCOMPARE(run("pdftotext", {other, "-"}).simplified(), words);
        }
        if (const char* keep = std::getenv("NUMORA_TEST_PICTURES"))
            QFile::copy(
                pdf, QDir(QString::fromLocal8Bit(keep))
                         .filePath(QStringLiteral("handout-%1-%2.pdf").arg(runs).arg(classRows ? "class" : "alone")));
        const QString info = run("pdfinfo", {pdf});
        QVERIFY2(info.contains("(A4)") && info.contains(QRegularExpression("Pages:\\s+1\\n")), qPrintable(info));
    }
};

QTEST_MAIN(HandoutHistogramTest)
#include "handout_histogram_test.moc"
