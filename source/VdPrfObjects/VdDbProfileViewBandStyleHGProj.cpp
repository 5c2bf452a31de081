// The projection drawing of the horizontal-geometry band: the plan of the band's alignment
// straightened along the band as on a printed plan strip. Tangents and spirals lie on the band's
// middle line; circular curves rise above it (clockwise) or drop below it (counter-clockwise) as
// a half ellipse when narrow, else with quarter-circle corners. Texts give tangent lengths, curve
// parameters, spiral lengths and the stations of element borders; each is sized to its room,
// shrunk when it does not fit and left out under the style's minimum text height (spiral texts
// first try a shorter wording).
//
// Only the part of the plan inside the shown range (the band's range within the view) is drawn:
// an element that overlaps it is clipped to it, also one that spans the whole view.

#include "VdDbProfileViewBandStyleHG.h"

#include "VdDbProfileView.h"
#include "VdMtProfile.h"
#include "VdRsAlignmentPlan.h"
#include "VdRsDisplayStyle.h"
#include "VdRsEntity.h"
#include "VdRsEntityCurve.h"
#include "VdStValueAngle.h"
#include "VdStValueDistance.h"
#include "VdStValueStation.h"
#include "vdstDrawFunctions.h"

#include "db/AcDbEllipse.h"
#include "db/AcDbMText.h"
#include "ge/AcGeContext.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vdBandStyleHGProj
{
// A quarter turn in radians: it turns texts upright, sweeps the corner arcs and bounds the half
// ellipse.
constexpr double kHalfPi = 1.57079632679489661923;

// One projection text: an MText made once per call, measured and drawn at a location (its
// default attachment: the top left corner).
class ProjText
{
public:
    // Keeps the height and rotation it is given beside the MText, because later calls change the
    // MText's own values and draw() needs the originals to go back to.
    ProjText(AcDbDatabase* database, const AcDbObjectId& style, double height, double rotation)
        : m_height(height), m_rotation(rotation)
    {
        // The defaults go in first, so that the style, height and rotation set after them stay in
        // force.
        m_text.setDatabaseDefaults(database);
        m_text.setTextStyle(style);
        m_text.setTextHeight(height);
        m_text.setRotation(rotation);
    }

    // Answers the height the text was made with, not the one setHeight() may have put on the
    // MText. That is why setHeight(text.height()) serves as a reset.
    double height() const { return m_height; }
    // Sets the contents (and the height when given) and answers the laid-out width and height.
    void measure(const CString& contents, double& width, double& height)
    {
        // The size is laid out at the MText's current height, so a caller that changes the height
        // must measure again before it places the text. The width runs along the writing and the
        // height across it: for an upright text the width is its vertical extent in the band.
        m_text.setContents(contents);
        width = m_text.actualWidth();
        height = m_text.actualHeight();
    }
    // Changes the MText only. One ProjText serves many labels, so after this call either draw()
    // must follow, which restores the height, or the caller must reset it; otherwise the next
    // label starts from the shrunken size.
    void setHeight(double height) { m_text.setTextHeight(height); }
    void setRotation(double rotation) { m_text.setRotation(rotation); }
    // Draws the contents at the location with the component's traits, then returns to the
    // height and rotation the text was made with.
    void draw(AcGiWorldDraw* draw, const VdRsDisplayStyle* display, AcDbEntity* view, const CString& contents,
              const AcGePoint3d& location)
    {
        // Set again because the drawn wording may differ from the one last measured, which often
        // carries extra blanks as side margins.
        m_text.setContents(contents);
        m_text.setLocation(location);
        display->setSubEntityTraits(&draw->subEntityTraits(), view);
        vdstDrawMText(draw, &m_text);
        // The restore comes after the drawing, so that shrinking or turning holds for one label
        // only.
        m_text.setTextHeight(m_height);
        m_text.setRotation(m_rotation);
    }

private:
    AcDbMText m_text;
    double m_height = 0.0;
    double m_rotation = 0.0;
};

bool isType(const VdRsAlignmentPlan& plan, int index, VdSt::EntityType type)
{
    // An index off either end answers false, so callers may ask about neighbours without checking
    // bounds. The negated form is then true for a missing neighbour, so code that asks "not a
    // tangent" has to check the index itself.
    return index >= 0 && index < plan.count() && plan.at(index)->type() == type;
}

// A spiral text in up to two tries, each with its own wording (measured, then drawn): at the
// spiral height when it fits the room, else shrunk to the room when that keeps at least the
// minimum height. `place` answers the location from the drawn text's width, height and
// whether it was shrunk. Texts between curves fit also when exactly as wide as the room.
template <class Place>
void drawSpiralText(AcGiWorldDraw* draw, AcDbEntity* view, ProjText& text, const VdRsDisplayStyle* display,
                    double minHeight, const CString (&measured)[2], const CString (&drawn)[2], double room,
                    Place place, bool fitsWhenEqual = false)
{
    // A try that fails leaves the height untouched, so the second wording is again measured at
    // full height. When both fail, nothing is drawn and there is nothing to reset.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        double width = 0.0;
        double height = 0.0;
        text.measure(measured[attempt], width, height);
        if (width < room || (fitsWhenEqual && width <= room))
        {
            text.draw(draw, display, view, drawn[attempt], place(width, height, false));
            return;
        }
        // Width grows in step with height, so the fitting height is a plain proportion. With
        // height 2.0, width 30 and room 24 this gives 1.6: drawn when the minimum is 1.5, but
        // passed on to the next wording when it is 1.8.
        const double shrunk = text.height() * room / width;
        if (shrunk >= minHeight)
        {
            // Measured once more at the new height, because the location is worked out from the
            // size really drawn.
            text.setHeight(shrunk);
            text.measure(measured[attempt], width, height);
            text.draw(draw, display, view, drawn[attempt], place(width, height, true));
            return;
        }
    }
}
} // namespace vdBandStyleHGProj

