/*
 * Builds the lab window's widgets and ties them to the model and the race. buildLayout makes each
 * page through a function of its own, puts the pages into the tabs and the stack, and calls
 * connectPieces last, since that uses the widgets the page functions have stored in members.
 * Buttons and actions known only inside a page are connected there. Each widget has a Qt parent
 * that deletes it, while the two table models belong to model_ and are only shown here. Changes in
 * either table lead to classChanged, changes of the points to placeWalker or choosePoints.
 */
#include <QAction>
#include <QComboBox>
#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QTabWidget>
#include <QTableView>
#include <QUndoStack>
#include <QVBoxLayout>

#include "lab/board_widget.h"
#include "lab/chart_widgets.h"
#include "lab/class_file.h"
#include "lab/class_table_view.h"
#include "lab/lab_text.h"
#include "lab/lab_window.h"

namespace numora::lab {

namespace {

// A coordinate that may be typed with the input method on: full-width digits
// read as digits.
class CoordinateBox final : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    // Checks a folded copy and leaves the typed text as it is: full-width １０ is judged as 10 and
    // accepted. Folding swaps one character for one, so pos means the same place in both texts.
    QValidator::State validate(QString& input, int& pos) const override {
        QString folded = halfWidth(input);
        return QSpinBox::validate(folded, pos);
    }
    // The line still holds the full-width digits that validate let through, so they are folded
    // again when the value is read.
    int valueFromText(const QString& text) const override { return QSpinBox::valueFromText(halfWidth(text)); }
    void fixup(QString& input) const override {
        // Here the text itself is changed, so the box goes on with half-width digits.
        input = halfWidth(input);
        QSpinBox::fixup(input);
    }

private:
    static QString halfWidth(QString text) {
        // Only the ten full-width digits are changed: U+FF17 lies 7 after U+FF10 and becomes the
        // character 7. Anything else stays, for QSpinBox to accept or refuse.
        for (QChar& c : text)
            if (c.unicode() >= 0xFF10 && c.unicode() <= 0xFF19) c = QChar(u'0' + (c.unicode() - 0xFF10));
        return text;
    }
};

QSpinBox* coordinateBox(QWidget* parent, const char* name) {
    auto* box = new CoordinateBox(parent);
    box->setObjectName(name);
    // Both ends are included, so each axis has 11 lattice points.
    box->setRange(0, 10);
    return box;
}

}  // namespace

void LabWindow::buildLayout() {
    // Two views share the window: the usual one with the tabs, added first and so shown first, and
    // the projector page.
    stack_ = new QStackedWidget(this);
    stack_->setObjectName("Views");
    auto* central = new QWidget(stack_);
    auto* grid = new QGridLayout(central);
    grid->addWidget(buildPointsBox(central), 0, 0);
    grid->addWidget(buildAnswerBox(central), 0, 1);
    auto* tabs = new QTabWidget(central);
    tabs->setObjectName("Tabs");
    tabs->addTab(buildRacePage(tabs), NumoraLab::tr("The race"));
    tabs->addTab(buildMapPage(tabs), NumoraLab::tr("The map"));
    tabs->addTab(buildClassPage(tabs), NumoraLab::tr("The class's results"));
    tabs->addTab(buildConclusionPage(tabs), NumoraLab::tr("The conclusion"));
    // The tabs take the same room whichever tab is chosen, so that the tab bar
    // never moves under the pointer: a tab widget's height for its width is
    // otherwise its current page's alone, and differs from page to page; kept
    // in the layout while hidden, every page counts, the largest need wins.
    for (int i = 0; i < tabs->count(); ++i) {
        // sizePolicy gives a copy, so the change takes effect only when it is set back. The loop
        // runs after the last addTab; a page added later would not be counted.
        QSizePolicy policy = tabs->widget(i)->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        tabs->widget(i)->setSizePolicy(policy);
    }
    // The tabs lie under both boxes, across the two columns.
    grid->addWidget(tabs, 1, 0, 1, 2);
    // The stretches give the tabs about three fifths of the height, and the answer about three
    // fifths of the width above them.
    grid->setRowStretch(0, 2);
    grid->setRowStretch(1, 3);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
    stack_->addWidget(central);
    projectorPage_ = buildProjectorPage(stack_);
    stack_->addWidget(projectorPage_);
    setCentralWidget(stack_);
    // Last, because it connects to members that are null until the pages above are built.
    connectPieces();
}

