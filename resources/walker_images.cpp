#include "resources/walker_images.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
#include "dog.xpm"
#include "momotaro.xpm"
}  // namespace

namespace numora {

QImage dogImage() { return QImage(dog_xpm); }

QImage momotaroImage() { return QImage(momotaro_xpm); }

QImage iconImage(int side) {
    const QImage dog = dogImage();
    const int factor = std::max(1, side / std::max(dog.width(), dog.height()));
    const QImage art = dog.scaled(dog.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QImage icon(side, side, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    if (factor == 1 && art.width() > side) {
        // Smaller than the art itself: only here is a smooth reduction better than cut pixels.
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(0, 0, side, side), art);
    } else {
        p.drawImage(QPoint((side - art.width()) / 2, (side - art.height()) / 2), art);
    }
    return icon;
}

QPixmap crispPixmap(const QImage& image, qreal devicePixelRatio) {
    const int factor = std::max(1, static_cast<int>(std::lround(devicePixelRatio)));
    QPixmap pixmap = QPixmap::fromImage(
        factor == 1 ? image : image.scaled(image.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    pixmap.setDevicePixelRatio(factor);
    return pixmap;
}

PixelArtLabel::PixelArtLabel(const QImage& image, QWidget* parent) : QLabel(parent), image_(image) {
    scaled_ = crispPixmap(image_, 1.0);
    setPixmap(scaled_);
}

void PixelArtLabel::paintEvent(QPaintEvent*) {
    const qreal dpr = devicePixelRatioF();
    if (size() == image_.size()) {
        if (scaled_.devicePixelRatio() != std::max<qreal>(1, std::lround(dpr))) scaled_ = crispPixmap(image_, dpr);
    } else {
        // Enlarged with its window: the art fills the label, each pixel a
        // solid block, whole squares wherever the factor is whole.
        const QSize device(qRound(width() * dpr), qRound(height() * dpr));
        if (scaled_.size() != device) {
            scaled_ = QPixmap::fromImage(image_.scaled(device, Qt::IgnoreAspectRatio, Qt::FastTransformation));
            scaled_.setDevicePixelRatio(dpr);
        }
    }
    QPainter p(this);
    // At a fractional scale the whole-factor pixmap is mapped once more; the
    // nearest pixel keeps its edges hard.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawPixmap(rect(), scaled_);
}

}  // namespace numora
