// Drawing of the plan corridor: the entity draws its regions, a region its polylines and
// surfaces, and each record with the style its code has in the region's style set.

#include "VdDbCorridor.h"

#include "VdDbCorridorStylePolyline.h"
#include "VdDbCorridorStyleSet.h"
#include "VdDbCorridorStyleSurface.h"
#include "VdDbObjectStyle.h"
#include "VdRsCorridorPolyline.h"
#include "VdRsCorridorRegion.h"
#include "VdRsCorridorStyleSetCode.h"
#include "VdRsCorridorSurface.h"
#include "VdRsDisplayHatchStyle.h"
#include "VdRsDisplayStyle.h"
#include "vdbsHost.h"
#include "vdstRoundFunctions.h"

#include "db/AcDbHatch.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeLineSeg2d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <climits>

namespace vdDbCorridorDraw
{
// The entry of the record's code, else the no-code entry; null when it is hidden.
VdRsCorridorStyleSetCode* visibleEntry(VdRsCorridorStyleSetCode* entry, VdRsCorridorStyleSetCode* noCode)
{
    // The no-code entry steps in only when the lookup gave null. An entry that exists but is
    // hidden hides the record and is not replaced.
    if (entry == nullptr)
        entry = noCode;
    return entry != nullptr && entry->visibility() != 0 ? entry : nullptr;
}

// The point where the plane boundary meets the line, and its elevation there: the first piece
// that meets it. False when none does.
bool meet(const AcGePolyline3d& boundary, const AcGeLine2d& line, AcGePoint2d& at, double& z)
{
    const AcGeTol& tol = AcGeContext::gTol;
    for (int i = 1; i < boundary.numFitPoints(); ++i)
    {
        const AcGePoint3d a = boundary.fitPointAt(i - 1);
        const AcGePoint3d b = boundary.fitPointAt(i);
        const AcGePoint2d a2(a.x, a.y);
        const AcGePoint2d b2(b.x, b.y);
        // A vertical or zero-length piece has no extent in plan; skipping it also keeps the
        // division below away from zero.
        if (a2.isEqualTo(b2, tol))
            continue;
        const AcGeLineSeg2d piece(a2, b2);
        if (!piece.intersectWith(line, at, tol))
            continue;
        // Linear interpolation along the piece: from (0, 0, 10) to (10, 0, 20), met at (4, 0), t =
        // 4 / 10 = 0.4 and z = 10 + 10 * 0.4 = 14.
        const double t = a2.distanceTo(at) / a2.distanceTo(b2);
        z = a.z + (b.z - a.z) * t;
        return true;
    }
    return false;
}

// Fewer than two points draw nothing, so callers may pass a boundary of a single point.
void drawPolyline(AcGiWorldDraw* context, const AcGePoint3dArray& points)
{
    if (points.length() >= 2)
        context->geometry().polyline(static_cast<Adesk::UInt32>(points.length()), points.asArrayPtr());
}
} // namespace vdDbCorridorDraw

Adesk::Boolean VdDbCorridor::subWorldDraw(AcGiWorldDraw* context)
{
    assertReadEnabled();
    for (int i = 0; i < m_regions.length(); ++i)
    {
        context->subEntityTraits().setSelectionMarker(i + 1);
        m_regions[i]->draw(context);
    }
    // kTrue tells the graphics system that the drawing is complete and no viewportDraw is needed.
    return Adesk::kTrue;
}

void VdRsCorridorRegion::draw(AcGiWorldDraw* context) const
{
    assertReadEnabled();
    if (m_visibility == 0)
        return;
    for (int j = 0; j < m_polylines.length(); ++j)
    {
        context->subEntityTraits().setSelectionMarker(j + 1);
        m_polylines[j]->draw(context);
    }
    // All surfaces of a region share the marker INT_MAX, which keeps them apart from its
    // polylines, numbered from 1.
    for (const VdRsCorridorSurface* surface : m_surfaces)
    {
        context->subEntityTraits().setSelectionMarker(INT_MAX);
        surface->draw(context);
    }
}

