// Grade markers: the arrow and text points against hand values, grade texts in each unit, grip
// edits with their limits, transformation, copies, explode and filing of every version.

#include "SrfTestSupport.h"
#include "VdDbGradeMarker.h"
#include "VdObSettingsDrawing.h"
#include "vdobFunctions.h"

#include "db/AcDbPolyline.h"
#include "db/AcDbText.h"
#include "db/AcDbIdMapping.h"
#include "db/DwgMemoryFiler.h"
#include "db/DxfMemoryFiler.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace vdDbGradeMarkerTest
{
namespace
{
using vdSrfTest::SrfModuleTest;

// The tolerance suits values built from a few multiplications and trigonometric calls; exact
// comparisons are kept for numbers that are merely stored and read back.
constexpr double kTol = 1e-9;
constexpr double kPi = std::numbers::pi;
// The head's full base width at the default values and height 2.6 (L = 16).
const double kHead = 2.0 * 0.25 * 16.0 * std::tan(0.1309);

// The fixed arguments are the distance 12.5, the text height 2.6, the point numbers 11 and 12 and
// the surfaces EG and FG. Later tests read these back, so changing one here changes their expected
// values.
std::unique_ptr<VdDbGradeMarker> makeMarker(int type, const AcGePoint3d& position = AcGePoint3d(0, 0, 0),
                                            double angle = 0.0, double grade = 25.0, int precision = 1)
{
    return std::make_unique<VdDbGradeMarker>(position, angle, type, grade, 12.5, L"Standard", 2.6, 11, 12, L"EG",
                                             L"FG", precision);
}

// One polyline vertex in plan. The two widths belong to the segment that starts at the vertex, so
// a head tapers from its full base width at one vertex to 0 at its end.
struct ArrowVertex
{
    double x;
    double y;
    double startWidth;
    double endWidth;
};

void expectArrow(const VdDbGradeMarker& marker, const std::vector<ArrowVertex>& expected)
{
    AcDbPolyline arrow;
    marker.GetPolyline(marker.position(), AcGeVector3d::kZAxis, arrow);
    // The count is asserted before the loop because the loop indexes the expected list by vertex.
    // A failed ASSERT leaves just this helper; the calling test goes on.
    ASSERT_EQ(arrow.numVerts(), expected.size());
    for (unsigned int i = 0; i < arrow.numVerts(); ++i)
    {
        AcGePoint2d point;
        arrow.getPointAt(i, point);
        double startWidth = 0.0;
        double endWidth = 0.0;
        arrow.getWidthsAt(i, startWidth, endWidth);
        EXPECT_NEAR(point.x, expected[i].x, 1e-9) << i;
        EXPECT_NEAR(point.y, expected[i].y, 1e-9) << i;
        EXPECT_NEAR(startWidth, expected[i].startWidth, 1e-9) << i;
        EXPECT_NEAR(endWidth, expected[i].endWidth, 1e-9) << i;
    }
}

void expectPoint(const AcGePoint3d& actual, double x, double y, double z = 0.0, double tol = 1e-9)
{
    EXPECT_NEAR(actual.x, x, tol);
    EXPECT_NEAR(actual.y, y, tol);
    EXPECT_NEAR(actual.z, z, tol);
}

class VdDbGradeMarkerTest : public SrfModuleTest
{
protected:
    // The settings belong to the fixture's database, so a unit or precision set through this
    // reference stays in force for the rest of the test.
    VdObSettingsDrawing& settings() { return *vdobSettingsDrawing(&m_db); }

    // Draws the marker into a display list and keeps the text primitives in drawing order. Tests
    // rely on that order: index 0 is the grade text, index 1 the distance text.
    static std::vector<vdhost::GiPrimitive> textsOf(VdDbGradeMarker& marker)
    {
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        context.draw(&marker);
        std::vector<vdhost::GiPrimitive> texts;
        for (const auto& primitive : list)
            if (primitive.kind == vdhost::GiPrimitive::kText)
                texts.push_back(primitive);
        return texts;
    }
};

TEST_F(VdDbGradeMarkerTest, ArrowAndTextPointsFollowTheTextHeight)
{
    auto forward = makeMarker(2);
    EXPECT_DOUBLE_EQ(forward->SizeArrow(), 0.25);
    EXPECT_DOUBLE_EQ(forward->AngleArrow(), 0.1309);
    EXPECT_DOUBLE_EQ(forward->Shift(), 0.0);
    // The shaft runs from -6 to 6 at width 0.2, centred on the position, and the head from 6 to 10
    // narrows from its base to a point.
    expectArrow(*forward, {{-6, 0, 0.2, 0.2}, {6, 0, kHead, 0}, {10, 0, 0, 0}});
    expectPoint(forward->EndArrow(), 6, 0);
    expectPoint(forward->WidthArrow(), 6, kHead / 2.0);
    // The offset is the text height times the default indent, 2.6 * 0.4615 = 1.1999, measured
    // across the arrow.
    expectPoint(forward->TextUp(), 0, 1.1999);
    expectPoint(forward->TextLower(), 0, -1.1999);

    auto backward = makeMarker(1);
    // With type 1 the head comes first: the point at -10 widens to the full base at -6, where the
    // shaft begins. The vertex order still runs from negative to positive along the axis.
    expectArrow(*backward, {{-10, 0, 0, kHead}, {-6, 0, 0.2, 0.2}, {6, 0, kHead, 0}});
    expectPoint(backward->EndArrow(), -6, 0);
    auto plain = makeMarker(0);
    expectArrow(*plain, {{-6, 0, 0.2, 0.2}, {6, 0, 0.2, 0.2}});

    // Turned a quarter about its position, at an elevation: every point turns with it.
    auto turned = makeMarker(2, AcGePoint3d(100, 200, 5), kPi / 2.0);
    // A quarter turn sends the offset x along the axis to y = 200 + x, so -6, 6 and 10 become 194,
    // 206 and 210. The polyline check is in plan; the elevation 5 is checked on the points below.
    expectArrow(*turned, {{100, 194, 0.2, 0.2}, {100, 206, kHead, 0}, {100, 210, 0, 0}});
    expectPoint(turned->EndArrow(), 100, 206, 5);
    expectPoint(turned->TextUp(), 100 - 1.1999, 200, 5);
    AcGePoint3d up;
    AcGePoint3d lower;
    // The two lengths move each text's start back along the axis by the full amount given: 200 - 3
    // = 197 and 200 - 2 = 198. The lower point also drops by one text height, so that the text
    // hangs below its indent.
    turned->GetTextPoints(turned->position(), 3.0, 2.0, up, lower);
    expectPoint(up, 100 - 1.1999, 197, 5);
    expectPoint(lower, 100 + 1.1999 + 2.6, 198, 5);
}

TEST_F(VdDbGradeMarkerTest, GradeTextsFollowTheDrawingsGradeUnit)
{
    const struct
    {
        int unit;
        int precision;
        // The grade is held per thousand: 25 gives 2.5 when divided by 10, 25 as it stands, and
        // atan(0.025) = 1.4321 in degrees. An unknown unit, here 7, yields zero at the marker's
        // precision.
        const wchar_t* text;
    } cases[] = {{0, 1, L"2.5"}, {1, 0, L"25"}, {2, 4, L"1.4321"}, {7, 2, L"0.00"}};
    for (const auto& c : cases)
    {
        settings().nGradeUntType = c.unit;
        auto marker = makeMarker(2, AcGePoint3d(0, 0, 0), 0.0, 25.0, c.precision);
        const auto texts = textsOf(*marker);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].text, c.text) << c.unit;
        // The distance has two decimals whatever the marker's precision is, which in these cases
        // runs from 0 to 4.
        EXPECT_EQ(texts[1].text, L"12.50");
    }
    // Rounding is half away from zero; an override text wins over the numbers.
    settings().nGradeUntType = 1;
    // The double nearest to 2.675 lies slightly below it, so plain formatting would give 2.67. The
    // distance -0.125 is exact in binary and tells half away from zero (-0.13) from half to even
    // (-0.12).
    auto marker = makeMarker(2, AcGePoint3d(0, 0, 0), 0.0, 2.675, 2);
    marker->setDistance(-0.125);
    auto texts = textsOf(*marker);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, L"2.68");
    EXPECT_EQ(texts[1].text, L"-0.13");
    marker->setGradeText(L"i=%%");
    marker->setDistanceText(L"L");
    texts = textsOf(*marker);
    EXPECT_EQ(texts[0].text, L"i=%%");
    // The raw flag makes the text appear as typed, so the percent signs are not taken as the start
    // of a control code.
    EXPECT_TRUE(texts[0].raw);
    EXPECT_EQ(texts[1].text, L"L");

    // The texts are centred on the marker: the upper one above, the lower one below.
    const double width = texts[0].points[0].x;
    EXPECT_LT(width, 0.0);
    EXPECT_NEAR(texts[0].points[0].y, 1.1999, kTol);
    // The start point is on the baseline, so the lower text begins one text height under its
    // indent: -1.1999 - 2.6 = -3.7999.
    EXPECT_NEAR(texts[1].points[0].y, -1.1999 - 2.6, kTol);

    // A style that does not exist is replaced by "Standard".
    marker->setTextStyleName(L"Нет такого");
    EXPECT_EQ(textsOf(*marker).size(), 2u);
    EXPECT_EQ(marker->textStyleName(), CString(L"Standard"));
}

