/*
 * Turns one PI record of a plan into the geometric values that labels show. fillPI first resets
 * the values its variant covers, then picks the curve group's elements from the plan by index and
 * matches them against the few arrangements that give a radius. That radius decides what follows:
 * the shift and curvature need it, and the curve variant stops without it. Length, chord, tangents
 * and external distance come last, measured from the record's points and the group's elements. The
 * element pointers are borrowed from the plan, so clearElementsPI must run before the plan goes if
 * the object outlives it.
 */
#include "VdAgPIValues.h"

#include "VdDbAlignmentErrorStyle.h"
#include "VdGeFillet.h"
#include "VdGeSpiral.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntitySpiral.h"
#include "VdRsEntityTangent.h"

#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeLine2d.h"

#include <cmath>

namespace vdAgPIValues
{
// Compared with == as a marker, so it must stay the exact value that the header's initialisers
// use.
constexpr double kUndefined = -1e20;

// Accepts null, so fillPI can test elements that the group does not have.
bool isKind(const VdRsEntity* element, VdSt::EntityType type)
{
    return element != nullptr && element->type() == type;
}

// The first point where the line meets the element: a curve by its arc, a spiral by its
// clothoid; false when they do not meet (other elements never do).
bool firstCut(const VdRsEntity* element, const AcGeLine2d& line, AcGePoint2d& point)
{
    // The element must not be null here; fillPI tests it before the call.
    if (const VdRsEntityCurve* curve = element->asCurve())
    {
        int count = 0;
        AcGePoint2d p1;
        AcGePoint2d p2;
        if (!curve->curve().intersectWith(line, count, p1, p2, AcGeContext::gTol) || count < 1)
            return false;
        point = p1;
        return true;
    }
    if (const VdRsEntitySpiral* spiral = element->asSpiral())
    {
        AcGePoint2dArray points;
        if (spiral->spiral().intersectWith(line, points, AcGeContext::gTol) == 0 || points.isEmpty())
            return false;
        point = points[0];
        return true;
    }
    return false;
}
} // namespace vdAgPIValues

void VdAgPIValues::clearElementsPI()
{
    spiral1PI = nullptr;
    curvePI = nullptr;
    spiral2PI = nullptr;
}

