/*
 * Records what a drawable draws as a list of world-space primitives. draw resets the state, lets
 * the drawable set its traits and draw through the world context, and turns to the viewport
 * context when worldDraw returns false without an abort. Shape methods map model points by the
 * transform in force, copy the current state through newPrimitive and pass the result to
 * emitShape, which adds it whole or cuts it by the stack of boundaries. Transforms and boundaries
 * are stacks, so successful pushes need matching pops. From a drawing method true means stop,
 * while refused input draws nothing and gives false unless the drawing is aborted.
 */
#include "gi/GiDisplayContext.h"

#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeCurve2d.h"
#include "ge/AcGeInterval.h"
#include "gi/AcGiDrawable.h"
#include "gi/AcGiFaceData.h"
#include "gi/AcGiImageBGRA32.h"
#include "gi/AcGiPolyline.h"
#include "gi/AcGiTextStyle.h"
#include "gi/GiClipRegion.h"
#include "gi/GiDisplayGiContext.h"
#include "gi/GiDisplayList.h"
#include "gi/GiDisplayTraits.h"
#include "gi/GiDisplayViewport.h"
#include "gi/GiDisplayViewportDraw.h"
#include "gi/GiDisplayViewportGeometry.h"
#include "gi/GiDisplayWorldDraw.h"
#include "gi/GiDisplayWorldGeometry.h"
#include "gi/GiPolylineDrawer.h"
#include "rx/acrxAbort.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace
{
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A zero normal reads as +Z, so callers can build a plane frame without checking the input first.
AcGeVector3d unitNormal(const AcGeVector3d& normal)
{
    return normal.isZeroLength() ? AcGeVector3d::kZAxis : normal.normal();
}

// The x axis of the plane with that normal (the arbitrary-axis rule).
AcGeVector3d planeXAxis(const AcGeVector3d& normal)
{
    return AcGeMatrix3d::planeToWorld(normal) * AcGeVector3d::kXAxis;
}

// Drops the translation, so that inverses and products of the result concern directions and scale
// alone.
AcGeMatrix3d linearPart(const AcGeMatrix3d& m)
{
    AcGeMatrix3d linear = m;
    linear.setTranslation(AcGeVector3d(0.0, 0.0, 0.0));
    return linear;
}
} // namespace

// The helpers receive *this while the context is still being built, so their constructors may keep
// the reference but must not use it. The two draw contexts are made in the body because they refer
// to the objects created in the list above.
vdhost::GiDisplayContext::GiDisplayContext(GiDisplayList& list)
    : m_list(list), m_traits(std::make_unique<GiDisplayTraits>()),
      m_viewport(std::make_unique<GiDisplayViewport>(*this)),
      m_giContext(std::make_unique<GiDisplayGiContext>(*this)),
      m_worldGeometry(std::make_unique<GiDisplayWorldGeometry>(*this)),
      m_viewportGeometry(std::make_unique<GiDisplayViewportGeometry>(*this))
{
    m_worldDraw = std::make_unique<GiDisplayWorldDraw>(*this, *m_traits, *m_worldGeometry, *m_giContext);
    m_viewportDraw = std::make_unique<GiDisplayViewportDraw>(*this, *m_traits, *m_viewportGeometry,
                                                             *m_giContext, *m_viewport);
}

// Defaulted here, where the included headers complete the types that the unique_ptr members
// delete.
vdhost::GiDisplayContext::~GiDisplayContext() = default;

AcGiWorldDraw& vdhost::GiDisplayContext::worldDraw()
{
    return *m_worldDraw;
}

AcGiViewportDraw& vdhost::GiDisplayContext::viewportDraw()
{
    return *m_viewportDraw;
}

vdhost::GiDisplayTraits& vdhost::GiDisplayContext::traits()
{
    return *m_traits;
}

vdhost::GiDisplayViewport& vdhost::GiDisplayContext::viewport()
{
    return *m_viewport;
}

const vdhost::GiDisplayViewport& vdhost::GiDisplayContext::viewport() const
{
    return *m_viewport;
}

// The largest gap allowed between a curve and its chords. Without a positive m_deviation it is
// half a pixel: at 4 pixels per unit, 0.125 units.
double vdhost::GiDisplayContext::deviation() const
{
    return m_deviation > 0.0 ? m_deviation : 0.5 / m_viewport->pixelsPerUnit();
}

// Clears what a previous drawing may have left behind, such as pushes without pops. The list and
// m_abort are left as they are, so primitives add up over several draws and an abort stays in
// force.
void vdhost::GiDisplayContext::resetDrawingState()
{
    m_modelToWorld.setToIdentity();
    m_transformStack.clear();
    m_clips.clear();
    m_nesting = 0;
    m_inViewportDraw = false;
    m_hasExtents = false;
    m_traits->setValues(GiTraitValues());
}

// Returns the abort flag. A null drawable still resets the state, and an invisible one sets its
// traits but draws nothing.
bool vdhost::GiDisplayContext::draw(AcGiDrawable* drawable)
{
    resetDrawingState();
    if (drawable == nullptr)
        return m_abort;
    // The drawable writes straight into m_traits, so this has to come after the reset and before
    // the drawing that copies those traits.
    const Adesk::UInt32 flags = drawable->setAttributes(m_traits.get());
    if ((flags & AcGiDrawable::kDrawableIsInvisible) != 0)
        return m_abort;
    if (!drawable->worldDraw(m_worldDraw.get()) && !m_abort)
    {
        // While the flag is set, newPrimitive marks primitives as coming from the viewport
        // drawing.
        m_inViewportDraw = true;
        drawable->viewportDraw(m_viewportDraw.get());
        m_inViewportDraw = false;
    }
    return m_abort;
}

// Draws a drawable from inside another's drawing, with the current transform and boundaries still
// in force. Only the traits, nesting depth and viewport flag are put back afterwards; transforms
// and boundaries pushed by the nested drawable stay unless it pops them itself.
bool vdhost::GiDisplayContext::drawNested(AcGiDrawable* drawable)
{
    if (m_abort)
        return true;
    if (drawable == nullptr)
        return false;
    // The nested drawable starts from the traits in force and leaves them as they were.
    const GiTraitValues saved = m_traits->values();
    const Adesk::UInt32 flags = drawable->setAttributes(m_traits.get());
    if ((flags & AcGiDrawable::kDrawableIsInvisible) == 0)
    {
        ++m_nesting;
        if (!drawable->worldDraw(m_worldDraw.get()) && !m_abort)
        {
            // The outer drawable may itself be in its viewport drawing, so the old value is
            // restored rather than false.
            const bool wasInViewportDraw = m_inViewportDraw;
            m_inViewportDraw = true;
            drawable->viewportDraw(m_viewportDraw.get());
            m_inViewportDraw = wasInViewportDraw;
        }
        --m_nesting;
    }
    // Also undoes what setAttributes changed when the drawable turned out to be invisible.
    m_traits->setValues(saved);
    return m_abort;
}