// Returns the last vertex of the arrow. That is the head's point for type 2, but the plain end for
// type 1, whose head is at the first vertex.
AcGePoint3d tipOf(const VdDbGradeMarker& marker)
{
    AcDbPolyline arrow;
    marker.GetPolyline(marker.position(), AcGeVector3d::kZAxis, arrow);
    AcGePoint3d tip;
    arrow.getPointAt(arrow.numVerts() - 1, tip);
    return tip;
}

// Returns the first vertex: the plain end for type 2 and the head's point for type 1.
AcGePoint3d tailOf(const VdDbGradeMarker& marker)
{
    AcDbPolyline arrow;
    marker.GetPolyline(marker.position(), AcGeVector3d::kZAxis, arrow);
    AcGePoint3d tail;
    arrow.getPointAt(0, tail);
    return tail;
}

// Moves one grip by an offset, not to a target point. The index is the position in the list that
// getGripPoints fills.
void moveGrip(VdDbGradeMarker& marker, int index, const AcGeVector3d& offset)
{
    AcDbIntArray indices;
    indices.append(index);
    ASSERT_EQ(marker.moveGripPointsAt(indices, offset), Acad::eOk);
}

TEST_F(VdDbGradeMarkerTest, GripsEditTheHeadThePositionAndTheTextsWithinTheirLimits)
{
    auto marker = makeMarker(2);
    AcGePoint3dArray grips;
    AcDbIntArray modes;
    AcDbIntArray ids;
    ASSERT_EQ(marker->getGripPoints(grips, modes, ids), Acad::eOk);
    ASSERT_EQ(grips.length(), 5);
    // The order of the grips is a contract: moveGripPointsAt receives just the index, so 0 to 4
    // must keep meaning head base, head corner, position, upper text and lower text.
    EXPECT_EQ(grips[0], marker->EndArrow());
    EXPECT_EQ(grips[1], marker->WidthArrow());
    EXPECT_EQ(grips[2], marker->position());
    EXPECT_EQ(grips[3], marker->TextUp());
    EXPECT_EQ(grips[4], marker->TextLower());

    // The head's base dragged 2 towards the tail: the tip and the tail stay.
    moveGrip(*marker, 0, AcGeVector3d(-2, 0.7, 0));
    EXPECT_NEAR(marker->SizeArrow(), 0.375, kTol);
    EXPECT_NEAR(marker->Shift(), -1.0, kTol);
    expectPoint(tipOf(*marker), 10, 0);
    expectPoint(tailOf(*marker), -6, 0);
    expectPoint(marker->EndArrow(), 4, 0);

    // The same on a backward head, turned: along the axis towards the head enlarges it.
    auto backward = makeMarker(1, AcGePoint3d(0, 0, 0), kPi / 2.0);
    moveGrip(*backward, 0, AcGeVector3d(0, 2, 0));
    EXPECT_NEAR(backward->SizeArrow(), 0.375, kTol);
    EXPECT_NEAR(backward->Shift(), 1.0, kTol);
    // For type 1 these helpers swap roles: the last vertex is the plain end at 6 and the first is
    // the head's point at -10. Both stay while the base moves from -6 to -4.
    expectPoint(tipOf(*backward), 0, 6);
    expectPoint(tailOf(*backward), 0, -10);

    const struct
    {
        int grip;
        AcGeVector3d offset;
        double expected;
    } limits[] = {{0, AcGeVector3d(-100, 0, 0), 0.6},
                  {0, AcGeVector3d(100, 0, 0), VdDbGradeMarker::minSizeArrow()},
                  {1, AcGeVector3d(0, 100, 0), 0.5236},
                  {1, AcGeVector3d(0, -100, 0), 0.06},
                  {3, AcGeVector3d(0, -100, 0), 0.4615},
                  {3, AcGeVector3d(0, 2.6, 0), 1.4615},
                  {4, AcGeVector3d(0, 100, 0), 0.4615},
                  {4, AcGeVector3d(0, -5.2, 0), 2.4615}};
    for (const auto& c : limits)
    {
        // A fresh marker for each case, since edits build on each other and a clamped value would
        // carry into the next one.
        auto edited = makeMarker(2);
        moveGrip(*edited, c.grip, c.offset);
        const double actual = c.grip == 0   ? edited->SizeArrow()
                              : c.grip == 1 ? edited->AngleArrow()
                              : c.grip == 3 ? edited->VerticIndentUp()
                                            : edited->VerticIndentBelow();
        EXPECT_NEAR(actual, c.expected, 1e-12) << c.grip << " " << c.offset.y;
    }
    // A head of 0.104 * 16 = 1.664 at the smallest angle 0.06 has a base of 2 * 1.664 * tan(0.06),
    // about 0.2, which equals the shaft's width.
    EXPECT_NEAR(VdDbGradeMarker::minSizeArrow(), 0.1040, 1e-4);

    // The head corner follows its angle; the position carries everything.
    auto corner = makeMarker(2);
    moveGrip(*corner, 1, AcGeVector3d(0, 0.1, 0));
    // The corner starts 4 * tan(0.1309) = 0.527 off the axis and moves to 0.627 over the same head
    // length of 4, which gives an angle of about 0.155.
    EXPECT_NEAR(corner->AngleArrow(), std::atan((4.0 * std::tan(0.1309) + 0.1) / 4.0), kTol);
    expectPoint(corner->WidthArrow(), 6, 4.0 * std::tan(corner->AngleArrow()));
    moveGrip(*corner, 2, AcGeVector3d(10, 20, 3));
    expectPoint(corner->position(), 10, 20, 3);
    expectPoint(corner->EndArrow(), 16, 20, 3);
    expectPoint(corner->TextUp(), 10, 21.1999, 3);
}

