/*
 * Both public functions share one helper and differ only in the catalogue's name and the folder it
 * is loaded from.
 */
#include "translations/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace numora {

namespace {

QTranslator* install(const QLocale& locale, const QString& name, const QString& folder) {
    // The application object becomes the parent and deletes the translator at its end, so it has
    // to exist before this call.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(locale, name, QStringLiteral("_"), folder)) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

}  // namespace

QTranslator* installTranslation(const QLocale& locale, const QString& name) {
    return install(locale, name, QStringLiteral(":/i18n"));
}

QTranslator* installQtTranslation(const QLocale& locale) {
    return install(locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

}  // namespace numora
