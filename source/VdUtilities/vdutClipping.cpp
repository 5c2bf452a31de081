// Clipping of polylines by a boundary and of segments by a rectangle.

#include "vdutClipping.h"

#include "VdMtMathematics.h"

#include "db/AcDbPolyline.h"
#include "ge/AcGeBoundBlock2d.h"
#include "ge/AcGeClipBoundary2d.h"
#include "ge/AcGePolyline2d.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// Polyline parameters (vertex k at k) closer than this are the same place.
constexpr double kClipParamTolerance = 1e-9;

double vdutClipParamAt(const AcDbPolyline& polyline, const AcGePoint2d& point)
{
    double param = 0.0;
    polyline.getParamAtPoint(AcGePoint3d(point.x, point.y, 0.0), param);
    return param;
}
} // namespace

int vdutClipPolyline(const AcGeClipBoundary2d& boundary, const AcGePolyline2d& polyline,
                     AcArray<AcGePolyline2d*>& pieces, bool keepInside)
{
    const int count = polyline.numFitPoints();
    AcGePoint2dArray raw;
    AcDbPolyline path(static_cast<unsigned int>(count));
    for (int i = 0; i < count; ++i)
    {
        raw.append(polyline.fitPointAt(i));
        path.addVertexAt(static_cast<unsigned int>(i), raw.last(), 0.0, -1.0, -1.0);
    }
    double endParam = 0.0;
    path.getEndParam(endParam);

    AcGePoint2dArray clipped;
    AcGe::ClipCondition condition = AcGe::kInvalid;
    AcGeIntArray labels;
    boundary.clipPolyline(raw, clipped, condition, &labels);

    std::vector<double> params;
    // An open polyline with no segment inside lies wholly outside, whether or not it winds
    // about the boundary.
    const bool allOutside = condition == AcGe::kAllSegmentsOutsideZeroWinds ||
                            condition == AcGe::kAllSegmentsOutsideOddWinds ||
                            condition == AcGe::kAllSegmentsOutsideEvenWinds;
    if (condition == AcGe::kInvalid || count == 0)
        return 0;
    if (condition == AcGe::kAllSegmentsInside && !keepInside)
        return 0;
    if (allOutside)
    {
        if (keepInside)
            return 0;
        params = {0.0, endParam};
    }
    else
    {
        // The start and end parameters of the runs of polyline that the clipping kept: a label
        // of 0 or more names a polyline segment, a negative one a piece of the boundary.
        const int n = clipped.length();
        bool runStarts = true;
        for (int i = 0; i < n && i < labels.length(); ++i)
        {
            if (i == n - 1)
                params.push_back(vdutClipParamAt(path, clipped[i]));
            else if (i + 1 < labels.length() && labels[i + 1] < 0)
            {
                if (labels[i] >= 0)
                {
                    params.push_back(vdutClipParamAt(path, clipped[i]));
                    runStarts = true;
                }
            }
            else
            {
                if (runStarts)
                    params.push_back(vdutClipParamAt(path, clipped[i]));
                runStarts = false;
            }
        }
        if (!keepInside && !params.empty())
        {
            // The runs between and around the inner ones.
            if (std::fabs(params.front()) <= kClipParamTolerance)
                params.erase(params.begin());
            else
                params.insert(params.begin(), 0.0);
            if (!params.empty() && std::fabs(params.back() - endParam) <= kClipParamTolerance)
                params.pop_back();
            else
                params.push_back(endParam);
        }
    }
    if (params.empty() || params.size() % 2 != 0)
        return 0;

    for (size_t k = 0; k + 1 < params.size(); k += 2)
    {
        const double t0 = params[k], t1 = params[k + 1];
        AcGePoint2dArray points;
        AcGePoint3d p;
        path.getPointAtParam(t0, p);
        points.append(AcGePoint2d(p.x, p.y));
        // The vertices strictly between the ends: a piece that ends on a vertex does not
        // repeat it.
        const int last = std::min(static_cast<int>(std::ceil(t1 - kClipParamTolerance)) - 1, count - 1);
        for (int v = std::max(static_cast<int>(std::floor(t0 + kClipParamTolerance)) + 1, 0); v <= last; ++v)
            points.append(raw[v]);
        path.getPointAtParam(t1, p);
        points.append(AcGePoint2d(p.x, p.y));
        pieces.append(new AcGePolyline2d(points));
    }
    return 1;
}

int vdutClipLine(const AcGeBoundBlock2d& rectangle, AcGePoint3d& start, AcGePoint3d& end)
{
    return VdMtMathematics::vdmtClipLine(rectangle, start, end);
}