TEST_F(VdDbGradeMarkerTest, TransformationsTurnAndScaleTheWholeArrow)
{
    for (const int type : {1, 2})
    {
        auto marker = makeMarker(type, AcGePoint3d(10, 10, 0));
        ASSERT_EQ(marker->transformBy(AcGeMatrix3d::rotation(kPi / 2.0, AcGeVector3d::kZAxis, AcGePoint3d(10, 10, 0))),
                  Acad::eOk);
        // The remainder brings the difference to the nearest multiple of a full turn, so an angle
        // stored one turn higher or lower also passes.
        EXPECT_NEAR(std::remainder(marker->angle() - kPi / 2.0, 2.0 * kPi), 0.0, kTol) << type;
        expectPoint(marker->EndArrow(), 10, type == 2 ? 16 : 4);
    }
    auto marker = makeMarker(2, AcGePoint3d(10, 10, 0));
    ASSERT_EQ(marker->transformBy(AcGeMatrix3d::scaling(2.0, AcGePoint3d(10, 10, 0))), Acad::eOk);
    EXPECT_NEAR(marker->textHeight(), 5.2, kTol);
    // Distances from the fixed point (10, 10) double: the tip from 10 to 20 away, the tail from 6
    // to 12. The text offset doubles through the text height, as the indent itself is a ratio.
    expectPoint(tipOf(*marker), 30, 10);
    expectPoint(tailOf(*marker), -2, 10);
    expectPoint(marker->TextUp(), 10, 10 + 5.2 * 0.4615);
}

