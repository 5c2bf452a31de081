// The text component of label layouts: the contents with their value tokens, the location and
// direction against hand values, the plan-readable turn at the bias, the reverse conversion of
// a reversed graph, the nine box points and the width from the host's text metrics, the texts
// of a drawn label where the layout puts them, and the DWG filing ladder.

#include "LabelTestSupport.h"
#include "SymbolTableSupport.h"

#include "VdRsLabelEntityLine.h"
#include "VdRsLabelEntityText.h"
#include "VdStConstants.h"
#include "vdobFunctions.h"
#include "vdstValueFunctions.h"

#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "db/AcDbObjectPointer.h"
#include "db/DbMTextFormat.h"
#include "ed/EdInputTrans.h"
#include "ge/AcGeMatrix3d.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace vdRsLabelEntityTextTest
{
namespace
{
using vdLabelTest::expectPoint;
using vdLabelTest::g_labelled;

// Checks label texts by changing a layout, a text and the shared g_labelled state, then asking the
// text for its contents, points or built MText. The layout reaches the labelled object through
// callbacks in its feature data, and g_labelled holds the answers they give: points, direction,
// values and the reversed flag. Results are worked out on demand, so a test can change this state
// between two calls and see the second result move. Drawing tests add a real line to the drawing
// and inspect the recorded primitives; filing tests write to a memory filer, rewind it and read
// into a fresh object.
constexpr double kPi = std::numbers::pi;

// The text with its filing and reverse conversion made reachable.
class FiledText : public VdRsLabelEntityText
{
public:
    using VdRsLabelEntityText::convertTextForReverse;
    using VdRsLabelEntityText::dwgInFields;
    using VdRsLabelEntityText::dwgOutFields;
    // Writes just the base class part of the record. The version ladder test needs it to put a
    // version number of its own choice after that part, which the full dwgOutFields would not
    // allow.
    Acad::ErrorStatus baseOut(AcDbDwgFiler* filer) const { return VdRsLabelEntity::dwgOutFields(filer); }
};

// Fixture for the text tests, built on the layout and drawing of LabelTest. Unless a test changes
// it, the anchor of an appended text lies at (10, 20), the point from which the expected
// coordinates below are counted.
class VdRsLabelEntityTextTest : public vdLabelTest::LabelTest
{
protected:
    // Hands a new text to the layout; the returned pointer is for configuring it further and is
    // not deleted by the tests. After removeAt on its name the pointer must not be used again.
    VdRsLabelEntityText* appendText(const wchar_t* contents = L"ПК 1", const wchar_t* name = nullptr)
    {
        auto* text = new VdRsLabelEntityText(nullptr);
        text->contents().setValue(contents);
        // The name is set before the append, so the layout already sees the final name when it
        // takes the text in. With a null name the text keeps the one it gets by itself.
        if (name != nullptr)
            text->setName(name);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(m_layout->append(text), 1);
        return text;
    }

    // The reference direction at every anchor comes from the feature's direction callback.
    void useFeatureDirection(const AcGeVector2d& direction)
    {
        // The direction stays in g_labelled until the next call, so a test can call this
        // repeatedly to turn a text that is already appended. It need not be a unit vector.
        g_labelled.direction = direction;
        m_layout->orientationReference().setValue(0);
        m_layout->featureData().setFeatureGetDirectionFunc(vdLabelTest::labelDirection);
    }

    // The width of a one-line text in the drawing's Standard style, from the host's metrics.
    double measuredWidth(const wchar_t* text, double height)
    {
        // Taking the expected width from the same host metrics keeps the tests independent of the
        // font in use; a width written as a number would hold for one font alone.
        const AcGiTextStyle style = vdhost::giTextStyleFor(AcDbObjectId(), &m_db, height, 1.0, 0.0);
        // The length of -1 measures the whole null-terminated string.
        return style.extents(text, true, -1, false).x;
    }

    // Builds the MText and takes ownership of it, since acadEntity returns a new object outside
    // the database. The result is a snapshot: later changes to the text or to g_labelled do not
    // reach it.
    std::unique_ptr<AcDbMText> built(const VdRsLabelEntityText* text)
    {
        AcDbEntity* entity = text->acadEntity();
        auto* mtext = AcDbMText::cast(entity);
        // Null passes here because a text without an anchor point builds no entity. A caller that
        // expects a text therefore asserts on the returned pointer before using it.
        EXPECT_TRUE(entity == nullptr || mtext != nullptr);
        return std::unique_ptr<AcDbMText>(mtext);
    }
};

TEST_F(VdRsLabelEntityTextTest, StartsWithItsDefaults)
{
    // Constructed without a layout, so the values below are the text's own defaults and not
    // something an append has set.
    VdRsLabelEntityText text(nullptr);
    EXPECT_EQ(text.type(), VdSt::kLabelEntityText);
    EXPECT_EQ(text.anchorEntity().value(), g_strObject);
    EXPECT_EQ(text.contents().value(), L"Текст подписи");
    EXPECT_EQ(text.height().value(), 2.6);
    // Attachments count from 0 at top left, row by row, so 4 is middle centre. AcDbMText counts
    // the same nine positions from 1.
    EXPECT_EQ(text.attachment().value(), 4u);
    EXPECT_EQ(text.emptyValueMode().value(), 0u);
    EXPECT_EQ(text.maskVisibility().value(), 0);
    EXPECT_EQ(text.maskColor().value().colorIndex(), 1);
    EXPECT_EQ(text.maskGap().value(), 0.25);
    EXPECT_EQ(text.maskWipeout().value(), 1);
    EXPECT_EQ(text.borderGap().value(), 0.1);
    EXPECT_TRUE(text.color().value().isByLayer());
    EXPECT_TRUE(text.borderColor().value().isByLayer());
    // A linetype is held as an object id, so the expected value has to come from the fixture's
    // drawing.
    EXPECT_EQ(text.borderLinetype().value(), m_db.byBlockLinetype());
    EXPECT_EQ(text.lineweight().value(), static_cast<Adesk::UInt32>(AcDb::kLnWtByLayer));
    EXPECT_EQ(text.borderLineweight().value(), static_cast<Adesk::UInt32>(AcDb::kLnWtByLayer));
}

// --- Contents --------------------------------------------------------------------------------

TEST_F(VdRsLabelEntityTextTest, TokensTakeTheLabelledObjectsValuesOrTheirEmptyForm)
{
    VdStFeatureData& data = m_layout->featureData();
    data.valueAppend(vdstDefaultValue(VdSt::kValueDistance, L"Длина", nullptr), 1);
    data.valueAppend(vdstDefaultValue(VdSt::kValueDistance, L"Имя", nullptr), 1);
    // This name gets a prototype but no entry in g_labelled.values. It is thus a known value that
    // the object cannot supply, which is the case the empty-value mode decides.
    data.valueAppend(vdstDefaultValue(VdSt::kValueDistance, L"Пусто", nullptr), 1);
    // With 12.3456 the precision shows in the result: P1 gives 12.3, P2 gives 12.35 and P3 gives
    // 12.346.
    g_labelled.values[L"Длина"] = COleVariant(12.3456);
    g_labelled.values[L"Имя"] = COleVariant(CString(L"1.23456")); // a string is shown as it is
    // The modes differ in what an empty value leaves behind. Mode 0 drops the token, mode 1 blanks
    // the whole contents even if other tokens have values, mode 2 puts four question marks and
    // mode 3 leaves the token as written. A name without a prototype is dropped even in mode 3,
    // and an unclosed token stays as plain text.
    const struct
    {
        const wchar_t* contents;
        Adesk::UInt32 mode;
        const wchar_t* expected;
    } rows[] = {
        {L"L=<[Длина(Uds_m|P2|Rn|Sn|Ap|Ey|Of)]> м", 0, L"L=12.35 м"},
        {L"<[Длина(P1)]>/<[Длина(P3)]>", 0, L"12.3/12.346"},
        {L"<[Имя(P2)]>", 0, L"1.23456"},
        {L"a<[Нет]>b<[длина]>", 3, L"ab"}, // no prototype of the name (letter case counts)
        {L"<[Пусто]>x", 0, L"x"},
        {L"<[Пусто]>x", 1, L""},
        {L"<[Пусто]>x", 2, L"????" L"x"},
        {L"<[Пусто]>x", 3, L"<[Пусто]>x"},
        {L"<[Длина(P1)]> и <[Пусто]>", 1, L""},
        {L"<[ Длина(P1)]>", 0, L"<[ Длина(P1)]>"}, // found by the scan, never replaced
        {L"x <[Длина(P1)]> <[Длина", 0, L"x 12.3 <[Длина"},
    };
    // One text serves all rows, so each row sets both the contents and the mode and nothing
    // carries over from the row before.
    VdRsLabelEntityText* text = appendText();
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << CString(row.contents) << " mode " << row.mode);
        text->contents().setValue(row.contents);
        text->emptyValueMode().setValue(row.mode);
        EXPECT_EQ(text->acadTextContents(), row.expected);
    }
    // Contents without tokens are not even offered to the labelled object.
    g_labelled.valueCalls = 0;
    // The closing mark alone does not make a token. The counter is reset just before, since the
    // rows above have already asked for values.
    text->contents().setValue(L"Без меток ]>");
    EXPECT_EQ(text->acadTextContents(), L"Без меток ]>");
    EXPECT_EQ(g_labelled.valueCalls, 0);
    // Without a value callback every token is without value.
    data.setFeatureGetValueFunc(nullptr);
    text->contents().setValue(L"<[Длина]>!");
    text->emptyValueMode().setValue(2);
    // Split into two literals because a question mark pair followed by an exclamation mark is a
    // trigraph for | wherever trigraphs are enabled.
    EXPECT_EQ(text->acadTextContents(), L"????" L"!");
}

