// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGroupBox>
#include <QString>

class CopyButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

// The words panel: the number as an amount of money in words. It owns its controls, among them
// the currency names and the language; the main window gives it the number, and hears through
// OptionsChanged that the words must be written again.
class WordsPanel : public QGroupBox {
    Q_OBJECT

  public:
    explicit WordsPanel(QWidget* parent = nullptr);

    // The opening's factory defaults: the default currency names, the locale's language.
    void SetDefaults();
    // Writes the number field's text in words (ConvNbreLettresD).
    void ConvNbreLettresD(const QString& numberText);
    // Shows `text` in place of a result (an error text found by another panel).
    void ShowText(const QString& text);

  signals:
    // A currency name, the language or an option changed while the handlers are live.
    void OptionsChanged();

  private:
    void LettresOption_Changed();
    void PopupMenuLg_SelectionChanged();
    void PushButtonPressPapLettr_Pressed();
    void ResetMonnaies();
    void EnableCommands(bool on);

    CopyButton* PushButtonPressPapLettr = nullptr;
    QLineEdit* EditFieldMonnaies = nullptr;
    QLineEdit* EditFieldMonnaie = nullptr;
    QLineEdit* EditFieldCentimes = nullptr;
    QLineEdit* EditFieldCentime = nullptr;
    QPlainTextEdit* TxtAreaLettres = nullptr;
    QCheckBox* CheckBoxMajusc = nullptr;
    QComboBox* PopupMenuLg = nullptr;
    QCheckBox* CheckBoxTrUnion = nullptr;
};
