// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/App.h"
#include "app/ui/ProgramIcon.h"
#include "app/ui/QuitRequests.h"
#include "ui_services/ui/InternalErrorBox.h"
#include "ui_services/ui/QtTranslation.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    InstallInternalErrorBox();
    InstallQtFrenchTranslation();
    QApplication::setWindowIcon(ProgramIcon());
    // Desktops find the program's entry and icon through this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("fr.pelisk.Marvolentix"));
    App app;
    // SIGTERM, the desktop session and the end of the event loop all end through the closing.
    new QuitRequests(app);
    app.OpenWinMain();
    return QApplication::exec();
}
