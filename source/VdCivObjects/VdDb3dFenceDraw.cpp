// How the 3-D fence shows itself: the plan symbol (ticks, the line broken at the gates, gate
// marks and posts) or the 3-D panels open at the gates; its grips (the line's, then one per
// gate), snapping and explode. Drawing changes nothing stored: the pieces of the line are
// copies, the gates are kept in order by the editing functions.

#include "VdCivObjectsModule.h"
#include "VdCvDocData.h"
#include "VdCvObjectsApp.h"
#include "VdDb3dFence.h"
#include "VdGiWorldDraw.h"
#include "vdutView.h"

#include "db/AcDbGripData.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "gi/AcGiGeometry.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace vdDb3dFenceDraw
{
using Range = std::pair<double, double>;

// The ranges sorted and merged where they overlap or touch.
std::vector<Range> merged(std::vector<Range> ranges)
{
    // Sorting by start lets one pass do the merging, because a range can then overlap only the
    // last one kept.
    std::sort(ranges.begin(), ranges.end());
    std::vector<Range> out;
    for (const Range& r : ranges)
    {
        // The larger end is kept because a range may lie wholly inside the one before: [1, 6] and
        // [2, 3] give [1, 6], while [1, 3] and [3, 5] touch and give [1, 5].
        if (!out.empty() && r.first <= out.back().second)
            out.back().second = std::max(out.back().second, r.second);
        else
            out.push_back(r);
    }
    return out;
}

// The parts of [from, to] outside the (merged) ranges.
std::vector<Range> outside(double from, double to, const std::vector<Range>& ranges)
{
    std::vector<Range> parts;
    // "at" is the end of what is already dealt with. From 0 to 10 with ranges [-1, 1] and [4, 6],
    // it goes 0, 1, 6 and the parts are [1, 4] and [6, 10]. The ranges must come sorted and
    // without overlaps, or the early break would miss some.
    double at = from;
    for (const Range& r : ranges)
    {
        if (r.second <= at)
            continue;
        if (r.first >= to)
            break;
        if (r.first > at)
            parts.emplace_back(at, r.first);
        at = std::max(at, r.second);
    }
    // A range that runs past the end has moved "at" beyond "to", so no tail is added.
    if (at < to)
        parts.emplace_back(at, to);
    return parts;
}

// The part of an open plan line between two of its parameters (the parameter runs along an
// arc by its angle, so a part of an arc has the bulge of its share of the sweep).
AcDbPolyline* partOf(const AcDbPolyline& line, double u, double v)
{
    // The caller owns the new polyline and must delete it.
    auto* part = new AcDbPolyline;
    part->setNormal(line.normal());
    part->setElevation(line.elevation());
    // The plan line lies in the XY plane: its 2-D coordinates are the points' x and y.
    const auto addPoint = [&](double param, double bulge)
    {
        AcGePoint3d point;
        line.getPointAtParam(param, point);
        part->addVertexAt(part->numVerts(), AcGePoint2d(point.x, point.y), bulge);
    };
    double at = u;
    // Each step ends at the next whole parameter or at v, so the vertices between are kept. From
    // 1.25 to 3.5 the piece gets vertices at 1.25, 2, 3 and 3.5.
    while (at < v)
    {
        const double index = std::floor(at);
        const double next = std::min(index + 1.0, v);
        double segBulge = 0.0;
        line.getBulgeAt(static_cast<unsigned int>(index), segBulge);
        // A bulge is the tangent of a quarter of the arc's sweep, so the angle is scaled, not the
        // bulge. Half of a semicircle (bulge 1, quarter angle 45 degrees) gets tan(22.5 degrees),
        // about 0.414. A straight segment stays at 0.
        addPoint(at, std::tan(std::atan(segBulge) * (next - at)));
        at = next;
    }
    // A vertex's bulge shapes the segment that starts there, and none starts at the last vertex of
    // an open piece.
    addPoint(v, 0.0);
    return part;
}
} // namespace vdDb3dFenceDraw

