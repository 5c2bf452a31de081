/*
 * Turns RTF into runs of equally formatted text in two steps. decodeRtfBytes makes wide text of
 * raw bytes; readRtf hands wide text to an RtfParser, which walks it once from the first opening
 * brace. Each brace group has an RtfGroup on a stack, copied from the enclosing one, and its
 * destination decides whether characters become text, font names, colour entries or nothing. The
 * font and colour tables fill as they are met, so they must stand before the text that refers to
 * them by number.
 */
#include "ui/UiRtfReader.h"

#include "win/WinString.h"

#include <algorithm>
#include <climits>
#include <cwchar>

namespace vdui
{
namespace
{
enum class RtfDestination
{
    Text,
    FontTable,
    ColorTable,
    Skip
};

// The state a brace group inherits and may change; closing the group brings back the enclosing
// group's values.
struct RtfGroup
{
    CHARFORMATW format;
    RtfDestination destination;
    int unicodeSkip; // \ucN: characters that stand in for each \uN
};

struct RtfFont
{
    int number = 0;
    std::wstring face;
    BYTE charSet = 1;
    BYTE pitchAndFamily = 0;
};

bool isWord(std::wstring_view word, const wchar_t* name)
{
    return word.compare(name) == 0;
}

// Decides whether two neighbouring characters share a run. dwMask is not compared, because readRtf
// sets it once and no control word changes it.
bool sameRtfFormat(const CHARFORMATW& a, const CHARFORMATW& b)
{
    return a.dwEffects == b.dwEffects && a.yHeight == b.yHeight && a.yOffset == b.yOffset &&
           a.crTextColor == b.crTextColor && a.bCharSet == b.bCharSet &&
           a.bPitchAndFamily == b.bPitchAndFamily &&
           std::wcsncmp(a.szFaceName, b.szFaceName, LF_FACESIZE) == 0;
}

void setRtfFace(CHARFORMATW& format, const std::wstring& face)
{
    // copy() writes no terminator, so one place is kept for it and a longer name is cut.
    const size_t length = std::min<size_t>(face.size(), LF_FACESIZE - 1);
    face.copy(format.szFaceName, length);
    format.szFaceName[length] = L'\0';
}

// Groups whose text is no part of the document.
bool isSkippedDestination(std::wstring_view word)
{
    static const std::wstring_view kSkipped[] = {
        L"stylesheet",        L"info",    L"pict",    L"object",  L"header",   L"footer",
        L"headerl",           L"headerr", L"footerl", L"footerr", L"footnote", L"listtable",
        L"listoverridetable", L"filetbl", L"revtbl"};
    for (std::wstring_view skipped : kSkipped)
        if (word == skipped)
            return true;
    return false;
}

int hexValue(wchar_t ch)
{
    if (ch >= L'0' && ch <= L'9')
        return ch - L'0';
    if (ch >= L'a' && ch <= L'f')
        return ch - L'a' + 10;
    if (ch >= L'A' && ch <= L'F')
        return ch - L'A' + 10;
    return -1;
}

// Reads one document, once: the tables, the group stack and the runs are not reset, and read()
// moves the runs out.
class RtfParser
{
public:
    RtfParser(std::wstring_view document, const CHARFORMATW& defaults) : m_doc(document), m_defaults(defaults)
    {
    }

