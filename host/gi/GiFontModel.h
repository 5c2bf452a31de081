#pragma once
// The metrics of one font as text layout needs them: per character the advance width and the
// ink box, in units of the height of capitals (a text of size h scales them by h). Line fonts
// come from the host's model files (*.vlf, see resources/fonts), TrueType faces from their
// outlines (GiFontTrueType). A character the model lacks is measured as '?' (and as nothing
// with a zero advance when the model lacks '?' too).

#include <map>
#include <string>
#include <string_view>

namespace vdhost
{
struct GiGlyphMetrics
{
    double advance = 0.0;
    // Ink box; hasInk false for a glyph that draws nothing (a space).
    bool hasInk = false;
    double xMin = 0.0;
    double yMin = 0.0;
    double xMax = 0.0;
    double yMax = 0.0;
};

class GiFontModel
{
public:
    enum Kind
    {
        kLineFont,
        kTrueType
    };

    GiFontModel() = default;
    GiFontModel(Kind kind, std::wstring name);

    Kind kind() const { return m_kind; }
    // "txt", "eskd", "DejaVuSans-Bold", ...
    const std::wstring& name() const { return m_name; }
    bool isEmpty() const { return m_glyphs.empty(); }

    // The glyph of the character, '?' for one the model lacks.
    const GiGlyphMetrics& glyph(char32_t ch) const;
    bool hasGlyph(char32_t ch) const;
    void setGlyph(char32_t ch, const GiGlyphMetrics& metrics);

    // Reads a line-font model file's text (UTF-8 or ASCII):
    //   "font NAME", "units U" (the height of capitals, > 0, before any glyph), then
    //   "glyph HEX ADVANCE XMIN YMIN XMAX YMAX" or "glyph HEX ADVANCE -"; '#' starts a comment.
    // Values are scaled by 1/U. Fails (false, error set, model untouched) on an unknown
    // keyword, a malformed or repeated glyph, a code point above U+10FFFF, a box with
    // min > max, a negative advance, a value that does not stay finite once scaled, no glyph
    // at all, or more than kMaxGlyphs rows.
    static bool parseLineFont(std::string_view text, GiFontModel& model, std::string& error);
    static constexpr size_t kMaxGlyphs = 0x10000;

private:
    Kind m_kind = kLineFont;
    std::wstring m_name;
    std::map<char32_t, GiGlyphMetrics> m_glyphs;
};
} // namespace vdhost
