#include "VdVlObjectManager.h"

#include "VdDbVolumeComputeMaterials.h"

#include "VdDbAlignment.h"
#include "VdDbStyleEntity.h"
#include "VdDbTreeNode.h"
#include "vdutNumbers.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbEntity.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "db/resbuf.h"
#include "ed/acedRedraw.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace vdVlObjectManager
{
constexpr const wchar_t* kProductKey = L"Vardino";
constexpr const wchar_t* kVolumeKey = L"Volume";
constexpr const wchar_t* kComputeListKey = L"CorridorAssembly";
// Candidates "name (1)" to "name (999)" follow the name itself.
constexpr int kNumberedCandidates = 999;

// The dictionary under the key of an open dictionary, opened for write and made when missing;
// null when the entry is something else or cannot be made.
AcDbDictionary* childDictionary(AcDbDictionary* parent, const wchar_t* key)
{
    AcDbObject* object = nullptr;
    if (parent->getAt(key, object, AcDb::kForWrite) == Acad::eOk)
    {
        if (auto* dictionary = AcDbDictionary::cast(object))
            return dictionary;
        object->close();
        return nullptr;
    }
    auto* made = new AcDbDictionary;
    AcDbObjectId id;
    if (parent->setAt(key, made, id) != Acad::eOk)
    {
        delete made;
        return nullptr;
    }
    return made;
}

// The id under the key of a dictionary id; null when either is missing.
AcDbObjectId entryOf(const AcDbObjectId& dictionaryId, const wchar_t* key)
{
    AcDbObjectPointer<AcDbDictionary> dictionary(dictionaryId, AcDb::kForRead);
    AcDbObjectId id;
    if (dictionary.openStatus() != Acad::eOk || dictionary->getAt(key, id) != Acad::eOk)
        return AcDbObjectId::kNull;
    return id;
}

CString trimmed(CString text)
{
    text.Trim();
    return text;
}

CString nameKey(const CString& name, bool ignoreCase)
{
    CString key = trimmed(name);
    if (ignoreCase)
        key.MakeUpper();
    return key;
}

// The candidate search over the names borne, sorted once so that each candidate is a binary
// search.
int uniqueName(std::vector<CString> borne, CString& name, int makeUnique, bool ignoreCase)
{
    for (CString& key : borne)
        key = nameKey(key, ignoreCase);
    const auto less = [](const CString& a, const CString& b) { return a.Compare(b) < 0; };
    std::sort(borne.begin(), borne.end(), less);
    const CString base = trimmed(name);
    CString candidate = base;
    for (int number = 1;; ++number)
    {
        if (!std::binary_search(borne.begin(), borne.end(), nameKey(candidate, ignoreCase), less))
        {
            if (makeUnique != 0)
                name = candidate;
            return 0;
        }
        if (makeUnique == 0 || number > kNumberedCandidates)
            return 1;
        candidate = base + L" (" + vdutIntToStr(number, 0) + L")";
    }
}

// The names of the objects that open for read as styled entities.
std::vector<CString> styledEntityNames(const AcDbObjectIdArray& ids)
{
    std::vector<CString> names;
    names.reserve(static_cast<size_t>(ids.length()));
    for (const AcDbObjectId& id : ids)
    {
        AcDbObjectPointer<VdDbStyleEntity> entity(id, AcDb::kForRead);
        if (entity.openStatus() == Acad::eOk)
            names.push_back(entity->name());
    }
    return names;
}
} // namespace vdVlObjectManager

int VdVlObjectManager::createDatabase(AcDbDatabase* db) const
{
    using namespace vdVlObjectManager;
    if (db == nullptr)
        return 0;
    AcDbDictionary* named = nullptr;
    if (db->getNamedObjectsDictionary(named, AcDb::kForWrite) != Acad::eOk)
        return 0;
    AcDbDictionary* product = childDictionary(named, kProductKey);
    named->close();
    if (product == nullptr)
        return 0;
    AcDbDictionary* volume = childDictionary(product, kVolumeKey);
    product->close();
    if (volume == nullptr)
        return 0;
    if (!volume->has(kComputeListKey))
    {
        auto* node = new VdDbTreeNode(kComputeListKey, 0);
        node->setKey(kComputeListKey);
        AcDbObjectId id;
        if (volume->setAt(kComputeListKey, node, id) == Acad::eOk)
            node->close();
        else
            delete node;
    }
    volume->close();
    return 1;
}

AcDbObjectId VdVlObjectManager::root(AcDbDatabase* db) const
{
    using namespace vdVlObjectManager;
    if (db == nullptr)
        return AcDbObjectId::kNull;
    const AcDbObjectId product = entryOf(db->namedObjectsDictionaryId(), kProductKey);
    if (product.isNull())
        return AcDbObjectId::kNull;
    return entryOf(product, kVolumeKey);
}

AcDbObjectId VdVlObjectManager::root(VdVl::ObjectType type, AcDbDatabase* db) const
{
    if (type != VdVl::kObjectComputeMaterials)
        return AcDbObjectId::kNull;
    const AcDbObjectId volume = root(db);
    if (volume.isNull())
        return AcDbObjectId::kNull;
    return vdVlObjectManager::entryOf(volume, vdVlObjectManager::kComputeListKey);
}

