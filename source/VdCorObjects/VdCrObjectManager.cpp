/*
 * Finds, fills and queries the tree of corridor objects kept in a drawing's named objects
 * dictionary. Each lookup walks from the product dictionary to the corridor dictionary to the
 * assemblies node, and createDatabase has to have built that path before addObject can enter
 * anything. Assemblies are read from the node, subassemblies through the assemblies, and the
 * section kinds through the sample lines of the alignments module. The name tests gather the names
 * in use and share one search for a free candidate. Nothing is cached, so every call opens what it
 * needs and closes it again.
 */
#include "VdCrObjectManager.h"

#include "VdDbAssembly.h"
#include "VdDbSettingsCorridor.h"
#include "vdcrFunctions.h"

#include "VdAgObjectManager.h"
#include "VdDbSampleLine.h"
#include "VdDbTreeNode.h"
#include "VdDbStyleEntity.h"
#include "vdagFunctions.h"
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

namespace vdCrObjectManager
{
// These keys are stored in the drawing, so changing one makes the tree of existing drawings
// impossible to find.
constexpr const wchar_t* kProductKey = L"Vardino";
constexpr const wchar_t* kCorridorKey = L"Corridor";
constexpr const wchar_t* kAssembliesKey = L"CorridorAssembly";
// Candidates "name (1)" to "name (998)" follow the name itself.
constexpr int kNamePasses = 999;

// The dictionary under the key of an open dictionary, opened for write and made when missing
// (make != 0); null when it is neither there nor made.
AcDbDictionary* childDictionary(AcDbDictionary* parent, const wchar_t* key, bool make)
{
    // A dictionary handed back is open for write, whether found or made, and the caller has to
    // close it.
    AcDbObject* object = nullptr;
    if (parent->getAt(key, object, AcDb::kForWrite) == Acad::eOk)
    {
        if (auto* dictionary = AcDbDictionary::cast(object))
            return dictionary;
        // An entry of another class under the key is closed and left in place; it is not replaced,
        // even when make is set.
        object->close();
        return nullptr;
    }
    if (!make)
        return nullptr;
    auto* made = new AcDbDictionary;
    AcDbObjectId id;
    if (parent->setAt(key, made, id) != Acad::eOk)
    {
        // A failed setAt has not taken ownership, so the object is still ours to delete. After a
        // successful one it belongs to the database and may only be closed.
        delete made;
        return nullptr;
    }
    return made;
}

// The id under the key of a dictionary id; null when either is missing.
AcDbObjectId entryOf(const AcDbObjectId& dictionaryId, const wchar_t* key)
{
    // The pointer object closes the dictionary when the function returns. A null id simply fails
    // to open, so callers may pass the result of a failed lookup.
    AcDbObjectPointer<AcDbDictionary> dictionary(dictionaryId, AcDb::kForRead);
    AcDbObjectId id;
    if (dictionary.openStatus() != Acad::eOk || dictionary->getAt(key, id) != Acad::eOk)
        return AcDbObjectId::kNull;
    return id;
}

AcDbObjectId productId(AcDbDatabase* db)
{
    if (db == nullptr)
        return AcDbObjectId::kNull;
    return entryOf(db->namedObjectsDictionaryId(), kProductKey);
}

CString trimmed(CString text)
{
    text.Trim();
    return text;
}

// The key a name is compared by: trimmed, and upper case when case does not count.
CString nameKey(const CString& name, bool ignoreCase)
{
    CString key = trimmed(name);
    if (ignoreCase)
        key.MakeUpper();
    return key;
}

// The name test of isObjectExist and isSubassemblyExist over the names borne: sorted once, so
// each candidate is a binary search.
int uniqueName(std::vector<CString> borne, CString& name, int makeUnique, bool ignoreCase)
{
    // The list was taken by value, so turning its names into keys does not affect the caller.
    for (CString& key : borne)
        key = nameKey(key, ignoreCase);
    // The sort and the binary search must use this same ordering, or the search could miss a name
    // that is present.
    const auto less = [](const CString& a, const CString& b) { return a.Compare(b) < 0; };
    std::sort(borne.begin(), borne.end(), less);
    CString candidate = trimmed(name);
    // Pass 1 tests the bare name and pass n tests suffix n - 1. With "A" and "A (1)" borne, passes
    // 1 and 2 find their candidates taken and pass 3 returns "A (2)". Pass 999 tests "(998)"; the
    // "(999)" built after it is never tried.
    for (int pass = 1; pass <= kNamePasses; ++pass)
    {
        if (!std::binary_search(borne.begin(), borne.end(), nameKey(candidate, ignoreCase), less))
        {
            if (makeUnique != 0)
                name = candidate;
            return 0;
        }
        if (makeUnique == 0)
            return 1;
        // Built from the name and not from the last candidate, so suffixes do not pile up as "A
        // (1) (2)".
        candidate = name + L" (" + vdutIntToStr(pass, 0) + L")";
    }
    return 1;
}

// The names of the objects that open for read as styled entities.
std::vector<CString> namesOf(const AcDbObjectIdArray& ids)
{
    std::vector<CString> names;
    names.reserve(static_cast<size_t>(ids.length()));
    for (const AcDbObjectId& id : ids)
    {
        // An object that does not open adds no name, so the result can be shorter than ids and its
        // positions do not match them.
        AcDbObjectPointer<VdDbStyleEntity> entity(id, AcDb::kForRead);
        if (entity.openStatus() == Acad::eOk)
            names.push_back(entity->name());
    }
    return names;
}

// The sample lines of the drawing, through the alignments module.
AcDbObjectIdArray sampleLines(AcDbDatabase* db)
{
    AcDbObjectIdArray lines;
    // Without the alignments module's manager the list stays empty, and the section queries then
    // find nothing.
    if (VdAgObjectManager* manager = vdagObjectManager())
        manager->getObjectArray(VdAg::kObjectSampleLine, lines, db);
    return lines;
}
} // namespace vdCrObjectManager

