// Drawing of a building. In plan: the wall axis as a polyline of the wall's width at the
// output scale S, the blind area, and per opening a gap in the background colour across the
// wall, the door line on the wall face, the porch and the tick marks. In 3-D: the wall axis
// extruded by the height of all floors, the same details with their heights and a flat roof.
// Each pass keeps plain copies of what it drew (explodeEntities), the porch outlines and the
// blind-area outline; its selection markers run from 1.

#include "VdDbBuilding.h"

#include "VdGiWorldDraw.h"
#include "vdobFunctions.h"
#include "vdutDatabase.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHatch.h"
#include "ed/acedColors.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/AcGiContext.h"
#include "gi/AcGiGeometry.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <cmath>
#include <memory>

namespace vdDbBuildingDraw
{
// The polyline must arrive empty, because the two vertices go in at index 0 and 1. Only x and y
// are taken, so callers set the elevation afterwards.
void twoPoints(AcDbPolyline& line, const AcGePoint3d& from, const AcGePoint3d& to, double width)
{
    line.addVertexAt(0, AcGePoint2d(from.x, from.y));
    line.addVertexAt(1, AcGePoint2d(to.x, to.y));
    line.setConstantWidth(width);
}

// The current space's background as a true colour (a default colour when unknown).
AcCmColor backgroundColor()
{
    AcCmColor color;
    AcColorSettings settings{};
    if (!acedGetCurrentColors(&settings))
        return color;
    AcDbDatabase* db = vddbGetDb();
    // A missing database is treated like model space. Otherwise tilemode() decides, being true on
    // the model tab, so a layout gets its own paper colour.
    const DWORD value = db == nullptr || db->tilemode() ? settings.dwGfxModelBkColor : settings.dwGfxLayoutBkColor;
    // The colour value holds red in its lowest byte, then green, then blue: 0x00302010 gives red
    // 0x10, green 0x20 and blue 0x30.
    color.setRGB(static_cast<Adesk::UInt8>(value & 0xFF), static_cast<Adesk::UInt8>((value >> 8) & 0xFF),
                 static_cast<Adesk::UInt8>((value >> 16) & 0xFF));
    return color;
}

// Stands in for the screen background while plotting, so that a dark screen colour is not printed
// across the openings.
AcCmColor white()
{
    AcCmColor color;
    color.setRGB(255, 255, 255);
    return color;
}

// A draw object without a context counts as not plotting, which keeps the screen background as
// fill.
bool plotting(AcGiWorldDraw* draw)
{
    AcGiContext* context = draw->context();
    return context != nullptr && context->isPlotGeneration();
}
} // namespace vdDbBuildingDraw

// Hands out the current number and then advances it. Calls must keep a fixed order within a pass,
// because a marker is nothing but the position of its piece in that order.
Adesk::GsMarker VdDbBuilding::nextMarker() const
{
    return m_drawCounter++;
}

// Clones the polyline as it stands at the call, so width, elevation and thickness have to be set
// before. The general entity properties are then taken from the building. m_explodeEntities owns
// the clone until clearExplodeEntities deletes it.
void VdDbBuilding::recordCopy(const AcDbPolyline& polyline) const
{
    auto* copy = AcDbPolyline::cast(polyline.clone());
    if (copy == nullptr)
        return;
    copy->setPropertiesFrom(this, true);
    m_explodeEntities.append(copy);
}

// Runs at the start of Draw2d and Draw3d, so the list holds the pieces of the latest pass alone.
// The length is reset after the deletes so that no dangling pointer can be cloned or deleted
// again.
void VdDbBuilding::clearExplodeEntities() const
{
    for (int i = 0; i < m_explodeEntities.length(); ++i)
        delete m_explodeEntities[i];
    m_explodeEntities.setLogicalLength(0);
}

// Frees the outlines kept by the previous DrawApperture, which calls this before it adds new ones.
void VdDbBuilding::clearPorchOutlines() const
{
    for (int i = 0; i < m_porchOutlines.length(); ++i)
        delete m_porchOutlines[i];
    m_porchOutlines.setLogicalLength(0);
}

