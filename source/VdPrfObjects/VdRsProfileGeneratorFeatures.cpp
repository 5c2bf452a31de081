// The values, anchors and directions that generated profile labels hand their label styles,
// answered from the label context that the drawing routine has set.

#include "VdRsProfileGenerator.h"

#include "VdDbAlignment.h"
#include "VdDbLabelStyle.h"
#include "VdDbProfile.h"
#include "VdDbProfileView.h"
#include "VdMtProfile.h"
#include "VdPfConstants.h"
#include "VdRsAlignmentPlan.h"
#include "VdRsLabelEntity.h"
#include "VdRsLabelLayout.h"
#include "VdRsProfilePVI.h"
#include "VdRsProfileStationData.h"
#include "VdRsProfileStationDataValue.h"
#include "VdStFeatureData.h"
#include "vdgeFunctions.h"
#include "vdstNumberText.h"
#include "vdstRoundFunctions.h"
#include "vdstValueFunctions.h"

#include "db/AcDbHostApplicationServices.h"
#include "ge/AcGeBoundBlock2d.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeVector2d.h"
#include "mfc/COleVariant.h"
#include "win/WinVariant.h"

#include <cmath>
#include <cstddef>
#include <iterator>

namespace vdRsProfileGeneratorFeatures
{
// Stands for "no elevation" throughout these functions. The tests use == on the raw number, so
// they have to come before any arithmetic: two such marks subtracted give 0.0, which a label would
// print as a real difference.
constexpr double kUndefined = -1e20;
// A quarter turn in radians, handed to the azimuth conversion in layout_FeatureGetValueHGP.
constexpr double kHalfPi = 1.57079632679489661923;

// A value name with its kind and whether a style editor offers it.
struct ValueEntry
{
    // A reference to one of the module's name constants, so a row copies no text. The value
    // callbacks compare the incoming name with the same constants, which keeps the registered and
    // the answered names in step.
    const CString& name;
    VdSt::ValueType type;
    // Passed on to valueAppend as it is. A row with 0 is registered like the others and differs in
    // this flag alone.
    int useInEditor;
};

// An anchor caption with its number.
struct AnchorEntry
{
    const CString& caption;
    // The number that comes back as the anchor argument of layout_FeatureGetLocation. The tables
    // below and the switch there form one contract: a number changed on one side alone makes the
    // anchor answer nothing, or the point of another feature.
    unsigned long number;
};

// The array sizes are deduced, so a row can be added to a table without a count to adjust. Rows
// are appended in table order to what the feature data already holds, so connect has to run first;
// a second call without it would add the rows again.
template <std::size_t N, std::size_t M>
void registerKind(VdStFeatureData& data, const ValueEntry (&values)[N], const AnchorEntry (&anchors)[M])
{
    // The registered value is a default made from the kind and name with no format. The real value
    // is asked for later through the callback, when a label is drawn.
    for (const ValueEntry& value : values)
        data.valueAppend(vdstDefaultValue(value.type, value.name, nullptr), value.useInEditor);
    for (const AnchorEntry& anchor : anchors)
        data.locationAppend(anchor.caption, anchor.number);
}

// Common first step of the connectToLabelStyle... routines. It empties the feature data before it
// sets the three callbacks, so a style that was connected for another kind does not keep that
// kind's names and anchors. Callers register their tables afterwards, since anything appended
// earlier would be removed here.
void connect(VdDbLabelStyle* style, VdStFeatureData::FeatureGetValueFunc valueFunc,
             VdStFeatureData::FeatureGetLocationFunc locationFunc, VdStFeatureData::FeatureGetDirectionFunc directionFunc)
{
    VdStFeatureData& data = style->layout().featureData();
    data.removeAll();
    data.setFeatureGetLocationFunc(locationFunc);
    data.setFeatureGetValueFunc(valueFunc);
    data.setFeatureGetDirectionFunc(directionFunc);
}

// The database handed to the rounding functions is the host's working database at the moment of
// the call, not one derived from the profile being drawn.
AcDbDatabase* workingDatabase()
{
    return acdbHostApplicationServices()->workingDatabase();
}

// A null profile gives the undefined mark instead of a crash. Callers can therefore pass the
// context's other profile unchecked: without one, the values built on it end as "no value" through
// defined() or difference().
double elevationOn(const VdDbProfile* profile, double station)
{
    return profile == nullptr ? kUndefined : profile->elevationAt(station);
}

// Applied to the two operands of a difference. An elevation that is answered alone goes out
// unrounded through defined().
double rounded(double elevation)
{
    return vdstRoundProfileElevation(elevation, workingDatabase());
}

// A number, no value when it is undefined.
int defined(double number, COleVariant& value)
{
    // 0 reports that there is no value and leaves the variant as the caller passed it.
    if (number == kUndefined)
        return 0;
    value = COleVariant(number);
    return 1;
}

// The rounded difference a - b; no value when either is undefined.
int difference(double a, double b, COleVariant& value)
{
    // Both operands are tested before they are rounded and subtracted. A missing other profile
    // arrives here as the undefined mark, so the difference answers 0.
    if (a == kUndefined || b == kUndefined)
        return 0;
    // Each operand is rounded before the subtraction, so the result agrees with the two rounded
    // elevations. If the rounding is to two decimals, 10.126 and 10.114 become 10.13 and 10.11 and
    // give 0.02, while rounding the raw difference 0.012 would give 0.01.
    value = COleVariant(rounded(a) - rounded(b));
    return 1;
}

// The rounded difference a - b; empty when either is undefined.
int differenceOrEmpty(double a, double b, COleVariant& value)
{
    // Unlike difference(), an undefined operand still returns 1: the value counts as answered and
    // the variant stays as the caller passed it. The stored-elevation values of station data use
    // this form.
    if (a != kUndefined && b != kUndefined)
        value = COleVariant(rounded(a) - rounded(b));
    return 1;
}

// The format is applied here, so the variant holds finished station text and not a number. Every
// station value of the callbacks in this group, curve values aside, is answered through this
// function.
int stationText(double station, const VdStValue* format, COleVariant& value)
{
    value = COleVariant(VdMtProfile::stationToStringProfile(station, format));
    return 1;
}

// The PVI of the context; null when the context holds none.
const VdRsProfilePVI* contextPVI(const VdRsProfileGenerator::LayoutData& d)
{
    // The index is checked against the profile's present count, so the resting index -1, an index
    // beyond the list and a missing profile all end as null. Callers turn that null into "no
    // value" or "no point".
    if (d.profile == nullptr || d.pviIndex < 0 || d.pviIndex >= d.profile->pviCount())
        return nullptr;
    return d.profile->pviAt(d.pviIndex);
}

// Separates a bare break in grade from one with a vertical curve. The pointer is not tested, so
// callers check for null first.
bool hasCurve(const VdRsProfilePVI* pvi)
{
    return pvi->curveType() != VdRsProfilePVI::kCurveNone;
}

// The four station groups of a station data value: the group word, whether it belongs to
// range series, and its station.
enum class DataStation
{
    Point,
    Start,
    Middle,
    End
};

// The profile is passed along because the real stations are worked out by the value together with
// the profile. The result is what elevationOn() and the anchors take as the station.
double dataStation(const VdRsProfileStationDataValue* value, const VdDbProfile* profile, DataStation which)
{
    switch (which)
    {
    case DataStation::Point: return value->realStation(profile);
    case DataStation::Start: return value->realStartStation(profile);
    case DataStation::Middle: return value->realMiddleStation(profile);
    case DataStation::End: return value->realEndStation(profile);
    }
    // Reached only for a number outside the enumeration, since the four cases above return.
    return kUndefined;
}

bool groupFits(const VdRsProfileStationDataValue* value, DataStation which)
{
    const bool range = value->isValueRange() != 0;
    // A series holds either points or ranges. For a range value Start, Middle and End fit and
    // Point does not; for a point value it is the other way round.
    return which == DataStation::Point ? !range : range;
}

// The point of a station data anchor in station/elevation; false for none. The data column
// function answers the elevations that components take from a column.
bool stationDataAnchor(const VdRsProfileGenerator::LayoutData& d, unsigned long anchor,
                       const VdRsLabelEntity* component, VdStFeatureData::FeatureGetStationDataFunc columnValue,
                       AcGePoint2d& point);
} // namespace vdRsProfileGeneratorFeatures

