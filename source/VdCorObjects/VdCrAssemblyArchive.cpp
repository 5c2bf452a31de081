/*
 * Gives archive records shared, checked reading of dates, names and counts; a bad date or count
 * ends in an archive exception, not a return value.
 */
#include "VdCrAssemblyArchive.h"

#include "mfc/CArchive.h"
#include "mfc/CException.h"

void VdCrAssemblyArchive::storeDate(CArchive& ar, const AcDbDate& date, DateOrder order)
{
    const short first = order == kYearDayMonth ? date.day() : date.month();
    const short second = order == kYearDayMonth ? date.month() : date.day();
    ar << date.year() << first << second << date.hour() << date.minute() << date.second()
       << date.millisecond();
}

void VdCrAssemblyArchive::loadDate(CArchive& ar, AcDbDate& date, DateOrder order)
{
    short year = 0;
    short first = 0;
    short second = 0;
    short hour = 0;
    short minute = 0;
    short seconds = 0;
    short millisecond = 0;
    ar >> year >> first >> second >> hour >> minute >> seconds >> millisecond;
    // Undoes the swap made by storeDate: 2024, 5, 3 is 5 March in kYearDayMonth order and 3 May in
    // the other.
    const short month = order == kYearDayMonth ? second : first;
    const short day = order == kYearDayMonth ? first : second;
    const bool unset =
        year == 0 && month == 0 && day == 0 && hour == 0 && minute == 0 && seconds == 0 && millisecond == 0;
    const bool calendar = year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= 31 &&
                          hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && seconds >= 0 &&
                          seconds <= 59 && millisecond >= 0 && millisecond <= 999;
    // Tested before the calendar rule, which year 0 would fail.
    if (unset)
    {
        date = AcDbDate(); // the host's date of a stamp never set
        return;
    }
    if (!calendar)
        AfxThrowArchiveException(CArchiveException::badSchema);
    date.setDate(month, day, year);
    date.setTime(hour, minute, seconds, millisecond);
}

CString VdCrAssemblyArchive::loadName(CArchive& ar)
{
    CString name;
    ar >> name;
    // The length counts embedded NULs, so the search can find one inside the text.
    for (int i = 0; i < name.GetLength(); ++i)
        if (name.GetAt(i) == L'\0')
            return name.Left(i);
    return name;
}

void VdCrAssemblyArchive::checkCount(CArchive& ar, int count, unsigned minBytesPerEntry)
{
    // Dividing the bytes left avoids an overflowing product: 10 bytes at 4 per entry allow 2
    // entries, so 3 throws. A minimum of 0 leaves only the negative test.
    if (count < 0 ||
        (minBytesPerEntry > 0 && static_cast<ULONGLONG>(count) > ar.BytesRemaining() / minBytesPerEntry))
        AfxThrowArchiveException(CArchiveException::endOfFile);
}
