/*
 * Keeps the settings that band styles share (height, text styles, title column), files them, and
 * draws a band's frame with its title column. The constructor builds three display styles, and the
 * display accessors find them by position. Layouts are not made here: registerLayout collects
 * them, and setTextStyle passes a new text style on to them. To draw a title, drawBandBorder puts
 * the band and the style into the static layout_data, then expands the title text, whose fields
 * layout_FeatureGetValue answers from there. That state is shared by all styles, so it must be
 * filled right before each expansion.
 */
#include "VdDbGeologySectionViewBandStyle.h"

#include "VdDbGeologySectionView.h"
#include "VdGoObjectManager.h"
#include "VdRsDisplayStyle.h"
#include "VdRsGeologySectionViewBand.h"
#include "VdRsLabelLayout.h"
#include "VdStFeatureData.h"
#include "vdedColors.h"
#include "vdgoRegistration.h"
#include "vdgoSegments.h"
#include "vdstDrawFunctions.h"
#include "vdstStoreFunctions.h"
#include "vdstValueFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbMText.h"
#include "ge/AcGePoint3d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "mfc/COleVariant.h"
#include "rx/AcRxMembers.h"

// Registers the class at run time under VdDbObjectStyle, with a function that makes a style
// holding the constructor's defaults.
VD_ACRX_DEFINE_DESC(VdDbGeologySectionViewBandStyle)
VD_ACRX_DEFINE_RXINIT(
    VdDbGeologySectionViewBandStyle, VdDbObjectStyle, 29, 6, 0,
    []() -> AcRxObject* { return new VdDbGeologySectionViewBandStyle(); }, ACRX_T("VDDBGEOLOGYSECTIONVIEWBANDSTYLE"),
    VDGO_APP_TEXT(L"Базовый стиль полоски"))

VdDbGeologySectionViewBandStyle::LayoutData VdDbGeologySectionViewBandStyle::layout_data;

namespace vdDbGeologySectionViewBandStyle
{
// These names serve twice: connectToTitleData offers them as fields, and layout_FeatureGetValue
// compares the requested name with them. Both must use the same constants, or a field would be
// offered that gets no value.
constexpr const wchar_t* kBandType = L"Тип полоски";
constexpr const wchar_t* kBandDescription = L"Описание полоски";
constexpr const wchar_t* kBandStyle = L"Стиль полоски";
// The title text wraps this much narrower than its column.
constexpr double kTitleTextMargin = 4.0;
} // namespace vdDbGeologySectionViewBandStyle

