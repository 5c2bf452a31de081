/*
 * Finds a drawing's geology objects by walking from the geology root node to its sites and from
 * each site to the objects it lists. getObjectArray is the centre of this: redrawing, the name
 * check and the conversion of older sample lines all start from the ids it collects. The manager
 * keeps no state of its own here; the running number lives in the root node, and layers and
 * tooltip switches come from the drawing's settings object. createDatabase has to have made the
 * root node before the number can be stored or any object found.
 */
#include "VdGoObjectManager.h"

#include "VdAgObjectManager.h"
#include "VdDbGeologyAquifer.h"
#include "VdDbGeologyBorehole.h"
#include "VdDbGeologyBoreholeView.h"
#include "VdDbGeologyElement.h"
#include "VdDbGeologyExtendedData.h"
#include "VdDbGeologySampleLine.h"
#include "VdDbGeologySection.h"
#include "VdDbGeologySite.h"
#include "VdDbSettingsGeology.h"
#include "VdDbStyleObject.h"
#include "VdDbTreeNode.h"
#include "VdGoStyleManager.h"
#include "vdstProductFunctions.h"
#include "vdstStoreFunctions.h"

#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbEntity.h"
#include "db/AcDbSymbolUtilities.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "db/resbuf.h"

#include <utility>
#include "ed/acedRedraw.h"

namespace vdGoObjectManager
{
// Serves both to create the node and to look it up, and it is stored in drawings, so with another
// value the root of an existing drawing would no longer be found.
constexpr const wchar_t* kRootKey = L"Geology_Root";

// The kind's objects of one site appended to ids; a site that does not open adds nothing.
void appendSiteObjects(VdGo::ObjectType kind, const AcDbObjectId& siteId, AcDbObjectIdArray& ids)
{
    AcDbObjectPointer<VdDbGeologySite> site(siteId, AcDb::kForRead);
    if (site.openStatus() != Acad::eOk)
        return;
    // A local list, so that what the site's getter does to its argument cannot touch the ids
    // gathered from earlier sites.
    AcDbObjectIdArray list;
    switch (kind)
    {
    case VdGo::kObjectElement:
        site->elementObjectIdArray(list);
        ids.append(list);
        return;
    case VdGo::kObjectAquifer:
        site->aquiferObjectIdArray(list);
        ids.append(list);
        return;
    case VdGo::kObjectBorehole:
        site->boreholeObjectIdArray(list);
        ids.append(list);
        return;
    case VdGo::kObjectSampleLine:
        site->sampleLineObjectIdArray(list);
        ids.append(list);
        return;
    case VdGo::kObjectExtendedData:
        site->extendedDataObjectIdArray(list);
        ids.append(list);
        return;
    // A site does not list views directly; they are gathered borehole by borehole. A borehole that
    // does not open loses only its own views.
    case VdGo::kObjectBoreholeView:
        site->boreholeObjectIdArray(list);
        for (int i = 0; i < list.length(); ++i)
        {
            AcDbObjectPointer<VdDbGeologyBorehole> borehole(list[i], AcDb::kForRead);
            if (borehole.openStatus() != Acad::eOk)
                continue;
            AcDbObjectIdArray views;
            borehole->viewObjectIdArray(views);
            ids.append(views);
        }
        return;
    // Sections are reached through the extended data that refer to them. A null section id is left
    // out, so callers get no empty entries from this branch.
    case VdGo::kObjectSection:
        site->extendedDataObjectIdArray(list);
        for (int i = 0; i < list.length(); ++i)
        {
            AcDbObjectPointer<VdDbGeologyExtendedData> data(list[i], AcDb::kForRead);
            if (data.openStatus() == Acad::eOk && !data->sectionId().isNull())
                ids.append(data->sectionId());
        }
        return;
    // Section views hang on the sample lines, so a site without sample lines yields none.
    case VdGo::kObjectSectionView:
        site->sampleLineObjectIdArray(list);
        for (int i = 0; i < list.length(); ++i)
        {
            AcDbObjectPointer<VdDbGeologySampleLine> line(list[i], AcDb::kForRead);
            if (line.openStatus() != Acad::eOk)
                continue;
            AcDbObjectIdArray views;
            line->viewGetObjectIdArray(views);
            ids.append(views);
        }
        return;
    // Sites are handled by the caller and never looked up here; any other kind without a case adds
    // nothing.
    default:
        return;
    }
}

// Asks the host to regenerate the entity; false for an id without an entity name.
bool regenerate(const AcDbObjectId& id)
{
    ads_name name = {0, 0};
    if (acdbGetAdsName(name, id) != Acad::eOk)
        return false;
    // The result of the update is not passed on: true means only that the id had an entity name.
    acdbEntUpd(name);
    return true;
}

// The drawing's geology settings open for read; false when they do not open.
bool openSettings(AcDbObjectPointer<VdDbSettingsGeology>& settings, AcDbDatabase* db)
{
    // On success the settings stay open for read in the caller's pointer and are closed when that
    // goes out of scope.
    return settings.open(VdGoStyleManager::settings(db), AcDb::kForRead) == Acad::eOk;
}

// What a geology sample line of an older drawing kept of its section.
struct LegacyLine
{
    AcDbObjectId siteId;
    AcDbObjectId sampleId;
    // 0 means that the line is its own sample object; see readLegacy.
    int sampleType = 0;
    AcDbObjectId sectionId;
    AcDbObjectId profileId;
    CString surfaceName;
    int recalculate = 0;
    AcDbObjectIdArray boreholeIds;
};

// The legacy fields of an unconverted line; false for a converted line or one that does not
// open.
bool readLegacy(const AcDbObjectId& lineId, LegacyLine& legacy)
{
    AcDbObjectPointer<VdDbGeologySampleLine> line(lineId, AcDb::kForRead);
    if (line.openStatus() != Acad::eOk || !line->geologyExtendedDataId().isNull())
        return false;
    // A non-null extended data id is the mark of a converted line. The line is open for read only
    // within this function, so the caller can reopen it for write afterwards.
    legacy.siteId = line->geologySiteId();
    legacy.sampleType = line->legacySampleObjectType();
    // With type 0 the line's own id is used and the stored sample id is not consulted; with any
    // other type the stored id is taken.
    legacy.sampleId = legacy.sampleType == 0 ? lineId : line->legacySampleObjectId();
    legacy.sectionId = line->legacySectionId();
    legacy.profileId = line->legacyProfileId();
    legacy.surfaceName = line->legacySurfaceName();
    legacy.recalculate = line->legacyRecalculate();
    legacy.boreholeIds = line->legacyBoreholeIds();
    return true;
}

// A new extended data carrying the legacy fields, appended to the drawing's model space and
// entered in its site; null when the drawing refuses it (the object is then deleted).
AcDbObjectId convertLine(const LegacyLine& legacy, AcDbDatabase* db)
{
    // Until the append succeeds the object belongs to this function, which must delete it on
    // failure.
    auto* data = new VdDbGeologyExtendedData(legacy.siteId, legacy.sampleId);
    data->setIsNeedRecalculateSection(legacy.recalculate);
    data->setSecionId(legacy.sectionId);
    data->setAlignmentProfileId(legacy.profileId);
    data->setSurfaceName(legacy.surfaceName);
    data->boreholeAppend(legacy.boreholeIds);
    AcDbObjectId id;
    {
        // The block closes model space before the references are updated, so the space is not
        // still held open for write during that step.
        AcDbObjectPointer<AcDbBlockTableRecord> space(acdbSymUtil()->blockModelSpaceId(db), AcDb::kForWrite);
        if (space.openStatus() != Acad::eOk || space->appendAcDbEntity(id, data) != Acad::eOk)
        {
            // Plain delete is right only because the object has not entered the database; after a
            // successful append it must be closed instead.
            delete data;
            return AcDbObjectId::kNull;
        }
    }
    // Comes after the append because only then does the object have an id that others can refer
    // to.
    data->updateReferences();
    // Appending leaves the object open for write. Closing it hands it over to the database and
    // lets the caller's later steps open it.
    data->close();
    return id;
}
} // namespace vdGoObjectManager

