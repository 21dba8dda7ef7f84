// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/PrimesFileFigures.h"

#include "support/RowName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct FiguresRow {
    const char* name;
    const char* text; // followed in the test by enough bytes to read 16
    int figures;
    quint64 value; // when fewer than 16 figures
};

class FiguresTable : public ::testing::TestWithParam<FiguresRow> {};

TEST_P(FiguresTable, ReadsTheLeadingFigures)
{
    const FiguresRow& row = GetParam();
    // What follows the figures must not matter: the file's separators or anything else.
    for (const char* after : {"\t", "\r\n", "x", "\xFF", " ", "/", ":"}) {
        const std::string text = std::string(row.text) + after + std::string(32, '\t');
        quint64 value = 0;
        ASSERT_EQ(PrimesFileFigures::Read(text.data(), value), row.figures) << row.text << after;
        if (row.figures < 16) {
            EXPECT_EQ(value, row.value) << row.text << after;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fields,
    FiguresTable,
    ::testing::Values(FiguresRow{"OneFigure", "7", 1, 7},
                      FiguresRow{"SevenFigures", "9999991", 7, 9'999'991},
                      FiguresRow{"EightFigures", "12345678", 8, 12'345'678},
                      FiguresRow{"NineFigures", "999999937", 9, 999'999'937},
                      FiguresRow{"ZeroesInside", "100000007", 9, 100'000'007},
                      FiguresRow{"TwelveFigures", "999999999989", 12, 999'999'999'989},
                      FiguresRow{"FifteenFigures", "123456789012345", 15, 123'456'789'012'345},
                      FiguresRow{"SixteenFiguresLeftToTheCaller", "1234567890123456", 16, 0},
                      FiguresRow{"TwentyFigures", "18446744073709551557", 16, 0}),
    RowName());

// A field taken to have a given length: read when its figures are all there, refused otherwise,
// whatever the length.
TEST(PrimesFileFigures, ReadExactlyAgreesWithTheSearchForTheEnd)
{
    const std::string figures = "987654321012345";
    for (int length = 1; length <= 15; ++length) {
        const std::string field = figures.substr(0, std::size_t(length));
        for (const char* after : {"\t", "\r\n", "7"}) {
            const std::string text = field + after + std::string(32, '\t');
            quint64 exactly = 0;
            quint64 searched = 0;
            ASSERT_TRUE(PrimesFileFigures::ReadExactly(length, text.data(), exactly)) << field << after;
            PrimesFileFigures::Read(text.data(), searched);
            EXPECT_EQ(exactly, std::stoull(field)) << field << after;
            if (*after != '7') {
                EXPECT_EQ(exactly, searched) << field;
            }
        }
        // A field shorter than taken, or spoilt anywhere within its length, or a leading zero.
        for (int at = 0; at < length; ++at) {
            for (const char spoiler : {'\t', '\r', '/', ':', ' ', '\xFF'}) {
                std::string text = field + "\t" + std::string(32, '\t');
                text[std::size_t(at)] = spoiler;
                quint64 value = 0;
                EXPECT_FALSE(PrimesFileFigures::ReadExactly(length, text.data(), value))
                    << length << " " << at;
            }
        }
        const std::string zero = "0" + field + std::string(32, '\t');
        quint64 value = 0;
        EXPECT_FALSE(PrimesFileFigures::ReadExactly(length, zero.data(), value)) << length;
    }
    quint64 value = 0;
    EXPECT_FALSE(PrimesFileFigures::ReadExactly(16, "1234567890123456\t               ", value));
}

} // namespace
