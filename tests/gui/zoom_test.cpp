// Both windows enlarged by one factor, as on a projector: every control where
// the table puts it times the factor, fonts enlarged alike, the walkers crisp,
// the printed text inside its boxes, a maximised window showing the layout
// centred, and Ctrl++ / Ctrl+− stepping within the screen.
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include "form_layout/form_layout.h"
#include "gui_support.h"
#include "main_window/form1.h"
#include "problem_window/form2.h"
#include "problem_window/print_box.h"
#include "resources/japanese_desktop.h"
#include "resources/walker_images.h"

using namespace numora;

namespace {

// The table's rect at zoom, in pixels: twips × zoom ÷ 15, each edge rounded
// half up, so that controls meeting in twips meet on the screen.
QRect expectedRect(const layout::Control& c, double zoom) {
    const auto px = [zoom](int twips) { return static_cast<int>(std::floor(twips * zoom / 15.0 + 0.5)); };
    const int x = px(c.left), y = px(c.top);
    return {x, y, px(c.left + c.width) - x, px(c.top + c.height) - y};
}

}  // namespace

class ZoomTest : public QObject {
    Q_OBJECT

    ScriptedInput input;
    RecordingPlayer player;
    RecordingPlayer problemPlayer;
    ScriptedQuit quit;

    std::unique_ptr<Form1> makeForm1() {
        return std::make_unique<Form1>(WindowServices{input, player, problemPlayer, quit, [] { return 1000.0f; }, 1});
    }

    void enter(Form1& form, std::vector<std::string> answers) {
        input.answers = std::move(answers);
        input.asked.clear();
        form.Command2_Click();
    }

    // Every control of window with a widget stands at the table's rect × zoom
    // in its container, offset by the layout's origin on the window itself;
    // the walker images have that size wherever they stand.
    static void checkEveryControl(const FormWindow& window, double zoom) {
        const QPoint origin = window.layoutOrigin();
        int checked = 0;
        for (const layout::Control& c : window.form().controls) {
            auto* w = qobject_cast<QWidget*>(window.built(c.name));
            if (w == nullptr) continue;
            const bool onWindow = c.container == window.form().name;
            const QRect expected = expectedRect(c, zoom).translated(onWindow ? origin : QPoint());
            const bool walker = !c.image.empty();
            QVERIFY2(walker ? w->size() == expected.size() : w->geometry() == expected,
                     qPrintable(QString("%1 at %2: %3,%4 %5x%6, expected %7,%8 %9x%10")
                                    .arg(w->objectName())
                                    .arg(zoom)
                                    .arg(w->x())
                                    .arg(w->y())
                                    .arg(w->width())
                                    .arg(w->height())
                                    .arg(expected.x())
                                    .arg(expected.y())
                                    .arg(expected.width())
                                    .arg(expected.height())));
            ++checked;
        }
        QVERIFY(checked >= 4);
    }

private slots:
    void initTestCase() { installJapaneseFonts(); }

    void mainWindowAtEachFactor_data() {
        QTest::addColumn<double>("zoom");
        QTest::newRow("1") << 1.0;
        QTest::newRow("1.5") << 1.5;
        QTest::newRow("2") << 2.0;
        QTest::newRow("2.75") << 2.75;
    }

