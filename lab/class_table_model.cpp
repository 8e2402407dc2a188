/*
 * Keeps a class's counts as rows of two cells that may be empty, with a mark and a check per cell
 * held in parallel vectors: place 0 for both moving, place 1 for the other mode. An edit builds a
 * whole new state and goes through push to the undo stack, whose redo calls setState; that swaps
 * rows and marks, remakes the checks and tells the views. New checks, restored marks and a fresh
 * start call setState directly and add no step. The saved rows and marks are kept apart, for going
 * back to them. Reading relies on one entry per row in the vectors.
 */
#include "lab/class_table_model.h"

#include <QColor>
#include <QUndoCommand>

#include <algorithm>

#include "lab/class_file.h"
#include "lab/class_runs_model.h"
#include "lab/lab_text.h"
#include "class_data/kept_rows.h"

namespace numora::lab {

// The counts come out without their rows: (3, empty) and (5, 2) give 3, 5 for both moving and 2
// for the other mode, so the two lists cannot be matched by position.
std::vector<int> countsOf(const ClassRows& rows, bool both) {
    std::vector<int> out;
    for (const ClassRow& row : rows)
        if (const std::optional<int>& v = both ? row.both : row.one) out.push_back(*v);
    return out;
}

// One edit: the whole table before and after. A table of at most 1000 pairs
// of counts is small enough to keep whole per step, and every kind of edit is
// then undone the same way.
class ClassTableModel::Step final : public QUndoCommand {
public:
    Step(ClassTableModel& model, State before, State after, const QString& name)
        : QUndoCommand(name), model_(model), before_(std::move(before)), after_(std::move(after)) {}
    void undo() override { model_.setState(before_); }
    void redo() override { model_.setState(after_); }

private:
    ClassTableModel& model_;
    State before_, after_;
};

ClassTableModel::ClassTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void ClassTableModel::checkAll() {
    checks_.assign(rows_.size(), {});
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        // One row at a time, so that r is known; the run's mode then says which of the row's two
        // cells it came from.
        const engine::ClassRuns cells = engine::runsOfRows({rows_[r]});
        for (engine::ClassRun run : cells) {
            const std::size_t c = run.mode == kBothMove ? 0 : 1;
            run.included = included_[r][c];
            checks_[r][c] = check_ ? check_(run) : engine::RunCheck{};
        }
    }
}

