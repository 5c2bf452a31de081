// The geology sample line's geometry and links: length, middle point and directions, name
// parts, view names, the line rebuilt from its extended data, the site it belongs to, its
// filing through version 4 and the older versions 1 to 3, and the sample point record.
#include "GeologyTestSupport.h"

#include "VdDbGeologyExtendedData.h"
#include "VdDbGeologySampleLine.h"
#include "VdRsAlignmentPlan.h"
#include "VdRsGeologySamplePoint.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbPolyline.h"
#include "db/DwgMemoryFiler.h"
#include "rx/AcRxDictionary.h"
#include "rx/acrxRegistry.h"

#include <cstdint>
#include <vector>

namespace vdDbGeologySampleLineFilingTest
{
AcGePoint2dArray points(std::initializer_list<AcGePoint2d> list)
{
    AcGePoint2dArray array;
    for (const AcGePoint2d& p : list)
        array.append(p);
    return array;
}

class SampleLineFilingTest : public GeologyTest
{
protected:
    void SetUp() override
    {
        GeologyTest::SetUp();
        m_registered = acrxClassDictionary->at(L"VdDbGeologySampleLine") == nullptr;
        if (m_registered)
        {
            VdDbGeologySampleLine::rxInit();
            acrxBuildClassHierarchy();
        }
        site = addSite();
    }
    void TearDown() override
    {
        acDocManager->closeAll();
        if (m_registered && acrxClassDictionary->at(L"VdDbGeologySampleLine") != nullptr)
            deleteAcRxClass(VdDbGeologySampleLine::desc());
        GeologyTest::TearDown();
    }

    AcDbObjectId addLine(const AcGePoint2dArray& vertices, const wchar_t* name = L"Разрез 1-1")
    {
        auto* line = new VdDbGeologySampleLine;
        line->setVertices(vertices);
        line->setName(name);
        const AcDbObjectId id = addToModelSpace(line);
        AcDbObjectPointer<VdDbGeologySampleLine> open(id, AcDb::kForWrite);
        open->setGeologySiteId(site);
        return id;
    }

