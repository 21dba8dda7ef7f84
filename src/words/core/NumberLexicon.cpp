// SPDX-License-Identifier: GPL-3.0-or-later
#include "words/core/NumberLexicon.h"

#include "messages/core/Localisation.h"
#include "words/core/EnglishWords.h"
#include "words/core/FrenchWords.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <limits>

namespace {

struct Lexicon {
    QHash<QString, LexiconWord> words;
    quint64 largest = 0;
    // The same words looked up by view, so that a look-up makes no copy; the views point into
    // the keys of `words`, which stay as they are once the lexicon is built.
    QHash<QStringView, LexiconWord> byView;

    void Index()
    {
        for (auto it = words.cbegin(); it != words.cend(); ++it)
            byView.insert(QStringView(it.key()), it.value());
    }
};

WordKind KindOf(quint64 value)
{
    if (value == 0)
        return WordKind::Zero;
    if (value < 10)
        return WordKind::Unit;
    if (value < 20)
        return WordKind::Teen;
    if (value < 100)
        return WordKind::Ten;
    if (value == 100)
        return WordKind::Hundred;
    if (value == 1000)
        return WordKind::Thousand;
    return WordKind::Scale;
}

QStringList Pieces(const QString& words)
{
    static const QRegularExpression separators(QStringLiteral("[ '-]+"));
    return words.split(separators, Qt::SkipEmptyParts);
}

// Each word the writer writes alone for a value is that value's word; a hundred, a thousand and
// each scale noun are the last word of "one hundred", "one thousand", "one million"…
template <typename Write> Lexicon Collect(Write write)
{
    Lexicon lexicon;
    const QString tooLarge = Localisation::Txt_EntrerNbreAuDessousDe();
    for (quint64 n = 0; n < 100; ++n) {
        const QStringList pieces = Pieces(write(QString::number(n)));
        if (pieces.size() == 1)
            lexicon.words.insert(pieces.front(), {n, KindOf(n)});
    }
    constexpr quint64 Max = std::numeric_limits<quint64>::max();
    for (quint64 scale = 100;; scale = scale == 100 ? 1000 : scale * 1000) {
        const QString words = write(QString::number(scale));
        if (words == tooLarge)
            break;
        QStringList pieces = Pieces(words);
        // The article after an exact number of millions is no number word.
        if (pieces.size() > 1 && (pieces.back() == u"d" || pieces.back() == u"de"))
            pieces.removeLast();
        lexicon.words.insert(pieces.back(), {scale, KindOf(scale)});
        const bool last = scale > Max / 1000;
        lexicon.largest = last ? Max : scale * 1000 - 1;
        if (last)
            break;
    }
    return lexicon;
}

Lexicon BuildFrench()
{
    Lexicon lexicon;
    for (FrenchVariant variant :
         {FrenchVariant::France, FrenchVariant::BelgiumSwiss, FrenchVariant::Belgium}) {
        for (bool feminine : {false, true}) {
            Lexicon one = Collect([&](const QString& figures) {
                return ConvNbreLettresFr(figures, variant, u"euros", feminine);
            });
            lexicon.words.insert(one.words);
            lexicon.largest = one.largest;
        }
    }
    lexicon.words.insert(QStringLiteral("octante"), {80, WordKind::Ten});
    lexicon.words.insert(QStringLiteral("et"), {0, WordKind::Conjunction});
    lexicon.Index();
    return lexicon;
}

Lexicon BuildEnglish()
{
    Lexicon lexicon = Collect([](const QString& figures) { return ConvNbreLettresEn(figures); });
    lexicon.words.insert(QStringLiteral("and"), {0, WordKind::Conjunction});
    lexicon.Index();
    return lexicon;
}

const Lexicon& LexiconOf(NumberLanguage language)
{
    static const Lexicon french = BuildFrench();
    static const Lexicon english = BuildEnglish();
    return language == NumberLanguage::French ? french : english;
}

bool TakesPlural(WordKind kind)
{
    return kind == WordKind::Ten || kind == WordKind::Hundred || kind == WordKind::Thousand ||
           kind == WordKind::Scale;
}

} // namespace

std::optional<LexiconWord> LookUpNumberWord(NumberLanguage language, QStringView folded)
{
    const QHash<QStringView, LexiconWord>& words = LexiconOf(language).byView;
    if (const auto found = words.constFind(folded); found != words.cend())
        return *found;
    if (!folded.endsWith(u's'))
        return std::nullopt;
    const auto stem = words.constFind(folded.chopped(1));
    if (stem == words.cend() || !TakesPlural(stem->kind))
        return std::nullopt;
    LexiconWord word = *stem;
    word.plural = true;
    return word;
}

bool IsNumberWord(QStringView folded)
{
    return LookUpNumberWord(NumberLanguage::French, folded) ||
           LookUpNumberWord(NumberLanguage::English, folded);
}

quint64 LargestWrittenNumber(NumberLanguage language)
{
    return LexiconOf(language).largest;
}
