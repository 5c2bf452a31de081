// The projection drawing of the profile-data band: one row of plain single-line texts on the
// band's middle line, as on a printed design sheet. Mode 0 writes kilometre posts and whole
// stations, mode 1 the elevations of profile 1, mode 2 the elevation differences of the two
// profiles, mode 3 the distances between the points and the lengths of cut stations. Elevation
// texts that would overlap a text placed before them are pushed sideways; distance and cut
// station texts that do not fit their stretch turn upright and then shrink, down to the style's
// minimum height.

#include "VdDbProfileViewBandStyleProfile.h"

#include "VdDbAlignment.h"
#include "VdDbProfile.h"
#include "VdDbProfileStationDataSet.h"
#include "VdDbProfileView.h"
#include "VdMtProfile.h"
#include "VdRsDisplayStyle.h"
#include "VdRsProfilePVI.h"
#include "VdRsProfileStationData.h"
#include "VdRsProfileStationDataValue.h"
#include "VdStStationEquation.h"
#include "VdStStationEquations.h"
#include "VdStValueDistance.h"
#include "VdStValueElevation.h"
#include "VdStValueInteger.h"
#include "VdStValueStation.h"

#include "db/AcDbExtents.h"
#include "db/AcDbText.h"
#include "ge/AcGeBoundBlock2d.h"
#include "ge/AcGeContext.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vdBandStyleProfileProj
{
// The value the profile and alignment queries below give when they have no elevation or converted
// length to offer.
constexpr double kNoValue = -1e20;
constexpr double kHalfPi = 1.57079632679489661923;

bool isNoValue(double value)
{
    // Doubles near 1e20 lie 16384 apart, so with a tolerance smaller than that this amounts to an
    // exact test, and no real elevation comes near it.
    return std::fabs(value - kNoValue) <= AcGeContext::gTol.equalPoint();
}

// Sorts the stations and drops every one equal within the tolerance to the one kept before it.
void sortAndMerge(AcGeDoubleArray& stations, double tolerance)
{
    // The stations are copied out first, because the same array is emptied and refilled below.
    std::vector<double> sorted(stations.begin(), stations.end());
    std::sort(sorted.begin(), sorted.end());
    stations.setLogicalLength(0);
    // The comparison is with the last station kept, not the last one seen. With a tolerance of
    // 0.01, the stations 10.000, 10.008 and 10.016 leave 10.000 and 10.016: the second is 0.008
    // away and goes, the third is 0.016 away and stays. The smallest of a close group survives
    // with its value unchanged.
    for (double station : sorted)
        if (stations.isEmpty() || std::fabs(station - stations.last()) > tolerance)
            stations.append(station);
}

// The first index of an entry exactly equal to the value, -1 when none.
int exactIndex(const AcGeDoubleArray& stations, double value)
{
    // Exact comparison is possible because sortAndMerge copies the stations it keeps without
    // altering them. A value that was merged into a neighbour gives -1.
    for (int i = 0; i < stations.length(); ++i)
        if (stations[i] == value)
            return i;
    return -1;
}

// The last index of the view in the profile's list of views, -1 when it is not listed.
int viewIndexIn(const VdDbProfile* profile, const VdDbProfileView* view)
{
    // The search does not stop at a match, so a later entry for the same view replaces an earlier
    // one.
    int found = -1;
    for (int i = 0; i < profile->viewCount(); ++i)
        if (profile->viewIdAt(i) == view->objectId())
            found = i;
    return found;
}

// One projection text: an AcDbText hung on its middle at a point of the band's middle line.
class ProjText
{
public:
    // Fixes the style, height and rotation that all contents placed later share. The database is
    // remembered because realigning the text needs it.
    ProjText(const AcDbObjectId& style, double height, double rotation, bool verticalMiddle, AcDbDatabase* database)
        : m_database(database)
    {
        // Comes first, so that the style and height set after it are the ones that stand.
        m_text.setDatabaseDefaults(database);
        m_text.setTextStyle(style);
        m_text.setHeight(height);
        m_text.setRotation(rotation);
        m_text.setHorizontalMode(AcDb::kTextMid);
        if (verticalMiddle)
            m_text.setVerticalMode(AcDb::kTextVertMid);
    }

    AcDbText& text() { return m_text; }

    // Can be called again and again on one object: it replaces the contents and the alignment
    // point, so a sideways push given to the previous text does not carry over. Rotation and
    // height do carry over.
    void place(const CString& contents, const AcGePoint3d& point)
    {
        // The text hangs on its alignment point, and its actual position depends on the size of
        // the contents. adjustAlignment therefore has to follow the changes; without it the
        // extents and the drawing would use the old position.
        m_text.setTextString(contents);
        m_text.setAlignmentPoint(point);
        m_text.adjustAlignment(m_database);
    }
    void setRotation(double rotation)
    {
        // Turning the text changes where it must start to stay centred, so it is realigned at once
        // and the extents can be read right after.
        m_text.setRotation(rotation);
        m_text.adjustAlignment(m_database);
    }
    void setHeight(double height)
    {
        m_text.setHeight(height);
        m_text.adjustAlignment(m_database);
    }
    void moveBy(double dx)
    {
        // The alignment point is moved, not the position, since the position is worked out again
        // from the alignment point.
        m_text.setAlignmentPoint(m_text.alignmentPoint() + AcGeVector3d(dx, 0.0, 0.0));
        m_text.adjustAlignment(m_database);
    }
    AcDbExtents extents() const
    {
        // Starts empty, so the result covers this text alone. It is measured at the current
        // contents, rotation and height, which means place() has to come before it.
        AcDbExtents extents;
        m_text.getGeomExtents(extents);
        return extents;
    }
    AcGeBoundBlock2d box() const
    {
        // Drops the z values, leaving an upright rectangle in the drawing plane that can be tested
        // for overlap with others.
        const AcDbExtents extents = this->extents();
        return AcGeBoundBlock2d().set(AcGePoint2d(extents.minPoint().x, extents.minPoint().y),
                                      AcGePoint2d(extents.maxPoint().x, extents.maxPoint().y));
    }
    // Drawn with the component's properties and traits.
    void draw(AcGiWorldDraw* draw, const VdRsDisplayStyle* display, VdDbProfileView* view)
    {
        // The text is drawn directly and is not added to the database. Properties and traits are
        // set anew for each drawing, as another component may have changed the traits in between.
        display->setEntityProperties(&m_text, view);
        display->setSubEntityTraits(&draw->subEntityTraits(), view);
        m_text.worldDraw(draw);
    }

private:
    AcDbText m_text;
    AcDbDatabase* m_database = nullptr;
};
} // namespace vdBandStyleProfileProj