// Returns 1 when the objects root opens, whether or not the geology node was already there, and 0
// otherwise.
int VdGoObjectManager::createDatabase(AcDbDatabase* db) const
{
    AcDbObjectPointer<VdDbTreeNode> objectsRoot(vdstGetObjectsRoot(db), AcDb::kForWrite);
    if (objectsRoot.openStatus() != Acad::eOk)
        return 0;
    // The check makes repeated calls harmless: an existing node, with its sites and running
    // number, is left as it is.
    if (!objectsRoot->isKeyExist(vdGoObjectManager::kRootKey))
        objectsRoot->create(vdGoObjectManager::kRootKey, vdGoObjectManager::kRootKey, 1, 0);
    return 1;
}

AcDbObjectId VdGoObjectManager::root(AcDbDatabase* db) const
{
    AcDbObjectPointer<VdDbTreeNode> objectsRoot(vdstGetObjectsRoot(db), AcDb::kForRead);
    if (objectsRoot.openStatus() != Acad::eOk)
        return AcDbObjectId::kNull;
    return objectsRoot->at(CString(vdGoObjectManager::kRootKey));
}

// The result tells whether the drawing has sites, not whether objects were found: two sites
// without boreholes give 1 and leave ids unchanged when boreholes are asked for.
int VdGoObjectManager::getObjectArray(VdGo::ObjectType kind, AcDbObjectIdArray& ids, AcDbDatabase* db) const
{
    const AcDbObjectId rootId = root(db);
    if (rootId.isNull())
        return 0;
    AcDbObjectIdArray sites;
    {
        // The node is closed at the end of this block, before the sites are opened.
        AcDbObjectPointer<VdDbTreeNode> node(rootId, AcDb::kForRead);
        if (node.openStatus() == Acad::eOk)
            node->getObjectArray(sites);
    }
    if (sites.isEmpty())
        return 0;
    if (kind == VdGo::kObjectSite)
    {
        // Sites replace the contents of ids, while the other kinds are appended. An array that
        // already holds 3 ids keeps them when elements are asked for and loses them here.
        ids = sites;
        return 1;
    }
    for (int i = 0; i < sites.length(); ++i)
        vdGoObjectManager::appendSiteObjects(kind, sites[i], ids);
    return 1;
}