// What both passes of one call work with.
struct VdDbProfileViewBandStyleHG::BandProjContext
{
    BandProjContext(AcGiWorldDraw* worldDraw, VdDbProfileView* bandView, const VdRsAlignmentPlan& bandPlan)
        : draw(worldDraw), view(bandView), plan(bandPlan)
    {
    }

    // The context owns neither the draw object, the view nor the plan; they have to outlive it.
    AcGiWorldDraw* draw;
    VdDbProfileView* view;
    const VdRsAlignmentPlan& plan;
    double bandHeight = 0.0;      // H
    double middleY = 0.0;         // ym
    double scale = 0.0;           // s, drawing units per station unit
    // Sign of the x direction in which stations grow. It is needed where an offset is added to x
    // after X() has done its conversion.
    double dir = 1.0;             // -1 in a reversed view
    double low = 0.0;             // the shown range: the band's range within the view
    double high = 0.0;
    double minHeight = 0.0;       // m
    double spiralHeight = 0.0;    // p
    bool endClipped = false;      // the element being labelled runs on past the shown range (no
                                  // border station is written where the range cuts it)
    std::vector<double> ends;     // e(i): the end station of element i
    // These texts and the value formats below are locals of drawBandProj, so the context must not
    // be kept beyond that call. They are shared by all labels, which is why each label has to
    // leave its text at the height it was made with.
    vdBandStyleHGProj::ProjText* tangentText = nullptr;
    vdBandStyleHGProj::ProjText* stationText = nullptr;
    vdBandStyleHGProj::ProjText* spiralText = nullptr;
    vdBandStyleHGProj::ProjText* curveText = nullptr;
    const VdStValueDistance* tangentValue = nullptr;
    const VdStValueStation* stationValue = nullptr;
    const VdStValueDistance* spiralValue = nullptr;
    const VdStValueAngle* curveAngleValue = nullptr;
    const VdStValueDistance* curveLengthValue = nullptr;

    // Only x is taken from the view's transformation, so the elevation passed in is a mere
    // placeholder; the y values come from the band's own levels.
    double X(double station) const { return view->transToAcad(station, 0.0, 0).x; }
    // An element starts exactly where the one before it ends, with no separate sum that could
    // drift. The list of ends must be filled first. With a plan start of 100 and lengths 50 and
    // 30, the ends are 150 and 180, and element 1 starts at 150.
    double start(int index) const { return index == 0 ? plan.startStation() : ends[index - 1]; }
    double length(int index) const { return plan.at(index)->length(0); }
    CString station(double value) const { return VdMtProfile::stationToStringBandHG(value, stationValue); }
    void line(double x1, double y1, double x2, double y2) const
    {
        AcGePoint3d points[2] = {AcGePoint3d(x1, y1, 0.0), AcGePoint3d(x2, y2, 0.0)};
        draw->geometry().polyline(2, points);
    }
    // The element's stations clipped to the shown range; false when it lies outside.
    // `clippedEnd` tells that the element runs on past the range's end.
    bool clip(int index, double& a, double& b, bool& clippedEnd) const
    {
        // The tolerance lets through an element that merely touches the range, so the clipped
        // piece can have practically no length and callers must cope with that.
        const double tol = AcGeContext::gTol.equalPoint();
        a = start(index);
        b = ends[index];
        if (a > high + tol || b < low - tol)
            return false;
        // Decided before b is cut, since afterwards the overrun can no longer be seen. In a range
        // of 100 to 200, an element from 150 to 260 comes back as 150 to 200 with clippedEnd true;
        // one that ends at 200 is not clipped.
        clippedEnd = b > high + tol;
        a = std::max(a, low);
        b = std::min(b, high);
        return true;
    }
};

