// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "primes/core/ListeNbres1ers.h"

#include <QWidget>

class Busy;
class ListNumberField;
class PrimeJobs;
struct ProgramState;
class ProgressWheel;
class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The prime list window: grows the range of primes the program answers for up to a limit, at once
// by counting (PrimeJobs::ExtendKnown), and shows a stretch of at most 2000 of them, six per line.
// It also holds the primes-per-line count of the primes file and the file button.
//
// The main window creates it on first use and shows or closes it from its "Liste" segment. It reads
// and changes the program's shared state (the primes file, its own bounds, the per-line count) and
// tells the main window what it needs through signals, so that it knows neither the main window
// nor the application object.
class WinNbresPremiers : public QWidget {
    Q_OBJECT

  public:
    static constexpr int WindowWidth = 520;
    static constexpr int MinHeight = 400;
    static constexpr int InitialHeight = 585;
    // Figures of the rank fields.
    static constexpr int RankFigures = 11;

    WinNbresPremiers(PrimeJobs& jobs, Busy& busy, ProgramState& state, QWidget* parent = nullptr);
    ~WinNbresPremiers() override;

    // Shows the window, running its opening (Event_Opening) when it was not shown.
    void Open();
    // Asks the window to close as the application quits (Event_CancelClosing with quitAsked
    // true); true when it closed.
    bool CloseAsAppQuits();
    // The window is open on the screen (what the settings record at the quit).
    bool IsOpen() const { return isVisible(); }

    // Which stretch FaireListe shows: from the first rank field on, or the stretch that ends at the
    // last rank field (see ListeNbres1ers::ChooseStretch).
    enum class Keep { Start, End };
    // Whether FaireListe rebuilds the list in any case, or only when the table has grown since.
    enum class Rebuild { Always, IfGrown };
    // Rebuilds the list, the count label and the rank fields.
    void FaireListe(Rebuild rebuild, Keep keep);
    // Commits the per-line field into the shared NbreNbPparLigne; a 0 becomes 10 with a message.
    void DefNbreNbPparLigne();
    // Format Auto changed: the three number fields show their text in the new pattern.
    void SetGrouped(bool grouped);

    // What the file button does: the user chooses a primes file to read (the file is usable and
    // no Shift, or it is not and Shift is down), chooses where to save the table (the other
    // way round), or, with Alt, opens the file in the system's editor.
    enum class FileCommand { ChooseFile, SaveToFile, EditFile };
    static FileCommand FileButtonCommand(bool fileUsable, Qt::KeyboardModifiers keys);
    // Carries a file command out, then shows the file state on the button and the count label;
    // WinNbresPremiersFile.cpp.
    void Btn_Fich(FileCommand command);
    void ShowFileState();

    // The commands are held or given back: the window's listed controls follow.
    void EnableCommands(bool on);

  signals:
    // The window opened or closed: the main window's "Liste" segment follows, without its handler.
    void ListShown(bool shown);
    // A close while a computation runs: the main window asks whether to stop it and quit.
    void StopAndQuitAsked();
    // The application asked for a quit before its quit sequence began: the main window's quit
    // timer goes on with it once the running work has ended.
    void QuitGoesOn();

  public:
    // Event handlers, under the program's names.
    void PushButtonCalcPrems_Pressed();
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
    bool Event_CancelClosing(bool quitAsked);
    bool Event_KeyDown(int key);
    void RestoreBounds();
    void SetColumns(quint64 largest);
    QString Number(qint64 value) const;

    PrimeJobs& m_jobs;
    Busy& m_busy;
    ProgramState& m_state;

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

    // Index of the last prime when the list was last built.
    qint64 m_indDerPrem = 0;
    bool m_grouped = true;
    // The close under way was asked by the application's quit.
    bool m_quitAsked = false;
};
