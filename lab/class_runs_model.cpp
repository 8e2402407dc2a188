/*
 * Keeps a class's runs as table rows beside a parallel list of their checks, and words the flags
 * and figures as sentences. An edit builds a whole changed copy of the runs and goes through push
 * to the undo stack; the stack runs the step's redo at once, and that reaches setRuns, which
 * replaces the runs, checks them again and tells the views. Starting afresh and changing the check
 * call setRuns directly, so they add no step. Reading a cell looks up run and check by the same
 * row, so both lists must stay equally long.
 */
#include "lab/class_runs_model.h"

#include <QColor>
#include <QUndoCommand>

#include "lab/lab_text.h"
#include "simulation/run_record.h"

namespace numora::lab {

QString flagReasonText(const engine::FlagReason& reason) {
    QString text = QCoreApplication::translate("NumoraLab", std::string(reason.source).c_str());
    // Arguments in order, each put in once: an argument's own "%2" stays as it is.
    QStringList args;
    for (const std::string& a : reason.args) args << QString::fromStdString(a);
    QString out;
    // One pass over the translated text, never over what was put in: "%1 and %2" with the
    // arguments "%2" and "b" gives "%2 and b", where chained arg calls would give "b and b".
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('%') && i + 1 < text.size() && text[i + 1].isDigit()) {
            // One digit is read, so "%10" is argument 1 followed by a 0. A number with no
            // argument, "%0" among them, stays in the text as written.
            const int n = text[i + 1].digitValue();
            if (n >= 1 && n <= args.size()) {
                out += args[n - 1];
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

QString runsFiguresText(const engine::ClassFigures& f) {
    QString text = NumoraLab::tr("The class's figures hold %1 runs of %2 and %3 runs of %4.")
                       .arg(f.both.counted)
                       .arg(modeName(kBothMove))
                       .arg(f.one.counted)
                       .arg(modeName(kOneMoves));
    const int leftOut = f.both.leftOut + f.one.leftOut;
    if (leftOut > 0) text += QLatin1Char(' ') + NumoraLab::tr("%n flagged run(s) are left out.", nullptr, leftOut);
    if (f.included > 0)
        text += QLatin1Char(' ') + NumoraLab::tr("%n flagged run(s) are counted on purpose.", nullptr, f.included);
    return text;
}

QString firstMeetingText(const engine::ClassFigures& f, const engine::ExactFigures& both,
                         const engine::ExactFigures& one) {
    if (f.both.firstMeetings == 0 && f.one.firstMeetings == 0) return {};
    // A mode without a mean shows a dash, as the sentence is still given when just the other mode
    // has first meetings.
    const auto mean = [](const engine::ModeFigures& m) {
        return m.meanSecondsToFirstMeeting ? shown(*m.meanSecondsToFirstMeeting, 1) : QStringLiteral("–");
    };
    return NumoraLab::tr(
               "The class's mean time to the first meeting, over its runs that met: %1 %2 s (%3 runs), "
               "%4 %5 s (%6 runs). Exact, within a run: %7 s and %8 s; counting the walk beyond 180 s "
               "until they meet: %9 s and %10 s.")
        .arg(modeName(kBothMove), mean(f.both), QString::number(f.both.firstMeetings), modeName(kOneMoves), mean(f.one),
             QString::number(f.one.firstMeetings), shown(both.meanSecondsToMeetInRun, 1),
             shown(one.meanSecondsToMeetInRun, 1), shown(both.expectedSecondsToMeet, 1))
        .arg(shown(one.expectedSecondsToMeet, 1));
}

// One edit: every run before and after, as the pair table keeps its steps.
class ClassRunsModel::Step final : public QUndoCommand {
public:
    Step(ClassRunsModel& model, engine::ClassRuns before, engine::ClassRuns after, const QString& name)
        : QUndoCommand(name), model_(model), before_(std::move(before)), after_(std::move(after)) {}
    void undo() override { model_.setRuns(before_); }
    void redo() override { model_.setRuns(after_); }

private:
    // The stack that owns the steps is a member of this model, so the reference holds as long as a
    // step exists.
    ClassRunsModel& model_;
    engine::ClassRuns before_, after_;
};

ClassRunsModel::ClassRunsModel(Check check, QObject* parent) : QAbstractTableModel(parent), check_(std::move(check)) {}

void ClassRunsModel::setRuns(const engine::ClassRuns& runs) {
    // Compared before runs_ changes: a different number of rows needs a model reset, begun while
    // the old rows still stand, while an equal number can be told as changed cells, which lets
    // views keep their selection.
    const bool sameCount = runs.size() == runs_.size();
    if (!sameCount) beginResetModel();
    runs_ = runs;
    checks_.clear();
    // One check per run in the same order. Calling an empty std::function would throw, so without
    // a check a run gets a default RunCheck.
    for (const engine::ClassRun& r : runs_) checks_.push_back(check_ ? check_(r) : engine::RunCheck{});
    if (!sameCount) endResetModel();
    else if (!runs_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

void ClassRunsModel::push(const engine::ClassRuns& after, const QString& name) {
    // An edit that changes nothing leaves no step and does not touch the clean state.
    if (after == runs_) return;
    // The stack takes ownership and calls redo before push returns, so runs_ already holds the new
    // runs afterwards.
    undo_.push(new Step(*this, runs_, after, name));
}

void ClassRunsModel::replaceRuns(const engine::ClassRuns& runs, const QString& stepName) {
    engine::ClassRuns kept = runs;
    if (kept.size() > static_cast<std::size_t>(engine::kMaxClassRows)) kept.resize(engine::kMaxClassRows);
    push(kept, stepName);
}

void ClassRunsModel::startAfresh(const engine::ClassRuns& runs, bool saved) {
    undo_.clear();
    engine::ClassRuns kept = runs;
    if (kept.size() > static_cast<std::size_t>(engine::kMaxClassRows)) kept.resize(engine::kMaxClassRows);
    setRuns(kept);
    // clear has left the stack clean, so runs that are not as saved need resetClean to count as
    // modified.
    if (saved) undo_.setClean();
    else undo_.resetClean();
}

void ClassRunsModel::setCheck(Check check) {
    check_ = std::move(check);
    // Setting the same runs again remakes the checks and repaints the rows; the undo steps stay,
    // and undoing one checks its runs by the new check.
    setRuns(engine::ClassRuns(runs_));
}

int ClassRunsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(runs_.size());
}

int ClassRunsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant ClassRunsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const auto row = static_cast<std::size_t>(index.row());
    const engine::ClassRun& run = runs_[row];
    const engine::RunCheck& check = checks_[row];
    const bool flagged = !check.flags.empty();
    // Runs without flags give no check state, so views draw no box for them.
    if (role == Qt::CheckStateRole && index.column() == Counted && flagged)
        return run.included ? Qt::Checked : Qt::Unchecked;
    // A run the figures leave out is greyed, its reasons beside it.
    if (role == Qt::ForegroundRole && !check.counted) return QColor(Qt::darkGray);
    if (role == Qt::TextAlignmentRole && (index.column() == Meetings || index.column() == Seconds))
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::ToolTipRole) return {};
    switch (index.column()) {
    case Who: return QString::fromStdString(run.who);
    case Mode: return modeName(run.mode);
    case Start:
        if (!run.momo || !run.dog) return QString();
        return NumoraLab::tr("Momotaro (%1, %2), the dog (%3, %4)")
            .arg(run.momo->x)
            .arg(run.momo->y)
            .arg(run.dog->x)
            .arg(run.dog->y);
    case Meetings: return QString::number(run.meetings);
    case Seconds: return run.seconds ? NumoraLab::tr("%1 s").arg(*run.seconds) : QString();
    case Ending:
        // finished has three states: unknown gives an empty cell, apart from false, which gives
        // the stopped text.
        if (!run.finished) return QString();
        return QString::fromUtf8(
            *run.finished ? kRecordFinished.data() : kRecordStopped.data(),
            static_cast<qsizetype>(*run.finished ? kRecordFinished.size() : kRecordStopped.size()));
    case Counted: {
        QStringList reasons;
        for (const engine::FlagReason& f : check.flags) reasons << flagReasonText(f);
        return reasons.join(QLatin1Char(' '));
    }
    default: return {};
    }
}

QVariant ClassRunsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    const auto utf8 = [](std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); };
    switch (section) {
    case Who: return utf8(kRecordWhoHeader);
    case Mode: return NumoraLab::tr("Mode");
    case Start: return NumoraLab::tr("Starting points");
    case Meetings: return NumoraLab::tr("Meetings");
    case Seconds: return NumoraLab::tr("Seconds");
    case Ending: return utf8(kRecordEndingHeader);
    case Counted: return NumoraLab::tr("Left out because");
    default: return {};
    }
}

