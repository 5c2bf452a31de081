// The network branch of the style tree: built at drawing load by the module (the five folders
// with their captions and sort flags, the three standard trench table styles), left alone by a
// second load, completed where folders are missing, and searched by kind; lookups in a drawing
// without the branch answer the null id without the host abort. The exported style lookups.

#include "VdDbNetTrenchTableStyle.h"
#include "VdNtObjectsApp.h"
#include "VdNtStyleManager.h"

#include "VdDbTreeNode.h"
#include "vdstProductFunctions.h"

#include "AbortRecorder.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbXrecord.h"
#include "db/resbuf.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vdNtStyleManagerTest
{
namespace
{
class VdNtStyleManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        acDocManager->closeAll();
        m_previous = acdbHostApplicationServices()->workingDatabase();
        ASSERT_TRUE(acrxLoadModule(L"VdNetObjects10.dbx", false));
    }
    void TearDown() override
    {
        acdbHostApplicationServices()->setWorkingDatabase(m_previous);
        acDocManager->closeAll();
        vdhost::unloadAllModules();
    }

    // A new document made current and loaded as the host loads a drawing.
    AcDbDatabase* loadNewDrawing()
    {
        AcApDocument* doc = acDocManager->createDocument();
        EXPECT_NE(doc, nullptr);
        EXPECT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
        acdbHostApplicationServices()->setWorkingDatabase(doc->database());
        return doc->database();
    }

    VdNtStyleManager manager;
    AcDbDatabase* m_previous = nullptr;
};

struct NodeLook
{
    std::wstring key;
    std::wstring caption;
    int needSort;
    int count;
};

NodeLook look(const AcDbObjectId& id)
{
    AcDbObjectPointer<VdDbTreeNode> node(id, AcDb::kForRead);
    if (node.openStatus() != Acad::eOk)
        return {L"(none)", L"", -1, -1};
    return {static_cast<const wchar_t*>(node->key()), static_cast<const wchar_t*>(node->caption()),
            node->needSort(), node->count()};
}

int columnCount(const AcDbObjectId& id)
{
    AcDbObjectPointer<VdDbNetTrenchTableStyle> style(id, AcDb::kForRead);
    return style.openStatus() == Acad::eOk ? style->count() : -1;
}

