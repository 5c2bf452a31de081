/*
 * Finds and classifies the module's entries in a style tree that the corridors module owns.
 * Lookups run as a chain: the root comes from the corridor style manager, the folder is an entry
 * of that root, and the standard style is an entry of that folder. A null id from one step passes
 * through the next, so callers test only the final result. Classification goes the other way, from
 * an object to its kind, and nothing is kept between calls.
 */
#include "VdVlStyleManager.h"

#include "VdDbVolumeComputeMaterials.h"
#include "VdDbVolumeMaterialSet.h"

#include "VdCrStyleManager.h"
#include "vdcrFunctions.h"

#include "VdDbTreeNode.h"

#include "db/AcDbObjectPointer.h"

namespace vdVlStyleManager
{
// The keys are looked up in the drawing's tree, so changing one would leave entries stored under
// the old key unfound; the caption is only display text.
constexpr const wchar_t* kMaterialSetKey = L"Material_Set";
constexpr const wchar_t* kMaterialSetCaption = L"Набор материалов";
constexpr const wchar_t* kVolumeRootKey = L"Volume_root";
constexpr const wchar_t* kStandardKey = L"Стандартный";

// The entry of the key in the node opened for read; null when the node is null, does not open
// or has no such entry.
AcDbObjectId entryOf(const AcDbObjectId& nodeId, const wchar_t* key)
{
    if (nodeId.isNull())
        return AcDbObjectId::kNull;
    AcDbObjectPointer<VdDbTreeNode> node(nodeId, AcDb::kForRead);
    if (node.openStatus() != Acad::eOk)
        return AcDbObjectId::kNull;
    return node->at(CString(key));
}

// False for an object of a derived class, and also while T has no class descriptor yet, that is,
// before its registration.
template <class T> bool isExactly(const AcDbObject* object)
{
    AcRxClass* cls = T::desc();
    return cls != nullptr && object->isA() == cls;
}
} // namespace vdVlStyleManager

VdVlStyleManager::~VdVlStyleManager() = default;

int VdVlStyleManager::createDatabase(AcDbDatabase* db) const
{
    const AcDbObjectId rootId = root(db);
    if (rootId.isNull())
        return 0;
    // The root stays open for write until the return, when the smart pointer closes it.
    AcDbObjectPointer<VdDbTreeNode> corridorRoot(rootId, AcDb::kForWrite);
    if (corridorRoot.openStatus() != Acad::eOk)
        return 0;
    corridorRoot->create(CString(vdVlStyleManager::kMaterialSetKey), vdVlStyleManager::kMaterialSetCaption, 0,
                         1, -1);
    corridorRoot->setNeedSort(0);
    return 1;
}

AcDbObjectId VdVlStyleManager::root(AcDbDatabase* db) const
{
    VdCrStyleManager* corridorStyles = vdcrStyleManager();
    if (corridorStyles == nullptr || db == nullptr)
        return AcDbObjectId::kNull;
    return corridorStyles->root(db);
}

AcDbObjectId VdVlStyleManager::styleRoot(VdVl::StyleType type, AcDbDatabase* db) const
{
    switch (type)
    {
    case VdVl::kStyleVolumeRoot:
        return root(db);
    case VdVl::kStyleMaterialSet:
        return vdVlStyleManager::entryOf(root(db), vdVlStyleManager::kMaterialSetKey);
    default:
        return AcDbObjectId::kNull;
    }
}

AcDbObjectId VdVlStyleManager::styleStandard(VdVl::StyleType type, AcDbDatabase* db) const
{
    // For a type without a folder, such as kStyleComputeMaterials, styleRoot gives null and
    // entryOf returns it without opening anything.
    return vdVlStyleManager::entryOf(styleRoot(type, db), vdVlStyleManager::kStandardKey);
}

CString VdVlStyleManager::styleTypeString(VdVl::StyleType type) const
{
    return type == VdVl::kStyleMaterialSet ? CString(vdVlStyleManager::kMaterialSetCaption)
                                           : CString(L"Неизвестный стиль");
}

CString VdVlStyleManager::styleHelpTheme(VdVl::StyleType /*type*/) const
{
    return CString();
}

VdVl::StyleType VdVlStyleManager::styleType(const AcDbObjectId& id) const
{
    AcDbObjectPointer<AcDbObject> object(id, AcDb::kForRead);
    if (object.openStatus() != Acad::eOk)
        return VdVl::kStyleNone;
    // The smart pointer keeps the object open for read while the overload examines it.
    return styleType(object.object());
}

VdVl::StyleType VdVlStyleManager::styleType(const AcDbObject* object) const
{
    using namespace vdVlStyleManager;
    if (object == nullptr)
        return VdVl::kStyleNone;
    if (isExactly<VdDbTreeNode>(object))
    {
        // The exact class test above makes this static cast valid.
        const CString key = static_cast<const VdDbTreeNode*>(object)->key();
        if (key == kVolumeRootKey)
            return VdVl::kStyleVolumeRoot;
        if (key == kMaterialSetKey)
            return VdVl::kStyleMaterialSet;
        return VdVl::kStyleNone;
    }
    if (isExactly<VdDbVolumeComputeMaterials>(object))
        return VdVl::kStyleComputeMaterials;
    if (isExactly<VdDbVolumeMaterialSet>(object))
        return VdVl::kStyleMaterialSet;
    return VdVl::kStyleNone;
}
