#include "VdAgStyleManager.h"

#include "VdDbSettingsAlignment.h"
#include "VdDbTreeNode.h"
#include "vdstProductFunctions.h"

#include "db/AcDbObjectPointer.h"
#include "rx/acrxAbort.h"

namespace vdAgStyleManager
{
struct KindRecord
{
    VdAg::StyleType type;
    const wchar_t* key;
    const wchar_t* typeString; // null: "Неизвестный стиль"
    const wchar_t* helpTheme;  // null: no topic
};

const KindRecord kKinds[] = {
    {VdAg::kStyleAlignmentRoot, L"Alignment", nullptr, nullptr},
    {VdAg::kStyleAlignment, L"Alignment_Object_Styles", L"Стиль трассы", L"vardino.chm::/trass_style.htm"},
    {VdAg::kStyleLabelRoot, L"Alignment_Label_Styles", nullptr, nullptr},
    {VdAg::kStyleLabelSet, L"Alignment_Label_Set", L"Набор подписей трассы", L"vardino.chm::/trass_podp1.htm"},
    {VdAg::kStyleLabelStation, L"Alignment_Label_Station", L"Стиль подписей трассы - Пикет",
     L"vardino.chm::/trass_podp1.htm"},
    {VdAg::kStyleLabelHGP, L"Alignment_Label_HGP", L"Стиль подписей трассы - Точка геометрии",
     L"vardino.chm::/trass_podp1.htm"},
    {VdAg::kStyleLabelPI, L"Alignment_Label_PI", L"Стиль подписей трассы - Вершина угла", L"vardino.chm::/ugol_tr.htm"},
    {VdAg::kStyleLabelEquation, L"Alignment_Label_Equation", L"Стиль подписей трассы - Резаный пикет",
     L"vardino.chm::/trass_podp1.htm"},
    {VdAg::kStyleLabelProfileVGP, L"Alignment_Label_Profile_VGP",
     L"Стиль подписей трассы - Профиль - Точка геометрии", L"vardino.chm::/trass_podp1.htm"},
    {VdAg::kStyleLabelProfilePVI, L"Alignment_Label_Profile_PVI",
     L"Стиль подписей трассы - Профиль - Уклоноуказатель", L"vardino.chm::/trass_podp1.htm"},
    {VdAg::kStyleLabelSO, L"Alignment_Label_SO", L"Стиль подписей трассы - Пикет - Смещение",
     L"vardino.chm::/trass_podp2.htm"},
    {VdAg::kStyleLabelPointOn, L"Alignment_Label_Point_On", L"Стиль подписей трассы - Точка на трассе",
     L"vardino.chm::/point_tr.htm"},
    {VdAg::kStyleLabelTangent, L"Alignment_Label_Tangent", L"Стиль подписей трассы - Прямая",
     L"vardino.chm::/segm_tr.htm"},
    {VdAg::kStyleLabelCurve, L"Alignment_Label_Curve", L"Стиль подписей трассы - Кривая", L"vardino.chm::/segm_tr.htm"},
    {VdAg::kStyleLabelSpiral, L"Alignment_Label_Spiral", L"Стиль подписей трассы - Клотоида",
     L"vardino.chm::/segm_tr.htm"},
    {VdAg::kStyleLabelBreak, L"Alignment_Label_Break", L"Стиль подписей трассы - Излом", L"vardino.chm::/segm_tr.htm"},
    {VdAg::kStyleError, L"Alignment_Error_Styles", L"Стиль отображения нарушений трассы",
     L"vardino.chm::/trass_error.htm"},
    {VdAg::kStyleCorridorRoot, L"Corridor", nullptr, nullptr},
    {VdAg::kStyleCorridorSet, L"Corridor_Style_Set", L"Набор стилей коридора", L"vardino.chm::/style_corridor.htm"},
    {VdAg::kStyleCorridorPolyline, L"Corridor_Polyline", L"Стиль объекта коридора - Струна",
     L"vardino.chm::/style_corridor.htm"},
    {VdAg::kStyleCorridorSurface, L"Corridor_Surface", L"Стиль объекта коридора - Поверхность",
     L"vardino.chm::/style_corridor.htm"}};

const KindRecord* findKind(VdAg::StyleType type)
{
    for (const KindRecord& kind : kKinds)
        if (kind.type == type)
            return &kind;
    return nullptr;
}

// The entry of the key in the node opened for read; null when the key is absent. A node that
// does not open (a null id included) is fatal.
AcDbObjectId entryOf(const AcDbObjectId& nodeId, const wchar_t* key, int line)
{
    AcDbObjectPointer<VdDbTreeNode> node(nodeId, AcDb::kForRead);
    if (node.openStatus() != Acad::eOk)
    {
        VdAgStyleManager::abortOnStatus(line, node.openStatus());
        return AcDbObjectId::kNull;
    }
    return node->at(CString(key));
}

// The entry of the key in the root opened for read; null when the root does not open.
AcDbObjectId rootEntry(const AcDbObjectId& rootId, const wchar_t* key)
{
    AcDbObjectPointer<VdDbTreeNode> root(rootId, AcDb::kForRead);
    if (root.openStatus() != Acad::eOk)
        return AcDbObjectId::kNull;
    return root->at(CString(key));
}
} // namespace vdAgStyleManager

