/*
 * Implements what VdDbStyleEntity and VdDbStyleCurve objects have in common, telling the two apart
 * by cast. Links and references are the two directions of one relation: an object's link array
 * names the objects it links to, and m_references names those to update or to tell of its erasure.
 * Graphics are made by drawing into a VdGiWorldDraw and collecting the recorded entities, either
 * for an explode or for an anonymous block kept in m_drawBlockId. vdstStyledExplode chooses
 * between fresh graphics and a reference to that block.
 */
#include "vdstStyledFunctions.h"

#include "VdDbStyleCurve.h"
#include "VdDbStyleEntity.h"
#include "VdDbStyleObject.h"
#include "VdGiWorldDraw.h"
#include "VdStConstants.h"
#include "VdStStyledFields.h"
#include "vdstStoreFunctions.h"
#include "vdutProject.h"

#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "ed/acedOutput.h"
#include "ge/AcGeVector3d.h"

#include <cstring>
#include <memory>
#include <set>

namespace vdstStyledFunctions
{
// Deletes the recorded entities that nobody took.
void deleteEntities(AcDbVoidPtrArray& entities)
{
    // The array holds void pointers; without the cast the entities' destructors would not run.
    for (void* entity : entities)
        delete static_cast<AcDbEntity*>(entity);
    entities.removeAll();
}

bool sameGuid(const GUID& a, const GUID& b)
{
    return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}

// The object's graphics, drawn by a copy of it into a recording context with its
// properties.
Acad::ErrorStatus explodeNormally(const AcDbEntity* self, AcDbVoidPtrArray& entities)
{
    std::unique_ptr<AcDbEntity> copy(AcDbEntity::cast(self->clone()));
    if (copy == nullptr)
        return Acad::eNotApplicable;
    VdGiWorldDraw draw;
    draw.setInitialProps(const_cast<AcDbEntity*>(self));
    copy->worldDraw(&draw);
    copy.reset();
    AcDbVoidPtrArray drawn;
    draw.entityArray(drawn);
    // An object that draws nothing is reported as not explodable, and the caller's array stays
    // untouched.
    if (drawn.isEmpty())
        return Acad::eNotApplicable;
    entities.append(drawn);
    return Acad::eOk;
}

// Walks the links depth first. If A links to B and B to C, asking A for C misses in A's own array,
// opens B and finds C there. The set asked holds the ids already followed, so a loop ends and an
// object linked from several places is walked once.
bool hasCrossLink(const AcDbEntity* object, const AcDbObjectId& id, std::set<AcDbObjectId>& asked)
{
    AcDbObjectIdArray links;
    int answer = 0;
    if (!vdstStyledGetLinkArray(object, links, answer) || answer == 0)
        return false;
    // The direct links are compared before anything is opened, so the sought object itself need
    // not be openable.
    if (links.contains(id))
        return true;
    for (const AcDbObjectId& link : links)
    {
        if (!asked.insert(link).second)
            continue;
        AcDbEntity* linked = nullptr;
        // What lies behind a link that cannot be opened is unknown, so the answer errs towards a
        // cross link.
        if (acdbOpenObject(linked, link, AcDb::kForRead) != Acad::eOk)
            return true;
        // The linked object stays open for read during the recursion, so a whole chain can be open
        // at once.
        const bool reached = hasCrossLink(linked, id, asked);
        linked->close();
        if (reached)
            return true;
    }
    return false;
}
} // namespace vdstStyledFunctions

// The return value says whether the object is of a styled type, and result carries getLinkArray's
// own answer. Callers have to check both, since result is left unchanged when false is returned.
bool vdstStyledGetLinkArray(const AcDbObject* object, AcDbObjectIdArray& links, int& result)
{
    if (const VdDbStyleEntity* entity = VdDbStyleEntity::cast(object))
    {
        result = entity->getLinkArray(links);
        return true;
    }
    if (const VdDbStyleCurve* curve = VdDbStyleCurve::cast(object))
    {
        result = curve->getLinkArray(links);
        return true;
    }
    return false;
}

