#include "VdStTextFence.h"

#include "VdGiWorldDraw.h"

#include "db/AcDb3dPolyline.h"
#include "db/AcDbArrays.h"
#include "db/AcDbCurve.h"
#include "db/AcDbEntity.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGePoint3d.h"
#include "gi/AcGiWorldDraw.h"
#include "rx/AcadErrorStatus.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace vdStTextFence
{
// The innermost open fence.
VdStTextFence* g_current = nullptr;

// Lengths below this (drawing units) count as touching, not crossing.
constexpr double kTouch = 1e-9;
} // namespace vdStTextFence

VdStTextFence::VdStTextFence(const AcGePoint2d& lower, const AcGePoint2d& upper)
    : m_lower(std::min(lower.x, upper.x), std::min(lower.y, upper.y)),
      m_upper(std::max(lower.x, upper.x), std::max(lower.y, upper.y)), m_outer(vdStTextFence::g_current)
{
    vdStTextFence::g_current = this;
}

VdStTextFence::~VdStTextFence()
{
    vdStTextFence::g_current = m_outer;
}

void VdStTextFence::addLine(const AcGePoint2d& from, const AcGePoint2d& to)
{
    m_lines.push_back(Line{from, to});
}

void VdStTextFence::addCurve(const AcDbEntity* entity)
{
    const auto* curve = AcDbCurve::cast(entity);
    if (curve == nullptr)
        return;
    double start = 0.0, end = 0.0;
    if (curve->getStartParam(start) != Acad::eOk || curve->getEndParam(end) != Acad::eOk || !(end >= start))
        return;
    // Polylines run from vertex to vertex with a parameter step of 1; a line is one piece.
    double step = (end - start) / 32.0;
    if (AcDbLine::cast(entity) != nullptr)
        step = end - start;
    else if (AcDbPolyline::cast(entity) != nullptr || AcDb3dPolyline::cast(entity) != nullptr)
        step = 1.0;
    // A polyline of more vertices than any band draws is left out rather than walked.
    constexpr double kMostPieces = 100000.0;
    const double pieces = step > 0.0 ? std::ceil((end - start) / step - 1e-9) : 0.0;
    if (!(pieces >= 1.0) || pieces > kMostPieces)
        return;
    AcGePoint3d previous;
    if (curve->getPointAtParam(start, previous) != Acad::eOk)
        return;
    const int count = static_cast<int>(pieces);
    for (int i = 1; i <= count; ++i)
    {
        AcGePoint3d point;
        if (curve->getPointAtParam(std::min(start + i * step, end), point) != Acad::eOk)
            return;
        addLine(AcGePoint2d(previous.x, previous.y), AcGePoint2d(point.x, point.y));
        previous = point;
    }
}

void VdStTextFence::drawInside(AcGiWorldDraw* worldDraw, const AcGePoint2d& lower, const AcGePoint2d& upper,
                               const std::function<void(AcGiWorldDraw*)>& draw)
{
    VdStTextFence fence(lower, upper);
    {
        VdGiWorldDraw recorder;
        if (worldDraw != nullptr)
            recorder.setRegenType(worldDraw->regenType());
        fence.m_collecting = true;
        draw(&recorder);
        fence.m_collecting = false;
        AcDbVoidPtrArray recorded;
        recorder.entityArray(recorded);
        for (void* pointer : recorded)
        {
            auto* entity = static_cast<AcDbEntity*>(pointer);
            fence.addCurve(entity);
            delete entity;
        }
    }
    draw(worldDraw);
}

VdStTextFence* VdStTextFence::current()
{
    return vdStTextFence::g_current;
}

