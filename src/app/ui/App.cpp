// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/App.h"

#include "app/ui/MenuBar1.h"
#include "main_window/ui/CopyButton.h"
#include "main_window/ui/ProgramFlags.h"
#include "main_window/ui/WinMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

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
    if (theApp == this)
        theApp = nullptr;
}

App* App::Instance()
{
    return theApp;
}

void App::EnableMenuBoutons()
{
    WinMain* w = WinMain::Instance();
    if (w == nullptr)
        return;
    const bool on = Flags::DrapMenu;
    QWidget* const controls[] = {w->EditFieldBaseDest,      w->CheckBoxFormatAuto,
                                 w->PopupMenuBaseOrg,       w->PopupMenuBaseDest,
                                 w->RadioButton09AZ[0],     w->RadioButton09AZ[1],
                                 w->TxtAreaDecomp1er,       w->SegButtListNb1ers,
                                 w->TxtAreaLettres,         w->EditFieldMonnaies,
                                 w->EditFieldMonnaie,       w->EditFieldCentimes,
                                 w->EditFieldCentime,       w->CheckBoxMajusc,
                                 w->CheckBoxTrUnion,        w->PopupMenuLg,
                                 w->PushButtonPressPapBOrg, w->PushButtonPressPapBDest,
                                 w->PushButtonPressPapPrem, w->PushButtonPressPapLettr};
    for (QWidget* control : controls)
        control->setEnabled(on);
    // The prime list window's controls follow once it exists.
    if (MenuBar1* bar = MenuBar1::Instance())
        bar->Event_MenuBarSelected();
}
