// The legacy surface description of older drawings: its defaults, its copy, and its conversion
// into a surface or a slope description of a corridor data, exactly one of the two acting.

#include "CorridorLoadTest.h"

#include "VdDbCorridorData.h"
#include "VdDbCorridorSurfaceDesc.h"
#include "VdRsCorridorInterval.h"
#include "VdRsCorridorSlopeDescription.h"
#include "VdRsCorridorSurfaceDescription.h"

#include <memory>
#include <vector>

namespace vdDbCorridorSurfaceDescTest
{
namespace
{
class CorridorSurfaceDescTest : public CorridorLoadTest
{
protected:
    void SetUp() override
    {
        CorridorLoadTest::SetUp();
        road = addRoad(300.0);
        data = std::make_unique<VdDbCorridorData>(road.alignment, 0);
        // Three intervals numbered 1, 2, 3 covering 0-100, 100-200 and 200-300.
        for (double end : {100.0, 200.0, 300.0})
        {
            VdRsCorridorInterval* interval = data->appendInterval();
            ASSERT_NE(interval, nullptr);
            interval->setStationEnd(end);
        }
        legacy = std::make_unique<VdDbCorridorSurfaceDesc>(road.sections);
        legacy->setName(L"Верх");
        legacy->setDescription(L"Покрытие");
        legacy->setStyleId(road.sections);
        legacy->setDirectionType(2);
        legacy->setPriorityLink(1);
        legacy->appendCode(VdCrSelectedCode(L"ETW", VdCrSelectedCode::kCodePoint));
        VdCrSelectedCode top(L"Top", VdCrSelectedCode::kCodeLink);
        top.flagA = 1;
        legacy->appendCode(top);
    }

    template <class Codes> static std::vector<CString> texts(const Codes& codes, int count)
    {
        std::vector<CString> found;
        for (int i = 0; i < count; ++i)
            found.push_back(codes(i).code +
                            (codes(i).codeType == VdCrSelectedCode::kCodeLink ? L"/link" : L"/point") +
                            (codes(i).flagA != 0 ? L"/A" : L""));
        return found;
    }
    void TearDown() override
    {
        legacy.reset();
        data.reset();
        CorridorLoadTest::TearDown();
    }

    // The covered interval numbers, each followed by its implicit-stations flag.
    template <class Description> static std::vector<int> intervals(const Description& description)
    {
        std::vector<int> numbers;
        for (int i = 0; i < description.intervalCount(); ++i)
        {
            numbers.push_back(description.intervalNumberAt(i));
            numbers.push_back(description.useImplicitStationsAt(i));
        }
        return numbers;
    }

