/*
 * Builds the sections module's part of a drawing's style tree, brings older trees up to date, and
 * maps between style kinds, tree nodes and style objects. A static table gives each kind its key,
 * caption and parent, and node ids are found by walking from the drawing's styles root on each
 * request, so no tree state is kept between calls. createDatabase chooses between building the
 * tree and updating it. Default styles go through one helper that files them in the node of their
 * kind, so that node has to exist first. Nodes are held open in short scopes, because the lookups
 * reopen the same nodes and fail on one that is still open for write.
 */
#include "VdScStyleManager.h"

#include "VdDbCrossSectionLabelSet.h"
#include "VdDbGroupPlotStyle.h"
#include "VdDbLabelStyle.h"
#include "VdDbSampleLineStyle.h"
#include "VdDbSectionStylePoint.h"
#include "VdDbSectionStyleSection.h"
#include "VdDbSectionStyleSet.h"
#include "VdDbSectionStyleSurface.h"
#include "VdDbSectionStyleVolume.h"
#include "VdDbSectionViewBandSet.h"
#include "VdDbSectionViewBandStyleSection.h"
#include "VdDbSectionViewBandStyleSegment.h"
#include "VdDbSectionViewStyle.h"
#include "VdDbSettingsSection.h"
#include "VdDbTreeNode.h"
#include "VdRsDisplayStyle.h"
#include "VdRsLabelEntity.h"
#include "VdRsLabelEntityText.h"
#include "VdRsLabelLayout.h"
#include "vdstProductFunctions.h"
#include "vdstTreeFunctions.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"

#include <functional>
#include <initializer_list>
#include <utility>

