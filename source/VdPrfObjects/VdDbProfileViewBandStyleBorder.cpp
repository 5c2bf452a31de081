// The frame of a band, the title block left of it and the title text, drawn by the band style
// base before each kind draws the band's contents.

#include "VdDbProfileViewBandStyle.h"

#include "VdDbProfileView.h"
#include "VdRsDisplayStyle.h"
#include "VdRsProfileViewBand.h"
#include "VdStValue.h"
#include "vdstDrawFunctions.h"
#include "vdstValueFunctions.h"

#include "db/AcDbMText.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "mfc/COleVariant.h"

#include <algorithm>

namespace vdDbProfileViewBandStyleBorder
{
// These strings are lookup keys as well as captions: connectToTitleData registers them and
// layout_FeatureGetValue compares against them, so both must use the same constants.
const wchar_t* const kBandType = L"Тип полоски";
const wchar_t* const kBandDescription = L"Описание полоски";
const wchar_t* const kBandStyle = L"Стиль полоски";

// How much narrower than the title block the title's text wraps.
constexpr double kTitleTextMargin = 4.0;
} // namespace vdDbProfileViewBandStyleBorder

void VdDbProfileViewBandStyle::connectToTitleData(VdStFeatureData& data)
{
    using namespace vdDbProfileViewBandStyleBorder;
    data.removeAll();
    // The callback is a static function without an object, which is why the band and the style
    // reach it through layout_data.
    data.setFeatureGetValueFunc(&VdDbProfileViewBandStyle::layout_FeatureGetValue);
    appendValue(data, VdSt::kValueString, kBandType);
    appendValue(data, VdSt::kValueString, kBandDescription);
    appendValue(data, VdSt::kValueString, kBandStyle);
}

int VdDbProfileViewBandStyle::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                     const VdStValue* /*format*/)
{
    using namespace vdDbProfileViewBandStyleBorder;
    const LayoutData& d = layout_data;
    if (name == kBandType || name == kBandDescription)
    {
        // Each branch tests only the pointer it needs, so the style name can be answered even when
        // no band is set.
        if (d.band == nullptr)
            return 0;
        value = COleVariant(name == kBandType ? d.band->typeString() : d.band->description());
        return 1;
    }
    if (name == kBandStyle)
    {
        if (d.style == nullptr)
            return 0;
        value = COleVariant(d.style->name());
        return 1;
    }
    return 1;
}

void VdDbProfileViewBandStyle::drawBandBorder(AcGiWorldDraw* worldDraw, VdDbProfileView* view,
                                              VdRsProfileViewBand* band, const AcGePoint2d& p1,
                                              const AcGePoint2d& p2, int& marker,
                                              AcArray<AcGePoint2d>& segmentStarts,
                                              AcArray<AcGePoint2d>& segmentEnds) const
{
    using namespace vdDbProfileViewBandStyleBorder;
    assertReadEnabled();
    // Leaving here changes neither the marker nor the segment lists, so the caller's numbering
    // stays intact.
    if (isView2D(worldDraw) == 0)
        return;
    AcGiSubEntityTraits& traits = worldDraw->subEntityTraits();

    // The frame: four selectable sides, the segment of marker m at index m - 1 of the lists.
    if (VdRsDisplayStyle* frame = displayBandBorder(); frame != nullptr && frame->visibleForDraw(view) != 0)
    {
        frame->setSubEntityTraits(&traits, view);
        // The first corner is repeated at the end so that four steps close the rectangle: lower
        // left, upper left, upper right, lower right and back.
        const AcGePoint2d corners[5] = {p1, AcGePoint2d(p1.x, p2.y), p2, AcGePoint2d(p2.x, p1.y), p1};
        for (int i = 0; i < 4; ++i)
        {
            // Marker and lists advance together. Entering with marker 1 and empty lists, the sides
            // take markers 1 to 4 at indexes 0 to 3 and the marker leaves as 5. A hidden frame
            // moves neither, so the rule index = marker - 1 holds for what is drawn next.
            traits.setSelectionMarker(marker++);
            segmentStarts.append(corners[i]);
            segmentEnds.append(corners[i + 1]);
            drawLine(worldDraw, corners[i], corners[i + 1]);
        }
    }

    // Measured leftwards from the band: with p1.x = 100, offset 5 and width 80 the block runs from
    // 15 to 95. The title text needs these values too, even when the border is hidden.
    const double right = p1.x - m_titleOffset;
    const double left = right - m_titleWidth;
    if (VdRsDisplayStyle* border = displayTitleBorder(); border != nullptr && border->visibleForDraw(view) != 0)
    {
        border->setSubEntityTraits(&traits, view);
        const AcGePoint2d corners[5] = {AcGePoint2d(left, p1.y), AcGePoint2d(left, p2.y), AcGePoint2d(right, p2.y),
                                        AcGePoint2d(right, p1.y), AcGePoint2d(left, p1.y)};
        // These sides get no markers of their own and are not added to the segment lists.
        for (int i = 0; i < 4; ++i)
            drawLine(worldDraw, corners[i], corners[i + 1]);
    }

    VdRsDisplayStyle* textComponent = displayTitleText();
    if (textComponent == nullptr || textComponent->visibleForDraw(view) == 0)
        return;
    const int attachment = m_titleTextAttachmentType;
    AcDbMText text;
    // The defaults go in first so that the style, height and width set below take precedence; a
    // null title style leaves the default one.
    if (view != nullptr && view->database() != nullptr)
        text.setDatabaseDefaults(view->database());
    if (!m_titleTextStyle.isNull())
        text.setTextStyle(m_titleTextStyle);
    text.setTextHeight(m_titleTextHeight);
    // A block 80 wide wraps its text at 76. A block narrower than the margin would give a negative
    // width, so it is raised to 0.
    text.setWidth(std::max(0.0, m_titleWidth - kTitleTextMargin));
    // The stored numbers start at 0 and the attachment points of AcDbMText at 1, so 4 becomes 5,
    // middle centre.
    text.setAttachment(static_cast<AcDbMText::AttachmentPoint>(attachment + 1));
    const int column = attachment % 3;
    const int row = attachment / 3;
    const double o = m_titleTextOffset;
    const double top = std::max(p1.y, p2.y);
    // The inset always points inwards. Column 0 gives left + o, column 2 gives the right edge - o,
    // and in column 1 it cancels out. Rows work alike, downwards from the top: with height 8 and
    // inset 1, row 0 lies at top - 1, row 1 at top - 4 and row 2 at top - 7.
    const double x = left + column * m_titleWidth * 0.5 - (column - 1) * o;
    const double y = top - row * m_height * 0.5 + (row - 1) * o;
    text.setLocation(AcGePoint3d(x, y, 0.0));
    textComponent->setSubEntityTraits(&traits, view);

    VdStFeatureData data;
    connectToTitleData(data);
    // The title's tokens read the band and this style; neither is kept past the drawing.
    LayoutDataScope<LayoutData> scope(layout_data);
    // Both pointers must be set before the contents are resolved below, because the callback
    // answers 0 for a null one. The context is static and shared by all band styles, so it serves
    // one title at a time.
    layout_data.band = band;
    layout_data.style = this;
    text.setContents(vdstContentToDisplay(m_titleTextContent, &data));
    vdstDrawMText(worldDraw, &text);
}
