// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/core/PlayRateLimit.h"

#include "support/RowName.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// `calls` play requests at tick `now`, of which `admitted` may play.
struct Burst {
    qint64 now;
    int calls;
    int admitted;
};

struct RateRow {
    const char* name;
    std::vector<Burst> bursts;
    // When set, penalise() is called once, after the first burst has been counted, so that burst's
    // own expectation is not affected.
    bool penaliseAfterFirst = false;
};

class PlayRateLimitTable : public ::testing::TestWithParam<RateRow> {};

TEST_P(PlayRateLimitTable, AdmitsBurstsThenFivePerSecond)
{
    // One limiter serves the whole row, so each burst meets the count left by the bursts before
    // it.
    PlayRateLimit limit;
    bool first = true;
    for (const Burst& burst : GetParam().bursts) {
        int admitted = 0;
        for (int i = 0; i < burst.calls; ++i)
            admitted += limit.admit(burst.now) ? 1 : 0;
        EXPECT_EQ(admitted, burst.admitted) << "at tick " << burst.now;
        if (first && GetParam().penaliseAfterFirst)
            limit.penalise();
        first = false;
    }
}

// After 50 plays in one instant, one more is admitted per 12 ticks: from 1000 to 1060 is 60 ticks,
// which gives 60 / 12 = 5, while 11 ticks give none and 600 ticks give the full 50 again. In the
// penalty row nothing is admitted at 1060 or 1120; the hold lasts 120 ticks and the first play
// comes 12 ticks later, at 1132.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    PlayRateLimitTable,
    ::testing::Values(RateRow{"FiftyInOneInstantThenNothing", {{1000, 51, 50}, {1000, 3, 0}}},
                      RateRow{"OneSecondLaterFiveMore", {{1000, 50, 50}, {1060, 8, 5}}},
                      RateRow{"ElevenTicksAreNotEnough", {{1000, 50, 50}, {1011, 2, 0}, {1012, 2, 1}}},
                      // The decay counts from the last admitted play, so refused calls do not delay it.
                      RateRow{"RefusedCallsDoNotMoveTheClock", {{1000, 60, 50}, {1006, 5, 0}, {1012, 3, 1}}},
                      RateRow{"SpacedPlaysNeverLimited",
                              {{100, 1, 1}, {112, 1, 1}, {124, 1, 1}, {136, 1, 1}}},
                      RateRow{"LongSilenceEmptiesTheCounter", {{1000, 50, 50}, {1000 + 50 * 12, 50, 50}}},
                      RateRow{"ClockFromZeroAtStart", {{0, 50, 50}, {0, 1, 0}}},
                      RateRow{"PenaltyHoldsTheCounterTwoSeconds",
                              {{1000, 50, 50}, {1060, 1, 0}, {1120, 1, 0}, {1132, 1, 1}},
                              true}),
    RowName());

} // namespace
