// The profile-data band's label layouts: the seven connect routines (value list and anchors of
// each group of layouts) and the callbacks that answer the layouts from the label context
// `layout_data`, which the full drawing fills before each layout it draws.

#include "VdDbProfileViewBandStyleProfile.h"

#include "VdAgConstants.h"
#include "VdDbProfile.h"
#include "VdMtProfile.h"
#include "VdPf.h"
#include "VdPfConstants.h"
#include "VdRsProfilePVI.h"
#include "VdStValue.h"
#include "vdbsCompare.h"
#include "vdstRoundFunctions.h"
#include "vdstValueFunctions.h"

#include "db/AcDbHostApplicationServices.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGeTol.h"
#include "mfc/COleVariant.h"

#include <cmath>
#include <initializer_list>

// Pairs the names a label layout may show with the code that answers them. A connect routine
// registers two static callbacks on the layout, then appends default values and anchors to its
// feature data; later a callback receives one of those names and finds the answer by comparison.
// The callbacks have no object to ask, so this one static context supplies the profiles, stations
// and box edges, and it must describe the current label before that label is evaluated. A return
// of 0 means there is no value to show.
VdDbProfileViewBandStyleProfile::LayoutData VdDbProfileViewBandStyleProfile::layout_data;

namespace vdDbProfileViewBandStyleProfileLabels
{
// Marks a missing elevation or area. The helpers below test for it with ==, not within a
// tolerance.
constexpr double kUndefined = -1e20;

struct ValueDef
{
    VdSt::ValueType type;
    // A reference, so building a list copies no string. The string has to outlive the appendValues
    // call, as the g_strPf names do.
    const CString& name;
};

// The point layouts offer the middle of the top, middle and bottom line; segments the grid.
constexpr unsigned long kPointAnchors[] = {81, 84, 87};

// Turns each pair into a default value of that type under that name, in list order. A name belongs
// in a list only if the callback connected to the same layout answers it; otherwise the label
// offers a value that never gets filled.
void appendValues(VdStFeatureData& data, std::initializer_list<ValueDef> values)
{
    for (const ValueDef& value : values)
        data.valueAppend(vdstDefaultValue(value.type, value.name.GetString(), nullptr), 1);
}

// Fetched on each use rather than kept, because the host can switch the working database between
// two calls.
AcDbDatabase* workingDatabase()
{
    return acdbHostApplicationServices()->workingDatabase();
}

// The elevation of a profile at the station; -1e20 without a profile or outside it.
double elevation(const VdDbProfile* profile, double station)
{
    return profile != nullptr ? profile->elevationAt(station) : kUndefined;
}

// Takes the area between the two stations. Without a profile it gives the same marker as
// elevation(), so answerDefined() can handle both alike.
double area(const VdDbProfile* profile, double station1, double station2)
{
    return profile != nullptr ? profile->areaAt(station1, station2, 0.0) : kUndefined;
}

// Stores the number and returns 1 in one step, so a callback can finish with a single return
// statement.
int answer(COleVariant& value, double number)
{
    value = number;
    return 1;
}

// The text form, used for stations, which leave the callbacks already formatted.
int answer(COleVariant& value, const CString& text)
{
    value = text;
    return 1;
}

// A defined number, or no value.
int answerDefined(COleVariant& value, double number)
{
    // The marker is turned into a return of 0 here, so it does not reach a label as a huge
    // negative number.
    return number == kUndefined ? 0 : answer(value, number);
}

// a - b when both are defined, else no value.
int answerDifference(COleVariant& value, double a, double b)
{
    // The operands are tested, not the result: 100 - (-1e20) would give about +1e20 and two
    // missing values would give 0, and both would pass for real numbers.
    return a == kUndefined || b == kUndefined ? 0 : answer(value, a - b);
}
} // namespace vdDbProfileViewBandStyleProfileLabels

// --- Connect routines ---

