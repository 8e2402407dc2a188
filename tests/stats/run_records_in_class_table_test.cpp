// A device's record of runs, as the experiment writes it, read by the class
// table's own rules: a sheet with its header, and rows pasted into the table.
#include <gtest/gtest.h>

#include "simulation/run_record.h"
#include "stats/class_table.h"

namespace numora::stats {
namespace {

const RunRecord kRuns[] = {
    {kBothMove, {4, 4}, {6, 4}, 12, 180},
    {kDogMoves, {4, 4}, {6, 4}, 7, 180},
    {kBothMove, {0, 0}, {10, 10}, 0, 35},
    {kDogMoves, {1, 2}, {3, 5}, 31, 180},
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

}  // namespace
}  // namespace numora::stats
