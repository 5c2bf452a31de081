/*
 * Holds the settings shared by borehole column styles, files them, and draws a column's border,
 * title strip and title text. It also provides the tools for lines, boxes, fills, hatches and
 * label layouts. Pickable lines go through drawRecordedSegment, which advances the caller's marker
 * and both segment arrays together, while fills, hatches and the title are drawn with marker 0.
 * Title values reach their callback through the static title_state, set around the expansion of
 * the text. Layouts must be registered before a text style change can reach them.
 */
#include "VdDbGeologyBoreholeViewColumnStyle.h"

#include "VdDbGeologyBoreholeView.h"
#include "VdGo.h"
#include "VdGoConstants.h"
#include "VdGoObjectManager.h"
#include "VdRsDisplayStyle.h"
#include "VdRsGeologyBoreholeViewColumn.h"
#include "VdRsLabelEntityText.h"
#include "VdRsLabelLayout.h"
#include "VdStConstants.h"
#include "VdStFeatureData.h"
#include "VdStValue.h"
#include "vdbsHost.h"
#include "vdedColors.h"
#include "vdgoRegistration.h"
#include "vdstDrawFunctions.h"
#include "vdstStoreFunctions.h"
#include "vdstValueFunctions.h"

#include "db/AcCmColor.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbMText.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGePoint3d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"
#include "mfc/COleVariant.h"
#include "rx/AcRxMembers.h"

#include <cmath>
#include <memory>

VD_ACRX_DEFINE_DESC(VdDbGeologyBoreholeViewColumnStyle)
VD_ACRX_DEFINE_RXINIT(VdDbGeologyBoreholeViewColumnStyle, VdDbObjectStyle, 29, 6, 0,
                      []() -> AcRxObject* { return new VdDbGeologyBoreholeViewColumnStyle(); },
                      ACRX_T("VDDBGEOLOGYBOREHOLEVIEWCOLUMNSTYLE"), VDGO_APP_TEXT(L"Базовый стиль колонки"))

VdDbGeologyBoreholeViewColumnStyle::TitleState VdDbGeologyBoreholeViewColumnStyle::title_state;

namespace vdDbGeologyBoreholeViewColumnStyle
{
// The title's text wraps this much narrower than its column.
constexpr double kTitleTextMargin = 4.0;

} // namespace vdDbGeologyBoreholeViewColumnStyle

VdDbGeologyBoreholeViewColumnStyle::VdDbGeologyBoreholeViewColumnStyle()
{
    const AcDbObjectId standard = vdstStandardTextStyleId();
    m_textStyle = standard;
    m_titleTextStyle = standard;
    m_titleTextContent = L"Заголовок";
    // The order counts: displayColumnBorder, displayTitleBorder and displayTitleText find these
    // components by index, and the filed components are read back under the same indices.
    const struct
    {
        const wchar_t* name;
        const wchar_t* color;
    } components[kBaseComponentCount] = {
        {L"Граница полоски", L"5"}, {L"Граница заголовка", L"5"}, {L"Текст заголовка", L"7"}};
    for (const auto& c : components)
    {
        auto* component = new VdRsDisplayStyle(c.name, this, 1, 0);
        component->setColor(vdedStringToColor(c.color));
        m_arrDisplayStyles2d.append(component);
    }
}

// Starts from the plain base class and not from the default constructor, so the three default
// components are not created before the assignment.
VdDbGeologyBoreholeViewColumnStyle::VdDbGeologyBoreholeViewColumnStyle(
    const VdDbGeologyBoreholeViewColumnStyle& source)
    : VdDbObjectStyle()
{
    *this = source;
}

// Leaves the layout registry empty. Until registerLayout is called again, layoutCount is 0 and
// setTextStyle reaches no layout.
VdDbGeologyBoreholeViewColumnStyle& VdDbGeologyBoreholeViewColumnStyle::operator=(
    const VdDbGeologyBoreholeViewColumnStyle& source)
{
    if (this == &source)
        return *this;
    assertWriteEnabled();
    VdDbObjectStyle::operator=(source);
    m_width = source.m_width;
    m_textStyle = source.m_textStyle;
    m_titleHeight = source.m_titleHeight;
    m_titleTextHeight = source.m_titleTextHeight;
    m_titleTextStyle = source.m_titleTextStyle;
    m_titleTextContent = source.m_titleTextContent;
    m_titleTextDirection = source.m_titleTextDirection;
    // The source's registry points into the source.
    m_layoutNames.setLogicalLength(0);
    m_layouts.setLogicalLength(0);
    return *this;
}