// Finds where an opening sits on the axis and which way the wall runs there. The direction is not
// of unit length, but true is returned only if it is non-zero, so the caller can normalise it. On
// false the opening is left out of the drawing.
bool VdDbBuilding::apertureFrame(const AcDbPolyline& axis, const Aperture& aperture, AcGePoint3d& point,
                                 AcGeVector3d& direction) const
{
    if (axis.getPointAtParam(aperture.param, point) != Acad::eOk)
        return false;
    AcGePoint3d nearest;
    double t = 0.0;
    if (axis.getClosestPointTo(point, nearest, false) != Acad::eOk || axis.getParamAtPoint(nearest, t) != Acad::eOk)
        return false;
    // The whole part of the parameter is the segment number: 2.4 lies on segment 2, between
    // vertices 2 and 3.
    const double k = std::trunc(t);
    if (k >= 0.0 && k < axis.numVerts() && axis.segType(static_cast<unsigned>(k)) == AcDbPolyline::kArc)
    {
        // On an arc the wall's direction changes from point to point, so the tangent at the
        // opening is used instead of the chord.
        AcGeCircArc2d arc;
        axis.getArcSegAt(static_cast<unsigned>(k), arc);
        AcGeLine2d tangent;
        if (!arc.tangent(AcGePoint2d(nearest.x, nearest.y), tangent))
            return false;
        direction = AcGeVector3d(tangent.direction().x, tangent.direction().y, 0.0);
    }
    else
    {
        AcGePoint3d p0, p1;
        if (axis.getPointAtParam(k, p0) != Acad::eOk)
            return false;
        // The last vertex of an open axis has no parameter k + 1, so the vertex before it supplies
        // the second point.
        if (axis.getPointAtParam(k + 1.0, p1) != Acad::eOk && axis.getPointAtParam(k - 1.0, p1) != Acad::eOk)
            return false;
        direction = p1 - p0;
        direction.z = 0.0;
    }
    return !direction.isZeroLength();
}

// The stored point can be the start, the end or the middle of the opening. With a width of 2, a
// start-justified opening has its centre 1 further along unit, an end-justified one 1 back. The
// vector must have length 1 for these offsets to be true distances.
AcGePoint3d VdDbBuilding::apertureCentre(const Aperture& aperture, const AcGePoint3d& point,
                                         const AcGeVector3d& unit) const
{
    switch (aperture.just)
    {
    case kJustApertureStart:
        return point + unit * (aperture.width / 2.0);
    case kJustApertureEnd:
        return point - unit * (aperture.width / 2.0);
    default:
        return point;
    }
}

// Adds four corners to a polyline that must be empty. The outline begins and ends on the wall
// axis, not on the wall face. With porchWidth 4 and porchLen 2 the corners lie 2 either side of
// the centre along the wall, and 0 and 2 out from it.
void VdDbBuilding::porchOutlineOf(const Aperture& aperture, const AcGePoint3d& centre, const AcGeVector3d& unit,
                                  AcDbPolyline& q) const
{
    AcGeVector3d n = unit.perpVector();
    if (aperture.side == 0)
        n = -n;
    const double pw = aperture.porchWidth;
    const double pl = aperture.porchLen;
    const AcGePoint3d corners[4] = {centre - unit * (pw / 2.0), centre - unit * (pw / 2.0) + n * pl,
                                    centre + unit * (pw / 2.0) + n * pl, centre + unit * (pw / 2.0)};
    for (unsigned i = 0; i < 4; ++i)
        q.addVertexAt(i, AcGePoint2d(corners[i].x, corners[i].y));
}

