/*
 * Builds, completes and searches the profile and profile-view branches of a drawing's style tree.
 * The table kNodes drives it: a style kind gives a key, a caption and a parent kind, and
 * styleRoot() follows the parents up to a root and then goes down key by key. createDatabase()
 * makes the nodes level by level and puts standard styles in those that hold styles, or hands over
 * to updateDatabase() when the profile branch is already there. Lookups start afresh from the
 * database passed in, so a node open for write must be closed before a step that searches through
 * it. Failures come back as a null id, kStyleNone or 0.
 */
#include "VdPfStyleManager.h"

#include "VdDbLabelStyle.h"
#include "VdDbProfileLabelSet.h"
#include "VdDbProfileStationDataSet.h"
#include "VdDbProfileStyle.h"
#include "VdDbProfileViewBandSet.h"
#include "VdDbProfileViewBandStyleError.h"
#include "VdDbProfileViewBandStyleHG.h"
#include "VdDbProfileViewBandStyleProfile.h"
#include "VdDbProfileViewBandStyleSD.h"
#include "VdDbProfileViewBandStyleVG.h"
#include "VdDbProfileViewStyle.h"
#include "VdDbSettingsProfile.h"
#include "VdDbTreeNode.h"
#include "VdRsLabelLayout.h"
#include "vdstProductFunctions.h"
#include "vdstStoreFunctions.h"
#include "vdstTreeFunctions.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"

#include <functional>
#include <initializer_list>

