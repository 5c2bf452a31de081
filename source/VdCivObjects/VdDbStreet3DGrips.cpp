// Grips of the 3-D street: corner arcs, vertices and axis segments (no offset grips: its widths
// belong to the cross sections), with read-only dimensions of the segment before a vertex and of
// the corner radius, which follow the street while the grip is hot.

#include "VdDbStreet3D.h"
#include "VdGpData.h"
#include "vdcvStreetGrips.h"
#include "vdcvStreetRegistry.h"

#include "VdGeFillet.h"

#include "db/AcDbAlignedDimension.h"
#include "db/AcDbDimData.h"
#include "db/AcDbEntity.h"
#include "db/AcDbGripData.h"
#include "db/AcDbObject.h"
#include "db/AcDbRadialDimension.h"
#include "ed/acedOutput.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeLine2d.h"

#include <cmath>
#include <vector>

namespace vdDbStreet3DGrips
{
AcGePoint2d plan(const AcGePoint3d& p)
{
    return AcGePoint2d(p.x, p.y);
}

AcGePoint3d space(const AcGePoint2d& p)
{
    return AcGePoint3d(p.x, p.y, 0.0);
}

// The legs of a corner are parallel (a straight run or a fold): no arc.
bool parallelLegs(const AcGeVector2d& a, const AcGeVector2d& b)
{
    return a.length() == 0.0 || b.length() == 0.0 || a.isParallelTo(b);
}

void samples(const AcGeCircArc2d& arc, AcGePoint2d& s0, AcGePoint2d& s1, AcGePoint2d& s2)
{
    AcGePoint2dArray points;
    arc.getSamplePoints(3, points);
    s0 = points[0];
    s1 = points[1];
    s2 = points[2];
}
} // namespace vdDbStreet3DGrips

// The grip arc at vertex c: the fillet on the vertex radius plus the left side's width.
bool VdDbStreet3D::gripArc(int c, AcGeCircArc2d& arc, bool& degenerate) const
{
    using vdDbStreet3DGrips::plan;
    const AcGePoint2d p = plan(m_vertices[c - 1]->getVertex());
    const AcGePoint2d v = plan(m_vertices[c]->getVertex());
    const AcGePoint2d n = plan(m_vertices[c + 1]->getVertex());
    degenerate = vdDbStreet3DGrips::parallelLegs(p - v, n - v);
    if (degenerate)
        return true;
    const double radius = m_vertices[c]->getRadius() + m_vertices[c]->getWidth(getWidthNum() - 1, 1);
    return VdGeFillet::math_fillet_TT_arc_radius(p, v, n, radius, arc) == 1;
}

Acad::ErrorStatus VdDbStreet3D::subGetGripPoints(AcDbGripDataPtrArray& grips, const double, const int,
                                                 const AcGeVector3d&, const int) const
{
    using namespace vdDbStreet3DGrips;
    assertReadEnabled();
    const int count = m_vertices.length();
    const int first = m_bStartContinued ? 1 : 0;
    const auto add = [&](const AcGePoint2d& point, int kind, int c, GripWorldDrawPtr drawFunction,
                         GripOperationPtr hot)
    {
        auto* data = new VdGpData;
        data->gripPoint = space(point);
        data->gripKind = kind;
        data->vertexIndex = c;
        auto* grip = new AcDbGripData;
        grip->setGripPoint(data->gripPoint);
        grip->setAppData(data);
        grip->setWorldDraw(drawFunction);
        grip->setHotGripFunc(hot);
        grip->setHoverDimensionFunc(&VdDbStreet3D::hoverDimensionCbackFunc);
        grip->setHotGripDimensionFunc(&VdDbStreet3D::hotGripDimensionCbackFunc);
        m_gripDataList.append(data);
        grips.append(grip);
    };
    AcGePoint2d previousOut;
    for (int c = first; c < numVerts(); ++c)
    {
        const VdRsStreetVertex* vertex = m_vertices[c];
        const AcGePoint2d v = plan(vertex->getVertex());
        AcGePoint2d in = v;
        AcGePoint2d out = v;
        if (c > 0 && c < count - 1 && vertex->getJoinType() == VdRsStreetVertex::kRoundJoin)
        {
            AcGeCircArc2d arc;
            bool degenerate = false;
            if (!gripArc(c, arc, degenerate))
                return Acad::eOk;
            if (!degenerate && arc.radius() > 0.0)
            {
                AcGePoint2d s0, s1, s2;
                samples(arc, s0, s1, s2);
                add(s0, VdGpData::kArcStart, c, &arcGripWorldDraw, nullptr);
                add(s2, VdGpData::kArcEnd, c, &arcGripWorldDraw, nullptr);
                add(s1, VdGpData::kArcMiddle, c, &arcGripWorldDraw, nullptr);
                in = s0;
                out = s2;
            }
        }
        AcGePoint2d at = v;
        if (c == 0 && !m_startContinuationId.isNull())
            at = plan(m_startContinuationPoint);
        else if (c == numVerts() - 1 && !m_endContinuationId.isNull())
            at = plan(m_endContinuationPoint);
        add(at, VdGpData::kVertex, c, &vertexGripWorldDraw, &vertexHotGripFunc);
        if (c > first)
            add(previousOut + (in - previousOut) / 2.0, VdGpData::kSegment, c, nullptr, nullptr);
        previousOut = out;
    }
    return Acad::eOk;
}

