// SPDX-License-Identifier: GPL-3.0-or-later
// The main window and the window that reads an amount in words.
#include "main_window/ui/WinMain.h"

#include "words/ui/WinLireMontant.h"

WinLireMontant& WinMain::ShowLireMontant()
{
    if (m_winLireMontant == nullptr) {
        m_winLireMontant = new WinLireMontant(*m_wordsPanel, this);
        connect(m_winLireMontant, &WinLireMontant::FiguresChosen, this, &WinMain::PutNumber);
    }
    m_winLireMontant->Open();
    return *m_winLireMontant;
}

void WinMain::PutNumber(const QString& plain)
{
    EditFieldNbre->SetNumber(plain);
    m_dispatchFromNumberField = true;
    StartDispatch();
}
