/*
 * Formats the date day first; day 5, month 3 of year 987 gives 05.03.987.
 */
#include "vdgoNames.h"

#include "db/AcDbDate.h"

CString vdgoDateString(const AcDbDate& date)
{
    CString text;
    text.Format(L"%02d.%02d.%d", static_cast<int>(date.day()), static_cast<int>(date.month()),
                static_cast<int>(date.year()));
    return text;
}
