// The vertical-geometry band's label layouts: how each is connected to the band's values and
// anchors, and the callbacks that answer them for the element that the drawing put into the
// static context.

#include "VdDbProfileViewBandStyleVG.h"

#include "VdDbProfile.h"
#include "VdDbProfileView.h"
#include "VdMtProfile.h"
#include "VdPfConstants.h"
#include "VdRsProfilePVI.h"
#include "VdStFeatureData.h"
#include "vdstValueFunctions.h"

#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGeVector2d.h"
#include "mfc/COleVariant.h"
#include "win/WinVariant.h"

#include <cmath>

// The one context that links drawing and labels. The drawing writes the current element into it
// and the static callbacks below read it, as their arguments do not say which PVI or band is being
// labelled.
VdDbProfileViewBandStyleVG::LayoutData VdDbProfileViewBandStyleVG::layout_data;

namespace vdDbProfileViewBandStyleVGLabels
{
// Marks an x that has not been worked out. It is assigned and compared as is, with no arithmetic
// in between, so the exact comparison holds.
constexpr double kUndefined = -1e20;

// Anchors of the tangent and curve layouts beyond the 3 x 3 grid (80 to 88).
constexpr unsigned long kAnchorGraphExtremum = 89;
// These numbers are registered with the layouts and tested again in the location and direction
// callbacks, so both places have to use the same constants.
constexpr unsigned long kAnchorGraphStart = 1090;
constexpr unsigned long kAnchorGraphMiddle = 1091;
constexpr unsigned long kAnchorGraphEnd = 1092;

struct ValueEntry
{
    // Held by reference, so an entry has no copy of the name and the string must live as long as
    // the table.
    const CString& name;
    VdSt::ValueType type;
    // Passed on when the value is appended. An entry with 0 is still registered with the layout;
    // it just carries the flag as off.
    int useInEditor;
};

// Each name here has its own test in layout_FeatureGetValue. A name added to this table needs an
// answer there as well, or it falls through to the curve values.
const ValueEntry kTangentValues[] = {
    {g_strPfValueTangentHorizontalLength, VdSt::kValueDistance, 1},
    {g_strPfValueTangentSlopeLength, VdSt::kValueDistance, 1},
    {g_strPfValueTangentGrade, VdSt::kValueGrade, 1},
    {g_strPfValueTangentStartStation, VdSt::kValueStation, 1},
    {g_strPfValueTangentStartElevation, VdSt::kValueElevation, 1},
    {g_strPfValueTangentEndStation, VdSt::kValueStation, 1},
    {g_strPfValueTangentEndElevation, VdSt::kValueElevation, 1},
    {g_strPfValueTangentElevationChange, VdSt::kValueElevation, 1},
};

// These names have no tests of their own in this band; layout_FeatureGetValue passes them to the
// shared curve table of VdMtProfile.
const ValueEntry kCurveValues[] = {
    {g_strPfValuePVINumber, VdSt::kValueInteger, 1},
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
    {g_strPfValueCurveExtremumElevation, VdSt::kValueElevation, 1},
};

// The array size is deduced from the table, so entries can be added without keeping a count. They
// are appended in table order.
template <int N> void appendValues(VdStFeatureData& data, const ValueEntry (&values)[N])
{
    for (const ValueEntry& entry : values)
        data.valueAppend(vdstDefaultValue(entry.type, entry.name, nullptr), entry.useInEditor);
}

// The PVI at the index of the profile, or null when the profile has none there.
const VdRsProfilePVI* pviOf(const VdDbProfile* profile, int index)
{
    // The count is cast to int so that the comparison with the index is signed. A null profile, as
    // left in the context after a drawing, also ends here, which lets the callbacks answer with 0.
    if (profile == nullptr || index < 0 || index >= static_cast<int>(profile->pviCount()))
        return nullptr;
    return profile->pviAt(index);
}

// Not simply the opposite of isCurve: a kind that is neither makes the location callback return no
// point.
bool isTangent(int kind)
{
    return kind == VdDbProfileViewBandStyleVG::kVgElementTangentIn ||
           kind == VdDbProfileViewBandStyleVG::kVgElementTangentOut;
}

bool isCurve(int kind)
{
    return kind == VdDbProfileViewBandStyleVG::kVgElementCrestCurve ||
           kind == VdDbProfileViewBandStyleVG::kVgElementSagCurve;
}
} // namespace vdDbProfileViewBandStyleVGLabels

