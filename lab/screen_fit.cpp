#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>

#include <cmath>

#include "lab/board_widget.h"
#include "lab/chart_widgets.h"
#include "lab/class_table_view.h"
#include "lab/lab_text.h"
#include "lab/lab_window.h"

namespace numora::lab {

void LabWindow::setTextPixels(int px) {
    QFont body = font();
    body.setPixelSize(px);
    setFont(body);
    // The platform gives headers a smaller font of their own, which the
    // window's does not replace: the names of the class's columns are read
    // from the back of the room too.
    classView_->horizontalHeader()->setFont(body);
    classView_->verticalHeader()->setFont(body);
    QFont big = enlarged(body, 1.15);
    big.setBold(true);
    sentence_->setFont(big);
    classTitle_->setFont(big);
    classChooser_->setFont(big);
    // Every piece's least size in lines of its text, so that the window's
    // least size follows the text and a screen too small for it shows as a
    // smaller text rather than as pieces on top of each other.
    const int line = QFontMetrics(body).height();
    board_->setMinimumSize(line * 8, line * 8);
    for (BoardWidget* board : raceBoards_) board->setMinimumSize(line * 6, line * 6);
    for (QLabel* status : laneStatus_) status->setMinimumHeight(line + line / 4);
    // Two bars of a line each and their scale.
    bars_->setMinimumSize(line * 12, line * 13 / 4 + 1);
    // On the projector view's one screen the bars keep to about the height
    // they need, so that what the columns leave goes to the class's
    // distribution.
    bars_->setMaximumHeight(projectorView_ ? bars_->minimumHeight() * 3 / 2 : QWIDGETSIZE_MAX);
    histogram_->setMinimumSize(line * 14, line * 8);
    classRuns_->setMinimumSize(line * 14, line * 8);
    map_->setMinimumSize(line * 14, line * 12);
    mapLegend_->setMinimumWidth(line * 8);
    // The style's own hint leaves the longest choice a pixel or two short.
    speed_->setMinimumWidth(0);
    speed_->setMinimumWidth(speed_->sizeHint().width() + line / 2);
    // Wrapped texts keep room for the lines they take at the narrowest.
    pairedShare_->setMinimumHeight(line * 2);
    sentence_->setMinimumHeight(QFontMetrics(big).lineSpacing() * 3);
}

int LabWindow::fitText(int px, int least, QSize room) {
    // Least sizes as the style will make them once shown.
    ensurePolished();
    // The projector view needs its pieces whole in the room below the menu bar.
    const auto projectorRoom = [&] {
        return room - QSize(0, menuBar()->isHidden() ? 0 : menuBar()->sizeHint().height());
    };
    for (; px >= least; --px) {
        setTextPixels(px);
        const QSize needs = minimumSizeHint();
        if (needs.width() > room.width() || needs.height() > room.height()) continue;
        if (!projectorView_ || projectorViewFits(projectorRoom())) return px;
    }
    setTextPixels(least);
    // At the least text the projector view still takes the layout that suits it best.
    if (projectorView_) (void)projectorViewFits(projectorRoom());
    return 0;
}

void LabWindow::showForClass() {
    presentation_ = false;
    presentationAction_->setChecked(false);
    menuBar()->show();
    const QRect available = screen()->availableGeometry();
    // The window manager's frame: known once the window was shown, else a
    // title bar's worth.
    QSize frame = frameGeometry().size() - geometry().size();
    if (frame.height() <= 0) frame = QSize(8, 40);
    // The projector view is read from the back of the room in the window
    // too: its text a fortieth of the screen's height where the window holds
    // it whole at that size, as the presentation mode does (a language of
    // longer words may need the whole screen for it).
    const int least = static_cast<int>(std::ceil(screen()->geometry().height() / 40.0));
    if (!projectorView_ || fitText(std::max(least, available.height() / 34), least, available.size() - frame) == 0) {
        fitText(std::max(12, available.height() / 45), 8, available.size() - frame);
        // A text tried too large for the screen may have grown the window past
        // it: it is put back within the available area below.
        if (projectorView_) setWindowState(windowState() & ~Qt::WindowMaximized);
    }
    // Un-maximised, the window keeps to the available area with its frame.
    if (!isMaximized()) {
        resize((available.size() - frame).expandedTo(minimumSize()));
        move(available.topLeft());
    }
    showMaximized();
}

void LabWindow::setPresentation(bool on) {
    if (!on) {
        showForClass();
        return;
    }
    presentation_ = true;
    presentationAction_->setChecked(true);
    menuBar()->hide();
    const QRect whole = screen()->geometry();
    // At least a fortieth of the screen's height, read from the back of the room.
    const int least = static_cast<int>(std::ceil(whole.height() / 40.0));
    fitText(std::max(least, whole.height() / 34), least, whole.size());
    showFullScreen();
}

}  // namespace numora::lab