// ---- transforms ----

void vdhost::GiDisplayContext::getWorldToModelTransform(AcGeMatrix3d& transform) const
{
    transform = m_modelToWorld.inverse();
}

// Translation does not touch a vector but scale does, so callers that need a unit vector normalise
// the result.
AcGeVector3d vdhost::GiDisplayContext::toWorld(const AcGeVector3d& modelVector) const
{
    return m_modelToWorld * modelVector;
}

std::vector<AcGePoint3d> vdhost::GiDisplayContext::worldPoints(const AcGePoint3d* vertexList,
                                                               std::size_t count) const
{
    std::vector<AcGePoint3d> points;
    points.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        points.push_back(toWorld(vertexList[i]));
    return points;
}

// The new transform is multiplied on the right, so it acts on model points first and the outer
// transforms follow. The whole previous matrix is stacked, and a pop restores it exactly with no
// inverse and no rounding.
bool vdhost::GiDisplayContext::pushModelTransform(const AcGeMatrix3d& transform)
{
    m_transformStack.push_back(m_modelToWorld);
    m_modelToWorld *= transform;
    return true;
}

// A zero normal defines no plane, so nothing is pushed. A caller that gets false must not pop, or
// it would remove an outer transform.
bool vdhost::GiDisplayContext::pushModelTransform(const AcGeVector3d& normal)
{
    if (normal.isZeroLength())
        return false;
    return pushModelTransform(AcGeMatrix3d::planeToWorld(normal));
}

bool vdhost::GiDisplayContext::popModelTransform()
{
    if (m_transformStack.empty())
        return false;
    m_modelToWorld = m_transformStack.back();
    m_transformStack.pop_back();
    return true;
}

// Finds the model point where the new origin should appear and pushes a translation to it. The
// offset is in model units, viewport fractions or pixels depending on the behaviour; its z counts
// only for kAcGiWorldPosition.
AcGeMatrix3d vdhost::GiDisplayContext::pushPositionTransform(AcGiPositionTransformBehavior behavior,
                                                             const AcGePoint3d& offset)
{
    // The model point the new origin goes to.
    AcGePoint3d modelPoint = offset;
    AcGeMatrix3d eyeToWorld, worldToEye;
    m_viewport->getEyeToWorldTransform(eyeToWorld);
    m_viewport->getWorldToEyeTransform(worldToEye);
    const AcGeMatrix3d worldToModel = m_modelToWorld.inverse();
    const double unitsPerPixel = 1.0 / m_viewport->pixelsPerUnit();
    switch (behavior)
    {
    case kAcGiWorldPosition:
        break;
    case kAcGiViewportPosition:
        // The fraction goes from display to eye, then world, then model coordinates, because the
        // pushed translation acts in model space.
        modelPoint = worldToModel * (eyeToWorld * m_viewport->dcToEye(AcGePoint3d(offset.x, offset.y, 0.0)));
        break;
    case kAcGiScreenPosition:
        // Pixels become fractions of the screen first: (400, 300) on an 800 by 600 screen is (0.5,
        // 0.5).
        modelPoint =
            worldToModel *
            (eyeToWorld * m_viewport->dcToEye(AcGePoint3d(offset.x / m_viewport->screenWidth(),
                                                          offset.y / m_viewport->screenHeight(), 0.0)));
        break;
    case kAcGiScreenLocalOriginPosition:
    case kAcGiWorldWithScreenOffsetPosition:
    {
        // Pixels from where the model origin shows.
        AcGePoint3d eye = worldToEye * (m_modelToWorld * AcGePoint3d::kOrigin);
        // The shift is made in eye space, where x and y follow the screen: 20 pixels at 4 pixels
        // per unit move the point 5 units.
        eye.x += offset.x * unitsPerPixel;
        eye.y += offset.y * unitsPerPixel;
        modelPoint = worldToModel * (eyeToWorld * eye);
        break;
    }
    }
    const AcGeMatrix3d transform = AcGeMatrix3d::translation(modelPoint - AcGePoint3d::kOrigin);
    pushModelTransform(transform);
    return transform;
}

AcGeMatrix3d vdhost::GiDisplayContext::pushPositionTransform(AcGiPositionTransformBehavior behavior,
                                                             const AcGePoint2d& offset)
{
    return pushPositionTransform(behavior, AcGePoint3d(offset.x, offset.y, 0.0));
}

// Pushes a scale that gives one model unit the wanted size on the view whatever scale is in force.
// With kAcGiScreenScale, extents of 16, 4 pixels per unit and a current scale of 2, the factor is
// 16 * 0.25 / 2 = 2, which shows as 4 world units or 16 pixels.
AcGeMatrix3d vdhost::GiDisplayContext::pushScaleTransform(AcGiScaleTransformBehavior behavior,
                                                          const AcGePoint3d& extents)
{
    // Factors of one model unit in world units, then relative to the scale in force.
    double unit = 1.0;
    switch (behavior)
    {
    case kAcGiWorldScale:
        unit = 1.0;
        break;
    case kAcGiViewportScale:
    case kAcGiViewportLocalOriginScale:
        unit = m_viewport->viewSize();
        break;
    case kAcGiScreenScale:
    case kAcGiScreenLocalOriginScale:
        unit = 1.0 / m_viewport->pixelsPerUnit();
        break;
    }
    double current = m_modelToWorld.scale();
    // A world scale multiplies the scale in force instead of replacing it. The negated test also
    // catches a zero or NaN scale before the division.
    if (behavior == kAcGiWorldScale || !(current > 0.0))
        current = 1.0;
    AcGeMatrix3d transform;
    transform(0, 0) = extents.x * unit / current;
    transform(1, 1) = extents.y * unit / current;
    transform(2, 2) = extents.z * unit / current;
    pushModelTransform(transform);
    return transform;
}

AcGeMatrix3d vdhost::GiDisplayContext::pushScaleTransform(AcGiScaleTransformBehavior behavior,
                                                          const AcGePoint2d& extents)
{
    // The z factor follows x, so flat drawings stay flat and solids keep their proportions.
    return pushScaleTransform(behavior, AcGePoint3d(extents.x, extents.y, extents.x));
}

