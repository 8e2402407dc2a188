/*
 * Turns one pair of starting points into exact figures for both ways of searching, and turns those
 * figures into the sentences that report them. The choice of words runs on two separate tracks:
 * the clock track weighs meetings per run and seconds to the first meeting, the effort track
 * weighs steps walked. Numbers are rounded to text first, because the clock track settles ties on
 * the same digits the reader sees. The texts stay untranslated, with numbered places for the
 * figures, so filling them in is left to the caller.
 */
#include "stats/answer.h"

#include <cmath>
#include <cstdio>

namespace numora::stats {

Answer exactAnswer(LatticePoint momo, LatticePoint dog) {
    // The initialisers follow the field order of Answer. Both points have the same type, as do
    // both sets of figures, so a swapped pair would still compile and give the wrong answer.
    return Answer{momo, dog, exactFigures(kBothMove, momo, dog), exactFigures(kDogMoves, momo, dog)};
}

std::string fixedDecimals(double v, int decimals) {
    char text[48];
    // Rounds to the given number of decimals, so 12.34 with 1 gives "12.3". The size limit makes
    // an overlong number come out cut short instead of running past the buffer.
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

namespace {

// The verdict of a single measure; sentenceFor takes two of them and combines them into one clock
// case.
enum class Favours { Together, Waiting, Neither };

}  // namespace

SentenceChoice sentenceFor(const Answer& a) {
    SentenceChoice s{};
    // These texts are needed before any case is chosen, since the tie on time below compares them.
    s.secondsBoth = fixedDecimals(a.both.expectedSecondsToMeet, 1);
    s.secondsOne = fixedDecimals(a.one.expectedSecondsToMeet, 1);
    s.stepsBoth = fixedDecimals(a.both.expectedStepsToMeet, 1);
    s.stepsOne = fixedDecimals(a.one.expectedStepsToMeet, 1);

    // Equal when the ratio shows as 1.00, and the times as the same tenth.
    const double ratio = a.ratio();
    // A ratio of 1.004 is a tie, 1.01 favours searching together and 0.99 favours waiting. A ratio
    // of 0, which stands for no meetings, would land on waiting, but the first branch below
    // catches it before this verdict is used.
    const Favours perRun = std::abs(ratio - 1.0) < 0.005 ? Favours::Neither
                           : ratio > 1.0                 ? Favours::Together
                                                         : Favours::Waiting;
    // Comparing the texts keeps a sentence from calling one way sooner while showing the same
    // number twice: 41.18 and 41.23 both read "41.2" and tie. Where the tenths differ, the
    // unrounded values decide.
    const Favours sooner = s.secondsBoth == s.secondsOne                                ? Favours::Neither
                           : a.both.expectedSecondsToMeet < a.one.expectedSecondsToMeet ? Favours::Together
                                                                                        : Favours::Waiting;
    using F = Favours;
    // Must stay the first test, because the ratio says nothing useful when either count is 0.
    if (a.one.meetingsPerRun <= 0 || a.both.meetingsPerRun <= 0) {
        s.clockCase = ClockCase::AlmostNever;
        // Qt finds a translation by its source text, so rewording any of these literals also needs
        // the matching translation entry changed.
        s.clock = QT_TRANSLATE_NOOP("NumoraLab",
                                    "By the clock the figures take neither side: in one 180-second run they almost "
                                    "never meet, whichever way they search.");
    } else if (perRun == F::Neither && sooner == F::Neither) {
        // A double tie has to be taken out here; the next condition would also accept it and
        // report searching together as sooner.
        s.clockCase = ClockCase::Even;
        s.clock = QT_TRANSLATE_NOOP("NumoraLab",
                                    "By the clock the two ways are even here: about as many meetings in one "
                                    "180-second run, and the first meeting after %1 s and %2 s on average, so the "
                                    "clock takes neither side.");
    } else if (perRun != F::Waiting && sooner != F::Waiting) {
        // At least one measure favours searching together and neither favours waiting, which
        // leaves three combinations.
        s.clockCase = perRun == F::Together && sooner == F::Together ? ClockCase::Together
                      : perRun == F::Together                        ? ClockCase::TogetherMoreOftenNotSooner
                                                                     : ClockCase::AsOftenTogetherSooner;
        if (s.clockCase == ClockCase::Together)
            s.clock = QT_TRANSLATE_NOOP("NumoraLab",
                                        "By the clock, searching together meets sooner: more meetings in one "
                                        "180-second run, and the first meeting after %1 s on average instead of %2 s, "
                                        "so the figures take the date's side.");
        else if (s.clockCase == ClockCase::AsOftenTogetherSooner)
            s.clock = QT_TRANSLATE_NOOP("NumoraLab",
                                        "By the clock, searching together meets first sooner, after %1 s on average "
                                        "instead of %2 s, with about as many meetings in one 180-second run, so the "
                                        "figures lean to the date's side.");
        else
            s.clock = QT_TRANSLATE_NOOP("NumoraLab",
                                        "By the clock, searching together meets more often in one 180-second run, but "
                                        "the first meeting comes after about as long, %1 s and %2 s on average, so "
                                        "the clock takes neither side.");
    } else if (perRun != F::Together && sooner != F::Together) {
        // The mirror of the branch above, for waiting. In all the texts %1 belongs to searching
        // together and %2 to waiting, even where %2 is named first.
        s.clockCase = perRun == F::Waiting && sooner == F::Waiting ? ClockCase::Waiting
                      : perRun == F::Waiting                       ? ClockCase::WaitingMoreOftenNotSooner
                                                                   : ClockCase::AsOftenWaitingSooner;
        if (s.clockCase == ClockCase::Waiting)
            s.clock = QT_TRANSLATE_NOOP("NumoraLab",
                                        "By the clock, waiting meets sooner here: more meetings in one 180-second run, "
                                        "and the first meeting after %2 s on average instead of %1 s, so the figures "
                                        "take the professor's side.");
        else if (s.clockCase == ClockCase::AsOftenWaitingSooner)
            s.clock = QT_TRANSLATE_NOOP("NumoraLab",
                                        "By the clock, waiting meets first sooner here, after %2 s on average instead "
                                        "of %1 s, with about as many meetings in one 180-second run, so the figures "
                                        "lean to the professor's side.");
        else
            s.clock = QT_TRANSLATE_NOOP("NumoraLab",
                                        "By the clock, waiting meets more often in one 180-second run here, but the "
                                        "first meeting comes after about as long, %1 s and %2 s on average, so the "
                                        "clock takes neither side.");
    } else {
        // One measure each way.
        s.clockCase = ClockCase::MeasuresPart;
        // Only opposite verdicts reach this point, so perRun alone tells which way round they are.
        s.clock = perRun == F::Together
                      ? QT_TRANSLATE_NOOP("NumoraLab",
                                          "By the clock the measures part here: searching together meets more often "
                                          "in one 180-second run, but waiting meets first sooner, after %2 s on "
                                          "average instead of %1 s, so the clock takes neither side.")
                      : QT_TRANSLATE_NOOP("NumoraLab",
                                          "By the clock the measures part here: waiting meets more often in one "
                                          "180-second run, but searching together meets first sooner, after %1 s on "
                                          "average instead of %2 s, so the clock takes neither side.");
    }
    // A side is taken only when the first meeting comes sooner and the count does not contradict
    // it. More meetings with a tie on time stays neutral, as its sentence says.
    s.side = s.clockCase == ClockCase::Together || s.clockCase == ClockCase::AsOftenTogetherSooner ? Side::Date
             : s.clockCase == ClockCase::Waiting || s.clockCase == ClockCase::AsOftenWaitingSooner ? Side::Professor
                                                                                                   : Side::Neither;

    // Gets the unrounded expectations, so the tie rule here is that of fasterPerStep and not the
    // equal-text rule used for seconds. The result leaves side untouched: the clock may favour one
    // way and effort the other.
    s.fewerSteps = fasterPerStep(a.both.expectedStepsToMeet, a.one.expectedStepsToMeet);
    s.effort = s.fewerSteps == FasterPerStep::Waiting
                   ? QT_TRANSLATE_NOOP("NumoraLab",
                                       "By effort, counting the steps of both walkers together, waiting needs fewer "
                                       "from these points, %2 against %1 on average: there the professor has a point.")
               : s.fewerSteps == FasterPerStep::Both
                   ? QT_TRANSLATE_NOOP("NumoraLab",
                                       "By effort, counting the steps of both walkers together, searching together "
                                       "needs fewer from these points, %1 against %2 on average.")
                   : QT_TRANSLATE_NOOP("NumoraLab",
                                       "By effort, counting the steps of both walkers together, both ways need about "
                                       "as many from these points, %1 and %2 on average.");
    // The same for every pair of points and without numbers to fill in.
    s.place = QT_TRANSLATE_NOOP("NumoraLab",
                                "Which way needs fewer steps depends on where the one who waits stands: in the middle "
                                "of the board he is easy to reach, in a corner hard.");
    //: The three sentences one after the other; Japanese needs no blank between them.
    s.join = QT_TRANSLATE_NOOP("NumoraLab", "%1 %2 %3");
    return s;
}

}  // namespace numora::stats
