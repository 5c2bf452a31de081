// The MText editor: contents read into the control and written back (a table of contents
// strings with their fonts, heights, colours, indents, paragraphs, escapes and unknown codes),
// formats of selections and of the default text, entities loaded with their layer's marker
// colour, the colour helpers, value-field tokens, justification and the event lock.

#include "VdBsPickerFixture.h"

#include "CVdUiLockRichEditEvents.h"
#include "CVdUiRichEditCtrl.h"

#include "../support/ScopedEnv.h"
#include "../support/TempFolder.h"
#include "../support/TestPicture.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbMText.h"
#include "db/AcDbTextStyleTable.h"
#include "db/AcDbTextStyleTableRecord.h"
#include "ed/acedOutput.h"
#include "ui/acedColorDialog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace cVdUiRichEditCtrlTest
{
namespace
{
// The dialog the control sits in: it keeps the value-field names it is told of.
class FieldOwner : public CWnd
{
public:
    std::vector<std::string> fields;
    // The notice is handled during the call: lParam points at a CString, whose text is copied out
    // as UTF-8 at once. wParam has to be 41, the control id given in SetUp. Other messages go on
    // to CWnd.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == VDUI_RICHEDIT_FIELD)
        {
            EXPECT_EQ(wParam, 41u);
            fields.push_back(reinterpret_cast<const CString*>(lParam)->toUtf8());
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

AcCmColor indexColor(int index)
{
    AcCmColor color;
    color.setColorIndex(static_cast<Adesk::UInt16>(index));
    return color;
}

// The new record is handed to the table by add(), so it is closed afterwards and not deleted.
// Record and table are both closed before the id is returned, because a later open of either would
// meet the write lock. The function returns a value, which rules out the ASSERT_ macros.
AcDbObjectId addTextStyle(const wchar_t* name, const wchar_t* font)
{
    AcDbTextStyleTable* table = nullptr;
    AcDbObjectId id;
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase()->getTextStyleTable(table, AcDb::kForWrite),
              Acad::eOk);
    auto* record = new AcDbTextStyleTableRecord;
    record->setName(name);
    record->setFileName(font);
    EXPECT_EQ(table->add(id, record), Acad::eOk);
    record->close();
    table->close();
    return id;
}

// Works as addTextStyle does. The colour matters to the caller: the editor derives its ByLayer
// marker from the colour of the entity's layer.
AcDbObjectId addLayer(const wchar_t* name, int colorIndex)
{
    AcDbLayerTable* table = nullptr;
    AcDbObjectId id;
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase()->getLayerTable(table, AcDb::kForWrite),
              Acad::eOk);
    auto* record = new AcDbLayerTableRecord;
    record->setName(name);
    record->setColor(indexColor(colorIndex));
    EXPECT_EQ(table->add(id, record), Acad::eOk);
    record->close();
    table->close();
    return id;
}

// Appends the text to the current space of the working database. The height is in drawing units
// and becomes the editor's base height once the entity is read. The entity and the space are
// closed here, since ReadMText has to open the entity by its id.
AcDbObjectId addMText(const wchar_t* contents, double height, AcDbObjectId style, AcDbObjectId layer)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, db->currentSpaceId(), AcDb::kForWrite), Acad::eOk);
    auto* mtext = new AcDbMText;
    mtext->setContents(contents);
    mtext->setTextHeight(height);
    mtext->setTextStyle(style);
    mtext->setLayer(layer);
    AcDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, mtext), Acad::eOk);
    mtext->close();
    space->close();
    return id;
}