void ClassTableModel::setState(const State& state) {
    const bool sameCount = state.rows.size() == rows_.size();
    if (!sameCount) beginResetModel();
    rows_ = state.rows;
    included_ = state.included;
    // Marks are padded with false or cut to one pair per row, since checkAll reads included_[r]
    // for each row.
    included_.resize(rows_.size(), {false, false});
    checkAll();
    if (!sameCount) endResetModel();
    else if (!rows_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

void ClassTableModel::push(State after, const QString& name) {
    // Padded before the comparison, as equality covers the marks too: missing marks alone would
    // otherwise count as a change.
    after.included.resize(after.rows.size(), {false, false});
    const State before{rows_, included_};
    if (after == before) return;
    undo_.push(new Step(*this, before, std::move(after), name));
}

void ClassTableModel::push(const ClassRows& after, const QString& name) {
    // A count kept where it was stays counted as it was; a changed one is
    // checked afresh.
    State state{after, Included(after.size(), {false, false})};
    // Cells are compared by position: a marked 150 keeps its mark if the same cell is still 150
    // and loses it at 151 or when emptied. Edits that move rows must therefore hand their marks to
    // the other push; rows past the old end start unmarked.
    for (std::size_t r = 0; r < std::min(after.size(), rows_.size()); ++r) {
        state.included[r][0] = included_[r][0] && after[r].both == rows_[r].both;
        state.included[r][1] = included_[r][1] && after[r].one == rows_[r].one;
    }
    push(std::move(state), name);
}

engine::ClassRuns ClassTableModel::runs() const {
    engine::ClassRuns out;
    // Rebuilt row by row and passing over empty cells, as checks does, so the two results run in
    // step.
    for (std::size_t r = 0; r < rows_.size(); ++r)
        for (engine::ClassRun run : engine::runsOfRows({rows_[r]})) {
            run.included = included_[r][run.mode == kBothMove ? 0 : 1];
            out.push_back(std::move(run));
        }
    return out;
}

std::vector<engine::RunCheck> ClassTableModel::checks() const {
    std::vector<engine::RunCheck> out;
    for (const auto& row : checks_)
        for (const std::optional<engine::RunCheck>& c : row)
            if (c) out.push_back(*c);
    return out;
}

// A mark alone is not enough: it may remain on a count that the present check does not flag.
bool ClassTableModel::includesFlagged() const {
    for (std::size_t r = 0; r < rows_.size(); ++r)
        for (std::size_t c = 0; c < 2; ++c)
            if (included_[r][c] && checks_[r][c] && !checks_[r][c]->flags.empty()) return true;
    return false;
}

ClassRows ClassTableModel::countedRows() const {
    // Left-out counts are emptied in place, so rows keep their number and order, though a row may
    // end up with no count.
    ClassRows out = rows_;
    for (std::size_t r = 0; r < out.size(); ++r) {
        if (checks_[r][0] && !checks_[r][0]->counted) out[r].both.reset();
        if (checks_[r][1] && !checks_[r][1]->counted) out[r].one.reset();
    }
    return out;
}

void ClassTableModel::setCheck(Check check) {
    check_ = std::move(check);
    setState({rows_, included_});
}

void ClassTableModel::setIncluded(const Included& included) {
    Included kept = included;
    kept.resize(rows_.size(), {false, false});
    setState({rows_, kept});
    // Taken after setState, which has fitted included_ to the rows; reverting then brings these
    // marks back.
    savedIncluded_ = included_;
}

void ClassTableModel::startAfresh(const ClassRows& rows, const ClassRows& savedRows, const Included& included,
                                  bool modified) {
    undo_.clear();
    ClassRows kept = rows;
    if (kept.size() > static_cast<std::size_t>(kMaxClassRows)) kept.resize(kMaxClassRows);
    Included marks = included;
    marks.resize(kept.size(), {false, false});
    setState({kept, marks});
    savedRows_ = savedRows;
    // For a modified table the marks of the saved rows are not given, so they start as false;
    // otherwise the marks just set are the saved ones.
    savedIncluded_ = modified ? Included(savedRows.size(), {false, false}) : included_;
    // An emptied stack counts as clean, so a modified table has to drop the clean state; undoing
    // back to the start does not restore it.
    if (modified) undo_.resetClean();
    else undo_.setClean();
}

void ClassTableModel::replaceRows(const ClassRows& rows, const QString& stepName) {
    ClassRows kept = rows;
    if (kept.size() > static_cast<std::size_t>(kMaxClassRows)) kept.resize(kMaxClassRows);
    push(kept, stepName);
}

bool ClassTableModel::hasUnsavedCounts() const { return engine::hasUnsavedCounts(rows_, savedRows_); }

void ClassTableModel::revertToSaved(const QString& stepName) {
    push(State{savedRows_, savedIncluded_}, stepName);
    // Must follow the push, so that the state after the step is the clean one; undoing the revert
    // makes the table modified again. Should nothing differ, no step is added and the present
    // state becomes clean.
    undo_.setClean();
}

bool ClassTableModel::appendRow() {
    if (rows_.size() >= static_cast<std::size_t>(kMaxClassRows)) return false;
    State after{rows_, included_};
    after.rows.emplace_back();
    push(std::move(after), NumoraLab::tr("Add a row"));
    return true;
}

bool ClassTableModel::removeRowAt(int r) {
    if (r < 0 || r >= rowCount()) return false;
    State after{rows_, included_};
    after.rows.erase(after.rows.begin() + r);
    // Rows and marks are erased at the same index, so the marks below move up with their counts;
    // comparing by position could lose them.
    after.included.erase(after.included.begin() + r);
    push(std::move(after), NumoraLab::tr("Remove the row"));
    return true;
}

void ClassTableModel::clearCells(const QModelIndexList& cells) {
    ClassRows after = rows_;
    for (const QModelIndex& i : cells)
        if (i.isValid() && i.row() < rowCount() && i.column() != Counted)
            (i.column() == Both ? after[i.row()].both : after[i.row()].one).reset();
    push(after, NumoraLab::tr("Clear"));
}

ClassTableModel::PasteOutcome ClassTableModel::paste(const QModelIndex& at, const QString& text,
                                                     std::optional<engine::CountColumns> chosen) {
    // No valid cell means the row after the last, column 0. A paste on the box column, 2, starts
    // at column 1, the last that holds counts.
    return pasteAt(at.isValid() ? at.row() : rowCount(), at.isValid() ? std::min(at.column(), 1) : 0, text, chosen);
}

ClassTableModel::PasteOutcome ClassTableModel::pasteAt(int top, int left, const QString& text,
                                                       std::optional<engine::CountColumns> chosen) {
    engine::PastedRows pasted = engine::pasteIntoClassRows(rows_, top, left, text.toStdString(), chosen);
    if (pasted.outcome == engine::PastedRows::Outcome::Pasted) push(pasted.rows, NumoraLab::tr("Paste"));
    return {pasted.outcome, userText(pasted.cell), pasted.line, std::move(pasted.table)};
}

int ClassTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ClassTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant ClassTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const auto r = static_cast<std::size_t>(index.row());
    const ClassRow& row = rows_[r];
    const auto& cellChecks = checks_[r];
    const auto flagged = [](const std::optional<engine::RunCheck>& c) { return c && !c->flags.empty(); };
    if (index.column() == Counted) {
        // Nothing for any role, so a row without flags shows no box.
        if (!flagged(cellChecks[0]) && !flagged(cellChecks[1])) return {};
        // Ticked when each flagged count of the row is counted: with both flagged and just one of
        // them counted, the box is unticked.
        if (role == Qt::CheckStateRole)
            return (!flagged(cellChecks[0]) || cellChecks[0]->counted) &&
                           (!flagged(cellChecks[1]) || cellChecks[1]->counted)
                       ? Qt::Checked
                       : Qt::Unchecked;
        // The column is narrow: the box alone, the reasons on pointing at it
        // and spelled out under the table.
        if (role != Qt::ToolTipRole) return {};
        // A row of two counts says which of them each reason is for.
        QStringList reasons;
        for (std::size_t c = 0; c < 2; ++c) {
            if (!flagged(cellChecks[c])) continue;
            for (const engine::FlagReason& f : cellChecks[c]->flags)
                reasons << (row.both && row.one ? NumoraLab::tr("%1: %2").arg(modeName(c == 0 ? kBothMove : kOneMoves),
                                                                              flagReasonText(f))
                                                : flagReasonText(f));
        }
        return reasons.join(QLatin1Char(' '));
    }
    const std::size_t c = index.column() == Both ? 0 : 1;
    const std::optional<int>& v = c == 0 ? row.both : row.one;
    if (role == Qt::DisplayRole || role == Qt::EditRole) return v ? QString::number(*v) : QString();
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    // A count the figures leave out is greyed, its reasons beside it.
    if (role == Qt::ForegroundRole && cellChecks[c] && !cellChecks[c]->counted) return QColor(Qt::darkGray);
    return {};
}

QVariant ClassTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    if (section == Counted) return NumoraLab::tr("Count it");
    return section == Both ? modeName(kBothMove) : modeName(kOneMoves);
}