Adesk::Boolean VdDbBuilding::subWorldDraw(AcGiWorldDraw* draw)
{
    assertReadEnabled();
    switch (draw->regenType())
    {
    case kAcGiStandardDisplay:
    case kAcGiForExplode:
    case kAcGiSaveWorldDrawForProxy:
        // For normal display the solid form needs both the building's own 3-D flag and a view that
        // is not plan; otherwise the flat form is drawn.
        drawPass(draw, m_vis3d != 0 && vdobIsPlanView() == 0);
        break;
    case kAcGiHideOrShadeCommand:
    case kAcGiRenderCommand:
        // Hide, shade and render follow the flag alone, so a building seen from above is still
        // drawn with its height. Regeneration types not listed here draw nothing.
        drawPass(draw, m_vis3d != 0);
        break;
    default:
        break;
    }
    // True tells the graphics system that the drawing is complete and needs no separate pass per
    // viewport.
    return Adesk::kTrue;
}

void VdDbBuilding::drawPass(AcGiWorldDraw* draw, bool is3d) const
{
    // The same object draws the same markers at every pass.
    m_drawCounter = 1;
    if (is3d)
        Draw3d(draw);
    else
        Draw2d(draw);
}

// The order matters: the wall goes first and the openings last, because their gaps are painted
// over the wall band. GetWorkPoly hands over a polyline that this method owns and may alter
// without touching the stored outline.
void VdDbBuilding::Draw2d(AcGiWorldDraw* draw) const
{
    clearExplodeEntities();
    std::unique_ptr<AcDbPolyline> wall(GetWorkPoly());
    const double scale = vdobGetOutputScale(vddbGetDb());
    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    traits.setSelectionMarker(nextMarker());
    traits.setLineTypeScale(scale);
    traits.setLineType(m_lineTypeId);
    traits.setTrueColor(m_houseColor.entityColor());
    // The width is given in output units: 0.4 at scale 0.5 is drawn as 0.2. DrawApperture applies
    // the same factor in plan, so gap and wall stay equally wide.
    wall->setConstantWidth(m_houseWidth * scale);
    wall->setElevation(m_houseElevation);
    draw->geometry().pline(*wall);
    if (m_showOtmostka != 0)
        DrawOtmostka(draw, static_cast<TypeOtmostka>(m_otmostkaType), m_otmostkaColor, m_otmostkaWidth);
    DrawApperture(draw, vdDbBuildingDraw::backgroundColor(), 0);
    recordCopy(*wall);
}

void VdDbBuilding::Draw3d(AcGiWorldDraw* draw) const
{
    clearExplodeEntities();
    std::unique_ptr<AcDbPolyline> wall(GetWorkPoly());
    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    traits.setSelectionMarker(nextMarker());
    traits.setTrueColor(m_houseColor.entityColor());
    // During a drag the wall is reduced to its bare extruded axis, without width.
    wall->setConstantWidth(draw->isDragging() ? 0.0 : m_houseWidth);
    // Five floors of height 3 give a thickness of 15, measured up from the elevation set next.
    // DrawRoof repeats this sum and has to stay in step with it.
    wall->setThickness(m_floorNum * m_floorHeight);
    wall->setElevation(m_houseElevation);
    wall->worldDraw(draw);
    recordCopy(*wall);
    if (m_showOtmostka != 0)
        DrawOtmostka(draw, static_cast<TypeOtmostka>(m_otmostkaType), m_otmostkaColor, m_otmostkaWidth);
    DrawApperture(draw, vdDbBuildingDraw::backgroundColor(), 1);
    if (m_drawRoof != 0)
        DrawRoof(draw);
}

void VdDbBuilding::DrawOtmostka(AcGiWorldDraw* draw, TypeOtmostka type, AcCmColor color, double width) const
{
    (void)type;
    (void)width;
    AcDbPolyline outline;
    // If no outline can be built, nothing is drawn and m_otmostkaOutline keeps its earlier
    // content.
    if (!buildOtmostkaOutline(outline, vdobGetOutputScale(vddbGetDb()) * m_houseWidth))
        return;
    m_otmostkaOutline.copyFrom(&outline);
    m_otmostkaOutline.setClosed(outline.isClosed());
    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    traits.setTrueColor(color.entityColor());
    // In plan the traits still carry the wall's linetype from Draw2d, so the entity's own linetype
    // is set again here.
    traits.setLineType(linetypeId());
    m_otmostkaOutline.worldDraw(draw);
    recordCopy(m_otmostkaOutline);
}