// Pushes a rotation about the model origin. kAcGiWorldOrientation pushes the identity, so the
// caller's pop still has an entry to match.
AcGeMatrix3d vdhost::GiDisplayContext::pushOrientationTransform(AcGiOrientationTransformBehavior behavior)
{
    AcGeMatrix3d transform;
    AcGeMatrix3d eyeToWorld;
    m_viewport->getEyeToWorldTransform(eyeToWorld);
    const AcGeMatrix3d worldToModelLinear = linearPart(m_modelToWorld).inverse();
    switch (behavior)
    {
    case kAcGiWorldOrientation:
        break;
    case kAcGiScreenOrientation:
    {
        // Model axes along the eye axes, scaled back to unit length in model units.
        AcGeMatrix3d turn = worldToModelLinear * linearPart(eyeToWorld);
        const AcGeVector3d x = turn * AcGeVector3d::kXAxis;
        const AcGeVector3d y = turn * AcGeVector3d::kYAxis;
        const AcGeVector3d z = turn * AcGeVector3d::kZAxis;
        // Taking unit axes removes the scale that the two maps bring in, so the push turns the
        // drawing without resizing it.
        transform.setCoordSystem(AcGePoint3d::kOrigin, x.normal(), y.normal(), z.normal());
        break;
    }
    case kAcGiZAxisOrientation:
    {
        // The screen's x direction is seen in model space and only its part in the XY plane is
        // followed, which keeps the model's Z axis where it was.
        const AcGeVector3d screenX = worldToModelLinear * (eyeToWorld * AcGeVector3d::kXAxis);
        // When the screen's x direction runs along the model's Z axis there is no angle to take,
        // and the identity stays.
        if (std::hypot(screenX.x, screenX.y) > 0.0)
            transform = AcGeMatrix3d::rotation(std::atan2(screenX.y, screenX.x), AcGeVector3d::kZAxis);
        break;
    }
    }
    pushModelTransform(transform);
    return transform;
}

// ---- recording ----

vdhost::GiPrimitive vdhost::GiDisplayContext::newPrimitive(GiPrimitive::Kind kind) const
{
    // Copies the traits, boundary count, nesting depth and viewport flag in force now, so later
    // changes to them do not reach a primitive already made.
    GiPrimitive primitive;
    primitive.kind = kind;
    primitive.traits = m_traits->values();
    primitive.clipDepth = static_cast<int>(m_clips.size());
    primitive.nesting = m_nesting;
    primitive.fromViewportDraw = m_inViewportDraw;
    return primitive;
}

// Chooses the chord count so that the gap between chord and arc stays within the deviation. For
// radius 100, deviation 0.5 and a full turn, the step is 2 * acos(0.995), about 0.2 radians, which
// gives 32 segments.
int vdhost::GiDisplayContext::segmentsFor(double radius, double sweep) const
{
    const double dev = deviation();
    // The step never exceeds an eighth of a turn, so a tiny circle still gets 8 segments. Up to
    // the deviation the radius gives no smaller step, and acos is not asked.
    double step = kTwoPi / 8.0;
    if (radius > dev)
        step = std::min(step, 2.0 * std::acos(1.0 - dev / radius));
    const double count = std::ceil(std::fabs(sweep) / step);
    // A NaN sweep (or radius) gives one segment rather than an undefined conversion.
    if (!(count >= 1.0))
        return 1;
    // The cap is applied while the count is still a double, so a huge value cannot overflow the
    // int.
    return static_cast<int>(std::min(count, 4096.0));
}

// Tells whether a shape can be stored whole. It tests edges and not just vertices, because with a
// concave boundary an edge can leave the region between two inside points.
bool vdhost::GiDisplayContext::insideAllClips(const std::vector<AcGePoint3d>& points, bool closed) const
{
    for (const auto& clip : m_clips)
    {
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            const std::size_t next = i + 1 < points.size() ? i + 1 : 0;
            if (next == 0 && !closed)
            {
                // The last point of an open line starts no edge; testing it also covers a shape of
                // a single point.
                if (!clip->contains(points[i]))
                    return false;
                break;
            }
            const auto intervals = clip->lineIntervals(points[i], points[next], 0.0, 1.0);
            // The exact comparison works because lineIntervals returns the given ends 0 and 1
            // themselves when nothing is cut off.
            if (intervals.size() != 1 || intervals[0].first != 0.0 || intervals[0].second != 1.0)
                return false;
        }
    }
    return true;
}

// Passes the outline through the boundaries one after another, so what remains lies inside all of
// them. A closed outline is opened at its first point, and a run that passes through that point
// therefore comes out as two pieces.
void vdhost::GiDisplayContext::emitOutlinePieces(const GiPrimitive& primitive, bool closed)
{
    std::vector<std::vector<AcGePoint3d>> pieces{primitive.points};
    if (closed && !primitive.points.empty())
        pieces[0].push_back(primitive.points.front());
    for (const auto& clip : m_clips)
    {
        std::vector<std::vector<AcGePoint3d>> next;
        for (const auto& piece : pieces)
            for (auto& part : clip->clipOpen(piece))
                next.push_back(std::move(part));
        pieces = std::move(next);
    }
    for (auto& piece : pieces)
    {
        // Each piece starts as a copy of the original, so it keeps its traits, marker and nesting;
        // only the shape fields change.
        GiPrimitive cut = primitive;
        cut.kind = GiPrimitive::kPolyline;
        cut.points = std::move(piece);
        cut.closed = false;
        cut.filled = false;
        cut.outlined = true;
        cut.clipped = true;
        m_list.add(std::move(cut));
    }
}

// Works like emitOutlinePieces but cuts areas. The pieces carry no outline of their own, since
// their cut edges are not edges of the shape.
void vdhost::GiDisplayContext::emitFillPieces(const GiPrimitive& primitive)
{
    std::vector<std::vector<AcGePoint3d>> pieces{primitive.points};
    for (const auto& clip : m_clips)
    {
        std::vector<std::vector<AcGePoint3d>> next;
        for (const auto& piece : pieces)
            for (auto& part : clip->clipArea(piece))
                next.push_back(std::move(part));
        pieces = std::move(next);
    }
    for (auto& piece : pieces)
    {
        GiPrimitive cut = primitive;
        cut.kind = GiPrimitive::kPolygon;
        cut.points = std::move(piece);
        cut.closed = true;
        cut.filled = true;
        cut.outlined = false;
        cut.clipped = true;
        m_list.add(std::move(cut));
    }
}

