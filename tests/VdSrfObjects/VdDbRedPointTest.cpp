// Design points: defaults and setter rules, the label layout of each board location (default,
// column, turned), texts, keep-in-place rules, drawing, grips, snaps, transform, listing,
// explode, models and filing of every version.

#include "SrfTestSupport.h"
#include "VdDbRedPoint.h"
#include "vdobFunctions.h"
#include "vdsfFunctions.h"

#include "db/AcDbGripData.h"
#include "db/AcDbIdMapping.h"
#include "db/AcDbPoint.h"
#include "db/DwgMemoryFiler.h"
#include "db/DxfMemoryFiler.h"
#include "ed/acedOutput.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/AcGiDrawable.h"
#include "gi/AcGiTextStyle.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "win/WinString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace vdDbRedPointTest
{
namespace
{
using vdSrfTest::SrfModuleTest;

constexpr double kTol = 1e-9;
// Equal to the default text height of a new point. kF and kG, the gaps beside and above or below a
// text, are worked out for this height only, so the three change together.
constexpr double kH = 2.6;
constexpr double kF = 2.0; // 10/13 of 2.6
constexpr double kG = 1.2; // 6/13 of 2.6

// The width of a text in the "Standard" style at height 2.6, as the label measures it.
double widthOf(const wchar_t* text)
{
    // The size is set after loading the style, so that the measure is taken at 2.6 and not at the
    // height the style brings along. Only the x extent, the width, is used.
    AcGiTextStyle style;
    fromAcDbTextStyle(style, L"Standard");
    style.setTextSize(kH);
    return style.extents(text, false, -1, true).x;
}

// What one drawing of a point produced. Texts are keyed by their content, so two equal texts would
// leave just the last one; the tests choose values whose texts differ.
struct Drawn
{
    std::map<std::wstring, AcGePoint3d> texts; // text -> insertion point
    std::vector<vdhost::GiPrimitive> all;
};

// Draws the point into a list of its own and copies the primitives out, because the list ends with
// this function.
Drawn draw(VdDbRedPoint& point)
{
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    context.draw(&point);
    Drawn drawn;
    for (const auto& primitive : list)
    {
        drawn.all.push_back(primitive);
        if (primitive.kind == vdhost::GiPrimitive::kText)
            drawn.texts[primitive.text] = primitive.points[0];
    }
    return drawn;
}

// Checks the insertion point of one drawn text. The ASSERT leaves only this helper when the text
// is missing, so the calling test goes on with its other checks.
void expectAt(const Drawn& drawn, const wchar_t* text, double x, double y, double z = 0.0)
{
    const auto found = drawn.texts.find(text);
    ASSERT_NE(found, drawn.texts.end()) << vdhost::wideToUtf8(text);
    EXPECT_NEAR(found->second.x, x, kTol) << vdhost::wideToUtf8(text);
    EXPECT_NEAR(found->second.y, y, kTol) << vdhost::wideToUtf8(text);
    EXPECT_NEAR(found->second.z, z, kTol) << vdhost::wideToUtf8(text);
}

class VdDbRedPointTest : public SrfModuleTest
{
protected:
    // The trim precision is a module-wide setting that some tests change to 3 or -2, so both
    // precisions are set anew before each test.
    void SetUp() override
    {
        SrfModuleTest::SetUp();
        vdobSetPrecision(2, &m_db);
        vdsfSetRedPointTrimPrecison(2);
    }

    // Design 105.4, existing 104.95, description "K1", every text shown, at the origin with
    // its text position at (10, 0).
    static std::unique_ptr<VdDbRedPoint> makePoint(int board = 0)
    {
        auto point = std::make_unique<VdDbRedPoint>();
        point->setRedElevation(105.4);
        point->setBlackElevation(104.95);
        point->setDescription(L"K1");
        point->setTextPosition(AcGePoint2d(10, 0));
        point->setBoardLocation(static_cast<VdDbRedPoint::BoardLocation>(board));
        // The mask alone shows the texts but leaves their offsets as they were; the visibility
        // setter after it lays them out. The order matters, since the offsets of the left-hand
        // texts depend on the widths of the texts.
        point->setVisibilityMask(0x1F);
        point->setRedElevationVisibility(1); // resets the layout for the texts shown
        return point;
    }
};

TEST_F(VdDbRedPointTest, ANewPointShowsADotWithTheDefaults)
{
    VdDbRedPoint point;
    EXPECT_EQ(point.number(), 0);
    EXPECT_EQ(point.redElevation(), 0.0);
    EXPECT_EQ(point.type(), 1);
    EXPECT_EQ(point.textStyleName(), CString(L"STANDARD"));
    EXPECT_EQ(point.textHeight(), 2.6);
    EXPECT_EQ(point.visibilityMask(), 0);
    EXPECT_EQ(point.boardLocation(), VdDbRedPoint::kBoardAroundAxis);
    EXPECT_EQ(point.koefMarkerText(), 1.0);
    EXPECT_EQ(point.markerTurn(), 1);
    EXPECT_EQ(point.textTurn(), 1);
    EXPECT_TRUE(point.normal().isEqualTo(AcGeVector3d::kZAxis));
    // The default offsets of board location 0 for the texts "0.00", "+0.00" and ".".
    EXPECT_TRUE(point.RedPosition().isEqualTo(AcGePoint3d(kF, kG, 0)));
    EXPECT_TRUE(point.BlackPosition().isEqualTo(AcGePoint3d(kF, -kG - kH, 0)));
    // Texts on the left are shifted by their own width as well, so that they end at x = -2.0
    // whatever their length.
    EXPECT_TRUE(point.WorkPosition().isEqualTo(AcGePoint3d(-kF - widthOf(L"+0.00"), kG, 0)));
    EXPECT_TRUE(point.DescriptPosition().isEqualTo(AcGePoint3d(-kF - widthOf(L"."), -kG - kH, 0)));
    const Drawn drawn = draw(point);
    ASSERT_EQ(drawn.all.size(), 1u); // the dot
    // The dot is a polyline of two equal points, which is why it counts as one primitive here and
    // as one line in the column test.
    EXPECT_EQ(drawn.all[0].points, (std::vector<AcGePoint3d>{AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 0)}));
}

TEST_F(VdDbRedPointTest, SettersTrimStoreAndRefuseAsTheyShould)
{
    VdDbRedPoint point;
    point.setRedElevation(12.3456);
    // Elevations are trimmed when set, not only when shown: at two decimals 12.3456 is stored as
    // 12.35 and 10.004 as 10.0.
    EXPECT_EQ(point.redElevation(), 12.35);
    point.setBlackElevation(10.004);
    EXPECT_EQ(point.blackElevation(), 10.0);
    // The work elevation is not stored by itself. Setting it moves the design elevation, here 10.0
    // - 0.5 = 9.5, and leaves the existing one alone.
    point.setWorkElevation(-0.5);
    EXPECT_EQ(point.redElevation(), 9.5);
    EXPECT_EQ(point.workElevation(), point.redElevation() - point.blackElevation());

    // A negative trim precision trims to whole units; the getter answers what was set.
    vdsfSetRedPointTrimPrecison(-2);
    point.setRedElevation(12.5);
    EXPECT_EQ(point.redElevation(), 13.0);
    EXPECT_EQ(vdsfGetRedPointTrimPrecison(), -2);
    vdsfSetRedPointTrimPrecison(3);
    point.setRedElevation(12.3456);
    EXPECT_EQ(point.redElevation(), 12.346);

    // A refused style name must leave the current style in place.
    EXPECT_EQ(point.setTextStyleName(L"Нет такого"), Acad::eNoTextStyle);
    EXPECT_EQ(point.textStyleName(), CString(L"STANDARD"));
    EXPECT_EQ(point.setTextStyleName(L"Standard"), Acad::eOk);
    // A zero normal is refused, while a zero X direction next to a valid normal is accepted. The
    // normal is stored at unit length, so (0, 0, 5) reads back as the Z axis.
    EXPECT_EQ(point.setNormal(AcGeVector3d(0, 0, 0), AcGeVector3d::kXAxis), Acad::eInvalidInput);
    EXPECT_EQ(point.setNormal(AcGeVector3d(0, 0, 5), AcGeVector3d(0, 0, 0)), Acad::eOk);
    EXPECT_TRUE(point.normal().isEqualTo(AcGeVector3d::kZAxis));
    // The valid locations are 0 to 2; the first value past them is refused and the old location
    // stays.
    EXPECT_EQ(point.setBoardLocation(static_cast<VdDbRedPoint::BoardLocation>(3)), Acad::eInvalidInput);
    EXPECT_EQ(point.boardLocation(), VdDbRedPoint::kBoardAroundAxis);

    // The text position shares the elevation of the point: moving the point to z = 30 takes it
    // along, and the 2D setter below changes x and y only.
    point.setPosition(AcGePoint3d(1, 2, 30));
    EXPECT_EQ(point.textPosition().z, 30.0);
    point.setTextPosition(AcGePoint2d(5, 6));
    EXPECT_TRUE(point.textPosition().isEqualTo(AcGePoint3d(5, 6, 30)));
    point.setVisibilityMask(0x1F);
    // The leader has the lowest bit of the mask, so switching it off turns 0x1F into 0x1E and
    // leaves the four text bits set.
    EXPECT_EQ(point.leaderVisibility(), 1);
    point.setLeaderVisibility(0);
    EXPECT_EQ(point.visibilityMask(), 0x1E);
}

TEST_F(VdDbRedPointTest, TextsAreRoundedHalfAwayFromZeroWithASignedWorkText)
{
    // Three decimals are kept on input here, so that the rounding to two happens in the text. With
    // the usual trim of 2 a value such as 2.675 would be rounded before it got there.
    vdsfSetRedPointTrimPrecison(3);
    // The third case has a value that binary doubles hold slightly below 2.675, yet it must read
    // 2.68. In the last case both 0.125 ends round up, to .13 in the design text and +0.13 in the
    // work text.
    const struct
    {
        double red;
        double black;
        const wchar_t* redText;
        const wchar_t* blackText;
        const wchar_t* workText;
    } cases[] = {{105.4, 104.95, L"105.40", L"104.95", L"+0.45"},
                 {105.4, 106.0, L"105.40", L"106.00", L"-0.60"},
                 {2.675, 0.0, L"2.68", L"0.00", L"+2.68"},
                 {1234567.125, 1234567.0, L"1234567.13", L"1234567.00", L"+0.13"}};
    for (const auto& c : cases)
    {
        auto point = makePoint();
        point->setRedElevation(c.red);
        point->setBlackElevation(c.black);
        const Drawn drawn = draw(*point);
        EXPECT_EQ(drawn.texts.count(c.redText), 1u) << c.red;
        EXPECT_EQ(drawn.texts.count(c.blackText), 1u) << c.black;
        EXPECT_EQ(drawn.texts.count(c.workText), 1u) << c.red;
        EXPECT_EQ(drawn.texts.count(L"K1"), 1u);
    }
}

// Places of the design, existing, work and description texts from the text position (10, 0).
struct Places
{
    // Each pair is x, then y, of the left end of a text, measured from the text position.
    double red[2];
    double black[2];
    double work[2];
    double desc[2];
};

TEST_F(VdDbRedPointTest, DefaultLayoutsOfTheThreeBoardLocations)
{
    const double ww = widthOf(L"+0.45");
    const double wd = widthOf(L"K1");
    // One row per board location. With the gaps of 2.0 and 1.2 the design and existing texts lie
    // at y = 1.2 and -3.8 for location 0, 5.0 and 1.2 for location 1, and -3.8 and -7.6 for
    // location 2.
    const Places expected[3] = {
        {{kF, kG}, {kF, -kG - kH}, {-kF - ww, kG}, {-kF - wd, -kG - kH}},
        {{kF, kH + 2 * kG}, {kF, kG}, {-kF - ww, kH + 2 * kG}, {-kF - wd, kG}},
        {{kF, -(kH + kG)}, {kF, -2 * (kH + kG)}, {-kF - ww, -(kH + kG)}, {-kF - wd, -2 * (kH + kG)}}};
    for (int board = 0; board < 3; ++board)
    {
        SCOPED_TRACE(board);
        auto point = makePoint(board);
        const Drawn drawn = draw(*point);
        const Places& e = expected[board];
        expectAt(drawn, L"105.40", 10 + e.red[0], e.red[1]);
        expectAt(drawn, L"104.95", 10 + e.black[0], e.black[1]);
        expectAt(drawn, L"+0.45", 10 + e.work[0], e.work[1]);
        expectAt(drawn, L"K1", 10 + e.desc[0], e.desc[1]);

        // Turned: the text position behind the point mirrors every place about it.
        point->setPosition(AcGePoint3d(20, 0, 0));
        // The label turns because the point at x = 20 now lies to the right of the text position
        // at 10.
        const Drawn turned = draw(*point);
        // Mirroring turns an offset from the left end into one from the right end, so the width is
        // taken off as well: the design text ends at 10 - 2 = 8. The work text, which ended at 8,
        // now starts at 12.
        expectAt(turned, L"105.40", 10 - e.red[0] - widthOf(L"105.40"), e.red[1]);
        expectAt(turned, L"104.95", 10 - e.black[0] - widthOf(L"104.95"), e.black[1]);
        expectAt(turned, L"+0.45", 10 - e.work[0] - ww, e.work[1]);
        expectAt(turned, L"K1", 10 - e.desc[0] - wd, e.desc[1]);
        // Without text turn nothing mirrors.
        point->setTextTurn(0);
        // The point is still at x = 20, so only the text turn setting brings the design text back
        // to x = 12.
        expectAt(draw(*point), L"105.40", 10 + e.red[0], e.red[1]);
    }
}

TEST_F(VdDbRedPointTest, ColumnLayoutsIgnoreTheStoredOffsets)
{
    // Heights of the design, existing, work and description texts, one row per board location.
    // Neighbouring lines are 2.6 + 1.2 = 3.8 apart: location 0 gives 1.2, -3.8, 5.0 and -7.6,
    // location 1 runs down from -3.8 to -15.2, and location 2 takes 5.0, 1.2, 8.8 and 12.6.
    const double column[3][4] = {{kG, -kG - kH, 2 * kG + kH, -2 * kG - 2 * kH},
                                 {-(kH + kG), -2 * (kH + kG), -3 * (kH + kG), -4 * (kH + kG)},
                                 {2 * kG + kH, kG, 2 * (kH + kG) + kG, 3 * (kH + kG) + kG}};
    const wchar_t* texts[4] = {L"105.40", L"104.95", L"+0.45", L"K1"};
    for (int board = 0; board < 3; ++board)
    {
        SCOPED_TRACE(board);
        auto point = makePoint(board);
        point->setRedPosition(AcGePoint3d(50, 50, 0)); // ignored in the column
        point->setColumnIndicator(1);
        // Switched on to prove that the column suppresses it; the count of lines below would be 3
        // otherwise.
        point->setVerticalLine(1);
        const Drawn drawn = draw(*point);
        for (int i = 0; i < 4; ++i)
            expectAt(drawn, texts[i], 10 + kF, column[board][i]);
        point->setPosition(AcGePoint3d(20, 0, 0));
        // In the column all four texts share one side, so after the turn each of them ends at x =
        // 10 - 2 = 8.
        const Drawn turned = draw(*point);
        for (int i = 0; i < 4; ++i)
            expectAt(turned, texts[i], 10 - kF - widthOf(texts[i]), column[board][i]);
        // No vertical line and only the text-position grip in the column.
        int lines = 0;
        for (const auto& primitive : turned.all)
            lines += primitive.kind == vdhost::GiPrimitive::kPolyline ? 1 : 0;
        EXPECT_EQ(lines, 2); // the dot and the leader
        AcDbGripDataPtrArray grips;
        ASSERT_EQ(point->getGripPoints(grips, 1.0, 10, AcGeVector3d::kZAxis, 0), Acad::eOk);
        EXPECT_EQ(grips.length(), 1);
        // The grip data belong to the caller, here and in the grip test below.
        for (int i = 0; i < grips.length(); ++i)
            delete grips[i];
    }
}

TEST_F(VdDbRedPointTest, ValueChangesKeepTextsInPlace)
{
    // A work text at its default place keeps ending at -f from the text position.
    auto point = makePoint();
    // The new text is wider than "+0.45", so its left end has to move further left for the right
    // end to stay at x = 8.
    point->setWorkElevation(12.0);
    Drawn drawn = draw(*point);
    expectAt(drawn, L"+12.00", 10 - kF - widthOf(L"+12.00"), kG);
    point->setDescription(L"Колодец 5");
    EXPECT_TRUE(point->DescriptPosition().isEqualTo(AcGePoint3d(10 - kF - widthOf(L"Колодец 5"), -kG - kH, 0)));

    // A dragged design text keeps its left end.
    point->setRedPosition(point->RedPosition() + AcGeVector3d(1, 0, 0));
    point->setRedElevation(7.0);
    expectAt(draw(*point), L"7.00", 10 + kF + 1, kG);

    // A turned label: the dragged design text keeps its left end where it was.
    auto turned = makePoint();
    turned->setPosition(AcGePoint3d(20, 0, 0));
    // RedPosition() answers the place before mirroring, here (12, 1.2), although the text is drawn
    // to the left of x = 8. The drag is purely upwards, so the drawn x does not change yet.
    turned->setRedPosition(turned->RedPosition() + AcGeVector3d(0, 1, 0));
    drawn = draw(*turned);
    const double leftEnd = drawn.texts[L"105.40"].x;
    EXPECT_NEAR(leftEnd, 10 - kF - widthOf(L"105.40"), kTol);
    // "1234.50" is wider than "105.40". In a turned label the stored offset fixes the right end,
    // so the setter has to change it by the difference in width to hold the left end still.
    turned->setRedElevation(1234.5);
    drawn = draw(*turned);
    EXPECT_NEAR(drawn.texts[L"1234.50"].x, leftEnd, kTol);
    EXPECT_NEAR(drawn.texts[L"1234.50"].y, kG + 1, kTol);

    // Showing a text again puts every text back to its default place; the mask alone does not.
    turned->setVisibilityMask(0x1F);
    EXPECT_NEAR(turned->RedPosition().y, kG + 1, kTol);
    turned->setRedElevationVisibility(1);
    EXPECT_TRUE(turned->RedPosition().isEqualTo(AcGePoint3d(10 + kF, kG, 0)));
    // Setting the current board location keeps dragged offsets.
    turned->setRedPosition(AcGePoint3d(0, 0, 0));
    EXPECT_EQ(turned->setBoardLocation(VdDbRedPoint::kBoardAroundAxis), Acad::eOk);
    EXPECT_TRUE(turned->RedPosition().isEqualTo(AcGePoint3d(0, 0, 0)));
}

TEST_F(VdDbRedPointTest, MarkersLeaderAndVerticalLine)
{
    auto point = makePoint();
    point->setVisibilityMask(0);
    for (const int type : {0, 1, 2, 3, 4, 5, 6})
    {
        point->setType(static_cast<Adesk::UInt8>(type));
        // Types 1 to 5 draw a marker. Type 0 and the out-of-range 6 draw nothing, and the empty
        // mask keeps leader and texts out of the list.
        EXPECT_EQ(draw(*point).all.empty(), type == 0 || type == 6) << type;
    }
    // The cross: two bars of length 0.5769 h turned a quarter to each other.
    point->setType(2);
    const Drawn cross = draw(*point);
    AcGePoint3d low;
    AcGePoint3d high;
    vdhost::GiDisplayList crossList;
    // Drawn a second time into a list kept here, because the extents come from the list and draw()
    // hands back only the primitives.
    vdhost::GiDisplayContext crossContext(crossList);
    crossContext.draw(point.get());
    ASSERT_TRUE(crossList.extents(low, high));
    // The bar length is 2.6 * 0.5769 = 1.5. The tolerance adds 2.6 * 0.1154 = 0.3 to a hundredth,
    // which leaves room for the width of the bars in the measured extents.
    EXPECT_NEAR(high.x - low.x, kH * 0.5769230769230769, 1e-2 + kH * 0.11538461538461538);
    EXPECT_GE(cross.all.size(), 2u);
    // The disc: radius 0.25 at height 2.6 and factor 1.
    point->setType(3);
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    context.draw(point.get());
    ASSERT_TRUE(list.extents(low, high));
    EXPECT_NEAR(high.x - low.x, 0.5, 1e-3);
    EXPECT_NEAR(high.y - low.y, 0.5, 1e-3);

    // Leader: position, text position, then past the column of elevations.
    point->setType(0);
    point->setVisibilityMask(VdDbRedPoint::kLeaderBit | VdDbRedPoint::kRedBit);
    point->setVerticalLine(1);
    Drawn drawn = draw(*point);
    ASSERT_GE(drawn.all.size(), 3u);
    // The third point lies past the design text: 10 + 2.0 plus the width of "105.40".
    EXPECT_EQ(drawn.all[0].points, (std::vector<AcGePoint3d>{AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0),
                                                             AcGePoint3d(10 + kF + widthOf(L"105.40"), 0, 0)}));
    ASSERT_EQ(drawn.all[1].points.size(), 2u);
    EXPECT_NEAR(drawn.all[1].points[0].x, 10, kTol);
    // The vertical line stands at the text position and its first end is one text line, 2.6 + 1.2
    // = 3.8, away. The absolute value leaves open which end comes first.
    EXPECT_NEAR(std::fabs(drawn.all[1].points[0].y), kH + kG, kTol);
    // With the existing elevation only the leader ends past that text.
    point->setVisibilityMask(VdDbRedPoint::kLeaderBit);
    drawn = draw(*point);
    // This mask shows no elevation text to run under, so the leader stops at the text position and
    // has two points instead of three.
    EXPECT_EQ(drawn.all[0].points.size(), 2u);
}

