/*
 * Translates between MText contents and the formatted text of a rich edit control. Reading goes
 * through AnalizeContext, which splits the contents into plain text, runs and paragraphs, loads
 * the text and then applies the formats by position. Writing goes through MakeMContents, which
 * reads the format of each character back and emits a code where it differs from the one before.
 * Both directions share the markers that stand for ByLayer and ByBlock, the ratio of drawing
 * height to twips, and m_textBuffer, which each GetRichText call overwrites.
 */
#include "CVdUiRichEditCtrl.h"

#include "CVdUiLockRichEditEvents.h"
#include "vdbsResources.h"

#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbMText.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbTextStyleTableRecord.h"
#include "db/resbuf.h"
#include "ed/acedColors.h"
#include "ed/acedFindFile.h"
#include "ed/acedOutput.h"
#include "ui/acedColorDialog.h"
#include "win/WinCrt.h"
#include "win/WinString.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cwchar>
#include <cwctype>
#include <string>

namespace cVdUiRichEditCtrl
{
// Masks of the character formats the control writes: every field it keeps (the default
// format, reader runs, plain text) and the style fields without the character set.
constexpr DWORD kFullMask =
    CFM_SIZE | CFM_COLOR | CFM_FACE | CFM_CHARSET | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE;
constexpr DWORD kStyleMask = CFM_SIZE | CFM_COLOR | CFM_FACE | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE;
constexpr DWORD kParagraphMask = PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_ALIGNMENT |
                                 PFM_NUMBERING | PFM_RTLPARA | PFM_OFFSETINDENT;
constexpr BYTE kCyrillic = 204;
// Heights and indents in twips stay within this, whatever factors the contents give.
constexpr double kMaxTwips = 1.0e7;
// Messages of the base module's string table.
constexpr UINT kWriterFault = 1033;
constexpr UINT kReaderFault = 1034;

const wchar_t* const kRtfHeader =
    L"{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}}"
    L"\\P\\viewkind4\\uc1\\pard\\lang1049\\f0\\fs20 ";
const wchar_t* const kRtfTrailer = L"\\lang1049\\P}\\P";

// The document the stream-in callback hands over, in UTF-16 code units.
struct LoadSource
{
    std::u16string units;
    // Index of the next unit to hand over; EditLoad moves it on with each call.
    size_t at = 0;
};

void copyFace(CHARFORMATW& format, const CString& face)
{
    // At most LF_FACESIZE - 1 characters are copied, which leaves room for the terminator; a
    // longer name is cut.
    const int length = std::min(face.GetLength(), LF_FACESIZE - 1);
    std::wmemcpy(format.szFaceName, face.GetString(), static_cast<size_t>(length));
    format.szFaceName[length] = L'\0';
}

CString faceOf(const CHARFORMATW& format)
{
    // The length is bounded by the array, so a name that fills it without a terminator is still
    // read correctly.
    return CString(std::wstring(format.szFaceName, wcsnlen(format.szFaceName, LF_FACESIZE)).c_str());
}

int clampTwips(double twips)
{
    // Infinity and not-a-number are caught first, because converting them to int is undefined.
    if (!std::isfinite(twips))
        return 0;
    return static_cast<int>(std::clamp(twips, -kMaxTwips, kMaxTwips));
}

// A number of the contents from `at`: [sign] digits [. digits] [exponent], each part only
// where allowed; `at` moves past it. 0 when there is none.
double scanNumber(const CString& contents, int& at, bool plusAllowed, bool minusAllowed, bool exponentAllowed)
{
    // Characters are first collected in a narrow string and converted at the end. For "0.5x;" the
    // result is 0.5 and the position stops at the "x".
    const int n = contents.GetLength();
    std::string digits;
    int i = at;
    if (i < n && ((contents[i] == L'-' && minusAllowed) || (contents[i] == L'+' && plusAllowed)))
        digits += static_cast<char>(contents[i++]);
    const auto takeDigits = [&]
    {
        bool any = false;
        while (i < n && contents[i] >= L'0' && contents[i] <= L'9')
        {
            digits += static_cast<char>(contents[i++]);
            any = true;
        }
        return any;
    };
    bool any = takeDigits();
    if (i < n && contents[i] == L'.')
    {
        digits += '.';
        ++i;
        any = takeDigits() || any;
    }
    if (!any)
    {
        at = i; // a lone sign or point is passed over
        return 0.0;
    }
    // The exponent counts only when at least one digit follows it. "2e3" gives 2000, while "2ex"
    // gives 2 and leaves the position at the "e".
    if (exponentAllowed && i < n && (contents[i] == L'e' || contents[i] == L'E'))
    {
        int j = i + 1;
        std::string exponent = "e";
        if (j < n && (contents[j] == L'-' || contents[j] == L'+'))
            exponent += static_cast<char>(contents[j++]);
        const int firstDigit = j;
        while (j < n && contents[j] >= L'0' && contents[j] <= L'9')
            exponent += static_cast<char>(contents[j++]);
        if (j > firstDigit)
        {
            digits += exponent;
            i = j;
        }
    }
    at = i;
    const char* first = digits.data();
    // std::from_chars does not accept a leading plus, so it is stepped over.
    if (*first == '+')
        ++first;
    double value = 0.0;
    const auto result = std::from_chars(first, digits.data() + digits.size(), value);
    return result.ec == std::errc() ? value : 0.0;
}

// Decimal digits from `at` (none: 0), capped so that they cannot overflow.
unsigned long long scanDigits(const CString& contents, int& at)
{
    unsigned long long value = 0;
    while (at < contents.GetLength() && contents[at] >= L'0' && contents[at] <= L'9')
    {
        // Once the value reaches 2^32 it stops growing, but the remaining digits are still
        // consumed, so the position ends behind the whole number.
        if (value < 0x100000000ULL)
            value = value * 10 + static_cast<unsigned>(contents[at] - L'0');
        ++at;
    }
    return value;
}

void printFault(UINT id)
{
    acutPrintf(L"\n%s", vdbsLoadString(id).GetString());
}
} // namespace cVdUiRichEditCtrl

// The reader's bookkeeping of one parse.
struct CVdUiRichEditCtrl::ParseState
{
    CString text;                           // the plain text
    std::vector<int> runStarts;             // each run's first position
    std::vector<CHARFORMATW> runFormats;    // and its format
    std::vector<MYDEF> attributes;          // and its attributes
    std::vector<bool> braces;               // each brace of the text: a group brace (true) or a literal one
    std::vector<int> paragraphs;            // where each "\P" fell in the plain text
    std::vector<MYDEF> paragraphAttributes; // the attributes of each paragraph mark
    std::vector<CHARFORMATW> paragraphFormats; // and its format
};

IMPLEMENT_DYNAMIC(CVdUiRichEditCtrl, CRichEditCtrl)

BEGIN_MESSAGE_MAP(CVdUiRichEditCtrl, CRichEditCtrl)
ON_NOTIFY_REFLECT(EN_SELCHANGE, &CVdUiRichEditCtrl::OnEnSelchange)
END_MESSAGE_MAP()