// Hooks a tangent layout to the static callbacks, then registers the tangent values, the grid
// anchors and the three anchors on the graph line.
void VdDbProfileViewBandStyleVG::connectToTangentLayout(VdRsLabelLayout* layout, const CString& name,
                                                        VdPf::ViewBandDrawLabelMode mode)
{
    using namespace vdDbProfileViewBandStyleVGLabels;
    connectLayout(*layout, name, mode, layout_FeatureGetLocation, layout_FeatureGetValue,
                  layout_FeatureGetDirectionOnLocation, layout_FeatureGetIsGraphReversed);
    VdStFeatureData& data = layout->featureData();
    appendValues(data, kTangentValues);
    appendGridAnchors(data);
    data.locationAppend(g_strPfAnchorBandDiagramStart, kAnchorGraphStart);
    data.locationAppend(g_strPfAnchorBandDiagramMiddle, kAnchorGraphMiddle);
    data.locationAppend(g_strPfAnchorBandDiagramEnd, kAnchorGraphEnd);
}

// Uses the same callbacks as the tangent layouts, which tell the two apart by the element kind in
// the context. The differences are the value table and the extra anchor for the extremum.
void VdDbProfileViewBandStyleVG::connectToCurveLayout(VdRsLabelLayout* layout, const CString& name,
                                                      VdPf::ViewBandDrawLabelMode mode)
{
    using namespace vdDbProfileViewBandStyleVGLabels;
    connectLayout(*layout, name, mode, layout_FeatureGetLocation, layout_FeatureGetValue,
                  layout_FeatureGetDirectionOnLocation, layout_FeatureGetIsGraphReversed);
    VdStFeatureData& data = layout->featureData();
    appendValues(data, kCurveValues);
    appendGridAnchors(data);
    data.locationAppend(g_strPfAnchorBandDiagramStart, kAnchorGraphStart);
    data.locationAppend(g_strPfAnchorBandDiagramMiddle, kAnchorGraphMiddle);
    data.locationAppend(g_strPfAnchorBandDiagramEnd, kAnchorGraphEnd);
    data.locationAppend(g_strPfAnchorBandDiagramExtremum, kAnchorGraphExtremum);
}

// Answers one named value for the element in the context. Tangent names are worked out here from
// the tangent segment, and everything else goes to the curve table. It returns 0 when the context
// has no matching PVI.
int VdDbProfileViewBandStyleVG::layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* format)
{
    using namespace vdDbProfileViewBandStyleVGLabels;
    const LayoutData& d = layout_data;
    const VdRsProfilePVI* pvi = pviOf(d.profile, d.pviIndex);
    if (pvi == nullptr)
        return 0;
    const bool curveElement = isCurve(d.elementKind);
    // Stations are returned as formatted text, while the number helper below returns a plain
    // double and does not use the format.
    const auto station = [&](double at) {
        value = COleVariant(VdMtProfile::stationToStringProfile(at, format));
        return 1;
    };
    const auto number = [&](double x) {
        value = COleVariant(x);
        return 1;
    };

    // Tangent values; the horizontal length of a curve element is the curve's (below).
    const AcGeLineSeg2d segment = d.elementKind == kVgElementTangentIn ? pvi->tangentBefore(d.tangentsThroughPvi)
                                                                        : pvi->tangentAfter(d.tangentsThroughPvi);
    // For any kind other than the incoming tangent this is the tangent after the PVI. A curve
    // element that asks for a tangent value, apart from the horizontal length, is therefore
    // answered from its outgoing tangent.
    const AcGePoint2d start = segment.startPoint();
    const AcGePoint2d end = segment.endPoint();
    if (name == g_strPfValueTangentHorizontalLength && !curveElement)
        return number(end.x - start.x);
    if (name == g_strPfValueTangentSlopeLength)
        return number(segment.length());
    // The sign is dropped, so a grade of -0.03 is given as 0.03.
    if (name == g_strPfValueTangentGrade)
        return number(std::fabs(d.elementKind == kVgElementTangentIn ? pvi->gradeIn(1) : pvi->gradeOut(1)));
    if (name == g_strPfValueTangentStartStation)
        return station(start.x);
    if (name == g_strPfValueTangentStartElevation)
        return number(start.y);
    if (name == g_strPfValueTangentEndStation)
        return station(end.x);
    if (name == g_strPfValueTangentEndElevation)
        return number(end.y);
    // Unlike the grade this keeps its sign: from elevation 100 to 97 the value is -3.
    if (name == g_strPfValueTangentElevationChange)
        return number(end.y - start.y);

    // Curve values: the module's one table (a name the band does not know leaves the value as
    // it is).
    const int found = VdMtProfile::verticalCurveValue(name, d.profile, d.pviIndex, format, value);
    // A negative result is turned into 1, so a name that the table does not know is reported as
    // handled.
    return found >= 0 ? found : 1;
}