TEST_F(VdDbRedPointTest, GripsDragTheTextPositionAndEachText)
{
    auto point = makePoint();
    AcDbGripDataPtrArray grips;
    ASSERT_EQ(point->getGripPoints(grips, 1.0, 10, AcGeVector3d::kZAxis, 0), Acad::eOk);
    // The text position comes first, then one grip for each of the four texts. Only the text grips
    // bring their own drawing function.
    ASSERT_EQ(grips.length(), 5);
    EXPECT_TRUE(grips[0]->gripPoint().isEqualTo(AcGePoint3d(10, 0, 0)));
    EXPECT_EQ(grips[0]->worldDraw(), nullptr);
    EXPECT_TRUE(grips[1]->gripPoint().isEqualTo(point->RedPosition()));
    for (int i = 1; i < 5; ++i)
    {
        EXPECT_EQ(grips[i]->worldDraw(), &VdDbRedPoint::GripWorldDraw);
        EXPECT_EQ(grips[i]->bitFlags(), AcDbGripOperations::kDrawAtDragImageGripPoint);
    }

    // The hexagon: filled in the grip colour, then outlined in colour 8, inscribed radius the size.
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    // Lets the display context call the grip's drawing function with a real world-draw object. The
    // size of 2.0 is passed as the last argument, and the other overrides are there only to
    // satisfy the base class.
    struct GripDrawable : AcGiDrawable
    {
        AcDbGripData* grip = nullptr;
        Adesk::Boolean isPersistent() const override { return false; }
        AcDbObjectId id() const override { return AcDbObjectId(); }
        Adesk::UInt32 subSetAttributes(AcGiDrawableTraits* /*traits*/) override { return 0; }
        Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override
        {
            return VdDbRedPoint::GripWorldDraw(grip, worldDraw, AcDbObjectId(), AcDbGripOperations::kWarmGrip,
                                               nullptr, 2.0);
        }
        void subViewportDraw(AcGiViewportDraw* /*viewportDraw*/) override {}
    } hexagon;
    hexagon.grip = grips[1];
    context.draw(&hexagon);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[0].filled);
    EXPECT_EQ(list[1].traits.color.colorIndex(), 8);
    // Six corners, with the first one repeated to close the outline.
    ASSERT_EQ(list[1].points.size(), 7u);
    const AcGePoint3d center = grips[1]->gripPoint();
    // The size is the distance to the sides, so the corners lie further out: 2.0 / cos 30 degrees,
    // about 2.309.
    EXPECT_NEAR(list[1].points[0].distanceTo(center), 2.0 / std::cos(std::numbers::pi / 6.0), kTol);
    EXPECT_NEAR(list[1].points[1].x - center.x, 0.0, kTol); // the vertex at 90 degrees
    for (int i = 0; i < grips.length(); ++i)
        delete grips[i];

    // Dragging the design text by (1, 0) adds (1, 0) to its offset; the text position carries all.
    const AcGePoint3d red = point->RedPosition();
    AcDbVoidPtrArray data;
    // The grip data are plain numbers carried in the pointer, not addresses, and they count from
    // 1: 1 is the text position, 2 the design text and 3 the existing text. A number is thus one
    // more than the index in the grips array.
    data.append(reinterpret_cast<void*>(static_cast<std::intptr_t>(2)));
    ASSERT_EQ(point->moveGripPointsAt(data, AcGeVector3d(1, 0, 0), 0), Acad::eOk);
    EXPECT_TRUE(point->RedPosition().isEqualTo(red + AcGeVector3d(1, 0, 0)));
    data[0] = reinterpret_cast<void*>(static_cast<std::intptr_t>(1));
    ASSERT_EQ(point->moveGripPointsAt(data, AcGeVector3d(0, 5, 0), 0), Acad::eOk);
    EXPECT_TRUE(point->textPosition().isEqualTo(AcGePoint3d(10, 5, 0)));
    // Both drags add up: x is 10 + 2.0 + 1 and y is 5 + 1.2, because the text kept its offset when
    // the text position moved.
    expectAt(draw(*point), L"105.40", 10 + kF + 1, 5 + kG);

    // A turned label: the dragged text's place moves by the drag.
    point->setPosition(AcGePoint3d(20, 5, 0));
    // The point at x = 20 is to the right of the text position again, which turns the label.
    const Drawn before = draw(*point);
    data[0] = reinterpret_cast<void*>(static_cast<std::intptr_t>(3));
    // The drag is given as seen on screen. Since the label is mirrored, the stored x offset has to
    // change the opposite way for the drawn text to follow it.
    ASSERT_EQ(point->moveGripPointsAt(data, AcGeVector3d(-1, 0.5, 0), 0), Acad::eOk);
    const AcGePoint3d was = before.texts.at(L"104.95");
    expectAt(draw(*point), L"104.95", was.x - 1, was.y + 0.5);
}

