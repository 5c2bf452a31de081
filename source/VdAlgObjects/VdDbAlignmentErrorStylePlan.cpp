// The plan check of the design-check style: PIs, circular curves, spirals and the tangents
// between curve elements against the style's plan limits.

#include "VdDbAlignmentErrorStyle.h"

#include "VdDbAlignment.h"
#include "VdRsEntity.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntitySpiral.h"
#include "vdagFunctions.h"
#include "vdbsCompare.h"

#include "ge/AcGeContext.h"

#include <cmath>

namespace vdDbAlignmentErrorStylePlan
{
constexpr int kCodeGeometry = 1;
constexpr int kCodeRadius = 4;
constexpr int kCodeLength = 5;
constexpr int kCodeSeveral = 6;

constexpr double kUndefined = -1e20;

// A radius that stands for a straight end (the +-1e20 of a spiral meeting a tangent).
bool isInfiniteRadius(double radius)
{
    return std::fabs(radius) >= 0.5e20;
}

bool equal(double a, double b)
{
    return isEqual(a, b, AcGeContext::gTol);
}

// a above b, and not equal within tolerance.
bool above(double a, double b)
{
    return a > b && !equal(a, b);
}

// The violations of one PI, curve or spiral and how they are recorded: each at once (separate
// mode) or gathered into one entry (combined mode) whose code is that of its only violation,
// or 6, and whose message joins their texts with line breaks.
class Entry
{
public:
    Entry(bool combined, AcGeIntArray& codes, AcGeDoubleArray& stations, AcArray<CString>& messages)
        : m_combined(combined), m_codes(codes), m_stations(stations), m_messages(messages)
    {
    }

    // A violation found; in separate mode recorded at the station at once.
    void add(int code, const CString& text, double station)
    {
        if (!m_combined || m_message.IsEmpty())
        {
            m_message = text;
            m_code = code;
        }
        else
        {
            m_message += L"\n" + text;
            m_code = kCodeSeveral;
        }
        ++m_count;
        if (!m_combined)
            record(station);
    }

    // A spiral length violation: its text replaces the message and its code is always 5.
    void replace(const CString& text, double station)
    {
        m_message = text;
        m_code = kCodeLength;
        ++m_count;
        if (!m_combined)
            record(station);
    }

    // In combined mode, the gathered entry recorded once when it holds anything.
    void finish(double station)
    {
        if (m_combined && m_count > 0)
            record(station);
    }

    int count() const { return m_count; }

private:
    void record(double station)
    {
        m_codes.append(m_code);
        m_stations.append(station);
        m_messages.append(m_message);
    }

    bool m_combined;
    AcGeIntArray& m_codes;
    AcGeDoubleArray& m_stations;
    AcArray<CString>& m_messages;
    CString m_message;
    int m_code = 0;
    int m_count = 0;
};

CString distanceText(const wchar_t* prefix, double value)
{
    return CString(prefix) + vdagDistanceToString(value, 1) + L")";
}

// The runs of consecutive circular curves turning the same way among the elements first to
// last: every run longer than the limit is a violation with its length as value.
void checkCompound(const VdRsAlignmentPlan& plan, int first, int last, long limit, Entry& entry, double station)
{
    int run = 0;
    int runClockwise = 0;
    auto endRun = [&]() {
        if (run > limit)
            entry.add(kCodeGeometry,
                      L"Слишком много радиусов в составной кривой (радиусов: " + vdagIntegerToString(run) + L")",
                      station);
        run = 0;
    };
    for (int i = first; i <= last && i < plan.count(); ++i)
    {
        const VdRsEntityCurve* curve = i >= 0 ? plan.at(i)->asCurve() : nullptr;
        if (curve == nullptr)
        {
            endRun();
            continue;
        }
        const int clockwise = curve->isClockWise() != 0 ? 1 : 0;
        if (run > 0 && clockwise != runClockwise)
            endRun();
        runClockwise = clockwise;
        ++run;
    }
    endRun();
}

// Whether the element is a circular curve or a spiral, with its turn.
bool curveElement(const VdRsEntity* entity, int& clockwise)
{
    if (entity == nullptr)
        return false;
    if (const VdRsEntityCurve* curve = entity->asCurve())
    {
        clockwise = curve->isClockWise() != 0 ? 1 : 0;
        return true;
    }
    if (const VdRsEntitySpiral* spiral = entity->asSpiral())
    {
        clockwise = spiral->isClockWise() != 0 ? 1 : 0;
        return true;
    }
    return false;
}
} // namespace vdDbAlignmentErrorStylePlan

