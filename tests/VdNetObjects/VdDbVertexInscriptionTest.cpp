// The drawn inscription of a vertex: its text, colour and place, the degree circle after
// "@" (turning with the text), a plotted layout's rotation turning the text back, and a UCS
// whose Z axis points down mirroring it.

#include "VdDbNet.h"
#include "VdDbShaft.h"
#include "VdDbVertex.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLayout.h"
#include "db/AcDbObjectPointer.h"
#include "ed/EdInputTrans.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace vdDbVertexInscriptionTest
{
namespace
{
using vdhost::GiDisplayContext;
using vdhost::GiDisplayList;
using vdhost::GiPrimitive;

class VdDbVertexInscriptionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(acrxLoadModule(L"VdNetObjects10.dbx", false));
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
        static int nextId = 670000;
        m_net.setNumberShaftVisible(1);
        m_net.addVertexAt(0, AcGePoint2d(0, 0), VdDbVertex::kShaft, ++nextId);
        m_net.addVertexAt(1, AcGePoint2d(10, 0), VdDbVertex::kShaft, ++nextId);
        m_net.addVertexAt(2, AcGePoint2d(10, 10), VdDbVertex::kShaft, ++nextId);
        m_well = m_net.vertex(1);
        m_well->setVertexNumber(4);
        m_well->setInscriptionColorIndex(2);
    }
    void TearDown() override
    {
        acedSetCurrentUCS(AcGeMatrix3d::kIdentity);
        acdbHostApplicationServices()->setWorkingDatabase(m_previous);
    }

    // Paper space becomes the current space, its layout turned by the rotation.
    void usePaperSpace(AcDbLayout::PlotRotation rotation)
    {
        auto* layout = new AcDbLayout();
        layout->setPlotRotation(rotation);
        layout->setBlockTableRecordId(m_db.paperSpaceId());
        AcDbDictionary* named = nullptr;
        ASSERT_EQ(m_db.getNamedObjectsDictionary(named, AcDb::kForWrite), Acad::eOk);
        AcDbObjectId layoutId;
        ASSERT_EQ(named->setAt(L"VD_TEST_LAYOUT", layout, layoutId), Acad::eOk);
        named->close();
        layout->close();
        AcDbObjectPointer<AcDbBlockTableRecord> paper(m_db.paperSpaceId(), AcDb::kForWrite);
        ASSERT_EQ(paper.openStatus(), Acad::eOk);
        paper->setLayoutId(layoutId);
        paper.close();
        ASSERT_EQ(m_db.setTilemode(false), Acad::eOk);
    }

    GiDisplayList drawInscription(bool plot)
    {
        GiDisplayList list;
        GiDisplayContext context(list);
        context.setDatabase(&m_db);
        context.setPlotGeneration(plot);
        m_well->drawInscription(&context.worldDraw());
        return list;
    }

    AcDbDatabase m_db;
    AcDbDatabase* m_previous = nullptr;
    VdDbNet m_net;
    VdDbVertex* m_well = nullptr;
};

const GiPrimitive* first(const GiDisplayList& list, GiPrimitive::Kind kind)
{
    for (const GiPrimitive& p : list)
        if (p.kind == kind)
            return &p;
    return nullptr;
}

TEST_F(VdDbVertexInscriptionTest, TextStandsBesideTheVertexInItsColour)
{
    const GiDisplayList list = drawInscription(false);
    const GiPrimitive* text = first(list, GiPrimitive::kText);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, L"4");
    EXPECT_EQ(text->traits.color.colorIndex(), 2);
    EXPECT_TRUE(text->direction.normal().isEqualTo(AcGeVector3d::kXAxis));
    EXPECT_TRUE(text->normal.isEqualTo(AcGeVector3d::kZAxis));
    // Height: output scale 1 x linetype scale 1 x the net's paper height.
    EXPECT_NEAR(text->height, m_net.vertexNumberTextHeight(), 1e-12);
    EXPECT_EQ(first(list, GiPrimitive::kCircle), nullptr);
    // A virtual vertex, or a hidden number, draws nothing.
    m_well->setVirtualMode(1);
    EXPECT_TRUE(drawInscription(false).empty());
}

