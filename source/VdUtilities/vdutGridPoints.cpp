/*
 * Lays a grid of points over a closed boundary and hands back those inside it. The boundary is
 * closed and flattened, or copied into a temporary polyline, and then measured along the grid's
 * direction twice: once for the grid's frame and once for a point beyond it. The frame's lower and
 * upper edges are divided at the same distances, and each pair of matching points carries one
 * column. Displacing and thinning come before the inside test, so a point pushed over the boundary
 * is dropped too.
 */
#include "vdutGridPoints.h"

#include "VdGePolyline3d.h"
#include "VdUtMathematics.h"
#include "vdutGeometry.h"
#include "vdutView.h"

#include "db/AcDb2dPolyline.h"
#include "db/AcDb3dPolyline.h"
#include "db/AcDbCircle.h"
#include "db/AcDbEllipse.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSpline.h"
#include "ed/acedOutput.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <random>

namespace
{
// The most points a grid may hold (24 bytes each, 400 MB), whatever it is thinned to later.
constexpr double kVdutGridMaxPoints = 16777216.0;

// The module's one generator, seeded with the time the module was loaded.
std::mt19937 g_vdutGridRandom(static_cast<std::mt19937::result_type>(std::time(nullptr)));

// The result may be 0 but stays under `below`, which has to be above 0; the callers pass a checked
// reach and a full turn.
double vdutGridRandomReal(double below)
{
    return std::uniform_real_distribution<double>(0.0, below)(g_vdutGridRandom);
}

// Both ends can be drawn, so there are `upTo` + 1 different results.
int vdutGridRandomInt(int upTo)
{
    return std::uniform_int_distribution<int>(0, upTo)(g_vdutGridRandom);
}

// The offset of the first column (or row) from the frame's edge for a base coordinate.
double vdutGridBaseOffset(double difference, double step)
{
    // fmod keeps the sign of the difference. With a step of 10, a base 23 from the edge gives 3 at
    // once, while one at -3 gives -3 and needs one more step to become 7, back inside the frame.
    double offset = std::fmod(difference, step);
    if (difference < 0.0)
        offset += step;
    return offset;
}

// Points along the segment at first, first + step, ... below its length.
bool vdutGridDivide(const AcGePoint3d& from, const AcGePoint3d& to, double step, double first,
                    AcArray<AcGePoint3d>& points)
{
    // The polyline takes x and y alone, so every grid point comes out at the polyline's zero
    // elevation. It lives on the stack and is never added to a database.
    AcDbPolyline segment(2);
    segment.addVertexAt(0, AcGePoint2d(from.x, from.y));
    segment.addVertexAt(1, AcGePoint2d(to.x, to.y));
    return vdutDivideCurve(points, &segment, step, first) != 0;
}
} // namespace

