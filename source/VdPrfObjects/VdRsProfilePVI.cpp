/*
 * Holds a PVI's stored state, keeps it consistent while station, elevation or grade is edited,
 * composes its description text and files it. A position setter copies the record, changes one or
 * two fields and hands both to finishChange, which lets the owning profile recalculate and
 * restores the copy if that fails. The neighbour links stay out of copying and filing, so a record
 * can be overwritten in place without leaving its chain. Grades, tangents and validity are worked
 * out on demand from this PVI and its linked neighbours. Descriptions pass through the static
 * layout_data, which has to be filled before a format is expanded and is cleared afterwards.
 */
#include "VdRsProfilePVI.h"

#include "VdDbAlignment.h"
#include "VdDbProfile.h"
#include "VdSt.h"
#include "VdStFeatureData.h"
#include "VdStValue.h"
#include "vddbFunctions.h"
#include "vdgeFunctions.h"
#include "vdstRoundFunctions.h"
#include "vdstValueFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcGeDwgIO.h"
#include "db/resbuf.h"
#include "mfc/COleVariant.h"

#include <algorithm>
#include <cmath>

namespace vdRsProfilePVI
{
// Marker stored in place of a text when the PVI has no description of its own. It is filed like
// any other text, so changing it would turn the markers in existing drawings into user
// descriptions.
const wchar_t* const kDefaultDescription = L"%def%";
const wchar_t* const kDescriptionPrefix = L"ВУ";
// The three tokens name the values a format can refer to. connectToPVINameData registers them and
// layout_FeatureGetValue compares against the same constants, so both sides have to keep using
// these and not separate literals.
const wchar_t* const kCounterToken = L"Следующий счетчик";
const wchar_t* const kStationToken = L"Пикет точки перелома";
const wchar_t* const kElevationToken = L"Отметка точки перелома";
const wchar_t* const kUndefinedStation = L"?????";

// Reads one string into `text`. A null string that was read successfully becomes an empty text,
// while a failed read leaves `text` as it was.
Acad::ErrorStatus readText(AcDbDwgFiler* filer, CString& text)
{
    ACHAR* value = nullptr;
    const Acad::ErrorStatus es = filer->readString(&value);
    if (es == Acad::eOk)
        text = value != nullptr ? CString(value) : CString();
    // The filer allocates the string and the caller has to free it, so this runs on the failure
    // path as well.
    acutDelString(value);
    return es;
}

// Turns a filed Boolean into the 0 or 1 that the int flags hold. The read status is not returned:
// a caller has to look at filerStatus() afterwards, as readFields does before it takes the record.
int readFlag(AcDbDwgFiler* filer)
{
    Adesk::Boolean value = false;
    filer->readBoolean(&value);
    return value ? 1 : 0;
}

// A parabola filed as its points at projection 0, half and full length. Three points at one
// station are the zero-length parabola of the reset state at that point (the three-point
// form has no parabola for them); any other count leaves the parabola as it was.
Acad::ErrorStatus readParabola(AcDbDwgFiler* filer, VdGeParabola& parabola)
{
    AcGePoint2dArray points;
    const Acad::ErrorStatus es = AcGeDwgIO::inFields(filer, points);
    // With a count other than 3 the status is still eOk, so a caller cannot tell from the result
    // that the parabola was left alone.
    if (es != Acad::eOk || points.length() != 3)
        return es;
    // The exact comparison fits here because a zero-length parabola is filed as one station
    // repeated three times. Points at 120, 120, 120 take the reset branch; 100, 120, 140 go to the
    // three-point constructor.
    if (points[0].x == points[1].x && points[1].x == points[2].x)
        parabola.set(points[0], 0.0, 0.0, 0.0);
    else
        parabola = VdGeParabola(points[0], points[1], points[2]);
    return es;
}

// Files three sample points instead of the parabola's own parameters. The count has to stay 3,
// since readParabola ignores an array of another length.
void writeParabola(AcDbDwgFiler* filer, const VdGeParabola& parabola)
{
    AcGePoint2dArray points;
    parabola.getSamplePointsProj(3, points);
    AcGeDwgIO::outFields(filer, points);
}
} // namespace vdRsProfilePVI