namespace vdScStyleManager
{
// A node of the module's tree: its kind, key, caption (null: older drawings only), sort flag
// and parent's kind, with the type string and help topic of what it holds.
struct Node
{
    VdSc::StyleType type;
    const wchar_t* key;
    // The three kinds with a null caption are not created by the code below. They stay in the
    // table so that styleType still recognises their keys in a drawing that has such nodes.
    const wchar_t* caption;
    // In the table this is 1 for nodes that hold styles and 0 for nodes that group other nodes.
    int sorted;
    // kStyleNone marks a node directly under the drawing's styles root. styleRoot resolves those
    // through its own cases and follows this field upwards for the others, so the parents must not
    // form a cycle.
    VdSc::StyleType parent;
    const wchar_t* typeString; // null: "Неизвестный стиль"
    const wchar_t* helpTheme;  // null: no topic
};

// In the order in which a node's key is matched to its kind.
const Node kNodes[] = {
    {VdSc::kStyleLineRoot, L"Sample_Line", L"Линия сечения", 0, VdSc::kStyleNone, nullptr, nullptr},
    {VdSc::kStyleLineObject, L"Line_Object_Styles", L"Стили линии сечения", 1, VdSc::kStyleLineRoot,
     L"Стиль линии сечения", L"vardino.chm::/pop_lin_style.htm"},
    {VdSc::kStyleLineLabelRoot, L"Line_Label_Styles", L"Стили подписей", 0, VdSc::kStyleLineRoot, nullptr, nullptr},
    {VdSc::kStyleLineLabelLine, L"Line_Label_Line", L"Линия сечения", 1, VdSc::kStyleLineLabelRoot,
     L"Стиль подписей линии сечения", L"vardino.chm::/pop_podp_style.htm"},
    {VdSc::kStyleSectionRoot, L"Section", L"Сечение", 0, VdSc::kStyleNone, nullptr, nullptr},
    {VdSc::kStyleSectionStyleSet, L"Section_Style_Sets", nullptr, 1, VdSc::kStyleSectionRoot,
     L"Набор стилей сечения", L"vardino.chm::/pop0402.htm"},
    {VdSc::kStyleSectionObjectRoot, L"Section_Object_Styles", L"Стили объектов", 0, VdSc::kStyleSectionRoot, nullptr,
     nullptr},
    {VdSc::kStyleSectionObjectPoint, L"Section_Object_Point", L"Точка", 1, VdSc::kStyleSectionObjectRoot,
     L"Стиль точки сечения", L"vardino.chm::/pop0402.htm"},
    {VdSc::kStyleSectionObjectSection, L"Section_Object_Section", L"Сечение", 1, VdSc::kStyleSectionObjectRoot,
     L"Стиль сечения", L"vardino.chm::/pop0402.htm"},
    {VdSc::kStyleSectionObjectVolume, L"Section_Object_Volume", nullptr, 1, VdSc::kStyleSectionObjectRoot,
     L"Стиль объема сечения", L"vardino.chm::/pop0402.htm"},
    {VdSc::kStyleSectionLabelRoot, L"Section_Label_Styles", L"Стили подписей", 0, VdSc::kStyleSectionRoot, nullptr,
     nullptr},
    {VdSc::kStyleSectionLabelPoint, L"Section_Label_Point", L"Точка", 1, VdSc::kStyleSectionLabelRoot,
     L"Стиль подписей сечения - Точка", L"vardino.chm::/pop_podp_pop.htm"},
    {VdSc::kStyleSectionLabelSurface, L"Section_Label_Surface", L"Прямая", 1, VdSc::kStyleSectionLabelRoot,
     L"Стиль подписей сечения - Прямая", L"vardino.chm::/pop_podp_pop.htm"},
    {VdSc::kStyleSectionLabelVolume, L"Section_Label_Volume", nullptr, 1, VdSc::kStyleSectionLabelRoot,
     L"Стиль подписей сечения - Объем", L"vardino.chm::/pop_podp_pop.htm"},
    {VdSc::kStyleSectionLabelOffset, L"Section_Label_Offset", L"Смещение", 1, VdSc::kStyleSectionLabelRoot,
     L"Стиль подписей сечения - Смещение", nullptr},
    {VdSc::kStyleViewRoot, L"Section_View", L"Окно сечения", 0, VdSc::kStyleNone, nullptr, nullptr},
    {VdSc::kStyleViewObject, L"View_Object_Styles", L"Стили окна сечения", 1, VdSc::kStyleViewRoot,
     L"Стиль окна сечения", L"vardino.chm::/pop_win_style.htm"},
    {VdSc::kStyleViewGroupPlot, L"View_GroupPlot_Styles", L"Стили размещения", 1, VdSc::kStyleViewRoot,
     L"Стиль размещения окон сечения", L"vardino.chm::/gos_reorg_styles.htm"},
    {VdSc::kStyleViewLabelRoot, L"View_Label_Styles", L"Стили подписей", 0, VdSc::kStyleViewRoot, nullptr, nullptr},
    {VdSc::kStyleViewLabelOffsetElevation, L"View_Label_OffsetElevation", L"Смещение - Отметка", 1,
     VdSc::kStyleViewLabelRoot, L"Стиль подписей окна сечения - Смещение - Отметка", L"vardino.chm::/pop07.htm"},
    {VdSc::kStyleViewLabelGrade, L"View_Label_Grade", L"Уклон", 1, VdSc::kStyleViewLabelRoot,
     L"Стиль подписей окна сечения - Уклон", L"vardino.chm::/pop07.htm"},
    {VdSc::kStyleViewLabelAlignment, L"View_Label_Alignment", L"Ось трассы", 1, VdSc::kStyleViewLabelRoot,
     L"Стиль подписей окна сечения - Ось трассы", L"vardino.chm::/pop07.htm"},
    {VdSc::kStyleViewLabelIntertrack, L"View_Label_Intertrack", L"Междупутье", 1, VdSc::kStyleViewLabelRoot,
     L"Стиль подписей окна сечения - Междупутье", L"vardino.chm::/pop07.htm"},
    {VdSc::kStyleViewLabelProjection, L"View_Label_Projection", L"Проекция объекта", 1, VdSc::kStyleViewLabelRoot,
     L"Стиль подписей окна сечения - Проекция объекта", L"vardino.chm::/pop07.htm"},
    {VdSc::kStyleViewBandRoot, L"View_Band_Styles", L"Стили полосок", 0, VdSc::kStyleViewRoot, nullptr, nullptr},
    {VdSc::kStyleViewBandSet, L"View_Band_Set", L"Набор полосок", 1, VdSc::kStyleViewBandRoot,
     L"Набор полосок окна сечения", L"vardino.chm::/pop_band.htm"},
    {VdSc::kStyleViewBandSection, L"View_Band_Section", L"Данные сечения", 1, VdSc::kStyleViewBandRoot,
     L"Стиль полоски окна сечения - Данные сечения", L"vardino.chm::/pop_band.htm"},
    {VdSc::kStyleViewBandSegment, L"View_Band_Segment", L"Сегменты сечения", 1, VdSc::kStyleViewBandRoot,
     L"Стиль полоски окна сечения - Сегменты сечения", L"vardino.chm::/pop_band.htm"},
    {VdSc::kStyleSectionLabelSet, L"Section_Label_Set", L"Наборы подписей", 1, VdSc::kStyleSectionLabelRoot,
     L"Набор подписей сечения", nullptr},
};

// The default styles are stored in drawings under this name and styleStandard looks them up by it.
// With a changed text, the entries of existing drawings would no longer be found.
const wchar_t* const kStandard = L"Стандартный";
// The settings object is an entry of the "Sample_Line" node, next to that node's child nodes, so
// this key must differ from the keys of those children.
const wchar_t* const kSettingsKey = L"Section_Settings";

// The table entry of a kind, found by linear search; null for a kind without one, such as
// kStyleNone. createNodes and updateTree use the result unchecked, so the kinds they name must be
// listed in the table.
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
    // A null id is passed on as null. This lets lookups be chained without checks between them: a
    // missing ancestor gives a null id for everything below it.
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

// Creates the child nodes of the kinds in the open parent, in order, at the end (a key that is
// there already is kept).
void createNodes(VdDbTreeNode* parent, std::initializer_list<VdSc::StyleType> types)
{
    for (VdSc::StyleType type : types)
    {
        // Unchecked: a kind passed here has to be in the table.
        const Node* entry = node(type);
        parent->create(CString(entry->key), entry->caption, 0, entry->sorted);
    }
}

// Opens the node of the kind for write and creates its children; false when it does not open.
bool createNodesIn(VdSc::StyleType parentType, std::initializer_list<VdSc::StyleType> types, AcDbDatabase* db)
{
    // The pointer closes the node when the function returns. Callers rely on this, since the
    // createDefault that follows reaches its target node by reading the parents, which fails while
    // one of them is open for write.
    AcDbObjectPointer<VdDbTreeNode> parent(VdScStyleManager::styleRoot(parentType, db), AcDb::kForWrite);
    if (parent.openStatus() != Acad::eOk)
        return false;
    createNodes(parent.object(), types);
    return true;
}

// Erases an object that its tree node no longer lists (the node is open, or gone).
void eraseDetached(const AcDbObjectId& id)
{
    AcDbObjectPointer<AcDbObject> object(id, AcDb::kForWrite);
    // An object that is null, erased or still open elsewhere does not open here and is left as it
    // is. Callers therefore close their own pointer to the object before they call.
    if (object.openStatus() != Acad::eOk)
        return;
    // Tree nodes and styles get their erase flag set before erase(); an object of another class is
    // erased without one.
    if (VdDbTreeNode* treeNode = VdDbTreeNode::cast(object.object()))
        treeNode->setNodeEraseFlag(1);
    else if (VdDbStyleObject* style = VdDbStyleObject::cast(object.object()))
        style->setNodeEraseFlag(1);
    object->erase();
}

// Removes the key's entry of the open node and erases its object; nothing when absent.
void removeAndErase(VdDbTreeNode* parent, const wchar_t* key)
{
    AcDbObjectId id;
    if (parent->at(CString(key), id) == 0)
        return;
    // The id was read above because the key no longer leads to it after this step. The entry goes
    // first, so the node does not list an erased object.
    parent->remove(CString(key));
    eraseDetached(id);
}

// Adds the style made by `make` to the database under the name in the node of the kind, with
// the kind's type string and creation stamps, as an owned entry. Nothing is made when the node
// does not open or holds the name; a style the database does not take is deleted.
AcDbObjectId addStyle(VdSc::StyleType type, const CString& name, AcDbDatabase* db,
                      const std::function<VdDbStyleObject*()>& make)
{
    // The node is looked up at the time of the call. For a kind whose styleRoot is null, such as
    // the volume kinds, there is no node to open and so no style is made.
    return vdstAddStyleToNode(VdScStyleManager::styleRoot(type, db), name, VdScStyleManager::styleTypeString(type),
                              db, make);
}

// A new style or set of the class holding its default contents.
template <class T> T* withDefaults()
{
    // The result belongs to no database yet. The signature fits the `make` argument of addStyle,
    // so an instantiation can be passed there directly; T needs a default constructor and a
    // createDefault() without arguments.
    auto* style = new T;
    style->createDefault();
    return style;
}

// Replaces every occurrence of each pair's first text by its second, in order; true when the
// text changed.
bool replaceAll(CString& text, std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> pairs)
{
    // Later pairs work on the text that earlier pairs have already changed. In the two rename
    // lists no replacement contains a text that is searched for, so a second run changes nothing.
    // Example: "Код Поверхности 1 / Отметка Поверхности 2" becomes "Название Сечения 1 / Отметка
    // Сечения 2", and running it again returns false.
    bool changed = false;
    for (const auto& [from, to] : pairs)
        if (text.Replace(from, to) > 0)
            changed = true;
    return changed;
}

// The texts of the old surface tokens in view labels, and their section names.
const std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> kLabelRenames = {
    {L"Код Поверхности 1", L"Название Сечения 1"},
    {L"Отметка Поверхности 1", L"Отметка Сечения 1"},
    {L"Код Поверхности 2", L"Название Сечения 2"},
    {L"Отметка Поверхности 2", L"Отметка Сечения 2"},
    {L"Разность отметок Поверхность 1 - Поверхность 2", L"Разность отметок Сечение 1 - Сечение 2"},
    {L"Разность отметок Поверхность 2 - Поверхность 1", L"Разность отметок Сечение 2 - Сечение 1"}};
// The same for band texts, which name no surface codes.
const std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> kBandRenames = {
    {L"Отметка Поверхности 1", L"Отметка Сечения 1"},
    {L"Отметка Поверхности 2", L"Отметка Сечения 2"},
    {L"Разность отметок Поверхность 1 - Поверхность 2", L"Разность отметок Сечение 1 - Сечение 2"},
    {L"Разность отметок Поверхность 2 - Поверхность 1", L"Разность отметок Сечение 2 - Сечение 1"}};

// Renames in the contents of every text component of the layout.
void renameTexts(VdRsLabelLayout& layout,
                 const std::initializer_list<std::pair<const wchar_t*, const wchar_t*>>& pairs)
{
    // Components that are not text give null from asText() and are passed over.
    for (int i = 0; i < layout.count(); ++i)
        if (VdRsLabelEntityText* text = layout.at(i)->asText(); text != nullptr)
        {
            // The renaming is done on a local string, and the component is written only when a
            // pair matched, so texts without old tokens are not set again.
            CString contents = text->contents().value();
            if (replaceAll(contents, pairs))
                text->contents().setValue(contents);
        }
}

// Whether a text component of the layout holds any of the pairs' first texts.
bool holdsAny(VdRsLabelLayout& layout,
              const std::initializer_list<std::pair<const wchar_t*, const wchar_t*>>& pairs)
{
    // This test changes nothing, so it can run while the style is open for read. It decides
    // whether the style has to be opened for write at all; Find matches case just as the Replace
    // in replaceAll does.
    for (int i = 0; i < layout.count(); ++i)
        if (VdRsLabelEntityText* text = layout.at(i)->asText(); text != nullptr)
        {
            const CString contents = text->contents().value();
            for (const auto& [from, to] : pairs)
                if (contents.Find(from) >= 0)
                    return true;
        }
    return false;
}

// The label style opened for read, made writable for an update; false when it must stay as
// it is.
bool makeWritable(AcDbObjectPointer<VdDbLabelStyle>& style, bool& writable)
{
    // `writable` remembers a successful upgrade, so two updates of the same style upgrade it once.
    // After a failed upgrade the flag stays false and the next update tries again.
    if (!writable)
        writable = style->upgradeOpen() == Acad::eOk;
    return writable;
}

// Label styles of the node stop scaling with the drawing's output scale; with `rename` their
// texts lose the old surface tokens.
void updateLabelStyles(const AcDbObjectId& nodeId, bool rename)
{
    for (const AcDbObjectId& id : vdstTreeNodeEntries(nodeId))
    {
        // Opened for read first: a style that needs no change is not opened for write, so merely
        // loading a drawing does not modify it.
        AcDbObjectPointer<VdDbLabelStyle> style(id, AcDb::kForRead);
        if (style.openStatus() != Acad::eOk)
            continue;
        bool writable = false;
        // The order of the conditions matters. The scale is tested before makeWritable, so a style
        // whose flag is already 0 is not upgraded for this.
        if (style->layout().useScale().value() != 0 && makeWritable(style, writable))
            style->layout().useScale().setValue(0);
        // Independent of the scale update above: a style whose scale flag was already 0 can still
        // have its texts renamed, and is then upgraded here.
        if (rename && holdsAny(style->layout(), kLabelRenames) && makeWritable(style, writable))
            renameTexts(style->layout(), kLabelRenames);
    }
}
} // namespace vdScStyleManager