    AcDbObjectId site;

private:
    bool m_registered = false;
};

// Lengths and points against a hand computation: segments of 10 and 90 put the middle at the
// middle vertex, not at distance 50; a two-vertex line has its middle halfway.
TEST_F(SampleLineFilingTest, LengthMiddleAndDirections)
{
    VdDbGeologySampleLine bent;
    bent.setVertices(points({{0.0, 0.0}, {10.0, 0.0}, {10.0, 90.0}}));
    EXPECT_EQ(bent.isValid(), 1);
    EXPECT_NEAR(bent.length(), 100.0, 1e-9);
    EXPECT_EQ(bent.middlePoint(), AcGePoint2d(10.0, 0.0));
    EXPECT_EQ(bent.startPoint(), AcGePoint2d(0.0, 0.0));
    EXPECT_EQ(bent.endPoint(), AcGePoint2d(10.0, 90.0));
    EXPECT_TRUE(bent.startDirection().isParallelTo(AcGeVector2d(1.0, 0.0)));
    EXPECT_TRUE(bent.endDirection().isParallelTo(AcGeVector2d(0.0, 1.0)));

    VdDbGeologySampleLine straight;
    straight.setVertices(points({{1000000.0, 2000000.0}, {1000030.0, 2000040.0}}));
    EXPECT_NEAR(straight.length(), 50.0, 1e-9);
    EXPECT_EQ(straight.middlePoint(), AcGePoint2d(1000015.0, 2000020.0));
    EXPECT_TRUE(straight.middleDirection().isCodirectionalTo(AcGeVector2d(3.0, 4.0)));
    // Station and offset: 25 along, 5 to the right of travel.
    const AcGePoint2d right = AcGePoint2d(1000015.0, 2000020.0) + AcGeVector2d(4.0, -3.0);
    const AcGePoint2d so = straight.stationOffset(right);
    EXPECT_NEAR(so.x, 25.0, 1e-6);
    EXPECT_NEAR(so.y, 5.0, 1e-6);
    const AcGePoint2d back = straight.pointLocation(so);
    EXPECT_NEAR(back.x, right.x, 1e-6);
    EXPECT_NEAR(back.y, right.y, 1e-6);

    // The array keeps what it held: the vertices are appended.
    AcGePoint3dArray section;
    section.append(AcGePoint3d(-1.0, -1.0, -1.0));
    EXPECT_EQ(straight.getSampleLineForSection(section), 1);
    ASSERT_EQ(section.length(), 3);
    EXPECT_EQ(section[2], AcGePoint3d(1000030.0, 2000040.0, 0.0));

    VdDbGeologySampleLine single;
    single.setVertices(points({{5.0, 5.0}}));
    EXPECT_EQ(single.isValid(), 0);
    EXPECT_EQ(single.length(), 0.0);
    EXPECT_EQ(single.middlePoint(), AcGePoint2d(0.0, 0.0));
    EXPECT_EQ(single.endPoint(), AcGePoint2d(0.0, 0.0));
    EXPECT_EQ(single.startDirection(), AcGeVector2d(1.0, 0.0));
    AcGePoint2dArray none;
    EXPECT_EQ(single.getSampleLineForSection(none), 0);
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(SampleLineFilingTest, NameParts)
{
    struct Case
    {
        const wchar_t* name;
        int result;
        const wchar_t* first;
        const wchar_t* second;
    };
    const Case cases[] = {
        {L"СК-12-А", 1, L"СК", L"12-А"},
        {L"-5", 1, L"", L"5"},
        {L"Разрез", 0, L"unchanged", L"unchanged"},
    };
    for (const Case& c : cases)
    {
        VdDbGeologySampleLine line;
        line.setName(c.name);
        CString first = L"unchanged";
        CString second = L"unchanged";
        EXPECT_EQ(line.splitName(first, second), c.result) << c.name;
        EXPECT_EQ(first, CString(c.first));
        EXPECT_EQ(second, CString(c.second));
    }
}

// Views named Разрез and разрез (1): the next free name is Разрез (2); a name no view carries
// comes back unchanged. Only views that open count; the kind-7 children are the views.
TEST_F(SampleLineFilingTest, ViewNamesAndChildren)
{
    const AcDbObjectId lineId = addLine(points({{0.0, 0.0}, {10.0, 0.0}}));
    const AcDbObjectId first = addElement(AcDbObjectId::kNull, L"Разрез");
    const AcDbObjectId second = addElement(AcDbObjectId::kNull, L"разрез (1)");
    AcDbObjectPointer<VdDbGeologySampleLine> line(lineId, AcDb::kForWrite);
    line->viewAppend(first);
    line->viewAppend(second);
    line->viewAppend(first);
    EXPECT_EQ(line->viewCount(), 2);
    EXPECT_EQ(line->viewIsNameExist(L"РАЗРЕЗ"), 1);
    EXPECT_EQ(line->viewNextName(L"Разрез"), CString(L"Разрез (2)"));
    EXPECT_EQ(line->viewNextName(L"Профиль"), CString(L"Профиль"));
    AcDbObjectIdArray children;
    children.append(lineId);
    EXPECT_EQ(line->getChildObjects(VdGo::kObjectSectionView, children), 1);
    EXPECT_EQ(children.length(), 2);
    EXPECT_EQ(line->getChildObjects(VdGo::kObjectBorehole, children), 0);
    EXPECT_TRUE(children.isEmpty());
}

// An extended data listing B3, B1, B2 gives the polyline B3-B1-B2; an erased borehole is left
// out and the others keep their order.
TEST_F(SampleLineFilingTest, RebuiltThroughTheBoreholesInTheirOrder)
{
    const AcDbObjectId lineId = addLine(points({}));
    const AcDbObjectId b1 = addBorehole(site, L"B1", AcGePoint3d(10.0, 0.0, 100.0));
    const AcDbObjectId b2 = addBorehole(site, L"B2", AcGePoint3d(20.0, 5.0, 101.0));
    const AcDbObjectId b3 = addBorehole(site, L"B3", AcGePoint3d(0.0, 0.0, 99.0));
    auto* data = new VdDbGeologyExtendedData(site, lineId);
    for (const AcDbObjectId& id : {b3, b1, b2})
        data->boreholeAppend(id);
    const AcDbObjectId dataId = addToModelSpace(data);
    {
        AcDbObjectPointer<VdDbGeologySampleLine> line(lineId, AcDb::kForWrite);
        line->setGeologyExtendedDataId(dataId);
        line->updateLine();
        AcGePoint2dArray vertices;
        ASSERT_EQ(line->getSampleLineForSection(vertices), 1);
        ASSERT_EQ(vertices.length(), 3);
        EXPECT_EQ(vertices[0], AcGePoint2d(0.0, 0.0));
        EXPECT_EQ(vertices[1], AcGePoint2d(10.0, 0.0));
        EXPECT_EQ(vertices[2], AcGePoint2d(20.0, 5.0));
    }
    {
        AcDbObjectPointer<VdDbGeologyBorehole> borehole(b1, AcDb::kForWrite);
        ASSERT_EQ(borehole->erase(), Acad::eOk);
    }
    AcDbObjectPointer<VdDbGeologySampleLine> line(lineId, AcDb::kForWrite);
    line->updateLine();
    EXPECT_EQ(line->vertexCount(), 2);
    EXPECT_EQ(line->endPoint(), AcGePoint2d(20.0, 5.0));
    line->setGeologyExtendedDataId(AcDbObjectId::kNull);
    line->updateLine();
    EXPECT_EQ(line->vertexCount(), 0);
}

// Moving a line to another site takes it out of the first site's list.
TEST_F(SampleLineFilingTest, ANewSiteTakesTheLineFromThePrevious)
{
    const AcDbObjectId lineId = addLine(points({{0.0, 0.0}, {10.0, 0.0}}));
    const AcDbObjectId other = addSite(L"Площадка 2");
    {
        AcDbObjectPointer<VdDbGeologySampleLine> line(lineId, AcDb::kForWrite);
        line->setGeologySiteId(other);
    }
    for (const auto& [id, count] : {std::pair{site, 0}, std::pair{other, 1}})
    {
        AcDbObjectPointer<VdDbGeologySite> open(id, AcDb::kForRead);
        EXPECT_EQ(open->sampleLineCount(), count);
    }
}

// Every field files and reads back, copies carry the links and vertices; a newer version, an
// oversized view count or a record cut short change nothing.
TEST_F(SampleLineFilingTest, VersionFourRoundTripAndRefusedRecords)
{
    const AcDbObjectId lineId = addLine(points({{0.0, 0.0}, {10.0, 0.0}, {1234567.5, 7654321.25}}));
    const AcDbObjectId view = addElement(AcDbObjectId::kNull, L"Разрез");
    std::vector<std::uint8_t> bytes;
    {
        AcDbObjectPointer<VdDbGeologySampleLine> line(lineId, AcDb::kForWrite);
        line->viewAppend(view);
        line->setLabelStyleId(site);
        line->setGeologyExtendedDataId(view);
        bytes = filed(*line.object());
    }
    const AcDbObjectId targetId = addLine(points({{5.0, 5.0}, {6.0, 6.0}}), L"Другая");
    AcDbObjectPointer<VdDbGeologySampleLine> target(targetId, AcDb::kForWrite);
    ASSERT_EQ(readInto(*target.object(), bytes), Acad::eOk);
    EXPECT_EQ(target->vertexCount(), 3);
    EXPECT_EQ(target->endPoint(), AcGePoint2d(1234567.5, 7654321.25));
    EXPECT_EQ(target->labelStyleId(), site);
    EXPECT_EQ(target->geologyExtendedDataId(), view);
    EXPECT_EQ(target->viewCount(), 1);
    EXPECT_EQ(filed(*target.object()), bytes);

    AcDbObjectPointer<VdDbGeologySampleLine> source(lineId, AcDb::kForRead);
    std::unique_ptr<AcRxObject> clone(source->clone());
    auto* copy = VdDbGeologySampleLine::cast(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), CString(L"Разрез 1-1"));
    EXPECT_EQ(copy->vertexCount(), 3);
    EXPECT_EQ(copy->geologySiteId(), site);
    EXPECT_EQ(copy->labelStyleId(), site);
    source.close();

    // The version follows the styled entity's record.
    vdhost::DwgMemoryFiler base(AcDb::kFileFiler, db);
    target->VdDbStyleEntity::dwgOutFields(&base);
    const size_t at = base.bytes().size();
    const std::vector<std::uint8_t> before = filed(*target.object());
    std::vector<std::uint8_t> newer = bytes;
    newer[at + 1] = 5; // a tag byte, then the version's payload
    EXPECT_EQ(readInto(*target.object(), newer), static_cast<Acad::ErrorStatus>(301));
    EXPECT_EQ(filed(*target.object()), before);
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.end() - 3);
    EXPECT_NE(readInto(*target.object(), cut), Acad::eOk);
    EXPECT_EQ(filed(*target.object()), before);
}

