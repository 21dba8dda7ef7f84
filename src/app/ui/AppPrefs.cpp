// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file between the application object, the main window and the disk: the core reads
// and writes the text (app/core/PrefsFile.h); here its values meet the controls.
#include "app/core/PrefsFile.h"
#include "app/core/PrefsFolder.h"
#include "app/core/PrefsWriter.h"
#include "app/ui/App.h"
#include "main_window/ui/WinMain.h"
#include "messages/core/Fncts.h"
#include "messages/core/InternalError.h"
#include "messages/core/Localisation.h"
#include "primes/ui/PrimeJobs.h"
#include "primes/ui/PrimesFileGone.h"
#include "ui_services/core/AbsPath.h"
#include "ui_services/ui/MyDialogBox.h"
#include "ui_services/ui/UiHelpers.h"
#include "ui_services/ui/WindowPlacement.h"

#include <QDir>

bool App::PrefsCharger()
{
    if (!m_winMain)
        return true;
    WinMain& win = *m_winMain;
    const Busy::Mute muted = m_busy.MuteHandlers();
    const QDateTime launch = m_state.DateDuJour.value_or(QDateTime::currentDateTime());
    PrefsLoadResult loaded;
    if (m_dataFolder) {
        PrefsRemoveDeadTemporaries(*m_dataFolder);
        loaded = PrefsLoadFile(*m_dataFolder, launch);
    } else
        loaded.parsed = PrefsParse({}, launch);
    Fncts::CtrlFenetrOuv({&win});

    // Every good line is applied; a bad value keeps its setting's default.
    const Prefs& prefs = loaded.parsed.prefs;
    m_state.DateDerLaunch = prefs.dateLaunch;
    m_state.DejaDonne = prefs.dejaDonne;
    m_state.AutoCheckUpdt = prefs.autoCheckUpdt;
    m_state.WinNBP = {prefs.winNBP.begin(), prefs.winNBP.end()};
    m_state.NbreNbPparLigne = prefs.nbreNbPparLigne;
    m_state.MemoryBudget = prefs.memoryBudget;
    win.Jobs().SetMemoryBudget(prefs.memoryBudget);
    m_state.FichNbPrems.reset();
    m_fichNbPremsAbsent.clear();
    if (!prefs.fichierNbres1ers.isEmpty()) {
        if (const QString file = GetFitemAbsPath(prefs.fichierNbres1ers, true); !file.isEmpty())
            m_state.FichNbPrems = file;
        else
            m_fichNbPremsAbsent = prefs.fichierNbres1ers;
    }
    win.ApplySettings({prefs.formatAuto, prefs.listeVisible, prefs.bases, prefs.words});
    win.move(PrefsWinMainPosition(prefs, Fncts::MainScreenSize(), win.size()));
    if (const std::optional<qint32> row = PrefsLangRow(prefs.langCode))
        win.SetLanguageRow(*row);
    else
        ShowInternalError(PrefsLangErrorDetail(prefs.langCode));

    const QString path = SettingsFilePath();
    if (!m_dataFolder)
        m_settingsWritable = false;
    if (!loaded.foreignTarget.isEmpty()) {
        TellForeignSettingsLink(loaded.foreignTarget);
    } else if (!loaded.unusable.isEmpty()) {
        // Left as it is: what it holds may still be the user's, once readable again.
        m_settingsWritable = false;
        Fncts::TellCaution(
            Fncts::FillTemplate(Localisation::Txt_ReglagesInutilisables(), {path, loaded.unusable}));
    } else if (const std::optional<PrefsReadError>& bad = loaded.parsed.error) {
        constexpr qsizetype Shown = 60;
        QString line = bad->key + PrefsKeys::Separator.toString() + bad->value;
        if (line.size() > Shown)
            line = line.left(Shown) + u'…';
        Fncts::TellCaution(Fncts::FillTemplate(Localisation::Txt_ReglagesLigneInvalide(),
                                               {path, QString::number(bad->line), line}));
    }
    // A primes file on a volume that is not mounted: kept for the next start, or forgotten.
    if (!m_fichNbPremsAbsent.isEmpty()) {
        std::optional<QString> waitedFor = m_fichNbPremsAbsent;
        AskAboutGonePrimesFile(waitedFor, AbsPathDisplay(m_fichNbPremsAbsent));
        if (!waitedFor)
            m_fichNbPremsAbsent.clear();
    }
    // Without a data folder nothing is known of earlier runs, and nothing will be saved: the
    // first-run greeting would come back at every start.
    return m_dataFolder && !loaded.fileFound;
}

// Gives an empty string when there is no data folder, so a message built from it then shows no
// path.
QString App::SettingsFilePath() const
{
    return m_dataFolder ? QDir(*m_dataFolder).filePath(PrefsFileName.toString()) : QString();
}

void App::PrefsSauver(bool listOpen)
{
    if (!m_useSettingsFile || !m_settingsWritable || !m_winMain || !m_dataFolder)
        return;
    const WinMain& win = *m_winMain;
    const WinMain::Settings settings = win.CollectSettings();
    // The launch moment is the default last launch date; the list window's default place stands
    // until the window has been placed once.
    Prefs prefs = PrefsDefaults(m_state.DateDuJour.value_or(QDateTime::currentDateTime()));
    prefs.dejaDonne = m_state.DejaDonne;
    prefs.autoCheckUpdt = m_state.AutoCheckUpdt;
    prefs.winMain = std::array<qint32, 4>{win.x(), win.y(), win.width(), win.height()};
    if (const QList<qint16>& bounds = m_state.WinNBP; bounds.size() == 4)
        prefs.winNBP = {bounds[0], bounds[1], bounds[2], bounds[3]};
    prefs.listeVisible = listOpen;
    prefs.fichierNbres1ers =
        m_state.FichNbPrems ? PrefsFichierValue(*m_state.FichNbPrems) : m_fichNbPremsAbsent;
    prefs.nbreNbPparLigne = m_state.NbreNbPparLigne;
    prefs.memoryBudget = m_state.MemoryBudget;
    prefs.formatAuto = settings.formatAuto;
    prefs.langCode = win.LanguageCode();
    prefs.bases = settings.bases;
    prefs.words = settings.words;
    QString cause;
    const PrefsSaveOutcome outcome = PrefsSaveFile(*m_dataFolder, prefs, &cause);
    if (outcome == PrefsSaveOutcome::Failed)
        Fncts::TellCaution(
            Fncts::FillTemplate(Localisation::Txt_ReglagesNonEcrits(), {SettingsFilePath(), cause}));
    else if (outcome == PrefsSaveOutcome::ForeignLink)
        TellForeignSettingsLink(PrefsForeignLinkTarget(SettingsFilePath()).value_or(QString()));
}

void App::TellForeignSettingsLink(const QString& target)
{
    // Told once a run: at the start, or at the close for a link put in place meanwhile.
    m_settingsWritable = false;
    Fncts::TellCaution(
        Fncts::FillTemplate(Localisation::Txt_ReglagesLienEtranger(), {SettingsFilePath(), target}));
}
