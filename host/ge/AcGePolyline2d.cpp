#include "ge/AcGePolyline2d.h"

#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeCompositeCurve2d.h"
#include "ge/AcGeLineSeg2d.h"

#include <algorithm>
#include <cmath>
#include <vector>

AcGePolyline2d::AcGePolyline2d() = default;

AcGePolyline2d::AcGePolyline2d(const AcGePoint2dArray& points) : mPoints(points) {}

AcGePoint2d AcGePolyline2d::fitPointAt(int idx) const
{
    if (idx < 0 || idx >= mPoints.length())
        return AcGePoint2d::kOrigin;
    return mPoints[idx];
}

AcGePolyline2d& AcGePolyline2d::setFitPointAt(int idx, const AcGePoint2d& point)
{
    if (idx >= 0 && idx < mPoints.length())
        mPoints[idx] = point;
    return *this;
}

bool AcGePolyline2d::isEqualTo(const AcGeEntity2d& other, const AcGeTol& tol) const
{
    if (other.type() != AcGe::kPolyline2d)
        return false;
    const auto& o = static_cast<const AcGePolyline2d&>(other);
    if (o.mPoints.length() != mPoints.length())
        return false;
    for (int i = 0; i < mPoints.length(); ++i)
        if (!mPoints[i].isEqualTo(o.mPoints[i], tol))
            return false;
    return true;
}

AcGePolyline2d& AcGePolyline2d::transformBy(const AcGeMatrix2d& xfm)
{
    for (AcGePoint2d& p : mPoints)
        p.transformBy(xfm);
    return *this;
}

void AcGePolyline2d::getInterval(AcGeInterval& range) const
{
    range.set(0.0, mPoints.length() > 1 ? mPoints.length() - 1.0 : 0.0);
}

AcGePolyline2d& AcGePolyline2d::reverseParam()
{
    mPoints.reverse();
    return *this;
}

int AcGePolyline2d::pieceOf(double param, double& local) const
{
    const int last = mPoints.length() - 2;
    int i = 0;
    if (last > 0)
        i = param >= last ? last : (param <= 0.0 ? 0 : static_cast<int>(std::floor(param)));
    local = param - i;
    return i;
}

AcGePoint2d AcGePolyline2d::evalPoint(double param) const
{
    const int n = mPoints.length();
    if (n == 0)
        return AcGePoint2d::kOrigin;
    if (n == 1)
        return mPoints[0];
    double local = 0.0;
    const int i = pieceOf(param, local);
    return mPoints[i] + (mPoints[i + 1] - mPoints[i]) * local;
}

AcGePoint2d AcGePolyline2d::evalPoint(double param, int numDeriv, AcGeVector2dArray& derivArray) const
{
    derivArray.setLogicalLength(0);
    double local = 0.0;
    const int i = pieceOf(param, local);
    for (int k = 1; k <= numDeriv; ++k)
        derivArray.append(k == 1 && mPoints.length() > 1 ? mPoints[i + 1] - mPoints[i] : AcGeVector2d());
    return evalPoint(param);
}

double AcGePolyline2d::paramOf(const AcGePoint2d& pnt, const AcGeTol&) const
{
    const int n = mPoints.length();
    double best = 0.0;
    double bestDist = n > 0 ? mPoints[0].distanceTo(pnt) : 0.0;
    for (int i = 0; i + 1 < n; ++i)
    {
        const AcGeVector2d v = mPoints[i + 1] - mPoints[i];
        const double len2 = v.lengthSqrd();
        const double s = len2 > 0.0 ? std::clamp((pnt - mPoints[i]).dotProduct(v) / len2, 0.0, 1.0) : 0.0;
        const double d = (mPoints[i] + v * s).distanceTo(pnt);
        if (d < bestDist)
        {
            bestDist = d;
            best = i + s;
        }
    }
    return best;
}

AcGePoint2d AcGePolyline2d::closestPointTo(const AcGePoint2d& pnt, const AcGeTol& tol) const
{
    return evalPoint(paramOf(pnt, tol));
}

namespace
{

// Arc length from parameter 0 to `param` along the polyline (negative before the start; the
// end pieces continue beyond the ends).
double lengthTo(const AcGePoint2dArray& pts, double param)
{
    const int n = pts.length();
    if (n < 2)
        return 0.0;
    const int last = n - 2;
    int i = param >= last ? last : (param <= 0.0 ? 0 : static_cast<int>(std::floor(param)));
    double s = 0.0;
    for (int k = 0; k < i; ++k)
        s += pts[k].distanceTo(pts[k + 1]);
    return s + (param - i) * pts[i].distanceTo(pts[i + 1]);
}

} // namespace

