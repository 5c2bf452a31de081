// How each kind of generator walks the alignment and draws its labels.

#include "VdRsAlignmentGenerator.h"

#include "VdAgObjectsApp.h"
#include "VdAlgObjectsModule.h"
#include "VdDbAlignment.h"
#include "VdDbAlignmentLabelSet.h"
#include "VdDbLabelStyle.h"
#include "VdDbStyleEntity.h"
#include "VdRsAlignmentPlan.h"

#include "db/AcDbObjectPointer.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vdRsAlignmentGeneratorLabels
{
// Same marker as the one the value callbacks compare with. The two constants must stay equal, or
// distances left undefined here would be printed as numbers.
constexpr double kUndefined = -1e20;
// The step the major-station routine asks the station marks with (it lists whole marks only).
constexpr double kMarkStep = 5.0;

// A mark that the station alignment cannot place on this plan.
bool isPlaced(double length)
{
    // The limit sits well below the magnitude of 1e20, so the marker is caught whatever its sign
    // and without an exact comparison, while real lengths and coordinates pass.
    return std::abs(length) < 1e19;
}

// A label style opened for read for a routine. It draws only when it opened and is visible: a
// style that does not open counts as hidden.
class StyleUse
{
public:
    // The open can fail, for instance for a null id. The constructor does not report it; the
    // accessors test the status on each call.
    explicit StyleUse(const AcDbObjectId& id) : m_style(id, AcDb::kForRead) {}
    VdDbLabelStyle* visible()
    {
        // The status has to be tested first, because the pointer may be dereferenced only after a
        // successful open.
        if (m_style.openStatus() != Acad::eOk || m_style->visibility().value() != 1)
            return nullptr;
        return m_style.object();
    }
    VdDbLabelStyle* opened() { return m_style.openStatus() == Acad::eOk ? m_style.object() : nullptr; }

private:
    // Closes the style when the StyleUse ends, so a pointer obtained from visible must not outlive
    // it.
    AcDbObjectPointer<VdDbLabelStyle> m_style;
};

// The feature data of the style stays connected while the scope lives.
class Connection
{
public:
    // Accepts null, which makes both ends of the scope do nothing. Callers can thus connect an
    // optional style without a branch. Declare it after the StyleUse that owns the style: locals
    // are destroyed in reverse order, so the disconnect then runs while the style is still open.
    Connection(const VdRsAlignmentGenerator& generator, VdDbLabelStyle* style) : m_style(style)
    {
        if (m_style != nullptr)
            generator.connectToLabelStyle(m_style);
    }
    ~Connection()
    {
        if (m_style != nullptr)
            VdRsAlignmentGenerator::disconnectFromLabelStyle(m_style);
    }
    // A copy would disconnect the same style a second time, and the first one to end would cut off
    // the other's labels.
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

private:
    // Borrowed from a StyleUse, not owned.
    VdDbLabelStyle* m_style;
};

// A profile opened for read for the whole routine; null when it does not open.
class ProfileUse
{
public:
    explicit ProfileUse(const AcDbObjectId& id)
    {
        // A null id means no profile was chosen, so no open is attempted and object then gives
        // null.
        if (!id.isNull())
            m_profile.open(id, AcDb::kForRead);
    }
    VdDbStyleEntity* object() { return m_profile.openStatus() == Acad::eOk ? m_profile.object() : nullptr; }

private:
    AcDbObjectPointer<VdDbStyleEntity> m_profile;
};

// The providers take the profile as the profiles module's class; it is handed over as opened.
VdDbProfile* asProfile(AcDbObject* profile)
{
    return reinterpret_cast<VdDbProfile*>(profile);
}

// Draws one label of the style with the record as it is now.
void drawOne(AcGiWorldDraw* worldDraw, VdDbLabelStyle* style, VdDbAlignment* alignment)
{
    VdRsLabel label(nullptr);
    // Set before each label, so everything drawn for it carries the same marker and a selection
    // can be recognised as hitting a label. The marker does not tell one label from another.
    worldDraw->subEntityTraits().setSelectionMarker(VdRsAlignmentGenerator::kLabelMarker);
    label.drawLabel(worldDraw, style, alignment);
}

// The whole station number at a length through the alignment's stationing; false when it
// cannot be computed.
bool stationNumber(const VdDbAlignment* alignment, double length, int& number)
{
    // Takes the remainder that externalStation also returns; only the whole number is used here.
    double rest = 0.0;
    if (alignment->useStationAlignment() != 0)
    {
        // With borrowed stationing the length must first be converted to the station alignment,
        // because its equations count along that alignment.
        const double there = alignment->convertLength(length, 1);
        const VdStStationEquations& equations = alignment->stationAlignmentEquations();
        // When a station index is in use it has to go into the call, which then works on the whole
        // equations object; otherwise the single list for the two-digit delimiter answers.
        if (alignment->stationAlignmentUseStationIndex() != 0)
            return equations.externalStation(there, number, rest, alignment->stationAlignmentStationIndex()) != 0;
        return equations[VdSt::kDelimiterDigit2].externalStation(there, number, rest) != 0;
    }
    const VdStStationEquations& equations = alignment->equations();
    if (alignment->useStationIndex() != 0)
        return equations.externalStation(length, number, rest, alignment->stationIndex()) != 0;
    return equations[VdSt::kDelimiterDigit2].externalStation(length, number, rest) != 0;
}

// 0 horizontal (exactly 0), 1 uphill, 2 downhill.
int gradeClass(double grade)
{
    // The classes are the digits of a base-three case number in generateProfilePVIs, so they must
    // stay within 0 to 2.
    if (grade > 0.0)
        return 1;
    if (grade < 0.0)
        return 2;
    return 0;
}

// Guards the style case lookup for geometry points: a joint whose neighbour is none of these three
// kinds has no case.
bool isElementKind(int kind)
{
    return kind == VdSt::kTangent || kind == VdSt::kCurve || kind == VdSt::kSpiral;
}
} // namespace vdRsAlignmentGeneratorLabels

