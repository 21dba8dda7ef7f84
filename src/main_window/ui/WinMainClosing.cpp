// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's closing, which is the program's shut-down (see the overview in WinMain.h).
#include "main_window/ui/WinMain.h"

#include "messages/core/Fncts.h"
#include "messages/core/InternalError.h"
#include "messages/core/Localisation.h"
#include "primes/core/PrimesFile.h"
#include "primes/ui/DecompPanel.h"
#include "primes/ui/PrimeJobs.h"
#include "primes/ui/SaveToChosenFile.h"
#include "primes/ui/WinChargSauvNb1ers.h"
#include "primes/ui/WinNbresPremiers.h"
#include "ui_services/ui/Busy.h"
#include "ui_services/ui/MyDialogBox.h"
#include "ui_services/ui/QuitApplication.h"
#include "ui_services/ui/QuitSequence.h"
#include "ui_services/ui/Sounds.h"
#include "ui_services/ui/UiHelpers.h"
#include "ui_services/ui/WindowPlacement.h"

#include <QCloseEvent>
#include <QTimer>

namespace {

// A save larger than this (a gigabyte) is not the default answer of the quit's question.
constexpr quint64 LargeSaveBytes = 1'000'000'000;

} // namespace

void WinMain::LoadNb1ers(std::function<void()> then)
{
    WinChargSauvNb1ers::LoadNb1ers(*m_jobs, m_state, this, std::move(then));
}

void WinMain::SaveNb1ers(std::function<void(bool)> then)
{
    WinChargSauvNb1ers::SaveNb1ers(*m_jobs, m_state, this, std::move(then));
}

void WinMain::RequestQuit()
{
    Event_CancelClosing(true);
}

void WinMain::CloseAtExit()
{
    if (m_state.DrapOkQuit)
        return;
    // No event loop will finish the job: it is stopped and taken over here, so that the primes it
    // found are offered like any others.
    m_jobs->StopAndFinish();
    // So is the primes file's work; a quit save carried out so goes on with the quit.
    if (m_busy.JobUnderWay())
        m_busy.DeliverNow();
    if (m_state.DrapOkQuit)
        return;
    m_quit->CancelGoOn();
    m_quit->Take(QuitEvent::JobEnded);
    m_busy.FreeForClose();
    close();
    // A save that the closing started is carried out here, with no event loop to end it.
    if (m_busy.JobUnderWay())
        m_busy.DeliverNow();
}

void WinMain::closeEvent(QCloseEvent* event)
{
    if (Event_CancelClosing(m_quitAsked))
        event->ignore();
    else
        event->accept();
}

// A close while a computation runs: the user may stop it and quit the program, which then quits
// once the computation has ended.
void WinMain::AskStopAndQuit()
{
    const qint16 answer = Fncts::Ask(Localisation::Txt_CalculEnCours(),
                                     Localisation::Btn_StopEtQuit(),
                                     Localisation::Btn_NePasQuit(),
                                     {},
                                     Fncts::IconCaution);
    m_quit->Take(QuitEvent::Asked);
    if (answer == Fncts::BtnAction) {
        TimerTempo->stop();
        m_jobs->RequestStop();
        Fncts::PlayT(Fncts::Zoum, true);
        m_quit->Take(QuitEvent::JobRunning);
        m_quit->GoOnSoon();
    } else {
        m_quit->Take(QuitEvent::CalledOff);
    }
}

bool WinMain::Event_CancelClosing(bool quitAsked)
{
    if (m_state.DrapOkQuit) {
        if (!quitAsked)
            ShowInternalError(QStringLiteral("The application should be quitting!"));
        return false;
    }
    if (quitAsked) {
        m_quit->GoOnSoon();
        return true;
    }
    if (m_jobs->CalculEnCours()) {
        AskStopAndQuit();
        return true;
    }
    if (!m_busy.CommandsFree()) {
        Fncts::BeepNbT(1);
        return true;
    }
    bool save = false;
    // The per-line count typed in the list window counts for the save below, as it would once
    // the field is left.
    if (m_winNbresPremiers != nullptr && m_winNbresPremiers->isVisible())
        m_winNbresPremiers->DefNbreNbPparLigne();
    const bool opened = m_busy.HandlersLive();
    m_quit->Take(QuitEvent::Asked);
    if (opened) {
        const std::optional<bool> asked =
            m_state.QuitFromSystem ? std::optional<bool>(NewPrimesToKeep()) : AskToSaveNewPrimes();
        if (!asked) {
            m_quit->Take(QuitEvent::CalledOff);
            return true;
        }
        save = *asked;
    }
    if (!save) {
        m_quit->Take(QuitEvent::NothingToSave);
        AcceptClosing(opened);
        return true;
    }
    // The closing goes on from the save's end. A save that fails keeps the program open: the
    // user was told, and may choose another file from the prime list window instead of losing
    // the primes.
    m_quit->Take(QuitEvent::SaveChosen);
    const auto closeOnceWritten = [this, opened](bool written) {
        m_quit->Take(written ? QuitEvent::Saved : QuitEvent::SaveFailed);
        // The system waits for no choice of another file: the old file stays whole.
        if (written || m_state.QuitFromSystem)
            AcceptClosing(opened);
    };
    // No usable file: the primes go where the user chooses (a save command failed there before);
    // no place chosen keeps the program open too.
    if (!m_state.PrimesFileUsable()) {
        SaveToChosenFile(*m_jobs, m_state, this, closeOnceWritten);
        return true;
    }
    SaveNb1ers(closeOnceWritten);
    return true;
}

