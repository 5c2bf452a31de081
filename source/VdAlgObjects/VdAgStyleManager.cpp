#include "VdAgStyleManager.h"

#include "VdAgConstants.h"
#include "VdDbSettingsAlignment.h"
#include "VdDbTreeNode.h"
#include "vdstProductFunctions.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"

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
        vdstAbortOnStatus(L"VdAgStyleManager", line, node.openStatus());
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
// The folder captions, by kind.
struct FolderRecord
{
    VdAg::StyleType type;
    const wchar_t* caption;
};

const FolderRecord kLabelFolders[] = {
    {VdAg::kStyleLabelSet, L"Наборы подписей"},
    {VdAg::kStyleLabelStation, L"Пикет"},
    {VdAg::kStyleLabelHGP, L"Точка геометрии"},
    {VdAg::kStyleLabelPI, L"Вершина угла"},
    {VdAg::kStyleLabelEquation, L"Резаный пикет"},
    {VdAg::kStyleLabelProfileVGP, L"Профиль - Точка геометрии"},
    {VdAg::kStyleLabelProfilePVI, L"Профиль - Уклоноуказатель"},
    {VdAg::kStyleLabelSO, L"Пикет - Смещение"},
    {VdAg::kStyleLabelPointOn, L"Точка на трассе"},
    {VdAg::kStyleLabelTangent, L"Прямая"},
    {VdAg::kStyleLabelCurve, L"Кривая"},
    {VdAg::kStyleLabelSpiral, L"Клотоида"},
    {VdAg::kStyleLabelBreak, L"Излом"}};

const FolderRecord kCorridorFolders[] = {{VdAg::kStyleCorridorSet, L"Набор стилей"},
                                         {VdAg::kStyleCorridorPolyline, L"Стили струн"},
                                         {VdAg::kStyleCorridorSurface, L"Стили поверхностей"}};

constexpr const wchar_t* kErrorCaption = L"Контроль нарушений";

AcDbObjectId createFolder(VdDbTreeNode* parent, VdAg::StyleType type, const wchar_t* caption, int sort,
                          int index = -1)
{
    return parent->create(CString(VdAgStyleManager::styleKey(type)), caption, 0, sort, index);
}

// A fresh alignment branch under the open styles root (which is closed here): the node, its
// three folders and the label folders. 0 when a new node cannot be opened.
int createAlignmentBranch(VdDbTreeNode* root)
{
    const AcDbObjectId alignmentId = createFolder(root, VdAg::kStyleAlignmentRoot, L"Трасса", 0);
    root->close();
    AcDbObjectPointer<VdDbTreeNode> alignment(alignmentId, AcDb::kForWrite);
    if (alignment.openStatus() != Acad::eOk)
        return 0;
    createFolder(alignment.object(), VdAg::kStyleAlignment, L"Стили трассы", 1);
    const AcDbObjectId labelsId = createFolder(alignment.object(), VdAg::kStyleLabelRoot, L"Стили подписей", 0);
    createFolder(alignment.object(), VdAg::kStyleError, kErrorCaption, 1);
    alignment.close();
    AcDbObjectPointer<VdDbTreeNode> labels(labelsId, AcDb::kForWrite);
    if (labels.openStatus() != Acad::eOk)
        return 0;
    for (const FolderRecord& folder : kLabelFolders)
        createFolder(labels.object(), folder.type, folder.caption, 1);
    return 1;
}