// One instance serves all PVIs because the value callback is static and gets no object. Only one
// description can therefore be composed at a time.
VdRsProfilePVI::LayoutData VdRsProfilePVI::layout_data;

// The links and the remaining fields take their defaults from the class. The plan coordinate
// -1e20, -1e20 stands for "undefined", and resetCurve() brings the arc and the parabolas to the
// state that goes with curve type none.
VdRsProfilePVI::VdRsProfilePVI(double station, double elevation)
    : m_dStation(station), m_dElevation(elevation), m_coordinatePlan(-1e20, -1e20),
      m_sDescription(vdRsProfilePVI::kDefaultDescription)
{
    resetCurve();
}

// The links start as null from their member defaults and the assignment does not touch them, so a
// copy is never part of the source's chain. The setters rely on this for their backup copies.
VdRsProfilePVI::VdRsProfilePVI(const VdRsProfilePVI& source) : VdRsObject(source)
{
    *this = source;
}

// m_pPrevPVI and m_pNextPVI are left out on purpose: finishChange and readFields assign a detached
// copy over a linked PVI, and copying its null links would cut the PVI out of the profile's chain.
// A new field has to be added here, or it is lost in copies, on undo and on reading.
VdRsProfilePVI& VdRsProfilePVI::operator=(const VdRsProfilePVI& source)
{
    if (this == &source)
        return *this;
    VdRsObject::operator=(source);
    m_nNumber = source.m_nNumber;
    m_dStation = source.m_dStation;
    m_dElevation = source.m_dElevation;
    m_nCurveType = source.m_nCurveType;
    m_nCurveCondition = source.m_nCurveCondition;
    m_bVisibility = source.m_bVisibility;
    m_coordinatePlan = source.m_coordinatePlan;
    m_bUseInReport = source.m_bUseInReport;
    m_dConditionalLengthProjection = source.m_dConditionalLengthProjection;
    m_dConditionalAsymmetricLengthProjection1 = source.m_dConditionalAsymmetricLengthProjection1;
    m_dConditionalAsymmetricLengthProjection2 = source.m_dConditionalAsymmetricLengthProjection2;
    m_dConditionalAsymmetricMidShift = source.m_dConditionalAsymmetricMidShift;
    m_dConditionalRadius = source.m_dConditionalRadius;
    m_conditionalThroughPoint = source.m_conditionalThroughPoint;
    m_curveCircular = source.m_curveCircular;
    m_curveParabolic = source.m_curveParabolic;
    m_curveAsymmetric1 = source.m_curveAsymmetric1;
    m_curveAsymmetric2 = source.m_curveAsymmetric2;
    m_sDescription = source.m_sDescription;
    return *this;
}

VdRsProfilePVI::~VdRsProfilePVI() = default;

Adesk::UInt32 VdRsProfilePVI::number() const
{
    assertReadEnabled();
    return m_nNumber;
}

int VdRsProfilePVI::visibility() const
{
    assertReadEnabled();
    return m_bVisibility;
}

// Any nonzero value is stored as 1, so the getter gives back only 0 or 1 for a flag set here.
void VdRsProfilePVI::setVisibility(int visibility)
{
    assertWriteEnabled();
    m_bVisibility = visibility != 0 ? 1 : 0;
}

AcGePoint2d VdRsProfilePVI::coordinatePlan() const
{
    assertReadEnabled();
    return m_coordinatePlan;
}

void VdRsProfilePVI::setCoordinatePlan(const AcGePoint2d& point)
{
    assertWriteEnabled();
    m_coordinatePlan = point;
}

int VdRsProfilePVI::useInReport() const
{
    assertReadEnabled();
    return m_bUseInReport;
}

void VdRsProfilePVI::setUseInReport(int use)
{
    assertWriteEnabled();
    m_bUseInReport = use != 0 ? 1 : 0;
}

AcGePoint2d VdRsProfilePVI::position() const
{
    assertReadEnabled();
    return {m_dStation, m_dElevation};
}

double VdRsProfilePVI::station() const
{
    assertReadEnabled();
    return m_dStation;
}

