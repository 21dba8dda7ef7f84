// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/LargePrimes.h"

#include "primes/core/PrimeCount.h"

#include <gmp.h>
#include <primecount.h>

#include <array>
#include <string>

namespace LargePrimes {
namespace {

// An mpz_t that frees itself.
class Whole {
  public:
    explicit Whole(const QString& figures) { mpz_init_set_str(m_value, figures.toLatin1().constData(), 10); }
    ~Whole() { mpz_clear(m_value); }
    Whole(const Whole&) = delete;
    Whole& operator=(const Whole&) = delete;

    mpz_ptr get() { return m_value; }
    QString figures() const
    {
        std::string text(mpz_sizeinbase(m_value, 10) + 2, '\0');
        mpz_get_str(text.data(), 10, m_value);
        return QString::fromLatin1(text.c_str());
    }

  private:
    mpz_t m_value;
};

// Rounds of Miller-Rabin after GMP's Baillie-PSW test.
constexpr int PrimalityRounds = 25;

} // namespace

QString CountReach()
{
    return QString::fromLatin1(primecount_get_max_x());
}

bool WithinCountReach(const QString& figures)
{
    const QString reach = CountReach();
    return figures.size() < reach.size() || (figures.size() == reach.size() && figures <= reach);
}

std::optional<QString> Pi(const QString& n)
{
    if (!WithinCountReach(n))
        return std::nullopt;
    // Through the counting's one place, which sizes the library's threads to the memory left.
    const std::optional<std::string> count = PrimeCount::PiOfFigures(n.toStdString());
    if (!count)
        return std::nullopt;
    return QString::fromStdString(*count);
}

bool IsPrime(const QString& n)
{
    Whole value(n);
    return mpz_probab_prime_p(value.get(), PrimalityRounds) != 0;
}

QString Next(const QString& n)
{
    Whole value(n);
    mpz_add_ui(value.get(), value.get(), 1);
    return value.figures();
}

QString LargestPrimeAtMost(const QString& n)
{
    Whole value(n);
    if (mpz_cmp_ui(value.get(), 2) <= 0)
        return QStringLiteral("2");
    if (mpz_even_p(value.get()))
        mpz_sub_ui(value.get(), value.get(), 1);
    // Primes are dense enough (a gap of a few thousand at most this far) that the walk is short.
    while (mpz_probab_prime_p(value.get(), PrimalityRounds) == 0)
        mpz_sub_ui(value.get(), value.get(), 2);
    return value.figures();
}

} // namespace LargePrimes
