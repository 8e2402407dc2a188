#include "resources/form_window.h"

#include <QCloseEvent>
#include <QPainter>

#include "resources/twips.h"

namespace numora {

FormWindow::FormWindow(int ruleRightTwips, QWidget* parent) : QWidget(parent), ruleRightTwips_(ruleRightTwips) {}

void FormWindow::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::WindowText), 1));
    p.drawLine(twipsPoint(0, 360), twipsPoint(ruleRightTwips_, 360));  // Line1, under the buttons, which cover it
}

void FormWindow::closeEvent(QCloseEvent* event) {
    // Whoever listens ends the program: it never runs on with no window.
    event->accept();
    emit closedByFrame();
}

}  // namespace numora
