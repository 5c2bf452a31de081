// The curve protocol of the 3-D street: it answers as the plan polyline of its axis; extending
// by a parameter uses the 3-D axis polyline; splitting carries each vertex's cross section into
// the piece's library.

#include "VdDbStreet3D.h"

#include "VdDb3dPolyline.h"

#include "db/AcDbExtents.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSpline.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
template <class Query> Acad::ErrorStatus onAxis3d(const VdDbStreet3D* street, Query query)
{
    AcDbPolyline* raw = nullptr;
    if (street->CreateAxesPoly(raw) != 1 || raw == nullptr)
        return Acad::eDegenerateGeometry;
    const std::unique_ptr<AcDbPolyline> axis(raw);
    return query(*axis);
}
} // namespace

Acad::ErrorStatus VdDbStreet3D::getArea(double& areaValue) const
{
    assertReadEnabled();
    areaValue = area(1, 1) + area(1, -1);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbStreet3D::subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                                 AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                                 Adesk::GsMarker otherGsMarker) const
{
    assertReadEnabled();
    return onAxis3d(this, [&](const AcDbPolyline& axis)
                    { return axis.intersectWith(entity, intType, points, thisGsMarker, otherGsMarker); });
}

Acad::ErrorStatus VdDbStreet3D::subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                                 const AcGePlane& projPlane, AcGePoint3dArray& points,
                                                 Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const
{
    assertReadEnabled();
    return onAxis3d(this, [&](const AcDbPolyline& axis)
                    { return axis.intersectWith(entity, intType, projPlane, points, thisGsMarker, otherGsMarker); });
}

// A new piece on this street's layer.
VdDbStreet3D* VdDbStreet3D::newPiece() const
{
    auto* piece = new VdDbStreet3D;
    piece->setLayer(layerId());
    return piece;
}

// A copy of vertex record `at` for the piece, with its section in the piece's library, moved to
// the axis point at param (with move, unless that is the vertex's own parameter); null when the
// axis has no point there.
VdRsStreetVertex* VdDbStreet3D::pieceVertex(VdDbStreet3D* piece, int at, double param, bool move,
                                            const AcArray<double>& vertexParam) const
{
    AcGePoint3d point = m_vertices[at]->getVertex();
    if (move && param != vertexParam[at] && getPointAtParam(param, point) != Acad::eOk)
        return nullptr;
    VdRsStreetVertex* copy = m_vertices[at]->clone();
    copy->setVertex(AcGePoint3d(point.x, point.y, 0.0));
    if (const VdRsStreetSection::COneSection* section = m_section.findSection(copy->getSectionIndex()))
        copy->setSectionIndex(piece->m_section.appendSection(*section));
    copy->setOwnerDbObject(piece);
    return copy;
}
