/*
 * Checks the two-way bridge between text style records in a drawing and AcGiTextStyle:
 * fromAcDbTextStyle fills a style from a record, and toAcDbTextStyle writes a style into one. The
 * calls take no database argument, so the fixture makes its own drawing the working one, and
 * by-name lookups and writes go there. Records are changed directly or through the bridge, closed,
 * then read back from the other side. The failure tests check that a refused call alters neither
 * the caller's style nor the table.
 */
#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbTextStyleTable.h"
#include "db/AcDbTextStyleTableRecord.h"
#include "db/resbuf.h"
#include "gi/AcGiTextStyle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace dbTextStyleBridgeTest
{
namespace
{
// A drawing as the working database for one test.
class DbTextStyleBridge : public ::testing::Test
{
protected:
    // The bridge finds the drawing through this setting, so without it by-name calls return
    // eNoDatabase.
    void SetUp() override { acdbHostApplicationServices()->setWorkingDatabase(&m_db); }
    // Runs before the fixture and its m_db are destroyed, so the host services are not left
    // pointing at a dead database.
    void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(nullptr); }

    // Adds a record "ESKD" on eskd1.shx: height not fixed, last used 3.5, width 0.8, 15
    // degrees, backward and upside down.
    AcDbObjectId addEskd()
    {
        // The checks here are EXPECT, not ASSERT: a failed ASSERT does a bare return, which does
        // not compile in a function that returns an id.
        auto record = std::make_unique<AcDbTextStyleTableRecord>();
        EXPECT_EQ(record->setName(L"ESKD"), Acad::eOk);
        EXPECT_EQ(record->setFileName(L"eskd1.shx"), Acad::eOk);
        EXPECT_EQ(record->setPriorSize(3.5), Acad::eOk);
        EXPECT_EQ(record->setXScale(0.8), Acad::eOk);
        // The angle is in radians: 0.2617 × 180 / π is about 15 degrees.
        EXPECT_EQ(record->setObliquingAngle(0.2617), Acad::eOk);
        record->setFlagBits(0x06);
        AcDbTextStyleTable* table = nullptr;
        EXPECT_EQ(m_db.getTextStyleTable(table, AcDb::kForWrite), Acad::eOk);
        AcDbObjectId id;
        EXPECT_EQ(table->add(id, record.get()), Acad::eOk);
        // Once added, the record belongs to the database, so the unique_ptr must give it up.
        // Closing ends the write access, so the bridge can open the record afterwards.
        record.release()->close();
        table->close();
        return id;
    }

    // Each test gets a new fixture and so a new drawing; records added by one test are not seen by
    // another.
    AcDbDatabase m_db;
};
} // namespace

TEST_F(DbTextStyleBridge, FillsTheStyleFromARecordByIdOrName)
{
    const AcDbObjectId id = addEskd();
    // The first pass looks up by id, the second by name. The name is given in lower case to show
    // that lookup ignores case, while styleName still returns the record's own spelling.
    for (int byName = 0; byName < 2; ++byName)
    {
        AcGiTextStyle style;
        ASSERT_EQ(byName ? fromAcDbTextStyle(style, L"eskd") : fromAcDbTextStyle(style, id), Acad::eOk);
        EXPECT_STREQ(style.fileName(), L"eskd1.shx");
        EXPECT_STREQ(style.styleName(), L"ESKD");
        // Height not fixed: the height last used.
        EXPECT_EQ(style.textSize(), 3.5);
        EXPECT_EQ(style.xScale(), 0.8);
        EXPECT_EQ(style.obliquingAngle(), 0.2617);
        EXPECT_TRUE(style.isBackward());
        EXPECT_TRUE(style.isUpsideDown());
        EXPECT_FALSE(style.isVertical());
        EXPECT_TRUE(style.isShxFont());
        EXPECT_EQ(style.loadStyleRec(), 1);

        // The same values passed straight to the constructor; equal extents show that the bridged
        // style also measures text like one built by hand.
        const AcGiTextStyle byHand(L"eskd1.shx", L"", 3.5, 0.8, 0.2617, 1.0, true, true, false, false, false);
        EXPECT_EQ(style.extents(L"ПК 1+20", true, -1, false), byHand.extents(L"ПК 1+20", true, -1, false));
    }
    // A fixed height wins over the last used one.
    {
        // The inner scope closes the record before the bridge reads it. The prior size stays 3.5,
        // so getting 5.0 below proves which height is preferred.
        AcDbObjectPointer<AcDbTextStyleTableRecord> record(id, AcDb::kForWrite);
        ASSERT_EQ(record->setTextSize(5.0), Acad::eOk);
    }
    AcGiTextStyle style;
    ASSERT_EQ(fromAcDbTextStyle(style, id), Acad::eOk);
    EXPECT_EQ(style.textSize(), 5.0);
}

