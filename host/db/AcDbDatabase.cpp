#include "db/AcDbDatabase.h"

#include "db/AcDbDatabaseReactor.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObject.h"
#include "db/DbObjectAccess.h"
#include "db/DbSlot.h"
#include "db/DbUndo.h"
#include "db/DwgIdCollector.h"
#include "db/DwgMemoryFiler.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace
{
// Never given to an object: the handle seed stops here.
constexpr Adesk::UInt64 kLastHandle = std::numeric_limits<Adesk::UInt64>::max();
} // namespace

AcDbDatabase::AcDbDatabase(bool buildDefaultDrawing, bool /*noDocument*/) : m_impl(new Impl)
{
    m_impl->database = this;
    createHeader();
    if (buildDefaultDrawing)
    {
        // The default drawing is where a drawing starts, not a change to undo.
        const bool wasDisabled = m_impl->undoDisabled;
        m_impl->undoDisabled = true;
        this->buildDefaultDrawing();
        m_impl->undoDisabled = wasDisabled;
    }
}

AcDbDatabase::~AcDbDatabase()
{
    vdhost::notifyReactors(&m_impl->reactors, [&](AcDbDatabaseReactor* r) { r->goodbye(this); });
    m_impl->reactors.clear();
    for (vdhost::DbSlot* slot : m_impl->slots)
        if (slot->object != nullptr)
            vdhost::DbSlot::sendGoodbye(slot->object);
    vdhost::undoForgetDatabase(this);
    // Newest first, so an owner outlives what it owns while they go.
    for (auto it = m_impl->slots.rbegin(); it != m_impl->slots.rend(); ++it)
    {
        vdhost::DbSlot* slot = *it;
        AcDbObject* object = slot->object;
        if (object != nullptr)
        {
            vdhost::DbSlot::detach(object);
            delete object;
        }
    }
    destroyHeader();
    for (vdhost::DbSlot* slot : m_impl->slots)
    {
        slot->setTable(nullptr);
        slot->object = nullptr;
    }
    if (acdbHostApplicationServices()->workingDatabase() == this)
        acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    delete m_impl;
    m_impl = nullptr;
}

// --- Object table --------------------------------------------------------------------------

Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObject* object)
{
    if (object == nullptr)
        return Acad::eNullObjectPointer;
    if (object->isDatabaseResident())
        return Acad::eAlreadyInDb;
    // The seed never passes the last handle (see getAcDbObjectId): when it gets there, the
    // handles are used up rather than starting again at the null handle and those in use.
    if (m_impl->handseed == kLastHandle)
        return Acad::eOutOfMemory;
    vdhost::DbSlot* slot = vdhost::DbSlot::allocate();
    slot->setTable(m_impl);
    slot->handle = AcDbHandle(m_impl->handseed++);
    bool added = false;
    vdhost::DbSlot*& entry = m_impl->byHandle.findOrAdd(slot->handle.value(), added);
    if (added)
        entry = slot;
    m_impl->slots.push_back(slot);
    vdhost::DbSlot::attach(slot, object);

    if (!m_impl->undoDisabled && !vdhost::isUndoing(this))
    {
        const Adesk::UInt32 serial = vdhost::undoGroupSerial(this);
        if (serial != 0)
        {
            // Undo of the group removes the object whatever it became: later changes in the
            // group need no record of their own.
            vdhost::DbObjectAccess::undoGroupSerial(object) = serial;
            vdhost::undoRecordAppend(object);
        }
    }
    vdhost::notifyReactors(&m_impl->reactors,
                           [&](AcDbDatabaseReactor* r) { r->objectAppended(this, object); });
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObjectId& id, AcDbObject* object)
{
    const Acad::ErrorStatus es = addAcDbObject(object);
    id = es == Acad::eOk ? object->objectId() : AcDbObjectId();
    return es;
}

