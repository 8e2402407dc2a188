// What must hold for any run a device records: its row under the record's
// header reads back as that one run, every field as recorded (names, class
// and day as far as a row of cells can hold them), and is taken once.
// The bytes give the run: 14 bytes of numbers (counts, seconds and ticks
// below 32768, as a device's are), then the name, class and day parted by
// 0x1F, and after another 0x1F what the identity is drawn from.
#pragma once

#include <string>
#include <string_view>

#include "class_data/class_json.h"
#include "tests/fuzz/class_runs_checks.h"
#include "class_data/class_runs.h"
#include "simulation/run_record.h"

namespace numora::fuzz {

inline RunRecord recordOf(std::string_view bytes) {
    const auto byte = [&](std::size_t i) { return i < bytes.size() ? static_cast<std::uint8_t>(bytes[i]) : 0; };
    const auto word = [&](std::size_t i) { return byte(i) << 8 | byte(i + 1); };
    RunRecord r;
    r.mode = (byte(0) & 1) ? kOneMoves : kBothMove;
    r.momo = {byte(1) % 11, byte(2) % 11};
    r.dog = {byte(3) % 11, byte(4) % 11};
    r.meetings = word(5) % (engine::kMaxClassCount + 1);
    r.seconds = word(7) & 0x7fff;
    r.finished = byte(9) & 1;
    r.dogTicks = word(10) & 0x7fff;
    r.momoTicks = word(12) & 0x7fff;
    r.firstMeetingTicks = (word(10) ^ word(12)) & 0x3ff;  // 0 too: no meeting
    std::string identity;
    std::string* texts[] = {&r.who, &r.className, &r.day, &identity};
    std::size_t t = 0;
    for (std::size_t i = 14; i < bytes.size(); ++i) {
        if (bytes[i] == '\x1f' && t < 3) ++t;
        else texts[t]->push_back(bytes[i]);
    }
    std::uint64_t seed = 0;
    for (const char c : identity) seed = seed * 131 + static_cast<std::uint8_t>(c);
    if (t == 3) r.id = runIdentity(seed, static_cast<std::uint32_t>(identity.size()));
    return r;
}

// Whether a text comes back from a cell as written: at most 200 bytes, no
// control character, no blank (also ideographic or no-break) at either end.
inline bool plainCell(std::string_view s) {
    for (const char c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == '\x7f') return false;
    for (const std::string_view blank : {" ", "\u3000", "\u00a0"})
        if (s.starts_with(blank) || s.ends_with(blank)) return false;
    return s.size() <= 200;
}

inline std::string checkRunRecord(std::string_view bytes) {
    using namespace engine;
    const RunRecord record = recordOf(bytes);
    const std::string text = runRecordHeader() + "\n" + runRecordRow(record) + "\n";
    const ReadRuns read = readClassRuns(text);
    if (read.error != ClassTableError::None || read.runs.size() != 1 || read.format != RunsFormat::Record)
        return "the record's row not read as one run";
    ClassRun expected = classRunOf(record);
    ClassRun got = read.runs[0];
    // Fields a row of cells cannot hold as they were are compared only when
    // they can.
    for (auto [want, have] : {std::pair{&expected.who, &got.who}, {&expected.className, &got.className}})
        if (!plainCell(*want)) *want = *have;
    if (!validDay(expected.day)) expected.day.clear();
    if (got != expected)
        return "the record's row read back as " + shown(runJson(got)) + ", not " + shown(runJson(expected));
    const TakenClassRuns first = takeRuns({}, text);
    if (first.outcome != TakenRuns::Outcome::Taken || first.runs != read.runs) return "the record not taken";
    if (takeRuns(first.runs, text).outcome != TakenRuns::Outcome::AlreadyTaken) return "the record taken twice";
    return {};
}

}  // namespace numora::fuzz
