#pragma once
// The outlines of a TrueType face's glyphs, for renderers that draw text as shapes: read
// through FreeType in font units (no hinting, no scaling, so the same file gives the same
// shapes everywhere) and given in the units of the face's GiFontModel: the height of the
// capital 'H' is 1 (the em's 0.7 when the face has no 'H'), x runs along the baseline from
// the pen position, y up. The face stays open while the object lives; glyphs are read on
// demand, one reader at a time.

#include "ge/AcGePoint2d.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vdhost
{
struct GiGlyphOutline
{
    enum Op
    {
        kMoveTo,  // one point: starts a contour (contours are closed)
        kLineTo,  // one point
        kQuadTo,  // two points: control, end
        kCubicTo, // three points: two controls, end
    };
    std::vector<Op> ops;
    std::vector<AcGePoint2d> points; // the points of the ops, in order
    double advance = 0.0;

    bool empty() const { return ops.empty(); }
};

class GiGlyphOutlines
{
public:
    ~GiGlyphOutlines();
    GiGlyphOutlines(const GiGlyphOutlines&) = delete;
    GiGlyphOutlines& operator=(const GiGlyphOutlines&) = delete;

    // Opens the face; null with error set when the file cannot be read or is no outline font
    // with a Unicode character map.
    static std::unique_ptr<GiGlyphOutlines> open(const std::string& path, std::string& error);

    // The outline of the character; false (outline untouched) when the face does not map it
    // or its glyph cannot be read. A glyph that draws nothing (a space) answers true with no
    // ops and its advance.
    bool outline(char32_t ch, GiGlyphOutline& outline) const;
    // The height of capitals in font units.
    double capHeight() const { return m_capHeight; }

private:
    struct Face;
    explicit GiGlyphOutlines(std::unique_ptr<Face> face, double capHeight);

    std::unique_ptr<Face> m_face;
    double m_capHeight = 1.0;
    mutable std::mutex m_mutex;
};
} // namespace vdhost
