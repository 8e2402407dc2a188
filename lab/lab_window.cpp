#include "lab/lab_window.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLocale>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QSaveFile>
#include <QShortcut>
#include <QScreen>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QUndoStack>
#include <QVBoxLayout>
#include <QWindow>

#include "charts/charts.h"
#include "checked_file/checked_file.h"
#include <cmath>
#include <utility>

#include "lab/board_widget.h"
#include "lab/chart_widgets.h"
#include "lab/class_file.h"
#include "lab/column_chooser.h"
#include "lab/lab_text.h"
#include "engine/kept_rows.h"

namespace numora::lab {
namespace {

// A coordinate that may be typed with the input method on: full-width digits
// read as digits.
class CoordinateBox final : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    QValidator::State validate(QString& input, int& pos) const override {
        QString folded = halfWidth(input);
        return QSpinBox::validate(folded, pos);
    }
    int valueFromText(const QString& text) const override { return QSpinBox::valueFromText(halfWidth(text)); }
    void fixup(QString& input) const override {
        input = halfWidth(input);
        QSpinBox::fixup(input);
    }

private:
    static QString halfWidth(QString text) {
        for (QChar& c : text)
            if (c.unicode() >= 0xFF10 && c.unicode() <= 0xFF19) c = QChar(u'0' + (c.unicode() - 0xFF10));
        return text;
    }
};

QSpinBox* coordinateBox(QWidget* parent, const char* name) {
    auto* box = new CoordinateBox(parent);
    box->setObjectName(name);
    box->setRange(0, 10);
    return box;
}

std::vector<int> column(const ClassRows& rows, bool both) {
    std::vector<int> out;
    for (const ClassRow& row : rows)
        if (const std::optional<int>& v = both ? row.both : row.one) out.push_back(*v);
    return out;
}

QString meanOf(const std::vector<int>& counts) {
    if (counts.empty()) return QStringLiteral("–");
    double sum = 0;
    for (int c : counts) sum += c;
    return shown(sum / static_cast<double>(counts.size()), 2);
}

}  // namespace