VdAgStyleManager::~VdAgStyleManager() = default;

void VdAgStyleManager::abortOnStatus(int line, Acad::ErrorStatus status)
{
    acrx_abort(ACRX_T("!%s@%d: %s"), ACRX_T("VdAgStyleManager"), line, acadErrorStatusText(status));
}

const wchar_t* VdAgStyleManager::styleKey(VdAg::StyleType type)
{
    const vdAgStyleManager::KindRecord* kind = vdAgStyleManager::findKind(type);
    return kind != nullptr ? kind->key : nullptr;
}

CString VdAgStyleManager::styleTypeString(VdAg::StyleType type) const
{
    const vdAgStyleManager::KindRecord* kind = vdAgStyleManager::findKind(type);
    return kind != nullptr && kind->typeString != nullptr ? CString(kind->typeString) : CString(L"Неизвестный стиль");
}

CString VdAgStyleManager::styleHelpTheme(VdAg::StyleType type) const
{
    const vdAgStyleManager::KindRecord* kind = vdAgStyleManager::findKind(type);
    return kind != nullptr && kind->helpTheme != nullptr ? CString(kind->helpTheme) : CString();
}

AcDbObjectId VdAgStyleManager::alignmentRoot(AcDbDatabase* db) const
{
    return vdAgStyleManager::rootEntry(vdstGetStylesRoot(db), L"Alignment");
}

AcDbObjectId VdAgStyleManager::corridorRoot(AcDbDatabase* db) const
{
    return vdAgStyleManager::rootEntry(vdstGetStylesRoot(db), L"Corridor");
}

AcDbObjectId VdAgStyleManager::settings(AcDbDatabase* db) const
{
    return vdAgStyleManager::rootEntry(alignmentRoot(db), L"Alignment_Settings");
}

AcDbObjectId VdAgStyleManager::styleRoot(VdAg::StyleType type, AcDbDatabase* db) const
{
    const wchar_t* key = styleKey(type);
    if (type == VdAg::kStyleAlignmentRoot)
        return alignmentRoot(db);
    if (type == VdAg::kStyleCorridorRoot)
        return corridorRoot(db);
    if (type == VdAg::kStyleAlignment || type == VdAg::kStyleLabelRoot || type == VdAg::kStyleError)
        return vdAgStyleManager::entryOf(alignmentRoot(db), key, __LINE__);
    if (type >= VdAg::kStyleLabelSet && type <= VdAg::kStyleLabelBreak)
        return vdAgStyleManager::entryOf(styleRoot(VdAg::kStyleLabelRoot, db), key, __LINE__);
    if (type >= VdAg::kStyleCorridorSet && type <= VdAg::kStyleCorridorSurface)
        return vdAgStyleManager::entryOf(corridorRoot(db), key, __LINE__);
    return AcDbObjectId::kNull;
}

AcDbObjectId VdAgStyleManager::styleStandard(VdAg::StyleType type, AcDbDatabase* db) const
{
    return styleByName(type, CString(L"Стандартный"), db);
}

AcDbObjectId VdAgStyleManager::styleByName(VdAg::StyleType type, const CString& name, AcDbDatabase* db) const
{
    return vdAgStyleManager::entryOf(styleRoot(type, db), name, __LINE__);
}

AcDbObjectId VdAgStyleManager::styleDefault(VdAg::StyleType type, AcDbDatabase* db) const
{
    AcDbObjectPointer<VdDbSettingsAlignment> settingsObject(settings(db), AcDb::kForRead);
    if (settingsObject.openStatus() != Acad::eOk)
    {
        abortOnStatus(__LINE__, settingsObject.openStatus());
        return AcDbObjectId::kNull;
    }
    return settingsObject->styleId(type);
}
