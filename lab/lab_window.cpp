#include "lab/lab_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QSaveFile>
#include <QShortcut>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include <cmath>

#include "lab/board_widget.h"
#include "lab/charts.h"
#include "lab/lab_text.h"

namespace numora::lab {
namespace {

QSpinBox* coordinateBox(QWidget* parent, const char* name) {
    auto* box = new QSpinBox(parent);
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
    tellUser = [this](const QString& message) { QMessageBox::warning(this, windowTitle(), message); };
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
    sentence_ = new QLabel(answerBox);
    sentence_->setObjectName("Sentence");
    sentence_->setWordWrap(true);
    sentence_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    answerLayout->addWidget(sentence_);
    grid->addWidget(answerBox, 0, 1);

    auto* tabs = new QTabWidget(central);
    tabs->setObjectName("Tabs");
    // The race.
    auto* racePage = new QWidget(tabs);
    auto* raceLayout = new QGridLayout(racePage);
    auto* controls = new QHBoxLayout;
    speed_ = new QComboBox(racePage);
    speed_->setObjectName("Speed");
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
        box->addWidget(new QLabel(modeName(lane == 0 ? kBothMove : kDogMoves), racePage), 0, Qt::AlignHCenter);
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
    mapLegend_ = new QLabel(NumoraLab::tr("Each cell is a starting point of the dog; M is Momotaro's. Blue: \"when both move\" "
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
    classTable_ = new QTableWidget(0, 2, classPage);
    classTable_->setObjectName("ClassTable");
    classTable_->setHorizontalHeaderLabels({modeName(kBothMove), modeName(kDogMoves)});
    classTable_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    auto* classHint = new QLabel(NumoraLab::tr("Type the meeting counts (ヌモラ回数) of the class's runs, one run per row."),
                                 classPage);
    classHint->setWordWrap(true);
    classLayout->addWidget(classHint);
    classLayout->addWidget(classTable_, 1);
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
    grid->addWidget(tabs, 1, 0, 1, 2);
    grid->setRowStretch(0, 2);
    grid->setRowStretch(1, 3);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
    setCentralWidget(central);

    connect(board_, &BoardWidget::walkerPlaced, this, &LabWindow::placeWalker);
    for (QSpinBox* box : {momoX_, momoY_, dogX_, dogY_})
        connect(box, &QSpinBox::valueChanged, this, [this] {
            model_.setPoints({momoX_->value(), momoY_->value()}, {dogX_->value(), dogY_->value()});
        });
    connect(map_, &MapWidget::dogChosen, this, [this](LatticePoint dog) { model_.setPoints(model_.momo(), dog); });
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
        classTable_->insertRow(classTable_->rowCount());
        classChanged();
    });
    connect(removeRow, &QPushButton::clicked, this, [this] {
        const int row = classTable_->currentRow() >= 0 ? classTable_->currentRow() : classTable_->rowCount() - 1;
        if (row >= 0) classTable_->removeRow(row);
        classChanged();
    });
    connect(classTable_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (updatingClassTable_) return;
        // A cell holds a count or nothing; anything else is refused on the spot.
        const QString text = item->text().trimmed();
        bool ok = true;
        if (!text.isEmpty()) {
            const int n = text.toInt(&ok);
            ok = ok && n >= 0 && n <= kMaxCount;
        }
        if (!ok) {
            updatingClassTable_ = true;
            item->setText(QString());
            updatingClassTable_ = false;
            tellUser(NumoraLab::tr("Type a whole number from 0 to %1 (\"%2\" is not one).").arg(kMaxCount).arg(text));
        }
        classChanged();
    });
}

void LabWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(NumoraLab::tr("&File"));
    file->addAction(NumoraLab::tr("&Open class results…"), this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, NumoraLab::tr("Open class results"), QString(),
                                                          NumoraLab::tr("CSV files (*.csv)"));
        if (!path.isEmpty()) openClassFile(path);
    });
    file->addAction(NumoraLab::tr("&Save class results…"), this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, NumoraLab::tr("Save class results"),
                                                          NumoraLab::tr("class-results.csv"), NumoraLab::tr("CSV files (*.csv)"));
        if (!path.isEmpty()) saveClassFile(path);
    });
    file->addAction(NumoraLab::tr("&Handout (PDF)…"), this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, NumoraLab::tr("Handout"), NumoraLab::tr("handout.pdf"),
                                                          NumoraLab::tr("PDF files (*.pdf)"));
        if (!path.isEmpty()) writeHandout(path);
    });
    file->addSeparator();
    file->addAction(NumoraLab::tr("&Quit"), QKeySequence::Quit, this, &QWidget::close);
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
    const QSize size(std::min(available.width() - 40, std::max(available.width() / 2, fontMetrics().averageCharWidth() * 70)),
                     available.height() * 85 / 100);
    browser->resize(size);
    browser->move(available.right() - size.width() - 20, available.top() + 10);
    browser->show();
    return browser;
}

