/*
 * Draws the column of a borehole view that shows the layers one by one, and files its style. For
 * each layer whose element opens, drawColumn lays down a filled background, the hatches of the
 * main and included soils, a recorded outline and a label, each under its own display component.
 * The label's text and position come from two static callbacks, which cannot see the style or the
 * layer, so drawLabel is handed a file-wide state along with the layer's own values. The callbacks
 * work only while that state names a layer. The anchor numbers and value names registered in
 * connectToLayout must match those the callbacks answer to.
 */
#include "VdDbGeologyBoreholeViewColumnStyleElement.h"

#include "VdDbGeologyBorehole.h"
#include "VdDbGeologyBoreholeView.h"
#include "VdDbGeologyClassGeoindex.h"
#include "VdDbGeologyClassGround.h"
#include "VdDbGeologyElement.h"
#include "VdGoConstants.h"
#include "VdRsDisplayStyle.h"
#include "VdRsGeologyBoreholeElement.h"
#include "VdRsGeologyBoreholeViewColumn.h"
#include "VdRsLabelEntityText.h"
#include "VdStFeatureData.h"
#include "vdgoFunctions.h"
#include "vdgoRegistration.h"
#include "vdutFormat.h"

#include "db/AcCmColor.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGeBoundBlock2d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "mfc/COleVariant.h"
#include "rx/AcRxMembers.h"

#include <cmath>

VD_ACRX_DEFINE_DESC(VdDbGeologyBoreholeViewColumnStyleElement)
VD_ACRX_DEFINE_RXINIT(VdDbGeologyBoreholeViewColumnStyleElement, VdDbGeologyBoreholeViewColumnStyle, 29, 6, 0,
                      []() -> AcRxObject* { return new VdDbGeologyBoreholeViewColumnStyleElement(); },
                      ACRX_T("VDDBGEOLOGYBOREHOLEVIEWCOLUMNSTYLEELEMENT"), VDGO_APP_TEXT(L"Стиль колонки ИГЭ"))

namespace vdDbGeologyBoreholeViewColumnStyleElement
{
// Shared by the constructor and dwgInFields, so a component added while reading an older style
// gets the same name as in a new one.
const wchar_t* const kBackground = L"Подложка элемента";

// The layer being labelled and its rectangle: left, centre, right, top, middle, bottom.
struct LabelState
{
    // Null means that no label is being drawn, and both callbacks then return 0. The state only
    // points at the borehole's record and does not own it.
    const VdRsGeologyBoreholeElement* record = nullptr;
    double x1 = 0.0, xm = 0.0, x2 = 0.0, yt = 0.0, ym = 0.0, yb = 0.0;
};
// One state serves all styles of this class, so labels have to be drawn one at a time.
LabelState g_state;

// 1-based position of the first layer whose top equals the record's top (exactly).
int orderOf(const VdRsGeologyBoreholeElement* record)
{
    const VdDbGeologyBorehole* borehole = record->ownerBorehole();
    if (borehole == nullptr)
        return 0;
    // Exact comparison of doubles works here because the same getter is called on the records of
    // the same borehole, so a record equals at least itself. Layers sharing a top share a number:
    // with tops 100, 98 and 98 the third layer gets 2. The result 0 means that the record has no
    // borehole or was not found in it.
    const double top = record->elevationUpperAbsolute();
    for (int i = 0; i < borehole->elementCount(); ++i)
        if (borehole->elementAt(i)->elevationUpperAbsolute() == top)
            return i + 1;
    return 0;
}
} // namespace vdDbGeologyBoreholeViewColumnStyleElement

VdDbGeologyBoreholeViewColumnStyleElement::VdDbGeologyBoreholeViewColumnStyleElement()
{
    setWidth(60.0);
    setTitleTextContent(g_strColumnTypeElement);
    // The order fixes the positions: after the base's three components these become 3 to 6, which
    // makes seven in all, the count dwgInFields expects.
    for (const wchar_t* name : {L"Границы элемента", L"Подпись элемента", L"Штриховка элемента",
                                vdDbGeologyBoreholeViewColumnStyleElement::kBackground})
        appendComponent(name);
    // Binds the still empty layout to the callbacks, so labels added to it later, by createDefault
    // or by reading a file, can resolve their values and anchors.
    connectToLayout(&m_layoutLabel, L"Подпись элемента");
}

