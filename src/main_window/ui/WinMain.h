// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window: one decimal number, shown three ways at once.
//
// From a keystroke to the three panels
//   A key typed in EditFieldNbre passes its validator (twelve figures, two decimals, no sign),
//   then EditFieldNbre_TextChanged starts the 20 ms single-shot TimerTempo (only while the field
//   is being edited and the handlers are live, AinitProg). Keystrokes that fall while it is
//   pending share one shot. TimerTempo_Action runs ChangeNbre, or re-arms itself every 20 ms
//   while a computation runs (CalculEnCours), so that the latest number is dispatched once at
//   its end. ChangeNbre runs the base panel ConvNbreBaseD first, then, when the field holds a
//   number or nothing, the decomposition DecompPremDeb(false) and the words ConvNbreLettresD.
//   A number typed in the origin-base field EditFieldBaseOrg takes the same timer with
//   DrapTimerNbre false; ConvNbreBaseD then writes the decimal value into EditFieldNbre, and the
//   decomposition and the words follow it.
//
// How a background job comes back
//   DecompPremDeb decomposes at once, under a half-second deadline, while the number lies beyond
//   the prime table; otherwise, or when the user presses "Décomposer", it shows "…", holds the
//   commands (DrapMenu false, App::EnableMenuBoutons), sets a busy cursor and starts
//   ThreadDecPrems. That thread only reads ThrPn1 and ArretUrg and writes Nbre_Decompose and the
//   prime table; at its end it sets ThrNo and posts a queued call that starts TimerThr on this
//   thread. TimerThr_Action polls every 50 ms until the thread has finished and no dialog is on
//   screen (DrapDiagBox), then shows the result (DecompPremFin), gives the commands back and
//   clears CalculEnCours. Escape sets ArretUrg, which the computation reads after each division.
//
// The panels are methods of this class defined in their subsystem's ui folder:
//   words/ui (ConvNbreLettresD), bases/ui (ConvNbreBaseD), primes/ui (DecompPremDeb, TimerThr).

#include "primes/core/PrimeTable.h"

#include <QMainWindow>
#include <QString>

#include <array>
#include <atomic>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QThread;
class QTimer;
class CopyButton;
class ProgressWheel;

// Puts the caret after the last character of a field that has just received the focus.
void PutCaretAtEnd(QLineEdit* field);

class WinMain : public QMainWindow {
    Q_OBJECT

  public:
    explicit WinMain(QWidget* parent = nullptr);
    ~WinMain() override;

    // The single main window, or null before it is built and after it is gone.
    static WinMain* Instance();

    // Number entry and dispatch.
    void ChangeNbre();
    QString FormatNbre(QStringView text, bool grouped) const;
    QString FormatType(QStringView text, qint16 base, bool grouped) const;

    // The three panels.
    void ConvNbreLettresD();
    void ConvNbreBaseD();
    void DecompPremDeb(bool force);
    void DecompPremFin(quint64 n);

    // Test seam: runs on the worker thread at the start of each background decomposition, so
    // that a test can hold a job running. Empty in the program.
    static std::function<void()> BeforeDecompJob;
    // Test seams for the two consistency checks, which the conversions themselves never fail:
    // AlterBaseResult may change the destination digits before they are shown and compared with
    // the conversion from decimal; AlterDecompFactors (UI thread) may change the factors of n
    // before they are shown and multiplied back. Empty in the program.
    static std::function<void(QString& digits)> AlterBaseResult;
    static std::function<void(quint64 n, std::vector<quint64>& factors)> AlterDecompFactors;

    // Controls, named as the program knows them.
    QLineEdit* EditFieldNbre = nullptr;
    QLabel* StaticTextEnBase10 = nullptr;
    QCheckBox* CheckBoxFormatAuto = nullptr;
    ProgressWheel* ProgressWheel1 = nullptr;

