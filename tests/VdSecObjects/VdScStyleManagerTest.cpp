// The module's style tree: the nodes, default styles and settings a new drawing gets on load, a
// second load that adds nothing, the upgrade of an older tree (surface styles become section
// styles under the same ids, old nodes go, label and band texts are renamed, label styles stop
// scaling, settings are repaired), the kinds of styles and nodes, their texts, and the default
// label layouts.

#include "VdDbSampleLineTestSupport.h"

#include "VdDbCrossSectionLabelSet.h"
#include "VdRsCrossSectionOverride.h"
#include "VdDbLabelStyle.h"
#include "VdDbSampleLineStyle.h"
#include "VdDbSectionStylePoint.h"
#include "VdDbSectionStyleSection.h"
#include "VdDbSectionStyleSurface.h"
#include "VdDbSectionViewBandStyleSection.h"
#include "VdDbSettingsSection.h"
#include "VdDbTreeNode.h"
#include "VdRsDisplayStyle.h"
#include "VdRsLabelEntity.h"
#include "VdRsLabelEntityText.h"
#include "VdRsLabelLayout.h"
#include "VdScStyleManager.h"
#include "vdedColors.h"
#include "vdstProductFunctions.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vdScStyleManagerTest
{
namespace
{
const CString kStandard = L"Стандартный";

// A node of the module's tree: key, parent key (empty: the styles root), caption, sorted.
struct NodeRow
{
    const wchar_t* key;
    const wchar_t* parent;
    const wchar_t* caption;
    int sorted;
};

const NodeRow kNewTree[] = {
    {L"Sample_Line", L"", L"Линия сечения", 0},
    {L"Line_Object_Styles", L"Sample_Line", L"Стили линии сечения", 1},
    {L"Line_Label_Styles", L"Sample_Line", L"Стили подписей", 0},
    {L"Line_Label_Line", L"Line_Label_Styles", L"Линия сечения", 1},
    {L"Section", L"", L"Сечение", 0},
    {L"Section_Object_Styles", L"Section", L"Стили объектов", 0},
    {L"Section_Object_Section", L"Section_Object_Styles", L"Сечение", 1},
    {L"Section_Object_Point", L"Section_Object_Styles", L"Точка", 1},
    {L"Section_Label_Styles", L"Section", L"Стили подписей", 0},
    {L"Section_Label_Set", L"Section_Label_Styles", L"Наборы подписей", 1},
    {L"Section_Label_Point", L"Section_Label_Styles", L"Точка", 1},
    {L"Section_Label_Surface", L"Section_Label_Styles", L"Прямая", 1},
    {L"Section_Label_Offset", L"Section_Label_Styles", L"Смещение", 1},
    {L"Section_View", L"", L"Окно сечения", 0},
    {L"View_Object_Styles", L"Section_View", L"Стили окна сечения", 1},
    {L"View_GroupPlot_Styles", L"Section_View", L"Стили размещения", 1},
    {L"View_Label_Styles", L"Section_View", L"Стили подписей", 0},
    {L"View_Label_OffsetElevation", L"View_Label_Styles", L"Смещение - Отметка", 1},
    {L"View_Label_Grade", L"View_Label_Styles", L"Уклон", 1},
    {L"View_Label_Alignment", L"View_Label_Styles", L"Ось трассы", 1},
    {L"View_Label_Intertrack", L"View_Label_Styles", L"Междупутье", 1},
    {L"View_Label_Projection", L"View_Label_Styles", L"Проекция объекта", 1},
    {L"View_Band_Styles", L"Section_View", L"Стили полосок", 0},
    {L"View_Band_Set", L"View_Band_Styles", L"Набор полосок", 1},
    {L"View_Band_Section", L"View_Band_Styles", L"Данные сечения", 1},
    {L"View_Band_Segment", L"View_Band_Styles", L"Сегменты сечения", 1},
};

// What a walk of the module's three roots finds.
struct Tree
{
    std::map<std::wstring, AcDbObjectId> nodes;                  // key -> node
    std::map<std::wstring, std::wstring> parents;                // key -> parent key
    std::map<std::wstring, std::vector<std::wstring>> children;  // key -> entry keys in order
    std::map<std::wstring, std::vector<AcDbObjectId>> styles;    // node key -> non-node entries
    std::set<AcDbObjectId> all;                                  // every node and entry
};

void walk(const AcDbObjectId& nodeId, const std::wstring& parent, Tree& tree)
{
    AcDbObjectPointer<VdDbTreeNode> node(nodeId, AcDb::kForRead);
    ASSERT_EQ(node.openStatus(), Acad::eOk);
    const std::wstring key = static_cast<const wchar_t*>(node->key());
    tree.nodes[key] = nodeId;
    tree.parents[key] = parent;
    tree.all.insert(nodeId);
    std::vector<AcDbObjectId> children;
    for (int i = 0; i < node->count(); ++i)
    {
        CString entryKey;
        AcDbObjectId id;
        node->at(i, entryKey, id);
        tree.children[key].push_back(static_cast<const wchar_t*>(entryKey));
        tree.all.insert(id);
        AcDbObjectPointer<VdDbTreeNode> child(id, AcDb::kForRead);
        if (child.openStatus() == Acad::eOk)
            children.push_back(id);
        else
            tree.styles[key].push_back(id);
    }
    node.close();
    for (const AcDbObjectId& child : children)
        walk(child, key, tree);
}

class StyleManagerTest : public SampleLineTest
{
protected:
    void load() const { ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr)); }

    Tree tree() const
    {
        Tree result;
        for (const AcDbObjectId& root : {VdScStyleManager::lineRoot(db), VdScStyleManager::sectionRoot(db),
                                         VdScStyleManager::viewRoot(db)})
            if (!root.isNull())
                walk(root, L"", result);
        return result;
    }

    CString nameOf(const AcDbObjectId& id) const
    {
        AcDbObjectPointer<VdDbStyleObject> object(id, AcDb::kForRead);
        return object.openStatus() == Acad::eOk ? object->name() : CString(L"<closed>");
    }

    AcDbObjectId nodeOf(VdSc::StyleType type) const { return VdScStyleManager::styleRoot(type, db); }

    // A new node under the parent node (at the end, or at the index).
    AcDbObjectId addNode(const AcDbObjectId& parent, const wchar_t* key, int index = -1) const
    {
        AcDbObjectPointer<VdDbTreeNode> node(parent, AcDb::kForWrite);
        return node->create(key, key, 0, 1, index);
    }

    void eraseEntry(const AcDbObjectId& parent, const wchar_t* key) const
    {
        AcDbObjectId id;
        {
            AcDbObjectPointer<VdDbTreeNode> node(parent, AcDb::kForRead);
            ASSERT_TRUE(node->at(CString(key), id));
        }
        AcDbObjectPointer<AcDbObject> object(id, AcDb::kForWrite);
        ASSERT_EQ(object->erase(), Acad::eOk);
    }

    // Adds the style to the database and enters it in the node under its name.
    AcDbObjectId addStyle(const AcDbObjectId& parent, VdDbStyleObject* style, const wchar_t* name) const
    {
        style->setName(name);
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, style), Acad::eOk);
        style->close();
        AcDbObjectPointer<VdDbTreeNode> node(parent, AcDb::kForWrite);
        node->setAt(CString(name), id, true);
        return id;
    }

    // Enters the settings under "Section_Settings" of "Sample_Line".
    void addSettings(VdDbSettingsSection* settings) const
    {
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, settings), Acad::eOk);
        settings->close();
        AcDbObjectPointer<VdDbTreeNode> node(VdScStyleManager::lineRoot(db), AcDb::kForWrite);
        node->setAt(CString(L"Section_Settings"), id, true);
    }

    int isErased(const AcDbObjectId& id) const
    {
        AcDbObject* object = nullptr;
        if (acdbOpenAcDbObject(object, id, AcDb::kForRead, true) != Acad::eOk)
            return -1;
        const int erased = object->isErased() ? 1 : 0;
        object->close();
        return erased;
    }
};

