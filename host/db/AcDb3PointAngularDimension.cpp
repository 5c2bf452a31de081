/*
 * Measures an angle about a centre point and builds the arc, extension lines, arrows and text
 * placement that show it. The four stored points are the whole state: arc() derives the start
 * direction, sweep and radius from them at each call, and both subMeasurement and subGraphics
 * stand on its result, so they agree on which side of the legs is meant. Filing runs the base
 * class part first in both directions. The binary form stores the four points together, while the
 * DXF subclass carries three of them and leaves the arc point to the definition point hooks.
 */
#include "db/AcDb3PointAngularDimension.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/DbDxfGroupReader.h"
#include "ge/AcGeMatrix3d.h"

#include <cmath>
#include <numbers>

namespace
{
// Written ahead of the points. dwgInFields answers a higher number with eMakeMeProxy, so a change
// to the layout needs a higher number here.
constexpr Adesk::UInt32 kAngularVersion = 1;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
} // namespace

ACRX_DXF_DEFINE_MEMBERS(AcDb3PointAngularDimension, AcDbDimension, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent,
                        0, DIMENSION, "")

AcDb3PointAngularDimension::AcDb3PointAngularDimension() = default;

// The points are taken as given. A set that defines no arc is not refused here but shows later,
// when arc() returns false.
AcDb3PointAngularDimension::AcDb3PointAngularDimension(const AcGePoint3d& centerPoint,
                                                       const AcGePoint3d& xLine1Point,
                                                       const AcGePoint3d& xLine2Point,
                                                       const AcGePoint3d& arcPoint, const ACHAR* dimText,
                                                       AcDbObjectId dimStyle)
    : m_center(centerPoint), m_xLine1(xLine1Point), m_xLine2(xLine2Point), m_arcPoint(arcPoint)
{
    setDimensionText(dimText);
    setDimensionStyle(dimStyle);
}

AcDb3PointAngularDimension::~AcDb3PointAngularDimension() = default;

// Each use expands to a getter that asserts read access and a setter that asserts write access.
// The setters do not check the geometry, since points set one at a time may pass through states
// that define no arc.
#define VD_ANGULAR_POINT(GETTER, SETTER, MEMBER)                                                             \
    AcGePoint3d AcDb3PointAngularDimension::GETTER() const                                                   \
    {                                                                                                        \
        assertReadEnabled();                                                                                 \
        return MEMBER;                                                                                       \
    }                                                                                                        \
    Acad::ErrorStatus AcDb3PointAngularDimension::SETTER(const AcGePoint3d& point)                           \
    {                                                                                                        \
        assertWriteEnabled();                                                                                \
        MEMBER = point;                                                                                      \
        return Acad::eOk;                                                                                    \
    }

VD_ANGULAR_POINT(centerPoint, setCenterPoint, m_center)
VD_ANGULAR_POINT(xLine1Point, setXLine1Point, m_xLine1)
VD_ANGULAR_POINT(xLine2Point, setXLine2Point, m_xLine2)
VD_ANGULAR_POINT(arcPoint, setArcPoint, m_arcPoint)
#undef VD_ANGULAR_POINT