    void mainWindowAtEachFactor() {
        QFETCH(double, zoom);
        auto form = makeForm1();
        form->show();
        enter(*form, {"10", "10", "0", "0"});
        form->setZoom(zoom);
        QCOMPARE(form->zoom(), zoom);
        QCOMPARE(form->size(), QSize(qRound(482 * zoom), qRound(375 * zoom)));
        QCOMPARE(form->layoutOrigin(), QPoint(0, 0));
        checkEveryControl(*form, zoom);

        // The board's border grows with the layout; its inner area with it.
        auto* board = form->findChild<QWidget*>("Picture1");
        auto* inner = form->findChild<QWidget*>("Picture1Inner");
        const int border = qRound(2 * zoom);
        QCOMPARE(inner->geometry(), QRect(QPoint(border, border), board->size() - QSize(2 * border, 2 * border)));

        // Fonts: the default 9 points, the count 9.75, the marks 12, all enlarged alike.
        QCOMPARE(form->findChild<QPushButton*>("Command2")->font().pointSizeF(), 9 * zoom);
        QCOMPARE(form->findChild<QLabel*>("Label1")->font().pointSizeF(), 9 * zoom);
        QCOMPARE(form->findChild<QLabel*>("Label3")->font().pointSizeF(), 9.75 * zoom);
        QCOMPARE(form->findChild<QLabel*>("Label10")->font().pointSizeF(), 12 * zoom);
        QVERIFY(form->findChild<QLabel*>("Label10")->font().bold());
        // Captions still fit their buttons.
        for (const char* name : {"Command2", "Command3", "Command5", "Command6"}) {
            auto* b = form->findChild<QPushButton*>(name);
            QVERIFY2(QFontMetrics(b->font()).horizontalAdvance(b->text()) < b->width(), name);
        }

        // The walkers stand on their lattice points, the art enlarged without a
        // colour of its own: whole squares at a whole factor.
        const QImage window = form->grab().toImage();
        const qreal dpr = window.devicePixelRatio();
        const QPoint origin = inner->mapTo(form.get(), QPoint(0, 0));
        for (const auto& [name, art, x, y] :
             {std::tuple{"Picture3", momotaroImage(), 10, 10}, std::tuple{"Picture2", dogImage(), 0, 0}}) {
            auto* walker = form->findChild<QWidget*>(name);
            QVERIFY(walker->isVisible());
            QCOMPARE(walker->pos(), Form1::boardPoint(x, y, zoom));
            QCOMPARE(walker->size(), expectedRect(layout::form1().control(name), zoom).size());
            QVERIFY(inner->rect().contains(walker->geometry()));
            const QImage shown = region(window, QRect(origin + walker->pos(), walker->size()));
            QCOMPARE(colourCount(shown), colourCount(art));
            // Where the box is the art times a whole number of device pixels, every art pixel is one square.
            const double factor = zoom * dpr;
            if (factor == std::floor(factor) && shown.size() == art.size() * int(factor))
                QCOMPARE(shown, crispOnScreen(art, factor));
        }
    }

    void problemWindowAtEachFactor_data() {
        QTest::addColumn<double>("zoom");
        QTest::newRow("1") << 1.0;
        QTest::newRow("1.5") << 1.5;
        QTest::newRow("2") << 2.0;
    }

    // The printed text keeps its place in its box: each line's top and size
    // enlarged by the factor, the last one still above the inner bottom edge.
    void problemWindowAtEachFactor() {
        QFETCH(double, zoom);
        Form2 form(problemPlayer);
        form.show();
        form.setZoom(zoom);
        QCOMPARE(form.size(), QSize(qRound(512 * zoom), qRound(501 * zoom)));
        checkEveryControl(form, zoom);
        QCOMPARE(form.findChild<QPushButton*>("Command2")->font().pointSizeF(), 9 * zoom);
        for (PrintBox* box : {form.picture1(), form.picture2()}) {
            QCOMPARE(box->contentsRect(),
                     box->rect().adjusted(qRound(2 * zoom), qRound(2 * zoom), -qRound(2 * zoom), -qRound(2 * zoom)));
            const QImage image = box->grab().toImage();
            const qreal dpr = image.devicePixelRatio();
            const QRect inner = box->contentsRect();
            // The lowest row holding ink, inside the inner area.
            int lowest = -1;
            for (int y = qRound((inner.bottom() + 1) * dpr) - 1; y >= qRound(inner.top() * dpr) && lowest < 0; --y)
                for (int x = qRound(inner.left() * dpr); x < qRound((inner.right() + 1) * dpr); ++x)
                    if (image.pixelColor(x, y) != QColor(Qt::white)) {
                        lowest = y;
                        break;
                    }
            const PrintBox::Line& last = box->lines().back();
            const int lastTop = qRound((inner.top() + qRound(last.top * zoom)) * dpr);
            const int lastBottom = qRound((inner.top() + qRound((last.top + box->lineHeight(12)) * zoom)) * dpr);
            QVERIFY2(lowest >= lastTop && lowest < lastBottom,
                     qPrintable(QString("%1: ink down to %2, the last line %3..%4")
                                    .arg(box->objectName())
                                    .arg(lowest)
                                    .arg(lastTop)
                                    .arg(lastBottom)));
            QVERIFY(lowest < qRound((inner.bottom() + 1) * dpr) - 1);
            // Nothing drawn over the border: its right edge is one colour all down.
            const int borderX = image.width() - 1;
            const QColor border = image.pixelColor(borderX, image.height() / 2);
            for (int y = qRound(inner.top() * dpr); y < qRound((inner.bottom() + 1) * dpr); ++y)
                QCOMPARE(image.pixelColor(borderX, y), border);
        }
    }