// The single record shared by all generators. The feature callbacks are static functions without a
// context argument, so whatever a label needs must be stored here before it is drawn.
VdRsAlignmentGenerator::LayoutData VdRsAlignmentGenerator::layout_data;

// Entry point for drawing: fills in the owner of the record, runs the routine for the generator's
// type and clears the pointers again. The routines may return early at any point, since the
// clearing is done here and not in them.
void VdRsAlignmentGenerator::generateLabels(AcGiWorldDraw* worldDraw, VdDbAlignment* alignment) const
{
    if (worldDraw == nullptr || alignment == nullptr || visibility() == 0)
        return;
    // Must precede the routines: the callbacks give no value or location while the alignment is
    // null, and the direction callback reads the type from the generator.
    layout_data.generator = this;
    layout_data.alignment = alignment;
    // The alignment is open for read while its labels are laid out: its plan keeps the joint
    // stations that every label's station queries need.
    const VdRsAlignmentPlan::StationScope stations(alignment->plan());
    // kMinorStations has no case of its own. Minor stations are drawn from within
    // generateStations, by the major generator that holds them.
    switch (generatorType())
    {
    case kStartEnd:
    case kMajorStations: generateStations(worldDraw, alignment); break;
    case kGeometryPoints: generateGeometryPoints(worldDraw, alignment); break;
    case kIntersectionPoints: generateIntersectionPoints(worldDraw, alignment); break;
    case kStationEquations: generateEquations(worldDraw, alignment); break;
    case kProfileGeometryPoints: generateProfileGeometryPoints(worldDraw, alignment); break;
    case kProfileGradeIndicators: generateProfilePVIs(worldDraw, alignment); break;
    case kProfileCurveExtremes: generateProfileExtremes(worldDraw, alignment); break;
    default: break;
    }
    // The objects of the routine are closed now, and the alignment is no longer being drawn: a
    // style drawn later without being connected gets no answer from the record.
    layout_data.profile1 = nullptr;
    // The ProfileUse objects ended with the routine, so these pointers no longer refer to open
    // objects. The numbers in the record may stay, because the null alignment already stops the
    // value and location callbacks.
    layout_data.profile2 = nullptr;
    layout_data.clearElementsPI();
    layout_data.alignment = nullptr;
    layout_data.generator = nullptr;
}

