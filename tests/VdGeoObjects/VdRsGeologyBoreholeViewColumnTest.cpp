// The column record of a borehole view: defaults and captions, copies, its box from the view and
// the columns before it, what it draws (border only when hidden, nothing for a style that does
// not open or a column no view owns) and its filing.
#include "BoreholeViewTestSupport.h"

#include "AbortRecorder.h"
#include "VdDbGeologyBoreholeViewColumnStyleElement.h"

#include "db/AcDbDwgFiler.h"

#include <memory>

namespace vdRsGeologyBoreholeViewColumnTest
{
using Column = VdRsGeologyBoreholeViewColumn;
using ColumnRecordTest = BoreholeViewTest;

AcGePoint2d low(const AcGeBoundBlock2d& box)
{
    AcGePoint2d a;
    AcGePoint2d b;
    box.getMinMaxPoints(a, b);
    return a;
}

AcGePoint2d high(const AcGeBoundBlock2d& box)
{
    AcGePoint2d a;
    AcGePoint2d b;
    box.getMinMaxPoints(a, b);
    return b;
}

TEST(VdRsGeologyBoreholeViewColumn, DefaultsAndTypeCaptions)
{
    const Column probe(Column::kProbe);
    EXPECT_EQ(probe.visibility(), 1);
    EXPECT_EQ(probe.gap(), 0.0);
    EXPECT_TRUE(probe.style().isNull());
    EXPECT_TRUE(probe.description().IsEmpty());
    EXPECT_EQ(probe.prevColumn(), nullptr);
    EXPECT_EQ(probe.ownerDbObject(), nullptr);
    EXPECT_EQ(probe.ownerBoreholeView(), nullptr);
    EXPECT_EQ(probe.ownerColumnSet(), nullptr);
    const wchar_t* captions[] = {L"ИГЭ", L"Консистенция", L"Пробы", L"Водоносный горизонт", L"Графики зондирования",
                                 L""};
    for (int type = 0; type < 6; ++type)
        EXPECT_STREQ(Column(static_cast<Column::ColumnType>(type)).typeString(), captions[type]) << type;
}

// A copy has no owner but the fields and both links; assignment keeps the target's owner.
TEST_F(ColumnRecordTest, CopiesKeepLinksAndFields)
{
    const AcDbObjectId style = addColumnStyle(20.0);
    const AcDbObjectId id = addView(AcGePoint3d(0.0, 0.0, 0.0), 4.0, {{style, 1.0}, {style, 2.0}, {style, 3.0}});
    AcDbObjectPointer<VdDbGeologyBoreholeView> view(id, AcDb::kForWrite);
    Column* middle = view->columnSet().at(1);
    middle->setDescription(L"Средняя");
    middle->setVisibility(0);
    const Column copy(*middle);
    EXPECT_EQ(copy.ownerDbObject(), nullptr);
    EXPECT_EQ(copy.prevColumn(), view->columnSet().at(0));
    EXPECT_EQ(copy.nextColumn(), view->columnSet().at(2));
    EXPECT_EQ(copy.gap(), 2.0);
    EXPECT_EQ(copy.visibility(), 0);
    EXPECT_STREQ(copy.description(), L"Средняя");
    EXPECT_EQ(copy.style(), style);
    EXPECT_EQ(middle->ownerBoreholeView(), view.object());
    EXPECT_EQ(middle->ownerColumnSet(), &view->columnSet());

    Column target(Column::kGraph);
    target.setOwnerDbObject(view.object());
    target = copy;
    EXPECT_EQ(target.ownerDbObject(), view.object());
    EXPECT_EQ(target.type(), Column::kElement);
    EXPECT_EQ(target.gap(), 2.0);
}

// Widths 20, 10, 10 with gaps 0, 5, 5 at x 100: 100-120, 125-135, 140-150; the top of each is
// the position's y, the bottom the borehole's bottom; the full box adds the title height.
TEST_F(ColumnRecordTest, BoxesTopBottomAndTitleStrip)
{
    const AcDbObjectId id = addView(AcGePoint3d(100.0, 50.0, 0.0), 2.0,
                                    {{addColumnStyle(20.0, 12.0), 0.0}, {addColumnStyle(10.0, 12.0), 5.0},
                                     {addColumnStyle(10.0, 12.0), 5.0}});
    AcDbObjectPointer<VdDbGeologyBoreholeView> view(id, AcDb::kForRead);
    const double xs[3][2] = {{100.0, 120.0}, {125.0, 135.0}, {140.0, 150.0}};
    for (int i = 0; i < 3; ++i)
    {
        const Column* column = view->columnSet().at(i);
        EXPECT_TRUE(low(column->acadBound()).isEqualTo(AcGePoint2d(xs[i][0], 50.0 - 6.25 * 2.0))) << i;
        EXPECT_TRUE(high(column->acadBound()).isEqualTo(AcGePoint2d(xs[i][1], 50.0))) << i;
        EXPECT_EQ(column->top(), 50.0);
        EXPECT_NEAR(column->bottom(), 37.5, 1e-9);
        EXPECT_TRUE(high(column->acadBoundFull()).isEqualTo(AcGePoint2d(xs[i][1], 62.0))) << i;
    }
}

// Whatever does not open is left out without ending the host: a column style (the column is
// not drawn, width 0), the view's borehole (box (0, 0)-(0, 0)), a column no view owns (no box,
// nothing drawn).
TEST_F(ColumnRecordTest, WhatDoesNotOpenIsLeftOut)
{
    AbortRecorder aborts;
    const AcDbObjectId good = addColumnStyle(20.0);
    const AcDbObjectId id = addView(AcGePoint3d(0.0, 0.0, 0.0), 4.0, {{siteId, 0.0}, {good, 0.0}});
    {
        AcDbObjectPointer<VdDbGeologyBoreholeView> view(id, AcDb::kForRead);
        const Column* broken = view->columnSet().at(0);
        EXPECT_EQ(broken->width(), 0.0);
        EXPECT_TRUE(high(broken->acadBoundFull()).isEqualTo(high(broken->acadBound())));
    }
    vdhost::GiDisplayList list;
    ASSERT_TRUE(drawView(id, list));
    {
        AcDbObjectPointer<VdDbGeologyBoreholeView> view(id, AcDb::kForRead);
        // Only the second column's border and title strip were recorded, from x 0 (the first
        // has no width).
        ASSERT_EQ(view->segmentStarts().length(), 8);
        EXPECT_TRUE(view->segmentStarts()[1].isEqualTo(AcGePoint2d(0.0, 0.0)));
        EXPECT_TRUE(view->segmentEnds()[1].isEqualTo(AcGePoint2d(20.0, 0.0)));
    }

    const AcDbObjectId orphan = addView(AcGePoint3d(5.0, 5.0, 0.0), 4.0, {{good, 2.0}, {good, 1.0}}, siteId);
    {
        AcDbObjectPointer<VdDbGeologyBoreholeView> view(orphan, AcDb::kForRead);
        EXPECT_TRUE(low(view->columnSet().at(0)->acadBound()).isEqualTo(AcGePoint2d(0.0, 0.0)));
        EXPECT_TRUE(high(view->columnSet().at(0)->acadBound()).isEqualTo(AcGePoint2d(0.0, 0.0)));
        EXPECT_TRUE(low(view->columnSet().at(1)->acadBound()).isEqualTo(AcGePoint2d(21.0, 0.0)));
    }

    VdDbGeologyBoreholeViewColumnSet standalone;
    auto* loose = new Column(Column::kElement);
    standalone.append(loose);
    loose->setStyle(good);
    loose->setGap(3.0);
    EXPECT_EQ(loose->ownerBoreholeView(), nullptr);
    EXPECT_EQ(loose->ownerColumnSet(), &standalone);
    EXPECT_TRUE(high(loose->acadBound()).isEqualTo(AcGePoint2d(0.0, 0.0)));
    vdhost::GiDisplayList none;
    vdhost::GiDisplayContext context(none);
    int marker = 1;
    AcGePoint2dArray starts;
    AcGePoint2dArray ends;
    loose->worldDraw(&context.worldDraw(), marker, starts, ends);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(marker, 1);
    EXPECT_TRUE(aborts.messages().empty());
}

// A hidden column keeps its border and title strip (markers 1 to 8) and draws no content; shown,
// the element column adds its layers' segments after them.
TEST_F(ColumnRecordTest, HiddenColumnDrawsBorderAndTitleOnly)
{
    const AcDbObjectId elementStyle = addObject(new VdDbGeologyBoreholeViewColumnStyleElement);
    const AcDbObjectId id = addView(AcGePoint3d(0.0, 0.0, 0.0), 4.0, {{elementStyle, 0.0}});
    const auto recorded = [&]()
    {
        vdhost::GiDisplayList list;
        EXPECT_TRUE(drawView(id, list));
        AcDbObjectPointer<VdDbGeologyBoreholeView> view(id, AcDb::kForRead);
        EXPECT_EQ(view->segmentStarts().length(), view->segmentEnds().length());
        return view->segmentStarts().length();
    };
    EXPECT_GT(recorded(), 8);
    {
        AcDbObjectPointer<VdDbGeologyBoreholeView> view(id, AcDb::kForWrite);
        view->columnSet().at(0)->setVisibility(0);
    }
    EXPECT_EQ(recorded(), 8);
}

// Fields file and read back (links are not filed); a newer version answers 301 and a cut record
// is refused, the record unchanged.
TEST_F(ColumnRecordTest, FilingRoundTripAndRefusedRecords)
{
    const AcDbObjectId style = addColumnStyle(20.0);
    Column source(Column::kAquifer);
    source.setStyle(style);
    source.setGap(2.25);
    source.setDescription(L"Воды");
    source.setVisibility(0);
    vdhost::DwgMemoryFiler out(AcDb::kFileFiler, db);
    ASSERT_EQ(source.dwgOutFields(&out), Acad::eOk);
    const std::vector<std::uint8_t> bytes = out.bytes();

    const auto read = [&](Column& column, const std::vector<std::uint8_t>& stream)
    {
        vdhost::DwgMemoryFiler in(AcDb::kFileFiler, db);
        in.setBytes(stream);
        return column.dwgInFields(&in);
    };
    const auto filedColumn = [&](const Column& column)
    {
        vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
        column.dwgOutFields(&filer);
        return filer.bytes();
    };
    Column copy(Column::kElement);
    ASSERT_EQ(read(copy, bytes), Acad::eOk);
    EXPECT_EQ(copy.type(), Column::kAquifer);
    EXPECT_EQ(copy.style(), style);
    EXPECT_EQ(copy.gap(), 2.25);
    EXPECT_STREQ(copy.description(), L"Воды");
    EXPECT_EQ(copy.visibility(), 0);
    EXPECT_EQ(copy.prevColumn(), nullptr);

    Column target(Column::kGraph);
    const std::vector<std::uint8_t> before = filedColumn(target);
    std::vector<std::uint8_t> newer = bytes;
    newer[1] = 2;
    EXPECT_EQ(read(target, newer), static_cast<Acad::ErrorStatus>(301));
    EXPECT_EQ(filedColumn(target), before);
    const std::vector<std::uint8_t> cut(bytes.begin(), bytes.end() - 4);
    EXPECT_NE(read(target, cut), Acad::eOk);
    EXPECT_EQ(filedColumn(target), before);
}
} // namespace vdRsGeologyBoreholeViewColumnTest
