// The projection drawing of the vertical-geometry band: the plain look of a printed design
// sheet. Every tangent is a cell between two ticks with a sloping or level line and its grade,
// length and end station written as texts; every vertical curve is a trapezoid (a bump for a
// crest, a dip for a sag) with its radius, length and end station. Lines are drawn in colour 1
// without a display component; each text kind has its component.

#include "VdDbProfileViewBandStyleVG.h"

#include "VdDbProfile.h"
#include "VdDbProfileView.h"
#include "VdGeParabola.h"
#include "VdMtProfile.h"
#include "VdRsDisplayStyle.h"
#include "VdRsProfilePVI.h"
#include "VdStValueDistance.h"
#include "VdStValueGrade.h"
#include "VdStValueStation.h"
#include "vdstDrawFunctions.h"
#include "vdutNumbers.h"

#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "ge/AcGeContext.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"

#include <algorithm>
#include <cmath>

namespace vdBandStyleVGProj
{
// Only the three named curve types count as a curve. For every other value the answer is false,
// and tangentEnds then uses the PVI's own position.
bool hasCurve(const VdRsProfilePVI* pvi)
{
    const int type = pvi->curveType();
    return type == VdRsProfilePVI::kCurveCircular || type == VdRsProfilePVI::kCurveParabolic ||
           type == VdRsProfilePVI::kCurveAsymmetric;
}

// The tangent from PVI a to PVI b: from a's curve end (a's position without a curve) to b's
// curve start (b's position without a curve), in station-elevation coordinates.
void tangentEnds(const VdRsProfilePVI* a, const VdRsProfilePVI* b, AcGePoint2d& start, AcGePoint2d& end)
{
    // Neither PVI is checked here, so callers test both first. With a curve of a from 80 to 120
    // and a curve of b from 170 to 230, the tangent runs from station 120 to 170.
    start = hasCurve(a) ? a->curveEndPoint() : AcGePoint2d(a->station(), a->elevation());
    end = hasCurve(b) ? b->curveStartPoint() : AcGePoint2d(b->station(), b->elevation());
}

// A projection line: a temporary line with the drawing's defaults, drawn in colour 1.
void drawProjLine(AcGiWorldDraw* draw, const AcGePoint3d& start, const AcGePoint3d& end)
{
    // The line lives on the stack and is never added to a database. The colour goes to the draw's
    // traits, not to the line, so it stays in force until something sets the traits again.
    AcDbLine line(start, end);
    line.setDatabaseDefaults();
    draw->subEntityTraits().setColor(1);
    line.worldDraw(draw);
}

AcDbMText::AttachmentPoint attachmentPoint(int value)
{
    return static_cast<AcDbMText::AttachmentPoint>(value);
}
} // namespace vdBandStyleVGProj

// Walks the PVIs in order and draws, for each one but the last, its own curve and then the tangent
// to the next PVI. Four PVIs give three tangents; fewer than two give nothing. The helpers'
// results are ignored, so a cell that is out of range does not stop the cells after it, and the
// return value is 1 in every case.
int VdDbProfileViewBandStyleVG::drawBandProj(AcGiWorldDraw* draw, double bandBottomY, VdDbProfileView* view,
                                             VdDbProfile* profile, double startStation, double endStation,
                                             const VdRsStyleSelector* selector) const
{
    using namespace vdBandStyleVGProj;
    assertReadEnabled();
    if (!draw || !view || !profile)
        return 1;
    const int count = profile->pviCount();
    for (int i = 0; i + 1 < count; ++i)
    {
        const VdRsProfilePVI* pvi = profile->pviAt(i);
        if (!pvi)
            continue;
        switch (pvi->curveType())
        {
        case VdRsProfilePVI::kCurveNone:
            break;
        case VdRsProfilePVI::kCurveCircular:
            drawBandProjCurve(pvi, draw, bandBottomY, view, profile, startStation, endStation, selector);
            break;
        case VdRsProfilePVI::kCurveParabolic:
            drawBandProjParabola(pvi, draw, bandBottomY, view, profile, startStation, endStation, selector);
            break;
        case VdRsProfilePVI::kCurveAsymmetric:
            drawBandProjAsymmetric(pvi, draw, bandBottomY, view, profile, startStation, endStation, selector);
            break;
        // The continue belongs to the for loop: an unknown curve type skips the tangent after it
        // as well, not just the curve.
        default:
            continue;
        }
        drawBandProjLine(i, draw, bandBottomY, view, profile, startStation, endStation, selector);
    }
    return 1;
}

