// The end sketch of a trench segment and its drawing entities: entity order and counts, the
// sections at the chosen end and 2 along the trench (half the length on a short segment), the
// pipe cylinders (highlighted run, a run the cross line misses has none), the dimensions of
// work zone, bedding and cover; drawing entities handed over and drawn.

#include "TrenchRecordsTest.h"
#include "VdDbNetTrench.h"
#include "VdRsNetTrenchDitch.h"
#include "VdRsNetTrenchSegment.h"
#include "VdRsNetTrenchSegmentParams.h"

#include "db/AcDbArrays.h"
#include "db/AcDbCircle.h"
#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "db/AcDbPolyline.h"
#include "gi/GiDisplayList.h"
#include "gi/GiDisplayContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vdRsNetTrenchSegmentPreviewTest
{
namespace
{
using trenchRecordsTest::PipeRun;
using trenchRecordsTest::TrenchRecordsTest;
using Segment = VdRsNetTrenchSegment;

class VdRsNetTrenchSegmentPreviewTest : public TrenchRecordsTest
{
protected:
    static void release(AcDbVoidPtrArray& entities)
    {
        for (int i = 0; i < entities.length(); ++i)
            delete static_cast<AcDbEntity*>(entities[i]);
        entities.setLogicalLength(0);
    }
    template <class T> static std::vector<T*> ofClass(const AcDbVoidPtrArray& entities)
    {
        std::vector<T*> found;
        for (int i = 0; i < entities.length(); ++i)
            if (T* entity = T::cast(static_cast<AcDbEntity*>(entities[i])))
                found.push_back(entity);
        return found;
    }
};

// One level run 0.4 across with work zone 0.25, bedding 0.1 and cover 0.3.
const PipeRun kRun{AcGePoint3d(0, 0, 100), AcGePoint3d(20, 0, 100), 102.75, 102.75, 0.4, 0.1, 0.3, 0.25};

TEST_F(VdRsNetTrenchSegmentPreviewTest, StartAndEndSketchesOfOneRun)
{
    Segment* segment = addSegment({kRun}, 1.5);
    segment->calculate();
    struct Case
    {
        int start;
        double farX;
    };
    for (const Case c : {Case{1, 2.0}, Case{0, -2.0}})
    {
        SCOPED_TRACE(c.start);
        AcDbVoidPtrArray entities;
        segment->getPreviewEntities(entities, c.start, 0);
        // Five joining lines, the section, the offset section, one cylinder, three dimensions.
        ASSERT_EQ(entities.length(), 5 + 2 + 1 + 3 * 8);
        for (int i = 0; i < 5; ++i)
        {
            auto* line = AcDbLine::cast(static_cast<AcDbEntity*>(entities[i]));
            ASSERT_NE(line, nullptr);
            EXPECT_NEAR(line->startPoint().x, 0.0, 1e-12);
            EXPECT_NEAR(line->endPoint().x, c.farX, 1e-12);
            // A level pipe: each vertex joins its twin at the same place across the trench.
            EXPECT_NEAR(line->endPoint().y, line->startPoint().y, 1e-9);
            EXPECT_NEAR(line->endPoint().z, line->startPoint().z, 1e-9);
        }
        auto* section = AcDbPolyline::cast(static_cast<AcDbEntity*>(entities[5]));
        auto* offset = AcDbPolyline::cast(static_cast<AcDbEntity*>(entities[6]));
        ASSERT_NE(section, nullptr);
        ASSERT_NE(offset, nullptr);
        EXPECT_EQ(section->normal(), AcGeVector3d::kXAxis);
        EXPECT_NEAR(offset->elevation(), c.farX, 1e-12);
        auto* cylinder = AcDbCircle::cast(static_cast<AcDbEntity*>(entities[7]));
        ASSERT_NE(cylinder, nullptr);
        EXPECT_EQ(cylinder->center(), AcGePoint3d(0, 0, 100.2));
        EXPECT_NEAR(cylinder->radius(), 0.2, 1e-12);
        EXPECT_NEAR(cylinder->thickness(), 2.0, 1e-12);
        EXPECT_NEAR(cylinder->normal().x, c.farX / 2.0, 1e-12);
        EXPECT_EQ(cylinder->colorIndex(), 5);
        std::vector<std::wstring> texts;
        for (AcDbMText* text : ofClass<AcDbMText>(entities))
            texts.push_back(text->contentsConst());
        EXPECT_EQ(texts, (std::vector<std::wstring>{L"0.25м", L"0.10м", L"0.30м"}));
        release(entities);
    }
}

TEST_F(VdRsNetTrenchSegmentPreviewTest, DimensionsStandBesideThePipe)
{
    Segment* segment = addSegment({kRun}, 1.5);
    segment->calculate();
    AcDbVoidPtrArray entities;
    segment->getPreviewEntities(entities, 1, -1);
    EXPECT_NE(ofClass<AcDbCircle>(entities)[0]->colorIndex(), 5); // nothing highlighted
    // Work zone: dimension line at X = -0.5 from the pipe's side (y -0.2) out by 0.25.
    auto* workZone = AcDbLine::cast(static_cast<AcDbEntity*>(entities[8 + 2]));
    EXPECT_EQ(workZone->startPoint(), AcGePoint3d(-0.5, -0.2, 100));
    EXPECT_EQ(workZone->endPoint(), AcGePoint3d(-0.5, -0.45, 100));
    // Bedding: at Y = -0.25 - 0.5, from the pipe bottom down past the bedding by 0.6.
    auto* bedding = AcDbLine::cast(static_cast<AcDbEntity*>(entities[16 + 2]));
    EXPECT_EQ(bedding->startPoint(), AcGePoint3d(0, -0.75, 100));
    EXPECT_NEAR(bedding->endPoint().z, 100 - 0.1 - 0.6, 1e-12);
    auto* beddingText = AcDbMText::cast(static_cast<AcDbEntity*>(entities[16 + 7]));
    ASSERT_NE(beddingText, nullptr);
    EXPECT_EQ(beddingText->direction(), AcGeVector3d::kZAxis); // runs up, in the section plane
    EXPECT_EQ(beddingText->normal(), -AcGeVector3d::kXAxis);
    auto* workZoneText = AcDbMText::cast(static_cast<AcDbEntity*>(entities[8 + 7]));
    EXPECT_EQ(workZoneText->direction(), -AcGeVector3d::kYAxis);
    // Cover: from the pipe top up past the cover.
    auto* cover = AcDbLine::cast(static_cast<AcDbEntity*>(entities[24 + 2]));
    EXPECT_NEAR(cover->startPoint().z, 100.4, 1e-12);
    EXPECT_NEAR(cover->endPoint().z, 100.4 + 0.3 + 0.6, 1e-12);
    release(entities);
}

TEST_F(VdRsNetTrenchSegmentPreviewTest, ShortSegmentsPutTheSecondSectionHalfWay)
{
    struct Case
    {
        double length;
        double distance;
    };
    for (const Case c : {Case{1.5, 0.75}, Case{3.0, 2.0}})
    {
        VdDbNetTrench trench;
        Segment* segment = trench.createNewSegment();
        PipeRun run = kRun;
        run.end = AcGePoint3d(c.length, 0, 100);
        fill(segment->addParams(), run);
        segment->calculate();
        AcDbVoidPtrArray entities;
        segment->getPreviewEntities(entities, 1, 0);
        EXPECT_NEAR(ofClass<AcDbCircle>(entities)[0]->thickness(), c.distance, 1e-12) << c.length;
        release(entities);
    }
}

TEST_F(VdRsNetTrenchSegmentPreviewTest, ARunTheCrossLineMissesHasNoCylinder)
{
    Segment* segment =
        addSegment({kRun, {AcGePoint3d(0, 1, 100), AcGePoint3d(20, 1, 100), 102.75, 102.75, 0.3}}, 1.5);
    segment->calculate();
    // A short run across the trench far from the ends: the cross lines 2 from either end miss it.
    fill(segment->addParams(), {AcGePoint3d(10, 0.2, 100), AcGePoint3d(10, 0.7, 100), 102.75, 102.75, 0.2});
    for (const int start : {1, 0})
    {
        AcDbVoidPtrArray entities;
        segment->getPreviewEntities(entities, start, 2);
        const std::vector<AcDbCircle*> cylinders = ofClass<AcDbCircle>(entities);
        ASSERT_EQ(cylinders.size(), 2u) << start;
        EXPECT_NEAR(cylinders[0]->radius(), 0.2, 1e-12);
        EXPECT_NEAR(cylinders[1]->radius(), 0.15, 1e-12);
        // Each cylinder runs straight along the trench to its own pipe's crossing.
        for (AcDbCircle* cylinder : cylinders)
        {
            EXPECT_NEAR(std::fabs(cylinder->normal().x), 1.0, 1e-9);
            EXPECT_NE(cylinder->colorIndex(), 5);
        }
        release(entities);
    }
    // Without runs there is no sketch.
    AcDbVoidPtrArray entities;
    m_trench.createNewSegment()->getPreviewEntities(entities, 1, 0);
    EXPECT_EQ(entities.length(), 0);
}

TEST_F(VdRsNetTrenchSegmentPreviewTest, DrawingEntitiesAreHandedOverAndTheOutlinesDraw)
{
    Segment* segment = addSegment({kRun}, 1.5);
    segment->calculate();
    AcDbVoidPtrArray pieces;
    for (int i = 0; i < 2; ++i)
    {
        auto* piece = new AcDbPolyline();
        piece->addVertexAt(0, AcGePoint2d(i, 0));
        piece->addVertexAt(1, AcGePoint2d(i, 1));
        pieces.append(piece);
    }
    segment->setDrawingEntities(pieces);
    AcDbVoidPtrArray held;
    held.append(new AcDbLine()); // deleted by the getter
    segment->getDrawingEntities(held);
    ASSERT_EQ(held.length(), 2);
    EXPECT_EQ(held[0], pieces[0]); // the segment's own, in order
    EXPECT_EQ(held[1], pieces[1]);
    segment->setDrawingEntities(AcDbVoidPtrArray()); // deletes the two

    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    EXPECT_TRUE(segment->subWorldDraw(&context.worldDraw()));
    const size_t outline = list.size();
    EXPECT_GT(outline, 0u);
    VdRsNetTrenchDitch* pit = m_trench.createNewDitch();
    pit->setShaftDiameter(1.0);
    EXPECT_TRUE(pit->subWorldDraw(&context.worldDraw()));
    EXPECT_GT(list.size(), outline);
}
} // namespace
} // namespace vdRsNetTrenchSegmentPreviewTest
