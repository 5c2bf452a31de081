/*
 * Keeps a grid of vertices in a DbVertexList beside the M and N sizes, closed flags, densities and
 * type that describe it. The sizes and the list are set independently and are compared only in
 * grid(), which drawing and exploding depend on. Extents and grips use collect() instead, so they
 * work on the plain vertex list even while the counts disagree. Changes to points go through
 * forEachForWrite on the list, and both DWG methods file the scalar fields before the vertices.
 */
#include "db/AcDbPolygonMesh.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbExtents.h"
#include "db/AcDbFace.h"
#include "db/AcDbObjectIterator.h"
#include "db/AcDbPolygonMeshVertex.h"
#include "db/AcDbSequenceEnd.h"
#include "db/DbDxfGroups.h"
#include "db/DbVertexList.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

// POLYLINE is also the DXF name of the polyface mesh; the AcDbPolygonMesh marker and the mesh flag
// identify this kind.
ACRX_DXF_DEFINE_MEMBERS(AcDbPolygonMesh, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, POLYLINE,
                        "")

namespace
{
constexpr Adesk::UInt32 kPolygonMeshVersion = 1;

// DXF polyline flags.
constexpr Adesk::Int16 kMClosedFlag = 1;
constexpr Adesk::Int16 kSmoothedFlag = 4;
constexpr Adesk::Int16 kMeshFlag = 16;
constexpr Adesk::Int16 kNClosedFlag = 32;

// Takes an int so that a raw number from a file can be tested before it is cast to the
// enumeration. The values are compared one by one because the enumerators are not a consecutive
// range.
bool validType(int type)
{
    return type == AcDb::kSimpleMesh || type == AcDb::kQuadSurfaceMesh || type == AcDb::kCubicSurfaceMesh ||
           type == AcDb::kBezierSurfaceMesh;
}

// The upper bound is the largest Int16. The callers here pass Int16 values, so in effect this
// turns away negative sizes; zero is allowed and is the size of a new mesh.
bool validSize(int size)
{
    return size >= 0 && size <= 32767;
}
} // namespace

// The list gets its owner and the one vertex class it is meant to hold; the unchecked casts in
// subTransformBy and subMoveGripPointsAt rely on that class.
AcDbPolygonMesh::AcDbPolygonMesh()
    : m_vertices(std::make_unique<vdhost::DbVertexList>(
          this, std::vector<const AcRxClass*>{AcDbPolygonMeshVertex::desc()}))
{
}

// Delegates to the default constructor so that m_vertices exists before vertices are appended. A
// constructor cannot return a status, so bad arguments are replaced: an unknown type becomes
// kSimpleMesh and a negative size becomes 0. The number of points is not compared with mSize x
// nSize here.
AcDbPolygonMesh::AcDbPolygonMesh(AcDb::PolyMeshType type, Adesk::Int16 mSize, Adesk::Int16 nSize,
                                 const AcGePoint3dArray& vertices, Adesk::Boolean mClosed,
                                 Adesk::Boolean nClosed)
    : AcDbPolygonMesh()
{
    m_type = validType(type) ? type : AcDb::kSimpleMesh;
    m_m = validSize(mSize) ? mSize : 0;
    m_n = validSize(nSize) ? nSize : 0;
    m_mClosed = mClosed;
    m_nClosed = nClosed;
    for (int i = 0; i < vertices.length(); ++i)
        m_vertices->appendMade(new AcDbPolygonMeshVertex(vertices[i]));
}

// Defaulted here and not in the header, because unique_ptr needs the complete DbVertexList to
// delete it and the header only declares that class.
AcDbPolygonMesh::~AcDbPolygonMesh() = default;

AcDb::PolyMeshType AcDbPolygonMesh::polyMeshType() const
{
    assertReadEnabled();
    return m_type;
}

