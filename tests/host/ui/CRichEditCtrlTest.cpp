// The rich-edit control: RTF and plain text streamed in, plain text streamed out in whole
// characters, character formats of selections (with the mask of what they share), paragraph
// formats, lines, the selection notice and the undo buffer.

#include "UiTestSupport.h"

#include "TestPicture.h"
#include "ui/CRichEditCtrl.h"
#include "ui/SysColors.h"
#include "ui/UiControlFactory.h"
#include "win/WinString.h"

#include <QApplication>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace cRichEditCtrlTest
{
namespace
{
// Checks the rich-edit control by streaming bytes in, streaming text back and reading formats of
// selections. StreamSource and CALLBACK_read feed the input in small pieces, CALLBACK_write keeps
// each output piece apart, and the fixture wraps both in streamIn, streamOutPieces and text. This
// window is the control's parent and records the selection notices it receives. Positions count a
// paragraph mark as one character, while streamed text spells it as two, and many expected numbers
// rest on that difference.
class RichOwner : public CWnd
{
public:
    std::vector<CHARRANGE> changes;

protected:
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override
    {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header->code == EN_SELCHANGE)
            changes.push_back(reinterpret_cast<SELCHANGE*>(lParam)->chrg);
        *result = 0;
        return TRUE;
    }
};

// The cookie of CALLBACK_read. It must outlive the StreamIn call that reads from it, and at never
// passes the end of bytes.
struct StreamSource
{
    std::string bytes;
    size_t at = 0;
    // An odd size also cuts through two-byte units, so the reader has to carry half characters
    // over to the next call.
    size_t piece = 7; // small pieces, to join across calls
};

// Hands over the smallest of the room offered, the piece size and what is left. With 16 bytes the
// calls give 7, 7, 2 and then 0, and a count of 0 tells the control that the input has ended. The
// return value is an error code, so 0 means go on.
DWORD CALLBACK_read(DWORD_PTR cookie, LPBYTE buffer, LONG cb, LONG* done)
{
    auto* source = reinterpret_cast<StreamSource*>(cookie);
    const size_t n = std::min({static_cast<size_t>(cb), source->piece, source->bytes.size() - source->at});
    std::copy_n(source->bytes.data() + source->at, n, buffer);
    source->at += n;
    *done = static_cast<LONG>(n);
    return 0;
}

// Each call adds one element, so a test can see where the control cut its output. Reporting the
// full cb as done tells the control that nothing was left over.
DWORD CALLBACK_write(DWORD_PTR cookie, LPBYTE buffer, LONG cb, LONG* done)
{
    auto* pieces = reinterpret_cast<std::vector<std::string>*>(cookie);
    pieces->emplace_back(reinterpret_cast<const char*>(buffer), static_cast<size_t>(cb));
    *done = cb;
    return 0;
}

// Writes the low byte of each unit first: Ж is 0x0416 and becomes 16 04. The text passes through
// UTF-16 first because wchar_t may be wider than two bytes on the host.
std::string utf16Bytes(const std::wstring& text)
{
    std::string bytes;
    for (char16_t unit : vdhost::wideToUtf16(text))
    {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// The owner is declared before the control, so the parent object is destroyed last. ES_AUTOHSCROLL
// keeps long lines from wrapping, so in these tests a line is a paragraph; the test of the narrow
// control leaves the style out.
class RichEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uitest::startUi();
        ASSERT_TRUE(
            owner.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 320, 200), nullptr, 0));
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_AUTOHSCROLL,
                                CRect(0, 0, 320, 200), &owner, 7));
    }

    // The source lives on this stack frame, which is enough because StreamIn calls back only
    // before it returns. The result is the control's own count of characters read.
    long streamIn(const std::string& bytes, int format)
    {
        StreamSource source{bytes};
        EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&source), 0, &CALLBACK_read};
        return edit.StreamIn(format, stream);
    }
    std::vector<std::string> streamOutPieces(int format)
    {
        std::vector<std::string> pieces;
        EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&pieces), 0, &CALLBACK_write};
        edit.StreamOut(format, stream);
        return pieces;
    }
    // Joins all pieces before decoding, so a character cut between two pieces would go unseen
    // here; the long-text test decodes piece by piece for that reason.
    std::wstring text()
    {
        std::string all;
        for (const std::string& piece : streamOutPieces(SF_TEXT))
            all += piece;
        return vdhost::utf8ToWide(all);
    }
    // Moves the selection to the range and leaves it there, so a test must call SetSel again
    // before it applies a format elsewhere. The optional mask receives the fields that have one
    // value over the whole range.
    CHARFORMATW formatOf(long start, long end, DWORD* mask = nullptr)
    {
        edit.SetSel(start, end);
        CHARFORMATW format{};
        format.cbSize = sizeof(format);
        const DWORD m = edit.GetSelectionCharFormat(format);
        if (mask)
            *mask = m;
        return format;
    }

    RichOwner owner;
    CRichEditCtrl edit;
};