// Draws one tangent cell and then its three texts. The lines come first because
// drawBandProjLineOnly makes the null and range checks and hands back the corner points that place
// the labels; when it returns 0, no text is drawn.
int VdDbProfileViewBandStyleVG::drawBandProjLine(int index, AcGiWorldDraw* draw, double bandBottomY,
                                                 VdDbProfileView* view, VdDbProfile* profile, double startStation,
                                                 double endStation, const VdRsStyleSelector* selector) const
{
    using namespace vdBandStyleVGProj;
    const VdRsProfilePVI* a = profile->pviAt(index);
    const VdRsProfilePVI* b = profile->pviAt(index + 1);
    if (!b)
        return 0;
    BandProjLineData data;
    if (!drawBandProjLineOnly(index, draw, bandBottomY, view, profile, startStation, endStation, selector, &data))
        return 0;

    AcGePoint2d start;
    AcGePoint2d end;
    tangentEnds(a, b, start, end);
    const double minHeight = projMinTextHeight();
    BandProjLineLabelsData labels;
    // The sign is dropped from the text, as the sloping line shows the direction: a grade of -0.02
    // is written from 0.02.
    labels.grade.text = VdStValueGrade(projTangentGradeFormat()).valueString(std::fabs(b->gradeIn(1)));
    labels.grade.height = std::max(minHeight, projTangentTextHeight());
    labels.grade.display = displayProjTangentLabel();
    // The length is measured along the stations, not along the slope: a tangent from station 120
    // to 170 is written as 50 whatever its grade.
    labels.length.text = VdStValueDistance(projTangentLengthFormat()).valueString(std::fabs(end.x - start.x));
    labels.length.height = labels.grade.height;
    labels.length.display = labels.grade.display;
    const VdStValueStation stationValue(projStationFormat());
    // This is the station where the tangent stops, the same as end.x. A curve from 170 to 230 gets
    // its 170 from this label and its 230 from the curve's own station label.
    labels.station.text =
        VdMtProfile::stationToStringView(hasCurve(b) ? b->curveStartPoint().x : b->station(), &stationValue);
    labels.station.height = std::max(minHeight, projStationTextHeight());
    labels.station.display = displayProjStationLabel();
    return drawBandProjLineLabelsOnly(index, draw, bandBottomY, view, profile, startStation, endStation, selector,
                                      data, labels);
}