int VdDb3dFence::IsPlanView(AcGiWorldDraw* worldDraw) const
{
    // While a regeneration is pending, the recorded direction decides and the view is not asked.
    // The test is for exactly 1.0, so a view from straight below or slightly tilted counts as 3-D.
    if (VdCvObjectsApp* app = vdcvModuleApp())
        if (VdCvDocData* record = app->docData(); record != nullptr && record->regenerationPending() == 1)
            return record->viewDirection().z == 1.0 ? 1 : 0;
    return vdutIsPlanView(worldDraw);
}

// Picks the picture by regeneration type first and by view second: hide, shade and render passes
// get the panels even in plan, and types outside the two groups draw nothing. Returning kTrue
// tells the graphics system that no per-viewport drawing is needed.
Adesk::Boolean VdDb3dFence::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    assertReadEnabled();
    const int plan = IsPlanView(nullptr);
    const AcGiRegenType regen = worldDraw->regenType();
    const bool display = regen == kAcGiStandardDisplay || regen == kAcGiForExplode || regen == kAcGiSaveWorldDrawForProxy;
    const bool shade = regen == kAcGiHideOrShadeCommand || regen == kAcGiRenderCommand;
    if (!display && !shade)
        return Adesk::kTrue;
    AcGiSubEntityTraits& traits = worldDraw->subEntityTraits();
    // Traits apply to the geometry drawn after them, so linetype and colour are set before any
    // drawing call.
    traits.setLineType(linetypeId());
    traits.setTrueColor(entityColor());
    if (shade)
        DrawSegments3d(worldDraw);
    else if (numVerts() > 1)
    {
        if (plan != 0)
        {
            // The three parts of the plan symbol are independent: each works out the gate
            // positions again from the stored parameters, and none relies on what another has
            // drawn.
            DrawLittle(worldDraw);
            DrawSegmetsInPlan(worldDraw);
            CreateGate(worldDraw);
        }
        else
            DrawSegments3d(worldDraw);
    }
    return Adesk::kTrue;
}

void VdDb3dFence::drawSymbolLine(AcGiWorldDraw* worldDraw, const AcGePoint3d* points, int count) const
{
    AcDbPolyline line;
    // Just x and y are passed on, so callers may hand over points of any height.
    for (int i = 0; i < count; ++i)
        line.addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(points[i].x, points[i].y));
    line.setConstantWidth(worldDraw->isDragging() ? 0.0 : linetypeScale() * m_lineWidth);
    worldDraw->geometry().pline(line);
}

void VdDb3dFence::DrawLittle(AcGiWorldDraw* worldDraw) const
{
    const double s = linetypeScale();
    const double spacing = s * m_tickSpacing;
    const double length = s * m_tickLength;
    // Written as a negated comparison so that a spacing that is not a number is turned away
    // together with zero and negative ones, before it is used as a divisor.
    if (!(spacing > 0.0))
        return;
    const AcDbPolyline* line = polyline();
    const bool plan = IsPlanView(worldDraw) != 0;
    const auto tick = [&](const AcGePoint3d& base, AcGeVector3d direction)
    {
        // A tick whose foot falls in a gate opening is left out by itself; the spacing of the
        // others does not change.
        if (direction.isZeroLength() || IsDrawLittle(base) == 0 || !plan)
            return;
        direction.normalize();
        // For a horizontal direction perpVector is a quarter turn counterclockwise, so (1, 0, 0)
        // gives (0, 1, 0) and the tick stands to the left of travel.
        const AcGePoint3d points[2] = {base, base + direction.perpVector() * length};
        drawSymbolLine(worldDraw, points, 2);
    };
    const int n = numVerts();
    for (int k = 0; k < n; ++k)
    {
        const VdSegType type = segType(k);
        if (type == kArc)
        {
            AcGeCircArc3d arc;
            line->getArcSegAt(static_cast<unsigned int>(k), arc);
            const double l = arc.radius() * std::fabs(arc.endAng() - arc.startAng());
            const double count = std::floor(l / spacing) + 1.0;
            // The limit is tested while the count is still a double, since converting a huge value
            // to int would be undefined. At least two samples also keep samples - 1 from being
            // zero.
            if (count < 2.0 || count > kMaxSamplePoints)
                continue;
            const int samples = static_cast<int>(count);
            AcGePoint3d previous;
            line->getPointAtParam(k, previous);
            // Each tick stands at the earlier of two samples, square to the chord between them. An
            // arc 10 long with spacing 3 has 4 samples, so 3 ticks at parameters k, k + 1/3 and k
            // + 2/3; the end of the arc gets none.
            for (int j = 1; j < samples; ++j)
            {
                AcGePoint3d point;
                line->getPointAtParam(k + static_cast<double>(j) / (samples - 1), point);
                tick(previous, point - previous);
                previous = point;
            }
        }
        else if (type == kLine)
        {
            AcGeLineSeg3d segment;
            line->getLineSegAt(static_cast<unsigned int>(k), segment);
            // No extra sample is added here, unlike on arcs. A length of 12 with spacing 3 gives 4
            // samples and ticks at 0, 4 and 8; a segment shorter than two spacings gets none.
            const double count = std::floor(segment.length() / spacing);
            if (count < 2.0 || count > kMaxSamplePoints)
                continue;
            const int samples = static_cast<int>(count);
            const AcGeVector3d along = segment.endPoint() - segment.startPoint();
            for (int j = 0; j + 1 < samples; ++j)
                tick(segment.startPoint() + along * (static_cast<double>(j) / (samples - 1)), along);
        }
    }
}