int VdCrObjectManager::createDatabase(AcDbDatabase* db) const
{
    using namespace vdCrObjectManager;
    if (db == nullptr)
        return 0;
    AcDbDictionary* named = nullptr;
    if (db->getNamedObjectsDictionary(named, AcDb::kForWrite) != Acad::eOk)
        return 0;
    AcDbDictionary* product = childDictionary(named, kProductKey, true);
    // Each parent is closed as soon as its child is open and before the child is tested, so the
    // failure returns leave no dictionary open.
    named->close();
    if (product == nullptr)
        return 0;
    AcDbDictionary* corridor = childDictionary(product, kCorridorKey, true);
    product->close();
    if (corridor == nullptr)
        return 0;
    // An existing node is left as it is, so calling this again on a prepared drawing keeps the
    // assemblies already entered.
    if (!corridor->has(kAssembliesKey))
    {
        auto* node = new VdDbTreeNode(kAssembliesKey, 0);
        node->setKey(kAssembliesKey);
        AcDbObjectId id;
        // The same ownership rule as in childDictionary: close the node once the dictionary has
        // it, delete it otherwise.
        if (corridor->setAt(kAssembliesKey, node, id) == Acad::eOk)
            node->close();
        else
            delete node;
    }
    corridor->close();
    return 1;
}

AcDbObjectId VdCrObjectManager::root(AcDbDatabase* db) const
{
    // Two separate lookups, each closing its dictionary before the next one opens; a missing
    // product dictionary ends the search early.
    const AcDbObjectId product = vdCrObjectManager::productId(db);
    if (product.isNull())
        return AcDbObjectId::kNull;
    return vdCrObjectManager::entryOf(product, vdCrObjectManager::kCorridorKey);
}

AcDbObjectId VdCrObjectManager::root(VdCr::ObjectType kind, AcDbDatabase* db) const
{
    if (kind != VdCr::kObjectAssembly)
        return AcDbObjectId::kNull;
    const AcDbObjectId corridor = root(db);
    if (corridor.isNull())
        return AcDbObjectId::kNull;
    return vdCrObjectManager::entryOf(corridor, vdCrObjectManager::kAssembliesKey);
}

int VdCrObjectManager::addObject(VdCr::ObjectType kind, const CString& name, const AcDbObjectId& id,
                                 AcDbDatabase* db) const
{
    // For a kind without a node root gives a null id, which fails to open, so that case and a
    // missing node share the 0 below.
    AcDbObjectPointer<VdDbTreeNode> node(root(kind, db), AcDb::kForWrite);
    if (node.openStatus() != Acad::eOk)
        return 0;
    node->setAtReference(vdCrObjectManager::trimmed(name), id);
    return 1;
}

int VdCrObjectManager::removeObject(VdCr::ObjectType kind, const AcDbObjectId& id, AcDbDatabase* db) const
{
    AcDbObjectPointer<VdDbTreeNode> node(root(kind, db), AcDb::kForWrite);
    if (node.openStatus() != Acad::eOk)
        return 0;
    node->remove(id);
    return 1;
}

