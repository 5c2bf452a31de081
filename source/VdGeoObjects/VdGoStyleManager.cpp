/*
 * Builds the geology branch of a drawing's style tree and finds its way in it in both directions.
 * One table of folders drives the making of the branch, the search for a folder by kind, and the
 * type names and help topics. Lookups start at the styles root and open one node after another by
 * key; no id is cached, so they hold for whichever database is passed. createDatabase makes the
 * folders first, then the standard styles in them, and the settings last. In the other direction,
 * styleType tells an object's kind from its class, its key or its owner.
 */
#include "VdGoStyleManager.h"

#include "VdDbGeologyBoreholeStyle.h"
#include "VdDbGeologyBoreholeViewColumnSet.h"
#include "VdDbGeologyBoreholeViewColumnStyleAquifer.h"
#include "VdDbGeologyBoreholeViewColumnStyleConsistency.h"
#include "VdDbGeologyBoreholeViewColumnStyleElement.h"
#include "VdDbGeologyBoreholeViewColumnStyleGraph.h"
#include "VdDbGeologyBoreholeViewColumnStyleProbe.h"
#include "VdDbGeologyBoreholeViewStyle.h"
#include "VdDbGeologyClassGeoindex.h"
#include "VdDbGeologyClassGround.h"
#include "VdDbGeologyElementStyle.h"
#include "VdDbGeologySampleLineStyle.h"
#include "VdDbGeologySectionStyle.h"
#include "VdDbGeologySectionViewBandSet.h"
#include "VdDbGeologySectionViewBandStyleSection.h"
#include "VdDbGeologySectionViewStyle.h"
#include "VdDbLabelStyle.h"
#include "VdDbSettingsGeology.h"
#include "VdDbTreeNode.h"
#include "vdstProductFunctions.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"

#include <utility>