void WinMain::AcceptClosing(bool opened)
{
    m_state.DrapOkQuit = true;
    const bool listOpen = m_winNbresPremiers != nullptr && m_winNbresPremiers->IsOpen();
    if (listOpen)
        CloseListWindow();
    if (opened)
        emit ClosingAccepted(listOpen);
    m_quit->Take(QuitEvent::SettingsWritten);
    m_busy.QuitBegun();
    m_quit->GoOnSoon();
}

bool WinMain::NewPrimesToKeep() const
{
    return m_jobs->Table() != nullptr && m_jobs->NewPrimesCount() > 0 && m_state.PrimesFileUsable();
}

std::optional<bool> WinMain::AskToSaveNewPrimes()
{
    const PrimeTable* table = m_jobs->Table();
    if (table == nullptr)
        return false;
    const qint64 n = m_jobs->NewPrimesCount();
    if (n < 0) {
        ShowInternalError(QStringLiteral("WinMain.Close, Nb1ersEnPlus = ") + QString::number(n));
        return false;
    }
    // Without a usable primes file the new primes have nowhere to go: the first-run message told
    // the user to choose one. Once the user asked to save them to a new file that could not be
    // written, they are offered all the same: the user wanted them kept.
    const std::optional<QString> target =
        m_state.PrimesFileUsable() ? m_state.FichNbPrems : m_state.UnsavedTo;
    if (n == 0 || !target)
        return false;
    Fncts::BeepNbT(1);
    const QString count = FormatNbre(QString::number(n), true).trimmed();
    const QString question = Fncts::FracTexte(Localisation::Txt_IlYaNouvNbPrem(), 1) + count +
                             Fncts::FracTexte(Localisation::Txt_IlYaNouvNbPrem(), 2);
    // What saving would take: the whole file is written again, every prime known.
    const KnownPrimes& known = m_jobs->Known();
    const quint64 bytes = PrimesFileBytes(known.upTo(), known.count(), m_state.NbreNbPparLigne);
    const QString room = PrimesFileRoomText(*target, bytes);
    if (bytes > LargeSaveBytes) {
        // The size comes first, and neither Return nor Escape writes it or loses the primes.
        const QString sized =
            Fncts::FillTemplate(Localisation::Txt_EnregFichDe(), {PrimesFileSizeText(bytes)}) + u'\r' +
            question;
        const qint16 answer = Fncts::Ask(sized,
                                         Localisation::Btn_NePasQuit(),
                                         Localisation::Btn_NePasEnreg(),
                                         Localisation::Btn_Enreg(),
                                         Fncts::IconCaution,
                                         room,
                                         Fncts::BtnAction);
        if (answer == Fncts::BtnAction || answer == Fncts::BtnNone)
            return std::nullopt;
        return answer == Fncts::BtnAlternate;
    }
    // Escape stays: the answer that loses the primes is the one that must be chosen.
    const qint16 answer = Fncts::Ask(question,
                                     Localisation::Btn_Enreg(),
                                     Localisation::Btn_NePasQuit(),
                                     Localisation::Btn_NePasEnreg(),
                                     Fncts::IconNote,
                                     room);
    if (answer == Fncts::BtnCancel || answer == Fncts::BtnNone)
        return std::nullopt;
    return answer == Fncts::BtnAction;
}

void WinMain::GoOnWithQuit()
{
    if (m_state.DrapOkQuit) {
        m_quitAsked = true;
        close();
        Fncts::QuitApplication();
        return;
    }
    if (m_jobs->CalculEnCours()) {
        // The system waits for no computation: it stops, keeping what it found.
        if (m_state.QuitFromSystem)
            m_jobs->RequestStop();
        // Told by the job's end (PrimeJobs::Idle).
        m_quit->Take(QuitEvent::JobRunning);
        return;
    }
    m_busy.FreeForClose();
    close();
}
