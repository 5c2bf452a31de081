// The plan rebuilt from its PI records: the records are walked from the start point to the end
// point, consecutive PIs joined by tangents, standard PIs filleted again, single curves of other
// groups re-solved at their radius and the remaining groups copied from the plan as it is. The new
// chain is built aside and replaces the plan only when every step succeeded.

#include "VdDbAlignment.h"

#include "VdDbAlignmentStyle.h"
#include "VdMtAlignment.h"
#include "VdRsEntity.h"
#include "VdRsEntityBreak.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntitySpiral.h"
#include "VdRsEntityTangent.h"
#include "VdSt.h"

#include "ge/AcGeLineSeg2d.h"

#include <cmath>
#include <memory>

namespace vdDbAlignmentPlanCalc
{
using PIInfo = VdRsAlignmentPlan::PIInfo;

// Records mark an unknown point with (-1e20, -1e20).
bool isDefinedPoint(const AcGePoint2d& point)
{
    return std::fabs(point.x) < 1e19 && std::fabs(point.y) < 1e19;
}

// The lock flags and the number of the old element go to the new one of the same kind; elements
// of other kinds take nothing.
void takeAttributes(VdRsEntity* target, const VdRsEntity* source)
{
    if (target == nullptr || source == nullptr)
        return;
    if (VdRsEntityTangent* tangent = target->asTangent())
    {
        const VdRsEntityTangent* old = source->asTangent();
        if (old == nullptr)
            return;
        tangent->setBlockDirection(old->blockDirection());
        tangent->setBlockLength(old->blockLength());
    }
    else if (VdRsEntityCurve* curve = target->asCurve())
    {
        const VdRsEntityCurve* old = source->asCurve();
        if (old == nullptr)
            return;
        curve->setAddToPrevPI(old->addToPrevPI());
        curve->setBlockAngle(old->blockAngle());
        curve->setBlockLength(old->blockLength());
        curve->setBlockRadius(old->blockRadius());
    }
    else if (VdRsEntitySpiral* spiral = target->asSpiral())
    {
        const VdRsEntitySpiral* old = source->asSpiral();
        if (old == nullptr)
            return;
        spiral->setAddToPrevPI(old->addToPrevPI());
        spiral->setBlockLength(old->blockLength());
    }
    else
    {
        return;
    }
    target->setNumber(source->number());
}

// The new chain under construction, with the plan it replaces.
class PlanCalcWork
{
public:
    PlanCalcWork(const VdRsAlignmentPlan& old, const AcArray<PIInfo>& records)
        : m_old(old), m_records(records), m_plan(old)
    {
        // Numbers still come from the old plan's lastNumber; the plan flags stay as they are.
        m_plan.removeAll();
    }

    VdRsAlignmentPlan& plan() { return m_plan; }
    bool oldInside(int index) const { return index >= 0 && index < m_old.count(); }
    // Both indices name old elements, in order.
    bool oldGroup(const PIInfo& r) const { return oldInside(r.startIndex) && oldInside(r.endIndex) && r.startIndex <= r.endIndex; }
    const VdRsEntity* old(int index) const { return m_old.at(index); }
    bool oldIsTangent(int index) const { return oldInside(index) && m_old.at(index)->asTangent() != nullptr; }

    // Where the next element starts: the chain's end, or the new start point of the plan.
    AcGePoint2d current() const { return m_plan.count() > 0 ? m_plan.endPoint() : m_records[0].point; }

    // The PI that ends the forward tangent of record i: the first later record that is not a
    // compound joint (a joint lies on a curve, not on the tangent). False when there is none or
    // its point is unknown.
    bool nextPoint(int i, AcGePoint2d& next) const
    {
        for (int j = i + 1; j < m_records.length(); ++j)
        {
            if (m_records[j].type == VdSt::kPICompound)
                continue;
            next = m_records[j].point;
            return isDefinedPoint(next);
        }
        return false;
    }

