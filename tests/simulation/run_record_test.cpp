// The record of a run: what it takes from the state, its text, and when a run
// counts as ended.
#include "simulation/run_record.h"

#include "test_support.h"

namespace numora {
namespace {

// Checks the record taken from a simulation state and the watcher that notices a run ending. The
// table test fills a state by hand, takes its record and turns that record into tab-separated
// text, so one row checks both conversions. The later tests feed operations to a RunEnds and look
// at it between batches. The last test joins the two: handlers drive a full run, the watcher
// reports its end, and the record is read from the state left behind.
struct RecordCase {
    const char* what;
    std::int16_t walkMode;
    std::int16_t meetCount;
    float start, dogTick, momoTick;
    RunRecord expected;
    const char* row;
};

// A met mode is recorded as its plain mode, so kBothMoveMet comes out as kBothMove. The count goes
// in the first column when both move and in the second when one does; the other stays empty.
// Seconds are rounded down: from 86390 to 20.5 across midnight is 10 + 20.5 = 30.5, recorded as
// 30.
TEST(RunRecord, TakesModeStartingPointsMeetingsAndSecondsFromTheState) {
    const RecordCase cases[] = {
        {"both, finished",
         kBothMove,
         12,
         100.0f,
         280.2f,
         280.4f,
         {kBothMove, {4, 3}, {6, 2}, 12, 180},
         "12\t\t4\t3\t6\t2\t180"},
        {"both, a meeting not yet restarted",
         kBothMoveMet,
         3,
         100.0f,
         150.9f,
         150.7f,
         {kBothMove, {4, 3}, {6, 2}, 3, 50},
         "3\t\t4\t3\t6\t2\t50"},
        {"dog only, stopped",
         kOneMoves,
         7,
         500.0f,
         561.0f,
         560.8f,
         {kOneMoves, {4, 3}, {6, 2}, 7, 61},
         "\t7\t4\t3\t6\t2\t61"},
        {"dog only, met",
         kOneMovesMet,
         1,
         500.0f,
         500.4f,
         500.6f,
         {kOneMoves, {4, 3}, {6, 2}, 1, 0},
         "\t1\t4\t3\t6\t2\t0"},
        {"stopped before a tick: the ticks are an earlier run's",
         kBothMove,
         0,
         900.0f,
         880.0f,
         880.2f,
         {kBothMove, {4, 3}, {6, 2}, 0, 0},
         "0\t\t4\t3\t6\t2\t0"},
        {"across midnight",
         kOneMoves,
         2,
         86390.0f,
         20.5f,
         20.3f,
         {kOneMoves, {4, 3}, {6, 2}, 2, 30},
         "\t2\t4\t3\t6\t2\t30"},
        {"no mode", kNoMode, 0, 0.0f, 0.0f, 0.0f, {kNoMode, {4, 3}, {6, 2}, 0, 0}, "\t\t4\t3\t6\t2\t0"},
    };
    for (const RecordCase& c : cases) {
        SimulationState s;
        // Four different numbers, so a swapped axis or walker shows in the record and in the row.
        s.momoStartX = 4;
        s.momoStartY = 3;
        s.dogStartX = 6;
        s.dogStartY = 2;
        s.momoX = 9;  // where the walkers stand is no part of the record
        s.dogX = 1;
        s.walkMode = c.walkMode;
        s.meetCount = c.meetCount;
        s.runStartTime = c.start;
        s.dogTickTime = c.dogTick;
        s.momoTickTime = c.momoTick;
        const RunRecord r = runRecord(s);
        EXPECT_EQ(r, c.expected) << c.what << ": " << r.mode << " " << r.meetings << " " << r.seconds;
        EXPECT_EQ(runRecordRow(r), c.row) << c.what;
    }
}

TEST(RunRecord, NamesTheModesAsTheirButtonsAndTheColumnsInTheRowsOrder) {
    EXPECT_EQ(modeName(kBothMove), "２人が動くとき");
    EXPECT_EQ(modeName(kBothMoveMet), "２人が動くとき");
    EXPECT_EQ(modeName(kOneMoves), "１人が動くとき");
    EXPECT_EQ(modeName(kOneMovesMet), "１人が動くとき");
    EXPECT_EQ(modeName(kNoMode), "");
    EXPECT_EQ(modeName(5), "");
    // The first two headings are mode names because a row puts its count under one of them.
    EXPECT_EQ(runRecordHeader(), "２人が動くとき\t１人が動くとき\t桃太郎 x\t桃太郎 y\t犬 x\t犬 y\t秒");
}

TEST(RunEnds, EndsOnceWhenBothTimersAreOffAgain) {
    struct Step {
        const char* what;
        std::vector<Operation> ops;
        bool running;
        bool ended;
    };
    const Step steps[] = {
        {"loaded", {disable(Control::Command4), disable(Control::Command5)}, false, false},
        {"start", {enable(Control::Timer1), enable(Control::Timer2), enable(Control::Command4)}, true, false},
        {"a tick", {show(Control::Picture2)}, true, false},
        {"the dog's finishing tick", {disable(Control::Timer1), disable(Control::Command4)}, true, false},
        {"Momotaro's finishing tick", {disable(Control::Timer2)}, false, true},
        {"nothing more", {}, false, false},
        {"start again", {enable(Control::Timer1), enable(Control::Timer2)}, true, false},
        {"stop", {disable(Control::Timer1), disable(Control::Timer2)}, false, true},
        {"buttons only", {enable(Control::Command2), disable(Control::Command4)}, false, false},
    };
    // One watcher lives through the whole table: the dog's finishing tick leaves Timer2 on, so the
    // run lasts until Momotaro's.
    RunEnds ends;
    for (const Step& step : steps) {
        for (const Operation& op : step.ops) ends(op);
        EXPECT_EQ(ends.running(), step.running) << step.what;
        // Looking also clears the ending, which is why the empty step after the finish expects
        // false.
        EXPECT_EQ(ends.endedSinceLastLook(), step.ended) << step.what;
    }
}

TEST(RunEnds, SeesAWholeRunOfTheHandlersEndOnceAndRecordsIt) {
    Program p;
    p.place(kOneMoves, {4, 4}, {6, 4});
    RunEnds ends;
    for (const Operation& op : p.start(1000.0f)) ends(op);
    EXPECT_FALSE(ends.endedSinceLastLook());
    int endings = 0;
    // The run ends on pass 901, at 180.2 s, because exactly 180 s on pass 900 is not yet past the
    // limit. The four passes left would reveal a second ending.
    for (int i = 1; i <= 905; ++i) {
        const float t = 1000.0f + 0.2f * static_cast<float>(i);
        for (const Walker w : {Walker::Dog, Walker::Momotaro}) {
            // A walker whose timer is off must not tick: further ticks would move on the tick time
            // behind the record's seconds, reaching 181 by pass 905.
            if (!p.panel.isEnabled(w == Walker::Dog ? Control::Timer1 : Control::Timer2)) continue;
            for (const Operation& op : p.tickAt(w, t, 1 + i % 8)) ends(op);
        }
        if (ends.endedSinceLastLook()) ++endings;
    }
    EXPECT_EQ(endings, 1);
    const RunRecord r = runRecord(p.state);
    EXPECT_EQ(r.mode, kOneMoves);
    EXPECT_EQ(r.seconds, 180);
    EXPECT_EQ(r.meetings, p.state.meetCount);
}

}  // namespace
}  // namespace numora