void VdGoObjectManager::updateObjects(VdGo::ObjectType kind, AcDbDatabase* db) const
{
    AcDbObjectIdArray ids;
    getObjectArray(kind, ids, db);
    for (int i = 0; i < ids.length(); ++i)
    {
        // The host regenerates the entity before it is opened below, so this function does not
        // hold it open during the call. An id without an entity name is skipped.
        if (!vdGoObjectManager::regenerate(ids[i]))
            continue;
        AcDbObjectPointer<AcDbEntity> entity(ids[i], AcDb::kForWrite);
        if (entity.openStatus() == Acad::eOk)
            entity->recordGraphicsModified();
    }
    // One screen update after the loop serves all the entities, and it runs even when none were
    // found.
    acedUpdateDisplay();
}

// Every section is redrawn, but only those that use the given style are recalculated first.
void VdGoObjectManager::updateSections(const AcDbObjectId& styleId, AcDbDatabase* db) const
{
    AcDbObjectIdArray ids;
    getObjectArray(VdGo::kObjectSection, ids, db);
    for (int i = 0; i < ids.length(); ++i)
    {
        if (!vdGoObjectManager::regenerate(ids[i]))
            continue;
        AcDbObjectPointer<AcDbEntity> entity(ids[i], AcDb::kForWrite);
        if (entity.openStatus() != Acad::eOk)
            continue;
        VdDbGeologySection* section = VdDbGeologySection::cast(entity.object());
        // The order of the tests matters: the null check guards the calls after it, and
        // updateSectionByStyle, which does the work, runs only for an exact section of this style.
        // Polygons are rebuilt only when it returns non-zero.
        if (section != nullptr && section->isA() == VdDbGeologySection::desc() && section->styleId() == styleId &&
            section->updateSectionByStyle() != 0)
            section->createPolygon();
        entity->recordGraphicsModified();
    }
    acedUpdateDisplay();
}

VdGo::ObjectType VdGoObjectManager::objectType(const AcDbObjectId& id) const
{
    AcDbObjectPointer<AcDbObject> object(id, AcDb::kForRead);
    if (object.openStatus() != Acad::eOk)
        return VdGo::kObjectUnknown;
    const AcRxClass* cls = object->isA();
    // Extended data and geological section views have no entry, so they come back as unknown
    // although getObjectArray can list them.
    const std::pair<AcRxClass*, VdGo::ObjectType> kinds[] = {
        {VdDbGeologySite::desc(), VdGo::kObjectSite},
        {VdDbGeologyElement::desc(), VdGo::kObjectElement},
        {VdDbGeologyAquifer::desc(), VdGo::kObjectAquifer},
        {VdDbGeologyBorehole::desc(), VdGo::kObjectBorehole},
        {VdDbGeologyBoreholeView::desc(), VdGo::kObjectBoreholeView},
        {VdDbGeologySampleLine::desc(), VdGo::kObjectSampleLine},
        {VdDbGeologySection::desc(), VdGo::kObjectSection},
    };
    // Classes are compared for identity, so an object of a derived class is not taken for its
    // base. A null class descriptor is passed over.
    for (const auto& [kindClass, kind] : kinds)
        if (kindClass != nullptr && cls == kindClass)
            return kind;
    return VdGo::kObjectUnknown;
}

// Case is ignored, so "BH-1" counts as taken when "bh-1" exists. Objects that do not open as a
// style object are skipped and cannot block a name.
int VdGoObjectManager::isNameExists(VdGo::ObjectType kind, const CString& name, AcDbDatabase* db) const
{
    AcDbObjectIdArray ids;
    getObjectArray(kind, ids, db);
    for (int i = 0; i < ids.length(); ++i)
    {
        AcDbObjectPointer<VdDbStyleObject> object(ids[i], AcDb::kForRead);
        if (object.openStatus() == Acad::eOk && object->name().CompareNoCase(name) == 0)
            return 1;
    }
    return 0;
}

