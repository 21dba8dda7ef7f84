// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "primes/core/Factor64.h"

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The prime factors of a whole number of up to MaxFigures figures, on FLINT and GMP. Below 2^64
// the number goes to Factor64. Above, in stages: trial division by the small primes (a cofactor
// that falls below 2^64 goes to Factor64), perfect powers, Pollard–Brent, elliptic curves (ECM)
// for a while that grows with the expected cost of the sieve, then the self-initialising quadratic
// sieve (SieveInChild). Every factor is proven prime (fmpz_is_prime), unless the time given has
// run out before its proof, when it is only a probable prime (BPSW).
namespace BigFactor {

inline constexpr std::size_t MaxFigures = 100;

// What the work is doing, for a display that shows it.
enum class Stage : int { None, SmallFactors, EllipticCurves, QuadraticSieve };

struct Factor {
    std::string figures;   // the prime, in decimal
    bool probable = false; // passed BPSW but was not proven prime in the time given
    friend bool operator==(const Factor&, const Factor&) = default;
};

struct Result {
    std::vector<Factor> factors; // ascending, repeated
    // What is left unfactored when the time ran out (a composite, in decimal), else empty.
    std::string unfactored;
    // The product of the factors and of what is left is the number (checked at the end).
    bool checked = false;
    // What is left was left for want of memory, not of time.
    bool memoryFull = false;
    // What is left was left because no process could be made for the sieve (ulimit -u).
    bool noProcess = false;
};

using Clock = std::chrono::steady_clock;

struct Limits {
    std::optional<Clock::time_point> deadline; // none: as long as it takes
    std::atomic<int>* stage = nullptr;         // set to the current Stage, when given
};

// `figures`: decimal figures only, no sign, up to MaxFigures (leading zeros allowed), not zero.
Result Factors(std::string_view figures, const Factor64& small, const Limits& limits);

} // namespace BigFactor
