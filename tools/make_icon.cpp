// Writes the program's icon, the dog of the walker art enlarged, as
// numora-256.png (pixel for pixel, seven times) and numora-48.png into the
// folder given as the only argument.
#include <QImage>
#include <QPainter>

#include <cstdio>

#include "walker_images.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-icon FOLDER\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const QImage dog = numora::dogImage();

    QImage large(256, 256, QImage::Format_ARGB32);
    large.fill(Qt::transparent);
    {
        QPainter p(&large);
        const int scale = 7;  // 34 × 7 = 238: crisp pixels, a small margin
        const QSize size = dog.size() * scale;
        p.drawImage(QRect(QPoint((256 - size.width()) / 2, (256 - size.height()) / 2), size), dog);
    }
    const QImage small = large.scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (!large.save(dir + "/numora-256.png") || !small.save(dir + "/numora-48.png")) {
        std::fprintf(stderr, "make-icon: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
