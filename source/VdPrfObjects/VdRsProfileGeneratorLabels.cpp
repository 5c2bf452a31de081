// How each kind of profile label generator walks the profile and draws its labels.

#include "VdRsProfileGenerator.h"

#include "VdDbAlignment.h"
#include "VdDbLabelStyle.h"
#include "VdDbProfile.h"
#include "VdDbProfileStationDataSet.h"
#include "VdDbProfileView.h"
#include "VdDbTreeNode.h"
#include "VdMtProfile.h"
#include "VdPf.h"
#include "VdPfStyleManager.h"
#include "VdRsAlignmentPlan.h"
#include "VdRsProfilePVI.h"
#include "VdRsProfileStationData.h"
#include "VdRsProfileStationDataValue.h"
#include "vdbsCompare.h"
#include "vdpfFunctions.h"

#include "db/AcDbObjectPointer.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLineSeg2d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"

#include <algorithm>
#include <cmath>

namespace vdRsProfileGeneratorLabels
{
// The mark for "no result" from elevationAt and convertLength. It is tested with ==, so it must
// stay exactly the value those calls return; a rounded or recomputed value would let an undefined
// elevation into the arithmetic below.
constexpr double kUndefined = -1e20;
// The step the station routine asks the station marks with (it lists whole marks only).
constexpr double kMarkStep = 5.0;

// A label style opened for read for a routine. A style that does not open counts as hidden:
// the routine draws nothing with it and goes on.
class StyleUse
{
public:
    // A null id is not opened at all; opened() then reports no style, because a pointer that has
    // opened nothing does not have the status eOk.
    explicit StyleUse(const AcDbObjectId& id)
    {
        if (!id.isNull())
            m_style.open(id, AcDb::kForRead);
    }
    // The pointer is borrowed from m_style and is good only while this StyleUse lives, so the
    // holder has to outlast whatever keeps the style.
    VdDbLabelStyle* opened() { return m_style.openStatus() == Acad::eOk ? m_style.object() : nullptr; }
    // Stricter than opened(): the style must also have a visibility value of exactly 1. The
    // routines use it for a generator's main style, and opened() for styles picked by sign or by a
    // value's text.
    VdDbLabelStyle* visible()
    {
        VdDbLabelStyle* style = opened();
        return style != nullptr && style->visibility().value() == 1 ? style : nullptr;
    }

private:
    AcDbObjectPointer<VdDbLabelStyle> m_style;
};

// The style's feature data stays connected while the scope lives.
class Connection
{
public:
    // A null style is accepted and turns both ends into no-ops; the work elevation routine relies
    // on this for the styles it does not use.
    Connection(const VdRsProfileGenerator& generator, VdDbLabelStyle* style) : m_style(style)
    {
        if (m_style != nullptr)
            generator.connectToLabelStyle(m_style);
    }
    // Locals die in reverse order, so a Connection declared after its StyleUse disconnects while
    // the style is still open. Swapping the two declarations would disconnect a closed style.
    ~Connection()
    {
        if (m_style != nullptr)
            VdRsProfileGenerator::disconnectFromLabelStyle(m_style);
    }
    // A copy would disconnect the same style a second time.
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

private:
    VdDbLabelStyle* m_style;
};

// The generator's other profile opened for read while a routine runs and handed to the label
// context; the context forgets it when the scope ends.
class OtherProfile
{
public:
    OtherProfile(const AcDbObjectId& id, VdDbProfile*& slot) : m_slot(slot)
    {
        if (!id.isNull())
            m_profile.open(id, AcDb::kForRead);
        // The slot is written even when nothing opened. It then becomes null, so labels cannot
        // pick up a profile left there by an earlier routine.
        m_slot = object();
    }
    // The body runs before m_profile is destroyed, so the context lets go of the profile before it
    // is closed.
    ~OtherProfile() { m_slot = nullptr; }
    OtherProfile(const OtherProfile&) = delete;
    OtherProfile& operator=(const OtherProfile&) = delete;
    VdDbProfile* object() { return m_profile.openStatus() == Acad::eOk ? m_profile.object() : nullptr; }

private:
    AcDbObjectPointer<VdDbProfile> m_profile;
    VdDbProfile*& m_slot;
};

// Draws one label with the style from the context as it stands.
void drawOne(AcGiWorldDraw* worldDraw, VdRsLabel& label, VdDbLabelStyle* style, VdDbProfile* profile)
{
    // Traits apply to what is drawn after them, so the marker has to be set before drawLabel. The
    // caller must already have put the station, PVI index or data value into layout_data, since
    // the label gets no position through its arguments.
    worldDraw->subEntityTraits().setSelectionMarker(VdRsProfileGenerator::kLabelMarker);
    label.drawLabel(worldDraw, style, profile);
}

// The stations of the vertical geometry points.
void vgpStations(const VdDbProfile* profile, AcGeDoubleArray& stations)
{
    // Points are appended and the array is not cleared, so a caller can gather several sources
    // into one list.
    AcGePoint2dArray points;
    profile->getVGPoints(points);
    for (const AcGePoint2d& point : points)
        stations.append(point.x);
}

// The stations of the extremum points of curves whose grade changes sign.
void extremumStations(const VdDbProfile* profile, AcGeDoubleArray& stations)
{
    AcGePoint2dArray points;
    profile->getExtremumPoints(points);
    for (const AcGePoint2d& point : points)
        stations.append(point.x);
}

// 1 + the index of the view in the profile's view list; 0 when the profile does not list it.
Adesk::GsMarker viewMarker(const VdDbProfile* profile, const VdDbProfileView* view)
{
    // The shift by one keeps 0 free for "not listed": the first view gives 1, the third gives 3.
    // The result is passed as the graphics marker to intersectWith.
    for (int i = 0; i < profile->viewCount(); ++i)
        if (profile->viewIdAt(i) == view->objectId())
            return i + 1;
    return 0;
}

// Whether the alignment's station at the length is a whole kilometre: its whole part, by the
// alignment's station equations, is a multiple of 10.
bool isKilometre(const VdDbAlignment* alignment, double length)
{
    int whole = 0;
    double rest = 0.0;
    int found = 0;
    if (alignment->useStationAlignment() == 0)
    {
        if (alignment->useStationIndex() != 0)
            found = alignment->equations().externalStation(length, whole, rest, alignment->stationIndex());
        else
            found = alignment->equations()[VdSt::kDelimiterDigit2].externalStation(length, whole, rest);
    }
    else
    {
        // The conversion can fail, and the undefined value has to be caught before it is looked up
        // in the equations as if it were a length.
        const double there = alignment->convertLength(length, 1);
        if (there == kUndefined)
            return false;
        if (alignment->stationAlignmentUseStationIndex() != 0)
            found = alignment->stationAlignmentEquations().externalStation(there, whole, rest,
                                                                            alignment->stationAlignmentStationIndex());
        else
            found = alignment->equations()[VdSt::kDelimiterDigit2].externalStation(length, whole, rest);
    }
    // Without the test of found, a failed lookup would pass as a kilometre, since whole starts at
    // 0 and 0 % 10 is 0. For a found station, a whole part of 20 passes and 23 does not; rest is
    // not looked at.
    return found != 0 && whole % 10 == 0;
}
} // namespace vdRsProfileGeneratorLabels