// Gives the parameter range to cut out for each gate, its width plus a post at either side. A gate
// that cannot be placed is skipped, so the two arrays match each other but not necessarily the
// gate indices.
void VdDb3dFence::planOpenings(const AcDbPolyline& line, AcGeDoubleArray& from, AcGeDoubleArray& to) const
{
    const double s = linetypeScale();
    for (int i = 0; i < m_gateParams.length(); ++i)
    {
        const double half = m_gateWidths[i] / 2.0 + s * m_postSize;
        const VdSegType type = segType(segmentOf(m_gateParams[i]));
        double a = 0.0;
        double b = 0.0;
        if (type == kLine)
        {
            double d = 0.0;
            double total = 0.0;
            double end = 0.0;
            line.getEndParam(end);
            line.getDistAtParam(end, total);
            // The opening is measured along the whole line, not within the segment. With width 4,
            // post 0.5 and scale 1, half is 2.5, so a gate at distance 10 is open from 7.5 to
            // 12.5. Clamping keeps both distances on the line, where a parameter can be found.
            if (line.getDistAtParam(m_gateParams[i], d) != Acad::eOk ||
                line.getParamAtDist(std::clamp(d - half, 0.0, total), a) != Acad::eOk ||
                line.getParamAtDist(std::clamp(d + half, 0.0, total), b) != Acad::eOk)
                continue;
        }
        else if (type == kArc)
        {
            AcGeCircArc3d arc;
            polyline()->getArcSegAt(static_cast<unsigned int>(segmentOf(m_gateParams[i])), arc);
            const AcGePoint3d onLine = planPointOf(i);
            const AcGePoint3d middle = chordMiddle(i);
            // The radius direction turned a quarter gives the tangent at the gate, which is also
            // the direction of the chord centred there.
            const AcGeVector3d tangent = (onLine - arc.center()).normal().perpVector();
            AcGePoint3d p;
            AcGePoint3d q;
            // The opening on an arc is laid off straight along the chord, and its two ends are
            // then brought back to the nearest points of the line.
            if (line.getClosestPointTo(middle + tangent * half, p) != Acad::eOk ||
                line.getClosestPointTo(middle - tangent * half, q) != Acad::eOk ||
                line.getParamAtPoint(p, a) != Acad::eOk || line.getParamAtPoint(q, b) != Acad::eOk)
                continue;
            // The tangent's sense does not follow the line's direction of travel, so which end
            // comes first depends on the way the arc turns.
            if (a > b)
                std::swap(a, b);
        }
        else
            continue;
        from.append(a);
        to.append(b);
    }
}

