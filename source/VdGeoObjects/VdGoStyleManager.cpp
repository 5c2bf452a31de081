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
// the host's abort.
AcDbObjectId requiredEntryOf(const AcDbObjectId& node, const wchar_t* key, int line)
{
    AcDbObjectPointer<VdDbTreeNode> open(node, AcDb::kForRead);
    if (open.openStatus() != Acad::eOk)
    {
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
    using namespace vdGoStyleManager;
    switch (static_cast<int>(type))
    {
    case VdGo::kStyleRoot:
        return root(db);
    case VdGo::kStyleClassifier:
        return rootClassifier(db);
    case VdGo::kStyleClassGround:
        return rootClassGround(db);
    case VdGo::kStyleClassGeoindex:
        return rootClassGeoindex(db);
    case VdGo::kStyleElementRoot:
        return rootElement(db);
    case VdGo::kStyleBoreholeRoot:
        return rootBorehole(db);
    case VdGo::kStyleBoreholeViewRoot:
        return rootBoreholeView(db);
    case VdGo::kStyleLineRoot:
        return rootLine(db);
    case VdGo::kStyleSectionRoot:
        return rootSection(db);
    case VdGo::kStyleSectionViewRoot:
        return rootSectionView(db);
    default:
        break;
    }
    for (const Folder& folder : kFolders)
        if (folder.type == static_cast<int>(type))
        {
            const AcDbObjectId parent = styleRoot(static_cast<VdGo::StyleType>(folder.parent), db);
            return requiredEntryOf(parent, folder.key, __LINE__);
        }
    return AcDbObjectId::kNull;
}