// Entry point for drawing: it fills the shared layout_data and hands over to the routine for the
// generator's type. The routines are const and pass the position of each label through
// layout_data, so the context must be set here before any of them runs.
void VdRsProfileGenerator::generateLabels(AcGiWorldDraw* worldDraw, VdDbProfile* profile, VdDbProfileView* view) const
{
    if (worldDraw == nullptr || profile == nullptr || view == nullptr || visibility() == 0)
        return;
    layout_data.generator = this;
    layout_data.profile = profile;
    layout_data.view = view;
    assertReadEnabled();
    // Nothing changes the profile while its labels are laid out: its length is summed once.
    struct LengthOfPass
    {
        // The earlier length is kept in previous before the new one replaces it, and the
        // destructor puts it back on every way out, so a pass started inside another one does not
        // leave its own length behind.
        explicit LengthOfPass(const VdDbProfile* profile) : previous(layout_data.profileLength)
        {
            layout_data.profileLength = profile->length();
        }
        ~LengthOfPass() { layout_data.profileLength = previous; }
        LengthOfPass(const LengthOfPass&) = delete;
        LengthOfPass& operator=(const LengthOfPass&) = delete;
        double previous;
    } lengthOfPass(profile);
    // Crest and sag share one routine, as do the positive and negative VGP kinds; those routines
    // read m_eGeneratorType again to tell the two apart. A type without a case draws nothing.
    switch (m_eGeneratorType)
    {
    case kStationMajor: generateLabelStation(worldDraw, profile, view); break;
    case kPVI: generateLabelPVI(worldDraw, profile, view); break;
    case kTangent: generateLabelTangent(worldDraw, profile, view); break;
    case kCurveCrest:
    case kCurveSag: generateLabelCurve(worldDraw, profile, view); break;
    case kHGP: generateLabelHGP(worldDraw, profile, view); break;
    case kVGPPositive:
    case kVGPNegative: generateLabelVGP(worldDraw, profile, view); break;
    case kStationData: generateLabelStationData(worldDraw, profile, view); break;
    case kWorkElevation: generateLabelWorkElevation(worldDraw, profile, view); break;
    case kStartEnd: generateLabelStartEnd(worldDraw, profile, view); break;
    default: break;
    }
}

