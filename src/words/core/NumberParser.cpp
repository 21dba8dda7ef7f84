// SPDX-License-Identifier: GPL-3.0-or-later
#include "words/core/NumberParser.h"

#include <limits>

// Reads number words by recursive descent: Parse loops over the groups, Group takes the hundreds,
// BelowHundred the tens, and UnitOrTeen the last word or two. They share m_pos, which each moves
// past what it has read, so AddScale must run straight after Group, while m_pos is on the scale
// word. A failing step stores its reason and place through Fail, and its callers pass the empty
// result up unchanged. Nothing resets m_pos or m_groups, so an object parses once.
std::optional<quint64> NumberParser::UnitOrTeen()
{
    const auto word = At(m_pos);
    if (!word || (word->kind != WordKind::Unit && word->kind != WordKind::Teen))
        return Fail(AmountReadError::Misplaced, m_pos);
    ++m_pos;
    // dix-sept, dix-huit, dix-neuf
    const auto next = At(m_pos);
    // A unit below seven stays unread: for "dix six" this returns 10 and Parse then reports "six"
    // as misplaced.
    if (m_language == NumberLanguage::French && word->value == 10 && next && next->kind == WordKind::Unit &&
        next->value >= 7) {
        ++m_pos;
        return 10 + next->value;
    }
    return word->value;
}

std::optional<quint64> NumberParser::BelowHundred()
{
    if (AtGroupEnd())
        return 0;
    const auto word = At(m_pos);
    quint64 ten = 0;
    // Tested before the plain unit, which would read quatre as 4 and leave vingt over. In "quatre
    // vingt dix sept", ten is 80 and UnitOrTeen gives 17, so 97.
    if (m_language == NumberLanguage::French && word && word->kind == WordKind::Unit && word->value == 4 &&
        Is(m_pos + 1, WordKind::Ten) && At(m_pos + 1)->value == 20) {
        ten = 80; // quatre-vingt
        m_pos += 2;
    } else if (word && word->kind == WordKind::Ten) {
        ten = word->value;
        ++m_pos;
    } else {
        return UnitOrTeen();
    }
    // The position is kept so that a dangling "vingt et" is reported at "et"; -1 means there was
    // none.
    const qsizetype conjunction = Is(m_pos, WordKind::Conjunction) ? m_pos++ : -1;
    if (AtGroupEnd()) {
        if (conjunction >= 0)
            return Fail(AmountReadError::Misplaced, conjunction);
        return ten;
    }
    const qsizetype unitAt = m_pos;
    const auto unit = UnitOrTeen();
    if (!unit)
        return std::nullopt;
    // Only soixante and quatre-vingt count on with ten to nineteen (soixante-dix, quatre-vingt-onze).
    const bool teensAllowed = m_language == NumberLanguage::French && (ten == 60 || ten == 80);
    if (*unit >= 10 && !teensAllowed)
        return Fail(AmountReadError::Misplaced, unitAt);
    return ten + *unit;
}

std::optional<quint64> NumberParser::Group()
{
    // "mille et un", "one thousand and five"
    if (m_afterScale && Is(m_pos, WordKind::Conjunction))
        ++m_pos;
    quint64 hundreds = 0;
    const auto word = At(m_pos);
    if (word && word->kind == WordKind::Hundred) {
        hundreds = 100;
        ++m_pos;
    } else if (word && (word->kind == WordKind::Unit || word->kind == WordKind::Teen) &&
               Is(m_pos + 1, WordKind::Hundred)) {
        hundreds = word->value * 100; // onze cents, nineteen hundred: 1 100, 1 900
        m_pos += 2;
    }
    if (hundreds > 0 && Is(m_pos, WordKind::Conjunction)) {
        ++m_pos;
        if (AtGroupEnd())
            return Fail(AmountReadError::Misplaced, m_pos - 1);
    }
    const auto rest = BelowHundred();
    if (!rest)
        return std::nullopt;
    return hundreds + *rest;
}

bool NumberParser::AddScale(quint64 group, qsizetype groupStart, int& lastPower)
{
    // Parse calls this only on a thousand or scale word, so At holds a value here. Powers must
    // fall strictly: "deux mille trois millions" fails at "millions", since 6 is not below 3.
    const int power = At(m_pos)->power;
    if (power >= lastPower || group >= 1000) {
        Fail(AmountReadError::Misplaced, m_pos);
        return false;
    }
    // Nothing was read before the scale word, so the group came back as 0; a bare "mille" counts
    // as one thousand.
    if (m_pos == groupStart) {
        if (power != 3) { // million alone: no number says how many
            Fail(AmountReadError::Misplaced, m_pos);
            return false;
        }
        group = 1;
    }
    m_groups[static_cast<std::size_t>(power / 3)] = group;
    lastPower = power;
    m_afterScale = true;
    ++m_pos;
    return true;
}

QString NumberParser::Figures() const
{
    std::array<quint64, 23> groups = m_groups;
    // For "onze cents", groups[0] is 1100: 1 is carried to the thousands and 100 stays, giving
    // "1100".
    groups[1] += groups[0] / 1000; // onze cents: no thousands were written
    groups[0] %= 1000;
    std::size_t top = groups.size() - 1;
    while (top > 0 && groups[top] == 0)
        --top;
    QString figures = QString::number(groups[top]);
    // Lower groups keep their zeros: 2, 0 and 5 become "2000005". The test decrements g, so the
    // unsigned index stops after 0 without wrapping.
    for (std::size_t g = top; g-- > 0;)
        figures += QString::number(groups[g]).rightJustified(3, u'0');
    return figures;
}

std::optional<QString> NumberParser::Parse()
{
    const qsizetype first = m_pos;
    if (m_pos >= m_end)
        return Fail(AmountReadError::Empty, m_pos);
    // The whole range is checked first, so an unknown word wins over any misplaced one before it,
    // and later steps meet known words only.
    for (qsizetype i = m_pos; i < m_end; ++i)
        if (!At(i))
            return Fail(AmountReadError::NotANumber, i);
    if (Is(m_pos, WordKind::Zero)) {
        if (m_end - m_pos > 1)
            return Fail(AmountReadError::Misplaced, m_pos + 1);
        return QStringLiteral("0");
    }
    // Starts above every power, so the first scale word may be of any size.
    int lastPower = std::numeric_limits<int>::max();
    while (m_pos < m_end) {
        const qsizetype groupStart = m_pos;
        const auto group = Group();
        if (!group)
            return std::nullopt;
        if (m_pos < m_end && (Is(m_pos, WordKind::Thousand) || Is(m_pos, WordKind::Scale))) {
            if (!AddScale(*group, groupStart, lastPower))
                return std::nullopt;
            continue;
        }
        if (m_pos < m_end)
            return Fail(AmountReadError::Misplaced, m_pos);
        // The informal onze cents counts hundreds only where no thousands were written.
        if (*group >= 1000 && lastPower <= 3)
            return Fail(AmountReadError::Misplaced, groupStart);
        m_groups[0] = *group;
    }
    const QString figures = Figures();
    if (figures.size() > LargestWrittenFigures(m_language))
        return Fail(AmountReadError::TooLarge, first);
    return figures;
}
