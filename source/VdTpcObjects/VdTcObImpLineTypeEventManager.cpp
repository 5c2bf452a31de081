/*
 * Turns database, editor and document notifications into linetype events for the listeners. The
 * database reactor notes old linetypes in its pending lists and moves real changes to the queue in
 * the database's tagDbStatus; the editor and document reactors decide when fireEvents delivers
 * that queue or resetStatus throws it away. The flags in the status steer this: dispatching and
 * undo stop the recording of changes, commandActive leaves delivery to the command's end.
 * attachDatabase must run for a database first, since one without a status or a pending list is
 * ignored.
 */
#include "VdTcObImpLineTypeEventManager.h"

#include "VdTcEventLineType.h"
#include "VdTcObDataCache.h"
#include "VdTpcObjectsApp.h"
#include "VdTpcObjectsModule.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbLinetypeTableRecord.h"
#include "db/AcDbSequenceEnd.h"
#include "db/AcDbVertex.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ed/AcEditor.h"
#include "win/WinString.h"

#include <algorithm>

namespace vdTcObImpLineTypeEventManager
{
AcDbDatabase* workingDatabase()
{
    AcDbHostApplicationServices* services = acdbHostApplicationServices();
    return services != nullptr ? services->workingDatabase() : nullptr;
}

// Whether the linetype stands for a rule in the database's cache record.
bool linkedWithRule(const AcDbObjectId& linetype, AcDbDatabase* db)
{
    VdTpcObjectsApp* app = vdtcGetObjectApp();
    return app != nullptr && app->dataCache()->isLinetypeAssocWithRule(linetype, db) != 0;
}

bool isCelType(const ACHAR* name)
{
    return name != nullptr && vdhost::equalsNoCase(name, L"celtype");
}

// The commands whose changes are not recorded: they take changes back or do them again.
bool isUndoCommand(const ACHAR* name)
{
    return name != nullptr && (vdhost::equalsNoCase(name, L"U") || vdhost::equalsNoCase(name, L"UNDO") ||
                               vdhost::equalsNoCase(name, L"REDO"));
}
} // namespace vdTcObImpLineTypeEventManager

using QueuedItem = VdTcObImpLineTypeEventManager::TcDatabaseReactor::tagModifiedObject;

// --- Recording ---

// An added linetype is complete when it is appended (a new record is closed without a
// modification of its own): it is queued at once, whatever the status flags say.
void VdTcObImpLineTypeEventManager::TcDatabaseReactor::objectAppended(const AcDbDatabase* db, const AcDbObject* object)
{
    tagDbStatus* status = m_manager->status(db);
    if (status == nullptr || m_pending.find(db) == m_pending.end() || AcDbLinetypeTableRecord::cast(object) == nullptr)
        return;
    auto item = std::make_unique<QueuedItem>();
    item->objectId = object->objectId();
    item->kind = 0;
    status->queue.push_back(std::move(item));
}

void VdTcObImpLineTypeEventManager::TcDatabaseReactor::objectOpenedForModify(const AcDbDatabase* db,
                                                                             const AcDbObject* object)
{
    const tagDbStatus* status = m_manager->status(db);
    const auto list = m_pending.find(db);
    // Without the dispatching test a listener that puts a linetype back would have its own write
    // noted and queued as a new change.
    if (status == nullptr || status->dispatching != 0 || status->undo != 0 || list == m_pending.end())
        return;
    auto item = std::make_unique<QueuedItem>();
    item->objectId = object->objectId();
    if (const AcDbLayerTableRecord* layer = AcDbLayerTableRecord::cast(object))
    {
        item->linetypeId = layer->linetypeObjectId();
        // Layers carry the delivery kind from the start; entities get 1 here and become 2 only
        // when a change is confirmed.
        item->kind = 3;
    }
    else if (const AcDbEntity* entity = AcDbEntity::cast(object);
             entity != nullptr && AcDbVertex::cast(object) == nullptr && AcDbSequenceEnd::cast(object) == nullptr)
    {
        // Vertices and sequence ends are entities as well, but they are parts of a larger object
        // and are not tracked on their own.
        item->linetypeId = entity->linetypeId();
        item->kind = 1;
    }
    else
    {
        return;
    }
    list->second.push_back(std::move(item));
}