class RichEditTest : public vdbspickertest::PickerFixture
{
protected:
    // The base fixture comes first, as the text style needs its working database. The owner is
    // created before the control, being its parent, and Init comes last because it takes the
    // style's id.
    void SetUp() override
    {
        PickerFixture::SetUp();
        ASSERT_TRUE(
            owner.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 360, 160), nullptr, 0));
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_AUTOHSCROLL,
                                CRect(0, 0, 360, 160), &owner, 41));
        style = addTextStyle(L"Подписи", L"simplex");
        // 300 is the height in twips at which the base text height is shown. That base is 2.5
        // units until an entity or a default format changes it, so one drawing unit is 300 / 2.5 =
        // 120 twips.
        edit.Init(style, AcCmColor(), 300);
    }
    // The reverse of SetUp: the child window goes before its parent, and both before the base
    // fixture.
    void TearDown() override
    {
        edit.DestroyWindow();
        owner.DestroyWindow();
        PickerFixture::TearDown();
    }
    // The contents written back; the indents a load starts from are 0.
    std::string roundTrip(const wchar_t* contents)
    {
        // A load without indent codes keeps the indents of the load before. Without this reset the
        // row after "\pi-1,l2;abc" would start from a first-line indent of -1, and "\pl3;x" would
        // not come back with i0.
        edit.SetContents(L"\\pi0,l0;");
        edit.SetContents(contents);
        return edit.GetContents().toUtf8();
    }

    FieldOwner owner;
    CVdUiRichEditCtrl edit;
    AcDbObjectId style;
};

TEST_F(RichEditTest, ContentsComeBackAsTheyWereOrInTheWritersForm)
{
    // The writer puts the indents in front of every paragraph, even an empty one, and braces
    // around a run that differs from the base format. Height factors multiply: in "{\H2x;a\H2x;b}"
    // a is 2.5 * 2 = 5 and b is 5 * 2 = 10, so b again gets a factor of 2 against the run before
    // it. Font fields left out come back as b0, i0, c204 and p0. simplex.shx vanishes because it
    // is the style's own font. A lone closing brace and a backslash at the very end are dropped.
    const struct
    {
        const wchar_t* contents;
        const char* written;
    } cases[] = {
        {L"", "\\pi0,l0;"},
        {L"plain", "\\pi0,l0;plain"},
        {L"{\\C1;red}", "\\pi0,l0;{\\C1;red}"},
        {L"\\C1;red", "\\pi0,l0;red"}, // a colour outside groups shows nothing
        {L"{\\C0;block}", "\\pi0,l0;{\\C0;block}"},
        {L"{\\C256;layer}", "\\pi0,l0;layer"}, // ByLayer is the entity's colour here
        {L"{\\c1193046;true}", "\\pi0,l0;{\\c1193046;true}"},
        {L"\\H2x;big", "\\pi0,l0;{\\H2x;big}"},
        {L"{\\H2x;a\\H2x;b}", "\\pi0,l0;{\\H2x;a\\H2x;b}"},
        {L"{\\H2x;a}b", "\\pi0,l0;{\\H2x;a}b"},
        {L"ab{\\H 1.5x;cd}ef", "\\pi0,l0;ab{\\H1.5x;cd}ef"},
        {L"{\\H-2x;same}", "\\pi0,l0;same"}, // a factor that is not positive is no change
        {L"{\\Lunder}\\l", "\\pi0,l0;{\\Lunder}"},
        {L"{\\fArial|b1|i0|c204|p34;bold}", "\\pi0,l0;{\\fArial|b1|i0|c204|p34;bold}"},
        {L"{\\fArial|i1;italic}", "\\pi0,l0;{\\fArial|b0|i1|c204|p0;italic}"},
        {L"{\\Fsimplex.shx|c204;same font}", "\\pi0,l0;same font"},
        {L"\\fArial no end", "\\pi0,l0;fArial no end"}, // no ";": the letter is text
        {L"\\A1;text", "\\pi0,l0;A1;text"},
        {L"\\S1^2;", "\\pi0,l0;S1^2;"},
        {L"\\\\\\{\\}", "\\pi0,l0;\\\\\\{\\}"},
        {L"abc\\", "\\pi0,l0;abc"},
        {L"a}b", "\\pi0,l0;ab"},
        {L"\\pi-1,l2;abc", "\\pi-1,l2;abc"},
        {L"\\pl3;x", "\\pi0,l3;x"},
        {L"\\pxi2;", "\\pi0,l0;xi2;"},
        {L"one\\Ptwo", "\\pi0,l0;one\\P\\pi0,l0;two"},
        {L"\\pi1;one\\P\\pi2,l1;two", "\\pi1,l0;one\\P\\pi2,l1;two"},
        {L"end\\P", "\\pi0,l0;end\\P\\pi0,l0;"},
        {L"{\\C3;Длина} <[Длина]> м", "\\pi0,l0;{\\C3;Длина} <[Длина]> м"},
    };
    // The row's contents are added to the failure message, as all rows fail at this same line.
    for (const auto& c : cases)
        EXPECT_EQ(roundTrip(c.contents), c.written) << CString(c.contents).toUtf8();
}