TEST_F(VdRsLabelEntityTextTest, TheValueListHoldsTheAcceptedTokensInTextOrder)
{
    VdRsLabelEntityText text(nullptr);
    // Five openings, three accepted: the token with another one nested in its brackets is left out
    // together with the inner one, and the last has no closing mark.
    text.contents().setValue(L"<[A]> <[ B (P2)]> <[C(<[D]>)]> <[E(P1)]> <[F");
    CStringArray names;
    CStringArray tokens;
    // A leftover entry shows that getValueList empties the array first; if it appended, the count
    // would be 4 and A would not be at index 0.
    names.Add(L"старое");
    text.getValueList(names, tokens);
    ASSERT_EQ(names.GetSize(), 3);
    ASSERT_EQ(tokens.GetSize(), 3);
    EXPECT_EQ(names[0], L"A");
    // The name is trimmed and loses its format, while the token below keeps its spaces. The token
    // has to match the contents character by character to be found there again.
    EXPECT_EQ(names[1], L"B");
    EXPECT_EQ(names[2], L"E");
    EXPECT_EQ(tokens[1], L"<[ B (P2)]>");
    EXPECT_EQ(tokens[2], L"<[E(P1)]>");
}

// --- Placement -------------------------------------------------------------------------------

TEST_F(VdRsLabelEntityTextTest, OffsetsRunAlongAndAcrossTheReferenceDirectionAndTheAngleTurnsTheText)
{
    // Length 2 on purpose: the direction must be normalised before the offsets use it. If its
    // length counted, the point below would come out as (8, 26).
    useFeatureDirection(AcGeVector2d(0, 2));
    VdRsLabelEntityText* text = appendText();
    text->offsetX().setValue(3);
    text->offsetY().setValue(1);
    text->angle().setValue(kPi / 6);
    // Along the direction is north and across it, to the left, is west: (10, 20) + 3·(0, 1) +
    // 1·(-1, 0) = (9, 23). The text's own angle of 30 degrees does not turn the offsets.
    expectPoint(text->acadTextPointLocation(), 9, 23);
    // The reference direction of 90 degrees plus the angle of 30 gives 120. This lies beyond the
    // default bias of 110, yet acadDirection reports it unturned; the plan-readable turn shows on
    // the built MText.
    const AcGeVector2d direction = text->acadDirection();
    EXPECT_NEAR(direction.x, std::cos(kPi / 2 + kPi / 6), 1e-12);
    EXPECT_NEAR(direction.y, std::sin(kPi / 2 + kPi / 6), 1e-12);

    // The output scale multiplies the offsets and the height.
    vdobSetOutputScale(100, &m_db);
    m_layout->useScale().setValue(1);
    // Offsets are now in paper units: 0.03 × 100 = 3 and 0.01 × 100 = 1, so the expected point is
    // the same as before. The default height gives 2.6 × 100 = 260.
    text->offsetX().setValue(0.03);
    text->offsetY().setValue(0.01);
    expectPoint(text->acadTextPointLocation(), 9, 23);
    const auto mtext = built(text);
    ASSERT_NE(mtext, nullptr);
    EXPECT_DOUBLE_EQ(mtext->textHeight(), 260);
    EXPECT_EQ(mtext->location(), AcGePoint3d(9, 23, 0));

    // No point from the labelled object: no text.
    g_labelled.points.clear();
    EXPECT_EQ(text->acadTextPointLocation(), g_ptUndefined2d);
    EXPECT_EQ(text->acadEntity(), nullptr);
    EXPECT_EQ(text->acadPointLocation(7), g_ptUndefined2d);
}