VdDbGeologyBoreholeViewColumnStyle::~VdDbGeologyBoreholeViewColumnStyle() = default;

// A component is known by its place in the list, so the order of these calls fixes the indices
// that displayComponent and the filed records go by. Changing the order gives existing drawings
// the wrong component.
void VdDbGeologyBoreholeViewColumnStyle::appendComponent(const wchar_t* name)
{
    m_arrDisplayStyles2d.append(new VdRsDisplayStyle(name, this, 1, 0));
}

VdDbGeologyBoreholeViewColumnStyle::LevelLine VdDbGeologyBoreholeViewColumnStyle::levelLine(double x1, double x2,
                                                                                            double y)
{
    LevelLine line;
    line.x1 = x1;
    line.x2 = x2;
    // x1 is taken as the left end: 10 and 30 give a middle of 20.
    line.xm = x1 + std::fabs(x2 - x1) * 0.5;
    line.y = y;
    return line;
}

// The numbers 20 to 22 are the ones levelLineAnchor turns back into points, so the two methods
// must be changed together.
void VdDbGeologyBoreholeViewColumnStyle::appendLevelLineAnchors(VdStFeatureData& data)
{
    data.locationAppend(g_strColumnSideLeft, 20);
    data.locationAppend(g_strColumnSideCenter, 21);
    data.locationAppend(g_strColumnSideRight, 22);
}

int VdDbGeologyBoreholeViewColumnStyle::levelLineAnchor(const LevelLine& line, unsigned long anchor,
                                                        AcGePoint2d& point)
{
    // Any other anchor answers 0 and leaves the point untouched.
    if (anchor < 20 || anchor > 22)
        return 0;
    const double xs[3] = {line.x1, line.xm, line.x2};
    // Subtracting 20 gives the array index: anchor 21 takes index 1, the middle of the line.
    point.set(xs[anchor - 20], line.y);
    return 1;
}

void VdDbGeologyBoreholeViewColumnStyle::drawLevelLine(AcGiWorldDraw* draw, VdDbGeologyBoreholeView* view,
                                                       const VdRsDisplayStyle* component, double x1, double x2,
                                                       double y, int& marker, AcGePoint2dArray& segmentStarts,
                                                       AcGePoint2dArray& segmentEnds)
{
    // A hidden line takes no marker and records no segment, so the numbering of the lines after it
    // still fits the arrays.
    if (component->visibleForDraw(view) == 0)
        return;
    component->setSubEntityTraits(&draw->subEntityTraits(), view);
    drawRecordedSegment(draw, AcGePoint2d(x1, y), AcGePoint2d(x2, y), marker, segmentStarts, segmentEnds);
}

VdRsDisplayStyle* VdDbGeologyBoreholeViewColumnStyle::displayComponent(int index) const
{
    assertReadEnabled();
    return displayStyle2dAt(index);
}

// The component counts are checked before the version is read, so a record with too few components
// is refused whatever its version.
Acad::ErrorStatus VdDbGeologyBoreholeViewColumnStyle::checkCountsAndReadVersion(AcDbDwgFiler* filer, int components,
                                                                               int hatches, Adesk::UInt32 current,
                                                                               Adesk::UInt32& version) const
{
    if (const Acad::ErrorStatus es = checkComponentCounts(filer, components, hatches); es != Acad::eOk)
        return es;
    return vdstReadVersion(filer, current, version);
}

Acad::ErrorStatus VdDbGeologyBoreholeViewColumnStyle::writeColumnStyleFields(AcDbDwgFiler* filer,
                                                                            Adesk::UInt32 version) const
{
    // The qualified call files just the shared fields. A virtual call from a derived style's
    // dwgOutFields would enter that same override again.
    if (const Acad::ErrorStatus es = VdDbGeologyBoreholeViewColumnStyle::dwgOutFields(filer); es != Acad::eOk)
        return es;
    return filer->writeUInt32(version);
}

