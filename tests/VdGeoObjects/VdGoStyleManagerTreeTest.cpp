// The geology branch that a drawing load builds: its nodes in order with captions, sort flags
// and data numbers, one standard style per style folder, the settings; later loads add nothing
// but missing settings; the kinds of its objects, their names and help topics, the import
// folders and the class finders.

#include "GeologyTestSupport.h"

#include "AbortRecorder.h"
#include "VdDbGeologyClassGeoindex.h"
#include "VdDbLabelStyle.h"
#include "VdDbSettingsGeology.h"
#include "VdDbTreeNode.h"
#include "VdGoStyleManager.h"
#include "vdstProductFunctions.h"

#include "db/AcDbDictionary.h"
#include "db/AcDbXrecord.h"
#include "db/resbuf.h"

#include <string>
#include <vector>

namespace vdGoStyleManagerTreeTest
{
namespace
{
// A node of the branch: its key, caption, sort flag and entry keys in order ("" for none).
struct Node
{
    // The name under which the parent lists the node, and the one find() searches for. It is
    // separate from the caption, which is the Russian text.
    const wchar_t* key;
    const wchar_t* caption;
    // Is 1 for the folders that hold styles or classes themselves and 0 for those that only group
    // other folders.
    int sorted;
    // Compared as a whole, so a missing, additional or misplaced entry fails. A list with just the
    // standard name also selects the folder for the check of its standard style.
    std::vector<std::wstring> entries;
};

// Must stay above the table: objects of one source file are initialised in the order of their
// definitions, and the table copies this string.
const std::wstring kStd = L"Стандартный";

// Every folder below "Geology", each with its parent listed before it.
const Node kBranch[] = {
    {L"Geology", L"ГЕОЛОГИЯ", 0,
     {L"Classifier", L"Element", L"Borehole", L"Borehole_View", L"Sample_Line", L"Section", L"Section_View",
      L"Geology_Settings"}},
    {L"Classifier", L"Классификаторы", 0, {L"Class_Ground", L"Class_Geoindex"}},
    {L"Class_Ground", L"Грунты", 1, {}},
    {L"Class_Geoindex", L"Геоиндексы", 1, {}},
    {L"Element", L"Элемент", 0, {L"Element_Object_Styles"}},
    {L"Element_Object_Styles", L"Стили элемента", 1, {kStd}},
    {L"Borehole", L"Выработка", 0, {L"Borehole_Object_Styles", L"Borehole_Label_Styles"}},
    {L"Borehole_Object_Styles", L"Стили выработки", 1, {kStd}},
    {L"Borehole_Label_Styles", L"Стили подписей", 0, {L"Borehole_Label_Borehole"}},
    {L"Borehole_Label_Borehole", L"Выработка", 1, {kStd}},
    {L"Borehole_View", L"Окно колонки", 0, {L"Borehole_View_Object_Styles", L"Borehole_View_Column_Styles"}},
    {L"Borehole_View_Object_Styles", L"Стили окна колонки", 1, {kStd}},
    {L"Borehole_View_Column_Styles", L"Стили столбцов", 0,
     {L"Borehole_View_Column_Set", L"Borehole_View_Column_Element", L"Borehole_View_Column_Consistency",
      L"Borehole_View_Column_Probe", L"Borehole_View_Column_Aquifer", L"Borehole_View_Column_Graph"}},
    {L"Borehole_View_Column_Set", L"Набор столбцов", 1, {kStd}},
    {L"Borehole_View_Column_Element", L"Данные элементов", 1, {kStd}},
    {L"Borehole_View_Column_Consistency", L"Данные консистенции", 1, {kStd}},
    {L"Borehole_View_Column_Probe", L"Данные проб", 1, {kStd}},
    {L"Borehole_View_Column_Aquifer", L"Данные горизонтов", 1, {kStd}},
    {L"Borehole_View_Column_Graph", L"Данные зондирования", 1, {kStd}},
    {L"Sample_Line", L"Линия разреза", 0, {L"Line_Object_Styles", L"Line_Label_Styles"}},
    {L"Line_Object_Styles", L"Стили линии разреза", 1, {kStd}},
    {L"Line_Label_Styles", L"Стили подписей", 0, {L"Line_Label_Line"}},
    {L"Line_Label_Line", L"Линия разреза", 1, {kStd}},
    {L"Section", L"Разрез", 0, {L"Section_Object_Styles", L"Section_Label_Styles"}},
    {L"Section_Object_Styles", L"Стили разреза", 1, {kStd}},
    {L"Section_Label_Styles", L"Стили подписей", 0,
     {L"Section_Label_Borehole", L"Section_Label_Probe", L"Section_Label_Aquifer", L"Section_Label_Element"}},
    {L"Section_Label_Borehole", L"Выработка", 1, {kStd}},
    {L"Section_Label_Probe", L"Проба", 1, {kStd}},
    {L"Section_Label_Aquifer", L"Горизонт", 1, {kStd}},
    {L"Section_Label_Element", L"Элемент", 1, {kStd}},
    {L"Section_View", L"Окно разреза", 0,
     {L"Section_View_Object_Styles", L"Section_View_Label_Styles", L"Section_View_Band_Styles"}},
    // The module registers the section view style and the band classes not yet: their folders
    // stay empty.
    {L"Section_View_Object_Styles", L"Стили окна разреза", 1, {kStd}},
    {L"Section_View_Label_Styles", L"Стили подписей", 0, {L"Section_View_Label_Point"}},
    {L"Section_View_Label_Point", L"Точка на разрезе", 1, {kStd}},
    {L"Section_View_Band_Styles", L"Стили полосок", 0, {L"Section_View_Band_Set", L"Section_View_Band_Section"}},
    {L"Section_View_Band_Set", L"Набор полосок", 1, {kStd}},
    {L"Section_View_Band_Section", L"Данные разреза", 1, {kStd, L"Отметки", L"Расстояния"}},
};

// The fixture loads the branch, reads it back and damages it. keysOf(), branchObjects() and find()
// turn the tree into plain keys and ids that can be compared after their nodes are closed. child()
// and erase() bring the drawing into states that a load alone does not produce.
class StyleTreeTest : public GeologyTest
{
protected:
    // Can be called several times in a test: the first call builds the branch, and the later ones
    // show what a repeated load changes.
    void load() const { ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr)); }

