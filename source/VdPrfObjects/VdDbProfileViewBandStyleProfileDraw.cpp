// The profile-data band's full drawing: which points of the view's alignment and of the two
// profiles get which label layout, and what the label context holds while each is drawn.
//
// Stations are lengths along the view's alignment. Station lists follow the convention of the
// station equations: whole stations as non-negative lengths, extra points (every
// pointInterval) negated. x(s) is the drawing X of station s in the view.

#include "VdDbProfileViewBandStyleProfile.h"

#include "VdDbAlignment.h"
#include "VdDbProfile.h"
#include "VdDbProfileStationDataSet.h"
#include "VdDbProfileView.h"
#include "VdMtProfile.h"
#include "VdPf.h"
#include "VdRsAlignmentPlan.h"
#include "VdRsDisplayStyle.h"
#include "VdRsProfilePVI.h"
#include "VdRsProfileStationData.h"
#include "VdRsProfileStationDataValue.h"
#include "VdRsStyleSelector.h"
#include "VdStStationEquation.h"
#include "VdStStationEquations.h"
#include "vdbsCompare.h"
#include "vdgeFunctions.h"
#include "vdutFormat.h"

#include "db/AcDbObject.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGeContext.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeTol.h"

#include <algorithm>
#include <cmath>

namespace vdDbProfileViewBandStyleProfileDraw
{
// Marks a missing elevation or length and is compared with ==, so it must match the returned value
// exactly. It also stands in for the plan's ends when there is no alignment, where no real station
// equals it.
constexpr double kUndefined = -1e20;
// The delimiter digit type 1: whole stations of 100 units.
constexpr VdSt::StationDelimiterDigitType kHundreds = VdSt::kDelimiterDigit2;

// The stations of the named station-data series of the profile: start and end of each visible
// range value, the station of each visible point value, in series and value order.
void appendStationDataStations(const VdDbProfile* profile, const AcArray<CString>& names, AcGeDoubleArray& stations)
{
    for (int i = 0; i < names.length(); ++i)
    {
        // A name the profile has no series for is skipped without an error.
        const VdRsProfileStationData* series = profile->stationDataSet().at(names[i]);
        if (series == nullptr)
            continue;
        for (int k = 0; k < series->count(); ++k)
        {
            const VdRsProfileStationDataValue* value = series->at(k);
            if (value == nullptr || value->visibility() == 0)
                continue;
            if (series->isValueRange())
            {
                // A range contributes two stations, a point value one. They are added behind
                // whatever the array already holds, which step 12 relies on when it passes its
                // partly filled list.
                stations.append(value->realStartStation(profile));
                stations.append(value->realEndStation(profile));
            }
            else
            {
                stations.append(value->realStation(profile));
            }
        }
    }
}

// Removes, walking from the second entry, every entry equal within tol to the one kept before it.
void removeNeighbourDuplicates(AcGeDoubleArray& list, const AcGeTol& tol)
{
    // The comparison is with the last entry kept, not the last one read. With a tolerance of 0.01,
    // the list 10, 10.006, 10.012 becomes 10, 10.012. Equal entries that are not neighbours both
    // stay, so a full clean-up needs a sorted list.
    AcGeDoubleArray kept;
    for (int i = 0; i < list.length(); ++i)
    {
        if (kept.length() == 0 || !isEqual(list[i], kept.last(), tol))
            kept.append(list[i]);
    }
    list = kept;
}

// Uses no tolerance, so it finds a station just when the identical double is in the list; the
// first match wins.
int firstExactIndex(const AcGeDoubleArray& list, double value)
{
    for (int i = 0; i < list.length(); ++i)
    {
        if (list[i] == value)
            return i;
    }
    return -1;
}

// The index of the view in the profile's list of views (the last match), -1 when absent.
int viewIndex(const VdDbProfile* profile, const VdDbProfileView* view)
{
    int index = -1;
    for (int i = 0; i < profile->viewCount(); ++i)
    {
        if (profile->viewIdAt(i) == view->objectId())
            index = i;
    }
    return index;
}

// What the drawing needs of the view and the band during one call.
struct Frame
{
    VdDbProfileView* view;
    // The band's range can differ from the view's, so points are tested against both.
    double startStation; // of the band
    double endStation;
    double viewStart;
    double viewEnd;
    // When set, a larger station has a smaller X, so the ends of a range must be swapped to keep
    // leftX on the left.
    bool reversed;

