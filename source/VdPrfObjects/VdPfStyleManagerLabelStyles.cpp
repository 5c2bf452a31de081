// The nine default label styles of the profiles module, built component by component: seven for
// the labels a profile label set draws along a profile and two for the labels placed in a
// profile view. Angles are given in degrees and stored in radians; a property that is not set
// keeps the component's own default. Value tokens are the format strings of default values of
// the value names with no format of their own.

#include "VdAgConstants.h"
#include "VdDbLabelStyle.h"
#include "VdPfStyleManager.h"
#include "VdRsLabelEntityLine.h"
#include "VdRsLabelEntityText.h"
#include "VdRsLabelLayout.h"
#include "VdStValue.h"
#include "vdedColors.h"
#include "vdstValueFunctions.h"
#include "vdutNumbers.h"

#include <memory>
#include <optional>

namespace vdPfStyleManagerLabelStyles
{
// The point codes of a line component.
constexpr Adesk::UInt32 kLineStart = 0;
constexpr Adesk::UInt32 kLineMiddle = 1;
constexpr Adesk::UInt32 kLineEnd = 2;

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

Anchor of(const wchar_t* component, Adesk::UInt32 point)
{
    return Anchor{CString(component), point};
}

// What a text sets beyond its anchor and contents; an unset angle or colour keeps the default.
struct TextLook
{
    double height;
    std::optional<double> angleDegrees;
    double offsetX;
    double offsetY;
    Adesk::UInt32 attachment;
    const wchar_t* color;
};

// Builds one style: components are named, set and appended in order.
class StyleBuilder
{
public:
    explicit StyleBuilder(const CString& name) : m_style(new VdDbLabelStyle) { m_style->setName(name); }

    VdRsLabelLayout& layout() { return m_style->layout(); }

    // A line whose end is anchored; a null colour keeps the default.
    VdRsLabelEntityLine* anchoredLine(const wchar_t* name, const Anchor& start, const Anchor& end,
                                      const wchar_t* color)
    {
        VdRsLabelEntityLine* line = startLine(name, start, color);
        line->useEndPointAnchor().setValue(1);
        setEnd(line, end);
        append(line);
        return line;
    }

    // A line whose end lies at a length and angle from its start; the end anchor is still stored.
    void freeLine(const wchar_t* name, const Anchor& start, double length, double angleDegrees,
                  const Anchor& storedEnd, const wchar_t* color)
    {
        VdRsLabelEntityLine* line = startLine(name, start, color);
        line->useEndPointAnchor().setValue(0);
        setEnd(line, storedEnd);
        line->length().setValue(length);
        line->angle().setValue(vdutDegToRad(angleDegrees));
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
        if (look.angleDegrees)
            text->angle().setValue(vdutDegToRad(*look.angleDegrees));
        text->offsetX().setValue(look.offsetX);
        text->offsetY().setValue(look.offsetY);
        text->attachment().setValue(look.attachment);
        if (look.color != nullptr)
            text->color().setValue(vdedStringToColor(look.color));
        append(text);
    }

    VdDbLabelStyle* release() { return m_style.release(); }

private:
    static VdRsLabelEntityLine* startLine(const wchar_t* name, const Anchor& start, const wchar_t* color)
    {
        auto* line = new VdRsLabelEntityLine(nullptr);
        line->setName(name);
        line->startPointAnchorEntity().setValue(start.entity);
        line->startPointAnchorPoint().setValue(start.point);
        if (color != nullptr)
            line->color().setValue(vdedStringToColor(color));
        return line;
    }

    static void setEnd(VdRsLabelEntityLine* line, const Anchor& end)
    {
        line->endPointAnchorEntity().setValue(end.entity);
        line->endPointAnchorPoint().setValue(end.point);
    }

    // Names within one builder are distinct, so the layout always takes the component.
    void append(VdRsLabelEntity* entity)
    {
        if (m_style->layout().append(entity) == 0)
            delete entity;
    }

