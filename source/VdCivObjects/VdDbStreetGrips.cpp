// Grips of the plan street: corner arcs (which reshape the vertex radius), vertices, straight
// axis segments (shifted sideways) and offset lines at a vertex (which change one width on one
// side). An edit after which an offset line cannot be built is taken back whole; an edit that
// holds joins the street's ends anew and queues the streets joined to it.

#include "VdDbStreet.h"
#include "VdGpData.h"
#include "vdcvStreetGrips.h"
#include "vdcvStreetRegistry.h"

#include "VdGeFillet.h"
#include "vdobGripGlyphs.h"

#include "db/AcDbGripData.h"
#include "ed/acedOutput.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeVector2d.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace vdDbStreetGrips
{
AcGePoint2d plan(const AcGePoint3d& p)
{
    return AcGePoint2d(p.x, p.y);
}

AcGePoint3d space(const AcGePoint2d& p)
{
    return AcGePoint3d(p.x, p.y, 0.0);
}

AcGeVector2d leftNormal(const AcGeVector2d& d)
{
    const AcGeVector2d n(-d.y, d.x);
    return n.length() > 0.0 ? n.normal() : n;
}

// The legs of a corner run on along one line (straight on or folding back): no arc there.
bool degenerateCorner(const AcGeVector2d& a, const AcGeVector2d& b)
{
    if (a.length() == 0.0 || b.length() == 0.0)
        return true;
    const double angle = a.angleTo(b);
    return angle < 1e-7 || std::numbers::pi - angle < 1e-7;
}

// The inner side of the turn at vertex c of the legs prev -> c -> next: +1 (left) when the
// street turns left.
int innerSide(const AcGePoint2d& prev, const AcGePoint2d& c, const AcGePoint2d& next)
{
    const AcGeVector2d in = c - prev;
    const AcGeVector2d out = next - c;
    return in.x * out.y - in.y * out.x > 0.0 ? 1 : -1;
}

void samples(const AcGeCircArc2d& arc, AcGePoint2d& s0, AcGePoint2d& s1, AcGePoint2d& s2)
{
    AcGePoint2dArray points;
    arc.getSamplePoints(3, points);
    s0 = points[0];
    s1 = points[1];
    s2 = points[2];
}

VdRsStreetDocData& recordFor(const AcDbDatabase* db)
{
    VdRsStreetDocData* record = vdcvStreetRegistry::recordOf(db);
    return record != nullptr ? *record : vdcvStreetRegistry::current();
}
} // namespace vdDbStreetGrips

bool segmentGripWorldDraw(AcDbGripData* grip, AcGiWorldDraw* draw, const AcDbObjectId& entityId,
                          AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, double gripSize)
{
    return vdobGripWorldDraw(0, grip, draw, entityId, type, imageGripPoint, gripSize, AcGeVector2d::kXAxis);
}

bool arcGripWorldDraw(AcDbGripData* grip, AcGiWorldDraw* draw, const AcDbObjectId& entityId,
                      AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, double gripSize)
{
    return vdobGripWorldDraw(1, grip, draw, entityId, type, imageGripPoint, gripSize, AcGeVector2d::kXAxis);
}

bool offsetGripWorldDraw(AcDbGripData* grip, AcGiWorldDraw* draw, const AcDbObjectId& entityId,
                         AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, double gripSize)
{
    return vdobGripWorldDraw(2, grip, draw, entityId, type, imageGripPoint, gripSize, AcGeVector2d::kXAxis);
}

bool vertexGripWorldDraw(AcDbGripData* grip, AcGiWorldDraw* draw, const AcDbObjectId& entityId,
                         AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, double gripSize)
{
    return vdobGripWorldDraw(3, grip, draw, entityId, type, imageGripPoint, gripSize, AcGeVector2d::kXAxis);
}

AcDbGripOperations::ReturnValue vertexHotGripFunc(AcDbGripData*, const AcDbObjectId&, int)
{
    return AcDbGripOperations::eOk;
}

AcDbGripData* VdDbStreet::grip_create(const AcGePoint3d& point, void* appData, GripWorldDrawPtr drawFunction) const
{
    assertReadEnabled();
    auto* grip = new AcDbGripData;
    grip->setGripPoint(point);
    grip->setAppData(appData);
    grip->setWorldDraw(drawFunction);
    grip->setHoverDimensionFunc(&VdDbStreet::hoverDimensionCbackFunc);
    grip->setHotGripDimensionFunc(&VdDbStreet::hotGripDimensionCbackFunc);
    m_gripDataList.append(appData);
    return grip;
}