// Only the base is constructed here; the assignment copies the rest and also connects the new
// object's layout, so that step is not repeated.
VdDbGeologyBoreholeViewColumnStyleElement::VdDbGeologyBoreholeViewColumnStyleElement(
    const VdDbGeologyBoreholeViewColumnStyleElement& source)
    : VdDbGeologyBoreholeViewColumnStyle()
{
    *this = source;
}

VdDbGeologyBoreholeViewColumnStyleElement& VdDbGeologyBoreholeViewColumnStyleElement::operator=(
    const VdDbGeologyBoreholeViewColumnStyleElement& source)
{
    if (this == &source)
        return *this;
    assertWriteEnabled();
    VdDbGeologyBoreholeViewColumnStyle::operator=(source);
    m_useClassGroundColor = source.m_useClassGroundColor;
    m_layoutLabel = source.m_layoutLabel;
    // Connected again after the copy, so that the layout is registered with this class's callbacks
    // whatever the assignment brought over.
    connectToLayout(&m_layoutLabel, L"Подпись элемента");
    return *this;
}

VdDbGeologyBoreholeViewColumnStyleElement::~VdDbGeologyBoreholeViewColumnStyleElement() = default;

// Declares to the label layout what a label of this column may refer to: sixteen named values,
// each with the kind that governs its formatting, and nine anchor points. A new value name needs a
// branch in layout_FeatureGetValue as well.
void VdDbGeologyBoreholeViewColumnStyleElement::connectToLayout(VdRsLabelLayout* layout,
                                                                const CString& caption)
{
    VdStFeatureData& data =
        registerLayout(layout, caption, &VdDbGeologyBoreholeViewColumnStyleElement::layout_FeatureGetLocation,
                       &VdDbGeologyBoreholeViewColumnStyleElement::layout_FeatureGetValue,
                       {{VdSt::kValueString, g_strElementColumnName},
                        {VdSt::kValueString, g_strElementColumnDescription},
                        {VdSt::kValueDistance, g_strElementColumnPower},
                        {VdSt::kValueInteger, g_strElementColumnOrder},
                        {VdSt::kValueElevation, g_strElementColumnTopAbsolute},
                        {VdSt::kValueElevation, g_strElementColumnTopRelative},
                        {VdSt::kValueElevation, g_strElementColumnBottomAbsolute},
                        {VdSt::kValueElevation, g_strElementColumnBottomRelative},
                        {VdSt::kValueString, g_strElementColumnMainSoilName},
                        {VdSt::kValueString, g_strElementColumnMainSoilDescription},
                        {VdSt::kValueString, g_strElementColumnInclusionName},
                        {VdSt::kValueString, g_strElementColumnInclusionDescription},
                        {VdSt::kValueString, g_strElementColumnConsistency},
                        {VdSt::kValueString, g_strElementColumnGeoindexName},
                        {VdSt::kValueString, g_strElementColumnGeoindexDescription},
                        {VdSt::kValueString, g_strElementColumnGeoindexIndex}});
    // Row by row from the top, left to right within a row. layout_FeatureGetLocation computes the
    // point from this order, so the names cannot be rearranged on their own.
    const wchar_t* const anchors[9] = {L"Вверх влево",    L"Вверх по центру",    L"Вверх вправо",
                                       L"Середина влево", L"Середина по центру", L"Середина вправо",
                                       L"Вниз влево",     L"Вниз по центру",     L"Вниз вправо"};
    // Numbers the anchors 10 to 18. Labels refer to an anchor by its number, as createDefault does
    // with 10 for the top left corner.
    for (unsigned long i = 0; i < 9; ++i)
        data.locationAppend(anchors[i], 10 + i);
}

VdRsDisplayStyle* VdDbGeologyBoreholeViewColumnStyleElement::displayBorder() const
{
    return displayComponent(kDisplayBorder);
}

VdRsDisplayStyle* VdDbGeologyBoreholeViewColumnStyleElement::displayLabel() const
{
    return displayComponent(kDisplayLabel);
}

VdRsDisplayStyle* VdDbGeologyBoreholeViewColumnStyleElement::displayHatch() const
{
    return displayComponent(kDisplayHatch);
}

VdRsDisplayStyle* VdDbGeologyBoreholeViewColumnStyleElement::displayBackground() const
{
    return displayComponent(kDisplayBackground);
}

VdRsLabelLayout& VdDbGeologyBoreholeViewColumnStyleElement::layoutLabel()
{
    return m_layoutLabel;
}

int VdDbGeologyBoreholeViewColumnStyleElement::useClassGroundColor() const
{
    assertReadEnabled();
    return m_useClassGroundColor;
}