void VdDbProfileViewBandStyleProfile::connectToLayoutStation(VdRsLabelLayout* layout, const CString& caption)
{
    using namespace vdDbProfileViewBandStyleProfileLabels;
    // layout_FeatureGetValue is shared by all the layouts except the PVI one. A name it answers
    // can be offered by any of them, provided the context is filled with the data behind that
    // name.
    connectLayout(*layout, caption, VdPf::kDrawLabelBoth, layout_FeatureGetLocation, layout_FeatureGetValue);
    VdStFeatureData& data = layout->featureData();
    appendValues(data, {{VdSt::kValueStation, g_strPfValueStationValue},
                        {VdSt::kValueElevation, g_strPfValueProfile1Elevation},
                        {VdSt::kValueElevation, g_strPfValueProfile2Elevation},
                        {VdSt::kValueElevation, g_strPfValueProfile1MinusProfile2},
                        {VdSt::kValueElevation, g_strPfValueProfile2MinusProfile1},
                        {VdSt::kValueDistance, g_strPfValueEquationDifferenceValue}});
    for (unsigned long anchor : kPointAnchors)
        appendGridAnchor(data, anchor);
}

// Offers the values of the station layout plus the kilometre number, an integer the callback reads
// from the context instead of working it out from the station.
void VdDbProfileViewBandStyleProfile::connectToLayoutKilometre(VdRsLabelLayout* layout, const CString& caption)
{
    using namespace vdDbProfileViewBandStyleProfileLabels;
    connectLayout(*layout, caption, VdPf::kDrawLabelBoth, layout_FeatureGetLocation, layout_FeatureGetValue);
    VdStFeatureData& data = layout->featureData();
    appendValues(data, {{VdSt::kValueStation, g_strPfValueStationValue},
                        {VdSt::kValueInteger, g_strPfValueBandKilometre},
                        {VdSt::kValueElevation, g_strPfValueProfile1Elevation},
                        {VdSt::kValueElevation, g_strPfValueProfile2Elevation},
                        {VdSt::kValueElevation, g_strPfValueProfile1MinusProfile2},
                        {VdSt::kValueElevation, g_strPfValueProfile2MinusProfile1},
                        {VdSt::kValueDistance, g_strPfValueEquationDifferenceValue}});
    for (unsigned long anchor : kPointAnchors)
        appendGridAnchor(data, anchor);
}

// The plain point list: it has the station layout's values without the equation difference value.
void VdDbProfileViewBandStyleProfile::connectToLayout(VdRsLabelLayout* layout, const CString& caption)
{
    using namespace vdDbProfileViewBandStyleProfileLabels;
    connectLayout(*layout, caption, VdPf::kDrawLabelBoth, layout_FeatureGetLocation, layout_FeatureGetValue);
    VdStFeatureData& data = layout->featureData();
    appendValues(data, {{VdSt::kValueStation, g_strPfValueStationValue},
                        {VdSt::kValueElevation, g_strPfValueProfile1Elevation},
                        {VdSt::kValueElevation, g_strPfValueProfile2Elevation},
                        {VdSt::kValueElevation, g_strPfValueProfile1MinusProfile2},
                        {VdSt::kValueElevation, g_strPfValueProfile2MinusProfile1}});
    for (unsigned long anchor : kPointAnchors)
        appendGridAnchor(data, anchor);
}

// Describes a stretch and not a point, hence a start and an end station instead of one station,
// and the whole anchor grid instead of the three middle anchors.
void VdDbProfileViewBandStyleProfile::connectToLayoutEquation(VdRsLabelLayout* layout, const CString& caption)
{
    using namespace vdDbProfileViewBandStyleProfileLabels;
    connectLayout(*layout, caption, VdPf::kDrawLabelBoth, layout_FeatureGetLocation, layout_FeatureGetValue);
    VdStFeatureData& data = layout->featureData();
    appendValues(data, {{VdSt::kValueStation, g_strPfValueBandStartStation},
                        {VdSt::kValueStation, g_strPfValueBandEndStation},
                        {VdSt::kValueDistance, g_strPfValueEquationCutLength}});
    appendGridAnchors(data);
}

