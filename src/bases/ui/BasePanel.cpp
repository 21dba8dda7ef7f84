// SPDX-License-Identifier: GPL-3.0-or-later
// The base panel of the main window: the number in the origin and destination bases, in both
// directions, each result checked by a second conversion from decimal.
#include "main_window/ui/WinMain.h"

#include "bases/core/ConvNbreBase.h"
#include "main_window/core/NumberText.h"
#include "main_window/ui/CopyButton.h"
#include "main_window/ui/ProgramFlags.h"
#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"
#include "ui_services/ui/MyDialogBox.h"
#include "ui_services/ui/Sounds.h"
#include "ui_services/ui/UiHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>

#include <cmath>

namespace {
bool IsErrorText(const QString& text)
{
    return text == Localisation::Txt_ErrNbre() || text == Localisation::Txt_ErrBase();
}

qint16 BaseOfRow(const QComboBox* menu)
{
    return static_cast<qint16>(menu->currentIndex() + 2);
}
} // namespace

void WinMain::ConnectBaseHandlers()
{
    connect(EditFieldBaseOrg, &QLineEdit::textChanged, this, &WinMain::EditFieldBaseOrg_TextChanged);
    connect(
        PopupMenuBaseOrg, &QComboBox::currentIndexChanged, this, &WinMain::PopupMenuBaseOrg_SelectionChanged);
    connect(PopupMenuBaseDest,
            &QComboBox::currentIndexChanged,
            this,
            &WinMain::PopupMenuBaseOrg_SelectionChanged);
    for (QRadioButton* button : RadioButton09AZ) {
        connect(button, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                RadioButton09AZ_ValueChanged();
        });
    }
    connect(PushButtonPressPapBOrg, &QPushButton::clicked, this, &WinMain::PushButtonPressPapBOrg_Pressed);
    connect(PushButtonPressPapBDest, &QPushButton::clicked, this, &WinMain::PushButtonPressPapBDest_Pressed);
}

QStringView WinMain::CurrentAlphabet() const
{
    return RadioButton09AZ[0]->isChecked() ? AlphabetDigitsFirst : AlphabetLettersFirst;
}

std::function<void(QString&)> WinMain::AlterBaseResult;

void WinMain::ConvNbreBaseD()
{
    const QLocale locale;
    const qint16 origin = BaseOfRow(PopupMenuBaseOrg);
    const qint16 destination = BaseOfRow(PopupMenuBaseDest);
    const QStringView alphabet = CurrentAlphabet();
    const bool grouped = CheckBoxFormatAuto->isChecked();
    const QString errNbre = Localisation::Txt_ErrNbre();

    QString decimal;
    QString originText;
    bool markedNotNumber = false;
    if (DrapTimerNbre) {
        decimal = NumberText::RemoveSpaces(EditFieldNbre->text());
        if (!decimal.isEmpty()) {
            const std::optional<double> x = NumberText::Read(decimal, locale);
            if (x && *x > static_cast<double>(NbreMax)) {
                Fncts::BeepNbT(1);
                markedNotNumber = true;
            } else if (!x || *x != std::floor(*x)) {
                originText = errNbre;
            } else {
                originText = ConvNbreBase(decimal, 10, origin, alphabet, locale);
            }
            EditFieldBaseOrg->setText(IsErrorText(originText) ? originText
                                                              : FormatType(originText, origin, grouped));
        } else {
            EditFieldBaseOrg->clear();
        }
    } else {
        originText = NumberText::RemoveSpaces(EditFieldBaseOrg->text());
        decimal = originText.isEmpty() ? QString() : ConvNbreBase(originText, origin, 10, alphabet, locale);
        const std::optional<quint64> value = ReadInBase(decimal, 10, AlphabetDigitsFirst, locale);
        if (value && *value > NbreMax) {
            Fncts::BeepNbT(1);
            decimal =
                Localisation::Txt_PlusGdNbrePossible() + FormatType(QString::number(NbreMax), 10, grouped);
        } else if (IsErrorText(decimal)) {
            Fncts::BeepNbT(1);
        }
        EditFieldNbre->setText(FormatNbre(decimal, grouped));
    }

    if (decimal.isEmpty()) {
        EditFieldBaseDest->clear();
        return;
    }
    if (markedNotNumber || !NumberText::IsNumber(decimal, locale)) {
        if (DrapTimerNbre)
            EditFieldBaseOrg->setText(errNbre);
        EditFieldBaseDest->setText(errNbre);
        TxtAreaDecomp1er->setPlainText(errNbre);
        TxtAreaLettres->setPlainText(errNbre);
        return;
    }
    if (IsErrorText(originText)) {
        EditFieldBaseDest->setText(errNbre);
        return;
    }
    QString result = ConvNbreBase(originText, origin, destination, alphabet, locale);
    if (AlterBaseResult)
        AlterBaseResult(result);
    EditFieldBaseDest->setText(IsErrorText(result) ? result : FormatType(result, destination, grouped));

    const QString check = ConvNbreBase(decimal, 10, destination, alphabet, locale);
    if (result == check || IsErrorText(result))
        return;
    const QString summary = result + QStringLiteral(" ≠ ") + check;
    if (summary == MemErrConv)
        return;
    MemErrConv = summary;
    Fncts::BeepNbT(1);
    const QString message = Fncts::FillTemplate(
        Localisation::Txt_ErrTranscBase(),
        {Localisation::Txt_EnBase() + QString::number(destination), check, QString::number(origin), result});
    Fncts::MyDialogBox(
        message, Localisation::Txt_MerciContactAuteur(), Localisation::Btn_Ok(), {}, {}, Fncts::IconCaution);
}