void VdDbGeologyBoreholeViewColumnStyleElement::setUseClassGroundColor(int use)
{
    assertWriteEnabled();
    m_useClassGroundColor = use;
}

AcRxObject* VdDbGeologyBoreholeViewColumnStyleElement::clone() const
{
    assertReadEnabled();
    return new VdDbGeologyBoreholeViewColumnStyleElement(*this);
}

Acad::ErrorStatus VdDbGeologyBoreholeViewColumnStyleElement::copyFrom(const AcRxObject* source)
{
    return copyFromSameClass(*this, source);
}

// Builds the standard label: the element's name, the main soil's name and the layer's thickness,
// on three lines. The texts are tokens, replaced by each layer's values when the label is drawn.
void VdDbGeologyBoreholeViewColumnStyleElement::createDefault()
{
    assertWriteEnabled();
    // Clears earlier labels first, so a second call does not leave two copies of the default text.
    m_layoutLabel.removeAll();
    // The casts are needed because the strings go through a variable argument list, where a string
    // object must be passed as a plain character pointer. The temporaries live until the whole
    // call has finished.
    const CString contents =
        vdutStringFormat(L"%s\n%s\nМощность: %s", static_cast<const wchar_t*>(token(VdSt::kValueString, g_strElementColumnName)),
                         static_cast<const wchar_t*>(token(VdSt::kValueString, g_strElementColumnMainSoilName)),
                         static_cast<const wchar_t*>(token(VdSt::kValueDistance, g_strElementColumnPower)));
    // Anchor 10 together with the top left attachment makes the text hang down and to the right
    // from the layer's upper left corner. The mask and frame are set only if a text was really
    // created.
    if (VdRsLabelEntityText* text = appendText(m_layoutLabel, L"ИГЭ (Текст)", contents, 10, 2.0, 2.0, -2.0,
                                               VdSt::kTextAttachmentTopLeft);
        text != nullptr)
    {
        text->maskVisibility() = 1;
        text->borderVisibility() = 1;
        text->borderGap() = 1.0;
    }
}

