// Build method 1 of the 2-D slope: strokes at equal spacing along the crest, each aimed at a
// smooth guide curve through the middle of the slope, so that they turn gradually around the
// crest's corners. The guide curve is fitted through the midpoints of one provisional stroke
// per crest vertex, cast along the crest's bisecting normal there, and one from the middle of
// each crest curve, square to it. Each station aims at the guide's point nearest to it; the
// strokes keep the crest's order along the toe. The region outlines come from the mathematics
// module.
//
// Every crest vertex has a slot for its provisional stroke; a slot stays empty when the ray
// misses the toe, and the stations of a crest curve whose end slots are not both filled are
// aimed along the crest's normal instead of at the guide curve.

#include "VdDbSlope2d.h"

#include "VdMtSlope.h"

#include "ed/acedOutput.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeInterval.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeNurbCurve3d.h"
#include "ge/AcGeRay3d.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace vdDbSlope2dGuideCurve
{
constexpr double kZeroLength = 1e-10;

using CurveList = std::vector<std::unique_ptr<AcGeCurve3d>>;

// One curve per line or arc segment of the polyline, with the index of its first vertex.
void edgeCurves(const VdDb3dPolyline& polyline, int segments, CurveList& curves, std::vector<int>* firstVertex)
{
    for (int m = 0; m < segments; ++m)
    {
        if (polyline.segType(m) == VdDb3dPolyline::kLine)
        {
            auto line = std::make_unique<AcGeLineSeg3d>();
            if (polyline.getLineSegAt(m, *line) != Acad::eOk)
                continue;
            curves.push_back(std::move(line));
        }
        else if (polyline.segType(m) == VdDb3dPolyline::kArc)
        {
            auto arc = std::make_unique<AcGeCircArc3d>();
            if (polyline.getArcSegAt(m, *arc) != Acad::eOk)
                continue;
            curves.push_back(std::move(arc));
        }
        else
            continue;
        if (firstVertex != nullptr)
            firstVertex->push_back(m);
    }
}

// The direction of travel of segment m at the vertex (its start when leaving, its end when
// arriving); false for a segment that is neither a line nor an arc.
bool travelDirection(const VdDb3dPolyline& polyline, int m, const AcGePoint3d& at, AcGeVector3d& direction)
{
    if (polyline.segType(m) == VdDb3dPolyline::kLine)
    {
        AcGeLineSeg3d line;
        if (polyline.getLineSegAt(m, line) != Acad::eOk)
            return false;
        direction = line.direction();
        return true;
    }
    if (polyline.segType(m) == VdDb3dPolyline::kArc)
    {
        AcGeCircArc3d arc;
        AcGeLine3d tangent;
        if (polyline.getArcSegAt(m, arc) != Acad::eOk || !arc.tangent(at, tangent))
            return false;
        direction = -tangent.direction();
        return true;
    }
    return false;
}

AcGeVector3d planVector(const AcGeVector3d& v)
{
    return AcGeVector3d(v.x, v.y, 0.0);
}

bool apartInPlan(const AcGeLineSeg3d& a, const AcGeLineSeg3d& b)
{
    const AcGePoint3d a0 = a.startPoint(), a1 = a.endPoint(), b0 = b.startPoint(), b1 = b.endPoint();
    const double margin = 1e-6 * (1.0 + std::fabs(a0.x) + std::fabs(a0.y) + std::fabs(b0.x) + std::fabs(b0.y));
    return std::max(a0.x, a1.x) + margin < std::min(b0.x, b1.x) || std::max(b0.x, b1.x) + margin < std::min(a0.x, a1.x) ||
           std::max(a0.y, a1.y) + margin < std::min(b0.y, b1.y) || std::max(b0.y, b1.y) + margin < std::min(a0.y, a1.y);
}

// The parameter in [lo, hi] of the curve's point nearest to p in plan: the nearest of 16
// samples, refined by golden-section search between its neighbours (a few dozen evaluations,
// whatever the curve's length).
double nearestInPlan(const AcGeCurve3d& curve, const AcGePoint3d& p, double lo, double hi)
{
    auto distance = [&](double t)
    {
        const AcGePoint3d q = curve.evalPoint(t);
        return std::hypot(q.x - p.x, q.y - p.y);
    };
    constexpr int kSamples = 16;
    const double h = (hi - lo) / kSamples;
    double best = lo, bestDistance = distance(lo);
    for (int k = 1; k <= kSamples; ++k)
    {
        const double t = k == kSamples ? hi : lo + k * h;
        const double d = distance(t);
        if (d < bestDistance)
        {
            best = t;
            bestDistance = d;
        }
    }
    double a = std::max(lo, best - h), b = std::min(hi, best + h);
    const double ratio = 0.5 * (std::sqrt(5.0) - 1.0);
    for (int i = 0; i < 40 && b - a > 1e-12 * (1.0 + std::fabs(b)); ++i)
    {
        const double c = b - ratio * (b - a), d = a + ratio * (b - a);
        if (distance(c) < distance(d))
            b = d;
        else
            a = c;
    }
    double refined = 0.5 * (a + b);
    // Newton on (C(t) - p) . C'(t) = 0 in plan for the last digits, which the search on the
    // distance (flat at its minimum) cannot give.
    for (int i = 0; i < 4; ++i)
    {
        AcGeVector3dArray derivatives;
        const AcGePoint3d q = curve.evalPoint(refined, 2, derivatives);
        if (derivatives.length() < 2)
            break;
        const AcGeVector3d &d1 = derivatives[0], &d2 = derivatives[1];
        const double ex = q.x - p.x, ey = q.y - p.y;
        const double f = ex * d1.x + ey * d1.y, df = d1.x * d1.x + d1.y * d1.y + ex * d2.x + ey * d2.y;
        if (!(df > 0.0))
            break;
        refined = std::clamp(refined - f / df, lo, hi);
    }
    return distance(refined) <= bestDistance ? refined : best;
}

void appendVoid(AcGeVoidPointerArray& target, const CurveList& curves)
{
    for (const auto& curve : curves)
        target.append(curve.get());
}
} // namespace vdDbSlope2dGuideCurve

