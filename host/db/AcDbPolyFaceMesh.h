#pragma once
// A polyface mesh: vertices (AcDbPolyFaceMeshVertex, numbered from 1) and faces
// (AcDbFaceRecord) that name them. Vertices and faces are owned as a 2-D polyline's vertices
// are (see AcDb2dPolyline.h); the list keeps the vertices first, then the faces.
//
// Drawing: the visible edges of each face (face k with the GS marker k, from 1); hidden edges
// are not drawn. Explode: an AcDbFace per face
// record with its edge visibility.
//
// Filing: version (UInt32, 1), then the list as the polylines file it. DXF: POLYLINE with 100
// AcDbPolyFaceMesh, 66 1, 10/20/30 (origin), 70 64, 71 vertex count, 72 face count; the
// vertices, the face records and SEQEND follow.

#include "db/AcDbEntity.h"

#include <memory>
#include <vector>

class AcDbFaceRecord;
class AcDbObjectIterator;
class AcDbPolyFaceMeshVertex;
class AcDbSequenceEnd;
class AcDbVertex;
namespace vdhost
{
class DbVertexList;
} // namespace vdhost

class AcDbPolyFaceMesh : public AcDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(AcDbPolyFaceMesh);
    AcDbPolyFaceMesh();
    ~AcDbPolyFaceMesh() override;

    Adesk::Int16 numVertices() const;
    Adesk::Int16 numFaces() const;

    // A vertex goes after the other vertices (before the faces), a face at the end. The ids are
    // null for a non-resident mesh.
    Acad::ErrorStatus appendVertex(AcDbPolyFaceMeshVertex* vertex);
    Acad::ErrorStatus appendVertex(AcDbObjectId& vertexId, AcDbPolyFaceMeshVertex* vertex);
    Acad::ErrorStatus appendFaceRecord(AcDbFaceRecord* face);
    Acad::ErrorStatus appendFaceRecord(AcDbObjectId& faceId, AcDbFaceRecord* face);
    Acad::ErrorStatus openVertex(AcDbVertex*& vertex, AcDbObjectId vertexId, AcDb::OpenMode mode,
                                 bool openErasedOne = false) const;
    Acad::ErrorStatus openSequenceEnd(AcDbSequenceEnd*& sequenceEnd, AcDb::OpenMode mode) const;
    // Vertices, then faces.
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
    // The vertex points and the faces (each: corner vertex indices from 0, -1 unused, and
    // hidden-edge flags); faces naming a missing vertex are left out. False when an item
    // cannot be read.
    struct Face
    {
        int corners[4];
        Adesk::UInt8 hidden;
    };
    bool collect(std::vector<AcGePoint3d>& points, std::vector<Face>* faces) const;

    std::unique_ptr<vdhost::DbVertexList> m_items;
};
