/*
 * Draws the drawables of a view with a QPainter, from their cached display lists. drawView sets up
 * the projection from world to picture coordinates and the clip, then passes each drawable's node
 * to drawNode, which drops what lies outside the viewport or on a hidden layer and hands the rest
 * to drawPrimitive. Curves, polygons and extruded sides end up in drawPoints, which projects them
 * and turns to special paths for points behind the camera or very far outside the picture. The
 * pen, brush, last layer answer and point buffers are members reused between primitives, so the
 * painter's current pen and brush must be set before points are drawn. There is no depth test:
 * what is drawn later covers what was drawn earlier.
 */
#include "gs/GsRenderer.h"

#include "gs/AcGsModel.h"
#include "gs/AcGsView.h"

#include "gi/GiPrimitive.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vdhost
{
namespace
{
constexpr double kRendererTwoPi = 2.0 * std::numbers::pi;
// Curves are sampled so that no chord strays more than this many pixels from the curve.
constexpr double kCurveDeviationPixels = 0.25;
// Linetypes whose whole pattern is shorter than this many pixels draw solid.
constexpr double kSolidPatternPixels = 3.0;

// Red sits in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: 0xFF8000 gives 255, 128, 0.
QColor qColorOf(Adesk::UInt32 rgb)
{
    return QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}

bool finiteRendererPoint(const AcGePoint3d& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Picture coordinates beyond this are cut to the viewport before they reach the painter, so a
// deep zoom never hands it coordinates it cannot raster.
constexpr double kFarPixels = 1e5;

// The part of the segment p..q inside the rectangle.
bool rendererClipSegment(const QPointF& p, const QPointF& q, const QRectF& area, QPointF& a, QPointF& b)
{
    // The segment is p + t * d with t from 0 to 1, and each axis narrows that range to the stretch
    // between its two sides. From (0, 0) to (10, 0) with x limited to 2..6, t runs from 0.2 to 0.6
    // and the result is (2, 0) to (6, 0).
    const double d[2] = {q.x() - p.x(), q.y() - p.y()};
    const double start[2] = {p.x(), p.y()};
    const double lo[2] = {area.left(), area.top()};
    const double hi[2] = {area.right(), area.bottom()};
    double t0 = 0.0, t1 = 1.0;
    for (int axis = 0; axis < 2; ++axis)
    {
        // A segment parallel to this pair of sides cannot cross them, so it is either between them
        // or wholly out; this also avoids dividing by zero.
        if (d[axis] == 0.0)
        {
            if (start[axis] < lo[axis] || start[axis] > hi[axis])
                return false;
            continue;
        }
        double enter = (lo[axis] - start[axis]) / d[axis];
        double leave = (hi[axis] - start[axis]) / d[axis];
        if (enter > leave)
            std::swap(enter, leave);
        t0 = std::max(t0, enter);
        t1 = std::min(t1, leave);
    }
    if (t0 > t1)
        return false;
    // Uncut ends are returned exactly as given, without arithmetic. drawFarPoints compares them
    // with the original points to tell whether the segment was cut.
    a = t0 == 0.0 ? p : QPointF(p.x() + d[0] * t0, p.y() + d[1] * t0);
    b = t1 == 1.0 ? q : QPointF(p.x() + d[0] * t1, p.y() + d[1] * t1);
    return true;
}

// The polygon cut to the rectangle (Sutherland-Hodgman, one side at a time).
void rendererClipPolygon(const QPolygonF& polygon, const QRectF& area, QPolygonF& out, QPolygonF& work)
{
    out = polygon;
    for (int side = 0; side < 4 && !out.isEmpty(); ++side)
    {
        const auto inside = [&](const QPointF& p)
        {
            switch (side)
            {
            case 0:
                return p.x() >= area.left();
            case 1:
                return p.x() <= area.right();
            case 2:
                return p.y() >= area.top();
            default:
                return p.y() <= area.bottom();
            }
        };
        // Called only for two points on different sides of the edge, so their coordinates on that
        // axis differ and the divisor is not zero.
        const auto cross = [&](const QPointF& p, const QPointF& q)
        {
            const double edge = side == 0 ? area.left() : side == 1 ? area.right() : side == 2 ? area.top() : area.bottom();
            const double t = side < 2 ? (edge - p.x()) / (q.x() - p.x()) : (edge - p.y()) / (q.y() - p.y());
            return QPointF(p.x() + (q.x() - p.x()) * t, p.y() + (q.y() - p.y()) * t);
        };
        work.resize(0);
        for (qsizetype i = 0; i < out.size(); ++i)
        {
            const QPointF& current = out[i];
            // Wraps round, so the first point is compared with the last and the closing edge is
            // cut as well.
            const QPointF& previous = out[(i + out.size() - 1) % out.size()];
            // Entering adds the crossing and then the point, staying inside adds the point,
            // leaving adds the crossing alone, and staying outside adds nothing.
            if (inside(current))
            {
                if (!inside(previous))
                    work.append(cross(previous, current));
                work.append(current);
            }
            else if (inside(previous))
                work.append(cross(previous, current));
        }
        // The result of this side becomes the input for the next one, and the old input becomes
        // the scratch buffer.
        std::swap(out, work);
    }
}
} // namespace

QPointF GsRenderer::Projector::project(const AcGePoint3d& p) const
{
    const double x = m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3];
    const double y = m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3];
    if (!perspective)
        return QPointF(x, y);
    // The division makes distant things smaller. It is meaningful only for points in front of the
    // camera, so callers compare w with m_nearW before projecting in perspective.
    const double ww = w(p);
    return QPointF(x / ww, y / ww);
}

