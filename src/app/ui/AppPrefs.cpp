// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file between the application object, the main window and the disk: the core reads
// and writes the text (app/core/PrefsFile.h); here its values meet the controls.
#include "app/core/PrefsFile.h"
#include "app/core/PrefsWriter.h"
#include "app/ui/App.h"
#include "main_window/ui/WinMain.h"
#include "messages/core/InternalError.h"
#include "ui_services/core/AbsPath.h"
#include "ui_services/ui/ProgramFlags.h"
#include "ui_services/ui/UiHelpers.h"
#include "ui_services/ui/WindowPlacement.h"

namespace {

WinMain::Settings WindowSettings(const Prefs& prefs)
{
    WinMain::Settings settings;
    settings.formatAuto = prefs.formatAuto;
    settings.nbreNbPparLigne = prefs.nbreNbPparLigne;
    settings.memoryBudget = prefs.memoryBudget;
    settings.listSelected = prefs.listeVisible;
    settings.bases = {prefs.baseOrgRow, prefs.baseDestRow, prefs.radio09AZ};
    settings.words = {prefs.majuscule,
                      prefs.traitUnion,
                      prefs.monnaie,
                      prefs.centime,
                      prefs.monnaies,
                      prefs.centimes,
                      prefs.monnaieFeminin,
                      prefs.centimeFeminin};
    return settings;
}

} // namespace

bool App::PrefsCharger()
{
    if (!m_winMain)
        return true;
    WinMain& win = *m_winMain;
    const HandlersMuted muted;
    const QDateTime launch = DateDuJour.value_or(QDateTime::currentDateTime());
    const PrefsLoadResult loaded =
        DossierPref
            ? PrefsLoadFile(*DossierPref, launch)
            : PrefsLoadResult{
                  true, {PrefsDefaults(launch), true, PrefsReadError{{}, QStringLiteral("no folder"), 0}}};
    AffHelpTag = loaded.parsed.affHelpTag;
    Fncts::CtrlFenetrOuv({&win});

    // The reader has already stopped at a bad line: what it hands over is the defaults and the
    // lines before that one, which stay applied whatever follows.
    const Prefs& prefs = loaded.parsed.prefs;
    DateDerLaunch = prefs.dateLaunch;
    DejaDonne = prefs.dejaDonne;
    AutoCheckUpdt = prefs.autoCheckUpdt;
    WinNBP = {prefs.winNBP.begin(), prefs.winNBP.end()};
    FichNbPrems.reset();
    if (!prefs.fichierNbres1ers.isEmpty()) {
        if (const QString file = GetFitemAbsPath(prefs.fichierNbres1ers, true); !file.isEmpty())
            FichNbPrems = file;
    }
    win.ApplySettings(WindowSettings(prefs));

    if (loaded.parsed.error) {
        Fncts::BeepNbT(3);
        ShowInternalError(PrefsReadError::Message());
        return true;
    }
    win.move(PrefsWinMainPosition(prefs, ScreenSize(), win.size()));
    if (const std::optional<qint32> row = PrefsLangRow(prefs.langCode))
        win.SetLanguageRow(*row);
    else
        ShowInternalError(PrefsLangErrorDetail(prefs.langCode));
    return !loaded.fileFound;
}

void App::PrefsSauver(bool listOpen)
{
    if (!m_useSettingsFile || !m_winMain || !DossierPref)
        return;
    const WinMain& win = *m_winMain;
    const WinMain::Settings settings = win.CollectSettings();
    Prefs prefs;
    prefs.dateLaunch = DateDuJour.value_or(QDateTime::currentDateTime());
    prefs.dejaDonne = DejaDonne;
    prefs.autoCheckUpdt = AutoCheckUpdt;
    prefs.winMain = std::array<qint32, 4>{win.x(), win.y(), win.width(), win.height()};
    prefs.majuscule = settings.words.majuscule;
    if (WinNBP.size() == 4)
        prefs.winNBP = {WinNBP[0], WinNBP[1], WinNBP[2], WinNBP[3]};
    prefs.listeVisible = listOpen;
    prefs.fichierNbres1ers = FichNbPrems ? PrefsFichierValue(*FichNbPrems) : QString();
    prefs.nbreNbPparLigne = settings.nbreNbPparLigne;
    prefs.baseOrgRow = settings.bases.baseOrgRow;
    prefs.baseDestRow = settings.bases.baseDestRow;
    prefs.radio09AZ = settings.bases.alphabet;
    prefs.formatAuto = settings.formatAuto;
    prefs.traitUnion = settings.words.traitUnion;
    prefs.langCode = win.LanguageCode();
    prefs.monnaie = settings.words.monnaie;
    prefs.centime = settings.words.centime;
    prefs.monnaies = settings.words.monnaies;
    prefs.centimes = settings.words.centimes;
    prefs.monnaieFeminin = settings.words.monnaieFeminin;
    prefs.centimeFeminin = settings.words.centimeFeminin;
    prefs.memoryBudget = settings.memoryBudget;
    if (PrefsSaveFile(*DossierPref, prefs) == PrefsSaveOutcome::Failed) {
        Fncts::BeepNbT(3);
        ShowInternalError(PrefsSaveErrorDetail());
    }
}
