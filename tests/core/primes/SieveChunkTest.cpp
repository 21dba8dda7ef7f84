// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/SieveChunk.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The pattern by its definition: bit k of byte b stands for 30 b + Residue[k], cleared when one of
// 7, 11, 13 and 17 divides it.
quint8 PatternByteByDefinition(quint64 byte)
{
    quint8 bits = 0xFF;
    for (int k = 0; k < 8; ++k) {
        const quint64 number = SieveChunk::NumbersPerByte * byte + SieveChunk::Residue[k];
        for (const quint64 p : {7u, 11u, 13u, 17u})
            if (number % p == 0)
                bits &= static_cast<quint8>(~(1u << k));
    }
    return bits;
}

struct PatternRow {
    const char* name;
    quint64 firstByte;
    std::size_t size;
};

class PatternTable : public ::testing::TestWithParam<PatternRow> {};

// The copy is what a byte-by-byte reckoning gives, wherever it starts and however far it reaches
// past the period's end (a segment is up to thirty periods long).
TEST_P(PatternTable, CopyEqualsTheDefinition)
{
    const PatternRow& row = GetParam();
    std::vector<quint8> bytes(row.size + 1, 0x5A);
    SieveChunk::CopyPattern({bytes.data(), row.size}, row.firstByte);
    for (std::size_t b = 0; b < row.size; ++b)
        ASSERT_EQ(bytes[b], PatternByteByDefinition(row.firstByte + b)) << "byte " << b;
    EXPECT_EQ(bytes[row.size], 0x5A) << "nothing written past the end";
}

constexpr quint64 Period = SieveChunk::PatternPeriod;

INSTANTIATE_TEST_SUITE_P(
    AtSeveralOffsets,
    PatternTable,
    ::testing::Values(PatternRow{"EmptyAtZero", 0, 0},
                      PatternRow{"OneByteAtZero", 0, 1},
                      PatternRow{"OnePeriodAtZero", 0, Period},
                      PatternRow{"LastByteOfThePeriod", Period - 1, 1},
                      PatternRow{"AcrossThePeriodsEnd", Period - 100, 300},
                      PatternRow{"ExactlyAtTheSecondPeriod", Period, 64},
                      PatternRow{"MidPeriodLongerThanTwoPeriods", 5000, 2 * Period + 17},
                      PatternRow{"ALargestSegmentNear10To9", 1'000'000'000 / 30, 512 * 1024},
                      PatternRow{"NearTheSievesBound", (quint64{1} << 62) / 30 - 4096, 4096},
                      PatternRow{"OddSizeFarAway", 123'456'789'012, 40'001}),
    RowName{});

} // namespace
