#pragma once
// What the tests of the styles module's stored classes share: the module loaded through the
// host's linker for a suite, a drawing whose named-objects dictionary owns a root tree node,
// objects added under a node, DWG filer copies and a drawing saved and read again.

#include "VdDbTreeNode.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbObjectPointer.h"
#include "db/DwgMemoryFiler.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/WinString.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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

inline std::wstring widePath(const std::filesystem::path& path)
{
    return vdhost::utf8ToWide(path.string());
}
} // namespace vdStoreTest
