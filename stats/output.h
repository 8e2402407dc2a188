// Writing what numora-stats produces without harming anything else: standard
// output checked to the last byte, and the plot only over a regular file or
// as a new one.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace numora::stats {

// Why the plot may not be written to path, or nothing when it may: the name is
// empty, names something that is not a regular file (a device, a FIFO, a
// directory, a symbolic link), or lies in a folder where no file can be made.
// Changes nothing on disk.
std::optional<QString> plotTargetProblem(const QString& path);

// Writes bytes to standard output and flushes it. Returns the reason
// (strerror) when any of it could not be written.
std::optional<QString> writeToStandardOutput(const QByteArray& bytes);

}  // namespace numora::stats
