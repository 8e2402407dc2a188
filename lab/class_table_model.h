// The class's own results as the table the teacher edits: one row per group,
// the meetings with both moving and with only the dog moving. Each count is
// a run of its mode with what is known of it (engine::runsOfRows), checked
// as every run of the class is: a flagged count is shown greyed, with a box
// in the third column to count it on purpose (its reasons the box's tip), and the
// figures leave it out unless it is counted so. Every change (a typed cell,
// a paste, a cleared selection, a row added or removed, a file read, a box
// ticked) is one step of its undo stack; the stack's clean state is the last
// save, whose rows the model keeps.
#pragma once

#include <QAbstractTableModel>
#include <QUndoStack>

#include <array>
#include <functional>
#include <vector>

#include "class_data/class_run.h"
#include "class_data/class_table.h"
#include "class_data/run_checks.h"

namespace numora::lab {

using engine::ClassRow;
using engine::ClassRows;
using engine::kMaxClassCount;
using engine::kMaxClassRows;

// The counts of one mode (both: both moving, else only the dog) in rows,
// the empty cells left out.
std::vector<int> countsOf(const ClassRows& rows, bool both);

class ClassTableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Both, One, Counted, ColumnCount };
    // How a run is checked (engine::checkRun with the class's rules); none
    // checks nothing.
    using Check = std::function<engine::RunCheck(const engine::ClassRun&)>;
    // Per row, whether its count with both moving and its count with only
    // the dog are counted on purpose although flagged.
    using Included = std::vector<std::array<bool, 2>>;

    explicit ClassTableModel(QObject* parent = nullptr);

    const ClassRows& rows() const { return rows_; }
    const Included& included() const { return included_; }
    // The counts as runs, both moving first in a row, each with whether it
    // is counted on purpose; and their checks, in the same order.
    engine::ClassRuns runs() const;
    std::vector<engine::RunCheck> checks() const;
    // Whether some count is counted on purpose although flagged (which a
    // file of two counts cannot hold).
    bool includesFlagged() const;
    // The rows with the counts the figures leave out emptied.
    ClassRows countedRows() const;
    // Checks every count again by check (the class's points changed).
    void setCheck(Check check);
    // Counts on purpose the counts marked in included (rows past the
    // table's are ignored), as the rows were kept: not a step.
    void setIncluded(const Included& included);
    QUndoStack& undoStack() { return undo_; }
    // True when the rows differ from those last saved or read.
    bool isModified() const { return !undo_.isClean(); }
    // The rows as saved or read now (clears isModified).
    void markSaved() {
        savedRows_ = rows_;
        savedIncluded_ = included_;
        undo_.setClean();
    }
    // The rows as last saved or read (empty before the first).
    const ClassRows& savedRows() const { return savedRows_; }
    // True when replacing the rows would lose counts typed since the last
    // save (engine::hasUnsavedCounts).
    bool hasUnsavedCounts() const;
    // Goes back to the rows as last saved or read, as one step that can be
    // undone, and counts them as saved.
    void revertToSaved(const QString& stepName);

    // The table of another class: rows, and savedRows as its file last held
    // them, included as setIncluded takes it; no step to undo before it, and
    // modified unless modified is false.
    void startAfresh(const ClassRows& rows, const ClassRows& savedRows, const Included& included, bool modified);

    // Replaces every row, as one step that can be undone. Takes at most
    // kMaxClassRows rows (more are cut off).
    void replaceRows(const ClassRows& rows, const QString& stepName);
    // A new empty row at the end; false (and nothing changes) at kMaxClassRows.
    bool appendRow();
    // Removes row r (0-based); false when there is no such row.
    bool removeRowAt(int r);
    // Empties the given cells, as one step.
    void clearCells(const QModelIndexList& cells);
    // Cells copied from a spreadsheet, pasted from cell at (after the last row
    // when invalid) by engine::pasteIntoClassRows, into chosen columns when
    // given, as one step. Changes nothing unless the outcome is Pasted; cell
    // and line are those of a BadCell (line also of an UnclosedQuote), table
    // what the chooser shows for NeedsColumns.
    struct PasteOutcome {
        engine::PastedRows::Outcome outcome;
        QString cell;
        int line = 0;
        engine::ClassTable table;
    };
    PasteOutcome paste(const QModelIndex& at, const QString& text,
                       std::optional<engine::CountColumns> chosen = std::nullopt);
    // The same from row top (rowCount: after the last row) and column left.
    PasteOutcome pasteAt(int top, int left, const QString& text,
                         std::optional<engine::CountColumns> chosen = std::nullopt);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Takes a count in either width of digits, or nothing; anything else is
    // refused (returns false, says refused) and the cell keeps its value. A
    // changed count is no longer counted on purpose. Counted's box of a row
    // with a flagged count counts its flagged counts on purpose or leaves
    // them out.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    // A typed cell was not a count (its text as typed).
    void refused(const QString& text);

private:
    class Step;
    struct State {
        ClassRows rows;
        Included included;
        friend bool operator==(const State&, const State&) = default;
    };
    void setState(const State& state);
    void push(const ClassRows& after, const QString& name);
    void push(State after, const QString& name);
    // Each cell's check, none for an empty cell.
    void checkAll();

    Check check_;
    ClassRows rows_;
    Included included_;
    std::vector<std::array<std::optional<engine::RunCheck>, 2>> checks_;
    ClassRows savedRows_;
    Included savedIncluded_;
    QUndoStack undo_;
};

}  // namespace numora::lab