double VdRsProfilePVI::elevation() const
{
    assertReadEnabled();
    return m_dElevation;
}

VdRsProfilePVI::CurveType VdRsProfilePVI::curveType() const
{
    assertReadEnabled();
    return m_nCurveType;
}

VdRsProfilePVI::CurveCondition VdRsProfilePVI::curveCondition() const
{
    assertReadEnabled();
    return m_nCurveCondition;
}

// Only stores the condition. The computed curve keeps its geometry until something calculates it
// again.
void VdRsProfilePVI::setCurveCondition(CurveCondition condition)
{
    assertWriteEnabled();
    m_nCurveCondition = condition;
}

double VdRsProfilePVI::curveConditionalLengthProjection() const
{
    assertReadEnabled();
    return m_dConditionalLengthProjection;
}

double VdRsProfilePVI::curveConditionalAsymmetricLengthProjection1() const
{
    assertReadEnabled();
    return m_dConditionalAsymmetricLengthProjection1;
}

double VdRsProfilePVI::curveConditionalAsymmetricLengthProjection2() const
{
    assertReadEnabled();
    return m_dConditionalAsymmetricLengthProjection2;
}

double VdRsProfilePVI::curveConditionalAsymmetricMidShift() const
{
    assertReadEnabled();
    return m_dConditionalAsymmetricMidShift;
}

double VdRsProfilePVI::curveConditionalRadius() const
{
    assertReadEnabled();
    return m_dConditionalRadius;
}

AcGePoint2d VdRsProfilePVI::curveConditionalThroughPoint() const
{
    assertReadEnabled();
    return m_conditionalThroughPoint;
}

// The cast gives null when there is no owner or when the owner is not a profile, so callers have
// to test the result.
VdDbProfile* VdRsProfilePVI::ownerProfile() const
{
    return VdDbProfile::cast(ownerDbObject());
}

void VdRsProfilePVI::setOwnerProfile(VdDbProfile* profile)
{
    setOwnerDbObject(profile);
}

// Walks the previous links back to the start, so the first PVI answers 0 and the cost grows with
// the position. Callers looping over a long profile should count for themselves.
int VdRsProfilePVI::index() const
{
    int count = 0;
    for (const VdRsProfilePVI* pvi = m_pPrevPVI; pvi != nullptr; pvi = pvi->m_pPrevPVI)
        ++count;
    return count;
}

// ---------------------------------------------------------------------------------------------
// Position setters

namespace vdRsProfilePVI
{
// After a change: recalculates the owning profile when asked; a failed calculation puts the
// record back from the copy and recalculates again.
int finishChange(VdRsProfilePVI& pvi, const VdRsProfilePVI& copy, int recalculate)
{
    if (recalculate == 0)
        return 1;
    // Without an owning profile there is nothing to recalculate, and the change stands.
    VdDbProfile* profile = pvi.ownerProfile();
    if (profile == nullptr || profile->calculate() != 0)
        return 1;
    // The assignment restores the fields but keeps the links. The second calculation is needed
    // because the failed one may have left curves computed from the rejected values.
    pvi = copy;
    profile->calculate();
    return 0;
}
} // namespace vdRsProfilePVI

// Unlike setStation, this compares nothing with the neighbours. A caller that passes 0 for
// `recalculate` has to keep the station order itself.
int VdRsProfilePVI::setPosition(const AcGePoint2d& position, int recalculate)
{
    assertWriteEnabled();
    const VdRsProfilePVI copy(*this);
    m_dStation = position.x;
    m_dElevation = position.y;
    return vdRsProfilePVI::finishChange(*this, copy, recalculate);
}

int VdRsProfilePVI::setStation(double station, int recalculate)
{
    assertWriteEnabled();
    // Equal stations are refused too, since a grade divides by the station difference. With
    // neighbours at 100 and 300, 299.5 is accepted and 300 is not. A missing neighbour leaves its
    // side open. The test runs before anything is changed and also when `recalculate` is 0.
    if ((m_pPrevPVI != nullptr && m_pPrevPVI->m_dStation >= station) ||
        (m_pNextPVI != nullptr && m_pNextPVI->m_dStation <= station))
        return 0;
    const VdRsProfilePVI copy(*this);
    m_dStation = station;
    return vdRsProfilePVI::finishChange(*this, copy, recalculate);
}