void VdDb3dFence::DrawSegmetsInPlan(AcGiWorldDraw* worldDraw) const
{
    // An open copy of the plan line; a closed line runs on to its first vertex.
    AcDbPolyline copy;
    copy.copyFrom(polyline());
    if (copy.isClosed())
    {
        AcGePoint2d first;
        copy.getPointAt(0, first);
        // The last vertex keeps its bulge, so the closing segment keeps its shape and its
        // parameters. With four vertices it runs from 3 to 4 before and after, and gate parameters
        // stored on it still fit the copy.
        copy.setClosed(Adesk::kFalse);
        copy.addVertexAt(copy.numVerts(), first, 0.0);
    }
    const double width = worldDraw->isDragging() ? 0.0 : linetypeScale() * m_lineWidth;
    const auto drawPiece = [&](AcDbPolyline& piece)
    {
        // The pieces are new polylines without the fence's layer, colour and linetype, so these
        // are copied before drawing. The constant width replaces any widths the plan line's
        // vertices had.
        piece.setPropertiesFrom(this);
        piece.setConstantWidth(width);
        worldDraw->geometry().draw(&piece);
    };
    if (m_gateParams.isEmpty())
    {
        drawPiece(copy);
        return;
    }
    AcGeDoubleArray from;
    AcGeDoubleArray to;
    planOpenings(copy, from, to);
    std::vector<vdDb3dFenceDraw::Range> openings;
    for (int i = 0; i < from.length(); ++i)
        openings.emplace_back(from[i], to[i]);
    double end = 0.0;
    copy.getEndParam(end);
    for (const auto& [u, v] : vdDb3dFenceDraw::outside(0.0, end, vdDb3dFenceDraw::merged(openings)))
    {
        // Rounding can leave a sliver between an opening and the line's end or another opening; it
        // would draw as a line of no length.
        if (v - u <= 1e-12)
            continue;
        AcDbPolyline* piece = vdDb3dFenceDraw::partOf(copy, u, v);
        drawPiece(*piece);
        delete piece;
    }
}

void VdDb3dFence::CreateGate(AcGiWorldDraw* worldDraw) const
{
    const AcDbPolyline* line = polyline();
    for (int i = 0; i < m_gateParams.length(); ++i)
    {
        AcGePoint3d onLine;
        double param = 0.0;
        // The segment is found again from the point on the line rather than from the stored
        // parameter, so point and segment agree.
        if (line->getClosestPointTo(planPointOf(i), onLine) != Acad::eOk ||
            line->getParamAtPoint(onLine, param) != Acad::eOk)
            continue;
        const int k = segmentOf(param);
        const VdSegType type = segType(k);
        if (type == kLine)
        {
            AcGeLineSeg3d segment;
            line->getLineSegAt(static_cast<unsigned int>(k), segment);
            GateDraw(worldDraw, onLine, segment.endPoint() - segment.startPoint(), i);
        }
        else if (type == kArc)
        {
            AcGeCircArc3d arc;
            line->getArcSegAt(static_cast<unsigned int>(k), arc);
            // On an arc the gate is drawn straight: it is centred on the chord's middle, not on
            // the arc, and its direction is square to the radius through the gate's plan point.
            GateDraw(worldDraw, chordMiddle(i), (onLine - arc.center()).perpVector(), i);
        }
    }
}

