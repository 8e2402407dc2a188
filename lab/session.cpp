#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "checked_file/checked_file.h"
#include "lab/lab_text.h"
#include "lab/lab_window.h"
#include "class_data/kept_rows.h"

namespace numora::lab {

void LabWindow::keepDamagedSession(const QString& whatWasLost, const QByteArray* bytes) {
    const QFileInfo info(sessionPath_);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString copy;
    for (int n = 1; copy.isEmpty() || QFileInfo::exists(copy); ++n)
        copy = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("-damaged-") + stamp +
               (n > 1 ? QStringLiteral("-%1").arg(n) : QString()) + QLatin1Char('.') + info.suffix();
    std::optional<QString> problem;
    QFile source(sessionPath_);
    if (bytes) problem = writeFileWhole(copy, *bytes);
    else if (!source.copy(copy)) problem = source.errorString();
    sessionBlocked_ = problem.has_value();
    const QString kept =
        sessionBlocked_
            ? NumoraLab::tr(
                  "No copy of it could be made (%1), so the lab leaves it as it is and keeps nothing of this "
                  "session: save the class's results with File > Save class results before quitting.")
                  .arg(*problem)
            : NumoraLab::tr("The damaged file is kept as %1.").arg(copy);
    tellUser(NumoraLab::tr("The class's results kept from the last time (%1) could not be read whole. %2 %3")
                 .arg(sessionPath_, whatWasLost, kept));
}

namespace {

bool lostSome(const engine::KeptRows& k) { return k.cut || k.unreadable > 0 || k.overLimit > 0; }

// What of a damaged session could not be read, in sentences for the teacher.
QString whatWasLost(const engine::KeptRows& rows, const engine::KeptRows& savedRows, bool whole, bool pointsRead,
                    int kept) {
    QStringList lost;
    if (!rows.found) lost << NumoraLab::tr("No rows could be found in it.");
    else if (rows.cut)
        lost << NumoraLab::tr("The file breaks off after row %1; the rows after it are lost.").arg(rows.rows.size());
    else if (!whole) lost << NumoraLab::tr("The end of the file is damaged.");
    if (!pointsRead) lost << NumoraLab::tr("The starting points could not be read.");
    if (rows.unreadable > 0) {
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
    if (!QFileInfo(path).exists() && !QFileInfo(path).isSymLink()) return;
    const auto bytes = readUserFile(path, static_cast<qint64>(engine::kMaxClassFileBytes) * 4);
    if (const auto* problem = std::get_if<QString>(&bytes)) {
        keepDamagedSession(NumoraLab::tr("%1 The table starts empty.").arg(*problem), nullptr);
        sessionTimer_.stop();
        return;
    }
    const QByteArray& saved = std::get<QByteArray>(bytes);
    const std::string_view text(saved.constData(), static_cast<std::size_t>(saved.size()));
    const engine::KeptRows rows = engine::readKeptRows(text, "rows");
    const engine::KeptRows savedRows = engine::readKeptRows(text, "saved");
    const bool whole = !rows.blank && !rows.broken;
    const std::optional<std::pair<int, int>> momo = engine::readKeptPair(text, "momo"),
                                             dog = engine::readKeptPair(text, "dog");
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
    const QJsonObject o = whole ? QJsonDocument::fromJson(saved).object() : QJsonObject();
    classFile_ = o["file"].toString();
    const bool damaged = !whole || !rows.found || lostSome(rows) || (savedRows.found && lostSome(savedRows));
    // Rows read from a damaged file count as unsaved, so quitting asks.
    if (!damaged && !o["modified"].toBool()) table.markSaved();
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
    while (!QFileInfo::exists(QFileInfo(missing).absolutePath()) && QFileInfo(missing).absolutePath() != missing)
        missing = QFileInfo(missing).absolutePath();
    if (auto problem = writeTargetProblem(missing)) return problem;
    return writeTargetProblem(path);
}

}  // namespace

void LabWindow::saveSession() {
    sessionTimer_.stop();
    if (sessionPath_.isEmpty() || sessionBlocked_) return;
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
                  {"file", classFile_}};
    if (table.isModified()) o.insert("saved", rowsOf(table.savedRows()));
    std::optional<QString> problem = folderProblem(sessionPath_);
    if (!problem) problem = writeFileWhole(sessionPath_, QJsonDocument(o).toJson(QJsonDocument::Compact));
    if (!problem) {
        sessionFailureTold_ = false;
        return;
    }
    qWarning("numora-lab: %s", qUtf8Printable(*problem));
    if (sessionFailureTold_) return;
    sessionFailureTold_ = true;
    tellUser(NumoraLab::tr("The class's results could not be kept for the next start. %1 Save them with File > Save "
                           "class results before quitting.")
                 .arg(*problem));
}

}  // namespace numora::lab
