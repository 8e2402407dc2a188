// Typing the class's counts in the lab as into a spreadsheet, through real
// key events on the real window: a new row takes the keys, Enter goes down,
// Tab across and on, a refused cell keeps the keys, and Tab never reaches a
// button that deletes.
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include "lab/class_table_model.h"
#include "resources/japanese_desktop.h"
#include "tests/lab/lab_fixture.h"

using namespace numora;
using namespace numora::lab;

namespace {

constexpr std::optional<int> none = std::nullopt;

// The window's button that says text.
QPushButton* button(QWidget& window, const QString& text) {
    for (auto* b : window.findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

// Plays keys on whatever has the focus, as a keyboard does: a digit or a
// letter is typed; "⏎" Enter, "⇥" Tab, "⇤" Shift+Tab; "+" clicks 「行を追加」;
// text between 「 and 」 is committed by an input method, between 『 and 』
// composed first and then committed.
void play(QWidget& window, const QString& keys) {
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QChar k = keys[i];
        if (k == u'+') {
            QPushButton* add = button(window, NumoraLab::tr("Add a row"));
            QVERIFY(add != nullptr);
            add->click();
            continue;
        }
        QWidget* focus = QApplication::focusWidget();
        QVERIFY2(focus != nullptr, qPrintable(keys.left(i)));
        if (k == u'「') {
            const qsizetype end = keys.indexOf(u'」', i);
            typeWithInputMethod(focus, keys.mid(i + 1, end - i - 1));
            i = end;
        } else if (k == u'『') {
            // Composed first, then committed, as an input method does.
            const qsizetype end = keys.indexOf(u'』', i);
            const QString composed = keys.mid(i + 1, end - i - 1);
            QInputMethodEvent preedit(composed, {});
            QApplication::sendEvent(focus, &preedit);
            QWidget* now = QApplication::focusWidget();
            QVERIFY(now != nullptr);
            typeWithInputMethod(now, composed);
            i = end;
        } else if (k == u'⏎') {
            QTest::keyClick(focus, Qt::Key_Return);
        } else if (k == u'⇥') {
            QTest::keyClick(focus, Qt::Key_Tab);
        } else if (k == u'⇤') {
            QTest::keyClick(focus, Qt::Key_Backtab, Qt::ShiftModifier);
        } else {
            QTest::keyClick(focus, k.toLatin1());
        }
    }
}

}  // namespace

class TypingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installJapaneseFonts(); }

    void typingGoesAsInASpreadsheet_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<ClassRows>("rows");
        QTest::addColumn<QPoint>("current");  // column, row of the current cell after the keys
        QTest::addColumn<int>("told");
        QTest::newRow("a new row takes the keys") << "+5" << ClassRows{{none, none}} << QPoint(0, 0) << 0;
        QTest::newRow("9 Enter 3 Enter: two rows, and a third to type in")
            << "+9⏎3⏎" << ClassRows{{9, none}, {3, none}, {none, none}} << QPoint(0, 2) << 0;
        QTest::newRow("Enter commits before the next key")
            << "+12⏎7" << ClassRows{{12, none}, {none, none}} << QPoint(0, 1) << 0;
        QTest::newRow("Tab across and on to the next row")
            << "+9⇥6⇥8⇥5⇥" << ClassRows{{9, 6}, {8, 5}, {none, none}} << QPoint(0, 2) << 0;
        QTest::newRow("Enter goes down the column it is in")
            << "+9⇥6⏎5⏎" << ClassRows{{9, 6}, {none, 5}, {none, none}} << QPoint(1, 2) << 0;
        QTest::newRow("Enter on a cell not being edited goes down too")
            << "+9⏎⏎" << ClassRows{{9, none}, {none, none}} << QPoint(0, 1) << 0;
        QTest::newRow("Shift+Tab goes back") << "+9⇥6⇥⇤⇤3⏎" << ClassRows{{3, 6}, {none, none}} << QPoint(0, 1) << 0;
        QTest::newRow("a refused cell keeps the keys: the next digits replace it")
            << "+x⏎7⏎" << ClassRows{{7, none}, {none, none}} << QPoint(0, 1) << 1;
        QTest::newRow("digits composed by an input method over a count")
            << "+9⏎⇤⇤『１２』⏎" << ClassRows{{12, none}, {none, none}} << QPoint(0, 1) << 0;
        QTest::newRow("digits from an input method")
            << "+「１２」⏎「９」⇥" << ClassRows{{12, none}, {9, none}} << QPoint(1, 1) << 0;
    }

    void typingGoesAsInASpreadsheet() {
        QFETCH(QString, keys);
        QFETCH(ClassRows, rows);
        QFETCH(QPoint, current);
        QFETCH(int, told);
        Lab lab(100);
        QVERIFY(lab.show({1200, 800}));
        lab.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&lab.window));
        lab.window.findChild<QTabWidget*>("Tabs")->setCurrentIndex(2);
        play(lab.window, keys);
        if (QTest::currentTestFailed()) return;
        // What is still being typed counts only once committed.
        auto* view = lab.window.findChild<QTableView*>("ClassTable");
        QVERIFY2(lab.window.classRows() == rows, qPrintable(keys));
        QCOMPARE(QPoint(view->currentIndex().column(), view->currentIndex().row()), current);
        QCOMPARE(lab.told.size(), told);
        QVERIFY(view->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == view);
    }

    // Tab goes through the table and on, and never lands on 「行を削除」.
    void tabNeverReachesADelete() {
        Lab lab(100);
        QVERIFY(lab.show({1200, 800}));
        lab.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&lab.window));
        lab.window.findChild<QTabWidget*>("Tabs")->setCurrentIndex(2);
        play(lab.window, "+9⇥6⏎");
        QPushButton* remove = button(lab.window, NumoraLab::tr("Remove the row"));
        QVERIFY(remove != nullptr);
        auto* view = lab.window.findChild<QTableView*>("ClassTable");
        QStringList path;
        bool leftTheTable = false;
        for (int i = 0; i < 40; ++i) {
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus != nullptr);
            QVERIFY2(focus != remove, qPrintable(path.join(" → ")));
            path << (focus->objectName().isEmpty() ? focus->metaObject()->className() : focus->objectName());
            leftTheTable = leftTheTable || (focus != view && !view->isAncestorOf(focus));
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        QVERIFY2(leftTheTable, qPrintable(path.join(" → ")));
        // The rows typed are as they were: Tab only moves.
        QVERIFY(lab.window.classRows() == (ClassRows{{9, 6}, {none, none}}));
        // Clicked, it removes the current row and leaves the keys in the table.
        view->setFocus();
        view->setCurrentIndex(lab.model.classTable().index(1, 0));
        remove->click();
        QCOMPARE(QApplication::focusWidget(), view);
        QVERIFY(lab.window.classRows() == (ClassRows{{9, 6}}));
    }
};

QTEST_MAIN(TypingTest)
#include "typing_test.moc"
