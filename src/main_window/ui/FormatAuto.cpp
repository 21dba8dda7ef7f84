// SPDX-License-Identifier: GPL-3.0-or-later
// The Format Auto switch: re-displays every grouped field of the window at once.
#include "main_window/ui/WinMain.h"

#include "main_window/core/FormatType.h"
#include "main_window/core/NumberText.h"
#include "main_window/ui/ProgramFlags.h"
#include "messages/core/Localisation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {
bool IsErrorText(const QString& text)
{
    return text == Localisation::Txt_ErrNbre() || text == Localisation::Txt_ErrBase();
}
} // namespace

QString WinMain::FormatType(QStringView text, qint16 base, bool grouped) const
{
    return ::FormatType(text, base, grouped);
}

void WinMain::CheckBoxFormatAuto_ValueChanged()
{
    if (!Flags::AinitProg)
        return;
    Flags::AinitProg = false;
    const bool ticked = CheckBoxFormatAuto->isChecked();
    if (NumberText::IsNumber(NumberText::RemoveSpaces(EditFieldNbre->text()), QLocale())) {
        if (!FocusNbre)
            EditFieldNbre->setText(FormatNbre(EditFieldNbre->text(), ticked));
        const auto origin = static_cast<qint16>(PopupMenuBaseOrg->currentIndex() + 2);
        const auto destination = static_cast<qint16>(PopupMenuBaseDest->currentIndex() + 2);
        if (!FocusBase && !IsErrorText(EditFieldBaseOrg->text())) {
            EditFieldBaseOrg->setText(FormatType(EditFieldBaseOrg->text(), origin, ticked));
        }
        if (!IsErrorText(EditFieldBaseDest->text())) {
            EditFieldBaseDest->setText(FormatType(EditFieldBaseDest->text(), destination, ticked));
        }
        DecompPremDeb(false);
    }
    // The prime list window's fields follow once that window exists.
    Flags::AinitProg = true;
}
