#include "lab/lab_text.h"

#include <algorithm>
#include <cmath>

#include "stats/answer.h"
#include "translations/translations.h"

namespace numora::lab {

QFont enlarged(QFont font, double factor) {
    if (font.pixelSize() > 0) font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * factor))));
    else font.setPointSizeF(font.pointSizeF() * factor);
    return font;
}

QList<QTranslator*> installLabLanguage(const QLocale& locale) {
    QList<QTranslator*> installed;
    for (const char* name : {"numora-lab", "numora-charts", "numora-files"})
        if (QTranslator* t = installTranslation(locale, QString::fromLatin1(name))) installed << t;
    if (QTranslator* qt = installQtTranslation(locale)) installed << qt;
    return installed;
}

QString modeName(int mode) {
    return mode == kBothMove ? NumoraLab::tr("when both move") : NumoraLab::tr("when one moves");
}

QString shown(double v, int decimals) { return QString::number(v, 'f', decimals); }

QString answerSentence(const Answer& a) {
    const stats::SentenceChoice s = stats::sentenceFor(a);
    const auto translated = [](const char* source) {
        return QCoreApplication::translate(stats::kAnswerContext, source);
    };
    QString perRun = translated(s.perRun);
    if (!s.times.empty()) perRun = perRun.arg(QString::fromStdString(s.times));
    return translated(s.join).arg(perRun, translated(s.perStep));
}

}  // namespace numora::lab