// The mask expected when every character of a selection agrees in all these fields.
constexpr DWORD kAllChar =
    CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_SIZE | CFM_COLOR | CFM_FACE | CFM_OFFSET | CFM_CHARSET;

// Both passes stream the same document and must give the same text, count and formats, whichever
// encoding the bytes have.
TEST_F(RichEditTest, RtfDocumentsGiveTextAndFormats)
{
    // A UTF-16 document (as a module streams one) and a Windows-1251 byte document.
    const std::wstring document =
        L"{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset204 Arial;}{\\f1\\fmodern "
        L"Courier New;}}"
        L"{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}{\\*\\generator Someone;}"
        L"\\pard\\f0\\fs20 Дом {\\b\\cf1 жирный} \\i\\ul курсив\\ulnone\\i0\\par "
        L"\\f1\\fs30\\cf2 a\\\\b\\{c\\}\\u1046?\\'c4\\plain end}\\P after";
    for (int pass = 0; pass < 2; ++pass)
    {
        std::string bytes = pass == 0 ? utf16Bytes(document) : vdhost::wideToCp1251(document);
        const long count = streamIn(bytes, SF_RTF);
        const std::wstring expected = L"Дом жирный курсив\r\na\\b{c}ЖДend";
        EXPECT_EQ(text(), expected) << pass;
        // The expected text has 30 characters with \r\n as two; the control counts 29.
        EXPECT_EQ(count, static_cast<long>(expected.size()) - 1); // the mark counts once
        EXPECT_EQ(edit.GetTextLength(), count);
        long start = -1, end = -1;
        edit.GetSel(start, end);
        EXPECT_EQ(start, 0);
        EXPECT_EQ(end, 0);

        // Positions in the text: Дом is 0 to 3, жирный 4 to 10, курсив 11 to 17, the mark 17, the
        // second paragraph from 18, and the final "end" 26 to 29.
        const CHARFORMATW plain = formatOf(0, 3);
        EXPECT_STREQ(plain.szFaceName, L"Arial");
        // RTF sizes are in half points and yHeight is in twips: \fs20 is 10 points, or 200 twips,
        // and \fs30 below is 300.
        EXPECT_EQ(plain.yHeight, 200);
        EXPECT_EQ(plain.bCharSet, 204);
        // The family comes from \fswiss (0x20) and the pitch from \fprq2 (2). The second font has
        // \fmodern and no \fprq, so its pitch bits stay 0.
        EXPECT_EQ(plain.bPitchAndFamily, 0x22);
        EXPECT_EQ(plain.dwEffects & (CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE), 0u);
        const CHARFORMATW bold = formatOf(4, 10);
        EXPECT_EQ(bold.dwEffects & CFE_BOLD, static_cast<DWORD>(CFE_BOLD));
        // The colour table starts with an empty entry, the automatic colour, so \cf1 is red and
        // \cf2 blue.
        EXPECT_EQ(bold.crTextColor, RGB(255, 0, 0));
        // The group ends: bold and red go with it.
        const CHARFORMATW italic = formatOf(11, 17);
        EXPECT_EQ(italic.dwEffects & (CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE),
                  static_cast<DWORD>(CFE_ITALIC | CFE_UNDERLINE));
        // Outside the group the colour is again the automatic one that the first word has.
        EXPECT_EQ(italic.crTextColor, formatOf(0, 1).crTextColor);
        const CHARFORMATW courier = formatOf(18, 25);
        EXPECT_STREQ(courier.szFaceName, L"Courier New");
        EXPECT_EQ(courier.yHeight, 300);
        EXPECT_EQ(courier.crTextColor, RGB(0, 0, 255));
        EXPECT_EQ(courier.bPitchAndFamily, 0x30);
        // \plain returns to the default format.
        CHARFORMATW defaults{};
        edit.GetDefaultCharFormat(defaults);
        const CHARFORMATW tail = formatOf(26, 29);
        EXPECT_STREQ(tail.szFaceName, defaults.szFaceName);
        EXPECT_EQ(tail.yHeight, defaults.yHeight);
    }
}

