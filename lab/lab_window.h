// The window of numora-lab: the board and the answer above, the race, the map
// and the class's own results below in tabs, and in their place on request the
// projector view. It builds its layout once, shows what the model and the race
// report, and hands the teacher's changes to them.
#pragma once

#include <QLockFile>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>
#include <QUndoGroup>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "chart_description/describe.h"
#include "class_data/class_run.h"
#include "class_server/class_server.h"
#include "lab/lab_model.h"
#include "lab/race_timer.h"

class QAction;
class QJsonArray;
class QJsonObject;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QPagedPaintDevice;
class QTableView;

namespace numora::lab {

class BarsWidget;
class BoardWidget;
class ClassTableView;
class HistogramWidget;
class ClassRunsWidget;
class MapWidget;

class ClassHosting;

class LabWindow final : public QMainWindow {
    Q_OBJECT
public:
    // model and race must outlive the window.
    LabWindow(LabModel& model, Race& race, QWidget* parent = nullptr);
    // Hears nothing more from the model and the race, which outlive it: a
    // cell's editor still open commits as the window's widgets go. Stops a
    // class on the network.
    ~LabWindow() override;

    // The class's counts as typed in the table.
    ClassRows classRows() const { return model_.classTable().rows(); }
    // Replaces the table's rows (a step that can be undone).
    void setClassRows(const ClassRows& rows);
    // Whether the class page shows the class's runs with every field (a
    // device's record or the lab's class file was opened or pasted) rather
    // than the table of typed counts.
    bool showsRuns() const { return !model_.classRuns().runs().empty(); }
    // Pastes text as the class's runs (engine::pasteRuns): added below
    // unless replace; what was done is said under the table, a refusal told.
    void pasteClassRuns(const QString& text, bool replace);

    // Reads a class file (the lab's own, a spreadsheet's CSV in UTF-8 or
    // Shift_JIS, a form's answers, tab-separated text) into the table. When the
    // count columns are not named, asks chooseColumns. On a bad file shows why
    // and changes nothing. Before counts typed since the last save are
    // replaced, asks askToSave; cancelled, changes nothing. Returns whether it
    // was read.
    bool openClassFile(const QString& path);
    // Opens path by openClassFile once the window is on the screen (at once
    // when it already is): a question it asks then comes above the window,
    // not under a window the window manager maps after it.
    void openClassFileOnceShown(const QString& path);
    // Writes the table to path whole or not at all. Returns whether it was
    // written. Writes only a name ending in .csv (the lab's file is
    // comma-separated), and never over a file that holds more than the
    // lab's file of two counts (a run record's seven columns, a group
    // column): what it held would be lost. Either refusal is told.
    bool saveClassFile(const QString& path);
    // The path the save dialog offers first: the file the table was read
    // from or last saved to, when saving over it loses nothing; else the
    // class's own file name (「2年3組 1月14日.csv」) beside it.
    QString proposedSavePath() const;
    // The class's name and day (shown in the title, given to its file).
    engine::ClassInfo classInfo() const;
    void setClassInfo(const engine::ClassInfo& info);
    // Starts the next class, named by askClassName and dated today, with an
    // empty table; the class open until now is kept as it is (its rows,
    // saved or not, and its file) and can be opened again by openClass.
    // Returns whether it was started (not when the question was cancelled
    // or the lab holds kMaxClasses classes, which is told).
    bool newClass();
    // The classes the lab keeps, each by its title (classTitle; a class
    // without name or day by the lab's word for it), in the order they
    // were started, and which of them is open.
    QStringList classTitles() const;
    int openClassIndex() const { return openClass_; }
    // Opens the class at index i as it was left (its rows, whether they
    // were saved, its file, its name and day), keeping the one open now as
    // it is. False (nothing changes) for no such class.
    bool openClass(int i);
    static constexpr int kMaxClasses = 100;
    // Writes the handout (the answer for the current points with its bars,
    // the conclusion, the class's runs against the theory when there are
    // any, why, the rules, and room for the student's answer) as a one-page
    // A4 PDF, whole or not at all. Returns whether it was written.
    bool writeHandout(const QString& path);
    // Paints the handout on device, on one page.
    void paintHandout(QPagedPaintDevice& device);
    // The handout's figures and texts, in the lab's language: what the page
    // prints too.
    chart::HandoutFigures handoutFigures() const;

