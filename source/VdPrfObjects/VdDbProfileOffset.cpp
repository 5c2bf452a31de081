// An offset profile: the source profile's design pieces over the offset range, trimmed to it,
// turned back into PVIs with matching vertical curves, every elevation raised by the offset.

#include "VdDbProfile.h"

#include "VdDbProfileEntityCurveAsymmetric.h"
#include "VdDbProfileEntityCurveCircular.h"
#include "VdDbProfileEntityCurveParabolic.h"
#include "VdDbProfileEntityTangent.h"
#include "VdGeParabola.h"
#include "VdRsProfilePVI.h"

#include "db/AcDbObjectPointer.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLine2d.h"

#include <cmath>
#include <algorithm>
#include <memory>
#include <vector>

namespace vdDbProfileOffset
{
// Grades closer than this meet without a PVI between two pieces.
constexpr double kGradeBreak = 1e-9;

// The part of a parabola between two of its local stations.
VdGeParabola parabolaPart(const VdGeParabola& parabola, double from, double to)
{
    return VdGeParabola(parabola.pointAtLengthProj(from), parabola.gradeAtParam(from),
                        parabola.gradeAtParam(to), to - from);
}

AcGePoint2d parabolaEnd(const VdGeParabola& parabola)
{
    const AcGePoint2d base = parabola.basePoint();
    const double length = parabola.lengthProj();
    return AcGePoint2d(base.x + length, base.y + length * (parabola.gradeIn() + parabola.gradeOut()) / 2.0);
}

// The part of the piece inside the range, when one end of the range lies inside it: from the cut
// at the range start to the piece's end, or from its start to the cut at the range end. The piece
// is changed in place or replaced (the old one deleted); null when nothing of length beyond the
// point tolerance remains, or the cut point has no elevation (the piece is deleted then).
VdDbProfileEntity* trimmed(VdDbProfileEntity* piece, const VdDbProfile& source, double rangeStart,
                           double rangeEnd)
{
    std::unique_ptr<VdDbProfileEntity> owned(piece);
    const double tolerance = AcGeContext::gTol.equalPoint();
    const bool atStart = rangeStart > piece->startStation();
    const double cut = atStart ? rangeStart : rangeEnd;
    const double kept = atStart ? piece->endStation() - cut : cut - piece->startStation();
    if (!(kept > tolerance))
        return nullptr;
    const double elevation = source.elevationAt(cut);
    if (elevation == -1e20)
        return nullptr;
    const AcGePoint2d cutPoint(cut, elevation);

    switch (piece->entityType())
    {
    case VdDbProfileEntity::kEntityTangent:
        if (atStart)
            piece->setStartStationElevation(cutPoint);
        else
            piece->setEndStationElevation(cutPoint);
        return owned.release();
    case VdDbProfileEntity::kEntityCurveCircular:
    {
        // The same circle, the same direction, from or to the cut.
        auto* arc = static_cast<VdDbProfileEntityCurveCircular*>(piece);
        AcGePoint2d onArc;
        if (arc->pointByStation(cut, onArc) != Acad::eOk)
            onArc = cutPoint;
        const AcGePoint2d center = arc->centerStationElevation();
        if (atStart)
            arc->set(onArc, center, arc->endStationElevation(), arc->isClockWise());
        else
            arc->set(arc->startStationElevation(), center, onArc, arc->isClockWise());
        return owned.release();
    }
    case VdDbProfileEntity::kEntityCurveParabolic:
    {
        auto* curve = static_cast<VdDbProfileEntityCurveParabolic*>(piece);
        const VdGeParabola parabola = curve->parabola();
        const double t = cut - parabola.basePoint().x;
        curve->set(atStart ? parabolaPart(parabola, t, parabola.lengthProj())
                           : parabolaPart(parabola, 0.0, t));
        return owned.release();
    }
    case VdDbProfileEntity::kEntityCurveAsymmetric:
    {
        auto* curve = static_cast<VdDbProfileEntityCurveAsymmetric*>(piece);
        const VdGeParabola first = curve->parabola1();
        const VdGeParabola second = curve->parabola2();
        const double junction = first.basePoint().x + first.lengthProj();
        if (atStart)
        {
            // A first part shorter than the tolerance is no part: the second parabola remains.
            if (junction - cut <= tolerance)
            {
                const double t = std::max(0.0, cut - second.basePoint().x);
                return new VdDbProfileEntityCurveParabolic(parabolaPart(second, t, second.lengthProj()));
            }
            const double t = cut - first.basePoint().x;
            curve->set(parabolaPart(first, t, first.lengthProj()), parabolaEnd(second));
            return owned.release();
        }
        if (cut - junction <= tolerance)
        {
            const double t = std::min(first.lengthProj(), cut - first.basePoint().x);
            return new VdDbProfileEntityCurveParabolic(parabolaPart(first, 0.0, t));
        }
        curve->set(first, parabolaEnd(parabolaPart(second, 0.0, cut - second.basePoint().x)));
        return owned.release();
    }
    }
    return owned.release();
}

// The PVI of a curve piece: where the lines along its end grades meet; false when they do not.
bool curvePVI(const VdDbProfileEntity& piece, AcGePoint2d& point)
{
    const AcGeLine2d in(piece.startStationElevation(), AcGeVector2d(1.0, piece.startGrade()));
    const AcGeLine2d out(piece.endStationElevation(), AcGeVector2d(1.0, piece.endGrade()));
    return in.intersectWith(out, point, AcGeContext::gTol);
}

// A vertical curve waiting for the PVI after its own to exist.
struct PendingCurve
{
    VdRsProfilePVI* pvi = nullptr;
    VdRsProfilePVI::CurveType type = VdRsProfilePVI::kCurveNone;
    double value1 = 0.0;
    double value2 = 0.0;
    double value3 = 0.0;

