// The class's own results as the table the teacher edits: one row per group,
// the meetings with both moving and with only the dog moving. Every
// change (a typed cell, a paste, a cleared selection, a row added or removed,
// a file read) is one step of its undo stack; the stack's clean state is the
// last save, whose rows the model keeps.
#pragma once

#include <QAbstractTableModel>
#include <QUndoStack>

#include <vector>

#include "class_data/class_table.h"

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
    explicit ClassTableModel(QObject* parent = nullptr);

    const ClassRows& rows() const { return rows_; }
    QUndoStack& undoStack() { return undo_; }
    // True when the rows differ from those last saved or read.
    bool isModified() const { return !undo_.isClean(); }
    // The rows as saved or read now (clears isModified).
    void markSaved() {
        savedRows_ = rows_;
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

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Takes a count in either width of digits, or nothing; anything else is
    // refused (returns false, says refused) and the cell keeps its value.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    // A typed cell was not a count (its text as typed).
    void refused(const QString& text);

private:
    class Step;
    void setRows(const ClassRows& rows);
    void push(const ClassRows& after, const QString& name);

    ClassRows rows_;
    ClassRows savedRows_;
    QUndoStack undo_;
};

}  // namespace numora::lab
