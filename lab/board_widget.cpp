/*
 * Draws a square lattice with two walkers and turns a mouse drag or a menu choice into a request
 * to place one of them. All geometry follows from the widget's size and font: the side gives the
 * number font, the font gives the room for the numbers, and what is left gives the lattice step,
 * used for painting and hit tests alike. The mouse handlers leave the stored points alone and emit
 * walkerPlaced; the new place shows once setPoints is called. During a drag the walker is painted
 * at the pointer instead of at its point.
 */
#include "lab/board_widget.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "lab/lab_text.h"
#include "resources/walker_images.h"

namespace numora::lab {

BoardWidget::BoardWidget(bool editable, QWidget* parent) : QWidget(parent), editable_(editable) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // With this flag layouts ask heightForWidth, which answers with a square. The widget can still
    // get another shape, so side() takes the shorter edge.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setMinimumSize(editable ? 220 : 120, editable ? 220 : 120);
    if (editable) setCursor(Qt::PointingHandCursor);
}

// Emits nothing, so a slot on walkerPlaced can call this without starting a loop.
void BoardWidget::setPoints(LatticePoint momo, LatticePoint dog) {
    momo_ = momo;
    dog_ = dog;
    update();
}

double BoardWidget::side() const { return std::min(width(), height()); }

int BoardWidget::numberPixelSize() const {
    // A side of 600 gives 600 / 12 * 0.42 = 21 pixels. The size comes from side() and not from
    // cell(), because cell() itself depends on it through numberRoom().
    return std::max(QFontInfo(font()).pixelSize(), static_cast<int>(side() / 12.0 * 0.42));
}

double BoardWidget::numberRoom() const {
    const QFontMetricsF fm(numberFont());
    return std::max(
        fm.horizontalAdvance(QStringLiteral("10")) + fm.horizontalAdvance(QLatin1Char('0')) / 2 + fm.height() * 0.3,
        fm.height() * 1.2);
}

// The numbers' room at the top and left, ten steps, and half a step at the
// right and bottom where the walkers on the edge reach.
double BoardWidget::cell() const { return std::max(1.0, (side() - numberRoom()) / 10.5); }

// The square is centred in the widget: at 600 x 440 with a room of 20, point 0,0 lies at 80 + 20 =
// 100 across and 0 + 20 = 20 down.
QPointF BoardWidget::origin() const {
    const double room = numberRoom();
    return {(width() - side()) / 2.0 + room, (height() - side()) / 2.0 + room};
}

QPointF BoardWidget::centreOf(LatticePoint p) const { return origin() + QPointF(p.x * cell(), p.y * cell()); }

std::optional<LatticePoint> BoardWidget::pointAt(QPointF position) const {
    // The step is at least 1, so this never divides by zero, even on a tiny widget.
    const QPointF rel = (position - origin()) / cell();
    // Rounding gives each point the half step around it, also beyond the edge lines: 10.4 becomes
    // 10 and counts, 10.5 becomes 11 and is refused below.
    const int x = static_cast<int>(std::lround(rel.x())), y = static_cast<int>(std::lround(rel.y()));
    if (x < 0 || x > 10 || y < 0 || y > 10) return std::nullopt;
    return LatticePoint{x, y};
}

QFont BoardWidget::numberFont() const {
    QFont f = font();
    f.setPixelSize(numberPixelSize());
    return f;
}

QRectF BoardWidget::numberRect(int value, bool rowNumber) const {
    const QFontMetricsF fm(numberFont());
    const double room = numberRoom(), c = cell(), gap = fm.height() * 0.15;
    const QPointF o = origin();
    if (!rowNumber) return {o.x() + value * c - room, o.y() - room, room * 2, room - gap};
    // The row numbers stand clear of the column numbers' half width, so that
    // the two zeros at the corner read as two.
    const double rowGap = gap + fm.horizontalAdvance(QLatin1Char('0')) / 2;
    return {o.x() - room, o.y() + value * c - room, room - rowGap, room * 2};
}

// Works out by hand where drawText puts the number under the alignment flags in paintEvent, so a
// change of those flags needs the same change here.
QRectF BoardWidget::numberBox(int value, bool rowNumber) const {
    const QFontMetricsF fm(numberFont());
    const QRectF area = numberRect(value, rowNumber);
    const QString text = QString::number(value);
    // This box is relative to a baseline starting at 0,0, hence the shift by x and baseline at the
    // end.
    const QRectF ink = fm.tightBoundingRect(text);
    const double width = fm.horizontalAdvance(text);
    const double x = rowNumber ? area.right() - width : area.center().x() - width / 2;
    // Qt centres a line's height (ascent + descent) in the row numbers' area,
    // and puts the column numbers' descent on the area's bottom.
    const double baseline =
        rowNumber ? area.center().y() - fm.height() / 2 + fm.ascent() : area.bottom() - fm.descent();
    return ink.translated(x, baseline);
}

void BoardWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), palette().color(QPalette::Base));
    const double c = cell();
    const QPointF o = origin();
    p.setPen(QPen(palette().color(QPalette::Mid), 1));
    for (int i = 0; i <= 10; ++i) {
        p.drawLine(o + QPointF(i * c, 0), o + QPointF(i * c, 10 * c));
        p.drawLine(o + QPointF(0, i * c), o + QPointF(10 * c, i * c));
    }
    p.setPen(palette().color(QPalette::Text));
    p.setFont(numberFont());
    for (int i = 0; i <= 10; i += 5) {
        p.drawText(numberRect(i, false), Qt::AlignHCenter | Qt::AlignBottom, QString::number(i));
        p.drawText(numberRect(i, true), Qt::AlignRight | Qt::AlignVCenter, QString::number(i));
    }
    // The walkers: pixel art enlarged by whole factors, crisp; Momotaro above the dog.
    const auto drawWalker = [&](const QImage& art, QPointF centre) {
        // Measured in device pixels: a step of 40 at a ratio of 2 gives 72, so art 32 pixels long
        // gets factor 2 and fills 64 device pixels, which is 32 in widget units.
        const double target = c * 0.9 * devicePixelRatioF();
        const int side = std::max(art.width(), art.height());
        // Enlarged by whole factors, crisp; smaller than the art itself only
        // on a small board, where a smooth reduction reads better.
        const int factor = static_cast<int>(target / side);
        QPixmap pix = factor >= 1 ? crispPixmap(art, factor)
                                  : QPixmap::fromImage(art.scaled(art.size() * (target / side), Qt::KeepAspectRatio,
                                                                  Qt::SmoothTransformation));
        // Drawn at its size in device pixels, whatever factor made it.
        pix.setDevicePixelRatio(devicePixelRatioF());
        const QSizeF size = QSizeF(pix.size()) / devicePixelRatioF();
        p.drawPixmap(QPointF(centre.x() - size.width() / 2, centre.y() - size.height() / 2), pix);
    };
    const QPointF dogAt = dragging_ == Walker::Dog ? dragPosition_ : centreOf(dog_);
    const QPointF momoAt = dragging_ == Walker::Momotaro ? dragPosition_ : centreOf(momo_);
    drawWalker(dogImage(), dogAt);
    drawWalker(momotaroImage(), momoAt);
}

void BoardWidget::mousePressEvent(QMouseEvent* event) {
    if (!editable_ || event->button() != Qt::LeftButton) return;
    const QPointF at = event->position();
    const double grab = cell() * 0.5;
    const auto near = [&](LatticePoint p) { return QLineF(at, centreOf(p)).length() <= grab; };
    // Momotaro is tested first because he is painted on top: where both share a point, the press
    // takes the one in view.
    if (near(momo_)) dragging_ = Walker::Momotaro;
    else if (near(dog_)) dragging_ = Walker::Dog;
    if (dragging_) {
        dragPosition_ = at;
        update();
        return;
    }
    const std::optional<LatticePoint> point = pointAt(at);
    if (!point) return;
    QMenu menu(this);
    QAction* momo = menu.addAction(NumoraLab::tr("Momotaro here"));
    QAction* dog = menu.addAction(NumoraLab::tr("The dog here"));
    // Blocks until the menu closes and returns null if it is dismissed, which matches neither
    // action, so nothing is emitted.
    const QAction* chosen = menu.exec(event->globalPosition().toPoint());
    if (chosen == momo) emit walkerPlaced(Walker::Momotaro, *point);
    else if (chosen == dog) emit walkerPlaced(Walker::Dog, *point);
}

void BoardWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return;
    dragPosition_ = event->position();
    update();
}

void BoardWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_) return;
    // The walker is copied and the drag ended before the signal goes out, so a slot finds the
    // board with no drag running. A drop outside the board emits nothing and the walker is back at
    // its old point.
    const Walker walker = *dragging_;
    dragging_.reset();
    update();
    if (const std::optional<LatticePoint> point = pointAt(event->position())) emit walkerPlaced(walker, *point);
}

}  // namespace numora::lab
