// The calculation of a design section at its station and the bounds of its points.
//
// The origin is the alignment point at the station, at the design profile's elevation; the
// section plane is vertical through it with the normal (-dx, -dy, 0) for the alignment's unit
// direction of travel (dx, dy), so the targets measure offsets positive to the right of travel.
// Section points are (offset, elevation relative to the origin's z).
//
// A station without a design elevation (no profile, or one that gives none there) and a
// station the alignment cannot place are one case: origin z becomes 1e20, nothing is computed
// at whatever origin the section had before, the calculations clear the elements and tell the
// event sink, the distances answer 1e20.

#include "VdDbRedSection.h"

#include "VdCorObjectsModule.h"
#include "VdCrObjectsApp.h"
#include "VdDbAssembly.h"
#include "VdRsAssemblyOffset.h"
#include "VdRsCorridorPoint.h"
#include "VdRsTarget.h"
#include "vdcrFunctions.h"

#include "VdDbAlignment.h"
#include "VdDbProfile.h"
#include "VdDbSampleLine.h"
#include "vddbFunctions.h"

#include "db/AcDbObjectPointer.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGeVector2d.h"
#include "mfc/CString.h"


namespace vdDbRedSectionCalculate
{
// The elevation a profile does not give, and a distance that is not available.
constexpr double kUndefined = 1e20;

// Tells the module's event sink (when installed) that the section has no design elevation at
// the station.
void reportNoElevation(const CString& sectionName, double station, VdDbAlignment* alignment)
{
    const CString message = CString(L"Не найден профиль для сечения") + sectionName + L" на " + L"ПК " +
                            vddbStationToString(station, alignment, 1, nullptr);
    if (const VdCrObjectsApp* app = vdcrModuleApp())
        app->riseEvent(L"Проектное сечение", message);
}

// The station and alignment of the sample line; false when the line or its container does not
// open.
bool stationOf(const AcDbObjectId& lineId, double& station, AcDbObjectId& alignmentId)
{
    AcDbObjectPointer<VdDbSampleLine> line(lineId, AcDb::kForRead);
    if (line.openStatus() != Acad::eOk)
        return false;
    station = line->station();
    alignmentId = vdcrSampleLineAlignmentId(*line.object());
    return true;
}

// Refreshes the shift entries of the assembly offsets after the first from the assembly: the
// first offset's shift is moved per section by grip editing and stays.
void refreshOffsetShifts(VdRsAppliedAssembly& applied, const VdDbAssembly& assembly)
{
    for (int i = 1; i < assembly.offsetsCount(); ++i)
    {
        const VdRsAssemblyOffset* offset = assembly.offsetAt(i);
        applied.setAssemblyShiftOffsetElevation(static_cast<int>(offset->assemblyOffsetNumber()),
                                                offset->offsetElevation());
    }
}
// Computes the targets on the section plane through the origin. With a sample line, every
// target, surface targets taking the terrain line from the line's sections; without one (a
// section between sample lines) surface targets keep what the caller computed.
void computeTargets(const AcArray<VdRsTarget*>& targets, const AcGePoint3d& origin, const AcGeVector3d& normal,
                    const AcDbObjectId& lineId)
{
    const AcGePlane plane(origin, normal);
    for (VdRsTarget* target : targets)
    {
        if (lineId.isNull() && target->type() == VdRsTarget::kTargetSurface)
            continue;
        target->setSampleLineId(lineId);
        target->calculate(origin, plane);
    }
}

// Runs the applied assembly at the station with the open assembly, its subassemblies held open
// around the run; the assembly is closed after it and the applied assembly keeps no pointer
// to it.
template <class Run>
void runApplied(VdRsAppliedAssembly& applied, AcDbObjectPointer<VdDbAssembly>& assembly, double station,
                const AcDbObjectId& alignmentId, Run run)
{
    applied.setStation(station);
    applied.setAlignmentId(alignmentId);
    applied.setDbAssembly(assembly.object());
    applied.openSubassemblies();
    run();
    applied.setDbAssembly(nullptr);
    assembly.close();
    applied.closeSubassemblies();
}
} // namespace vdDbRedSectionCalculate

