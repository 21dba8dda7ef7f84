// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/App.h"

#include "main_window/ui/WinMain.h"
#include "ui_services/core/MemeDate.h"
#include "ui_services/ui/CommandSwitch.h"

namespace {
App* theApp = nullptr;
}

App::App(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("App"));
    theApp = this;
}

App::~App()
{
    CloseWinMain();
    if (theApp == this)
        theApp = nullptr;
}

App* App::Instance()
{
    return theApp;
}

WinMain& App::OpenWinMain()
{
    if (!m_winMain) {
        DrapOkQuit = false;
        DateDuJour = MemeDate(QDateTime::currentDateTime());
        m_winMain = std::make_unique<WinMain>();
    }
    return *m_winMain;
}

QWidget* App::MainWindow() const
{
    return m_winMain.get();
}

void App::CloseWinMain()
{
    m_winMain.reset();
}

void App::EnableMenuBoutons()
{
    CommandSwitch::EnableMenuBoutons();
}