// The one context shared by all generators. It is a static member because the callbacks are plain
// functions that receive no generator; they reach the dimension settings and the type through its
// generator pointer.
VdRsProfileGenerator::LayoutData VdRsProfileGenerator::layout_data;

void VdRsProfileGenerator::clearLayout()
{
    // Assigning a fresh object restores the member defaults: null pointers, PVI index -1, station
    // 0.0 and a negative profile length. With those, layout_FeatureGetLocation and the PVI,
    // tangent and station data values answer 0, and no pointer from a finished drawing is left
    // behind.
    layout_data = LayoutData();
}

void VdRsProfileGenerator::connectToLabelStyle(VdDbLabelStyle* style) const
{
    assertReadEnabled();
    // The switch has no default on purpose of its effect: the type may hold a number outside the
    // list, and then the style is left untouched, with whatever it was connected to before.
    switch (m_eGeneratorType)
    {
    case kStationMajor:
    case kStationMinor:
    case kStartEnd: connectToLabelStyleStation(style); break;
    case kPVI: connectToLabelStylePVI(style); break;
    case kTangent: connectToLabelStyleTangent(style); break;
    case kCurveCrest:
    case kCurveSag: connectToLabelStyleCurve(style); break;
    case kHGP: connectToLabelStyleHGP(style); break;
    case kVGPPositive:
    case kVGPNegative:
    case kWorkElevation: connectToLabelStyleVGP(style); break;
    case kStationData: connectToLabelStyleStationData(style); break;
    }
}

// Shared by major and minor stations and by start and end labels, which all describe one station
// on the profile. The values and anchors read the context's station, so the drawing routine has to
// set it before each label.
void VdRsProfileGenerator::connectToLabelStyleStation(VdDbLabelStyle* style)
{
    using namespace vdRsProfileGeneratorFeatures;
    connect(style, &layout_FeatureGetValueStation, &layout_FeatureGetLocation, &layout_FeatureGetDirection);
    const ValueEntry values[] = {{g_strPfValueStationValue, VdSt::kValueStation, 1},
                                 {g_strPfValueElevationAtStation, VdSt::kValueElevation, 1},
                                 {g_strPfValueGradeAtStation, VdSt::kValueGrade, 1}};
    // Anchor 21 is the point of anchor 20 moved by the generator's dimension setting; 22 takes the
    // same station at the bottom of the view.
    const AnchorEntry anchors[] = {{g_strPfAnchorStation, 20},
                                   {g_strPfAnchorStationDimension, 21},
                                   {g_strPfAnchorStationViewBottom, 22}};
    registerKind(style->layout().featureData(), values, anchors);
}

// Values and anchors come from the PVI at the context's index. The three values that involve the
// other profile and anchor 14 answer nothing while the context has no other profile.
void VdRsProfileGenerator::connectToLabelStylePVI(VdDbLabelStyle* style)
{
    using namespace vdRsProfileGeneratorFeatures;
    connect(style, &layout_FeatureGetValuePVI, &layout_FeatureGetLocation, &layout_FeatureGetDirection);
    const ValueEntry values[] = {{g_strPfValuePVINumber, VdSt::kValueInteger, 1},
                                 {g_strPfValuePVIDescription, VdSt::kValueString, 1},
                                 {g_strPfValuePVIStation, VdSt::kValueStation, 1},
                                 {g_strPfValuePVIElevation, VdSt::kValueElevation, 1},
                                 {g_strPfValueCurveElevation, VdSt::kValueElevation, 1},
                                 {g_strPfValueGradeIn, VdSt::kValueGrade, 1},
                                 {g_strPfValueGradeOut, VdSt::kValueGrade, 1},
                                 {g_strPfValueGradeChange, VdSt::kValueGrade, 1},
                                 {g_strPfValuePVIOtherElevation, VdSt::kValueElevation, 1},
                                 {g_strPfValuePVIThisMinusOther, VdSt::kValueElevation, 1},
                                 {g_strPfValuePVIOtherMinusThis, VdSt::kValueElevation, 1}};
    const AnchorEntry anchors[] = {{g_strPfAnchorPVI, 10},
                                   {g_strPfAnchorPVIDimension, 11},
                                   {g_strPfAnchorPVIViewTop, 12},
                                   {g_strPfAnchorPVIViewBottom, 13},
                                   {g_strPfAnchorPVIOtherProfile, 14}};
    registerKind(style->layout().featureData(), values, anchors);
}

// A tangent label belongs to the PVI at the tangent's far end: the values and anchors look back
// from the context's PVI. The first PVI has nothing before it, so anchors 30 to 35 answer no point
// there.
void VdRsProfileGenerator::connectToLabelStyleTangent(VdDbLabelStyle* style)
{
    using namespace vdRsProfileGeneratorFeatures;
    connect(style, &layout_FeatureGetValueTangent, &layout_FeatureGetLocation, &layout_FeatureGetDirection);
    const ValueEntry values[] = {{g_strPfValueTangentHorizontalLength, VdSt::kValueDistance, 1},
                                 {g_strPfValueTangentSlopeLength, VdSt::kValueDistance, 1},
                                 {g_strPfValueTangentGrade, VdSt::kValueGrade, 1},
                                 {g_strPfValueTangentStartStation, VdSt::kValueStation, 1},
                                 {g_strPfValueTangentStartElevation, VdSt::kValueElevation, 1},
                                 {g_strPfValueTangentEndStation, VdSt::kValueStation, 1},
                                 {g_strPfValueTangentEndElevation, VdSt::kValueElevation, 1},
                                 {g_strPfValueTangentElevationChange, VdSt::kValueElevation, 1}};
    // The numbers run in two triples in the same order, start, middle, end.
    // layout_FeatureGetLocation derives the position from the remainder by 3 and the dimension
    // variant from the number being 33 or more, so the order must be kept.
    const AnchorEntry anchors[] = {{g_strPfAnchorTangentStart, 30},          {g_strPfAnchorTangentMiddle, 31},
                                   {g_strPfAnchorTangentEnd, 32},            {g_strPfAnchorTangentStartDimension, 33},
                                   {g_strPfAnchorTangentMiddleDimension, 34}, {g_strPfAnchorTangentEndDimension, 35}};
    registerKind(style->layout().featureData(), values, anchors);
}

