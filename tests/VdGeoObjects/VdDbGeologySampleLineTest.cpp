// The geology sample line as the geology data use it (its class registered here, as the module
// does not register it yet): entering its site's list, its extended data along it with the
// ground line from the outside provider, and erasing and unerasing with its extended data and
// views.

#include "GeologyTestSupport.h"

#include "VdDbGeologyExtendedData.h"
#include "VdDbGeologySampleLine.h"
#include "vdgoFunctions.h"

#include "rx/AcRxDictionary.h"
#include "rx/acrxRegistry.h"

namespace vdDbGeologySampleLineTest
{
// The fixture gives each test a site and one named line of length 20 along the x axis, entered in
// that site. Tests then attach extended data through addData, which needs both ids, and read the
// links back from the other objects. The ground line comes from a callback installed process-wide,
// so a test sets it and TearDown clears it. This counter lets a test see how often the callback
// ran; it is not reset between tests, so zero it before measuring.
int g_providerCalls = 0;

// A ground line rising from 100 at station 0 to 110 at station 20.
int groundLine(VdDbGeologyExtendedData* /*data*/, AcArray<AcGePoint2d>& points)
{
    ++g_providerCalls;
    points.append(AcGePoint2d(0.0, 100.0));
    points.append(AcGePoint2d(20.0, 110.0));
    return 1;
}

class SampleLineTest : public GeologyTest
{
protected:
    void SetUp() override
    {
        GeologyTest::SetUp();
        // Remembers whether this fixture registered the class, so that TearDown removes only a
        // registration made here.
        m_registered = acrxClassDictionary->at(L"VdDbGeologySampleLine") == nullptr;
        if (m_registered)
        {
            VdDbGeologySampleLine::rxInit();
            acrxBuildClassHierarchy();
        }
        site = addSite();
        auto* line = new VdDbGeologySampleLine;
        AcGePoint2dArray points;
        points.append(AcGePoint2d(0.0, 0.0));
        points.append(AcGePoint2d(20.0, 0.0));
        line->setVertices(points);
        line->setName(L"Разрез 1-1");
        lineId = addToModelSpace(line);
        // The line gets its object id from addToModelSpace, so the site is set afterwards on the
        // reopened line; its list can then count the line.
        AcDbObjectPointer<VdDbGeologySampleLine> open(lineId, AcDb::kForWrite);
        open->setGeologySiteId(site);
    }
    void TearDown() override
    {
        // The provider outlives the fixture unless cleared, and a later test would get this ground
        // line.
        vdgoSetGeologyGetSampleLineProfileBySurfaceFunc(nullptr);
        // Documents close before the class descriptor is deleted, because a drawing may still hold
        // lines of that class.
        acDocManager->closeAll();
        if (m_registered && acrxClassDictionary->at(L"VdDbGeologySampleLine") != nullptr)
            deleteAcRxClass(VdDbGeologySampleLine::desc());
        GeologyTest::TearDown();
    }

    AcDbObjectId addData(const AcDbObjectId& borehole)
    {
        auto* data = new VdDbGeologyExtendedData(site, lineId);
        data->boreholeAppend(borehole);
        data->setSurfaceName(L"Рельеф");
        const AcDbObjectId id = addToModelSpace(data);
        // The data is linked only once it has an id: after updateReferences the line answers this
        // id as its extended data.
        AcDbObjectPointer<VdDbGeologyExtendedData> open(id, AcDb::kForWrite);
        open->updateReferences();
        return id;
    }

