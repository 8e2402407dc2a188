// Writing a file and reading a user's file without harming anything: only
// regular files are read or replaced, a write is whole or leaves the old file
// as it was, a FIFO or device never blocks the caller, and every failure comes
// back as one translated sentence that names the file.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <optional>
#include <variant>

namespace numora {

// The translation context of these sentences, whose Japanese this library
// carries (numora-files_ja.ts).
class CheckedFile {
    Q_DECLARE_TR_FUNCTIONS(CheckedFile)
};

// Why path may not be written, or nothing when it may: the name is empty,
// names something that is not a regular file (a device, a FIFO, a directory,
// a symbolic link) or a file the user may not write (as the mode bits say,
// to the superuser too: a file of mode 0444 is refused), or lies in a folder
// where no file can be made. Changes nothing on disk.
std::optional<QString> writeTargetProblem(const QString& path);

// Writes bytes to path whole or not at all: into a new file beside it, every
// write checked and synced to disk, then renamed over the old one, which keeps
// its permissions. On any failure (a full or read-only disk, no permission, a
// target that is not a regular file, a file the user may not write) the old
// file, or its absence, is left as it was, nothing is left behind, and the
// reason is returned. Before it writes, removes the temporary files that
// earlier saves to path left when they were killed midway (never one that a
// running save still holds).
std::optional<QString> writeFileWhole(const QString& path, const QByteArray& bytes);

// The contents of the regular file at path, at most maxBytes, or why it cannot
// be read (missing, no permission, too large, or not a regular file). Opens
// without blocking, so a FIFO or a device is refused at once.
std::variant<QByteArray, QString> readUserFile(const QString& path, qint64 maxBytes);

}  // namespace numora