bool VdDbRedSection::placeAt(const VdDbAlignment& alignment, double station)
{
    AcGePoint3d point;
    // A station outside the plan has no section: it is not computed at the origin held before.
    if (alignment.getPointAtDist(station, point) != Acad::eOk)
    {
        m_origin.z = vdDbRedSectionCalculate::kUndefined;
        return false;
    }
    m_origin.x = point.x;
    m_origin.y = point.y;
    const AcGeVector2d direction = alignment.direction(station);
    m_origin.z = vdDbRedSectionCalculate::kUndefined;
    if (!m_profileId.isNull())
    {
        AcDbObjectPointer<VdDbProfile> profile(m_profileId, AcDb::kForRead);
        if (profile.openStatus() == Acad::eOk)
            m_origin.z = profile->elevationAt(station);
    }
    if (m_origin.z == vdDbRedSectionCalculate::kUndefined || m_origin.z == -vdDbRedSectionCalculate::kUndefined)
        return false;
    m_planeNormal.set(-direction.x, -direction.y, -0.0);
    return true;
}

bool VdDbRedSection::placeMeasuredAt(const VdDbAlignment& alignment, double station)
{
    const AcGePoint3d origin = m_origin;
    const AcGeVector3d normal = m_planeNormal;
    if (placeAt(alignment, station))
        return true;
    // A distance that cannot be measured leaves the section as it was: its elements stay, and
    // so does the origin they are drawn from (an undefined elevation would put them at 1e20).
    m_origin = origin;
    m_planeNormal = normal;
    return false;
}

bool VdDbRedSection::placeOnAlignment(const AcDbObjectId& alignmentId, double station)
{
    AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForRead);
    if (alignment.openStatus() != Acad::eOk)
        return false;
    if (placeAt(*alignment.object(), station))
        return true;
    // No design elevation: the section shows nothing, and the sink hears why.
    m_appliedAssembly.clearElements();
    vdDbRedSectionCalculate::reportNoElevation(name(), station, alignment.object());
    return false;
}

void VdDbRedSection::calculate()
{
    using namespace vdDbRedSectionCalculate;
    assertWriteEnabled();
    assertReadEnabled();
    if (m_appliedAssembly.m_modeCalculated == 0)
        return;
    double station = 0.0;
    AcDbObjectId alignmentId;
    if (!stationOf(m_sampleLineId, station, alignmentId))
        return;
    if (!placeOnAlignment(alignmentId, station))
        return;
    AcDbObjectPointer<VdDbAssembly> assembly(m_assemblyId, AcDb::kForRead);
    if (assembly.openStatus() != Acad::eOk)
        return;
    computeTargets(m_targets, m_origin, m_planeNormal, m_sampleLineId);
    runApplied(m_appliedAssembly, assembly, station, alignmentId, [&] {
        if (m_appliedAssembly.isCreated() != 0)
            m_appliedAssembly.update(m_targets);
        else
            m_appliedAssembly.create(m_targets);
    });
}

void VdDbRedSection::calculateAsImaginaryRS(const AcDbObjectId& alignmentId, double station)
{
    using namespace vdDbRedSectionCalculate;
    assertWriteEnabled();
    assertReadEnabled();
    if (m_appliedAssembly.m_modeCalculated == 0)
        return;
    if (!placeOnAlignment(alignmentId, station))
        return;
    AcDbObjectPointer<VdDbAssembly> assembly(m_assemblyId, AcDb::kForRead);
    if (assembly.openStatus() != Acad::eOk)
        return;
    refreshOffsetShifts(m_appliedAssembly, *assembly.object());
    computeTargets(m_targets, m_origin, m_planeNormal, AcDbObjectId::kNull);
    runApplied(m_appliedAssembly, assembly, station, alignmentId,
               [&] { m_appliedAssembly.calculate(m_targets, 0, 0, AcDbObjectId::kNull, nullptr); });
}