void VdRsProfileGenerator::generateLabelStation(AcGiWorldDraw* worldDraw, VdDbProfile* profile,
                                                VdDbProfileView* view) const
{
    using namespace vdRsProfileGeneratorLabels;
    // An index of -1 says the label belongs to no PVI, so an index left by an earlier PVI, tangent
    // or curve routine is not taken up; layout_data.station gives the position instead.
    layout_data.pviIndex = -1;
    // The stations of the first and last PVI, where labelAt draws nothing. A profile without PVIs
    // gets 0 for both, which rules out just a mark at 0.
    const double first = profile->pviCount() > 0 ? profile->pviAt(0)->station() : 0.0;
    const double last = profile->pviCount() > 0 ? profile->pviLast()->station() : 0.0;
    const VdDbAlignment* alignment = VdMtProfile::alignmentProfile();
    if (alignment == nullptr)
        return;
    VdRsLabel label(nullptr);
    // Shared by major and minor marks so that both obey the same limits. With PVIs running from 0
    // to 250, marks at 0 and 250 are dropped, while one at 200 is drawn if the view and the
    // profile both accept it. The comparison with the ends is exact, without a tolerance.
    auto labelAt = [&](double s, VdDbLabelStyle* style) {
        if (s == first || s == last || view->isStationValid(s) == 0 || profile->isStationValid(s) == 0)
            return;
        layout_data.station = s;
        drawOne(worldDraw, label, style, profile);
    };
    {
        // The block disconnects and closes the major style before the minor styles are opened. A
        // hidden major style skips the major marks alone; the minor loop still runs.
        StyleUse use(styleId());
        if (VdDbLabelStyle* style = use.visible())
        {
            const Connection connection(*this, style);
            AcGeDoubleArray marks;
            alignment->getStationLength(marks, 0, 0, kMarkStep, VdSt::kDelimiterDigit2);
            for (const double s : marks)
                labelAt(s, style);
        }
    }
    // The minor marks, each minor generator with its own step and style; a minor's own
    // visibility is not consulted.
    for (const VdRsProfileGenerator* minor : m_minors)
    {
        AcGeDoubleArray marks;
        if (alignment->getStationLength(marks, 0, 1, minor->step(), VdSt::kDelimiterDigit2) == 0)
            continue;
        StyleUse use(minor->styleId());
        VdDbLabelStyle* style = use.visible();
        if (style == nullptr)
            continue;
        const Connection connection(*this, style);
        // In this list minor marks carry a negative sign, and the absolute value is the real
        // station: -20 is drawn at 20, while 100 is a major mark and is passed over. The undefined
        // value is negative too, so it needs its own test or it would be taken for a minor mark.
        for (const double v : marks)
            if (v < 0.0 && v != kUndefined)
                labelAt(std::abs(v), style);
    }
}