namespace vdPfStyleManager
{
// A node of the branch: its kind, key, caption, sort flag and the kind of its parent node (0:
// the styles root), with the type string and help topic of the styles it holds.
struct Node
{
    // Unique within the table, since node() returns the first match.
    VdPf::StyleType type;
    // The key is stored in the drawing and is what lookups go by; changing one would make the node
    // of existing drawings impossible to find. The caption is passed only when the node is
    // created.
    const wchar_t* key;
    const wchar_t* caption;
    int sorted;
    VdPf::StyleType parent;
    const wchar_t* typeString; // null: "Неизвестный стиль"
    const wchar_t* helpTheme;  // null: no topic
};

// Keys must be unique across the whole table, because styleType() matches a node by key without
// looking at its parent. Captions may repeat: "Стили подписей" stands under both the profile and
// the view root. The order of rows does not matter to the lookups, which find a parent by its
// kind.
const Node kNodes[] = {
    {VdPf::kStyleProfileRoot, L"Profile", L"Профиль", 0, VdPf::kStyleNone, nullptr, nullptr},
    {VdPf::kStyleProfile, L"Profile_Object_Styles", L"Стили профиля", 1, VdPf::kStyleProfileRoot, L"Стиль профиля",
     L"vardino.chm::/cug_profiles28.htm"},
    {VdPf::kStyleLabelRoot, L"Profile_Label_Styles", L"Стили подписей", 0, VdPf::kStyleProfileRoot, nullptr, nullptr},
    {VdPf::kStyleLabelSet, L"Profile_Label_Set", L"Наборы подписей", 1, VdPf::kStyleLabelRoot,
     L"Набор подписей профиля", L"vardino.chm::/cug_profiles46.htm"},
    {VdPf::kStyleLabelStation, L"Profile_Label_Station", L"Пикет", 1, VdPf::kStyleLabelRoot,
     L"Стиль подписей профиля - Пикет", L"vardino.chm::/cug_profiles49.htm"},
    {VdPf::kStyleLabelPVI, L"Profile_Label_PVI", L"Точка перелома", 1, VdPf::kStyleLabelRoot,
     L"Стиль подписей профиля - Точка перелома", L"vardino.chm::/cug_profiles49.htm"},
    {VdPf::kStyleLabelTangent, L"Profile_Label_Tangent", L"Прямая", 1, VdPf::kStyleLabelRoot,
     L"Стиль подписей профиля - Прямая", L"vardino.chm::/cug_profiles49.htm"},
    {VdPf::kStyleLabelCurve, L"Profile_Label_Curve", L"Вертикальная кривая", 1, VdPf::kStyleLabelRoot,
     L"Стиль подписей профиля - Вертикальная кривая", L"vardino.chm::/cug_profiles49.htm"},
    {VdPf::kStyleLabelHGP, L"Profile_Label_HGP", L"Точка горизонтальной геометрии", 1, VdPf::kStyleLabelRoot,
     L"Стиль подписей профиля - Точка горизонтальной геометрии", L"vardino.chm::/cug_profiles49.htm"},
    {VdPf::kStyleLabelVGP, L"Profile_Label_VGP", L"Точка вертикальной геометрии", 1, VdPf::kStyleLabelRoot,
     L"Стиль подписей профиля - Точка вертикальной геометрии", L"vardino.chm::/cug_profiles49.htm"},
    {VdPf::kStyleLabelStationData, L"Profile_Label_StationData", L"Пикетажные данные", 1, VdPf::kStyleLabelRoot,
     L"Стиль подписей профиля - Пикетажные данные", L"vardino.chm::/cug_profiles49.htm"},
    {VdPf::kStyleStationDataSet, L"Profile_Station_Data_Set", L"Пикетажные данные", 1, VdPf::kStyleProfileRoot,
     L"Набор пикетажных данных профиля", L"vardino.chm::/set_pd.htm"},
    {VdPf::kStyleViewRoot, L"View", L"Окно профиля", 0, VdPf::kStyleNone, nullptr, nullptr},
    {VdPf::kStyleView, L"View_Object_Styles", L"Стили окна профиля", 1, VdPf::kStyleViewRoot,
     L"Стиль окна профиля", L"vardino.chm::/cug_profiles37.htm"},
    {VdPf::kStyleViewLabelRoot, L"View_Label_Styles", L"Стили подписей", 0, VdPf::kStyleViewRoot, nullptr, nullptr},
    {VdPf::kStyleViewLabelStationElevation, L"View_Label_StationElevation", L"Пикет - отметка", 1,
     VdPf::kStyleViewLabelRoot, L"Стиль подписей окна профиля - Пикет - отметка",
     L"vardino.chm::/cug_profiles56.htm"},
    {VdPf::kStyleViewLabelDepth, L"View_Label_Depth", L"Две точки", 1, VdPf::kStyleViewLabelRoot,
     L"Стиль подписей окна профиля - Две точки", nullptr},
    {VdPf::kStyleBandRoot, L"View_Band_Styles", L"Стили полосок", 0, VdPf::kStyleViewRoot, nullptr, nullptr},
    {VdPf::kStyleBandSet, L"View_Band_Set", L"Набор полосок", 1, VdPf::kStyleBandRoot,
     L"Набор полосок окна профиля", L"vardino.chm::/cug_profiles71.htm"},
    {VdPf::kStyleBandProfile, L"View_Band_Profile", L"Данные профиля", 1, VdPf::kStyleBandRoot,
     L"Стиль полоски окна профиля - Данные профиля", L"vardino.chm::/prof_dat.htm"},
    {VdPf::kStyleBandVG, L"View_Band_VG", L"Вертикальная геометрия", 1, VdPf::kStyleBandRoot,
     L"Стиль полоски окна профиля - Вертикальная геометрия", L"vardino.chm::/prof_vert.htm"},
    {VdPf::kStyleBandHG, L"View_Band_HG", L"Горизонтальная геометрия", 1, VdPf::kStyleBandRoot,
     L"Стиль полоски окна профиля - Горизонтальная геометрия", L"vardino.chm::/prof_gor.htm"},
    {VdPf::kStyleBandSD, L"View_Band_SD", L"Пикетажные данные", 1, VdPf::kStyleBandRoot,
     L"Стиль полоски окна профиля - Пикетажные данные", L"vardino.chm::/pol_pic_data.htm"},
    {VdPf::kStyleBandError, L"View_Band_Error", L"Контроль нарушений", 1, VdPf::kStyleBandRoot,
     L"Стиль полоски окна профиля - Контроль нарушений", L"vardino.chm::/prof_error.htm"},
};

// Serves as both style name and lookup key: createDatabase() makes the default styles under it and
// styleStandard() looks for it.
const wchar_t* const kStandard = L"Стандартный";
// The settings object sits directly in the Profile node, beside the style nodes, under this key.
const wchar_t* const kSettingsKey = L"Profile_Settings";

const Node* node(VdPf::StyleType type)
{
    for (const Node& entry : kNodes)
        if (entry.type == type)
            return &entry;
    // Reached for a kind without a row, kStyleNone among them.
    return nullptr;
}

// The entry of the key in a node opened for read; null when the node does not open or has no
// such entry.
AcDbObjectId entryOf(const AcDbObjectId& nodeId, const wchar_t* key)
{
    AcDbObjectPointer<VdDbTreeNode> parent(nodeId, AcDb::kForRead);
    if (parent.openStatus() != Acad::eOk)
        return AcDbObjectId::kNull;
    return parent->at(CString(key));
}

// Creates the child nodes of the kinds in the parent open for write, in order (an existing key
// is kept).
void createNodes(VdDbTreeNode* parent, std::initializer_list<VdPf::StyleType> types)
{
    for (VdPf::StyleType type : types)
    {
        // Each kind passed in must have a row in kNodes, because the result is used without a null
        // check; add the row before listing a new kind.
        const Node* entry = node(type);
        parent->create(CString(entry->key), entry->caption, 0, entry->sorted);
    }
}

// Opens the node of the kind for write and creates its children; false when it does not open.
bool createNodesIn(const VdPfStyleManager& manager, VdPf::StyleType parentType,
                   std::initializer_list<VdPf::StyleType> types, AcDbDatabase* db)
{
    // The parent is looked up through the tree, so the level above must already be created and
    // closed when this runs.
    AcDbObjectPointer<VdDbTreeNode> parent(manager.styleRoot(parentType, db), AcDb::kForWrite);
    if (parent.openStatus() != Acad::eOk)
        return false;
    createNodes(parent.object(), types);
    return true;
}

// Adds the style made by `make` to the database under the name in the node of the kind, with
// the kind's type string and creation stamps, and enters it in the node as an owned entry.
// Nothing is made when the node does not open or holds the name; a style the database does not
// take is deleted. The new id or null.
AcDbObjectId addStyle(const VdPfStyleManager& manager, VdPf::StyleType type, const CString& name, AcDbDatabase* db,
                      const std::function<VdDbStyleObject*()>& make)
{
    return vdstAddStyleToNode(manager.styleRoot(type, db), name, manager.styleTypeString(type), db, make);
}
} // namespace vdPfStyleManager