// The board and the four number boxes are two ways to set the same points; the signals of both are
// connected in connectPieces.
QWidget* LabWindow::buildPointsBox(QWidget* parent) {
    auto* pointsBox = new QGroupBox(NumoraLab::tr("Starting points"), parent);
    auto* pointsLayout = new QVBoxLayout(pointsBox);
    board_ = new BoardWidget(true, pointsBox);
    board_->setObjectName("Board");
    // The board takes the spare height, and the number boxes below keep their own.
    pointsLayout->addWidget(board_, 1);
    auto* spins = new QGridLayout;
    momoX_ = coordinateBox(pointsBox, "MomoX");
    momoY_ = coordinateBox(pointsBox, "MomoY");
    dogX_ = coordinateBox(pointsBox, "DogX");
    dogY_ = coordinateBox(pointsBox, "DogY");
    spins->addWidget(new QLabel(NumoraLab::tr("Momotaro (x, y)"), pointsBox), 0, 0);
    spins->addWidget(momoX_, 0, 1);
    spins->addWidget(momoY_, 0, 2);
    spins->addWidget(new QLabel(NumoraLab::tr("The dog (x, y)"), pointsBox), 1, 0);
    spins->addWidget(dogX_, 1, 1);
    spins->addWidget(dogY_, 1, 2);
    pointsLayout->addLayout(spins);
    return pointsBox;
}

// The bars take the spare height between the explanation above and the labels below. The labels
// for the figures and the share are made empty here.
QWidget* LabWindow::buildAnswerBox(QWidget* parent) {
    auto* answerBox = new QGroupBox(NumoraLab::tr("The answer: expected meetings in one 180-second run"), parent);
    auto* answerLayout = new QVBoxLayout(answerBox);
    // 期待値 is a word a class may not know yet: said once in plain words.
    auto* gloss = new QLabel(
        NumoraLab::tr(
            "The expected value: how many times they meet in one run on average, when the run is repeated many times."),
        answerBox);
    gloss->setObjectName("ExpectedGloss");
    gloss->setWordWrap(true);
    answerLayout->addWidget(gloss);
    bars_ = new BarsWidget(answerBox);
    bars_->setObjectName("Bars");
    answerLayout->addWidget(bars_, 1);
    figures_ = new QLabel(answerBox);
    figures_->setObjectName("Figures");
    // The text set here is read as markup, so a literal < or & in it has to be escaped.
    figures_->setTextFormat(Qt::RichText);
    answerLayout->addWidget(figures_);
    pairedShare_ = new QLabel(answerBox);
    pairedShare_->setObjectName("PairedShare");
    pairedShare_->setWordWrap(true);
    answerLayout->addWidget(pairedShare_);
    return answerBox;
}

