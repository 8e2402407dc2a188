// The real cue player with broken cue files: each stays silent, shows nothing,
// lets the caller go on, and a good cue afterwards still plays.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "sound/qt_cue_player.h"

using numora::QtCuePlayer;

class CueFaultsTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString previous;

    static void write(const QString& name, const QByteArray& bytes) {
        QFile f(name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        QFile good(QStringLiteral(NUMORA_CUE_DIR "/pinpon.wav"));
        QVERIFY(good.open(QIODevice::ReadOnly));
        const QByteArray wav = good.readAll();
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        write("good.wav", wav);
        write("empty.wav", {});
        write("truncated.wav", wav.left(30));
        write("header-only.wav", wav.left(44));
        write("text.wav", "this is not a sound\n");
        QVERIFY(QDir().mkdir("folder.wav"));
    }

    void cleanupTestCase() { QDir::setCurrent(previous); }

    void brokenCueIsSilentAndAGoodOneStillPlays_data() {
        QTest::addColumn<QString>("file");
        for (const char* f : {"missing.wav", "empty.wav", "truncated.wav", "header-only.wav", "text.wav", "folder.wav"})
            QTest::newRow(f) << f;
    }

    void brokenCueIsSilentAndAGoodOneStillPlays() {
        QFETCH(QString, file);
        QtCuePlayer player;
        // With audio, a good cue first: the broken one must stop it, not
        // leave it sounding as if the broken one played.
        const bool audio = qEnvironmentVariableIsSet("NUMORA_EXPECT_AUDIO");
        if (audio) {
            player.play("good.wav");
            QTRY_VERIFY_WITH_TIMEOUT(player.isPlaying(), 3000);
        }
        player.play(file.toStdString());
        QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), 3000);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
        player.play(file.toStdString());  // the same broken cue again
        QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), 3000);
        player.play("good.wav");
        // Without an audio server nothing can sound, and the player must not
        // claim it does; with one, the good cue plays after the broken ones.
        if (audio) QTRY_VERIFY_WITH_TIMEOUT(player.isPlaying(), 3000);
        else QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), 3000);
    }

    void aCueCutsOffTheOneBefore() {
        if (!qEnvironmentVariableIsSet("NUMORA_EXPECT_AUDIO")) QSKIP("needs an audio server");
        QtCuePlayer player;
        player.play("good.wav");
        QTRY_VERIFY_WITH_TIMEOUT(player.isPlaying(), 3000);
        player.play("missing.wav");  // the stop comes first, whatever follows
        QVERIFY(!player.isPlaying());
    }
};

QTEST_MAIN(CueFaultsTest)
#include "cue_faults_test.moc"
