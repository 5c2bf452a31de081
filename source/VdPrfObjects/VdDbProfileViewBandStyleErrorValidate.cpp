// The check of a vertical profile against the limits of a violation-check band style: the PVI
// checks (spiral, grades, grade change, radius, curve length), the tangent lengths and the
// ranges flatter than the minimum grade.

#include "VdDbProfileViewBandStyleError.h"

#include "VdDbAlignment.h"
#include "VdDbProfile.h"
#include "VdDbProfileEntity.h"
#include "VdDbProfileEntityCurveAsymmetric.h"
#include "VdDbProfileEntityCurveCircular.h"
#include "VdDbProfileEntityCurveParabolic.h"
#include "VdGeParabola.h"
#include "VdRsAlignmentPlan.h"
#include "VdRsEntity.h"
#include "VdRsProfilePVI.h"
#include "vddbFunctions.h"
#include "vdpfFunctions.h"

#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeLineSeg2d.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vdDbProfileViewBandStyleErrorValidate
{
// The grade at a point of a circular vertical curve: the slope of the tangent there, that is
// of the direction (-ry, rx) for the radius vector (rx, ry). A vertical tangent is infinitely
// steep.
double arcGrade(const AcGePoint2d& centre, const AcGePoint2d& point)
{
    // For a centre at (0, 0) and the point (6, 8) on a crest arc this gives 6 / -8 = -0.75: right
    // of the summit the profile falls.
    const double rx = point.x - centre.x;
    const double ry = point.y - centre.y;
    if (ry == 0.0)
        return HUGE_VAL;
    return rx / -ry;
}

// Closes the alignment when it goes out of scope.
struct AlignmentCloser
{
    VdDbAlignment* alignment;
    ~AlignmentCloser()
    {
        if (alignment != nullptr)
            alignment->close();
    }
};

// Where the grade of a curve crosses +m and -m (station, or none), the grade at its ends and
// its end stations: the common last steps of both curve overloads.
struct CurveCrossings
{
    bool startLow;
    bool endLow;
    double startGrade;
    double endGrade;
    bool plusOn;
    double plusStation;
    bool minusOn;
    double minusStation;
};

// Decides from the two ends and the crossings, on the ground that the grade changes in one
// direction along the curve. It then enters the low zone at most once and leaves it at most once,
// so one range is enough. range is written only when the answer is 1.
int rangeOf(const CurveCrossings& c, double startStation, double endStation, AcGePoint2d& range)
{
    if (c.startLow && c.endLow)
    {
        range.set(startStation, endStation);
        return 1;
    }
    // Both ends are steep and have the same sign, so the grade does not pass through zero: from
    // 0.02 to 0.01 it stays above a minimum of 0.005.
    if (!c.startLow && !c.endLow && c.startGrade * c.endGrade > 0.0)
        return 0;
    // The smaller of the crossings that lie on the curve.
    const int on = (c.plusOn ? 1 : 0) + (c.minusOn ? 1 : 0);
    // With no crossing on the curve this value has no meaning; the tests of on below return before
    // it is used.
    const double first = on == 2 ? std::min(c.plusStation, c.minusStation)
                                 : (c.plusOn ? c.plusStation : c.minusStation);
    // Both ends are steep with opposite signs: from 0.02 to -0.01 with a minimum of 0.005 the low
    // zone runs from the point at +0.005 to the point at -0.005, so both crossings are needed.
    if (!c.startLow && !c.endLow)
    {
        if (on != 2)
            return 0;
        range.set(first, std::max(c.plusStation, c.minusStation));
        return 1;
    }
    if (on == 0)
        return 0;
    // One end is low, so the range reaches from that end to the crossing: from 0.002 to 0.02 over
    // 180 units the grade meets 0.005 after 30, which gives the first 30 units.
    if (c.startLow)
        range.set(startStation, first);
    else
        range.set(first, endStation);
    return 1;
}
} // namespace vdDbProfileViewBandStyleErrorValidate

