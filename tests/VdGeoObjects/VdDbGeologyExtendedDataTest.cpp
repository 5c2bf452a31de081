// The extended data along its sample object: station and offset both ways on an alignment and
// on a cross-section sample line, boreholes entering the section on the alignment profile's
// PVI chain (the mouth elevation off it), the links made and cleared, its borehole list and
// copying.

#include "GeologyTestSupport.h"

#include "VdDbAlignment.h"
#include "VdDbGeologyExtendedData.h"
#include "VdDbGeologySampleLine.h"
#include "VdDbGeologySection.h"
#include "VdDbProfile.h"
#include "VdDbSampleLine.h"
#include "VdDbSections.h"
#include "VdRsEntityTangent.h"

#include "rx/AcRxDictionary.h"
#include "rx/acrxRegistry.h"

#include <cmath>

namespace vdDbGeologyExtendedDataTest
{
class ExtendedDataTest : public GeologyTest
{
protected:
    void SetUp() override
    {
        GeologyTest::SetUp();
        site = addSite();
        auto* alignment = new VdDbAlignment;
        ASSERT_EQ(alignment->plan().append(new VdRsEntityTangent(0.0, 0.0, 200.0, 0.0)), 1);
        alignment->setName(L"Ось 1");
        alignmentId = addToModelSpace(alignment);
    }

    AcDbObjectId addData(const AcDbObjectId& sample, std::initializer_list<AcDbObjectId> boreholes = {})
    {
        auto* data = new VdDbGeologyExtendedData(site, sample);
        for (const AcDbObjectId& id : boreholes)
            data->boreholeAppend(id);
        const AcDbObjectId id = addToModelSpace(data);
        AcDbObjectPointer<VdDbGeologyExtendedData> open(id, AcDb::kForWrite);
        open->updateReferences();
        return id;
    }

    // A profile of the alignment through the PVIs (station, elevation).
    AcDbObjectId addProfile(std::initializer_list<AcGePoint2d> pvis)
    {
        auto* profile = new VdDbProfile;
        profile->setAlignmentId(alignmentId);
        for (const AcGePoint2d& pvi : pvis)
            EXPECT_NE(profile->pviAppend(pvi.x, pvi.y), nullptr);
        return addObject(profile);
    }

    // A sample line across the alignment at the station, 10 to the left and 10 to the right, in
    // the alignment's sections container.
    AcDbObjectId addSampleLine(double station)
    {
        auto* container = new VdDbSections;
        container->setAlignmentId(alignmentId);
        const AcDbObjectId sectionsId = addToModelSpace(container);
        {
            AcDbObjectPointer<VdDbAlignment> open(alignmentId, AcDb::kForWrite);
            open->setSectionsId(sectionsId);
        }
        auto* line = new VdDbSampleLine;
        line->setStation(station);
        line->setGeometryWidth(M_PI / 2.0, 10.0, 10.0);
        line->setSectionsId(sectionsId);
        line->setName(L"ЛС 5");
        const AcDbObjectId id = addToModelSpace(line);
        AcDbObjectPointer<VdDbSampleLine> open(id, AcDb::kForWrite);
        EXPECT_EQ(open->updateReferences(nullptr, nullptr), 1);
        return id;
    }

