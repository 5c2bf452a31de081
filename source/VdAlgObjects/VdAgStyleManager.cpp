/*
 * Builds and looks up the alignment and corridor branches of a drawing's style tree. A table ties
 * each style kind to the key of its folder, and lookups walk from the styles root down through
 * those keys. createDatabase makes the folders, fills them through the creators, which share
 * addStyle, and adds the settings last, because those name styles that must already exist. The
 * creators find their folder by walking the tree again, so a node held open for write has to be
 * closed before a creator that passes through it is called.
 */
#include "VdAgStyleManager.h"

#include "VdAgConstants.h"
#include "VdDbAlignmentErrorStyle.h"
#include "VdDbAlignmentLabelSet.h"
#include "VdDbAlignmentStyle.h"
#include "VdDbCorridorStylePolyline.h"
#include "VdDbCorridorStyleSet.h"
#include "VdDbCorridorStyleSurface.h"
#include "VdDbLabelStyle.h"
#include "VdDbSettingsAlignment.h"
#include "VdDbTreeNode.h"
#include "VdRsLabelEntityText.h"
#include "vdstProductFunctions.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"

namespace vdAgStyleManager
{
// One row ties a style kind to its folder key, the type string stamped on new styles and the help
// topic.
struct KindRecord
{
    VdAg::StyleType type;
    const wchar_t* key;
    const wchar_t* typeString; // null: "Неизвестный стиль"
    const wchar_t* helpTheme;  // null: no topic
};

// The keys are stored in drawings as node keys, so changing one here makes the folder of an
// existing drawing impossible to find. styleType also reads them the other way, from key to kind,
// which works because no two rows share a key.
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

// A kind without a row gives null, and each caller turns that into its own fallback: a null key,
// the unknown type string or an empty help topic.
const KindRecord* findKind(VdAg::StyleType type)
{
    for (const KindRecord& kind : kKinds)
        if (kind.type == type)
            return &kind;
    return nullptr;
}

// The entry of the key in the node opened for read; null when the key is absent. A missing
// node (a null id) is fatal; one that exists but does not open (a damaged drawing) answers
// null.
AcDbObjectId entryOf(const AcDbObjectId& nodeId, const wchar_t* key, int line)
{
    // The smart pointer closes the node on return, so a walk down the tree holds one node open at
    // a time.
    AcDbObjectPointer<VdDbTreeNode> node(nodeId, AcDb::kForRead);
    if (node.openStatus() != Acad::eOk)
    {
        // The line comes from the caller's __LINE__, so the report tells which lookup met the
        // missing node.
        if (nodeId.isNull())
            vdstAbortOnStatus(L"VdAgStyleManager", line, node.openStatus());
        return AcDbObjectId::kNull;
    }
    return node->at(CString(key));
}

// The entry of the key in the root opened for read; null when the root does not open.
AcDbObjectId rootEntry(const AcDbObjectId& rootId, const wchar_t* key)
{
    // Unlike entryOf, a null root id is not fatal here. Lookups can therefore be chained on a
    // drawing that has no branch yet: the null simply passes through.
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

// The order here is the order of the folders in a new drawing. The positions that createDatabase
// uses when it adds folders to an existing branch are counted in this list, so a new row in the
// middle means changing them too.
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
// settings() spells the same key as a literal; the two must stay equal or the stored settings will
// not be found.
const CString kSettingsKey = L"Alignment_Settings";

// The key comes from the kind table, so that later lookups by kind find the folder. An index of -1
// gives no particular position.
AcDbObjectId createFolder(VdDbTreeNode* parent, VdAg::StyleType type, const wchar_t* caption, int sort,
                          int index = -1)
{
    return parent->create(CString(VdAgStyleManager::styleKey(type)), caption, 0, sort, index);
}

const wchar_t* labelFolderCaption(VdAg::StyleType type)
{
    // Only label folders have captions here; any other kind gives an empty one.
    for (const FolderRecord& folder : kLabelFolders)
        if (folder.type == type)
            return folder.caption;
    return L"";
}

// Adds the style made by `make` to the database under the name in the folder of the kind,
// with the kind's type string and a creation stamp. Nothing is made when the folder does not
// open or holds the name; a style the database refuses is deleted. The new id or null.
template <class Make>
AcDbObjectId addStyle(const VdAgStyleManager& manager, VdAg::StyleType type, const CString& name, AcDbDatabase* db,
                      Make make)
{
    // The folder stays open for write until the function returns. While make() runs it cannot be
    // opened again, even for read, so a maker must not look anything up in the folder it is making
    // a style for.
    AcDbObjectPointer<VdDbTreeNode> folder(manager.styleRoot(type, db), AcDb::kForWrite);
    if (folder.openStatus() != Acad::eOk || folder->isKeyExist(name))
        return AcDbObjectId::kNull;
    VdDbStyleObject* style = make();
    if (style == nullptr)
        return AcDbObjectId::kNull;
    // Label style builders already receive the name, so for their styles there is normally nothing
    // to set.
    if (style->name() != name)
        style->setName(name);
    style->setTypeString(manager.styleTypeString(type));
    AcDbObjectId id;
    // Until the database accepts the style it belongs to this function and has to be deleted on
    // failure. Once accepted it belongs to the database and may only be closed.
    if (db->addAcDbObject(id, style) != Acad::eOk)
    {
        delete style;
        return AcDbObjectId::kNull;
    }
    // Stamped before the close, while the new object is still open for write.
    style->updateCreated();
    style->close();
    // The entry is written last, so a refused style leaves no name in the folder that points to
    // nothing.
    folder->setAt(name, id, true);
    return id;
}
} // namespace vdAgStyleManager

VdAgStyleManager::~VdAgStyleManager() = default;


const wchar_t* VdAgStyleManager::styleKey(VdAg::StyleType type)
{
    // Null for a kind without a row; a caller that builds a CString or compares with the result
    // has to know that its kind is in the table.
    const vdAgStyleManager::KindRecord* kind = vdAgStyleManager::findKind(type);
    return kind != nullptr ? kind->key : nullptr;
}

CString VdAgStyleManager::styleTypeString(VdAg::StyleType type) const
{
    const vdAgStyleManager::KindRecord* kind = vdAgStyleManager::findKind(type);
    // The branch roots and the label root have a row but no type string, so they get the fallback
    // as well.
    return kind != nullptr && kind->typeString != nullptr ? CString(kind->typeString) : CString(L"Неизвестный стиль");
}

CString VdAgStyleManager::styleHelpTheme(VdAg::StyleType type) const
{
    const vdAgStyleManager::KindRecord* kind = vdAgStyleManager::findKind(type);
    return kind != nullptr && kind->helpTheme != nullptr ? CString(kind->helpTheme) : CString();
}

AcDbObjectId VdAgStyleManager::alignmentRoot(AcDbDatabase* db) const
{
    // Null when the drawing has no alignment branch; nothing is created and nothing aborts.
    return vdAgStyleManager::rootEntry(vdstGetStylesRoot(db), L"Alignment");
}

AcDbObjectId VdAgStyleManager::corridorRoot(AcDbDatabase* db) const
{
    return vdAgStyleManager::rootEntry(vdstGetStylesRoot(db), L"Corridor");
}

AcDbObjectId VdAgStyleManager::settings(AcDbDatabase* db) const
{
    // The settings sit in the alignment node beside its style folders. A missing branch and
    // missing settings both give null, and styleDefault treats either as fatal.
    return vdAgStyleManager::rootEntry(alignmentRoot(db), L"Alignment_Settings");
}

AcDbObjectId VdAgStyleManager::styleRoot(VdAg::StyleType type, AcDbDatabase* db) const
{
    // Walks down by kind. For kStyleLabelPI the path is the styles root, then "Alignment",
    // "Alignment_Label_Styles" and "Alignment_Label_PI".
    const wchar_t* key = styleKey(type);
    if (type == VdAg::kStyleAlignmentRoot)
        return alignmentRoot(db);
    if (type == VdAg::kStyleCorridorRoot)
        return corridorRoot(db);
    // These three lie directly under the alignment node. If that node is missing, entryOf receives
    // a null id and aborts, so the branch must have been built before any of them is asked for.
    if (type == VdAg::kStyleAlignment || type == VdAg::kStyleLabelRoot || type == VdAg::kStyleError)
        return vdAgStyleManager::entryOf(alignmentRoot(db), key, __LINE__);
    // The range test needs the label kinds to be numbered without foreign kinds between
    // kStyleLabelSet and kStyleLabelBreak. The inner call takes the branch above, so the recursion
    // goes one level deep.
    if (type >= VdAg::kStyleLabelSet && type <= VdAg::kStyleLabelBreak)
        return vdAgStyleManager::entryOf(styleRoot(VdAg::kStyleLabelRoot, db), key, __LINE__);
    // The corridor kinds must likewise stay together in the enumeration, from the set to the
    // surface.
    if (type >= VdAg::kStyleCorridorSet && type <= VdAg::kStyleCorridorSurface)
        return vdAgStyleManager::entryOf(corridorRoot(db), key, __LINE__);
    return AcDbObjectId::kNull;
}

AcDbObjectId VdAgStyleManager::styleStandard(VdAg::StyleType type, AcDbDatabase* db) const
{
    // The standard style is an ordinary entry under a fixed name, the one createDatabase gives to
    // the first style of most kinds.
    return styleByName(type, g_strAgStandard, db);
}

AcDbObjectId VdAgStyleManager::styleByName(VdAg::StyleType type, const CString& name, AcDbDatabase* db) const
{
    // A name the folder does not hold gives null, while a missing folder is fatal. Callers can
    // therefore use null to test for a style, but only in a drawing whose branches exist.
    return vdAgStyleManager::entryOf(styleRoot(type, db), name, __LINE__);
}

AcDbObjectId VdAgStyleManager::styleDefault(VdAg::StyleType type, AcDbDatabase* db) const
{
    // The default is whatever the settings object records for the kind, which need not be the
    // standard style. It can be asked for only after createDatabase has added the settings.
    const AcDbObjectId settingsId = settings(db);
    AcDbObjectPointer<VdDbSettingsAlignment> settingsObject(settingsId, AcDb::kForRead);
    if (settingsObject.openStatus() != Acad::eOk)
    {
        // Missing settings are fatal; settings that exist but do not open give no style.
        if (settingsId.isNull())
            vdstAbortOnStatus(L"VdAgStyleManager", __LINE__, settingsObject.openStatus());
        return AcDbObjectId::kNull;
    }
    return settingsObject->styleId(type);
}

VdAg::StyleType VdAgStyleManager::styleType(const AcDbObjectId& id) const
{
    // Opened through a raw pointer, so each path below has to close the object itself; one left
    // open would make later opens for write fail.
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk)
        return VdAg::kStyleNone;
    // The table below compares the exact class, so a class derived from one of these does not
    // match. Label styles are tested by cast instead, which accepts derived classes too.
    const AcRxClass* type = object->isA();
    const struct
    {
        const AcRxClass* desc;
        VdAg::StyleType type;
    } exact[] = {{VdDbAlignmentStyle::desc(), VdAg::kStyleAlignment},
                 {VdDbAlignmentErrorStyle::desc(), VdAg::kStyleError},
                 {VdDbAlignmentLabelSet::desc(), VdAg::kStyleLabelSet},
                 {VdDbCorridorStylePolyline::desc(), VdAg::kStyleCorridorPolyline},
                 {VdDbCorridorStyleSurface::desc(), VdAg::kStyleCorridorSurface},
                 {VdDbCorridorStyleSet::desc(), VdAg::kStyleCorridorSet}};
    for (const auto& entry : exact)
        if (type == entry.desc)
        {
            object->close();
            return entry.type;
        }
    if (VdDbLabelStyle::cast(object) != nullptr)
    {
        // Read before the close, because the object must not be touched through this pointer
        // afterwards.
        const AcDbObjectId ownerId = object->ownerId();
        object->close();
        if (ownerId.isNull())
            return VdAg::kStyleNone;
        // A label style in a folder takes the folder's kind; a child style, owned by its
        // parent style, the kind of its top parent. An owner that does not open (a damaged
        // drawing) gives no kind.
        VdAg::StyleType result = VdAg::kStyleNone;
        AcDbObject* owner = nullptr;
        if (acdbOpenObject(owner, ownerId, AcDb::kForRead) != Acad::eOk)
            return VdAg::kStyleNone;
        if (owner->isA() == VdDbTreeNode::desc())
        {
            // Copied into a string of its own, as the owner is closed before the comparison.
            const CString key = static_cast<VdDbTreeNode*>(owner)->key();
            owner->close();
            // Starts at the station kind, after the label set: a label style lying in the set
            // folder gets no kind.
            for (int kind = VdAg::kStyleLabelStation; kind <= VdAg::kStyleLabelBreak; ++kind)
                if (key == styleKey(VdAg::StyleType(kind)))
                {
                    result = VdAg::StyleType(kind);
                    break;
                }
            return result;
        }
        owner->close();
        // The owner is not a folder, so it is classified in turn, which climbs one level for each
        // call. A child of a child in the folder "Alignment_Label_PI" takes two such calls before
        // the folder's key gives kStyleLabelPI. Each object is closed before the climb goes on.
        return styleType(ownerId);
    }
    // A folder's own id gives the kind it holds: the node with the key "Alignment_Error_Styles"
    // gives kStyleError.
    if (type == VdDbTreeNode::desc())
    {
        const CString key = static_cast<VdDbTreeNode*>(object)->key();
        object->close();
        // The keys compare exactly, unlike the folders' own lookups.
        static const VdAg::StyleType kOrder[] = {
            VdAg::kStyleAlignmentRoot,    VdAg::kStyleAlignment,      VdAg::kStyleError,
            VdAg::kStyleLabelRoot,        VdAg::kStyleLabelSet,       VdAg::kStyleLabelStation,
            VdAg::kStyleLabelHGP,         VdAg::kStyleLabelPI,        VdAg::kStyleLabelEquation,
            VdAg::kStyleLabelProfileVGP,  VdAg::kStyleLabelProfilePVI, VdAg::kStyleLabelSO,
            VdAg::kStyleLabelPointOn,     VdAg::kStyleLabelTangent,   VdAg::kStyleLabelCurve,
            VdAg::kStyleLabelSpiral,      VdAg::kStyleLabelBreak,     VdAg::kStyleCorridorRoot,
            VdAg::kStyleCorridorPolyline, VdAg::kStyleCorridorSurface, VdAg::kStyleCorridorSet};
        // The keys are all different, so the order of the list affects only how soon a match is
        // found.
        for (VdAg::StyleType kind : kOrder)
            if (key == styleKey(kind))
                return kind;
        return VdAg::kStyleNone;
    }
    object->close();
    return VdAg::kStyleNone;
}