// Runs through the PVIs once, with the PVI checks in a fixed order and then the tangent that
// follows, and afterwards collects the flat ranges of the whole profile. Each record is appended
// to codes, stations and messages together, which keeps them parallel. A limit that is met exactly
// passes, because the comparisons are strict.
int VdDbProfileViewBandStyleError::validateProfile(const VdDbProfile* profile, AcArray<int>& codes,
                                                   AcArray<double>& stations, AcArray<CString>& messages, int merge,
                                                   AcArray<AcGePoint2d>& ranges,
                                                   AcArray<CString>& rangeMessages) const
{
    using namespace vdDbProfileViewBandStyleErrorValidate;
    assertReadEnabled();
    codes.setLogicalLength(0);
    stations.setLogicalLength(0);
    messages.setLogicalLength(0);
    ranges.setLogicalLength(0);
    rangeMessages.setLogicalLength(0);
    if (profile == nullptr)
        return 0;
    // Declared ahead of plan, which is reached through the alignment; the alignment stays open
    // until return, as the station texts of the last part need it too.
    const AlignmentCloser alignment{profile->alignment()};
    if (alignment.alignment == nullptr)
        return 0;
    const Limits& l = m_limits;
    const VdRsAlignmentPlan& plan = alignment.alignment->plan();

    for (int i = 0; i < profile->pviCount(); ++i)
    {
        const VdRsProfilePVI* pvi = profile->pviAt(i);
        const double s = pvi->station();
        const VdRsProfilePVI* prev = pvi->prevPVI();
        const VdRsProfilePVI* next = pvi->nextPVI();
        const bool hasCurve = pvi->curveType() != VdRsProfilePVI::kCurveNone;
        int code = kErrorNone;
        CString message;
        // One failed check: a record of its own, or a line of the PVI's merged record.
        const auto fail = [&](int kind, const wchar_t* text, const CString& value) {
            const CString line = CString(text) + value + L")";
            if (merge == 0)
            {
                codes.append(kind);
                stations.append(s);
                messages.append(line);
                return;
            }
            // A second failure turns the code into kErrorSeveral even when both are of the same
            // kind, as with the entering and the leaving grade.
            code = code == kErrorNone ? kind : kErrorSeveral;
            message = message.IsEmpty() ? line : message + L"\n" + line;
        };

        if (l.checkGeometry != 0)
        {
            bool onSpiral = false;
            for (int e = 0; e < plan.count(); ++e)
            {
                const VdRsEntity* element = plan.at(e);
                // The comparison is strict at both ends, so a PVI at the joint of a spiral with
                // its neighbour is not reported.
                if (element->type() != VdSt::kSpiral || !(element->startStation(0) < s && s < element->endStation(0)))
                    continue;
                onSpiral = true;
                if (merge == 0)
                {
                    codes.append(kErrorGeometry);
                    stations.append(s);
                    messages.append(CString(L"Вершина профиля лежит на пререходной кривой в плане"));
                }
            }
            if (onSpiral && merge != 0)
            {
                // Sets code and message outright instead of going through fail, which holds only
                // while this is the first check of the PVI; moved further down it would discard
                // earlier failures.
                code = kErrorGeometry;
                message = L"Вершина профиля лежит на пререходной кривой в плане";
            }
        }
        if (l.checkGrade != 0)
        {
            // The first PVI has no entering tangent and the last none leaving, hence the null
            // tests. Magnitudes are compared: -0.02 fails against 0.008.
            if (prev != nullptr && std::fabs(pvi->gradeIn(0)) > std::fabs(l.gradeIn))
                fail(kErrorGrade, L"Уклон больше допустимого (входной: ", vdpfGradeToString(std::fabs(pvi->gradeIn(0)), 1));
            if (next != nullptr && std::fabs(pvi->gradeOut(0)) > std::fabs(l.gradeOut))
                fail(kErrorGrade, L"Уклон больше допустимого (выходной: ",
                     vdpfGradeToString(std::fabs(pvi->gradeOut(0)), 1));
        }
        if (l.checkGradeChange != 0 && !hasCurve && prev != nullptr && next != nullptr)
        {
            const double gIn = pvi->gradeIn(0);
            const double gOut = pvi->gradeOut(0);
            const double change = std::fabs(gOut - gIn);
            const CString text = vdpfGradeToString(std::fabs(pvi->gradeChange(0)), 1);
            // A rising grade is a sag: -0.004 to 0.010 is a change of 0.014 and fails against
            // 0.012. Otherwise it is a crest, and equal grades land there with a change of 0.
            if (gIn < gOut)
            {
                if (change > l.gradeChangeSag)
                    fail(kErrorGradeChange, L"Разность уклонов больше допустимой (яма: ", text);
            }
            else if (change > l.gradeChangeCrest)
                fail(kErrorGradeChange, L"Разность уклонов больше допустимой (горб: ", text);
        }
        if (l.checkRadius != 0 && hasCurve)
        {
            const double r = std::fabs(pvi->curveRadius());
            const VdRsProfilePVI::CurveSide side = pvi->curveSide();
            if (side == VdRsProfilePVI::kSideCrest && r < std::fabs(l.radiusCrest))
                fail(kErrorRadius, L"Радиус меньше допустимого (выпуклая: ", vdpfDistanceToString(r, 1));
            else if (side == VdRsProfilePVI::kSideSag && r < std::fabs(l.radiusSag))
                fail(kErrorRadius, L"Радиус меньше допустимого (вогнутая: ", vdpfDistanceToString(r, 1));
        }
        if (l.checkLength != 0 && hasCurve)
        {
            const double p = std::fabs(pvi->lengthProjection());
            if (p < std::fabs(l.length))
                fail(kErrorLength, L"Длина меньше допустимой (кривая: ", vdpfDistanceToString(p, 1));
        }
        // The merged record is written only now, after the last PVI check, as until then code and
        // message can still change.
        if (merge != 0 && code != kErrorNone)
        {
            codes.append(code);
            stations.append(s);
            messages.append(message);
        }
        // The tangent leaving the PVI: always a record of its own, at its middle, against the
        // limit as stored (a negative limit flags none).
        if (l.checkLength != 0 && next != nullptr)
        {
            const AcGeLineSeg2d tangent = pvi->tangentAfter(0);
            const double tangentLength = tangent.length();
            if (tangentLength < l.length)
            {
                codes.append(kErrorLength);
                stations.append(tangent.midPoint().x);
                messages.append(CString(L"Длина меньше допустимой (прямая: ") + vdpfDistanceToString(tangentLength, 1) +
                                L")");
            }
        }
    }

    if (l.checkGradeMinimum != 0)
    {
        AcArray<double> starts;
        AcArray<double> ends;
        getGradeMinimumRegion(profile, l.gradeMinimum, starts, ends);
        for (int k = 0; k < starts.length(); ++k)
        {
            ranges.append(AcGePoint2d(starts[k], ends[k]));
            rangeMessages.append(CString(L"Уклон меньше допустимого (пикет начала: ") +
                                 vddbStationToString(starts[k], alignment.alignment, 1, nullptr) +
                                 L", пикет конца: " + vddbStationToString(ends[k], alignment.alignment, 1, nullptr) +
                                 L")");
        }
    }
    return !codes.isEmpty() || !ranges.isEmpty() ? 1 : 0;
}

