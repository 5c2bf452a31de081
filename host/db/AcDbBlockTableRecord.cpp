/*
 * Holds a block's own data and the ordered list of ids of its entities. Appending adds an entity
 * to the database first and to the list second; newIterator hands the list to an iterator, and
 * erasing the block walks it to erase the entities too. The filing pair writes and reads the
 * fields in one fixed order, and reading replaces the members only after the stream has proved
 * complete. The accessors assert the open mode before they touch a member.
 */
#include "db/AcDbBlockTableRecord.h"

#include "db/AcDbBlockTableRecordIterator.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbEntity.h"
#include "db/AcDbSymbolUtilities.h"
#include "db/resbuf.h"
#include "ge/AcGePoint3d.h"

#include <string>
#include <utility>

ACRX_DXF_DEFINE_MEMBERS(AcDbBlockTableRecord, AcDbSymbolTableRecord, AcDb::kDHL_CURRENT,
                        AcDb::kMReleaseCurrent, 0, BLOCK_RECORD, ObjectDBX Classes)

namespace
{
// 1: origin, comments, layout; 2: the entities (count, then hard ownership ids).
constexpr Adesk::UInt32 kBlockVersion = 2;
} // namespace

AcDbBlockTableRecord::AcDbBlockTableRecord() = default;
AcDbBlockTableRecord::~AcDbBlockTableRecord() = default;

// One leading '*' only is passed over, so "*U12" is checked as "U12" but "**A" is still checked as
// "*A". Null goes to the base class as it is.
Acad::ErrorStatus AcDbBlockTableRecord::validateName(const ACHAR* name) const
{
    // '*' leads the names of the layouts and of anonymous blocks; the rest follows the rules.
    if (name != nullptr && name[0] == L'*')
        ++name;
    return AcDbSymbolTableRecord::validateName(name);
}

AcGePoint3d AcDbBlockTableRecord::origin() const
{
    assertReadEnabled();
    return m_origin;
}

Acad::ErrorStatus AcDbBlockTableRecord::setOrigin(const AcGePoint3d& origin)
{
    assertWriteEnabled();
    m_origin = origin;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::comments(ACHAR*& text) const
{
    assertReadEnabled();
    text = acutNewString(m_comments.c_str());
    return Acad::eOk;
}

const ACHAR* AcDbBlockTableRecord::comments() const
{
    assertReadEnabled();
    return m_comments.c_str();
}

// Null clears the comments, so m_comments.c_str() is valid for the getters and for filing.
Acad::ErrorStatus AcDbBlockTableRecord::setComments(const ACHAR* text)
{
    assertWriteEnabled();
    m_comments = text != nullptr ? text : L"";
    return Acad::eOk;
}

// Either sign is enough: model space counts as a layout by its name even while m_layoutId is null,
// and a block of any name counts once it has a layout id.
bool AcDbBlockTableRecord::isLayout() const
{
    assertReadEnabled();
    const ACHAR* name = nameText().c_str();
    return !m_layoutId.isNull() || AcDbSymbolUtilities::Services::isBlockModelSpaceName(name) ||
           AcDbSymbolUtilities::Services::isBlockPaperSpaceName(name);
}

AcDbObjectId AcDbBlockTableRecord::getLayoutId() const
{
    assertReadEnabled();
    return m_layoutId;
}

Acad::ErrorStatus AcDbBlockTableRecord::setLayoutId(AcDbObjectId layoutId)
{
    assertWriteEnabled();
    m_layoutId = layoutId;
    return Acad::eOk;
}

// Decided by the name alone, without m_layoutId: "*U3" is anonymous, while "*Model_Space", "Door"
// and an empty name are not.
bool AcDbBlockTableRecord::isAnonymous() const
{
    assertReadEnabled();
    const std::wstring& name = nameText();
    return !name.empty() && name[0] == L'*' &&
           !AcDbSymbolUtilities::Services::isBlockModelSpaceName(name.c_str()) &&
           !AcDbSymbolUtilities::Services::isBlockPaperSpaceName(name.c_str());
}

// Reads in the order dwgOutFields writes, so a field added to one must be added to the other at
// the same place, under a higher kBlockVersion.
Acad::ErrorStatus AcDbBlockTableRecord::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // Data of a later version has a layout this code does not know, so it is refused before any of
    // its fields is read.
    if (version > kBlockVersion)
        return Acad::eMakeMeProxy;
    // Read whole before anything is taken: a damaged stream leaves the record as it was.
    AcGePoint3d origin;
    // The results of the single reads are not looked at here; the one test of filerStatus() after
    // the list covers them all.
    filer->readPoint3d(&origin);
    ACHAR* text = nullptr;
    filer->readString(&text);
    std::wstring comments = text != nullptr ? text : L"";
    // The text has been copied into the string by now, so the buffer from the filer can go.
    acutDelString(text);
    AcDbSoftPointerId layout;
    filer->readSoftPointerId(&layout);
    std::vector<AcDbObjectId> entities;
    // Version 1 has no entity list, so such a record ends up with an empty one.
    if (version >= 2)
    {
        // Nothing is reserved from the count: a damaged count ends at the end of the stream.
        Adesk::UInt32 count = 0;
        filer->readUInt32(&count);
        for (Adesk::UInt32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
        {
            // A null id is dropped: a clone's list holds one where an entity answered no copy.
            AcDbHardOwnershipId entity;
            if (filer->readHardOwnershipId(&entity) == Acad::eOk && !entity.isNull())
                entities.push_back(entity);
        }
    }
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    m_origin = origin;
    m_comments = std::move(comments);
    m_layoutId = layout;
    m_entities = std::move(entities);
    return Acad::eOk;
}

// Writes the current version and the whole list, with the ids of erased entities included.
Acad::ErrorStatus AcDbBlockTableRecord::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt32(kBlockVersion);
    filer->writePoint3d(m_origin);
    filer->writeString(m_comments.c_str());
    filer->writeSoftPointerId(m_layoutId);
    // The reader takes exactly this many ids, so the count and the loop below must cover the same
    // list.
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_entities.size()));
    for (const AcDbObjectId& entity : m_entities)
        filer->writeHardOwnershipId(entity);
    return filer->filerStatus();
}