// The modified object's own pending items are looked at and then dropped; items of other
// objects still open for write wait for their own notification.
void VdTcObImpLineTypeEventManager::TcDatabaseReactor::objectModified(const AcDbDatabase* db, const AcDbObject* object)
{
    tagDbStatus* status = m_manager->status(db);
    const auto list = m_pending.find(db);
    if (status == nullptr || status->dispatching != 0 || status->undo != 0 || list == m_pending.end())
        return;
    const AcDbObjectId id = object->objectId();
    const AcDbLayerTableRecord* layer = AcDbLayerTableRecord::cast(object);
    const AcDbEntity* entity = AcDbEntity::cast(object);
    Items& items = list->second;
    // An object opened more than once before this call has several notes, and each one that
    // differs from the present linetype is queued separately.
    for (const auto& item : items)
    {
        if (item->objectId != id)
            continue;
        // -1 means no change: an entity noted with linetype A that still has A gives -1 and
        // nothing is queued; with B it gives 2, and the queued item keeps A as the old linetype.
        int kind = -1;
        if (layer != nullptr && item->kind == 3 && item->linetypeId != layer->linetypeObjectId())
            kind = 3;
        else if (layer == nullptr && entity != nullptr && item->kind == 1 && item->linetypeId != entity->linetypeId())
            kind = 2;
        if (kind < 0)
            continue;
        auto queued = std::make_unique<QueuedItem>(*item);
        queued->kind = kind;
        status->queue.push_back(std::move(queued));
    }
    // Notes go even when nothing changed, so the next opening for write is compared with the
    // linetype of that moment.
    items.erase(std::remove_if(items.begin(), items.end(), [&](const auto& item) { return item->objectId == id; }),
                items.end());
}

void VdTcObImpLineTypeEventManager::TcDatabaseReactor::headerSysVarWillChange(const AcDbDatabase* db,
                                                                              const ACHAR* name)
{
    if (vdTcObImpLineTypeEventManager::isCelType(name))
        m_celtype[db] = db->celtype();
}

// A rule's linetype never stays current: the one before it comes back ("Continuous" when none
// was noted).
void VdTcObImpLineTypeEventManager::TcDatabaseReactor::headerSysVarChanged(const AcDbDatabase* db,
                                                                           const ACHAR* name, Adesk::Boolean)
{
    if (!vdTcObImpLineTypeEventManager::isCelType(name))
        return;
    const auto noted = m_celtype.find(db);
    AcDbObjectId previous;
    if (noted != m_celtype.end())
    {
        previous = noted->second;
        // Taken out whether or not the change is kept, so an old note cannot serve a later change.
        // It also has to go before setCeltype below, which may bring both notifications again for
        // this database.
        m_celtype.erase(noted);
    }
    auto* database = const_cast<AcDbDatabase*>(db);
    if (!vdTcObImpLineTypeEventManager::linkedWithRule(db->celtype(), database))
        return;
    database->setCeltype(previous.isNull() ? db->continuousLinetype() : previous);
    m_celtype.erase(db);
}

void VdTcObImpLineTypeEventManager::TcDatabaseReactor::goodbye(const AcDbDatabase* db)
{
    // The maps are keyed by address, so entries left behind would be taken for those of a later
    // database created at the same address.
    m_pending.erase(db);
    m_celtype.erase(db);
    m_manager->m_status.erase(db);
}

void VdTcObImpLineTypeEventManager::TcDatabaseReactor::watchDatabase(AcDbDatabase* db, bool detach)
{
    if (db == nullptr)
        return;
    if (detach)
    {
        db->removeReactor(this);
        m_pending.erase(db);
        m_celtype.erase(db);
        return;
    }
    // The list's presence doubles as the mark that the reactor is attached; a second call for the
    // same database must not add the reactor again.
    if (m_pending.find(db) == m_pending.end())
    {
        db->addReactor(this);
        m_pending[db];
    }
}

void VdTcObImpLineTypeEventManager::TcDatabaseReactor::clearPending(const AcDbDatabase* db)
{
    const auto list = m_pending.find(db);
    if (list != m_pending.end())
        list->second.clear();
}

// --- Delivery triggers ---

void VdTcObImpLineTypeEventManager::TcEditorReactor::commandWillStart(const ACHAR* cmdStr)
{
    // Leftovers from before the command are dropped first, so the command's end delivers only its
    // own changes.
    m_manager->beginCommand();
    // The undo mark stays set until resetStatus at the command's end, cancellation or failure.
    if (vdTcObImpLineTypeEventManager::isUndoCommand(cmdStr))
        m_manager->setUndo(vdTcObImpLineTypeEventManager::workingDatabase());
}

void VdTcObImpLineTypeEventManager::TcEditorReactor::commandEnded(const ACHAR*)
{
    AcDbDatabase* db = vdTcObImpLineTypeEventManager::workingDatabase();
    // Delivery has to come before resetStatus, which empties the queue. The command still counts
    // as active while the listeners run.
    if (m_manager->hasEvents(db) != 0)
        m_manager->fireEvents(db);
    m_manager->resetStatus();
}

void VdTcObImpLineTypeEventManager::TcEditorReactor::commandCancelled(const ACHAR*)
{
    m_manager->resetStatus();
}

void VdTcObImpLineTypeEventManager::TcEditorReactor::commandFailed(const ACHAR*)
{
    m_manager->resetStatus();
}