int VdDbGeologyBoreholeViewColumnStyleElement::drawColumn(AcGiWorldDraw* draw, VdDbGeologyBoreholeView* view,
                                                          VdDbGeologyBorehole* borehole,
                                                          VdRsGeologyBoreholeViewColumn* column, int& marker,
                                                          AcGePoint2dArray& segmentStarts,
                                                          AcGePoint2dArray& segmentEnds) const
{
    using namespace vdDbGeologyBoreholeViewColumnStyleElement;
    assertReadEnabled();
    if (isView2D(draw) == 0)
        return 0;
    // The column's box gives only the horizontal limits; the vertical ones come from each layer's
    // elevations.
    const AcGeBoundBlock2d box = column->acadBound();
    AcGePoint2d minimum;
    AcGePoint2d maximum;
    box.getMinMaxPoints(minimum, maximum);
    const double x1 = minimum.x;
    const double x2 = maximum.x;
    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    VdRsDisplayStyle* border = displayBorder();
    VdRsDisplayStyle* label = displayLabel();
    VdRsDisplayStyle* hatch = displayHatch();
    VdRsDisplayStyle* background = displayBackground();

    for (int i = 0; i < borehole->elementCount(); ++i)
    {
        const VdRsGeologyBoreholeElement* record = borehole->elementAt(i);
        AcDbObjectPointer<VdDbGeologyElement> element(record->elementId(), AcDb::kForRead);
        // A layer without a readable element is left out entirely, outline and label included, and
        // its place in the column stays empty.
        if (element.openStatus() != Acad::eOk)
            continue;
        const double upper = record->elevationUpperAbsolute();
        const double yt = view->transElevationToAcad(upper);
        // The bottom is derived from the top and the thickness: a top of 120 and a power of 4.5
        // give a bottom of 115.5, and each elevation is converted to drawing Y separately.
        const double yb = view->transElevationToAcad(upper - record->power());

        AcCmColor mainColor;
        AcCmColor includeColor;
        AcCmColor fillColor;
        // With the flag at 1 the colours come from the element through vdgoGetElementColors.
        // Otherwise the background component colours the fill, and the hatch component colours
        // both soils alike.
        if (m_useClassGroundColor == 1)
            vdgoGetElementColors(element.object(), mainColor, includeColor, fillColor, draw);
        else
        {
            fillColor = background->color();
            mainColor = hatch->color();
            includeColor = mainColor;
        }

        // The fill goes first so that the hatches, the outline and the label lie on top of it.
        if (background->visibleForDraw(view) != 0)
        {
            traits.setTrueColor(fillColor.entityColor());
            // The corners run around the rectangle from the bottom left: up, across and down.
            // Listing them crosswise would give a twisted shape.
            const AcGePoint2d corners[4] = {{x1, yb}, {x1, yt}, {x2, yt}, {x2, yb}};
            drawFilledShell(draw, corners, 4);
            // Traits stay in force for whatever is drawn next, so filling is switched off before
            // the hatches and the outline.
            traits.setFillType(kAcGiFillNever);
        }

        if (hatch->visibleForDraw(view) != 0)
        {
            // Pairs each soil with its colour, so both go through the same code. The main soil
            // comes first and the inclusion is hatched over it in the same rectangle.
            const struct
            {
                AcDbObjectId id;
                const AcCmColor* color;
            } grounds[2] = {{element->groundMain(), &mainColor}, {element->groundInclude(), &includeColor}};
            for (const auto& ground : grounds)
            {
                AcDbObjectPointer<VdDbGeologyClassGround> soil(ground.id, AcDb::kForRead);
                // Also covers an element without an inclusion: a null id does not open, and only
                // that hatch is left out.
                if (soil.openStatus() != Acad::eOk)
                    continue;
                // The pattern, angle and scale belong to the soil class, not to this style; the
                // style's hatch component gives the display settings, and the colour chosen above
                // is passed separately.
                drawHatch(draw, view, hatch, AcDbHatch::kPolyline, x1, yb, x2, yt, soil->hatchMainAngle(),
                          soil->hatchMainScale(), AcDbHatch::kPreDefined, soil->hatchMainName(), ground.color);
            }
        }

        if (border->visibleForDraw(view) != 0)
        {
            // Sets the traits anew, since the fill colour of the background would otherwise carry
            // over to the outline.
            border->setSubEntityTraits(&traits, view);
            drawRecordedBox(draw, x1, yb, x2, yt, marker, segmentStarts, segmentEnds);
        }

        if (label->visibleForDraw(view) != 0)
        {
            // Collected in a local first, then handed over together with g_state, through which
            // the callbacks see it during the label's drawing.
            LabelState state;
            state.record = record;
            state.x1 = x1;
            state.x2 = x2;
            // Halfway between the edges: x1 = 10 and x2 = 70 give 40. The middle height is found
            // the same way from the bottom, so yb = 5 and yt = 20 give 12.5.
            state.xm = x1 + std::fabs(x2 - x1) * 0.5;
            state.yt = yt;
            state.yb = yb;
            state.ym = yb + std::fabs(yt - yb) * 0.5;
            drawLabel(draw, view, m_layoutLabel, g_state, state);
        }
    }
    return 1;
}

// Turns an anchor number into a corner, edge centre or middle of the current layer's rectangle.
// Returns 0 and leaves the point alone when no label is being drawn or the number is not one of 10
// to 18.
int VdDbGeologyBoreholeViewColumnStyleElement::layout_FeatureGetLocation(unsigned long anchor, AcGePoint2d& point,
                                                                         const VdRsLabelEntity* /*entity*/)
{
    const auto& s = vdDbGeologyBoreholeViewColumnStyleElement::g_state;
    if (s.record == nullptr || anchor < 10 || anchor > 18)
        return 0;
    const double xs[3] = {s.x1, s.xm, s.x2};
    const double ys[3] = {s.yt, s.ym, s.yb};
    // The remainder by 3 picks the column and the quotient picks the row. Anchor 15 gives k = 5,
    // so x comes from index 2 (right) and y from index 1 (middle), which is the sixth name
    // registered in connectToLayout.
    const unsigned long k = anchor - 10;
    point.set(xs[k % 3], ys[k / 3]);
    return 1;
}