TEST_F(RichEditTest, IndentsCarryOverFromTheLastLoadUntilAnEntityIsRead)
{
    edit.SetContents(L"\\pi1,l2;a");
    EXPECT_EQ(edit.GetContents(), CString(L"\\pi1,l2;a"));
    // These contents name no indents, so both paragraphs take the 1 and 2 left by the load above,
    // and the writer states them once for each paragraph.
    edit.SetContents(L"b\\Pc");
    EXPECT_EQ(edit.GetContents(), CString(L"\\pi1,l2;b\\P\\pi1,l2;c"));
    const AcDbObjectId mtext = addMText(L"d", 2.5, style, AcDbObjectId());
    // Reading an entity starts from zero indents. If it kept those of the last load, d would come
    // back with i1 and l2, indents the entity does not have.
    ASSERT_EQ(edit.ReadMText(mtext), 1);
    EXPECT_EQ(edit.GetContents(), CString(L"\\pi0,l0;d"));
}

TEST_F(RichEditTest, TheReaderShowsFormatsColoursAndIndents)
{
    // In the control the text is abcdef, a paragraph break and g. The break takes one position,
    // though GetText returns it as two characters, so g stands at position 7.
    edit.SetContents(L"ab{\\C1;\\H2x;\\fArial|b1;cd}\\C2;ef\\P\\pi-1,l2;g");
    EXPECT_EQ(edit.GetText(), CString(L"abcdef\r\ng"));
    edit.SetSel(2, 4);
    const CVdUiRichEditCtrl::TextFormat inside = edit.GetSelectionFormat();
    EXPECT_EQ(inside.font, CString(L"Arial"));
    // The factor 2 applies to the base height: 2 * 2.5 = 5.0.
    EXPECT_DOUBLE_EQ(inside.height, 5.0);
    EXPECT_EQ(inside.color, indexColor(1));
    EXPECT_EQ(inside.bold, 1);
    EXPECT_EQ(inside.italic, 0);
    // Outside the group the colour code shows nothing: the entity's colour (ByLayer).
    edit.SetSel(4, 6);
    const CVdUiRichEditCtrl::TextFormat outside = edit.GetSelectionFormat();
    EXPECT_EQ(outside.font, CString(L"simplex"));
    EXPECT_DOUBLE_EQ(outside.height, 2.5);
    EXPECT_TRUE(outside.color.isByLayer());
    // The selection covers b, which is plain, and c, which is bold. A value of 2 stands for such a
    // mixed selection, beside 0 for off and 1 for on.
    edit.SetSel(1, 3);
    EXPECT_EQ(edit.GetSelectionFormat().bold, 2);
    // Indents in twips: 1 and 2 drawing units at 2.5 units to 300 twips.
    edit.SetSel(7, 7);
    PARAFORMAT paragraph{};
    edit.GetParaFormat(paragraph);
    // With i = -1 and l = 2 the first line starts at (2 - 1) * 120 = 120 twips, while the offset
    // holds l alone: 2 * 120 = 240.
    EXPECT_EQ(paragraph.dxStartIndent, 120);
    EXPECT_EQ(paragraph.dxOffset, 240);
    EXPECT_EQ(paragraph.wAlignment, PFA_LEFT);
    // Moves the caret to the start, so that the picture shows no selected text.
    edit.SetSel(0, 0);
    vdtest::savePicture(edit.widget(), QStringLiteral("mtext-editor"));
}

