#include "checked_file/checked_file.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace numora {
namespace {

// The common reasons in the user's language; the rest as the system says them.
QString reason(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT: return CheckedFile::tr("there is not enough free space on the disk");
    case EROFS: return CheckedFile::tr("the disk is read-only");
    case EACCES:
    case EPERM: return CheckedFile::tr("there is no permission");
    case ENOENT: return CheckedFile::tr("there is no such file or folder");
    case ENOTDIR: return CheckedFile::tr("a part of the name is not a folder");
    case EISDIR: return CheckedFile::tr("it is a folder");
    case EIO: return CheckedFile::tr("the disk reported an error");
    default: return QString::fromLocal8Bit(std::strerror(error));
    }
}

// Whether a file stood at path before the save: only then is there an old
// file to speak of.
bool exists(const QByteArray& native) {
    struct stat st {};
    return lstat(native.constData(), &st) == 0;
}

QString cannotWrite(const QString& path, int error) {
    if (exists(QFile::encodeName(path)))
        return CheckedFile::tr("%1 could not be written: %2. The file that was there is unchanged.")
            .arg(path, reason(error));
    return CheckedFile::tr("%1 could not be written: %2.").arg(path, reason(error));
}

QString readOnly(const QString& path) {
    return CheckedFile::tr(
               "%1 is protected against writing, so it was not replaced and is unchanged. Save under "
               "another name, or allow writing to it first.")
        .arg(path);
}

// Whether the user may write the file st describes. A replacing rename needs
// only the folder's permission, so the file's own is checked here: the
// effective user's by the system; for the superuser, who may write anything,
// the mode bits, so that a file nobody may write (such as mode 0444) is
// refused to every user alike.
bool mayWrite(const QByteArray& native, const struct stat& st) {
    if (::geteuid() == 0) return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    return ::faccessat(AT_FDCWD, native.constData(), W_OK, AT_EACCESS) == 0 || errno == EROFS;
}

QString notRegular(const QString& path) {
    return CheckedFile::tr("%1 is not a regular file (a folder, a device, a FIFO or a link); it was left as it was.")
        .arg(path);
}

QByteArray folderOf(const QByteArray& native) {
    const qsizetype slash = native.lastIndexOf('/');
    if (slash < 0) return QByteArrayLiteral(".");
    if (slash == 0) return QByteArrayLiteral("/");
    return native.left(slash);
}

// The name of a new file beside native, before mkostemp fills in its last
// six characters.
QByteArray temporaryPattern(const QByteArray& native) {
    const qsizetype slash = native.lastIndexOf('/');
    return folderOf(native) + "/." + native.mid(slash + 1) + ".XXXXXX";
}

// A new, empty file beside native for writing, its descriptor and name; -1 and
// errno when the folder takes none. The file stays locked while it is open,
// which tells it from the leftover of a save that was killed.
int newFileBeside(const QByteArray& native, QByteArray& name) {
    for (int attempt = 0;; ++attempt) {
        name = temporaryPattern(native);
        const int fd = mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) return fd;
        // A save beside it may have taken the file for a leftover before the
        // lock: then the name is gone, and a new one is made.
        struct stat mine {
        }, named{};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &mine) == 0 && lstat(name.constData(), &named) == 0 &&
            mine.st_ino == named.st_ino && mine.st_dev == named.st_dev)
            return fd;
        ::close(fd);
        if (attempt == 3) {
            errno = EEXIST;
            return -1;
        }
    }
}

// Removes what saves to native that were killed midway left beside it: files
// named as newFileBeside names them, the user's own, that no running save
// holds locked.
void removeLeftovers(const QByteArray& native) {
    const QByteArray pattern = temporaryPattern(native);
    const QByteArray folder = folderOf(native);
    const QByteArray prefix = pattern.mid(folder.size() + 1, pattern.size() - folder.size() - 1 - 6);
    DIR* dir = ::opendir(folder.constData());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name.size() != prefix.size() + 6 || !name.startsWith(prefix)) continue;
        bool own = true;
        for (const char c : QByteArrayView(name).sliced(prefix.size()))
            own = own && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'));
        if (!own) continue;
        const QByteArray path = folder + "/" + name;
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.constData());
        ::close(fd);
    }
    ::closedir(dir);
}

}  // namespace

std::optional<QString> writeTargetProblem(const QString& path) {
    if (path.isEmpty()) return CheckedFile::tr("No file name was given.");
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (lstat(native.constData(), &st) == 0) {
        // A rename over a device, a FIFO or a link would replace that node
        // with a regular file.
        if (!S_ISREG(st.st_mode)) return notRegular(path);
        if (!mayWrite(native, st)) return readOnly(path);
    } else if (errno != ENOENT) {
        return cannotWrite(path, errno);
    }
    QByteArray probe;
    const int fd = newFileBeside(native, probe);
    if (fd < 0) return cannotWrite(path, errno);
    ::close(fd);
    ::unlink(probe.constData());
    return std::nullopt;
}

std::optional<QString> writeFileWhole(const QString& path, const QByteArray& bytes) {
    if (auto problem = writeTargetProblem(path)) return problem;
    const QByteArray native = QFile::encodeName(path);
    struct stat old {};
    const bool replacing = lstat(native.constData(), &old) == 0;
    removeLeftovers(native);
    QByteArray temporary;
    const int fd = newFileBeside(native, temporary);
    if (fd < 0) return cannotWrite(path, errno);
    const auto fail = [&](int error) {
        ::close(fd);
        ::unlink(temporary.constData());
        return cannotWrite(path, error);
    };
    // The new file takes the old one's permissions, or those a new file gets.
    mode_t mode = 0666;
    if (replacing) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(022);
        ::umask(mask);
        mode &= ~mask;
    }
    if (::fchmod(fd, mode) != 0) return fail(errno);
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        data += n;
        left -= n;
    }
    // A disk can refuse blocks only when they are flushed.
    if (::fsync(fd) != 0) return fail(errno);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return cannotWrite(path, error);
    }
    // Checked once more: the name may have become something else meanwhile.
    struct stat now {};
    if (lstat(native.constData(), &now) == 0 && !S_ISREG(now.st_mode)) {
        ::unlink(temporary.constData());
        return notRegular(path);
    }
    if (::rename(temporary.constData(), native.constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return cannotWrite(path, error);
    }
    // The rename itself is made durable with the folder.
    const int folder = ::open(folderOf(native).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return std::nullopt;
}

std::variant<QByteArray, QString> readUserFile(const QString& path, qint64 maxBytes) {
    const QByteArray native = QFile::encodeName(path);
    // Without O_NONBLOCK, opening a FIFO waits for a writer forever.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return CheckedFile::tr("%1 could not be opened: %2.").arg(path, reason(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return CheckedFile::tr("%1 is not a regular file (a folder, a device or a FIFO) and was not read.").arg(path);
    }
    const auto tooLarge = [&] {
        ::close(fd);
        return CheckedFile::tr("%1 is too large (more than %2 KiB) and was not read.")
            .arg(path, QString::number(maxBytes / 1024));
    };
    if (st.st_size > maxBytes) return tooLarge();
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            return CheckedFile::tr("%1 could not be read: %2.").arg(path, reason(error));
        }
        if (n == 0) break;
        bytes.append(buffer, n);
        if (bytes.size() > maxBytes) return tooLarge();
    }
    ::close(fd);
    return bytes;
}

}  // namespace numora