// A new drawing: the 26 nodes with their keys, parents, captions and sort flags; one "Стандартный"
// per default kind (three section-data band styles), 20 styles in all, each with its kind's type
// string; settings naming the standard styles; the band heights of the two band variants.
TEST_F(StyleManagerTest, ANewDrawingGetsTheTreeItsStylesAndSettings)
{
    load();
    const Tree t = tree();
    ASSERT_EQ(t.nodes.size(), std::size(kNewTree));
    for (const NodeRow& row : kNewTree)
    {
        SCOPED_TRACE(::testing::Message() << row.key);
        ASSERT_EQ(t.nodes.count(row.key), 1u);
        EXPECT_EQ(t.parents.at(row.key), row.parent);
        AcDbObjectPointer<VdDbTreeNode> node(t.nodes.at(row.key), AcDb::kForRead);
        EXPECT_STREQ(node->caption(), row.caption);
        EXPECT_EQ(node->needSort(), row.sorted);
    }
    // Sibling order where it matters: "Section_Object_Section" before "Section_Object_Point".
    EXPECT_EQ(t.children.at(L"Section_Object_Styles"),
              (std::vector<std::wstring>{L"Section_Object_Section", L"Section_Object_Point"}));

    size_t styles = 0;
    for (const auto& [key, ids] : t.styles)
        if (key != L"Sample_Line")
            styles += ids.size();
    EXPECT_EQ(styles, 20u);
    EXPECT_EQ(t.children.at(L"View_Band_Section"),
              (std::vector<std::wstring>{L"Стандартный", L"Отметки", L"Расстояния"}));
    for (const auto& [name, height] : {std::pair{L"Стандартный", 15.0}, {L"Отметки", 15.0}, {L"Расстояния", 10.0}})
    {
        AcDbObjectPointer<VdDbTreeNode> node(t.nodes.at(L"View_Band_Section"), AcDb::kForRead);
        AcDbObjectPointer<VdDbSectionViewBandStyleSection> band(node->at(CString(name)), AcDb::kForRead);
        ASSERT_EQ(band.openStatus(), Acad::eOk);
        EXPECT_DOUBLE_EQ(band->height(), height) << name;
    }

    const VdSc::StyleType kinds[] = {
        VdSc::kStyleLineObject,          VdSc::kStyleLineLabelLine,      VdSc::kStyleSectionObjectPoint,
        VdSc::kStyleSectionObjectSection, VdSc::kStyleSectionLabelPoint, VdSc::kStyleSectionLabelSurface,
        VdSc::kStyleSectionLabelOffset,  VdSc::kStyleSectionLabelSet,    VdSc::kStyleViewObject,
        VdSc::kStyleViewGroupPlot,       VdSc::kStyleViewLabelOffsetElevation, VdSc::kStyleViewLabelGrade,
        VdSc::kStyleViewLabelAlignment,  VdSc::kStyleViewLabelIntertrack, VdSc::kStyleViewLabelProjection,
        VdSc::kStyleViewBandSet,         VdSc::kStyleViewBandSection,    VdSc::kStyleViewBandSegment};
    AcDbObjectPointer<VdDbSettingsSection> settings(VdScStyleManager::settings(db), AcDb::kForRead);
    ASSERT_EQ(settings.openStatus(), Acad::eOk);
    for (VdSc::StyleType kind : kinds)
    {
        SCOPED_TRACE(static_cast<int>(kind));
        const AcDbObjectId standard = VdScStyleManager::styleStandard(kind, db);
        ASSERT_FALSE(standard.isNull());
        EXPECT_EQ(VdScStyleManager::styleType(standard), kind);
        AcDbObjectPointer<VdDbStyleObject> style(standard, AcDb::kForRead);
        EXPECT_STREQ(style->typeString(), VdScStyleManager::styleTypeString(kind));
        // The label set is not a default of the settings.
        const AcDbObjectId expected = kind == VdSc::kStyleSectionLabelSet ? AcDbObjectId::kNull : standard;
        EXPECT_EQ(settings->styleId(kind), expected);
        EXPECT_EQ(VdScStyleManager::styleDefault(kind, db), expected);
    }
    EXPECT_EQ(settings->savedSettingsVersion(), VdDbSettingsSection::kCurrentSettingsVersion);
    EXPECT_EQ(settings->updateSectionSurface(), 1);
    EXPECT_EQ(settings->autoCreateSection(), 0);
}