TEST_F(RichEditTest, FormatsSetOnASelectionAreWrittenAsCodes)
{
    edit.SetContents(L"abcdef");
    CVdUiRichEditCtrl::TextFormat format;
    format.font = L"Arial";
    format.height = 5.0;
    format.color = indexColor(3);
    format.bold = 1;
    edit.SetSel(1, 3);
    edit.SetSelectionFormat(format);
    // The height is written as a factor of the base, 5.0 / 2.5 = 2. The codes come in the order
    // font, height, colour, and the group ends before d, which keeps the base format.
    EXPECT_EQ(edit.GetContents(), CString(L"\\pi0,l0;a{\\fArial|b1|i0|c204|p0;\\H2x;\\C3;bc}def"));

    // A face of 32 characters or more is left empty; a height that is not positive is kept.
    format.font = CString(L'F', 32);
    format.height = -1.0;
    format.bold = 0;
    format.underline = 1;
    edit.SetSel(4, 5);
    edit.SetSelectionFormat(format);
    edit.SetSel(4, 5);
    const CVdUiRichEditCtrl::TextFormat read = edit.GetSelectionFormat();
    // A character format has room for 32 characters of the face name including the closing zero,
    // so 31 is the longest that fits. The name of 32 is not cut short but left out.
    EXPECT_EQ(read.font, CString());
    // The run had the base height before, and the -1.0 in the format leaves it there.
    EXPECT_DOUBLE_EQ(read.height, 2.5);
    EXPECT_EQ(read.underline, 1);
}

TEST_F(RichEditTest, TheDefaultFormatSetsTheBaseHeightAndColour)
{
    CVdUiRichEditCtrl::TextFormat format;
    format.font = L"Arial";
    format.height = 5.0;
    format.color = indexColor(5);
    // The default height becomes the new base: 5.0 units are now shown at 300 twips, so one unit
    // falls from 120 twips to 60. Factors in contents loaded later count from 5.0 as well.
    edit.SetDefaultFormat(format);
    const CVdUiRichEditCtrl::TextFormat read = edit.GetDefaultFormat();
    EXPECT_EQ(read.font, CString(L"Arial"));
    EXPECT_DOUBLE_EQ(read.height, 5.0);
    EXPECT_EQ(read.color, indexColor(5));
    EXPECT_EQ(read.bold, 0);
    EXPECT_DOUBLE_EQ(edit.GetTextHeight(), 5.0);
    EXPECT_EQ(edit.GetBaseColor(), indexColor(5));
    // Indents now count 5 units to 300 twips.
    EXPECT_EQ(roundTrip(L"\\pi1,l2;x{\\H0.5x;y}"), "\\pi1,l2;x{\\H0.5x;y}");
    edit.SetSel(0, 0);
    PARAFORMAT paragraph{};
    edit.GetParaFormat(paragraph);
    // Two units at 60 twips each; at the base of 2.5 the same l2 gives 240.
    EXPECT_EQ(paragraph.dxOffset, 120);

    // T stays positive.
    edit.Init(style, AcCmColor(), 0);
    // The twips height divides the base height to give the ratio, so a zero is not taken over and
    // 300 stays. Init also puts the base back from 5.0 to 2.5, which is why the ratio below is 2.5
    // / 300.
    EXPECT_EQ(edit.GetDefTextHeight(), 300);
    EXPECT_DOUBLE_EQ(edit.GetRatio(), 2.5 / 300);
    edit.Init(style, AcCmColor(), 600);
    EXPECT_DOUBLE_EQ(edit.GetDefaultFormat().height, 2.5);
    EXPECT_DOUBLE_EQ(edit.GetRatio(), 2.5 / 600);
}

