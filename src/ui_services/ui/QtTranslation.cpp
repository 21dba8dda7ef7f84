// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/ui/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

// Parents the translator to the application object, which must exist by then, and installs it only
// after a successful load; either failure deletes it.
QTranslator* InstallQtFrenchTranslation()
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}