VdDbGeologySectionViewBandStyle::VdDbGeologySectionViewBandStyle()
{
    // Both texts start with the standard text style; afterwards the band's and the title's are set
    // separately.
    m_textStyle = vdstStandardTextStyleId();
    m_titleTextStyle = m_textStyle;
    m_titleTextContent = L"Заголовок";
    // The order is fixed: displayBandBorder, displayTitleBorder and displayTitleText read
    // positions 0, 1 and 2. A new component belongs at the end, otherwise the accessors return the
    // wrong one.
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

// Starts from the base constructor and not from this class's default one, so the three components
// are not built here; the display styles are left to the base assignment called by operator=.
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
    // The registrations are dropped, not copied, since the source's pointers lead to layouts
    // registered for the source. Nothing is deleted here. Afterwards layoutCount() is 0 until
    // registerLayout is called again.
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
    // Overwrites the text style of each registered layout, including one that was set on a layout
    // separately. Layouts registered later are not touched by this call.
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

// The index is used as it is, so it must lie between 0 and layoutCount() - 1; the same holds for
// layoutNameAt.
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
    // Position 0 is the first component appended by the constructor.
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

// Sets nothing beyond the constructor's values; it just requires the style to be open for write.
void VdDbGeologySectionViewBandStyle::createDefault()
{
    assertWriteEnabled();
}

// Keeps layout and caption at the same index of two arrays, which must therefore grow and shrink
// together. The pointer itself is stored, so the layout has to live as long as its registration.
void VdDbGeologySectionViewBandStyle::registerLayout(VdRsLabelLayout* layout, const CString& caption)
{
    m_layouts.append(layout);
    m_layoutNames.append(caption);
}

void VdDbGeologySectionViewBandStyle::referenceUpdate() const
{
    assertReadEnabled();
    // A style outside a drawing has no views to redraw.
    if (database() == nullptr || referenceCount() <= 0)
        return;
    // The call names the kind of object and the drawing but not this style, so it does not single
    // out the section views that use it.
    VdGoObjectManager().updateObjects(VdGo::kObjectSectionView, database());
}

// Draws the frame first and the title column after it. The marker and the two segment arrays are
// carried from call to call by the caller; only the frame's sides are passed on with them.
void VdDbGeologySectionViewBandStyle::drawBandBorder(AcGiWorldDraw* draw, VdDbGeologySectionView* view,
                                                     VdRsGeologySectionViewBand* band, const AcGePoint2d& minimum,
                                                     const AcGePoint2d& maximum, int& marker,
                                                     AcGePoint2dArray& segmentStarts,
                                                     AcGePoint2dArray& segmentEnds) const
{
    assertReadEnabled();
    // Outside a 2D view nothing is drawn, and the marker and arrays come back unchanged.
    if (isView2D(draw) == 0)
        return;
    AcGiSubEntityTraits& traits = draw->subEntityTraits();

    // The band's frame: left, top, right, bottom; the side of marker m stands at index m - 1.
    if (VdRsDisplayStyle* frame = displayBandBorder(); frame->visibleForDraw(view) != 0)
    {
        frame->setSubEntityTraits(&traits, view);
        // The first corner is repeated at the end so that the loop of four closes the frame. For a
        // band from (0, 0) to (100, 10) the path is (0, 0), (0, 10), (100, 10), (100, 0), (0, 0).
        const AcGePoint2d corners[5] = {minimum, AcGePoint2d(minimum.x, maximum.y), maximum,
                                        AcGePoint2d(maximum.x, minimum.y), minimum};
        for (int i = 0; i < 4; ++i)
            vdgoDrawRecordedSegment(draw, corners[i], corners[i + 1], marker, segmentStarts, segmentEnds);
    }

    // The title column, wholly left of the band; neither its frame nor its text is selectable.
    const AcGePoint2d a(minimum.x - m_titleOffset - m_titleWidth, minimum.y);
    // With the band starting at x = 100, an offset of 10 and a width of 50, a.x is 40 and b.x is
    // 90: the column spans 40 to 90 and the offset remains as the gap before the band.
    const AcGePoint2d b(minimum.x - m_titleOffset, maximum.y);
    if (VdRsDisplayStyle* box = displayTitleBorder(); box->visibleForDraw(view) != 0)
    {
        box->setSubEntityTraits(&traits, view);
        // Traits keep the last marker given, so it is reset before the column's lines are drawn.
        traits.setSelectionMarker(0);
        const AcGePoint2d corners[5] = {a, AcGePoint2d(a.x, b.y), b, AcGePoint2d(b.x, a.y), a};
        for (int i = 0; i < 4; ++i)
            vdgoDrawSegment(draw, corners[i], corners[i + 1]);
    }
    // The title text has its own visibility, so it can appear without the box around it and the
    // other way round.
    VdRsDisplayStyle* title = displayTitleText();
    if (title->visibleForDraw(view) == 0)
        return;
    // A temporary text, drawn and discarded; it is not added to a database.
    AcDbMText text;
    // The defaults go in before the style, height and width, since they would otherwise replace
    // those settings. Without a view or drawing the text keeps its constructed values.
    if (view != nullptr && view->database() != nullptr)
        text.setDatabaseDefaults(view->database());
    if (!m_titleTextStyle.isNull())
        text.setTextStyle(m_titleTextStyle);
    text.setTextHeight(m_titleTextHeight);
    // The middle of the column, which matches the middle-centre attachment below: a column from
    // (40, 0) to (90, 10) puts the text at (65, 5).
    text.setLocation(AcGePoint3d((a.x + b.x) * 0.5, (a.y + b.y) * 0.5, 0.0));
    text.setWidth(m_titleWidth - vdDbGeologySectionViewBandStyle::kTitleTextMargin);
    text.setAttachment(AcDbMText::kMiddleCenter);
    // The value callback receives only a field name and a format, so the band and style reach it
    // through this static. Both must be set before vdstContentToDisplay runs.
    layout_data.band = band;
    layout_data.style = this;
    VdStFeatureData data;
    connectToTitleData(data);
    text.setContents(vdstContentToDisplay(m_titleTextContent, &data));
    // The traits may still hold the look of the frame or of the title box, so the text's own are
    // applied last, and the marker is reset again because the box may have been skipped.
    title->setSubEntityTraits(&traits, view);
    traits.setSelectionMarker(0);
    vdstDrawMText(draw, &text);
}

// Clears the data first, so the same object can be connected again without doubling its fields.
// The values added are defaults that carry the names; the real ones come from
// layout_FeatureGetValue.
void VdDbGeologySectionViewBandStyle::connectToTitleData(VdStFeatureData& data)
{
    using namespace vdDbGeologySectionViewBandStyle;
    data.removeAll();
    data.setFeatureGetValueFunc(&VdDbGeologySectionViewBandStyle::layout_FeatureGetValue);
    for (const wchar_t* name : {kBandType, kBandDescription, kBandStyle})
        data.valueAppend(vdstDefaultValue(VdSt::kValueString, name, nullptr), 1);
}

int VdDbGeologySectionViewBandStyle::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                            const VdStValue* /*format*/)
{
    using namespace vdDbGeologySectionViewBandStyle;
    const VdRsGeologySectionViewBand* band = layout_data.band;
    const VdDbGeologySectionViewBandStyle* style = layout_data.style;
    // Each name is tested together with the pointer it needs, so a missing band or style leaves
    // the value as the caller passed it.
    if (name == kBandType && band != nullptr)
        value = COleVariant(band->typeString());
    else if (name == kBandDescription && band != nullptr)
        value = COleVariant(band->description());
    else if (name == kBandStyle && style != nullptr)
        value = COleVariant(style->name());
    // The result is 1 in all cases, also for an unknown name, so it does not tell whether a value
    // was set.
    return 1;
}