// Resolves the style step by step: the code's entry in the region's style set, the style object it
// refers to, then the line and vertex components for the current view. A miss at any step leaves
// the polyline undrawn and reports nothing.
void VdRsCorridorPolyline::draw(AcGiWorldDraw* context) const
{
    assertReadEnabled();
    VdDbCorridor* corridor = ownerCorridor();
    if (m_pRegion == nullptr || corridor == nullptr)
        return;
    VdDbCorridorStyleSet& set = *m_pRegion->m_pStyleSet;
    const VdRsCorridorStyleSetCode* entry = vdDbCorridorDraw::visibleEntry(set.polylineAt(m_name), set.polylineCodeNoCodes());
    if (entry == nullptr)
        return;
    // The component pointers fetched below belong to this style, so it has to stay open until the
    // last segment is drawn.
    AcDbObjectPointer<VdDbCorridorStylePolyline> style(entry->objectStyleId(), AcDb::kForRead);
    if (style.openStatus() != Acad::eOk)
        return;
    const VdRsDisplayStyle* lines = style->displayLine(context);
    const VdRsDisplayStyle* vertices = style->displayVertex(context);
    const bool showLines = lines != nullptr && lines->visibleForDraw(corridor) != 0;
    const bool showVertices = vertices != nullptr && vertices->visibleForDraw(corridor) != 0;
    if (!showLines && !showVertices)
        return;
    AcGiSubEntityTraits& traits = context->subEntityTraits();
    for (const AcGePolyline3d* segment : m_segments)
    {
        AcGePoint3dArray points;
        for (int i = 0; i < segment->numFitPoints(); ++i)
            points.append(segment->fitPointAt(i));
        // Traits stay in force for whatever is drawn next, so the crosses and the lines each set
        // their own before their geometry.
        if (showVertices)
            for (const AcGePoint3d& point : points)
            {
                vertices->setSubEntityTraits(&traits, corridor);
                VdDbObjectStyle::worldDrawCross(context, point, nullptr, 0.0);
            }
        if (showLines)
        {
            lines->setSubEntityTraits(&traits, corridor);
            vdDbCorridorDraw::drawPolyline(context, points);
        }
    }
}