Acad::ErrorStatus VdDbGeologyBoreholeViewColumnStyle::readColumnStyleFields(AcDbDwgFiler* filer, int components,
                                                                           int hatches, Adesk::UInt32 current,
                                                                           Adesk::UInt32& version)
{
    // Reads the shared fields through a qualified call for the same reason as in writing. The
    // counts are checked after it, once the base records have filled the component lists.
    if (const Acad::ErrorStatus es = VdDbGeologyBoreholeViewColumnStyle::dwgInFields(filer); es != Acad::eOk)
        return es;
    return checkCountsAndReadVersion(filer, components, hatches, current, version);
}

Acad::ErrorStatus VdDbGeologyBoreholeViewColumnStyle::checkComponentCounts(AcDbDwgFiler* filer, int components,
                                                                          int hatches) const
{
    // More components than asked for are accepted, fewer are refused: with three required, a
    // record with two fails. The drawing code uses components by index without testing them for
    // null, so a short list must not get past reading.
    if (displayStyle2dCount() >= components && displayHatchStyle2dCount() >= hatches)
        return filer->filerStatus();
    filer->setFilerStatus(Acad::eFilerError);
    return Acad::eFilerError;
}

// Puts the layout in the registry, which only points to it, and prepares it for this style: no
// scaling of its own, this style as owner and the current text style. Its feature data is emptied,
// so connecting twice does not double the values.
void VdDbGeologyBoreholeViewColumnStyle::registerLayout(VdRsLabelLayout* layout, const CString& caption)
{
    // Connecting again (after an assignment) keeps one registry entry.
    if (int at = 0; m_layouts.find(layout, at))
        m_layoutNames[at] = caption;
    else
    {
        m_layoutNames.append(caption);
        m_layouts.append(layout);
    }
    layout->useScale() = 0;
    layout->setOwnerStyle(this);
    layout->textStyle().setValue(m_textStyle);
    layout->featureData().removeAll();
}

// The plain registration must come first, because it empties the feature data that is filled here.
// The data is returned so that the caller can add its anchor locations, for example with
// appendLevelLineAnchors.
VdStFeatureData& VdDbGeologyBoreholeViewColumnStyle::registerLayout(VdRsLabelLayout* layout, const CString& caption,
                                                                    VdStFeatureData::FeatureGetLocationFunc location,
                                                                    VdStFeatureData::FeatureGetValueFunc value,
                                                                    std::initializer_list<LayoutValue> values)
{
    registerLayout(layout, caption);
    VdStFeatureData& data = layout->featureData();
    data.setFeatureGetLocationFunc(location);
    data.setFeatureGetValueFunc(value);
    for (const LayoutValue& v : values)
        data.valueAppend(vdstDefaultValue(v.type, v.name, nullptr), 1);
    return data;
}

double VdDbGeologyBoreholeViewColumnStyle::width() const
{
    assertReadEnabled();
    return m_width;
}

// Takes the width as given and, like the other setters here, does not call referenceUpdate; that
// is left to the caller.
void VdDbGeologyBoreholeViewColumnStyle::setWidth(double width)
{
    assertWriteEnabled();
    m_width = width;
}

AcDbObjectId VdDbGeologyBoreholeViewColumnStyle::textStyle() const
{
    assertReadEnabled();
    return m_textStyle;
}

void VdDbGeologyBoreholeViewColumnStyle::setTextStyle(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_textStyle = id;
    // Every registered layout takes the new style, replacing one that was set on the layout
    // itself.
    for (VdRsLabelLayout* layout : m_layouts)
        layout->textStyle().setValue(id);
}

double VdDbGeologyBoreholeViewColumnStyle::titleHeight() const
{
    assertReadEnabled();
    return m_titleHeight;
}

// The strip stands above the column's box, so a new height moves the title and its upper edge but
// not the column.
void VdDbGeologyBoreholeViewColumnStyle::setTitleHeight(double height)
{
    assertWriteEnabled();
    m_titleHeight = height;
}

double VdDbGeologyBoreholeViewColumnStyle::titleTextHeight() const
{
    assertReadEnabled();
    return m_titleTextHeight;
}

void VdDbGeologyBoreholeViewColumnStyle::setTitleTextHeight(double height)
{
    assertWriteEnabled();
    m_titleTextHeight = height;
}