    std::unique_ptr<VdDbLabelStyle> m_style;
};

// The single vertical station text of the station and horizontal-geometry-point styles.
VdDbLabelStyle* stationText(const CString& name, Adesk::UInt32 anchor)
{
    StyleBuilder b(name);
    b.text(L"Пикет (Текст)", object(anchor), token(VdSt::kValueStation, L"Значение пикета"),
           {2.5, 90.0, 0.0, 0.75, 3, L"BYBLOCK"});
    return b.release();
}
} // namespace vdPfStyleManagerLabelStyles

namespace pfLabelStyles = vdPfStyleManagerLabelStyles;

VdDbLabelStyle* VdPfStyleManager::createDefaultLabelStyleStation(const CString& name) const
{
    return pfLabelStyles::stationText(name, 20);
}

VdDbLabelStyle* VdPfStyleManager::createDefaultLabelStyleHGP(const CString& name) const
{
    return pfLabelStyles::stationText(name, 160);
}

VdDbLabelStyle* VdPfStyleManager::createDefaultLabelStyleTangent(const CString& name) const
{
    pfLabelStyles::StyleBuilder b(name);
    b.text(L"Уклон (Текст)", pfLabelStyles::object(31), pfLabelStyles::token(VdSt::kValueGrade, L"Уклон"),
           {2.5, std::nullopt, 0.0, 0.75, 7, L"BYBLOCK"});
    return b.release();
}

VdDbLabelStyle* VdPfStyleManager::createDefaultLabelStyleCurve(const CString& name) const
{
    pfLabelStyles::StyleBuilder b(name);
    b.anchoredLine(L"Начальный отрезок", pfLabelStyles::object(40), pfLabelStyles::object(44), nullptr);
    b.anchoredLine(L"Конечный отрезок", pfLabelStyles::object(41), pfLabelStyles::object(46), nullptr);
    b.anchoredLine(L"Размерный отрезок", pfLabelStyles::object(44), pfLabelStyles::object(46), nullptr);
    b.text(L"Радиус (Текст)", pfLabelStyles::of(L"Размерный отрезок", pfLabelStyles::kLineMiddle), pfLabelStyles::token(VdSt::kValueDistance, L"Радиус кривой"),
           {2.5, 0.0, 0.0, 0.75, 7, L"BYBLOCK"});
    return b.release();
}

VdDbLabelStyle* VdPfStyleManager::createDefaultLabelStyleVGP(const CString& name) const
{
    pfLabelStyles::StyleBuilder b(name);
    b.anchoredLine(L"Отрезок между профилями", pfLabelStyles::object(50), pfLabelStyles::object(52), L"BYLAYER");
    b.text(L"Рабочая отметка (Текст)", pfLabelStyles::object(50), pfLabelStyles::token(VdSt::kValueElevation, L"Разность отметок Этот - Другой"),
           {2.0, 90.0, 0.0, 0.75, 3, L"BYLAYER"});
    return b.release();
}