TEST_F(VdDbVertexInscriptionTest, DegreeCircleSitsAtTheTopAfterTheDigits)
{
    VdDbNet::PrefixMap map;
    map.SetAt(VdDbVertex::kNumberShaft, CString(L"{Поворот.Угол.}"));
    m_net.setPrefixMap(map);
    const GiDisplayList list = drawInscription(false);
    const GiPrimitive* text = first(list, GiPrimitive::kText);
    const GiPrimitive* circle = first(list, GiPrimitive::kCircle);
    ASSERT_NE(text, nullptr);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(text->text, L"90 "); // the mark's place is kept by a blank
    EXPECT_DOUBLE_EQ(circle->radius, 0.2);
    const AcGePoint3d centre = m_well->pointInscription();
    const AcGeVector3d offset = circle->center - centre;
    // Right of the middle (past the two digits) and half the text's height up.
    EXPECT_GT(offset.x, 0.0);
    EXPECT_NEAR(offset.y, m_net.vertexNumberTextHeight() / 2.0, 0.35 * m_net.vertexNumberTextHeight());
}

TEST_F(VdDbVertexInscriptionTest, PlottedLayoutsTurnTheTextBack)
{
    VdDbNet::PrefixMap map;
    map.SetAt(VdDbVertex::kNumberShaft, CString(L"{Поворот.Угол.}"));
    m_net.setPrefixMap(map);
    const GiDisplayList upright = drawInscription(false);
    const AcGeVector3d uprightOffset = first(upright, GiPrimitive::kCircle)->center - m_well->pointInscription();

    usePaperSpace(AcDbLayout::k90degrees);
    // On screen the text stays upright.
    const GiDisplayList screen = drawInscription(false);
    EXPECT_TRUE(first(screen, GiPrimitive::kText)->direction.normal().isEqualTo(AcGeVector3d::kXAxis));
    // Plotted, it turns by -90 degrees, and its degree circle turns with it.
    const GiDisplayList plotted = drawInscription(true);
    const GiPrimitive* text = first(plotted, GiPrimitive::kText);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->direction.normal().isEqualTo(AcGeVector3d(0, -1, 0)));
    const AcGeVector3d turned = first(plotted, GiPrimitive::kCircle)->center - m_well->pointInscription();
    EXPECT_NEAR(turned.x, uprightOffset.y, 1e-9);
    EXPECT_NEAR(turned.y, -uprightOffset.x, 1e-9);

    // Half a turn and three quarters.
    AcDbObjectId layoutId;
    {
        AcDbObjectPointer<AcDbBlockTableRecord> paper(m_db.paperSpaceId(), AcDb::kForRead);
        layoutId = paper->getLayoutId();
    }
    const struct
    {
        AcDbLayout::PlotRotation rotation;
        AcGeVector3d direction;
    } cases[] = {{AcDbLayout::k180degrees, AcGeVector3d(-1, 0, 0)}, {AcDbLayout::k270degrees, AcGeVector3d(0, 1, 0)}};
    for (const auto& c : cases)
    {
        {
            AcDbObjectPointer<AcDbLayout> layout(layoutId, AcDb::kForWrite);
            ASSERT_EQ(layout.openStatus(), Acad::eOk);
            layout->setPlotRotation(c.rotation);
        }
        const GiDisplayList list = drawInscription(true);
        const GiPrimitive* drawn = first(list, GiPrimitive::kText);
        ASSERT_NE(drawn, nullptr);
        EXPECT_TRUE(drawn->direction.normal().isEqualTo(c.direction)) << c.rotation;
    }
    // Model space plots upright whatever the layouts say.
    ASSERT_EQ(m_db.setTilemode(true), Acad::eOk);
    const GiDisplayList model = drawInscription(true);
    EXPECT_TRUE(first(model, GiPrimitive::kText)->direction.normal().isEqualTo(AcGeVector3d::kXAxis));
}

TEST_F(VdDbVertexInscriptionTest, AUcsLookingUpMirrorsTheText)
{
    // X along world X, Y along world -Y: Z points down.
    AcGeMatrix3d ucs;
    ucs.setCoordSystem(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, -AcGeVector3d::kYAxis, -AcGeVector3d::kZAxis);
    ASSERT_EQ(acedSetCurrentUCS(ucs), Acad::eOk);
    const GiDisplayList list = drawInscription(false);
    const GiPrimitive* text = first(list, GiPrimitive::kText);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->normal.isEqualTo(-AcGeVector3d::kZAxis));
    // The angle pi - 0 about -Z still reads along world +X.
    EXPECT_TRUE(text->direction.normal().isEqualTo(AcGeVector3d::kXAxis));
}
} // namespace
} // namespace vdDbVertexInscriptionTest
