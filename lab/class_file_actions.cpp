#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTimer>
#include <QWindow>

#include <utility>

#include "checked_file/checked_file.h"
#include "lab/class_file.h"
#include "lab/class_table_view.h"
#include "lab/lab_text.h"
#include "lab/lab_window.h"

namespace numora::lab {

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
        if (chosen->both >= 0 && chosen->one >= 0) {
            pasted = model_.classTable().paste(at, text, chosen);
        } else {
            // One column of one mode's counts: its cells below the names go
            // down that mode's column from the row pasted at.
            QString cells = text;
            if (chosen->header) {
                const qsizetype end = cells.indexOf(QLatin1Char('\n'));
                cells = end < 0 ? QString() : cells.mid(end + 1);
            }
            pasted = model_.classTable().pasteAt(at.isValid() ? at.row() : model_.classTable().rowCount(),
                                                 chosen->both >= 0 ? 0 : 1, cells);
        }
    }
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
    if (table.rows.empty())
        return refuse(
            NumoraLab::tr("The file holds the names of the columns but no counts under them. Open the "
                          "file that the counts were saved in."));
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

}  // namespace numora::lab
