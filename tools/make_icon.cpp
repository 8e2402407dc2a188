// Writes the program's icon, the dog of the walker art enlarged by whole
// factors, as numora-256.png and numora-48.png into the folder given as the
// only argument.
#include <QImage>

#include <cstdio>

#include "resources/walker_images.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-icon FOLDER\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    if (!numora::iconImage(256).save(dir + "/numora-256.png") || !numora::iconImage(48).save(dir + "/numora-48.png")) {
        std::fprintf(stderr, "make-icon: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