TEST_F(VdNtStyleManagerTest, ADrawingLoadBuildsTheBranchOnceWithTheStandardStyles)
{
    AcDbDatabase* db = loadNewDrawing();
    struct Row
    {
        VdNt::StyleType type;
        NodeLook expected;
    };
    const Row rows[] = {
        {VdNt::kStyleNet, {L"Net", L"Сеть", 0, 1}},
        {VdNt::kStyleTables, {L"Net_Tables", L"Стили таблиц", 1, 3}},
        {VdNt::kStyleTableSegment, {L"Net_Table_Trench_Segment", L"Таблицы участков траншеи", 1, 1}},
        {VdNt::kStyleTableDitch, {L"Net_Table_Trench_Ditch", L"Таблицы котлованов", 1, 1}},
        {VdNt::kStyleTableSummary, {L"Net_Table_Trench_Summary", L"Сводные таблицы", 1, 1}},
    };
    for (const Row& row : rows)
    {
        const NodeLook found = look(manager.styleRoot(row.type, db));
        EXPECT_EQ(found.key, row.expected.key);
        EXPECT_EQ(found.caption, row.expected.caption) << row.expected.key;
        EXPECT_EQ(found.needSort, row.expected.needSort) << row.expected.key;
        EXPECT_EQ(found.count, row.expected.count) << row.expected.key;
    }
    EXPECT_EQ(manager.netRoot(db), manager.styleRoot(VdNt::kStyleNet, db));

    // The standard styles: 29, 26 and no columns, each of its folder's table type and named.
    struct Standard
    {
        VdNt::StyleType type;
        int tableType;
        int columns;
    };
    for (const Standard& s : {Standard{VdNt::kStyleTableSegment, 0, 29}, Standard{VdNt::kStyleTableDitch, 1, 26},
                              Standard{VdNt::kStyleTableSummary, 2, 0}})
    {
        const AcDbObjectId id = manager.styleStandard(s.type, db);
        AcDbObjectPointer<VdDbNetTrenchTableStyle> style(id, AcDb::kForRead);
        ASSERT_EQ(style.openStatus(), Acad::eOk) << s.type;
        EXPECT_EQ(style->tableType(), s.tableType);
        EXPECT_EQ(style->count(), s.columns);
        EXPECT_EQ(std::wstring(style->name()), L"Стандартный");
        EXPECT_EQ(style->ownerId(), manager.styleRoot(s.type, db));
        EXPECT_EQ(vdntGetNetTrenchTableStyle(s.tableType), id);
    }
    EXPECT_TRUE(vdntGetNetTrenchTableStyle(3).isNull());
    EXPECT_TRUE(vdntGetNetTrenchTableStyle(-1).isNull());
    EXPECT_EQ(vdntStyleManager(), vdntModuleApp()->styleManager());

    // A second load (and a direct call) changes nothing.
    const AcDbObjectId standard = manager.styleStandard(VdNt::kStyleTableDitch, db);
    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
    EXPECT_EQ(manager.createDatabase(db), 1);
    EXPECT_EQ(look(manager.netRoot(db)).count, 1);
    EXPECT_EQ(look(manager.styleRoot(VdNt::kStyleTables, db)).count, 3);
    EXPECT_EQ(look(manager.styleRoot(VdNt::kStyleTableDitch, db)).count, 1);
    EXPECT_EQ(manager.styleStandard(VdNt::kStyleTableDitch, db), standard);

    // Kinds outside the branch, and names already taken.
    EXPECT_TRUE(manager.styleRoot(static_cast<VdNt::StyleType>(20), db).isNull());
    EXPECT_TRUE(manager.createDefault(VdNt::kStyleTables, L"Другой", db).isNull());
    EXPECT_TRUE(manager.createDefault(VdNt::kStyleTableDitch, L"стандартный", db).isNull());
    const AcDbObjectId other = manager.createDefault(VdNt::kStyleTableDitch, L"Другой", db);
    EXPECT_EQ(columnCount(other), 26);
    EXPECT_EQ(look(manager.styleRoot(VdNt::kStyleTableDitch, db)).count, 2);
}

// A deleted standard style is not brought back by the branch builder (the folders are there),
// but createDefault makes it again.
TEST_F(VdNtStyleManagerTest, ADeletedStandardStyleComesBackOnlyThroughCreateDefault)
{
    AcDbDatabase* db = loadNewDrawing();
    {
        AcDbObjectPointer<VdDbTreeNode> folder(manager.styleRoot(VdNt::kStyleTableSegment, db), AcDb::kForWrite);
        ASSERT_EQ(folder.openStatus(), Acad::eOk);
        folder->remove(CString(L"Стандартный"));
    }
    EXPECT_EQ(manager.createDatabase(db), 1);
    EXPECT_TRUE(manager.styleStandard(VdNt::kStyleTableSegment, db).isNull());
    EXPECT_TRUE(vdntGetNetTrenchTableStyle(0).isNull());
    const AcDbObjectId made = manager.createDefault(VdNt::kStyleTableSegment, L"Стандартный", db);
    ASSERT_FALSE(made.isNull());
    EXPECT_EQ(manager.styleStandard(VdNt::kStyleTableSegment, db), made);
    EXPECT_EQ(columnCount(made), 29);
}

