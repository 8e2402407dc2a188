/*
 * Keeps one class as state built from JSON records: record() writes a change to the journal first
 * and only then lets apply() put it into memory. reopen() feeds the stored records through the
 * same apply(), so a reopened class follows the same rules as a running one. A hand-in passes
 * answerBeforeCheck(), then checkRun(), then journal(), which records either the run or its
 * refusal. Changes made with Sync::Later share one snapshot, synced_, taken before the first of
 * them; commit() drops it after a good sync, and rollBack() returns to it after a failed one.
 */
#include "class_server/class_room.h"

#include <algorithm>
#include <ctime>
#include <random>

#include "class_data/class_table.h"
#include "simulation/run_trace_json.h"

namespace numora::classroom {
namespace {

using Json = nlohmann::json;

std::string nowUtc() {
    const std::time_t t = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// The name begins with the local time so that sorting folders by name sorts them by opening. The
// random tail keeps apart classes opened within the same second, as happens when several are
// created in one loop.
std::string folderName() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return std::string(text) + "-" + randomBase32(4);
}

// A point is stored as [x, y]. Reading it with at() throws when an element is missing, which makes
// reopen() pass over the record.
Json point(LatticePoint p) { return Json::array({p.x, p.y}); }
LatticePoint pointOf(const Json& j) { return {j.at(0).get<int>(), j.at(1).get<int>()}; }

// The next code point of valid UTF-8 at text[i], its length in *size; -1
// for a malformed sequence.
long decode(std::string_view text, std::size_t i, std::size_t* size) {
    // char may be signed; without the cast, bytes from 0x80 up would be negative and fail the
    // range tests and shifts below.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b = byte(i);
    // The lead byte gives the length: 0xE3 >> 4 is 14, so 3 bytes. A stray continuation byte such
    // as 0x81 matches no case and gives 0. On failure *size stays 1, so the caller moves on by one
    // byte and can pick up the next good character.
    std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    *size = 1;
    if (n == 0 || i + n > text.size()) return -1;
    // The mask strips the length bits from the lead byte, and each further byte adds six bits. E3
    // 81 82 gives 3, then 3 * 64 + 1 = 193, then 193 * 64 + 2 = 12354, which is 0x3042.
    long c = n == 1 ? b : b & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) >> 6) != 2) return -1;
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    // The smallest code point that needs each length, indexed by n. C0 80 decodes to 0 in two
    // bytes, below 0x80, and is refused as overlong; surrogates and values past 0x10FFFF are
    // refused too.
    const long least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < least[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return -1;
    *size = n;
    return c;
}

// Tabs and line breaks count as controls and vanish without leaving a space. The zero width joiner
// 0x200D goes as well, so an emoji joined from several falls apart into its parts.
bool shown(long c) {
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return false;                           // controls
    if (c == 0xAD || (c >= 0x200B && c <= 0x200F)) return false;                     // soft hyphen, zero widths, marks
    if ((c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F)) return false;  // bidi, invisible
    if (c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB)) return false;
    return true;
}

bool blank(long c) { return c == ' ' || c == 0x3000 || c == 0xA0; }

}  // namespace

// Works on code points, each kept with its own bytes, so that trimming and cutting can't split a
// character. The result is empty when nothing but blanks or dropped characters was given.
std::string cleanName(std::string_view name) {
    std::vector<std::pair<long, std::string_view>> kept;
    for (std::size_t i = 0; i < name.size();) {
        std::size_t size = 1;
        const long c = decode(name, i, &size);
        if (c >= 0 && shown(c)) kept.emplace_back(c, name.substr(i, size));
        i += size;
    }
    std::size_t first = 0, last = kept.size();
    while (first < last && blank(kept[first].first)) ++first;
    while (last > first && blank(kept[last - 1].first)) --last;
    // The cut can end on a blank that was inside the name, hence the second trim: 19 letters, a
    // space and more text are cut to 20 characters and then trimmed to 19.
    last = std::min(last, first + kMaxNameCharacters);
    while (last > first && blank(kept[last - 1].first)) --last;
    std::string out;
    for (std::size_t i = first; i < last; ++i) out += kept[i].second;
    return out;
}

