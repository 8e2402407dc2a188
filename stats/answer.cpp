#include "stats/answer.h"

#include <cmath>
#include <cstdio>

namespace numora::stats {

Answer exactAnswer(LatticePoint momo, LatticePoint dog) {
    return Answer{momo, dog, exactFigures(kBothMove, momo, dog), exactFigures(kDogMoves, momo, dog)};
}

namespace {

std::string twoDecimals(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

}  // namespace

SentenceChoice sentenceFor(const Answer& a) {
    SentenceChoice s{};
    const double ratio = a.ratio();
    // Equal when the ratio shows as 1.00.
    const bool same = std::abs(ratio - 1.0) < 0.005;
    const bool togetherMoreOften = ratio > 1.0 && !same;
    if (a.one.meetingsPerRun <= 0 || a.both.meetingsPerRun <= 0) {
        s.perRunCase = PerRunCase::AlmostNever;
        s.perRun =
            QT_TRANSLATE_NOOP("NumoraLab", "In one 180-second run they almost never meet, whichever way they search.");
    } else if (same) {
        s.perRunCase = PerRunCase::AboutAsOften;
        s.perRun = QT_TRANSLATE_NOOP("NumoraLab", "In one 180-second run, both ways meet about as often.");
    } else if (togetherMoreOften) {
        s.perRunCase = PerRunCase::TogetherMoreOften;
        s.times = twoDecimals(ratio);
        s.perRun = QT_TRANSLATE_NOOP("NumoraLab",
                                     "In one 180-second run, searching together meets %1 times as often on average.");
    } else {
        s.perRunCase = PerRunCase::WaitingMoreOften;
        s.times = twoDecimals(1.0 / ratio);
        s.perRun = QT_TRANSLATE_NOOP("NumoraLab", "In one 180-second run, waiting meets %1 times as often on average.");
    }

    const bool waitingFaster = a.waitingFasterPerStep();
    s.waitingFasterPerStep = waitingFaster;
    const bool tie = s.perRunCase == PerRunCase::AboutAsOften || s.perRunCase == PerRunCase::AlmostNever;
    if (tie) {
        s.perStepCase = PerStepCase::AfterTie;
        s.perStep =
            waitingFaster
                ? QT_TRANSLATE_NOOP("NumoraLab", "Counted per step walked, waiting meets sooner from these points.")
                : QT_TRANSLATE_NOOP("NumoraLab",
                                    "Counted per step walked, searching together meets sooner from these points.");
    } else if (togetherMoreOften == waitingFaster) {
        s.perStepCase = PerStepCase::But;
        s.perStep =
            waitingFaster
                ? QT_TRANSLATE_NOOP("NumoraLab", "But counted per step walked, waiting meets sooner from these points.")
                : QT_TRANSLATE_NOOP("NumoraLab",
                                    "But counted per step walked, searching together meets sooner from these points.");
    } else {
        s.perStepCase = PerStepCase::Too;
        s.perStep =
            waitingFaster
                ? QT_TRANSLATE_NOOP("NumoraLab", "Counted per step walked too, waiting meets sooner from these points.")
                : QT_TRANSLATE_NOOP("NumoraLab",
                                    "Counted per step walked too, searching together meets sooner from these points.");
    }
    //: The two sentences one after the other; Japanese needs no blank between them.
    s.join = QT_TRANSLATE_NOOP("NumoraLab", "%1 %2");
    return s;
}

}  // namespace numora::stats
