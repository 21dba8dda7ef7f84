// SPDX-License-Identifier: GPL-3.0-or-later
// The words panel of the main window: the number as an amount of money in words.
#include "main_window/ui/WinMain.h"

#include "main_window/ui/CopyButton.h"
#include "main_window/ui/ProgramFlags.h"
#include "messages/core/InternalError.h"
#include "messages/core/Localisation.h"
#include "ui_services/ui/MyDialogBox.h"
#include "ui_services/ui/Sounds.h"
#include "ui_services/ui/UiHelpers.h"
#include "words/core/WordsText.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

void WinMain::ConnectWordsHandlers()
{
    for (QLineEdit* field : {EditFieldMonnaies, EditFieldMonnaie, EditFieldCentimes, EditFieldCentime}) {
        connect(field, &QLineEdit::textChanged, this, &WinMain::LettresOption_Changed);
    }
    connect(CheckBoxMajusc, &QCheckBox::toggled, this, &WinMain::LettresOption_Changed);
    connect(CheckBoxTrUnion, &QCheckBox::toggled, this, &WinMain::LettresOption_Changed);
    connect(PopupMenuLg, &QComboBox::currentIndexChanged, this, &WinMain::PopupMenuLg_SelectionChanged);
    connect(PushButtonPressPapLettr, &QPushButton::clicked, this, &WinMain::PushButtonPressPapLettr_Pressed);

    // Several window managers keep Alt-click for themselves: the reset is also in the button's
    // context menu.
    auto* reset = new QAction(Localisation::Menu_ResetMonnaiDef(), PushButtonPressPapLettr);
    reset->setObjectName(QStringLiteral("ActionResetMonnaies"));
    connect(reset, &QAction::triggered, this, &WinMain::ResetMonnaies);
    PushButtonPressPapLettr->addAction(reset);
    PushButtonPressPapLettr->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void WinMain::ConvNbreLettresD()
{
    const std::optional<WordsLanguage> language = WordsLanguageFromRow(PopupMenuLg->currentText());
    if (!language) {
        // One report per conversion, the whole part and the cents.
        const QString detail = QStringLiteral("ConvNbreLettresD, PopupMenuLg.SelectedRow = '") +
                               PopupMenuLg->currentText() + u'\'';
        ShowInternalError(detail);
        ShowInternalError(detail);
        return;
    }
    WordsOptions options;
    options.language = *language;
    options.names = {EditFieldMonnaie->text(),
                     EditFieldMonnaies->text(),
                     EditFieldCentime->text(),
                     EditFieldCentimes->text()};
    options.hyphens = CheckBoxTrUnion->isChecked();
    options.capital = CheckBoxMajusc->isChecked();
    TxtAreaLettres->setPlainText(WordsText(EditFieldNbre->text(), options, QLocale()));
}

void WinMain::LettresOption_Changed()
{
    if (Flags::AinitProg)
        ConvNbreLettresD();
}

void WinMain::PopupMenuLg_SelectionChanged()
{
    if (Flags::AinitProg)
        ConvNbreLettresD();
}

void WinMain::PushButtonPressPapLettr_Pressed()
{
    if (PushButtonPressPapLettr->PressModifiers().testFlag(Qt::AltModifier)) {
        ResetMonnaies();
        return;
    }
    Fncts::PlayT(Fncts::Bip, false);
    Fncts::PressPapTxt(TxtAreaLettres->toPlainText());
}

void WinMain::ResetMonnaies()
{
    if (!Flags::AinitProg)
        return;
    Fncts::BeepNbT(1);
    const qint16 answer = Fncts::MyDialogBox(Localisation::Txt_ResetMonnaiDef(),
                                             {},
                                             Localisation::Btn_Ok(),
                                             Localisation::Btn_Annuler(),
                                             {},
                                             Fncts::IconNote);
    if (answer != Fncts::BtnAction)
        return;
    const CurrencyNames defaults = CurrencyNames::Defaults();
    EditFieldMonnaie->setText(defaults.unit);
    EditFieldCentime->setText(defaults.hundredth);
    EditFieldMonnaies->setText(defaults.units);
    EditFieldCentimes->setText(defaults.hundredths);
}
