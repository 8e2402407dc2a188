// What the lab says about the class's cells and files is something the
// teacher can act on: an invisible character in a cell is shown by its code
// with what to do, and a file or a paste with only the names of the columns
// says so and changes nothing.
#include <QClipboard>
#include <QFile>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include "lab/class_file.h"
#include "lab/class_table_model.h"
#include "resources/japanese_desktop.h"
#include "tests/lab/lab_fixture.h"

using namespace numora;
using namespace numora::lab;

class MessagesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installJapaneseFonts(); }

    // How the cell or file comes in: typed into a cell, pasted, or opened.
    void whatIsSaidCanBeActedOn_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("says");
        const QString invisible = NumoraLab::tr("it holds a character that cannot be seen");
        const QString onlyNames = NumoraLab::tr("the names of the columns but no counts");
        QTest::newRow("a zero-width space typed after 12")
            << "typed" << QStringLiteral("12\u200B") << QStringList{"\"12<U+200B>\"", invisible};
        QTest::newRow("a no-break space inside a pasted count")
            << "pasted" << QStringLiteral("1\u00A02\t3\n") << QStringList{"\"1<U+00A0>2\"", invisible};
        QTest::newRow("a byte-order mark inside a file's cell")
            << "opened" << QStringLiteral("２人が動くとき,１人が動くとき\n7,\uFEFF5\n")
            << QStringList{"\"<U+FEFF>5\"", invisible};
        QTest::newRow("a file with only the names of the columns")
            << "opened" << QStringLiteral("２人が動くとき,１人が動くとき\r\n") << QStringList{onlyNames};
        QTest::newRow("a paste of only the names of the columns")
            << "pasted" << QStringLiteral("２人が動くとき\t１人が動くとき\n") << QStringList{onlyNames};
    }

    void whatIsSaidCanBeActedOn() {
        QFETCH(QString, way);
        QFETCH(QString, text);
        QFETCH(QStringList, says);
        QTemporaryDir dir;
        Lab lab(100);
        QVERIFY(lab.show({1200, 800}));
        lab.window.findChild<QTabWidget*>("Tabs")->setCurrentIndex(2);
        const ClassRows before{{4, 6}, {8, 2}};
        lab.window.setClassRows(before);
        QVERIFY(lab.window.saveClassFile(dir.filePath("before.csv")));
        auto* view = lab.window.findChild<QTableView*>("ClassTable");
        ClassTableModel& table = lab.model.classTable();
        if (way == "typed") {
            table.setData(table.index(0, 0), text, Qt::EditRole);
        } else if (way == "pasted") {
            view->setFocus();
            view->setCurrentIndex(table.index(0, 0));
            QGuiApplication::clipboard()->setText(text);
            QTest::keySequence(view, QKeySequence::Paste);
        } else {
            QFile file(dir.filePath("class.csv"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text.toUtf8());
            file.close();
            QVERIFY(!lab.window.openClassFile(file.fileName()));
        }
        QCOMPARE(lab.told.size(), 1);
        for (const QString& part : says) QVERIFY2(lab.told[0].contains(part), qPrintable(lab.told[0]));
        QVERIFY(lab.window.classRows() == before);
        QVERIFY(!table.isModified());
    }
};

QTEST_MAIN(MessagesTest)
#include "messages_test.moc"