VdPfStyleManager::~VdPfStyleManager() = default;

AcDbObjectId VdPfStyleManager::profileRoot(AcDbDatabase* db) const
{
    // Must equal the key of the kStyleProfileRoot row, under which createDatabase() makes the
    // node. The view root below depends on its row in the same way.
    return vdPfStyleManager::entryOf(vdstGetStylesRoot(db), L"Profile");
}

AcDbObjectId VdPfStyleManager::viewRoot(AcDbDatabase* db) const
{
    return vdPfStyleManager::entryOf(vdstGetStylesRoot(db), L"View");
}

// Finds a node by recursion over the parent kinds. For kStyleLabelPVI the parents are
// kStyleLabelRoot and then kStyleProfileRoot, where profileRoot() ends the climb; on the way back
// the keys "Profile_Label_Styles" and "Profile_Label_PVI" are looked up in turn. A level missing
// on the way gives a null id.
AcDbObjectId VdPfStyleManager::styleRoot(VdPf::StyleType type, AcDbDatabase* db) const
{
    // The two roots end the recursion. Their rows name kStyleNone as parent, which has no row, so
    // without these tests the result would be null for every kind.
    if (type == VdPf::kStyleProfileRoot)
        return profileRoot(db);
    if (type == VdPf::kStyleViewRoot)
        return viewRoot(db);
    const vdPfStyleManager::Node* entry = vdPfStyleManager::node(type);
    if (entry == nullptr)
        return AcDbObjectId::kNull;
    const AcDbObjectId parentId = styleRoot(entry->parent, db);
    if (parentId.isNull())
        return AcDbObjectId::kNull;
    return vdPfStyleManager::entryOf(parentId, entry->key);
}

AcDbObjectId VdPfStyleManager::styleStandard(VdPf::StyleType type, AcDbDatabase* db) const
{
    // Goes by the fixed standard name, so it gives null when no style of that name is in the node,
    // even if the node holds others.
    const AcDbObjectId nodeId = styleRoot(type, db);
    return nodeId.isNull() ? AcDbObjectId::kNull : vdPfStyleManager::entryOf(nodeId, vdPfStyleManager::kStandard);
}

AcDbObjectId VdPfStyleManager::settings(AcDbDatabase* db) const
{
    const AcDbObjectId nodeId = profileRoot(db);
    return nodeId.isNull() ? AcDbObjectId::kNull : vdPfStyleManager::entryOf(nodeId, vdPfStyleManager::kSettingsKey);
}

AcDbObjectId VdPfStyleManager::styleDefault(VdPf::StyleType type, AcDbDatabase* db) const
{
    // The default is the style recorded in the drawing's settings, which need not be the standard
    // one. Without a settings object the open fails and the result is null.
    AcDbObjectPointer<VdDbSettingsProfile> object(settings(db), AcDb::kForRead);
    if (object.openStatus() != Acad::eOk)
        return AcDbObjectId::kNull;
    return object->styleId(type);
}

// Works out the kind from the object alone. Where a class serves one kind, the class decides;
// label styles share a class across several kinds, so theirs comes from the key of the owning
// node; tree nodes are matched by their own key.
VdPf::StyleType VdPfStyleManager::styleType(const AcDbObjectId& id) const
{
    AcDbObjectPointer<AcDbObject> object(id, AcDb::kForRead);
    if (object.openStatus() != Acad::eOk)
        return VdPf::kStyleNone;
    const AcRxClass* cls = object->isA();
    if (cls == VdDbProfileStyle::desc())
        return VdPf::kStyleProfile;
    if (cls == VdDbProfileViewStyle::desc())
        return VdPf::kStyleView;
    if (cls == VdDbProfileLabelSet::desc())
        return VdPf::kStyleLabelSet;
    // Classes derived from VdDbLabelStyle count too, in contrast to the exact comparisons around
    // this test.
    if (object->isKindOf(VdDbLabelStyle::desc()))
    {
        // The owner's id is copied before the close, because the object must not be used after it.
        const AcDbObjectId ownerId = object->ownerId();
        object.close();
        if (ownerId.isNull())
            return VdPf::kStyleNone;
        AcDbObjectPointer<AcDbObject> owner(ownerId, AcDb::kForRead);
        if (owner.openStatus() != Acad::eOk)
            return VdPf::kStyleNone;
        const VdDbTreeNode* parent = VdDbTreeNode::cast(owner.object());
        // An owner that is not a tree node is classified in its place, so a label style that
        // belongs to another style takes that style's kind. One owned by a
        // VdDbProfileViewBandStyleVG, for instance, comes back as kStyleBandVG.
        if (parent == nullptr)
        {
            // Closed first, because the recursive call opens the same owner again by its id.
            owner.close();
            return styleType(ownerId);
        }
        const CString key = parent->key();
        // Only kinds whose nodes hold label styles are tried; a label style in a node with another
        // key ends as kStyleNone.
        for (VdPf::StyleType labelType :
             {VdPf::kStyleLabelStation, VdPf::kStyleLabelPVI, VdPf::kStyleLabelTangent, VdPf::kStyleLabelCurve,
              VdPf::kStyleLabelHGP, VdPf::kStyleLabelVGP, VdPf::kStyleLabelStationData,
              VdPf::kStyleViewLabelStationElevation, VdPf::kStyleViewLabelDepth})
            if (key == vdPfStyleManager::node(labelType)->key)
                return labelType;
        return VdPf::kStyleNone;
    }
    if (cls == VdDbProfileStationDataSet::desc())
        return VdPf::kStyleStationDataSet;
    if (cls == VdDbProfileViewBandSet::desc())
        return VdPf::kStyleBandSet;
    if (cls == VdDbProfileViewBandStyleProfile::desc())
        return VdPf::kStyleBandProfile;
    if (cls == VdDbProfileViewBandStyleVG::desc())
        return VdPf::kStyleBandVG;
    if (cls == VdDbProfileViewBandStyleHG::desc())
        return VdPf::kStyleBandHG;
    if (cls == VdDbProfileViewBandStyleSD::desc())
        return VdPf::kStyleBandSD;
    if (cls == VdDbProfileViewBandStyleError::desc())
        return VdPf::kStyleBandError;
    // A tree node gives the kind of the styles it holds: the node with key "View_Band_HG" yields
    // kStyleBandHG, the same as a style inside it. The result alone does not tell a node from a
    // style.
    if (const VdDbTreeNode* treeNode = VdDbTreeNode::cast(object.object()))
    {
        const CString key = treeNode->key();
        for (const vdPfStyleManager::Node& entry : vdPfStyleManager::kNodes)
            if (key == entry.key)
                return entry.type;
    }
    return VdPf::kStyleNone;
}

