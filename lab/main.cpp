// numora-lab: the answer to the lesson's question in a window for the
// projector, next to the experiment itself.
#include <QApplication>
#include <QCommandLineParser>
#include <QLocale>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QTranslator>

#include <cstdio>

#include "charts/charts.h"
#include "lab/lab_model.h"
#include "lab/lab_window.h"
#include "lab/race.h"
#include "resources/japanese_desktop.h"
#include "simulation/random_source.h"

int main(int argc, char** argv) {
    if (!numora::displayAvailable()) {
        std::fprintf(stderr, "numora-lab: no display found; start it from a desktop session\n");
        return 1;
    }
    QApplication app(argc, argv);
    numora::installJapaneseDesktop();
    QCoreApplication::setApplicationName(QStringLiteral("numora-lab"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.numora.NumoraLab"));
    // The lab speaks the desktop's language: Japanese from its own .qm, and
    // Qt's dialogs in the same language.
    auto* own = new QTranslator(&app);
    if (own->load(QLocale(), QStringLiteral("numora-lab"), QStringLiteral("_"), QStringLiteral(":/i18n")))
        QCoreApplication::installTranslator(own);
    numora::charts::installTranslation(app);
    // Text for the back of a classroom: letters a 48th of the screen's height
    // (15 pixels on 720 lines, 22 on 1080), never below 14 pixels.
    QFont font = QApplication::font();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        font.setPixelSize(std::max(14, screen->availableGeometry().height() / 48));
    QApplication::setFont(font);

    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("a file of the class's results to open"));
    parser.process(app);

    numora::lab::LabModel model;
    numora::lab::Race race(numora::entropySeed());
    numora::lab::LabWindow window(model, race);
    // The class's results and the starting points of the last session.
    window.keepSessionIn(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/session.json"));
    window.resize(window.sizeHint().expandedTo(QSize(1200, 760)));
    window.showMaximized();
    // A file from the command line or the file manager, once the window shows.
    if (!parser.positionalArguments().isEmpty()) {
        const QString file = parser.positionalArguments().constFirst();
        QTimer::singleShot(0, &window, [&window, file] { window.openClassFile(file); });
    }
    const int status = QApplication::exec();
    window.saveSession();
    return status;
}
