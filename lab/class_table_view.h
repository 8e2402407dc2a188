// The class's table as the teacher types into it, with the keys of a
// spreadsheet: typing on a cell starts editing it (also through an input
// method); Enter commits and goes to the cell below, Tab commits and goes
// across and on to the next row, Shift+Tab back. Going below or past the last
// row adds a row when that row holds a count; from an empty last row Tab
// leaves the table. A cell that is no count keeps its editor, its text
// selected, and the keys stay there.
#pragma once

#include <QStyledItemDelegate>
#include <QTableView>

namespace numora::lab {

class ClassTableModel;

class ClassTableView final : public QTableView {
    Q_OBJECT
public:
    // model must outlive the view.
    ClassTableView(ClassTableModel& model, QWidget* parent = nullptr);

    // Makes the first cell of row current, with the keyboard's focus, so that
    // the next key typed goes into it.
    void takeKeysAt(int row);

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    friend class ClassCellDelegate;
    // The cell below from, a new row added when from is on the last row and
    // it holds a count; from itself when there is none.
    QModelIndex below(const QModelIndex& from);
    // The cell after from (across, then the next row, a new row as below), or
    // before it; invalid when the table ends there.
    QModelIndex across(const QModelIndex& from, bool forward);
    // Moves the current cell to to, when it is valid.
    void goTo(const QModelIndex& to);

    ClassTableModel& model_;
};

}  // namespace numora::lab