CVdUiRichEditCtrl::CVdUiRichEditCtrl() : m_runFormat{}, m_defaultFormat{}
{
    m_defaultFormat.cbSize = sizeof(CHARFORMATW);
    m_defaultFormat.dwMask = cVdUiRichEditCtrl::kFullMask;
    m_defaultFormat.yHeight = m_baseTwips;
    m_defaultFormat.bCharSet = cVdUiRichEditCtrl::kCyrillic;
    // The run format starts as the default one, so the reader's state is defined before any
    // contents are read.
    m_runFormat = m_defaultFormat;
    m_attributes.defaultColor = true;
}

CVdUiRichEditCtrl::~CVdUiRichEditCtrl() = default;

int CVdUiRichEditCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    const int created = CRichEditCtrl::Create(style, rect, parent, id);
    AcColorSettings settings{};
    // The control takes the background of model space, or black when the colour settings cannot be
    // read.
    SetBackgroundColor(FALSE, acedGetCurrentColors(&settings) ? settings.dwGfxModelBkColor : 0);
    return created;
}

// ---- Colours --------------------------------------------------------------------------------------

COLORREF CVdUiRichEditCtrl::AcadToRGB(const AcCmColor& color)
{
    // ByLayer and ByBlock have no colour of their own here and give white. MakeRGB handles both
    // before it calls this method, so there they become markers instead.
    if (color.isByLayer() || color.isByBlock())
        return 0xFFFFFF;
    // Index 7 shows as white or black depending on the display, so it is asked for rather than
    // taken from the colour's own components.
    if (color.isByACI() && color.colorIndex() == 7)
        return acedGetRGB(7);
    return RGB(color.red(), color.green(), color.blue());
}

// Encodes a colour for the control, which can only store RGB. ByLayer and ByBlock become marker
// values that ReadAcadClr recognises on the way back, so GetLayerColors must have set the markers
// before.
COLORREF CVdUiRichEditCtrl::MakeRGB(const AcCmColor& color)
{
    if (color.isByLayer())
        return m_layerMarker;
    if (color.isByBlock())
        return m_blockMarker;
    return AcadToRGB(color);
}

AcCmColor CVdUiRichEditCtrl::RGBToAcad(COLORREF value)
{
    AcCmColor color;
    color.setRGB(GetRValue(value), GetGValue(value), GetBValue(value));
    return color;
}

AcCmColor CVdUiRichEditCtrl::ReadAcadClr(COLORREF value)
{
    AcCmColor result = RGBToAcad(value);
    AcCmColor index;
    // lookUpACI gives an index for any RGB value, not always an exact one. The index replaces the
    // true colour only when both show the same RGB; otherwise the true colour is kept.
    index.setColorIndex(AcCmEntityColor::lookUpACI(result.red(), result.green(), result.blue()));
    if (AcadToRGB(index) == AcadToRGB(result))
        result = index;
    // The markers win over any colour that shows the same.
    if (value == m_layerMarker)
        result.setColorMethod(AcCmEntityColor::kByLayer);
    else if (value == m_blockMarker)
        result.setColorMethod(AcCmEntityColor::kByBlock);
    return result;
}

void CVdUiRichEditCtrl::GetLayerColors()
{
    // Near white where colour 7 shows white, near black where it shows black.
    const COLORREF white = acedGetRGB(7) != 0 ? 0xFEFEFE : 0x010101;
    // This fallback stays when there is no MText or its layer cannot be opened.
    m_layerMarker = white;
    if (!m_mtextId.isNull())
    {
        AcDbObjectPointer<AcDbMText> mtext(m_mtextId, AcDb::kForRead);
        if (mtext.openStatus() == Acad::eOk)
        {
            AcDbObjectPointer<AcDbLayerTableRecord> layer(mtext->layerId(), AcDb::kForRead);
            // Flipping the lowest bit of each channel gives a value that looks like the layer's
            // colour but differs from it: 0x0000FF becomes 0x0101FE. Text coloured explicitly like
            // the layer is thus not taken for ByLayer.
            if (layer.openStatus() == Acad::eOk)
                m_layerMarker = AcadToRGB(layer->color()) ^ 0x010101;
        }
    }
    // The two markers must differ, or ByBlock could not be read back. If the layer marker is the
    // fallback 0xFEFEFE, the block marker becomes 0xFEFEFF.
    m_blockMarker = m_layerMarker == white ? (white ^ 0x000001) : white;
}

CString CVdUiRichEditCtrl::vduiDblToStrPrecision(double x, int precision)
{
    CString text;
    // With precision 4, 2.5 becomes "2.5000" and is trimmed to "2.5", and 3 becomes "3". A tiny
    // negative number ends as "-0" and is turned into "0".
    text.Format(L"%.*f", std::max(precision, 0), x);
    // Zeros are trimmed only behind a decimal point; otherwise "100" at precision 0 would shrink
    // to "1".
    if (text.Find(L'.') >= 0)
    {
        text.TrimRight(L'0');
        text.TrimRight(L'.');
    }
    if (text == L"-0")
        text = L"0";
    return text;
}

// ---- Loading ----------------------------------------------------------------------------------------

void CVdUiRichEditCtrl::ReadTextStyle()
{
    m_defaultFormat.cbSize = sizeof(CHARFORMATW);
    m_defaultFormat.dwMask = cVdUiRichEditCtrl::kFullMask;
    m_defaultFormat.yOffset = 0;
    AcDbObjectPointer<AcDbTextStyleTableRecord> style(m_textStyleId, AcDb::kForRead);
    // When the style cannot be opened, the font and the base height keep their earlier values.
    if (style.openStatus() != Acad::eOk)
        return;
    ACHAR* typeface = nullptr;
    bool bold = false, italic = false;
    int charset = 0, pitchAndFamily = 0;
    style->font(typeface, bold, italic, charset, pitchAndFamily);
    // The font call allocates the typeface string and the caller has to free it.
    acutDelString(typeface);
    const CString fileName = style->fileName();
    // A text size of 0 means that the style fixes no height, so the current base height is kept.
    m_baseHeight = style->textSize() > 0.0 ? style->textSize() : m_baseHeight;
    m_defaultFormat.bCharSet = cVdUiRichEditCtrl::kCyrillic;
    m_defaultFormat.bPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    m_defaultFormat.dwEffects = (bold ? CFE_BOLD : 0) | (italic ? CFE_ITALIC : 0);
    cVdUiRichEditCtrl::copyFace(m_defaultFormat, fileName);
}

void CVdUiRichEditCtrl::SetDefTextHeight(long twipHeight, bool)
{
    // Heights are kept as twips times H / T: T must stay positive.
    if (twipHeight > 0)
        m_baseTwips = twipHeight;
}

void CVdUiRichEditCtrl::Init(AcDbObjectId textStyleId, AcCmColor color, long twipHeight)
{
    // The markers must be known before MakeRGB is used below.
    GetLayerColors();
    m_textStyleId = textStyleId;
    ReadTextStyle();
    m_baseColor = color;
    m_defaultFormat.crTextColor = MakeRGB(color);
    SetDefTextHeight(twipHeight);
    m_defaultFormat.yHeight = m_baseTwips;
    // This comes after ReadTextStyle and replaces a height the style may have given. With a twip
    // height of 250 the ratio becomes 2.5 / 250 = 0.01 drawing units per twip.
    m_baseHeight = 2.5;
    m_ratio = m_baseHeight / m_baseTwips;
    CHARFORMATW format = m_defaultFormat;
    SetDefaultCharFormat(format);
}

