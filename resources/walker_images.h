// The two walker images, built into the program, and how pixel art is put on
// a screen of any scale without blurring it.
#pragma once

#include <QImage>
#include <QLabel>
#include <QPixmap>

namespace numora {

// The dog seen from the front on grass: 34 × 34 pixels.
QImage dogImage();

// Momotaro with his banner on a yellow ground: 33 × 36 pixels.
QImage momotaroImage();

// The program's icon: the dog enlarged by whole factors, nearest neighbour,
// centred on a transparent square of side pixels. Never smoothed.
QImage iconImage(int side);

// image enlarged by the whole factor nearest to devicePixelRatio (at least 1),
// each pixel a solid square, tagged with that factor as its device pixel
// ratio: drawn at the image's own size in device-independent pixels, it
// covers the same area on every screen and stays crisp.
QPixmap crispPixmap(const QImage& image, qreal devicePixelRatio);

// A label that shows one piece of pixel art, crisp on any screen: at the
// art's own size it picks the whole-factor enlargement for the screen it is
// on; made larger, it fills itself with the art enlarged pixel for pixel,
// never smoothed.
class PixelArtLabel final : public QLabel {
public:
    PixelArtLabel(const QImage& image, QWidget* parent);
    const QImage& image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
    QPixmap scaled_;
};

}  // namespace numora
