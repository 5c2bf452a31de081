/*
 * Holds the sizes, text styles, title and display components of a section view band, draws the
 * band's frame and title, and files these settings. Label layouts are registered with the style
 * through connectLayout, which also fills the anchors and callbacks they offer; the registry lets
 * a change of text style reach each of them. The title is formatted through a plain callback that
 * has no argument for the band, so drawBandBorder places the band and the style in the static
 * layout_data for that one step. A registry entry does not survive an assignment, so layouts must
 * be connected again afterwards.
 */
#include "VdDbSectionViewBandStyle.h"

#include "VdAg.h"
#include "VdAgObjectManager.h"
#include "VdDbSectionView.h"
#include "VdRsDisplayStyle.h"
#include "VdRsLabelEntityLine.h"
#include "VdRsLabelEntityText.h"
#include "VdRsLabelLayout.h"
#include "VdRsSectionViewBand.h"
#include "VdStFeatureData.h"
#include "VdStConstants.h"
#include "VdStValue.h"
#include "vdagFunctions.h"
#include "vdedColors.h"
#include "vdstDrawFunctions.h"
#include "vdstStoreFunctions.h"
#include "vdstValueFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbMText.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"
#include "mfc/COleVariant.h"
#include "rx/AcRxMembers.h"

#include <algorithm>
#include <memory>

VD_ACRX_DEFINE_DESC(VdDbSectionViewBandStyle)
VD_ACRX_DEFINE_RXINIT(VdDbSectionViewBandStyle, VdDbObjectStyle, 29, 6, 0,
                      []() -> AcRxObject* { return new VdDbSectionViewBandStyle(); },
                      ACRX_T("VDDBSECTIONVIEWBANDSTYLE"),
                      L"VdSecObjects|Product Desc:\tБазовый стиль полоски|Company:\tVardino|WEB Address:\twww.vardino.ru")

VdDbSectionViewBandStyle::LayoutData VdDbSectionViewBandStyle::layout_data;

namespace vdDbSectionViewBandStyle
{
// These captions are used twice, as the names offered by connectToTitleData and as the keys
// compared in layout_FeatureGetValue, so both sides must go on using the same constants.
const wchar_t* const kBandType = L"Тип полоски";
const wchar_t* const kBandDescription = L"Описание полоски";
const wchar_t* const kBandStyle = L"Стиль полоски";

// The title's text wraps this much narrower than its box.
constexpr double kTitleTextMargin = 4.0;

// Draws in the plane z = 0. Colour and selection marker come from the traits, so they must be set
// before the call.
void drawLine(AcGiWorldDraw* worldDraw, const AcGePoint2d& start, const AcGePoint2d& end)
{
    const AcGePoint3d points[2] = {AcGePoint3d(start.x, start.y, 0.0), AcGePoint3d(end.x, end.y, 0.0)};
    worldDraw->geometry().polyline(2, points, nullptr, -1);
}

// Puts the context back to null pointers when the title has been formatted.
class TitleScope
{
public:
    // The context is one static record for all styles, so two scopes must not overlap: the end of
    // the inner one would empty the context of the outer one.
    TitleScope(const VdRsSectionViewBand* band, const VdDbSectionViewBandStyle* style)
    {
        VdDbSectionViewBandStyle::layout_data.band = band;
        VdDbSectionViewBandStyle::layout_data.style = style;
    }
    ~TitleScope() { VdDbSectionViewBandStyle::layout_data = VdDbSectionViewBandStyle::LayoutData{}; }
    // A copy would empty the context when it is destroyed, while the first scope is still in use.
    TitleScope(const TitleScope&) = delete;
    TitleScope& operator=(const TitleScope&) = delete;
};
} // namespace vdDbSectionViewBandStyle