int VdRsProfilePVI::setElevation(double elevation, int recalculate)
{
    assertWriteEnabled();
    const VdRsProfilePVI copy(*this);
    m_dElevation = elevation;
    return vdRsProfilePVI::finishChange(*this, copy, recalculate);
}

int VdRsProfilePVI::setGradeIn(double grade, int recalculate)
{
    assertWriteEnabled();
    if (m_pPrevPVI == nullptr)
        return 0;
    const VdRsProfilePVI copy(*this);
    // The station stays and the elevation moves. With the previous PVI at station 100, elevation
    // 50, this one at station 200 and a grade of 0.03, the elevation becomes 50 + 100 * 0.03 = 53.
    // The grade to the next PVI changes with it.
    m_dElevation = m_pPrevPVI->m_dElevation + (m_dStation - m_pPrevPVI->m_dStation) * grade;
    return vdRsProfilePVI::finishChange(*this, copy, recalculate);
}

int VdRsProfilePVI::setGradeOut(double grade, int recalculate)
{
    assertWriteEnabled();
    if (m_pNextPVI == nullptr)
        return 0;
    const VdRsProfilePVI copy(*this);
    // Works back from the next PVI, hence the minus sign. With the next PVI at station 300,
    // elevation 60, this one at station 200 and a grade of 0.05, the elevation becomes 60 - 100 *
    // 0.05 = 55.
    m_dElevation = m_pNextPVI->m_dElevation - (m_pNextPVI->m_dStation - m_dStation) * grade;
    return vdRsProfilePVI::finishChange(*this, copy, recalculate);
}

// ---------------------------------------------------------------------------------------------
// Grades and tangents

namespace vdRsProfilePVI
{
// Rise over run from a to b: (100, 50) to (200, 52) gives 2 / 100 = 0.02. The two stations must
// differ, which the strict station order of the list provides.
double gradeBetween(const AcGePoint2d& a, const AcGePoint2d& b, int round)
{
    double ya = a.y;
    double yb = b.y;
    if (round != 0)
    {
        // The rounding settings come from the working database, not from the drawing that owns the
        // profile. Only the elevations are rounded; the stations enter the quotient as they are.
        AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
        ya = vdstRoundProfileGradeElevation(ya, db);
        yb = vdstRoundProfileGradeElevation(yb, db);
    }
    return (yb - ya) / (b.x - a.x);
}

// Keeps both stations and levels the elevations: (0, 10) to (50, 12) becomes (0, 12) to (50, 12).
// The length of the result is therefore the horizontal length of the segment, 50 here, not its
// slope length.
AcGeLineSeg2d levelAtHigherEnd(const AcGeLineSeg2d& segment)
{
    const AcGePoint2d start = segment.startPoint();
    const AcGePoint2d end = segment.endPoint();
    const double y = std::max(start.y, end.y);
    return AcGeLineSeg2d(AcGePoint2d(start.x, y), AcGePoint2d(end.x, y));
}
} // namespace vdRsProfilePVI

double VdRsProfilePVI::gradeIn(int round) const
{
    assertReadEnabled();
    if (m_pPrevPVI == nullptr)
        return 0.0;
    return vdRsProfilePVI::gradeBetween(m_pPrevPVI->position(), position(), round);
}

double VdRsProfilePVI::gradeOut(int round) const
{
    assertReadEnabled();
    if (m_pNextPVI == nullptr)
        return 0.0;
    return vdRsProfilePVI::gradeBetween(position(), m_pNextPVI->position(), round);
}

// Negative over a crest and positive over a sag: 0.03 in and -0.02 out give -0.05. At an end PVI
// the missing grade counts as 0, so the last PVI with 0.03 in answers -0.03.
double VdRsProfilePVI::gradeChange(int round) const
{
    return gradeOut(round) - gradeIn(round);
}