TEST_F(VdDbGradeMarkerTest, CopiesInTheDrawingMakeNothingWhileClonesKeepEveryField)
{
    auto marker = makeMarker(1, AcGePoint3d(1, 2, 3), 0.5, 30.0, 3);
    marker->setGradeText(L"g");
    marker->setDistanceText(L"d");
    // The clone is a separate object owned by the caller, hence the smart pointer. It is taken
    // before the original is handed over to the drawing.
    std::unique_ptr<VdDbGradeMarker> cloned(VdDbGradeMarker::cast(marker->clone()));
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->position(), marker->position());
    EXPECT_EQ(cloned->precision(), 3);
    EXPECT_EQ(cloned->gradeText(), CString(L"g"));
    EXPECT_EQ(cloned->rightPointSurface(), CString(L"FG"));
    EXPECT_EQ(cloned->EndArrow(), marker->EndArrow());

    // The database takes ownership here, so the marker is released and from now on reached by its
    // id alone.
    const AcDbObjectId id = addToModel(m_db, marker.release());
    AcDbObjectIdArray ids;
    ids.append(id);
    AcDbIdMapping idMap;
    ASSERT_EQ(m_db.deepCloneObjects(ids, m_db.currentSpaceId(), idMap), Acad::eOk);
    AcDbIdPair pair(id, AcDbObjectId::kNull, true);
    // The deep clone reports success even though no copy is made. Either a missing map entry or an
    // entry with a null id counts as no copy.
    EXPECT_TRUE(!idMap.compute(pair) || pair.value().isNull());
}