// Draws a tangent's start tick and graph line and reports the corner points. All checks come
// before the first line, so a return of 0 leaves the picture untouched. data may be null and is
// written only on success.
int VdDbProfileViewBandStyleVG::drawBandProjLineOnly(int index, AcGiWorldDraw* draw, double bandBottomY,
                                                     VdDbProfileView* view, VdDbProfile* profile,
                                                     double startStation, double endStation,
                                                     const VdRsStyleSelector* /*selector*/,
                                                     BandProjLineData* data) const
{
    using namespace vdBandStyleVGProj;
    const VdRsProfilePVI* a = profile->pviAt(index);
    const VdRsProfilePVI* b = profile->pviAt(index + 1);
    if (!a || !b)
        return 0;
    AcGePoint2d start;
    AcGePoint2d end;
    tangentEnds(a, b, start, end);
    // A tangent that sticks out of the asked range is left out whole, not cut. Equal ends mean
    // that two curves meet, one ending at 120 and the next starting there, which leaves no room
    // for a cell.
    if (!view->isStationValid(start.x) || !view->isStationValid(end.x) || !inRange(start.x, startStation, endStation) ||
        !inRange(end.x, startStation, endStation) || vdutDblCmp(start.x, end.x) == 0)
        return 0;

    const double topY = bandBottomY + height();
    const double xs = stationToX(view, start.x);
    const double xe = stationToX(view, end.x);
    BandProjLineData cell;
    cell.startBottom.set(xs, bandBottomY, 0.0);
    cell.startTop.set(xs, topY, 0.0);
    cell.endBottom.set(xe, bandBottomY, 0.0);
    cell.endTop.set(xe, topY, 0.0);
    // Only the start tick is drawn for each cell, because the cell that follows begins at the same
    // station and draws the shared tick.
    drawProjLine(draw, cell.startBottom, cell.startTop);

    // The grade is rounded before its sign is taken, so a slope that rounds to zero becomes a
    // level line. The line shows the direction only: it goes from corner to corner however steep
    // the tangent is.
    switch (vdutDblCmp(roundedGrade(b->gradeIn(0)), 0.0))
    {
    case -1:
        cell.graphStart = cell.startTop;
        cell.graphEnd = cell.endBottom;
        break;
    case 0:
        cell.graphStart = cell.startBottom + (cell.startTop - cell.startBottom) * 0.5;
        cell.graphEnd = cell.endBottom + (cell.endTop - cell.endBottom) * 0.5;
        break;
    default: // rising, also for a grade that is not a number
        cell.graphStart = cell.startBottom;
        cell.graphEnd = cell.endTop;
        break;
    }
    drawProjLine(draw, cell.graphStart, cell.graphEnd);
    // No cell follows the last PVI, so its end tick has to be drawn here to close the band.
    if (b == profile->pviLast())
        drawProjLine(draw, cell.endBottom, cell.endTop);
    if (data)
        *data = cell;
    return 1;
}

// Places the three texts of a tangent cell. The direction is read back from the corner points in
// data and not from the PVI's grade, so the grade text fits the line as it was drawn, rounding
// included.
int VdDbProfileViewBandStyleVG::drawBandProjLineLabelsOnly(int index, AcGiWorldDraw* draw, double /*bandBottomY*/,
                                                           VdDbProfileView* view, VdDbProfile* profile,
                                                           double /*startStation*/, double /*endStation*/,
                                                           const VdRsStyleSelector* /*selector*/,
                                                           const BandProjLineData& data,
                                                           const BandProjLineLabelsData& labels) const
{
    using namespace vdBandStyleVGProj;
    if (!profile->pviAt(index + 1))
        return 0;
    const bool reversed = view->isGraphReversed() != 0;
    const AcGeTol& tol = AcGeContext::gTol;
    // Falling is tested first and rules out rising, which matters when the band height is within
    // the tolerance of zero and both tests would match. If neither matches, the line is level.
    const bool falling = data.graphStart.isEqualTo(data.startTop, tol) && data.graphEnd.isEqualTo(data.endBottom, tol);
    const bool rising =
        !falling && data.graphStart.isEqualTo(data.startBottom, tol) && data.graphEnd.isEqualTo(data.endTop, tol);

    // The grade above the middle of the graph line, away from the line's rising side.
    double dx = falling ? 0.2 : (rising ? -0.2 : 0.0);
    // Offset and attachment are mirrored together; mirroring only one would push the text across
    // the line in a reversed graph.
    mirrorInX(reversed, dx);
    AcDbMText::AttachmentPoint gradeAttachment =
        falling ? AcDbMText::kBottomLeft : (rising ? AcDbMText::kBottomRight : AcDbMText::kBottomCenter);
    mirrorInX(reversed, gradeAttachment);
    // For a line falling from (0, 10) to (50, 0) the middle is (25, 5) and the text starts at
    // (25.2, 5.2), running right over the part that drops away. For a rising line it ends at
    // (24.8, 5.2) and runs left for the same reason.
    const AcGePoint3d graphMiddle = data.graphStart + (data.graphEnd - data.graphStart) * 0.5;
    drawBandProjText(draw, view, labels.grade, graphMiddle + AcGeVector3d(dx, 0.2, 0.0), AcGeVector3d::kXAxis,
                     gradeAttachment);

    // The length in the middle of the cell, just above the band's bottom edge.
    double halfWidth = 0.5 * std::fabs(data.endBottom.x - data.startBottom.x);
    mirrorInX(reversed, halfWidth);
    drawBandProjText(draw, view, labels.length,
                     AcGePoint3d(data.startBottom.x + halfWidth, data.startBottom.y + 0.2, 0.0), AcGeVector3d::kXAxis,
                     AcDbMText::kBottomCenter);

    // The end station upright, inside the cell beside its end tick.
    const double bandHeight = height();
    // A text along the Y axis has its top facing -X, so attaching its bottom 0.2 before the end
    // tick lets it grow back into the cell. In a reversed graph the cell lies to the right of its
    // end tick, so the offset changes sign and the top edge is attached instead.
    drawBandProjText(draw, view, labels.station,
                     AcGePoint3d(data.endBottom.x + (reversed ? 0.2 : -0.2), data.endBottom.y + 0.5 * bandHeight, 0.0),
                     AcGeVector3d::kYAxis, reversed ? AcDbMText::kTopCenter : AcDbMText::kBottomCenter);
    return 1;
}