// Returns 0 without touching the shown text when the MText cannot be opened, and 1 once the
// contents were handed to AnalizeContext, whose own result is not passed on.
int CVdUiRichEditCtrl::ReadMText(AcDbObjectId mtextId)
{
    CVdUiLockRichEditEvents lock(this);
    m_mtextId = mtextId;
    GetLayerColors();
    CString contents;
    double height = 0.0;
    {
        // The inner block ends the read access to the MText before the parsing starts; everything
        // needed is copied out here.
        AcDbObjectPointer<AcDbMText> mtext(mtextId, AcDb::kForRead);
        if (mtext.openStatus() != Acad::eOk)
            return 0;
        contents = mtext->contentsConst();
        m_baseColor = mtext->color();
        m_textStyleId = mtext->textStyle();
        height = mtext->textHeight();
    }
    // AnalizeContext starts from whatever indents are set, so those of an earlier text are cleared
    // here.
    m_leftIndent = m_firstIndent = 0.0;
    m_leftIndentTwips = m_firstIndentTwips = 0;
    m_defaultFormat.yHeight = m_baseTwips;
    ReadTextStyle();
    // The height of the MText itself goes before that of its style, so it is set after
    // ReadTextStyle and before the ratio is computed from it.
    if (height > 0.0)
        m_baseHeight = height;
    m_ratio = m_baseHeight / m_baseTwips;
    m_defaultFormat.crTextColor = MakeRGB(m_baseColor);
    AnalizeContext(contents);
    // Loading goes through many single edits; clearing the buffer keeps the user from undoing them
    // one by one.
    EmptyUndoBuffer();
    SetSel(0, 0);
    return 1;
}

// Parses new contents with the base colour, style and ratio already in force, so Init or ReadMText
// should have run before.
void CVdUiRichEditCtrl::SetContents(const CString& contents)
{
    CVdUiLockRichEditEvents lock(this);
    AnalizeContext(contents);
}

// ---- Plain text ---------------------------------------------------------------------------------

DWORD CVdUiRichEditCtrl::EditLoad(DWORD_PTR cookie, LPBYTE buffer, LONG cb, LONG* done)
{
    auto* source = reinterpret_cast<cVdUiRichEditCtrl::LoadSource*>(cookie);
    // Only whole code units are handed over, at most half the buffer size in bytes. When all units
    // are used up the count is 0, which ends the stream.
    const size_t units =
        std::min(static_cast<size_t>(std::max<LONG>(cb, 0)) / 2, source->units.size() - source->at);
    for (size_t k = 0; k < units; ++k)
    {
        const char16_t unit = source->units[source->at + k];
        // The low byte goes first: 0x0416 is written as 0x16, 0x04.
        buffer[2 * k] = static_cast<BYTE>(unit & 0xFF);
        buffer[2 * k + 1] = static_cast<BYTE>(unit >> 8);
    }
    source->at += units;
    *done = static_cast<LONG>(units * 2);
    return 0;
}

DWORD CVdUiRichEditCtrl::MyFunctOut(DWORD_PTR cookie, LPBYTE buffer, LONG cb, LONG* done)
{
    auto* control = reinterpret_cast<CVdUiRichEditCtrl*>(cookie);
    *done = cb;
    if (cb <= 0)
        return 0;
    const auto* bytes = reinterpret_cast<LPCSTR>(buffer);
    // The first conversion only measures the length; the second one fills the string.
    const int length = MultiByteToWideChar(CP_ACP, 0, bytes, cb, nullptr, 0);
    std::wstring piece(static_cast<size_t>(length), L'\0');
    if (length > 0)
        MultiByteToWideChar(CP_ACP, 0, bytes, cb, piece.data(), length);
    control->m_textBuffer += piece.c_str();
    // Tells GetRichText that at least one piece has arrived.
    control->m_streamed = true;
    return 0;
}

// Fills the shared m_textBuffer. The text comes with "\r\n" line ends, so callers that use
// positions replace them with "\r" first, because the control counts a paragraph end as one
// character.
void CVdUiRichEditCtrl::GetRichText(DWORD streamFlags)
{
    m_textBuffer.Empty();
    m_streamed = false;
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(this), 0, &CVdUiRichEditCtrl::MyFunctOut};
    StreamOut(static_cast<int>(streamFlags), stream);
    if (!m_streamed)
        m_textBuffer.Empty();
}

void CVdUiRichEditCtrl::TextToRich(CString text)
{
    // Backslashes are doubled before the braces are escaped. In the other order the backslashes
    // added for the braces would be doubled as well.
    text.Replace(L"\\", L"\\\\");
    text.Replace(L"}", L"\\}");
    text.Replace(L"{", L"\\{");
    text.Replace(L"\r", L"\\par ");
    CString document = cVdUiRichEditCtrl::kRtfHeader;
    document += text;
    document += cVdUiRichEditCtrl::kRtfTrailer;
    // The source may live on the stack, since StreamIn calls EditLoad until it is done and returns
    // only then.
    cVdUiRichEditCtrl::LoadSource source{vdhost::wideToUtf16(document.GetString()), 0};
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&source), 0, &CVdUiRichEditCtrl::EditLoad};
    StreamIn(SF_RTF, stream);
}

void CVdUiRichEditCtrl::SetText(const CString& text)
{
    CVdUiLockRichEditEvents lock(this);
    TextToRich(text);
    SetSel(0, -1);
    CHARFORMATW format{};
    format.cbSize = sizeof(format);
    format.dwMask = cVdUiRichEditCtrl::kFullMask;
    // 300 twips are 15 points.
    format.yHeight = 300;
    format.crTextColor = m_layerMarker;
    format.bCharSet = cVdUiRichEditCtrl::kCyrillic;
    cVdUiRichEditCtrl::copyFace(format, L"txt");
    SetSelectionCharFormat(format);
    SetSel(0, 0);
}

CString CVdUiRichEditCtrl::GetText()
{
    // The result keeps the "\r\n" line ends of the control.
    GetRichText(SF_TEXT);
    return m_textBuffer;
}

// ---- The reader -------------------------------------------------------------------------------------

void CVdUiRichEditCtrl::ResetCharFormat(const CHARFORMATW& format)
{
    // Bold, italic and underline go into separate flags, because the codes switch them one at a
    // time; SetCharFormat joins them into dwEffects again.
    std::wmemcpy(m_runFormat.szFaceName, format.szFaceName, LF_FACESIZE);
    m_runFormat.yHeight = format.yHeight;
    m_runFormat.crTextColor = format.crTextColor;
    m_runFormat.bCharSet = format.bCharSet;
    m_runFormat.bPitchAndFamily = format.bPitchAndFamily;
    m_bold = (format.dwEffects & CFE_BOLD) != 0;
    m_italic = (format.dwEffects & CFE_ITALIC) != 0;
    m_underline = (format.dwEffects & CFE_UNDERLINE) != 0;
}

void CVdUiRichEditCtrl::SetCharFormat(CHARFORMATW& format)
{
    format = m_runFormat;
    format.cbSize = sizeof(CHARFORMATW);
    format.dwMask = cVdUiRichEditCtrl::kFullMask;
    format.yOffset = 0;
    format.dwEffects =
        (m_bold ? CFE_BOLD : 0) | (m_italic ? CFE_ITALIC : 0) | (m_underline ? CFE_UNDERLINE : 0);
    // The markers are taken afresh here, so a run in ByLayer or ByBlock shows its marker whatever
    // colour m_runFormat holds.
    if (m_attributes.color.isByLayer())
        format.crTextColor = m_layerMarker;
    else if (m_attributes.color.isByBlock())
        format.crTextColor = m_blockMarker;
}

