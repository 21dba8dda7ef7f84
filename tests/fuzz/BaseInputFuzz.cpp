// SPDX-License-Identifier: GPL-3.0-or-later
// The base input reading on any text, base and alphabet: a number read in a base writes back in
// that base to a text that reads as the same number.
#include "FuzzInput.h"

#include "bases/core/ConvNbreBase.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    const QLocale locale = input.locale();
    const auto base = static_cast<qint16>(input.byte() % 40);
    const QString alphabet = input.flag() ? QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ")
                                          : QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    const QString text = input.text();
    const std::optional<quint64> value = ReadInBase(text, base, alphabet, locale);
    if (!value)
        return 0;
    if (!IsUsableBase(base, alphabet))
        std::abort();
    const QString written = WriteInBase(*value, base, alphabet);
    if (written.isEmpty() || ReadInBase(written, base, alphabet, locale) != value)
        std::abort();
    return 0;
}