// Speed, start and reset over the two lanes and the histogram between them.
QWidget* LabWindow::buildRacePage(QWidget* parent) {
    // A grid of three columns: the controls across the top, a lane on either side, the histogram
    // in the middle.
    auto* racePage = new QWidget(parent);
    auto* raceLayout = new QGridLayout(racePage);
    auto* controls = new QHBoxLayout;
    speed_ = new QComboBox(racePage);
    speed_->setObjectName("Speed");
    speed_->setAccessibleName(NumoraLab::tr("Speed"));
    speed_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // connectPieces casts the index of the chosen entry to Race::Speed, so the entries must keep
    // the order of that enum, and an entry added here needs its value there.
    speed_->addItems({NumoraLab::tr("as in the experiment (a step every 0.2 s)"), NumoraLab::tr("10 times as fast"),
                      NumoraLab::tr("100 times as fast"), NumoraLab::tr("as fast as possible")});
    startPause_ = new QPushButton(racePage);
    startPause_->setObjectName("StartPause");
    auto* reset = new QPushButton(NumoraLab::tr("Reset"), racePage);
    reset->setObjectName("Reset");
    raceCount_ = new QLabel(racePage);
    raceCount_->setObjectName("RaceCount");
    controls->addWidget(speed_);
    controls->addWidget(startPause_);
    controls->addWidget(reset);
    controls->addWidget(raceCount_, 1);
    raceLayout->addLayout(controls, 0, 0, 1, 3);
    // Lane 0 is the mode in which both move and lane 1 the one in which one moves; raceBoards_ and
    // laneStatus_ are indexed by it. They go to grid columns 0 and 2, which leaves column 1 to the
    // histogram.
    for (int lane = 0; lane < 2; ++lane) {
        auto* box = new QVBoxLayout;
        box->addWidget(new QLabel(modeName(lane == 0 ? kBothMove : kOneMoves), racePage), 0, Qt::AlignHCenter);
        raceBoards_[lane] = new BoardWidget(false, racePage);
        raceBoards_[lane]->setObjectName(lane == 0 ? "RaceBoardBoth" : "RaceBoardOne");
        box->addWidget(raceBoards_[lane], 1);
        laneStatus_[lane] = new QLabel(racePage);
        laneStatus_[lane]->setObjectName(lane == 0 ? "LaneStatusBoth" : "LaneStatusOne");
        laneStatus_[lane]->setAlignment(Qt::AlignCenter);
        box->addWidget(laneStatus_[lane]);
        raceLayout->addLayout(box, 1, lane == 0 ? 0 : 2);
    }
    histogram_ = new HistogramWidget(racePage);
    histogram_->setObjectName("Histogram");
    raceLayout->addWidget(histogram_, 1, 1);
    // With stretches of 1, 3 and 1 the histogram gets about three fifths of the width.
    raceLayout->setColumnStretch(1, 3);
    raceLayout->setColumnStretch(0, 1);
    raceLayout->setColumnStretch(2, 1);
    // Connected here rather than in connectPieces, since no member keeps this button.
    connect(reset, &QPushButton::clicked, &race_, &Race::reset);
    return racePage;
}

// The map stands beside its legend, about three parts of the width to two. A click on the map is
// handled in connectPieces.
QWidget* LabWindow::buildMapPage(QWidget* parent) {
    auto* mapPage = new QWidget(parent);
    auto* mapLayout = new QHBoxLayout(mapPage);
    map_ = new MapWidget(mapPage);
    map_->setObjectName("Map");
    mapLayout->addWidget(map_, 3);
    mapLegend_ =
        new QLabel(namesKeptWhole(NumoraLab::tr(
                       "Each cell is a starting point of the dog; M is Momotaro's. The shade compares one "
                       "run (180 s): blue where \"when both move\" meets more often, orange where \"when one "
                       "moves\" does; the darker, the more. The letter compares one step: the mode that needs "
                       "fewer steps to the first meeting, B when both move, W when one moves, = about as many. "
                       "Click a cell to move the dog there.")),
                   mapPage);
    mapLegend_->setObjectName("MapLegend");
    mapLegend_->setWordWrap(true);
    mapLegend_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mapLayout->addWidget(mapLegend_, 2);
    return mapPage;
}