void WinMain::EditFieldBaseOrg_FocusReceived()
{
    if (!Flags::AinitProg || FocusBase)
        return;
    FocusBase = true;
    Flags::AinitProg = false;
    if (!IsErrorText(EditFieldBaseOrg->text())) {
        EditFieldBaseOrg->setText(NumberText::RemoveSpaces(EditFieldBaseOrg->text()));
    }
    PutCaretAtEnd(EditFieldBaseOrg);
    Flags::AinitProg = true;
}

void WinMain::EditFieldBaseOrg_FocusLost()
{
    if (!Flags::AinitProg || !FocusBase)
        return;
    FocusBase = false;
    if (!IsErrorText(EditFieldBaseOrg->text())) {
        EditFieldBaseOrg->setText(FormatType(
            EditFieldBaseOrg->text(), BaseOfRow(PopupMenuBaseOrg), CheckBoxFormatAuto->isChecked()));
    }
}

void WinMain::EditFieldBaseOrg_TextChanged()
{
    const QString text = EditFieldBaseOrg->text();
    if (Flags::AinitProg && FocusBase && text != lastTextBaseOrg_) {
        DrapTimerNbre = false;
        StartDispatch();
    }
    lastTextBaseOrg_ = text;
}

void WinMain::PopupMenuBaseOrg_SelectionChanged()
{
    if (Flags::AinitProg)
        ConvertAgainFromSource();
}

void WinMain::RadioButton09AZ_ValueChanged()
{
    if (Flags::AinitProg)
        ConvertAgainFromSource();
}

// A new base or alphabet converts again from the current source. From the origin field, that
// rewrites the number field: the decomposition and the words then follow it, as after typing.
void WinMain::ConvertAgainFromSource()
{
    const QString before = EditFieldNbre->text();
    ConvNbreBaseD();
    if (!DrapTimerNbre && EditFieldNbre->text() != before)
        FollowNumberField();
}

void WinMain::PushButtonPressPapBOrg_Pressed()
{
    if (!Flags::AinitProg)
        return;
    Fncts::PlayT(Fncts::Bip, false);
    Fncts::PressPapTxt(EditFieldBaseOrg->text());
}

void WinMain::PushButtonPressPapBDest_Pressed()
{
    if (!Flags::AinitProg)
        return;
    Fncts::PlayT(Fncts::Bip, false);
    Fncts::PressPapTxt(EditFieldBaseDest->text());
}
