// The class's runs as the table the teacher reads and corrects: one run a row
// with every field the run record has (whose it was, how it was run, from
// where, its meetings, its seconds, whether it ran to the end), and for a run
// that does not belong its flags with their reasons in the teacher's language
// and a box to count it all the same. What is checked and how the figures
// come out is the class data's; this model shows it. Every change is one step
// of its undo stack.
#pragma once

#include <QAbstractTableModel>
#include <QUndoStack>

#include <functional>
#include <vector>

#include "class_data/class_run.h"
#include "class_data/run_checks.h"
#include "engine/exact.h"

namespace numora::lab {

// A flag's reason in the teacher's language: its source text translated in
// the lab's context, its arguments put in.
QString flagReasonText(const engine::FlagReason& reason);

// What the class's figures hold, in a sentence: how many runs of each mode
// they count and how many flagged runs they leave out or count on purpose.
QString runsFiguresText(const engine::ClassFigures& figures);

// The class's own mean time to the first meeting beside the exact ones, in a
// sentence: over the runs that met within 180 s as their records kept it,
// against the exact mean within a run and the exact time that counts the
// walk beyond 180 s. Empty where no run kept its first meeting.
QString firstMeetingText(const engine::ClassFigures& figures, const engine::ExactFigures& both,
                         const engine::ExactFigures& one);

class ClassRunsModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Who, Mode, Start, Meetings, Seconds, Ending, Counted, ColumnCount };
    // How a run is checked (engine::checkRun with the class's rules).
    using Check = std::function<engine::RunCheck(const engine::ClassRun&)>;

    explicit ClassRunsModel(Check check, QObject* parent = nullptr);

    const engine::ClassRuns& runs() const { return runs_; }
    // Each run's check, in the runs' order.
    const std::vector<engine::RunCheck>& checks() const { return checks_; }
    QUndoStack& undoStack() { return undo_; }
    // Replaces every run, as one step that can be undone.
    void replaceRuns(const engine::ClassRuns& runs, const QString& stepName);
    // The runs of another class, with no step to undo before them; saved
    // says whether they are as its file last held them.
    void startAfresh(const engine::ClassRuns& runs, bool saved);
    // Checks every run again by check (the class's points changed).
    void setCheck(Check check);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // Display: the fields, empty where a run does not know one; Counted
    // shows the flags' reasons, or nothing for a run that belongs, and a
    // flagged run's box (CheckStateRole) says whether it is counted.
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Meetings takes a count in either width of digits (anything else is
    // refused and said by refused); Counted's box of a flagged run counts
    // it on purpose or leaves it out. Each a step that can be undone.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    // A typed count was not a count (its text as typed).
    void refused(const QString& text);

private:
    class Step;
    void setRuns(const engine::ClassRuns& runs);
    void push(const engine::ClassRuns& after, const QString& name);

    Check check_;
    engine::ClassRuns runs_;
    std::vector<engine::RunCheck> checks_;
    QUndoStack undo_;
};

}  // namespace numora::lab
