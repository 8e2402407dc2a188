// The counts typed into the lab's class table (or read from an older file of
// two counts) as runs of the class: each is checked against the points as a
// device's run is, a count no run gives is greyed, its reason on its row's
// box and under the table, and left out of the class's figures, the box
// counts it on purpose,
// the sentence under the table says what the figures hold, and what the
// teacher decided is kept by the session and by the saved file.
#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include "lab/class_runs_model.h"
#include "lab/class_table_model.h"
#include "tests/lab/lab_fixture.h"

using namespace numora;
using namespace numora::lab;

namespace {

constexpr std::optional<int> none = std::nullopt;

// Waits until the counts are checked with the whole rules of the points.
bool checked(LabModel& model) {
    QElapsedTimer t;
    t.start();
    while (!model.runsChecked() && t.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return model.runsChecked();
}

QString reasonsOf(const ClassTableModel& table, int row) {
    return table.data(table.index(row, ClassTableModel::Counted), Qt::ToolTipRole).toString();
}

// Ticks the boxes of the given rows, as the teacher clicks them.
void tick(ClassTableModel& table, const QList<int>& rows) {
    for (int r : rows)
        QVERIFY2(table.setData(table.index(r, ClassTableModel::Counted), Qt::Checked, Qt::CheckStateRole),
                 qPrintable(QString::number(r)));
}

// Counted and left out of each mode, as {both counted, both left out, one
// counted, one left out}.
QList<int> countedOf(const engine::ClassFigures& f) {
    return {f.both.counted, f.both.leftOut, f.one.counted, f.one.leftOut};
}

}  // namespace

class TypedRunsTest : public QObject {
    Q_OBJECT

private slots:
    void typedCountsAreCheckedAsRuns_data() {
        QTest::addColumn<ClassRows>("rows");
        QTest::addColumn<QList<int>>("ticked");   // rows whose box the teacher ticks
        QTest::addColumn<QList<int>>("flagged");  // rows with a reason beside them
        QTest::addColumn<QList<int>>("counted");  // as countedOf
        QTest::addColumn<int>("included");        // flagged counts counted on purpose
        QTest::newRow("counts a run gives: nothing flagged")
            << ClassRows{{9, 6}, {10, 7}} << QList<int>{} << QList<int>{} << QList<int>{2, 0, 2, 0} << 0;
        QTest::newRow("93 and 250 are left out of the means")
            << ClassRows{{9, 6}, {93, none}, {none, 250}} << QList<int>{} << QList<int>{1, 2} << QList<int>{1, 1, 1, 1}
            << 0;
        QTest::newRow("250 counted on purpose") << ClassRows{{9, 6}, {93, none}, {none, 250}} << QList<int>{2}
                                                << QList<int>{1, 2} << QList<int>{1, 1, 2, 0} << 1;
        QTest::newRow("one count of a pair flagged, the other still counted")
            << ClassRows{{9, 250}} << QList<int>{} << QList<int>{0} << QList<int>{1, 0, 0, 1} << 0;
        QTest::newRow("a pair flagged twice: one box counts both")
            << ClassRows{{93, 250}} << QList<int>{0} << QList<int>{0} << QList<int>{1, 0, 1, 0} << 2;
    }

    void typedCountsAreCheckedAsRuns() {
        QFETCH(ClassRows, rows);
        QFETCH(QList<int>, ticked);
        QFETCH(QList<int>, flagged);
        QFETCH(QList<int>, counted);
        QFETCH(int, included);
        QTemporaryDir dir;  // outlives the labs that keep their session in it
        Lab lab(100);
        QVERIFY(checked(lab.model));
        lab.window.setClassRows(rows);
        ClassTableModel& table = lab.model.classTable();
        tick(table, ticked);
        for (int r = 0; r < table.rowCount(); ++r) {
            const bool isFlagged = flagged.contains(r);
            QCOMPARE(!reasonsOf(table, r).isEmpty(), isFlagged);
            QCOMPARE(bool(table.flags(table.index(r, ClassTableModel::Counted)) & Qt::ItemIsUserCheckable), isFlagged);
            QCOMPARE(table.data(table.index(r, ClassTableModel::Counted), Qt::CheckStateRole).isValid(), isFlagged);
        }
        const engine::ClassFigures figures = lab.model.runsFigures();
        QCOMPARE(countedOf(figures), counted);
        QCOMPARE(figures.included, included);
        // The sentence under the table says how many runs the means hold and
        // how many flagged ones they leave out.
        const QString summary = lab.window.findChild<QLabel*>("ClassSummary")->text().remove(QChar(0x2060));
        const int leftOut = counted[1] + counted[3];
        if (leftOut > 0)
            QVERIFY2(summary.contains(NumoraLab::tr("%n flagged run(s) are left out.", nullptr, leftOut)),
                     qPrintable(summary));
        else
            QVERIFY2(!summary.contains(NumoraLab::tr("%n flagged run(s) are left out.", nullptr, 1)),
                     qPrintable(summary));
        // Each reason whole under the table, and the boxes' column only while a count is flagged.
        for (int r : flagged)
            QVERIFY2(summary.contains(namesKeptWhole(NumoraLab::tr("Row %1: %2").arg(r + 1).arg(reasonsOf(table, r)))
                                          .remove(QChar(0x2060))),
                     qPrintable(summary));
        QCOMPARE(lab.window.findChild<QTableView*>("ClassTable")->isColumnHidden(ClassTableModel::Counted),
                 flagged.isEmpty());

        // The kept session brings back what was counted on purpose.
        const QString session = dir.filePath("session.json");
        lab.window.keepSessionIn(session);
        lab.window.saveSession();
        {
            Lab again(100);
            QVERIFY(checked(again.model));
            again.window.keepSessionIn(session);
            QVERIFY(again.window.classRows() == rows);
            QCOMPARE(countedOf(again.model.runsFigures()), counted);
            QCOMPARE(again.model.runsFigures().included, included);
        }
        // So does the saved file, read back.
        const QString file = dir.filePath("class.csv");
        QVERIFY(lab.window.saveClassFile(file));
        Lab opened(100);
        QVERIFY(checked(opened.model));
        QVERIFY(opened.window.openClassFile(file));
        QCOMPARE(countedOf(opened.model.runsFigures()), counted);
        QCOMPARE(opened.model.runsFigures().included, included);
    }