// Opening the drawing again creates and removes nothing. Without the styles root (a drawing the
// styles module has not prepared) nothing is built and the answer is 0.
TEST_F(StyleManagerTest, ASecondLoadAddsNothing)
{
    ASSERT_TRUE(vdstGetStylesRoot(db).isNull());
    EXPECT_EQ(VdScStyleManager().createDatabase(db), 0);
    EXPECT_TRUE(VdScStyleManager::lineRoot(db).isNull());
    EXPECT_EQ(VdScStyleManager().createDatabase(nullptr), 0);
    load();
    const Tree first = tree();
    load();
    EXPECT_EQ(VdScStyleManager().createDatabase(db), 1);
    EXPECT_EQ(tree().all, first.all);
}

// An older tree: a surface node of two styles, a volume node, a style-set node and a volume label
// node; no section node, no label set, offset or view label nodes 83 to 85; a view label whose
// text names the surface tokens and scales; a band style whose section point components name
// surfaces; settings without a content version. The upgrade makes it the current tree.
TEST_F(StyleManagerTest, AnOlderTreeIsUpgraded)
{
    load();
    const AcDbObjectId objects = nodeOf(VdSc::kStyleSectionObjectRoot);
    eraseEntry(objects, L"Section_Object_Section");
    const AcDbObjectId surfaceNode = addNode(objects, L"Section_Object_Surface");
    auto* red = new VdDbSectionStyleSurface;
    red->displayStyle2dAt(1)->setColor(vdedStringToColor(L"1"));
    red->displayStyle2dAt(1)->setVisible(0);
    const AcDbObjectId oldStandard = addStyle(surfaceNode, new VdDbSectionStyleSurface, L"Стандартный");
    const AcDbObjectId oldRed = addStyle(surfaceNode, red, L"Красный");
    const AcDbObjectId volumeNode = addNode(objects, L"Section_Object_Volume");
    const AcDbObjectId styleSets = addNode(VdScStyleManager::sectionRoot(db), L"Section_Style_Sets");
    const AcDbObjectId labels = nodeOf(VdSc::kStyleSectionLabelRoot);
    eraseEntry(labels, L"Section_Label_Set");
    eraseEntry(labels, L"Section_Label_Offset");
    const AcDbObjectId volumeLabels = addNode(labels, L"Section_Label_Volume");
    {
        AcDbObjectPointer<VdDbTreeNode> node(nodeOf(VdSc::kStyleSectionLabelSurface), AcDb::kForWrite);
        node->setCaption(L"Поверхность");
    }
    const AcDbObjectId viewLabels = nodeOf(VdSc::kStyleViewLabelRoot);
    for (const wchar_t* key : {L"View_Label_Alignment", L"View_Label_Intertrack", L"View_Label_Projection"})
        eraseEntry(viewLabels, key);
    {
        AcDbObjectPointer<VdDbLabelStyle> label(VdScStyleManager::styleStandard(VdSc::kStyleViewLabelOffsetElevation, db),
                                                AcDb::kForWrite);
        label->layout().useScale().setValue(1);
        label->layout().at(0)->asText()->contents().setValue(
            L"Отметка Поверхности 1; Код Поверхности 2; Разность отметок Поверхность 2 - Поверхность 1");
    }
    AcDbObjectId bandId;
    {
        AcDbObjectPointer<VdDbTreeNode> node(nodeOf(VdSc::kStyleViewBandSection), AcDb::kForRead);
        bandId = node->at(CString(L"Отметки"));
    }
    {
        AcDbObjectPointer<VdDbSectionViewBandStyleSection> band(bandId, AcDb::kForWrite);
        band->displayStyle2dAt(5)->setName(L"Точки Поверхности 1");
        ASSERT_GT(band->layoutSurface1Point().count(), 0);
        band->layoutSurface1Point().at(0)->asText()->contents().setValue(L"Отметка Поверхности 1");
    }
    // Settings of a drawing saved before the content version, naming the red surface style.
    const AcDbObjectId keptLineStyle = VdScStyleManager::styleStandard(VdSc::kStyleLineObject, db);
    eraseEntry(VdScStyleManager::lineRoot(db), L"Section_Settings");
    {
        auto* old = new VdDbSettingsSection;
        old->setStyleId(VdSc::kStyleSectionObjectSection, oldRed);
        old->setStyleId(VdSc::kStyleLineObject, keptLineStyle);
        old->setStyleId(VdSc::kStyleSectionLabelSet, oldStandard);
        addSettings(old);
    }

    load();

    // Section styles under the old ids, first in node 40, with the surface styles' components.
    const Tree t = tree();
    EXPECT_EQ(t.children.at(L"Section_Object_Styles"),
              (std::vector<std::wstring>{L"Section_Object_Section", L"Section_Object_Point"}));
    EXPECT_EQ(t.nodes.count(L"Section_Object_Surface"), 0u);
    EXPECT_EQ(t.nodes.count(L"Section_Object_Volume"), 0u);
    EXPECT_EQ(t.nodes.count(L"Section_Style_Sets"), 0u);
    EXPECT_EQ(t.nodes.count(L"Section_Label_Volume"), 0u);
    const std::pair<const char*, AcDbObjectId> gone[] = {
        {"surface node", surfaceNode}, {"volume node", volumeNode}, {"style sets", styleSets},
        {"volume labels", volumeLabels}};
    for (const auto& [what, id] : gone)
        EXPECT_EQ(isErased(id), 1) << what;
    EXPECT_EQ(t.styles.at(L"Section_Object_Section"), (std::vector<AcDbObjectId>{oldStandard, oldRed}));
    {
        AcDbObjectPointer<VdDbSectionStyleSection> converted(oldRed, AcDb::kForRead);
        ASSERT_EQ(converted.openStatus(), Acad::eOk);
        EXPECT_STREQ(converted->name(), L"Красный");
        EXPECT_STREQ(converted->typeString(), L"Стиль сечения");
        for (VdRsDisplayStyle* component : {converted->displayStyle2dAt(1), converted->displayStyle3dAt(1)})
        {
            EXPECT_STREQ(component->name(), L"Линия сечения");
            EXPECT_EQ(component->visible(), 0);
        }
        EXPECT_EQ(converted->displayStyle2dAt(1)->color().colorIndex(), 1);
        EXPECT_EQ(converted->displayStyle2dCount(), VdDbSectionStyleSection::kComponentCount);
    }
    // Label nodes: the set first, the offset last, each with its standard style.
    EXPECT_EQ(t.children.at(L"Section_Label_Styles").front(), L"Section_Label_Set");
    EXPECT_EQ(t.children.at(L"Section_Label_Styles").back(), L"Section_Label_Offset");
    for (VdSc::StyleType kind : {VdSc::kStyleSectionLabelSet, VdSc::kStyleSectionLabelOffset,
                                 VdSc::kStyleViewLabelAlignment, VdSc::kStyleViewLabelIntertrack,
                                 VdSc::kStyleViewLabelProjection})
        EXPECT_FALSE(VdScStyleManager::styleStandard(kind, db).isNull()) << kind;
    {
        AcDbObjectPointer<VdDbTreeNode> node(nodeOf(VdSc::kStyleSectionLabelSurface), AcDb::kForRead);
        EXPECT_STREQ(node->caption(), L"Прямая");
    }
    {
        AcDbObjectPointer<VdDbLabelStyle> label(VdScStyleManager::styleStandard(VdSc::kStyleViewLabelOffsetElevation, db),
                                                AcDb::kForRead);
        EXPECT_EQ(label->layout().useScale().value(), 0);
        EXPECT_STREQ(label->layout().at(0)->asText()->contents().value(),
                     L"Отметка Сечения 1; Название Сечения 2; Разность отметок Сечение 2 - Сечение 1");
    }
    {
        AcDbObjectPointer<VdDbSectionViewBandStyleSection> band(bandId, AcDb::kForRead);
        EXPECT_STREQ(band->displayStyle2dAt(5)->name(), L"Точки Сечения 1");
        EXPECT_STREQ(band->layoutSurface1Point().at(0)->asText()->contents().value(), L"Отметка Сечения 1");
    }
    // Settings: repaired to the current content, the section style reference now a section style.
    AcDbObjectPointer<VdDbSettingsSection> settings(VdScStyleManager::settings(db), AcDb::kForRead);
    ASSERT_EQ(settings.openStatus(), Acad::eOk);
    EXPECT_EQ(settings->savedSettingsVersion(), 1);
    EXPECT_TRUE(settings->styleId(VdSc::kStyleSectionLabelSet).isNull());
    EXPECT_EQ(settings->styleId(VdSc::kStyleSectionObjectSection), oldRed);
    EXPECT_EQ(VdScStyleManager::styleType(settings->styleId(VdSc::kStyleSectionObjectSection)),
              VdSc::kStyleSectionObjectSection);
    EXPECT_EQ(settings->styleId(VdSc::kStyleLineObject), keptLineStyle);
    EXPECT_TRUE(settings->styleId(VdSc::kStyleViewObject).isNull()); // not repaired
    for (VdSc::StyleType kind : {VdSc::kStyleSectionLabelOffset, VdSc::kStyleViewLabelAlignment,
                                 VdSc::kStyleViewLabelIntertrack, VdSc::kStyleViewLabelProjection})
        EXPECT_EQ(settings->styleId(kind), VdScStyleManager::styleStandard(kind, db)) << kind;
}

