// Classifying the object a section-view projection stands for and recomputing its point
// against the sample line. Offsets are signed distances along the line from its crossing with
// the view's alignment (negative to the left); -1e20 is undefined.

#include "VdRsSectionViewProjection.h"

#include "VdDb3dPolyline.h"
#include "VdDbArc.h"
#include "VdDbCrossSection.h"
#include "VdDbLine.h"
#include "VdDbNet.h"
#include "VdDbPoint.h"
#include "VdDbSampleLine.h"
#include "VdDbSegmentInfo.h"
#include "VdDbSpiral.h"
#include "VdScObjectsApp.h"
#include "VdSecObjectsModule.h"
#include "vdstNameFunctions.h"

#include "db/AcDb3dPolyline.h"
#include "db/AcDbArc.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCircle.h"
#include "db/AcDbCurve.h"
#include "db/AcDbLine.h"
#include "db/AcDbMInsertBlock.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPoint.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSpline.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"

#include <cmath>

namespace vdRsSectionViewProjectionUpdate
{
constexpr double kUndefined = -1e20;

// Indexed by kind, like kTypeNames, and bound to the same numbers.
const wchar_t* const kLabelTypeNames[14] = {
    L"Пользовательский", L"Точка платформы", L"Блок платформы", L"2Д полилиния",   L"3Д полилиня",
    L"Сплайн",           L"Геоточка",        L"Геолиния",       L"Линия платформы", L"Линия",
    L"Дуга платформы",   L"Дуга",            L"Клотоида",       L"Инженерная сеть"};

// The kind of the entity, first match in a fixed order: exact classes, then families.
int classify(const AcDbEntity* entity)
{
    // The first tests compare the exact class, so a class derived from AcDbPoint, say, does not
    // become kind 1. The isKindOf tests further down accept derived classes, which makes their
    // order matter: an entity fitting two families gets the earlier kind.
    const AcRxClass* type = entity->isA();
    if (type == AcDbPoint::desc())
        return 1;
    if (type == AcDbMInsertBlock::desc() || type == AcDbBlockReference::desc())
        return 2;
    if (type == AcDbPolyline::desc())
        return 3;
    if (type == AcDb3dPolyline::desc())
        return 4;
    if (type == AcDbSpline::desc())
        return 5;
    if (type == VdDbPoint::desc())
        return 6;
    if (entity->isKindOf(VdDb3dPolyline::desc()))
        return 7;
    if (entity->isKindOf(AcDbLine::desc()))
        return 8;
    if (entity->isKindOf(VdDbLine::desc()))
        return 9;
    if (entity->isKindOf(AcDbArc::desc()) || entity->isKindOf(AcDbCircle::desc()))
        return 10;
    if (entity->isKindOf(VdDbArc::desc()))
        return 11;
    if (entity->isKindOf(VdDbSpiral::desc()))
        return 12;
    if (entity->isKindOf(VdDbNet::desc()))
        return 13;
    // An entity of no listed class counts as kind 0, so updateProjection treats it like a
    // projection without an object and keeps its stored offset.
    return 0;
}

// The utility line's elevation at the plan point, with the pipe diameter of the segment there
// times the factor (0, 1/2 or 1); -1e20 when the line gives no elevation there or, with a
// diameter term, no segment holds the point.
double networkElevation(const VdDbNet* net, const AcGePoint2d& planPoint, double diameterFactor)
{
    double z = 0.0;
    if (net->getZInPoint(planPoint, z) == 0)
        return kUndefined;
    // Leaves before the segment lookup, so a plain elevation does not depend on a segment being
    // found.
    if (diameterFactor == 0.0)
        return z;
    double param = 0.0;
    if (net->getParamAtPoint(AcGePoint3d(planPoint.x, planPoint.y, 0.0), param) != Acad::eOk)
        return kUndefined;
    // The whole part of the curve parameter is the segment index: 2.7 lies on segment 2.
    const VdDbSegmentInfo* segment = net->segmentInfo(static_cast<int>(std::floor(param)));
    if (segment == nullptr)
        return kUndefined;
    // With z 100 and a diameter of 0.5, factor 0.5 gives 100.25 and factor 1 gives 100.5.
    return z + segment->pipeDiam() * diameterFactor;
}
} // namespace vdRsSectionViewProjectionUpdate

CString VdRsSectionViewProjection::objectTypeLabel() const
{
    assertReadEnabled();
    const int type = m_objectType;
    return type >= 0 && type < 14 ? CString(vdRsSectionViewProjectionUpdate::kLabelTypeNames[type]) : CString();
}

void VdRsSectionViewProjection::setProjectionEntityId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    // Cleared before the open, so a failure cannot leave the kind and names of the former entity.
    m_objectType = static_cast<VdSt::ProjectionObjectType>(0);
    m_objectName.Empty();
    m_objectLayerName.Empty();
    AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
    if (entity.openStatus() != Acad::eOk)
        return;
    const int type = vdRsSectionViewProjectionUpdate::classify(entity.object());
    m_objectType = static_cast<VdSt::ProjectionObjectType>(type);
    if (type == 6)
        m_objectName = VdDbPoint::cast(entity.object())->GetName();
    else if (type == 13)
        m_objectName = VdDbNet::cast(entity.object())->uniqueName();
    m_objectLayerName = vdstGetLayerName(entity->layerId());
    // Stored last, after a successful open. updateProjection passes this same member as the
    // argument, so it must not be cleared at the top with the others.
    m_projectionEntityId = id;
}