LabWindow::LabWindow(LabModel& model, Race& race, QWidget* parent) : QMainWindow(parent), model_(model), race_(race) {
    setObjectName("LabWindow");
    setWindowTitle(NumoraLab::tr("The meeting experiment — the answer"));
    // Messages quote the user's cells and file names, so they are plain text:
    // markup in a cell must not turn into formatting.
    tellUser = [this](const QString& message) {
        QMessageBox box(QMessageBox::Warning, windowTitle(), message, QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    };
    chooseColumns = [this](const engine::ClassTable& table) { return chooseCountColumns(this, table); };
    askToSave = [this] {
        return QMessageBox::question(
            this, windowTitle(),
            NumoraLab::tr("The class's results have changed since they were last saved. Save them?"),
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    };
    chooseSavePath = [this] {
        return QFileDialog::getSaveFileName(this, NumoraLab::tr("Save class results"),
                                            classFile_.isEmpty() ? NumoraLab::tr("class-results.csv") : classFile_,
                                            NumoraLab::tr("CSV files (*.csv)"));
    };
    askDiscardRace = [this](long long runs) {
        // Each button says what it does: Qt's own "Discard" reads as throwing
        // away the change of points, the opposite of what it did.
        QMessageBox box(QMessageBox::Question, windowTitle(),
                        NumoraLab::tr("The race has %1 runs from the starting points shown. Discard them and "
                                      "start over from the new points?")
                            .arg(QLocale().toString(runs)),
                        QMessageBox::NoButton, this);
        QPushButton* discard = box.addButton(NumoraLab::tr("Discard the race"), QMessageBox::DestructiveRole);
        discard->setObjectName("DiscardRace");
        QPushButton* keep = box.addButton(NumoraLab::tr("Put the points back"), QMessageBox::RejectRole);
        keep->setObjectName("KeepRace");
        box.setDefaultButton(keep);
        box.setEscapeButton(keep);
        box.exec();
        return box.clickedButton() == discard;
    };
    sessionTimer_.setSingleShot(true);
    sessionTimer_.setInterval(500);
    connect(&sessionTimer_, &QTimer::timeout, this, &LabWindow::saveSession);
    buildLayout();
    buildMenus();
    connect(&model_, &LabModel::pointsChanged, this, &LabWindow::showPoints);
    connect(&model_, &LabModel::answerReady, this, &LabWindow::showAnswer);
    connect(&model_, &LabModel::shareReady, this, &LabWindow::showAnswer);
    connect(&model_, &LabModel::mapReady, this, [this] { map_->setMap(model_.map()); });
    connect(&race_, &Race::changed, this, &LabWindow::showRace);
    showPoints();
    showAnswer();
    showRace();
    map_->setMap(model_.map());
}

void LabWindow::buildLayout() {
    auto* central = new QWidget(this);
    auto* grid = new QGridLayout(central);

    auto* pointsBox = new QGroupBox(NumoraLab::tr("Starting points"), central);
    auto* pointsLayout = new QVBoxLayout(pointsBox);
    board_ = new BoardWidget(true, pointsBox);
    board_->setObjectName("Board");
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
    grid->addWidget(pointsBox, 0, 0);

    auto* answerBox = new QGroupBox(NumoraLab::tr("The answer: expected meetings in one 180-second run"), central);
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
    figures_->setTextFormat(Qt::RichText);
    answerLayout->addWidget(figures_);
    pairedShare_ = new QLabel(answerBox);
    pairedShare_->setObjectName("PairedShare");
    pairedShare_->setWordWrap(true);
    answerLayout->addWidget(pairedShare_);
    grid->addWidget(answerBox, 0, 1);

    auto* tabs = new QTabWidget(central);
    tabs->setObjectName("Tabs");
    // The race.
    auto* racePage = new QWidget(tabs);
    auto* raceLayout = new QGridLayout(racePage);
    auto* controls = new QHBoxLayout;
    speed_ = new QComboBox(racePage);
    speed_->setObjectName("Speed");
    speed_->setAccessibleName(NumoraLab::tr("Speed"));
    speed_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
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
    raceLayout->setColumnStretch(1, 3);
    raceLayout->setColumnStretch(0, 1);
    raceLayout->setColumnStretch(2, 1);
    tabs->addTab(racePage, NumoraLab::tr("The race"));
    // The map.
    auto* mapPage = new QWidget(tabs);
    auto* mapLayout = new QHBoxLayout(mapPage);
    map_ = new MapWidget(mapPage);
    map_->setObjectName("Map");
    mapLayout->addWidget(map_, 3);
    mapLegend_ =
        new QLabel(NumoraLab::tr("Each cell is a starting point of the dog; M is Momotaro's. Blue: \"when both move\" "
                                 "meets more often in one run; the darker, the more. The letter: the mode that meets "
                                 "sooner per step walked, B when both move, W when one moves. Click a cell to move the "
                                 "dog there."),
                   mapPage);
    mapLegend_->setObjectName("MapLegend");
    mapLegend_->setWordWrap(true);
    mapLegend_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mapLayout->addWidget(mapLegend_, 2);
    tabs->addTab(mapPage, NumoraLab::tr("The map"));
    // The class's results.
    auto* classPage = new QWidget(tabs);
    auto* classLayout = new QVBoxLayout(classPage);
    classView_ = new QTableView(classPage);
    classView_->setObjectName("ClassTable");
    classView_->setModel(&model_.classTable());
    classView_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Paste and clear act on the table when it has the focus; a cell being
    // edited keeps the keys for its own text.
    auto* paste = new QAction(NumoraLab::tr("Paste"), classView_);
    paste->setShortcut(QKeySequence::Paste);
    paste->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(paste, &QAction::triggered, this, &LabWindow::pasteIntoClassTable);
    auto* clear = new QAction(NumoraLab::tr("Clear"), classView_);
    clear->setShortcuts({QKeySequence::Delete, QKeySequence(Qt::Key_Backspace)});
    clear->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(clear, &QAction::triggered, this,
            [this] { model_.classTable().clearCells(classView_->selectionModel()->selectedIndexes()); });
    classView_->addActions({paste, clear});
    classLayout->addWidget(new QLabel(
        NumoraLab::tr("Type the meeting counts (ヌモラ回数) of the class's runs, one run per row."), classPage));
    classLayout->addWidget(classView_, 1);
    auto* rowButtons = new QHBoxLayout;
    auto* addRow = new QPushButton(NumoraLab::tr("Add a row"), classPage);
    auto* removeRow = new QPushButton(NumoraLab::tr("Remove the row"), classPage);
    classSummary_ = new QLabel(classPage);
    classSummary_->setObjectName("ClassSummary");
    classSummary_->setWordWrap(true);
    rowButtons->addWidget(addRow);
    rowButtons->addWidget(removeRow);
    rowButtons->addWidget(classSummary_, 1);
    classLayout->addLayout(rowButtons);
    tabs->addTab(classPage, NumoraLab::tr("The class's results"));
    // The conclusion in words, and beside it why it comes out so: what the
    // class copies at the end of the lesson. On a small screen in the
    // presentation's large type the words scroll rather than being cut.
    auto* conclusionScroll = new QScrollArea(tabs);
    conclusionScroll->setWidgetResizable(true);
    conclusionScroll->setFrameShape(QFrame::NoFrame);
    auto* conclusionPage = new QWidget(conclusionScroll);
    auto* conclusionLayout = new QHBoxLayout(conclusionPage);
    sentence_ = new QLabel(conclusionPage);
    sentence_->setObjectName("Sentence");
    sentence_->setWordWrap(true);
    sentence_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    sentence_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    conclusionLayout->addWidget(sentence_, 1);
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
    const QSize drawn = reach->renderer()->defaultSize();
    const int pictureHeight = 5 * fontMetrics().lineSpacing();
    reach->setFixedSize(drawn.width() * pictureHeight / std::max(1, drawn.height()), pictureHeight);
    const QString reachWords = NumoraLab::tr(
        "Waiting in the middle, he can be reached in one step from 8 points; waiting in a corner, from only 3.");
    reach->setAccessibleName(reachWords);
    auto* reachCaption = new QLabel(reachWords, conclusionPage);
    reachCaption->setObjectName("ReachCaption");
    reachCaption->setWordWrap(true);
    whyColumn->addWidget(reach);
    whyColumn->addWidget(reachCaption);
    whyColumn->addStretch(1);
    conclusionLayout->addLayout(whyColumn, 1);
    conclusionScroll->setWidget(conclusionPage);
    tabs->addTab(conclusionScroll, NumoraLab::tr("The conclusion"));
    grid->addWidget(tabs, 1, 0, 1, 2);
    grid->setRowStretch(0, 2);
    grid->setRowStretch(1, 3);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
    setCentralWidget(central);

    connect(board_, &BoardWidget::walkerPlaced, this, &LabWindow::placeWalker);
    for (QSpinBox* box : {momoX_, momoY_, dogX_, dogY_})
        connect(box, &QSpinBox::valueChanged, this, [this] {
            choosePoints({momoX_->value(), momoY_->value()}, {dogX_->value(), dogY_->value()});
        });
    connect(map_, &MapWidget::dogChosen, this, [this](LatticePoint dog) { choosePoints(model_.momo(), dog); });
    connect(speed_, &QComboBox::currentIndexChanged, this, [this](int i) {
        race_.setSpeed(static_cast<Race::Speed>(i));
        showRace();
    });
    connect(startPause_, &QPushButton::clicked, this, [this] {
        if (race_.isRunning()) race_.pause();
        else race_.start();
    });
    connect(reset, &QPushButton::clicked, &race_, &Race::reset);
    connect(addRow, &QPushButton::clicked, this, [this] {
        if (!model_.classTable().appendRow())
            tellUser(NumoraLab::tr("The table holds at most %1 rows.").arg(kMaxClassRows));
    });
    connect(removeRow, &QPushButton::clicked, this, [this] {
        ClassTableModel& table = model_.classTable();
        const QModelIndex current = classView_->currentIndex();
        table.removeRowAt(current.isValid() ? current.row() : table.rowCount() - 1);
    });
    ClassTableModel& table = model_.classTable();
    connect(&table, &ClassTableModel::refused, this, [this](const QString& text) { tellUser(notACount(text)); });
    connect(&table, &QAbstractItemModel::dataChanged, this, &LabWindow::classChanged);
    connect(&table, &QAbstractItemModel::modelReset, this, &LabWindow::classChanged);
    connect(&table.undoStack(), &QUndoStack::cleanChanged, this, [this] { sessionTimer_.start(); });
}

void LabWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(NumoraLab::tr("&File"));
    file->addAction(NumoraLab::tr("&New class"), QKeySequence::New, this, &LabWindow::newClass);
    file->addAction(NumoraLab::tr("&Open class results…"), QKeySequence::Open, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, NumoraLab::tr("Open class results"), QString(),
                                                          NumoraLab::tr("Tables (*.csv *.tsv *.txt);;All files (*)"));
        if (!path.isEmpty()) openClassFile(path);
    });
    file->addAction(NumoraLab::tr("&Save class results…"), QKeySequence::Save, this, &LabWindow::saveClassAs);
    file->addAction(NumoraLab::tr("&Handout (PDF)…"), this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, NumoraLab::tr("Handout"), NumoraLab::tr("handout.pdf"),
                                                          NumoraLab::tr("PDF files (*.pdf)"));
        if (!path.isEmpty()) writeHandout(path);
    });
    file->addAction(NumoraLab::tr("&Print the handout…"), QKeySequence::Print, this, &LabWindow::printHandout);
    file->addSeparator();
    file->addAction(NumoraLab::tr("&Quit"), QKeySequence::Quit, this, &QWidget::close);
    QMenu* edit = menuBar()->addMenu(NumoraLab::tr("&Edit"));
    QAction* undo = model_.classTable().undoStack().createUndoAction(this, NumoraLab::tr("&Undo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = model_.classTable().undoStack().createRedoAction(this, NumoraLab::tr("&Redo"));
    redo->setShortcut(QKeySequence::Redo);
    edit->addAction(undo);
    edit->addAction(redo);
    QMenu* view = menuBar()->addMenu(NumoraLab::tr("&View"));
    presentationAction_ = view->addAction(NumoraLab::tr("&Full screen for the projector"));
    presentationAction_->setCheckable(true);
    presentationAction_->setShortcut(QKeySequence(Qt::Key_F11));
    connect(presentationAction_, &QAction::triggered, this, [this] { setPresentation(!presentation_); });
    // The menu bar is hidden in the presentation mode: its keys belong to the window.
    addAction(presentationAction_);
    auto* leave = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(leave, &QShortcut::activated, this, [this] {
        if (presentation_) setPresentation(false);
    });
    QMenu* help = menuBar()->addMenu(NumoraLab::tr("&Help"));
    help->addAction(NumoraLab::tr("The teachers' &guide"), QKeySequence::HelpContents, this, [this] { openGuide(); });
}

void LabWindow::setTextPixels(int px) {
    QFont body = font();
    body.setPixelSize(px);
    setFont(body);
    QFont big = enlarged(body, 1.15);
    big.setBold(true);
    sentence_->setFont(big);
    // Every piece's least size in lines of its text, so that the window's
    // least size follows the text and a screen too small for it shows as a
    // smaller text rather than as pieces on top of each other.
    const int line = QFontMetrics(body).height();
    board_->setMinimumSize(line * 8, line * 8);
    for (BoardWidget* board : raceBoards_) board->setMinimumSize(line * 6, line * 6);
    for (QLabel* status : laneStatus_) status->setMinimumHeight(line + line / 4);
    bars_->setMinimumSize(line * 12, line * 3);
    histogram_->setMinimumSize(line * 14, line * 8);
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
    for (; px > least; --px) {
        setTextPixels(px);
        const QSize needs = minimumSizeHint();
        if (needs.width() <= room.width() && needs.height() <= room.height()) return px;
    }
    setTextPixels(least);
    return least;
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
    fitText(std::max(12, available.height() / 45), 8, available.size() - frame);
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

QString LabWindow::guidePath() {
    const QStringList candidates{
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/doc/numora/guide.ja.md"),
        QStringLiteral(NUMORA_SOURCE_GUIDE),
    };
    for (const QString& path : candidates)
        if (QFileInfo(path).isFile()) return QFileInfo(path).canonicalFilePath();
    return {};
}

QWidget* LabWindow::openGuide() {
    const QString path = guidePath();
    if (path.isEmpty()) {
        tellUser(NumoraLab::tr("The teachers' guide is not installed (guide.ja.md in share/doc/numora)."));
        return nullptr;
    }
    auto* browser = new QTextBrowser;
    browser->setAttribute(Qt::WA_DeleteOnClose);
    browser->setObjectName("Guide");
    browser->setWindowTitle(NumoraLab::tr("The teachers' guide"));
    browser->setOpenExternalLinks(true);
    browser->setSource(QUrl::fromLocalFile(path), QTextDocument::MarkdownResource);
    // Beside the lab, inside the screen's available area with its frame.
    const QRect available = screen()->availableGeometry();
    const QSize size(
        std::min(available.width() - 40, std::max(available.width() / 2, fontMetrics().averageCharWidth() * 70)),
        available.height() * 85 / 100);
    browser->resize(size);
    browser->move(available.right() - size.width() - 20, available.top() + 10);
    browser->show();
    return browser;
}

void LabWindow::placeWalker(Walker walker, LatticePoint point) {
    if (walker == Walker::Momotaro) choosePoints(point, model_.dog());
    else choosePoints(model_.momo(), point);
}

void LabWindow::choosePoints(LatticePoint momo, LatticePoint dog) {
    if (momo == model_.momo() && dog == model_.dog()) return;
    if (race_.runs() > 0) {
        // The race goes on only after the answer; meanwhile it stands still.
        const bool wasRunning = race_.isRunning();
        race_.pause();
        if (!askDiscardRace(race_.runs())) {
            showPoints();  // the board and the boxes go back to the race's points
            if (wasRunning) race_.start();
            return;
        }
    }
    model_.setPoints(momo, dog);
    sessionTimer_.start();
}

void LabWindow::showPoints() {
    const LatticePoint momo = model_.momo(), dog = model_.dog();
    board_->setPoints(momo, dog);
    const std::pair<QSpinBox*, int> values[] = {{momoX_, momo.x}, {momoY_, momo.y}, {dogX_, dog.x}, {dogY_, dog.y}};
    for (const auto& [box, v] : values) {
        const QSignalBlocker quiet(box);
        box->setValue(v);
    }
    map_->setDog(dog);
    if (racePoints_ != std::pair{momo, dog}) {
        racePoints_ = std::pair{momo, dog};
        race_.setPoints(momo, dog);
    }
    showAnswer();
}

void LabWindow::showAnswer() {
    const std::optional<Answer>& a = model_.answer();
    const bool current = a && a->momo == model_.momo() && a->dog == model_.dog();
    if (!current) {
        bars_->setValues(std::nullopt, std::nullopt);
        histogram_->setExactMeans(std::nullopt, std::nullopt);
        figures_->setText(NumoraLab::tr("computing…"));
        pairedShare_->clear();
        sentence_->clear();
        return;
    }
    bars_->setValues(a->both.meetingsPerRun, a->one.meetingsPerRun);
    histogram_->setExactMeans(a->both.meetingsPerRun, a->one.meetingsPerRun);
    const std::optional<PairedShare>& s = model_.share();
    const bool shareCurrent = s && s->momo == a->momo && s->dog == a->dog;
    QString rows;
    const auto row = [&rows](const QString& name, const QString& both, const QString& one) {
        rows +=
            QStringLiteral("<tr><td>%1</td><td align=right>&nbsp;&nbsp;%2</td><td align=right>&nbsp;&nbsp;%3</td></tr>")
                .arg(name.toHtmlEscaped(), both, one);
    };
    row(QString(), QStringLiteral("<b>%1</b>").arg(modeName(kBothMove).toHtmlEscaped()),
        QStringLiteral("<b>%1</b>").arg(modeName(kOneMoves).toHtmlEscaped()));
    row(NumoraLab::tr("seconds to the first meeting"), shown(a->both.expectedSecondsToMeet, 1),
        shown(a->one.expectedSecondsToMeet, 1));
    row(NumoraLab::tr("steps to the first meeting"), shown(a->both.expectedStepsToMeet, 1),
        shown(a->one.expectedStepsToMeet, 1));
    row(NumoraLab::tr("meetings per 1000 steps in the long run"), shown(a->both.meetingsPer1000Steps, 2),
        shown(a->one.meetingsPer1000Steps, 2));
    figures_->setText(QStringLiteral("<table>%1</table>").arg(rows));
    pairedShare_->setText(
        shareCurrent ? NumoraLab::tr("Run by run, \"when one moves\" met as often or more often in %1 % of the pairs "
                                     "of runs (%2 simulated pairs).")
                           .arg(shown(100 * s->waitingAsOftenOrMore, 1))
                           .arg(s->pairs)
                     : NumoraLab::tr("Simulating pairs of runs…"));
    sentence_->setText(answerSentence(*a));
}

void LabWindow::showRace() {
    for (int lane = 0; lane < 2; ++lane) raceBoards_[lane]->setPoints(race_.momo(lane), race_.dog(lane));
    histogram_->setRuns(race_.tally(0).runsWithCount(), race_.tally(1).runsWithCount());
    // Grouped by thousands in the user's language (180,600), for the back of the room.
    raceCount_->setText(NumoraLab::tr("%1 runs of each mode").arg(QLocale().toString(race_.runs())));
    // At a pace that can be watched, each lane's clock and meetings of the run it plays.
    const bool watched = race_.speed() != Race::Speed::Fastest;
    for (int lane = 0; lane < 2; ++lane)
        laneStatus_[lane]->setText(watched ? NumoraLab::tr("%1 s, %2 meetings")
                                                 .arg(shown(race_.elapsedSeconds(lane), 1))
                                                 .arg(race_.meetCount(lane))
                                           : QStringLiteral("–"));
    startPause_->setText(race_.isRunning() ? NumoraLab::tr("Pause") : NumoraLab::tr("Start"));
}

void LabWindow::setClassRows(const ClassRows& rows) {
    model_.classTable().replaceRows(rows, NumoraLab::tr("Replace the table"));
}

void LabWindow::classChanged() {
    const ClassRows& rows = classRows();
    const std::vector<int> both = column(rows, true), one = column(rows, false);
    histogram_->setClassCounts(both, one);
    classSummary_->setText(NumoraLab::tr("The class's mean: %1 %2, %3 %4")
                               .arg(modeName(kBothMove), meanOf(both), modeName(kOneMoves), meanOf(one)));
    sessionTimer_.start();
}

void LabWindow::pasteIntoClassTable() {
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty()) return;
    QModelIndex at = classView_->currentIndex();
    const QModelIndexList selected = classView_->selectionModel()->selectedIndexes();
    for (const QModelIndex& i : selected)
        if (!at.isValid() || i.row() < at.row() || (i.row() == at.row() && i.column() < at.column())) at = i;
    using O = engine::PastedRows::Outcome;
    ClassTableModel::PasteOutcome pasted = model_.classTable().paste(at, text);
    if (pasted.outcome == O::NeedsColumns) {
        const std::optional<engine::CountColumns> chosen = chooseColumns(pasted.table);
        if (!chosen) return;  // the teacher cancelled: nothing to tell
        pasted = model_.classTable().paste(at, text, chosen);
    }
    switch (pasted.outcome) {
    case O::Pasted:
    case O::NeedsColumns: break;
    case O::BadCell:
        tellUser(
            NumoraLab::tr("Nothing was pasted. Line %1: %2").arg(QString::number(pasted.line), notACount(pasted.cell)));
        break;
    case O::UnclosedQuote:
        tellUser(NumoraLab::tr("Nothing was pasted. Line %1: a quotation mark (\") is not closed.").arg(pasted.line));
        break;
    case O::TooManyRows:
        tellUser(NumoraLab::tr("Nothing was pasted: the table holds at most %1 rows.").arg(kMaxClassRows));
        break;
    }
}

bool LabWindow::openClassFile(const QString& path) {
    const auto refuse = [&](const QString& why) {
        tellUser(NumoraLab::tr("%1 was not read, and nothing on screen changed. %2").arg(shownText(path, 200), why));
        return false;
    };
    const auto bytes = readUserFile(path, static_cast<qint64>(engine::kMaxClassFileBytes));
    if (const auto* problem = std::get_if<QString>(&bytes)) {
        tellUser(*problem + QLatin1Char(' ') + NumoraLab::tr("Nothing on screen changed."));
        return false;
    }
    if (const QString problem = classBytesProblem(std::get<QByteArray>(bytes)); !problem.isEmpty())
        return refuse(problem);
    const std::optional<QString> text = decodeClassText(std::get<QByteArray>(bytes));
    if (!text)
        return refuse(
            NumoraLab::tr("The file is not text in UTF-8 or Shift_JIS. In the spreadsheet, choose \"Save "
                          "As\" with the type \"CSV UTF-8 (comma delimited)\", then open that file."));
    const std::string utf8 = text->toStdString();
    engine::ClassTable table = engine::readClassTable(utf8);
    if (table.error == engine::ClassTableError::NeedsColumns) {
        const std::optional<engine::CountColumns> chosen = chooseColumns(table);
        if (!chosen) return false;  // the teacher cancelled: nothing to tell
        table = engine::readClassTable(utf8, chosen);
    }
    if (table.error != engine::ClassTableError::None) return refuse(classTableProblem(table));
    if (model_.classTable().hasUnsavedCounts() && settleUnsavedRows() == QMessageBox::Cancel) return false;
    model_.classTable().replaceRows(table.rows, NumoraLab::tr("Open class results"));
    model_.classTable().markSaved();
    classFile_ = path;
    return true;
}

void LabWindow::openClassFileOnceShown(const QString& path) {
    fileOnceShown_ = path;
    QWindow* window = windowHandle();
    if (window && window->isExposed()) {
        QTimer::singleShot(0, this, [this] { openClassFile(std::exchange(fileOnceShown_, QString())); });
        return;
    }
    // The native window exists from here on, and its first exposure is the
    // moment the window manager has put it on the screen.
    winId();
    windowHandle()->installEventFilter(this);
}

bool LabWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed() &&
        !fileOnceShown_.isEmpty()) {
        windowHandle()->removeEventFilter(this);
        // After the exposure has been handled, so that the window is drawn
        // below the question.
        QTimer::singleShot(0, this, [this] {
            if (!fileOnceShown_.isEmpty()) openClassFile(std::exchange(fileOnceShown_, QString()));
        });
    }
    return QMainWindow::eventFilter(watched, event);
}

