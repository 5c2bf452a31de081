// Recomputing the points of a sample line's projection from the object its source names, and
// taking projections of the older per-view format. Points are (offset, elevation): the signed
// offset along the sample line (negative to the left) and the elevation; -1e20 is undefined.

#include "VdRsProjectionSection.h"

#include "VdDbCrossSection.h"
#include "VdDbNet.h"
#include "VdDbPoint.h"
#include "VdDbSampleLine.h"
#include "VdDbSegmentInfo.h"
#include "VdRsSectionViewProjection.h"
#include "VdScObjectsApp.h"
#include "VdSecObjectsModule.h"

#include "db/AcDbBlockReference.h"
#include "db/AcDbCurve.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPoint.h"
#include "ge/AcGePoint3d.h"

#include <cmath>

namespace vdRsProjectionSectionUpdate
{
// Recomputes a projection's offset and elevation points in two stages. The first finds the points:
// from the entered ones for kind 0, otherwise by opening the source's entity and projecting it
// onto the owner sample line. The second goes through these points and shifts or replaces each
// elevation by the source's elevation rule. setFromOldProjection fills the source and the point
// from the older record and then runs the same update, so the source must be complete before that
// call.
constexpr double kUndefined = -1e20;

// The utility line's elevation at the plan point plus the pipe diameter there times the factor;
// a point the line has no segment at gets no diameter term, one it has no elevation at keeps
// the projected elevation.
double networkElevation(const VdDbNet* net, const AcGePoint2d& planPoint, double projected, double diameterFactor)
{
    double z = 0.0;
    if (net->getZInPoint(planPoint, z) == 0)
        return projected;
    // Without a diameter term the segment lookup below is not needed.
    if (diameterFactor == 0.0)
        return z;
    double param = 0.0;
    if (net->getParamAtPoint(AcGePoint3d(planPoint.x, planPoint.y, 0.0), param) != Acad::eOk)
        return z;
    // The whole part of the curve parameter is the segment index, so 2.7 gives segment 2. With z
    // 100, a diameter of 0.4 and factor 0.5 the result is 100.2.
    const VdDbSegmentInfo* segment = net->segmentInfo(static_cast<int>(std::floor(param)));
    return segment != nullptr ? z + segment->pipeDiam() * diameterFactor : z;
}
} // namespace vdRsProjectionSectionUpdate

int VdRsProjectionSection::updateProjection()
{
    using namespace vdRsProjectionSectionUpdate;
    assertWriteEnabled();
    const VdDbSampleLine* line = ownerSampleLine();
    if (line == nullptr)
        return 0;
    const VdRsProjectionSource& source = *m_source;
    const int type = source.objectType();
    const int rule = source.elevationType();
    const double delta = source.elevationDelta();

    if (type == 0)
        // The entered points are the input every time.
        m_points = m_enteredPoints;
    else
    {
        AcDbObjectPointer<AcDbEntity> entity(source.projectionEntityId(), AcDb::kForRead);
        if (entity.openStatus() != Acad::eOk)
            return 0;
        // Cleared only once the entity is open, so a failed open keeps the earlier points. From
        // here on, an object that does not project leaves the list empty and the update returns 0.
        m_points.setLogicalLength(0);
        double offset = kUndefined;
        if (type == 1 || type == 2)
        {
            // An entity of another class than the kind names gives no point.
            const AcDbPoint* point = type == 1 ? AcDbPoint::cast(entity.object()) : nullptr;
            const AcDbBlockReference* block = type == 2 ? AcDbBlockReference::cast(entity.object()) : nullptr;
            if (point != nullptr || block != nullptr)
            {
                const AcGePoint3d position = point != nullptr ? point->position() : block->position();
                if (line->getProjection(position, offset) != 0)
                    m_points.append(AcGePoint2d(offset, position.z));
            }
        }
        else if (type == 6)
        {
            if (const VdDbPoint* point = VdDbPoint::cast(entity.object()))
                if (line->getProjection(point->GetMarkerPosition(), offset) != 0)
                    m_points.append(AcGePoint2d(offset, point->GetDescElevation()));
        }
        else if (const AcDbCurve* curve = AcDbCurve::cast(entity.object()))
        {
            // Any remaining kind lands here and needs only a curve; an entity that is not one
            // gives no points.
            line->getProjection(curve, m_points);
            const VdDbNet* net = VdDbNet::cast(entity.object());
            if (net != nullptr && (rule == 5 || rule == 4 || rule == 0))
            {
                // Rule 4 adds the whole diameter, rule 0 half of it and rule 5 nothing. Rules 2
                // and 3 are left out because they take their elevation from another source further
                // down.
                const double factor = rule == 4 ? 1.0 : (rule == 0 ? 0.5 : 0.0);
                // The net is asked in plan coordinates, so the offset p.x is first turned back
                // into a plan point on the line.
                for (AcGePoint2d& p : m_points)
                    p.y = networkElevation(net, line->pointLocation(p.x), p.y, factor);
            }
        }
    }
    if (m_points.isEmpty())
        return 0;

    for (AcGePoint2d& p : m_points)
    {
        switch (rule)
        {
        case 0:
        case 4:
        case 5:
            // The delta goes onto an elevation set afresh above, so it does not add up: an entered
            // 50 with delta 2 gives 52 after every update.
            p.y += delta;
            break;
        case 2:
            if (VdDbCrossSection* section = line->section(source.elevationObjectName(), AcDb::kForRead))
            {
                const double elevation = section->elevationAt(p.x);
                // Where the cross section has no elevation the point keeps its projected one,
                // without the delta.
                if (elevation != kUndefined)
                    p.y = elevation + delta;
                // line->section returned an open object, so it has to be closed for each point,
                // also when its elevation was undefined.
                section->close();
            }
            break;
        case 3:
        {
            const VdScObjectsApp* app = vdscModuleApp();
            // The callback is optional. Without it, or when it returns 0, the point keeps its
            // elevation and gets no delta.
            if (app != nullptr && app->reliefSurfaceElevationFunc != nullptr)
            {
                double elevation = 0.0;
                if (app->reliefSurfaceElevationFunc(source.elevationObjectName(), line->pointLocation(p.x), elevation) !=
                    0)
                    p.y = elevation + delta;
            }
            break;
        }
        default:
            break;
        }
    }
    return 1;
}

int VdRsProjectionSection::setFromOldProjection(const VdRsSectionViewProjection& old)
{
    assertWriteEnabled();
    VdRsProjectionSource& source = *m_source;
    source.setName(old.name());
    source.setDescription(old.description());
    source.setProjectionEntityId(old.projectionEntityId());
    source.setObjectType(old.objectType());
    source.setObjectName(old.objectName());
    source.setElevationType(old.elevationType());
    source.setElevationObjectName(old.elevationSurface());
    source.setElevationDelta(old.elevationDelta());
    source.setSemanticMaterial(old.semanticMaterial());
    source.setSemanticDiameter(old.semanticDiameter());
    source.setSemanticCount(old.semanticCount());
    source.setSemanticNote(old.semanticNote());
    // Assigned directly and not through setName, so the old name is taken even if another
    // projection of the set has it.
    m_name = old.name();
    m_description = old.description();
    m_points.setLogicalLength(0);
    m_points.append(old.position());
    // The old point also becomes the entered point, which a kind 0 projection needs as its input.
    // For other kinds it stays in m_points if the entity cannot be opened.
    m_enteredPoints = m_points;
    m_pointLabelStyleId = old.labelStyleId();
    // A result of 0 concerns the points only; the fields above have been taken over by then.
    return updateProjection();
}
