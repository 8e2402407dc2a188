#include "lab/class_table_model.h"

#include <QUndoCommand>

#include <algorithm>

#include "lab/class_file.h"
#include "lab/lab_text.h"
#include "class_data/kept_rows.h"

namespace numora::lab {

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
    Step(ClassTableModel& model, ClassRows before, ClassRows after, const QString& name)
        : QUndoCommand(name), model_(model), before_(std::move(before)), after_(std::move(after)) {}
    void undo() override { model_.setRows(before_); }
    void redo() override { model_.setRows(after_); }

private:
    ClassTableModel& model_;
    ClassRows before_, after_;
};

ClassTableModel::ClassTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void ClassTableModel::setRows(const ClassRows& rows) {
    if (rows.size() == rows_.size()) {
        rows_ = rows;
        if (!rows_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, 1));
        return;
    }
    beginResetModel();
    rows_ = rows;
    endResetModel();
}

void ClassTableModel::push(const ClassRows& after, const QString& name) {
    if (after == rows_) return;
    undo_.push(new Step(*this, rows_, after, name));
}

void ClassTableModel::replaceRows(const ClassRows& rows, const QString& stepName) {
    ClassRows kept = rows;
    if (kept.size() > static_cast<std::size_t>(kMaxClassRows)) kept.resize(kMaxClassRows);
    push(kept, stepName);
}

bool ClassTableModel::hasUnsavedCounts() const { return engine::hasUnsavedCounts(rows_, savedRows_); }

void ClassTableModel::revertToSaved(const QString& stepName) {
    push(savedRows_, stepName);
    undo_.setClean();
}

bool ClassTableModel::appendRow() {
    if (rows_.size() >= static_cast<std::size_t>(kMaxClassRows)) return false;
    ClassRows after = rows_;
    after.emplace_back();
    push(after, NumoraLab::tr("Add a row"));
    return true;
}

bool ClassTableModel::removeRowAt(int r) {
    if (r < 0 || r >= rowCount()) return false;
    ClassRows after = rows_;
    after.erase(after.begin() + r);
    push(after, NumoraLab::tr("Remove the row"));
    return true;
}

void ClassTableModel::clearCells(const QModelIndexList& cells) {
    ClassRows after = rows_;
    for (const QModelIndex& i : cells)
        if (i.isValid() && i.row() < rowCount()) (i.column() == 0 ? after[i.row()].both : after[i.row()].one).reset();
    push(after, NumoraLab::tr("Clear"));
}

ClassTableModel::PasteOutcome ClassTableModel::paste(const QModelIndex& at, const QString& text,
                                                     std::optional<engine::CountColumns> chosen) {
    return pasteAt(at.isValid() ? at.row() : rowCount(), at.isValid() ? at.column() : 0, text, chosen);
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

int ClassTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant ClassTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const ClassRow& row = rows_[static_cast<std::size_t>(index.row())];
    const std::optional<int>& v = index.column() == 0 ? row.both : row.one;
    if (role == Qt::DisplayRole || role == Qt::EditRole) return v ? QString::number(*v) : QString();
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant ClassTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    return section == 0 ? modeName(kBothMove) : modeName(kOneMoves);
}

Qt::ItemFlags ClassTableModel::flags(const QModelIndex& index) const {
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool ClassTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || index.row() >= rowCount()) return false;
    const QString text = value.toString();
    const engine::CellValue v = engine::readCountCell(text.toStdString());
    if (v.kind == engine::CellValue::Kind::Refused) {
        emit refused(text.trimmed());
        return false;
    }
    ClassRows after = rows_;
    std::optional<int>& cell = index.column() == 0 ? after[index.row()].both : after[index.row()].one;
    if (v.kind == engine::CellValue::Kind::Count) cell = v.count;
    else cell.reset();
    push(after, NumoraLab::tr("Type a count"));
    return true;
}

}  // namespace numora::lab
