/*
 * Keeps the calculated results of one assembly section: a table of applied subassemblies under the
 * ids of their entities, and one additional record outside the table, all of them owned here.
 * Points, links and shapes are gathered either from the additional record or from the table, as
 * the calculation mode says. Searches by name, type or kind go through a second table, that of the
 * opened entities, and find nothing while the entities are not open; gathering the targets opens
 * them itself when needed. The section's station, alignment and shifted offsets are stored beside
 * the results.
 */
#include "VdRsAppliedAssembly.h"

#include "VdCrCalculatedState.h"
#include "VdCrSubassembly.h"
#include "VdDbAssembly.h"
#include "VdDbSubassembly.h"
#include "VdRsAppliedSubassembly.h"
#include "VdRsCorridorLink.h"
#include "VdRsCorridorPoint.h"
#include "VdRsCorridorShape.h"
#include "VdRsParamValue.h"
#include "VdRsTarget.h"

// The additional record exists from here until the destructor, so the other methods use it without
// a null test.
VdRsAppliedAssembly::VdRsAppliedAssembly(AcDbObject* owner)
    : VdRsObject(owner), m_appliedSubassAdditional(new VdRsAppliedSubassembly())
{
    m_appliedSubassAdditional->setOwnerDbObject(owner);
}

// The cast selects the constructor that takes an AcDbObject; without it the call would choose this
// same constructor again. The assembly becomes both the owner and the source of subassembly ids.
VdRsAppliedAssembly::VdRsAppliedAssembly(VdDbAssembly* const& assembly)
    : VdRsAppliedAssembly(static_cast<AcDbObject*>(assembly))
{
    m_dbAssembly = assembly;
}

// Deletes the records only; the assembly and the opened entities are not owned.
VdRsAppliedAssembly::~VdRsAppliedAssembly()
{
    for (auto& entry : m_appliedSubassembliesMap)
        delete entry.second;
    delete m_appliedSubassAdditional;
}

// The owner is passed on to every record, so that table, additional record and section agree.
// Entries are used without a null test because addAppliedSubassembly refuses null.
void VdRsAppliedAssembly::setOwnerDbObject(AcDbObject* owner)
{
    VdRsObject::setOwnerDbObject(owner);
    for (auto& entry : m_appliedSubassembliesMap)
        entry.second->setOwnerDbObject(owner);
    m_appliedSubassAdditional->setOwnerDbObject(owner);
}

// A null id stands for the additional record; an id not in the table gives null.
VdRsAppliedSubassembly* VdRsAppliedAssembly::appliedSubassembly(const AcDbObjectId& id) const
{
    assertReadEnabled();
    return id.isNull() ? m_appliedSubassAdditional : heldFor(id);
}

// Unlike the public lookup, a null id gives null here, never the additional record.
VdRsAppliedSubassembly* VdRsAppliedAssembly::heldFor(const AcDbObjectId& id) const
{
    if (id.isNull())
        return nullptr;
    const auto found = m_appliedSubassembliesMap.find(id);
    return found == m_appliedSubassembliesMap.end() ? nullptr : found->second;
}

// The two sources are never mixed: mode 0 gives the additional record alone, any other mode the
// table alone, in the order of the ids.
AcArray<const VdRsAppliedSubassembly*> VdRsAppliedAssembly::sources() const
{
    AcArray<const VdRsAppliedSubassembly*> records;
    if (m_modeCalculated == 0)
    {
        records.append(m_appliedSubassAdditional);
        return records;
    }
    for (const auto& entry : m_appliedSubassembliesMap)
        records.append(entry.second);
    return records;
}

namespace vdRsAppliedAssembly
{
// Empties the output and releases its memory, then adds the elements record by record. The list
// argument is the member function that returns the wanted elements. The output holds the records'
// own pointers, not copies.
template <class Element, class List>
void gather(const AcArray<const VdRsAppliedSubassembly*>& records, AcArray<Element*>& out, List list)
{
    out.setLogicalLength(0);
    out.setPhysicalLength(0);
    for (const VdRsAppliedSubassembly* record : records)
        for (Element* element : (record->*list)())
            out.append(element);
}
} // namespace vdRsAppliedAssembly

