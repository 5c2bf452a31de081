// Duplicate removal, curve weeding by distance and point-chain weeding.

#include "vdutWeeding.h"

#include "VdMtRedirect.h"

#include "db/AcDb3dPolyline.h"
#include "db/AcDbArc.h"
#include "db/AcDbCircle.h"
#include "db/AcDbEllipse.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSpline.h"
#include "ge/AcGeContext.h"

#include <cmath>
#include <vector>

namespace
{
// Room the duplicate finder gets beyond the points themselves.
constexpr int kWeedingSpareRecords = 2000;
// Points of one weeding walk at most.
constexpr double kWeedingMaxPoints = 10000000.0;

// Marks and removes the duplicates of `count` records of `width` coordinates in place; gives
// the number kept.
int vdutRemoveDuplicateRecords(std::vector<double>& records, int width, int count)
{
    std::vector<char> marks(static_cast<size_t>(count) + kWeedingSpareRecords, 0);
    {
        std::vector<int> work(static_cast<size_t>(count) + kWeedingSpareRecords, 0);
        int xPlace = 1, yPlace = 2;
        double tolerance = 1e-19;
        VdMtRedirect::II_DENT(records.data(), &width, &xPlace, &yPlace, &count, &tolerance, marks.data(),
                              work.data());
    }
    int kept = count;
    int code = -9;
    VdMtRedirect::J_CLNT(records.data(), &width, &kept, &code, marks.data());
    return kept < 0 ? 0 : (kept > count ? count : kept);
}

// The distances from + k * t (k from firstK) below `to` of a stretch walked with `step`; with
// `equal` the step is shortened to divide the stretch evenly (a stretch shorter than the step
// then gets no point past its start). False when the walk would be too long.
bool vdutWeedingWalk(double from, double to, double step, bool equal, int firstK, std::vector<double>& out)
{
    const double length = to - from;
    double t = step;
    if (equal)
    {
        const double pieces = std::floor(length / step);
        if (!(pieces >= 1.0))
        {
            if (firstK == 0 && length > 0.0)
                out.push_back(from);
            return true;
        }
        t = length / pieces;
    }
    if (!(length / t <= kWeedingMaxPoints))
        return false;
    // The tolerance keeps a point that rounding puts just short of the end from repeating it.
    const double last = to - AcGeContext::gTol.equalPoint();
    for (int k = firstK; from + k * t < last || (k == 0 && length > 0.0); ++k)
        out.push_back(from + k * t);
    return true;
}

bool vdutPointsAtDistances(const AcDbCurve* curve, const std::vector<double>& distances,
                           std::vector<AcGePoint3d>& points)
{
    for (double d : distances)
    {
        AcGePoint3d p;
        if (curve->getPointAtDist(d, p) == Acad::eOk)
            points.push_back(p);
    }
    return true;
}

// Fills `points` along a spline; false when the walk would be too long.
bool vdutWeedSpline(const AcDbSpline* spline, double step, bool equal, std::vector<AcGePoint3d>& points)
{
    std::vector<AcGePoint3d> refs;
    if (spline->hasFitData())
    {
        for (int i = 0; i < spline->numFitPoints(); ++i)
        {
            AcGePoint3d p;
            if (spline->getFitPointAt(i, p) == Acad::eOk)
                refs.push_back(p);
        }
    }
    else
    {
        for (int i = 0; i < spline->numControlPoints(); ++i)
        {
            AcGePoint3d p, onCurve;
            if (spline->getControlPointAt(i, p) != Acad::eOk)
                continue;
            if (spline->getClosestPointTo(p, onCurve, Adesk::kFalse) == Acad::eOk)
                p = onCurve;
            refs.push_back(p);
        }
    }
    // A reference point the spline has no distance at gives no stretch.
    std::vector<AcGePoint3d> onSpline;
    std::vector<double> dist;
    for (const AcGePoint3d& r : refs)
    {
        double d = 0.0;
        if (spline->getDistAtPoint(r, d) == Acad::eOk)
        {
            onSpline.push_back(r);
            dist.push_back(d);
        }
    }
    if (onSpline.empty())
        return true;
    const bool closed = spline->isClosed();
    const size_t count = onSpline.size();
    points.push_back(onSpline[0]);
    double previous = dist[0];
    for (size_t i = 1; i < count; ++i)
    {
        std::vector<double> walk;
        if (closed && i + 1 == count)
        {
            double endParam = 0.0, total = 0.0;
            spline->getEndParam(endParam);
            spline->getDistAtParam(endParam, total);
            if (!vdutWeedingWalk(previous, total, step, equal, 1, walk))
                return false;
            vdutPointsAtDistances(spline, walk, points);
            break;
        }
        if (!vdutWeedingWalk(previous, dist[i], step, equal, 1, walk))
            return false;
        vdutPointsAtDistances(spline, walk, points);
        points.push_back(onSpline[i]);
        previous = dist[i];
    }
    return true;
}
} // namespace