bool LabWindow::saveClassFile(const QString& path) {
    if (const auto problem = writeFileWhole(path, formatClassFile(classRows()))) {
        tellUser(*problem);
        return false;
    }
    model_.classTable().markSaved();
    classFile_ = path;
    return true;
}

QMessageBox::StandardButton LabWindow::settleUnsavedRows() {
    switch (askToSave()) {
    case QMessageBox::Save: {
        const QString path = chooseSavePath();
        return !path.isEmpty() && saveClassFile(path) ? QMessageBox::Save : QMessageBox::Cancel;
    }
    case QMessageBox::Discard: return QMessageBox::Discard;
    default: return QMessageBox::Cancel;
    }
}

bool LabWindow::newClass() {
    ClassTableModel& table = model_.classTable();
    if (table.hasUnsavedCounts() && settleUnsavedRows() == QMessageBox::Cancel) return false;
    table.replaceRows({}, NumoraLab::tr("New class"));
    // The empty table is the new class's starting state: quitting with it
    // asks nothing, and Undo brings the last class back as unsaved.
    table.markSaved();
    classFile_.clear();
    return true;
}

void LabWindow::saveClassAs() {
    const QString path = chooseSavePath();
    if (!path.isEmpty()) saveClassFile(path);
}

Answer LabWindow::currentAnswer() const {
    const std::optional<Answer>& a = model_.answer();
    if (a && a->momo == model_.momo() && a->dog == model_.dog()) return *a;
    return exactAnswer(model_.momo(), model_.dog());
}

