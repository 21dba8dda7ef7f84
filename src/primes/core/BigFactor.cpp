// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/BigFactor.h"
#include "primes/core/SieveInChild.h"

#include <flint/fmpz.h>
#include <flint/fmpz_factor.h>
#include <flint/ulong_extras.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace BigFactor {
namespace {

// An fmpz that cleans up after itself, movable so that it can stand in a vector.
class Integer {
  public:
    Integer() { fmpz_init(m_value); }
    explicit Integer(const fmpz_t value) { fmpz_init_set(m_value, value); }
    Integer(Integer&& other) noexcept
    {
        fmpz_init(m_value);
        fmpz_swap(m_value, other.m_value);
    }
    Integer& operator=(Integer&& other) noexcept
    {
        fmpz_swap(m_value, other.m_value);
        return *this;
    }
    Integer(const Integer&) = delete;
    Integer& operator=(const Integer&) = delete;
    ~Integer() { fmpz_clear(m_value); }

    fmpz* get() { return m_value; }
    const fmpz* get() const { return m_value; }
    std::string figures() const
    {
        char* text = fmpz_get_str(nullptr, 10, m_value);
        std::string out(text);
        flint_free(text);
        return out;
    }

  private:
    fmpz_t m_value;
};

struct Found {
    Integer prime;
    bool probable = false;
};

// Trial division goes as far as Factor64's, after which Pollard–Brent is cheaper.
constexpr ulong TrialLimit = Factor64::TrialLimit;

// The curves tried before the sieve, for factors of about 15, 20, 25, 30 and 35 figures
// (the usual ECM table: first bound B1 and number of curves).
struct CurveLevel {
    ulong b1;
    int curves;
};
constexpr std::array<CurveLevel, 5> CurveLevels{
    {{2'000, 25}, {11'000, 90}, {50'000, 300}, {250'000, 700}, {1'000'000, 1'800}}};

// Pollard–Brent's steps: about the square root of the factors it finds. Just past 2^64 every
// factor of a composite left by trial division is below 2^33 and is found in less time than the
// sieve's child takes to start; larger numbers leave their larger factors to the sieve and curves.
ulong RhoSteps(slong figures)
{
    return figures <= 21 ? ulong{1} << 16 : figures <= 38 ? ulong{1} << 14 : ulong{1} << 13;
}

// Below this size the sieve is quicker than the curves that could beat it.
constexpr slong CurvesFromFigures = 40;

const std::vector<ulong>& TrialPrimes()
{
    static const std::vector<ulong> primes = [] {
        std::vector<ulong> list;
        for (ulong p = 2; p < TrialLimit; p = n_nextprime(p, 1))
            list.push_back(p);
        return list;
    }();
    return primes;
}

class Factorizer {
  public:
    Factorizer(const Factor64& small, const Limits& limits) : m_small(small), m_limits(limits)
    {
        flint_randinit(m_random);
        fmpz_one(left.get());
    }
    ~Factorizer() { flint_randclear(m_random); }
    Factorizer(const Factorizer&) = delete;
    Factorizer& operator=(const Factorizer&) = delete;

    // Appends the prime factors of n to `found`, multiplies `left` by what could not be split.
    void Run(const fmpz_t n)
    {
        Integer rest(n);
        SetStage(Stage::SmallFactors);
        if (!TrialDivision(rest))
            return;
        m_work.push_back(std::move(rest));
        while (!m_work.empty()) {
            Integer m = std::move(m_work.back());
            m_work.pop_back();
            Settle(m);
        }
    }

    std::vector<Found> found;
    Integer left;            // the product of what is left, 1 when nothing
    bool memoryFull = false; // the sieve's child ended for want of memory
    bool noProcess = false;  // the sieve's child could not be made (the user's process limit)

  private:
    void SetStage(Stage stage)
    {
        if (m_limits.stage)
            m_limits.stage->store(static_cast<int>(stage), std::memory_order_relaxed);
    }
    bool TimeIsUp() const { return m_limits.deadline && Clock::now() >= *m_limits.deadline; }

    void AddPrime(const fmpz_t p, bool probable)
    {
        Found f{Integer(p), probable};
        found.push_back(std::move(f));
    }

    // Hands a cofactor below 2^64 to Factor64, whose factors are exact.
    void AddSmall(ulong n)
    {
        m_small.Factors(n, m_smallFactors);
        for (const quint64 p : m_smallFactors) {
            fmpz_t value;
            fmpz_init_set_ui(value, p);
            AddPrime(value, false);
            fmpz_clear(value);
        }
    }

    // Divides out the primes below TrialLimit; false when nothing above 2^64 is left.
    bool TrialDivision(Integer& rest)
    {
        for (const ulong p : TrialPrimes()) {
            if (fmpz_fdiv_ui(rest.get(), p) != 0)
                continue;
            fmpz_t prime;
            fmpz_init_set_ui(prime, p);
            do {
                fmpz_divexact_ui(rest.get(), rest.get(), p);
                AddPrime(prime, false);
            } while (fmpz_fdiv_ui(rest.get(), p) == 0);
            fmpz_clear(prime);
            if (fmpz_abs_fits_ui(rest.get())) {
                if (!fmpz_is_one(rest.get()))
                    AddSmall(fmpz_get_ui(rest.get()));
                return false;
            }
        }
        return true;
    }

    // m has no factor below TrialLimit: found prime, split further, or left.
    void Settle(Integer& m)
    {
        if (fmpz_abs_fits_ui(m.get())) {
            AddSmall(fmpz_get_ui(m.get()));
            return;
        }
        if (fmpz_is_probabprime(m.get())) {
            // The proof of a hundred figures takes some tens of milliseconds.
            if (TimeIsUp()) {
                AddPrime(m.get(), true);
                return;
            }
            // 1 proven, 0 composite (a BPSW pseudoprime, none known), -1 not settled.
            if (const int proof = fmpz_is_prime(m.get()); proof != 0) {
                AddPrime(m.get(), proof < 0);
                return;
            }
        }
        Integer root;
        if (const int power = fmpz_is_perfect_power(root.get(), m.get()); power > 1) {
            for (int i = 0; i < power; ++i)
                m_work.emplace_back(root.get());
            return;
        }
        Integer divisor;
        if (!FindDivisor(m, divisor)) {
            fmpz_mul(left.get(), left.get(), m.get());
            return;
        }
        Integer other;
        fmpz_divexact(other.get(), m.get(), divisor.get());
        m_work.push_back(std::move(divisor));
        m_work.push_back(std::move(other));
    }

    // A proper divisor of the odd composite m, or false when the time ran out.
    bool FindDivisor(const Integer& m, Integer& divisor)
    {
        if (TimeIsUp())
            return false;
        SetStage(Stage::SmallFactors);
        const slong figures = static_cast<slong>(fmpz_sizeinbase(m.get(), 10));
        Integer n(m.get());
        if (fmpz_factor_pollard_brent(divisor.get(), m_random, n.get(), 2, RhoSteps(figures)))
            return IsProper(divisor, m);
        if (figures >= CurvesFromFigures && Curves(m, divisor, figures))
            return true;
        if (TimeIsUp())
            return false;
        SetStage(Stage::QuadraticSieve);
        const SieveOutcome sieved = SieveInChild(m.figures(), m_limits.deadline);
        memoryFull = memoryFull || sieved.memoryFull;
        noProcess = noProcess || sieved.noProcess;
        if (!sieved.factors)
            return false;
        for (const std::string& part : *sieved.factors) {
            fmpz_set_str(divisor.get(), part.c_str(), 10);
            if (IsProper(divisor, m))
                return true;
        }
        return false;
    }

    static bool IsProper(const Integer& d, const Integer& m)
    {
        return !fmpz_is_one(d.get()) && fmpz_cmp(d.get(), m.get()) != 0 && fmpz_divisible(m.get(), d.get());
    }

    // Elliptic curves for a share of what the sieve is expected to take on a number of `figures`
    // (about 0.25 s at 50 figures, six times more every ten figures).
    bool Curves(const Integer& m, Integer& divisor, slong figures)
    {
        SetStage(Stage::EllipticCurves);
        const double sieveSeconds = 0.25 * std::pow(10.0, 0.08 * double(figures - 50));
        const Clock::time_point until =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(
                               std::chrono::duration<double>(std::min(0.3 * sieveSeconds, 1e6)));
        Integer n(m.get());
        for (const CurveLevel& level : CurveLevels) {
            for (int curve = 0; curve < level.curves; ++curve) {
                if (Clock::now() >= until || TimeIsUp())
                    return false;
                if (fmpz_factor_ecm(divisor.get(), 1, level.b1, 100 * level.b1, m_random, n.get()) > 0 &&
                    IsProper(divisor, m))
                    return true;
            }
        }
        return false;
    }

    const Factor64& m_small;
    const Limits& m_limits;
    flint_rand_t m_random;
    std::vector<Integer> m_work;
    std::vector<quint64> m_smallFactors;
};

} // namespace

Result Factors(std::string_view figures, const Factor64& small, const Limits& limits)
{
    Integer n;
    fmpz_set_str(n.get(), std::string(figures).c_str(), 10);
    Factorizer factorizer(small, limits);
    factorizer.Run(n.get());

    std::vector<Found>& found = factorizer.found;
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return fmpz_cmp(a.prime.get(), b.prime.get()) < 0;
    });
    Result result;
    Integer product(factorizer.left.get());
    for (const Found& f : found) {
        fmpz_mul(product.get(), product.get(), f.prime.get());
        result.factors.push_back({f.prime.figures(), f.probable});
    }
    if (!fmpz_is_one(factorizer.left.get())) {
        result.unfactored = factorizer.left.figures();
        result.memoryFull = factorizer.memoryFull;
        result.noProcess = factorizer.noProcess;
    }
    result.checked = fmpz_equal(product.get(), n.get());
    if (limits.stage)
        limits.stage->store(static_cast<int>(Stage::None), std::memory_order_relaxed);
    return result;
}

} // namespace BigFactor
