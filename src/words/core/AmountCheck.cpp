// SPDX-License-Identifier: GPL-3.0-or-later
#include "words/core/AmountCheck.h"

#include "words/core/DifferenceRules.h"
#include "words/core/WordAlignment.h"

#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"
#include "words/core/Spelling1990.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

using Joint = AmountWord::Joint;

bool KnownAsItIs(QStringView folded)
{
    return IsNumberWord(folded);
}

// The words the writer writes for the reading's value in `usage`, for the parts the reading has.
QList<AmountWord> ExpectedWords(const AmountReading& reading, const WordsUsage& usage)
{
    // The currency names come from the reading, the language and spelling from the usage: the
    // writer is asked for the same amount in the same currency, written another way.
    WordsOptions options;
    options.language = usage.language;
    options.names = reading.names;
    options.hyphens = usage.hyphens;
    options.spelling1990 = usage.spelling1990;
    options.wholeFigures = WordsReach;
    const AmountParts& parts = reading.parts;
    QString text;
    // An amount of cents alone has an empty whole range, and then no words for the whole part are
    // expected.
    if (parts.wholeEnd > parts.wholeBegin) {
        QString whole = AmountPartWords(reading.whole, options, reading.names.unitFeminine);
        if (!reading.hasUnitName) {
            // No currency written: no article for it.
            for (QStringView article : {u"d'", u"de "})
                if (whole.endsWith(article))
                    whole.chop(article.size());
            // A final hyphen would tie the last whole word to whatever is appended next.
            if (whole.endsWith(u'-'))
                whole.back() = u' ';
        }
        text += whole;
        // The whole part is text, so zero and one are compared as strings. Both take the singular
        // name: "1" gives names.unit, "2" gives names.units.
        if (reading.hasUnitName)
            text +=
                (reading.whole == u"0" || reading.whole == u"1" ? reading.names.unit : reading.names.units) +
                u' ';
    }
    // The cents follow with no joiner before them, which matches WrittenWords, where the writer's
    // own joiner is taken out.
    if (reading.hasCents) {
        text += AmountPartWords(QString::number(reading.cents), options, reading.names.hundredthFeminine);
        if (reading.hasHundredthName)
            text += reading.cents <= 1 ? reading.names.hundredth : reading.names.hundredths;
    }
    return CutAmountWords(text, KnownAsItIs);
}

// The words as written, without the joiner between the units and the cents, which is free.
QList<AmountWord> WrittenWords(const AmountReading& reading)
{
    QList<AmountWord> words = reading.words;
    if (reading.parts.joiner >= 0) {
        const qsizetype joiner = reading.parts.joiner;
        // The word after the joiner now follows the last word of the units, so its joint is set to
        // a plain space. This comes before the removal, which shifts the indices: with the joiner
        // at 2, word 3 is changed and then becomes word 2.
        if (joiner + 1 < words.size())
            words[joiner + 1].before = Joint::Space;
        words.removeAt(joiner);
    }
    return words;
}

// Positions are those of the list being compared; for the written words, that is the list without
// the joiner.
struct Span {
    qsizetype begin = -1, end = -1; // [begin, end) of a word list; empty when begin < 0
    void Add(qsizetype i)
    {
        // A pair with no word on one side carries a negative index, so callers can add both sides
        // without testing them.
        if (i < 0)
            return;
        // Words may come in any order: adding 4 and then 2 gives [4, 5) and then [2, 5).
        begin = begin < 0 ? i : std::min(begin, i);
        end = std::max(end, i + 1);
    }
};

// Widens a span to the whole compounds it touches (quatre-vingt-dix).
Span Compound(Span span, const QList<AmountWord>& words)
{
    if (span.begin < 0)
        return span;
    // A joint is stored on the later of its two words, so joined(i) speaks of the boundary between
    // words i - 1 and i.
    const auto joined = [&](qsizetype i) {
        return words[i].before == Joint::Hyphen || words[i].before == Joint::None;
    };
    // With quatre-vingt-dix at words 3 to 5, the span [4, 5) grows to [3, 6). The bounds are
    // tested first, so the joint of word 0 and the one past the end are not looked up.
    while (span.begin > 0 && joined(span.begin))
        --span.begin;
    while (span.end < words.size() && joined(span.end))
        ++span.end;
    return span;
}

