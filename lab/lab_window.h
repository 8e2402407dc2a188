// The window of numora-lab: the board and the answer above, the race, the map
// and the class's own results below in tabs. It builds its layout once, shows
// what the model and the race report, and hands the teacher's changes to them.
#pragma once

#include <QMainWindow>

#include "lab/class_csv.h"
#include "lab/lab_model.h"
#include "lab/race.h"

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace numora::lab {

class BarsWidget;
class BoardWidget;
class HistogramWidget;
class MapWidget;

class LabWindow final : public QMainWindow {
    Q_OBJECT
public:
    // model and race must outlive the window.
    LabWindow(LabModel& model, Race& race, QWidget* parent = nullptr);

    // The class's counts as typed in the table.
    ClassRows classRows() const;
    // Replaces the table's rows.
    void setClassRows(const ClassRows& rows);

    // Reads a CSV file into the table; on a bad file shows why and changes
    // nothing. Returns whether it was read.
    bool openClassFile(const QString& path);
    // Writes the table to path whole or not at all. Returns whether it was written.
    bool saveClassFile(const QString& path);
    // Writes the handout (the answer, the histograms, the class's results) as
    // a PDF. Returns whether it was written.
    bool writeHandout(const QString& path);

    // The teachers' guide as installed beside the program, or in the source
    // tree of a build; empty when neither is there.
    static QString guidePath();
    // Opens the guide in a window of its own (Markdown with its pictures).
    // Returns the window, or null (and tells why) when there is no guide.
    QWidget* openGuide();

    // Shows the window as the program starts it: maximised in the screen's
    // available area, its text as large as fits there.
    void showForClass();
    // The presentation mode: the whole screen, no menu bar, text at least a
    // fortieth of the screen's height. F11 toggles it, Esc leaves it.
    void setPresentation(bool on);
    bool inPresentation() const { return presentation_; }

    // Shows a message to the teacher (a message box, or in tests a recorder).
    std::function<void(const QString&)> tellUser;

private:
    // Text of px pixels, and every piece's least size measured in its lines.
    void setTextPixels(int px);
    // The largest text from px down to least that lets the window's least
    // size fit room; returns it, set (least when none fits).
    int fitText(int px, int least, QSize room);
    void buildLayout();
    void buildMenus();
    void showPoints();
    void showAnswer();
    void showRace();
    void classChanged();
    void placeWalker(Walker walker, LatticePoint point);

    LabModel& model_;
    Race& race_;
    BoardWidget* board_ = nullptr;
    QSpinBox* momoX_ = nullptr;
    QSpinBox* momoY_ = nullptr;
    QSpinBox* dogX_ = nullptr;
    QSpinBox* dogY_ = nullptr;
    BarsWidget* bars_ = nullptr;
    QLabel* figures_ = nullptr;
    QLabel* pairedShare_ = nullptr;
    QLabel* sentence_ = nullptr;
    QComboBox* speed_ = nullptr;
    QPushButton* startPause_ = nullptr;
    QLabel* raceCount_ = nullptr;
    BoardWidget* raceBoards_[2] = {nullptr, nullptr};
    QLabel* laneStatus_[2] = {nullptr, nullptr};
    HistogramWidget* histogram_ = nullptr;
    MapWidget* map_ = nullptr;
    QTableWidget* classTable_ = nullptr;
    QLabel* classSummary_ = nullptr;
    QLabel* mapLegend_ = nullptr;
    QAction* presentationAction_ = nullptr;
    bool presentation_ = false;
    bool updatingClassTable_ = false;
};

}  // namespace numora::lab
