/*
 * Holds the settings with which a geological section view's frame is drawn, sets their defaults
 * and files them to and from a drawing. The constructor builds one vertical and one horizontal
 * axis record, mirrors each for the opposite side, and fills the plan list from a fixed table of
 * display components. The display accessors find their component by its position in that list, so
 * the table's order, the indexes and the stored lists must agree. Writing and reading go through
 * the same fields in the same order, and a reading takes effect on the title and axes only once
 * the whole record has been read.
 */
#include "VdDbGeologySectionViewStyle.h"

#include "VdGo.h"
#include "VdGoObjectManager.h"
#include "VdRsDisplayStyle.h"
#include "vdgoRegistration.h"
#include "vdgoValueTokens.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "rx/AcRxMembers.h"

// The class registers under VdDbObjectStyle, which is also the base class that the assignment and
// both filing methods call first.
VD_ACRX_DEFINE_DESC(VdDbGeologySectionViewStyle)
VD_ACRX_DEFINE_RXINIT(
    VdDbGeologySectionViewStyle, VdDbObjectStyle, 29, 6, 0,
    []() -> AcRxObject* { return new VdDbGeologySectionViewStyle(); }, ACRX_T("VDDBGEOLOGYSECTIONVIEWSTYLE"),
    VDGO_APP_TEXT(L"Стиль окна разреза"))

VdDbGeologySectionViewStyle::LayoutData VdDbGeologySectionViewStyle::layout_data;

namespace vdDbGeologySectionViewStyle
{
// The display components in the order of the plan list, with whether each is shown.
struct Component
{
    const wchar_t* name;
    // 1 for shown, 0 for hidden. It is applied only when completeComponents creates the component,
    // so a change here does not reach components that a drawing already holds.
    int visible;
};

// The row number is the component's identity: display accessors use it as an index and stored
// lists are matched by it. A row inserted in the middle would shift every later component, in old
// drawings too. A new one belongs at the end, with kComponentCount raised to match.
const Component kComponents[VdDbGeologySectionViewStyle::kComponentCount] = {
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
    // Gives the side code for left (0) or top (2) only. The constructor copies the record for
    // right (1) and bottom (3) and overwrites the code there.
    axe.side = vertical ? 0 : 2;
    axe.textStyle = textStyle;
    axe.titleContent = vertical ? L"Отметки" : L"Пикеты";
    axe.titleTextHeight = 5.0;
    axe.titlePosition = 1;
    // Only the offset across the axis is set, along x for a vertical axis and along y for a
    // horizontal one. The constructor flips its sign for the opposite side: -15 becomes 15 and 10
    // becomes -10.
    axe.titleOffsetX = vertical ? -15.0 : 0.0;
    axe.titleOffsetY = vertical ? 0.0 : 10.0;
    axe.majorStep = vertical ? 10.0 : 100.0;
    axe.majorTickLength = 2.5;
    axe.majorTextHeight = 2.5;
    // The label is a value token, not a fixed text, so each tick can show its own elevation or
    // station. minorTextContent is not set here, and the component table starts all four minor
    // tick texts hidden.
    axe.majorTextContent = vertical ? vdgoValueToken(VdSt::kValueElevation, L"Значение отметки")
                                    : vdgoValueToken(VdSt::kValueStation, L"Значение пикета");
    // Four minor steps make one major step on both kinds of axis: 4 x 2.5 = 10 and 4 x 25 = 100.
    // Every fourth minor tick therefore falls on a major one.
    axe.minorStep = vertical ? 2.5 : 25.0;
    axe.minorTickLength = 1.6;
    axe.minorTextHeight = 1.6;
    return axe;
}

// Appends the default components that the plan list lacks behind those it holds.
void completeComponents(AcArray<VdRsDisplayStyle*>& list, AcDbObject* owner)
{
    // Starting at the present length keeps what is already there. A list of 25 gains rows 25 and
    // 26, an empty one gains all 27, and a list of 27 or more is left as it is.
    for (int i = list.length(); i < VdDbGeologySectionViewStyle::kComponentCount; ++i)
        list.append(new VdRsDisplayStyle(kComponents[i].name, owner, kComponents[i].visible, 0));
}
} // namespace vdDbGeologySectionViewStyle

VdDbGeologySectionViewStyle::VdDbGeologySectionViewStyle()
{
    using namespace vdDbGeologySectionViewStyle;
    // Set before the axes are built, because both axe() calls take this style. The title's height,
    // offsets, location, attachment and border gap come from the member initialisers in the class.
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
    // Runs in the constructor so that the display accessors have all their places filled from the
    // start.
    completeComponents(m_arrDisplayStyles2d, this);
}

