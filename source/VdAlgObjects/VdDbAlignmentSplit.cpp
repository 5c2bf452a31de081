// Splitting an alignment into new alignments, one per stretch between cuts. Cuts are lengths
// along the own plan (0 to the plan length); a stretch taken from a larger length to a
// smaller one runs against the travel of this alignment.

#include "VdDbAlignment.h"

#include "VdRsEntity.h"

#include "ge/AcGeContext.h"
#include "ge/AcGePoint3d.h"
#include "rx/AcRxClass.h"

#include <cmath>

namespace vdDbAlignmentSplit
{
constexpr double kUndefined = -1e20;

void deleteElements(AcArray<VdRsEntity*>& elements, int from = 0)
{
    for (int i = from; i < elements.length(); ++i)
        delete elements[i];
    elements.setLogicalLength(0);
}
} // namespace vdDbAlignmentSplit

VdDbAlignment* VdDbAlignment::newDerivedAlignment(double startStation, VdSt::StationOrderType order) const
{
    AcRxObject* made = isA()->create();
    VdDbAlignment* alignment = VdDbAlignment::cast(made);
    if (alignment == nullptr)
    {
        delete made;
        return nullptr;
    }
    alignment->setPropertiesFrom(this);
    alignment->setStyleId(styleId());
    alignment->setShowTooltip(m_bShowTooltip);
    alignment->setStartInternalStation(startStation);
    alignment->setStationOrder(order);
    alignment->setNegativeSymbol(m_negativeSymbol);
    alignment->plan().setUseFullLength(m_plan.useFullLength());
    alignment->plan().setUseFullLengthExcludeLast(m_plan.useFullLengthExcludeLast());
    return alignment;
}

int VdDbAlignment::getObjectsSplitCurves(double from, double to, AcArray<VdRsEntity*>& elements) const
{
    using namespace vdDbAlignmentSplit;
    assertReadEnabled();
    if (std::fabs(from - to) <= AcGeContext::gTol.equalPoint())
        return 1;
    const bool reversed = from > to;
    const double lo = reversed ? to : from;
    const double hi = reversed ? from : to;
    const int first = m_plan.findEntity(lo, nullptr);
    const int last = m_plan.findEntity(hi, nullptr);
    // A length off the plan has no element to cut.
    if (first < 0 || last < 0)
        return 0;
    const AcGePoint2d atLo = m_plan.pointLocation(lo, 0.0);
    const AcGePoint2d atHi = m_plan.pointLocation(hi, 0.0);

    AcArray<VdRsEntity*> collected;
    if (first == last)
    {
        VdRsEntity* piece = nullptr;
        if (m_plan.at(first)->getObjectSplitCurve(atLo, atHi, piece) == 0)
        {
            delete piece;
            return 0;
        }
        if (piece != nullptr)
            collected.append(piece);
    }
    else
    {
        for (int k = first; k <= last; ++k)
        {
            // The first element keeps its part after the low cut, the last its part before the
            // high cut; the ones between are split at the undefined point, which gives a whole
            // copy as the part before.
            const AcGePoint2d at = k == first ? atLo : (k == last ? atHi : AcGePoint2d(kUndefined, kUndefined));
            VdRsEntity* before = nullptr;
            VdRsEntity* after = nullptr;
            const int cut = m_plan.at(k)->getObjectSplitCurves(at, before, after);
            VdRsEntity* kept = k == first ? after : before;
            delete (k == first ? before : after);
            if (cut == 0)
            {
                delete kept;
                deleteElements(collected);
                return 0;
            }
            if (kept != nullptr)
                collected.append(kept);
        }
    }
    if (reversed)
    {
        for (VdRsEntity* piece : collected)
            piece->flip();
        collected.reverse();
    }
    elements.append(collected);
    return 1;
}

Acad::ErrorStatus VdDbAlignment::getAlignmentSplitCurves(const AcGeDoubleArray& params,
                                                         AcArray<VdDbAlignment*>& pieces) const
{
    using namespace vdDbAlignmentSplit;
    assertReadEnabled();
    pieces.setLogicalLength(0);
    if (params.isEmpty())
        return Acad::eInvalidInput;
    const VdSt::StationOrderType order = stationOrder();
    const VdSt::StationOrderType otherOrder =
        order == VdSt::kStationIncreasing ? VdSt::kStationDecreasing : VdSt::kStationIncreasing;
    double a = m_plan.startStation();
    for (int k = 0; k <= params.length(); ++k)
    {
        double c = m_plan.endStation();
        if (k < params.length())
        {
            if (const Acad::ErrorStatus es = getDistAtParam(params[k], c); es != Acad::eOk)
                return es;
            // A parameter outside the plan gives no length to cut at.
            if (c == kUndefined || !m_plan.isStationValid(c))
                return Acad::eInvalidInput;
        }
        AcArray<VdRsEntity*> elements;
        if (getObjectsSplitCurves(a, c, elements) == 0)
            return Acad::eInvalidParameter;
        if (elements.isEmpty())
        {
            a = c;
            continue;
        }
        // The stretch starts at the station this alignment shows at length a, and counts the
        // other way when it runs against the travel.
        const double start =
            order == VdSt::kStationIncreasing ? m_dStartInternalStation + a : m_dStartInternalStation - a;
        VdDbAlignment* piece = newDerivedAlignment(start, a < c ? order : otherOrder);
        if (piece == nullptr)
        {
            deleteElements(elements);
            return Acad::eInvalidParameter;
        }
        for (int i = 0; i < elements.length(); ++i)
        {
            if (piece->plan().append(elements[i]) == 0)
            {
                deleteElements(elements, i);
                delete piece;
                return Acad::eInvalidParameter;
            }
        }
        piece->plan().setOwnerDbObject(piece);
        pieces.append(piece);
        a = c;
    }
    return Acad::eOk;
}

Acad::ErrorStatus VdDbAlignment::getAlignmentSplitCurves(const AcGePoint3dArray& points,
                                                         AcArray<VdDbAlignment*>& pieces) const
{
    assertReadEnabled();
    pieces.setLogicalLength(0);
    AcGeDoubleArray params;
    bool converted = true;
    for (const AcGePoint3d& point : points)
    {
        double param = vdDbAlignmentSplit::kUndefined;
        if (getParamAtPoint(point, param) != Acad::eOk)
        {
            params.append(vdDbAlignmentSplit::kUndefined);
            converted = false;
            break;
        }
        params.append(param);
    }
    const Acad::ErrorStatus es = getAlignmentSplitCurves(params, pieces);
    return converted ? es : Acad::eInvalidInput;
}
