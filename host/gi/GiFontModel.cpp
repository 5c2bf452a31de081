/*
 * Holds glyph metrics by character code and fills them from the text of a line-font model file.
 * The parser cuts comments, splits each line into words and acts on the first word, checking a row
 * fully before it is stored. All of it goes into a local model, moved to the caller's only once
 * the whole text has passed, so a failure halfway changes nothing but the error text.
 */
#include "gi/GiFontModel.h"

#include "win/WinString.h"

#include <charconv>
#include <cmath>
#include <utility>
#include <vector>

namespace vdhost
{
GiFontModel::GiFontModel(Kind kind, std::wstring name) : m_kind(kind), m_name(std::move(name)) {}

// The reference points into the map or at a static zero metric, so it must not be kept after the
// model is destroyed or assigned to.
const GiGlyphMetrics& GiFontModel::glyph(char32_t ch) const
{
    static const GiGlyphMetrics nothing;
    auto found = m_glyphs.find(ch);
    if (found != m_glyphs.end())
        return found->second;
    found = m_glyphs.find(U'?');
    return found != m_glyphs.end() ? found->second : nothing;
}

bool GiFontModel::hasGlyph(char32_t ch) const
{
    return m_glyphs.count(ch) != 0;
}

// Replaces an existing entry without complaint; the parser makes its own check for repeats.
void GiFontModel::setGlyph(char32_t ch, const GiGlyphMetrics& metrics)
{
    m_glyphs[ch] = metrics;
}

namespace
{
// The words are views into the line, so its text must outlive them. Runs of white space yield no
// empty words, and a blank line yields an empty vector.
std::vector<std::string_view> splitWords(std::string_view line)
{
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size())
    {
        while (i < line.size() && vdhost::isWhiteSpace(wchar_t(line[i])))
            ++i;
        const size_t start = i;
        while (i < line.size() && !vdhost::isWhiteSpace(wchar_t(line[i])))
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

// C-locale number, the whole word, finite.
bool readNumber(std::string_view word, double& value)
{
    const char* end = word.data() + word.size();
    // from_chars stops at the first character it cannot use, so the end check below refuses
    // "1.5x". It also accepts "inf" and "nan", which the finite check turns away.
    const auto result = std::from_chars(word.data(), end, value);
    return result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

bool readCode(std::string_view word, char32_t& code)
{
    unsigned long value = 0;
    const char* end = word.data() + word.size();
    // Base 16 takes bare digits only: "41" gives U+0041, while "0x41" stops at the x and is
    // refused.
    const auto result = std::from_chars(word.data(), end, value, 16);
    if (result.ec != std::errc() || result.ptr != end || value > 0x10FFFF)
        return false;
    code = char32_t(value);
    return true;
}
} // namespace

bool GiFontModel::parseLineFont(std::string_view text, GiFontModel& model, std::string& error)
{
    GiFontModel parsed(kLineFont, L"");
    // Zero means that no 'units' line has been read yet, and glyph rows are refused while it
    // lasts.
    double units = 0.0;
    size_t lineNumber = 0;
    // Captures the line number by reference, so a message names the line being read, and returns
    // false so that a caller can write "return fail(...)".
    auto fail = [&](const std::string& what)
    {
        error = "line " + std::to_string(lineNumber) + ": " + what;
        return false;
    };
    for (std::string_view line : vdhost::splitLines(text))
    {
        ++lineNumber;
        const size_t hash = line.find('#');
        if (hash != std::string_view::npos)
            line = line.substr(0, hash);
        const std::vector<std::string_view> words = splitWords(line);
        if (words.empty())
            continue;
        if (words[0] == "font")
        {
            if (words.size() != 2)
                return fail("'font' takes one name");
            // Names are ASCII words; anything else would not name a host font.
            std::wstring name;
            for (const char c : words[1])
            {
                if (static_cast<unsigned char>(c) >= 0x80)
                    return fail("the font name is not ASCII");
                name.push_back(wchar_t(c));
            }
            parsed.m_name = name;
        }
        else if (words[0] == "units")
        {
            if (words.size() != 2 || !readNumber(words[1], units) || units <= 0.0)
                return fail("'units' takes one positive number");
            // Each row is divided by units as it is read, so a later change would leave the glyphs
            // in two different scales. Before the first glyph, a second 'units' simply replaces
            // the first.
            if (!parsed.m_glyphs.empty())
                return fail("'units' after the first glyph");
        }
        else if (words[0] == "glyph")
        {
            if (units <= 0.0)
                return fail("a glyph before 'units'");
            if (parsed.m_glyphs.size() >= kMaxGlyphs)
                return fail("too many glyphs");
            char32_t code = 0;
            GiGlyphMetrics metrics;
            if (words.size() < 3 || !readCode(words[1], code) || !readNumber(words[2], metrics.advance))
                return fail("a glyph takes a hexadecimal code point and an advance");
            if (metrics.advance < 0.0)
                return fail("negative advance");
            // The word count picks the form: four words ending in "-" for no ink, seven for a box.
            // A row with an advance alone passes the check above but is refused here.
            if (words.size() == 4 && words[3] == "-")
                metrics.hasInk = false;
            else if (words.size() == 7 && readNumber(words[3], metrics.xMin) &&
                     readNumber(words[4], metrics.yMin) && readNumber(words[5], metrics.xMax) &&
                     readNumber(words[6], metrics.yMax))
            {
                if (metrics.xMin > metrics.xMax || metrics.yMin > metrics.yMax)
                    return fail("an ink box with min above max");
                metrics.hasInk = true;
            }
            else
                return fail("a glyph's ink box takes four numbers or '-'");
            if (parsed.m_glyphs.count(code) != 0)
                return fail("a repeated glyph");
            // With "units 10", the row "glyph 41 8 0 0 7 10" gives an advance of 0.8 and an ink
            // box from (0, 0) to (0.7, 1).
            metrics.advance /= units;
            metrics.xMin /= units;
            metrics.yMin /= units;
            metrics.xMax /= units;
            metrics.yMax /= units;
            // Tiny units can carry a finite value past the range of a double.
            if (!std::isfinite(metrics.advance) || !std::isfinite(metrics.xMin) ||
                !std::isfinite(metrics.yMin) || !std::isfinite(metrics.xMax) || !std::isfinite(metrics.yMax))
                return fail("a glyph's values are out of range for its units");
            parsed.m_glyphs.emplace(code, metrics);
        }
        else
            return fail("unknown keyword '" + std::string(words[0]) + "'");
    }
    // These last two errors concern the whole text, so they are set without a line number.
    if (parsed.m_glyphs.empty())
    {
        error = "no glyph";
        return false;
    }
    if (parsed.m_name.empty())
    {
        error = "no font name";
        return false;
    }
    model = std::move(parsed);
    return true;
}
} // namespace vdhost
