// One run of the class as the class table holds it: everything the
// experiment's run record says of it, each field known or not (a row of an
// older two-column file knows only its mode and count), and whether the
// teacher counts it although it is flagged. The class's name and day, and a
// class as a name, a day and its runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "class_data/class_table.h"
#include "simulation/run_record.h"
#include "simulation/state.h"

namespace numora::engine {

struct ClassRun {
    std::int16_t mode = kBothMove;       // kBothMove or kOneMoves, always known
    int meetings = 0;                    // 0 to kMaxClassCount, always known
    std::string who{};                   // the student's name; empty when not known
    std::optional<LatticePoint> momo{};  // the starting points, each on the board when known
    std::optional<LatticePoint> dog{};
    std::optional<int> seconds{};    // as the record's elapsed read-out showed them
    std::optional<bool> finished{};  // ended by the finishing ticks, not by 中止
    std::optional<int> dogTicks{};   // each walker's timer's ticks in the run
    std::optional<int> momoTicks{};
    std::string className{};  // as the record or the file says; empty when not known
    std::string day{};        // YYYY-MM-DD; empty when not known
    std::string id{};         // the run's identity (runIdentity); empty when not known
    // The dog's timer's ticks up to the run's first meeting (RunRecord's
    // firstMeetingTicks, 1 or more); none when not known or when they did not meet.
    std::optional<int> firstMeetingTicks{};
    // The teacher counts this run in the class's figures although it is
    // flagged (see run_checks.h); no effect on a run without flags.
    bool included = false;
    friend bool operator==(const ClassRun&, const ClassRun&) = default;
};
using ClassRuns = std::vector<ClassRun>;

// The run a device recorded, every field known (an empty name, class, day or
// identity stays unknown).
ClassRun classRunOf(const RunRecord& record);

// Whether a and b are the same run: by identity when both have one; else by
// every field but included (a run without identity is the same as another
// only when all they say agrees, unknown fields alike).
bool sameRun(const ClassRun& a, const ClassRun& b);

// A row of two counts as runs: the count with both moving first, then the
// one with only the dog, each a run of its mode with nothing else known; an
// empty cell gives no run.
ClassRuns runsOfRows(const ClassRows& rows);

// The runs as rows of two counts, one run a row (the other cell empty), in
// order: what a front-end that still shows pairs of counts shows.
ClassRows rowsOfRuns(const ClassRuns& runs);

// A class: its name as the teacher gives it (「2年3組」, may be empty) and
// its day (YYYY-MM-DD, may be empty).
struct ClassInfo {
    std::string name{};
    std::string day{};
    friend bool operator==(const ClassInfo&, const ClassInfo&) = default;
};

// Whether day is a date written YYYY-MM-DD (1900 to 2999, a day of that
// month).
bool validDay(std::string_view day);

// The class as its title and file name say it: 「2年3組 1月14日」; the name
// alone without a day, 「1月14日」 alone without a name, empty with neither.
std::string classTitle(const ClassInfo& info);

// The name the class's file is offered under: classTitle with ".csv" (or
// ".tsv" when tabSeparated), 「クラスの結果.csv」 for a class with neither
// name nor day. Characters no file system takes in a name (/ \ : * ? " < >
// | and control characters) become 「_」; blanks at either end are dropped;
// at most 100 bytes before the extension, cut at a whole character.
std::string classFileName(const ClassInfo& info, bool tabSeparated = false);

// The class a handout is headed with: its name, blanks at either end dropped
// (empty when it has none), and the month and day of the class's day, or of
// today (YYYY-MM-DD) where the class has none; 0 and 0 where neither is a
// date. The class's own day, not the printing's, is what its students keep.
struct HandoutClass {
    std::string name{};
    int month = 0;
    int day = 0;
    friend bool operator==(const HandoutClass&, const HandoutClass&) = default;
};
HandoutClass handoutClass(const ClassInfo& info, std::string_view today);

}  // namespace numora::engine
