#include "VdGoObjectManager.h"

#include "VdDbGeologyBorehole.h"
#include "VdDbGeologyExtendedData.h"
#include "VdDbGeologySampleLine.h"
#include "VdDbGeologySection.h"
#include "VdDbGeologySite.h"
#include "VdDbTreeNode.h"
#include "vdstProductFunctions.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbEntity.h"
#include "db/AcDbObjectPointer.h"
#include "db/resbuf.h"
#include "ed/acedRedraw.h"

namespace vdGoObjectManager
{
constexpr const wchar_t* kRootKey = L"Geology_Root";

// The kind's objects of one site appended to ids; a site that does not open adds nothing.
void appendSiteObjects(VdGo::ObjectType kind, const AcDbObjectId& siteId, AcDbObjectIdArray& ids)
{
    AcDbObjectPointer<VdDbGeologySite> site(siteId, AcDb::kForRead);
    if (site.openStatus() != Acad::eOk)
        return;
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
    case VdGo::kObjectSection:
        site->extendedDataObjectIdArray(list);
        for (int i = 0; i < list.length(); ++i)
        {
            AcDbObjectPointer<VdDbGeologyExtendedData> data(list[i], AcDb::kForRead);
            if (data.openStatus() == Acad::eOk && !data->sectionId().isNull())
                ids.append(data->sectionId());
        }
        return;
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
    default:
        return;
    }
}
} // namespace vdGoObjectManager

int VdGoObjectManager::createDatabase(AcDbDatabase* db) const
{
    AcDbObjectPointer<VdDbTreeNode> objectsRoot(vdstGetObjectsRoot(db), AcDb::kForWrite);
    if (objectsRoot.openStatus() != Acad::eOk)
        return 0;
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

int VdGoObjectManager::getObjectArray(VdGo::ObjectType kind, AcDbObjectIdArray& ids, AcDbDatabase* db) const
{
    const AcDbObjectId rootId = root(db);
    if (rootId.isNull())
        return 0;
    AcDbObjectIdArray sites;
    {
        AcDbObjectPointer<VdDbTreeNode> node(rootId, AcDb::kForRead);
        if (node.openStatus() == Acad::eOk)
            node->getObjectArray(sites);
    }
    if (sites.isEmpty())
        return 0;
    if (kind == VdGo::kObjectSite)
    {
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
        ads_name name = {0, 0};
        const Acad::ErrorStatus es = acdbGetAdsName(name, ids[i]);
        if (es != Acad::eOk)
        {
            vdstAbortOnStatus(L"VdGoObjectManager", __LINE__, es);
            return;
        }
        acdbEntUpd(name);
        AcDbObjectPointer<AcDbEntity> entity(ids[i], AcDb::kForWrite);
        if (entity.openStatus() == Acad::eOk)
            entity->recordGraphicsModified();
    }
    acedUpdateDisplay();
}

void VdGoObjectManager::updateSections(const AcDbObjectId& styleId, AcDbDatabase* db) const
{
    AcDbObjectIdArray ids;
    getObjectArray(VdGo::kObjectSection, ids, db);
    for (int i = 0; i < ids.length(); ++i)
    {
        ads_name name = {0, 0};
        const Acad::ErrorStatus es = acdbGetAdsName(name, ids[i]);
        if (es != Acad::eOk)
        {
            vdstAbortOnStatus(L"VdGoObjectManager", __LINE__, es);
            return;
        }
        acdbEntUpd(name);
        AcDbObjectPointer<AcDbEntity> entity(ids[i], AcDb::kForWrite);
        if (entity.openStatus() != Acad::eOk)
            continue;
        VdDbGeologySection* section = VdDbGeologySection::cast(entity.object());
        if (section != nullptr && section->isA() == VdDbGeologySection::desc() && section->styleId() == styleId &&
            section->updateSectionByStyle() != 0)
            section->createPolygon();
        entity->recordGraphicsModified();
    }
    acedUpdateDisplay();
}
