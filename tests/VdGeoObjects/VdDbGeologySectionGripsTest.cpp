// A geological section in the profile views of its alignment: its drawing there (nothing in a
// view that does not show geology, every line inside the view's frame, a bottom line broken at
// its gap, no strata while not correct, strata without element colours in the background,
// explode); and its grips: which nodes get which grip, a view with breaks passed over while
// the others keep theirs, their glyphs, the thickness rule of a borehole-element drag against
// the boundaries as drawn (from the ground at the borehole), its write-back, a drag that
// leaves the view, an aborted drag, thinning grips moved or slid by the menu's mode with the
// red preview of the path, and object snap on the network's lines.

#include "GeologySectionTestSupport.h"

#include "VdDbAlignment.h"
#include "VdDbGeologyElementStyle.h"
#include "VdDbGeologyExtendedData.h"
#include "VdDbGeologySection.h"
#include "VdDbGeologySectionStyle.h"
#include "VdDbProfile.h"
#include "VdDbProfileView.h"
#include "VdRsDisplayStyle.h"
#include "VdRsEntityTangent.h"
#include "VdRsGeologyBoreholeElement.h"
#include "VdRsGeologySectionPoint.h"
#include "VdRsGeologySectionStratum.h"
#include "vdobGripGlyphs.h"
#include "vdstDrawFunctions.h"

#include "VdRsGeologySectionLabelSet.h"

