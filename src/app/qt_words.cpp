/*
 * Loads Qt's Japanese qtbase translation, from the given folder or Qt's own, and installs it for
 * the application.
 */
#include "app/qt_words.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace corvinel::app {

bool installQtWords(QCoreApplication& application, const QString& folder) {
    auto* words = new QTranslator(&application);
    const QString from =
        folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    // Deleted when not found, so only a loaded translator stays parented to the application.
    if (!words->load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                     from)) {
        delete words;
        return false;
    }
    return QCoreApplication::installTranslator(words);
}

}  // namespace corvinel::app
