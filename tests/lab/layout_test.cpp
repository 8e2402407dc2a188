// numora-lab on a real desktop with a window manager: every window inside the
// screen with nothing cut or overlapping, in the presentation mode too, and
// the window as painted.
#include <QMainWindow>
#include <QMenu>
#include <QTextLayout>
#include <QTranslator>
#include <QHeaderView>
#include <QTableView>
#include <QtTest>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>

#include "lab/board_widget.h"
#include "lab/chart_widgets.h"
#include "lab/lab_text.h"
#include "resources/japanese_desktop.h"
#include "tests/lab/lab_fixture.h"
#include "tests/support/drawn_texts.h"
#include "tests/support/layout_check.h"

using namespace numora;
using namespace numora::lab;

namespace {

// Lets the window settle after a change of size, state or tab.
void settleWindow(QWidget& window) {
    for (int i = 0; i < 10; ++i) {
        QApplication::processEvents();
        QTest::qWait(30);
    }
    (void)window;
}

// Problems of window, each line prefixed with where it was seen.
QStringList problemsIn(const QString& view, const QWidget& window, const test::LayoutRules& rules = {}) {
    QStringList out;
    for (const QString& problem : test::layoutProblems(window, rules)) out << view + QStringLiteral(": ") + problem;
    return out;
}

// The charts of window as last painted: every text at least least pixels
// (the map's letters too), each chart's plot a useful share of its panel, and
// the bars with their scale.
QStringList chartProblems(const QString& view, const QWidget& window, double least) {
    QStringList out;
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        const auto* chartWidget = dynamic_cast<const ChartWidget*>(w);
        if (chartWidget == nullptr || !w->isVisible()) continue;
        const chart::Chart& c = chartWidget->drawn();
        const QString name = view + QStringLiteral(": ") + w->objectName();
        std::map<chart::Role, double> smallest;
        for (const chart::Label& l : c.labels)
            if (!smallest.contains(l.role) || l.size < smallest[l.role]) smallest[l.role] = l.size;
        for (const auto& [role, size] : smallest)
            if (size < least)
                out << QStringLiteral("%1's %2 texts are %3 px high, under %4 px")
                           .arg(name, QString::fromLatin1(role == chart::Role::Letter ? "letter"
                                                          : role == chart::Role::Tick ? "tick"
                                                          : role == chart::Role::Mark ? "mark"
                                                                                      : "title and legend"))
                           .arg(size)
                           .arg(least);
        const bool bars = w->objectName() == QLatin1String("Bars");
        const double share = bars ? 1 : c.plot.height / std::max(1.0, c.height);
        if (share < 0.45)
            out << QStringLiteral("%1's plot is %2 px of its %3 px").arg(name).arg(c.plot.height).arg(c.height);
        const auto ticks = std::count_if(c.labels.begin(), c.labels.end(),
                                         [](const chart::Label& l) { return l.role == chart::Role::Tick; });
        if (bars && ticks < 2) out << QStringLiteral("%1 has no scale").arg(name);
    }
    return out;
}

// A mode's name broken over two lines, in a wrapped label or a chart's text.
QStringList brokenNames(const QString& view, const QWidget& window) {
    const QStringList names{lab::modeName(kBothMove), lab::modeName(kOneMoves)};
    QStringList out;
    const auto straddles = [&](const QString& text, const QList<qsizetype>& breaks, const QString& where) {
        for (const QString& name : names)
            for (qsizetype at = text.indexOf(name); at >= 0; at = text.indexOf(name, at + 1))
                for (qsizetype b : breaks)
                    if (b > at && b < at + name.size())
                        out << QStringLiteral("%1: %2 breaks 「%3」 as 「%4 / %5」")
                                   .arg(view, where, name, name.left(b - at), name.mid(b - at));
    };
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisible() || !label->wordWrap() || Qt::mightBeRichText(label->text())) continue;
        QTextLayout layout(label->text(), label->font());
        layout.beginLayout();
        QList<qsizetype> breaks;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(label->contentsRect().width());
            if (line.textStart() > 0) breaks << line.textStart();
        }
        layout.endLayout();
        // The names are looked for without the word joiners that keep them whole.
        QString plain;
        QList<qsizetype> plainBreaks;
        for (qsizetype i = 0; i < label->text().size(); ++i) {
            if (breaks.contains(i)) plainBreaks << plain.size();
            if (label->text()[i] != QChar(0x2060)) plain += label->text()[i];
        }
        straddles(plain, plainBreaks, label->objectName());
    }
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        const auto* chartWidget = dynamic_cast<const ChartWidget*>(w);
        if (chartWidget == nullptr || !w->isVisible()) continue;
        QString text;
        QList<qsizetype> breaks;
        for (const chart::Label& l : chartWidget->drawn().labels) {
            if (l.role != chart::Role::Text) continue;
            if (!text.isEmpty()) breaks << text.size();
            text += QString::fromStdString(l.text);
        }
        straddles(text, breaks, w->objectName());
    }
    return out;
}