    // Maximised, the layout is as large as fits, centred on the window's own
    // background; back to normal, it is as designed.
    void maximisedShowsTheLayoutCentred() {
        auto form = makeForm1();
        form->showMaximized();
        QTRY_VERIFY(form->isMaximized());
        QTRY_VERIFY(form->size().width() > 482 * 1.25);
        const double zoom = form->zoom();
        QVERIFY(zoom > 1);
        const QSize layoutSize = form->layoutSize();
        QVERIFY(layoutSize.width() <= form->width() && layoutSize.height() <= form->height());
        // The next step would not fit.
        const double next = zoom + FormWindow::kZoomStep;
        QVERIFY(qRound(482 * next) > form->width() || qRound(375 * next) > form->height());
        const QPoint origin = form->layoutOrigin();
        QCOMPARE(origin, QPoint((form->width() - layoutSize.width()) / 2, (form->height() - layoutSize.height()) / 2));
        checkEveryControl(*form, zoom);
        const QImage window = form->grab().toImage();
        QCOMPARE(window.pixelColor(1, 1), QColor(192, 192, 192));
        QCOMPARE(window.pixelColor(window.width() - 2, window.height() - 2), QColor(192, 192, 192));

        // Ctrl+− in a maximised window makes the layout smaller, still centred.
        form->zoomOut();
        QCOMPARE(form->zoom(), zoom - FormWindow::kZoomStep);
        QVERIFY(form->isMaximized());
        checkEveryControl(*form, form->zoom());
        QCOMPARE(form->layoutOrigin().x(), (form->width() - form->layoutSize().width()) / 2);

        form->showNormal();
        QTRY_COMPARE(form->zoom(), 1.0);
        QTRY_COMPARE(form->size(), QSize(482, 375));
        checkEveryControl(*form, 1.0);
    }

    void keysStepTheZoomWithinTheScreen() {
        auto form = makeForm1();
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        const double largest = form->largestZoom();
        QTest::keyClick(form.get(), Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(form->zoom(), std::min(1.25, largest));
        QTest::keyClick(form.get(), Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(form->zoom(), std::min(1.5, largest));
        // However often pressed, the window stays inside the screen's available area.
        const QRect available = form->screen()->availableGeometry();
        for (int i = 0; i < 40; ++i) QTest::keyClick(form.get(), Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(form->zoom(), largest);
        QVERIFY2(largest > 1, "the test's screen leaves room to enlarge");
        QVERIFY(form->frameGeometry().width() <= available.width());
        QVERIFY(form->frameGeometry().height() <= available.height());
        checkEveryControl(*form, form->zoom());
        QTest::keyClick(form.get(), Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(form->zoom(), largest - FormWindow::kZoomStep);
        for (int i = 0; i < 40; ++i) QTest::keyClick(form.get(), Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(form->zoom(), 1.0);
        QCOMPARE(form->size(), QSize(482, 375));
        // Near the screen's bottom-right corner, a larger window moves back inside.
        form->move(available.right() - form->width(), available.bottom() - form->height());
        QTest::keyClick(form.get(), Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(form->zoom(), std::min(1.25, largest));
        QTRY_VERIFY(available.contains(form->frameGeometry()));
        form->setZoom(2);
        QTest::keyClick(form.get(), Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(form->zoom(), 1.0);
        // Out of range asks are held to the bounds.
        form->setZoom(0.5);
        QCOMPARE(form->zoom(), FormWindow::kMinZoom);
        QCOMPARE(form->size(), QSize(482, 375));
    }

    // The problem window comes as large as the main window was, within the
    // screen; going back leaves the main window as it was.
    void problemWindowFollowsTheMainWindowsZoom() {
        auto form = makeForm1();
        form->show();
        form->setZoom(1.25);
        form->findChild<QPushButton*>("Command6")->click();
        Form2* problem = form->problemWindow();
        QVERIFY(problem->isVisible());
        // As far as the screen has room (at twice the density, 540 pixels high, none).
        const double expected = std::min(1.25, problem->largestZoom());
        QCOMPARE(problem->zoom(), expected);
        checkEveryControl(*problem, expected);
        problem->zoomOut();
        problem->findChild<QPushButton*>("Command2")->click();
        QCOMPARE(form->zoom(), 1.25);
        QCOMPARE(form->size(), QSize(qRound(482 * 1.25), qRound(375 * 1.25)));
    }

    // A walker moved while enlarged, and the layout made smaller again: it
    // stands where the design puts that lattice point.
    void walkersKeepTheirLatticePointAcrossZoom() {
        auto form = makeForm1();
        form->show();
        enter(*form, {"3", "7", "8", "2"});
        form->setZoom(2);
        QCOMPARE(form->findChild<QWidget*>("Picture2")->pos(), Form1::boardPoint(8, 2, 2));
        form->setZoom(1);
        QCOMPARE(form->findChild<QWidget*>("Picture3")->pos(), Form1::boardPoint(3, 7));
        QCOMPARE(form->findChild<QWidget*>("Picture2")->pos(), Form1::boardPoint(8, 2));
    }
};

QTEST_MAIN(ZoomTest)
#include "zoom_test.moc"