AcDbObjectId VdDbGeologyBoreholeViewColumnStyle::titleTextStyle() const
{
    assertReadEnabled();
    return m_titleTextStyle;
}

// A null id is accepted; the title is then drawn in the text style the text object already has.
void VdDbGeologyBoreholeViewColumnStyle::setTitleTextStyle(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_titleTextStyle = id;
}

CString VdDbGeologyBoreholeViewColumnStyle::titleTextContent() const
{
    assertReadEnabled();
    return m_titleTextContent;
}

// The content is kept unexpanded. References to the column's type, description or style name are
// replaced at each draw, so later changes of those show up without setting the content again.
void VdDbGeologyBoreholeViewColumnStyle::setTitleTextContent(const CString& content)
{
    assertWriteEnabled();
    m_titleTextContent = content;
}

AcGeVector3d VdDbGeologyBoreholeViewColumnStyle::titleTextDirection() const
{
    assertReadEnabled();
    return m_titleTextDirection;
}

void VdDbGeologyBoreholeViewColumnStyle::setTitleTextDirection(const AcGeVector3d& direction)
{
    assertWriteEnabled();
    m_titleTextDirection = direction;
}

int VdDbGeologyBoreholeViewColumnStyle::layoutCount() const
{
    return m_layouts.length();
}

// The index must lie within 0 to layoutCount() - 1; the same holds for layoutNameAt, whose entries
// run parallel to these.
VdRsLabelLayout* VdDbGeologyBoreholeViewColumnStyle::layoutObjectAt(int index) const
{
    return m_layouts[index];
}

CString VdDbGeologyBoreholeViewColumnStyle::layoutNameAt(int index) const
{
    return m_layoutNames[index];
}

VdRsDisplayStyle* VdDbGeologyBoreholeViewColumnStyle::displayColumnBorder() const
{
    return displayStyle2dAt(kDisplayColumnBorder);
}

VdRsDisplayStyle* VdDbGeologyBoreholeViewColumnStyle::displayTitleBorder() const
{
    return displayStyle2dAt(kDisplayTitleBorder);
}

VdRsDisplayStyle* VdDbGeologyBoreholeViewColumnStyle::displayTitleText() const
{
    return displayStyle2dAt(kDisplayTitleText);
}

// Recorded segments are numbered from 1, so 0 marks graphics that belong to no segment.
void VdDbGeologyBoreholeViewColumnStyle::clearMarker(AcGiWorldDraw* draw)
{
    draw->subEntityTraits().setSelectionMarker(0);
}

void VdDbGeologyBoreholeViewColumnStyle::drawSegment(AcGiWorldDraw* draw, const AcGePoint2d& start,
                                                     const AcGePoint2d& end)
{
    // View geometry lies in the plane z = 0. Nothing is recorded here, and the marker is whatever
    // the caller has set.
    const AcGePoint3d points[2] = {AcGePoint3d(start.x, start.y, 0.0), AcGePoint3d(end.x, end.y, 0.0)};
    draw->geometry().polyline(2, points, nullptr, -1);
}

void VdDbGeologyBoreholeViewColumnStyle::drawRecordedSegment(AcGiWorldDraw* draw, const AcGePoint2d& start,
                                                             const AcGePoint2d& end, int& marker,
                                                             AcGePoint2dArray& segmentStarts,
                                                             AcGePoint2dArray& segmentEnds)
{
    // The marker and both arrays must advance together, here and nowhere else. With empty arrays
    // and marker 1, the first segment is drawn under 1, stored as entry 0, and leaves the marker
    // at 2. Appending to one array alone would shift every later marker onto the wrong segment.
    draw->subEntityTraits().setSelectionMarker(marker++);
    segmentStarts.append(start);
    segmentEnds.append(end);
    drawSegment(draw, start, end);
}

void VdDbGeologyBoreholeViewColumnStyle::drawRecordedBox(AcGiWorldDraw* draw, double x1, double yb, double x2,
                                                         double yt, int& marker, AcGePoint2dArray& segmentStarts,
                                                         AcGePoint2dArray& segmentEnds)
{
    // The sides run bottom, left, right, top and take four markers in that order: starting from 5,
    // the bottom gets 5, the top gets 8 and the marker ends at 9.
    const AcGePoint2d sides[4][2] = {{{x1, yb}, {x2, yb}}, {{x1, yb}, {x1, yt}}, {{x2, yb}, {x2, yt}}, {{x1, yt}, {x2, yt}}};
    for (const auto& side : sides)
        drawRecordedSegment(draw, side[0], side[1], marker, segmentStarts, segmentEnds);
}

