// The drawing of design-check violations on an alignment: the zones and marks of one profile
// (from the installed profile-error provider), the marks of the plan check and the crosses of
// the border restrictions.

#include "VdDbAlignmentErrorStyle.h"

#include "VdAgConstants.h"
#include "VdAgObjectsApp.h"
#include "VdAlgObjectsModule.h"
#include "VdDbAlignment.h"
#include "VdDbAlignmentStyle.h"
#include "VdDbStyleEntity.h"
#include "VdRsDisplayHatchStyle.h"
#include "VdRsDisplayStyle.h"
#include "VdRsEntity.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntitySpiral.h"
#include "vdbsCompare.h"
#include "vdbsHost.h"
#include "vdstDrawFunctions.h"

#include "db/AcDbHatch.h"
#include "db/AcDbMText.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGeContext.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <memory>

namespace vdDbAlignmentErrorStyleDraw
{
// Marks a value as not available. getRegion refuses stations equal to it, and a location from
// pointLocation that equals the point below is treated as no location at all.
constexpr double kUndefined = -1e20;
const AcGePoint2d kUndefinedPoint(kUndefined, kUndefined);

// What one kind of mark (plan or profile) is drawn with.
struct MarkLook
{
    // May be null; drawMarks then keeps the text style that the defaults of the alignment's
    // database give.
    AcDbObjectId textStyle;
    // Diameter of the disc. The symbol's text height is half of it, so the text stays inside the
    // disc.
    double size;
    double offset;
    // Draws the disc, while symbol draws the text in it. The two are switched separately, so a
    // mark can be a bare disc or a bare symbol. Neither pointer is owned here.
    VdRsDisplayStyle* sign;
    VdRsDisplayStyle* symbol;
};

// What one kind of zone is drawn with.
struct ZoneLook
{
    // Gives only the pattern, its angle and its scale. The display component below sets the
    // properties of both the hatch and its outline.
    VdRsDisplayHatchStyle* hatch;
    VdRsDisplayStyle* display;
    double offset1;
    double offset2;
};

// The side offset of a mark's centre: the disc's edge keeps |offset| from the alignment.
double markSideOffset(double offset, double size)
{
    // With offset 1.0 and size 3.0 the centre lies at 2.5 and the disc covers 1.0 to 4.0; with
    // offset -1.0 it lies at -2.5 and covers -4.0 to -1.0. An offset of 0 counts as the positive
    // side and gives 1.5, so the disc touches the alignment.
    return offset >= 0.0 ? offset + size / 2.0 : offset - size / 2.0;
}

// Appends a vertex; one that repeats the last vertex (where two elements meet) replaces that
// vertex's bulge instead, so the polyline has no zero-length segment.
void addVertex(AcGePoint2dArray& points, AcGeDoubleArray& bulges, const AcGePoint2d& point, double bulge)
{
    // A vertex's bulge belongs to the segment that leaves it, so the later element must win. A
    // tangent ending at P adds P with bulge 0; a curve starting at P with bulge 0.4 then turns
    // that same vertex into P with 0.4.
    if (!points.isEmpty() && points.last().isEqualTo(point))
    {
        bulges.last() = bulge;
        return;
    }
    points.append(point);
    bulges.append(bulge);
}

// The plan as polyline vertices: tangents by their ends, curves by their start with the bulge,
// spirals by points about length / segmentCount apart. False when a spiral cannot be sampled.
bool planVertices(const VdRsAlignmentPlan& plan, unsigned segmentCount, AcGePoint2dArray& points,
                  AcGeDoubleArray& bulges)
{
    for (int i = 0; i < plan.count(); ++i)
    {
        const VdRsEntity* entity = plan.at(i);
        if (entity->asTangent() != nullptr)
        {
            addVertex(points, bulges, entity->startPoint(0), 0.0);
            // The bulge 0 at an element's end is provisional: the next element overwrites it when
            // it starts at the same point.
            addVertex(points, bulges, entity->endPoint(0), 0.0);
        }
        else if (const VdRsEntityCurve* curve = entity->asCurve())
        {
            addVertex(points, bulges, entity->startPoint(0), curve->bulge());
            addVertex(points, bulges, entity->endPoint(0), 0.0);
        }
        else if (const VdRsEntitySpiral* spiral = entity->asSpiral())
        {
            // A segment count of 0 is taken as 1, which avoids a division by zero. A spiral 60
            // long with 20 segments is sampled every 3.0.
            const double step = entity->length(0) / (segmentCount > 0 ? segmentCount : 1);
            AcGePoint3dArray samples;
            // A negative result fails the whole plan, so that getRegion builds no band from a
            // centreline with a gap.
            if (spiral->spiral().math_getPolyline(step, samples) < 0)
                return false;
            for (int k = 0; k < samples.length(); ++k)
                addVertex(points, bulges, AcGePoint2d(samples[k].x, samples[k].y), 0.0);
        }
    }
    return points.length() > 1;
}

// Both arrays must have the same length, as bulges[i] belongs to points[i]. The polyline is not
// flagged closed, so a closed outline has to repeat its first vertex. It is never added to a
// database, which is why the unique pointer may own it.
std::unique_ptr<AcDbPolyline> polylineOf(const AcGePoint2dArray& points, const AcGeDoubleArray& bulges)
{
    auto polyline = std::make_unique<AcDbPolyline>(points.length());
    for (int i = 0; i < points.length(); ++i)
        polyline->addVertexAt(static_cast<unsigned>(i), points[i], bulges[i]);
    return polyline;
}

// The curves a split or offset handed out, deleted with the holder.
struct CurvePieces
{
    // Splitting and offsetting hand out new entities that belong to the caller, here as untyped
    // pointers. They must be cast back to AcDbEntity before deletion so that the right destructor
    // runs. Pointers taken from the array are valid only as long as the holder lives.
    AcDbVoidPtrArray items;
    ~CurvePieces()
    {
        for (int i = 0; i < items.length(); ++i)
            delete static_cast<AcDbEntity*>(items[i]);
    }
};

// Appends to the arrays without emptying them and may leave them partly filled on failure, so
// callers pass empty arrays and drop them when the result is false.
bool readVertices(const AcDbPolyline& polyline, AcGePoint2dArray& points, AcGeDoubleArray& bulges)
{
    for (unsigned i = 0; i < polyline.numVerts(); ++i)
    {
        AcGePoint2d point;
        double bulge = 0.0;
        if (polyline.getPointAt(i, point) != Acad::eOk || polyline.getBulgeAt(i, bulge) != Acad::eOk)
            return false;
        points.append(point);
        bulges.append(bulge);
    }
    return points.length() > 1;
}

// One side of the band: the piece itself (offset 0) or its one offset curve.
bool sideOf(const AcDbPolyline& piece, double offset, AcGePoint2dArray& points, AcGeDoubleArray& bulges)
{
    if (offset == 0.0)
        return readVertices(piece, points, bulges);
    CurvePieces offsets;
    // An offset can break into several curves or vanish, for example on the inside of an arc whose
    // radius is smaller than the offset. The band then has no single edge, so this counts as
    // failure.
    if (piece.getOffsetCurves(offset, offsets.items) != Acad::eOk || offsets.items.length() != 1)
        return false;
    const AcDbPolyline* side = AcDbPolyline::cast(static_cast<AcDbEntity*>(offsets.items[0]));
    return side != nullptr && readVertices(*side, points, bulges);
}

bool hasEnd(const AcDbPolyline& piece, const AcGePoint3d& point)
{
    AcGePoint3d start, end;
    if (piece.getStartPoint(start) != Acad::eOk || piece.getEndPoint(end) != Acad::eOk)
        return false;
    AcGeTol tol; // the split recomputes the points from their parameters
    tol.setEqualPoint(1e-6);
    return start.isEqualTo(point, tol) || end.isEqualTo(point, tol);
}
} // namespace vdDbAlignmentErrorStyleDraw