QWidget* LabWindow::buildClassPage(QWidget* parent) {
    auto* classPage = new QWidget(parent);
    auto* classLayout = new QVBoxLayout(classPage);
    classView_ = new ClassTableView(model_.classTable(), classPage);
    classView_->setObjectName("ClassTable");
    // This sets the mode of all the columns at once, so the exception for the Counted column has
    // to follow it. The view already has its model by now, and with it the column the exception
    // names.
    classView_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    classView_->horizontalHeader()->setSectionResizeMode(ClassTableModel::Counted, QHeaderView::ResizeToContents);
    // Paste and clear act on the table when it has the focus; a cell being
    // edited keeps the keys for its own text.
    auto* paste = new QAction(NumoraLab::tr("Paste"), classView_);
    paste->setShortcut(QKeySequence::Paste);
    // The shortcut works in the table and its children only. The runs table has a paste action
    // with the same keys; were both valid for the whole window, Qt would find the keys ambiguous
    // and trigger neither.
    paste->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(paste, &QAction::triggered, this, &LabWindow::pasteIntoClassTable);
    auto* clear = new QAction(NumoraLab::tr("Clear"), classView_);
    clear->setShortcuts({QKeySequence::Delete, QKeySequence(Qt::Key_Backspace)});
    clear->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The selection is read when the action fires, so it is the selected cells of that moment that
    // are cleared, not just the current one.
    connect(clear, &QAction::triggered, this,
            [this] { model_.classTable().clearCells(classView_->selectionModel()->selectedIndexes()); });
    classView_->addActions({paste, clear});
    // Which class this is, on the screen the class sees (the title bar is
    // gone in the presentation mode).
    classTitle_ = new QLabel(classPage);
    classTitle_->setObjectName("ClassTitle");
    // A class's name is shown letter for letter, even when it looks like markup.
    classTitle_->setTextFormat(Qt::PlainText);
    classTitle_->hide();
    // Which of the classes the lab keeps is open, when there are several.
    classChooser_ = new QComboBox(classPage);
    classChooser_->setObjectName("ClassChooser");
    classChooser_->setAccessibleName(NumoraLab::tr("The class"));
    classChooser_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    classChooser_->hide();
    // activated is sent only when the user picks an entry. Filling the chooser or setting its
    // index from code therefore opens no class.
    connect(classChooser_, &QComboBox::activated, this, [this](int i) { openClass(i); });
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(classTitle_);
    titleRow->addWidget(classChooser_);
    titleRow->addStretch(1);
    classLayout->addLayout(titleRow);
    auto* typeCounts = new QLabel(
        NumoraLab::tr("Type the meeting counts (ヌモラ回数) of the class's runs, one run per row."), classPage);
    typeCounts->setObjectName("TypeCounts");
    classLayout->addWidget(typeCounts);
    // The table (the typed counts, or a row per run) and, beside it, the
    // class's runs against the theory.
    auto* tables = new QVBoxLayout;
    // This table and the runs table below have the same stretch in one column. A hidden widget
    // takes no room in a layout, so when one of them is hidden the other has the whole height.
    tables->addWidget(classView_, 1);
    runsView_ = new QTableView(classPage);
    runsView_->setObjectName("ClassRunsTable");
    // setModel does not take ownership; the runs model stays with model_.
    runsView_->setModel(&model_.classRuns());
    runsView_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    runsView_->horizontalHeader()->setStretchLastSection(true);
    runsView_->setWordWrap(false);
    auto* pasteRuns = new QAction(NumoraLab::tr("Paste"), runsView_);
    pasteRuns->setShortcut(QKeySequence::Paste);
    pasteRuns->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The same slot as for the typed table, so a plain paste goes one way whichever table has the
    // focus.
    connect(pasteRuns, &QAction::triggered, this, &LabWindow::pasteIntoClassTable);
    auto* replaceRuns = new QAction(NumoraLab::tr("Paste in place of the runs"), runsView_);
    // The true passed to pasteClassRuns is what sets this apart as the paste that replaces. The
    // clipboard is read when the action fires.
    replaceRuns->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    replaceRuns->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(replaceRuns, &QAction::triggered, this,
            [this] { pasteClassRuns(QGuiApplication::clipboard()->text(), true); });
    runsView_->addActions({pasteRuns, replaceRuns});
    // The table's own actions make up its context menu, so that replacing the runs can also be
    // found with the mouse.
    runsView_->setContextMenuPolicy(Qt::ActionsContextMenu);
    runsView_->hide();
    tables->addWidget(runsView_, 1);
    auto* tableAndChart = new QHBoxLayout;
    // The tables get about a quarter of the width and the chart the rest.
    tableAndChart->addLayout(tables, 1);
    classRuns_ = new ClassRunsWidget(classPage);
    classRuns_->setObjectName("ClassRuns");
    tableAndChart->addWidget(classRuns_, 3);
    classLayout->addLayout(tableAndChart, 1);
    classNote_ = new QLabel(classPage);
    classNote_->setObjectName("ClassNote");
    classNote_->setWordWrap(true);
    // Hidden while there is nothing to note, so that it takes no height from the tables.
    classNote_->hide();
    classLayout->addWidget(classNote_);
    auto* rowButtons = new QHBoxLayout;
    auto* addRow = new QPushButton(NumoraLab::tr("Add a row"), classPage);
    addRow->setObjectName("AddRow");
    auto* removeRow = new QPushButton(NumoraLab::tr("Remove the row"), classPage);
    removeRow->setObjectName("RemoveRow");
    // Not in the path of Tab, where a key meant for the table would delete a
    // row; and clicked, it leaves the keys with the table.
    removeRow->setFocusPolicy(Qt::NoFocus);
    classSummary_ = new QLabel(classPage);
    classSummary_->setObjectName("ClassSummary");
    classSummary_->setWordWrap(true);
    rowButtons->addWidget(addRow);
    rowButtons->addWidget(removeRow);
    rowButtons->addWidget(classSummary_, 1);
    classLayout->addLayout(rowButtons);
    connect(addRow, &QPushButton::clicked, this, [this] {
        // appendRow gives false when it adds no row; the user is then told the limit and the
        // current cell stays where it was.
        if (!model_.classTable().appendRow()) {
            tellUser(NumoraLab::tr("The table holds at most %1 rows.").arg(kMaxClassRows));
            return;
        }
        // The new row takes the keys at once.
        classView_->takeKeysAt(model_.classTable().rowCount() - 1);
    });
    connect(removeRow, &QPushButton::clicked, this, [this] {
        ClassTableModel& table = model_.classTable();
        // The button takes no focus, and the current cell is still the one the user was on.
        // Without a current cell the last row goes: of 12 rows, the one with index 11.
        const QModelIndex current = classView_->currentIndex();
        table.removeRowAt(current.isValid() ? current.row() : table.rowCount() - 1);
    });
    return classPage;
}

