/*
 * Computes the exact figures of both ways of searching and turns them into a choice of sentences
 * with the numbers to fill in. sentenceFor first formats the figures, then judges which way each
 * measure favours, lets clockCaseFor combine the two judgements, and looks the sentence and side
 * up in tables. The texts leave here untranslated and with their placeholders still in them. Some
 * comparisons use the rounded texts, so changing a number of decimals can change the verdict as
 * well as the display.
 */
#include "engine/answer.h"

#include <cmath>
#include <cstdio>

namespace numora::engine {

Answer exactAnswer(LatticePoint momo, LatticePoint dog) {
    return Answer{momo, dog, exactFigures(kBothMove, momo, dog), exactFigures(kOneMoves, momo, dog)};
}

// snprintf rounds to the given decimals and cuts a result longer than 47 characters instead of
// overrunning the buffer.
std::string fixedDecimals(double v, int decimals) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

// Commas go in from the right, so positions further left stay valid: 1234567 has 7 digits, giving
// 1234,567 at 4 and 1,234,567 at 1. The loop stops at 0, so 222926 gets no leading comma. The
// minus sign is added last and is not counted as a digit.
std::string withSeparators(long long v) {
    std::string digits = std::to_string(v < 0 ? -v : v);
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), 1, ',');
    return v < 0 ? "-" + digits : digits;
}

