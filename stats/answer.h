// The answer to the lesson's question for one pair of starting points: the
// exact figures of both modes, and the rule that says it in words. The rule
// picks the texts (English sources in the translation context "NumoraLab",
// Japanese from lab/numora-lab_ja.ts) and the number to put in them; each
// front-end only translates and fills them in, so numora-lab and the web page
// say the same.
#pragma once

#include <string>

#include "stats/comparison.h"
#include "stats/exact.h"

// Marks a text for Qt's lupdate, which reads the sources as text, without
// Qt: the macro is the text itself. translate(context, text) at run time.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x  // the same tokens as Qt's, so either may come first
#endif

namespace numora::stats {

// The exact figures of both modes for one pair of starting points.
struct Answer {
    LatticePoint momo;
    LatticePoint dog;
    ExactFigures both;  // both search
    ExactFigures one;   // only the dog searches
    // Expected meetings per run, both ÷ only the dog; 0 when the dog alone never meets.
    double ratio() const { return one.meetingsPerRun > 0 ? both.meetingsPerRun / one.meetingsPerRun : 0.0; }
    // Per walker step, is waiting faster (fewer steps to the first meeting)?
    bool waitingFasterPerStep() const {
        return fasterPerStep(both.expectedStepsToMeet, one.expectedStepsToMeet) == FasterPerStep::Waiting;
    }
};

// Both modes' exact figures; deterministic (see exactFigures).
Answer exactAnswer(LatticePoint momo, LatticePoint dog);

// Which way meets more often in one run.
enum class PerRunCase { AlmostNever, AboutAsOften, TogetherMoreOften, WaitingMoreOften };
// How the per-step sentence follows the per-run one: the same way (too), the
// other way (but), or after a tie.
enum class PerStepCase { AfterTie, Too, But };

// The two sentences as the rule chose them: texts are source texts of the
// context "NumoraLab"; perRun has "%1" where `times` goes (when times is not
// empty), and join puts the translated perRun and perStep at %1 and %2.
struct SentenceChoice {
    PerRunCase perRunCase;
    PerStepCase perStepCase;
    bool waitingFasterPerStep;
    std::string times;  // how many times as often, with two decimals ("1.54"); empty when no factor is said
    const char* perRun;
    const char* perStep;
    const char* join;
};

inline constexpr const char* kAnswerContext = "NumoraLab";

// The rule: one or two plain sentences for students, built from the figures:
// which way meets more often in one run and by how much, then which meets
// sooner per step walked. Both modes count as equal when the ratio shows as
// 1.00. Takes the figures of a pair of lattice points, from which both ways
// meet with a positive expectation; should either be 0 all the same, it says
// they almost never meet rather than give a factor of infinity or of 0.
SentenceChoice sentenceFor(const Answer& a);

}  // namespace numora::stats
