/*
 * Parses multiline text contents into runs of one format each and lays those runs out as
 * positioned fragments. ContentsParser walks the contents once, keeping a current format and a
 * stack of formats for groups. layoutMText() then measures each piece with the style from
 * styleForFormat(), fills lines, sets their baselines and finally shifts everything by the
 * attachment point. The remaining functions look up text styles and record names in a database and
 * build the base style. Lengths in the layout are in the units of the text heights, with y
 * pointing up, so baselines below the top have smaller y.
 */
#include "db/DbMTextFormat.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbSymbolTableRecord.h"
#include "db/AcDbTextStyleTable.h"
#include "win/WinString.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cwchar>
#include <string>

namespace
{
// Stands in run text for a blank that must not break. Layout turns it into an ordinary blank only
// after splitting at spaces, so the words it joins stay in one piece.
constexpr wchar_t kNoBreakSpace = 0x00A0;
constexpr double kLinePitch = 5.0 / 3.0;
constexpr double kPi = 3.14159265358979323846;

// A number as the codes write it ("2.5", "-0.5"), with '.' as the decimal point whatever the
// process locale; what follows the number is ignored. False when there is none.
bool parseNumber(const std::wstring& value, double& number)
{
    // from_chars skips no blanks and takes no plus sign, so both are passed over here.
    size_t at = 0;
    while (at < value.size() && vdhost::isWhiteSpace(value[at]))
        ++at;
    if (at < value.size() && value[at] == L'+')
        ++at;
    std::string ascii;
    for (; at < value.size() && value[at] < 0x80 && ascii.size() < 64; ++at)
        ascii.push_back(static_cast<char>(value[at]));
    double parsed = 0.0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), parsed);
    // On failure number is left untouched, so callers keep the value they had. Unlike a strict
    // parse, "2.5abc" gives 2.5.
    if (error != std::errc() || end == ascii.data() || !std::isfinite(parsed))
        return false;
    number = parsed;
    return true;
}

// Characters gather in m_text under m_format, and a code that changes the format first calls
// flush(), so the gathered text leaves with the old format. With a base height of 1, "ab\H5;cd"
// gives "ab" at height 1 and "cd" at height 5. The parser refers to the contents without copying
// them, and parse() moves the runs out, so an object serves for one call.
class ContentsParser
{
public:
    ContentsParser(const std::wstring& contents, const vdhost::MTextFormat& base)
        : m_in(contents), m_format(base)
    {
    }

