// SPDX-License-Identifier: GPL-3.0-or-later
// The number field's edit rules on any text and any edit: what the field keeps obeys its rules
// (it fits the pattern, or only shortens a text the program wrote), the caret stays inside the
// text, and a pasted text never keeps the white space around it.
#include "FuzzInput.h"

#include "number/core/NumberFieldEdit.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    const QLocale locale = input.locale();
    const qsizetype cursorByte = input.byte();
    const QString before = input.text(true);
    const QString after = input.text(true);
    const QString pasted = input.text();

    // Nothing of the white space around a pasted text is kept.
    const QString normalised = NumberFieldEdit::NormaliseInsert(pasted, locale);
    if (normalised.trimmed() != normalised)
        std::abort();

    const qsizetype cursor = after.isEmpty() ? 0 : cursorByte % (after.size() + 1);
    const NumberFieldEdit::Judged judged = NumberFieldEdit::JudgeUserEdit(before, after, cursor, locale);
    switch (judged.verdict) {
    case NumberFieldEdit::Verdict::Fits:
        if (!NumberFieldEdit::Fits(judged.text, locale))
            std::abort();
        break;
    case NumberFieldEdit::Verdict::Shortened:
        if (judged.text.size() >= before.size())
            std::abort();
        break;
    case NumberFieldEdit::Verdict::Refused:
        break;
    }
    if (judged.verdict != NumberFieldEdit::Verdict::Refused &&
        (judged.cursor < 0 || judged.cursor > judged.text.size()))
        std::abort();
    return 0;
}
