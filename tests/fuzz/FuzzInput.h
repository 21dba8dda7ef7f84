// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>

#include <cstddef>
#include <cstdint>

// Takes the fuzzer's bytes apart: a few leading bytes choose options, the rest is text.
class FuzzInput {
  public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    // The next byte, or 0 once there is none.
    std::uint8_t byte()
    {
        if (m_at >= m_size)
            return 0;
        return m_data[m_at++];
    }
    // The next byte's choice among `count` (> 0).
    unsigned choice(unsigned count) { return byte() % count; }
    bool flag() { return (byte() & 1) != 0; }
    // The rest, up to the first NUL byte when `stopAtNul` (then the rest continues after it).
    QString text(bool stopAtNul = false)
    {
        std::size_t end = m_at;
        while (end < m_size && !(stopAtNul && m_data[end] == 0))
            ++end;
        const QString part = QString::fromUtf8(reinterpret_cast<const char*>(m_data + m_at),
                                               static_cast<qsizetype>(end - m_at));
        m_at = end < m_size ? end + 1 : end;
        return part;
    }

    // A locale the program meets: French, English, the C locale, Swiss French.
    QLocale locale()
    {
        switch (choice(4)) {
        case 0:
            return QLocale(QLocale::French, QLocale::France);
        case 1:
            return QLocale(QLocale::English, QLocale::UnitedStates);
        case 2:
            return QLocale::c();
        default:
            return QLocale(QLocale::French, QLocale::Switzerland);
        }
    }

  private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};