GsRenderer::GsRenderer(QPainter& painter, int deviceHeight, Adesk::UInt32 foreground,
                       Adesk::UInt32 background)
    : m_painter(painter), m_deviceHeight(deviceHeight), m_foreground(foreground), m_background(background),
      m_traits(foreground)
{
}

void GsRenderer::drawView(const AcGsView& view)
{
    AcGsDCRect rect;
    view.getViewport(rect);
    if (rect.isNull())
        return;
    m_view = &view;
    // The remembered answer includes the layers frozen in one view, so it must not carry over to
    // the next view.
    m_lastLayerKnown = false;
    m_pixelsPerUnit = view.pixelsPerUnit();
    // The rectangle includes both its end pixels: 0 to 799 is 800 pixels wide, hence the added
    // one.
    const QRect viewport(int(rect.m_min.x), int(rect.m_min.y), int(rect.m_max.x - rect.m_min.x + 1),
                         int(rect.m_max.y - rect.m_min.y + 1));
    m_clip = QRectF(viewport);
    m_painter.save();
    m_painter.setClipRect(viewport);

    // Device y counts up from the bottom edge; the picture's rows count down from the top.
    const AcGeMatrix3d device = view.worldToDeviceMatrix();
    for (int column = 0; column < 4; ++column)
    {
        m_projector.m[0][column] = device(0, column);
        // Height times the w row minus the y row gives, after the division by w, height minus y.
        // With a height of 600, device y 100 lands on row 500. Folding the flip into the matrix
        // this way works for parallel and perspective views alike.
        m_projector.m[1][column] = m_deviceHeight * device(3, column) - device(1, column);
        m_projector.m[2][column] = device(2, column);
        m_projector.m[3][column] = device(3, column);
    }
    m_projector.perspective = view.isPerspective();
    // In perspective, what lies closer to the camera than a thousandth of its distance to the
    // target is left out.
    m_nearW = 1e-3;

    // Models by render type (the main model's drawables first), each in the order added.
    std::vector<AcGsView::Entry> entries = view.drawables();
    std::stable_sort(entries.begin(), entries.end(),
                     [](const AcGsView::Entry& a, const AcGsView::Entry& b)
                     { return a.model->renderType() < b.model->renderType(); });
    for (const AcGsView::Entry& entry : entries)
        if (AcGsNode* node = entry.model->node(entry.drawable))
            drawNode(*node, view, static_cast<Adesk::UInt32>(entry.model->renderType()));
    m_painter.restore();
    m_view = nullptr;
}

bool GsRenderer::layerShown(const AcDbObjectId& layer)
{
    // Neighbouring primitives often share a layer, so remembering one answer saves most lookups.
    if (m_lastLayerKnown && layer == m_lastLayer)
        return m_lastLayerShown;
    m_lastLayer = layer;
    m_lastLayerKnown = true;
    m_lastLayerShown = m_traits.layerShown(layer) && !(m_view->isLayerFrozenInView(layer));
    return m_lastLayerShown;
}

