#include "VdPfStyleManager.h"

#include "VdDbTreeNode.h"
#include "vdstProductFunctions.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbObjectPointer.h"
#include "mfc/CString.h"

namespace vdPfStyleManager
{
// A node of the branch: its key and the kind of its parent node (0: the styles root).
struct Node
{
    VdPf::StyleType type;
    const wchar_t* key;
    VdPf::StyleType parent;
};

const Node kNodes[] = {
    {VdPf::kStyleProfileRoot, L"Profile", VdPf::kStyleNone},
    {VdPf::kStyleProfile, L"Profile_Object_Styles", VdPf::kStyleProfileRoot},
    {VdPf::kStyleLabelRoot, L"Profile_Label_Styles", VdPf::kStyleProfileRoot},
    {VdPf::kStyleLabelSet, L"Profile_Label_Set", VdPf::kStyleLabelRoot},
    {VdPf::kStyleLabelStation, L"Profile_Label_Station", VdPf::kStyleLabelRoot},
    {VdPf::kStyleLabelPVI, L"Profile_Label_PVI", VdPf::kStyleLabelRoot},
    {VdPf::kStyleLabelTangent, L"Profile_Label_Tangent", VdPf::kStyleLabelRoot},
    {VdPf::kStyleLabelCurve, L"Profile_Label_Curve", VdPf::kStyleLabelRoot},
    {VdPf::kStyleLabelHGP, L"Profile_Label_HGP", VdPf::kStyleLabelRoot},
    {VdPf::kStyleLabelVGP, L"Profile_Label_VGP", VdPf::kStyleLabelRoot},
    {VdPf::kStyleLabelStationData, L"Profile_Label_StationData", VdPf::kStyleLabelRoot},
    {VdPf::kStyleStationDataSet, L"Profile_Station_Data_Set", VdPf::kStyleProfileRoot},
    {VdPf::kStyleViewRoot, L"View", VdPf::kStyleNone},
    {VdPf::kStyleView, L"View_Object_Styles", VdPf::kStyleViewRoot},
    {VdPf::kStyleViewLabelRoot, L"View_Label_Styles", VdPf::kStyleViewRoot},
    {VdPf::kStyleViewLabelStationElevation, L"View_Label_StationElevation", VdPf::kStyleViewLabelRoot},
    {VdPf::kStyleViewLabelDepth, L"View_Label_Depth", VdPf::kStyleViewLabelRoot},
    {VdPf::kStyleBandRoot, L"View_Band_Styles", VdPf::kStyleViewRoot},
    {VdPf::kStyleBandSet, L"View_Band_Set", VdPf::kStyleBandRoot},
    {VdPf::kStyleBandProfile, L"View_Band_Profile", VdPf::kStyleBandRoot},
    {VdPf::kStyleBandVG, L"View_Band_VG", VdPf::kStyleBandRoot},
    {VdPf::kStyleBandHG, L"View_Band_HG", VdPf::kStyleBandRoot},
    {VdPf::kStyleBandSD, L"View_Band_SD", VdPf::kStyleBandRoot},
    {VdPf::kStyleBandError, L"View_Band_Error", VdPf::kStyleBandRoot},
};

const Node* node(VdPf::StyleType type)
{
    for (const Node& entry : kNodes)
        if (entry.type == type)
            return &entry;
    return nullptr;
}

// The entry of the key in the root opened for read; null when the root does not open.
AcDbObjectId rootEntry(AcDbDatabase* db, const wchar_t* key)
{
    AcDbObjectPointer<VdDbTreeNode> root(vdstGetStylesRoot(db), AcDb::kForRead);
    if (root.openStatus() != Acad::eOk)
        return AcDbObjectId::kNull;
    return root->at(CString(key));
}

// The entry of the key in a node that must open.
AcDbObjectId nodeEntry(const AcDbObjectId& nodeId, const wchar_t* key, int line)
{
    AcDbObjectPointer<VdDbTreeNode> parent(nodeId, AcDb::kForRead);
    if (parent.openStatus() != Acad::eOk)
    {
        vdstAbortOnStatus(L"VdPfStyleManager", line, parent.openStatus());
        return AcDbObjectId::kNull;
    }
    return parent->at(CString(key));
}
} // namespace vdPfStyleManager

VdPfStyleManager::~VdPfStyleManager() = default;

AcDbObjectId VdPfStyleManager::profileRoot(AcDbDatabase* db) const
{
    return vdPfStyleManager::rootEntry(db, L"Profile");
}

AcDbObjectId VdPfStyleManager::viewRoot(AcDbDatabase* db) const
{
    return vdPfStyleManager::rootEntry(db, L"View");
}

AcDbObjectId VdPfStyleManager::styleRoot(VdPf::StyleType type, AcDbDatabase* db) const
{
    if (type == VdPf::kStyleProfileRoot)
        return profileRoot(db);
    if (type == VdPf::kStyleViewRoot)
        return viewRoot(db);
    const vdPfStyleManager::Node* entry = vdPfStyleManager::node(type);
    if (entry == nullptr)
        return AcDbObjectId::kNull;
    return vdPfStyleManager::nodeEntry(styleRoot(entry->parent, db), entry->key, __LINE__);
}

AcDbObjectId VdPfStyleManager::styleStandard(VdPf::StyleType type, AcDbDatabase* db) const
{
    return vdPfStyleManager::nodeEntry(styleRoot(type, db), L"Стандартный", __LINE__);
}
