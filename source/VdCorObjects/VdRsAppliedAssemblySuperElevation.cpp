// Superelevation of the applied assembly: the lane and shoulder values of the alignment's
// superelevated state at the station, and the shift of the pivot point (the rotation axis,
// point 0 of the lane turning with the curve, or the edge, point 100 of that lane or else of
// its shoulder) between the section computed with the normal crown and with the
// superelevated state.
//
// The preparation runs the engine twice in distance mode up to the pivot subassembly, with
// superElevationEnabled cleared so those runs do not prepare again; the flag is set again on
// every way out, so a missing pivot point costs that one computation its superelevation and
// no later one.

#include "VdRsAppliedAssembly.h"

#include "VdCrCalculatedState.h"
#include "VdCrSubassembly.h"
#include "VdDbSubassembly.h"
#include "VdRsAppliedSubassembly.h"
#include "VdRsCorridorPoint.h"

#include "VdDbAlignment.h"
#include "VdRsSuperElevation.h"
#include "VdRsSuperElevationCriticalStation.h"
#include "VdRsSuperElevationCurve.h"

#include "db/AcDbObjectPointer.h"
#include "ge/AcGeVector2d.h"

namespace vdRsAppliedAssemblySuperElevation
{
// Sets the flag back to 1 when the preparation ends, whichever way.
class EnabledAgain
{
public:
    explicit EnabledAgain(int& flag) : m_flag(flag) { m_flag = 0; }
    ~EnabledAgain() { m_flag = 1; }
    EnabledAgain(const EnabledAgain&) = delete;
    EnabledAgain& operator=(const EnabledAgain&) = delete;

private:
    int& m_flag;
};

// The pivot subassembly's id and point number for the rotation point; a null id when the
// rotation point is neither the axis nor the edge.
struct Pivot
{
    AcDbObjectId id;
    int pointNumber = 0;
};
} // namespace vdRsAppliedAssemblySuperElevation

int VdRsAppliedAssembly::containsSuperElevationElements() const
{
    assertReadEnabled();
    const int opened = openIfClosed();
    int found = 0;
    for (const auto& entry : m_openedDbSubassembliesMap)
    {
        const VdCrSubassembly* kind = entry.second->subassemblyBaseClass();
        if (kind != nullptr && kind->type() >= VdCr::kSubassemblySuperElevation2 &&
            kind->type() <= VdCr::kSubassemblySuperElevation5)
        {
            found = 1;
            break;
        }
    }
    closeOpenedHere(opened);
    return found;
}

void VdRsAppliedAssembly::calculateSuperElevationParams(VdCrCalculatedState& state)
{
    using namespace vdRsAppliedAssemblySuperElevation;
    VdRsSuperElevationCriticalStation normal;
    VdRsSuperElevationCriticalStation superelevated;
    Pivot pivot;
    {
        AcDbObjectPointer<VdDbAlignment> alignment(m_alignmentId, AcDb::kForRead);
        if (alignment.openStatus() != Acad::eOk)
            return;
        normal = alignment->superElevation().criticalDefaultAt(m_station);
        superelevated = alignment->superElevation().criticalInterpolatedAt(m_station);
        normal.setOwnerDbObject(nullptr);
        superelevated.setOwnerDbObject(nullptr);
        if (superelevated.direction() == 0)
        {
            superelevated.setDirection(1);
            normal.setDirection(1);
        }
        const VdRsSuperElevationCurve* curve = superelevated.superElevationCurve();
        if (curve == nullptr)
            return;
        // The curve is read while its alignment is open.
        AcArray<void*> candidates;
        const int turn = superelevated.direction();
        switch (curve->rotationPoint())
        {
        case VdRsSuperElevationCurve::kRotationAxis:
            appliedSubassemblies(VdCr::kSubassemblySuperElevation2, candidates);
            if (const VdRsAppliedSubassembly* lane = selectAppliedSubassemblyByDirection(candidates, turn))
                pivot = Pivot{lane->idBaseSubassembly(), 0};
            break;
        case VdRsSuperElevationCurve::kRotationEdge:
        {
            appliedSubassemblies(VdCr::kSubassemblySuperElevation2, candidates);
            const VdRsAppliedSubassembly* edge = selectAppliedSubassemblyByDirection(candidates, turn);
            if (edge == nullptr)
            {
                appliedSubassemblies(VdCr::kSubassemblySuperElevation4, candidates);
                edge = selectAppliedSubassemblyByDirection(candidates, turn);
            }
            if (edge != nullptr)
                pivot = Pivot{edge->idBaseSubassembly(), 100};
            break;
        }
        default:
            return;
        }
    }
    if (pivot.id.isNull())
        return;

    EnabledAgain enabledAgain(m_superElevationEnabled);
    const AcArray<VdRsTarget*> targets = state.targets();
    // The pivot point of a computation up to the pivot subassembly; false when it is missing.
    auto pivotPoint = [&](AcGePoint2d& point)
    {
        calculate(targets, 0, 1, pivot.id, &state);
        const VdRsAppliedSubassembly* held = heldFor(pivot.id);
        const VdRsCorridorPoint* found = held != nullptr ? held->pointByNumber(pivot.pointNumber) : nullptr;
        if (found == nullptr)
            return false;
        point = found->asPoint2d();
        return true;
    };
    AcGePoint2d before;
    state.setFromCriticalStation(normal);
    if (!pivotPoint(before))
        return;
    AcGePoint2d after;
    state.setFromCriticalStation(superelevated);
    if (!pivotPoint(after))
        return;
    state.setSuperElevationShiftVector(after - before);
}