TEST_F(RichEditTest, AnEntityLoadsWithItsHeightColourAndTheLayersMarker)
{
    const AcDbObjectId layer = addLayer(L"Тексты", 3);
    const AcDbObjectId mtext = addMText(L"{\\C1;Красный} текст\\P{\\C0;блок}", 5.0, style, layer);
    EXPECT_EQ(edit.ReadMText(mtext), 1);
    EXPECT_DOUBLE_EQ(edit.GetTextHeight(), 5.0);
    // Reading an entity changes the drawing units but not the 300 twips, so a text of another
    // height is shown at the same size and only the ratio moves.
    EXPECT_DOUBLE_EQ(edit.GetRatio(), 5.0 / 300);
    EXPECT_TRUE(edit.GetBaseColor().isByLayer());
    // The layer's green with the lowest bits flipped; ByBlock then takes the near-white.
    EXPECT_EQ(edit.GetLayerMarker(), RGB(0, 255, 0) ^ 0x010101u);
    EXPECT_EQ(edit.GetBlockMarker(), 0xFEFEFEu);
    // The load itself leaves no undo step, so undo cannot take the user back past it.
    EXPECT_FALSE(edit.CanUndo());
    EXPECT_EQ(edit.GetContents(), CString(L"\\pi0,l0;{\\C1;Красный} текст\\P\\pi0,l0;{\\C0;блок}"));
    // The first word fills 0 to 6, a space is at 7 and the second word runs from 8 to 12. The
    // break is at 13, so the ByBlock text starts at 14.
    edit.SetSel(8, 13);
    EXPECT_TRUE(edit.GetSelectionFormat().color.isByLayer());
    edit.SetSel(14, 18);
    EXPECT_TRUE(edit.GetSelectionFormat().color.isByBlock());

    // What is no multiline text loads nothing.
    EXPECT_EQ(edit.ReadMText(layer), 0);
    EXPECT_EQ(edit.GetText(), CString(L"Красный текст\r\nблок"));
}

TEST_F(RichEditTest, AShapeFontTheHostFindsIsWrittenAsSuch)
{
    const std::string font = "{\\Ftxt.shx|c204;abc}";
    // No support folder holds txt.shx yet, so the name loses its extension and is written with the
    // lower-case \f and the full set of font fields.
    EXPECT_EQ(roundTrip(L"{\\Ftxt.shx|c204;abc}"), "\\pi0,l0;{\\ftxt|b0|i0|c204|p0;abc}");
    TempFolder folder{"vd-richedit"};
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // next load looks for it. Its content is no shape data: finding the file by name is enough.
    std::ofstream(folder.path() / "txt.shx") << "shapes";
    // Declared after the folder and so destroyed before it, while the directory it names still
    // exists.
    ScopedEnv path("VD_SUPPORT_PATH", folder.path().string().c_str());
    EXPECT_EQ(roundTrip(L"{\\Ftxt.shx|c204;abc}"), "\\pi0,l0;" + font);
}