namespace vdGoStyleManager
{
// The entry of the key in the node; null when the node does not open or lacks the key.
AcDbObjectId entryOf(const AcDbObjectId& node, const wchar_t* key)
{
    // Null passes straight through, so the accessors can nest their calls: a missing "Geology"
    // makes the ids below it null without a test at each level.
    if (node.isNull())
        return AcDbObjectId::kNull;
    // The pointer closes the node when the function returns, so a lookup leaves nothing open that
    // would keep a later step from opening the same node for write.
    AcDbObjectPointer<VdDbTreeNode> open(node, AcDb::kForRead);
    if (open.openStatus() != Acad::eOk)
        return AcDbObjectId::kNull;
    return open->at(CString(key));
}

// The entry of the key in a folder the operation needs: a missing folder (a drawing without
// the branch) gives the null id, a folder that exists but does not open ends in the host's
// abort (reported once: `aborted` tells the folders below not to report again).
AcDbObjectId requiredEntryOf(const AcDbObjectId& node, const wchar_t* key, int line, bool& aborted)
{
    // Null without the flag means the folder is absent, which is a normal answer; with the flag
    // set, a level above has already reported its failure.
    if (aborted || node.isNull())
        return AcDbObjectId::kNull;
    AcDbObjectPointer<VdDbTreeNode> open(node, AcDb::kForRead);
    if (open.openStatus() != Acad::eOk)
    {
        aborted = true;
        vdstAbortOnStatus(L"VdGoStyleManager", line, open.openStatus());
        return AcDbObjectId::kNull;
    }
    return open->at(CString(key));
}

// A node of the branch: its kind, parent kind (0: the styles root), key, caption and sort
// flag, with the type string and help topic of what it holds (null: "Неизвестный стиль", no
// topic). In the order in which createDatabase makes them.
struct Folder
{
    // Cast to and from VdGo::StyleType throughout, so it must equal the enumeration's value for
    // that kind.
    int type;
    int parent;
    // Saved drawings are searched by this key, so a changed key would no longer find the folders
    // they already have. The caption plays no part in lookups.
    const wchar_t* key;
    const wchar_t* caption;
    // Handed to create as the new node's sort flag; the folders that receive styles have 1, those
    // that hold further folders have 0.
    int sorted;
    const wchar_t* typeString;
    const wchar_t* helpTheme;
};

// Siblings are created in row order: below 62 come 63, 65, 66 and then 64. Keys must stay unique
// across the whole table, because nodeType takes the first row whose key matches; captions may
// repeat, as "Стили подписей" does. A new row reaches only drawings whose branch is built
// afterwards, since createDatabase skips a branch that exists.
constexpr Folder kFolders[] = {
    {1, 0, L"Geology", L"ГЕОЛОГИЯ", 0, nullptr, nullptr},
    {10, 1, L"Classifier", L"Классификаторы", 0, nullptr, nullptr},
    {20, 1, L"Element", L"Элемент", 0, nullptr, nullptr},
    {30, 1, L"Borehole", L"Выработка", 0, nullptr, nullptr},
    {40, 1, L"Borehole_View", L"Окно колонки", 0, nullptr, nullptr},
    {50, 1, L"Sample_Line", L"Линия разреза", 0, nullptr, nullptr},
    {60, 1, L"Section", L"Разрез", 0, nullptr, nullptr},
    {70, 1, L"Section_View", L"Окно разреза", 0, nullptr, nullptr},
    {12, 10, L"Class_Ground", L"Грунты", 1, L"Класс грунта", L"vardino.chm::/ggklass.htm"},
    {14, 10, L"Class_Geoindex", L"Геоиндексы", 1, L"Класс геоиндекса", L"vardino.chm::/ggklass1.htm"},
    {21, 20, L"Element_Object_Styles", L"Стили элемента", 1, L"Стиль элемента", L"vardino.chm::/ggel.htm"},
    {31, 30, L"Borehole_Object_Styles", L"Стили выработки", 1, L"Стиль выработки", L"vardino.chm::/ggv.htm"},
    {32, 30, L"Borehole_Label_Styles", L"Стили подписей", 0, nullptr, nullptr},
    {33, 32, L"Borehole_Label_Borehole", L"Выработка", 1, L"Стиль подписей выработки", L"vardino.chm::/ggv2.htm"},
    {41, 40, L"Borehole_View_Object_Styles", L"Стили окна колонки", 1, L"Стиль окна колонки",
     L"vardino.chm::/ggok.htm"},
    {42, 40, L"Borehole_View_Column_Styles", L"Стили столбцов", 0, nullptr, nullptr},
    {43, 42, L"Borehole_View_Column_Set", L"Набор столбцов", 1, L"Набор стобцов окна колонки",
     L"vardino.chm::/ggss1.htm"},
    {44, 42, L"Borehole_View_Column_Element", L"Данные элементов", 1, L"Стиль столбца окна колонки - ИГЭ",
     L"vardino.chm::/ggss2.htm"},
    {45, 42, L"Borehole_View_Column_Consistency", L"Данные консистенции", 1,
     L"Стиль столбца окна колонки - Консистенция", L"vardino.chm::/ggss3.htm"},
    {46, 42, L"Borehole_View_Column_Probe", L"Данные проб", 1, L"Стиль столбца окна колонки - Пробы",
     L"vardino.chm::/ggss4.htm"},
    {47, 42, L"Borehole_View_Column_Aquifer", L"Данные горизонтов", 1,
     L"Стиль столбца окна колонки - Водоносные горизонты", L"vardino.chm::/ggss5.htm"},
    {48, 42, L"Borehole_View_Column_Graph", L"Данные зондирования", 1,
     L"Стиль столбца окна колонки - Графики зондирования", nullptr},
    {51, 50, L"Line_Object_Styles", L"Стили линии разреза", 1, L"Стиль линии разреза", L"vardino.chm::/gglr.htm"},
    {52, 50, L"Line_Label_Styles", L"Стили подписей", 0, nullptr, nullptr},
    {53, 52, L"Line_Label_Line", L"Линия разреза", 1, L"Стиль подписей линии разреза", L"vardino.chm::/gglr1.htm"},
    {61, 60, L"Section_Object_Styles", L"Стили разреза", 1, L"Стиль разреза", L"vardino.chm::/stile_razrez.htm"},
    {62, 60, L"Section_Label_Styles", L"Стили подписей", 0, nullptr, nullptr},
    {63, 62, L"Section_Label_Borehole", L"Выработка", 1, L"Стиль подписей выработок разреза",
     L"vardino.chm::/podp_razrez.htm"},
    {65, 62, L"Section_Label_Probe", L"Проба", 1, L"Стиль подписей проб", L"vardino.chm::/podp_razrez.htm"},
    {66, 62, L"Section_Label_Aquifer", L"Горизонт", 1, L"Стиль подписей горизонтов", L"vardino.chm::/podp_razrez.htm"},
    {64, 62, L"Section_Label_Element", L"Элемент", 1, L"Стиль подписей элементов", L"vardino.chm::/podp_razrez.htm"},
    {71, 70, L"Section_View_Object_Styles", L"Стили окна разреза", 1, L"Стиль окна разреза",
     L"vardino.chm::/style_win_razr.htm"},
    {72, 70, L"Section_View_Label_Styles", L"Стили подписей", 0, nullptr, nullptr},
    {74, 70, L"Section_View_Band_Styles", L"Стили полосок", 0, nullptr, nullptr},
    {73, 72, L"Section_View_Label_Point", L"Точка на разрезе", 1, L"Стиль подписей окна разреза - Точка на разрезе",
     L"vardino.chm::/podp_win_razr.htm"},
    {75, 74, L"Section_View_Band_Set", L"Набор полосок", 1, L"Набор полосок окна разреза",
     L"vardino.chm::/nab_pol.htm"},
    {76, 74, L"Section_View_Band_Section", L"Данные разреза", 1, L"Стиль полоски окна разреза - Данные разреза",
     L"vardino.chm::/dan_razr.htm"},
};

const Folder* folder(int type)
{
    for (const Folder& entry : kFolders)
        if (entry.type == type)
            return &entry;
    // Reached for a kind without a row, such as 0; callers that take a kind from outside must test
    // for it.
    return nullptr;
}

AcDbObjectId branchNode(int type, AcDbDatabase* db)
{
    // These accessors go through entryOf, so a branch node that does not open gives null quietly,
    // while the folders below it are reached through requiredEntryOf and its abort.
    switch (type)
    {
    case VdGo::kStyleRoot:
        return VdGoStyleManager::root(db);
    case VdGo::kStyleClassifier:
        return VdGoStyleManager::rootClassifier(db);
    case VdGo::kStyleClassGround:
        return VdGoStyleManager::rootClassGround(db);
    case VdGo::kStyleClassGeoindex:
        return VdGoStyleManager::rootClassGeoindex(db);
    case VdGo::kStyleElementRoot:
        return VdGoStyleManager::rootElement(db);
    case VdGo::kStyleBoreholeRoot:
        return VdGoStyleManager::rootBorehole(db);
    case VdGo::kStyleBoreholeViewRoot:
        return VdGoStyleManager::rootBoreholeView(db);
    case VdGo::kStyleLineRoot:
        return VdGoStyleManager::rootLine(db);
    case VdGo::kStyleSectionRoot:
        return VdGoStyleManager::rootSection(db);
    case VdGo::kStyleSectionViewRoot:
        return VdGoStyleManager::rootSectionView(db);
    default:
        return AcDbObjectId::kNull;
    }
}

bool isBranchNode(int type)
{
    // The list must agree with the cases of branchNode: a number added here without a case there
    // would always give null. It also ends the recursion of folderOf, since each other row climbs
    // through its parents to one of these.
    for (int node : {1, 10, 12, 14, 20, 30, 40, 50, 60, 70})
        if (node == type)
            return true;
    return false;
}

// The folder of the type: a branch node through its accessor, a folder below through its
// parent, which it needs.
AcDbObjectId folderOf(int type, AcDbDatabase* db, bool& aborted)
{
    if (isBranchNode(type))
        return branchNode(type, db);
    const Folder* entry = folder(type);
    if (entry == nullptr)
        return AcDbObjectId::kNull;
    // For kind 43 the climb is 43, 42, 40: node 40 comes from its accessor, is opened for the
    // entry "Borehole_View_Column_Styles", and that node is opened for "Borehole_View_Column_Set".
    // If node 40 exists but does not open, the abort is reported there and the outer call returns
    // null without a second report.
    return requiredEntryOf(folderOf(entry->parent, db, aborted), entry->key, __LINE__, aborted);
}
} // namespace vdGoStyleManager