TEST_F(VdDbGradeMarkerTest, ExplodesIntoTheWidePolylineAndTheTwoTexts)
{
    auto marker = makeMarker(2);
    marker->setColorIndex(5);
    AcDbVoidPtrArray parts;
    ASSERT_EQ(marker->explode(parts), Acad::eOk);
    ASSERT_EQ(parts.length(), 3);
    int polylines = 0;
    int texts = 0;
    for (int i = 0; i < parts.length(); ++i)
    {
        auto* entity = static_cast<AcDbEntity*>(parts[i]);
        EXPECT_EQ(entity->colorIndex(), 5);
        polylines += AcDbPolyline::cast(entity) != nullptr ? 1 : 0;
        texts += AcDbText::cast(entity) != nullptr ? 1 : 0;
        // The exploded parts are not in any database; the array holds bare pointers and the caller
        // must delete them.
        delete entity;
    }
    EXPECT_EQ(polylines, 1);
    EXPECT_EQ(texts, 2);
}

// The entity part and then the own record of the given version, written by hand.
std::vector<std::uint8_t> streamOf(Adesk::UInt32 version, bool whole = true)
{
    vdhost::DwgMemoryFiler filer;
    VdDbGradeMarker blank;
    // The qualified call writes the base entity part alone, without the marker's own record, which
    // can then follow field by field in the layout of an older version.
    blank.VdDbEntity::dwgOutFields(&filer);
    filer.writeUInt32(version);
    filer.writePoint3d(AcGePoint3d(5, 6, 7));
    filer.writeDouble(kPi / 2.0);
    filer.writeUInt8(2);
    filer.writeDouble(20.0);
    filer.writeDouble(8.0);
    filer.writeString(L"Standard");
    filer.writeDouble(2.6);
    filer.writeInt32(1);
    filer.writeInt32(2);
    filer.writeString(L"EG");
    filer.writeString(L"FG");
    if (!whole)
        return filer.bytes();
    if (version >= 2)
    {
        // The five values differ from one another, so a reader that mixes up their order is
        // noticed; the fourth, 0.3, is the arrow size.
        for (const double value : {0.2, 0.5, 0.6, 0.3, 0.7})
            filer.writeDouble(value);
        filer.writeBoolean(Adesk::kFalse);
        // The stored points deliberately do not fit the position and angle, which shows whether
        // the reader takes them over or derives them afresh.
        for (int i = 0; i < 4; ++i)
            filer.writePoint3d(AcGePoint3d(i, i, i));
    }
    // Versions 3 and 4 hold a flag where version 5 holds the number of decimals; the flag set to
    // true reads back as a precision of 1.
    if (version == 3 || version == 4)
        filer.writeBoolean(Adesk::kTrue);
    if (version >= 5)
        filer.writeUInt8(4);
    if (version >= 4)
    {
        filer.writeString(L"gt");
        filer.writeString(L"dt");
    }
    return filer.bytes();
}