bool GsRenderer::boxVisible(const AcGsNode::Box& box, double margin) const
{
    if (box.empty)
        return false;
    // The margin, in pixels, widens the area because strokes reach beyond the geometry they
    // follow.
    const QRectF area = m_clip.adjusted(-margin, -margin, margin, margin);
    if (!m_projector.perspective)
    {
        // The picture box of an affine image of the box: centre and half sizes.
        const double c[3] = {(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2, (box.minZ + box.maxZ) / 2};
        const double h[3] = {(box.maxX - box.minX) / 2, (box.maxY - box.minY) / 2, (box.maxZ - box.minZ) / 2};
        double centre[2], half[2];
        for (int row = 0; row < 2; ++row)
        {
            const double* m = m_projector.m[row];
            centre[row] = m[0] * c[0] + m[1] * c[1] + m[2] * c[2] + m[3];
            // The absolute values give the largest reach of the box along this picture axis
            // whatever the rotation. With half sizes 1 and 1 and a row of 0.707, -0.707, the reach
            // is 1.414, as for a square turned by 45 degrees. This needs no projection of the
            // eight corners.
            half[row] = std::fabs(m[0]) * h[0] + std::fabs(m[1]) * h[1] + std::fabs(m[2]) * h[2];
        }
        return centre[0] + half[0] >= area.left() && centre[0] - half[0] <= area.right() &&
               centre[1] + half[1] >= area.top() && centre[1] - half[1] <= area.bottom();
    }
    // Perspective is not affine, so the corners are projected one by one; as long as they are all
    // in front of the camera, their bounds hold the whole box.
    double left = 1e300, right = -1e300, top = 1e300, bottom = -1e300;
    for (int corner = 0; corner < 8; ++corner)
    {
        const AcGePoint3d p((corner & 1) ? box.maxX : box.minX, (corner & 2) ? box.maxY : box.minY,
                            (corner & 4) ? box.maxZ : box.minZ);
        if (m_projector.w(p) < m_nearW)
            return true; // reaches behind the camera: drawn and cut there
        const QPointF q = m_projector.project(p);
        left = std::min(left, q.x());
        right = std::max(right, q.x());
        top = std::min(top, q.y());
        bottom = std::max(bottom, q.y());
    }
    return right >= area.left() && left <= area.right() && bottom >= area.top() && top <= area.bottom();
}

void GsRenderer::setStroke(Adesk::UInt32 rgb, double width, const std::vector<double>& dashes, bool flatEnds)
{
    // Dash lengths in pixels depend on the zoom, so the scale is part of what is compared below.
    // Solid strokes use 0 and keep their pen when the scale changes.
    const double dashScale = dashes.empty() ? 0.0 : m_pixelsPerUnit;
    if (rgb == m_penColor && width == m_penWidth && flatEnds == m_penFlat && dashScale == m_penDashScale &&
        dashes == m_penDashes)
    {
        m_painter.setPen(m_pen);
        return;
    }
    m_penColor = rgb;
    m_penWidth = width;
    m_penFlat = flatEnds;
    m_penDashScale = dashScale;
    m_penDashes = dashes;
    m_pen = QPen(qColorOf(rgb), width, Qt::SolidLine, flatEnds ? Qt::FlatCap : Qt::RoundCap, Qt::RoundJoin);

    // Signs are dropped because gaps are negative lengths and count towards the pattern's length
    // too.
    double patternPixels = 0.0;
    for (const double dash : dashes)
        patternPixels += std::fabs(dash) * m_pixelsPerUnit;
    if (!dashes.empty() && patternPixels >= kSolidPatternPixels && std::isfinite(patternPixels))
    {
        // Runs of dashes and of gaps in pixels (a dot is a pixel long); the pattern starts
        // with a dash, the offset keeps the linetype's own start.
        std::vector<std::pair<bool, double>> runs;
        for (const double dash : dashes)
        {
            const bool ink = dash >= 0.0;
            const double pixels = dash == 0.0 ? 1.0 : std::fabs(dash) * m_pixelsPerUnit;
            // Neighbouring entries of the same kind are joined, since the painter's pattern must
            // strictly alternate between dash and gap.
            if (!runs.empty() && runs.back().first == ink)
                runs.back().second += pixels;
            else
                runs.emplace_back(ink, pixels);
        }
        // The pattern repeats, so a last run of the same kind as the first would touch it; joining
        // them leaves an even number of runs, in pairs of dash and gap.
        if (runs.size() > 1 && runs.front().first == runs.back().first)
        {
            runs.front().second += runs.back().second;
            runs.pop_back();
        }
        const bool anyGap = std::any_of(runs.begin(), runs.end(), [](const auto& run) { return !run.first; });
        if (anyGap && runs.size() >= 2)
        {
            double total = 0.0;
            for (const auto& run : runs)
                total += run.second;
            double moved = 0.0;
            // A leading gap moves to the end and the offset starts the line inside it. A gap of 5
            // then a dash of 10 becomes 10, 5 with offset 15 - 5 = 10, so the line still begins
            // with 5 pixels of gap. Without a leading gap the offset comes out as 0.
            if (!runs.front().first)
            {
                moved = runs.front().second;
                std::rotate(runs.begin(), runs.begin() + 1, runs.end());
            }
            QList<qreal> pattern;
            pattern.reserve(qsizetype(runs.size()));
            // The painter counts dash lengths and the offset in pen widths: a run of 10 pixels
            // with a pen 2 wide is entered as 5. The width must therefore not be zero here.
            for (const auto& run : runs)
                pattern.append(run.second / width);
            // Round caps would extend every dash by half the pen width at both ends and eat into
            // the gaps.
            m_pen.setCapStyle(Qt::FlatCap);
            m_pen.setDashPattern(pattern);
            m_pen.setDashOffset(std::fmod(total - moved, total) / width);
        }
    }
    m_painter.setPen(m_pen);
}

void GsRenderer::setFill(Adesk::UInt32 rgb)
{
    if (rgb != m_brushColor)
    {
        m_brushColor = rgb;
        m_brush = QBrush(qColorOf(rgb));
    }
    // Set even when the colour is unchanged, because the outline paths switch the painter to no
    // brush.
    m_painter.setBrush(m_brush);
}

void GsRenderer::drawNode(AcGsNode& node, const AcGsView& view, Adesk::UInt32)
{
    // A drawable whose cached box lies outside the viewport is not drawn afresh for a finer
    // scale.
    if (node.holdsGraphicsFor(view) && !node.isUnbounded() && view.mode() != AcGsView::kBoundingBox &&
        !boxVisible(node.extents(), 64.0))
        return;
    const GiDisplayList& list = node.graphics(view);
    if (list.empty())
        return;
    if (view.mode() == AcGsView::kBoundingBox)
    {
        if (!node.extents().empty)
            drawBox(node.extents());
        return;
    }
    // Tested again because fetching the graphics may have produced the box only now, or a
    // different one.
    if (!node.isUnbounded() && !boxVisible(node.extents(), 64.0))
        return;
    const std::vector<AcGsNode::Box>& boxes = node.boxes();
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        const GiPrimitive& primitive = list[i];
        if (!layerShown(primitive.traits.layer))
            continue;
        const bool infinite = primitive.kind == GiPrimitive::kXline || primitive.kind == GiPrimitive::kRay;
        // boxes[i] belongs to list[i], so the two must stay in step. Xlines and rays skip the
        // test, having no end to put a box around, and are cut to the viewport in drawInfinite.
        if (!infinite && !boxVisible(boxes[i], 32.0))
            continue;
        drawPrimitive(primitive, node);
    }
}

