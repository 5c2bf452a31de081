/*
 * Checks text and attribute entities by comparing what they report with values worked out
 * separately. Expected boxes come from measuring the same string directly with an AcGiTextStyle,
 * and expected points from that box plus plain geometry. The fixture makes its own database the
 * working one for the length of each test, which is where a text with a null style finds its
 * typeface. Filing tests write an entity into a memory filer, sometimes alter the recorded bytes
 * or groups, then read them into another entity and compare. Drawing and listing tests capture the
 * output in a display list or a string and look at what arrived.
 */
#include "db/AcDbAttribute.h"
#include "db/AcDbAttributeDefinition.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbText.h"
#include "db/AcDbTextStyleTable.h"
#include "db/AcDbTextStyleTableRecord.h"
#include "db/DbEntityGeometry.h"
#include "db/DbListOutput.h"
#include "db/DwgMemoryFiler.h"
#include "db/DxfMemoryFiler.h"
#include "db/resbuf.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "gi/AcGiTextStyle.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace dbTextTest
{
namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr double kTol = 1e-9;

// The box of a string in the host's default line font at a height, measured directly.
void defaultBox(const wchar_t* text, double height, AcGePoint2d& min, AcGePoint2d& max,
                double widthFactor = 1.0)
{
    // A failed ASSERT leaves only this helper, not the calling test, so the caller would go on
    // with whatever min and max then hold. ASSERT also needs a void function, hence the results in
    // reference parameters.
    AcGiTextStyle style;
    style.setTextSize(height);
    style.setXScale(widthFactor);
    ASSERT_EQ(style.extentsBox(text, true, -1, false, min, max), Acad::eOk);
}

// Compares coordinate by coordinate with EXPECT, so one failing point reports each wrong axis and
// the test carries on.
void expectPoint(const AcGePoint3d& actual, const AcGePoint3d& expected, double tol = kTol)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// A text through a DWG stream into a fresh one.
template <class T> std::unique_ptr<T> dwgCopy(const T& source, AcDbDatabase* db = nullptr)
{
    // One filer serves both directions: the fields are written, the filer is rewound to its start,
    // and a default-constructed T reads them back. Without the rewind the read would begin where
    // the writing ended.
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
    EXPECT_EQ(source.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    auto copy = std::make_unique<T>();
    EXPECT_EQ(copy->dwgInFields(&filer), Acad::eOk);
    return copy;
}

// Gives each test a fresh database as the working one. The member db is built before SetUp and
// destroyed after TearDown, so the host services let go of the pointer while the database still
// exists.
class DbTextTest : public ::testing::Test
{
protected:
    void SetUp() override { acdbHostApplicationServices()->setWorkingDatabase(&db); }
    void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(nullptr); }

    // A text style record named name with a TrueType typeface.
    AcDbObjectId addStyle(const wchar_t* name, const wchar_t* typeface)
    {
        // The record stays owned here until the table has accepted it. After add it belongs to the
        // database, so the unique_ptr gives it up and the record is closed, not deleted. The table
        // was opened for write and has to be closed too, or later opens would find it still held.
        auto record = std::make_unique<AcDbTextStyleTableRecord>();
        EXPECT_EQ(record->setName(name), Acad::eOk);
        EXPECT_EQ(record->setFont(typeface, false, false, 0, 0), Acad::eOk);
        AcDbTextStyleTable* table = nullptr;
        EXPECT_EQ(db.getTextStyleTable(table, AcDb::kForWrite), Acad::eOk);
        AcDbObjectId id;
        EXPECT_EQ(table->add(id, record.get()), Acad::eOk);
        record.release()->close();
        table->close();
        return id;
    }

    AcDbDatabase db;
};
} // namespace