VdDbLabelStyle* VdPfStyleManager::createDefaultLabelStylePVI(const CString& name) const
{
    pfLabelStyles::StyleBuilder b(name);
    b.anchoredLine(L"Отрезок к низу окна", pfLabelStyles::object(10), pfLabelStyles::object(13), L"BYLAYER");
    b.freeLine(L"Выноска", pfLabelStyles::object(10), 30.0, 90.0, pfLabelStyles::object(10), L"6");
    b.freeLine(L"Отметка (Выноска)", pfLabelStyles::of(L"Выноска", pfLabelStyles::kLineEnd), 4.0, 0.0, pfLabelStyles::object(10), L"1");
    b.freeLine(L"Отметка (Полка)", pfLabelStyles::of(L"Отметка (Выноска)", pfLabelStyles::kLineStart), 20.0, -90.0, pfLabelStyles::object(10), L"1");
    b.text(L"Отметка (Текст)", pfLabelStyles::of(L"Отметка (Полка)", pfLabelStyles::kLineStart),
           CString(L"H = ") + pfLabelStyles::token(VdSt::kValueElevation, L"Отметка точки перелома"),
           {2.5, std::nullopt, 1.0, 1.0, 6, L"7"});
    b.freeLine(L"Пикет (Выноска)", pfLabelStyles::of(L"Отметка (Выноска)", pfLabelStyles::kLineEnd), 4.0, 0.0, pfLabelStyles::object(10), L"5");
    b.freeLine(L"Пикет (Полка)", pfLabelStyles::of(L"Пикет (Выноска)", pfLabelStyles::kLineStart), 20.0, -90.0, pfLabelStyles::object(10), L"5");
    b.text(L"Пикет (Текст)", pfLabelStyles::of(L"Пикет (Полка)", pfLabelStyles::kLineStart),
           CString(L"ПК ") + pfLabelStyles::token(VdSt::kValueStation, L"Пикет точки перелома"),
           {2.5, std::nullopt, 1.0, 1.0, 6, L"7"});
    return b.release();
}

VdDbLabelStyle* VdPfStyleManager::createDefaultLabelStyleStationData(const CString& name) const
{
    pfLabelStyles::StyleBuilder b(name);
    b.layout().setAllowStationData(1);
    const CString value = pfLabelStyles::token(VdSt::kValueString, L"Значение данных");
    b.anchoredLine(L"Отрезок на пикете (Точечные)", pfLabelStyles::object(60), pfLabelStyles::object(63), L"BYLAYER");
    b.text(L"Значение данных (Точечные)", pfLabelStyles::object(63), value, {2.0, 90.0, -1.0, 1.0, 6, L"BYLAYER"});
    b.anchoredLine(L"Отрезок на пикете начала (Диапазонные)", pfLabelStyles::object(64), pfLabelStyles::object(67), L"BYLAYER");
    b.anchoredLine(L"Отрезок на пикете конца (Диапазонные)", pfLabelStyles::object(68), pfLabelStyles::object(71), L"BYLAYER");
    // An invisible carrier for the range text.
    VdRsLabelEntityLine* carrier =
        b.anchoredLine(L"Отрезок для текста (Диапазонные)", pfLabelStyles::object(67), pfLabelStyles::object(71), L"BYLAYER");
    carrier->visibility().setValue(0);
    b.text(L"Значение данных (Диапазонные)", pfLabelStyles::of(L"Отрезок для текста (Диапазонные)", pfLabelStyles::kLineMiddle), value,
           {2.0, 0.0, 0.0, 1.0, 7, L"BYLAYER"});
    return b.release();
}

VdDbLabelStyle* VdPfStyleManager::createDefaultLabelStyleStationElevation(const CString& name) const
{
    pfLabelStyles::StyleBuilder b(name);
    b.text(L"Пикет - Отметка (Текст)", pfLabelStyles::object(90),
           CString(L"ПК ") + pfLabelStyles::token(VdSt::kValueStation, L"Пикет точки вставки") + L"\nH = " +
               pfLabelStyles::token(VdSt::kValueElevation, L"Отметка точки вставки"),
           {2.5, std::nullopt, 1.0, 1.0, 7, L"7"});
    return b.release();
}

VdDbLabelStyle* VdPfStyleManager::createDefaultLabelStyleDepth(const CString& name) const
{
    pfLabelStyles::StyleBuilder b(name);
    b.anchoredLine(L"Линия", pfLabelStyles::object(92), pfLabelStyles::object(94), L"7");
    b.text(L"Уклон (Текст)", pfLabelStyles::object(93),
           CString(L"Уклон: ") + pfLabelStyles::token(VdSt::kValueGrade, L"Уклон между Точкой 1 и Точкой 2"),
           {2.5, std::nullopt, 0.0, 1.0, 7, L"7"});
    return b.release();
}
