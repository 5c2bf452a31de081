#pragma once
// What the records filed inside a utility line share: the net filing version from which
// nested records carry a version item, reading that item, the length tolerance, and reading a
// string item.

#include "db/AcDbDwgFiler.h"
#include "db/resbuf.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"

namespace vdnt
{
// Nets filed with a version below this store no version item in their nested records (the
// records read as version 0).
constexpr int kFirstVersionedNet = 6;
// Zero and equality tests on lengths.
constexpr double kTolerance = 1e-10;
constexpr double kHalfPi = 1.5707963267948966;

// Reads the version item of a nested record into version when the record stores one
// (stored false: version 0, nothing read) and answers the filer's status, or eMakeMeProxy (301)
// for a version above newest: the host then keeps the record as it stands and the reader
// takes nothing of it.
inline Acad::ErrorStatus readVersion(AcDbDwgFiler* filer, Adesk::Int16 newest, Adesk::Int16& version,
                                     bool stored = true)
{
    version = 0;
    if (stored)
        filer->readInt16(&version);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    return version > newest ? Acad::eMakeMeProxy : Acad::eOk;
}

// Reads a string item into text; text stays as it was on failure.
inline Acad::ErrorStatus readText(AcDbDwgFiler* filer, CString& text)
{
    ACHAR* value = nullptr;
    const Acad::ErrorStatus es = filer->readString(&value);
    if (es == Acad::eOk)
        text = value != nullptr ? value : L"";
    acutDelString(value);
    return es;
}
} // namespace vdnt