void LabWindow::paintHandout(QPagedPaintDevice& device) {
    // A4 with margins any printer keeps, text no smaller than 10 points, and
    // nothing told by colour alone.
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter);
    QPainter p(&device);
    if (!p.isActive()) return;
    const Answer a = currentAnswer();
    const QRectF page(0, 0, device.width(), device.height());
    const auto font = [this](double points, bool bold = false) {
        QFont f(QApplication::font().family());
        f.setPointSizeF(points);
        f.setBold(bold);
        return f;
    };
    double y = 0;
    const auto paragraph = [&](const QString& text, const QFont& f, double spaceAfter = 0.5) {
        p.setFont(f);
        const QRectF box = p.boundingRect(QRectF(0, y, page.width(), page.height()), Qt::TextWordWrap, text);
        p.drawText(QRectF(0, y, page.width(), box.height()), Qt::TextWordWrap, text);
        y += box.height() + spaceAfter * QFontMetricsF(f, &device).height();
    };
    p.setPen(Qt::black);
    paragraph(NumoraLab::tr("The meeting experiment — the answer"), font(16, true));
    paragraph(NumoraLab::tr("Starting points: Momotaro (%1, %2), the dog (%3, %4).")
                  .arg(QString::number(a.momo.x), QString::number(a.momo.y), QString::number(a.dog.x),
                       QString::number(a.dog.y)),
              font(11));
    paragraph(answerSentence(a), font(12, true));

    // The figures as a ruled table.
    const QFont body = font(11);
    p.setFont(body);
    const QFontMetricsF fm(body, &device);
    const double rowHeight = fm.height() * 1.5;
    const double nameWidth = page.width() * 0.5, valueWidth = page.width() * 0.25;
    const QString rows[5][3] = {
        {QString(), modeName(kBothMove), modeName(kOneMoves)},
        {NumoraLab::tr("meetings in one run (expected)"), shown(a.both.meetingsPerRun, 2),
         shown(a.one.meetingsPerRun, 2)},
        {NumoraLab::tr("seconds to the first meeting"), shown(a.both.expectedSecondsToMeet, 1),
         shown(a.one.expectedSecondsToMeet, 1)},
        {NumoraLab::tr("steps to the first meeting"), shown(a.both.expectedStepsToMeet, 1),
         shown(a.one.expectedStepsToMeet, 1)},
        {NumoraLab::tr("meetings per 1000 steps in the long run"), shown(a.both.meetingsPer1000Steps, 2),
         shown(a.one.meetingsPer1000Steps, 2)},
    };
    for (int r = 0; r < 5; ++r) {
        p.setFont(font(11, r == 0));
        p.drawText(QRectF(0, y, nameWidth, rowHeight), Qt::AlignLeft | Qt::AlignVCenter, rows[r][0]);
        for (int c = 1; c < 3; ++c)
            p.drawText(QRectF(nameWidth + (c - 1) * valueWidth, y, valueWidth - fm.averageCharWidth(), rowHeight),
                       Qt::AlignRight | Qt::AlignVCenter, rows[r][c]);
        y += rowHeight;
        p.drawLine(QPointF(0, y), QPointF(page.width(), y));
    }
    y += fm.height() * 0.5;
    paragraph(NumoraLab::tr("Searching together meets %1 times as often per run.").arg(shown(a.ratio(), 2)), body);
    const std::optional<PairedShare>& s = model_.share();
    if (s && s->momo == a.momo && s->dog == a.dog)
        paragraph(NumoraLab::tr("In %1 % of single runs, waiting met as often or more often (%2 simulated pairs).")
                      .arg(shown(100 * s->waitingAsOftenOrMore, 1), QString::number(s->pairs)),
                  body);
    // Why, under its title, one paragraph a point.
    const QStringList why = whyParagraphs();
    paragraph(why.first(), font(13, true), 0.3);
    for (qsizetype i = 1; i < why.size(); ++i) paragraph(QStringLiteral("• ") + why[i], body, 0.3);

    // The class's own runs, only when there are some.
    const ClassRows& classRows = model_.classTable().rows();
    const std::vector<int> both = column(classRows, true), one = column(classRows, false);
    if (!both.empty() || !one.empty()) {
        paragraph(NumoraLab::tr("The class's results"), font(13, true), 0.3);
        paragraph(NumoraLab::tr("%1 runs with both moving, mean %2; %3 runs with only the dog moving, mean %4.")
                      .arg(QString::number(both.size()), meanOf(both), QString::number(one.size()), meanOf(one)),
                  body);
    }

    // The histograms in the rest of the page, drawn from the same figures.
    const QRectF area(0, y + fm.height(), page.width(), std::min(page.height() - y - fm.height(), page.width() * 0.75));
    // Before any race and without the class's runs there is nothing to draw:
    // the chart is left out rather than printed as an empty frame.
    charts::HistogramData figures = histogram_->data();
    figures.expectedBoth = a.both.meetingsPerRun;
    figures.expectedOne = a.one.meetingsPerRun;
    figures.classBoth = both;
    figures.classOne = one;
    const long long runs = chart::runsHeld(figures);
    if (area.height() > page.height() / 6 && (runs > 0 || !both.empty() || !one.empty())) {
        paragraph(QString::fromStdString(chart::arg(charts::chartWords().runsHeld, {std::to_string(runs)})), body, 0.3);
        const QRectF rest(0, y, page.width(), std::min(page.height() - y, page.width() * 0.75));
        charts::ChartStyle style;
        style.font = font(10);
        charts::drawHistogram(p, rest, figures, style);
    }
}

