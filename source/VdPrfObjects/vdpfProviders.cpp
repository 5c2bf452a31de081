// The profile-data providers that the module installs in the alignments module. Each takes the
// profile open and leaves it open; missing data is told by -1e20 values and the int results.

#include "VdDbProfile.h"
#include "VdDbProfileEntity.h"
#include "VdDbProfileEntityCurveAsymmetric.h"
#include "VdDbProfileEntityCurveCircular.h"
#include "VdDbProfileEntityCurveParabolic.h"
#include "VdDbProfileEntityTangent.h"
#include "VdPfObjectsApp.h"
#include "VdRsEntityCurve.h"
#include "VdRsProfilePVI.h"

#include "ge/AcGeContext.h"
#include "ge/AcGeLineSeg2d.h"

#include <cmath>
#include <memory>

namespace vdpfProviders
{
// Marks a value that does not exist, so that a real 0.0, such as a level grade, stays distinct
// from it.
constexpr double kUndefined = -1e20;

// The length of a tangent, -1e20 for one whose ends coincide.
double tangentLength(const AcGeLineSeg2d& tangent)
{
    if (tangent.startPoint().isEqualTo(tangent.endPoint(), AcGeContext::gTol))
        return kUndefined;
    return tangent.length();
}

// Appends to what the array already holds, so both callers empty it first. The result is 1 when
// the array ends up with anything in it, else 0.
int stationsOf(const AcGePoint2dArray& points, AcArray<double>& stations)
{
    for (int i = 0; i < points.length(); ++i)
        stations.append(points[i].x);
    return stations.isEmpty() ? 0 : 1;
}
} // namespace vdpfProviders

// Passes the profile's own result through; both output pointers must be valid.
int vdpfGetProfileDataAtStation(VdDbProfile* profile, double station, double* elevation, double* grade)
{
    return profile->getProfileDataAtStation(station, *elevation, *grade);
}

// Gives the length, grade and radius of the profile entity at a station. The outputs are preset to
// -1e20 and overwritten only where a value is taken: a tangent gives a grade but no radius, the
// curve types a radius but no grade.
int vdpfGetProfileSegmentAtStation(VdDbProfile* profile, double station, double* length, double* grade,
                                   double* radius)
{
    *length = vdpfProviders::kUndefined;
    *grade = vdpfProviders::kUndefined;
    *radius = vdpfProviders::kUndefined;
    VdDbProfileEntity* found = nullptr;
    profile->getEntityOnStation(station, found);
    // The entity handed out is owned here and freed on each return below.
    const std::unique_ptr<VdDbProfileEntity> entity(found);
    // No entity at the station is not reported as a failure: the result is still 1 and the -1e20
    // values tell it.
    if (!entity)
        return 1;
    *length = entity->lengthProj();
    switch (entity->entityType())
    {
    case VdDbProfileEntity::kEntityCurveCircular: {
        // The distance from centre to start point, so never negative, unlike the parabola's value
        // below.
        const auto* curve = static_cast<const VdDbProfileEntityCurveCircular*>(entity.get());
        *radius = curve->centerStationElevation().distanceTo(curve->startStationElevation());
        break;
    }
    case VdDbProfileEntity::kEntityCurveParabolic: {
        // The sign follows the grades: length 100 with grades 0.03 in and -0.02 out gives 100 /
        // 0.05 = 2000 over a crest, and the mirrored sag gives -2000.
        const VdGeParabola parabola = static_cast<const VdDbProfileEntityCurveParabolic*>(entity.get())->parabola();
        *radius = parabola.lengthProj() / (parabola.gradeIn() - parabola.gradeOut());
        break;
    }
    // The radius changes along a parabola; the one taken is that of the second parabola at
    // parameter 0.
    case VdDbProfileEntity::kEntityCurveAsymmetric:
        *radius = static_cast<const VdDbProfileEntityCurveAsymmetric*>(entity.get())->parabola2().radiusAtParam(0.0);
        break;
    case VdDbProfileEntity::kEntityTangent:
        *grade = static_cast<const VdDbProfileEntityTangent*>(entity.get())->grade();
        break;
    }
    return 1;
}