// Serves two types. A start/end generator labels just the two ends and returns; a major generator
// labels the whole marks, optionally with a separate kilometre style, and then the marks of its
// minor generators.
void VdRsAlignmentGenerator::generateStations(AcGiWorldDraw* worldDraw, VdDbAlignment* alignment) const
{
    using namespace vdRsAlignmentGeneratorLabels;
    const VdRsAlignmentPlan& plan = alignment->plan();
    const double start = plan.startStation();
    const double end = plan.endStation();
    // Opened at function level because the record holds raw pointers to them: they must stay open
    // until the last label, minor ones included, has been drawn.
    ProfileUse profile1(profile1Work());
    ProfileUse profile2(profile2Work());
    layout_data.profile1 = profile1.object();
    layout_data.profile2 = profile2.object();

    StyleUse own(styleId());
    if (generatorType() == kStartEnd)
    {
        VdDbLabelStyle* style = own.visible();
        if (style == nullptr)
            return;
        Connection connected(*this, style);
        for (const double at : {start, end})
        {
            // isValueValid applies this generator's limits, so an end outside them gets no label.
            if (isValueValid(at) == 0)
                continue;
            layout_data.station = at;
            drawOne(worldDraw, style, alignment);
        }
        return;
    }

    {
        // Only the major marks depend on this style. When it is hidden the block is skipped, but
        // the minor generators below are still drawn. The block also ends the major connections
        // before the minor ones begin, so a late disconnect cannot empty a style that a minor
        // generator also uses.
        VdDbLabelStyle* style = own.visible();
        // Kept apart from kilometreDrawn on purpose: "wanted but hidden" suppresses the label at a
        // kilometre mark, while "not wanted" leaves that mark to the ordinary style.
        const bool kilometreOn = useKilometreStyle() != 0 && !kilometreStyle().isNull();
        StyleUse kilometre(kilometreOn ? kilometreStyle() : AcDbObjectId::kNull);
        // A kilometre style that does not open counts as hidden, like one switched off: the
        // kilometre stations are then not drawn.
        VdDbLabelStyle* kilometreDrawn = kilometre.visible();
        if (style != nullptr)
        {
            Connection connected(*this, style);
            // Both styles are connected for the whole loop, as the marks switch between them. A
            // null kilometre style is accepted.
            Connection kilometreConnected(*this, kilometreDrawn);
            AcGeDoubleArray marks;
            alignment->getStationLength(marks, 0, 0, kMarkStep, VdSt::kDelimiterDigit2);
            const int ratio = kilometreRatio();
            for (const double mark : marks)
            {
                // The two ends are left out because they are what a start/end generator labels.
                // Unplaced marks are dropped before they reach the plan.
                if (mark == start || mark == end || !isPlaced(mark) || isValueValid(mark) == 0)
                    continue;
                VdDbLabelStyle* used = style;
                int number = 0;
                // Without a number, or with a ratio of 0 that would divide by zero, the mark keeps
                // the ordinary style.
                if (stationNumber(alignment, mark, number) && ratio != 0)
                {
                    // With a ratio of 10, number 23 gives kilometre 2 and stays an ordinary mark;
                    // number 20 also gives kilometre 2 but has remainder 0, so it takes the
                    // kilometre style.
                    layout_data.kilometreNumber = number / ratio;
                    if (kilometreOn && number % ratio == 0)
                        used = kilometreDrawn;
                }
                // Null here means a kilometre mark whose style is hidden.
                if (used == nullptr)
                    continue;
                layout_data.station = mark;
                drawOne(worldDraw, used, alignment);
            }
        }
    }

    // The minor stations of each minor generator, drawn within this generator's limits.
    for (int i = 0; i < minorCount(); ++i)
    {
        // The minor generator contributes its style and step only. Limits, profiles and the
        // caption set come from this generator.
        const VdRsAlignmentGenerator* minor = minorAt(i);
        StyleUse minorStyle(minor->styleId());
        VdDbLabelStyle* style = minorStyle.visible();
        if (style == nullptr)
            continue;
        AcGeDoubleArray marks;
        // The list can hold lengths of both signs, and the loop below treats the negative ones as
        // the minor marks.
        alignment->getStationLength(marks, 0, 1, minor->step(), VdSt::kDelimiterDigit2);
        Connection connected(*this, style);
        for (const double mark : marks)
        {
            // Non-negative entries are not minor marks, and drawing them would put a second label
            // on a major station. The undefined marker is negative as well, so the sign alone is
            // not enough and isPlaced must reject it.
            if (mark >= 0.0 || !isPlaced(mark))
                continue;
            // The sign is only a flag: an entry of -250 is a minor mark at length 250.
            const double at = -mark;
            layout_data.station = at;
            if (isValueValid(at) != 0)
                drawOne(worldDraw, style, alignment);
        }
    }
}

