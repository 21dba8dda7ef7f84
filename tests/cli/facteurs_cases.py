# SPDX-License-Identifier: GPL-3.0-or-later
"""Numbers that test a 64-bit factoring: random ones, the largest ones, products of two primes
near 2^32 (the slowest case for Pollard's rho), powers of primes, the largest prime below 2^64,
Carmichael numbers and strong pseudoprimes to small bases. Python 3 standard library only."""

import random

MAX64 = (1 << 64) - 1
LARGEST_PRIME_64 = 18_446_744_073_709_551_557

# Carmichael numbers, small and large.
CARMICHAEL = [561, 1105, 1729, 2465, 2821, 6601, 8911, 10585, 15841, 29341, 41041, 46657,
              52633, 62745, 63973, 75361, 101101, 126217, 172081, 188461, 252601, 278545,
              294409, 314821, 334153, 340561, 399001, 410041, 449065, 488881, 512461,
              3_215_031_751, 2_199_733_160_881, 1_436_697_831_295_441,
              60_977_817_398_996_785, 7_156_857_700_403_137_441]
# Strong pseudoprimes to the first bases together (2; 2, 3; 2, 3, 5; ... up to 2..37).
STRONG_PSEUDOPRIMES = [2047, 3277, 4033, 4681, 8321, 1_373_653, 25_326_001, 3_215_031_751,
                       2_152_302_898_747, 3_474_749_660_383, 341_550_071_728_321,
                       3_825_123_056_546_413_051, 4_759_123_141, 1_122_004_669_633]


def is_prime(n):
    """Deterministic Miller-Rabin for n < 3.3e24 (bases 2 to 41)."""
    if n < 2:
        return False
    small = [2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41]
    for p in small:
        if n % p == 0:
            return n == p
    d, s = n - 1, 0
    while d % 2 == 0:
        d //= 2
        s += 1
    for a in small:
        x = pow(a, d, n)
        if x in (1, n - 1):
            continue
        for _ in range(s - 1):
            x = x * x % n
            if x == n - 1:
                break
        else:
            return False
    return True


def primes_near(rng, centre, spread, count):
    out = []
    while len(out) < count:
        candidate = rng.randrange(centre - spread, centre + spread) | 1
        if is_prime(candidate):
            out.append(candidate)
    return out


def random_64(rng, count):
    return [rng.randrange(2, MAX64 + 1) for _ in range(count)]


def two_primes_near_2_32(rng, count):
    """Products of two primes near 2^32 that stay below 2^64."""
    out = []
    while len(out) < count:
        p, q = primes_near(rng, 1 << 32, 1 << 28, 2)
        if p * q <= MAX64:
            out.append(p * q)
    return out


def prime_powers(rng, count):
    """Squares of primes up to 2^32 and cubes of primes up to 2^21, and a few higher powers."""
    out = []
    for _ in range(count):
        p = primes_near(rng, 1 << 31, (1 << 31) - 2, 1)[0]
        out.append(p * p)
        c = primes_near(rng, 1 << 20, (1 << 20) - 2, 1)[0]
        out.append(c ** 3)
    out += [4_294_967_291 ** 2, 2_642_239 ** 3, 65_521 ** 4, 3 ** 40, 1 << 63]
    return out


def special():
    top = [MAX64 - k for k in range(40)]
    return ([LARGEST_PRIME_64, MAX64, 1 << 63, (1 << 63) + 1, (1 << 32) + 1, (1 << 32) - 1,
             4_294_967_291 * 4_294_967_279,
             999_999_999_989, 1_000_000_000_039]
            + CARMICHAEL + STRONG_PSEUDOPRIMES + top)


def sample(seed=20261214):
    """A few hundred numbers of every kind, for the committed sample."""
    rng = random.Random(seed)
    numbers = (special() + random_64(rng, 120) + two_primes_near_2_32(rng, 60)
               + prime_powers(rng, 30) + [rng.randrange(2, 10 ** 7) for _ in range(30)])
    return sorted(set(n for n in numbers if 2 <= n <= MAX64))