TEST_F(VdRsLabelEntityTextTest, APlanReadableTextTurnsStrictlyInsideTheBias)
{
    const double degree = kPi / 180;
    // The turned range runs from the bias to 360 degrees minus the bias, both ends excluded: 110
    // to 250 for the default, 90 to 270 for the narrower one. The rows stand 0.1 degrees to either
    // side, which keeps rounding at the limit itself out of the test.
    const struct
    {
        const char* name;
        double direction; // degrees
        double bias;      // degrees
        int readable;
        bool turned;
    } rows[] = {
        {"just inside the default bias", 110.1, 110, 1, true},
        {"just outside it", 109.9, 110, 1, false},
        {"pointing west", 180, 110, 1, true},
        {"just inside the far side", 249.9, 110, 1, true},
        {"just outside the far side", 250.1, 110, 1, false},
        {"pointing east", 0, 110, 1, false},
        {"a narrower bias", 100, 90, 1, true},
        {"readable text off", 180, 110, 0, false},
    };
    VdRsLabelEntityText* text = appendText();
    // A corner attachment makes the turn visible. Turning by 180 degrees about the insertion point
    // would throw the text to the other side, so the opposite corner is attached and the text
    // still covers the same box. A middle centre attachment would map to itself.
    text->attachment().setValue(0); // top left
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        const AcGeVector2d direction(std::cos(row.direction * degree), std::sin(row.direction * degree));
        useFeatureDirection(direction);
        m_layout->planReadableBias().setValue(row.bias * degree);
        m_layout->planReadableText().setValue(row.readable);
        // Built anew for each row, because the turn is decided while the MText is made from the
        // current direction, bias and switch.
        const auto mtext = built(text);
        ASSERT_NE(mtext, nullptr);
        const AcGeVector3d expected = row.turned ? AcGeVector3d(-direction.x, -direction.y, 0)
                                                 : AcGeVector3d(direction.x, direction.y, 0);
        EXPECT_TRUE(mtext->direction().isEqualTo(expected)) << mtext->direction().x << " " << mtext->direction().y;
        EXPECT_EQ(mtext->attachment(), row.turned ? AcDbMText::kBottomRight : AcDbMText::kTopLeft);
        EXPECT_EQ(mtext->normal(), AcGeVector3d::kZAxis);
    }
}

