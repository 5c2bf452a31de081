#include "VdDbGeologySectionViewStyle.h"

#include "VdRsDisplayStyle.h"
#include "vdgoRegistration.h"
#include "vdgoValueTokens.h"
#include "vdstStoreFunctions.h"

#include "rx/AcRxMembers.h"

VD_ACRX_DEFINE_DESC(VdDbGeologySectionViewStyle)
VD_ACRX_DEFINE_RXINIT(
    VdDbGeologySectionViewStyle, VdDbObjectStyle, 29, 6, 0,
    []() -> AcRxObject* { return new VdDbGeologySectionViewStyle(); }, ACRX_T("VDDBGEOLOGYSECTIONVIEWSTYLE"),
    VDGO_APP_TEXT(L"Стиль окна разреза"))

namespace vdDbGeologySectionViewStyle
{
// The display components in the order of the plan list, with whether each is shown.
struct Component
{
    const wchar_t* name;
    int visible;
};

const Component kComponents[] = {
    {L"Заголовок окна - текст", 1},
    {L"Заголовок окна - граница", 1},
    {L"Левая ось - линия", 1},
    {L"Левая ось - заголовок", 1},
    {L"Левая ось - текст главных штрихов", 1},
    {L"Левая ось - текст вспомогательных штрихов", 0},
    {L"Левая ось - отрезок главных штрихов", 1},
    {L"Левая ось - отрезок вспомогательных штрихов", 1},
    {L"Правая ось - линия", 1},
    {L"Правая ось - заголовок", 0},
    {L"Правая ось - текст главных штрихов", 1},
    {L"Правая ось - текст вспомогательных штрихов", 0},
    {L"Правая ось - отрезок главных штрихов", 1},
    {L"Правая ось - отрезок вспомогательных штрихов", 1},
    {L"Верхняя ось - линия", 1},
    {L"Верхняя ось - заголовок", 1},
    {L"Верхняя ось - текст главных штрихов", 1},
    {L"Верхняя ось - текст вспомогательных штрихов", 0},
    {L"Верхняя ось - отрезок главных штрихов", 1},
    {L"Верхняя ось - отрезок вспомогательных штрихов", 1},
    {L"Нижняя ось - линия", 1},
    {L"Нижняя ось - заголовок", 0},
    {L"Нижняя ось - текст главных штрихов", 0},
    {L"Нижняя ось - текст вспомогательных штрихов", 0},
    {L"Нижняя ось - отрезок главных штрихов", 0},
    {L"Нижняя ось - отрезок вспомогательных штрихов", 0},
    {L"Линии сбросов", 0},
};

// A vertical (left) or horizontal (top) axis: elevations every 10 with minor ticks every 2.5,
// or stations every 100 with minor ticks every 25.
VdDbGeologySectionViewStyle::Axe axe(bool vertical, const AcDbObjectId& textStyle)
{
    VdDbGeologySectionViewStyle::Axe axe;
    axe.side = vertical ? 0 : 2;
    axe.textStyle = textStyle;
    axe.titleContent = vertical ? L"Отметки" : L"Пикеты";
    axe.titleTextHeight = 5.0;
    axe.titlePosition = 1;
    axe.titleOffsetX = vertical ? -15.0 : 0.0;
    axe.titleOffsetY = vertical ? 0.0 : 10.0;
    axe.majorStep = vertical ? 10.0 : 100.0;
    axe.majorTickLength = 2.5;
    axe.majorTextHeight = 2.5;
    axe.majorTextContent = vertical ? vdgoValueToken(VdSt::kValueElevation, L"Значение отметки")
                                    : vdgoValueToken(VdSt::kValueStation, L"Значение пикета");
    axe.minorStep = vertical ? 2.5 : 25.0;
    axe.minorTickLength = 1.6;
    axe.minorTextHeight = 1.6;
    return axe;
}
} // namespace vdDbGeologySectionViewStyle

VdDbGeologySectionViewStyle::VdDbGeologySectionViewStyle()
{
    using namespace vdDbGeologySectionViewStyle;
    m_titleTextStyle = vdstStandardTextStyleId();
    m_titleContent = L"Окно разреза";
    m_axeLeft = axe(true, m_titleTextStyle);
    // The right axis is the left one on the other side, the bottom one the top one.
    m_axeRight = m_axeLeft;
    m_axeRight.side = 1;
    m_axeRight.titleOffsetX = 15.0;
    m_axeTop = axe(false, m_titleTextStyle);
    m_axeBottom = m_axeTop;
    m_axeBottom.side = 3;
    m_axeBottom.titleOffsetY = -10.0;
    for (const Component& component : kComponents)
        m_arrDisplayStyles2d.append(new VdRsDisplayStyle(component.name, this, component.visible, 0));
}