void VdRsProfileGenerator::generateLabelPVI(AcGiWorldDraw* worldDraw, VdDbProfile* profile, VdDbProfileView* view) const
{
    using namespace vdRsProfileGeneratorLabels;
    StyleUse use(styleId());
    VdDbLabelStyle* style = use.visible();
    if (style == nullptr)
        return;
    const Connection connection(*this, style);
    // The other profile is optional here: with a null id or a failed open the context holds null
    // and the PVI labels are still drawn, unlike the VGP and work elevation routines, which stop.
    const OtherProfile other(this->profile(), layout_data.otherProfile);
    VdRsLabel label(nullptr);
    for (int i = 0; i < profile->pviCount(); ++i)
    {
        const VdRsProfilePVI* pvi = profile->pviAt(i);
        const double s = pvi->station();
        if (pvi->visibility() == 0 || view->isStationValid(s) == 0 || profile->isStationValid(s) == 0 ||
            isValueValid(s) == 0)
            continue;
        // A PVI that carries a vertical curve is labelled only when m_nShowPVILabelInCurve is set;
        // PVIs without a curve are not affected by the flag.
        if (pvi->curveType() != VdRsProfilePVI::kCurveNone && m_nShowPVILabelInCurve == 0)
            continue;
        layout_data.pviIndex = i;
        drawOne(worldDraw, label, style, profile);
    }
}

void VdRsProfileGenerator::generateLabelTangent(AcGiWorldDraw* worldDraw, VdDbProfile* profile,
                                                VdDbProfileView* view) const
{
    using namespace vdRsProfileGeneratorLabels;
    StyleUse use(styleId());
    VdDbLabelStyle* style = use.visible();
    if (style == nullptr)
        return;
    const Connection connection(*this, style);
    VdRsLabel label(nullptr);
    // Starts at 1 because each tangent runs from the PVI before it: three PVIs give at most two
    // labels, for indexes 1 and 2. A profile with fewer than two PVIs gets none.
    for (int i = 1; i < profile->pviCount(); ++i)
    {
        const VdRsProfilePVI* previous = profile->pviAt(i - 1);
        const VdRsProfilePVI* pvi = profile->pviAt(i);
        // The PVI at the start of the tangent decides its visibility; that of the end PVI is not
        // asked. Both end stations must lie in the view, so a tangent cut off by the view's edge
        // gets no label.
        if (previous->visibility() == 0 || view->isStationValid(previous->station()) == 0 ||
            view->isStationValid(pvi->station()) == 0)
            continue;
        const AcGeLineSeg2d tangent = pvi->tangentBefore(0);
        // A tangent of no length has nothing to label. The generator's own range is tested at the
        // middle: a tangent from 100 to 200 is judged by station 150, even if one of its ends lies
        // outside the range.
        if (isEqual(tangent.length(), 0.0, AcGeContext::gTol) || isValueValid(tangent.midPoint().x) == 0)
            continue;
        // A tangent is known to the label by the index of the PVI at its end.
        layout_data.pviIndex = i;
        drawOne(worldDraw, label, style, profile);
    }
}

