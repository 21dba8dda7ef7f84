// SPDX-License-Identifier: GPL-3.0-or-later
#include "words/core/NumberLexicon.h"

#include "messages/core/Localisation.h"
#include "words/core/EnglishWords.h"
#include "words/core/FrenchWords.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

namespace {

struct Lexicon {
    QHash<QString, LexiconWord> words;
    int largestFigures = 0;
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
    // Values up to 99 only: a hundred, a thousand and the scale nouns are known by their power.
    if (value == 0)
        return WordKind::Zero;
    if (value < 10)
        return WordKind::Unit;
    if (value < 20)
        return WordKind::Teen;
    return WordKind::Ten;
}

LexiconWord PowerWord(int power)
{
    if (power == 2)
        return {100, WordKind::Hundred, false, power};
    if (power == 3)
        return {1000, WordKind::Thousand, false, power};
    return {0, WordKind::Scale, false, power};
}

QStringList Pieces(const QString& words)
{
    static const QRegularExpression separators(QStringLiteral("[ '-]+"));
    return words.split(separators, Qt::SkipEmptyParts);
}

// Each word the writer writes alone for a value is that value's word; a hundred, a thousand and
// each scale noun are the last word of "one hundred", "one thousand", "one million"… up to the
// writer's reach.
template <typename Write> Lexicon Collect(Write write)
{
    Lexicon lexicon;
    const QString tooLarge = Localisation::Txt_EntrerNbreAuDessousDe();
    for (quint64 n = 0; n < 100; ++n) {
        const QStringList pieces = Pieces(write(QString::number(n)));
        if (pieces.size() == 1)
            lexicon.words.insert(pieces.front(), {n, KindOf(n)});
    }
    for (int power = 2;; power = power == 2 ? 3 : power + 3) {
        const QString words = write(u'1' + QString(power, u'0'));
        if (words == tooLarge)
            break;
        QStringList pieces = Pieces(words);
        // The article after an exact number of millions is no number word.
        if (pieces.size() > 1 && (pieces.back() == u"d" || pieces.back() == u"de"))
            pieces.removeLast();
        lexicon.words.insert(pieces.back(), PowerWord(power));
        lexicon.largestFigures = power + 3;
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
            lexicon.largestFigures = one.largestFigures;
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

int LargestWrittenFigures(NumberLanguage language)
{
    return LexiconOf(language).largestFigures;
}
