/*
 * Holds back work on an object until that object has been closed. watch() attaches this reactor
 * and records the object, objectClosed() detaches it and does the work that fits the object's
 * class, and the destructor detaches from whatever is still recorded. A recorded entry therefore
 * stands for an attached reactor.
 */
#include "VdCrDatabaseReactorAppendClose.h"

#include "VdCrDatabaseReactor.h"
#include "VdDbAssembly.h"
#include "VdDbSubassembly.h"

#include "VdDbAlignment.h"

#include "db/AcDbObjectPointer.h"

#include <algorithm>

VdCrDatabaseReactorAppendClose::~VdCrDatabaseReactorAppendClose()
{
    for (const auto& [id, object] : m_waiting)
        object->removeReactor(this);
}

void VdCrDatabaseReactorAppendClose::watch(const AcDbObject* object)
{
    if (object == nullptr)
        return;
    const AcDbObjectId id = object->objectId();
    if (std::any_of(m_waiting.begin(), m_waiting.end(), [&](const auto& entry) { return entry.first == id; }))
        return;
    object->addReactor(this);
    m_waiting.emplace_back(id, object);
}

void VdCrDatabaseReactorAppendClose::forget(const AcDbDatabase* db)
{
    // Drops the entries without removing the reactor, so the destructor no longer touches pointers
    // into a database that is going away.
    std::erase_if(m_waiting, [db](const auto& entry) { return entry.first.database() == db; });
}

void VdCrDatabaseReactorAppendClose::objectClosed(const AcDbObjectId objectId)
{
    // Outlives the inner block, whose end closes the subassembly before its assembly is opened.
    AcDbObjectId assemblyId;
    {
        AcDbObjectPointer<AcDbObject> object(objectId, AcDb::kForWrite, true);
        if (object.openStatus() != Acad::eOk)
            return; // still open elsewhere: the next close tries again
        // Detached before any work, since the close at the end of this block would otherwise
        // notify this reactor again.
        object->removeReactor(this);
        std::erase_if(m_waiting, [&](const auto& entry) { return entry.first == objectId; });
        // One erased meanwhile waits no more and gets nothing.
        if (object->isErased())
            return;
        if (auto* alignment = VdDbAlignment::cast(object.object()))
            VdCrDatabaseReactor::giveCorridorData(alignment);
        else if (const auto* subassembly = VdDbSubassembly::cast(object.object()))
            assemblyId = subassembly->idAssembly();
    }
    if (assemblyId.isNull())
        return;
    AcDbObjectPointer<VdDbAssembly> assembly(assemblyId, AcDb::kForWrite);
    if (assembly.openStatus() == Acad::eOk)
        assembly->addSubassemblyId(objectId);
}
