/*
 * Writes bytes to stdout and flushes at once, so that an error buffering would have delayed is
 * still returned to the caller.
 */
#include "stats/output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace numora::stats {

std::optional<QString> writeToStandardOutput(const QByteArray& bytes) {
    errno = 0;
    const std::size_t written = std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    const bool flushed = std::fflush(stdout) == 0;
    if (written == static_cast<std::size_t>(bytes.size()) && flushed && !std::ferror(stdout)) return std::nullopt;
    // A failure that left errno at 0 is reported as EIO.
    return QString::fromLocal8Bit(std::strerror(errno != 0 ? errno : EIO));
}

}  // namespace numora::stats