void GsRenderer::drawBox(const AcGsNode::Box& box)
{
    setStroke(m_foreground, 1.0, {});
    m_painter.setBrush(Qt::NoBrush);
    const auto corner = [&](int bits)
    {
        return AcGePoint3d((bits & 1) ? box.maxX : box.minX, (bits & 2) ? box.maxY : box.minY,
                           (bits & 4) ? box.maxZ : box.minZ);
    };
    // The bits of a corner number choose max or min for x, y and z, and an edge joins two corners
    // that differ in one bit. Starting only from the corner whose bit is clear draws each of the
    // 12 edges once: corner 0 leads to 1, 2 and 4, corner 3 only to 7.
    for (int from = 0; from < 8; ++from)
        for (int bit = 1; bit < 8; bit <<= 1)
            if ((from & bit) == 0)
            {
                const AcGePoint3d edge[2] = {corner(from), corner(from | bit)};
                drawPoints(edge, 2, false, false, true);
            }
}

void GsRenderer::drawPoints(const AcGePoint3d* points, std::size_t count, bool closed, bool fill, bool outline)
{
    if (count == 0)
        return;
    const auto size = static_cast<qsizetype>(count);
    // The buffer must hold exactly count points, because drawFarPoints clips the whole of it as
    // the polygon.
    if (m_polygon.size() != size)
        m_polygon.resize(size);
    for (std::size_t i = 0; i < count; ++i)
    {
        // Checked before projecting, since dividing by a w near zero or below it would give huge
        // or mirrored coordinates.
        if (m_projector.perspective && m_projector.w(points[i]) < m_nearW)
        {
            // Cut where it passes behind the camera; a fill that does is left out.
            if (outline)
                drawBehindCameraClipped(points, count, closed);
            return;
        }
        m_polygon[qsizetype(i)] = m_projector.project(points[i]);
    }
    if (count == 1)
    {
        if (outline)
            m_painter.drawPoint(m_polygon[0]);
        return;
    }
    // One far point sends the whole shape down the clipping path, so ordinary shapes pay only for
    // this comparison.
    for (std::size_t i = 0; i < count; ++i)
        if (std::fabs(m_polygon[qsizetype(i)].x()) > kFarPixels || std::fabs(m_polygon[qsizetype(i)].y()) > kFarPixels)
        {
            drawFarPoints(count, closed, fill, outline);
            return;
        }
    if (fill && count >= 3)
    {
        // A fill without an outline must not be stroked with whatever pen is current, so the pen
        // is taken away and put back for later calls.
        const QPen pen = m_painter.pen();
        if (!outline)
            m_painter.setPen(Qt::NoPen);
        m_painter.drawPolygon(m_polygon.constData(), int(count), Qt::OddEvenFill);
        if (!outline)
            m_painter.setPen(pen);
        return;
    }
    if (!outline)
        return;
    // Without this, the closed outline below would be filled with the brush left by an earlier
    // primitive.
    m_painter.setBrush(Qt::NoBrush);
    if (closed && count >= 3)
        m_painter.drawPolygon(m_polygon.constData(), int(count));
    else
        m_painter.drawPolyline(m_polygon.constData(), int(count));
}