VdScStyleManager::~VdScStyleManager() = default;

CString VdScStyleManager::styleTypeString(VdSc::StyleType type)
{
    const vdScStyleManager::Node* entry = vdScStyleManager::node(type);
    // Kinds missing from the table and grouping nodes both end in the fallback text. addStyle
    // hands this string on for new styles, so a new kind that holds styles needs a typeString in
    // the table.
    return entry != nullptr && entry->typeString != nullptr ? CString(entry->typeString)
                                                             : CString(L"Неизвестный стиль");
}

CString VdScStyleManager::styleHelpTheme(VdSc::StyleType type)
{
    const vdScStyleManager::Node* entry = vdScStyleManager::node(type);
    // An empty string means that there is no help topic. That covers unknown kinds and grouping
    // nodes, and also the section offset labels and the section label sets, which do hold styles.
    return entry != nullptr && entry->helpTheme != nullptr ? CString(entry->helpTheme) : CString();
}

// Finds the kind in three steps: by the exact class for styles whose class belongs to one kind, by
// the owning node for label styles, and by the key for tree nodes. Whatever fits none of these, or
// does not open, gives kStyleNone.
VdSc::StyleType VdScStyleManager::styleType(const AcDbObjectId& id)
{
    AcDbObjectPointer<AcDbObject> object(id, AcDb::kForRead);
    if (object.openStatus() != Acad::eOk)
        return VdSc::kStyleNone;
    const AcRxClass* cls = object->isA();
    // The list is built on each call from the current class descriptors, and a null descriptor is
    // skipped. The comparison is with isA(), so an object of a derived class does not match its
    // base class here.
    const std::pair<AcRxClass*, VdSc::StyleType> classes[] = {
        {VdDbSampleLineStyle::desc(), VdSc::kStyleLineObject},
        {VdDbSectionStylePoint::desc(), VdSc::kStyleSectionObjectPoint},
        {VdDbSectionStyleSection::desc(), VdSc::kStyleSectionObjectSection},
        {VdDbSectionStyleVolume::desc(), VdSc::kStyleSectionObjectVolume},
        {VdDbSectionStyleSet::desc(), VdSc::kStyleSectionStyleSet},
        {VdDbSectionViewStyle::desc(), VdSc::kStyleViewObject},
        {VdDbGroupPlotStyle::desc(), VdSc::kStyleViewGroupPlot},
        {VdDbSectionViewBandSet::desc(), VdSc::kStyleViewBandSet},
        {VdDbSectionViewBandStyleSection::desc(), VdSc::kStyleViewBandSection},
        {VdDbSectionViewBandStyleSegment::desc(), VdSc::kStyleViewBandSegment},
        {VdDbCrossSectionLabelSet::desc(), VdSc::kStyleSectionLabelSet}};
    for (const auto& [candidate, type] : classes)
        if (candidate != nullptr && cls == candidate)
            return type;
    // All label kinds share the class VdDbLabelStyle, so the class alone cannot tell them apart.
    // The kind comes from the key of the tree node that owns the style.
    if (object->isKindOf(VdDbLabelStyle::desc()))
    {
        // The owner's id has to be read before the object is closed on the next step.
        const AcDbObjectId ownerId = object->ownerId();
        object.close();
        if (ownerId.isNull())
            return VdSc::kStyleNone;
        AcDbObjectPointer<AcDbObject> owner(ownerId, AcDb::kForRead);
        if (owner.openStatus() != Acad::eOk)
            return VdSc::kStyleNone;
        // A label style may be owned by another object instead of a node, and then it takes the
        // kind of its owner. The search climbs one owner at a time: a label style inside a label
        // style that sits in "View_Label_Grade" gives kStyleViewLabelGrade.
        if (owner->isA() != VdDbTreeNode::desc())
        {
            owner.close();
            return styleType(ownerId);
        }
        const CString key = static_cast<VdDbTreeNode*>(owner.object())->key();
        // Only the module's label kinds are compared. A label style in a node with some other key
        // gives kStyleNone, even if that key is in kNodes.
        for (VdSc::StyleType labelType :
             {VdSc::kStyleLineLabelLine, VdSc::kStyleSectionLabelPoint, VdSc::kStyleSectionLabelSurface,
              VdSc::kStyleSectionLabelVolume, VdSc::kStyleSectionLabelOffset, VdSc::kStyleViewLabelOffsetElevation,
              VdSc::kStyleViewLabelGrade, VdSc::kStyleViewLabelAlignment, VdSc::kStyleViewLabelIntertrack,
              VdSc::kStyleViewLabelProjection})
            if (key == vdScStyleManager::node(labelType)->key)
                return labelType;
        return VdSc::kStyleNone;
    }
    if (cls == VdDbTreeNode::desc())
    {
        // For a tree node the kind is the one of its own key, so a node and the styles in it
        // report the same kind. A node whose key is not in the table falls through to kStyleNone.
        const CString key = static_cast<VdDbTreeNode*>(object.object())->key();
        for (const vdScStyleManager::Node& entry : vdScStyleManager::kNodes)
            if (key == entry.key)
                return entry.type;
    }
    return VdSc::kStyleNone;
}

