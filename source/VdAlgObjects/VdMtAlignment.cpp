/*
 * Converts an alignment between a plan, an ordered list of tangents, curves, spirals and breaks,
 * and a polyline a user can edit. getPolyline folds a smooth group between two tangents into one
 * vertex at their intersection and notes its radii and lengths in m_vertexes; spirals it cannot
 * fold become straight segments noted in m_spirals. setPolyline reads the polyline with both lists
 * and builds the plan again. The records refer to polyline vertices by number, so they are valid
 * only with the polyline they were made for. getPIs works from the plan alone.
 */
#include "VdMtAlignment.h"

#include "VdRsEntity.h"
#include "VdRsEntityBreak.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntitySpiral.h"
#include "VdRsEntityTangent.h"
#include "VdSt.h"
#include "vdbsCompare.h"

#include "db/AcDbPolyline.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeTol.h"

#include <cmath>

VdMtAlignment::VdMtAlignment() = default;

VdMtAlignment::VdMtAlignment(const VdRsAlignmentPlan& plan)
{
    m_plan = plan;
}

VdMtAlignment::VdMtAlignment(const VdMtAlignment& source)
{
    *this = source;
}

// The records go along with the plan, so a copy can still rebuild from the same polyline.
VdMtAlignment& VdMtAlignment::operator=(const VdMtAlignment& source)
{
    if (this == &source)
        return *this;
    m_plan = source.m_plan;
    m_vertexes = source.m_vertexes;
    m_spirals = source.m_spirals;
    return *this;
}

VdMtAlignment::~VdMtAlignment() = default;

// Replaces the plan alone; vertex and spiral records already held stay as they are.
void VdMtAlignment::loadPlan(const VdRsAlignmentPlan& plan)
{
    m_plan = plan;
}

void VdMtAlignment::savePlan(VdRsAlignmentPlan& plan) const
{
    plan = m_plan;
}

// Gives the live array, not a copy: a radius or vertex number changed through it is what
// setPolyline will read next.
AcArray<VdMtAlignment::VertexSmooth>& VdMtAlignment::getVertexes()
{
    return m_vertexes;
}

AcArray<VdMtAlignment::SegmentSpiral>& VdMtAlignment::getSpirals()
{
    return m_spirals;
}

namespace
{
const double kMtTwoPi = 6.28318530717958647692;
const double kMtPi = 3.14159265358979323846;

// Two directions (radians) agree when they differ by a whole number of turns within the
// tolerance: 0 and 2 pi are the same direction.
bool mtDirectionsAgree(double a, double b, const AcGeTol& tol)
{
    // fmod keeps the sign of the difference, so d lies between minus and plus one turn and is then
    // folded to half a turn either way. Directions 0.1 and 6.2 give -6.1, folded to about 0.18.
    double d = std::fmod(a - b, kMtTwoPi);
    if (d > kMtPi)
        d -= kMtTwoPi;
    else if (d < -kMtPi)
        d += kMtTwoPi;
    return isEqual(d, 0.0, tol);
}

// Takes off whole turns: 7.0 becomes about 0.717. Exactly two pi is kept and not turned into 0, so
// a full circle still counts as more than half a turn. A negative angle passes unchanged.
double mtReducedTurn(double angle)
{
    while (angle > kMtTwoPi)
        angle -= kMtTwoPi;
    return angle;
}

bool mtIsArcOrSpiral(const VdRsEntity* e)
{
    return e->type() == VdSt::kCurve || e->type() == VdSt::kSpiral;
}

// Tangents and breaks add nothing, so a sum over a mixed group counts just its curves and spirals.
double mtTurnOf(const VdRsEntity* e)
{
    if (e->type() == VdSt::kCurve)
        return e->asCurve()->angle();
    if (e->type() == VdSt::kSpiral)
        return e->asSpiral()->angle();
    return 0.0;
}

// Both lines are endless, so the point may lie beyond the ends of the elements they were taken
// from. Parallel lines give false.
bool mtIntersect(const AcGeLine2d& a, const AcGeLine2d& b, AcGePoint2d& point)
{
    return a.intersectWith(b, point, AcGeContext::gTol);
}

// Appends at the end, so numVerts() read before the call is the number the new vertex will get.
// The records made in getPolyline rely on this.
void mtAddVertex(AcDbPolyline* polyline, const AcGePoint2d& point, double bulge)
{
    polyline->addVertexAt(polyline->numVerts(), point, bulge);
}

} // namespace

