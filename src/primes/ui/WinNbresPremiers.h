// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "primes/core/ListeNbres1ers.h"
#include "primes/core/NbresPremCalc.h"

#include <QList>
#include <QSize>
#include <QWidget>

#include <functional>
#include <optional>

class ListNumberField;
class PrimeJobs;
class ProgressWheel;
class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

// The prime list window: extends the shared prime table up to a limit on the worker thread of
// PrimeJobs (job 4) and shows a stretch of at most 2000 of its primes, six per line. It also
// holds the primes-per-line count of the primes file and the file button.
//
// The main window creates it on first use and shows or closes it from its "Liste" segment. What
// the window needs of the rest of the program comes through Hooks, so that it knows neither the
// main window nor the application object.
//
// A computation: PushButtonCalcPrems_Pressed has PrimeJobs start the extension (the commands are
// held meanwhile); a UI-thread timer reads the job's progress into ProgressBarCalc; PrimeJobs
// announces the end (PrimeListDone) on the UI thread, and ButtCalcPremsFin shows the new list.
class WinNbresPremiers : public QWidget {
    Q_OBJECT

  public:
    struct Hooks {
        // Format Auto of the main window: the numbers are grouped by three.
        std::function<bool()> grouped;
        // The main window's NbreNbPparLigne (primes per line of the primes file).
        std::function<qint16()> nbreNbPparLigne;
        std::function<void(qint16)> setNbreNbPparLigne;
        // Selects or deselects the main window's "Liste" segment without running its handler.
        std::function<void(bool)> setListSegment;
        // The main window's question while a computation runs: stop it and quit, or stay.
        std::function<void()> askStopAndQuit;
        // The main window's quit timer started once: it quits once the running work has ended.
        std::function<void()> startQuitTimer;
        // The application's quit sequence has begun (App::DrapOkQuit).
        std::function<bool()> quitting;
        // The remembered primes file is usable (PasNil_Existe_Alias of App::FichNbPrems).
        std::function<bool()> fileUsable;
        // The remembered primes file itself (App::FichNbPrems), which the file button changes.
        std::function<std::optional<QString>&()> primesFile;
        // Left, top, width and height of this window (App::WinNBP), read at the opening and
        // written at the close.
        std::function<QList<qint16>()> bounds;
        std::function<void(const QList<qint16>&)> setBounds;
        // The main screen's size.
        std::function<QSize()> screenSize;
    };

    static constexpr int WindowWidth = 520;
    static constexpr int MinHeight = 400;
    static constexpr int InitialHeight = 585;

    WinNbresPremiers(PrimeJobs& jobs, Hooks hooks, QWidget* parent = nullptr);
    ~WinNbresPremiers() override;

    // Shows the window, running its opening (Event_Opening) when it was not shown.
    void Open();
    // Asks the window to close as the application quits (Event_CancelClosing with appQuitting
    // true); true when it closed.
    bool CloseAsAppQuits();

    // Rebuilds the list, the count label and the rank fields (see ListeNbres1ers::ChooseStretch).
    // Without `force`, nothing happens unless the table has grown since the last build.
    void FaireListe(bool force, bool keepStart);
    // Commits the per-line field into the main window's NbreNbPparLigne; a 0 becomes 10 with a
    // message.
    void DefNbreNbPparLigne();
    // Format Auto changed: the three number fields show their text in the new pattern.
    void SetGrouped(bool grouped);

    // The file button's action (file usable, Alt key down, Shift key down) and the file state
    // shown on the button and the count label; WinNbresPremiersFile.cpp.
    void Btn_Fich(bool fileUsable, bool altKey, bool shiftKey);
    void ShowFileState();

    // Controls the primes file commands work with.
    QPushButton* FileButton() const { return PushButtonFichier; }
    QLabel* CountLabel() const { return StaticTextNbNbre1ers; }
    QLineEdit* LastRankField() const;
    ProgressWheel* BusyWheel() const { return ProgressWheel2; }

    // Index of the last prime when the list was last built.
    qint64 Ind_DerPrem() const { return m_indDerPrem; }

    // Event handlers, under the program's names.
    void PushButtonCalcPrems_Pressed();
    void ButtCalcPremsFin(PremCalcResult result);
    void PushButtonFichier_Pressed();
    bool EditFieldFin_KeyDown(int key);
    bool EditFieldAffDu_KeyDown(int key);
    bool EditFieldAffAu_KeyDown(int key);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildControls();
    void Event_Opening();
    bool Event_CancelClosing(bool appQuitting);
    bool Event_KeyDown(int key);
    void RestoreBounds();
    void EnableCommands(bool on);
    void ShowProgress();
    void SetComputing(bool on);
    void SetColumns(quint64 largest);
    QString Number(qint64 value) const;

    PrimeJobs& m_jobs;
    Hooks m_hooks;

    QPushButton* PushButtonCalcPrems = nullptr;
    ListNumberField* EditFieldFin = nullptr;
    QLabel* StaticTextAffDu = nullptr;
    ListNumberField* EditFieldAffDu = nullptr;
    QLabel* StaticTextAffAu = nullptr;
    ListNumberField* EditFieldAffAu = nullptr;
    QLabel* StaticTextEme = nullptr;
    QPlainTextEdit* TxtAreaListeNbres1ers = nullptr;
    QLabel* StaticTextNbNbre1ers = nullptr;
    QLineEdit* EditFieldNbNbresLigne = nullptr;
    QPushButton* PushButtonFichier = nullptr;
    // The file button's context menu item: the file in the system's editor, as Alt-click does.
    QAction* ActionEditerFichier = nullptr;
    ProgressWheel* ProgressWheel2 = nullptr;
    QProgressBar* ProgressBarCalc = nullptr;
    QTimer* TimerProgress = nullptr;

    qint64 m_indDerPrem = 0;
    quint64 m_calcFrom = 0;  // the table's last prime when the computation started
    quint64 m_calcLimit = 0; // the computation's limit
    bool m_computing = false;
    bool m_appQuitting = false;
};