Acad::ErrorStatus AcDbDatabase::getAcDbObjectId(AcDbObjectId& id, bool createIfNotFound,
                                                const AcDbHandle& handle, Adesk::UInt32 /*xRefId*/)
{
    id.setNull();
    if (handle.isNull())
        return Acad::eNullHandle;
    // The last handle stays unused (no slot has it), so the seed after the highest handle
    // always exists.
    if (!createIfNotFound || handle.value() == kLastHandle)
    {
        if (vdhost::DbSlot* found = m_impl->byHandle.find(handle.value()); found != nullptr)
        {
            id = AcDbObjectId(found);
            return Acad::eOk;
        }
        return createIfNotFound ? Acad::eInvalidInput : Acad::eUnknownHandle;
    }
    vdhost::DbSlot* slot = m_impl->slotFor(handle.value());
    if (slot == nullptr)
        return Acad::eInvalidInput;
    id = AcDbObjectId(slot);
    return Acad::eOk;
}

vdhost::DbSlot* vdhost::DbTable::slotFor(Adesk::UInt64 handle)
{
    if (handle == 0)
        return nullptr;
    if (handle == kLastHandle)
        return byHandle.find(handle);
    // One look-up finds the slot or makes room for a new one.
    bool isNew = false;
    DbSlot*& entry = byHandle.findOrAdd(handle, isNew);
    if (!isNew)
        return entry;
    DbSlot* slot = DbSlot::allocate();
    slot->setTable(this);
    slot->handle = AcDbHandle(handle);
    entry = slot;
    slots.push_back(slot);
    if (handle >= handseed)
        handseed = handle + 1;
    return slot;
}

Acad::ErrorStatus AcDbDatabase::countHardReferences(const AcDbObjectIdArray& ids, Adesk::UInt32* counts)
{
    if (counts == nullptr)
        return Acad::eNullObjectPointer;
    const int n = ids.length();
    std::unordered_multimap<AcDbObjectId, int> wanted;
    for (int i = 0; i < n; ++i)
    {
        counts[i] = 0;
        wanted.emplace(ids[i], i);
    }
    if (n == 0)
        return Acad::eOk;
    vdhost::DwgIdCollector collector(this);
    // The table may grow while objects file (a class may add objects): walk by index.
    for (size_t s = 0; s < m_impl->slots.size(); ++s)
    {
        vdhost::DbSlot* slot = m_impl->slots[s];
        AcDbObject* object = slot->object;
        if (object == nullptr || slot->readsErased())
            continue;
        collector.clear();
        collector.resetFilerStatus();
        if (object->isReadEnabled())
            object->dwgOutFields(&collector);
        else
        {
            AcDbObject* opened = nullptr;
            if (acdbOpenAcDbObject(opened, AcDbObjectId(slot), AcDb::kForRead) != Acad::eOk)
                continue;
            opened->dwgOutFields(&collector);
            opened->close();
        }
        for (const vdhost::DwgIdCollector::Reference& ref : collector.references())
        {
            if (!vdhost::DwgIdCollector::isHard(ref.kind) || ref.id.isNull())
                continue;
            const auto range = wanted.equal_range(ref.id);
            for (auto it = range.first; it != range.second; ++it)
                ++counts[it->second];
        }
    }
    return Acad::eOk;
}

AcDbHandle AcDbDatabase::handseed() const
{
    return AcDbHandle(m_impl->handseed);
}

Adesk::Int32 AcDbDatabase::approxNumObjects() const
{
    return static_cast<Adesk::Int32>(m_impl->slots.size());
}

// --- Reactors ------------------------------------------------------------------------------

void AcDbDatabase::addReactor(AcDbDatabaseReactor* reactor) const
{
    if (reactor == nullptr)
        return;
    auto& reactors = m_impl->reactors;
    if (std::find(reactors.begin(), reactors.end(), reactor) == reactors.end())
        reactors.push_back(reactor);
}

void AcDbDatabase::removeReactor(AcDbDatabaseReactor* reactor) const
{
    auto& reactors = m_impl->reactors;
    const auto found = std::find(reactors.begin(), reactors.end(), reactor);
    if (found != reactors.end())
        reactors.erase(found);
}

// --- Undo switch ---------------------------------------------------------------------------

bool AcDbDatabase::undoRecording() const
{
    return !m_impl->undoDisabled;
}

void AcDbDatabase::disableUndoRecording(bool disable)
{
    m_impl->undoDisabled = disable;
}
