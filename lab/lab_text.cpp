/*
 * Puts the lab's figures and the engine's texts into words in the user's language. The engine's
 * texts are looked up in its own translation context, and figures are filled in after the
 * translation, so a language may place them in its own order. Paragraph lists stay plain text,
 * while whyText escapes the words and adds the markup itself.
 */
#include "lab/lab_text.h"

#include <algorithm>
#include <cmath>

#include "chart_description/describe.h"
#include "engine/answer.h"
#include "translations/translations.h"

namespace numora::lab {

// A font set in points reports a pixel size of -1 and takes the second branch. Pixels are rounded
// and kept at 1 or more: 13 times 1.5 is 19.5 and gives 20.
QFont enlarged(QFont font, double factor) {
    if (font.pixelSize() > 0) font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * factor))));
    else font.setPointSizeF(font.pointSizeF() * factor);
    return font;
}

QList<QTranslator*> installLabLanguage(const QLocale& locale) {
    QList<QTranslator*> installed;
    for (const char* name : {"numora-lab", "numora-charts", "numora-files", "numora-class"})
        if (QTranslator* t = installTranslation(locale, QString::fromLatin1(name))) installed << t;
    if (QTranslator* qt = installQtTranslation(locale)) installed << qt;
    return installed;
}

// Anything other than kBothMove gets the second name; the value is not checked.
QString modeName(int mode) {
    return mode == kBothMove ? NumoraLab::tr("when both move") : NumoraLab::tr("when one moves");
}

// Fixed notation with a point in any locale, and zeros are kept: 3 with two decimals reads "3.00".
QString shown(double v, int decimals) { return QString::number(v, 'f', decimals); }

namespace {

// The rule's text translated, its %1 and %2 (where it has them) filled in.
QString filled(const char* source, const std::string& first, const std::string& second) {
    // replace leaves a text without the placeholder as it is, where arg would warn. That lets
    // texts with no figures pass through here with two empty strings.
    QString text = QCoreApplication::translate(engine::kAnswerContext, source);
    text.replace(QLatin1String("%1"), QString::fromStdString(first));
    return text.replace(QLatin1String("%2"), QString::fromStdString(second));
}

}  // namespace

QString answerSentence(const Answer& a) {
    const engine::SentenceChoice s = engine::sentenceFor(a);
    // One arg call with all three parts fills the places in a single pass, so a percent sign
    // inside a part is not taken for a placeholder.
    return QCoreApplication::translate(engine::kAnswerContext, s.join)
        .arg(filled(s.clock, s.secondsBoth, s.secondsOne), filled(s.effort, s.stepsBoth, s.stepsOne),
             filled(s.place, {}, {}));
}

QString perStepLink(const Answer& a) {
    const engine::SentenceChoice s = engine::sentenceFor(a);
    QString text = QCoreApplication::translate(engine::kAnswerContext, s.link);
    // The order is that of the placeholders: args[0] fills %1 and args[5] fills %6, the first
    // three for both moving and the last three for one.
    const std::string args[] = {s.rateBoth, s.stepsInRunBoth, s.perRunBoth, s.rateOne, s.stepsInRunOne, s.perRunOne};
    // One pass from %6 down, so that no figure is read as a placeholder.
    for (int i = 6; i >= 1; --i) text.replace(QStringLiteral("%%1").arg(i), QString::fromStdString(args[i - 1]));
    return text;
}

// The title must stay first: whyText takes the first entry as its heading and the rest as list
// items.
QStringList rulesParagraphs() {
    QStringList out{QCoreApplication::translate(engine::kAnswerContext, engine::kRulesTitle)};
    for (const char* rule : engine::kRules) out << QCoreApplication::translate(engine::kAnswerContext, rule);
    return out;
}

QStringList whyParagraphs() {
    const auto translated = [](const char* source) {
        return QCoreApplication::translate(engine::kAnswerContext, source);
    };
    QStringList out{translated(engine::kWhyTitle)};
    for (const engine::WhyPoint& w : engine::kWhy) out << translated(w.heading) + QLatin1Char(' ') + translated(w.body);
    return out;
}

QString whyText(bool withRules) {
    // Escaped after translation, so that a < or & in a translated text shows as itself; the tags
    // are added around it.
    const auto translated = [](const char* source) {
        return QCoreApplication::translate(engine::kAnswerContext, source).toHtmlEscaped();
    };
    QString points;
    for (const engine::WhyPoint& w : engine::kWhy)
        points += QStringLiteral("<li><b>%1</b> %2</li>").arg(translated(w.heading), translated(w.body));
    QString text = QStringLiteral("<b>%1</b><ul style=\"margin-left: 0; -qt-list-indent: 1\">%2</ul>")
                       .arg(translated(engine::kWhyTitle), points);
    if (!withRules) return text;
    // These come as plain text, so the title and the rules are escaped below, where they enter the
    // markup.
    const QStringList rules = rulesParagraphs();
    QString ruleItems;
    for (qsizetype i = 1; i < rules.size(); ++i)
        ruleItems += QStringLiteral("<li>%1</li>").arg(rules[i].toHtmlEscaped());
    return text + QStringLiteral("<b>%1</b><ul style=\"margin-left: 0; -qt-list-indent: 1\">%2</ul>")
                      .arg(rules.first().toHtmlEscaped(), ruleItems);
}

QString namesKeptWhole(QString text) {
    for (const int mode : {kBothMove, kOneMoves}) {
        const QString name = modeName(mode);
        QString joined;
        for (qsizetype i = 0; i < name.size(); ++i) {
            // No joiner goes before a low surrogate, which would split one character into two
            // broken halves. A name of four plain characters gets three joiners.
            if (i > 0 && !name[i].isLowSurrogate()) joined += QChar(0x2060);
            // A blank inside a name (English) would still break: a no-break space.
            joined += name[i] == QLatin1Char(' ') ? QChar(0x00A0) : name[i];
        }
        // A joined name no longer matches the plain one, so text that has been through here can be
        // passed again without gathering more joiners.
        text.replace(name, joined);
    }
    return text;
}

QString meanShown(const std::vector<int>& counts) {
    // No mean gives the dash rather than a zero, which would read as a class that never met.
    const std::optional<double> mean = chart::classMean(counts);
    return mean ? shown(*mean, 2) : QStringLiteral("–");
}

}  // namespace numora::lab