    // A node that does not open gives an empty list, the same as an empty folder. Where the
    // difference matters, the caller has to check the open status itself.
    static std::vector<std::wstring> keysOf(const AcDbObjectId& nodeId)
    {
        std::vector<std::wstring> keys;
        AcDbObjectPointer<VdDbTreeNode> node(nodeId, AcDb::kForRead);
        if (node.openStatus() != Acad::eOk)
            return keys;
        for (int i = 0; i < node->count(); ++i)
        {
            CString key;
            AcDbObjectId id;
            node->at(i, key, id);
            keys.emplace_back(static_cast<const wchar_t*>(key));
        }
        return keys;
    }

    // The ids of every object below "Geology", in walk order.
    std::vector<AcDbObjectId> branchObjects() const
    {
        // Without a branch the list is simply empty. The copy into a vector lets two walks be
        // compared with ==, in content and in order.
        AcDbObjectPointer<VdDbTreeNode> geology(VdGoStyleManager::root(db), AcDb::kForRead);
        AcDbObjectIdArray ids;
        if (geology.openStatus() == Acad::eOk)
            geology->getAllObjects(ids);
        return std::vector<AcDbObjectId>(ids.begin(), ids.end());
    }

    // The id under the key of a node found by walking the branch from "Geology".
    AcDbObjectId find(const wchar_t* key) const
    {
        // Uses the soil class finder as a general search: it goes by the key through nested
        // folders and does not ask for the class of what it finds. It searches below "Geology", so
        // the root itself has to come from root().
        AcDbObjectPointer<VdDbTreeNode> geology(VdGoStyleManager::root(db), AcDb::kForRead);
        return VdGoStyleManager::findClassGround(geology.object(), key);
    }