// Walks neighbouring pairs of elements and appends one entry per PI: where the smooth part starts,
// the PI, and where it ends. The arrays are not cleared first. The optional index arrays get the
// plan positions of the elements before and after the PI.
void VdMtAlignment::getPIs(AcGePoint2dArray& startPoints, AcGePoint2dArray& pis, AcGePoint2dArray& endPoints,
                           AcGeIntArray* backIndices, AcGeIntArray* forwardIndices) const
{
    AcGeTol tol;
    tol.setEqualPoint(1e-6);
    const auto add = [&](const AcGePoint2d& s, const AcGePoint2d& p, const AcGePoint2d& e, int back, int forward) {
        startPoints.append(s);
        pis.append(p);
        endPoints.append(e);
        if (backIndices != nullptr)
            backIndices->append(back);
        if (forwardIndices != nullptr)
            forwardIndices->append(forward);
    };
    bool open = false;
    int opening = -1;
    AcGePoint2d openingPoint;
    const int count = m_plan.count();
    for (int k = 0; k + 1 < count; ++k)
    {
        const VdRsEntity* a = m_plan.at(k);
        const VdRsEntity* b = m_plan.at(k + 1);
        const bool agree = mtDirectionsAgree(a->endDirection(0), b->startDirection(0), tol);
        // A kink anywhere in the chain cancels the group, because its outer tangents are no longer
        // joined by a smooth turn.
        if (!agree)
            open = false;
        const bool aTangent = a->type() == VdSt::kTangent, bTangent = b->type() == VdSt::kTangent;
        if (aTangent && bTangent)
        {
            // Between two tangents the joint itself is the PI, whether or not they turn there, so
            // all three points coincide.
            const AcGePoint2d joint = a->endPoint(0);
            add(joint, joint, joint, k, k + 1);
        }
        else if (aTangent && mtIsArcOrSpiral(b) && agree)
        {
            // Remembers tangent k as the way in. A following smooth pair of arcs or spirals
            // matches no branch, so the group stays open until a tangent comes.
            open = true;
            opening = k;
            openingPoint = a->endPoint(0);
        }
        else if (mtIsArcOrSpiral(a) && bTangent && open && agree)
        {
            // For tangent 0, spiral 1, curve 2, spiral 3 and tangent 4, opening is 0 and k is 3:
            // the turn is summed over 1 to 3, and the entry has back index 0 and forward index 4.
            double turn = 0.0;
            for (int j = opening + 1; j <= k; ++j)
                turn += mtTurnOf(m_plan.at(j));
            turn = mtReducedTurn(turn);
            // At half a circle the tangents are parallel, and beyond it they meet on the far side
            // of the arc, so a single PI serves just for smaller turns.
            if (turn < kMtPi)
            {
                // Tangents that do not meet (no turn at all) have no PI: no entry.
                const VdRsEntity* t = m_plan.at(opening);
                AcGePoint2d pi;
                if (mtIntersect(AcGeLine2d(t->startPoint(0), t->endPoint(0)),
                                AcGeLine2d(b->startPoint(0), b->endPoint(0)), pi))
                    add(openingPoint, pi, a->endPoint(0), opening, k + 1);
            }
            else
            {
                // A larger turn is given by its joints instead. In the example of elements 0 to 4
                // that makes four entries, 0-1, 1-2, 2-3 and 3-4.
                for (int j = opening; j <= k; ++j)
                {
                    const AcGePoint2d end = m_plan.at(j)->endPoint(0);
                    add(end, end, end, j, j + 1);
                }
            }
            // Tangent k + 1 is the first of the next pair and can open a new group there.
            open = false;
        }
    }
}

