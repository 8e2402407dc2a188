/*
 * Moves class results between the clipboard or a file and the lab window's two tables, one of runs
 * with every field and one of plain counts. Incoming text is tried as runs first and read as
 * counts otherwise, with the column chooser asked when the columns can't be told. Opening a file
 * settles unsaved work only once the text has been read, then fills one table, empties the other
 * and marks both as saved. Saving chooses between the runs' format and the two-count format, and
 * classFile_ remembers the path for the next proposal. A file to be opened at the start waits in
 * fileOnceShown_ until the window is on the screen.
 */
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTableView>
#include <QTimer>
#include <QWindow>

#include <utility>

#include "checked_file/checked_file.h"
#include "class_data/class_run.h"
#include "class_data/class_runs.h"
#include "lab/class_file.h"
#include "lab/class_table_view.h"
#include "lab/lab_text.h"
#include "lab/lab_window.h"

namespace numora::lab {

// Lets engine::pasteRuns work out the merged list from a copy of the runs and touches the models
// only afterwards. The outcomes that refuse the text tell the user and return from inside the
// switch, so the tables stay as they were. The other outcomes leave a note and go on below the
// switch.
void LabWindow::pasteClassRuns(const QString& text, bool replace) {
    if (text.isEmpty()) return;
    using O = engine::PastedRuns::Outcome;
    engine::PasteOptions options;
    options.replace = replace;
    // Runs pasted beside typed counts take the counts along, as runs.
    const engine::ClassRuns before = showsRuns() ? model_.classRuns().runs() : engine::runsOfRows(classRows());
    const engine::PastedRuns pasted = engine::pasteRuns(before, text.toStdString(), options);
    QString note;
    switch (pasted.outcome) {
    case O::Added:
        note = NumoraLab::tr("%n run(s) pasted were added below the table's.", nullptr, pasted.added);
        if (pasted.alreadyThere > 0)
            note +=
                QLatin1Char(' ') + NumoraLab::tr("%n run(s) copied were in the table already and were not added again.",
                                                 nullptr, pasted.alreadyThere);
        break;
    case O::Replaced:
        note =
            NumoraLab::tr("The %n run(s) pasted replaced the table's %1.", nullptr, pasted.added).arg(pasted.removed);
        break;
    case O::AlreadyInTable:
        note = NumoraLab::tr(
            "Nothing was pasted: every run copied is in the table already (the same block pasted "
            "twice).");
        break;
    case O::NothingToPaste: note = NumoraLab::tr("Nothing was pasted: the copied cells hold no run."); break;
    case O::BadCell:
        // Both values go in with one arg call, which replaces the markers in a single pass: a
        // pasted cell that itself reads "%1" is quoted as it is.
        tellUser(NumoraLab::tr("Nothing was pasted. Line %1: %2")
                     .arg(QString::number(pasted.read.line), notACount(userText(pasted.read.cell))));
        return;
    case O::UnclosedQuote:
        tellUser(
            NumoraLab::tr("Nothing was pasted. Line %1: a quotation mark (\") is not closed.").arg(pasted.read.line));
        return;
    case O::TooManyRows:
        tellUser(NumoraLab::tr("Nothing was pasted: the table holds at most %1 rows.").arg(kMaxClassRows));
        return;
    case O::NeedsColumns:
    case O::Unreadable:
        tellUser(
            NumoraLab::tr("Nothing was pasted: the copied cells are not the runs of a device's record or of "
                          "the lab's class file."));
        return;
    }
    // Only these two outcomes carry a new list of runs. AlreadyInTable and NothingToPaste reach
    // this point too, but bring just their note.
    if (pasted.outcome == O::Added || pasted.outcome == O::Replaced) {
        model_.classRuns().replaceRuns(pasted.runs,
                                       replace ? NumoraLab::tr("Paste in place of the runs") : NumoraLab::tr("Paste"));
        // The typed counts went into the runs with the paste.
        if (!classRows().empty()) model_.classTable().replaceRows({}, NumoraLab::tr("Paste"));
        // The name and day that came with the runs are taken over only while the open class has
        // neither, so a paste can't rename a class.
        const engine::ClassInfo info = pasted.read.info;
        if (className_.isEmpty() && classDay_.isEmpty() && (!info.name.empty() || !info.day.empty()))
            setClassInfo(info);
    }
    // showsRuns() is asked again here because the tables may have changed since the top of the
    // method. While the runs are shown the note stands beside them; otherwise the same text goes
    // through tellUser.
    classNote_->setText(note);
    classNote_->setVisible(showsRuns());
    if (!showsRuns()) tellUser(note);
}

// Decides by a trial reading which table the text belongs to. Counts are then pasted in up to two
// attempts: one with the columns as the model finds them and, if it can't, one with the columns
// the teacher picks.
void LabWindow::pasteIntoClassTable() {
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty()) return;
    // A device's record or the lab's class file goes in as runs with every
    // field, as does anything pasted while the runs are shown.
    if (const engine::ReadRuns read = engine::readClassRuns(text.toStdString());
        showsRuns() || (read.error == engine::ClassTableError::None && read.format != engine::RunsFormat::Counts)) {
        pasteClassRuns(text, false);
        return;
    }
    // The paste starts at the topmost selected row and, within it, at the leftmost selected cell.
    // The selection comes in no promised order, so each cell is compared: with (5,1) current and
    // (3,1) and (3,0) selected too, the start is (3,0). Without a current or selected cell the
    // index stays invalid.
    QModelIndex at = classView_->currentIndex();
    const QModelIndexList selected = classView_->selectionModel()->selectedIndexes();
    for (const QModelIndex& i : selected)
        if (!at.isValid() || i.row() < at.row() || (i.row() == at.row() && i.column() < at.column())) at = i;
    using O = engine::PastedRows::Outcome;
    ClassTableModel::PasteOutcome pasted = model_.classTable().paste(at, text);
    // This attempt hands back the table as it was read, which is what the chooser shows.
    if (pasted.outcome == O::NeedsColumns) {
        const std::optional<engine::CountColumns> chosen = chooseColumns(pasted.table);
        if (!chosen) return;  // the teacher cancelled: nothing to tell
        // A negative index means that no column was chosen for that mode. With both modes chosen
        // the same text is pasted again under the chosen columns.
        if (chosen->both >= 0 && chosen->one >= 0) {
            pasted = model_.classTable().paste(at, text, chosen);
        } else {
            // One column of one mode's counts: its cells below the names go
            // down that mode's column from the row pasted at.
            QString cells = text;
            // The line of names is cut off up to and including the first line feed: "n\n12\n9"
            // leaves "12\n9". Text with no line feed is nothing but names and leaves an empty
            // string.
            if (chosen->header) {
                const qsizetype end = cells.indexOf(QLatin1Char('\n'));
                cells = end < 0 ? QString() : cells.mid(end + 1);
            }
            // Column 0 of the table takes the counts of both and column 1 those of one. Without a
            // valid cell the paste starts at rowCount(), the row after the last.
            pasted = model_.classTable().pasteAt(at.isValid() ? at.row() : model_.classTable().rowCount(),
                                                 chosen->both >= 0 ? 0 : 1, cells);
        }
    }
    // The result looked at here is the last attempt's, since the one with chosen columns overwrote
    // the first.
    switch (pasted.outcome) {
    case O::Pasted:
        // Names of columns and nothing under them change nothing: said, so
        // that the teacher copies the counts too.
        if (const engine::ClassTable t = engine::readClassTable(text.toStdString());
            t.error == engine::ClassTableError::None && t.rows.empty())
            tellUser(
                NumoraLab::tr("Nothing was pasted: the copied cells hold the names of the columns but no counts "
                              "under them. Copy the rows of counts too."));
        break;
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

// True only when the file's contents are now in the tables; false after a refusal or a cancelled
// question. The checks that can refuse the file all come before the first replaceRows or
// replaceRuns, which is what lets the messages promise that nothing on screen changed.
bool LabWindow::openClassFile(const QString& path) {
    // Tells the user and gives back false, so that a caller can refuse and leave in one statement.
    // Paths are quoted at up to 200 characters instead of shownText's usual 40.
    const auto refuse = [&](const QString& why) {
        tellUser(NumoraLab::tr("%1 was not read, and nothing on screen changed. %2").arg(shownText(path, 200), why));
        return false;
    };
    // Holds either the bytes or a sentence saying why they could not be read. The engine's size
    // limit is passed along to the reading.
    const auto bytes = readUserFile(path, static_cast<qint64>(engine::kMaxClassFileBytes));
    if (const auto* problem = std::get_if<QString>(&bytes)) {
        tellUser(*problem + QLatin1Char(' ') + NumoraLab::tr("Nothing on screen changed."));
        return false;
    }
    // Asked before decoding, so that a workbook gets its own advice and not the general sentence
    // about text encodings below.
    if (const QString problem = classBytesProblem(std::get<QByteArray>(bytes)); !problem.isEmpty())
        return refuse(problem);
    const std::optional<QString> text = decodeClassText(std::get<QByteArray>(bytes));
    if (!text)
        return refuse(
            NumoraLab::tr("The file is not text in UTF-8 or Shift_JIS. In the spreadsheet, choose \"Save "
                          "As\" with the type \"CSV UTF-8 (comma delimited)\", then open that file."));
    // The engine reads UTF-8, whatever encoding the file had. A file recognised as runs but
    // holding none is not opened as runs: it goes on to the count reader further down.
    const std::string utf8 = text->toStdString();
    // A device's record or the lab's class file: its runs with every field.
    if (const engine::ReadRuns read = engine::readClassRuns(utf8); read.error == engine::ClassTableError::None &&
                                                                   read.format != engine::RunsFormat::Counts &&
                                                                   !read.runs.empty()) {
        // The question comes up only if one of the two tables has unsaved changes.
        // settleUnsavedRows also answers Cancel when saving failed, so unsaved work is given up
        // here only by choosing to discard it.
        if ((model_.classTable().hasUnsavedCounts() || !model_.classRuns().undoStack().isClean()) &&
            settleUnsavedRows() == QMessageBox::Cancel)
            return false;
        model_.classTable().replaceRows({}, NumoraLab::tr("Open class results"));
        // Marked after the replacement, because what was just opened is the state that later
        // changes are measured against. The runs' undo stack is set clean below for the same
        // reason.
        model_.classTable().markSaved();
        model_.classRuns().replaceRuns(read.runs, NumoraLab::tr("Open class results"));
        model_.classRuns().undoStack().setClean();
        // A file that names neither class nor day leaves the window's present name and day alone.
        if (!read.info.name.empty() || !read.info.day.empty()) setClassInfo(read.info);
        // Set after the question about unsaved rows, since saving there puts the path of the older
        // results into classFile_.
        classFile_ = path;
        classNote_->hide();
        return true;
    }
    engine::ClassTable table = engine::readClassTable(utf8);
    // The second reading, with the chosen columns, can fail as well, so the error is looked at
    // only after this block.
    if (table.error == engine::ClassTableError::NeedsColumns) {
        const std::optional<engine::CountColumns> chosen = chooseColumns(table);
        if (!chosen) return false;  // the teacher cancelled: nothing to tell
        table = engine::readClassTable(utf8, chosen);
    }
    if (table.error != engine::ClassTableError::None) return refuse(classTableProblem(table));
    // Without this check a file of column names alone would count as read and empty the table.
    if (table.rows.empty())
        return refuse(
            NumoraLab::tr("The file holds the names of the columns but no counts under them. Open the "
                          "file that the counts were saved in."));
    if ((model_.classTable().hasUnsavedCounts() || !model_.classRuns().undoStack().isClean()) &&
        settleUnsavedRows() == QMessageBox::Cancel)
        return false;
    // The counts take the place of the runs, so the runs are emptied and that emptiness is made
    // their clean state. The class's name and day are not touched on this path.
    model_.classRuns().replaceRuns({}, NumoraLab::tr("Open class results"));
    model_.classRuns().undoStack().setClean();
    model_.classTable().replaceRows(table.rows, NumoraLab::tr("Open class results"));
    model_.classTable().markSaved();
    classFile_ = path;
    return true;
}

// Opening a file may bring up questions, which should appear over a window that is already drawn.
// An exposed window opens the file from the event loop after the present event; any other waits
// for eventFilter to see the first exposure.
void LabWindow::openClassFileOnceShown(const QString& path) {
    fileOnceShown_ = path;
    QWindow* window = windowHandle();
    // windowHandle() is null until the native window has been created, which winId() below brings
    // about.
    if (window && window->isExposed()) {
        QTimer::singleShot(0, this, [this] { openClassFile(std::exchange(fileOnceShown_, QString())); });
        return;
    }
    // The native window exists from here on, and its first exposure is the
    // moment the window manager has put it on the screen.
    winId();
    // The filter has to be on the window handle, because expose events are sent to the QWindow and
    // not to the widget.
    windowHandle()->installEventFilter(this);
}

bool LabWindow::eventFilter(QObject* watched, QEvent* event) {
    // An expose event is also sent when a window stops being exposed, so isExposed() has to be
    // asked as well.
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed() &&
        !fileOnceShown_.isEmpty()) {
        // Removed at the first exposure, so that later ones don't queue the opening again.
        windowHandle()->removeEventFilter(this);
        // After the exposure has been handled, so that the window is drawn
        // below the question.
        QTimer::singleShot(0, this, [this] {
            // The path is taken out and cleared in one step, so it is opened once even if this
            // runs again.
            if (!fileOnceShown_.isEmpty()) openClassFile(std::exchange(fileOnceShown_, QString()));
        });
    }
    // The event is passed on in every case; swallowing it would keep the window from being drawn.
    return QMainWindow::eventFilter(watched, event);
}

namespace {

// The columns of the table in the file at path; 0 when it holds none that
// can be read.
int columnsIn(const QString& path) {
    const auto bytes = readUserFile(path, static_cast<qint64>(engine::kMaxClassFileBytes));
    const QByteArray* b = std::get_if<QByteArray>(&bytes);
    if (!b) return 0;
    const std::optional<QString> text = decodeClassText(*b);
    return text ? engine::readClassTable(text->toStdString()).columnCount : 0;
}

// The lab's file holds the two counts: a file of more columns holds more.
bool holdsMoreThanTheLabWrites(const QString& path) { return QFileInfo(path).isFile() && columnsIn(path) > 2; }

}  // namespace

// Proposes the bare name when no file is known, the known file when saving over it loses no
// columns, and otherwise a new name in the same folder.
QString LabWindow::proposedSavePath() const {
    // A class of neither name nor day is saved under the lab's word for it,
    // the page's too.
    const engine::ClassInfo info = classInfo();
    QString name = info.name.empty() && info.day.empty() ? NumoraLab::tr("class-results.csv")
                                                         : QString::fromStdString(engine::classFileName(info));
    if (classFile_.isEmpty()) return name;
    // The runs' file holds every column: saving over what it read loses nothing.
    if (showsRuns()) return classFile_;
    if (!holdsMoreThanTheLabWrites(classFile_)) return classFile_;
    const QFileInfo read(classFile_);
    const QString folder = read.absolutePath() + QLatin1Char('/');
    QString path = folder + name;
    // Passes over the file that was read and any file of more than two columns. If
    // class-results.csv is taken in this way, "class-results (2).csv" is tried next, then "(3)".
    // completeBaseName drops only the last suffix, so other dots in a class's name survive.
    for (int n = 2; QFileInfo(path) == read || holdsMoreThanTheLabWrites(path); ++n)
        path = folder + QFileInfo(name).completeBaseName() + QStringLiteral(" (%1).csv").arg(n);
    return path;
}

engine::ClassInfo LabWindow::classInfo() const { return {className_.toStdString(), classDay_.toStdString()}; }

void LabWindow::setClassInfo(const engine::ClassInfo& info) {
    className_ = QString::fromStdString(info.name);
    classDay_ = QString::fromStdString(info.day);
    const QString title = QString::fromStdString(engine::classTitle(info));
    setWindowTitle(title.isEmpty() ? NumoraLab::tr("The meeting experiment — the answer")
                                   : NumoraLab::tr("%1 — the meeting experiment — the answer").arg(title));
    classTitle_->setText(title);
    classTitle_->setVisible(!title.isEmpty() && classes_.size() < 2);
    // The chooser takes the open class's title from className_ and classDay_, so it is rebuilt
    // only after both have been set.
    if (classes_.size() > 1) showClassChooser();
    sessionTimer_.start();
}

// True only when the file has been written. The tables are marked as saved and classFile_ is
// changed after that, so a refused or failed save leaves the work counted as unsaved. Each failure
// has been told to the user before false is returned.
bool LabWindow::saveClassFile(const QString& path) {
    // Counts counted on purpose although flagged are kept only by the lab's
    // file of runs, which says so under 「含める」.
    if (showsRuns() || model_.classTable().includesFlagged()) {
        // Every field of every run, comma- or tab-separated as the name says.
        const QString suffix = QFileInfo(path).suffix().toLower();
        // The suffix was put in lower case above, so "CLASS.CSV" passes as well.
        if (suffix != QStringLiteral("csv") && suffix != QStringLiteral("tsv") && suffix != QStringLiteral("txt")) {
            tellUser(NumoraLab::tr("%1 was not saved. The lab saves the class's runs as comma-separated text "
                                   "(.csv) or tab-separated text (.tsv, .txt): choose a name that ends so.")
                         .arg(shownText(path, 200)));
            return false;
        }
        // Commas for .csv, tabs for .tsv and .txt. When the runs aren't shown, the counts table
        // gives its rows as runs, which is how the included flagged counts get into the file.
        const std::string bytes =
            engine::formatClassFile(classInfo(), showsRuns() ? model_.classRuns().runs() : model_.classTable().runs(),
                                    suffix == QStringLiteral("csv") ? ',' : '\t');
        if (const auto problem = writeFileWhole(path, QByteArray::fromStdString(bytes))) {
            tellUser(*problem);
            return false;
        }
        // Both tables are marked, because openClassFile asks about unsaved work if either of them
        // has changes.
        model_.classRuns().undoStack().setClean();
        model_.classTable().markSaved();
        classFile_ = path;
        return true;
    }
    // Looks at the file now standing at the path given, which need not be the one that was opened.
    if (holdsMoreThanTheLabWrites(path)) {
        tellUser(NumoraLab::tr("%1 was not saved over: it holds %2 columns, and the lab's file holds only the two "
                               "counts, so the other columns would be lost. Save under another name.")
                     .arg(shownText(path, 200))
                     .arg(columnsIn(path)));
        return false;
    }
    if (QFileInfo(path).suffix().compare(QStringLiteral("csv"), Qt::CaseInsensitive) != 0) {
        tellUser(NumoraLab::tr("%1 was not saved. The lab saves the class's results as comma-separated text: choose a "
                               "name that ends in .csv.")
                     .arg(shownText(path, 200)));
        return false;
    }
    if (const auto problem = writeFileWhole(path, formatClassFile(classRows()))) {
        tellUser(*problem);
        return false;
    }
    model_.classTable().markSaved();
    classFile_ = path;
    return true;
}

// Save means that the file really was written. A cancelled file name, a failed write and a
// question closed without an answer all become Cancel, so a caller may replace the rows on any
// answer but that.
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

// The result can be dropped, since saveClassFile tells the user about a failure itself.
void LabWindow::saveClassAs() {
    const QString path = chooseSavePath();
    if (!path.isEmpty()) saveClassFile(path);
}

}  // namespace numora::lab