// Every justification hangs the text's box on the alignment point as the box measured directly
// says: left/centre/right of the advance, base/bottom/middle/top, and "middle" of the box.
TEST_F(DbTextTest, JustificationPlacesTheBoxOnTheAlignmentPoint)
{
    // Top and middle are measured from the nominal height h, while bottom uses the real descender
    // depth min.y.
    const double h = 2.0;
    AcGePoint2d min, max;
    defaultBox(L"Agy", h, min, max);
    ASSERT_GT(max.x, 0.0);
    ASSERT_LT(min.y, 0.0); // descenders
    const AcGePoint3d align(10.0, 5.0, 0.0);
    struct Case
    {
        AcDb::TextHorzMode horizontal;
        AcDb::TextVertMode vertical;
        double dx, dy; // alignment point minus position
    };
    // With the alignment point at (10, 5) and h = 2, left/top puts the position at (10, 3) and
    // left/middle at (10, 4). For bottom, min.y is negative, so the position lands above y = 5.
    // The last case, kTextMid, takes the middle of the measured box vertically, (min.y + max.y) /
    // 2, where kTextVertMid takes h / 2.
    const Case cases[] = {
        {AcDb::kTextLeft, AcDb::kTextTop, 0.0, h},
        {AcDb::kTextLeft, AcDb::kTextVertMid, 0.0, h / 2},
        {AcDb::kTextLeft, AcDb::kTextBottom, 0.0, min.y},
        {AcDb::kTextCenter, AcDb::kTextBase, max.x / 2, 0.0},
        {AcDb::kTextRight, AcDb::kTextBase, max.x, 0.0},
        {AcDb::kTextRight, AcDb::kTextTop, max.x, h},
        {AcDb::kTextCenter, AcDb::kTextVertMid, max.x / 2, h / 2},
        {AcDb::kTextMid, AcDb::kTextBase, max.x / 2, (min.y + max.y) / 2},
    };
    for (const Case& c : cases)
    {
        // The starting position is far from the alignment point, so a result still based on it
        // would miss by dozens of units.
        AcDbText text(AcGePoint3d(-50, -50, 0), L"Agy", AcDbObjectId::kNull, h);
        ASSERT_EQ(text.setHorizontalMode(c.horizontal), Acad::eOk);
        ASSERT_EQ(text.setVerticalMode(c.vertical), Acad::eOk);
        ASSERT_EQ(text.setAlignmentPoint(align), Acad::eOk);
        EXPECT_FALSE(text.isDefaultAlignment());
        // Extents follow the alignment point even before adjustAlignment.
        AcDbExtents extents;
        ASSERT_EQ(text.getGeomExtents(extents), Acad::eOk);
        // The lower left of the extents is the derived position plus the box minimum, so min.x and
        // min.y are added after dx and dy are taken off.
        expectPoint(extents.minPoint(), AcGePoint3d(align.x - c.dx + min.x, align.y - c.dy + min.y, 0.0));
        // From here the derived position must also be stored in the text, where position() returns
        // it.
        ASSERT_EQ(text.adjustAlignment(), Acad::eOk);
        expectPoint(text.position(), AcGePoint3d(align.x - c.dx, align.y - c.dy, 0.0));
    }
}

// Rotated and mirrored frames: the bounding points are the measured box carried by the frame.
TEST_F(DbTextTest, BoundingPointsFollowRotationAndMirroring)
{
    AcGePoint2d min, max;
    defaultBox(L"Hi", 1.5, min, max);
    struct Case
    {
        double rotation;
        bool mirrorX, mirrorY;
        AcGeVector3d x, y; // the frame's axes
    };
    // The axes are written out by hand. A quarter turn sends the text direction to +Y and its up
    // direction to -X; mirrorInX reverses only the text direction, mirrorInY only the up
    // direction.
    const Case cases[] = {
        {0.0, false, false, {1, 0, 0}, {0, 1, 0}},
        {kPi / 2, false, false, {0, 1, 0}, {-1, 0, 0}},
        {0.0, true, false, {-1, 0, 0}, {0, 1, 0}},
        {0.0, false, true, {1, 0, 0}, {0, -1, 0}},
    };
    for (const Case& c : cases)
    {
        AcDbText text(AcGePoint3d(3, 4, 0), L"Hi", AcDbObjectId::kNull, 1.5, c.rotation);
        text.mirrorInX(c.mirrorX);
        text.mirrorInY(c.mirrorY);
        AcGePoint3dArray points;
        ASSERT_EQ(text.getBoundingPoints(points), Acad::eOk);
        // ASSERT rather than EXPECT, because the lines below index four points.
        ASSERT_EQ(points.length(), 4);
        const AcGePoint3d o(3, 4, 0);
        // The order is upper left, upper right, lower left, lower right as seen in the text's own
        // frame. For mirrored text these names no longer match what is left or up in the plan.
        // Other tests here index the array by this order.
        expectPoint(points[0], o + c.x * min.x + c.y * max.y);
        expectPoint(points[1], o + c.x * max.x + c.y * max.y);
        expectPoint(points[2], o + c.x * min.x + c.y * min.y);
        expectPoint(points[3], o + c.x * max.x + c.y * min.y);
    }
}

