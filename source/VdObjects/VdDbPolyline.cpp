/*
 * Holds a polyline as an ordered array of line, curve and spline elements that it owns and that
 * refer to their neighbours by numeric id. Elements arrive as fixed lines, by conversion of host
 * entities, by cloning or from a drawing stream, and each route ends in appendElement, which sets
 * the owner and hands the pointer to the array. An element has an actual geometry, which is drawn
 * as the result, and lines and curves also have a definition geometry, which is drawn beneath it
 * and used for picking. Ids must therefore be set before elements are linked, and linking comes
 * before appending.
 */
#include "VdDbPolyline.h"

#include "VdRsPolyEntityCurve.h"
#include "VdRsPolyEntitySpline.h"
#include "VdRsPolyEntityTangent.h"
#include "vdutView.h"

#include "db/AcDb2dPolyline.h"
#include "db/AcDbArc.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSpline.h"
#include "db/DwgMemoryFiler.h"
#include "ge/AcGeContext.h"
#include "ge/AcGePlane.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"
#include "rx/AcRxMembers.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

ACRX_DXF_DEFINE_MEMBERS(VdDbPolyline, VdDbCurve, 29, 6, 3071, VDDBPOLYLINE, VdObjects | Class for VdDbPolyline)

namespace vdDbPolyline
{
// Reads the global point tolerance on each call, so the tests below follow a change of it.
double tol()
{
    return AcGeContext::gTol.equalPoint();
}

// Drops the elevation, since the tangent and conversion code works in the XY plane.
AcGePoint3d plan(const AcGePoint3d& point)
{
    return {point.x, point.y, 0.0};
}

// True when the point lies on the unbounded line through a and b (on a itself when a = b).
bool onLine(const AcGePoint3d& point, const AcGePoint3d& a, const AcGePoint3d& b)
{
    // The cross product with a unit vector has the length of the perpendicular distance. For the
    // line from (0,0) to (10,0) and the point (3,4) it is 4, so the point is off the line. With a
    // equal to b there is no direction to normalise, hence the separate test.
    const AcGeVector3d along = b - a;
    if (along.isZeroLength())
        return point.isEqualTo(a);
    return (point - a).crossProduct(along.normal()).length() < tol();
}

// True when the point lies on the bounded arc from p1 through p2 to p3: on the circle and on
// the chord's side of p2 (a chord splits the circle into its two arcs), or at an end.
bool onArc(const AcGePoint3d& point, const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3)
{
    // The ends are accepted first: there the side test below yields 0 and would reject them.
    if (point.isEqualTo(p1) || point.isEqualTo(p3))
        return true;
    const AcGeVector3d chord = p3 - p1;
    const AcGeVector3d toMiddle = p2 - p1;
    // Zero when the three points are collinear or coincide. No circle passes through them then, so
    // the function answers false before it asks for an arc.
    const AcGeVector3d normal = chord.crossProduct(toMiddle);
    if (normal.isZeroLength())
        return false;
    // The circle through the three points.
    AcDbArc arc;
    VdRsPolyEntityCurve::getDbArc(arc, p1, p2, p3);
    if (std::fabs(point.distanceTo(arc.center()) - arc.radius()) >= tol())
        return false;
    // Positive when the point is on the same side of the chord as p2. With p1 (-1,0), p2 (0,1) and
    // p3 (1,0) the normal is (0,0,2); the point (0,1) gives 4 and passes, while (0,-1) gives -4
    // and is on the other arc.
    const double side = chord.crossProduct(point - p1).dotProduct(normal);
    return side > 0.0;
}

// The signed plan cross product of the vectors.
double cross2d(const AcGeVector3d& a, const AcGeVector3d& b)
{
    return a.x * b.y - a.y * b.x;
}

// The plan intersections of two circles (none, one or two points, z 0).
std::vector<AcGePoint3d> circlesMeet(const AcGePoint3d& c1, double r1, const AcGePoint3d& c2, double r2)
{
    std::vector<AcGePoint3d> points;
    const double dx = c2.x - c1.x;
    const double dy = c2.y - c1.y;
    const double d = std::hypot(dx, dy);
    // Rules out concentric circles, which would divide by zero below, circles too far apart and
    // one circle inside the other. The tolerance lets touching circles through.
    if (d <= tol() || d > r1 + r2 + tol() || d < std::fabs(r1 - r2) - tol())
        return points;
    // The distance from c1, along the line of centres, to the chord shared by both circles; h is
    // half that chord. Centres (0,0) and (6,0) with both radii 5 give d = 6, a = 3 and h = 4, so
    // the points are (3,-4) and then (3,4).
    const double a = (r1 * r1 - r2 * r2 + d * d) / (2.0 * d);
    // For circles that just touch, rounding can make the difference slightly negative; the clamp
    // keeps the square root defined.
    const double h = std::sqrt(std::max(r1 * r1 - a * a, 0.0));
    const double mx = c1.x + a * dx / d;
    const double my = c1.y + a * dy / d;
    points.emplace_back(mx + h * dy / d, my - h * dx / d, 0.0);
    // With h within the tolerance the two points coincide, so only one is reported.
    if (h > tol())
        points.emplace_back(mx - h * dy / d, my + h * dx / d, 0.0);
    return points;
}

// Element fields in filing order.
void writeLineGeometry(AcDbDwgFiler* filer, const VdRsPolyEntityTangent::LineGeometry& g)
{
    filer->writePoint3d(g.start);
    filer->writePoint3d(g.end);
    filer->writePoint3d(g.freePoint);
    filer->writePoint3d(g.junction);
    filer->writeVector3d(g.vector);
}

// Must read in exactly the order of writeLineGeometry: the stream carries no field tags, so a
// swapped pair would be taken without an error.
void readLineGeometry(AcDbDwgFiler* filer, VdRsPolyEntityTangent::LineGeometry& g)
{
    filer->readPoint3d(&g.start);
    filer->readPoint3d(&g.end);
    filer->readPoint3d(&g.freePoint);
    filer->readPoint3d(&g.junction);
    filer->readVector3d(&g.vector);
}

void writeCurveGeometry(AcDbDwgFiler* filer, const VdRsPolyEntityCurve::CurveGeometry& g)
{
    filer->writePoint3d(g.start);
    filer->writePoint3d(g.middle);
    filer->writePoint3d(g.end);
    filer->writePoint3d(g.centre);
    filer->writePoint3d(g.radiusPoint);
    filer->writeVector3d(g.direction);
    filer->writeDouble(g.arcBulge);
    filer->writeDouble(g.arcParameter);
    filer->writeDouble(g.radius);
}

// Counterpart of writeCurveGeometry, field for field. A new field has to go into both, and the
// filed version has to change with it, because readOwnFields accepts just the current one.
void readCurveGeometry(AcDbDwgFiler* filer, VdRsPolyEntityCurve::CurveGeometry& g)
{
    filer->readPoint3d(&g.start);
    filer->readPoint3d(&g.middle);
    filer->readPoint3d(&g.end);
    filer->readPoint3d(&g.centre);
    filer->readPoint3d(&g.radiusPoint);
    filer->readVector3d(&g.direction);
    filer->readDouble(&g.arcBulge);
    filer->readDouble(&g.arcParameter);
    filer->readDouble(&g.radius);
}

void writeHeader(AcDbDwgFiler* filer, const VdRsPolyEntity& e)
{
    filer->writeInt32(static_cast<Adesk::Int32>(e.id()));
    filer->writeInt32(static_cast<Adesk::Int32>(e.entityBefore()));
    filer->writeInt32(static_cast<Adesk::Int32>(e.entityAfter()));
    filer->writeInt32(e.constraint());
}

// Reads the ids as the signed values that writeHeader stores and casts them back, so the full
// unsigned range survives the trip. The zero start values keep the fields defined if a read
// delivers nothing; the caller checks the filer status afterwards.
void readHeader(AcDbDwgFiler* filer, VdRsPolyEntity& e)
{
    Adesk::Int32 id = 0, before = 0, after = 0, constraint = 0;
    filer->readInt32(&id);
    filer->readInt32(&before);
    filer->readInt32(&after);
    filer->readInt32(&constraint);
    e.setId(static_cast<Adesk::UInt32>(id));
    e.setEntityBefore(static_cast<Adesk::UInt32>(before));
    e.setEntityAfter(static_cast<Adesk::UInt32>(after));
    e.setConstraint(static_cast<VdRsPolyEntity::Constraint>(constraint));
}

// Starts from false, so a read that delivers nothing still gives a defined flag.
bool readFlag(AcDbDwgFiler* filer)
{
    Adesk::Boolean value = false;
    filer->readBoolean(&value);
    return value;
}

// Reads one element of the type code; null with the filer's status set for a damaged stream.
VdRsPolyEntity* readElement(AcDbDwgFiler* filer, Adesk::Int32 typeCode)
{
    // Each case reads in the order in which dwgOutFields writes that element type. The element
    // stays in a unique_ptr until the filer status has been checked, so a failed read frees it and
    // the caller receives null.
    switch (typeCode)
    {
    case VdRsPolyEntity::kTangentEntity:
    {
        auto line = std::make_unique<VdRsPolyEntityTangent>();
        readHeader(filer, *line);
        VdRsPolyEntityTangent::LineGeometry actual, definition;
        readLineGeometry(filer, actual);
        readLineGeometry(filer, definition);
        Adesk::Int32 kind = 0;
        filer->readInt32(&kind);
        const bool modified = readFlag(filer);
        const bool addedToEnd = readFlag(filer);
        line->setActual(actual);
        line->setDefinition(definition);
        line->setLineConstraint(static_cast<VdRsPolyEntityTangent::LineConstraintType>(kind));
        line->setIsModified(modified ? 1 : 0);
        line->setAddedToEnd(addedToEnd ? 1 : 0);
        return filer->filerStatus() == Acad::eOk ? line.release() : nullptr;
    }
    case VdRsPolyEntity::kCurveEntity:
    {
        auto curve = std::make_unique<VdRsPolyEntityCurve>();
        readHeader(filer, *curve);
        VdRsPolyEntityCurve::CurveGeometry actual, definition;
        readCurveGeometry(filer, actual);
        readCurveGeometry(filer, definition);
        Adesk::Int32 kind = 0;
        filer->readInt32(&kind);
        const bool modified = readFlag(filer);
        const bool clockWise = readFlag(filer);
        const bool great = readFlag(filer);
        const bool addedToEnd = readFlag(filer);
        curve->setActual(actual);
        curve->setDefinition(definition);
        curve->setCurveConstraint(static_cast<VdRsPolyEntityCurve::CurveConstraitType>(kind));
        curve->setIsModified(modified ? 1 : 0);
        curve->setIsClockWise(clockWise ? 1 : 0);
        curve->setIsGreatePI(great ? 1 : 0);
        curve->setAddedToEnd(addedToEnd ? 1 : 0);
        return filer->filerStatus() == Acad::eOk ? curve.release() : nullptr;
    }
    case VdRsPolyEntity::kSplineEntity:
    {
        auto spline = std::make_unique<VdRsPolyEntitySpline>();
        readHeader(filer, *spline);
        Adesk::Int32 order = 0;
        filer->readInt32(&order);
        AcGeVector3d atStart, atEnd;
        filer->readVector3d(&atStart);
        filer->readVector3d(&atEnd);
        const bool blockedStart = readFlag(filer);
        const bool blockedEnd = readFlag(filer);
        double angleAtStart = 0.0, angleAtEnd = 0.0;
        filer->readDouble(&angleAtStart);
        filer->readDouble(&angleAtEnd);
        Adesk::Int32 count = 0;
        // Checked at once, unlike the reads before it, because the count controls the loop below.
        if (filer->readInt32(&count) != Acad::eOk)
            return nullptr;
        if (count < 0)
        {
            filer->setFilerStatus(Acad::eFilerError);
            return nullptr;
        }
        // One point at a time: a damaged count ends where the data ends, it sizes nothing.
        AcGePoint3dArray points(0, 8);
        for (Adesk::Int32 i = 0; i < count; ++i)
        {
            AcGePoint3d point;
            if (filer->readPoint3d(&point) != Acad::eOk)
                return nullptr;
            points.append(point);
        }
        spline->setOrder(order);
        spline->setVecDirAtStart(atStart);
        spline->setVecDirAtEnd(atEnd);
        spline->setIsBlockedStartVecDir(blockedStart ? 1 : 0);
        spline->setIsBlockedEndVecDir(blockedEnd ? 1 : 0);
        spline->setAngleAtStart(angleAtStart);
        spline->setAngleAtEnd(angleAtEnd);
        spline->setPointsOfSpline(points);
        return filer->filerStatus() == Acad::eOk ? spline.release() : nullptr;
    }
    default:
        // The writer never produces another code: the stream is damaged.
        filer->setFilerStatus(Acad::eFilerError);
        return nullptr;
    }
}

// A 2-point polyline in the colour index.
void segment(AcGiWorldDraw* worldDraw, const AcGePoint3d& from, const AcGePoint3d& to, Adesk::UInt16 color)
{
    worldDraw->subEntityTraits().setColor(color);
    const AcGePoint3d points[2] = {from, to};
    worldDraw->geometry().polyline(2, points, nullptr, -1);
}

// The direction arrow: tip, base centre and half-width vector, three 2-point polylines.
void arrow(AcGiWorldDraw* worldDraw, const AcGePoint3d& tip, const AcGePoint3d& base, const AcGeVector3d& w)
{
    constexpr Adesk::UInt16 kArrowColor = 4;
    segment(worldDraw, base + w, tip, kArrowColor);
    segment(worldDraw, base - w, tip, kArrowColor);
    segment(worldDraw, base + w, base - w, kArrowColor);
}

// The normal arrives in a point and is used as a vector. A zero result cannot be normalised, so
// the world Z axis takes its place.
AcGeVector3d ucsNormal()
{
    AcGePoint3d normal(0.0, 0.0, 1.0);
    vdutGetUcsNormal(normal);
    const AcGeVector3d n = normal.asVector();
    return n.isZeroLength() ? AcGeVector3d::kZAxis : n.normal();
}
} // namespace vdDbPolyline