// The three lengths are independent context fields. The callback does not derive the difference
// from the other two, so whoever fills the context must keep them consistent.
void VdDbProfileViewBandStyleProfile::connectToLayoutIrregular(VdRsLabelLayout* layout, const CString& caption)
{
    using namespace vdDbProfileViewBandStyleProfileLabels;
    connectLayout(*layout, caption, VdPf::kDrawLabelBoth, layout_FeatureGetLocation, layout_FeatureGetValue);
    VdStFeatureData& data = layout->featureData();
    appendValues(data, {{VdSt::kValueStation, g_strPfValueBandStartStation},
                        {VdSt::kValueStation, g_strPfValueBandEndStation},
                        {VdSt::kValueDistance, g_strPfValueEquationIrregularLength},
                        {VdSt::kValueDistance, g_strPfValueEquationLengthDifference},
                        {VdSt::kValueDistance, g_strPfValueEquationMainLength}});
    appendGridAnchors(data);
}

// Areas are measured between the same start and end station that the label can show. Only the
// distance can be muted; for a muted stretch the areas are still answered.
void VdDbProfileViewBandStyleProfile::connectToLayoutDistance(VdRsLabelLayout* layout, const CString& caption)
{
    using namespace vdDbProfileViewBandStyleProfileLabels;
    connectLayout(*layout, caption, VdPf::kDrawLabelBoth, layout_FeatureGetLocation, layout_FeatureGetValue);
    VdStFeatureData& data = layout->featureData();
    appendValues(data, {{VdSt::kValueStation, g_strPfValueBandStartStation},
                        {VdSt::kValueStation, g_strPfValueBandEndStation},
                        {VdSt::kValueDistance, g_strPfValueBandDistance},
                        {VdSt::kValueDouble, g_strPfValueAreaProfile1},
                        {VdSt::kValueDouble, g_strPfValueAreaProfile2},
                        {VdSt::kValueDouble, g_strPfValueAreaProfile1MinusProfile2},
                        {VdSt::kValueDouble, g_strPfValueAreaProfile2MinusProfile1}});
    appendGridAnchors(data);
}

// The one layout with its own value callback. In its names "this" is the profile that owns the PVI
// and "other" is the second profile of the band, whichever number each of them has.
void VdDbProfileViewBandStyleProfile::connectToLayoutPVI(VdRsLabelLayout* layout, const CString& caption)
{
    using namespace vdDbProfileViewBandStyleProfileLabels;
    connectLayout(*layout, caption, VdPf::kDrawLabelBoth, layout_FeatureGetLocation, layout_FeatureGetValuePVI);
    VdStFeatureData& data = layout->featureData();
    appendValues(data, {{VdSt::kValueInteger, g_strPfValuePVINumber},
                        {VdSt::kValueStation, g_strPfValuePVIStation},
                        {VdSt::kValueElevation, g_strPfValuePVIElevation},
                        {VdSt::kValueElevation, g_strPfValueCurveElevation},
                        {VdSt::kValueGrade, g_strPfValueGradeIn},
                        {VdSt::kValueGrade, g_strPfValueGradeOut},
                        {VdSt::kValueGrade, g_strPfValueGradeChange},
                        {VdSt::kValueElevation, g_strPfValuePVIOtherElevation},
                        {VdSt::kValueElevation, g_strPfValuePVIThisMinusOther},
                        {VdSt::kValueElevation, g_strPfValuePVIOtherMinusThis}});
    for (unsigned long anchor : kPointAnchors)
        appendGridAnchor(data, anchor);
}

// --- Callbacks ---