AcDbObjectId VdAgStyleManager::createDefault(VdAg::StyleType type, const CString& name, AcDbDatabase* db) const
{
    // One plain creator for each kind that can hold styles; root kinds and unknown ones give null.
    // The special label variants, such as the start and end or the dragged ones, cannot be reached
    // by kind, and createDatabase calls their creators directly.
    switch (type)
    {
    case VdAg::kStyleAlignment: return createDefaultAlignmentObjectStyle(name, db);
    case VdAg::kStyleLabelSet: return createDefaultAlignmentLabelSet(name, db);
    case VdAg::kStyleError: return createDefaultAlignmentErrorStyle(name, db);
    case VdAg::kStyleCorridorSet: return createDefaultCorridorStyleSet(name, db);
    case VdAg::kStyleCorridorPolyline: return createDefaultCorridorStylePolyline(name, db);
    case VdAg::kStyleCorridorSurface: return createDefaultCorridorStyleSurface(name, db);
    case VdAg::kStyleLabelStation: return createDefaultAlignmentLabelStyleStation(name, db);
    case VdAg::kStyleLabelHGP: return createDefaultAlignmentLabelStyleHGP(name, db);
    case VdAg::kStyleLabelPI: return createDefaultAlignmentLabelStylePI(name, db);
    case VdAg::kStyleLabelEquation: return createDefaultAlignmentLabelStyleEquation(name, db);
    case VdAg::kStyleLabelProfileVGP: return createDefaultAlignmentLabelStyleProfileVGP(name, db);
    case VdAg::kStyleLabelProfilePVI: return createDefaultAlignmentLabelStyleProfilePVI(name, db);
    case VdAg::kStyleLabelSO: return createDefaultAlignmentLabelStyleSO(name, db);
    case VdAg::kStyleLabelPointOn: return createDefaultAlignmentLabelStylePointOn(name, db);
    case VdAg::kStyleLabelTangent: return createDefaultAlignmentLabelStyleTangent(name, db);
    case VdAg::kStyleLabelCurve: return createDefaultAlignmentLabelStyleCurve(name, db);
    case VdAg::kStyleLabelSpiral: return createDefaultAlignmentLabelStyleSpiral(name, db);
    case VdAg::kStyleLabelBreak: return createDefaultAlignmentLabelStyleBreak(name, db);
    default: return AcDbObjectId::kNull;
    }
}