VdDbPolyline::VdDbPolyline() = default;

// The array holds plain pointers and does not delete its elements, so this has to be done here.
VdDbPolyline::~VdDbPolyline()
{
    deleteElements();
}

// Deletes the elements and then empties the array, so that no dangling pointers stay behind.
// Pointers handed out earlier by getSegmentById are invalid afterwards.
void VdDbPolyline::deleteElements()
{
    for (int i = 0; i < m_elements.length(); ++i)
        delete m_elements[i];
    m_elements.removeAll();
}

// Numbers from 1, which leaves 0 free to mean no neighbour. The result is unique as long as the
// last element carries the highest id: after ids 1, 2 and 3 it is 4. It must be taken before the
// new element is appended.
Adesk::UInt32 VdDbPolyline::nextId() const
{
    return m_elements.isEmpty() ? 1 : m_elements.last()->id() + 1;
}

// Takes over ownership of the element. It sets neither the id nor the links, so the caller does
// that first.
void VdDbPolyline::appendElement(VdRsPolyEntity* element)
{
    element->setOwnerDbObject(this);
    m_elements.append(element);
}

// Joins a new element to elements that end where it starts or start where it ends, writing both
// directions of each link. The element needs its id already, since the neighbours store it, and
// must not be in the array yet, or one whose start and end coincide would find itself.
void VdDbPolyline::linkByCoincidence(VdRsPolyEntity* element)
{
    VdRsPolyEntity* neighbour = nullptr;
    const int before = checkEntityBefore(element, true);
    if (before != -1 && getSegmentById(neighbour, before) != 0)
    {
        releaseSide(neighbour, true);
        element->setEntityBefore(neighbour->id());
        neighbour->setEntityAfter(element->id());
    }
    const int after = checkEntityBefore(element, false);
    if (after != -1 && getSegmentById(neighbour, after) != 0)
    {
        releaseSide(neighbour, false);
        element->setEntityAfter(neighbour->id());
        neighbour->setEntityBefore(element->id());
    }
}