void GsRenderer::drawFarPoints(std::size_t count, bool closed, bool fill, bool outline)
{
    // The cut is made beyond the visible clip by more than the pen width, so the edges and line
    // ends it creates stay out of sight.
    const double margin = m_painter.pen().widthF() + 4.0;
    const QRectF area = m_clip.adjusted(-margin, -margin, margin, margin);
    if (fill && count >= 3)
    {
        rendererClipPolygon(m_polygon, area, m_clipped, m_clipWork);
        if (m_clipped.size() >= 3)
        {
            // The fill is drawn without a pen, as an outline of the clipped polygon would also
            // trace the sides of the clip area.
            const QPen pen = m_painter.pen();
            m_painter.setPen(Qt::NoPen);
            m_painter.drawPolygon(m_clipped.constData(), int(m_clipped.size()), Qt::OddEvenFill);
            m_painter.setPen(pen);
        }
    }
    if (!outline)
        return;
    // The outline in runs of what stays inside, each cut where it leaves.
    m_painter.setBrush(Qt::NoBrush);
    m_clipped.resize(0);
    const auto flush = [&]
    {
        if (m_clipped.size() >= 2)
            m_painter.drawPolyline(m_clipped.constData(), int(m_clipped.size()));
        m_clipped.resize(0);
    };
    // A closed shape has one more segment, from the last point back to the first: four points give
    // 4 segments closed and 3 open.
    const std::size_t segments = closed && count >= 3 ? count : count - 1;
    for (std::size_t i = 0; i < segments; ++i)
    {
        const QPointF& p = m_polygon[qsizetype(i)];
        const QPointF& q = m_polygon[qsizetype((i + 1) % count)];
        QPointF a, b;
        if (!rendererClipSegment(p, q, area, a, b))
        {
            flush();
            continue;
        }
        // A start that differs from the end of the current run means the line has come back in
        // elsewhere, so a new run begins.
        if (m_clipped.isEmpty() || m_clipped.back() != a)
        {
            flush();
            m_clipped.append(a);
        }
        m_clipped.append(b);
        // An end other than q was cut, so the line leaves the area here and the run is finished.
        // Uncut segments stay in one polyline, which keeps their joins and lets the dashes run on.
        if (b != q)
            flush();
    }
    flush();
}

