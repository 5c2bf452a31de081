// A gas bibb: a bar across the line at its vertex.
#include "VdDbGasBibb.h"

#include "VdDbNet.h"
#include "vdntGasSymbols.h"

#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

VdDbGasBibb::VdDbGasBibb(VdDbNet* ownerNet) : VdDbVertex(ownerNet) {}

VdDbGasBibb::~VdDbGasBibb() = default;

VdDbVertex::TypeVertex VdDbGasBibb::typeVertex() const
{
    return kGasBibb;
}

int VdDbGasBibb::isKindOf(TypeVertex kind) const
{
    return kind == kGasBibb || VdDbVertex::isKindOf(kind) != 0 ? 1 : 0;
}

int VdDbGasBibb::draw3d(AcGiWorldDraw* draw) const
{
    return draw2d(draw);
}

int VdDbGasBibb::draw2d(AcGiWorldDraw* draw) const
{
    const VdDbNet* net = ownerNet();
    if (isVirtualMode() != 0 || draw == nullptr || net == nullptr)
        return 1;
    const double s = outputScale();
    const AcGePoint3d p = coordinate3d();
    const AcGePoint3d at(p.x, p.y, 0.0);
    double d = 0.0;
    net->getDistAtPoint(at, d);
    // The direction of the line one unit on (one unit back at the end).
    AcGeVector3d v;
    AcGePoint3d q;
    if (net->getPointAtDist(d + 1.0, q) == Acad::eOk)
        v = (AcGePoint3d(q.x, q.y, 0.0) - at) * s;
    else if (net->numVerts() == 1 || net->getPointAtDist(d - 1.0, q) != Acad::eOk)
        v = AcGeVector3d::kXAxis * s;
    else
        v = (AcGePoint3d(q.x, q.y, 0.0) - at) * s;
    const AcGeVector3d w = v.perpVector();
    const AcGePoint3d e1 = at + w * 1.5;
    const AcGePoint3d e2 = at - w * 1.5;
    const Adesk::UInt16 color = static_cast<Adesk::UInt16>(net->colorIndex());
    if (draw->isDragging())
    {
        AcDbLine bar(e1, e2);
        bar.setColorIndex(color);
        bar.setLayer(draw->subEntityTraits().layerId());
        draw->geometry().draw(&bar);
        return 1;
    }
    AcDbPolyline bar;
    bar.addVertexAt(0, AcGePoint2d(e1.x, e1.y));
    bar.addVertexAt(1, AcGePoint2d(e2.x, e2.y));
    bar.setConstantWidth(vdnt::gasOutlineWidth(*net));
    bar.setColorIndex(color);
    bar.setLayer(draw->subEntityTraits().layerId());
    draw->geometry().draw(&bar);
    return 1;
}