void VdRsProfileGenerator::generateLabelCurve(AcGiWorldDraw* worldDraw, VdDbProfile* profile, VdDbProfileView* view) const
{
    using namespace vdRsProfileGeneratorLabels;
    StyleUse use(styleId());
    VdDbLabelStyle* style = use.visible();
    if (style == nullptr)
        return;
    const Connection connection(*this, style);
    // generateLabels sends only the crest and sag types here, so whatever is not crest can be
    // taken as sag.
    const VdRsProfilePVI::CurveSide side =
        m_eGeneratorType == kCurveCrest ? VdRsProfilePVI::kSideCrest : VdRsProfilePVI::kSideSag;
    VdRsLabel label(nullptr);
    for (int i = 0; i < profile->pviCount(); ++i)
    {
        const VdRsProfilePVI* pvi = profile->pviAt(i);
        if (pvi->curveType() == VdRsProfilePVI::kCurveNone || pvi->curveSide() != side)
            continue;
        const double start = pvi->curveStartPoint().x;
        const double end = pvi->curveEndPoint().x;
        // Both ends of the curve must lie in the view; a curve that is partly visible is left
        // without a label.
        if (view->isStationValid(start) == 0 || view->isStationValid(end) == 0)
            continue;
        // The whole curve has to fit the generator's range, not just its middle. A bound counts
        // only while its use flag is 0: with start() at 100 and useStart() 0, a curve from 90 to
        // 150 is dropped, but with useStart() set it passes this test.
        if ((useStart() == 0 && this->start() > start) || (useEnd() == 0 && end > this->end()))
            continue;
        layout_data.pviIndex = i;
        drawOne(worldDraw, label, style, profile);
    }
}

void VdRsProfileGenerator::generateLabelHGP(AcGiWorldDraw* worldDraw, VdDbProfile* profile, VdDbProfileView* view) const
{
    using namespace vdRsProfileGeneratorLabels;
    layout_data.pviIndex = -1;
    StyleUse use(styleId());
    VdDbLabelStyle* style = use.visible();
    if (style == nullptr)
        return;
    const Connection connection(*this, style);
    AcGeDoubleArray stations;
    // Without a current alignment the list stays empty and the loop below draws nothing.
    if (const VdDbAlignment* alignment = VdMtProfile::alignmentProfile(); alignment != nullptr)
        alignment->plan().getHorizontalGeometryPoints(stations, nullptr, nullptr, 0);
    VdRsLabel label(nullptr);
    for (const double s : stations)
    {
        if (view->isStationValid(s) == 0)
            continue;
        layout_data.station = s;
        // A horizontal geometry point can lie where the profile has no elevation; such a point
        // gets no label.
        if (isValueValid(s) == 0 || profile->elevationAt(s) == kUndefined)
            continue;
        drawOne(worldDraw, label, style, profile);
    }
}

void VdRsProfileGenerator::generateLabelVGP(AcGiWorldDraw* worldDraw, VdDbProfile* profile, VdDbProfileView* view) const
{
    using namespace vdRsProfileGeneratorLabels;
    layout_data.pviIndex = -1;
    const AcDbObjectId otherId = this->profile();
    // The sign of a difference needs two profiles, so a missing other profile ends the routine,
    // here for a null id and below for one that does not open.
    if (otherId.isNull())
        return;
    StyleUse use(styleId());
    VdDbLabelStyle* style = use.visible();
    if (style == nullptr)
        return;
    const Connection connection(*this, style);
    OtherProfile other(otherId, layout_data.otherProfile);
    const VdDbProfile* otherProfile = other.object();
    if (otherProfile == nullptr)
        return;
    AcGeDoubleArray stations;
    vgpStations(profile, stations);
    AcGeDoubleArray others;
    vgpStations(otherProfile, others);
    // A station found in both profiles is taken once, or its label would be drawn twice: 100, 200
    // merged with 200, 300 gives 100, 200, 300. The match is by equal value, without a tolerance.
    for (const double s : others)
        if (!stations.contains(s))
            stations.append(s);
    VdRsLabel label(nullptr);
    for (const double s : stations)
    {
        if (view->isStationValid(s) == 0)
            continue;
        layout_data.station = s;
        if (isValueValid(s) == 0)
            continue;
        const double e1 = profile->elevationAt(s);
        const double e2 = otherProfile->elevationAt(s);
        // Has to come before the subtraction: with one elevation undefined, the difference would
        // be a huge number with a sign and would pass for a real one.
        if (e1 == kUndefined || e2 == kUndefined)
            continue;
        // Zero belongs to the positive kind, so a station goes to exactly one of the two: 12.0
        // against 11.5 is positive, 11.0 against 12.0 negative, and equal elevations are positive.
        if (m_eGeneratorType == kVGPPositive ? e1 - e2 < 0.0 : e1 - e2 >= 0.0)
            continue;
        drawOne(worldDraw, label, style, profile);
    }
}