QString TextOf(Span span, const QList<AmountWord>& words)
{
    QString text;
    // An empty span begins at -1 and gives an empty text. The first word's joint is left out,
    // since it belongs to the word before the span.
    for (qsizetype i = span.begin; i >= 0 && i < span.end; ++i) {
        if (i > span.begin)
            text += words[i].before == Joint::Hyphen ? QStringLiteral("-")
                    : words[i].before == Joint::None ? QString()
                                                     : QStringLiteral(" ");
        text += words[i].written;
    }
    return text;
}

// A difference is kept as positions until the end, because a later joint of the same compound can
// still widen it. The first span indexes m_written, the second m_expected.
struct Found {
    SpellingRule rule;
    Span written, expected;
};

// Walks the aligned pairs from left to right, collects the differences in m_found and turns them
// into text last. Differences adds to m_found without emptying it, so an object serves for one
// call.
class Comparison {
  public:
    Comparison(const AmountReading& reading, const WordsUsage& usage)
        : m_usage(usage), m_written(WrittenWords(reading)), m_expected(ExpectedWords(reading, usage)),
          m_pairs(Align(m_written, m_expected))
    {
    }

    QList<SpellingDifference> Differences()
    {
        // The loop header does not advance k: each branch does, since a run of unmatched pairs is
        // taken in one step.
        for (std::size_t k = 0; k < m_pairs.size();) {
            if (m_pairs[k].step == Step::Same) {
                // Equal words can still be joined differently, as in "vingt et" against
                // "vingt-et", so the joint is checked here too.
                CheckJoint(k);
                ++k;
            } else if (m_pairs[k].step == Step::Alike) {
                AddAlike(k);
                CheckJoint(k);
                ++k;
            } else {
                std::size_t end = k;
                while (end < m_pairs.size() && m_pairs[end].step == Step::Other)
                    ++end;
                k = AddRegion(k, end);
            }
        }
        return Rendered();
    }

  private:
    WordsUsage m_usage;
    QList<AmountWord> m_written, m_expected;
    // Must stay declared after m_written and m_expected: members are initialised in the order of
    // declaration, and Align reads both lists.
    std::vector<Pair> m_pairs;
    std::vector<Found> m_found;

    bool IsPair(std::size_t k) const
    {
        // The range test comes first because AddRegion asks about the pair after its run, which
        // may be past the end. A pair with step Other does not count, even when it has a word on
        // both sides.
        return k < m_pairs.size() && m_pairs[k].written >= 0 && m_pairs[k].expected >= 0 &&
               m_pairs[k].step != Step::Other;
    }

    void Add(SpellingRule rule, Span written, Span expected)
    {
        // Both spans are widened before the overlap test below, so that two joints of one compound
        // are seen to touch.
        written = Compound(written, m_written);
        expected = Compound(expected, m_expected);
        // A compound that breaks one rule at two joints (vingt-et-un) is told once.
        if (!m_found.empty() && m_found.back().rule == rule && written.begin < m_found.back().written.end) {
            // For "vingt et un" against "vingt-et-un", the first joint gives the written span [0,
            // 2) and the second [1, 3). As 1 < 2, they merge into [0, 3). Looking at the last
            // entry is enough, as differences are added from left to right.
            Found& last = m_found.back();
            last.written.Add(written.begin);
            // Add takes the index of a word while end is exclusive, hence the - 1. An empty span
            // passes -1 and -2, which Add ignores.
            last.written.Add(written.end - 1);
            last.expected.Add(expected.begin);
            last.expected.Add(expected.end - 1);
            return;
        }
        m_found.push_back({rule, written, expected});
    }

    void CheckJoint(std::size_t k)
    {
        if (k == 0 || !IsPair(k) || !IsPair(k - 1))
            return;
        const Pair& pair = m_pairs[k];
        const Pair& before = m_pairs[k - 1];
        // The two words must be neighbours in both lists; otherwise their joints do not describe
        // the same place.
        if (before.written + 1 != pair.written || before.expected + 1 != pair.expected)
            return;
        const auto rule = JointRule(m_written[pair.written].before,
                                    m_expected[pair.expected].before,
                                    m_expected[before.expected].folded,
                                    m_expected[pair.expected].folded,
                                    m_usage);
        if (!rule)
            return;
        // Both words around the joint go into the spans, since one word alone would not show how
        // they are joined.
        Span written, expected;
        written.Add(before.written);
        written.Add(pair.written);
        expected.Add(before.expected);
        expected.Add(pair.expected);
        Add(*rule, written, expected);
    }