// Fills a triangle or a quadrilateral; count must be 3 or 4, since the local arrays have room for
// four vertices.
void VdDbGeologyBoreholeViewColumnStyle::drawFilledShell(AcGiWorldDraw* draw, const AcGePoint2d* vertices, int count)
{
    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    traits.setSelectionMarker(0);
    const AcGiFillType before = traits.fillType();
    traits.setFillType(kAcGiFillAlways);
    AcGePoint3d points[4];
    // A face begins with its number of vertices, followed by their indices. For a triangle the
    // shell is told to read four entries, 3 0 1 2, and the last one is left out.
    Adesk::Int32 faces[5] = {count, 0, 1, 2, 3};
    for (int i = 0; i < count; ++i)
        points[i] = AcGePoint3d(vertices[i].x, vertices[i].y, 0.0);
    draw->geometry().shell(static_cast<Adesk::UInt32>(count), points, static_cast<Adesk::UInt32>(count + 1), faces);
    // The fill stays a trait of what follows unless it is put back.
    traits.setFillType(before);
}

void VdDbGeologyBoreholeViewColumnStyle::drawHatch(AcGiWorldDraw* draw, VdDbGeologyBoreholeView* view,
                                                   const VdRsDisplayStyle* component, Adesk::Int32 loopType,
                                                   double x1, double yb, double x2, double yt, double angle,
                                                   double scale, AcDbHatch::HatchPatternType type,
                                                   const CString& pattern, const AcCmColor* color)
{
    AcGePoint2dArray loop;
    // The first corner is repeated at the end to close the loop.
    for (const AcGePoint2d& point : {AcGePoint2d(x1, yb), AcGePoint2d(x1, yt), AcGePoint2d(x2, yt),
                                     AcGePoint2d(x2, yb), AcGePoint2d(x1, yb)})
        loop.append(point);
    AcGeDoubleArray bulges;
    // One bulge for each loop point, all 0, makes every edge straight.
    for (int i = 0; i < loop.length(); ++i)
        bulges.append(0.0);
    AcDbHatch hatch;
    hatch.setHatchObjectType(AcDbHatch::kHatchObject);
    if (hatch.appendLoop(loopType, loop, bulges) != Acad::eOk)
        return;
    // Angle and scale are set before setPattern, which builds the pattern's lines from them; set
    // afterwards they would not show in the lines.
    hatch.setPatternAngle(angle);
    hatch.setPatternScale(scale);
    // A pattern the host does not know leaves the hatch without lines: nothing to draw.
    if (hatch.setPattern(type, pattern) != Acad::eOk)
        return;
    hatch.setAssociative(false);
    hatch.setElevation(0.0);
    // The hatch lines are computed last, once the loop, the pattern and the elevation are known.
    hatch.evaluateHatch(false);
    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    component->setSubEntityTraits(&traits, view);
    component->setEntityProperties(&hatch, view);
    traits.setSelectionMarker(0);
    // A colour given by the caller is applied after the component's properties, which would
    // otherwise replace it. It is set both on the traits and on the hatch itself, so it holds for
    // either way of drawing below.
    if (color != nullptr)
    {
        traits.setTrueColor(color->entityColor());
        hatch.setColor(*color, true);
    }
    // In preview the temporary hatch draws itself straight into the given context; otherwise it is
    // handed to the geometry as a drawable.
    if (vdbsIsDrawPreview() != 0)
        hatch.worldDraw(draw);
    else
        draw->geometry().draw(&hatch);
}

