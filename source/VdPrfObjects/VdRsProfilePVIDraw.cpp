// A PVI's share of its profile's drawing (its cross, the tangent before it with the arrow, its
// curve) and of the profile's queries (its stretch: the curve, then the tangent after it):
// polylines, clip outlines, closest points, snapping, intersections, areas and the elevation
// at a station. Snapping, intersections and areas go through design entities made on the stack
// for the one call; the elevation lookup is plain arithmetic, as the profile asks it per
// station.

#include "VdRsProfilePVI.h"

#include "VdDbObjectStyle.h"
#include "VdDbProfile.h"
#include "VdDbProfileEntityCurveAsymmetric.h"
#include "VdPf.h"
#include "VdDbProfileEntityCurveCircular.h"
#include "VdDbProfileEntityCurveParabolic.h"
#include "VdDbProfileEntityTangent.h"
#include "VdDbProfileStyle.h"
#include "VdDbProfileView.h"
#include "VdRsDisplayStyle.h"
#include "vdgeFunctions.h"
#include "vdpfFunctions.h"

#include "db/AcDbLine.h"
#include "ge/AcGeBoundBlock2d.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeInterval.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vdRsProfilePVIDraw
{
// Both ends into drawing coordinates (no breaks), clipped to the box, drawn when anything
// remains.
void drawClipped(AcGiWorldDraw* context, const VdDbProfileView* view, const AcGeBoundBlock2d& box,
                 const AcGePoint2d& from, const AcGePoint2d& to)
{
    // vdstClipLine works on start and end in place, so after it they hold the trimmed ends and no
    // longer the images of from and to. A zero result means that nothing lies inside the box, and
    // the two points must not be used then.
    AcGePoint3d start = view->transToAcad(from, 0);
    AcGePoint3d end = view->transToAcad(to, 0);
    if (vdstClipLine(box, start, end) == 0)
        return;
    const AcGePoint3d segment[2] = {start, end};
    context->geometry().polyline(2, segment, nullptr, -1);
}

void drawClippedChain(AcGiWorldDraw* context, const VdDbProfileView* view, const AcGeBoundBlock2d& box,
                      const AcGePoint2dArray& points)
{
    // Each segment is clipped on its own, so a chain that leaves the box and comes back is drawn
    // as separate parts, with no line joining them along the border. An empty or one-point array
    // draws nothing.
    for (int i = 1; i < points.length(); ++i)
        drawClipped(context, view, box, points[i - 1], points[i]);
}

// The component when it is to be drawn for the profile, its traits applied; else null.
VdRsDisplayStyle* prepare(AcGiWorldDraw* context, VdRsDisplayStyle* component, AcDbEntity* profile)
{
    // The result serves as a yes or no for the caller, but the call also changes the traits of the
    // context. They stay in force for whatever is drawn next, so each prepare has to come directly
    // before the geometry it is meant for.
    if (component == nullptr || component->visibleForDraw(profile) == 0)
        return nullptr;
    component->setSubEntityTraits(&context->subEntityTraits(), profile);
    return component;
}

void sampleParabola(const VdGeParabola& parabola, const VdDbProfileStyle* style, AcGePoint2dArray& points)
{
    // The style chooses between a fixed number of samples and a fixed spacing. The step branch
    // measures along the station projection, from 0 to lengthProj; params is filled only because
    // the call asks for it.
    if (style->curveFixingType() == VdDbProfileStyle::kFixingByCount)
    {
        parabola.getSamplePointsProj(static_cast<int>(style->curveSegmentCount()), points);
        return;
    }
    AcGeDoubleArray params;
    parabola.getSamplePointsProj(0.0, parabola.lengthProj(), style->curveSegmentStep(), points, params);
}

// The arc every `step` along it from its start, and its end.
void sampleArcByStep(const AcGeCircArc2d& arc, double step, AcGePoint2dArray& points)
{
    // The array is emptied before the step is checked, so a refused step leaves it empty instead
    // of holding points from an earlier call.
    points.removeAll();
    AcGeInterval range(1e-12);
    arc.getInterval(range);
    const double lower = range.lowerBound();
    const double upper = range.upperBound();
    const double length = arc.length(lower, upper);
    // More samples than the module's step limit: the step is refused and nothing is drawn.
    if (length > 0.0 && !(length / step <= VdPf::kMaxStepCount))
        return;
    // Turns a distance along the arc into a step of the arc's parameter. With a parameter range of
    // 0 to 0.5, a length of 50 and a step of 20, paramStep is 0.2: samples fall at 0, 0.2 and 0.4,
    // and the end at 0.5 is added after the loop, so the last gap may be shorter. A zero length
    // gives 0 here and leaves just the two ends.
    const double paramStep = length > 0.0 ? (upper - lower) / length * step : 0.0;
    if (paramStep > 0.0 && std::isfinite(paramStep))
    {
        for (double t = lower; t < upper; t += paramStep)
        {
            points.append(arc.evalPoint(t));
            if (t + paramStep == t)
                break; // a step below the spacing of doubles there
        }
    }
    else
    {
        points.append(arc.evalPoint(lower));
    }
    points.append(arc.evalPoint(upper));
}

// The stretch's pieces in the order the queries weigh them: the tangent after, then the curve
// pieces; a piece replaces the closest so far only when strictly closer.
struct ClosestPiece
{
    // The number tells getOsnapPoints which geometry to build its entity from. Piece 1 means the
    // circle, the single parabola or the first of two, depending on the PVI's curve type, so it
    // must be read together with that type.
    int piece = 0; // 0 the tangent after, 1 the curve (first parabola), 2 the second parabola
    double distance = 0.0;
    AcGePoint2d point;
};
} // namespace vdRsProfilePVIDraw

