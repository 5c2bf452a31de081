// The borehole view: the vertical transform against the borehole's levels, the column layout and
// extents, the title through the view style, the recorded segments with the snaps and
// intersections on them, the links to the borehole, and the filing of the view and its style.
#include "BoreholeViewTestSupport.h"

#include "AbortRecorder.h"
#include "VdDbGeologyBorehole.h"
#include "VdRsDisplayStyle.h"
#include "VdStFeatureData.h"

#include "mfc/COleVariant.h"

#include "db/AcDbExtents.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGeBoundBlock2d.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vdDbGeologyBoreholeViewTest
{
constexpr double kUndefined = -1e20;

using ColumnViewTest = BoreholeViewTest;

// Reads the bytes whole through a filer of the drawing, so ids read back as the drawing's.
Acad::ErrorStatus readInDrawing(AcDbObject& object, const std::vector<std::uint8_t>& bytes, AcDbDatabase* db)
{
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
    filer.setBytes(bytes);
    return object.dwgInFieldsWhole(&filer);
}

// Scale 4 at (100, 500) on the 6.25 deep borehole under 152.37: y = 500 - (152.37 - e) 4; the
// reverse is strict, the forward one allows 1e-10 above the mouth and below the bottom.
TEST_F(ColumnViewTest, VerticalTransformBothWays)
{
    const AcDbObjectId id = addView(AcGePoint3d(100.0, 500.0, 0.0), 4.0, {});
    AcDbObjectPointer<VdDbGeologyBoreholeView> view(id, AcDb::kForRead);
    struct Case
    {
        double y, elevation;
    };
    for (const Case& c : {Case{480.0, 147.37}, Case{475.0, 146.12}, Case{500.0, kMouth}, Case{474.9, kUndefined},
                          Case{500.001, kUndefined}})
    {
        const double elevation = view->transAcadToElevation(c.y);
        if (c.elevation == kUndefined)
            EXPECT_EQ(elevation, kUndefined) << c.y;
        else
            EXPECT_NEAR(elevation, c.elevation, 1e-9) << c.y;
    }
    for (const Case& c : {Case{490.52, 150.0}, Case{500.0, kMouth}, Case{475.0, kMouth - 6.25},
                          Case{500.0, kMouth + 1e-11}, Case{kUndefined, 152.5}, Case{kUndefined, kMouth + 1e-9},
                          Case{kUndefined, kMouth - 6.26}})
    {
        const double y = view->transElevationToAcad(c.elevation);
        if (c.y == kUndefined)
            EXPECT_EQ(y, kUndefined) << c.elevation;
        else
            EXPECT_NEAR(y, c.y, 1e-9) << c.elevation;
    }
    EXPECT_EQ(view->boreholeDepth(), 6.25);
    view.close();

    // A scale of 0 converts no drawing y, the position's own included.
    const AcDbObjectId flat = addView(AcGePoint3d(0.0, 10.0, 0.0), 0.0, {});
    AcDbObjectPointer<VdDbGeologyBoreholeView> zero(flat, AcDb::kForRead);
    EXPECT_EQ(zero->transAcadToElevation(10.0), kUndefined);
    EXPECT_EQ(zero->transAcadToElevation(5.0), kUndefined);
}

// A view whose borehole does not open converts nothing and has no depth.
TEST_F(ColumnViewTest, WithoutItsBoreholeNothingConverts)
{
    const AcDbObjectId id = addView(AcGePoint3d(0.0, 0.0, 0.0), 4.0, {}, viewStyleId);
    AcDbObjectPointer<VdDbGeologyBoreholeView> view(id, AcDb::kForRead);
    EXPECT_EQ(view->transElevationToAcad(kMouth), kUndefined);
    EXPECT_EQ(view->transAcadToElevation(-1.0), kUndefined);
    EXPECT_EQ(view->boreholeDepth(), kUndefined);
}

// Columns stand side by side from the position: widths 15, 8, 12 with gaps 0, 2.5, 4 at x 50 give
// [50, 65], [67.5, 75.5], [79.5, 91.5], all from the bottom (500 - 25) to the position.
TEST_F(ColumnViewTest, ColumnBoxesAndExtents)
{
    const AcDbObjectId id = addView(AcGePoint3d(50.0, 500.0, 0.0), 4.0,
                                    {{addColumnStyle(15.0), 0.0}, {addColumnStyle(8.0), 2.5}, {addColumnStyle(12.0), 4.0}});
    AcDbObjectPointer<VdDbGeologyBoreholeView> view(id, AcDb::kForRead);
    const double expected[3][2] = {{50.0, 65.0}, {67.5, 75.5}, {79.5, 91.5}};
    ASSERT_EQ(view->columnSet().count(), 3);
    for (int i = 0; i < 3; ++i)
    {
        AcGePoint2d low;
        AcGePoint2d high;
        view->columnSet().at(i)->acadBound().getMinMaxPoints(low, high);
        EXPECT_NEAR(low.x, expected[i][0], 1e-12) << i;
        EXPECT_NEAR(high.x, expected[i][1], 1e-12) << i;
        EXPECT_NEAR(low.y, 475.0, 1e-9) << i;
        EXPECT_EQ(high.y, 500.0) << i;
    }
    AcDbExtents extents;
    ASSERT_EQ(view->getGeomExtents(extents), Acad::eOk);
    EXPECT_TRUE(extents.minPoint().isEqualTo(AcGePoint3d(50.0, 475.0, 0.0)));
    EXPECT_TRUE(extents.maxPoint().isEqualTo(AcGePoint3d(91.5, 530.0, 0.0)));

    // One column of width 60 and gap 5 at (100, 500): (100, 475)-(165, 530); no columns: the
    // position alone.
    const AcDbObjectId one = addView(AcGePoint3d(100.0, 500.0, 0.0), 4.0, {{addColumnStyle(60.0), 5.0}});
    AcDbObjectPointer<VdDbGeologyBoreholeView> single(one, AcDb::kForRead);
    AcDbExtents box;
    ASSERT_EQ(single->getGeomExtents(box), Acad::eOk);
    EXPECT_TRUE(box.minPoint().isEqualTo(AcGePoint3d(100.0, 475.0, 0.0)));
    EXPECT_TRUE(box.maxPoint().isEqualTo(AcGePoint3d(165.0, 530.0, 0.0)));
    const AcDbObjectId empty = addView(AcGePoint3d(7.0, 8.0, 0.0), 4.0, {});
    AcDbObjectPointer<VdDbGeologyBoreholeView> none(empty, AcDb::kForRead);
    AcDbExtents point;
    ASSERT_EQ(none->getGeomExtents(point), Acad::eOk);
    EXPECT_TRUE(point.minPoint().isEqualTo(AcGePoint3d(7.0, 8.0, 0.0)));
    EXPECT_TRUE(point.maxPoint().isEqualTo(AcGePoint3d(7.0, 8.0, 0.0)));
    const AcGePoint2d anchors[] = {single->acadLocationPoint(VdSt::kAnchorLocationTopCenter),
                                   single->acadLocationPoint(static_cast<VdSt::AnchorLocationType>(0)),
                                   single->acadLocationPoint(VdSt::kAnchorLocationMiddleRight),
                                   single->acadLocationPoint(static_cast<VdSt::AnchorLocationType>(12))};
    EXPECT_TRUE(anchors[0].isEqualTo(AcGePoint2d(132.5, 530.0)));
    EXPECT_TRUE(anchors[1].isEqualTo(AcGePoint2d(100.0, 475.0)));
    EXPECT_TRUE(anchors[2].isEqualTo(AcGePoint2d(165.0, 502.5)));
    EXPECT_TRUE(anchors[3].isEqualTo(AcGePoint2d(0.0, 0.0)));
}

// The first column's border takes markers 1 to 4 (left, top, right, bottom) and its title strip
// 5 to 8; snaps and intersections work on those segments.
TEST_F(ColumnViewTest, RecordedSegmentsCarrySnapsAndIntersections)
{
    const AcDbObjectId id = addView(AcGePoint3d(0.0, 0.0, 0.0), 4.0, {{addColumnStyle(20.0), 0.0}});
    vdhost::GiDisplayList list;
    ASSERT_TRUE(drawView(id, list));
    AcDbObjectPointer<VdDbGeologyBoreholeView> view(id, AcDb::kForRead);
    const AcGePoint2dArray& starts = view->segmentStarts();
    const AcGePoint2dArray& ends = view->segmentEnds();
    ASSERT_EQ(starts.length(), ends.length());
    ASSERT_GE(starts.length(), 8);
    const AcGePoint2d segments[8][2] = {{{0, -25}, {0, 0}},   {{0, 0}, {20, 0}},   {{20, 0}, {20, -25}},
                                        {{20, -25}, {0, -25}}, {{0, 0}, {0, 30}},   {{0, 30}, {20, 30}},
                                        {{20, 30}, {20, 0}},   {{20, 0}, {0, 0}}};
    for (int k = 0; k < 8; ++k)
    {
        EXPECT_TRUE(starts[k].isEqualTo(segments[k][0])) << k;
        EXPECT_TRUE(ends[k].isEqualTo(segments[k][1])) << k;
    }
    // Each recorded segment was drawn with its marker.
    int marked = 0;
    for (const vdhost::GiPrimitive& p : list)
        if (p.kind == vdhost::GiPrimitive::kPolyline && p.traits.marker >= 1 && p.traits.marker <= 8)
        {
            const int k = static_cast<int>(p.traits.marker) - 1;
            EXPECT_TRUE(AcGePoint2d(p.points.front().x, p.points.front().y).isEqualTo(segments[k][0])) << k;
            ++marked;
        }
    EXPECT_EQ(marked, 8);

    AcGePoint3dArray points;
    AcDbIntArray geomIds;
    const AcGeMatrix3d identity;
    ASSERT_EQ(view->getOsnapPoints(AcDb::kOsModeEnd, 1, AcGePoint3d(), AcGePoint3d(), identity, points, geomIds),
              Acad::eOk);
    ASSERT_EQ(points.length(), 2);
    EXPECT_TRUE(points[0].isEqualTo(AcGePoint3d(0.0, -25.0, 0.0)));
    EXPECT_TRUE(points[1].isEqualTo(AcGePoint3d(0.0, 0.0, 0.0)));
    points.setLogicalLength(0);
    ASSERT_EQ(view->getOsnapPoints(AcDb::kOsModeMid, 2, AcGePoint3d(), AcGePoint3d(), identity, points, geomIds),
              Acad::eOk);
    EXPECT_TRUE(points[0].isEqualTo(AcGePoint3d(10.0, 0.0, 0.0)));
    points.setLogicalLength(0);
    ASSERT_EQ(view->getOsnapPoints(AcDb::kOsModePerp, 1, AcGePoint3d(), AcGePoint3d(-7.0, -3.0, 9.0), identity,
                                   points, geomIds),
              Acad::eOk);
    EXPECT_TRUE(points[0].isEqualTo(AcGePoint3d(0.0, -3.0, 0.0)));
    points.setLogicalLength(0);
    ASSERT_EQ(view->getOsnapPoints(AcDb::kOsModeNear, 2, AcGePoint3d(25.0, 4.0, 0.0), AcGePoint3d(), identity,
                                   points, geomIds),
              Acad::eOk);
    EXPECT_TRUE(points[0].isEqualTo(AcGePoint3d(20.0, 0.0, 0.0)));
    points.setLogicalLength(0);
    for (Adesk::GsMarker marker : {Adesk::GsMarker(0), Adesk::GsMarker(-1), Adesk::GsMarker(starts.length() + 1)})
        EXPECT_EQ(view->getOsnapPoints(AcDb::kOsModeEnd, marker, AcGePoint3d(), AcGePoint3d(), identity, points,
                                       geomIds),
                  Acad::eNotImplementedYet)
            << marker;
    EXPECT_EQ(view->getOsnapPoints(AcDb::kOsModeCen, 1, AcGePoint3d(), AcGePoint3d(), identity, points, geomIds),
              Acad::eNotImplementedYet);
    EXPECT_TRUE(points.isEmpty());

    // The top border (marker 2) against the view itself: the corners it shares with the left,
    // right and title segments, never a point of its own inside.
    ASSERT_EQ(view->intersectWith(view.object(), AcDb::kOnBothOperands, points, 2, 1), Acad::eOk);
    ASSERT_FALSE(points.isEmpty());
    for (const AcGePoint3d& p : points)
        EXPECT_TRUE(p.isEqualTo(AcGePoint3d(0.0, 0.0, 0.0)) || p.isEqualTo(AcGePoint3d(20.0, 0.0, 0.0)))
            << p.x << ", " << p.y;
    // A line across the left border meets it at one point.
    AcDbLine line(AcGePoint3d(-5.0, -10.0, 0.0), AcGePoint3d(5.0, -10.0, 0.0));
    points.setLogicalLength(0);
    ASSERT_EQ(view->intersectWith(&line, AcDb::kOnBothOperands, points, 1, 1), Acad::eOk);
    ASSERT_EQ(points.length(), 1);
    EXPECT_TRUE(points[0].isEqualTo(AcGePoint3d(0.0, -10.0, 0.0)));
    points.setLogicalLength(0);
    EXPECT_EQ(view->intersectWith(nullptr, AcDb::kOnBothOperands, points, 1, 1), Acad::eNullEntityPointer);
    EXPECT_EQ(view->intersectWith(&line, AcDb::kOnBothOperands, points, 0, 1), Acad::eNotImplementedYet);
    EXPECT_EQ(view->intersectWith(&line, AcDb::kOnBothOperands, points, 1, 0), Acad::eNotImplementedYet);
    EXPECT_EQ(view->intersectWith(&line, AcDb::kOnBothOperands, points, 99, 1), Acad::eNotImplementedYet);
    EXPECT_TRUE(points.isEmpty());
}

// The default title hangs 5 above the middle of the column titles' top: one 20-wide column with
// gap 5 at the origin, title strip 30: anchor (12.5, 30), the text's bottom centre at (12.5, 35),
// which the border (1.75 around the text) shows.
TEST_F(ColumnViewTest, TitleStandsAboveTheColumnTitles)
{
    const AcDbObjectId id = addView(AcGePoint3d(0.0, 0.0, 0.0), 4.0, {{addColumnStyle(20.0), 5.0}});
    vdhost::GiDisplayList list;
    ASSERT_TRUE(drawView(id, list));
    std::wstring title;
    double left = 1e300;
    double right = -1e300;
    double bottom = 1e300;
    for (const vdhost::GiPrimitive& p : list)
        if (p.kind == vdhost::GiPrimitive::kText)
            title += p.text;
        else if (p.kind == vdhost::GiPrimitive::kPolyline && p.traits.marker == 0)
            for (const AcGePoint3d& q : p.points)
                if (q.y > 30.5)
                {
                    left = std::min(left, q.x);
                    right = std::max(right, q.x);
                    bottom = std::min(bottom, q.y);
                }
    // The view's title first, then the column's own title.
    EXPECT_EQ(title.rfind(L"Инженерно-геологический разрез скважины", 0), 0u) << title.size();
    EXPECT_NEAR((left + right) / 2.0, 12.5, 1e-6);
    EXPECT_NEAR(bottom, 35.0 - 1.75, 1e-6);
}

// The vertical-scale token shows 1000 / scale truncated: 400 at 2.5, 333 at 3, 200 at 5. Outside
// a title's drawing the callback has no view and answers nothing.
TEST_F(ColumnViewTest, TitleTokensTakeTheViewAndBorehole)
{
    VdStFeatureData data;
    VdDbGeologyBoreholeViewStyle::connectToTitleData(data);
    EXPECT_EQ(data.valueCount(), 8);
    COleVariant value;
    EXPECT_EQ(data.getValue(L"Название", value, nullptr), 0);
    {
        AcDbObjectPointer<VdDbGeologyBoreholeViewStyle> style(viewStyleId, AcDb::kForWrite);
        style->setTitleContent(L"1:<[Вертикальный масштаб]> <[Номер выработки]>");
    }
    struct Case
    {
        double scale;
        const wchar_t* text;
    };
    for (const Case& c : {Case{2.5, L"1:400 С-1"}, Case{3.0, L"1:333 С-1"}, Case{5.0, L"1:200 С-1"}})
    {
        const AcDbObjectId id = addView(AcGePoint3d(0.0, 0.0, 0.0), c.scale, {});
        vdhost::GiDisplayList list;
        ASSERT_TRUE(drawView(id, list));
        std::wstring title;
        for (const vdhost::GiPrimitive& p : list)
            if (p.kind == vdhost::GiPrimitive::kText)
                title += p.text;
        EXPECT_EQ(title, c.text) << c.scale;
    }
}

// Text switched off: the border still stands where the text would; both off: nothing; a view
// style that does not open draws nothing and answers false; a borehole that does not open leaves
// the title out without ending the host.
TEST_F(ColumnViewTest, WhatTheTitleDrawsAndWhenItIsLeftOut)
{
    const AcDbObjectId id = addView(AcGePoint3d(0.0, 0.0, 0.0), 4.0, {});
    const auto draw = [&](vdhost::GiDisplayList& list) { return drawView(id, list); };
    {
        AcDbObjectPointer<VdDbGeologyBoreholeViewStyle> style(viewStyleId, AcDb::kForWrite);
        style->displayTitleText()->setVisible(0);
    }
    vdhost::GiDisplayList borderOnly;
    ASSERT_TRUE(draw(borderOnly));
    EXPECT_EQ(std::count_if(borderOnly.begin(), borderOnly.end(),
                            [](const vdhost::GiPrimitive& p) { return p.kind == vdhost::GiPrimitive::kText; }),
              0);
    EXPECT_EQ(borderOnly.size(), 4u);
    {
        AcDbObjectPointer<VdDbGeologyBoreholeViewStyle> style(viewStyleId, AcDb::kForWrite);
        style->displayTitleBorder()->setVisible(0);
    }
    vdhost::GiDisplayList nothing;
    ASSERT_TRUE(draw(nothing));
    EXPECT_TRUE(nothing.empty());

    const AcDbObjectId orphan = addView(AcGePoint3d(0.0, 0.0, 0.0), 4.0, {}, siteId);
    {
        AcDbObjectPointer<VdDbGeologyBoreholeViewStyle> style(viewStyleId, AcDb::kForWrite);
        style->displayTitleText()->setVisible(1);
    }
    AbortRecorder aborts;
    vdhost::GiDisplayList untitled;
    EXPECT_TRUE(drawView(orphan, untitled));
    EXPECT_TRUE(untitled.empty());
    EXPECT_TRUE(aborts.messages().empty());

    {
        AcDbObjectPointer<VdDbGeologyBoreholeView> view(id, AcDb::kForWrite);
        view->setStyleId(siteId);
    }
    vdhost::GiDisplayList unstyled;
    EXPECT_FALSE(drawView(id, unstyled));
    EXPECT_TRUE(unstyled.empty());
}

// While dragged only the rectangle of the extents is drawn, without markers.
TEST_F(ColumnViewTest, DraggedViewDrawsItsExtents)
{
    const AcDbObjectId id = addView(AcGePoint3d(0.0, 0.0, 0.0), 4.0, {{addColumnStyle(20.0), 5.0}});
    vdhost::GiDisplayList list;
    ASSERT_TRUE(drawView(id, list, true));
    ASSERT_EQ(list.size(), 4u);
    for (const vdhost::GiPrimitive& p : list)
    {
        EXPECT_EQ(p.traits.marker, 0);
        for (const AcGePoint3d& q : p.points)
            EXPECT_TRUE((q.x == 0.0 || q.x == 25.0) && (std::fabs(q.y + 25.0) < 1e-9 || q.y == 30.0));
    }
}

// The grip and any transform move the position only (columns follow); a name differing only in
// case is not stored.
TEST_F(ColumnViewTest, GripTransformAndName)
{
    const AcDbObjectId id = addView(AcGePoint3d(0.0, 0.0, 0.0), 4.0, {{addColumnStyle(20.0), 5.0}});
    AcDbObjectPointer<VdDbGeologyBoreholeView> view(id, AcDb::kForWrite);
    AcDbVoidPtrArray appData;
    appData.append(nullptr);
    ASSERT_EQ(view->moveGripPointsAt(appData, AcGeVector3d(10.0, -5.0, 0.0), 0), Acad::eOk);
    EXPECT_TRUE(view->position().isEqualTo(AcGePoint3d(10.0, -5.0, 0.0)));
    AcGePoint2d low;
    AcGePoint2d high;
    view->columnSet().at(0)->acadBound().getMinMaxPoints(low, high);
    EXPECT_TRUE(low.isEqualTo(AcGePoint2d(10.0, -30.0)));
    EXPECT_TRUE(high.isEqualTo(AcGePoint2d(35.0, -5.0)));
    ASSERT_EQ(view->transformBy(AcGeMatrix3d::rotation(1.0, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin)), Acad::eOk);
    EXPECT_NEAR(view->position().x, 10.0 * std::cos(1.0) + 5.0 * std::sin(1.0), 1e-12);
    EXPECT_EQ(view->scaleVertical(), 4.0);
    EXPECT_TRUE(view->isPlanar());

    view->setName(L"Колонка С-1");
    view->setName(L"КОЛОНКА с-1");
    EXPECT_STREQ(view->name(), L"Колонка С-1");
    view->setName(L"Колонка 2");
    EXPECT_STREQ(view->name(), L"Колонка 2");
}

// updateReferences enters the view into its borehole's list once; erasing takes it out,
// unerasing brings it back; the borehole erasing its views keeps its list.
TEST_F(ColumnViewTest, BoreholeListFollowsEraseAndUnerase)
{
    const AcDbObjectId id = addView(AcGePoint3d(0.0, 0.0, 0.0), 4.0, {});
    const auto listed = [&]()
    {
        AcDbObjectPointer<VdDbGeologyBorehole> borehole(boreholeId, AcDb::kForRead);
        int found = 0;
        for (int i = 0; i < borehole->viewCount(); ++i)
            found += borehole->viewAt(i) == id ? 1 : 0;
        return found;
    };
    {
        AcDbObjectPointer<VdDbGeologyBoreholeView> view(id, AcDb::kForWrite);
        view->updateReferences();
    }
    EXPECT_EQ(listed(), 1);
    {
        AcDbObjectPointer<VdDbGeologyBoreholeView> view(id, AcDb::kForWrite);
        ASSERT_EQ(view->erase(true), Acad::eOk);
    }
    EXPECT_EQ(listed(), 0);
    {
        AcDbObjectPointer<VdDbGeologyBoreholeView> view(id, AcDb::kForWrite, true);
        ASSERT_EQ(view->erase(false), Acad::eOk);
    }
    EXPECT_EQ(listed(), 1);
    {
        AcDbObjectPointer<VdDbGeologyBorehole> borehole(boreholeId, AcDb::kForWrite);
        ASSERT_EQ(borehole->erase(true), Acad::eOk);
        EXPECT_EQ(borehole->viewCount(), 1);
    }
    AcDbObjectPointer<VdDbGeologyBoreholeView> view(id, AcDb::kForRead, true);
    EXPECT_TRUE(view->isErased());
}

// The view files with its columns and segments and reads back equal, a copy included; a newer
// version answers 301 and a cut record is refused, both leaving the view as it was.
TEST_F(ColumnViewTest, FilingRoundTripAndRefusedRecords)
{
    const AcDbObjectId style = addColumnStyle(20.0);
    const AcDbObjectId id = addView(AcGePoint3d(3.0, 4.0, 0.0), 2.5,
                                    {{style, 1.5, VdRsGeologyBoreholeViewColumn::kProbe}, {style, 2.0}});
    vdhost::GiDisplayList list;
    ASSERT_TRUE(drawView(id, list));
    AcDbObjectPointer<VdDbGeologyBoreholeView> view(id, AcDb::kForRead);
    const std::vector<std::uint8_t> bytes = filed(*view.object());
    VdDbGeologyBoreholeView read;
    ASSERT_EQ(readInDrawing(read, bytes, db), Acad::eOk);
    EXPECT_TRUE(read.position().isEqualTo(AcGePoint3d(3.0, 4.0, 0.0)));
    EXPECT_EQ(read.boreholeId(), boreholeId);
    EXPECT_EQ(read.scaleVertical(), 2.5);
    ASSERT_EQ(read.columnSet().count(), 2);
    EXPECT_EQ(read.columnSet().at(0)->type(), VdRsGeologyBoreholeViewColumn::kProbe);
    EXPECT_EQ(read.columnSet().at(1)->gap(), 2.0);
    EXPECT_EQ(read.columnSet().at(1)->ownerBoreholeView(), &read);
    EXPECT_EQ(read.segmentStarts().length(), view->segmentStarts().length());
    EXPECT_GT(read.segmentStarts().length(), 0);

    std::unique_ptr<VdDbGeologyBoreholeView> copy(static_cast<VdDbGeologyBoreholeView*>(view->clone()));
    EXPECT_EQ(copy->columnSet().count(), 2);
    EXPECT_EQ(copy->columnSet().at(0)->ownerBoreholeView(), copy.get());
    EXPECT_EQ(copy->scaleVertical(), 2.5);

    VdDbGeologyBoreholeView target;
    const std::vector<std::uint8_t> before = filed(target);
    vdhost::DwgMemoryFiler base(AcDb::kFileFiler, db);
    view->VdDbStyleEntity::dwgOutFields(&base);
    std::vector<std::uint8_t> newer = bytes;
    newer[base.bytes().size() + 1] = 2;
    EXPECT_EQ(readInto(target, newer), static_cast<Acad::ErrorStatus>(301));
    EXPECT_EQ(filed(target), before);
    for (size_t cut : {bytes.size() - 3, base.bytes().size() + 40, bytes.size() / 2})
    {
        const std::vector<std::uint8_t> shorter(bytes.begin(), bytes.begin() + static_cast<long>(cut));
        EXPECT_NE(readInto(target, shorter), Acad::eOk) << cut;
        EXPECT_EQ(filed(target), before) << cut;
    }
}

// The view style's fields file and read back; version 2 answers 301.
TEST_F(ColumnViewTest, ViewStyleFiling)
{
    auto* style = new VdDbGeologyBoreholeViewStyle;
    EXPECT_EQ(style->titleTextHeight(), 2.0);
    EXPECT_EQ(style->titleLocation(), VdSt::kAnchorLocationTopCenter);
    EXPECT_EQ(style->titleAttachment(), VdSt::kTextAttachmentBottomCenter);
    EXPECT_EQ(style->titleOffsetY(), 5.0);
    EXPECT_EQ(style->titleBorderGap(), 1.75);
    style->setTitleTextHeight(3.5);
    style->setTitleContent(L"Колонка <[Название]>");
    style->setTitleLocation(VdSt::kAnchorLocationBottomRight);
    style->setTitleAttachment(VdSt::kTextAttachmentTopLeft);
    style->setTitleOffsetX(-1.0);
    style->setTitleOffsetY(2.0);
    style->setTitleBorderGap(0.5);
    const AcDbObjectId id = addObject(style);
    AcDbObjectPointer<VdDbGeologyBoreholeViewStyle> open(id, AcDb::kForRead);
    const std::vector<std::uint8_t> bytes = filed(*open.object());
    VdDbGeologyBoreholeViewStyle read;
    ASSERT_EQ(readInto(read, bytes), Acad::eOk);
    EXPECT_EQ(filed(read), bytes);
    EXPECT_STREQ(read.titleContent(), L"Колонка <[Название]>");
    EXPECT_EQ(read.titleLocation(), VdSt::kAnchorLocationBottomRight);
    EXPECT_EQ(read.titleBorderGap(), 0.5);

    VdDbGeologyBoreholeViewStyle target;
    const std::vector<std::uint8_t> before = filed(target);
    vdhost::DwgMemoryFiler base(AcDb::kFileFiler, db);
    open->VdDbObjectStyle::dwgOutFields(&base);
    std::vector<std::uint8_t> newer = bytes;
    newer[base.bytes().size() + 1] = 2;
    EXPECT_EQ(readInto(target, newer), static_cast<Acad::ErrorStatus>(301));
    EXPECT_EQ(filed(target), before);
}
} // namespace vdDbGeologyBoreholeViewTest