// Draws a circular curve's cell and then its texts, in the same two steps as drawBandProjLine. The
// null check of pvi is made in drawBandProjCurveOnly, which therefore has to run before pvi is
// read here.
int VdDbProfileViewBandStyleVG::drawBandProjCurve(const VdRsProfilePVI* pvi, AcGiWorldDraw* draw, double bandBottomY,
                                                  VdDbProfileView* view, VdDbProfile* profile, double startStation,
                                                  double endStation, const VdRsStyleSelector* selector) const
{
    using namespace vdBandStyleVGProj;
    BandProjCurveData data;
    if (!drawBandProjCurveOnly(pvi, draw, bandBottomY, view, profile, startStation, endStation, selector, &data))
        return 0;
    BandProjCurveLabelsData labels;
    labels.radius.text = VdStValueDistance(projCurveRadiusFormat()).valueString(std::fabs(pvi->curveRadius()));
    labels.radius.height = std::max(projMinTextHeight(), projCurveTextHeight());
    labels.radius.display = displayProjCurveLabel();
    labels.length.text = VdStValueDistance(projCurveLengthFormat()).valueString(pvi->lengthProjection());
    labels.length.height = labels.radius.height;
    labels.length.display = labels.radius.display;
    const double endStationOfCurve = pvi->curveEndPoint().x;
    // If this block is passed over, the station label has no text, and drawBandProjText draws
    // nothing for it.
    if (view->isStationValid(endStationOfCurve) && inRange(endStationOfCurve, startStation, endStation))
    {
        const VdStValueStation stationValue(projStationFormat());
        labels.station.text = VdMtProfile::stationToStringView(endStationOfCurve, &stationValue);
        labels.station.height = std::max(projMinTextHeight(), projStationTextHeight());
        labels.station.display = displayProjStationLabel();
    }
    return drawBandProjCurveLabelsOnly(pvi, draw, bandBottomY, view, profile, startStation, endStation, selector,
                                       data, labels);
}

