// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/core/MemeDate.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// Checks that MemeDate copies an optional date whole, with its moment, its zone and its kind of
// time, and that an absent date stays absent.
TEST(MemeDate, NoneStaysNone)
{
    EXPECT_FALSE(MemeDate(std::nullopt).has_value());
}

TEST(MemeDate, CopyKeepsMomentAndZoneAndIsIndependent)
{
    const std::optional<QDateTime> original =
        QDateTime(QDate(2026, 3, 29), QTime(1, 59, 30), QTimeZone(3600));
    std::optional<QDateTime> copy = MemeDate(original);
    ASSERT_TRUE(copy.has_value());
    // Equality of dates compares moments, whatever the zone, so the zone and offset need checks of
    // their own.
    EXPECT_EQ(*copy, *original);
    EXPECT_EQ(copy->timeZone(), original->timeZone());
    EXPECT_EQ(copy->offsetFromUtc(), 3600);

    // The copy is both reassigned and changed in place; neither may reach the original.
    copy = copy->addSecs(60);
    copy->setTime(QTime(12, 0));
    EXPECT_EQ(original->time(), QTime(1, 59, 30));
    EXPECT_EQ(original->offsetFromUtc(), 3600);
}

TEST(MemeDate, UtcAndOffsetKindsAreKept)
{
    for (const QDateTime& d : {QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC),
                               QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::OffsetFromUTC, -5 * 3600)}) {
        const std::optional<QDateTime> copy = MemeDate(d);
        ASSERT_TRUE(copy.has_value());
        // A zero offset alone would not prove that the UTC kind was kept.
        EXPECT_EQ(copy->timeSpec(), d.timeSpec());
        EXPECT_EQ(copy->offsetFromUtc(), d.offsetFromUtc());
        EXPECT_EQ(copy->toMSecsSinceEpoch(), d.toMSecsSinceEpoch());
    }
}

} // namespace