    // The parent is closed again on return, so calls can be nested: the inner call's new node can
    // be opened for writing by the outer one.
    AcDbObjectId child(const AcDbObjectId& parent, const wchar_t* key, long data = 0) const
    {
        AcDbObjectPointer<VdDbTreeNode> open(parent, AcDb::kForWrite);
        EXPECT_EQ(open.openStatus(), Acad::eOk);
        const AcDbObjectId id = open->create(key, key, data, 0);
        return id;
    }

    // Works for nodes and for styles. For an object that is not a tree node the cast gives null
    // and it is erased without the flag. For a node the flag has to be set before the erase to
    // have an effect on it.
    void erase(const AcDbObjectId& id) const
    {
        AcDbObjectPointer<AcDbObject> object(id, AcDb::kForWrite);
        ASSERT_EQ(object.openStatus(), Acad::eOk);
        if (VdDbTreeNode* node = VdDbTreeNode::cast(object.object()))
            node->setNodeEraseFlag(1); // leave the parent's entry: a node that no longer opens
        ASSERT_EQ(object->erase(), Acad::eOk);
    }
};

TEST_F(StyleTreeTest, ANewDrawingGetsTheWholeBranch)
{
    // Set up before the load, so that reports made while the branch is being built are recorded.
    AbortRecorder aborts;
    load();
    EXPECT_TRUE(aborts.messages().empty());
    for (const Node& expected : kBranch)
    {
        SCOPED_TRACE(std::wstring(expected.key));
        // The root is the one node that the search below it does not deliver.
        const AcDbObjectId id = std::wstring(expected.key) == L"Geology" ? VdGoStyleManager::root(db) : find(expected.key);
        AcDbObjectPointer<VdDbTreeNode> node(id, AcDb::kForRead);
        // Ends the test at the first folder that is missing, as the checks below use the opened
        // node.
        ASSERT_EQ(node.openStatus(), Acad::eOk);
        EXPECT_STREQ(node->key(), expected.key);
        EXPECT_STREQ(node->caption(), expected.caption);
        EXPECT_EQ(node->needSort(), expected.sorted);
        // The folders of a fresh branch carry no data number; the import folders, made on demand,
        // carry 11 or 13.
        EXPECT_EQ(node->data(), 0);
        node.close();
        EXPECT_EQ(keysOf(id), expected.entries);
        // A standard style is of its folder's kind (its class) and carries that kind's name.
        if (expected.entries == std::vector<std::wstring>{kStd})
        {
            // Goes round once: from the folder to its kind, from the kind to the standard style,
            // and from that style back to a kind. For "Element_Object_Styles" this is 21, then the
            // standard element style, then 21 again.
            const VdGo::StyleType folderType = VdGoStyleManager::styleType(id);
            const AcDbObjectId standard = VdGoStyleManager::styleStandard(folderType, db);
            EXPECT_EQ(VdGoStyleManager::styleType(standard), folderType);
            AcDbObjectPointer<VdDbStyleObject> style(standard, AcDb::kForRead);
            ASSERT_EQ(style.openStatus(), Acad::eOk);
            EXPECT_STREQ(style->name(), kStd.c_str());
            EXPECT_STREQ(style->typeString(), VdGoStyleManager::styleTypeString(folderType));
            EXPECT_EQ(style->ownerId(), id);
        }
    }
    AcDbObjectPointer<VdDbSettingsGeology> settings(VdGoStyleManager::settings(db), AcDb::kForRead);
    ASSERT_EQ(settings.openStatus(), Acad::eOk);
    EXPECT_EQ(settings->ownerId(), VdGoStyleManager::root(db));
    // The default comes from the settings and the standard style from the folder. In a new drawing
    // both have to lead to the same object.
    EXPECT_EQ(VdGoStyleManager::styleDefault(VdGo::kStyleBorehole, db),
              VdGoStyleManager::styleStandard(VdGo::kStyleBorehole, db));
}

