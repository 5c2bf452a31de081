#include "VdGoStyleManager.h"

#include "VdDbTreeNode.h"
#include "vdstProductFunctions.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbObjectPointer.h"

namespace vdGoStyleManager
{
// The entry of the key in the node; null when the node does not open or lacks the key.
AcDbObjectId entryOf(const AcDbObjectId& node, const wchar_t* key)
{
    if (node.isNull())
        return AcDbObjectId::kNull;
    AcDbObjectPointer<VdDbTreeNode> open(node, AcDb::kForRead);
    if (open.openStatus() != Acad::eOk)
        return AcDbObjectId::kNull;
    return open->at(CString(key));
}

// The entry of the key in a folder the operation needs: a folder that does not open ends in
// the host's abort (reported once: `aborted` tells the folders below not to report again).
AcDbObjectId requiredEntryOf(const AcDbObjectId& node, const wchar_t* key, int line, bool& aborted)
{
    if (aborted)
        return AcDbObjectId::kNull;
    AcDbObjectPointer<VdDbTreeNode> open(node, AcDb::kForRead);
    if (open.openStatus() != Acad::eOk)
    {
        aborted = true;
        vdstAbortOnStatus(L"VdGoStyleManager", line, open.openStatus());
        return AcDbObjectId::kNull;
    }
    return open->at(CString(key));
}

// A folder below the branch nodes: its parent type and its key.
struct Folder
{
    int type;
    int parent;
    const wchar_t* key;
};

constexpr Folder kFolders[] = {
    {21, 20, L"Element_Object_Styles"},
    {31, 30, L"Borehole_Object_Styles"},
    {32, 30, L"Borehole_Label_Styles"},
    {33, 32, L"Borehole_Label_Borehole"},
    {41, 40, L"Borehole_View_Object_Styles"},
    {42, 40, L"Borehole_View_Column_Styles"},
    {43, 42, L"Borehole_View_Column_Set"},
    {44, 42, L"Borehole_View_Column_Element"},
    {45, 42, L"Borehole_View_Column_Consistency"},
    {46, 42, L"Borehole_View_Column_Probe"},
    {47, 42, L"Borehole_View_Column_Aquifer"},
    {48, 42, L"Borehole_View_Column_Graph"},
    {51, 50, L"Line_Object_Styles"},
    {52, 50, L"Line_Label_Styles"},
    {53, 52, L"Line_Label_Line"},
    {61, 60, L"Section_Object_Styles"},
    {62, 60, L"Section_Label_Styles"},
    {63, 62, L"Section_Label_Borehole"},
    {64, 62, L"Section_Label_Element"},
    {65, 62, L"Section_Label_Probe"},
    {66, 62, L"Section_Label_Aquifer"},
    {71, 70, L"Section_View_Object_Styles"},
    {72, 70, L"Section_View_Label_Styles"},
    {73, 72, L"Section_View_Label_Point"},
    {74, 70, L"Section_View_Band_Styles"},
    {75, 74, L"Section_View_Band_Set"},
    {76, 74, L"Section_View_Band_Section"},
};
AcDbObjectId branchNode(int type, AcDbDatabase* db)
{
    switch (type)
    {
    case VdGo::kStyleRoot:
        return VdGoStyleManager::root(db);
    case VdGo::kStyleClassifier:
        return VdGoStyleManager::rootClassifier(db);
    case VdGo::kStyleClassGround:
        return VdGoStyleManager::rootClassGround(db);
    case VdGo::kStyleClassGeoindex:
        return VdGoStyleManager::rootClassGeoindex(db);
    case VdGo::kStyleElementRoot:
        return VdGoStyleManager::rootElement(db);
    case VdGo::kStyleBoreholeRoot:
        return VdGoStyleManager::rootBorehole(db);
    case VdGo::kStyleBoreholeViewRoot:
        return VdGoStyleManager::rootBoreholeView(db);
    case VdGo::kStyleLineRoot:
        return VdGoStyleManager::rootLine(db);
    case VdGo::kStyleSectionRoot:
        return VdGoStyleManager::rootSection(db);
    case VdGo::kStyleSectionViewRoot:
        return VdGoStyleManager::rootSectionView(db);
    default:
        return AcDbObjectId::kNull;
    }
}

bool isBranchNode(int type)
{
    for (int node : {1, 10, 12, 14, 20, 30, 40, 50, 60, 70})
        if (node == type)
            return true;
    return false;
}

// The folder of the type: a branch node through its accessor, a folder below through its
// parent, which it needs.
AcDbObjectId folderOf(int type, AcDbDatabase* db, bool& aborted)
{
    if (isBranchNode(type))
        return branchNode(type, db);
    for (const Folder& folder : kFolders)
        if (folder.type == type)
            return requiredEntryOf(folderOf(folder.parent, db, aborted), folder.key, __LINE__, aborted);
    return AcDbObjectId::kNull;
}
} // namespace vdGoStyleManager

VdGoStyleManager::~VdGoStyleManager() = default;

AcDbObjectId VdGoStyleManager::root(AcDbDatabase* db)
{
    return vdGoStyleManager::entryOf(vdstGetStylesRoot(db), L"Geology");
}

AcDbObjectId VdGoStyleManager::rootClassifier(AcDbDatabase* db)
{
    return vdGoStyleManager::entryOf(root(db), L"Classifier");
}

AcDbObjectId VdGoStyleManager::rootElement(AcDbDatabase* db)
{
    return vdGoStyleManager::entryOf(root(db), L"Element");
}

AcDbObjectId VdGoStyleManager::rootBorehole(AcDbDatabase* db)
{
    return vdGoStyleManager::entryOf(root(db), L"Borehole");
}

AcDbObjectId VdGoStyleManager::rootBoreholeView(AcDbDatabase* db)
{
    return vdGoStyleManager::entryOf(root(db), L"Borehole_View");
}

AcDbObjectId VdGoStyleManager::rootLine(AcDbDatabase* db)
{
    return vdGoStyleManager::entryOf(root(db), L"Sample_Line");
}

AcDbObjectId VdGoStyleManager::rootSection(AcDbDatabase* db)
{
    return vdGoStyleManager::entryOf(root(db), L"Section");
}

AcDbObjectId VdGoStyleManager::rootSectionView(AcDbDatabase* db)
{
    return vdGoStyleManager::entryOf(root(db), L"Section_View");
}

AcDbObjectId VdGoStyleManager::rootClassGround(AcDbDatabase* db)
{
    return vdGoStyleManager::entryOf(rootClassifier(db), L"Class_Ground");
}

AcDbObjectId VdGoStyleManager::rootClassGeoindex(AcDbDatabase* db)
{
    return vdGoStyleManager::entryOf(rootClassifier(db), L"Class_Geoindex");
}

AcDbObjectId VdGoStyleManager::styleRoot(VdGo::StyleType type, AcDbDatabase* db)
{
    bool aborted = false;
    return vdGoStyleManager::folderOf(static_cast<int>(type), db, aborted);
}
