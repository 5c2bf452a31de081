/*
 * Turns a kind and a number into object ids by walking nested dictionaries: the named-objects
 * dictionary, the product, the project, then the tree of the kind. A lookup creates nothing and
 * passes a null id along as soon as a step fails, so callers test only the final id;
 * createDatabase builds the same path from the outside in. Kinds other than alignments and
 * corridors have no tree and are gathered by opening the listed alignments. The settings accessors
 * go through two templates: reads fall back to a default, writes abort. The current profile takes
 * one step more, through the current alignment.
 */
#include "VdAgObjectManager.h"

#include "VdAgConstants.h"

#include "VdAgStyleManager.h"
#include "VdDbAlignment.h"
#include "VdDbCorridor.h"
#include "VdDbSettingsAlignment.h"
#include "VdDbStyleEntity.h"
#include "VdDbTreeNode.h"
#include "vdstNumberText.h"
#include "vdutProject.h"
#include "vdutSystem.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbSymbolUtilities.h"
#include "db/resbuf.h"
#include "ed/acedRedraw.h"

namespace vdAgObjectManager
{
// Both the lookups and createDatabase use these keys, so what one makes is what the others find.
const ACHAR* const kProductKey = g_strAgProductKey;
const ACHAR* const kAlignmentRoot = g_strAgAlignmentRoot;
const ACHAR* const kCorridorRoot = g_strAgCorridorRoot;

// A profile or section kind gets the alignment tree too, because such objects are reached through
// their alignments; getObjectArray relies on this.
const ACHAR* treeKey(VdAg::ObjectType kind)
{
    return kind == VdAg::kObjectCorridor ? kCorridorRoot : kAlignmentRoot;
}

// The entry of the key in the dictionary opened for read; null when it does not open or lacks
// the key.
AcDbObjectId dictionaryEntry(const AcDbObjectId& dictId, const ACHAR* key)
{
    // Starts null and is returned as it is when the open or the lookup fails, which is why the
    // status of getAt is not looked at.
    AcDbObjectId id;
    AcDbObjectPointer<AcDbDictionary> dict(dictId, AcDb::kForRead);
    if (dict.openStatus() == Acad::eOk)
        dict->getAt(key, id);
    return id;
}

// Null for a null database, for a named-objects dictionary that does not open and for a drawing
// without the product dictionary.
AcDbObjectId productRoot(AcDbDatabase* db)
{
    AcDbDictionary* named = nullptr;
    if (db == nullptr || db->getNamedObjectsDictionary(named, AcDb::kForRead) != Acad::eOk)
        return AcDbObjectId::kNull;
    AcDbObjectId id;
    named->getAt(kProductKey, id);
    // A raw pointer is not closed by leaving the scope, so this must happen before the return; the
    // id stays usable afterwards.
    named->close();
    return id;
}

// The GUID may be used only when this returns true; a zero state means that no project is open.
bool currentProject(GUID& project)
{
    int state = 0;
    vdutGetProjectData(state, project);
    return state != 0;
}

// A null tree id simply fails to open, so callers hand over the result of root() unchecked.
AcDbObjectId numberedEntry(const AcDbObjectId& treeId, int number)
{
    AcDbObjectPointer<VdDbTreeNode> tree(treeId, AcDb::kForRead);
    if (tree.openStatus() != Acad::eOk)
        return AcDbObjectId::kNull;
    // The key must be formatted exactly as the database reactor formats it when it enters an
    // appended object, or the entry is not found: number 12 is looked up as "12" in both places.
    return tree->at(vdstIntegerToString(number, 0, L'0'));
}

// The entry of the key in the dictionary open for write, made as an empty dictionary when
// missing; null when it cannot be made.
AcDbObjectId subDictionary(AcDbDictionary* parent, const ACHAR* key)
{
    AcDbObjectId id;
    if (parent->getAt(key, id) == Acad::eOk)
        return id;
    auto* dict = new AcDbDictionary;
    // On success the parent dictionary owns the new object, which must then be closed and not
    // deleted; on failure it still belongs to this function and is deleted.
    if (parent->setAt(key, dict, id) != Acad::eOk)
    {
        delete dict;
        return AcDbObjectId::kNull;
    }
    dict->close();
    return id;
}

// Holds the tree open for write while each listed object is opened for read in turn. A null tree
// id is harmless, as the open fails and nothing is done.
void purgeTree(const AcDbObjectId& treeId)
{
    AcDbObjectPointer<VdDbTreeNode> tree(treeId, AcDb::kForWrite);
    if (tree.openStatus() != Acad::eOk)
        return;
    // Runs from the end because a removal moves the later entries down. With entries 0 to 3,
    // removing 2 puts the old 3 at index 2, which has already been checked; a forward loop would
    // step over it.
    for (int i = tree->count() - 1; i >= 0; --i)
    {
        const AcDbObjectId id = tree->at(i);
        bool dead = id.isNull();
        if (!dead)
        {
            // An erased object does not open this way, so its entry counts as dead just like that
            // of an id that leads nowhere.
            AcDbObjectPointer<AcDbObject> object(id, AcDb::kForRead);
            dead = object.openStatus() != Acad::eOk;
        }
        if (dead)
            tree->removeAt(i);
    }
}
} // namespace vdAgObjectManager