void LabWindow::placeWalker(Walker walker, LatticePoint point) {
    if (walker == Walker::Momotaro) model_.setPoints(point, model_.dog());
    else model_.setPoints(model_.momo(), point);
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
    race_.setPoints(momo, dog);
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
        rows += QStringLiteral("<tr><td>%1</td><td align=right>&nbsp;&nbsp;%2</td><td align=right>&nbsp;&nbsp;%3</td></tr>")
                    .arg(name.toHtmlEscaped(), both, one);
    };
    row(QString(), QStringLiteral("<b>%1</b>").arg(modeName(kBothMove).toHtmlEscaped()),
        QStringLiteral("<b>%1</b>").arg(modeName(kDogMoves).toHtmlEscaped()));
    row(NumoraLab::tr("steps to the first meeting"), shown(a->both.expectedStepsToMeet, 1), shown(a->one.expectedStepsToMeet, 1));
    row(NumoraLab::tr("meetings per 1000 steps in the long run"), shown(a->both.meetingsPer1000Steps, 2),
        shown(a->one.meetingsPer1000Steps, 2));
    figures_->setText(QStringLiteral("<table>%1</table>").arg(rows));
    pairedShare_->setText(shareCurrent
                              ? NumoraLab::tr("Run by run, \"when one moves\" met as often or more often in %1 % of the pairs "
                                              "of runs (%2 simulated pairs).")
                                    .arg(shown(100 * s->waitingAsOftenOrMore, 1))
                                    .arg(s->pairs)
                              : NumoraLab::tr("Simulating pairs of runs…"));
    sentence_->setText(answerSentence(*a));
}

void LabWindow::showRace() {
    for (int lane = 0; lane < 2; ++lane) raceBoards_[lane]->setPoints(race_.momo(lane), race_.dog(lane));
    histogram_->setRuns(race_.tally(0).runsWithCount(), race_.tally(1).runsWithCount());
    raceCount_->setText(NumoraLab::tr("%1 runs of each mode").arg(race_.runs()));
    // At a pace that can be watched, each lane's clock and meetings of the run it plays.
    const bool watched = race_.speed() != Race::Speed::Fastest;
    for (int lane = 0; lane < 2; ++lane)
        laneStatus_[lane]->setText(watched ? NumoraLab::tr("%1 s, %2 meetings")
                                                 .arg(shown(race_.elapsedSeconds(lane), 1))
                                                 .arg(race_.meetCount(lane))
                                           : QStringLiteral("–"));
    startPause_->setText(race_.isRunning() ? NumoraLab::tr("Pause") : NumoraLab::tr("Start"));
}

ClassRows LabWindow::classRows() const {
    ClassRows rows;
    for (int r = 0; r < classTable_->rowCount(); ++r) {
        ClassRow row;
        for (int c = 0; c < 2; ++c) {
            const QTableWidgetItem* item = classTable_->item(r, c);
            bool ok = false;
            const int n = item != nullptr ? item->text().trimmed().toInt(&ok) : 0;
            if (ok) (c == 0 ? row.both : row.one) = n;
        }
        rows.push_back(row);
    }
    return rows;
}

