// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/WinPrefs.h"

#include "app/ui/ProgramIcon.h"
#include "messages/core/Localisation.h"
#include "ui_services/core/ProgramState.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>
#include <cmath>

namespace {
// Builds a small fixed-size dialog around one yes/no setting of the shared ProgramState. The
// constructor only creates and wires the widgets; each programmatic show goes through showEvent to
// Event_Opening, which places the window and copies the stored value into the check box. From then
// on the check box holds the pending choice, and only PushButtOk_Pressed writes it back. Both
// button handlers end in FermeFentr.
constexpr int WindowWidth = 400;
constexpr int WindowHeight = 99;
constexpr int BelowMainTop = 30;
} // namespace

WinPrefs::WinPrefs(ProgramState& state, QWidget* parent) : MovableModal(parent), m_state(state)
{
    setObjectName(QStringLiteral("WinPrefs"));
    setWindowTitle(Localisation::WinPref_Title());
    setWindowIcon(ProgramIcon());
    setFixedSize(WindowWidth, WindowHeight);

    CheckBoxAutoUpdt = new QCheckBox(Localisation::Pref_ChBoxAutoUpdt());
    CheckBoxAutoUpdt->setObjectName(QStringLiteral("CheckBoxAutoUpdt"));
    CheckBoxAutoUpdt->setAccessibleDescription(Localisation::Acc_PrefsAutoUpdt_Desc());
    PushButtOk = new QPushButton(Localisation::Btn_Ok());
    PushButtOk->setObjectName(QStringLiteral("PushButtOk"));
    PushButtOk->setDefault(true);
    PushButtAnnuler = new QPushButton(Localisation::Btn_Annuler());
    PushButtAnnuler->setObjectName(QStringLiteral("PushButtAnnuler"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 14, 20, 14);
    column->addWidget(CheckBoxAutoUpdt);
    column->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(PushButtAnnuler);
    buttons->addWidget(PushButtOk);
    column->addLayout(buttons);

    connect(PushButtOk, &QPushButton::clicked, this, &WinPrefs::PushButtOk_Pressed);
    connect(PushButtAnnuler, &QPushButton::clicked, this, &WinPrefs::PushButtAnnuler_Pressed);
}

void WinPrefs::ShowModal(ProgramState& state, QWidget* parent)
{
    WinPrefs window(state, parent);
    window.exec();
}

int WinPrefs::PlaceLeft(int mainLeft, int mainWidth, int ownWidth, int screenWidth)
{
    // Dividing by 2.0 keeps half pixels until the final truncation. A main window at 100, 1000
    // wide, gives 100 + 300 = 400 for a window 400 wide.
    double left = mainLeft + (mainWidth - ownWidth) / 2.0;
    left = std::max(left, 0.0);
    // This limit is applied last and so wins over the 0 above: on a screen 320 wide, a window of
    // 400 gets -80.
    left = std::min(left, static_cast<double>(screenWidth - ownWidth));
    return static_cast<int>(std::trunc(left));
}

void WinPrefs::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, for instance on restoring a minimised
    // window. Running the opening again then would move the window and overwrite a tick not yet
    // confirmed.
    if (!event->spontaneous())
        Event_Opening();
    MovableModal::showEvent(event);
}

void WinPrefs::Event_Opening()
{
    if (const QWidget* main = parentWidget()) {
        const QRect mainArea = main->geometry();
        const QScreen* screen = QGuiApplication::primaryScreen();
        // With no primary screen, the main window's right edge serves as the limit.
        const int screenWidth = screen != nullptr ? screen->geometry().width() : mainArea.right();
        setGeometry(PlaceLeft(mainArea.left(), mainArea.width(), width(), screenWidth),
                    mainArea.top() + BelowMainTop,
                    width(),
                    height());
    }
    BeginMovableModal();
    CheckBoxAutoUpdt->setChecked(m_state.AutoCheckUpdt);
}

void WinPrefs::PushButtOk_Pressed()
{
    // The state is written before the window closes, so code that runs after ShowModal returns
    // reads the new choice.
    m_state.AutoCheckUpdt = CheckBoxAutoUpdt->isChecked();
    FermeFentr();
}

void WinPrefs::PushButtAnnuler_Pressed()
{
    FermeFentr();
}
