#include "problem_window/print_box.h"

#include <QFontMetrics>
#include <QPainter>

namespace numora {

PrintBox::PrintBox(QWidget* parent) : SunkenFrame(parent), pointSize_(font().pointSizeF()) {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

QFont PrintBox::fontAt(qreal points) const {
    QFont f = font();
    f.setPointSizeF(points);
    return f;
}

void PrintBox::clear() {
    lines_.clear();
    printTop_ = 0;
    update();
}

int PrintBox::lineHeight(qreal points) const {
    // One line is the font's size in pixels (16 for 12 points at 96 dots per
    // inch), the height the boxes were laid out for. QFontMetrics::height()
    // adds the face's own leading (17 for IPA P Gothic), which would push the
    // last line of the story through the bottom of its box.
    return qRound(points * logicalDpiY() / 72.0);
}

void PrintBox::print(const QString& text) {
    if (!text.isEmpty()) lines_.push_back({text, pointSize_, colour_, printTop_});
    printTop_ += lineHeight(pointSize_);
    update();
}

void PrintBox::setFontPointSize(qreal points) { pointSize_ = points; }

void PrintBox::setTextColour(const QColor& colour) { colour_ = colour; }

void PrintBox::paintEvent(QPaintEvent* event) {
    SunkenFrame::paintEvent(event);
    QPainter p(this);
    const QRect inner = contentsRect();
    p.setClipRect(inner);
    // Enlarged, every line keeps its place and size relative to the box.
    for (const Line& line : lines_) {
        const QFont f = fontAt(line.pointSize * zoom());
        p.setFont(f);
        p.setPen(line.colour);
        p.drawText(QPoint(inner.left(), inner.top() + qRound(line.top * zoom()) + QFontMetrics(f).ascent()), line.text);
    }
}

}  // namespace numora