// Turns an anchor number into a drawing point. The x comes from the stations of the element, and
// the y from the band edges for the grid anchors or from the graph for the others. A result of 0
// means that the element has no such point.
int VdDbProfileViewBandStyleVG::layout_FeatureGetLocation(unsigned long anchor, AcGePoint2d& point,
                                                          const VdRsLabelEntity* /*entity*/)
{
    using namespace vdDbProfileViewBandStyleVGLabels;
    const LayoutData& d = layout_data;
    // The drawing clears both pointers when it ends, so a request made after that gets no point.
    if (d.view == nullptr || d.bandStyle == nullptr)
        return 0;
    const VdRsProfilePVI* pvi = pviOf(d.profile, d.pviIndex);
    if (pvi == nullptr)
        return 0;
    const bool tangent = isTangent(d.elementKind);
    double startX = kUndefined;
    double endX = kUndefined;
    double extremumX = kUndefined;
    if (tangent)
    {
        const AcGeLineSeg2d segment = d.elementKind == kVgElementTangentIn
                                          ? pvi->tangentBefore(d.tangentsThroughPvi)
                                          : pvi->tangentAfter(d.tangentsThroughPvi);
        // Just the x of the transformed points is kept, for tangents as for curves; the y is
        // settled further down by the kind of anchor.
        startX = d.view->transToAcad(segment.startPoint(), 0).x;
        endX = d.view->transToAcad(segment.endPoint(), 0).x;
    }
    else if (isCurve(d.elementKind))
    {
        startX = d.view->transToAcad(pvi->curveStartPoint().x, 0.0, 0).x;
        endX = d.view->transToAcad(pvi->curveEndPoint().x, 0.0, 0).x;
        // Without an extremum its x keeps the undefined mark, and the extremum anchor is then
        // refused below.
        if (pvi->curveIsExtremumPointExist())
            extremumX = d.view->transToAcad(pvi->curveExtremumPoint().x, 0.0, 0).x;
    }
    else
        return 0;
    if (startX == kUndefined || endX == kUndefined)
        return 0;
    // Halfway between the ends, in a reversed view as well.
    const double middleX = (startX + endX) * 0.5;

    double x = 0.0;
    // The grid numbers run row by row in threes, so the column repeats every third number: 80, 83
    // and 86 are the start, 82, 85 and 88 the end. Start means the start station, which lies on
    // the right in a reversed view. Anchor 85 is thus the end at half height.
    switch (anchor)
    {
    case 80:
    case 83:
    case 86:
    case kAnchorGraphStart:
        x = startX;
        break;
    case 81:
    case 84:
    case 87:
    case kAnchorGraphMiddle:
        x = middleX;
        break;
    case 82:
    case 85:
    case 88:
    case kAnchorGraphEnd:
        x = endX;
        break;
    case kAnchorGraphExtremum:
        if (tangent || extremumX == kUndefined)
            return 0;
        x = extremumX;
        break;
    default:
        // Unknown numbers leave here, so past the three grid rows below just the graph anchors
        // remain.
        return 0;
    }

    const double h = std::fabs(d.bandTopY - d.bandBottomY);
    if (anchor >= 80 && anchor <= 82)
    {
        point.set(x, d.bandTopY);
        return 1;
    }
    if (anchor >= 83 && anchor <= 85)
    {
        point.set(x, d.bandBottomY + h * 0.5);
        return 1;
    }
    if (anchor >= 86 && anchor <= 88)
    {
        point.set(x, d.bandBottomY);
        return 1;
    }
    if (tangent)
    {
        // The graph anchors of a tangent lie on its graph line; without one there is no point.
        if (!d.graphSegmentSet)
            return 0;
        // The extremum anchor was refused for tangents above, so whatever is neither start nor end
        // here is the middle one. For an uphill or downhill line that is half the band height.
        const AcGePoint2d on = anchor == kAnchorGraphStart ? d.graphSegment.startPoint()
                               : anchor == kAnchorGraphEnd ? d.graphSegment.endPoint()
                                                           : d.graphSegment.midPoint();
        point.set(x, on.y);
        return 1;
    }

    // A curve's graph anchors on the levels of its graph, by the side of the curve and the
    // signs of its exact grades.
    const VdDbProfileViewBandStyleVG* style = d.bandStyle;
    const double gi = pvi->gradeIn(0);
    const double go = pvi->gradeOut(0);
    // A fraction of the band height, measured from the bottom edge.
    double level = 0.0;
    if (pvi->curveSide() == VdRsProfilePVI::kSideCrest)
    {
        // A crest that starts level or falls throughout has its start on the middle level, and one
        // that ends level or climbs throughout has its end there. These are the same sign tests
        // that drawFullBandCurve uses for its shapes.
        const double middle = style->graphCurveCrestShiftMiddle();
        const double bottom = style->graphCurveCrestShiftBottom();
        if (anchor == kAnchorGraphStart)
            level = (gi == 0.0 || (gi < 0.0 && go < 0.0)) ? middle : bottom;
        else if (anchor == kAnchorGraphEnd)
            level = (go == 0.0 || (gi > 0.0 && go > 0.0)) ? middle : bottom;
        else
            level = middle;
    }
    else
    {
        // The sag repeats the crest rules with the signs exchanged and the top level as its base.
        // The middle and extremum anchors lie on the middle level for both sides.
        const double middle = style->graphCurveSagShiftMiddle();
        const double top = style->graphCurveSagShiftTop();
        if (anchor == kAnchorGraphStart)
            level = (gi == 0.0 || (gi > 0.0 && go > 0.0)) ? middle : top;
        else if (anchor == kAnchorGraphEnd)
            level = (go == 0.0 || (gi < 0.0 && go < 0.0)) ? middle : top;
        else
            level = middle;
    }
    // With the band bottom at 100, a height of 10 and a level of 0.7, the anchor's y is 107.
    point.set(x, d.bandBottomY + h * level);
    return 1;
}