    // Keeps the class's results (also those as last saved) and the starting
    // points in the file at path (read now when it exists, written after every
    // change), so that they survive a restart. A damaged file gives every row
    // that can still be read; the teacher is told what was lost, and the file
    // is copied aside before it is ever written over (when no copy can be
    // made, it is left alone and the lab keeps nothing). A file that is not a
    // regular file (a FIFO, a device) is never opened. One lab at a time keeps
    // a session: a second one on the same file says so at once and shows the
    // rows kept, but writes nothing while the first is open.
    void keepSessionIn(const QString& path);
    // Writes the session file now, when there is one and this lab keeps it. A
    // failure is told to the teacher once, until a write succeeds again. Never
    // writes over a file that changed since this lab last read or wrote it
    // (another lab wrote it): that is told once, and the lab keeps nothing
    // more.
    void saveSession();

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
    // 「授業を始める」: starts the class server in this process (with
    // ClassHosting::defaultOptions when none are given), shows the join
    // window, and fills the class table as runs arrive. Tells why and returns
    // false when it cannot.
    bool startClass(std::optional<classroom::ServerOptions> options = std::nullopt);
    // 「授業を終える」: ends the class, which writes its class file; the rows
    // stay in the table. False when no class is on or the file was not written.
    bool endClass();
    // The class on the network, while one is on; null otherwise.
    ClassHosting* classHosting() const;
    // The projector view (F9, View menu): the conclusion, the two expected
    // values, why it comes out so and the class's distribution on one screen,
    // in the largest text that fits it (at least a fortieth of the screen's
    // height in the presentation mode); the rest of the window behind it.
    void setProjectorView(bool on);
    bool inProjectorView() const { return projectorView_; }