TEST_F(DbTextStyleBridge, CopiesTheTrueTypeDescription)
{
    // The new drawing already holds a "Standard" style, so only its font has to be changed. The
    // scope ends the write access before the style is read.
    AcDbObjectId standard;
    {
        AcDbTextStyleTable* table = nullptr;
        ASSERT_EQ(m_db.getTextStyleTable(table, AcDb::kForRead), Acad::eOk);
        ASSERT_EQ(table->getAt(L"Standard", standard), Acad::eOk);
        table->close();
        AcDbObjectPointer<AcDbTextStyleTableRecord> record(standard, AcDb::kForWrite);
        ASSERT_EQ(record->setFont(L"Times New Roman", true, false, 204, 18), Acad::eOk);
    }
    AcGiTextStyle style;
    ASSERT_EQ(fromAcDbTextStyle(style, L"STANDARD"), Acad::eOk);
    ACHAR* typeface = nullptr;
    // Each output starts with a value other than the expected one, so an output that font() leaves
    // unwritten fails its check.
    bool bold = false, italic = true;
    int charset = 0, pitch = 0;
    ASSERT_EQ(style.font(typeface, bold, italic, charset, pitch), Acad::eOk);
    ASSERT_NE(typeface, nullptr);
    EXPECT_STREQ(typeface, L"Times New Roman");
    // font() hands over a string that the caller owns, so it is freed after its last use.
    acutDelString(typeface);
    EXPECT_TRUE(bold);
    EXPECT_FALSE(italic);
    EXPECT_EQ(charset, 204);
    EXPECT_EQ(pitch, 18);
    EXPECT_FALSE(style.isShxFont());

    // A line-font style hands out an empty typeface the caller still frees.
    AcGiTextStyle lineFont;
    ASSERT_EQ(lineFont.font(typeface, bold, italic, charset, pitch), Acad::eOk);
    ASSERT_NE(typeface, nullptr);
    EXPECT_STREQ(typeface, L"");
    acutDelString(typeface);
}

TEST_F(DbTextStyleBridge, FailuresLeaveTheStyleUnchanged)
{
    AcGiTextStyle style;
    // Recognisable values, compared once at the end after all the failing calls have had a chance
    // to disturb them.
    style.setTextSize(7.0);
    style.setFileName(L"isocp.shx");
    EXPECT_EQ(fromAcDbTextStyle(style, AcDbObjectId()), Acad::eNullObjectId);
    EXPECT_EQ(fromAcDbTextStyle(style, L"NoSuchStyle"), Acad::eKeyNotFound);
    // The cast gives the null a pointer type, so the call goes to the overload that takes a name.
    EXPECT_EQ(fromAcDbTextStyle(style, static_cast<const ACHAR*>(nullptr)), Acad::eInvalidInput);
    // An id of another class does not open as a text style record.
    EXPECT_NE(fromAcDbTextStyle(style, m_db.layerTableId()), Acad::eOk);
    // Must come after the checks above, which need a working drawing to reach their own errors.
    // "Standard" exists in m_db, so eNoDatabase here comes from the missing working database and
    // not from the name.
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    EXPECT_EQ(fromAcDbTextStyle(style, L"Standard"), Acad::eNoDatabase);
    EXPECT_EQ(toAcDbTextStyle(style, L"NEW"), Acad::eNoDatabase);
    EXPECT_EQ(style.textSize(), 7.0);
    EXPECT_STREQ(style.fileName(), L"isocp.shx");
}

