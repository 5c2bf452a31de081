#pragma once
// A polygon mesh: M rows of N vertices (AcDbPolygonMeshVertex, row by row), open or closed in
// either direction. Vertices are owned as a 2-D polyline's vertices are (see AcDb2dPolyline.h).
// Smoothed types are kept and filed; the geometry is the simple mesh of the vertices.
//
// Drawing: an AcGi mesh of the vertices (a closed direction repeats its first row or column
// at the end); a mesh whose vertex count is not M x N draws nothing. Explode: an AcDbFace per
// quadrilateral.
//
// Filing: version (UInt32, 1), type, M and N (Int16), M and N closed, the smooth densities
// (Int16), then the vertices as the polylines file them. DXF: POLYLINE with 100
// AcDbPolygonMesh, 66 1, 10/20/30 (origin), 70 (16, with 1 closed in M, 32 closed in N, 4
// smoothed), 71 M, 72 N, 73/74 densities, 75 type; the vertices and SEQEND follow.

#include "db/AcDbEntity.h"

#include <memory>
#include <vector>

class AcDbObjectIterator;
class AcDbPolygonMeshVertex;
class AcDbSequenceEnd;
namespace vdhost
{
class DbVertexList;
} // namespace vdhost

class AcDbPolygonMesh : public AcDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(AcDbPolygonMesh);
    AcDbPolygonMesh();
    // vertices row by row, mSize rows of nSize.
    AcDbPolygonMesh(AcDb::PolyMeshType type, Adesk::Int16 mSize, Adesk::Int16 nSize,
                    const AcGePoint3dArray& vertices, Adesk::Boolean mClosed = Adesk::kTrue,
                    Adesk::Boolean nClosed = Adesk::kTrue);
    ~AcDbPolygonMesh() override;

    AcDb::PolyMeshType polyMeshType() const;
    Acad::ErrorStatus setPolyMeshType(AcDb::PolyMeshType type);
    Adesk::Int16 mSize() const;
    Acad::ErrorStatus setMSize(Adesk::Int16 size);
    Adesk::Int16 nSize() const;
    Acad::ErrorStatus setNSize(Adesk::Int16 size);
    Adesk::Boolean isMClosed() const;
    Acad::ErrorStatus makeMClosed();
    Acad::ErrorStatus makeMOpen();
    Adesk::Boolean isNClosed() const;
    Acad::ErrorStatus makeNClosed();
    Acad::ErrorStatus makeNOpen();
    Adesk::Int16 mSurfaceDensity() const;
    Acad::ErrorStatus setMSurfaceDensity(Adesk::Int16 density);
    Adesk::Int16 nSurfaceDensity() const;
    Acad::ErrorStatus setNSurfaceDensity(Adesk::Int16 density);

    Acad::ErrorStatus appendVertex(AcDbPolygonMeshVertex* vertex);
    Acad::ErrorStatus appendVertex(AcDbObjectId& vertexId, AcDbPolygonMeshVertex* vertex);
    Acad::ErrorStatus openVertex(AcDbPolygonMeshVertex*& vertex, AcDbObjectId vertexId, AcDb::OpenMode mode,
                                 bool openErasedOne = false) const;
    Acad::ErrorStatus openSequenceEnd(AcDbSequenceEnd*& sequenceEnd, AcDb::OpenMode mode) const;
    AcDbObjectIterator* vertexIterator() const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
    // A grip per vertex.
    Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    using AcDbEntity::subGetGripPoints;
    using AcDbEntity::subMoveGripPointsAt;
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

private:
    bool collect(std::vector<AcGePoint3d>& points) const;
    // The grid with closed directions wrapped; false unless the mesh holds M x N vertices.
    bool grid(std::vector<AcGePoint3d>& points, int& rows, int& columns) const;

    std::unique_ptr<vdhost::DbVertexList> m_vertices;
    AcDb::PolyMeshType m_type = AcDb::kSimpleMesh;
    Adesk::Int16 m_m = 0;
    Adesk::Int16 m_n = 0;
    bool m_mClosed = false;
    bool m_nClosed = false;
    Adesk::Int16 m_mDensity = 6;
    Adesk::Int16 m_nDensity = 6;
};