TEST_F(VdDbRedPointTest, SnapsTransformModelsExplodeAndCopies)
{
    auto point = makePoint();
    point->setPosition(AcGePoint3d(1, 2, 3));
    point->setColorIndex(4);
    AcGePoint3dArray snaps;
    AcDbIntArray ids;
    // Three modes are asked for but only two points come back, so the answers depend on the mode
    // and the end snap does not simply repeat the position.
    for (const AcDb::OsnapMode mode : {AcDb::kOsModeNode, AcDb::kOsModeIns, AcDb::kOsModeEnd})
        point->getOsnapPoints(mode, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d::kIdentity, snaps, ids);
    ASSERT_EQ(snaps.length(), 2);
    EXPECT_EQ(snaps[0], AcGePoint3d(1, 2, 3));

    AcArray<void*> plan;
    ASSERT_TRUE(point->model2d(plan));
    // The models come back as untyped pointers to new objects which the caller must delete; the
    // unique_ptr takes that over.
    std::unique_ptr<AcDbPoint> flat(static_cast<AcDbPoint*>(plan[0]));
    // The plan model drops the elevation, while the spatial one below keeps z = 3.
    EXPECT_EQ(flat->position(), AcGePoint3d(1, 2, 0));
    EXPECT_EQ(flat->colorIndex(), 4);
    AcArray<void*> solid;
    ASSERT_TRUE(point->model3d(solid));
    std::unique_ptr<AcDbPoint> spatial(static_cast<AcDbPoint*>(solid[0]));
    EXPECT_EQ(spatial->position(), AcGePoint3d(1, 2, 3));

    AcDbVoidPtrArray parts;
    ASSERT_EQ(point->explode(parts), Acad::eOk);
    EXPECT_EQ(parts.length(), 6); // the dot, the leader and four texts
    for (int i = 0; i < parts.length(); ++i)
        delete static_cast<AcDbEntity*>(parts[i]);

    // A rotation turns the positions, not the text direction.
    ASSERT_EQ(point->transformBy(AcGeMatrix3d::rotation(std::numbers::pi / 2.0, AcGeVector3d::kZAxis)), Acad::eOk);
    // A quarter turn takes (x, y) to (-y, x): (1, 2) becomes (-2, 1) and the text position (10, 0)
    // becomes (0, 10), both still at z = 3.
    EXPECT_TRUE(point->position().isEqualTo(AcGePoint3d(-2, 1, 3)));
    EXPECT_TRUE(point->textPosition().isEqualTo(AcGePoint3d(0, 10, 3)));
    EXPECT_EQ(point->textDirAngle(), 0.0);

    // The release gives the point up to the database, so it is reached only through its id from
    // here on.
    const AcDbObjectId id = addToModel(m_db, point.release());
    AcDbObjectIdArray list;
    list.append(id);
    AcDbIdMapping idMap;
    ASSERT_EQ(m_db.deepCloneObjects(list, m_db.currentSpaceId(), idMap), Acad::eOk);
    AcDbIdPair pair(id, AcDbObjectId::kNull, true);
    // The copy must not happen although the call itself succeeds: either the map has no pair for
    // the point, or the pair has no target.
    EXPECT_TRUE(!idMap.compute(pair) || pair.value().isNull());
}