bool AcDb3PointAngularDimension::arc(AcGeVector3d& start, double& sweep, double& radius) const
{
    // The work is done in the plane of the normal: vectors from the centre are turned into plane
    // coordinates and their z is ignored, so a leg point off the plane counts by its projection.
    const AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(normal());
    const AcGeVector3d v1 = toPlane * (m_xLine1 - m_center);
    const AcGeVector3d v2 = toPlane * (m_xLine2 - m_center);
    const AcGeVector3d va = toPlane * (m_arcPoint - m_center);
    radius = std::hypot(va.x, va.y);
    // A point that projects onto the centre has no direction, and atan2(0, 0) would quietly give
    // angle 0, so such points are refused before any angle is taken.
    if (std::hypot(v1.x, v1.y) <= 1e-12 || std::hypot(v2.x, v2.y) <= 1e-12 || radius <= 1e-12)
        return false;
    const double a1 = std::atan2(v1.y, v1.x);
    const double a2 = std::atan2(v2.y, v2.x);
    const double aa = std::atan2(va.y, va.x);
    const auto ccw = [](double from, double to)
    {
        // fmod keeps the sign of its first argument, so a negative difference needs one more turn.
        // From 350 to 10 degrees the difference is -340, which becomes 20.
        double d = std::fmod(to - from, kTwoPi);
        return d < 0.0 ? d + kTwoPi : d;
    };
    // The arc from leg 1 to leg 2 counter-clockwise holds the arc point, or the other one does.
    double from = a1;
    sweep = ccw(a1, a2);
    // With legs at 0 and 90 degrees, an arc point at 45 keeps the sweep of 90 from leg 1. An arc
    // point at 200 lies beyond 90, so the arc starts at leg 2 and sweeps 270.
    if (ccw(a1, aa) > sweep)
    {
        from = a2;
        sweep = kTwoPi - sweep;
    }
    // Legs in one direction give a zero sweep only if the arc point lies in that direction too;
    // otherwise the step above has turned it into a full turn.
    if (sweep <= 1e-12)
        return false;
    start = AcGeMatrix3d::planeToWorld(normal()) * AcGeVector3d(std::cos(from), std::sin(from), 0.0);
    return true;
}

Acad::ErrorStatus AcDb3PointAngularDimension::subMeasurement(double& value) const
{
    AcGeVector3d start;
    double radius = 0.0;
    // The sweep is written straight into value, and a late failure in arc() may already have
    // changed it, so callers must go by the status.
    if (!arc(start, value, radius))
        return Acad::eDegenerateGeometry;
    return Acad::eOk;
}

bool AcDb3PointAngularDimension::subGraphics(Graphics& g) const
{
    AcGeVector3d start;
    double sweep = 0.0;
    double radius = 0.0;
    // Nothing has been added to g at this point, so a failure leaves the graphics as they were.
    if (!arc(start, sweep, radius))
        return false;
    const AcGeVector3d n = normal();
    // Turns start about the normal by phi. start is a unit vector at right angles to the normal,
    // so its cross product with the normal gives the second axis of the arc's plane.
    const auto direction = [&](double phi)
    { return start * std::cos(phi) + n.crossProduct(start) * std::sin(phi); };
    // Extension lines from each leg point to the arc (and a little beyond it).
    const auto extension = [&](const AcGePoint3d& leg)
    {
        const AcGeVector3d v = leg - m_center;
        // The part of v along the normal is removed to get the in-plane direction. It cannot be
        // zero here, because arc() has refused legs that project onto the centre.
        const AcGeVector3d e = (v - n * v.dotProduct(n)).normal();
        const AcGePoint3d onArc = m_center + e * radius;
        const double reach = (leg - m_center).dotProduct(e);
        // The line runs from the leg point towards the arc, whichever side the leg is on. With
        // radius 5, a leg at distance 2 is drawn outwards and one at 8 inwards; the offset at the
        // leg and the overshoot at the arc follow the same sign. A leg point on the arc gets no
        // line.
        const double sign = reach <= radius ? 1.0 : -1.0;
        if (std::fabs(reach - radius) > 1e-12)
            g.lines.push_back(
                {leg + e * (sign * scaled(dimexo())), onArc + e * (sign * scaled(dimexe())), true});
    };
    if (!dimse1())
        extension(m_xLine1);
    if (!dimse2())
        extension(m_xLine2);
    // The arc is drawn as two halves, so that each can be suppressed together with its own arrow.
    // The arrow directions are tangents that point away from the arc at its two ends.
    const double half = sweep / 2.0;
    const AcGePoint3d first = m_center + start * radius;
    const AcGePoint3d last = m_center + direction(sweep) * radius;
    if (!dimsd1())
    {
        g.arcs.push_back({m_center, radius, start, half});
        g.arrows.push_back({first, -n.crossProduct(start)});
    }
    if (!dimsd2())
    {
        g.arcs.push_back({m_center, radius, direction(half), half});
        g.arrows.push_back({last, n.crossProduct(direction(sweep))});
    }
    const AcGeVector3d middle = direction(half);
    g.textDirection = readable(n.crossProduct(middle));
    // The text sits on the bisector, outside the arc by the gap plus half the text height: radius
    // 10, gap 1 and height 2 put it 12 from the centre.
    g.textPosition = m_center + middle * (radius + scaled(dimgap()) + scaled(dimtxt()) / 2.0);
    return true;
}

