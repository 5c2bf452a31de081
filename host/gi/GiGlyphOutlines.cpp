/*
 * Keeps one FreeType face open and turns characters into move, line and curve operations measured
 * in capital heights. open() checks the font and fixes the scale once; outline() then loads a
 * glyph and lets FreeType walk it through four callbacks that append to the result. Each load
 * overwrites the face's single glyph slot, so a mutex makes outline() calls on one object take
 * turns.
 */
#include "gi/GiGlyphOutlines.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace vdhost
{
// Owns the library and the face, and releases the face first because it belongs to the library.
// Held by unique_ptr from the start of open(), so its early returns free what was created.
struct GiGlyphOutlines::Face
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Face()
    {
        if (face != nullptr)
            FT_Done_Face(face);
        if (library != nullptr)
            FT_Done_FreeType(library);
    }
};

namespace
{
// The same flags as the metrics loader uses, so outlines and metrics are both in unscaled font
// units.
constexpr FT_Int32 kOutlineLoadFlags = FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;

// Collects FreeType's walk over an outline, scaled to capital heights.
struct OutlineSink
{
    GiGlyphOutline* outline;
    double unit; // 1 / the height of capitals in font units

    // Points are stored flat beside the operations: one for a move or line, two for a quadratic
    // curve and three for a cubic, end point last. A reader must advance through both lists in
    // step.
    void add(GiGlyphOutline::Op op, std::initializer_list<const FT_Vector*> points)
    {
        outline->ops.push_back(op);
        for (const FT_Vector* p : points)
            outline->points.emplace_back(double(p->x) * unit, double(p->y) * unit);
    }
};

// FreeType passes back the sink as the user pointer. A non-zero return would stop the walk, so the
// four callbacks return 0.
int outlineMoveTo(const FT_Vector* to, void* user)
{
    static_cast<OutlineSink*>(user)->add(GiGlyphOutline::kMoveTo, {to});
    return 0;
}

int outlineLineTo(const FT_Vector* to, void* user)
{
    static_cast<OutlineSink*>(user)->add(GiGlyphOutline::kLineTo, {to});
    return 0;
}

int outlineConicTo(const FT_Vector* control, const FT_Vector* to, void* user)
{
    static_cast<OutlineSink*>(user)->add(GiGlyphOutline::kQuadTo, {control, to});
    return 0;
}

int outlineCubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user)
{
    static_cast<OutlineSink*>(user)->add(GiGlyphOutline::kCubicTo, {control1, control2, to});
    return 0;
}
} // namespace

GiGlyphOutlines::GiGlyphOutlines(std::unique_ptr<Face> face, double capHeight)
    : m_face(std::move(face)), m_capHeight(capHeight)
{
}

// Placed after the definition of Face, because unique_ptr needs the complete type to delete it.
GiGlyphOutlines::~GiGlyphOutlines() = default;

std::unique_ptr<GiGlyphOutlines> GiGlyphOutlines::open(const std::string& path, std::string& error)
{
    auto face = std::make_unique<Face>();
    if (FT_Init_FreeType(&face->library) != 0)
    {
        error = "FreeType could not start";
        return nullptr;
    }
    if (FT_New_Face(face->library, path.c_str(), 0, &face->face) != 0)
    {
        error = "not a font FreeType reads: " + path;
        return nullptr;
    }
    if (face->face->units_per_EM == 0 || !FT_IS_SCALABLE(face->face))
    {
        error = "not an outline font: " + path;
        return nullptr;
    }
    if (FT_Select_Charmap(face->face, FT_ENCODING_UNICODE) != 0)
    {
        error = "the font has no Unicode character map: " + path;
        return nullptr;
    }
    // The same unit as the face's metrics (GiFontTrueType).
    double capHeight = 0.7 * face->face->units_per_EM;
    // If 'H' is missing, fails to load or has no height above the baseline, the default stands, so
    // the later divisions by the capital height are defined.
    const FT_UInt capIndex = FT_Get_Char_Index(face->face, 'H');
    if (capIndex != 0 && FT_Load_Glyph(face->face, capIndex, kOutlineLoadFlags) == 0 &&
        face->face->glyph->metrics.horiBearingY > 0)
        capHeight = double(face->face->glyph->metrics.horiBearingY);
    return std::unique_ptr<GiGlyphOutlines>(new GiGlyphOutlines(std::move(face), capHeight));
}

// False leaves the caller's outline untouched. A glyph without points, such as a space, succeeds
// with its advance and no operations.
bool GiGlyphOutlines::outline(char32_t ch, GiGlyphOutline& outline) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    FT_Face face = m_face->face;
    const FT_UInt index = FT_Get_Char_Index(face, FT_ULong(ch));
    if (index == 0 || FT_Load_Glyph(face, index, kOutlineLoadFlags) != 0)
        return false;
    GiGlyphOutline result;
    result.advance = double(face->glyph->metrics.horiAdvance) / m_capHeight;
    if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE && face->glyph->outline.n_points > 0)
    {
        // The empty braces also zero the shift and delta fields, so FreeType passes coordinates on
        // unaltered.
        FT_Outline_Funcs funcs{};
        funcs.move_to = outlineMoveTo;
        funcs.line_to = outlineLineTo;
        funcs.conic_to = outlineConicTo;
        funcs.cubic_to = outlineCubicTo;
        // With a capital height of 1400, the font point (700, 1400) is stored as (0.5, 1).
        OutlineSink sink{&result, 1.0 / m_capHeight};
        if (FT_Outline_Decompose(&face->glyph->outline, &funcs, &sink) != 0)
            return false;
    }
    outline = std::move(result);
    return true;
}
} // namespace vdhost
