// The answer to the lesson's question for one pair of starting points: the
// exact figures of both modes, and the rule that says it in words. The rule
// picks the texts (English sources in the translation context "NumoraLab",
// Japanese from lab/numora-lab_ja.ts) and the number to put in them; each
// front-end only translates and fills them in, so numora-lab and the web page
// say the same.
#pragma once

#include <string>

#include "engine/comparison.h"
#include "engine/exact.h"

// Marks a text for Qt's lupdate, which reads the sources as text, without
// Qt: the macro is the text itself. translate(context, text) at run time.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x  // the same tokens as Qt's, so either may come first
#endif

namespace numora::engine {

// The exact figures of both modes for one pair of starting points.
struct Answer {
    LatticePoint momo;
    LatticePoint dog;
    ExactFigures both;  // both move
    ExactFigures one;   // only the dog moves
    // Expected meetings per run, both ÷ only the dog; 0 when the dog alone never meets.
    double ratio() const { return one.meetingsPerRun > 0 ? both.meetingsPerRun / one.meetingsPerRun : 0.0; }
};

// Both modes' exact figures; deterministic (see exactFigures).
Answer exactAnswer(LatticePoint momo, LatticePoint dog);

// The story's two sides: the professor waits, his date says that both
// searching meets sooner.
enum class Side { Date, Professor, Neither };

// By the clock: which way meets more often in one 180-second run and which
// meets first sooner, and how the two measures stand together.
enum class ClockCase {
    AlmostNever,             // either way almost never meets in a run
    Even,                    // as often and as soon
    Both,                    // both move: more often and sooner
    One,                     // the dog alone: more often and sooner
    AsOftenBothSooner,       // as often, both moving sooner
    AsOftenOneSooner,        // as often, the dog alone sooner
    BothMoreOftenNotSooner,  // both moving more often, but not sooner
    OneMoreOftenNotSooner,   // the dog alone more often, but not sooner
    MeasuresPart,            // one more often, the other sooner
};

// The conclusion as the rule chose it, three sentences: by the clock and
// whose side that takes; by effort (steps walked, both walkers' steps counted
// together); and that the effort depends on where the one who waits stands.
// Texts are source texts of the context "NumoraLab". clock has %1 and %2
// where secondsBoth and secondsOne go, effort %1 and %2 for stepsBoth and
// stepsOne; join puts the translated clock, effort and place at %1, %2, %3.
struct SentenceChoice {
    ClockCase clockCase;
    Side side;
    FasterPerStep fewerSteps;             // which way needs fewer walker steps to the first meeting
    std::string secondsBoth, secondsOne;  // seconds to the first meeting, one decimal ("19.5")
    std::string stepsBoth, stepsOne;      // steps to the first meeting, one decimal
    const char* clock;
    const char* effort;
    const char* place;
    const char* join;
    // The per-step and the per-run view joined by one multiplication: the
    // long-run meetings per 1000 steps times the thousands of steps one run
    // walks (1.8 both moving, two walkers for 900 clock steps; 0.9 with only
    // the dog) is about the meetings per run. link has %1 to %6: rateBoth,
    // stepsInRunBoth, perRunBoth, then the same for only the dog.
    std::string rateBoth, rateOne;              // meetings per 1000 steps, two decimals ("5.14")
    std::string stepsInRunBoth, stepsInRunOne;  // "1,800", "900"
    std::string perRunBoth, perRunOne;          // their product, one decimal ("9.3")
    const char* link;
};

inline constexpr const char* kAnswerContext = "NumoraLab";

// The rule, from the figures: by the clock, the expected meetings in one run
// (equal when their ratio shows as 1.00) and the expected seconds to the
// first meeting with no time limit (equal when they show the same to 0.1 s);
// by effort, fasterPerStep of the steps. The clock takes a side only where
// neither measure favours the other way. Should either way's meetings per run
// be 0, it says they almost never meet rather than compare.
SentenceChoice sentenceFor(const Answer& a);

// The names machine output spells these by: "almostNever", "even", "both",
// "one", "asOftenBothSooner", …; "date", "professor", "neither".
const char* clockCaseName(ClockCase c);
const char* sideName(Side s);

// Why the figures come out as they do, in three points for students: a
// heading and its explanation each, source texts of the context "NumoraLab".
// The same for every pair of points; the guide's section on why says the same
// words.
struct WhyPoint {
    const char* heading;
    const char* body;
};
inline constexpr const char* kWhyTitle = QT_TRANSLATE_NOOP("NumoraLab", "Why it comes out so");
inline constexpr WhyPoint kWhy[] = {
    {QT_TRANSLATE_NOOP("NumoraLab", "In one run, searching together meets more often."),
     QT_TRANSLATE_NOOP("NumoraLab",
                       "Both walk, so in 180 seconds they take twice as many steps, and every step is a chance to "
                       "meet.")},
    {QT_TRANSLATE_NOOP("NumoraLab", "Counted in steps walked, waiting can need fewer."),
     QT_TRANSLATE_NOOP("NumoraLab",
                       "The dog walks at random and aims at nothing, but the one who waits stays where he stands. "
                       "The middle of the board can be reached in one step from 8 points, so a random walk passes "
                       "there often; a corner only from 3, so it seldom does. When both move, both walk at random "
                       "over the whole board, and the place the waiter chose counts for nothing.")},
    {QT_TRANSLATE_NOOP("NumoraLab", "A few runs can show the opposite."),
     QT_TRANSLATE_NOOP("NumoraLab",
                       "The meetings of one run vary widely (the spread of the histogram). Decide from many runs and "
                       "the expected values, not from a few runs.")},
};

// The rules of a run that explain the figures and that the problem's own
// text leaves out, said beside the answer and in the how-to.
inline constexpr const char* kRulesTitle = QT_TRANSLATE_NOOP("NumoraLab", "The rules behind the figures");
inline constexpr const char* kRules[] = {
    QT_TRANSLATE_NOOP("NumoraLab", "A step every 0.2 s: 900 steps of each walker in 180 s."),
    QT_TRANSLATE_NOOP("NumoraLab", "When both move, the dog steps first, then Momotaro."),
    QT_TRANSLATE_NOOP("NumoraLab", "A step off the board stops at its edge: a coordinate stays between 0 and 10."),
    QT_TRANSLATE_NOOP("NumoraLab",
                      "After a meeting both go back to their starting points at the next tick, instead of a step."),
};

// A figure as the sentences write it: decimals digits after the point.
std::string fixedDecimals(double v, int decimals);
// A whole number with a comma between thousands ("222,926"), as Japanese
// texts write counts.
std::string withSeparators(long long v);

}  // namespace numora::engine