VdDbSectionViewBandStyle::VdDbSectionViewBandStyle()
{
    const AcDbObjectId standard = vdstStandardTextStyleId();
    m_textStyle = standard;
    m_titleTextStyle = standard;
    m_titleTextContent = L"Заголовок";
    // The order of these three calls fixes the component indices that displayBandBorder,
    // displayTitleBorder and displayTitleText look up.
    appendComponent(L"Граница полоски", L"5", 1);
    appendComponent(L"Граница заголовка", L"5", 1);
    appendComponent(L"Текст заголовка", L"7", 1);
}

// The fields are copied in one place only, the assignment, so a new field has to be added there
// and not here.
VdDbSectionViewBandStyle::VdDbSectionViewBandStyle(const VdDbSectionViewBandStyle& source) : VdDbObjectStyle()
{
    *this = source;
}

VdDbSectionViewBandStyle& VdDbSectionViewBandStyle::operator=(const VdDbSectionViewBandStyle& source)
{
    // Besides saving work, this keeps the registry: the code below would empty it even when
    // nothing else changed.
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
    m_titleTextAttachmentType = source.m_titleTextAttachmentType;
    m_titleTextOffset = source.m_titleTextOffset;
    // The source's registry points into the source.
    m_layoutNames.setLogicalLength(0);
    // Until the layouts are registered again, layoutCount() is 0 and setTextStyle reaches none of
    // them.
    m_layouts.setLogicalLength(0);
    return *this;
}

VdDbSectionViewBandStyle::~VdDbSectionViewBandStyle() = default;

// Adds one component to both the plan list and the 3D list, so that an index means the same
// component in each.
void VdDbSectionViewBandStyle::appendComponent(const wchar_t* name, const wchar_t* color, int visible)
{
    auto* plan = new VdRsDisplayStyle(name, this, visible, 0);
    plan->setColor(vdedStringToColor(color));
    m_arrDisplayStyles2d.append(plan);
    // Copied after the colour is set, so both entries start with the same one. The copy is given
    // this style as its owner and is hidden, whatever was asked for the plan entry.
    auto* other = new VdRsDisplayStyle(*plan);
    other->setOwnerDbObject(this);
    other->setVisible(0);
    m_arrDisplayStyles3d.append(other);
}

// Answers the layout's feature data so that the caller can go on to add the values the layout
// offers.
VdStFeatureData& VdDbSectionViewBandStyle::connectLayout(
    VdRsLabelLayout* layout, const CString& name,
    int (*location)(unsigned long anchor, AcGePoint2d& point, const VdRsLabelEntity* entity),
    int (*value)(const CString& name, COleVariant& value, const VdStValue* format), bool allAnchors)
{
    static const wchar_t* const kAnchorCaptions[9] = {L"Вверх влево",    L"Вверх по центру",    L"Вверх вправо",
                                                      L"Середина влево", L"Середина по центру", L"Середина вправо",
                                                      L"Вниз влево",     L"Вниз по центру",     L"Вниз вправо"};
    // Must come first, because it clears the feature data; called later it would wipe out the
    // functions and anchors set below.
    registerLayout(layout, name);
    VdStFeatureData& data = layout->featureData();
    data.setFeatureGetLocationFunc(location);
    data.setFeatureGetValueFunc(value);
    // The anchors are numbered 50 to 58 in the order of the captions, row by row. Without
    // allAnchors only i = 1, 4 and 7 pass, which are the centre ones of each row, numbered 51, 54
    // and 57.
    for (unsigned long i = 0; i < 9; ++i)
        if (allAnchors || i % 3 == 1)
            data.locationAppend(kAnchorCaptions[i], 50 + i);
    return data;
}

// The registry keeps the plain pointer, so a layout must live as long as its entry is used.
void VdDbSectionViewBandStyle::registerLayout(VdRsLabelLayout* layout, const CString& name)
{
    // Connecting again (after a read or an assignment) keeps one registry entry.
    if (int at = 0; m_layouts.find(layout, at))
        m_layoutNames[at] = name;
    else
    {
        // Name and layout are appended together, since layoutNameAt and layoutObjectAt rely on
        // equal indices in the two arrays.
        m_layoutNames.append(name);
        m_layouts.append(layout);
    }
    layout->useScale() = 0;
    layout->setOwnerStyle(this);
    layout->textStyle().setValue(m_textStyle);
    layout->featureData().removeAll();
}