TEST_F(RichEditTest, PlainTextInAndOutInWholeCharacters)
{
    // A pair \r\n, a lone \n and a lone \r each make one paragraph mark, and each goes out as
    // \r\n.
    streamIn("Первая\r\nвторая\nтретья\rчетвёртая", SF_TEXT);
    EXPECT_EQ(text(), L"Первая\r\nвторая\r\nтретья\r\nчетвёртая");
    EXPECT_EQ(edit.GetLineCount(), 4);
    // An empty last paragraph keeps the mark before it.
    streamIn("конец\r\n", SF_TEXT);
    EXPECT_EQ(text(), L"конец\r\n");
    // Five letters and one mark. The empty paragraph after the mark is counted as a second line.
    EXPECT_EQ(edit.GetTextLength(), 6);
    EXPECT_EQ(edit.GetLineCount(), 2);
    // Ten bytes arrive as 7 and 3, so the first piece ends in the middle of the fourth unit.
    streamIn(utf16Bytes(L"ЖЖ\r\nz"), SF_TEXT | SF_UNICODE);
    EXPECT_EQ(text(), L"ЖЖ\r\nz");
    std::string out;
    for (const std::string& piece : streamOutPieces(SF_TEXT | SF_UNICODE))
        out += piece;
    EXPECT_EQ(out, utf16Bytes(L"ЖЖ\r\nz"));

    // A long text goes out in pieces that each hold whole UTF-8 characters.
    std::wstring longText;
    // Runs through the 32 letters from А to Я. Each takes two bytes in UTF-8, so the text is 6000
    // bytes and cannot fit in one piece of at most 4096.
    for (int i = 0; i < 3000; ++i)
        longText += static_cast<wchar_t>(L'А' + i % 32);
    streamIn(vdhost::wideToUtf8(longText), SF_TEXT);
    const std::vector<std::string> pieces = streamOutPieces(SF_TEXT);
    ASSERT_GT(pieces.size(), 1u);
    std::wstring joined;
    for (const std::string& piece : pieces)
    {
        EXPECT_LE(piece.size(), 4096u);
        // Each piece is checked and decoded alone, so a character split between two pieces would
        // fail here.
        EXPECT_TRUE(vdhost::isValidUtf8(piece));
        joined += vdhost::utf8ToWide(piece);
    }
    EXPECT_EQ(joined, longText);
}

TEST_F(RichEditTest, SelectionFormatsChangeOnlyTheirFieldsAndReportWhatTheyShare)
{
    streamIn("abcdef\r\nghi", SF_TEXT);
    CHARFORMATW before = formatOf(0, 1);

    CHARFORMATW change{};
    change.cbSize = sizeof(change);
    // Only the fields named in the mask may be applied. The face name is filled in below without
    // CFM_FACE to show that it is ignored.
    change.dwMask = CFM_BOLD | CFM_SIZE;
    change.dwEffects = CFE_BOLD;
    change.yHeight = 480;
    std::wcscpy(change.szFaceName, L"not applied");
    // Needed because formatOf above left the selection at 0 to 1.
    edit.SetSel(2, 4);
    EXPECT_TRUE(edit.SetSelectionCharFormat(change));

    const CHARFORMATW changed = formatOf(2, 4);
    EXPECT_EQ(changed.yHeight, 480);
    EXPECT_EQ(changed.dwEffects & CFE_BOLD, static_cast<DWORD>(CFE_BOLD));
    EXPECT_STREQ(changed.szFaceName, before.szFaceName);
    EXPECT_EQ(changed.crTextColor, before.crTextColor);

    // Characters 2 and 3 now differ from the rest in weight and size. The range 1 to 3 holds one
    // old and one changed character, so exactly those two bits must leave the mask; the fields
    // that still agree keep theirs.
    const struct
    {
        long start, end;
        DWORD mask;
    } cases[] = {
        {0, 2, kAllChar},                          // untouched
        {2, 4, kAllChar},                          // changed alike
        {1, 3, kAllChar & ~(CFM_BOLD | CFM_SIZE)}, // half and half
        {3, 5, kAllChar & ~(CFM_BOLD | CFM_SIZE)},
    };
    for (const auto& c : cases)
    {
        DWORD mask = 0;
        formatOf(c.start, c.end, &mask);
        EXPECT_EQ(mask, c.mask) << c.start << ".." << c.end;
    }

    // A paragraph mark keeps its own format.
    change.dwMask = CFM_COLOR;
    // The structure still carries the bold flag and the size from before; the narrowed mask keeps
    // them from being applied again.
    change.crTextColor = RGB(1, 2, 3);
    // Position 6 is the paragraph mark, between f at 5 and g at 7. Both neighbours are checked
    // below to keep their colour.
    edit.SetSel(6, 7);
    edit.SetSelectionCharFormat(change);
    EXPECT_EQ(formatOf(6, 7).crTextColor, RGB(1, 2, 3));
    EXPECT_EQ(formatOf(5, 6).crTextColor, before.crTextColor);
    EXPECT_EQ(formatOf(7, 8).crTextColor, before.crTextColor);
    EXPECT_EQ(text(), L"abcdef\r\nghi");
}