TEST_F(VdRsLabelEntityTextTest, ReadabilityIsMeasuredInTheUcsAndOnlyAMirroredUcsShowsTheTextFromBelow)
{
    VdRsLabelEntityText* text = appendText();
    useFeatureDirection(AcGeVector2d(-1, 0)); // west in the world
    // Seen from the four systems, west lies at 180, 90, 270 and 0 degrees. Of these only 180 falls
    // between 110 and 250, so only the world row turns.
    const struct
    {
        const char* name;
        AcGeMatrix3d ucs;
        bool turned;
        bool fromBelow;
    } rows[] = {
        {"world", AcGeMatrix3d(), true, false},
        // Turned by 90 degrees the UCS sees west as its 90 degrees: readable as it is.
        {"turned a quarter", AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin), false, false},
        {"turned three quarters", AcGeMatrix3d::rotation(3 * kPi / 2, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin), false,
         false},
        // X to the west, Y to the north: the UCS looks up from below; west is its 0 degrees.
        {"mirrored", AcGeMatrix3d().setCoordSystem(AcGePoint3d::kOrigin, -AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                                  -AcGeVector3d::kZAxis),
         false, true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(acedSetCurrentUCS(row.ucs), Acad::eOk);
        const auto mtext = built(text);
        ASSERT_NE(mtext, nullptr);
        // The direction is compared in world coordinates: an unturned text still points west,
        // whatever the UCS. In the mirrored row it is the normal that changes, not the direction.
        EXPECT_NEAR(mtext->direction().x, row.turned ? 1 : -1, 1e-12);
        EXPECT_EQ(mtext->normal(), row.fromBelow ? -AcGeVector3d::kZAxis : AcGeVector3d::kZAxis);
    }
    // The current UCS belongs to the host and not to the fixture's layout, so it is set back to
    // world for whatever runs next.
    ASSERT_EQ(acedSetCurrentUCS(AcGeMatrix3d()), Acad::eOk);
}

TEST_F(VdRsLabelEntityTextTest, AReversedGraphMirrorsTheAttachmentAndPutsTheOffsetOnTheOtherSide)
{
    // Along a graph pointing north at 100 units of drawing per paper unit: the text stands
    // 0.5 × 100 ahead of its anchor, and on a reversed graph as far behind it.
    vdobSetOutputScale(100, &m_db);
    m_layout->useScale().setValue(1);
    useFeatureDirection(AcGeVector2d(0, 1));
    VdRsLabelEntityText* text = appendText();
    text->attachment().setValue(0);
    text->offsetX().setValue(0.5);
    // The offset is 0.5 × 100 = 50, so the text moves north from (10, 20) to (10, 70). North is 90
    // degrees, below the bias of 110, so no plan-readable turn mixes into the result.
    auto forward = built(text);
    ASSERT_NE(forward, nullptr);
    EXPECT_TRUE(forward->location().isEqualTo(AcGePoint3d(10, 70, 0)));
    // Nothing but this flag changes between the two builds. The same 50 units are now taken
    // backwards: 20 - 50 = -30.
    g_labelled.reversed = 1;
    auto reversed = built(text);
    ASSERT_NE(reversed, nullptr);
    EXPECT_TRUE(reversed->location().isEqualTo(AcGePoint3d(10, -30, 0)))
        << reversed->location().x << " " << reversed->location().y;
    // Across the X axis (rotation π/2) top and bottom swap.
    EXPECT_EQ(reversed->attachment(), AcDbMText::kBottomLeft);

    // Each attachment against the rotation of the text.
    const struct
    {
        double rotation;
        AcDbMText::AttachmentPoint from, to;
    } rows[] = {
        {0, AcDbMText::kTopLeft, AcDbMText::kTopRight},
        {0, AcDbMText::kMiddleRight, AcDbMText::kMiddleLeft},
        {0, AcDbMText::kBottomCenter, AcDbMText::kBottomCenter},
        {kPi / 2, AcDbMText::kTopCenter, AcDbMText::kBottomCenter},
        {kPi / 2, AcDbMText::kBottomRight, AcDbMText::kTopRight},
        {kPi / 2, AcDbMText::kMiddleLeft, AcDbMText::kMiddleLeft},
        {kPi / 4, AcDbMText::kTopLeft, AcDbMText::kTopLeft},
    };
    // This text belongs to no layout and has no offsets set, so the conversion is seen on the
    // attachment alone.
    FiledText filed;
    for (const auto& row : rows)
    {
        AcDbMText mtext;
        mtext.setRotation(row.rotation);
        mtext.setAttachment(row.from);
        filed.convertTextForReverse(&mtext);
        EXPECT_EQ(mtext.attachment(), row.to) << row.rotation << " " << row.from;
        EXPECT_EQ(mtext.location(), AcGePoint3d::kOrigin); // no offset, no move
    }
}

