// A white, sunken text box that prints line by line: clear, print, font size,
// text colour. It keeps what it printed and paints it again whenever needed,
// enlarged with its window's zoom.
#pragma once

#include <QColor>
#include <QString>
#include <QVector>

#include "form_window/form_window.h"

namespace numora {

class PrintBox final : public SunkenFrame {
public:
    explicit PrintBox(QWidget* parent = nullptr);

    // Erases every line and puts the print position at the top-left corner.
    void clear();
    // Draws text at the print position in the current font and colour, then
    // moves the position down one line of that font. Text that does not fit
    // is cut at the edge, never wrapped. An empty text only moves.
    void print(const QString& text);
    // Font size and colour persist until changed again.
    void setFontPointSize(qreal points);
    void setTextColour(const QColor& colour);

    struct Line {
        QString text;
        qreal pointSize;
        QColor colour;
        int top;  // from the top of the inner area, in pixels at zoom 1
    };
    // The lines on show, with where each stands.
    const QVector<Line>& lines() const { return lines_; }
    int printPosition() const { return printTop_; }
    qreal fontPointSize() const { return pointSize_; }
    // How far one printed line of a font of points moves the print position,
    // in pixels at zoom 1.
    int lineHeight(qreal points) const;
    QColor textColour() const { return colour_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont fontAt(qreal points) const;

    QVector<Line> lines_;
    qreal pointSize_;
    QColor colour_ = Qt::black;
    int printTop_ = 0;
};

}  // namespace numora
