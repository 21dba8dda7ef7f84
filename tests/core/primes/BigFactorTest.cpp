// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/BigFactor.h"

#include "support/RowName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The factors in the short form "2^5 x 3 x p", each marked "?" when only a probable prime.
std::string Compact(const BigFactor::Result& result)
{
    std::string out;
    const auto& factors = result.factors;
    // No step in the loop header: i jumps to the end of each run of equal factors at the bottom of
    // the body.
    for (std::size_t i = 0; i < factors.size();) {
        std::size_t next = i;
        // Counts equal neighbours only, so equal factors must stand next to each other in the
        // result; the same prime met again later would be printed as a second term and fail the
        // comparison.
        while (next < factors.size() && factors[next] == factors[i])
            ++next;
        if (!out.empty())
            out += " x ";
        out += factors[i].figures;
        // A single factor carries no exponent: 2, 2, 3 gives "2^2 x 3".
        if (next - i > 1) {
            // Appended in two steps: GCC 12 at -O3 misreads "^" + std::string as an overlap.
            out += '^';
            out += std::to_string(next - i);
        }
        // The mark is read from the first factor of the run and comes after the exponent.
        if (factors[i].probable)
            out += "?";
        i = next;
    }
    // The part not broken up follows without an "x": "2 x 3 left 300...", or "left 300..." when no
    // factor was found.
    if (!result.unfactored.empty())
        out += (out.empty() ? "left " : " left ") + result.unfactored;
    return out;
}

// The numbers are texts because they are past the range of a quint64; factors is the form Compact
// writes, in increasing order.
struct BigRow {
    const char* name;
    const char* n;
    const char* factors;
};

class BigFactorTable : public ::testing::TestWithParam<BigRow> {
  protected:
    // Must stay above small: members are built in the order they are declared, and small is
    // constructed from this table.
    PrimeTable table;
    Factor64 small{table};
};

// Without a time limit every factor is found and proven prime, whichever stage finds it.
TEST_P(BigFactorTable, FindsEveryFactorProven)
{
    std::atomic<int> stage{-1};
    // nullopt means no deadline. The address of stage is handed over so that the call can publish
    // its progress there, and stage therefore has to outlive the call.
    const BigFactor::Result result = BigFactor::Factors(GetParam().n, small, {std::nullopt, &stage});
    EXPECT_EQ(Compact(result), GetParam().factors);
    EXPECT_TRUE(result.checked);
    EXPECT_EQ(stage.load(), static_cast<int>(BigFactor::Stage::None)) << "the stage is reset at the end";
}

// The rows go from 2^64, the first value that no longer fits 64 bits, to numbers of a hundred
// figures. In "166020696663385964013" the number is past 2^64, but once 3^2 is divided out
// 18446744073709551557 fits 64 bits again. The powers check that a repeated factor is given as
// many times as it occurs: 1048583 five times, printed as "1048583^5".
INSTANTIATE_TEST_SUITE_P(
    Past2To64,
    BigFactorTable,
    ::testing::Values(
        BigRow{"Exactly2To64", "18446744073709551616", "2^64"},
        BigRow{"TwoPrimesPast2To64",
               "680564733841876929822888034435936028327",
               "18446744073709551629 x 36893488147419103363"},
        BigRow{"ThreePrimesPast2To64",
               "50216813883093446330508724416587578877883309962895602760671",
               "18446744073709551629 x 36893488147419103363 x 73786976294838206473"},
        BigRow{"FourPrimesMixed",
               "553403982418253182729647329425177143729137548540593",
               "3 x 1000003 x 18446744073709551629 x 10000000000000000000000013"},
        BigRow{"SquareOfPrimePast2To64", "340282366920938463942989953348216553641", "18446744073709551629^2"},
        BigRow{"CubeOfPrimeNear2To40", "1329227995839317534787207543490874671", "1099511627791^3"},
        BigRow{"FifthPowerOfPrimeNear2To20", "1267692913196851222112644383143", "1048583^5"},
        BigRow{"PowerOfTwo96", "79228162514264337593543950336", "2^96"},
        BigRow{"TwoTwentyFigurePrimesBySieve",
               "300000000000000001940000000000000002091",
               "10000000000000000051 x 30000000000000000041"},
        BigRow{"FifteenFigureFactorByCurves",
               "210000000000062300000000000000000002700000000000801",
               "300000000000089 x 700000000000000000000000000000000009"},
        BigRow{"SmallFactorsThenPrimePast2To64",
               "12396212017532818694688",
               "2^5 x 3 x 7 x 18446744073709551629"},
        BigRow{"SmallFactorsThenCofactorBelow2To64", "166020696663385964013", "3^2 x 18446744073709551557"},
        BigRow{"PrimeJustPast2To64", "18446744073709551629", "18446744073709551629"},
        BigRow{"Mersenne89", "618970019642690137449562111", "618970019642690137449562111"},
        BigRow{"Mersenne127",
               "170141183460469231731687303715884105727",
               "170141183460469231731687303715884105727"},
        BigRow{"PrimeOfHundredFigures",
               "100000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
               "0000289",
               "100000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
               "0000289"},
        BigRow{"TenToThe99",
               "100000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
               "0000000",
               "2^99 x 5^99"}),
    RowName{});

// Here `factors` is what is found when the time has run out before the work starts.
class BigFactorTimeUp : public BigFactorTable {};

// When the time is up, the small factors are still divided out (trial division is not timed),
// a prime is only probable, and a composite is left whole, marked; the product still checks.
TEST_P(BigFactorTimeUp, KeepsWhatIsFoundAndWhatIsLeft)
{
    // One second before now, so the deadline has already passed when the work starts and the
    // outcome does not depend on the speed of the machine.
    const auto past = BigFactor::Clock::now() - std::chrono::seconds(1);
    // No stage is passed here: the pointer may be null.
    const BigFactor::Result result = BigFactor::Factors(GetParam().n, small, {past, nullptr});
    EXPECT_EQ(Compact(result), GetParam().factors);
    EXPECT_TRUE(result.checked);
}

// 1800000000000000011640000000000000012546 loses 2 and 3 by trial division, and the quotient
// 300000000000000001940000000000000002091 is composite, so it is left whole.
// 12396212017532818694688 divided by 2^5 x 3 x 7 = 672 leaves a prime past 2^64, marked "?". A
// cofactor below 2^64 has no mark even with the time gone, because its primality is settled
// exactly.
INSTANTIATE_TEST_SUITE_P(Past2To64,
                         BigFactorTimeUp,
                         ::testing::Values(BigRow{"SemiprimeLeftWhole",
                                                  "300000000000000001940000000000000002091",
                                                  "left 300000000000000001940000000000000002091"},
                                           BigRow{"SmallFactorsThenSemiprimeLeft",
                                                  "1800000000000000011640000000000000012546",
                                                  "2 x 3 left 300000000000000001940000000000000002091"},
                                           BigRow{"PrimeOnlyProbable",
                                                  "170141183460469231731687303715884105727",
                                                  "170141183460469231731687303715884105727?"},
                                           BigRow{"SmallFactorsThenProbablePrime",
                                                  "12396212017532818694688",
                                                  "2^5 x 3 x 7 x 18446744073709551629?"},
                                           BigRow{"CofactorBelow2To64IsExact",
                                                  "166020696663385964013",
                                                  "3^2 x 18446744073709551557"}),
                         RowName{});

} // namespace
