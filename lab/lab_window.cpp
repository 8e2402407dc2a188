#include "lab/lab_window.h"

#include "lab/class_hosting.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

#include "charts/charts.h"
#include "lab/board_widget.h"
#include "lab/chart_widgets.h"
#include "class_data/run_checks.h"
#include "lab/class_table_view.h"
#include "lab/column_chooser.h"
#include "lab/lab_text.h"

namespace numora::lab {

LabWindow::LabWindow(LabModel& model, Race& race, QWidget* parent) : QMainWindow(parent), model_(model), race_(race) {
    setObjectName("LabWindow");
    setWindowTitle(NumoraLab::tr("The meeting experiment — the answer"));
    // Set before anything can ask, since calling a std::function that is still empty throws.
    setUpQuestions();
    sessionTimer_.setSingleShot(true);
    // Each start() begins the half second again, so a burst of changes is written once, 500 ms
    // after the last of them.
    sessionTimer_.setInterval(500);
    connect(&sessionTimer_, &QTimer::timeout, this, &LabWindow::saveSession);
    // The widget pointers are null until this has run, and the show functions called below use
    // them without a test.
    buildLayout();
    buildMenus();
    connect(&model_, &LabModel::pointsChanged, this, &LabWindow::showPoints);
    connect(&model_, &LabModel::answerReady, this, &LabWindow::showAnswer);
    connect(&model_, &LabModel::shareReady, this, &LabWindow::showAnswer);
    connect(&model_, &LabModel::mapReady, this, [this] { map_->setMap(model_.map()); });
    connect(&race_, &Race::changed, this, &LabWindow::showRace);
    // The signals report later changes only, so the first state is drawn by hand. racePoints_ is
    // still empty here, so this call also gives the race the model's starting points.
    showPoints();
    showAnswer();
    showRace();
    map_->setMap(model_.map());
}

LabWindow::~LabWindow() {
    model_.classTable().disconnect(this);
    model_.classRuns().disconnect(this);
    model_.disconnect(this);
    race_.disconnect(this);
}

void LabWindow::setUpQuestions() {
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
        QFileDialog dialog(this, NumoraLab::tr("Save class results"), proposedSavePath(),
                           NumoraLab::tr("CSV files (*.csv)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // A name typed without its ending gets the one the file has.
        dialog.setDefaultSuffix(QStringLiteral("csv"));
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                   ? dialog.selectedFiles().constFirst()
                   : QString();
    };
    askClassName = [this]() -> std::optional<QString> {
        bool ok = false;
        const QString name =
            QInputDialog::getText(this, NumoraLab::tr("New class"),
                                  NumoraLab::tr("The class's name (such as 2年3組); today's date is added:"),
                                  QLineEdit::Normal, QString(), &ok);
        return ok ? std::optional(name) : std::nullopt;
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
}

void LabWindow::placeWalker(Walker walker, LatticePoint point) {
    if (walker == Walker::Momotaro) choosePoints(point, model_.dog());
    else choosePoints(model_.momo(), point);
}

void LabWindow::choosePoints(LatticePoint momo, LatticePoint dog) {
    // Points set to what they already are must not raise the question or cost the race its runs.
    if (momo == model_.momo() && dog == model_.dog()) return;
    if (race_.runs() > 0) {
        // The race goes on only after the answer; meanwhile it stands still.
        const bool wasRunning = race_.isRunning();
        // wasRunning is read before this, because pause() makes isRunning() false. Pausing keeps
        // the runs: refused at 250 runs, the race goes on from 250.
        race_.pause();
        if (!askDiscardRace(race_.runs())) {
            showPoints();  // the board and the boxes go back to the race's points
            if (wasRunning) race_.start();
            return;
        }
    }
    // The model's pointsChanged leads to showPoints, which passes the points to the race. That
    // leaves it paused with no runs, even if it was running before.
    model_.setPoints(momo, dog);
    sessionTimer_.start();
}

// Also called when the points have not changed, to undo what the board and boxes show after a
// refused move.
void LabWindow::showPoints() {
    const LatticePoint momo = model_.momo(), dog = model_.dog();
    board_->setPoints(momo, dog);
    const std::pair<QSpinBox*, int> values[] = {{momoX_, momo.x}, {momoY_, momo.y}, {dogX_, dog.x}, {dogY_, dog.y}};
    for (const auto& [box, v] : values) {
        // Four boxes are filled one after another. Unblocked, the first would announce a mixed
        // position, such as the new momo.x with the old momo.y, as if the teacher had typed it.
        const QSignalBlocker quiet(box);
        box->setValue(v);
    }
    map_->setDog(dog);
    // Race::setPoints drops all runs, so it is called only for points the race does not have yet.
    // Without this test, putting the points back after a refusal would clear the very race that
    // was to be kept.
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
        classRuns_->setTheory(std::nullopt, std::nullopt, std::nullopt);
        figures_->setText(QString::fromStdString(charts::chartWords().computing));
        pairedShare_->clear();
        sentence_->clear();
        return;
    }
    bars_->setValues(a->both.meetingsPerRun, a->one.meetingsPerRun);
    histogram_->setExactMeans(a->both.meetingsPerRun, a->one.meetingsPerRun);
    const std::optional<PairedShare>& s = model_.share();
    const bool shareCurrent = s && s->momo == a->momo && s->dog == a->dog;
    classRuns_->setTheory(shareCurrent ? std::optional(s->exact) : std::nullopt, a->both.meetingsPerRun,
                          a->one.meetingsPerRun);
    QString rows;
    const auto row = [&rows](const QString& name, const QString& both, const QString& one) {
        rows +=
            QStringLiteral("<tr><td>%1</td><td align=right>&nbsp;&nbsp;%2</td><td align=right>&nbsp;&nbsp;%3</td></tr>")
                .arg(name.toHtmlEscaped(), both, one);
    };
    row(QString(), QStringLiteral("<b>%1</b>").arg(modeName(kBothMove).toHtmlEscaped()),
        QStringLiteral("<b>%1</b>").arg(modeName(kOneMoves).toHtmlEscaped()));
    row(NumoraLab::tr("seconds to the first meeting, walking on past 180 s until they meet"),
        shown(a->both.expectedSecondsToMeet, 1), shown(a->one.expectedSecondsToMeet, 1));
    row(NumoraLab::tr("steps to the first meeting"), shown(a->both.expectedStepsToMeet, 1),
        shown(a->one.expectedStepsToMeet, 1));
    row(NumoraLab::tr("meetings per 1000 steps in the long run"), shown(a->both.meetingsPer1000Steps, 2),
        shown(a->one.meetingsPer1000Steps, 2));
    // No spacing between the cells: the rows stay together on a small screen.
    figures_->setText(QStringLiteral("<table cellspacing=\"0\">%1</table>").arg(rows));
    pairedShare_->setText(namesKeptWhole(
        shareCurrent ? NumoraLab::tr("Run by run, \"when one moves\" met as often or more often in %1 % of the pairs "
                                     "of runs (%2 simulated pairs).")
                           .arg(shown(100 * s->oneAsOftenOrMore, 1), QLocale().toString(s->pairs))
                     : NumoraLab::tr("Simulating pairs of runs…")));
    // The projector view's one screen keeps the conclusion and leaves the
    // link between the per-step and the per-run views to the lesson's layout.
    sentence_->setText(namesKeptWhole(projectorView_ ? answerSentence(*a)
                                                     : answerSentence(*a) + QStringLiteral("\n\n") + perStepLink(*a)));
}

void LabWindow::showRace() {
    // Lane 0 is the mode where both move, lane 1 the one where only the dog moves, in the boards,
    // the tallies and the status labels alike.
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

namespace {

// The flagged rows whose reasons the sentence under the typed table spells out.
constexpr int kReasonsShown = 3;

}  // namespace

void LabWindow::showClassPieces() {
    const bool runs = showsRuns();
    // The box to count a flagged count on purpose, only while one is flagged.
    const ClassTableModel& table = model_.classTable();
    bool flagged = false;
    for (int r = 0; r < table.rowCount() && !flagged; ++r)
        flagged = table.flags(table.index(r, ClassTableModel::Counted)).testFlag(Qt::ItemIsUserCheckable);
    classView_->setColumnHidden(ClassTableModel::Counted, !flagged);
    classView_->setVisible(!runs);
    runsView_->setVisible(runs);
    for (const char* name : {"AddRow", "RemoveRow", "TypeCounts"})
        if (auto* button = findChild<QWidget*>(QLatin1String(name))) button->setVisible(!runs);
    if (!runs) classNote_->hide();
    undoGroup_.setActiveStack(runs ? &model_.classRuns().undoStack() : &model_.classTable().undoStack());
}

void LabWindow::classChanged() {
    showClassPieces();
    if (showsRuns()) {
        // The runs' figures: flagged runs left out unless counted on purpose.
        const engine::ClassFigures figures = model_.runsFigures();
        // Runs are counted one by one, with no pairs of one student's two.
        classRuns_->setClass(
            {engine::modeCounts(figures.both.counts), engine::modeCounts(figures.one.counts), 0, std::nullopt});
        QString text = namesKeptWhole(NumoraLab::tr("The class's mean: %1 %2, %3 %4")
                                          .arg(modeName(kBothMove), meanShown(figures.both.counts), modeName(kOneMoves),
                                               meanShown(figures.one.counts))) +
                       QLatin1Char('\n') + namesKeptWhole(runsFiguresText(figures));
        const Answer a = currentAnswer();
        if (const QString first = firstMeetingText(figures, a.both, a.one); !first.isEmpty())
            text += QLatin1Char('\n') + namesKeptWhole(first);
        if (!model_.runsChecked())
            text += QLatin1Char(' ') + NumoraLab::tr("The counts are still being checked against the points.");
        classSummary_->setText(text);
        sessionTimer_.start();
        return;
    }
    // Each typed count is a run, checked as the runs are: a flagged one is
    // left out unless counted on purpose, and the sentence says so.
    const ClassRows counted = model_.classTable().countedRows();
    const std::vector<int> both = countsOf(counted, true), one = countsOf(counted, false);
    // The class's runs are read in relative frequency against the theory,
    // not as dots against the race's counts.
    classRuns_->setClass(engine::classCounts(counted));
    const engine::ClassFigures figures = model_.runsFigures();
    QString text =
        namesKeptWhole(NumoraLab::tr("The class's mean: %1 %2, %3 %4")
                           .arg(modeName(kBothMove), meanShown(both), modeName(kOneMoves), meanShown(one)) +
                       NumoraLab::tr(" (of %1 and %2 runs)").arg(figures.both.counted).arg(figures.one.counted));
    if (figures.flagged > 0) {
        text += QLatin1Char('\n') + namesKeptWhole(runsFiguresText(figures));
        // The reasons whole under the table, whose narrow column shows their start.
        const ClassTableModel& table = model_.classTable();
        int told = 0;
        for (int r = 0; r < table.rowCount(); ++r) {
            const QString reasons = table.data(table.index(r, ClassTableModel::Counted), Qt::ToolTipRole).toString();
            if (reasons.isEmpty()) continue;
            if (++told > kReasonsShown) {
                text += QStringLiteral(" …");
                break;
            }
            text += QLatin1Char('\n') + namesKeptWhole(NumoraLab::tr("Row %1: %2").arg(r + 1).arg(reasons));
        }
    }
    if (!model_.runsChecked() && !classRows().empty())
        text += QLatin1Char(' ') + NumoraLab::tr("The counts are still being checked against the points.");
    classSummary_->setText(text);
    sessionTimer_.start();
}

Answer LabWindow::currentAnswer() const {
    const std::optional<Answer>& a = model_.answer();
    if (a && a->momo == model_.momo() && a->dog == model_.dog()) return *a;
    // Computed in the caller's thread, which waits for it. The result is returned but not stored
    // in the model.
    return exactAnswer(model_.momo(), model_.dog());
}

void LabWindow::closeEvent(QCloseEvent* event) {
    if (model_.classTable().isModified() || (showsRuns() && !model_.classRuns().undoStack().isClean())) {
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

}  // namespace numora::lab
