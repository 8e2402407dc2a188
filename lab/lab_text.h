// The lab's words: its translation context, and the sentence that answers the
// lesson's question from the figures.
#pragma once

#include <QCoreApplication>
#include <QFont>
#include <QList>
#include <QLocale>
#include <QTranslator>
#include <QString>

#include "lab/lab_model.h"

namespace numora::lab {

class NumoraLab {
    Q_DECLARE_TR_FUNCTIONS(NumoraLab)
};

// One or two plain sentences for students, built from the figures: which way
// meets more often in one run and by how much, then which meets sooner per
// step walked.
QString answerSentence(const Answer& a);

// The lab in the language of locale: its own texts, its charts' and its
// files', and Qt's dialogs in the same language (English needs no file). Returns what it installed, for
// removeTranslator.
QList<QTranslator*> installLabLanguage(const QLocale& locale);

// The name of a mode as the experiment's own buttons say it (kBothMove or
// kDogMoves).
QString modeName(int mode);

// font made factor times larger, whether its size is set in points or pixels.
QFont enlarged(QFont font, double factor);

// A number as the lab shows it: decimals digits after the point.
QString shown(double v, int decimals);

}  // namespace numora::lab
