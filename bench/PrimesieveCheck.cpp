// SPDX-License-Identifier: GPL-3.0-or-later
// The prime table against the primesieve library, element by element: the table up to a limit
// (10^10 by default) walked beside primesieve's iterator. Run by hand, not in the test suite (a
// table to 10^10 takes a few seconds and about 510 MB):
//     build/release/bench/marvo_check_primesieve [limit]
// Prints the count and the first difference, if any; exit status 1 when the two differ.
#include "primes/core/NbresPremCalc.h"

#include <primesieve.hpp>

#include <atomic>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const quint64 limit = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 10'000'000'000ULL;
    std::atomic<bool> stopFlag{false};
    PrimeTable table;
    const PremCalcResult result = NbresPremCalc(table, limit, CalcStop{stopFlag});
    if (result.end != PremCalcEnd::Completed) {
        std::printf("the table stopped at %llu (memory budget)\n",
                    static_cast<unsigned long long>(table.last()));
        return 1;
    }
    // The table ends at the first prime at or above the limit; primesieve goes as far.
    primesieve::iterator reference;
    quint64 index = 0;
    for (PrimeTable::Walk walk(table, 0); !walk.AtEnd(); walk.Next(), ++index) {
        const quint64 expected = reference.next_prime();
        if (walk.value() != expected) {
            std::printf("rank %llu: the table has %llu, primesieve %llu\n",
                        static_cast<unsigned long long>(index + 1),
                        static_cast<unsigned long long>(walk.value()),
                        static_cast<unsigned long long>(expected));
            return 1;
        }
    }
    std::printf("%llu primes up to %llu, equal to primesieve one by one (%.3f bytes a prime)\n",
                static_cast<unsigned long long>(table.size()),
                static_cast<unsigned long long>(table.last()),
                double(table.bytesReserved()) / double(table.size()));
    return 0;
}
