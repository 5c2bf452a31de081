#pragma once
// A named point that a marker-point subassembly publishes for the subassemblies calculated
// after it: the name of the subassembly and its first point as (offset, elevation). A value
// record, copied freely.

#include "VdCorObjectsExport.h"

#include "ge/AcGePoint2d.h"
#include "mfc/CString.h"

class VD_COROBJECTS_API VdCrMarkerPoint
{
public:
    // An empty name at (0, 0).
    VdCrMarkerPoint();
    VdCrMarkerPoint(const CString& markerName, const AcGePoint2d& markerPoint);

    CString name;
    AcGePoint2d point{0.0, 0.0};
};
