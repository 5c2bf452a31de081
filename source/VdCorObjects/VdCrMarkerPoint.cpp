/*
 * Both constructors only fill the two public fields of the record.
 */
#include "VdCrMarkerPoint.h"

VdCrMarkerPoint::VdCrMarkerPoint() = default;

VdCrMarkerPoint::VdCrMarkerPoint(const CString& markerName, const AcGePoint2d& markerPoint)
    : name(markerName), point(markerPoint)
{
}