void VdDbStreet3D::subGripStatus(const AcDb::GripStat status)
{
    if (status == AcDb::kGripsToBeDeleted)
    {
        for (int i = 0; i < m_gripDataList.length(); ++i)
            delete static_cast<VdGpData*>(m_gripDataList[i]);
        m_gripDataList.setLogicalLength(0);
    }
    else if (status == AcDb::kDimDataToBeDeleted)
    {
        for (int i = 0; i < m_gripDataList.length(); ++i)
        {
            auto* data = static_cast<VdGpData*>(m_gripDataList[i]);
            data->dimension = nullptr;
            data->hotDimData.setLogicalLength(0);
            data->hotDimKinds.setLogicalLength(0);
        }
    }
}

Acad::ErrorStatus VdDbStreet3D::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                                    const int)
{
    using namespace vdDbStreet3DGrips;
    assertWriteEnabled();
    VdRsStreetDocData* record = vdcvStreetRegistry::recordOf(database());
    if ((record != nullptr ? *record : vdcvStreetRegistry::current()).creationInProcess() != 0)
    {
        acutPrintf(L"\nЗавершите построение предыдущего проезда\n");
        return Acad::eOk;
    }
    if (objectId().isNull() && (gripAppData.isEmpty() || offset.isZeroLength()))
        return Acad::eOk;
    const AcDbSoftPointerId startContinuation = m_startContinuationId;
    const AcDbSoftPointerId endContinuation = m_endContinuationId;
    m_startContinuationId = AcDbSoftPointerId();
    m_endContinuationId = AcDbSoftPointerId();
    std::vector<VdRsStreetVertex> before;
    for (int i = 0; i < m_vertices.length(); ++i)
        before.push_back(*m_vertices[i]);
    const int count = m_vertices.length();
    const AcGeVector2d move(offset.x, offset.y);

    for (int r = 0; r < gripAppData.length(); ++r)
    {
        auto* data = static_cast<VdGpData*>(gripAppData[r]);
        if (data == nullptr || data->vertexIndex < 0 || data->vertexIndex >= count)
            continue;
        const int v = data->vertexIndex;
        VdRsStreetVertex* vertex = m_vertices[v];
        const AcGePoint2d at = plan(vertex->getVertex());
        switch (data->gripKind)
        {
        case VdGpData::kArcMiddle:
        case VdGpData::kArcStart:
        case VdGpData::kArcEnd:
        {
            if (v < 1 || v >= count - 1)
                break;
            const AcGePoint2d p = plan(m_vertices[v - 1]->getVertex());
            const AcGePoint2d n = plan(m_vertices[v + 1]->getVertex());
            AcGePoint2d s0 = at, s1 = at, s2 = at;
            if (!parallelLegs(p - at, n - at))
            {
                AcGeCircArc2d arc;
                if (VdGeFillet::math_fillet_TT_arc_radius(p, at, n, vertex->getRadius(), arc) != 1)
                    break;
                samples(arc, s0, s1, s2);
            }
            const AcGePoint2d q =
                (data->gripKind == VdGpData::kArcMiddle ? s1 : data->gripKind == VdGpData::kArcStart ? s0 : s2) + move;
            AcGeCircArc2d fitted;
            int fit = 0;
            if (data->gripKind == VdGpData::kArcMiddle)
                fit = VdGeFillet::math_fillet_TT_arc_point_on(p, at, n, q, fitted);
            else if (data->gripKind == VdGpData::kArcStart)
                fit = VdGeFillet::math_fillet_TT_arc_point_start(p, at, n, q, fitted);
            else
                fit = VdGeFillet::math_fillet_TT_arc_point_end(p, at, n, q, fitted);
            if (fit == 1)
                vertex->setRadius(fitted.radius());
            break;
        }
        case VdGpData::kVertex:
            vertex->setVertex(space(at + move));
            break;
        case VdGpData::kSegment:
        {
            if (v < 1)
                break;
            const AcGePoint2d a = plan(m_vertices[v - 1]->getVertex());
            const AcGeVector2d d = at - a;
            if (d.length() == 0.0)
                break;
            const AcGeVector2d u = d.normal();
            const AcGeVector2d o = move - u * move.dotProduct(u);
            const AcGeLine2d shifted(a + o, at + o);
            AcGePoint2d meet;
            if (v > 1 && shifted.intersectWith(AcGeLine2d(plan(m_vertices[v - 2]->getVertex()), a), meet))
                m_vertices[v - 1]->setVertex(space(meet));
            if (v < count - 1 && shifted.intersectWith(AcGeLine2d(plan(m_vertices[v + 1]->getVertex()), at), meet))
                vertex->setVertex(space(meet));
            break;
        }
        default:
            break;
        }
    }

    const JoinCondition startJoin = m_startJoin;
    const JoinCondition endJoin = m_endJoin;
    m_startJoin = VdDbStreet::kNotJoined;
    m_endJoin = VdDbStreet::kNotJoined;
    const bool resident = !objectId().isNull();
    if (validate(m_vertices.length(), false) != 1)
    {
        for (int i = 0; i < m_vertices.length() && i < static_cast<int>(before.size()); ++i)
            *m_vertices[i] = before[i];
        m_startContinuationId = startContinuation;
        m_endContinuationId = endContinuation;
        if (resident)
        {
            m_startJoin = startJoin;
            m_endJoin = endJoin;
        }
    }
    else if (resident)
    {
        m_startJoin = startJoin;
        m_endJoin = endJoin;
        rejoinEnds();
    }
    updateDimensions(gripAppData);
    return Acad::eOk;
}