// A shape inside all boundaries is stored as it is, so a circle stays a circle. A shape that is
// cut turns into polygons for its fill and polylines for its outline, and one wholly outside adds
// nothing.
void vdhost::GiDisplayContext::emitShape(GiPrimitive primitive)
{
    if (m_clips.empty() || insideAllClips(primitive.points, primitive.closed))
    {
        m_list.add(std::move(primitive));
        return;
    }
    // Cut: the fill into area pieces, the outline into line pieces.
    if (primitive.filled && primitive.points.size() >= 3)
        emitFillPieces(primitive);
    if (primitive.outlined)
        emitOutlinePieces(primitive, primitive.closed);
}

// Takes points already in world coordinates, but a normal in model coordinates. A base marker of
// -1 means no marker per segment; otherwise segment i gets the base plus i. Four open points with
// base 10 give three primitives marked 10, 11 and 12, and closing them adds a fourth marked 13.
bool vdhost::GiDisplayContext::emitPolylineWorld(std::vector<AcGePoint3d> points,
                                                 Adesk::GsMarker baseSubEntMarker, bool closed,
                                                 const AcGeVector3d* normal)
{
    const auto newLine = [&]()
    {
        GiPrimitive primitive = newPrimitive(GiPrimitive::kPolyline);
        if (normal != nullptr && !normal->isZeroLength())
        {
            const AcGeVector3d worldNormal = toWorld(*normal);
            if (!worldNormal.isZeroLength())
                primitive.normal = worldNormal.normal();
        }
        return primitive;
    };
    if (baseSubEntMarker == -1 || points.size() < 3)
    {
        // Two points make one segment, so this one primitive takes the base marker itself.
        GiPrimitive primitive = newLine();
        if (baseSubEntMarker != -1)
            primitive.traits.marker = baseSubEntMarker;
        primitive.points = std::move(points);
        primitive.closed = closed;
        emitShape(std::move(primitive));
        return m_abort;
    }
    // One marker per segment: each segment is its own primitive.
    const std::size_t segments = closed ? points.size() : points.size() - 1;
    for (std::size_t i = 0; i < segments; ++i)
    {
        GiPrimitive primitive = newLine();
        primitive.traits.marker = baseSubEntMarker + static_cast<Adesk::GsMarker>(i);
        primitive.points = {points[i], points[(i + 1) % points.size()]};
        emitShape(std::move(primitive));
    }
    return m_abort;
}

// Common to circles and arcs: builds a frame u, v in the arc's plane, samples points along the
// sweep and keeps the exact centre, radius and sweep beside them. Angles run from u towards v, so
// a negative sweep goes the other way round the normal.
bool vdhost::GiDisplayContext::emitArc(const AcGePoint3d& center, double radius, const AcGeVector3d& normal,
                                       const AcGeVector3d& startVector, double sweep, AcGiArcType arcType,
                                       bool fullCircle)
{
    const AcGeVector3d n = unitNormal(normal);
    // The start direction projected into the arc's plane.
    AcGeVector3d u = startVector - n * startVector.dotProduct(n);
    // A start direction along the normal leaves nothing in the plane, so the plane's own x axis
    // takes its place.
    u = u.isZeroLength() ? planeXAxis(n) : u.normal();
    const AcGeVector3d v = n.crossProduct(u);

    const int segments = segmentsFor(radius, sweep);
    GiPrimitive primitive = newPrimitive(fullCircle ? GiPrimitive::kCircle : GiPrimitive::kArc);
    // The closed flag joins a full circle's last point to its first, so the point at the full
    // angle is left out. 8 segments give 8 points for a circle but 9 for an arc.
    const int last = fullCircle ? segments - 1 : segments;
    for (int i = 0; i <= last; ++i)
    {
        const double t = sweep * i / segments;
        primitive.points.push_back(toWorld(center + (u * std::cos(t) + v * std::sin(t)) * radius));
    }
    primitive.center = toWorld(center);
    // The points are mapped one by one, while the radius takes the transform's overall scale.
    primitive.radius = radius * m_modelToWorld.scale();
    const AcGeVector3d worldNormal = toWorld(n);
    primitive.normal = worldNormal.isZeroLength() ? AcGeVector3d::kZAxis : worldNormal.normal();
    const AcGeVector3d worldStart = toWorld(u);
    primitive.startVector = worldStart.isZeroLength() ? AcGeVector3d::kXAxis : worldStart.normal();
    primitive.sweep = sweep;
    primitive.arcType = arcType;
    const bool fillable = fullCircle || arcType != kAcGiArcSimple;
    if (fullCircle)
        primitive.closed = true;
    else if (arcType == kAcGiArcSector)
    {
        // With the centre as last vertex, closing the loop draws both radii of the sector; for a
        // chord, closing alone gives the straight side.
        primitive.points.push_back(primitive.center);
        primitive.closed = true;
    }
    else if (arcType == kAcGiArcChord)
        primitive.closed = true;
    primitive.filled = fillable && primitive.traits.fillType == kAcGiFillAlways;
    emitShape(std::move(primitive));
    return m_abort;
}

bool vdhost::GiDisplayContext::circle(const AcGePoint3d& center, double radius, const AcGeVector3d& normal)
{
    if (m_abort)
        return true;
    return emitArc(center, radius, normal, planeXAxis(unitNormal(normal)), kTwoPi, kAcGiArcSimple, true);
}

bool vdhost::GiDisplayContext::circle(const AcGePoint3d& first, const AcGePoint3d& second,
                                      const AcGePoint3d& third)
{
    if (m_abort)
        return true;
    // Must come before the arc is built, as no circle passes through three points in line or
    // repeated points.
    if ((second - first).crossProduct(third - first).isZeroLength())
        return false; // collinear points: no circle
    const AcGeCircArc3d arc(first, second, third);
    return emitArc(arc.center(), arc.radius(), arc.normal(), first - arc.center(), kTwoPi, kAcGiArcSimple,
                   true);
}

bool vdhost::GiDisplayContext::circularArc(const AcGePoint3d& center, double radius,
                                           const AcGeVector3d& normal, const AcGeVector3d& startVector,
                                           double sweepAngle, AcGiArcType arcType)
{
    if (m_abort)
        return true;
    return emitArc(center, radius, normal, startVector, sweepAngle, arcType, false);
}

