// A chart's description painted with a QPainter, shape by shape and text by
// text, as it stands: nothing is measured or placed here.
#include <QPainterPath>

#include <cmath>

#include "charts/charts.h"

namespace numora::charts {
namespace {

QColor colourOf(chart::Rgb c) { return QColor(c.r, c.g, c.b); }

QPen penOf(const chart::Shape& s) {
    if (!s.stroke) return Qt::NoPen;
    QPen pen(colourOf(*s.stroke), s.strokeWidth);
    pen.setCapStyle(Qt::FlatCap);
    // As the SVG's dash arrays, in units of the pen's width.
    if (s.dash == chart::Dash::Dashed) pen.setDashPattern({4, 2});
    else if (s.dash == chart::Dash::Dotted) pen.setDashPattern({1, 2});
    return pen;
}

}  // namespace

QFont chartFont(double pixels, bool bold) {
    QFont f;
    f.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック")});
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    f.setBold(bold);
    // Unhinted advances are the measured ones the description placed by.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

void paintChart(QPainter& p, const chart::Chart& c, QPointF origin) {
    p.save();
    p.translate(origin);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (const chart::Shape& s : c.shapes) {
        p.setPen(penOf(s));
        p.setBrush(s.fill ? QBrush(colourOf(*s.fill)) : QBrush(Qt::NoBrush));
        switch (s.kind) {
        case chart::Shape::Kind::Rect:
            if (!s.stroke) p.fillRect(QRectF(s.x1, s.y1, s.x2, s.y2), colourOf(*s.fill));
            else p.drawRect(QRectF(s.x1, s.y1, s.x2, s.y2));
            break;
        case chart::Shape::Kind::Line: p.drawLine(QPointF(s.x1, s.y1), QPointF(s.x2, s.y2)); break;
        case chart::Shape::Kind::Circle: p.drawEllipse(QPointF(s.x1, s.y1), s.x2, s.x2); break;
        }
    }
    p.setBrush(Qt::NoBrush);
    for (const chart::Label& l : c.labels) {
        p.setFont(chartFont(l.size, l.bold));
        p.setPen(colourOf(l.colour));
        const chart::Box& b = l.box;
        p.drawText(QRectF(b.x, b.y, b.width, b.height), Qt::AlignCenter | Qt::TextDontClip,
                   QString::fromStdString(l.text));
    }
    p.restore();
}

}  // namespace numora::charts
