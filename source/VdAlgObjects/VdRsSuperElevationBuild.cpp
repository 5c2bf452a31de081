// Building the superelevation curves of an alignment from its plan and the superelevation
// tables: calculate, refresh, clearEmpty and the overlap reports.

#include "VdRsSuperElevation.h"

#include "VdAgTableSuperElevation.h"
#include "VdAgTableSuperElevationManager.h"
#include "VdAlgObjectsModule.h"
#include "VdDbAlignment.h"
#include "VdRsSuperElevationCurve.h"
#include "vdagFunctions.h"

#include "VdRsAlignmentPlan.h"
#include "VdRsEntity.h"
#include "VdRsEntityCurve.h"

#include <cmath>

namespace vdRsSuperElevationBuild
{
// Gives the plan's circular curves their superelevation curves and drops those that no longer need
// one. calculate empties the list, reloads the tables and hands the positions of the circular
// curves to refresh, which builds for full and partial updates alike. refresh first runs
// clearEmpty, then finds or makes a curve for a position, calculates it, files it by start station
// and checks it against its neighbours. The normal crown at the alignment's ends comes last, when
// the first and last curves are settled.
const wchar_t* const kBuildTitle = L"Вираж";

// Looks up by the table name the curve carries, so its parameters must be set before the call.
// Callers take null as "no radius limit known" and keep the curve.
const VdAgTableSuperElevation* tableOf(const VdRsSuperElevationCurve& curve)
{
    VdAgTableSuperElevationManager* tables = vdagTableSuperElevationManager();
    return tables != nullptr ? tables->getTable(curve.tableSuperElevationName()) : nullptr;
}

void overlap(const VdRsSuperElevationCurve& first, const VdRsSuperElevationCurve& second, const AcGePoint2d& place)
{
    const CString text = CString(L"Наложение виражей ") + first.name() + L" и " + second.name();
    vdagRiseEvent(VdSt::kEventCurve, kBuildTitle, text, text, &place);
}
} // namespace vdRsSuperElevationBuild

void VdRsSuperElevation::calculate(const VdRsSuperElevationCurve* templateCurve)
{
    assertWriteEnabled(1, 1);
    clearAll();
    // Without a table manager refresh finds no table either, and then no circular curve is passed
    // over for its radius.
    if (VdAgTableSuperElevationManager* tables = vdagTableSuperElevationManager())
        tables->reload();
    AcArray<int> positions;
    if (const VdRsAlignmentPlan* plan = alignmentPlan())
        for (int i = 0; i < plan->count(); ++i)
            if (plan->at(i)->type() == VdSt::kCurve)
                positions.append(i);
    refresh(positions, 1, templateCurve);
}

void VdRsSuperElevation::refresh(AcArray<int> positions, int replaceParams, const VdRsSuperElevationCurve* templateCurve)
{
    assertWriteEnabled(1, 1);
    if (m_pAlignment == nullptr)
        return;
    m_pAlignment->assertReadEnabled();
    // Stale curves go first, so that the lookup by number and the neighbour checks below do not
    // meet them.
    clearEmpty();
    const VdRsAlignmentPlan& plan = m_pAlignment->plan();
    for (const int position : positions)
    {
        const VdRsEntity* element = plan.at(position);
        if (element->type() != VdSt::kCurve)
            continue;
        const int number = element->number();
        VdRsSuperElevationCurve* existing = atNumber(number);
        VdRsSuperElevationCurve* curve = existing;
        if (existing != nullptr)
        {
            if (replaceParams && templateCurve != nullptr && templateCurve != existing)
            {
                // The template's parameters, under the curve's own name and serial number.
                const CString name = existing->m_strName;
                const Adesk::UInt32 serial = existing->m_nSerialNumber;
                *existing = *templateCurve;
                existing->m_strName = name;
                existing->m_nSerialNumber = serial;
            }
        }
        else
        {
            curve = new VdRsSuperElevationCurve(nullptr);
            if (templateCurve != nullptr)
                curve->setParams(*templateCurve);
        }
        // The template is applied before this lookup because it may bring another table name.
        const VdAgTableSuperElevation* table = vdRsSuperElevationBuild::tableOf(*curve);
        if (table != nullptr && VdRsSuperElevationCurve::isTangent(element, *table))
        {
            // A listed curve leaves through the list, which also restores the normal crown at the
            // ends; a new one is not listed yet and is simply deleted.
            if (existing != nullptr)
                removeAtNumber(number);
            else
                delete curve;
            continue;
        }
        // Repeated for an existing curve too, since assigning the template may have replaced these
        // values. They are set before the naming and calculation that follow.
        curve->setOwnerDbObject(ownerDbObject());
        curve->m_nAlignCurveNumber = number;
        link(curve);
        if (curve->m_strName.IsEmpty())
            curve->createName();
        curve->calculate(1, 1);
        // The calculation may have moved the start station, so a listed curve is placed anew;
        // append also gives a new curve its serial number.
        if (existing != nullptr)
            replace(curve);
        else
            append(curve);
        formatCurveErrorMessagePanorama(curve, positions);
    }
    addStartAndEndStations();
}