// The drawn text and the text's own box agree: the display context measures on its own.
TEST_F(DbTextTest, DrawnBoxMatchesTheBoundingPoints)
{
    const AcDbObjectId sans = addStyle(L"Sans", L"Arial");
    // Rotation, right/top justification and mirroring are combined with a style of its own, so the
    // drawing path has to apply all of them the same way as getBoundingPoints does.
    AcDbText text(AcGePoint3d(1, 2, 0), L"Station 12+40", sans, 2.5, 0.3);
    text.setHorizontalMode(AcDb::kTextRight);
    text.setVerticalMode(AcDb::kTextTop);
    text.setAlignmentPoint(AcGePoint3d(20, 10, 0));
    text.mirrorInX(true);
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    context.draw(&text);
    ASSERT_EQ(list.size(), 1u);
    const vdhost::GiPrimitive& drawn = list[0];
    EXPECT_EQ(drawn.kind, vdhost::GiPrimitive::kText);
    EXPECT_EQ(drawn.text, L"Station 12+40");
    EXPECT_NEAR(drawn.height, 2.5, kTol);
    AcGePoint3dArray box;
    // The bounding points run row by row, while the drawn corners run round the box, so the
    // indices cross: drawn 0, 1, 2, 3 are box 2, 3, 1, 0.
    text.getBoundingPoints(box);
    // Drawn: lower left, lower right, upper right, upper left (in the frame).
    expectPoint(drawn.points[0], box[2], 1e-7);
    expectPoint(drawn.points[1], box[3], 1e-7);
    expectPoint(drawn.points[2], box[1], 1e-7);
    expectPoint(drawn.points[3], box[0], 1e-7);
    // The style's typeface measures differently from the default line font.
    AcGiTextStyle sansStyle;
    sansStyle.setFont(L"Arial", false, false, 0, 0);
    sansStyle.setTextSize(2.5);
    AcGePoint2d min, max;
    sansStyle.extentsBox(L"Station 12+40", true, -1, false, min, max);
    // The distance between the two upper corners is the box width whatever the rotation or
    // mirroring, so it can be compared with the unrotated measurement.
    EXPECT_NEAR(box[0].distanceTo(box[1]), max.x - min.x, 1e-7);
}

// Aligned sizes the height and fit the width factor so that the text spans the two points.
TEST_F(DbTextTest, AlignedAndFitSpanTheTwoPoints)
{
    // Measured at height 1 and width factor 1, max.x is the advance per unit of either. To span 10
    // units both modes need 10 / max.x: an advance of 4, for instance, would give 2.5, as the
    // height when aligned and as the width factor when fitted.
    AcGePoint2d min, max;
    defaultBox(L"ROAD", 1.0, min, max);
    for (AcDb::TextHorzMode mode : {AcDb::kTextAlign, AcDb::kTextFit})
    {
        AcDbText text(AcGePoint3d(2, 2, 0), L"ROAD", AcDbObjectId::kNull, 1.0);
        text.setHorizontalMode(mode);
        text.setAlignmentPoint(AcGePoint3d(2, 12, 0)); // 10 units up
        ASSERT_EQ(text.adjustAlignment(), Acad::eOk);
        // The rotation was never set: it comes from the direction between the two points, (2, 2)
        // to (2, 12), which is straight up.
        EXPECT_NEAR(text.rotation(), kPi / 2, kTol);
        expectPoint(text.position(), AcGePoint3d(2, 2, 0));
        if (mode == AcDb::kTextAlign)
        {
            EXPECT_NEAR(text.height(), 10.0 / max.x, 1e-9);
            EXPECT_NEAR(text.widthFactor(), 1.0, kTol);
        }
        else
        {
            EXPECT_NEAR(text.height(), 1.0, kTol);
            EXPECT_NEAR(text.widthFactor(), 10.0 / max.x, 1e-9);
        }
        // Point 3 is the lower right corner. With the text turned upright its advance runs along
        // Y, so the corner's y is 2 + 10 = 12 in both modes.
        AcGePoint3dArray box;
        text.getBoundingPoints(box);
        // The advance runs from the position to the alignment point.
        EXPECT_NEAR(box[3].y, 12.0, 1e-7);
    }
}