// The conclusion in words, and beside it why it comes out so: what the class
// copies at the end of the lesson. On a small screen in the presentation's
// large type the words scroll rather than being cut.
QWidget* LabWindow::buildConclusionPage(QWidget* parent) {
    auto* conclusionScroll = new QScrollArea(parent);
    // The page follows the width of the scroll area, so the wrapped texts break anew when the
    // window changes.
    conclusionScroll->setWidgetResizable(true);
    conclusionScroll->setFrameShape(QFrame::NoFrame);
    auto* conclusionPage = new QWidget(conclusionScroll);
    auto* conclusionLayout = new QHBoxLayout(conclusionPage);
    sentence_ = new QLabel(conclusionPage);
    sentence_->setObjectName("Sentence");
    sentence_->setWordWrap(true);
    sentence_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // So that the sentence can be marked with the mouse and copied.
    sentence_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Under the words, the way to all of it on one screen for the close of the lesson.
    auto* sentenceColumn = new QVBoxLayout;
    sentenceColumn->addWidget(sentence_);
    auto* oneScreen = new QPushButton(NumoraLab::tr("On one screen (F9)"), conclusionPage);
    oneScreen->setObjectName("OneScreen");
    connect(oneScreen, &QPushButton::clicked, this, [this] { setProjectorView(true); });
    sentenceColumn->addWidget(oneScreen, 0, Qt::AlignLeft);
    // The stretch takes the spare height, which keeps the sentence and the button together at the
    // top.
    sentenceColumn->addStretch(1);
    conclusionLayout->addLayout(sentenceColumn, 1);
    // The reasons are set here, when the page is built, and are read as markup.
    why_ = new QLabel(whyText(), conclusionPage);
    why_->setObjectName("Why");
    why_->setTextFormat(Qt::RichText);
    why_->setWordWrap(true);
    why_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Beside the reasons, why the middle is easy to reach: the picture the
    // page shows too, at a few lines' height, its caption in words.
    auto* whyColumn = new QVBoxLayout;
    whyColumn->addWidget(why_);
    auto* reach = new QSvgWidget(QStringLiteral(":/pictures/reach_middle_corner.svg"), conclusionPage);
    reach->setObjectName("ReachPicture");
    // The drawing's own size, used only for its proportions.
    const QSize drawn = reach->renderer()->defaultSize();
    // Five lines of the window's font as it is when the page is built.
    const int pictureHeight = 5 * fontMetrics().lineSpacing();
    // Keeps the proportions: a drawing of 300 by 150 at a line spacing of 20 becomes 100 high and
    // 300 * 100 / 150 = 200 wide. The product comes before the division, as whole numbers would
    // otherwise lose the fraction. The max keeps the divisor above zero when the picture did not
    // load and has no height.
    reach->setFixedSize(drawn.width() * pictureHeight / std::max(1, drawn.height()), pictureHeight);
    const QString reachWords = NumoraLab::tr(
        "Waiting in the middle, he can be reached in one step from 8 points; waiting in a corner, from only 3.");
    // A screen reader gets the caption's words for the picture, which has no text of its own to
    // offer.
    reach->setAccessibleName(reachWords);
    auto* reachCaption = new QLabel(reachWords, conclusionPage);
    reachCaption->setObjectName("ReachCaption");
    reachCaption->setWordWrap(true);
    whyColumn->addWidget(reach);
    whyColumn->addWidget(reachCaption);
    whyColumn->addStretch(1);
    conclusionLayout->addLayout(whyColumn, 1);
    // Set once the page has its layout, as QScrollArea needs; the scroll area then owns the page.
    conclusionScroll->setWidget(conclusionPage);
    return conclusionScroll;
}