bool VdStTextFence::crosses(const Line& line, double x0, double y0, double x1, double y1)
{
    // The part of the segment inside the open box (Liang-Barsky); a line along an edge or
    // through a corner only touches it.
    const double e = vdStTextFence::kTouch;
    x0 += e;
    y0 += e;
    x1 -= e;
    y1 -= e;
    if (x0 >= x1 || y0 >= y1)
        return false;
    const double dx = line.to.x - line.from.x;
    const double dy = line.to.y - line.from.y;
    double t0 = 0.0, t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {line.from.x - x0, x1 - line.from.x, line.from.y - y0, y1 - line.from.y};
    for (int i = 0; i < 4; ++i)
    {
        if (p[i] == 0.0)
        {
            if (q[i] <= 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 >= t1)
            return false;
    }
    return true;
}

VdStTextFence::Box VdStTextFence::boxOf(const AcGePoint2d corners[4])
{
    Box box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (int i = 1; i < 4; ++i)
    {
        box.x0 = std::min(box.x0, corners[i].x);
        box.x1 = std::max(box.x1, corners[i].x);
        box.y0 = std::min(box.y0, corners[i].y);
        box.y1 = std::max(box.y1, corners[i].y);
    }
    return box;
}

AcGeVector2d VdStTextFence::place(const std::wstring& contents, const AcGePoint2d corners[4], double gap)
{
    const Box given = boxOf(corners);
    // The same value where one was written already (a station's value written once for each
    // kind of point there, or for two points closer than the gap) reads as one text.
    const double e = std::max(gap, 1e-6);
    for (const Placed& placed : m_placed)
        if (placed.contents == contents && std::fabs(placed.given.x0 - given.x0) <= e &&
            std::fabs(placed.given.x1 - given.x1) <= e && std::fabs(placed.given.y0 - given.y0) <= e &&
            std::fabs(placed.given.y1 - given.y1) <= e)
            return placed.move;
    const AcGeVector2d move = fit(corners, gap);
    m_placed.push_back(Placed{contents, given,
                              Box{given.x0 + move.x, given.y0 + move.y, given.x1 + move.x, given.y1 + move.y}, move});
    return move;
}

AcGeVector2d VdStTextFence::fit(const AcGePoint2d corners[4], double gap) const
{
    const Box box = boxOf(corners);
    // A text placed at an undefined point (-1e20) or beyond any drawing stays where it is.
    constexpr double kFar = 1e12;
    for (const double v : {box.x0, box.x1, box.y0, box.y1})
        if (!(std::fabs(v) < kFar))
            return AcGeVector2d(0.0, 0.0);
    double bx0 = box.x0, bx1 = box.x1, by0 = box.y0, by1 = box.y1;
    gap = std::max(gap, 0.0);
    const double e = vdStTextFence::kTouch;

    // Across the band: only a text that sticks out and fits moves, with what room there is.
    double dy = 0.0;
    const double textHeight = by1 - by0;
    const double boxHeight = m_upper.y - m_lower.y;
    if (textHeight <= boxHeight)
    {
        const double g = std::min(gap, (boxHeight - textHeight) / 2.0);
        if (by0 < m_lower.y - e)
            dy = m_lower.y + g - by0;
        else if (by1 > m_upper.y + e)
            dy = m_upper.y - g - by1;
    }
    by0 += dy;
    by1 += dy;

    // Along the band.
    const double textLength = bx1 - bx0;
    const double boxLength = m_upper.x - m_lower.x;
    if (textLength > boxLength)
        return AcGeVector2d((m_lower.x + m_upper.x - bx0 - bx1) / 2.0, dy);
    const double g = std::min(gap, (boxLength - textLength) / 2.0);
    std::vector<double> moves{0.0, m_lower.x + g - bx0, m_upper.x - g - bx1};
    const auto inside = [&](double dx) { return bx0 + dx >= m_lower.x - e && bx1 + dx <= m_upper.x + e; };
    // A value moved further than about its own length would stand for another place: there it
    // stays where the layout put it, only brought inside.
    const double reach = 2.0 * std::max(textLength, textHeight) + 2.0 * gap;
    // No move longer than both the reach and the shortest of the three above that is inside
    // can be taken: those of far lines and texts are not even listed (a band of thousands of
    // values would otherwise sort thousands of moves for each).
    double longest = reach;
    {
        double shortestInside = HUGE_VAL;
        for (const double dx : moves)
            if (inside(dx))
                shortestInside = std::min(shortestInside, std::fabs(dx));
        if (shortestInside < HUGE_VAL)
            longest = std::max(longest, shortestInside);
    }
    const auto consider = [&](double dx) {
        if (std::fabs(dx) <= longest)
            moves.push_back(dx);
    };
    for (const Line& line : m_lines)
    {
        // The stretch of X the line takes up at the text's height and a gap above and below.
        const double ly0 = line.from.y, ly1 = line.to.y;
        const double lx0 = line.from.x, lx1 = line.to.x;
        const double low0 = by0 - gap, high1 = by1 + gap;
        double low = 0.0, high = 0.0;
        if (std::fabs(ly1 - ly0) <= e)
        {
            if (ly0 <= low0 + e || ly0 >= high1 - e)
                continue;
            low = std::min(lx0, lx1);
            high = std::max(lx0, lx1);
        }
        else
        {
            const double ta = std::clamp((low0 - ly0) / (ly1 - ly0), 0.0, 1.0);
            const double tb = std::clamp((high1 - ly0) / (ly1 - ly0), 0.0, 1.0);
            if (ta == tb)
                continue;
            const double xa = lx0 + (lx1 - lx0) * ta;
            const double xb = lx0 + (lx1 - lx0) * tb;
            low = std::min(xa, xb);
            high = std::max(xa, xb);
        }
        consider(low - gap - bx1);
        consider(high + gap - bx0);
    }
    // The texts placed so far that share the text's height.
    const auto beside = [&](const Box& other) { return other.y1 > by0 - gap + e && other.y0 < by1 + gap - e; };
    for (const Placed& placed : m_placed)
    {
        if (!beside(placed.placed))
            continue;
        consider(placed.placed.x0 - gap - bx1);
        consider(placed.placed.x1 + gap - bx0);
    }
    // The smallest first (lengths compared to a nanometre, so that the two ways off a line the
    // text is centred on count as alike); of two alike, the one towards the middle of the box,
    // and for a text in the middle, the one to the right.
    const double towardsMiddle = (m_lower.x + m_upper.x) / 2.0 - (bx0 + bx1) / 2.0;
    const auto length = [e](double move) { return std::round(std::fabs(move) / e); };
    std::sort(moves.begin(), moves.end(), [&](double a, double b) {
        if (length(a) != length(b))
            return length(a) < length(b);
        const bool aInward = a * towardsMiddle > 0.0;
        const bool bInward = b * towardsMiddle > 0.0;
        if (aInward != bInward)
            return aInward;
        return a > b;
    });
    // Clear: no line and no placed text comes nearer than the gap (a hair less, for rounding).
    const double margin = 0.999 * gap;
    const auto clear = [&](double dx) {
        for (const Line& line : m_lines)
            if (crosses(line, bx0 + dx - margin, by0 - margin, bx1 + dx + margin, by1 + margin))
                return false;
        for (const Placed& placed : m_placed)
            if (placed.placed.y1 > by0 - margin && placed.placed.y0 < by1 + margin &&
                placed.placed.x1 > bx0 + dx - margin && placed.placed.x0 < bx1 + dx + margin)
                return false;
        return true;
    };
    for (const double dx : moves)
        if (std::fabs(dx) <= reach && inside(dx) && clear(dx))
            return AcGeVector2d(dx, dy);
    for (const double dx : moves)
        if (inside(dx))
            return AcGeVector2d(dx, dy);
    return AcGeVector2d(0.0, dy);
}
