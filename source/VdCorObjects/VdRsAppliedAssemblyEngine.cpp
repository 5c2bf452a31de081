// The section engine of the applied assembly: binding one applied subassembly to every
// subassembly of the assembly, pruning those whose subassembly left it, then passes over the
// subassemblies in assembly order until a pass attaches no result. One calculated state
// serves every kind; after every hand-over the engine forgets (never deletes) the elements
// and output values it handed over, so a kind that does not clear the state starts on empty
// lists and never sees, refuses or deletes another subassembly's elements.

#include "VdRsAppliedAssembly.h"

#include "VdCrCalculatedState.h"
#include "VdCrMarkerPoint.h"
#include "VdCrSubassembly.h"
#include "VdDbAssembly.h"
#include "VdDbSubassembly.h"
#include "VdRsAppliedSubassembly.h"
#include "VdRsAssemblyGroup.h"
#include "VdRsAssemblyOffset.h"
#include "VdRsCorridorPoint.h"
#include "VdRsParamValue.h"

#include "db/AcDbObject.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGeVector2d.h"

#include <unordered_set>
#include <vector>

// One run of the engine over the record's assembly.
struct VdRsAppliedAssembly::Computation
{
    // A subassembly of the assembly with the offset it stands on (index and record).
    struct Member
    {
        AcDbObjectId id;
        int offsetIndex = 0;
        const VdRsAssemblyOffset* offset = nullptr;
    };

    // Closes the entities on every way out when this computation opened them.
    struct OpenGuard
    {
        const VdRsAppliedAssembly& record;
        int opened;
        explicit OpenGuard(const VdRsAppliedAssembly& held) : record(held), opened(held.openIfClosed()) {}
        ~OpenGuard() { record.closeOpenedHere(opened); }
        OpenGuard(const OpenGuard&) = delete;
        OpenGuard& operator=(const OpenGuard&) = delete;
    };

    Computation(VdRsAppliedAssembly& held, const AcArray<VdRsTarget*>& given, int createFlag, int distance,
                const AcDbObjectId& id)
        : record(held), targets(given), create(createFlag), distanceMode(distance), asked(id),
          state(AcDbObjectId::kNull, VdCrCalculatedState::kCalculateInSection)
    {
    }

    // The subassemblies of the assembly in assembly order: offset index, group, position.
    static std::vector<Member> members(const VdDbAssembly& assembly)
    {
        std::vector<Member> made;
        for (int index = 0; index < assembly.offsetsCount(); ++index)
        {
            const VdRsAssemblyOffset* offset = assembly.offsetAt(index);
            if (offset == nullptr)
                continue;
            for (int g = 0; g < offset->numGroups(); ++g)
            {
                const VdRsAssemblyGroup* group = offset->groupAt(g);
                if (group == nullptr)
                    continue;
                for (int position = 0; position < group->numSubassemblies(); ++position)
                    made.push_back(Member{group->subassemblyIdAt(position), index, offset});
            }
        }
        return made;
    }

    VdRsAppliedSubassembly* applied(const AcDbObjectId& id) const { return record.heldFor(id); }

    // The opened entity of the id when it has an applied subassembly of its own, else null.
    VdDbSubassembly* calculable(const AcDbObjectId& id) const
    {
        VdDbSubassembly* entity = record.findOpenedDbSubassembly(id);
        return entity != nullptr && entity->appliedSubassembly() != nullptr ? entity : nullptr;
    }

    // Every applied subassembly of the assembly loses its elements and its updated flag.
    void emptyMembers() const
    {
        for (const Member& member : order)
            if (VdRsAppliedSubassembly* held = applied(member.id))
            {
                held->setUpdated(false);
                held->removeShapes();
                held->removeLinks();
                held->removePoints();
            }
    }

    // Binding: an empty applied subassembly for every calculable subassembly without one.
    void bind()
    {
        emptyMembers();
        for (const Member& member : order)
        {
            if (member.id.isNull() || applied(member.id) != nullptr)
                continue;
            VdDbSubassembly* entity = calculable(member.id);
            if (entity == nullptr)
                continue;
            auto* made = new VdRsAppliedSubassembly();
            made->setCodesChangedFromAppliedSubassembly(entity->appliedSubassembly());
            made->setBaseSubassemblyId(member.id);
            record.addAppliedSubassembly(made, 1);
        }
    }

    // Pruning: the applied subassemblies of subassemblies no longer in the assembly go.
    void prune()
    {
        AcDbObjectIdArray ids;
        record.m_dbAssembly->getAllSubassemblies(ids);
        const std::unordered_set<AcDbObjectId> kept(ids.begin(), ids.end());
        auto& table = record.m_appliedSubassembliesMap;
        for (auto entry = table.begin(); entry != table.end();)
        {
            if (kept.count(entry->first) != 0)
            {
                ++entry;
                continue;
            }
            delete entry->second;
            entry = table.erase(entry);
        }
    }