    std::vector<RtfRun> read()
    {
        // Whatever precedes the first brace is passed over, and a document without one gives no
        // runs. Starting on a brace also means a group is open before any character or control
        // word is handled.
        size_t i = m_doc.find(L'{');
        if (i == std::wstring_view::npos)
            return {};
        while (i < m_doc.size())
        {
            const wchar_t ch = m_doc[i];
            if (ch == L'{')
            {
                // The copy carries the destination too, so groups nested in a skipped one or in a
                // font table stay there until a control word changes it.
                m_groups.push_back(m_groups.empty() ? RtfGroup{m_defaults, RtfDestination::Text, 1}
                                                    : m_groups.back());
                m_pendingSkip = 0;
                ++i;
            }
            else if (ch == L'}')
            {
                // Takes in a font name whose ";" is missing. After a ";" the name is empty again,
                // so "{\f0 Arial;}" adds the font just once.
                if (!m_groups.empty() && m_groups.back().destination == RtfDestination::FontTable &&
                    !m_font.face.empty())
                    commitFont();
                // The stack cannot be empty here: the walk begins on an opening brace and ends
                // when the outermost group closes.
                m_groups.pop_back();
                m_pendingSkip = 0;
                ++i;
                if (m_groups.empty())
                    break; // the end of the document
            }
            else if (ch == L'\\')
                i = controlAt(i + 1);
            else
            {
                // Bare line breaks only lay out the RTF source; paragraphs come from \par or an
                // escaped line break.
                if (ch != L'\r' && ch != L'\n')
                    character(ch);
                ++i;
            }
        }
        return std::move(m_runs);
    }

private:
    RtfGroup& group() { return m_groups.back(); }

    // A character of the document: text, a font name or a colour table separator.
    void character(wchar_t ch)
    {
        if (m_pendingSkip > 0)
        {
            --m_pendingSkip;
            return;
        }
        switch (group().destination)
        {
        case RtfDestination::Text:
            append(ch);
            break;
        case RtfDestination::FontTable:
            if (ch == L';')
                commitFont();
            else
                m_font.face += ch;
            break;
        case RtfDestination::ColorTable:
            if (ch == L';')
            {
                // An entry without any component takes the default colour.
                // "\colortbl;\red255\green0\blue0;" thus gives the default at index 0 and RGB(255,
                // 0, 0) at index 1, which \cf1 then picks.
                m_colors.push_back(m_colorGiven ? RGB(m_red, m_green, m_blue) : m_defaults.crTextColor);
                m_red = m_green = m_blue = 0;
                m_colorGiven = false;
            }
            break;
        case RtfDestination::Skip:
            break;
        }
    }

    void append(wchar_t ch)
    {
        // A run is opened only when a character arrives, so format changes with no text between
        // them leave no empty runs. "\b ab\b0 c" gives "ab" in bold and "c" without.
        const CHARFORMATW& format = group().format;
        if (m_runs.empty() || !sameRtfFormat(m_runs.back().format, format))
            m_runs.push_back(RtfRun{std::wstring(), format});
        m_runs.back().text += ch;
    }

    void commitFont()
    {
        // Font names may end in blanks before the ";".
        while (!m_font.face.empty() && m_font.face.back() == L' ')
            m_font.face.pop_back();
        // Fonts are found later by their number, not by their place in this list. The fresh
        // RtfFont keeps one font's character set and family from leaking into the next.
        m_fonts.push_back(m_font);
        m_font = RtfFont{};
    }

    // After a backslash: a control symbol or a control word with its parameter.
    size_t controlAt(size_t i)
    {
        if (i >= m_doc.size())
            return i;
        const wchar_t ch = m_doc[i];
        const bool letter = (ch >= L'a' && ch <= L'z') || (ch >= L'A' && ch <= L'Z');
        if (!letter)
            return symbol(i);
        size_t end = i;
        // A word ends after 32 letters at the latest; letters beyond that are read as ordinary
        // characters.
        while (end < m_doc.size() && end - i < 32 &&
               ((m_doc[end] >= L'a' && m_doc[end] <= L'z') || (m_doc[end] >= L'A' && m_doc[end] <= L'Z')))
            ++end;
        const std::wstring_view word = m_doc.substr(i, end - i);
        bool hasParam = false;
        bool negative = false;
        long long param = 0;
        if (end < m_doc.size() && m_doc[end] == L'-')
        {
            negative = true;
            ++end;
        }
        while (end < m_doc.size() && m_doc[end] >= L'0' && m_doc[end] <= L'9')
        {
            hasParam = true;
            // Digits stop counting once the value reaches INT_MAX, but are still consumed. The
            // largest value this can reach is about ten times INT_MAX, which fits long long and is
            // cut back below.
            if (param < INT_MAX)
                param = param * 10 + (m_doc[end] - L'0');
            ++end;
        }
        // One blank after a control word is its delimiter and no text; a second blank is text.
        if (end < m_doc.size() && m_doc[end] == L' ')
            ++end;
        if (param > INT_MAX)
            param = INT_MAX;
        controlWord(word, hasParam, static_cast<int>(negative ? -param : param));
        return end;
    }