// Labels the joints between elements, either all with one style or each with a style chosen by the
// kinds of the elements it joins.
void VdRsAlignmentGenerator::generateGeometryPoints(AcGiWorldDraw* worldDraw, VdDbAlignment* alignment) const
{
    using namespace vdRsAlignmentGeneratorLabels;
    AcGeDoubleArray stations;
    AcGeDoubleArray angles;
    AcGeIntArray kinds;
    if (alignment->plan().getHorizontalGeometryPoints(stations, &angles, &kinds, flipDirectionForHGP()) == 0)
        return;
    // The alignment's start and end are not geometry points.
    if (stations.length() < 3 || angles.length() != stations.length())
        return;
    ProfileUse profile1(profile1Work());
    ProfileUse profile2(profile2Work());
    layout_data.profile1 = profile1.object();
    layout_data.profile2 = profile2.object();

    // The first and last entries are the alignment's ends. With 5 stations the count is 3 and the
    // labels use entries 1, 2 and 3, which is why the loops read at i + 1.
    const int count = stations.length() - 2;
    if (useStyleCaseHGP() != 0)
    {
        for (int i = 0; i < count; ++i)
        {
            // The loop also needs kinds[i + 1], so a kinds list shorter than the stations ends the
            // labelling early and is not read past its end.
            const double at = stations[i + 1];
            if (isValueValid(at) == 0 || i + 1 >= kinds.length())
                continue;
            // kinds[i] is the element that ends at this joint and kinds[i + 1] the one that begins
            // there.
            const int before = kinds[i];
            const int after = kinds[i + 1];
            if (!isElementKind(before) || !isElementKind(after))
                continue;
            // The order matters: a joint from tangent to curve and one from curve to tangent give
            // different case numbers. A null id means no style is set for that case, and the joint
            // stays unlabelled.
            const AcDbObjectId id = styleCase(m_styleIdsHGP, 3 * before + after);
            if (id.isNull())
                continue;
            StyleUse caseStyle(id);
            VdDbLabelStyle* style = caseStyle.visible();
            if (style == nullptr)
                continue;
            // Each joint may have another style, so the connection lives for one pass of the loop
            // only.
            Connection connected(*this, style);
            layout_data.station = at;
            layout_data.angle = angles[i + 1];
            drawOne(worldDraw, style, alignment);
        }
        return;
    }
    StyleUse own(styleId());
    VdDbLabelStyle* style = own.visible();
    if (style == nullptr)
        return;
    Connection connected(*this, style);
    for (int i = 0; i < count; ++i)
    {
        const double at = stations[i + 1];
        if (isValueValid(at) == 0)
            continue;
        layout_data.station = at;
        // Has to be set with the station: for this type the direction callback reads the angle and
        // does not ask the plan.
        layout_data.angle = angles[i + 1];
        drawOne(worldDraw, style, alignment);
    }
}

// Labels each PI of the plan. The record is refilled for every one, since the PI captions, anchors
// and direction are all answered from it.
void VdRsAlignmentGenerator::generateIntersectionPoints(AcGiWorldDraw* worldDraw, VdDbAlignment* alignment) const
{
    using namespace vdRsAlignmentGeneratorLabels;
    const VdRsAlignmentPlan& plan = alignment->plan();
    AcArray<VdRsAlignmentPlan::PIInfo> records;
    if (plan.isValid() == 0 || plan.getTangentIntersectionPoints(records, 1, 0, 0) == 0 || records.isEmpty())
        return;
    StyleUse own(styleId());
    VdDbLabelStyle* style = own.visible();
    if (style == nullptr)
        return;
    Connection connected(*this, style);
    for (int i = 0; i < records.length(); ++i)
    {
        // Skipped records still count in i, so the numbers and descriptions of the later PIs do
        // not shift when one has no point or lies outside the limits.
        const VdRsAlignmentPlan::PIInfo& record = records[i];
        // Parallel tangents have no PI.
        if (!isPlaced(record.point.x) || isValueValid(record.station) == 0)
            continue;
        // Numbering begins at the alignment's own start number, while descriptions are asked for
        // from 1. With a start number of 5, the third record (i = 2) is number 7 and takes
        // description 3.
        layout_data.numberPI = alignment->startNumberPI() + i;
        layout_data.descriptionPI = alignment->descriptionPI(i + 1);
        layout_data.fillPI(plan, record, VdAgPIValues::kFull);
        // The label follows the line from the record's start point to its end point, not either of
        // the two tangents.
        layout_data.angle = (record.endPoint - record.startPoint).angle();
        drawOne(worldDraw, style, alignment);
    }
}

