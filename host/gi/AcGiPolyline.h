#pragma once
// A polyline handed whole to AcGiGeometry::polyline and polyPolyline: its vertices (owned by
// the caller), an optional normal, the selection marker of its first segment (-1 for the
// current marker on every segment; otherwise segment i gets base + i) and how the linetype
// runs over it.

#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "rx/AdeskTypes.h"

class AcGiPolyline
{
public:
    enum LinetypeGeneration
    {
        kPerSegment = 0,
        kEndToEnd = 1
    };

    AcGiPolyline() = default;
    AcGiPolyline(Adesk::UInt32 nbPoints, const AcGePoint3d* vertexList, const AcGeVector3d* normal = nullptr,
                 Adesk::GsMarker baseSubEntMarker = -1)
        : m_count(nbPoints), m_vertices(vertexList), m_normal(normal), m_baseMarker(baseSubEntMarker)
    {
    }

    Adesk::UInt32 points() const { return m_count; }
    const AcGePoint3d* vertexList() const { return m_vertices; }
    const AcGeVector3d* normal() const { return m_normal; }
    Adesk::GsMarker baseSubEntMarker() const { return m_baseMarker; }
    LinetypeGeneration linetypeGen() const { return m_linetypeGen; }
    void setLinetypeGen(LinetypeGeneration generation) { m_linetypeGen = generation; }

private:
    Adesk::UInt32 m_count = 0;
    const AcGePoint3d* m_vertices = nullptr;
    const AcGeVector3d* m_normal = nullptr;
    Adesk::GsMarker m_baseMarker = -1;
    LinetypeGeneration m_linetypeGen = kPerSegment;
};