// Draws one gate from its centre and direction. With width 4, post 0.5, mark 1 and scale 1,
// centred at (10, 0) along x, the marks cross the line at x = 8 and x = 12, and the posts reach
// out to 7.5 and 12.5, where planOpenings ends the line. The scale changes marks and posts but not
// the gate width.
void VdDb3dFence::GateDraw(AcGiWorldDraw* worldDraw, const AcGePoint3d& center, const AcGeVector3d& direction,
                           int gate) const
{
    if (direction.isZeroLength())
        return;
    const double s = linetypeScale();
    const AcGeVector3d d = direction.normal();
    const AcGeVector3d n = d.perpVector();
    const AcGePoint3d a = center - d * (m_gateWidths[gate] / 2.0);
    const AcGePoint3d b = center + d * (m_gateWidths[gate] / 2.0);
    const AcGeVector3d mark = n * (s * m_gateMarkLength / 2.0);
    const AcGeVector3d side = n * (s * m_postSize / 2.0);
    const AcGeVector3d depth = d * (s * m_postSize);
    const AcGePoint3d markA[2] = {a + mark, a - mark};
    // The post is three sides drawn outward from the opening; its fourth side lies on the gate
    // mark.
    const AcGePoint3d postA[4] = {a + side, a + side - depth, a - side - depth, a - side};
    const AcGePoint3d markB[2] = {b + mark, b - mark};
    const AcGePoint3d postB[4] = {b + side, b + side + depth, b - side + depth, b - side};
    drawSymbolLine(worldDraw, markA, 2);
    drawSymbolLine(worldDraw, postA, 4);
    drawSymbolLine(worldDraw, markB, 2);
    drawSymbolLine(worldDraw, postB, 4);
}

