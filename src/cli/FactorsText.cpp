// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/FactorsText.h"

#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"
#include "number/core/FormatType.h"

#include <QStringList>

namespace Cli {
namespace {

// Builds the line that shows a factorization, such as "2^3 x 3", from a BigFactor::Result.
// FactorsText formats the factors in order and puts what could not be factored last; AsResult
// wraps plain 64-bit factors so that they take the same path.
QString Figures(const std::string& figures, bool grouped)
{
    const QString text = QString::fromStdString(figures);
    return grouped ? FormatString(text, u" ", 3) : text;
}

} // namespace

QString FactorsText(const BigFactor::Result& result, bool grouped, bool exponents)
{
    QStringList parts;
    const auto& factors = result.factors;
    for (std::size_t i = 0; i < factors.size();) {
        // next ends one past the run of equal neighbours: with exponents, 2, 2, 2, 3 gives next =
        // 3, hence "2^3", then "3". Equal factors must therefore be adjacent to be merged.
        std::size_t next = i + 1;
        if (exponents)
            while (next < factors.size() && factors[next] == factors[i])
                ++next;
        QString part = Figures(factors[i].figures, grouped);
        if (next - i > 1)
            part += u'^' + QString::number(next - i);
        if (factors[i].probable)
            part = Fncts::FillTemplate(Localisation::Cli_PremierProbable(), {part});
        parts.append(part);
        i = next;
    }
    // When both flags are set, memoryFull takes precedence over noProcess.
    if (!result.unfactored.empty())
        parts.append(Fncts::FillTemplate(result.memoryFull  ? Localisation::Cli_NonDecomposeMemoire()
                                         : result.noProcess ? Localisation::Cli_NonDecomposeTaches()
                                                            : Localisation::Cli_NonDecompose(),
                                         {Figures(result.unfactored, grouped)}));
    return parts.join(QStringLiteral(" x "));
}

BigFactor::Result AsResult(const std::vector<quint64>& factors)
{
    BigFactor::Result result;
    for (const quint64 p : factors)
        result.factors.push_back({std::to_string(p), false});
    result.checked = true;
    return result;
}

} // namespace Cli
