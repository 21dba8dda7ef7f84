// SPDX-License-Identifier: GPL-3.0-or-later
#include "messages/core/Fncts.h"

#include "messages/core/InternalError.h"

#include <QStringList>

namespace Fncts {

// Cuts a template at its marks to hand out one piece, or joins all the pieces again with values
// between them.
QString FracTexte(QStringView templateText, qint16 piece)
{
    const auto pieces = templateText.split(PlaceholderMark);
    if (piece >= 1 && piece <= pieces.size())
        return pieces.at(piece - 1).toString();
    ShowInternalError(QStringLiteral("FracTexte. Partie = ") + QString::number(piece) + LineEnd +
                      QChar(u' ') + LineEnd + templateText.toString());
    return {};
}

QString FillTemplate(QStringView templateText, const QStringList& values)
{
    QString out = FracTexte(templateText, 1);
    // Value i is followed by piece i + 2: two values give piece 1, value 0, piece 2, value 1,
    // piece 3.
    for (qsizetype i = 0; i < values.size(); ++i)
        out += values.at(i) + FracTexte(templateText, static_cast<qint16>(i + 2));
    return out;
}

} // namespace Fncts