AcDbObjectId VdScStyleManager::lineRoot(AcDbDatabase* db)
{
    // The three root lookups are where the recursion of styleRoot ends. Each gives a null id when
    // the styles root or the entry is missing.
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

// Returns the tree node of a kind, not a style. The path is resolved from the top down by
// recursion over the table's parent links, and each level opens its parent node for read, so no
// node on the path may be open for write at that time.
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
    // No node is returned for these two kinds even if the drawing has one, so no style can be
    // added to them. updateTree removes such nodes by their keys instead.
    case VdSc::kStyleSectionObjectVolume:
    case VdSc::kStyleSectionLabelVolume:
        return AcDbObjectId::kNull; // older drawings only
    default:
        break;
    }
    const vdScStyleManager::Node* entry = vdScStyleManager::node(type);
    // This also stops the recursion for a kind without a parent that has no case above.
    if (entry == nullptr || entry->parent == VdSc::kStyleNone)
        return AcDbObjectId::kNull;
    // Example for kStyleViewLabelGrade: viewRoot gives "Section_View", in it "View_Label_Styles"
    // is found, and in that "View_Label_Grade". If one of them is missing, the null id passes
    // through the remaining levels.
    return vdScStyleManager::entryOf(styleRoot(entry->parent, db), entry->key);
}

AcDbObjectId VdScStyleManager::styleStandard(VdSc::StyleType type, AcDbDatabase* db)
{
    // Looks for the entry by its name, so it gives null once the standard style of the kind has
    // been renamed or removed in the node.
    return vdScStyleManager::entryOf(styleRoot(type, db), vdScStyleManager::kStandard);
}

AcDbObjectId VdScStyleManager::settings(AcDbDatabase* db)
{
    return vdScStyleManager::entryOf(lineRoot(db), vdScStyleManager::kSettingsKey);
}

AcDbObjectId VdScStyleManager::styleDefault(VdSc::StyleType type, AcDbDatabase* db)
{
    // The default of a kind is what the drawing's settings object names, which need not be the
    // entry called "Стандартный". Without a settings object the result is null and there is no
    // fallback to the standard style.
    AcDbObjectPointer<VdDbSettingsSection> object(settings(db), AcDb::kForRead);
    if (object.openStatus() != Acad::eOk)
        return AcDbObjectId::kNull;
    return object->styleId(type);
}

AcDbObjectId VdScStyleManager::createDefault(VdSc::StyleType type, const CString& name, AcDbDatabase* db) const
{
    // A new kind that createTree or updateTree fills through this method needs a case here;
    // without one it silently gets no style. Grouping nodes and the volume kinds have no case.
    switch (type)
    {
    case VdSc::kStyleLineObject:
        return createDefaultLineObjectStyle(name, db);
    case VdSc::kStyleLineLabelLine:
        return createDefaultLineLabelStyleLine(name, db);
    case VdSc::kStyleSectionLabelSet:
        return createDefaultSectionLabelSet(name, db);
    case VdSc::kStyleSectionObjectPoint:
        return createDefaultSectionObjectStylePoint(name, db);
    case VdSc::kStyleSectionObjectSection:
        return createDefaultSectionObjectStyleSection(name, db);
    case VdSc::kStyleSectionLabelPoint:
        return createDefaultSectionLabelStylePoint(name, db);
    case VdSc::kStyleSectionLabelSurface:
        return createDefaultSectionLabelStyleTangent(name, db);
    case VdSc::kStyleViewObject:
        return createDefaultViewObjectStyle(name, db);
    case VdSc::kStyleViewGroupPlot:
        return createDefaultViewGroupPlotStyle(name, db);
    case VdSc::kStyleViewLabelOffsetElevation:
        return createDefaultViewLabelStyleOffsetElevation(name, db);
    case VdSc::kStyleViewLabelGrade:
        return createDefaultViewLabelStyleGrade(name, db);
    case VdSc::kStyleViewLabelAlignment:
        return createDefaultViewLabelStyleAlignment(name, db);
    case VdSc::kStyleViewLabelIntertrack:
        return createDefaultViewLabelStyleIntertrack(name, db);
    case VdSc::kStyleViewLabelProjection:
        return createDefaultViewLabelStyleProjection(name, db);
    case VdSc::kStyleViewBandSet:
        return createDefaultViewBandSet(name, db);
    case VdSc::kStyleViewBandSection:
        return createDefaultViewBandStyleSection(name, db);
    case VdSc::kStyleViewBandSegment:
        return createDefaultViewBandStyleSegment(name, db);
    default:
        // The offset label kind has a creator of its own, which the tree calls; requests by
        // kind make none.
        return AcDbObjectId::kNull;
    }
}