// Opens a run at the current end of the text with the state the codes have built up. A run stores
// no end: it lasts until the next one starts. Codes in a row therefore leave empty runs at the
// same position, which AnalizeContext skips when it applies the formats. The three vectors must
// grow together, as they share an index.
void CVdUiRichEditCtrl::startRun(ParseState& state)
{
    CHARFORMATW format{};
    SetCharFormat(format);
    state.runStarts.push_back(state.text.GetLength());
    state.runFormats.push_back(format);
    state.attributes.push_back(m_attributes);
}

// Closes the current paragraph: the indents stored are those in force at its end. The position is
// noted without putting a character into the text, since the marks are inserted after the scan.
// The last paragraph has no "\P", so AnalizeContext stores its indents itself.
void CVdUiRichEditCtrl::paragraphBreak(ParseState& state)
{
    m_firstIndents.push_back(m_firstIndentTwips);
    m_leftIndents.push_back(m_leftIndentTwips);
    state.paragraphs.push_back(state.text.GetLength());
    MYDEF mark = m_attributes;
    mark.paragraphStart = true;
    mark.leftIndent = m_leftIndent;
    mark.firstIndent = m_firstIndent;
    state.paragraphAttributes.push_back(mark);
    CHARFORMATW format{};
    SetCharFormat(format);
    state.paragraphFormats.push_back(format);
}

// Reads a font code that ends at a semicolon, with options separated by bars.
// "\fArial|b1|i0|c204;" gives the face Arial, bold on, italic off and character set 204. Options
// that are not given keep their current value, except that \F clears bold and italic first.
void CVdUiRichEditCtrl::readFont(const CString& contents, int codePos, bool plainFont, int& next)
{
    const int start = codePos + 1;
    const int semicolon = contents.Find(L';', start);
    if (semicolon < 0)
    {
        // Without its ";" a font code would swallow the rest: the letter stays as text.
        m_parse->text += contents[codePos];
        next = start;
        return;
    }
    int bar = contents.Find(L'|', start);
    // A bar behind the semicolon belongs to later text.
    if (bar > semicolon)
        bar = -1;
    CString face = contents.Mid(start, (bar >= 0 ? bar : semicolon) - start);
    // The control gets the bare name: "txt.shx" becomes "txt".
    if (face.GetLength() > 4 && face.Right(4) == L".shx")
        face = face.Left(face.GetLength() - 4);
    if (plainFont)
        m_bold = m_italic = false;
    if (bar >= 0)
    {
        for (const wchar_t option : {L'b', L'i', L'c', L'p'})
        {
            const int at = contents.Find(option, bar);
            // The letter counts only directly behind a bar and before the semicolon. The index at
            // - 1 is valid because the search begins on a bar.
            if (at < 0 || at >= semicolon || contents[at - 1] != L'|')
                continue;
            const wchar_t* value = contents.GetString() + at + 1;
            switch (option)
            {
            case L'b':
                m_bold = *value == L'1';
                break;
            case L'i':
                m_italic = *value == L'1';
                break;
            case L'c':
                // _wtoi stops at the first character that is no digit, so the following option is
                // not read into the number.
                m_runFormat.bCharSet = static_cast<BYTE>(_wtoi(value));
                break;
            default:
                m_runFormat.bPitchAndFamily = static_cast<BYTE>(_wtoi(value));
                break;
            }
        }
    }
    cVdUiRichEditCtrl::copyFace(m_runFormat, face);
    next = semicolon + 1;
    startRun(*m_parse);
}

// Handles one code. On entry codePos is the index of its letter, and on return next is the index
// where the scan goes on. Codes that change characters update the reader's state and open a run;
// indent codes change only the indents, which take effect when the paragraph ends. A semicolon is
// skipped when it is there and is not required.
void CVdUiRichEditCtrl::FindAndRead(const CString& contents, int codePos, wchar_t code, int& next)
{
    ParseState& state = *m_parse;
    const int n = contents.GetLength();
    int i = codePos + 1;
    const auto skipSemicolon = [&]
    {
        if (i < n && contents[i] == L';')
            ++i;
    };
    switch (code)
    {
    case L'C':
    {
        const unsigned long long index = cVdUiRichEditCtrl::scanDigits(contents, i);
        skipSemicolon();
        // 0 stands for ByBlock and 256 for ByLayer. A larger number is consumed but leaves the
        // colour as it was.
        if (index <= 256)
        {
            AcCmColor color;
            if (index == 0)
                color.setColorMethod(AcCmEntityColor::kByBlock);
            else if (index == 256)
                color.setColorMethod(AcCmEntityColor::kByLayer);
            else
                color.setColorIndex(static_cast<Adesk::UInt16>(index));
            m_attributes.color = color;
            m_runFormat.crTextColor = MakeRGB(color);
            m_attributes.defaultColor = false;
        }
        next = i;
        startRun(state);
        return;
    }
    case L'c':
    {
        // The number is a COLORREF with red in the low byte, so 255 is pure red. Bits above the 24
        // colour bits are cut off.
        const auto value = static_cast<COLORREF>(cVdUiRichEditCtrl::scanDigits(contents, i) & 0xFFFFFF);
        skipSemicolon();
        m_runFormat.crTextColor = value;
        m_attributes.color = RGBToAcad(value);
        m_attributes.defaultColor = false;
        next = i;
        startRun(state);
        return;
    }
    case L'f':
    case L'F':
        readFont(contents, codePos, code == L'F', next);
        return;
    case L'H':
    {
        while (i < n && (contents[i] == L' ' || contents[i] == L'\t'))
            ++i;
        // The number multiplies the current height: at 200 twips "\H0.5x;" gives 100, and the same
        // code again gives 50. The result is kept at 1 twip or more.
        const double factor = cVdUiRichEditCtrl::scanNumber(contents, i, true, true, true);
        if (i < n && contents[i] == L'x')
            ++i;
        skipSemicolon();
        // Factors accumulate within a group; one that is not positive leaves the height.
        if (factor > 0.0)
            m_runFormat.yHeight = std::max(1, cVdUiRichEditCtrl::clampTwips(m_runFormat.yHeight * factor));
        next = i;
        startRun(state);
        return;
    }
    case L'L':
    case L'l':
        m_underline = code == L'L';
        next = i;
        startRun(state);
        return;
    case L'p':
    {
        if (i >= n || (contents[i] != L'i' && contents[i] != L'l'))
        {
            next = i; // not an indent code: what follows is text
            return;
        }
        // The "i" form gives the first line relative to the left indent, the "l" form sets both
        // indents to one number. "\pi-2,l5;" gives left 5 and first line -2 + 5 = 3; "\pl4;" gives
        // 4 for both.
        const bool firstLineForm = contents[i++] == L'i';
        const double a = cVdUiRichEditCtrl::scanNumber(contents, i, false, true, false);
        double left = m_leftIndent;
        if (i + 1 < n && contents[i] == L',' && (contents[i + 1] == L'l' || contents[i + 1] == L't'))
        {
            i += 2;
            // The second number is consumed in both forms so that it does not end up in the text,
            // but only the "i" form uses it.
            const double b = cVdUiRichEditCtrl::scanNumber(contents, i, false, false, false);
            if (firstLineForm)
                left = b;
        }
        skipSemicolon();
        if (firstLineForm)
        {
            m_leftIndent = left;
            m_firstIndent = a + left;
        }
        else
            m_leftIndent = m_firstIndent = a;
        // Indents are scaled like heights. With a base height of 2.5 and 250 base twips, a first
        // line of 3 becomes 300 twips.
        m_firstIndentTwips = cVdUiRichEditCtrl::clampTwips(m_firstIndent * m_baseTwips / m_baseHeight);
        m_leftIndentTwips = cVdUiRichEditCtrl::clampTwips(m_leftIndent * m_baseTwips / m_baseHeight);
        next = i;
        return;
    }
    case L'P':
        paragraphBreak(state);
        next = i;
        return;
    default:
        // Not a code: the letter is text.
        state.text += code;
        next = i;
        return;
    }
}