    // Takes the element into the chain; false (the element deleted) when it does not start where
    // the chain ends.
    bool add(std::unique_ptr<VdRsEntity> element)
    {
        if (!element)
            return true;
        if (m_plan.append(element.get()) == 0)
            return false;
        element.release();
        return true;
    }

private:
    const VdRsAlignmentPlan& m_old;
    const AcArray<PIInfo>& m_records;
    VdRsAlignmentPlan m_plan;
};

// The fillet of a PI between the back segment current - PI and the forward segment PI - next.
struct PlanCalcFillet
{
    std::unique_ptr<VdRsEntity> entering;
    std::unique_ptr<VdRsEntity> curve;
    std::unique_ptr<VdRsEntity> leaving;

    bool build(const AcGePoint2d& from, const PIInfo& record, const AcGePoint2d& next)
    {
        AcGeLineSeg2d back(from, record.point);
        AcGeLineSeg2d forward(record.point, next);
        PIInfo copy = record;
        VdRsEntitySpiral* in = nullptr;
        VdRsEntityCurve* arc = nullptr;
        VdRsEntitySpiral* out = nullptr;
        const int built = VdMtAlignment::filletVertex(back, forward, copy, in, arc, out);
        entering.reset(in);
        curve.reset(arc);
        leaving.reset(out);
        return built != 0;
    }
};
} // namespace vdDbAlignmentPlanCalc