bool vdhost::GiDisplayContext::circularArc(const AcGePoint3d& start, const AcGePoint3d& point,
                                           const AcGePoint3d& end, AcGiArcType arcType)
{
    if (m_abort)
        return true;
    if ((point - start).crossProduct(end - start).isZeroLength())
    {
        // Collinear points: the straight line from start to end.
        const AcGePoint3d points[2] = {start, end};
        // Goes through polyline in model coordinates, so the transform is applied there once. The
        // arc type plays no part for a straight line.
        return polyline(2, points, nullptr, -1);
    }
    const AcGeCircArc3d arc(start, point, end);
    // The first point gives the start direction, and the sweep is the difference of the arc's own
    // angles.
    return emitArc(arc.center(), arc.radius(), arc.normal(), start - arc.center(),
                   arc.endAng() - arc.startAng(), arcType, false);
}

bool vdhost::GiDisplayContext::polyline(Adesk::UInt32 nbPoints, const AcGePoint3d* vertexList,
                                        const AcGeVector3d* normal, Adesk::GsMarker baseSubEntMarker)
{
    if (m_abort)
        return true;
    if (nbPoints < 2 || vertexList == nullptr)
        return false;
    return emitPolylineWorld(worldPoints(vertexList, nbPoints), baseSubEntMarker, false, normal);
}

bool vdhost::GiDisplayContext::polyline(const AcGiPolyline& polyline)
{
    return this->polyline(polyline.points(), polyline.vertexList(), polyline.normal(),
                          polyline.baseSubEntMarker());
}

bool vdhost::GiDisplayContext::polyPolyline(Adesk::UInt32 nbPolylines, const AcGiPolyline* polylines)
{
    if (polylines == nullptr)
        return m_abort;
    // Stops at the first line that reports an abort. A line refused for having too few points
    // returns false, and the rest are still drawn.
    for (Adesk::UInt32 i = 0; i < nbPolylines; ++i)
        if (polyline(polylines[i]))
            return true;
    return m_abort;
}

// Two points are accepted and give an outline without a fill, as they enclose no area.
bool vdhost::GiDisplayContext::polygon(Adesk::UInt32 nbPoints, const AcGePoint3d* vertexList)
{
    if (m_abort)
        return true;
    if (nbPoints < 2 || vertexList == nullptr)
        return false;
    GiPrimitive primitive = newPrimitive(GiPrimitive::kPolygon);
    primitive.points = worldPoints(vertexList, nbPoints);
    primitive.closed = true;
    primitive.filled = nbPoints >= 3 && primitive.traits.fillType == kAcGiFillAlways;
    emitShape(std::move(primitive));
    return m_abort;
}

// Draws loops stored one after another in a single vertex list. With fill colours given, a loop of
// three or more points is stored twice, as a fill and then as an outline, so the outline comes
// later in the list. Without them the fill type trait decides.
bool vdhost::GiDisplayContext::polyPolygon(Adesk::UInt32 nbPolygons, const Adesk::UInt32* vertexCounts,
                                           const AcGePoint3d* vertexList,
                                           const AcCmEntityColor* outlineColors,
                                           const AcCmEntityColor* fillColors)
{
    if (m_abort)
        return true;
    if (vertexCounts == nullptr || vertexList == nullptr)
        return false;
    std::size_t first = 0;
    for (Adesk::UInt32 i = 0; i < nbPolygons; ++i)
    {
        const Adesk::UInt32 count = vertexCounts[i];
        if (count >= 2)
        {
            std::vector<AcGePoint3d> points = worldPoints(vertexList + first, count);
            if (count >= 3 && fillColors != nullptr)
            {
                GiPrimitive fill = newPrimitive(GiPrimitive::kPolygon);
                fill.points = points;
                fill.closed = true;
                fill.filled = true;
                fill.outlined = false;
                fill.traits.color = fillColors[i];
                emitShape(std::move(fill));
            }
            GiPrimitive outline = newPrimitive(GiPrimitive::kPolygon);
            outline.points = std::move(points);
            outline.closed = true;
            outline.filled =
                fillColors == nullptr && count >= 3 && outline.traits.fillType == kAcGiFillAlways;
            if (outlineColors != nullptr)
                outline.traits.color = outlineColors[i];
            emitShape(std::move(outline));
        }
        // The position moves on for skipped loops as well: counts of 4, 1 and 3 start the third
        // loop at vertex 5.
        first += count;
    }
    return m_abort;
}

namespace
{
// Applies a face's own attributes over the traits.
void applyFaceData(vdhost::GiPrimitive& face, const AcGiFaceData* faceData, std::size_t index)
{
    if (faceData == nullptr)
        return;
    // True colours win over colour indices when both are given. The arrays are read at the face's
    // index without a bound, so they must hold an entry for each face.
    if (faceData->trueColors() != nullptr)
        face.traits.color = faceData->trueColors()[index];
    else if (faceData->colors() != nullptr)
        face.traits.color.setColorIndex(faceData->colors()[index]);
    if (faceData->layerIds() != nullptr)
        face.traits.layer = faceData->layerIds()[index];
    if (faceData->selectionMarkers() != nullptr)
        face.traits.marker = faceData->selectionMarkers()[index];
}

bool faceVisible(const AcGiFaceData* faceData, std::size_t index)
{
    return faceData == nullptr || faceData->visibility() == nullptr ||
           faceData->visibility()[index] != kAcGiInvisible;
}
} // namespace

// Turns a grid stored row by row into four-sided faces, (rows - 1) * (columns - 1) of them before
// the hidden ones are left out. With 3 columns, the face at row 1, column 0 uses vertices 3, 4, 7
// and 6, in order round its edge.
bool vdhost::GiDisplayContext::mesh(Adesk::UInt32 rows, Adesk::UInt32 columns, const AcGePoint3d* vertexList,
                                    const AcGiEdgeData*, const AcGiFaceData* faceData)
{
    if (m_abort)
        return true;
    if (rows < 2 || columns < 2 || vertexList == nullptr)
        return false;
    std::size_t faceIndex = 0;
    for (Adesk::UInt32 r = 0; r + 1 < rows; ++r)
    {
        for (Adesk::UInt32 c = 0; c + 1 < columns; ++c, ++faceIndex)
        {
            // The loop header still advances the face index for a hidden face, so later faces keep
            // their own attributes.
            if (!faceVisible(faceData, faceIndex))
                continue;
            GiPrimitive face = newPrimitive(GiPrimitive::kShellFace);
            const std::size_t a = static_cast<std::size_t>(r) * columns + c;
            const std::size_t b = a + columns;
            face.points = {toWorld(vertexList[a]), toWorld(vertexList[a + 1]), toWorld(vertexList[b + 1]),
                           toWorld(vertexList[b])};
            face.closed = true;
            applyFaceData(face, faceData, faceIndex);
            emitShape(std::move(face));
        }
    }
    return m_abort;
}

