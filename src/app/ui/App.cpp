// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/App.h"

#include "app/core/AppVersion.h"
#include "app/core/PrefsFolder.h"
#include "app/ui/Greeting.h"
#include "app/ui/MenuBar1.h"
#include "app/ui/UpdateCheck.h"
#include "main_window/ui/WinMain.h"
#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"
#include "primes/ui/PrimeJobs.h"
#include "ui_services/core/MemeDate.h"
#include "ui_services/ui/DialogGuard.h"
#include "ui_services/ui/MovableModal.h"
#include "ui_services/ui/MyDialogBox.h"
#include "ui_services/ui/UiHelpers.h"
#include "ui_services/ui/WindowPlacement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>

#include <csignal>

namespace {
// The smallest screen the window is laid out for (netbooks, virtual machines' consoles): on a
// smaller one, some of it may stay out of sight.
constexpr QSize SmallestScreen(800, 600);
} // namespace

App::App(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("App"));
    // A write beyond the file size limit (ulimit -f) then fails with EFBIG and is told like a full
    // disk, instead of ending the program in the middle of the quit save.
    std::signal(SIGXFSZ, SIG_IGN);
    // The title of every window and dialog carries the program's name as its users know it, not
    // the executable's.
    QGuiApplication::setApplicationDisplayName(QString::fromLatin1(AppName));
    m_outerDialogOwner = DialogGuard::SetOwner(&m_busy);
}

App::~App()
{
    CloseWinMain();
    DialogGuard::SetOwner(m_outerDialogOwner);
}

WinMain& App::OpenWinMain(Opening opening)
{
    if (m_winMain)
        return *m_winMain;
    m_state.DrapOkQuit = false;
    m_state.DateDuJour = MemeDate(QDateTime::currentDateTime());
    m_useSettingsFile = opening == Opening::Program;
    m_settingsWritable = true;
    m_quitDuringOpening = false;
    Fncts::ResumeDialogs();
    m_winMain = std::make_unique<WinMain>(m_state, m_busy);
    InstallMenuBar();
    // The settings are written at the close, while the windows still hold them.
    connect(m_winMain.get(), &WinMain::ClosingAccepted, this, &App::PrefsSauver);
    bool firstRun = false;
    m_opening = true;
    if (m_useSettingsFile) {
        StartUpChecks();
        firstRun = PrefsCharger();
    }
    m_winMain->show();
    // The known primes, once the window is on screen: the progress window shows over it, and
    // the opening goes on from the load's end.
    if (m_useSettingsFile) {
        m_winMain->LoadNb1ers([this, firstRun] { FinishOpening(firstRun); });
    } else {
        FinishOpening(firstRun);
    }
    return *m_winMain;
}

void App::FinishOpening(bool firstRun)
{
    if (!m_winMain)
        return;
    // Settings that could not be read say nothing of the user's earlier runs: no greeting.
    if (m_useSettingsFile && !m_quitDuringOpening && m_settingsWritable) {
        // The greeting is modal: the window behind it shows its controls as they will be.
        m_busy.ShowEnabledBehindModal();
        GreetAtStartUp(firstRun, m_state, m_winMain.get());
    }
    m_winMain->FinishOpening();
    m_opening = false;
    // The closing asks its own questions.
    Fncts::ResumeDialogs();
    if (m_quitDuringOpening) {
        // The closing runs in the event loop, whose end is the program's.
        QTimer::singleShot(0, this, &App::RequestQuit);
        return;
    }
    // Last opening step: the automatic update check, at most once per UTC day when allowed.
    if (m_useSettingsFile)
        UpdateChecker().CheckAtStartUp(m_state.AutoCheckUpdt, m_state.DateDuJour, m_state.DateDerLaunch);
}

// The window fits the screen, scrolling its controls on a small one; below the smallest screen
// the program is made for, the user is told that some of it may be out of sight. Without a
// usable data folder the program works all the same; only its settings are not kept.
void App::StartUpChecks()
{
    const QSize screen = Fncts::MainScreenSize();
    m_winMain->FitScreen(screen);
    if (screen.width() < SmallestScreen.width() || screen.height() < SmallestScreen.height())
        Fncts::TellCaution(Fncts::FillTemplate(Localisation::Txt_EcranTropPetit(),
                                               {QString::number(screen.width()),
                                                QString::number(screen.height()),
                                                QString::number(SmallestScreen.width()),
                                                QString::number(SmallestScreen.height())}));
    DataFolderProblem folderProblem;
    m_dataFolder = DefDossAppDataPref(&folderProblem);
    if (!m_dataFolder)
        Fncts::TellCaution(Fncts::FillTemplate(Localisation::Txt_DossierReglagesInutilisable(),
                                               {folderProblem.path, folderProblem.cause}));
}

QWidget* App::MainWindow() const
{
    return m_winMain.get();
}

void App::CloseWinMain()
{
    if (m_winMain)
        m_winMain->CloseAtExit();
    m_winMain.reset();
}

void App::RequestQuitFromSystem()
{
    m_state.QuitFromSystem = true;
    RequestQuit();
}

void App::RequestQuit()
{
    // The modal windows up close as their cancel answer; a load under way stops, keeping what it
    // read, and a save goes on to its end.
    MovableModal::StopAllForQuit();
    if (m_opening) {
        // The quit is carried out once the opening is over; its messages and questions end now
        // unanswered (a question about the primes file leaves it as it was), and the greeting.
        m_quitDuringOpening = true;
        Fncts::EndDialogsForQuit();
        EndGreeting();
        return;
    }
    if (m_winMain && m_winMain->Jobs().TellingDamage()) {
        // The message of damage found in the file while the program was used ends unanswered;
        // the quit goes on once it has closed, its own questions asked as at any quit.
        Fncts::EndDialogsForQuit();
        if (m_quitAfterDamageMessage)
            return;
        m_quitAfterDamageMessage = true;
        connect(
            &m_winMain->Jobs(),
            &PrimeJobs::DamageToldEnded,
            this,
            [this] {
                m_quitAfterDamageMessage = false;
                Fncts::ResumeDialogs();
                if (m_winMain)
                    m_winMain->RequestQuit();
            },
            Qt::SingleShotConnection);
        return;
    }
    if (m_busy.DialogOpen()) {
        // A message, question or file dialog of the running program: those up close unanswered
        // and the quit goes on once the last dialog or window has gone, its own questions asked as
        // at any quit. (A window of the primes file's work waits by itself: the quit goes on from
        // the work's end.)
        Fncts::EndDialogsForQuit();
        WhenModalsClosed([this] {
            if (m_winMain)
                m_winMain->RequestQuit();
        });
        return;
    }
    if (m_winMain)
        m_winMain->RequestQuit();
}

void App::WhenModalsClosed(std::function<void()> then)
{
    if (m_quitAfterModals)
        return;
    m_quitAfterModals = true;
    // From the event loop, once the code after the last dialog has gone on.
    connect(
        &m_busy,
        &Busy::ModalsClosed,
        this,
        [this, then = std::move(then)] {
            m_quitAfterModals = false;
            Fncts::ResumeDialogs();
            then();
        },
        Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
}
