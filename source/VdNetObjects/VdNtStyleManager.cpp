/*
 * Builds and searches the network branch of a drawing's style tree: the styles root holds Net, Net
 * holds Net_Tables, and that holds one folder per kind of trench table. createDatabase makes the
 * nodes from the top down, then asks for a standard style in each folder. Lookups start again from
 * the root each time and go down by key, so no node ids are kept between calls. Creating a style
 * uses the same lookups, so the nodes on the way must not still be open for write.
 */
#include "VdNtStyleManager.h"

#include "VdDbNetTrenchTableStyle.h"

#include "VdDbTreeNode.h"
#include "vdstProductFunctions.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"

namespace vdNtStyleManager
{
constexpr const wchar_t* kNet = L"Net";
constexpr const wchar_t* kTables = L"Net_Tables";
constexpr const wchar_t* kStandard = L"Стандартный";

// A table-style folder: its kind, key, caption and the table type of its styles.
struct TableFolder
{
    VdNt::StyleType type;
    const wchar_t* key;
    const wchar_t* caption;
    VdDbNetTrenchTableStyle::TableType tableType;
};

// The segment folder must stay first: createDatabase takes its key as the sign that the folders
// already exist.
constexpr TableFolder kTableFolders[] = {
    {VdNt::kStyleTableSegment, L"Net_Table_Trench_Segment", L"Таблицы участков траншеи",
     VdDbNetTrenchTableStyle::kTableSegment},
    {VdNt::kStyleTableDitch, L"Net_Table_Trench_Ditch", L"Таблицы котлованов", VdDbNetTrenchTableStyle::kTableDitch},
    {VdNt::kStyleTableSummary, L"Net_Table_Trench_Summary", L"Сводные таблицы",
     VdDbNetTrenchTableStyle::kTableSummary},
};

const TableFolder* tableFolder(int type)
{
    // The upper levels, kStyleNet and kStyleTables, have no row in the table and give null, which
    // is how createDefault turns them away.
    for (const TableFolder& folder : kTableFolders)
        if (folder.type == type)
            return &folder;
    return nullptr;
}

// The entry of the key in the node opened for read; null when the node does not open or has no
// such entry.
AcDbObjectId entryOf(const AcDbObjectId& node, const wchar_t* key)
{
    // A null id is passed on as null, so lookups can be nested and a missing level anywhere ends
    // as a null result.
    if (node.isNull())
        return AcDbObjectId::kNull;
    AcDbObjectPointer<VdDbTreeNode> open(node, AcDb::kForRead);
    if (open.openStatus() != Acad::eOk)
        return AcDbObjectId::kNull;
    return open->at(CString(key));
}

// Creates the three table folders, in their order, in the open "Net_Tables" node.
void createTableFolders(VdDbTreeNode* tables)
{
    for (const TableFolder& folder : kTableFolders)
        tables->create(folder.key, folder.caption, 0, 1);
}
} // namespace vdNtStyleManager

int VdNtStyleManager::createDatabase(AcDbDatabase* db)
{
    using namespace vdNtStyleManager;
    AcDbObjectPointer<VdDbTreeNode> root(vdstGetStylesRoot(db), AcDb::kForWrite);
    if (root.openStatus() != Acad::eOk)
        return 0;
    AcDbObjectId tablesId;
    if (root->isKeyExist(kNet) != 0)
    {
        const AcDbObjectId netId = root->at(CString(kNet));
        root.close();
        AcDbObjectPointer<VdDbTreeNode> net(netId, AcDb::kForRead);
        if (net.openStatus() != Acad::eOk)
            return 0;
        tablesId = net->at(CString(kTables));
        net.close();
        AcDbObjectPointer<VdDbTreeNode> tables(tablesId, AcDb::kForWrite);
        if (tables.openStatus() != Acad::eOk)
            return 0;
        // Folders already there: the standard styles are not looked at.
        if (tables->isKeyExist(kTableFolders[0].key) != 0)
            return 1;
        createTableFolders(tables.object());
    }
    else
    {
        const AcDbObjectId netId = root->create(kNet, L"Сеть", 0, 0);
        root.close();
        AcDbObjectPointer<VdDbTreeNode> net(netId, AcDb::kForWrite);
        if (net.openStatus() != Acad::eOk)
            return 0;
        tablesId = net->create(kTables, L"Стили таблиц", 0, 1);
        net.close();
        AcDbObjectPointer<VdDbTreeNode> tables(tablesId, AcDb::kForWrite);
        if (tables.openStatus() != Acad::eOk)
            return 0;
        createTableFolders(tables.object());
    }
    // By now root and net are closed explicitly and tables by the end of its block. This matters
    // because createDefaultTableTrench walks down from the root again, and a node still open for
    // write could not be opened for that walk.
    for (const TableFolder& folder : kTableFolders)
        createDefaultTableTrench(folder.type, kStandard, db);
    return 1;
}

AcDbObjectId VdNtStyleManager::createDefault(VdNt::StyleType type, const CString& name, AcDbDatabase* db)
{
    if (vdNtStyleManager::tableFolder(type) == nullptr)
        return AcDbObjectId::kNull;
    return createDefaultTableTrench(type, name, db);
}

AcDbObjectId VdNtStyleManager::createDefaultTableTrench(VdNt::StyleType type, const CString& name, AcDbDatabase* db)
{
    const vdNtStyleManager::TableFolder* folder = vdNtStyleManager::tableFolder(type);
    if (folder == nullptr || db == nullptr)
        return AcDbObjectId::kNull;
    AcDbObjectPointer<VdDbTreeNode> node(styleRoot(type, db), AcDb::kForWrite);
    // A style already filed under this name is left as it is, and the caller gets the null id.
    if (node.openStatus() != Acad::eOk || node->isKeyExist(name) != 0)
        return AcDbObjectId::kNull;
    auto* style = new VdDbNetTrenchTableStyle(folder->tableType);
    style->createDefault();
    style->setName(name);
    style->updateCreated();
    AcDbObjectId id;
    // Until this call succeeds the style belongs to this method and must be deleted; afterwards
    // the database owns it, and it is only closed.
    if (db->addAcDbObject(id, style) != Acad::eOk)
    {
        delete style;
        return AcDbObjectId::kNull;
    }
    style->close();
    // Filing comes last because the entry needs the id that the database has just given.
    node->setAt(name, id, true);
    return id;
}

AcDbObjectId VdNtStyleManager::styleRoot(VdNt::StyleType type, AcDbDatabase* db) const
{
    using namespace vdNtStyleManager;
    if (type == VdNt::kStyleNet)
        return netRoot(db);
    if (type == VdNt::kStyleTables)
        return entryOf(netRoot(db), kTables);
    // The recursion finds the parent first: for kStyleTableDitch, the kStyleTables call returns
    // Net_Tables from under Net, and entryOf then looks up Net_Table_Trench_Ditch in it.
    if (const TableFolder* folder = tableFolder(type); folder != nullptr)
        return entryOf(styleRoot(VdNt::kStyleTables, db), folder->key);
    return AcDbObjectId::kNull;
}

AcDbObjectId VdNtStyleManager::netRoot(AcDbDatabase* db) const
{
    return vdNtStyleManager::entryOf(vdstGetStylesRoot(db), vdNtStyleManager::kNet);
}

AcDbObjectId VdNtStyleManager::styleStandard(VdNt::StyleType type, AcDbDatabase* db) const
{
    return vdNtStyleManager::entryOf(styleRoot(type, db), vdNtStyleManager::kStandard);
}