VdAgObjectManager::VdAgObjectManager() = default;

VdAgObjectManager::~VdAgObjectManager() = default;

// Asks for the open project on each call, so the answer follows a change of project.
AcDbObjectId VdAgObjectManager::root(VdAg::ObjectType kind, AcDbDatabase* db) const
{
    GUID project{};
    if (!vdAgObjectManager::currentProject(project))
        return AcDbObjectId::kNull;
    return root(kind, project, db);
}

AcDbObjectId VdAgObjectManager::root(VdAg::ObjectType kind, const GUID& project, AcDbDatabase* db) const
{
    const AcDbObjectId projectId = projectRoot(project, db);
    if (projectId.isNull())
        return AcDbObjectId::kNull;
    return vdAgObjectManager::dictionaryEntry(projectId, vdAgObjectManager::treeKey(kind));
}

AcDbObjectId VdAgObjectManager::projectRoot(const GUID& project, AcDbDatabase* db) const
{
    const AcDbObjectId productId = vdAgObjectManager::productRoot(db);
    if (productId.isNull())
        return AcDbObjectId::kNull;
    // The GUID text has to come from the same conversion that createDatabase uses for its key.
    return vdAgObjectManager::dictionaryEntry(productId, vdutGUIDToString(project));
}

AcDbObjectId VdAgObjectManager::alignmentId(int number, AcDbDatabase* db) const
{
    return vdAgObjectManager::numberedEntry(root(VdAg::kObjectAlignment, db), number);
}

AcDbObjectId VdAgObjectManager::corridorId(int number, AcDbDatabase* db) const
{
    return vdAgObjectManager::numberedEntry(root(VdAg::kObjectCorridor, db), number);
}

VdDbAlignment* VdAgObjectManager::alignment(int number, AcDb::OpenMode mode, AcDbDatabase* db) const
{
    const AcDbObjectId id = alignmentId(number, db);
    if (id.isNull())
        return nullptr;
    VdDbAlignment* opened = nullptr;
    // The typed open also refuses an object that is not an alignment, so a wrong entry gives null
    // instead of a miscast pointer.
    if (acdbOpenObject(opened, id, mode) != Acad::eOk)
        return nullptr;
    return opened;
}

VdAg::ObjectType VdAgObjectManager::objectType(const AcDbObjectId& id) const
{
    AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
    if (entity.openStatus() != Acad::eOk)
        return VdAg::ObjectType(-1);
    // The exact class: objects of derived classes are not the module's own kinds.
    if (entity->isA() == VdDbAlignment::desc())
        return VdAg::kObjectAlignment;
    if (entity->isA() == VdDbCorridor::desc())
        return VdAg::kObjectCorridor;
    return VdAg::ObjectType(-1);
}