int VdDbAlignment::calculatePlan(const AcArray<VdRsAlignmentPlan::PIInfo>& records)
{
    using namespace vdDbAlignmentPlanCalc;
    assertWriteEnabled();
    const int n = records.length();
    if (n < 2 || !isDefinedPoint(records[0].point) || !isDefinedPoint(records[n - 1].point))
        return 0;

    // Without a style the stricter rule holds: the element count is kept.
    int countMayChange = 0;
    if (VdDbAlignmentStyle* planStyle = style())
    {
        countMayChange = planStyle->enableEntCountChanging();
        planStyle->close();
    }

    PlanCalcWork work(m_plan, records);
    for (int i = 1; i < n - 1; ++i)
    {
        const PIInfo& r = records[i];
        const int s = r.startIndex;
        const int e = r.endIndex;
        const AcGePoint2d c = work.current();

        if (r.isStandard)
        {
            AcGePoint2d next;
            if (!work.oldGroup(r) || !isDefinedPoint(r.point) || !work.nextPoint(i, next))
                return 0;
            PlanCalcFillet fillet;
            if (!fillet.build(c, r, next))
                return 0;
            // An inconsistent record (say two spirals without their lengths) builds no start.
            const VdRsEntity* first = fillet.entering ? fillet.entering.get() : fillet.curve.get();
            if (first == nullptr)
                return 0;
            const AcGePoint2d f = first->startPoint(0);
            std::unique_ptr<VdRsEntity> tangent;
            if (c.isEqualTo(f))
            {
                if (s > 0 && !countMayChange)
                    return 0;
            }
            else
            {
                tangent = std::make_unique<VdRsEntityTangent>(c, f);
                if (s > 0)
                    takeAttributes(tangent.get(), work.old(s - 1));
            }
            if (fillet.entering && work.old(s)->asSpiral())
                takeAttributes(fillet.entering.get(), work.old(s));
            else if (fillet.curve && work.old(s)->asCurve())
                takeAttributes(fillet.curve.get(), work.old(s));
            if (s < e)
            {
                if (fillet.leaving && work.old(s + 1)->asSpiral())
                    takeAttributes(fillet.leaving.get(), work.old(s + 1));
                else if (fillet.curve && work.old(s + 1)->asCurve())
                    takeAttributes(fillet.curve.get(), work.old(s + 1));
            }
            if (e - s == 2 && fillet.leaving && work.old(e)->asSpiral())
                takeAttributes(fillet.leaving.get(), work.old(e));
            if (!work.add(std::move(tangent)) || !work.add(std::move(fillet.entering)) ||
                !work.add(std::move(fillet.curve)) || !work.add(std::move(fillet.leaving)))
                return 0;
        }
        else if (r.type == VdSt::kPIVertex)
        {
            if (!work.oldInside(s) || !isDefinedPoint(r.point))
                return 0;
            auto tangent = std::make_unique<VdRsEntityTangent>(c, r.point);
            takeAttributes(tangent.get(), work.old(s));
            if (!work.add(std::move(tangent)))
                return 0;
        }
        else if (r.type == VdSt::kPIBreak)
        {
            // The break itself is the element after the tangent that reaches it.
            const AcGePoint2d& after = records[i + 1].point;
            if (!work.oldInside(s) || !work.oldInside(s + 1) || !isDefinedPoint(r.point) || !isDefinedPoint(after))
                return 0;
            auto tangent = std::make_unique<VdRsEntityTangent>(c, r.point);
            takeAttributes(tangent.get(), work.old(s));
            auto breakElement = std::make_unique<VdRsEntityBreak>(r.point, (r.point - c).angle(), (after - r.point).angle());
            if (work.old(s + 1)->asBreak())
                breakElement->setNumber(work.old(s + 1)->number());
            if (!work.add(std::move(tangent)) || !work.add(std::move(breakElement)))
                return 0;
        }
        else if (r.type == VdSt::kPIGroup)
        {
            if (!work.oldGroup(r))
                return 0;
            // A half of a curve turning through half a circle or more also names one curve with
            // its radius; re-solving each half would cut the curve in two, so halves are copied.
            if (s == e && !r.isSplit && work.old(s)->asCurve() && r.radius != -1e20)
            {
                // A single curve of a group that is not standard: re-solved at its radius.
                AcGePoint2d next;
                if (!isDefinedPoint(r.point) || !work.nextPoint(i, next))
                    return 0;
                PlanCalcFillet fillet;
                if (!fillet.build(c, r, next) || !fillet.curve)
                    return 0;
                const AcGePoint2d f = fillet.curve->startPoint(0);
                std::unique_ptr<VdRsEntity> tangent;
                if (!c.isEqualTo(f))
                {
                    if (!countMayChange && !work.oldIsTangent(s - 1))
                        return 0;
                    tangent = std::make_unique<VdRsEntityTangent>(c, f);
                    if (s > 0)
                        takeAttributes(tangent.get(), work.old(s - 1));
                }
                else if (work.oldIsTangent(s - 1) && !countMayChange)
                {
                    return 0;
                }
                takeAttributes(fillet.curve.get(), work.old(s));
                if (!work.add(std::move(tangent)) || !work.add(std::move(fillet.curve)))
                    return 0;
                continue;
            }
            // Any other group is copied as it is, joined to the chain by a tangent where one was.
            int f = s;
            if (r.isSplit && !work.old(f)->startPoint(0).isEqualTo(r.startPoint))
            {
                // The second half of a split group: the first half copied the shared element.
                if (f == e)
                    continue;
                ++f;
            }
            if (f > 0)
            {
                const AcGePoint2d g = work.old(f)->startPoint(0);
                if (work.oldIsTangent(f - 1))
                {
                    if (c.isEqualTo(g) && !countMayChange)
                        return 0;
                    auto tangent = std::make_unique<VdRsEntityTangent>(c, g);
                    takeAttributes(tangent.get(), work.old(f - 1));
                    if (!work.add(std::move(tangent)))
                        return 0;
                }
                else if (records[i - 1].type == VdSt::kPICompound && !c.isEqualTo(g))
                {
                    if (!work.add(std::make_unique<VdRsEntityTangent>(c, g)))
                        return 0;
                }
            }
            for (int k = f; k <= e; ++k)
            {
                if (!work.add(std::unique_ptr<VdRsEntity>(work.old(k)->clone())))
                    return 0;
            }
        }
        // Plan ends and compound joints between the ends add nothing.
    }

    // The end point: a last tangent reaches it, or closes a chain that would end with a break.
    const PIInfo& end = records[n - 1];
    if (!work.oldInside(end.endIndex))
        return 0;
    const AcGePoint2d c = work.current();
    VdRsAlignmentPlan& built = work.plan();
    if (built.count() == 0 || !built.endPoint().isEqualTo(end.point))
    {
        if (!work.oldIsTangent(end.endIndex) && !countMayChange)
            return 0;
        auto tangent = std::make_unique<VdRsEntityTangent>(c, end.point);
        takeAttributes(tangent.get(), m_plan.last());
        if (!work.add(std::move(tangent)))
            return 0;
    }
    else if (built.last()->asBreak())
    {
        auto tangent = std::make_unique<VdRsEntityTangent>(c, c);
        takeAttributes(tangent.get(), m_plan.last());
        if (!work.add(std::move(tangent)))
            return 0;
    }

    m_plan = built;
    m_plan.setOwnerDbObject(this);
    return 1;
}
