// The problem window: its layout, its text and how it is printed.
#include <QPushButton>
#include <QtTest>

#include "problem_window/form2.h"
#include "gui_support.h"
#include "problem_window/print_box.h"
#include "form_layout/problem_text.h"
#include "resources/japanese_desktop.h"

using namespace numora;

namespace {

constexpr char16_t kFullWidthSpace = u'\u3000';

QString fromUtf8(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// A printed line is as high as its font's size in pixels, as the font system
// gives it for that point size.
int lineHeight(const PrintBox* box, qreal points) {
    QFont font = box->font();
    font.setPointSizeF(points);
    return QFontInfo(font).pixelSize();
}

// The lowest row of the box's inner area, in device pixels of image, that
// holds anything but white; -1 when the inner area is blank.
int lowestInkRow(const PrintBox* box, const QImage& image) {
    const qreal dpr = image.devicePixelRatio();
    const QRect inner = box->contentsRect();
    const int top = qRound(inner.top() * dpr), bottom = qRound((inner.bottom() + 1) * dpr) - 1;
    const int left = qRound(inner.left() * dpr), right = qRound((inner.right() + 1) * dpr) - 1;
    for (int y = bottom; y >= top; --y)
        for (int x = left; x <= right; ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white)) return y;
    return -1;
}

}  // namespace

class Form2Test : public QObject {
    Q_OBJECT

    RecordingPlayer player;
    std::unique_ptr<Form2> form;

private slots:
    void initTestCase() { installJapaneseFonts(); }

    void init() {
        player.played.clear();
        form = std::make_unique<Form2>(player);
    }

    void cleanup() { form.reset(); }