int VdDbProfileViewBandStyleHG::drawBandProj(AcGiWorldDraw* draw, double offset, VdDbProfileView* view,
                                             const VdRsAlignmentPlan& plan, double from, double to) const
{
    using namespace vdBandStyleHGProj;
    assertReadEnabled();
    // The result is 0 only for a plan without elements. Every other path answers 1, also the one
    // below that draws nothing because the draw object or the view is null.
    if (plan.count() == 0)
        return 0;
    if (!draw || !view)
        return 1;
    BandProjContext context(draw, view, plan);
    context.bandHeight = height();
    // All levels are measured from this line. For a band 16 high at offset 100 the middle is 108,
    // the curves reach 112 or 104, the base line under spiral groups lies at 102 and the station
    // ticks end at 115.
    context.middleY = offset + context.bandHeight * 0.5;
    context.scale = view->scaleHorizontal();
    context.dir = view->isGraphReversed() ? -1.0 : 1.0;
    // The shown range is the overlap of the caller's range and the view's own, so neither can
    // widen the other.
    context.low = std::max(from, view->startStation());
    context.high = std::min(to, view->endStation());
    context.minHeight = projMinTextHeight();
    // Running sum of the element lengths from the plan's start; start(), clip() and the labels all
    // rely on it, so it is complete before either pass begins.
    double station = plan.startStation();
    for (int i = 0; i < plan.count(); ++i)
    {
        station += plan.at(i)->length(0);
        context.ends.push_back(station);
    }

    AcDbDatabase* database = view->database();
    // Spiral texts stand between the base line at 3/8 of the band height below the middle and the
    // lowest curve level at 1/4 below it, a strip of 1/8. The factor 1.1 adds the gap under the
    // text. In a band 16 high the strip is 2, so a style height of 2.0 is cut to about 1.82 while
    // 1.8 stays.
    const double spiralLimit = context.bandHeight * 0.125;
    context.spiralHeight =
        projSpiralTextHeight() * 1.1 > spiralLimit ? spiralLimit / 1.1 : projSpiralTextHeight();
    ProjText tangentText(database, textStyle(), projTangentTextHeight(), 0.0);
    // The station text is the only one made upright; the tangent text is turned for single labels
    // and falls back to lying after each draw.
    ProjText stationText(database, textStyle(), projStationTextHeight(), kHalfPi);
    ProjText spiralText(database, textStyle(), context.spiralHeight, 0.0);
    ProjText curveText(database, textStyle(), projCurveTextHeight(), 0.0);
    const VdStValueDistance tangentValue(projTangentFormat());
    const VdStValueStation stationValue(projStationFormat());
    const VdStValueDistance spiralValue(projSpiralFormat());
    const VdStValueAngle curveAngleValue(projCurveAngFormat());
    const VdStValueDistance curveLengthValue(projCurveLenFormat());
    context.tangentText = &tangentText;
    context.stationText = &stationText;
    context.spiralText = &spiralText;
    context.curveText = &curveText;
    context.tangentValue = &tangentValue;
    context.stationValue = &stationValue;
    context.spiralValue = &spiralValue;
    context.curveAngleValue = &curveAngleValue;
    context.curveLengthValue = &curveLengthValue;

    // Both passes walk the same elements with the same clipping; the lines and curves are put out
    // before the texts.
    drawBandProjGeometry(context);
    drawBandProjLabels(context);
    return 1;
}

// The range of a curve widened by the spirals between it and a neighbouring curve: all of a
// spiral that meets a second spiral, half of one that meets the curve beyond.
static void widenCurve(const VdRsAlignmentPlan& plan, int index, double& a, double& b)
{
    using namespace vdBandStyleHGProj;
    // The index check is needed because a missing neighbour also counts as "not a tangent":
    // without it a spiral that opens the plan would be given to the curve. For a curve starting at
    // 500 after a spiral of 40, the start becomes 480 with a curve beyond the spiral and 460 with
    // a second spiral there.
    if (isType(plan, index - 1, VdSt::kSpiral) && index - 2 >= 0 && !isType(plan, index - 2, VdSt::kTangent))
        a -= plan.at(index - 1)->length(0) * (isType(plan, index - 2, VdSt::kSpiral) ? 1.0 : 0.5);
    // The same at the far end. Two curves joined by one spiral thus meet at its middle, with
    // neither gap nor overlap.
    if (isType(plan, index + 1, VdSt::kSpiral) && index + 2 < plan.count() && !isType(plan, index + 2, VdSt::kTangent))
        b += plan.at(index + 1)->length(0) * (isType(plan, index + 2, VdSt::kSpiral) ? 1.0 : 0.5);
}

