#include "lab/lab_text.h"

#include <algorithm>
#include <cmath>

#include "stats/answer.h"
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

// The words of the standard buttons, which Qt's own translation gives the
// lab's dialogs; here in the lab's context too, for the web answer page that
// asks the same questions and takes its words from this context.
[[maybe_unused]] constexpr const char* kButtonWords[] = {
    QT_TRANSLATE_NOOP("NumoraLab", "OK"),
    QT_TRANSLATE_NOOP("NumoraLab", "Cancel"),
    QT_TRANSLATE_NOOP("NumoraLab", "Save"),
};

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
