/*
 * Keeps the state of an old-style 2-D polyline, edits it, and files it to DWG and DXF. The scalar
 * properties live in the object itself, while the vertices and the sequence end are reached
 * through m_vertices. Setters that take a value check it first, then assert write access, raise
 * the shared change counter and store, so a refused value leaves no trace. Elevation and widths
 * exist both here and in the vertices, so edits to them may have to reach both places.
 */
#include "db/AcDb2dPolyline.h"

#include "db/AcDb2dVertex.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbObjectIterator.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSequenceEnd.h"
#include "db/DbDxfGroups.h"
#include "db/DbVertexList.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"

#include <cmath>

ACRX_DXF_DEFINE_MEMBERS(AcDb2dPolyline, AcDbCurve, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, POLYLINE,
                        "")

namespace
{
// Written ahead of the fields by dwgOutFields and tested by dwgInFields; a change to the field
// layout needs a higher number here and a branch in the reader.
constexpr Adesk::UInt32 k2dPolylineVersion = 1;

// DXF polyline flags and curve types.
constexpr Adesk::Int16 kClosedFlag = 1;
// The two fit flags do not tell a quadratic spline from a cubic one; group 75 carries that.
constexpr Adesk::Int16 kCurveFitFlag = 2;
constexpr Adesk::Int16 kSplineFitFlag = 4;
constexpr Adesk::Int16 kPlinegenFlag = 128;

// Takes an int so that a raw number from a file can be tested before it is cast to the enum. The
// range test relies on the four types being numbered 0 to 3 without gaps.
bool validType(int type)
{
    return type >= AcDb::k2dSimplePoly && type <= AcDb::k2dCubicSplinePoly;
}

// Zero is a valid width. NaN fails the comparison and infinity fails isfinite.
bool validWidth(double width)
{
    return width >= 0.0 && std::isfinite(width);
}
} // namespace

// Names AcDb2dVertex as the vertex class of the list; setConstantWidth and setElevation
// static_cast to it without a further check.
AcDb2dPolyline::AcDb2dPolyline()
    : m_vertices(
          std::make_unique<vdhost::DbVertexList>(this, std::vector<const AcRxClass*>{AcDb2dVertex::desc()}))
{
}

// A constructor has no status to return, so an unusable type, elevation, width or bulge is
// replaced by simple or 0. Delegating to the default constructor creates the vertex list before
// the loop fills it.
AcDb2dPolyline::AcDb2dPolyline(AcDb::Poly2dType type, const AcGePoint3dArray& vertices, double elevation,
                               Adesk::Boolean closed, double defStartWidth, double defEndWidth,
                               const AcGeDoubleArray* bulges, const AcArray<Adesk::Int32>* vertexIdentifiers)
    : AcDb2dPolyline()
{
    m_type = validType(type) ? type : AcDb::k2dSimplePoly;
    m_elevation = std::isfinite(elevation) ? elevation : 0.0;
    m_closed = closed;
    m_defStartWidth = validWidth(defStartWidth) ? defStartWidth : 0.0;
    m_defEndWidth = validWidth(defEndWidth) ? defEndWidth : 0.0;
    for (int i = 0; i < vertices.length(); ++i)
    {
        // The optional arrays may be shorter than the vertices: with 4 vertices and 2 bulges, the
        // last two vertices get bulge 0.
        const double bulge = bulges != nullptr && i < bulges->length() ? (*bulges)[i] : 0.0;
        const Adesk::Int32 identifier =
            vertexIdentifiers != nullptr && i < vertexIdentifiers->length() ? (*vertexIdentifiers)[i] : 0;
        // Each vertex gets the default widths, so constantWidth succeeds on a new polyline whose
        // start and end widths are equal.
        auto* vertex = new AcDb2dVertex(AcGePoint3d(vertices[i].x, vertices[i].y, m_elevation),
                                        std::isfinite(bulge) ? bulge : 0.0, m_defStartWidth, m_defEndWidth,
                                        0.0, identifier);
        m_vertices->appendMade(vertex);
    }
}

// Defined here because the header only forward-declares the types its unique_ptr members hold, and
// deleting them needs the complete types.
AcDb2dPolyline::~AcDb2dPolyline() = default;

AcDb::Poly2dType AcDb2dPolyline::polyType() const
{
    assertReadEnabled();
    return m_type;
}