CString VdPfStyleManager::styleTypeString(VdPf::StyleType type) const
{
    const vdPfStyleManager::Node* entry = vdPfStyleManager::node(type);
    // The fallback text covers two cases: a kind without a row, and a grouping node such as
    // kStyleLabelRoot, whose row has no type string.
    return entry != nullptr && entry->typeString != nullptr ? CString(entry->typeString)
                                                             : CString(L"Неизвестный стиль");
}

CString VdPfStyleManager::styleHelpTheme(VdPf::StyleType type) const
{
    const vdPfStyleManager::Node* entry = vdPfStyleManager::node(type);
    // An empty string means there is no topic, as for the grouping nodes and for
    // kStyleViewLabelDepth.
    return entry != nullptr && entry->helpTheme != nullptr ? CString(entry->helpTheme) : CString();
}

// Makes and stores a default style of the kind and returns its id. Grouping nodes and kStyleNone
// have no case and give a null id; a new style kind needs a case here as well as its row in
// kNodes.
AcDbObjectId VdPfStyleManager::createDefault(VdPf::StyleType type, const CString& name, AcDbDatabase* db) const
{
    switch (type)
    {
    case VdPf::kStyleProfile:
        return createDefaultProfileObjectStyle(name, db);
    case VdPf::kStyleLabelSet:
        return createDefaultProfileLabelSet(name, db);
    case VdPf::kStyleLabelStation:
        return createDefaultProfileLabelStyleStation(name, db);
    case VdPf::kStyleLabelPVI:
        return createDefaultProfileLabelStylePVI(name, db);
    case VdPf::kStyleLabelTangent:
        return createDefaultProfileLabelStyleTangent(name, db);
    case VdPf::kStyleLabelCurve:
        return createDefaultProfileLabelStyleCurve(name, db);
    case VdPf::kStyleLabelHGP:
        return createDefaultProfileLabelStyleHGP(name, db);
    case VdPf::kStyleLabelVGP:
        return createDefaultProfileLabelStyleVGP(name, db);
    case VdPf::kStyleLabelStationData:
        return createDefaultProfileLabelStyleStationData(name, db);
    case VdPf::kStyleStationDataSet:
        return createDefaultProfileStationDataSet(name, db);
    case VdPf::kStyleView:
        return createDefaultProfileViewObjectStyle(name, db);
    case VdPf::kStyleViewLabelStationElevation:
        return createDefaultProfileViewLabelStyleStationElevation(name, db);
    case VdPf::kStyleViewLabelDepth:
        return createDefaultProfileViewLabelStyleDepth(name, db);
    case VdPf::kStyleBandSet:
        return createDefaultProfileViewBandSet(name, db);
    case VdPf::kStyleBandProfile:
        return createDefaultProfileViewBandStyleProfile(name, db);
    case VdPf::kStyleBandVG:
        return createDefaultProfileViewBandStyleVG(name, db);
    case VdPf::kStyleBandHG:
        return createDefaultProfileViewBandStyleHG(name, db);
    case VdPf::kStyleBandSD:
        return createDefaultProfileViewBandStyleSD(name, db);
    case VdPf::kStyleBandError:
        return createDefaultProfileViewBandStyleError(name, db);
    default:
        return AcDbObjectId::kNull;
    }
}