void vdstStyledReferenceUpdateAll(const VdStStyledFields& fields)
{
    for (const AcDbObjectId& id : fields.m_references)
    {
        AcDbEntity* reference = nullptr;
        // A reference that does not open for write is passed over, and the others are still
        // updated.
        if (acdbOpenObject(reference, id, AcDb::kForWrite) != Acad::eOk)
            continue;
        if (VdDbStyleEntity* entity = VdDbStyleEntity::cast(reference))
            entity->updateData();
        else if (VdDbStyleCurve* curve = VdDbStyleCurve::cast(reference))
            curve->updateData();
        reference->close();
    }
}

// Cuts the relation in both directions: the objects in m_references are told that their link is
// erased, then the objects this one links to drop it from their references.
void vdstStyledReferenceRemoveThis(const AcDbEntity* self, const VdStStyledFields& fields, const wchar_t* source)
{
    const AcDbObjectId selfId = self->objectId();
    for (const AcDbObjectId& id : fields.m_references)
    {
        AcDbObject* reference = nullptr;
        if (acdbOpenAcDbObject(reference, id, AcDb::kForWrite) != Acad::eOk)
            continue;
        if (VdDbStyleEntity* entity = VdDbStyleEntity::cast(reference))
            entity->linkErased(selfId);
        else if (VdDbStyleCurve* curve = VdDbStyleCurve::cast(reference))
            curve->linkErased(selfId);
        reference->close();
    }
    AcDbObjectIdArray links;
    int answer = 0;
    if (!vdstStyledGetLinkArray(self, links, answer) || answer == 0)
        return;
    for (const AcDbObjectId& id : links)
    {
        AcDbObject* link = nullptr;
        const Acad::ErrorStatus es = acdbOpenAcDbObject(link, id, AcDb::kForWrite);
        // Unlike a reference above, a link that does not open is reported through the abort. The
        // continue is needed because the abort can return, and there is then no object to work on.
        if (es != Acad::eOk)
        {
            vdstAbortOnStatus(source, __LINE__, es);
            continue;
        }
        if (VdDbStyleEntity* entity = VdDbStyleEntity::cast(link))
            entity->referenceRemove(selfId);
        else if (VdDbStyleCurve* curve = VdDbStyleCurve::cast(link))
            curve->referenceRemove(selfId);
        link->close();
    }
}

int vdstStyledHasCrossLink(const AcDbEntity* self, const AcDbObjectId& id)
{
    std::set<AcDbObjectId> asked;
    // The object itself counts as followed from the start, so a loop back to it is not walked
    // again. Asking for its own id still gives 1 when a link leads back, because the link arrays
    // are compared before this set is consulted.
    asked.insert(self->objectId());
    return vdstStyledFunctions::hasCrossLink(self, id, asked) ? 1 : 0;
}

// Replaces the block that keeps the object's graphics: the old block is erased, the graphics are
// recorded, a new block is added and the entities are moved into it. Gives 1 only when every
// entity was appended. An object without a database or a project is left alone and gives 0.
int vdstStyledCreateDrawBlock(AcDbEntity* self, VdStStyledFields& fields, const wchar_t* source)
{
    AcDbDatabase* db = self->database();
    if (db == nullptr || fields.m_hasProject == 0)
        return 0;
    Acad::ErrorStatus es = Acad::eOk;
    if (!fields.m_drawBlockId.isNull())
    {
        AcDbBlockTableRecord* old = nullptr;
        if ((es = acdbOpenObject(old, fields.m_drawBlockId, AcDb::kForWrite)) != Acad::eOk)
        {
            vdstAbortOnStatus(source, __LINE__, es);
            return 0;
        }
        old->erase();
        old->close();
        // Cleared at once, so that a failure further down does not leave the id of an erased block
        // behind.
        fields.m_drawBlockId = AcDbObjectId::kNull;
    }
    AcDbVoidPtrArray entities;
    {
        // The recorder lives only in this scope. The entities collected from it outlive it and
        // must be deleted here on each path that does not put them into the block.
        VdGiWorldDraw draw(self);
        self->worldDraw(&draw);
        draw.entityArray(entities);
    }
    auto* block = new AcDbBlockTableRecord;
    // The host turns "*U" into a unique anonymous name when the record is added to the table.
    block->setName(L"*U");
    AcDbBlockTable* table = nullptr;
    if ((es = db->getBlockTable(table, AcDb::kForWrite)) != Acad::eOk)
    {
        delete block;
        vdstStyledFunctions::deleteEntities(entities);
        vdstAbortOnStatus(source, __LINE__, es);
        return 0;
    }
    AcDbObjectId blockId;
    es = table->add(blockId, block);
    table->close();
    if (es != Acad::eOk)
    {
        // A record that was not added has no owner in the database, so it is deleted, not closed.
        delete block;
        vdstStyledFunctions::deleteEntities(entities);
        vdstAbortOnStatus(source, __LINE__, es);
        return 0;
    }
    // Stored before the entities are appended: if an append fails, the object still knows the
    // partly filled block, and the next call erases it.
    fields.m_drawBlockId = blockId;
    for (int i = 0; i < entities.length(); ++i)
    {
        auto* entity = static_cast<AcDbEntity*>(entities[i]);
        if ((es = block->appendAcDbEntity(entity)) != Acad::eOk)
        {
            // What is not in the block yet is still ours.
            for (int j = i; j < entities.length(); ++j)
                delete static_cast<AcDbEntity*>(entities[j]);
            block->close();
            vdstAbortOnStatus(source, __LINE__, es);
            return 0;
        }
        // Once appended, the entity belongs to the database and is closed instead of deleted.
        entity->close();
    }
    block->close();
    return 1;
}