    std::vector<vdhost::MTextRun> parse()
    {
        while (m_at < m_in.size())
        {
            const wchar_t c = m_in[m_at++];
            if (c == L'\\')
                code();
            else if (c == L'{')
                m_stack.push_back(m_format);
            else if (c == L'}')
            {
                // A closing brace without an open group is dropped. Otherwise the group's text
                // must be flushed before the outer format returns.
                if (!m_stack.empty())
                {
                    flush();
                    m_format = m_stack.back();
                    m_stack.pop_back();
                }
            }
            else if (c == L'\n')
                lineBreak();
            else if (c != L'\r')
                m_text.push_back(c);
        }
        flush();
        return std::move(m_runs);
    }

private:
    void flush()
    {
        // Without text there is no run, so several codes in a row leave no empty runs behind.
        if (m_text.empty())
            return;
        m_runs.push_back({std::move(m_text), m_format, false});
        // A moved-from string has an unspecified value, so it is cleared before new text gathers.
        m_text.clear();
    }
    void lineBreak()
    {
        // Emitted even when the text is empty, so that a blank paragraph still takes up a line.
        m_runs.push_back({std::move(m_text), m_format, true});
        m_text.clear();
    }
    // The value of a code, up to ';' (consumed) or the end of the contents.
    std::wstring value()
    {
        const size_t end = m_in.find(L';', m_at);
        std::wstring v = m_in.substr(m_at, end == std::wstring::npos ? std::wstring::npos : end - m_at);
        // Without a ';' the value takes all the remaining contents, and the main loop ends.
        m_at = end == std::wstring::npos ? m_in.size() : end + 1;
        return v;
    }
    // A value with an optional trailing 'x' (relative to current).
    static double scaled(const std::wstring& v, double current)
    {
        std::wstring number = v;
        const bool relative = !number.empty() && (number.back() == L'x' || number.back() == L'X');
        if (relative)
            number.pop_back();
        double n = 0.0;
        // An unreadable, zero or negative number keeps the current value. With a current height of
        // 2, "1.5x" gives 3 and "1.5" gives 1.5.
        if (!parseNumber(number, n) || !(n > 0.0))
            return current;
        // Relative factors compound: a value that runs out of range keeps the current one.
        const double result = relative ? current * n : n;
        return std::isfinite(result) ? result : current;
    }
    void font(const std::wstring& v, bool file)
    {
        flush();
        size_t bar = v.find(L'|');
        const std::wstring name = v.substr(0, bar);
        if (file)
        {
            // A typeface and a font file exclude each other: setting one clears the other, as
            // styleForFormat() looks at the typeface first.
            m_format.fontFile = name;
            m_format.typeface.clear();
            return;
        }
        m_format.typeface = name;
        m_format.fontFile.clear();
        // Bold and italic start afresh with each typeface, so a name without options ends an
        // earlier bold.
        m_format.bold = false;
        m_format.italic = false;
        while (bar != std::wstring::npos)
        {
            const size_t next = v.find(L'|', bar + 1);
            const std::wstring option =
                v.substr(bar + 1, next == std::wstring::npos ? std::wstring::npos : next - bar - 1);
            // Only the b and i options are read; others between the bars are passed over.
            if (option.size() >= 2 && option[0] == L'b')
                m_format.bold = option[1] == L'1';
            else if (option.size() >= 2 && option[0] == L'i')
                m_format.italic = option[1] == L'1';
            bar = next;
        }
    }
    void code()
    {
        if (m_at >= m_in.size())
        {
            // A lone backslash at the very end is kept as a character.
            m_text.push_back(L'\\');
            return;
        }
        const wchar_t c = m_in[m_at++];
        switch (c)
        {
        case L'P':
        case L'N':
            lineBreak();
            break;
        case L'~':
            m_text.push_back(kNoBreakSpace);
            break;
        case L'\\':
        case L'{':
        case L'}':
            m_text.push_back(c);
            break;
        case L'f':
        case L'F':
            font(value(), c == L'F');
            break;
        case L'H':
        {
            // A relative height refers to the format in force at this point. The flush has to come
            // before the assignment, or the text gathered so far would take the new height.
            const double h = scaled(value(), m_format.height);
            flush();
            m_format.height = h;
            break;
        }
        case L'W':
        {
            const double w = scaled(value(), m_format.widthFactor);
            flush();
            m_format.widthFactor = w;
            break;
        }
        case L'T':
        {
            const double t = scaled(value(), m_format.tracking);
            flush();
            m_format.tracking = t;
            break;
        }
        case L'Q':
        {
            double degrees = 0.0;
            // An unreadable angle changes nothing and does not split the run; its value is
            // consumed all the same.
            if (parseNumber(value(), degrees))
            {
                flush();
                m_format.oblique = degrees * kPi / 180.0;
            }
            break;
        }
        case L'C':
        {
            double index = 0.0;
            // The range is tested before the cast, which drops any fraction: 3.7 becomes 3.
            if (parseNumber(value(), index) && index >= 0.0 && index <= 256.0)
            {
                flush();
                m_format.colorIndex = static_cast<int>(index);
            }
            break;
        }
        case L'L':
        case L'l':
            // These switches have no value. Calling value() here would swallow the text up to the
            // next ';'.
            flush();
            m_format.underline = c == L'L';
            break;
        case L'O':
        case L'o':
            flush();
            m_format.overline = c == L'O';
            break;
        case L'K':
        case L'k':
            flush();
            m_format.strikethrough = c == L'K';
            break;
        case L'S':
        {
            // The fraction stays in the current run because the format does not change: "1^2" and
            // "1#2" both become "1/2".
            std::wstring stack = value();
            for (wchar_t& s : stack)
                if (s == L'^' || s == L'#')
                    s = L'/';
            m_text += stack;
            break;
        }
        case L'A':
        case L'p':
        case L'c':
        case L'X':
            // The value is read and discarded so that it does not show up as text.
            value();
            break;
        // Only the letter is dropped; what follows it is read as ordinary contents.
        default: // an unknown one-letter code
            break;
        }
    }

