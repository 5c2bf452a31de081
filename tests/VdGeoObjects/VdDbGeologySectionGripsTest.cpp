// A geological section in the profile views of its alignment: its drawing there (nothing in a
// view that does not show geology, every line inside the view's frame, a bottom line broken at
// its gap, no strata while not correct, explode); and its grips: which nodes get which grip, a view with breaks passed over while the others keep theirs, the thickness rule of a
// borehole-element drag against the boundaries as drawn (from the ground at the borehole), its
// write-back, a drag that leaves the view, and object snap on the network's lines.

#include "GeologyTestSupport.h"

#include "VdDbAlignment.h"
#include "VdDbGeologyExtendedData.h"
#include "VdDbGeologySection.h"
#include "VdDbGeologySectionStyle.h"
#include "VdDbProfile.h"
#include "VdDbProfileView.h"
#include "VdRsDisplayStyle.h"
#include "VdRsEntityTangent.h"
#include "VdRsGeologyBoreholeElement.h"
#include "VdRsGeologySectionPoint.h"

#include "VdRsGeologySectionLabelSet.h"

#include "db/AcDbGripData.h"
#include "db/AcGeDwgIO.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <cmath>

namespace vdDbGeologySectionGripsTest
{
constexpr VdGo::SectionDrawMode kMain = VdGo::kSectionDrawModeMain;

// A section along an alignment on the x axis through two boreholes whose mouths (151) stand
// 1 above the ground line (150): layers 2, 3 and 4 thick. Profile views of the alignment
// show stations 0 to 200 and elevations 120 to 160 at scale 1 from the origin.
class GripsTest : public GeologyTest
{
protected:
    void SetUp() override
    {
        GeologyTest::SetUp();
        site = addSite();
        const AcDbObjectId a = addElement(site, L"1"), b = addElement(site, L"2"), c = addElement(site, L"3");
        auto* alignment = new VdDbAlignment;
        ASSERT_EQ(alignment->plan().append(new VdRsEntityTangent(0.0, 0.0, 200.0, 0.0)), 1);
        alignmentId = addToModelSpace(alignment);
        auto* profile = new VdDbProfile;
        profile->setAlignmentId(alignmentId);
        profile->pviAppend(0.0, 150.0);
        profile->pviAppend(200.0, 150.0);
        const AcDbObjectId profileId = addObject(profile);
        first = addBorehole(site, L"1", AcGePoint3d(20, 0, 151), {{a, 2.0}, {b, 3.0}, {c, 4.0}});
        second = addBorehole(site, L"2", AcGePoint3d(120, 0, 151), {{a, 2.0}, {b, 3.0}, {c, 4.0}});
        {
            AcDbObjectPointer<VdDbGeologySite> open(site, AcDb::kForWrite);
            ASSERT_EQ(open->analysis(), 1);
        }
        auto* data = new VdDbGeologyExtendedData(site, alignmentId);
        data->boreholeAppend(first);
        data->boreholeAppend(second);
        data->setAlignmentProfileId(profileId);
        dataId = addToModelSpace(data);
        {
            AcDbObjectPointer<VdDbGeologyExtendedData> open(dataId, AcDb::kForWrite);
            open->updateReferences();
        }
        auto* sectionStyle = new VdDbGeologySectionStyle;
        sectionStyle->setShowGripBoreholeElement(1);
        styleId = addObject(sectionStyle);
        sectionId = addToModelSpace(new VdDbGeologySection);
        AcDbObjectPointer<VdDbGeologySection> section(sectionId, AcDb::kForWrite);
        section->setGeologyExtendedDataId(dataId);
        section->setStyleId(styleId);
        ASSERT_EQ(section->analysis(1), 1);
        ASSERT_EQ(section->createPolygon(), 1);
    }

