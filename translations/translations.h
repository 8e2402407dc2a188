// Loading the programs' translations: each piece of the project carries its
// own Japanese (.ts built into its library under :/i18n), and each program
// installs the pieces it is made of, with Qt's own for its dialogs.
#pragma once

#include <QString>

class QLocale;
class QTranslator;

namespace numora {

// Installs the built-in translation `name` (e.g. "numora-charts") for
// locale's language into the application. Returns the translator, owned by
// the application, or null when there is none for that language (English
// needs none); never changes anything else.
QTranslator* installTranslation(const QLocale& locale, const QString& name);

// The same for Qt's own texts (はい, いいえ, キャンセル …), from Qt's
// translations folder. Null when Qt has none installed for that language.
QTranslator* installQtTranslation(const QLocale& locale);

}  // namespace numora