// Adds a text to the layout, anchored to the object itself and not to another text. The layout
// keeps an accepted text, so the returned pointer is for further settings and must not be deleted.
// Null means that the layout refused it.
VdRsLabelEntityText* VdDbGeologyBoreholeViewColumnStyle::appendText(VdRsLabelLayout& layout, const wchar_t* name,
                                                                    const CString& contents, unsigned long anchor,
                                                                    double height, double offsetX, double offsetY,
                                                                    VdSt::TextAttachmentType attachment)
{
    auto* text = new VdRsLabelEntityText(nullptr);
    text->setName(CString(name));
    text->contents() = contents;
    text->anchorEntity() = g_strObject;
    text->anchorPoint() = static_cast<Adesk::UInt32>(anchor);
    text->angle() = 0.0;
    text->height() = height;
    text->offsetX() = offsetX;
    text->offsetY() = offsetY;
    text->attachment() = static_cast<Adesk::UInt32>(attachment);
    text->color() = vdedStringToColor(L"7");
    if (layout.append(text) == 0)
    {
        // A refused text still belongs to this method and is freed here.
        delete text;
        return nullptr;
    }
    return text;
}

CString VdDbGeologyBoreholeViewColumnStyle::token(VdSt::ValueType type, const wchar_t* name)
{
    // The value is created just to ask for its format string and is freed on return; a type and
    // name that give no value yield an empty string.
    std::unique_ptr<VdStValue> value(vdstDefaultValue(type, name, nullptr));
    return value != nullptr ? value->formatString() : CString();
}

void VdDbGeologyBoreholeViewColumnStyle::drawColumnBorder(AcGiWorldDraw* draw, VdDbGeologyBoreholeView* view,
                                                          VdRsGeologyBoreholeViewColumn* column,
                                                          const AcGePoint2d& minimum, const AcGePoint2d& maximum,
                                                          int& marker, AcGePoint2dArray& segmentStarts,
                                                          AcGePoint2dArray& segmentEnds) const
{
    assertReadEnabled();
    // Outside a 2D view nothing is drawn or recorded, and the marker stays where it was.
    if (isView2D(draw) == 0)
        return;
    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    const double x0 = minimum.x;
    const double y0 = minimum.y;
    const double x1 = maximum.x;
    const double y1 = maximum.y;
    // The strip stands on the column's upper edge: a box up to y = 100 with a title height of 20
    // puts the strip between 100 and 120, and the title's centre at 110.
    const double yt = y1 + m_titleHeight;

    // Left, top, right, bottom of the column, then of the title strip above it.
    const struct
    {
        VdRsDisplayStyle* component;
        double bottom;
        double top;
    } boxes[2] = {{displayColumnBorder(), y0, y1}, {displayTitleBorder(), y1, yt}};
    for (const auto& box : boxes)
    {
        // A hidden border takes no markers. With both visible and the marker at 1, the column gets
        // 1 to 4 and the strip 5 to 8; with the column border hidden, the strip gets 1 to 4.
        if (box.component->visibleForDraw(view) == 0)
            continue;
        box.component->setSubEntityTraits(&traits, view);
        const AcGePoint2d corners[5] = {{x0, box.bottom}, {x0, box.top}, {x1, box.top}, {x1, box.bottom}, {x0, box.bottom}};
        for (int i = 0; i < 4; ++i)
            drawRecordedSegment(draw, corners[i], corners[i + 1], marker, segmentStarts, segmentEnds);
    }

    VdRsDisplayStyle* title = displayTitleText();
    if (title->visibleForDraw(view) == 0)
        return;
    AcDbMText text;
    // The database defaults come first, because they would overwrite the title's own style and
    // height set below. A view outside a drawing has no database to take them from.
    if (view != nullptr && view->database() != nullptr)
        text.setDatabaseDefaults(view->database());
    if (!m_titleTextStyle.isNull())
        text.setTextStyle(m_titleTextStyle);
    text.setTextHeight(m_titleTextHeight);
    text.setLocation(AcGePoint3d((x0 + x1) * 0.5, (y1 + yt) * 0.5, 0.0));
    text.setDirection(m_titleTextDirection);
    // The wrapping width comes from the style and not from the drawn box: a style width of 30
    // wraps the text at 26.
    text.setWidth(m_width - vdDbGeologyBoreholeViewColumnStyle::kTitleTextMargin);
    text.setAttachment(AcDbMText::kMiddleCenter);
    VdStFeatureData data;
    connectToTitleData(data);
    {
        // The value callback receives just a name, so the column and the style are passed to it
        // through title_state. The scope has to enclose the expansion, since the callback answers
        // 0 when either is missing.
        const StateScope<TitleState> scope(title_state, TitleState{column, this});
        text.setContents(vdstContentToDisplay(m_titleTextContent, &data));
    }
    title->setSubEntityTraits(&traits, view);
    // Without this the title would carry the marker of the last border segment and be picked as
    // that line.
    clearMarker(draw);
    vdstDrawMText(draw, &text);
}

