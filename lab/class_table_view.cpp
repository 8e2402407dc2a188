#include "lab/class_table_view.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "lab/class_table_model.h"

namespace numora::lab {

// The cells' editor, whose Enter and Tab commit at once (not on the next turn
// of the event loop, where the next key would land in the old editor) and
// then move as the view says; a refused cell keeps its editor.
class ClassCellDelegate final : public QStyledItemDelegate {
public:
    explicit ClassCellDelegate(ClassTableView& view) : QStyledItemDelegate(&view), view_(view) {}

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        auto* line = qobject_cast<QLineEdit*>(editor);
        taken_ = model->setData(index, line ? line->text() : QString(), Qt::EditRole);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* editor = qobject_cast<QWidget*>(watched);
        if (!editor || event->type() != QEvent::KeyPress) return QStyledItemDelegate::eventFilter(watched, event);
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        const bool tab = key == Qt::Key_Tab || key == Qt::Key_Backtab;
        if (!enter && !tab) return QStyledItemDelegate::eventFilter(watched, event);
        const QModelIndex at = view_.currentIndex();
        emit commitData(editor);
        if (!taken_) {
            if (auto* line = qobject_cast<QLineEdit*>(editor)) line->selectAll();
            return true;
        }
        emit closeEditor(editor, NoHint);
        if (enter) view_.goTo(view_.below(at));
        else if (const QModelIndex next = view_.across(at, key == Qt::Key_Tab); next.isValid()) view_.goTo(next);
        else view_.focusNextPrevChild(key == Qt::Key_Tab);
        return true;
    }

private:
    ClassTableView& view_;
    mutable bool taken_ = false;
};

ClassTableView::ClassTableView(ClassTableModel& model, QWidget* parent) : QTableView(parent), model_(model) {
    setModel(&model_);
    setItemDelegate(new ClassCellDelegate(*this));
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed | SelectedClicked);
    setTabKeyNavigation(true);
}

void ClassTableView::takeKeysAt(int row) {
    setFocus(Qt::OtherFocusReason);
    goTo(model_.index(row, 0));
}

void ClassTableView::goTo(const QModelIndex& to) {
    if (!to.isValid()) return;
    setCurrentIndex(to);
    scrollTo(to);
}

QModelIndex ClassTableView::below(const QModelIndex& from) {
    if (!from.isValid()) return from;
    const int row = from.row(), column = from.column();
    if (row + 1 < model_.rowCount()) return model_.index(row + 1, column);
    const ClassRow& last = model_.rows().back();
    if ((!last.both && !last.one) || !model_.appendRow()) return model_.index(row, column);
    return model_.index(row + 1, column);
}

QModelIndex ClassTableView::across(const QModelIndex& from, bool forward) {
    if (!from.isValid()) return from;
    const int row = from.row(), column = from.column();
    if (forward) {
        if (column == 0) return model_.index(row, 1);
        if (row + 1 < model_.rowCount()) return model_.index(row + 1, 0);
        const ClassRow& last = model_.rows().back();
        if ((!last.both && !last.one) || !model_.appendRow()) return {};
        return model_.index(row + 1, 0);
    }
    if (column == 1) return model_.index(row, 0);
    return row > 0 ? model_.index(row - 1, 1) : QModelIndex();
}

QModelIndex ClassTableView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    // Tab and Shift+Tab, outside an editor, go as in one.
    if ((action == MoveNext || action == MovePrevious) && currentIndex().isValid())
        return across(currentIndex(), action == MoveNext);
    return QTableView::moveCursor(action, modifiers);
}

void ClassTableView::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState &&
        currentIndex().isValid()) {
        goTo(below(currentIndex()));
        return;
    }
    QTableView::keyPressEvent(event);
}

void ClassTableView::inputMethodEvent(QInputMethodEvent* event) {
    // Text committed by an input method on a cell not being edited (digits
    // typed with Japanese input on) opens its editor and goes into it, as a
    // key would.
    if (state() != EditingState && currentIndex().isValid() && !event->commitString().isEmpty() &&
        edit(currentIndex(), AllEditTriggers, event)) {
        // The editor opened has the focus.
        if (auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget()); line && line->parent() == viewport()) {
            line->clear();
            QApplication::sendEvent(line, event);
        }
        return;
    }
    QTableView::inputMethodEvent(event);
}

}  // namespace numora::lab