int VdRsSectionViewProjection::updateProjection(const VdDbSampleLine* sampleLine)
{
    using namespace vdRsSectionViewProjectionUpdate;
    assertWriteEnabled();
    // Rereads kind, name and layer, even when there is no sample line. An entity that cannot be
    // opened becomes kind 0 here, so the code below then works from the stored offset.
    setProjectionEntityId(m_projectionEntityId);
    if (sampleLine == nullptr)
        return 0;
    const int rule = m_elevationType;
    // The new offset is gathered in b and the object's own elevation in z. Both start undefined,
    // so a branch that finds nothing needs no handling of its own.
    double b = kUndefined;
    double z = kUndefined;
    // z stays undefined here, so rules 0, 4 and 5 end with 0, while rule 1 can still succeed with
    // the stored elevation.
    if (m_objectType == 0)
        b = m_offset;
    else
    {
        AcDbObjectPointer<AcDbEntity> entity(m_projectionEntityId, AcDb::kForRead);
        if (entity.openStatus() != Acad::eOk)
            return 0;
        const int type = m_objectType;
        if (type == 1 || type == 2)
        {
            // The casts rest on the exact classes tested by classify. AcDbMInsertBlock derives
            // from AcDbBlockReference, so one cast serves both block classes.
            const AcGePoint3d position = type == 1 ? AcDbPoint::cast(entity.object())->position()
                                                   : AcDbBlockReference::cast(entity.object())->position();
            double offset = kUndefined;
            if (sampleLine->getProjection(position, offset) != 0)
            {
                b = offset;
                z = position.z;
            }
        }
        else if (type == 6)
        {
            const VdDbPoint* point = VdDbPoint::cast(entity.object());
            double offset = kUndefined;
            // The offset comes from the marker position but the elevation from GetDescElevation,
            // not from the marker's z.
            if (sampleLine->getProjection(point->GetMarkerPosition(), offset) != 0)
            {
                b = offset;
                z = point->GetDescElevation();
            }
        }
        else if (const AcDbCurve* curve = AcDbCurve::cast(entity.object()))
        {
            // Each crossing holds the offset in x and the elevation in y. Only the first is used,
            // however often the curve meets the line.
            AcGePoint2dArray crossings;
            if (sampleLine->getProjection(curve, crossings) != 0 && !crossings.isEmpty())
            {
                b = crossings[0].x;
                z = crossings[0].y;
            }
        }
        // A utility line has its offset from the crossing above; only its elevation is worked out
        // again, at the plan point of that offset.
        if (b != kUndefined && entity->isA() == VdDbNet::desc())
        {
            const VdDbNet* net = VdDbNet::cast(entity.object());
            const AcGePoint2d p = sampleLine->pointLocation(b);
            if (rule == 5)
            {
                double top = 0.0;
                // When the line gives no elevation here, rule 5 keeps the one from the crossing.
                // Rules 0 and 4 below overwrite z even with the undefined value, so they fail
                // instead.
                if (net->getZInPoint(p, top) != 0)
                    z = top;
            }
            else if (rule == 4 || rule == 0)
                // Without a segment at the crossing there is no pipe diameter, so no elevation.
                z = networkElevation(net, p, rule == 4 ? 1.0 : 0.5);
        }
    }
    if (b == kUndefined)
        return 0;
    m_offset = b;

    // Starting from z makes the object's own elevation, without the delta, the fallback for rules
    // 2 and 3 when their section or surface gives none, and the result for an unknown rule.
    double e = z;
    switch (rule)
    {
    case 1:
        // The delta is left out because the result is stored back: with a delta of 2, repeated
        // updates would turn 10 into 12, then 14.
        e = m_elevation;
        break;
    case 0:
    case 4:
    case 5:
        // For a utility line z already includes the pipe diameter term of rule 0 or 4. With z
        // 100.25 and a delta of -0.25 the result is 100.
        e = z != kUndefined ? z + m_elevationDelta : kUndefined;
        break;
    case 2:
        if (VdDbCrossSection* section = sampleLine->section(m_elevationSurface, AcDb::kForRead))
        {
            const double at = section->elevationAt(b);
            if (at != kUndefined)
                e = at + m_elevationDelta;
            // The section was opened for reading by the call above and is closed by hand, so no
            // path may leave this block before this line.
            section->close();
        }
        break;
    case 3:
    {
        const VdScObjectsApp* app = vdscModuleApp();
        // The surface lookup is a function pointer held by the application object, and either may
        // be absent; the fallback elevation then stands.
        if (app != nullptr && app->reliefSurfaceElevationFunc != nullptr)
        {
            double elevation = 0.0;
            if (app->reliefSurfaceElevationFunc(m_elevationSurface, sampleLine->pointLocation(b), elevation) != 0)
                e = elevation + m_elevationDelta;
        }
        break;
    }
    default:
        break;
    }
    // Also catches rule 1 with a stored elevation that was never defined.
    if (e == kUndefined)
        return 0;
    m_elevation = e;
    return 1;
}