TEST_F(VdDbRedPointTest, ListsTheDescriptionAsItStands)
{
    auto point = makePoint();
    point->setNumber(17);
    // The percent signs would be taken for format directives if the description were passed to the
    // output as a format string.
    point->setDescription(L"уклон 5% и %s");
    vdhost::clearCommandLine();
    point->list();
    const std::wstring text = vdhost::commandLineText();
    EXPECT_NE(text.find(L"                    Номер точки:  17"), std::wstring::npos) << vdhost::wideToUtf8(text);
    EXPECT_NE(text.find(L"\"Красная\" отметка:  105.40"), std::wstring::npos);
    // The listing gives the work elevation without the plus sign that the drawn text "+0.45"
    // carries.
    EXPECT_NE(text.find(L"\"Рабочая\" отметка:  0.45"), std::wstring::npos);
    EXPECT_NE(text.find(L"Описание:  уклон 5% и %s"), std::wstring::npos);
    EXPECT_NE(text.find(L"Позиция маркера:  X= 0.00  Y= 0.00  Z= 0.00"), std::wstring::npos);
    // The extrusion direction is left out for a point whose normal is the Z axis.
    EXPECT_EQ(text.find(L"Направление выдавливания"), std::wstring::npos);
}

// The entity part and an own record of the given version, written by hand: number 5, type 2,
// design 10.5, existing 9.25, description "d", position (1, 2, 3), text position (4, 5),
// text direction 0.25, every text shown, offsets (1, 1), (2, 2), (3, 3), (4, 4).
std::vector<std::uint8_t> streamOf(Adesk::UInt16 version)
{
    vdhost::DwgMemoryFiler filer;
    VdDbRedPoint blank;
    // The qualified call writes only the base class part, so that the point's own record can
    // follow by hand in any version.
    blank.VdDbEntity::dwgOutFields(&filer);
    filer.writeUInt16(version);
    filer.writeUInt32(5);
    filer.writeUInt8(9);
    filer.writeDouble(10.5);
    filer.writeDouble(9.25);
    filer.writeString(L"d");
    filer.writePoint3d(AcGePoint3d(1, 2, 3));
    // Up to version 3 the text position is filed with a z of its own. The 99 must not survive
    // reading: the point's z of 3 replaces it.
    if (version <= 3)
        filer.writePoint3d(AcGePoint3d(4, 5, 99));
    else
        filer.writePoint2d(AcGePoint2d(4, 5));
    filer.writeUInt8(2);
    filer.writeBoolean(Adesk::kFalse);
    // The marker direction stands in the middle of the record, so a reader that ignored the
    // version would misread what follows it.
    if (version >= 7)
        filer.writeDouble(0.75);
    filer.writeString(L"Standard");
    filer.writeDouble(3.0);
    filer.writeDouble(0.25);
    filer.writeBoolean(Adesk::kTrue);
    // The colours get the indexes 1 to 4 in filing order; the test finds 2 on the design and 4 on
    // the work elevation.
    for (int i = 0; i < 4; ++i)
    {
        AcCmColor color;
        color.setColorIndex(static_cast<Adesk::UInt16>(i + 1));
        // Version 1 files a colour as one raw 32-bit value, the later versions in the colour's own
        // format.
        if (version == 1)
            filer.writeInt32(static_cast<Adesk::Int32>(color.color()));
        else
            color.dwgOut(&filer);
    }
    filer.writeUInt8(0x1F);
    filer.writeString(L"EG");
    if (version == 3)
    {
        filer.writeBoolean(Adesk::kFalse);
        filer.writeBoolean(Adesk::kTrue);
        // Version 3 holds absolute places. Against the text position (4, 5) they come to the
        // offsets (1, 1) to (4, 4), the same ones that the later versions file directly, so the
        // places read must agree.
        for (int i = 1; i <= 4; ++i)
            filer.writePoint3d(AcGePoint3d(4 + i, 5 + i, 3));
    }
    // Version 3 is the only one with the block above; from here on each newer version keeps the
    // fields of the one before and adds its own.
    if (version >= 4)
    {
        filer.writeBoolean(Adesk::kTrue);
        for (int i = 1; i <= 4; ++i)
            filer.writeVector2d(AcGeVector2d(i, i));
    }
    if (version >= 5)
    {
        filer.writeBoolean(Adesk::kTrue);
        filer.writeVector3d(AcGeVector3d(0, 0, 1));
        filer.writeDouble(0.5);
        filer.writeDouble(2.0);
        filer.writeBoolean(Adesk::kTrue);
        filer.writeBoolean(Adesk::kTrue);
    }
    if (version >= 6)
        filer.writeUInt8(2);
    return filer.bytes();
}