// With PVIs at 100 and 200, the previous curve ending at 110 and this one starting at 180, the
// result runs from 110 to 180, or from 100 to 200 with `atPVI` set. The curve ends come from the
// computed geometry, so the curves must be up to date.
AcGeLineSeg2d VdRsProfilePVI::tangentBefore(int atPVI) const
{
    assertReadEnabled();
    const AcGePoint2d here = position();
    if (m_pPrevPVI == nullptr)
        return AcGeLineSeg2d(here, here);
    if (atPVI != 0)
        return AcGeLineSeg2d(m_pPrevPVI->position(), here);
    return AcGeLineSeg2d(m_pPrevPVI->curveEndPoint(), curveStartPoint());
}

AcGeLineSeg2d VdRsProfilePVI::tangentAfter(int atPVI) const
{
    assertReadEnabled();
    const AcGePoint2d here = position();
    if (m_pNextPVI == nullptr)
        return AcGeLineSeg2d(here, here);
    if (atPVI != 0)
        return AcGeLineSeg2d(here, m_pNextPVI->position());
    return AcGeLineSeg2d(curveEndPoint(), m_pNextPVI->curveStartPoint());
}

// The first PVI is caught here because tangentBefore would give a zero-length segment at the PVI
// point, not the default segment promised for this case.
AcGeLineSeg2d VdRsProfilePVI::tangentBeforeDimension(int atPVI) const
{
    assertReadEnabled();
    if (m_pPrevPVI == nullptr)
        return AcGeLineSeg2d();
    return vdRsProfilePVI::levelAtHigherEnd(tangentBefore(atPVI));
}

AcGeLineSeg2d VdRsProfilePVI::tangentAfterDimension(int atPVI) const
{
    assertReadEnabled();
    if (m_pNextPVI == nullptr)
        return AcGeLineSeg2d();
    return vdRsProfilePVI::levelAtHigherEnd(tangentAfter(atPVI));
}

AcGeLineSeg2d VdRsProfilePVI::tangent() const
{
    assertReadEnabled();
    return AcGeLineSeg2d(curveStartPoint(), curveEndPoint());
}

// ---------------------------------------------------------------------------------------------
// Description

CString VdRsProfilePVI::descriptionFormatString() const
{
    assertReadEnabled();
    return m_sDescription;
}

void VdRsProfilePVI::setDescription(const CString& description)
{
    assertWriteEnabled();
    m_sDescription = description;
}

void VdRsProfilePVI::setNullDescription()
{
    assertWriteEnabled();
    m_sDescription = vdRsProfilePVI::kDefaultDescription;
}

// The text itself is the only record of its kind, with no separate flag. A user text equal to the
// marker therefore counts as no user description.
int VdRsProfilePVI::isUserDescription() const
{
    assertReadEnabled();
    return isStringEqual(m_sDescription, CString(vdRsProfilePVI::kDefaultDescription), 1) != 0 ? 0 : 1;
}

void VdRsProfilePVI::connectToPVINameData(VdStFeatureData& data, int noCounter)
{
    using namespace vdRsProfilePVI;
    data.removeAll();
    data.setFeatureGetValueFunc(&VdRsProfilePVI::layout_FeatureGetValue);
    if (noCounter == 0)
        data.valueAppend(vdstDefaultValue(VdSt::kValueInteger, kCounterToken, nullptr), 1);
    data.valueAppend(vdstDefaultValue(VdSt::kValueStation, kStationToken, nullptr), 1);
    data.valueAppend(vdstDefaultValue(VdSt::kValueElevation, kElevationToken, nullptr), 1);
}

int VdRsProfilePVI::layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* format)
{
    using namespace vdRsProfilePVI;
    const VdRsProfilePVI* pvi = layout_data.pvi;
    // Answers 0, no value, when no description is being composed or when the PVI has its own text,
    // which is shown without any format.
    if (pvi == nullptr || pvi->isUserDescription() != 0)
        return 0;
    if (name == kCounterToken)
    {
        // description() sets the counter only for middle PVIs. In a start or end format it is
        // still -1, and the counter token gets no value.
        if (layout_data.counter == -1)
            return 0;
        value = COleVariant(static_cast<LONG>(layout_data.counter));
    }
    else if (name == kStationToken)
    {
        // A profile whose alignment does not open shows the undefined station text.
        VdDbProfile* profile = pvi->ownerProfile();
        VdDbAlignment* alignment = profile != nullptr ? profile->alignment() : nullptr;
        if (alignment == nullptr)
        {
            value = COleVariant(CString(kUndefinedStation));
        }
        else
        {
            value = COleVariant(vddbStationToString(pvi->station(), alignment, 0, format));
            // The alignment comes back open, so it has to be closed here, and only after the
            // station text has been made from it.
            alignment->close();
        }
    }
    else if (name == kElevationToken)
    {
        value = COleVariant(pvi->elevation());
    }
    return 1;
}

