/*
 * Keeps the class's table, starting points and runs from one start of the lab to the next, in a
 * single JSON file. keepSessionIn has to come first: it sets the path, tries for the lock and
 * loads what was kept, and until then saveSession does nothing. Each save then checks the lock,
 * and compares the file with the bytes this window last read or wrote, so that two windows do not
 * overwrite each other. A file that reads badly is copied aside before anything replaces it. Once
 * sessionBlocked_ is set, nothing more is written until keepSessionIn runs again.
 */
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "checked_file/checked_file.h"
#include "class_data/class_run.h"
#include "lab/lab_text.h"
#include "class_data/class_store.h"
#include "lab/lab_window.h"
#include "class_data/kept_rows.h"

namespace numora::lab {

// bytes is null when the content could not be read at all; the copy is then made from the file
// itself. Otherwise exactly the bytes that were read are written out, even if the file has changed
// since.
void LabWindow::keepDamagedSession(const QString& whatWasLost, const QByteArray* bytes) {
    const QFileInfo info(sessionPath_);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString copy;
    // The empty name forces the first pass, and a name already taken adds a number: session.json
    // gives session-damaged-STAMP.json, and a second one within the same second
    // session-damaged-STAMP-2.json.
    for (int n = 1; copy.isEmpty() || QFileInfo::exists(copy); ++n)
        copy = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("-damaged-") + stamp +
               (n > 1 ? QStringLiteral("-%1").arg(n) : QString()) + QLatin1Char('.') + info.suffix();
    std::optional<QString> problem;
    QFile source(sessionPath_);
    // A FIFO or a device is never opened to be copied: opening one waits for
    // a writer, and the lab would stand still before its window is drawn.
    const bool special = !bytes && !info.isFile();
    // For a special file the problem is an empty string, which still counts as a problem: it
    // blocks saving just as a failed copy does, and only the message differs.
    if (bytes) problem = writeFileWhole(copy, *bytes);
    else if (special) problem = QString();
    else if (!source.copy(copy)) problem = source.errorString();
    // Without a copy the file on disk is the only one left, so later saves must not replace it.
    sessionBlocked_ = problem.has_value();
    const QString kept =
        special ? NumoraLab::tr(
                      "The lab does not open it, leaves it as it is and keeps nothing of this session: save the "
                      "class's results with File > Save class results before quitting.")
        : sessionBlocked_ ? NumoraLab::tr(
                                "No copy of it could be made (%1), so the lab leaves it as it is and keeps nothing "
                                "of this session: save the class's results with File > Save class results before "
                                "quitting.")
                                .arg(*problem)
                          : NumoraLab::tr("The damaged file is kept as %1.").arg(copy);
    // The three texts go into one arg call, so a % sign within a path or a message is not taken
    // for a placeholder.
    tellUser(NumoraLab::tr("The class's results kept from the last time (%1) could not be read whole. %2 %3")
                 .arg(sessionPath_, whatWasLost, kept));
}

namespace {

// Rows that were not found at all are not covered here; callers look at found themselves.
bool lostSome(const engine::KeptRows& k) { return k.cut || k.unreadable > 0 || k.overLimit > 0; }

// What of a damaged session could not be read, in sentences for the teacher.
QString whatWasLost(const engine::KeptRows& rows, const engine::KeptRows& savedRows, bool whole, bool pointsRead,
                    int kept) {
    QStringList lost;
    // Only the first of these that applies is told: a file without rows is not also said to break
    // off or to have a damaged end.
    if (!rows.found) lost << NumoraLab::tr("No rows could be found in it.");
    else if (rows.cut)
        lost << NumoraLab::tr("The file breaks off after row %1; the rows after it are lost.").arg(rows.rows.size());
    else if (!whole) lost << NumoraLab::tr("The end of the file is damaged.");
    if (!pointsRead) lost << NumoraLab::tr("The starting points could not be read.");
    if (rows.unreadable > 0) {
        // The list of row numbers can be shorter than the count: with 12 unreadable rows and the
        // numbers 2, 5 and 9 listed, the text reads "2, 5, 9, …".
        QStringList at;
        for (int r : rows.unreadableAt) at << QString::number(r);
        if (rows.unreadable > static_cast<int>(rows.unreadableAt.size())) at << QStringLiteral("…");
        lost << NumoraLab::tr("%n row(s) (row %1) held something other than meeting counts and were left out.", nullptr,
                              rows.unreadable)
                    .arg(at.join(QStringLiteral(", ")));
    }
    if (rows.overLimit > 0)
        lost << NumoraLab::tr("The table holds at most %1 rows; the %n row(s) after them were left out.", nullptr,
                              rows.overLimit)
                    .arg(kMaxClassRows);
    if (savedRows.found && lostSome(savedRows)) lost << NumoraLab::tr("The rows as last saved could not all be read.");
    lost << NumoraLab::tr("%n row(s) were kept in the table, as unsaved.", nullptr, kept);
    return lost.join(QLatin1Char(' '));
}

}  // namespace

void LabWindow::keepSessionIn(const QString& path) {
    sessionPath_ = path;
    sessionBlocked_ = false;
    // No bytes seen yet: if there is no file now but one is there at the first save, it differs
    // from this and counts as another window's.
    sessionSeen_.reset();
    sessionLock_ = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
    // Only a lab that has ended leaves its lock behind: a running one keeps
    // it however long the lesson lasts.
    sessionLock_->setStaleLockTime(0);
    // Does not wait for the lock. Other errors, such as a folder that cannot be written to, are
    // passed over here, and loading goes on whether or not the lock was gained.
    if (!sessionLock_->tryLock(0) && sessionLock_->error() == QLockFile::LockFailedError)
        tellUser(
            NumoraLab::tr("The lab is already open in another window, which keeps the class's results for the "
                          "next start. This window shows them as they were kept, but keeps none of its own "
                          "changes: save them with File > Save class results before quitting, or close this "
                          "window and go on in the other one."));
    // exists() follows links, so a link whose target is missing needs the second test; it goes on
    // to the read instead of passing for a first start.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) return;
    const auto bytes = readUserFile(path, static_cast<qint64>(engine::kMaxClassFileBytes) * 4);
    if (const auto* problem = std::get_if<QString>(&bytes)) {
        keepDamagedSession(NumoraLab::tr("%1 The table starts empty.").arg(*problem), nullptr);
        sessionTimer_.stop();
        return;
    }
    const QByteArray& saved = std::get<QByteArray>(bytes);
    sessionSeen_ = saved;
    const std::string_view text(saved.constData(), static_cast<std::size_t>(saved.size()));
    // The rows and points are read from the raw text rather than from parsed JSON, so that the
    // rows before a break in the file can still be recovered. The text is a view into saved, which
    // must outlive it.
    const engine::KeptRows rows = engine::readKeptRows(text, "rows");
    const engine::KeptRows savedRows = engine::readKeptRows(text, "saved");
    const bool whole = !rows.blank && !rows.broken;
    const std::optional<std::pair<int, int>> momo = engine::readKeptPair(text, "momo"),
                                             dog = engine::readKeptPair(text, "dog");
    // A point that could not be read leaves the model's present one in place.
    const auto point = [](const std::optional<std::pair<int, int>>& xy, LatticePoint fallback) {
        return xy ? LatticePoint{xy->first, xy->second} : fallback;
    };
    model_.setPoints(point(momo, model_.momo()), point(dog, model_.dog()));
    // The rows as last saved first, so that a discard on quitting returns to them.
    ClassTableModel& table = model_.classTable();
    if (savedRows.found) {
        table.replaceRows(savedRows.rows, NumoraLab::tr("Replace the table"));
        table.markSaved();
    }
    table.replaceRows(rows.rows, NumoraLab::tr("Replace the table"));
    // For a file that is not whole the object stays empty, so everything read from it below falls
    // back to its default: no included counts, no file name, no class name and no runs.
    const QJsonObject o = whole ? QJsonDocument::fromJson(saved).object() : QJsonObject();
    ClassTableModel::Included included(table.rows().size(), {false, false});
    const QJsonArray includedCells = o["included"].toArray();
    for (const auto& cell : includedCells) {
        // Anything but a number becomes -1 and is skipped, as is a cell outside the table: with
        // five rows, [2, 1] marks the second count of the third row and [9, 0] marks nothing.
        const int r = cell.toArray().at(0).toInt(-1), c = cell.toArray().at(1).toInt(-1);
        if (r >= 0 && r < static_cast<int>(included.size()) && (c == 0 || c == 1))
            included[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = true;
    }
    table.setIncluded(included);
    classFile_ = o["file"].toString();
    const QJsonObject info = o["class"].toObject();
    setClassInfo({info["name"].toString().toStdString(), info["day"].toString().toStdString()});
    readKeptClasses(o);
    if (o.contains("runs")) {
        // The store's reader takes text, so the nested object is written out again for it.
        const engine::ClassStore store =
            engine::readClassStore(QJsonDocument(o["runs"].toObject()).toJson(QJsonDocument::Compact).toStdString());
        if (!store.classes.empty()) {
            const engine::StoredClass& kept = store.classes[static_cast<std::size_t>(store.current)];
            model_.classRuns().replaceRuns(kept.runs, NumoraLab::tr("Replace the table"));
            if (!engine::hasUnsavedRuns(kept)) model_.classRuns().undoStack().setClean();
        }
    }
    // A missing "saved" list is no damage: saveSession writes it only for a modified table.
    const bool damaged = !whole || !rows.found || lostSome(rows) || (savedRows.found && lostSome(savedRows));
    // Rows read from a damaged file count as unsaved, so quitting asks.
    if (!damaged && !o["modified"].toBool()) table.markSaved();
    // A save left pending by the loading is called off, so that reading the file does not by
    // itself rewrite it.
    sessionTimer_.stop();
    if (!damaged) return;
    keepDamagedSession(whatWasLost(rows, savedRows, whole, momo && dog, static_cast<int>(table.rows().size())), &saved);
}

namespace {

// Why the folder for path cannot be made: the checked writer's sentence for
// its first missing folder, which names the real cause (a read-only disk, no
// permission) where the missing folder itself would not.
std::optional<QString> folderProblem(const QString& path) {
    QDir folder = QFileInfo(path).absoluteDir();
    if (QDir().mkpath(folder.absolutePath())) return std::nullopt;
    QString missing = folder.absolutePath();
    // Climbs to the topmost missing folder: if only /a exists of /a/b/c, it stops at /a/b. The
    // second test ends the climb at the root, which is its own parent.
    while (!QFileInfo::exists(QFileInfo(missing).absolutePath()) && QFileInfo(missing).absolutePath() != missing)
        missing = QFileInfo(missing).absolutePath();
    if (auto problem = writeTargetProblem(missing)) return problem;
    return writeTargetProblem(path);
}

}  // namespace

// Tries again for a lock not gained at the start, so a window opened second can take over once the
// first has closed. What the first wrote meanwhile is then caught by sessionChangedElsewhere.
bool LabWindow::holdsSession() {
    if (!sessionLock_ || sessionLock_->isLocked()) return true;
    if (sessionLock_->tryLock(0)) return true;
    // A folder where no lock can be made is told by the write itself.
    return sessionLock_->error() != QLockFile::LockFailedError;
}

bool LabWindow::sessionChangedElsewhere() {
    // A file that is gone holds nothing to overwrite, so the save may make it anew.
    if (!QFileInfo::exists(sessionPath_) && !QFileInfo(sessionPath_).isSymLink()) return false;
    const auto now = readUserFile(sessionPath_, static_cast<qint64>(engine::kMaxClassFileBytes) * 4);
    // A file that cannot be read is left to the write, which says why.
    if (const auto* bytes = std::get_if<QByteArray>(&now); !bytes || *bytes == sessionSeen_) return false;
    sessionBlocked_ = true;
    tellUser(NumoraLab::tr("The class's results kept for the next start (%1) were changed by another window of the "
                           "lab after this window read them. This window does not write over them and keeps none of "
                           "its own changes: save them with File > Save class results before quitting.")
                 .arg(sessionPath_));
    return true;
}

void LabWindow::saveSession() {
    sessionTimer_.stop();
    if (sessionPath_.isEmpty() || sessionBlocked_) return;
    // A count not entered is written as null, which keeps its column: a row with only the first
    // count, 3, becomes [3, null].
    const auto rowsOf = [](const ClassRows& classRows) {
        QJsonArray rows;
        for (const ClassRow& row : classRows)
            rows.append(QJsonArray{row.both ? QJsonValue(*row.both) : QJsonValue(),
                                   row.one ? QJsonValue(*row.one) : QJsonValue()});
        return rows;
    };
    const ClassTableModel& table = model_.classTable();
    QJsonObject o{{"momo", QJsonArray{model_.momo().x, model_.momo().y}},
                  {"dog", QJsonArray{model_.dog().x, model_.dog().y}},
                  {"rows", rowsOf(table.rows())},
                  {"modified", table.isModified()},
                  {"file", classFile_},
                  {"class", QJsonObject{{"name", className_}, {"day", classDay_}}}};
    // For an unmodified table "rows" already are the saved rows, so they are not written twice.
    if (table.isModified()) o.insert("saved", rowsOf(table.savedRows()));
    // The counts counted on purpose although flagged, as [row, column].
    QJsonArray included;
    for (std::size_t r = 0; r < table.included().size(); ++r)
        for (int c = 0; c < 2; ++c)
            if (table.included()[r][static_cast<std::size_t>(c)]) included.append(QJsonArray{static_cast<int>(r), c});
    if (!included.isEmpty()) o.insert("included", included);
    // The runs with every field, as the class store keeps a class: whether
    // they changed since their file was saved is whether saved differs.
    if (showsRuns()) {
        // A store of just the open class. With a clean undo stack its saved runs equal its runs;
        // otherwise they are left empty, which marks the runs as unsaved at the next start.
        engine::ClassStore store;
        ClassRunsModel& runs = model_.classRuns();
        store.classes.push_back(
            {classInfo(), runs.runs(), runs.undoStack().isClean() ? runs.runs() : engine::ClassRuns{}});
        o.insert("runs", QJsonDocument::fromJson(QByteArray::fromStdString(engine::writeClassStore(store))).object());
    }
    // The other classes the lab keeps, and where the open one stands among them.
    if (classes_.size() > 1) o.insert("classes", keptClassesJson());
    // The folder is made before the lock is tried, because the lock file lies in it. If that
    // fails, the lock and the comparison are skipped and the problem is told below.
    std::optional<QString> problem = folderProblem(sessionPath_);
    if (!problem && (!holdsSession() || sessionChangedElsewhere())) return;
    const QByteArray bytes = QJsonDocument(o).toJson(QJsonDocument::Compact);
    if (!problem) problem = writeFileWhole(sessionPath_, bytes);
    if (!problem) {
        // Remembered so that the next save knows the file as this window's own; without it, every
        // second save would look like another window's change.
        sessionSeen_ = bytes;
        sessionFailureTold_ = false;
        return;
    }
    qWarning("numora-lab: %s", qUtf8Printable(*problem));
    // Each failure is logged, but the user is told only of the first until a save succeeds again.
    if (sessionFailureTold_) return;
    sessionFailureTold_ = true;
    tellUser(NumoraLab::tr("The class's results could not be kept for the next start. %1 Save them with File > Save "
                           "class results before quitting.")
                 .arg(*problem));
}

}  // namespace numora::lab