// Gives the unit direction of the tangent's graph line, and just for the three anchors on that
// line. Grid anchors, the extremum and curve elements get 0 and leave the argument untouched.
int VdDbProfileViewBandStyleVG::layout_FeatureGetDirectionOnLocation(AcGeVector2d& direction, unsigned long anchor)
{
    using namespace vdDbProfileViewBandStyleVGLabels;
    const LayoutData& d = layout_data;
    if (anchor != kAnchorGraphStart && anchor != kAnchorGraphMiddle && anchor != kAnchorGraphEnd)
        return 0;
    if (!d.graphSegmentSet)
        return 0;
    // Runs from the stored start to the stored end, so a sloping line in a reversed view gives a
    // direction that points left.
    const AcGeVector2d along = d.graphSegment.endPoint() - d.graphSegment.startPoint();
    // A segment without length has no direction to normalize.
    if (along.isZeroLength())
        return 0;
    direction = along.normal();
    return 1;
}

// The return value is the answer itself, not a sign of success: it equals the flag that is written
// to the argument.
int VdDbProfileViewBandStyleVG::layout_FeatureGetIsGraphReversed(int& reversed)
{
    // Both conditions must hold; a view that is reversed but does not negate offsets reports 0.
    reversed = (layout_data.graphReversed && layout_data.negateOffset) ? 1 : 0;
    return reversed;
}
