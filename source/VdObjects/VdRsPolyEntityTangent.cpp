/*
 * Maps the start and end of a straight element onto the stored fields that its definition kind and
 * its added-to-end flag select. Four free functions hold that rule for reading and writing; the
 * start and end accessors apply them to the actual set, the pass-through accessors to the
 * definition set. A change of the kind or flag converts no stored point, so both belong in place
 * before a start or end is written. Length and mid point come from the actual set, the first
 * derivative from the definition set.
 */
#include "VdRsPolyEntityTangent.h"

#include "db/AcDbLine.h"

namespace vdRsPolyEntityTangent
{
using Kind = VdRsPolyEntityTangent::LineConstraintType;
using Geometry = VdRsPolyEntityTangent::LineGeometry;

// For a continuation not added to the end the vector points from the junction back to the start:
// junction (10,0) and vector (4,0) give start (14,0) and end (10,0).
AcGePoint3d startOf(const Geometry& g, Kind kind, bool addedToEnd)
{
    switch (kind)
    {
    case VdRsPolyEntityTangent::kLineTwoPoints:
    case VdRsPolyEntityTangent::kLineBetweenCurves:
        return g.start;
    case VdRsPolyEntityTangent::kLineThroughPoint:
        return addedToEnd ? g.junction : g.freePoint;
    case VdRsPolyEntityTangent::kLineContinuation:
        return addedToEnd ? g.junction : g.junction + g.vector;
    }
    // Reached only when the kind holds a value outside the four enumerators.
    return AcGePoint3d::kOrigin;
}

AcGePoint3d endOf(const Geometry& g, Kind kind, bool addedToEnd)
{
    switch (kind)
    {
    case VdRsPolyEntityTangent::kLineTwoPoints:
    case VdRsPolyEntityTangent::kLineBetweenCurves:
        return g.end;
    case VdRsPolyEntityTangent::kLineThroughPoint:
        return addedToEnd ? g.freePoint : g.junction;
    case VdRsPolyEntityTangent::kLineContinuation:
        return addedToEnd ? g.junction + g.vector : g.junction;
    }
    return AcGePoint3d::kOrigin;
}

void setStartOf(Geometry& g, Kind kind, bool addedToEnd, const AcGePoint3d& p)
{
    switch (kind)
    {
    case VdRsPolyEntityTangent::kLineTwoPoints:
    case VdRsPolyEntityTangent::kLineBetweenCurves:
        g.start = p;
        break;
    case VdRsPolyEntityTangent::kLineThroughPoint:
        (addedToEnd ? g.junction : g.freePoint) = p;
        break;
    case VdRsPolyEntityTangent::kLineContinuation:
        // Moving the junction keeps the vector, so the far end moves along: with junction (0,0)
        // and vector (5,0), a new start (2,0) puts the end at (7,0). In the other case the vector
        // is measured from the stored junction, so the end has to be set before the start.
        if (addedToEnd)
            g.junction = p;
        else
            g.vector = p - g.junction;
        break;
    }
}

void setEndOf(Geometry& g, Kind kind, bool addedToEnd, const AcGePoint3d& p)
{
    switch (kind)
    {
    case VdRsPolyEntityTangent::kLineTwoPoints:
    case VdRsPolyEntityTangent::kLineBetweenCurves:
        g.end = p;
        break;
    case VdRsPolyEntityTangent::kLineThroughPoint:
        (addedToEnd ? g.freePoint : g.junction) = p;
        break;
    case VdRsPolyEntityTangent::kLineContinuation:
        // The mirror of setStartOf: when added to the end, the start has to be set first, because
        // the vector is taken from the junction stored at that moment. Junction (0,0) and end
        // (3,4) store vector (3,4), which is length 5.
        if (addedToEnd)
            g.vector = p - g.junction;
        else
            g.junction = p;
        break;
    }
}
} // namespace vdRsPolyEntityTangent

VdRsPolyEntityTangent::VdRsPolyEntityTangent(AcDbObject* owner) : VdRsPolyEntity(owner) {}

VdRsPolyEntityTangent::~VdRsPolyEntityTangent() = default;

AcGePoint3d VdRsPolyEntityTangent::startPoint() const
{
    assertReadEnabled();
    return vdRsPolyEntityTangent::startOf(m_actual, m_lineConstraint, m_addedToEnd != 0);
}

int VdRsPolyEntityTangent::setStartPoint(const AcGePoint3d& point)
{
    // Stands before the write, because undo recording needs the state as it was before the change.
    assertWriteEnabled(1, 1);
    vdRsPolyEntityTangent::setStartOf(m_actual, m_lineConstraint, m_addedToEnd != 0, point);
    return 1;
}

AcGePoint3d VdRsPolyEntityTangent::endPoint() const
{
    assertReadEnabled();
    return vdRsPolyEntityTangent::endOf(m_actual, m_lineConstraint, m_addedToEnd != 0);
}

int VdRsPolyEntityTangent::setEndPoint(const AcGePoint3d& point)
{
    assertWriteEnabled(1, 1);
    vdRsPolyEntityTangent::setEndOf(m_actual, m_lineConstraint, m_addedToEnd != 0, point);
    return 1;
}