// The values are answered by the module's curve table in VdMtProfile, the anchors by the PVI
// itself. Crest and sag share one set; the side matters only for the extremum anchor 49.
void VdRsProfileGenerator::connectToLabelStyleCurve(VdDbLabelStyle* style)
{
    using namespace vdRsProfileGeneratorFeatures;
    connect(style, &layout_FeatureGetValueCurve, &layout_FeatureGetLocation, &layout_FeatureGetDirection);
    const ValueEntry values[] = {{g_strPfValuePVINumber, VdSt::kValueInteger, 1},
                                 {g_strPfValuePVIStation, VdSt::kValueStation, 1},
                                 {g_strPfValuePVIElevation, VdSt::kValueElevation, 1},
                                 {g_strPfValueCurveElevation, VdSt::kValueElevation, 1},
                                 {g_strPfValueGradeIn, VdSt::kValueGrade, 1},
                                 {g_strPfValueGradeOut, VdSt::kValueGrade, 1},
                                 {g_strPfValueGradeChange, VdSt::kValueGrade, 1},
                                 {g_strPfValueCurveType, VdSt::kValueString, 1},
                                 {g_strPfValueCurveRadius, VdSt::kValueDistance, 1},
                                 {g_strPfValueCurveFullLength, VdSt::kValueDistance, 1},
                                 {g_strPfValueCurveLength, VdSt::kValueDistance, 0},
                                 {g_strPfValueCurveProjectionLength, VdSt::kValueDistance, 1},
                                 {g_strPfValueCurveHorizontalLength, VdSt::kValueDistance, 0},
                                 {g_strPfValueCurveCircularAngle, VdSt::kValueAngle, 1},
                                 {g_strPfValueCurveCurvature, VdSt::kValueDouble, 1},
                                 {g_strPfValueCurveTangentLength, VdSt::kValueDistance, 1},
                                 {g_strPfValueCurveTangent, VdSt::kValueDistance, 0},
                                 {g_strPfValueCurveChord, VdSt::kValueDistance, 1},
                                 {g_strPfValueCurveDomer, VdSt::kValueDistance, 1},
                                 {g_strPfValueCurveBisector, VdSt::kValueDistance, 1},
                                 {g_strPfValueCurveAsymmetricProjection1, VdSt::kValueDistance, 1},
                                 {g_strPfValueCurveAsymmetricProjection2, VdSt::kValueDistance, 1},
                                 {g_strPfValueCurveAsymmetricLength1, VdSt::kValueDistance, 0},
                                 {g_strPfValueCurveAsymmetricLength2, VdSt::kValueDistance, 0},
                                 {g_strPfValueCurveStartStation, VdSt::kValueStation, 1},
                                 {g_strPfValueCurveStartElevation, VdSt::kValueElevation, 1},
                                 {g_strPfValueCurveEndStation, VdSt::kValueStation, 1},
                                 {g_strPfValueCurveEndElevation, VdSt::kValueElevation, 1},
                                 {g_strPfValueCurveExtremumStation, VdSt::kValueStation, 1},
                                 {g_strPfValueCurveExtremumElevation, VdSt::kValueElevation, 1}};
    // Anchors 10, 12 and 13 are the same numbers as in the PVI table and run through the same
    // cases. Numbers 40 and up need a PVI that carries a curve.
    const AnchorEntry anchors[] = {{g_strPfAnchorPVI, 10},
                                   {g_strPfAnchorPVIViewTop, 12},
                                   {g_strPfAnchorPVIViewBottom, 13},
                                   {g_strPfAnchorCurveStart, 40},
                                   {g_strPfAnchorCurveEnd, 41},
                                   {g_strPfAnchorCurveExtremum, 49},
                                   {g_strPfAnchorCurveStartDimension, 44},
                                   {g_strPfAnchorCurveMiddleDimension, 45},
                                   {g_strPfAnchorCurveEndDimension, 46},
                                   {g_strPfAnchorCurveStartViewBottom, 47},
                                   {g_strPfAnchorCurveEndViewBottom, 48}};
    registerKind(style->layout().featureData(), values, anchors);
}

// Adds plan values, coordinates and directions, to the station values. Those need the cached
// alignment of the profile; the station, elevation and grade are answered without it.
void VdRsProfileGenerator::connectToLabelStyleHGP(VdDbLabelStyle* style)
{
    using namespace vdRsProfileGeneratorFeatures;
    connect(style, &layout_FeatureGetValueHGP, &layout_FeatureGetLocation, &layout_FeatureGetDirection);
    const ValueEntry values[] = {{g_strPfValueStationValue, VdSt::kValueStation, 1},
                                 {g_strPfValueCoordinateEast, VdSt::kValueCoordinate, 1},
                                 {g_strPfValueCoordinateNorth, VdSt::kValueCoordinate, 1},
                                 {g_strPfValueDirection, VdSt::kValueDirection, 1},
                                 {g_strPfValuePerpendicular, VdSt::kValueDirection, 1},
                                 {g_strPfValueElevationAtStation, VdSt::kValueElevation, 1},
                                 {g_strPfValueGradeAtStation, VdSt::kValueGrade, 1}};
    const AnchorEntry anchors[] = {{g_strPfAnchorPoint, 160},
                                   {g_strPfAnchorPointDimension, 161},
                                   {g_strPfAnchorPointViewTop, 162},
                                   {g_strPfAnchorPointViewBottom, 163}};
    registerKind(style->layout().featureData(), values, anchors);
}

// Vertical geometry points and working elevations both compare this profile with another at one
// station, so they share the names. Anchors 50 to 54 use the context's station, not its PVI index.
void VdRsProfileGenerator::connectToLabelStyleVGP(VdDbLabelStyle* style)
{
    using namespace vdRsProfileGeneratorFeatures;
    connect(style, &layout_FeatureGetValueVGP, &layout_FeatureGetLocation, &layout_FeatureGetDirection);
    const ValueEntry values[] = {{g_strPfValueStationValue, VdSt::kValueStation, 1},
                                 {g_strPfValueThisProfileElevation, VdSt::kValueElevation, 1},
                                 {g_strPfValueOtherProfileElevation, VdSt::kValueElevation, 1},
                                 {g_strPfValueThisMinusOther, VdSt::kValueElevation, 1},
                                 {g_strPfValueOtherMinusThis, VdSt::kValueElevation, 1}};
    const AnchorEntry anchors[] = {{g_strPfAnchorPoint, 50},
                                   {g_strPfAnchorPointDimension, 51},
                                   {g_strPfAnchorPointOtherProfile, 52},
                                   {g_strPfAnchorPointViewTop, 53},
                                   {g_strPfAnchorPointViewBottom, 54}};
    registerKind(style->layout().featureData(), values, anchors);
}

