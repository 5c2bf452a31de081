// Drawing of the plan street: every offset line on both sides under its own selection marker
// (1 the axis, i + 1 offset i on the left, i + 1 + n offset i on the right), then the axis,
// either styled as the axis offset or, with showVertex, as construction geometry in fixed
// colours. Each primitive carries its own lineweight, linetype and linetype scale and leaves
// the traits as it found them.

#include "VdDbStreet.h"
#include "vdcvStreetPoints.h"

#include "VdDbArc.h"
#include "VdGeFillet.h"
#include "vdbsFiles.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLinetypeTable.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeContext.h"
#include "gi/AcGiGeometry.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"
#include "db/resbuf.h"
#include "ed/acedRedraw.h"

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace vdDbStreetDraw
{
using vdcvStreetPoints::plan;
using vdcvStreetPoints::space;

// Restores the linetype, lineweight and linetype scale of the traits when it goes.
class TraitsKeeper
{
public:
    // The values are read at construction, so a keeper has to exist before the traits are changed,
    // and the traits must outlive it. Colour and selection marker are not kept: whoever sets them
    // sets them for everything drawn afterwards.
    explicit TraitsKeeper(AcGiSubEntityTraits& traits)
        : m_traits(traits), m_lineType(traits.lineTypeId()), m_weight(traits.lineWeight()),
          m_scale(traits.lineTypeScale())
    {
    }
    ~TraitsKeeper()
    {
        m_traits.setLineType(m_lineType);
        m_traits.setLineWeight(m_weight);
        m_traits.setLineTypeScale(m_scale);
    }
    // A copy would restore the same traits a second time, at a moment of its own.
    TraitsKeeper(const TraitsKeeper&) = delete;
    TraitsKeeper& operator=(const TraitsKeeper&) = delete;

private:
    AcGiSubEntityTraits& m_traits;
    AcDbObjectId m_lineType;
    AcDb::LineWeight m_weight;
    double m_scale;
};

// "Continuous" of the working database, as a new entity of it would get it.
AcDbObjectId continuousLinetype()
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    return db != nullptr ? db->continuousLinetype() : AcDbObjectId::kNull;
}

void setTraits(AcGiSubEntityTraits& traits, AcDb::LineWeight weight, const AcDbObjectId& lineType, double scale)
{
    // A null id is how callers ask for a continuous line: lineTypeOf returns it for a missing
    // entry, and the construction geometry passes it outright.
    traits.setLineType(lineType.isNull() ? continuousLinetype() : lineType);
    traits.setLineTypeScale(scale);
    traits.setLineWeight(weight);
}
} // namespace vdDbStreetDraw

void VdDbStreet::localDrawLine(AcGePoint3d start, AcGePoint3d end, AcGiWorldDraw* draw, AcDb::LineWeight lineWeight,
                               AcDbObjectId linetypeId, double linetypeScale) const
{
    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    // The keeper needs a name and its place before setTraits. It then saves the caller's values
    // and restores them only after the primitive has been drawn; an unnamed temporary would
    // restore them at once.
    vdDbStreetDraw::TraitsKeeper keep(traits);
    vdDbStreetDraw::setTraits(traits, lineWeight, linetypeId, linetypeScale);
    const AcGePoint3d points[2] = {start, end};
    // With -1 the call brings no marker of its own, so the line is selected under the one last set
    // through setSelectionMarker.
    draw->geometry().polyline(2, points, nullptr, -1);
}

void VdDbStreet::localDrawArc(AcGePoint3d start, AcGePoint3d middle, AcGePoint3d end, AcGiWorldDraw* draw,
                              AcDb::LineWeight lineWeight, AcDbObjectId linetypeId, double linetypeScale) const
{
    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    vdDbStreetDraw::TraitsKeeper keep(traits);
    vdDbStreetDraw::setTraits(traits, lineWeight, linetypeId, linetypeScale);
    draw->geometry().circularArc(start, middle, end, kAcGiArcSimple);
}

