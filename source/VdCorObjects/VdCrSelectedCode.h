#pragma once
// One code chosen for a corridor surface description: the point or link code, its kind and
// two flags kept with it for the modules that read them. A plain value: the surface
// descriptions and the legacy surface description hold lists of them by value and file them
// inline, item by item, through dwgOutFields and dwgInFields.

#include "VdCorObjectsExport.h"

#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"

class AcDbDwgFiler;

class VD_COROBJECTS_API VdCrSelectedCode
{
public:
    enum CodeType : int
    {
        kCodePoint = 0,
        kCodeLink = 1
    };

    // Which side of the alignment a selection of points and links by code keeps: offsets are
    // positive to the right of travel.
    enum SideType : int
    {
        kSideBoth = 0,
        // Links lying wholly at positive offsets and points at positive offsets are left out.
        kSideLeft = 1,
        // Links lying wholly at negative offsets and points at negative offsets are left out.
        kSideRight = 2
    };

    VdCrSelectedCode() = default;
    VdCrSelectedCode(const CString& code, CodeType type) : code(code), codeType(type) {}

    // The four filed items: code (String), flagA and flagB (Boolean), codeType (Int32). The
    // tag is not filed.
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    // Reads the four items; the code changes only when all four are read, otherwise it stays
    // as it was and the filer's error is answered. The tag keeps its value.
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

    CString code;
    int flagA = 0;
    int flagB = 0;
    // 0 a point code, 1 a link code; another value joins neither kind.
    int codeType = kCodePoint;
    // A value kept with the code while it is in memory: copied with it, never filed.
    int tag = 0;
};
