// ヌモラ実験: starts the main window.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "form1.h"
#include "japanese_desktop.h"

namespace {

// Qt aborts with a long message when it finds no display; say it plainly.
bool displayAvailable() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform != nullptr && *platform != '\0' && std::strncmp(platform, "xcb", 3) != 0 &&
        std::strncmp(platform, "wayland", 7) != 0)
        return true;
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display != nullptr && *display != '\0') || (wayland != nullptr && *wayland != '\0');
}

}  // namespace

int main(int argc, char** argv) {
    if (!displayAvailable()) {
        std::fprintf(stderr, "numora: no display found; start it from a desktop session, or under xvfb-run\n");
        return 1;
    }
    QApplication app(argc, argv);
    numora::installJapaneseDesktop();

    numora::Form1 form1;
    form1.show();
    return QApplication::exec();
}
