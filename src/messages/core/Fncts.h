// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

namespace Fncts {

// Line end of the texts the program assembles itself (results, internal error messages).
inline constexpr QChar LineEnd = u'\n';

// Placeholder mark of the catalogue's templates.
inline constexpr QStringView PlaceholderMark = u"¿%";

// Piece `piece` (from 1) of a template cut at its "¿%" marks; reports an internal error and
// returns an empty text for a piece that does not exist.
QString FracTexte(QStringView templateText, qint16 piece);

// Fills a template's marks in order with `values` (FracTexte piece by piece).
QString FillTemplate(QStringView templateText, const QStringList& values);

} // namespace Fncts