// The alphabet has exactly 32 characters, so the low five bits of a random number pick each one
// equally often. 26 characters carry 130 random bits.
std::string randomBase32(int characters) {
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz234567";
    std::random_device device;
    std::string text;
    for (int i = 0; i < characters; ++i) text += kAlphabet[device() & 31];
    return text;
}

// The digits are kept as text because leading zeros count: 004217 is a full six-digit code.
std::string randomDigits(int digits) {
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 9);
    std::string text;
    for (int i = 0; i < digits; ++i) text += static_cast<char>('0' + digit(device));
    return text;
}

std::unique_ptr<ClassRoom> ClassRoom::create(const std::filesystem::path& classesDir, const std::string& title,
                                             std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(classesDir, ec);
    const std::filesystem::path folder = classesDir / folderName();
    // create_directory also returns false for a folder that exists already, so a new class can't
    // land in another one's folder.
    if (ec || !std::filesystem::create_directory(folder, ec)) {
        if (error) *error = "cannot create " + folder.string() + ": " + ec.message();
        return nullptr;
    }
    // Access is narrowed to the owner before the journal is created inside, since the first record
    // holds the class's token, code and key.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
    std::optional<Journal> journal = Journal::open(folder / "journal", nullptr, error);
    if (!journal) return nullptr;
    // The constructor is private, so std::make_unique can't call it.
    std::unique_ptr<ClassRoom> room(new ClassRoom(folder, std::move(*journal)));
    // The secrets reach secrets_ only through this record and apply(), just as they will when the
    // class is reopened. It is written with Sync::Now, so a class that is returned can be found
    // again after a restart.
    const Json r = {{"t", "class"},
                    {"id", folder.filename().string()},
                    {"token", randomBase32(26)},
                    {"code", randomDigits(6)},
                    {"key", randomBase32(26)},
                    {"title", cleanName(title)},
                    {"opened", nowUtc()}};
    if (!room->record(r)) {
        if (error) *error = "cannot write the journal in " + folder.string();
        return nullptr;
    }
    return room;
}

std::unique_ptr<ClassRoom> ClassRoom::reopen(const std::filesystem::path& folder, std::string* error) {
    std::vector<std::string> records;
    std::optional<Journal> journal = Journal::open(folder / "journal", &records, error);
    if (!journal) return nullptr;
    std::unique_ptr<ClassRoom> room(new ClassRoom(folder, std::move(*journal)));
    for (const std::string& text : records) {
        // With exceptions turned off, broken JSON gives a discarded value, which is skipped; the
        // records after it are still applied.
        const Json r = Json::parse(text, nullptr, false);
        if (r.is_discarded() || !r.is_object()) continue;
        try {
            room->apply(r);
        } catch (const Json::exception&) {
            // A record this program did not write is passed over.
        }
    }
    // Only a "class" record fills the token, so an empty one means that the journal held no such
    // record.
    if (room->secrets_.token.empty()) {
        if (error) *error = folder.string() + " holds no class";
        return nullptr;
    }
    return room;
}

bool ClassRoom::record(const Json& r, Sync sync, std::string_view trace) {
    // Only the first waiting change takes the snapshot, while the journal has nothing unsynced.
    // Taken later, it would contain changes that are not yet on disk, and rollBack() would keep
    // them.
    if (sync == Sync::Later && !journal_.unsynced())
        synced_ = Synced{ended_, paused_, answerShown_, devices_, runs_, refused_};
    // Invalid UTF-8 in a string becomes the replacement character; the default handler would throw
    // here.
    std::string text = r.dump(-1, ' ', false, Json::error_handler_t::replace);
    // The trace is spliced in as text: the closing brace is taken off, the member added and the
    // brace put back, so {"t":"run"} becomes {"t":"run","trace":...}. This needs r to be an object
    // with at least one member and trace to be complete JSON. apply() gets r without it, so the
    // trace takes no memory.
    if (!trace.empty()) {
        text.pop_back();
        text += R"(,"trace":)";
        text += trace;
        text += '}';
    }
    if (!journal_.write(text)) return false;
    // A sync covers the earlier waiting records too, so when it fails they are rolled back along
    // with this one, which has not been applied yet.
    if (sync == Sync::Now && !journal_.sync()) {
        rollBack();
        return false;
    }
    apply(r);
    return true;
}

