// Dates (Julian days against known values, calendar carries, filing, order) and extents
// (emptiness, growth, validation, transformation).

#include "db/AcDbDate.h"
#include "db/AcDbExtents.h"
#include "db/DwgMemoryFiler.h"
#include "ge/AcGeMatrix3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

namespace dbDateExtentsTest
{
using vdhost::DwgMemoryFiler;

namespace
{
// Takes year, month, day, whereas setDate and getDate use month, day, year.
void expectDate(const AcDbDate& date, int year, int month, int day)
{
    EXPECT_EQ(date.year(), year);
    EXPECT_EQ(date.month(), month);
    EXPECT_EQ(date.day(), day);
}
} // namespace

TEST(DbDate, DefaultIsTheFirstOfJanuary1970)
{
    const AcDbDate date;
    expectDate(date, 1970, 1, 1);
    EXPECT_EQ(date.hour(), 0);
    EXPECT_EQ(date.minute(), 0);
    EXPECT_EQ(date.second(), 0);
    EXPECT_EQ(date.millisecond(), 0);
    EXPECT_EQ(date.julianDay(), 2440588);
    // The zero date is therefore 1 January 1970 and not Julian day 0.
    EXPECT_EQ(AcDbDate(AcDbDate::kInitZero), date);
    short m = 0, d = 0, y = 0;
    date.getDate(m, d, y);
    EXPECT_EQ(m, 1);
    EXPECT_EQ(d, 1);
    EXPECT_EQ(y, 1970);
}

// Julian day numbers of well-known dates, both ways.
TEST(DbDate, JulianDaysMatchKnownDates)
{
    const struct
    {
        int year, month, day;
        Adesk::Int32 julianDay;
    } cases[] = {
        {2000, 1, 1, 2451545},   // the J2000 epoch day
        {1858, 11, 17, 2400001}, // modified Julian day 0
        {1582, 10, 15, 2299161}, // first day of the Gregorian calendar
        {2024, 2, 29, 2460370},  {1900, 3, 1, 2415080}, {1, 1, 1, 1721426},
    };
    for (const auto& c : cases)
    {
        // Names the row in a failure, which expectDate alone would report with its own line only.
        SCOPED_TRACE(c.julianDay);
        EXPECT_EQ(AcDbDate::julianDayOf(c.year, c.month, c.day), c.julianDay);
        AcDbDate date;
        date.setJulianDay(c.julianDay);
        expectDate(date, c.year, c.month, c.day);
    }
}

TEST(DbDate, SettersCarryIntoTheNextFields)
{
    AcDbDate date;
    // February 2023 has 28 days, so day 31 runs three days into March.
    date.setDate(2, 31, 2023); // 2023 is a common year
    expectDate(date, 2023, 3, 3);
    date.setDate(2, 29, 2100); // a century that is no leap year
    expectDate(date, 2100, 3, 1);
    date.setDate(2, 29, 2000); // a century that is
    expectDate(date, 2000, 2, 29);
    // Months carry in both directions: 13 is January of the next year and 0 is December of the
    // year before.
    date.setDate(13, 1, 2020);
    expectDate(date, 2021, 1, 1);
    date.setDate(0, 1, 2020);
    expectDate(date, 2019, 12, 1);

    date.setDate(12, 31, 1999);
    date.setTime(23, 59, 59, 999);
    // Replaces the 999 rather than adding to it: 23:59:59 plus 1000 ms is exactly midnight, which
    // moves the date on by a day and leaves 0 ms.
    date.setMillisecond(1000);
    expectDate(date, 2000, 1, 1);
    EXPECT_EQ(date.msecsPastMidnight(), 0);

    // A negative time borrows a day, so 1 January 2000 becomes the last millisecond of 31 December
    // 1999.
    date.setMsecsPastMidnight(-1);
    expectDate(date, 1999, 12, 31);
    EXPECT_EQ(date.hour(), 23);
    EXPECT_EQ(date.minute(), 59);
    EXPECT_EQ(date.second(), 59);
    EXPECT_EQ(date.millisecond(), 999);

    // Each setter changes its own field only. The 999 ms from the step before must survive, giving
    // 45296999 ms in all.
    date.setHour(12);
    date.setMinute(34);
    date.setSecond(56);
    short h = 0, mi = 0, s = 0, ms = 0;
    date.getTime(h, mi, s, ms);
    EXPECT_EQ(h, 12);
    EXPECT_EQ(mi, 34);
    EXPECT_EQ(s, 56);
    EXPECT_EQ(ms, 999);
    EXPECT_EQ(date.msecsPastMidnight(), ((12 * 60 + 34) * 60 + 56) * 1000 + 999);

    // The steps pass through 31 December 2001 and 31 July 2001. Both are real dates, so no carry
    // disturbs the result.
    date.setYear(2001);
    date.setMonth(7);
    date.setDay(4);
    expectDate(date, 2001, 7, 4);
    EXPECT_EQ(date.hour(), 12);
}

TEST(DbDate, LocalTimeIsTodaysDate)
{
    // The clock is read on both sides of the call, so the test also holds when midnight falls
    // between the readings.
    const std::time_t before = std::time(nullptr);
    AcDbDate date;
    date.getLocalTime();
    const std::time_t after = std::time(nullptr);
    // The date is the local date at one of the two instants (they differ only across midnight).
    bool matched = false;
    for (std::time_t t : {before, after})
    {
        // localtime_r writes to the caller's own buffer. Its tm_year counts from 1900 and its
        // tm_mon from 0, hence the additions below.
        std::tm local{};
        localtime_r(&t, &local);
        if (date.year() == local.tm_year + 1900 && date.month() == local.tm_mon + 1 &&
            date.day() == local.tm_mday)
            matched = true;
    }
    EXPECT_TRUE(matched);
    EXPECT_LT(date.msecsPastMidnight(), 86400000);
    // This reads the clock again, so only the year is compared and not the time.
    EXPECT_EQ(AcDbDate(AcDbDate::kInitLocalTime).year(), date.year());
}

TEST(DbDate, FilesAsJulianDayAndMilliseconds)
{
    AcDbDate date;
    date.setDate(6, 15, 2026);
    date.setTime(8, 30, 0, 250);
    DwgMemoryFiler filer(AcDb::kFileFiler);
    EXPECT_EQ(date.dwgOut(&filer), Acad::eOk);
    filer.rewind();
    // Reading the raw values fixes the layout, which a round trip alone would not: the day comes
    // first, then the milliseconds, here 30600250.
    Adesk::Int32 julianDay = 0;
    Adesk::Int32 msec = 0;
    filer.readInt32(&julianDay);
    filer.readInt32(&msec);
    EXPECT_EQ(julianDay, AcDbDate::julianDayOf(2026, 6, 15));
    EXPECT_EQ(msec, (8 * 3600 + 30 * 60) * 1000 + 250);

    filer.rewind();
    AcDbDate back;
    EXPECT_EQ(back.dwgIn(&filer), Acad::eOk);
    EXPECT_EQ(back, date);

    // Half a date changes nothing.
    DwgMemoryFiler cut(AcDb::kFileFiler);
    // Only the day is there, and the read of the milliseconds meets the end. Had dwgIn stored the
    // day at once, the date would now be 1 January 2000.
    cut.writeInt32(2451545);
    cut.rewind();
    AcDbDate untouched;
    EXPECT_EQ(untouched.dwgIn(&cut), Acad::eEndOfFile);
    EXPECT_EQ(untouched, AcDbDate());
}

TEST(DbDate, OrderFollowsDayThenTime)
{
    AcDbDate early;
    early.setDate(3, 1, 2020);
    early.setTime(23, 0, 0, 0);
    AcDbDate later = early;
    later.setTime(23, 0, 0, 1);
    // Its time stays at midnight, less than the 23:00 of the others, so it comes last only if the
    // day is compared before the time.
    AcDbDate nextDay;
    nextDay.setDate(3, 2, 2020);
    EXPECT_LT(early, later);
    EXPECT_LT(later, nextDay);
    EXPECT_GT(nextDay, early);
    EXPECT_LE(early, early);
    EXPECT_GE(later, early);
    EXPECT_NE(early, later);
    EXPECT_FALSE(later < early);
}

TEST(DbExtents, EmptyUntilSomethingIsAdded)
{
    AcDbExtents box;
    EXPECT_TRUE(box.isEmpty());
    // An empty box has no corners to contribute, and growing or moving it must not make it look
    // filled.
    box.addExt(AcDbExtents());
    EXPECT_TRUE(box.isEmpty());
    box.expandBy(AcGeVector3d(1, 1, 1));
    box.transformBy(AcGeMatrix3d::translation(AcGeVector3d(5, 5, 5)));
    EXPECT_TRUE(box.isEmpty());

    box.addPoint(AcGePoint3d(1, -2, 3));
    EXPECT_FALSE(box.isEmpty());
    // The first point becomes both corners, so no trace of the earlier expansion or translation is
    // left.
    EXPECT_EQ(box.minPoint(), AcGePoint3d(1, -2, 3));
    EXPECT_EQ(box.maxPoint(), AcGePoint3d(1, -2, 3));

    box.addPoint(AcGePoint3d(-1, 5, 3));
    EXPECT_EQ(box.minPoint(), AcGePoint3d(-1, -2, 3));
    EXPECT_EQ(box.maxPoint(), AcGePoint3d(1, 5, 3));
    box.setEmpty();
    EXPECT_TRUE(box.isEmpty());

    // The two-point constructor orders its corners.
    const AcDbExtents ordered(AcGePoint3d(4, 0, 1), AcGePoint3d(0, 3, -1));
    EXPECT_EQ(ordered.minPoint(), AcGePoint3d(0, 0, -1));
    EXPECT_EQ(ordered.maxPoint(), AcGePoint3d(4, 3, 1));
}

TEST(DbExtents, SetRefusesAnInvertedBox)
{
    AcDbExtents box(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 1));
    // One inverted axis is enough for a refusal, x here and z below, and the old box stays.
    EXPECT_EQ(box.set(AcGePoint3d(2, 0, 0), AcGePoint3d(1, 1, 1)), Acad::eInvalidExtents);
    EXPECT_EQ(box.set(AcGePoint3d(0, 0, 2), AcGePoint3d(1, 1, 1)), Acad::eInvalidExtents);
    EXPECT_EQ(box.maxPoint(), AcGePoint3d(1, 1, 1));
    // The corners share x = -1, so equal coordinates are allowed.
    EXPECT_EQ(box.set(AcGePoint3d(-1, -1, -1), AcGePoint3d(-1, 0, 0)), Acad::eOk);
    EXPECT_EQ(box.minPoint(), AcGePoint3d(-1, -1, -1));
    EXPECT_EQ(box.set(AcGePoint3d(1, 1, 1), AcGePoint3d(1, 1, 1)), Acad::eOk); // a point is a box
}