Acad::ErrorStatus AcDbPolygonMesh::setPolyMeshType(AcDb::PolyMeshType type)
{
    // Tested before assertWriteEnabled, so a refused value leaves the object untouched. The size
    // and density setters follow the same order.
    if (!validType(type))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_type = type;
    return Acad::eOk;
}

Adesk::Int16 AcDbPolygonMesh::mSize() const
{
    assertReadEnabled();
    return m_m;
}

// Changes only the number, not the vertices. Going from 3 x 4 to 4 x 4 also takes four more
// vertices; until they are appended, grid() fails and the mesh neither draws nor explodes.
Acad::ErrorStatus AcDbPolygonMesh::setMSize(Adesk::Int16 size)
{
    if (!validSize(size))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_m = size;
    return Acad::eOk;
}

Adesk::Int16 AcDbPolygonMesh::nSize() const
{
    assertReadEnabled();
    return m_n;
}

Acad::ErrorStatus AcDbPolygonMesh::setNSize(Adesk::Int16 size)
{
    if (!validSize(size))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_n = size;
    return Acad::eOk;
}

Adesk::Boolean AcDbPolygonMesh::isMClosed() const
{
    assertReadEnabled();
    return m_mClosed;
}

// Adds no vertex: grid() repeats the first row when the geometry is built, so opening the mesh
// again has nothing to remove.
Acad::ErrorStatus AcDbPolygonMesh::makeMClosed()
{
    assertWriteEnabled();
    m_mClosed = true;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolygonMesh::makeMOpen()
{
    assertWriteEnabled();
    m_mClosed = false;
    return Acad::eOk;
}

Adesk::Boolean AcDbPolygonMesh::isNClosed() const
{
    assertReadEnabled();
    return m_nClosed;
}

Acad::ErrorStatus AcDbPolygonMesh::makeNClosed()
{
    assertWriteEnabled();
    m_nClosed = true;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolygonMesh::makeNOpen()
{
    assertWriteEnabled();
    m_nClosed = false;
    return Acad::eOk;
}

Adesk::Int16 AcDbPolygonMesh::mSurfaceDensity() const
{
    assertReadEnabled();
    return m_mDensity;
}

Acad::ErrorStatus AcDbPolygonMesh::setMSurfaceDensity(Adesk::Int16 density)
{
    // Both limits are included: 2 and 200 are accepted, 1 and 201 are not.
    if (density < 2 || density > 200)
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_mDensity = density;
    return Acad::eOk;
}

Adesk::Int16 AcDbPolygonMesh::nSurfaceDensity() const
{
    assertReadEnabled();
    return m_nDensity;
}

Acad::ErrorStatus AcDbPolygonMesh::setNSurfaceDensity(Adesk::Int16 density)
{
    if (density < 2 || density > 200)
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_nDensity = density;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolygonMesh::appendVertex(AcDbPolygonMeshVertex* vertex)
{
    // The id is needed only for the call and is discarded.
    AcDbObjectId id;
    return appendVertex(id, vertex);
}

// Inserts at the end of the list, which is the next free place in row order: with N = 4, the sixth
// vertex appended becomes row 1, column 1, counted from 0. The id is cleared first, so a null
// vertex leaves the caller with a null id and not an old one.
Acad::ErrorStatus AcDbPolygonMesh::appendVertex(AcDbObjectId& vertexId, AcDbPolygonMeshVertex* vertex)
{
    vertexId.setNull();
    if (vertex == nullptr)
        return Acad::eNullEntityPointer;
    assertWriteEnabled();
    return m_vertices->insert(m_vertices->size(), vertex, vertexId);
}

Acad::ErrorStatus AcDbPolygonMesh::openVertex(AcDbPolygonMeshVertex*& vertex, AcDbObjectId vertexId,
                                              AcDb::OpenMode mode, bool openErasedOne) const
{
    assertReadEnabled();
    return m_vertices->openVertex(vertex, vertexId, mode, openErasedOne);
}

Acad::ErrorStatus AcDbPolygonMesh::openSequenceEnd(AcDbSequenceEnd*& sequenceEnd, AcDb::OpenMode mode) const
{
    assertReadEnabled();
    return m_vertices->openSequenceEnd(sequenceEnd, mode);
}

AcDbObjectIterator* AcDbPolygonMesh::vertexIterator() const
{
    assertReadEnabled();
    return m_vertices->newIterator();
}

// The vertices follow the mesh only once the base class has agreed. The same flag is passed on, so
// unerasing the mesh also reaches its vertices.
Acad::ErrorStatus AcDbPolygonMesh::subErase(Adesk::Boolean erasing)
{
    const Acad::ErrorStatus es = AcDbEntity::subErase(erasing);
    return es != Acad::eOk ? es : m_vertices->erase(erasing);
}

// Appends the points in list order without clearing the output, so callers pass an empty vector. A
// false result can leave it partly filled, and it must not be used then.
bool AcDbPolygonMesh::collect(std::vector<AcGePoint3d>& points) const
{
    points.reserve(m_vertices->size());
    for (size_t i = 0; i < m_vertices->size(); ++i)
    {
        const AcDbPolygonMeshVertex* vertex = AcDbPolygonMeshVertex::cast(m_vertices->at(i));
        if (vertex == nullptr)
            return false;
        points.push_back(vertex->m_position);
    }
    return true;
}

bool AcDbPolygonMesh::grid(std::vector<AcGePoint3d>& points, int& rows, int& columns) const
{
    std::vector<AcGePoint3d> flat;
    // With fewer than two rows or columns there is no quadrilateral to build. The exact count test
    // also keeps the index computed below inside flat.
    if (!collect(flat) || m_m < 2 || m_n < 2 ||
        flat.size() != static_cast<size_t>(m_m) * static_cast<size_t>(m_n))
        return false;
    // A closed direction gets one extra line. A 3 x 4 mesh closed only in M gives 4 rows and 4
    // columns, so 16 points from 12 vertices.
    rows = m_m + (m_mClosed ? 1 : 0);
    columns = m_n + (m_nClosed ? 1 : 0);
    points.clear();
    points.reserve(static_cast<size_t>(rows) * static_cast<size_t>(columns));
    // The remainder wraps the extra line back to the start. In that 3 x 4 mesh, row 3 becomes 3 %
    // 3 = 0 and reads flat[0] to flat[3], while row 2, column 3 reads flat[2 * 4 + 3], the last
    // vertex.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            points.push_back(
                flat[static_cast<size_t>(r % m_m) * static_cast<size_t>(m_n) + static_cast<size_t>(c % m_n)]);
    return true;
}

Adesk::Boolean AcDbPolygonMesh::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    assertReadEnabled();
    std::vector<AcGePoint3d> points;
    int rows = 0, columns = 0;
    if (grid(points, rows, columns))
        worldDraw->geometry().mesh(static_cast<Adesk::UInt32>(rows), static_cast<Adesk::UInt32>(columns),
                                   points.data());
    // kTrue tells AcGi that no viewport-dependent drawing is needed; it is returned even when
    // grid() failed and nothing was drawn.
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbPolygonMesh::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    std::vector<AcGePoint3d> points;
    if (!collect(points))
        return Acad::eWasErased;
    // With no points there is nothing to add, and success would leave the caller with extents that
    // this mesh never set.
    if (points.empty())
        return Acad::eDegenerateGeometry;
    for (const AcGePoint3d& p : points)
        extents.addPoint(p);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolygonMesh::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    m_vertices->promote();
    return m_vertices->forEachForWrite(
        [&xform](AcDbVertex& v, size_t)
        {
            auto& vertex = static_cast<AcDbPolygonMeshVertex&>(v);
            // The point is changed through friend access, bypassing setPosition, so the write
            // check that setPosition would make has to be made here.
            vertex.assertWriteEnabled();
            vertex.m_position = xform * vertex.m_position;
            return Acad::eOk;
        });
}

// Makes (rows - 1) x (columns - 1) faces from the wrapped grid: a 3 x 4 mesh gives 6 when open, 9
// when closed in M and 12 when closed both ways. The new faces are handed to the caller through
// entitySet.
Acad::ErrorStatus AcDbPolygonMesh::subExplode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    std::vector<AcGePoint3d> points;
    int rows = 0, columns = 0;
    if (!grid(points, rows, columns))
        return Acad::eDegenerateGeometry;
    // Strides by the wrapped column count, not m_n, because points already includes the repeated
    // column.
    auto at = [&](int r, int c)
    { return points[static_cast<size_t>(r) * static_cast<size_t>(columns) + static_cast<size_t>(c)]; };
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < columns; ++c)
        {
            // The corners run around the quadrilateral; swapping the last two would make its
            // outline cross itself.
            auto* face = new AcDbFace(at(r, c), at(r, c + 1), at(r + 1, c + 1), at(r + 1, c));
            face->setPropertiesFrom(this);
            entitySet.append(face);
        }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolygonMesh::subGetGripPoints(AcGePoint3dArray& gripPoints,
                                                    AcDbIntArray& /*osnapModes*/,
                                                    AcDbIntArray& /*geomIds*/) const
{
    assertReadEnabled();
    std::vector<AcGePoint3d> points;
    if (!collect(points))
        return Acad::eWasErased;
    // The grip index equals the vertex position in the list, and subMoveGripPointsAt reads its
    // indices that way.
    for (const AcGePoint3d& p : points)
        gripPoints.append(p);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolygonMesh::subMoveGripPointsAt(const AcDbIntArray& indices,
                                                       const AcGeVector3d& offset)
{
    assertWriteEnabled();
    // All indices are checked and marked before a vertex moves, so a bad index changes no point.
    // Marking also makes duplicates harmless: indices 2, 2 move vertex 2 by offset once.
    std::vector<bool> moved(m_vertices->size(), false);
    for (int i = 0; i < indices.length(); ++i)
    {
        if (indices[i] < 0 || static_cast<size_t>(indices[i]) >= moved.size())
            return Acad::eInvalidIndex;
        moved[static_cast<size_t>(indices[i])] = true;
    }
    m_vertices->promote();
    return m_vertices->forEachForWrite(
        [&](AcDbVertex& v, size_t i)
        {
            if (moved[i])
            {
                auto& vertex = static_cast<AcDbPolygonMeshVertex&>(v);
                vertex.assertWriteEnabled();
                vertex.m_position += offset;
            }
            return Acad::eOk;
        });
}

Acad::ErrorStatus AcDbPolygonMesh::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    if (version > kPolygonMeshVersion)
        return Acad::eMakeMeProxy;
    // Everything is read into locals and reaches the members only after the checks and the vertex
    // list have succeeded. The read order must match dwgOutFields.
    Adesk::Int16 type = 0, m = 0, n = 0, mDensity = 6, nDensity = 6;
    bool mClosed = false, nClosed = false;
    filer->readInt16(&type);
    filer->readInt16(&m);
    filer->readInt16(&n);
    filer->readBool(&mClosed);
    filer->readBool(&nClosed);
    filer->readInt16(&mDensity);
    filer->readInt16(&nDensity);
    // One status check covers the run of reads above and comes before their values are used.
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    if (!validType(type) || !validSize(m) || !validSize(n))
        return Acad::eInvalidInput;
    // The vertices come last in the stream; if they fail, the mesh keeps its former sizes, flags
    // and type.
    if ((es = m_vertices->dwgIn(filer)) != Acad::eOk)
        return es;
    m_type = static_cast<AcDb::PolyMeshType>(type);
    m_m = m;
    m_n = n;
    m_mClosed = mClosed;
    m_nClosed = nClosed;
    m_mDensity = mDensity;
    m_nDensity = nDensity;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolygonMesh::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt32(kPolygonMeshVersion);
    filer->writeInt16(static_cast<Adesk::Int16>(m_type));
    filer->writeInt16(m_m);
    filer->writeInt16(m_n);
    filer->writeBool(m_mClosed);
    filer->writeBool(m_nClosed);
    filer->writeInt16(m_mDensity);
    filer->writeInt16(m_nDensity);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    return m_vertices->dwgOut(filer);
}