AcGePoint3d AcDb3PointAngularDimension::dxfDefinitionPoint() const
{
    // dxfOutFields below does not write the arc point, so this hook and its setter are how the
    // point takes part in the DXF form.
    return m_arcPoint;
}

void AcDb3PointAngularDimension::setDxfDefinitionPoint(const AcGePoint3d& point)
{
    m_arcPoint = point;
}

Acad::ErrorStatus AcDb3PointAngularDimension::subTransformBy(const AcGeMatrix3d& xform)
{
    const Acad::ErrorStatus es = AcDbDimension::subTransformBy(xform);
    if (es != Acad::eOk)
        return es;
    // The points move only after the base class has accepted the transform. No radius or angle is
    // stored, so none needs scaling here.
    m_center = xform * m_center;
    m_xLine1 = xform * m_xLine1;
    m_xLine2 = xform * m_xLine2;
    m_arcPoint = xform * m_arcPoint;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3PointAngularDimension::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbDimension::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt32(kAngularVersion);
    // dwgInFields assigns the points by position, so this order must stay the same in both
    // methods.
    for (const AcGePoint3d& p : {m_center, m_xLine1, m_xLine2, m_arcPoint})
        filer->writePoint3d(p);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDb3PointAngularDimension::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbDimension::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    if (version > kAngularVersion)
        return Acad::eMakeMeProxy;
    // The points are read into locals and the filer status is checked once after the loop, so a
    // failed read leaves the four members unchanged, although the base class part has been read by
    // then.
    AcGePoint3d points[4];
    for (AcGePoint3d& p : points)
        filer->readPoint3d(&p);
    if ((es = filer->filerStatus()) != Acad::eOk)
        return es;
    m_center = points[0];
    m_xLine1 = points[1];
    m_xLine2 = points[2];
    m_arcPoint = points[3];
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3PointAngularDimension::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbDimension::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeItem(AcDb::kDxfSubclass, ACRX_T("AcDb3PointAngularDimension"));
    filer->writePoint3d(static_cast<AcDb::DxfCode>(13), m_xLine1);
    filer->writePoint3d(static_cast<AcDb::DxfCode>(14), m_xLine2);
    filer->writePoint3d(static_cast<AcDb::DxfCode>(15), m_center);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDb3PointAngularDimension::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    const Acad::ErrorStatus es = AcDbDimension::dxfInFields(filer);
    if (es != Acad::eOk)
        return es;
    if (!filer->atSubclassData(ACRX_T("AcDb3PointAngularDimension")))
        return filer->setError(Acad::eBadDxfSequence, ACRX_T("\nError: expected subclass marker %ls"),
                               ACRX_T("AcDb3PointAngularDimension"));
    vdhost::DbDxfGroupReader in(filer);
    const AcGePoint3d x1 = in.point(13);
    const AcGePoint3d x2 = in.point(14);
    const AcGePoint3d center = in.point(15);
    // One check covers the three reads. The members are set only after it, so a missing or bad
    // group does not leave a mix of old and new points.
    if (!in.ok())
        return in.status();
    m_xLine1 = x1;
    m_xLine2 = x2;
    m_center = center;
    return Acad::eOk;
}