    QGroupBox* GroupBoxLettre = nullptr;
    CopyButton* PushButtonPressPapLettr = nullptr;
    QLineEdit* EditFieldMonnaies = nullptr;
    QLineEdit* EditFieldMonnaie = nullptr;
    QLineEdit* EditFieldCentimes = nullptr;
    QLineEdit* EditFieldCentime = nullptr;
    QPlainTextEdit* TxtAreaLettres = nullptr;
    QCheckBox* CheckBoxMajusc = nullptr;
    QComboBox* PopupMenuLg = nullptr;
    QCheckBox* CheckBoxTrUnion = nullptr;

    QGroupBox* GroupBox1 = nullptr;
    QComboBox* PopupMenuBaseOrg = nullptr;
    QComboBox* PopupMenuBaseDest = nullptr;
    std::array<QRadioButton*, 2> RadioButton09AZ{};
    CopyButton* PushButtonPressPapBOrg = nullptr;
    CopyButton* PushButtonPressPapBDest = nullptr;
    QLineEdit* EditFieldBaseDest = nullptr;
    QLineEdit* EditFieldBaseOrg = nullptr;

    QGroupBox* GroupBox2 = nullptr;
    QPushButton* PushButtDecomposer = nullptr;
    CopyButton* PushButtonPressPapPrem = nullptr;
    QPlainTextEdit* TxtAreaDecomp1er = nullptr;
    QPushButton* SegButtListNb1ers = nullptr;

    QTimer* TimerTempo = nullptr;
    QTimer* TimerQuit = nullptr;
    QTimer* TimerThr = nullptr;
    QThread* ThreadDecPrems = nullptr;

    // Properties.
    PrimeTable Nbres_Premiers;
    quint32 Nb_NbrePcharg = 0;
    quint64 NbreMax = 999'999'999'999ULL;
    std::vector<quint64> Nbre_Decompose;
    bool CalculEnCours = false;
    std::atomic<qint16> ThrNo{0};
    quint64 ThrPn1 = 0;
    qint64 TicksFinCalc = 0;
    QString MemErrConv;
    QString MemErrDecomp;
    bool FocusNbre = false;
    bool FocusBase = false;
    bool DrapTimerNbre = true;
    qint16 NbreNbPparLigne = 0;

    // Event handlers.
    void EditFieldNbre_FocusReceived();
    void EditFieldNbre_FocusLost();
    void EditFieldNbre_TextChanged();
    bool EditFieldNbre_KeyDown(int key);
    void TimerTempo_Action();
    void CheckBoxFormatAuto_ValueChanged();

    void LettresOption_Changed();
    void PopupMenuLg_SelectionChanged();
    void PushButtonPressPapLettr_Pressed();
    void ResetMonnaies();

    void EditFieldBaseOrg_FocusReceived();
    void EditFieldBaseOrg_FocusLost();
    void EditFieldBaseOrg_TextChanged();
    void PopupMenuBaseOrg_SelectionChanged();
    void RadioButton09AZ_ValueChanged();
    void PushButtonPressPapBOrg_Pressed();
    void PushButtonPressPapBDest_Pressed();

    void PushButtDecomposer_Pressed();
    void PushButtonPressPapPrem_Pressed();
    void SegButtListNb1ers_Pressed();
    void ThreadDecPrems_Run();
    void TimerThr_Action();
    void TimerQuit_Action();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildNumberRow(class QBoxLayout* layout);
    QGroupBox* BuildBasePanel();
    QGroupBox* BuildDecompPanel();
    QGroupBox* BuildWordsPanel();
    void ConnectHandlers();
    void ConnectWordsHandlers();
    void ConnectBaseHandlers();
    void ConnectDecompHandlers();
    void Event_Opening();
    bool Event_KeyDown(int key);
    QStringView CurrentAlphabet() const;
    void StartDispatch();
    void FollowNumberField();
    void ConvertAgainFromSource();
    void MatchEditStateToFocus();
    void StartDecompThread(quint64 n);
    void JoinDecompThread();

    QString lastTextNbre_;
    QString lastTextBaseOrg_;
    bool busyCursor_ = false;
};