    const std::wstring& m_in;
    size_t m_at = 0;
    vdhost::MTextFormat m_format;
    std::vector<vdhost::MTextFormat> m_stack;
    std::wstring m_text;
    std::vector<vdhost::MTextRun> m_runs;
};

// A stretch of blanks or of non-blanks from one run. x counts from the start of the line, before
// alignment, and run leads back to the format.
struct LineToken
{
    size_t run = 0;
    std::wstring text;
    double x = 0.0;
    bool space = false;
};

// cursor moves on over blanks while width stops at the last word, so trailing blanks affect
// neither alignment nor the actual width.
struct Line
{
    std::vector<LineToken> tokens;
    double cursor = 0.0;
    double width = 0.0; // to the end of the last word
    double height = 0.0;
    bool hasWord = false;
    bool wrapped = false; // begun by wrapping (leading spaces dropped)
};
} // namespace

AcDbObjectId vdhost::dbFindTextStyle(AcDbDatabase* db, const ACHAR* name)
{
    AcDbObjectId id;
    if (db == nullptr || name == nullptr)
        return id;
    AcDbTextStyleTable* table = nullptr;
    if (db->getTextStyleTable(table, AcDb::kForRead) != Acad::eOk || table == nullptr)
        return id;
    table->getAt(name, id);
    // The table was opened here for reading, so it has to be closed before returning.
    table->close();
    return id;
}

std::wstring vdhost::dbRecordName(AcDbObjectId id)
{
    if (id.isNull())
        return {};
    AcDbObjectPointer<AcDbSymbolTableRecord> record(id, AcDb::kForRead);
    const ACHAR* name = nullptr;
    if (record.openStatus() != Acad::eOk || record->getName(name) != Acad::eOk || name == nullptr)
        return {};
    // The name is copied into the result before the record object goes out of scope.
    return name;
}

AcGiTextStyle vdhost::giTextStyleFor(AcDbObjectId styleId, AcDbDatabase* db, double height,
                                     double widthFactor, double oblique)
{
    AcGiTextStyle style;
    bool found = !styleId.isNull() && fromAcDbTextStyle(style, styleId) == Acad::eOk;
    if (!found)
    {
        // If there is no working database either, dbFindTextStyle() answers a null id and the
        // style stays as constructed.
        if (db == nullptr)
            db = acdbHostApplicationServices()->workingDatabase();
        const AcDbObjectId standard = dbFindTextStyle(db, ACRX_T("Standard"));
        if (!standard.isNull())
            fromAcDbTextStyle(style, standard);
    }
    // Set last, so the caller's values win over any that came with a record.
    style.setTextSize(height);
    style.setXScale(widthFactor);
    style.setObliquingAngle(oblique);
    return style;
}

std::vector<vdhost::MTextRun> vdhost::parseMTextContents(const std::wstring& contents,
                                                         const MTextFormat& base)
{
    return ContentsParser(contents, base).parse();
}

std::wstring vdhost::mtextPlainText(const std::wstring& contents)
{
    std::wstring plain;
    // The base format has no influence on the characters, so a default one will do.
    for (const MTextRun& run : parseMTextContents(contents, MTextFormat()))
    {
        for (wchar_t c : run.text)
            plain.push_back(c == kNoBreakSpace ? L' ' : c);
        if (run.lineBreak)
            plain.push_back(L'\n');
    }
    return plain;
}

AcGiTextStyle vdhost::styleForFormat(const AcGiTextStyle& baseStyle, const MTextFormat& format)
{
    AcGiTextStyle style = baseStyle;
    if (!format.typeface.empty())
        style.setFont(format.typeface.c_str(), format.bold, format.italic, 0, 0);
    else if (!format.fontFile.empty())
    {
        // Bold and italic are passed as false because the format may still carry them from an
        // earlier \f code.
        style.setFont(nullptr, false, false, 0, 0);
        style.setFileName(format.fontFile.c_str());
    }
    // The run's values replace those of the base style; they are not multiplied with them.
    style.setTextSize(format.height);
    style.setXScale(format.widthFactor);
    style.setObliquingAngle(format.oblique);
    style.setTrackingPercent(format.tracking);
    style.setUnderlined(format.underline);
    style.setOverlined(format.overline);
    style.setStrikethrough(format.strikethrough);
    return style;
}