// Works on m_textBuffer, which must already have single "\r" line ends. "ab\rcd" gives 0 and 3; a
// text ending in "\r" gives a last start equal to its length, for the empty paragraph there.
std::vector<int> CVdUiRichEditCtrl::paragraphStarts() const
{
    std::vector<int> starts{0};
    for (int i = 0; i < m_textBuffer.GetLength(); ++i)
        if (m_textBuffer[i] == L'\r')
            starts.push_back(i + 1);
    return starts;
}

// Parses the contents and rebuilds the control from them, returning 1 on success and 0 when the
// control's text or the collected lists do not match. The scan fills ParseState and the numbered
// steps after it apply the result. Selections are made by position, so state.text, the attributes
// and the control must stay in step character by character until the end.
int CVdUiRichEditCtrl::AnalizeContext(CString contents)
{
    ParseState state;
    // The helpers reach the state through m_parse. The guard below resets it on each return, so it
    // does not outlive the local object.
    m_parse = &state;
    struct Done
    {
        CVdUiRichEditCtrl* control;
        ~Done() { control->m_parse = nullptr; }
    } done{this};

    m_firstIndents.clear();
    m_leftIndents.clear();
    m_defaultFormat.yHeight = m_baseTwips;
    ResetCharFormat(m_defaultFormat);
    m_attributes = MYDEF{};
    m_attributes.color = m_baseColor;
    m_attributes.defaultColor = true;
    // Run 0 covers the text before the first code in the default format.
    state.runStarts.push_back(0);
    state.runFormats.push_back(m_defaultFormat);
    state.attributes.push_back(m_attributes);

    // The scan: literal text up to each backslash, then the code after it.
    const int n = contents.GetLength();
    int i = 0;
    while (i < n)
    {
        int slash = contents.Find(L'\\', i);
        if (slash < 0)
            slash = n;
        for (int k = i; k < slash; ++k)
        {
            const wchar_t ch = contents[k];
            state.text += ch;
            if (ch != L'{' && ch != L'}')
                continue;
            // Each brace is recorded in text order, as a group brace here and as a literal one
            // below. Step 5 relies on this order to tell them apart.
            state.braces.push_back(true);
            if (ch == L'}')
            {
                // Groups do not nest: every closing brace returns to the default format.
                ResetCharFormat(m_defaultFormat);
                m_attributes.defaultColor = true;
                // The run begins at the brace itself, whose character is already in the text,
                // hence the minus 1.
                state.runStarts.push_back(state.text.GetLength() - 1);
                state.runFormats.push_back(m_defaultFormat);
                state.attributes.push_back(m_attributes);
            }
        }
        if (slash >= n - 1)
            break; // the end, or a backslash that ends the contents (dropped)
        const wchar_t code = contents[slash + 1];
        // Only these letters go to FindAndRead. Any other character behind a backslash is kept as
        // text and the backslash is dropped.
        if (std::wcschr(L"fFlLcCHpP", code))
        {
            int next = slash + 2;
            FindAndRead(contents, slash + 1, code, next);
            i = next;
        }
        else
        {
            // "\\", "\{", "\}" and the letters of codes not known here: the character is text.
            state.text += code;
            if (code == L'{' || code == L'}')
                state.braces.push_back(false);
            i = slash + 2;
        }
    }
    // These belong to the last paragraph, so there is one more indent pair than there are "\P"
    // marks.
    m_firstIndents.push_back(m_firstIndentTwips);
    m_leftIndents.push_back(m_leftIndentTwips);

    // 1. A mark at each paragraph position, from the last to the first.
    for (size_t p = state.paragraphs.size(); p-- > 0;)
    {
        // Inserting from the back leaves the recorded positions before it valid. A run that starts
        // exactly at the mark does not move, so the mark becomes its first character.
        const int at = state.paragraphs[p];
        state.text.Insert(at, L'\r');
        for (int& start : state.runStarts)
            if (start > at)
                ++start;
    }
    std::vector<int> marks;
    // Positions were taken before any mark was in the text, so each shifts by the number of marks
    // before it: 3 and 5 become 3 and 6.
    for (size_t p = 0; p < state.paragraphs.size(); ++p)
        marks.push_back(state.paragraphs[p] + static_cast<int>(p));
    CHARFORMATW closing{};
    SetCharFormat(closing);
    // This extra start only marks where the last run ends. It gets a format but no attributes,
    // which is why the check below expects one attribute record fewer.
    state.runStarts.push_back(state.text.GetLength());
    state.runFormats.push_back(closing);

    // 2. The text.
    TextToRich(state.text);
    CHARFORMATW defaults = m_defaultFormat;
    defaults.dwMask = cVdUiRichEditCtrl::kFullMask;
    SetDefaultCharFormat(defaults);
    GetRichText(SF_TEXT);
    m_textBuffer.Replace(L"\r\n", L"\r");
    // The text is read back and compared because all later steps select by position. If the
    // control changed a single character the formats would land in the wrong place, so the reader
    // reports it and stops.
    if (m_textBuffer != state.text)
    {
        cVdUiRichEditCtrl::printFault(cVdUiRichEditCtrl::kReaderFault);
        return 0;
    }

    // 3. Runs.
    if (state.runFormats.size() != state.runStarts.size() ||
        state.attributes.size() + 1 != state.runStarts.size())
    {
        cVdUiRichEditCtrl::printFault(cVdUiRichEditCtrl::kReaderFault);
        return 0;
    }
    std::vector<MYDEF> attributes;
    for (size_t k = 0; k + 1 < state.runStarts.size(); ++k)
    {
        const int start = state.runStarts[k];
        const int end = state.runStarts[k + 1];
        // Codes that follow each other directly leave such empty runs; only the last of them has
        // characters.
        if (end <= start)
            continue;
        CHARFORMATW format = state.runFormats[k];
        format.dwMask = cVdUiRichEditCtrl::kFullMask;
        SetSel(start, end);
        SetSelectionCharFormat(format);
        // Turns the runs into one record per character, so that single characters can be looked up
        // and erased later.
        attributes.insert(attributes.end(), static_cast<size_t>(end - start), state.attributes[k]);
    }

    // 4. Paragraphs.
    if (state.paragraphAttributes.size() + 1 != m_leftIndents.size() ||
        attributes.size() != static_cast<size_t>(state.text.GetLength()))
    {
        cVdUiRichEditCtrl::printFault(cVdUiRichEditCtrl::kReaderFault);
        return 0;
    }
    // The buffer was just found equal to state.text, so these starts are valid positions in it.
    const std::vector<int> starts = paragraphStarts();
    for (size_t j = 0; j < m_leftIndents.size() && j < starts.size(); ++j)
    {
        SetSel(starts[j], starts[j]);
        PARAFORMAT paragraph{};
        paragraph.cbSize = sizeof(paragraph);
        // The current format is read first, so fields not set below keep what the control has.
        GetParaFormat(paragraph);
        paragraph.dwMask = cVdUiRichEditCtrl::kParagraphMask;
        // MakeChars reads the first-line and the left indent back from these same two fields;
        // change both places together.
        paragraph.dxStartIndent = m_firstIndents[j];
        paragraph.dxOffset = m_leftIndents[j];
        paragraph.wAlignment = static_cast<WORD>(m_justification);
        SetParaFormat(paragraph);
        if (j < marks.size())
        {
            // The mark takes over the state that held at its "\P" in place of that of the run it
            // fell into.
            attributes[static_cast<size_t>(marks[j])] = state.paragraphAttributes[j];
            CHARFORMATW markFormat = state.paragraphFormats[j];
            markFormat.dwMask = cVdUiRichEditCtrl::kFullMask;
            SetSel(marks[j], marks[j] + 1);
            SetSelectionCharFormat(markFormat);
        }
    }

    // 5. Braces, from the end: group braces go, and what lies outside groups takes the base
    // colour.
    bool outside = true;
    size_t brace = state.braces.size();
    // Going backwards, a deletion does not move the characters still to be visited. In "a{b}c", c
    // is outside, the closing brace switches to inside for b, and the opening brace switches back
    // for a.
    for (int at = state.text.GetLength() - 1; at >= 0; --at)
    {
        MYDEF& record = attributes[static_cast<size_t>(at)];
        record.outsideGroup = outside;
        if (outside)
            record.color = m_baseColor;
        const wchar_t ch = state.text[at];
        // The counter goes down with each brace met, so it stays paired with the records of the
        // scan. A literal brace stays in the text and does not change the group state.
        if ((ch != L'{' && ch != L'}') || brace == 0 || !state.braces[--brace])
            continue;
        SetSel(at, at + 1);
        ReplaceSel(L"");
        // The attribute and the character are erased together with the one in the control, so the
        // three keep the same positions.
        attributes.erase(attributes.begin() + at);
        state.text.Delete(at);
        outside = ch == L'{';
    }

    // 6. Colours: the base colour outside groups and where no colour code applies, the
    // markers for ByLayer and ByBlock; explicit colours keep their run's.
    for (int at = 0; at < state.text.GetLength(); ++at)
    {
        const MYDEF& record = attributes[static_cast<size_t>(at)];
        COLORREF shown = 0;
        if (record.defaultColor || record.outsideGroup)
            shown = MakeRGB(m_baseColor);
        else if (record.color.isByLayer())
            shown = m_layerMarker;
        else if (record.color.isByBlock())
            shown = m_blockMarker;
        else
            continue;
        CHARFORMATW format{};
        format.cbSize = sizeof(format);
        // Only the colour is in the mask, so font, size and effects from step 3 stay.
        format.dwMask = CFM_COLOR;
        format.crTextColor = shown;
        SetSel(at, at + 1);
        SetSelectionCharFormat(format);
    }
    return 1;
}

