// The classes the lab keeps: 新しいクラス starts the next one and keeps the
// one before as it was, the chooser on the class's page opens any of them
// again, and the kept session holds them all.
#include <QComboBox>
#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>

#include "class_data/class_store.h"
#include "class_data/kept_rows.h"
#include "lab/lab_text.h"
#include "lab/lab_window.h"

namespace numora::lab {

namespace {

// Each row becomes a pair, with null for a count that is missing: a row with 12 and no second
// count is [12,null]. A missing count thus stays different from 0.
QJsonArray rowsJson(const ClassRows& rows) {
    QJsonArray out;
    for (const ClassRow& row : rows)
        out.append(
            QJsonArray{row.both ? QJsonValue(*row.both) : QJsonValue(), row.one ? QJsonValue(*row.one) : QJsonValue()});
    return out;
}

// Lists only the cells that are set, each as [row, column]: the second count of the fourth row is
// [3,1].
QJsonArray includedJson(const ClassTableModel::Included& included) {
    QJsonArray out;
    for (std::size_t r = 0; r < included.size(); ++r)
        for (std::size_t c = 0; c < 2; ++c)
            if (included[r][c]) out.append(QJsonArray{static_cast<int>(r), static_cast<int>(c)});
    return out;
}

// The reverse of includedJson. The result has one entry for each row, whatever the list says. A
// cell outside the table, or one that isn't a pair of numbers, is passed over: a missing or wrong
// value reads as -1 and fails the test.
ClassTableModel::Included includedOf(const QJsonArray& cells, std::size_t rows) {
    ClassTableModel::Included out(rows, {false, false});
    for (const auto& cell : cells) {
        const int r = cell.toArray().at(0).toInt(-1), c = cell.toArray().at(1).toInt(-1);
        if (r >= 0 && r < static_cast<int>(rows) && (c == 0 || c == 1))
            out[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = true;
    }
    return out;
}

// The engine's readers take JSON as text, so an object that is already parsed is written out again
// for them.
std::string compact(const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString(); }

}  // namespace

QStringList LabWindow::classTitles() const {
    QStringList titles;
    for (std::size_t i = 0; i < classes_.size(); ++i) {
        // The open class's entry in classes_ isn't kept up to date while it is edited, so its name
        // and day come from the window.
        const engine::ClassInfo info = static_cast<int>(i) == openClass_ ? classInfo() : classes_[i].info;
        const QString title = QString::fromStdString(engine::classTitle(info));
        titles << (title.isEmpty() ? NumoraLab::tr("A class without a name") : title);
    }
    return titles;
}

// A copy of everything showKept needs to bring the class back, including which rows were last
// saved and whether the runs were. It has to be taken before the tables are given to another
// class.
LabWindow::KeptClass LabWindow::openClassKept() const {
    const ClassTableModel& table = model_.classTable();
    KeptClass kept;
    kept.info = classInfo();
    kept.file = classFile_;
    kept.rows = table.rows();
    kept.savedRows = table.savedRows();
    kept.included = table.included();
    kept.rowsModified = table.isModified();
    kept.runs = model_.classRuns().runs();
    kept.runsSaved = model_.classRuns().undoStack().isClean();
    return kept;
}

// Hands the tables their saved state together with their contents, so that a class with unsaved
// changes still has them when it is shown again. The note is hidden because it spoke of a paste
// into the class shown before.
void LabWindow::showKept(const KeptClass& kept) {
    model_.classTable().startAfresh(kept.rows, kept.savedRows, kept.included, kept.rowsModified);
    model_.classRuns().startAfresh(kept.runs, kept.runsSaved);
    classFile_ = kept.file;
    classNote_->hide();
    setClassInfo(kept.info);
    classChanged();
}

bool LabWindow::openClass(int i) {
    if (i < 0 || i >= static_cast<int>(classes_.size())) return false;
    if (i == openClass_) return true;
    // The tables still hold the old class and openClass_ still points at it. Moving the index
    // first would store the old class's rows under the new one.
    classes_[static_cast<std::size_t>(openClass_)] = openClassKept();
    openClass_ = i;
    showKept(classes_[static_cast<std::size_t>(i)]);
    showClassChooser();
    sessionTimer_.start();
    return true;
}

bool LabWindow::newClass() {
    if (classes_.size() >= static_cast<std::size_t>(kMaxClasses)) {
        tellUser(NumoraLab::tr("The lab keeps at most %1 classes: no new class can be started.").arg(kMaxClasses));
        return false;
    }
    // Asked before anything is changed, so that cancelling leaves the open class as it is.
    const std::optional<QString> name = askClassName();
    if (!name) return false;
    KeptClass next;
    next.info = {name->trimmed().toStdString(), QDate::currentDate().toString(Qt::ISODate).toStdString()};
    // An open class without name, day, rows or runs holds nothing to keep:
    // the new class takes its place.
    if (const KeptClass open = openClassKept();
        open.info == engine::ClassInfo{} && open.rows.empty() && open.runs.empty() && open.file.isEmpty()) {
        classes_[static_cast<std::size_t>(openClass_)] = next;
    } else {
        // The class being left is stored with its present contents before the new one is added at
        // the end. With two classes kept, the new one gets index 2.
        classes_[static_cast<std::size_t>(openClass_)] = open;
        classes_.push_back(next);
        openClass_ = static_cast<int>(classes_.size()) - 1;
    }
    // The empty table is the new class's starting state: quitting with it
    // asks nothing.
    showKept(next);
    showClassChooser();
    sessionTimer_.start();
    return true;
}

void LabWindow::showClassChooser() {
    const QStringList titles = classTitles();
    // Refilling the box and setting its index would otherwise send the same signals as a choice
    // made by the user.
    const QSignalBlocker quiet(classChooser_);
    classChooser_->clear();
    classChooser_->addItems(titles);
    classChooser_->setCurrentIndex(openClass_);
    classChooser_->setVisible(titles.size() > 1);
    // With more than one class the chooser names the open one.
    if (titles.size() > 1) classTitle_->hide();
}

QJsonArray LabWindow::keptClassesJson() const {
    QJsonArray out;
    for (std::size_t i = 0; i < classes_.size(); ++i) {
        // The open class is the session's own rows and runs.
        if (static_cast<int>(i) == openClass_) {
            // Only a marker is written, which keeps the open class's place in the order.
            out.append(QJsonObject{{"open", true}});
            continue;
        }
        const KeptClass& k = classes_[i];
        QJsonObject o{{"name", QString::fromStdString(k.info.name)},
                      {"day", QString::fromStdString(k.info.day)},
                      {"file", k.file},
                      {"rows", rowsJson(k.rows)},
                      {"modified", k.rowsModified},
                      {"included", includedJson(k.included)},
                      {"runsSaved", k.runsSaved}};
        // The saved rows are written only when they differ from the present ones; readKeptClasses
        // uses the rows themselves when "modified" is false.
        if (k.rowsModified) o.insert("saved", rowsJson(k.savedRows));
        if (!k.runs.empty()) {
            engine::ClassStore store;
            store.classes.push_back({k.info, k.runs, k.runsSaved ? k.runs : engine::ClassRuns{}});
            // The store's text is parsed again so that it goes in as a nested object and not as a
            // quoted string.
            o.insert("runs",
                     QJsonDocument::fromJson(QByteArray::fromStdString(engine::writeClassStore(store))).object());
        }
        out.append(o);
    }
    return out;
}

// Builds the list apart and moves it into classes_ at the end, along with an index that is inside
// it. A session without kept classes gives one empty entry, which is the open class.
void LabWindow::readKeptClasses(const QJsonObject& session) {
    std::vector<KeptClass> classes;
    std::optional<int> open;
    const QJsonArray kept = session["classes"].toArray();
    for (const auto& v : kept) {
        if (classes.size() >= static_cast<std::size_t>(kMaxClasses)) break;
        const QJsonObject o = v.toObject();
        // Where the open class, the session's own rows, stands among them.
        if (o["open"].toBool() && !open) {
            open = static_cast<int>(classes.size());
            // An empty entry holds the place. openClass and newClass overwrite it with
            // openClassKept() when this class is left.
            classes.emplace_back();
            continue;
        }
        KeptClass k;
        k.info = {o["name"].toString().toStdString(), o["day"].toString().toStdString()};
        k.file = o["file"].toString();
        const std::string text = compact(o);
        k.rows = engine::readKeptRows(text, "rows").rows;
        k.rowsModified = o["modified"].toBool();
        k.savedRows = k.rowsModified ? engine::readKeptRows(text, "saved").rows : k.rows;
        // Sized by the rows that were really read, so that the flags always match them in number.
        k.included = includedOf(o["included"].toArray(), k.rows.size());
        if (o.contains("runs")) {
            const engine::ClassStore store = engine::readClassStore(compact(o["runs"].toObject()));
            if (!store.classes.empty()) k.runs = store.classes.front().runs;
        }
        // A session without this entry counts its runs as saved.
        k.runsSaved = o["runsSaved"].toBool(true);
        classes.push_back(std::move(k));
    }
    // Without a marker the open class goes last. If the list is already full, its last class gives
    // up its place, so the limit holds and openClass_ still has an entry to point at.
    if (!open) {
        if (classes.size() >= static_cast<std::size_t>(kMaxClasses)) classes.pop_back();
        open = static_cast<int>(classes.size());
        classes.emplace_back();
    }
    classes_ = std::move(classes);
    openClass_ = *open;
    showClassChooser();
}

}  // namespace numora::lab