// Files the base part, the version and this class's own settings, in the order dwgInFields
// expects. The registered layouts are not written here.
Acad::ErrorStatus VdDbGeologySectionViewBandStyle::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbObjectStyle::dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeDouble(m_height);
    // Filed as a hard pointer, which marks the text style as needed by this one and so keeps it
    // from being purged.
    filer->writeHardPointerId(m_textStyle);
    filer->writeDouble(m_titleWidth);
    filer->writeDouble(m_titleOffset);
    filer->writeDouble(m_titleTextHeight);
    filer->writeHardPointerId(m_titleTextStyle);
    filer->writeString(m_titleTextContent);
    return filer->filerStatus();
}

// A refused read leaves the style as it was: the host reads database objects whole.
Acad::ErrorStatus VdDbGeologySectionViewBandStyle::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbObjectStyle::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // Version 0 has no fields of this class, so they keep the values they had.
    if (version == 0)
        return filer->filerStatus();
    // The ids are read into hard pointer variables, the type the filer call takes, and assigned to
    // the members afterwards.
    AcDbHardPointerId textStyle;
    AcDbHardPointerId titleTextStyle;
    filer->readDouble(&m_height);
    filer->readHardPointerId(&textStyle);
    filer->readDouble(&m_titleWidth);
    filer->readDouble(&m_titleOffset);
    filer->readDouble(&m_titleTextHeight);
    filer->readHardPointerId(&titleTextStyle);
    m_titleTextContent = vdstReadString(filer);
    // Assigned directly, not through setTextStyle, so reading does not touch the text styles of
    // registered layouts.
    m_textStyle = textStyle;
    m_titleTextStyle = titleTextStyle;
    return filer->filerStatus();
}