// ---- The writer --------------------------------------------------------------------------------------

bool CVdUiRichEditCtrl::txteql(const CHARFORMATW& a, const CHARFORMATW& b)
{
    return a.bPitchAndFamily == b.bPitchAndFamily && a.crTextColor == b.crTextColor &&
           a.dwEffects == b.dwEffects && std::wcsncmp(a.szFaceName, b.szFaceName, LF_FACESIZE) == 0 &&
           a.yHeight == b.yHeight;
}

// Also compares the masks, so that formats with different valid fields count as different.
bool CVdUiRichEditCtrl::cfeql(const CHARFORMATW& a, const CHARFORMATW& b)
{
    return txteql(a, b) && a.dwMask == b.dwMask;
}

// Two characters outside groups are equal whatever their colours, and two characters in the
// default colour are equal even if the stored colours differ.
bool CVdUiRichEditCtrl::cpeql(const MYDEF& a, const MYDEF& b)
{
    return (a.outsideGroup && b.outsideGroup) || (a.color == b.color && a.defaultColor == b.defaultColor) ||
           (a.defaultColor && b.defaultColor);
}

// Builds one record per character of m_textBuffer plus one extra, so the caller must have filled
// the buffer with single "\r" line ends. A character counts as outside a group when its format
// equals the control's default. The default format is read from the control again, and
// MakeMContents uses it as its starting point.
void CVdUiRichEditCtrl::MakeChars(CList<MYDEF>& list, MYDEF& seed)
{
    list.RemoveAll();
    GetDefaultCharFormat(m_defaultFormat);
    const int length = m_textBuffer.GetLength();
    bool running = true;
    for (int i = 0; i < length; ++i)
    {
        SetSel(i, i + 1);
        CHARFORMATW format{};
        format.cbSize = sizeof(format);
        GetSelectionCharFormat(format);
        MYDEF record;
        record.outsideGroup = txteql(format, m_defaultFormat);
        if (record.outsideGroup)
            running = true;
        // After the first differing colour the following characters count as coloured, until one
        // in the full default format appears.
        if (format.crTextColor != m_defaultFormat.crTextColor)
            running = false;
        record.defaultColor = running;
        record.color = ReadAcadClr(format.crTextColor);
        list.AddTail(record);
    }
    MYDEF last;
    if (list.IsEmpty())
    {
        last.color = m_baseColor;
        last.defaultColor = last.outsideGroup = true;
    }
    else
        last = list.GetTail();
    last.paragraphStart = true;
    // The extra record gives an empty last paragraph an entry to hold its indents; without it the
    // lookup below would have nothing at a start equal to the text length.
    list.AddTail(last);
    for (int start : paragraphStarts())
    {
        SetSel(start, start);
        PARAFORMAT paragraph{};
        paragraph.cbSize = sizeof(paragraph);
        GetParaFormat(paragraph);
        MYDEF& record = list.GetAt(list.FindIndex(start));
        record.paragraphStart = true;
        // The ratio turns twips back into drawing units: 300 twips at 0.01 are 3.
        record.leftIndent = paragraph.dxOffset * m_ratio;
        record.firstIndent = paragraph.dxStartIndent * m_ratio;
    }
    // The seed describes the state before the first character: outside any group and in the base
    // colour.
    seed = MYDEF{};
    seed.color = m_baseColor;
    seed.defaultColor = seed.outsideGroup = true;
}