// Reads the list as a count followed by that many vertex indices; a negative count marks a hole.
// In 4, 0, 1, 2, 3, -3, 4, 5, 6 the first loop is face 0 and the second is a hole with face 0's
// attributes. Each loop becomes a primitive of its own.
bool vdhost::GiDisplayContext::shell(Adesk::UInt32 nbVertex, const AcGePoint3d* vertexList,
                                     Adesk::UInt32 faceListSize, const Adesk::Int32* faceList,
                                     const AcGiEdgeData*, const AcGiFaceData* faceData)
{
    if (m_abort)
        return true;
    if (vertexList == nullptr || faceList == nullptr)
        return false;
    // Walk the face list; a count or index that runs past the list or the vertices ends it.
    std::size_t at = 0;
    std::size_t faceIndex = 0;
    while (at < faceListSize)
    {
        const Adesk::Int32 signedCount = faceList[at++];
        const bool hole = signedCount < 0;
        // Negated in 64 bits, because the smallest 32-bit value has no positive counterpart in 32
        // bits.
        const std::size_t count =
            static_cast<std::size_t>(hole ? -static_cast<Adesk::Int64>(signedCount) : signedCount);
        // Compared by subtraction, which cannot wrap since at is not beyond the list's size here.
        if (count > faceListSize - at)
            break;
        GiPrimitive face = newPrimitive(GiPrimitive::kShellFace);
        bool valid = count >= 2;
        for (std::size_t k = 0; k < count; ++k)
        {
            // A bad index drops this loop alone; the walk then steps over its indices and goes on.
            const Adesk::Int32 index = faceList[at + k];
            if (index < 0 || static_cast<Adesk::UInt32>(index) >= nbVertex)
                valid = false;
            else
                face.points.push_back(toWorld(vertexList[index]));
        }
        at += count;
        // A hole loop belongs to the face before it and shares its index.
        const std::size_t ownIndex = hole && faceIndex > 0 ? faceIndex - 1 : faceIndex;
        // Counted even when the face is dropped or hidden, so the attribute arrays stay in step
        // with the list.
        if (!hole)
            ++faceIndex;
        if (!valid || !faceVisible(faceData, ownIndex))
            continue;
        face.closed = true;
        applyFaceData(face, faceData, ownIndex);
        emitShape(std::move(face));
    }
    return m_abort;
}

// Wraps the loose values in a text style and loads it, so that both overloads measure and record
// text the same way.
bool vdhost::GiDisplayContext::text(const AcGePoint3d& position, const AcGeVector3d& normal,
                                    const AcGeVector3d& direction, double height, double width,
                                    double oblique, const ACHAR* msg)
{
    AcGiTextStyle style;
    style.setTextSize(height);
    style.setXScale(width);
    style.setObliquingAngle(oblique);
    style.loadStyleRec();
    return text(position, normal, direction, msg, -1, false, style);
}

// Records a text as its string and style values plus the four corners of its box. The box is
// measured in the text's own plane and then placed by the x and y axes built from the normal and
// direction. If the box cannot be measured, nothing is drawn.
bool vdhost::GiDisplayContext::text(const AcGePoint3d& position, const AcGeVector3d& normal,
                                    const AcGeVector3d& direction, const ACHAR* msg, Adesk::Int32 length,
                                    bool raw, const AcGiTextStyle& textStyle)
{
    if (m_abort)
        return true;
    if (msg == nullptr)
        return false;
    std::wstring content(msg);
    // The string is shortened here, so the measuring call can take -1 and both use the same
    // characters. A negative length, or one past the end, keeps the whole string.
    if (length >= 0 && static_cast<std::size_t>(length) < content.size())
        content.resize(static_cast<std::size_t>(length));

    const AcGeVector3d n = unitNormal(normal);
    AcGeVector3d x = direction - n * direction.dotProduct(n);
    x = x.isZeroLength() ? planeXAxis(n) : x.normal();
    const AcGeVector3d y = n.crossProduct(x);
    AcGePoint2d boxMin, boxMax;
    if (textStyle.extentsBox(content.c_str(), true, -1, raw, boxMin, boxMax) != Acad::eOk)
        return false;

    GiPrimitive primitive = newPrimitive(GiPrimitive::kText);
    const AcGePoint2d corners[4] = {boxMin, AcGePoint2d(boxMax.x, boxMin.y), boxMax,
                                    AcGePoint2d(boxMin.x, boxMax.y)};
    for (const AcGePoint2d& corner : corners)
        primitive.points.push_back(toWorld(position + x * corner.x + y * corner.y));
    primitive.closed = true;
    primitive.center = toWorld(position);
    primitive.text = content;
    const AcGeVector3d worldX = toWorld(x);
    const AcGeVector3d worldN = toWorld(n);
    primitive.direction = worldX.isZeroLength() ? AcGeVector3d::kXAxis : worldX.normal();
    primitive.normal = worldN.isZeroLength() ? AcGeVector3d::kZAxis : worldN.normal();
    // The style's size is in model units, so it takes the transform's scale as the radius in
    // emitArc does; the width factor and oblique angle are kept as given.
    primitive.height = textStyle.textSize() * m_modelToWorld.scale();
    primitive.widthFactor = textStyle.xScale();
    primitive.oblique = textStyle.obliquingAngle();
    primitive.raw = raw;
    ACHAR* typeface = nullptr;
    bool bold = false, italic = false;
    int charset = 0, pitch = 0;
    if (textStyle.font(typeface, bold, italic, charset, pitch) == Acad::eOk)
    {
        primitive.charset = charset;
        if (!textStyle.isShxFont() && typeface != nullptr)
            primitive.font = typeface;
    }
    // The name returned by font belongs to the caller, so it is released once copied. When none
    // was returned the pointer is null and the delete does nothing.
    delete[] typeface;
    if (textStyle.isShxFont())
        primitive.font = textStyle.fileName();
    // A text is shown whole or not at all: only when its box lies inside every boundary.
    for (const auto& clip : m_clips)
        for (const AcGePoint3d& corner : primitive.points)
            if (!clip->contains(corner))
                return m_abort;
    m_list.add(std::move(primitive));
    return m_abort;
}

