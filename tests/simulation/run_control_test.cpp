// Run control: the handlers' operation sequences, the entry of the starting
// points, and the state table over whole runs.
#include "simulation/number_reading.h"
#include "simulation/readouts.h"
#include "test_support.h"

namespace numora {
namespace {

// Drives the button and timer handlers with scripted answers, fixed times and seeded random
// sources, then compares the operations they issue and the state they leave. Tests of one handler
// collect its operations in a recorder. Longer sequences use a Program, whose panel takes the
// operations, so that run state, label texts and timer flags can be read back. Order matters
// there: starting points are entered or placed first, then comes the start, then ticks until both
// timers are off or a stop. The last tests check the random source and the label texts by
// themselves.
const std::vector<std::string> kDefaults{"4", "4", "6", "4"};

// Answers are given in the order of the questions: Momotaro's x and y, then the dog's x and y. A
// list shorter than four acts as a cancel at the first question left without an answer. Any mode
// other than kBothMove goes through Command3.
void enter(Program& p, std::int16_t mode, std::vector<std::string> answers) {
    ScriptedInput input(std::move(answers));
    if (mode == kBothMove) Command2_Click(p.state, input, p.panel);
    else Command3_Click(p.state, input, p.panel);
}

TEST(Handlers, FormLoadStartAndStopIssueTheirOperationsInOrder) {
    SimulationState s;
    // Set away from zero first, so that the zeros expected below can only come from Form_Load.
    s.walkMode = 7;
    s.meetCount = 9;
    // The whole list is compared, so a missing, extra or reordered operation fails as surely as a
    // wrong one.
    EXPECT_EQ(recorded([&](auto& out) { Form_Load(s, out); }),
              (OperationList{hide(Control::Picture2), hide(Control::Picture3), disable(Control::Command4),
                             disable(Control::Command5)}));
    EXPECT_EQ(s.walkMode, 0);
    EXPECT_EQ(s.meetCount, 0);

    s.walkMode = kOneMoves;
    const SimulationState before = s;
    EXPECT_EQ(recorded([&](auto& out) { Command5_Click(s, 321.5f, out); }),
              (OperationList{playCue(Cue::Pinpon), enable(Control::Timer1), enable(Control::Timer2),
                             enable(Control::Command4), disable(Control::Command5)}));
    EXPECT_EQ(s.runStartTime, 321.5f);
    SimulationState expected = before;
    expected.runStartTime = 321.5f;
    EXPECT_EQ(s, expected);  // Start changes nothing but the start time

    const SimulationState running = s;
    EXPECT_EQ(recorded([&](auto& out) { Command4_Click(s, out); }),
              (OperationList{playCue(Cue::Pinpon), enable(Control::Command2), enable(Control::Command3),
                             disable(Control::Command4), enable(Control::Command6), disable(Control::Timer1),
                             disable(Control::Timer2)}));
    EXPECT_EQ(s, running);  // Stop changes no field
}

TEST(Entry, AcceptedDefaultsPlaceBothWalkers) {
    for (const std::int16_t mode : {kBothMove, kOneMoves}) {
        SCOPED_TRACE(mode);
        SimulationState s;
        // The load's operations are dropped here; the recorder made below then holds the entry's
        // operations alone.
        Form_Load(s, [](const Operation&) {});
        ScriptedInput input(kDefaults);
        Recorder sink;
        enterStartingPoints(s, mode, input, sink);

        // Picture2 and Label1 belong to the dog, Picture3 and Label2 to Momotaro, so the answers
        // 4, 4, 6, 4 move Picture2 to (6, 4) and Picture3 to (4, 4). Of the command buttons only
        // Command5, the start, is left enabled. The list is the same for both modes.
        const std::vector<Operation> expected{
            playCue(Cue::Pinpon),           setText(Control::Label3, 0),     show(Control::Picture2),
            show(Control::Picture3),        moveTo(Control::Picture2, 6, 4), moveTo(Control::Picture3, 4, 4),
            setText(Control::Label1, 6, 4), setText(Control::Label2, 4, 4),  disable(Control::Command2),
            disable(Control::Command3),     disable(Control::Command4),      enable(Control::Command5),
            disable(Control::Command6),     clearText(Control::Label4),
        };
        EXPECT_EQ(sink.ops, expected);
        EXPECT_EQ(s.walkMode, mode);
        // An accepted entry writes each coordinate twice: as the starting point, which the run's
        // record reports later, and as the walker's present position.
        EXPECT_EQ((std::array{s.momoStartX, s.momoStartY, s.dogStartX, s.dogStartY, s.momoX, s.momoY, s.dogX, s.dogY}),
                  (std::array<std::int16_t, 8>{4, 4, 6, 4, 4, 4, 6, 4}));
        // entryText holds the text of the last answer read, here the dog's y.
        EXPECT_EQ(s.entryText, "4");
        ASSERT_EQ(input.asked.size(), 4u);
        for (std::size_t q = 0; q < 4; ++q) EXPECT_EQ(input.asked[q].prompt, entryQuestions()[q].prompt);
    }
}

TEST(Entry, EachAnswerLandsInTheCoordinateItsQuestionNames) {
    // Four different answers, so that a swapped field or question shows.
    Program p;
    ScriptedInput input({"1", "2", "3", "5"});
    Command2_Click(p.state, input, p.panel);
    ASSERT_EQ(input.asked.size(), 4u);
    const std::array<std::int16_t, 4> stored{p.state.momoStartX, p.state.momoStartY, p.state.dogStartX,
                                             p.state.dogStartY};
    const std::array<std::int16_t, 4> answered{1, 2, 3, 5};
    for (std::size_t q = 0; q < 4; ++q) {
        SCOPED_TRACE(std::string(input.asked[q].prompt));
        const std::string_view prompt = input.asked[q].prompt;
        // The questions go walker by walker, x before y: q = 2 is the dog's x, since 2 < 2 is
        // false and 2 % 2 is 0.
        const bool momotaro = q < 2, x = q % 2 == 0;
        // The walker and the axis as the question names them.
        EXPECT_EQ(prompt.starts_with("桃太郎"), momotaro);
        EXPECT_EQ(prompt.starts_with("犬"), !momotaro);
        // The prompt may write the axis letter in full or half width; either form counts, but the
        // other axis must not appear in the same prompt.
        const auto names = [&](std::string_view wide, std::string_view narrow) {
            return prompt.find(wide) != std::string_view::npos || prompt.find(narrow) != std::string_view::npos;
        };
        EXPECT_EQ(names("ｘ座標", "x座標"), x);
        EXPECT_EQ(names("ｙ座標", "y座標"), !x);
        EXPECT_TRUE(std::string_view(input.asked[q].title).starts_with(momotaro ? "桃太郎" : "犬"));
        EXPECT_EQ(stored[q], answered[q]);
    }
    EXPECT_EQ(p.panel.text(Control::Label2), "桃太郎: x= 1  y= 2");
    EXPECT_EQ(p.panel.text(Control::Label1), "犬: x= 3  y= 5");
}

TEST(Entry, RefusalAtEachQuestionKeepsEarlierAnswersAndChangesNothingElse) {
    for (std::size_t refused = 0; refused < 4; ++refused) {
        SCOPED_TRACE("refused at question " + std::to_string(refused + 1));
        Program p;
        enter(p, kBothMove, {"1", "2", "3", "5"});  // a placed run from earlier
        p.start(10.0f);
        Command4_Click(p.state, p.panel);
        const SimulationState before = p.state;

        // None of these equals an answer of the earlier entry (1, 2, 3, 5), so each field shows
        // which entry wrote it last. 11 is refused because the largest coordinate is 10.
        std::vector<std::string> answers{"7", "8", "9", "10"};
        answers[refused] = "11";
        ScriptedInput input(answers);
        Recorder sink;
        Command3_Click(p.state, input, sink);

        // A refused entry issues no picture, label or timer operation, whichever question refused
        // it; after the cue it only enables Command6.
        EXPECT_EQ(sink.ops, (std::vector<Operation>{playCue(Cue::Pinpon), enable(Control::Command6)}));
        EXPECT_EQ(input.asked.size(), refused + 1);  // never asked again
        SimulationState expected = before;
        expected.entryText = "11";
        const std::int16_t stored[4] = {7, 8, 9, 10};
        // Pointers into expected, in the order of the questions, let the loop below overwrite just
        // the fields answered before the refusal. With refused = 2, momoStartX and momoStartY
        // become 7 and 8, dogStartX and dogStartY stay 3 and 5, and the present positions and the
        // mode stay those of the earlier run.
        std::int16_t* fields[4] = {&expected.momoStartX, &expected.momoStartY, &expected.dogStartX,
                                   &expected.dogStartY};
        for (std::size_t q = 0; q < refused; ++q) *fields[q] = stored[q];
        EXPECT_EQ(p.state, expected);
    }
}

TEST(Entry, CancelAndEmptyAnswerAreRefused) {
    Program p;
    enter(p, kOneMoves, {"3"});  // the second box is cancelled
    EXPECT_EQ(p.state.momoStartX, 3);
    // The first answer is kept, but the mode is not set by an entry that fails later, so the panel
    // stays in Loaded.
    EXPECT_EQ(p.state.walkMode, kNoMode);
    EXPECT_EQ(p.panel.runState(), RunState::Loaded);
}

TEST(Entry, SameAnswersGiveSameResultInEitherMode) {
    Program both, one;
    enter(both, kBothMove, {"2.5", "abc", "1 0", "9.5"});
    enter(one, kOneMoves, {"2.5", "abc", "1 0", "9.5"});
    // The mode is the one field allowed to differ; once it is made equal, the comparison covers
    // all the rest of the state.
    SimulationState oneAsBoth = one.state;
    oneAsBoth.walkMode = kBothMove;
    EXPECT_EQ(both.state, oneAsBoth);
    // Halves go to the even neighbour, so 2.5 gives 2 and 9.5 gives 10. Text that starts with no
    // number reads as 0, and a blank between digits is skipped, so "1 0" is 10.
    EXPECT_EQ((std::array{both.state.momoX, both.state.momoY, both.state.dogX, both.state.dogY}),
              (std::array<std::int16_t, 4>{2, 0, 10, 10}));
}

// A step of a whole run through the state table.
enum class Action { Load, Accept, Reject, Start, Stop, RunToEnd };

struct Transition {
    Action action;
    RunState expected;
};

void perform(Program& p, Action a, MixingRandom& random) {
    switch (a) {
    // A new Program is already loaded, so this step only lets the table check the state before
    // anything is pressed.
    case Action::Load: break;
    case Action::Accept: enter(p, kBothMove, kDefaults); break;
    // 4 is accepted and -1, below the smallest coordinate 0, is refused at the second question, so
    // two answers are enough.
    case Action::Reject: enter(p, kOneMoves, {"4", "-1"}); break;
    case Action::Start: p.start(3600.0f); break;
    case Action::Stop: Command4_Click(p.state, p.panel); break;
    case Action::RunToEnd: {
        // The rest of a started run, tick by tick until both timers stop.
        SimulatedClock clock{p.state.runStartTime};
        // A full run needs 901 ticks of each timer; the limit of 1000 ends the loop even if a
        // timer never goes off, and the state check then fails instead of the test hanging.
        for (int k = 1; k <= 1000 && (p.panel.isEnabled(Control::Timer1) || p.panel.isEnabled(Control::Timer2)); ++k) {
            // The time is computed from k and not summed up, so rounding errors do not pile up
            // over hundreds of ticks. Starting at 3600 s, 200 more seconds stay far from midnight,
            // which this loop does not wrap.
            clock.time = p.state.runStartTime + 0.2f * static_cast<float>(k);
            // Each flag is read again right before its own tick, because the dog's finishing tick
            // may leave Momotaro's timer still running.
            if (p.panel.isEnabled(Control::Timer1)) Timer1_Timer(p.state, clock, random, p.panel);
            if (p.panel.isEnabled(Control::Timer2)) Timer2_Timer(p.state, clock, random, p.panel);
        }
        break;
    }
    }
}

struct StateScenario {
    // Becomes the suffix of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    std::vector<Transition> steps;
};

class StateTable : public testing::TestWithParam<StateScenario> {};

TEST_P(StateTable, FlagsFollowTheRunThroughItsStates) {
    Program p;
    MixingRandom random(42);
    for (std::size_t i = 0; i < GetParam().steps.size(); ++i) {
        const Transition& t = GetParam().steps[i];
        perform(p, t.action, random);
        // States are compared by name, so a failure prints something readable.
        EXPECT_EQ(runStateName(p.panel.runState()), std::string(runStateName(t.expected))) << "after step " << i;
    }
}

// Reject leaves Loaded and Stopped as they are but turns Finished into Stopped: the refused entry
// enables Command6, and that flag is what separates the two. Accept leads to Placed from Loaded,
// Stopped and Finished alike.
INSTANTIATE_TEST_SUITE_P(Runs, StateTable,
                         testing::Values(StateScenario{"stopped_run",
                                                       {{Action::Load, RunState::Loaded},
                                                        {Action::Reject, RunState::Loaded},
                                                        {Action::Accept, RunState::Placed},
                                                        {Action::Start, RunState::Running},
                                                        {Action::Stop, RunState::Stopped},
                                                        {Action::Reject, RunState::Stopped},
                                                        {Action::Accept, RunState::Placed}}},
                                         StateScenario{"finished_run",
                                                       {{Action::Accept, RunState::Placed},
                                                        {Action::Start, RunState::Running},
                                                        {Action::RunToEnd, RunState::Finished},
                                                        {Action::Reject, RunState::Stopped},
                                                        {Action::Accept, RunState::Placed},
                                                        {Action::Start, RunState::Running},
                                                        {Action::RunToEnd, RunState::Finished},
                                                        {Action::Accept, RunState::Placed}}}),
                         [](const testing::TestParamInfo<StateScenario>& row) { return std::string(row.param.name); });

// The parameterised suite is registered as Runs/StateTable, so a plain test may use the bare name
// beside it.
TEST(StateTable, LoadedShowsNothingAndStoppedKeepsTheReadOuts) {
    Program p;
    EXPECT_EQ(p.panel.runState(), RunState::Loaded);
    for (Control label : {Control::Label1, Control::Label2, Control::Label3, Control::Label4})
        EXPECT_EQ(p.panel.text(label), "");
    EXPECT_EQ(p.state, SimulationState{});

    MixingRandom random(7);
    enter(p, kBothMove, kDefaults);
    EXPECT_EQ(p.panel.text(Control::Label3), "ヌモラ回数＝ 0");
    EXPECT_EQ(p.panel.text(Control::Label1), "犬: x= 6  y= 4");
    EXPECT_EQ(p.panel.text(Control::Label2), "桃太郎: x= 4  y= 4");
    EXPECT_EQ(p.panel.text(Control::Label4), "");
    perform(p, Action::Start, random);
    // 12.4 s is well away from a whole second, so the rounding of a float near 3612 cannot change
    // the 12 on the label.
    SimulatedClock clock{p.state.runStartTime + 12.4f};
    Timer1_Timer(p.state, clock, random, p.panel);
    // Taken after a tick, so the comparison below covers a moved dog and a tick time as well as
    // the start's fields.
    const SimulationState running = p.state;
    const std::string elapsed = p.panel.text(Control::Label4);
    EXPECT_EQ(elapsed, " 12 / 180 秒");
    perform(p, Action::Stop, random);
    EXPECT_EQ(p.state, running);
    EXPECT_EQ(p.panel.text(Control::Label4), elapsed);
    EXPECT_EQ(p.panel.position(Control::Picture2), (LatticePoint{p.state.dogX, p.state.dogY}));
}

class HeadlessRun : public testing::TestWithParam<std::tuple<std::int16_t, TickOrder, float>> {};

TEST_P(HeadlessRun, FinishesAfter901TicksOfEachTimer) {
    const auto [mode, order, start] = GetParam();
    Program p;
    p.place(mode, {4, 4}, {6, 4});
    MixingRandom random(2024);
    const RunResult result = playRun(p.state, p.panel, random, {start, order});
    EXPECT_TRUE(result.finished);
    // At 200 ms a tick, 180 seconds hold 900 ticks; the run takes one more, and so does each
    // timer.
    EXPECT_EQ(result.dogTicks, 901);
    EXPECT_EQ(result.momoTicks, 901);
    EXPECT_EQ(p.panel.runState(), RunState::Finished);
    EXPECT_EQ(p.panel.text(Control::Label4), " 180 / 180 秒");
    EXPECT_EQ(result.meetCount, p.state.meetCount);
    // When only the dog moves, Momotaro's timer still makes its 901 ticks, but he must not leave
    // his starting point.
    if (mode == kOneMoves) {
        EXPECT_EQ(p.state.momoX, 4);
        EXPECT_EQ(p.state.momoY, 4);
    }

    // A second Program with the same seed, order and start must reach an equal state: a run
    // depends on nothing but its inputs.
    Program again;
    again.place(mode, {4, 4}, {6, 4});
    MixingRandom sameSeed(2024);
    EXPECT_EQ(playRun(again.state, again.panel, sameSeed, {start, order}).meetCount, result.meetCount);
    EXPECT_EQ(again.state, p.state);
}

// Two modes, two orders and two starts make eight runs. 86300 lies 100 s before the end of the day
// at 86400, so the clock wraps with 80 of the 180 seconds still to go.
INSTANTIATE_TEST_SUITE_P(Modes, HeadlessRun,
                         testing::Combine(testing::Values(kBothMove, kOneMoves),
                                          testing::Values(TickOrder::DogFirst, TickOrder::MomotaroFirst),
                                          testing::Values(43200.0f, 86300.0f /* crosses midnight */)));

// The figures-only run (timer flags, operations dropped) that the statistics
// and the lab's race play is the run the window plays through its full
// control panel: run for run, the same results and the same state, from one
// random source carried through twenty runs.
TEST(HeadlessRun, FiguresOnlyPathEqualsTheControlPanelPath) {
    struct Case {
        std::int16_t mode;
        LatticePoint momo, dog;
        std::uint64_t seed;
    };
    for (const Case& c : {Case{kBothMove, {4, 4}, {6, 4}, 1}, Case{kOneMoves, {4, 4}, {6, 4}, 2},
                          Case{kBothMove, {5, 5}, {5, 6}, 0x9e3779b97f4a7c15}, Case{kOneMoves, {0, 0}, {1, 1}, ~0ull},
                          Case{kBothMove, {0, 10}, {10, 0}, 12345}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", seed " << c.seed);
        // Both sources start equal and are not renewed between runs. If one path drew a single
        // number more or less than the other, the following runs would drift apart and show it.
        MixingRandom full(splitmix64(c.seed)), fast(splitmix64(c.seed));
        for (int run = 0; run < 20; ++run) {
            Program p;
            p.place(c.mode, c.momo, c.dog);
            Recorder ops;
            const RunResult viaPanel = playRun(p.state, p.panel, full, RunOptions{}, ops);
            SimulationState s = placedState(c.mode, c.momo, c.dog);
            const RunResult figures = playRun(s, fast, RunOptions{});
            ASSERT_TRUE(viaPanel.finished);
            EXPECT_EQ(p.panel.runState(), RunState::Finished);
            // Shows that this path really issued operations, so the comparison is not between two
            // runs that both dropped them.
            EXPECT_FALSE(ops.ops.empty());
            // A fatal check, since after the first difference the two sources may be out of step
            // and later runs would only repeat the failure.
            ASSERT_EQ((std::tuple{figures.meetCount, figures.dogTicks, figures.momoTicks, figures.firstMeetingInstant,
                                  figures.finished}),
                      (std::tuple{viaPanel.meetCount, viaPanel.dogTicks, viaPanel.momoTicks,
                                  viaPanel.firstMeetingInstant, viaPanel.finished}))
                << "run " << run;
            ASSERT_EQ(s, p.state) << "run " << run;
        }
    }
}

TEST(HeadlessRun, MeetingsAreCountedInEveryRunFromNearbyPoints) {
    // From neighbouring points meetings are frequent; the count equals what the
    // label shows and the first meeting lies inside the run.
    Program p;
    p.place(kBothMove, {5, 5}, {5, 6});
    // The fixed seed makes the run the same each time, so "at least one meeting" is certain and
    // not merely likely.
    MixingRandom random(99);
    const RunResult r = playRun(p.state, p.panel, random);
    EXPECT_GT(r.meetCount, 0);
    EXPECT_EQ(p.panel.text(Control::Label3), countReadout(r.meetCount));
    EXPECT_GT(r.firstMeetingInstant, 0);
    EXPECT_LE(r.firstMeetingInstant, 901);
}

TEST(RandomSource, ReseedingWithTheSameNumberDoesNotRepeatDraws) {
    MixingRandom random(1);
    // A reseed must mix its number into the present state. If it replaced the state, both draws
    // below would be equal.
    random.reseed(100.0f);
    const float first = random.draw();
    random.reseed(100.0f);
    const float second = random.draw();
    EXPECT_NE(first, second);

    MixingRandom twice(1);
    twice.reseed(5.0f);
    twice.reseed(5.0f);
    EXPECT_NE(twice.state(), MixingRandom(1).state());  // a repeated reseed does not cancel itself
}

// The draw is the top 24 bits of splitmix64 of the state, read before the
// finaliser's last xor-shift, and the same from the state after the draw's
// step: the same bits for states with every kind of high and low half, and
// what a stream in that state draws next.
TEST(RandomSource, DrawIsTheTopOfTheWholeFinaliser) {
    // The starting states cover empty, full and half-filled words.
    for (const std::uint64_t state : {0ull, 1ull, ~0ull, 0x8000000000000000ull, 0x00000000ffffffffull,
                                      0xffffffff00000000ull, 0x853c49e6748fea9bull, 0x9E3779B97F4A7C15ull}) {
        std::uint64_t z = state;
        // Unsigned arithmetic wraps modulo 2^64, so each starting state leads on through a
        // thousand others.
        for (int i = 0; i < 1000; ++i, z = z * 6364136223846793005ull + 1442695040888963407ull) {
            // Shifting a 64-bit value right by 40 leaves its top 24 bits.
            ASSERT_EQ(MixingRandom::drawBitsAt(z), splitmix64(z) >> 40) << std::hex << z;
            MixingRandom stream(z);
            const std::uint32_t drawn = stream.draw24();
            ASSERT_EQ(MixingRandom::drawBitsAt(z), drawn) << std::hex << z;
            // draw24 has moved the stream on by now, so this recovers the number just drawn from
            // the state that follows it.
            ASSERT_EQ(MixingRandom::drawBitsBehind(stream.state()), drawn) << std::hex << z;
        }
    }
}

TEST(RandomSource, DirectionsAreEvenlySpread) {
    // Reseeded from one constant time of day on every draw, as a tick does when
    // the clock stands still: still uniform over the eight directions.
    MixingRandom random(3);
    // Nine counters let a direction from 1 to 8 be its own index; slot 0 is unused.
    std::array<int, 9> counts{};
    const int n = 80000;
    for (int i = 0; i < n; ++i) {
        random.reseed(43200.0f);
        const float r = random.draw();
        // Checked before the count below: r = 1 would give floor(8 + 1) = 9, one past the end of
        // counts.
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        ++counts[static_cast<std::size_t>(directionOf(r))];
    }
    // Each direction is expected 80000 / 8 = 10000 times; one that came up 10100 times would add
    // 100 * 100 / 10000 = 1 to the sum.
    double chi2 = 0;
    for (int d = 1; d <= 8; ++d) chi2 += (counts[d] - n / 8.0) * (counts[d] - n / 8.0) / (n / 8.0);
    EXPECT_LT(chi2, 24.3);  // 7 degrees of freedom, p = 0.001
}

TEST(Readouts, NumberTextAndLabels) {
    // A number that is not negative gets a blank where the minus sign would stand, hence the gap
    // after "x=" in the labels.
    EXPECT_EQ(numberText(0), " 0");
    EXPECT_EQ(numberText(10), " 10");
    EXPECT_EQ(numberText(-3), "-3");
    EXPECT_EQ(dogReadout(6, 4), "犬: x= 6  y= 4");
    EXPECT_EQ(momoReadout(4, 4), "桃太郎: x= 4  y= 4");
    EXPECT_EQ(countReadout(3), "ヌモラ回数＝ 3");
    EXPECT_EQ(elapsedReadout(12), " 12 / 180 秒");
    EXPECT_EQ(wholeSeconds(0.2f), 0);
    // Seconds are cut off and not rounded, so 180 appears only once 180 seconds have really
    // passed.
    EXPECT_EQ(wholeSeconds(179.99f), 179);
    EXPECT_EQ(labelText(clearText(Control::Label4)), "");
}

}  // namespace
}  // namespace numora