void VdTcObImpLineTypeEventManager::TcDocManagerReactor::documentLockModeWillChange(
    AcApDocument* doc, AcAp::DocLockMode, AcAp::DocLockMode, AcAp::DocLockMode, const ACHAR*)
{
    // Listeners may open objects for write, so delivery waits for a document that holds a write
    // lock.
    if (doc == nullptr || (doc->lockMode(true) & AcAp::kWrite) == 0)
        return;
    AcDbDatabase* db = doc->database();
    const tagDbStatus* status = m_manager->status(db);
    if (status != nullptr && !status->queue.empty() && status->commandActive == 0)
        m_manager->fireEvents(db);
}

void VdTcObImpLineTypeEventManager::TcDocManagerReactor::documentLockModeChangeVetoed(AcApDocument*, const ACHAR*)
{
    m_manager->resetStatus();
}

void VdTcObImpLineTypeEventManager::TcDocManagerReactor::documentLockModeChanged(
    AcApDocument* doc, AcAp::DocLockMode, AcAp::DocLockMode, AcAp::DocLockMode, const ACHAR* globalCmdName)
{
    if (doc == nullptr)
        return;
    AcDbDatabase* db = doc->database();
    // A name that begins with '#' announces the release of a lock. Objects opened for write but
    // never modified have left their notes behind, and these are dropped here so that no later
    // change is measured against them.
    if (globalCmdName != nullptr && globalCmdName[0] == L'#')
    {
        m_manager->m_databaseReactor->clearPending(db);
        return;
    }
    const tagDbStatus* status = m_manager->status(db);
    if (status != nullptr && !status->queue.empty() && status->commandActive == 0)
        m_manager->fireEvents(db);
}

// --- The manager ---

VdTcObImpLineTypeEventManager::VdTcObImpLineTypeEventManager()
    : m_docReactor(std::make_unique<TcDocManagerReactor>(this)),
      m_editorReactor(std::make_unique<TcEditorReactor>(this)),
      m_databaseReactor(std::make_unique<TcDatabaseReactor>(this))
{
}

// Only the database reactor is detached here, so removeReactors has to run beforehand if
// addReactors was called; otherwise the document manager and the editor would keep pointers to
// deleted reactors.
VdTcObImpLineTypeEventManager::~VdTcObImpLineTypeEventManager()
{
    // Databases still watched let the reactor go before it is deleted.
    for (const auto& [db, list] : m_databaseReactor->m_pending)
        db->removeReactor(m_databaseReactor.get());
}

void VdTcObImpLineTypeEventManager::addReactors()
{
    if (AcApDocManager* manager = acDocManager)
        manager->addReactor(m_docReactor.get());
    if (AcEditor* editor = acedEditor)
        editor->addReactor(m_editorReactor.get());
}

void VdTcObImpLineTypeEventManager::removeReactors()
{
    if (AcEditor* editor = acedEditor)
        editor->removeReactor(m_editorReactor.get());
    if (AcApDocManager* manager = acDocManager)
        manager->removeReactor(m_docReactor.get());
}

void VdTcObImpLineTypeEventManager::addListener(VdTcEventLineType* listener)
{
    // The list does not own its listeners: each must outlive its entry. One added twice is called
    // twice per event and needs two removals.
    m_listeners.push_back(listener);
}

void VdTcObImpLineTypeEventManager::removeListener(VdTcEventLineType* listener)
{
    const auto found = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (found != m_listeners.end())
        m_listeners.erase(found);
}

void VdTcObImpLineTypeEventManager::attachDatabase()
{
    AcDbDatabase* db = vdTcObImpLineTypeEventManager::workingDatabase();
    if (db == nullptr)
        return;
    // Attaching a database again replaces its status, which drops its queue and flags, while
    // watchDatabase keeps the existing pending list.
    m_status[db] = std::make_unique<tagDbStatus>();
    m_databaseReactor->watchDatabase(db, false);
    // The reactor is already attached at this point, so the layer changes made by the clean-up are
    // recorded like others.
    cleanCurrentLinetypes();
}

void VdTcObImpLineTypeEventManager::detachDatabase()
{
    AcDbDatabase* db = vdTcObImpLineTypeEventManager::workingDatabase();
    if (db == nullptr)
        return;
    m_databaseReactor->watchDatabase(db, true);
    m_status.erase(db);
}