    double x(double station) const { return view->transToAcad(station, 0.0, 0).x; }
    // The global tolerance lets a station that misses a view end by rounding still count as
    // inside. Range labels clamp their ends afterwards for that reason.
    bool inView(double s) const
    {
        return isEqual(s, viewStart, AcGeContext::gTol) || isEqual(s, viewEnd, AcGeContext::gTol) ||
               (s > viewStart && s < viewEnd);
    }
};

// Result of the external station of a whole station.
enum class External
{
    kNone,  // the alignment cannot convert the length: the entry draws nothing
    kFailed, // the station number could not be made
    kOk
};

// Finds the whole-station number of a length. The length is first converted if the alignment uses
// a station alignment; then the equations that belong to the chosen station index do the
// numbering, with the passed list as fallback. The remainder is dropped.
External externalStation(const VdDbAlignment* alignment, VdStStationEquation& list, double s, int& whole)
{
    double rest = 0.0;
    // Without an alignment there is nothing to convert, so the passed list numbers the length
    // directly.
    if (alignment == nullptr)
        return list.externalStation(s, whole, rest, AcGeContext::gTol) ? External::kOk : External::kFailed;
    const bool stationAlignment = alignment->useStationAlignment() != 0;
    const double p = stationAlignment ? alignment->convertLength(s, 1) : s;
    // Must be tested before the numbering below, which would otherwise take the marker for a real
    // length.
    if (p == kUndefined)
        return External::kNone;
    int ok = 0;
    // The two index cases exclude each other through stationAlignment, so the alignment's own
    // index is not applied to a converted length.
    if (!stationAlignment && alignment->useStationIndex())
        ok = alignment->equations().externalStation(p, whole, rest, alignment->stationIndex(), AcGeContext::gTol);
    else if (stationAlignment && alignment->stationAlignmentUseStationIndex())
        ok = alignment->stationAlignmentEquations().externalStation(p, whole, rest,
                                                                    alignment->stationAlignmentStationIndex(),
                                                                    AcGeContext::gTol);
    else
        ok = list.externalStation(p, whole, rest, AcGeContext::gTol);
    return ok ? External::kOk : External::kFailed;
}
} // namespace vdDbProfileViewBandStyleProfileDraw

int VdDbProfileViewBandStyleProfile::drawBand(AcGiWorldDraw* worldDraw, double bottom, VdDbProfileView* view,
                                              VdDbProfile* profile1, VdDbProfile* profile2, double startStation,
                                              double endStation, double weeding, const VdRsStyleSelector* selector,
                                              const AcArray<CString>& stationDataNames) const
{
    assertReadEnabled();
    // No later label preview may read the profiles of this band once they are closed.
    LayoutDataScope<LayoutData> scope(layout_data);
    // The project graphic is a separate drawing routine and receives neither the weeding value nor
    // the style selector.
    if (m_fields.useProjectGraphic != 0)
        return drawBandProj(worldDraw, bottom, view, profile1, profile2, startStation, endStation,
                            &stationDataNames);
    return drawBandFull(worldDraw, bottom, view, profile1, profile2, startStation, endStation, weeding, selector,
                        stationDataNames);
}