// Finds its style as the polyline does, then draws up to four layers in a fixed order: faces,
// hatch, slope strokes, border. Each layer depends on the visibility of its own component. The
// faces come from the triangulation alone; the other three need both boundaries.
void VdRsCorridorSurface::draw(AcGiWorldDraw* context) const
{
    assertReadEnabled();
    VdDbCorridor* corridor = ownerCorridor();
    if (m_pRegion == nullptr || corridor == nullptr)
        return;
    VdDbCorridorStyleSet& set = *m_pRegion->m_pStyleSet;
    const VdRsCorridorStyleSetCode* entry = vdDbCorridorDraw::visibleEntry(set.surfaceAt(m_name), set.surfaceCodeNoCodes());
    if (entry == nullptr)
        return;
    AcDbObjectPointer<VdDbCorridorStyleSurface> style(entry->objectStyleId(), AcDb::kForRead);
    if (style.openStatus() != Acad::eOk)
        return;
    AcGiSubEntityTraits& traits = context->subEntityTraits();
    auto visible = [corridor](const VdRsDisplayStyle* display) {
        return display != nullptr && display->visibleForDraw(corridor) != 0;
    };
    // Guards the first() and last() calls below, which need at least one point in each boundary.
    const bool bothBoundaries = m_startBoundary.numFitPoints() > 0 && m_endBoundary.numFitPoints() > 0;

    // Faces.
    if (const VdRsDisplayStyle* faces = style->displaySurface(context); visible(faces))
    {
        const AcArray<Adesk::Int32> list = shellFaces();
        if (!list.isEmpty())
        {
            faces->setSubEntityTraits(&traits, corridor);
            context->geometry().shell(static_cast<Adesk::UInt32>(m_coordinates.length()), m_coordinates.asArrayPtr(),
                                      static_cast<Adesk::UInt32>(list.length()), list.asArrayPtr());
        }
    }
    // Hatch between the boundaries.
    const VdRsDisplayStyle* hatchLines = style->displayHatch(context);
    const VdRsDisplayHatchStyle* hatchStyle = style->displayHatchSurface(context);
    if (bothBoundaries && visible(hatchLines) && hatchStyle != nullptr)
    {
        // The start boundary runs forward, the end boundary backward, then the first point is
        // repeated: with A, B on the start and C, D on the end the loop is A, B, D, C, A. Two
        // boundaries of the same direction both taken forward would give an outline that crosses
        // itself. Only x and y are kept, so the hatch is flat whatever the elevations.
        AcGePoint2dArray loop;
        for (int i = 0; i < m_startBoundary.numFitPoints(); ++i)
            loop.append(AcGePoint2d(m_startBoundary.fitPointAt(i).x, m_startBoundary.fitPointAt(i).y));
        for (int i = m_endBoundary.numFitPoints() - 1; i >= 0; --i)
            loop.append(AcGePoint2d(m_endBoundary.fitPointAt(i).x, m_endBoundary.fitPointAt(i).y));
        loop.append(loop.first());
        // appendLoop takes one bulge per vertex, the repeated closing one included; 0 makes a
        // straight side.
        AcGeDoubleArray bulges;
        for (int i = 0; i < loop.length(); ++i)
            bulges.append(0.0);
        AcDbHatch hatch;
        hatch.setHatchObjectType(AcDbHatch::kHatchObject);
        if (hatch.appendLoop(AcDbHatch::kDefault, loop, bulges) == Acad::eOk)
        {
            // Angle and scale come before setPattern, which builds the pattern from their current
            // values; changed afterwards, they would need another setPattern call.
            hatch.setPatternAngle(hatchStyle->angle());
            hatch.setPatternScale(hatchStyle->scale());
            hatch.setPattern(hatchStyle->type(), hatchStyle->hatchName());
            hatch.evaluateHatch(true);
            hatchLines->setSubEntityTraits(&traits, corridor);
            hatchLines->setEntityProperties(&hatch, corridor);
            if (vdbsIsDrawPreview() != 0)
                hatch.worldDraw(context);
            else
                context->geometry().draw(&hatch);
        }
    }
    // Slope strokes.
    if (const VdRsDisplayStyle* slope = style->displaySlope(context); bothBoundaries && visible(slope))
    {
        slope->setSubEntityTraits(&traits, corridor);
        drawSlopeStrokes(context, *style);
    }
    // Border.
    if (const VdRsDisplayStyle* border = style->displayBorder(context); bothBoundaries && visible(border))
    {
        border->setSubEntityTraits(&traits, corridor);
        AcGePoint3dArray start, end;
        for (int i = 0; i < m_startBoundary.numFitPoints(); ++i)
            start.append(m_startBoundary.fitPointAt(i));
        for (int i = 0; i < m_endBoundary.numFitPoints(); ++i)
            end.append(m_endBoundary.fitPointAt(i));
        // The two boundaries, then two lines joining their first and their last points. A boundary
        // of one point gives no line of its own but is still joined to the other.
        vdDbCorridorDraw::drawPolyline(context, start);
        vdDbCorridorDraw::drawPolyline(context, end);
        AcGePoint3dArray first, last;
        first.append(start.first());
        first.append(end.first());
        last.append(start.last());
        last.append(end.last());
        vdDbCorridorDraw::drawPolyline(context, first);
        vdDbCorridorDraw::drawPolyline(context, last);
    }
}