double piDeflectionAngle(const VdRsAlignmentPlan::PIInfo& info)
{
    const AcGeVector2d in = info.point - info.startPoint;
    const AcGeVector2d out = info.endPoint - info.point;
    return in.angleTo(out);
}

int VdDbAlignmentErrorStyle::validatePlan(const VdDbAlignment* alignment, AcGeIntArray& codes,
                                          AcGeDoubleArray& stations, AcArray<CString>& messages, int combine)
{
    using namespace vdDbAlignmentErrorStylePlan;
    assertReadEnabled();
    codes.setLogicalLength(0);
    stations.setLogicalLength(0);
    messages.setLogicalLength(0);
    if (alignment == nullptr)
        return 0;
    const bool combined = combine != 0;
    const VdRsAlignmentPlan& plan = alignment->plan();
    AcArray<VdRsAlignmentPlan::PIInfo> pis;
    if (plan.getTangentIntersectionPoints(pis, 0, 0, 0) == 0)
        return 0;

    for (int p = 0; p < pis.length(); ++p)
    {
        const VdRsAlignmentPlan::PIInfo& pi = pis[p];
        Entry entry(combined, codes, stations, messages);
        // Between parallel tangents there is no PI point and so no deflection to measure.
        const bool hasPoint = !pi.point.isEqualTo(AcGePoint2d(kUndefined, kUndefined));
        if (m_tangentCheckAngle != 0 && hasPoint)
        {
            const double angle = piDeflectionAngle(pi);
            if (angle > m_tangentMaxAngle)
                entry.add(kCodeGeometry, L"Угол поворота больше допустимого (угол: " + vdagAngleToString(angle, 1) + L")",
                          pi.station);
        }
        if (m_curveCheckSameDegreeCount != 0)
            checkCompound(plan, pi.startIndex, pi.endIndex, m_curveSameDegreeCount, entry, pi.station);
        entry.finish(pi.station);
    }

    for (int i = 0; i < plan.count(); ++i)
    {
        const VdRsEntity* entity = plan.at(i);
        const double startStation = entity->startStation(0);
        const double endStation = entity->endStation(0);
        const double middle = (startStation + endStation) / 2.0;
        const double length = entity->length(0);
        Entry entry(combined, codes, stations, messages);

        if (const VdRsEntityCurve* curve = entity->asCurve())
        {
            const double radius = std::fabs(curve->radius());
            if (m_curveCheckMinRadius != 0 && above(m_curveMinRadius, radius))
                entry.add(kCodeRadius, distanceText(L"Радиус кривой меньше допустимого (радиус: ", radius), middle);
            if (m_curveCheckMaxRadius != 0 && above(radius, m_curveMaxRadius))
                entry.add(kCodeRadius, distanceText(L"Радиус кривой больше допустимого (радиус: ", radius), middle);
            if (m_curveCheckMinLength != 0 && above(m_curveMinLength, length))
                entry.add(kCodeLength, distanceText(L"Длина кривой меньше допустимой (длина: ", length), middle);
            if (m_curveCheckMaxLength != 0 && above(length, m_curveMaxLength))
                entry.add(kCodeLength, distanceText(L"Длина кривой больше допустимой (длина: ", length), middle);
            const int beforeStep = entry.count();
            const VdRsEntityCurve* next = entity->nextEntity() != nullptr ? entity->nextEntity()->asCurve() : nullptr;
            if (m_curveCheckMaxDeltaSameDegree != 0 && next != nullptr &&
                (next->isClockWise() != 0) == (curve->isClockWise() != 0))
            {
                const double k1 = curve->degree();
                const double k2 = next->degree();
                const double difference = std::fabs(std::fabs(k1) - std::fabs(k2));
                if (above(difference, m_curveMaxDeltaSameDegree))
                    entry.add(kCodeGeometry,
                              L"Разность кривизны больше допустимой (первая кривая: " + vdagDoubleToString(k1) +
                                  L"; вторая кривая: " + vdagDoubleToString(k2) + L"; разность: " +
                                  vdagDoubleToString(difference) + L")",
                              endStation);
            }
            // A curve whose only violation is the curvature step is shown at its end.
            entry.finish(beforeStep == 0 ? endStation : middle);
        }
        else if (const VdRsEntitySpiral* spiral = entity->asSpiral())
        {
            double shortest = kUndefined, longest = kUndefined;
            bool checkShortest = false, checkLongest = false;
            if (m_spiralUseSpiralLengthArray != 0)
            {
                const double rs = std::fabs(spiral->startRadius());
                const double re = std::fabs(spiral->endRadius());
                if (isInfiniteRadius(rs) && !isInfiniteRadius(re))
                    getSpiralLength(re, shortest, longest, 1);
                else if (isInfiniteRadius(re) && !isInfiniteRadius(rs))
                    getSpiralLength(rs, shortest, longest, 1);
                else
                    getSpiralLength(rs, re, shortest, longest, 1);
                // An undefined limit (empty table, ranges that do not overlap) is not checked.
                checkShortest = shortest != kUndefined;
                checkLongest = longest != kUndefined;
            }
            else
            {
                shortest = m_spiralMinLength;
                longest = m_spiralMaxLength;
                checkShortest = m_spiralCheckMinLength != 0;
                checkLongest = m_spiralCheckMaxLength != 0;
            }
            if (checkShortest && above(shortest, length))
                entry.replace(distanceText(L"Длина переходной кривой меньше допустимой (переходная кривая: ", length),
                              middle);
            if (checkLongest && above(length, longest))
                entry.replace(distanceText(L"Длина переходной кривой больше допустимой (переходная кривая: ", length),
                              middle);
            // A remainder within tolerance of the step is a multiple that the division
            // missed by rounding; a step of 0 or less has no multiples to check.
            if (m_spiralCheckSamplingStep != 0 && m_spiralSamplingStep > 0.0)
            {
                const double rest = std::fmod(length, m_spiralSamplingStep);
                if (!equal(rest, 0.0) && !equal(rest, m_spiralSamplingStep))
                    entry.add(kCodeGeometry,
                              distanceText(L"Длина переходной кривой не кратна заданной (переходная кривая: ", length),
                              middle);
            }
            entry.finish(middle);
        }
        else if (entity->asTangent() != nullptr)
        {
            int clockwiseBefore = 0, clockwiseAfter = 0;
            if (!curveElement(entity->prevEntity(), clockwiseBefore) ||
                !curveElement(entity->nextEntity(), clockwiseAfter))
                continue;
            const bool sameWay = clockwiseBefore == clockwiseAfter;
            Entry separate(false, codes, stations, messages);
            if (m_tangentCheckMinLength != 0)
            {
                const double limit = sameWay ? m_tangentMinLengthSameDegree : m_tangentMinLengthDifferentDegree;
                if (above(limit, length))
                    separate.add(kCodeLength, distanceText(L"Длина прямой меньше допустимой (прямая: ", length), middle);
            }
            if (m_tangentCheckMaxLength != 0)
            {
                const double limit = sameWay ? m_tangentMaxLengthSameDegree : m_tangentMaxLengthDifferentDegree;
                if (above(length, limit))
                    separate.add(kCodeLength, distanceText(L"Длина прямой больше допустимой (прямая: ", length), middle);
            }
        }
    }

    // Ascending station; PI entries and element entries merged.
    const int count = codes.length();
    for (int i = 0; i + 1 < count; ++i)
        for (int k = i + 1; k < count; ++k)
            if (stations[i] > stations[k])
            {
                const int code = codes[i];
                codes[i] = codes[k];
                codes[k] = code;
                const double station = stations[i];
                stations[i] = stations[k];
                stations[k] = station;
                const CString message = messages[i];
                messages[i] = messages[k];
                messages[k] = message;
            }
    return count > 0 ? 1 : 0;
}