// The member function that builds the label style of a kind, or null for a kind that holds no
// label styles. Unlike createDefault, this list includes the section offset labels.
VdScStyleManager::LabelStyleBuilder VdScStyleManager::labelStyleBuilder(VdSc::StyleType type)
{
    switch (type)
    {
    case VdSc::kStyleLineLabelLine:
        return &VdScStyleManager::createDefaultLabelStyleLine;
    case VdSc::kStyleSectionLabelPoint:
        return &VdScStyleManager::createDefaultLabelStylePoint;
    case VdSc::kStyleSectionLabelSurface:
        return &VdScStyleManager::createDefaultLabelStyleTangent;
    case VdSc::kStyleSectionLabelOffset:
        return &VdScStyleManager::createDefaultLabelStyleOffset;
    case VdSc::kStyleViewLabelOffsetElevation:
        return &VdScStyleManager::createDefaultLabelStyleOffsetElevation;
    case VdSc::kStyleViewLabelGrade:
        return &VdScStyleManager::createDefaultLabelStyleGrade;
    case VdSc::kStyleViewLabelAlignment:
        return &VdScStyleManager::createDefaultLabelStyleAlignment;
    case VdSc::kStyleViewLabelIntertrack:
        return &VdScStyleManager::createDefaultLabelStyleIntertrack;
    case VdSc::kStyleViewLabelProjection:
        return &VdScStyleManager::createDefaultLabelStyleProjection;
    default:
        return nullptr;
    }
}

// Makes a label style without adding it to a database or to the tree; the caller receives the new
// object. The type string and the creation stamps are set here because this path does not go
// through addStyle.
VdDbLabelStyle* VdScStyleManager::createDefaultLabelStyle(VdSc::StyleType type, const CString& name) const
{
    const LabelStyleBuilder builder = labelStyleBuilder(type);
    if (builder == nullptr)
        return nullptr;
    VdDbLabelStyle* style = (this->*builder)(name);
    style->setTypeString(styleTypeString(type));
    // New label styles start with the output scaling switched off, the same state that
    // updateLabelStyles gives to existing ones.
    style->layout().useScale().setValue(0);
    style->updateCreated();
    return style;
}

AcDbObjectId VdScStyleManager::storeLabelStyle(VdSc::StyleType type, const CString& name, AcDbDatabase* db) const
{
    // The builder is used unchecked inside the lambda, so this method may be called only with
    // kinds that labelStyleBuilder knows.
    const LabelStyleBuilder builder = labelStyleBuilder(type);
    // `name` is captured by reference, so the lambda is valid only while this call runs and must
    // not be stored. It leaves out the type string and creation stamps, which addStyle takes care
    // of.
    return vdScStyleManager::addStyle(type, name, db, [this, builder, &name] {
        VdDbLabelStyle* style = (this->*builder)(name);
        style->layout().useScale().setValue(0);
        return style;
    });
}

AcDbObjectId VdScStyleManager::createDefaultLineObjectStyle(const CString& name, AcDbDatabase* db) const
{
    // No createDefault() is called for this class, so the new style has what its constructor sets.
    // The point, section, view and group plot styles below are made in the same way.
    return vdScStyleManager::addStyle(VdSc::kStyleLineObject, name, db, [] { return new VdDbSampleLineStyle; });
}

AcDbObjectId VdScStyleManager::createDefaultLineLabelStyleLine(const CString& name, AcDbDatabase* db) const
{
    return storeLabelStyle(VdSc::kStyleLineLabelLine, name, db);
}

AcDbObjectId VdScStyleManager::createDefaultSectionLabelSet(const CString& name, AcDbDatabase* db) const
{
    return vdScStyleManager::addStyle(VdSc::kStyleSectionLabelSet, name, db,
                                      vdScStyleManager::withDefaults<VdDbCrossSectionLabelSet>);
}

AcDbObjectId VdScStyleManager::createDefaultSectionObjectStylePoint(const CString& name, AcDbDatabase* db) const
{
    return vdScStyleManager::addStyle(VdSc::kStyleSectionObjectPoint, name, db,
                                      [] { return new VdDbSectionStylePoint; });
}

AcDbObjectId VdScStyleManager::createDefaultSectionObjectStyleSection(const CString& name, AcDbDatabase* db) const
{
    return vdScStyleManager::addStyle(VdSc::kStyleSectionObjectSection, name, db,
                                      [] { return new VdDbSectionStyleSection; });
}

AcDbObjectId VdScStyleManager::createDefaultSectionLabelStylePoint(const CString& name, AcDbDatabase* db) const
{
    return storeLabelStyle(VdSc::kStyleSectionLabelPoint, name, db);
}

AcDbObjectId VdScStyleManager::createDefaultSectionLabelStyleTangent(const CString& name, AcDbDatabase* db) const
{
    return storeLabelStyle(VdSc::kStyleSectionLabelSurface, name, db);
}

// Called directly by createTree and updateTree, because createDefault returns a null id for the
// offset kind.
AcDbObjectId VdScStyleManager::createDefaultSectionLabelStyleOffset(const CString& name, AcDbDatabase* db) const
{
    return storeLabelStyle(VdSc::kStyleSectionLabelOffset, name, db);
}

AcDbObjectId VdScStyleManager::createDefaultViewObjectStyle(const CString& name, AcDbDatabase* db) const
{
    return vdScStyleManager::addStyle(VdSc::kStyleViewObject, name, db, [] { return new VdDbSectionViewStyle; });
}

AcDbObjectId VdScStyleManager::createDefaultViewGroupPlotStyle(const CString& name, AcDbDatabase* db) const
{
    return vdScStyleManager::addStyle(VdSc::kStyleViewGroupPlot, name, db, [] { return new VdDbGroupPlotStyle; });
}

AcDbObjectId VdScStyleManager::createDefaultViewLabelStyleOffsetElevation(const CString& name, AcDbDatabase* db) const
{
    return storeLabelStyle(VdSc::kStyleViewLabelOffsetElevation, name, db);
}

AcDbObjectId VdScStyleManager::createDefaultViewLabelStyleGrade(const CString& name, AcDbDatabase* db) const
{
    return storeLabelStyle(VdSc::kStyleViewLabelGrade, name, db);
}

