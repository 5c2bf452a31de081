#pragma once
// A vertex of a 2-D polyline. Its position is in the polyline's coordinate system (ECS of the
// polyline's normal; z is the polyline's elevation once the vertex belongs to it), as the
// host keeps it; AcDb2dPolyline::vertexPosition gives the world point. The bulge is the
// tangent of a quarter of the included angle of the arc to the next vertex (positive:
// counter-clockwise about the normal). Widths are those at the start and end of the segment
// to the next vertex.
//
// Filing: version (UInt32, 1), position, bulge, start and end width, tangent, tangent used,
// vertex type (Int16), identifier (Int32). DXF: 100 AcDbVertex, 100 AcDb2dVertex, 10/20/30,
// 40, 41, 42 (each when not 0), 70 flags (1 curve fit vertex, 2 tangent used, 8 spline fit
// vertex, 16 spline control vertex), 50 tangent in degrees (when used), 91 (when not 0).

#include "db/AcDbVertex.h"
#include "ge/AcGePoint3d.h"

class AcDb2dPolyline;

class AcDb2dVertex : public AcDbVertex
{
public:
    ACRX_DECLARE_MEMBERS(AcDb2dVertex);
    AcDb2dVertex();
    AcDb2dVertex(const AcGePoint3d& position, double bulge = 0, double startWidth = 0, double endWidth = 0,
                 double tangent = 0, Adesk::Int32 vertexIdentifier = 0);
    ~AcDb2dVertex() override;

    AcDb::Vertex2dType vertexType() const;
    Acad::ErrorStatus setVertexType(AcDb::Vertex2dType type);

    AcGePoint3d position() const;
    Acad::ErrorStatus setPosition(const AcGePoint3d& position);

    double startWidth() const;
    Acad::ErrorStatus setStartWidth(double width);
    double endWidth() const;
    Acad::ErrorStatus setEndWidth(double width);

    double bulge() const;
    Acad::ErrorStatus setBulge(double bulge);

    // The curve-fit tangent direction (radians), used only when isTangentUsed.
    Adesk::Boolean isTangentUsed() const;
    Acad::ErrorStatus useTangent();
    Acad::ErrorStatus ignoreTangent();
    double tangent() const;
    Acad::ErrorStatus setTangent(double tangent);

    Adesk::Int32 vertexIdentifier() const;
    Acad::ErrorStatus setVertexIdentifier(Adesk::Int32 identifier);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
    // The polyline reads and sets its vertices' data without opening them, and keeps its
    // geometry until any 2-D vertex or polyline changes (this count).
    friend class AcDb2dPolyline;
    static inline Adesk::UInt64 s_changes = 0;

    AcGePoint3d m_position;
    double m_bulge = 0.0;
    double m_startWidth = 0.0;
    double m_endWidth = 0.0;
    double m_tangent = 0.0;
    bool m_tangentUsed = false;
    AcDb::Vertex2dType m_type = AcDb::k2dVertex;
    Adesk::Int32 m_identifier = 0;
};
