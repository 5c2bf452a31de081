#pragma once
// A vertex of a polyface mesh: a point in world coordinates, numbered from 1 in the mesh.
//
// Filing: version (UInt32, 1), position. DXF: 100 AcDbVertex, 100 AcDbPolyFaceMeshVertex, 10/20/30,
// 70 flags (192).

#include "db/AcDbVertex.h"
#include "ge/AcGePoint3d.h"

class AcDbPolyFaceMesh;

class AcDbPolyFaceMeshVertex : public AcDbVertex
{
public:
    ACRX_DECLARE_MEMBERS(AcDbPolyFaceMeshVertex);
    AcDbPolyFaceMeshVertex();
    explicit AcDbPolyFaceMeshVertex(const AcGePoint3d& position);
    ~AcDbPolyFaceMeshVertex() override;

    AcGePoint3d position() const;
    Acad::ErrorStatus setPosition(const AcGePoint3d& position);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
    // The mesh reads and sets its vertices without opening them.
    friend class AcDbPolyFaceMesh;

    AcGePoint3d m_position;
};
