// What the labels of a fixed road record, pinned line for line: a road of tangents, clothoids
// and circular curves turning each way in turn, labelled with the drawing's standard styles
// (major stations every 100 with a tick every 20, geometry points and PIs), drawn into the
// host's display list in a plan view. The texts, their boxes and every point must come out
// with the same bits as the recording in tests/data, whatever is done to make the labels
// faster.

#include "AlgLabelDrawing.h"
#include "RecordedPrimitives.h"

#include "VdAgStyleManager.h"
#include "VdDbAlignment.h"
#include "VdDbAlignmentLabelSet.h"
#include "VdStStylesApp.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "gi/GiDisplayContext.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vdDbAlignmentLabelSetRecordedTest
{
namespace
{
using namespace algLabelDrawing;
constexpr double kInfinite = 1e20;

class RecordedRoadLabelsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(acrxLoadModule(L"VdAlgObjects10.dbx", false)); }
    static void TearDownTestSuite() { vdhost::unloadAllModules(); }
    void SetUp() override
    {
        previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&db);
        VdStStylesApp::prepareDrawing(&db);
        view = vdhost::viewState();
        lookDown();
    }
    void TearDown() override
    {
        acdbHostApplicationServices()->setWorkingDatabase(previous);
        vdhost::setViewState(view);
    }

    // Three bends (tangent 400, clothoid 100 into R 800, curve 300, clothoid 100 out), right,
    // left, right, and a closing tangent, with the standard station, geometry point and PI
    // styles and a tick style for the minor stations.
    AcDbObjectId addRoad()
    {
        const VdAgStyleManager styles;
        styles.createDatabase(&db);
        auto* alignment = new VdDbAlignment;
        alignment->setDatabaseDefaults(&db);
        RoadBuilder road(alignment->plan(), AcGePoint2d(1000.0, 2000.0), 0.3);
        bool right = true;
        for (int bend = 0; bend < 3; ++bend)
        {
            const double r = right ? 800.0 : -800.0;
            road.tangent(400);
            road.spiral(right ? kInfinite : -kInfinite, r, 100);
            road.curve(800, 300.0 / 800.0, right);
            road.spiral(r, right ? kInfinite : -kInfinite, 100);
            right = !right;
        }
        road.tangent(330);

        const AcDbObjectId tick = addStyle(db, 10, L"");
        VdDbAlignmentLabelSet& set = alignment->labelSet();
        VdRsAlignmentGenerator* major =
            set.append(VdRsAlignmentGenerator::kMajorStations, styles.styleStandard(VdAg::kStyleLabelStation, &db));
        auto* minor = new VdRsAlignmentGenerator;
        minor->setGeneratorType(VdRsAlignmentGenerator::kMinorStations);
        minor->setStyleId(tick);
        minor->setStep(20);
        major->minorAppend(minor);
        set.append(VdRsAlignmentGenerator::kGeometryPoints, styles.styleStandard(VdAg::kStyleLabelHGP, &db));
        set.append(VdRsAlignmentGenerator::kIntersectionPoints, styles.styleStandard(VdAg::kStyleLabelPI, &db));

        AcDbBlockTableRecord* model = nullptr;
        EXPECT_EQ(acdbOpenObject(model, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        AcDbObjectId id;
        EXPECT_EQ(model->appendAcDbEntity(id, alignment), Acad::eOk);
        model->close();
        alignment->close();
        return id;
    }

    AcDbDatabase db;
    AcDbDatabase* previous = nullptr;
    vdhost::EdViewState view;
};

TEST_F(RecordedRoadLabelsTest, TheRoadsLabelsRecordAsPinned)
{
    const AcDbObjectId road = addRoad();
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    {
        AcDbObjectPointer<VdDbAlignment> alignment(road, AcDb::kForRead);
        ASSERT_EQ(alignment.openStatus(), Acad::eOk);
        alignment->labelSet().drawAll(&context.worldDraw(), alignment.object());
    }
    const std::vector<std::string> lines = vdtest::recordedLines(list);
    // Every station 0..3330 by 20 has a label; the texts are there.
    ASSERT_GT(lines.size(), 167u);
    const std::string difference =
        vdtest::compareWithFile(lines, std::string(VD_TEST_DATA_DIR) + "/VdAlgObjects/roadLabels.txt",
                                std::string(VD_TEST_PICTURE_DIR) + "/roadLabels.recorded.txt");
    EXPECT_TRUE(difference.empty()) << difference;

    // Drawn again, the same recording: nothing a first drawing keeps changes a second.
    vdhost::GiDisplayList again;
    vdhost::GiDisplayContext secondContext(again);
    {
        AcDbObjectPointer<VdDbAlignment> alignment(road, AcDb::kForRead);
        alignment->labelSet().drawAll(&secondContext.worldDraw(), alignment.object());
    }
    EXPECT_EQ(vdtest::recordedLines(again), lines);
}
} // namespace
} // namespace vdDbAlignmentLabelSetRecordedTest