// Finds this PVI's place in the owner's list, picks the format for that place and expands it
// through the callback. The neighbour links are not used; the place comes from pviAt().
CString VdRsProfilePVI::description() const
{
    using namespace vdRsProfilePVI;
    assertReadEnabled();
    if (isUserDescription() != 0)
        return m_sDescription;
    CString result(kDescriptionPrefix);
    VdStFeatureData data;
    connectToPVINameData(data, 0);
    // Has to precede the expansion below, since the callback reads the PVI from here.
    layout_data.pvi = this;
    if (VdDbProfile* profile = ownerProfile(); profile != nullptr)
    {
        const int count = profile->pviCount();
        const int skipUser = profile->skipUserPVIDescription();
        int counter = 0;
        for (int k = 0; k < count; ++k)
        {
            const VdRsProfilePVI* pvi = profile->pviAt(k);
            if (pvi == this)
            {
                CString format;
                // The first place is tested before the last, so the only PVI of a profile takes
                // the start format.
                if (k == 0)
                {
                    format = profile->startPVIDescription();
                }
                else if (k == count - 1)
                {
                    format = profile->endPVIDescription();
                }
                else
                {
                    // The counter holds the number of counted PVIs before this one, and as the
                    // first PVI is always counted, middle PVIs start at 1.
                    layout_data.counter = counter;
                    format = profile->midPVIDescription();
                }
                result = vdstContentToDisplay(format, &data);
                break;
            }
            // With user descriptions skipped, a PVI that has its own text uses up no number. If
            // the PVI at place 1 has one, the PVI at place 2 gets counter 1; without skipping it
            // gets 2. The first PVI counts in both cases, even with its own text.
            if (pvi->isUserDescription() == 0 || skipUser == 0 || k == 0)
                ++counter;
        }
    }
    // Drops the pointer to this PVI and puts the counter back to -1. Otherwise a later start or
    // end format would show an old number, and the static could outlive the PVI it points to.
    layout_data = LayoutData();
    data.removeAll();
    return result;
}

// ---------------------------------------------------------------------------------------------
// Bulk data and validity

void VdRsProfilePVI::setData(int visibility, int useInReport, double station, double elevation, int curveType,
                             int curveCondition, double lengthProjection, double asymmetricLengthProjection1,
                             double asymmetricLengthProjection2, double radius,
                             const AcGePoint2d& throughPoint, double midShift,
                             const AcGePoint2d& coordinatePlan, const AcGeCircArc2d& circular,
                             const VdGeParabola& parabolic, const VdGeParabola& asymmetric1,
                             const VdGeParabola& asymmetric2)
{
    // Nothing is normalised or checked here: the flags are stored as given and the two integers
    // are cast to their enums, so they have to be values of CurveType and CurveCondition. The
    // computed geometry has to match the stated values, because nothing is recalculated.
    assertWriteEnabled();
    m_bVisibility = visibility;
    m_bUseInReport = useInReport;
    m_dStation = station;
    m_dElevation = elevation;
    m_nCurveType = static_cast<CurveType>(curveType);
    m_nCurveCondition = static_cast<CurveCondition>(curveCondition);
    m_dConditionalLengthProjection = lengthProjection;
    m_dConditionalAsymmetricLengthProjection1 = asymmetricLengthProjection1;
    m_dConditionalAsymmetricLengthProjection2 = asymmetricLengthProjection2;
    m_dConditionalRadius = radius;
    m_conditionalThroughPoint = throughPoint;
    m_dConditionalAsymmetricMidShift = midShift;
    m_coordinatePlan = coordinatePlan;
    m_curveCircular = circular;
    m_curveParabolic = parabolic;
    m_curveAsymmetric1 = asymmetric1;
    m_curveAsymmetric2 = asymmetric2;
}