void VdTcObImpLineTypeEventManager::cleanCurrentLinetypes()
{
    AcDbDatabase* db = vdTcObImpLineTypeEventManager::workingDatabase();
    if (db == nullptr)
        return;
    if (vdTcObImpLineTypeEventManager::linkedWithRule(db->celtype(), db))
        db->setCeltype(db->byLayerLinetype());
    AcDbLayerTable* table = nullptr;
    if (db->getLayerTable(table, AcDb::kForRead) != Acad::eOk)
        return;
    AcDbLayerTableIterator* layers = nullptr;
    const Acad::ErrorStatus iterated = table->newIterator(layers);
    // The iterator is a separate object that the caller owns, so the table can be closed before
    // the layers are opened, and the iterator is deleted at the end.
    table->close();
    if (iterated != Acad::eOk)
        return;
    for (; !layers->done(); layers->step())
    {
        AcDbObjectId layerId;
        AcDbLayerTableRecord* layer = nullptr;
        if (layers->getRecordId(layerId) != Acad::eOk || acdbOpenObject(layer, layerId, AcDb::kForWrite) != Acad::eOk)
            continue;
        if (vdTcObImpLineTypeEventManager::linkedWithRule(layer->linetypeObjectId(), db))
            layer->setLinetypeObjectId(db->continuousLinetype());
        layer->close();
    }
    delete layers;
}

// Listeners added while the queue is delivered are called from then on, the item being
// delivered included.
void VdTcObImpLineTypeEventManager::fireEvents(AcDbDatabase* db)
{
    tagDbStatus* status = this->status(db);
    if (status == nullptr)
        return;
    status->dispatching = 1;
    // The queue is taken over whole, because linetypes appended by a listener are still queued
    // during delivery; they land in the status's own vector instead of the one being walked.
    TcDatabaseReactor::Items queue = std::move(status->queue);
    status->queue.clear();
    for (const auto& item : queue)
    {
        // Indexed and bounded afresh on each pass, since a listener that calls addListener may
        // make the vector reallocate, which would invalidate iterators.
        for (size_t i = 0; i < m_listeners.size(); ++i)
        {
            VdTcEventLineType* listener = m_listeners[i];
            switch (item->kind)
            {
            case 2:
                listener->eventEntityLineTypeChanged(item->objectId, item->linetypeId, db);
                break;
            case 0:
            {
                AcDbSymbolTableRecord* record = nullptr;
                if (acdbOpenObject(record, item->objectId, AcDb::kForRead) != Acad::eOk)
                    break;
                ACHAR* name = nullptr;
                const Acad::ErrorStatus named = record->getName(name);
                // Closed before the listener is called, so that the listener can open the record
                // itself, even for write.
                record->close();
                if (named == Acad::eOk)
                    listener->eventLinetypeAppend(name, item->objectId, db);
                // getName hands over an allocated string, which is freed for each listener; if it
                // failed and name is still null, delete[] does nothing.
                delete[] name;
                break;
            }
            case 3:
                listener->eventLayerLinetypeChanged(item->objectId, item->linetypeId, db);
                break;
            default:
                break;
            }
        }
    }
    // The status may have gone with the database while the listeners ran.
    if (tagDbStatus* still = this->status(db))
        still->dispatching = 0;
}

void VdTcObImpLineTypeEventManager::beginCommand()
{
    if (tagDbStatus* status = this->status(vdTcObImpLineTypeEventManager::workingDatabase()))
    {
        status->queue.clear();
        status->commandActive = 1;
    }
}

void VdTcObImpLineTypeEventManager::resetStatus()
{
    if (tagDbStatus* status = this->status(vdTcObImpLineTypeEventManager::workingDatabase()))
    {
        // Only the queue and the command flags are reset; pending notes stay, because objects may
        // still be open for write, and dispatching belongs to fireEvents.
        status->queue.clear();
        status->commandActive = 0;
        status->undo = 0;
    }
}

int VdTcObImpLineTypeEventManager::hasEvents(const AcDbDatabase* db) const
{
    const tagDbStatus* status = this->status(db);
    return status != nullptr && !status->queue.empty() ? 1 : 0;
}

int VdTcObImpLineTypeEventManager::isCommandActive(const AcDbDatabase* db) const
{
    const tagDbStatus* status = this->status(db);
    return status != nullptr ? status->commandActive : 0;
}

int VdTcObImpLineTypeEventManager::isFiring(const AcDbDatabase* db) const
{
    const tagDbStatus* status = this->status(db);
    return status != nullptr ? status->dispatching : 0;
}

int VdTcObImpLineTypeEventManager::isUndo(const AcDbDatabase* db) const
{
    const tagDbStatus* status = this->status(db);
    return status != nullptr ? status->undo : 0;
}

void VdTcObImpLineTypeEventManager::setUndo(const AcDbDatabase* db)
{
    if (tagDbStatus* status = this->status(db))
        status->undo = 1;
}

VdTcObImpLineTypeEventManager::tagDbStatus* VdTcObImpLineTypeEventManager::status(const AcDbDatabase* db) const
{
    // The null for an unknown database is what makes the queries answer 0 and the recording and
    // delivery steps skip it.
    const auto found = m_status.find(db);
    return found != m_status.end() ? found->second.get() : nullptr;
}