double VdDbSectionViewBandStyle::height() const
{
    assertReadEnabled();
    return m_height;
}

void VdDbSectionViewBandStyle::setHeight(double height)
{
    assertWriteEnabled();
    m_height = height;
}

AcDbObjectId VdDbSectionViewBandStyle::textStyle() const
{
    assertReadEnabled();
    return m_textStyle;
}

void VdDbSectionViewBandStyle::setTextStyle(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_textStyle = id;
    // The registered layouts carry their own copy of the text style, so a changed id has to be
    // passed on; whatever style a layout had before is replaced.
    for (VdRsLabelLayout* layout : m_layouts)
        layout->textStyle().setValue(id);
}

double VdDbSectionViewBandStyle::titleWidth() const
{
    assertReadEnabled();
    return m_titleWidth;
}

void VdDbSectionViewBandStyle::setTitleWidth(double width)
{
    assertWriteEnabled();
    // The title's text wraps at this width less the margin: a width of 20 leaves 16 for the text.
    m_titleWidth = width;
}

double VdDbSectionViewBandStyle::titleOffset() const
{
    assertReadEnabled();
    return m_titleOffset;
}

void VdDbSectionViewBandStyle::setTitleOffset(double offset)
{
    assertWriteEnabled();
    m_titleOffset = offset;
}

double VdDbSectionViewBandStyle::titleTextHeight() const
{
    assertReadEnabled();
    return m_titleTextHeight;
}

void VdDbSectionViewBandStyle::setTitleTextHeight(double height)
{
    assertWriteEnabled();
    m_titleTextHeight = height;
}

AcDbObjectId VdDbSectionViewBandStyle::titleTextStyle() const
{
    assertReadEnabled();
    return m_titleTextStyle;
}

// No layout has to be told: the title is no registered layout but a text built anew on each
// drawing.
void VdDbSectionViewBandStyle::setTitleTextStyle(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_titleTextStyle = id;
}

CString VdDbSectionViewBandStyle::titleTextContent() const
{
    assertReadEnabled();
    return m_titleTextContent;
}

void VdDbSectionViewBandStyle::setTitleTextContent(const CString& content)
{
    assertWriteEnabled();
    m_titleTextContent = content;
}

VdSt::TextAttachmentType VdDbSectionViewBandStyle::titleTextAttachmentType() const
{
    assertReadEnabled();
    return m_titleTextAttachmentType;
}

void VdDbSectionViewBandStyle::setTitleTextAttachmentType(VdSt::TextAttachmentType type)
{
    assertWriteEnabled();
    // The value must lie in 0 to 8, because drawBandBorder splits it into a row and a column.
    m_titleTextAttachmentType = type;
}

double VdDbSectionViewBandStyle::titleTextOffset() const
{
    assertReadEnabled();
    return m_titleTextOffset;
}

void VdDbSectionViewBandStyle::setTitleTextOffset(double offset)
{
    assertWriteEnabled();
    m_titleTextOffset = offset;
}

VdRsDisplayStyle* VdDbSectionViewBandStyle::displayBandBorder() const
{
    // Taken from the 2D list, since the band is drawn in 2D views only.
    return displayStyle2dAt(kDisplayBandBorder);
}

VdRsDisplayStyle* VdDbSectionViewBandStyle::displayTitleBorder() const
{
    return displayStyle2dAt(kDisplayTitleBorder);
}

VdRsDisplayStyle* VdDbSectionViewBandStyle::displayTitleText() const
{
    return displayStyle2dAt(kDisplayTitleText);
}

int VdDbSectionViewBandStyle::layoutCount() const
{
    return m_layouts.length();
}