TEST_F(VdRsLabelEntityTextTest, TheAttachmentConversionsOfTheHost)
{
    EXPECT_EQ(VdRsLabelEntityText::convertAttachmentPointFromVdToAc(VdSt::kTextAttachmentTopLeft), AcDbMText::kTopLeft);
    EXPECT_EQ(VdRsLabelEntityText::convertAttachmentPointFromVdToAc(VdSt::kTextAttachmentBottomRight),
              AcDbMText::kBottomRight);
    // The opposite of position i is 10 - i, which leaves 5, middle centre, in place. Entry 0 is
    // padding so that the index equals the AcDbMText value.
    const int readable[10] = {0, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(VdRsLabelEntityText::convertAttachmentPointForReadable(static_cast<AcDbMText::AttachmentPoint>(i)),
                  readable[i]);
    // Values outside 1 to 9 are handed back as they are; 10 - 12 would otherwise give a negative
    // attachment.
    EXPECT_EQ(VdRsLabelEntityText::convertAttachmentPointForReadable(static_cast<AcDbMText::AttachmentPoint>(12)), 12);
}

TEST_F(VdRsLabelEntityTextTest, TheNineBoxPointsAndTheWidthComeFromTheTextMetrics)
{
    VdRsLabelEntityText* text = appendText(L"ABC");
    text->height().setValue(2);
    const double w = measuredWidth(L"ABC", 2);
    // Guards the rows below: with a width of 0 the left, centre and right points would coincide
    // and prove nothing.
    ASSERT_GT(w, 0.0);
    EXPECT_NEAR(text->acadTextWidth(), w, 1e-9);
    // Middle centre on (10, 20) along the X axis: the box runs w across and 2 up.
    const struct
    {
        Adesk::UInt8 code;
        double x, y;
    } rows[] = {
        {3, 10 - w / 2, 21}, {4, 10, 21}, {5, 10 + w / 2, 21}, {6, 10 - w / 2, 20}, {7, 10, 20},
        {8, 10 + w / 2, 20}, {9, 10 - w / 2, 19}, {10, 10, 19}, {11, 10 + w / 2, 19}, {0, 0, 0},
        {1, 0, 0},           {2, 0, 0},           {12, 0, 0},
    };
    for (const auto& row : rows)
        expectPoint(text->acadPointLocation(row.code), row.x, row.y, std::to_string(row.code).c_str());
    // Along the Y axis the box turns with the text: its top left lies to the west.
    useFeatureDirection(AcGeVector2d(0, 1));
    // The top left corner is (-w/2, 1) from the centre; turned by 90 degrees this becomes (-1,
    // -w/2), hence (9, 20 - w/2). The opposite corner follows with both signs reversed.
    expectPoint(text->acadPointLocation(3), 9, 20 - w / 2);
    expectPoint(text->acadPointLocation(11), 11, 20 + w / 2);
    // The width does not depend on where the text stands.
    EXPECT_NEAR(text->acadTextWidth(), w, 1e-9);
}

TEST_F(VdRsLabelEntityTextTest, AnchorsToComponentsTakeTheirDefaultPointsAndRefuseLoops)
{
    VdStFeatureData& data = m_layout->featureData();
    // The fixture's own entries are cleared so that code 20 is certain to be the first location,
    // which the fallback at the end of the test relies on.
    data.removeAll();
    data.locationAppend(L"Вершина", 20);
    auto* line = new VdRsLabelEntityLine(nullptr);
    ASSERT_EQ(m_layout->append(line), 1);
    VdRsLabelEntityText* first = appendText(L"1", L"Первый");
    VdRsLabelEntityText* second = appendText(L"2", L"Второй");
    ASSERT_EQ(first->setAnchorEntity(line->name()), 1);
    // Setting an anchor also resets the anchor point to the default of the new target: 0 on a
    // line, and 3, the top left box point, on a text.
    EXPECT_EQ(first->anchorPoint().value(), 0u);
    ASSERT_EQ(second->setAnchorEntity(L"Первый"), 1);
    EXPECT_EQ(second->anchorPoint().value(), 3u);
    EXPECT_EQ(first->isAnchor(line->name()), 1);
    // The first cannot hang from the second, which hangs from it; nor from itself.
    EXPECT_EQ(first->setAnchorEntity(L"Второй"), 0);
    EXPECT_EQ(first->setAnchorEntity(L"Первый"), 0);
    EXPECT_EQ(first->anchorEntity().value(), line->name());
    // The loop check follows the whole chain across component types: the second text hangs from
    // the first, and the first from this line.
    EXPECT_EQ(line->setStartPointAnchorEntity(L"Второй"), 0);
    // Removing the first sends the second back to the labelled object's first anchor.
    ASSERT_EQ(m_layout->removeAt(CString(L"Первый")), 1);
    EXPECT_EQ(second->anchorEntity().value(), g_strObject);
    EXPECT_EQ(second->anchorPoint().value(), 20u);
    // Removing a name the text is not anchored to must leave its anchor alone.
    second->removeAnchor(L"Нет такого");
    EXPECT_EQ(second->anchorEntity().value(), g_strObject);
}

// --- Drawing ---------------------------------------------------------------------------------

class VdRsLabelEntityTextDrawTest : public VdRsLabelEntityTextTest
{
protected:
    // The base SetUp has to run first, as it provides the drawing and the layout used here.
    void SetUp() override
    {
        VdRsLabelEntityTextTest::SetUp();
        m_entityLayer = vdSymbolTest::addLayer(m_db, L"Ось", false, false, AcDb::kLnWt070);
        auto* labelled = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0));
        // Database defaults come before the layer and colour, since they would overwrite both with
        // the drawing's current settings.
        labelled->setDatabaseDefaults(&m_db);
        labelled->setLayer(m_entityLayer);
        labelled->setColorIndex(5);
        m_labelledId = vdStoreTest::appendToModelSpace(m_db, labelled);
        // Components on layer 0 are drawn on the labelled entity's layer, as with the contents of
        // a block. The drawn text is therefore expected on m_entityLayer.
        m_layout->layer().setValue(vdSymbolTest::layerZero(m_db));
    }

    // Draws into a fresh display list and returns a copy of its primitives, so the result outlives
    // the list and two calls do not add up. The labelled line is open for reading just for the
    // duration of the call.
    std::vector<vdhost::GiPrimitive> drawLayout()
    {
        AcDbObjectPointer<AcDbEntity> labelled(m_labelledId, AcDb::kForRead);
        EXPECT_EQ(labelled.openStatus(), Acad::eOk);
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        m_layout->drawLayout(&context.worldDraw(), labelled.object());
        return list.primitives();
    }

    AcDbObjectId m_entityLayer;
    // Kept as an id, because the line lives in the database and is opened anew for each drawing.
    AcDbObjectId m_labelledId;
};