int VdDbProfileViewBandStyleProfile::layout_FeatureGetLocation(unsigned long anchor, AcGePoint2d& point,
                                                               const VdRsLabelEntity* /*entity*/)
{
    // The middle lies between the two ends, whichever of them is the larger.
    const LayoutData& d = layout_data;
    // The result of gridAnchorPoint is passed on unchanged. Only the box edges in the context
    // count, so they have to be set for the current label; the label entity plays no part.
    return gridAnchorPoint(anchor, d.leftX, d.rightX, d.bottomY, d.topY, point);
}

// Tests the names one after another and returns at the first match. The format is used for
// stations only, which are answered as finished text; elevations, areas and lengths go out as
// plain numbers. A name that matches nothing reaches the last return and gives no value.
int VdDbProfileViewBandStyleProfile::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                            const VdStValue* format)
{
    using namespace vdDbProfileViewBandStyleProfileLabels;
    const LayoutData& d = layout_data;
    if (name == g_strPfValueStationValue)
        return answer(value, VdMtProfile::stationToStringView(d.station, format));
    if (name == g_strPfValueProfile1Elevation)
        return answerDefined(value, elevation(d.profile1, d.station));
    if (name == g_strPfValueProfile2Elevation)
        return answerDefined(value, elevation(d.profile2, d.station));
    if (name == g_strPfValueProfile1MinusProfile2 || name == g_strPfValueProfile2MinusProfile1)
    {
        // Both profiles are dereferenced below without the null check that elevation() makes, so
        // this test has to come first.
        if (d.profile1 == nullptr || d.profile2 == nullptr)
            return 0;
        AcDbDatabase* db = workingDatabase();
        // Each elevation is rounded before the subtraction, so the difference belongs to the
        // rounded elevations. If the rounding is to two decimals, 12.344 and 10.336 become 12.34
        // and 10.34 and give 2.00, while the raw difference 2.008 would round to 2.01.
        const double e1 = vdstRoundProfileElevation(d.profile1->elevationAt(d.station), db);
        const double e2 = vdstRoundProfileElevation(d.profile2->elevationAt(d.station), db);
        return name == g_strPfValueProfile1MinusProfile2 ? answerDifference(value, e1, e2)
                                                         : answerDifference(value, e2, e1);
    }
    // Areas use startStation and endStation; the single station of the point layouts has no
    // influence on them.
    if (name == g_strPfValueAreaProfile1)
        return answerDefined(value, area(d.profile1, d.startStation, d.endStation));
    if (name == g_strPfValueAreaProfile2)
        return answerDefined(value, area(d.profile2, d.startStation, d.endStation));
    if (name == g_strPfValueAreaProfile1MinusProfile2 || name == g_strPfValueAreaProfile2MinusProfile1)
    {
        if (d.profile1 == nullptr || d.profile2 == nullptr)
            return 0;
        const double a1 = area(d.profile1, d.startStation, d.endStation);
        const double a2 = area(d.profile2, d.startStation, d.endStation);
        return name == g_strPfValueAreaProfile1MinusProfile2 ? answerDifference(value, a1, a2)
                                                             : answerDifference(value, a2, a1);
    }
    if (name == g_strPfValueBandStartStation)
        return answer(value, VdMtProfile::stationToStringView(d.startStation, format));
    if (name == g_strPfValueBandEndStation)
        return answer(value, VdMtProfile::stationToStringView(d.endStation, format));
    if (name == g_strPfValueBandDistance)
    {
        AcGeTol tol;
        tol.setEqualPoint(d.tolerance);
        // A distance equal to muteDistance within the context's tolerance is left blank. With a
        // mute distance of 100 and a tolerance of 0.01, 100.004 gives no value and 87.5 is
        // answered.
        return isEqual(d.distance, d.muteDistance, tol) ? 0 : answer(value, d.distance);
    }
    if (name == g_strPfValueBandKilometre)
    {
        // The cast selects the variant's long integer assignment, matching the integer type under
        // which the name was offered.
        value = static_cast<LONG>(d.kilometreNumber);
        return 1;
    }
    if (name == g_strPfValueEquationCutLength)
        return answer(value, d.cutLength);
    if (name == g_strPfValueEquationIrregularLength)
        return answer(value, d.irregularLength);
    if (name == g_strPfValueEquationLengthDifference)
        return answer(value, d.lengthDifference);
    if (name == g_strPfValueEquationMainLength)
        return answer(value, d.mainLength);
    if (name == g_strPfValueEquationDifferenceValue)
    {
        // Negative elevations are shown as their complement to 100.
        const double e = elevation(d.profile1, d.station);
        if (e == kUndefined)
            return 0;
        // An elevation of -3.25 is answered as 100 - 3.25 = 96.75, while 3.25 stays 3.25.
        return answer(value, e < 0.0 ? 100.0 - std::fabs(e) : e);
    }
    return 0;
}

