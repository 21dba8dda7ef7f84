// SPDX-License-Identifier: GPL-3.0-or-later
// The dispatch: TimerTempo, ChangeNbre and the three panels. The number field is read once per
// dispatch, and the panels take that reading, never the text.
#include "main_window/ui/WinMain.h"

#include "bases/ui/BasePanel.h"
#include "messages/core/Localisation.h"
#include "number/core/FormatType.h"
#include "number/core/SharedValues.h"
#include "primes/ui/DecompPanel.h"
#include "primes/ui/PrimeJobs.h"
#include "ui_services/ui/GroupedNumberField.h"
#include "ui_services/ui/QuitSequence.h"
#include "words/ui/WordsPanel.h"

#include <QLocale>
#include <QTimer>

void WinMain::TimerTempo_Action()
{
    if (m_quit->GoOnPending() || m_quit->State() == QuitStep::StoppingJob)
        return;
    if (!m_jobs->CalculEnCours()) {
        ChangeNbre();
    } else {
        TimerTempo->start();
    }
}

// Changes that fall while a dispatch is pending share it: restarting the timer at each one
// would hold the dispatch back for as long as the keys come faster than the delay.
void WinMain::StartDispatch()
{
    if (!TimerTempo->isActive())
        TimerTempo->start();
}

void WinMain::ChangeNbre()
{
    FollowNumber(ConvNbreBaseD());
}

NumberReading WinMain::ReadNumberField() const
{
    return NumberReading::Read(EditFieldNbre->text(), QLocale());
}

// The decomposition and the words follow a number, or the empty field; a text that is no number
// leaves them as the base panel left them.
void WinMain::FollowNumber(const NumberReading& number)
{
    if (number.Error() == NumberError::NotANumber)
        return;
    DecompPremDeb(number, false);
    ConvNbreLettresD(number);
}

// A new base or alphabet converts again from the current source. From the origin field, that
// rewrites the number field: the decomposition and the words then follow it, as after typing.
void WinMain::ConvertAgainFromSource()
{
    const QString before = EditFieldNbre->text();
    const NumberReading number = ConvNbreBaseD();
    if (!m_dispatchFromNumberField && EditFieldNbre->text() != before)
        FollowNumber(number);
}

NumberReading WinMain::ConvNbreBaseD()
{
    const NumberReading number = m_dispatchFromNumberField ? ReadNumberField() : ConvertOriginField();
    if (m_dispatchFromNumberField)
        m_basePanel->ConvNbreBaseD(number);
    // A text that is no number is an error in every panel; the others show what they make of it.
    if (number.Error() == NumberError::NotANumber) {
        m_decompPanel->ShowNotANumber();
        m_wordsPanel->ShowNotANumber();
    }
    return number;
}

// The origin field's digits give the number: the number field shows it, or why there is none.
NumberReading WinMain::ConvertOriginField()
{
    const BasePanel::OriginNumber origin = m_basePanel->ConvNbreBaseDFromOrigin();
    if (origin.error)
        EditFieldNbre->SetMessage(NumberFieldMessage(*origin.error));
    else
        EditFieldNbre->SetNumber(origin.number.HasValue() ? QString::number(*origin.number.Exact())
                                                          : QString());
    return origin.number;
}

// What the number field shows when the origin field gives it no number.
QString WinMain::NumberFieldMessage(BaseError error) const
{
    switch (error) {
    case BaseError::Number:
    case BaseError::NegativeTooLarge: // only the tool reads numbers that large
        break;
    case BaseError::Base:
        return Localisation::Txt_ErrBase();
    case BaseError::TooLarge:
        return Localisation::Txt_PlusGdNbrePossible() +
               FormatType(QString::number(Shared::NbreMax), 10, Grouped());
    }
    return Localisation::Txt_ErrNbre();
}

void WinMain::DecompPremDeb(bool onWorker)
{
    DecompPremDeb(ReadNumberField(), onWorker);
}

void WinMain::DecompPremDeb(const NumberReading& number, bool onWorker)
{
    m_decompPanel->DecompPremDeb(number, Grouped(), onWorker);
}

void WinMain::ConvNbreLettresD()
{
    ConvNbreLettresD(ReadNumberField());
}

void WinMain::ConvNbreLettresD(const NumberReading& number)
{
    m_wordsPanel->ConvNbreLettresD(number);
}

void WinMain::PushButtDecomposer_Pressed()
{
    DecompPremDeb(true);
}