void VdRsAppliedAssembly::getPoints(AcArray<VdRsCorridorPoint*>& points) const
{
    assertReadEnabled();
    vdRsAppliedAssembly::gather(sources(), points, &VdRsAppliedSubassembly::points);
}

void VdRsAppliedAssembly::getLinks(AcArray<VdRsCorridorLink*>& links) const
{
    assertReadEnabled();
    vdRsAppliedAssembly::gather(sources(), links, &VdRsAppliedSubassembly::links);
}

void VdRsAppliedAssembly::getShapes(AcArray<VdRsCorridorShape*>& shapes) const
{
    assertReadEnabled();
    vdRsAppliedAssembly::gather(sources(), shapes, &VdRsAppliedSubassembly::shapes);
}

// --- placement of the section ------------------------------------------------------------------

void VdRsAppliedAssembly::setDbAssembly(VdDbAssembly* assembly)
{
    // Changes only where the ids are taken from; the owner stays as it was.
    assertWriteEnabled();
    m_dbAssembly = assembly;
}

double VdRsAppliedAssembly::station() const
{
    assertReadEnabled();
    return m_station;
}

void VdRsAppliedAssembly::setStation(double station)
{
    assertWriteEnabled();
    m_station = station;
}

AcDbObjectId VdRsAppliedAssembly::alignmentId() const
{
    assertReadEnabled();
    return m_alignmentId;
}

void VdRsAppliedAssembly::setAlignmentId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_alignmentId = id;
}

void VdRsAppliedAssembly::setAssemblyShiftOffsetElevation(int offsetNumber,
                                                          const AcGePoint2d& offsetElevation)
{
    assertWriteEnabled();
    // A second value for the same offset number replaces the first.
    m_assemblyShiftOffsetElevations[offsetNumber] = offsetElevation;
}

void VdRsAppliedAssembly::removeAssemblyShiftOffsetElevation(int offsetNumber)
{
    assertWriteEnabled();
    m_assemblyShiftOffsetElevations.erase(offsetNumber);
}

void VdRsAppliedAssembly::clearAssemblyShiftOffsetElevation()
{
    assertWriteEnabled();
    m_assemblyShiftOffsetElevations.clear();
}

// Returns 0 and leaves the output untouched when the offset has no stored value, so a caller can
// tell that from a stored (0, 0).
int VdRsAppliedAssembly::getAssemblyShiftOffsetElevation(int offsetNumber, AcGePoint2d& offsetElevation) const
{
    assertReadEnabled();
    const auto found = m_assemblyShiftOffsetElevations.find(offsetNumber);
    if (found == m_assemblyShiftOffsetElevations.end())
        return 0;
    offsetElevation = found->second;
    return 1;
}

// --- applied subassemblies ------------------------------------------------------------------------

VdRsAppliedSubassembly* VdRsAppliedAssembly::appliedSubassembly(const CString& name, CString& kindName,
                                                                VdDbSubassembly*& entity) const
{
    assertReadEnabled();
    // This return comes before the outputs are touched, so they keep the caller's values while the
    // entities are not open.
    if (m_subassembliesOpened == 0)
        return nullptr;
    VdRsAppliedSubassembly* found = nullptr;
    entity = nullptr;
    // Names are compared with case and the loop runs to the end, so among entities of the same
    // name the last in id order is returned. The entity can be set while the result is null, when
    // the table holds no record for it.
    for (const auto& entry : m_openedDbSubassembliesMap)
    {
        if (entry.second->name().Compare(name) != 0)
            continue;
        found = heldFor(entry.first);
        kindName = entry.second->subassemblyBaseClassName();
        entity = entry.second;
    }
    return found;
}

VdRsAppliedSubassembly* VdRsAppliedAssembly::appliedSubassembly(const CString& name) const
{
    CString kindName;
    VdDbSubassembly* entity = nullptr;
    return appliedSubassembly(name, kindName, entity);
}