void GsRenderer::drawBehindCameraClipped(const AcGePoint3d* points, std::size_t count, bool closed)
{
    const std::size_t segments = closed ? count : count - 1;
    for (std::size_t i = 0; i < segments; ++i)
    {
        AcGePoint3d a = points[i], b = points[(i + 1) % count];
        const double wa = m_projector.w(a), wb = m_projector.w(b);
        if (wa < m_nearW && wb < m_nearW)
            continue;
        if (wa < m_nearW)
            a = a + (b - a) * ((m_nearW - wa) / (wb - wa));
        else if (wb < m_nearW)
            b = a + (b - a) * ((m_nearW - wa) / (wb - wa));
        m_painter.drawLine(m_projector.project(a), m_projector.project(b));
    }
}

void GsRenderer::sampleCurve(const GiPrimitive& primitive)
{
    m_curve.clear();
    const bool circle = primitive.kind == GiPrimitive::kCircle;
    const double sweep = circle ? kRendererTwoPi : primitive.sweep;
    const double radiusPixels = primitive.radius * m_pixelsPerUnit;
    double step = kRendererTwoPi / 8.0;
    // A chord spanning the angle s strays r * (1 - cos(s / 2)) from the curve, and this solves
    // that for s. A radius of 100 pixels allows about 0.1415 radians, so a full circle takes 45
    // chords. Small curves keep the step of an eighth of a turn, and the acos argument stays in
    // range because the radius exceeds the deviation.
    if (radiusPixels > kCurveDeviationPixels)
        step = std::min(step, 2.0 * std::acos(1.0 - kCurveDeviationPixels / radiusPixels));
    const int count = int(std::clamp(std::ceil(std::fabs(sweep) / step), 1.0, 4096.0));
    const AcGeVector3d normal = primitive.normal.isZeroLength() ? AcGeVector3d::kZAxis : primitive.normal.normal();
    // Removing the part along the normal puts the start direction into the curve's plane. With v
    // perpendicular to it, angles run counter-clockwise about the normal. A start vector that
    // vanishes is replaced by some direction in the plane, so the curve can still be drawn.
    AcGeVector3d u = primitive.startVector - normal * primitive.startVector.dotProduct(normal);
    u = u.isZeroLength() ? normal.perpVector().normal() : u.normal();
    const AcGeVector3d v = normal.crossProduct(u);
    // The last sample of a circle would repeat the first, so it is left out and closing the shape
    // draws the final chord. An arc needs its end point: 45 chords are 45 points for a circle but
    // 46 for an arc.
    const int last = circle ? count - 1 : count;
    for (int i = 0; i <= last; ++i)
    {
        const double angle = sweep * i / count;
        m_curve.push_back(primitive.center + (u * std::cos(angle) + v * std::sin(angle)) * primitive.radius);
    }
    // With the centre as last point, closing the shape draws both radii of the sector.
    if (!circle && primitive.arcType == kAcGiArcSector)
        m_curve.push_back(primitive.center);
}