extern "C" int vdutGridPoints(AcDbEntity* boundary, double stepX, double stepY, double angle, int staggered,
                              AcArray<AcGePoint3d>& points, int displace, double minDistance, int alignment,
                              const double* basePoint, int thinOut, int percentKept)
{
    if (boundary == nullptr)
        return 0;
    // These four kinds are changed in place and deleted here; the 2-D and 3-D polylines are read
    // into a temporary instead and stay with the caller.
    const bool owned = AcDbPolyline::cast(boundary) != nullptr || AcDbCircle::cast(boundary) != nullptr ||
                       AcDbEllipse::cast(boundary) != nullptr || AcDbSpline::cast(boundary) != nullptr;
    if (!owned && AcDb2dPolyline::cast(boundary) == nullptr && AcDb3dPolyline::cast(boundary) == nullptr)
        return 0;
    // A step of 0 or less (or not a number) would never advance along the frame.
    if (!(stepX > 0.0) || !(stepY > 0.0) || !std::isfinite(stepX) || !std::isfinite(stepY))
    {
        // An owned boundary is deleted even when the call is refused, so the caller must not use
        // it again after an answer of 0 either.
        if (owned)
            delete boundary;
        return 0;
    }

    // The curve the points are tested against: the boundary itself, or a temporary polyline.
    std::unique_ptr<AcDbPolyline> temporary;
    AcDbEntity* area = boundary;
    if (auto* polyline = AcDbPolyline::cast(boundary))
    {
        polyline->setClosed(Adesk::kTrue);
        polyline->setElevation(0.0);
        if (polyline->numVerts() < 3)
        {
            delete boundary;
            return 0;
        }
    }
    else if (AcDb2dPolyline::cast(boundary) != nullptr || AcDb3dPolyline::cast(boundary) != nullptr)
    {
        if (AcDb2dPolyline::cast(boundary) != nullptr)
        {
            temporary = std::make_unique<AcDbPolyline>();
            AcDbEntity* source = boundary;
            // kFalse leaves the source's identity with it, since the caller goes on using that
            // polyline.
            if (temporary->convertFrom(source, Adesk::kFalse) != Acad::eOk)
                temporary.reset();
        }
        else
        {
            VdGePolyline3d plan;
            plan.ConvertFrom3dPolyline(AcDb3dPolyline::cast(boundary));
            // The unique_ptr takes over the polyline made by the conversion and frees it on each
            // way out.
            temporary.reset(plan.GetAcDbPolyline());
        }
        // Plain returns are enough in this branch: the boundary is not owned and the temporary
        // frees itself.
        if (temporary == nullptr)
            return 0;
        temporary->setClosed(Adesk::kTrue);
        if (temporary->numVerts() < 3)
            return 0;
        area = temporary.get();
    }
    else if (auto* circle = AcDbCircle::cast(boundary))
    {
        AcGePoint3d centre = circle->center();
        centre.z = 0.0;
        circle->setCenter(centre);
    }
    else if (auto* ellipse = AcDbEllipse::cast(boundary))
    {
        AcGePoint3d centre = ellipse->center();
        centre.z = 0.0;
        ellipse->setCenter(centre);
    }
    else if (auto* spline = AcDbSpline::cast(boundary))
    {
        // Closed through its start; the control points follow the flattened fit points.
        const int fitPoints = spline->numFitPoints();
        AcGePoint3d start;
        if (fitPoints > 0 && spline->getFitPointAt(0, start) == Acad::eOk)
            spline->insertFitPointAt(fitPoints, start);
        for (int i = 0; i < fitPoints; ++i)
        {
            AcGePoint3d p;
            if (spline->getFitPointAt(i, p) == Acad::eOk)
            {
                p.z = 0.0;
                spline->setFitPointAt(i, p);
            }
        }
    }
    // From here on each exit goes through this, so an owned boundary is deleted exactly once.
    // `area` may point to the boundary and must not be used afterwards.
    auto finish = [&](int result) {
        if (owned)
            delete boundary;
        return result;
    };

    // A point surely outside, and the grid's frame p0 (lower left), p1, p2, p3 (clockwise).
    AcDbPolyline outer;
    AcDbPolyline frame;
    if (vdutFindExtOfEntityUCS(area, &outer, angle, 0.1, 0.1) != Acad::eOk ||
        vdutFindExtOfEntityUCS(area, &frame, angle, 0.0, 0.0) != Acad::eOk)
        return finish(0);
    AcGePoint3d outside;
    AcGePoint3d p[4];
    outer.getPointAt(0, outside);
    for (unsigned int i = 0; i < 4; ++i)
        frame.getPointAt(i, p[i]);
    // The corners run clockwise from the lower left, so p0 to p3 is the direction across the
    // columns and p0 to p1 the direction along them.
    const double width = (p[3] - p[0]).length();
    const double height = (p[1] - p[0]).length();
    double gx = 0.0;
    double gy = 0.0;
    switch (alignment)
    {
    case 1:
        // The remainder goes to the lower side: a height of 25 with a step of 10 gives 5, which
        // leaves whole steps up to the upper edge.
        gy = std::fmod(height, stepY);
        break;
    case 2:
        gx = std::fmod(width, stepX);
        gy = std::fmod(height, stepY);
        break;
    case 3:
        gx = std::fmod(width, stepX);
        break;
    case 4:
        // Without a base point both offsets stay 0, which is the lower-left alignment.
        if (basePoint != nullptr)
        {
            gx = vdutGridBaseOffset(basePoint[0] - p[0].x, stepX);
            gy = vdutGridBaseOffset(basePoint[1] - p[0].y, stepY);
        }
        break;
    default:
        break;
    }

    // The grid's size before anything is allocated: columns along the width, points along a
    // column (an upper bound when staggered).
    const double columns0 = std::floor((width - gx) / stepX) + 1.0;
    const double rows0 = std::floor((height - gy) / stepY) + 1.0;
    // The test is negated so that a product that is not a number is refused as well. Counting in
    // doubles keeps a huge grid from overflowing before it is compared.
    if (!(columns0 * rows0 <= kVdutGridMaxPoints))
    {
        acutPrintf(L"\nThe grid of %.0f columns of %.0f points is too large: at most %.0f points.\n", columns0,
                   rows0, kVdutGridMaxPoints);
        return finish(0);
    }

    AcArray<AcGePoint3d> lower;
    AcArray<AcGePoint3d> upper;
    // Both edges use the same step and offset, so points of equal index face each other and the
    // columns run parallel to the frame's sides. A division that fails leaves its array empty, and
    // then there are no columns.
    vdutGridDivide(p[0], p[3], stepX, gx, lower);
    vdutGridDivide(p[1], p[2], stepX, gx, upper);
    AcArray<AcGePoint3d> grid;
    // Rounding can give one edge a point more than the other; a column needs both ends.
    const int columns = std::min(lower.length(), upper.length());
    for (int i = 0; i < columns; ++i)
    {
        // With stepY 10 and gy 0, even columns hold 0, 20, 40 and odd ones 10, 30, 50.
        const double step = staggered ? 2.0 * stepY : stepY;
        const double first = staggered && (i % 2) == 1 ? gy + stepY : gy;
        if (!vdutGridDivide(lower[i], upper[i], step, first, grid))
            break;
    }

    if (displace)
    {
        // Half of the spare distance goes to each neighbour. With steps of 10 and a minimum of 4
        // the reach is 3, so two points moving straight at each other still end more than 4 apart.
        const double reach = (std::min(stepX, stepY) - minDistance) / 2.0;
        if (reach > 0.0)
            for (int i = 0; i < grid.length(); ++i)
            {
                const double distance = vdutGridRandomReal(reach);
                const double turn = vdutGridRandomReal(2.0 * M_PI);
                grid[i] += AcGeVector3d(distance * std::cos(turn), distance * std::sin(turn), 0.0);
            }
    }

    if (thinOut)
    {
        const int count = grid.length();
        // For 200 points and 25 per cent the limit is 50. The draw runs from 0 to 200, so 51 of
        // 201 results keep a point, slightly above 25 per cent; at 100 per cent each draw passes.
        const long long limit = static_cast<long long>(count) * percentKept / 100;
        AcArray<AcGePoint3d> kept;
        for (int i = 0; i < count; ++i)
            if (limit >= vdutGridRandomInt(count))
                kept.append(grid[i]);
        grid = kept;
    }

    // Inside: an odd number of distinct crossings between the outside point and the point.
    for (int i = 0; i < grid.length(); ++i)
    {
        AcDbLine ray(outside, grid[i]);
        AcGePoint3dArray crossings;
        // kOnBothOperands counts crossings on the line itself and none on its extension past the
        // grid point. A point whose crossings cannot be computed is left out.
        if (ray.intersectWith(area, AcDb::kOnBothOperands, crossings) != Acad::eOk)
            continue;
        int result = 0;
        // A line through a vertex may meet both adjoining segments there; counted twice, that one
        // crossing would turn the parity round.
        VdUtMathematics::removeDuplicatesPoints3D(crossings, result, 1e-5);
        if (crossings.length() % 2 == 1)
            points.append(grid[i]);
    }
    // The answer is 1 even when no point fell inside; the caller has to look at the array.
    return finish(1);
}