TEST_F(VdDbGradeMarkerTest, ReadsEveryVersionOfTheLadderAndRefusesNewerOnes)
{
    // Versions 1 and 2 carry no precision, so the marker takes the drawing's value. It is set to 3
    // to tell it from the 1 and the 4 that the later versions give.
    settings().nGradePrecision = 3;
    const struct
    {
        Adesk::UInt32 version;
        double sizeArrow;
        int precision;
        const wchar_t* gradeText;
    } cases[] = {{1, 0.25, 3, L""}, {2, 0.3, 3, L""}, {3, 0.3, 1, L""}, {4, 0.3, 1, L"gt"}, {5, 0.3, 4, L"gt"}};
    vdhost::DwgMemoryFiler filer;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.version);
        filer.setBytes(streamOf(c.version));
        VdDbGradeMarker marker;
        ASSERT_EQ(marker.dwgInFields(&filer), Acad::eOk);
        // Reaching the end exactly shows that the reader took each field of that version and none
        // beyond it.
        EXPECT_TRUE(filer.atEnd());
        expectPoint(marker.position(), 5, 6, 7);
        EXPECT_EQ(marker.type(), 2);
        EXPECT_EQ(marker.rightPointSurface(), CString(L"FG"));
        EXPECT_DOUBLE_EQ(marker.SizeArrow(), c.sizeArrow);
        EXPECT_EQ(marker.precision(), c.precision);
        EXPECT_EQ(marker.gradeText(), CString(c.gradeText));
        if (c.version == 1) // derived from the defaults: turned a quarter, head base 6 ahead
            expectPoint(marker.EndArrow(), 5, 12, 7);
        else
            expectPoint(marker.EndArrow(), 0, 0, 0);
    }

    // A whole round trip, then a newer version and a cut stream leave the marker as it was.
    auto marker = makeMarker(1, AcGePoint3d(1, 2, 3), 0.5, 30.0, 3);
    marker->setGradeText(L"g");
    filer.setBytes({});
    ASSERT_EQ(marker->dwgOutFields(&filer), Acad::eOk);
    // Writing leaves the filer at the end of its data; without the rewind the reading would start
    // there.
    filer.rewind();
    VdDbGradeMarker back;
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(back.position(), marker->position());
    EXPECT_EQ(back.angle(), 0.5);
    EXPECT_EQ(back.grade(), 30.0);
    EXPECT_EQ(back.distance(), 12.5);
    EXPECT_EQ(back.leftPointNumber(), 11);
    EXPECT_EQ(back.WidthArrow(), marker->WidthArrow());
    EXPECT_EQ(back.TextLower(), marker->TextLower());
    EXPECT_EQ(back.precision(), 3);
    EXPECT_EQ(back.gradeText(), CString(L"g"));

    filer.setBytes(streamOf(6));
    EXPECT_EQ(back.dwgInFields(&filer), Acad::eMakeMeProxy);
    // The refused stream holds the grade 20, so the 30 left from the round trip shows that nothing
    // was taken over.
    EXPECT_EQ(back.grade(), 30.0);
    const std::vector<std::uint8_t> whole = streamOf(5);
    // The length up to the last field that version 1 also has. Cuts start here, where the fields
    // added by later versions begin, and each one is short of the whole record.
    const size_t own = streamOf(5, false).size();
    for (size_t cut = own; cut < whole.size(); cut += 5)
    {
        filer.setBytes(std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<long>(cut)));
        EXPECT_NE(back.dwgInFields(&filer), Acad::eOk) << cut;
        EXPECT_EQ(back.grade(), 30.0) << cut;
        EXPECT_EQ(back.SizeArrow(), 0.25) << cut;
    }
}

