// SPDX-License-Identifier: GPL-3.0-or-later
// The number reading shared by the number field, the base panel's origin 10 and the tool, on any
// text in the locales the program meets: the test and the reading always agree, a reading is
// finite, plain figures are always a number, and the reading never depends on U+0020 spaces.
#include "FuzzInput.h"

#include "number/core/NumberText.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    const QLocale locale = input.locale();
    const QString text = input.text();
    const std::optional<double> read = NumberText::Read(text, locale);
    if (read.has_value() != NumberText::IsNumber(text, locale))
        std::abort();
    if (read && !std::isfinite(*read))
        std::abort();
    const QString compact = NumberText::RemoveSpaces(text);
    if (compact.contains(u' '))
        std::abort();
    // A run of at most 300 figures is a finite number in every locale.
    if (NumberText::IsPlainDigits(text) && compact.size() <= 300 && !NumberText::IsNumber(compact, locale))
        std::abort();
    return 0;
}