// Works by pointer and keeps the curve alive while it is out of the list. Among equal starts it
// goes first: with starts 100, 300 and 500 in the list, a curve starting at 300 lands at index 1.
// A curve not in the list is ignored.
void VdRsSuperElevation::replace(VdRsSuperElevationCurve* curve)
{
    int index = 0;
    if (!m_curves.find(curve, index))
        return;
    m_curves.removeAt(index);
    const double start = curve->stationStart();
    int position = m_curves.length();
    while (position > 0 && !(m_curves[position - 1]->stationStart() < start))
        --position;
    m_curves.insertAt(position, curve);
}

// The reason completes the Russian sentence after "т.к.". Unlike removeAtNumber, this does not add
// the normal crown again; refresh does so at its end.
void VdRsSuperElevation::removeWithReport(int index, const wchar_t* reason)
{
    const CString name = m_curves[index]->m_strName;
    vdagRiseEvent(VdSt::kEventCurve, vdRsSuperElevationBuild::kBuildTitle,
                  CString(L"Кривая ") + name + L" удалена из виража",
                  CString(L"Расчитанная кривая с именем \"") + name + L"\" удалена из виража, т.к. " + reason, nullptr);
    delete m_curves[index];
    m_curves.removeAt(index);
}

void VdRsSuperElevation::clearEmpty()
{
    assertWriteEnabled(1, 1);
    if (m_pAlignment != nullptr)
        m_pAlignment->assertReadEnabled();
    const wchar_t* const gone = L"ее более не существует в трассе";
    // The index advances only past a kept curve, because a removal shifts the next one into the
    // same position.
    for (int i = 0; i < m_curves.length();)
        if (m_curves[i]->planEntity() == nullptr)
            removeWithReport(i, gone);
        else
            ++i;
    for (int i = 0; i < m_curves.length();)
    {
        const VdRsEntity* element = m_curves[i]->planEntity();
        if (element == nullptr)
        {
            removeWithReport(i, gone);
            continue;
        }
        const VdAgTableSuperElevation* table = vdRsSuperElevationBuild::tableOf(*m_curves[i]);
        // Without a table the curve stays, whatever its element has become. Elements that are
        // neither tangents nor circular curves are kept as well.
        if (table != nullptr && (element->type() == VdSt::kTangent ||
                                 (element->type() == VdSt::kCurve && VdRsSuperElevationCurve::isTangent(element, *table))))
        {
            removeWithReport(i, L"ее радиус превышает максимально допустимый для создания виража");
            continue;
        }
        ++i;
    }
}

void VdRsSuperElevation::formatCurveErrorMessagePanorama(const VdRsSuperElevationCurve* curve,
                                                         const AcArray<int>& positions) const
{
    assertReadEnabled();
    const VdRsEntity* element = curve->curve();
    if (element == nullptr)
        return;
    const AcGePoint2d start = element->startPoint(0);
    const AcGePoint2d end = element->endPoint(0);
    // The report points at the middle of the chord: ends (0, 0) and (100, 40) give (50, 20).
    const AcGePoint2d place((start.x + end.x) / 2, (start.y + end.y) / 2);
    const VdRsSuperElevationCurve* previous = curve->prev();
    if (previous != nullptr && previous->count() > 0 && curve->count() > 0 &&
        previous->stationEnd() > curve->stationStart())
        vdRsSuperElevationBuild::overlap(*previous, *curve, place);
    const VdRsSuperElevationCurve* following = curve->next();
    if (following == nullptr)
        return;
    // A following curve among the positions reports its overlaps on its own turn.
    const VdRsAlignmentPlan* plan = alignmentPlan();
    // Positions are plan indexes while curves hold element numbers, so the two are matched through
    // the plan. This keeps one overlap from being reported twice.
    for (const int position : positions)
        if (plan != nullptr && position >= 0 && position < plan->count() &&
            plan->at(position)->number() == following->m_nAlignCurveNumber)
            return;
    if (following->count() > 0 && curve->count() > 0 && curve->stationEnd() > following->stationStart())
        vdRsSuperElevationBuild::overlap(*following, *curve, place);
}
