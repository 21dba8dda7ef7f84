// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/FiguresWriter.h"

#include <gtest/gtest.h>

#include <charconv>
#include <random>
#include <string>
#include <vector>

namespace {

std::string Reference(quint64 value)
{
    char figures[24];
    return {figures, std::to_chars(figures, figures + 24, value).ptr};
}

// One writer goes through every run in turn, as the primes file writer does: the figures kept
// above the last four must follow every change, up and down, small and large.
TEST(FiguresWriter, WritesTheFiguresOfEveryNumber)
{
    std::vector<quint64> values = {0,
                                   7,
                                   9999,
                                   10'000,
                                   10'007,
                                   99'999,
                                   100'000,
                                   1'000'000'007,
                                   999'999'999'989,
                                   9'999'999'999'999'999,
                                   10'000'000'000'000'000,
                                   18'446'744'073'709'551'557ULL,
                                   18'446'744'073'709'551'615ULL,
                                   3,
                                   123'450'000};
    // Across the boundaries of the last four figures, in steps like the gaps between primes.
    for (quint64 v = 99'990'000 - 300; v < 99'990'000 + 300; v += 7)
        values.push_back(v);
    std::mt19937_64 random(20261214);
    for (int i = 0; i < 20'000; ++i)
        values.push_back(random() >> (random() % 64));
    FiguresWriter writer;
    for (const quint64 value : values) {
        char out[48];
        char* end = writer.Write(value, out);
        EXPECT_EQ(std::string(out, end), Reference(value)) << value;
    }
}

} // namespace
