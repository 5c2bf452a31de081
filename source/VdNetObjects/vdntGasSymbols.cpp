// The triangles of the gas fittings.
#include "vdntGasSymbols.h"

#include "VdDbNet.h"
#include "vdobFunctions.h"

#include "db/AcDbHatch.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGeVector2d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

namespace vdnt
{
double gasOutlineWidth(const VdDbNet& net)
{
    // The scale comes from the working database, not from the net's own. Scale 2, linetype scale
    // 0.5 and line width 0.4 give 0.4.
    return vdobGetOutputScale(acdbHostApplicationServices()->workingDatabase()) * net.linetypeScale() *
           net.shaftLineWidth();
}

AcGePoint3d gasPointBefore(const VdDbNet& net, const AcGePoint3d& at)
{
    double d = 0.0;
    net.getDistAtPoint(at, d);
    AcGePoint3d q;
    // At line distance 5 the point at distance 4 is returned. At 0.4 the wanted distance is -0.6;
    // when that call fails, the extension below is used.
    if (net.getPointAtDist(d - 1.0, q) == Acad::eOk)
        return AcGePoint3d(q.x, q.y, 0.0);
    AcGePoint2d start;
    net.getPointAt(0, start);
    AcGeVector2d u = -AcGeVector2d::kXAxis;
    if (net.numVerts() > 1)
    {
        AcGePoint2d second;
        net.getPointAt(1, second);
        // Points from the second vertex back through the first, away from the line. With vertices
        // (0,0) and (10,0) and an output scale of 2 the result is (-2,0).
        u = start - second;
    }
    // Coincident vertices give a zero vector, which has no direction to normalize; the result is
    // then the start point itself.
    if (u.length() > 0.0)
        u.normalize();
    u *= vdobGetOutputScale(acdbHostApplicationServices()->workingDatabase());
    return AcGePoint3d(start.x + u.x, start.y + u.y, 0.0);
}

void drawGasTriangle(AcGiWorldDraw* draw, const VdDbNet& net, const AcGePoint3d& p, const AcGePoint3d& q,
                     bool filled)
{
    const double s = vdobGetOutputScale(acdbHostApplicationServices()->workingDatabase());
    const AcGePoint3d base(q.x, q.y, 0.0);
    const AcGeVector3d v = (AcGePoint3d(p.x, p.y, 0.0) - base) * s;
    const AcGeVector3d n = v.normal();
    const AcGeVector3d w = v.perpVector();
    // n has unit length, so the apex stays 2.6 from the base whatever the scale. With v of length
    // 1 the base is 3 wide, making the triangle nearly equilateral.
    const AcGePoint3d apex = base + n * 2.6;
    const AcGePoint3d e1 = base + w * 1.5;
    const AcGePoint3d e2 = base - w * 1.5;
    const Adesk::UInt16 color = static_cast<Adesk::UInt16>(net.colorIndex());
    const AcDbObjectId layer = draw->subEntityTraits().layerId();
    if (filled)
    {
        AcGePoint2dArray loop;
        // The first corner is repeated to close the hatch boundary.
        for (const AcGePoint3d& corner : {e1, e2, apex, e1})
            loop.append(AcGePoint2d(corner.x, corner.y));
        // One bulge per loop vertex; 0.0 makes its side straight.
        AcGeDoubleArray bulges;
        for (int i = 0; i < loop.length(); ++i)
            bulges.append(0.0);
        AcDbHatch hatch;
        hatch.setNormal(AcGeVector3d::kZAxis);
        hatch.setElevation(0.0);
        hatch.setPattern(AcDbHatch::kPreDefined, L"SOLID");
        hatch.setHatchStyle(AcDbHatch::kNormal);
        hatch.setColorIndex(color);
        hatch.setLayer(layer);
        hatch.appendLoop(AcDbHatch::kExternal | AcDbHatch::kPolyline, loop, bulges);
        // Has to follow appendLoop, because the fill is computed from the loops present.
        hatch.evaluateHatch();
        draw->geometry().draw(&hatch);
    }
    if (draw->isDragging())
    {
        const AcGePoint3d corners[3] = {e1, e2, apex};
        for (int i = 0; i < 3; ++i)
        {
            // The modulo joins the last corner back to the first: 0-1, 1-2, 2-0.
            AcDbLine side(corners[i], corners[(i + 1) % 3]);
            side.setColorIndex(color);
            side.setLayer(layer);
            draw->geometry().draw(&side);
        }
        return;
    }
    AcDbPolyline outline;
    outline.addVertexAt(0, AcGePoint2d(e1.x, e1.y));
    outline.addVertexAt(1, AcGePoint2d(e2.x, e2.y));
    outline.addVertexAt(2, AcGePoint2d(apex.x, apex.y));
    outline.setClosed(true);
    // Drawn after the hatch, so the wide outline lies over the edge of the fill.
    outline.setConstantWidth(gasOutlineWidth(net));
    outline.setColorIndex(color);
    outline.setLayer(layer);
    draw->geometry().draw(&outline);
}
} // namespace vdnt
