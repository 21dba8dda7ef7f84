// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bases/core/ConvNbreBase.h"

// Base conversion of whole numbers of any size (GMP), for the command-line tool: the window keeps
// its twelve figures.

// Figures of the longest number converted, in its origin base.
inline constexpr qsizetype LargeBaseFigures = 10000;

// ConvertInBase without the 64-bit bound: the same checks, order and results for every number up
// to LargestBaseValue; a larger one written with up to LargeBaseFigures figures in `originBase`
// (base 10: figures alone, or a number's whole part in `locale`, as ReadInBase reads it; any other
// base: the alphabet's characters, either case) is converted exactly, and one with more figures
// gives BaseError::TooLarge.
BaseDigits ConvertLargeInBase(QStringView numberText,
                              qint16 originBase,
                              qint16 destinationBase,
                              QStringView alphabet,
                              const QLocale& locale);