// The base part is default constructed and then filled by the assignment, so a new field needs
// copying only in operator=.
VdDbGeologySectionViewStyle::VdDbGeologySectionViewStyle(const VdDbGeologySectionViewStyle& source)
    : VdDbObjectStyle()
{
    *this = source;
}

VdDbGeologySectionViewStyle& VdDbGeologySectionViewStyle::operator=(const VdDbGeologySectionViewStyle& source)
{
    // Assigning a style to itself returns before the write check, so it neither needs the object
    // open for write nor marks it as changed.
    if (this == &source)
        return *this;
    assertWriteEnabled();
    // This operator does not handle the display components itself; the plan list gets whatever the
    // base assignment gives it.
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
    // The check comes before the change in every setter: ObjectARX saves the object's state for
    // undo inside assertWriteEnabled, which must still see the old value.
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
    // The stored byte is cast back without a range check, so the caller gets whatever number was
    // set or read from the drawing.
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

// The member is mutable, which lets a const method hand out a writable reference. The reference
// points into this style, so it must not outlive the style or its being open.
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
    // The constructor and dwgInFields both bring the list up to 27 entries, which is what the
    // fixed indexes 0 to 26 rely on.
    return m_arrDisplayStyles2d[index];
}

// clang-format off
VdRsDisplayStyle* VdDbGeologySectionViewStyle::displayTitleText() const { return component(0); }
VdRsDisplayStyle* VdDbGeologySectionViewStyle::displayTitleBorder() const { return component(1); }
// From here each axis takes six places in the same order: line, title, major text, minor text,
// major tick, minor tick. The index is 2 + 6 * side + place, with sides 0 left, 1 right, 2 top and
// 3 bottom. The minor text of the top axis is thus 2 + 12 + 3 = 17.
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
// Follows the last axis block, which ends at 2 + 18 + 5 = 25, and is the last row of the table.
VdRsDisplayStyle* VdDbGeologySectionViewStyle::displayFaultGrid() const { return component(26); }
// clang-format on

void VdDbGeologySectionViewStyle::referenceUpdate() const
{
    assertReadEnabled();
    // A style that nothing refers to ends here, before the drawing's views are gone through.
    if (referenceCount() <= 0)
        return;
    VdGoObjectManager manager;
    manager.updateObjects(VdGo::kObjectSectionView, database());
}

// The order and type of these writes are the stored format, and readAxe must mirror them exactly.
// A field added to one alone would shift everything read after it. The results of single writes
// are not looked at here; dwgOutFields returns the filer's status after the last axis.
void VdDbGeologySectionViewStyle::writeAxe(AcDbDwgFiler* filer, const Axe& axe)
{
    filer->writeUInt8(axe.side);
    filer->writeHardPointerId(axe.textStyle);
    filer->writeString(axe.titleContent);
    filer->writeDouble(axe.titleTextHeight);
    filer->writeUInt8(axe.titlePosition);
    filer->writeDouble(axe.titleOffsetX);
    filer->writeDouble(axe.titleOffsetY);
    filer->writeDouble(axe.majorStep);
    filer->writeDouble(axe.majorTickLength);
    filer->writeDouble(axe.majorTextHeight);
    // The reserved values have their own place in the record and must be written even though they
    // have no use, or the text content after them would be read from the wrong position.
    filer->writeDouble(axe.majorReserved);
    filer->writeString(axe.majorTextContent);
    filer->writeDouble(axe.minorStep);
    filer->writeDouble(axe.minorTickLength);
    filer->writeDouble(axe.minorTextHeight);
    filer->writeDouble(axe.minorReserved);
    filer->writeString(axe.minorTextContent);
}

// Reads into the record given; the caller keeps it only when the filer is still sound.
void VdDbGeologySectionViewStyle::readAxe(AcDbDwgFiler* filer, Axe& axe)
{
    filer->readUInt8(&axe.side);
    // The filer reads into a hard pointer id, while the axis record holds a plain object id, so
    // the value passes through a local.
    AcDbHardPointerId textStyle;
    filer->readHardPointerId(&textStyle);
    axe.textStyle = textStyle;
    axe.titleContent = vdstReadString(filer);
    filer->readDouble(&axe.titleTextHeight);
    filer->readUInt8(&axe.titlePosition);
    filer->readDouble(&axe.titleOffsetX);
    filer->readDouble(&axe.titleOffsetY);
    filer->readDouble(&axe.majorStep);
    filer->readDouble(&axe.majorTickLength);
    filer->readDouble(&axe.majorTextHeight);
    filer->readDouble(&axe.majorReserved);
    axe.majorTextContent = vdstReadString(filer);
    filer->readDouble(&axe.minorStep);
    filer->readDouble(&axe.minorTickLength);
    filer->readDouble(&axe.minorTextHeight);
    filer->readDouble(&axe.minorReserved);
    axe.minorTextContent = vdstReadString(filer);
}