Acad::ErrorStatus VdDbStreet::subGetGripPoints(AcDbGripDataPtrArray& grips, const double, const int,
                                               const AcGeVector3d&, const int) const
{
    using namespace vdDbStreetGrips;
    assertReadEnabled();
    const int count = m_vertices.length();
    const int first = m_bStartContinued ? 1 : 0;
    const int widthNum = getWidthNum();
    const auto add = [&](const AcGePoint2d& point, int kind, int c, int w, GripWorldDrawPtr drawFunction)
    {
        auto* data = new VdGpData;
        data->gripPoint = space(point);
        data->gripKind = kind;
        data->vertexIndex = c;
        data->widthIndex = w;
        grips.append(grip_create(data->gripPoint, data, drawFunction));
    };
    AcGePoint2d previousOut;
    for (int c = first; c < numVerts(); ++c)
    {
        const VdRsStreetVertex* vertex = m_vertices[c];
        const AcGePoint2d v = plan(vertex->getVertex());
        AcGePoint2d in = v;
        AcGePoint2d out = v;
        bool corner = false;
        if (c > 0 && c < count - 1 && vertex->getJoinType() == VdRsStreetVertex::kRoundJoin)
        {
            const AcGePoint2d p = plan(m_vertices[c - 1]->getVertex());
            const AcGePoint2d n = plan(m_vertices[c + 1]->getVertex());
            if (!degenerateCorner(p - v, n - v))
            {
                const int s = innerSide(p, v, n);
                const double radius = vertex->getRadius() + vertex->getWidth(widthNum - 1, s);
                AcGeCircArc2d arc;
                if (VdGeFillet::math_fillet_TT_arc_radius(p, v, n, radius, arc) != 1)
                    return Acad::eOk;
                if (arc.radius() > 0.0)
                {
                    AcGePoint2d s0, s1, s2;
                    samples(arc, s0, s1, s2);
                    add(s0, VdGpData::kArcStart, c, 0, &arcGripWorldDraw);
                    add(s2, VdGpData::kArcEnd, c, 0, &arcGripWorldDraw);
                    add(s1, VdGpData::kArcMiddle, c, 0, &arcGripWorldDraw);
                    in = s0;
                    out = s2;
                    corner = true;
                }
            }
        }
        AcGePoint2d at = v;
        if (c == 0 && !m_startContinuationId.isNull())
            at = plan(m_startContinuationPoint);
        else if (c == numVerts() - 1 && !m_endContinuationId.isNull())
            at = plan(m_endContinuationPoint);
        add(at, VdGpData::kVertex, c, 0, &vertexGripWorldDraw);
        if (c > first)
            add(previousOut + (in - previousOut) / 2.0, VdGpData::kSegment, c, 0, &segmentGripWorldDraw);
        previousOut = out;

        // Offset grips in pairs, right then left, offset 1 first.
        AcGeVector2d n;
        if (c > first)
            n = leftNormal(v - plan(m_vertices[c - 1]->getVertex()));
        else if (c < count - 1)
            n = leftNormal(plan(m_vertices[c + 1]->getVertex()) - v);
        else
            continue;
        const AcGePoint2d base = c > first && c < count - 1 && corner ? in : v;
        for (int j = 1; j < vertex->WidthNum(); ++j)
        {
            add(base - n * vertex->getWidth(j, -1), VdGpData::kOffset, c, -j, &offsetGripWorldDraw);
            add(base + n * vertex->getWidth(j, 1), VdGpData::kOffset, c, j, &offsetGripWorldDraw);
        }
    }
    return Acad::eOk;
}

void VdDbStreet::subGripStatus(const AcDb::GripStat status)
{
    if (status == AcDb::kGripsToBeDeleted)
    {
        for (int i = 0; i < m_gripDataList.length(); ++i)
            delete static_cast<VdGpData*>(m_gripDataList[i]);
        m_gripDataList.setLogicalLength(0);
    }
    else if (status == AcDb::kDimDataToBeDeleted)
    {
        // The host frees the dimension data: the records forget it.
        for (int i = 0; i < m_gripDataList.length(); ++i)
        {
            auto* data = static_cast<VdGpData*>(m_gripDataList[i]);
            data->dimension = nullptr;
            data->hotDimData.setLogicalLength(0);
            data->hotDimKinds.setLogicalLength(0);
        }
    }
}