TEST_F(VdDbRedPointTest, ReadsEveryVersionUnderTheWorldUcs)
{
    vdhost::DwgMemoryFiler filer;
    for (Adesk::UInt16 version = 1; version <= 7; ++version)
    {
        SCOPED_TRACE(version);
        filer.setBytes(streamOf(version));
        VdDbRedPoint point;
        // A value set beforehand tells a field that was read from one that was left alone: before
        // version 7 the direction must stay 0.125.
        point.setMarkerDirAngle(0.125);
        ASSERT_EQ(point.dwgInFields(&filer), Acad::eOk);
        // For each version the reader must take exactly the fields that version has, neither more
        // nor fewer.
        EXPECT_TRUE(filer.atEnd());
        EXPECT_EQ(point.number(), 5);
        EXPECT_EQ(point.pointType(), 9);
        EXPECT_EQ(point.redElevation(), 10.5);
        EXPECT_EQ(point.description(), CString(L"d"));
        EXPECT_EQ(point.position(), AcGePoint3d(1, 2, 3));
        EXPECT_EQ(point.textPosition(), AcGePoint3d(4, 5, 3));
        EXPECT_EQ(point.type(), 2);
        EXPECT_EQ(point.textHeight(), 3.0);
        EXPECT_EQ(point.textDirAngle(), 0.25);
        EXPECT_EQ(point.redElevationColor().colorIndex(), 2);
        EXPECT_EQ(point.workElevationColor().colorIndex(), 4);
        EXPECT_EQ(point.surfaceName(), CString(L"EG"));
        EXPECT_EQ(point.markerDirAngle(), version >= 7 ? 0.75 : 0.125);
        EXPECT_EQ(point.ColumnIndicator(), version >= 3 ? 1 : 0);
        EXPECT_EQ(point.boardLocation(), version >= 6 ? 2 : 0);
        EXPECT_EQ(point.isTextOrientByAxisX(), version >= 5 ? 1 : 0);
        EXPECT_EQ(point.koefMarkerText(), version >= 5 ? 2.0 : 1.0);
        EXPECT_EQ(point.isVerticalLine(), version >= 5 ? 1 : 0);
        if (version == 3) // absolute places, the label not turned: offsets from the text position
        {
            // The first place filed is that of the work text and the fourth that of the
            // description, so the offsets (1, 1) and (4, 4) from (4, 5) give (5, 6) and (8, 9).
            EXPECT_TRUE(point.WorkPosition().isEqualTo(AcGePoint3d(5, 6, 3)));
            EXPECT_TRUE(point.DescriptPosition().isEqualTo(AcGePoint3d(8, 9, 3)));
        }
        else if (version >= 4)
        {
            EXPECT_TRUE(point.WorkPosition().isEqualTo(AcGePoint3d(5, 6, 3)));
            EXPECT_TRUE(point.RedPosition().isEqualTo(AcGePoint3d(6, 7, 3)));
            EXPECT_TRUE(point.DescriptPosition().isEqualTo(AcGePoint3d(8, 9, 3)));
        }
    }

    // A newer version and a cut stream change nothing.
    auto point = makePoint();
    // The layout is that of version 7 with only the number raised, so the refusal can come from
    // nothing but the version.
    filer.setBytes(streamOf(8));
    EXPECT_EQ(point->dwgInFields(&filer), Acad::eMakeMeProxy);
    EXPECT_EQ(point->redElevation(), 105.4);
    const std::vector<std::uint8_t> whole = streamOf(7);
    vdhost::DwgMemoryFiler entity;
    VdDbRedPoint().VdDbEntity::dwgOutFields(&entity);
    // Starts two bytes into the point's own record, since the entity part is not what is tested
    // here. Steps of 5 end the stream at many different places in the fields.
    for (size_t cut = entity.bytes().size() + 2; cut < whole.size(); cut += 5)
    {
        filer.setBytes(std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<long>(cut)));
        EXPECT_NE(point->dwgInFields(&filer), Acad::eOk) << cut;
        // Number and elevation are filed first, so most of the cuts come after them. They may
        // therefore not reach the object until the whole record has been read.
        EXPECT_EQ(point->number(), 0) << cut;
        EXPECT_EQ(point->redElevation(), 105.4) << cut;
    }
}

