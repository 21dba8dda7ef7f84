// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class WordsPanel;

// "Lire un montant en lettres…": a view on the words core's reader and comparer. As the user
// types or pastes words, it shows the amount in figures (or why it cannot be read, naming the
// word), the usages in which the words are right, and, for the usage chosen in the words panel,
// each difference from what the program writes with its rule. Its button hands the figures to
// the main window's number field (FiguresChosen).
class WinLireMontant : public QWidget {
    Q_OBJECT

  public:
    // `panel` gives the usage and the user's currency names; the window follows its changes.
    explicit WinLireMontant(const WordsPanel& panel, QWidget* parent = nullptr);

    // Shows the window, raised, its field focused.
    void Open();

  signals:
    // The user asked to put the amount in the number field: its plain figures, in the locale's
    // decimal form ("280000,50").
    void FiguresChosen(const QString& figures);

  private:
    const WordsPanel& m_panel;
    QLineEdit* EditFieldMontantLettres = nullptr;
    QLabel* LabelMontantChiffres = nullptr;
    QLabel* LabelUsagesCorrects = nullptr;
    QLabel* LabelUsageChoisi = nullptr;
    QPlainTextEdit* TxtAreaRegles = nullptr;
    QPushButton* PushButtonVersNombre = nullptr;
    QString m_figures; // of the last reading; empty when it failed

    // Reads the field again and shows what the core finds.
    void Refresh();
    void PushButtonVersNombre_Pressed();
};