void VdDbProfileViewBandStyleHG::drawBandProjGeometry(BandProjContext& context) const
{
    using namespace vdBandStyleHGProj;
    const VdRsAlignmentPlan& plan = context.plan;
    VdDbProfileView* view = context.view;
    const VdRsDisplayStyle* lineDisplay = displayProjTangent();
    const VdRsDisplayStyle* curveDisplay = displayProjCurve();
    // A missing display style counts as invisible, so the style pointers are used only behind
    // these flags.
    const bool lines = lineDisplay && lineDisplay->visibleForDraw(view);
    const bool curves = curveDisplay && curveDisplay->visibleForDraw(view);
    AcGiSubEntityTraits& traits = context.draw->subEntityTraits();
    const double ym = context.middleY;
    const double H = context.bandHeight;
    const int count = plan.count();

    for (int i = 0; i < count; ++i)
    {
        double a = 0.0;
        double b = 0.0;
        bool clippedEnd = false;
        if (!context.clip(i, a, b, clippedEnd))
        {
            // Stations only grow along the plan, so once an element starts past the range the rest
            // can be dropped. One that ends before the range is merely skipped.
            if (context.start(i) > context.high)
                break;
            continue;
        }
        const VdSt::EntityType type = plan.at(i)->type();
        if (type == VdSt::kTangent || type == VdSt::kSpiral)
        {
            // A spiral between two curves leaves its length to them.
            const bool betweenCurves = type == VdSt::kSpiral && i > 0 && i + 1 < count &&
                                       !isType(plan, i - 1, VdSt::kTangent) && !isType(plan, i + 1, VdSt::kTangent);
            // The spirals left out here are the ones widenCurve hands to the neighbouring curves;
            // the two conditions must change together, or the middle line would show a gap or run
            // under a curve. A spiral at either end of the plan keeps its line.
            if (lines && !betweenCurves)
            {
                lineDisplay->setSubEntityTraits(&traits, view);
                context.line(context.X(a), ym, context.X(b), ym);
            }
        }
        else if (type == VdSt::kCurve && curves)
        {
            // Starts from the unclipped stations: the curve is widened first and cut to the range
            // afterwards, so the widening cannot push it out of the range again.
            double wa = context.start(i);
            double wb = context.ends[i];
            widenCurve(plan, i, wa, wb);
            wa = std::max(wa, context.low);
            wb = std::min(wb, context.high);
            const double w = (wb - wa) * context.scale;
            const double sigma = plan.at(i)->asCurve()->radius() >= 0.0 ? 1.0 : -1.0;
            // Serves both as the rise of the curve and as the corner radius, so a quarter circle
            // ends exactly at the level of the flat part.
            const double q = H * 0.25;
            curveDisplay->setSubEntityTraits(&traits, view);
            // Two corners of radius q need a width of 2q, which is half the band height. Anything
            // narrower takes the ellipse.
            if (w < H * 0.5)
            {
                // An ellipse needs a radius ratio above zero, so a curve without width draws
                // nothing.
                if (w > 0.0)
                {
                    // The major axis points up or down with length q and the ratio makes the minor
                    // one w / 2, so the bump spans exactly wa to wb. With H = 16 and w = 6, q is
                    // 4, the ratio 0.75 and the minor half axis 3. The angles count from the peak,
                    // hence a quarter turn to each side.
                    AcDbEllipse bump(AcGePoint3d(context.X((wa + wb) / 2.0), ym, 0.0), AcGeVector3d::kZAxis,
                                     AcGeVector3d(0.0, sigma * q, 0.0), w / (H * 0.5), -kHalfPi, kHalfPi);
                    bump.worldDraw(context.draw);
                }
            }
            else
            {
                const double dir = context.dir;
                // The corner centres lie one radius inside the curve's ends. In a reversed view
                // the start is on the right, so dir turns "inside" to the other side.
                const double x1 = context.X(wa) + dir * q;
                const double x2 = context.X(wb) - dir * q;
                const bool clockwise = sigma > 0.0;
                const bool forward = dir > 0.0;
                // Both corners sweep a quarter turn counter-clockwise from the middle line to
                // the level ym + sigma * q (or back).
                const AcGeVector3d first = clockwise ? (forward ? AcGeVector3d::kYAxis : AcGeVector3d::kXAxis)
                                                     : (forward ? -AcGeVector3d::kXAxis : -AcGeVector3d::kYAxis);
                // A reversed view swaps left and right corner, so the two start directions trade
                // places while the sweep stays counter-clockwise.
                const AcGeVector3d second = clockwise ? (forward ? AcGeVector3d::kXAxis : AcGeVector3d::kYAxis)
                                                      : (forward ? -AcGeVector3d::kYAxis : -AcGeVector3d::kXAxis);
                context.draw->geometry().circularArc(AcGePoint3d(x1, ym, 0.0), q, AcGeVector3d::kZAxis, first,
                                                     kHalfPi);
                // Joins the tops of the two corners. With H = 16 and w = 20 the corners take 4
                // each and this line is 12 long; at w = H / 2 it shrinks to a point.
                context.line(x1, ym + sigma * q, x2, ym + sigma * q);
                context.draw->geometry().circularArc(AcGePoint3d(x2, ym, 0.0), q, AcGeVector3d::kZAxis, second,
                                                     kHalfPi);
            }
        }
        // An element that runs past the range's end is the last one with anything to show.
        if (clippedEnd)
            break;
    }
}

