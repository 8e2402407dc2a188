// The projector view: what closes the lesson on one screen. Above, two
// columns: the conclusion and the two expected values in the first; why it
// comes out so, its rules and the picture with its caption beside it in the
// second, the wider one, since why holds the most words. The class's
// distribution (the class's runs of each mode in relative frequency against
// the theory's, with n and the means) below both across the screen where the
// text leaves it room, else under the two figures; the race's histogram is
// the simulation's, not the class's, and stays on its tab. The board, the map, the race's controls and the
// class table wait behind it. The pieces are the window's own: each is lent
// to the view, a placeholder keeping its place in the lesson's layout, and
// given back when the view closes, so that every figure shown is the one the
// window keeps up to date.
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "lab/chart_widgets.h"
#include "lab/lab_text.h"
#include "lab/lab_window.h"

namespace numora::lab {

QWidget* LabWindow::buildProjectorPage(QWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName("ProjectorView");
    auto* whole = new QVBoxLayout(page);
    // Why is the longest text: its column starts the wider; the split and
    // the distribution's place follow the words (projectorViewFits).
    auto* columns = new QHBoxLayout;
    for (const int stretch : {4, 5}) columns->addLayout(new QVBoxLayout, stretch);
    // The columns as tall as their words, the class's distribution the rest.
    whole->addLayout(columns, 0);
    return page;
}

void LabWindow::setProjectorView(bool on) {
    if (on == projectorView_) return;
    projectorView_ = on;
    projectorAction_->setChecked(on);
    auto* whole = static_cast<QVBoxLayout*>(projectorPage_->layout());
    auto* columns = static_cast<QHBoxLayout*>(whole->itemAt(0)->layout());
    const auto column = [columns](int i) { return static_cast<QVBoxLayout*>(columns->itemAt(i)->layout()); };
    if (on) {
        // The picture beside its caption rather than over it: a row of the
        // picture's height, not two, under why's words.
        auto* reachRow = new QHBoxLayout;
        // Each piece, the layout it goes into, and whether it takes the spare room there.
        struct Place {
            QWidget* piece;
            QBoxLayout* into;
            int stretch;
        };
        const Place places[] = {
            {sentence_, column(0), 0},
            {bars_, column(0), 0},
            {classRuns_, whole, 1},
            {why_, column(1), 0},
            {findChild<QWidget*>("ReachPicture"), reachRow, 0},
            {findChild<QWidget*>("ReachCaption"), reachRow, 1},
        };
        for (const Place& p : places) {
            auto* placeholder = new QWidget(p.piece->parentWidget());
            placeholder->hide();
            delete p.piece->parentWidget()->layout()->replaceWidget(p.piece, placeholder);
            borrowed_.emplace_back(p.piece, placeholder);
            p.into->addWidget(p.piece, p.stretch);
            p.piece->show();
        }
        column(1)->addLayout(reachRow);
        // Why's words and the picture stay at the top of their column.
        column(1)->addStretch(1);
        stack_->setCurrentWidget(projectorPage_);
    } else {
        // The columns let go of their pieces (and of the picture's row and
        // the stretch under why), the page lets go of the class's distribution, and each
        // piece goes back to its placeholder's place.
        for (int i = 0; i < columns->count(); ++i)
            while (QLayoutItem* item = column(i)->takeAt(0)) delete item;
        while (whole->count() > 1) delete whole->takeAt(1);
        for (auto& [piece, placeholder] : borrowed_) {
            delete placeholder->parentWidget()->layout()->replaceWidget(placeholder, piece);
            piece->show();
            delete placeholder;
        }
        borrowed_.clear();
        stack_->setCurrentIndex(0);
    }
    // The rules of a run stay in the lesson's layout and on the handout: the
    // one screen holds the conclusion, the figures, why and the distribution.
    why_->setText(whyText(!on));
    showAnswer();
    // The text as large as the view (or the lesson's layout) allows.
    if (presentation_) setPresentation(true);
    else showForClass();
}

bool LabWindow::projectorViewFits(QSize room) {
    auto* whole = static_cast<QVBoxLayout*>(projectorPage_->layout());
    auto* columns = static_cast<QHBoxLayout*>(whole->itemAt(0)->layout());
    auto* first = static_cast<QVBoxLayout*>(columns->itemAt(0)->layout());
    // How long the conclusion and why are depends on the language, the
    // points and the class: the layout follows their words. The class's
    // distribution across the screen under both columns where that fits,
    // else under the two figures; and the width shared between the columns
    // as the one of the splits from 3 : 7 to 6 : 4 whose taller column is the
    // shortest, which leaves the most height to spare.
    const auto arrange = [&](bool across, int share) {
        whole->removeWidget(classRuns_);
        first->removeWidget(classRuns_);
        if (across) whole->addWidget(classRuns_, 1);
        else first->addWidget(classRuns_, 1);
        columns->setStretch(0, share);
        columns->setStretch(1, 10 - share);
        whole->activate();
    };
    for (const bool across : {true, false}) {
        int bestShare = 0;
        int bestHeight = 0;
        for (int share = 3; share <= 6; ++share) {
            arrange(across, share);
            const QSize least = whole->totalMinimumSize();
            if (least.width() > room.width() || least.height() > room.height()) continue;
            const int height = whole->totalMinimumHeightForWidth(room.width());
            if (bestShare == 0 || height < bestHeight) {
                bestShare = share;
                bestHeight = height;
            }
        }
        if (bestShare != 0) arrange(across, bestShare);
        if (bestShare != 0 && bestHeight <= room.height()) return true;
    }
    return false;
}

}  // namespace numora::lab