bool LabWindow::writeHandout(const QString& path) {
    if (const auto problem = writeTargetProblem(path)) {
        tellUser(*problem);
        return false;
    }
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(300);
        writer.setTitle(NumoraLab::tr("The meeting experiment — the answer"));
        writer.setCreator(QStringLiteral("numora-lab"));
        paintHandout(writer);
    }
    if (pdf.isEmpty()) {
        tellUser(NumoraLab::tr("%1 could not be written.").arg(path));
        return false;
    }
    if (const auto problem = writeFileWhole(path, pdf)) {
        tellUser(*problem);
        return false;
    }
    return true;
}

void LabWindow::printHandout() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(NumoraLab::tr("Print the handout"));
    if (dialog.exec() == QDialog::Accepted) paintHandout(printer);
}

void LabWindow::closeEvent(QCloseEvent* event) {
    if (model_.classTable().isModified()) {
        switch (settleUnsavedRows()) {
        case QMessageBox::Save: break;
        case QMessageBox::Discard:
            // Discarded means back to the rows as last saved or opened, which
            // the next start shows.
            model_.classTable().revertToSaved(NumoraLab::tr("Discard"));
            break;
        default: event->ignore(); return;
        }
    }
    saveSession();
    event->accept();
}

void LabWindow::keepDamagedSession(const QString& whatWasLost, const QByteArray* bytes) {
    const QFileInfo info(sessionPath_);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString copy;
    for (int n = 1; copy.isEmpty() || QFileInfo::exists(copy); ++n)
        copy = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("-damaged-") + stamp +
               (n > 1 ? QStringLiteral("-%1").arg(n) : QString()) + QLatin1Char('.') + info.suffix();
    std::optional<QString> problem;
    QFile source(sessionPath_);
    if (bytes) problem = writeFileWhole(copy, *bytes);
    else if (!source.copy(copy)) problem = source.errorString();
    sessionBlocked_ = problem.has_value();
    const QString kept =
        sessionBlocked_
            ? NumoraLab::tr(
                  "No copy of it could be made (%1), so the lab leaves it as it is and keeps nothing of this "
                  "session: save the class's results with File > Save class results before quitting.")
                  .arg(*problem)
            : NumoraLab::tr("The damaged file is kept as %1.").arg(copy);
    tellUser(NumoraLab::tr("The class's results kept from the last time (%1) could not be read whole. %2 %3")
                 .arg(sessionPath_, whatWasLost, kept));
}

