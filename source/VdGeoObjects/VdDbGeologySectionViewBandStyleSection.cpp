#include "VdDbGeologySectionViewBandStyleSection.h"

#include "VdAgConstants.h"
#include "VdRsDisplayStyle.h"
#include "VdRsLabelEntityLine.h"
#include "VdRsLabelEntityText.h"
#include "VdSt.h"
#include "vdedColors.h"
#include "vdgoRegistration.h"
#include "vdgoValueTokens.h"

#include "rx/AcRxMembers.h"

VD_ACRX_DEFINE_DESC(VdDbGeologySectionViewBandStyleSection)
VD_ACRX_DEFINE_RXINIT(
    VdDbGeologySectionViewBandStyleSection, VdDbGeologySectionViewBandStyle, 29, 6, 0,
    []() -> AcRxObject* { return new VdDbGeologySectionViewBandStyleSection(); },
    ACRX_T("VDDBGEOLOGYSECTIONVIEWBANDSTYLESECTION"), VDGO_APP_TEXT(L"Стиль полоски данных разреза"))

namespace vdDbGeologySectionViewBandStyleSection
{
// A text of the labelled cell: anchor point, contents, height 2, no offset, middle centre,
// colour 7.
void appendText(VdRsLabelLayout& layout, const wchar_t* name, Adesk::UInt32 anchor, VdSt::ValueType type,
                const wchar_t* value)
{
    auto* text = new VdRsLabelEntityText(nullptr);
    text->setName(name);
    text->contents().setValue(vdgoValueToken(type, value));
    text->anchorEntity().setValue(g_strAgObject);
    text->anchorPoint().setValue(anchor);
    text->angle().setValue(0.0);
    text->height().setValue(2.0);
    text->offsetX().setValue(0.0);
    text->offsetY().setValue(0.0);
    text->attachment().setValue(4);
    text->color().setValue(vdedStringToColor(L"7"));
    if (layout.append(text) == 0)
        delete text;
}

// A line between two anchors of the cell, colour 7.
void appendLine(VdRsLabelLayout& layout, const wchar_t* name, Adesk::UInt32 start, Adesk::UInt32 end)
{
    auto* line = new VdRsLabelEntityLine(nullptr);
    line->setName(name);
    line->startPointAnchorEntity().setValue(g_strAgObject);
    line->startPointAnchorPoint().setValue(start);
    line->useEndPointAnchor().setValue(1);
    line->endPointAnchorEntity().setValue(g_strAgObject);
    line->endPointAnchorPoint().setValue(end);
    line->color().setValue(vdedStringToColor(L"7"));
    if (layout.append(line) == 0)
        delete line;
}
} // namespace vdDbGeologySectionViewBandStyleSection

VdDbGeologySectionViewBandStyleSection::VdDbGeologySectionViewBandStyleSection()
    : m_layoutBorehole(nullptr), m_layoutDistance(nullptr)
{
    setHeight(10.0);
    setTitleTextContent(L"Данные разреза");
    m_arrDisplayStyles2d.append(new VdRsDisplayStyle(L"Выработка", this, 1, 0));
    m_arrDisplayStyles2d.append(new VdRsDisplayStyle(L"Расстояния", this, 0, 0));
    registerLayouts();
}

VdDbGeologySectionViewBandStyleSection::VdDbGeologySectionViewBandStyleSection(
    const VdDbGeologySectionViewBandStyleSection& source)
    : VdDbGeologySectionViewBandStyle(), m_layoutBorehole(nullptr), m_layoutDistance(nullptr)
{
    *this = source;
}

VdDbGeologySectionViewBandStyleSection& VdDbGeologySectionViewBandStyleSection::operator=(
    const VdDbGeologySectionViewBandStyleSection& source)
{
    if (this == &source)
        return *this;
    assertWriteEnabled();
    VdDbGeologySectionViewBandStyle::operator=(source);
    m_layoutBorehole = source.m_layoutBorehole;
    m_layoutDistance = source.m_layoutDistance;
    registerLayouts();
    return *this;
}

VdDbGeologySectionViewBandStyleSection::~VdDbGeologySectionViewBandStyleSection() = default;

void VdDbGeologySectionViewBandStyleSection::registerLayouts()
{
    registerLayout(&m_layoutBorehole, L"Выработка");
    registerLayout(&m_layoutDistance, L"Расстояния");
}

VdRsDisplayStyle* VdDbGeologySectionViewBandStyleSection::displayBorehole() const
{
    return displayStyle2dAt(3);
}

VdRsDisplayStyle* VdDbGeologySectionViewBandStyleSection::displayDistance() const
{
    return displayStyle2dAt(4);
}

// Anchors of a cell: 51 the middle of a borehole's left edge; 14 the middle of a distance cell,
// 10 and 16 its top and bottom left corners, 12 and 18 its right ones.
void VdDbGeologySectionViewBandStyleSection::createDefault()
{
    using namespace vdDbGeologySectionViewBandStyleSection;
    assertWriteEnabled();
    m_layoutBorehole.removeAll();
    m_layoutDistance.removeAll();
    appendText(m_layoutBorehole, L"Отметка (Текст)", 51, VdSt::kValueElevation, L"Абсолютная отметка");
    appendText(m_layoutDistance, L"Расстояние (Текст)", 14, VdSt::kValueDistance, L"Расстояние");
    appendLine(m_layoutDistance, L"Начало (Отрезок)", 10, 16);
    appendLine(m_layoutDistance, L"Конец (Отрезок)", 12, 18);
}

void VdDbGeologySectionViewBandStyleSection::createDefaultElevation()
{
    createDefault();
}

void VdDbGeologySectionViewBandStyleSection::createDefaultDistance()
{
    createDefault();
    displayBorehole()->setVisible(0);
    displayDistance()->setVisible(1);
}