TEST_F(StyleTreeTest, LaterLoadsAddNothing)
{
    load();
    // Ids are kept rather than keys, so an object that was replaced by an equal one would be
    // noticed too.
    const std::vector<AcDbObjectId> first = branchObjects();
    const AcDbObjectId settings = VdGoStyleManager::settings(db);
    load();
    EXPECT_EQ(branchObjects(), first);
    EXPECT_EQ(VdGoStyleManager::settings(db), settings);
    const VdGoStyleManager manager;
    // Calls the builder directly, without the message. It has to answer 1 also when there is
    // nothing left to make.
    EXPECT_EQ(manager.createDatabase(db), 1);
    EXPECT_EQ(branchObjects(), first);
}

// A drawing that the styles module refuses (a later version) is left without a branch.
TEST_F(StyleTreeTest, AVersion31DrawingGetsNoBranch)
{
    // The first load is needed so that the version record exists; the test then overwrites it and
    // takes the branch away again.
    load();
    // A plain pointer, unlike the smart pointers used elsewhere, so it has to be closed by hand
    // below.
    AcDbDictionary* named = nullptr;
    ASSERT_EQ(db->getNamedObjectsDictionary(named, AcDb::kForRead), Acad::eOk);
    AcDbObjectId productId;
    // If the key is missing, the id stays null and the open check on the product dictionary stops
    // the test.
    named->getAt(L"Vardino", productId);
    named->close();
    AcDbObjectId versionId;
    {
        AcDbObjectPointer<AcDbDictionary> product(productId, AcDb::kForRead);
        ASSERT_EQ(product.openStatus(), Acad::eOk);
        product->getAt(L"DRAWING_VERSION", versionId);
    }
    {
        AcDbObjectPointer<AcDbXrecord> record(versionId, AcDb::kForWrite);
        ASSERT_EQ(record.openStatus(), Acad::eOk);
        // Group code 90 is a 32-bit integer, and the cast gives the variadic call exactly that
        // type. The 0 ends the list. The chain belongs to the caller and is released after the
        // record has taken it.
        resbuf* chain = acutBuildList(90, static_cast<Adesk::Int32>(31), 0);
        record->setFromRbChain(*chain);
        acutRelRb(chain);
    }
    // Makes sure that the drawing really is refused now, since otherwise the missing branch at the
    // end would prove nothing.
    ASSERT_EQ(vdstIsDrawingValid(doc), 0);
    {
        // With the old branch gone, whatever stands under this key after the next load could only
        // have been made by that load.
        AcDbObjectPointer<VdDbTreeNode> styles(vdstGetStylesRoot(db), AcDb::kForWrite);
        styles->remove(CString(L"Geology"));
    }
    load();
    EXPECT_TRUE(VdGoStyleManager::root(db).isNull());
}