void VdRsProfilePVI::getData(int& visibility, int& useInReport, double& station, double& elevation,
                             int& curveType, int& curveCondition, double& lengthProjection,
                             double& asymmetricLengthProjection1, double& asymmetricLengthProjection2,
                             double& radius, AcGePoint2d& throughPoint, double& midShift,
                             AcGePoint2d& coordinatePlan, AcGeCircArc2d& circular, VdGeParabola& parabolic,
                             VdGeParabola& asymmetric1, VdGeParabola& asymmetric2) const
{
    // Gives the fields in the argument order of setData, so the values read here can be passed
    // back to it unchanged.
    assertReadEnabled();
    visibility = m_bVisibility;
    useInReport = m_bUseInReport;
    station = m_dStation;
    elevation = m_dElevation;
    curveType = m_nCurveType;
    curveCondition = m_nCurveCondition;
    lengthProjection = m_dConditionalLengthProjection;
    asymmetricLengthProjection1 = m_dConditionalAsymmetricLengthProjection1;
    asymmetricLengthProjection2 = m_dConditionalAsymmetricLengthProjection2;
    radius = m_dConditionalRadius;
    throughPoint = m_conditionalThroughPoint;
    midShift = m_dConditionalAsymmetricMidShift;
    coordinatePlan = m_coordinatePlan;
    circular = m_curveCircular;
    parabolic = m_curveParabolic;
    asymmetric1 = m_curveAsymmetric1;
    asymmetric2 = m_curveAsymmetric2;
}

