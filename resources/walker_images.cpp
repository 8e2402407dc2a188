#include "walker_images.h"

#include <QApplication>
#include <QFont>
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

    // The default font: the Japanese gothics first, the platform's family
    // last; Qt takes the first that is installed.
    QFont font = QApplication::font();
    font.setFamilies(japaneseGothics + QStringList{font.family()});
    font.setPointSize(9);
    QApplication::setFont(font);
}

}  // namespace numora
