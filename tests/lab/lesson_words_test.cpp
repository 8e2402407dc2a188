// The words and the picture that help a class read the answer: 期待値 said
// once in plain words beside the bars, and why the middle is easy to reach
// drawn beside the reasons, named for a screen reader, in both languages.
#include <QLabel>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QTabWidget>
#include <QtTest>

#include "lab/lab_text.h"
#include "resources/japanese_desktop.h"
#include "tests/lab/lab_fixture.h"

namespace numora::lab {

class LessonWordsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installJapaneseFonts(); }

    void glossAndPicture_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("gloss");
        QTest::addColumn<QString>("reach");
        QTest::newRow("Japanese") << "ja_JP" << QStringLiteral("期待値とは、この実験を何度もくり返したとき、平均すると")
                                  << QStringLiteral("真ん中で待てば、となりの 8 つの点");
        QTest::newRow("English") << "en_GB" << QStringLiteral("The expected value: how many times they meet")
                                 << QStringLiteral("from 8 points; waiting in a corner, from only 3");
    }

    void glossAndPicture() {
        QFETCH(QString, locale);
        QFETCH(QString, gloss);
        QFETCH(QString, reach);
        const LabLanguage language{QLocale(locale)};
        Lab lab(200);
        QVERIFY(lab.show({1280, 720}));

        // Said once: one label holds the gloss, and it is on screen beside the bars.
        int glosses = 0;
        for (const QLabel* l : lab.window.findChildren<QLabel*>())
            if (l->text().contains(gloss)) ++glosses;
        QCOMPARE(glosses, 1);
        const auto* said = lab.window.findChild<QLabel*>("ExpectedGloss");
        QVERIFY(said != nullptr);
        QVERIFY2(said->isVisible() && said->text().startsWith(gloss), qPrintable(said->text()));

        // The picture on the conclusion's tab, drawn at a readable size, named.
        auto* tabs = lab.window.findChild<QTabWidget*>("Tabs");
        QVERIFY(tabs != nullptr);
        const auto* picture = lab.window.findChild<QSvgWidget*>("ReachPicture");
        QVERIFY(picture != nullptr);
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(picture)) tabs->setCurrentIndex(i);
        QVERIFY(picture->isVisible());
        QVERIFY(picture->renderer()->isValid());
        QVERIFY2(picture->height() >= 3 * picture->fontMetrics().lineSpacing() && picture->width() > picture->height(),
                 qPrintable(QStringLiteral("%1 × %2").arg(picture->width()).arg(picture->height())));
        QVERIFY2(picture->accessibleName().contains(reach), qPrintable(picture->accessibleName()));
        const auto* caption = lab.window.findChild<QLabel*>("ReachCaption");
        QVERIFY(caption != nullptr && caption->isVisible());
        QCOMPARE(caption->text(), picture->accessibleName());
    }
};

}  // namespace numora::lab

QTEST_MAIN(numora::lab::LessonWordsTest)
#include "lesson_words_test.moc"