    void geometry_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("Picture2") << "Picture2" << QRect(8, 376, 497, 114);
        QTest::newRow("Command2") << "Command2" << QRect(408, 0, 105, 25);
        QTest::newRow("Command1") << "Command1" << QRect(0, 0, 57, 25);
        QTest::newRow("Picture1") << "Picture1" << QRect(8, 40, 497, 321);
    }

    void geometry() {
        QFETCH(QString, name);
        QFETCH(QRect, rect);
        auto* w = form->findChild<QWidget*>(name);
        QVERIFY(w != nullptr);
        QCOMPARE(w->parentWidget(), form.get());
        QCOMPARE(w->geometry(), rect);
    }

    void windowAndControls() {
        QCOMPARE(form->size(), QSize(512, 501));
        QCOMPARE(form->minimumSize(), form->size());  // never smaller than designed
        QCOMPARE(form->windowTitle(), QStringLiteral("第４回日本数学コンクール問題(1993.8.22)"));
        QCOMPARE(form->findChild<QPushButton*>("Command1")->text(), QStringLiteral("終了"));
        QCOMPARE(form->findChild<QPushButton*>("Command2")->text(), QStringLiteral("シミュレーション"));
        QCOMPARE(form->findChild<QPushButton*>("Command1")->nextInFocusChain()->objectName(),
                 QStringLiteral("Command2"));
        for (PrintBox* box : {form->picture1(), form->picture2()}) {
            QCOMPARE(box->palette().color(QPalette::Window), QColor(Qt::white));
            QCOMPARE(box->contentsRect().size(), box->size() - QSize(4, 4));  // a 2-pixel border
        }
    }

    void storyHasItsShape() {
        const QString fw(kFullWidthSpace);
        const QString fw3 = fw + fw + fw;
        struct Row {
            int length;
            QString indent;
        };
        std::vector<Row> rows{{34, fw3 + fw + " "}, {34, fw3 + " "}, {34, fw + fw + " " + fw}, {34, fw3 + " "},
                              {34, fw3 + " "},      {34, fw3 + " "}, {32, fw3 + " "},          {34, " " + fw3 + fw}};
        for (int i = 0; i < 6; ++i) rows.push_back({34, " " + fw3});
        rows.push_back({18, " " + fw3});
        QCOMPARE(storyLines().size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const QString line = fromUtf8(storyLines()[i]);
            QVERIFY2(line.size() == rows[i].length, qPrintable(QString("line %1 has %2").arg(i + 1).arg(line.size())));
            QVERIFY2(line.startsWith(rows[i].indent), qPrintable(QString("line %1 indent").arg(i + 1)));
            // Nothing after the indentation is a blank.
            const QChar next = line.at(rows[i].indent.size());
            QVERIFY(next != ' ' && next != kFullWidthSpace);
        }
        QVERIFY(fromUtf8(storyLines()[6]).endsWith(QStringLiteral("。")));
        QVERIFY(fromUtf8(storyLines()[14]).endsWith(QStringLiteral("か。")));
    }

    void activationPrintsTheTextOnceInItsColours() {
        form->show();  // offscreen, showing activates the window
        QTRY_VERIFY(form->isActiveWindow());
        const PrintBox* p1 = form->picture1();
        const PrintBox* p2 = form->picture2();
        const qreal initialSize = QApplication::font().pointSizeF();

        const auto check = [&](qreal firstLineSize) {
            // Picture1: an empty line, the title, an empty line, the heading, the story.
            QCOMPARE(p1->lines().size(), 17);
            QCOMPARE(p1->lines()[0].text, QStringLiteral("　　　　　　　第４回日本数学コンクール問題(1993年8月22日)"));
            QCOMPARE(p1->lines()[0].colour, QColor(255, 0, 0));
            QCOMPARE(p1->lines()[1].text, QStringLiteral(" 【問題】"));
            for (int i = 1; i < 17; ++i) QCOMPARE(p1->lines()[i].colour, QColor(0, 0, 0));
            for (int i = 0; i < 15; ++i)
                QCOMPARE(p1->lines()[i + 2].text, fromUtf8(storyLines()[static_cast<std::size_t>(i)]));
            const int first = lineHeight(p1, firstLineSize);
            const int line = lineHeight(p1, 12);
            QCOMPARE(p1->lines()[0].top, first);
            QCOMPARE(p1->lines()[1].top, first + 2 * line);
            QCOMPARE(p1->lines()[16].top, first + 17 * line);
            QCOMPARE(p1->printPosition(), first + 18 * line);

            QCOMPARE(p2->lines().size(), 5);
            QCOMPARE(p2->lines()[0].text, QStringLiteral("【シミュレーションの条件】"));
            QCOMPARE(p2->lines()[0].colour, QColor(255, 0, 0));
            for (int i = 1; i < 5; ++i) QCOMPARE(p2->lines()[i].colour, QColor(0, 0, 255));
            QVERIFY(p2->lines()[4].text.startsWith(QString(4, kFullWidthSpace) + "め"));
            QCOMPARE(p2->printPosition(), lineHeight(p2, firstLineSize) + 5 * lineHeight(p2, 12));
            QCOMPARE(p2->textColour(), QColor(0, 0, 0));
            QCOMPARE(p2->fontPointSize(), 12.0);
        };
        check(initialSize);

        // Shown again: cleared and printed once more, not twice; the first
        // empty line now has the 12-point height.
        form->hide();
        form->show();
        form->Form_Activate();
        check(12.0);
    }

    // Every line stands wholly inside its box, the 19th of the story box
    // included, on the first showing (the first empty line in the default
    // font) and on later ones (all in 12 points).
    void everyLineStandsInsideItsBox() {
        for (int showing = 1; showing <= 3; ++showing) {
            form->show();
            QTRY_VERIFY(!form->picture1()->lines().isEmpty());
            for (PrintBox* box : {form->picture1(), form->picture2()}) {
                const QRect inner = box->contentsRect();
                for (const PrintBox::Line& line : box->lines()) {
                    QFont f = box->font();
                    f.setPointSizeF(line.pointSize);
                    const QFontMetrics fm(f);
                    const QRect ink =
                        fm.boundingRect(line.text).translated(inner.left(), inner.top() + line.top + fm.ascent());
                    QVERIFY2(ink.bottom() <= inner.bottom() && ink.top() >= inner.top(),
                             qPrintable(QString("showing %1, %2: ink %3..%4 outside %5..%6")
                                            .arg(showing)
                                            .arg(box->objectName())
                                            .arg(ink.top())
                                            .arg(ink.bottom())
                                            .arg(inner.top())
                                            .arg(inner.bottom())));
                }
                // The last line's ink is there, and it ends above the inner bottom edge.
                const QImage image = box->grab().toImage();
                const PrintBox::Line& last = box->lines().back();
                const qreal dpr = image.devicePixelRatio();
                const int lowest = lowestInkRow(box, image);
                QVERIFY(lowest >= qRound((inner.top() + last.top) * dpr));
                QVERIFY2(
                    lowest < qRound((inner.bottom() + 1) * dpr) - 1,
                    qPrintable(QString("showing %1, %2: ink down to the edge").arg(showing).arg(box->objectName())));
            }
            QCOMPARE(form->picture1()->lines().size(), 17);
            QCOMPARE(form->picture2()->lines().size(), 5);
            form->hide();
        }
    }

    // A window system that never activates the window still gets the text.
    void textIsPrintedWithoutActivation() {
        struct SwallowActivation final : QObject {
            bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::WindowActivate; }
        } filter;
        form->installEventFilter(&filter);
        form->show();
        QCOMPARE(form->picture1()->lines().size(), 17);
        QCOMPARE(form->picture2()->lines().size(), 5);
        QCOMPARE(form->picture1()->lines()[0].top, lineHeight(form->picture1(), QApplication::font().pointSizeF()));
    }

    void longLinesAreCutAtTheEdgeNotWrapped() {
        PrintBox box;
        box.resize(200, 80);
        box.setFontPointSize(12);
        const QString longLine = QString(40, QChar(u'桃'));
        box.print(longLine);
        box.print("next");
        // One print, one line: no wrapping moved the next line further down.
        QCOMPARE(box.lines()[1].top, lineHeight(&box, 12));
        QCOMPARE(box.printPosition(), 2 * lineHeight(&box, 12));
        const QImage image = box.grab().toImage();
        const int dpr = qRound(image.devicePixelRatio());
        // Ink reaches the inner right edge, and nothing is drawn over the border.
        bool inkAtEdge = false;
        for (int y = 2 * dpr; y < lineHeight(&box, 12) * dpr; ++y)
            inkAtEdge |= image.pixelColor((box.width() - 2) * dpr - 1, y) != QColor(Qt::white);
        QVERIFY(inkAtEdge);
        const int borderX = box.width() * dpr - 1;
        const QColor border = image.pixelColor(borderX, image.height() / 2);
        for (int y = 2 * dpr; y < (box.height() - 2) * dpr; ++y) QCOMPARE(image.pixelColor(borderX, y), border);
    }

    void printedTextSurvivesBeingCovered() {
        form->show();
        const QImage before = form->picture1()->grab().toImage();
        QVERIFY(lowestInkRow(form->picture1(), before) > 0);  // something was printed
        form->picture1()->repaint();                          // painted again from what it keeps
        QCOMPARE(form->picture1()->grab().toImage(), before);
    }

    // Each button plays its cue on the window's own player, then says what
    // the user asked for; nothing else happens here.
    void buttonsPlayTheirCueThenSignal_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("cue");
        QTest::addColumn<int>("quits");
        QTest::addColumn<int>("backs");
        QTest::addColumn<bool>("stillVisible");
        QTest::newRow("終了") << "Command1"
                              << "endpinpon.wav" << 1 << 0 << true;
        QTest::newRow("シミュレーション") << "Command2"
                                          << "pinpon.wav" << 0 << 1 << false;
    }

    void buttonsPlayTheirCueThenSignal() {
        QFETCH(QString, button);
        QFETCH(QString, cue);
        QFETCH(int, quits);
        QFETCH(int, backs);
        QFETCH(bool, stillVisible);
        QSignalSpy quit(form.get(), &Form2::quitRequested);
        QSignalSpy back(form.get(), &Form2::backRequested);
        // The cue has sounded by the time the signal arrives.
        QStringList playedAtSignal;
        connect(form.get(), &Form2::quitRequested, this, [&] { playedAtSignal = player.played; });
        connect(form.get(), &Form2::backRequested, this, [&] { playedAtSignal = player.played; });
        form->show();
        form->findChild<QPushButton*>(button)->click();
        QCOMPARE(player.played, QStringList{cue});
        QCOMPARE(playedAtSignal, QStringList{cue});
        QCOMPARE(quit.count(), quits);
        QCOMPARE(back.count(), backs);
        QCOMPARE(form->isVisible(), stillVisible);
    }

    void closingThroughTheFrameIsReported() {
        QSignalSpy closed(form.get(), &FormWindow::closedByFrame);
        form->show();
        form->close();
        QCOMPARE(closed.count(), 1);
        QVERIFY(!form->isVisible());
    }
};

QTEST_MAIN(Form2Test)
#include "form2_test.moc"