    void AddAlike(std::size_t k)
    {
        const QString& w = m_written[m_pairs[k].written].folded;
        const QString& e = m_expected[m_pairs[k].expected].folded;
        // The shorter form is the base, and the flag says whether the expected form is the longer
        // one: cent against cents gives "cent" and true, vingts against vingt gives "vingt" and
        // false.
        const QString& base = w.size() < e.size() ? w : e;
        Span written, expected;
        written.Add(m_pairs[k].written);
        expected.Add(m_pairs[k].expected);
        Add(PluralRule(base, e.size() > w.size(), m_usage), written, expected);
    }

    // Adds the run of pairs [begin, end), with the next pair too when it belongs to the same form;
    // returns where the next step begins.
    std::size_t AddRegion(std::size_t begin, std::size_t end)
    {
        // The rule is found from the unmatched run alone, before the run may grow by one pair.
        SpellingRule rule = RegionRuleOf(begin, end);
        // onze cents against mille cent: the hundred's s belongs to the informal form.
        if (rule == SpellingRule::CentainesFamilieres && end < m_pairs.size() &&
            m_pairs[end].step == Step::Alike)
            ++end;
        Span written, expected;
        for (std::size_t k = begin; k < end; ++k) {
            written.Add(m_pairs[k].written);
            expected.Add(m_pairs[k].expected);
        }
        // A word missing on one side is shown with its neighbours, so that the place is seen.
        if (written.begin < 0 || expected.begin < 0) {
            // For "cent euros" against "cent un euros", the written side of the run is empty.
            // Adding both neighbours shows the two phrases whole. With no matched neighbour, the
            // side stays empty and its text too.
            if (begin > 0 && IsPair(begin - 1)) {
                written.Add(m_pairs[begin - 1].written);
                expected.Add(m_pairs[begin - 1].expected);
            }
            if (IsPair(end)) {
                written.Add(m_pairs[end].written);
                expected.Add(m_pairs[end].expected);
            }
        }
        Add(rule, written, expected);
        // This end includes the pair taken in above; otherwise Differences would tell its plural a
        // second time.
        return end;
    }

    SpellingRule RegionRuleOf(std::size_t begin, std::size_t end) const
    {
        QStringList u, e;
        Span written, expected;
        for (std::size_t k = begin; k < end; ++k) {
            // Missing words are skipped, so the two lists can have different lengths and their
            // entries need not correspond.
            if (m_pairs[k].written >= 0)
                u.append(m_written[m_pairs[k].written].folded);
            if (m_pairs[k].expected >= 0)
                e.append(m_expected[m_pairs[k].expected].folded);
        }
        const QString next = end < m_pairs.size() && m_pairs[end].written >= 0
                                 ? m_written[m_pairs[end].written].folded
                                 : QString();
        return RegionRule(u, e, next, m_usage);
    }

    QList<SpellingDifference> Rendered() const
    {
        QList<SpellingDifference> differences;
        for (const Found& found : m_found)
            differences.append(
                {TextOf(found.written, m_written), TextOf(found.expected, m_expected), found.rule});
        return differences;
    }
};

QList<WordsUsage> UsagesOfLanguageTable(NumberLanguage language)
{
    if (language == NumberLanguage::English)
        return {{WordsLanguage::English, false, false}, {WordsLanguage::English, false, true}};
    QList<WordsUsage> usages;
    for (WordsLanguage variant :
         {WordsLanguage::French, WordsLanguage::FrenchBelgiumSwiss, WordsLanguage::FrenchBelgium}) {
        // The plain usage goes ahead of the one with hyphens everywhere: UsagesWrittenAlike looks
        // for it among those already accepted. NearestUsage also keeps the earlier of two equals.
        usages.append({variant, false, false});
        usages.append({variant, true, false});
        // With hyphens everywhere both spellings write the same words.
        usages.append({variant, false, true});
    }
    return usages;
}

QString LanguageName(WordsLanguage language)
{
    switch (language) {
    case WordsLanguage::French:
        return Localisation::Usage_Fr();
    case WordsLanguage::FrenchBelgiumSwiss:
        return Localisation::Usage_ChBe();
    case WordsLanguage::FrenchBelgium:
        return Localisation::Usage_Be();
    case WordsLanguage::English:
        // English leaves the switch for the return below, so that every path returns a name.
        break;
    }
    return Localisation::Usage_En();
}

} // namespace