// Each transform must end up in position, height, width factor and rotation alone. Mirrors move
// the text but leave it reading normally, with the normal at +Z and neither mirror flag set.
TEST_F(DbTextTest, TransformsKeepTheTextReadable)
{
    struct Case
    {
        const char* name;
        AcGeMatrix3d xform;
        double rotation; // before
        AcGePoint3d position;
        double height, widthFactor, rotationAfter;
    };
    // The right-hand factor applies first: (1, 0, 0) is scaled to (2, 0, 0) and then turned to (0,
    // 2, 0).
    const AcGeMatrix3d rotateScale =
        AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis) * AcGeMatrix3d::scaling(2.0);
    AcGeMatrix3d stretch; // x doubled
    // A default matrix is the identity, so changing this one entry stretches x and leaves y and z
    // alone.
    stretch(0, 0) = 2.0;
    // Mirrors in the plan's Y and X axes (planes through them, upright).
    const AcGeMatrix3d mirrorY =
        AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis));
    const AcGeMatrix3d mirrorX =
        AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kYAxis));
    // For text along X the stretch lengthens the advance, so the width factor goes from 1 to 2.
    // For vertical text the height lies along X and doubles to 2 while the advance along Y keeps
    // its length, so the width factor drops to 0.5: 2 * 0.5 is still 1.
    const Case cases[] = {
        {"rotate and scale", rotateScale, 0.0, {0, 2, 0}, 2.0, 1.0, kPi / 2},
        {"stretch along the text", stretch, 0.0, {2, 0, 0}, 1.0, 2.0, 0.0},
        {"stretch across a vertical text", stretch, kPi / 2, {2, 0, 0}, 2.0, 0.5, kPi / 2},
        {"mirror in the Y axis", mirrorY, 0.0, {-1, 0, 0}, 1.0, 1.0, 0.0},
        {"mirror in the X axis", mirrorX, 0.0, {1, 0, 0}, 1.0, 1.0, 0.0},
        {"vertical text mirrored in the Y axis", mirrorY, kPi / 2, {-1, 0, 0}, 1.0, 1.0, kPi / 2},
        {"vertical text mirrored in the X axis", mirrorX, kPi / 2, {1, 0, 0}, 1.0, 1.0, kPi / 2},
    };
    for (const Case& c : cases)
    {
        // Adds the case name to failure messages, since all the cases fail on the same source
        // lines.
        SCOPED_TRACE(c.name);
        AcDbText text(AcGePoint3d(1, 0, 0), L"T", AcDbObjectId::kNull, 1.0, c.rotation);
        ASSERT_EQ(text.transformBy(c.xform), Acad::eOk);
        expectPoint(text.position(), c.position);
        EXPECT_NEAR(text.height(), c.height, kTol);
        EXPECT_NEAR(text.widthFactor(), c.widthFactor, kTol);
        EXPECT_NEAR(text.rotation(), c.rotationAfter, kTol);
        // Adding the normal to the origin turns it into a point, so expectPoint can compare it.
        expectPoint(AcGePoint3d::kOrigin + text.normal(), AcGePoint3d(0, 0, 1));
        EXPECT_FALSE(text.isMirroredInX());
        EXPECT_FALSE(text.isMirroredInY());
    }
    // A stretch across a turned text would shear it: refused, nothing changed.
    AcDbText turned(AcGePoint3d(1, 0, 0), L"T", AcDbObjectId::kNull, 1.0, kPi / 4);
    // At 45 degrees the text and up directions (1, 1) and (-1, 1) become (2, 1) and (-2, 1). Their
    // dot product is -3, so they are no longer perpendicular and no mix of height, width factor
    // and rotation can describe the result.
    EXPECT_EQ(turned.transformBy(stretch), Acad::eNotApplicable);
    expectPoint(turned.position(), AcGePoint3d(1, 0, 0));
    EXPECT_EQ(turned.height(), 1.0);
}

// A refused value returns an error and leaves the old one in place, which the checks on height and
// width factor confirm against the default of 1.
TEST_F(DbTextTest, SettersRefuseValuesOutOfRange)
{
    AcDbText text;
    EXPECT_EQ(text.setHeight(0.0), Acad::eInvalidInput);
    EXPECT_EQ(text.setWidthFactor(-1.0), Acad::eInvalidInput);
    EXPECT_EQ(text.setOblique(86.0 * kPi / 180.0), Acad::eInvalidInput);
    EXPECT_EQ(text.setNormal(AcGeVector3d(0, 0, 0)), Acad::eInvalidInput);
    EXPECT_EQ(text.setTextString(nullptr), Acad::eInvalidInput);
    // The casts build mode values that the enumerations do not name, one above the range and one
    // below.
    EXPECT_EQ(text.setHorizontalMode(static_cast<AcDb::TextHorzMode>(6)), Acad::eInvalidInput);
    EXPECT_EQ(text.setVerticalMode(static_cast<AcDb::TextVertMode>(-1)), Acad::eInvalidInput);
    EXPECT_EQ(text.height(), 1.0);
    EXPECT_EQ(text.widthFactor(), 1.0);
    AcDbVoidPtrArray pieces;
    // Text has no simpler pieces to give, so explode refuses and the array stays empty.
    EXPECT_EQ(text.explode(pieces), Acad::eNotApplicable);
    EXPECT_TRUE(pieces.isEmpty());
}