// Draws the start tick and the three lines of the trapezoid from the curve's end stations and its
// side alone, so the three curve types can share it. A curve that is not wholly in range or has no
// length is left out before anything is drawn.
int VdDbProfileViewBandStyleVG::drawBandProjCurveOnly(const VdRsProfilePVI* pvi, AcGiWorldDraw* draw,
                                                      double bandBottomY, VdDbProfileView* view,
                                                      VdDbProfile* /*profile*/, double startStation,
                                                      double endStation, const VdRsStyleSelector* /*selector*/,
                                                      BandProjCurveData* data) const
{
    using namespace vdBandStyleVGProj;
    if (!pvi)
        return 0;
    const double s = pvi->curveStartPoint().x;
    const double e = pvi->curveEndPoint().x;
    if (!view->isStationValid(s) || !view->isStationValid(e) || !inRange(s, startStation, endStation) ||
        !inRange(e, startStation, endStation) || vdutDblCmp(s, e) == 0)
        return 0;

    const double bandHeight = height();
    const double topY = bandBottomY + bandHeight;
    const double middleY = bandBottomY + 0.5 * bandHeight;
    const double xs = stationToX(view, s);
    const double xe = stationToX(view, e);
    BandProjCurveData cell;
    cell.startBottom.set(xs, bandBottomY, 0.0);
    cell.startTop.set(xs, topY, 0.0);
    drawProjLine(draw, cell.startBottom, cell.startTop);
    // The end corners are only recorded. The tick there is the start tick of the tangent that
    // leaves the curve, since tangentEnds begins it at the curve's end point.
    cell.endBottom.set(xe, bandBottomY, 0.0);
    cell.endTop.set(xe, topY, 0.0);

    // A tenth of the width is taken off at each side: ticks at x 100 and 150 give a middle line
    // from 105 to 145. In a reversed graph the ticks lie the other way round, and the inset has to
    // be -5 to give 145 to 105.
    double inset = std::fabs(xe - xs) / 10.0;
    mirrorInX(view->isGraphReversed() != 0, inset);
    cell.middleStart.set(xs + inset, middleY, 0.0);
    cell.middleEnd.set(xe - inset, middleY, 0.0);
    drawProjLine(draw, cell.middleStart, cell.middleEnd);

    // A crest rises from the bottom corners to the middle line (a bump); a sag falls from the
    // top corners to it (a dip).
    const bool crest = pvi->curveSide() == VdRsProfilePVI::kSideCrest;
    // Any side other than kSideCrest is drawn as a sag. With a band from 0 to 10 the heights run
    // 0, 5, 5, 0 for a crest and 10, 5, 5, 10 for a sag.
    cell.slopeStart = crest ? cell.startBottom : cell.startTop;
    cell.slopeEnd = crest ? cell.endBottom : cell.endTop;
    drawProjLine(draw, cell.slopeStart, cell.middleStart);
    drawProjLine(draw, cell.middleEnd, cell.slopeEnd);
    if (data)
        *data = cell;
    return 1;
}

// Places the radius above the middle line and the length below it, both centred, so a reversed
// graph changes nothing for them. Only the end station has to change sides of its tick.
int VdDbProfileViewBandStyleVG::drawBandProjCurveLabelsOnly(const VdRsProfilePVI* /*pvi*/, AcGiWorldDraw* draw,
                                                            double /*bandBottomY*/, VdDbProfileView* view,
                                                            VdDbProfile* /*profile*/, double /*startStation*/,
                                                            double /*endStation*/,
                                                            const VdRsStyleSelector* /*selector*/,
                                                            BandProjCurveData& data,
                                                            const BandProjCurveLabelsData& labels) const
{
    using namespace vdBandStyleVGProj;
    const bool reversed = view->isGraphReversed() != 0;
    const AcGePoint3d middle = data.middleStart + (data.middleEnd - data.middleStart) * 0.5;
    drawBandProjText(draw, view, labels.radius, middle + AcGeVector3d(0.0, 0.2, 0.0), AcGeVector3d::kXAxis,
                     AcDbMText::kBottomCenter);
    drawBandProjText(draw, view, labels.length, middle - AcGeVector3d(0.0, 0.2, 0.0), AcGeVector3d::kXAxis,
                     AcDbMText::kTopCenter);
    drawBandProjText(draw, view, labels.station,
                     AcGePoint3d(data.endBottom.x + (reversed ? 0.2 : -0.2), data.endBottom.y + 0.5 * height(), 0.0),
                     AcGeVector3d::kYAxis, reversed ? AcDbMText::kTopCenter : AcDbMText::kBottomCenter);
    return 1;
}