VdGoStyleManager::~VdGoStyleManager() = default;

AcDbObjectId VdGoStyleManager::root(AcDbDatabase* db)
{
    // Start of the other lookups in this class; the id is null until createDatabase has added the
    // branch.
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
    // Three nodes are opened in turn, the styles root, "Geology" and "Classifier"; a failure at
    // any of them gives null.
    return vdGoStyleManager::entryOf(rootClassifier(db), L"Class_Ground");
}

AcDbObjectId VdGoStyleManager::rootClassGeoindex(AcDbDatabase* db)
{
    return vdGoStyleManager::entryOf(rootClassifier(db), L"Class_Geoindex");
}

AcDbObjectId VdGoStyleManager::styleRoot(VdGo::StyleType type, AcDbDatabase* db)
{
    // Fresh for each call, so one lookup reports at most once and the next may report again.
    bool aborted = false;
    return vdGoStyleManager::folderOf(static_cast<int>(type), db, aborted);
}

namespace vdGoStyleManager
{
// The key under which createBranch makes the standard styles and styleStandard looks them up; it
// is stored in the drawing, so both sides depend on the same text.
const wchar_t* const kStandard = L"Стандартный";
// The settings are an entry of the "Geology" node itself, next to the folders, and have no row in
// the folder table.
const wchar_t* const kSettingsKey = L"Geology_Settings";
const wchar_t* const kImported = L"Импортированные";

// Opens an object the operation needs for read; one that exists but does not open ends in the
// host's abort. False when it is not open.
template <class T> bool openRequired(AcDbObjectPointer<T>& object, const AcDbObjectId& id, int line)
{
    // A null id is the normal state of a drawing without the branch and must not abort; the abort
    // is kept for an object that is there but refuses to open.
    if (id.isNull())
        return false;
    object.open(id, AcDb::kForRead);
    if (object.openStatus() == Acad::eOk)
        return true;
    vdstAbortOnStatus(L"VdGoStyleManager", line, object.openStatus());
    return false;
}

// Opens a node that was just made for write; one that does not open ends in the host's abort.
bool openNewNode(AcDbObjectPointer<VdDbTreeNode>& node, const AcDbObjectId& id, int line)
{
    // Unlike openRequired, this makes no exception for a null id: the node was created a moment
    // ago, so its absence is as much a failure as a refused open.
    node.open(id, AcDb::kForWrite);
    if (node.openStatus() == Acad::eOk)
        return true;
    vdstAbortOnStatus(L"VdGoStyleManager", line, node.openStatus());
    return false;
}

// Makes the child folders of the parent kind in the open node, in table order.
void createChildren(VdDbTreeNode* parent, int parentType)
{
    // The parent has to be open for write, because each create adds an entry to it. Grandchildren
    // are not made here; createBranch calls this again for them.
    for (const Folder& entry : kFolders)
        if (entry.parent == parentType)
            parent->create(CString(entry.key), entry.caption, 0, entry.sorted);
}

bool hasChildren(int type)
{
    // Tells folders of folders from folders of styles: 62 has rows naming it as parent, 61 has
    // none.
    for (const Folder& entry : kFolders)
        if (entry.parent == type)
            return true;
    return false;
}

// The standard styles of a new branch, in the order they are made (0 ends a list): the column
// set takes the standard element column style and the section style the standard borehole and
// element label styles, so they come after them.
struct BranchStyles
{
    int branch;
    // Seven slots, the length of the longest list (branch 40). Shorter lists are filled up with 0
    // by the language, and createBranch skips the zeros; an eighth kind needs a larger array.
    int kinds[7];
};

// Branch 10 has no row, so the two classifier folders start empty. In the last row the band style
// 76 comes before the band set 75, and the order within a row must be kept.
constexpr BranchStyles kBranchStyles[] = {
    {20, {21}},
    {30, {31, 33}},
    {40, {41, 44, 45, 46, 47, 48, 43}},
    {50, {51, 53}},
    {60, {63, 65, 66, 64, 61}},
    {70, {71, 73, 76, 75}},
};

// The kind of a tree node by its key (case-sensitive), the import folders by their data
// number.
int nodeType(const VdDbTreeNode* node)
{
    const CString key = node->key();
    const long data = node->data();
    if (key == L"Geology")
        return VdGo::kStyleRoot;
    if (key == L"Classifier")
        return VdGo::kStyleClassifier;
    // Both import folders carry the key "Импортированные", so the key cannot tell them apart; the
    // data number that importFolder gives them does.
    if (data == VdGo::kStyleImportGround)
        return VdGo::kStyleImportGround;
    if (key == L"Class_Ground")
        return VdGo::kStyleClassGround;
    if (data == VdGo::kStyleImportGeoindex)
        return VdGo::kStyleImportGeoindex;
    if (key == L"Class_Geoindex")
        return VdGo::kStyleClassGeoindex;
    for (const Folder& entry : kFolders)
        if (key == entry.key)
            return entry.type;
    // A node with an unknown key, such as a subfolder under some other name, has no kind.
    return 0;
}

// The kind of a label style by the key of the folder that owns it.
int labelFolderType(const VdDbTreeNode* node)
{
    const CString key = node->key();
    // Each of these kinds has a row in the table, so the result of folder can be used without a
    // null test; a kind added here needs its row first. Only the direct owner counts: a label
    // style in a subfolder with another key gives 0.
    for (int type : {33, 53, 73, 63, 64, 65, 66})
        if (key == folder(type)->key)
            return type;
    return 0;
}

// The import folder of the classifier folder: made once with `create`.
AcDbObjectId importFolder(const AcDbObjectId& classifierId, long data, int create)
{
    AcDbObjectPointer<VdDbTreeNode> classifier(classifierId, AcDb::kForRead);
    if (classifierId.isNull() || classifier.openStatus() != Acad::eOk)
        return AcDbObjectId::kNull;
    const CString key(kImported);
    AcDbObjectId id = classifier->at(key);
    // Three cases end here: the folder exists, and its id is returned whatever create says; it is
    // missing and not wanted; or the classifier cannot be opened for write. In the last two the id
    // is null.
    if (!id.isNull() || create == 0 || classifier->upgradeOpen() != Acad::eOk)
        return id;
    auto* node = new VdDbTreeNode(kImported, data);
    // The node gets its id by joining the database, which setAt below needs. If the database
    // refuses it, it still belongs to this function and must be deleted.
    if (classifier->database()->addAcDbObject(id, node) != Acad::eOk)
    {
        delete node;
        return AcDbObjectId::kNull;
    }
    node->setNeedSort(1);
    // An object added to a database stays open until it is closed, so later readers could not open
    // the node without this.
    node->close();
    classifier->setAt(key, id, true);
    return id;
}

// Depth first: the node's own key before its entries' subtrees. Entries that do not open are
// passed over.
AcDbObjectId findByName(const VdDbTreeNode* node, const CString& name)
{
    if (node == nullptr)
        return AcDbObjectId::kNull;
    AcDbObjectId id;
    // The entries of this level are tried before any subtree, so a match here wins over one deeper
    // inside an earlier entry.
    if (node->at(name, id) != 0)
        return id;
    for (int i = 0; i < node->count(); ++i)
    {
        // Entries may be styles or classes as well as folders. The typed open fails for an object
        // that is not a tree node, so those are passed over together with entries that do not
        // open.
        AcDbObjectPointer<VdDbTreeNode> child(node->at(i), AcDb::kForRead);
        if (child.openStatus() != Acad::eOk)
            continue;
        const AcDbObjectId found = findByName(child.object(), name);
        if (!found.isNull())
            return found;
    }
    return AcDbObjectId::kNull;
}
} // namespace vdGoStyleManager