// The only kind that also sets the two further callbacks: one gives components the raw column
// values, the other tells the style about a reversed graph. The context should hold the view and
// the value before labels are drawn from it.
void VdRsProfileGenerator::connectToLabelStyleStationData(VdDbLabelStyle* style)
{
    using namespace vdRsProfileGeneratorFeatures;
    connect(style, &layout_FeatureGetValueStationData, &layout_FeatureGetLocation, &layout_FeatureGetDirection);
    VdRsLabelLayout& layout = style->layout();
    VdStFeatureData& data = layout.featureData();
    // Set after connect, which starts by emptying the feature data.
    data.setFeatureGetStationDataFunc(&layout_FeatureGetStationData);
    data.setFeatureGetIsGraphReversedFunc(&layout_FeatureGetIsGraphReversed);
    // The scales come from the view in the context. A style connected while no view is set keeps
    // the scales its layout already has.
    if (layout_data.view != nullptr)
        layout.setViewScaleSD(layout_data.view->scaleHorizontal(), layout_data.view->scaleVertical());
    // The names of point series and range series are registered together, since one style may
    // serve either. Which of them answer is decided per value in
    // layout_FeatureGetValueStationData.
    const ValueEntry values[] = {
        {g_strPfValueBandDataStationValue, VdSt::kValueStation, 1},
        {g_strPfValueBandDataStationOnProfileElevation, VdSt::kValueElevation, 1},
        {g_strPfValueBandDataStationOtherElevation, VdSt::kValueElevation, 1},
        {g_strPfValueBandDataStationThisMinusOther, VdSt::kValueElevation, 1},
        {g_strPfValueBandDataStationOtherMinusThis, VdSt::kValueElevation, 1},
        {g_strPfValueBandDataStartValue, VdSt::kValueStation, 1},
        {g_strPfValueBandDataStartOnProfileElevation, VdSt::kValueElevation, 1},
        {g_strPfValueBandDataStartOtherElevation, VdSt::kValueElevation, 1},
        {g_strPfValueBandDataStartThisMinusOther, VdSt::kValueElevation, 1},
        {g_strPfValueBandDataStartOtherMinusThis, VdSt::kValueElevation, 1},
        {g_strPfValueBandDataMiddleValue, VdSt::kValueStation, 1},
        {g_strPfValueBandDataMiddleOnProfileElevation, VdSt::kValueElevation, 1},
        {g_strPfValueBandDataMiddleOtherElevation, VdSt::kValueElevation, 1},
        {g_strPfValueBandDataMiddleThisMinusOther, VdSt::kValueElevation, 1},
        {g_strPfValueBandDataMiddleOtherMinusThis, VdSt::kValueElevation, 1},
        {g_strPfValueBandDataEndValue, VdSt::kValueStation, 1},
        {g_strPfValueBandDataEndOnProfileElevation, VdSt::kValueElevation, 1},
        {g_strPfValueBandDataEndOtherElevation, VdSt::kValueElevation, 1},
        {g_strPfValueBandDataEndThisMinusOther, VdSt::kValueElevation, 1},
        {g_strPfValueBandDataEndOtherMinusThis, VdSt::kValueElevation, 1},
        {g_strPfValueDataElevation, VdSt::kValueElevation, 1},
        {g_strPfValueDataElevationMinusThis, VdSt::kValueElevation, 1},
        {g_strPfValueDataThisMinusElevation, VdSt::kValueElevation, 1},
        {g_strPfValueDataElevationMinusOther, VdSt::kValueElevation, 1},
        {g_strPfValueDataOtherMinusElevation, VdSt::kValueElevation, 1},
        {g_strPfValueDataStartElevation, VdSt::kValueElevation, 1},
        {g_strPfValueDataStartElevationMinusThis, VdSt::kValueElevation, 1},
        {g_strPfValueDataThisMinusStartElevation, VdSt::kValueElevation, 1},
        {g_strPfValueDataStartElevationMinusOther, VdSt::kValueElevation, 1},
        {g_strPfValueDataOtherMinusStartElevation, VdSt::kValueElevation, 1},
        {g_strPfValueDataEndElevation, VdSt::kValueElevation, 1},
        {g_strPfValueDataEndElevationMinusThis, VdSt::kValueElevation, 1},
        {g_strPfValueDataThisMinusEndElevation, VdSt::kValueElevation, 1},
        {g_strPfValueDataEndElevationMinusOther, VdSt::kValueElevation, 1},
        {g_strPfValueDataOtherMinusEndElevation, VdSt::kValueElevation, 1},
        {g_strPfValueDataValue, VdSt::kValueString, 1}};
    // Every number here has a row in the table of stationDataAnchor, except that 142, 146 and 150
    // are listed there as having no elevation and so never give a point.
    const AnchorEntry anchors[] = {
        {g_strPfAnchorDataStationOnProfile, 60},        {g_strPfAnchorDataStationElevation, 140},
        {g_strPfAnchorDataStationStartElevation, 144},  {g_strPfAnchorDataStationEndElevation, 148},
        {g_strPfAnchorDataStationDimension, 61},        {g_strPfAnchorDataStationOtherProfile, 72},
        {g_strPfAnchorDataStationViewTop, 62},          {g_strPfAnchorDataStationViewBottom, 63},
        {g_strPfAnchorDataStationUseData, 73},          {g_strPfAnchorDataStartOnProfile, 64},
        {g_strPfAnchorDataStartElevation, 141},         {g_strPfAnchorDataStartStartElevation, 145},
        {g_strPfAnchorDataStartEndElevation, 149},      {g_strPfAnchorDataStartDimension, 65},
        {g_strPfAnchorDataStartOtherProfile, 74},       {g_strPfAnchorDataStartViewTop, 66},
        {g_strPfAnchorDataStartViewBottom, 67},         {g_strPfAnchorDataStartUseData, 75},
        {g_strPfAnchorDataMiddleOnProfile, 100},        {g_strPfAnchorDataMiddleElevation, 142},
        {g_strPfAnchorDataMiddleStartElevation, 146},   {g_strPfAnchorDataMiddleEndElevation, 150},
        {g_strPfAnchorDataMiddleDimension, 101},        {g_strPfAnchorDataMiddleOtherProfile, 102},
        {g_strPfAnchorDataMiddleViewTop, 103},          {g_strPfAnchorDataMiddleViewBottom, 104},
        {g_strPfAnchorDataEndOnProfile, 68},            {g_strPfAnchorDataEndElevation, 143},
        {g_strPfAnchorDataEndStartElevation, 147},      {g_strPfAnchorDataEndEndElevation, 151},
        {g_strPfAnchorDataEndDimension, 69},            {g_strPfAnchorDataEndOtherProfile, 76},
        {g_strPfAnchorDataEndViewTop, 70},              {g_strPfAnchorDataEndViewBottom, 71},
        {g_strPfAnchorDataEndUseData, 77}};
    // The table holds the bare data value name; the numbered names are added after it. The bare
    // name and number 1 both lead to the first column of the series.
    registerKind(data, values, anchors);
    // The twenty numbered data value names follow "Значение данных".
    for (int i = 1; i <= 20; ++i)
        data.valueAppend(vdstDefaultValue(VdSt::kValueString,
                                          g_strPfValueDataValue + L" " + vdstIntegerToString(i, 0, L'0'), nullptr),
                         1);
}

// Clears the five callbacks that connecting can set, including the two used by station data alone.
// Without this the style would go on asking a context whose object pointers are no longer valid.
void VdRsProfileGenerator::disconnectFromLabelStyle(VdDbLabelStyle* style)
{
    VdStFeatureData& data = style->layout().featureData();
    data.removeAll();
    data.setFeatureGetLocationFunc(nullptr);
    data.setFeatureGetValueFunc(nullptr);
    data.setFeatureGetDirectionFunc(nullptr);
    data.setFeatureGetStationDataFunc(nullptr);
    data.setFeatureGetIsGraphReversedFunc(nullptr);
}

// --- Values ---

int VdRsProfileGenerator::layout_FeatureGetValueStation(const CString& name, COleVariant& value,
                                                        const VdStValue* format)
{
    using namespace vdRsProfileGeneratorFeatures;
    // A reference to the shared context, so it reads what the drawing routine wrote for the
    // current label. The station has no "unset" state: after clearLayout it is 0.0 and the station
    // name still answers with text.
    const LayoutData& d = layout_data;
    if (name == g_strPfValueStationValue)
        return stationText(d.station, format, value);
    if (name == g_strPfValueElevationAtStation)
        return defined(elevationOn(d.profile, d.station), value);
    if (name == g_strPfValueGradeAtStation)
    {
        if (d.profile == nullptr)
            return 0;
        // The precision is passed into gradeAt, so the grade arrives already prepared with it and
        // is not rounded again here.
        value = COleVariant(d.profile->gradeAt(d.station, vdstRoundProfileGradePrecision(workingDatabase())));
        return 1;
    }
    // A name this kind does not know returns 1 with the variant untouched, unlike a known name
    // without a value, which returns 0. The other value callbacks keep the same distinction.
    return 1;
}

