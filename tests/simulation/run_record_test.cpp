// The record of a run: what it takes from the state, its text, and when a run
// counts as ended.
#include "simulation/run_record.h"

#include "test_support.h"

namespace numora {
namespace {

// The record of a run's first fields, the rest as the state leaves them.
RunRecord recordOf(std::int16_t mode, LatticePoint momo, LatticePoint dog, std::int32_t meetings, std::int32_t seconds,
                   bool finished = false) {
    // The fields not set here (ticks, name, class, day, identity, first meeting) keep their
    // defaults. Comparing whole records therefore also demands that runRecord, given the state
    // alone, leaves them untouched.
    RunRecord r;
    r.mode = mode;
    r.momo = momo;
    r.dog = dog;
    r.meetings = meetings;
    r.seconds = seconds;
    r.finished = finished;
    return r;
}

// Times are seconds of the day, as the state holds them; row is the exact text of the record,
// cells parted by tabs.
struct RecordCase {
    const char* what;
    std::int16_t walkMode;
    std::int16_t meetCount;
    float start, dogTick, momoTick;
    RunRecord expected;
    const char* row;
};

TEST(RunRecord, TakesModeStartingPointsMeetingsSecondsAndTheEndingFromTheState) {
    // The meetings go into the first cell when both move and into the second when only the dog
    // does; without a mode both stay empty. Seconds are whole ones since the start: 561.0 - 500
    // gives 61 by the dog's tick, although Momotaro's gives only 60. Across midnight a day is
    // added: 20.5 - 86390 + 86400 = 30.5, so 30. Ticks at 880 before a start at 900 must give 0,
    // not nearly a whole day.
    const RecordCase cases[] = {
        {"both, finished", kBothMove, 12, 100.0f, 280.2f, 280.4f, recordOf(kBothMove, {4, 3}, {6, 2}, 12, 180, true),
         "12\t\t4\t3\t6\t2\t180\t最後まで\t0\t0\t\t\t\t\t"},
        {"both, a meeting not yet restarted", kBothMoveMet, 3, 100.0f, 150.9f, 150.7f,
         recordOf(kBothMove, {4, 3}, {6, 2}, 3, 50), "3\t\t4\t3\t6\t2\t50\t中止\t0\t0\t\t\t\t\t"},
        {"dog only, stopped", kOneMoves, 7, 500.0f, 561.0f, 560.8f, recordOf(kOneMoves, {4, 3}, {6, 2}, 7, 61),
         "\t7\t4\t3\t6\t2\t61\t中止\t0\t0\t\t\t\t\t"},
        {"dog only, met", kOneMovesMet, 1, 500.0f, 500.4f, 500.6f, recordOf(kOneMoves, {4, 3}, {6, 2}, 1, 0),
         "\t1\t4\t3\t6\t2\t0\t中止\t0\t0\t\t\t\t\t"},
        {"stopped before a tick: the ticks are an earlier run's", kBothMove, 0, 900.0f, 880.0f, 880.2f,
         recordOf(kBothMove, {4, 3}, {6, 2}, 0, 0), "0\t\t4\t3\t6\t2\t0\t中止\t0\t0\t\t\t\t\t"},
        {"across midnight", kOneMoves, 2, 86390.0f, 20.5f, 20.3f, recordOf(kOneMoves, {4, 3}, {6, 2}, 2, 30),
         "\t2\t4\t3\t6\t2\t30\t中止\t0\t0\t\t\t\t\t"},
        {"no mode", kNoMode, 0, 0.0f, 0.0f, 0.0f, recordOf(kNoMode, {4, 3}, {6, 2}, 0, 0),
         "\t\t4\t3\t6\t2\t0\t中止\t0\t0\t\t\t\t\t"},
    };
    for (const RecordCase& c : cases) {
        SimulationState s;
        // The starting points are four different numbers, so a swapped field shows both in the
        // record and in its row.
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
    // The modes that mark a meeting not yet restarted share the name of the mode they belong to; a
    // number that is no mode gives an empty name.
    EXPECT_EQ(modeName(kBothMoveMet), "２人が動くとき");
    EXPECT_EQ(modeName(kOneMoves), "１人が動くとき");
    EXPECT_EQ(modeName(kOneMovesMet), "１人が動くとき");
    EXPECT_EQ(modeName(kNoMode), "");
    EXPECT_EQ(modeName(5), "");
    // Fifteen names for the fifteen cells of a row. A column added or moved here must change in
    // runRecordRow too, or values land under the wrong heading.
    EXPECT_EQ(runRecordHeader(),
              "２人が動くとき\t１人が動くとき\t桃太郎 x\t桃太郎 y\t犬 x\t犬 y\t秒\t終わり方\t犬のタイマー回数\t"
              "桃太郎のタイマー回数\t名前\tクラス\t日付\t記録番号\t最初に会ったときの犬のタイマー回数");
}

TEST(RunEnds, EndsOnceWhenBothTimersAreOffAgain) {
    struct Step {
        const char* what;
        std::vector<Operation> ops;
        bool running;
        bool ended;
    };
    // A run lasts while either timer is on: the dog's finishing tick leaves it running, and
    // Momotaro's ends it. Switching buttons or loading the form ends nothing, as no timer was on.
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
    RunEnds ends;
    for (const Step& step : steps) {
        for (const Operation& op : step.ops) ends(op);
        EXPECT_EQ(ends.running(), step.running) << step.what;
        // Looking also clears the answer: the step without operations, right after an ending, must
        // report false.
        EXPECT_EQ(ends.endedSinceLastLook(), step.ended) << step.what;
    }
}

TEST(RunEnds, SeesAWholeRunOfTheHandlersEndOnceAndRecordsIt) {
    Program p;
    p.place(kOneMoves, {4, 4}, {6, 4});
    RunEnds ends;
    // Fed with the start's operations first, since RunEnds learns from the timers being enabled
    // that a run has begun.
    for (const Operation& op : p.start(1000.0f)) ends(op);
    EXPECT_FALSE(ends.endedSinceLastLook());
    int endings = 0, dogTicks = 0, momoTicks = 0;
    // Four instants more than the 901 a run takes, so that both timers are also seen firing after
    // the end.
    for (int i = 1; i <= 905; ++i) {
        const float t = 1000.0f + 0.2f * static_cast<float>(i);
        for (const Walker w : {Walker::Dog, Walker::Momotaro}) {
            const Control timer = w == Walker::Dog ? Control::Timer1 : Control::Timer2;
            // A page's timer may fire once more after the core turned it off:
            // that tick is no tick of the run.
            ends.ticked(timer);
            if (!p.panel.isEnabled(timer)) continue;
            // The directions are given instead of drawn and go round all eight: i = 1 gives 2, i =
            // 7 gives 8, i = 8 gives 1.
            for (const Operation& op : p.tickAt(w, t, 1 + i % 8)) ends(op);
            w == Walker::Dog ? ++dogTicks : ++momoTicks;
        }
        // Asked once per instant, also after the run is over, so an ending reported twice would be
        // counted twice.
        if (ends.endedSinceLastLook()) ++endings;
    }
    EXPECT_EQ(endings, 1);
    // With the RunEnds passed as well, the record also gets the tick counts, which the state does
    // not hold.
    const RunRecord r = runRecord(p.state, ends);
    EXPECT_EQ(r.mode, kOneMoves);
    EXPECT_EQ(r.seconds, 180);
    EXPECT_EQ(r.meetings, p.state.meetCount);
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.dogTicks, dogTicks);
    EXPECT_EQ(r.momoTicks, momoTicks);
    // What a whole run makes, by the headless run's count.
    EXPECT_EQ((RunTicks{r.dogTicks, r.momoTicks}), fullRunTicks(kOneMoves));
}

TEST(RunEnds, CountsTheTicksOfAStoppedRunAndStartsAgainAtTheNextRun) {
    Program p;
    p.place(kBothMove, {4, 4}, {6, 4});
    RunEnds ends;
    for (int run = 0; run < 2; ++run) {
        for (const Operation& op : p.start(2000.0f)) ends(op);
        // The second run is the shorter one: counts carried over from the first would give 305
        // instead of 5.
        const int instants = run == 0 ? 300 : 5;
        for (int i = 1; i <= instants; ++i)
            for (const Walker w : {Walker::Dog, Walker::Momotaro}) {
                ends.ticked(w == Walker::Dog ? Control::Timer1 : Control::Timer2);
                for (const Operation& op : p.tickAt(w, 2000.0f + 0.2f * static_cast<float>(i), 1)) ends(op);
            }
        // The stop's operations must reach ends as well, for it is the disabling of both timers
        // that closes the run.
        for (const Operation& op : recorded([&](auto& out) { Command4_Click(p.state, out); })) ends(op);
        const RunRecord r = runRecord(p.state, ends);
        EXPECT_FALSE(r.finished) << run;
        EXPECT_EQ(r.dogTicks, instants) << run;
        EXPECT_EQ(r.momoTicks, instants) << run;
        EXPECT_LT(r.dogTicks, fullRunTicks(kBothMove).dog) << run;
    }
}

// The dog's ticks at each run's first meeting, as the state's count shows
// it, for both modes and for a run stopped before they met; each run starts
// counting again, and the row's last cell says it (empty: no meeting).
TEST(RunEnds, KeepsTheDogsTicksAtEachRunsFirstMeeting) {
    struct Case {
        const char* what;
        std::int16_t mode;
        LatticePoint momo, dog;
        int instants;  // how long the run goes before 中止
    };
    // The run stopped early comes after runs of 600 instants, so a first meeting left over from
    // one of them would show up in its record.
    const Case cases[] = {
        {"both move, side by side", kBothMove, {4, 4}, {5, 4}, 600},
        {"only the dog, apart", kOneMoves, {4, 4}, {6, 4}, 600},
        {"stopped before they met", kBothMove, {0, 0}, {10, 10}, 2},
        {"both move, again", kBothMove, {4, 4}, {6, 4}, 600},
    };
    Program p;
    // One RunEnds serves all the runs, so each start has to clear what the run before left in it.
    RunEnds ends;
    for (const Case& c : cases) {
        p.place(c.mode, c.momo, c.dog);
        for (const Operation& op : p.start(3000.0f)) ends(op);
        int dogTicks = 0, first = 0;
        for (int i = 1; i <= c.instants; ++i)
            for (const Walker w : {Walker::Dog, Walker::Momotaro}) {
                const Control timer = w == Walker::Dog ? Control::Timer1 : Control::Timer2;
                ends.ticked(timer);
                if (!p.panel.isEnabled(timer)) continue;
                // Counted before the tick is played, so a meeting made by the dog's own step
                // includes that step.
                if (w == Walker::Dog) ++dogTicks;
                for (const Operation& op :
                     p.tickAt(w, 3000.0f + 0.2f * static_cast<float>(i), 1 + (i * 7 + dogTicks) % 8))
                    ends(op);
                // Set once, when the state's count first leaves zero. The meeting may also come
                // from Momotaro's step; the figure is then the dog's ticks up to that moment.
                if (first == 0 && p.state.meetCount > 0) first = dogTicks;
            }
        for (const Operation& op : recorded([&](auto& out) { Command4_Click(p.state, out); })) ends(op);
        const RunRecord r = runRecord(p.state, ends);
        EXPECT_EQ(r.firstMeetingTicks, first) << c.what;
        // Zero stands for no meeting, so the figure and the count of meetings must agree on
        // whether there was one.
        EXPECT_EQ(first > 0, r.meetings > 0) << c.what;
        const std::string row = runRecordRow(r);
        // The text after the last tab is the last cell; it must be empty and not "0" when they
        // never met.
        EXPECT_EQ(row.substr(row.rfind('\t') + 1), first > 0 ? std::to_string(first) : "") << c.what;
    }
}

TEST(RunRecord, IdentitiesDifferByRunAndBySeedAndRepeatForTheSame) {
    EXPECT_EQ(runIdentity(42, 0), runIdentity(42, 0));
    EXPECT_NE(runIdentity(42, 0), runIdentity(42, 1));
    EXPECT_NE(runIdentity(42, 0), runIdentity(43, 0));
    // Sixteen characters even for seed 0 and run 0, so identities all have one length.
    EXPECT_EQ(runIdentity(0, 0).size(), 16u);
    EXPECT_EQ(runIdentity(7, 3).find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST(RunRecord, WritesNameClassDayAndIdentityAsOneCellEach) {
    RunRecord r = recordOf(kBothMove, {4, 4}, {6, 6}, 9, 180, true);
    r.dogTicks = r.momoTicks = 901;
    // A tab inside the name would start a new cell and shift all that follow; the row must write a
    // blank in its place.
    r.who = "山田\t花子";
    r.className = "2年3組";
    r.day = "2027-01-14";
    r.id = "00ff";
    EXPECT_EQ(runRecordRow(r), "9\t\t4\t4\t6\t6\t180\t最後まで\t901\t901\t山田 花子\t2年3組\t2027-01-14\t00ff\t");
    // Changed alone, so the second row may differ from the first only in its last cell.
    r.firstMeetingTicks = 97;
    EXPECT_EQ(runRecordRow(r), "9\t\t4\t4\t6\t6\t180\t最後まで\t901\t901\t山田 花子\t2年3組\t2027-01-14\t00ff\t97");
}

}  // namespace
}  // namespace numora
