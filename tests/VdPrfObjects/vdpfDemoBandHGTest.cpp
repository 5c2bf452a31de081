// The horizontal-geometry band of the sample road's profile view: the view gets a bottom band of
// the road's alignment with a horizontal-geometry style, and the band draws the road's plan as
// cells over the curvature graph.

#include "VdAgObjectManager.h"
#include "VdDbProfileView.h"
#include "VdDbProfileViewBandSet.h"
#include "VdDbProfileViewBandStyleHG.h"
#include "VdRsProfileViewBand.h"
#include "vdagDemo.h"
#include "vdpfDemo.h"
#include "vdpfDemoView.h"
#include "vdutProject.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ge/AcGeContext.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vdpfDemoBandHGTest
{
namespace
{
class DemoBandHGTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_tolerance = AcGeContext::gTol;
        acDocManager->closeAll();
        ASSERT_TRUE(acrxLoadModule(L"VdPrfObjects10.dbx", false));
        doc = acDocManager->createDocument();
        db = doc->database();
        ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
    }
    void TearDown() override
    {
        vdutSetProjectData(0, GUID{});
        acDocManager->closeAll();
        vdhost::unloadAllModules();
        AcGeContext::gTol = m_tolerance;
    }

    AcApDocument* doc = nullptr;
    AcDbDatabase* db = nullptr;

private:
    AcGeTol m_tolerance;
};
} // namespace

TEST_F(DemoBandHGTest, TheRoadsViewShowsItsPlanInAHorizontalGeometryBand)
{
    ASSERT_EQ(vdagAddDemoAlignment(db), Acad::eOk);
    ASSERT_EQ(vdpfAddDemoProfile(db), Acad::eOk);
    ASSERT_EQ(vdpfAddDemoProfileView(db), Acad::eOk);
    const AcDbObjectId alignmentId = VdAgObjectManager().alignmentId(1, db);

    AcDbObjectId viewId;
    {
        AcDbObjectPointer<AcDbBlockTableRecord> model(db->modelSpaceId(), AcDb::kForRead);
        ASSERT_EQ(model.openStatus(), Acad::eOk);
        for (const AcDbObjectId& id : model->entityIds())
            if (id.objectClass() == VdDbProfileView::desc())
                viewId = id;
    }
    ASSERT_FALSE(viewId.isNull());
    AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForRead);
    ASSERT_EQ(view.openStatus(), Acad::eOk);
    VdDbProfileViewBandSet& set = view->bandSet();
    VdRsProfileViewBand* band = nullptr;
    for (int i = 0; i < set.bandBottomCount(); ++i)
        if (set.bandBottomAt(i)->type() == VdRsProfileViewBand::kTypeHorizontalGeometry)
            band = set.bandBottomAt(i);
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->alignment(), alignmentId);
    EXPECT_EQ(band->gap(), 5.0);
    double height = 0.0;
    {
        AcDbObjectPointer<VdDbProfileViewBandStyleHG> style(band->style(), AcDb::kForRead);
        ASSERT_EQ(style.openStatus(), Acad::eOk);
        height = style->height();
        EXPECT_EQ(height, 25.0);
    }

    // Drawn: the frame, ticks and graph, the graph's tangents on the band's middle line.
    vdhost::GiDisplayList list;
    AcArray<AcGePoint2d> starts;
    AcArray<AcGePoint2d> ends;
    int marker = 1;
    {
        vdhost::GiDisplayContext context(list);
        context.setDatabase(db);
        band->worldDraw(&context.worldDraw(), marker, starts, ends);
    }
    EXPECT_EQ(marker, 5);
    const double middle = band->bottom() + height * 0.5;
    int onMiddle = 0;
    for (const vdhost::GiPrimitive& p : list)
        if (p.kind == vdhost::GiPrimitive::kPolyline && p.points.size() == 2 &&
            std::fabs(p.points[0].y - middle) < 1e-6 && std::fabs(p.points[1].y - middle) < 1e-6)
            ++onMiddle;
    EXPECT_GE(onMiddle, 2);
    int texts = 0;
    for (const vdhost::GiPrimitive& p : list)
        texts += p.kind == vdhost::GiPrimitive::kText ? 1 : 0;
    EXPECT_GT(texts, 3); // the title and the elements' labels
}
} // namespace vdpfDemoBandHGTest