void LabWindow::keepSessionIn(const QString& path) {
    sessionPath_ = path;
    sessionBlocked_ = false;
    if (!QFileInfo(path).exists() && !QFileInfo(path).isSymLink()) return;
    const auto bytes = readUserFile(path, static_cast<qint64>(engine::kMaxClassFileBytes) * 4);
    if (const auto* problem = std::get_if<QString>(&bytes)) {
        keepDamagedSession(NumoraLab::tr("%1 The table starts empty.").arg(*problem), nullptr);
        sessionTimer_.stop();
        return;
    }
    const QByteArray& saved = std::get<QByteArray>(bytes);
    const std::string_view text(saved.constData(), static_cast<std::size_t>(saved.size()));
    const engine::KeptRows rows = engine::readKeptRows(text, "rows");
    const engine::KeptRows savedRows = engine::readKeptRows(text, "saved");
    const bool whole = !rows.blank && !rows.broken;
    const std::optional<std::pair<int, int>> momo = engine::readKeptPair(text, "momo"),
                                             dog = engine::readKeptPair(text, "dog");
    const auto point = [](const std::optional<std::pair<int, int>>& xy, LatticePoint fallback) {
        return xy ? LatticePoint{xy->first, xy->second} : fallback;
    };
    model_.setPoints(point(momo, model_.momo()), point(dog, model_.dog()));
    // The rows as last saved first, so that a discard on quitting returns to them.
    ClassTableModel& table = model_.classTable();
    if (savedRows.found) {
        table.replaceRows(savedRows.rows, NumoraLab::tr("Replace the table"));
        table.markSaved();
    }
    table.replaceRows(rows.rows, NumoraLab::tr("Replace the table"));
    const QJsonObject o = whole ? QJsonDocument::fromJson(saved).object() : QJsonObject();
    classFile_ = o["file"].toString();
    const auto lostSome = [](const engine::KeptRows& k) { return k.cut || k.unreadable > 0 || k.overLimit > 0; };
    const bool damaged = !whole || !rows.found || lostSome(rows) || (savedRows.found && lostSome(savedRows));
    // Rows read from a damaged file count as unsaved, so quitting asks.
    if (!damaged && !o["modified"].toBool()) table.markSaved();
    sessionTimer_.stop();
    if (!damaged) return;
    QStringList lost;
    if (!rows.found) lost << NumoraLab::tr("No rows could be found in it.");
    else if (rows.cut)
        lost << NumoraLab::tr("The file breaks off after row %1; the rows after it are lost.").arg(rows.rows.size());
    else if (!whole) lost << NumoraLab::tr("The end of the file is damaged.");
    if (!momo || !dog) lost << NumoraLab::tr("The starting points could not be read.");
    if (rows.unreadable > 0) {
        QStringList at;
        for (int r : rows.unreadableAt) at << QString::number(r);
        if (rows.unreadable > static_cast<int>(rows.unreadableAt.size())) at << QStringLiteral("…");
        lost << NumoraLab::tr("%n row(s) (row %1) held something other than meeting counts and were left out.", nullptr,
                              rows.unreadable)
                    .arg(at.join(QStringLiteral(", ")));
    }
    if (rows.overLimit > 0)
        lost << NumoraLab::tr("The table holds at most %1 rows; the %n row(s) after them were left out.", nullptr,
                              rows.overLimit)
                    .arg(kMaxClassRows);
    if (savedRows.found && lostSome(savedRows)) lost << NumoraLab::tr("The rows as last saved could not all be read.");
    lost << NumoraLab::tr("%n row(s) were kept in the table, as unsaved.", nullptr,
                          static_cast<int>(table.rows().size()));
    keepDamagedSession(lost.join(QLatin1Char(' ')), &saved);
}

