/*
 * Converts between the stored pair, a Julian day and the milliseconds past midnight, and the
 * calendar fields callers use. Nothing but that pair is kept: date getters decode the day through
 * civilOf, and the setters of a single date field decode it, swap that field and encode it again
 * with julianDayOf. Time setters end in setDayTime, which turns any excess or shortfall into whole
 * days, so the milliseconds stay within one day. dwgIn goes through the same step once both
 * numbers are read.
 */
#include "db/AcDbDate.h"

#include "db/AcDbDwgFiler.h"

#include <chrono>
#include <ctime>

namespace
{
struct Civil
{
    int year;
    int month;
    int day;
};

// Gregorian calendar from a Julian day number (Fliegel and Van Flandern).
Civil civilOf(Adesk::Int32 julianDay)
{
    // 146097 days make 400 Gregorian years, so n counts those blocks and i the years within one,
    // with the year starting in March so that the leap day falls last. Day 2440588 gives n = 68, i
    // = 69 and j = 11; l = 1 then moves January into the next year, for 1 January 1970.
    Adesk::Int64 l = static_cast<Adesk::Int64>(julianDay) + 68569;
    const Adesk::Int64 n = (4 * l) / 146097;
    l = l - (146097 * n + 3) / 4;
    const Adesk::Int64 i = (4000 * (l + 1)) / 1461001;
    l = l - (1461 * i) / 4 + 31;
    const Adesk::Int64 j = (80 * l) / 2447;
    const Adesk::Int64 day = l - (2447 * j) / 80;
    l = j / 11;
    const Adesk::Int64 month = j + 2 - 12 * l;
    const Adesk::Int64 year = 100 * (n - 49) + i + l;
    return {static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

// Rounds toward minus infinity where plain division rounds toward zero: -1 / 12 is 0, but
// floorDiv(-1, 12) is -1. Months and times below zero depend on it.
Adesk::Int64 floorDiv(Adesk::Int64 a, Adesk::Int64 b)
{
    Adesk::Int64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}
} // namespace

Adesk::Int32 AcDbDate::julianDayOf(int year, int month, int day)
{
    // Bring the month into 1..12 first, then count the days from the first of the month.
    Adesk::Int64 y = year + floorDiv(month - 1, 12);
    // Month 0 of 2024 becomes month 12 of 2023, and month 14 of 2023 becomes month 2 of 2024.
    const Adesk::Int64 m = month - 1 - 12 * floorDiv(month - 1, 12) + 1;
    // a is 1 for January and February, which then count as the last months of the year before.
    const Adesk::Int64 a = (14 - m) / 12;
    y = y + 4800 - a;
    const Adesk::Int64 mm = m + 12 * a - 3;
    const Adesk::Int64 first =
        1 + (153 * mm + 2) / 5 + 365 * y + floorDiv(y, 4) - floorDiv(y, 100) + floorDiv(y, 400) - 32045;
    return static_cast<Adesk::Int32>(first + day - 1);
}

AcDbDate::AcDbDate(InitialValue init)
{
    if (init == kInitLocalTime)
        getLocalTime();
}

void AcDbDate::getLocalTime()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto msec =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    m_julianDay = julianDayOf(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    // A leap second (tm_sec 60) is kept inside the day.
    const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
    m_msec =
        ((local.tm_hour * 60 + local.tm_min) * 60 + second) * 1000 + static_cast<int>(msec < 0 ? 0 : msec);
}

short AcDbDate::month() const
{
    return static_cast<short>(civilOf(m_julianDay).month);
}

short AcDbDate::day() const
{
    return static_cast<short>(civilOf(m_julianDay).day);
}

short AcDbDate::year() const
{
    return static_cast<short>(civilOf(m_julianDay).year);
}

short AcDbDate::hour() const
{
    return static_cast<short>(m_msec / 3600000);
}

short AcDbDate::minute() const
{
    return static_cast<short>(m_msec / 60000 % 60);
}

short AcDbDate::second() const
{
    return static_cast<short>(m_msec / 1000 % 60);
}

short AcDbDate::millisecond() const
{
    return static_cast<short>(m_msec % 1000);
}

void AcDbDate::getDate(short& month, short& day, short& year) const
{
    const Civil c = civilOf(m_julianDay);
    month = static_cast<short>(c.month);
    day = static_cast<short>(c.day);
    year = static_cast<short>(c.year);
}

void AcDbDate::getTime(short& hour, short& minute, short& second, short& millisecond) const
{
    hour = this->hour();
    minute = this->minute();
    second = this->second();
    millisecond = this->millisecond();
}

void AcDbDate::setDate(int month, int day, int year)
{
    m_julianDay = julianDayOf(year, month, day);
}

void AcDbDate::setMonth(int month)
{
    // The day is kept, so moving 31 January to month 2 gives 3 March in a common year.
    const Civil c = civilOf(m_julianDay);
    setDate(month, c.day, c.year);
}

void AcDbDate::setDay(int day)
{
    const Civil c = civilOf(m_julianDay);
    setDate(c.month, day, c.year);
}

void AcDbDate::setYear(int year)
{
    const Civil c = civilOf(m_julianDay);
    setDate(c.month, c.day, year);
}

// Carries whole days into m_julianDay and leaves m_msec in 0..86399999. For -1 the floor division
// gives -1 day, so the date goes back by one and m_msec becomes 86399999.
void AcDbDate::setDayTime(Adesk::Int64 msec)
{
    const Adesk::Int64 days = floorDiv(msec, kMsecPerDay);
    m_julianDay = static_cast<Adesk::Int32>(m_julianDay + days);
    m_msec = static_cast<Adesk::Int32>(msec - days * kMsecPerDay);
}

void AcDbDate::setTime(int hour, int minute, int second, int millisecond)
{
    // Widened before multiplying, so a large hour count does not overflow an int.
    setDayTime(((static_cast<Adesk::Int64>(hour) * 60 + minute) * 60 + second) * 1000 + millisecond);
}

void AcDbDate::setHour(int hour)
{
    setTime(hour, minute(), second(), millisecond());
}

void AcDbDate::setMinute(int minute)
{
    setTime(hour(), minute, second(), millisecond());
}

void AcDbDate::setSecond(int second)
{
    setTime(hour(), minute(), second, millisecond());
}

void AcDbDate::setMillisecond(int millisecond)
{
    setTime(hour(), minute(), second(), millisecond);
}

void AcDbDate::setMsecsPastMidnight(Adesk::Int32 msec)
{
    setDayTime(msec);
}

Acad::ErrorStatus AcDbDate::dwgOut(AcDbDwgFiler* filer) const
{
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    filer->writeInt32(m_julianDay);
    filer->writeInt32(m_msec);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbDate::dwgIn(AcDbDwgFiler* filer)
{
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    Adesk::Int32 julianDay = 0;
    Adesk::Int32 msec = 0;
    filer->readInt32(&julianDay);
    filer->readInt32(&msec);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    // The day goes in first because setDayTime adds its carry to it.
    m_julianDay = julianDay;
    setDayTime(msec);
    return Acad::eOk;
}
