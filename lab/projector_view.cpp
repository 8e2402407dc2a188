// The projector view: what closes the lesson on one screen. The conclusion
// and the two expected values in the first column, why it comes out so with
// its picture in the second, the class's distribution (the histogram with the
// class's counts, its legend with their means) in the third; the board, the map, the race's
// controls and the class table wait behind it. The pieces are the window's
// own: each is lent to the view, a placeholder keeping its place in the
// lesson's layout, and given back when the view closes, so that every figure
// shown is the one the window keeps up to date.
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "lab/chart_widgets.h"
#include "lab/lab_window.h"

namespace numora::lab {

QWidget* LabWindow::buildProjectorPage(QWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName("ProjectorView");
    auto* columns = new QHBoxLayout(page);
    for (const int stretch : {10, 11, 9}) columns->addLayout(new QVBoxLayout, stretch);
    return page;
}

void LabWindow::setProjectorView(bool on) {
    if (on == projectorView_) return;
    projectorView_ = on;
    projectorAction_->setChecked(on);
    auto* columns = static_cast<QHBoxLayout*>(projectorPage_->layout());
    const auto column = [columns](int i) { return static_cast<QVBoxLayout*>(columns->itemAt(i)->layout()); };
    if (on) {
        // Each piece, its column, and whether it takes the column's spare height.
        struct Place {
            QWidget* piece;
            int column;
            int stretch;
        };
        const Place places[] = {
            {sentence_, 0, 0},
            {bars_, 0, 1},
            {why_, 1, 0},
            {findChild<QWidget*>("ReachPicture"), 1, 0},
            {findChild<QWidget*>("ReachCaption"), 1, 0},
            {histogram_, 2, 1},
        };
        for (const Place& p : places) {
            auto* placeholder = new QWidget(p.piece->parentWidget());
            placeholder->hide();
            delete p.piece->parentWidget()->layout()->replaceWidget(p.piece, placeholder);
            borrowed_.emplace_back(p.piece, placeholder);
            column(p.column)->addWidget(p.piece, p.stretch);
            p.piece->show();
        }
        // Why's words stay at the top of their column.
        column(1)->addStretch(1);
        stack_->setCurrentWidget(projectorPage_);
    } else {
        // The columns let go of their pieces (and of the stretch under why),
        // and each piece goes back to its placeholder's place.
        for (int i = 0; i < 3; ++i)
            while (QLayoutItem* item = column(i)->takeAt(0)) delete item;
        for (auto& [piece, placeholder] : borrowed_) {
            delete placeholder->parentWidget()->layout()->replaceWidget(placeholder, piece);
            piece->show();
            delete placeholder;
        }
        borrowed_.clear();
        stack_->setCurrentIndex(0);
    }
    // The text as large as the view (or the lesson's layout) allows.
    if (presentation_) setPresentation(true);
    else showForClass();
}

bool LabWindow::projectorViewFits(QSize room) {
    QLayout* grid = projectorPage_->layout();
    grid->activate();
    const QSize least = grid->totalMinimumSize();
    if (least.width() > room.width() || least.height() > room.height()) return false;
    return grid->totalHeightForWidth(room.width()) <= room.height();
}

}  // namespace numora::lab
