// The sheet layout of a group's section views: the four rules (rows and columns filled in
// order, one row or column per kilometre with the exchange sort's order of equal stations),
// the start corners, the three placements in a cell, uniform and per-line cell sizes, the band
// bounds, views measured after their dynamic windows, and what a layout does with counts below
// 1, a kilometre ratio of 0, a rule out of range and a view whose alignment does not open (it is
// passed over, never the fatal abort). Then the filing of the three versions.

#include "VdDbSampleLineTestSupport.h"

#include "AbortRecorder.h"
#include "RefusedReads.h"

#include "VdDbGroupPlotStyle.h"
#include "VdDbSectionViewBandSet.h"
#include "VdDbSectionViewBandStyleSection.h"
#include "VdRsSectionViewBand.h"

#include <climits>
#include <vector>

namespace vdDbGroupPlotStyleTest
{
namespace
{
using Points = std::vector<AcGePoint2d>;

class GroupPlotStyleTest : public SampleLineTest
{
protected:
    void SetUp() override
    {
        SampleLineTest::SetUp();
        // A 2 km alignment for the kilometre rules.
        alignmentId = addAlignment(2000.0);
        sectionsId = containerOf(alignmentId);
    }
    // A view of a new line at the station with the window; scales 1 and 1, at the origin.
    AcDbObjectId view(double station, double left = -10.0, double right = 10.0, double datum = 0.0,
                      double maximum = 20.0)
    {
        const AcDbObjectId line = addLineAt(station);
        const AcDbObjectId id = addView(line, left, right, datum, maximum);
        m_views.push_back(id);
        return id;
    }
    Points plot(const VdDbGroupPlotStyle& style, const AcGePoint2d& start = AcGePoint2d(0.0, 0.0))
    {
        AcArray<AcDbObjectId> ids;
        for (const AcDbObjectId& id : m_views)
            ids.append(id);
        style.plotViews(ids, start, nullptr);
        Points positions;
        for (const AcDbObjectId& id : m_views)
        {
            AcDbObjectPointer<VdDbSectionView> open(id, AcDb::kForRead);
            positions.emplace_back(open->position().x, open->position().y);
        }
        return positions;
    }
    // Views back at the origin for the next layout.
    void reset()
    {
        for (const AcDbObjectId& id : m_views)
        {
            AcDbObjectPointer<VdDbSectionView> open(id, AcDb::kForWrite);
            open->setPosition(AcGePoint3d(0.0, 0.0, 0.0));
        }
    }
    static VdDbGroupPlotStyle style(int rule, int count, int corner = 0, int align = 0, int size = 1)
    {
        VdDbGroupPlotStyle s;
        s.setPlotRule(static_cast<VdDbGroupPlotStyle::PlotRule>(rule));
        s.setInRowCount(count);
        s.setInColumnCount(count);
        s.setStartCorner(static_cast<VdDbGroupPlotStyle::StartCorner>(corner));
        s.setAlignView(static_cast<VdDbGroupPlotStyle::AlignView>(align));
        s.setCellSize(static_cast<VdDbGroupPlotStyle::CellSize>(size));
        return s;
    }