// The index is not checked here and must lie between 0 and layoutCount() - 1.
VdRsLabelLayout* VdDbSectionViewBandStyle::layoutObjectAt(int index) const
{
    return m_layouts[index];
}

CString VdDbSectionViewBandStyle::layoutNameAt(int index) const
{
    return m_layoutNames[index];
}

// The caller's marker and the two segment arrays are carried on from call to call: each frame side
// adds one marker and one start and end point, and the title adds none.
void VdDbSectionViewBandStyle::drawBandBorder(AcGiWorldDraw* worldDraw, VdDbSectionView* view,
                                              VdRsSectionViewBand* band, const AcGePoint2d& minimum,
                                              const AcGePoint2d& maximum, int& marker,
                                              AcArray<AcGePoint2d>& segmentStarts,
                                              AcArray<AcGePoint2d>& segmentEnds) const
{
    using vdDbSectionViewBandStyle::drawLine;
    assertReadEnabled();
    // Outside a 2D view nothing is drawn, and marker and segments stay as they were.
    if (isView2D(worldDraw) == 0)
        return;
    AcGiSubEntityTraits& traits = worldDraw->subEntityTraits();

    // The frame: left, top, right, bottom; the side of marker m stands at index m - 1.
    if (VdRsDisplayStyle* frame = displayBandBorder(); frame->visibleForDraw(view) != 0)
    {
        frame->setSubEntityTraits(&traits, view);
        // The first corner is repeated at the end so that the loop closes the frame. From (0, 0)
        // to (100, 10) the sides start at (0, 0), (0, 10), (100, 10) and (100, 0).
        const AcGePoint2d corners[5] = {minimum, AcGePoint2d(minimum.x, maximum.y), maximum,
                                        AcGePoint2d(maximum.x, minimum.y), minimum};
        for (int i = 0; i < 4; ++i)
        {
            // The marker must be set before the line is drawn, and it must grow in step with the
            // arrays. Starting from marker 1 and empty arrays, the top side gets marker 2 and
            // index 1.
            traits.setSelectionMarker(marker++);
            segmentStarts.append(corners[i]);
            segmentEnds.append(corners[i + 1]);
            drawLine(worldDraw, corners[i], corners[i + 1]);
        }
    }

    // The title box stands to the left of the band. With the band starting at x = 100, an offset
    // of 5 and a width of 20, it runs from 75 to 95. Both values are needed for the text too, so
    // they are worked out even when the box is hidden.
    const double right = minimum.x - m_titleOffset;
    const double left = right - m_titleWidth;
    if (VdRsDisplayStyle* box = displayTitleBorder(); box->visibleForDraw(view) != 0)
    {
        box->setSubEntityTraits(&traits, view);
        const AcGePoint2d corners[5] = {AcGePoint2d(left, minimum.y), AcGePoint2d(left, maximum.y),
                                        AcGePoint2d(right, maximum.y), AcGePoint2d(right, minimum.y),
                                        AcGePoint2d(left, minimum.y)};
        // The sides of the box are only drawn; they are not added to the segments.
        for (int i = 0; i < 4; ++i)
            drawLine(worldDraw, corners[i], corners[i + 1]);
    }

    VdRsDisplayStyle* title = displayTitleText();
    if (title->visibleForDraw(view) == 0)
        return;
    // Row r (top, middle, bottom) and column c (left, centre, right) of the attachment; the
    // text's anchor is inset by the title text offset from the box's sides.
    const int attachment = m_titleTextAttachmentType;
    // Attachment 5, for example, gives column 2 and row 1, the right end of the middle row.
    const int column = attachment % 3;
    const int row = attachment / 3;
    // The higher of the two y values, so the text hangs from the upper side whichever corner is
    // passed first.
    const double top = std::max(minimum.y, maximum.y);
    AcDbMText text;
    // The drawing's defaults are applied first, so that the style, height and width set below win
    // over them.
    if (view != nullptr && view->database() != nullptr)
        text.setDatabaseDefaults(view->database());
    if (!m_titleTextStyle.isNull())
        text.setTextStyle(m_titleTextStyle);
    text.setTextHeight(m_titleTextHeight);
    text.setWidth(m_titleWidth - vdDbSectionViewBandStyle::kTitleTextMargin);
    // The attachment counts from 0 and AcDbMText's points from 1, in the same order by rows, hence
    // the added 1.
    text.setAttachment(static_cast<AcDbMText::AttachmentPoint>(attachment + 1));
    // The factors (column - 1) and (row - 1) turn the inset inwards on each side and cancel it in
    // the middle. With left 75, width 20 and inset 1, x is 76, 85 or 94; with top 10, height 10
    // and the same inset, y is 9, 5 or 1. The vertical steps use the style's height, not the
    // distance between the corners.
    text.setLocation(AcGePoint3d(left + column * m_titleWidth * 0.5 - (column - 1) * m_titleTextOffset,
                                 top - row * m_height * 0.5 + (row - 1) * m_titleTextOffset, 0.0));
    // Set again because the traits still hold those of the part drawn before.
    title->setSubEntityTraits(&traits, view);
    VdStFeatureData data;
    connectToTitleData(data);
    {
        // The scope covers just the formatting, the step in which the title's fields ask
        // layout_FeatureGetValue for their values.
        const vdDbSectionViewBandStyle::TitleScope scope(band, this);
        text.setContents(vdstContentToDisplay(m_titleTextContent, &data));
    }
    vdstDrawMText(worldDraw, &text);
}