// What every mode of one call works with.
struct VdDbProfileViewBandStyleProfile::BandProjContext
{
    AcGiWorldDraw* draw = nullptr;
    VdDbProfileView* view = nullptr;
    VdDbProfile* profile1 = nullptr;
    VdDbProfile* profile2 = nullptr;
    const AcArray<CString>* stationDataNames = nullptr;
    double bottom = 0.0;
    double top = 0.0;
    double middle = 0.0;
    double startStation = 0.0; // the band's range
    double endStation = 0.0;
    double tolerance = 0.0; // 10 to the power of minus the style's precision
    VdDbAlignment* alignment = nullptr; // the view's alignment, when one is bound
    VdStStationEquations equations;     // the alignment's work equations, or a plain stationing

    // The list of whole stations of 100 units.
    VdStStationEquation& wholeStations() { return equations[VdSt::kDelimiterDigit2]; }
    const VdStStationEquation& wholeStations() const { return equations[VdSt::kDelimiterDigit2]; }
    // Only the x of the result is used, so the elevation passed in does not matter.
    double x(double station) const { return view->transToAcad(station, 0.0, 0).x; }
    bool inView(double station) const
    {
        // Both ends of the view count as inside, even when rounding puts a station a hair beyond
        // them.
        const double tol = AcGeContext::gTol.equalPoint();
        const double first = view->startStation();
        const double last = view->endStation();
        return std::fabs(station - first) <= tol || std::fabs(station - last) <= tol ||
               (station > first && station < last);
    }
};