AcGePoint3d VdRsPolyEntityTangent::passThroughPoint1() const
{
    assertReadEnabled();
    return vdRsPolyEntityTangent::startOf(m_definition, m_lineConstraint, m_addedToEnd != 0);
}

int VdRsPolyEntityTangent::setPassThroughPoint1(const AcGePoint3d& point)
{
    assertWriteEnabled(1, 1);
    vdRsPolyEntityTangent::setStartOf(m_definition, m_lineConstraint, m_addedToEnd != 0, point);
    return 1;
}

AcGePoint3d VdRsPolyEntityTangent::passThroughPoint2() const
{
    const AcGePoint3d first = passThroughPoint1();
    // Points cannot be added to each other, so the middle is the first point plus half the vector
    // to the third: (0,0) and (10,4) give (5,2).
    return first + (passThroughPoint3() - first) * 0.5;
}

int VdRsPolyEntityTangent::setPassThroughPoint2(const AcGePoint3d&)
{
    // Point 2 is computed from points 1 and 3 and has no field of its own to store into.
    return 0;
}

AcGePoint3d VdRsPolyEntityTangent::passThroughPoint3() const
{
    assertReadEnabled();
    return vdRsPolyEntityTangent::endOf(m_definition, m_lineConstraint, m_addedToEnd != 0);
}

int VdRsPolyEntityTangent::setPassThroughPoint3(const AcGePoint3d& point)
{
    assertWriteEnabled(1, 1);
    vdRsPolyEntityTangent::setEndOf(m_definition, m_lineConstraint, m_addedToEnd != 0, point);
    return 1;
}

double VdRsPolyEntityTangent::length() const
{
    assertReadEnabled();
    // A continuation's length is that of its vector, whichever side it was added to. The default
    // serves the through-point kind, where swapping start and end does not change the distance.
    switch (m_lineConstraint)
    {
    case kLineTwoPoints:
    case kLineBetweenCurves:
        return m_actual.start.distanceTo(m_actual.end);
    case kLineContinuation:
        return m_actual.vector.length();
    default:
        return startPoint().distanceTo(endPoint());
    }
}

VdRsPolyEntity::EntityType VdRsPolyEntityTangent::type() const
{
    return kTangentEntity;
}

AcGePoint3d VdRsPolyEntityTangent::midPoint() const
{
    const AcGePoint3d start = startPoint();
    return start + (endPoint() - start) * 0.5;
}

int VdRsPolyEntityTangent::getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const
{
    // The temporary line is built from the definition set, so the direction can differ from that
    // between startPoint and endPoint while the actual set differs.
    const AcDbLine line(passThroughPoint1(), passThroughPoint3());
    return line.getFirstDeriv(point, deriv) == Acad::eOk ? 1 : 0;
}

VdRsPolyEntity* VdRsPolyEntityTangent::copy() const
{
    assertReadEnabled();
    return new VdRsPolyEntityTangent(*this);
}

double VdRsPolyEntityTangent::midEasting() const
{
    return midPoint().x;
}

double VdRsPolyEntityTangent::midNorthing() const
{
    return midPoint().y;
}

VdRsPolyEntityTangent::LineConstraintType VdRsPolyEntityTangent::lineConstraint() const
{
    assertReadEnabled();
    return m_lineConstraint;
}

void VdRsPolyEntityTangent::setLineConstraint(LineConstraintType kind)
{
    assertWriteEnabled(1, 1);
    // Only the reading of the fields changes: after a switch from kind 0 to kind 1 the start comes
    // from the junction or the free point, not from the start field.
    m_lineConstraint = kind;
}

int VdRsPolyEntityTangent::isModified() const
{
    assertReadEnabled();
    return m_isModified;
}

void VdRsPolyEntityTangent::setIsModified(int modified)
{
    assertWriteEnabled(1, 1);
    // The point setters leave this flag alone; the caller has to set it.
    m_isModified = modified;
}

int VdRsPolyEntityTangent::addedToEnd() const
{
    assertReadEnabled();
    return m_addedToEnd;
}

void VdRsPolyEntityTangent::setAddedToEnd(int addedToEnd)
{
    assertWriteEnabled(1, 1);
    // Any nonzero value counts as added to the end. Flipping it swaps start and end for kinds 1
    // and 2 and has no effect on kinds 0 and 3.
    m_addedToEnd = addedToEnd;
}

const VdRsPolyEntityTangent::LineGeometry& VdRsPolyEntityTangent::definition() const
{
    assertReadEnabled();
    // The reference is to the member itself, so it shows later changes and lasts only as long as
    // the element.
    return m_definition;
}

void VdRsPolyEntityTangent::setDefinition(const LineGeometry& geometry)
{
    assertWriteEnabled(1, 1);
    // Replaces all five fields, also those the current kind does not use; the actual set stays as
    // it was.
    m_definition = geometry;
}

const VdRsPolyEntityTangent::LineGeometry& VdRsPolyEntityTangent::actual() const
{
    assertReadEnabled();
    return m_actual;
}

void VdRsPolyEntityTangent::setActual(const LineGeometry& geometry)
{
    assertWriteEnabled(1, 1);
    m_actual = geometry;
}