AcDbObjectId VdGoStyleManager::styleStandard(VdGo::StyleType type, AcDbDatabase* db)
{
    AcDbObjectPointer<VdDbTreeNode> folder;
    // Null can mean that the folder is missing, that it did not open (after an abort), or that it
    // has no entry with the standard key.
    if (!vdGoStyleManager::openRequired(folder, styleRoot(type, db), __LINE__))
        return AcDbObjectId::kNull;
    return folder->at(CString(vdGoStyleManager::kStandard));
}

AcDbObjectId VdGoStyleManager::settings(AcDbDatabase* db)
{
    AcDbObjectPointer<VdDbTreeNode> geology;
    if (!vdGoStyleManager::openRequired(geology, root(db), __LINE__))
        return AcDbObjectId::kNull;
    return geology->at(CString(vdGoStyleManager::kSettingsKey));
}

AcDbObjectId VdGoStyleManager::styleDefault(VdGo::StyleType type, AcDbDatabase* db)
{
    AcDbObjectPointer<VdDbSettingsGeology> object;
    if (!vdGoStyleManager::openRequired(object, settings(db), __LINE__))
        return AcDbObjectId::kNull;
    // Unlike styleStandard, which looks for a fixed key, this asks the drawing's settings object,
    // so the answer follows what is stored there.
    return object->styleId(type);
}

