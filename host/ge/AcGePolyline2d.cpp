/*
 * Implements the planar polyline on a single array of vertices. The curve queries pass that array
 * to the GePolylineImpl templates, and closestPointTo combines paramOf with evalPoint. Offsetting
 * is worked out here: it cleans the vertices, shifts each piece sideways, builds a path of nodes
 * corner by corner, and turns the path into one new curve.
 */
#include "ge/AcGePolyline2d.h"

#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeCompositeCurve2d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/GePolylineImpl.h"

#include <cmath>
#include <vector>

AcGePolyline2d::AcGePolyline2d() = default;

AcGePolyline2d::AcGePolyline2d(const AcGePoint2dArray& points) : mPoints(points) {}

AcGePoint2d AcGePolyline2d::fitPointAt(int idx) const
{
    return GePolylineImpl::fitPointAt(mPoints, idx);
}

AcGePolyline2d& AcGePolyline2d::setFitPointAt(int idx, const AcGePoint2d& point)
{
    GePolylineImpl::setFitPointAt(mPoints, idx, point);
    return *this;
}

bool AcGePolyline2d::isEqualTo(const AcGeEntity2d& other, const AcGeTol& tol) const
{
    // The type check must come before the cast, which is unchecked.
    if (other.type() != AcGe::kPolyline2d)
        return false;
    return GePolylineImpl::isEqualTo(mPoints, static_cast<const AcGePolyline2d&>(other).mPoints, tol);
}

AcGePolyline2d& AcGePolyline2d::transformBy(const AcGeMatrix2d& xfm)
{
    GePolylineImpl::transformBy(mPoints, xfm);
    return *this;
}

void AcGePolyline2d::getInterval(AcGeInterval& range) const
{
    GePolylineImpl::getInterval(mPoints, range);
}

AcGePolyline2d& AcGePolyline2d::reverseParam()
{
    // With n vertices, the point at parameter t moves to n - 1 - t.
    mPoints.reverse();
    return *this;
}

int AcGePolyline2d::pieceOf(double param, double& local) const
{
    return GePolylineImpl::pieceOf(mPoints, param, local);
}

AcGePoint2d AcGePolyline2d::evalPoint(double param) const
{
    return GePolylineImpl::evalPoint(mPoints, param);
}

AcGePoint2d AcGePolyline2d::evalPoint(double param, int numDeriv, AcGeVector2dArray& derivArray) const
{
    return GePolylineImpl::evalPoint(mPoints, param, numDeriv, derivArray);
}

// The tolerance is not used: the closest point on straight pieces needs no iteration.
double AcGePolyline2d::paramOf(const AcGePoint2d& pnt, const AcGeTol&) const
{
    return GePolylineImpl::paramOf(mPoints, pnt);
}

AcGePoint2d AcGePolyline2d::closestPointTo(const AcGePoint2d& pnt, const AcGeTol& tol) const
{
    return evalPoint(paramOf(pnt, tol));
}

double AcGePolyline2d::length(double fromParam, double toParam, double) const
{
    return GePolylineImpl::length(mPoints, fromParam, toParam);
}

double AcGePolyline2d::paramAtLength(double datumParam, double length, bool posParamDir, double) const
{
    return GePolylineImpl::paramAtLength(mPoints, datumParam, length, posParamDir);
}

void AcGePolyline2d::getSamplePoints(double fromParam, double toParam, double, AcGePoint2dArray& pointArray,
                                     AcGeDoubleArray& paramArray) const
{
    GePolylineImpl::getSamplePoints(mPoints, fromParam, toParam, pointArray, paramArray);
}

void AcGePolyline2d::getSplitCurves(double param, AcGeCurve2d*& piece1, AcGeCurve2d*& piece2) const
{
    GePolylineImpl::getSplitCurves(*this, mPoints, param, piece1, piece2);
}

AcGeBoundBlock2d AcGePolyline2d::orthoBoundBlock() const
{
    return GePolylineImpl::orthoBoundBlock<AcGeBoundBlock2d>(mPoints);
}

AcGeBoundBlock2d AcGePolyline2d::orthoBoundBlock(const AcGeInterval& range) const
{
    return GePolylineImpl::orthoBoundBlock<AcGeBoundBlock2d>(mPoints, range);
}