    // Puts the curve on its PVI by projection length once a PVI follows it; clears the state.
    void put()
    {
        if (pvi != nullptr && pvi->nextPVI() != nullptr)
            pvi->setCurve(type, VdRsProfilePVI::kConditionLengthProjection, value1, value2, value3);
        *this = PendingCurve();
    }
};

// The curve data of a curve piece for the PVI it was given; nothing pending for a tangent or a
// PVI that was refused.
PendingCurve curveData(const VdDbProfileEntity& piece, VdRsProfilePVI* pvi)
{
    PendingCurve pending;
    if (pvi == nullptr)
        return pending;
    switch (piece.entityType())
    {
    case VdDbProfileEntity::kEntityCurveCircular:
    case VdDbProfileEntity::kEntityCurveParabolic:
        pending.pvi = pvi;
        pending.type = piece.entityType() == VdDbProfileEntity::kEntityCurveCircular
                           ? VdRsProfilePVI::kCurveCircular
                           : VdRsProfilePVI::kCurveParabolic;
        pending.value1 = std::fabs(piece.endStation() - piece.startStation());
        break;
    case VdDbProfileEntity::kEntityCurveAsymmetric:
    {
        const auto& curve = static_cast<const VdDbProfileEntityCurveAsymmetric&>(piece);
        pending.pvi = pvi;
        pending.type = VdRsProfilePVI::kCurveAsymmetric;
        pending.value1 = curve.lengthProj1();
        pending.value2 = curve.lengthProj2();
        pending.value3 = curve.parabola2().basePoint().x - pvi->station();
        break;
    }
    default:
        break;
    }
    return pending;
}
} // namespace vdDbProfileOffset

// The pieces in range are found before any PVI is removed: when nothing lies in the range the
// profile keeps its PVIs. Pieces that keep less than the point tolerance at a range end are
// dropped.
int VdDbProfile::calculateOffset(const VdDbProfile* source)
{
    using namespace vdDbProfileOffset;
    assertWriteEnabled();
    if (profileType() != VdPf::kProfileOffset)
        return 0;
    AcDbObjectPointer<VdDbProfile> opened;
    if (source == nullptr)
    {
        if (opened.open(profileSourceId(), AcDb::kForRead) != Acad::eOk)
            return 0;
        source = opened.object();
    }
    const double rise = offset();
    const double rangeStart = offsetStartStation();
    const double rangeEnd = offsetEndStation();

    AcArray<void*> found;
    source->getProfileDbEntities(found, AcDbObjectId::kNull);
    std::vector<std::unique_ptr<VdDbProfileEntity>> pieces(static_cast<size_t>(found.length()));
    for (int i = found.length() - 1; i >= 0; --i)
    {
        auto* piece = static_cast<VdDbProfileEntity*>(found[i]);
        if (piece->startStation() > rangeEnd || piece->endStation() < rangeStart)
            delete piece;
        else if (piece->startStation() >= rangeStart && piece->endStation() <= rangeEnd)
            pieces[static_cast<size_t>(i)].reset(piece);
        else
            pieces[static_cast<size_t>(i)].reset(trimmed(piece, *source, rangeStart, rangeEnd));
    }
    std::erase(pieces, nullptr);
    if (pieces.empty())
        return 0;

    pviRemoveAll();
    const auto append = [&](const AcGePoint2d& point) { return pviAppend(point.x, point.y + rise); };
    const auto appendCurvePVI = [&](const VdDbProfileEntity& piece) -> VdRsProfilePVI*
    {
        AcGePoint2d point;
        if (!curvePVI(piece, point))
            return nullptr;
        return append(point);
    };

    PendingCurve pending;
    double previousGrade = pieces.front()->endGrade();
    const size_t last = pieces.size() - 1;
    for (size_t i = 0; i <= last; ++i)
    {
        const VdDbProfileEntity& piece = *pieces[i];
        const bool tangent = VdDbProfileEntityTangent::cast(&piece) != nullptr;
        if (i == 0)
        {
            append(piece.startStationElevation());
            if (!tangent)
                pending = curveData(piece, appendCurvePVI(piece));
            if (i == last)
            {
                append(piece.endStationElevation());
                pending.put();
            }
        }
        else
        {
            if (std::fabs(piece.startGrade() - previousGrade) > kGradeBreak)
            {
                append(piece.startStationElevation());
                pending.put();
            }
            if (!tangent)
            {
                VdRsProfilePVI* pvi = appendCurvePVI(piece);
                pending.put();
                pending = curveData(piece, pvi);
                if (i == last)
                {
                    append(piece.endStationElevation());
                    pending.put();
                }
            }
            else if (i == last)
            {
                append(piece.endStationElevation());
                pending.put();
            }
        }
        previousGrade = piece.endGrade();
        pieces[i].reset();
    }
    return 1;
}