    // Shows a message to the teacher (a message box, or in tests a recorder).
    std::function<void(const QString&)> tellUser;
    // Asks which columns hold the two counts (a dialog, or in tests a stand-in);
    // none when the teacher cancels.
    std::function<std::optional<engine::CountColumns>(const engine::ClassTable&)> chooseColumns;
    // Asks, on quitting with unsaved class results: Save, Discard or Cancel.
    std::function<QMessageBox::StandardButton()> askToSave;
    // Asks for a file to save the class results to; empty when cancelled.
    std::function<QString()> chooseSavePath;
    // Asks the name of a new class (「2年3組」); none when cancelled.
    std::function<std::optional<QString>()> askClassName;
    // Asks whether a race of runs from the old starting points may be
    // discarded for new ones; false puts the points back.
    std::function<bool(long long runs)> askDiscardRace;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Text of px pixels, and every piece's least size measured in its lines.
    void setTextPixels(int px);
    // The largest text from px down to least that lets the window's least
    // size fit room; returns it, set (least when none fits, then returning 0).
    int fitText(int px, int least, QSize room);
    // The message boxes and dialogs behind tellUser and the other questions.
    void setUpQuestions();
    void buildLayout();
    QWidget* buildPointsBox(QWidget* parent);
    QWidget* buildAnswerBox(QWidget* parent);
    QWidget* buildRacePage(QWidget* parent);
    QWidget* buildMapPage(QWidget* parent);
    QWidget* buildClassPage(QWidget* parent);
    QWidget* buildConclusionPage(QWidget* parent);
    QWidget* buildProjectorPage(QWidget* parent);
    // Whether the projector view's pieces fit room at the text set now; either
    // way leaves them arranged as fits best (the class's distribution's place, the
    // columns' split).
    bool projectorViewFits(QSize room);
    // The pieces' signals to the model, the race and the table.
    void connectPieces();
    void buildMenus();
    void showPoints();
    void showAnswer();
    void showRace();
    void classChanged();
    // The runs' table or the typed counts' table, whichever holds the class.
    void showClassPieces();
    void placeWalker(Walker walker, LatticePoint point);
    // Moves the walkers, first asking before a race with runs is discarded.
    void choosePoints(LatticePoint momo, LatticePoint dog);
    void pasteIntoClassTable();
    // Asks what becomes of the rows typed since the last save before they are
    // replaced or left: Save (and they were saved), Discard, or Cancel (also
    // when the save was cancelled or failed).
    QMessageBox::StandardButton settleUnsavedRows();
    // Tells the teacher what of the kept session at sessionPath_ could not be
    // read, and keeps the file's bytes (whole or not) beside it.
    void keepDamagedSession(const QString& whatWasLost, const QByteArray* bytes);
    // Whether this lab may write the session: it holds the lock (taking it
    // when the lab that held it has ended), or no lock can be made there.
    bool holdsSession();
    // Whether the session file now differs from what this lab last read or
    // wrote; then tells the teacher and keeps nothing more.
    bool sessionChangedElsewhere();
    void saveClassAs();
    // A class the lab keeps but does not show.
    struct KeptClass {
        engine::ClassInfo info;
        QString file;
        ClassRows rows, savedRows;
        ClassTableModel::Included included;
        bool rowsModified = false;
        engine::ClassRuns runs;
        bool runsSaved = true;
    };
    // The open class as it would be kept.
    KeptClass openClassKept() const;
    // Shows kept as the open class.
    void showKept(const KeptClass& kept);
    // The chooser of classes, as classes_ says.
    void showClassChooser();
    // The classes as the session keeps them, and read back from it.
    QJsonArray keptClassesJson() const;
    void readKeptClasses(const QJsonObject& session);
    void printHandout();
    // The figures of the current points, computed now if the model's are older.
    Answer currentAnswer() const;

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
    QLabel* why_ = nullptr;
    QComboBox* speed_ = nullptr;
    QPushButton* startPause_ = nullptr;
    QLabel* raceCount_ = nullptr;
    BoardWidget* raceBoards_[2] = {nullptr, nullptr};
    QLabel* laneStatus_[2] = {nullptr, nullptr};
    HistogramWidget* histogram_ = nullptr;
    ClassRunsWidget* classRuns_ = nullptr;
    MapWidget* map_ = nullptr;
    ClassTableView* classView_ = nullptr;
    QLabel* classSummary_ = nullptr;
    QTableView* runsView_ = nullptr;  // the class's runs, every field
    QLabel* classNote_ = nullptr;     // what the last paste of runs did
    QLabel* classTitle_ = nullptr;
    QComboBox* classChooser_ = nullptr;  // which class is open, when the lab keeps more than one
    // Every class the lab keeps; the entry at openClass_ stands for the open
    // one, whose rows are the models'.
    std::vector<KeptClass> classes_{KeptClass{}};
    int openClass_ = 0;
    QString classFile_;             // where the class results were last read or saved
    QString className_, classDay_;  // the class's name and day (YYYY-MM-DD), either may be empty
    QString sessionPath_;
    // The session file is damaged and no copy of it could be made: it is not
    // written over.
    bool sessionBlocked_ = false;
    // A failed write of the session was told; told again only after a success.
    bool sessionFailureTold_ = false;
    // Held while this lab keeps the session: a second lab finds it taken.
    std::unique_ptr<QLockFile> sessionLock_;
    // The session file as this lab last read or wrote it, none when there was
    // no file: a file that differs has been written by another lab since.
    std::optional<QByteArray> sessionSeen_;
    QString fileOnceShown_;  // a file to open once the window is exposed
    // The points the race was last started from.
    std::optional<std::pair<LatticePoint, LatticePoint>> racePoints_;
    QTimer sessionTimer_;
    QLabel* mapLegend_ = nullptr;
    QAction* presentationAction_ = nullptr;
    // Undo and Redo act on the table shown: the typed counts' or the runs'.
    QUndoGroup undoGroup_;
    bool presentation_ = false;
    std::unique_ptr<ClassHosting> hosting_;
    QAction* startClassAction_ = nullptr;
    QAction* endClassAction_ = nullptr;
    QStackedWidget* stack_ = nullptr;  // the lesson's layout, and the projector view
    QWidget* projectorPage_ = nullptr;
    QAction* projectorAction_ = nullptr;
    bool projectorView_ = false;
    // The pieces the projector view holds, each with the placeholder that keeps its place.
    std::vector<std::pair<QWidget*, QWidget*>> borrowed_;
};

}  // namespace numora::lab
