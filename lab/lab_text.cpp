#include "lab/lab_text.h"

#include <algorithm>
#include <cmath>

#include "resources/japanese_desktop.h"

namespace numora::lab {

QFont enlarged(QFont font, double factor) {
    if (font.pixelSize() > 0) font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * factor))));
    else font.setPointSizeF(font.pointSizeF() * factor);
    return font;
}

QList<QTranslator*> installLabLanguage(const QLocale& locale) {
    QList<QTranslator*> installed;
    auto* own = new QTranslator(qApp);
    if (own->load(locale, QStringLiteral("numora-lab"), QStringLiteral("_"), QStringLiteral(":/i18n"))) {
        QCoreApplication::installTranslator(own);
        installed << own;
    } else {
        delete own;
    }
    if (QTranslator* qt = installQtTranslation(locale)) installed << qt;
    return installed;
}

QString modeName(int mode) {
    return mode == kBothMove ? NumoraLab::tr("when both move") : NumoraLab::tr("when one moves");
}

QString shown(double v, int decimals) { return QString::number(v, 'f', decimals); }

QString answerSentence(const Answer& a) {
    const double ratio = a.ratio();
    // Equal when the ratio shows as 1.00.
    const bool same = std::abs(ratio - 1.0) < 0.005;
    const bool togetherMoreOften = ratio > 1.0 && !same;
    QString perRun;
    if (a.one.meetingsPerRun <= 0 && a.both.meetingsPerRun <= 0)
        perRun = NumoraLab::tr("In one 180-second run they almost never meet in either mode.");
    else if (same)
        perRun = NumoraLab::tr("In one 180-second run, both modes meet about as often.");
    else
        perRun = NumoraLab::tr("In one 180-second run, “%1” meets %2 times as often on average.")
                     .arg(modeName(togetherMoreOften ? kBothMove : kDogMoves), shown(togetherMoreOften ? ratio : 1.0 / ratio, 2));

    const bool waitingFaster = a.waitingFasterPerStep();
    const QString sooner = modeName(waitingFaster ? kDogMoves : kBothMove);
    QString perStep;
    if (same)
        perStep = NumoraLab::tr("Counted per step walked, “%1” meets sooner from these starting points.").arg(sooner);
    else if (togetherMoreOften == waitingFaster)
        perStep = NumoraLab::tr("But counted per step walked, “%1” meets sooner from these starting points.").arg(sooner);
    else
        perStep = NumoraLab::tr("Counted per step walked too, “%1” meets sooner from these starting points.").arg(sooner);
    //: The two sentences one after the other; Japanese needs no blank between them.
    return NumoraLab::tr("%1 %2").arg(perRun, perStep);
}

}  // namespace numora::lab
