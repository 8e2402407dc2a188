// A class's append-only journal: one record per line, the record's text (no
// line break inside), a tab, its CRC-32 as 8 lowercase hex digits and a line
// feed. A record counts only with its line feed and a matching checksum, so a
// journal cut at any byte reads back every record written before the cut
// one. Plain C++ and POSIX.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace numora::classroom {

// The journal's line for a record.
std::string journalLine(std::string_view record);

// The records of a journal's bytes, in order, up to the first line that is
// cut, torn or fails its checksum; *validBytes (when given) is where they end.
std::vector<std::string> readJournal(std::string_view bytes, std::size_t* validBytes = nullptr);

class Journal {
public:
    // Opens the journal at path for appending, creating it (and fsyncing its
    // folder) when missing, and reads back its records into *records. A cut
    // last line is cut off the file, so that the next record starts a line of
    // its own. Nothing and the reason in *error when the file cannot be used.
    static std::optional<Journal> open(const std::filesystem::path& path, std::vector<std::string>* records,
                                       std::string* error);

    Journal(Journal&& other) noexcept;
    Journal& operator=(Journal&& other) noexcept;
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;
    ~Journal();

    // Writes the record's line and fsyncs the file (with every record
    // written before it); true only when both succeeded, so that a caller
    // confirms a record only once it is on disk. After a failure the file is
    // cut back as write() and sync() say.
    bool append(std::string_view record) { return write(record) && sync(); }

    // Writes the record's line without syncing: the record is on disk only
    // once a later sync() (or append()) returns true, and a caller confirms
    // nothing of it before. After a failed write the file is cut back to its
    // last whole record.
    bool write(std::string_view record);
    // fsyncs every record written since the last sync; true when they are on
    // disk (or there were none). After a failed sync the file is cut back to
    // what the last successful sync left: the records since are gone.
    bool sync();
    // Records written and not yet synced.
    bool unsynced() const { return size_ != synced_; }

    const std::filesystem::path& path() const { return path_; }

private:
    Journal(int fd, std::filesystem::path path, std::size_t size)
        : fd_(fd), path_(std::move(path)), size_(size), synced_(size) {}
    void cutBack(std::size_t size);
    int fd_ = -1;
    std::filesystem::path path_;
    std::size_t size_ = 0;    // bytes of whole records written
    std::size_t synced_ = 0;  // of them, bytes on disk
};

// Writes text to path through a new file beside it, fsynced and renamed over
// it, with the folder fsynced: the file holds the old text or the new one.
bool writeFileDurably(const std::filesystem::path& path, std::string_view text, std::string* error);

}  // namespace numora::classroom