// Nothing goes to the command line when no range is found: an interactive caller says so itself.
int VdDbProfileViewBandStyleError::getGradeMinimumRegion(const VdDbProfile* profile, double gradeMinimum,
                                                         AcArray<double>& starts, AcArray<double>& ends) const
{
    assertReadEnabled();
    AcArray<void*> entities;
    // The array hands over raw pointers that this function has to delete, which the loop does at
    // the end of each pass.
    profile->getProfileDbEntities(entities, AcDbObjectId::kNull);
    std::vector<AcGePoint2d> found;
    for (void* item : entities)
    {
        auto* entity = static_cast<VdDbProfileEntity*>(item);
        AcGePoint2d range;
        switch (entity->entityType())
        {
        case VdDbProfileEntity::kEntityTangent:
            if (gradeMinimum > std::fabs(entity->startGrade()))
                found.emplace_back(entity->startStation(), entity->endStation());
            break;
        case VdDbProfileEntity::kEntityCurveCircular:
            if (getGradeMinimumRegionForVerticalCurve(static_cast<VdDbProfileEntityCurveCircular*>(entity)->curve(),
                                                      gradeMinimum, range) != 0)
                found.push_back(range);
            break;
        case VdDbProfileEntity::kEntityCurveParabolic:
            if (getGradeMinimumRegionForVerticalCurve(
                    static_cast<VdDbProfileEntityCurveParabolic*>(entity)->parabola(), gradeMinimum, range) != 0)
                found.push_back(range);
            break;
        case VdDbProfileEntity::kEntityCurveAsymmetric:
        {
            // Each half is a parabola of its own, so each is examined alone; ranges that meet at
            // the common point are joined below.
            const auto* curve = static_cast<VdDbProfileEntityCurveAsymmetric*>(entity);
            if (getGradeMinimumRegionForVerticalCurve(curve->parabola1(), gradeMinimum, range) != 0)
                found.push_back(range);
            if (getGradeMinimumRegionForVerticalCurve(curve->parabola2(), gradeMinimum, range) != 0)
                found.push_back(range);
            break;
        }
        default:
            break;
        }
        delete entity;
    }
    // Ranges that touch or overlap become one.
    std::size_t i = 0;
    while (i + 1 < found.size())
    {
        // Only neighbours are compared, so the ranges have to be in station order. After a merge i
        // stays put to try the next one: (0, 100), (100, 140), (200, 250) become (0, 140), (200,
        // 250).
        if (found[i].y >= found[i + 1].x)
        {
            found[i].y = std::max(found[i].y, found[i + 1].y);
            found.erase(found.begin() + static_cast<std::ptrdiff_t>(i + 1));
        }
        else
            ++i;
    }
    for (const AcGePoint2d& range : found)
    {
        starts.append(range.x);
        ends.append(range.y);
    }
    return found.empty() ? 0 : 1;
}