    AcDbObjectId site;
    AcDbObjectId lineId;

private:
    bool m_registered = false;
};

TEST_F(SampleLineTest, ItsExtendedDataTakesTheGroundLineFromTheProvider)
{
    const AcDbObjectId borehole = addBorehole(site, L"1", AcGePoint3d(5.0, -1.0, 120.0));
    const AcDbObjectId id = addData(borehole);
    {
        AcDbObjectPointer<VdDbGeologySampleLine> line(lineId, AcDb::kForRead);
        EXPECT_EQ(line->geologyExtendedDataId(), id);
    }
    AcDbObjectPointer<VdDbGeologyExtendedData> data(id, AcDb::kForRead);
    EXPECT_EQ(data->sampleObjectType(), VdDbGeologyExtendedData::kSampleObjectGeologySampleLine);
    EXPECT_STREQ(data->sampleObjectName(), L"Разрез 1-1");
    // The line runs along +x, so y = -1 lies to the right of travel and gives a positive offset of
    // 1.
    const AcGePoint2d so = data->stationOffset(AcGePoint2d(5.0, -1.0));
    EXPECT_NEAR(so.x, 5.0, 1e-9);
    EXPECT_NEAR(so.y, 1.0, 1e-9);
    // No provider: no ground line, the mouth elevation.
    AcArray<AcGePoint2d> ground;
    EXPECT_EQ(data->getSectionProfile(ground), 0);
    EXPECT_NEAR(data->boreholeElevation(0, 0), 120.0, 1e-12);
    // With the provider: 100 + 10 x 5 / 20 at station 5.
    vdgoSetGeologyGetSampleLineProfileBySurfaceFunc(groundLine);
    g_providerCalls = 0;
    EXPECT_NEAR(data->boreholeElevation(0, 0), 102.5, 1e-9);
    // One elevation query asks the provider once; the earlier calls ran without a provider and
    // count nothing.
    EXPECT_EQ(g_providerCalls, 1);
}

TEST_F(SampleLineTest, ErasingTakesItsExtendedDataAndViewsBothWays)
{
    const AcDbObjectId data = addData(AcDbObjectId::kNull);
    const AcDbObjectId view = addElement(AcDbObjectId::kNull, L"Окно");
    {
        AcDbObjectPointer<VdDbGeologySampleLine> line(lineId, AcDb::kForWrite);
        line->viewAppend(view);
        line->updateReferences();
    }
    // Packs the site's line count, its extended data count and an erased mark for data and view
    // into one string: "11--" is one of each with both alive. Passing true lets erased objects
    // open, and everything closes on return, so the next write open is not blocked.
    const auto state = [&]()
    {
        AcDbObjectPointer<VdDbGeologySite> open(site, AcDb::kForRead);
        AcDbObjectPointer<AcDbObject> d(data, AcDb::kForRead, true);
        AcDbObjectPointer<AcDbObject> v(view, AcDb::kForRead, true);
        return std::to_string(open->sampleLineCount()) + std::to_string(open->extendedDataCount()) +
               (d->isErased() ? "e" : "-") + (v->isErased() ? "e" : "-");
    };
    EXPECT_EQ(state(), "11--");
    {
        AcDbObjectPointer<VdDbGeologySampleLine> line(lineId, AcDb::kForWrite);
        ASSERT_EQ(line->erase(), Acad::eOk);
    }
    EXPECT_EQ(state(), "00ee");
    {
        AcDbObjectPointer<VdDbGeologySampleLine> line(lineId, AcDb::kForWrite, true);
        ASSERT_EQ(line->erase(false), Acad::eOk);
    }
    EXPECT_EQ(state(), "11--");
    // Erased with the site, the line leaves the site's list alone.
    {
        AcDbObjectPointer<VdDbGeologySite> open(site, AcDb::kForWrite);
        ASSERT_EQ(open->erase(), Acad::eOk);
    }
    AcDbObjectPointer<VdDbGeologySite> open(site, AcDb::kForRead, true);
    // The count stays 1 here, whereas erasing the line by itself above brought it to 0.
    EXPECT_EQ(open->sampleLineCount(), 1);
    AcDbObjectPointer<VdDbGeologySampleLine> line(lineId, AcDb::kForRead, true);
    EXPECT_TRUE(line->isErased());
}
} // namespace vdDbGeologySampleLineTest
