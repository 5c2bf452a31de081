// The vertical-geometry band editing entity over a profile with PVIs at stations 0, 100 and 200,
// grades +2 % then -1 %, in a view of horizontal scale 0.5 and vertical scale 5 whose frame
// starts at (100, 200): the strip under the frame, the cells of the one interior PVI (the rising
// tangent before it with its grade as text, the falling one after it), their markers and
// colours, the marker table, sub-entities by marker, filing, and the class record that the
// module does not register at load.

#include "ProfileViewTestSupport.h"

#include "VdDbProfileViewBandEditVG.h"
#include "vdpfFunctions.h"

#include "db/AcDbFullSubentPath.h"
#include "db/AcDbGripData.h"
#include "ge/AcGePlane.h"
#include "rx/AcRxClass.h"

#include <climits>
#include <memory>
#include <string>

namespace vdDbProfileViewBandEditVGTest
{
namespace
{
using BandEdit = VdDbProfileViewBandEditVG;
constexpr double kH = 0.5;
constexpr double kV = 5.0;
const AcGePoint3d kPosition(100.0, 200.0, 0.0);

// The drawing x of a station and the strip's bottom and top.
double xOf(double station)
{
    return kPosition.x + (station + 10.0) * kH;
}
constexpr double kY0 = 190.0;
constexpr double kY1 = 200.0;

void expectSegment(const vdhost::GiPrimitive& primitive, double x1, double y1, double x2, double y2)
{
    ASSERT_EQ(primitive.kind, vdhost::GiPrimitive::kPolyline);
    ASSERT_EQ(primitive.points.size(), 2u);
    EXPECT_NEAR(primitive.points[0].x, x1, 1e-9);
    EXPECT_NEAR(primitive.points[0].y, y1, 1e-9);
    EXPECT_NEAR(primitive.points[1].x, x2, 1e-9);
    EXPECT_NEAR(primitive.points[1].y, y2, 1e-9);
}

class BandEditVGTest : public ProfileViewTest
{
protected:
    void SetUp() override
    {
        ProfileViewTest::SetUp();
        // The module leaves the class to its users.
        ASSERT_EQ(acrxClassDictionary->at(L"VdDbProfileViewBandEditVG"), nullptr);
        BandEdit::rxInit();
        acrxBuildClassHierarchy();
    }
    void TearDown() override
    {
        ProfileViewTest::TearDown();
        if (acrxClassDictionary->at(L"VdDbProfileViewBandEditVG") != nullptr)
            deleteAcRxClass(BandEdit::desc());
    }
    // The band entity bound to a view (stations -10 to 300) and the profile.
    AcDbObjectId addBand(std::initializer_list<AcGePoint2d> pvis)
    {
        m_viewId = addView(kH, kV, kPosition, -10.0, 90.0, 300.0, 110.0);
        m_profileId = addProfile(pvis);
        auto* band = new BandEdit;
        band->setData(m_viewId, m_profileId);
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, band), Acad::eOk);
        band->close();
        return id;
    }
    AcDbObjectId m_viewId;
    AcDbObjectId m_profileId;
};

TEST_F(BandEditVGTest, RegisteredByItsOwnInitAsAStyledEntity)
{
    AcRxClass* cls = BandEdit::desc();
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(std::wstring(cls->name()), L"VdDbProfileViewBandEditVG");
    EXPECT_EQ(std::wstring(cls->myParent()->name()), L"VdDbStyleEntity");
    EXPECT_EQ(std::wstring(cls->dxfName()), L"VDDBPROFILEVIEWBANDEDITVG");
    EXPECT_EQ(cls->proxyFlags(), 0);
    const std::unique_ptr<AcRxObject> made(cls->create());
    EXPECT_NE(BandEdit::cast(made.get()), nullptr);
}