// Lists the values a title may refer to. Each name needs its branch in layout_FeatureGetValue, so
// a new value has to be added in both places.
void VdDbGeologyBoreholeViewColumnStyle::connectToTitleData(VdStFeatureData& data)
{
    data.removeAll();
    data.setFeatureGetValueFunc(&VdDbGeologyBoreholeViewColumnStyle::layout_FeatureGetValue);
    for (const wchar_t* name : {g_strColumnType, g_strColumnDescription, g_strColumnStyle})
        data.valueAppend(vdstDefaultValue(VdSt::kValueString, name, nullptr), 1);
}

int VdDbGeologyBoreholeViewColumnStyle::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                               const VdStValue* /*format*/)
{
    const TitleState& state = title_state;
    // Outside a title being drawn there is no column to ask, and 0 tells the caller that no value
    // was given.
    if (state.column == nullptr || state.style == nullptr)
        return 0;
    if (name == g_strColumnType)
        value = COleVariant(state.column->typeString());
    else if (name == g_strColumnDescription)
        value = COleVariant(state.column->description());
    else if (name == g_strColumnStyle)
        value = COleVariant(state.style->name());
    return 1;
}

void VdDbGeologyBoreholeViewColumnStyle::referenceUpdate() const
{
    assertReadEnabled();
    // A style outside a drawing has no views to redraw.
    if (database() == nullptr || referenceCount() <= 0)
        return;
    // The request covers the borehole views of the whole drawing and does not pick out those using
    // this style; the reference count above just spares it when the style is not used.
    VdGoObjectManager().updateObjects(VdGo::kObjectBoreholeView, database());
}

// The constructor has already set the default values, so only the write check remains here.
void VdDbGeologyBoreholeViewColumnStyle::createDefault()
{
    assertWriteEnabled();
}

Acad::ErrorStatus VdDbGeologyBoreholeViewColumnStyle::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbObjectStyle::dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    // dwgInFields reads these fields in exactly this order; a field added or moved needs a new
    // version number and a matching branch there.
    filer->writeDouble(m_width);
    filer->writeHardPointerId(m_textStyle);
    filer->writeDouble(m_titleHeight);
    filer->writeDouble(m_titleTextHeight);
    filer->writeHardPointerId(m_titleTextStyle);
    filer->writeString(m_titleTextContent);
    filer->writeVector3d(m_titleTextDirection);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbGeologyBoreholeViewColumnStyle::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbObjectStyle::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es =
            checkCountsAndReadVersion(filer, kBaseComponentCount, 0, kCurrentVersionNumber, version);
        es != Acad::eOk)
        return es;
    // A record of this version has none of the fields below, so the present settings stay.
    if (version == 0)
        return filer->filerStatus();
    // Everything is read into locals first, so a filer that fails midway leaves the style's own
    // fields unchanged.
    double width = 0.0;
    AcDbHardPointerId textStyle;
    double titleHeight = 0.0;
    double titleTextHeight = 0.0;
    AcDbHardPointerId titleTextStyle;
    AcGeVector3d direction;
    filer->readDouble(&width);
    filer->readHardPointerId(&textStyle);
    filer->readDouble(&titleHeight);
    filer->readDouble(&titleTextHeight);
    filer->readHardPointerId(&titleTextStyle);
    const CString content = vdstReadString(filer);
    filer->readVector3d(&direction);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    m_width = width;
    m_textStyle = textStyle;
    m_titleHeight = titleHeight;
    m_titleTextHeight = titleTextHeight;
    m_titleTextStyle = titleTextStyle;
    m_titleTextContent = content;
    m_titleTextDirection = direction;
    // Layouts registered before the read still hold the old text style and are brought into line,
    // as setTextStyle does.
    for (VdRsLabelLayout* layout : m_layouts)
        layout->textStyle().setValue(m_textStyle);
    return filer->filerStatus();
}
