#pragma once
// A calendar date and time of day, as the host files creation and change stamps: a Julian
// day number (days since 1 January 4713 BC in the proleptic Julian calendar, so 1 January
// 1970 is day 2440588) and the milliseconds past midnight. The calendar fields are those of
// the Gregorian calendar; a setter that names a day past the end of its month moves on into
// the next months (31 February is 3 March of a common year).
//
// The default value is 1 January 1970, 00:00 (local time: no time zone is kept). Filing
// writes two Int32: the Julian day, then the milliseconds.

#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;

class AcDbDate
{
public:
    enum InitialValue
    {
        kInitZero = 1,      // the default date
        kInitLocalTime = 2, // now, in local time
    };

    AcDbDate() = default;
    explicit AcDbDate(InitialValue init);

    // Sets the date and time to now (local time, milliseconds included).
    void getLocalTime();

    short month() const;
    short day() const;
    short year() const;
    short hour() const;
    short minute() const;
    short second() const;
    short millisecond() const;
    void getDate(short& month, short& day, short& year) const;
    void getTime(short& hour, short& minute, short& second, short& millisecond) const;

    void setMonth(int month);
    void setDay(int day);
    void setYear(int year);
    void setDate(int month, int day, int year);
    // Hours, minutes, seconds and milliseconds out of range carry into the day.
    void setHour(int hour);
    void setMinute(int minute);
    void setSecond(int second);
    void setMillisecond(int millisecond);
    void setTime(int hour, int minute, int second, int millisecond);

    Adesk::Int32 julianDay() const { return m_julianDay; }
    void setJulianDay(Adesk::Int32 julianDay) { m_julianDay = julianDay; }
    Adesk::Int32 msecsPastMidnight() const { return m_msec; }
    // Carries whole days into the Julian day.
    void setMsecsPastMidnight(Adesk::Int32 msec);

    Acad::ErrorStatus dwgOut(AcDbDwgFiler* filer) const;
    // The value is changed only when both items are read.
    Acad::ErrorStatus dwgIn(AcDbDwgFiler* filer);

    bool operator==(const AcDbDate& other) const
    {
        return m_julianDay == other.m_julianDay && m_msec == other.m_msec;
    }
    bool operator!=(const AcDbDate& other) const { return !(*this == other); }
    bool operator<(const AcDbDate& other) const
    {
        return m_julianDay < other.m_julianDay || (m_julianDay == other.m_julianDay && m_msec < other.m_msec);
    }
    bool operator>(const AcDbDate& other) const { return other < *this; }
    bool operator<=(const AcDbDate& other) const { return !(other < *this); }
    bool operator>=(const AcDbDate& other) const { return !(*this < other); }

    // The Julian day of a Gregorian date (month and day may run past their ranges).
    static Adesk::Int32 julianDayOf(int year, int month, int day);

private:
    static constexpr Adesk::Int32 kMsecPerDay = 86400000;
    static constexpr Adesk::Int32 kJulianDay1970 = 2440588;

    void setDayTime(Adesk::Int64 msec);

    Adesk::Int32 m_julianDay = kJulianDay1970;
    Adesk::Int32 m_msec = 0;
};