// A corner arc of an offset line: drawn as its chord when it sweeps half a turn or more, not at
// all when it has shrunk to a point.
void VdDbStreet::drawCornerArc(const AcGePoint2d& t, const AcGePoint2d& q1, const AcGePoint2d& q2,
                               AcGiWorldDraw* draw, AcDb::LineWeight weight, const AcDbObjectId& lineType,
                               double scale) const
{
    using vdDbStreetDraw::space;
    // Both distances are tested because an arc that is nearly a full circle also ends close to its
    // start, but its middle point lies far away.
    if (t.distanceTo(q1) < 1e-10 && t.distanceTo(q2) < 1e-10)
        return;
    VdDbArc arc(space(t), space(q1), space(q2));
    if (arc.totalAngle() >= std::numbers::pi)
        localDrawLine(space(t), space(q2), draw, weight, lineType, scale);
    else
        localDrawArc(space(t), space(q1), space(q2), draw, weight, lineType, scale);
}

// The linetype and scale of offset i at a vertex; a vertex without an entry for the offset
// draws it continuous at scale 1.
AcDbObjectId VdDbStreet::lineTypeOf(const VdRsStreetVertex* vertex, int i)
{
    return i >= 0 && i < vertex->LineTypeCount() ? vertex->getLineType(i) : AcDbObjectId::kNull;
}

double VdDbStreet::scaleOf(const VdRsStreetVertex* vertex, int i)
{
    // The lists of a vertex may be shorter than the street's number of offsets, so the index is
    // checked here rather than by the callers.
    return i >= 0 && i < vertex->ScaleCount() ? vertex->getScale(i) : 1.0;
}

void VdDbStreet::loadCenterLinetype(AcDbDatabase* db)
{
    if (db == nullptr)
        return;
    AcDbLinetypeTable* table = nullptr;
    if (db->getLinetypeTable(table, AcDb::kForRead) != Acad::eOk)
        return;
    AcDbObjectId id;
    const bool has = table->getAt(L"CENTER", id) == Acad::eOk && !id.isNull();
    // The table has to be closed before the load below, which must write to the table and could
    // not while it is still open for read.
    table->close();
    if (!has)
        db->loadLineTypeFile(L"CENTER", vdbsGetLinetypesFileName());
}

Adesk::Boolean VdDbStreet::subWorldDraw(AcGiWorldDraw* draw)
{
    assertReadEnabled();
    const int count = m_vertices.length();
    // False tells the graphics system that the drawing is not finished here and has to go on per
    // viewport. A street with a single vertex has no piece to draw and counts as complete.
    if (count == 0 || draw == nullptr)
        return false;
    if (count == 1)
        return true;
    // The width count includes the axis, so n is the number of offsets on one side. It can fall
    // below zero when there are no widths, which is why the vector sizes are clamped.
    const int n = getWidthNum() - 1;
    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    std::vector<AcGePoint3d> leftPoints(n > 0 ? n : 0);
    std::vector<AcGePoint3d> rightPoints(n > 0 ? n : 0);
    // Vertex 0 comes first to give each offset line its starting point; the loop below carries
    // those points on. With n = 3 the left lines get markers 2 to 4 and the right ones 5 to 7.
    for (int i = 1; i <= n; ++i)
    {
        int vertexIndex = 0;
        int side = 1;
        traits.setSelectionMarker(i + 1);
        if (localCalcStreet(vertexIndex, leftPoints[i - 1], i, side, draw, nullptr, nullptr) == 0)
            return false;
        // Index and side are set again before each call, so nothing a call may leave in them
        // reaches the next one.
        vertexIndex = 0;
        side = -1;
        traits.setSelectionMarker(i + 1 + n);
        if (localCalcStreet(vertexIndex, rightPoints[i - 1], i, side, draw, nullptr, nullptr) == 0)
            return false;
    }

    AcGePoint2d axisPoint = vdDbStreetDraw::plan(m_vertices[0]->getVertex());
    const int last = numVerts() - 1;
    // Vertices must be taken in ascending order, since each piece starts at the running point the
    // previous vertex left behind, for the offsets as well as for the axis.
    for (int j = 1; j <= last; ++j)
    {
        for (int i = 1; i <= n; ++i)
        {
            int vertexIndex = j;
            int side = 1;
            traits.setSelectionMarker(i + 1);
            if (localCalcStreet(vertexIndex, leftPoints[i - 1], i, side, draw, nullptr, nullptr) == 0)
                return false;
            vertexIndex = j;
            side = -1;
            traits.setSelectionMarker(i + 1 + n);
            if (localCalcStreet(vertexIndex, rightPoints[i - 1], i, side, draw, nullptr, nullptr) == 0)
                return false;
        }
        // The offset loop leaves the marker of the last right line set; without this the axis
        // would be selected as that line.
        traits.setSelectionMarker(1);
        if (!drawAxisPiece(j, axisPoint, draw))
            return false;
    }
    return true;
}