// Only reads the number kept in the root node's data; advancing it is up to the caller, through
// setGeologyNewNumber. A result of 0 can also mean that the root did not open.
int VdGoObjectManager::geologyNewNumber(AcDbDatabase* db) const
{
    AcDbObjectPointer<VdDbTreeNode> node(root(db), AcDb::kForRead);
    return node.openStatus() == Acad::eOk ? static_cast<int>(node->data()) : 0;
}

void VdGoObjectManager::setGeologyNewNumber(int number, AcDbDatabase* db) const
{
    AcDbObjectPointer<VdDbTreeNode> node(root(db), AcDb::kForWrite);
    if (node.openStatus() == Acad::eOk)
        node->setData(number);
}

// Falls back to layer "0", which every drawing has, when the settings do not open.
CString VdGoObjectManager::objectLayer(VdGo::ObjectType kind, AcDbDatabase* db) const
{
    AcDbObjectPointer<VdDbSettingsGeology> settings;
    return vdGoObjectManager::openSettings(settings, db) ? settings->layerName(kind) : CString(L"0");
}

// The kind has no influence: the alignment kind is passed on for every geology object.
AcDbObjectId VdGoObjectManager::objectLayerId(VdGo::ObjectType /*kind*/, const CString& pattern,
                                              const CString& starText, const CString& hashText,
                                              AcDbDatabase* db) const
{
    // The alignment module builds, checks and makes layers from templates the same way.
    return VdAgObjectManager().objectLayerId(VdAg::kObjectAlignment, pattern, starText, hashText, db);
}

// Without settings the tooltip counts as switched on.
int VdGoObjectManager::objectShowTooltip(VdGo::ObjectType kind, AcDbDatabase* db) const
{
    AcDbObjectPointer<VdDbSettingsGeology> settings;
    return vdGoObjectManager::openSettings(settings, db) ? settings->showTooltip(kind) : 1;
}

int VdGoObjectManager::objectNewObjectTooltip(VdGo::ObjectType kind, AcDbDatabase* db) const
{
    AcDbObjectPointer<VdDbSettingsGeology> settings;
    return vdGoObjectManager::openSettings(settings, db) ? settings->newObjectTooltip(kind) : 1;
}

// Works on the current document's database, unlike testBD, which takes the working database.
void VdGoObjectManager::refactorDB() const
{
    AcApDocument* doc = acDocManager != nullptr ? acDocManager->curDocument() : nullptr;
    if (doc == nullptr)
        return;
    AcDbObjectIdArray lines;
    getObjectArray(VdGo::kObjectSampleLine, lines, doc->database());
    for (int i = 0; i < lines.length(); ++i)
    {
        // Declared inside the loop so that nothing, the borehole list in particular, carries over
        // from the previous line.
        vdGoObjectManager::LegacyLine legacy;
        if (!vdGoObjectManager::readLegacy(lines[i], legacy))
            continue;
        // A line whose sample object was an alignment is replaced by the new object.
        const bool replaced = legacy.sampleType == VdDbGeologyExtendedData::kSampleObjectAlignment;
        if (replaced)
        {
            // The fields were copied into legacy beforehand, so the conversion below does not need
            // the erased line. The write open ends with this block.
            AcDbObjectPointer<VdDbGeologySampleLine> line(lines[i], AcDb::kForWrite);
            if (line.openStatus() == Acad::eOk)
                line->erase();
        }
        const AcDbObjectId dataId = vdGoObjectManager::convertLine(legacy, doc->database());
        if (dataId.isNull())
            continue;
        if (!replaced)
        {
            // Whatever its sample object, the line keeps the new object as its own, so a second
            // load finds it converted.
            AcDbObjectPointer<VdDbGeologySampleLine> line(lines[i], AcDb::kForWrite);
            if (line.openStatus() == Acad::eOk)
                line->setGeologyExtendedDataId(dataId);
        }
        // Completes the link in the other direction: the new object already holds the section id,
        // and the section now gets the id of the new object.
        AcDbObjectPointer<VdDbGeologySection> section(legacy.sectionId, AcDb::kForWrite);
        if (section.openStatus() == Acad::eOk)
            section->setGeologyExtendedDataId(dataId);
    }
}

// Opens each extended data and then its sample object for write without setting anything. The
// sample's pointer lives for a single statement, so it is closed again at once.
void VdGoObjectManager::testBD() const
{
    AcDbObjectIdArray listing;
    getObjectArray(VdGo::kObjectExtendedData, listing, acdbHostApplicationServices()->workingDatabase());
    for (int i = 0; i < listing.length(); ++i)
    {
        AcDbObjectPointer<VdDbGeologyExtendedData> data(listing[i], AcDb::kForWrite);
        if (data.openStatus() == Acad::eOk)
            AcDbObjectPointer<AcDbEntity> sample(data->sampleObjectId(), AcDb::kForWrite);
    }
}