namespace vdAgObjectManager
{
// The children of the kind of a styled entity that must open (a sample line, the sections
// container), appended to ids; one that does not open ends in the host's abort.
void appendChildren(const AcDbObjectId& parentId, long kind, int line, AcDbObjectIdArray& ids)
{
    AcDbObjectPointer<VdDbStyleEntity> parent(parentId, AcDb::kForRead);
    if (parent.openStatus() != Acad::eOk)
    {
        // The line is the caller's, so the abort message points at the case that asked for the
        // children.
        vdstAbortOnStatus(L"VdAgObjectManager", line, parent.openStatus());
        return;
    }
    // Collected apart and then appended, so that the ids gathered from earlier parents stay
    // whatever getChildObjects does with its argument.
    AcDbObjectIdArray children;
    parent->getChildObjects(kind, children);
    ids.append(children);
}

// The objects of a kind that hangs from an alignment (every kind but the alignment and the
// 2-D corridor), appended to ids.
void appendAlignmentObjects(const VdDbAlignment& alignment, VdAg::ObjectType kind, AcDbObjectIdArray& ids)
{
    // Gathered apart for the same reason: ids already holds the objects of the alignments before
    // this one.
    AcDbObjectIdArray found;
    switch (kind)
    {
    case VdAg::kObjectProfile:
        alignment.profileGetObjectIdArray(found);
        break;
    case VdAg::kObjectProfileView:
        alignment.viewGetObjectIdArray(found);
        break;
    case VdAg::kObjectSampleLine:
    case VdAg::kObjectSampleGroup:
        alignment.getChildObjects(kind, found);
        break;
    // Sections and section views hang from the sample lines, so this goes down two levels: the
    // lines first, then the children of each. Two lines with three sections each give six ids,
    // grouped by line.
    case VdAg::kObjectSection:
    case VdAg::kObjectSectionView:
    {
        AcDbObjectIdArray lines;
        alignment.lineGetObjectIdArray(lines);
        for (int i = 0; i < lines.length(); ++i)
            appendChildren(lines[i], kind, __LINE__, found);
        break;
    }
    case VdAg::kObjectSectionSource:
        // An alignment without a sections container has no sources; a set container that
        // does not open is fatal.
        if (!alignment.sectionsId().isNull())
            appendChildren(alignment.sectionsId(), kind, __LINE__, found);
        break;
    // The alignment and corridor kinds, and values outside the list, add nothing.
    default:
        break;
    }
    ids.append(found);
}
} // namespace vdAgObjectManager

int VdAgObjectManager::getObjectArray(VdAg::ObjectType kind, AcDbObjectIdArray& ids, AcDbDatabase* db) const
{
    const AcDbObjectId treeId = root(kind, db);
    if (treeId.isNull())
        return 0;
    // Copied out in a scope of its own, so the tree is closed again before any alignment is
    // opened.
    AcDbObjectIdArray entries;
    {
        AcDbObjectPointer<VdDbTreeNode> tree(treeId, AcDb::kForRead);
        if (tree.openStatus() == Acad::eOk)
            tree->getObjectArray(entries);
    }
    if (entries.isEmpty())
        return 0;
    if (kind == VdAg::kObjectAlignment || kind == VdAg::kObjectCorridor)
    {
        // The entries are passed on without being opened here, so a caller must be ready for ids
        // that no longer open.
        ids = entries;
        return 1;
    }
    for (int i = 0; i < entries.length(); ++i)
    {
        AcDbObjectPointer<VdDbAlignment> alignment(entries[i], AcDb::kForRead);
        if (alignment.openStatus() == Acad::eOk)
            vdAgObjectManager::appendAlignmentObjects(*alignment.object(), kind, ids);
    }
    // Looks at the whole array, including what the caller passed in: ids that arrives with two
    // entries gives 1 even when no alignment adds anything.
    return ids.isEmpty() ? 0 : 1;
}