TEST_F(RichEditTest, ColourHelpersAndNumberTexts)
{
    AcCmColor trueColor;
    // Screen colours keep red in the lowest byte, so red 0x56, green 0x34 and blue 0x12 make
    // 0x123456.
    trueColor.setRGB(0x56, 0x34, 0x12);
    AcCmColor byBlock;
    byBlock.setColorMethod(AcCmEntityColor::kByBlock);
    // ByLayer and ByBlock have no colour of their own, and this helper gives white for both.
    // MakeRGB gives their markers instead, which ReadAcadClr can turn back; with white the
    // difference between the two would be lost.
    EXPECT_EQ(edit.AcadToRGB(AcCmColor()), 0xFFFFFFu);
    EXPECT_EQ(edit.AcadToRGB(byBlock), 0xFFFFFFu);
    EXPECT_EQ(edit.AcadToRGB(indexColor(1)), RGB(255, 0, 0));
    EXPECT_EQ(edit.AcadToRGB(indexColor(7)), acedGetRGB(7));
    EXPECT_EQ(edit.AcadToRGB(trueColor), 0x123456u);
    EXPECT_EQ(edit.MakeRGB(AcCmColor()), edit.GetLayerMarker());
    EXPECT_EQ(edit.MakeRGB(byBlock), edit.GetBlockMarker());
    EXPECT_EQ(edit.RGBToAcad(0x123456), trueColor);
    // A screen colour that an index colour shows exactly reads as that index.
    EXPECT_EQ(edit.ReadAcadClr(RGB(255, 0, 0)), indexColor(1));
    EXPECT_EQ(edit.ReadAcadClr(0x123456), trueColor);
    EXPECT_TRUE(edit.ReadAcadClr(edit.GetLayerMarker()).isByLayer());
    EXPECT_TRUE(edit.ReadAcadClr(edit.GetBlockMarker()).isByBlock());
    // With no entity the markers are the near-whites.
    EXPECT_EQ(edit.GetLayerMarker(), 0xFEFEFEu);
    // Differs from the layer marker in the lowest bit of red alone, which is enough to tell
    // ByBlock from ByLayer when a colour is read back.
    EXPECT_EQ(edit.GetBlockMarker(), 0xFEFEFFu);

    // The number is rounded to the precision and loses its trailing fraction zeros: 1.23456 at 4
    // places gives 1.2346. A negative value that rounds to nothing drops its sign as well, and 120
    // at precision 0 keeps its last zero, as that is no fraction digit.
    const struct
    {
        double x;
        int precision;
        const wchar_t* text;
    } numbers[] = {{2.5, 4, L"2.5"},    {2, 4, L"2"},    {0.125, 4, L"0.125"},
                   {0, 4, L"0"},        {-1, 4, L"-1"},  {1.23456, 4, L"1.2346"},
                   {-0.00001, 4, L"0"}, {120, 0, L"120"}};
    for (const auto& n : numbers)
        EXPECT_EQ(CVdUiRichEditCtrl::vduiDblToStrPrecision(n.x, n.precision), CString(n.text)) << n.x;
}

TEST_F(RichEditTest, PlainTextAndJustification)
{
    // Braces and backslashes are ordinary characters here, since SetText does not interpret MText
    // codes.
    edit.SetText(L"Строка {1}\r\nСтрока \\2");
    EXPECT_EQ(edit.GetText(), CString(L"Строка {1}\r\nСтрока \\2"));
    edit.SetSel(0, 3);
    const CVdUiRichEditCtrl::TextFormat plain = edit.GetSelectionFormat();
    // Plain text shows txt, whereas a contents load takes simplex from the style given to Init.
    EXPECT_EQ(plain.font, CString(L"txt"));
    EXPECT_DOUBLE_EQ(plain.height, 2.5);
    EXPECT_TRUE(plain.color.isByLayer());

    // Reads the alignment of two paragraphs by placing the caret in each, as the control reports
    // on the paragraph that holds the selection. The argument has to be a position in the second
    // paragraph: 11 for the first text, whose first line fills 0 to 9 with the break at 10.
    const auto alignments = [this](long second)
    {
        std::vector<int> out;
        for (long at : {0L, second})
        {
            edit.SetSel(at, at);
            PARAFORMAT paragraph{};
            edit.GetParaFormat(paragraph);
            out.push_back(paragraph.wAlignment);
        }
        return out;
    };
    // With false the justification is only remembered and the paragraphs present stay
    // left-aligned; with true, below, it is applied to them too.
    edit.SetTextJustification(CVdUiRichEditCtrl::kJustifyCenter, false);
    EXPECT_EQ(edit.GetTextJustification(), CVdUiRichEditCtrl::kJustifyCenter);
    EXPECT_EQ(alignments(11), (std::vector<int>{PFA_LEFT, PFA_LEFT}));
    edit.SetTextJustification(CVdUiRichEditCtrl::kJustifyRight, true);
    EXPECT_EQ(alignments(11), (std::vector<int>{PFA_RIGHT, PFA_RIGHT}));
    // The reader gives every paragraph the justification.
    edit.SetContents(L"первая строка\\Pвторая");
    EXPECT_EQ(alignments(14), (std::vector<int>{PFA_RIGHT, PFA_RIGHT}));
}