TEST_F(VdDbRedPointTest, RoundTripsEveryFiledFieldAndTheDxfRecord)
{
    // The fields set below mostly differ from the defaults, so that one lost in filing does not
    // pass unnoticed.
    auto point = makePoint(1);
    point->setNumber(-3);
    point->setPointType(4);
    point->setType(5);
    point->setMarkerTurn(0);
    point->setMarkerDirAngle(0.3);
    point->setTextDirAngle(0.2);
    point->setTextTurn(0);
    AcCmColor color;
    color.setColorIndex(30);
    point->setWorkElevationColor(color);
    point->setSurfaceName(L"Рельеф");
    point->setColumnIndicator(1);
    // From the text position (10, 0) this is the offset (-7, 4), which must come back as the same
    // place.
    point->setRedPosition(AcGePoint3d(3, 4, 0));
    point->setKoefMarkerText(1.5);
    point->setEndLeader(1);
    point->setVerticalLine(1);
    point->setNormal(AcGeVector3d(0, 1, 1), AcGeVector3d(1, 0, 0));
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(point->dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    VdDbRedPoint back;
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    EXPECT_TRUE(filer.atEnd());
    vdhost::DwgMemoryFiler again;
    ASSERT_EQ(back.dwgOutFields(&again), Acad::eOk);
    // Comparing the second output byte by byte also covers the filed fields that have no check of
    // their own below.
    EXPECT_EQ(again.bytes(), filer.bytes());
    EXPECT_EQ(back.boardLocation(), VdDbRedPoint::kBoardAboveAxis);
    EXPECT_EQ(back.workElevationColor().colorIndex(), 30);
    EXPECT_TRUE(back.RedPosition().isEqualTo(AcGePoint3d(3, 4, 0)));

    vdhost::DxfMemoryFiler dxf;
    ASSERT_EQ(point->dxfOutFields(&dxf), Acad::eOk);
    std::vector<vdhost::DxfMemoryFiler::Item> items = dxf.items();
    ASSERT_GE(items.size(), 4u);
    // The point's own DXF record is the last four items: the subclass marker, the version 7 and
    // two more.
    const size_t own = items.size() - 4;
    EXPECT_EQ(items[own].text, L"VdDbRedPoint");
    EXPECT_EQ(items[own + 1].integer, 7);
    dxf.rewind();
    VdDbRedPoint fromDxf;
    ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
    EXPECT_EQ(fromDxf.number(), -3);
    EXPECT_EQ(fromDxf.surfaceName(), CString(L"Рельеф"));
    // The last item normally has group code 2. A wrong code must stop the reading with a message
    // and leave the object unchanged.
    items[own + 3].code = 1;
    dxf.setItems(items);
    VdDbRedPoint refused;
    EXPECT_EQ(refused.dxfInFields(&dxf), Acad::eInvalidDxfCode);
    EXPECT_STREQ(dxf.errorMessage(), L"\nError: expected group code 2");
    EXPECT_EQ(refused.number(), 0);
    // The version goes up and the group code goes back to 2, so that this refusal is due to the
    // version alone.
    items[own + 1].integer = 8;
    items[own + 3].code = 2;
    dxf.setItems(items);
    EXPECT_EQ(refused.dxfInFields(&dxf), Acad::eMakeMeProxy);
}
} // namespace
} // namespace vdDbRedPointTest