// --- The creators ---

AcDbObjectId VdAgStyleManager::createDefaultAlignmentObjectStyle(const CString& name, AcDbDatabase* db) const
{
    // The constructor's values are the defaults here; nothing in this style is taken from the
    // drawing.
    return vdAgStyleManager::addStyle(*this, VdAg::kStyleAlignment, name, db, [] { return new VdDbAlignmentStyle; });
}

AcDbObjectId VdAgStyleManager::createDefaultAlignmentErrorStyle(const CString& name, AcDbDatabase* db) const
{
    // The maker runs before the style belongs to a database, so the drawing has to be handed to it
    // for the ids below.
    return vdAgStyleManager::addStyle(*this, VdAg::kStyleError, name, db, [db] {
        // The text styles and the border layer of the drawing being equipped.
        auto* style = new VdDbAlignmentErrorStyle;
        style->setPlanTextStyle(vdstStandardTextStyleId(db));
        style->setProfileTextStyle(vdstStandardTextStyleId(db));
        style->setBorderLayerId(vdstLayerZeroId(db));
        return style;
    });
}

AcDbObjectId VdAgStyleManager::createDefaultAlignmentLabelSet(const CString& name, AcDbDatabase* db) const
{
    // createDefault receives the database explicitly because the set is not in it yet. The station
    // label styles that the set names must already be there.
    return vdAgStyleManager::addStyle(*this, VdAg::kStyleLabelSet, name, db, [db] {
        auto* set = new VdDbAlignmentLabelSet;
        set->createDefault(db);
        return set;
    });
}