// Every field through the DWG filer; a clone is a whole copy; a newer version is refused.
TEST_F(DbTextTest, DwgFilingRoundTripsAndRefusesNewerVersions)
{
    const AcDbObjectId sans = addStyle(L"Sans", L"Arial");
    // The string holds a character outside ASCII and a %% control code. Both must come back as
    // typed, so filing may neither narrow the text nor expand the code.
    AcDbText text(AcGePoint3d(1, 2, 3), L"Ø %%d", sans, 2.0, 0.5);
    // The vector is not of unit length, so the copies are compared with text.normal() and not with
    // the numbers passed in.
    text.setNormal(AcGeVector3d(0, 1, 1));
    text.setAlignmentPoint(AcGePoint3d(7, 8, 9));
    text.setHorizontalMode(AcDb::kTextRight);
    text.setVerticalMode(AcDb::kTextTop);
    text.setThickness(0.25);
    text.setWidthFactor(0.8);
    text.setOblique(0.2);
    text.mirrorInY(true);
    text.setColorIndex(3);
    for (int viaClone = 0; viaClone < 2; ++viaClone)
    {
        // Pass 0 goes through the filer, pass 1 through clone. Both branches yield a raw pointer
        // the caller owns: release gives up the temporary's hold so that copy can take over.
        std::unique_ptr<AcDbText> copy(viaClone ? static_cast<AcDbText*>(text.clone())
                                                : dwgCopy(text, &db).release());
        ASSERT_NE(copy, nullptr);
        expectPoint(copy->position(), text.position());
        expectPoint(copy->alignmentPoint(), text.alignmentPoint());
        EXPECT_TRUE(copy->normal().isEqualTo(text.normal()));
        EXPECT_STREQ(copy->textStringConst(), L"Ø %%d");
        EXPECT_EQ(copy->textStyle(), sans);
        // Exact comparison is meant here: DWG filing and cloning must not round the doubles.
        EXPECT_EQ(copy->height(), 2.0);
        EXPECT_EQ(copy->rotation(), 0.5);
        EXPECT_EQ(copy->widthFactor(), 0.8);
        EXPECT_EQ(copy->oblique(), 0.2);
        EXPECT_EQ(copy->thickness(), 0.25);
        EXPECT_EQ(copy->horizontalMode(), AcDb::kTextRight);
        EXPECT_EQ(copy->verticalMode(), AcDb::kTextTop);
        EXPECT_TRUE(copy->isMirroredInY());
        EXPECT_EQ(copy->colorIndex(), 3);
    }

    // The version follows the entity part: find it by writing the entity part alone (a tag
    // byte, then the UInt32 little-endian).
    vdhost::DwgMemoryFiler entityOnly;
    // The qualified call bypasses the override and writes only the AcDbEntity part. Both filers
    // are built alike, so this length is also where the text part starts in the whole stream.
    text.AcDbEntity::dwgOutFields(&entityOnly);
    vdhost::DwgMemoryFiler whole;
    text.dwgOutFields(&whole);
    std::vector<std::uint8_t> bytes = whole.bytes();
    // The extra 1 steps over the tag byte to the lowest byte of the version. If the entity part
    // took 40 bytes, the tag would be at index 40 and this byte at 41. The ASSERT confirms the
    // place holds version 1 before it is changed.
    const size_t at = entityOnly.byteSize() + 1;
    ASSERT_EQ(bytes[at], 1);
    bytes[at] = 2;
    vdhost::DwgMemoryFiler newer;
    newer.setBytes(bytes);
    // The target starts with its own string and position, so that a partial read would show.
    AcDbText target(AcGePoint3d(5, 5, 0), L"keep");
    EXPECT_EQ(target.dwgInFields(&newer), Acad::eMakeMeProxy);
    EXPECT_STREQ(target.textStringConst(), L"keep");

    // A stream cut short fails and leaves the text's own fields as they were.
    bytes[at] = 1;
    // The version is back at 1, so the read gets past that check and fails on the missing bytes
    // instead. The loss is at the very end, after most fields have been read, so the reader may
    // store nothing until it has them all.
    bytes.resize(bytes.size() - 3);
    vdhost::DwgMemoryFiler cut;
    cut.setBytes(bytes);
    EXPECT_NE(target.dwgInFields(&cut), Acad::eOk);
    EXPECT_STREQ(target.textStringConst(), L"keep");
    expectPoint(target.position(), AcGePoint3d(5, 5, 0));
}