    AcDbObjectId addView(int faults)
    {
        auto* view = new VdDbProfileView;
        view->setAlignmentId(alignmentId);
        view->setScale(1.0, 1.0, 1.0);
        view->setPosition(AcGePoint3d(0, 0, 0));
        view->setStationElevation(0.0, 120.0, 200.0, 160.0);
        view->setShowGeology(1);
        view->setUseFaults(faults);
        const AcDbObjectId id = addToModelSpace(view);
        AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForWrite);
        alignment->viewAppend(id);
        return id;
    }

    struct Grips
    {
        ~Grips()
        {
            for (int i = 0; i < grips.length(); ++i)
                delete grips[i];
        }
        const VdDbGeologySection::SectionGripData& record(int i) const
        {
            return *static_cast<const VdDbGeologySection::SectionGripData*>(grips[i]->appData());
        }
        AcDbGripDataPtrArray grips;
    };

    AcDbObjectId site, alignmentId, first, second, styleId, sectionId, dataId;
};

TEST_F(GripsTest, NodesGetGripsByWhereTheyLieInEveryViewWithoutBreaks)
{
    addView(1); // split by breaks: no grips there
    addView(0);
    AcDbObjectPointer<VdDbGeologySection> section(sectionId, AcDb::kForWrite);
    Grips grips;
    ASSERT_EQ(section->getGripPoints(grips.grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    ASSERT_GT(grips.grips.length(), 0);
    int columns = 0;
    for (int i = 0; i < grips.grips.length(); ++i)
    {
        const auto& record = grips.record(i);
        EXPECT_EQ(record.reserved, 0);
        EXPECT_EQ(record.view, 1);
        const VdRsGeologySectionPoint* node = section->pointAt(record.node, kMain);
        // The grip stands where the view draws the node: the station, the elevation above the
        // view's bottom (120).
        EXPECT_NEAR(grips.grips[i]->gripPoint().x, node->station(), 1e-9);
        EXPECT_NEAR(grips.grips[i]->gripPoint().y, node->elevation() - 120.0, 1e-9);
        if (record.kind == 0)
        {
            ++columns;
            EXPECT_EQ(node->type(), VdRsGeologySectionPoint::kTypeBorehole);
            // Never the column's top.
            EXPECT_GT(record.column, 0);
            EXPECT_NEAR(node->elevation(), 150.0 - (record.column == 1 ? 2 : record.column == 2 ? 5 : 9), 1e-9);
        }
        else
        {
            EXPECT_EQ(record.column, -1);
            EXPECT_TRUE(node->boreholeId().isNull());
        }
    }
    // Three boundaries below the top of each of the two columns.
    EXPECT_EQ(columns, 6);
    section->gripStatus(AcDb::kGripsToBeDeleted);

    // Without the element-border component no grips at all.
    {
        AcDbObjectPointer<VdDbGeologySectionStyle> style(styleId, AcDb::kForWrite);
        style->display2dElementBorder()->setVisible(0);
    }
    Grips none;
    EXPECT_EQ(section->getGripPoints(none.grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eNotImplementedYet);
    EXPECT_EQ(none.grips.length(), 0);
}

// Mouth 151 but ground 150 at the borehole: layers 2, 3, 4 end at 148, 145, 141 as drawn. The
// boundary at 145 dragged to 146.2 gives 1.8 above and 5.2 below; the node stays where it is
// and the borehole takes the thicknesses when the drag is written back.
TEST_F(GripsTest, AColumnDragRecordsThicknessesAgainstTheBoundariesAsDrawn)
{
    addView(0);
    AcDbObjectPointer<VdDbGeologySection> section(sectionId, AcDb::kForWrite);
    Grips grips;
    ASSERT_EQ(section->getGripPoints(grips.grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    int chosen = -1;
    for (int i = 0; i < grips.grips.length(); ++i)
    {
        const auto& record = grips.record(i);
        const VdRsGeologySectionPoint* node = section->pointAt(record.node, kMain);
        if (record.kind == 0 && node->boreholeId() == first && std::abs(node->elevation() - 145.0) < 1e-9)
            chosen = i;
    }
    ASSERT_GE(chosen, 0);
    const AcGePoint2d before = section->pointAt(grips.record(chosen).node, kMain)->position();

    // Out of the view's frame: nothing recorded.
    AcDbVoidPtrArray data;
    data.append(grips.grips[chosen]->appData());
    ASSERT_EQ(section->moveGripPointsAt(data, AcGeVector3d(0, 500, 0), 0), Acad::eOk);
    EXPECT_EQ(section->isBoreholeElementDraging(), 0);
    // Two grips at once are refused.
    AcDbVoidPtrArray two = data;
    two.append(data[0]);
    EXPECT_EQ(section->moveGripPointsAt(two, AcGeVector3d(0, 1.2, 0), 0), Acad::eNotImplementedYet);

    ASSERT_EQ(section->moveGripPointsAt(data, AcGeVector3d(0, 1.2, 0), 0), Acad::eOk);
    EXPECT_EQ(section->isBoreholeElementDraging(), 1);
    EXPECT_EQ(section->pointAt(grips.record(chosen).node, kMain)->position(), before);
    section->gripStatus(AcDb::kGripsToBeDeleted);

    section->transformExtendedData();
    section->setBoreholeElementDraging(0);
    AcDbObjectPointer<VdDbGeologyBorehole> borehole(first, AcDb::kForRead);
    ASSERT_EQ(borehole->elementCount(), 3);
    EXPECT_NEAR(borehole->elementAt(0)->power(), 2.0, 1e-9);
    EXPECT_NEAR(borehole->elementAt(1)->power(), 1.8, 1e-9);
    EXPECT_NEAR(borehole->elementAt(2)->power(), 5.2, 1e-9);
}

TEST_F(GripsTest, TheLastBoundaryAndTargetsBeyondTheNeighbours)
{
    addView(0);
    AcDbObjectPointer<VdDbGeologySection> section(sectionId, AcDb::kForWrite);
    Grips grips;
    ASSERT_EQ(section->getGripPoints(grips.grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    const auto gripAt = [&](double elevation) {
        for (int i = 0; i < grips.grips.length(); ++i)
        {
            const VdRsGeologySectionPoint* node = section->pointAt(grips.record(i).node, kMain);
            if (grips.record(i).kind == 0 && node->boreholeId() == first &&
                std::abs(node->elevation() - elevation) < 1e-9)
                return i;
        }
        return -1;
    };
    struct Row
    {
        double from;
        double by;
        std::vector<double> powers; // after the write-back
    };
    // A middle boundary moved past a neighbour, or the bottom (141) raised above the last
    // layer's top: nothing recorded; the bottom raised 2.5: the last layer is 145 - 143.5 = 1.5
    // thick (written back last, as it changes the borehole).
    const Row rows[] = {{145.0, 3.5, {2, 3, 4}}, {141.0, 5.0, {2, 3, 4}}, {141.0, 2.5, {2, 3, 1.5}}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.from + row.by);
        const int i = gripAt(row.from);
        ASSERT_GE(i, 0);
        AcDbVoidPtrArray data;
        data.append(grips.grips[i]->appData());
        ASSERT_EQ(section->moveGripPointsAt(data, AcGeVector3d(0, row.by, 0), 0), Acad::eOk);
        EXPECT_EQ(section->isBoreholeElementDraging(), 1);
        {
            // The borehole is untouched until the drag is written back.
            AcDbObjectPointer<VdDbGeologyBorehole> borehole(first, AcDb::kForRead);
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(borehole->elementAt(k)->power(), (std::vector<double>{2, 3, 4})[k], 1e-9);
        }
        section->setBoreholeElementDraging(0);
        if (row.powers != std::vector<double>{2, 3, 4})
        {
            // Pending again, then written.
            ASSERT_EQ(section->moveGripPointsAt(data, AcGeVector3d(0, row.by, 0), 0), Acad::eOk);
            section->transformExtendedData();
            section->setBoreholeElementDraging(0);
            AcDbObjectPointer<VdDbGeologyBorehole> borehole(first, AcDb::kForRead);
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(borehole->elementAt(k)->power(), row.powers[k], 1e-9) << k;
        }
    }
    section->gripStatus(AcDb::kGripsToBeDeleted);
}

TEST_F(GripsTest, SnapsOnTheNetworksLinesInTheViewThatHoldsThePick)
{
    addView(0);
    AcDbObjectPointer<VdDbGeologySection> section(sectionId, AcDb::kForRead);
    AcGePoint3dArray points;
    AcDbIntArray ids;
    // The end points of the lines: the top of borehole 1 is drawn at (20, 30).
    ASSERT_EQ(section->getOsnapPoints(AcDb::kOsModeEnd, 0, AcGePoint3d(20, 30, 0), AcGePoint3d(20, 30, 0),
                                      AcGeMatrix3d(), points, ids),
              Acad::eOk);
    bool top = false;
    for (int i = 0; i < points.length(); ++i)
        top = top || points[i].distanceTo(AcGePoint3d(20, 30, 0)) < 1e-9;
    EXPECT_TRUE(top);
    // A pick outside every view snaps to nothing.
    points.setLogicalLength(0);
    ASSERT_EQ(section->getOsnapPoints(AcDb::kOsModeEnd, 0, AcGePoint3d(-500, 30, 0), AcGePoint3d(-500, 30, 0),
                                      AcGeMatrix3d(), points, ids),
              Acad::eOk);
    EXPECT_EQ(points.length(), 0);
}

TEST_F(GripsTest, DrawsInsideTheViewsThatShowGeology)
{
    const AcDbObjectId viewId = addView(0);
    AcDbObjectPointer<VdDbGeologySection> section(sectionId, AcDb::kForRead);
    const auto record = [&](vdhost::GiDisplayList& list) {
        vdhost::GiDisplayContext context(list);
        return section->worldDraw(&context.worldDraw());
    };
    vdhost::GiDisplayList drawn;
    ASSERT_TRUE(record(drawn));
    ASSERT_FALSE(drawn.empty());
    // The view shows stations 0 to 200 and elevations 120 to 160 from the origin: every point
    // drawn lies in its frame (nothing left at the origin of a point the view could not place).
    int lines = 0, fills = 0;
    for (const vdhost::GiPrimitive& p : drawn)
    {
        for (const AcGePoint3d& q : p.points)
        {
            EXPECT_GE(q.x, -1e-6);
            EXPECT_LE(q.x, 200 + 1e-6);
            EXPECT_GE(q.y, -1e-6);
            EXPECT_LE(q.y, 40 + 1e-6);
            EXPECT_FALSE(q.isEqualTo(AcGePoint3d::kOrigin));
        }
        lines += p.kind == vdhost::GiPrimitive::kPolyline ? 1 : 0;
        fills += p.filled ? 1 : 0;
    }
    EXPECT_GT(lines, 0);
    EXPECT_GT(fills, 0);

    // Exploded: the same drawing as plain entities, the caller's to delete.
    AcDbVoidPtrArray entities;
    ASSERT_EQ(section->explode(entities), Acad::eOk);
    EXPECT_GT(entities.length(), 0);
    for (int i = 0; i < entities.length(); ++i)
        delete static_cast<AcDbEntity*>(entities[i]);

    // A view that does not show geology gets nothing.
    {
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite);
        view->setShowGeology(0);
    }
    vdhost::GiDisplayList none;
    ASSERT_TRUE(record(none));
    EXPECT_TRUE(none.empty());
}

// A bottom line with a gap (the undefined point) is drawn as two polylines; a section that is
// not correct draws no strata.
TEST_F(GripsTest, ABottomLineWithAGapDrawsInTwoPieces)
{
    addView(0);
    AcDbObjectPointer<VdDbGeologySection> section(sectionId, AcDb::kForWrite);
    // The section's own part stored by hand: one node, no edges, not correct, a top line at 150
    // and a bottom line 140, gap, 141, 142.
    vdhost::DwgMemoryFiler out(AcDb::kFileFiler, db);
    ASSERT_EQ(section->VdDbStyleEntity::dwgOutFields(&out), Acad::eOk);
    out.writeUInt32(7);
    out.writeInt32(1);
    out.writeUInt32(0);
    out.writeInt32(0);
    out.writeInt32(0);
    for (int k = 0; k < 2; ++k)
        AcGeDwgIO::outFields(&out, AcGeIntArray());
    for (int k = 0; k < 3; ++k)
        out.writeInt32(0);
    for (int k = 0; k < 2; ++k)
        AcGeDwgIO::outFields(&out, AcGeIntArray());
    out.writeBoolean(false);
    VdRsGeologySectionLabelSet().dwgOutFields(&out);
    out.writeInt32(0);
    out.writeInt32(0);
    AcGeDwgIO::outFields(&out, AcGePoint2dArray());
    AcGeDwgIO::outFields(&out, AcGeIntArray());
    out.writeInt32(1);
    AcGeDwgIO::outFields(&out, AcGeIntArray());
    AcGePoint2dArray top, bottom;
    top.append(AcGePoint2d(0, 150));
    top.append(AcGePoint2d(200, 150));
    for (const AcGePoint2d& p : {AcGePoint2d(10, 140), AcGePoint2d(-1e20, -1e20), AcGePoint2d(50, 141),
                                 AcGePoint2d(90, 142)})
        bottom.append(p);
    AcGeDwgIO::outFields(&out, top);
    AcGeDwgIO::outFields(&out, bottom);
    out.writeInt32(0);
    for (int k = 0; k < 2; ++k)
        AcGeDwgIO::outFields(&out, AcGeIntArray());
    out.writeInt32(0);
    AcGeDwgIO::outFields(&out, AcGePoint2dArray());
    AcGeDwgIO::outFields(&out, AcGePoint2dArray());
    AcGeDwgIO::outFields(&out, AcGeIntArray());
    out.writeHardPointerId(dataId);
    AcGeDwgIO::outFields(&out, AcGeIntArray());
    ASSERT_EQ(readInto(*section, out.bytes()), Acad::eOk);
    {
        AcDbObjectPointer<VdDbGeologySectionStyle> style(styleId, AcDb::kForWrite);
        style->display2dSectionBottomBorder()->setVisible(1);
        style->display2dElementHatch()->setVisible(1);
    }
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    ASSERT_TRUE(section->worldDraw(&context.worldDraw()));
    // The bottom pieces lie below the ground (drawing y under 30); the first piece is a single
    // point and draws nothing, the second runs from station 50 to 90.
    int pieces = 0;
    for (const vdhost::GiPrimitive& p : list)
    {
        // Fills only in the borehole columns (at 20 and 120): no strata while not correct.
        if (p.filled)
        {
            for (const AcGePoint3d& q : p.points)
                EXPECT_TRUE(std::abs(q.x - 20) < 10 || std::abs(q.x - 120) < 10) << q.x;
        }
        if (p.kind == vdhost::GiPrimitive::kPolyline && !p.points.empty() && p.points[0].y < 25 &&
            p.points.size() == 2 && std::abs(p.points[0].x - 50) < 1e-9)
        {
            ++pieces;
            EXPECT_NEAR(p.points[1].x, 90, 1e-9);
            EXPECT_NEAR(p.points[1].y, 22, 1e-9);
        }
        for (const AcGePoint3d& q : p.points)
            EXPECT_GT(q.x, -1e10);
    }
    EXPECT_EQ(pieces, 1);
}
} // namespace vdDbGeologySectionGripsTest