// A drawing with the branch but no settings gets them; existing settings of an older defaults
// version are upgraded; a bare "Geology" node gets settings and no folders.
TEST_F(StyleTreeTest, TheSettingsAreMadeWhenMissingAndUpgradedWhenOld)
{
    load();
    const VdGoStyleManager manager;
    // Kept to show later that new settings were made and the removed ones were not brought back.
    const AcDbObjectId old = VdGoStyleManager::settings(db);
    {
        AcDbObjectPointer<VdDbTreeNode> geology(VdGoStyleManager::root(db), AcDb::kForWrite);
        geology->remove(CString(L"Geology_Settings"));
    }
    EXPECT_TRUE(VdGoStyleManager::settings(db).isNull());
    // The default needs the settings: it is null now although the standard borehole style is still
    // in its folder.
    EXPECT_TRUE(VdGoStyleManager::styleDefault(VdGo::kStyleBorehole, db).isNull());
    EXPECT_EQ(manager.createDatabase(db), 1);
    const AcDbObjectId made = VdGoStyleManager::settings(db);
    ASSERT_FALSE(made.isNull());
    EXPECT_NE(made, old);
    // The replacement goes to the end of the entries, the place it has in a new branch.
    EXPECT_EQ(keysOf(VdGoStyleManager::root(db)).back(), L"Geology_Settings");

    // Settings read from a record of defaults version 1 (no borehole label style, no borehole
    // tooltip flag) are brought to version 3 by the next load, once.
    {
        AcDbObjectPointer<VdDbSettingsGeology> settings(made, AcDb::kForWrite);
        // A fresh object that only lends its base class data to the record written below.
        const VdDbSettingsGeology shape;
        vdhost::DwgMemoryFiler older(AcDb::kFileFiler, db);
        // The qualified call writes the AcDbObject part alone and bypasses the override of the
        // settings class. The fields of the older record are then added by hand, in the order in
        // which they are read.
        shape.AcDbObject::dwgOutFields(&older);
        older.writeUInt32(30);
        older.writeInt32(0);
        older.writeUInt32(2);
        ASSERT_EQ(readInto(*settings, older.bytes()), Acad::eOk);
        EXPECT_EQ(settings->defaultsVersion(), 1);
        // Puts both values into the state that the upgrade has to change. After the load, a flag
        // of 1 and a filled link can then only come from the upgrade.
        settings->setShowTooltip(VdGo::kObjectBorehole, 0);
        settings->setStyleId(VdGo::kStyleSectionLabelBorehole, AcDbObjectId());
    }
    load();
    {
        AcDbObjectPointer<VdDbSettingsGeology> settings(made, AcDb::kForWrite);
        EXPECT_EQ(settings->defaultsVersion(), 3);
        EXPECT_EQ(settings->showTooltip(VdGo::kObjectBorehole), 1);
        EXPECT_EQ(settings->styleId(VdGo::kStyleSectionLabelBorehole),
                  VdGoStyleManager::styleStandard(VdGo::kStyleSectionLabelBorehole, db));
        // Switches the flag off by hand, now at version 3. The load that follows must leave it at
        // 0, which shows that the upgrade does not run again over a user's choice.
        settings->setShowTooltip(VdGo::kObjectBorehole, 0);
    }
    load();
    {
        AcDbObjectPointer<VdDbSettingsGeology> settings(made, AcDb::kForRead);
        EXPECT_EQ(settings->showTooltip(VdGo::kObjectBorehole), 0);
    }

    // A bare branch node: settings without folders, and no abort on the way.
    {
        AcDbObjectPointer<VdDbTreeNode> styles(vdstGetStylesRoot(db), AcDb::kForWrite);
        styles->remove(CString(L"Geology"));
    }
    // Makes a node with the right key but none of the folders, so the builder finds a branch that
    // it did not build.
    const AcDbObjectId bare = child(vdstGetStylesRoot(db), L"Geology");
    AbortRecorder aborts;
    EXPECT_EQ(manager.createDatabase(db), 1);
    EXPECT_TRUE(aborts.messages().empty());
    // A list of exactly one entry: the builder fills in the settings but does not complete the
    // folders of an existing branch.
    EXPECT_EQ(keysOf(bare), (std::vector<std::wstring>{L"Geology_Settings"}));
}

TEST_F(StyleTreeTest, AFolderThatDoesNotOpenEndsInOneReport)
{
    load();
    // The parent keeps its entry for the erased node, so the way to the graph folder meets an id
    // that is present but cannot be opened. This differs from a missing key, which gives null
    // without a report.
    erase(find(L"Borehole_View_Column_Styles"));
    AbortRecorder aborts;
    EXPECT_TRUE(VdGoStyleManager::styleRoot(VdGo::kStyleBoreholeViewColumnGraph, db).isNull());
    // One report for the whole lookup, even though the search ends above the folder that was asked
    // for.
    ASSERT_EQ(aborts.messages().size(), 1u);
    // rfind() with position 0 can only match at the start, so this tests for a prefix.
    EXPECT_EQ(aborts.messages()[0].rfind(L"!VdGoStyleManager@", 0), 0u);
    // Forgets the first report, so that the count after the next lookup stands for that lookup
    // alone.
    aborts.clear();
    EXPECT_TRUE(VdGoStyleManager::styleStandard(VdGo::kStyleBoreholeViewColumnGraph, db).isNull());
    EXPECT_EQ(aborts.messages().size(), 1u);
}