// TEXT groups in the reference's order, in the normal's coordinates, and read back.
TEST_F(DbTextTest, DxfWritesTextGroupsAndReadsThemBack)
{
    const AcDbObjectId sans = addStyle(L"Sans", L"Arial");
    AcDbText text(AcGePoint3d(0, 0, 0), L"KM 2", sans, 2.0, kPi / 6);
    text.setHorizontalMode(AcDb::kTextCenter);
    text.setVerticalMode(AcDb::kTextVertMid);
    text.setAlignmentPoint(AcGePoint3d(4, 0, 1));
    text.setNormal(AcGeVector3d(0, 0, -1));
    // The filer is given the database because the style travels as a name in group 7 and has to be
    // found again as a record on reading.
    vdhost::DxfMemoryFiler out(AcDb::kFileFiler, &db);
    ASSERT_EQ(text.dxfOutFields(&out), Acad::eOk);
    // Collects the codes from the first AcDbText marker on, which leaves out the common entity
    // groups before it.
    std::vector<int> codes;
    bool inText = false;
    for (const auto& item : out.items())
    {
        if (item.code == 100 && item.text == L"AcDbText")
            inText = true;
        if (inText)
            codes.push_back(item.code);
    }
    // Code 100 appears twice because the vertical mode, 73, follows a second subclass marker.
    // Thickness, width factor and oblique angle keep their defaults, and no groups are expected
    // for them.
    const std::vector<int> expected = {100, 10, 40, 1, 50, 7, 72, 11, 210, 100, 73};
    EXPECT_EQ(codes, expected);
    for (const auto& item : out.items())
    {
        if (item.code == 11) // the alignment point in the coordinates of normal -Z: x turned
        {
            // For normal -Z the arbitrary axis rule gives an x axis of -X and a y axis of +Y, so
            // the world point (4, 0, 1) is written as (-4, 0, -1).
            EXPECT_NEAR(item.real[0], -4.0, kTol);
            EXPECT_NEAR(item.real[2], -1.0, kTol);
        }
        if (item.code == 7)
        {
            EXPECT_EQ(item.text, L"Sans");
        }
        if (item.code == 50)
        {
            // Angles are written in degrees: pi / 6 becomes 30.
            EXPECT_NEAR(item.real[0], 30.0, 1e-9);
        }
    }

    out.rewind();
    AcDbText back;
    ASSERT_EQ(back.dxfInFields(&out), Acad::eOk);
    // Reading has to turn the written coordinates back into world ones, which depends on the
    // normal in group 210 that comes after the point.
    expectPoint(back.alignmentPoint(), text.alignmentPoint());
    EXPECT_TRUE(back.normal().isEqualTo(text.normal()));
    EXPECT_EQ(back.textStyle(), sans);
    EXPECT_EQ(back.horizontalMode(), AcDb::kTextCenter);
    EXPECT_EQ(back.verticalMode(), AcDb::kTextVertMid);
    // A tolerance is needed because the angle went from radians to degrees and back.
    EXPECT_NEAR(back.rotation(), kPi / 6, 1e-9);
    EXPECT_STREQ(back.textStringConst(), L"KM 2");
}

// Takes a valid group list, spoils one thing per case and expects both the right error and an
// untouched target.
TEST_F(DbTextTest, MalformedDxfFailsAndChangesNothing)
{
    AcDbText source(AcGePoint3d(1, 1, 0), L"new");
    vdhost::DxfMemoryFiler good(AcDb::kFileFiler, &db);
    ASSERT_EQ(source.dxfOutFields(&good), Acad::eOk);
    const auto items = good.items();

    struct Case
    {
        const char* name;
        int code;     // the group changed (0: the text marker removed)
        double value; // its new value
        Acad::ErrorStatus status;
    };
    const Case cases[] = {
        {"no subclass marker", 0, 0.0, Acad::eBadDxfSequence},
        {"height zero", 40, 0.0, Acad::eInvalidDxfCode},
        {"horizontal mode 9", 72, 9.0, Acad::eInvalidDxfCode},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<vdhost::DxfMemoryFiler::Item> changed;
        // The item is taken by value, so edits stay out of the shared list and each case starts
        // from the valid groups.
        for (auto item : items)
        {
            if (c.code == 0 && item.code == 100 && item.text == L"AcDbText")
                continue;
            if (item.code == c.code)
            {
                // Both members are set, since a group may be read as a real (40) or as an integer
                // (72).
                item.real[0] = c.value;
                item.integer = static_cast<long long>(c.value);
            }
            changed.push_back(item);
        }
        if (c.code == 72) // absent for a left text: add it before the normal's place
        {
            vdhost::DxfMemoryFiler::Item mode;
            mode.code = 72;
            mode.integer = 9;
            // Inserting ahead of the last two items needs a list of at least two. The new item
            // must not go at the very end, where it would follow the groups that close the text.
            changed.insert(changed.end() - 2, mode);
        }
        vdhost::DxfMemoryFiler in(AcDb::kFileFiler, &db);
        in.setItems(changed);
        AcDbText target(AcGePoint3d(5, 5, 0), L"old");
        EXPECT_EQ(target.dxfInFields(&in), c.status);
        EXPECT_STREQ(target.textStringConst(), L"old");
        expectPoint(target.position(), AcGePoint3d(5, 5, 0));
    }
}

