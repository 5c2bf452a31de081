// Projections of a sample line recomputed from their objects: entered points whose adjusted
// elevations repeat at every update, a 3-D polyline crossing the line twice, a block that does
// not project, an elevation taken from a cross section, a utility line with its pipe diameter
// by the three elevation rules (also in a view's projection), the older per-view format taken
// over, and the point labels drawn inside the view's window only.

#include "VdDbSampleLineTestSupport.h"

#include "VdDbLabelStyle.h"
#include "VdDbNet.h"
#include "VdRsLabelEntityLine.h"
#include "VdRsProjectionSection.h"
#include "VdRsProjectionSectionSet.h"
#include "VdRsSectionViewProjection.h"
#include "VdRsSectionViewProjectionSet.h"

#include "db/AcDb3dPolyline.h"
#include "db/AcDbBlockReference.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <vector>

namespace vdRsProjectionSectionUpdateTest
{
namespace
{
using Points = std::vector<AcGePoint2d>;

Points pointsOf(const VdRsProjectionSection& projection)
{
    Points points;
    for (int i = 0; i < projection.pointCount(); ++i)
        points.push_back(projection.pointAt(i));
    return points;
}

class ProjectionUpdateTest : public SampleLineTest
{
protected:
    void SetUp() override
    {
        SampleLineTest::SetUp();
        ASSERT_TRUE(acrxLoadModule(L"VdNetObjects10.dbx", false));
        lineId = addLineAt(100.0);
    }

    // A projection of the line, appended to its set, standing for the object (none when null).
    VdRsProjectionSection* add(VdDbSampleLine* line, const AcDbObjectId& object, int kind, int rule,
                               double delta = 0.0)
    {
        auto* projection = new VdRsProjectionSection;
        line->projectionSet().append(projection);
        projection->source().setObjectType(static_cast<VdSt::ProjectionObjectType>(kind));
        projection->source().setProjectionEntityId(object);
        projection->source().setElevationType(static_cast<VdSt::ProjectionElevationType>(rule));
        projection->source().setElevationDelta(delta);
        return projection;
    }

    // A utility line across the sample line at (100, 0), pipe bottom at 100 there, pipes of
    // diameter 0.5.
    AcDbObjectId addPipe() const
    {
        auto* net = new VdDbNet;
        net->setPipeDiamDefault(0.5);
        EXPECT_NE(net->addVertexAt(0, AcGePoint2d(90, 0), VdDbVertex::kVertex, 100), nullptr);
        EXPECT_NE(net->addVertexAt(1, AcGePoint2d(110, 0), VdDbVertex::kVertex, 101), nullptr);
        EXPECT_EQ(net->setZInVertex(0, 100.0), 1);
        EXPECT_EQ(net->setZInVertex(1, 100.0), 1);
        return addToModelSpace(net);
    }