void VdRsAlignmentGenerator::generateEquations(AcGiWorldDraw* worldDraw, VdDbAlignment* alignment) const
{
    using namespace vdRsAlignmentGeneratorLabels;
    const VdStStationEquation& list = alignment->equations()[VdSt::kDelimiterDigit2];
    // When the alignment has both its own equations and borrowed stationing switched on, its
    // equations are not labelled.
    if (alignment->useEquations() != 0 && alignment->useStationAlignment() != 0)
        return;
    StyleUse own(styleId());
    VdDbLabelStyle* style = own.visible();
    if (style == nullptr)
        return;
    Connection connected(*this, style);
    for (int i = 0; i < list.count(); ++i)
    {
        const VdStStationEquation::Value equation = list.at(i);
        // Implicit entries are passed over, and an equation needs both of its lengths within the
        // limits: one that straddles a limit gets no label at all.
        if (equation.implicitly != 0 || isValueValid(equation.lengthFrom) == 0 || isValueValid(equation.lengthTo) == 0)
            continue;
        // The numbers answer captions, while the lengths also place the label: the anchors and the
        // direction callback read them.
        layout_data.equationStartNumber = equation.wholeFrom;
        layout_data.equationStartLength = equation.lengthFrom;
        layout_data.equationEndNumber = equation.wholeTo;
        layout_data.equationEndLength = equation.lengthTo;
        drawOne(worldDraw, style, alignment);
    }
}

// Labels the vertical geometry stations that the provider lists for either profile. One profile is
// enough; the routine stops only when neither opens.
void VdRsAlignmentGenerator::generateProfileGeometryPoints(AcGiWorldDraw* worldDraw, VdDbAlignment* alignment) const
{
    using namespace vdRsAlignmentGeneratorLabels;
    ProfileUse profile1(profile1Work());
    ProfileUse profile2(profile2Work());
    if (profile1.object() == nullptr && profile2.object() == nullptr)
        return;
    const VdAgObjectsApp* app = vdagModuleApp();
    const VdAgProfileStationsFunc provider = app != nullptr ? app->profileDataVGPFunc : nullptr;
    AcArray<double> stations1;
    AcArray<double> stations2;
    // Without a provider both lists stay empty and nothing is drawn.
    if (provider != nullptr)
    {
        if (profile1.object() != nullptr)
            provider(asProfile(profile1.object()), stations1);
        if (profile2.object() != nullptr)
            provider(asProfile(profile2.object()), stations2);
    }
    layout_data.profile1 = profile1.object();
    layout_data.profile2 = profile2.object();
    StyleUse own(styleId());
    VdDbLabelStyle* style = own.visible();
    if (style == nullptr)
        return;
    Connection connected(*this, style);
    // The lists are walked one after the other and not merged, so a station present in both is
    // labelled once for each profile.
    for (const AcArray<double>* list : {&stations1, &stations2})
        for (const double at : *list)
        {
            if (isValueValid(at) == 0)
                continue;
            layout_data.station = at;
            drawOne(worldDraw, style, alignment);
        }
}