AcDbObjectId VdScStyleManager::createDefaultViewLabelStyleAlignment(const CString& name, AcDbDatabase* db) const
{
    return storeLabelStyle(VdSc::kStyleViewLabelAlignment, name, db);
}

AcDbObjectId VdScStyleManager::createDefaultViewLabelStyleIntertrack(const CString& name, AcDbDatabase* db) const
{
    return storeLabelStyle(VdSc::kStyleViewLabelIntertrack, name, db);
}

AcDbObjectId VdScStyleManager::createDefaultViewLabelStyleProjection(const CString& name, AcDbDatabase* db) const
{
    return storeLabelStyle(VdSc::kStyleViewLabelProjection, name, db);
}

AcDbObjectId VdScStyleManager::createDefaultViewBandSet(const CString& name, AcDbDatabase* db) const
{
    return vdScStyleManager::addStyle(VdSc::kStyleViewBandSet, name, db,
                                      vdScStyleManager::withDefaults<VdDbSectionViewBandSet>);
}

// Gives the style the contents of its createDefault() and no more. The elevation or distance
// defaults are added by createTree after the style has been made, so a style requested by kind
// alone does not have them.
AcDbObjectId VdScStyleManager::createDefaultViewBandStyleSection(const CString& name, AcDbDatabase* db) const
{
    return vdScStyleManager::addStyle(VdSc::kStyleViewBandSection, name, db,
                                      vdScStyleManager::withDefaults<VdDbSectionViewBandStyleSection>);
}

AcDbObjectId VdScStyleManager::createDefaultViewBandStyleSegment(const CString& name, AcDbDatabase* db) const
{
    return vdScStyleManager::addStyle(VdSc::kStyleViewBandSegment, name, db,
                                      vdScStyleManager::withDefaults<VdDbSectionViewBandStyleSegment>);
}

// Returns 1 when the tree is complete and 0 when there is no database or a needed node does not
// open. Nothing is rolled back on 0.
int VdScStyleManager::createDatabase(AcDbDatabase* db) const
{
    if (db == nullptr)
        return 0;
    const AcDbObjectId rootId = vdstGetStylesRoot(db);
    {
        AcDbObjectPointer<VdDbTreeNode> root(rootId, AcDb::kForRead);
        if (root.openStatus() != Acad::eOk)
            return 0;
        // This one key decides between the two paths. A root that holds only "Section" or
        // "Section_View" is still handled by createTree, which adds what is missing.
        if (root->isKeyExist(CString(L"Sample_Line")))
        {
            // Closed before the update so that no pointer from here is held while the tree is
            // changed. On the other path the end of the block closes the root, which createTree
            // must be able to open for write.
            root.close();
            return updateTree(db);
        }
    }
    return createTree(db);
}

// Works from the top down: each group of nodes is created before its children and before the
// default styles that go into them. A node that does not open ends the work with 0, whereas a
// default style that cannot be made is passed over, since the ids returned by createDefault are
// mostly not looked at.
int VdScStyleManager::createTree(AcDbDatabase* db) const
{
    using namespace vdScStyleManager;
    {
        // The block closes the root before createNodesIn looks nodes up through it.
        AcDbObjectPointer<VdDbTreeNode> root(vdstGetStylesRoot(db), AcDb::kForWrite);
        if (root.openStatus() != Acad::eOk)
            return 0;
        // "Section" and "Section_View" are created only when missing; create keeps an existing key.
        createNodes(root.object(), {VdSc::kStyleLineRoot, VdSc::kStyleSectionRoot, VdSc::kStyleViewRoot});
    }
    const CString standard(kStandard);
    if (!createNodesIn(VdSc::kStyleLineRoot, {VdSc::kStyleLineObject, VdSc::kStyleLineLabelRoot}, db))
        return 0;
    createDefault(VdSc::kStyleLineObject, standard, db);
    if (!createNodesIn(VdSc::kStyleLineLabelRoot, {VdSc::kStyleLineLabelLine}, db))
        return 0;
    createDefault(VdSc::kStyleLineLabelLine, standard, db);
    // The order of this chain matters: the first call creates the two grouping nodes that the
    // second and third open. The short circuit stops at the first failure.
    if (!createNodesIn(VdSc::kStyleSectionRoot, {VdSc::kStyleSectionObjectRoot, VdSc::kStyleSectionLabelRoot}, db) ||
        !createNodesIn(VdSc::kStyleSectionObjectRoot,
                       {VdSc::kStyleSectionObjectSection, VdSc::kStyleSectionObjectPoint}, db) ||
        !createNodesIn(VdSc::kStyleSectionLabelRoot,
                       {VdSc::kStyleSectionLabelSet, VdSc::kStyleSectionLabelPoint, VdSc::kStyleSectionLabelSurface,
                        VdSc::kStyleSectionLabelOffset},
                       db))
        return 0;
    createDefault(VdSc::kStyleSectionObjectPoint, standard, db);
    createDefault(VdSc::kStyleSectionObjectSection, standard, db);
    createDefault(VdSc::kStyleSectionLabelPoint, standard, db);
    createDefault(VdSc::kStyleSectionLabelSurface, standard, db);
    // Not made through createDefault, which has no case for this kind.
    createDefaultSectionLabelStyleOffset(standard, db);
    createDefault(VdSc::kStyleSectionLabelSet, standard, db);
    if (!createNodesIn(VdSc::kStyleViewRoot,
                       {VdSc::kStyleViewObject, VdSc::kStyleViewGroupPlot, VdSc::kStyleViewLabelRoot,
                        VdSc::kStyleViewBandRoot},
                       db))
        return 0;
    createDefault(VdSc::kStyleViewObject, standard, db);
    createDefault(VdSc::kStyleViewGroupPlot, standard, db);
    if (!createNodesIn(VdSc::kStyleViewLabelRoot,
                       {VdSc::kStyleViewLabelOffsetElevation, VdSc::kStyleViewLabelGrade,
                        VdSc::kStyleViewLabelAlignment, VdSc::kStyleViewLabelIntertrack,
                        VdSc::kStyleViewLabelProjection},
                       db))
        return 0;
    for (VdSc::StyleType type : {VdSc::kStyleViewLabelOffsetElevation, VdSc::kStyleViewLabelGrade,
                                 VdSc::kStyleViewLabelAlignment, VdSc::kStyleViewLabelIntertrack,
                                 VdSc::kStyleViewLabelProjection})
        createDefault(type, standard, db);
    if (!createNodesIn(VdSc::kStyleViewBandRoot,
                       {VdSc::kStyleViewBandSet, VdSc::kStyleViewBandSection, VdSc::kStyleViewBandSegment}, db))
        return 0;
    // Three section-data band styles: elevations ("Стандартный", "Отметки") and distances.
    const std::pair<const wchar_t*, bool> bandStyles[] = {
        {kStandard, true}, {L"Отметки", true}, {L"Расстояния", false}};
    for (const auto& [name, elevation] : bandStyles)
    {
        const AcDbObjectId id = createDefault(VdSc::kStyleViewBandSection, CString(name), db);
        // The style is reopened for write to receive its bands' contents. If it was not made, or
        // does not open, the loop goes on with the next name and the tree is still completed.
        AcDbObjectPointer<VdDbSectionViewBandStyleSection> style(id, AcDb::kForWrite);
        if (style.openStatus() != Acad::eOk)
            continue;
        if (elevation)
            style->createDefaultElevation();
        else
            style->createDefaultDistance();
    }
    createDefault(VdSc::kStyleViewBandSegment, standard, db);
    // The band set's default bands name the standard section-data band style made above.
    createDefault(VdSc::kStyleViewBandSet, standard, db);
    // The settings come last, so that their createDefault(db) runs when the nodes and the default
    // styles are in place. Settings that are already there are kept.
    if (settings(db).isNull())
        return createSettings(db);
    return 1;
}

