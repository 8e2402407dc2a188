// numora-class: the class server on its own, for a teacher's machine or a
// school's server (see docs/class-protocol.md).
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QTextStream>
#include <cstdio>

#include "class_server/class_server.h"
#include "class_server/qr.h"
#include "translations/translations.h"

using namespace numora::classroom;

namespace {

// The site installed beside the program, or in a build tree the site the
// build made.
QString defaultSite() {
    // The path comes from the running program's folder, which Qt knows only once the
    // QCoreApplication exists; main() creates it before asking for this default.
    const QString bin = QCoreApplication::applicationDirPath();
    const QString installed = QDir::cleanPath(bin + "/" NUMORA_SITE_FROM_BIN);
    const QString built = QDir::cleanPath(bin + "/../web/site");
    // The installed site wins whenever it is there, and also when neither folder exists, so the
    // default then still names the installed place. The build tree's site is taken only when it
    // alone exists.
    return QDir(installed).exists() || !QDir(built).exists() ? installed : built;
}

}  // namespace

// Returns 2 for a bad option value, 1 when the server does not start, and otherwise what the event
// loop returns.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("numora-class");
    QCoreApplication::setApplicationVersion(NUMORA_VERSION);
    // translate() looks a text up at the moment it is called, so both translations go in before
    // the parser's texts are made.
    numora::installTranslation(QLocale(), QStringLiteral("numora-class"));
    numora::installQtTranslation(QLocale());

    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "main",
        "The class server of the meeting experiment: the class's devices join it, hand in their runs and "
        "the teacher's screen shows them."));
    parser.addHelpOption();
    parser.addVersionOption();
    // The default is text like a typed value and goes through the same check below.
    const QCommandLineOption port("port", QCoreApplication::translate("main", "The port to listen on (default 8765)."),
                                  "port", "8765");
    const QCommandLineOption data("data", QCoreApplication::translate("main", "The folder for the classes' journals."),
                                  "folder", QString::fromStdString(defaultDataFolder().string()));
    const QCommandLineOption site("site", QCoreApplication::translate("main", "The built web site to serve."), "folder",
                                  defaultSite());
    const QCommandLineOption address(
        "address",
        QCoreApplication::translate("main",
                                    "The address the join address names (default: this machine's "
                                    "address on the network)."),
        "address");
    const QCommandLineOption listen(
        "listen", QCoreApplication::translate("main", "Listen on this address only (default: all)."), "address");
    const QCommandLineOption classes(
        "classes", QCoreApplication::translate("main", "How many classes to open when none is open (default 1)."),
        "count", "1");
    const QCommandLineOption title("title", QCoreApplication::translate("main", "The class's name."), "text");
    parser.addOptions({port, data, site, address, listen, classes, title});
    // process() ends the program itself for --help, --version or an unknown option, so the code
    // below runs only with options the parser knows.
    parser.process(app);

    QTextStream err(stderr);
    bool ok = false;
    ServerOptions options;
    // The cast would turn 65536 into 0, so the range is checked on the text parsed again at full
    // width. toUInt clears ok for an empty, negative or non-numeric text; 0 passes.
    options.port = static_cast<quint16>(parser.value(port).toUInt(&ok));
    if (!ok || parser.value(port).toUInt() > 65535) {
        err << QCoreApplication::translate("main", "The port must be a number from 0 to 65535.") << "\n";
        return 2;
    }
    options.newClasses = parser.value(classes).toInt(&ok);
    if (!ok || options.newClasses < 1 || options.newClasses > 50) {
        err << QCoreApplication::translate("main", "The number of classes must be 1 to 50.") << "\n";
        return 2;
    }
    options.data = parser.value(data).toStdString();
    options.site = parser.value(site);
    options.publicHost = parser.value(address);
    // setAddress runs only when --listen is given; without it options.listen keeps its own
    // default.
    if (parser.isSet(listen) && !options.listen.setAddress(parser.value(listen))) {
        err << QCoreApplication::translate("main", "%1 is no address.").arg(parser.value(listen)) << "\n";
        return 2;
    }
    options.title = parser.value(title);

    ClassServer server(options);
    QString why;
    // Nothing has gone to standard output by now, so a failed start leaves only its reason on
    // standard error.
    if (!server.start(&why)) {
        err << why << "\n";
        return 1;
    }
    QTextStream out(stdout);
    // The loop goes by what the server reports as open, so the number of blocks printed need not
    // equal --classes.
    for (const ClassRoom* room : server.openClasses()) {
        out << "\n"
            << QCoreApplication::translate("main", "Class %1").arg(QString::fromStdString(room->secrets().id)) << "\n";
        out << QString::fromStdString(qrTerminal(qrRows(server.joinAddress(*room).toStdString())));
        out << QCoreApplication::translate("main", "Join: %1").arg(server.joinAddress(*room)) << "\n";
        out << QCoreApplication::translate("main", "Or open %1 and type the class code %2")
                   .arg(server.address(), QString::fromStdString(room->secrets().code))
            << "\n";
        out << QCoreApplication::translate("main", "Teacher's screen (keep this address to yourself): %1")
                   .arg(server.teacherAddress(*room))
            << "\n";
    }
    out << QCoreApplication::translate("main", "Listening on port %1; the data folder is %2.")
               .arg(server.port())
               .arg(QString::fromStdString(options.data.string()))
        << "\n";
    // The text stream buffers and app.exec() blocks while the server runs, so without this flush
    // the addresses could stay unseen.
    out.flush();
    // The lambda holds out by reference, which is valid because app.exec() runs inside this same
    // function.
    QObject::connect(&server, &ClassServer::classEnded, &app, [&](const QString& id, const QString& file) {
        out << QCoreApplication::translate("main", "Class %1 ended; its class file is %2.").arg(id, file) << "\n";
        out.flush();
    });
    // quit() ends the event loop with 0, which main() then returns.
    QObject::connect(&server, &ClassServer::allEnded, &app, &QCoreApplication::quit);
    return app.exec();
}