void VdAgObjectManager::updateObjects(VdAg::ObjectType kind, AcDbDatabase* db) const
{
    AcDbObjectIdArray ids;
    // The result can be ignored because ids starts empty, and an empty array just skips the loop.
    getObjectArray(kind, ids, db);
    for (int i = 0; i < ids.length(); ++i)
    {
        ads_name name = {0, 0};
        const Acad::ErrorStatus es = acdbGetAdsName(name, ids[i]);
        if (es != Acad::eOk)
        {
            vdstAbortOnStatus(L"VdAgObjectManager", __LINE__, es);
            // Leaves at once: the remaining objects and the final display update are skipped.
            return;
        }
        // Comes before the open for write below, since the editor needs to open the entity itself
        // and a pointer holding it for write would be in the way.
        acdbEntUpd(name);
        AcDbObjectPointer<AcDbEntity> entity(ids[i], AcDb::kForWrite);
        // An object that does not open for write is passed over and the loop goes on.
        if (entity.openStatus() == Acad::eOk)
            entity->recordGraphicsModified();
    }
    acedUpdateDisplay();
}

// Works from the outermost dictionary inwards, as each level needs its parent. A failure part way
// leaves the levels already made in place, and a later call picks them up and continues from
// there.
int VdAgObjectManager::createDatabase(AcDbDatabase* db) const
{
    GUID project{};
    if (!vdAgObjectManager::currentProject(project) || db == nullptr)
        return 0;
    AcDbObjectId productId;
    {
        AcDbDictionary* named = nullptr;
        if (db->getNamedObjectsDictionary(named, AcDb::kForWrite) != Acad::eOk)
            return 0;
        // May come back null; the open of the product dictionary below then fails and gives 0, so
        // no separate check is needed. The project id is handled the same way.
        productId = vdAgObjectManager::subDictionary(named, vdAgObjectManager::kProductKey);
        named->close();
    }
    AcDbObjectId projectId;
    {
        AcDbObjectPointer<AcDbDictionary> product(productId, AcDb::kForWrite);
        if (product.openStatus() != Acad::eOk)
            return 0;
        projectId = vdAgObjectManager::subDictionary(product.object(), vdutGUIDToString(project));
    }
    AcDbObjectPointer<AcDbDictionary> projectDict(projectId, AcDb::kForWrite);
    if (projectDict.openStatus() != Acad::eOk)
        return 0;
    // Each tree is checked by itself, so a project that has only the alignment tree gets the
    // missing corridor tree without the existing one being touched.
    for (const ACHAR* key : {vdAgObjectManager::kAlignmentRoot, vdAgObjectManager::kCorridorRoot})
    {
        if (projectDict->has(key))
            continue;
        auto* tree = new VdDbTreeNode(key, 0);
        AcDbObjectId treeId;
        // Ownership passes to the dictionary only when this succeeds, hence the delete on failure
        // and the close on success.
        if (projectDict->setAt(key, tree, treeId) != Acad::eOk)
        {
            delete tree;
            return 0;
        }
        tree->close();
    }
    return 1;
}

void VdAgObjectManager::fixDatabase(AcDbDatabase* db) const
{
    const AcDbObjectId alignments = root(VdAg::kObjectAlignment, db);
    if (alignments.isNull())
        return;
    vdAgObjectManager::purgeTree(alignments);
    // The corridor tree may be missing; its null id makes the purge do nothing.
    vdAgObjectManager::purgeTree(root(VdAg::kObjectCorridor, db));
}