// Follows drawBandProjCurve step by step and draws the same trapezoid; the one difference is the
// radius, which comes from the parabola's topRadius. A change to the labels of one method has to
// be repeated in the other to keep them alike.
int VdDbProfileViewBandStyleVG::drawBandProjParabola(const VdRsProfilePVI* pvi, AcGiWorldDraw* draw,
                                                     double bandBottomY, VdDbProfileView* view, VdDbProfile* profile,
                                                     double startStation, double endStation,
                                                     const VdRsStyleSelector* selector) const
{
    using namespace vdBandStyleVGProj;
    BandProjCurveData data;
    if (!drawBandProjCurveOnly(pvi, draw, bandBottomY, view, profile, startStation, endStation, selector, &data))
        return 0;
    BandProjCurveLabelsData labels;
    labels.radius.text =
        VdStValueDistance(projCurveRadiusFormat()).valueString(std::fabs(pvi->curveParabolic().topRadius()));
    labels.radius.height = std::max(projMinTextHeight(), projCurveTextHeight());
    labels.radius.display = displayProjCurveLabel();
    labels.length.text = VdStValueDistance(projCurveLengthFormat()).valueString(pvi->lengthProjection());
    labels.length.height = labels.radius.height;
    labels.length.display = labels.radius.display;
    const double endStationOfCurve = pvi->curveEndPoint().x;
    if (view->isStationValid(endStationOfCurve) && inRange(endStationOfCurve, startStation, endStation))
    {
        const VdStValueStation stationValue(projStationFormat());
        labels.station.text = VdMtProfile::stationToStringView(endStationOfCurve, &stationValue);
        labels.station.height = std::max(projMinTextHeight(), projStationTextHeight());
        labels.station.display = displayProjStationLabel();
    }
    return drawBandProjCurveLabelsOnly(pvi, draw, bandBottomY, view, profile, startStation, endStation, selector,
                                       data, labels);
}

// An asymmetric curve is drawn as a circular one, with one trapezoid and the radius from
// curveRadius, so its two sides are not told apart.
int VdDbProfileViewBandStyleVG::drawBandProjAsymmetric(const VdRsProfilePVI* pvi, AcGiWorldDraw* draw,
                                                       double bandBottomY, VdDbProfileView* view,
                                                       VdDbProfile* profile, double startStation, double endStation,
                                                       const VdRsStyleSelector* selector) const
{
    using namespace vdBandStyleVGProj;
    return drawBandProjCurve(pvi, draw, bandBottomY, view, profile, startStation, endStation, selector);
}

// Every text of the projection drawing passes through here, so this is where a label is dropped:
// without a display component, with one that is not visible for this view, or with an empty text.
// The null test comes first because the component is called right after it.
void VdDbProfileViewBandStyleVG::drawBandProjText(AcGiWorldDraw* draw, VdDbProfileView* view,
                                                  const BandProjLabel& label, const AcGePoint3d& location,
                                                  const AcGeVector3d& direction, int attachment) const
{
    using namespace vdBandStyleVGProj;
    if (!label.display || !label.display->visibleForDraw(view) || label.text.IsEmpty())
        return;
    AcDbMText text;
    // The defaults go first so that the style, height and placement set below have the last word.
    text.setDatabaseDefaults();
    text.setTextStyle(textStyle());
    text.setTextHeight(label.height);
    text.setLocation(location);
    text.setDirection(direction);
    text.setAttachment(attachmentPoint(attachment));
    text.setContents(label.text);
    // Sets the component's traits right before drawing, replacing the colour 1 that drawProjLine
    // leaves on the same traits.
    label.display->setSubEntityTraits(&draw->subEntityTraits(), &text);
    vdstDrawMText(draw, &text);
}
