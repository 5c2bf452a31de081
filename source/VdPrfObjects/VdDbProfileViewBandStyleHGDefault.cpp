// The default labels of a horizontal-geometry band style.

#include "VdDbProfileViewBandStyleHG.h"

#include "VdAgConstants.h"
#include "VdRsLabelEntityLine.h"
#include "VdRsLabelEntityText.h"
#include "VdStValue.h"
#include "VdStValueAngle.h"
#include "vdedColors.h"
#include "vdstValueFunctions.h"

#include <memory>

namespace vdDbProfileViewBandStyleHGDefault
{
// Anchors of the default components: the middle of the element on the band's middle line, and
// the middle of the element's graph line.
constexpr Adesk::UInt32 kMiddle = 84;
constexpr Adesk::UInt32 kGraphMiddle = 1091;
const wchar_t* const kColor = L"7";

// The token text of a default value of the kind and name, given the format when there is one.
CString token(VdSt::ValueType type, const wchar_t* name, const wchar_t* format, int precision = -1)
{
    const std::unique_ptr<VdStValue> value(vdstDefaultValue(type, name, format));
    if (!value)
        return CString();
    if (precision >= 0)
        if (VdStValueAngle* angle = value->asAngle(); angle != nullptr)
            angle->setPrecision(static_cast<VdSt::PrecisionType>(precision));
    return value->formatString();
}

CString lengthToken()
{
    return token(VdSt::kValueDistance, L"Длина", L"<[Длина(Uds_m|P2|Rn|Sn|Ap|Ey|Of)]>");
}

// The curve's angle and radius, then its length and tangent.
CString curveText()
{
    return CString(L"Y-") +
           token(VdSt::kValueAngle, L"Угол кривой", L"<[ВУ - Угол поворота(Uan_deg|Fan_dms_s|P4|Rn|Sd|Ap|Ey|Of)]>") +
           L" P-" + token(VdSt::kValueDistance, L"Радиус", L"<[Радиус(Uds_m|P2|Rn|Sn|Ap|Ey|Of)]>") + L"\nK-" +
           lengthToken() + L" T-" + token(VdSt::kValueDistance, L"Тангенс", L"<[Тангенс(Uds_m|P2|Rn|Sn|Ap|Ey|Of)]>");
}

CString spiralText()
{
    return CString(L"l-") + lengthToken();
}

struct TextLook
{
    Adesk::UInt32 anchor;
    double height;
    double offsetY;
    Adesk::UInt32 attachment;
};

// Named, set and appended to the layout (which takes it); a name the layout already has keeps
// the layout unchanged.
void appendText(VdDbProfileViewBandStyleHG* style, VdRsLabelLayout& layout, const wchar_t* name,
                const CString& contents, const TextLook& look)
{
    auto* text = new VdRsLabelEntityText(style);
    text->setName(name);
    text->anchorEntity() = CString(g_strAgObject);
    text->anchorPoint() = look.anchor;
    text->contents() = contents;
    text->height() = look.height;
    text->offsetX() = 0.0;
    text->offsetY() = look.offsetY;
    text->attachment() = look.attachment;
    text->color() = vdedStringToColor(kColor);
    if (layout.append(text) == 0)
        delete text;
}

// A line of a PI mark from the middle anchor moved by (startX, 0) to the middle anchor moved by
// (0, endY).
void appendLine(VdDbProfileViewBandStyleHG* style, VdRsLabelLayout& layout, const wchar_t* name, double startX,
                double endY)
{
    auto* line = new VdRsLabelEntityLine(style);
    line->setName(name);
    line->startPointAnchorEntity() = CString(g_strAgObject);
    line->startPointAnchorPoint() = kMiddle;
    line->useEndPointAnchor() = 1;
    line->endPointAnchorEntity() = CString(g_strAgObject);
    line->endPointAnchorPoint() = kMiddle;
    line->startPointXOffset() = startX;
    line->startPointYOffset() = 0.0;
    line->endPointXOffset() = 0.0;
    line->endPointYOffset() = endY;
    line->color() = vdedStringToColor(kColor);
    if (layout.append(line) == 0)
        delete line;
}

const TextLook kSpiralAbove{kGraphMiddle, 2.0, 1.0, VdSt::kTextAttachmentBottomCenter};
const TextLook kSpiralBelow{kGraphMiddle, 2.0, -1.0, VdSt::kTextAttachmentTopCenter};
} // namespace vdDbProfileViewBandStyleHGDefault