namespace {

// Why the folder for path cannot be made: the checked writer's sentence for
// its first missing folder, which names the real cause (a read-only disk, no
// permission) where the missing folder itself would not.
std::optional<QString> folderProblem(const QString& path) {
    QDir folder = QFileInfo(path).absoluteDir();
    if (QDir().mkpath(folder.absolutePath())) return std::nullopt;
    QString missing = folder.absolutePath();
    while (!QFileInfo::exists(QFileInfo(missing).absolutePath()) && QFileInfo(missing).absolutePath() != missing)
        missing = QFileInfo(missing).absolutePath();
    if (auto problem = writeTargetProblem(missing)) return problem;
    return writeTargetProblem(path);
}

}  // namespace

void LabWindow::saveSession() {
    sessionTimer_.stop();
    if (sessionPath_.isEmpty() || sessionBlocked_) return;
    const auto rowsOf = [](const ClassRows& classRows) {
        QJsonArray rows;
        for (const ClassRow& row : classRows)
            rows.append(QJsonArray{row.both ? QJsonValue(*row.both) : QJsonValue(),
                                   row.one ? QJsonValue(*row.one) : QJsonValue()});
        return rows;
    };
    const ClassTableModel& table = model_.classTable();
    QJsonObject o{{"momo", QJsonArray{model_.momo().x, model_.momo().y}},
                  {"dog", QJsonArray{model_.dog().x, model_.dog().y}},
                  {"rows", rowsOf(table.rows())},
                  {"modified", table.isModified()},
                  {"file", classFile_}};
    if (table.isModified()) o.insert("saved", rowsOf(table.savedRows()));
    std::optional<QString> problem = folderProblem(sessionPath_);
    if (!problem) problem = writeFileWhole(sessionPath_, QJsonDocument(o).toJson(QJsonDocument::Compact));
    if (!problem) {
        sessionFailureTold_ = false;
        return;
    }
    qWarning("numora-lab: %s", qUtf8Printable(*problem));
    if (sessionFailureTold_) return;
    sessionFailureTold_ = true;
    tellUser(NumoraLab::tr("The class's results could not be kept for the next start. %1 Save them with File > Save "
                           "class results before quitting.")
                 .arg(*problem));
}

}  // namespace numora::lab