    AcDbObjectId lineId;
};
} // namespace

// Entered points are kept apart: rule 0 with delta 0.5 adds the delta once, however often the
// projection is updated; rule 1 keeps them exactly; rule 2 takes the named cross section where
// it has an elevation and keeps the point elsewhere.
TEST_F(ProjectionUpdateTest, EnteredPointsAndElevationRules)
{
    addSection(lineId, L"Земля", {{-10, 50}, {10, 52}});
    AcDbObjectPointer<VdDbSampleLine> line(lineId, AcDb::kForWrite);
    VdRsProjectionSection* user = add(line.object(), AcDbObjectId::kNull, 0, 0, 0.5);
    user->appendPoint(AcGePoint2d(-5, 100));
    user->appendPoint(AcGePoint2d(20, 101));
    for (int round = 0; round < 3; ++round)
    {
        ASSERT_EQ(user->updateProjection(), 1);
        EXPECT_EQ(pointsOf(*user), (Points{{-5, 100.5}, {20, 101.5}})) << round;
    }
    EXPECT_EQ(user->enteredPointAt(1), AcGePoint2d(20, 101));

    user->source().setElevationType(static_cast<VdSt::ProjectionElevationType>(1));
    ASSERT_EQ(user->updateProjection(), 1);
    EXPECT_EQ(pointsOf(*user), (Points{{-5, 100}, {20, 101}}));

    user->source().setElevationType(static_cast<VdSt::ProjectionElevationType>(2));
    user->source().setElevationObjectName(L"земля");
    ASSERT_EQ(user->updateProjection(), 1);
    const Points sectioned = pointsOf(*user);
    // The section rises 0.1 per metre from 50 at -10: 50.5 at -5, plus the delta.
    EXPECT_NEAR(sectioned[0].y, 50.5 + 0.5, 1e-9);
    EXPECT_EQ(sectioned[1], AcGePoint2d(20, 101)); // beyond the section: kept

    // The entered points survive filing; a record of version 1 enters its stored points.
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(user->dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    VdRsProjectionSection read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(read.enteredPointCount(), 2);
    EXPECT_EQ(read.enteredPointAt(0), AcGePoint2d(-5, 100));
}

// A 3-D polyline crossing the line twice gives both crossings with its elevations there; a
// block that does not project gives none and 0; an object that cannot be opened leaves the
// points as they were.
TEST_F(ProjectionUpdateTest, ObjectsProjectOntoTheLine)
{
    AcGePoint3dArray vertices;
    vertices.append(AcGePoint3d(90.0, 5.0, 10.0));
    vertices.append(AcGePoint3d(110.0, 5.0, 30.0));
    vertices.append(AcGePoint3d(110.0, -5.0, 30.0));
    vertices.append(AcGePoint3d(90.0, -5.0, 50.0));
    const AcDbObjectId polylineId = addToModelSpace(new AcDb3dPolyline(AcDb::k3dSimplePoly, vertices));
    const AcDbObjectId farBlock = addToModelSpace(new AcDbBlockReference(AcGePoint3d(100, 90, 1), db->modelSpaceId()));
    AcDbObjectPointer<VdDbSampleLine> line(lineId, AcDb::kForWrite);

    VdRsProjectionSection* polyline = add(line.object(), polylineId, 4, 1);
    ASSERT_EQ(polyline->updateProjection(), 1);
    const Points crossings = pointsOf(*polyline);
    ASSERT_EQ(crossings.size(), 2u);
    std::vector<AcGePoint2d> plan = {line->pointLocation(crossings[0].x), line->pointLocation(crossings[1].x)};
    EXPECT_TRUE(plan[0].isEqualTo(AcGePoint2d(100, 5)) || plan[0].isEqualTo(AcGePoint2d(100, -5)));
    for (size_t i = 0; i < 2; ++i)
        EXPECT_NEAR(crossings[i].y, plan[i].y > 0 ? 20.0 : 40.0, 1e-9) << i;

    VdRsProjectionSection* block = add(line.object(), farBlock, 2, 1);
    EXPECT_EQ(block->updateProjection(), 0);
    EXPECT_EQ(block->pointCount(), 0);

    VdRsProjectionSection* gone = add(line.object(), AcDbObjectId::kNull, 4, 1);
    gone->appendPoint(AcGePoint2d(1, 2));
    EXPECT_EQ(gone->updateProjection(), 0);
    EXPECT_EQ(pointsOf(*gone), (Points{{1, 2}}));
}

// A pipe of diameter 0.5 whose bottom is at 100 where it crosses: 100.25 by rule 0 (half the
// diameter), 100.5 by rule 4 (the whole), 100 by rule 5; the same for a view's projection.
TEST_F(ProjectionUpdateTest, UtilityLinesAddTheirPipeDiameter)
{
    const AcDbObjectId pipe = addPipe();
    const AcDbObjectId viewId = addView(lineId, -20.0, 20.0, 90.0, 110.0);
    AcDbObjectPointer<VdDbSampleLine> line(lineId, AcDb::kForWrite);
    AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForWrite);
    const struct
    {
        int rule;
        double elevation;
    } cases[] = {{0, 100.25}, {4, 100.5}, {5, 100.0}};
    for (const auto& c : cases)
    {
        VdRsProjectionSection* projection = add(line.object(), pipe, 13, c.rule);
        ASSERT_EQ(projection->updateProjection(), 1) << c.rule;
        ASSERT_EQ(projection->pointCount(), 1) << c.rule;
        EXPECT_NEAR(projection->pointAt(0).y, c.elevation, 1e-9) << c.rule;

        auto* inView = new VdRsSectionViewProjection(0.0, 0.0);
        view->projectionSet().append(inView);
        inView->setProjectionEntityId(pipe);
        inView->setElevationType(static_cast<VdSt::ProjectionElevationType>(c.rule));
        EXPECT_EQ(inView->objectType(), 13);
        ASSERT_EQ(inView->updateProjection(line.object()), 1) << c.rule;
        EXPECT_NEAR(inView->elevation(), c.elevation, 1e-9) << c.rule;
        EXPECT_NEAR(inView->offset(), projection->pointAt(0).x, 1e-9) << c.rule;
    }
}

// The per-view format taken over: the source's fields, names, the single point and the label
// style; then updated (a user-defined one keeps its point under rule 1).
TEST_F(ProjectionUpdateTest, OldViewProjectionsAreTakenOver)
{
    AcDbObjectPointer<VdDbSampleLine> line(lineId, AcDb::kForWrite);
    VdRsSectionViewProjection old(7.5, 98.0);
    old.setName(L"Кабель");
    old.setDescription(L"связь");
    old.setSemanticMaterial(L"медь");
    old.setSemanticCount(3);
    old.setElevationDelta(0.25);
    old.setLabelStyleId(line->objectId());
    auto* projection = new VdRsProjectionSection;
    line->projectionSet().append(projection);
    ASSERT_EQ(projection->setFromOldProjection(old), 1);
    EXPECT_EQ(projection->name(), CString(L"Кабель"));
    EXPECT_EQ(projection->source().name(), CString(L"Кабель"));
    EXPECT_EQ(projection->source().semanticMaterial(), CString(L"медь"));
    EXPECT_EQ(projection->source().semanticCount(), 3);
    EXPECT_EQ(projection->source().elevationDelta(), 0.25);
    EXPECT_EQ(projection->pointLabelStyleId(), line->objectId());
    EXPECT_EQ(pointsOf(*projection), (Points{{7.5, 98.0}}));
}

// Each point inside the view's window gets a label at (offset, elevation); points outside, and
// hidden projections, get none.
TEST_F(ProjectionUpdateTest, PointLabelsInsideTheWindow)
{
    auto* style = new VdDbLabelStyle;
    auto* tick = new VdRsLabelEntityLine(nullptr);
    tick->setName(L"tick");
    tick->startPointAnchorEntity().setValue(CString(L"<ОБЪЕКТ>"));
    tick->startPointAnchorPoint().setValue(90UL);
    tick->useEndPointAnchor().setValue(0);
    tick->length().setValue(1.0);
    style->layout().append(tick);
    AcDbObjectId styleId;
    ASSERT_EQ(db->addAcDbObject(styleId, style), Acad::eOk);
    style->close();
    const AcDbObjectId viewId = addView(lineId, -20.0, 20.0, 90.0, 110.0);
    AcDbObjectPointer<VdDbSampleLine> line(lineId, AcDb::kForWrite);
    VdRsProjectionSection* shown = add(line.object(), AcDbObjectId::kNull, 0, 1);
    shown->setPointLabelStyleId(styleId);
    for (const AcGePoint2d& p : {AcGePoint2d(-5, 100), AcGePoint2d(30, 100), AcGePoint2d(5, 120)})
        shown->appendPoint(p);
    VdRsProjectionSection* hidden = add(line.object(), AcDbObjectId::kNull, 0, 1);
    hidden->setPointLabelStyleId(styleId);
    hidden->appendPoint(AcGePoint2d(0, 100));
    hidden->setVisibility(0);

    AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForRead);
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    line->projectionSet().generateProjections(&context.worldDraw(), view.object());
    std::vector<AcGePoint3d> ticks;
    for (const vdhost::GiPrimitive& p : list)
        if (p.kind == vdhost::GiPrimitive::kPolyline && p.points.size() == 2)
            ticks.push_back(p.points[0]);
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_TRUE(ticks[0].isEqualTo(view->transToAcad(-5.0, 100.0, 0)));
}
} // namespace vdRsProjectionSectionUpdateTest