// Walks the region's plan in equal station steps, cuts both boundaries at each station with a line
// square to the plan, and draws one stroke from the higher edge towards the lower, long and short
// in turn. The caller must have checked the region, the owning corridor and both boundaries, and
// set the slope component's traits; none of that is repeated here.
void VdRsCorridorSurface::drawSlopeStrokes(AcGiWorldDraw* context, const VdDbCorridorStyleSurface& style) const
{
    AcDbDatabase* db = ownerCorridor()->database();
    // A corridor outside any database takes the output scale of the working database.
    if (db == nullptr)
        db = acdbHostApplicationServices()->workingDatabase();
    const double step = 1.5 * vdstOutputScale(db);
    const double tol = AcGeContext::gTol.equalPoint();
    // A step within the tolerance would place strokes without end.
    if (!(step > tol))
        return;
    // The choice of A decides the stroke's start only where both edges are equally high, since the
    // swap below otherwise puts the higher edge first.
    const AcGePolyline3d& a = style.slopeFromStart() != 0 ? m_startBoundary : m_endBoundary;
    const AcGePolyline3d& b = style.slopeFromStart() != 0 ? m_endBoundary : m_startBoundary;
    const VdRsAlignmentPlan& plan = m_pRegion->m_plan;
    const double end = plan.endStation();
    if (!(end > 0.0))
        return;
    AcGiSubEntityTraits& traits = context->subEntityTraits();
    bool longStroke = true;
    // The limit counts stations tried, not strokes drawn. The end station itself gets no stroke:
    // with an output scale of 2 the step is 3, and a plan ending at 9 is tried at 0, 3 and 6.
    for (int k = 0; k < kMaxSlopeStrokes && k * step < end; ++k)
    {
        const double s = k * step;
        const AcGePoint2d p = plan.pointLocation(s, 0.0);
        // The plan has no point at this station. Like the other skip below, this leaves longStroke
        // alone, so the next stroke drawn still has the kind that was due.
        if (p.isEqualTo(AcGePoint2d(-1e20, -1e20), AcGeContext::gTol))
            continue;
        const AcGeVector2d d = plan.direction(s);
        // The plan direction turned by 90 degrees: (1, 0) gives (0, 1). The line has no ends, so a
        // boundary is met on either side of the plan and at any distance.
        const AcGeLine2d cross(p, AcGeVector2d(-d.y, d.x));
        AcGePoint2d pa, pb;
        double za = 0.0, zb = 0.0;
        if (!vdDbCorridorDraw::meet(a, cross, pa, za) || !vdDbCorridorDraw::meet(b, cross, pb, zb))
            continue;
        // The stroke runs from the higher edge down; on equal elevations from A.
        AcGePoint2d o = pa, e = pb;
        double zo = za, ze = zb;
        if (zb > za)
        {
            std::swap(o, e);
            std::swap(zo, ze);
        }
        double t = 0.0;
        const int byPercent = longStroke ? style.slopeLongLengthByPercent() : style.slopeShortLengthByPercent();
        if (byPercent != 0)
        {
            // The percent value goes into t undivided, so it acts as a fraction of the way to the
            // lower edge: 0.5 ends the stroke halfway.
            t = longStroke ? style.slopeLongPercent() : style.slopeShortPercent();
            traits.setLineType(longStroke ? style.slopeLongLineTypeId() : style.slopeShortLineTypeId());
            traits.setLineWeight(longStroke ? style.slopeLongLineWeight() : style.slopeShortLineWeight());
        }
        else
        {
            const double length = o.distanceTo(e);
            // A fixed length becomes a fraction of the plan distance between the edges: 2 over a
            // distance of 8 gives t = 0.25. Edges that coincide within the tolerance give 0
            // instead of a division by almost nothing.
            t = length > tol ? (longStroke ? style.slopeLongLength() : style.slopeShortLength()) / length : 0.0;
        }
        // The same t serves plan and elevation, which keeps the stroke on the straight line
        // between the edges: from zo = 10 to ze = 6 with t = 0.25 it ends at 10 - 4 * 0.25 = 9.
        const AcGePoint2d q = o + (e - o) * t;
        AcGePoint3dArray stroke;
        stroke.append(AcGePoint3d(o.x, o.y, zo));
        stroke.append(AcGePoint3d(q.x, q.y, zo + (ze - zo) * t));
        vdDbCorridorDraw::drawPolyline(context, stroke);
        longStroke = !longStroke;
    }
}