// Follows one definition through tag checks, both filers, drawing, and the making of an attribute
// in a placed block.
TEST_F(DbTextTest, AttributesFileTheirTagAndDrawAsTheirFlagsSay)
{
    AcDbAttributeDefinition definition(AcGePoint3d(1, 0, 0), L"default", L"NAME", L"Name?");
    definition.setInvisible(true);
    definition.setFieldLength(12);
    definition.setHeight(2.0);
    // A tag may be neither empty nor contain a space. The refusals leave NAME in place, which the
    // copies below confirm.
    EXPECT_EQ(definition.setTag(L"TWO WORDS"), Acad::eInvalidInput);
    EXPECT_EQ(definition.setTag(L""), Acad::eInvalidInput);

    // DWG and DXF round trips keep the tag, prompt, flags and field length.
    std::unique_ptr<AcDbAttributeDefinition> dwg = dwgCopy(definition, &db);
    vdhost::DxfMemoryFiler dxf(AcDb::kFileFiler, &db);
    ASSERT_EQ(definition.dxfOutFields(&dxf), Acad::eOk);
    dxf.rewind();
    AcDbAttributeDefinition fromDxf;
    ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
    // The casts give both list elements the same pointer type, so one loop checks the DWG copy and
    // the DXF copy.
    for (const AcDbAttributeDefinition* copy : {static_cast<const AcDbAttributeDefinition*>(dwg.get()),
                                                static_cast<const AcDbAttributeDefinition*>(&fromDxf)})
    {
        EXPECT_STREQ(copy->tagConst(), L"NAME");
        EXPECT_STREQ(copy->promptConst(), L"Name?");
        EXPECT_TRUE(copy->isInvisible());
        EXPECT_FALSE(copy->isConstant());
        EXPECT_EQ(copy->fieldLength(), 12);
        EXPECT_EQ(copy->height(), 2.0);
        EXPECT_STREQ(copy->textStringConst(), L"default");
    }

    // A definition shows its tag; an attribute made from it sits where the block puts it.
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    // The definition has its invisible flag set and still draws: the flag hides attributes, not
    // definitions.
    context.draw(&definition);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].text, L"NAME");

    AcDbAttribute attribute;
    // The rotation applies first: (1, 0, 0) turns to (0, 1, 0) and then moves to (10, 11, 0).
    const AcGeMatrix3d place = AcGeMatrix3d::translation(AcGeVector3d(10, 10, 0)) *
                               AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis);
    ASSERT_EQ(attribute.setAttributeFromBlock(&definition, place), Acad::eOk);
    EXPECT_STREQ(attribute.tagConst(), L"NAME");
    EXPECT_STREQ(attribute.textStringConst(), L"default");
    EXPECT_TRUE(attribute.isInvisible());
    expectPoint(attribute.position(), AcGePoint3d(10, 11, 0));
    EXPECT_NEAR(attribute.rotation(), kPi / 2, kTol);
    EXPECT_EQ(attribute.setAttributeFromBlock(nullptr, place), Acad::eNullEntityPointer);

    // The context keeps adding to the same list, so it is emptied before the next drawing is
    // counted.
    list.clear();
    context.draw(&attribute); // invisible: nothing
    EXPECT_TRUE(list.empty());
    attribute.setInvisible(false);
    attribute.setTextString(L"Main St");
    context.draw(&attribute);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].text, L"Main St");

    std::unique_ptr<AcDbAttribute> copy = dwgCopy(attribute, &db);
    EXPECT_STREQ(copy->tagConst(), L"NAME");
    // The length was never set on the attribute directly; it came from the definition through
    // setAttributeFromBlock and then survived filing.
    EXPECT_EQ(copy->fieldLength(), 12);
    EXPECT_EQ(copy->isA(), AcDbAttribute::desc());
}

// Intersections see a text as its box outline.
TEST_F(DbTextTest, GeometryIsTheBoxOutline)
{
    AcDbText text(AcGePoint3d(0, 0, 0), L"ABC", AcDbObjectId::kNull, 1.0);
    vdhost::DbEntityGeometry geometry;
    ASSERT_TRUE(vdhost::entityGeometry(text, geometry));
    ASSERT_EQ(geometry.pieces.size(), 4u);
    AcGePoint3dArray box;
    text.getBoundingPoints(box);
    // Summing the lengths avoids depending on the order or direction of the four pieces. A box 3
    // wide and 1 high, for example, gives 2 * (3 + 1) = 8.
    double perimeter = 0.0;
    for (const auto& piece : geometry.pieces)
    {
        AcGePoint3d start, end;
        ASSERT_TRUE(piece.curve->hasStartPoint(start));
        ASSERT_TRUE(piece.curve->hasEndPoint(end));
        perimeter += start.distanceTo(end);
    }
    EXPECT_NEAR(perimeter, 2 * (box[0].distanceTo(box[1]) + box[0].distanceTo(box[2])), 1e-9);
}

// A text without a style measures with "Standard" of the working database.
TEST_F(DbTextTest, NullStyleMeasuresWithTheStandardRecord)
{
    AcDbText text(AcGePoint3d(0, 0, 0), L"Standard width", AcDbObjectId::kNull, 2.0);
    AcGePoint3dArray before;
    text.getBoundingPoints(before);
    {
        // The braces end the smart pointer's life, which closes the record before the text is
        // measured again.
        AcDbObjectPointer<AcDbTextStyleTableRecord> standard(db.textstyle(), AcDb::kForWrite);
        ASSERT_EQ(standard.openStatus(), Acad::eOk);
        ASSERT_EQ(standard->setFont(L"Times New Roman", false, false, 0, 0), Acad::eOk);
    }
    AcGiTextStyle serif;
    serif.setFont(L"Times New Roman", false, false, 0, 0);
    serif.setTextSize(2.0);
    AcGePoint2d min, max;
    serif.extentsBox(L"Standard width", true, -1, false, min, max);
    AcGePoint3dArray after;
    text.getBoundingPoints(after);
    // The text is not rotated, so the difference in x is its width. It must follow the record's
    // new typeface although the text itself was not touched, so a width kept from the first call
    // would fail here.
    EXPECT_NEAR(after[1].x - after[0].x, max.x - min.x, 1e-9);
    // Makes sure the two typefaces really differ in width; otherwise the check above would prove
    // nothing.
    EXPECT_GT(std::fabs((after[1].x - after[0].x) - (before[1].x - before[0].x)), 1e-3);
}