// --- Queries ---

int VdDbPolyline::numSegments() const
{
    assertReadEnabled();
    return m_elements.length();
}

int VdDbPolyline::showDirection() const
{
    assertReadEnabled();
    return m_showDirection;
}

// Sets the pointer to null and returns 0 when no element has the id. A found element still belongs
// to the polyline and must not be deleted by the caller. If two elements had the same id, the
// first in the array would win.
int VdDbPolyline::getSegmentById(VdRsPolyEntity*& element, int id) const
{
    assertReadEnabled();
    element = nullptr;
    for (int i = 0; i < m_elements.length(); ++i)
    {
        if (static_cast<int>(m_elements[i]->id()) == id)
        {
            element = m_elements[i];
            return 1;
        }
    }
    return 0;
}

// Compares centres within the host tolerance, elevation included, and passes over lines and
// splines. Of several concentric curves the first in the array is returned.
int VdDbPolyline::getSegmentByCenter(VdRsPolyEntityCurve*& curve, const AcGePoint3d& point) const
{
    assertReadEnabled();
    curve = nullptr;
    for (int i = 0; i < m_elements.length(); ++i)
    {
        auto* candidate = dynamic_cast<VdRsPolyEntityCurve*>(m_elements[i]);
        if (candidate != nullptr && candidate->center().isEqualTo(point))
        {
            curve = candidate;
            return 1;
        }
    }
    return 0;
}

