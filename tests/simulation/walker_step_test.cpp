// The walker's step: directions, the edge rule, the meeting, the restart and
// the finishing tick, each as one table.
#include <bit>
#include <cmath>
#include <cstdint>

#include "test_support.h"

namespace numora {
namespace {

constexpr float kStart = 1000.0f;

// The sixteen floats at the edges of the eighths: k/8 and the float just
// below it. (Every float in [0, 1) is walked in the slow suite.)
TEST(Direction, EdgesOfEveryEighth) {
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        const float edge = static_cast<float>(k) / 8.0f;
        EXPECT_EQ(directionOf(edge), k + 1);
        const float below = std::nextafter(static_cast<float>(k + 1) / 8.0f, 0.0f);
        EXPECT_EQ(directionOf(below), k + 1);
    }
}

// A draw of the walk is a multiple of 2^-24; for every one of them the
// direction is its top three bits plus one.
TEST(Direction, EveryDrawOfTheWalkGivesItsTopThreeBitsPlusOne) {
    for (std::uint32_t bits = 0; bits < (1u << 24); ++bits) {
        const float r = static_cast<float>(bits) * 0x1.0p-24f;
        if (directionOf(r) != static_cast<int>(bits >> 21) + 1)
            FAIL() << "draw " << bits << " gives " << directionOf(r);
    }
}

struct EdgeCase {
    const char* name;
    LatticePoint from;
    int direction;
    LatticePoint to;
};

class EdgeRule : public testing::TestWithParam<EdgeCase> {};

TEST_P(EdgeRule, StepIsCutBackToTheLattice) {
    const EdgeCase& c = GetParam();
    Program p;
    // Momotaro waits far from every case so that no step meets him.
    const LatticePoint momo = c.from.x <= 5 ? LatticePoint{10, 10} : LatticePoint{0, 10};
    p.place(kOneMoves, momo, c.from);
    p.start(kStart);

    const OperationList ops = p.tickAt(Walker::Dog, kStart + 0.2f, c.direction);

    EXPECT_EQ((LatticePoint{p.state.dogX, p.state.dogY}), c.to);
    const OperationList expected{setText(Control::Label4, 0), show(Control::Picture2),
                                 moveTo(Control::Picture2, c.to.x, c.to.y), setText(Control::Label1, c.to.x, c.to.y)};
    EXPECT_EQ(ops, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EdgeRule,
    testing::Values(
        // The middle: each direction as its table says.
        EdgeCase{"middle_right", {5, 5}, 1, {6, 5}}, EdgeCase{"middle_right_down", {5, 5}, 2, {6, 6}},
        EdgeCase{"middle_down", {5, 5}, 3, {5, 6}}, EdgeCase{"middle_left_down", {5, 5}, 4, {4, 6}},
        EdgeCase{"middle_left", {5, 5}, 5, {4, 5}}, EdgeCase{"middle_left_up", {5, 5}, 6, {4, 4}},
        EdgeCase{"middle_up", {5, 5}, 7, {5, 4}}, EdgeCase{"middle_right_up", {5, 5}, 8, {6, 4}},
        // The right edge: straight out stays, diagonals slide along it.
        EdgeCase{"right_edge_out", {10, 5}, 1, {10, 5}}, EdgeCase{"right_edge_slide_down", {10, 5}, 2, {10, 6}},
        EdgeCase{"right_edge_slide_up", {10, 5}, 8, {10, 4}}, EdgeCase{"right_edge_in", {10, 5}, 5, {9, 5}},
        // The top-left corner: three directions stay.
        EdgeCase{"corner_left", {0, 0}, 5, {0, 0}}, EdgeCase{"corner_left_up", {0, 0}, 6, {0, 0}},
        EdgeCase{"corner_up", {0, 0}, 7, {0, 0}}, EdgeCase{"corner_right", {0, 0}, 1, {1, 0}},
        EdgeCase{"corner_right_up", {0, 0}, 8, {1, 0}}, EdgeCase{"corner_down", {0, 0}, 3, {0, 1}},
        EdgeCase{"corner_left_down", {0, 0}, 4, {0, 1}}, EdgeCase{"corner_right_down", {0, 0}, 2, {1, 1}},
        // The bottom-right corner.
        EdgeCase{"far_corner_right_down", {10, 10}, 2, {10, 10}},
        EdgeCase{"far_corner_left_down", {10, 10}, 4, {9, 10}}, EdgeCase{"far_corner_right_up", {10, 10}, 8, {10, 9}},
        EdgeCase{"far_corner_left_up", {10, 10}, 6, {9, 9}}),
    [](const testing::TestParamInfo<EdgeCase>& row) { return std::string(row.param.name); });

// One scripted tick and what it must do.
struct TickRow {
    Walker walker;
    float elapsed;  // seconds after Start
    int direction;
    OperationList expected;
    std::int16_t walkMode;
    std::int16_t meetCount;
    LatticePoint dog;
    LatticePoint momo;
};

void playTable(Program& p, const std::vector<TickRow>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TickRow& row = rows[i];
        SCOPED_TRACE("tick row " + std::to_string(i));
        const OperationList ops = p.tickAt(row.walker, kStart + row.elapsed, row.direction);
        EXPECT_EQ(ops, row.expected);
        EXPECT_EQ(p.state.walkMode, row.walkMode);
        EXPECT_EQ(p.state.meetCount, row.meetCount);
        EXPECT_EQ((LatticePoint{p.state.dogX, p.state.dogY}), row.dog);
        EXPECT_EQ((LatticePoint{p.state.momoX, p.state.momoY}), row.momo);
    }
}

TEST(Meeting, BothMoveCountsOnceAndRestartsOneTickLaterWithTheCue) {
    Program p;
    p.place(kBothMove, {4, 4}, {6, 4});
    p.start(kStart);
    const auto L4 = [](int s) { return setText(Control::Label4, s); };
    playTable(p, {
                     {Walker::Dog,
                      0.2f,
                      5,
                      {L4(0), show(Control::Picture2), moveTo(Control::Picture2, 5, 4), setText(Control::Label1, 5, 4)},
                      kBothMove,
                      0,
                      {5, 4},
                      {4, 4}},
                     // Momotaro steps onto the dog: a meeting, counted at once.
                     {Walker::Momotaro,
                      0.2f,
                      1,
                      {L4(0), show(Control::Picture3), moveTo(Control::Picture3, 5, 4), setText(Control::Label2, 5, 4),
                       setText(Control::Label3, 1)},
                      kBothMoveMet,
                      1,
                      {5, 4},
                      {5, 4}},
                     // The dog's next tick restarts instead of stepping: the cue, no move.
                     {Walker::Dog,
                      0.4f,
                      1,
                      {L4(0), show(Control::Picture2), playCue(Cue::Logoff)},
                      kBothMove,
                      1,
                      {6, 4},
                      {4, 4}},
                     // Then each steps again from its starting point.
                     {Walker::Momotaro,
                      0.4f,
                      3,
                      {L4(0), show(Control::Picture3), moveTo(Control::Picture3, 4, 5), setText(Control::Label2, 4, 5)},
                      kBothMove,
                      1,
                      {6, 4},
                      {4, 5}},
                     {Walker::Dog,
                      1.6f,
                      7,
                      {L4(1), show(Control::Picture2), moveTo(Control::Picture2, 6, 3), setText(Control::Label1, 6, 3)},
                      kBothMove,
                      1,
                      {6, 3},
                      {4, 5}},
                 });
    // The read-outs keep the meeting point until a walker's next step.
    EXPECT_EQ(p.panel.text(Control::Label3), "ヌモラ回数＝ 1");
    EXPECT_EQ(p.panel.text(Control::Label1), "犬: x= 6  y= 3");
}

TEST(Meeting, DogAloneOnSharedCornerMeetsWhenTheEdgeHoldsIt) {
    // Equal starting points are no meeting by themselves; a step that the edge
    // cuts back to nothing is, and Timer2 carries out the restart.
    Program p;
    p.place(kOneMoves, {0, 0}, {0, 0});
    EXPECT_EQ(p.state.meetCount, 0);
    p.start(kStart);
    const auto L4 = [](int s) { return setText(Control::Label4, s); };
    playTable(p, {
                     {Walker::Dog,
                      0.2f,
                      6,
                      {L4(0), show(Control::Picture2), moveTo(Control::Picture2, 0, 0), setText(Control::Label1, 0, 0),
                       setText(Control::Label3, 1)},
                      kOneMovesMet,
                      1,
                      {0, 0},
                      {0, 0}},
                     {Walker::Momotaro,
                      0.2f,
                      1,
                      {L4(0), show(Control::Picture3), playCue(Cue::Logoff)},
                      kOneMoves,
                      1,
                      {0, 0},
                      {0, 0}},
                     // In this mode Timer2 moves nobody.
                     {Walker::Momotaro, 0.4f, 1, {L4(0), show(Control::Picture3)}, kOneMoves, 1, {0, 0}, {0, 0}},
                     {Walker::Dog,
                      0.4f,
                      2,
                      {L4(0), show(Control::Picture2), moveTo(Control::Picture2, 1, 1), setText(Control::Label1, 1, 1)},
                      kOneMoves,
                      1,
                      {1, 1},
                      {0, 0}},
                 });
}

// Only where a step ends counts: each row is a short script of ticks (the
// dog and Momotaro alternating, the dog first) from two starting points.
struct StepScript {
    const char* name;
    LatticePoint momo;
    LatticePoint dog;
    std::vector<int> directions;  // dog, Momotaro, dog, …
    int meetings;
};

class OnlyTheEndOfAStep : public testing::TestWithParam<StepScript> {};

TEST_P(OnlyTheEndOfAStep, IsCompared) {
    const StepScript& script = GetParam();
    Program p;
    p.place(kBothMove, script.momo, script.dog);
    p.start(kStart);
    for (std::size_t i = 0; i < script.directions.size(); ++i)
        p.tickAt(i % 2 == 0 ? Walker::Dog : Walker::Momotaro, kStart + 0.2f * static_cast<float>(i / 2 + 1),
                 script.directions[i]);
    EXPECT_EQ(p.state.meetCount, script.meetings);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, OnlyTheEndOfAStep,
    testing::Values(
        // dog (6,4) -> (5,5), Momotaro (4,4) -> (5,5): they meet on Momotaro's step.
        StepScript{"both_arrive", {4, 4}, {6, 4}, {4, 2}, 1},
        // dog (5,4) -> (6,4), Momotaro (4,4) -> (5,4), dog (6,4) -> (5,4): on the dog's second step.
        StepScript{"dog_returns", {4, 4}, {5, 4}, {1, 1, 5}, 1},
        // dog (5,4) -> (6,3), Momotaro (4,4) -> (5,4): onto the dog's old point, no meeting.
        StepScript{"swap_places", {4, 4}, {5, 4}, {8, 1}, 0}),
    [](const testing::TestParamInfo<StepScript>& row) { return std::string(row.param.name); });

TEST(Meeting, CountStopsAt32767) {
    Program p;
    p.place(kOneMoves, {0, 0}, {1, 0});
    p.start(kStart);
    p.state.meetCount = kMeetCountLimit;
    const OperationList ops = p.tickAt(Walker::Dog, kStart + 0.2f, 5);
    EXPECT_EQ(p.state.meetCount, kMeetCountLimit);
    EXPECT_EQ(p.state.walkMode, kOneMovesMet);
    EXPECT_EQ(ops[ops.size() - 1], setText(Control::Label3, kMeetCountLimit));
    EXPECT_EQ(p.panel.text(Control::Label3), "ヌモラ回数＝ 32767");
}

struct FinishRow {
    const char* name;
    float start;
    float tickTime;
    bool finishes;
    const char* elapsedText;
};

class FinishingTick : public testing::TestWithParam<FinishRow> {};

TEST_P(FinishingTick, FinishesOnlyPast180Seconds) {
    const FinishRow& row = GetParam();
    Program p;
    p.place(kBothMove, {0, 10}, {5, 5});
    p.start(row.start);
    const OperationList ops = p.tickAt(Walker::Dog, row.tickTime, 1);

    OperationList expected{
        setText(Control::Label4, static_cast<int>(std::floor(elapsedSeconds(row.tickTime, row.start))))};
    if (row.finishes) {
        for (const Operation& op : {disable(Control::Timer1), disable(Control::Command4), enable(Control::Command2),
                                    enable(Control::Command3)})
            expected.push_back(op);
    }
    // The finishing tick still steps.
    for (const Operation& op :
         {show(Control::Picture2), moveTo(Control::Picture2, 6, 5), setText(Control::Label1, 6, 5)})
        expected.push_back(op);
    EXPECT_EQ(ops, expected);
    EXPECT_EQ(p.panel.text(Control::Label4), row.elapsedText);
    // The other timer, Start and the problem button are left alone.
    EXPECT_TRUE(p.panel.isEnabled(Control::Timer2));
    EXPECT_FALSE(p.panel.isEnabled(Control::Command5));
    EXPECT_FALSE(p.panel.isEnabled(Control::Command6));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FinishingTick,
    testing::Values(FinishRow{"first_tick", 1000.0f, 1000.2f, false, " 0 / 180 秒"},
                    FinishRow{"exactly_180", 1000.0f, 1180.0f, false, " 180 / 180 秒"},
                    FinishRow{"past_180", 1000.0f, 1180.2f, true, " 180 / 180 秒"},
                    FinishRow{"just_past_180", 1000.0f, std::nextafter(1180.0f, 2000.0f), true, " 180 / 180 秒"},
                    // Across midnight the elapsed time counts on from the start.
                    FinishRow{"midnight_before", 86350.0f, 86399.0f, false, " 49 / 180 秒"},
                    FinishRow{"midnight_after", 86350.0f, 50.0f, false, " 100 / 180 秒"},
                    FinishRow{"midnight_finish", 86350.0f, 130.5f, true, " 180 / 180 秒"},
                    // A clock set back after Start: no early end, no negative time.
                    FinishRow{"set_back_before_start", 1000.0f, 995.0f, false, " 0 / 180 秒"},
                    FinishRow{"set_back_an_hour", 50000.0f, 46500.0f, false, " 0 / 180 秒"},
                    FinishRow{"set_back_across_midnight", 10.0f, 86395.0f, false, " 0 / 180 秒"},
                    FinishRow{"set_back_within_the_run", 1000.0f, 1090.0f, false, " 90 / 180 秒"},
                    // A clock set forward: the clock says the time is up.
                    FinishRow{"set_forward", 1000.0f, 1181.0f, true, " 181 / 180 秒"},
                    FinishRow{"set_forward_an_hour", 1000.0f, 4600.0f, true, " 3600 / 180 秒"},
                    FinishRow{"set_forward_across_midnight", 86300.0f, 3000.0f, true, " 3100 / 180 秒"}),
    [](const testing::TestParamInfo<FinishRow>& row) { return std::string(row.param.name); });

TEST(FinishingTick, CanCountAMeetingAndCarryOutARestart) {
    Program p;
    p.place(kBothMove, {4, 4}, {6, 4});
    p.start(kStart);
    p.tickAt(Walker::Momotaro, kStart + 180.0f, 1);  // (5,4)
    const OperationList meet = p.tickAt(Walker::Dog, kStart + 180.2f, 5);
    EXPECT_EQ(p.state.meetCount, 1);
    EXPECT_EQ(meet[meet.size() - 1], setText(Control::Label3, 1));
    const OperationList restart = p.tickAt(Walker::Momotaro, kStart + 180.2f, 1);
    EXPECT_EQ(restart, (OperationList{setText(Control::Label4, 180), disable(Control::Timer2),
                                      disable(Control::Command4), enable(Control::Command2), enable(Control::Command3),
                                      show(Control::Picture3), playCue(Cue::Logoff)}));
    EXPECT_EQ(p.panel.runState(), RunState::Finished);
}

TEST(Tick, ReseedsFromAFreshReadingAndDrawsEvenWhenNobodySteps) {
    SimulationState s;
    ControlPanel panel;
    Form_Load(s, panel);
    SimulatedClock clock{500.0f};
    ScriptedRandom random;
    random.draws = {drawFor(1), drawFor(1)};
    tick(s, Walker::Dog, clock, random, [](const Operation&) {});  // walkMode 0: no step
    tick(s, Walker::Momotaro, clock, random, [](const Operation&) {});
    EXPECT_EQ(random.reseeds, (std::vector<float>{500.0f, 500.0f}));
    EXPECT_TRUE(random.draws.empty());
    EXPECT_EQ(s.dogX, 0);
    EXPECT_EQ(s.dogTickTime, 500.0f);
    EXPECT_EQ(s.momoTickTime, 500.0f);
}

}  // namespace
}  // namespace numora