TEST_F(RichEditTest, ParagraphFormatsOfTheSelectedParagraphs)
{
    streamIn("one\rtwo\rthree", SF_TEXT);
    EXPECT_EQ(edit.GetLineCount(), 3);
    // Each three-letter word and its mark take four positions, so the paragraphs start at 0, 4 and
    // 8.
    const int starts[] = {0, 4, 8};
    for (int line = 0; line < 3; ++line)
    {
        EXPECT_EQ(edit.LineIndex(line), starts[line]);
        EXPECT_EQ(edit.LineFromChar(starts[line] + 1), line);
    }
    EXPECT_EQ(edit.LineIndex(3), -1);

    PARAFORMAT format{};
    format.cbSize = sizeof(format);
    format.dwMask = PFM_STARTINDENT | PFM_OFFSET | PFM_ALIGNMENT;
    format.dxStartIndent = 300;
    format.dxOffset = 150;
    format.wAlignment = PFA_CENTER;
    edit.SetSel(5, 9); // touches the second and the third paragraph
    EXPECT_TRUE(edit.SetParaFormat(format));

    PARAFORMAT read{};
    // An empty selection reads the paragraph the caret stands in, here the second.
    edit.SetSel(4, 4);
    EXPECT_EQ(edit.GetParaFormat(read) & (PFM_STARTINDENT | PFM_OFFSET | PFM_ALIGNMENT),
              static_cast<DWORD>(PFM_STARTINDENT | PFM_OFFSET | PFM_ALIGNMENT));
    EXPECT_EQ(read.dxStartIndent, 300);
    EXPECT_EQ(read.dxOffset, 150);
    EXPECT_EQ(read.wAlignment, PFA_CENTER);
    edit.SetSel(0, 1);
    edit.GetParaFormat(read);
    EXPECT_EQ(read.dxStartIndent, 0);
    EXPECT_EQ(read.wAlignment, PFA_LEFT);
    // Over all three the indents and the alignment differ; the right indent does not.
    edit.SetSel(0, -1);
    // A bit stays in the returned mask only if all the selected paragraphs have the same value for
    // that field.
    const DWORD mask = edit.GetParaFormat(read);
    EXPECT_EQ(mask & (PFM_STARTINDENT | PFM_OFFSET | PFM_ALIGNMENT), 0u);
    EXPECT_TRUE(mask & PFM_RIGHTINDENT);

    // A relative start indent adds to each paragraph's own; an absolute one wins over it.
    format.dwMask = PFM_OFFSETINDENT;
    format.dxStartIndent = 100;
    edit.SetSel(0, -1);
    edit.SetParaFormat(format);
    // The first paragraph had no indent and gets 0 + 100; the other two had 300 and get 400.
    const LONG expected[] = {100, 400, 400};
    for (int line = 0; line < 3; ++line)
    {
        edit.SetSel(starts[line], starts[line]);
        edit.GetParaFormat(read);
        EXPECT_EQ(read.dxStartIndent, expected[line]) << line;
    }
    // With both bits set the value replaces the indent: the first paragraph goes from 100 to 50,
    // where adding would have given 150.
    format.dwMask = PFM_OFFSETINDENT | PFM_STARTINDENT;
    format.dxStartIndent = 50;
    edit.SetSel(0, 0);
    edit.SetParaFormat(format);
    edit.GetParaFormat(read);
    EXPECT_EQ(read.dxStartIndent, 50);
    vdtest::savePicture(edit.widget(), QStringLiteral("rich-edit-paragraphs"));
}

