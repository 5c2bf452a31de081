// Registration of the simple curves and the point, and their geometry for intersections.

#include "db/AcDbArc.h"
#include "db/AcDbCircle.h"
#include "db/AcDbEllipse.h"
#include "db/AcDbLine.h"
#include "db/AcDbPoint.h"
#include "db/AcDbViewport.h"
#include "db/AcDbRay.h"
#include "db/AcDbXline.h"
#include "db/DbEntityClasses.h"
#include "db/DbEntityGeometry.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeRay3d.h"
#include "rx/RxClassRegistrar.h"

#include <memory>

namespace
{
constexpr double kTwoPi = 6.28318530717958647692;

// Adds one piece to out and hands it both raw pointers, so callers allocate with new and do not
// delete. A null extended is passed by shapes that have nothing further to extend to.
void addCurve(vdhost::DbEntityGeometry& out, AcGeCurve3d* curve, AcGeCurve3d* extended)
{
    vdhost::DbGeometryPiece segment;
    segment.curve.reset(curve);
    segment.extended.reset(extended);
    out.pieces.push_back(std::move(segment));
}

// A line segment extends to its infinite line.
bool lineGeometry(const AcDbEntity& entity, vdhost::DbEntityGeometry& out)
{
    const AcDbLine* line = AcDbLine::cast(&entity);
    // A line whose ends coincide, within the default tolerance of isEqualTo, has no direction from
    // which to build the infinite line, so it yields no geometry and out stays untouched.
    if (line == nullptr || line->startPoint().isEqualTo(line->endPoint()))
        return false;
    addCurve(out, new AcGeLineSeg3d(line->startPoint(), line->endPoint()),
             new AcGeLine3d(line->startPoint(), line->endPoint()));
    return true;
}

// An arc extends to its full circle.
bool arcGeometry(const AcDbEntity& entity, vdhost::DbEntityGeometry& out)
{
    const AcDbArc* arc = AcDbArc::cast(&entity);
    if (arc == nullptr)
        return false;
    auto* curve = new AcGeCircArc3d(arc->geArc());
    // Copied before its angles are widened, so the first curve keeps the arc's own range. An arc
    // from 0 to a quarter turn gives that arc plus a circle of 0 to kTwoPi with the same centre,
    // normal and radius.
    auto* circle = new AcGeCircArc3d(*curve);
    circle->setAngles(0.0, kTwoPi);
    addCurve(out, curve, circle);
    return true;
}

bool circleGeometry(const AcDbEntity& entity, vdhost::DbEntityGeometry& out)
{
    const AcDbCircle* circle = AcDbCircle::cast(&entity);
    if (circle == nullptr)
        return false;
    // Already a full circle, so there is no extended curve.
    addCurve(out, new AcGeCircArc3d(circle->center(), circle->normal(), circle->radius()), nullptr);
    return true;
}

// An elliptical arc extends to its whole ellipse.
bool ellipseGeometry(const AcDbEntity& entity, vdhost::DbEntityGeometry& out)
{
    const AcDbEllipse* ellipse = AcDbEllipse::cast(&entity);
    if (ellipse == nullptr || ellipse->isNull())
        return false;
    // The flag asks newEllipseCurve for the whole ellipse instead of the entity's own range. A
    // closed ellipse already covers it and passes null.
    addCurve(out, vdhost::newEllipseCurve(*ellipse, false),
             ellipse->isClosed() ? nullptr : vdhost::newEllipseCurve(*ellipse, true));
    return true;
}

bool xlineGeometry(const AcDbEntity& entity, vdhost::DbEntityGeometry& out)
{
    const AcDbXline* xline = AcDbXline::cast(&entity);
    if (xline == nullptr)
        return false;
    // Infinite both ways already, hence no extended curve.
    addCurve(out, new AcGeLine3d(xline->basePoint(), xline->unitDir()), nullptr);
    return true;
}

// A ray extends backwards to its whole line.
bool rayGeometry(const AcDbEntity& entity, vdhost::DbEntityGeometry& out)
{
    const AcDbRay* ray = AcDbRay::cast(&entity);
    if (ray == nullptr)
        return false;
    // Both curves share base point and direction; the extended one merely adds the half behind the
    // base point.
    addCurve(out, new AcGeRay3d(ray->basePoint(), ray->unitDir()),
             new AcGeLine3d(ray->basePoint(), ray->unitDir()));
    return true;
}

void registerSimpleCurveClasses()
{
    // Base entity classes go first, because a class's rxInit needs its parent registered. The
    // geometry functions come last, since they are keyed by the class descriptors that the rxInit
    // calls create.
    vdhost::registerDbEntityClasses();
    AcDbLine::rxInit();
    AcDbArc::rxInit();
    AcDbCircle::rxInit();
    AcDbEllipse::rxInit();
    AcDbXline::rxInit();
    AcDbRay::rxInit();
    // The point and the viewport are registered as classes only; no geometry function is given for
    // them here.
    AcDbPoint::rxInit();
    AcDbViewport::rxInit();
    vdhost::registerEntityGeometry(AcDbLine::desc(), &lineGeometry);
    vdhost::registerEntityGeometry(AcDbArc::desc(), &arcGeometry);
    vdhost::registerEntityGeometry(AcDbCircle::desc(), &circleGeometry);
    vdhost::registerEntityGeometry(AcDbEllipse::desc(), &ellipseGeometry);
    vdhost::registerEntityGeometry(AcDbXline::desc(), &xlineGeometry);
    vdhost::registerEntityGeometry(AcDbRay::desc(), &rayGeometry);
}
} // namespace

// Constructed during static initialization, which hands the function above to the registrar
// without any explicit call from elsewhere in this code.
static vdhost::RxClassRegistrar s_simpleCurveRegistrar(&registerSimpleCurveClasses);