    // The kind's input: the entity's changed values; in an update, the values redefined in
    // this section win. The state holds the pointers only.
    void prepareInput(const VdDbSubassembly& entity, const VdRsAppliedSubassembly* held)
    {
        VdRsParamValueMap values;
        entity.appliedSubassembly()->getParamsChanged(values, 1, 0);
        if (create == 0 && held != nullptr)
            held->getParamsChanged(values, 0, 1);
        state.setInputParameters(values);
    }

    // Drops what a kind left in the state when its result is not used.
    void dropResult()
    {
        state.deletePointsShapesLinks();
        state.clearOutputParameters(1);
    }

    // Forgets what was handed over: the applied subassembly owns it now.
    void forgetResult()
    {
        state.clearPointsShapesLinks();
        state.clearOutputParameters(0);
    }

    // The kind's calculation on the prepared state: true is a result; a missing kind or false
    // drops what the state holds.
    bool runKind(VdCrSubassembly* kind)
    {
        if (kind != nullptr && kind->calculate(state))
            return true;
        dropResult();
        return false;
    }

    // The base point of a subassembly on its assembly offset.
    AcGePoint2d offsetBasePoint(const Member& member, const VdDbSubassembly::BasePointLink& link)
    {
        const int number = static_cast<int>(member.offset->assemblyOffsetNumber());
        AcGePoint2d point = member.offset->offsetElevation();
        const auto shifted = record.m_assemblyShiftOffsetElevations.find(number);
        if (shifted != record.m_assemblyShiftOffsetElevations.end())
            point = shifted->second;
        if (member.offsetIndex > 0)
            point += firstOffsetBase.asVector();
        double value = 0.0;
        if (state.getShiftedAssemblyTargetOffset(number, value) != 0)
            point.x = value;
        if (state.getShiftedAssemblyTargetElevation(number, value) != 0)
            point.y = value;
        point += link.shift;
        if (member.offsetIndex == 0)
            firstOffsetBase = point;
        return point;
    }

    // Places the base point and runs the kind; true when the kind produced a result.
    bool placeAndRun(const Member& member, const VdDbSubassembly& entity, VdCrSubassembly* kind)
    {
        const VdDbSubassembly::BasePointLink link = entity.basePointLink();
        if (link.baseSubassemblyId.isNull())
        {
            state.setSubassemblyBasePoint(offsetBasePoint(member, link));
            return runKind(kind);
        }
        const VdRsAppliedSubassembly* base = applied(link.baseSubassemblyId);
        if ((base == nullptr || !base->isUpdated()) &&
            (kind == nullptr || !kind->canBeCalculatedWithoutBaseSubassembly(state)))
            return false;
        const VdRsCorridorPoint* point = base != nullptr ? base->pointByNumber(link.pointNumber) : nullptr;
        if (point != nullptr)
        {
            state.setSubassemblyBasePoint(point->asPoint2d() + link.shift);
            return runKind(kind);
        }
        if (kind == nullptr || !kind->canBeCalculatedWithoutBaseSubassembly(state))
            return false;
        // Without its base point the kind works from the last base point set; its answer does
        // not matter.
        kind->calculate(state);
        return true;
    }

    // Hands the state's result to the subassembly's applied subassembly.
    void handOver(const VdDbSubassembly& entity, VdRsAppliedSubassembly* held)
    {
        if (held == nullptr)
        {
            held = new VdRsAppliedSubassembly();
            held->setCodesChangedFromAppliedSubassembly(entity.appliedSubassembly());
            state.setAppliedSubassembly(held);
            held->setUpdated(true);
            record.addAppliedSubassembly(held, 1);
            return;
        }
        held->setCodesChangedFromAppliedSubassembly(entity.appliedSubassembly());
        state.setAppliedSubassembly(held);
        held->setUpdated(true);
    }

    // A marker kind publishes its first point (or its base point) under the entity's name.
    void recordMarker(const VdDbSubassembly& entity, const VdCrSubassembly& kind)
    {
        if (kind.baseClassName().Compare(L"MarkerPoint") != 0)
            return;
        const VdRsCorridorPoint* first = state.pointsCont() > 0 ? state.pointAt(0) : nullptr;
        markers.append(VdCrMarkerPoint(entity.name(),
                                       first != nullptr ? first->asPoint2d() : state.subassemblyBasePoint()));
    }