// Returns the codes that lead from one character to the next, in the order font, height,
// underline, colour. Entering a group puts an opening brace in front of them.
CString CVdUiRichEditCtrl::GetDifference(const CHARFORMATW& prev, const MYDEF& prevAttr,
                                         const CHARFORMATW& cur, const MYDEF& curAttr)
{
    // Leaving a group needs no other code, since the closing brace brings back the default format
    // that characters outside groups have.
    if (!prevAttr.outsideGroup && curAttr.outsideGroup)
        return L"}";
    CString codes;
    if (prevAttr.outsideGroup && !curAttr.outsideGroup)
        codes += L'{';
    const DWORD fontEffects = CFE_BOLD | CFE_ITALIC;
    if ((prev.dwEffects & fontEffects) != (cur.dwEffects & fontEffects) ||
        prev.bPitchAndFamily != cur.bPitchAndFamily ||
        std::wcsncmp(prev.szFaceName, cur.szFaceName, LF_FACESIZE) != 0)
    {
        const CString face = cVdUiRichEditCtrl::faceOf(cur);
        ACHAR found[1024];
        // A face for which an .shx file is found is written with \F and the file name; any other
        // face is written with \f and its bold, italic, character set and pitch options.
        if (acedFindFile((face + L".shx").GetString(), found) == RTNORM)
            codes.AppendFormat(L"\\F%s.shx|c%i;", face.GetString(), static_cast<int>(cur.bCharSet));
        else
            codes.AppendFormat(L"\\f%s|b%i|i%i|c%i|p%i;", face.GetString(),
                               (cur.dwEffects & CFE_BOLD) ? 1 : 0, (cur.dwEffects & CFE_ITALIC) ? 1 : 0,
                               static_cast<int>(cur.bCharSet), static_cast<int>(cur.bPitchAndFamily));
    }
    // The height is written as a factor of the previous one: from 200 to 100 twips gives
    // "\H0.5x;". A previous height of 0 is left out, as it cannot be divided by.
    if (prev.yHeight != cur.yHeight && prev.yHeight != 0)
        codes += L"\\H" + vduiDblToStrPrecision(static_cast<double>(cur.yHeight) / prev.yHeight, 4) + L"x;";
    if ((prev.dwEffects & CFE_UNDERLINE) != (cur.dwEffects & CFE_UNDERLINE))
        codes += (cur.dwEffects & CFE_UNDERLINE) ? L"\\L" : L"\\l";
    // A character in the default colour gets no colour code.
    if (prevAttr.color != curAttr.color && !curAttr.defaultColor)
    {
        const AcCmColor& color = curAttr.color;
        if (color.isByLayer())
            codes += L"\\C256;";
        else if (color.isByBlock())
            codes += L"\\C0;";
        else if (color.isByColor())
            codes.AppendFormat(L"\\c%ld;", static_cast<long>(AcadToRGB(color)));
        else
            codes.AppendFormat(L"\\C%i;", static_cast<int>(color.colorIndex()));
    }
    return codes;
}

// Rebuilds the contents in three passes: MakeChars collects the attributes, the main loop writes
// the characters with the codes between them, and the last loop replaces each "\r" by a paragraph
// code with its indents. Returns an empty string after printing a message if the number of records
// does not match the text.
CString CVdUiRichEditCtrl::MakeMContents()
{
    CVdUiLockRichEditEvents lock(this);
    // Markers are renewed first, because MakeChars recognises ByLayer and ByBlock by them.
    GetLayerColors();
    GetRichText(SF_TEXT);
    m_textBuffer.Replace(L"\r\n", L"\r");
    // A copy is kept because m_textBuffer is shared and may be filled again by another call.
    const CString text = m_textBuffer;
    CList<MYDEF> list;
    MYDEF seed;
    MakeChars(list, seed);
    if (list.GetCount() != text.GetLength() + 1)
    {
        cVdUiRichEditCtrl::printFault(cVdUiRichEditCtrl::kWriterFault);
        return CString();
    }
    std::vector<MYDEF> attributes;
    for (POSITION at = list.GetHeadPosition(); at;)
        attributes.push_back(list.GetNext(at));

    CString contents;
    // The first character is compared with the default format, so codes appear at the start only
    // if it differs.
    CHARFORMATW prev = m_defaultFormat;
    MYDEF prevAttr = seed;
    bool run = true;
    for (int i = 0; i < text.GetLength(); ++i)
    {
        SetSel(i, i + 1);
        CHARFORMATW cur{};
        cur.cbSize = sizeof(cur);
        GetSelectionCharFormat(cur);
        MYDEF curAttr = attributes[static_cast<size_t>(i)];
        // Inside a group, once a character is coloured the rest of the group counts as coloured.
        if (curAttr.outsideGroup)
            run = curAttr.defaultColor;
        else if (run)
            run = curAttr.defaultColor;
        else
            curAttr.defaultColor = false;
        if (!cfeql(prev, cur) || !cpeql(prevAttr, curAttr))
            contents += GetDifference(prev, prevAttr, cur, curAttr);
        const wchar_t ch = text[i];
        // Such a character gets a backslash, so the reader takes it as text and not as a code or a
        // group.
        if (ch == L'\\' || ch == L'{' || ch == L'}')
            contents += L'\\';
        contents += ch;
        prev = cur;
        prevAttr = curAttr;
    }
    // Text that ends inside a group still needs its closing brace.
    if (!prevAttr.outsideGroup)
        contents += L'}';

    // Each paragraph opens with its indents, the first one included.
    contents.Insert(0, L'\r');
    // The records flagged as paragraph starts come in text order, so the next one found belongs to
    // the next "\r". The search goes on behind the last hit.
    size_t search = 0;
    for (int at = contents.Find(L'\r'); at >= 0; at = contents.Find(L'\r', at))
    {
        MYDEF paragraph;
        while (search < attributes.size() && !attributes[search].paragraphStart)
            ++search;
        if (search < attributes.size())
            paragraph = attributes[search++];
        CString code;
        // The reverse of the indent code in FindAndRead: a first line of 3 with left 5 is written
        // as "\pi-2,l5;".
        code.Format(L"\\P\\pi%s,l%s;",
                    vduiDblToStrPrecision(paragraph.firstIndent - paragraph.leftIndent, 4).GetString(),
                    vduiDblToStrPrecision(paragraph.leftIndent, 4).GetString());
        contents.Delete(at);
        contents.Insert(at, code.GetString());
        // Continues behind the code just inserted.
        at += code.GetLength();
    }
    // Removes the "\P" of the "\r" added in front, which served only to give the first paragraph
    // its indents.
    contents.Delete(0, 2);
    return contents;
}

CString CVdUiRichEditCtrl::GetContents()
{
    CVdUiLockRichEditEvents lock(this);
    return MakeMContents();
}

// ---- Formats ---------------------------------------------------------------------------------------------

void CVdUiRichEditCtrl::SetTextJustification(TextJustification justification, bool applyToText)
{
    CVdUiLockRichEditEvents lock(this);
    // Setting the current value again does nothing, even with applyToText.
    if (justification == m_justification)
        return;
    m_justification = justification;
    // Without applyToText the value is only remembered, and AnalizeContext uses it for the next
    // contents.
    if (!applyToText)
        return;
    GetRichText(SF_TEXT);
    m_textBuffer.Replace(L"\r\n", L"\r");
    for (int start : paragraphStarts())
    {
        SetSel(start, start);
        PARAFORMAT paragraph{};
        paragraph.cbSize = sizeof(paragraph);
        GetParaFormat(paragraph);
        // Only the alignment is in the mask, so the indents of the paragraph stay.
        paragraph.dwMask = PFM_ALIGNMENT;
        paragraph.wAlignment = static_cast<WORD>(justification);
        SetParaFormat(paragraph);
    }
}