// Labels the PVIs of the first profile. The provider returns parallel lists, one entry per PVI,
// and each pass copies one index across all of them into the record before drawing.
void VdRsAlignmentGenerator::generateProfilePVIs(AcGiWorldDraw* worldDraw, VdDbAlignment* alignment) const
{
    using namespace vdRsAlignmentGeneratorLabels;
    ProfileUse profile1(profile1Work());
    const VdAgObjectsApp* app = vdagModuleApp();
    const VdAgProfileDataPVIFunc provider = app != nullptr ? app->profileDataPVIFunc : nullptr;
    if (profile1.object() == nullptr || provider == nullptr)
        return;
    AcArray<double> lists[16];
    // The order of the lists is a contract with the provider and with the assignments in the loop:
    // list 0 holds the stations and lists 1 to 15 the values. Changing one place means changing
    // all.
    if (provider(asProfile(profile1.object()), lists[0], lists[1], lists[2], lists[3], lists[4], lists[5], lists[6],
                 lists[7], lists[8], lists[9], lists[10], lists[11], lists[12], lists[13], lists[14], lists[15], nullptr,
                 nullptr) == 0)
        return;
    // Every list must describe every PVI; a shorter one limits what is labelled.
    int count = lists[0].length();
    for (const AcArray<double>& list : lists)
        count = std::min(count, list.length());

    AcGeDoubleArray marks;
    // The same whole marks as for major stations, fetched once and used only to measure the
    // distances to the neighbours.
    alignment->getStationLength(marks, 0, 0, kMarkStep, VdSt::kDelimiterDigit2);
    layout_data.profile1 = profile1.object();
    // PVI labels concern one profile, so captions about a second one give no value.
    layout_data.profile2 = nullptr;

    // With style cases on, the id is null, own opens nothing and ownConnected does nothing; each
    // PVI then connects its own style below.
    StyleUse own(useStyleCasePVI() != 0 ? AcDbObjectId::kNull : styleId());
    VdDbLabelStyle* ownStyle = own.visible();
    if (useStyleCasePVI() == 0 && ownStyle == nullptr)
        return;
    Connection ownConnected(*this, ownStyle);
    for (int i = 0; i < count; ++i)
    {
        const double at = lists[0][i];
        if (isValueValid(at) == 0)
            continue;
        LayoutData& d = layout_data;
        d.station = at;
        d.pviElevation = lists[1][i];
        d.pviGradeIn = lists[2][i];
        d.pviGradeOut = lists[3][i];
        d.pviGradeChange = lists[4][i];
        d.pviGradeInLength = lists[5][i];
        d.pviGradeOutLength = lists[6][i];
        d.pviCurveElevation = lists[7][i];
        d.pviCurveRadius = lists[8][i];
        d.pviCurveLength = lists[9][i];
        d.pviCurveAngle = lists[10][i];
        d.pviCurveDegree = lists[11][i];
        d.pviCurveTangent = lists[12][i];
        d.pviCurveChord = lists[13][i];
        d.pviCurveMiddleOrdinate = lists[14][i];
        d.pviCurveBisectrix = lists[15][i];
        // The distances to the neighbouring major stations; none on a station itself.
        d.pviPreviousStationDistance = kUndefined;
        // Preset for every PVI, so the distances of the previous one cannot carry over. Both stay
        // undefined on a mark or outside the range of the marks, and their captions then give no
        // value.
        d.pviNextStationDistance = kUndefined;
        bool onMark = false;
        for (const double mark : marks)
            onMark = onMark || mark == at;
        // The strict comparisons below need a PVI lying between two neighbouring marks. With marks
        // at 100 and 200 and a PVI at 130, the distances are 30 back and 70 ahead.
        if (!onMark)
            for (int k = 0; k + 1 < marks.length(); ++k)
                if (marks[k] < at && at < marks[k + 1])
                {
                    d.pviPreviousStationDistance = at - marks[k];
                    d.pviNextStationDistance = marks[k + 1] - at;
                    break;
                }

        if (useStyleCasePVI() == 0)
        {
            drawOne(worldDraw, ownStyle, alignment);
            continue;
        }
        // Two grade classes give nine cases, 0 to 8. A grade of 0.02 in and -0.03 out is class 1
        // then 2, so case 3 * 1 + 2 = 5; level on both sides is case 0.
        const AcDbObjectId id = styleCase(m_styleIdsPVI, 3 * gradeClass(d.pviGradeIn) + gradeClass(d.pviGradeOut));
        if (id.isNull())
            continue;
        StyleUse caseStyle(id);
        VdDbLabelStyle* style = caseStyle.visible();
        if (style == nullptr)
            continue;
        // Connected after the record is filled and released before the next PVI, which may use
        // another style.
        Connection connected(*this, style);
        drawOne(worldDraw, style, alignment);
    }
}

// Labels the extreme stations the provider finds on the first profile. Only the station changes
// between labels; elevation and grade captions look the profile up at that station.
void VdRsAlignmentGenerator::generateProfileExtremes(AcGiWorldDraw* worldDraw, VdDbAlignment* alignment) const
{
    using namespace vdRsAlignmentGeneratorLabels;
    ProfileUse profile1(profile1Work());
    const VdAgObjectsApp* app = vdagModuleApp();
    const VdAgProfileStationsFunc provider = app != nullptr ? app->profileDataExtremumFunc : nullptr;
    if (profile1.object() == nullptr || provider == nullptr)
        return;
    AcArray<double> stations;
    if (provider(asProfile(profile1.object()), stations) == 0)
        return;
    layout_data.profile1 = profile1.object();
    layout_data.profile2 = nullptr;
    StyleUse own(styleId());
    VdDbLabelStyle* style = own.visible();
    if (style == nullptr)
        return;
    // The vertical-geometry feature set.
    connectToLabelStyleProfileVGP(style);
    for (const double at : stations)
    {
        if (isValueValid(at) == 0)
            continue;
        layout_data.station = at;
        drawOne(worldDraw, style, alignment);
    }
    // The connection is made by hand here, so this call has to be reached on each path after it.
    // The loop has no return; one added there would leave the style connected.
    disconnectFromLabelStyle(style);
}