// Changes only the stored type; the vertices are neither refitted nor re-marked.
Acad::ErrorStatus AcDb2dPolyline::setPolyType(AcDb::Poly2dType type)
{
    if (!validType(type))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    // m_lightweightStamp remembers this count, so raising it marks the cached lightweight polyline
    // as outdated. The counter is static: a change to one polyline outdates the caches of the
    // others as well. A new method that changes geometry must raise it too.
    ++AcDb2dVertex::s_changes;
    m_type = type;
    return Acad::eOk;
}

Adesk::Boolean AcDb2dPolyline::isClosed() const
{
    assertReadEnabled();
    return m_closed;
}

// Only the flag changes: no vertex is added at the start point.
Acad::ErrorStatus AcDb2dPolyline::makeClosed()
{
    assertWriteEnabled();
    ++AcDb2dVertex::s_changes;
    m_closed = true;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::makeOpen()
{
    assertWriteEnabled();
    ++AcDb2dVertex::s_changes;
    m_closed = false;
    return Acad::eOk;
}

Adesk::Boolean AcDb2dPolyline::isLinetypeGenerationOn() const
{
    assertReadEnabled();
    return m_plinegen;
}

Acad::ErrorStatus AcDb2dPolyline::setLinetypeGenerationOn()
{
    assertWriteEnabled();
    ++AcDb2dVertex::s_changes;
    m_plinegen = true;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::setLinetypeGenerationOff()
{
    assertWriteEnabled();
    ++AcDb2dVertex::s_changes;
    m_plinegen = false;
    return Acad::eOk;
}

// The width is set even when the result is eNotApplicable; it then holds the default start width.
// Values are compared exactly, and without vertices the two defaults alone decide.
Acad::ErrorStatus AcDb2dPolyline::constantWidth(double& width) const
{
    assertReadEnabled();
    width = m_defStartWidth;
    if (m_defEndWidth != width)
        return Acad::eNotApplicable;
    for (size_t i = 0; i < m_vertices->size(); ++i)
    {
        const AcDb2dVertex* vertex = AcDb2dVertex::cast(m_vertices->at(i));
        if (vertex != nullptr && (vertex->m_startWidth != width || vertex->m_endWidth != width))
            return Acad::eNotApplicable;
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::setConstantWidth(double width)
{
    if (!validWidth(width))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    ++AcDb2dVertex::s_changes;
    // Vertices still held inside a polyline that has since become resident move to the database
    // first, so the loop below edits them there.
    m_vertices->promote();
    m_defStartWidth = width;
    m_defEndWidth = width;
    return m_vertices->forEachForWrite(
        [width](AcDbVertex& v, size_t)
        {
            auto& vertex = static_cast<AcDb2dVertex&>(v);
            // A vertex is an object with its own open state, so the polyline's write check does
            // not cover it.
            vertex.assertWriteEnabled();
            vertex.m_startWidth = width;
            vertex.m_endWidth = width;
            return Acad::eOk;
        });
}

double AcDb2dPolyline::defaultStartWidth() const
{
    assertReadEnabled();
    return m_defStartWidth;
}

// Existing vertices keep their widths. Raising the default from 0 to 2 on a polyline with
// zero-width vertices makes constantWidth return eNotApplicable.
Acad::ErrorStatus AcDb2dPolyline::setDefaultStartWidth(double width)
{
    if (!validWidth(width))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    ++AcDb2dVertex::s_changes;
    m_defStartWidth = width;
    return Acad::eOk;
}

double AcDb2dPolyline::defaultEndWidth() const
{
    assertReadEnabled();
    return m_defEndWidth;
}

Acad::ErrorStatus AcDb2dPolyline::setDefaultEndWidth(double width)
{
    if (!validWidth(width))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    ++AcDb2dVertex::s_changes;
    m_defEndWidth = width;
    return Acad::eOk;
}

double AcDb2dPolyline::thickness() const
{
    assertReadEnabled();
    return m_thickness;
}

// Negative values are accepted; only NaN and infinity are refused.
Acad::ErrorStatus AcDb2dPolyline::setThickness(double thickness)
{
    if (!std::isfinite(thickness))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    ++AcDb2dVertex::s_changes;
    m_thickness = thickness;
    return Acad::eOk;
}

AcGeVector3d AcDb2dPolyline::normal() const
{
    assertReadEnabled();
    return m_normal;
}

Acad::ErrorStatus AcDb2dPolyline::setNormal(const AcGeVector3d& normal)
{
    if (normal.isZeroLength() || !std::isfinite(normal.x) || !std::isfinite(normal.y) ||
        !std::isfinite(normal.z))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    ++AcDb2dVertex::s_changes;
    // Stored at unit length, so (0, 0, 5) becomes (0, 0, 1); getPlane multiplies it by the
    // elevation and relies on that. The vertices keep their plane coordinates, so a new normal
    // turns the whole polyline in world space.
    m_normal = normal.normal();
    return Acad::eOk;
}

double AcDb2dPolyline::elevation() const
{
    assertReadEnabled();
    return m_elevation;
}

Acad::ErrorStatus AcDb2dPolyline::setElevation(double elevation)
{
    if (!std::isfinite(elevation))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    ++AcDb2dVertex::s_changes;
    m_vertices->promote();
    m_elevation = elevation;
    // The vertices' z is the elevation.
    return m_vertices->forEachForWrite(
        [elevation](AcDbVertex& v, size_t)
        {
            auto& vertex = static_cast<AcDb2dVertex&>(v);
            vertex.assertWriteEnabled();
            vertex.m_position.z = elevation;
            return Acad::eOk;
        });
}

// Takes z from the polyline, not from the vertex: with normal +Z and elevation 2, a vertex at (3,
// 4, 9) gives (3, 4, 2). Whether the vertex belongs to this polyline is not checked.
AcGePoint3d AcDb2dPolyline::vertexPosition(const AcDb2dVertex& vertex) const
{
    assertReadEnabled();
    AcGeMatrix3d toWorld;
    toWorld.setToPlaneToWorld(m_normal);
    const AcGePoint3d p = vertex.m_position;
    return toWorld * AcGePoint3d(p.x, p.y, m_elevation);
}

Acad::ErrorStatus AcDb2dPolyline::appendVertex(AcDb2dVertex* vertex)
{
    AcDbObjectId id;
    return appendVertex(id, vertex);
}

Acad::ErrorStatus AcDb2dPolyline::appendVertex(AcDbObjectId& vertexId, AcDb2dVertex* vertex)
{
    // Cleared before the null test, so a refused call does not leave the caller with an old id.
    vertexId.setNull();
    if (vertex == nullptr)
        return Acad::eNullEntityPointer;
    assertWriteEnabled();
    ++AcDb2dVertex::s_changes;
    return m_vertices->insert(m_vertices->size(), vertex, vertexId);
}

// Finds the place by pointer, so it also serves a non-resident polyline, whose vertices have no
// ids to pass.
Acad::ErrorStatus AcDb2dPolyline::insertVertexAt(const AcDb2dVertex* indexVertex, AcDb2dVertex* newVertex)
{
    if (newVertex == nullptr)
        return Acad::eNullEntityPointer;
    // Looked up before the write check and the counter, so an unknown index vertex changes
    // nothing.
    const size_t at = m_vertices->indexAfter(indexVertex);
    if (at == vdhost::DbVertexList::npos)
        return Acad::eInvalidInput;
    assertWriteEnabled();
    ++AcDb2dVertex::s_changes;
    AcDbObjectId unused;
    return m_vertices->insert(at, newVertex, unused);
}

Acad::ErrorStatus AcDb2dPolyline::insertVertexAt(AcDbObjectId& newVertexId, const AcDbObjectId& indexVertexId,
                                                 AcDb2dVertex* newVertex)
{
    newVertexId.setNull();
    if (newVertex == nullptr)
        return Acad::eNullEntityPointer;
    const size_t at = m_vertices->indexAfter(indexVertexId);
    if (at == vdhost::DbVertexList::npos)
        return Acad::eInvalidInput;
    assertWriteEnabled();
    ++AcDb2dVertex::s_changes;
    return m_vertices->insert(at, newVertex, newVertexId);
}

// Read access to the polyline is enough even for kForWrite, since the mode applies to the vertex.
Acad::ErrorStatus AcDb2dPolyline::openVertex(AcDb2dVertex*& vertex, AcDbObjectId vertexId,
                                             AcDb::OpenMode mode, bool openErasedOne) const
{
    assertReadEnabled();
    return m_vertices->openVertex(vertex, vertexId, mode, openErasedOne);
}

Acad::ErrorStatus AcDb2dPolyline::openSequenceEnd(AcDbSequenceEnd*& sequenceEnd, AcDb::OpenMode mode) const
{
    assertReadEnabled();
    return m_vertices->openSequenceEnd(sequenceEnd, mode);
}

AcDbObjectIterator* AcDb2dPolyline::vertexIterator() const
{
    assertReadEnabled();
    return m_vertices->newIterator();
}

// The matrix leaves out the elevation: in these coordinates the polyline lies at z = elevation,
// not at z = 0.
void AcDb2dPolyline::getEcs(AcGeMatrix3d& retVal) const
{
    assertReadEnabled();
    retVal.setToPlaneToWorld(m_normal);
}

Adesk::Boolean AcDb2dPolyline::isPlanar() const
{
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDb2dPolyline::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
    assertReadEnabled();
    // Elevation is measured along the normal from the world origin: normal (0, 0, 1) and elevation
    // 5 give the plane point (0, 0, 5). The answer is kPlanar even when the vertices lie on one
    // line.
    plane.set(AcGePoint3d::kOrigin + m_normal * m_elevation, m_normal);
    planarity = AcDb::kPlanar;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::subErase(Adesk::Boolean erasing)
{
    // The base class goes first; if it refuses, the vertices and sequence end are left alone.
    const Acad::ErrorStatus es = AcDbCurve::subErase(erasing);
    if (es != Acad::eOk)
        return es;
    return m_vertices->erase(erasing);
}

// --- Filing ----------------------------------------------------------------------------------

Acad::ErrorStatus AcDb2dPolyline::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    ++AcDb2dVertex::s_changes;
    Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // Data of a later version is turned down before any field is read, since its layout is unknown
    // here; the status asks for a proxy object instead.
    if (version > k2dPolylineVersion)
        return Acad::eMakeMeProxy;
    Adesk::Int16 type = 0;
    bool closed = false;
    bool plinegen = false;
    double startWidth = 0, endWidth = 0, thickness = 0, elevation = 0;
    AcGeVector3d normal;
    // The order must match dwgOutFields exactly. Values go into locals, and one status test after
    // the run covers all the reads.
    filer->readInt16(&type);
    filer->readBool(&closed);
    filer->readBool(&plinegen);
    filer->readDouble(&startWidth);
    filer->readDouble(&endWidth);
    filer->readDouble(&thickness);
    filer->readDouble(&elevation);
    filer->readVector3d(&normal);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    // The type is tested before the cast to the enum, and a zero normal could not be normalised
    // below.
    if (!validType(type) || normal.isZeroLength())
        return Acad::eInvalidInput;
    // The vertices last: a failure there leaves the polyline as it was.
    if ((es = m_vertices->dwgIn(filer)) != Acad::eOk)
        return es;
    m_type = static_cast<AcDb::Poly2dType>(type);
    m_closed = closed;
    m_plinegen = plinegen;
    m_defStartWidth = startWidth;
    m_defEndWidth = endWidth;
    m_thickness = thickness;
    m_elevation = elevation;
    m_normal = normal.normal();
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // Any change of order or type here must be mirrored in dwgInFields.
    filer->writeUInt32(k2dPolylineVersion);
    filer->writeInt16(static_cast<Adesk::Int16>(m_type));
    filer->writeBool(m_closed);
    filer->writeBool(m_plinegen);
    filer->writeDouble(m_defStartWidth);
    filer->writeDouble(m_defEndWidth);
    filer->writeDouble(m_thickness);
    filer->writeDouble(m_elevation);
    filer->writeVector3d(m_normal);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    return m_vertices->dwgOut(filer);
}

Acad::ErrorStatus AcDb2dPolyline::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    ++AcDb2dVertex::s_changes;
    Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer);
    if (es != Acad::eOk)
        return es;
    // These defaults stand for groups that are absent. dxfOutFields leaves out zero widths and
    // thickness, so they must stay 0, and the normal must stay +Z.
    Adesk::Int16 flags = 0;
    Adesk::Int16 curveType = 0;
    double startWidth = 0, endWidth = 0, thickness = 0;
    AcGePoint3d origin;
    AcGeVector3d normal = AcGeVector3d::kZAxis;
    es = vdhost::readDxfSubclass(
        filer, ACRX_T("AcDb2dPolyline"),
        [&](const resbuf& item)
        {
            switch (item.restype)
            {
            // Accepted but not stored; the vertices follow as entities of their own.
            case 66:
                return true;
            case 10:
                // Only z is used later, as the elevation.
                origin.set(item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]);
                return true;
            case 39:
                thickness = item.resval.rreal;
                return true;
            case 70:
                flags = item.resval.rint;
                return true;
            case 40:
                startWidth = item.resval.rreal;
                return true;
            case 41:
                endWidth = item.resval.rreal;
                return true;
            case 75:
                curveType = item.resval.rint;
                return true;
            case 210:
                normal.set(item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]);
                return true;
            default:
                return false;
            }
        });
    if (es != Acad::eOk)
        return es;
    // Flags 8, 16 and 64 mark 3-D polylines, polygon meshes and polyface meshes, which share the
    // POLYLINE name but are not 2-D polylines. All checks come before the first assignment below,
    // so rejected data leaves these members unchanged.
    if (normal.isZeroLength() || !validWidth(startWidth) || !validWidth(endWidth) ||
        !std::isfinite(thickness) || !std::isfinite(origin.z) || (flags & (8 | 16 | 64)) != 0)
        return filer->setError(Acad::eInvalidDxfCode, ACRX_T("\nError: invalid 2-D polyline data"));
    // The spline flag wins over the curve-fit flag, and any curve type other than 5 counts as
    // cubic. Flags 5 (1 + 4) with curve type 6 give a closed cubic spline.
    AcDb::Poly2dType type = AcDb::k2dSimplePoly;
    if ((flags & kSplineFitFlag) != 0)
        type = curveType == 5 ? AcDb::k2dQuadSplinePoly : AcDb::k2dCubicSplinePoly;
    else if ((flags & kCurveFitFlag) != 0)
        type = AcDb::k2dFitCurvePoly;
    m_type = type;
    m_closed = (flags & kClosedFlag) != 0;
    m_plinegen = (flags & kPlinegenFlag) != 0;
    m_defStartWidth = startWidth;
    m_defEndWidth = endWidth;
    m_thickness = thickness;
    m_elevation = origin.z;
    m_normal = normal.normal();
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeItem(AcDb::kDxfSubclass, ACRX_T("AcDb2dPolyline"));
    filer->writeInt16(AcDb::kDxfHasSubentities, 1);
    // x and y are always 0; z carries the elevation, which dxfInFields takes back from there.
    filer->writePoint3d(AcDb::kDxfXCoord, AcGePoint3d(0.0, 0.0, m_elevation));
    if (m_thickness != 0.0)
        filer->writeDouble(AcDb::kDxfThickness, m_thickness);
    // A closed cubic spline with linetype generation writes 1 + 4 + 128 = 133, and 6 in group 75.
    Adesk::Int16 flags = m_closed ? kClosedFlag : 0;
    if (m_type == AcDb::k2dFitCurvePoly)
        flags |= kCurveFitFlag;
    else if (m_type == AcDb::k2dQuadSplinePoly || m_type == AcDb::k2dCubicSplinePoly)
        flags |= kSplineFitFlag;
    if (m_plinegen)
        flags |= kPlinegenFlag;
    filer->writeInt16(AcDb::kDxfInt16, flags);
    if (m_defStartWidth != 0.0)
        filer->writeDouble(AcDb::kDxfReal, m_defStartWidth);
    if (m_defEndWidth != 0.0)
        filer->writeDouble(AcDb::kDxfTxtStyleXScale, m_defEndWidth);
    if (m_type == AcDb::k2dQuadSplinePoly || m_type == AcDb::k2dCubicSplinePoly)
        filer->writeInt16(static_cast<AcDb::DxfCode>(75), m_type == AcDb::k2dQuadSplinePoly ? 5 : 6);
    // A normal left out here is read back as +Z, the reader's default.
    if (vdhost::dxfWritesNormal(m_normal))
        filer->writeVector3d(AcDb::kDxfNormalX, m_normal);
    return filer->filerStatus();
}