namespace vdAgObjectManager
{
// The settings value through the getter, or the fallback when the settings do not open.
template <class T, class Getter> T readSetting(AcDbDatabase* db, T fallback, Getter getter)
{
    // The getter runs while the settings are open and its result is returned by value, so nothing
    // returned here depends on the settings staying open.
    AcDbObjectPointer<VdDbSettingsAlignment> settings(VdAgStyleManager().settings(db), AcDb::kForRead);
    if (settings.openStatus() != Acad::eOk)
        return fallback;
    return getter(*settings.object());
}

// Writes through the setter; settings that do not open are fatal.
template <class Setter> void writeSetting(AcDbDatabase* db, int line, Setter setter)
{
    // The settings must not be held open elsewhere during this call, or the open for write fails
    // and ends in the abort.
    AcDbObjectPointer<VdDbSettingsAlignment> settings(VdAgStyleManager().settings(db), AcDb::kForWrite);
    if (settings.openStatus() != Acad::eOk)
    {
        vdstAbortOnStatus(L"VdAgObjectManager", line, settings.openStatus());
        return;
    }
    setter(*settings.object());
}
} // namespace vdAgObjectManager

int VdAgObjectManager::objectShowTooltip(VdAg::ObjectType kind, AcDbDatabase* db) const
{
    // The type of the fallback decides the result type of readSetting, here int.
    return vdAgObjectManager::readSetting(db, 1, [kind](const VdDbSettingsAlignment& s) { return s.showTooltip(kind); });
}

int VdAgObjectManager::objectNewObjectTooltip(VdAg::ObjectType kind, AcDbDatabase* db) const
{
    return vdAgObjectManager::readSetting(db, 1,
                                          [kind](const VdDbSettingsAlignment& s) { return s.newObjectTooltip(kind); });
}

CString VdAgObjectManager::objectLayer(VdAg::ObjectType kind, AcDbDatabase* db) const
{
    // The fallback is wrapped in a CString on purpose: a bare literal would make the result type a
    // character pointer instead of a string that owns its text.
    return vdAgObjectManager::readSetting(db, CString(L"0"),
                                          [kind](const VdDbSettingsAlignment& s) { return s.layerName(kind); });
}

int VdAgObjectManager::useCurrentAlignment(AcDbDatabase* db) const
{
    return vdAgObjectManager::readSetting(db, 0, [](const VdDbSettingsAlignment& s) { return s.useCurrentAlignment(); });
}

void VdAgObjectManager::setUseCurrentAlignment(int use, AcDbDatabase* db) const
{
    vdAgObjectManager::writeSetting(db, __LINE__, [use](VdDbSettingsAlignment& s) { s.setUseCurrentAlignment(use); });
}

int VdAgObjectManager::useCurrentProfile(AcDbDatabase* db) const
{
    return vdAgObjectManager::readSetting(db, 0, [](const VdDbSettingsAlignment& s) { return s.useCurrentProfile(); });
}

void VdAgObjectManager::setUseCurrentProfile(int use, AcDbDatabase* db) const
{
    vdAgObjectManager::writeSetting(db, __LINE__, [use](VdDbSettingsAlignment& s) { s.setUseCurrentProfile(use); });
}

int VdAgObjectManager::checkErrorAlignment(AcDbDatabase* db) const
{
    return vdAgObjectManager::readSetting(db, 1, [](const VdDbSettingsAlignment& s) { return s.checkErrorAlignment(); });
}

int VdAgObjectManager::useFullLength(AcDbDatabase* db) const
{
    return vdAgObjectManager::readSetting(db, 1, [](const VdDbSettingsAlignment& s) { return s.useFullLength(); });
}

int VdAgObjectManager::useFullLengthExcludeLast(AcDbDatabase* db) const
{
    return vdAgObjectManager::readSetting(db, 1,
                                          [](const VdDbSettingsAlignment& s) { return s.useFullLengthExcludeLast(); });
}

// The database reactor compares an erased alignment with this id and clears the setting when they
// match.
AcDbObjectId VdAgObjectManager::currentAlignment(AcDbDatabase* db) const
{
    return vdAgObjectManager::readSetting(db, AcDbObjectId::kNull,
                                          [](const VdDbSettingsAlignment& s) { return s.currentAlignment(); });
}