void VdRsProfileGenerator::generateLabelStationData(AcGiWorldDraw* worldDraw, VdDbProfile* profile,
                                                    VdDbProfileView* view) const
{
    using namespace vdRsProfileGeneratorLabels;
    layout_data.pviIndex = -1;
    StyleUse use(styleId());
    VdDbLabelStyle* style = use.visible();
    if (style == nullptr)
        return;
    const Connection connection(*this, style);
    const OtherProfile other(this->profile(), layout_data.otherProfile);
    // The series is found by the generator's stored name; if the profile has none of that name,
    // there is nothing to label.
    const VdRsProfileStationData* series = profile->stationDataSet().at(m_strStationDataName);
    if (series == nullptr)
        return;

    // A style named "#<column>" takes the label style of each value from the station data
    // label styles, by the value's text in that string column.
    int styleColumn = -1;
    // Declared outside the search so that the node stays open through the value loop, which looks
    // up a style in it for each value drawn.
    AcDbObjectPointer<VdDbTreeNode> node;
    const CString styleName = style->name();
    if (styleName.Left(1) == L"#")
    {
        const CString caption = styleName.Mid(1);
        // The first column with the caption settles the search: "#Type" looks for the column
        // captioned "Type". If that column does not hold strings, or no caption matches,
        // styleColumn stays -1 and the generator's own style serves for the values.
        for (int column = 0; column < series->columnCount(); ++column)
        {
            if (series->valueCaption(column) != caption)
                continue;
            if (series->valueType(column) == VdSt::kValueString)
            {
                // The database of the generator's owner comes first; a generator without an owner,
                // or whose owner is in no database, falls back to that of the profile.
                AcDbDatabase* db = ownerDbObject() != nullptr ? ownerDbObject()->database() : nullptr;
                if (db == nullptr)
                    db = profile->database();
                const VdPfStyleManager* manager = vdpfStyleManager();
                const AcDbObjectId nodeId =
                    manager != nullptr && db != nullptr ? manager->styleRoot(VdPf::kStyleLabelStationData, db)
                                                        : AcDbObjectId::kNull;
                // A node that does not open leaves the values without labels.
                if (nodeId.isNull() || node.open(nodeId, AcDb::kForRead) != Acad::eOk)
                    return;
                styleColumn = column;
            }
            break;
        }
    }

    VdRsLabel label(nullptr);
    for (int i = 0; i < series->count(); ++i)
    {
        const VdRsProfileStationDataValue* value = series->at(i);
        if (value->visibility() == 0)
            continue;
        if (series->isValueRange() != 0)
        {
            const double start = value->realStartStation(profile);
            const double end = value->realEndStation(profile);
            if (view->isStationValid(start) == 0 || view->isStationValid(end) == 0 ||
                profile->isStationValid(start) == 0 || profile->isStationValid(end) == 0)
                continue;
            // A range value must lie wholly inside the generator's range, just as both its ends
            // had to be valid above; it is not clipped to the part that fits.
            if ((useStart() == 0 && start < this->start()) || (useEnd() == 0 && end > this->end()))
                continue;
        }
        else
        {
            const double s = value->realStation(profile);
            if (view->isStationValid(s) == 0 || profile->isStationValid(s) == 0 || isValueValid(s) == 0)
                continue;
        }
        // Set before either way of drawing, since this pointer is how the label learns which value
        // it stands for.
        layout_data.stationDataValue = value;
        if (styleColumn < 0)
        {
            drawOne(worldDraw, label, style, profile);
            continue;
        }
        // The value's text in the column is the key into the node. A value whose text leads to no
        // style that opens is skipped, and the others go on.
        StyleUse valueUse(node->at(value->valueString(styleColumn)));
        VdDbLabelStyle* valueStyle = valueUse.opened();
        if (valueStyle == nullptr)
            continue;
        // Lives for one turn of the loop, so the value's style is disconnected before valueUse
        // closes it and the next value opens its own.
        const Connection valueConnection(*this, valueStyle);
        drawOne(worldDraw, label, valueStyle, profile);
    }
    // The context outlasts this routine, so it must not keep pointing at a value of the series; a
    // later label of another kind would find it there.
    layout_data.stationDataValue = nullptr;
}