VdDbGeologySectionViewStyle::VdDbGeologySectionViewStyle(const VdDbGeologySectionViewStyle& source)
    : VdDbObjectStyle()
{
    *this = source;
}

VdDbGeologySectionViewStyle& VdDbGeologySectionViewStyle::operator=(const VdDbGeologySectionViewStyle& source)
{
    if (this == &source)
        return *this;
    assertWriteEnabled();
    VdDbObjectStyle::operator=(source);
    m_titleTextStyle = source.m_titleTextStyle;
    m_titleTextHeight = source.m_titleTextHeight;
    m_titleContent = source.m_titleContent;
    m_titleLocation = source.m_titleLocation;
    m_titleAttachment = source.m_titleAttachment;
    m_titleOffsetX = source.m_titleOffsetX;
    m_titleOffsetY = source.m_titleOffsetY;
    m_titleBorderGap = source.m_titleBorderGap;
    m_reservedFlag = source.m_reservedFlag;
    m_reservedFirst = source.m_reservedFirst;
    m_reservedSecond = source.m_reservedSecond;
    m_axeTop = source.m_axeTop;
    m_axeBottom = source.m_axeBottom;
    m_axeLeft = source.m_axeLeft;
    m_axeRight = source.m_axeRight;
    return *this;
}

VdDbGeologySectionViewStyle::~VdDbGeologySectionViewStyle() = default;

AcDbObjectId VdDbGeologySectionViewStyle::titleTextStyle() const
{
    assertReadEnabled();
    return m_titleTextStyle;
}

void VdDbGeologySectionViewStyle::setTitleTextStyle(const AcDbObjectId& style)
{
    assertWriteEnabled();
    m_titleTextStyle = style;
}

double VdDbGeologySectionViewStyle::titleTextHeight() const
{
    assertReadEnabled();
    return m_titleTextHeight;
}

void VdDbGeologySectionViewStyle::setTitleTextHeight(double height)
{
    assertWriteEnabled();
    m_titleTextHeight = height;
}

CString VdDbGeologySectionViewStyle::titleContent() const
{
    assertReadEnabled();
    return m_titleContent;
}

void VdDbGeologySectionViewStyle::setTitleContent(const CString& content)
{
    assertWriteEnabled();
    m_titleContent = content;
}

VdSt::AnchorLocationType VdDbGeologySectionViewStyle::titleLocation() const
{
    assertReadEnabled();
    return static_cast<VdSt::AnchorLocationType>(m_titleLocation);
}

// Kept in 8 bits.
void VdDbGeologySectionViewStyle::setTitleLocation(VdSt::AnchorLocationType location)
{
    assertWriteEnabled();
    m_titleLocation = static_cast<Adesk::UInt8>(location);
}

VdSt::TextAttachmentType VdDbGeologySectionViewStyle::titleAttachment() const
{
    assertReadEnabled();
    return static_cast<VdSt::TextAttachmentType>(m_titleAttachment);
}

// Kept in 8 bits.
void VdDbGeologySectionViewStyle::setTitleAttachment(VdSt::TextAttachmentType attachment)
{
    assertWriteEnabled();
    m_titleAttachment = static_cast<Adesk::UInt8>(attachment);
}

double VdDbGeologySectionViewStyle::titleOffsetX() const
{
    assertReadEnabled();
    return m_titleOffsetX;
}

void VdDbGeologySectionViewStyle::setTitleOffsetX(double offset)
{
    assertWriteEnabled();
    m_titleOffsetX = offset;
}

double VdDbGeologySectionViewStyle::titleOffsetY() const
{
    assertReadEnabled();
    return m_titleOffsetY;
}

void VdDbGeologySectionViewStyle::setTitleOffsetY(double offset)
{
    assertWriteEnabled();
    m_titleOffsetY = offset;
}

double VdDbGeologySectionViewStyle::titleBorderGap() const
{
    assertReadEnabled();
    return m_titleBorderGap;
}