double AcGePolyline2d::length(double fromParam, double toParam, double) const
{
    return std::fabs(lengthTo(mPoints, toParam) - lengthTo(mPoints, fromParam));
}

double AcGePolyline2d::paramAtLength(double datumParam, double length, bool posParamDir, double) const
{
    const int n = mPoints.length();
    if (n < 2)
        return 0.0;
    double total = 0.0;
    for (int k = 0; k + 1 < n; ++k)
        total += mPoints[k].distanceTo(mPoints[k + 1]);
    const double datum = std::clamp(datumParam, 0.0, n - 1.0);
    const double target = std::clamp(lengthTo(mPoints, datum) + (posParamDir ? length : -length), 0.0, total);
    double s = 0.0;
    for (int k = 0; k + 1 < n; ++k)
    {
        const double piece = mPoints[k].distanceTo(mPoints[k + 1]);
        if (piece > 0.0 && target <= s + piece)
            return k + std::clamp((target - s) / piece, 0.0, 1.0);
        s += piece;
    }
    // At the very end (or a polyline of zero length): the last parameter or the datum.
    return total > 0.0 ? n - 1.0 : datum;
}

void AcGePolyline2d::getSamplePoints(double fromParam, double toParam, double, AcGePoint2dArray& pointArray,
                                     AcGeDoubleArray& paramArray) const
{
    const double lo = std::min(fromParam, toParam);
    const double hi = std::max(fromParam, toParam);
    pointArray.setLogicalLength(0);
    paramArray.setLogicalLength(0);
    pointArray.append(evalPoint(lo));
    paramArray.append(lo);
    for (int i = static_cast<int>(std::floor(lo)) + 1; i < hi && i < mPoints.length(); ++i)
    {
        if (i <= lo || i < 0)
            continue;
        pointArray.append(mPoints[i]);
        paramArray.append(i);
    }
    if (hi > lo)
    {
        pointArray.append(evalPoint(hi));
        paramArray.append(hi);
    }
}

void AcGePolyline2d::getSplitCurves(double param, AcGeCurve2d*& piece1, AcGeCurve2d*& piece2) const
{
    piece1 = nullptr;
    piece2 = nullptr;
    const int n = mPoints.length();
    constexpr double kSnap = 1e-12;
    if (n < 2 || param <= kSnap)
    {
        piece2 = copy();
        return;
    }
    if (param >= n - 1 - kSnap)
    {
        piece1 = copy();
        return;
    }
    double local = 0.0;
    const int i = pieceOf(param, local);
    AcGePoint2dArray first;
    AcGePoint2dArray second;
    for (int k = 0; k <= i; ++k)
        first.append(mPoints[k]);
    if (local <= kSnap)
    {
        second.append(mPoints[i]);
    }
    else
    {
        const AcGePoint2d at = local >= 1.0 - kSnap ? mPoints[i + 1] : evalPoint(param);
        first.append(at);
        second.append(at);
    }
    for (int k = i + 1; k < n; ++k)
        if (k > i + 1 || local < 1.0 - kSnap)
            second.append(mPoints[k]);
    piece1 = new AcGePolyline2d(first);
    piece2 = new AcGePolyline2d(second);
}

AcGeBoundBlock2d AcGePolyline2d::orthoBoundBlock() const
{
    if (mPoints.isEmpty())
        return AcGeBoundBlock2d();
    AcGeBoundBlock2d box(mPoints[0], mPoints[0]);
    for (const AcGePoint2d& p : mPoints)
        box.extend(p);
    return box;
}

AcGeBoundBlock2d AcGePolyline2d::orthoBoundBlock(const AcGeInterval& range) const
{
    double lo = 0.0;
    double hi = mPoints.length() > 1 ? mPoints.length() - 1.0 : 0.0;
    if (range.isBoundedBelow())
        lo = range.lowerBound();
    if (range.isBoundedAbove())
        hi = range.upperBound();
    AcGePoint2dArray points;
    AcGeDoubleArray params;
    getSamplePoints(lo, hi, 0.0, points, params);
    AcGeBoundBlock2d box(points[0], points[0]);
    for (const AcGePoint2d& p : points)
        box.extend(p);
    return box;
}

