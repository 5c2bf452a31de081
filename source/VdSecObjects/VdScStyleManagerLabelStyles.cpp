// The nine default label layouts of the sections module: the sample line's name, the section
// point, segment and offset labels, and the labels placed in a section view (offset and
// elevation, grade between two points, another alignment's axis, intertrack, projection). The
// anchor numbers are those the module's label drawing registers; value tokens are the format
// strings of default values of the value names. A property that is not set keeps the
// component's own default.

#include "VdAgConstants.h"
#include "VdDbLabelStyle.h"
#include "VdRsLabelEntityLine.h"
#include "VdRsLabelEntityText.h"
#include "VdRsLabelLayout.h"
#include "VdScStyleManager.h"
#include "VdSt.h"
#include "VdStValue.h"
#include "vdedColors.h"
#include "vdstValueFunctions.h"

#include <memory>

namespace vdScStyleManagerLabelStyles
{
// The format string of a default value of the type and name.
CString token(VdSt::ValueType type, const wchar_t* name)
{
    const std::unique_ptr<VdStValue> value(vdstDefaultValue(type, name, nullptr));
    return value ? value->formatString() : CString();
}

// An anchor: a point of the labelled object (entity "<ОБЪЕКТ>") or of another component.
struct Anchor
{
    CString entity;
    Adesk::UInt32 point;
};

Anchor object(Adesk::UInt32 point)
{
    return Anchor{g_strAgObject, point};
}

// What a text sets beyond its anchor and contents.
struct TextLook
{
    double height;
    double offsetX;
    double offsetY;
    Adesk::UInt32 attachment; // 0-based: 0 top left ... 6 bottom left, 7 bottom centre
    const wchar_t* color;
};

// The X and Y offsets of a line's start and end.
struct LineOffsets
{
    double startX = 0.0;
    double startY = 0.0;
    double endX = 0.0;
    double endY = 0.0;
};

// Builds one style: components are named, set and appended in order.
class StyleBuilder
{
public:
    explicit StyleBuilder(const CString& name) : m_style(new VdDbLabelStyle) { m_style->setName(name); }

    // A line from the start anchor to the anchored end, colour "7".
    void line(const wchar_t* name, const Anchor& start, const Anchor& end, const LineOffsets& offsets = {})
    {
        auto* line = new VdRsLabelEntityLine(nullptr);
        line->setName(name);
        line->startPointAnchorEntity().setValue(start.entity);
        line->startPointAnchorPoint().setValue(start.point);
        line->useEndPointAnchor().setValue(1);
        line->endPointAnchorEntity().setValue(end.entity);
        line->endPointAnchorPoint().setValue(end.point);
        if (offsets.startX != 0.0)
            line->startPointXOffset().setValue(offsets.startX);
        if (offsets.startY != 0.0)
            line->startPointYOffset().setValue(offsets.startY);
        if (offsets.endX != 0.0)
            line->endPointXOffset().setValue(offsets.endX);
        if (offsets.endY != 0.0)
            line->endPointYOffset().setValue(offsets.endY);
        line->color().setValue(vdedStringToColor(L"7"));
        append(line);
    }

    void text(const wchar_t* name, const Anchor& anchor, const CString& contents, const TextLook& look)
    {
        auto* text = new VdRsLabelEntityText(nullptr);
        text->setName(name);
        text->anchorEntity().setValue(anchor.entity);
        text->anchorPoint().setValue(anchor.point);
        text->contents().setValue(contents);
        text->height().setValue(look.height);
        text->offsetX().setValue(look.offsetX);
        text->offsetY().setValue(look.offsetY);
        text->attachment().setValue(look.attachment);
        text->color().setValue(vdedStringToColor(look.color));
        append(text);
    }

    VdDbLabelStyle* release() { return m_style.release(); }

private:
    // Names within one builder are distinct, so the layout always takes the component.
    void append(VdRsLabelEntity* entity)
    {
        if (m_style->layout().append(entity) == 0)
            delete entity;
    }

    std::unique_ptr<VdDbLabelStyle> m_style;
};

// The offset and elevation of a section point, used by the point and offset labels.
VdDbLabelStyle* pointOffsetElevation(const CString& name)
{
    StyleBuilder b(name);
    b.text(L"Смещение - Отметка (Текст)", object(20),
           token(VdSt::kValueDistance, L"Смещение точки") + L", " + token(VdSt::kValueElevation, L"Отметка точки"),
           {1.0, 1.0, 1.0, 7, L"7"});
    return b.release();
}
} // namespace vdScStyleManagerLabelStyles

