// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "words/core/AmountReader.h"
#include "words/core/NumberLexicon.h"

#include <array>
#include <optional>
#include <vector>

// Where and why the number words stop being a number.
struct NumberFailure {
    AmountReadError error;
    qsizetype at;
};

// Reads the number words words[begin, end) of one language into a value: groups below a thousand
// (cent, quatre-vingt, dix-sept, et un; hundred, and), each followed by a scale word larger than
// the next one's; the informal onze cents where no thousands are written. The spelling is free:
// the comparer judges it against the writer. The value is given in figures: the scale nouns go to
// 10^63, and each group below a thousand is the three figures of its power, so no arithmetic on
// large numbers is needed.
class NumberParser {
  public:
    NumberParser(NumberLanguage language, const QList<AmountWord>& words, qsizetype begin, qsizetype end)
        : m_language(language), m_begin(begin), m_pos(begin), m_end(end)
    {
        m_lexicon.reserve(static_cast<std::size_t>(end - begin));
        for (qsizetype i = begin; i < end; ++i)
            m_lexicon.push_back(LookUpNumberWord(language, words[i].folded));
    }

    // The figures of the value, without leading zeros ("0" for zéro).
    std::optional<QString> Parse();
    NumberFailure failure{AmountReadError::Empty, -1};

  private:
    NumberLanguage m_language;
    std::vector<std::optional<LexiconWord>> m_lexicon; // each word of [m_begin, m_end) looked up once
    qsizetype m_begin, m_pos, m_end;
    bool m_afterScale = false;
    // The groups of three figures by power of a thousand, the units' first; the units' group may
    // hold up to 9 999 (dix-neuf cents) until the figures are made.
    std::array<quint64, 23> m_groups{};

    std::optional<LexiconWord> At(qsizetype i) const
    {
        if (i >= m_end)
            return std::nullopt;
        return m_lexicon[static_cast<std::size_t>(i - m_begin)];
    }
    bool Is(qsizetype i, WordKind kind) const
    {
        const auto word = At(i);
        return word && word->kind == kind;
    }
    bool AtGroupEnd() const
    {
        return m_pos >= m_end || Is(m_pos, WordKind::Thousand) || Is(m_pos, WordKind::Scale);
    }
    std::nullopt_t Fail(AmountReadError error, qsizetype at)
    {
        failure = {error, at};
        return std::nullopt;
    }
    std::optional<quint64> Group();
    std::optional<quint64> BelowHundred();
    std::optional<quint64> UnitOrTeen();
    bool AddScale(quint64 group, qsizetype groupStart, int& lastPower);
    QString Figures() const;
};