// A tree that has its section node already keeps a surface node untouched.
TEST_F(StyleManagerTest, ATreeWithSectionStylesKeepsItsSurfaceNode)
{
    load();
    const AcDbObjectId surfaceNode = addNode(nodeOf(VdSc::kStyleSectionObjectRoot), L"Section_Object_Surface");
    const AcDbObjectId surface = addStyle(surfaceNode, new VdDbSectionStyleSurface, L"Старый");
    load();
    EXPECT_EQ(isErased(surfaceNode), 0);
    AcDbObjectPointer<VdDbSectionStyleSurface> kept(surface, AcDb::kForRead);
    EXPECT_EQ(kept.openStatus(), Acad::eOk);
}

// The kind of styles, sets and nodes: by exact class, by the key of a label style's node, through
// a label style's other owner, by a node's own key; anything else is 0.
TEST_F(StyleManagerTest, TheKindOfAStyleOrNode)
{
    load();
    AcDbObjectId segmentLabel;
    {
        AcDbObjectPointer<VdDbTreeNode> node(nodeOf(VdSc::kStyleSectionLabelSurface), AcDb::kForRead);
        segmentLabel = node->at(kStandard);
    }
    // A label style owned by a cross-section label set.
    const AcDbObjectId labelSet = VdScStyleManager::styleStandard(VdSc::kStyleSectionLabelSet, db);
    AcDbObjectId ownedBySet;
    {
        auto* style = new VdDbLabelStyle;
        ASSERT_EQ(db->addAcDbObject(ownedBySet, style), Acad::eOk);
        style->setOwnerId(labelSet);
        style->close();
    }
    AcDbObjectId freeLabel;
    {
        auto* style = new VdDbLabelStyle;
        ASSERT_EQ(db->addAcDbObject(freeLabel, style), Acad::eOk);
        style->close();
    }
    AcDbObjectId surface;
    {
        auto* style = new VdDbSectionStyleSurface;
        ASSERT_EQ(db->addAcDbObject(surface, style), Acad::eOk);
        style->close();
    }
    AcDbObjectId erased;
    {
        auto* style = new VdDbSectionStylePoint;
        ASSERT_EQ(db->addAcDbObject(erased, style), Acad::eOk);
        ASSERT_EQ(style->erase(), Acad::eOk);
        style->close();
    }
    const struct
    {
        const char* what;
        AcDbObjectId id;
        int kind;
    } cases[] = {
        {"segment label style", segmentLabel, 52},
        {"label style of a label set", ownedBySet, 36},
        {"label style without owner", freeLabel, 0},
        {"node View_Band_Styles", nodeOf(VdSc::kStyleViewBandRoot), 90},
        {"node Section_Label_Set", nodeOf(VdSc::kStyleSectionLabelSet), 36},
        {"node Sample_Line", VdScStyleManager::lineRoot(db), 10},
        {"styles root", vdstGetStylesRoot(db), 0},
        {"surface style", surface, 0},
        {"point style", VdScStyleManager::styleStandard(VdSc::kStyleSectionObjectPoint, db), 41},
        {"sample line style", VdScStyleManager::styleStandard(VdSc::kStyleLineObject, db), 15},
        {"band set", VdScStyleManager::styleStandard(VdSc::kStyleViewBandSet, db), 91},
        {"group plot style", VdScStyleManager::styleStandard(VdSc::kStyleViewGroupPlot, db), 70},
        {"settings", VdScStyleManager::settings(db), 0},
        {"erased style", erased, 0},
        {"null", AcDbObjectId::kNull, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VdScStyleManager::styleType(c.id), c.kind) << c.what;
}

// Type strings and help topics of the kinds; node-only and unknown kinds have none.
TEST_F(StyleManagerTest, TheTextsOfTheKinds)
{
    const struct
    {
        int kind;
        const wchar_t* typeString;
        const wchar_t* help;
    } cases[] = {
        {0, L"Неизвестный стиль", L""},
        {10, L"Неизвестный стиль", L""},
        {15, L"Стиль линии сечения", L"vardino.chm::/pop_lin_style.htm"},
        {35, L"Набор стилей сечения", L"vardino.chm::/pop0402.htm"},
        {36, L"Набор подписей сечения", L""},
        {43, L"Стиль объема сечения", L"vardino.chm::/pop0402.htm"},
        {53, L"Стиль подписей сечения - Объем", L"vardino.chm::/pop_podp_pop.htm"},
        {54, L"Стиль подписей сечения - Смещение", L""},
        {65, L"Стиль окна сечения", L"vardino.chm::/pop_win_style.htm"},
        {70, L"Стиль размещения окон сечения", L"vardino.chm::/gos_reorg_styles.htm"},
        {85, L"Стиль подписей окна сечения - Проекция объекта", L"vardino.chm::/pop07.htm"},
        {90, L"Неизвестный стиль", L""},
        {93, L"Стиль полоски окна сечения - Сегменты сечения", L"vardino.chm::/pop_band.htm"},
        {99, L"Неизвестный стиль", L""},
    };
    for (const auto& c : cases)
    {
        const auto kind = static_cast<VdSc::StyleType>(c.kind);
        EXPECT_STREQ(VdScStyleManager::styleTypeString(kind), c.typeString) << c.kind;
        EXPECT_STREQ(VdScStyleManager::styleHelpTheme(kind), c.help) << c.kind;
    }
}

// Creating by kind: a new name makes a style of the kind in its node; a taken name, the offset
// kind, node-only and old kinds make nothing. The roots of the old kinds are null.
TEST_F(StyleManagerTest, CreatingByKind)
{
    load();
    const VdScStyleManager manager;
    const AcDbObjectId made = manager.createDefault(VdSc::kStyleViewObject, L"Второй", db);
    ASSERT_FALSE(made.isNull());
    EXPECT_EQ(VdScStyleManager::styleType(made), VdSc::kStyleViewObject);
    EXPECT_EQ(nameOf(made), L"Второй");
    const Tree before = tree();
    for (int kind : {54, 43, 53, 35, 10, 0, 99})
        EXPECT_TRUE(manager.createDefault(static_cast<VdSc::StyleType>(kind), L"Новый", db).isNull()) << kind;
    EXPECT_TRUE(manager.createDefault(VdSc::kStyleViewObject, L"второй", db).isNull());
    EXPECT_EQ(tree().all, before.all);
    for (int kind : {43, 53, 0, 7})
        EXPECT_TRUE(VdScStyleManager::styleRoot(static_cast<VdSc::StyleType>(kind), db).isNull()) << kind;
}

// The default label styles: their components (name, kind, anchor point, contents as tokens of
// their value names), type string, useScale off and creation stamp; the offset kind is laid out
// as the point kind; other kinds give none.
TEST_F(StyleManagerTest, TheDefaultLabelLayouts)
{
    load();
    struct Component
    {
        const wchar_t* name;
        const wchar_t* contentsPart; // null: a line
        unsigned anchor;
    };
    const struct
    {
        int kind;
        std::vector<Component> components;
    } cases[] = {
        {21, {{L"Название (Текст)", L"Название линии сечения", 10}}},
        {51, {{L"Смещение - Отметка (Текст)", L"Смещение точки", 20}}},
        {52, {{L"Уклон (Текст)", L"Уклон", 31}}},
        {54, {{L"Смещение - Отметка (Текст)", L"Отметка точки", 20}}},
        {81, {{L"Смещение - Отметка (Текст)", L"\nОТМЕТКА = ", 60}}},
        {82, {{L"Линия", nullptr, 62}, {L"Уклон (Текст)", L"Уклон между Точкой 1 и Точкой 2", 63}}},
        {83, {{L"Ось (Линия)", nullptr, 73}, {L"Название (Текст)", L"Трасса - Название", 71},
              {L"Отметка (Текст)", L"Отметка профиля", 0}}},
        {84, {{L"Размер (Линия)", nullptr, 83}, {L"Засечка1 (Линия)", nullptr, 83},
              {L"Засечка2 (Линия)", nullptr, 85}, {L"Междупутье (Текст)", L"Значение междупутья", 1}}},
        {85, {{L"Название (Текст)", L"Название проекции", 90}, {L"Отметка (Текст)", L"Отметка: ", 90}}},
    };
    const VdScStyleManager manager;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        const std::unique_ptr<VdDbLabelStyle> style(
            manager.createDefaultLabelStyle(static_cast<VdSc::StyleType>(c.kind), L"Проба"));
        ASSERT_NE(style, nullptr);
        EXPECT_STREQ(style->name(), L"Проба");
        EXPECT_STREQ(style->typeString(), VdScStyleManager::styleTypeString(static_cast<VdSc::StyleType>(c.kind)));
        EXPECT_EQ(style->layout().useScale().value(), 0);
        EXPECT_FALSE(style->createdName().IsEmpty());
        ASSERT_EQ(style->layout().count(), static_cast<int>(c.components.size()));
        for (int i = 0; i < style->layout().count(); ++i)
        {
            const Component& expected = c.components[i];
            VdRsLabelEntity* entity = style->layout().at(i);
            EXPECT_STREQ(entity->name(), expected.name);
            VdRsLabelEntityText* text = entity->asText();
            EXPECT_EQ(text == nullptr, expected.contentsPart == nullptr) << i;
            if (text != nullptr)
            {
                EXPECT_GE(text->contents().value().Find(expected.contentsPart), 0) << i;
                EXPECT_EQ(text->anchorPoint().value(), expected.anchor) << i;
            }
        }
    }
    // The stored styles are made by the same layouts.
    AcDbObjectPointer<VdDbLabelStyle> stored(VdScStyleManager::styleStandard(VdSc::kStyleViewLabelIntertrack, db),
                                             AcDb::kForRead);
    ASSERT_EQ(stored.openStatus(), Acad::eOk);
    EXPECT_EQ(stored->layout().count(), 4);
    EXPECT_EQ(stored->layout().useScale().value(), 0);
    for (int kind : {0, 36, 41, 53, 65, 91})
        EXPECT_EQ(manager.createDefaultLabelStyle(static_cast<VdSc::StyleType>(kind), L"Проба"), nullptr) << kind;
}

