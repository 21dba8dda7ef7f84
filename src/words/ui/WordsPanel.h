// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "number/core/NumberReading.h"
#include "words/core/WordsChoices.h"
#include "words/core/WordsText.h"

#include <QGroupBox>
#include <QString>

#include <optional>

class Busy;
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
    // `busy` says whether the handlers may react and mutes them while the panel edits itself.
    explicit WordsPanel(Busy& busy, QWidget* parent = nullptr);

    // The opening's factory defaults: the default currency names, the locale's language.
    void SetDefaults();
    // The user's choices kept in the settings file.
    using Choices = WordsChoices;
    // Handlers stay quiet until the opening is done (Busy::HandlersLive).
    void ApplyChoices(const Choices& choices);
    Choices CollectChoices() const;
    // The language: the selected row's text ("en", "fr", "ch be"), and selecting a row; a row
    // that does not exist leaves the menu as it is.
    QString LanguageCode() const;
    void SetLanguageRow(qint32 row);

    // The options the words are written with: the language, the currency names and the boxes.
    // Nothing when no row of the language menu is selected.
    std::optional<WordsOptions> Options() const;

    // Writes the number read from the number field in words (ConvNbreLettresD).
    void ConvNbreLettresD(const NumberReading& number);
    // The base panel found no number it can show: the words give way to the error text.
    void ShowNotANumber();

    // The commands are held or given back (the program's Busy announces it): the panel's listed
    // controls follow.
    void EnableCommands(bool on);

  signals:
    // A currency name, the language or an option changed while the handlers are live.
    void OptionsChanged();

  private:
    Busy& m_busy;
    void CreateControls();
    void DescribeControls();
    void LayOutControls();
    void ConnectControls();
    void AddResetToCopyMenu();
    void LettresOption_Changed();
    void PopupMenuLg_SelectionChanged();
    void PushButtonPressPapLettr_Pressed();
    void ResetMonnaies();

    CopyButton* PushButtonPressPapLettr = nullptr;
    QLineEdit* EditFieldMonnaies = nullptr;
    QLineEdit* EditFieldMonnaie = nullptr;
    QLineEdit* EditFieldCentimes = nullptr;
    QLineEdit* EditFieldCentime = nullptr;
    QPlainTextEdit* TxtAreaLettres = nullptr;
    QCheckBox* CheckBoxMajusc = nullptr;
    QComboBox* PopupMenuLg = nullptr;
    QCheckBox* CheckBoxTrUnion = nullptr;
    // The currency unit, and the hundredth, is a feminine name (une livre).
    QCheckBox* CheckBoxMonnaieFem = nullptr;
    QCheckBox* CheckBoxCentimeFem = nullptr;
    // French words in the 1990 spelling (deux-cent-vingt-et-un).
    QCheckBox* CheckBoxOrtho1990 = nullptr;
};