AcDbAlignedDimension* VdDbStreet3D::segmentDimension(const AcGePoint2d& a, const AcGePoint2d& b, double dimScale)
{
    using vdDbStreet3DGrips::space;
    auto* dimension = new AcDbAlignedDimension;
    dimension->setDatabaseDefaults();
    dimension->setNormal(AcGeVector3d::kZAxis);
    dimension->setElevation(0.0);
    dimension->setXLine1Point(space(a));
    dimension->setXLine2Point(space(b));
    dimension->setTextRotation(VdDbStreet::segmentTextRotation(a, b));
    AcGeVector2d u(-(b - a).y, (b - a).x);
    if (u.length() > 0.0)
        u.normalize();
    dimension->setDimLinePoint(space(b + u * (dimScale / 10.0)));
    return dimension;
}

// The radius dimension at vertex k: centre and chord point (by the grip's kind) of the fillet on
// the vertex radius plus the left side's width.
void VdDbStreet3D::placeRadiusDimension(AcDbRadialDimension* dimension, int k, int kind) const
{
    using namespace vdDbStreet3DGrips;
    dimension->setDatabaseDefaults();
    dimension->setNormal(AcGeVector3d::kZAxis);
    dimension->setElevation(0.0);
    if (k < 1 || k + 1 >= m_vertices.length())
        return;
    const double radius = m_vertices[k]->getRadius() + m_vertices[k]->getWidth(getWidthNum() - 1, 1);
    AcGeCircArc2d arc;
    if (VdGeFillet::math_fillet_TT_arc_radius(plan(m_vertices[k - 1]->getVertex()), plan(m_vertices[k]->getVertex()),
                                              plan(m_vertices[k + 1]->getVertex()), radius, arc) != 1)
        return;
    AcGePoint2d s0, s1, s2;
    samples(arc, s0, s1, s2);
    dimension->setCenter(space(arc.center()));
    dimension->setChordPoint(space(kind == VdGpData::kArcStart ? s0 : kind == VdGpData::kArcEnd ? s2 : s1));
}