namespace
{

// A point of the offset path; `arc` is set when the path runs on to the next point along an
// arc through `arcMid` (a fillet) rather than straight.
struct OffsetNode
{
    OffsetNode(const AcGePoint2d& p) : point(p) {}
    AcGePoint2d point;
    bool arc = false;
    AcGePoint2d arcMid;
};

double cross(const AcGeVector2d& a, const AcGeVector2d& b)
{
    return a.x * b.y - a.y * b.x;
}

} // namespace

void AcGePolyline2d::getTrimmedOffset(double distance, AcGeVoidPointerArray& offsetCurveList,
                                      AcGe::OffsetCrvExtType extensionType, const AcGeTol& tol) const
{
    std::vector<AcGePoint2d> v;
    for (const AcGePoint2d& p : mPoints)
        if (v.empty() || !v.back().isEqualTo(p, tol))
            v.push_back(p);
    if (v.size() < 2)
        return;
    const bool closed = v.size() >= 4 && v.front().isEqualTo(v.back(), tol);
    if (closed)
        v.pop_back();
    const int numPieces = static_cast<int>(closed ? v.size() : v.size() - 1);
    const int nv = static_cast<int>(v.size());
    std::vector<AcGeVector2d> dir(numPieces);
    for (int i = 0; i < numPieces; ++i)
        dir[i] = (v[(i + 1) % nv] - v[i]).normal();
    auto startOf = [&](int i) { return v[i] + distance * dir[i].perpVector(); };
    auto endOf = [&](int i) { return v[(i + 1) % nv] + distance * dir[i].perpVector(); };

    // The nodes that join piece i to piece j at their common vertex.
    auto joint = [&](int i, int j, std::vector<OffsetNode>& out)
    {
        const AcGePoint2d vertex = v[j];
        const double turn = cross(dir[i], dir[j]);
        const double along = dir[i].dotProduct(dir[j]);
        const AcGePoint2d b = endOf(i);
        const AcGePoint2d a = startOf(j);
        if (std::fabs(turn) <= tol.equalVector() && along > 0.0)
        {
            out.push_back({b});
            return;
        }
        const bool reversal = std::fabs(turn) <= tol.equalVector();
        const bool gap = reversal || turn * distance < 0.0;
        if (!gap || (extensionType == AcGe::kExtend && !reversal))
        {
            // Both offset lines carried to their intersection.
            const double t = cross(a - b, dir[j]) / turn;
            out.push_back({b + t * dir[i]});
            return;
        }
        if (extensionType == AcGe::kFillet)
        {
            AcGeVector2d bis = dir[i].perpVector() + dir[j].perpVector();
            const AcGePoint2d mid =
                reversal ? vertex + std::fabs(distance) * dir[i] : vertex + distance * bis.normal();
            OffsetNode node{b};
            node.arc = true;
            node.arcMid = mid;
            out.push_back(node);
            out.push_back({a});
            return;
        }
        out.push_back({b});
        out.push_back({a});
    };

    std::vector<OffsetNode> path;
    std::vector<OffsetNode> closing;
    if (closed)
    {
        joint(numPieces - 1, 0, closing);
        path.push_back({closing.back().point});
    }
    else
    {
        path.push_back({startOf(0)});
    }
    for (int i = 0; i + 1 < numPieces; ++i)
        joint(i, i + 1, path);
    if (closed)
        path.insert(path.end(), closing.begin(), closing.end());
    else
        path.push_back({endOf(numPieces - 1)});

    if (extensionType != AcGe::kFillet)
    {
        AcGePoint2dArray points;
        for (const OffsetNode& node : path)
            points.append(node.point);
        offsetCurveList.append(new AcGePolyline2d(points));
        return;
    }
    std::vector<AcGeCurve2d*> pieces;
    for (size_t k = 0; k + 1 < path.size(); ++k)
    {
        const AcGePoint2d& from = path[k].point;
        const AcGePoint2d& to = path[k + 1].point;
        if (path[k].arc)
            pieces.push_back(new AcGeCircArc2d(from, path[k].arcMid, to));
        else if (!from.isEqualTo(to, tol))
            pieces.push_back(new AcGeLineSeg2d(from, to));
    }
    AcGeVoidPointerArray list;
    for (AcGeCurve2d* c : pieces)
        list.append(c);
    offsetCurveList.append(new AcGeCompositeCurve2d(list));
    for (AcGeCurve2d* c : pieces)
        delete c;
}