// Fills the quadrilateral given by the first four points; further points are ignored and fewer
// than four draw nothing, though a marker is used up either way.
void VdDbBuilding::DrawShellIntersect(AcGiWorldDraw* draw, AcCmEntityColor color, AcGePoint3dArray& points) const
{
    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    traits.setSelectionMarker(nextMarker());
    traits.setTrueColor(color);
    traits.setFillType(kAcGiFillAlways);
    traits.setThickness(0.0);
    if (points.length() >= 4)
        draw->geometry().polygon(4, points.asArrayPtr());
}

// Each opening is drawn in the order gap, door line, porch, ticks, so that the fill cannot cover
// the lines. The gap fill is not passed to recordCopy and is therefore missing from the exploded
// pieces.
void VdDbBuilding::DrawApperture(AcGiWorldDraw* draw, AcCmColor fill, int is3d) const
{
    clearPorchOutlines();
    std::unique_ptr<AcDbPolyline> axis(GetWorkPoly());
    const double scale = vdobGetOutputScale(vddbGetDb());
    // The gap crosses the wall as it is drawn: S x width in plan, the width itself in 3-D.
    const double wallWidth = is3d != 0 ? m_houseWidth : m_houseWidth * scale;
    const bool plot = vdDbBuildingDraw::plotting(draw);
    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    for (INT_PTR i = 0; i < m_apertures.GetSize(); ++i)
    {
        Aperture& aperture = m_apertures[i];
        AcGePoint3d point;
        AcGeVector3d d;
        if (!apertureFrame(*axis, aperture, point, d))
            continue;
        // The position found here is stored in the opening, and the grip methods later start from
        // it.
        aperture.point = point;
        const double angle = std::atan2(d.y, d.x);

        // The gap in the background colour.
        AcGePoint3dArray gap;
        double bulge = 0.0;
        calcShellPoints(aperture, gap, bulge, wallWidth);
        traits.setSelectionMarker(nextMarker());
        if (plot)
            fill = vdDbBuildingDraw::white();
        const double segment = std::trunc(aperture.param);
        const bool onArc = segment >= 0.0 && segment < axis->numVerts() &&
                           axis->segType(static_cast<unsigned>(segment)) == AcDbPolyline::kArc;
        // A polygon has straight edges and cannot follow a curved wall, so an arc segment is
        // filled with a solid hatch. Its five points must match the five bulges below one to one.
        if (onArc && gap.length() == 5)
        {
            AcDbHatch hatch;
            hatch.setAssociative(false);
            hatch.setElevation(0.0);
            AcGePoint2dArray vertices;
            for (int k = 0; k < gap.length(); ++k)
                vertices.append(AcGePoint2d(gap[k].x, gap[k].y));
            AcGeDoubleArray bulges;
            // The two long edges are run in opposite directions, hence the opposite signs: a bulge
            // of 0.1 gives 0.1, 0, -0.1, 0 and 0 for the final point.
            for (double b : {bulge, 0.0, -bulge, 0.0, 0.0})
                bulges.append(b);
            hatch.appendLoop(2, vertices, bulges);
            hatch.setPattern(AcDbHatch::kPreDefined, L"SOLID");
            hatch.setColor(fill);
            // The fill has to be computed after loop and pattern are set and before the hatch is
            // drawn.
            hatch.evaluateHatch();
            draw->geometry().draw(&hatch);
        }
        else if (gap.length() >= 4)
        {
            traits.setTrueColor(fill.entityColor());
            traits.setFillType(kAcGiFillAlways);
            // On a straight wall the points are turned about the opening's position by the wall's
            // angle. The pushed transform must be popped again, or the pieces that follow would be
            // turned too.
            const AcGeMatrix3d turn = AcGeMatrix3d::rotation(angle, AcGeVector3d::kZAxis, point);
            draw->geometry().pushModelTransform(turn);
            draw->geometry().polygon(4, gap.asArrayPtr());
            traits.setThickness(0.0);
            draw->geometry().popModelTransform();
        }

        const AcGeVector3d unit = d.normal();
        const AcGePoint3d centre = apertureCentre(aperture, point, unit);
        const double w = aperture.width;
        // The two ends of the opening, shared by the door line and the ticks: a centre at 10 along
        // the wall and a width of 2 give 11 and 9.
        const AcGePoint3d e1 = centre + unit * (w / 2.0);
        const AcGePoint3d e2 = centre - unit * (w / 2.0);

        if (aperture.line != 0)
        {
            AcGeVector3d n = unit.perpVector();
            if (aperture.side != 0)
                n = -n;
            // Half the drawn width leads from the axis to the wall face. The scale is already
            // contained in wallWidth, so it must not be applied again.
            const double h = wallWidth * 0.5;
            AcDbPolyline door;
            vdDbBuildingDraw::twoPoints(door, e1 + n * h, e2 + n * h, 0.0);
            door.setColor(m_houseColor);
            traits.setSelectionMarker(nextMarker());
            traits.setTrueColor(m_houseColor.entityColor());
            door.setElevation(m_houseElevation);
            door.worldDraw(draw);
            recordCopy(door);
        }

        if (aperture.porchShow != 0)
        {
            AcDbPolyline porch;
            porchOutlineOf(aperture, centre, unit, porch);
            // The kept outline is copied before width, elevation and thickness are added, so
            // m_porchOutlines holds plain geometry. The array owns it until the next
            // clearPorchOutlines.
            auto* kept = new AcDbPolyline;
            kept->copyFrom(&porch);
            m_porchOutlines.append(kept);
            porch.setConstantWidth(aperture.porchLineWidth);
            porch.setElevation(m_houseElevation);
            if (is3d != 0)
                porch.setThickness(aperture.porchHeight);
            if (m_showOtmostka != 0)
            {
                AcGePoint3dArray patch;
                // The patch is painted before the porch itself, so the porch line stays visible on
                // top of it.
                if (checkOtmostkaPorch(aperture, *kept, patch) == 1)
                {
                    if (plot)
                        fill = vdDbBuildingDraw::white();
                    DrawShellIntersect(draw, fill.entityColor(), patch);
                }
            }
            porch.setColor(aperture.porchColor);
            traits.setSelectionMarker(nextMarker());
            traits.setTrueColor(aperture.porchColor.entityColor());
            traits.setLineType(linetypeId());
            draw->geometry().pline(porch);
            recordCopy(porch);
        }

        if (aperture.riskShow != 0)
        {
            const AcGeVector3d left = unit.perpVector().normal();
            // Each tick is centred on the wall axis: a riskLen of 3 reaches 1.5 to either side.
            const double h = aperture.riskLen * 0.5;
            AcDbPolyline t1;
            AcDbPolyline t2;
            vdDbBuildingDraw::twoPoints(t1, e1 - left * h, e1 + left * h, aperture.riskWidth);
            vdDbBuildingDraw::twoPoints(t2, e2 - left * h, e2 + left * h, aperture.riskWidth);
            // Both ticks share one marker and are therefore selected as one piece.
            traits.setSelectionMarker(nextMarker());
            for (AcDbPolyline* tick : {&t1, &t2})
            {
                tick->setColor(aperture.riskColor);
                if (is3d != 0)
                    tick->setThickness(aperture.riskHeight);
                tick->setElevation(m_houseElevation);
            }
            traits.setTrueColor(aperture.riskColor.entityColor());
            traits.setLineType(linetypeId());
            draw->geometry().pline(t2);
            draw->geometry().pline(t1);
            recordCopy(t2);
            recordCopy(t1);
        }
    }
}