void VdDb3dFence::DrawSegments3d(AcGiWorldDraw* worldDraw) const
{
    const AcGeVector3d up(0.0, 0.0, linetypeScale() * m_height);
    // The list of one face: the number of its corners, then their indices in the panel's corner
    // array.
    static const Adesk::Int32 faces[] = {4, 0, 1, 2, 3};
    const auto panel = [&](const AcGePoint3d& a, const AcGePoint3d& b)
    {
        const AcGePoint3d corners[4] = {a, a + up, b + up, b};
        worldDraw->geometry().shell(4, corners, 5, faces);
    };
    const int n = numVerts();
    if (n < 2)
        return;
    // The openings as plan distances (the post size not scaled); on a closed fence an opening
    // over the start continues at the end.
    double end = 0.0;
    double total = 0.0;
    getEndParam(end);
    getDistAtParam(end, total);
    std::vector<vdDb3dFenceDraw::Range> openings;
    for (int i = 0; i < m_gateParams.length(); ++i)
    {
        double d = 0.0;
        if (getDistAtParam(m_gateParams[i], d) != Acad::eOk)
            continue;
        const double half = m_gateWidths[i] / 2.0 + m_postSize;
        openings.emplace_back(d - half, d + half);
        // With a total length of 100, a gate at 1 with half 2.5 covers [-1.5, 3.5]; its copy at
        // [98.5, 103.5] opens the end of the line as well. The copy moved down serves gates close
        // to the end. Copies off the line cut nothing.
        if (isClosed())
        {
            openings.emplace_back(d - half + total, d + half + total);
            openings.emplace_back(d - half - total, d + half - total);
        }
    }
    // outside needs sorted ranges without overlaps, and the same list serves all the segments
    // below.
    openings = vdDb3dFenceDraw::merged(openings);
    const auto pointAt = [this](double dist)
    {
        AcGePoint3d point;
        getPointAtDist(dist, point);
        // The point found at the distance gives x and y; the height is asked for separately, so
        // that a cut edge stands on the 3-D line.
        point.z = elevationAtDist(dist);
        return point;
    };
    for (int k = 0; k < n; ++k)
    {
        AcGePoint3dArray samples;
        if (getSamplePointsAt(k, samples) != Acad::eOk || samples.length() < 2)
            continue;
        double d0 = 0.0;
        // The last segment of a closed fence has no following vertex index to ask for, so its end
        // distance is the total length.
        double d1 = total;
        getDistAtParam(k, d0);
        if (k + 1 < n)
            getDistAtParam(k + 1, d1);
        std::vector<double> dists(static_cast<size_t>(samples.length()));
        dists.front() = d0;
        dists.back() = d1;
        for (int j = 1; j + 1 < samples.length(); ++j)
        {
            AcGePoint3d onPlan = samples[j];
            // The samples carry the 3-D height, while the plan line finds a parameter just for
            // points lying on it, so the height is replaced first.
            onPlan.z = polyline()->elevation();
            double param = 0.0;
            double dist = 0.0;
            dists[static_cast<size_t>(j)] =
                polyline()->getParamAtPoint(onPlan, param) == Acad::eOk &&
                        polyline()->getDistAtParam(param, dist) == Acad::eOk
                    ? dist
                    : d0 + (d1 - d0) * j / (samples.length() - 1);
        }
        for (int j = 0; j + 1 < samples.length(); ++j)
        {
            const double da = dists[static_cast<size_t>(j)];
            const double db = dists[static_cast<size_t>(j) + 1];
            for (const auto& [u, v] : vdDb3dFenceDraw::outside(da, db, openings))
            {
                if (v - u <= 1e-12)
                    continue;
                // The exact comparison works because outside hands back da and db unchanged where
                // nothing is cut. The sample itself is then used, so neighbouring panels share an
                // edge; cut ends are computed.
                panel(u == da ? samples[j] : pointAt(u), v == db ? samples[j + 1] : pointAt(v));
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Grips, snaps, explode
// ---------------------------------------------------------------------------------------------

Acad::ErrorStatus VdDb3dFence::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                                AcDbIntArray& geomIds) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDb3dPolyline::subGetGripPoints(gripPoints, osnapModes, geomIds);
        es != Acad::eOk)
        return es;
    // Gate grips must follow the line's grips in list order: subMoveGripPointsAt reads an index of
    // the line's grip count plus g as gate g.
    gripPoints.append(GetPointFromParam(0));
    return Acad::eOk;
}

// Slides each gate to the point of the plan line nearest its shifted plan point. A gate that may
// not stand there keeps its old parameter while the others still move, and the result is eOk
// either way.
Acad::ErrorStatus VdDb3dFence::moveGates(const AcDbIntArray& gates, const AcGeVector3d& offset)
{
    const AcDbPolyline* line = polyline();
    for (int k = 0; k < gates.length(); ++k)
    {
        const int g = gates[k];
        if (g < 0 || g >= m_gateParams.length())
            continue;
        AcGePoint3d moved;
        double param = 0.0;
        if (!(line->getClosestPointTo(planPointOf(g) + offset, moved) == Acad::eOk &&
              line->getParamAtPoint(moved, param) == Acad::eOk))
            continue;
        // Gates are tested one after another, so a later one is checked against the new places of
        // those already moved.
        if (TestInsertGate(moved, g) == 1)
            m_gateParams[g] = param;
    }
    // Sorting waits until the loop is done, because it can change the gate numbers that the list
    // refers to.
    sortGates();
    return Acad::eOk;
}

Acad::ErrorStatus VdDb3dFence::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    assertWriteEnabled();
    AcGePoint3dArray own;
    AcDbIntArray modes;
    AcDbIntArray ids;
    VdDb3dPolyline::subGetGripPoints(own, modes, ids);
    // The line's own grip count is the border between the two kinds of index, so it is taken
    // before the line is changed.
    const int count = own.length();
    AcDbIntArray lineGrips;
    AcDbIntArray gates;
    for (int i = 0; i < indices.length(); ++i)
    {
        if (indices[i] < count)
            lineGrips.append(indices[i]);
        else
            gates.append(indices[i] - count);
    }
    // The line moves first, so the layout test and the gate moves below work on its new shape. If
    // the test fails, the gates stay where they are too.
    if (!lineGrips.isEmpty())
        VdDb3dPolyline::subMoveGripPointsAt(lineGrips, offset);
    if (TestFromMoveGRP() == 0)
    {
        // The line's new shape does not hold the gates: its grips go back.
        if (!lineGrips.isEmpty())
            VdDb3dPolyline::subMoveGripPointsAt(lineGrips, -offset);
        return Acad::eOk;
    }
    return moveGates(gates, offset);
}

