#include "VdDbGeologySectionViewBandStyle.h"

#include "VdRsDisplayStyle.h"
#include "VdRsLabelLayout.h"
#include "vdedColors.h"
#include "vdgoRegistration.h"
#include "vdstStoreFunctions.h"

#include "rx/AcRxMembers.h"

VD_ACRX_DEFINE_DESC(VdDbGeologySectionViewBandStyle)
VD_ACRX_DEFINE_RXINIT(
    VdDbGeologySectionViewBandStyle, VdDbObjectStyle, 29, 6, 0,
    []() -> AcRxObject* { return new VdDbGeologySectionViewBandStyle(); }, ACRX_T("VDDBGEOLOGYSECTIONVIEWBANDSTYLE"),
    VDGO_APP_TEXT(L"Базовый стиль полоски"))

VdDbGeologySectionViewBandStyle::VdDbGeologySectionViewBandStyle()
{
    m_textStyle = vdstStandardTextStyleId();
    m_titleTextStyle = m_textStyle;
    m_titleTextContent = L"Заголовок";
    const struct
    {
        const wchar_t* name;
        const wchar_t* color;
    } components[] = {{L"Граница полоски", L"5"}, {L"Граница заголовка", L"5"}, {L"Текст заголовка", L"7"}};
    for (const auto& component : components)
    {
        auto* display = new VdRsDisplayStyle(component.name, this, 1, 0);
        display->setColor(vdedStringToColor(component.color));
        m_arrDisplayStyles2d.append(display);
    }
}

VdDbGeologySectionViewBandStyle::VdDbGeologySectionViewBandStyle(const VdDbGeologySectionViewBandStyle& source)
    : VdDbObjectStyle()
{
    *this = source;
}

VdDbGeologySectionViewBandStyle& VdDbGeologySectionViewBandStyle::operator=(
    const VdDbGeologySectionViewBandStyle& source)
{
    if (this == &source)
        return *this;
    assertWriteEnabled();
    VdDbObjectStyle::operator=(source);
    m_height = source.m_height;
    m_textStyle = source.m_textStyle;
    m_titleWidth = source.m_titleWidth;
    m_titleOffset = source.m_titleOffset;
    m_titleTextHeight = source.m_titleTextHeight;
    m_titleTextStyle = source.m_titleTextStyle;
    m_titleTextContent = source.m_titleTextContent;
    m_layoutNames.setLogicalLength(0);
    m_layouts.setLogicalLength(0);
    return *this;
}

VdDbGeologySectionViewBandStyle::~VdDbGeologySectionViewBandStyle() = default;

double VdDbGeologySectionViewBandStyle::height() const
{
    assertReadEnabled();
    return m_height;
}

void VdDbGeologySectionViewBandStyle::setHeight(double height)
{
    assertWriteEnabled();
    m_height = height;
}

AcDbObjectId VdDbGeologySectionViewBandStyle::textStyle() const
{
    assertReadEnabled();
    return m_textStyle;
}

void VdDbGeologySectionViewBandStyle::setTextStyle(const AcDbObjectId& style)
{
    assertWriteEnabled();
    m_textStyle = style;
    for (int i = 0; i < m_layouts.length(); ++i)
        m_layouts[i]->textStyle().setValue(style);
}

double VdDbGeologySectionViewBandStyle::titleWidth() const
{
    assertReadEnabled();
    return m_titleWidth;
}

void VdDbGeologySectionViewBandStyle::setTitleWidth(double width)
{
    assertWriteEnabled();
    m_titleWidth = width;
}

double VdDbGeologySectionViewBandStyle::titleOffset() const
{
    assertReadEnabled();
    return m_titleOffset;
}

void VdDbGeologySectionViewBandStyle::setTitleOffset(double offset)
{
    assertWriteEnabled();
    m_titleOffset = offset;
}

double VdDbGeologySectionViewBandStyle::titleTextHeight() const
{
    assertReadEnabled();
    return m_titleTextHeight;
}

void VdDbGeologySectionViewBandStyle::setTitleTextHeight(double height)
{
    assertWriteEnabled();
    m_titleTextHeight = height;
}

AcDbObjectId VdDbGeologySectionViewBandStyle::titleTextStyle() const
{
    assertReadEnabled();
    return m_titleTextStyle;
}

void VdDbGeologySectionViewBandStyle::setTitleTextStyle(const AcDbObjectId& style)
{
    assertWriteEnabled();
    m_titleTextStyle = style;
}

CString VdDbGeologySectionViewBandStyle::titleTextContent() const
{
    assertReadEnabled();
    return m_titleTextContent;
}

void VdDbGeologySectionViewBandStyle::setTitleTextContent(const CString& content)
{
    assertWriteEnabled();
    m_titleTextContent = content;
}

int VdDbGeologySectionViewBandStyle::layoutCount() const
{
    assertReadEnabled();
    return m_layouts.length();
}

VdRsLabelLayout* VdDbGeologySectionViewBandStyle::layoutObjectAt(int index) const
{
    assertReadEnabled();
    return m_layouts[index];
}

CString VdDbGeologySectionViewBandStyle::layoutNameAt(int index) const
{
    assertReadEnabled();
    return m_layoutNames[index];
}

VdRsDisplayStyle* VdDbGeologySectionViewBandStyle::displayBandBorder() const
{
    return displayStyle2dAt(0);
}

VdRsDisplayStyle* VdDbGeologySectionViewBandStyle::displayTitleBorder() const
{
    return displayStyle2dAt(1);
}

VdRsDisplayStyle* VdDbGeologySectionViewBandStyle::displayTitleText() const
{
    return displayStyle2dAt(2);
}

void VdDbGeologySectionViewBandStyle::createDefault()
{
    assertWriteEnabled();
}

void VdDbGeologySectionViewBandStyle::registerLayout(VdRsLabelLayout* layout, const CString& caption)
{
    m_layouts.append(layout);
    m_layoutNames.append(caption);
}
