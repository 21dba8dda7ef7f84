// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/NoDisplayGuard.h"
#include "app/core/WindowCommandLine.h"
#include "app/ui/App.h"
#include "app/ui/ProgramIcon.h"
#include "app/ui/QuitRequests.h"
#include "messages/core/Localisation.h"
#include "ui_services/core/WorkerThreads.h"
#include "ui_services/ui/AfterFirstPaint.h"
#include "ui_services/ui/InternalErrorBox.h"
#include "ui_services/ui/QtThreadPool.h"
#include "ui_services/ui/QtTranslation.h"

#include <QApplication>

#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    // --version and --help answer on a console too: before the application needs a display.
    if (const auto answer = WindowCommandLineAnswer(ArgumentsOf(argc, argv))) {
        std::fputs(answer->toLocal8Bit().constData(), stdout);
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
    // Before any thread: the malloc arenas stay few however many cores count.
    WorkerThreads::Prepare();
    WorkerThreads::KeepRoomToPaint();
    // Too few tasks left to the user (ulimit -u): the toolkit's threads, whose refusal it does
    // not survive, could not all start; the program says why and ends instead.
    if (!WorkerThreads::TasksToOpenWindows()) {
        std::fputs((Localisation::Txt_TachesEpuisees() + u'\n').toLocal8Bit().constData(), stderr);
        return 1;
    }
    auto noDisplay = std::make_unique<NoDisplayGuard>();
    QApplication application(argc, argv);
    noDisplay.reset();
    // Too little address space left to paint a window (a user's ulimit -v): the toolkit would
    // end on its first refused allocation; the program says why and ends instead.
    if (!WorkerThreads::RoomToOpenWindows()) {
        std::fputs((Localisation::Txt_MemoireTropPetite() + u'\n').toLocal8Bit().constData(), stderr);
        return 1;
    }
    PrepareQtThreadPool();
    InstallInternalErrorBox();
    InstallQtFrenchTranslation();
    // Decoding the icon's two sizes costs a few milliseconds that the first paint need not wait for:
    // the window manager takes it a moment later, and every window then shows it.
    RunAfterFirstPaint([] { QApplication::setWindowIcon(ProgramIcon()); });
    // Desktops find the program's entry and icon through this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("fr.pelisk.Marvolentix"));
    App app;
    // SIGTERM, the desktop session and the end of the event loop all end through the closing.
    new QuitRequests(app);
    app.OpenWinMain();
    return QApplication::exec();
}