AcDbObjectId VdAgStyleManager::createDefaultCorridorStylePolyline(const CString& name, AcDbDatabase* db) const
{
    return vdAgStyleManager::addStyle(*this, VdAg::kStyleCorridorPolyline, name, db,
                                      [] { return new VdDbCorridorStylePolyline; });
}

AcDbObjectId VdAgStyleManager::createDefaultCorridorStyleSurface(const CString& name, AcDbDatabase* db) const
{
    return vdAgStyleManager::addStyle(*this, VdAg::kStyleCorridorSurface, name, db, [db] {
        // The strokes' linetype is the "ByLayer" of the drawing being equipped.
        auto* style = new VdDbCorridorStyleSurface;
        style->setSlopeLongLineTypeId(db->byLayerLinetype());
        style->setSlopeShortLineTypeId(db->byLayerLinetype());
        return style;
    });
}

AcDbObjectId VdAgStyleManager::createDefaultCorridorStyleSet(const CString& name, AcDbDatabase* db) const
{
    // The same order applies as for the label set: the polyline and surface styles it names must
    // be stored first.
    return vdAgStyleManager::addStyle(*this, VdAg::kStyleCorridorSet, name, db, [db] {
        auto* set = new VdDbCorridorStyleSet;
        set->createDefault(db);
        return set;
    });
}