// Grips and the insertion snap: the point the text hangs on.
TEST_F(DbTextTest, GripsAndInsertionSnapUseTheHangingPoint)
{
    AcDbText left(AcGePoint3d(1, 1, 0), L"L");
    AcDbText right(AcGePoint3d(0, 0, 0), L"R");
    right.setHorizontalMode(AcDb::kTextRight);
    right.setAlignmentPoint(AcGePoint3d(9, 9, 0));
    AcDbText fit(AcGePoint3d(0, 0, 0), L"F");
    fit.setHorizontalMode(AcDb::kTextFit);
    fit.setAlignmentPoint(AcGePoint3d(4, 0, 0));
    struct Case
    {
        AcDbText* text;
        std::vector<AcGePoint3d> grips;
    };
    // A left text hangs on its position and a right one on its alignment point, while a fitted
    // text needs both. The first grip in each list is also the expected insertion snap.
    const Case cases[] = {
        {&left, {{1, 1, 0}}},
        {&right, {{9, 9, 0}}},
        {&fit, {{0, 0, 0}, {4, 0, 0}}},
    };
    for (const Case& c : cases)
    {
        AcGePoint3dArray grips, snaps;
        AcDbIntArray modes, ids;
        ASSERT_EQ(c.text->getGripPoints(grips, modes, ids), Acad::eOk);
        ASSERT_EQ(grips.length(), static_cast<int>(c.grips.size()));
        for (int i = 0; i < grips.length(); ++i)
            expectPoint(grips[i], c.grips[static_cast<size_t>(i)]);
        ASSERT_EQ(c.text->getOsnapPoints(AcDb::kOsModeIns, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(),
                                         snaps, ids),
                  Acad::eOk);
        ASSERT_EQ(snaps.length(), 1);
        expectPoint(snaps[0], c.grips[0]);
    }
    // Moving the last grip of a fitted text stretches it; a bad index changes nothing.
    AcDbIntArray last;
    // Index 1 is the fitted text's second grip, the alignment point: 4 + 2 = 6 in x, with the
    // position left at the origin.
    last.append(1);
    ASSERT_EQ(fit.moveGripPointsAt(last, AcGeVector3d(2, 0, 0)), Acad::eOk);
    expectPoint(fit.alignmentPoint(), AcGePoint3d(6, 0, 0));
    expectPoint(fit.position(), AcGePoint3d(0, 0, 0));
    AcDbIntArray bad;
    // The fitted text has two grips, 0 and 1, so index 2 is just past the end.
    bad.append(2);
    EXPECT_EQ(fit.moveGripPointsAt(bad, AcGeVector3d(2, 0, 0)), Acad::eInvalidIndex);
    expectPoint(fit.alignmentPoint(), AcGePoint3d(6, 0, 0));
}

namespace
{
// The sink is a plain function pointer and cannot carry state, so the captured text has to live in
// a global.
std::wstring g_listed;
void captureList(const ACHAR* text)
{
    // Appends, because one listing may reach the sink in several calls.
    g_listed += text;
}
} // namespace

// list prints the common header, then the text's own lines.
TEST_F(DbTextTest, ListPrintsTheTextsValues)
{
    // The sink is shared by the whole process, so the earlier one is kept and put back as soon as
    // list returns, ahead of the checks.
    const vdhost::DbListSink previous = vdhost::setDbListSink(&captureList);
    // The global outlives the test, so a repeated run would otherwise search the text of the run
    // before.
    g_listed.clear();
    AcDbAttribute attribute(AcGePoint3d(1, 2, 0), L"Main St", L"STREET");
    attribute.setHeight(2.5);
    attribute.list();
    vdhost::setDbListSink(previous);
    EXPECT_NE(g_listed.find(L"ATTRIB"), std::wstring::npos) << std::string(g_listed.begin(), g_listed.end());
    // No style was passed to the constructor, so the listing has to name the Standard style.
    EXPECT_NE(g_listed.find(L"Style = \"Standard\""), std::wstring::npos);
    EXPECT_NE(g_listed.find(L"text Main St"), std::wstring::npos);
    EXPECT_NE(g_listed.find(L"height     2.5000"), std::wstring::npos);
    EXPECT_NE(g_listed.find(L"Tag: STREET"), std::wstring::npos);
}
} // namespace dbTextTest