// A record made with Sync::Now may already have synced the waiting changes, leaving nothing to do
// here, or have failed and rolled them back. lost_ carries that failure to this call, which
// reports it once and clears it.
bool ClassRoom::commit() {
    if (journal_.unsynced() && !journal_.sync()) rollBack();
    synced_.reset();
    return !std::exchange(lost_, false);
}

// Without a snapshot no change is waiting and the state stands. Otherwise the lists are replaced
// whole, so pointers taken from them earlier, such as HandIn::run, no longer hold.
void ClassRoom::rollBack() {
    if (!synced_) return;
    ended_ = synced_->ended;
    paused_ = synced_->paused;
    answerShown_ = synced_->answerShown;
    devices_ = std::move(synced_->devices);
    runs_ = std::move(synced_->runs);
    refused_ = std::move(synced_->refused);
    synced_.reset();
    lost_ = true;
}

// Each branch reads what it needs before it changes anything, so a record that throws leaves the
// state as it was. A record with an unknown "t" does nothing.
void ClassRoom::apply(const Json& r) {
    const std::string t = r.at("t").get<std::string>();
    if (t == "class") {
        secrets_ = {r.at("id"), r.at("token"), r.at("code"), r.at("key"), r.at("title"), r.at("opened")};
    } else if (t == "device") {
        const std::string id = r.at("device");
        // A known device is renamed in place and keeps its position and its removed mark.
        auto it = std::find_if(devices_.begin(), devices_.end(), [&](const Device& d) { return d.id == id; });
        if (it == devices_.end()) devices_.push_back({id, r.at("name"), false});
        else it->name = r.at("name");
    } else if (t == "run") {
        HandedRun run{r.at("runId"),
                      r.at("device"),
                      r.at("mode").get<std::int16_t>(),
                      pointOf(r.at("momo")),
                      pointOf(r.at("dog")),
                      {},
                      r.at("at"),
                      false};
        const Json& res = r.at("result");
        run.result = {res.at("meetings"),     res.at("seconds"),       res.at("finished"),
                      pointOf(res.at("dog")), pointOf(res.at("momo")), res.at("path")};
        runs_.push_back(std::move(run));
    } else if (t == "refused") {
        refused_.push_back({r.at("runId"), r.at("device"), r.at("reason"), r.at("detail"), r.at("at")});
    } else if (t == "paused") {
        paused_ = r.at("paused");
    } else if (t == "answer") {
        answerShown_ = r.at("shown");
    } else if (t == "run-removed") {
        // A removed run is only marked. It stays in runs_ so that writtenRuns() still lists it and
        // a repeated hand-in is recognised.
        for (HandedRun& run : runs_)
            if (run.runId == r.at("runId")) run.removed = true;
    } else if (t == "device-removed") {
        for (Device& d : devices_)
            if (d.id == r.at("device")) d.removed = true;
        for (HandedRun& run : runs_)
            if (run.device == r.at("device")) run.removed = true;
    } else if (t == "ended") {
        ended_ = true;
    }
}

// The pointer goes into a vector: a join that adds a device, or a rollback, can leave it dangling.
const Device* ClassRoom::device(const std::string& id) const {
    for (const Device& d : devices_)
        if (d.id == id) return &d;
    return nullptr;
}

std::vector<std::string> ClassRoom::writtenRuns(const std::string& device) const {
    std::vector<std::string> ids;
    for (const HandedRun& run : runs_)
        if (run.device == device) ids.push_back(run.runId);
    return ids;
}

std::vector<std::string> ClassRoom::refusedRuns(const std::string& device) const {
    std::vector<std::string> ids;
    for (const RefusedRun& run : refused_)
        if (run.device == device) ids.push_back(run.runId);
    return ids;
}