int VdGoStyleManager::createDatabase(AcDbDatabase* db) const
{
    if (db == nullptr)
        return 0;
    {
        // Opened for write only to add the branch: a later load leaves the styles root as it is.
        AcDbObjectPointer<VdDbTreeNode> styles(vdstGetStylesRoot(db), AcDb::kForRead);
        if (styles.openStatus() != Acad::eOk)
            return 0;
        // The presence of the key alone decides: an existing branch is not compared with the table
        // or completed.
        if (!styles->isKeyExist(CString(L"Geology")))
        {
            if (styles->upgradeOpen() != Acad::eOk)
                return 0;
            const vdGoStyleManager::Folder* geology = vdGoStyleManager::folder(VdGo::kStyleRoot);
            styles->create(CString(geology->key), geology->caption, 0, geology->sorted);
            // createBranch finds its nodes again from the styles root, which it opens for read;
            // that open would fail while the root is still open for write here.
            styles.close();
            createBranch(db);
        }
    }
    // Outside the test, so it runs on every load and gives a branch that already exists its
    // missing settings or newer defaults. The block above has closed the styles root by now.
    createSettings(db);
    return 1;
}

void VdGoStyleManager::createBranch(AcDbDatabase* db) const
{
    using namespace vdGoStyleManager;
    {
        // Kept in its own block so that "Geology" is closed before styleRoot opens it for read in
        // the loop below; the same holds for the blocks around the nodes there.
        AcDbObjectPointer<VdDbTreeNode> geology;
        if (!openNewNode(geology, root(db), __LINE__))
            return;
        createChildren(geology.object(), VdGo::kStyleRoot);
    }
    const CString standard(kStandard);
    // Each branch is finished before the next. For 60 the first step makes folders 61 and 62, the
    // second makes 63, 65, 66 and 64 inside 62, and then the standard styles follow in the order
    // 63, 65, 66, 64, 61. Folders have to come before styles, which are placed in them.
    for (int branch : {10, 20, 30, 40, 50, 60, 70})
    {
        {
            AcDbObjectPointer<VdDbTreeNode> node;
            if (!openNewNode(node, styleRoot(static_cast<VdGo::StyleType>(branch), db), __LINE__))
                return;
            createChildren(node.object(), branch);
        }
        for (const Folder& entry : kFolders)
        {
            // Goes one level further down, and no deeper: a table row three levels below a branch
            // node would not be created by this loop.
            if (entry.parent != branch || !hasChildren(entry.type))
                continue;
            AcDbObjectPointer<VdDbTreeNode> node;
            if (!openNewNode(node, styleRoot(static_cast<VdGo::StyleType>(entry.type), db), __LINE__))
                return;
            createChildren(node.object(), entry.type);
        }
        // The standard styles of the branch.
        for (const BranchStyles& styles : kBranchStyles)
            if (styles.branch == branch)
                for (int kind : styles.kinds)
                    if (kind != 0)
                        createDefault(static_cast<VdGo::StyleType>(kind), standard, db);
    }
    // Needs the folder for kind 76, which the loop makes with branch 70.
    createBandStyles(db);
}