namespace cVdUiRichEditCtrl
{
// Turns a control format into drawing terms. The control leaves an effect out of the mask when the
// selected characters differ in it, and such an effect is reported as 2, beside 0 for off and 1
// for on.
CVdUiRichEditCtrl::TextFormat textFormatOf(CVdUiRichEditCtrl& control, const CHARFORMATW& format, DWORD mask,
                                           double ratio)
{
    CVdUiRichEditCtrl::TextFormat text;
    text.font = faceOf(format);
    text.height = format.yHeight * ratio;
    text.color = control.ReadAcadClr(format.crTextColor);
    text.bold = (mask & CFM_BOLD) ? ((format.dwEffects & CFE_BOLD) ? 1 : 0) : 2;
    text.italic = (mask & CFM_ITALIC) ? ((format.dwEffects & CFE_ITALIC) ? 1 : 0) : 2;
    text.underline = (mask & CFM_UNDERLINE) ? ((format.dwEffects & CFE_UNDERLINE) ? 1 : 0) : 2;
    return text;
}
} // namespace cVdUiRichEditCtrl

CVdUiRichEditCtrl::TextFormat CVdUiRichEditCtrl::GetDefaultFormat()
{
    CHARFORMATW format{};
    format.cbSize = sizeof(format);
    const DWORD mask = GetDefaultCharFormat(format);
    return cVdUiRichEditCtrl::textFormatOf(*this, format, mask, m_ratio);
}

CVdUiRichEditCtrl::TextFormat CVdUiRichEditCtrl::GetSelectionFormat()
{
    CHARFORMATW format{};
    format.cbSize = sizeof(format);
    const DWORD mask = GetSelectionCharFormat(format);
    return cVdUiRichEditCtrl::textFormatOf(*this, format, mask, m_ratio);
}

// Builds a control format from drawing terms, the counterpart of textFormatOf. The ratio is a
// parameter because SetDefaultFormat needs the new one before it is stored. heightGiven tells the
// caller whether yHeight was filled.
CHARFORMATW CVdUiRichEditCtrl::styleRecord(const TextFormat& text, double ratio, bool& heightGiven)
{
    CHARFORMATW format{};
    format.cbSize = sizeof(format);
    format.dwMask = cVdUiRichEditCtrl::kStyleMask;
    format.bCharSet = cVdUiRichEditCtrl::kCyrillic;
    format.crTextColor = MakeRGB(text.color);
    format.dwEffects =
        (text.bold ? CFE_BOLD : 0) | (text.italic ? CFE_ITALIC : 0) | (text.underline ? CFE_UNDERLINE : 0);
    if (text.font.GetLength() < LF_FACESIZE)
        cVdUiRichEditCtrl::copyFace(format, text.font);
    // A height that is not positive cannot be shown: the characters keep theirs.
    heightGiven = std::isfinite(text.height) && text.height > 0.0;
    if (heightGiven)
        format.yHeight = std::max(1, cVdUiRichEditCtrl::clampTwips(text.height / ratio));
    else
        format.dwMask &= ~static_cast<DWORD>(CFM_SIZE);
    return format;
}

void CVdUiRichEditCtrl::SetSelectionFormat(const TextFormat& text)
{
    CVdUiLockRichEditEvents lock(this);
    bool heightGiven = false;
    CHARFORMATW format = styleRecord(text, m_ratio, heightGiven);
    // heightGiven is not needed here, since a missing height has already taken CFM_SIZE out of the
    // mask.
    SetSelectionCharFormat(format);
}

void CVdUiRichEditCtrl::SetDefaultFormat(const TextFormat& text)
{
    CVdUiLockRichEditEvents lock(this);
    // The new height is the base height H: it takes T twips under the new ratio H / T.
    bool heightGiven = false;
    // With 250 base twips a new height of 5 gives the ratio 0.02, so the default text again takes
    // 250 twips and keeps its size on screen.
    const double ratio =
        (std::isfinite(text.height) && text.height > 0.0) ? text.height / m_baseTwips : m_ratio;
    CHARFORMATW format = styleRecord(text, ratio, heightGiven);
    // The stored default format must hold a usable height even if none was given.
    if (!heightGiven)
        format.yHeight = m_defaultFormat.yHeight;
    format.bPitchAndFamily = 0;
    m_defaultFormat = format;
    m_baseColor = ReadAcadClr(format.crTextColor);
    if (heightGiven)
    {
        // Height and ratio change together, so that the ratio stays the base height divided by the
        // base twips.
        m_baseHeight = text.height;
        m_ratio = ratio;
    }
    SetSel(0, 1);
    CHARFORMATW first{};
    first.cbSize = sizeof(first);
    GetSelectionCharFormat(first);
    SetSelectionCharFormat(first);
    SetSel(0, 0);
    CHARFORMATW defaults = m_defaultFormat;
    SetDefaultCharFormat(defaults);
}

// ---- Value-field tokens ---------------------------------------------------------------------------------

bool CVdUiRichEditCtrl::IsBetween(int pos, int& start, int& end)
{
    if (pos > m_textBuffer.GetLength())
        return false;
    // The search begins one position back, so an end marker that starts just before pos is still
    // found.
    end = m_textBuffer.Find(m_fieldEnd.GetString(), std::max(pos - 1, 0));
    start = -1;
    // Walks through the start markers before pos and keeps the last one, the nearest on the left.
    for (int at = m_textBuffer.Find(m_fieldStart.GetString()); at >= 0 && at < pos;
         at = m_textBuffer.Find(m_fieldStart.GetString(), at + 1))
        start = at;
    if (start < 0 || end < 0)
        return false;
    const int nameStart = start + m_fieldStart.GetLength();
    // An end marker at or before the name's start gives an empty name.
    CString name = end > nameStart ? m_textBuffer.Mid(nameStart, end - nameStart) : CString();
    // SendMessage returns only after the parent has handled the message, so passing the address of
    // a local string works.
    if (CWnd* parent = GetParent())
        parent->SendMessage(VDUI_RICHEDIT_FIELD, static_cast<WPARAM>(GetDlgCtrlID()),
                            reinterpret_cast<LPARAM>(&name));
    return true;
}

// Widens the selection so that a token it touches is selected as a whole.
void CVdUiRichEditCtrl::OnEnSelchange(NMHDR*, LRESULT* result)
{
    if (result)
        *result = 0;
    // The lock is taken first because this handler changes the selection itself, which is the very
    // event it answers.
    CVdUiLockRichEditEvents lock(this);
    GetRichText(SF_TEXT);
    m_textBuffer.Replace(L"\r\n", L"\r");
    long s = 0, e = 0;
    GetSel(s, e);
    int start = -1, end = -1;
    // The end of the selection is tried only if its start lies in no token; start and end then
    // hold the token that was found.
    if (!IsBetween(static_cast<int>(s), start, end) && !IsBetween(static_cast<int>(e), start, end))
        return;
    // Takes the outer limits of token and selection. With a token from 10, its end marker at 18
    // and a marker length of 2, a caret at 15 becomes the selection 10 to 20.
    SetSel(std::min<long>(start, s), std::max<long>(end + m_fieldEnd.GetLength(), e));
}