// Builds a default label style without adding it to a database. The type string and creation
// stamp, which stored styles get through addStyle(), are therefore set here. A kind that is not a
// label kind gives null.
VdDbLabelStyle* VdPfStyleManager::createDefaultLabelStyle(VdPf::StyleType type, const CString& name) const
{
    // The switch only picks the member function, so the steps common to the label kinds are
    // written once after it.
    LabelStyleBuilder builder = nullptr;
    switch (type)
    {
    case VdPf::kStyleLabelStation:
        builder = &VdPfStyleManager::createDefaultLabelStyleStation;
        break;
    case VdPf::kStyleLabelPVI:
        builder = &VdPfStyleManager::createDefaultLabelStylePVI;
        break;
    case VdPf::kStyleLabelTangent:
        builder = &VdPfStyleManager::createDefaultLabelStyleTangent;
        break;
    case VdPf::kStyleLabelCurve:
        builder = &VdPfStyleManager::createDefaultLabelStyleCurve;
        break;
    case VdPf::kStyleLabelHGP:
        builder = &VdPfStyleManager::createDefaultLabelStyleHGP;
        break;
    case VdPf::kStyleLabelVGP:
        builder = &VdPfStyleManager::createDefaultLabelStyleVGP;
        break;
    case VdPf::kStyleLabelStationData:
        builder = &VdPfStyleManager::createDefaultLabelStyleStationData;
        break;
    case VdPf::kStyleViewLabelStationElevation:
        builder = &VdPfStyleManager::createDefaultLabelStyleStationElevation;
        break;
    case VdPf::kStyleViewLabelDepth:
        builder = &VdPfStyleManager::createDefaultLabelStyleDepth;
        break;
    default:
        return nullptr;
    }
    // The default case has already returned, so a builder is set whenever this line is reached.
    VdDbLabelStyle* style = (this->*builder)(name);
    style->setTypeString(styleTypeString(type));
    style->layout().useScale().setValue(0);
    style->updateCreated();
    style->layout().useScale().setValue(0);
    return style;
}

// Stores the result of a label builder in the node of the kind. The same builders serve
// createDefaultLabelStyle(), so a stored style and a free one start from the same content.
AcDbObjectId VdPfStyleManager::storeLabelStyle(VdPf::StyleType type, LabelStyleBuilder builder, const CString& name,
                                               AcDbDatabase* db) const
{
    // The name is captured by reference, which is enough only as long as addStyle() runs the
    // lambda before it returns.
    return vdPfStyleManager::addStyle(*this, type, name, db, [this, builder, &name] {
        VdDbLabelStyle* style = (this->*builder)(name);
        // The same value that updateDatabase() sets in the profile label styles of existing
        // drawings.
        style->layout().useScale().setValue(0);
        return style;
    });
}

AcDbObjectId VdPfStyleManager::createDefaultProfileObjectStyle(const CString& name, AcDbDatabase* db) const
{
    // A newly constructed object already is the default here, so there is no createDefault() step
    // as there is for the sets and bands.
    return vdPfStyleManager::addStyle(*this, VdPf::kStyleProfile, name, db, [] { return new VdDbProfileStyle; });
}

AcDbObjectId VdPfStyleManager::createDefaultProfileLabelSet(const CString& name, AcDbDatabase* db) const
{
    return vdPfStyleManager::addStyle(*this, VdPf::kStyleLabelSet, name, db, [] {
        auto* set = new VdDbProfileLabelSet;
        set->createDefault();
        return set;
    });
}

AcDbObjectId VdPfStyleManager::createDefaultProfileStationDataSet(const CString& name, AcDbDatabase* db) const
{
    return vdPfStyleManager::addStyle(*this, VdPf::kStyleStationDataSet, name, db,
                                      [] { return new VdDbProfileStationDataSet; });
}

AcDbObjectId VdPfStyleManager::createDefaultProfileViewObjectStyle(const CString& name, AcDbDatabase* db) const
{
    return vdPfStyleManager::addStyle(*this, VdPf::kStyleView, name, db, [] { return new VdDbProfileViewStyle; });
}

AcDbObjectId VdPfStyleManager::createDefaultProfileViewBandSet(const CString& name, AcDbDatabase* db) const
{
    return vdPfStyleManager::addStyle(*this, VdPf::kStyleBandSet, name, db, [] {
        auto* set = new VdDbProfileViewBandSet;
        set->createDefault();
        return set;
    });
}

AcDbObjectId VdPfStyleManager::createDefaultProfileViewBandStyleProfile(const CString& name, AcDbDatabase* db) const
{
    return vdPfStyleManager::addStyle(*this, VdPf::kStyleBandProfile, name, db, [] {
        auto* style = new VdDbProfileViewBandStyleProfile;
        style->createDefault();
        return style;
    });
}

AcDbObjectId VdPfStyleManager::createDefaultProfileViewBandStyleVG(const CString& name, AcDbDatabase* db) const
{
    return vdPfStyleManager::addStyle(*this, VdPf::kStyleBandVG, name, db, [] {
        auto* style = new VdDbProfileViewBandStyleVG;
        // A new style of this band always starts as the FG variant; createBandStyleVariants()
        // turns one of its two into the EG variant afterwards.
        style->createDefaultFG();
        return style;
    });
}

AcDbObjectId VdPfStyleManager::createDefaultProfileViewBandStyleHG(const CString& name, AcDbDatabase* db) const
{
    return vdPfStyleManager::addStyle(*this, VdPf::kStyleBandHG, name, db, [] {
        auto* style = new VdDbProfileViewBandStyleHG;
        style->createDefault();
        return style;
    });
}

