#include "walker_images.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace {
#include "dog.xpm"
#include "momotaro.xpm"
}  // namespace

namespace numora {

QImage dogImage() { return QImage(dog_xpm); }

QImage momotaroImage() { return QImage(momotaro_xpm); }

void installJapaneseFonts() {
    const QStringList japaneseGothics{"IPAPGothic", "Noto Sans CJK JP", "IPAGothic"};
    QFont::insertSubstitutions(kGothicFamily, japaneseGothics);
    QFont::insertSubstitutions("MS PGothic", japaneseGothics);

    // The default font: the first Japanese gothic that is installed, at the
    // platform's size, so every caption and dialog shows Japanese.
    QFont font = QApplication::font();
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : japaneseGothics) {
        if (installed.contains(family)) {
            font.setFamilies({family});
            break;
        }
    }
    font.setPointSize(9);
    QApplication::setFont(font);
}

}  // namespace numora