AcDbObjectId VdAgStyleManager::storeLabelStyle(VdAg::StyleType type, LabelStyleBuilder builder, const CString& name,
                                               AcDbDatabase* db) const
{
    // The builder is a member function that makes a label style under the given name without
    // storing it. Capturing the name by reference is enough, since addStyle runs the lambda before
    // it returns.
    return vdAgStyleManager::addStyle(*this, type, name, db, [this, builder, &name] {
        // A builder has to return a style: the next line uses it before addStyle gets to test for
        // null.
        VdDbLabelStyle* style = (this->*builder)(name);
        style->layout().useScale().setValue(1);
        return style;
    });
}

// Defines the storing creator that goes with each builder. The suffix is pasted into both names,
// so createDefaultLabelStyle and createDefaultAlignmentLabelStyle must be declared with the same
// ending.
#define VD_LABEL_STYLE_CREATOR(SUFFIX, KIND)                                                                   \
    AcDbObjectId VdAgStyleManager::createDefaultAlignmentLabelStyle##SUFFIX(const CString& name, AcDbDatabase* db) \
        const                                                                                                  \
    {                                                                                                          \
        return storeLabelStyle(KIND, &VdAgStyleManager::createDefaultLabelStyle##SUFFIX, name, db);            \
    }

// Several suffixes share a kind and so a folder; StartEnd and Station both store into the station
// folder. They need different names, because addStyle makes nothing when the name is taken.
VD_LABEL_STYLE_CREATOR(StartEnd, VdAg::kStyleLabelStation)
VD_LABEL_STYLE_CREATOR(Station, VdAg::kStyleLabelStation)
VD_LABEL_STYLE_CREATOR(HGP, VdAg::kStyleLabelHGP)
VD_LABEL_STYLE_CREATOR(HGPCaseTangentCurve, VdAg::kStyleLabelHGP)
VD_LABEL_STYLE_CREATOR(HGPCaseTangentSpiral, VdAg::kStyleLabelHGP)
VD_LABEL_STYLE_CREATOR(PI, VdAg::kStyleLabelPI)
VD_LABEL_STYLE_CREATOR(PIDragged, VdAg::kStyleLabelPI)
VD_LABEL_STYLE_CREATOR(Equation, VdAg::kStyleLabelEquation)
VD_LABEL_STYLE_CREATOR(ProfileVGP, VdAg::kStyleLabelProfileVGP)
VD_LABEL_STYLE_CREATOR(ProfilePVI, VdAg::kStyleLabelProfilePVI)
VD_LABEL_STYLE_CREATOR(SO, VdAg::kStyleLabelSO)
VD_LABEL_STYLE_CREATOR(SODragged, VdAg::kStyleLabelSO)
VD_LABEL_STYLE_CREATOR(PointOn, VdAg::kStyleLabelPointOn)
VD_LABEL_STYLE_CREATOR(Tangent, VdAg::kStyleLabelTangent)
VD_LABEL_STYLE_CREATOR(Curve, VdAg::kStyleLabelCurve)
VD_LABEL_STYLE_CREATOR(Spiral, VdAg::kStyleLabelSpiral)
VD_LABEL_STYLE_CREATOR(Break, VdAg::kStyleLabelBreak)

#undef VD_LABEL_STYLE_CREATOR

// --- The branches of a drawing ---

void VdAgStyleManager::migrateCurveLabels(AcDbDatabase* db) const
{
    // Replaces the old name of the curve angle feature with the present one in the texts of the
    // stored curve label styles. A second run finds no old names and changes nothing.
    AcDbObjectPointer<VdDbTreeNode> folder(styleRoot(VdAg::kStyleLabelCurve, db), AcDb::kForRead);
    if (folder.openStatus() != Acad::eOk)
        return;
    for (int i = 0; i < folder->count(); ++i)
    {
        AcDbObjectPointer<VdDbLabelStyle> style(folder->at(i), AcDb::kForRead);
        if (style.openStatus() != Acad::eOk)
            continue;
        // Styles are opened for read and upgraded at the first old name found, so a style without
        // one is not modified. The flag keeps the upgrade to once for each style, however many
        // texts it has.
        bool writable = false;
        VdRsLabelLayout& layout = style->layout();
        for (int k = 0; k < layout.count(); ++k)
        {
            // Only text entities carry contents with feature names; other layout entities are
            // passed over.
            VdRsLabelEntityText* text = layout.at(k)->type() == VdSt::kLabelEntityText ? layout.at(k)->asText() : nullptr;
            if (text == nullptr)
                continue;
            CString contents = text->contents().value();
            CStringArray names, tokens;
            // The two arrays run in parallel: names[j] is the feature name inside tokens[j], the
            // piece of the contents as it is written there.
            text->getValueList(names, tokens);
            bool changed = false;
            for (INT_PTR j = 0; j < tokens.GetSize(); ++j)
            {
                if (names[j] != g_strAgFeatureCurveAngleOld)
                    continue;
                // If the style cannot be upgraded, the token is skipped and the text keeps its old
                // contents.
                if (!writable && style->upgradeOpen() != Acad::eOk)
                    continue;
                writable = true;
                CString token = tokens[j];
                token.Replace(g_strAgFeatureCurveAngleOld, g_strAgFeatureCurveAngle);
                // The whole token is replaced, not the bare name, so the same words in the plain
                // text around it stay as they are. If a token occurs twice, the first pass changes
                // both and the second finds nothing.
                contents.Replace(tokens[j], token);
                changed = true;
            }
            // Written once, after all the tokens of the text have been handled in the local copy.
            if (changed)
                text->contents().setValue(contents);
        }
    }
}

int VdAgStyleManager::createDatabase(AcDbDatabase* db) const
{
    using namespace vdAgStyleManager;
    // Runs at each accepted drawing load, so every part first looks for its key and builds only
    // what is absent. The result is 1 when the end is reached and 0 at an early stop; what was
    // made before the stop stays in the drawing.
    AcDbObjectId alignmentId;
    {
        AcDbObjectPointer<VdDbTreeNode> root(vdstGetStylesRoot(db), AcDb::kForWrite);
        if (root.openStatus() != Acad::eOk)
            return 0;
        alignmentId = root->at(CString(styleKey(VdAg::kStyleAlignmentRoot)));
        if (alignmentId.isNull())
        {
            alignmentId = createFolder(root.object(), VdAg::kStyleAlignmentRoot, L"Трасса", 0);
            // The creators below start their walk at this root and open it for read, which fails
            // while it is open for write here.
            root.close();
            // A new drawing: the node, its three folders and their default styles.
            AcDbObjectId labelsId;
            {
                // The inner scope closes the alignment node at its end, because the creators that
                // follow pass through it.
                AcDbObjectPointer<VdDbTreeNode> alignment(alignmentId, AcDb::kForWrite);
                if (alignment.openStatus() != Acad::eOk)
                    return 0;
                createFolder(alignment.object(), VdAg::kStyleAlignment, L"Стили трассы", 1);
                // The id is kept so that the label root can be opened directly further down.
                labelsId = createFolder(alignment.object(), VdAg::kStyleLabelRoot, L"Стили подписей", 0);
                createFolder(alignment.object(), VdAg::kStyleError, kErrorCaption, 1);
            }
            createDefaultAlignmentObjectStyle(g_strAgStandard, db);
            createDefaultAlignmentErrorStyle(g_strAgStandard, db);
            {
                // Again a scope of its own: the label root must be closed before the first label
                // creator looks for its folder in it.
                AcDbObjectPointer<VdDbTreeNode> labels(labelsId, AcDb::kForWrite);
                if (labels.openStatus() != Acad::eOk)
                    return 0;
                for (const FolderRecord& folder : kLabelFolders)
                    createFolder(labels.object(), folder.type, folder.caption, 1);
            }
            // Stored beside the standard style in the station folder, hence under a name of its
            // own.
            createDefaultAlignmentLabelStyleStartEnd(g_strAgStyleStartEnd, db);
            createDefaultAlignmentLabelStyleStation(g_strAgStandard, db);
            createDefaultAlignmentLabelStyleHGP(g_strAgStandard, db);
            createDefaultAlignmentLabelStyleHGPCaseTangentCurve(L"Переход Прямая - Кривая", db);
            createDefaultAlignmentLabelStyleHGPCaseTangentSpiral(L"Переход Прямая - Клотоида", db);
            createDefaultAlignmentLabelStylePI(g_strAgStandard, db);
            createDefaultAlignmentLabelStylePIDragged(L"Выноска", db);
            createDefaultAlignmentLabelStyleEquation(g_strAgStandard, db);
            createDefaultAlignmentLabelStyleProfileVGP(g_strAgStandard, db);
            createDefaultAlignmentLabelStyleProfilePVI(g_strAgStandard, db);
            createDefaultAlignmentLabelStyleSO(g_strAgStandard, db);
            createDefaultAlignmentLabelStyleSODragged(L"Выноска", db);
            createDefaultAlignmentLabelStylePointOn(g_strAgStandard, db);
            createDefaultAlignmentLabelStyleTangent(g_strAgStandard, db);
            createDefaultAlignmentLabelStyleCurve(g_strAgStandard, db);
            createDefaultAlignmentLabelStyleSpiral(g_strAgStandard, db);
            createDefaultAlignmentLabelStyleBreak(g_strAgStandard, db);
            // The label set names the station label styles, so it comes after them.
            createDefaultAlignmentLabelSet(g_strAgStandard, db);
        }
        else
        {
            // An existing branch: completed in place.
            root.close();
            AcDbObjectId labelsId;
            AcDbObjectId errorsId;
            {
                // Reading is enough to collect the two ids. The node is opened for write later,
                // and only if the error folder has to be added.
                AcDbObjectPointer<VdDbTreeNode> alignment(alignmentId, AcDb::kForRead);
                if (alignment.openStatus() != Acad::eOk)
                    return 0;
                labelsId = alignment->at(CString(styleKey(VdAg::kStyleLabelRoot)));
                errorsId = alignment->at(CString(styleKey(VdAg::kStyleError)));
            }
            bool olderLabels = false;
            {
                AcDbObjectPointer<VdDbTreeNode> labels(labelsId, AcDb::kForWrite);
                if (labels.openStatus() != Acad::eOk)
                    return 0;
                // The profile geometry point folder stands for all four: when it is absent, the
                // other three are taken to be absent as well.
                if (!labels->isKeyExist(CString(styleKey(VdAg::kStyleLabelProfileVGP))))
                {
                    // Positions count from 0 and reproduce the order of a new drawing.
                    olderLabels = true;
                    // The order of insertion matters, since each new folder shifts those behind
                    // it. With the set, station, geometry point, PI and equation folders at 0 to
                    // 4, the new ones at 5 and 6 push the station-offset folder from 5 to 7, and
                    // the point folder then fits at 8.
                    for (const auto& [type, index] : {std::pair{VdAg::kStyleLabelProfileVGP, 5},
                                                      std::pair{VdAg::kStyleLabelProfilePVI, 6},
                                                      std::pair{VdAg::kStyleLabelPointOn, 8},
                                                      std::pair{VdAg::kStyleLabelBreak, -1}})
                        createFolder(labels.object(), type, labelFolderCaption(type), 1, index);
                }
            }
            // The flag carries the decision out of the scope above, because the creators can run
            // only after the label root is closed.
            if (olderLabels)
            {
                createDefaultAlignmentLabelStyleProfileVGP(g_strAgStandard, db);
                createDefaultAlignmentLabelStyleProfilePVI(g_strAgStandard, db);
                createDefaultAlignmentLabelStylePointOn(g_strAgStandard, db);
                createDefaultAlignmentLabelStyleBreak(g_strAgStandard, db);
            }
            if (errorsId.isNull())
            {
                // A node that does not open for write is no reason to stop here: the branch stays
                // without error styles and the build goes on.
                AcDbObjectPointer<VdDbTreeNode> alignment(alignmentId, AcDb::kForWrite);
                if (alignment.openStatus() == Acad::eOk)
                {
                    createFolder(alignment.object(), VdAg::kStyleError, kErrorCaption, 1);
                    // Closed by hand, as the creator on the next line opens this node again to
                    // find the new folder.
                    alignment.close();
                    createDefaultAlignmentErrorStyle(g_strAgStandard, db);
                }
            }
            // Needed only for a branch that was already in the drawing, whose label texts may
            // still hold the old name.
            migrateCurveLabels(db);
        }
    }
    {
        // Opened anew, since both paths above have closed the root.
        AcDbObjectPointer<VdDbTreeNode> root(vdstGetStylesRoot(db), AcDb::kForWrite);
        if (root.openStatus() != Acad::eOk)
            return 0;
        // Only the presence of the corridor node is tested; an existing corridor branch is left as
        // it is.
        if (root->at(CString(styleKey(VdAg::kStyleCorridorRoot))).isNull())
        {
            const AcDbObjectId corridorId = createFolder(root.object(), VdAg::kStyleCorridorRoot, L"Коридор", 0);
            // Closed for the same reason as in the alignment part: the corridor creators walk down
            // from this root.
            root.close();
            {
                AcDbObjectPointer<VdDbTreeNode> corridor(corridorId, AcDb::kForWrite);
                if (corridor.openStatus() != Acad::eOk)
                    return 0;
                for (const FolderRecord& folder : kCorridorFolders)
                    createFolder(corridor.object(), folder.type, folder.caption, 1);
            }
            // The style set names the polyline and surface styles, so it comes last.
            createDefaultCorridorStylePolyline(g_strAgStandard, db);
            createDefaultCorridorStyleSurface(g_strAgStandard, db);
            createDefaultCorridorStyleSet(g_strAgStandard, db);
        }
    }
    // Opened for read, not write, because filling the settings looks up styles below this node,
    // and those lookups open it for read too. Several readers can share a node, but a writer shuts
    // them out.
    AcDbObjectPointer<VdDbTreeNode> alignment(alignmentRoot(db), AcDb::kForRead);
    if (alignment.openStatus() != Acad::eOk)
        return 0;
    if (!alignment->isKeyExist(kSettingsKey))
    {
        auto* settingsObject = new VdDbSettingsAlignment(db);
        // The defaults name the standard style of every kind, so they come last.
        settingsObject->createDefault(db);
        AcDbObjectId settingsId;
        // Ownership passes to the database here, as in addStyle: delete on refusal, close on
        // success.
        if (db->addAcDbObject(settingsId, settingsObject) != Acad::eOk)
        {
            delete settingsObject;
            return 0;
        }
        settingsObject->close();
        // Upgraded only now, when the lookups are over, because the upgrade fails while another
        // reader still holds the node.
        if (alignment->upgradeOpen() != Acad::eOk)
            return 0;
        alignment->setAt(kSettingsKey, settingsId, true);
    }
    return 1;
}