// Turns the plan into a polyline, cuts out the piece between the two stations, offsets that piece
// to both sides and joins the first side forwards with the second side backwards. The output
// arrays are not touched until all of this has succeeded, so a result of 0 leaves their contents
// as they were.
int VdDbAlignmentErrorStyle::getRegion(const VdDbAlignment* alignment, double station1, double station2, double offset1,
                                       double offset2, AcGePoint2dArray& points, AcGeDoubleArray& bulges) const
{
    using namespace vdDbAlignmentErrorStyleDraw;
    if (alignment == nullptr || station1 == kUndefined || station2 == kUndefined)
        return 0;
    // A band of no length has no area to bound.
    if (isEqual(station1, station2, AcGeContext::gTol))
        return 0;

    AcGePoint2dArray planPoints;
    AcGeDoubleArray planBulges;
    {
        // The style is needed only for the spiral segment count, and the block closes it again
        // before the geometry work starts.
        AcDbObjectPointer<VdDbAlignmentStyle> style(alignment->styleId(), AcDb::kForRead);
        if (style.openStatus() != Acad::eOk)
            return 0;
        if (!planVertices(alignment->plan(), style->spiralSegmentCount(), planPoints, planBulges))
            return 0;
    }
    const std::unique_ptr<AcDbPolyline> centreline = polylineOf(planPoints, planBulges);

    // The stations may come in either order. They are sorted because the split below expects its
    // points in the order in which they lie along the curve.
    const double from = station1 < station2 ? station1 : station2;
    const double to = station1 < station2 ? station2 : station1;
    const AcGePoint2d fromPoint = alignment->pointLocation(from, 0.0);
    const AcGePoint2d toPoint = alignment->pointLocation(to, 0.0);
    if (fromPoint.isEqualTo(kUndefinedPoint) || toPoint.isEqualTo(kUndefinedPoint))
        return 0;
    // The split points must lie on the polyline itself. In a spiral the polyline runs along
    // chords, so the true alignment point can lie slightly beside it and is moved to the closest
    // point.
    AcGePoint3d first, second;
    if (centreline->getClosestPointTo(AcGePoint3d(fromPoint.x, fromPoint.y, 0.0), first) != Acad::eOk ||
        centreline->getClosestPointTo(AcGePoint3d(toPoint.x, toPoint.y, 0.0), second) != Acad::eOk)
        return 0;

    AcGePoint3dArray splitPoints;
    splitPoints.append(first);
    splitPoints.append(second);
    CurvePieces pieces;
    if (centreline->getSplitCurves(splitPoints, pieces.items) != Acad::eOk || pieces.items.isEmpty())
        return 0;
    // The number of pieces tells where the stations lie. On a plan from 0 to 500, the stations 100
    // and 200 give three pieces and the middle one is wanted; 0 and 200 give two, of which only
    // the first has both points as its ends; 0 and 500 leave the plan whole.
    const AcDbPolyline* piece = nullptr;
    if (pieces.items.length() == 1)
        piece = AcDbPolyline::cast(static_cast<AcDbEntity*>(pieces.items[0]));
    else if (pieces.items.length() == 2)
    {
        for (int i = 0; i < 2 && piece == nullptr; ++i)
        {
            const AcDbPolyline* candidate = AcDbPolyline::cast(static_cast<AcDbEntity*>(pieces.items[i]));
            if (candidate != nullptr && hasEnd(*candidate, first) && hasEnd(*candidate, second))
                piece = candidate;
        }
    }
    else if (pieces.items.length() == 3)
        piece = AcDbPolyline::cast(static_cast<AcDbEntity*>(pieces.items[1]));
    // Also reached when the split gave another number of pieces or a piece that is not a polyline.
    if (piece == nullptr)
        return 0;

    // Each side is built in its own arrays, so a failure on the second side leaves no
    // half-finished boundary in the output.
    AcGePoint2dArray side1Points, side2Points;
    AcGeDoubleArray side1Bulges, side2Bulges;
    if (!sideOf(*piece, offset1, side1Points, side1Bulges) || !sideOf(*piece, offset2, side2Points, side2Bulges))
        return 0;

    points.setLogicalLength(0);
    bulges.setLogicalLength(0);
    for (int i = 0; i < side1Points.length(); ++i)
    {
        points.append(side1Points[i]);
        bulges.append(side1Bulges[i]);
    }
    // The second side backwards: each vertex takes the negated bulge of the segment that
    // ends at it in the side's own order.
    for (int i = side2Points.length() - 1; i >= 0; --i)
    {
        points.append(side2Points[i]);
        // A side with vertices A, B, C and bulges b0, b1, 0 is written as C with -b1, B with -b0
        // and A with 0. Travelling an arc the other way flips the sign of its bulge, and the 0 at
        // A keeps the closing segment straight.
        bulges.append(i > 0 ? -side2Bulges[i - 1] : 0.0);
    }
    // Closes the loop for the hatch and also for the outline, whose polyline is not flagged
    // closed.
    points.append(points.first());
    bulges.append(0.0);
    return 1;
}

