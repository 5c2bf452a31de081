#pragma once
// A vertex of a polygon mesh: a point in world coordinates.
//
// Filing: version (UInt32, 1), position, vertex type (Int16). DXF: 100 AcDbVertex, 100 AcDbPolygonMeshVertex,
// 10/20/30, 70 flags (64, with 8 for a surface fit vertex, 16 for a control vertex).

#include "db/AcDbVertex.h"
#include "ge/AcGePoint3d.h"

class AcDbPolygonMesh;

class AcDbPolygonMeshVertex : public AcDbVertex
{
public:
    ACRX_DECLARE_MEMBERS(AcDbPolygonMeshVertex);
    AcDbPolygonMeshVertex();
    explicit AcDbPolygonMeshVertex(const AcGePoint3d& position);
    ~AcDbPolygonMeshVertex() override;

    AcDb::Vertex3dType vertexType() const;
    Acad::ErrorStatus setVertexType(AcDb::Vertex3dType type);

    AcGePoint3d position() const;
    Acad::ErrorStatus setPosition(const AcGePoint3d& position);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
    // The mesh reads and sets its vertices without opening them.
    friend class AcDbPolygonMesh;

    AcGePoint3d m_position;
    AcDb::Vertex3dType m_type = AcDb::k3dSimpleVertex;
};