void VdDbSectionViewBandStyle::connectToTitleData(VdStFeatureData& data)
{
    using namespace vdDbSectionViewBandStyle;
    // Starts from empty data, so connecting the same data twice does not offer each name twice.
    data.removeAll();
    data.setFeatureGetValueFunc(&VdDbSectionViewBandStyle::layout_FeatureGetValue);
    for (const wchar_t* name : {kBandType, kBandDescription, kBandStyle})
        data.valueAppend(vdstDefaultValue(VdSt::kValueString, name, nullptr), 1);
}

// Has to be static to be passed as a plain function pointer, which is why it finds the band and
// the style in layout_data.
int VdDbSectionViewBandStyle::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                     const VdStValue* /*format*/)
{
    using namespace vdDbSectionViewBandStyle;
    const LayoutData& d = layout_data;
    if (name == kBandType && d.band != nullptr)
        value = COleVariant(d.band->typeString());
    else if (name == kBandDescription && d.band != nullptr)
        value = COleVariant(d.band->description());
    else if (name == kBandStyle && d.style != nullptr)
        value = COleVariant(d.style->name());
    // Answers 1 for an unknown name or an empty context too; the value then stays as the caller
    // passed it.
    return 1;
}

void VdDbSectionViewBandStyle::appendText(VdRsLabelLayout& layout, const wchar_t* name, const CString& contents,
                                          unsigned long anchor, double angle, double height, double offsetX,
                                          double offsetY, VdSt::TextAttachmentType attachment)
{
    auto* text = new VdRsLabelEntityText(nullptr);
    text->setName(CString(name));
    text->contents() = contents;
    text->anchorEntity() = g_strObject;
    text->anchorPoint() = static_cast<Adesk::UInt32>(anchor);
    text->angle() = angle;
    text->height() = height;
    text->offsetX() = offsetX;
    text->offsetY() = offsetY;
    text->attachment() = static_cast<Adesk::UInt32>(attachment);
    text->color() = vdedStringToColor(L"7");
    // An answer of 0 means that the layout did not take the text, so it is still owned here and
    // must be freed.
    if (layout.append(text) == 0)
        delete text;
}