// Answers for one PVI, the one at pviIndex in pviProfile. The context is checked before the name
// is looked at, so an unusable context gives 0 for every name.
int VdDbProfileViewBandStyleProfile::layout_FeatureGetValuePVI(const CString& name, COleVariant& value,
                                                               const VdStValue* format)
{
    using namespace vdDbProfileViewBandStyleProfileLabels;
    const LayoutData& d = layout_data;
    VdDbProfile* profile = d.pviProfile;
    // The index counts from 0: with 5 PVIs, 0 to 4 pass and 5 is refused.
    if (profile == nullptr || d.pviIndex < 0 || d.pviIndex >= profile->pviCount())
        return 0;
    const VdRsProfilePVI* pvi = profile->pviAt(d.pviIndex);
    if (pvi == nullptr)
        return 0;
    // When the PVI belongs to profile 2, the other profile is profile 1, so the sign of "this
    // minus other" follows the owner and not the profile numbers. It may be null, which the names
    // that need it check for themselves.
    const VdDbProfile* other = profile == d.profile1 ? d.profile2 : d.profile1;

    if (name == g_strPfValuePVINumber)
    {
        // The number shown counts from 1, so index 0 is PVI 1.
        value = static_cast<LONG>(d.pviIndex + 1);
        return 1;
    }
    if (name == g_strPfValuePVIStation)
        return answer(value, VdMtProfile::stationToStringView(pvi->station(), format));
    if (name == g_strPfValuePVIElevation)
        return answer(value, pvi->elevation());
    if (name == g_strPfValueCurveElevation)
    {
        // On a curve the profile passes the PVI at a distance, so its own elevation there differs
        // from the PVI's. Without a curve the two would be the same, and no value is given.
        if (pvi->curveType() == VdRsProfilePVI::kCurveNone)
            return 0;
        return answer(value, profile->elevationAt(pvi->station()));
    }
    if (name == g_strPfValueGradeIn)
        return answer(value, pvi->gradeIn(1));
    if (name == g_strPfValueGradeOut)
        return answer(value, pvi->gradeOut(1));
    if (name == g_strPfValueGradeChange)
        return answer(value, pvi->gradeChange(1));
    if (name == g_strPfValuePVIOtherElevation)
    {
        if (other == nullptr)
            return 0;
        return answerDefined(value, other->elevationAt(d.station));
    }
    if (name == g_strPfValuePVIThisMinusOther || name == g_strPfValuePVIOtherMinusThis)
    {
        if (other == nullptr)
            return 0;
        // The comparison is made at the context's station, while the PVI station above comes from
        // the PVI itself, so the context has to carry both.
        const double a = profile->elevationAt(d.station);
        const double b = other->elevationAt(d.station);
        return name == g_strPfValuePVIThisMinusOther ? answerDifference(value, a, b) : answerDifference(value, b, a);
    }
    // Any other name: answered with the value as the label passed it in.
    return 1;
}