AcDbObjectId VdPfStyleManager::createDefaultProfileViewBandStyleSD(const CString& name, AcDbDatabase* db) const
{
    return vdPfStyleManager::addStyle(*this, VdPf::kStyleBandSD, name, db, [] {
        auto* style = new VdDbProfileViewBandStyleSD;
        style->createDefault();
        return style;
    });
}

AcDbObjectId VdPfStyleManager::createDefaultProfileViewBandStyleError(const CString& name, AcDbDatabase* db) const
{
    return vdPfStyleManager::addStyle(*this, VdPf::kStyleBandError, name, db, [] {
        auto* style = new VdDbProfileViewBandStyleError;
        style->createDefault();
        return style;
    });
}

// Each variant is made as a default style first and then given its variant, opened again for
// write (a style that was not made is skipped).
void VdPfStyleManager::createBandStyleVariants(AcDbDatabase* db) const
{
    // Stored under names of their own, in the same node as the standard style.
    const AcDbObjectId black = createDefaultProfileViewBandStyleVG(L"Черный профиль", db);
    const AcDbObjectId red = createDefaultProfileViewBandStyleVG(L"Красный профиль", db);
    {
        // The id is null when the name was already taken. The open then fails, so a style that was
        // there before is not overwritten.
        AcDbObjectPointer<VdDbProfileViewBandStyleVG> style(black, AcDb::kForWrite);
        if (style.openStatus() == Acad::eOk)
            style->createDefaultEG();
    }
    {
        AcDbObjectPointer<VdDbProfileViewBandStyleVG> style(red, AcDb::kForWrite);
        if (style.openStatus() == Acad::eOk)
            style->createDefaultFG();
    }
    const AcDbObjectId stations = createDefaultProfileViewBandStyleProfile(L"Пикеты", db);
    const AcDbObjectId elevations = createDefaultProfileViewBandStyleProfile(L"Отметки", db);
    const AcDbObjectId distances = createDefaultProfileViewBandStyleProfile(L"Расстояния", db);
    {
        // The inner braces close one style before the next is opened.
        AcDbObjectPointer<VdDbProfileViewBandStyleProfile> style(stations, AcDb::kForWrite);
        if (style.openStatus() == Acad::eOk)
            style->createDefaultStation();
    }
    {
        AcDbObjectPointer<VdDbProfileViewBandStyleProfile> style(elevations, AcDb::kForWrite);
        if (style.openStatus() == Acad::eOk)
            style->createDefaultElevation();
    }
    {
        AcDbObjectPointer<VdDbProfileViewBandStyleProfile> style(distances, AcDb::kForWrite);
        if (style.openStatus() == Acad::eOk)
            style->createDefaultDistance();
    }
}

AcDbObjectId VdPfStyleManager::createDefaultProfileLabelStyleStation(const CString& name, AcDbDatabase* db) const
{
    // The kind chooses the node and type string, the builder chooses the content. Nothing checks
    // one against the other, so here and in the wrappers below the two must belong together.
    return storeLabelStyle(VdPf::kStyleLabelStation, &VdPfStyleManager::createDefaultLabelStyleStation, name, db);
}

AcDbObjectId VdPfStyleManager::createDefaultProfileLabelStylePVI(const CString& name, AcDbDatabase* db) const
{
    return storeLabelStyle(VdPf::kStyleLabelPVI, &VdPfStyleManager::createDefaultLabelStylePVI, name, db);
}

AcDbObjectId VdPfStyleManager::createDefaultProfileLabelStyleTangent(const CString& name, AcDbDatabase* db) const
{
    return storeLabelStyle(VdPf::kStyleLabelTangent, &VdPfStyleManager::createDefaultLabelStyleTangent, name, db);
}

AcDbObjectId VdPfStyleManager::createDefaultProfileLabelStyleCurve(const CString& name, AcDbDatabase* db) const
{
    return storeLabelStyle(VdPf::kStyleLabelCurve, &VdPfStyleManager::createDefaultLabelStyleCurve, name, db);
}

AcDbObjectId VdPfStyleManager::createDefaultProfileLabelStyleHGP(const CString& name, AcDbDatabase* db) const
{
    return storeLabelStyle(VdPf::kStyleLabelHGP, &VdPfStyleManager::createDefaultLabelStyleHGP, name, db);
}

AcDbObjectId VdPfStyleManager::createDefaultProfileLabelStyleVGP(const CString& name, AcDbDatabase* db) const
{
    return storeLabelStyle(VdPf::kStyleLabelVGP, &VdPfStyleManager::createDefaultLabelStyleVGP, name, db);
}

AcDbObjectId VdPfStyleManager::createDefaultProfileLabelStyleStationData(const CString& name, AcDbDatabase* db) const
{
    return storeLabelStyle(VdPf::kStyleLabelStationData, &VdPfStyleManager::createDefaultLabelStyleStationData, name,
                           db);
}

AcDbObjectId VdPfStyleManager::createDefaultProfileViewLabelStyleStationElevation(const CString& name,
                                                                                  AcDbDatabase* db) const
{
    // The pairs of kind and builder in these wrappers are repeated in the switch of
    // createDefaultLabelStyle(); change both places together, or stored and free styles of one
    // kind would differ.
    return storeLabelStyle(VdPf::kStyleViewLabelStationElevation,
                           &VdPfStyleManager::createDefaultLabelStyleStationElevation, name, db);
}