namespace {

enum class Favours { Both, One, Neither };

// The clock's case from what each measure favours: both alike, one of them
// even, or one each way.
ClockCase clockCaseFor(Favours moreOften, Favours sooner) {
    using F = Favours;
    // Once equal judgements are gone, at most one of the two can be Neither. When neither is, they
    // point opposite ways, which leaves MeasuresPart.
    if (moreOften == sooner)
        return moreOften == F::Both ? ClockCase::Both : moreOften == F::One ? ClockCase::One : ClockCase::Even;
    if (moreOften == F::Neither) return sooner == F::Both ? ClockCase::AsOftenBothSooner : ClockCase::AsOftenOneSooner;
    if (sooner == F::Neither)
        return moreOften == F::Both ? ClockCase::BothMoreOftenNotSooner : ClockCase::OneMoreOftenNotSooner;
    return ClockCase::MeasuresPart;
}

// Each case of the clock, the side it takes and its sentence. The case where
// the measures part has one sentence for each way that meets more often.
struct ClockSentence {
    ClockCase clockCase;
    // Read only for MeasuresPart, where it tells the two rows apart; in the other rows the case
    // alone decides.
    Favours moreOften;
    Side side;
    const char* text;
};
// %1 stands for the seconds with both moving and %2 for those with one moving in every row that
// has them, so sentences in favour of waiting name %2 first. A translation must keep the numbers,
// not their order. A side is taken only in rows where no measure favours the other way.
constexpr ClockSentence kClockSentences[] = {
    {ClockCase::AlmostNever, Favours::Neither, Side::Neither,
     QT_TRANSLATE_NOOP("NumoraLab",
                       "By the clock the figures take neither side: in one 180-second run they almost never meet, "
                       "whichever way they search.")},
    {ClockCase::Even, Favours::Neither, Side::Neither,
     QT_TRANSLATE_NOOP("NumoraLab",
                       "By the clock the two ways are even here: about as many meetings in one 180-second run, and "
                       "the first meeting after %1 s and %2 s on average, so the clock takes neither side.")},
    {ClockCase::Both, Favours::Both, Side::Date,
     QT_TRANSLATE_NOOP("NumoraLab",
                       "By the clock, searching together meets sooner: more meetings in one 180-second run, and the "
                       "first meeting after %1 s on average instead of %2 s, so the figures take the date's side.")},
    {ClockCase::AsOftenBothSooner, Favours::Neither, Side::Date,
     QT_TRANSLATE_NOOP("NumoraLab",
                       "By the clock, searching together meets first sooner, after %1 s on average instead of %2 s, "
                       "with about as many meetings in one 180-second run, so the figures lean to the date's side.")},
    {ClockCase::BothMoreOftenNotSooner, Favours::Both, Side::Neither,
     QT_TRANSLATE_NOOP("NumoraLab",
                       "By the clock, searching together meets more often in one 180-second run, but the first "
                       "meeting comes after about as long, %1 s and %2 s on average, so the clock takes neither "
                       "side.")},
    {ClockCase::One, Favours::One, Side::Professor,
     QT_TRANSLATE_NOOP("NumoraLab",
                       "By the clock, waiting meets sooner here: more meetings in one 180-second run, and the first "
                       "meeting after %2 s on average instead of %1 s, so the figures take the professor's side.")},
    {ClockCase::AsOftenOneSooner, Favours::Neither, Side::Professor,
     QT_TRANSLATE_NOOP("NumoraLab",
                       "By the clock, waiting meets first sooner here, after %2 s on average instead of %1 s, with "
                       "about as many meetings in one 180-second run, so the figures lean to the professor's side.")},
    {ClockCase::OneMoreOftenNotSooner, Favours::One, Side::Neither,
     QT_TRANSLATE_NOOP("NumoraLab",
                       "By the clock, waiting meets more often in one 180-second run here, but the first meeting "
                       "comes after about as long, %1 s and %2 s on average, so the clock takes neither side.")},
    {ClockCase::MeasuresPart, Favours::Both, Side::Neither,
     QT_TRANSLATE_NOOP("NumoraLab",
                       "By the clock the measures part here: searching together meets more often in one 180-second "
                       "run, but waiting meets first sooner, after %2 s on average instead of %1 s, so the clock "
                       "takes neither side.")},
    {ClockCase::MeasuresPart, Favours::One, Side::Neither,
     QT_TRANSLATE_NOOP("NumoraLab",
                       "By the clock the measures part here: waiting meets more often in one 180-second run, but "
                       "searching together meets first sooner, after %1 s on average instead of %2 s, so the clock "
                       "takes neither side.")},
};

// Which way needs fewer steps, and its sentence.
struct EffortSentence {
    FasterPerStep fewerSteps;
    const char* text;
};
// Here too %1 belongs to both moving and %2 to one moving, whichever the sentence names first.
constexpr EffortSentence kEffortSentences[] = {
    {FasterPerStep::One,
     QT_TRANSLATE_NOOP("NumoraLab",
                       "By effort, counting the steps of both walkers together, waiting needs fewer from these "
                       "points, %2 against %1 on average: there the professor has a point.")},
    {FasterPerStep::Both,
     QT_TRANSLATE_NOOP("NumoraLab",
                       "By effort, counting the steps of both walkers together, searching together needs fewer from "
                       "these points, %1 against %2 on average.")},
    {FasterPerStep::Equal,
     QT_TRANSLATE_NOOP("NumoraLab",
                       "By effort, counting the steps of both walkers together, both ways need about as many from "
                       "these points, %1 and %2 on average.")},
};

}  // namespace