namespace scLabelStyles = vdScStyleManagerLabelStyles;

VdDbLabelStyle* VdScStyleManager::createDefaultLabelStyleLine(const CString& name) const
{
    using namespace scLabelStyles;
    StyleBuilder b(name);
    b.text(L"Название (Текст)", object(10), token(VdSt::kValueString, L"Название линии сечения"),
           {2.5, 0.0, 0.75, 6, L"BYBLOCK"});
    return b.release();
}

VdDbLabelStyle* VdScStyleManager::createDefaultLabelStylePoint(const CString& name) const
{
    return scLabelStyles::pointOffsetElevation(name);
}

VdDbLabelStyle* VdScStyleManager::createDefaultLabelStyleTangent(const CString& name) const
{
    using namespace scLabelStyles;
    StyleBuilder b(name);
    b.text(L"Уклон (Текст)", object(31), token(VdSt::kValueGrade, L"Уклон"), {2.5, 0.0, 0.75, 7, L"BYBLOCK"});
    return b.release();
}

VdDbLabelStyle* VdScStyleManager::createDefaultLabelStyleOffset(const CString& name) const
{
    return scLabelStyles::pointOffsetElevation(name);
}

VdDbLabelStyle* VdScStyleManager::createDefaultLabelStyleOffsetElevation(const CString& name) const
{
    using namespace scLabelStyles;
    StyleBuilder b(name);
    b.text(L"Смещение - Отметка (Текст)", object(60),
           CString(L"СМЕЩЕНИЕ = ") + token(VdSt::kValueDistance, L"Смещение точки вставки") + L"\nОТМЕТКА = " +
               token(VdSt::kValueElevation, L"Отметка точки вставки"),
           {2.5, 1.0, 1.0, 7, L"7"});
    return b.release();
}

VdDbLabelStyle* VdScStyleManager::createDefaultLabelStyleGrade(const CString& name) const
{
    using namespace scLabelStyles;
    StyleBuilder b(name);
    b.line(L"Линия", object(62), object(64));
    b.text(L"Уклон (Текст)", object(63),
           CString(L"Уклон: ") + token(VdSt::kValueGrade, L"Уклон между Точкой 1 и Точкой 2"),
           {2.5, 0.0, 1.0, 7, L"7"});
    return b.release();
}

VdDbLabelStyle* VdScStyleManager::createDefaultLabelStyleAlignment(const CString& name) const
{
    using namespace scLabelStyles;
    StyleBuilder b(name);
    LineOffsets raised;
    raised.endY = 5.0;
    b.line(L"Ось (Линия)", object(73), object(71), raised);
    b.text(L"Название (Текст)", object(71), token(VdSt::kValueString, L"Трасса - Название"), {2.5, 0.0, 6.0, 7, L"7"});
    b.text(L"Отметка (Текст)", Anchor{CString(L"Ось (Линия)"), 0}, token(VdSt::kValueElevation, L"Отметка профиля"),
           {2.5, 5.0, -1.0, 0, L"7"});
    return b.release();
}

VdDbLabelStyle* VdScStyleManager::createDefaultLabelStyleIntertrack(const CString& name) const
{
    using namespace scLabelStyles;
    StyleBuilder b(name);
    b.line(L"Размер (Линия)", object(83), object(85));
    // The two ticks: diagonal strokes through the dimension's ends.
    const LineOffsets tick{-1.5, -1.5, 1.5, 1.5};
    b.line(L"Засечка1 (Линия)", object(83), object(83), tick);
    b.line(L"Засечка2 (Линия)", object(85), object(85), tick);
    b.text(L"Междупутье (Текст)", Anchor{CString(L"Размер (Линия)"), 1},
           token(VdSt::kValueDistance, L"Значение междупутья"), {2.5, 0.0, 1.0, 7, L"7"});
    return b.release();
}

VdDbLabelStyle* VdScStyleManager::createDefaultLabelStyleProjection(const CString& name) const
{
    using namespace scLabelStyles;
    StyleBuilder b(name);
    b.text(L"Название (Текст)", object(90), token(VdSt::kValueString, L"Название проекции"), {2.5, 0.0, 1.0, 7, L"7"});
    b.text(L"Отметка (Текст)", object(90), CString(L"Отметка: ") + token(VdSt::kValueElevation, L"Отметка"),
           {2.5, 0.0, -3.5, 7, L"7"});
    return b.release();
}
