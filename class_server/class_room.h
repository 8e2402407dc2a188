// One class as the server holds it: its secrets, devices, runs handed in,
// refusals and controls, kept in its journal. Every change is written to the
// journal and fsynced before the call that makes it returns success, or, for
// joins and hand-ins made with Sync::Later, before commit() returns true; a
// class opened again from its journal is the class as it was confirmed.
// Plain C++: the network side lives in class_server.h.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "class_server/journal.h"
#include "class_data/class_table.h"
#include "simulation/run_trace.h"

namespace numora::classroom {

using SteadyTime = std::chrono::steady_clock::time_point;

// A run's hand-ins a device may make in any minute.
inline constexpr int kRunsPerMinute = 4;
// A name as it is shown: at most this many characters.
inline constexpr std::size_t kMaxNameCharacters = 20;

struct ClassSecrets {
    std::string id;     // the class's folder name
    std::string token;  // join token, 26 base32 characters
    std::string code;   // 6 digits
    std::string key;    // teacher key, 26 base32 characters
    std::string title;
    std::string opened;  // UTC, ISO 8601
};

struct Device {
    std::string id;
    std::string name;
    bool removed = false;
};

struct HandedRun {
    std::string runId;
    std::string device;
    std::int16_t mode = kBothMove;
    LatticePoint momo;
    LatticePoint dog;
    TraceResult result;
    std::string at;
    bool removed = false;
};

struct RefusedRun {
    std::string runId;
    std::string device;
    std::string reason;  // "replay" or "trace"
    std::string detail;  // what did not hold, for the teacher
    std::string at;
};

struct HandIn {
    enum class Kind { Written, Refused, Later } kind = Kind::Later;
    bool again = false;                   // the run id was answered before
    std::string reason;                   // Refused: "replay", "trace"; Later: "paused", "rate", "disk", "removed"
    int retryAfter = 0;                   // Later: seconds
    const HandedRun* run = nullptr;       // Written
    const RefusedRun* refusal = nullptr;  // Refused
};

// What playing a run's trace again shows: the run, or why it is refused.
// Plain and pure, so that the server may check runs on several threads.
struct CheckedRun {
    std::optional<RunTrace> trace;  // as read, when it could be
    Replay replayed;
    std::string refusal;  // "", "trace" or "replay"
    std::string why;      // what did not hold, for the teacher
    std::string text;     // the trace as JSON text, for the journal
};
CheckedRun checkRun(const nlohmann::json& trace);

// A name as plain text: control and format characters dropped, blanks at both
// ends trimmed, cut to kMaxNameCharacters characters; invalid UTF-8 dropped.
std::string cleanName(std::string_view name);

// Random text for secrets and ids from the system's entropy.
std::string randomBase32(int characters);
std::string randomDigits(int digits);

// When a change is on disk: Now, before the call that makes it returns;
// Later, once commit() returns true, so that the changes of many devices
// share one fsync.
enum class Sync { Now, Later };

class ClassRoom {
public:
    // Opens a new class in a new folder under classesDir.
    static std::unique_ptr<ClassRoom> create(const std::filesystem::path& classesDir, const std::string& title,
                                             std::string* error);
    // Opens the class of folder again from its journal; nothing for a
    // folder without a class record.
    static std::unique_ptr<ClassRoom> reopen(const std::filesystem::path& folder, std::string* error);

    const ClassSecrets& secrets() const { return secrets_; }
    const std::filesystem::path& folder() const { return folder_; }
    bool ended() const { return ended_; }
    bool paused() const { return paused_; }
    // Whether the teacher has shown the answer (「答え合わせ」) to the class.
    bool answerShown() const { return answerShown_; }
    const std::vector<Device>& devices() const { return devices_; }
    const std::deque<HandedRun>& runs() const { return runs_; }
    const std::deque<RefusedRun>& refused() const { return refused_; }
    const Device* device(const std::string& id) const;
    // The run ids of a device that are written (removed ones included: the
    // device need not send them again), and those refused.
    std::vector<std::string> writtenRuns(const std::string& device) const;
    std::vector<std::string> refusedRuns(const std::string& device) const;

    enum class Join { Joined, Removed, Failed };
    // A device comes in with its name (already cleaned); a new device or a
    // new name is journaled first.
    Join join(const std::string& device, const std::string& name, Sync sync = Sync::Now);

    // A run handed in: checked, played again, journaled (see HandIn). With
    // Sync::Later an answer (Written or Refused, the first time or again)
    // may be given to the device only once commit() returns true.
    HandIn handIn(const std::string& device, const std::string& runId, const nlohmann::json& trace, SteadyTime now,
                  Sync sync = Sync::Now);
    // The same for a run checked already (by checkRun of its trace).
    HandIn handIn(const std::string& device, const std::string& runId, const CheckedRun& checked, SteadyTime now,
                  Sync sync = Sync::Now);

    // Syncs the changes made with Sync::Later since the last commit. true
    // when every one is on disk; false when they are lost (the disk failed):
    // the class is then again as it was before the first of them, as its
    // journal says, and none of their answers may be given.
    bool commit();

    // The teacher's controls; false when nothing changed or the journal
    // could not be written.
    bool setPaused(bool paused);
    bool setAnswerShown(bool shown);
    bool removeRun(const std::string& runId);
    // Removes the device and its runs; the removed runs' ids in *runIds.
    bool removeDevice(const std::string& device, std::vector<std::string>* runIds);
    // Ends the class: writes class.csv in its folder and the journal's last
    // record. The CSV's text, or nothing when a write failed.
    std::optional<std::string> end();

    // The class file's text for the finished runs not removed: one row per
    // device and pair, its i-th run of each mode side by side.
    std::string classFile() const;
    engine::ClassRows classRows() const;

private:
    ClassRoom(std::filesystem::path folder, Journal journal)
        : folder_(std::move(folder)), journal_(std::move(journal)) {}
    // Journals r (with a member "trace" of this JSON text when given, which
    // the class's state does not keep) and applies it.
    bool record(const nlohmann::json& r, Sync sync = Sync::Now, std::string_view trace = {});
    void apply(const nlohmann::json& r);
    void rollBack();
    // The answer when one is given before the run is checked (sent before,
    // a removed device, paused, too many); counts the hand-in otherwise.
    std::optional<HandIn> answerBeforeCheck(const std::string& device, const std::string& runId, SteadyTime now);
    HandIn journal(const std::string& device, const std::string& runId, const CheckedRun& checked, Sync sync);

    // What the journal on disk says, while changes made with Sync::Later
    // wait for their sync.
    struct Synced {
        bool ended = false;
        bool paused = false;
        bool answerShown = false;
        std::vector<Device> devices;
        std::deque<HandedRun> runs;
        std::deque<RefusedRun> refused;
    };

    std::filesystem::path folder_;
    Journal journal_;
    ClassSecrets secrets_;
    bool ended_ = false;
    bool paused_ = false;
    bool answerShown_ = false;
    std::vector<Device> devices_;
    std::deque<HandedRun> runs_;
    std::deque<RefusedRun> refused_;
    std::map<std::string, std::deque<SteadyTime>> recentHandIns_;
    std::optional<Synced> synced_;  // while the journal holds unsynced records
    bool lost_ = false;             // unsynced records were lost since the last commit
};

}  // namespace numora::classroom
