#pragma once
// Draws the texts of display lists as filled glyph outlines, so a picture of a text is the
// same on every machine: a TrueType text with its DejaVu face (GiFontLibrary's mapping), a
// text in a line font with the DejaVu Sans glyphs fitted into the line font's character
// cells (the host keeps only the metrics of its line fonts). Characters advance by the font
// model's widths, so the text fills the box the display list recorded; %% codes are read as
// the text style reads them (unless the text is raw), with their underline and overline.
// A character the face lacks shows as '?'. When the face cannot be read, the text's box is
// drawn instead.

#include "ge/AcGePoint3d.h"
#include "gi/GiFontModel.h"

#include <QPointF>

#include <functional>
#include <map>
#include <memory>
#include <string>

class QPainter;

namespace vdhost
{
struct GiPrimitive;

class GsTextPainter
{
public:
    // World point to picture pixels.
    using Project = std::function<QPointF(const AcGePoint3d&)>;

    // Fills the text in the painter's current brush; underlines and overlines are drawn
    // with its current pen.
    void draw(QPainter& painter, const GiPrimitive& text, const Project& project);

private:
    struct Font
    {
        std::shared_ptr<const GiFontModel> model; // the advances
        int face = -1;                            // the outlines (GsGlyphCache)
        bool lineFont = false;
    };
    const Font& font(const std::wstring& name);

    std::map<std::wstring, Font> m_fonts;
};
} // namespace vdhost