int VdCrObjectManager::renameObject(VdCr::ObjectType kind, const CString& oldName, const CString& newName,
                                    AcDbDatabase* db) const
{
    // Without this exit a change of case only, such as "road" to "Road", would meet its own entry
    // as the taken new key and answer 0. The key keeps its old spelling.
    if (oldName.CompareNoCase(newName) == 0)
        return 1;
    const AcDbObjectId nodeId = root(kind, db);
    if (nodeId.isNull())
        return 0;
    AcDbObjectPointer<VdDbTreeNode> node(nodeId, AcDb::kForWrite);
    if (node.openStatus() != Acad::eOk)
        return 1;
    // Both keys are checked before anything changes, so a refused rename leaves the tree
    // untouched.
    if (!node->isKeyExist(oldName) || node->isKeyExist(newName))
        return 0;
    node->renameKey(oldName, newName);
    return 1;
}

int VdCrObjectManager::getObjectArray(VdCr::ObjectType kind, AcDbObjectIdArray& ids, AcDbDatabase* db) const
{
    // A separate array is needed because the helpers below empty the one they are given, which
    // would lose the ids the caller passed in.
    AcDbObjectIdArray found;
    switch (kind)
    {
    case VdCr::kObjectSubassembly:
        // This helper calls back into getObjectArray for the assemblies; the nesting ends there,
        // since that case reads the node directly.
        getSubassemblyArray(found, db);
        break;
    case VdCr::kObjectAssembly: {
        AcDbObjectPointer<VdDbTreeNode> node(root(kind, db), AcDb::kForRead);
        if (node.openStatus() == Acad::eOk)
            node->getObjectArray(found);
        break;
    }
    case VdCr::kObjectRedSection:
        getRedSectionArray(found, db);
        break;
    case VdCr::kObjectVolumeMaterialSection:
        getVolumeMaterialSectionArray(found, db);
        break;
    default:
        break;
    }
    ids.append(found);
    // Judges the whole array and not just this search: with two ids passed in and none found, the
    // answer is still 1.
    return ids.isEmpty() ? 0 : 1;
}

int VdCrObjectManager::getRedSectionArray(AcDbObjectIdArray& ids, AcDbDatabase* db) const
{
    ids.setLogicalLength(0);
    for (const AcDbObjectId& lineId : vdCrObjectManager::sampleLines(db))
    {
        AcDbObjectPointer<VdDbSampleLine> line(lineId, AcDb::kForRead);
        // The open status is tested first, as the line may only be dereferenced when it did open.
        // A line without a section adds nothing, so the result holds no null ids.
        if (line.openStatus() == Acad::eOk && !line->redSectionId().isNull())
            ids.append(line->redSectionId());
    }
    return ids.isEmpty() ? 0 : 1;
}

int VdCrObjectManager::getVolumeMaterialSectionArray(AcDbObjectIdArray& ids, AcDbDatabase* db) const
{
    ids.setLogicalLength(0);
    for (const AcDbObjectId& lineId : vdCrObjectManager::sampleLines(db))
    {
        AcDbObjectPointer<VdDbSampleLine> line(lineId, AcDb::kForRead);
        if (line.openStatus() != Acad::eOk)
            continue;
        // One sample line can give several ids here, unlike the single design section above.
        for (int i = 0; i < line->volumeMaterialSectionCount(); ++i)
            ids.append(line->volumeMaterialSectionId(i));
    }
    return ids.isEmpty() ? 0 : 1;
}

int VdCrObjectManager::getSubassemblyArray(AcDbObjectIdArray& ids, AcDbDatabase* db) const
{
    ids.setLogicalLength(0);
    AcDbObjectIdArray assemblies;
    getObjectArray(VdCr::kObjectAssembly, assemblies, db);
    for (const AcDbObjectId& assemblyId : assemblies)
    {
        AcDbObjectPointer<VdDbAssembly> assembly(assemblyId, AcDb::kForRead);
        if (assembly.openStatus() != Acad::eOk)
            continue;
        // A fresh array for each assembly, so the total does not depend on whether
        // getAllSubassemblies empties or extends its argument.
        AcDbObjectIdArray members;
        assembly->getAllSubassemblies(members);
        ids.append(members);
    }
    return ids.isEmpty() ? 0 : 1;
}

AcDbObjectId VdCrObjectManager::getAssembly(const CString& name, AcDbDatabase* db) const
{
    AcDbObjectIdArray assemblies;
    getObjectArray(VdCr::kObjectAssembly, assemblies, db);
    for (const AcDbObjectId& assemblyId : assemblies)
    {
        AcDbObjectPointer<VdDbAssembly> assembly(assemblyId, AcDb::kForRead);
        // With two names that differ only in case, the one entered earlier in the node wins.
        if (assembly.openStatus() == Acad::eOk && assembly->name().CompareNoCase(name) == 0)
            return assemblyId;
    }
    return AcDbObjectId::kNull;
}