    std::vector<AcDbObjectId> m_views;
};

// Seven views of 20 by 20 (window -10..10), left-aligned, spacing 5: cells 25 apart, each
// view's offset-0 line 10 right of its cell's left side.
TEST_F(GroupPlotStyleTest, RowsAndColumnsFilledInOrder)
{
    for (int i = 0; i < 7; ++i)
        view(10.0 + i);
    const auto at = [](int row, int column) { return AcGePoint2d(10.0 + 25.0 * column, 25.0 * row); };
    EXPECT_EQ(plot(style(0, 3)), Points({at(0, 0), at(0, 1), at(0, 2), at(1, 0), at(1, 1), at(1, 2), at(2, 0)}));
    reset();
    EXPECT_EQ(plot(style(1, 3)), Points({at(0, 0), at(1, 0), at(2, 0), at(0, 1), at(1, 1), at(2, 1), at(0, 2)}));
    reset();
    // A count below 1 counts as 1; a huge count is one line of all views.
    EXPECT_EQ(plot(style(0, 0)), Points({at(0, 0), at(1, 0), at(2, 0), at(3, 0), at(4, 0), at(5, 0), at(6, 0)}));
    reset();
    EXPECT_EQ(plot(style(1, -4)), Points({at(0, 0), at(0, 1), at(0, 2), at(0, 3), at(0, 4), at(0, 5), at(0, 6)}));
    reset();
    EXPECT_EQ(plot(style(0, INT_MAX)), Points({at(0, 0), at(0, 1), at(0, 2), at(0, 3), at(0, 4), at(0, 5), at(0, 6)}));
    reset();
    // A rule out of range moves nothing.
    EXPECT_EQ(plot(style(7, 3)), Points(7, AcGePoint2d(0.0, 0.0)));
}

// Stations 120, 80, 1150 and 1010 sort to 80, 120, 1010, 1150: kilometres 0 and 1 in two rows
// (rule 2) or two columns (rule 3); views at equal stations 5, 5 and 3 come out as C, B, A.
TEST_F(GroupPlotStyleTest, OneLinePerKilometre)
{
    for (const double station : {120.0, 80.0, 1150.0, 1010.0})
        view(station);
    const auto at = [](int row, int column) { return AcGePoint2d(10.0 + 25.0 * column, 25.0 * row); };
    EXPECT_EQ(plot(style(2, 3)), Points({at(0, 1), at(0, 0), at(1, 1), at(1, 0)}));
    reset();
    EXPECT_EQ(plot(style(3, 3)), Points({at(1, 0), at(0, 0), at(1, 1), at(0, 1)}));
    reset();
    // A kilometre ratio of 0 puts every view in one group.
    VdDbGroupPlotStyle one = style(2, 3);
    one.setKilometreRatio(0);
    EXPECT_EQ(plot(one), Points({at(0, 1), at(0, 0), at(0, 3), at(0, 2)}));

    m_views.clear();
    for (const double station : {5.0, 5.0, 3.0})
        view(station);
    EXPECT_EQ(plot(style(2, 3)), Points({at(0, 2), at(0, 1), at(0, 0)}));
}

// Views A (-10..10) and B (-30..5) in one column, C (-10..10) in the next, 20 high.
TEST_F(GroupPlotStyleTest, CornersAndPlacesInTheCell)
{
    view(10.0);
    view(20.0, -30.0, 5.0);
    view(30.0);
    const AcGePoint2d start(100.0, 200.0);
    const struct
    {
        const char* what;
        int corner, align, size;
        Points expected;
    } cases[] = {
        // Column 0 is 35 wide (B) with the views' left sides aligned, column 1 20; rows 25
        // apart.
        {"lower left, left sides", 0, 0, 1, {{110.0, 200.0}, {130.0, 225.0}, {150.0, 200.0}}},
        // With the offset-0 lines aligned column 0 is 30 + 10 = 40 wide.
        {"offset-0 lines aligned", 0, 1, 1, {{130.0, 200.0}, {130.0, 225.0}, {155.0, 200.0}}},
        {"right edges aligned", 0, 2, 1, {{125.0, 200.0}, {130.0, 225.0}, {150.0, 200.0}}},
        // Uniform cells: every column as wide as the widest (40), every row as high (20).
        {"uniform cells", 0, 1, 0, {{130.0, 200.0}, {130.0, 225.0}, {155.0, 200.0}}},
        // Upper right: column 0's left side at 100 - 35, row 0's datum at 200 - 20; the next
        // column to the left by its own width and the gap (65 - 25), the next row down.
        {"upper right", 3, 0, 1, {{75.0, 180.0}, {95.0, 155.0}, {50.0, 180.0}}},
        {"upper left", 1, 0, 1, {{110.0, 180.0}, {130.0, 155.0}, {150.0, 180.0}}},
        {"lower right", 2, 0, 1, {{75.0, 200.0}, {95.0, 225.0}, {50.0, 200.0}}},
    };
    for (const auto& c : cases)
    {
        reset();
        EXPECT_EQ(plot(style(1, 2, c.corner, c.align, c.size), start), c.expected) << c.what;
    }
}

// A bottom band of 10 makes a view 30 high when bands count, 20 when they do not; a dynamic
// view is measured after its window follows its sections (12.3..17.9 gives 5..25).
TEST_F(GroupPlotStyleTest, BandsAndDynamicWindowsWhenMeasuring)
{
    const AcDbObjectId banded = view(10.0);
    view(20.0);
    auto* bandStyle = new VdDbSectionViewBandStyleSection;
    bandStyle->setHeight(10.0);
    AcDbObjectId bandStyleId;
    ASSERT_EQ(db->addAcDbObject(bandStyleId, bandStyle), Acad::eOk);
    bandStyle->close();
    {
        AcDbObjectPointer<VdDbSectionView> open(banded, AcDb::kForWrite);
        auto* band = new VdRsSectionViewBand;
        band->setStyle(bandStyleId);
        open->bandSet().bandBottomAppend(band);
    }
    VdDbGroupPlotStyle s = style(1, 2);
    EXPECT_EQ(plot(s)[1], AcGePoint2d(10.0, 35.0));
    reset();
    s.setUseBandBound(0);
    EXPECT_EQ(plot(s)[1], AcGePoint2d(10.0, 25.0));

    m_views.clear();
    const AcDbObjectId dynamic = view(40.0, -10.0, 10.0, 0.0, 100.0);
    view(50.0);
    AcDbObjectId line;
    {
        AcDbObjectPointer<VdDbSectionView> open(dynamic, AcDb::kForWrite);
        open->setElevationDynamic(1);
        line = open->sampleLineId();
    }
    addSection(line, L"Земля", {AcGePoint2d(-5.0, 12.3), AcGePoint2d(5.0, 17.9)});
    EXPECT_EQ(plot(s)[1], AcGePoint2d(10.0, 25.0));
    AcDbObjectPointer<VdDbSectionView> open(dynamic, AcDb::kForRead);
    EXPECT_EQ(open->datumElevation(), 5.0);
}

// A view whose line has no container (so no alignment) is passed over and not moved; the
// others are laid out without it, and nothing aborts.
TEST_F(GroupPlotStyleTest, AViewWithoutAlignmentIsPassedOver)
{
    view(10.0);
    auto* orphan = new VdDbSampleLine;
    orphan->setStation(20.0);
    const AcDbObjectId line = addToModelSpace(orphan);
    const AcDbObjectId lost = addView(line);
    m_views.push_back(lost);
    view(30.0);
    {
        AcDbObjectPointer<VdDbSectionView> open(lost, AcDb::kForWrite);
        open->setPosition(AcGePoint3d(-7.0, -7.0, 0.0));
    }
    AbortRecorder aborts;
    EXPECT_EQ(plot(style(0, 3)), Points({{10.0, 0.0}, {-7.0, -7.0}, {35.0, 0.0}}));
    EXPECT_TRUE(aborts.messages().empty());
}

TEST_F(GroupPlotStyleTest, Filing)
{
    VdDbGroupPlotStyle source = style(3, 4, 2, 2, 0);
    source.setRowSpace(7.5);
    source.setColumnSpace(2.5);
    source.setUseBandBound(0);
    source.setKilometreRatio(5);
    VdDbGroupPlotStyle target;
    checkRefusedReads(source, target, "group plot style");

    // Versions 1 and 2 keep what they lack; 4 is refused.
    for (const Adesk::UInt32 version : {1u, 2u, 4u})
    {
        VdDbGroupPlotStyle blank;
        vdhost::DwgMemoryFiler out(AcDb::kFileFiler, db);
        ASSERT_EQ(blank.VdDbObjectStyle::dwgOutFields(&out), Acad::eOk);
        out.writeUInt32(version);
        out.writeUInt8(1);
        out.writeInt32(6);
        out.writeInt32(7);
        out.writeUInt8(3);
        out.writeUInt8(2);
        out.writeUInt8(0);
        out.writeDouble(11.0);
        out.writeDouble(12.0);
        if (version >= 2)
            out.writeBoolean(false);
        VdDbGroupPlotStyle read;
        vdhost::DwgMemoryFiler in(AcDb::kFileFiler, db);
        in.setBytes(out.bytes());
        if (version == 4)
        {
            EXPECT_EQ(read.dwgInFieldsWhole(&in), Acad::eMakeMeProxy);
            EXPECT_EQ(read.plotRule(), VdDbGroupPlotStyle::kInRow);
            continue;
        }
        ASSERT_EQ(read.dwgInFieldsWhole(&in), Acad::eOk) << version;
        EXPECT_EQ(read.plotRule(), VdDbGroupPlotStyle::kInColumn);
        EXPECT_EQ(read.inColumnCount(), 7);
        EXPECT_EQ(read.startCorner(), VdDbGroupPlotStyle::kUpperRight);
        EXPECT_EQ(read.columnSpace(), 12.0);
        EXPECT_EQ(read.useBandBound(), version == 1 ? 1 : 0);
        EXPECT_EQ(read.kilometreRatio(), 10);
    }
    // A clone and copyFrom carry every field.
    std::unique_ptr<VdDbGroupPlotStyle> clone(static_cast<VdDbGroupPlotStyle*>(source.clone()));
    EXPECT_EQ(clone->kilometreRatio(), 5);
    EXPECT_EQ(clone->rowSpace(), 7.5);
    VdDbGroupPlotStyle copy;
    EXPECT_EQ(copy.copyFrom(&source), Acad::eOk);
    EXPECT_EQ(copy.alignView(), VdDbGroupPlotStyle::kAlignRight);
}
} // namespace
} // namespace vdDbGroupPlotStyleTest