    Road road;
    std::unique_ptr<VdDbCorridorData> data;
    std::unique_ptr<VdDbCorridorSurfaceDesc> legacy;
};

TEST_F(CorridorSurfaceDescTest, ANewObjectIsASurfaceDescriptionOfItsConstructionWithoutOwner)
{
    VdDbCorridorSurfaceDesc made(road.alignment);
    EXPECT_EQ(made.constructionId(), road.alignment);
    EXPECT_TRUE(made.ownerId().isNull());
    EXPECT_EQ(made.isSlopeDescription(), 0);
    EXPECT_EQ(made.boundaryType(), 1);
    EXPECT_EQ(made.useDifferentTypeLinks(), 1);
    EXPECT_EQ(made.slopeEdgeMin().calculateDirection, 2);
    EXPECT_EQ(made.slopeEdgeMax().calculateDirection, 2);
    std::unique_ptr<VdDbCorridorSurfaceDesc> copy(static_cast<VdDbCorridorSurfaceDesc*>(legacy->clone()));
    EXPECT_STREQ(copy->name(), L"Верх");
    EXPECT_EQ(copy->constructionId(), road.sections);
    EXPECT_EQ(copy->directionType(), 2);
    EXPECT_EQ(copy->priorityLink(), 1);
    EXPECT_EQ(copy->codes().length(), 2);
    EXPECT_TRUE(copy->additionalStationSets().isEmpty());
}

TEST_F(CorridorSurfaceDescTest, ASurfaceDescriptionBecomesAUniquelyNamedSurfaceDescriptionOverEveryInterval)
{
    data->surfaceDescriptionAt(data->createSurfaceDescription())->setName(L"Верх");
    legacy->setBoundaryType(0);
    legacy->setUseDifferentTypeLinks(0);
    legacy->convertToCoridorSlopeDescription(data.get());
    EXPECT_EQ(data->slopeDescriptionsCount(), 0);
    legacy->convertToCoridorSurfaceDescription(data.get());
    ASSERT_EQ(data->surfaceDescriptionsCount(), 2);
    const VdRsCorridorSurfaceDescription& made = *data->surfaceDescriptionAt(1);
    EXPECT_STREQ(made.name(), L"Верх (1)");
    EXPECT_STREQ(made.description(), L"Покрытие");
    EXPECT_EQ(made.styleId(), road.sections);
    EXPECT_EQ(made.boundaryType(), VdRsCorridorSurfaceDescription::kBoundaryOutermost);
    EXPECT_EQ(made.directionType(), VdRsCorridorSurfaceDescription::kDirectionRight);
    EXPECT_EQ(made.priorityLink(), VdRsCorridorSurfaceDescription::kPriorityLower);
    EXPECT_EQ(made.useDifferentTypeLinks(), 0);
    EXPECT_EQ(made.corridorData(), data.get());
    // No additional station sets: no interval asks for its implicit stations.
    EXPECT_EQ(intervals(made), (std::vector<int>{1, 0, 2, 0, 3, 0}));
    EXPECT_EQ(texts([&](int i) -> const VdCrSelectedCode& { return made.getCodeAt(i); }, made.numCodes()),
              (std::vector<CString>{L"ETW/point", L"Top/link/A"}));
}

TEST_F(CorridorSurfaceDescTest, ASlopeDescriptionBecomesASlopeDescriptionWithBothEdges)
{
    legacy->setIsSlopeDescription(1);
    legacy->setSlopeEdgeMin({1, 0, 2});
    legacy->setSlopeEdgeMax({3, 1, 5});
    // Any additional station set asks for the implicit stations of every interval.
    legacy->appendAdditionalStationSet(VdCrAdditionalStationSet(0.0, 50.0));
    legacy->convertToCoridorSurfaceDescription(data.get());
    EXPECT_EQ(data->surfaceDescriptionsCount(), 0);
    legacy->convertToCoridorSlopeDescription(data.get());
    ASSERT_EQ(data->slopeDescriptionsCount(), 1);
    const VdRsCorridorSlopeDescription& made = *data->slopeDescriptionAt(0);
    EXPECT_STREQ(made.name(), L"Верх");
    EXPECT_STREQ(made.description(), L"Покрытие");
    EXPECT_EQ(made.styleId(), road.sections);
    EXPECT_EQ(made.directionType(), VdRsCorridorSlopeDescription::kDirectionRight);
    EXPECT_EQ(made.priorityLink(), VdRsCorridorSlopeDescription::kPriorityLower);
    EXPECT_EQ(made.slopeDirectionTypeMin(), VdRsCorridorSlopeDescription::kDirectionLeft);
    EXPECT_EQ(made.slopeCalculateDirectionMin(), VdRsCorridorSlopeDescription::kCalculateDirection0);
    EXPECT_EQ(made.slopeLineNumberMin(), 2);
    EXPECT_EQ(static_cast<int>(made.slopeDirectionTypeMax()), 3);
    EXPECT_EQ(made.slopeCalculateDirectionMax(), VdRsCorridorSlopeDescription::kCalculateDirection1);
    EXPECT_EQ(made.slopeLineNumberMax(), 5);
    EXPECT_EQ(intervals(made), (std::vector<int>{1, 1, 2, 1, 3, 1}));
}
} // namespace
} // namespace vdDbCorridorSurfaceDescTest