TEST_F(VdRsLabelEntityTextDrawTest, TheTextsOfADrawnLabelStandWhereTheLayoutPutsThem)
{
    // A leader up from the anchor (10, 20) to (10, 25); a station text standing on its end,
    // half a unit to its west, bottom centre attached; a second text at the anchor itself.
    auto* leader = new VdRsLabelEntityLine(nullptr);
    leader->angle().setValue(kPi / 2);
    leader->length().setValue(5);
    ASSERT_EQ(m_layout->append(leader), 1);
    VdRsLabelEntityText* station = appendText(L"ПК 1", L"Пикет");
    ASSERT_EQ(station->setAnchorEntity(leader->name()), 1);
    // Anchor point 2 is the end of the leader, (10, 25). Without this line the text would stay on
    // the default point 0.
    station->anchorPoint().setValue(2);
    station->attachment().setValue(VdSt::kTextAttachmentBottomCenter);
    // Half a unit to the left of the leader's direction. The leader runs north, so this is west
    // and gives (9.5, 25).
    station->offsetY().setValue(0.5);
    station->height().setValue(2.5);
    VdRsLabelEntityText* name = appendText(L"Ось 1", L"Имя");
    name->attachment().setValue(VdSt::kTextAttachmentTopLeft);
    name->height().setValue(2);

    const auto primitives = drawLayout();
    // Primitives come in the order in which the components were appended: leader, station text,
    // name. The indexes below depend on it.
    ASSERT_EQ(primitives.size(), 3u);
    EXPECT_EQ(primitives[0].kind, vdhost::GiPrimitive::kPolyline);

    // The station text runs north (along the leader); its bottom centre is on (9.5, 25), so its
    // baseline starts half its measured width further south.
    const vdhost::GiPrimitive& first = primitives[1];
    ASSERT_EQ(first.kind, vdhost::GiPrimitive::kText);
    EXPECT_EQ(first.text, L"ПК 1");
    EXPECT_DOUBLE_EQ(first.height, 2.5);
    EXPECT_TRUE(first.direction.isEqualTo(AcGeVector3d(0, 1, 0)));
    const double w1 = measuredWidth(L"ПК 1", 2.5);
    ASSERT_FALSE(first.points.empty());
    EXPECT_NEAR(first.points[0].x, 9.5, 1e-9);
    EXPECT_NEAR(first.points[0].y, 25 - w1 / 2, 1e-9);
    EXPECT_EQ(first.traits.layer, m_entityLayer);

    // The name's top left is on the anchor: its baseline lies a text height below it.
    const vdhost::GiPrimitive& second = primitives[2];
    ASSERT_EQ(second.kind, vdhost::GiPrimitive::kText);
    EXPECT_EQ(second.text, L"Ось 1");
    ASSERT_FALSE(second.points.empty());
    EXPECT_NEAR(second.points[0].x, 10, 1e-9);
    EXPECT_NEAR(second.points[0].y, 18, 1e-9);
    const double w2 = measuredWidth(L"Ось 1", 2);
    // The first two points of a text primitive are the start and the end of its baseline, so their
    // distance is the text width.
    EXPECT_NEAR(second.points[1].x - second.points[0].x, w2, 1e-9);
}