TEST(DbExtents, GrowsByBoxesAndVectors)
{
    AcDbExtents box(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 2, 2));
    // The union is taken per axis: y reaches down to -3 and x up to 5, while z stays 0..2.
    box.addExt(AcDbExtents(AcGePoint3d(1, -3, 1), AcGePoint3d(5, 1, 1)));
    EXPECT_EQ(box.minPoint(), AcGePoint3d(0, -3, 0));
    EXPECT_EQ(box.maxPoint(), AcGePoint3d(5, 2, 2));

    // The sign of each component picks the side that moves: +1 raises the largest x from 5 to 6,
    // -2 lowers the smallest y from -3 to -5, and 0 does nothing.
    box.expandBy(AcGeVector3d(1, -2, 0));
    EXPECT_EQ(box.minPoint(), AcGePoint3d(0, -5, 0));
    EXPECT_EQ(box.maxPoint(), AcGePoint3d(6, 2, 2));
}

TEST(DbExtents, TransformTakesTheBoxOfTheMovedCorners)
{
    AcDbExtents box(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 1, 0));
    // The turn takes (x, y) to (-y, x), so the corner (2, 1) lands on (-1, 2). The checks use a
    // tolerance because the cosine of M_PI / 2 is not exactly 0.
    box.transformBy(AcGeMatrix3d::rotation(M_PI / 2, AcGeVector3d::kZAxis));
    EXPECT_TRUE(box.minPoint().isEqualTo(AcGePoint3d(-1, 0, 0)));
    EXPECT_TRUE(box.maxPoint().isEqualTo(AcGePoint3d(0, 2, 0)));

    // A 45 degree turn of a unit square grows its box to the diagonal.
    AcDbExtents square(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    // All corners must be turned. The two stored ones both land on x = 0; the width comes from (1,
    // 0) and (0, 1), which go to x = 0.707 and -0.707.
    square.transformBy(AcGeMatrix3d::rotation(M_PI / 4, AcGeVector3d::kZAxis));
    EXPECT_NEAR(square.minPoint().x, -std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(square.maxPoint().x, std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(square.maxPoint().y, std::sqrt(2.0), 1e-12);

    // Starts from the turned box, whose smallest corner is (-1, 0, 0).
    box.transformBy(AcGeMatrix3d::translation(AcGeVector3d(10, 0, 3)));
    EXPECT_TRUE(box.minPoint().isEqualTo(AcGePoint3d(9, 0, 3)));
}
} // namespace dbDateExtentsTest
