// The lab's words: its translation context, and the sentence that answers the
// lesson's question from the figures.
#pragma once

#include <QCoreApplication>
#include <QFont>
#include <QList>
#include <QLocale>
#include <QTranslator>
#include <QString>
#include <QStringList>

#include <vector>

#include "lab/lab_model.h"

namespace numora::lab {

class NumoraLab {
    Q_DECLARE_TR_FUNCTIONS(NumoraLab)
};

// The conclusion for students in three sentences, built by the engine's rule
// from the figures: by the clock, and so whose side; by effort; and that the
// effort depends on where the one who waits stands.
QString answerSentence(const Answer& a);

// The one multiplication that joins the per-step and the per-run figures,
// with this pair's own numbers.
QString perStepLink(const Answer& a);

// Why the figures come out as they do: the engine's points under their
// title, then (withRules) the rules of a run behind the figures, as rich text.
QString whyText(bool withRules = true);

// The same as plain paragraphs: the title, then one "heading body" each.
// The rules are rulesParagraphs: their title, then one rule each.
QStringList rulesParagraphs();
QStringList whyParagraphs();

// The lab in the language of locale: its own texts, its charts' and its
// files', and Qt's dialogs in the same language (English needs no file). Returns what it installed, for
// removeTranslator.
QList<QTranslator*> installLabLanguage(const QLocale& locale);

// The name of a mode as the experiment's own buttons say it (kBothMove or
// kOneMoves).
QString modeName(int mode);

// text with every mode's name in it kept on one line when wrapped: a word
// joiner (U+2060, drawn as nothing) between the name's characters.
QString namesKeptWhole(QString text);

// font made factor times larger, whether its size is set in points or pixels.
QFont enlarged(QFont font, double factor);

// A number as the lab shows it: decimals digits after the point.
QString shown(double v, int decimals);

// The mean of a class's counts as the lab shows it, "–" without counts.
QString meanShown(const std::vector<int>& counts);

}  // namespace numora::lab