    // One pass; true when it attached a result. Sets `finished` when the distance asked for
    // was measured.
    bool pass()
    {
        bool attached = false;
        for (const Member& member : order)
        {
            VdRsAppliedSubassembly* held = applied(member.id);
            if (held != nullptr && held->isUpdated())
                continue;
            VdDbSubassembly* entity = calculable(member.id);
            if (entity == nullptr)
                continue;
            state.setSubassemblyId(member.id);
            state.setTargets(targets);
            if (!markers.isEmpty())
                state.setMarkerPoints(markers);
            prepareInput(*entity, held);
            VdCrSubassembly* kind = entity->subassemblyBaseClass();
            if (!placeAndRun(member, *entity, kind))
                continue;
            if (distanceMode != 0 && member.id == asked)
            {
                record.m_distanceToSurfaceResult = kind->distanceToSurface(state);
                if (held != nullptr)
                {
                    state.setAppliedSubassembly(held);
                    forgetResult();
                }
                else
                    dropResult();
                finished = true;
                return false;
            }
            handOver(*entity, held);
            attached = true;
            recordMarker(*entity, *kind);
            forgetResult();
        }
        return attached;
    }

    int run(VdCrCalculatedState* given)
    {
        OpenGuard guard(record);
        order = members(*record.m_dbAssembly);
        bind();
        prune();
        if (given != nullptr)
            state = *given;
        state.setTargets(targets);
        if (record.m_superElevationEnabled != 0 && record.containsSuperElevationElements() != 0)
        {
            record.calculateSuperElevationParams(state);
            emptyMembers();
        }
        while (pass() && !finished)
        {
        }
        return 1;
    }

    VdRsAppliedAssembly& record;
    const AcArray<VdRsTarget*>& targets;
    int create;
    int distanceMode;
    AcDbObjectId asked;
    VdCrCalculatedState state;
    std::vector<Member> order;
    // Where the subassembly placed last on the offset of index 0 stands; offsets of a greater
    // index follow it.
    AcGePoint2d firstOffsetBase{0.0, 0.0};
    AcArray<VdCrMarkerPoint> markers;
    bool finished = false;
};

int VdRsAppliedAssembly::calculate(const AcArray<VdRsTarget*>& targets, int create, int distanceMode,
                                   const AcDbObjectId& subassemblyId, VdCrCalculatedState* state)
{
    assertWriteEnabled();
    if (m_modeCalculated == 0)
        return 1;
    if (m_dbAssembly == nullptr)
        return 0;
    Computation computation(*this, targets, create, distanceMode, subassemblyId);
    return computation.run(state);
}

int VdRsAppliedAssembly::create(const AcArray<VdRsTarget*>& targets)
{
    assertWriteEnabled();
    return calculate(targets, 1, 0, AcDbObjectId::kNull, nullptr);
}

int VdRsAppliedAssembly::update(const AcArray<VdRsTarget*>& targets)
{
    assertWriteEnabled();
    return calculate(targets, 0, 0, AcDbObjectId::kNull, nullptr);
}

double VdRsAppliedAssembly::distanceToSurface(const AcArray<VdRsTarget*>& targets,
                                              const AcDbObjectId& subassemblyId)
{
    assertWriteEnabled();
    m_distanceToSurfaceResult = 1e20;
    calculate(targets, 0, 1, subassemblyId, nullptr);
    return m_distanceToSurfaceResult;
}

// --- subassembly entities ----------------------------------------------------------------------

int VdRsAppliedAssembly::openIfClosed() const
{
    if (m_subassembliesOpened != 0)
        return 0;
    m_openedDbSubassembliesMap.clear();
    AcDbObjectIdArray ids;
    if (m_dbAssembly != nullptr)
        m_dbAssembly->getAllSubassemblies(ids);
    else
        for (const auto& entry : m_appliedSubassembliesMap)
            ids.append(entry.second->idBaseSubassembly());
    for (const AcDbObjectId& id : ids)
    {
        VdDbSubassembly* entity = nullptr;
        if (m_openedDbSubassembliesMap.count(id) != 0 ||
            acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk)
            continue;
        m_openedDbSubassembliesMap[id] = entity;
    }
    m_subassembliesOpened = 1;
    return 1;
}

void VdRsAppliedAssembly::closeOpenedHere(int opened) const
{
    if (opened == 0 || m_subassembliesOpened == 0)
        return;
    for (auto& entry : m_openedDbSubassembliesMap)
        entry.second->close();
    m_subassembliesOpened = 0;
    m_openedDbSubassembliesMap.clear();
}

void VdRsAppliedAssembly::openSubassemblies()
{
    openIfClosed();
}

void VdRsAppliedAssembly::closeSubassemblies()
{
    closeOpenedHere(1);
}

int VdRsAppliedAssembly::areSubassembliesOpened() const
{
    return m_subassembliesOpened;
}

VdDbSubassembly* VdRsAppliedAssembly::findOpenedDbSubassembly(const AcDbObjectId& id) const
{
    if (m_subassembliesOpened == 0)
        return nullptr;
    const auto found = m_openedDbSubassembliesMap.find(id);
    return found == m_openedDbSubassembliesMap.end() ? nullptr : found->second;
}