int VdDbProfileViewBandStyleProfile::drawBandProj(AcGiWorldDraw* draw, double bottom, VdDbProfileView* view,
                                                  VdDbProfile* profile1, VdDbProfile* profile2, double startStation,
                                                  double endStation, const AcArray<CString>* stationDataNames) const
{
    using namespace vdBandStyleProfileProj;
    assertReadEnabled();
    // Nothing to draw on or in: the call still reports 1, as it does after drawing.
    if (!draw || !view)
        return 1;
    BandProjContext context;
    context.draw = draw;
    context.view = view;
    context.profile1 = profile1;
    context.profile2 = profile2;
    context.stationDataNames = stationDataNames;
    context.bottom = bottom;
    context.top = bottom + height();
    context.middle = bottom + height() * 0.5;
    context.startStation = startStation;
    context.endStation = endStation;
    const int digits = precision() + 1;
    // Both branches give 10 to the power of minus the precision, using powers that are not
    // negative. Precision 2 makes digits 3 and 10 / 1000 = 0.01; precision -3 makes digits -2 and
    // 10 * 100 = 1000.
    context.tolerance = digits >= 0 ? 10.0 / std::pow(10.0, digits) : 10.0 * std::pow(10.0, -digits);
    // A static pointer shared through VdMtProfile. It must already refer to the alignment of this
    // view when the band is drawn, and it may be null.
    context.alignment = VdMtProfile::s_pAlignmentView;
    // The plain stationing is set up first, from 0 to the end of the view, so the modes always
    // find usable equations; the alignment's own replace it when there are some.
    context.equations.set(0.0, VdSt::kStationIncreasing, view->endStation(), 0);
    if (context.alignment && context.alignment->workEquations())
        context.equations = *context.alignment->workEquations();

    // A mode without a case here draws nothing.
    switch (projectGraphicMode())
    {
    case kProjGraphicStation:
        drawBandProjStation(context);
        break;
    case kProjGraphicElevation:
    case kProjGraphicElevationDifference:
        drawBandProjElevation(context);
        break;
    case kProjGraphicDistance:
        drawBandProjDistance(context);
        break;
    }
    return 1;
}

// Walks over the whole stations and writes one text at each: the kilometre number where a
// kilometre begins, otherwise the station. The two kinds have their own component, height and
// format, and either can be hidden alone.
void VdDbProfileViewBandStyleProfile::drawBandProjStation(const BandProjContext& context) const
{
    using namespace vdBandStyleProfileProj;
    VdRsDisplayStyle* kilometreDisplay = displayProjKilometre();
    VdRsDisplayStyle* stationDisplay = displayProjStation();
    const bool kilometreShown = kilometreDisplay && kilometreDisplay->visibleForDraw(context.view);
    const bool stationShown = stationDisplay && stationDisplay->visibleForDraw(context.view);
    if (!kilometreShown && !stationShown)
        return;
    AcDbDatabase* database = context.view->database();
    // One text object per kind serves the whole row, since place() resets contents and position.
    // They lie horizontally and, unlike those of the other modes, leave the vertical mode at its
    // default.
    ProjText stationText(textStyle(), projStationTextHeight(), 0.0, false, database);
    ProjText kilometreText(textStyle(), projKilometreTextHeight(), 0.0, false, database);
    const VdStValueStation stationValue(projStationFormat());
    const VdStValueInteger kilometreValue(projKilometreFormat());

    VdDbAlignment* alignment = context.alignment;
    AcGeDoubleArray stations;
    VdStStationEquations equations = context.equations;
    // The alignment is asked when there is one, since it knows its own stationing; the plain
    // equations serve only a view without an alignment.
    if (alignment)
        alignment->getStationLength(stations, 0, 0, 5.0, VdSt::kDelimiterDigit2);
    else
        equations[VdSt::kDelimiterDigit2].getStationLength(stations, 0, 0, 5.0);

    // Whole stations per kilometre: 1000 / the station index in station-index form, else 10.
    // A station index of 0 or less, or above 1000, makes no kilometre posts.
    const bool indexForm = alignment && alignment->useStationIndex();
    int ratio = 10;
    if (indexForm)
    {
        const double index = alignment->stationIndex();
        // A station index of 100 gives 10 whole stations per kilometre, one of 20 gives 50. The
        // range test also keeps the division away from zero.
        ratio = index > 0.0 && index <= 1000.0 ? static_cast<int>(1000.0 / index) : 0;
    }

    for (double entry : stations)
    {
        const double station = std::fabs(entry);
        if (!context.view->isStationValid(entry) || !inRange(entry, context.startStation, context.endStation))
            continue;
        int whole = 0;
        double rest = 0.0;
        const int converted =
            indexForm ? alignment->equations().externalStation(entry, whole, rest, alignment->stationIndex(),
                                                               AcGeContext::gTol)
                      : equations[VdSt::kDelimiterDigit2].externalStation(entry, whole, rest, AcGeContext::gTol);
        const AcGePoint3d point(context.x(station), context.middle, 0.0);
        // The test for a positive ratio must stand before the remainder, which would otherwise
        // divide by zero. With ratio 10, whole station 30 gives kilometre 3 and 31 gets a station
        // text; whole station 0 is kilometre 0. A station that cannot be converted counts as an
        // ordinary one.
        if (converted && ratio > 0 && whole % ratio == 0)
        {
            // Tested inside the branch, so that hiding the kilometre posts leaves their places
            // empty instead of putting a station text there.
            if (kilometreShown)
            {
                kilometreText.place(kilometreValue.valueString(whole / ratio), point);
                kilometreText.draw(context.draw, kilometreDisplay, context.view);
            }
        }
        else if (stationShown)
        {
            stationText.place(VdMtProfile::stationToStringView(station, &stationValue), point);
            stationText.draw(context.draw, stationDisplay, context.view);
        }
    }
}