// Samples the curve in station and elevation, before any view transformation, for both drawing and
// getPolyline. A PVI without a curve leaves the array empty.
void VdRsProfilePVI::sampleCurve(const VdDbProfileStyle* style, AcGePoint2dArray& points) const
{
    using namespace vdRsProfilePVIDraw;
    points.removeAll();
    switch (m_nCurveType)
    {
    case kCurveCircular:
        if (style->curveFixingType() == VdDbProfileStyle::kFixingByCount)
            m_curveCircular.getSamplePoints(static_cast<int>(style->curveSegmentCount()), points);
        else
            sampleArcByStep(m_curveCircular, style->curveSegmentStep(), points);
        break;
    case kCurveParabolic:
        sampleParabola(m_curveParabolic, style, points);
        break;
    case kCurveAsymmetric:
    {
        sampleParabola(m_curveAsymmetric1, style, points);
        // The second parabola is sampled into its own array so that its first point, the junction
        // on which the first one already ends, can be left out. With 5 samples on each, the result
        // has 9 points and no zero-length segment in the middle.
        AcGePoint2dArray second;
        sampleParabola(m_curveAsymmetric2, style, second);
        for (int i = 1; i < second.length(); ++i)
            points.append(second[i]);
        break;
    }
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Drawing

void VdRsProfilePVI::worldDraw(AcGiWorldDraw* context, VdDbProfileView* view, VdDbProfileStyle* style) const
{
    using namespace vdRsProfilePVIDraw;
    assertReadEnabled();
    if (context == nullptr || view == nullptr || style == nullptr)
        return;
    VdDbProfile* profile = ownerProfile();
    const AcGeBoundBlock2d box = view->acadBound();

    // The cross comes before the test for a previous PVI, so the first PVI of a profile still
    // shows it. The tangent, the arrow and the curve are all skipped for that PVI.
    if (prepare(context, style->displayPVI(context), profile) != nullptr)
        VdDbObjectStyle::worldDrawCross(context, view->transToAcad(m_dStation, m_dElevation, 0), &box, 0.0);
    if (m_pPrevPVI == nullptr)
        return;

    // The tangent runs between the curves, not between the PVI points: from where the previous
    // PVI's curve ends to where this one's starts.
    const AcGePoint2d from = m_pPrevPVI->curveEndPoint();
    const AcGePoint2d to = curveStartPoint();
    if (VdRsDisplayStyle* tangent = style->displayTangent(context); tangent != nullptr)
    {
        const long pieces = static_cast<long>(style->tangentSegmentCount());
        const bool otherNumber = profile != nullptr && profile->number() != view->number();
        if (prepare(context, tangent, profile) != nullptr)
        {
            // The tangent is split only when the profile's number differs from the view's and the
            // style asks for more than one piece. Otherwise it is one polyline.
            if (otherNumber && pieces > 1)
            {
                const AcGeVector2d step = (to - from) / static_cast<double>(pieces);
                for (long i = 0; i < pieces; ++i)
                {
                    // The outer ends are taken from from and to themselves rather than computed,
                    // so rounding cannot leave a gap at the curves. With 4 pieces over stations 0
                    // to 100 the step is 25, and the last piece runs from 75 to exactly to.
                    const AcGePoint2d a = i == 0 ? from : from + step * static_cast<double>(i);
                    const AcGePoint2d b = i == pieces - 1 ? to : from + step * static_cast<double>(i + 1);
                    drawClipped(context, view, box, a, b);
                }
            }
            else
            {
                drawClipped(context, view, box, from, to);
            }
        }
    }
    if (prepare(context, style->displayArrow(context), profile) != nullptr)
    {
        // The arrow gets the whole tangent, unclipped, as its line; the box is handed over
        // separately. It has its own component, so it can appear while the tangent is hidden.
        const AcDbLine line(view->transToAcad(from, 0), view->transToAcad(to, 0));
        VdDbObjectStyle::worldDrawArrow(context, line, &box, 1, 8.5, 1.2);
    }
    // All three are called without a test here, because each returns at once unless the curve type
    // is its own. At most one of them draws.
    drawCurveCircular(context, view, style);
    drawCurveParabolic(context, view, style);
    drawCurveAsymmetric(context, view, style);
}

namespace vdRsProfilePVIDraw
{
// The curve's samples with the curve component, the two extension lines to the PVI point, and
// a cross at the through point.
void drawCurve(AcGiWorldDraw* context, const VdDbProfileView* view, const AcGeBoundBlock2d& box,
               AcDbEntity* profile, VdRsDisplayStyle* curveComponent, VdRsDisplayStyle* extension,
               VdRsDisplayStyle* through, const AcGePoint2dArray& samples, const AcGePoint2d& start,
               const AcGePoint2d& end, const AcGePoint2d& pvi, const AcGePoint2d* crossAt)
{
    // The three components are prepared one after another, each just before its own geometry,
    // since the traits of one would otherwise carry over to the next. Hiding one does not affect
    // the others.
    if (prepare(context, curveComponent, profile) != nullptr)
        drawClippedChain(context, view, box, samples);
    if (prepare(context, extension, profile) != nullptr)
    {
        drawClipped(context, view, box, start, pvi);
        drawClipped(context, view, box, end, pvi);
    }
    // A null crossAt is tested first, so the through component's traits are not applied when there
    // is no point to mark.
    if (crossAt != nullptr && prepare(context, through, profile) != nullptr)
        VdDbObjectStyle::worldDrawCross(context, view->transToAcad(*crossAt, 0), &box, 0.0);
}
} // namespace vdRsProfilePVIDraw

void VdRsProfilePVI::drawCurveCircular(AcGiWorldDraw* context, VdDbProfileView* view,
                                       VdDbProfileStyle* style) const
{
    assertReadEnabled();
    if (m_nCurveType != kCurveCircular || context == nullptr || view == nullptr || style == nullptr)
        return;
    AcGePoint2dArray samples;
    sampleCurve(style, samples);
    // The pointer refers to the member itself and is used only during the drawCurve call. It stays
    // null for the other curve conditions, which suppresses the cross.
    const AcGePoint2d* cross =
        m_nCurveCondition == kConditionThroughPoint ? &m_conditionalThroughPoint : nullptr;
    vdRsProfilePVIDraw::drawCurve(context, view, view->acadBound(), ownerProfile(),
                                  style->displayCurve(context), style->displayExtension(context),
                                  style->displayThrough(context), samples, curveStartPoint(), curveEndPoint(),
                                  position(), cross);
}

void VdRsProfilePVI::drawCurveParabolic(AcGiWorldDraw* context, VdDbProfileView* view,
                                        VdDbProfileStyle* style) const
{
    assertReadEnabled();
    if (m_nCurveType != kCurveParabolic || context == nullptr || view == nullptr || style == nullptr)
        return;
    AcGePoint2dArray samples;
    sampleCurve(style, samples);
    const AcGePoint2d* cross =
        m_nCurveCondition == kConditionThroughPoint ? &m_conditionalThroughPoint : nullptr;
    // Parabolas are drawn with the style's parabola component, while the circular curve uses the
    // curve component, so the two can differ in look and visibility.
    vdRsProfilePVIDraw::drawCurve(context, view, view->acadBound(), ownerProfile(),
                                  style->displayParabola(context), style->displayExtension(context),
                                  style->displayThrough(context), samples, curveStartPoint(), curveEndPoint(),
                                  position(), cross);
}

void VdRsProfilePVI::drawCurveAsymmetric(AcGiWorldDraw* context, VdDbProfileView* view,
                                         VdDbProfileStyle* style) const
{
    assertReadEnabled();
    if (m_nCurveType != kCurveAsymmetric || context == nullptr || view == nullptr || style == nullptr)
        return;
    AcGePoint2dArray samples;
    sampleCurve(style, samples);
    // The cross marks the junction of the two parabolas.
    const AcGePoint2d junction = m_curveAsymmetric1.endPoint();
    // The junction is a local copy that outlives the drawCurve call using its address. Here the
    // condition that brings the cross is the projected length, not the through point as for the
    // other two curve types.
    const AcGePoint2d* cross = m_nCurveCondition == kConditionLengthProjection ? &junction : nullptr;
    vdRsProfilePVIDraw::drawCurve(context, view, view->acadBound(), ownerProfile(),
                                  style->displayParabola(context), style->displayExtension(context),
                                  style->displayThrough(context), samples, curveStartPoint(), curveEndPoint(),
                                  position(), cross);
}

// ---------------------------------------------------------------------------------------------
// Polylines and clip outlines

void VdRsProfilePVI::getPolyline(const VdDbProfileStyle* style, AcGePoint2dArray& points) const
{
    assertReadEnabled();
    points.removeAll();
    const AcGePoint2d end = curveEndPoint();
    // Without a curve, or without a style to sample it by, the stretch is reduced to the curve's
    // end point, and the tangent after it starts there.
    if (m_nCurveType == kCurveNone || style == nullptr)
        points.append(end);
    else
        sampleCurve(style, points);
    if (m_pNextPVI != nullptr)
    {
        const AcGePoint2d next = m_pNextPVI->curveStartPoint();
        // The next curve may begin right where this one ends, leaving no tangent between them. The
        // point is then left out so that the polyline does not end in a zero-length segment.
        if (!next.isEqualTo(end))
            points.append(next);
    }
}

// Adds this PVI's visible stretch to points without clearing them, so calls for consecutive PVIs
// build one outline. The result is 1 when the array holds at least two points in total, including
// those that were there before the call.
int VdRsProfilePVI::getPointsForClip(AcGePoint3dArray& points, VdDbProfileView* view,
                                     VdDbProfileStyle* style) const
{
    assertReadEnabled();
    if (view == nullptr)
        return points.length() > 1 ? 1 : 0;
    const AcGeBoundBlock2d box = view->acadBound();
    AcGePoint2dArray polyline;
    getPolyline(style, polyline);
    for (int i = 1; i < polyline.length(); ++i)
    {
        AcGePoint3d start = view->transToAcad(polyline[i - 1], 0);
        AcGePoint3d end = view->transToAcad(polyline[i], 0);
        if (vdstClipLine(box, start, end) == 0)
            continue;
        // A segment that continues from the last point adds only its end. After a gap outside the
        // box, the start differs from the last point and is added too. The outline then holds both
        // border points in order, the exit and the next entry.
        if (points.isEmpty() || !points.last().isEqualTo(start))
            points.append(start);
        points.append(end);
    }
    return points.length() > 1 ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// Closest points, snapping, intersections

namespace vdRsProfilePVIDraw
{
// Starts with the tangent after the PVI as the best answer and lets each curve piece try to beat
// it, working in station and elevation. The distance queries and snapping share this function, so
// they agree on which piece is closest.
ClosestPiece closestPiece(const VdRsProfilePVI& pvi, const AcGePoint2d& point)
{
    ClosestPiece best;
    const AcGeLineSeg2d after = pvi.tangentAfter(0);
    best.point = after.closestPointTo(point);
    best.distance = best.point.distanceTo(point);
    auto consider = [&](int piece, const AcGePoint2d& candidate)
    {
        const double distance = candidate.distanceTo(point);
        // The strict comparison settles ties in favour of the piece weighed first. A point whose
        // nearest spot is the curve's end is equally far from curve and tangent, and it is counted
        // as the tangent's.
        if (distance < best.distance)
        {
            best.piece = piece;
            best.distance = distance;
            best.point = candidate;
        }
    };
    switch (pvi.curveType())
    {
    case VdRsProfilePVI::kCurveCircular:
        consider(1, pvi.curveCircular().closestPointTo(point));
        break;
    case VdRsProfilePVI::kCurveParabolic:
        consider(1, pvi.curveParabolic().closestPointTo(point));
        break;
    case VdRsProfilePVI::kCurveAsymmetric:
        consider(1, pvi.curveAsymmetric1().closestPointTo(point));
        consider(2, pvi.curveAsymmetric2().closestPointTo(point));
        break;
    default:
        break;
    }
    return best;
}
} // namespace vdRsProfilePVIDraw

double VdRsProfilePVI::distanceTo(const AcGePoint2d& point) const
{
    AcGePoint2d closest;
    return distanceTo(point, closest);
}

double VdRsProfilePVI::distanceTo(const AcGePoint2d& point, AcGePoint2d& closest) const
{
    assertReadEnabled();
    // The other distance and closest-point methods go through this one, so they share its result
    // and its order of preference.
    const vdRsProfilePVIDraw::ClosestPiece best = vdRsProfilePVIDraw::closestPiece(*this, point);
    closest = best.point;
    return best.distance;
}

AcGePoint2d VdRsProfilePVI::closestPointTo(const AcGePoint2d& point) const
{
    AcGePoint2d closest;
    distanceTo(point, closest);
    return closest;
}

Acad::ErrorStatus VdRsProfilePVI::getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                                 const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                 const AcGeMatrix3d& viewXform, const AcDbObjectId& viewId,
                                                 AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds) const
{
    assertReadEnabled();
    // The pick arrives in drawing coordinates, while the pieces are held in station and elevation,
    // so it is converted through the view before distances are compared. The entity below still
    // gets the original pickPoint.
    const AcGePoint2d pick = vdpfGetStElPoint(pickPoint, viewId);
    const vdRsProfilePVIDraw::ClosestPiece best = vdRsProfilePVIDraw::closestPiece(*this, pick);
    auto snap = [&](VdDbProfileEntity& entity)
    {
        // The entity is built from bare geometry, so it is given its view before it is asked for
        // snap points in drawing coordinates.
        entity.setOwnerView(viewId);
        return entity.getOsnapPoints(mode, marker, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
    };
    if (best.piece == 1 && m_nCurveType == kCurveCircular)
    {
        VdDbProfileEntityCurveCircular entity(m_curveCircular);
        return snap(entity);
    }
    // Both parabolic types share this branch: for an asymmetric curve piece 1 is the first
    // parabola, and piece 2 is handled below.
    if (best.piece == 1 && (m_nCurveType == kCurveParabolic || m_nCurveType == kCurveAsymmetric))
    {
        VdDbProfileEntityCurveParabolic entity(m_nCurveType == kCurveParabolic ? m_curveParabolic
                                                                               : m_curveAsymmetric1);
        return snap(entity);
    }
    if (best.piece == 2)
    {
        VdDbProfileEntityCurveParabolic entity(m_curveAsymmetric2);
        return snap(entity);
    }
    // Reached when the tangent was closest, which includes a PVI that has no curve.
    VdDbProfileEntityTangent entity(tangentAfter(0));
    return snap(entity);
}

Acad::ErrorStatus VdRsProfilePVI::intersectWith(const AcDbEntity* entity, AcDb::Intersect type,
                                                AcGePoint3dArray& points, Adesk::GsMarker thisMarker,
                                                Adesk::GsMarker otherMarker, const AcDbObjectId& viewId) const
{
    assertReadEnabled();
    // Each piece's points, appended in order: the curve's before the tangent's.
    auto intersect = [&](VdDbProfileEntity& piece)
    {
        piece.setOwnerView(viewId);
        // Each piece fills a fresh array, so what it does with its output cannot disturb the
        // points already gathered from earlier pieces or passed in by the caller.
        AcGePoint3dArray found;
        piece.intersectWith(entity, type, found, thisMarker, otherMarker);
        points.append(found);
    };
    if (m_nCurveType == kCurveCircular)
    {
        VdDbProfileEntityCurveCircular piece(m_curveCircular);
        intersect(piece);
    }
    else if (m_nCurveType == kCurveParabolic)
    {
        VdDbProfileEntityCurveParabolic piece(m_curveParabolic);
        intersect(piece);
    }
    else if (m_nCurveType == kCurveAsymmetric)
    {
        VdDbProfileEntityCurveParabolic first(m_curveAsymmetric1);
        intersect(first);
        VdDbProfileEntityCurveParabolic second(m_curveAsymmetric2);
        intersect(second);
    }
    VdDbProfileEntityTangent tangent(tangentAfter(0));
    intersect(tangent);
    // The status is eOk whether or not a piece found anything, so a caller learns of intersections
    // by looking at points.
    return Acad::eOk;
}

// ---------------------------------------------------------------------------------------------
// Area and the elevation at a station

double VdRsProfilePVI::areaAt(double station1, double station2, double shift) const
{
    assertReadEnabled();
    // Two equal stations give the marker value -1e20 instead of an area; callers must test for it
    // before adding the result to a sum. The order of the stations does not matter, as they are
    // sorted next.
    if (station1 == station2)
        return -1e20;
    const double a = std::min(station1, station2);
    const double b = std::max(station1, station2);
    const AcGeLineSeg2d after = tangentAfter(0);
    // A range that only touches the stretch counts as outside. For a stretch from 100 to 200, a
    // range of 200 to 250 gives 0.
    if (a >= after.endPoint().x || b <= curveStartStation())
        return 0.0;
    double area = 0.0;
    switch (m_nCurveType)
    {
    case kCurveCircular:
        area += VdDbProfileEntityCurveCircular(m_curveCircular).areaAt(a, b, shift);
        break;
    case kCurveParabolic:
        area += VdDbProfileEntityCurveParabolic(m_curveParabolic).areaAt(a, b, shift);
        break;
    case kCurveAsymmetric:
    {
        VdDbProfileEntityCurveAsymmetric curve;
        // The two parabolas are measured as one entity, defined by the first parabola and the end
        // point of the second.
        curve.set(m_curveAsymmetric1, m_curveAsymmetric2.endPoint());
        area += curve.areaAt(a, b, shift);
        break;
    }
    default:
        break;
    }
    // Curve and tangent are both given the full range from a to b, so the sum relies on each
    // entity counting only the part over its own stations.
    area += VdDbProfileEntityTangent(after).areaAt(a, b, shift);
    return area;
}

namespace vdRsProfilePVIDraw
{
// The parabola's elevation and grade at a station it covers (local station of the sign of its
// length, not beyond it); 0 elsewhere.
int parabolaDataAt(const VdGeParabola& parabola, double station, double& elevation, double& grade)
{
    const AcGePoint2d base = parabola.basePoint();
    // The offset is signed. A parabola with a negative projected length runs towards lower
    // stations from its base: with base 100 and length -40 it covers 60 to 100, and t must be
    // negative or zero too.
    const double t = station - base.x;
    const double length = parabola.lengthProj();
    const bool sameSign = t == 0.0 || (t > 0.0) == (length > 0.0);
    // The test for zero length matters at t = 0, which passes the other two tests and would
    // otherwise lead to a division by zero below. On this return elevation and grade are left as
    // they were.
    if (!sameSign || std::abs(t) > std::abs(length) || length == 0.0)
        return 0;
    const double gIn = parabola.gradeIn();
    const double change = parabola.gradeOut() - gIn;
    // The grade changes linearly from gIn to gOut, and the elevation is its integral. With base
    // (100, 50), length 40, gIn 0.04 and gOut -0.02, station 120 gives t = 20, a grade of 0.04 -
    // 0.03 = 0.01 and an elevation of 50 + 0.8 - 0.3 = 50.5.
    grade = gIn + change * t / length;
    elevation = base.y + gIn * t + change * t * t / (2.0 * length);
    return 1;
}
} // namespace vdRsProfilePVIDraw

int VdRsProfilePVI::getDataAt(double station, double& elevation, double& grade) const
{
    using vdRsProfilePVIDraw::parabolaDataAt;
    assertReadEnabled();
    const double tol = AcGeContext::gTol.equalPoint();
    const AcGePoint2d curveStart = curveStartPoint();
    const AcGePoint2d curveEnd = curveEndPoint();
    // For the last PVI the tangent end falls together with the curve end, so its stretch is the
    // curve alone.
    const AcGePoint2d tangentEnd = m_pNextPVI != nullptr ? m_pNextPVI->curveStartPoint() : curveEnd;
    if (station < curveStart.x - tol || station > tangentEnd.x + tol)
        return 0;
    // A station accepted within the tolerance is moved onto the stretch, so that the strict range
    // tests of the curves do not reject it over rounding. The inner max keeps the upper limit from
    // falling below the lower one, which std::clamp does not allow.
    station = std::clamp(station, curveStart.x, std::max(curveStart.x, tangentEnd.x));

    // The curve's end station belongs to the curve, so the curve is asked first there. If there is
    // no curve, or its lookup finds nothing, control goes on to the tangent test below.
    if (station <= curveEnd.x)
    {
        switch (m_nCurveType)
        {
        case kCurveCircular:
            if (circularDataAtStation(m_curveCircular, station, elevation, grade) != 0)
                return 1;
            break;
        case kCurveParabolic:
            if (parabolaDataAt(m_curveParabolic, station, elevation, grade) != 0)
                return 1;
            break;
        case kCurveAsymmetric:
            // At the junction both parabolas can cover the station, and the first one answers. The
            // second is asked only when the first does not cover it.
            if (parabolaDataAt(m_curveAsymmetric1, station, elevation, grade) != 0 ||
                parabolaDataAt(m_curveAsymmetric2, station, elevation, grade) != 0)
                return 1;
            break;
        default:
            break;
        }
    }
    // The tangent after: the vertical through the station meets it (a tangent of no station
    // extent is met nowhere).
    const double run = tangentEnd.x - curveEnd.x;
    // This also ends the search for a last PVI whose curve gave no answer, and it protects the
    // divisions by run that follow.
    if (run == 0.0)
        return 0;
    // The share of the tangent covered at the station. From (120, 50) to (220, 48), station 170
    // gives u = 0.5 and an elevation of 49.
    const double u = (station - curveEnd.x) / run;
    // The tolerance is a distance in stations, so it is divided by the run to compare with a
    // fraction. A station before the curve's end that the curve did not answer gives a negative u
    // and is refused here, rather than extending the tangent backwards.
    if (u < -tol / std::abs(run) || u > 1.0 + tol / std::abs(run))
        return 0;
    elevation = curveEnd.y + u * (tangentEnd.y - curveEnd.y);
    // The grade is the same along the whole tangent, so it is taken from the two ends and does not
    // depend on the station.
    grade = vdgeElevationToGrade(run, tangentEnd.y, curveEnd.y);
    return 1;
}