// Two more section-data band styles, made after the band set (whose default bands therefore
// find no "Расстояния" style): "Отметки" for elevations and "Расстояния" for distances.
void VdGoStyleManager::createBandStyles(AcDbDatabase* db) const
{
    const AcDbObjectId elevations = createDefault(VdGo::kStyleSectionViewBandSection, CString(L"Отметки"), db);
    const AcDbObjectId distances = createDefault(VdGo::kStyleSectionViewBandSection, CString(L"Расстояния"), db);
    // Both are needed: when either was not made, the other keeps the content createDefault gave
    // it.
    if (elevations.isNull() || distances.isNull())
        return;
    {
        AcDbObjectPointer<VdDbGeologySectionViewBandStyleSection> style(elevations, AcDb::kForWrite);
        // Turns the general default into the elevation variant; the block closes this style before
        // the other one is opened.
        if (style.openStatus() == Acad::eOk)
            style->createDefaultElevation();
    }
    AcDbObjectPointer<VdDbGeologySectionViewBandStyleSection> style(distances, AcDb::kForWrite);
    if (style.openStatus() == Acad::eOk)
        style->createDefaultDistance();
}

void VdGoStyleManager::createSettings(AcDbDatabase* db) const
{
    const AcDbObjectId existing = settings(db);
    if (!existing.isNull())
    {
        // Settings of the newest defaults are left as they are (not even opened for write).
        AcDbObjectPointer<VdDbSettingsGeology> object(existing, AcDb::kForRead);
        // The conditions run from cheap to costly: the version is read first, and the object is
        // opened for write only when it differs from the current one. An ordinary load of an
        // up-to-date drawing therefore does not modify the settings.
        if (object.openStatus() == Acad::eOk &&
            object->defaultsVersion() != VdDbSettingsGeology::kCurrentDefaultsVersion &&
            object->upgradeOpen() == Acad::eOk)
            object->upgradeDefault(db);
        return;
    }
    // Only a check that there is a node to hold the settings, made before the object exists, so
    // that a drawing without the branch gets no settings object without an entry.
    AcDbObjectPointer<VdDbTreeNode> geology(root(db), AcDb::kForRead);
    if (geology.openStatus() != Acad::eOk)
        return;
    geology.close();
    auto* object = new VdDbSettingsGeology(db);
    // Filled before it joins the database; a refused object is then simply deleted, as it still
    // belongs to this function.
    object->createDefault(db);
    AcDbObjectId id;
    if (db->addAcDbObject(id, object) != Acad::eOk)
    {
        delete object;
        return;
    }
    // Closed so that the first reader, such as styleDefault, can open the settings by id.
    object->close();
    geology.open(root(db), AcDb::kForWrite);
    if (geology.openStatus() == Acad::eOk)
        geology->setAt(CString(vdGoStyleManager::kSettingsKey), id, true);
}