// An object without a project, or whose project is the open one, is drawn afresh. Otherwise its
// stored block stands in for it; when there is no block, withoutBlockDraws decides between drawing
// afresh and eNotApplicable.
Acad::ErrorStatus vdstStyledExplode(const AcDbEntity* self, const VdStStyledFields& fields, bool withoutBlockDraws,
                                    AcDbVoidPtrArray& entities)
{
    if (fields.m_hasProject == 0)
        return vdstStyledFunctions::explodeNormally(self, entities);
    int projectOpen = 0;
    GUID current{};
    vdutGetProjectData(projectOpen, current);
    // The GUID is compared only while a project is open.
    if (projectOpen != 0 && vdstStyledFunctions::sameGuid(current, fields.m_projectGuid))
        return vdstStyledFunctions::explodeNormally(self, entities);
    if (fields.m_drawBlockId.isNull())
        return withoutBlockDraws ? vdstStyledFunctions::explodeNormally(self, entities) : Acad::eNotApplicable;
    // The reference goes to the caller, who puts it where the object was.
    auto* reference = new AcDbBlockReference(AcGePoint3d::kOrigin, fields.m_drawBlockId);
    // The block holds the graphics as the object drew them, so an unrotated reference at the
    // origin shows them in place.
    reference->setRotation(0.0);
    reference->setNormal(AcGeVector3d::kZAxis);
    reference->setLayer(self->layerId(), true);
    reference->setColor(self->color(), true);
    entities.append(reference);
    return Acad::eOk;
}

void vdstStyledList(const VdStStyledFields& fields)
{
    acutPrintf(L"\n\t Номер: %d", static_cast<int>(fields.m_number));
    // A variadic call does not convert a CString for %s, hence the explicit casts.
    acutPrintf(L"\n\t Название: %s", static_cast<const wchar_t*>(fields.m_name));
    acutPrintf(L"\n\t Описание: %s", static_cast<const wchar_t*>(fields.m_description));
    acutPrintf(L"\n");
    if (fields.m_styleId.isNull())
        acutPrintf(L"\n\t Стиль объекта: ");
    else
    {
        // A style that cannot be opened is listed as having no value; the listing goes on.
        CString styleName = g_strNoValueCaption;
        VdDbStyleObject* style = nullptr;
        if (acdbOpenObject(style, fields.m_styleId, AcDb::kForRead) == Acad::eOk)
        {
            styleName = style->name();
            style->close();
        }
        acutPrintf(L"\n\t Стиль объекта: %s", static_cast<const wchar_t*>(styleName));
    }
    acutPrintf(L"\n");
    acutPrintf(fields.m_hasProject != 0 ? L"\n\t Принадлежность к проекту: Да" : L"\n\t Принадлежность к проекту: Нет");
}