int VdRsProfileGenerator::layout_FeatureGetValuePVI(const CString& name, COleVariant& value, const VdStValue* format)
{
    using namespace vdRsProfileGeneratorFeatures;
    const LayoutData& d = layout_data;
    // Without a valid PVI every name answers 0, unknown names included. After this test the
    // pointer can be used freely in the chain below.
    const VdRsProfilePVI* pvi = contextPVI(d);
    if (pvi == nullptr)
        return 0;
    const double station = pvi->station();
    // The number shown counts from 1: the PVI at index 0 is number 1. The elevation of the PVI and
    // that of the curve differ: the first is the PVI's own, the second is read from the profile at
    // the same station and answers 0 for a PVI without a curve.
    if (name == g_strPfValuePVINumber)
        value = COleVariant(static_cast<LONG>(d.pviIndex + 1));
    else if (name == g_strPfValuePVIDescription)
        value = COleVariant(pvi->description());
    else if (name == g_strPfValuePVIStation)
        return stationText(station, format, value);
    else if (name == g_strPfValuePVIElevation)
        value = COleVariant(pvi->elevation());
    else if (name == g_strPfValueCurveElevation)
        return hasCurve(pvi) ? defined(elevationOn(d.profile, station), value) : 0;
    else if (name == g_strPfValueGradeIn)
        value = COleVariant(pvi->gradeIn(1));
    else if (name == g_strPfValueGradeOut)
        value = COleVariant(pvi->gradeOut(1));
    else if (name == g_strPfValueGradeChange)
        value = COleVariant(pvi->gradeChange(1));
    else if (name == g_strPfValuePVIOtherElevation)
        return defined(elevationOn(d.otherProfile, station), value);
    else if (name == g_strPfValuePVIThisMinusOther)
        return difference(elevationOn(d.profile, station), elevationOn(d.otherProfile, station), value);
    else if (name == g_strPfValuePVIOtherMinusThis)
        return difference(elevationOn(d.otherProfile, station), elevationOn(d.profile, station), value);
    // Reached by the branches that assigned a value and by unknown names, which leave the variant
    // as it was.
    return 1;
}

int VdRsProfileGenerator::layout_FeatureGetValueTangent(const CString& name, COleVariant& value,
                                                        const VdStValue* format)
{
    using namespace vdRsProfileGeneratorFeatures;
    const VdRsProfilePVI* pvi = contextPVI(layout_data);
    if (pvi == nullptr)
        return 0;
    // The segment is in station and elevation, not in drawing units. From station 100, elevation
    // 10 to station 200, elevation 12 the horizontal length is 100, the slope length about 100.02
    // and the elevation change 2. The change is negative on a falling tangent.
    const AcGeLineSeg2d tangent = pvi->tangentBefore(0);
    const AcGePoint2d start = tangent.startPoint();
    const AcGePoint2d end = tangent.endPoint();
    if (name == g_strPfValueTangentHorizontalLength)
        value = COleVariant(end.x - start.x);
    else if (name == g_strPfValueTangentSlopeLength)
        value = COleVariant(tangent.length());
    else if (name == g_strPfValueTangentGrade)
        value = COleVariant(pvi->gradeIn(1));
    else if (name == g_strPfValueTangentStartStation)
        return stationText(start.x, format, value);
    else if (name == g_strPfValueTangentStartElevation)
        value = COleVariant(start.y);
    else if (name == g_strPfValueTangentEndStation)
        return stationText(end.x, format, value);
    else if (name == g_strPfValueTangentEndElevation)
        value = COleVariant(end.y);
    else if (name == g_strPfValueTangentElevationChange)
        value = COleVariant(end.y - start.y);
    else if (name == g_strPfValueTangentPrevPVIStation || name == g_strPfValueTangentPrevPVIElevation)
    {
        // The first PVI has no predecessor, and the name then answers 0. The previous and next PVI
        // names are answered here although connectToLabelStyleTangent does not register them.
        const VdRsProfilePVI* previous = pvi->prevPVI();
        if (previous == nullptr)
            return 0;
        if (name == g_strPfValueTangentPrevPVIStation)
            return stationText(previous->station(), format, value);
        value = COleVariant(previous->elevation());
    }
    else if (name == g_strPfValueTangentNextPVIStation || name == g_strPfValueTangentNextPVIElevation)
    {
        // The same for the last PVI, which has no successor.
        const VdRsProfilePVI* next = pvi->nextPVI();
        if (next == nullptr)
            return 0;
        if (name == g_strPfValueTangentNextPVIStation)
            return stationText(next->station(), format, value);
        value = COleVariant(next->elevation());
    }
    return 1;
}

int VdRsProfileGenerator::layout_FeatureGetValueCurve(const CString& name, COleVariant& value,
                                                      const VdStValue* format)
{
    const LayoutData& d = layout_data;
    // The module's one table of curve values; a name it does not know leaves the value as it is.
    const int found = VdMtProfile::verticalCurveValue(name, d.profile, d.pviIndex, format, value);
    // A negative result means the table does not know the name. It is turned into 1 so that curve
    // labels treat unknown names as the other kinds do; 0 and 1 pass through.
    return found >= 0 ? found : 1;
}

int VdRsProfileGenerator::layout_FeatureGetValueHGP(const CString& name, COleVariant& value, const VdStValue* format)
{
    using namespace vdRsProfileGeneratorFeatures;
    const LayoutData& d = layout_data;
    // Fetched on every call from the module's cache, not from the context. Whoever draws these
    // labels has to cache the right alignment first; with none, coordinates and directions answer
    // 0.
    const VdDbAlignment* alignment = VdMtProfile::alignmentProfile();
    if (name == g_strPfValueStationValue)
        return stationText(d.station, format, value);
    if (name == g_strPfValueCoordinateEast || name == g_strPfValueCoordinateNorth)
    {
        if (alignment == nullptr)
            return 0;
        // Offset 0.0 puts the point on the alignment itself.
        const AcGePoint2d point = alignment->pointLocation(d.station, 0.0);
        value = COleVariant(name == g_strPfValueCoordinateEast ? point.x : point.y);
        return 1;
    }
    if (name == g_strPfValueDirection || name == g_strPfValuePerpendicular)
    {
        if (alignment == nullptr)
            return 0;
        AcGeVector2d direction = alignment->plan().direction(d.station);
        // Turns the direction a quarter counterclockwise: (1, 0) becomes (0, 1). It has to happen
        // before the conversion to an azimuth, which works on the angle of the vector.
        if (name == g_strPfValuePerpendicular)
            direction = AcGeVector2d(-direction.y, direction.x);
        value = COleVariant(vdgeDirectionToAzimuth(direction.angle(), false, kHalfPi, true));
        return 1;
    }
    // Elevation and grade at the station are the same as for station labels, and unknown names get
    // that function's answer too.
    return layout_FeatureGetValueStation(name, value, format);
}

int VdRsProfileGenerator::layout_FeatureGetValueVGP(const CString& name, COleVariant& value, const VdStValue* format)
{
    using namespace vdRsProfileGeneratorFeatures;
    // Both elevations are read at the same station of the context. Either one alone is answered
    // unrounded, while the two differences subtract rounded elevations and need both profiles to
    // be defined there.
    const LayoutData& d = layout_data;
    if (name == g_strPfValueStationValue)
        return stationText(d.station, format, value);
    if (name == g_strPfValueThisProfileElevation)
        return defined(elevationOn(d.profile, d.station), value);
    if (name == g_strPfValueOtherProfileElevation)
        return defined(elevationOn(d.otherProfile, d.station), value);
    if (name == g_strPfValueThisMinusOther)
        return difference(elevationOn(d.profile, d.station), elevationOn(d.otherProfile, d.station), value);
    if (name == g_strPfValueOtherMinusThis)
        return difference(elevationOn(d.otherProfile, d.station), elevationOn(d.profile, d.station), value);
    return 1;
}