void LabWindow::connectPieces() {
    connect(board_, &BoardWidget::walkerPlaced, this, &LabWindow::placeWalker);
    // A change in one box sends all four values, so choosePoints gets two whole points.
    // valueChanged also fires when code gives a box a new value, one box at a time, so whoever
    // sets several of them passes through mixed points unless the signals are blocked.
    for (QSpinBox* box : {momoX_, momoY_, dogX_, dogY_})
        connect(box, &QSpinBox::valueChanged, this, [this] {
            choosePoints({momoX_->value(), momoY_->value()}, {dogX_->value(), dogY_->value()});
        });
    // A click on the map moves the dog only; Momotaro's point is read from the model at the time
    // of the click.
    connect(map_, &MapWidget::dogChosen, this, [this](LatticePoint dog) { choosePoints(model_.momo(), dog); });
    // Connected after the list was filled, so the first entry becoming current then did not set
    // the speed: race_ keeps its own until the choice changes.
    connect(speed_, &QComboBox::currentIndexChanged, this, [this](int i) {
        race_.setSpeed(static_cast<Race::Speed>(i));
        showRace();
    });
    // One button for both: what it does is decided by whether the race runs at the time of the
    // click.
    connect(startPause_, &QPushButton::clicked, this, [this] {
        if (race_.isRunning()) race_.pause();
        else race_.start();
    });
    ClassTableModel& table = model_.classTable();
    // The table sends the text it did not take, and the user is told that it is no count.
    connect(&table, &ClassTableModel::refused, this, [this](const QString& text) { tellUser(notACount(text)); });
    // Changed cells arrive as dataChanged and a table replaced as a whole as modelReset. Of the
    // table's signals these two lead to classChanged here, so a change that the figures must
    // follow has to send one of them.
    connect(&table, &QAbstractItemModel::dataChanged, this, &LabWindow::classChanged);
    connect(&table, &QAbstractItemModel::modelReset, this, &LabWindow::classChanged);
    // cleanChanged comes when the undo stack enters or leaves its clean state, not at each edit,
    // so a second edit in a row does not start the timer from here.
    connect(&table.undoStack(), &QUndoStack::cleanChanged, this, [this] { sessionTimer_.start(); });
    // Wired like the typed table, since either of the two can be the one that holds the class's
    // counts.
    ClassRunsModel& runs = model_.classRuns();
    connect(&runs, &ClassRunsModel::refused, this, [this](const QString& text) { tellUser(notACount(text)); });
    connect(&runs, &QAbstractItemModel::dataChanged, this, &LabWindow::classChanged);
    connect(&runs, &QAbstractItemModel::modelReset, this, &LabWindow::classChanged);
    // A result that comes in later takes the same path as an edit, so what is shown is brought up
    // to date in one place.
    connect(&model_, &LabModel::runsCheckedReady, this, &LabWindow::classChanged);
}

}  // namespace numora::lab