TEST_F(DbTextStyleBridge, MakesRecordsThatReadBackAsTheSameStyle)
{
    AcGiTextStyle style(L"txt.shx", L"bigfont.shx", 2.0, 0.9, -0.1, 1.0, true, false, true, false, false);
    // Sets a typeface on top of the font files; the record must still report txt.shx and
    // bigfont.shx.
    style.setFont(L"Arial", false, true, 0, 34);
    AcDbObjectId id;
    ASSERT_EQ(toAcDbTextStyle(style, L"TXT(1)", id), Acad::eOk);
    ASSERT_FALSE(id.isNull());
    {
        AcDbObjectPointer<AcDbTextStyleTableRecord> record(id, AcDb::kForRead);
        ASSERT_EQ(record.openStatus(), Acad::eOk);
        EXPECT_STREQ(record->fileName(), L"txt.shx");
        EXPECT_STREQ(record->bigFontFileName(), L"bigfont.shx");
        EXPECT_EQ(record->textSize(), 2.0);
        EXPECT_EQ(record->xScale(), 0.9);
        EXPECT_EQ(record->obliquingAngle(), -0.1);
        // Backward alone gives 0x02. Vertical is also on but adds no bit here, because the record
        // reports it separately through isVertical().
        EXPECT_EQ(record->flagBits(), 0x02);
        EXPECT_TRUE(record->isVertical());
    }
    AcGiTextStyle back;
    ASSERT_EQ(fromAcDbTextStyle(back, L"txt(1)"), Acad::eOk);
    EXPECT_STREQ(back.styleName(), L"TXT(1)");
    EXPECT_STREQ(back.bigFontFileName(), L"bigfont.shx");
    EXPECT_EQ(back.textSize(), 2.0);
    EXPECT_EQ(back.xScale(), 0.9);
    EXPECT_EQ(back.obliquingAngle(), -0.1);
    EXPECT_TRUE(back.isBackward());
    EXPECT_FALSE(back.isUpsideDown());
    EXPECT_TRUE(back.isVertical());
    // Compares measured text as well as single fields, so a lost value that affects the extents
    // shows up even without its own check.
    EXPECT_EQ(back.extents(L"Ab", true, -1, false), style.extents(L"Ab", true, -1, false));

    // The same name again updates that record instead of adding one.
    style.setUpsideDown(true);
    // Zero means the height is not fixed, and it must be stored as zero, replacing the earlier
    // 2.0.
    style.setTextSize(0.0);
    AcDbObjectId again;
    ASSERT_EQ(toAcDbTextStyle(style, L"txt(1)", again), Acad::eOk);
    // The name differs from "TXT(1)" only in case, so it must resolve to the existing record and
    // keep its id, which other objects may refer to.
    EXPECT_EQ(again, id);
    AcDbObjectPointer<AcDbTextStyleTableRecord> record(id, AcDb::kForRead);
    // Upside down adds 0x04 to the backward bit: 0x02 | 0x04 = 0x06.
    EXPECT_EQ(record->flagBits(), 0x06);
    EXPECT_EQ(record->textSize(), 0.0);
}

TEST_F(DbTextStyleBridge, RefusedValuesAddNoRecord)
{
    // Each row has one bad value and keeps the others valid, so the expected error can only come
    // from that value.
    const struct
    {
        const ACHAR* name;
        double xScale;
        double size;
        Acad::ErrorStatus expected;
    } cases[] = {
        {L"ZERO WIDTH", 0.0, 1.0, Acad::eInvalidInput},
        {L"NEGATIVE SIZE", 1.0, -1.0, Acad::eInvalidInput},
        {L"", 1.0, 1.0, Acad::eInvalidInput},
        {nullptr, 1.0, 1.0, Acad::eInvalidInput},
    };
    for (const auto& c : cases)
    {
        AcGiTextStyle style;
        style.setXScale(c.xScale);
        style.setTextSize(c.size);
        EXPECT_EQ(toAcDbTextStyle(style, c.name), c.expected);
        // Only a usable name can be looked up, so the empty and null rows check the returned
        // status alone.
        if (c.name != nullptr && c.name[0] != L'\0')
        {
            AcDbTextStyleTable* table = nullptr;
            ASSERT_EQ(m_db.getTextStyleTable(table, AcDb::kForRead), Acad::eOk);
            // A refused width or size must not leave a half-filled record behind under the new
            // name.
            EXPECT_FALSE(table->has(c.name));
            table->close();
        }
    }
    // A name the table refuses.
    AcGiTextStyle style;
    // The style itself has default values, so the refusal comes from the "<" in the name. Only
    // failure is required, not a particular error code.
    EXPECT_NE(toAcDbTextStyle(style, L"A<B"), Acad::eOk);
}
} // namespace dbTextStyleBridgeTest