// A label style has no kind by its class alone and takes it from its owner. The standard probe
// label gets 65 from its folder, while a label placed under an element style gets 21.
TEST_F(StyleTreeTest, EveryObjectOfTheBranchHasItsKind)
{
    load();
    const VdGoStyleManager manager;
    struct Case
    {
        const wchar_t* what;
        AcDbObjectId id;
        // A plain number, compared with the cast result, so that a failure prints readable values.
        int type;
    };
    const AcDbObjectId probeLabel = VdGoStyleManager::styleStandard(VdGo::kStyleSectionLabelProbe, db);
    const AcDbObjectId elementStyle = VdGoStyleManager::styleStandard(VdGo::kStyleElement, db);
    // A label style without owner, and one owned by an element style.
    auto* loose = new VdDbLabelStyle;
    const AcDbObjectId looseId = addObject(loose);
    auto* owned = new VdDbLabelStyle;
    const AcDbObjectId ownedId = addObject(owned);
    {
        AcDbObjectPointer<VdDbLabelStyle> open(ownedId, AcDb::kForWrite);
        // Only the owner link is set: the element style does not list the label, and the kind is
        // still found through the link.
        open->setOwnerId(elementStyle);
    }
    // A label style whose owner no longer opens.
    const AcDbObjectId gone = manager.createDefault(VdGo::kStyleElement, L"Удалённый", db);
    auto* orphan = new VdDbLabelStyle;
    const AcDbObjectId orphanId = addObject(orphan);
    {
        AcDbObjectPointer<VdDbLabelStyle> open(orphanId, AcDb::kForWrite);
        // The link is set while the owner still opens; the owner is erased afterwards, and the
        // label is left with an id that leads nowhere.
        open->setOwnerId(gone);
    }
    erase(gone);
    // Differs from the root's key in its letter case and stands elsewhere in the tree, so it must
    // not be taken for the root: the expected kind is 0.
    const AcDbObjectId otherCase = child(find(L"Classifier"), L"geology");
    const AcDbObjectId unknown = child(VdGoStyleManager::root(db), L"Something");
    // Filling the table also makes the two import folders, since the second argument is 1. This
    // happens before the recorder is set up, so the recorder watches the kind lookups alone.
    const Case cases[] = {
        {L"Geology", VdGoStyleManager::root(db), 1},
        {L"geology", otherCase, 0},
        {L"Something", unknown, 0},
        {L"Classifier", find(L"Classifier"), 10},
        {L"import of soils", VdGoStyleManager::folderImportGround(db, 1), 11},
        {L"import of geoindexes", VdGoStyleManager::folderImportGeoindex(db, 1), 13},
        {L"Class_Geoindex", find(L"Class_Geoindex"), 14},
        {L"Borehole_Label_Styles", find(L"Borehole_Label_Styles"), 32},
        {L"Section_View_Band_Section", find(L"Section_View_Band_Section"), 76},
        {L"Section_View_Band_Styles", find(L"Section_View_Band_Styles"), 74},
        {L"probe label style", probeLabel, 65},
        {L"element style", elementStyle, 21},
        {L"graph column style", VdGoStyleManager::styleStandard(VdGo::kStyleBoreholeViewColumnGraph, db), 48},
        {L"column set", VdGoStyleManager::styleStandard(VdGo::kStyleBoreholeViewColumnSet, db), 43},
        {L"section style", VdGoStyleManager::styleStandard(VdGo::kStyleSection, db), 61},
        {L"point label style", VdGoStyleManager::styleStandard(VdGo::kStyleSectionViewLabelPoint, db), 73},
        {L"label style without owner", looseId, 0},
        {L"label style of an element style", ownedId, 21},
        {L"settings", VdGoStyleManager::settings(db), 0},
        {L"null", AcDbObjectId(), 0},
        {L"label style of an erased style", orphanId, 0},
    };
    AbortRecorder aborts;
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<int>(VdGoStyleManager::styleType(c.id)), c.type) << std::wstring(c.what);
    EXPECT_TRUE(aborts.messages().empty());
}

