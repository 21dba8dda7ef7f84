// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <array>
#include <charconv>
#include <cstring>

// The decimal figures of the numbers of a primes file, written fast: a number is its figures
// above the last four, which change only every few hundred primes and are kept as text, then its
// last four figures from a table. A conversion would cost a division a figure, and figures built
// byte by byte then copied as a whole stall the copy; here every copy has a fixed length from
// text that was written long before. Inline: the writer calls it for every prime.
class FiguresWriter {
  public:
    // Writes `value`'s figures at `out` and returns their end. Up to 24 bytes from `out` may be
    // written; what lies past the returned end is to be overwritten.
    char* Write(quint64 value, char* out)
    {
        if (value < 10'000)
            return std::to_chars(out, out + MaxFigures, value).ptr;
        const quint64 high = value / 10'000;
        const auto low = static_cast<unsigned>(value % 10'000);
        if (high != m_high) {
            m_high = high;
            m_highLength =
                static_cast<int>(std::to_chars(m_highText, m_highText + MaxFigures, high).ptr - m_highText);
        }
        std::memcpy(out, m_highText, HighCopy);
        out += m_highLength;
        std::memcpy(out, LastFour()[low].data(), 4);
        return out + 4;
    }

  private:
    static constexpr int MaxFigures = 20;
    // The figures above the last four of a 64-bit number are at most 16.
    static constexpr std::size_t HighCopy = 16;

    // "0000" to "9999".
    static const std::array<std::array<char, 4>, 10'000>& LastFour()
    {
        static const auto table = [] {
            std::array<std::array<char, 4>, 10'000> figures{};
            for (unsigned i = 0; i < 10'000; ++i)
                figures[i] = {char('0' + i / 1000),
                              char('0' + i / 100 % 10),
                              char('0' + i / 10 % 10),
                              char('0' + i % 10)};
            return figures;
        }();
        return table;
    }

    quint64 m_high = 0;
    int m_highLength = 1;
    char m_highText[MaxFigures + 4] = {'0'};
};