ClassRoom::Join ClassRoom::join(const std::string& device, const std::string& name, Sync sync) {
    // Coming back under the same name writes no record. A removed device stays out under any name.
    const Device* known = this->device(device);
    if (known && known->removed) return Join::Removed;
    if (known && known->name == name) return Join::Joined;
    return record({{"t", "device"}, {"device", device}, {"name", name}}, sync) ? Join::Joined : Join::Failed;
}

CheckedRun checkRun(const Json& trace) {
    CheckedRun c;
    c.trace = runTraceFromJson(trace, &c.why);
    if (!c.trace) {
        c.refusal = "trace";
        return c;
    }
    c.replayed = replay(*c.trace);
    // The fault is tested first, because the result of a run that breaks the rules is not worth
    // comparing. After that the result claimed in the trace must equal the replayed one: a claim
    // of 5 meetings where the replay gives 4 is refused as "replay".
    if (c.replayed.fault != TraceFault::None) {
        c.refusal = "trace";
        c.why = "the run breaks its rules";
    } else if (!(c.replayed.result == c.trace->result)) {
        c.refusal = "replay";
        c.why = "played again: " + std::to_string(c.replayed.result.meetings) + " meetings in " +
                std::to_string(c.replayed.result.seconds) + " s";
    } else {
        c.text = trace.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    return c;
}

HandIn ClassRoom::handIn(const std::string& device, const std::string& runId, const Json& trace, SteadyTime now,
                         Sync sync) {
    // The cheap answers come first, so a repeated, paused or rate-limited hand-in costs no replay.
    if (std::optional<HandIn> answer = answerBeforeCheck(device, runId, now)) return *answer;
    return journal(device, runId, checkRun(trace), sync);
}

HandIn ClassRoom::handIn(const std::string& device, const std::string& runId, const CheckedRun& checked, SteadyTime now,
                         Sync sync) {
    if (std::optional<HandIn> answer = answerBeforeCheck(device, runId, now)) return *answer;
    return journal(device, runId, checked, sync);
}

// Repeats are looked up before anything else, so a device that missed its answer gets the same one
// again even when it has been removed or the class is paused.
std::optional<HandIn> ClassRoom::answerBeforeCheck(const std::string& device, const std::string& runId,
                                                   SteadyTime now) {
    HandIn answer;
    for (const HandedRun& run : runs_)
        if (run.runId == runId) {
            answer.kind = HandIn::Kind::Written;
            answer.again = true;
            answer.run = &run;
            return answer;
        }
    for (const RefusedRun& run : refused_)
        if (run.runId == runId) {
            answer.kind = HandIn::Kind::Refused;
            answer.again = true;
            answer.reason = run.reason;
            answer.refusal = &run;
            return answer;
        }
    const Device* known = this->device(device);
    if (!known || known->removed) {
        answer.reason = "removed";
        return answer;
    }
    if (paused_) {
        answer.reason = "paused";
        answer.retryAfter = 30;
        return answer;
    }
    std::deque<SteadyTime>& recent = recentHandIns_[device];
    while (!recent.empty() && now - recent.front() >= std::chrono::minutes(1)) recent.pop_front();
    // recent holds the accepted times of the last minute, oldest first. With hand-ins at 0, 10, 20
    // and 30 s, a fifth at 45 s must wait until the first is a minute old: 0 + 60 - 45 = 15 s.
    // Fractions are rounded up so that the device doesn't return too early.
    if (recent.size() >= kRunsPerMinute) {
        answer.reason = "rate";
        answer.retryAfter = static_cast<int>(
            std::chrono::ceil<std::chrono::seconds>(recent.front() + std::chrono::minutes(1) - now).count());
        answer.retryAfter = std::max(answer.retryAfter, 1);
        return answer;
    }
    // Only hand-ins that go on to the check are counted, so asking again too soon doesn't lengthen
    // the wait.
    recent.push_back(now);
    return std::nullopt;
}

HandIn ClassRoom::journal(const std::string& device, const std::string& runId, const CheckedRun& checked, Sync sync) {
    HandIn answer;
    if (!checked.refusal.empty()) {
        if (!record({{"t", "refused"},
                     {"runId", runId},
                     {"device", device},
                     {"reason", checked.refusal},
                     {"detail", checked.why},
                     {"at", nowUtc()}},
                    sync)) {
            answer.reason = "disk";
            answer.retryAfter = 10;
            return answer;
        }
        answer.kind = HandIn::Kind::Refused;
        answer.reason = checked.refusal;
        // apply() has just appended this refusal, so it is the last one. Appending to a deque
        // leaves references to its elements valid, so the pointer holds until a rollback.
        answer.refusal = &refused_.back();
        return answer;
    }
    // An empty refusal means that checkRun() read the trace, so the optional holds a value.
    const RunTrace& parsed = *checked.trace;
    const TraceResult& r = checked.replayed.result;
    const Json record = {{"t", "run"},
                         {"runId", runId},
                         {"device", device},
                         {"mode", parsed.mode},
                         {"momo", point(parsed.momo)},
                         {"dog", point(parsed.dog)},
                         {"result",
                          {{"meetings", r.meetings},
                           {"seconds", r.seconds},
                           {"finished", r.finished},
                           {"dog", point(r.dog)},
                           {"momo", point(r.momo)},
                           {"path", r.path}}},
                         {"at", nowUtc()}};
    // The local variable hides the method of the same name, hence this->.
    if (!this->record(record, sync, checked.text)) {
        answer.reason = "disk";
        answer.retryAfter = 10;
        return answer;
    }
    answer.kind = HandIn::Kind::Written;
    answer.run = &runs_.back();
    return answer;
}

bool ClassRoom::setPaused(bool paused) {
    // Setting the value it already has succeeds without a record.
    if (paused == paused_) return true;
    return record({{"t", "paused"}, {"paused", paused}});
}

bool ClassRoom::setAnswerShown(bool shown) {
    if (shown == answerShown_) return true;
    return record({{"t", "answer"}, {"shown", shown}});
}

bool ClassRoom::removeRun(const std::string& runId) {
    const auto it = std::find_if(runs_.begin(), runs_.end(), [&](const HandedRun& r) { return r.runId == runId; });
    if (it == runs_.end() || it->removed) return false;
    return record({{"t", "run-removed"}, {"runId", runId}});
}

bool ClassRoom::removeDevice(const std::string& device, std::vector<std::string>* runIds) {
    const Device* known = this->device(device);
    if (!known || known->removed) return false;
    // The ids are gathered before the record is applied, since afterwards all the device's runs
    // are marked. Runs removed earlier are left out.
    std::vector<std::string> ids;
    for (const HandedRun& run : runs_)
        if (run.device == device && !run.removed) ids.push_back(run.runId);
    if (!record({{"t", "device-removed"}, {"device", device}})) return false;
    if (runIds) *runIds = std::move(ids);
    return true;
}

std::string ClassRoom::classFile() const { return engine::formatClassTable(classRows()); }

engine::ClassRows ClassRoom::classRows() const {
    engine::ClassRows rows;
    for (const Device& d : devices_) {
        // Runs are paired by position within a device, in the order they were handed in. Meetings
        // of 3 and 5 with both moving and 4 in the other mode give the rows (3, 4) and (5, unset).
        std::vector<int> both, one;
        for (const HandedRun& run : runs_)
            if (run.device == d.id && !run.removed && run.result.finished)
                (run.mode == kBothMove ? both : one).push_back(run.result.meetings);
        for (std::size_t i = 0; i < std::max(both.size(), one.size()); ++i) {
            engine::ClassRow row;
            if (i < both.size()) row.both = both[i];
            if (i < one.size()) row.one = one[i];
            rows.push_back(row);
        }
    }
    return rows;
}

std::optional<std::string> ClassRoom::end() {
    // The file comes before the "ended" record: if either write fails the class is not marked as
    // ended, and end() can be called again. A class that has ended already gets its file rewritten
    // but no second record.
    const std::string csv = classFile();
    if (!writeFileDurably(folder_ / "class.csv", csv, nullptr)) return std::nullopt;
    if (!ended_ && !record({{"t", "ended"}, {"at", nowUtc()}})) return std::nullopt;
    return csv;
}

}  // namespace numora::classroom
