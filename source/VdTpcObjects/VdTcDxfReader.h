#pragma once
// Reads the groups of a topographic data record one at a time in their fixed order. A group
// with another code than the one required is pushed back and fails the filer with
// eInvalidDxfCode and "\nError: expected group code %d" (the code required); the reader then
// stays failed, so a record is read whole and checked once.

#include "db/AcDbDxfFiler.h"
#include "db/AcDbObjectId.h"
#include "db/resbuf.h"
#include "ge/AcGePoint2d.h"
#include "mfc/CString.h"

class VdTcDxfReader
{
public:
    explicit VdTcDxfReader(AcDbDxfFiler* filer) : m_filer(filer) {}

    bool ok() const { return m_ok; }
    // The filer's status (eInvalidDxfCode after a failure the filer did not record).
    Acad::ErrorStatus status() const;

    double real(int code);
    // Any integer group (8, 16 or 32 bit); 0 after a failure.
    int integer(int code);
    AcGePoint2d point2d(int code);
    CString string(int code);
    AcDbObjectId id(int code);

    // Fails the reading with the expected code given (nothing is read).
    Acad::ErrorStatus fail(int expectedCode);

private:
    bool next(int code, resbuf& item);

    AcDbDxfFiler* m_filer;
    bool m_ok = true;
};