TEST_F(VdRsLabelEntityTextDrawTest, MaskAndBorderComeFirstInTheirRealColours)
{
    VdRsLabelEntityText* text = appendText(L"ПК 1");
    AcCmColor byBlock;
    // Colour index 0 is ByBlock, which a label resolves to the colour of the labelled entity, here
    // 5.
    byBlock.setColorIndex(0);
    text->color().setValue(byBlock);
    text->borderVisibility().setValue(1);
    text->borderColor().setValue(byBlock);
    text->maskVisibility().setValue(1);
    // With the wipeout switched off the mask is filled with its own colour; otherwise the green
    // set below could not be checked.
    text->maskWipeout().setValue(0);
    AcCmColor green;
    green.setColorIndex(3);
    text->maskColor().setValue(green);
    const auto primitives = drawLayout();
    ASSERT_GE(primitives.size(), 3u);
    const vdhost::GiPrimitive& mask = primitives.front();
    EXPECT_TRUE(mask.filled);
    EXPECT_EQ(mask.traits.color.colorIndex(), 3);
    const vdhost::GiPrimitive& text0 = primitives.back();
    ASSERT_EQ(text0.kind, vdhost::GiPrimitive::kText);
    EXPECT_EQ(text0.traits.color.colorIndex(), 5); // ByBlock: the labelled entity's colour
    bool frame = false;
    // Looks between the mask and the text, leaving out both ends. The frame may consist of several
    // primitives, so one unfilled one in colour 5 is enough.
    for (std::size_t i = 1; i + 1 < primitives.size(); ++i)
        if (!primitives[i].filled && primitives[i].traits.color.colorIndex() == 5)
            frame = true;
    EXPECT_TRUE(frame);

    // On a frozen layer nothing at all is drawn; nor for a hidden text.
    m_layout->layer().setValue(vdSymbolTest::addLayer(m_db, L"Заморожен", false, true));
    EXPECT_TRUE(drawLayout().empty());
    // The layer is put back first, so that the empty result of the second check can come only from
    // the hidden text.
    m_layout->layer().setValue(vdSymbolTest::layerZero(m_db));
    text->visibility().setValue(0);
    EXPECT_TRUE(drawLayout().empty());
}

// --- Filing ----------------------------------------------------------------------------------

