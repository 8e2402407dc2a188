// Writing what numora-stats produces to standard output, checked to the last
// byte.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace numora::stats {

// Writes bytes to standard output and flushes it. Returns the reason
// (strerror) when any of it could not be written.
std::optional<QString> writeToStandardOutput(const QByteArray& bytes);

}  // namespace numora::stats
