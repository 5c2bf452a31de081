#pragma once
// Reads the groups of an entity's DXF part in their fixed order: each call takes the next
// item and checks its group code. A missing or misplaced group sets eInvalidDxfCode on the
// filer (with the code expected) and every later call fails too, so a reader can read a whole
// record and look at ok() once. Optional groups are read with the peek forms.

#include "db/AcDbDxfFiler.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

#include <string>

namespace vdhost
{
class DbDxfGroupReader
{
public:
    explicit DbDxfGroupReader(AcDbDxfFiler* filer) : m_filer(filer) {}

    bool ok() const { return m_ok; }
    Acad::ErrorStatus status() const;

    double real(int code);
    int integer(int code); // any integer kind (16, 32 bit, bool)
    AcGePoint3d point(int code);
    AcGePoint2d point2d(int code) { return toPoint2d(point(code)); }
    AcGeVector3d vector(int code) { return point(code).asVector(); }
    std::wstring string(int code);
    // Takes the group whatever its value (ids, handles ...).
    void skip(int code);

    // The next group's code without taking it; -1 at the end or after a failure.
    int peek();
    // Takes the group when its code is `code` (value into out) and answers true; otherwise
    // leaves it.
    bool optionalReal(int code, double& out);
    bool optionalInteger(int code, int& out);
    bool optionalPoint(int code, AcGePoint3d& out);
    bool optionalString(int code, std::wstring& out);
    bool optionalSkip(int code);

    // Fails the reading with eInvalidDxfCode and the message; answers false.
    bool fail(const ACHAR* message);

private:
    static AcGePoint2d toPoint2d(const AcGePoint3d& p) { return AcGePoint2d(p.x, p.y); }
    bool next(int code, resbuf& item);

    AcDbDxfFiler* m_filer;
    bool m_ok = true;
};
} // namespace vdhost