    size_t symbol(size_t i)
    {
        const wchar_t ch = m_doc[i];
        switch (ch)
        {
        case L'\\':
        case L'{':
        case L'}':
            character(ch);
            return i + 1;
        case L'~':
            character(L'\u00A0');
            return i + 1;
        case L'_':
            character(L'\u2011');
            return i + 1;
        // A backslash before a line break means \par. With "\r\n" only the "\r" is taken here, and
        // read() then drops the "\n", so one paragraph results.
        case L'\r':
        case L'\n':
            controlWord(L"par", false, 0);
            return i + 1;
        case L'*':
            // An ignorable destination: none is known here.
            group().destination = RtfDestination::Skip;
            return i + 1;
        case L'\'':
        {
            // Both digits are checked against the end of the document; without two valid ones only
            // the backslash and the quote are dropped. For \'e0 the byte is 14 * 16 + 0 = 224,
            // which is U+0430 in Windows-1251 and U+00E0 when taken as it is.
            const int high = i + 1 < m_doc.size() ? hexValue(m_doc[i + 1]) : -1;
            const int low = i + 2 < m_doc.size() ? hexValue(m_doc[i + 2]) : -1;
            if (high < 0 || low < 0)
                return i + 1;
            const char byte = static_cast<char>(high * 16 + low);
            if (m_cp1251)
                character(vdhost::cp1251ToWide(std::string_view(&byte, 1))[0]);
            else
                character(static_cast<wchar_t>(static_cast<unsigned char>(byte)));
            return i + 3;
        }
        default:
            if (m_pendingSkip > 0)
                --m_pendingSkip;
            return i + 1;
        }
    }

    void controlWord(std::wstring_view word, bool hasParam, int param)
    {
        RtfGroup& g = group();
        if (isWord(word, L"u") && hasParam)
        {
            // A 16-bit signed number: negative values stand for the upper half.
            const int code = param < 0 ? param + 65536 : param;
            const int skip = g.unicodeSkip;
            character(static_cast<wchar_t>(code));
            m_pendingSkip = skip;
            return;
        }
        if (m_pendingSkip > 0)
        {
            --m_pendingSkip;
            return;
        }
        if (isWord(word, L"ansicpg"))
            m_cp1251 = param == 1251;
        else if (isWord(word, L"uc"))
            g.unicodeSkip = hasParam && param >= 0 ? param : 1;
        else if (isWord(word, L"fonttbl"))
            g.destination = RtfDestination::FontTable;
        else if (isWord(word, L"colortbl"))
            g.destination = RtfDestination::ColorTable;
        else if (isSkippedDestination(word))
            g.destination = RtfDestination::Skip;
        else if (g.destination == RtfDestination::FontTable)
            fontTableWord(word, param);
        else if (g.destination == RtfDestination::ColorTable)
        {
            if (isWord(word, L"red") || isWord(word, L"green") || isWord(word, L"blue"))
            {
                // Clamped before narrowing, so 300 becomes 255 instead of wrapping to 44.
                const BYTE value = static_cast<BYTE>(std::clamp(param, 0, 255));
                (isWord(word, L"red") ? m_red : isWord(word, L"green") ? m_green : m_blue) = value;
                m_colorGiven = true;
            }
        }
        else if (g.destination == RtfDestination::Text)
            textWord(word, hasParam, param);
    }