// Turns an id into an array position, or -1 when it is unknown. Ids and positions differ: in a
// freshly converted polyline id 1 sits at index 0.
int VdDbPolyline::indexInArrayById(int id) const
{
    assertReadEnabled();
    for (int i = 0; i < m_elements.length(); ++i)
        if (static_cast<int>(m_elements[i]->id()) == id)
            return i;
    return -1;
}

int VdDbPolyline::idByIndexInArray(int index) const
{
    assertReadEnabled();
    if (index < 0 || index >= m_elements.length())
        return -1;
    return static_cast<int>(m_elements[index]->id());
}

// Collects the ids of the elements that pass through the point and returns 1 if there are any.
// Earlier contents of the list are dropped. Lines and most curve kinds are tested on their
// definition geometry, so a point can hit an element outside the part that is drawn as its result.
int VdDbPolyline::idOfSegments(AcDbIntArray& ids, const AcGePoint3d& point) const
{
    assertReadEnabled();
    using namespace vdDbPolyline;
    ids.removeAll();
    for (int i = 0; i < m_elements.length(); ++i)
    {
        const VdRsPolyEntity* element = m_elements[i];
        bool through = false;
        if (const auto* line = dynamic_cast<const VdRsPolyEntityTangent*>(element))
        {
            // A continuation line is tested on its actual ends, and subWorldDraw likewise draws no
            // definition for it. In both cases the line counts as unbounded.
            through = line->lineConstraint() == VdRsPolyEntityTangent::kLineContinuation
                          ? onLine(point, line->startPoint(), line->endPoint())
                          : onLine(point, line->passThroughPoint1(), line->passThroughPoint3());
        }
        else if (const auto* curve = dynamic_cast<const VdRsPolyEntityCurve*>(element))
        {
            const auto kind = curve->curveConstraint();
            // Kinds defined by a centre match anywhere on the full circle, even when the element
            // has been cut to an arc.
            if (kind == VdRsPolyEntityCurve::kCurveCentreRadius ||
                kind == VdRsPolyEntityCurve::kCurveCentrePoint)
                through = std::fabs(point.distanceTo(curve->center()) - curve->radius()) < tol();
            else if (kind == VdRsPolyEntityCurve::kCurveRadiusLength)
                through = onArc(point, curve->startPoint(), curve->midPoint(), curve->endPoint());
            else
                through = onArc(point, curve->passThroughPoint1(), curve->passThroughPoint2(),
                                curve->passThroughPoint3());
        }
        else if (const auto* spline = dynamic_cast<const VdRsPolyEntitySpline*>(element))
        {
            // makeSpline hands over a new host entity, which the unique_ptr frees. The closest
            // point is sought without extending the spline, so points beyond its ends do not
            // match.
            const std::unique_ptr<AcDbSpline> host(spline->makeSpline());
            AcGePoint3d closest;
            through = !host->isNull() && host->getClosestPointTo(point, closest, false) == Acad::eOk &&
                      closest.distanceTo(point) < tol();
        }
        if (through)
            ids.append(static_cast<int>(element->id()));
    }
    return ids.isEmpty() ? 0 : 1;
}

// Serves both sides, whatever its name says: with before set it looks for an element ending at
// this one's start, otherwise for one starting at its end. Two elements that meet start to start
// are not neighbours. It returns the id of the first match, not its index, and -1 for none or for
// a null element.
int VdDbPolyline::checkEntityBefore(const VdRsPolyEntity* element, bool before) const
{
    assertReadEnabled();
    if (element == nullptr)
        return -1;
    const AcGePoint3d meeting = before ? element->startPoint() : element->endPoint();
    for (int i = 0; i < m_elements.length(); ++i)
    {
        const AcGePoint3d other = before ? m_elements[i]->endPoint() : m_elements[i]->startPoint();
        if (other.isEqualTo(meeting))
            return static_cast<int>(m_elements[i]->id());
    }
    return -1;
}

// Lines and curves carry their own flag, while a spline counts as added to the end. A null element
// fails all the casts and gives 0.
int VdDbPolyline::addToEnd(const VdRsPolyEntity* element) const
{
    assertReadEnabled();
    if (const auto* line = dynamic_cast<const VdRsPolyEntityTangent*>(element))
        return line->addedToEnd();
    if (const auto* curve = dynamic_cast<const VdRsPolyEntityCurve*>(element))
        return curve->addedToEnd();
    return dynamic_cast<const VdRsPolyEntitySpline*>(element) != nullptr ? 1 : 0;
}

// --- Fixed lines ---

int VdDbPolyline::addFixedLine1(const AcGePoint3d& start, const AcGePoint3d& end)
{
    assertWriteEnabled();
    auto* line = new VdRsPolyEntityTangent;
    // The id comes first because linkByCoincidence writes it into the neighbours.
    line->setId(nextId());
    line->setConstraint(VdRsPolyEntity::kFixed);
    line->setLineConstraint(VdRsPolyEntityTangent::kLineTwoPoints);
    VdRsPolyEntityTangent::LineGeometry g;
    g.start = start;
    g.end = end;
    // Definition and actual geometry start out equal.
    line->setDefinition(g);
    line->setActual(g);
    // Must run before appendElement, so that the search sees just the elements already there.
    linkByCoincidence(line);
    appendElement(line);
    return 1;
}