// New sources and per-view overrides take the drawing's default styles from its settings: a
// settings default other than the standard style shows that they do.
TEST_F(StyleManagerTest, SourcesAndOverridesTakeTheSettingsDefaults)
{
    load();
    const VdScStyleManager manager;
    const AcDbObjectId other = manager.createDefault(VdSc::kStyleSectionObjectSection, L"Другой", db);
    const AcDbObjectId labels = manager.createDefault(VdSc::kStyleSectionLabelSet, L"Подписи", db);
    ASSERT_FALSE(other.isNull());
    ASSERT_FALSE(labels.isNull());
    {
        AcDbObjectPointer<VdDbSettingsSection> settings(VdScStyleManager::settings(db), AcDb::kForWrite);
        settings->setStyleId(VdSc::kStyleSectionObjectSection, other);
        settings->setStyleId(VdSc::kStyleSectionLabelSet, labels);
    }
    VdDbCrossSectionSource source;
    source.createDefault();
    EXPECT_EQ(source.sectionStyle(), other);
    EXPECT_EQ(source.sectionLabelSet(), labels);

    VdDbCrossSection section;
    VdRsCrossSectionOverride* record = section.overrideAppend(alignmentId);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->styleId(), other);
    EXPECT_EQ(record->overrideStyle(), 0);

    // The styles the section is drawn with: its own, unless the view's override switches it.
    const AcDbObjectId standard = VdScStyleManager::styleStandard(VdSc::kStyleSectionObjectSection, db);
    section.setStyleId(standard);
    const auto idOf = [](VdDbSectionStyleSection* style) {
        const AcDbObjectId id = style != nullptr ? style->objectId() : AcDbObjectId::kNull;
        if (style != nullptr)
            style->close();
        return id;
    };
    EXPECT_EQ(idOf(section.style()), standard);
    EXPECT_EQ(idOf(section.overrideStyle(alignmentId)), standard);
    record->setOverrideStyle(1);
    EXPECT_EQ(idOf(section.overrideStyle(alignmentId)), other);
    EXPECT_EQ(idOf(record->style()), other);
    // A style id that names no section style opens nothing.
    section.setStyleId(labels);
    EXPECT_EQ(section.style(), nullptr);
}
} // namespace
} // namespace vdScStyleManagerTest