void VdDbSectionViewBandStyle::appendLine(VdRsLabelLayout& layout, const wchar_t* name, unsigned long startAnchor,
                                          unsigned long endAnchor)
{
    auto* line = new VdRsLabelEntityLine(nullptr);
    line->setName(CString(name));
    line->startPointAnchorEntity() = g_strObject;
    line->startPointAnchorPoint() = static_cast<Adesk::UInt32>(startAnchor);
    // Makes the line's end follow an anchor of the object, as its start does.
    line->useEndPointAnchor() = 1;
    line->endPointAnchorEntity() = g_strObject;
    line->endPointAnchorPoint() = static_cast<Adesk::UInt32>(endAnchor);
    line->color() = vdedStringToColor(L"7");
    // As with a text, a line that the layout refuses is freed here.
    if (layout.append(line) == 0)
        delete line;
}

// Builds a default value just to take its format string, and frees it on return; when none can be
// made the answer is an empty string.
CString VdDbSectionViewBandStyle::token(VdSt::ValueType type, const wchar_t* name)
{
    std::unique_ptr<VdStValue> value(vdstDefaultValue(type, name, nullptr));
    return value != nullptr ? value->formatString() : CString();
}

void VdDbSectionViewBandStyle::referenceUpdate() const
{
    assertReadEnabled();
    // A style outside a drawing has no views to redraw.
    if (database() == nullptr || referenceCount() <= 0)
        return;
    // Asks for an update of section views by kind and drawing; the style itself is not passed on.
    if (VdAgObjectManager* manager = vdagObjectManager(); manager != nullptr)
        manager->updateObjects(VdAg::kObjectSectionView, database());
}

void VdDbSectionViewBandStyle::createDefault()
{
    // Nothing is set here: the constructor has already filled in the text styles, the title and
    // the components.
    assertWriteEnabled();
}

Acad::ErrorStatus VdDbSectionViewBandStyle::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbObjectStyle::dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    // The order here must be the order of reading in dwgInFields, since the fields carry no tags.
    filer->writeDouble(m_height);
    // Filed as a hard pointer, which keeps the text style from being purged while this style
    // refers to it.
    filer->writeHardPointerId(m_textStyle);
    filer->writeDouble(m_titleWidth);
    filer->writeDouble(m_titleOffset);
    filer->writeDouble(m_titleTextHeight);
    filer->writeHardPointerId(m_titleTextStyle);
    filer->writeString(m_titleTextContent);
    // One byte is enough for 0 to 8. This field and the next are the ones that dwgInFields reads
    // only from version 2 on.
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_titleTextAttachmentType));
    filer->writeDouble(m_titleTextOffset);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbSectionViewBandStyle::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbObjectStyle::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    if (version == 0)
        return filer->filerStatus();
    // The ids are read into locals of the type the filer fills in, and then assigned to the
    // members.
    AcDbHardPointerId textStyle;
    AcDbHardPointerId titleTextStyle;
    filer->readDouble(&m_height);
    filer->readHardPointerId(&textStyle);
    filer->readDouble(&m_titleWidth);
    filer->readDouble(&m_titleOffset);
    filer->readDouble(&m_titleTextHeight);
    filer->readHardPointerId(&titleTextStyle);
    m_titleTextContent = vdstReadString(filer);
    m_textStyle = textStyle;
    m_titleTextStyle = titleTextStyle;
    // A version 1 record ends with the title's content, so reading on would take data that belongs
    // to something else; the attachment and its offset then keep their present values.
    if (version >= 2)
    {
        Adesk::UInt8 attachment = 0;
        filer->readUInt8(&attachment);
        // A stored attachment outside 0..8 is refused: the title's row and column need it.
        if (attachment > VdSt::kTextAttachmentBottomRight)
        {
            filer->setFilerStatus(Acad::eFilerError);
            return Acad::eFilerError;
        }
        m_titleTextAttachmentType = static_cast<VdSt::TextAttachmentType>(attachment);
        filer->readDouble(&m_titleTextOffset);
    }
    // Layouts connected before the read still hold the earlier text style, so the one just read is
    // passed on to them, as in setTextStyle.
    for (VdRsLabelLayout* layout : m_layouts)
        layout->textStyle().setValue(m_textStyle);
    return filer->filerStatus();
}