void VdDbStreet3D::gripDimensionCbackFuncGuts(AcDbGripData* grip, const AcDbObjectId& entityId, double dimScale,
                                              AcDbDimDataPtrArray& dimData, int hot)
{
    using namespace vdDbStreet3DGrips;
    if (grip == nullptr || grip->appData() == nullptr)
        return;
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, entityId, AcDb::kForRead) != Acad::eOk)
        return;
    const VdDbStreet3D* street = VdDbStreet3D::cast(entity);
    auto* data = static_cast<VdGpData*>(grip->appData());
    const int k = data->vertexIndex;
    const int kind = data->gripKind;
    if (street != nullptr && k > 0 && k < street->m_vertices.length())
    {
        AcDbDimension* dimension = nullptr;
        int code = 0;
        if (kind == VdGpData::kVertex || kind == VdGpData::kSegment)
        {
            dimension = segmentDimension(plan(street->m_vertices[k - 1]->getVertex()),
                                         plan(street->m_vertices[k]->getVertex()), dimScale);
            code = VdGpData::kSegmentBefore;
        }
        else if (k < street->numVerts() - 1)
        {
            auto* radial = new AcDbRadialDimension;
            street->placeRadiusDimension(radial, k, kind);
            dimension = radial;
            code = VdGpData::kCornerRadius;
        }
        if (dimension != nullptr)
        {
            auto* made = new AcDbDimData(dimension, entityId, 0, data, nullptr);
            made->setDimFocal(true);
            made->setDimEditable(false);
            dimData.append(made);
            data->dimension = dimension;
            if (hot != 0)
            {
                data->hotDimData.append(made);
                data->hotDimKinds.append(code);
            }
        }
    }
    entity->close();
}

void VdDbStreet3D::hoverDimensionCbackFunc(AcDbGripData* grip, const AcDbObjectId& entityId, double dimScale,
                                           AcDbDimDataPtrArray& dimData)
{
    gripDimensionCbackFuncGuts(grip, entityId, dimScale, dimData, 0);
}

void VdDbStreet3D::hotGripDimensionCbackFunc(AcDbGripData* grip, const AcDbObjectId& entityId, double dimScale,
                                             AcDbDimDataPtrArray& dimData)
{
    gripDimensionCbackFuncGuts(grip, entityId, dimScale, dimData, 1);
}

bool VdDbStreet3D::updateDimensions(const AcDbVoidPtrArray& gripAppData)
{
    using namespace vdDbStreet3DGrips;
    for (int r = 0; r < gripAppData.length(); ++r)
    {
        auto* data = static_cast<VdGpData*>(gripAppData[r]);
        if (data == nullptr)
            continue;
        const int k = data->vertexIndex;
        for (int j = 0; j < data->hotDimData.length() && j < data->hotDimKinds.length(); ++j)
        {
            AcDbDimData* dimData = data->hotDimData[j];
            AcDbDimension* dimension = dimData != nullptr ? dimData->dimension() : nullptr;
            const int code = data->hotDimKinds[j];
            if ((code == VdGpData::kSegmentBefore || code == VdGpData::kSegmentAfter) &&
                AcDbAlignedDimension::cast(dimension) != nullptr)
            {
                const int a = code == VdGpData::kSegmentBefore ? k - 1 : k;
                if (a < 0 || a + 1 >= m_vertices.length())
                    continue;
                auto* aligned = AcDbAlignedDimension::cast(dimension);
                const AcGePoint2d pa = plan(m_vertices[a]->getVertex());
                const AcGePoint2d pb = plan(m_vertices[a + 1]->getVertex());
                aligned->setXLine1Point(space(pa));
                aligned->setXLine2Point(space(pb));
                aligned->setTextRotation(VdDbStreet::segmentTextRotation(pa, pb));
                aligned->setDimLinePoint(space(pb));
            }
            else if (code == VdGpData::kCornerRadius && AcDbRadialDimension::cast(dimension) != nullptr)
                placeRadiusDimension(AcDbRadialDimension::cast(dimension), k, data->gripKind);
        }
    }
    return true;
}
