#pragma once
// Helpers shared by the value callbacks of the alignment labels (generated and single): the
// station text of a length, azimuths, the text of a list of radii, and the values of a spiral
// and of a circular curve by the caption's suffix (the part after the group's prefix).

#include "ge/AcGeArrays.h"
#include "mfc/CString.h"

class AcGeVector2d;
class COleVariant;
class VdDbAlignment;
class VdRsEntityCurve;
class VdRsEntitySpiral;
class VdStValue;

// The displayed station of a length along the alignment, formatted by the token's value.
CString vdagLabelStation(double length, VdDbAlignment* alignment, const VdStValue* format);
// The azimuth of a direction: clockwise from north.
double vdagLabelAzimuth(const AcGeVector2d& direction);
// Each radius formatted by the token's value, joined by ", " or, for the vertical form, by line
// breaks; an empty list gives an empty text.
CString vdagLabelRadii(const AcGeDoubleArray& radii, const VdStValue* format, bool vertical);
// The value of a spiral or curve by the suffix of its caption; false (value untouched) for a
// suffix the element does not know. Stations are those of the alignment's own plan.
bool vdagLabelSpiralValue(const CString& suffix, const VdRsEntitySpiral& spiral, VdDbAlignment* alignment,
                          const VdStValue* format, COleVariant& value);
bool vdagLabelCurveValue(const CString& suffix, const VdRsEntityCurve& curve, VdDbAlignment* alignment,
                         const VdStValue* format, COleVariant& value);