// --- Entities --------------------------------------------------------------------------------

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbEntity* entity)
{
    AcDbObjectId id;
    return appendAcDbEntity(id, entity);
}

// Works in a strict order: refuse bad input, file for undo, fill in layer and linetype, set the
// owner, add to the database, and list the id last.
Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbObjectId& entityId, AcDbEntity* entity)
{
    // Cleared first, so the early refusals below leave no stale id with the caller.
    entityId.setNull();
    if (entity == nullptr)
        return Acad::eNullEntityPointer;
    AcDbDatabase* db = database();
    if (db == nullptr)
        return Acad::eNoDatabase;
    // Tested ahead of assertWriteEnabled so that a block in the wrong mode is answered with a
    // status.
    if (!isWriteEnabled())
        return Acad::eNotOpenForWrite;
    if (entity->isDatabaseResident())
        return Acad::eAlreadyInDb;
    // Filed for undo before the list changes.
    assertWriteEnabled();
    if (entity->layerId().isNull())
        entity->setLayer(db->clayer(), false, true);
    if (entity->linetypeId().isNull())
        entity->setLinetype(db->celtype(), false);
    // Owned before it is added, so the database reactors see the entity in its block.
    const AcDbObjectId formerOwner = entity->ownerId();
    entity->setOwnerId(objectId());
    const Acad::ErrorStatus es = db->addAcDbObject(entityId, entity);
    if (es != Acad::eOk)
    {
        // The add failed, so the entity gets its former owner back and does not go on naming a
        // block that does not list it.
        entity->setOwnerId(formerOwner);
        return es;
    }
    // Listed only after the add has succeeded, because the id does not exist before that.
    m_entities.push_back(entityId);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::newIterator(AcDbBlockTableRecordIterator*& iterator, bool atBeginning,
                                                    bool skipDeleted) const
{
    assertReadEnabled();
    iterator = new AcDbBlockTableRecordIterator(this, m_entities, atBeginning, skipDeleted);
    return Acad::eOk;
}

// Erased entities stay in the list, so a list that is not empty can still answer false.
bool AcDbBlockTableRecord::hasEntities() const
{
    assertReadEnabled();
    for (const AcDbObjectId& entity : m_entities)
        if (!entity.isErased())
            return true;
    return false;
}

// Works in three passes: open every live entity, erase them if all opened, close them. With three
// entities of which the second refuses to open, the first is closed again, none is erased, and the
// caller gets the status of that open.
Acad::ErrorStatus AcDbBlockTableRecord::subErase(Adesk::Boolean erasing)
{
    Acad::ErrorStatus es = AcDbSymbolTableRecord::subErase(erasing);
    // Undo and redo restore each entity's erased state from its own record.
    if (es != Acad::eOk || !erasing || isUndoing())
        return es;
    // All of them open first, so a refusal erases none.
    std::vector<AcDbEntity*> opened;
    for (const AcDbObjectId& id : m_entities)
    {
        // An entity erased earlier needs no second erase, and opening it here without asking for
        // erased objects would fail and block the whole erase.
        if (id.isErased())
            continue;
        AcDbEntity* entity = nullptr;
        es = acdbOpenObject(entity, id, AcDb::kForWrite);
        if (es != Acad::eOk)
            break;
        opened.push_back(entity);
    }
    if (es == Acad::eOk)
        for (AcDbEntity* entity : opened)
            entity->erase(true);
    // Runs after success and refusal alike, so no entity is left open for write.
    for (AcDbEntity* entity : opened)
        entity->close();
    return es;
}
