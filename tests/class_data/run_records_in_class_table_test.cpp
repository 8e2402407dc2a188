// A device's record of runs, as the experiment writes it, read by the class
// table's own rules: a sheet with its header, and rows pasted into the table.
#include <gtest/gtest.h>

#include "simulation/run_record.h"
#include "class_data/class_table.h"
#include "class_data/taken_runs.h"

namespace numora::engine {
namespace {

const RunRecord kRuns[] = {
    {kBothMove, {4, 4}, {6, 4}, 12, 180},
    {kOneMoves, {4, 4}, {6, 4}, 7, 180},
    {kBothMove, {0, 0}, {10, 10}, 0, 35},
    {kOneMoves, {1, 2}, {3, 5}, 31, 180},
};
const ClassRows kCounts{{12, std::nullopt}, {std::nullopt, 7}, {0, std::nullopt}, {std::nullopt, 31}};

std::string rows() {
    std::string text;
    for (const RunRecord& r : kRuns) text += runRecordRow(r) + "\n";
    return text;
}

TEST(RunRecords, ReadAsAClassTableByTheirHeader) {
    const ClassTable t = readClassTable(runRecordHeader() + "\n" + rows());
    ASSERT_EQ(t.error, ClassTableError::None);
    ASSERT_TRUE(t.columns.has_value());
    EXPECT_EQ(t.columns->both, 0);
    EXPECT_EQ(t.columns->one, 1);
    EXPECT_EQ(t.rows, kCounts);
}

// The record as it is copied, with the names of its cells: the counts land in
// the table's two columns, the points and the seconds are left out.
TEST(RunRecords, PasteIntoTheTableAfterItsRows) {
    const ClassRows before{{3, 4}};
    const PastedRows p = pasteIntoClassRows(before, 1, 0, runRecordHeader() + "\n" + rows());
    ASSERT_EQ(p.outcome, PastedRows::Outcome::Pasted);
    ClassRows expected = before;
    expected.insert(expected.end(), std::begin(kCounts), std::end(kCounts));
    EXPECT_EQ(p.rows, expected);
}

// Taking the record again adds only the runs the table does not hold where
// they were put: a second press adds nothing, an undone or cleared table
// takes them again, a changed count is a run no longer in the table.
TEST(RunRecords, TakenIntoTheTableOnce) {
    using O = TakenRuns::Outcome;
    const std::string record = runRecordHeader() + "\n" + rows();
    const ClassRows one{{3, 4}};
    ClassRows withRuns = one;
    withRuns.insert(withRuns.end(), std::begin(kCounts), std::end(kCounts));
    ClassRows edited = withRuns;
    edited[2] = {std::nullopt, 8};
    ClassRows editedAgain = edited;
    editedAgain.push_back({std::nullopt, 7});
    const ClassRows threeRuns(std::begin(kCounts), std::end(kCounts) - 1);
    ClassRows lastAdded = threeRuns;
    lastAdded.push_back(kCounts[3]);
    const ClassRows full(kMaxClassRows - 1, ClassRow{1, 1});
    struct Case {
        const char* what;
        ClassRows rows;
        std::vector<int> earlier;
        std::string text;
        O outcome;
        ClassRows after;
        std::vector<int> placed;
        int added;
    };
    const Case cases[] = {
        {"first taking", one, {}, record, O::Taken, withRuns, {1, 2, 3, 4}, 4},
        {"pressed again", withRuns, {1, 2, 3, 4}, record, O::AlreadyTaken, withRuns, {1, 2, 3, 4}, 0},
        {"after an undo of the taking", one, {1, 2, 3, 4}, record, O::Taken, withRuns, {1, 2, 3, 4}, 4},
        {"a new class",
         {},
         {1, 2, 3, 4},
         record,
         O::Taken,
         ClassRows(std::begin(kCounts), std::end(kCounts)),
         {0, 1, 2, 3},
         4},
        {"a count changed in the table", edited, {1, 2, 3, 4}, record, O::Taken, editedAgain, {1, 5, 3, 4}, 1},
        {"a run recorded since", threeRuns, {0, 1, 2}, record, O::Taken, lastAdded, {0, 1, 2, 3}, 1},
        {"places out of the table", one, {7, -1, 1000, 0}, record, O::Taken, withRuns, {1, 2, 3, 4}, 4},
        {"two runs placed in one row",
         ClassRows{{12, std::nullopt}},
         {0, 0, 0, 0},
         runRecordHeader() + "\n" + runRecordRow(kRuns[0]) + "\n" + runRecordRow(kRuns[0]) + "\n",
         O::Taken,
         ClassRows{{12, std::nullopt}, {12, std::nullopt}},
         {0, 1},
         1},
        {"no runs", one, {}, runRecordHeader() + "\n", O::NoRuns, one, {}, 0},
        {"no room", full, {}, record, O::TooManyRows, full, {}, 0},
        {"a spoilt record", one, {}, runRecordHeader() + "\nx\t\t1\t1\t1\t1\t1\n", O::BadRecord, one, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TakenRuns t = takeRecordedRuns(c.rows, c.text, c.earlier);
        EXPECT_EQ(t.outcome, c.outcome);
        EXPECT_EQ(t.rows, c.after);
        EXPECT_EQ(t.placed, c.placed);
        EXPECT_EQ(t.added, c.added);
    }
}

}  // namespace
}  // namespace numora::engine