int vdpfGetProfileDataVGP(VdDbProfile* profile, AcArray<double>& stations)
{
    stations.setLogicalLength(0);
    AcGePoint2dArray points;
    profile->getVGPoints(points);
    return vdpfProviders::stationsOf(points, stations);
}

int vdpfGetProfileDataExtremum(VdDbProfile* profile, AcArray<double>& stations)
{
    stations.setLogicalLength(0);
    AcGePoint2dArray points;
    profile->getExtremumPoints(points);
    return vdpfProviders::stationsOf(points, stations);
}

// Fills parallel arrays: each pass of the loop appends one entry to every array given, -1e20 where
// the PVI has no such value, so index i means the same PVI in all of them. A conditional append
// that skipped a PVI would shift the later entries.
int vdpfGetProfileDataPVI(VdDbProfile* profile, AcArray<double>& stations, AcArray<double>& elevations,
                          AcArray<double>& gradesIn, AcArray<double>& gradesOut, AcArray<double>& gradeChanges,
                          AcArray<double>& tangentsBefore, AcArray<double>& tangentsAfter,
                          AcArray<double>& profileElevations, AcArray<double>& radii,
                          AcArray<double>& curveLengths, AcArray<double>& curveAngles, AcArray<double>& degrees,
                          AcArray<double>& tangents, AcArray<double>& chords, AcArray<double>& middleOrdinates,
                          AcArray<double>& bisectrices, AcArray<double>* curveStarts, AcArray<double>* curveEnds)
{
    using vdpfProviders::kUndefined;
    // Only the last two entries may be null; the others come from references.
    AcArray<double>* all[] = {&stations, &elevations,   &gradesIn,     &gradesOut, &gradeChanges, &tangentsBefore,
                              &tangentsAfter, &profileElevations, &radii, &curveLengths, &curveAngles, &degrees,
                              &tangents,  &chords,       &middleOrdinates, &bisectrices, curveStarts, curveEnds};
    for (AcArray<double>* array : all)
        if (array != nullptr)
            array->setLogicalLength(0);
    for (int i = 0; i < profile->pviCount(); ++i)
    {
        const VdRsProfilePVI* pvi = profile->pviAt(i);
        const bool curve = pvi->curveType() != VdRsProfilePVI::kCurveNone;
        const bool circular = pvi->curveType() == VdRsProfilePVI::kCurveCircular;
        stations.append(pvi->station());
        elevations.append(pvi->elevation());
        const double gradeIn = pvi->gradeIn(1);
        const double gradeOut = pvi->gradeOut(1);
        gradesIn.append(gradeIn);
        gradesOut.append(gradeOut);
        // Negative over a crest: 0.03 in and -0.02 out give -0.05.
        gradeChanges.append(gradeOut - gradeIn);
        tangentsBefore.append(vdpfProviders::tangentLength(pvi->tangentBefore(1)));
        tangentsAfter.append(vdpfProviders::tangentLength(pvi->tangentAfter(1)));
        // On a curve the profile does not pass through the PVI, so this is kept apart from the
        // PVI's own elevation.
        profileElevations.append(curve ? profile->elevationAt(pvi->station()) : kUndefined);
        // Unsigned, unlike the parabola radius of vdpfGetProfileSegmentAtStation.
        radii.append(curve ? std::fabs(pvi->curveRadius()) : kUndefined);
        curveLengths.append(curve ? pvi->lengthProjection() : kUndefined);
        // The circular curve is asked for only when there is one; otherwise arc is a default
        // object and the lines below do not read it.
        const VdRsEntityCurve arc(circular ? VdRsEntityCurve(pvi->curveCircular()) : VdRsEntityCurve());
        curveAngles.append(circular ? arc.angle() : kUndefined);
        degrees.append(circular ? arc.degree() : kUndefined);
        tangents.append(circular ? arc.tangent() : kUndefined);
        chords.append(circular ? arc.chord() : kUndefined);
        middleOrdinates.append(circular ? arc.middleOrdinate() : kUndefined);
        bisectrices.append(circular ? arc.bisectrix() : kUndefined);
        if (curveStarts != nullptr)
            curveStarts->append(curve ? pvi->curveStartPoint().x : kUndefined);
        if (curveEnds != nullptr)
            curveEnds->append(curve ? pvi->curveEndPoint().x : kUndefined);
    }
    return 1;
}