    // Typing goes on as in a spreadsheet when a count typed is flagged and
    // the boxes' column appears: Enter still goes down, the keys stay in the
    // table.
    void typingGoesOnPastAFlaggedCount() {
        Lab lab(100);
        QVERIFY(checked(lab.model));
        QVERIFY(lab.show({1200, 800}));
        lab.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&lab.window));
        lab.window.findChild<QTabWidget*>("Tabs")->setCurrentIndex(2);
        QPushButton* add = nullptr;
        for (auto* b : lab.window.findChildren<QPushButton*>())
            if (b->text() == NumoraLab::tr("Add a row")) add = b;
        QVERIFY(add != nullptr);
        add->click();
        for (const char* keys : {"250", "9"}) {
            for (const char* k = keys; *k; ++k) QTest::keyClick(QApplication::focusWidget(), *k);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        auto* view = lab.window.findChild<QTableView*>("ClassTable");
        QVERIFY(lab.window.classRows() == (ClassRows{{250, none}, {9, none}, {none, none}}));
        QCOMPARE(QPoint(view->currentIndex().column(), view->currentIndex().row()), QPoint(0, 2));
        QVERIFY(view->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == view);
        QVERIFY(!view->isColumnHidden(ClassTableModel::Counted));
        QCOMPARE(lab.model.runsFigures().both.leftOut, 1);
        QCOMPARE(lab.told, QStringList{});
    }

    // A pair's reason says which of its counts it is for; the count left out
    // is greyed, the other is not.
    void aPairSaysWhichCount() {
        Lab lab(100);
        QVERIFY(checked(lab.model));
        lab.window.setClassRows({{9, 250}});
        const ClassTableModel& table = lab.model.classTable();
        QVERIFY2(reasonsOf(table, 0).startsWith(lab::modeName(kOneMoves)), qPrintable(reasonsOf(table, 0)));
        QVERIFY(!reasonsOf(table, 0).contains(lab::modeName(kBothMove)));
        QCOMPARE(table.data(table.index(0, ClassTableModel::One), Qt::ForegroundRole).value<QColor>(),
                 QColor(Qt::darkGray));
        QVERIFY(!table.data(table.index(0, ClassTableModel::Both), Qt::ForegroundRole).isValid());
    }

    // A count changed after its box was ticked is checked afresh: the new
    // count is not counted on purpose by the old decision; Undo brings both back.
    void aChangedCountIsCheckedAfresh() {
        Lab lab(100);
        QVERIFY(checked(lab.model));
        lab.window.setClassRows({{9, 250}});
        ClassTableModel& table = lab.model.classTable();
        tick(table, {0});
        QCOMPARE(lab.model.runsFigures().included, 1);
        QVERIFY(table.setData(table.index(0, ClassTableModel::One), QStringLiteral("251"), Qt::EditRole));
        QCOMPARE(lab.model.runsFigures().included, 0);
        QCOMPARE(lab.model.runsFigures().one.leftOut, 1);
        table.undoStack().undo();
        QCOMPARE(lab.model.runsFigures().included, 1);
        QVERIFY(table.rows() == (ClassRows{{9, 250}}));
        // The box's column is no count: typing into it or clearing it changes nothing.
        QVERIFY(!table.setData(table.index(0, ClassTableModel::Counted), QStringLiteral("5"), Qt::EditRole));
        table.clearCells({table.index(0, ClassTableModel::Counted)});
        QVERIFY(table.rows() == (ClassRows{{9, 250}}));
    }
};

QTEST_MAIN(TypedRunsTest)
#include "typed_runs_test.moc"