// Stores an xline or ray as its two points and a unit direction while there are no boundaries;
// otherwise it is cut to finite polylines. With a rectangle from x = 2 to x = 6, an xline along x
// through 0 and 1 gives the interval 2 to 6 and the piece between those points.
bool vdhost::GiDisplayContext::emitInfinite(GiPrimitive::Kind kind, const AcGePoint3d& first,
                                            const AcGePoint3d& second)
{
    if (m_abort)
        return true;
    const AcGePoint3d a = toWorld(first);
    const AcGePoint3d b = toWorld(second);
    // Two equal points give no direction, and the normalising below needs one.
    if (a.isEqualTo(b))
        return false;
    if (m_clips.empty())
    {
        GiPrimitive primitive = newPrimitive(kind);
        primitive.points = {a, b};
        primitive.direction = (b - a).normal();
        m_list.add(std::move(primitive));
        return m_abort;
    }
    // Cut by the first boundary into finite pieces, then by the others as lines.
    const double inf = std::numeric_limits<double>::infinity();
    // A ray starts at its base point, parameter 0, while an xline runs both ways.
    const double t0 = kind == GiPrimitive::kRay ? 0.0 : -inf;
    for (const auto& interval : m_clips.front()->lineIntervals(a, b, t0, inf))
    {
        if (!std::isfinite(interval.first) || !std::isfinite(interval.second))
            continue; // along the boundary normal with no depth limits: nothing finite to show
        GiPrimitive piece = newPrimitive(GiPrimitive::kPolyline);
        piece.points = {a + (b - a) * interval.first, a + (b - a) * interval.second};
        piece.clipped = true;
        std::vector<std::vector<AcGePoint3d>> pieces{piece.points};
        // The first boundary made the piece finite, so the others can cut it as an ordinary line.
        for (std::size_t i = 1; i < m_clips.size(); ++i)
        {
            std::vector<std::vector<AcGePoint3d>> next;
            for (const auto& part : pieces)
                for (auto& cut : m_clips[i]->clipOpen(part))
                    next.push_back(std::move(cut));
            pieces = std::move(next);
        }
        for (auto& part : pieces)
        {
            GiPrimitive cut = piece;
            cut.points = std::move(part);
            m_list.add(std::move(cut));
        }
    }
    return m_abort;
}

bool vdhost::GiDisplayContext::xline(const AcGePoint3d& first, const AcGePoint3d& second)
{
    return emitInfinite(GiPrimitive::kXline, first, second);
}

bool vdhost::GiDisplayContext::ray(const AcGePoint3d& basePoint, const AcGePoint3d& throughPoint)
{
    return emitInfinite(GiPrimitive::kRay, basePoint, throughPoint);
}

// Hands the polyline to the function installed by the host, together with the geometry it is to
// draw on. Without one the host is aborted with a message.
bool vdhost::GiDisplayContext::pline(AcGiGeometry& geometry, const AcDbPolyline& lwBuf,
                                     Adesk::UInt32 fromIndex, Adesk::UInt32 numSegs)
{
    if (m_abort)
        return true;
    const GiPolylineDrawer& drawer = giPolylineDrawer();
    if (!drawer)
    {
        acrx_abort(L"AcGiGeometry::pline: no polyline drawer is installed in the host");
        return true;
    }
    // The drawer runs first, so an abort raised during its drawing is reported as well.
    return drawer(lwBuf, fromIndex, numSegs, geometry) || m_abort;
}

// Keeps the image as the parallelogram spanned by u and v from the position, with the size in
// pixels; the pixel data is not recorded.
bool vdhost::GiDisplayContext::image(const AcGiImageBGRA32& imageSource, const AcGePoint3d& position,
                                     const AcGeVector3d& u, const AcGeVector3d& v)
{
    if (m_abort)
        return true;
    GiPrimitive primitive = newPrimitive(GiPrimitive::kImage);
    primitive.points = {toWorld(position), toWorld(position + u), toWorld(position + u + v),
                        toWorld(position + v)};
    primitive.closed = true;
    primitive.imageWidth = imageSource.width();
    primitive.imageHeight = imageSource.height();
    emitShape(std::move(primitive));
    return m_abort;
}

bool vdhost::GiDisplayContext::rowOfDots(int count, const AcGePoint3d& start, const AcGeVector3d& step)
{
    if (m_abort)
        return true;
    // Each dot is computed from the start and its number, so rounding does not add up along the
    // row. A count of zero or less draws nothing.
    for (int i = 0; i < count; ++i)
    {
        GiPrimitive dot = newPrimitive(GiPrimitive::kPoint);
        dot.points = {toWorld(start + step * i)};
        bool inside = true;
        for (const auto& clip : m_clips)
            inside = inside && clip->contains(dot.points[0]);
        if (inside)
            m_list.add(std::move(dot));
    }
    return m_abort;
}

// Samples the ellipse by its parameter, with the major axis turned by the tilt about the normal. A
// simple arc becomes a polyline; a sector or chord becomes a closed polygon that may be filled.
bool vdhost::GiDisplayContext::ellipticalArc(const AcGePoint3d& center, const AcGeVector3d& normal,
                                             double majorAxisLength, double minorAxisLength,
                                             double startAngle, double endAngle, double tiltAngle,
                                             AcGiArcType arcType)
{
    if (m_abort)
        return true;
    const AcGeVector3d n = unitNormal(normal);
    AcGeVector3d major = planeXAxis(n);
    major.rotateBy(tiltAngle, n);
    const AcGeVector3d minor = n.crossProduct(major);
    double sweep = endAngle - startAngle;
    // An end angle not beyond the start goes on through a full turn: 270 to 90 degrees sweeps 180,
    // and equal angles give the whole ellipse.
    if (sweep <= 0.0)
        sweep += kTwoPi;
    // The larger axis sets the step, so the flatter direction is sampled at least as finely as it
    // needs.
    const int segments = segmentsFor(std::max(majorAxisLength, minorAxisLength), sweep);
    GiPrimitive primitive = newPrimitive(GiPrimitive::kPolyline);
    for (int i = 0; i <= segments; ++i)
    {
        const double t = startAngle + sweep * i / segments;
        primitive.points.push_back(toWorld(center + major * (majorAxisLength * std::cos(t)) +
                                           minor * (minorAxisLength * std::sin(t))));
    }
    if (arcType == kAcGiArcSector)
        primitive.points.push_back(toWorld(center));
    if (arcType != kAcGiArcSimple)
    {
        primitive.kind = GiPrimitive::kPolygon;
        primitive.closed = true;
        primitive.filled = primitive.traits.fillType == kAcGiFillAlways;
    }
    emitShape(std::move(primitive));
    return m_abort;
}