int VdRsProfileGenerator::layout_FeatureGetValueStationData(const CString& name, COleVariant& value,
                                                            const VdStValue* format)
{
    using namespace vdRsProfileGeneratorFeatures;
    const LayoutData& d = layout_data;
    // Valid only while the drawing routine that set it runs; null answers 0 for every name.
    const VdRsProfileStationDataValue* v = d.stationDataValue;
    if (v == nullptr)
        return 0;

    // The station groups: "<group> - <suffix>".
    const struct
    {
        DataStation which;
        const CString& stationValue;
        const CString& onProfile;
        const CString& other;
        const CString& thisMinusOther;
        const CString& otherMinusThis;
    } groups[] = {{DataStation::Point, g_strPfValueBandDataStationValue, g_strPfValueBandDataStationOnProfileElevation,
                   g_strPfValueBandDataStationOtherElevation, g_strPfValueBandDataStationThisMinusOther,
                   g_strPfValueBandDataStationOtherMinusThis},
                  {DataStation::Start, g_strPfValueBandDataStartValue, g_strPfValueBandDataStartOnProfileElevation,
                   g_strPfValueBandDataStartOtherElevation, g_strPfValueBandDataStartThisMinusOther,
                   g_strPfValueBandDataStartOtherMinusThis},
                  {DataStation::Middle, g_strPfValueBandDataMiddleValue, g_strPfValueBandDataMiddleOnProfileElevation,
                   g_strPfValueBandDataMiddleOtherElevation, g_strPfValueBandDataMiddleThisMinusOther,
                   g_strPfValueBandDataMiddleOtherMinusThis},
                  {DataStation::End, g_strPfValueBandDataEndValue, g_strPfValueBandDataEndOnProfileElevation,
                   g_strPfValueBandDataEndOtherElevation, g_strPfValueBandDataEndThisMinusOther,
                   g_strPfValueBandDataEndOtherMinusThis}};
    // Goes through the four groups until one of them owns the name. A name found in no group falls
    // through to the stored elevations and then to the data columns.
    for (const auto& group : groups)
    {
        // Finds the position of the name within the group; -1 means the name belongs elsewhere.
        // The numbers are matched by the switch below and have no meaning outside it.
        const int suffix = name == group.stationValue     ? 0
                           : name == group.onProfile      ? 1
                           : name == group.other          ? 2
                           : name == group.thisMinusOther ? 3
                           : name == group.otherMinusThis ? 4
                                                          : -1;
        if (suffix < 0)
            continue;
        // A known name of the wrong kind of series ends here. A range value asked for its point
        // station answers 0, and so does a point value asked for its start.
        if (!groupFits(v, group.which))
            return 0;
        // Computed once for the group, since the five names differ only in what they take at this
        // station.
        const double station = dataStation(v, d.profile, group.which);
        const double here = elevationOn(d.profile, station);
        const double there = elevationOn(d.otherProfile, station);
        switch (suffix)
        {
        case 0: return stationText(station, format, value);
        case 1: return defined(here, value);
        case 2: return defined(there, value);
        case 3: return difference(here, there, value);
        default: return difference(there, here, value);
        }
    }

    // The stored elevations and their differences.
    const VdRsProfileStationData* series = v->parentData();
    // One row per stored elevation: its name, the four names of its differences, the station at
    // which the profiles are read, whether the series uses it, and the number. A value without a
    // parent series counts as not using any of them.
    const struct
    {
        const CString& stored;
        const CString& minusThis;
        const CString& thisMinus;
        const CString& minusOther;
        const CString& otherMinus;
        DataStation which;
        int use;
        double elevation;
    } elevations[] = {{g_strPfValueDataElevation, g_strPfValueDataElevationMinusThis, g_strPfValueDataThisMinusElevation,
                       g_strPfValueDataElevationMinusOther, g_strPfValueDataOtherMinusElevation, DataStation::Point,
                       series != nullptr ? series->useElevation() : 0, v->elevation()},
                      {g_strPfValueDataStartElevation, g_strPfValueDataStartElevationMinusThis,
                       g_strPfValueDataThisMinusStartElevation, g_strPfValueDataStartElevationMinusOther,
                       g_strPfValueDataOtherMinusStartElevation, DataStation::Start,
                       series != nullptr ? series->useStartElevation() : 0, v->startElevation()},
                      {g_strPfValueDataEndElevation, g_strPfValueDataEndElevationMinusThis,
                       g_strPfValueDataThisMinusEndElevation, g_strPfValueDataEndElevationMinusOther,
                       g_strPfValueDataOtherMinusEndElevation, DataStation::End,
                       series != nullptr ? series->useEndElevation() : 0, v->endElevation()}};
    for (const auto& entry : elevations)
    {
        const int kind = name == entry.stored       ? 0
                         : name == entry.minusThis  ? 1
                         : name == entry.thisMinus  ? 2
                         : name == entry.minusOther ? 3
                         : name == entry.otherMinus ? 4
                                                    : -1;
        if (kind < 0)
            continue;
        // The stored number is ignored when the series does not use that elevation, so a leftover
        // or default number is not shown as data.
        if (entry.use == 0)
            return 0;
        if (kind == 0)
        {
            // The stored elevation is answered as it is, unrounded; rounding comes in with the
            // differences below.
            value = COleVariant(entry.elevation);
            return 1;
        }
        // The profiles are compared at the station that belongs to the stored elevation: a start
        // elevation at the start station, an end elevation at the end station.
        const double station = dataStation(v, d.profile, entry.which);
        const double here = elevationOn(d.profile, station);
        const double there = elevationOn(d.otherProfile, station);
        // These differences use the form that returns 1 even when a profile has no elevation
        // there. The variant then stays as it was passed in, where the station groups above would
        // have answered 0.
        switch (kind)
        {
        case 1: return differenceOrEmpty(entry.elevation, here, value);
        case 2: return differenceOrEmpty(here, entry.elevation, value);
        case 3: return differenceOrEmpty(entry.elevation, there, value);
        default: return differenceOrEmpty(there, entry.elevation, value);
        }
    }

    // The columns: "Значение данных" and "Значение данных N".
    const int at = name.Find(g_strPfValueDataValue);
    // Find gives -1 when the data value name does not occur at all, so the name is unknown and
    // gets the usual 1 with the variant untouched.
    if (at < 0)
        return 1;
    // The name occurs but not at the start, so it is no column name and is refused.
    if (at > 0)
        return 0;
    // What follows the common name is the column number. For the name ending in " 3" the rest
    // trims to "3", number is 3 and column becomes 2; for the bare name the rest is empty and
    // column stays 0.
    CString rest = name.Mid(g_strPfValueDataValue.GetLength());
    rest.Trim();
    int column = 0;
    if (!rest.IsEmpty())
    {
        int number = 0;
        if (vdstStringToInteger(rest, number) == 0)
            return 0;
        // Names count from 1, columns from 0. The number 0 gives column -1, which the range test
        // below refuses.
        column = number - 1;
    }
    // Twenty numbers are registered whatever the series holds, so a style may ask for a column
    // that this series lacks. It then gets no value.
    if (series == nullptr || column < 0 || column >= series->columnCount())
        return 0;
    const CString text = v->valueDisplay(column);
    // A cell that displays the module's empty text counts as having no value, and that text is not
    // handed to the label.
    if (text == g_strPfEmptyValue)
        return 0;
    value = COleVariant(text);
    return 1;
}

// Answers a column by its own name in the series, as a raw value, while the names registered above
// answer display text. stationDataAnchor calls it to place a component at an elevation read from a
// column.
int VdRsProfileGenerator::layout_FeatureGetStationData(const CString& name, VdSt::ValueType type, COleVariant& value)
{
    const VdRsProfileStationDataValue* v = layout_data.stationDataValue;
    if (v == nullptr)
        return 0;
    const VdRsProfileStationData* series = v->parentData();
    if (series == nullptr)
        return 0;
    const int column = series->columnIndex(name);
    // The column must have exactly the type asked for; nothing is converted. An unknown name gives
    // a negative index and is refused before the index is used.
    if (column < 0 || v->valueType(column) != type)
        return 0;
    return v->getValue(column, value) != 0 ? 1 : 0;
}