VdGo::StyleType VdGoStyleManager::styleType(const AcDbObjectId& id)
{
    AcDbObjectPointer<AcDbObject> object(id, AcDb::kForRead);
    if (object.openStatus() != Acad::eOk)
        return static_cast<VdGo::StyleType>(0);
    // isA gives the exact class, so a class derived from one in the list does not match; it needs
    // a pair of its own.
    const AcRxClass* cls = object->isA();
    // Built on each call because the descriptors exist only while the classes are registered; a
    // table filled at load time could hold nulls. The null test in the loop covers a class that is
    // not registered.
    const std::pair<AcRxClass*, VdGo::StyleType> classes[] = {
        {VdDbGeologyClassGround::desc(), VdGo::kStyleClassGround},
        {VdDbGeologyClassGeoindex::desc(), VdGo::kStyleClassGeoindex},
        {VdDbGeologyBoreholeStyle::desc(), VdGo::kStyleBorehole},
        {VdDbGeologyElementStyle::desc(), VdGo::kStyleElement},
        {VdDbGeologyBoreholeViewStyle::desc(), VdGo::kStyleBoreholeView},
        {VdDbGeologyBoreholeViewColumnSet::desc(), VdGo::kStyleBoreholeViewColumnSet},
        {VdDbGeologyBoreholeViewColumnStyleAquifer::desc(), VdGo::kStyleBoreholeViewColumnAquifer},
        {VdDbGeologyBoreholeViewColumnStyleConsistency::desc(), VdGo::kStyleBoreholeViewColumnConsistency},
        {VdDbGeologyBoreholeViewColumnStyleElement::desc(), VdGo::kStyleBoreholeViewColumnElement},
        {VdDbGeologyBoreholeViewColumnStyleProbe::desc(), VdGo::kStyleBoreholeViewColumnProbe},
        {VdDbGeologyBoreholeViewColumnStyleGraph::desc(), VdGo::kStyleBoreholeViewColumnGraph},
        {VdDbGeologySampleLineStyle::desc(), VdGo::kStyleLine},
        {VdDbGeologySectionStyle::desc(), VdGo::kStyleSection},
        {VdDbGeologySectionViewStyle::desc(), VdGo::kStyleSectionView},
        {VdDbGeologySectionViewBandSet::desc(), VdGo::kStyleSectionViewBandSet},
        {VdDbGeologySectionViewBandStyleSection::desc(), VdGo::kStyleSectionViewBandSection}};
    for (const auto& [candidate, type] : classes)
        if (candidate != nullptr && cls == candidate)
            return type;
    // The exact class has just been compared, so the static cast is valid; the node's key or data
    // number then decides the kind.
    if (cls == VdDbTreeNode::desc())
        return static_cast<VdGo::StyleType>(vdGoStyleManager::nodeType(static_cast<VdDbTreeNode*>(object.object())));
    if (cls != VdDbLabelStyle::desc())
        return static_cast<VdGo::StyleType>(0);
    // An owner that does not open (or none) gives no kind.
    const AcDbObjectId ownerId = object->ownerId();
    // The owner's id is copied first, because the object cannot be asked after it is closed.
    object.close();
    AcDbObjectPointer<AcDbObject> owner(ownerId, AcDb::kForRead);
    if (ownerId.isNull() || owner.openStatus() != Acad::eOk)
        return static_cast<VdGo::StyleType>(0);
    if (owner->isA() != VdDbTreeNode::desc())
    {
        owner.close();
        // A label style owned by something other than a tree node takes its owner's kind. When the
        // owner is itself a label style, the call climbs on until it meets a node, an object of a
        // listed class, or an owner of no known kind.
        return styleType(ownerId);
    }
    return static_cast<VdGo::StyleType>(vdGoStyleManager::labelFolderType(static_cast<VdDbTreeNode*>(owner.object())));
}

