#include "resources/japanese_desktop.h"

#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QFontMetrics>
#include <QIcon>
#include <QLayout>
#include <QLocale>
#include <QStringList>

#include <cstdlib>
#include <cstring>

#include "form_layout/form_layout.h"
#include "resources/walker_images.h"
#include "translations/translations.h"

namespace numora {

void installJapaneseFonts() {
    QStringList japaneseGothics;
    for (std::string_view family : layout::japaneseGothics())
        japaneseGothics << QString::fromUtf8(family.data(), static_cast<qsizetype>(family.size()));
    QFont::insertSubstitutions(kGothicFamily, japaneseGothics);
    QFont::insertSubstitutions("MS PGothic", japaneseGothics);

    // The default font: the Japanese gothics first, the platform's family
    // last; Qt takes the first that is installed.
    QFont font = QApplication::font();
    font.setFamilies(japaneseGothics + QStringList{font.family()});
    font.setPointSizeF(layout::kDefaultPointSize);
    QApplication::setFont(font);
}

bool installQtJapanese() {
    // The program is Japanese on every desktop, so the locale does not choose.
    return installQtTranslation(QLocale(QLocale::Japanese, QLocale::Japan)) != nullptr;
}

void installWindowIcon() {
    QIcon icon;
    for (int side : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(QPixmap::fromImage(iconImage(side)));
    QApplication::setWindowIcon(icon);
}

void installJapaneseDesktop() {
    QCoreApplication::setApplicationName(QStringLiteral("numora"));
    installJapaneseFonts();
    installQtJapanese();
    installWindowIcon();
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopFileName));
}

bool displayAvailable() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform != nullptr && *platform != '\0' && std::strncmp(platform, "xcb", 3) != 0 &&
        std::strncmp(platform, "wayland", 7) != 0)
        return true;
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display != nullptr && *display != '\0') || (wayland != nullptr && *wayland != '\0');
}

int titleBarWidth(const QString& title) {
    // Frames draw titles in a bold face a little larger than the text of the
    // windows; a close, a maximise and a minimise button and the margins
    // take about 120 pixels more.
    QFont font = QApplication::font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.25);
    constexpr int kFrameButtonsAndMargins = 120;
    return QFontMetrics(font).horizontalAdvance(title) + kFrameButtonsAndMargins;
}

void widenToTitle(QDialog& dialog) {
    const int needed = titleBarWidth(dialog.windowTitle());
    // Message boxes size themselves from their layout whenever they are shown,
    // so the width goes into the layout, not onto the widget.
    if (QLayout* layout = dialog.layout()) {
        if (layout->minimumSize().width() < needed) {
            layout->addItem(new QSpacerItem(needed, 0, QSizePolicy::Minimum, QSizePolicy::Fixed));
        }
    }
    dialog.setMinimumWidth(std::max(dialog.minimumWidth(), needed));
}

}  // namespace numora