    AcDbObjectId site;
    AcDbObjectId alignmentId;
};

TEST_F(ExtendedDataTest, AlongAnAlignmentStationAndOffsetGoBothWays)
{
    const AcDbObjectId id = addData(alignmentId);
    AcDbObjectPointer<VdDbGeologyExtendedData> data(id, AcDb::kForRead);
    EXPECT_EQ(data->sampleObjectType(), VdDbGeologyExtendedData::kSampleObjectAlignment);
    struct Row
    {
        AcGePoint2d plan;
        double station;
        double offset; // positive to the right of travel along +x
    };
    const Row rows[] = {{{50.0, -3.0}, 50.0, 3.0}, {{120.5, 7.25}, 120.5, -7.25}, {{0.0, 0.0}, 0.0, 0.0}};
    for (const Row& row : rows)
    {
        const AcGePoint2d so = data->stationOffset(row.plan);
        EXPECT_NEAR(so.x, row.station, 1e-9);
        EXPECT_NEAR(so.y, row.offset, 1e-9);
        const AcGePoint2d back = data->pointLocation(so);
        EXPECT_NEAR(back.x, row.plan.x, 1e-9);
        EXPECT_NEAR(back.y, row.plan.y, 1e-9);
    }
    EXPECT_STREQ(data->sampleObjectName(), L"Ось 1");
    EXPECT_EQ(data->elevationAt(50.0), 0.0);
    // The alignment knows its extended data.
    AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForRead);
    EXPECT_EQ(alignment->geologyExtendedDataId(), id);
}

// On an alignment the ground line is the chain of the profile's PVIs: a borehole enters the
// section at the chain's elevation at its station, or at its mouth where the chain does not
// reach; its own elevation when asked for.
TEST_F(ExtendedDataTest, BoreholesEnterOnThePviChainOrAtTheirMouth)
{
    const AcDbObjectId inside = addBorehole(site, L"1", AcGePoint3d(30.0, 4.0, 150.0));
    const AcDbObjectId beyond = addBorehole(site, L"2", AcGePoint3d(180.0, -2.0, 140.0));
    const AcDbObjectId profile = addProfile({{0.0, 100.0}, {40.0, 120.0}, {100.0, 90.0}});
    const AcDbObjectId id = addData(alignmentId, {inside, beyond});
    {
        AcDbObjectPointer<VdDbGeologyExtendedData> data(id, AcDb::kForWrite);
        AcArray<AcGePoint2d> ground;
        EXPECT_EQ(data->getSectionProfile(ground), 1);
        EXPECT_EQ(ground.length(), 0); // no profile set yet
        data->setAlignmentProfileId(profile);
    }
    AcDbObjectPointer<VdDbGeologyExtendedData> data(id, AcDb::kForRead);
    AcArray<AcGePoint2d> ground;
    ASSERT_EQ(data->getSectionProfile(ground), 1);
    ASSERT_EQ(ground.length(), 3);
    // Station 30 on the first leg: 100 + 20 x 30 / 40 = 115.
    const AcGePoint3d entered = data->boreholePosition(0, 0);
    EXPECT_NEAR(entered.x, 30.0, 1e-12);
    EXPECT_NEAR(entered.y, 4.0, 1e-12);
    EXPECT_NEAR(entered.z, 115.0, 1e-9);
    EXPECT_NEAR(data->boreholeElevation(0, 1), 150.0, 1e-12);
    EXPECT_NEAR(data->boreholeElevation(1, 0), 140.0, 1e-12);
    EXPECT_NEAR(data->boreholeStation(1), 180.0, 1e-9);
    for (int index : {-1, 2})
    {
        const AcGePoint3d none = data->boreholePosition(index, 0);
        EXPECT_EQ(none.x, -1e20);
        EXPECT_EQ(none.y, -1e20);
        EXPECT_EQ(none.z, 0.0);
    }
}