// Every offset line built with free ends, piece by piece.
bool VdDbStreet::offsetLinesBuild() const
{
    const int widthNum = getWidthNum();
    std::vector<AcGePoint3d> left(widthNum > 0 ? widthNum : 0);
    std::vector<AcGePoint3d> right(widthNum > 0 ? widthNum : 0);
    for (int i = 0; i < m_vertices.length(); ++i)
    {
        for (int j = 1; j < widthNum; ++j)
        {
            for (int s : {1, -1})
            {
                int vertexIndex = i;
                int side = s;
                if (localCalcStreet(vertexIndex, s > 0 ? left[j] : right[j], j, side, nullptr, nullptr, nullptr) != 1)
                    return false;
            }
        }
    }
    return true;
}

// Checks the edited street with free ends: a street whose offset lines no longer build gets
// the vertices and continuation ids it had before the edit back (false); otherwise the ends are
// joined anew (true).
bool VdDbStreet::finishEdit(const std::vector<VdRsStreetVertex>& before, const AcDbSoftPointerId& startContinuation,
                            const AcDbSoftPointerId& endContinuation)
{
    const JoinCondition startJoin = m_startJoin;
    const JoinCondition endJoin = m_endJoin;
    m_startJoin = kNotJoined;
    m_endJoin = kNotJoined;
    const bool resident = !objectId().isNull();
    if (!offsetLinesBuild())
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
        return false;
    }
    if (resident)
    {
        m_startJoin = startJoin;
        m_endJoin = endJoin;
        rejoinEnds();
    }
    return true;
}

Acad::ErrorStatus VdDbStreet::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                                  const int)
{
    using namespace vdDbStreetGrips;
    assertWriteEnabled();
    if (recordFor(database()).creationInProcess() != 0)
    {
        acutPrintf(L"\nЗавершите построение предыдущего проезда\n");
        return Acad::eOk;
    }
    if (gripAppData.isEmpty() || offset.isZeroLength())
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
            AcGeCircArc2d arc;
            AcGePoint2d s0 = at, s1 = at, s2 = at;
            if (!degenerateCorner(p - at, n - at))
            {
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
            dim_changeText(this, data);
            break;
        }
        case VdGpData::kVertex:
        {
            const AcGePoint2d q = at + move;
            if ((v > 0 && q.isEqualTo(plan(m_vertices[v - 1]->getVertex()))) ||
                (v < count - 1 && q.isEqualTo(plan(m_vertices[v + 1]->getVertex()))))
                break;
            vertex->setVertex(space(q));
            break;
        }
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
            AcGePoint2d newA = a + o;
            AcGePoint2d newB = at + o;
            // A neighbouring segment parallel to the shifted line: the vertex moves with it.
            if (v >= 2)
                shifted.intersectWith(AcGeLine2d(plan(m_vertices[v - 2]->getVertex()), a), newA);
            if (v < count - 1)
                shifted.intersectWith(AcGeLine2d(plan(m_vertices[v + 1]->getVertex()), at), newB);
            m_vertices[v - 1]->setVertex(space(newA));
            vertex->setVertex(space(newB));
            break;
        }
        case VdGpData::kOffset:
        {
            const int w = data->widthIndex;
            if (w == 0)
                break;
            const int s = w > 0 ? 1 : -1;
            const int j = std::abs(w);
            // The distance of the dragged point from the axis line beside the vertex, counted
            // positive on the grip's side: a grip dragged across the axis gives width 0.
            const AcGePoint2d q = plan(data->gripPoint) + move;
            const AcGePoint2d from = plan(m_vertices[v == 0 ? 0 : v - 1]->getVertex());
            const AcGePoint2d to = plan(m_vertices[v == 0 ? 1 : v]->getVertex());
            const AcGeVector2d n = leftNormal(to - from);
            if (n.length() == 0.0)
                break;
            const double distance = (q - from).dotProduct(n) * s;
            double own = distance - vertex->getWidth(j - 1, s);
            if (own < 0.0)
                own = 0.0;
            vertex->setWidthSingleAt(j, -s, own);
            dim_changeText(this, data);
            break;
        }
        default:
            break;
        }
    }
    finishEdit(before, startContinuation, endContinuation);
    return Acad::eOk;
}