void GsRenderer::drawInfinite(const GiPrimitive& primitive)
{
    if (primitive.points.size() < 2)
        return;
    const AcGePoint3d& a = primitive.points[0];
    const AcGePoint3d& b = primitive.points[1];
    // The line is a + t * (b - a); a ray starts at t = 0, an xline runs both ways.
    const double tMin = primitive.kind == GiPrimitive::kRay ? 0.0 : -1e300;
    if (m_projector.perspective)
    {
        // A long stretch of it, cut where it passes behind the camera.
        const double reach = 1e6 * std::max(m_view->fieldWidth(), m_view->fieldHeight()) /
                             std::max(a.distanceTo(b), 1e-300);
        const AcGePoint3d ends[2] = {a + (b - a) * std::max(tMin, -reach), a + (b - a) * reach};
        drawBehindCameraClipped(ends, 2, false);
        return;
    }
    // The part inside the viewport of the line p + t (q - p), t >= tMin.
    const QPointF p = m_projector.project(a), q = m_projector.project(b);
    const double d[2] = {q.x() - p.x(), q.y() - p.y()};
    // The line is seen end-on or its two points coincide, so it has no direction in the picture.
    if (d[0] == 0.0 && d[1] == 0.0)
        return;
    const double start[2] = {p.x(), p.y()};
    // Two pixels beyond the viewport keep the ends of the cut line out of view.
    const double lo[2] = {m_clip.left() - 2.0, m_clip.top() - 2.0};
    const double hi[2] = {m_clip.right() + 2.0, m_clip.bottom() + 2.0};
    double t0 = tMin, t1 = 1e300;
    for (int axis = 0; axis < 2; ++axis)
    {
        if (d[axis] == 0.0)
        {
            if (start[axis] < lo[axis] || start[axis] > hi[axis])
                return;
            continue;
        }
        double enter = (lo[axis] - start[axis]) / d[axis];
        double leave = (hi[axis] - start[axis]) / d[axis];
        if (enter > leave)
            std::swap(enter, leave);
        t0 = std::max(t0, enter);
        t1 = std::min(t1, leave);
    }
    // The stretches inside the two axes do not meet, or a ray points away from the viewport, which
    // makes t1 negative while t0 is at least 0.
    if (t0 > t1)
        return;
    m_painter.drawLine(QPointF(p.x() + d[0] * t0, p.y() + d[1] * t0), QPointF(p.x() + d[0] * t1, p.y() + d[1] * t1));
}

