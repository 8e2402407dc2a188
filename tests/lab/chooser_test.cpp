// The lab never leaves the teacher in a dead end with one column of counts:
// named for one mode, it goes down that mode's column; under another word,
// the chooser offers "none" for the other mode, its OK can be pressed, and
// the counts go down the chosen mode's column; while OK cannot be pressed,
// the dialog says why.
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <functional>

#include "lab/class_table_model.h"
#include "resources/japanese_desktop.h"
#include "tests/lab/lab_fixture.h"

using namespace numora;
using namespace numora::lab;

namespace {

constexpr std::optional<int> none = std::nullopt;

// Pastes text into the lab's empty class table and hands the chooser, when
// it opens, to answer (which presses a button or not).
void pasteAnswering(Lab& lab, const QString& text, const std::function<void(QDialog&)>& answer, bool& asked) {
    asked = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != "ColumnChooser" || asked) return;
        asked = true;
        answer(*dialog);
        if (dialog->isVisible()) dialog->reject();
    });
    poll.start();
    auto* view = lab.window.findChild<QTableView*>("ClassTable");
    view->setFocus();
    QGuiApplication::clipboard()->setText(text);
    QTest::keySequence(view, QKeySequence::Paste);
}

QPushButton* okOf(QDialog& dialog) { return dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok); }

}  // namespace

class ChooserTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installJapaneseFonts(); }

    void oneColumnOfOneModeIsPasted_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("pick");  // both, one (-1 for none); empty: OK as offered
        QTest::addColumn<ClassRows>("rows");
        QTest::addColumn<bool>("asks");  // the column's name says its mode: no chooser
        QTest::newRow("a column named 2人 with its name")
            << QStringLiteral("２人が動くとき\n9\n8\n") << QList<int>{} << ClassRows{{9, none}, {8, none}} << false;
        QTest::newRow("a column named 1人, Windows line ends")
            << QStringLiteral("１人が動くとき\r\n5\r\n6\r\n") << QList<int>{} << ClassRows{{none, 5}, {none, 6}}
            << false;
        QTest::newRow("a column under a word")
            << QStringLiteral("回数\n5\n") << QList<int>{} << ClassRows{{5, none}} << true;
        QTest::newRow("the mode changed by hand")
            << QStringLiteral("回数\n5\n") << QList<int>{-1, 0} << ClassRows{{none, 5}} << true;
    }

    void oneColumnOfOneModeIsPasted() {
        QFETCH(QString, text);
        QFETCH(QList<int>, pick);
        QFETCH(ClassRows, rows);
        QFETCH(bool, asks);
        Lab lab(100);
        QVERIFY(lab.show({1200, 800}));
        lab.window.findChild<QTabWidget*>("Tabs")->setCurrentIndex(2);
        bool asked = false, offeredOk = false;
        pasteAnswering(
            lab, text,
            [&](QDialog& dialog) {
                offeredOk = okOf(dialog)->isEnabled();
                auto* both = dialog.findChild<QComboBox*>("BothColumn");
                auto* one = dialog.findChild<QComboBox*>("OneColumn");
                if (!pick.isEmpty()) {
                    both->setCurrentIndex(pick[0] < 0 ? both->count() - 1 : pick[0]);
                    one->setCurrentIndex(pick[1] < 0 ? one->count() - 1 : pick[1]);
                }
                if (okOf(dialog)->isEnabled()) okOf(dialog)->click();
            },
            asked);
        QCOMPARE(asked, asks);
        if (asks) QVERIFY(offeredOk);
        QVERIFY2(lab.window.classRows() == rows, qPrintable(text));
        QVERIFY2(lab.told.isEmpty(), qPrintable(lab.told.join('\n')));
    }

    // OK cannot be pressed for the same column twice, or for no column at
    // all, and the dialog says why; a choice that can be taken enables it.
    void whileOkCannotBePressedTheChooserSaysWhy() {
        Lab lab(100);
        QVERIFY(lab.show({1200, 800}));
        lab.window.findChild<QTabWidget*>("Tabs")->setCurrentIndex(2);
        struct Seen {
            bool ok;
            QString why;
        };
        QList<Seen> seen;
        bool asked = false;
        pasteAnswering(
            lab, QStringLiteral("回数\n9\n"),
            [&](QDialog& dialog) {
                auto* both = dialog.findChild<QComboBox*>("BothColumn");
                auto* one = dialog.findChild<QComboBox*>("OneColumn");
                auto* why = dialog.findChild<QLabel*>("WhyNotOk");
                for (const auto& [b, o] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{1, 0}}) {
                    both->setCurrentIndex(b);
                    one->setCurrentIndex(o);
                    seen.push_back({okOf(dialog)->isEnabled(), why->text()});
                }
            },
            asked);
        QVERIFY(asked);
        QCOMPARE(seen.size(), 3);
        QVERIFY(!seen[0].ok);
        QCOMPARE(seen[0].why, NumoraLab::tr("Each mode needs a column of its own: choose two different columns."));
        QVERIFY(!seen[1].ok);
        QCOMPARE(seen[1].why, NumoraLab::tr("Choose the column of at least one mode."));
        QVERIFY(seen[2].ok);
        QVERIFY(seen[2].why.isEmpty());
        // Cancelled: nothing changed, nothing said.
        QVERIFY(lab.window.classRows().empty());
        QVERIFY(lab.told.isEmpty());
    }
};

QTEST_MAIN(ChooserTest)
#include "chooser_test.moc"