// Across a sample line the station is the signed distance from the alignment crossing (10 from
// the line's first vertex) and the offset the distance to the line; a plan point is found from
// the first vertex.
TEST_F(ExtendedDataTest, AcrossASampleLineStationsCountFromTheCrossing)
{
    const AcDbObjectId line = addSampleLine(50.0);
    const AcDbObjectId id = addData(line);
    AcDbObjectPointer<VdDbGeologyExtendedData> data(id, AcDb::kForRead);
    ASSERT_EQ(data->sampleObjectType(), VdDbGeologyExtendedData::kSampleObjectSampleLine);
    AcGePoint3d first;
    AcGePoint3d last;
    {
        AcDbObjectPointer<VdDbSampleLine> open(line, AcDb::kForRead);
        ASSERT_EQ(open->getStartPoint(first), Acad::eOk);
        ASSERT_EQ(open->getEndPoint(last), Acad::eOk);
        EXPECT_EQ(open->geologyExtendedDataId(), id);
    }
    const AcGeVector3d along = (last - first).normal();
    const AcGePoint3d crossing = first + along * 10.0;
    const AcGePoint3d beyond = crossing + along * 4.0;
    const AcGePoint2d so = data->stationOffset(AcGePoint2d(beyond.x, beyond.y));
    EXPECT_NEAR(so.x, 4.0, 1e-9);
    EXPECT_NEAR(so.y, 0.0, 1e-9);
    // Off the line to either side the offset is positive.
    const AcGeVector3d side = along.crossProduct(AcGeVector3d::kZAxis);
    for (double sign : {1.0, -1.0})
    {
        const AcGePoint3d off = beyond + side * (2.0 * sign);
        EXPECT_NEAR(data->stationOffset(AcGePoint2d(off.x, off.y)).y, 2.0, 1e-9) << sign;
    }
    const AcGePoint2d located = data->pointLocation(4.0, 0.0);
    const AcGePoint3d expected = first + along * 4.0;
    EXPECT_NEAR(located.x, expected.x, 1e-9);
    EXPECT_NEAR(located.y, expected.y, 1e-9);
    EXPECT_STREQ(data->sampleObjectName(), L"ЛС 5");
}

TEST_F(ExtendedDataTest, ASampleObjectThatDoesNotOpenGivesDefinedAnswers)
{
    const AcDbObjectId id = addData(AcDbObjectId::kNull);
    AcDbObjectPointer<VdDbGeologyExtendedData> data(id, AcDb::kForRead);
    EXPECT_EQ(data->sampleObjectType(), VdDbGeologyExtendedData::kSampleObjectOther);
    EXPECT_EQ(data->stationOffset(AcGePoint2d(1.0, 2.0)), AcGePoint2d(-1e20, -1e20));
    EXPECT_EQ(data->pointLocation(1.0, 2.0), AcGePoint2d(-1e20, -1e20));
    EXPECT_STREQ(data->sampleObjectName(), L"?????");
    EXPECT_STREQ(data->sampleObjectDescription(), L"?????");
    AcArray<AcGePoint2d> ground;
    EXPECT_EQ(data->getSectionProfile(ground), 0);
    AcArray<AcDbObjectId> views;
    EXPECT_EQ(data->sampleObjectViewArray(views), 0);
    EXPECT_EQ(data->sampleObject(), nullptr);
}

TEST_F(ExtendedDataTest, BoreholeListKeepsDuplicatesAndIgnoresPositionsOutside)
{
    const AcDbObjectId a = addBorehole(site, L"1", AcGePoint3d());
    const AcDbObjectId b = addBorehole(site, L"2", AcGePoint3d());
    VdDbGeologyExtendedData data;
    data.boreholeAppend(a);
    AcArray<AcDbObjectId> more;
    more.append(b);
    more.append(a);
    data.boreholeAppend(more);
    EXPECT_EQ(data.boreholeCount(), 3);
    EXPECT_EQ(data.boreholeFind(a), 0);
    EXPECT_EQ(data.boreholeFind(AcDbObjectId::kNull), -1);
    for (int index : {-1, 3})
    {
        EXPECT_TRUE(data.boreholeId(index).isNull());
        data.boreholeRemoveAt(index);
        data.boreholeSetAt(index, b);
    }
    EXPECT_EQ(data.boreholeCount(), 3);
    EXPECT_EQ(data.boreholeId(2), a);
    data.boreholeSetAt(2, b);
    data.boreholeRemoveAt(0);
    EXPECT_EQ(data.boreholeId(0), b);
    EXPECT_EQ(data.boreholeContains(a), 0);
}