// Adds a line that leaves a curve or spline at its end point in the tangent direction. An unknown
// id, a line as predecessor or a missing tangent returns 0, and these checks all come before the
// polyline is opened for writing or anything is allocated.
int VdDbPolyline::addFixedLine2(int id, double length)
{
    assertReadEnabled();
    VdRsPolyEntity* previous = nullptr;
    if (getSegmentById(previous, id) == 0 || previous->type() == VdRsPolyEntity::kTangentEntity)
        return 0;
    const AcGePoint3d start = previous->endPoint();
    AcGeVector3d d;
    if (previous->getFirstDeriv(start, d) == 0 || d.isZeroLength())
        return 0;
    assertWriteEnabled();
    auto* line = new VdRsPolyEntityTangent;
    line->setId(nextId());
    line->setConstraint(VdRsPolyEntity::kFixed);
    line->setLineConstraint(VdRsPolyEntityTangent::kLineTwoPoints);
    VdRsPolyEntityTangent::LineGeometry g;
    g.start = start;
    // The derivative gives just the direction, so it is normalised before the length is applied:
    // from (10,0) with derivative (0,2) and length 5 the line ends at (10,5). A negative length
    // runs backwards.
    g.end = start + d.normal() * length;
    line->setDefinition(g);
    line->setActual(g);
    // The predecessor is linked by the given id, not by a search for coincident ends, which could
    // pick another element ending at the same point. Only the far end is searched.
    line->setEntityBefore(previous->id());
    previous->setEntityAfter(line->id());
    VdRsPolyEntity* neighbour = nullptr;
    const int after = checkEntityBefore(line, false);
    if (after != -1 && getSegmentById(neighbour, after) != 0)
    {
        line->setEntityAfter(neighbour->id());
        neighbour->setEntityBefore(line->id());
    }
    appendElement(line);
    return 1;
}

// Finds the point where a line through freePoint touches the curve and continues its direction
// without a kink. It returns 0 when the id is not that of a curve, when the free point lies inside
// the circle or when no tangent has the right direction; tangentPoint is then left as it was.
int VdDbPolyline::isOkAddFloatingLine1(int curveId, AcGePoint3d& tangentPoint, const AcGePoint3d& freePoint,
                                       int addToEnd) const
{
    assertReadEnabled();
    VdRsPolyEntity* element = nullptr;
    getSegmentById(element, curveId);
    const auto* curve = dynamic_cast<const VdRsPolyEntityCurve*>(element);
    if (curve == nullptr)
        return 0;
    const AcGePoint3d centre = curve->center();
    const double radius = curve->radius();
    const AcGePoint3d planFree = vdDbPolyline::plan(freePoint);
    const AcGePoint3d planCentre = vdDbPolyline::plan(centre);
    // The squared tangent length by Pythagoras. At distance 5 from the centre of a circle of
    // radius 3 it is 16, so the touching points lie 4 from the free point and 3 from the centre,
    // where the two circles below meet. A negative value means the free point is inside.
    const double a = planFree.distanceTo(planCentre) * planFree.distanceTo(planCentre) - radius * radius;
    if (a < -vdDbPolyline::tol())
        return 0;
    int found = 0;
    for (const AcGePoint3d& t :
         vdDbPolyline::circlesMeet(planFree, std::sqrt(std::max(a, 0.0)), planCentre, radius))
    {
        AcGeVector3d v;
        // A result of 0 means the curve gives no direction at this point.
        if (curve->getFirstDeriv(t, v) == 0)
        {
            // Off the element's arc: take the direction with the arc drawn on to the point,
            // on a free copy so that this polyline stays as it is.
            std::unique_ptr<VdRsPolyEntity> probe(curve->copy());
            probe->setOwnerDbObject(nullptr);
            if (addToEnd != 0)
                probe->setPassThroughPoint3(t);
            else
                probe->setPassThroughPoint1(t);
            if (probe->getFirstDeriv(t, v) == 0)
                continue;
        }
        // The direction of travel along the new line: away from the curve when it is added to the
        // end, towards the curve when it goes before the start. On a circle of radius 3 about the
        // origin with counter-clockwise travel and the free point (5,0), the candidates are
        // (1.8,2.4) and (1.8,-2.4); for an addition to the end the second fits, as (2.4,1.8) and
        // (3.2,2.4) point the same way.
        const AcGeVector3d along = addToEnd != 0 ? planFree - t : t - planFree;
        if (v.isCodirectionalTo(along))
        {
            tangentPoint = t;
            found = 1;
        }
    }
    return found;
}

// --- Small helpers ---

double VdDbPolyline::angleBetweenVectors(const AcGeVector2d& first, const AcGeVector2d& second) const
{
    // The turn from the first vector counter-clockwise to the second. From 350 to 10 degrees the
    // difference is -340, which becomes 20. A difference negative by less than the tolerance stays
    // as it is, so equal directions do not come out as nearly a full turn.
    double angle = second.angle() - first.angle();
    if (angle < -vdDbPolyline::tol())
        angle += 2.0 * std::numbers::pi;
    return angle;
}

AcGePoint2d VdDbPolyline::asPoint2d(const AcGePoint3d& point) const
{
    return {point.x, point.y};
}

// An arc's parameter runs evenly with its angle, so the mean of the end parameters lies halfway
// along it.
AcGePoint3d VdDbPolyline::midPoint(const AcDbArc& arc) const
{
    double start = 0.0, end = 0.0;
    AcGePoint3d point;
    arc.getStartParam(start);
    arc.getEndParam(end);
    arc.getPointAtParam((start + end) / 2.0, point);
    return point;
}

