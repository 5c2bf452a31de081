/*
 * Resolves a style kind to the id of its folder by walking down from the drawing's styles root,
 * and from there to named entries such as the standard style or the settings. One table holds the
 * branch as type, key and parent; nodeOf recurses through it, and entryOf opens each node for read
 * to look up the next key. A missing link anywhere yields the null id, which simply passes through
 * the remaining steps. Nothing is cached, so each lookup walks the tree again and leaves no node
 * open.
 */
#include "VdCrStyleManager.h"

#include "VdDbTreeNode.h"
#include "vdstProductFunctions.h"

#include "db/AcDbObjectPointer.h"

namespace vdCrStyleManager
{
// A node of the branch: its type, its key and its parent's type (0 for "Corridor_root", whose
// parent is the styles root).
struct Node
{
    VdCr::StyleType type;
    const wchar_t* key;
    int parent;
};

// Each nonzero parent needs a row of its own and each chain must end at 0: a parent without a row
// gives the null id, and a cycle would recurse without end. createDatabase and styleType spell out
// the same keys, so a key changed here must change there too.
constexpr Node kNodes[] = {
    {VdCr::kStyleRoot, L"Corridor_root", 0},
    {VdCr::kStyleCommon, L"Common", VdCr::kStyleRoot},
    {VdCr::kStyleSet, L"Style_Set", VdCr::kStyleCommon},
    {VdCr::kStyleObject, L"Object", VdCr::kStyleCommon},
    {VdCr::kStyleObjectPoint, L"Object_Point_Style", VdCr::kStyleObject},
    {VdCr::kStyleObjectLink, L"Object_Link_Style", VdCr::kStyleObject},
    {VdCr::kStyleObjectShape, L"Object_Shape_Style", VdCr::kStyleObject},
    {VdCr::kStyleLabel, L"Label", VdCr::kStyleCommon},
    {VdCr::kStyleLabelPoint, L"Label_Point_Style", VdCr::kStyleLabel},
    {VdCr::kStyleLabelLink, L"Label_Link_Style", VdCr::kStyleLabel},
    {VdCr::kStyleLabelShape, L"Label_Shape_Style", VdCr::kStyleLabel},
    {VdCr::kStyleSurfaceDesc, L"Surface_description", VdCr::kStyleRoot},
    {VdCr::kStyleSlope, L"Object_Slope_Style", VdCr::kStyleSurfaceDesc},
    {VdCr::kStyleSurfaceDescObject, L"Object_Surface_Desc_Style", VdCr::kStyleSurfaceDesc},
    {VdCr::kStyleAssemblyRoot, L"Assembly", VdCr::kStyleRoot},
    {VdCr::kStyleAssembly, L"Assembly_style", VdCr::kStyleAssemblyRoot},
};

const Node* node(int type)
{
    for (const Node& entry : kNodes)
        if (entry.type == type)
            return &entry;
    return nullptr;
}

// The entry of the key in the node opened for read; null when the node is null, does not open
// or has no such entry.
AcDbObjectId entryOf(const AcDbObjectId& nodeId, const wchar_t* key)
{
    if (nodeId.isNull())
        return AcDbObjectId::kNull;
    // The pointer object closes the node on return, so a walk holds only one node open at a time.
    AcDbObjectPointer<VdDbTreeNode> parent(nodeId, AcDb::kForRead);
    if (parent.openStatus() != Acad::eOk)
        return AcDbObjectId::kNull;
    AcDbObjectId id;
    if (parent->at(CString(key), id) == 0)
        return AcDbObjectId::kNull;
    return id;
}

// The node of the type found from the styles root down; each step opens its parent. The
// branch is at most four deep, so the walk is short.
AcDbObjectId nodeOf(int type, AcDbDatabase* db)
{
    const Node* entry = node(type);
    if (entry == nullptr)
        return AcDbObjectId::kNull;
    // For kStyleObjectPoint this asks for kStyleObject, then kStyleCommon, then kStyleRoot, whose
    // parent 0 takes the styles root. The keys are then looked up on the way back: Corridor_root,
    // Common, Object, Object_Point_Style.
    const AcDbObjectId parent = entry->parent == 0 ? vdstGetStylesRoot(db) : nodeOf(entry->parent, db);
    return entryOf(parent, entry->key);
}
} // namespace vdCrStyleManager