Qt::ItemFlags ClassRunsModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!index.isValid() || index.row() >= rowCount()) return f;
    if (index.column() == Meetings) f |= Qt::ItemIsEditable;
    if (index.column() == Counted && !checks_[static_cast<std::size_t>(index.row())].flags.empty())
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool ClassRunsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.row() >= rowCount()) return false;
    const auto row = static_cast<std::size_t>(index.row());
    // Work on a copy: push compares it with runs_ and keeps runs_ as the step's before.
    engine::ClassRuns after = runs_;
    if (index.column() == Counted && role == Qt::CheckStateRole && !checks_[row].flags.empty()) {
        after[row].included = value.value<Qt::CheckState>() == Qt::Checked;
        push(after, after[row].included ? NumoraLab::tr("Count the run") : NumoraLab::tr("Leave the run out"));
        return true;
    }
    if (index.column() != Meetings || role != Qt::EditRole) return false;
    const QString text = value.toString();
    const engine::CellValue v = engine::readCountCell(text.toStdString());
    // A run's meetings is a plain number with no empty state, so a blank cell is refused like any
    // other text that is not a count.
    if (v.kind != engine::CellValue::Kind::Count) {
        emit refused(text.trimmed());
        return false;
    }
    after[row].meetings = v.count;
    push(after, NumoraLab::tr("Type a count"));
    return true;
}

}  // namespace numora::lab
