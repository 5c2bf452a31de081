#pragma once
// One code chosen for a corridor surface description: the point or link code, its kind and
// two flags kept with it for the modules that read them. A plain value: the surface
// descriptions and the legacy surface description hold lists of them by value.

#include "VdCorObjectsExport.h"

#include "mfc/CString.h"

class VD_COROBJECTS_API VdCrSelectedCode
{
public:
    enum CodeType : int
    {
        kCodePoint = 0,
        kCodeLink = 1
    };

    VdCrSelectedCode() = default;
    VdCrSelectedCode(const CString& code, CodeType type) : code(code), codeType(type) {}

    CString code;
    int flagA = 0;
    int flagB = 0;
    // 0 a point code, 1 a link code; another value joins neither kind.
    int codeType = kCodePoint;
};