double VdDbRedSection::distanceToSurface(const AcDbObjectId& subassemblyId)
{
    using namespace vdDbRedSectionCalculate;
    assertWriteEnabled();
    assertReadEnabled();
    if (m_appliedAssembly.m_modeCalculated == 0)
        return kUndefined;
    double station = 0.0;
    AcDbObjectId alignmentId;
    if (!stationOf(m_sampleLineId, station, alignmentId))
        return kUndefined;
    {
        AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForRead);
        if (alignment.openStatus() != Acad::eOk)
            return kUndefined;
        if (!placeMeasuredAt(*alignment.object(), station))
        {
            // Told as by calculate, but the section keeps its elements (and where they stand).
            reportNoElevation(name(), station, alignment.object());
            return kUndefined;
        }
    }
    return measureDistanceToSurface(subassemblyId, alignmentId, station, m_sampleLineId);
}

double VdDbRedSection::distanceToSurface(const AcDbObjectId& subassemblyId, const AcDbObjectId& alignmentId,
                                         double station)
{
    using namespace vdDbRedSectionCalculate;
    assertWriteEnabled();
    assertReadEnabled();
    if (m_appliedAssembly.m_modeCalculated == 0)
        return kUndefined;
    {
        AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForRead);
        // Without a design elevation there is no section to measure from: no distance.
        if (alignment.openStatus() != Acad::eOk || !placeMeasuredAt(*alignment.object(), station))
            return kUndefined;
    }
    return measureDistanceToSurface(subassemblyId, alignmentId, station, AcDbObjectId::kNull);
}

double VdDbRedSection::measureDistanceToSurface(const AcDbObjectId& subassemblyId, const AcDbObjectId& alignmentId,
                                                double station, const AcDbObjectId& targetsLineId)
{
    using namespace vdDbRedSectionCalculate;
    AcDbObjectPointer<VdDbAssembly> assembly(m_assemblyId, AcDb::kForRead);
    if (assembly.openStatus() != Acad::eOk)
        return kUndefined;
    refreshOffsetShifts(m_appliedAssembly, *assembly.object());
    computeTargets(m_targets, m_origin, m_planeNormal, targetsLineId);
    double distance = kUndefined;
    runApplied(m_appliedAssembly, assembly, station, alignmentId,
               [&] { distance = m_appliedAssembly.distanceToSurface(m_targets, subassemblyId); });
    return distance;
}

int VdDbRedSection::getTransformMatrix(AcGeMatrix3d& matrix) const
{
    using namespace vdDbRedSectionCalculate;
    assertReadEnabled();
    double station = 0.0;
    AcDbObjectId alignmentId;
    if (!stationOf(m_sampleLineId, station, alignmentId))
        return 0;
    AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForRead);
    if (alignment.openStatus() != Acad::eOk)
        return 0;
    // A station off the plan has neither a direction nor a point to the right.
    AcGePoint3d onPlan;
    if (alignment->getPointAtDist(station, onPlan) != Acad::eOk)
        return 0;
    const AcGeVector2d direction = alignment->direction(station);
    const AcGePoint2d right = alignment->plan().pointLocation(station, 1.0);
    // The x axis from the plan point of the station itself, so that it stays one unit long
    // even before the section has been computed there.
    matrix.setCoordSystem(m_origin, AcGeVector3d(right.x - onPlan.x, right.y - onPlan.y, 0.0),
                          AcGeVector3d::kZAxis, AcGeVector3d(direction.x, direction.y, 0.0));
    return 1;
}

void VdDbRedSection::getBoundaries(AcGePoint2d& topLeft, AcGePoint2d& bottomRight) const
{
    assertReadEnabled();
    AcGePoint2d low, high;
    if (getMinMax2DPoints(low, high) == 0)
        return;
    topLeft.set(low.x, high.y + m_origin.z);
    bottomRight.set(high.x, low.y + m_origin.z);
}

void VdDbRedSection::getMinMaxElevations(double& min, double& max) const
{
    assertReadEnabled();
    min = 0.0;
    max = 0.0;
    AcGePoint2d low, high;
    if (getMinMax2DPoints(low, high) == 0)
        return;
    min = low.y + m_origin.z;
    max = high.y + m_origin.z;
}
