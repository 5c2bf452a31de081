#pragma once
// A block: its name, base point (origin), comments and the entities it holds. "*Model_Space"
// and "*Paper_Space" are the layouts of a drawing; names beginning with '*' are otherwise
// anonymous blocks.
//
// The block owns its entities (hard ownership, filed in the order they were appended); an
// entity's owner is its block. Erasing a block erases its entities with it (each entity's
// erase is recorded for undo); unerasing the block does not unerase them.

#include "db/AcDbSymbolTableRecord.h"
#include "ge/AcGePoint3d.h"

#include <vector>

class AcDbBlockTableRecordIterator;
class AcDbEntity;

class AcDbBlockTableRecord : public AcDbSymbolTableRecord
{
public:
    ACRX_DECLARE_MEMBERS(AcDbBlockTableRecord);
    AcDbBlockTableRecord();
    ~AcDbBlockTableRecord() override;

    AcGePoint3d origin() const;
    Acad::ErrorStatus setOrigin(const AcGePoint3d& origin);
    // A copy (free it with acutDelString) / the record's own text.
    Acad::ErrorStatus comments(ACHAR*& text) const;
    const ACHAR* comments() const;
    Acad::ErrorStatus setComments(const ACHAR* text);
    // Model space, a paper space, or a block that has a layout object.
    bool isLayout() const;
    AcDbObjectId getLayoutId() const;
    Acad::ErrorStatus setLayoutId(AcDbObjectId layoutId);
    // A name beginning with '*' that is not a layout's.
    bool isAnonymous() const;

    // Entities. The block must be resident and open for write (eNoDatabase,
    // eNotOpenForWrite); the entity must not be resident (eAlreadyInDb; eNullEntityPointer for
    // null). The entity is added to the block's database, owned by the block and left open
    // for write; an entity without a layer (linetype) gets the database's current one.
    Acad::ErrorStatus appendAcDbEntity(AcDbEntity* entity);
    Acad::ErrorStatus appendAcDbEntity(AcDbObjectId& entityId, AcDbEntity* entity);
    // The caller deletes the iterator.
    Acad::ErrorStatus newIterator(AcDbBlockTableRecordIterator*& iterator, bool atBeginning = true,
                                  bool skipDeleted = true) const;
    // Whether the block holds an entity that is not erased.
    bool hasEntities() const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    // Host-internal: the entity ids in order (erased entities included).
    const std::vector<AcDbObjectId>& entityIds() const { return m_entities; }

protected:
    Acad::ErrorStatus validateName(const ACHAR* name) const override;
    // Erasing the block erases its entities first; any entity that cannot be opened for
    // write refuses the erase with the status of that open, and nothing is erased.
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

private:
    AcGePoint3d m_origin;
    std::wstring m_comments;
    AcDbObjectId m_layoutId;
    std::vector<AcDbObjectId> m_entities;
};