// Draws a flat polygon over the outline at the top of the walls. An open outline encloses no area
// and gets no roof, and none is drawn during a drag. The roof is not recorded, so model3d does not
// return it.
void VdDbBuilding::DrawRoof(AcGiWorldDraw* draw) const
{
    if (draw->isDragging())
        return;
    std::unique_ptr<AcDbPolyline> wall(GetWorkPoly());
    if (!wall->isClosed())
        return;
    AcGePoint3dArray points;
    auto addUnique = [&points](const AcGePoint3d& p) {
        for (int i = 0; i < points.length(); ++i)
        {
            if (points[i].isEqualTo(p))
                return;
        }
        points.append(p);
    };
    const unsigned count = wall->numVerts();
    for (unsigned i = 0; i < count; ++i)
    {
        const AcDbPolyline::SegType type = wall->segType(i);
        if (type == AcDbPolyline::kLine)
        {
            AcGePoint3d p, q;
            wall->getPointAt(i, p);
            wall->getPointAt(i + 1 < count ? i + 1 : 0, q);
            // The start point goes in unchecked, the end point only if it is new. A square A, B,
            // C, D gives A, B, B, C, C, D, D; the repeats coincide and do not change the shape.
            points.append(p);
            addUnique(q);
        }
        else if (type == AcDbPolyline::kArc)
        {
            AcGeCircArc2d arc;
            wall->getArcSegAt(i, arc);
            AcGePoint2dArray samples;
            // Arcs are approximated by 30 points each, since the polygon has straight edges only.
            arc.getSamplePoints(30, samples);
            for (int k = 0; k < samples.length(); ++k)
                points.append(AcGePoint3d(samples[k].x, samples[k].y, 0.0));
        }
    }
    // With 5 floors of 3 and an elevation of 100 the roof lies at 115, level with the top of the
    // extruded wall.
    const double top = m_floorNum * m_floorHeight + m_houseElevation;
    for (int i = 0; i < points.length(); ++i)
        points[i].z = top;
    draw->subEntityTraits().setTrueColor(m_roofColor.entityColor());
    if (points.length() >= 3)
        draw->geometry().polygon(static_cast<Adesk::UInt32>(points.length()), points.asArrayPtr());
}

