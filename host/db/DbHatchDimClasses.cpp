// Registration of the hatch, the image frame and wipeout and the dimensions, and their
// geometry for intersections: a hatch's loops, a wipeout's boundary, a dimension's lines and
// arcs (not its arrows and text). None of them extends.

#include "db/AcDb3PointAngularDimension.h"
#include "db/AcDbAlignedDimension.h"
#include "db/AcDbHatch.h"
#include "db/AcDbRadialDimension.h"
#include "db/AcDbRasterImage.h"
#include "db/AcDbRotatedDimension.h"
#include "db/AcDbWipeout.h"
#include "db/DbEntityClasses.h"
#include "db/DbEntityGeometry.h"
#include "db/DbHatchGeometry.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeMatrix3d.h"
#include "rx/RxClassRegistrar.h"

#include <cmath>

namespace
{
// Takes ownership of the curve. The piece keeps extended null and marker 0, so it does not extend
// and stands for the whole entity.
void addPiece(vdhost::DbEntityGeometry& out, AcGeCurve3d* curve)
{
    vdhost::DbGeometryPiece piece;
    piece.curve.reset(curve);
    out.pieces.push_back(std::move(piece));
}

bool hatchGeometry(const AcDbEntity& entity, vdhost::DbEntityGeometry& out)
{
    const AcDbHatch* hatch = AcDbHatch::cast(&entity);
    if (hatch == nullptr || hatch->numLoops() == 0)
        return false;
    const AcGeVector3d normal = hatch->normal();
    const AcGeMatrix3d ecs = AcGeMatrix3d::planeToWorld(normal);
    // Loop points are flat coordinates in the hatch's own plane; the elevation becomes their z
    // before the matrix takes them to world coordinates.
    const auto world = [&](const AcGePoint2d& p) { return ecs * AcGePoint3d(p.x, p.y, hatch->elevation()); };
    for (int i = 0; i < hatch->numLoops(); ++i)
        for (const AcDbHatch::Segment& s : hatch->loopSegments(i))
        {
            // A segment without length has no direction, and bulgeArc would divide by its zero
            // chord length.
            if (s.start.isEqualTo(s.end))
                continue;
            // bulgeArc also divides by the bulge, so straight segments must be handled before it
            // is called.
            if (s.bulge == 0.0)
            {
                addPiece(out, new AcGeLineSeg3d(world(s.start), world(s.end)));
                continue;
            }
            const vdhost::DbBulgeArc arc = vdhost::bulgeArc(s.start, s.end, s.bulge);
            // Counter-clockwise about the normal, or about its opposite for a clockwise arc.
            const AcGePoint3d center = world(arc.center);
            // Angles count from the direction of the start point, so the arc runs from 0 to the
            // size of its sweep. A bulge of -1 has sweep -pi and becomes 0 to pi about the
            // opposite normal.
            addPiece(out, new AcGeCircArc3d(center, arc.sweep > 0.0 ? normal : -normal,
                                            (world(s.start) - center).normal(), arc.radius, 0.0,
                                            std::fabs(arc.sweep)));
        }
    // False when every segment was skipped, so the caller does not take an empty result for a
    // described hatch.
    return !out.pieces.empty();
}

bool imageGeometry(const AcDbEntity& entity, vdhost::DbEntityGeometry& out)
{
    const AcDbRasterImage* image = AcDbRasterImage::cast(&entity);
    if (image == nullptr)
        return false;
    AcGePoint3dArray outline;
    image->getVertices(outline);
    for (int i = 0; i < outline.length(); ++i)
    {
        const AcGePoint3d& a = outline[i];
        // The modulo joins the last vertex to the first. If the outline already repeats its first
        // point at the end, that closing edge has no length and is dropped below.
        const AcGePoint3d& b = outline[(i + 1) % outline.length()];
        if (!a.isEqualTo(b))
            addPiece(out, new AcGeLineSeg3d(a, b));
    }
    return !out.pieces.empty();
}

bool dimensionGeometry(const AcDbEntity& entity, vdhost::DbEntityGeometry& out)
{
    const AcDbDimension* dimension = AcDbDimension::cast(&entity);
    AcDbDimension::Graphics graphics;
    // The null test comes first because getGraphics is called through the pointer.
    if (dimension == nullptr || !dimension->getGraphics(graphics))
        return false;
    for (const AcDbDimension::Graphics::Line& line : graphics.lines)
        if (!line.from.isEqualTo(line.to))
            addPiece(out, new AcGeLineSeg3d(line.from, line.to));
    // Each arc turns about the dimension's normal, starting at startVector and running through
    // sweep.
    for (const AcDbDimension::Graphics::Arc& arc : graphics.arcs)
        addPiece(out, new AcGeCircArc3d(arc.center, dimension->normal(), arc.startVector, arc.radius, 0.0,
                                        arc.sweep));
    return !out.pieces.empty();
}

// The order matters: the entity classes come first, and each base class precedes those derived
// from it, AcDbRasterImage before AcDbWipeout and AcDbDimension before the particular dimensions.
// The geometry functions are registered last because desc() is meaningful only once rxInit has
// run.
void registerHatchDimClasses()
{
    vdhost::registerDbEntityClasses();
    AcDbHatch::rxInit();
    AcDbRasterImage::rxInit();
    AcDbWipeout::rxInit();
    AcDbDimension::rxInit();
    AcDbAlignedDimension::rxInit();
    AcDbRotatedDimension::rxInit();
    AcDbRadialDimension::rxInit();
    AcDb3PointAngularDimension::rxInit();
    vdhost::registerEntityGeometry(AcDbHatch::desc(), &hatchGeometry);
    // AcDbWipeout has no function of its own and gets this one through its parent class, as the
    // particular dimensions get that of AcDbDimension.
    vdhost::registerEntityGeometry(AcDbRasterImage::desc(), &imageGeometry);
    vdhost::registerEntityGeometry(AcDbDimension::desc(), &dimensionGeometry);
}
} // namespace

// Its construction during static initialization hands the function to the registrar; nothing here
// calls it directly.
static vdhost::RxClassRegistrar s_hatchDimRegistrar(&registerHatchDimClasses);