TEST_F(VdDbGradeMarkerTest, FilesItsFieldsToDxfAndChecksTheGroupsOnReading)
{
    auto marker = makeMarker(2, AcGePoint3d(1, 2, 3), 0.5, 30.0, 3);
    vdhost::DxfMemoryFiler filer;
    ASSERT_EQ(marker->dxfOutFields(&filer), Acad::eOk);
    std::vector<vdhost::DxfMemoryFiler::Item> items = filer.items();
    const int codes[] = {100, 70, 10, 40, 280, 41, 42, 7, 43, 90, 91, 1, 2};
    ASSERT_GE(items.size(), std::size(codes));
    // The marker's own groups come last, after those of the entity part, so their start is counted
    // back from the end.
    const size_t own = items.size() - std::size(codes);
    for (size_t i = 0; i < std::size(codes); ++i)
        EXPECT_EQ(items[own + i].code, codes[i]) << i;
    EXPECT_EQ(items[own + 1].integer, 5);

    filer.rewind();
    VdDbGradeMarker back;
    ASSERT_EQ(back.dxfInFields(&filer), Acad::eOk);
    EXPECT_EQ(back.position(), AcGePoint3d(1, 2, 3));
    EXPECT_EQ(back.angle(), 0.5);
    EXPECT_EQ(back.type(), 2);
    EXPECT_EQ(back.grade(), 30.0);
    EXPECT_EQ(back.textHeight(), 2.6);
    EXPECT_EQ(back.rightPointNumber(), 12);
    EXPECT_EQ(back.leftPointSurface(), CString(L"EG"));

    const struct
    {
        size_t index;
        int code;
        Acad::ErrorStatus status;
        const wchar_t* message;
    } cases[] = {{own + 1, 71, Acad::eInvalidDxfCode, L"\nError: expected object version group code 70"},
                 {own + 8, 44, Acad::eInvalidDxfCode, L"\nError: expected group code 43"}};
    for (const auto& c : cases)
    {
        std::vector<vdhost::DxfMemoryFiler::Item> changed = items;
        // Each case changes one group code in a fresh copy, so the reader meets a single wrong
        // group.
        changed[c.index].code = c.code;
        filer.setItems(changed);
        VdDbGradeMarker refused;
        EXPECT_EQ(refused.dxfInFields(&filer), c.status);
        EXPECT_STREQ(filer.errorMessage(), c.message);
        // The second case fails at group 43, after the position and the grade have gone by, and
        // the marker must still hold its initial values: nothing is assigned until the groups have
        // been checked.
        EXPECT_EQ(refused.grade(), 0.0);
        EXPECT_EQ(refused.position(), AcGePoint3d(0, 0, 0));
    }
    // One above the version 5 that is written. The group codes are all valid, so the number alone
    // makes the reader refuse with the proxy status.
    items[own + 1].integer = 6;
    filer.setItems(items);
    VdDbGradeMarker newer;
    EXPECT_EQ(newer.dxfInFields(&filer), Acad::eMakeMeProxy);
}
} // namespace
} // namespace vdDbGradeMarkerTest