void VdDbProfileViewBandStyleHG::drawBandProjLabels(BandProjContext& context) const
{
    using namespace vdBandStyleHGProj;
    const VdRsAlignmentPlan& plan = context.plan;
    const int count = plan.count();
    for (int i = 0; i < count; ++i)
    {
        double a = 0.0;
        double b = 0.0;
        bool clippedEnd = false;
        if (!context.clip(i, a, b, clippedEnd))
        {
            if (context.start(i) > context.high)
                break;
            continue;
        }
        // Passed through the context because the tangent and curve methods need it to tell a true
        // border from a cut.
        context.endClipped = clippedEnd;
        switch (plan.at(i)->type())
        {
        case VdSt::kTangent:
            drawBandProjTangentLabels(context, i, a, b);
            break;
        case VdSt::kCurve:
            drawBandProjCurveLabels(context, i, a, b);
            break;
        case VdSt::kSpiral:
            // Gets no clipped stations: this label is placed by the spiral's full extent.
            drawBandProjSpiralLabel(context, i);
            break;
        default:
            break;
        }
        if (clippedEnd)
            break;
    }
}

// No joint is marked at the end of a tangent that the shown range cuts.
void VdDbProfileViewBandStyleHG::drawBandProjTangentLabels(BandProjContext& context, int index, double a,
                                                           double b) const
{
    using namespace vdBandStyleHGProj;
    const VdRsAlignmentPlan& plan = context.plan;
    VdDbProfileView* view = context.view;
    const bool clippedEnd = context.endClipped;
    const double H = context.bandHeight;
    const double s = context.scale;
    const double ym = context.middleY;
    const double m = context.minHeight;
    const double viewEnd = view->endStation();
    const double stationHeight = projStationTextHeight();
    const VdRsDisplayStyle* spiralDisplay = displayProjSpiralLabel();
    const VdRsDisplayStyle* bordersDisplay = displayProjBordersLabel();
    const bool spirals = spiralDisplay && spiralDisplay->visibleForDraw(view);
    const bool borders = bordersDisplay && bordersDisplay->visibleForDraw(view);
    ProjText& stationText = *context.stationText;
    ProjText& spiralText = *context.spiralText;
    double aW = 0.0;
    double aH = 0.0;

    // 1. The spiral group that leaves the tangent, up to the next tangent.
    if ((spirals || borders) && isType(plan, index + 1, VdSt::kSpiral))
    {
        const double L1 = context.length(index + 1);
        int next = index + 2;
        // The group takes in everything up to the next tangent. If the plan ends first, there is
        // no group to bracket.
        while (next < plan.count() && plan.at(next)->type() != VdSt::kTangent)
            ++next;
        if (next < plan.count() && 0.0 < b && b < context.start(next))
        {
            const double n = context.start(next);
            // Zero when the group ends with a curve, which switches off both the end station and
            // the L2 text. When the group is a single spiral, it is L1 and L2 at once.
            const double L2 = isType(plan, next - 1, VdSt::kSpiral) ? context.length(next - 1) : 0.0;
            const double low = ym - 3.0 * H / 8.0;
            bordersDisplay->setSubEntityTraits(&context.draw->subEntityTraits(), view);
            context.line(context.X(b), ym, context.X(b), low);
            // A group that ends inside the view gets a closed bracket; otherwise the base line
            // stops at the view's end and has no right leg.
            if (n <= viewEnd)
            {
                context.line(context.X(b), low, context.X(n), low);
                context.line(context.X(n), ym, context.X(n), low);
            }
            else
                context.line(context.X(b), low, context.X(viewEnd), low);

            if (L1 > 0.0)
            {
                // Takes the tangent's full end from the list, not the possibly clipped b.
                const CString text = L" " + context.station(context.ends[index]);
                stationText.measure(text, aW, aH);
                const double tangentLength = b - a;
                bool shown = true;
                if (!(aW < 3.0 * H / 8.0 && aH < tangentLength / 1.1))
                {
                    const double h = std::min(tangentLength * stationText.height() / aH,
                                              stationHeight * 3.0 * H / 8.0 / aW) /
                                     1.1;
                    // The leg is already drawn, so a station that would become too small is
                    // dropped without its line.
                    shown = h >= m;
                    stationText.setHeight(h);
                    stationText.measure(text, aW, aH);
                }
                if (shown)
                    stationText.draw(context.draw, bordersDisplay, view, text,
                                     AcGePoint3d(context.X(b) - aH * 1.1, low, 0.0));
                else
                    stationText.setHeight(stationText.height());
            }
            if (L1 > 0.0 && b + L1 <= viewEnd && spirals)
            {
                // Each spiral text may use half of the bracket, so L1 from the left and L2 from
                // the right cannot run into each other.
                const double room = (n - b) * s * 0.5;
                const CString first = L" L1- " + context.spiralValue->valueString(L1);
                const CString measured[2] = {first, L" L1"};
                drawSpiralText(context.draw, view, spiralText, spiralDisplay, m, measured, measured, room,
                               [&](double, double textHeight, bool) {
                                   return AcGePoint3d(context.X(b), low + textHeight * 1.1, 0.0);
                               });
            }
            // Width taken by the upright end station beside the right leg. It stays 0 when that
            // station is left out, and the L2 text then moves up to the leg.
            double g = 0.0;
            if (L2 > 0.0 && n - L2 <= viewEnd)
            {
                const double shownEnd = std::min(n, viewEnd);
                const CString text = L" " + context.station(n);
                stationText.measure(text, aW, aH);
                bool shown = true;
                if (!(aW < 3.0 * H / 8.0 && aH < (n - b) * s / 1.1))
                {
                    // The text runs along the leg, which is 3/8 of the band height. With H = 16
                    // the leg is 6, so a text of height 2 and length 8 shrinks to 2 * 6 / 8 / 1.1,
                    // about 1.36, if the bracket is wide enough.
                    const double h = std::min((shownEnd - b) * s, stationHeight * 3.0 * H / 8.0 / aW) / 1.1;
                    shown = h >= m;
                    stationText.setHeight(h);
                    stationText.measure(text, aW, aH);
                }
                if (shown)
                {
                    g = aH * 1.1;
                    stationText.draw(context.draw, bordersDisplay, view, text,
                                     AcGePoint3d(context.X(shownEnd) - aH * 1.1, low, 0.0));
                }
                else
                    stationText.setHeight(stationText.height());
            }
            if (L2 > 0.0 && n <= viewEnd && spirals)
            {
                // The end station's share comes off L2's half only: in a bracket 60 wide with g =
                // 2.2 the room is 27.8.
                const double room = (n - b) * s * 0.5 - g;
                const CString length = context.spiralValue->valueString(L2);
                const CString measured[2] = {L"  L2- " + length, L"  L2"};
                const CString drawn[2] = {L" L2- " + length, L"  L2"};
                drawSpiralText(context.draw, view, spiralText, spiralDisplay, m, measured, drawn, room,
                               [&](double textWidth, double textHeight, bool) {
                                   return AcGePoint3d(context.X(n) - textWidth - g, low + textHeight * 1.1, 0.0);
                               });
            }
        }
    }

    // 2. The tangent's length above the middle line; upright when it does not fit lying.
    const VdRsDisplayStyle* tangentDisplay = displayProjTangentLabel();
    if (tangentDisplay && tangentDisplay->visibleForDraw(view))
    {
        ProjText& text = *context.tangentText;
        const double tangentHeight = projTangentTextHeight();
        // The text names the whole length of the tangent even when only a part is shown; the room
        // below is that of the shown part.
        const CString length = context.tangentValue->valueString(context.length(index));
        const double room = (b - a) * s;
        const double c = context.X((a + b) / 2.0);
        text.measure(L"  " + length, aW, aH);
        if (aW < room)
            text.draw(context.draw, tangentDisplay, view, length, AcGePoint3d(c - aW * 0.5, ym + aH * 1.3, 0.0));
        else
        {
            // Lying text is shrunk in proportion first: height 2.5, width 20 and room 16 give 2.0.
            // Turning it upright is the last resort.
            double h = s * tangentHeight * (b - a) / aW;
            if (h >= m)
            {
                text.setHeight(h);
                text.measure(L"  " + length, aW, aH);
                text.draw(context.draw, tangentDisplay, view, length, AcGePoint3d(c - aW * 0.5, ym + aH * 1.3, 0.0));
            }
            else
            {
                // Upright, the text's height lies across the tangent, so that is what has to fit
                // its shown length, with a tenth to spare. The outer min keeps a short text from
                // growing beyond the style's height.
                h = std::min(s * tangentHeight * (b - a) / aH / 1.1, tangentHeight);
                text.setHeight(h);
                text.measure(L" " + length, aW, aH);
                h = std::min(h, (H - tangentHeight * 0.3) * tangentHeight / aW);
                if (h >= m)
                {
                    text.setHeight(h);
                    // Turned only for this draw, which puts the rotation back.
                    text.setRotation(kHalfPi);
                    text.measure(length, aW, aH);
                    text.draw(context.draw, tangentDisplay, view, length,
                              AcGePoint3d(c - aH * 0.5, ym + aH * 0.3, 0.0));
                }
                else
                    text.setHeight(text.height());
            }
        }
    }

    // 3. The station of a joint with the next tangent, upright above the middle line.
    if (borders && !clippedEnd && isType(plan, index + 1, VdSt::kTangent))
    {
        const CString text = L" " + context.station(b);
        stationText.measure(text, aW, aH);
        const double room = (b - a) * s - stationHeight * 0.1;
        // Here the text has 5/16 of the band height to run along the tick. With H = 16 that is 5,
        // so a text of height 2 and length 8 comes down to 1.25.
        if (aW >= H * 0.3125 || aH >= room)
        {
            const double h = std::min(room, H * 0.3125 * stationHeight / aW);
            stationText.setHeight(h);
            if (h < m)
            {
                // Leaving here skips the tick as well: a joint gets its line only together with
                // its number. The height is reset because no draw follows.
                stationText.setHeight(stationText.height());
                return;
            }
            stationText.measure(text, aW, aH);
        }
        // The text starts its own length below the tick's top, so both end at the same level. The
        // offset follows dir and keeps the text on the side of the tangent it closes.
        stationText.draw(context.draw, bordersDisplay, view, text,
                         AcGePoint3d(context.X(b) - aH * context.dir * 1.2, ym + 7.0 * H / 16.0 - aW, 0.0));
        context.line(context.X(b), ym, context.X(b), ym + 7.0 * H / 16.0);
    }
}

