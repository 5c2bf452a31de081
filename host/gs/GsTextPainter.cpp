/*
 * Draws one text primitive as filled glyph outlines along its baseline. A font name is resolved
 * once into a metrics model and an outline face, and both are kept in the painter's font map. The
 * text is then decoded into characters with their underline and overline state. For each character
 * the model gives the advance and the glyph cache gives the path, which is filled through a
 * transform built from three projected points. Lengths along the text stay in capital heights
 * until the text height scales them.
 */
#include "gs/GsTextPainter.h"

#include "gs/GsGlyphCache.h"

#include "gi/GiFontLibrary.h"
#include "gi/GiPrimitive.h"
#include "win/WinPath.h"

#include <QPainter>
#include <QTransform>

#include <cmath>
#include <cwctype>

namespace vdhost
{
namespace
{
// The underline and overline of %%u and %%o, in capital heights (as the text style places them).
constexpr double kTextUnderlineY = -0.2;
constexpr double kTextOverlineY = 1.2;

// One character to draw, with the toggle states in force where it stood in the text.
struct ShownCharacter
{
    char32_t ch;
    bool underlined;
    bool overlined;
};

// The characters a text shows: %%c, %%d, %%p, %%%, %%nnn and the %%u/%%o toggles read unless
// the text is raw; an unknown code shows as it stands.
void decodeText(const std::wstring& text, bool raw, std::vector<ShownCharacter>& out)
{
    out.clear();
    bool underlined = false, overlined = false;
    const size_t length = text.size();
    for (size_t i = 0; i < length; ++i)
    {
        const wchar_t c = text[i];
        // At least one character must follow the two percent signs, so a trailing %% is shown
        // literally.
        if (!raw && c == L'%' && i + 2 < length && text[i + 1] == L'%')
        {
            const wchar_t code = text[i + 2];
            char32_t shown = 0;
            switch (code)
            {
            case L'c':
            case L'C':
                shown = 0x2205;
                break;
            case L'd':
            case L'D':
                shown = 0x00B0;
                break;
            case L'p':
            case L'P':
                shown = 0x00B1;
                break;
            case L'%':
                shown = U'%';
                break;
            case L'u':
            case L'U':
                // A toggle emits no character; it only changes the flags copied into the
                // characters after it.
                underlined = !underlined;
                i += 2;
                continue;
            case L'o':
            case L'O':
                overlined = !overlined;
                i += 2;
                continue;
            default:
                break;
            }
            if (shown != 0)
            {
                out.push_back({shown, underlined, overlined});
                i += 2;
                continue;
            }
            if (code >= L'0' && code <= L'9')
            {
                unsigned value = 0;
                size_t j = i + 2;
                // At most three digits are read: %%065 gives 65, the letter A, while %%1234 gives
                // character 123 followed by a plain 4.
                while (j < length && j < i + 5 && text[j] >= L'0' && text[j] <= L'9')
                    value = value * 10 + unsigned(text[j++] - L'0');
                out.push_back({char32_t(value), underlined, overlined});
                // The loop's own increment then moves to the first character after the digits.
                i = j - 1;
                continue;
            }
        }
        out.push_back({char32_t(c), underlined, overlined});
    }
}

bool isLineFontName(const std::wstring& name)
{
    // An empty name counts as a line font, so it takes the line font model in font().
    if (name.empty() || !GiFontLibrary::lineFontModelName(name).empty())
        return true;
    const size_t dot = name.rfind(L'.');
    if (dot == std::wstring::npos)
        return false;
    std::wstring ext = name.substr(dot);
    for (wchar_t& c : ext)
        c = static_cast<wchar_t>(std::towlower(c));
    return ext == L".shx";
}

std::wstring faceFile(const std::wstring& typeface)
{
    return (nativePath(GiFontLibrary::trueTypeFolder()) /
            nativePath(GiFontLibrary::trueTypeFileName(typeface, false, false)))
        .wstring();
}
} // namespace

const GsTextPainter::Font& GsTextPainter::font(const std::wstring& name)
{
    const auto known = m_fonts.find(name);
    if (known != m_fonts.end())
        return known->second;
    Font font;
    font.lineFont = isLineFontName(name);
    font.model = font.lineFont ? GiFontLibrary::lineFont(name) : GiFontLibrary::trueTypeFont(name, false, false);
    // Line fonts take their outlines from DejaVu Sans but their advances from their own model. The
    // entry is stored even when the face or model was not found, so a failed lookup is not
    // repeated.
    font.face = GsGlyphCache::instance().face(faceFile(font.lineFont ? std::wstring(L"DejaVu Sans") : name));
    return m_fonts.emplace(name, std::move(font)).first->second;
}

void GsTextPainter::draw(QPainter& painter, const GiPrimitive& text, const Project& project)
{
    const Font& chosen = font(text.font);
    GsGlyphCache& glyphs = GsGlyphCache::instance();
    if (chosen.face < 0 || chosen.model == nullptr)
    {
        // Without a usable font, the text's four corner points are drawn as an unfilled box, and
        // the caller's brush is put back afterwards.
        if (text.points.size() == 4)
        {
            const QPointF corners[4] = {project(text.points[0]), project(text.points[1]), project(text.points[2]),
                                        project(text.points[3])};
            const QBrush fill = painter.brush();
            painter.setBrush(Qt::NoBrush);
            painter.drawPolygon(corners, 4);
            painter.setBrush(fill);
        }
        return;
    }

    static thread_local std::vector<ShownCharacter> characters;
    decodeText(text.text, text.raw, characters);
    const AcGeVector3d along = text.direction.isZeroLength() ? AcGeVector3d::kXAxis : text.direction.normal();
    AcGeVector3d up = text.normal.crossProduct(along);
    // A zero normal, or one parallel to the baseline, gives no cross product, so any perpendicular
    // serves as the up direction.
    up = up.isZeroLength() ? along.perpVector().normal() : up.normal();
    const double h = text.height;
    const double slant = std::tan(text.oblique);
    // One capital height upwards, leaning by the oblique angle in radians. With height 10 and a
    // slant of 0.25 it is 2.5 along the baseline and 10 up.
    const AcGeVector3d shear = (along * slant + up) * h;
    const QBrush brush = painter.brush();
    const QTransform identity;

    double pen = 0.0; // capital heights along the baseline
    for (const ShownCharacter& c : characters)
    {
        const GiGlyphMetrics& metrics = chosen.model->glyph(c.ch);
        const GsGlyphCache::Glyph* glyph = glyphs.glyph(chosen.face, c.ch);
        // The substitute changes only the outline; the advance stays that of the character asked
        // for.
        if (glyph == nullptr)
            glyph = glyphs.glyph(chosen.face, U'?');
        const double cell = metrics.advance;
        if (glyph != nullptr && !glyph->path.isEmpty())
        {
            // A line font's cell holds the glyph stretched to its width.
            const double stretch = chosen.lineFont && glyph->advance > 0.0 ? cell / glyph->advance : 1.0;
            const AcGePoint3d origin = text.center + along * (pen * text.widthFactor * h);
            const QPointF o = project(origin);
            const QPointF x = project(origin + along * (stretch * text.widthFactor * h)) - o;
            const QPointF y = project(origin + shear) - o;
            // Maps the glyph's unit axes onto the projected baseline and slanted up vectors. Being
            // affine, it takes perspective into account per glyph, not within one.
            painter.setTransform(QTransform(x.x(), x.y(), y.x(), y.y(), o.x(), o.y()));
            painter.fillPath(glyph->path, brush);
            // The lines below and the next glyph use points already projected, so the glyph
            // transform must not remain set.
            painter.setTransform(identity);
        }
        for (const auto& [on, level] : {std::pair{c.underlined, kTextUnderlineY}, std::pair{c.overlined, kTextOverlineY}})
        {
            if (!on)
                continue;
            // Offsetting along the sheared vector makes the line's start follow the slant; each
            // piece spans one cell, so neighbouring pieces join.
            const AcGePoint3d start = text.center + along * (pen * text.widthFactor * h) + shear * level;
            painter.drawLine(project(start), project(start + along * (cell * text.widthFactor * h)));
        }
        // Advances even when nothing was filled, which is how blanks keep their width.
        pen += cell;
    }
}
} // namespace vdhost
