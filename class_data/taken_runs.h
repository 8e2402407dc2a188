// The experiment's record of runs taken into the class table, once: a run
// already in the table is not taken again, however often the teacher
// presses.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "class_data/class_table.h"

namespace numora::engine {

// What a taking did: the rows after it and, for every run of the record in
// its order, the row that holds that run now (to hand to the next taking).
struct TakenRuns {
    // Taken: added runs; AlreadyTaken: every run is in the table, nothing
    // changed; otherwise the record's text or the table's room refused it
    // (as a paste refuses) and nothing changed.
    enum class Outcome { Taken, AlreadyTaken, NoRuns, BadRecord, TooManyRows } outcome = Outcome::NoRuns;
    ClassRows rows;
    std::vector<int> placed;
    int added = 0;
};

// Takes the runs of recordText (the record's copy: the names of its cells,
// then a row per run) into rows. earlier is what the last taking gave as
// placed: a run counts as taken while the row it was put into still holds
// its count as it was taken, so that undoing a taking, starting a new class
// or changing the counts lets those runs be taken again. The runs not taken
// are added below the rows in the record's order. All or nothing; never
// throws.
TakenRuns takeRecordedRuns(const ClassRows& rows, std::string_view recordText, std::span<const int> earlier);

std::string_view outcomeName(TakenRuns::Outcome outcome);

}  // namespace numora::engine