int vdutRemoveDuplicatesPoints3D(AcArray<AcGePoint3d>& points)
{
    const int n = points.length();
    if (n < 2)
        return 0;
    std::vector<double> records(3 * (static_cast<size_t>(n) + kWeedingSpareRecords), 0.0);
    for (int i = 0; i < n; ++i)
    {
        records[3 * i] = points[i].x;
        records[3 * i + 1] = points[i].y;
        records[3 * i + 2] = points[i].z;
    }
    const int kept = vdutRemoveDuplicateRecords(records, 3, n);
    points.setLogicalLength(kept);
    for (int i = 0; i < kept; ++i)
        points[i].set(records[3 * i], records[3 * i + 1], records[3 * i + 2]);
    return 1;
}

int vdutRemoveDuplicatesPoints2D(AcArray<AcGePoint2d>& points)
{
    const int n = points.length();
    if (n < 2)
        return 0;
    std::vector<double> records(2 * (static_cast<size_t>(n) + kWeedingSpareRecords), 0.0);
    for (int i = 0; i < n; ++i)
    {
        records[2 * i] = points[i].x;
        records[2 * i + 1] = points[i].y;
    }
    const int kept = vdutRemoveDuplicateRecords(records, 2, n);
    points.setLogicalLength(kept);
    for (int i = 0; i < kept; ++i)
        points[i].set(records[2 * i], records[2 * i + 1]);
    return 1;
}

int vdutObjectWeeding(AcDbEntity* curve, AcDbEntity*& result, double step, int equalSteps)
{
    // A step that is not a positive number would walk without end.
    if (!(step > 0.0) || !std::isfinite(step))
        return 0;
    const bool equal = equalSteps != 0;
    std::vector<AcGePoint3d> points;
    std::vector<double> walk;
    if (auto* spline = AcDbSpline::cast(curve))
    {
        if (!vdutWeedSpline(spline, step, equal, points))
            return 0;
    }
    else if (AcDbEllipse::cast(curve) || AcDbArc::cast(curve))
    {
        const auto* c = static_cast<const AcDbCurve*>(curve);
        double endParam = 0.0, length = 0.0;
        c->getEndParam(endParam);
        c->getDistAtParam(endParam, length);
        if (!vdutWeedingWalk(0.0, length, step, equal, 0, walk))
            return 0;
        vdutPointsAtDistances(c, walk, points);
        AcGePoint3d end;
        const Acad::ErrorStatus es =
            AcDbEllipse::cast(curve) ? c->getPointAtDist(length, end) : c->getPointAtParam(endParam, end);
        if (es == Acad::eOk)
            points.push_back(end);
    }
    else if (auto* circle = AcDbCircle::cast(curve))
    {
        const double length = 2.0 * M_PI * circle->radius();
        if (!vdutWeedingWalk(0.0, length, step, equal, 0, walk))
            return 0;
        walk.push_back(length);
        vdutPointsAtDistances(circle, walk, points);
    }
    else
        return 0;

    bool flat = true;
    for (const AcGePoint3d& p : points)
        flat = flat && std::fabs(p.z - points.front().z) <= AcGeContext::gTol.equalPoint();
    if (flat && !points.empty())
    {
        auto* polyline = new AcDbPolyline(static_cast<unsigned int>(points.size()));
        for (size_t i = 0; i < points.size(); ++i)
            polyline->addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(points[i].x, points[i].y), 0.0, -1.0,
                                  -1.0);
        polyline->setElevation(points.front().z);
        result = polyline;
    }
    else
    {
        AcGePoint3dArray vertices;
        for (const AcGePoint3d& p : points)
            vertices.append(p);
        result = new AcDb3dPolyline(AcDb::k3dSimplePoly, vertices, Adesk::kFalse);
    }
    return 1;
}

int vdutWeedPointsByLineSeg(const AcArray<AcGePoint3d>& input, AcArray<AcGePoint3d>& output, double minLength,
                            double maxAngle)
{
    output.removeAll();
    const int n = input.length();
    const bool byLength = minLength > 1e-10;
    const bool byAngle = maxAngle > 1e-10;
    if (n < 3 || (!(minLength > 0.0) && !(maxAngle > 0.0)))
        return 0;
    const bool closed = input.first().isEqualTo(input.last());
    if (!closed)
        output.append(input.first());
    // Direction of a step in plan, 0 to 2 pi.
    auto direction = [](const AcGePoint3d& from, const AcGePoint3d& to)
    { return AcGeVector2d(to.x - from.x, to.y - from.y).angle(); };
    AcGePoint3d p;
    for (int i = closed ? 0 : 1; i <= n - 2; ++i)
    {
        p = input[i == 0 ? n - 2 : i - 1];
        const AcGePoint3d& c = input[i];
        AcGePoint3d next = input[i + 1];
        if (closed && i == n - 2)
        {
            if (output.isEmpty())
                return 0;
            next = output.first();
        }
        bool keep = true;
        if (byLength && p.distanceTo(c) < minLength)
            keep = false;
        else if (byAngle)
        {
            // The turn between the two directions, folded to 0 .. pi, so that directions on
            // either side of the X axis (near 0 and near 2 pi) count as close.
            double turn = std::fabs(direction(p, c) - direction(c, next));
            if (turn > M_PI)
                turn = 2.0 * M_PI - turn;
            keep = turn > maxAngle;
        }
        if (keep)
        {
            output.append(c);
            p = c;
        }
    }
    if (closed)
        output.append(output.first());
    else if (!input.last().isEqualTo(p))
        output.append(input.last());
    return 1;
}