void VdAgPIValues::fillPI(const VdRsAlignmentPlan& plan, const VdRsAlignmentPlan::PIInfo& record, Variant variant)
{
    using namespace vdAgPIValues;
    const AcGePoint2d& a = record.startPoint;
    const AcGePoint2d& b = record.endPoint;
    // Set before the azimuths, which are measured to and from this point.
    pointPI = record.point;
    stationPI = record.station;
    directionInPI = VdRsEntityTangent(a, pointPI).azimuth();
    directionOutPI = VdRsEntityTangent(pointPI, b).azimuth();
    anglePI = piDeflectionAngle(record);

    // Reset first, so that a reused object shows no value of an earlier PI when the curve variant
    // returns early.
    radiusPI = kUndefined;
    lengthPI = kUndefined;
    degreePI = kUndefined;
    tangentPI = kUndefined;
    chordPI = kUndefined;
    middleOrdinatePI = kUndefined;
    bisectrixPI = kUndefined;
    if (variant == kFull)
    {
        tangentInPI = kUndefined;
        tangentOutPI = kUndefined;
        shiftPI = kUndefined;
        radiiPI.setLogicalLength(0);
    }
    clearElementsPI();

    // The group's elements, from the plan by index.
    const int first = record.startIndex;
    const int last = record.endIndex;
    // Both indexes belong to the group: a start of 4 and an end of 6 give 3 elements.
    const int count = last - first + 1;
    // An index outside the plan gives null, which matches no arrangement below and adds nothing to
    // the length.
    auto element = [&](int index) -> const VdRsEntity* {
        return index >= 0 && index < plan.count() ? plan.at(index) : nullptr;
    };
    const VdRsEntity* e0 = element(first);
    const VdRsEntity* e1 = count >= 2 ? element(first + 1) : nullptr;
    const VdRsEntity* e2 = count >= 3 ? element(first + 2) : nullptr;
    // Only these arrangements set a radius; any other group leaves it at the marker.
    if (count == 1 && isKind(e0, VdSt::kCurve))
    {
        curvePI = e0->asCurve();
        radiusPI = curvePI->radius();
    }
    else if (count == 2 && isKind(e0, VdSt::kSpiral) && isKind(e1, VdSt::kSpiral))
    {
        spiral1PI = e0->asSpiral();
        spiral2PI = e1->asSpiral();
        // Two spirals have no arc between them, so the radius is the one the first spiral ends
        // with.
        radiusPI = spiral1PI->endRadius();
    }
    else if (count == 2 && isKind(e0, VdSt::kCurve) && isKind(e1, VdSt::kSpiral))
    {
        curvePI = e0->asCurve();
        spiral2PI = e1->asSpiral();
        radiusPI = curvePI->radius();
    }
    else if (count == 2 && isKind(e0, VdSt::kSpiral) && isKind(e1, VdSt::kCurve))
    {
        spiral1PI = e0->asSpiral();
        curvePI = e1->asCurve();
        radiusPI = curvePI->radius();
    }
    else if (count == 3 && isKind(e0, VdSt::kSpiral) && isKind(e1, VdSt::kCurve) && isKind(e2, VdSt::kSpiral))
    {
        spiral1PI = e0->asSpiral();
        curvePI = e1->asCurve();
        spiral2PI = e2->asSpiral();
        radiusPI = curvePI->radius();
    }

    const bool hasRadius = radiusPI != kUndefined;
    if (variant == kFull)
    {
        if (count <= 3 && hasRadius)
        {
            // The shift: how far the group's curve lies from the plain circular curve of the
            // same radius between the two tangents.
            AcGeCircArc2d arc;
            if (VdGeFillet::math_fillet_TT_arc_radius(a, pointPI, b, radiusPI, arc, nullptr) != 0)
            {
                AcGePoint2d probe;
                bool hasProbe = false;
                if (curvePI != nullptr)
                {
                    const AcGeCircArc2d own = curvePI->curve();
                    // The middle of the arc, halfway between its start and end angles.
                    probe = own.evalPoint((own.startAng() + own.endAng()) / 2.0);
                    hasProbe = true;
                }
                else if (spiral1PI != nullptr)
                {
                    // Without an arc the end of the first spiral stands in for the arc's middle.
                    probe = spiral1PI->endPoint(0);
                    hasProbe = true;
                }
                if (hasProbe)
                    shiftPI = arc.distanceTo(probe, AcGeContext::gTol);
            }
            // Curvature, the reciprocal of the radius: 200 gives 0.005.
            degreePI = 1.0 / radiusPI;
        }
    }
    else
    {
        if (count > 3 || !hasRadius)
            return;
        degreePI = 1.0 / radiusPI;
    }

    // Length of the whole group under the full-length convention.
    double length = 0.0;
    for (int i = first; i <= last; ++i)
        if (const VdRsEntity* part = element(i))
            length += part->length(1);
    lengthPI = length;
    tangentPI = a.distanceTo(pointPI);
    chordPI = a.distanceTo(b);
    // Two tangents of 50 and a group length of 95 give 5.
    middleOrdinatePI = std::abs(2.0 * tangentPI) - std::abs(lengthPI);
    if (variant == kFull)
    {
        tangentInPI = tangentPI;
        tangentOutPI = b.distanceTo(pointPI);
    }

    // The external distance: along the bisector of the two tangents from the PI to the group.
    AcGeVector2d toA = a - pointPI;
    AcGeVector2d toB = b - pointPI;
    if (!toA.isZeroLength() && !toB.isZeroLength())
    {
        toA.normalize();
        toB.normalize();
        // The sum of two vectors bisects their angle only when they are equally long, hence the
        // normalising. Tangents in one straight line give opposite unit vectors and a zero sum,
        // and the external distance then stays at the marker.
        const AcGeVector2d bisector = toA + toB;
        if (!bisector.isZeroLength())
        {
            const AcGeLine2d line(pointPI, bisector);
            // The first element in group order that the bisector meets gives the distance.
            for (int i = first; i <= last; ++i)
            {
                const VdRsEntity* part = element(i);
                AcGePoint2d cut;
                if (part != nullptr && firstCut(part, line, cut))
                {
                    bisectrixPI = pointPI.distanceTo(cut);
                    break;
                }
            }
        }
    }

    // Spirals are passed over, so the list holds the radii of the arcs alone, in group order.
    if (variant == kFull && record.type == VdSt::kPIGroup)
        for (int i = first; i <= last; ++i)
            if (const VdRsEntity* part = element(i); isKind(part, VdSt::kCurve))
                radiiPI.append(part->asCurve()->radius());
}
