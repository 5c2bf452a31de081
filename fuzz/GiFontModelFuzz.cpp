// The text metrics' readers on arbitrary input, by the first byte: a line-font model file's
// text (GiFontModel::parseLineFont), or a font file for FreeType written to a temporary
// folder (loadTrueTypeFontModel). A model that is accepted must hold finite metrics with
// ordered ink boxes and measure text to finite extents; a refused one must leave the model
// it was given as it was.

#include "gi/AcGiTextStyle.h"
#include "gi/GiFontModel.h"
#include "gi/GiFontTrueType.h"

#include "TempFolder.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
void checkGlyph(const vdhost::GiGlyphMetrics& g)
{
    if (!std::isfinite(g.advance) || g.advance < 0.0)
        std::abort();
    if (g.hasInk && (!std::isfinite(g.xMin) || !std::isfinite(g.yMin) || !std::isfinite(g.xMax) ||
                     !std::isfinite(g.yMax) || g.xMin > g.xMax || g.yMin > g.yMax))
        std::abort();
}

// Every glyph a model of at most kMaxGlyphs could hold among the first code points, and the
// fallback for one it lacks.
void checkModel(const vdhost::GiFontModel& model)
{
    if (model.isEmpty())
        std::abort(); // an accepted model has a glyph
    for (char32_t ch = 0; ch < 0x500; ++ch)
        checkGlyph(model.glyph(ch));
    checkGlyph(model.glyph(0x10FFFF));
}

void lineFont(const std::string& text)
{
    vdhost::GiFontModel model(vdhost::GiFontModel::kLineFont, L"before");
    model.setGlyph(U'A', vdhost::GiGlyphMetrics{1.0, false, 0, 0, 0, 0});
    std::string error;
    if (vdhost::GiFontModel::parseLineFont(text, model, error))
    {
        if (model.name().empty() || !error.empty())
            std::abort();
        checkModel(model);
    }
    else if (model.name() != L"before" || !model.hasGlyph(U'A') || error.empty())
        std::abort(); // refused: untouched, with a reason
}

void trueType(const std::string& bytes)
{
    static const TempFolder folder("GiFontModelFuzz"); // removed with the file at a normal exit
    static const std::filesystem::path file = folder / "face.ttf";
    writeFileBytes(file, bytes);
    vdhost::GiFontModel model(vdhost::GiFontModel::kLineFont, L"before");
    std::string error;
    if (vdhost::loadTrueTypeFontModel(file.string(), model, error))
        checkModel(model);
    else if (model.name() != L"before" || error.empty())
        std::abort();
}

// Text measured with the host's own fonts under arbitrary style values: always an answer,
// finite when the style's numbers are.
void measure(FuzzedDataProvider& input)
{
    static const wchar_t* const kFonts[] = {L"txt.shx", L"eskd1.shx", L"simplex", L"unknown.shx", L""};
    AcGiTextStyle style;
    style.setFileName(input.PickValueInArray(kFonts));
    style.setTextSize(input.ConsumeFloatingPointInRange(-100.0, 100.0));
    style.setXScale(input.ConsumeFloatingPointInRange(-10.0, 10.0));
    style.setObliquingAngle(input.ConsumeFloatingPointInRange(-1.4, 1.4));
    style.setTrackingPercent(input.ConsumeFloatingPointInRange(0.0, 10.0));
    style.setVertical(input.ConsumeBool());
    style.setUnderlined(input.ConsumeBool());
    style.setBackward(input.ConsumeBool());
    const bool penups = input.ConsumeBool();
    const bool raw = input.ConsumeBool();
    const int length = input.ConsumeIntegralInRange(-1, 64);
    std::wstring text;
    while (input.remaining_bytes() >= 2)
        text.push_back(static_cast<wchar_t>(input.ConsumeIntegral<std::uint16_t>()));
    AcGePoint2d min, max;
    if (style.extentsBox(text.c_str(), penups, length, raw, min, max) != Acad::eOk)
        std::abort();
    if (!std::isfinite(min.x) || !std::isfinite(min.y) || !std::isfinite(max.x) || !std::isfinite(max.y) ||
        min.x > max.x || min.y > max.y)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3)
    {
    case 0:
        lineFont(rest);
        break;
    case 1:
        trueType(rest);
        break;
    default:
    {
        FuzzedDataProvider input(data + 1, size - 1);
        measure(input);
        break;
    }
    }
    return 0;
}