// Looks up one named value for the layer held in g_state. The element, its main soil and its
// geoindex are opened before the name is examined, so if one of them does not open, no value is
// given for any name, even one that needs only the record.
int VdDbGeologyBoreholeViewColumnStyleElement::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                                      const VdStValue* /*format*/)
{
    const auto& s = vdDbGeologyBoreholeViewColumnStyleElement::g_state;
    const VdRsGeologyBoreholeElement* record = s.record;
    if (record == nullptr)
        return 0;
    AcDbObjectPointer<VdDbGeologyElement> element(record->elementId(), AcDb::kForRead);
    if (element.openStatus() != Acad::eOk)
        return 0;
    AcDbObjectPointer<VdDbGeologyClassGround> main(element->groundMain(), AcDb::kForRead);
    if (main.openStatus() != Acad::eOk)
        return 0;
    // An element may have no inclusion, which is not an error here; only an inclusion that is set
    // but does not open stops the lookup.
    const bool hasInclude = !element->groundInclude().isNull();
    AcDbObjectPointer<VdDbGeologyClassGround> include;
    if (hasInclude && include.open(element->groundInclude(), AcDb::kForRead) != Acad::eOk)
        return 0;
    AcDbObjectPointer<VdDbGeologyClassGeoindex> geoindex(element->geoindex(), AcDb::kForRead);
    if (geoindex.openStatus() != Acad::eOk)
        return 0;

    if (name == g_strElementColumnName)
        value = COleVariant(element->name());
    else if (name == g_strElementColumnDescription)
        value = COleVariant(element->description());
    else if (name == g_strElementColumnPower)
        value = COleVariant(record->power());
    else if (name == g_strElementColumnOrder)
        value = COleVariant(static_cast<LONG>(vdDbGeologyBoreholeViewColumnStyleElement::orderOf(record)));
    else if (name == g_strElementColumnTopAbsolute)
        value = COleVariant(record->elevationUpperAbsolute());
    else if (name == g_strElementColumnTopRelative)
        value = COleVariant(record->elevationUpperRelative());
    else if (name == g_strElementColumnBottomAbsolute)
        value = COleVariant(record->elevationBottomAbsolute());
    else if (name == g_strElementColumnBottomRelative)
        value = COleVariant(record->elevationBottomRelative());
    else if (name == g_strElementColumnMainSoilName)
        value = COleVariant(main->name());
    else if (name == g_strElementColumnMainSoilDescription)
        value = COleVariant(main->description());
    else if (name == g_strElementColumnInclusionName)
    {
        // Without an inclusion the pointer was never opened and must not be dereferenced, so the
        // label gets no value.
        if (!hasInclude)
            return 0;
        value = COleVariant(include->name());
    }
    else if (name == g_strElementColumnInclusionDescription)
    {
        if (!hasInclude)
            return 0;
        value = COleVariant(include->description());
    }
    else if (name == g_strElementColumnConsistency)
        value = COleVariant(vdgoConsistencyTypeString(element->consistency()));
    else if (name == g_strElementColumnGeoindexName)
        value = COleVariant(geoindex->name());
    else if (name == g_strElementColumnGeoindexDescription)
        value = COleVariant(geoindex->description());
    else if (name == g_strElementColumnGeoindexIndex)
        value = COleVariant(geoindex->indexFormat());
    return 1;
}

// Writes the base part with the version, then the flag, then the layout. dwgInFields reads in
// exactly this order, so a new field needs a higher version and a place after the layout.
Acad::ErrorStatus VdDbGeologyBoreholeViewColumnStyleElement::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = writeColumnStyleFields(filer, kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeBoolean(m_useClassGroundColor != 0);
    if (const Acad::ErrorStatus es = m_layoutLabel.dwgOutFields(filer); es != Acad::eOk)
        return es;
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbGeologyBoreholeViewColumnStyleElement::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    // The base part is read directly, not through the combined reader the consistency style uses,
    // because the component list may have to be completed before its size is checked.
    if (const Acad::ErrorStatus es = VdDbGeologyBoreholeViewColumnStyle::dwgInFields(filer); es != Acad::eOk)
        return es;
    // A style stored before the background component existed has six plan components.
    if (displayStyle2dCount() == kComponentCount - 1)
        appendComponent(vdDbGeologyBoreholeViewColumnStyleElement::kBackground);
    Adesk::UInt32 version = 0;
    // The check comes after the background has been added, so a stored list of six has already
    // grown to the expected seven.
    if (const Acad::ErrorStatus es =
            checkCountsAndReadVersion(filer, kComponentCount, 0, kCurrentVersionNumber, version);
        es != Acad::eOk)
        return es;
    // Version 0 stored neither the flag nor the layout, so both keep what the object already had.
    if (version == 0)
        return filer->filerStatus();
    Adesk::Boolean use = false;
    if (const Acad::ErrorStatus es = filer->readBoolean(&use); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = m_layoutLabel.dwgInFields(filer); es != Acad::eOk)
        return es;
    // The flag is taken over only after everything has been read without error; a failed read
    // leaves its old value in place, though the layout may already have changed.
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    m_useClassGroundColor = use ? 1 : 0;
    return filer->filerStatus();
}
