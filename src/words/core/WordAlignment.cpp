// SPDX-License-Identifier: GPL-3.0-or-later
#include "words/core/WordAlignment.h"

#include <algorithm>

// Lines up two word lists by weighted edit distance. Align fills a table with the lowest cost of
// matching every pair of prefixes, then walks back from the far corner to recover the steps.
// StemAlike decides which unequal folded words get the reduced cost.
bool StemAlike(const QString& a, const QString& b)
{
    if ((a == u"un" && b == u"une") || (a == u"une" && b == u"un"))
        return true;
    return (a.size() + 1 == b.size() && b.endsWith(u's') && b.startsWith(a)) ||
           (b.size() + 1 == a.size() && a.endsWith(u's') && a.startsWith(b));
}

std::vector<Pair> Align(const QList<AmountWord>& a, const QList<AmountWord>& b)
{
    const qsizetype n = a.size(), m = b.size();
    // Other stays below two gaps (4 against 6), so a wrong word is paired with the expected one
    // instead of counting as one extra and one missing. Alike must differ from 0 and Other, since
    // the step is read back from the cost.
    constexpr int Gap = 3, Alike = 2, Other = 4;
    std::vector<int> cost(static_cast<std::size_t>((n + 1) * (m + 1)));
    const auto at = [m](qsizetype i, qsizetype j) { return static_cast<std::size_t>(i * (m + 1) + j); };
    const auto change = [&](qsizetype i, qsizetype j) {
        if (a[i].folded == b[j].folded)
            return 0;
        return StemAlike(a[i].folded, b[j].folded) ? Alike : Other;
    };
    for (qsizetype i = 0; i <= n; ++i)
        for (qsizetype j = 0; j <= m; ++j) {
            if (i == 0 || j == 0) {
                cost[at(i, j)] = static_cast<int>(Gap * (i + j));
                continue;
            }
            cost[at(i, j)] = std::min({cost[at(i - 1, j - 1)] + change(i - 1, j - 1),
                                       cost[at(i - 1, j)] + Gap,
                                       cost[at(i, j - 1)] + Gap});
        }
    std::vector<Pair> pairs;
    qsizetype i = n, j = m;
    while (i > 0 || j > 0) {
        // Tested first, so a pairing wins a tie against a gap. With j at 0 the next test holds,
        // because the border costs grow by Gap; the last branch therefore has j > 0.
        if (i > 0 && j > 0 && cost[at(i, j)] == cost[at(i - 1, j - 1)] + change(i - 1, j - 1)) {
            const int c = change(i - 1, j - 1);
            pairs.push_back({i - 1, j - 1, c == 0 ? Step::Same : c == Alike ? Step::Alike : Step::Other});
            --i;
            --j;
        } else if (i > 0 && cost[at(i, j)] == cost[at(i - 1, j)] + Gap) {
            pairs.push_back({i - 1, -1, Step::Other});
            --i;
        } else {
            pairs.push_back({-1, j - 1, Step::Other});
            --j;
        }
    }
    std::reverse(pairs.begin(), pairs.end());
    return pairs;
}