// "Net" and "Net_Tables" without the table folders: the folders and their styles are made.
TEST_F(VdNtStyleManagerTest, MissingTableFoldersAreCompleted)
{
    AcApDocument* doc = acDocManager->createDocument();
    ASSERT_NE(doc, nullptr);
    AcDbDatabase* db = doc->database();
    // The styles module builds the styles root at load; this module's branch is made by hand.
    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
    {
        AcDbObjectPointer<VdDbTreeNode> root(vdstGetStylesRoot(db), AcDb::kForWrite);
        ASSERT_EQ(root.openStatus(), Acad::eOk);
        root->remove(CString(L"Net"));
        AcDbObjectPointer<VdDbTreeNode> net(root->create(L"Net", L"Сеть", 0, 0), AcDb::kForWrite);
        ASSERT_EQ(net.openStatus(), Acad::eOk);
        net->create(L"Net_Tables", L"Стили таблиц", 0, 1);
    }
    EXPECT_TRUE(manager.styleRoot(VdNt::kStyleTableSegment, db).isNull());
    EXPECT_EQ(manager.createDatabase(db), 1);
    EXPECT_EQ(look(manager.styleRoot(VdNt::kStyleTables, db)).count, 3);
    EXPECT_EQ(columnCount(manager.styleStandard(VdNt::kStyleTableSegment, db)), 29);
    EXPECT_EQ(columnCount(manager.styleStandard(VdNt::kStyleTableSummary, db)), 0);
}

// A drawing without the branch: every lookup answers the null id and nothing aborts; a drawing
// without a styles root cannot be built.
TEST_F(VdNtStyleManagerTest, LookupsInADrawingWithoutTheBranchAnswerNull)
{
    AcDbDatabase bare;
    acdbHostApplicationServices()->setWorkingDatabase(&bare);
    AbortRecorder aborts;
    for (const VdNt::StyleType type : {VdNt::kStyleNet, VdNt::kStyleTables, VdNt::kStyleTableSegment,
                                       VdNt::kStyleTableDitch, VdNt::kStyleTableSummary})
    {
        EXPECT_TRUE(manager.styleRoot(type, &bare).isNull()) << type;
        EXPECT_TRUE(manager.styleStandard(type, &bare).isNull()) << type;
    }
    for (int tableType : {0, 1, 2})
        EXPECT_TRUE(vdntGetNetTrenchTableStyle(tableType).isNull()) << tableType;
    EXPECT_TRUE(manager.createDefault(VdNt::kStyleTableSegment, L"Стандартный", &bare).isNull());
    EXPECT_EQ(manager.createDatabase(&bare), 0);
    EXPECT_TRUE(aborts.messages().empty());
}

// A drawing the styles module refuses (its version record says 31) gets no network branch at
// load; loading goes on.
TEST_F(VdNtStyleManagerTest, ADrawingOfALaterVersionGetsNoBranch)
{
    AcDbDatabase* db = loadNewDrawing();
    AcDbObjectId versionId;
    {
        AcDbDictionary* named = nullptr;
        ASSERT_EQ(db->getNamedObjectsDictionary(named, AcDb::kForRead), Acad::eOk);
        AcDbObjectId productId;
        named->getAt(L"Vardino", productId);
        named->close();
        AcDbObjectPointer<AcDbDictionary> product(productId, AcDb::kForRead);
        ASSERT_EQ(product.openStatus(), Acad::eOk);
        product->getAt(L"DRAWING_VERSION", versionId);
    }
    {
        AcDbObjectPointer<AcDbXrecord> record(versionId, AcDb::kForWrite);
        ASSERT_EQ(record.openStatus(), Acad::eOk);
        resbuf* chain = acutBuildList(90, static_cast<Adesk::Int32>(31), 0);
        record->setFromRbChain(*chain);
        acutRelRb(chain);
    }
    ASSERT_EQ(vdstIsDrawingValid(acDocManager->curDocument()), 0);
    {
        AcDbObjectPointer<VdDbTreeNode> root(vdstGetStylesRoot(db), AcDb::kForWrite);
        ASSERT_EQ(root.openStatus(), Acad::eOk);
        root->remove(CString(L"Net"));
    }
    EXPECT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
    EXPECT_TRUE(manager.netRoot(db).isNull());
    EXPECT_TRUE(vdntGetNetTrenchTableStyle(0).isNull());
}
} // namespace
} // namespace vdNtStyleManagerTest