SentenceChoice sentenceFor(const Answer& a) {
    // The braces set the text pointers to null, so clock and effort stay null unless a table row
    // matches.
    SentenceChoice s{};
    s.secondsBoth = fixedDecimals(a.both.expectedSecondsToMeet, 1);
    s.secondsOne = fixedDecimals(a.one.expectedSecondsToMeet, 1);
    s.stepsBoth = fixedDecimals(a.both.expectedStepsToMeet, 1);
    s.stepsOne = fixedDecimals(a.one.expectedStepsToMeet, 1);

    // Equal when the ratio shows as 1.00, and the times as the same tenth.
    using F = Favours;
    const double ratio = a.ratio();
    // A ratio of 1.004 counts as even, 1.006 favours both moving and 0.99 favours one. When the
    // dog alone never meets, ratio() is 0 and this says One, but the AlmostNever test below
    // overrides it.
    const F moreOften = std::abs(ratio - 1.0) < 0.005 ? F::Neither : ratio > 1.0 ? F::Both : F::One;
    // Compares the texts as shown, so that a sentence never calls one of two identical numbers
    // sooner: 19.46 and 19.54 both show 19.5 and count as equal, while 19.54 and 19.56 show 19.5
    // and 19.6 and do not.
    const F sooner = s.secondsBoth == s.secondsOne                                ? F::Neither
                     : a.both.expectedSecondsToMeet < a.one.expectedSecondsToMeet ? F::Both
                                                                                  : F::One;
    // Tested first, because with no meetings in either mode's figures the ratio and times are not
    // to be compared.
    s.clockCase = a.one.meetingsPerRun <= 0 || a.both.meetingsPerRun <= 0 ? ClockCase::AlmostNever
                                                                          : clockCaseFor(moreOften, sooner);
    // clockCaseFor gives MeasuresPart only with moreOften at Both or One, and the table has a row
    // for each, so the extra condition still finds a match.
    for (const ClockSentence& c : kClockSentences)
        if (c.clockCase == s.clockCase && (c.clockCase != ClockCase::MeasuresPart || c.moreOften == moreOften)) {
            s.side = c.side;
            s.clock = c.text;
            break;
        }
    // Takes the unrounded steps, not the texts made above, so the tolerance for calling them equal
    // is the one in fasterPerStep.
    s.fewerSteps = fasterPerStep(a.both.expectedStepsToMeet, a.one.expectedStepsToMeet);
    for (const EffortSentence& e : kEffortSentences)
        if (e.fewerSteps == s.fewerSteps) s.effort = e.text;
    // Place and join are the same for every answer; only the clock and effort sentences are
    // chosen.
    s.place = QT_TRANSLATE_NOOP("NumoraLab",
                                "Which way needs fewer steps depends on where the one who waits stands: in the middle "
                                "of the board he is easy to reach, in a corner hard.");
    //: The three sentences one after the other; Japanese needs no blank between them.
    s.join = QT_TRANSLATE_NOOP("NumoraLab", "%1 %2 %3");
    // Both walkers step at each of the run's 900 clock steps; only the dog, once.
    constexpr long long kStepsBoth = 1800, kStepsOne = 900;
    s.rateBoth = fixedDecimals(a.both.meetingsPer1000Steps, 2);
    s.rateOne = fixedDecimals(a.one.meetingsPer1000Steps, 2);
    s.stepsInRunBoth = withSeparators(kStepsBoth);
    s.stepsInRunOne = withSeparators(kStepsOne);
    // Multiplies the unrounded rate, so the result can differ in its last digit from a product of
    // the shown figures: 5.138 shows as 5.14 and gives 9.2484, shown as 9.2, though 5.14 × 1.8
    // would show as 9.3.
    s.perRunBoth = fixedDecimals(a.both.meetingsPer1000Steps * kStepsBoth / 1000.0, 1);
    s.perRunOne = fixedDecimals(a.one.meetingsPer1000Steps * kStepsOne / 1000.0, 1);
    s.link = QT_TRANSLATE_NOOP("NumoraLab",
                               "Per step and per run agree: %1 meetings per 1000 steps × %2 steps in one run ≈ %3 "
                               "when both move, %4 × %5 ≈ %6 when one moves. Both moving walks twice as many steps in "
                               "180 s, so it meets more often per run even where it meets less often per step.");
    return s;
}

const char* clockCaseName(ClockCase c) {
    using C = ClockCase;
    // Without a default, a compiler that checks switches can point out a new case that has no
    // name. The return after the switch serves a value outside the enum.
    switch (c) {
    case C::AlmostNever: return "almostNever";
    case C::Even: return "even";
    case C::Both: return "both";
    case C::One: return "one";
    case C::AsOftenBothSooner: return "asOftenBothSooner";
    case C::AsOftenOneSooner: return "asOftenOneSooner";
    case C::BothMoreOftenNotSooner: return "bothMoreOftenNotSooner";
    case C::OneMoreOftenNotSooner: return "oneMoreOftenNotSooner";
    case C::MeasuresPart: return "measuresPart";
    }
    return "even";
}

// These words are for machine output, so renaming one changes what programs reading it see. A
// value outside the enum falls back to neither.
const char* sideName(Side s) {
    switch (s) {
    case Side::Date: return "date";
    case Side::Professor: return "professor";
    case Side::Neither: return "neither";
    }
    return "neither";
}

}  // namespace numora::engine