// A line stored in version 3 (the old layout with sample points, section, sample object,
// profile, plan, surface and recalculation flag) keeps its views and label style, fills the
// legacy fields, has no extended data, and saves as version 4. Versions 1 and 2 lack the flag
// (and 1 the surface).
TEST_F(SampleLineFilingTest, OlderVersionsFillTheLegacyFields)
{
    const AcDbObjectId lineId = addLine(points({{0.0, 0.0}, {10.0, 0.0}}));
    const AcDbObjectId borehole = addBorehole(site, L"B1", AcGePoint3d(0.0, 0.0, 100.0));
    const AcDbObjectId view = addElement(AcDbObjectId::kNull, L"Разрез");
    for (Adesk::UInt32 version : {1u, 2u, 3u})
    {
        SCOPED_TRACE(version);
        AcDbObjectPointer<VdDbGeologySampleLine> line(lineId, AcDb::kForWrite);
        vdhost::DwgMemoryFiler stream(AcDb::kFileFiler, db);
        line->VdDbStyleEntity::dwgOutFields(&stream);
        stream.writeUInt32(version);
        stream.writeHardPointerId(site);
        AcDbPolyline polyline;
        for (unsigned int i = 0; i < 3; ++i)
            polyline.addVertexAt(i, AcGePoint2d(i * 5.0, i * 1.0));
        stream.writeUInt32(3);
        polyline.dwgOutFields(&stream);
        stream.writeInt32(2);
        for (int i = 0; i < 2; ++i)
        {
            VdRsGeologySamplePoint point;
            point.setType(i == 0 ? VdGo::kSamplePointBorehole : VdGo::kSamplePointCoordinate);
            point.setBoreholeId(i == 0 ? borehole : AcDbObjectId::kNull);
            point.dwgOutFields(&stream);
        }
        stream.writeHardPointerId(view); // the section
        stream.writeInt32(1);
        stream.writeHardPointerId(view);
        stream.writeHardPointerId(site); // the label style
        stream.writeInt32(1);
        stream.writeHardPointerId(borehole); // the sample object
        stream.writeHardPointerId(site);     // the profile
        VdRsAlignmentPlan().dwgOutFields(&stream);
        if (version >= 2)
            stream.writeString(L"Рельеф");
        if (version >= 3)
            stream.writeBoolean(false);

        line->setGeologyExtendedDataId(site);
        ASSERT_EQ(readInto(*line.object(), stream.bytes()), Acad::eOk);
        EXPECT_EQ(line->vertexCount(), 3);
        EXPECT_EQ(line->endPoint(), AcGePoint2d(10.0, 2.0));
        EXPECT_EQ(line->viewCount(), 1);
        EXPECT_EQ(line->labelStyleId(), site);
        EXPECT_TRUE(line->geologyExtendedDataId().isNull());
        ASSERT_EQ(line->legacyBoreholeIds().length(), 2);
        EXPECT_EQ(line->legacyBoreholeIds()[0], borehole);
        EXPECT_TRUE(line->legacyBoreholeIds()[1].isNull());
        EXPECT_EQ(line->legacySectionId(), view);
        EXPECT_EQ(line->legacySampleObjectType(), 1);
        EXPECT_EQ(line->legacySampleObjectId(), borehole);
        EXPECT_EQ(line->legacyProfileId(), site);
        EXPECT_EQ(line->legacySurfaceName(), CString(version >= 2 ? L"Рельеф" : L""));
        EXPECT_EQ(line->legacyRecalculate(), version >= 3 ? 0 : 1);

        // Saved again: version 4, read back the same, no legacy item written.
        const std::vector<std::uint8_t> saved = filed(*line.object());
        vdhost::DwgMemoryFiler base(AcDb::kFileFiler, db);
        line->VdDbStyleEntity::dwgOutFields(&base);
        EXPECT_EQ(saved[base.bytes().size() + 1], 4);
        ASSERT_EQ(readInto(*line.object(), saved), Acad::eOk);
        EXPECT_EQ(filed(*line.object()), saved);
    }
}