TEST_F(RichEditTest, AWrappingControlCountsTheLinesItShows)
{
    CRichEditCtrl narrow;
    ASSERT_TRUE(narrow.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 80, 120), &owner, 8));
    // Five words of five letters and four spaces make 29 characters. The mark is at 29, so "x"
    // starts at 30 and the text ends at 31.
    narrow.ReplaceSel(L"слово слово слово слово слово\rx");
    // There are two paragraphs, so more than two lines proves wrapping. The exact number depends
    // on the font and is not fixed here.
    ASSERT_GT(narrow.GetLineCount(), 2);
    const int lines = narrow.GetLineCount();
    // The last line is the paragraph "x"; the lines before it start inside the first paragraph.
    EXPECT_EQ(narrow.LineIndex(lines - 1), 30);
    EXPECT_GT(narrow.LineIndex(1), 0);
    EXPECT_LT(narrow.LineIndex(1), 30);
    EXPECT_EQ(narrow.LineFromChar(31), lines - 1);
    // The start of a wrapped line belongs to that line and not to the end of the one before.
    EXPECT_EQ(narrow.LineFromChar(narrow.LineIndex(1)), 1);
}

TEST_F(RichEditTest, SelectionChangesAreNoticedOnlyWithTheMask)
{
    streamIn("abcdef", SF_TEXT);
    edit.SetSel(1, 2);
    EXPECT_TRUE(owner.changes.empty());
    // SetEventMask returns the mask it replaces: 0 here, as no notices were asked for yet, and
    // ENM_SELCHANGE when it is cleared below.
    EXPECT_EQ(edit.SetEventMask(ENM_SELCHANGE), 0u);
    edit.SetSel(2, 5);
    edit.SetSel(2, 5); // no change, no notice
    edit.SetSel(3, 3);
    ASSERT_EQ(owner.changes.size(), 2u);
    EXPECT_EQ(owner.changes[0].cpMin, 2);
    EXPECT_EQ(owner.changes[0].cpMax, 5);
    EXPECT_EQ(owner.changes[1].cpMin, 3);
    EXPECT_EQ(owner.changes[1].cpMax, 3);
    EXPECT_EQ(edit.SetEventMask(0), static_cast<DWORD>(ENM_SELCHANGE));
    edit.SetSel(0, 1);
    // With the mask cleared the selection still moves, but the count stays at two.
    EXPECT_EQ(owner.changes.size(), 2u);
}

TEST_F(RichEditTest, DefaultFormatUndoAndBackground)
{
    CHARFORMATW format{};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_FACE | CFM_SIZE | CFM_CHARSET;
    std::wcscpy(format.szFaceName, L"txt");
    format.yHeight = 300;
    format.bCharSet = 204;
    edit.SetDefaultCharFormat(format);
    CHARFORMATW read{};
    // The default is one single format, so every field is reported as known.
    EXPECT_EQ(edit.GetDefaultCharFormat(read), kAllChar);
    EXPECT_STREQ(read.szFaceName, L"txt");
    EXPECT_EQ(read.yHeight, 300);
    EXPECT_EQ(read.bCharSet, 204);
    // Typing into the empty control takes it.
    edit.ReplaceSel(L"Текст");
    // The inserted text has the face and size set as default before there was any text.
    EXPECT_STREQ(formatOf(0, 5).szFaceName, L"txt");
    EXPECT_EQ(formatOf(0, 5).yHeight, 300);
    EXPECT_TRUE(edit.CanUndo());
    edit.EmptyUndoBuffer();
    EXPECT_FALSE(edit.CanUndo());

    // Each call returns the colour in force before it. The first replaces the system window colour
    // with black; the second, with TRUE, goes back to the system colour, so its own colour
    // argument does not count.
    EXPECT_EQ(edit.SetBackgroundColor(FALSE, RGB(0, 0, 0)), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(edit.SetBackgroundColor(TRUE, 0), RGB(0, 0, 0));

    // Dialog templates name the control by its window class.
    std::unique_ptr<CWnd> made(vdui::makeControl(L"RichEdit20W"));
    EXPECT_NE(dynamic_cast<CRichEditCtrl*>(made.get()), nullptr);
}
} // namespace
} // namespace cRichEditCtrlTest