// Collects candidate stations from all the sources switched on, sorts and merges them, then writes
// one upright text for each that has an elevation. Sources may repeat a station freely, because
// the merge comes before any drawing.
void VdDbProfileViewBandStyleProfile::drawBandProjElevation(const BandProjContext& context) const
{
    using namespace vdBandStyleProfileProj;
    const bool difference = projectGraphicMode() == kProjGraphicElevationDifference;
    VdRsDisplayStyle* display = difference ? displayProjElevationDifference() : displayProjElevation();
    VdDbProfile* profile1 = context.profile1;
    VdDbProfile* profile2 = context.profile2;
    // Profile 1 is needed in both modes, as the points and the elevations start from it. Profile 2
    // is required only for differences and is checked wherever else it is used.
    if (!display || !display->visibleForDraw(context.view) || !profile1 || (difference && !profile2))
        return;
    ProjText text(textStyle(), difference ? projElevationDifferenceTextHeight() : projElevationTextHeight(), kHalfPi,
                  true, context.view->database());
    VdStValueElevation value;
    value.setFormatString(difference ? projElevationDifferenceFormat() : projElevationFormat());

    // The points, in the order the switches name them.
    AcGeDoubleArray points;
    if (projPointStart())
        points.append(profile1->startStation());
    if (projPointEnd())
        points.append(profile1->endStation());
    VdDbAlignment* alignment = context.alignment;
    if (alignment && (projPointKilometre() || projPointStationMajor() || projPointStationMinor()))
    {
        // The sign of a mark carries its kind: zero or more is a major station, a negative one is
        // a minor station at the same distance. So -125 adds a point at 125, and only if minor
        // stations are switched on.
        AcGeDoubleArray marks;
        alignment->getStationLength(marks, 0, 1, projPointStationMinorStep(), VdSt::kDelimiterDigit2);
        const bool borrowed = alignment->useStationAlignment() != 0;
        for (double mark : marks)
        {
            if (projPointKilometre() && mark >= 0.0)
            {
                // When the stationing comes from another alignment, the mark is first converted to
                // a length there. A mark without a counterpart gives kNoValue and is passed over.
                const double length = borrowed ? alignment->convertLength(mark, 1) : mark;
                if (length == kNoValue)
                    continue;
                int whole = 0;
                double rest = 0.0;
                int converted = 0;
                if (!borrowed && alignment->useStationIndex())
                    converted = alignment->equations().externalStation(length, whole, rest, alignment->stationIndex(),
                                                                       AcGeContext::gTol);
                else if (borrowed && alignment->stationAlignmentUseStationIndex())
                    converted = alignment->stationAlignmentEquations().externalStation(
                        length, whole, rest, alignment->stationAlignmentStationIndex(), AcGeContext::gTol);
                else
                    converted = alignment->equations()[VdSt::kDelimiterDigit2].externalStation(mark, whole, rest,
                                                                                              AcGeContext::gTol);
                // With whole stations of 100 units, a mark at 2000 is whole station 20 and is
                // taken, while 2100 is 21 and is not. The same mark may be added again as a major
                // station just below; the merge removes the repeat.
                if (converted && whole % 10 == 0)
                    points.append(mark);
            }
            if (projPointStationMajor() && mark >= 0.0)
                points.append(mark);
            if (projPointStationMinor() && mark < 0.0)
                points.append(-mark);
        }
    }
    if (projPointPVIProfile1())
        profile1->getPVIStation(points, 0.0, 0);
    if (projPointPVIProfile2() && profile2)
        profile2->getPVIStation(points, 0.0, 0);
    AcGePoint2dArray vertices;
    if (projPointVGProfile1())
        profile1->getVGPoints(vertices);
    if (projPointVGProfile2() && profile2)
        profile2->getVGPoints(vertices);
    // Both profiles' vertices are stations in x and elevations in y; only the station matters,
    // since the elevation is read from the profile later.
    for (const AcGePoint2d& vertex : vertices)
        points.append(vertex.x);
    if (projPointIntersect() && profile2)
    {
        AcGePoint3dArray crossings;
        // viewIndexIn counts from 0 and the call is given that index plus 1, so the first view
        // goes in as 1 and a view that is not listed as 0. The crossings come back in drawing
        // coordinates and are turned into stations below.
        if (profile1->intersectWith(profile2, AcDb::kOnBothOperands, crossings,
                                    viewIndexIn(profile1, context.view) + 1,
                                    viewIndexIn(profile2, context.view) + 1) == Acad::eOk)
            for (const AcGePoint3d& crossing : crossings)
                points.append(context.view->transToStEl(crossing, 0).x);
    }
    AcGePoint2dArray extrema;
    if (projPointExtremumProfile1())
        profile1->getExtremumPoints(extrema);
    if (projPointExtremumProfile2() && profile2)
        profile2->getExtremumPoints(extrema);
    for (const AcGePoint2d& extremum : extrema)
        points.append(extremum.x);
    if (projPointStationData() && context.stationDataNames)
        for (const CString& name : *context.stationDataNames)
        {
            // A name that profile 1 has no series for is skipped; the names are a list for the
            // whole band, not a promise about this profile.
            const VdRsProfileStationData* series = profile1->stationDataSet().at(name);
            if (!series)
                continue;
            for (int i = 0; i < series->count(); ++i)
            {
                const VdRsProfileStationDataValue* item = series->at(i);
                if (!item || !item->visibility())
                    continue;
                // A range contributes its two ends and nothing in between.
                if (series->isValueRange())
                {
                    points.append(item->realStartStation(profile1));
                    points.append(item->realEndStation(profile1));
                }
                else
                    points.append(item->realStation(profile1));
            }
        }
    // The merge spares the row double texts where sources meet, for instance a PVI on a whole
    // station. The sorting fixes the order of placing, on which the pushing aside below depends.
    sortAndMerge(points, context.tolerance);

    // The PVI range of a profile; 0 to 0 without PVIs.
    auto covers = [](const VdDbProfile* profile, double station) {
        const VdRsProfilePVI* first = profile->pviFirst();
        const VdRsProfilePVI* last = profile->pviLast();
        const double from = first ? first->station() : 0.0;
        const double to = last ? last->station() : 0.0;
        return from <= station && station <= to;
    };

    // Each text is pushed aside by the boxes placed before it that it meets, tested with its
    // box from before any push; the pushes add up.
    const double distance = projMinTextDist();
    std::vector<AcGeBoundBlock2d> placed;
    placed.reserve(static_cast<std::size_t>(points.length()));
    for (double station : points)
    {
        if (!context.inView(station) || !inRange(station, context.startStation, context.endStation))
            continue;
        // Profile 2, when present, has to cover the station even in plain elevation mode, so the
        // row ends where the shorter of the two profiles ends. A profile without PVIs covers
        // station 0 alone.
        if (!covers(profile1, station) || (profile2 && !covers(profile2, station)))
            continue;
        double elevation = profile1->elevationAt(station);
        // Tested before the subtraction, because afterwards a missing elevation could no longer be
        // told from a number.
        if (isNoValue(elevation))
            continue;
        if (difference)
        {
            const double other = profile2->elevationAt(station);
            if (isNoValue(other))
                continue;
            elevation -= other;
        }
        text.place(value.valueString(elevation), AcGePoint3d(context.x(station), context.middle, 0.0));
        // Read right after placing, so it is the box at the station itself; the loop compares this
        // unmoved box with every earlier one.
        const AcGeBoundBlock2d box = text.box();
        const double minX = box.minPoint().x;
        const double maxX = box.maxPoint().x;
        double shift = 0.0;
        for (const AcGeBoundBlock2d& other : placed)
        {
            if (box.isDisjoint(other))
                continue;
            const double otherMin = other.minPoint().x;
            const double otherMax = other.maxPoint().x;
            // A text from 10 to 12 meets a placed box from 9 to 11: its left end is inside, so it
            // gets 11 - 10 = 1 to the right. A second box from 11.5 to 14 holds its right end and
            // takes back 12 - 11.5 = 0.5. The text moves by 0.5 in total.
            if (minX >= otherMin && otherMax >= minX)
                shift += otherMax - minX;
            else if (maxX >= otherMin && otherMax >= maxX)
                shift -= maxX - otherMin;
        }
        if (shift != 0.0)
            text.moveBy(shift);
        text.draw(context.draw, display, context.view);
        // The box is taken after the push and grown by the minimum distance, so the gap is built
        // into the stored boxes. With a distance of 0.5, a text from 10 to 12 is stored as 9.5 to
        // 12.5, and a next one starting at 12.2 is pushed 0.3 to start at 12.5.
        placed.push_back(text.box().swell(distance));
    }
}

