// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/ui/ListNumberField.h"

#include "number/core/FormatType.h"
#include "number/core/NumberText.h"
#include "primes/core/ListeNbres1ers.h"

#include <QRegularExpressionValidator>

namespace {

// Gives the digits without their grouping, so "1 234" yields "1234"; a text holding anything else,
// such as the "Nb Max = " message, yields nothing.
std::optional<QString> PlainFigures(const QString& text)
{
    const QString plain = NumberText::RemoveSpaces(text);
    if (!NumberText::IsPlainDigits(plain))
        return std::nullopt;
    return plain;
}

GroupedNumberField::Forms ListForms()
{
    return {PlainFigures, [](const QString& text, bool grouped) {
                const std::optional<QString> plain = PlainFigures(text);
                // A message comes back untouched in both forms, so gaining or losing the focus
                // can't damage it.
                if (!plain)
                    return text;
                return grouped ? FormatType(*plain, 10, true) : *plain;
            }};
}

} // namespace

// No handler of the list window reacts to these fields' editing: it may always follow the focus.
ListNumberField::ListNumberField(int maxFigures, QWidget* parent)
    : GroupedNumberField(
          ListForms(), [] { return true; }, Caret::WhereFocusPutsIt, parent)
{
    // The lower bound of 0 lets the user empty the field; with maxFigures 3 the pattern is
    // [0-9]{0,3}. A typed space is refused, so grouping only comes from the program's own
    // formatting.
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(maxFigures)), this));
}

void ListNumberField::SetNumber(qint64 value)
{
    GroupedNumberField::SetNumber(QString::number(value));
}

qint64 ListNumberField::Value() const
{
    return ListeNbres1ers::ReadFieldNumber(text());
}