// Runs a drawing pass into a recorder just to refill m_explodeEntities. A negative kind chooses
// the form as normal display does, 1 forces 3-D and other values give plan.
void VdDbBuilding::recordPass(int kind) const
{
    auto* self = const_cast<VdDbBuilding*>(this);
    VdGiWorldDraw recorder(self);
    recorder.setRegenType(kAcGiForExplode);
    const bool is3d = kind < 0 ? m_vis3d != 0 && vdobIsPlanView() == 0 : kind == 1;
    drawPass(&recorder, is3d);
    AcDbVoidPtrArray drawn;
    recorder.entityArray(drawn);
    // The recorder's own objects are not needed, since recordCopy has already kept its clones;
    // they are deleted here to avoid a leak.
    for (int i = 0; i < drawn.length(); ++i)
        delete static_cast<AcRxObject*>(drawn[i]);
}

// Returns the plan form whatever the current view is. The caller receives clones and must delete
// them or pass them on, while the originals stay with the building until the next pass. False
// means that nothing was recorded.
bool VdDbBuilding::model2d(AcArray<void*>& entities) const
{
    assertReadEnabled();
    recordPass(0);
    for (int i = 0; i < m_explodeEntities.length(); ++i)
        entities.append(m_explodeEntities[i]->clone());
    return !m_explodeEntities.isEmpty();
}

// Works like model2d with the 3-D pass, so the copies carry their thickness.
bool VdDbBuilding::model3d(AcArray<void*>& entities) const
{
    assertReadEnabled();
    recordPass(1);
    for (int i = 0; i < m_explodeEntities.length(); ++i)
        entities.append(m_explodeEntities[i]->clone());
    return !m_explodeEntities.isEmpty();
}