    // Pitch sits in the low four bits and family in the high four. Each word replaces only its own
    // half, so \fswiss and \fprq2 give 0x22 in either order.
    void fontTableWord(std::wstring_view word, int param)
    {
        if (isWord(word, L"f"))
            m_font.number = param;
        else if (isWord(word, L"fcharset"))
            m_font.charSet = static_cast<BYTE>(param);
        else if (isWord(word, L"fprq"))
            m_font.pitchAndFamily = static_cast<BYTE>((m_font.pitchAndFamily & 0xF0) | (param & 0x0F));
        else
        {
            static const struct
            {
                std::wstring_view word;
                BYTE family;
            } kFamilies[] = {{L"fnil", 0x00},    {L"froman", 0x10}, {L"fswiss", 0x20}, {L"fmodern", 0x30},
                             {L"fscript", 0x40}, {L"fdecor", 0x50}, {L"ftech", 0x00},  {L"fbidi", 0x00}};
            for (const auto& family : kFamilies)
                if (word == family.word)
                    m_font.pitchAndFamily = static_cast<BYTE>((m_font.pitchAndFamily & 0x0F) | family.family);
        }
    }

    void textWord(std::wstring_view word, bool hasParam, int param)
    {
        CHARFORMATW& format = group().format;
        // A switch without a parameter turns the effect on: \b and \b1 set bold, \b0 clears it.
        const bool on = !hasParam || param != 0;
        const auto effect = [&format, on](DWORD bit)
        { format.dwEffects = on ? (format.dwEffects | bit) : (format.dwEffects & ~bit); };
        if (isWord(word, L"par"))
            append(L'\r');
        else if (isWord(word, L"tab"))
            append(L'\t');
        else if (isWord(word, L"plain"))
            format = m_defaults;
        else if (isWord(word, L"b"))
            effect(CFE_BOLD);
        else if (isWord(word, L"i"))
            effect(CFE_ITALIC);
        else if (isWord(word, L"ul"))
            effect(CFE_UNDERLINE);
        else if (isWord(word, L"ulnone"))
            format.dwEffects &= ~static_cast<DWORD>(CFE_UNDERLINE);
        else if (isWord(word, L"fs") && hasParam && param > 0)
            format.yHeight = param <= INT_MAX / 10 ? param * 10 : INT_MAX; // half points
        else if (isWord(word, L"cf") && hasParam)
            format.crTextColor = (param > 0 && static_cast<size_t>(param) < m_colors.size())
                                     ? m_colors[static_cast<size_t>(param)]
                                     : m_defaults.crTextColor;
        else if (isWord(word, L"f") && hasParam)
        {
            // A number not in the font table leaves the current face as it is.
            for (const RtfFont& font : m_fonts)
                if (font.number == param)
                {
                    setRtfFace(format, font.face);
                    format.bCharSet = font.charSet;
                    format.bPitchAndFamily = font.pitchAndFamily;
                    break;
                }
        }
    }

    std::wstring_view m_doc;
    CHARFORMATW m_defaults;
    // The innermost group is last; its format is the one the next character takes.
    std::vector<RtfGroup> m_groups;
    std::vector<RtfRun> m_runs;
    std::vector<RtfFont> m_fonts;
    RtfFont m_font;
    std::vector<COLORREF> m_colors;
    BYTE m_red = 0, m_green = 0, m_blue = 0;
    // Tells an empty colour entry from an explicit black, as both leave the components at zero.
    bool m_colorGiven = false;
    bool m_cp1251 = false;
    int m_pendingSkip = 0;
};
} // namespace

std::wstring decodeRtfBytes(std::string_view bytes)
{
    if (bytes.size() >= 2 && bytes[0] == '{' && bytes[1] == '\0')
    {
        // Bytes are paired low byte first; an odd byte at the end is dropped.
        std::u16string units(bytes.size() / 2, u'\0');
        for (size_t k = 0; k < units.size(); ++k)
            units[k] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * k]) |
                                             (static_cast<unsigned char>(bytes[2 * k + 1]) << 8));
        return vdhost::utf16ToWide(units);
    }
    if (bytes.find("\\ansicpg1251") != std::string_view::npos)
        return vdhost::cp1251ToWide(bytes);
    return vdhost::decodeText(bytes);
}

std::vector<RtfRun> readRtf(std::wstring_view document, const CHARFORMATW& defaults)
{
    CHARFORMATW start = defaults;
    // The full mask goes into the starting format, from which every group and run is copied.
    start.dwMask =
        CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_SIZE | CFM_COLOR | CFM_FACE | CFM_OFFSET | CFM_CHARSET;
    return RtfParser(document, start).read();
}
} // namespace vdui