// Forwards to the curve class, so that arcs built through the polyline agree with those the
// elements and the drawing use.
void VdDbPolyline::getDbArc(AcDbArc& arc, const AcGePoint3d& p1, const AcGePoint3d& p2,
                            const AcGePoint3d& p3) const
{
    VdRsPolyEntityCurve::getDbArc(arc, p1, p2, p3);
}

void VdDbPolyline::getDbArc(AcDbArc& arc, const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGeVector3d& t,
                            int atStart) const
{
    VdRsPolyEntityCurve::getDbArc(arc, p1, p2, t, atStart);
}

// --- Conversion from host entities ---

void VdDbPolyline::setPolyline(AcDbPolyline* polyline)
{
    if (polyline == nullptr)
        return;
    assertWriteEnabled();
    // New elements are numbered from 1: converting into a polyline that has elements would
    // give ids that are already taken.
    if (!m_elements.isEmpty())
        return;
    const int n = static_cast<int>(polyline->numVerts());
    // Walks the host from its last vertex to its first, so the elements run against it. With 4
    // vertices, c takes 3, 2, 1 and k takes 1, 2, 3: element 1 goes from vertex 3 to vertex 2.
    for (int c = n - 1; c >= 1; --c)
    {
        const int k = n - c;
        AcGePoint3d from, to;
        polyline->getPointAt(static_cast<unsigned int>(c), from);
        polyline->getPointAt(static_cast<unsigned int>(c - 1), to);
        from = vdDbPolyline::plan(from);
        to = vdDbPolyline::plan(to);
        VdRsPolyEntity* element = nullptr;
        // Host segment c - 1 joins vertices c - 1 and c, which is why the type and the bulge are
        // asked for at that index.
        switch (polyline->segType(static_cast<unsigned int>(c - 1)))
        {
        case AcDbPolyline::kLine:
        {
            auto* line = new VdRsPolyEntityTangent;
            line->setLineConstraint(VdRsPolyEntityTangent::kLineTwoPoints);
            VdRsPolyEntityTangent::LineGeometry g;
            g.start = from;
            g.end = to;
            line->setDefinition(g);
            line->setActual(g);
            element = line;
            break;
        }
        case AcDbPolyline::kArc:
        {
            auto* curve = new VdRsPolyEntityCurve;
            curve->setCurveConstraint(VdRsPolyEntityCurve::kCurveThreePoints);
            VdRsPolyEntityCurve::CurveGeometry g;
            g.start = from;
            g.end = to;
            AcGePoint3d middle;
            // The host's parameter grows by 1 per segment, so c - 0.5 is the middle of segment c -
            // 1; for c = 3 that is 2.5.
            polyline->getPointAtParam(c - 0.5, middle);
            g.middle = vdDbPolyline::plan(middle);
            curve->setDefinition(g);
            curve->setActual(g);
            double bulge = 0.0;
            // A bulge is the tangent of a quarter of the included angle: 1 is a half circle, and a
            // larger absolute value means more than pi. The sign gives the turning direction,
            // positive for left.
            polyline->getBulgeAt(static_cast<unsigned int>(c - 1), bulge);
            // The element runs against the host segment, so a left-turning segment turns right.
            curve->setIsGreatePI(std::fabs(bulge) - 1.0 > vdDbPolyline::tol() ? 1 : 0);
            curve->setIsClockWise(bulge > vdDbPolyline::tol() ? 1 : 0);
            element = curve;
            break;
        }
        default:
            break;
        }
        // Segments that are neither line nor arc, such as those between coincident vertices,
        // produce no element.
        if (element == nullptr)
            continue;
        element->setId(static_cast<Adesk::UInt32>(k));
        // The first element gets 0 as its predecessor and the last one 0 as its successor, meaning
        // none.
        element->setEntityBefore(static_cast<Adesk::UInt32>(k - 1));
        element->setEntityAfter(k == n - 1 ? 0 : static_cast<Adesk::UInt32>(k + 1));
        element->setConstraint(VdRsPolyEntity::kFixed);
        appendElement(element);
    }
}

void VdDbPolyline::setPolyline(AcDb2dPolyline* polyline)
{
    if (polyline == nullptr)
        return;
    // Goes through a temporary lightweight polyline, so the conversion rules live in one place.
    // convertFrom takes a reference to the pointer, hence the local variable, and kFalse keeps it
    // from transferring the object id of the source. If it fails, nothing is added.
    AcDbPolyline converted;
    AcDbEntity* source = polyline;
    if (converted.convertFrom(source, Adesk::kFalse) == Acad::eOk)
        setPolyline(&converted);
}

// Takes over the fit points, not the control points. When the host spline yields no fit data, the
// polyline stays unchanged.
void VdDbPolyline::setPolyline(AcDbSpline* spline)
{
    if (spline == nullptr)
        return;
    AcGePoint3dArray fitPoints;
    int degree = 0;
    double fitTolerance = 0.0;
    Adesk::Boolean tangentsExist = false;
    AcGeVector3d startTangent, endTangent;
    if (spline->getFitData(fitPoints, degree, fitTolerance, tangentsExist, startTangent, endTangent) !=
        Acad::eOk)
        return;
    assertWriteEnabled();
    auto* element = new VdRsPolyEntitySpline;
    element->setConstraint(VdRsPolyEntity::kFloating);
    element->setId(1);
    element->setOrder(degree);
    element->setPointsOfSpline(fitPoints);
    // Without stored tangents the returned vectors mean nothing, so the element keeps its own
    // defaults.
    if (tangentsExist)
    {
        element->setVecDirAtStart(startTangent);
        element->setVecDirAtEnd(endTangent);
    }
    appendElement(element);
}