// --- Anchors and directions ---

bool vdRsProfileGeneratorFeatures::stationDataAnchor(const VdRsProfileGenerator::LayoutData& d, unsigned long anchor,
                                                     const VdRsLabelEntity* component,
                                                     VdStFeatureData::FeatureGetStationDataFunc columnValue,
                                                     AcGePoint2d& point)
{
    // The view is needed for the top and bottom anchors, so it is checked here for all of them.
    // The profile is not: elevationOn() copes with a null one, and the only caller has already
    // tested it.
    const VdRsProfileStationDataValue* v = d.stationDataValue;
    if (v == nullptr || d.view == nullptr)
        return false;
    const VdRsProfileStationData* series = v->parentData();
    // Taken once and compared with every matching row, so that point anchors answer for point
    // values and start, middle and end anchors for range values.
    const bool range = v->isValueRange() != 0;
    // Per anchor: the station, whether it is a range anchor, and what gives the elevation.
    enum Source
    {
        OnProfile,
        ViewTop,
        ViewBottom,
        Other,
        UseData,
        Elevation,
        StartElevation,
        EndElevation,
        None
    };
    // Splitting an anchor into station and elevation source lets the switch below serve all four
    // stations with one case per source.
    struct Entry
    {
        unsigned long number;
        DataStation which;
        Source source;
    };
    // Dimension anchors 61, 65, 69 and 101 have the same source as the point on the profile;
    // layout_FeatureGetLocation recognises them by number and moves them. A new dimension anchor
    // therefore needs a row here and an entry in the test there.
    static const Entry kEntries[] = {
        {60, DataStation::Point, OnProfile},       {61, DataStation::Point, OnProfile},
        {62, DataStation::Point, ViewTop},         {63, DataStation::Point, ViewBottom},
        {72, DataStation::Point, Other},           {73, DataStation::Point, UseData},
        {140, DataStation::Point, Elevation},      {144, DataStation::Point, StartElevation},
        {148, DataStation::Point, EndElevation},   {64, DataStation::Start, OnProfile},
        {65, DataStation::Start, OnProfile},       {66, DataStation::Start, ViewTop},
        {67, DataStation::Start, ViewBottom},      {74, DataStation::Start, Other},
        {75, DataStation::Start, UseData},         {141, DataStation::Start, Elevation},
        {145, DataStation::Start, StartElevation}, {149, DataStation::Start, EndElevation},
        {100, DataStation::Middle, OnProfile},     {101, DataStation::Middle, OnProfile},
        {102, DataStation::Middle, Other},         {103, DataStation::Middle, ViewTop},
        {104, DataStation::Middle, ViewBottom},    {142, DataStation::Middle, None},
        {146, DataStation::Middle, None},          {150, DataStation::Middle, None},
        {68, DataStation::End, OnProfile},         {69, DataStation::End, OnProfile},
        {70, DataStation::End, ViewTop},           {71, DataStation::End, ViewBottom},
        {76, DataStation::End, Other},             {77, DataStation::End, UseData},
        {143, DataStation::End, Elevation},        {147, DataStation::End, StartElevation},
        {151, DataStation::End, EndElevation}};
    for (const Entry& entry : kEntries)
    {
        if (entry.number != anchor)
            continue;
        // Refuses a mismatch between anchor and series. Anchor 60 on a range value compares true
        // with true, anchor 64 on a point value false with false; both are equal and end here.
        if (entry.source == None || (entry.which == DataStation::Point) == range)
            return false;
        const double station = dataStation(v, d.profile, entry.which);
        double elevation = kUndefined;
        switch (entry.source)
        {
        case OnProfile: elevation = elevationOn(d.profile, station); break;
        case ViewTop: elevation = d.view->endElevation(); break;
        case ViewBottom: elevation = d.view->startElevation(); break;
        case Other: elevation = elevationOn(d.otherProfile, station); break;
        case UseData:
        {
            // These anchors take the elevation from a column that the component names, so without
            // a component there is nothing to look up. The callback is passed in as an argument
            // because it is a private member that this free function cannot name.
            if (component == nullptr)
                return false;
            const CString column = entry.which == DataStation::Point   ? component->elevationSDString()
                                   : entry.which == DataStation::Start ? component->startElevationSDString()
                                                                       : component->endElevationSDString();
            // An empty string means that the component names no column for this station.
            if (column.IsEmpty())
                return false;
            COleVariant data;
            if (columnValue(column, VdSt::kValueElevation, data) == 0)
                return false;
            COleVariant number;
            // The column value may come in another variant type. It is converted to a double
            // before dblVal is read, since that member holds the number only for VT_R8.
            if (FAILED(VariantChangeType(&number, &data, 0, VT_R8)))
                return false;
            elevation = number.dblVal;
            break;
        }
        case Elevation:
            // A stored elevation may serve as an anchor only when the series uses it, the same
            // condition as for the stored-elevation values.
            if (series == nullptr || series->useElevation() == 0)
                return false;
            elevation = v->elevation();
            break;
        case StartElevation:
            if (series == nullptr || series->useStartElevation() == 0)
                return false;
            elevation = v->startElevation();
            break;
        case EndElevation:
            if (series == nullptr || series->useEndElevation() == 0)
                return false;
            elevation = v->endElevation();
            break;
        case None: return false;
        }
        // An undefined elevation may still be in the point here, for example with no other
        // profile. That is not an error of this function: the caller tests it before it uses the
        // point.
        point.set(station, elevation);
        return true;
    }
    // No row has this number, so the anchor is unknown to every kind.
    return false;
}

