// AcDbPolyline: vertices, properties, filing and listing. The curve protocol is in
// AcDbPolylineCurve.cpp, offsets in AcDbPolylineOffset.cpp, drawing, grips, snaps, transforms
// and subentities in AcDbPolylineEntity.cpp.

#include "db/AcDbPolyline.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbPolylineSegment.h"
#include "db/DbDxfGroups.h"
#include "db/DbListOutput.h"
#include "db/DbResbufChain.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGeTol.h"

#include <algorithm>
#include <cmath>

// Keeps a lightweight polyline as a list of 2-D vertices plus one normal, elevation, thickness and
// default width, and moves that state to and from DWG and DXF streams. Segments are not stored:
// vdhost::plineSegmentOf derives each from the vertices, and PlineFrame takes plane coordinates to
// the world. Two caches, cumulative lengths and segment boxes, hang on the vertices and the
// closure, so an edit that alters the curve within its plane must end in changed(). The edit
// methods check their input before writing, and both readers collect the polyline's own fields in
// locals and assign them only after the checks pass.
ACRX_DXF_DEFINE_MEMBERS(AcDbPolyline, AcDbCurve, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, LWPOLYLINE,
                        "")

namespace
{
// Written ahead of the polyline's own fields. dwgInFields answers eMakeMeProxy for a higher
// number, so a change to the field layout needs a new number here and a branch in the reader.
constexpr Adesk::UInt32 kPolylineVersion = 1;
// Vertices reserved ahead of a stream's count: more are added only as they are read.
constexpr size_t kReadAheadVertices = 1024;

bool finite(const AcGePoint2d& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Widths are compared exactly, with no tolerance, because dxfOutFields replaces the per-vertex
// groups by a single value on a true result. An empty list gives false and leaves width alone; a
// list with differing widths gives false after width was already set to the first start width.
bool sameWidths(const std::vector<AcDbPolyline::Vertex>& vertices, double& width)
{
    if (vertices.empty())
        return false;
    width = vertices.front().startWidth;
    for (const AcDbPolyline::Vertex& v : vertices)
        if (v.startWidth != width || v.endWidth != width)
            return false;
    return true;
}

// A normal of finite, non-zero length as a unit vector. The vector's own normalisation keeps one
// already of unit length as it is: divided by its length again, a normal read back from a file
// moved its last bits and did not write the same.
AcGeVector3d unitNormal(const AcGeVector3d& normal)
{
    AcGeTol anyLength;
    // setNormal and the readers accept any length above 0, so the tolerance is 0 here: a larger
    // one could take a very short but valid vector for a zero one. Callers rule out zero and
    // non-finite lengths first.
    anyLength.setEqualVector(0.0);
    return normal.normal(anyLength);
}
} // namespace

AcDbPolyline::AcDbPolyline() = default;

AcDbPolyline::AcDbPolyline(unsigned int numVerts)
{
    m_vertices.reserve(numVerts);
}

AcDbPolyline::~AcDbPolyline() = default;

// Empty is the mark for stale in both tables, so clearing them is enough and the next query
// rebuilds them. References handed out by cumulativeLengths() do not hold their entries past this
// call.
void AcDbPolyline::changed()
{
    m_cumLength.clear();
    m_boxes.clear();
}

// Negative, NaN and infinite widths all fall back to the default, so addVertexAt and setWidthsAt
// never fail on a width; a finite width of 0 or more is taken as given.
double AcDbPolyline::widthOrDefault(double width) const
{
    return width < 0.0 || !std::isfinite(width) ? m_defaultWidth : width;
}

const std::vector<AcDbPolyline::Vertex>& AcDbPolyline::vertices() const
{
    assertReadEnabled();
    return m_vertices;
}

unsigned int AcDbPolyline::numSegments() const
{
    assertReadEnabled();
    const unsigned int n = static_cast<unsigned int>(m_vertices.size());
    // Without this test the unsigned n - 1 of an open, empty polyline would wrap to 4294967295. A
    // closed polyline with one vertex counts one segment, from the vertex to itself.
    if (n == 0)
        return 0;
    return m_closed ? n : n - 1;
}

// Entry i is the distance from the start to vertex i. Segments of length 3 and 4 give 0, 3, 7, and
// the last entry is the whole length. The size is one more than the segment count, so a built
// table holds at least the single 0 and cannot be mistaken for a stale one.
const std::vector<double>& AcDbPolyline::cumulativeLengths() const
{
    if (m_cumLength.empty())
    {
        const unsigned int segs = numSegments();
        m_cumLength.resize(segs + 1);
        m_cumLength[0] = 0.0;
        for (unsigned int i = 0; i < segs; ++i)
        {
            const vdhost::PlineSegment seg = vdhost::plineSegmentOf(m_vertices, i);
            m_cumLength[i + 1] = m_cumLength[i] + seg.length;
        }
    }
    return m_cumLength;
}

// --- Vertices ----------------------------------------------------------------------------------

unsigned int AcDbPolyline::numVerts() const
{
    assertReadEnabled();
    return static_cast<unsigned int>(m_vertices.size());
}

// A bulge belongs to the segment that starts at its vertex. Inserting between two vertices leaves
// the earlier vertex's bulge as it was, so an arc there now spans from that vertex to the new
// point with the same included angle.
Acad::ErrorStatus AcDbPolyline::addVertexAt(unsigned int index, const AcGePoint2d& point, double bulge,
                                            double startWidth, double endWidth)
{
    assertWriteEnabled();
    // Equal to the size is allowed and appends; removeVertexAt and the per-vertex getters and
    // setters refuse that index.
    if (index > m_vertices.size())
        return Acad::eInvalidIndex;
    if (!finite(point) || !std::isfinite(bulge))
        return Acad::eInvalidInput;
    Vertex v;
    v.point = point;
    v.bulge = bulge;
    v.startWidth = widthOrDefault(startWidth);
    v.endWidth = widthOrDefault(endWidth);
    m_vertices.insert(m_vertices.begin() + index, v);
    changed();
    return Acad::eOk;
}

// The vertex before the removed one keeps its bulge, and its segment now runs to the following
// vertex: an arc keeps its included angle over a new chord. Removing the last remaining vertex is
// allowed and leaves the polyline empty.
Acad::ErrorStatus AcDbPolyline::removeVertexAt(unsigned int index)
{
    assertWriteEnabled();
    if (index >= m_vertices.size())
        return Acad::eInvalidIndex;
    m_vertices.erase(m_vertices.begin() + index);
    changed();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint3d& point) const
{
    assertReadEnabled();
    if (index >= m_vertices.size())
        return Acad::eInvalidIndex;
    point = vdhost::PlineFrame(m_normal, m_elevation).toWorld(m_vertices[index].point);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint2d& point) const
{
    assertReadEnabled();
    if (index >= m_vertices.size())
        return Acad::eInvalidIndex;
    point = m_vertices[index].point;
    return Acad::eOk;
}

// Moves the ends of both adjoining segments. Their bulges stay, so arcs keep their included angles
// while radius and centre follow the new chord.
Acad::ErrorStatus AcDbPolyline::setPointAt(unsigned int index, const AcGePoint2d& point)
{
    assertWriteEnabled();
    if (index >= m_vertices.size())
        return Acad::eInvalidIndex;
    if (!finite(point))
        return Acad::eInvalidInput;
    m_vertices[index].point = point;
    changed();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getBulgeAt(unsigned int index, double& bulge) const
{
    assertReadEnabled();
    if (index >= m_vertices.size())
        return Acad::eInvalidIndex;
    bulge = m_vertices[index].bulge;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setBulgeAt(unsigned int index, double bulge)
{
    assertWriteEnabled();
    if (index >= m_vertices.size())
        return Acad::eInvalidIndex;
    if (!std::isfinite(bulge))
        return Acad::eInvalidInput;
    m_vertices[index].bulge = bulge;
    changed();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const
{
    assertReadEnabled();
    if (index >= m_vertices.size())
        return Acad::eInvalidIndex;
    startWidth = m_vertices[index].startWidth;
    endWidth = m_vertices[index].endWidth;
    return Acad::eOk;
}

// No call to changed() here: widths do not move the curve, so the cached lengths and boxes still
// hold. The same goes for setConstantWidth.
Acad::ErrorStatus AcDbPolyline::setWidthsAt(unsigned int index, double startWidth, double endWidth)
{
    assertWriteEnabled();
    if (index >= m_vertices.size())
        return Acad::eInvalidIndex;
    m_vertices[index].startWidth = widthOrDefault(startWidth);
    m_vertices[index].endWidth = widthOrDefault(endWidth);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setConstantWidth(double width)
{
    assertWriteEnabled();
    // Written as a negated comparison so that NaN, which fails every comparison, is refused as
    // well; a plain width < 0.0 would let it through.
    if (!(width >= 0.0) || !std::isfinite(width))
        return Acad::eInvalidInput;
    // The default changes along with the vertices, so a vertex added later without widths matches
    // the rest.
    m_defaultWidth = width;
    for (Vertex& v : m_vertices)
        v.startWidth = v.endWidth = width;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getConstantWidth(double& width) const
{
    assertReadEnabled();
    // With no vertices to compare, the default answers, which is the width that a vertex added
    // without widths would get.
    if (m_vertices.empty())
    {
        width = m_defaultWidth;
        return Acad::eOk;
    }
    double common = 0.0;
    if (!sameWidths(m_vertices, common))
        return Acad::eInvalidInput;
    width = common;
    return Acad::eOk;
}

// Only the vertex list is affected; closure, normal, elevation, thickness and default width stay
// as they were.
void AcDbPolyline::reset(Adesk::Boolean reuse, unsigned int numVerts)
{
    assertWriteEnabled();
    if (reuse)
    {
        // Shrinks but does not grow: resizing upwards would invent vertices. With 3 vertices,
        // reset(true, 5) leaves the 3, and reset(true, 2) keeps the first two.
        if (numVerts < m_vertices.size())
            m_vertices.resize(numVerts);
    }
    else
    {
        m_vertices.clear();
        m_vertices.reserve(numVerts);
    }
    changed();
}

// --- Segments ----------------------------------------------------------------------------------

AcDbPolyline::SegType AcDbPolyline::segType(unsigned int index) const
{
    assertReadEnabled();
    const size_t n = m_vertices.size();
    // Tested before the segment count, because an open polyline with one vertex has no segments
    // and would answer kEmpty, while a closed one would be examined as a segment from the vertex
    // to itself.
    if (n == 1 && index == 0)
        return kPoint;
    if (index >= numSegments())
        return kEmpty;
    const vdhost::PlineSegment seg = vdhost::plineSegmentOf(m_vertices, index);
    // Degeneracy comes before the arc test, so a segment reported as degenerate is kCoincident
    // even if its vertex carries a bulge.
    if (seg.degenerate)
        return kCoincident;
    return seg.arc ? kArc : kLine;
}

// Only arcs and indices without a segment are refused. Coincident segments and the single vertex
// of a one-vertex polyline pass and give a line of zero length.
Acad::ErrorStatus AcDbPolyline::getLineSegAt(unsigned int index, AcGeLineSeg2d& line) const
{
    const SegType type = segType(index);
    if (type == kEmpty)
        return Acad::eInvalidIndex;
    if (type == kArc)
        return Acad::eWrongSubentityType;
    const size_t n = m_vertices.size();
    // The modulo closes the loop: on a closed polyline with 4 vertices, segment 3 runs from vertex
    // 3 to vertex (3 + 1) % 4 = 0.
    line.set(m_vertices[index].point, m_vertices[(index + 1) % n].point);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getLineSegAt(unsigned int index, AcGeLineSeg3d& line) const
{
    const SegType type = segType(index);
    if (type == kEmpty)
        return Acad::eInvalidIndex;
    if (type == kArc)
        return Acad::eWrongSubentityType;
    const size_t n = m_vertices.size();
    const vdhost::PlineFrame frame(m_normal, m_elevation);
    line.set(frame.toWorld(m_vertices[index].point), frame.toWorld(m_vertices[(index + 1) % n].point));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getArcSegAt(unsigned int index, AcGeCircArc2d& arc) const
{
    const SegType type = segType(index);
    if (type == kEmpty)
        return Acad::eInvalidIndex;
    if (type != kArc)
        return Acad::eWrongSubentityType;
    const vdhost::PlineSegment seg = vdhost::plineSegmentOf(m_vertices, index);
    // Angles from the X axis in the arc's own sense, the start at the polyline's vertex.
    const bool clockwise = seg.sweep < 0.0;
    // A clockwise arc counts its angles clockwise from the X axis, so the start angle changes
    // sign. A segment starting at 90 degrees with a sweep of -90 starts at -90 in that sense and
    // ends at -90 + 90 = 0, which is the X axis in both senses.
    const double start = clockwise ? -seg.startAngle : seg.startAngle;
    const double from = vdhost::plineAngleFrom(start, 0.0);
    arc.set(seg.center, seg.radius, from, from + std::fabs(seg.sweep), AcGeVector2d::kXAxis, clockwise);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getArcSegAt(unsigned int index, AcGeCircArc3d& arc) const
{
    const SegType type = segType(index);
    if (type == kEmpty)
        return Acad::eInvalidIndex;
    if (type != kArc)
        return Acad::eWrongSubentityType;
    const vdhost::PlineSegment seg = vdhost::plineSegmentOf(m_vertices, index);
    const vdhost::PlineFrame frame(m_normal, m_elevation);
    // The arc starts at the vertex: a clockwise segment turns about the reversed normal.
    const AcGeVector3d ref = frame.toWorld(AcGeVector2d(std::cos(seg.startAngle), std::sin(seg.startAngle)));
    // The reference vector points from the centre to the start vertex, so the angles run from 0 to
    // the size of the sweep. A sweep of -90 degrees becomes 0 to 90 about -uz, which traces the
    // same points in the same order.
    arc.set(frame.toWorld(seg.center), seg.sweep > 0.0 ? frame.uz : -frame.uz, ref, seg.radius, 0.0,
            std::fabs(seg.sweep));
    return Acad::eOk;
}

Adesk::Boolean AcDbPolyline::onSegAt(unsigned int index, const AcGePoint2d& point, double& param) const
{
    assertReadEnabled();
    if (index >= numSegments())
        return false;
    const vdhost::PlineSegment seg = vdhost::plineSegmentOf(m_vertices, index);
    const double t = seg.closestParam(point);
    // The tolerance grows with the segment but not below its value for length 1: a segment of
    // length 50 allows 50 times kPlinePointTol, one of length 0.1 still the plain tolerance.
    if (seg.pointAt(t).distanceTo(point) > vdhost::kPlinePointTol * std::max(1.0, seg.length))
        return false;
    // The parameter is the segment index plus the fraction within it: a quarter of the way along
    // segment 2 gives 2.25. On a false result param is not written.
    param = index + t;
    return true;
}

Adesk::Boolean AcDbPolyline::isOnlyLines() const
{
    return !hasBulges();
}

// Bulges within kPlineBulgeTol count as straight, so isOnlyLines can be true while some stored
// bulge is not exactly 0. A polyline without vertices has no bulges. The last vertex is included
// even when open, although no segment starts there.
Adesk::Boolean AcDbPolyline::hasBulges() const
{
    assertReadEnabled();
    return std::any_of(m_vertices.begin(), m_vertices.end(),
                       [](const Vertex& v) { return std::fabs(v.bulge) > vdhost::kPlineBulgeTol; });
}

Adesk::Boolean AcDbPolyline::hasWidth() const
{
    assertReadEnabled();
    return std::any_of(m_vertices.begin(), m_vertices.end(),
                       [](const Vertex& v) { return v.startWidth != 0.0 || v.endWidth != 0.0; });
}

// --- Properties of the whole -------------------------------------------------------------------

void AcDbPolyline::setClosed(Adesk::Boolean closed)
{
    assertWriteEnabled();
    m_closed = closed;
    // Closing adds a segment and so a table entry: 4 vertices need 4 cumulative lengths when open
    // and 5 when closed.
    changed();
}

Adesk::Boolean AcDbPolyline::hasPlinegen() const
{
    assertReadEnabled();
    return m_plinegen;
}

void AcDbPolyline::setPlinegen(Adesk::Boolean plinegen)
{
    assertWriteEnabled();
    m_plinegen = plinegen;
}

double AcDbPolyline::elevation() const
{
    assertReadEnabled();
    return m_elevation;
}

// With no status to return, a non-finite elevation is dropped silently and the old one stays. The
// cached tables are in plane coordinates and need no clearing.
void AcDbPolyline::setElevation(double elevation)
{
    assertWriteEnabled();
    if (std::isfinite(elevation))
        m_elevation = elevation;
}

double AcDbPolyline::thickness() const
{
    assertReadEnabled();
    return m_thickness;
}

Acad::ErrorStatus AcDbPolyline::setThickness(double thickness)
{
    assertWriteEnabled();
    if (!std::isfinite(thickness))
        return Acad::eInvalidInput;
    m_thickness = thickness;
    return Acad::eOk;
}

AcGeVector3d AcDbPolyline::normal() const
{
    assertReadEnabled();
    return m_normal;
}

// The vertices are 2-D in the plane, so turning it changes neither lengths nor boxes, and
// changed() is not called.
Acad::ErrorStatus AcDbPolyline::setNormal(const AcGeVector3d& normal)
{
    assertWriteEnabled();
    const double length = normal.length();
    if (!(length > 0.0) || !std::isfinite(length))
        return Acad::eInvalidInput;
    m_normal = unitNormal(normal);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::copyFrom(const AcRxObject* other)
{
    if (other == nullptr)
        return Acad::eNullObjectPointer;
    if (other == this)
        return Acad::eOk;
    const AcDbPolyline* source = AcDbPolyline::cast(other);
    if (source == nullptr)
        return Acad::eNotThatKindOfClass;
    // True when the source is of this object's own class or derived from it; the base then does
    // the copying. It is false, for example, when this object is of a derived class and the source
    // is a plain AcDbPolyline.
    if (other->isKindOf(isA()))
        return AcDbCurve::copyFrom(other);
    // A polyline of another branch of the class tree: the polyline part only.
    source->assertReadEnabled();
    assertWriteEnabled();
    setPropertiesFrom(source);
    m_vertices = source->m_vertices;
    m_normal = source->m_normal;
    m_elevation = source->m_elevation;
    m_thickness = source->m_thickness;
    m_defaultWidth = source->m_defaultWidth;
    m_closed = source->m_closed;
    m_plinegen = source->m_plinegen;
    // The source's tables are not copied, so those built for the former vertices have to go.
    changed();
    return Acad::eOk;
}

Adesk::Boolean AcDbPolyline::isPlanar() const
{
    assertReadEnabled();
    return true;
}

Acad::ErrorStatus AcDbPolyline::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
    assertReadEnabled();
    // The stored normal has unit length, so scaling it by the elevation gives the point of the
    // plane nearest the origin: normal +Z and elevation 5 give (0, 0, 5).
    plane.set(AcGePoint3d::kOrigin + m_normal * m_elevation, m_normal);
    planarity = AcDb::kPlanar;
    return Acad::eOk;
}

void AcDbPolyline::getEcs(AcGeMatrix3d& retVal) const
{
    assertReadEnabled();
    retVal = AcGeMatrix3d::planeToWorld(m_normal);
}

Adesk::Boolean AcDbPolyline::isClosed() const
{
    assertReadEnabled();
    return m_closed;
}

Adesk::Boolean AcDbPolyline::isPeriodic() const
{
    assertReadEnabled();
    return false;
}

// --- Filing ------------------------------------------------------------------------------------

Acad::ErrorStatus AcDbPolyline::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt32(kPolylineVersion);
    filer->writeBoolean(m_closed);
    filer->writeBoolean(m_plinegen);
    filer->writeDouble(m_elevation);
    filer->writeDouble(m_thickness);
    filer->writeDouble(m_defaultWidth);
    filer->writeVector3d(m_normal);
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_vertices.size()));
    for (const Vertex& v : m_vertices)
    {
        filer->writePoint2d(v.point);
        filer->writeDouble(v.bulge);
        filer->writeDouble(v.startWidth);
        filer->writeDouble(v.endWidth);
    }
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbPolyline::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    if (version > kPolylineVersion)
        return Acad::eMakeMeProxy;
    // Read whole into temporaries; the polyline changes only when everything is sound.
    Adesk::Boolean closed = false;
    Adesk::Boolean plinegen = false;
    double elevation = 0.0;
    double thickness = 0.0;
    double defaultWidth = 0.0;
    AcGeVector3d normal;
    Adesk::UInt32 count = 0;
    filer->readBoolean(&closed);
    filer->readBoolean(&plinegen);
    filer->readDouble(&elevation);
    filer->readDouble(&thickness);
    filer->readDouble(&defaultWidth);
    filer->readVector3d(&normal);
    filer->readUInt32(&count);
    // One check covers the whole run of reads above. It has to come before the count is used,
    // since a failed read leaves nothing to rely on.
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    std::vector<Vertex> vertices;
    // The count comes from the stream and is not trusted for memory: a damaged count of 4 billion
    // reserves room for 1024 vertices, and the loop stops at the first failed read.
    vertices.reserve(std::min<size_t>(count, kReadAheadVertices));
    for (Adesk::UInt32 i = 0; i < count; ++i)
    {
        Vertex v;
        filer->readPoint2d(&v.point);
        filer->readDouble(&v.bulge);
        filer->readDouble(&v.startWidth);
        filer->readDouble(&v.endWidth);
        if (filer->filerStatus() != Acad::eOk)
            return filer->filerStatus();
        // The negated comparisons also catch NaN. Unlike addVertexAt, which turns a negative width
        // into the default, a stream with one is rejected.
        if (!finite(v.point) || !std::isfinite(v.bulge) || !(v.startWidth >= 0.0) || !(v.endWidth >= 0.0) ||
            !std::isfinite(v.startWidth) || !std::isfinite(v.endWidth))
        {
            // The error is put on the filer too, so code that looks only at its status also sees
            // that the read failed.
            filer->setFilerStatus(Acad::eFilerError);
            return filer->filerStatus();
        }
        vertices.push_back(v);
    }
    const double normalLength = normal.length();
    if (!(normalLength > 0.0) || !std::isfinite(normalLength) || !std::isfinite(elevation) ||
        !std::isfinite(thickness) || !(defaultWidth >= 0.0) || !std::isfinite(defaultWidth))
    {
        filer->setFilerStatus(Acad::eFilerError);
        return filer->filerStatus();
    }
    // From here on nothing can be refused, so the object takes over all values together and then
    // drops its old tables.
    m_vertices = std::move(vertices);
    m_closed = closed;
    m_plinegen = plinegen;
    m_elevation = elevation;
    m_thickness = thickness;
    m_defaultWidth = defaultWidth;
    m_normal = unitNormal(normal);
    changed();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeString(AcDb::kDxfSubclass, ACRX_T("AcDbPolyline"));
    filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(m_vertices.size()));
    // Bit 1 is closed and bit 128 is plinegen; a closed polyline with plinegen writes 129.
    filer->writeInt16(AcDb::kDxfInt16,
                      static_cast<Adesk::Int16>((m_closed ? 1 : 0) | (m_plinegen ? 128 : 0)));
    double constant = 0.0;
    // One common width goes out once as group 43, even when it is 0, and the vertices then carry
    // no 40 or 41. With no vertices sameWidths is false and no width is written.
    const bool isConstant = sameWidths(m_vertices, constant);
    if (isConstant)
        filer->writeDouble(static_cast<AcDb::DxfCode>(43), constant);
    if (m_elevation != 0.0)
        filer->writeDouble(AcDb::kDxfElevation, m_elevation);
    if (m_thickness != 0.0)
        filer->writeDouble(AcDb::kDxfThickness, m_thickness);
    for (const Vertex& v : m_vertices)
    {
        filer->writePoint2d(AcDb::kDxfXCoord, v.point);
        if (!isConstant)
        {
            filer->writeDouble(static_cast<AcDb::DxfCode>(40), v.startWidth);
            filer->writeDouble(static_cast<AcDb::DxfCode>(41), v.endWidth);
        }
        if (v.bulge != 0.0)
            filer->writeDouble(static_cast<AcDb::DxfCode>(42), v.bulge);
    }
    if (vdhost::dxfWritesNormal(m_normal))
        filer->writeVector3d(AcDb::kDxfNormalX, m_normal);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbPolyline::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer);
    if (es != Acad::eOk)
        return es;
    if (!filer->atSubclassData(ACRX_T("AcDbPolyline")))
        return filer->setError(Acad::eBadDxfSequence, ACRX_T("\nError: expected subclass marker %ls"),
                               ACRX_T("AcDbPolyline"));
    // Groups up to the first one that is not the polyline's; vertex groups 40/41/42 belong to
    // the last 10 read. Nothing changes unless all of them are sound.
    struct ReadVertex
    {
        Vertex v;
        bool haveWidths = false;
    };
    std::vector<ReadVertex> vertices;
    // -1 stands for a group that was not read, both here and for the constant width: 0 is a valid
    // value for each, and negative values from the stream are refused.
    Adesk::Int32 count = -1;
    Adesk::Int16 flags = 0;
    double constant = -1.0;
    double elevation = 0.0;
    double thickness = 0.0;
    AcGeVector3d normal = AcGeVector3d::kZAxis;
    const ACHAR* failure = nullptr;
    // Ends on a failure, at the end of the file or at the first group not taken. A failure only
    // sets the message, so the item just read is still released before the loop condition stops
    // the reading.
    while (failure == nullptr)
    {
        resbuf item{};
        es = filer->readItem(&item);
        if (es == Acad::eEndOfFile)
            break;
        if (es != Acad::eOk)
            return es;
        bool taken = true;
        switch (item.restype)
        {
        case 90:
            count = item.resval.rlong;
            if (count < 0)
                failure = ACRX_T("\nError: negative vertex count");
            else
                vertices.reserve(std::min<size_t>(static_cast<size_t>(count), kReadAheadVertices));
            break;
        case 70:
            flags = item.resval.rint;
            break;
        case 43:
            constant = item.resval.rreal;
            if (!(constant >= 0.0) || !std::isfinite(constant))
                failure = ACRX_T("\nError: bad constant width");
            break;
        case 38:
            elevation = item.resval.rreal;
            break;
        case 39:
            thickness = item.resval.rreal;
            break;
        case 10:
        {
            ReadVertex r;
            r.v.point = AcGePoint2d(item.resval.rpoint[0], item.resval.rpoint[1]);
            if (!finite(r.v.point))
                failure = ACRX_T("\nError: bad vertex");
            vertices.push_back(r);
            break;
        }
        case 40:
        case 41:
        case 42:
        {
            const double value = item.resval.rreal;
            // Widths must not be negative, but a bulge may be, since its sign gives the arc's
            // direction; hence the exception for group 42.
            if (vertices.empty() || !std::isfinite(value) || (item.restype != 42 && value < 0.0))
            {
                failure = ACRX_T("\nError: vertex group without a vertex or with a bad value");
                break;
            }
            Vertex& v = vertices.back().v;
            if (item.restype == 42)
                v.bulge = value;
            else
            {
                (item.restype == 40 ? v.startWidth : v.endWidth) = value;
                vertices.back().haveWidths = true;
            }
            break;
        }
        case 91: // vertex identifier: not kept
            break;
        case 210:
            normal = AcGeVector3d(item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]);
            break;
        default:
            taken = false;
            break;
        }
        vdhost::freeResbufValue(item);
        if (!taken)
        {
            // The group belongs to whatever reads next, such as a further subclass section, so it
            // goes back to the filer.
            filer->pushBackItem();
            break;
        }
    }
    if (failure != nullptr)
        return filer->setError(Acad::eInvalidDxfCode, failure);
    // Checked only when group 90 was present: a count of 4 followed by three groups 10 is an
    // error, while a file without the count is accepted with the vertices it has.
    if (count >= 0 && static_cast<size_t>(count) != vertices.size())
        return filer->setError(Acad::eInvalidDxfCode, ACRX_T("\nError: %d vertices announced, %d read"),
                               static_cast<int>(count), static_cast<int>(vertices.size()));
    const double normalLength = normal.length();
    if (!(normalLength > 0.0) || !std::isfinite(normalLength) || !std::isfinite(elevation) ||
        !std::isfinite(thickness))
        return filer->setError(Acad::eInvalidDxfCode, ACRX_T("\nError: bad normal, elevation or thickness"));
    m_vertices.clear();
    m_vertices.reserve(vertices.size());
    for (ReadVertex& r : vertices)
    {
        // The constant width is applied after the loop, so group 43 counts wherever it stood. A
        // vertex with either width group of its own ignores it entirely: with 43 at 2 and only a
        // 40 of 0.5, the vertex goes from 0.5 to 0.
        if (!r.haveWidths && constant >= 0.0)
            r.v.startWidth = r.v.endWidth = constant;
        m_vertices.push_back(r.v);
    }
    // No group carries the default width itself, so the constant width serves as the default, or 0
    // when there was none.
    m_defaultWidth = constant >= 0.0 ? constant : 0.0;
    m_closed = (flags & 1) != 0;
    m_plinegen = (flags & 128) != 0;
    m_elevation = elevation;
    m_thickness = thickness;
    m_normal = unitNormal(normal);
    changed();
    return filer->filerStatus();
}

// --- Listing -----------------------------------------------------------------------------------

void AcDbPolyline::subList() const
{
    AcDbCurve::subList();
    vdhost::dbListPrintf(L"\n%20s%s", L"", m_closed ? L"Closed" : L"Open");
    double width = 0.0;
    // Left out when the widths differ. An empty polyline still prints its default width.
    if (getConstantWidth(width) == Acad::eOk)
        vdhost::dbListPrintf(L"\n%20sConstant width    %.4f", L"", width);
    if (m_elevation != 0.0)
        vdhost::dbListPrintf(L"\n%20sElevation         %.4f", L"", m_elevation);
    if (m_thickness != 0.0)
        vdhost::dbListPrintf(L"\n%20sThickness         %.4f", L"", m_thickness);
    if (m_normal != AcGeVector3d::kZAxis)
        vdhost::dbListPrintf(L"\n%20sExtrusion direction X=%.4f  Y=%.4f  Z=%.4f", L"", m_normal.x, m_normal.y,
                             m_normal.z);
    // Area and length start at 0 and their queries' results are not checked, so a query that fails
    // without setting its value is listed as 0.0000.
    double area = 0.0;
    getArea(area);
    double length = 0.0;
    double end = 0.0;
    if (getEndParam(end) == Acad::eOk)
        getDistAtParam(end, length);
    vdhost::dbListPrintf(L"\n%20sArea              %.4f", L"", area);
    vdhost::dbListPrintf(L"\n%20s%s %.4f", L"", m_closed ? L"Perimeter         " : L"Length            ",
                         length);
    // Vertices are listed in world coordinates, so with a normal other than +Z the figures differ
    // from the stored 2-D points.
    const vdhost::PlineFrame frame(m_normal, m_elevation);
    for (size_t i = 0; i < m_vertices.size(); ++i)
    {
        const Vertex& v = m_vertices[i];
        const AcGePoint3d p = frame.toWorld(v.point);
        vdhost::dbListPrintf(L"\n%18sat point  X=%.4f  Y=%.4f  Z=%.4f", L"", p.x, p.y, p.z);
        if (v.startWidth != 0.0 || v.endWidth != 0.0)
            vdhost::dbListPrintf(L"\n%20sStarting width    %.4f\n%20sEnding width      %.4f", L"",
                                 v.startWidth, L"", v.endWidth);
        if (v.bulge != 0.0)
            vdhost::dbListPrintf(L"\n%20sBulge             %.4f", L"", v.bulge);
    }
    vdhost::dbListPrintf(L"\n");
}