AcDbObjectId VdPfStyleManager::createDefaultProfileViewLabelStyleDepth(const CString& name, AcDbDatabase* db) const
{
    return storeLabelStyle(VdPf::kStyleViewLabelDepth, &VdPfStyleManager::createDefaultLabelStyleDepth, name, db);
}

// Returns 1 when the drawing has settings after the call, whether they were made now or before,
// and 0 when a step fails.
int VdPfStyleManager::createSettings(AcDbDatabase* db) const
{
    // Opened for read first, so a drawing that already has settings is not marked as changed.
    AcDbObjectPointer<VdDbTreeNode> profile(profileRoot(db), AcDb::kForRead);
    if (profile.openStatus() != Acad::eOk)
        return 0;
    if (profile->isKeyExist(vdPfStyleManager::kSettingsKey))
        return 1;
    auto* settingsObject = new VdDbSettingsProfile(db);
    settingsObject->createDefault(db);
    AcDbObjectId id;
    if (db->addAcDbObject(id, settingsObject) != Acad::eOk)
    {
        // The database refused the object, so it is still owned here and must be deleted. Once
        // added it belongs to the database and is only closed.
        delete settingsObject;
        return 0;
    }
    settingsObject->close();
    // Write access is requested only now, when there is an id to enter in the node.
    if (profile->upgradeOpen() != Acad::eOk)
        return 0;
    profile->setAt(vdPfStyleManager::kSettingsKey, id, true);
    return 1;
}

// Works from the top down, because a node can be found only after its parents exist, and a style
// can be stored only after its node exists. A node that does not open ends the build with 0, and
// what was made up to then stays in the drawing.
int VdPfStyleManager::createDatabase(AcDbDatabase* db) const
{
    using vdPfStyleManager::kStandard;
    {
        // The root is open only inside this block. The steps below reach their nodes through it by
        // opening it for read, which would fail while it is still open for write.
        AcDbObjectPointer<VdDbTreeNode> root(vdstGetStylesRoot(db), AcDb::kForRead);
        if (root.openStatus() != Acad::eOk)
            return 0;
        // The Profile key alone decides between building the tree and completing an existing one.
        if (root->isKeyExist(L"Profile"))
        {
            // Closed before the update, which finds its nodes by starting from this same root.
            root.close();
            return updateDatabase(db);
        }
        // Write access is taken only once something has to be created, so a drawing whose tree
        // exists keeps its root unchanged.
        if (root->upgradeOpen() != Acad::eOk)
            return 0;
        vdPfStyleManager::createNodes(root.object(), {VdPf::kStyleProfileRoot});
        // The View node may already exist without the Profile node; in that case it is kept.
        if (!root->isKeyExist(L"View"))
            vdPfStyleManager::createNodes(root.object(), {VdPf::kStyleViewRoot});
    }
    // kStyleLabelRoot is created here as an empty group, and its own children follow in the next
    // call, once this parent is closed.
    if (!vdPfStyleManager::createNodesIn(*this, VdPf::kStyleProfileRoot,
                                         {VdPf::kStyleProfile, VdPf::kStyleLabelRoot, VdPf::kStyleStationDataSet}, db))
        return 0;
    // The returned ids are not needed: a style that could not be made is left out and the build
    // goes on, unlike a node that does not open.
    createDefaultProfileObjectStyle(kStandard, db);
    createDefaultProfileStationDataSet(kStandard, db);

    if (!vdPfStyleManager::createNodesIn(*this, VdPf::kStyleLabelRoot,
                                         {VdPf::kStyleLabelSet, VdPf::kStyleLabelStation, VdPf::kStyleLabelPVI,
                                          VdPf::kStyleLabelTangent, VdPf::kStyleLabelCurve, VdPf::kStyleLabelHGP,
                                          VdPf::kStyleLabelVGP, VdPf::kStyleLabelStationData},
                                         db))
        return 0;
    createDefaultProfileLabelStyleStation(kStandard, db);
    createDefaultProfileLabelStylePVI(kStandard, db);
    createDefaultProfileLabelStyleTangent(kStandard, db);
    createDefaultProfileLabelStyleCurve(kStandard, db);
    createDefaultProfileLabelStyleHGP(kStandard, db);
    createDefaultProfileLabelStyleVGP(kStandard, db);
    createDefaultProfileLabelStyleStationData(kStandard, db);
    // Made after the label styles, in the same order as the band set and its band styles further
    // down.
    createDefaultProfileLabelSet(kStandard, db);

    // The view branch follows the same pattern: first the children of the root, then the contents
    // of its two groups.
    if (!vdPfStyleManager::createNodesIn(*this, VdPf::kStyleViewRoot,
                                         {VdPf::kStyleView, VdPf::kStyleViewLabelRoot, VdPf::kStyleBandRoot}, db))
        return 0;
    createDefaultProfileViewObjectStyle(kStandard, db);

    if (!vdPfStyleManager::createNodesIn(
            *this, VdPf::kStyleViewLabelRoot,
            {VdPf::kStyleViewLabelStationElevation, VdPf::kStyleViewLabelDepth}, db))
        return 0;
    createDefaultProfileViewLabelStyleStationElevation(kStandard, db);
    createDefaultProfileViewLabelStyleDepth(kStandard, db);

    if (!vdPfStyleManager::createNodesIn(*this, VdPf::kStyleBandRoot,
                                         {VdPf::kStyleBandSet, VdPf::kStyleBandProfile, VdPf::kStyleBandVG,
                                          VdPf::kStyleBandHG, VdPf::kStyleBandSD, VdPf::kStyleBandError},
                                         db))
        return 0;
    createDefaultProfileViewBandStyleProfile(kStandard, db);
    createDefaultProfileViewBandStyleVG(kStandard, db);
    createDefaultProfileViewBandStyleHG(kStandard, db);
    createDefaultProfileViewBandStyleSD(kStandard, db);
    createDefaultProfileViewBandStyleError(kStandard, db);
    // The band set's defaults look for the standard band styles, so it comes after them.
    createDefaultProfileViewBandSet(kStandard, db);
    createBandStyleVariants(db);

    // Comes last, when the standard styles are in place, and its result becomes the result of the
    // whole build.
    return createSettings(db);
}

