// The real cue player with broken cue files: each stays silent, shows nothing,
// lets the caller go on, and a good cue afterwards still plays.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "sound/qt_cue_player.h"
#include "tests/support/audio_test_main.h"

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
        // Without audio nothing can sound, and the player must not claim it
        // does. (With audio, Qt's sound effect reports an empty, truncated or
        // header-only file as playing: silence, but not an error.)
        const bool audio = qEnvironmentVariableIsSet("NUMORA_EXPECT_AUDIO");
        player.play(file.toStdString());
        if (!audio) QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), 3000);
        else QTest::qWait(100);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
        player.play(file.toStdString());  // the same broken cue again
        if (!audio) QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), 3000);
        player.play("good.wav");
        // With audio the good cue plays after the broken ones; without, the
        // player still does not claim it plays.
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

NUMORA_AUDIO_TEST_MAIN(CueFaultsTest)
#include "cue_faults_test.moc"
