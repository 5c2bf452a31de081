#pragma once
// A vertex of a 3-D polyline: a point in world coordinates.
//
// Filing: version (UInt32, 1), position, vertex type (Int16). DXF: 100 AcDbVertex, 100
// AcDb3dPolylineVertex, 10/20/30, 70 flags (32, with 8 for a spline fit vertex, 16 for a
// spline control vertex).

#include "db/AcDbVertex.h"
#include "ge/AcGePoint3d.h"

class AcDb3dPolyline;

class AcDb3dPolylineVertex : public AcDbVertex
{
public:
    ACRX_DECLARE_MEMBERS(AcDb3dPolylineVertex);
    AcDb3dPolylineVertex();
    explicit AcDb3dPolylineVertex(const AcGePoint3d& position);
    ~AcDb3dPolylineVertex() override;

    AcDb::Vertex3dType vertexType() const;
    Acad::ErrorStatus setVertexType(AcDb::Vertex3dType type);
    AcGePoint3d position() const;
    Acad::ErrorStatus setPosition(const AcGePoint3d& position);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
    // The polyline reads and sets its vertices without opening them, and keeps its geometry
    // until any 3-D vertex or polyline changes (this count).
    friend class AcDb3dPolyline;
    static inline Adesk::UInt64 s_changes = 0;

    AcGePoint3d m_position;
    AcDb::Vertex3dType m_type = AcDb::k3dSimpleVertex;
};