// Creates the settings object and lists it in the "Sample_Line" node. Returns 1 also when the
// entry already exists, in which case that object is left unchanged.
int VdScStyleManager::createSettings(AcDbDatabase* db) const
{
    // Opened for read at first: while the settings object fills itself in, the node can still be
    // read through other lookups. It is upgraded only when the entry is to be written.
    AcDbObjectPointer<VdDbTreeNode> line(lineRoot(db), AcDb::kForRead);
    if (line.openStatus() != Acad::eOk)
        return 0;
    if (line->isKeyExist(CString(vdScStyleManager::kSettingsKey)))
        return 1;
    auto* object = new VdDbSettingsSection(db);
    object->createDefault(db);
    AcDbObjectId id;
    if (db->addAcDbObject(id, object) != Acad::eOk)
    {
        // The database did not take the object, so it still belongs to this method and must be
        // deleted. After a successful add the database owns it and it may only be closed.
        delete object;
        return 0;
    }
    object->close();
    if (line->upgradeOpen() != Acad::eOk)
        return 0;
    line->setAt(CString(vdScStyleManager::kSettingsKey), id, true);
    return 1;
}

// Replaces the surface styles by section styles while keeping their object ids, so that references
// stored elsewhere in the drawing stay valid. Then the surface and volume nodes are dropped.
// Returns 0 when the object styles node or the new section node does not open.
int VdScStyleManager::convertSurfaceStyles(AcDbDatabase* db) const
{
    using namespace vdScStyleManager;
    // Open for write until the method returns. Meanwhile styleRoot cannot read through this node,
    // so its children have to be reached through `objects`.
    AcDbObjectPointer<VdDbTreeNode> objects(styleRoot(VdSc::kStyleSectionObjectRoot, db), AcDb::kForWrite);
    if (objects.openStatus() != Acad::eOk)
        return 0;
    const AcDbObjectId surfaceNodeId = objects->at(CString(L"Section_Object_Surface"));
    // A missing section node is the sign of a drawing that has not been converted. Once the node
    // exists this block is skipped, so the conversion does not run again on later loads.
    if (!objects->isKeyExist(CString(L"Section_Object_Section")))
    {
        const Node* sectionNode = node(VdSc::kStyleSectionObjectSection);
        const AcDbObjectId sectionNodeId =
            objects->create(CString(sectionNode->key), sectionNode->caption, 0, sectionNode->sorted, 0);
        AcDbObjectPointer<VdDbTreeNode> sections(sectionNodeId, AcDb::kForWrite);
        if (sections.openStatus() != Acad::eOk)
            return 0;
        if (!surfaceNodeId.isNull())
        {
            AcDbObjectPointer<VdDbTreeNode> surfaces(surfaceNodeId, AcDb::kForWrite);
            if (surfaces.openStatus() == Acad::eOk)
            {
                // The count is read again for every entry.
                for (int i = 0; i < surfaces->count(); ++i)
                {
                    const AcDbObjectId oldId = surfaces->at(i);
                    AcDbObjectPointer<VdDbSectionStyleSurface> surface(oldId, AcDb::kForWrite);
                    if (surface.openStatus() != Acad::eOk)
                        continue;
                    auto* style = new VdDbSectionStyleSection;
                    // The new style takes over the old name, so it is listed under the same key in
                    // the section node as the old one was in the surface node.
                    style->setName(surface->name());
                    style->setTypeString(styleTypeString(VdSc::kStyleSectionObjectSection));
                    style->converFromOldStyle(surface.object());
                    AcDbObjectId newId;
                    if (db->addAcDbObject(newId, style) != Acad::eOk)
                    {
                        // The style is not in the database, so nothing else would free it.
                        delete style;
                        continue;
                    }
                    style->updateCreated();
                    // The name is copied while the style is still open; it is needed as the key
                    // after the style is closed.
                    const CString name = style->name();
                    style->close();
                    surfaces->setAt(name, newId, true);
                    // Every reference to the old style now reaches the new one.
                    if (surface->swapIdWith(newId) != Acad::eOk)
                    {
                        // The new style stays unused: the surface style keeps its place.
                        surfaces->setAt(name, oldId, true);
                        surface.close();
                        eraseDetached(newId);
                        continue;
                    }
                    // The surface style now has the id newId. It has to be closed here, because
                    // eraseDetached opens that same object for write and would otherwise leave it
                    // in place.
                    surface.close();
                    // The two ids have changed hands. If the surface style had id A and the new
                    // style was added as B, then after the swap A is the section style and B the
                    // surface style. So A is listed in the section node and B is erased, while a
                    // cross-section that refers to A now gets the section style.
                    sections->setAt(name, oldId, true);
                    eraseDetached(newId);
                }
                surfaces->removeAll();
                // Closed so that eraseDetached below can open the node for write.
                surfaces.close();
            }
            objects->remove(CString(L"Section_Object_Surface"));
            eraseDetached(surfaceNodeId);
        }
    }
    // Runs on each update and not just at the conversion; it does nothing once the volume node is
    // gone.
    removeAndErase(objects.object(), L"Section_Object_Volume");
    return 1;
}