// The board's two zeros at the corner apart by a tenth of their height at least.
QStringList touchingZeros(const QString& view, const QWidget& window) {
    QStringList out;
    for (const BoardWidget* board : window.findChildren<BoardWidget*>()) {
        if (!board->isVisible()) continue;
        const QRectF column = board->numberBox(0, false), row = board->numberBox(0, true);
        const double apart = std::max(column.left() - row.right(), row.top() - column.bottom());
        if (apart < column.height() / 10)
            out << QStringLiteral("%1: %2's zeros at the corner are %3 px apart")
                       .arg(view, board->objectName())
                       .arg(apart);
    }
    return out;
}

// Every item of the window's menus drawn whole, its shortcut beside it: a
// style shortens a text that its menu is too narrow for.
QStringList cutMenuItems(const QString& view, QMainWindow& window) {
    QStringList out;
    for (QAction* menuAction : window.menuBar()->actions()) {
        QMenu* menu = menuAction->menu();
        if (menu == nullptr) continue;
        // Opened from the menu bar, as the teacher opens it.
        window.menuBar()->setActiveAction(menuAction);
        (void)QTest::qWaitFor([&] { return menu->isVisible(); }, 3000);
        settleWindow(*menu);
        const QStringList drawn = test::drawnLines(*menu);
        menu->hide();
        settleWindow(window);
        for (const QAction* action : menu->actions()) {
            if (action->isSeparator() || !action->isVisible()) continue;
            QString text = action->text();
            text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&'));
            text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
            const bool whole =
                std::any_of(drawn.begin(), drawn.end(), [&](const QString& l) { return l.contains(text); });
            if (!whole)
                out << QStringLiteral("%1: the menu item 「%2」 is drawn as %3")
                           .arg(view, text, QStringLiteral("「%1」").arg(drawn.join(QStringLiteral("」「"))));
        }
    }
    return out;
}

// The projector view of window: the conclusion, the bars, why with its
// picture and the class's distribution shown whole inside the screen, and the window's
// checks with text of least pixels (any size for 0).
QStringList projectorProblems(const QString& view, LabWindow& window, double least) {
    QStringList out = problemsIn(view, window, {least}) + brokenNames(view, window);
    if (least > 0) out << chartProblems(view, window, least);
    if (!window.inProjectorView()) out << view + QStringLiteral(": not shown");
    if (const char* keep = std::getenv("NUMORA_TEST_PICTURES"))
        window.grab().save(QDir(QString::fromLocal8Bit(keep))
                               .filePath(QStringLiteral("numora-lab-%1.png").arg(QString(view).replace(' ', '-'))));
    const QRect screen = window.screen()->geometry();
    for (const char* name : {"Sentence", "Bars", "Why", "ReachPicture", "ReachCaption", "ClassRuns"}) {
        const auto* piece = window.findChild<QWidget*>(QLatin1String(name));
        if (piece == nullptr || !piece->isVisible()) {
            out << QStringLiteral("%1: %2 is not shown").arg(view, QLatin1String(name));
            continue;
        }
        const QRect at(piece->mapToGlobal(QPoint(0, 0)), piece->size());
        if (!screen.contains(at) || at.height() < 10)
            out << QStringLiteral("%1: %2 at %3 is not inside the screen %4")
                       .arg(view, QLatin1String(name), test::layout_detail::rectText(at),
                            test::layout_detail::rectText(screen));
    }
    return out;
}

int countColour(const QImage& image, const QColor& colour) {
    int n = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) n += image.pixelColor(x, y) == colour;
    return n;
}

}  // namespace

class LabLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installJapaneseFonts(); }

    // On the screen the desktop test runs on (any size, any scale): every
    // window of the lab inside the screen, nothing on top of anything else,
    // no text cut, on every tab and in the presentation mode, whose text is
    // at least a fortieth of the screen's height.
    void everyWindowFitsTheScreen() {
        if (QGuiApplication::platformName() != "xcb") QSKIP("needs a real X server with a window manager");
        // In the language the run asks for (LANG), as the program would be.
        const LabLanguage language{QLocale()};
        // The dialogs' and the menus' text as the program sets it for the screen.
        QFont font = QApplication::font();
        font.setPixelSize(std::max(13, QGuiApplication::primaryScreen()->availableGeometry().height() / 50));
        QApplication::setFont(font);
        Lab lab(300, 5);
        LabWindow& window = lab.window;
        window.showForClass();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(settle(lab.model));
        window.setClassRows({{8, 5}, {11, 7}, {std::nullopt, 6}});
        lab.race.setSpeed(Race::Speed::Fastest);
        for (int i = 0; i < 3; ++i) lab.race.advance();
        auto* tabs = window.findChild<QTabWidget*>("Tabs");
        QVERIFY(tabs != nullptr);
        QStringList problems;
        const auto everyTab = [&](const QString& view, const test::LayoutRules& rules) {
            // The tab bar stays where it is whichever tab is chosen: a click
            // meant for the next tab never lands on what moved under it.
            std::optional<QRect> bar;
            for (int tab = 0; tab < tabs->count(); ++tab) {
                tabs->setCurrentIndex(tab);
                settleWindow(window);
                const QString where = view + QStringLiteral(", tab ") + tabs->tabText(tab);
                const QRect here(tabs->tabBar()->mapTo(&window, QPoint(0, 0)), tabs->tabBar()->size());
                if (bar && here.topLeft() != bar->topLeft())
                    problems << QStringLiteral("%1: the tab bar moved from %2 to %3")
                                    .arg(where, test::layout_detail::rectText(*bar),
                                         test::layout_detail::rectText(here));
                bar = bar.value_or(here);
                problems << problemsIn(where, window, rules) << brokenNames(where, window)
                         << touchingZeros(where, window);
                if (rules.minTextPixels > 0) problems << chartProblems(where, window, rules.minTextPixels);
                if (const char* keep = std::getenv("NUMORA_TEST_PICTURES"))
                    window.grab().save(QDir(QString::fromLocal8Bit(keep))
                                           .filePath(QStringLiteral("numora-lab-%1-tab%2.png")
                                                         .arg(view.section(QLatin1Char(' '), 0, 0))
                                                         .arg(tab)));
            }
        };
        everyTab(QStringLiteral("window"), {});
        // The class table's names of columns and rows as large as its counts:
        // the platform's smaller header font does not stand.
        if (auto* classTable = window.findChild<QTableView*>("ClassTable"))
            for (const QHeaderView* header : {classTable->horizontalHeader(), classTable->verticalHeader()})
                if (QFontInfo(header->font()).pixelSize() < QFontInfo(classTable->font()).pixelSize())
                    problems << QStringLiteral("the class table's header text is %1 px, its cells' %2 px")
                                    .arg(QFontInfo(header->font()).pixelSize())
                                    .arg(QFontInfo(classTable->font()).pixelSize());
        problems << cutMenuItems(QStringLiteral("window"), window);
        // Un-maximised, the window stays inside the available area.
        window.showNormal();
        (void)QTest::qWaitFor([&] { return !window.isMaximized(); }, 3000);
        settleWindow(window);
        problems << problemsIn(QStringLiteral("un-maximised"), window);
        window.showForClass();
        (void)QTest::qWaitFor([&] { return window.isMaximized(); }, 3000);
        settleWindow(window);

        QWidget* guide = window.openGuide();
        QVERIFY(guide != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(guide));
        settleWindow(*guide);
        problems << problemsIn(QStringLiteral("guide"), *guide);
        guide->close();

        window.setPresentation(true);
        // On a busy machine the window manager answers the full-screen
        // request some time later; the test waits for it, not for a guess.
        (void)QTest::qWaitFor([&] { return window.isFullScreen() && window.geometry() == window.screen()->geometry(); },
                              5000);
        settleWindow(window);
        if (!window.isFullScreen()) problems << QStringLiteral("the presentation mode is not full screen");
        const double fortieth = window.screen()->geometry().height() / 40.0;
        everyTab(QStringLiteral("presentation"), {fortieth});
        // The boards' numbers too, painted rather than in a label.
        for (const BoardWidget* board : window.findChildren<BoardWidget*>())
            if (board->numberPixelSize() < fortieth)
                problems << QStringLiteral("presentation: %1's numbers are %2 px high")
                                .arg(board->objectName())
                                .arg(board->numberPixelSize());
        if (window.geometry() != window.screen()->geometry())
            problems << QStringLiteral("the presentation mode at %1 does not fill the screen %2")
                            .arg(test::layout_detail::rectText(window.geometry()),
                                 test::layout_detail::rectText(window.screen()->geometry()));
        // The projector view (F9) in the presentation mode: what closes the
        // lesson whole on the one screen, in text a fortieth of its height.
        QTest::keyClick(&window, Qt::Key_F9);
        settleWindow(window);
        problems << projectorProblems(QStringLiteral("projector view"), window, fortieth);
        QTest::keyClick(&window, Qt::Key_F9);
        settleWindow(window);
        if (window.inProjectorView()) problems << QStringLiteral("F9 does not close the projector view");
        QTest::keyClick(&window, Qt::Key_Escape);
        // The window manager puts the frame back a moment after full screen.
        (void)QTest::qWaitFor([&] { return window.screen()->availableGeometry().contains(window.frameGeometry()); },
                              3000);
        settleWindow(window);
        if (window.isFullScreen()) problems << QStringLiteral("Esc does not leave the presentation mode");
        // In the window too, with the menu bar, from the button under the
        // conclusion: in Japanese, the class's language, as readable from
        // the back of the room (English's longer words may need the whole
        // screen for that).
        const double inTheWindow = QLocale().language() == QLocale::Japanese ? fortieth : 0;
        tabs->setCurrentIndex(tabs->count() - 1);
        settleWindow(window);
        auto* oneScreen = window.findChild<QPushButton*>("OneScreen");
        QVERIFY(oneScreen != nullptr && oneScreen->isVisible());
        QTest::mouseClick(oneScreen, Qt::LeftButton);
        settleWindow(window);
        problems << projectorProblems(QStringLiteral("projector view in the window"), window, inTheWindow);
        window.setProjectorView(false);
        settleWindow(window);
        problems << problemsIn(QStringLiteral("after the presentation"), window)
                 << cutMenuItems(QStringLiteral("after the presentation"), window);
        for (const QString& problem : problems) qWarning("%s", qPrintable(problem));
        QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("%1 layout problems").arg(problems.size())));
    }

    // On a real desktop (run under Xvfb with openbox): the title, and the
    // window as painted holds both bars, the histogram's bars and the map.
    void onTheDesktop() {
        if (QGuiApplication::platformName() != "xcb") QSKIP("needs a real X server with a window manager");
        Lab lab(500, 3);
        QVERIFY(lab.show({1280, 720}));
        QVERIFY(settle(lab.model));
        Race& race = lab.race;
        LabWindow& window = lab.window;
        race.setSpeed(Race::Speed::Fastest);
        for (int i = 0; i < 5; ++i) race.advance();
        QApplication::processEvents();
        const QImage shot = window.grab().toImage();
        QVERIFY(countColour(shot, charts::kBoth) > 500);  // the bar and the race's bars
        QVERIFY(countColour(shot, charts::kOne) > 500);
        auto* tabs = window.findChild<QTabWidget*>("Tabs");
        tabs->setCurrentIndex(1);
        QApplication::processEvents();
        const QImage map = window.findChild<MapWidget*>("Map")->grab().toImage();
        // Shaded cells: many colours that are neither white nor grey.
        QSet<QRgb> shades;
        for (int y = 0; y < map.height(); y += 3)
            for (int x = 0; x < map.width(); x += 3) {
                const QColor c = map.pixelColor(x, y);
                if (c.saturation() > 40) shades.insert(c.rgb());
            }
        QVERIFY(shades.size() > 20);
        if (const char* keep = std::getenv("NUMORA_TEST_PICTURES"))
            shot.save(QDir(QString::fromLocal8Bit(keep)).filePath("numora-lab-test.png"));
    }
};

QTEST_MAIN(LabLayoutTest)
#include "layout_test.moc"