vdhost::MTextLayout vdhost::layoutMText(const std::vector<MTextRun>& runs, const AcGiTextStyle& baseStyle,
                                        double wrapWidth, int attachment, double lineSpacingFactor)
{
    MTextLayout layout;
    if (runs.empty())
        return layout;
    // Absorbs rounding in the summed widths, so a word that just fits is not wrapped. It grows
    // with the width: 1e-7 for a width of 100.
    const double tolerance = 1e-9 * std::max(1.0, wrapWidth);
    std::vector<Line> lines(1);
    for (size_t r = 0; r < runs.size(); ++r)
    {
        const MTextRun& run = runs[r];
        const AcGiTextStyle style = styleForFormat(baseStyle, run.format);
        // Applied before the text is looked at, so a run without text still gives its line a
        // height.
        lines.back().height = std::max(lines.back().height, run.format.height);
        size_t at = 0;
        while (at < run.text.size())
        {
            // The run is cut into alternating stretches of blanks and non-blanks; a no-break space
            // counts as a non-blank here.
            const bool space = run.text[at] == L' ';
            size_t end = at;
            while (end < run.text.size() && (run.text[end] == L' ') == space)
                ++end;
            std::wstring piece = run.text.substr(at, end - at);
            at = end;
            std::replace(piece.begin(), piece.end(), kNoBreakSpace, L' ');
            const double width = style.extents(piece.c_str(), true, -1, false).x;
            Line* line = &lines.back();
            if (space)
            {
                if (line->tokens.empty() && line->wrapped)
                    continue;
            }
            else if (wrapWidth > 0.0 && line->hasWord && line->cursor + width > wrapWidth + tolerance)
            {
                // Trailing spaces of the full line go with the break.
                while (!line->tokens.empty() && line->tokens.back().space)
                    line->tokens.pop_back();
                lines.emplace_back();
                line = &lines.back();
                line->wrapped = true;
                line->height = run.format.height;
            }
            line->tokens.push_back({r, std::move(piece), line->cursor, space});
            line->cursor += width;
            if (!space)
            {
                line->width = line->cursor;
                line->hasWord = true;
            }
        }
        if (run.lineBreak)
        {
            // The new line starts with this run's height, so a break at the very end adds an empty
            // line that counts in the actual height.
            lines.emplace_back();
            lines.back().height = run.format.height;
        }
    }

    // Baselines from the top.
    std::vector<double> baselines(lines.size());
    double baseline = 0.0;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        // Two lines of height 3 with a factor of 1 get baselines at -3 and -3 - 5 = -8, so the
        // actual height is 8.
        baseline -= i == 0 ? lines[i].height : kLinePitch * lineSpacingFactor * lines[i].height;
        baselines[i] = baseline;
        layout.actualWidth = std::max(layout.actualWidth, lines[i].width);
    }
    layout.actualHeight = -baseline;

    // Attachment 5 gives column 1 and row 1. With a box 10 wide and 8 high the frame then runs
    // from -5 to 5 across and from 4 down to -4.
    const int column = (attachment - 1) % 3;
    const int row = (attachment - 1) / 3;
    const double boxWidth = std::max(wrapWidth, layout.actualWidth);
    layout.left = -0.5 * column * boxWidth;
    layout.right = layout.left + boxWidth;
    layout.top = 0.5 * row * layout.actualHeight;
    layout.bottom = layout.top - layout.actualHeight;

    for (size_t i = 0; i < lines.size(); ++i)
    {
        Line& line = lines[i];
        while (!line.tokens.empty() && line.tokens.back().space)
            line.tokens.pop_back();
        // In a box of 10, a line of width 6 moves by 2 when centred and by 4 when right-aligned.
        const double shift = column == 0 ? 0.0 : (column == 1 ? 0.5 : 1.0) * (boxWidth - line.width);
        for (size_t k = 0; k < line.tokens.size(); ++k)
        {
            const LineToken& token = line.tokens[k];
            // Neighbouring tokens of one run become a single fragment. Testing k first means that
            // the last fragment belongs to this line and not to the one above.
            if (k > 0 && line.tokens[k - 1].run == token.run)
            {
                layout.fragments.back().text += token.text;
                continue;
            }
            MTextFragment fragment;
            fragment.text = token.text;
            fragment.format = runs[token.run].format;
            fragment.x = layout.left + shift + token.x;
            fragment.y = layout.top + baselines[i];
            layout.fragments.push_back(std::move(fragment));
        }
    }
    return layout;
}
