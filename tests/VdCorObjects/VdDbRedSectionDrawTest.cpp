// The design section draws itself in every section view of its sample line (scaled by the view,
// at its insertion point there) and in its own plane; every element gets a marker that names
// its subassembly, and picking one gives the paths of all elements of that subassembly. The
// stored result never moves while it is drawn or asked about in a view. Also the extents in the
// first view, the snap points of the links, and the element nearest to a point picked in a view.

#include "RedSectionDrawingTest.h"

#include "CorridorStyleTestAccess.h"
#include "RecordedPrimitives.h"
#include "SectionEngineTestSupport.h"

#include "VdDbAssembly.h"
#include "VdDbCorridorAssemblyStyle.h"
#include "VdDbCorridorCodeStyleSet.h"
#include "VdDbCorridorLinkStyle.h"
#include "VdDbCorridorPointStyle.h"
#include "VdDbLabelStyle.h"
#include "VdRsAppliedSubassembly.h"
#include "VdRsCorridorGenerator.h"
#include "VdRsCorridorLink.h"
#include "VdRsLabelEntityText.h"
#include "VdRsLabelLayout.h"
#include "VdStPropertyDouble.h"
#include "VdStPropertyEnum.h"
#include "VdStPropertyString.h"
#include "VdStValue.h"
#include "vdstValueFunctions.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbExtents.h"
#include "db/AcDbFullSubentPath.h"
#include "db/DbHighlight.h"
#include "ed/EdSysVars.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vdDbRedSectionDrawTest
{
namespace
{
// The exact bits of a double: "unchanged" means the same bits, not a value within a tolerance.
std::uint64_t bits(double value)
{
    std::uint64_t out = 0;
    std::memcpy(&out, &value, sizeof out);
    return out;
}

class RedSectionDrawTest : public RedSectionDrawingTest
{
protected:
    void SetUp() override
    {
        RedSectionDrawingTest::SetUp();
        VdRsCorridorGenerator::layout_data = VdRsCorridorGenerator::LayoutData();
        // Points are drawn as the drawing's own points (one primitive at the point), links as
        // lines; every element through the default entries.
        auto* points = new VdDbCorridorPointStyle;
        points->setMarkerForm(VdCr::kMarkerFormPoint);
        auto* links = new VdDbCorridorLinkStyle;
        auto* set = new VdDbCorridorCodeStyleSet;
        set->pointCodeDefault()->setObjectStyleId(add(points));
        set->pointCodeNoCodes()->setObjectStyleId(set->pointCodeDefault()->objectStyleId());
        set->linkCodeDefault()->setObjectStyleId(add(links));
        set->linkCodeNoCodes()->setObjectStyleId(set->linkCodeDefault()->objectStyleId());
        styleSet = add(set);
        withSection([&](VdDbRedSection& s) { s.setCorridorStyleSet(styleSet); });
    }
    void TearDown() override
    {
        VdRsCorridorGenerator::layout_data = VdRsCorridorGenerator::LayoutData();
        RedSectionDrawingTest::TearDown();
    }

    // The section drawn as the host draws it, in a plan view unless said.
    vdhost::GiDisplayList draw(AcGiRegenType regen = kAcGiStandardDisplay, bool dragging = false)
    {
        vdhost::GiDisplayList list;
        AcDbObjectPointer<VdDbRedSection> open(section, AcDb::kForRead);
        EXPECT_EQ(open.openStatus(), Acad::eOk);
        if (open.openStatus() != Acad::eOk)
            return list;
        vdhost::GiDisplayContext context(list);
        context.setRegenType(regen);
        context.setDragging(dragging);
        context.draw(open.object());
        return list;
    }

    // The section frozen with the points (-7, -1.2), (2, 0.6), (9, 0) and links between them
    // in that order, with its origin at elevation 150; it stands in no plane (never computed),
    // so only the section views show it.
    void handMade()
    {
        withSection([&](VdDbRedSection& s) {
            VdDbRedSectionTestAccess::setOrigin(s, AcGePoint3d(0.0, 0.0, 150.0));
            s.appliedAssembly().setModeCalculated(0);
            VdRsAppliedSubassembly* frozen = s.appliedAssembly().appliedSubassembly(AcDbObjectId::kNull);
            ASSERT_NE(frozen, nullptr);
            const AcArray<CString> none;
            frozen->addPoint(-7.0, -1.2, 0, none);
            frozen->addPoint(2.0, 0.6, 1, none);
            frozen->addPoint(9.0, 0.0, 2, none);
            frozen->addLink(0, 1, 0, none);
            frozen->addLink(1, 2, 1, none);
        });
    }

    // The stored points, bit by bit.
    std::vector<std::uint64_t> storedBits()
    {
        std::vector<std::uint64_t> found;
        withSection(
            [&](VdDbRedSection& s) {
                AcArray<VdRsCorridorPoint*> all;
                s.appliedAssembly().getPoints(all);
                for (const VdRsCorridorPoint* point : all)
                    for (const double value : {point->offset(), point->elevation(), point->station()})
                        found.push_back(bits(value));
            },
            AcDb::kForRead);
        return found;
    }

    // A style of the assembly that also titles the design section: "Т" at the bottom of the
    // section axis, 1.5 above it, 0.3 high (times the view's scales).
    void titleTheSection()
    {
        auto* style = new VdDbCorridorAssemblyStyle;
        style->setTitleUseForRedSection(1);
        style->setTitleContent(L"Т");
        style->setTitleLocation(static_cast<VdSt::AnchorLocationType>(0));
        const AcDbObjectId id = add(style);
        AcDbObjectPointer<VdDbAssembly> assembly(assemblyId, AcDb::kForWrite);
        ASSERT_EQ(assembly.openStatus(), Acad::eOk);
        assembly->setStyleId(id);
    }

    // Points, with codes or without, labelled by their current code, 1 high.
    void labelPoints()
    {
        auto* label = new VdDbLabelStyle;
        label->layout().useScale().setValue(0);
        auto* text = new VdRsLabelEntityText(nullptr);
        text->setName(L"text");
        text->anchorEntity().setValue(CString(L"<ОБЪЕКТ>"));
        const std::unique_ptr<VdStValue> token(vdstDefaultValue(VdSt::kValueString, L"Текущий код точки", nullptr));
        text->contents().setValue(token->formatString());
        text->height().setValue(1.0);
        label->layout().append(text);
        const AcDbObjectId labelId = add(label);
        AcDbObjectPointer<VdDbCorridorCodeStyleSet> set(styleSet, AcDb::kForWrite);
        ASSERT_EQ(set.openStatus(), Acad::eOk);
        set->pointCodeNoCodes()->setLabelStyleId(labelId);
        set->pointCodeDefault()->setLabelStyleId(labelId);
    }

    // The element types of the markers 2, 3, ... up to the first one not handed out.
    std::vector<int> markedTypes()
    {
        std::vector<int> types;
        withSection(
            [&](VdDbRedSection& s) {
                VdDbRedSection::GsMarkerData data;
                for (int marker = 2; s.getMarkerData(marker, data) != 0; ++marker)
                    types.push_back(data.elementType);
            },
            AcDb::kForRead);
        return types;
    }

    AcDbObjectId styleSet;
};

// Where each point primitive stands, by its marker.
std::map<long long, AcGePoint3d> pointsByMarker(const vdhost::GiDisplayList& list)
{
    std::map<long long, AcGePoint3d> found;
    for (const vdhost::GiPrimitive& p : list)
        if (p.kind == vdhost::GiPrimitive::kPoint && !p.points.empty())
            found[static_cast<long long>(p.traits.marker)] = p.points.front();
    return found;
}

void expectNear(const AcGePoint3d& found, const AcGePoint3d& expected, const std::string& what)
{
    EXPECT_NEAR(found.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(found.y, expected.y, 1e-9) << what;
    EXPECT_NEAR(found.z, expected.z, 1e-9) << what;
}
} // namespace

// The lane (link 0, then points 0 and 1) in two views and in its plane: markers 2-4 in the first
// view, 6-8 in the second, 10-12 in the plane, each point where the view (or the plane) puts
// it. A marker of an earlier drawing is gone.
TEST_F(RedSectionDrawTest, MarkersRunThroughEveryViewThenThePlane)
{
    calculate();
    const AcDbObjectId first = addSectionView(lineId, AcGePoint2d(1000.0, 500.0), 1.0, 10.0, 95.0);
    const AcDbObjectId second = addSectionView(lineId, AcGePoint2d(2000.0, 500.0), 2.0, 5.0, 95.0);
    withSection([&](VdDbRedSection& s) {
        VdDbRedSection::GsMarkerData stale;
        stale.marker = 40;
        VdDbRedSectionTestAccess::setMarker(s, stale);
    });
    const vdhost::GiDisplayList list = draw();

    // Origin z 102.5 over a datum of 95: the origin stands 7.5 x v above the view's position.
    const AcGePoint3d origin(kStart.x + kAlong.x * 50.0, kStart.y + kAlong.y * 50.0, 102.5);
    const AcGePoint3d edgeInPlane = origin + AcGeVector3d(kRight.x * 3.5, kRight.y * 3.5, -0.07);
    struct Expected
    {
        int marker, type, number;
        AcDbObjectId view;
        AcGePoint3d at; // for points
    };
    const std::vector<Expected> expected = {
        {2, 1, 0, first, {}},
        {3, 0, 0, first, {1000.0, 575.0, 0.0}},
        {4, 0, 1, first, {1003.5, 574.3, 0.0}},
        {6, 1, 0, second, {}},
        {7, 0, 0, second, {2000.0, 537.5, 0.0}},
        {8, 0, 1, second, {2007.0, 537.15, 0.0}},
        {10, 1, 0, AcDbObjectId::kNull, {}},
        {11, 0, 0, AcDbObjectId::kNull, origin},
        {12, 0, 1, AcDbObjectId::kNull, edgeInPlane},
    };
    const std::map<long long, AcGePoint3d> drawnPoints = pointsByMarker(list);
    withSection(
        [&](VdDbRedSection& s) {
            EXPECT_EQ(s.insertionPoint(), AcGePoint2d(2000.0, 537.5)); // the last view's
            VdDbRedSection::GsMarkerData data;
            for (const Expected& e : expected)
            {
                const std::string what = "marker " + std::to_string(e.marker);
                ASSERT_EQ(s.getMarkerData(e.marker, data), 1) << what;
                EXPECT_EQ(data.elementType, e.type) << what;
                EXPECT_EQ(data.elementNumber, e.number) << what;
                EXPECT_EQ(data.subassemblyId, laneId) << what;
                EXPECT_EQ(data.sectionViewId, e.view) << what;
                if (e.type == 0)
                {
                    ASSERT_EQ(drawnPoints.count(e.marker), 1u) << what;
                    expectNear(drawnPoints.at(e.marker), e.at, what);
                }
            }
            for (const int gap : {5, 9, 13, 40})
                EXPECT_EQ(s.getMarkerData(gap, data), 0) << gap;
        },
        AcDb::kForRead);
    // Every primitive drawn carries one of those markers.
    std::set<long long> known;
    for (const Expected& e : expected)
        known.insert(e.marker);
    for (const vdhost::GiPrimitive& p : list)
        EXPECT_EQ(known.count(static_cast<long long>(p.traits.marker)), 1u) << p.traits.marker;
}

// Outside a plan view only the plane is drawn (markers from 2, no view); without a sample line
// nothing is drawn and the drawing answers false; while dragging, links and points still get
// their markers.
TEST_F(RedSectionDrawTest, ViewsOnlyInPlanViewsAndNothingWithoutTheSampleLine)
{
    calculate();
    addSectionView(lineId, AcGePoint2d(1000.0, 500.0), 1.0, 10.0, 95.0);
    for (const bool dragging : {false, true})
    {
        const vdhost::GiDisplayList list = draw(kAcGiHideOrShadeCommand, dragging);
        EXPECT_EQ(pointsByMarker(list).size(), 2u) << dragging;
        withSection(
            [&](VdDbRedSection& s) {
                VdDbRedSection::GsMarkerData data;
                for (const int marker : {2, 3, 4})
                {
                    ASSERT_EQ(s.getMarkerData(marker, data), 1) << marker;
                    EXPECT_TRUE(data.sectionViewId.isNull()) << marker;
                }
                EXPECT_EQ(s.getMarkerData(5, data), 0);
            },
            AcDb::kForRead);
    }

    withSection([&](VdDbRedSection& s) { s.setSampleLineId(AcDbObjectId::kNull); });
    withSection(
        [&](VdDbRedSection& s) {
            vdhost::GiDisplayList list;
            vdhost::GiDisplayContext context(list);
            EXPECT_FALSE(s.worldDraw(&context.worldDraw()));
            EXPECT_TRUE(list.empty());
            VdDbRedSection::GsMarkerData data;
            EXPECT_EQ(s.getMarkerData(2, data), 0);
        },
        AcDb::kForRead);
}

// With the ditch's shape beside the lane, a drawing in the section's plane hands out markers to
// the shape, then the four links, then the six points, and labels every point. While the user
// drags, the shape is left out and links and points are drawn without labels.
TEST_F(RedSectionDrawTest, DraggingLeavesOutShapesAndLabels)
{
    addSubassembly(L"Ditch", assemblyId, link(laneId, 1, 0), L"Кювет");
    withSection([&](VdDbRedSection& s) { s.setAssemblyId(assemblyId, 0); });
    calculate();
    labelPoints();
    const std::vector<int> links(4, 1), points(6, 0);
    for (const bool dragging : {false, true})
    {
        const vdhost::GiDisplayList list = draw(kAcGiStandardDisplay, dragging);
        std::vector<int> expected = dragging ? std::vector<int>() : std::vector<int>{2};
        expected.insert(expected.end(), links.begin(), links.end());
        expected.insert(expected.end(), points.begin(), points.end());
        EXPECT_EQ(markedTypes(), expected) << dragging;
        int texts = 0;
        for (const vdhost::GiPrimitive& p : list)
            texts += p.kind == vdhost::GiPrimitive::kText ? 1 : 0;
        EXPECT_EQ(texts, dragging ? 0 : 6) << dragging;
    }
}

// The worked example: points (-7, -1.2), (2, 0.6), (9, 0) of a section whose origin is at 150,
// in a view at (1000, 500) with h 1, v 10 and datum 145, are drawn at (993, 538), (1002, 556)
// and (1009, 550); the insertion point is (1000, 550). A section without a design elevation
// (origin z 1e20) has no place in the view and draws nothing.
TEST_F(RedSectionDrawTest, TheViewPlacesEachPointByItsScalesAndDatum)
{
    handMade();
    addSectionView(lineId, AcGePoint2d(1000.0, 500.0), 1.0, 10.0, 145.0);
    const std::map<long long, AcGePoint3d> drawn = pointsByMarker(draw());
    // Links 0 and 1 take markers 2 and 3; points follow.
    ASSERT_EQ(drawn.size(), 3u);
    expectNear(drawn.at(4), AcGePoint3d(993.0, 538.0, 0.0), "point 0");
    expectNear(drawn.at(5), AcGePoint3d(1002.0, 556.0, 0.0), "point 1");
    expectNear(drawn.at(6), AcGePoint3d(1009.0, 550.0, 0.0), "point 2");
    withSection([&](VdDbRedSection& s) { EXPECT_EQ(s.insertionPoint(), AcGePoint2d(1000.0, 550.0)); },
                AcDb::kForRead);

    withSection([&](VdDbRedSection& s) { VdDbRedSectionTestAccess::setOrigin(s, AcGePoint3d(0.0, 0.0, 1e20)); });
    EXPECT_TRUE(draw().empty());
}

// Labels drawn in a view measure from the section's own origin: the last point (9, 0) shows
// offset 9 to the right and elevation 0 relative to the origin (150 absolute), not distances
// from the view's insertion point. The assembly's title stands on the scaled section: at the
// bottom of the axis (-1.2 x 10 below the origin) plus 1.5 x 10, 0.3 x 10 high.
TEST_F(RedSectionDrawTest, LabelsAndTitleInAViewUseTheScaledSection)
{
    handMade();
    titleTheSection();
    addSectionView(lineId, AcGePoint2d(1000.0, 500.0), 1.0, 10.0, 145.0);
    labelPoints();
    const vdhost::GiDisplayList list = draw();
    const VdRsCorridorGenerator::LayoutData& d = VdRsCorridorGenerator::layout_data;
    EXPECT_DOUBLE_EQ(d.offset, 9.0);
    EXPECT_EQ(d.offsetSide, CString(L"Право"));
    EXPECT_DOUBLE_EQ(d.relativeElevation, 0.0);
    EXPECT_DOUBLE_EQ(d.originElevation + d.relativeElevation, 150.0);
    // The view's window (datum 145, top 175) in the section's scaled frame.
    EXPECT_DOUBLE_EQ(d.bottomElevation, -50.0);
    EXPECT_DOUBLE_EQ(d.topElevation, 250.0);

    const vdhost::GiPrimitive* title = nullptr;
    int labels = 0;
    for (const vdhost::GiPrimitive& p : list)
        if (p.kind == vdhost::GiPrimitive::kText)
        {
            if (p.text == L"Т")
                title = &p;
            else
                ++labels;
        }
    EXPECT_EQ(labels, 3);
    ASSERT_NE(title, nullptr);
    EXPECT_DOUBLE_EQ(title->height, 3.0);
    // Bottom centre at (1000, 550 - 12 + 15).
    double low = 1e300, left = 1e300, right = -1e300;
    for (const AcGePoint3d& p : title->points)
    {
        low = std::min(low, p.y);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
    }
    EXPECT_NEAR(low, 553.0, 1e-6);
    EXPECT_NEAR((left + right) / 2.0, 1000.0, 1.0);
}

// A hundred regenerations in views of scales 2 and 10 (and 10 and 2) leave every stored
// coordinate with the same bits, and the hundredth drawing equals the first.
TEST_F(RedSectionDrawTest, RegenerationsNeverMoveTheStoredResult)
{
    calculate();
    titleTheSection();
    addSectionView(lineId, AcGePoint2d(1000.0, 500.0), 2.0, 10.0, 95.0);
    addSectionView(lineId, AcGePoint2d(2000.0, 500.0), 10.0, 2.0, 95.0);
    const std::vector<std::uint64_t> before = storedBits();
    ASSERT_EQ(before.size(), 6u);
    const std::vector<std::string> first = vdtest::recordedLines(draw());
    std::vector<std::string> last;
    for (int i = 1; i < 100; ++i)
        last = vdtest::recordedLines(draw());
    EXPECT_EQ(storedBits(), before);
    EXPECT_EQ(last, first);
    // The scaled drawing did happen: the lane's edge 3.5 x 2 right of the first view's axis.
    bool scaled = false;
    for (const std::string& line : first)
        scaled = scaled || line.find("(1007 ") != std::string::npos;
    EXPECT_TRUE(scaled);
}

// With a marker point on the lane's edge, picking any element of the lane (in the view or in
// the plane) gives the paths of the lane's six elements and none of the marker's; highlighting
// the lane highlights those paths. A wrong subentity type gives 230, an unknown marker or a
// block table that does not open gives 3.
TEST_F(RedSectionDrawTest, PickingAnElementGivesEveryElementOfItsSubassembly)
{
    const AcDbObjectId markerId = addSubassembly(L"MarkerPoint", assemblyId, link(laneId, 1, 0), L"Метка");
    withSection([&](VdDbRedSection& s) { s.setAssemblyId(assemblyId, 0); });
    calculate();
    addSectionView(lineId, AcGePoint2d(1000.0, 500.0), 1.0, 10.0, 95.0);
    draw();
    withSection(
        [&](VdDbRedSection& s) {
            std::vector<int> lane, markers;
            VdDbRedSection::GsMarkerData data;
            for (int marker = 2; s.getMarkerData(marker, data) != 0 || s.getMarkerData(marker + 1, data) != 0;
                 ++marker)
                if (s.getMarkerData(marker, data) != 0)
                    (data.subassemblyId == laneId ? lane : markers).push_back(marker);
            ASSERT_EQ(lane.size(), 6u);
            ASSERT_EQ(markers.size(), 2u);
            EXPECT_EQ(s.idSubassemblyByMarkerIndex(markers.front()), markerId);

            const auto paths = [&](AcDb::SubentType type, int marker, Acad::ErrorStatus expected) {
                int count = -1;
                AcDbFullSubentPath* found = reinterpret_cast<AcDbFullSubentPath*>(1);
                EXPECT_EQ(s.getSubentPathsAtGsMarker(type, marker, AcGePoint3d(), AcGeMatrix3d(), count, found),
                          expected);
                std::vector<int> indexes;
                for (int i = 0; i < count; ++i)
                {
                    EXPECT_EQ(found[i].objectIds().length(), 1);
                    EXPECT_EQ(found[i].objectIds().last(), section);
                    EXPECT_EQ(found[i].subentId().type(), AcDb::kClassSubentType);
                    EXPECT_EQ(found[i].subentId().typeClass(), VdDbRedSection::desc());
                    indexes.push_back(static_cast<int>(found[i].subentId().index()));
                }
                if (expected != Acad::eOk)
                {
                    EXPECT_EQ(count, 0);
                    EXPECT_EQ(found, nullptr);
                }
                delete[] found;
                return indexes;
            };
            EXPECT_EQ(paths(AcDb::kClassSubentType, lane.back(), Acad::eOk), lane);
            EXPECT_EQ(paths(AcDb::kClassSubentType, lane.front(), Acad::eOk), lane);
            EXPECT_EQ(paths(AcDb::kClassSubentType, markers.back(), Acad::eOk), markers);
            paths(AcDb::kEdgeSubentType, lane.front(), Acad::eWrongSubentityType);
            paths(AcDb::kClassSubentType, 99, Acad::eInvalidInput);
            {
                AcDbBlockTable* table = nullptr;
                ASSERT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
                paths(AcDb::kClassSubentType, lane.front(), Acad::eInvalidInput);
                table->close();
            }

            AcDbGsMarkerArray gsMarkers;
            EXPECT_EQ(s.getGsMarkersAtSubentPath(AcDbFullSubentPath(section, AcDb::kClassSubentType, 7), gsMarkers),
                      Acad::eOk);
            EXPECT_EQ(s.getGsMarkersAtSubentPath(AcDbFullSubentPath(section, AcDb::kEdgeSubentType, 8), gsMarkers),
                      Acad::eWrongSubentityType);
            ASSERT_EQ(gsMarkers.length(), 1);
            EXPECT_EQ(gsMarkers[0], 7);

            s.highlightSubassembly(laneId);
            std::vector<int> highlighted;
            for (const AcDbFullSubentPath& path : vdhost::highlightedSubents(&s))
            {
                EXPECT_EQ(path.subentId().typeClass(), VdDbRedSection::desc());
                highlighted.push_back(static_cast<int>(path.subentId().index()));
            }
            EXPECT_EQ(highlighted, lane);
            EXPECT_FALSE(vdhost::isHighlighted(&s));
        },
        AcDb::kForRead);
}

// A section standing in a block of its own is not selected alone (status 3); picked inside a
// reference of the block (an insert stack given) it answers its paths.
TEST_F(RedSectionDrawTest, ASectionInABlockIsPickedOnlyThroughItsReference)
{
    AcDbObjectId blockId;
    {
        AcDbBlockTable* table = nullptr;
        ASSERT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
        auto* block = new AcDbBlockTableRecord;
        block->setName(L"Сечения");
        EXPECT_EQ(table->add(blockId, block), Acad::eOk);
        block->close();
        table->close();
    }
    AcDbObjectId inBlock;
    {
        AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForWrite);
        ASSERT_EQ(block.openStatus(), Acad::eOk);
        auto* made = new VdDbRedSection;
        VdDbRedSection::GsMarkerData data;
        data.marker = 2;
        data.subassemblyId = laneId;
        VdDbRedSectionTestAccess::setMarker(*made, data);
        ASSERT_EQ(block->appendAcDbEntity(inBlock, made), Acad::eOk);
        made->close();
    }
    withSection(
        inBlock,
        [&](VdDbRedSection& s) {
            int count = -1;
            AcDbFullSubentPath* paths = nullptr;
            EXPECT_EQ(s.getSubentPathsAtGsMarker(AcDb::kClassSubentType, 2, AcGePoint3d(), AcGeMatrix3d(), count,
                                                 paths),
                      Acad::eInvalidInput);
            EXPECT_EQ(count, 0);
            EXPECT_EQ(paths, nullptr);
            AcDbObjectId stack[2] = {inBlock, AcDbObjectId::kNull};
            EXPECT_EQ(s.getSubentPathsAtGsMarker(AcDb::kClassSubentType, 2, AcGePoint3d(), AcGeMatrix3d(), count,
                                                 paths, 1, stack),
                      Acad::eOk);
            ASSERT_EQ(count, 1);
            EXPECT_EQ(paths[0].subentId().index(), 2);
            delete[] paths;
        },
        AcDb::kForRead);
}

// The links' ends in the first view, 5 larger on every side: x 993 .. 1009 and y 538 .. 556
// give (988, 533) .. (1014, 561). A vertical link up from (9, 0) to (9, 3) adds nothing: its top
// shares offset 9 with an end already listed. The second view and the plane add nothing; a
// section without a view, or whose assembly does not open, has no extents.
TEST_F(RedSectionDrawTest, ExtentsAreTheLinkEndsInTheFirstViewWidenedByFive)
{
    handMade();
    withSection([&](VdDbRedSection& s) {
        VdRsAppliedSubassembly* frozen = s.appliedAssembly().appliedSubassembly(AcDbObjectId::kNull);
        frozen->addPoint(9.0, 3.0, 3, AcArray<CString>());
        frozen->addLink(2, 3, 2, AcArray<CString>());
    });
    const auto extents = [&](Acad::ErrorStatus expected) {
        AcDbExtents found;
        withSection([&](VdDbRedSection& s) { EXPECT_EQ(s.getGeomExtents(found), expected); }, AcDb::kForRead);
        return found;
    };
    const AcDbExtents none = extents(Acad::eOk);
    addSectionView(lineId, AcGePoint2d(1000.0, 500.0), 1.0, 10.0, 145.0);
    addSectionView(lineId, AcGePoint2d(5000.0, 5000.0), 3.0, 3.0, 100.0);
    const AcDbExtents found = extents(Acad::eOk);
    expectNear(found.minPoint(), AcGePoint3d(988.0, 533.0, 0.0), "min");
    expectNear(found.maxPoint(), AcGePoint3d(1014.0, 561.0, 0.0), "max");
    EXPECT_EQ(none.minPoint(), AcDbExtents().minPoint());
    EXPECT_EQ(none.maxPoint(), AcDbExtents().maxPoint());

    // Without a design elevation the box would stand 1e21 above the view; there is none.
    withSection([&](VdDbRedSection& s) { VdDbRedSectionTestAccess::setOrigin(s, AcGePoint3d(0.0, 0.0, 1e20)); });
    const AcDbExtents unplaced = extents(Acad::eOk);
    EXPECT_EQ(unplaced.minPoint(), AcDbExtents().minPoint());
    EXPECT_EQ(unplaced.maxPoint(), AcDbExtents().maxPoint());

    // Without its assembly the section gives no box (not one around the drawing's origin).
    withSection([&](VdDbRedSection& s) {
        VdDbRedSectionTestAccess::setOrigin(s, AcGePoint3d(0.0, 0.0, 150.0));
        VdDbRedSectionTestAccess::setAssemblyId(s, AcDbObjectId::kNull);
    });
    const AcDbExtents orphan = extents(Acad::eOk);
    EXPECT_EQ(orphan.minPoint(), AcDbExtents().minPoint());
    EXPECT_EQ(orphan.maxPoint(), AcDbExtents().maxPoint());
}

// End snaps: both ends of the lane's link in each view and in the plane (the section's frame
// places (3.5, -0.07) 3.5 right of the road at 102.43). A section holding elements without a
// design elevation (origin z 1e20, as a drawing may hold it) gives no snaps, rather than
// points 1e20 away.
TEST_F(RedSectionDrawTest, LinksSnapInEveryViewAndInThePlane)
{
    calculate();
    addSectionView(lineId, AcGePoint2d(1000.0, 500.0), 1.0, 10.0, 95.0);
    addSectionView(lineId, AcGePoint2d(2000.0, 500.0), 2.0, 5.0, 95.0);
    const auto snapsNow = [&]() {
        AcGePoint3dArray found;
        AcDbIntArray geomIds;
        withSection(
            [&](VdDbRedSection& s) {
                EXPECT_EQ(s.getOsnapPoints(AcDb::kOsModeEnd, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), found,
                                           geomIds),
                          Acad::eOk);
            },
            AcDb::kForRead);
        return found;
    };
    const AcGePoint3dArray snaps = snapsNow();
    const AcGePoint3d origin(kStart.x + kAlong.x * 50.0, kStart.y + kAlong.y * 50.0, 102.5);
    const std::vector<AcGePoint3d> expected = {
        {1000.0, 575.0, 0.0}, {1003.5, 574.3, 0.0}, {2000.0, 537.5, 0.0}, {2007.0, 537.15, 0.0},
        origin,               origin + AcGeVector3d(kRight.x * 3.5, kRight.y * 3.5, -0.07)};
    ASSERT_EQ(snaps.length(), static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i)
        expectNear(snaps[static_cast<int>(i)], expected[i], "snap " + std::to_string(i));

    withSection([&](VdDbRedSection& s) { VdDbRedSectionTestAccess::setOrigin(s, AcGePoint3d(0.0, 0.0, 1e20)); });
    ASSERT_EQ(points().size(), 2u);
    EXPECT_EQ(snapsNow().length(), 0);
}