namespace
{

// A point of the offset path; `arc` is set when the path runs on to the next point along an
// arc through `arcMid` (a fillet) rather than straight.
struct OffsetNode
{
    // Deliberately not explicit in use: the push_back({b}) calls below rely on this conversion.
    // `arcMid` has meaning only while `arc` is true.
    OffsetNode(const AcGePoint2d& p) : point(p) {}
    AcGePoint2d point;
    bool arc = false;
    AcGePoint2d arcMid;
};

// The z component of the 3D cross product: positive when b lies counterclockwise of a, and for
// unit vectors the sine of the angle between them.
double cross(const AcGeVector2d& a, const AcGeVector2d& b)
{
    return a.x * b.y - a.y * b.x;
}

} // namespace

void AcGePolyline2d::getTrimmedOffset(double distance, AcGeVoidPointerArray& offsetCurveList,
                                      AcGe::OffsetCrvExtType extensionType, const AcGeTol& tol) const
{
    // Each vertex is compared with the last one kept, so neighbours differ by more than the
    // tolerance and every piece has a usable direction.
    std::vector<AcGePoint2d> v;
    for (const AcGePoint2d& p : mPoints)
        if (v.empty() || !v.back().isEqualTo(p, tol))
            v.push_back(p);
    if (v.size() < 2)
        return;
    // A closed triangle has four entries, its first vertex being repeated. Three entries such as
    // A, B, A are a path out and back and stay open.
    const bool closed = v.size() >= 4 && v.front().isEqualTo(v.back(), tol);
    if (closed)
        v.pop_back();
    // Five entries of a closed square leave 4 vertices and 4 pieces; four entries of an open path
    // give 3 pieces. The modulo below wraps the last closed piece to vertex 0.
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
        // Nearly collinear pieces share one node, which also keeps the tiny `turn` out of the
        // division below.
        if (std::fabs(turn) <= tol.equalVector() && along > 0.0)
        {
            out.push_back({b});
            return;
        }
        // Pieces running on in the same direction have already returned, so a small `turn` here
        // means the path doubles back.
        const bool reversal = std::fabs(turn) <= tol.equalVector();
        // A left turn (turn > 0) with a positive distance offsets to the inside, where the pieces
        // overlap; opposite signs leave a gap. At distance 0 there is no gap and the intersection
        // is the vertex itself.
        const bool gap = reversal || turn * distance < 0.0;
        if (!gap || (extensionType == AcGe::kExtend && !reversal))
        {
            // Both offset lines carried to their intersection.
            const double t = cross(a - b, dir[j]) / turn;
            // For a corner at (4, 0) from +X to +Y and distance 1, b = (4, 1), a = (3, 0), turn =
            // 1 and t = -1, so the node is (3, 1).
            out.push_back({b + t * dir[i]});
            return;
        }
        if (extensionType == AcGe::kFillet)
        {
            // The two left normals add up to the corner's bisector, and the sign of `distance`
            // picks the side. At a reversal they cancel, so the arc goes round the tip, ahead of
            // the vertex in the direction of piece i.
            AcGeVector2d bis = dir[i].perpVector() + dir[j].perpVector();
            const AcGePoint2d mid =
                reversal ? vertex + std::fabs(distance) * dir[i] : vertex + distance * bis.normal();
            // The flag belongs to the node where the arc starts; the node pushed after it is the
            // arc's end.
            OffsetNode node{b};
            node.arc = true;
            node.arcMid = mid;
            out.push_back(node);
            out.push_back({a});
            return;
        }
        // Two plain nodes give a straight bridge: kChamfer, or kExtend at a reversal.
        out.push_back({b});
        out.push_back({a});
    };

    std::vector<OffsetNode> path;
    std::vector<OffsetNode> closing;
    if (closed)
    {
        // The joint at vertex 0 is computed first because the path has to start where that joint
        // ends. Its nodes are appended again at the end, so the last point equals the first.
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

    // Without arcs the nodes are simply the vertices of the result, which is allocated with new
    // and handed over through the list.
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
        // An arc is built whenever flagged, while straight pieces within the tolerance are
        // dropped.
        if (path[k].arc)
            pieces.push_back(new AcGeCircArc2d(from, path[k].arcMid, to));
        else if (!from.isEqualTo(to, tol))
            pieces.push_back(new AcGeLineSeg2d(from, to));
    }
    AcGeVoidPointerArray list;
    for (AcGeCurve2d* c : pieces)
        list.append(c);
    offsetCurveList.append(new AcGeCompositeCurve2d(list));
    // Relies on the composite having made its own copies of the pieces, since the temporaries end
    // here.
    for (AcGeCurve2d* c : pieces)
        delete c;
}