// Works through the components in a fixed order, writing the shared label context before each
// layout is drawn. Returns 0 if there is nothing to draw on, otherwise 1, even when no label was
// visible.
int VdDbProfileViewBandStyleProfile::drawBandFull(AcGiWorldDraw* worldDraw, double bottom, VdDbProfileView* view,
                                                  VdDbProfile* profile1, VdDbProfile* profile2, double startStation,
                                                  double endStation, double weeding, const VdRsStyleSelector* selector,
                                                  const AcArray<CString>& stationDataNames) const
{
    using namespace vdDbProfileViewBandStyleProfileDraw;
    assertReadEnabled();
    if (worldDraw == nullptr || view == nullptr || !isView2D(worldDraw))
        return 0;

    // 1. Preparation.
    const Fields& f = m_fields;
    // A null profile is neither superimposed nor designed, so the designed flags also serve as
    // null tests for the steps that follow.
    const bool superimposed1 = profile1 != nullptr && profile1->profileType() == VdPf::kProfileSuperimposed;
    const bool superimposed2 = profile2 != nullptr && profile2->profileType() == VdPf::kProfileSuperimposed;
    const bool designed1 = profile1 != nullptr && !superimposed1;
    const bool designed2 = profile2 != nullptr && !superimposed2;
    // The precision is a number of decimals: 2 gives a tolerance of 0.01, 3 gives 0.001. It merges
    // nearby points, while the comparisons with the view's ends use the global tolerance.
    const double tol = std::pow(10.0, -static_cast<double>(f.precision));
    AcGeTol localTol;
    localTol.setEqualPoint(tol);
    const double bandHeight = height();
    // A reference to the context the labels read, so whatever is set here stays in force for later
    // labels until it is overwritten.
    LayoutData& d = layout_data;
    d.profile1 = profile1;
    d.profile2 = profile2;
    d.tolerance = tol;
    d.topY = bottom + bandHeight;
    d.bottomY = bottom;

    // Taken from a static member, not from a parameter, and it may be null; each use below checks
    // for that.
    const VdDbAlignment* alignment = VdMtProfile::s_pAlignmentView;
    VdStStationEquations equations;
    // A plain list up to the view's end is the fallback; the alignment's working equations replace
    // it when there are any.
    equations.set(0.0, VdSt::kStationIncreasing, view->endStation(), 0);
    if (alignment != nullptr && alignment->workEquations() != nullptr)
        equations = *alignment->workEquations();
    VdStStationEquation& e1 = equations[kHundreds];

    Frame frame{view, startStation, endStation, view->startStation(), view->endStation(),
                view->isGraphReversed() != 0};
    auto visible = [&](int index) { return displayStyle2dAt(index)->visibleForDraw(view) != 0; };
    auto inRangeOfBand = [&](double s) { return inRange(s, startStation, endStation) != 0; };
    // Collapses the context to one point: start, end and both X values coincide. This also clears
    // the X a shift or a range label left behind.
    auto setPoint = [&](double s) {
        d.station = s;
        d.startStation = s;
        d.endStation = s;
        d.leftX = d.rightX = frame.x(s);
    };
    // With the shift switch the label stands at the station larger by profile 1's elevation.
    auto shift = [&](int use) {
        // Call it after setPoint, since it reads d.station. It moves the X alone: station 200 with
        // elevation 35 is drawn at the X of 235 but still reports station 200. An undefined
        // elevation leaves the label where it was.
        if (use == 0 || profile1 == nullptr)
            return;
        const double e = profile1->elevationAt(d.station);
        if (e != kUndefined)
            d.leftX = d.rightX = frame.x(d.station + e);
    };
    auto draw = [&](const VdRsLabelLayout& layout) { layout.drawLayout(worldDraw, view); };
    // A range label: this style's layout, or with the selector in use the equation or distance
    // layout of the style its range of the drawn width names (this style's when none does).
    auto drawSelected = [&](const VdRsLabelLayout& own, bool distance, double width) {
        // The width is the drawn width of the range and is what the selector chooses by. Irregular
        // stations pass distance as false too, so with a selector in use they get the equation
        // layout.
        if (selector == nullptr || !selector->useSelector())
        {
            draw(own);
            return;
        }
        AcDbObjectId id;
        if (!selector->getStyleId(width, id))
        {
            draw(distance ? m_layoutDistance : m_layoutEquation);
            return;
        }
        VdDbProfileViewBandStyleProfile* style = nullptr;
        // A style that cannot be opened leaves this one label out; the drawing goes on.
        if (acdbOpenObject(style, id, AcDb::kForRead) != Acad::eOk)
            return;
        draw(distance ? style->m_layoutDistance : style->m_layoutEquation);
        // ObjectARX requires an opened object to be closed again, and the layout belongs to the
        // style, so this has to wait until after the draw.
        style->close();
    };

    // 2. Station list.
    AcGeDoubleArray stations;
    // The sources differ by what is at hand: the alignment if there is one, otherwise the equation
    // list, with extra points just when an interval is set.
    if (alignment != nullptr)
        alignment->getStationLength(stations, 0, 1, f.pointInterval, kHundreds);
    else if (f.pointInterval != 0.0)
        e1.getStationLength(stations, 0, 1, f.pointInterval);
    else
        e1.getStationLength(stations, 0, 0, 5.0);

    // 3. Start and end of the view.
    if (visible(3) && inRangeOfBand(frame.viewStart))
    {
        setPoint(frame.viewStart);
        // The range test above used the unshifted station, so a shifted label may stand at another
        // X than the view's start.
        shift(f.stationShift);
        draw(m_layoutStartPoint);
    }
    if (visible(9) && inRangeOfBand(frame.viewEnd))
    {
        setPoint(frame.viewEnd);
        shift(f.stationShift);
        draw(m_layoutEndPoint);
    }

    // 4. The start and end labels stand for whole stations there.
    {
        // Drops whole stations at the view's ends, whether or not the start and end labels are
        // visible. Negated extra points there are kept. Steps 5 and 11 both work with the thinned
        // list.
        AcGeDoubleArray kept;
        for (int i = 0; i < stations.length(); ++i)
        {
            const double v = stations[i];
            if (v >= 0.0 && (isEqual(v, frame.viewStart, AcGeContext::gTol) ||
                             isEqual(v, frame.viewEnd, AcGeContext::gTol)))
                continue;
            kept.append(v);
        }
        stations = kept;
    }

    // 5. Kilometre posts, whole stations and extra points.
    if (visible(4) || visible(5) || visible(6))
    {
        const double planStart = alignment != nullptr ? alignment->plan().startStation() : kUndefined;
        const double planEnd = alignment != nullptr ? alignment->plan().endStation() : kUndefined;
        for (int i = 0; i < stations.length(); ++i)
        {
            // The sign tells the kind of point and the absolute value is the station, so both are
            // needed from here on.
            const double v = stations[i];
            const double s = std::fabs(v);
            // Stations at the ends of the alignment's plan get no label here, nor do those the
            // view rejects or the band does not cover.
            if (!view->isStationValid(s) || !inRangeOfBand(s) || isEqual(s, planStart, AcGeContext::gTol) ||
                isEqual(s, planEnd, AcGeContext::gTol))
                continue;
            // Has to come before any shift, which starts from the station set here.
            setPoint(s);
            if (v < 0.0)
            {
                if (visible(6))
                    draw(m_layoutPoint);
                continue;
            }
            int whole = 0;
            const External external = externalStation(alignment, e1, s, whole);
            if (external == External::kNone)
                continue;
            // A ratio of 0 or less makes no kilometre posts.
            if (external == External::kOk && f.kilometreRatio > 0 && whole % f.kilometreRatio == 0)
            {
                // With a ratio of 10, whole station 30 leaves remainder 0 and becomes kilometre 3,
                // while 31 is drawn as an ordinary station. Station 0 also leaves 0 and becomes
                // kilometre 0.
                d.kilometreNumber = whole / f.kilometreRatio;
                // A hidden kilometre post draws nothing; it does not fall back to the station
                // label.
                if (visible(4))
                {
                    shift(f.kilometreShift);
                    draw(m_layoutKilometre);
                }
            }
            else if (visible(5))
            {
                // A station whose number could not be made (kFailed) also ends up here and is
                // drawn as an ordinary station.
                shift(f.stationShift);
                draw(m_layoutStation);
            }
        }
    }

    // 6. Cut stations (station equations) and irregular stations.
    if (visible(7) || visible(8))
    {
        // Three parallel arrays, one entry per range. Equations go in first and irregular stations
        // behind them, so an index below equationCount means an equation; getIrregularStation must
        // therefore append and not clear.
        AcGeDoubleArray starts, ends, mains;
        int equationCount = 0;
        if (visible(7) && alignment != nullptr && alignment->useEquations() && e1.count() > 0)
        {
            for (int k = 0; k < e1.count(); ++k)
            {
                const VdStStationEquation::Value record = e1.at(k);
                starts.append(record.lengthFrom);
                ends.append(record.lengthTo);
                // An equation has no main length; 0 keeps the arrays in step and makes its length
                // difference equal to its length.
                mains.append(0.0);
            }
            equationCount = e1.count();
        }
        if (visible(8) && alignment != nullptr && alignment->useStationAlignment())
            alignment->getIrregularStation(starts, ends, mains, f.irregularPrecision);
        for (int j = 0; j < starts.length() && j < ends.length() && j < mains.length(); ++j)
        {
            const double start = starts[j];
            const double end = ends[j];
            // Measured in drawing units, with fabs because a reversed view turns the difference
            // negative. Ranges narrower than 0.001 are skipped, which also covers empty ones.
            const double width = std::fabs(frame.x(end) - frame.x(start));
            if (width < 0.001 || !frame.inView(start) || !frame.inView(end) || !inRangeOfBand(start) ||
                !inRangeOfBand(end))
                continue;
            // inView accepts ends slightly outside the view, so the ends are clamped to it before
            // they are turned into X values.
            d.startStation = std::max(start, frame.viewStart);
            d.endStation = std::min(end, frame.viewEnd);
            d.leftX = frame.x(d.startStation);
            d.rightX = frame.x(d.endStation);
            if (frame.reversed)
                std::swap(d.leftX, d.rightX);
            // The cut length comes from the clamped ends, the irregular length from the original
            // ones. An irregular station from 100 to 130 with main length 100 gives length 30 and
            // difference -70.
            d.cutLength = d.endStation - d.startStation;
            d.irregularLength = end - start;
            d.lengthDifference = d.irregularLength - mains[j];
            d.mainLength = mains[j];
            drawSelected(j < equationCount ? m_layoutEquation : m_layoutIrregular, false, width);
        }
    }

    // 7. PVIs.
    auto drawPVIs = [&](VdDbProfile* profile, const VdRsLabelLayout& layout) {
        // The layouts of both profiles can use the same PVI token, so the context must say which
        // profile, and below which index, is meant.
        d.pviProfile = profile;
        for (int k = 0; k < profile->pviCount(); ++k)
        {
            const VdRsProfilePVI* pvi = profile->pviAt(k);
            const double st = pvi->station();
            if (pvi->visibility() == 0 || !frame.inView(st) || !inRangeOfBand(st))
                continue;
            d.pviIndex = k;
            setPoint(st);
            draw(layout);
        }
    };
    if (designed1 && visible(10))
        drawPVIs(profile1, m_layoutProfile1PVI);
    if (designed2 && visible(11))
        drawPVIs(profile2, m_layoutProfile2PVI);

    // 8. Vertical-geometry points.
    auto drawStations = [&](const AcGeDoubleArray& list, const VdRsLabelLayout& layout) {
        // Shared by the vertical-geometry points and the station data; points outside the view or
        // the band are passed over.
        for (int i = 0; i < list.length(); ++i)
        {
            if (!frame.inView(list[i]) || !inRangeOfBand(list[i]))
                continue;
            setPoint(list[i]);
            draw(layout);
        }
    };
    if (designed1 && visible(12))
    {
        AcGeDoubleArray list;
        profile1->getVGPStation(list, weeding, 0);
        drawStations(list, m_layoutProfile1VGP);
    }
    if (designed2 && visible(13))
    {
        AcGeDoubleArray list;
        profile2->getVGPStation(list, weeding, 0);
        drawStations(list, m_layoutProfile2VGP);
    }

    // 9. Crossings of the two profiles (superimposed ones included).
    if (profile1 != nullptr && profile2 != nullptr && visible(14))
    {
        AcGePoint3dArray points;
        // An absent view gives -1, so the value handed to intersectWith is 0 in that case and the
        // one-based position otherwise.
        const int g1 = viewIndex(profile1, view);
        const int g2 = viewIndex(profile2, view);
        if (profile1->intersectWith(profile2, AcDb::kOnBothOperands, points, g1 + 1, g2 + 1) == Acad::eOk)
        {
            for (int i = 0; i < points.length(); ++i)
            {
                // The crossings come back in drawing coordinates. The station is found by
                // transforming back, while the label X is taken straight from the point.
                const double s = view->transToStEl(points[i], 0).x;
                if (!frame.inView(s) || !inRangeOfBand(s))
                    continue;
                d.station = s;
                d.startStation = s;
                d.leftX = d.rightX = points[i].x;
                draw(m_layoutIntersect);
            }
        }
    }

    // 10. Curve extrema: highs are "(+)", lows "(-)".
    auto drawExtrema = [&](const AcGePoint2dArray& points, const VdRsLabelLayout& layout) {
        for (int i = 0; i < points.length(); ++i)
        {
            const double s = points[i].x;
            if (!frame.inView(s) || !inRangeOfBand(s))
                continue;
            setPoint(s);
            // Replaces the X from setPoint, which assumes elevation 0, with the one of the actual
            // point.
            d.leftX = d.rightX = view->transToAcad(points[i], 0).x;
            draw(layout);
        }
    };
    auto drawProfileExtrema = [&](const VdDbProfile* profile, int plusComponent, const VdRsLabelLayout& plus,
                                  const VdRsLabelLayout& minus) {
        // The low points use the component right after the high ones: 15 and 16 for profile 1, 17
        // and 18 for profile 2.
        if (visible(plusComponent))
        {
            AcGePoint2dArray points;
            profile->getExtremumHighPoints(points);
            drawExtrema(points, plus);
        }
        if (visible(plusComponent + 1))
        {
            AcGePoint2dArray points;
            profile->getExtremumLowPoints(points);
            drawExtrema(points, minus);
        }
    };
    if (designed1)
        drawProfileExtrema(profile1, 15, m_layoutProfile1ExtremumPlus, m_layoutProfile1ExtremumMinus);
    if (designed2)
        drawProfileExtrema(profile2, 17, m_layoutProfile2ExtremumPlus, m_layoutProfile2ExtremumMinus);

    // 11. Station-data points not already labelled as a station or extra point.
    if (profile1 != nullptr && visible(19))
    {
        AcGeDoubleArray list;
        appendStationDataStations(profile1, stationDataNames, list);
        removeNeighbourDuplicates(list, localTol);
        for (int i = 0; i < stations.length(); ++i)
        {
            // The list holds extra points negated, so the sign is removed before the search. The
            // comparison is exact, and one entry is taken out per station.
            const int found = firstExactIndex(list, std::fabs(stations[i]));
            if (found >= 0)
                list.removeAt(found);
        }
        drawStations(list, m_layoutStationData);
    }

    // 12. Distances between consecutive points.
    if (!visible(20))
        return 1;
    AcGeDoubleArray points;
    if (f.stationUse)
    {
        AcGeDoubleArray list;
        // Extra points take part just when the switch is on and the interval is positive.
        const int withPoints = f.pointUse != 0 && f.pointInterval > 0.0 ? 1 : 0;
        if (alignment != nullptr)
            alignment->getStationLength(list, 0, withPoints, f.pointInterval, kHundreds);
        else
            e1.getStationLength(list, 0, withPoints, f.pointInterval);
        // The signs must go before the sort below, which would otherwise put the extra points in
        // front of the whole stations.
        for (int i = 0; i < list.length(); ++i)
            points.append(std::fabs(list[i]));
    }
    if (designed1)
    {
        // These calls add to the points already collected; the order does not matter because the
        // list is sorted later.
        if (f.profile1UseVGP)
            profile1->getVGPStation(points, weeding, 0);
        if (f.profile1UsePVI)
            profile1->getPVIStation(points, weeding, 0);
    }
    if (designed2)
    {
        if (f.profile2UseVGP)
            profile2->getVGPStation(points, weeding, 0);
        if (f.profile2UsePVI)
            profile2->getPVIStation(points, weeding, 0);
    }
    if (f.stationDataUse && designed1)
        appendStationDataStations(profile1, stationDataNames, points);
    // Both ends of each equation become points, so that the stretch between them can be emptied
    // and skipped as a unit further down.
    if (f.equationUse == 0)
    {
        for (int k = 0; k < e1.count(); ++k)
        {
            points.append(e1.at(k).lengthFrom);
            points.append(e1.at(k).lengthTo);
        }
    }
    // Sorting is needed twice over: the duplicate removal compares neighbours, and each distance
    // is the difference of two neighbours.
    std::sort(points.begin(), points.end());
    removeNeighbourDuplicates(points, localTol);
    // Without the equation switch a cut station is one stretch: nothing between its two lengths.
    if (f.equationUse == 0)
    {
        for (int k = 0; k < e1.count(); ++k)
        {
            // For points 0, 100, 120, 140, 200 and an equation from 100 to 140, m is 1 and o is 3,
            // so index 2 (120) is removed. With o equal to m + 1 there is nothing in between.
            const int m = firstExactIndex(points, e1.at(k).lengthFrom);
            const int o = firstExactIndex(points, e1.at(k).lengthTo);
            if (m >= 0 && o > m + 1)
                points.removeSubArray(m + 1, o - 1);
        }
    }

    // Counted after the removals. distances[m] belongs to the stretch from point m - 1 to point m,
    // and the 0 at index 0 keeps both arrays aligned.
    const int count = points.length();
    AcGeDoubleArray distances;
    for (int m = 0; m < count; ++m)
    {
        double distance = m == 0 ? 0.0 : points[m] - points[m - 1];
        if (m > 0 && f.roundDistance)
            distance = vdutRoundDouble(distance, f.roundDistancePrecision);
        distances.append(distance);
    }
    // The rounded distances inside each whole station add up to its rounded length: the first
    // largest of them takes the residue (every pair of whole stations, the last one included).
    if (f.roundDistance && count > 1)
    {
        AcGeDoubleArray whole;
        if (alignment != nullptr)
            alignment->getStationLength(whole, 0, 0, 5.0, kHundreds);
        else
            e1.getStationLength(whole, 0, 0, 5.0);
        for (int i = 0; i + 1 < whole.length(); ++i)
        {
            // A pair of whole stations is adjusted just when both are among the points; with the
            // station switch off, many may be missing and their distances stay as rounded.
            const int i1 = vdgeFindDoubleInArray(points, whole[i], localTol);
            const int i2 = vdgeFindDoubleInArray(points, whole[i + 1], localTol);
            if (i1 < 0 || i2 <= i1)
                continue;
            // Points 0, 33.4, 66.8 and 100, rounded to whole units, give 33 + 33 + 33 = 99. The
            // station's rounded length is 100, so the residue of 1 goes to the first of the equal
            // distances, which becomes 34.
            double sum = 0.0;
            int largest = i1 + 1;
            for (int m = i1 + 1; m <= i2; ++m)
            {
                sum += distances[m];
                if (distances[m] > distances[largest])
                    largest = m;
            }
            const double rounded = vdutRoundDouble(whole[i + 1] - whole[i], f.roundDistancePrecision);
            if (!isEqual(rounded, sum, AcGeContext::gTol))
                distances[largest] += rounded - sum;
        }
    }

    d.muteDistance = f.muteDistance;
    // Exact comparison works for ends that were themselves copied from the equations into the
    // point list.
    auto isEquationStretch = [&](double from, double to) {
        for (int k = 0; k < e1.count(); ++k)
        {
            if (e1.at(k).lengthFrom == from && e1.at(k).lengthTo == to)
                return true;
        }
        return false;
    };
    for (int m = 1; m < count; ++m)
    {
        const double from = points[m - 1];
        const double to = points[m];
        const double width = std::fabs(frame.x(to) - frame.x(from));
        if (f.equationUse == 0 && isEquationStretch(from, to))
            continue;
        // A stretch is drawn whole or not at all: if one end lies outside the band's range, the
        // label is left out and not shortened.
        if (width < 0.001 || !view->isStationValid(from) || !view->isStationValid(to) || !inRangeOfBand(from) ||
            !inRangeOfBand(to))
            continue;
        d.startStation = std::max(from, frame.viewStart);
        d.endStation = std::min(to, frame.viewEnd);
        // Taken from the prepared array, so the label shows the rounded and balanced value, not
        // the difference of the two stations.
        d.distance = distances[m];
        d.leftX = frame.x(d.startStation);
        d.rightX = frame.x(d.endStation);
        if (frame.reversed)
            std::swap(d.leftX, d.rightX);
        // Inside a cut station the label keeps to the band's upper part.
        if (f.equationUse)
        {
            for (int k = 0; k < e1.count(); ++k)
            {
                const VdStStationEquation::Value record = e1.at(k);
                if (d.startStation >= record.lengthFrom && record.lengthTo >= d.endStation)
                {
                    // The setting is a fraction of the band height, not a number up to 100: with
                    // height 10 and 0.5 the label's lower edge lies 5 below the top.
                    d.bottomY = d.topY - f.distanceSDPercent * bandHeight;
                    break;
                }
            }
        }
        drawSelected(m_layoutDistance, true, width);
        // The context is shared, so the raised lower edge must be reset or the next distance label
        // would inherit it.
        d.bottomY = bottom;
    }
    return 1;
}