// A pick just above the middle of the lane's link as drawn in the view (v 10) finds the link,
// named by its codes, subassembly and kind; the stored points keep their bits. Outside a plan
// view the outputs stay as they were.
TEST_F(RedSectionDrawTest, TheClosestElementToAPickInAView)
{
    calculate();
    addSectionView(lineId, AcGePoint2d(1000.0, 500.0), 1.0, 10.0, 95.0);
    const std::vector<std::uint64_t> before = storedBits();
    const auto ask = [&](const AcGePoint3d& pick) {
        VdCr::SubassemblyElementType type = VdCr::kElementShape;
        std::vector<CString> texts(4, CString(L"?"));
        withSection(
            [&](VdDbRedSection& s) {
                s.getInformationOfClosestElementTo(nullptr, pick, type, texts[0], texts[1], texts[2], texts[3]);
            },
            AcDb::kForRead);
        return std::make_pair(type, texts);
    };
    const auto [type, texts] = ask(AcGePoint3d(1001.75, 574.65 + 0.4, 0.0));
    EXPECT_EQ(type, VdCr::kElementLink);
    EXPECT_EQ(texts, (std::vector<CString>{L"Top", L"Полоса", L"Полоса движения", L"Полоса движения"}));
    EXPECT_EQ(storedBits(), before);

    // A marker 0.5 below the lane's edge: drawn 5 below it in the view. A pick 2 below the edge
    // as drawn is nearer the lane's edge (2 against 3), though against the unscaled points it
    // would be nearer the marker (2.13 against 2.63): the view's scales decide.
    const AcDbObjectId markerId = addSubassembly(L"MarkerPoint", assemblyId, link(laneId, 1, 0), L"Метка");
    change(markerId, [](VdDbSubassembly& marker) { sectionEngineTestSupport::setDouble(marker, L"dy", -0.5); });
    withSection([&](VdDbRedSection& s) { s.setAssemblyId(assemblyId, 0); });
    calculate();
    EXPECT_EQ(ask(AcGePoint3d(1003.5, 574.3 - 2.0, 0.0)).second[1], CString(L"Полоса"));
    EXPECT_EQ(ask(AcGePoint3d(1003.5, 574.3 - 4.0, 0.0)).second[1], CString(L"Метка"));

    vdhost::EdViewState view = vdhost::viewState();
    const vdhost::EdViewState plan = view;
    view.viewDir = AcGeVector3d(1.0, 1.0, 1.0);
    ASSERT_TRUE(vdhost::setViewState(view));
    const auto [outsideType, outsideTexts] = ask(AcGePoint3d(1001.75, 575.0, 0.0));
    ASSERT_TRUE(vdhost::setViewState(plan));
    EXPECT_EQ(outsideType, VdCr::kElementShape);
    EXPECT_EQ(outsideTexts, std::vector<CString>(4, CString(L"?")));
}
} // namespace vdDbRedSectionDrawTest
