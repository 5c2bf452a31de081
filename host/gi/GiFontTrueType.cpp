/*
 * Opens a font file with FreeType and walks its Unicode character map, recording each glyph's
 * advance and ink box. The order matters: the character map is selected before 'H' is looked up,
 * and the height of 'H' must be known before the first glyph is scaled by it. Results gather in a
 * local model that replaces the caller's only at the end.
 */
#include "gi/GiFontTrueType.h"

#include "win/WinString.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <utility>

namespace vdhost
{
namespace
{
// Releases the FreeType objects on every path out.
struct FreeTypeSession
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The face goes before the library it was created from. A null pointer marks a step that was
    // not reached, so an early return releases just what exists.
    ~FreeTypeSession()
    {
        if (face != nullptr)
            FT_Done_Face(face);
        if (library != nullptr)
            FT_Done_FreeType(library);
    }
};

constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;
} // namespace

bool loadTrueTypeFontModel(const std::string& path, GiFontModel& model, std::string& error)
{
    FreeTypeSession session;
    if (FT_Init_FreeType(&session.library) != 0)
    {
        error = "FreeType could not start";
        return false;
    }
    if (FT_New_Face(session.library, path.c_str(), 0, &session.face) != 0)
    {
        error = "not a font FreeType reads: " + path;
        return false;
    }
    FT_Face face = session.face;
    // A zero em would make the default capital height below zero as well, and that height is used
    // as a divisor.
    if (face->units_per_EM == 0 || !FT_IS_SCALABLE(face))
    {
        error = "not an outline font: " + path;
        return false;
    }
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0)
    {
        error = "the font has no Unicode character map: " + path;
        return false;
    }

    // Stays in force when 'H' is missing, fails to load or does not rise above the baseline, so
    // the divisor is positive. For 2048 units per em it is 1433.6.
    double capHeight = 0.7 * face->units_per_EM;
    const FT_UInt capIndex = FT_Get_Char_Index(face, 'H');
    if (capIndex != 0 && FT_Load_Glyph(face, capIndex, kLoadFlags) == 0 &&
        face->glyph->metrics.horiBearingY > 0)
        capHeight = double(face->glyph->metrics.horiBearingY);

    const std::wstring name = utf8ToWide(std::filesystem::path(path).stem().string());
    GiFontModel loaded(GiFontModel::kTrueType, name);
    // Character codes come in increasing order: the walk ends past U+10FFFF (a damaged or
    // "last resort" character map may reach 0xFFFFFFFF) and after kMaxGlyphs characters,
    // loaded or not, so a map of millions of codes costs no more than a full one.
    size_t count = 0;
    FT_UInt index = 0;
    for (FT_ULong ch = FT_Get_First_Char(face, &index); index != 0 && ch <= 0x10FFFF;
         ch = FT_Get_Next_Char(face, ch, &index))
    {
        if (++count > GiFontModel::kMaxGlyphs)
            break;
        // A glyph that fails to load is left out, and the model then measures that character as
        // '?'.
        if (FT_Load_Glyph(face, index, kLoadFlags) != 0)
            continue;
        const FT_Glyph_Metrics& m = face->glyph->metrics;
        GiGlyphMetrics metrics;
        metrics.advance = double(m.horiAdvance) / capHeight;
        metrics.hasInk = face->glyph->format == FT_GLYPH_FORMAT_OUTLINE && face->glyph->outline.n_points > 0;
        if (metrics.hasInk)
        {
            // The box follows from the bearings, with y upwards from the baseline. For a capital
            // height of 1400, a bearing of 1400 and a glyph height of 1420 give yMax 1 and yMin
            // -20/1400, about -0.014.
            metrics.xMin = double(m.horiBearingX) / capHeight;
            metrics.xMax = double(m.horiBearingX + m.width) / capHeight;
            metrics.yMax = double(m.horiBearingY) / capHeight;
            metrics.yMin = double(m.horiBearingY - m.height) / capHeight;
        }
        loaded.setGlyph(char32_t(ch), metrics);
    }
    if (loaded.isEmpty())
    {
        error = "the font maps no character: " + path;
        return false;
    }
    model = std::move(loaded);
    return true;
}
} // namespace vdhost