QList<SpellingDifference> CompareWithWriter(const AmountReading& reading, const WordsUsage& usage)
{
    // The empty list here means that nothing was compared, not that the words agree, so a caller
    // must test the error itself, as UsagesWrittenAlike does.
    if (reading.error)
        return {};
    // The French variants of a usage share one reading language; their differences are left to the
    // comparison.
    const NumberLanguage language =
        usage.language == WordsLanguage::English ? NumberLanguage::English : NumberLanguage::French;
    if (language == reading.language)
        return Comparison(reading, usage).Differences();
    // Words of both languages (six euros) read in the usage's; others are not in it at all.
    const AmountReading again = ReadAmountIn(language, reading.text, reading.own);
    // The second reading counts only when it gives the same amount; otherwise the words would be
    // compared with those of another value.
    if (!again.error && again.whole == reading.whole && again.cents == reading.cents)
        return Comparison(again, usage).Differences();
    return {{reading.text, QString(), SpellingRule::Autre}};
}

QList<WordsUsage> UsagesWrittenAlike(const AmountReading& reading)
{
    QList<WordsUsage> alike;
    if (reading.error)
        return alike;
    for (NumberLanguage language : {NumberLanguage::French, NumberLanguage::English})
        for (const WordsUsage& usage : UsagesOfLanguageTable(language)) {
            // Words right without the hyphens everywhere are not told again with them.
            const WordsUsage plain{usage.language, false, false};
            if (usage.hyphens && alike.contains(plain))
                continue;
            if (CompareWithWriter(reading, usage).isEmpty())
                alike.append(usage);
        }
    return alike;
}

QList<WordsUsage> UsagesOfLanguage(NumberLanguage language)
{
    return UsagesOfLanguageTable(language);
}

UsageVerdict NearestUsage(const AmountReading& reading, const QList<WordsUsage>& candidates)
{
    // A word of another usage, or a difference with no rule, weighs more than a slip of spelling:
    // quatrevingt is nearer the quatre-vingts of France than the huitante of Switzerland.
    const auto weight = [](const QList<SpellingDifference>& differences) {
        int total = 0;
        for (const SpellingDifference& difference : differences) {
            const SpellingRule rule = difference.rule;
            const bool heavy = rule == SpellingRule::Autre || rule == SpellingRule::DizainesBelges ||
                               rule == SpellingRule::DizainesFrance || rule == SpellingRule::HuitanteSuisse;
            // Two slips (2) are nearer than one heavy difference (3), while three slips equal it.
            total += heavy ? 3 : 1;
        }
        return total;
    };
    UsageVerdict best;
    int bestWeight = -1;
    for (const WordsUsage& usage : candidates) {
        QList<SpellingDifference> differences = CompareWithWriter(reading, usage);
        const int w = weight(differences);
        // A negative bestWeight means none yet, so the first candidate is taken whatever its
        // weight. The strict comparison keeps the earlier candidate on a tie, and an empty
        // candidate list returns the default verdict.
        if (bestWeight < 0 || w < bestWeight) {
            best = {usage, std::move(differences)};
            bestWeight = w;
        }
    }
    return best;
}

QString WordsUsageName(const WordsUsage& usage)
{
    QString name = LanguageName(usage.language);
    // The name is wrapped from the inside out: the language, then the 1990 spelling, then the
    // hyphens. English gets no mention of the 1990 spelling, even when the flag is set.
    if (usage.spelling1990 && usage.language != WordsLanguage::English)
        name = Fncts::FillTemplate(Localisation::Usage_1990(), QStringList{name});
    if (usage.hyphens)
        name = Fncts::FillTemplate(Localisation::Usage_TraitsPartout(), QStringList{name});
    return name;
}

QString DifferenceLine(const SpellingDifference& difference)
{
    // The values carry no names, so their order is what tells them apart: written words, expected
    // words, rule text, rule identifier.
    return Fncts::FillTemplate(Localisation::Txt_DifferenceLigne(),
                               {difference.written,
                                difference.expected,
                                SpellingRuleText(difference.rule, difference.expected),
                                SpellingRuleId(difference.rule)});
}