// Works in the order profile zones, profile marks, plan marks, border crosses. One marker counter
// runs through the zones and marks of both parts, so no two of them share a marker within a call.
void VdDbAlignmentErrorStyle::draw(AcGiWorldDraw* context, VdDbAlignment* alignment, const AcDbObjectId& profileId)
{
    using namespace vdDbAlignmentErrorStyleDraw;
    assertReadEnabled();
    // Other views return before the alignment's lists are emptied, so the entries of the last plan
    // drawing stay in place.
    if (context == nullptr || alignment == nullptr || isView2D(context) == 0)
        return;
    AcGiSubEntityTraits& traits = context->subEntityTraits();
    AcGeIntArray& markers = alignment->errorGsMarkerArray();
    AcArray<CString>& texts = alignment->errorStringArray();
    markers.setLogicalLength(0);
    texts.setLogicalLength(0);
    // 2147483647 is the alignment's own PI-mark marker: a picked PI cross never names a violation.
    Adesk::GsMarker marker = 2147483646;
    const VdRsAlignmentPlan& plan = alignment->plan();

    // A zone for each range that touches the plan, clipped to the plan's ends.
    auto drawZones = [&](const ZoneLook& look, const AcArray<AcGePoint2d>& ranges, const AcArray<CString>& rangeTexts) {
        // One hatch serves all ranges of a kind: each pass adds its loop, draws, and removes the
        // loop again.
        AcDbHatch hatch;
        hatch.setHatchObjectType(AcDbHatch::kHatchObject);
        hatch.setAssociative(false);
        hatch.setElevation(0.0);
        // Angle and scale have to be set before setPattern, which builds the pattern lines from
        // the values it finds.
        hatch.setPatternAngle(look.hatch->angle());
        hatch.setPatternScale(look.hatch->scale());
        hatch.setPattern(look.hatch->type(), look.hatch->hatchName());
        for (int i = 0; i < ranges.length(); ++i)
        {
            // A range holds its start station in x and its end station in y.
            double start = ranges[i].x;
            double end = ranges[i].y;
            const bool startValid = plan.isStationValid(start) != 0;
            const bool endValid = plan.isStationValid(end) != 0;
            if (!startValid && !endValid)
                continue;
            if (!startValid)
                start = plan.startStation();
            // On a plan from 0 to 500, a range from 450 to 620 is drawn from 450 to 500.
            if (!endValid)
                end = plan.endStation();
            AcGePoint2dArray boundary;
            AcGeDoubleArray boundaryBulges;
            if (getRegion(alignment, start, end, look.offset1, look.offset2, boundary, boundaryBulges) == 0)
                continue;
            // A zone that cannot be built or added is skipped before it takes a marker, so the
            // lists hold no entry for it.
            if (hatch.appendLoop(AcDbHatch::kExternal | AcDbHatch::kPolyline, boundary, boundaryBulges) != Acad::eOk)
                continue;
            // Marker and text are appended together, so the same index in both lists names one
            // violation. Keep these two lines paired.
            markers.append(static_cast<int>(marker));
            texts.append(i < rangeTexts.length() ? rangeTexts[i] : CString());
            // The marker applies to whatever is drawn next, so the hatch and its outline share it
            // and picking either leads to the same text.
            traits.setSelectionMarker(marker--);
            look.display->setSubEntityTraits(&traits, alignment);
            look.display->setEntityProperties(&hatch, alignment);
            // Has to follow the new loop and the properties, as it computes the hatch lines for
            // the loop the hatch holds now.
            hatch.evaluateHatch();
            if (vdbsIsDrawPreview() != 0)
                hatch.worldDraw(context);
            else
                vdstDrawHatch(context, &hatch);
            const std::unique_ptr<AcDbPolyline> outline = polylineOf(boundary, boundaryBulges);
            look.display->setEntityProperties(outline.get(), alignment);
            vdstDrawPolyline(context, outline.get());
            // Without this the next range would be hatched together with this one.
            hatch.removeLoopAt(0);
        }
    };

    // A disc and a symbol for each entry at a station of the plan.
    auto drawMarks = [&](const MarkLook& look, const AcGeIntArray& codes, const AcGeDoubleArray& stations,
                         const AcArray<CString>& messages) {
        const bool signVisible = look.sign->visibleForDraw(alignment) != 0;
        const bool symbolVisible = look.symbol->visibleForDraw(alignment) != 0;
        // Leaves before any list entry is made, so a kind of mark that is switched off takes no
        // markers.
        if (codes.isEmpty() || (!signVisible && !symbolVisible))
            return;
        AcDbMText text;
        // A style made for no drawing has no text style: the alignment's drawing default holds.
        text.setDatabaseDefaults(alignment->database());
        if (!look.textStyle.isNull())
            text.setTextStyle(look.textStyle);
        text.setTextHeight(look.size / 2.0);
        text.setRotation(0.0);
        // Centres the text on its location, which is the centre of the disc.
        text.setAttachment(AcDbMText::kMiddleCenter);
        const double side = markSideOffset(look.offset, look.size);
        for (int i = 0; i < codes.length() && i < stations.length(); ++i)
        {
            // A profile finding may lie beyond the ends of the plan; it gets neither a mark nor a
            // list entry.
            if (plan.isStationValid(stations[i]) == 0)
                continue;
            const AcGePoint2d at = alignment->pointLocation(stations[i], side);
            if (at.isEqualTo(kUndefinedPoint))
                continue;
            const AcGePoint3d centre(at.x, at.y, 0.0);
            markers.append(static_cast<int>(marker));
            // A missing message becomes an empty text, which keeps the two lists equally long.
            texts.append(i < messages.length() ? messages[i] : CString());
            traits.setSelectionMarker(marker--);
            if (signVisible)
            {
                // Set anew for each mark, because the symbol of the previous mark has changed the
                // traits.
                look.sign->setSubEntityTraits(&traits, alignment);
                traits.setFillType(kAcGiFillAlways);
                context->geometry().circle(centre, look.size / 2.0, AcGeVector3d::kZAxis);
                // Switched off again so that geometry drawn later is not filled as well.
                traits.setFillType(kAcGiFillNever);
            }
            const int code = codes[i];
            // The code is the index into the symbol table, so a radius violation (4) shows entry
            // 4. A code outside the table leaves the disc without a symbol, but the list entry and
            // its message remain.
            if (symbolVisible && code >= 0 && code < g_nAgViolationSymbolCount)
            {
                look.symbol->setSubEntityTraits(&traits, alignment);
                text.setContents(g_strAgViolationSymbols[code]);
                text.setLocation(centre);
                vdstDrawMText(context, &text);
            }
        }
    };

    // Profile part.
    const bool profileShown = displayProfileSymbol()->visibleForDraw(alignment) != 0 ||
                              displayProfileSign()->visibleForDraw(alignment) != 0 ||
                              displayProfileRegionCurve()->visibleForDraw(alignment) != 0 ||
                              displayProfileRegionGrade()->visibleForDraw(alignment) != 0;
    VdAgObjectsApp* app = vdagModuleApp();
    // Without an installed provider only the profile part is left out; the plan marks and border
    // crosses are still drawn.
    if (profileShown && app != nullptr && app->profileErrorDataFunc != nullptr)
    {
        AcDbObjectPointer<VdDbStyleEntity> profile(profileId, AcDb::kForRead);
        // A null profile id does not open either, so an alignment drawn without a profile simply
        // skips this part.
        if (profile.openStatus() == Acad::eOk)
        {
            AcGeIntArray codes;
            AcGeDoubleArray stations;
            AcArray<CString> messages, curveTexts, gradeTexts;
            AcArray<AcGePoint2d> curveRanges, gradeRanges;
            if (app->profileErrorDataFunc(profile.object(), this, codes, stations, messages, curveRanges, curveTexts,
                                          gradeRanges, gradeTexts) != 0)
            {
                // The zones come before the marks, so that the hatch is not drawn over the discs
                // and symbols.
                if (displayProfileRegionCurve()->visibleForDraw(alignment) != 0 && !curveRanges.isEmpty())
                    drawZones({displayHatchProfileRegionCurve(), displayProfileRegionCurve(),
                               m_profileVerticalCurveLeftOffset, m_profileVerticalCurveRightOffset},
                              curveRanges, curveTexts);
                if (displayProfileRegionGrade()->visibleForDraw(alignment) != 0 && !gradeRanges.isEmpty())
                    drawZones({displayHatchProfileRegionGrade(), displayProfileRegionGrade(),
                               m_profileGradeMinimumLeftOffset, m_profileGradeMinimumRightOffset},
                              gradeRanges, gradeTexts);
                // No visibility test is needed here, since drawMarks checks disc and symbol
                // itself.
                drawMarks({m_profileTextStyle, m_profileSignSize, m_profileSignOffset, displayProfileSign(),
                           displayProfileSymbol()},
                          codes, stations, messages);
            }
        }
    }

    // Plan part.
    if (displayPlanSymbol()->visibleForDraw(alignment) != 0 || displayPlanSign()->visibleForDraw(alignment) != 0)
    {
        AcGeIntArray codes;
        AcGeDoubleArray stations;
        AcArray<CString> messages;
        // Asks for combined entries: a PI, curve or spiral with several violations gets one mark
        // with one message instead of discs lying on top of each other.
        if (validatePlan(alignment, codes, stations, messages, 1) != 0)
            drawMarks({m_planTextStyle, m_planSignSize, m_planSignOffset, displayPlanSign(), displayPlanSymbol()},
                      codes, stations, messages);
    }

    // Border part: crosses without markers (not even the last mark's) or messages.
    const AcGePoint3dArray& border = alignment->errorBorderArray();
    if (displayBorderSign()->visibleForDraw(alignment) != 0 && m_borderCheck != 0 && !border.isEmpty())
    {
        traits.setSelectionMarker(0);
        displayBorderSign()->setSubEntityTraits(&traits, alignment);
        for (int i = 0; i < border.length(); ++i)
            worldDrawCross(context, border[i], nullptr, 0.0);
    }
}