TEST_F(RichEditTest, ValueFieldTokensStayWhole)
{
    edit.SetContents(L"Длина <[Длина]> м, <[a]> <[b]>");
    // The tokens are handled on the selection notice, which the control sends only while this bit
    // is in its event mask.
    edit.SetEventMask(ENM_SELCHANGE);
    // The first token covers 6 to 15, the two short ones 19 to 24 and 25 to 30. The field name is
    // what lies between the first opening mark and the last closing mark of the widened selection,
    // which is why the third case reports "a]> <[b".
    const struct
    {
        long start, end;
        long selStart, selEnd;
        const char* field;
    } cases[] = {
        {8, 8, 6, 15, "Длина"},      // the caret inside a token takes the whole token
        {2, 9, 2, 15, "Длина"},      // a selection that ends inside one
        {24, 24, 19, 30, "a]> <[b"}, // between two tokens: from the first's start to the second's end
        {1, 3, 1, 3, nullptr},       // outside every token nothing changes
    };
    for (const auto& c : cases)
    {
        owner.fields.clear();
        edit.SetSel(c.start, c.end);
        // Starting from -1 makes a GetSel that stores nothing fail the checks.
        long s = -1, e = -1;
        edit.GetSel(s, e);
        EXPECT_EQ(s, c.selStart) << c.start;
        EXPECT_EQ(e, c.selEnd) << c.start;
        // Exactly one notice is expected, although the control changes the selection again itself
        // when it widens it.
        if (c.field)
            EXPECT_EQ(owner.fields, (std::vector<std::string>{c.field})) << c.start;
        else
            EXPECT_TRUE(owner.fields.empty());
    }
    // The control's own work raises no notices, and leaves the mask as it was.
    owner.fields.clear();
    edit.SetContents(L"<[x]>");
    edit.GetContents();
    EXPECT_TRUE(owner.fields.empty());
    EXPECT_EQ(edit.GetEventMask(), static_cast<DWORD>(ENM_SELCHANGE));
    {
        // Locks nest. The inner one finds a mask of 0 and has to put back that 0, and the outer
        // one restores ENM_SELCHANGE. If the inner lock switched events on again, the outer scope
        // would lose its protection halfway.
        CVdUiLockRichEditEvents outer(&edit);
        {
            CVdUiLockRichEditEvents inner(&edit);
            EXPECT_EQ(edit.GetEventMask(), 0u);
        }
        EXPECT_EQ(edit.GetEventMask(), 0u);
        // Position 2 lies inside <[x]>, so without the lock this would report x to the owner.
        edit.SetSel(2, 2);
        EXPECT_TRUE(owner.fields.empty());
    }
    EXPECT_EQ(edit.GetEventMask(), static_cast<DWORD>(ENM_SELCHANGE));
}

TEST_F(RichEditTest, ALineFeedTheControlDropsIsReportedAndTheTextStays)
{
    // Empties the output first, so that the message found below must come from this load.
    vdhost::clearCommandLine();
    edit.SetContents(L"{\\C1;a}\nb");
    EXPECT_NE(vdhost::commandLineText().find(L"Внутренняя ошибка при анализе контекста"), std::wstring::npos);
    // The colour code and the line feed are gone, but the braces of the group are still there as
    // text, unlike after a load that succeeds.
    EXPECT_EQ(edit.GetText(), CString(L"{a}b"));
}
} // namespace
} // namespace cVdUiRichEditCtrlTest