// --- Copies ---

AcRxObject* VdDbPolyline::clone() const
{
    assertReadEnabled();
    auto* copy = new VdDbPolyline;
    copy->m_showDirection = m_showDirection;
    // Each element is copied, since both polylines delete what they hold; appendElement makes the
    // new polyline the owner.
    for (int i = 0; i < m_elements.length(); ++i)
        copy->appendElement(m_elements[i]->copy());
    return copy;
}

// --- Filing ---

Acad::ErrorStatus VdDbPolyline::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = VdDbCurve::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // The version comes first, so that a reader can refuse the data before it interprets anything
    // else. Any change to the fields below needs a new number and a matching change in
    // readOwnFields and readElement.
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeInt32(m_elements.length());
    filer->writeBoolean(m_showDirection != 0);
    for (int i = 0; i < m_elements.length(); ++i)
    {
        const VdRsPolyEntity* element = m_elements[i];
        // The type code goes ahead of the fields because readElement chooses the element class by
        // it.
        filer->writeInt32(element->type());
        if (const auto* line = dynamic_cast<const VdRsPolyEntityTangent*>(element))
        {
            vdDbPolyline::writeHeader(filer, *line);
            vdDbPolyline::writeLineGeometry(filer, line->actual());
            vdDbPolyline::writeLineGeometry(filer, line->definition());
            filer->writeInt32(line->lineConstraint());
            filer->writeBoolean(line->isModified() != 0);
            filer->writeBoolean(line->addedToEnd() != 0);
        }
        else if (const auto* curve = dynamic_cast<const VdRsPolyEntityCurve*>(element))
        {
            vdDbPolyline::writeHeader(filer, *curve);
            vdDbPolyline::writeCurveGeometry(filer, curve->actual());
            vdDbPolyline::writeCurveGeometry(filer, curve->definition());
            filer->writeInt32(curve->curveConstraint());
            filer->writeBoolean(curve->isModified() != 0);
            filer->writeBoolean(curve->isClockWise() != 0);
            filer->writeBoolean(curve->isGreatPI() != 0);
            filer->writeBoolean(curve->addedToEnd() != 0);
        }
        else if (const auto* spline = dynamic_cast<const VdRsPolyEntitySpline*>(element))
        {
            vdDbPolyline::writeHeader(filer, *spline);
            filer->writeInt32(spline->order());
            filer->writeVector3d(spline->vecDirAtStart());
            filer->writeVector3d(spline->vecDirAtEnd());
            filer->writeBoolean(spline->isBlockedStartVecDir() != 0);
            filer->writeBoolean(spline->isBlockedEndVecDir() != 0);
            filer->writeDouble(spline->angleAtStart());
            filer->writeDouble(spline->angleAtEnd());
            const AcGePoint3dArray points = spline->pointsOfSpline();
            filer->writeInt32(points.length());
            for (int p = 0; p < points.length(); ++p)
                filer->writePoint3d(points[p]);
        }
    }
    // Single writes are not checked; a failure shows up in the filer status returned here.
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbPolyline::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    // The entity part as it is now, to put back when the rest of the stream is refused.
    vdhost::DwgMemoryFiler entityPart(AcDb::kCopyFiler);
    VdDbCurve::dwgOutFields(&entityPart);
    // The copy was just written, so its position is at the end; without the rewind nothing could
    // be read back.
    entityPart.rewind();
    Acad::ErrorStatus es = VdDbCurve::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    es = readOwnFields(filer);
    // Just the base part needs restoring, because readOwnFields replaces the elements only after
    // the whole stream has been read.
    if (es != Acad::eOk)
        VdDbCurve::dwgInFields(&entityPart);
    return es;
}