void VdDbSlope2d::calculateGuideCurve(const VdDb3dPolyline& crest, double scale, double dotGap)
{
    using namespace vdDbSlope2dGuideCurve;
    ModelShade& shade = m_modelShade;

    // 1. The toe, reversed when its last vertex is nearer the crest's start.
    VdDb3dPolyline toe(m_polylineDown);
    const int nQ = toe.numVerts();
    const int nC = crest.numVerts();
    AcGePoint3d c0, q0, qLast;
    crest.getPointAt(0, c0);
    toe.getPointAt(0, q0);
    toe.getPointAt(nQ - 1, qLast);
    if (c0.distanceTo(q0) > c0.distanceTo(qLast))
    {
        VdDb3dPolyline reversed(1.0, 0.0);
        for (int k = 0; k < nQ; ++k)
        {
            AcGePoint3d point;
            toe.getPointAt(nQ - 1 - k, point);
            double bulge = 0.0;
            toe.getBulgeAt(k < nQ - 1 ? nQ - 2 - k : nQ - 1, bulge);
            reversed.addVertexAt(k, point, -bulge);
        }
        reversed.setClosed(toe.isClosed());
        toe.loadData(reversed);
    }
    shade.clear();

    // 2-4. Closure, crest and toe curves, the turning sum.
    AcGePoint3d cLast;
    crest.getPointAt(nC - 1, cLast);
    const bool closed = c0.isEqualTo(cLast);
    CurveList crestCurves, toeCurves;
    std::vector<int> crestFirstVertex;
    edgeCurves(crest, nC - 1, crestCurves, &crestFirstVertex);
    double turning = 0.0;
    auto vertex = [&crest](int k) {
        AcGePoint3d p;
        crest.getPointAt(k, p);
        return p;
    };
    for (int m = 1; m <= nC - 2; ++m)
    {
        const AcGeVector3d a = vertex(m) - vertex(m - 1);
        const AcGeVector3d b = (m + 1 == nC - 1 && closed ? vertex(0) : vertex(m + 1)) - vertex(m);
        if (!a.isZeroLength() && !b.isZeroLength())
            turning += a.crossProduct(b).z;
    }
    edgeCurves(toe, toe.isClosed() ? nQ : nQ - 1, toeCurves, nullptr);
    AcGeVoidPointerArray toeList;
    appendVoid(toeList, toeCurves);

    // 5. The side of the strokes: 1 right of the crest's travel, -1 left. An open crest takes
    // the side the toe lies on, from the turning of the outline that runs along the crest and
    // back along the toe (positive, counter-clockwise: the toe lies on the left).
    double side = 1.0;
    if (closed)
    {
        double areaC = 0.0, areaQ = 0.0;
        const_cast<VdDb3dPolyline&>(crest).getArea(areaC);
        toe.getArea(areaQ);
        if ((areaC - areaQ) * turning > 0.0)
            side = -1.0;
    }
    else
    {
        std::vector<AcGePoint3d> outline;
        for (int k = 0; k < nC; ++k)
            outline.push_back(vertex(k));
        for (int k = nQ - 1; k >= 0; --k)
        {
            AcGePoint3d p;
            toe.getPointAt(k, p);
            outline.push_back(p);
        }
        double twice = 0.0;
        const AcGePoint3d o = outline.front();
        for (size_t k = 0; k < outline.size(); ++k)
        {
            const AcGePoint3d &a = outline[k], &b = outline[(k + 1) % outline.size()];
            twice += (a.x - o.x) * (b.y - o.y) - (b.x - o.x) * (a.y - o.y);
        }
        if (twice > 0.0)
            side = -1.0;
    }

    // 6. One provisional stroke per crest vertex slot.
    const int slots = closed ? nC - 1 : nC;
    std::vector<std::optional<AcGeLineSeg3d>> guides(static_cast<size_t>(slots));
    for (int m = 0; m < slots; ++m)
    {
        const AcGePoint3d at = vertex(m);
        if (!closed && m == 0)
        {
            AcGePoint3d first;
            toe.getPointAt(0, first);
            guides[m] = AcGeLineSeg3d(at, first);
            continue;
        }
        if (!closed && m == slots - 1)
        {
            AcGePoint3d last;
            toe.getPointAt(nQ - 1, last);
            guides[m] = AcGeLineSeg3d(at, last);
            continue;
        }
        AcGeVector3d out, in;
        const int before = m == 0 ? nC - 2 : m - 1;
        if (!travelDirection(crest, m, at, out) || !travelDirection(crest, before, at, in))
            continue;
        const AcGeVector3d sum = planVector(out + in);
        if (sum.isZeroLength())
            continue;
        const AcGeVector3d direction = -side * sum.perpVector();
        AcGePoint3d hit;
        if (intersectContourWithLinearClosest(toeList, AcGeRay3d(at, direction), hit, 0) != 0)
            guides[m] = AcGeLineSeg3d(at, hit);
    }

    // One more provisional stroke from the middle of each crest curve, square to it, so that
    // the guide curve runs beside a straight crest instead of swinging between its corners.
    std::vector<std::optional<AcGeLineSeg3d>> halfway(static_cast<size_t>(slots));
    for (size_t k = 0; k < crestCurves.size(); ++k)
    {
        const AcGeCurve3d& curve = *crestCurves[k];
        AcGeInterval range;
        curve.getInterval(range);
        const double length = curve.length(range.lowerBound(), range.upperBound());
        const int m = crestFirstVertex[k];
        if (!(length > kZeroLength) || m < 0 || m >= slots)
            continue;
        const double t = curve.paramAtLength(range.lowerBound(), 0.5 * length, true, AcGeContext::gTol.equalPoint());
        AcGeVector3dArray derivatives;
        const AcGePoint3d at = curve.evalPoint(t, 1, derivatives);
        if (derivatives.isEmpty())
            continue;
        const AcGeVector3d direction = side * AcGeVector3d(derivatives[0].y, -derivatives[0].x, 0.0);
        AcGePoint3d hit;
        if (!direction.isZeroLength() &&
            intersectContourWithLinearClosest(toeList, AcGeRay3d(at, direction), hit, 0) != 0)
            halfway[static_cast<size_t>(m)] = AcGeLineSeg3d(at, hit);
    }

    // 7. Untangle: a provisional stroke met by another is cut at the meeting point (strokes
    // whose plan boxes lie apart cannot meet). The strokes in crest order: each vertex's, then
    // the one from the middle of the curve that starts there.
    std::vector<std::optional<AcGeLineSeg3d>*> ordered;
    for (size_t m = 0; m < guides.size(); ++m)
    {
        ordered.push_back(&guides[m]);
        ordered.push_back(&halfway[m]);
    }
    for (size_t p = 0; p < ordered.size(); ++p)
        for (size_t q = 0; q < ordered.size(); ++q)
        {
            std::optional<AcGeLineSeg3d>&a = *ordered[p], &b = *ordered[q];
            if (p == q || !a || !b || apartInPlan(*a, *b))
                continue;
            AcGePoint3d meeting;
            if (b->intersectWith(*a, meeting))
                b = AcGeLineSeg3d(b->startPoint(), meeting);
        }

    // 8. The guide curve through the midpoints of the provisional strokes, in crest order.
    std::vector<std::optional<AcGePoint3d>> middles(guides.size());
    std::vector<int> fitIndex(guides.size(), -1);
    AcGePoint3dArray fitPoints;
    for (size_t m = 0; m < guides.size(); ++m)
    {
        if (guides[m])
        {
            middles[m] = guides[m]->midPoint();
            fitIndex[m] = fitPoints.length();
            fitPoints.append(*middles[m]);
        }
        if (halfway[m])
            fitPoints.append(halfway[m]->midPoint());
    }
    const bool wholeRing = closed && middles.front().has_value();
    if (wholeRing)
        fitPoints.append(*middles.front());
    std::unique_ptr<AcGeNurbCurve3d> guide;
    if (fitPoints.length() >= 2)
    {
        guide = std::make_unique<AcGeNurbCurve3d>(fitPoints, AcGeContext::gTol);
        guide->elevateDegree(3);
        if (closed)
        {
            guide->makeClosed();
            if (middles.front())
            {
                const AcGeVector3d tangent = side * planVector(*middles.front() - c0).perpVector().normal();
                guide->setFitTangents(tangent, tangent);
            }
            guide->makePeriodic();
        }
    }

    // The guide's parameter at each midpoint. The curve interpolates its fit points at their
    // chord-length parameters, which degree elevation and closing keep; a midpoint that the
    // curve does not pass there is looked up on the curve instead.
    std::vector<double> fitParams(static_cast<size_t>(fitPoints.length()), 0.0);
    for (int k = 1; k < fitPoints.length(); ++k)
        fitParams[k] = fitParams[k - 1] + fitPoints[k].distanceTo(fitPoints[k - 1]);
    auto guideParam = [&](size_t slot) {
        const double chord = fitParams[static_cast<size_t>(fitIndex[slot])];
        if (guide->evalPoint(chord).distanceTo(*middles[slot]) <= 1e-7 * (1.0 + fitParams.back()))
            return chord;
        return guide->paramOf(*middles[slot]);
    };

    // 9. Stations along the crest at the spacing, carried over the vertices. Their number is
    // counted first, in double, and held to the partition's limit: a spacing of 1e-7 (a tiny
    // step or linetype scale) would ask for strokes without end.
    const double spacing = m_stepShading * scale;
    double stationCount = 0.0;
    for (const auto& curve : crestCurves)
    {
        AcGeInterval range;
        curve->getInterval(range);
        stationCount += curve->length(range.lowerBound(), range.upperBound()) / spacing + 1.0;
    }
    if (!(spacing > 0.0) || !std::isfinite(spacing) ||
        !(stationCount <= static_cast<double>(VdMtSlope::kMaxWorkingSize)))
    {
        acutPrintf(L"\nОшибка расчета откоса. Код ошибки: %d", -10);
        return;
    }
    AcGePoint3dArray starts, ends;
    // The guide parameter only moves forwards along the crest, so that the strokes stay in
    // the crest's order and do not cross at an inner corner.
    double lastGuideParam = -std::numeric_limits<double>::infinity();
    double lastToeLength = -std::numeric_limits<double>::infinity(), firstToeLength = 0.0, toeLength = 0.0;
    double toeEnd = 0.0;
    const bool toeClosed = toe.isClosed() || toe.positionAt(0).isEqualTo(toe.positionAt(nQ - 1));
    if (toe.getEndParam(toeEnd) != Acad::eOk || toe.getDistAtParam(toeEnd, toeLength) != Acad::eOk || !(toeLength > 0.0))
        toeLength = 1.0;
    double carry = 0.0;
    AcGeInterval guideRange;
    if (guide)
        guide->getInterval(guideRange);
    for (size_t k = 0; k < crestCurves.size(); ++k)
    {
        const AcGeCurve3d& curve = *crestCurves[k];
        AcGeInterval range;
        curve.getInterval(range);
        const double length = curve.length(range.lowerBound(), range.upperBound());
        if (length - carry < 0.0)
        {
            carry -= length;
            continue;
        }
        const int v = crestFirstVertex[k];
        const int next = v + 1 < slots ? v + 1 : 0;
        const bool aimed = guide && middles[v] && middles[next];
        double bt = 0.0, bu = 0.0;
        if (aimed)
        {
            bt = guideParam(static_cast<size_t>(v));
            bu = guideParam(static_cast<size_t>(next));
            if (std::fabs(bu) < AcGeTol().equalPoint())
                bu = guideRange.upperBound();
        }
        // Bounded by the count above.
        const double whole = std::floor((length - carry) / spacing + 1e-9);
        const long long n = static_cast<long long>(whole);
        for (long long i = 0; i <= n; ++i)
        {
            const double at = carry + static_cast<double>(i) * spacing;
            if (at > length + 1e-9)
                break;
            const double t = curve.paramAtLength(range.lowerBound(), at, true, AcGeContext::gTol.equalPoint());
            const AcGePoint3d point = curve.evalPoint(t);
            // The crest's normal on the strokes' side.
            AcGeVector3d normal;
            AcGeVector3dArray derivatives;
            curve.evalPoint(t, 1, derivatives);
            if (!derivatives.isEmpty())
                normal = side * AcGeVector3d(derivatives[0].y, -derivatives[0].x, 0.0);
            AcGeVector3d direction = normal;
            if (aimed)
            {
                // The guide point across from the station: the guide's point nearest to it,
                // within the stretch between this curve's two midpoints (where the guide runs
                // beside a straight crest the stroke is square to both). The parameter only
                // moves forwards; a guide point that does not lie towards the toe (behind the
                // crest, or held back at an inner corner) gives way to the normal.
                const double u = std::max(nearestInPlan(*guide, point, std::min(bt, bu), std::max(bt, bu)),
                                          lastGuideParam);
                const AcGeVector3d toGuide = planVector(guide->evalPoint(u) - point);
                if (toGuide.dotProduct(normal) > kZeroLength * normal.length() * toGuide.length())
                {
                    direction = toGuide;
                    lastGuideParam = u;
                }
            }
            // A guide point on the crest itself gives no direction.
            if (direction.length() <= kZeroLength)
                continue;
            AcGePoint3d hit;
            if (intersectContourWithLinearClosest(toeList, AcGeRay3d(point, direction), hit, 0) != 0)
            {
                // The strokes' toe ends follow the toe in the crest's order, so no two strokes
                // cross: a hit behind the previous stroke's toe end (at an inner corner) takes
                // that end instead.
                // Round a closed toe the distance counts from the first stroke's end.
                AcGePoint3d onToe;
                double along = lastToeLength;
                if (toe.getClosestPointTo(AcGePoint3d(hit.x, hit.y, hit.z), onToe) == Acad::eOk)
                {
                    double param = 0.0;
                    if (toe.getParamAtPoint(onToe, param) == Acad::eOk && toe.getDistAtParam(param, along) == Acad::eOk &&
                        toeClosed)
                    {
                        if (ends.isEmpty())
                            firstToeLength = along;
                        along = std::fmod(along - firstToeLength + 2.0 * toeLength, toeLength);
                    }
                }
                if (along < lastToeLength - kZeroLength && !ends.isEmpty())
                    hit = ends.last();
                else
                    lastToeLength = along;
                starts.append(AcGePoint3d(point.x, point.y, 0.0));
                ends.append(AcGePoint3d(hit.x, hit.y, 0.0));
            }
        }
        carry = (n + 1) * spacing + carry - length;
    }

    // 10. An open crest gives its first station to the end stroke.
    if (!closed && !starts.isEmpty())
    {
        starts.removeAt(0);
        ends.removeAt(0);
    }

    // 11. The strokes: short on even stations, long on odd ones (all long for type 2).
    const double shortLength = m_lengthShort * scale;
    const double longLength = std::max(m_lengthLong, 1.0) * scale;
    for (int v = 0; v < starts.length(); ++v)
    {
        const AcGePoint3d k = starts[v];
        const double d = k.distanceTo(ends[v]);
        const AcGeVector3d u = d > 0.0 ? (ends[v] - k) / d : AcGeVector3d();
        if (m_slopeType == kSlopeLongOnly)
            shade.longTouches.append(new AcGeLineSeg3d(k, ends[v]));
        else if (v % 2 == 1)
        {
            if (d > kZeroLength)
                shade.longTouches.append(new AcGeLineSeg3d(k, k + u * std::min(d, longLength)));
        }
        else if (m_slopeType == kSlopeLongShort)
        {
            shade.shortTouches.append(new AcGeLineSeg3d(k, k + u * std::min(d, shortLength)));
        }
        else
        {
            const double reach = std::min(d, std::max(m_lengthShort, 1.0) * scale);
            if (reach - dotGap > kZeroLength)
            {
                shade.shortTouches.append(new AcGeLineSeg3d(k, k + u * (reach - dotGap)));
                shade.dots.append(k + u * reach);
            }
        }
    }

    // 12. End strokes of an open slope.
    AcGePoint3d toeFirst, toeLast;
    toe.getPointAt(0, toeFirst);
    toe.getPointAt(nQ - 1, toeLast);
    if (!c0.isEqualTo(cLast) && !toeFirst.isEqualTo(toeLast))
    {
        shade.longTouches.insertAt(0, new AcGeLineSeg3d(c0, toeFirst));
        shade.longTouches.append(new AcGeLineSeg3d(cLast, toeLast));
    }

    // 13. The regions of the entity's own edges.
    AcGeVoidPointerArray outlines;
    int edgeFlag = 0;
    const AcGeIntArray vertexFlags;
    if (VdMtSlope::buildRegions(m_polylineUp.polyline(), m_polylineDown.polyline(), vertexFlags, edgeFlag,
                                outlines) == 0)
    {
        acutPrintf(L"\nНе могу получить регионы двумерного откоса! ");
        return;
    }
    for (void* p : outlines)
    {
        auto* outline = static_cast<AcDbPolyline*>(p);
        if (outline->numVerts() >= 2)
            shade.regions.append(outline);
        else
            delete outline;
    }
    shade.isCalculated = 1;
}