void GsRenderer::drawPrimitive(const GiPrimitive& primitive, const AcGsNode& node)
{
    const GiTraitValues& own = node.ownTraits();
    // The node's own traits and the nesting go into every trait lookup here, so colour, weight and
    // dashes are resolved from the same inputs.
    const Adesk::UInt32 rgb = m_traits.color(primitive.traits, own, primitive.nesting);
    switch (primitive.kind)
    {
    case GiPrimitive::kText:
        // A text is placed by the four corners of its box; with another number of corners, or one
        // that is not finite, it is skipped.
        if (primitive.points.size() == 4 && std::all_of(primitive.points.begin(), primitive.points.end(), finiteRendererPoint))
        {
            if (m_projector.perspective && m_projector.w(primitive.center) < m_nearW)
                return;
            if (m_view != nullptr && m_view->wholeTextsOnly())
            {
                // Half a pixel of slack for the rounding of the viewport to whole pixels.
                const QRectF area = m_clip.adjusted(-0.5, -0.5, 0.5, 0.5);
                // One corner outside is enough to leave the text out, which is how a picture ends
                // up with no text cut at its edge.
                for (const AcGePoint3d& corner : primitive.points)
                    if (!area.contains(m_projector.project(corner)))
                        return;
            }
            setStroke(rgb, 1.0, {});
            setFill(rgb);
            m_text.draw(m_painter, primitive, [this](const AcGePoint3d& p) { return m_projector.project(p); });
        }
        return;
    case GiPrimitive::kXline:
    case GiPrimitive::kRay:
        setStroke(rgb, m_traits.lineWeightPixels(primitive.traits, own, primitive.nesting),
                  m_traits.dashes(primitive.traits, own, primitive.nesting));
        drawInfinite(primitive);
        return;
    case GiPrimitive::kPoint:
        setStroke(rgb, m_traits.lineWeightPixels(primitive.traits, own, primitive.nesting), {});
        if (!primitive.points.empty())
            drawPoints(primitive.points.data(), 1, false, false, true);
        return;
    default:
        break;
    }
    const bool fill = primitive.filled;
    const bool mask = primitive.traits.backgroundFill;
    // A background fill hides what was drawn before it, so it takes the device's background colour
    // and gets no outline.
    const bool outline = primitive.outlined && !mask;
    // Clipped primitives get flat ends, as round caps would stick out past the point where they
    // were cut.
    if (outline)
        setStroke(rgb, m_traits.lineWeightPixels(primitive.traits, own, primitive.nesting),
                  m_traits.dashes(primitive.traits, own, primitive.nesting), primitive.clipped);
    if (fill)
        setFill(mask ? m_background : rgb);
    // Circles and arcs are sampled afresh for the current scale, so they stay smooth at any zoom
    // up to the cap on chords. Clipped ones, or those without a usable radius or centre, are drawn
    // from their stored points instead.
    const bool exactCurve = (primitive.kind == GiPrimitive::kCircle || primitive.kind == GiPrimitive::kArc) &&
                            !primitive.clipped && std::isfinite(primitive.radius) && primitive.radius > 0.0 &&
                            finiteRendererPoint(primitive.center);
    if (exactCurve)
    {
        sampleCurve(primitive);
        // Only a simple arc stays open, and an open curve is not filled even when the primitive
        // asks for it.
        const bool closedCurve = primitive.kind == GiPrimitive::kCircle || primitive.arcType != kAcGiArcSimple;
        drawPoints(m_curve.data(), m_curve.size(), closedCurve, fill && closedCurve, outline);
        // A curve with a thickness is swept along its normal like a line: a circle becomes
        // a cylinder.
        const double curveThickness = primitive.traits.thickness;
        if (curveThickness != 0.0 && std::isfinite(curveThickness))
        {
            // The copy keeps the normal and traits, which drawExtrusion reads, and swaps in the
            // sampled points, so the sides meet the drawn curve exactly.
            GiPrimitive swept = primitive;
            swept.kind = GiPrimitive::kPolyline;
            swept.points = m_curve;
            // The sides are filled even when the curve itself is not, so the brush has to be set
            // here in any case.
            setFill(rgb);
            drawExtrusion(swept, closedCurve, fill && closedCurve, outline);
        }
        return;
    }
    // One coordinate that is not finite drops the whole primitive, before it can reach the
    // projection.
    if (!std::all_of(primitive.points.begin(), primitive.points.end(), finiteRendererPoint))
        return;
    // These kinds are areas by nature and are closed whatever their flag says.
    const bool closed = primitive.closed || primitive.kind == GiPrimitive::kPolygon ||
                        primitive.kind == GiPrimitive::kShellFace || primitive.kind == GiPrimitive::kImage;
    drawPoints(primitive.points.data(), primitive.points.size(), closed, fill, outline);
    const double thickness = primitive.traits.thickness;
    if (thickness != 0.0 && std::isfinite(thickness) &&
        (primitive.kind == GiPrimitive::kPolyline || primitive.kind == GiPrimitive::kPolygon))
    {
        setFill(rgb);
        drawExtrusion(primitive, closed, fill, outline);
    }
}

void GsRenderer::drawExtrusion(const GiPrimitive& primitive, bool closed, bool fill, bool outline)
{
    const std::vector<AcGePoint3d>& points = primitive.points;
    const std::size_t count = points.size();
    if (count < 2)
        return;
    // A negative thickness lifts against the normal.
    const AcGeVector3d lift = primitive.normal.normal() * primitive.traits.thickness;
    const std::size_t edges = closed ? count : count - 1;
    // Each edge becomes a four-cornered side between the base and its lifted copy. A closed square
    // with thickness 3 gives four sides and a lid 3 units along the normal; an open line of three
    // points gives two sides. The base itself has already been drawn by drawPrimitive.
    for (std::size_t i = 0; i < edges; ++i)
    {
        const AcGePoint3d& a = points[i];
        const AcGePoint3d& b = points[(i + 1) % count];
        const AcGePoint3d face[4] = {a, b, b + lift, a + lift};
        drawPoints(face, 4, true, true, outline);
    }
    std::vector<AcGePoint3d> top(points);
    for (AcGePoint3d& p : top)
        p += lift;
    // The lid comes last and so covers the sides where they overlap in the picture; it is filled
    // only when the base was.
    drawPoints(top.data(), top.size(), closed, fill, outline);
}
} // namespace vdhost