// Works in two stages: the switch finds the feature point in station and elevation, then the
// common end applies the dimension setting, converts to drawing coordinates and checks the view's
// bounds. On 0 the label has no such point; out may have been written even then, so only a return
// of 1 makes it usable.
int VdRsProfileGenerator::layout_FeatureGetLocation(unsigned long anchor, AcGePoint2d& out,
                                                    const VdRsLabelEntity* component)
{
    using namespace vdRsProfileGeneratorFeatures;
    const LayoutData& d = layout_data;
    if (d.view == nullptr || d.profile == nullptr || d.generator == nullptr)
        return 0;
    const VdRsProfilePVI* pvi = contextPVI(d);
    const double top = d.view->endElevation();
    const double bottom = d.view->startElevation();
    // Starts as undefined, so a case that finds nothing can simply break; the test after the
    // switch then returns 0.
    AcGePoint2d point(kUndefined, kUndefined);
    bool dimension = false;
    auto at = [&point](double station, double elevation) { point.set(station, elevation); };
    // The case numbers are those registered by the connectToLabelStyle... routines. A dimension
    // anchor sets the flag and falls through to the plain anchor, because both share the feature
    // point and differ only in what is done to it after the switch.
    switch (anchor)
    {
    // PVI and curve labels.
    case 11: dimension = true; [[fallthrough]];
    case 10:
        if (pvi != nullptr)
            point = pvi->position();
        break;
    case 12:
        if (pvi != nullptr)
            at(pvi->station(), top);
        break;
    case 13:
        if (pvi != nullptr)
            at(pvi->station(), bottom);
        break;
    // When the other profile has no elevation at this station, the undefined mark goes into the
    // point and the anchor answers 0.
    case 14:
        if (pvi != nullptr && d.otherProfile != nullptr)
            at(pvi->station(), elevationOn(d.otherProfile, pvi->station()));
        break;
    // Station labels.
    case 21: dimension = true; [[fallthrough]];
    case 20: at(d.station, elevationOn(d.profile, d.station)); break;
    case 22: at(d.station, bottom); break;
    // Tangent labels.
    case 30:
    case 31:
    case 32:
    case 33:
    case 34:
    case 35:
        // The first PVI has no tangent before it, so its point stays undefined.
        if (pvi != nullptr && pvi->prevPVI() != nullptr)
        {
            // Numbers 33 to 35 read a segment of their own, the PVI's dimension segment, and are
            // then moved by the dimension setting as well.
            dimension = anchor >= 33;
            const AcGeLineSeg2d segment = dimension ? pvi->tangentBeforeDimension(0) : pvi->tangentBefore(0);
            // Anchor 34 gives 4 % 3 = 1, the middle, just as anchor 31 gives 1 % 3 = 1.
            const unsigned long which = (anchor - 30) % 3;
            point = which == 0 ? segment.startPoint() : which == 1 ? segment.midPoint() : segment.endPoint();
        }
        break;
    // Curve labels.
    case 40:
    case 41:
    case 42:
    case 43:
    case 44:
    case 45:
    case 46:
    case 47:
    case 48:
    case 49:
        // Curve points exist only for a PVI with a curve. Anchors 10, 12 and 13 are handled
        // further up and do not have this condition.
        if (pvi == nullptr || !hasCurve(pvi))
            break;
        switch (anchor)
        {
        case 40: point = pvi->curveStartPoint(); break;
        case 41: point = pvi->curveEndPoint(); break;
        case 44:
        case 45:
        case 46:
        {
            // The three dimension anchors lie on the curve's dimension segment and not on the
            // curve: 44 at its start, 45 in its middle, 46 at its end.
            dimension = true;
            const AcGeLineSeg2d segment = pvi->curveDimension();
            point = anchor == 44 ? segment.startPoint() : anchor == 45 ? segment.midPoint() : segment.endPoint();
            break;
        }
        // Only the station is taken from the curve's end points here; the elevation is the bottom
        // of the view.
        case 47: at(pvi->curveStartPoint().x, bottom); break;
        case 48: at(pvi->curveEndPoint().x, bottom); break;
        // The extremum: the lowest point of a sag, the highest of a crest. A curve that is neither
        // leaves the point undefined, and the anchor answers 0.
        default:
            if (pvi->curveSide() == VdRsProfilePVI::kSideSag)
                point = pvi->curveLowPoint();
            else if (pvi->curveSide() == VdRsProfilePVI::kSideCrest)
                point = pvi->curveHighPoint();
            break;
        }
        break;
    // Vertical geometry points and working elevations.
    case 51: dimension = true; [[fallthrough]];
    case 50: at(d.station, elevationOn(d.profile, d.station)); break;
    case 52:
        if (d.otherProfile != nullptr)
            at(d.station, elevationOn(d.otherProfile, d.station));
        break;
    case 53: at(d.station, top); break;
    case 54: at(d.station, bottom); break;
    // Horizontal geometry points.
    case 161: dimension = true; [[fallthrough]];
    case 160: at(d.station, elevationOn(d.profile, d.station)); break;
    case 162: at(d.station, top); break;
    case 163: at(d.station, bottom); break;
    // Every number without a case above is tried as a station data anchor. That covers the
    // scattered ranges 60 to 77, 100 to 104 and 140 to 151, and refuses numbers unknown to the
    // table.
    default:
        if (!stationDataAnchor(d, anchor, component, &layout_FeatureGetStationData, point))
            return 0;
        dimension = anchor == 61 || anchor == 65 || anchor == 69 || anchor == 101;
        break;
    }
    // Has to come before the dimension setting is applied: a fixed dimension elevation would
    // otherwise replace the mark and give a point for a feature that does not exist.
    if (point.y == kUndefined)
        return 0;
    const DimensionType dimensionType = d.generator->m_eDimensionType;
    const double dimensionValue = d.generator->m_dDimensionValue;
    // The fixed elevation is in profile units, so it replaces y before the conversion. The station
    // stays that of the feature.
    if (dimension && dimensionType == kDimensionElevation)
        point.y = dimensionValue;
    const AcGePoint3d placed = d.view->transToAcad(point, 0);
    out.set(placed.x, placed.y);
    // The distances are in drawing units, so they are added after the conversion, where the view's
    // vertical scale no longer affects them. With a value of 5 a feature drawn at y = 120 gets its
    // anchor at 125 for above and at 115 for below.
    if (dimension && dimensionType == kDimensionAbove)
        out.y += dimensionValue;
    else if (dimension && dimensionType == kDimensionBelow)
        out.y -= dimensionValue;
    // The bounds are tested on the final point, so a dimension anchor pushed out of the view
    // answers 0 even when the feature itself lies inside.
    return d.view->acadBound().contains(out) ? 1 : 0;
}

// Always returns 1. When no direction can be found, the vector keeps what the caller put into it,
// so a caller should pass a sensible starting direction.
int VdRsProfileGenerator::layout_FeatureGetDirection(AcGeVector2d& direction)
{
    using namespace vdRsProfileGeneratorFeatures;
    const LayoutData& d = layout_data;
    if (d.generator == nullptr)
        return 1;
    switch (d.generator->m_eGeneratorType)
    {
    case kStationMajor:
    case kStationMinor:
    case kStartEnd:
        // The stored length is used when the drawing pass has set it. A length of 0.0 counts as
        // set; any negative number means it has to be worked out by directionAt.
        if (d.profile != nullptr && d.view != nullptr)
            direction = d.profileLength >= 0.0 ? d.profile->directionAt(d.station, d.view, d.profileLength)
                                               : d.profile->directionAt(d.station, d.view);
        break;
    // These labels run along the view's horizontal axis, whatever the slope of the profile at that
    // place.
    case kPVI:
    case kCurveCrest:
    case kCurveSag:
    case kStationData: direction = AcGeVector2d(1.0, 0.0); break;
    case kTangent:
    {
        // Without a PVI or a view there is nothing to convert, and the direction stays as passed
        // in.
        const VdRsProfilePVI* pvi = contextPVI(layout_data);
        if (pvi == nullptr || d.view == nullptr)
            break;
        const AcGeLineSeg2d tangent = pvi->tangentBefore(0);
        // The direction is taken between the drawn end points, because a view may scale height and
        // length differently. A rise of 2 over 100 drawn with heights enlarged ten times runs
        // along (100, 20), about 11.3 degrees, while the real slope is about 1.1 degrees.
        const AcGePoint3d start = d.view->transToAcad(tangent.startPoint(), 0);
        const AcGePoint3d end = d.view->transToAcad(tangent.endPoint(), 0);
        const AcGeVector2d drawn(end.x - start.x, end.y - start.y);
        // A tangent of no drawn length has no direction, and normalising it would give no usable
        // vector.
        if (!drawn.isZeroLength())
            direction = drawn.normal();
        break;
    }
    // Horizontal and vertical geometry points and working elevations set no direction and keep the
    // one passed in.
    default: break;
    }
    return 1;
}

// Tells a station data style whether the graph is drawn reversed with its values negated. Both
// conditions must hold; the return value and the argument say the same, except on the early
// return, which leaves the argument alone.
int VdRsProfileGenerator::layout_FeatureGetIsGraphReversed(int& reversed)
{
    const LayoutData& d = layout_data;
    // Other kinds answer 0 here, as does a cleared context, which has no generator.
    if (d.generator == nullptr || d.generator->m_eGeneratorType != kStationData)
        return 0;
    int negate = 0;
    // Without a view the graph counts as not reversed, and negate keeps its 0.
    reversed = d.view != nullptr ? d.view->isGraphReversed(&negate) : 0;
    if (reversed != 0 && negate != 0)
    {
        // Brought to exactly 1, since the view's answer is tested only for being non-zero.
        reversed = 1;
        return 1;
    }
    // A graph that is reversed without negated values is reported as not reversed, so the argument
    // has to be reset from what the view answered.
    reversed = 0;
    return 0;
}
