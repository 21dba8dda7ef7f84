// SPDX-License-Identifier: GPL-3.0-or-later
#include "MonkeyInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWidget>

namespace MonkeyInput {
namespace {

// Makes random text for typing and pasting, and delivers key presses and clicks to widgets. An
// editing key travels inside a string as one private use character whose offset is its row in the
// key table: TypedText mixes such characters in, Type turns them into key presses and Shown into
// names, while PastedText removes them. The random choices all come from the caller's Pick.
struct EditKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* name;
};

// The editing keys, most common first: they are drawn more often.
const EditKey EditKeys[] = {
    {Qt::Key_Backspace, Qt::NoModifier, "Backspace"},
    {Qt::Key_Left, Qt::NoModifier, "Left"},
    {Qt::Key_Delete, Qt::NoModifier, "Delete"},
    {Qt::Key_Home, Qt::NoModifier, "Home"},
    {Qt::Key_End, Qt::NoModifier, "End"},
    {Qt::Key_Right, Qt::ShiftModifier, "Shift+Right"},
    {Qt::Key_Return, Qt::NoModifier, "Return"},
    {Qt::Key_Tab, Qt::NoModifier, "Tab"},
    {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
    {Qt::Key_Escape, Qt::NoModifier, "Escape"},
};
constexpr int EditKeyCount = static_cast<int>(std::size(EditKeys));
// Row 0, Backspace, becomes U+E000 and row 9, Escape, becomes U+E009. The private use area keeps
// them apart from the real characters in Figure and Other.
constexpr char16_t FirstEditKey = 0xE000;

const QString Figure = QStringLiteral("0123456789");
// Separators of both kinds, the spaces of grouping, letters, signs, an exponent, a currency sign.
const QString Other = QStringLiteral(",.,  \u00A0\u202Fabzé-+eE€");

QChar Any(const Pick& pick, const QString& from)
{
    return from[pick(static_cast<int>(from.size()))];
}

// Two times in three the draw is among the first five keys, otherwise among all ten. Each of the
// first five thus has 4/30 + 1/30 = 1/6, and each of the last five 1/30.
QChar EditKeyChar(const Pick& pick)
{
    // The first keys are drawn three times as often as the last ones.
    const int index = pick(3) == 0 ? pick(EditKeyCount) : pick(EditKeyCount / 2);
    return QChar(static_cast<char16_t>(FirstEditKey + index));
}

const EditKey* AsEditKey(QChar c)
{
    const int index = c.unicode() - FirstEditKey;
    return index >= 0 && index < EditKeyCount ? &EditKeys[index] : nullptr;
}

} // namespace

QString TypedText(const Pick& pick, int longest)
{
    QString text;
    const int size = pick(longest + 1);
    for (int i = 0; i < size; ++i) {
        const int kind = pick(100);
        // Draws 0 to 69 give a figure, 70 to 87 a character of Other, and 88 to 99 an editing key.
        text.append(kind < 70 ? Any(pick, Figure) : kind < 88 ? Any(pick, Other) : EditKeyChar(pick));
    }
    return text;
}

QString Figures(const Pick& pick, int longest)
{
    QString text;
    const int size = 1 + pick(longest);
    for (int i = 0; i < size; ++i)
        text.append(Any(pick, Figure));
    return text;
}

QString PastedText(const Pick& pick)
{
    switch (pick(10)) {
    case 0:
        return Figures(pick, 12) + u',' + Figures(pick, 2);
    case 1:
        return Figures(pick, 3) + QStringLiteral("\u00A0") + Figures(pick, 3).rightJustified(3, u'0') +
               QStringLiteral(" ") + Figures(pick, 3).rightJustified(3, u'0') + QStringLiteral(",") +
               Figures(pick, 2);
    case 2:
        return Figures(pick, 60); // far beyond twelve figures
    case 3:
        return QStringLiteral("  ") + Figures(pick, 8) + QStringLiteral("\r\n") + Figures(pick, 4);
    case 4:
        return QStringLiteral("\x01\t") + Figures(pick, 5) + QStringLiteral("\x7F\x1B");
    case 5:
        return QStringLiteral("-") + Figures(pick, 6) +
               (pick(2) ? QStringLiteral("e3") : QStringLiteral(".5"));
    case 6:
        return QStringLiteral("\u0661\u0662\u0663\u06F4"); // digits of other scripts
    case 7:
        return QString();
    case 8:
        return QStringLiteral("douze mille ") + Figures(pick, 3);
    default: {
        QString text = TypedText(pick, 30);
        // Only Type turns these characters into key presses; in a paste they would arrive as
        // literal characters.
        text.removeIf([](QChar c) { return AsEditKey(c) != nullptr; });
        return text;
    }
    }
}

QString Shown(const QString& text)
{
    QString shown;
    for (const QChar c : text) {
        if (const EditKey* key = AsEditKey(c))
            shown += QStringLiteral("⟨%1⟩").arg(QString::fromLatin1(key->name));
        else if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

void Type(QWidget* field, const QString& text)
{
    for (const QChar c : text) {
        QWidget* focus = QApplication::focusWidget();
        // The focus is looked up again for each character, since a key just sent may have moved
        // it. With no focus, or with the focus in another window, the key goes to field.
        QWidget* target = focus != nullptr && focus->window() == field->window() ? focus : field;
        // Characters outside printable ASCII, such as € or U+00A0, are sent by their text with an
        // unknown key code.
        if (const EditKey* key = AsEditKey(c))
            QTest::keyClick(target, key->key, key->modifiers);
        else if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
            QTest::keyClick(target, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void Click(QWidget* window, const char* name)
{
    // Searching for the base class covers push buttons and check boxes alike. A missing or hidden
    // button is passed over silently, so the caller is not told whether a click happened.
    if (auto* button = window->findChild<QAbstractButton*>(QString::fromLatin1(name));
        button != nullptr && button->isVisible())
        QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace MonkeyInput