// Needs no load: names and topics depend on the number of the kind and not on a drawing.
TEST_F(StyleTreeTest, KindsAreNamedWithTheirHelpTopics)
{
    struct Case
    {
        int type;
        const wchar_t* name;
        const wchar_t* help;
    };
    // An empty topic does not mean an unknown kind: 48 has a name but no topic. In the other
    // direction, 1, 11 and 74 are valid kinds of folders in the tree and still get the name for
    // unknown styles.
    const Case cases[] = {
        {12, L"Класс грунта", L"vardino.chm::/ggklass.htm"},
        {33, L"Стиль подписей выработки", L"vardino.chm::/ggv2.htm"},
        {43, L"Набор стобцов окна колонки", L"vardino.chm::/ggss1.htm"},
        {48, L"Стиль столбца окна колонки - Графики зондирования", L""},
        {61, L"Стиль разреза", L"vardino.chm::/stile_razrez.htm"},
        {64, L"Стиль подписей элементов", L"vardino.chm::/podp_razrez.htm"},
        {73, L"Стиль подписей окна разреза - Точка на разрезе", L"vardino.chm::/podp_win_razr.htm"},
        {76, L"Стиль полоски окна разреза - Данные разреза", L"vardino.chm::/dan_razr.htm"},
        {0, L"Неизвестный стиль", L""},
        {1, L"Неизвестный стиль", L""},
        {11, L"Неизвестный стиль", L""},
        {62, L"Неизвестный стиль", L""},
        {74, L"Неизвестный стиль", L""},
        {99, L"Неизвестный стиль", L""},
    };
    for (const Case& c : cases)
    {
        EXPECT_STREQ(VdGoStyleManager::styleTypeString(static_cast<VdGo::StyleType>(c.type)), c.name) << c.type;
        EXPECT_STREQ(VdGoStyleManager::styleHelpTheme(static_cast<VdGo::StyleType>(c.type)), c.help) << c.type;
    }
}

TEST_F(StyleTreeTest, ImportFoldersAreMadeOnce)
{
    EXPECT_TRUE(VdGoStyleManager::folderImportGround(db, 1).isNull()); // no branch yet
    load();
    struct Case
    {
        // The finders are static members, so a plain function pointer can hold them and both run
        // through the same checks.
        AcDbObjectId (*folder)(AcDbDatabase*, int);
        const wchar_t* parent;
        long data;
    };
    const Case cases[] = {{&VdGoStyleManager::folderImportGround, L"Class_Ground", 11},
                          {&VdGoStyleManager::folderImportGeoindex, L"Class_Geoindex", 13}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::wstring(c.parent));
        // With 0 the call only looks the folder up, and with 1 it makes the folder when it is
        // missing. The next line shows that the lookup left nothing behind.
        EXPECT_TRUE(c.folder(db, 0).isNull());
        EXPECT_TRUE(keysOf(find(c.parent)).empty());
        const AcDbObjectId made = c.folder(db, 1);
        ASSERT_FALSE(made.isNull());
        // Once the folder exists, both forms of the call have to give the same id, and the parent
        // must still have just one entry.
        EXPECT_EQ(c.folder(db, 1), made);
        EXPECT_EQ(c.folder(db, 0), made);
        EXPECT_EQ(keysOf(find(c.parent)), (std::vector<std::wstring>{L"Импортированные"}));
        AcDbObjectPointer<VdDbTreeNode> node(made, AcDb::kForRead);
        EXPECT_STREQ(node->caption(), L"Импортированные");
        // The data number is the kind of the folder: styleType() gives 11 for the soil import
        // folder and 13 for the geoindex one.
        EXPECT_EQ(node->data(), c.data);
        EXPECT_EQ(node->needSort(), 1);
        EXPECT_EQ(node->ownerId(), find(c.parent));
    }
}