TEST_F(VdRsLabelEntityTextTest, RoundTripsThroughADwgFiler)
{
    const AcDbObjectId dashed = vdSymbolTest::addLinetype(m_db, L"Штрих");
    // The values differ from the defaults tested above, so a field that is skipped on writing or
    // reading shows up as a default in the fresh object.
    FiledText text;
    text.setName(L"Пикет");
    text.setDescription(L"Пикет вершины");
    text.anchorEntity().setValue(L"Отрезок.1");
    text.anchorPoint().setValue(2);
    text.contents().setValue(L"ПК <[Пикет(P2)]>");
    text.height().setValue(3.5);
    text.angle().setValue(0.5);
    text.attachment().setValue(7);
    text.justification().setValue(2);
    text.offsetX().setValue(1.5);
    text.offsetY().setValue(-0.5);
    AcCmColor blue;
    blue.setColorIndex(5);
    text.color().setValue(blue);
    text.lineweight().setValue(static_cast<Adesk::UInt32>(AcDb::kLnWt025));
    text.emptyValueMode().setValue(2);
    text.maskVisibility().setValue(1);
    text.maskColor().setValue(blue);
    text.maskGap().setValue(0.75);
    text.maskWipeout().setValue(0);
    text.borderVisibility().setValue(1);
    text.borderType().setValue(1);
    text.borderGap().setValue(0.3);
    text.borderColor().setValue(blue);
    text.borderLinetype().setValue(dashed);
    text.borderLineweight().setValue(static_cast<Adesk::UInt32>(AcDb::kLnWtByBlock));
    // The lock is filed with the field it belongs to, not just the value.
    text.contents().setLocked(1);
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(text.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    FiledText read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    // Reading must use up exactly what was written. A leftover would put whatever is read next
    // from the same stream out of step.
    EXPECT_TRUE(filer.atEnd());
    EXPECT_EQ(read.name(), L"Пикет");
    EXPECT_EQ(read.description(), L"Пикет вершины");
    EXPECT_EQ(read.anchorEntity().value(), L"Отрезок.1");
    EXPECT_EQ(read.anchorPoint().value(), 2u);
    EXPECT_EQ(read.contents().value(), L"ПК <[Пикет(P2)]>");
    EXPECT_EQ(read.contents().locked(), 1);
    EXPECT_EQ(read.height().value(), 3.5);
    EXPECT_EQ(read.angle().value(), 0.5);
    EXPECT_EQ(read.attachment().value(), 7u);
    EXPECT_EQ(read.justification().value(), 2u);
    EXPECT_EQ(read.offsetX().value(), 1.5);
    EXPECT_EQ(read.offsetY().value(), -0.5);
    EXPECT_EQ(read.color().value(), blue);
    EXPECT_EQ(read.lineweight().value(), static_cast<Adesk::UInt32>(AcDb::kLnWt025));
    EXPECT_EQ(read.emptyValueMode().value(), 2u);
    EXPECT_EQ(read.maskVisibility().value(), 1);
    EXPECT_EQ(read.maskColor().value(), blue);
    EXPECT_EQ(read.maskGap().value(), 0.75);
    EXPECT_EQ(read.maskWipeout().value(), 0);
    EXPECT_EQ(read.borderVisibility().value(), 1);
    EXPECT_EQ(read.borderType().value(), 1u);
    EXPECT_EQ(read.borderGap().value(), 0.3);
    EXPECT_EQ(read.borderColor().value(), blue);
    EXPECT_EQ(read.borderLinetype().value(), dashed);
    EXPECT_EQ(read.borderLineweight().value(), static_cast<Adesk::UInt32>(AcDb::kLnWtByBlock));
}

TEST_F(VdRsLabelEntityTextTest, OlderVersionsReadAndANewerOneChangesNothing)
{
    // The fields a version holds, written from a text with height 5 and border gap 0.5: version
    // 1 lacks the empty-value mode.
    FiledText source;
    source.setName(L"Пикет");
    source.height().setValue(5);
    source.borderGap().setValue(0.5);
    source.emptyValueMode().setValue(3);
    // Before reading, the target holds name Старый, height 9 and mode 1, so an unchanged member
    // can be told from one that was read. The gap is not preset and shows its default of 0.1 when
    // it is not read.
    const struct
    {
        const char* name;
        Adesk::UInt32 version;
        Acad::ErrorStatus status;
        const wchar_t* expectedName;
        double height, gap;
        Adesk::UInt32 mode;
    } rows[] = {
        {"version 1 keeps the empty-value mode", 1, Acad::eOk, L"Пикет", 5, 0.5, 1},
        {"version 0 holds nothing more", 0, Acad::eOk, L"Пикет", 9, 0.1, 1},
        {"a newer version", 3, Acad::eMakeMeProxy, L"Старый", 9, 0.1, 1},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        vdhost::DwgMemoryFiler filer;
        // The record is the base part, a version number and then the fields. The order below has
        // to follow the reader's, because the stream carries no field names.
        ASSERT_EQ(source.baseOut(&filer), Acad::eOk);
        filer.writeUInt32(row.version);
        if (row.version >= 1)
        {
            source.anchorEntity().dwgOutFields(&filer);
            source.anchorPoint().dwgOutFields(&filer);
            source.contents().dwgOutFields(&filer);
            source.height().dwgOutFields(&filer);
            source.angle().dwgOutFields(&filer);
            source.attachment().dwgOutFields(&filer);
            source.justification().dwgOutFields(&filer);
            source.offsetX().dwgOutFields(&filer);
            source.offsetY().dwgOutFields(&filer);
            source.color().dwgOutFields(&filer);
            source.lineweight().dwgOutFields(&filer);
            // The empty-value mode sits in the middle of the record and not at its end. A reader
            // that expected it in version 1 would take the mask visibility for it and shift the
            // fields after it.
            if (row.version >= 2)
                source.emptyValueMode().dwgOutFields(&filer);
            source.maskVisibility().dwgOutFields(&filer);
            source.maskColor().dwgOutFields(&filer);
            source.maskGap().dwgOutFields(&filer);
            source.maskWipeout().dwgOutFields(&filer);
            source.borderVisibility().dwgOutFields(&filer);
            source.borderType().dwgOutFields(&filer);
            source.borderGap().dwgOutFields(&filer);
            source.borderColor().dwgOutFields(&filer);
            source.borderLinetype().dwgOutFields(&filer);
            source.borderLineweight().dwgOutFields(&filer);
        }
        filer.rewind();
        FiledText read;
        read.setName(L"Старый");
        read.height().setValue(9);
        read.emptyValueMode().setValue(1);
        EXPECT_EQ(read.dwgInFields(&filer), row.status);
        // The end of the stream is checked for accepted versions alone; a reader that gives up on
        // a newer one need not consume the rest.
        EXPECT_TRUE(row.status != Acad::eOk || filer.atEnd());
        // For the newer version even the name stays as it was, although the base part precedes the
        // version number in the stream. The reader must not leave a half-read object behind.
        EXPECT_EQ(read.name(), row.expectedName);
        EXPECT_EQ(read.height().value(), row.height);
        EXPECT_EQ(read.borderGap().value(), row.gap);
        EXPECT_EQ(read.emptyValueMode().value(), row.mode);
    }
}

TEST_F(VdRsLabelEntityTextTest, ALayoutFilesItsTextsAndReadsThemBack)
{
    auto* line = new VdRsLabelEntityLine(nullptr);
    ASSERT_EQ(m_layout->append(line), 1);
    VdRsLabelEntityText* text = appendText(L"ПК 1", L"Пикет");
    ASSERT_EQ(text->setAnchorEntity(line->name()), 1);
    text->anchorPoint().setValue(2);
    text->offsetY().setValue(1);
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(m_layout->dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    VdRsLabelLayout read(nullptr);
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    ASSERT_EQ(read.count(), 2);
    // The feature data carries the callbacks through which the labelled object is asked, so it is
    // taken over from the original layout before a location is requested.
    read.featureData() = m_layout->featureData();
    VdRsLabelEntityText* readText = read.at(1)->asText();
    // The line is the first component and asText gives null for it, which shows that both the
    // order and the types survived the filing.
    EXPECT_EQ(read.at(0)->asText(), nullptr);
    ASSERT_NE(readText, nullptr);
    EXPECT_EQ(readText->contents().value(), L"ПК 1");
    // At the end (11, 20) of the default line, a unit to its north.
    expectPoint(readText->acadTextPointLocation(), 11, 21);
}
} // namespace
} // namespace vdRsLabelEntityTextTest