VdCrStyleManager::~VdCrStyleManager() = default;

AcDbObjectId VdCrStyleManager::root(AcDbDatabase* db) const
{
    return vdCrStyleManager::nodeOf(VdCr::kStyleRoot, db);
}

AcDbObjectId VdCrStyleManager::rootCommon(AcDbDatabase* db) const
{
    return vdCrStyleManager::nodeOf(VdCr::kStyleCommon, db);
}

AcDbObjectId VdCrStyleManager::rootSurfaceDesc(AcDbDatabase* db) const
{
    return vdCrStyleManager::nodeOf(VdCr::kStyleSurfaceDesc, db);
}

AcDbObjectId VdCrStyleManager::rootAssembly(AcDbDatabase* db) const
{
    return vdCrStyleManager::nodeOf(VdCr::kStyleAssemblyRoot, db);
}

AcDbObjectId VdCrStyleManager::rootObjects(AcDbDatabase* db) const
{
    return vdCrStyleManager::nodeOf(VdCr::kStyleObject, db);
}

AcDbObjectId VdCrStyleManager::rootLabels(AcDbDatabase* db) const
{
    return vdCrStyleManager::nodeOf(VdCr::kStyleLabel, db);
}

AcDbObjectId VdCrStyleManager::rootStyleSet(AcDbDatabase* db) const
{
    return styleRoot(VdCr::kStyleSet, db);
}

AcDbObjectId VdCrStyleManager::rootAssemblyStyle(AcDbDatabase* db) const
{
    return styleRoot(VdCr::kStyleAssembly, db);
}

AcDbObjectId VdCrStyleManager::styleRoot(VdCr::StyleType type, AcDbDatabase* db) const
{
    return vdCrStyleManager::nodeOf(type, db);
}

AcDbObjectId VdCrStyleManager::styleStandard(VdCr::StyleType type, AcDbDatabase* db) const
{
    // Must equal kStandard, the name createDatabase enters the styles under, or the lookup finds
    // nothing.
    return vdCrStyleManager::entryOf(styleRoot(type, db), L"Стандартный");
}

AcDbObjectId VdCrStyleManager::settings(AcDbDatabase* db) const
{
    return vdCrStyleManager::entryOf(root(db), L"Corridor_Settings");
}

CString VdCrStyleManager::styleTypeString(VdCr::StyleType type) const
{
    // addStyles also stores this text in the styles it makes, so it reaches the drawing and not
    // only the screen.
    switch (type)
    {
    case VdCr::kStyleSet:
        return L"Базовый стиль";
    case VdCr::kStyleObjectPoint:
        return L"Стиль объекта точка";
    case VdCr::kStyleObjectLink:
        return L"Стиль объекта звено";
    case VdCr::kStyleObjectShape:
        return L"Стиль объекта фигура";
    case VdCr::kStyleLabelPoint:
        return L"Стиль подписи точка";
    case VdCr::kStyleLabelLink:
        return L"Стиль подписи звено";
    case VdCr::kStyleLabelShape:
        return L"Стиль подписи фигура";
    case VdCr::kStyleSlope:
        return L"Стиль объекта откос";
    case VdCr::kStyleSurfaceDescObject:
        return L"Стиль объекта описание поверхности";
    case VdCr::kStyleAssembly:
        return L"Стиль конструкции";
    // Folder kinds such as kStyleCommon or kStyleLabel end here too.
    default:
        return L"Неизвестный стиль";
    }
}

CString VdCrStyleManager::styleHelpTheme(VdCr::StyleType /*type*/) const
{
    return CString();
}