#include "db/AcDbGripData.h"
#include "db/AcGeDwgIO.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vdDbGeologySectionGripsTest
{
constexpr VdGo::SectionDrawMode kMain = VdGo::kSectionDrawModeMain;

// A section along an alignment on the x axis through two boreholes whose mouths (151) stand
// 1 above the ground line (150): layers 2, 3 and 4 thick. Profile views of the alignment
// show stations 0 to 200 and elevations 120 to 160 at scale 1 from the origin.
class GripsTest : public GeologySectionTest
{
protected:
    void SetUp() override
    {
        GeologySectionTest::SetUp();
        site = addSite();
        const AcDbObjectId a = addElement(site, L"1"), b = addElement(site, L"2"), c = addElement(site, L"3");
        AcDbObjectId profileId;
        addRoad({{0.0, 150.0}, {200.0, 150.0}}, alignmentId, profileId);
        first = addBorehole(site, L"1", AcGePoint3d(20, 0, 151), {{a, 2.0}, {b, 3.0}, {c, 4.0}});
        // With a lens: a borehole between the two meets a layer 1.5 thick that the others lack.
        if (withLens)
            middle = addBorehole(site, L"3", AcGePoint3d(70, 0, 151),
                                 {{a, 2.0}, {addElement(site, L"4"), 1.5}, {b, 1.5}, {c, 4.0}});
        second = addBorehole(site, L"2", AcGePoint3d(120, 0, 151), {{a, 2.0}, {b, 3.0}, {c, 4.0}});
        {
            AcDbObjectPointer<VdDbGeologySite> open(site, AcDb::kForWrite);
            ASSERT_EQ(open->analysis(), 1);
        }
        std::vector<AcDbObjectId> holes{first, second};
        if (withLens)
            holes.insert(holes.begin() + 1, middle);
        dataId = addRoadData(site, alignmentId, profileId, holes.data(), holes.size());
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

    bool withLens = false;
    AcDbObjectId site, alignmentId, first, middle, second, styleId, sectionId, dataId;
};

// The same with a third borehole between the two that meets a lens, whose pinch-outs are
// nodes where three lines meet (thinning grips).
class LensGripsTest : public GripsTest
{
protected:
    LensGripsTest() { withLens = true; }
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
// A thinning grip moves its node by the grip menu's mode: mode 0 (also when the menu was used
// before the grips were collected, which resets it) to the target itself; modes 1 and 2 slide it
// along its admissible path to the path's point nearest the target: nearer than it was, yet not
// on the target, and the path is previewed in red while dragging.
TEST_F(LensGripsTest, ThinningGripsMoveOrSlideByTheMenuMode)
{
    addView(0);
    AcDbObjectPointer<VdDbGeologySection> section(sectionId, AcDb::kForWrite);
    const struct
    {
        unsigned before; // menu item chosen before the grips are collected (0: none)
        unsigned after;  // and after
        bool slides;
    } rows[] = {{3, 0, false}, {0, 2, true}, {0, 3, true}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.after);
        ASSERT_EQ(section->analysis(1), 1);
        ASSERT_EQ(section->createPolygon(), 1);
        VdDbGeologySection::grip_contextMenuItemIndexFunc(row.before);
        Grips grips;
        ASSERT_EQ(section->getGripPoints(grips.grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
        VdDbGeologySection::grip_contextMenuItemIndexFunc(row.after);
        int chosen = -1;
        for (int i = 0; i < grips.grips.length() && chosen < 0; ++i)
            chosen = grips.record(i).kind == 1 ? i : -1;
        ASSERT_GE(chosen, 0);
        const AcGePoint2d before = section->pointAt(grips.record(chosen).node, kMain)->position();
        // The view draws at scale 1: the drag is the move in station and elevation.
        const AcGePoint2d target = before + AcGeVector2d(3.0, -0.5);
        AcDbVoidPtrArray data;
        data.append(grips.grips[chosen]->appData());
        ASSERT_EQ(section->moveGripPointsAt(data, AcGeVector3d(3.0, -0.5, 0.0), 0), Acad::eOk);
        section->gripStatus(AcDb::kGripsToBeDeleted);
        double nearest = 1e300;
        for (int j = 0; j < section->pointCount(kMain); ++j)
            nearest = std::min(nearest, section->pointAt(j, kMain)->position().distanceTo(target));
        int red = 0;
        for (const vdhost::GiPrimitive& p : geologySectionDrawn(*section, true))
            red += p.traits.color.isByACI() && p.traits.color.colorIndex() == 1 ? 1 : 0;
        if (row.slides)
        {
            EXPECT_GT(nearest, 1e-6);
            EXPECT_LT(nearest, before.distanceTo(target));
            EXPECT_GT(red, 0);
        }
        else
            EXPECT_LT(nearest, 1e-9);
    }
}

// The grip glyph by kind (borehole element 6, thinning 5, lens 0), drawn as the objects module
// draws that glyph; a record of another kind draws nothing and answers true; no tool tip.
TEST_F(LensGripsTest, GripGlyphsByKind)
{
    addView(0);
    {
        AcDbObjectPointer<VdDbGeologySectionStyle> style(styleId, AcDb::kForWrite);
        style->setShowGripThinning(1);
        style->setShowGripThinningLens(1);
    }
    AcDbObjectPointer<VdDbGeologySection> section(sectionId, AcDb::kForRead);
    Grips grips;
    ASSERT_EQ(section->getGripPoints(grips.grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    const int glyphs[] = {6, 5, 0};
    bool seen[3] = {false, false, false};
    for (int i = 0; i < grips.grips.length(); ++i)
    {
        AcDbGripData* grip = grips.grips[i];
        const int kind = grips.record(i).kind;
        ASSERT_GE(kind, 0);
        ASSERT_LE(kind, 2);
        seen[kind] = true;
        ASSERT_NE(grip->worldDraw(), nullptr);
        vdhost::GiDisplayList byGrip, byGlyph;
        vdhost::GiDisplayContext gripContext(byGrip), glyphContext(byGlyph);
        EXPECT_TRUE(grip->worldDraw()(grip, &gripContext.worldDraw(), sectionId, AcDbGripOperations::kWarmGrip,
                                      nullptr, 0.5));
        EXPECT_TRUE(vdobGripWorldDraw(glyphs[kind], grip, &glyphContext.worldDraw(), sectionId,
                                      AcDbGripOperations::kWarmGrip, nullptr, 0.5, AcGeVector2d::kXAxis));
        ASSERT_FALSE(byGrip.empty());
        ASSERT_EQ(byGrip.size(), byGlyph.size());
        for (size_t k = 0; k < byGrip.size(); ++k)
            EXPECT_EQ(byGrip[k].points, byGlyph[k].points);
        ASSERT_NE(grip->toolTipFunc(), nullptr);
        EXPECT_EQ(grip->toolTipFunc()(grip), nullptr);
    }
    EXPECT_TRUE(seen[0] && seen[1]);
    // A record of no known kind.
    ASSERT_GT(grips.grips.length(), 0);
    VdDbGeologySection::SectionGripData odd{0, 0, 7, 0, -1};
    AcDbGripData grip;
    grip.setGripPoint(grips.grips[0]->gripPoint());
    grip.setAppData(&odd);
    vdhost::GiDisplayList none;
    vdhost::GiDisplayContext context(none);
    EXPECT_TRUE(grips.grips[0]->worldDraw()(&grip, &context.worldDraw(), sectionId, AcDbGripOperations::kWarmGrip,
                                            nullptr, 0.5));
    EXPECT_TRUE(none.empty());
    section->gripStatus(AcDb::kGripsToBeDeleted);
}

// Aborting a drag marks the section's graphics as modified (so it is drawn again from its
// records); starting or ending one does not.
TEST_F(GripsTest, ADragAbortMarksTheGraphics)
{
    const struct
    {
        AcDb::DragStat status;
        bool marked;
    } rows[] = {{AcDb::kDragStart, false}, {AcDb::kDragEnd, false}, {AcDb::kDragAbort, true}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(static_cast<int>(row.status));
        AcDbObjectPointer<VdDbGeologySection> section(sectionId, AcDb::kForWrite);
        ASSERT_FALSE(section->isModifiedGraphics());
        section->dragStatus(row.status);
        EXPECT_EQ(section->isModifiedGraphics(), row.marked);
    }
}

// With element colours on, a stratum whose element gives none (it has no element style) is
// filled in the background colour, never in the colours of the stratum drawn before it.
TEST_F(GripsTest, StrataWithoutElementColoursTakeTheBackground)
{
    addView(0);
    // Elements 1 and 3 red by their own colour; element 2 has no style.
    const AcDbObjectId elementStyle = addObject(new VdDbGeologyElementStyle);
    {
        AcDbObjectPointer<VdDbGeologyElementStyle> style(elementStyle, AcDb::kForWrite);
        style->setColor2dBackground(VdDbGeologyElementStyle::kColorElement);
        style->setColor2dHatch(VdDbGeologyElementStyle::kColorElement);
    }
    AcDbObjectPointer<VdDbGeologySite> open(site, AcDb::kForRead);
    for (int k : {0, 2})
    {
        AcDbObjectPointer<VdDbGeologyElement> element(open->elementAt(k), AcDb::kForWrite);
        element->setStyleId(elementStyle);
        AcCmColor red;
        red.setColorIndex(1);
        element->setColor(red);
    }
    open.close();
    {
        AcDbObjectPointer<VdDbGeologySectionStyle> style(styleId, AcDb::kForWrite);
        style->setUseElementColor(1);
        style->display2dElementHatch()->setVisible(1);
        for (VdRsDisplayStyle* column : {style->display2dBoreholeConsistencyElementColumn(),
                                         style->display2dBoreholeLeftElementColumn(),
                                         style->display2dBoreholeRightElementColumn()})
            column->setVisible(0);
    }
    AcDbObjectPointer<VdDbGeologySection> section(sectionId, AcDb::kForRead);
    // The strata drawn before and after the one of element 2.
    int position = -1;
    for (int i = 0; i < section->stratumCount(kMain); ++i)
        position = section->stratumAt(i, kMain)->number() == 2 ? i : position;
    ASSERT_GT(position, 0) << "the stratum of element 2 must follow another";
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    const AcCmEntityColor background = vdstBackgroundColor(&context.worldDraw()).entityColor();
    ASSERT_TRUE(section->worldDraw(&context.worldDraw()));
    // Elements 1, 2, 3 lie at elevations 150-148, 148-145, 145-141: drawing y 30-28, 28-25, 25-21.
    int middle = 0, outer = 0;
    for (const vdhost::GiPrimitive& p : list)
    {
        if (!p.filled || p.points.empty())
            continue;
        double y = 0.0;
        for (const AcGePoint3d& q : p.points)
            y += q.y / static_cast<double>(p.points.size());
        if (y > 25.0 && y < 28.0)
        {
            ++middle;
            EXPECT_EQ(p.traits.color, background);
        }
        else
        {
            ++outer;
            EXPECT_TRUE(p.traits.color.isByACI() && p.traits.color.colorIndex() == 1);
        }
    }
    EXPECT_GT(middle, 0);
    EXPECT_GT(outer, 0);
}
} // namespace vdDbGeologySectionGripsTest