// Finds where the linear grade meets the minimum on both sides of zero and leaves the choice of
// the range to rangeOf. For gIn 0.02, gOut -0.01, a length of 300 and a minimum of 0.005 the
// crossings lie at 150 and 250 from the start, and that is the range.
int VdDbProfileViewBandStyleError::getGradeMinimumRegionForVerticalCurve(const VdGeParabola& curve,
                                                                          double gradeMinimum,
                                                                          AcGePoint2d& range) const
{
    using namespace vdDbProfileViewBandStyleErrorValidate;
    const double a = std::fabs(gradeMinimum);
    const double gIn = curve.gradeIn();
    const double gOut = curve.gradeOut();
    const double length = curve.lengthProj();
    const double x0 = curve.basePoint().x;
    CurveCrossings c{a > std::fabs(gIn), a > std::fabs(gOut), gIn, gOut, false, 0.0, false, 0.0};
    // The grade runs linearly from gIn to gOut: it meets g at d = (g - gIn) |L| / (gOut - gIn).
    if (gOut != gIn)
    {
        // With equal grades this division is impossible; both crossings then stay off and the ends
        // alone decide.
        const double dPlus = (gradeMinimum - gIn) * std::fabs(length) / (gOut - gIn);
        const double dMinus = (-gradeMinimum - gIn) * std::fabs(length) / (gOut - gIn);
        c.plusOn = dPlus >= 0.0 && dPlus < length;
        c.plusStation = x0 + dPlus;
        c.minusOn = dMinus >= 0.0 && dMinus < length;
        c.minusStation = x0 + dMinus;
    }
    return rangeOf(c, x0, x0 + length, range);
}

// Does for an arc what the parabola overload does by formula: the grade at each end comes from
// arcGrade, and the crossings from lines through the centre. On a crest of radius 10000 with a
// minimum of 0.005 they lie about 50 units before and after the summit, a range of about 100.
int VdDbProfileViewBandStyleError::getGradeMinimumRegionForVerticalCurve(const AcGeCircArc2d& curve,
                                                                          double gradeMinimum,
                                                                          AcGePoint2d& range) const
{
    using namespace vdDbProfileViewBandStyleErrorValidate;
    const double a = std::fabs(gradeMinimum);
    const AcGePoint2d centre = curve.center();
    const AcGePoint2d start = curve.startPoint();
    const AcGePoint2d end = curve.endPoint();
    const double gStart = arcGrade(centre, start);
    const double gEnd = arcGrade(centre, end);
    CurveCrossings c{a > std::fabs(gStart), a > std::fabs(gEnd), gStart, gEnd, false, 0.0, false, 0.0};
    // The tangent has the grade g where the radius runs along (-g, 1).
    const auto crossing = [&](double grade, bool& on, double& station) {
        int count = 0;
        AcGePoint2d p1;
        AcGePoint2d p2;
        // Only a hit on the arc itself switches the crossing on; the line through the centre also
        // meets the opposite side of the full circle, which a vertical curve does not reach.
        if (curve.intersectWith(AcGeLine2d(centre, AcGeVector2d(-grade, 1.0)), count, p1, p2) && count > 0)
        {
            on = true;
            station = p1.x;
        }
    };
    crossing(gradeMinimum, c.plusOn, c.plusStation);
    crossing(-gradeMinimum, c.minusOn, c.minusStation);
    // rangeOf does not sort the ends, so the arc's start point has to be the one with the lower
    // station.
    return rangeOf(c, start.x, end.x, range);
}