Acad::ErrorStatus AcDbPolygonMesh::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
    if (es != Acad::eOk)
        return es;
    // These values stand for groups the file omits. Starting flags at kMeshFlag lets a record
    // without group 70 pass the mesh test below as an open mesh.
    Adesk::Int16 flags = kMeshFlag, m = 0, n = 0, mDensity = 6, nDensity = 6, type = 0;
    es = vdhost::readDxfSubclass(filer, ACRX_T("AcDbPolygonMesh"),
                                 [&](const resbuf& item)
                                 {
                                     switch (item.restype)
                                     {
                                     case 70:
                                         flags = item.resval.rint;
                                         return true;
                                     case 71:
                                         m = item.resval.rint;
                                         return true;
                                     case 72:
                                         n = item.resval.rint;
                                         return true;
                                     case 73:
                                         mDensity = item.resval.rint;
                                         return true;
                                     case 74:
                                         nDensity = item.resval.rint;
                                         return true;
                                     case 75:
                                         type = item.resval.rint;
                                         return true;
                                     // Accepted and ignored: the mesh keeps no origin, subentity
                                     // flag or normal of its own.
                                     case 10:
                                     case 66:
                                     case 210:
                                         return true;
                                     default:
                                         return false;
                                     }
                                 });
    if (es != Acad::eOk)
        return es;
    // The mesh bit must be present, as POLYLINE covers other kinds too. The sizes are not compared
    // with the vertices here; grid() does that when geometry is needed.
    if ((flags & kMeshFlag) == 0 || !validSize(m) || !validSize(n) || !validType(type))
        return filer->setError(Acad::eInvalidDxfCode, ACRX_T("\nError: invalid polygon mesh data"));
    m_m = m;
    m_n = n;
    // Flags 49 = 16 + 1 + 32 closes both directions. The smoothed bit is not consulted, since
    // group 75 gives the exact type.
    m_mClosed = (flags & kMClosedFlag) != 0;
    m_nClosed = (flags & kNClosedFlag) != 0;
    m_mDensity = mDensity;
    m_nDensity = nDensity;
    m_type = static_cast<AcDb::PolyMeshType>(type);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolygonMesh::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeItem(AcDb::kDxfSubclass, ACRX_T("AcDbPolygonMesh"));
    filer->writeInt16(AcDb::kDxfHasSubentities, 1);
    // The point is a constant, and dxfInFields skips it; the real positions are in the vertices.
    filer->writePoint3d(AcDb::kDxfXCoord, AcGePoint3d::kOrigin);
    // Builds the flags by adding bits to the mesh bit: a cubic mesh closed in M only gives 16 + 1
    // + 4 = 21.
    Adesk::Int16 flags = kMeshFlag;
    if (m_mClosed)
        flags |= kMClosedFlag;
    if (m_nClosed)
        flags |= kNClosedFlag;
    if (m_type != AcDb::kSimpleMesh)
        flags |= kSmoothedFlag;
    filer->writeInt16(AcDb::kDxfInt16, flags);
    filer->writeInt16(static_cast<AcDb::DxfCode>(71), m_m);
    filer->writeInt16(static_cast<AcDb::DxfCode>(72), m_n);
    filer->writeInt16(static_cast<AcDb::DxfCode>(73), m_mDensity);
    filer->writeInt16(static_cast<AcDb::DxfCode>(74), m_nDensity);
    filer->writeInt16(static_cast<AcDb::DxfCode>(75), static_cast<Adesk::Int16>(m_type));
    return filer->filerStatus();
}