// With an assembly set, the ids come from it and may include subassemblies that have no record
// here; without one, they come from the records.
void VdRsAppliedAssembly::appliedSubassemblies(AcDbObjectIdArray& ids) const
{
    assertReadEnabled();
    ids.setLogicalLength(0);
    if (m_dbAssembly != nullptr)
    {
        m_dbAssembly->getAllSubassemblies(ids);
        return;
    }
    for (const auto& entry : m_appliedSubassembliesMap)
        ids.append(entry.second->idBaseSubassembly());
}

namespace vdRsAppliedAssembly
{
// The applied subassembly (null when none is held) of every opened entity, in table order,
// whose registered kind the test accepts.
template <class Accept>
void collect(const std::map<AcDbObjectId, VdDbSubassembly*>& opened, int isOpened,
             const std::map<AcDbObjectId, VdRsAppliedSubassembly*>& held, AcArray<void*>& applied,
             Accept accept)
{
    applied.setLogicalLength(0);
    if (isOpened == 0)
        return;
    for (const auto& entry : opened)
    {
        const VdCrSubassembly* kind = entry.second->subassemblyBaseClass();
        if (kind == nullptr || !accept(*kind))
            continue;
        const auto found = held.find(entry.first);
        // A null is added for an accepted entity without a record, so whoever reads the list must
        // test each element.
        applied.append(found == held.end() ? nullptr : found->second);
    }
}
} // namespace vdRsAppliedAssembly

// Type -1 accepts every registered kind; entities without one are still left out.
void VdRsAppliedAssembly::appliedSubassemblies(VdCr::SubassemblyType type, AcArray<void*>& applied) const
{
    assertReadEnabled();
    vdRsAppliedAssembly::collect(
        m_openedDbSubassembliesMap, m_subassembliesOpened, m_appliedSubassembliesMap, applied,
        [type](const VdCrSubassembly& kind) { return type == -1 || kind.type() == type; });
}

void VdRsAppliedAssembly::appliedSubassemblies(const CString& kindName, AcArray<void*>& applied) const
{
    assertReadEnabled();
    vdRsAppliedAssembly::collect(
        m_openedDbSubassembliesMap, m_subassembliesOpened, m_appliedSubassembliesMap, applied,
        [&kindName](const VdCrSubassembly& kind) { return kind.baseClassName().Compare(kindName) == 0; });
}

// Takes the first match in list order and passes over nulls. Direction 0 accepts any record: for
// records with directions 1 and 2, asking for 2 gives the second and asking for 0 gives the first.
VdRsAppliedSubassembly* VdRsAppliedAssembly::selectAppliedSubassemblyByDirection(AcArray<void*>& applied,
                                                                                 int direction) const
{
    for (void* element : applied)
    {
        auto* candidate = static_cast<VdRsAppliedSubassembly*>(element);
        if (candidate != nullptr && (direction == 0 || candidate->direction() == direction))
            return candidate;
    }
    return nullptr;
}

// The table owns what it holds: a record it lets go of is deleted whatever `replace` says.
void VdRsAppliedAssembly::addAppliedSubassembly(VdRsAppliedSubassembly* applied, int /*replace*/)
{
    assertWriteEnabled();
    if (applied == nullptr)
        return;
    // For a new id the table creates a null slot, and deleting null does nothing. The comparison
    // matters when the same record is added again: without it the record would be deleted and then
    // stored.
    VdRsAppliedSubassembly*& slot = m_appliedSubassembliesMap[applied->idBaseSubassembly()];
    if (slot != applied)
        delete slot;
    slot = applied;
    applied->setOwnerDbObject(ownerDbObject());
}

int VdRsAppliedAssembly::appliedSubassembliesCount() const
{
    assertReadEnabled();
    return static_cast<int>(m_appliedSubassembliesMap.size());
}

// Looks at the table alone; the additional record, which is always there, doesn't count.
int VdRsAppliedAssembly::isCreated() const
{
    assertReadEnabled();
    return m_appliedSubassembliesMap.empty() ? 0 : 1;
}

// A position is the address of a table entry; the next entry is found by its key.
POSITION VdRsAppliedAssembly::getStartAppliedSubassemblyPosition() const
{
    assertReadEnabled();
    if (m_appliedSubassembliesMap.empty())
        return nullptr;
    return reinterpret_cast<POSITION>(const_cast<std::pair<const AcDbObjectId, VdRsAppliedSubassembly*>*>(
        &*m_appliedSubassembliesMap.begin()));
}