// Completes a tree that already exists. It runs again on each later load of the drawing, so every
// step has to be repeatable without adding a second copy of anything.
int VdPfStyleManager::updateDatabase(AcDbDatabase* db) const
{
    // Read inside its own block, so that the Profile node is closed before createSettings() opens
    // it and asks for write access; a reader left open would make that upgrade fail.
    AcDbObjectId settingsId;
    {
        AcDbObjectPointer<VdDbTreeNode> profile(profileRoot(db), AcDb::kForRead);
        if (profile.openStatus() != Acad::eOk)
            return 0;
        settingsId = profile->at(CString(vdPfStyleManager::kSettingsKey));
    }
    // Drawings made before the error band existed gain its node and its standard style.
    {
        // Carries the decision out of the inner block. Storing the style searches down through the
        // band root, which cannot be opened for read while it is still open for write here.
        bool created = false;
        {
            AcDbObjectPointer<VdDbTreeNode> bands(styleRoot(VdPf::kStyleBandRoot, db), AcDb::kForWrite);
            // A band root that does not open is passed over, and the remaining steps still run.
            if (bands.openStatus() == Acad::eOk && !bands->isKeyExist(L"View_Band_Error"))
            {
                vdPfStyleManager::createNodes(bands.object(), {VdPf::kStyleBandError});
                created = true;
            }
        }
        if (created)
            createDefaultProfileViewBandStyleError(vdPfStyleManager::kStandard, db);
    }
    // Missing settings are built from scratch, existing ones are handed to fixDatabase(). Failure
    // in either case ends the update before the styles are touched.
    if (settingsId.isNull())
    {
        if (createSettings(db) == 0)
            return 0;
    }
    else
    {
        AcDbObjectPointer<VdDbSettingsProfile> settingsObject(settingsId, AcDb::kForWrite);
        if (settingsObject.openStatus() != Acad::eOk)
            return 0;
        settingsObject->fixDatabase(db);
    }
    // Covers the kinds under the profile label group that hold label styles; the label sets in the
    // same group are of another class and are not listed.
    for (VdPf::StyleType type : {VdPf::kStyleLabelStation, VdPf::kStyleLabelPVI, VdPf::kStyleLabelTangent,
                                 VdPf::kStyleLabelCurve, VdPf::kStyleLabelHGP, VdPf::kStyleLabelVGP,
                                 VdPf::kStyleLabelStationData})
    {
        // The ids are copied and the node closed before the styles themselves are opened for
        // write.
        AcDbObjectIdArray ids;
        {
            AcDbObjectPointer<VdDbTreeNode> labels(styleRoot(type, db), AcDb::kForRead);
            // A missing node skips only its own kind.
            if (labels.openStatus() != Acad::eOk)
                continue;
            labels->getObjectArray(ids);
        }
        for (int i = 0; i < ids.length(); ++i)
        {
            AcDbObjectPointer<VdDbLabelStyle> style(ids[i], AcDb::kForWrite);
            // Applies to each style in the node that opens, not just the standard one, and again
            // on every later load, so another value set in between does not last.
            if (style.openStatus() == Acad::eOk)
                style->layout().useScale().setValue(0);
        }
    }
    // The curve labels that older geometry band styles lack.
    for (AcDbObjectId id : vdstTreeNodeEntries(styleRoot(VdPf::kStyleBandVG, db)))
    {
        // An entry that is not of this class fails the typed open and is skipped.
        AcDbObjectPointer<VdDbProfileViewBandStyleVG> style(id, AcDb::kForWrite);
        if (style.openStatus() == Acad::eOk)
            style->updateDefaultCurve();
    }
    for (AcDbObjectId id : vdstTreeNodeEntries(styleRoot(VdPf::kStyleBandHG, db)))
    {
        AcDbObjectPointer<VdDbProfileViewBandStyleHG> style(id, AcDb::kForWrite);
        if (style.openStatus() == Acad::eOk)
            style->updateDefaultCurve();
    }
    // Styles that did not open do not count as a failure; 0 is returned only when the Profile node
    // or the settings could not be handled.
    return 1;
}
