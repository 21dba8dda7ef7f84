// SPDX-License-Identifier: GPL-3.0-or-later
// The file button of the prime list window and the file state it shows.
#include "primes/ui/WinNbresPremiers.h"

#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"
#include "primes/core/PrimesFileAccess.h"
#include "primes/ui/ListNumberField.h"
#include "primes/ui/SaveToChosenFile.h"
#include "primes/ui/WinChargSauvNb1ers.h"
#include "ui_services/core/AbsPath.h"
#include "ui_services/core/PathHelpers.h"
#include "ui_services/core/ProgramState.h"
#include "ui_services/ui/FileDialogs.h"
#include "ui_services/ui/MyDialogBox.h"
#include "ui_services/ui/OpenUrl.h"
#include "ui_services/ui/ProgressWheel.h"
#include "ui_services/ui/ShownText.h"
#include "ui_services/ui/UiHelpers.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

namespace {

// No file chosen while one was remembered: keep it, or use none from now on.
void AskKeepOrStop(std::optional<QString>& file)
{
    const qint16 answer = Fncts::Ask(Localisation::Txt_VoulVsConservFich(),
                                     Localisation::Btn_Garder(),
                                     Localisation::Btn_NePlusUtiliser(),
                                     {},
                                     Fncts::IconNote);
    if (answer == Fncts::BtnCancel)
        file.reset();
}

} // namespace

WinNbresPremiers::FileCommand WinNbresPremiers::FileButtonCommand(bool fileUsable, Qt::KeyboardModifiers keys)
{
    if (keys.testFlag(Qt::AltModifier))
        return FileCommand::EditFile;
    return fileUsable != keys.testFlag(Qt::ShiftModifier) ? FileCommand::ChooseFile : FileCommand::SaveToFile;
}

void WinNbresPremiers::Btn_Fich(FileCommand command)
{
    std::optional<QString>& file = m_state.FichNbPrems;
    if (command == FileCommand::EditFile) {
        // The system's own program for the file, which the user may then edit.
        if (m_state.PrimesFileUsable())
            Fncts::OpenUrl(QUrl::fromLocalFile(*file));
        else
            Fncts::BeepNbT(1);
        return;
    }
    DefNbreNbPparLigne();
    if (command == FileCommand::SaveToFile) {
        // The window shows the file's state once the save has ended.
        if (SaveToChosenFile(m_jobs, m_state, this, [window = QPointer<WinNbresPremiers>(this)](bool) {
                if (window)
                    window->ShowFileState();
            }))
            return;
    } else {
        const std::optional<QString> source = Fncts::MyDialogLoad(
            file, Localisation::Txt_SelectFichierNbPrem(), Fncts::FileTypes::QueText(), this);
        if (source) {
            ProgressWheel2->show();
            file = GetItemMoT_f(*source, false);
            // The list shows the new table once the file is read.
            WinChargSauvNb1ers::LoadNb1ers(
                m_jobs, m_state, this, [window = QPointer<WinNbresPremiers>(this)] {
                    if (!window)
                        return;
                    window->EditFieldAffAu->SetNumber(0);
                    window->FaireListe(Rebuild::Always, Keep::End);
                    window->ProgressWheel2->hide();
                    window->ShowFileState();
                });
            return;
        }
    }
    // No file chosen.
    if (file)
        AskKeepOrStop(file);
    ShowFileState();
}

void WinNbresPremiers::ShowFileState()
{
    const std::optional<QString>& file = m_state.FichNbPrems;
    const bool usable = m_state.PrimesFileUsable();
    PushButtonFichier->setText(usable ? Localisation::Btn_ChangFich() : Localisation::Btn_SauvFich());
    ActionEditerFichier->setEnabled(usable);
    PushButtonFichier->setToolTip(
        Fncts::ShownText(usable ? Localisation::Btn_ChangFich_HT() : Localisation::Btn_SauvFich_HT()));
    StaticTextNbNbre1ers->setToolTip(usable ? AbsPath_f(*file, true)
                                            : Localisation::Txt_PasDeFichNbPremSelect());
}