void VdRsAppliedAssembly::getNextAppliedSubassemblyAssoc(POSITION& position, AcDbObjectId& id,
                                                         VdRsAppliedSubassembly*& applied) const
{
    assertReadEnabled();
    // At the end of the walk the outputs keep their last values, so a caller must test the
    // position and not the id.
    if (position == nullptr)
        return;
    const auto* entry =
        reinterpret_cast<const std::pair<const AcDbObjectId, VdRsAppliedSubassembly*>*>(position);
    id = entry->first;
    applied = entry->second;
    // The entry under the position must still be in the table at this call, since it is read
    // through its address. Reading on before removing an entry keeps the walk valid.
    auto next = m_appliedSubassembliesMap.find(id);
    ++next;
    position = next == m_appliedSubassembliesMap.end()
                   ? nullptr
                   : reinterpret_cast<POSITION>(
                         const_cast<std::pair<const AcDbObjectId, VdRsAppliedSubassembly*>*>(&*next));
}

// --- targets, values, elements ------------------------------------------------------------------

void VdRsAppliedAssembly::GetAllTargets(AcArray<VdRsTarget*>& targets) const
{
    assertReadEnabled();
    // The result says whether this call opened the entities and goes to closeOpenedHere at the
    // end. The loop therefore skips with continue; a return inside it would miss the closing.
    const int opened = openIfClosed();
    targets.setLogicalLength(0);
    for (const auto& entry : m_openedDbSubassembliesMap)
    {
        const VdDbSubassembly* entity = entry.second;
        AcArray<VdRsTarget*> own;
        const VdRsAppliedSubassembly* held = heldFor(entry.first);
        // Without a record of this section the entity supplies its own targets, made for this
        // section's owner.
        if (held == nullptr)
        {
            entity->getTargets(own, ownerDbObject());
            targets.append(own);
            continue;
        }
        const VdCrSubassembly* kind = entity->subassemblyBaseClass();
        if (kind == nullptr)
            continue;
        // The values of this section reach the kind; the targets name their subassembly (so
        // the engine's lookups by subassembly find them), carry this section's descriptions
        // and belong to its owner.
        VdCrCalculatedState state(entry.first, VdCrCalculatedState::kCalculateInAssembly);
        VdRsParamValueMap values;
        held->getParamsChanged(values, 1, 0);
        state.setInputParameters(values);
        kind->GetTargets(own, state);
        for (VdRsTarget* target : own)
        {
            if (target == nullptr)
                continue;
            CString description;
            // The section's description comes first and the entity's is asked only when the
            // section has none; when neither has one, the target keeps the description the kind
            // gave it.
            if (held->getChangedTargetDescription(target->name(), description) != 0 ||
                entity->appliedSubassembly()->getChangedTargetDescription(target->name(), description) != 0)
                target->setDescription(description);
            target->setSubassemblyId(entry.first);
            target->setOwnerDbObject(ownerDbObject());
            targets.append(target);
        }
    }
    closeOpenedHere(opened);
}

// Stops at the first record in the table that reports a changed parameter; the additional record
// is not asked.
int VdRsAppliedAssembly::haveChangedParams() const
{
    assertReadEnabled();
    for (const auto& entry : m_appliedSubassembliesMap)
    {
        VdRsParamValueMap redefined;
        entry.second->getParamsChanged(redefined, 1, 1);
        if (!redefined.IsEmpty())
            return 1;
    }
    return 0;
}

// Empties the records but keeps them in the table, so isCreated and the count don't change. The
// additional record is left as it is.
void VdRsAppliedAssembly::clearElements()
{
    assertWriteEnabled();
    for (auto& entry : m_appliedSubassembliesMap)
    {
        entry.second->removeShapes();
        entry.second->removeLinks();
        // Points go last because links refer to their start and end points.
        entry.second->removePoints();
        // Marks the record as not up to date, now that its elements are gone.
        entry.second->setUpdated(false);
    }
}