Acad::ErrorStatus VdDbGeologySectionViewStyle::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    // The base part comes first, as dwgInFields reads it first. If it fails, nothing of this class
    // is written behind it.
    if (const Acad::ErrorStatus es = VdDbObjectStyle::dwgOutFields(filer); es != Acad::eOk)
        return es;
    // Written ahead of this class's fields, so that a reader knows whether any follow. A change in
    // the fields below needs a new number and a matching branch in dwgInFields.
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeHardPointerId(m_titleTextStyle);
    filer->writeDouble(m_titleTextHeight);
    filer->writeString(m_titleContent);
    filer->writeUInt8(m_titleLocation);
    filer->writeUInt8(m_titleAttachment);
    filer->writeDouble(m_titleOffsetX);
    filer->writeDouble(m_titleOffsetY);
    filer->writeDouble(m_titleBorderGap);
    filer->writeBoolean(m_reservedFlag);
    filer->writeDouble(m_reservedFirst);
    filer->writeDouble(m_reservedSecond);
    // The axes are filed left, right, top, bottom, which is not the order in which the members are
    // declared. Only the order here and in dwgInFields counts for the format.
    writeAxe(filer, m_axeLeft);
    writeAxe(filer, m_axeRight);
    writeAxe(filer, m_axeTop);
    writeAxe(filer, m_axeBottom);
    return filer->filerStatus();
}

// Read over locals: a record cut short changes no field of this class.
Acad::ErrorStatus VdDbGeologySectionViewStyle::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbObjectStyle::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    // A version above kCurrentVersionNumber is refused here, before any title or axis field is
    // read, so those keep their values.
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // The accessors address the components by index: a shorter stored list gains the rest.
    vdDbGeologySectionViewStyle::completeComponents(m_arrDisplayStyles2d, this);
    // A version 0 record ends here, and the title and axes keep what they held, which for a newly
    // made style is the constructor's defaults. The components are completed above this return so
    // that this path has the full list too.
    if (version == 0)
        return filer->filerStatus();
    AcDbHardPointerId textStyle;
    filer->readHardPointerId(&textStyle);
    // The starting zeros are not defaults for the style: if a read fails, the status check below
    // returns before they can reach a member.
    double height = 0.0;
    filer->readDouble(&height);
    const CString content = vdstReadString(filer);
    Adesk::UInt8 location = 0;
    Adesk::UInt8 attachment = 0;
    filer->readUInt8(&location);
    filer->readUInt8(&attachment);
    double offsetX = 0.0;
    double offsetY = 0.0;
    double gap = 0.0;
    filer->readDouble(&offsetX);
    filer->readDouble(&offsetY);
    filer->readDouble(&gap);
    // The reserved values are read to keep the position in the record, and stored so that a style
    // loaded and saved again writes the same values back.
    Adesk::Boolean reservedFlag = false;
    double reservedFirst = 0.0;
    double reservedSecond = 0.0;
    filer->readBoolean(&reservedFlag);
    filer->readDouble(&reservedFirst);
    filer->readDouble(&reservedSecond);
    Axe left;
    Axe right;
    Axe top;
    Axe bottom;
    // Same order as the writeAxe calls. All four records have the same layout, so a swap would
    // raise no error and would just put one side's settings on another.
    readAxe(filer, left);
    readAxe(filer, right);
    readAxe(filer, top);
    readAxe(filer, bottom);
    // One check stands for all the reads since the version. It must stay ahead of the first
    // assignment, or a record that ends within, say, the top axis would leave the style half old
    // and half new.
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    // From here on nothing is read, so title, reserved values and axes change together. A field
    // added to the record needs a local above and an assignment here.
    m_titleTextStyle = textStyle;
    m_titleTextHeight = height;
    m_titleContent = content;
    m_titleLocation = location;
    m_titleAttachment = attachment;
    m_titleOffsetX = offsetX;
    m_titleOffsetY = offsetY;
    m_titleBorderGap = gap;
    m_reservedFlag = reservedFlag;
    m_reservedFirst = reservedFirst;
    m_reservedSecond = reservedSecond;
    m_axeLeft = left;
    m_axeRight = right;
    m_axeTop = top;
    m_axeBottom = bottom;
    return filer->filerStatus();
}
