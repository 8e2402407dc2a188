#include "simulation/run_record.h"

#include <algorithm>

#include "simulation/headless_run.h"
#include "simulation/random_source.h"
#include "simulation/run_control.h"

namespace numora {

namespace {

// A cell of the record's row: tabs and line ends would split the row, and
// any other control character makes it no text to a spreadsheet (and to the
// class table): each is written as a blank. A spreadsheet reads a cell that
// begins with a quote (after blanks) as quoted, so such a cell is written
// quoted, its quotes doubled.
std::string cellText(std::string_view s) {
    std::string out(s);
    std::replace_if(
        out.begin(), out.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7f'; }, ' ');
    if (const std::size_t first = out.find_first_not_of(' '); first == std::string::npos || out[first] != '"')
        return out;
    std::string quoted = "\"";
    for (const char c : out) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// Whether day has the form YYYY-MM-DD (digits and dashes only; whether it
// is a date is the class table's to say).
bool wellFormedDay(std::string_view day) {
    if (day.size() != 10) return false;
    for (std::size_t i = 0; i < day.size(); ++i)
        if (i == 4 || i == 7 ? day[i] != '-' : day[i] < '0' || day[i] > '9') return false;
    return true;
}

bool pastTheRun(float tickTime, float runStart) { return elapsedSeconds(tickTime, runStart) > kRunSeconds; }

}  // namespace

std::string_view modeName(std::int16_t walkMode) {
    if (walkMode == kBothMove || walkMode == kBothMoveMet) return kBothMoveName;
    if (walkMode == kOneMoves || walkMode == kOneMovesMet) return kOneMovesName;
    return {};
}

RunTicks fullRunTicks(std::int16_t mode) {
    static const auto played = [](std::int16_t m) {
        // Any walk: the finishing rule reads only the clock.
        SimulationState s = placedState(m, {4, 4}, {5, 5});
        MixingRandom random(1);
        const RunResult r = playRun(s, random);
        return RunTicks{r.dogTicks, r.momoTicks};
    };
    static const RunTicks both = played(kBothMove), one = played(kOneMoves);
    return mode == kOneMoves || mode == kOneMovesMet ? one : both;
}

std::string runIdentity(std::uint64_t seed, std::uint32_t runNumber) {
    std::uint64_t v = splitmix64(splitmix64(seed) ^ (static_cast<std::uint64_t>(runNumber) * 0x9E3779B97F4A7C15ULL));
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string id(16, '0');
    for (int i = 15; i >= 0; --i, v >>= 4) id[static_cast<std::size_t>(i)] = kDigits[v & 15];
    return id;
}

RunRecord runRecord(const SimulationState& s) {
    RunRecord r;
    const std::string_view name = modeName(s.walkMode);
    r.mode = name == kBothMoveName ? kBothMove : name == kOneMovesName ? kOneMoves : kNoMode;
    r.momo = {s.momoStartX, s.momoStartY};
    r.dog = {s.dogStartX, s.dogStartY};
    r.meetings = s.meetCount;
    // A tick time left from an earlier run lies behind this run's start and
    // counts as no time (elapsedSeconds), unless it is more than half a day old.
    const float elapsed =
        std::max(elapsedSeconds(s.dogTickTime, s.runStartTime), elapsedSeconds(s.momoTickTime, s.runStartTime));
    r.seconds = wholeSeconds(elapsed);
    r.finished = pastTheRun(s.dogTickTime, s.runStartTime) && pastTheRun(s.momoTickTime, s.runStartTime);
    return r;
}

RunRecord runRecord(const SimulationState& s, const RunEnds& ends) {
    RunRecord r = runRecord(s);
    r.dogTicks = ends.dogTicks();
    r.momoTicks = ends.momoTicks();
    r.firstMeetingTicks = ends.firstMeetingTicks();
    return r;
}

std::string runRecordHeader() {
    std::string h;
    h.append(kBothMoveName).append("\t").append(kOneMovesName);
    h.append("\t桃太郎 x\t桃太郎 y\t犬 x\t犬 y\t秒");
    for (const std::string_view name :
         {kRecordEndingHeader, kRecordDogTicksHeader, kRecordMomoTicksHeader, kRecordWhoHeader, kRecordClassHeader,
          kRecordDayHeader, kRecordIdHeader, kRecordFirstMeetingHeader})
        h.append("\t").append(name);
    return h;
}

std::string runRecordRow(const RunRecord& r) {
    const std::string count = std::to_string(r.meetings);
    std::string row = r.mode == kBothMove ? count + "\t" : r.mode == kOneMoves ? "\t" + count : "\t";
    for (const int v : {r.momo.x, r.momo.y, r.dog.x, r.dog.y, static_cast<int>(r.seconds)})
        row += "\t" + std::to_string(v);
    row.append("\t").append(r.finished ? kRecordFinished : kRecordStopped);
    row += "\t" + std::to_string(r.dogTicks) + "\t" + std::to_string(r.momoTicks);
    // The day goes in only as YYYY-MM-DD: anything else is left out rather
    // than read back as another day (control characters dropped, a one-digit
    // day taken as a spreadsheet's).
    const std::string_view day = wellFormedDay(r.day) ? std::string_view(r.day) : std::string_view();
    for (const std::string_view text :
         {std::string_view(r.who), std::string_view(r.className), day, std::string_view(r.id)})
        row += "\t" + cellText(text);
    row += "\t" + (r.firstMeetingTicks > 0 ? std::to_string(r.firstMeetingTicks) : std::string());
    return row;
}

}  // namespace numora
