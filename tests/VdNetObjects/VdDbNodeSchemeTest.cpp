// The node scheme of a vertex: the block's scale at a well and elsewhere (a block without
// width keeps scale 1), its plan drawing (polylines widened, texts left out), when its vertex
// draws it, and its copies.

#include "VdDbNet.h"
#include "VdDbNodeScheme.h"
#include "VdDbShaft.h"
#include "VdDbVertex.h"
#include "vdobFunctions.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbText.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vdDbNodeSchemeTest
{
namespace
{
using vdhost::GiDisplayContext;
using vdhost::GiDisplayList;
using vdhost::GiPrimitive;

class VdDbNodeSchemeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(acrxLoadModule(L"VdNetObjects10.dbx", false));
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
        // "УЗЕЛ": a polyline 1 unit wide along X and a text; "ШТРИХ": a line along Y only.
        addBlock(L"УЗЕЛ", [](AcDbBlockTableRecord* block) {
            auto* line = new AcDbPolyline();
            line->addVertexAt(0, AcGePoint2d(-0.5, 0));
            line->addVertexAt(1, AcGePoint2d(0.5, 0));
            block->appendAcDbEntity(line);
            line->close();
            auto* text = new AcDbText(AcGePoint3d(0, 0.1, 0), L"1", AcDbObjectId::kNull, 0.05, 0.0);
            block->appendAcDbEntity(text);
            text->close();
        });
        addBlock(L"ШТРИХ", [](AcDbBlockTableRecord* block) {
            auto* line = new AcDbLine(AcGePoint3d(0, -1, 0), AcGePoint3d(0, 1, 0));
            block->appendAcDbEntity(line);
            line->close();
        });
        static int nextId = 660000;
        m_net.addVertexAt(0, AcGePoint2d(0, 0), VdDbVertex::kVertex, ++nextId);
        m_well = static_cast<VdDbShaft*>(m_net.addVertexAt(1, AcGePoint2d(10, 0), VdDbVertex::kShaft, ++nextId));
        m_net.addVertexAt(2, AcGePoint2d(20, 0), VdDbVertex::kVertex, ++nextId);
    }
    void TearDown() override
    {
        vdobSetOutputScale(1.0, &m_db);
        acdbHostApplicationServices()->setWorkingDatabase(m_previous);
    }

    template <class Fill> void addBlock(const wchar_t* name, Fill fill)
    {
        AcDbBlockTable* table = nullptr;
        ASSERT_EQ(m_db.getBlockTable(table, AcDb::kForWrite), Acad::eOk);
        auto* block = new AcDbBlockTableRecord();
        block->setName(name);
        AcDbObjectId id;
        ASSERT_EQ(table->add(id, block), Acad::eOk);
        table->close();
        fill(block);
        block->close();
    }

    AcDbDatabase m_db;
    AcDbDatabase* m_previous = nullptr;
    VdDbNet m_net;
    VdDbShaft* m_well = nullptr;
};

GiDisplayList drawn(const VdDbNodeScheme& scheme)
{
    GiDisplayList list;
    GiDisplayContext context(list);
    scheme.draw2d(&context.worldDraw());
    return list;
}

TEST_F(VdDbNodeSchemeTest, BlockScaleFitsTheBlockToTheWell)
{
    vdobSetOutputScale(500.0, &m_db);
    m_well->setDrawShaftDiameter(2.0);
    VdDbNodeScheme* scheme = m_well->nodeScheme();
    scheme->setBlockName(L"УЗЕЛ");
    // Output scale 500 x diameter 2 over a block 1 wide (texts count in the width).
    EXPECT_NEAR(scheme->blockScale(), 1000.0, 1e-9);
    // At a plain vertex the same block keeps scale 1.
    VdDbNodeScheme* corner = m_net.vertex(0)->nodeScheme();
    corner->setBlockName(L"УЗЕЛ");
    EXPECT_DOUBLE_EQ(corner->blockScale(), 1.0);
    // No such block; a block without width: scale 1.
    scheme->setBlockName(L"НЕТ");
    EXPECT_DOUBLE_EQ(scheme->blockScale(), 1.0);
    scheme->setBlockName(L"ШТРИХ");
    EXPECT_DOUBLE_EQ(scheme->blockScale(), 1.0);
}

TEST_F(VdDbNodeSchemeTest, PlanDrawingWidensLinesAndLeavesTextsOut)
{
    m_net.setPipeLineWidth(0.2);
    m_well->setDrawShaftDiameter(4.0);
    VdDbNodeScheme* scheme = m_well->nodeScheme();
    scheme->setScheme(L"Узел");
    scheme->setBlockName(L"УЗЕЛ");
    scheme->setVectorMainWay(AcGeVector2d(0, 3)); // turned a quarter
    const GiDisplayList list = drawn(*scheme);
    ASSERT_FALSE(list.empty());
    for (const GiPrimitive& p : list)
        EXPECT_NE(p.kind, GiPrimitive::kText);
    // The block (1 wide, scaled by 4) turned along Y at the well, widened by 0.2.
    AcGePoint3d low;
    AcGePoint3d high;
    ASSERT_TRUE(list.extents(low, high));
    EXPECT_NEAR(low.y, -2.0, 1e-9);
    EXPECT_NEAR(high.y, 2.0, 1e-9);
    EXPECT_NEAR(low.x, 10 - 0.1, 1e-9);
    EXPECT_NEAR(high.x, 10 + 0.1, 1e-9);
    EXPECT_EQ(scheme->draw3d(nullptr), 0);
    // A block that does not exist draws nothing.
    scheme->setBlockName(L"НЕТ");
    EXPECT_TRUE(drawn(*scheme).empty());
}

TEST_F(VdDbNodeSchemeTest, TheVertexDrawsItsSchemeOnlyWhenDefinedAndShown)
{
    m_net.setNumberShaftVisible(0);
    VdDbVertex* corner = m_net.vertex(0);
    corner->nodeScheme()->setBlockName(L"УЗЕЛ");
    const auto plan = [corner] {
        GiDisplayList list;
        GiDisplayContext context(list);
        corner->draw2d(&context.worldDraw());
        return list;
    };
    m_net.setViewNodeScheme(1);
    EXPECT_TRUE(plan().empty()); // not defined: no scheme name
    corner->nodeScheme()->setScheme(L"Узел");
    EXPECT_FALSE(plan().empty());
    m_net.setViewNodeScheme(0);
    EXPECT_TRUE(plan().empty());
}

TEST_F(VdDbNodeSchemeTest, CopiesTakeTheirFields)
{
    VdDbNodeScheme source(&m_net, m_well);
    source.setScheme(L"А");
    source.setBlockName(L"Б");
    source.setVectorMainWay(AcGeVector2d(0, 1));
    source.setOffset(2, 3);
    VdDbNodeScheme target(&m_net);
    EXPECT_EQ(target.ownerNode(), nullptr);
    EXPECT_EQ(target.copyDrawingParam(&source), 1);
    EXPECT_TRUE(target.scheme().IsEmpty());
    EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(target.blockName())), L"Б");
    EXPECT_EQ(target.offsetVector(), AcGeVector2d(2, 3));
    EXPECT_EQ(target.copyFrom(&source), 1);
    EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(target.scheme())), L"А");
    EXPECT_EQ(target.isDefined(), 1);
    EXPECT_EQ(target.vectorMainWay(), AcGeVector2d(0, 1));
}
} // namespace
} // namespace vdDbNodeSchemeTest