// An empty plan gives 0 and leaves the argument untouched; otherwise the caller receives a newly
// allocated polyline and 1. Records are appended to m_vertexes and m_spirals, so both should be
// empty beforehand if they are to describe this polyline alone. Tangent, curve, tangent becomes
// three vertices: the start, the PI as vertex 1 with its record, and the end.
int VdMtAlignment::getPolyline(AcDbPolyline*& polyline)
{
    const int count = m_plan.count();
    if (count == 0)
        return 0;
    AcDbPolyline* result = new AcDbPolyline();
    int first = -1;
    int last = -1;
    // The next tangent's start is already represented by a PI vertex.
    bool represented = false;

    // Writes the start of each curve and spiral; its end is supplied by the start of whatever is
    // written next, or by the closing vertex. Breaks write nothing.
    const auto writeGroup = [&](int from, int to) {
        for (int j = from; j <= to; ++j)
        {
            const VdRsEntity* e = m_plan.at(j);
            if (e->type() == VdSt::kCurve)
                mtAddVertex(result, e->startPoint(0), e->asCurve()->bulge());
            else if (e->type() == VdSt::kSpiral)
            {
                const VdRsEntitySpiral* s = e->asSpiral();
                mtAddVertex(result, s->startPoint(0), 0.0);
                SegmentSpiral record;
                record.vertex = static_cast<int>(result->numVerts()) - 1;
                record.basePoint = s->basePoint();
                // The start angle is kept relative to the chord, so it survives a rotation of the
                // segment. An angle of 0.5 on a chord at 0.6 is stored as -0.1; with the chord
                // turned to 1.6, setPolyline gets 1.5.
                record.startAngle = s->startAngle() - (s->endPoint(0) - s->startPoint(0)).angle();
                record.startRadius = s->startRadius();
                record.endRadius = s->endRadius();
                record.baseLength = s->baseLength();
                record.offset = s->offset();
                m_spirals.append(record);
            }
        }
    };
    // The group first..to as one PI vertex, when it is tangent-continuous and one of the three
    // standard forms turning through less than half a circle.
    const auto tryVertex = [&](int from, int to) {
        // A group at the very start of the plan has no tangent before it and so no PI. The caller
        // sees to it that a tangent follows, which keeps to + 1 within the plan.
        if (from <= 0)
            return false;
        for (int j = from; j <= to + 1; ++j)
            if (!mtDirectionsAgree(m_plan.at(j - 1)->endDirection(0), m_plan.at(j)->startDirection(0),
                                   AcGeContext::gTol))
                return false;
        const int size = to - from + 1;
        const auto kind = [&](int j) { return m_plan.at(from + j)->type(); };
        double turn = 0.0;
        for (int j = from; j <= to; ++j)
            turn += mtTurnOf(m_plan.at(j));
        if (mtReducedTurn(turn) >= kMtPi)
            return false;
        VertexSmooth record;
        record.vertex = static_cast<int>(result->numVerts());
        AcGePoint2d vertex;
        if (size == 1 && kind(0) == VdSt::kCurve)
        {
            const VdRsEntityCurve* c = m_plan.at(from)->asCurve();
            vertex = c->intersection(0);
            // This exact point is taken as the mark of a curve without an intersection, hence the
            // comparison without a tolerance.
            if (vertex.x == -1e20 && vertex.y == -1e20)
                return false;
            record.curveRadius = c->radius();
            record.useCurve = 1;
            record.indexCurve = from;
        }
        else if ((size == 2 && kind(0) == VdSt::kSpiral && kind(1) == VdSt::kSpiral) ||
                 (size == 3 && kind(0) == VdSt::kSpiral && kind(1) == VdSt::kCurve && kind(2) == VdSt::kSpiral))
        {
            const VdRsEntitySpiral* s1 = m_plan.at(from)->asSpiral();
            const VdRsEntitySpiral* s2 = m_plan.at(to)->asSpiral();
            const double a1 = s1->startDirection(0), a2 = s2->endDirection(0);
            // The lines run through the outer ends of the two spirals along their directions
            // there, which are those of the neighbouring tangents.
            if (!mtIntersect(AcGeLine2d(s1->startPoint(0), AcGeVector2d(std::cos(a1), std::sin(a1))),
                             AcGeLine2d(s2->endPoint(0), AcGeVector2d(std::cos(a2), std::sin(a2))), vertex))
                return false;
            record.inSpiralLength = s1->baseLength();
            record.outSpiralLength = s2->baseLength();
            record.indexInSpiral = from;
            record.indexOutSpiral = to;
            // With no curve between the spirals, the radius at the end of the first stands for it,
            // and useCurve is not set.
            if (size == 2)
                record.curveRadius = s1->endRadius();
            else
            {
                record.curveRadius = m_plan.at(from + 1)->asCurve()->radius();
                record.useCurve = 1;
                record.indexCurve = from + 1;
            }
        }
        else
            return false;
        // Record and vertex are added only once all tests have passed. A false result therefore
        // leaves the polyline unchanged, and writeGroup can write the same elements one by one.
        m_vertexes.append(record);
        mtAddVertex(result, vertex, 0.0);
        return true;
    };

    for (int k = 0; k < count; ++k)
    {
        const VdRsEntity* e = m_plan.at(k);
        const VdRsEntity* next = k + 1 < count ? m_plan.at(k + 1) : nullptr;
        const bool tangent = e->type() == VdSt::kTangent;
        // Neighbouring elements other than tangents gather in first to last until the next tangent
        // settles how they are written.
        if (!tangent)
        {
            if (first < 0)
                first = k;
            last = k;
        }
        else
        {
            // After a PI vertex the tangent's start lies on the line leaving that vertex; writing
            // it would add a needless point.
            if (!represented)
                mtAddVertex(result, e->startPoint(0), 0.0);
            represented = false;
        }
        // The break has no vertex of its own. The record takes the number of the next vertex to be
        // written, which is the end of this tangent.
        if (tangent && next != nullptr && next->type() == VdSt::kBreak)
        {
            VertexSmooth record;
            record.vertex = static_cast<int>(result->numVerts());
            record.bBreak = 1;
            m_vertexes.append(record);
        }
        if (!tangent && next != nullptr && next->type() == VdSt::kTangent)
        {
            represented = tryVertex(first, last);
            if (!represented)
                writeGroup(first, last);
            first = last = -1;
        }
    }
    // A group that ends the plan has no tangent after it to meet, so it is written element by
    // element.
    if (first >= 0)
        writeGroup(first, last);
    mtAddVertex(result, m_plan.last()->endPoint(0), 0.0);
    polyline = result;
    return 1;
}

