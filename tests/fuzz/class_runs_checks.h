// What must hold for any bytes read as the class's runs (a file, a paste, a
// device's record): every run's fields in their ranges, the class's own file
// written and read back the same runs and class in either form, a paste of
// runs the table holds adding nothing, and a record taken once.
#pragma once

#include <string>
#include <string_view>

#include "class_data/class_json.h"
#include "class_data/class_runs.h"

namespace numora::fuzz {

// A run as JSON for a finding's message: text that is not UTF-8 (as a
// fuzzer makes it) shown with replacement characters rather than thrown on.
inline std::string shown(const engine::ClassJson& j) {
    return j.dump(-1, ' ', false, engine::ClassJson::error_handler_t::replace);
}

inline std::string runsBroken(const engine::ClassRuns& runs) {
    using namespace engine;
    if (runs.size() > static_cast<std::size_t>(kMaxClassRows)) return "runs " + std::to_string(runs.size());
    const auto onBoard = [](const std::optional<LatticePoint>& p) {
        return !p || (p->x >= kLatticeMin && p->x <= kLatticeMax && p->y >= kLatticeMin && p->y <= kLatticeMax);
    };
    for (const ClassRun& r : runs) {
        if (r.mode != kBothMove && r.mode != kOneMoves) return "mode " + std::to_string(r.mode);
        if (r.meetings < 0 || r.meetings > kMaxClassCount) return "meetings " + std::to_string(r.meetings);
        if (!onBoard(r.momo) || !onBoard(r.dog)) return "a start off the board";
        for (const std::optional<int>& v : {r.seconds, r.dogTicks, r.momoTicks})
            if (v && *v < 0) return "a negative field " + std::to_string(*v);
        if (!r.day.empty() && !validDay(r.day)) return "day " + r.day;
    }
    return {};
}

inline std::string checkClassRuns(std::string_view text) {
    using namespace engine;
    const ReadRuns read = readClassRuns(text);
    if (const std::string b = runsBroken(read.runs); !b.empty()) return b;
    if (read.error != ClassTableError::None && !read.runs.empty()) return "runs beside the refusal";
    if (read.error == ClassTableError::None) {
        // The file gives the class's name and day to the runs without theirs.
        ClassRuns written = read.runs;
        for (ClassRun& r : written) {
            if (r.className.empty()) r.className = read.info.name;
            if (r.day.empty()) r.day = read.info.day;
        }
        for (const char delimiter : {',', '\t'}) {
            const ReadRuns back = readClassRuns(formatClassFile(read.info, read.runs, delimiter));
            if (back.error != ClassTableError::None || back.format != RunsFormat::ClassFile)
                return std::string("the class's file not read back, delimiter ") + delimiter;
            for (std::size_t i = 0; i < written.size() && i < back.runs.size(); ++i)
                if (back.runs[i] != written[i])
                    return "the class's file read back " + shown(runJson(back.runs[i])) + " for " +
                           shown(runJson(written[i])) + ", delimiter " + delimiter;
            if (back.runs != written)
                return std::string("the class's file read back other runs, delimiter ") + delimiter;
            if (back.info != read.info)
                return std::string("the class's file read back another class, delimiter ") + delimiter;
        }
        const PastedRuns again = pasteRuns(read.runs, text);
        if (!read.runs.empty() && again.outcome != PastedRuns::Outcome::AlreadyInTable)
            return "runs the table holds pasted again: " + std::string(outcomeName(again.outcome));
    }
    const TakenClassRuns first = takeRuns({}, text);
    if (const std::string b = runsBroken(first.runs); !b.empty()) return "taken " + b;
    if (first.outcome == TakenRuns::Outcome::Taken) {
        const TakenClassRuns second = takeRuns(first.runs, text);
        if (second.outcome != TakenRuns::Outcome::AlreadyTaken || second.runs != first.runs)
            return "a record taken twice";
    }
    return {};
}

}  // namespace numora::fuzz