void LabWindow::setClassRows(const ClassRows& rows) {
    updatingClassTable_ = true;
    classTable_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const ClassRow& row = rows[static_cast<std::size_t>(r)];
        classTable_->setItem(r, 0, new QTableWidgetItem(row.both ? QString::number(*row.both) : QString()));
        classTable_->setItem(r, 1, new QTableWidgetItem(row.one ? QString::number(*row.one) : QString()));
    }
    updatingClassTable_ = false;
    classChanged();
}

void LabWindow::classChanged() {
    const ClassRows rows = classRows();
    const std::vector<int> both = column(rows, true), one = column(rows, false);
    histogram_->setClassCounts(both, one);
    classSummary_->setText(NumoraLab::tr("The class's mean: %1 %2, %3 %4")
                               .arg(modeName(kBothMove), meanOf(both), modeName(kDogMoves), meanOf(one)));
}

bool LabWindow::openClassFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        tellUser(NumoraLab::tr("%1 cannot be opened: %2").arg(path, file.errorString()));
        return false;
    }
    const QByteArray bytes = file.read(kMaxClassFileBytes + 1);
    const auto parsed = parseClassCsv(bytes);
    if (const auto* problem = std::get_if<QString>(&parsed)) {
        tellUser(NumoraLab::tr("%1 could not be read (the table is as it was). %2").arg(path, *problem));
        return false;
    }
    setClassRows(std::get<ClassRows>(parsed));
    return true;
}

bool LabWindow::saveClassFile(const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(formatClassCsv(classRows())) < 0 || !file.commit()) {
        tellUser(NumoraLab::tr("%1 could not be written: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

bool LabWindow::writeHandout(const QString& path) {
    const std::optional<Answer>& a = model_.answer();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        tellUser(NumoraLab::tr("%1 could not be written: %2").arg(path, file.errorString()));
        return false;
    }
    {
        QPdfWriter pdf(&file);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setResolution(150);
        pdf.setTitle(windowTitle());
        pdf.setCreator(QStringLiteral("numora-lab"));
        QPainter p(&pdf);
        if (!p.isActive()) {
            file.cancelWriting();
            tellUser(NumoraLab::tr("%1 could not be written.").arg(path));
            return false;
        }
        const QRect page(0, 0, pdf.width(), pdf.height());
        QTextDocument doc;
        QFont text(font().family());
        text.setPointSizeF(11);
        doc.setDefaultFont(text);
        doc.setTextWidth(page.width());
        const ClassRows rows = classRows();
        QString html = QStringLiteral("<h1>%1</h1>").arg(windowTitle().toHtmlEscaped());
        html += QStringLiteral("<p>%1</p>")
                    .arg(NumoraLab::tr("Starting points: Momotaro (%1, %2), the dog (%3, %4).")
                             .arg(model_.momo().x).arg(model_.momo().y).arg(model_.dog().x).arg(model_.dog().y));
        if (a) html += QStringLiteral("<h2>%1</h2>").arg(answerSentence(*a).toHtmlEscaped());
        html += figures_->text();
        html += QStringLiteral("<p>%1</p>").arg(pairedShare_->text().toHtmlEscaped());
        const std::vector<int> both = column(rows, true), one = column(rows, false);
        html += QStringLiteral("<h2>%1</h2><p>%2</p>")
                    .arg(NumoraLab::tr("The class's results").toHtmlEscaped(),
                         NumoraLab::tr("%1: %2 runs, mean %3. %4: %5 runs, mean %6.")
                             .arg(modeName(kBothMove)).arg(both.size()).arg(meanOf(both))
                             .arg(modeName(kDogMoves)).arg(one.size()).arg(meanOf(one)));
        doc.setHtml(html);
        doc.drawContents(&p);
        // The histograms under the text, as large as the page allows.
        const int top = static_cast<int>(doc.size().height()) + 20;
        const QRect area(0, top, page.width(), std::min(page.height() - top, page.width() * 2 / 3));
        if (area.height() > 50) {
            p.save();
            p.translate(area.topLeft());
            const double scale = std::min(area.width() / double(histogram_->width()), area.height() / double(histogram_->height()));
            p.scale(scale, scale);
            histogram_->render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
            p.restore();
        }
    }
    if (!file.commit()) {
        tellUser(NumoraLab::tr("%1 could not be written: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

}  // namespace numora::lab