// Reads everything into local variables and changes the members at the very end. Each early return
// therefore leaves elements and direction flag untouched, and the unique_ptr list frees whatever
// was read so far.
Acad::ErrorStatus VdDbPolyline::readOwnFields(AcDbDwgFiler* filer)
{
    Adesk::UInt32 version = 0;
    Acad::ErrorStatus es = filer->readUInt32(&version);
    if (es != Acad::eOk)
        return es;
    // Version 1 is the only one there has been.
    if (version != kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    Adesk::Int32 count = 0;
    Adesk::Boolean showDirection = false;
    filer->readInt32(&count);
    filer->readBoolean(&showDirection);
    if ((es = filer->filerStatus()) != Acad::eOk)
        return es;
    if (count < 0)
    {
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    // Elements are read one at a time into a list of their own: a count beyond the data ends
    // where the data ends and sizes nothing, and a damaged stream leaves this polyline as it was.
    std::vector<std::unique_ptr<VdRsPolyEntity>> elements;
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        Adesk::Int32 typeCode = 0;
        if ((es = filer->readInt32(&typeCode)) != Acad::eOk)
            return es;
        std::unique_ptr<VdRsPolyEntity> element(vdDbPolyline::readElement(filer, typeCode));
        // A null element must never be reported as success, so a filer that still says eOk is
        // answered with eFilerError.
        if (element == nullptr)
            return filer->filerStatus() != Acad::eOk ? filer->filerStatus() : Acad::eFilerError;
        elements.push_back(std::move(element));
    }
    // From here on no read can fail. The old elements go first, then each new one is released from
    // its unique_ptr into the array, which becomes its owner.
    deleteElements();
    m_showDirection = showDirection ? 1 : 0;
    for (auto& element : elements)
        appendElement(element.release());
    return Acad::eOk;
}

// --- Drawing ---

Adesk::Boolean VdDbPolyline::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    // Draws each element's definition geometry first and the actual geometry after it, so the
    // result lies on top, followed by the optional direction arrow. Splines are drawn as a whole,
    // with neither definition nor arrow.
    assertReadEnabled();
    using vdDbPolyline::segment;
    constexpr Adesk::UInt16 kDefinitionColor = 8;
    constexpr Adesk::UInt16 kLineColor = 10;
    constexpr Adesk::UInt16 kCurveColor = 5;
    constexpr Adesk::UInt16 kSplineColor = 4;
    AcGiSubEntityTraits& traits = worldDraw->subEntityTraits();
    const AcGiWorldGeometry& geometry = worldDraw->geometry();
    for (int i = 0; i < m_elements.length(); ++i)
    {
        const VdRsPolyEntity* element = m_elements[i];
        if (const auto* line = dynamic_cast<const VdRsPolyEntityTangent*>(element))
        {
            traits.setLineType(linetypeId());
            if (line->lineConstraint() != VdRsPolyEntityTangent::kLineContinuation)
                segment(worldDraw, line->passThroughPoint1(), line->passThroughPoint3(), kDefinitionColor);
            const AcGePoint3d start = line->startPoint();
            const AcGePoint3d end = line->endPoint();
            segment(worldDraw, start, end, kLineColor);
            const double length = start.distanceTo(end);
            // A line of zero length has no direction to normalise, so it gets no arrow.
            if (m_showDirection != 0 && length > 0.0)
            {
                const AcGeVector3d u = (end - start).normal();
                // Centres the arrow on the middle of the line and scales it with the length. For a
                // length of 100 the tip is at 54.25 and the base at 45.75, so it is 8.5 long, with
                // a half width of 1.2.
                const AcGePoint3d tip = start + u * (length / 2.0 + 0.0425 * length);
                AcGeVector3d w = u;
                w.rotateBy(std::numbers::pi / 2.0, AcGeVector3d::kZAxis);
                vdDbPolyline::arrow(worldDraw, tip, tip - u * (0.085 * length),
                                    w.normal() * (0.012 * length));
            }
        }
        else if (const auto* curve = dynamic_cast<const VdRsPolyEntityCurve*>(element))
        {
            traits.setLineType(linetypeId());
            const auto kind = curve->curveConstraint();
            const bool circleKind = kind == VdRsPolyEntityCurve::kCurveCentreRadius ||
                                    kind == VdRsPolyEntityCurve::kCurveCentrePoint;
            // An unmodified curve of a centre kind is the full circle itself and takes the curve
            // colour. Once modified, the circle becomes the definition in the background and the
            // arc between the actual points is drawn over it.
            const bool wholeCircle = circleKind && curve->isModified() == 0;
            if (circleKind)
            {
                traits.setColor(wholeCircle ? kCurveColor : kDefinitionColor);
                geometry.circle(curve->center(), curve->radius(), AcGeVector3d::kZAxis);
                if (!wholeCircle)
                {
                    traits.setColor(kCurveColor);
                    geometry.circularArc(curve->startPoint(), curve->midPoint(), curve->endPoint());
                }
            }
            else
            {
                // The radius and length kind has no definition arc to draw; idOfSegments tests it
                // on its actual points for the same reason.
                if (kind != VdRsPolyEntityCurve::kCurveRadiusLength)
                {
                    traits.setColor(kDefinitionColor);
                    geometry.circularArc(curve->passThroughPoint1(), curve->passThroughPoint2(),
                                         curve->passThroughPoint3());
                }
                traits.setColor(kCurveColor);
                geometry.circularArc(curve->startPoint(), curve->midPoint(), curve->endPoint());
            }
            const double length = curve->length();
            if (m_showDirection != 0 && length > 0.0)
            {
                // P1 and P2 on either side of the middle of the drawn curve, measured from its start.
                const double delta = 0.0425 * length;
                std::unique_ptr<AcDbCurve> host;
                if (wholeCircle)
                    host = std::make_unique<AcDbCircle>(curve->center(), vdDbPolyline::ucsNormal(),
                                                        curve->radius());
                else
                {
                    auto arc = std::make_unique<AcDbArc>();
                    VdRsPolyEntityCurve::getDbArc(*arc, curve->startPoint(), curve->midPoint(),
                                                  curve->endPoint());
                    host = std::move(arc);
                }
                AcGePoint3d p1, p2;
                if (host->getPointAtDist(length / 2.0 + delta, p1) == Acad::eOk &&
                    host->getPointAtDist(length / 2.0 - delta, p2) == Acad::eOk)
                {
                    const AcGeVector3d w = (p1 - p2).normal().perpVector() * (0.012 * length);
                    // Host arcs and circles run counter-clockwise about their normal, so p1 lies
                    // further along in that sense. For a clockwise element tip and base change
                    // places to show its own direction.
                    if (curve->isClockWise() == 0)
                        vdDbPolyline::arrow(worldDraw, p1, p2, w);
                    else
                        vdDbPolyline::arrow(worldDraw, p2, p1, w);
                }
            }
        }
        else if (const auto* spline = dynamic_cast<const VdRsPolyEntitySpline*>(element))
        {
            // A temporary host entity, not added to any database; it is freed once it has been
            // drawn.
            const std::unique_ptr<AcDbSpline> host(spline->makeSpline());
            // Copies layer and other properties from this entity, and has to come before the
            // linetype and colour, which it would otherwise overwrite.
            host->setPropertiesFrom(this);
            host->setLinetype(traits.lineTypeId());
            host->setColorIndex(kSplineColor);
            geometry.draw(host.get());
        }
    }
    // Tells the graphics system that this drawing holds for every viewport, so no view-dependent
    // pass is needed.
    return Adesk::kTrue;
}
