#pragma once
// What the records of the assembly archive share: their dates, written as seven 16-bit fields
// in one of two orders (the assembly writes the day before the month, the subassembly the
// month before the day), and the test that a count read from the archive fits in the bytes
// left before anything is sized by it.

#include "VdCorObjectsExport.h"

#include "db/AcDbDate.h"
#include "mfc/CString.h"

class CArchive;

class VD_COROBJECTS_API VdCrAssemblyArchive
{
public:
    enum DateOrder : int
    {
        kYearDayMonth = 0, // year, day, month, hour, minute, second, millisecond
        kYearMonthDay = 1  // year, month, day, hour, minute, second, millisecond
    };

    static void storeDate(CArchive& ar, const AcDbDate& date, DateOrder order);
    // Reads the seven fields; a stream that ends early throws the archive's exception before
    // the date is changed. Fields beyond the calendar (a year outside 1 to 9999, a month outside
    // 1 to 12, a day outside 1 to 31, an hour, minute, second or millisecond beyond its clock) throw the archive's
    // bad-schema exception, the date unchanged: they would not come back as written. Seven
    // zeros, a date never set, read as the host's unset date (1 January 1970, midnight).
    static void loadDate(CArchive& ar, AcDbDate& date, DateOrder order);
    // Reads a name: the text up to its first NUL character. Names are compared as text up to
    // that character, so what follows it would not survive a rename or a second read.
    static CString loadName(CArchive& ar);
    // Throws the archive's end-of-file exception when the count is negative or its entries,
    // of at least minBytesPerEntry bytes each, cannot fit in the bytes left.
    static void checkCount(CArchive& ar, int count, unsigned minBytesPerEntry);
};