// Segment i runs to vertex m = i + 1, and the record of m decides whether the corner is filleted
// or marked with a break. With four vertices and fillets at 1 and 2, the result is tangent, curve,
// tangent, curve, tangent. Fewer than two vertices empty the plan and count as success.
int VdMtAlignment::setPolyline(AcDbPolyline* polyline)
{
    const int n = polyline != nullptr ? static_cast<int>(polyline->numVerts()) : 0;
    if (n < 2)
    {
        m_plan.removeAll();
        return 1;
    }
    // The plan is built apart and taken only when whole: an element the plan refuses (one that
    // does not join its end) leaves the alignment as it was; a vertex that cannot be filleted
    // empties it.
    VdRsAlignmentPlan plan;
    bool refused = false;
    // An accepted element belongs to the plan; a refused one is deleted here. The flag stays set
    // once raised, so one test after several calls is enough.
    const auto append = [&](VdRsEntity* element) {
        if (!plan.append(element))
        {
            delete element;
            refused = true;
        }
        return !refused;
    };
    const auto vertexAt = [&](int i) {
        AcGePoint2d p;
        polyline->getPointAt(static_cast<unsigned int>(i), p);
        return p;
    };
    const auto recordAt = [&](int m) -> const VertexSmooth* {
        for (int j = 0; j < m_vertexes.length(); ++j)
            if (m_vertexes[j].vertex == m)
                return &m_vertexes[j];
        return nullptr;
    };
    const auto spiralAt = [&](int i) -> const SegmentSpiral* {
        for (int j = 0; j < m_spirals.length(); ++j)
            if (m_spirals[j].vertex == i)
                return &m_spirals[j];
        return nullptr;
    };
    // The vertex filleted last. Its fillet has already appended the tangent leaving it, so the
    // segment that starts there must not be added again.
    int filleted = -1;
    for (int i = 0; i + 1 < n; ++i)
    {
        const int m = i + 1;
        const VertexSmooth* record = recordAt(m);
        // The last vertex has no forward segment to fillet against: its record is not read.
        if (record != nullptr && !record->bBreak && m < n - 1)
        {
            // When the previous vertex was filleted too, the incoming line starts where that
            // fillet ended, not at vertex i.
            const bool continues = plan.count() > 0 && filleted == i;
            const AcGePoint2d from = continues ? plan.last()->startPoint(0) : vertexAt(i);
            AcGeLineSeg2d back(from, vertexAt(m));
            AcGeLineSeg2d forward(vertexAt(m), vertexAt(m + 1));
            VdRsEntitySpiral* entering = nullptr;
            VdRsEntityCurve* curve = nullptr;
            VdRsEntitySpiral* leaving = nullptr;
            if (!filletVertex(back, forward, *record, entering, curve, leaving))
            {
                m_plan.removeAll();
                return 0;
            }
            // The tangent left by the previous fillet ran all the way to vertex m. It gives way to
            // the one from this fillet, and goes only now because its start point was needed
            // above.
            if (continues)
                plan.removeLast();
            append(new VdRsEntityTangent(back));
            if (entering != nullptr)
                append(entering);
            if (curve != nullptr)
                append(curve);
            if (leaving != nullptr)
                append(leaving);
            append(new VdRsEntityTangent(forward));
            if (refused)
                return 0;
            filleted = m;
            continue;
        }
        // The spiral record is tested before the bulge: getPolyline writes spirals with bulge 0,
        // and without the record they would come back as tangents.
        const SegmentSpiral* spiral = spiralAt(i);
        double bulge = 0.0;
        polyline->getBulgeAt(static_cast<unsigned int>(i), bulge);
        if (spiral != nullptr)
        {
            // Starting from the plan's end rather than the vertex lets the spiral join the element
            // before it.
            const AcGePoint2d base = plan.count() > 0 ? plan.endPoint() : vertexAt(i);
            const double angle = (vertexAt(m) - vertexAt(i)).angle() + spiral->startAngle;
            append(new VdRsEntitySpiral(base, spiral->startRadius, angle, spiral->endRadius, spiral->baseLength,
                                        spiral->offset));
        }
        else if (bulge != 0.0)
        {
            AcGeCircArc2d arc;
            polyline->getArcSegAt(static_cast<unsigned int>(i), arc);
            append(new VdRsEntityCurve(arc));
        }
        else if (filleted != i)
        {
            AcGeLineSeg2d segment;
            polyline->getLineSegAt(static_cast<unsigned int>(i), segment);
            append(new VdRsEntityTangent(segment));
        }
        // The break follows the segment just added. It takes its start angle from that element and
        // its end angle from the line to the next vertex; at the last vertex there is none, and no
        // end angle is set.
        if (record != nullptr && record->bBreak)
        {
            VdRsEntityBreak* mark = new VdRsEntityBreak();
            const AcGePoint2d position = plan.count() > 0 ? plan.last()->endPoint(0) : vertexAt(m);
            mark->setPosition(position);
            if (plan.count() > 0)
                mark->setStartAngle(plan.last()->endDirection(0));
            if (m < n - 1)
                mark->setEndAngle((vertexAt(m + 1) - position).angle());
            append(mark);
        }
        if (refused)
            return 0;
    }
    m_plan = plan;
    return 1;
}