AcDbObjectId VdVlObjectManager::vddbAppendComputeMaterial(VdDbVolumeComputeMaterials* compute,
                                                          const AcDbObjectId& sampleGroupId,
                                                          AcDbDatabase* db) const
{
    const AcDbObjectId nodeId = root(VdVl::kObjectComputeMaterials, db);
    if (compute == nullptr || nodeId.isNull())
        return AcDbObjectId::kNull;
    // The trimmed name made free among the node's keys; when every numbered candidate is taken
    // the object is refused, since its key would replace another object's entry.
    CString key = compute->name();
    if (isObjectExist(VdVl::kObjectComputeMaterials, key, 1, db) != 0)
        return AcDbObjectId::kNull;

    AcDbObjectId id;
    {
        AcDbObjectPointer<VdDbTreeNode> node(nodeId, AcDb::kForWrite);
        if (node.openStatus() != Acad::eOk || db->addAcDbObject(id, compute) != Acad::eOk)
            return AcDbObjectId::kNull;
        // The object is open for write as it joins the drawing. It takes its key as its name
        // while it has no owner yet: once the node owns it, renaming it renames the node's key
        // equal to its name, which must be its own entry. Then it takes the node as its owner,
        // and the node lists it as an owned entry.
        compute->setName(key);
        compute->setOwnerId(nodeId);
        node->setAt(key, id, false);
    }
    compute->create(sampleGroupId);
    const AcDbObjectId alignmentId = compute->alignmentId();
    compute->close();

    AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForWrite);
    if (alignment.openStatus() == Acad::eOk)
        alignment->setVolumeComputeMaterialsId(id);
    return id;
}

int VdVlObjectManager::getObjectArray(VdVl::ObjectType type, AcDbObjectIdArray& ids, AcDbDatabase* db) const
{
    ids.setLogicalLength(0);
    if (type == VdVl::kObjectMaterialSection)
    {
        AcDbObjectIdArray computes;
        getObjectArray(VdVl::kObjectComputeMaterials, computes, db);
        for (const AcDbObjectId& computeId : computes)
        {
            AcDbObjectPointer<VdDbVolumeComputeMaterials> compute(computeId, AcDb::kForRead);
            if (compute.openStatus() != Acad::eOk)
                continue;
            compute->getMaterialSections(ids);
        }
    }
    else
    {
        AcDbObjectPointer<VdDbTreeNode> node(root(type, db), AcDb::kForRead);
        if (node.openStatus() == Acad::eOk)
            node->getObjectArray(ids);
    }
    return ids.isEmpty() ? 0 : 1;
}

void VdVlObjectManager::updateObjects(VdVl::ObjectType type, AcDbDatabase* db) const
{
    AcDbObjectIdArray ids;
    getObjectArray(type, ids, db);
    for (const AcDbObjectId& id : ids)
    {
        {
            AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
            if (entity.openStatus() != Acad::eOk)
                continue;
        }
        ads_name name = {0, 0};
        if (acdbGetAdsName(name, id) != Acad::eOk)
            continue;
        acdbEntUpd(name);
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
        if (entity.openStatus() == Acad::eOk)
            entity->recordGraphicsModified();
    }
    acedUpdateDisplay();
}

int VdVlObjectManager::addObject(VdVl::ObjectType type, const CString& name, const AcDbObjectId& id,
                                 AcDbDatabase* db) const
{
    AcDbObjectPointer<VdDbTreeNode> node(root(type, db), AcDb::kForWrite);
    if (node.openStatus() != Acad::eOk)
        return 0;
    node->setAtReference(vdVlObjectManager::trimmed(name), id);
    return 1;
}

int VdVlObjectManager::removeObject(VdVl::ObjectType type, const AcDbObjectId& id, AcDbDatabase* db) const
{
    AcDbObjectPointer<VdDbTreeNode> node(root(type, db), AcDb::kForWrite);
    if (node.openStatus() != Acad::eOk)
        return 0;
    node->remove(id);
    return 1;
}

int VdVlObjectManager::renameObject(VdVl::ObjectType type, const CString& oldName, const CString& newName,
                                    AcDbDatabase* db) const
{
    if (oldName.CompareNoCase(newName) == 0)
        return 1;
    const AcDbObjectId nodeId = root(type, db);
    if (nodeId.isNull())
        return 0;
    AcDbObjectPointer<VdDbTreeNode> node(nodeId, AcDb::kForWrite);
    if (node.openStatus() != Acad::eOk)
        return 1;
    if (!node->isKeyExist(oldName) || node->isKeyExist(newName))
        return 0;
    node->renameKey(oldName, newName);
    return 1;
}

int VdVlObjectManager::isObjectExist(VdVl::ObjectType type, CString& name, int makeUnique,
                                     AcDbDatabase* db) const
{
    if (db == nullptr)
        db = acdbHostApplicationServices()->workingDatabase();
    AcDbObjectIdArray ids;
    getObjectArray(type, ids, db);
    std::vector<CString> borne = vdVlObjectManager::styledEntityNames(ids);
    // Compute objects are no styled entities: the node's keys are their names, and a key taken
    // again would replace another object's entry.
    const bool listed = type == VdVl::kObjectComputeMaterials;
    if (listed)
    {
        AcDbObjectPointer<VdDbTreeNode> node(root(type, db), AcDb::kForRead);
        AcArray<CString> keys;
        if (node.openStatus() == Acad::eOk)
            node->getKeyArray(keys, 0);
        borne.insert(borne.end(), keys.begin(), keys.end());
    }
    return vdVlObjectManager::uniqueName(std::move(borne), name, makeUnique, listed);
}
