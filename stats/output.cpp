#include "stats/output.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include "stats/stats_text.h"

namespace numora::stats {

std::optional<QString> plotTargetProblem(const QString& path) {
    if (path.isEmpty()) return NumoraStats::tr("the plot needs a file name");
    struct stat st {};
    const QByteArray native = QFile::encodeName(path);
    if (lstat(native.constData(), &st) == 0) {
        // QSaveFile would rename its new file over whatever the name is: a
        // device, a FIFO or a link would be replaced by a regular file.
        if (!S_ISREG(st.st_mode)) return NumoraStats::tr("%1 is not a regular file; the plot is written only to a regular file or a new one").arg(path);
    } else if (errno != ENOENT) {
        return NumoraStats::tr("cannot write %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    }
    QSaveFile probe(path);
    if (!probe.open(QIODevice::WriteOnly)) return NumoraStats::tr("cannot write %1: %2").arg(path, probe.errorString());
    probe.cancelWriting();
    return std::nullopt;
}

std::optional<QString> writeToStandardOutput(const QByteArray& bytes) {
    errno = 0;
    const std::size_t written = std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    const bool flushed = std::fflush(stdout) == 0;
    if (written == static_cast<std::size_t>(bytes.size()) && flushed && !std::ferror(stdout)) return std::nullopt;
    return QString::fromLocal8Bit(std::strerror(errno != 0 ? errno : EIO));
}

}  // namespace numora::stats
