#include "VdScStyleManager.h"

#include "VdDbTreeNode.h"
#include "vdstProductFunctions.h"

#include "db/AcDbObjectPointer.h"
#include "mfc/CString.h"

namespace vdScStyleManager
{
// A node of the tree below the three roots: its kind, its key and its parent's kind.
struct Node
{
    VdSc::StyleType type;
    const wchar_t* key;
    VdSc::StyleType parent;
};

// The nodes below the three roots. Kinds 43 and 53 exist only in older drawings and are not
// looked up.
constexpr Node kNodes[] = {
    {VdSc::kStyleLineObject, L"Line_Object_Styles", VdSc::kStyleLineRoot},
    {VdSc::kStyleLineLabelRoot, L"Line_Label_Styles", VdSc::kStyleLineRoot},
    {VdSc::kStyleLineLabelLine, L"Line_Label_Line", VdSc::kStyleLineLabelRoot},
    {VdSc::kStyleSectionStyleSet, L"Section_Style_Sets", VdSc::kStyleSectionRoot},
    {VdSc::kStyleSectionLabelSet, L"Section_Label_Set", VdSc::kStyleSectionLabelRoot},
    {VdSc::kStyleSectionObjectRoot, L"Section_Object_Styles", VdSc::kStyleSectionRoot},
    {VdSc::kStyleSectionObjectPoint, L"Section_Object_Point", VdSc::kStyleSectionObjectRoot},
    {VdSc::kStyleSectionObjectSection, L"Section_Object_Section", VdSc::kStyleSectionObjectRoot},
    {VdSc::kStyleSectionLabelRoot, L"Section_Label_Styles", VdSc::kStyleSectionRoot},
    {VdSc::kStyleSectionLabelPoint, L"Section_Label_Point", VdSc::kStyleSectionLabelRoot},
    {VdSc::kStyleSectionLabelSurface, L"Section_Label_Surface", VdSc::kStyleSectionLabelRoot},
    {VdSc::kStyleSectionLabelOffset, L"Section_Label_Offset", VdSc::kStyleSectionLabelRoot},
    {VdSc::kStyleViewObject, L"View_Object_Styles", VdSc::kStyleViewRoot},
    {VdSc::kStyleViewGroupPlot, L"View_GroupPlot_Styles", VdSc::kStyleViewRoot},
    {VdSc::kStyleViewLabelRoot, L"View_Label_Styles", VdSc::kStyleViewRoot},
    {VdSc::kStyleViewLabelOffsetElevation, L"View_Label_OffsetElevation", VdSc::kStyleViewLabelRoot},
    {VdSc::kStyleViewLabelGrade, L"View_Label_Grade", VdSc::kStyleViewLabelRoot},
    {VdSc::kStyleViewLabelAlignment, L"View_Label_Alignment", VdSc::kStyleViewLabelRoot},
    {VdSc::kStyleViewLabelIntertrack, L"View_Label_Intertrack", VdSc::kStyleViewLabelRoot},
    {VdSc::kStyleViewLabelProjection, L"View_Label_Projection", VdSc::kStyleViewLabelRoot},
    {VdSc::kStyleViewBandRoot, L"View_Band_Styles", VdSc::kStyleViewRoot},
    {VdSc::kStyleViewBandSet, L"View_Band_Set", VdSc::kStyleViewBandRoot},
    {VdSc::kStyleViewBandSection, L"View_Band_Section", VdSc::kStyleViewBandRoot},
    {VdSc::kStyleViewBandSegment, L"View_Band_Segment", VdSc::kStyleViewBandRoot},
};

const Node* node(VdSc::StyleType type)
{
    for (const Node& entry : kNodes)
        if (entry.type == type)
            return &entry;
    return nullptr;
}

// The entry of the key in the node opened for read; null when the node does not open or has
// no such entry.
AcDbObjectId entryOf(const AcDbObjectId& nodeId, const wchar_t* key)
{
    if (nodeId.isNull())
        return AcDbObjectId::kNull;
    AcDbObjectPointer<VdDbTreeNode> parent(nodeId, AcDb::kForRead);
    if (parent.openStatus() != Acad::eOk)
        return AcDbObjectId::kNull;
    AcDbObjectId id;
    if (parent->at(CString(key), id) == 0)
        return AcDbObjectId::kNull;
    return id;
}
} // namespace vdScStyleManager

VdScStyleManager::~VdScStyleManager() = default;

AcDbObjectId VdScStyleManager::lineRoot(AcDbDatabase* db)
{
    return vdScStyleManager::entryOf(vdstGetStylesRoot(db), L"Sample_Line");
}

AcDbObjectId VdScStyleManager::sectionRoot(AcDbDatabase* db)
{
    return vdScStyleManager::entryOf(vdstGetStylesRoot(db), L"Section");
}

AcDbObjectId VdScStyleManager::viewRoot(AcDbDatabase* db)
{
    return vdScStyleManager::entryOf(vdstGetStylesRoot(db), L"Section_View");
}

AcDbObjectId VdScStyleManager::styleRoot(VdSc::StyleType type, AcDbDatabase* db)
{
    switch (type)
    {
    case VdSc::kStyleLineRoot:
        return lineRoot(db);
    case VdSc::kStyleSectionRoot:
        return sectionRoot(db);
    case VdSc::kStyleViewRoot:
        return viewRoot(db);
    default:
        break;
    }
    const vdScStyleManager::Node* entry = vdScStyleManager::node(type);
    if (entry == nullptr)
        return AcDbObjectId::kNull;
    return vdScStyleManager::entryOf(styleRoot(entry->parent, db), entry->key);
}

AcDbObjectId VdScStyleManager::styleStandard(VdSc::StyleType type, AcDbDatabase* db)
{
    return vdScStyleManager::entryOf(styleRoot(type, db), L"Стандартный");
}

AcDbObjectId VdScStyleManager::settings(AcDbDatabase* db)
{
    return vdScStyleManager::entryOf(lineRoot(db), L"Section_Settings");
}