// Brings an existing tree up to date, and is run at each load of such a drawing. Each step
// therefore tests whether its change is still needed, or has the same result when repeated. The
// steps run in a fixed order: nodes, then the default styles in them, then the settings, and last
// the contents of existing styles.
int VdScStyleManager::updateTree(AcDbDatabase* db) const
{
    using namespace vdScStyleManager;
    const CString standard(kStandard);
    // Read before any node is opened for write. Whether it is null decides below between creating
    // the settings and repairing those that exist.
    const AcDbObjectId settingsId = settings(db);
    {
        AcDbObjectPointer<VdDbTreeNode> line(lineRoot(db), AcDb::kForRead);
        if (line.openStatus() != Acad::eOk)
            return 0;
    }
    // The view label kinds added later.
    {
        AcDbObjectPointer<VdDbTreeNode> labels(styleRoot(VdSc::kStyleViewLabelRoot, db), AcDb::kForWrite);
        // The alignment key stands for all three kinds, which are added together. Unlike the other
        // nodes in this method, a label node that does not open here does not end the update.
        if (labels.openStatus() == Acad::eOk && !labels->isKeyExist(CString(L"View_Label_Alignment")))
        {
            createNodes(labels.object(), {VdSc::kStyleViewLabelAlignment, VdSc::kStyleViewLabelIntertrack,
                                          VdSc::kStyleViewLabelProjection});
            // createDefault finds the new nodes by reading through this one, which fails while it
            // is open for write.
            labels.close();
            for (VdSc::StyleType type : {VdSc::kStyleViewLabelAlignment, VdSc::kStyleViewLabelIntertrack,
                                         VdSc::kStyleViewLabelProjection})
                createDefault(type, standard, db);
        }
    }
    {
        // The block ends before convertSurfaceStyles is called, because that method finds its node
        // by reading through the "Section" node.
        AcDbObjectPointer<VdDbTreeNode> section(sectionRoot(db), AcDb::kForWrite);
        if (section.openStatus() != Acad::eOk)
            return 0;
        removeAndErase(section.object(), L"Section_Style_Sets");
    }
    if (convertSurfaceStyles(db) == 0)
        return 0;
    AcDbObjectId surfaceLabelsId;
    // The two flags carry the need for default styles out of the block below. Inside it the label
    // node is open for write, so createDefault could not find the new nodes through it.
    bool labelSetMade = false;
    bool offsetMade = false;
    {
        AcDbObjectPointer<VdDbTreeNode> labels(styleRoot(VdSc::kStyleSectionLabelRoot, db), AcDb::kForWrite);
        if (labels.openStatus() != Acad::eOk)
            return 0;
        removeAndErase(labels.object(), L"Section_Label_Volume");
        // The id is kept so that the caption can be set after the label node has been closed.
        surfaceLabelsId = labels->at(CString(L"Section_Label_Surface"));
        const Node* setNode = node(VdSc::kStyleSectionLabelSet);
        // A default is made only together with its node. If the node is already there, its
        // contents are left alone, even when the standard entry has been removed from it.
        if (!labels->isKeyExist(CString(setNode->key)))
        {
            labels->create(CString(setNode->key), setNode->caption, 0, setNode->sorted, 0);
            labelSetMade = true;
        }
        const Node* offsetNode = node(VdSc::kStyleSectionLabelOffset);
        if (!labels->isKeyExist(CString(offsetNode->key)))
        {
            labels->create(CString(offsetNode->key), offsetNode->caption, 0, offsetNode->sorted);
            offsetMade = true;
        }
    }
    if (labelSetMade)
        createDefault(VdSc::kStyleSectionLabelSet, standard, db);
    if (offsetMade)
        createDefaultSectionLabelStyleOffset(standard, db);
    {
        // Unlike the nodes above, this one is not created when missing; the update then ends with
        // 0 before the settings and the style contents are handled.
        AcDbObjectPointer<VdDbTreeNode> surfaceLabels(surfaceLabelsId, AcDb::kForWrite);
        if (surfaceLabels.openStatus() != Acad::eOk)
            return 0;
        // Older trees may show another caption for this node. It is set on each update to the
        // caption that the table gives for a new tree.
        surfaceLabels->setCaption(CString(L"Прямая"));
    }
    if (settingsId.isNull())
    {
        // Comes after the new nodes and their default styles, as in createTree, so the settings
        // are filled in against the updated tree.
        if (createSettings(db) == 0)
            return 0;
    }
    else
    {
        AcDbObjectPointer<VdDbSettingsSection> object(settingsId, AcDb::kForWrite);
        if (object.openStatus() != Acad::eOk)
            return 0;
        object->fixDatabase(db);
    }
    // Only the offset and elevation labels have their texts searched for old surface tokens. The
    // three kinds in the loop below just have their output scaling switched off.
    updateLabelStyles(styleRoot(VdSc::kStyleViewLabelOffsetElevation, db), true);
    for (VdSc::StyleType type :
         {VdSc::kStyleViewLabelGrade, VdSc::kStyleSectionLabelPoint, VdSc::kStyleSectionLabelSurface})
        updateLabelStyles(styleRoot(type, db), false);

    // Section-data band styles: "Поверхности" becomes "Сечения" in the section point components
    // and the band texts follow.
    for (const AcDbObjectId& id : vdstTreeNodeEntries(styleRoot(VdSc::kStyleViewBandSection, db)))
    {
        AcDbObjectPointer<VdDbSectionViewBandStyleSection> style(id, AcDb::kForRead);
        if (style.openStatus() != Acad::eOk)
            continue;
        // Both flags start afresh for each style: one records that it is open for write, the other
        // that at least one component name was changed.
        bool writable = false;
        bool renamed = false;
        // Returns false only when the style cannot be opened for write; a component that needs no
        // change counts as success. The component's name serves as the marker: once "Поверхности"
        // has been replaced in it, the style is passed over on later loads and its texts are not
        // searched again.
        const auto renameComponent = [&](int index, VdRsLabelLayout& layout) {
            VdRsDisplayStyle* component = style->displayStyle2dAt(index);
            if (component == nullptr || component->name().Find(L"Поверхности") < 0)
                return true;
            if (!writable && style->upgradeOpen() != Acad::eOk)
                return false;
            writable = true;
            CString name = component->name();
            name.Replace(L"Поверхности", L"Сечения");
            component->setName(name);
            // The layout belongs to the component just renamed, so its texts change together with
            // the name. A layout whose component already has the new name is not touched.
            renameTexts(layout, kBandRenames);
            renamed = true;
            return true;
        };
        // The components at index 5 and 6 are read below, so a style needs at least 7 of them.
        if (style->displayStyle2dCount() < 7)
            continue;
        // The offset layouts below are changed only if one of the two components was renamed,
        // since only then is the style known to be open for write. If the first call upgraded it,
        // the second does not have to.
        if (!renameComponent(5, style->layoutSurface1Point()) || !renameComponent(6, style->layoutSurface2Point()) ||
            !renamed)
            continue;
        // The offset texts can name the surfaces too. For example, "Отметка Поверхности 1" in a
        // major offset text becomes "Отметка Сечения 1".
        renameTexts(style->layoutMajorOffset(), kBandRenames);
        renameTexts(style->layoutMinorOffset(), kBandRenames);
    }
    // Label and band styles that did not open were passed over and do not affect this result.
    return 1;
}