// Checks the search by key on the soil folder and the search by parts on the geoindex folder. Both
// go down into the import folders.
TEST_F(StyleTreeTest, ClassFindersWalkTheFoldersAndPassOverWhatDoesNotOpen)
{
    load();
    const VdGoStyleManager manager;
    const AcDbObjectId sand = manager.createDefault(VdGo::kStyleClassGround, L"Песок", db);
    const AcDbObjectId imports = VdGoStyleManager::folderImportGround(db, 1);
    // Leaves an entry in the soil folder that cannot be opened. The searches must step over it and
    // go on without a report.
    const AcDbObjectId broken = child(find(L"Class_Ground"), L"Сломанный");
    erase(broken);
    // Two levels below the import folder, so the search has to go down more than once to reach it.
    const AcDbObjectId clay = child(child(imports, L"Глины"), L"Глина");
    // Opened only now, because the steps above write to this folder and an object open for reading
    // cannot be opened for writing.
    AcDbObjectPointer<VdDbTreeNode> grounds(find(L"Class_Ground"), AcDb::kForRead);
    AbortRecorder aborts;
    EXPECT_EQ(VdGoStyleManager::findClassGround(grounds.object(), L"Песок"), sand);
    EXPECT_EQ(VdGoStyleManager::findClassGround(grounds.object(), L"песок"), sand);
    EXPECT_EQ(VdGoStyleManager::findClassGround(grounds.object(), L"Глина"), clay); // not a soil class
    EXPECT_TRUE(VdGoStyleManager::findClassGeoindexByName(grounds.object(), L"Нет").isNull());
    EXPECT_TRUE(aborts.messages().empty());
    grounds.close();

    // Two geoindexes of equal parts: the one in the import folder wins; no match is null.
    const auto geoindex = [&](const AcDbObjectId& folder, const wchar_t* name, const wchar_t* n1) {
        // Makes a class with its first two parts set, adds it to the drawing and then lists it in
        // the folder. Adding comes first because the folder entry needs the id.
        auto* made = new VdDbGeologyClassGeoindex;
        made->setName(name);
        made->setN1(n1);
        made->setH1(L"h");
        const AcDbObjectId id = addObject(made);
        AcDbObjectPointer<VdDbTreeNode> node(folder, AcDb::kForWrite);
        node->setAt(name, id, true);
        return id;
    };
    const AcDbObjectId geoindexes = find(L"Class_Geoindex");
    // Has the same parts as the imported one and is made before it, so the order of creation does
    // not decide which one is found.
    geoindex(geoindexes, L"Первый", L"Q");
    const AcDbObjectId imported = geoindex(VdGoStyleManager::folderImportGeoindex(db, 1), L"Второй", L"Q");
    geoindex(geoindexes, L"Третий", L"P");
    AcArray<CString> parts;
    // Nine parts in a fixed order: the first is compared with N1 and the second with H1. The seven
    // empty ones match parts that were never set.
    for (const wchar_t* part : {L"Q", L"h", L"", L"", L"", L"", L"", L"", L""})
        parts.append(part);
    AcDbObjectPointer<VdDbTreeNode> node(geoindexes, AcDb::kForRead);
    EXPECT_EQ(VdGoStyleManager::findClassGeoindexByFormat(node.object(), parts), imported);
    // The parts are compared with regard to letter case, unlike the keys above, where "песок"
    // finds "Песок".
    parts[1] = L"H";
    EXPECT_TRUE(VdGoStyleManager::findClassGeoindexByFormat(node.object(), parts).isNull());
    parts.removeLast();
    EXPECT_TRUE(VdGoStyleManager::findClassGeoindexByFormat(node.object(), parts).isNull());
}
} // namespace
} // namespace vdGoStyleManagerTreeTest
