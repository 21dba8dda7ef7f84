// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/ui/ListNumberField.h"

#include "number/core/FormatType.h"
#include "number/core/NumberText.h"
#include "primes/core/ListeNbres1ers.h"

#include <QFocusEvent>
#include <QRegularExpressionValidator>

ListNumberField::ListNumberField(int maxFigures, QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(maxFigures)), this));
}

void ListNumberField::SetGrouped(bool grouped)
{
    m_grouped = grouped;
    Redisplay(hasFocus());
}

void ListNumberField::SetNumber(qint64 value)
{
    setText(QString::number(value));
    Redisplay(hasFocus());
}

void ListNumberField::SetMessage(const QString& text)
{
    setText(text);
}

qint64 ListNumberField::Value() const
{
    return ListeNbres1ers::ReadFieldNumber(text());
}

void ListNumberField::focusInEvent(QFocusEvent* event)
{
    Redisplay(true);
    QLineEdit::focusInEvent(event);
}

void ListNumberField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    Redisplay(false);
}

void ListNumberField::Redisplay(bool editing)
{
    const QString plain = NumberText::RemoveSpaces(text());
    if (!NumberText::IsPlainDigits(plain))
        return;
    const QString shown = editing || !m_grouped ? plain : FormatType(plain, 10, true);
    if (shown == text())
        return;
    // A field whose whole text was selected (the limit field at the opening) stays so.
    const bool wholeSelected = hasSelectedText() && selectedText() == text();
    setText(shown);
    if (wholeSelected)
        selectAll();
}