// An alignment branch of an earlier layout gains the profile, point-on and break label folders
// (before the profile folders existed) and the design-check folder. 0 when the alignment node
// or its label folder cannot be opened.
int completeAlignmentBranch(const AcDbObjectId& alignmentId)
{
    AcDbObjectId labelsId;
    AcDbObjectId errorsId;
    {
        AcDbObjectPointer<VdDbTreeNode> alignment(alignmentId, AcDb::kForRead);
        if (alignment.openStatus() != Acad::eOk)
            return 0;
        labelsId = alignment->at(CString(VdAgStyleManager::styleKey(VdAg::kStyleLabelRoot)));
        errorsId = alignment->at(CString(VdAgStyleManager::styleKey(VdAg::kStyleError)));
    }
    {
        AcDbObjectPointer<VdDbTreeNode> labels(labelsId, AcDb::kForWrite);
        if (labels.openStatus() != Acad::eOk)
            return 0;
        if (!labels->isKeyExist(CString(VdAgStyleManager::styleKey(VdAg::kStyleLabelProfileVGP))))
        {
            // Positions count from 0 and reproduce the order of the fresh layout.
            createFolder(labels.object(), VdAg::kStyleLabelProfileVGP, L"Профиль - Точка геометрии", 1, 5);
            createFolder(labels.object(), VdAg::kStyleLabelProfilePVI, L"Профиль - Уклоноуказатель", 1, 6);
            createFolder(labels.object(), VdAg::kStyleLabelPointOn, L"Точка на трассе", 1, 8);
            createFolder(labels.object(), VdAg::kStyleLabelBreak, L"Излом", 1);
        }
    }
    if (errorsId.isNull())
    {
        AcDbObjectPointer<VdDbTreeNode> alignment(alignmentId, AcDb::kForWrite);
        if (alignment.openStatus() == Acad::eOk)
            createFolder(alignment.object(), VdAg::kStyleError, kErrorCaption, 1);
    }
    return 1;
}
} // namespace vdAgStyleManager

VdAgStyleManager::~VdAgStyleManager() = default;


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
    return styleByName(type, g_strAgStandard, db);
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
        vdstAbortOnStatus(L"VdAgStyleManager", __LINE__, settingsObject.openStatus());
        return AcDbObjectId::kNull;
    }
    return settingsObject->styleId(type);
}

int VdAgStyleManager::createDatabase(AcDbDatabase* db) const
{
    {
        AcDbObjectPointer<VdDbTreeNode> root(vdstGetStylesRoot(db), AcDb::kForWrite);
        if (root.openStatus() != Acad::eOk)
            return 0;
        const AcDbObjectId alignmentId = root->at(CString(styleKey(VdAg::kStyleAlignmentRoot)));
        if (alignmentId.isNull())
        {
            VdDbTreeNode* node = nullptr;
            root.release(node);
            if (vdAgStyleManager::createAlignmentBranch(node) == 0)
                return 0;
        }
        else
        {
            root.close();
            if (vdAgStyleManager::completeAlignmentBranch(alignmentId) == 0)
                return 0;
        }
    }
    {
        AcDbObjectPointer<VdDbTreeNode> root(vdstGetStylesRoot(db), AcDb::kForWrite);
        if (root.openStatus() != Acad::eOk)
            return 0;
        if (root->at(CString(styleKey(VdAg::kStyleCorridorRoot))).isNull())
        {
            const AcDbObjectId corridorId = vdAgStyleManager::createFolder(root.object(), VdAg::kStyleCorridorRoot,
                                                                           L"Коридор", 0);
            root.close();
            AcDbObjectPointer<VdDbTreeNode> corridor(corridorId, AcDb::kForWrite);
            if (corridor.openStatus() != Acad::eOk)
                return 0;
            for (const vdAgStyleManager::FolderRecord& folder : vdAgStyleManager::kCorridorFolders)
                vdAgStyleManager::createFolder(corridor.object(), folder.type, folder.caption, 1);
        }
    }
    AcDbObjectPointer<VdDbTreeNode> alignment(alignmentRoot(db), AcDb::kForRead);
    if (alignment.openStatus() != Acad::eOk)
        return 0;
    const CString settingsKey(L"Alignment_Settings");
    if (!alignment->isKeyExist(settingsKey))
    {
        auto* settingsObject = new VdDbSettingsAlignment(db);
        // The defaults name the standard style of every kind, so the folders come first.
        settingsObject->createDefault(db);
        AcDbObjectId settingsId;
        if (db->addAcDbObject(settingsId, settingsObject) != Acad::eOk)
        {
            delete settingsObject;
            return 0;
        }
        settingsObject->close();
        if (alignment->upgradeOpen() != Acad::eOk)
            return 0;
        alignment->setAt(settingsKey, settingsId, true);
    }
    return 1;
}