// Works in two passes over one list of stations: first the ordinary stretches between neighbours,
// then the cut stations. The list is prepared so that a shown cut station is exactly one pair of
// neighbours, which the first pass can recognise and leave to the second.
void VdDbProfileViewBandStyleProfile::drawBandProjDistance(const BandProjContext& context) const
{
    using namespace vdBandStyleProfileProj;
    VdDbProfileView* view = context.view;
    VdRsDisplayStyle* labelDisplay = displayProjDistanceLabel();
    VdRsDisplayStyle* borderDisplay = displayProjDistanceBorder();
    VdRsDisplayStyle* cutLabelDisplay = displayProjEquationLabel();
    VdRsDisplayStyle* cutBorderDisplay = displayProjEquationBorder();
    const auto shown = [view](const VdRsDisplayStyle* display) { return display && display->visibleForDraw(view); };
    const bool labels = shown(labelDisplay);
    const bool borders = shown(borderDisplay);
    const bool cutLabels = shown(cutLabelDisplay);
    const bool cutBorders = shown(cutBorderDisplay);
    // The two distance components decide whether the mode runs at all; the cut station components
    // add to it and do not start it alone.
    if (!labels && !borders)
        return;
    VdDbProfile* profile1 = context.profile1;
    VdDbProfile* profile2 = context.profile2;
    if ((profile1 && profile1->profileType() == VdPf::kProfileSuperimposed) ||
        (profile2 && profile2->profileType() == VdPf::kProfileSuperimposed))
        return;

    // The stations: whole stations, the vertical geometry and PVIs of both profiles and both
    // ends of every cut station.
    VdStStationEquations equations = context.equations;
    // Refers into the local copy made above, which has to stay alive as long as this reference is
    // used.
    VdStStationEquation& cuts = equations[VdSt::kDelimiterDigit2];
    AcGeDoubleArray stations;
    if (context.alignment)
        context.alignment->getStationLength(stations, 0, 0, 5.0, VdSt::kDelimiterDigit2);
    else
        cuts.getStationLength(stations, 0, 0, 5.0);
    // The signs are dropped before sorting, so that the order is the order along the profile.
    for (double& station : stations)
        station = std::fabs(station);
    for (VdDbProfile* profile : {profile1, profile2})
        if (profile)
        {
            profile->getVGPStation(stations, 0.0, 0);
            profile->getPVIStation(stations, 0.0, 0);
        }
    std::vector<VdStStationEquation::Value> records;
    for (int i = 0; i < cuts.count(); ++i)
        records.push_back(cuts.at(i));
    for (const VdStStationEquation::Value& record : records)
    {
        // Both ends go in, so that the cut station can be found in the list again by exactIndex.
        stations.append(record.lengthFrom);
        stations.append(record.lengthTo);
    }
    sortAndMerge(stations, context.tolerance);

    // A shown cut station is one stretch: the stations inside it go.
    const bool cutsShown = cutLabels || cutBorders;
    if (cutsShown)
        for (const VdStStationEquation::Value& record : records)
        {
            // Looked up afresh for each record, since removing the stations of an earlier record
            // moves the indices behind it.
            const int from = exactIndex(stations, record.lengthFrom);
            const int to = exactIndex(stations, record.lengthTo);
            // The removal includes both indices given. With the ends at 3 and 6, entries 4 and 5
            // go; ends that are already neighbours leave nothing to remove. An end that is not in
            // the list also leaves the list as it is.
            if (from >= 0 && to > from + 1)
                stations.removeSubArray(from + 1, to - 1);
        }
    const auto isCut = [&records](double from, double to) {
        // Compares exactly, since the neighbours in the list and the ends in the records are the
        // same unaltered numbers.
        for (const VdStStationEquation::Value& record : records)
            if (record.lengthFrom == from && record.lengthTo == to)
                return true;
        return false;
    };

    const double tol = context.tolerance;
    const double gap = projMinTextDist();
    const bool reversed = view->isGraphReversed() != 0;
    AcDbDatabase* database = view->database();
    AcGiSubEntityTraits& traits = context.draw->subEntityTraits();
    // The stretch between two stations as it is drawn: clamped to the view, left and right in
    // the drawing; false when it is not drawn.
    struct Stretch
    {
        double from = 0.0;
        double to = 0.0;
        double left = 0.0;
        double right = 0.0;
        double middle = 0.0;
    };
    const auto stretchOf = [&](double from, double to, Stretch& stretch) {
        // A stretch narrower than 0.001 in the drawing is dropped, and so is one with either end
        // invalid for the view or outside the band's range. The stretch is not filled in then, so
        // callers must not read it after false.
        if (std::fabs(context.x(to) - context.x(from)) < 0.001 || !view->isStationValid(from) ||
            !view->isStationValid(to) || !inRange(from, context.startStation, context.endStation) ||
            !inRange(to, context.startStation, context.endStation))
            return false;
        stretch.from = std::max(from, view->startStation());
        stretch.to = std::min(to, view->endStation());
        const double x1 = context.x(stretch.from);
        const double x2 = context.x(stretch.to);
        stretch.middle = (x1 + x2) / 2.0;
        // In a reversed view stations run from right to left. A start at x 50 and an end at x 30
        // give left 30 and right 50, so the fitting and the joining lines need not know the
        // direction.
        stretch.left = reversed ? x2 : x1;
        stretch.right = reversed ? x1 : x2;
        return true;
    };
    const auto drawTicks = [&](const Stretch& stretch) {
        drawLine(context.draw, AcGePoint2d(stretch.left, context.bottom), AcGePoint2d(stretch.left, context.top));
        drawLine(context.draw, AcGePoint2d(stretch.right, context.bottom), AcGePoint2d(stretch.right, context.top));
    };
    // Upright when the text reaches over the left border's gap, then smaller; false when it
    // would be at or under the minimum height.
    const auto fit = [&](ProjText& text, double fullHeight, double limit) {
        // Only the left side is tested: the text is centred in the stretch, so what holds on the
        // left holds on the right. The text must already be placed, and it keeps whatever rotation
        // and height this function last gave it.
        if (limit <= text.extents().minPoint().x)
            return true;
        text.setRotation(kHalfPi);
        const double minX = text.extents().minPoint().x;
        if (limit <= minX)
            return true;
        // The height loses as much as the upright text still reaches over the limit. Height 2.5,
        // limit 10.5 and a left edge at 10.2 give 2.5 - 0.3 = 2.2, which is used if the minimum
        // height is 1.8 and refused if it is 2.2.
        const double reduced = fullHeight - (limit - minX);
        if (reduced <= projMinTextHeight())
            return false;
        text.setHeight(reduced);
        return true;
    };

    const VdStValueDistance distanceValue(projDistanceFormat());
    // Starts at 1 because each step looks back at the station before it; with fewer than two
    // stations nothing is drawn.
    for (int i = 1; i < stations.length(); ++i)
    {
        Stretch stretch;
        // The cut test runs first, so a shown cut station is not also drawn as an ordinary
        // stretch. With the cut components hidden, it is treated like any other.
        if ((cutsShown && isCut(stations[i - 1], stations[i])) || !stretchOf(stations[i - 1], stations[i], stretch))
            continue;
        if (borders)
        {
            borderDisplay->setSubEntityTraits(&traits, view);
            drawTicks(stretch);
        }
        // Measured between the clamped ends, so the number matches the part of the stretch that is
        // drawn.
        const double length = stretch.to - stretch.from;
        // A full stretch of 100 units keeps its borders but gets no number; only the odd lengths
        // are written. With a tolerance of 0.01, 99.995 counts as full and 87.5 is labelled.
        if (!labels || std::fabs(length - 100.0) <= tol)
            continue;
        // A new text for each stretch, because fit() may turn and shrink it, and the next one has
        // to begin horizontal and at full height.
        ProjText text(textStyle(), projDistanceTextHeight(), 0.0, true, database);
        text.place(distanceValue.valueString(length), AcGePoint3d(stretch.middle, context.middle, 0.0));
        // Without borders there is nothing to collide with, so the label is drawn as placed. With
        // borders, a label that would become too small is left out and its borders remain.
        if (borders && !fit(text, projDistanceTextHeight(), stretch.left + gap))
            continue;
        text.draw(context.draw, labelDisplay, view);
    }

    if (!cutsShown)
        return;
    const VdStValueDistance cutValue(projEquationFormat());
    for (const VdStStationEquation::Value& record : records)
    {
        Stretch stretch;
        if (!stretchOf(record.lengthFrom, record.lengthTo, stretch))
            continue;
        if (cutBorders)
        {
            cutBorderDisplay->setSubEntityTraits(&traits, view);
            drawTicks(stretch);
        }
        if (!cutLabels)
            continue;
        ProjText text(textStyle(), projEquationTextHeight(), 0.0, true, database);
        // Uses the record's own ends and not the clamped stretch, so the label gives the full
        // length of the cut station.
        text.place(cutValue.valueString(std::fabs(record.lengthTo - record.lengthFrom)),
                   AcGePoint3d(stretch.middle, context.middle, 0.0));
        // The additional 0.5 leaves room for the joining lines, which end 0.5 outside the text.
        // With the left border at 20 and a gap of 1 the text starts at 21.5 or later, so the lines
        // still end a full gap from the border.
        const bool fits = !cutBorders || fit(text, projEquationTextHeight(), stretch.left + gap + 0.5);
        // Set here as well as in the text's own drawing, since the lines below are drawn even when
        // the text is left out.
        cutLabelDisplay->setSubEntityTraits(&traits, view);
        // Without a text both corners stay on the middle point, and the four lines run to a small
        // square around it: for a middle of 50 and 5, from 49.5 and 4.5 to 50.5 and 5.5.
        AcGePoint3d low(stretch.middle, context.middle, 0.0);
        AcGePoint3d high = low;
        if (fits)
        {
            text.draw(context.draw, cutLabelDisplay, view);
            const AcDbExtents extents = text.extents();
            low = extents.minPoint();
            high = extents.maxPoint();
        }
        // The cut station's corners joined to the text's box, 0.5 around it.
        drawLine(context.draw, AcGePoint2d(stretch.left, context.bottom), AcGePoint2d(low.x - 0.5, low.y - 0.5));
        drawLine(context.draw, AcGePoint2d(stretch.left, context.top), AcGePoint2d(low.x - 0.5, high.y + 0.5));
        drawLine(context.draw, AcGePoint2d(stretch.right, context.bottom), AcGePoint2d(high.x + 0.5, low.y - 0.5));
        drawLine(context.draw, AcGePoint2d(stretch.right, context.top), AcGePoint2d(high.x + 0.5, high.y + 0.5));
    }
}
