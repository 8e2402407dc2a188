#include "lab/lab_text.h"

#include <algorithm>
#include <cmath>

namespace numora::lab {

QFont enlarged(QFont font, double factor) {
    if (font.pixelSize() > 0) font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * factor))));
    else font.setPointSizeF(font.pointSizeF() * factor);
    return font;
}

QString shown(double v, int decimals) { return QString::number(v, 'f', decimals); }

QString answerSentence(const Answer& a) {
    const double ratio = a.ratio();
    // Equal when the ratio shows as 1.00.
    const bool same = std::abs(ratio - 1.0) < 0.005;
    const bool togetherMoreOften = ratio > 1.0 && !same;
    QString perRun;
    if (a.one.meetingsPerRun <= 0 && a.both.meetingsPerRun <= 0)
        perRun = NumoraLab::tr("In one 180-second run they almost never meet, whichever way they search.");
    else if (same)
        perRun = NumoraLab::tr("In one 180-second run, both ways meet about as often.");
    else if (togetherMoreOften)
        perRun = NumoraLab::tr("In one 180-second run, searching together meets %1 times as often on average.").arg(shown(ratio, 2));
    else
        perRun = NumoraLab::tr("In one 180-second run, waiting meets %1 times as often on average.").arg(shown(1.0 / ratio, 2));

    const bool waitingFaster = a.waitingFasterPerStep();
    QString perStep;
    if (same)
        perStep = waitingFaster ? NumoraLab::tr("Counted per step walked, waiting meets sooner from these points.")
                                : NumoraLab::tr("Counted per step walked, searching together meets sooner from these points.");
    else if (togetherMoreOften == waitingFaster)
        perStep = waitingFaster ? NumoraLab::tr("But counted per step walked, waiting meets sooner from these points.")
                                : NumoraLab::tr("But counted per step walked, searching together meets sooner from these points.");
    else
        perStep = waitingFaster ? NumoraLab::tr("Counted per step walked too, waiting meets sooner from these points.")
                                : NumoraLab::tr("Counted per step walked too, searching together meets sooner from these points.");
    //: The two sentences one after the other; Japanese needs no blank between them.
    return NumoraLab::tr("%1 %2").arg(perRun, perStep);
}

}  // namespace numora::lab