Qt::ItemFlags ClassTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!index.isValid() || index.row() >= rowCount()) return f;
    if (index.column() != Counted) return f | Qt::ItemIsEditable;
    const auto& cellChecks = checks_[static_cast<std::size_t>(index.row())];
    for (const std::optional<engine::RunCheck>& c : cellChecks)
        if (c && !c->flags.empty()) return f | Qt::ItemIsUserCheckable;
    return f;
}

bool ClassTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.row() >= rowCount()) return false;
    const auto r = static_cast<std::size_t>(index.row());
    if (index.column() == Counted) {
        if (role != Qt::CheckStateRole || !(flags(index) & Qt::ItemIsUserCheckable)) return false;
        const bool on = value.value<Qt::CheckState>() == Qt::Checked;
        State after{rows_, included_};
        // One box serves both cells: every flagged count takes its value, and a count without
        // flags keeps the mark it had.
        for (std::size_t c = 0; c < 2; ++c)
            if (checks_[r][c] && !checks_[r][c]->flags.empty()) after.included[r][c] = on;
        // The State form is needed: with counts unchanged, the form taking rows would carry the
        // old marks over and add no step.
        push(std::move(after), on ? NumoraLab::tr("Count the run") : NumoraLab::tr("Leave the run out"));
        return true;
    }
    if (role != Qt::EditRole) return false;
    const QString text = value.toString();
    const engine::CellValue v = engine::readCountCell(text.toStdString());
    if (v.kind == engine::CellValue::Kind::Refused) {
        emit refused(text.trimmed());
        return false;
    }
    ClassRows after = rows_;
    std::optional<int>& cell = index.column() == Both ? after[r].both : after[r].one;
    if (v.kind == engine::CellValue::Kind::Count) cell = v.count;
    else cell.reset();
    // This form drops the mark of a changed count; typing the count already there adds no step.
    push(after, NumoraLab::tr("Type a count"));
    return true;
}

}  // namespace numora::lab