Acad::ErrorStatus VdDb3dFence::subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                                const int gripSize, const AcGeVector3d& curViewDir,
                                                const int bitflags) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es =
            VdDb3dPolyline::subGetGripPoints(grips, curViewUnitSize, gripSize, curViewDir, bitflags);
        es != Acad::eOk)
        return es;
    const AcGePoint3dArray points = GetPointFromParam(0);
    for (int i = 0; i < points.length(); ++i)
    {
        auto* record = new GripAppData;
        record->m_kind = kGateGripKind;
        // The gate's list index is what subMoveGripPointsAt reads back to know which gate to move.
        record->m_gripNumber = i;
        auto* grip = new AcDbGripData;
        grip->setGripPoint(points[i]);
        grip->setAppData(record);
        grips.append(grip);
        // The grip holds just a pointer to the record, and the fence keeps the record for deletion
        // in subGripStatus. The list is mutable because this method is const.
        m_gateGripRecords.append(record);
    }
    return Acad::eOk;
}

Acad::ErrorStatus VdDb3dFence::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                                   const int bitflags)
{
    assertWriteEnabled();
    AcDbVoidPtrArray lineGrips;
    AcDbIntArray gates;
    for (int i = 0; i < gripAppData.length(); ++i)
    {
        const auto* record = static_cast<const GripAppData*>(gripAppData[i]);
        // The kind tells the two sorts of record apart, as gate grips have a number above the
        // line's own. Entries without a record go to the line.
        if (record != nullptr && record->m_kind > GripAppData::kSegmentMiddle)
            gates.append(record->m_gripNumber);
        else
            lineGrips.append(gripAppData[i]);
    }
    // Grips of the line and of gates together move nothing.
    if (!lineGrips.isEmpty() && !gates.isEmpty())
        return Acad::eOk;
    if (!lineGrips.isEmpty())
    {
        VdDb3dPolyline::subMoveGripPointsAt(lineGrips, offset, bitflags);
        // The gates are checked after the move, and an offset that leaves them no valid place is
        // taken back with its opposite.
        if (TestFromMoveGRP() == 0)
            VdDb3dPolyline::subMoveGripPointsAt(lineGrips, -offset, bitflags);
        return Acad::eOk;
    }
    // Gates move just from a layout that is already valid; otherwise they stay as they are.
    if (TestFromMoveGRP() == 0)
        return Acad::eOk;
    return moveGates(gates, offset);
}

void VdDb3dFence::subGripStatus(const AcDb::GripStat status)
{
    if (status == AcDb::kGripsToBeDeleted)
    {
        for (int i = 0; i < m_gateGripRecords.length(); ++i)
            delete m_gateGripRecords[i];
        // Emptying the list after the deletes keeps a second notice from freeing the same records
        // again.
        m_gateGripRecords.setLogicalLength(0);
    }
    VdDb3dPolyline::subGripStatus(status);
}

Acad::ErrorStatus VdDb3dFence::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker /*gsSelectionMark*/,
                                                 const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                 const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                 AcDbIntArray& geomIds) const
{
    assertReadEnabled();
    AcGePoint3d nearest;
    double param = 0.0;
    if (polyline()->getClosestPointTo(pickPoint, nearest) != Acad::eOk ||
        polyline()->getParamAtPoint(nearest, param) != Acad::eOk)
        return Acad::eOk;
    // Markers count segments from 1: a nearest point at parameter 2.4 lies on segment 2 and gives
    // marker 3. The marker passed in is not used.
    const auto marker = static_cast<Adesk::GsMarker>(std::trunc(param)) + 1;
    return VdDb3dPolyline::subGetOsnapPoints(osnapMode, marker, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
}

Acad::ErrorStatus VdDb3dFence::subExplode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    auto* copy = static_cast<VdDb3dFence*>(clone());
    if (copy == nullptr)
        return Acad::eOk;
    VdGiWorldDraw recorder(const_cast<VdDb3dFence*>(this));
    // The recorder stands in for the display, so the clone goes through the same drawing code, and
    // whether plan symbol or panels are recorded depends on the view at that moment.
    copy->worldDraw(&recorder);
    AcDbVoidPtrArray recorded;
    recorder.entityArray(recorded);
    entitySet.append(recorded);
    // The recorded entities have been handed over by now, so the clone is no longer needed.
    delete copy;
    return Acad::eOk;
}
