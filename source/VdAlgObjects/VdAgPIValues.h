#pragma once
// The values of one point of intersection of tangents (PI) and of its curve group, worked out
// from a PI record of a plan: the PI point and station, the azimuths of the two tangents, the
// deflection angle, the group's elements (spiral 1, curve, spiral 2), its radius, length,
// curvature, tangents, chord, excess length ("Домер"), external distance and shift, and the
// radii of a compound group. The alignment labels (generated PI labels and the single PI and
// curve labels) hand these values to their label callbacks.
//
// -1e20 marks a value the group does not give. The element pointers point into the plan and
// are valid only while that plan is.

#include "VdAlgObjectsExport.h"
#include "VdRsAlignmentPlan.h"

#include "ge/AcGeArrays.h"
#include "ge/AcGePoint2d.h"

class VdRsEntityCurve;
class VdRsEntitySpiral;

struct VD_ALGOBJECTS_API VdAgPIValues
{
    // Full: every value. Curve: the values a single curve label shows; a group of more than three
    // elements or without a radius stops after the elements, and the shift, the two tangents and
    // the radii are neither computed nor reset.
    enum Variant : int
    {
        kFull = 0,
        kCurve = 1
    };

    AcGePoint2d pointPI{0.0, 0.0};
    double stationPI = 0.0;
    double directionInPI = 0.0;
    double directionOutPI = 0.0;
    double anglePI = 0.0;
    double radiusPI = -1e20;
    double lengthPI = -1e20;
    double degreePI = -1e20;
    double tangentPI = -1e20;
    double tangentInPI = -1e20;
    double tangentOutPI = -1e20;
    double chordPI = -1e20;
    double middleOrdinatePI = -1e20;
    double bisectrixPI = -1e20;
    double shiftPI = -1e20;
    AcGeDoubleArray radiiPI;
    const VdRsEntitySpiral* spiral1PI = nullptr;
    const VdRsEntityCurve* curvePI = nullptr;
    const VdRsEntitySpiral* spiral2PI = nullptr;

    // Works the values out from the record of the plan that holds it.
    void fillPI(const VdRsAlignmentPlan& plan, const VdRsAlignmentPlan::PIInfo& record, Variant variant);
    // Forgets the group's elements (the plan they point into may be gone).
    void clearElementsPI();
};