// A type 2 point keeps its line when its coordinate changes; its position is the coordinate
// with its elevation; a borehole point that does not open has none; a newer record is
// refused unchanged.
TEST_F(SampleLineFilingTest, SamplePointRecord)
{
    const AcDbObjectId lineId = addLine(points({{0.0, 0.0}, {10.0, 0.0}}));
    AcDbObjectPointer<VdDbGeologySampleLine> line(lineId, AcDb::kForWrite);
    VdRsGeologySamplePoint point(line.object());
    point.setType(VdGo::kSamplePointCoordinateFixed);
    point.setCoordinate(AcGePoint2d(4.0, 0.0));
    point.setElevation(98.5);
    EXPECT_EQ(line->vertexCount(), 2);
    EXPECT_EQ(point.position(), AcGePoint3d(4.0, 0.0, 98.5));
    EXPECT_NEAR(point.station(), 4.0, 1e-9);
    EXPECT_EQ(point.ownerSampleLine(), line.object());

    VdRsGeologySamplePoint copy(point);
    EXPECT_EQ(copy.ownerDbObject(), nullptr);
    EXPECT_EQ(copy.station(), -1e20);
    copy.setType(VdGo::kSamplePointBorehole);
    EXPECT_EQ(copy.position(), AcGePoint3d(-1e20, -1e20, 0.0));

    vdhost::DwgMemoryFiler newer;
    newer.writeUInt32(2);
    newer.rewind();
    VdRsGeologySamplePoint free;
    free.setElevation(3.0);
    EXPECT_EQ(free.dwgInFields(&newer), static_cast<Acad::ErrorStatus>(301));
    EXPECT_EQ(free.elevation(), 3.0);
}
} // namespace vdDbGeologySampleLineFilingTest
