// numora-lab's words: the sentence for the figures, the window and the one-page
// handout in English and Japanese, the teacher's guide, and the desktop's
// language in Qt's own dialogs.
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTranslator>
#include <QtTest>
#include <cstdlib>

#include "lab/board_widget.h"
#include "lab/lab_text.h"
#include "resources/japanese_desktop.h"
#include "charts/charts.h"
#include "engine/answer.h"
#include "class_data/class_counts.h"
#include "engine/meeting_counts.h"
#include "tests/lab/lab_fixture.h"

// Checks the words the lab gives a teacher or a class, from the sentence for a single set of
// figures to a finished page. The handout cases build a Lab from the fixture, wait for its model,
// change points or class results through the window, have it write a PDF into a temporary folder,
// and read that back with pdftotext, pdfinfo and pdftoppm, which must be installed. Expected
// numbers come from the engine called directly with the same input, or stand in the data rows.
// Cases in Japanese hold a LabLanguage, whose translators go away with it, so that no language
// leaks into the next case.
Q_DECLARE_METATYPE(numora::engine::ClassRows)

using namespace numora;
using namespace numora::lab;

namespace {

// Figures made by hand, so that a case can set up any balance between the two ways without finding
// starting points that give it. Mind the order of the arguments: the seconds come last, after the
// rate.
engine::ExactFigures figures(double perRun, double steps, double rate, double seconds = 0) {
    engine::ExactFigures f;
    f.meetingsPerRun = perRun;
    f.expectedStepsToMeet = steps;
    f.meetingsPer1000Steps = rate;
    f.expectedSecondsToMeet = seconds;
    return f;
}

// The text of a PDF as pdftotext reads it, on one line.
QString pdfText(const QString& pdf) {
    // The "-" sends the text to standard output. simplified() turns line breaks and runs of blanks
    // into single spaces, so an English phrase is found even where the page wraps it; a Japanese
    // one gets a space in the middle there. If pdftotext does not start, the result is empty and
    // the callers' searches for wanted words fail.
    QProcess text;
    text.start("pdftotext", {pdf, "-"});
    text.waitForFinished(30000);
    return QString::fromUtf8(text.readAllStandardOutput()).simplified();
}

}  // namespace