void VdCrObjectManager::updateObjects(VdCr::ObjectType kind, AcDbDatabase* db) const
{
    AcDbObjectIdArray ids;
    getObjectArray(kind, ids, db);
    for (const AcDbObjectId& id : ids)
    {
        // Ids that give no entity name are skipped altogether, without being opened for write.
        ads_name name = {0, 0};
        if (acdbGetAdsName(name, id) != Acad::eOk)
            continue;
        acdbEntUpd(name);
        // Opened only after acdbEntUpd has returned, so this function does not hold the entity
        // open for write while it is being regenerated. The pointer closes it at the end of each
        // turn, before the display update.
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
        if (entity.openStatus() == Acad::eOk)
            entity->recordGraphicsModified();
    }
    acedUpdateDisplay();
}

int VdCrObjectManager::isSubassemblyExist(const AcDbObjectId& assemblyId, CString& name, int makeUnique) const
{
    // The inner block closes the assembly before namesOf starts opening its members.
    AcDbObjectIdArray members;
    {
        AcDbObjectPointer<VdDbAssembly> assembly(assemblyId, AcDb::kForRead);
        if (assembly.openStatus() != Acad::eOk)
            return 1;
        assembly->getAllSubassemblies(members);
    }
    return vdCrObjectManager::uniqueName(vdCrObjectManager::namesOf(members), name, makeUnique, false);
}

int VdCrObjectManager::isObjectExist(VdCr::ObjectType kind, CString& name, int makeUnique) const
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbObjectIdArray ids;
    getObjectArray(kind, ids, db);
    std::vector<CString> borne = vdCrObjectManager::namesOf(ids);
    // The tree's keys are taken too, so that entering the name never replaces another
    // assembly's entry (an assembly named without the tree keeps its old key).
    if (kind == VdCr::kObjectAssembly)
    {
        AcDbObjectPointer<VdDbTreeNode> node(root(kind, db), AcDb::kForRead);
        AcArray<CString> keys;
        if (node.openStatus() == Acad::eOk)
            node->getKeyArray(keys, 0);
        // Names and keys may overlap freely, since uniqueName trims and upper-cases both and
        // duplicates do not disturb the search. An assembly renamed from "A" to "B" outside the
        // tree makes both names count as taken.
        borne.insert(borne.end(), keys.begin(), keys.end());
    }
    return vdCrObjectManager::uniqueName(std::move(borne), name, makeUnique, kind == VdCr::kObjectAssembly);
}

CString VdCrObjectManager::objectLayer(VdCr::ObjectType kind) const
{
    VdDbSettingsCorridor* settings = vdcrOpenCorridorSettings(AcDb::kForRead);
    if (settings == nullptr)
        return CString();
    // Copied into a local string so that it can still be returned after the settings are closed.
    // The settings come as a plain pointer, so each path that obtained them has to close them
    // itself.
    const CString layer = settings->layerName(kind);
    settings->close();
    return layer;
}

int VdCrObjectManager::objectShowTooltip(VdCr::ObjectType kind) const
{
    // Other kinds return before the settings are opened, which also means that the choice below
    // has only two kinds to tell apart.
    if (kind != VdCr::kObjectSubassembly && kind != VdCr::kObjectRedSection)
        return 0;
    VdDbSettingsCorridor* settings = vdcrOpenCorridorSettings(AcDb::kForRead);
    if (settings == nullptr)
        return 0;
    const int show = kind == VdCr::kObjectSubassembly ? settings->showSubassemblyTooltip()
                                                      : settings->showRedSectionTooltip();
    settings->close();
    return show;
}

int VdCrObjectManager::objectMaxTooltipStrings(VdCr::ObjectType kind) const
{
    // The same 2 answers for other kinds and for missing settings, so the two returns have to be
    // changed together.
    if (kind != VdCr::kObjectSubassembly && kind != VdCr::kObjectRedSection)
        return 2;
    VdDbSettingsCorridor* settings = vdcrOpenCorridorSettings(AcDb::kForRead);
    if (settings == nullptr)
        return 2;
    const int lines = kind == VdCr::kObjectSubassembly ? settings->numMaxSubassemblyStrings()
                                                       : settings->numMaxRedSectionStrings();
    settings->close();
    return lines;
}