// Not const, since checking a PVI with a curve also computes that curve. A PVI without one is
// checked only for its station order.
int VdRsProfilePVI::isValid(int checkNext)
{
    // Slack for rounding where two curves touch. If the previous curve ends at 150, a start at 150
    // - 5e-11 passes and one at 149.9 does not.
    constexpr double kOverlap = 1e-10;
    if (m_nCurveType != kCurveNone)
    {
        // A curve needs both tangents.
        if (m_pPrevPVI == nullptr || m_pNextPVI == nullptr || calculate() == 0)
            return 0;
        // Needs the calculate() call above, because the start station is read from the computed
        // curve. The previous curve is taken as it stands.
        if (curveStartStation() - m_pPrevPVI->curveEndStation() < -kOverlap)
            return 0;
        // The next curve is not recalculated here, so its start has to be current for this test to
        // mean anything.
        if (checkNext != 0 && m_pNextPVI->curveStartStation() - curveEndStation() < -kOverlap)
            return 0;
    }
    if (m_pPrevPVI != nullptr && m_pPrevPVI->m_dStation >= m_dStation)
        return 0;
    if (m_pNextPVI != nullptr && m_pNextPVI->m_dStation <= m_dStation)
        return 0;
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Filing

Acad::ErrorStatus VdRsProfilePVI::dwgOutFields(AcDbDwgFiler* filer) const
{
    using namespace vdRsProfilePVI;
    assertReadEnabled();
    // The version goes first because the reader picks the layout by it.
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    // The order and types have to match the branch for version 5 and above in readFields. A
    // changed layout needs a higher kCurrentVersionNumber and a branch there that still reads this
    // one.
    filer->writeUInt32(m_nNumber);
    filer->writeDouble(m_dStation);
    filer->writeDouble(m_dElevation);
    filer->writeUInt8(m_nCurveType);
    filer->writeUInt8(m_nCurveCondition);
    filer->writeBoolean(m_bVisibility != 0);
    filer->writePoint2d(m_coordinatePlan);
    filer->writeDouble(m_dConditionalLengthProjection);
    filer->writeDouble(m_dConditionalAsymmetricLengthProjection1);
    filer->writeDouble(m_dConditionalAsymmetricLengthProjection2);
    filer->writeDouble(m_dConditionalAsymmetricMidShift);
    filer->writeDouble(m_dConditionalRadius);
    filer->writePoint2d(m_conditionalThroughPoint);
    filer->writeBoolean(m_bUseInReport != 0);
    AcGeDwgIO::outFields(filer, m_curveCircular);
    writeParabola(filer, m_curveParabolic);
    writeParabola(filer, m_curveAsymmetric1);
    writeParabola(filer, m_curveAsymmetric2);
    filer->writeString(static_cast<const wchar_t*>(m_sDescription));
    // The single writes are not tested one by one; a failure among them is reported through the
    // filer's status.
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsProfilePVI::dwgInFields(AcDbDwgFiler* filer)
{
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return readFields(in); },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

Acad::ErrorStatus VdRsProfilePVI::readFields(AcDbDwgFiler* filer)
{
    using namespace vdRsProfilePVI;
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // Refused before any field is read, since the layout of a newer record is unknown here.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;

    // Read into a copy, taken only when the whole record has been read.
    VdRsProfilePVI read(*this);
    // The copy starts from the present values, so a field that the filed version does not carry
    // stays as it is in this record. Type and condition are read as raw bytes and then cast to
    // their enums.
    Adesk::UInt8 type = 0;
    Adesk::UInt8 condition = 0;
    filer->readUInt32(&read.m_nNumber);
    filer->readDouble(&read.m_dStation);
    filer->readDouble(&read.m_dElevation);
    filer->readUInt8(&type);
    filer->readUInt8(&condition);
    read.m_nCurveType = static_cast<CurveType>(type);
    read.m_nCurveCondition = static_cast<CurveCondition>(condition);
    if (version >= 5)
    {
        read.m_bVisibility = readFlag(filer);
        filer->readPoint2d(&read.m_coordinatePlan);
        filer->readDouble(&read.m_dConditionalLengthProjection);
        filer->readDouble(&read.m_dConditionalAsymmetricLengthProjection1);
        filer->readDouble(&read.m_dConditionalAsymmetricLengthProjection2);
        filer->readDouble(&read.m_dConditionalAsymmetricMidShift);
        filer->readDouble(&read.m_dConditionalRadius);
        filer->readPoint2d(&read.m_conditionalThroughPoint);
        read.m_bUseInReport = readFlag(filer);
        AcGeDwgIO::inFields(filer, read.m_curveCircular);
        readParabola(filer, read.m_curveParabolic);
        readParabola(filer, read.m_curveAsymmetric1);
        readParabola(filer, read.m_curveAsymmetric2);
        // A version 5 record ends before the text, so the description already in this PVI stays.
        if (version >= 6)
            readText(filer, read.m_sDescription);
    }
    else
    {
        // Versions 0 to 4: radius, through point and arc, then two numbers and two arcs of
        // an older curve model that are dropped.
        filer->readDouble(&read.m_dConditionalRadius);
        filer->readPoint2d(&read.m_conditionalThroughPoint);
        AcGeDwgIO::inFields(filer, read.m_curveCircular);
        // These values are not used but have to be read, because the filer is sequential and the
        // flags that follow would otherwise be read from the wrong place.
        double dropped = 0.0;
        filer->readDouble(&dropped);
        filer->readDouble(&dropped);
        AcGeCircArc2d droppedArc;
        AcGeDwgIO::inFields(filer, droppedArc);
        AcGeDwgIO::inFields(filer, droppedArc);
        // The older layout grew by one field per version from 2 to 4. A version 3 record gives
        // visibility and plan coordinate and leaves the report flag as it was.
        if (version >= 2)
            read.m_bVisibility = readFlag(filer);
        if (version >= 3)
            filer->readPoint2d(&read.m_coordinatePlan);
        if (version >= 4)
            read.m_bUseInReport = readFlag(filer);
        // The older layout has no projection length, so it is taken from the arc's end stations:
        // 120 and 180 give 60. The absolute value makes the arc's direction irrelevant. Without a
        // curve the value stays as it was.
        if (read.m_nCurveType != kCurveNone)
            read.m_dConditionalLengthProjection =
                std::abs(read.m_curveCircular.endPoint().x - read.m_curveCircular.startPoint().x);
    }
    // One test covers the unchecked reads above. Only after it does the copy replace this record,
    // and the assignment leaves the neighbour links in place.
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    *this = read;
    return Acad::eOk;
}
