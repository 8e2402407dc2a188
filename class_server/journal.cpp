/*
 * Keeps an append-only log of one-line records, each with a checksum, and separately replaces
 * whole files so that they survive a crash. Opening a journal reads back its intact records, cuts
 * off whatever follows them and leaves the descriptor at the end for appending. After that, a
 * write only hands a line to the kernel, and a later sync makes all lines written so far durable,
 * so one sync can serve many writes. Two byte counts, the size written and the size synced, tell a
 * failed step how far to cut the file back.
 */
#include "class_server/journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace numora::classroom {
namespace {

// Gives exactly eight lowercase hex digits, padded with zeros, because readJournal expects a
// checksum of that fixed width.
std::string crcHex(std::string_view text) {
    const uLong crc =
        crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size()));
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08lx", static_cast<unsigned long>(crc & 0xFFFFFFFFul));
    return hex;
}

// A new or renamed file's directory entry is not durable until the folder itself is synced.
bool fsyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// The kernel may take only part of the text: if 60 of 100 bytes go, the next pass writes the
// remaining 40.
bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string reason(const char* what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

}  // namespace

std::string journalLine(std::string_view record) {
    std::string line(record);
    line += '\t';
    line += crcHex(record);
    line += '\n';
    return line;
}

// Stops at the first line that is incomplete or fails its checksum, even if good lines follow;
// validBytes gets the length of the intact prefix.
std::vector<std::string> readJournal(std::string_view bytes, std::size_t* validBytes) {
    std::vector<std::string> records;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t end = bytes.find('\n', at);
        if (end == std::string_view::npos) break;
        const std::string_view line = bytes.substr(at, end - at);
        const std::size_t tab = line.rfind('\t');
        // A tab and eight digits make 9: for the record "abc" the line has 12 characters and the
        // tab is at 3. Searching from the right lets a record contain tabs itself.
        if (tab == std::string_view::npos || line.size() - tab != 9) break;
        const std::string_view record = line.substr(0, tab);
        if (crcHex(record) != line.substr(tab + 1)) break;
        records.emplace_back(record);
        at = end + 1;
    }
    if (validBytes) *validBytes = at;
    return records;
}

std::optional<Journal> Journal::open(const std::filesystem::path& path, std::vector<std::string>* records,
                                     std::string* error) {
    // Must be asked before the open, since O_CREAT would make the file exist.
    const bool existed = std::filesystem::exists(path);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        if (error) *error = reason("cannot open", path);
        return std::nullopt;
    }
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            if (error) *error = reason("cannot read", path);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    std::size_t valid = 0;
    std::vector<std::string> read = readJournal(bytes, &valid);
    if (valid != bytes.size() && (::ftruncate(fd, static_cast<off_t>(valid)) != 0 || ::fsync(fd) != 0)) {
        if (error) *error = reason("cannot cut the torn end of", path);
        ::close(fd);
        return std::nullopt;
    }
    if (!existed && !fsyncFolder(path.parent_path())) {
        if (error) *error = reason("cannot sync the folder of", path);
        ::close(fd);
        return std::nullopt;
    }
    // Reading left the offset at the old end; appending there after a cut would leave a gap of
    // zero bytes.
    if (::lseek(fd, static_cast<off_t>(valid), SEEK_SET) < 0) {
        if (error) *error = reason("cannot seek in", path);
        ::close(fd);
        return std::nullopt;
    }
    if (records) *records = std::move(read);
    return Journal(fd, path, valid);
}

// The source is left with -1, so its destructor does not close the descriptor that moved.
Journal::Journal(Journal&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)), size_(other.size_), synced_(other.synced_) {}

Journal& Journal::operator=(Journal&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
        size_ = other.size_;
        synced_ = other.synced_;
    }
    return *this;
}

Journal::~Journal() {
    if (fd_ >= 0) ::close(fd_);
}

// A newline inside a record would split it in two on reading, so it is refused. True does not yet
// mean the record is on disk; that takes sync().
bool Journal::write(std::string_view record) {
    if (fd_ < 0 || record.find('\n') != std::string_view::npos) return false;
    const std::string line = journalLine(record);
    if (writeAll(fd_, line)) {
        size_ += line.size();
        return true;
    }
    // Whatever part of the line landed is taken back, so that the next record
    // does not join it.
    cutBack(size_);
    return false;
}

// With 300 bytes written and 200 synced, a failure returns both counts to 200, so records whose
// write() succeeded are gone and the caller must not confirm them.
bool Journal::sync() {
    if (fd_ < 0) return false;
    if (size_ == synced_) return true;
    if (::fdatasync(fd_) == 0) {
        synced_ = size_;
        return true;
    }
    // After a failed sync the kernel may have dropped the written pages, so
    // nothing since the last sync is known to be on disk: it is taken back.
    cutBack(synced_);
    size_ = synced_;
    return false;
}

// Truncating does not move the file offset, so it is set back as well.
void Journal::cutBack(std::size_t size) {
    if (::ftruncate(fd_, static_cast<off_t>(size)) == 0) ::lseek(fd_, static_cast<off_t>(size), SEEK_SET);
}

// The text goes to a neighbouring ".new" file that is then renamed over the path, so a reader
// finds the old content or the new, never half of it.
bool writeFileDurably(const std::filesystem::path& path, std::string_view text, std::string* error) {
    const std::filesystem::path temporary = path.string() + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        if (error) *error = reason("cannot create", temporary);
        return false;
    }
    // Synced before the rename, or a crash could leave the final name on incomplete content.
    const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0 || !fsyncFolder(path.parent_path())) {
        if (error) *error = reason("cannot write", path);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace numora::classroom