// copyFrom refuses a null source and another class and copies nothing then.
TEST_F(ExtendedDataTest, CopyFromRefusesWhatItCannotCopy)
{
    VdDbGeologyExtendedData target;
    target.setSurfaceName(L"Своя");
    EXPECT_EQ(target.copyFrom(nullptr), Acad::eNullObjectPointer);
    VdDbGeologyBorehole borehole;
    EXPECT_EQ(target.copyFrom(&borehole), Acad::eNotThatKindOfClass);
    EXPECT_STREQ(target.surfaceName(), L"Своя");
    VdDbGeologyExtendedData source;
    source.setSurfaceName(L"Чужая");
    source.boreholeAppend(db->modelSpaceId());
    EXPECT_EQ(target.copyFrom(&source), Acad::eOk);
    EXPECT_STREQ(target.surfaceName(), L"Чужая");
    std::unique_ptr<AcRxObject> clone(source.clone());
    auto* copy = VdDbGeologyExtendedData::cast(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->boreholeCount(), 1);
}

// Erasing clears the alignment's link and erases the section; unerasing restores both and the
// site's list.
TEST_F(ExtendedDataTest, EraseClearsTheLinksAndUneraseRestoresThem)
{
    const bool registered = acrxClassDictionary->at(L"VdDbGeologySection") == nullptr;
    if (registered)
    {
        VdDbGeologySection::rxInit();
        acrxBuildClassHierarchy();
    }
    const AcDbObjectId id = addData(alignmentId);
    const AcDbObjectId section = addToModelSpace(new VdDbGeologySection);
    {
        AcDbObjectPointer<VdDbGeologyExtendedData> data(id, AcDb::kForWrite);
        data->setSecionId(section);
        ASSERT_EQ(data->erase(), Acad::eOk);
    }
    const auto linked = [&]()
    {
        AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForRead);
        return alignment->geologyExtendedDataId();
    };
    const auto listed = [&]()
    {
        AcDbObjectPointer<VdDbGeologySite> open(site, AcDb::kForRead);
        return open->extendedDataCount();
    };
    const auto sectionErased = [&]()
    {
        AcDbObjectPointer<VdDbGeologySection> open(section, AcDb::kForRead, true);
        return open->isErased();
    };
    EXPECT_TRUE(linked().isNull());
    EXPECT_EQ(listed(), 0);
    EXPECT_TRUE(sectionErased());
    {
        AcDbObjectPointer<VdDbGeologyExtendedData> data(id, AcDb::kForWrite, true);
        ASSERT_EQ(data->erase(false), Acad::eOk);
    }
    EXPECT_EQ(linked(), id);
    EXPECT_EQ(listed(), 1);
    EXPECT_FALSE(sectionErased());
    acDocManager->closeAll();
    if (registered)
        deleteAcRxClass(VdDbGeologySection::desc());
}

// A geology sample line converts along its own vertices, from the first.
TEST(GeologySampleLine, ConvertsAlongItsVertices)
{
    VdDbGeologySampleLine line;
    AcGePoint2dArray points;
    points.append(AcGePoint2d(0.0, 0.0));
    points.append(AcGePoint2d(10.0, 0.0));
    points.append(AcGePoint2d(10.0, 20.0));
    line.setVertices(points);
    EXPECT_EQ(line.vertexCount(), 3);
    const AcGePoint2d so = line.stationOffset(AcGePoint2d(12.0, 5.0));
    EXPECT_NEAR(so.x, 15.0, 1e-9);
    EXPECT_NEAR(so.y, 2.0, 1e-9); // right of travel up the second leg
    const AcGePoint2d back = line.pointLocation(so);
    EXPECT_NEAR(back.x, 12.0, 1e-9);
    EXPECT_NEAR(back.y, 5.0, 1e-9);
    line.viewAppend(AcDbObjectId::kNull);
    line.viewAppend(AcDbObjectId::kNull);
    EXPECT_EQ(line.viewCount(), 1);
}
} // namespace vdDbGeologyExtendedDataTest