void VdDbProfileViewBandStyleHG::drawBandProjCurveLabels(BandProjContext& context, int index, double /*start*/,
                                                         double b) const
{
    using namespace vdBandStyleHGProj;
    const VdRsAlignmentPlan& plan = context.plan;
    VdDbProfileView* view = context.view;
    const VdRsEntityCurve* curve = plan.at(index)->asCurve();
    const double H = context.bandHeight;
    const double s = context.scale;
    const double ym = context.middleY;
    const double m = context.minHeight;
    const double stationHeight = projStationTextHeight();
    double aW = 0.0;
    double aH = 0.0;
    double wa = context.start(index);
    double wb = context.ends[index];
    widenCurve(plan, index, wa, wb);
    // Has to be found before wa is cut to the range; afterwards a cut start looks like a real one.
    const bool startClipped = wa < context.low - AcGeContext::gTol.equalPoint();
    wa = std::max(wa, context.low);
    wb = std::min(wb, context.high);

    // 1. The curve's angle, radius, length and tangent: on one line when it fits, else in
    // four lines beside the bump.
    const VdRsDisplayStyle* curveDisplay = displayProjCurveLabel();
    if (curveDisplay && curveDisplay->visibleForDraw(view))
    {
        ProjText& text = *context.curveText;
        const double curveHeight = projCurveTextHeight();
        const CString A = L"У- " + context.curveAngleValue->valueString(curve->angle());
        // The radius is written without its sign, since the side of the bump already tells the
        // direction of the curve.
        const CString R = L"Р- " + context.curveLengthValue->valueString(std::fabs(curve->radius()));
        const CString K = L"К- " + context.curveLengthValue->valueString(std::fabs(curve->length(0)));
        const CString T = L"Т- " + context.curveLengthValue->valueString(std::fabs(curve->tangent()));
        const CString line = A + L" " + R + L" " + K + L" " + T;
        const double room = (wb - wa) * s;
        const double c = context.X((wa + wb) / 2.0);
        text.measure(L"  " + line, aW, aH);
        // The location is the top left corner, so half the text height above the middle line
        // centres the text on it.
        if (aW < room)
            text.draw(context.draw, curveDisplay, view, L" " + line, AcGePoint3d(c - aW * 0.5, ym + aH * 0.5, 0.0));
        else
        {
            double h = s * curveHeight * (wb - wa) / aW;
            if (h >= m)
            {
                text.setHeight(h);
                text.measure(L"  " + line, aW, aH);
                text.draw(context.draw, curveDisplay, view, L" " + line, AcGePoint3d(c - aW * 0.5, ym + aH * 0.5, 0.0));
            }
            else
            {
                // The height has not been changed up to here, so the four lines are measured at
                // full size and the factors below apply to the style's height.
                text.measure(L"  " + A + L"\n  " + R + L"\n  " + K + L"\n " + T, aW, aH);
                // The block may take half of the band height and the curve's width, whichever
                // binds first. With H = 16, a text height of 2 and a block 13 high, the height
                // limit is 2 * 8 / 13, about 1.23.
                h = std::min(curveHeight * H * 0.5 / aH, s * curveHeight * (wb - wa) / aW);
                if (h >= m)
                {
                    const CString lines = A + L"\n" + R + L"\n" + K + L"\n" + T;
                    text.setHeight(h);
                    text.measure(lines, aW, aH);
                    // The block hangs from 1/8 above the middle line for a clockwise curve and
                    // stands on 1/8 below it otherwise. As it is at most half the band high, it
                    // stays within 3/8 of the band height on the far side.
                    const double y = curve->radius() > 0.0 ? ym + H * 0.125 : ym - H * 0.125 + aH;
                    text.draw(context.draw, curveDisplay, view, lines, AcGePoint3d(c - aW * 0.5, y, 0.0));
                }
            }
        }
    }

    const VdRsDisplayStyle* bordersDisplay = displayProjBordersLabel();
    if (!bordersDisplay || !bordersDisplay->visibleForDraw(view))
        return;
    ProjText& stationText = *context.stationText;
    const double tickTop = ym + 7.0 * H / 16.0;

    // 2. The station of the (widened) start, upright left of its tick; none where the shown
    // range cuts the curve.
    if (!startClipped)
    {
        // This is the border as drawn, which can lie inside a spiral: a curve from 500 after a
        // spiral of 40 shared with another curve shows 480.
        const CString text = context.station(wa);
        stationText.measure(text, aW, aH);
        bool shown = true;
        if (aW >= H * 0.25)
        {
            const double h = H * 0.25 * stationHeight / aW;
            shown = h >= m;
            stationText.setHeight(h);
            stationText.measure(text, aW, aH);
        }
        // Number and tick appear together or not at all.
        if (shown)
        {
            stationText.draw(context.draw, bordersDisplay, view, text,
                             AcGePoint3d(context.X(wa) - aH * 1.2, tickTop - aW, 0.0));
            context.line(context.X(wa), ym, context.X(wa), tickTop);
        }
        else
            stationText.setHeight(stationText.height());
    }

    // 3. The station of the end, unless another curve follows (directly or after a spiral).
    const bool curveFollows = isType(plan, index + 1, VdSt::kCurve) ||
                              (isType(plan, index + 1, VdSt::kSpiral) && isType(plan, index + 2, VdSt::kCurve));
    // A following curve writes the shared border itself as its widened start, so writing it here
    // too would put two stations on one tick.
    if (!curveFollows && !context.endClipped)
    {
        const CString text = L" " + context.station(b);
        stationText.measure(text, aW, aH);
        // The room reaches from the widened, clipped start to the curve's own end, less a small
        // gap.
        const double room = (b - wa) * s - stationHeight * 0.1;
        bool shown = true;
        if (aW >= H * 0.3125 || aH >= room)
        {
            const double h = std::min(room, H * 0.3125 * stationHeight / aW);
            shown = h >= m;
            stationText.setHeight(h);
            stationText.measure(text, aW, aH);
        }
        if (shown)
        {
            stationText.draw(context.draw, bordersDisplay, view, text,
                             AcGePoint3d(context.X(b) - aH * 1.2, tickTop - aW, 0.0));
            context.line(context.X(b), ym, context.X(b), tickTop);
        }
        else
            stationText.setHeight(stationText.height());
    }
}