void VdRsProfileGenerator::generateLabelWorkElevation(AcGiWorldDraw* worldDraw, VdDbProfile* profile,
                                                      VdDbProfileView* view) const
{
    using namespace vdRsProfileGeneratorLabels;
    layout_data.pviIndex = -1;
    const AcDbObjectId otherId = this->profile();
    if (otherId.isNull())
        return;

    // The styles: the generator's own, or the three by the sign of the difference (each one
    // that does not open is absent).
    const bool bySign = m_nUseWorkElevationStyles != 0;
    // Holders that are not needed get a null id and yield no style. That lets the four connections
    // below be written without conditions for both ways of choosing a style.
    StyleUse own(bySign ? AcDbObjectId::kNull : styleId());
    StyleUse positive(bySign ? m_idStylePositive : AcDbObjectId::kNull);
    StyleUse negative(bySign ? m_idStyleNegative : AcDbObjectId::kNull);
    StyleUse zero(bySign ? m_idStyleZero : AcDbObjectId::kNull);
    VdDbLabelStyle* ownStyle = own.visible();
    // Only a generator using its own style can stop here. By sign, a missing style drops just the
    // stations of that sign.
    if (!bySign && ownStyle == nullptr)
        return;
    const Connection ownConnection(*this, ownStyle);
    // All three stay connected for the whole routine, because the sign can change from one station
    // to the next.
    const Connection positiveConnection(*this, positive.opened());
    const Connection negativeConnection(*this, negative.opened());
    const Connection zeroConnection(*this, zero.opened());

    OtherProfile other(otherId, layout_data.otherProfile);
    const VdDbProfile* otherProfile = other.object();
    if (otherProfile == nullptr)
        return;

    // Every switched-on source adds its stations to this one list, and the limits are applied in
    // the drawing loop afterwards. A new source therefore only has to append stations, unsorted
    // and unfiltered.
    AcGeDoubleArray stations;
    if (m_nWorkPointStart != 0)
        stations.append(profile->startStation());
    if (m_nWorkPointEnd != 0)
        stations.append(profile->endStation());
    if (m_nWorkPointKilometre != 0 || m_nWorkPointStationMajor != 0 || m_nWorkPointStationMinor != 0)
    {
        AcDbObjectPointer<VdDbAlignment> alignment(profile->alignmentId(), AcDb::kForRead);
        AcGeDoubleArray marks;
        // If the alignment does not open, marks stays empty, so the loop below does not run and
        // alignment.object() is not used.
        if (alignment.openStatus() == Acad::eOk)
            alignment->getStationLength(marks, 0, 1, step(), VdSt::kDelimiterDigit2);
        for (const double e : marks)
        {
            if (m_nWorkPointKilometre != 0 && isKilometre(alignment.object(), e))
                stations.append(e);
            // One list holds both kinds, told apart by sign: 100 is a major mark, while -20 is a
            // minor mark at station 20 and must lose its sign before it is stored.
            if (m_nWorkPointStationMajor != 0 && e >= 0.0)
                stations.append(e);
            if (m_nWorkPointStationMinor != 0 && e < 0.0)
                stations.append(std::abs(e));
        }
    }
    if (m_nWorkPointPVIProfile1 != 0)
        profile->getPVIStation(stations, 0.0, 0);
    if (m_nWorkPointPVIProfile2 != 0)
        otherProfile->getPVIStation(stations, 0.0, 0);
    if (m_nWorkPointVGProfile1 != 0)
        vgpStations(profile, stations);
    if (m_nWorkPointVGProfile2 != 0)
        vgpStations(otherProfile, stations);
    if (m_nWorkPointIntersect != 0)
    {
        AcGePoint3dArray crossings;
        // The crossings come back as drawing points, which transToStEl turns into station and
        // elevation; x is the station. The markers name this view's drawing of each profile. If
        // the call fails, no station is added.
        if (profile->intersectWith(otherProfile, AcDb::kOnBothOperands, crossings, viewMarker(profile, view),
                                   viewMarker(otherProfile, view)) == Acad::eOk)
            for (const AcGePoint3d& point : crossings)
                stations.append(view->transToStEl(point, 0).x);
    }
    if (m_nWorkPointExtremumProfile1 != 0)
        extremumStations(profile, stations);
    if (m_nWorkPointExtremumProfile2 != 0)
        extremumStations(otherProfile, stations);
    if (m_nWorkPointStationData != 0)
    {
        if (const VdRsProfileStationData* series = profile->stationDataSet().at(m_strStationDataName))
        {
            for (int i = 0; i < series->count(); ++i)
            {
                const VdRsProfileStationDataValue* value = series->at(i);
                if (value->visibility() == 0)
                    continue;
                // A value that covers a range gives two stations, its start and its end; a single
                // value gives one.
                if (series->isValueRange() != 0)
                {
                    stations.append(value->realStartStation(profile));
                    stations.append(value->realEndStation(profile));
                }
                else
                    stations.append(value->realStation(profile));
            }
        }
    }

    VdRsLabel label(nullptr);
    for (const double s : stations)
    {
        if (view->isStationValid(s) == 0 || profile->isStationValid(s) == 0)
            continue;
        layout_data.station = s;
        if (isValueValid(s) == 0)
            continue;
        const double e1 = profile->elevationAt(s);
        const double e2 = otherProfile->elevationAt(s);
        if (e1 == kUndefined || e2 == kUndefined)
            continue;
        VdDbLabelStyle* labelStyle = ownStyle;
        if (bySign)
        {
            labelStyle = nullptr;
            // Equality is tested first and with a tolerance, so a tiny difference takes the zero
            // style. Without a zero style the exact comparisons decide: 10.0 against 10.0 then
            // gets no label, while a difference inside the tolerance is labelled by its sign. 12
            // against 10 is positive.
            if (isEqual(e1, e2, AcGeContext::gTol) && zero.opened() != nullptr)
                labelStyle = zero.opened();
            else if (e1 > e2 && positive.opened() != nullptr)
                labelStyle = positive.opened();
            else if (e1 < e2 && negative.opened() != nullptr)
                labelStyle = negative.opened();
        }
        if (labelStyle != nullptr)
            drawOne(worldDraw, label, labelStyle, profile);
    }
}

void VdRsProfileGenerator::generateLabelStartEnd(AcGiWorldDraw* worldDraw, VdDbProfile* profile,
                                                 VdDbProfileView* /*view*/) const
{
    using namespace vdRsProfileGeneratorLabels;
    StyleUse use(styleId());
    VdDbLabelStyle* style = use.visible();
    if (style == nullptr)
        return;
    const Connection connection(*this, style);
    layout_data.pviIndex = -1;
    const bool offset = profile->profileType() == VdPf::kProfileOffset;
    VdRsLabel label(nullptr);
    // An offset profile is labelled where its offset range and its own range overlap: an offset
    // range of 50 to 400 on a profile from 0 to 300 gives labels at 50 and 300. Other profiles use
    // their own ends.
    layout_data.station = offset ? std::max(profile->offsetStartStation(), profile->startStation())
                                 : profile->startStation();
    drawOne(worldDraw, label, style, profile);
    // The same label object is drawn again, so the station must be changed between the two calls.
    layout_data.station = offset ? std::min(profile->offsetEndStation(), profile->endStation())
                                 : profile->endStation();
    drawOne(worldDraw, label, style, profile);
}