// Qt Test runs the private slots in the order they stand. A slot named like another with _data
// added fills that one's table first, and the test then runs once for each row.
class LabHandoutTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, so the fonts are there before any window or
    // page is laid out.
    void initTestCase() { installJapaneseFonts(); }

    // Each row gives the meetings per run, steps and seconds for both ways, then a part of the
    // sentence they must lead to. The part may start or stop in the middle, as it is looked for
    // with contains().
    void sentenceFollowsTheFigures_data() {
        QTest::addColumn<double>("both");
        QTest::addColumn<double>("one");
        QTest::addColumn<double>("stepsBoth");
        QTest::addColumn<double>("stepsOne");
        QTest::addColumn<double>("secondsBoth");
        QTest::addColumn<double>("secondsOne");
        QTest::addColumn<QString>("says");
        const QString place = " Which way needs fewer steps depends on where the one who waits stands";
        // The two measures disagree here: 9.44 meetings against 6.14 favour searching together,
        // 150.8 steps against 194.53 favour waiting, and the sentence must say both. Numbers are
        // rounded to one decimal: 19.501 reads 19.5 and 30.16 reads 30.2.
        QTest::newRow("together by the clock, waiting by effort")
            << 9.44 << 6.14 << 194.53 << 150.8 << 19.501 << 30.16
            << "By the clock, searching together meets sooner: more meetings in one 180-second run, and the first "
               "meeting after 19.5 s on average instead of 30.2 s, so the figures take the date's side. By effort, "
               "counting the steps of both walkers together, waiting needs fewer from these points, 150.8 against "
               "194.5 on average: there the professor has a point." +
                   place;
        QTest::newRow("together on both counts")
            << 8.0 << 2.0 << 250.0 << 471.0 << 25.0 << 94.2
            << "the first meeting after 25.0 s on average instead of 94.2 s, so the figures take the date's side. By "
               "effort, counting the steps of both walkers together, searching together needs fewer from these "
               "points, 250.0 against 471.0 on average." +
                   place;
        QTest::newRow("waiting on both counts")
            << 3.0 << 6.0 << 300.0 << 120.0 << 40.0 << 24.0
            << "waiting meets sooner here: more meetings in one 180-second run, and the first meeting after 24.0 s on "
               "average instead of 40.0 s, so the figures take the professor's side.";
        // The meetings differ by 0.001, so this row holds the sentence to calling nearly equal
        // figures even, not just identical ones.
        QTest::newRow("a tie") << 5.001 << 5.0 << 200.0 << 200.0 << 20.0 << 20.0
                               << "By the clock the two ways are even here: about as many meetings in one 180-second "
                                  "run, and the first meeting after 20.0 s and 20.0 s on average, so the clock takes "
                                  "neither side. By effort, counting the steps of both walkers together, both ways "
                                  "need about as many from these points, 200.0 and 200.0 on average.";
        // Waiting is ahead in all three measures, yet half a meeting per run is too few for the
        // clock to take a side. The expected text goes on to "By effort" because the steps are
        // still compared.
        QTest::newRow("almost never") << 0.0 << 0.5 << 5000.0 << 2000.0 << 500.0 << 400.0
                                      << "By the clock the figures take neither side: in one 180-second run they "
                                         "almost never meet, whichever way they search. By effort";
    }

    void sentenceFollowsTheFigures() {
        QFETCH(double, both);
        QFETCH(double, one);
        QFETCH(double, stepsBoth);
        QFETCH(double, stepsOne);
        QFETCH(double, secondsBoth);
        QFETCH(double, secondsOne);
        QFETCH(QString, says);
        // The points and the rate of 1 are the same in every row, so only the fetched figures can
        // change the sentence.
        const Answer a{{4, 4}, {6, 4}, figures(both, stepsBoth, 1, secondsBoth), figures(one, stepsOne, 1, secondsOne)};
        const QString sentence = answerSentence(a);
        QVERIFY2(sentence.contains(says), qPrintable(sentence));
        // A place marker left unfilled, such as %3, would show up as a percent sign; the sentence
        // has none of its own.
        QVERIFY2(!sentence.contains('%'), qPrintable(sentence));
    }

    // The handout printed right after a move is for the new points, whole.
    void handoutAfterAPositionChange() {
        Lab lab(200);
        QVERIFY(settle(lab.model));
        // Sent as the board would send it after a drag. There is deliberately no settle() after
        // it: the handout is asked for while the model may still be working on the new points, and
        // must not fall back on the dog's old place.
        emit lab.window.findChild<BoardWidget*>("Board")->walkerPlaced(Walker::Dog, {9, 2});
        QTemporaryDir dir;
        const QString pdf = dir.filePath("handout.pdf");
        QVERIFY(lab.window.writeHandout(pdf));
        const QString words = pdfText(pdf);
        // Worked out straight from the points, not read from the model, so a page built from older
        // results cannot match.
        const Answer now = exactAnswer({4, 4}, {9, 2});
        QVERIFY2(words.contains("the dog (9, 2)"), qPrintable(words));
        QVERIFY2(words.contains(QStringLiteral("meets %1 times as often per run").arg(shown(now.ratio(), 2))),
                 qPrintable(words));
        // Forty characters are enough to recognise the conclusion. simplified() gives them the
        // same spacing as pdfText().
        const QString firstWords = answerSentence(now).simplified().left(40);
        QVERIFY2(words.contains(firstWords), qPrintable(words + " / " + firstWords));
        // Without class results, no chart of them.
        QVERIFY2(!words.contains("The class's runs against the theory"), qPrintable(words));
        // A4.
        QProcess info;
        info.start("pdfinfo", {pdf});
        QVERIFY(info.waitForFinished(30000));
        const QString pages = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY2(pages.contains("(A4)"), qPrintable(pages));
    }

    // In Japanese, for the defaults and a corner: the window and its one-page
    // handout give the starting points as numbers, both times in seconds, the
    // conclusion and why.
    void answerReadsBackInWindowAndHandout_data() {
        QTest::addColumn<LatticePoint>("momo");
        QTest::addColumn<LatticePoint>("dog");
        QTest::newRow("defaults") << LatticePoint{4, 4} << LatticePoint{6, 4};
        // The opposite ends of the board, whose coordinates run from 0 to 10.
        QTest::newRow("corners") << LatticePoint{0, 0} << LatticePoint{10, 10};
    }

    void answerReadsBackInWindowAndHandout() {
        QFETCH(LatticePoint, momo);
        QFETCH(LatticePoint, dog);
        // Declared before the lab so that the window builds its texts in Japanese, and so that it
        // is destroyed after the window, locals being destroyed in reverse order.
        const LabLanguage language{QLocale(QLocale::Japanese, QLocale::Japan)};
        Lab lab(200);
        auto* board = lab.window.findChild<BoardWidget*>("Board");
        // Both walkers are placed before the wait, so settle() returns with the answer for the
        // final pair.
        emit board->walkerPlaced(Walker::Momotaro, momo);
        emit board->walkerPlaced(Walker::Dog, dog);
        QVERIFY(settle(lab.model));
        const Answer a = exactAnswer(momo, dog);
        // One decimal, as in the sentence and the figures, so the same strings can be looked for
        // in the window and on the page.
        const QStringList seconds{shown(a.both.expectedSecondsToMeet, 1), shown(a.one.expectedSecondsToMeet, 1)};
        const QString points =
            QStringLiteral("桃太郎 (%1, %2)、犬 (%3, %4)").arg(momo.x).arg(momo.y).arg(dog.x).arg(dog.y);

        // The window keeps each mode's name on one line with word joiners, which a PDF's text does not carry.
        const QString said = lab.window.findChild<QLabel*>("Sentence")->text().remove(QChar(0x2060));
        // Both rows are starts for which the clock takes the date's side; a row where waiting wins
        // would need another phrase here.
        QVERIFY2(said.contains(QStringLiteral("彼女の言うとおり")), qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("２人の歩数の合計")), qPrintable(said));
        for (const QString& s : seconds) QVERIFY2(said.contains(s + QStringLiteral(" 秒")), qPrintable(said));
        // This name hides the helper figures() for the rest of the test.
        const QString figures = lab.window.findChild<QLabel*>("Figures")->text();
        QVERIFY2(figures.contains(QStringLiteral("最初に会うまでの時間")), qPrintable(figures));
        for (const QString& s : seconds) QVERIFY2(figures.contains(s), qPrintable(figures));
        const QString why = lab.window.findChild<QLabel*>("Why")->text();
        QVERIFY2(why.contains(QStringLiteral("なぜそうなるのか")), qPrintable(why));

        QTemporaryDir dir;
        const QString pdf = dir.filePath("handout.pdf");
        QVERIFY(lab.window.writeHandout(pdf));
        // Japanese has no blanks between words, so the space pdfText() puts at a line break would
        // split a phrase. Blanks are taken out of both the page and the wanted text before they
        // are compared.
        const auto squeezed = [](QString t) { return t.remove(QRegularExpression(QStringLiteral("\\s"))); };
        const QString words = squeezed(pdfText(pdf));
        // The bullet is dropped from the wanted paragraph only: the rest is still found whether or
        // not the page's text has a bullet in front of it.
        for (const QString& want : QStringList{points, said} + seconds + whyParagraphs())
            QVERIFY2(words.contains(squeezed(want).remove(QStringLiteral("•"))), qPrintable(want + " / " + words));
        QProcess info;
        info.start("pdfinfo", {pdf});
        QVERIFY(info.waitForFinished(30000));
        const QString pages = QString::fromUtf8(info.readAllStandardOutput());
        // The line break after the 1 matters: without it, 10 or 12 pages would pass as one.
        QVERIFY2(pages.contains("(A4)") && pages.contains(QRegularExpression("Pages:\\s+1\\n")), qPrintable(pages));
    }

    // The handout a class keeps, in Japanese, for a table of class inputs:
    // one A4 page, no English left, the bars and the conclusion always, the
    // class's runs against the theory with their n only when there are
    // some (no empty chart), the date, and the question with room to answer.
    void handoutForTheClass_data() {
        QTest::addColumn<ClassRows>("rows");
        // Tells the rows' PDFs apart when they are kept for looking at.
        QTest::addColumn<QString>("keep");
        ClassRows thirty, twoHundred;
        // The counts cycle through 6 to 13 for both walking and 3 to 9 for one.
        for (int i = 0; i < 30; ++i) thirty.push_back({6 + i % 8, 3 + i % 7});
        // Leaves 30 results for one mode and 29 for the other, so a page that used one number for
        // both would be caught.
        thirty[4].one.reset();  // a student who ran one mode only
        for (int i = 0; i < 200; ++i) twoHundred.push_back({5 + i % 10, 2 + i % 9});
        QTest::newRow("no class") << ClassRows{} << "none";
        // A class with results in one mode only: there is no mean for the other, and no pair to
        // compare.
        QTest::newRow("one run") << ClassRows{{9, std::nullopt}} << "one";
        QTest::newRow("thirty") << thirty << "thirty";
        QTest::newRow("two hundred") << twoHundred << "two-hundred";
    }

    void handoutForTheClass() {
        QFETCH(ClassRows, rows);
        QFETCH(QString, keep);
        const LabLanguage language{QLocale(QLocale::Japanese, QLocale::Japan)};
        Lab lab(200);
        QVERIFY(settle(lab.model));
        lab.window.setClassRows(rows);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("handout.pdf");
        QVERIFY(lab.window.writeHandout(pdf));

        QProcess info;
        info.start("pdfinfo", {pdf});
        QVERIFY(info.waitForFinished(30000));
        const QString pages = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY2(pages.contains("(A4)") && pages.contains(QRegularExpression("Pages:\\s+1\\n")), qPrintable(pages));

        // The pattern below needs two Latin letters in a row, so a lone symbol such as n may stay.
        // An empty text would pass it too, but not the search for wanted words after it.
        const QString words = pdfText(pdf);
        // Japanese only: no word of English on the page.
        QVERIFY2(!words.contains(QRegularExpression("[A-Za-z]{2,}")), qPrintable(words));
        // No day is set for the class here, so the page carries today's date.
        const QDate today = QDate::currentDate();
        // 9.44 and 6.14 are the expected meetings per run from the default starting points. They
        // are exact figures, so the lab's 200 simulated runs do not affect them.
        for (const QString& want : {QStringLiteral("どちらの味方をしますか。その理由は"), QStringLiteral("まとめ"),
                                    QStringLiteral("%1月%2日").arg(today.month()).arg(today.day()),
                                    QStringLiteral("9.44"), QStringLiteral("6.14"), QStringLiteral("名前")})
            QVERIFY2(words.contains(want), qPrintable(want + " / " + words));
        // Counted from the same rows the window was given, so the expected numbers follow the data
        // when a row is added.
        const engine::ClassCounts runs = engine::classCounts(rows);
        const bool hasClass = runs.both.runs + runs.one.runs > 0;
        // Without class results both the chart's title and its axis label must be missing; with
        // them, either one is enough.
        QCOMPARE(words.contains(QStringLiteral("クラスの結果と理論")) || words.contains(QStringLiteral("相対度数")),
                 hasClass);
        // The mean is read only when there are runs, since it is empty otherwise. For the thirty
        // rows, i % 8 adds up to 3 × 28 + 15 = 99, so the mean is 6 + 99 / 30 = 9.30.
        if (runs.both.runs > 0)
            QVERIFY2(
                words.contains(
                    QStringLiteral("クラスの %1 回、平均 %2 回").arg(runs.both.runs).arg(shown(*runs.both.mean, 2))),
                qPrintable(words));
        if (runs.one.runs > 0)
            QVERIFY2(words.contains(QStringLiteral("クラスの %1 回").arg(runs.one.runs)), qPrintable(words));
        if (runs.pairs > 0)
            QVERIFY2(words.contains(QStringLiteral("クラスの %1 組のうち").arg(runs.pairs)), qPrintable(words));

        // The bars are drawn: both modes' colours fill part of the page.
        QProcess render;
        // At 50 dots per inch an A4 page is about 413 by 585 pixels, small enough to scan one by
        // one. With -singlefile the picture is named page.png, without a page number.
        render.start("pdftoppm", {"-png", "-r", "50", "-singlefile", pdf, dir.filePath("page")});
        QVERIFY(render.waitForFinished(30000));
        QCOMPARE(render.exitCode(), 0);
        const QImage page = QImage(dir.filePath("page.png")).convertToFormat(QImage::Format_RGB32);
        QVERIFY(!page.isNull());
        int modeColoured[2] = {0, 0};
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                for (int m = 0; m < 2; ++m) {
                    const QColor want = m == 0 ? charts::kBoth : charts::kOne;
                    // The differences in red, green and blue are added up, which leaves room for
                    // softened edges: 9, 10 and 10 make 29 and count, three times 10 does not.
                    if (std::abs(c.red() - want.red()) + std::abs(c.green() - want.green()) +
                            std::abs(c.blue() - want.blue()) <
                        30)
                        ++modeColoured[m];
                }
            }
        // A hundred pixels at this resolution is a square of about 5 mm, so a few stray dots of a
        // colour are not taken for a bar.
        QVERIFY2(modeColoured[0] > 100 && modeColoured[1] > 100,
                 qPrintable(QStringLiteral("%1 %2").arg(modeColoured[0]).arg(modeColoured[1])));
        // QFile::copy does not overwrite, so a PDF kept from an earlier run stays until someone
        // removes it.
        if (const char* pictures = std::getenv("NUMORA_TEST_PICTURES"))  // to look at
            QFile::copy(pdf, QDir(QString::fromLocal8Bit(pictures)).filePath("numora-lab-handout-" + keep + ".pdf"));
    }

    // The handout is headed with the class's name and its own day, as the
    // class's results name them; a line to write the name on and today's
    // date where the class has neither.
    void handoutHeadsWithTheClass_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("nameShown");
        QTest::addColumn<QString>("dayShown");
        const QDate today = QDate::currentDate();
        const QString todayShown = QStringLiteral("%1月%2日").arg(today.month()).arg(today.day());
        QTest::newRow("named and dated") << QStringLiteral("2年3組") << "2027-01-14" << QStringLiteral("クラス 2年3組")
                                         << QStringLiteral("1月14日");
        // The name has a plain blank before it and a full-width one after it; the heading must
        // show it without either.
        QTest::newRow("named, no day") << QStringLiteral(" 1組　") << "" << QStringLiteral("クラス 1組") << todayShown;
        QTest::newRow("neither") << ""
                                 << "" << QStringLiteral("クラス ＿＿＿＿") << todayShown;
    }

    void handoutHeadsWithTheClass() {
        QFETCH(QString, name);
        QFETCH(QString, day);
        QFETCH(QString, nameShown);
        QFETCH(QString, dayShown);
        const LabLanguage language{QLocale(QLocale::Japanese, QLocale::Japan)};
        Lab lab(100);
        QVERIFY(settle(lab.model));
        // The class information holds std::string, and toStdString() gives UTF-8.
        lab.window.setClassInfo({name.toStdString(), day.toStdString()});
        lab.window.setClassRows({{9, 6}});
        QTemporaryDir dir;
        const QString pdf = dir.filePath("handout.pdf");
        QVERIFY(lab.window.writeHandout(pdf));
        const QString words = pdfText(pdf);
        for (const QString& want : {nameShown, dayShown})
            QVERIFY2(words.contains(want), qPrintable(want + " / " + words));
        // This covers the class's name as well, so a row's name must not have two Latin letters in
        // a row.
        QVERIFY2(!words.contains(QRegularExpression("[A-Za-z]{2,}")), qPrintable(words));
    }

    // The lab's texts and Qt's dialogs follow the desktop's language.
    void dialogsSpeakTheDesktopsLanguage_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QString>("race");
        QTest::newRow("English") << "en_US"
                                 << "Cancel"
                                 << "The race";
        QTest::newRow("Japanese") << "ja_JP" << QStringLiteral("キャンセル") << QStringLiteral("競争");
    }

    void dialogsSpeakTheDesktopsLanguage() {
        QFETCH(QString, locale);
        QFETCH(QString, cancel);
        QFETCH(QString, race);
        const LabLanguage language{QLocale(locale)};
        // Qt's own button texts are looked up in this context, so the Japanese row fails if only
        // the lab's translations were loaded. In English the source text itself comes back when
        // there is no translation.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), cancel);
        QCOMPARE(NumoraLab::tr("The race"), race);
    }

    // The guide says why in the very words of the window, the page and the
    // handouts, and quotes the defaults' conclusion as the window says it.
    void guideSaysWhatTheAnswerSays() {
        const LabLanguage language{QLocale(QLocale::Japanese, QLocale::Japan)};
        QFile file(LabWindow::guidePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString guide = QString::fromUtf8(file.readAll());
        // Looks a text up in the context the answer's words share, so the guide is compared with
        // the translation in use and not with a copy kept here.
        const auto ja = [](const char* source) { return QCoreApplication::translate(engine::kAnswerContext, source); };
        QVERIFY(guide.contains(QStringLiteral("### ") + ja(engine::kWhyTitle)));
        for (const engine::WhyPoint& w : engine::kWhy) {
            // Heading and body must stand on one line of the Markdown, ended by a plain line feed;
            // wrapping a point in the guide breaks the match. Giving arg() both texts at once
            // keeps a percent sign in the first from being filled by the second.
            const QString point = QStringLiteral("- **%1** %2\n").arg(ja(w.heading), ja(w.body));
            QVERIFY2(guide.contains(point), qPrintable(point));
        }
        // The guide quotes the conclusion for (4, 4) and (6, 4) as a block quote. A change to the
        // sentence, its translation or the figures has to be carried into the guide.
        const QString conclusion = QStringLiteral("> ") + answerSentence(exactAnswer({4, 4}, {6, 4})) + "\n";
        QVERIFY2(guide.contains(conclusion), qPrintable(conclusion));
    }

    // The Help menu's guide: the Markdown with its pictures, in its own window.
    void guideOpensWithItsPictures() {
        // No language is installed here: the guide's title is expected in Japanese in an English
        // lab too.
        Lab lab(100);
        QWidget* guide = lab.window.openGuide();
        QVERIFY(guide != nullptr);
        auto* browser = qobject_cast<QTextBrowser*>(guide);
        QVERIFY(browser != nullptr);
        QVERIFY(browser->toPlainText().contains(QStringLiteral("先生のための手引き")));
        // Every picture the guide shows is found beside it.
        const QString html = browser->toHtml();
        QVERIFY(html.contains("screenshots/lab.png"));
        // The pictures are named relative to the guide, so they have to move with it. The list
        // below is kept by hand and needs a new entry when the guide gains a picture.
        const QDir dir = QFileInfo(LabWindow::guidePath()).dir();
        for (const char* picture : {"screenshots/main-window.png", "screenshots/lab.png", "which-search.ja.png"})
            QVERIFY2(QFileInfo(dir.filePath(picture)).isFile(), qPrintable(picture));
        guide->close();
    }
};

// Supplies main() with the application object the widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(LabHandoutTest)
#include "handout_test.moc"