void VdDbProfileViewBandStyleHG::createDefault()
{
    using namespace vdDbProfileViewBandStyleHGDefault;
    assertWriteEnabled();
    for (VdRsLabelLayout* layout :
         {&m_layoutTangent, &m_layoutSpiralPlus_T_C, &m_layoutCurvePlus, &m_layoutSpiralPlus_C_T,
          &m_layoutSpiralMinus_T_C, &m_layoutCurveMinus, &m_layoutSpiralMinus_C_T, &m_layoutSpiralPlus_C_C,
          &m_layoutSpiralMinus_C_C, &m_layoutBreakLeft, &m_layoutBreakRight, &m_layoutPI_Left, &m_layoutPI_Right,
          &m_layoutSpiralStart, &m_layoutSpiralMiddle, &m_layoutSpiralEnd})
        layout->removeAll();

    const CString length = lengthToken();
    // A Direction value, so the azimuth keeps its degrees-minutes-seconds format.
    const CString direction =
        token(VdSt::kValueDirection, L"Направление", L"<[Направление(Uan_deg|Fan_dms_s|Mms_a|P4|Rn|Sn|Ap|Ey|Of)]>");
    const CString curve = curveText();
    const CString spiral = spiralText();
    const CString breakText = CString(L"Y - ") + token(VdSt::kValueAngle, L"Угол поворота", nullptr, 4);
    const CString piText = token(VdSt::kValueAngle, L"ВУ - Угол поворота", nullptr);

    appendText(this, m_layoutTangent, L"Длина (Текст)", length,
               {kMiddle, 3.0, -1.0, VdSt::kTextAttachmentTopCenter});
    appendText(this, m_layoutTangent, L"Азимут (Текст)", direction,
               {kMiddle, 3.0, 1.0, VdSt::kTextAttachmentBottomCenter});
    appendText(this, m_layoutSpiralPlus_T_C, L"Длина (Текст)", spiral, kSpiralAbove);
    appendText(this, m_layoutCurvePlus, L"Показатели (Текст)", curve,
               {kGraphMiddle, 2.0, -2.0, VdSt::kTextAttachmentTopCenter});
    appendText(this, m_layoutSpiralPlus_C_T, L"Длина (Текст)", spiral, kSpiralAbove);
    appendText(this, m_layoutSpiralMinus_T_C, L"Длина (Текст)", spiral, kSpiralAbove);
    appendText(this, m_layoutCurveMinus, L"Показатели (Текст)", curve,
               {kGraphMiddle, 2.0, 2.0, VdSt::kTextAttachmentBottomCenter});
    appendText(this, m_layoutSpiralMinus_C_T, L"Длина (Текст)", spiral, kSpiralAbove);
    appendText(this, m_layoutSpiralPlus_C_C, L"Длина (Текст)", spiral, kSpiralBelow);
    appendText(this, m_layoutSpiralMinus_C_C, L"Длина (Текст)", spiral, kSpiralAbove);
    appendText(this, m_layoutBreakLeft, L"Угол излома (Текст)", breakText,
               {kMiddle, 2.6, -2.0, VdSt::kTextAttachmentTopCenter});
    appendText(this, m_layoutBreakRight, L"Угол излома (Текст)", breakText,
               {kMiddle, 2.6, 2.0, VdSt::kTextAttachmentBottomCenter});
    // A left turn: a caret rising to a point above the middle line, the angle below it; a
    // right turn: the mirrored mark below the line, the angle above it.
    appendLine(this, m_layoutPI_Left, L"Линия поворота (1)", -3.0, 5.0);
    appendLine(this, m_layoutPI_Left, L"Линия поворота (2)", 3.0, 5.0);
    appendText(this, m_layoutPI_Left, L"Угол поворота (Текст)", piText,
               {kMiddle, 2.6, -2.0, VdSt::kTextAttachmentTopCenter});
    appendLine(this, m_layoutPI_Right, L"Линия поворота (1)", -3.0, -5.0);
    appendLine(this, m_layoutPI_Right, L"Линия поворота (2)", 3.0, -5.0);
    appendText(this, m_layoutPI_Right, L"Угол поворота (Текст)", piText,
               {kMiddle, 2.6, 2.0, VdSt::kTextAttachmentBottomCenter});
    appendText(this, m_layoutSpiralStart, L"Длина (Текст)", spiral, kSpiralAbove);
    appendText(this, m_layoutSpiralMiddle, L"Длина (Текст)", spiral, kSpiralAbove);
    appendText(this, m_layoutSpiralEnd, L"Длина (Текст)", spiral, kSpiralAbove);
}

void VdDbProfileViewBandStyleHG::updateDefaultCurve()
{
    using namespace vdDbProfileViewBandStyleHGDefault;
    assertWriteEnabled();
    const CString spiral = spiralText();
    for (VdRsLabelLayout* layout : {&m_layoutSpiralStart, &m_layoutSpiralMiddle, &m_layoutSpiralEnd})
        if (layout->count() == 0)
            appendText(this, *layout, L"Длина (Текст)", spiral, kSpiralAbove);
}
