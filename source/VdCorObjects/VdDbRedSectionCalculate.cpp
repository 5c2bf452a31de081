// The calculation of a design section at its station and the bounds of its points.
//
// The origin is the alignment point at the station, at the design profile's elevation; the
// section plane is vertical through it with the normal (-dx, -dy, 0) for the alignment's unit
// direction of travel (dx, dy), so the targets measure offsets positive to the right of travel.
// Section points are (offset, elevation relative to the origin's z).

#include "VdDbRedSection.h"

#include "VdCorObjectsModule.h"
#include "VdCrObjectsApp.h"
#include "VdDbAssembly.h"
#include "VdRsAssemblyOffset.h"
#include "VdRsCorridorPoint.h"
#include "VdRsTarget.h"

#include "VdDbAlignment.h"
#include "VdDbProfile.h"
#include "VdDbSampleLine.h"
#include "VdDbSections.h"
#include "vddbFunctions.h"

#include "db/AcDbObjectPointer.h"
#include "ge/AcGePlane.h"
#include "ge/AcGeVector2d.h"
#include "mfc/CString.h"

#include <algorithm>

namespace vdDbRedSectionCalculate
{
// The elevation a profile does not give, and a distance that is not available.
constexpr double kUndefined = 1e20;

// The alignment of the sample line, through its sections container; null when either does not
// open (a sample line outside any container stops the calculation instead of ending the
// program).
AcDbObjectId alignmentOf(const VdDbSampleLine& line)
{
    AcDbObjectPointer<VdDbSections> container(line.sectionsId(), AcDb::kForRead);
    return container.openStatus() == Acad::eOk ? container->alignmentId() : AcDbObjectId::kNull;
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
    // A station outside the plan leaves the origin's plan position as it was.
    if (alignment.getPointAtDist(station, point) == Acad::eOk)
    {
        m_origin.x = point.x;
        m_origin.y = point.y;
    }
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

bool VdDbRedSection::placeOnAlignment(const AcDbObjectId& alignmentId, double station)
{
    AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForRead);
    if (alignment.openStatus() != Acad::eOk)
        return false;
    if (placeAt(*alignment.object(), station))
        return true;
    // No design elevation: the section shows nothing, and the sink hears why.
    m_appliedAssembly.clearElements();
    const CString message = CString(L"Не найден профиль для сечения") + name() + L" на " + L"ПК " +
                            vddbStationToString(station, alignment.object(), 1, nullptr);
    if (const VdCrObjectsApp* app = vdcrModuleApp())
        app->riseEvent(L"Проектное сечение", message);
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
    {
        AcDbObjectPointer<VdDbSampleLine> line(m_sampleLineId, AcDb::kForRead);
        if (line.openStatus() != Acad::eOk)
            return;
        station = line->station();
        alignmentId = alignmentOf(*line.object());
    }
    if (!placeOnAlignment(alignmentId, station))
        return;
    AcDbObjectPointer<VdDbAssembly> assembly(m_assemblyId, AcDb::kForRead);
    if (assembly.openStatus() != Acad::eOk)
        return;
    const AcGePlane plane(m_origin, m_planeNormal);
    for (VdRsTarget* target : m_targets)
    {
        // Surface targets take the terrain line from the sample line's sections.
        target->setSampleLineId(m_sampleLineId);
        target->calculate(m_origin, plane);
    }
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
    const AcGePlane plane(m_origin, m_planeNormal);
    for (VdRsTarget* target : m_targets)
        if (target->type() != VdRsTarget::kTargetSurface)
        {
            target->setSampleLineId(AcDbObjectId::kNull);
            target->calculate(m_origin, plane);
        }
    runApplied(m_appliedAssembly, assembly, station, alignmentId,
               [&] { m_appliedAssembly.calculate(m_targets, 0, 0, AcDbObjectId::kNull, nullptr); });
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