// The region takes the model transform in force now, so later pushes and pops do not move the
// boundary. A refused boundary is not stacked, and a caller that gets false must not pop.
bool vdhost::GiDisplayContext::pushClipBoundary(AcGiClipBoundary* boundary)
{
    if (boundary == nullptr)
        return false;
    auto region = std::make_unique<GiClipRegion>(*boundary, m_modelToWorld);
    if (!region->isValid())
        return false;
    if (region->drawBoundary() && !m_abort)
    {
        // Drawn before it takes effect, cut only by the boundaries already in force.
        GiPrimitive outline = newPrimitive(GiPrimitive::kPolyline);
        outline.points = region->worldOutline();
        outline.closed = true;
        emitShape(std::move(outline));
    }
    // Stacked even after an abort, so the caller's pop still meets its own boundary.
    m_clips.push_back(std::move(region));
    return true;
}

// Popping an empty stack does nothing.
void vdhost::GiDisplayContext::popClipBoundary()
{
    if (!m_clips.empty())
        m_clips.pop_back();
}

// The points are in world coordinates already, so the model transform is not applied.
bool vdhost::GiDisplayContext::worldLine(const AcGePoint3d points[2])
{
    if (m_abort)
        return true;
    return emitPolylineWorld({points[0], points[1]}, -1, false);
}

// Each point becomes its own primitive with its own marker when markers are given. A dot cannot be
// cut, so it is stored only if every boundary contains it.
bool vdhost::GiDisplayContext::polypoint(Adesk::UInt32 nbPoints, const AcGePoint3d* vertexList,
                                         const AcGeVector3d*, const Adesk::GsMarker* subEntMarkers)
{
    if (m_abort)
        return true;
    if (vertexList == nullptr)
        return false;
    for (Adesk::UInt32 i = 0; i < nbPoints; ++i)
    {
        GiPrimitive dot = newPrimitive(GiPrimitive::kPoint);
        dot.points = {toWorld(vertexList[i])};
        if (subEntMarkers != nullptr)
            dot.traits.marker = subEntMarkers[i];
        bool inside = true;
        for (const auto& clip : m_clips)
            inside = inside && clip->contains(dot.points[0]);
        if (inside)
            m_list.add(std::move(dot));
    }
    return m_abort;
}

// Samples each curve and strings the samples into one polygon. Null curves are skipped, and fewer
// than two distinct points draw nothing.
bool vdhost::GiDisplayContext::edge(const AcArray<AcGeCurve2d*>& edges)
{
    if (m_abort)
        return true;
    // The curves in turn make one closed loop in the model's XY plane.
    GiPrimitive primitive = newPrimitive(GiPrimitive::kPolygon);
    for (int i = 0; i < edges.length(); ++i)
    {
        const AcGeCurve2d* curve = edges[i];
        if (curve == nullptr)
            continue;
        AcGePoint2dArray samples;
        AcGeInterval range;
        curve->getInterval(range);
        AcGeDoubleArray params;
        curve->getSamplePoints(range.lowerBound(), range.upperBound(), deviation(), samples, params);
        for (int k = 0; k < samples.length(); ++k)
        {
            const AcGePoint3d point = toWorld(AcGePoint3d(samples[k].x, samples[k].y, 0.0));
            // One curve ends where the next begins, so the shared point comes twice and is kept
            // once.
            if (primitive.points.empty() || !primitive.points.back().isEqualTo(point))
                primitive.points.push_back(point);
        }
    }
    // Four lines closing a square, each sampled at its two ends, leave five points here; the
    // repeated first one goes, as the closed flag joins the loop.
    if (primitive.points.size() > 1 && primitive.points.front().isEqualTo(primitive.points.back()))
        primitive.points.pop_back();
    if (primitive.points.size() < 2)
        return false;
    primitive.closed = true;
    primitive.filled = primitive.points.size() >= 3 && primitive.traits.fillType == kAcGiFillAlways;
    emitShape(std::move(primitive));
    return m_abort;
}

// Keeps the hint in world coordinates; a later call replaces an earlier one.
void vdhost::GiDisplayContext::setExtents(const AcGePoint3d* newExtents)
{
    if (newExtents == nullptr)
        return;
    const AcGePoint3d a = toWorld(newExtents[0]);
    const AcGePoint3d b = toWorld(newExtents[1]);
    // A transform such as a mirror can swap the corners, so minimum and maximum are sorted again
    // on each axis.
    m_extentsMin.set(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z));
    m_extentsMax.set(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z));
    m_hasExtents = true;
}

bool vdhost::GiDisplayContext::givenExtents(AcGePoint3d& minPoint, AcGePoint3d& maxPoint) const
{
    // Without a hint the caller's points are left untouched.
    if (!m_hasExtents)
        return false;
    minPoint = m_extentsMin;
    maxPoint = m_extentsMax;
    return true;
}

// Eye points go straight to world coordinates, so the model transform in force has no effect. The
// boundaries still apply, because they work on world points.
bool vdhost::GiDisplayContext::eyePolyline(Adesk::UInt32 nbPoints, const AcGePoint3d* vertexList,
                                           bool closedArea)
{
    if (m_abort)
        return true;
    if (nbPoints < 2 || vertexList == nullptr)
        return false;
    AcGeMatrix3d eyeToWorld;
    m_viewport->getEyeToWorldTransform(eyeToWorld);
    GiPrimitive primitive = newPrimitive(closedArea ? GiPrimitive::kPolygon : GiPrimitive::kPolyline);
    for (Adesk::UInt32 i = 0; i < nbPoints; ++i)
        primitive.points.push_back(eyeToWorld * vertexList[i]);
    primitive.closed = closedArea;
    primitive.filled = closedArea && nbPoints >= 3 && primitive.traits.fillType == kAcGiFillAlways;
    emitShape(std::move(primitive));
    return m_abort;
}

// Maps display points to eye space and leaves the rest to eyePolyline, which also makes the abort
// check for a usable point list.
bool vdhost::GiDisplayContext::dcPolyline(Adesk::UInt32 nbPoints, const AcGePoint3d* vertexList,
                                          bool closedArea)
{
    if (nbPoints < 2 || vertexList == nullptr)
        return m_abort;
    std::vector<AcGePoint3d> eye;
    for (Adesk::UInt32 i = 0; i < nbPoints; ++i)
        eye.push_back(m_viewport->dcToEye(vertexList[i]));
    return eyePolyline(nbPoints, eye.data(), closedArea);
}