CString VdGoStyleManager::styleTypeString(VdGo::StyleType type)
{
    const vdGoStyleManager::Folder* entry = vdGoStyleManager::folder(type);
    // Kind 61 gives "Стиль разреза". Kind 62 holds folders and has a null string, so it gets the
    // same fallback text as a kind without a row.
    return entry != nullptr && entry->typeString != nullptr ? CString(entry->typeString)
                                                             : CString(L"Неизвестный стиль");
}

CString VdGoStyleManager::styleHelpTheme(VdGo::StyleType type)
{
    const vdGoStyleManager::Folder* entry = vdGoStyleManager::folder(type);
    // The topic is tested apart from the type string: kind 48 has a type string but a null topic
    // and gives an empty string.
    return entry != nullptr && entry->helpTheme != nullptr ? CString(entry->helpTheme) : CString();
}

AcDbObjectId VdGoStyleManager::folderImportGround(AcDbDatabase* db, int create)
{
    // With create 0 this is a pure lookup and leaves the drawing unchanged. The ground and
    // geoindex versions differ in the parent folder and in the data number by which nodeType later
    // recognises the folder.
    return vdGoStyleManager::importFolder(rootClassGround(db), VdGo::kStyleImportGround, create);
}

AcDbObjectId VdGoStyleManager::folderImportGeoindex(AcDbDatabase* db, int create)
{
    return vdGoStyleManager::importFolder(rootClassGeoindex(db), VdGo::kStyleImportGeoindex, create);
}

AcDbObjectId VdGoStyleManager::findClassGround(const VdDbTreeNode* node, const CString& name)
{
    // The name is compared with the keys of the tree; the objects themselves are not asked for
    // their names.
    return vdGoStyleManager::findByName(node, name);
}

AcDbObjectId VdGoStyleManager::findClassGeoindexByName(const VdDbTreeNode* node, const CString& name)
{
    return vdGoStyleManager::findByName(node, name);
}

AcDbObjectId VdGoStyleManager::findClassGeoindexByFormat(const VdDbTreeNode* node, const AcArray<CString>& parts)
{
    AcDbObjectId found;
    // The array is indexed up to 8 below, so fewer than nine parts give null; parts beyond the
    // ninth are ignored.
    if (node == nullptr || parts.length() < 9)
        return found;
    AcDbObjectIdArray ids;
    node->getAllObjects(ids);
    for (int i = 0; i < ids.length(); ++i)
    {
        AcDbObjectPointer<VdDbGeologyClassGeoindex> geoindex(ids[i], AcDb::kForRead);
        if (geoindex.openStatus() != Acad::eOk)
            continue;
        // This order is the contract for the caller's array: n, h and l of the first group, then
        // of the second, then of the third.
        const CString own[9] = {geoindex->n1(), geoindex->h1(), geoindex->l1(), geoindex->n2(), geoindex->h2(),
                                geoindex->l2(), geoindex->n3(), geoindex->h3(), geoindex->l3()};
        bool equal = true;
        // Stops at the first part that differs. The comparison is exact, letter case included, and
        // an empty part matches only an empty one.
        for (int k = 0; k < 9 && equal; ++k)
            equal = own[k] == parts[k];
        // The loop goes on after a match, so among several geoindexes with the same nine parts the
        // last in the list is returned.
        if (equal)
            found = ids[i];
    }
    return found;
}