void VdDbGeologySectionViewStyle::setTitleBorderGap(double gap)
{
    assertWriteEnabled();
    m_titleBorderGap = gap;
}

VdDbGeologySectionViewStyle::Axe& VdDbGeologySectionViewStyle::axeLeft() const
{
    assertReadEnabled();
    return m_axeLeft;
}

VdDbGeologySectionViewStyle::Axe& VdDbGeologySectionViewStyle::axeRight() const
{
    assertReadEnabled();
    return m_axeRight;
}

VdDbGeologySectionViewStyle::Axe& VdDbGeologySectionViewStyle::axeTop() const
{
    assertReadEnabled();
    return m_axeTop;
}

VdDbGeologySectionViewStyle::Axe& VdDbGeologySectionViewStyle::axeBottom() const
{
    assertReadEnabled();
    return m_axeBottom;
}

// The component at its fixed place in the plan list (not checked against the list's length).
VdRsDisplayStyle* VdDbGeologySectionViewStyle::component(int index) const
{
    assertReadEnabled();
    return m_arrDisplayStyles2d[index];
}

// clang-format off
VdRsDisplayStyle* VdDbGeologySectionViewStyle::displayTitleText() const { return component(0); }
VdRsDisplayStyle* VdDbGeologySectionViewStyle::displayTitleBorder() const { return component(1); }
VdRsDisplayStyle* VdDbGeologySectionViewStyle::displayLeftAxeLine() const { return component(2); }
VdRsDisplayStyle* VdDbGeologySectionViewStyle::displayLeftAxeTitle() const { return component(3); }
VdRsDisplayStyle* VdDbGeologySectionViewStyle::displayLeftAxeMajorText() const { return component(4); }
VdRsDisplayStyle* VdDbGeologySectionViewStyle::displayLeftAxeMinorText() const { return component(5); }
VdRsDisplayStyle* VdDbGeologySectionViewStyle::displayLeftAxeMajorTick() const { return component(6); }
VdRsDisplayStyle* VdDbGeologySectionViewStyle::displayLeftAxeMinorTick() const { return component(7); }
VdRsDisplayStyle* VdDbGeologySectionViewStyle::displayRightAxeLine() const { return component(8); }
VdRsDisplayStyle* VdDbGeologySectionViewStyle::displayRightAxeTitle() const { return component(9); }
VdRsDisplayStyle* VdDbGeologySectionViewStyle::displayRightAxeMajorText() const { return component(10); }
VdRsDisplayStyle* VdDbGeologySectionViewStyle::displayRightAxeMinorText() const { return component(11); }
VdRsDisplayStyle* VdDbGeologySectionViewStyle::displayRightAxeMajorTick() const { return component(12); }
VdRsDisplayStyle* VdDbGeologySectionViewStyle::displayRightAxeMinorTick() const { return component(13); }
VdRsDisplayStyle* VdDbGeologySectionViewStyle::displayTopAxeLine() const { return component(14); }
VdRsDisplayStyle* VdDbGeologySectionViewStyle::displayTopAxeTitle() const { return component(15); }
VdRsDisplayStyle* VdDbGeologySectionViewStyle::displayTopAxeMajorText() const { return component(16); }
VdRsDisplayStyle* VdDbGeologySectionViewStyle::displayTopAxeMinorText() const { return component(17); }
VdRsDisplayStyle* VdDbGeologySectionViewStyle::displayTopAxeMajorTick() const { return component(18); }
VdRsDisplayStyle* VdDbGeologySectionViewStyle::displayTopAxeMinorTick() const { return component(19); }
VdRsDisplayStyle* VdDbGeologySectionViewStyle::displayBottomAxeLine() const { return component(20); }
VdRsDisplayStyle* VdDbGeologySectionViewStyle::displayBottomAxeTitle() const { return component(21); }
VdRsDisplayStyle* VdDbGeologySectionViewStyle::displayBottomAxeMajorText() const { return component(22); }
VdRsDisplayStyle* VdDbGeologySectionViewStyle::displayBottomAxeMinorText() const { return component(23); }
VdRsDisplayStyle* VdDbGeologySectionViewStyle::displayBottomAxeMajorTick() const { return component(24); }
VdRsDisplayStyle* VdDbGeologySectionViewStyle::displayBottomAxeMinorTick() const { return component(25); }
VdRsDisplayStyle* VdDbGeologySectionViewStyle::displayFaultGrid() const { return component(26); }
// clang-format on