TEST_F(BandEditVGTest, StripAndTheCellsOfTheInteriorPVI)
{
    const AcDbObjectId id = addBand({{0.0, 100.0}, {100.0, 102.0}, {200.0, 101.0}});
    AcDbObjectPointer<BandEdit> band(id, AcDb::kForRead);
    const vdhost::GiDisplayList list = drawnEntity(*band);
    ASSERT_GE(list.size(), 7u);
    // The strip: four sides under the neutral marker, in the entity's colour.
    expectSegment(list[0], xOf(-10.0), kY0, xOf(-10.0), kY1);
    expectSegment(list[1], xOf(-10.0), kY1, xOf(300.0), kY1);
    expectSegment(list[2], xOf(300.0), kY1, xOf(300.0), kY0);
    expectSegment(list[3], xOf(300.0), kY0, xOf(-10.0), kY0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(list[i].traits.marker, INT_MIN);

    // Cell A: rising from station 0 to 100, red, marker 1.
    expectSegment(list[4], xOf(0.0), kY0, xOf(100.0), kY1);
    EXPECT_EQ(list[4].traits.marker, 1);
    EXPECT_EQ(list[4].traits.color.colorIndex(), 1);
    // Its grade as text, white, marker 2, at the cell's top left.
    std::size_t k = 5;
    std::wstring shown;
    for (; k < list.size() && list[k].kind == vdhost::GiPrimitive::kText; ++k)
    {
        EXPECT_EQ(list[k].traits.marker, 2);
        EXPECT_EQ(list[k].traits.color.colorIndex(), 7);
        EXPECT_LE(list[k].points.empty() ? 0.0 : list[k].points[0].y, kY1);
        shown += list[k].text;
    }
    EXPECT_EQ(shown, std::wstring(static_cast<const wchar_t*>(vdpfGradeToString(0.02, 0))));
    EXPECT_NE(shown, L"12.22");
    // Cell B: falling from 100 to 200, red, marker 3.
    ASSERT_EQ(list.size(), k + 1);
    expectSegment(list[k], xOf(100.0), kY1, xOf(200.0), kY0);
    EXPECT_EQ(list[k].traits.marker, 3);
    EXPECT_EQ(list[k].traits.color.colorIndex(), 1);

    // The marker table: lines kind 0, the text kind 2.
    BandEdit::GsMarkerData data;
    ASSERT_TRUE(band->gsMarkerData(1, data));
    EXPECT_EQ(data.kind, 0);
    EXPECT_EQ(data.marker, 1);
    ASSERT_TRUE(band->gsMarkerData(2, data));
    EXPECT_EQ(data.kind, 2);
    ASSERT_TRUE(band->gsMarkerData(3, data));
    EXPECT_EQ(data.kind, 0);
    EXPECT_FALSE(band->gsMarkerData(4, data));
}

TEST_F(BandEditVGTest, RisingTangentsBetweenInteriorPVIsAreDrawnTwiceLevelOnesAtMidHeight)
{
    // Grades +2 %, +3 %, 0: PVI 1 gives A (rising, 2 markers) and B (rising, 1); PVI 2 gives A
    // (rising, 2) and B (level, 1).
    const AcDbObjectId id = addBand({{0.0, 100.0}, {100.0, 102.0}, {200.0, 105.0}, {280.0, 105.0}});
    AcDbObjectPointer<BandEdit> band(id, AcDb::kForRead);
    const vdhost::GiDisplayList list = drawnEntity(*band);
    std::vector<const vdhost::GiPrimitive*> lines;
    for (std::size_t i = 4; i < list.size(); ++i)
        if (list[i].kind == vdhost::GiPrimitive::kPolyline)
            lines.push_back(&list[i]);
    ASSERT_EQ(lines.size(), 4u);
    expectSegment(*lines[1], xOf(100.0), kY0, xOf(200.0), kY1);
    EXPECT_EQ(lines[1]->traits.marker, 3);
    expectSegment(*lines[2], xOf(100.0), kY0, xOf(200.0), kY1);
    EXPECT_EQ(lines[2]->traits.marker, 4);
    expectSegment(*lines[3], xOf(200.0), 195.0, xOf(280.0), 195.0);
    EXPECT_EQ(lines[3]->traits.marker, 6);
    // The second text shows +3 %.
    std::wstring texts;
    for (std::size_t i = 4; i < list.size(); ++i)
        if (list[i].kind == vdhost::GiPrimitive::kText && list[i].traits.marker == 5)
            texts += list[i].text;
    EXPECT_EQ(texts, std::wstring(static_cast<const wchar_t*>(vdpfGradeToString(0.03, 0))));
}

TEST_F(BandEditVGTest, FewPVIsOrMissingObjectsDrawTheStripOrNothing)
{
    const AcDbObjectId two = addBand({{0.0, 100.0}, {100.0, 102.0}});
    EXPECT_EQ(drawnEntity(*AcDbObjectPointer<BandEdit>(two, AcDb::kForRead)).size(), 4u);
    BandEdit loose;
    EXPECT_TRUE(drawnEntity(loose).empty());
    loose.setData(m_viewId, AcDbObjectId());
    EXPECT_TRUE(drawnEntity(loose).empty());
}

TEST_F(BandEditVGTest, CellsAnswerSubentitiesByMarkerTheStripNone)
{
    const AcDbObjectId id = addBand({{0.0, 100.0}, {100.0, 102.0}, {200.0, 101.0}});
    AcDbObjectPointer<BandEdit> band(id, AcDb::kForWrite);
    drawnEntity(*band);
    int count = -1;
    AcDbFullSubentPath* paths = nullptr;
    EXPECT_EQ(band->getSubentPathsAtGsMarker(AcDb::kEdgeSubentType, INT_MIN, AcGePoint3d(), AcGeMatrix3d(),
                                             count, paths),
              Acad::eInvalidInput);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(paths, nullptr);
    EXPECT_EQ(
        band->getSubentPathsAtGsMarker(AcDb::kEdgeSubentType, 0, AcGePoint3d(), AcGeMatrix3d(), count, paths),
        Acad::eInvalidInput);
    ASSERT_EQ(
        band->getSubentPathsAtGsMarker(AcDb::kEdgeSubentType, 3, AcGePoint3d(), AcGeMatrix3d(), count, paths),
        Acad::eOk);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(paths[0].objectIds().last(), id);
    EXPECT_EQ(paths[0].subentId().type(), AcDb::kClassSubentType);
    EXPECT_EQ(paths[0].subentId().typeClass(), BandEdit::desc());
    EXPECT_EQ(paths[0].subentId().index(), 3);
    AcDbGsMarkerArray markers;
    ASSERT_EQ(band->getGsMarkersAtSubentPath(paths[0], markers), Acad::eOk);
    ASSERT_EQ(markers.length(), 1);
    EXPECT_EQ(markers[0], 3);

    // Cells have no grips; moving or deleting them changes nothing.
    AcDbFullSubentPathArray selected;
    selected.append(paths[0]);
    AcDbGripDataPtrArray grips;
    EXPECT_EQ(band->getGripPointsAtSubentPath(paths[0], grips, 1.0, 5, AcGeVector3d::kZAxis, 0),
              Acad::eNotApplicable);
    EXPECT_TRUE(grips.isEmpty());
    EXPECT_EQ(band->moveGripPointsAtSubentPaths(selected, AcDbVoidPtrArray(), AcGeVector3d(1.0, 0.0, 0.0), 0),
              Acad::eOk);
    EXPECT_EQ(band->deleteSubentPaths(selected), Acad::eOk);
    EXPECT_EQ(band->viewId(), m_viewId);
    delete[] paths;

    EXPECT_FALSE(band->isPlanar());
    AcGePlane plane;
    AcDb::Planarity planarity = AcDb::kPlanar;
    EXPECT_EQ(band->getPlane(plane, planarity), Acad::eNotApplicable);
}

TEST_F(BandEditVGTest, FilingKeepsBothIdsVersionZeroNoneNewerRefused)
{
    const AcDbObjectId id = addBand({{0.0, 100.0}, {100.0, 102.0}, {200.0, 101.0}});
    AcDbObjectPointer<BandEdit> band(id, AcDb::kForRead);
    // Read into a second resident entity, so that the ids are of the same drawing.
    auto* copy = new BandEdit;
    AcDbObjectId copyId;
    ASSERT_EQ(db->addAcDbObject(copyId, copy), Acad::eOk);
    BandEdit& read = *copy;
    ASSERT_EQ(readBytes(read, filedBytes(*band)), Acad::eOk);
    EXPECT_EQ(read.viewId(), m_viewId);
    EXPECT_EQ(read.profileId(), m_profileId);
    EXPECT_EQ(filedBytes(read), filedBytes(*band));
    copy->close();

    const auto record = [&](Adesk::UInt32 version)
    {
        vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
        EXPECT_EQ(band->VdDbStyleEntity::dwgOutFields(&filer), Acad::eOk);
        filer.writeUInt32(version);
        if (version != 0)
        {
            filer.writeHardPointerId(AcDbHardPointerId(m_viewId));
            filer.writeHardPointerId(AcDbHardPointerId(m_profileId));
        }
        return filer.bytes();
    };
    BandEdit old;
    ASSERT_EQ(readBytes(old, record(0)), Acad::eOk);
    EXPECT_TRUE(old.viewId().isNull());
    EXPECT_TRUE(old.profileId().isNull());

    BandEdit target;
    target.setData(m_profileId, m_viewId);
    const std::vector<std::uint8_t> before = filedBytes(target);
    EXPECT_EQ(readBytes(target, record(2)), Acad::eMakeMeProxy);
    EXPECT_EQ(filedBytes(target), before);
    // Cut short: refused, nothing changed.
    std::vector<std::uint8_t> cut = record(1);
    cut.resize(cut.size() - 4);
    EXPECT_NE(readBytes(target, cut), Acad::eOk);
    EXPECT_EQ(filedBytes(target), before);
}
} // namespace
} // namespace vdDbProfileViewBandEditVGTest
