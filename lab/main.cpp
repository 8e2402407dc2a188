// numora-lab: the answer to the lesson's question in a window for the
// projector, next to the experiment itself.
#include <QApplication>
#include <QCommandLineParser>
#include <QLocale>
#include <QScreen>
#include <QStandardPaths>

#include <cstdio>

#include "charts/charts.h"
#include "lab/lab_model.h"
#include "lab/lab_text.h"
#include "lab/lab_window.h"
#include "lab/race_timer.h"
#include "resources/japanese_desktop.h"
#include "simulation/random_source.h"

int main(int argc, char** argv) {
    if (!numora::displayAvailable()) {
        std::fprintf(stderr, "numora-lab: no display found; start it from a desktop session\n");
        return 1;
    }
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("numora-lab"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.numora.NumoraLab"));
    numora::installJapaneseFonts();
    numora::installWindowIcon();
    // The lab speaks the desktop's language, its own texts and Qt's dialogs
    // alike; only the experiment itself is Japanese everywhere.
    numora::lab::installLabLanguage(QLocale());
    // Dialogs and the guide at the size of the window's text on this screen.
    QFont font = QApplication::font();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        font.setPixelSize(std::max(13, screen->availableGeometry().height() / 50));
    QApplication::setFont(font);

    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("a file of the class's results to open"));
    parser.process(app);

    numora::lab::LabModel model;
    numora::lab::Race race(numora::entropySeed());
    numora::lab::LabWindow window(model, race);
    window.showForClass();
    // The class's results and the starting points of the last session, once
    // the window shows, so that what could not be read is said over it.
    QTimer::singleShot(0, &window, [&window] {
        window.keepSessionIn(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                             QStringLiteral("/session.json"));
    });
    // A file from the command line or the file manager, after the session, so
    // that its unsaved rows are asked about before the file replaces them.
    if (!parser.positionalArguments().isEmpty()) {
        const QString file = parser.positionalArguments().constFirst();
        window.openClassFileOnceShown(file);
    }
    const int status = QApplication::exec();
    window.saveSession();
    return status;
}