void VdDbProfileViewBandStyleHG::drawBandProjSpiralLabel(BandProjContext& context, int index) const
{
    using namespace vdBandStyleHGProj;
    const VdRsAlignmentPlan& plan = context.plan;
    // A spiral next to a tangent belongs to the bracket drawn by the tangent labels as L1 or L2.
    // The index checks are needed since a missing neighbour would pass as "not a tangent".
    if (index <= 0 || index + 1 >= plan.count() || isType(plan, index - 1, VdSt::kTangent) ||
        isType(plan, index + 1, VdSt::kTangent))
        return;
    const VdRsDisplayStyle* spiralDisplay = displayProjSpiralLabel();
    if (!spiralDisplay || !spiralDisplay->visibleForDraw(context.view))
        return;
    // The text may reach into the neighbours, by half of the shorter one in all. A spiral of 40
    // between curves of 100 and 60 has room for 70 station units, turned into drawing units by the
    // scale.
    const double shorter = std::min(context.length(index - 1), context.length(index + 1));
    const double room = (context.length(index) + shorter * 0.5) * context.scale;
    const CString length = context.spiralValue->valueString(context.length(index));
    const double c = context.X((context.start(index) + context.ends[index]) / 2.0);
    // The same level as the base line of the spiral groups, so that all spiral texts stand in one
    // row.
    const double low = context.middleY - 3.0 * context.bandHeight / 8.0;
    const double dir = context.dir;
    const CString measured[2] = {L"  L- " + length, L" L " + length};
    const CString drawn[2] = {L"L- " + length, L" L " + length};
    drawSpiralText(context.draw, context.view, *context.spiralText, spiralDisplay, context.minHeight, measured, drawn,
                   room,
                   [&](double textWidth, double textHeight, bool shrunk) {
                       return AcGePoint3d(shrunk ? c - textWidth * dir * 0.5 : c, low + textHeight * 1.1, 0.0);
                   },
                   true);
}
