#pragma once
// What the tests of the styles module's stored classes share: the module loaded through the
// host's linker for a suite, a drawing whose named-objects dictionary owns a root tree node,
// objects added under a node, DWG filer copies and a drawing saved and read again.

#include "VdDbTreeNode.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbBlockTableRecordIterator.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbEntity.h"
#include "db/AcDbObjectPointer.h"
#include "db/DwgMemoryFiler.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/WinString.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vdStoreTest
{
// Loads the styles module (and the modules below it) for the suite.
class StoreTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(acrxLoadModule(L"VdStyles10.dbx", false)); }
    static void TearDownTestSuite() { vdhost::unloadAllModules(); }
};

// A new root node, owned by the drawing's named-objects dictionary under the key, closed.
inline AcDbObjectId addRoot(AcDbDatabase& db, const wchar_t* key = L"Styles", const wchar_t* caption = L"Styles_Root")
{
    AcDbObjectId id;
    AcDbDictionary* named = nullptr;
    if (db.getNamedObjectsDictionary(named, AcDb::kForWrite) != Acad::eOk)
        return id;
    auto* root = new VdDbTreeNode(caption, 0);
    if (named->setAt(key, root, id) != Acad::eOk)
        delete root;
    else
        root->close();
    named->close();
    return id;
}

// Adds the object to the drawing and lists it in the node under the key (owned); closes both.
inline AcDbObjectId addUnder(AcDbDatabase& db, const AcDbObjectId& nodeId, const CString& key, AcDbObject* object)
{
    AcDbObjectId id;
    if (db.addAcDbObject(id, object) != Acad::eOk)
    {
        delete object;
        return id;
    }
    object->close();
    AcDbObjectPointer<VdDbTreeNode> node(nodeId, AcDb::kForWrite);
    if (node.openStatus() == Acad::eOk)
        node->setAt(key, id);
    return id;
}

// Files the object out and answers the stream, rewound for reading.
inline void fileOut(const AcDbObject& object, vdhost::DwgMemoryFiler& filer)
{
    ASSERT_EQ(object.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
}

// Appends the entity to the drawing's model space and closes it; answers its id.
inline AcDbObjectId appendToModelSpace(AcDbDatabase& db, AcDbEntity* entity)
{
    AcDbObjectId id;
    AcDbBlockTable* table = nullptr;
    if (db.getBlockTable(table, AcDb::kForRead) != Acad::eOk)
        return id;
    AcDbBlockTableRecord* space = nullptr;
    const Acad::ErrorStatus es = table->getAt(L"*Model_Space", space, AcDb::kForWrite);
    table->close();
    if (es != Acad::eOk)
        return id;
    if (space->appendAcDbEntity(id, entity) == Acad::eOk)
        entity->close();
    space->close();
    return id;
}

// The ids of the entities of a block record, in order.
inline std::vector<AcDbObjectId> entityIds(const AcDbObjectId& blockId)
{
    std::vector<AcDbObjectId> ids;
    AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForRead);
    if (block.openStatus() != Acad::eOk)
        return ids;
    AcDbBlockTableRecordIterator* it = nullptr;
    block->newIterator(it);
    for (; !it->done(); it->step())
    {
        AcDbObjectId id;
        it->getEntityId(id);
        ids.push_back(id);
    }
    delete it;
    return ids;
}

inline std::wstring widePath(const std::filesystem::path& path)
{
    return vdhost::utf8ToWide(path.string());
}
} // namespace vdStoreTest