// The axis up to vertex j from the running axis point, which moves on.
bool VdDbStreet::drawAxisPiece(int j, AcGePoint2d& axisPoint, AcGiWorldDraw* draw) const
{
    using vdDbStreetDraw::plan;
    using vdDbStreetDraw::space;
    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    const VdRsStreetVertex* vertex = m_vertices[j];
    // Entry 0 of a vertex is the axis. The stored number is cast directly, so it has to be a
    // lineweight value, such as 25 for 0.25 mm.
    const AcDb::LineWeight weight = static_cast<AcDb::LineWeight>(vertex->getThickness(0));
    const AcDbObjectId lineType = lineTypeOf(vertex, 0);
    // When the start is continued, the straight part of the first piece is left out; a corner arc
    // at vertex 1 is still drawn and the running point still moves.
    const bool leadIn = !(m_bStartContinued && j == 1);
    const AcGePoint2d prev = axisPoint;
    const AcGePoint2d c = plan(vertex->getVertex());

    // The last vertex has no following leg to round into, so it is treated as a plain end even
    // with a round join.
    if (vertex->getJoinType() == VdRsStreetVertex::kRoundJoin && j < m_vertices.length() - 1)
    {
        AcGeCircArc2d arc;
        // The corner is built from the running point, not from vertex j - 1, because after a
        // rounded corner the axis goes on from the end of that arc.
        if (!axisCornerArc(j, prev, arc))
            return false;
        AcGePoint2dArray samples;
        // Three samples give the start, middle and end of the arc, the form localDrawArc takes.
        arc.getSamplePoints(3, samples);
        const AcGePoint2d t = samples[0];
        const AcGePoint2d q1 = samples[1];
        const AcGePoint2d q2 = samples[2];
        const AcGePoint2d lead = j == 1 && !m_startContinuationId.isNull() ? plan(m_startContinuationPoint) : prev;
        if (!m_bShowVertex)
        {
            traits.setTrueColor(getAcColorOffset(0).entityColor());
            if (leadIn)
                localDrawLine(space(lead), space(t), draw, weight, lineType, 1.0);
            // A corner whose radius has shrunk to nothing draws no arc; the lead line then simply
            // runs up to t.
            if (arc.radius() > 1e-10)
                localDrawArc(space(t), space(q1), space(q2), draw, weight, lineType, 1.0);
        }
        else
        {
            if (leadIn)
            {
                traits.setColor(5);
                localDrawLine(space(lead), space(t), draw, AcDb::kLnWt000, AcDbObjectId::kNull, 1.0);
            }
            traits.setColor(11);
            if (arc.radius() > 1e-10)
                localDrawArc(space(t), space(q1), space(q2), draw, AcDb::kLnWt000, AcDbObjectId::kNull, 1.0);
            // The two legs from the arc's ends to the vertex show the corner that the arc cuts
            // off.
            traits.setColor(8);
            localDrawLine(space(t), space(c), draw, AcDb::kLnWt000, AcDbObjectId::kNull, 1.0);
            localDrawLine(space(c), space(q2), draw, AcDb::kLnWt000, AcDbObjectId::kNull, 1.0);
        }
        // The next piece starts where the arc ends: if the arc at a corner (10, 0) runs from (8,
        // 0) to (10, 2), the following line starts at (10, 2).
        axisPoint = q2;
        return true;
    }

    // The running point moves before the early return, so the next piece starts at this vertex
    // even when this one is not drawn.
    axisPoint = c;
    if (!leadIn)
        return true;
    const bool last = j == numVerts() - 1 && !m_endContinuationId.isNull();
    const bool first = j == 1 && !m_startContinuationId.isNull();
    // The final straight piece ends at the end continuation point when a continuation is set; only
    // the drawn end changes, not the running point.
    const AcGePoint2d to = last ? plan(m_endContinuationPoint) : c;
    if (!m_bShowVertex)
    {
        traits.setTrueColor(getAcColorOffset(0).entityColor());
        localDrawLine(space(first ? plan(m_startContinuationPoint) : prev), space(to), draw, weight, lineType,
                      scaleOf(vertex, 0));
    }
    else
    {
        traits.setColor(5);
        const AcGePoint2d from = last ? prev : (first ? plan(m_startContinuationPoint) : prev);
        localDrawLine(space(from), space(to), draw, AcDb::kLnWt000, AcDbObjectId::kNull, 1.0);
    }
    return true;
}