void VdAgObjectManager::setCurrentAlignment(const AcDbObjectId& id, AcDbDatabase* db) const
{
    // Capturing the id by reference is enough, because the setter runs before writeSetting
    // returns.
    vdAgObjectManager::writeSetting(db, __LINE__, [&id](VdDbSettingsAlignment& s) { s.setCurrentAlignment(id); });
}

CString VdAgObjectManager::negativeSymbol(AcDbDatabase* db) const
{
    return vdAgObjectManager::readSetting(db, CString(L"-"),
                                          [](const VdDbSettingsAlignment& s) { return s.negativeSymbol(); });
}

// The reactor treats -1 as the number of an unnumbered alignment, so -1 here does not tell that
// case from having no current alignment.
long VdAgObjectManager::currentAlignmentNumber(AcDbDatabase* db) const
{
    AcDbObjectPointer<VdDbAlignment> alignment(currentAlignment(db), AcDb::kForRead);
    return alignment.openStatus() == Acad::eOk ? alignment->number() : -1;
}

AcDbObjectId VdAgObjectManager::currentProfile(AcDbDatabase* db) const
{
    // The settings are closed again by the time currentAlignment returns, so only the alignment is
    // open here. A null id does not open and gives the null profile.
    AcDbObjectPointer<VdDbAlignment> alignment(currentAlignment(db), AcDb::kForRead);
    return alignment.openStatus() == Acad::eOk ? alignment->currentProfile() : AcDbObjectId::kNull;
}

// Unlike the setters that write to the settings, this one drops the value silently when there is
// no current alignment or it does not open for write.
void VdAgObjectManager::setCurrentProfile(const AcDbObjectId& id, AcDbDatabase* db) const
{
    AcDbObjectPointer<VdDbAlignment> alignment(currentAlignment(db), AcDb::kForWrite);
    if (alignment.openStatus() == Acad::eOk)
        alignment->setCurrentProfile(id);
}

// Needs a database that is not null, as it is dereferenced directly. Looks the name up first and
// makes a layer only when the lookup finds none.
AcDbObjectId VdAgObjectManager::objectLayerId(VdAg::ObjectType /*kind*/, const CString& pattern,
                                              const CString& starText, const CString& hashText,
                                              AcDbDatabase* db) const
{
    // Fetched first because each failing path below returns it.
    const AcDbObjectId layerZero = acdbSymUtil()->layerZeroId(db);
    CString name = pattern;
    name.Replace(L"*", starText);
    // With pattern "*-#", star text "R#" and hash text "5", the name becomes "R#-#" and then
    // "R5-5".
    name.Replace(L"#", hashText); // after the stars: a hash of the star text is replaced too
    // A name the layer table would refuse (or, worse, store) falls back to layer "0".
    if (acdbSymUtil()->validateSymbolName(name, false) != Acad::eOk)
        return layerZero;
    AcDbLayerTable* table = nullptr;
    if (db->getLayerTable(table, AcDb::kForRead) != Acad::eOk)
        return layerZero;
    AcDbObjectId layerId;
    if (table->getAt(name, layerId) == Acad::eOk)
    {
        // A layer that already exists is returned as it stands; its properties are not touched.
        table->close();
        return layerId;
    }
    // Write access is asked for only when a layer has to be added, so finding an existing one
    // needs no more than read access to the table.
    if (table->upgradeOpen() != Acad::eOk)
    {
        table->close();
        return layerZero;
    }
    auto* layer = new AcDbLayerTableRecord;
    // The name is set before the record is added, and a failed name skips the add. The table owns
    // the record only after a successful add, which also fills layerId; until then the record is
    // deleted here.
    if (layer->setName(name) != Acad::eOk || table->add(layerId, layer) != Acad::eOk)
    {
        delete layer;
        table->close();
        return layerZero;
    }
    // Both the record and the table were opened through raw pointers and must be closed by hand;
    // the id remains valid.
    layer->close();
    table->close();
    return layerId;
}
