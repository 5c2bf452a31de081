#pragma once
// A face of a polyface mesh: up to four vertex numbers (1-based in the mesh's vertex list, 0
// for an unused fourth corner) with per-edge visibility. Edge i runs from corner i to the next
// used corner.
//
// Filing: version (UInt32, 1), the four vertex numbers (Int16), the hidden-edge flags (UInt8).
// DXF: 100 AcDbVertex, 100 AcDbFaceRecord, 10/20/30 (origin), 70 128, 71..74 the vertex
// numbers, negative for a hidden edge starting there.

#include "db/AcDbVertex.h"

class AcDbPolyFaceMesh;

class AcDbFaceRecord : public AcDbVertex
{
public:
    ACRX_DECLARE_MEMBERS(AcDbFaceRecord);
    AcDbFaceRecord();
    AcDbFaceRecord(Adesk::Int16 vtx0, Adesk::Int16 vtx1, Adesk::Int16 vtx2, Adesk::Int16 vtx3,
                   Adesk::Boolean e0vis = Adesk::kTrue, Adesk::Boolean e1vis = Adesk::kTrue,
                   Adesk::Boolean e2vis = Adesk::kTrue, Adesk::Boolean e3vis = Adesk::kTrue);
    ~AcDbFaceRecord() override;

    // Corner and edge indices 0..3 (eInvalidIndex otherwise); vertex numbers are not negative.
    Acad::ErrorStatus getVertexAt(Adesk::UInt16 faceIndex, Adesk::Int16& vertexNumber) const;
    Acad::ErrorStatus setVertexAt(Adesk::UInt16 faceIndex, Adesk::Int16 vertexNumber);
    Acad::ErrorStatus isEdgeVisibleAt(Adesk::UInt16 faceIndex, Adesk::Boolean& visible) const;
    Acad::ErrorStatus makeEdgeVisibleAt(Adesk::UInt16 faceIndex);
    Acad::ErrorStatus makeEdgeInvisibleAt(Adesk::UInt16 faceIndex);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
    friend class AcDbPolyFaceMesh;

    Adesk::Int16 m_vertices[4] = {0, 0, 0, 0};
    Adesk::UInt8 m_hidden = 0;
};
