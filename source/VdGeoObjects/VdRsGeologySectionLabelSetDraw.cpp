// The drawing of a geological section's point labels and of its generated labels.
#include "VdRsGeologySectionLabelSet.h"

#include "VdDbBaseView.h"
#include "VdDbGeologyElement.h"
#include "VdDbGeologySection.h"
#include "VdDbGeologySectionStyle.h"
#include "VdDbLabelStyle.h"
#include "VdGoConstants.h"
#include "VdRsGeologySectionLabel.h"
#include "VdRsLabelLayout.h"
#include "VdStFeatureData.h"
#include "VdStPropertyBoolean.h"
#include "vdstValueFunctions.h"

#include "db/AcDbObjectPointer.h"
#include "ge/AcGeBoundBlock2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "mfc/COleVariant.h"

// One instance serves every set, because the style callbacks are static functions that receive no
// set or section: generateLabels fills it, and the location and value callbacks read it. Until a
// first label is published, label is null and those two callbacks answer 0.
VdRsGeologySectionLabelSet::LayoutData VdRsGeologySectionLabelSet::layout_data;

namespace vdRsGeologySectionLabelSetDraw
{
// Used both to register the value with the style and to recognise it in layout_FeatureGetValue; if
// the two texts differed, the request would go unanswered.
constexpr const wchar_t* kElementName = L"Номер ИГЭ";
} // namespace vdRsGeologySectionLabelSetDraw

// Walks the list in order and, for each label that passes the filters, publishes it in
// layout_data, connects the callbacks to its style, draws it and disconnects them again. View,
// section and label must all be in layout_data before drawLabel, since the callbacks have no other
// source for them.
void VdRsGeologySectionLabelSet::generateLabels(AcGiWorldDraw* draw, const VdDbGeologySection* section,
                                                VdDbBaseView* view) const
{
    layout_data.view = view;
    layout_data.section = section;
    assertReadEnabled();
    if (draw == nullptr || view == nullptr)
        return;
    const AcGeBoundBlock2d bound = view->bound();
    // The index counts skipped labels too. With three labels and the middle one hidden, the
    // markers are -1 and -3, and a marker m leads back to index -m - 1: -3 gives 2.
    for (int i = 0; i < m_labels.length(); ++i)
    {
        const VdRsGeologySectionLabel* label = m_labels[i];
        // The bound is compared with the label's point as stored, before transToAcadForGeology is
        // applied. The leader point plays no part: a label with only its leader point inside the
        // bound is skipped.
        if (label == nullptr || label->visibility() == 0 || !bound.contains(label->positionSE()))
            continue;
        layout_data.label = label;
        // Opened anew for each label, since each one names its own style. The smart pointer closes
        // the style at the end of the pass, also when the pass ends early through continue.
        AcDbObjectPointer<VdDbLabelStyle> style(label->styleId(), AcDb::kForRead);
        if (style.openStatus() != Acad::eOk || style->visibility() == 0)
            continue; // a label style that does not open or is hidden: that label is left out
        // Marker -(i + 1) for label i, whether the labels before it were drawn or not.
        draw->subEntityTraits().setSelectionMarker(-(i + 1));
        connectToLabelStylePoint(style.object());
        const_cast<VdRsGeologySectionLabel*>(label)->drawLabel(draw, style.object(), view);
        // Done while the style is still open, so that callbacks relying on layout_data do not stay
        // behind in a style that may be used for other drawing.
        disconnectFromLabelStyle(style.object());
    }
}

void VdRsGeologySectionLabelSet::drawAll(AcGiWorldDraw* draw, const VdDbGeologySection* section, VdDbBaseView* view,
                                         const VdDbProfile* /*profile*/) const
{
    generateLabels(draw, section, view);
}

void VdRsGeologySectionLabelSet::drawGenerator(AcGiWorldDraw* draw, const VdDbGeologySection* section,
                                               VdDbBaseView* view, VdRsGeologySectionGenerator::GeneratorType type,
                                               const AcDbObjectId& labelStyleId) const
{
    // A local generator without an owner, gone when the call returns. Its type and label style are
    // set before generateLabels, which takes neither as an argument.
    VdRsGeologySectionGenerator generator(nullptr);
    generator.setGeneratorType(type, labelStyleId);
    generator.generateLabels(draw, section, view);
}

void VdRsGeologySectionLabelSet::drawGeneratorSectionBorehole(AcGiWorldDraw* draw, const VdDbGeologySection* section,
                                                              VdDbBaseView* view) const
{
    assertReadEnabled();
    // Tested here because the section is dereferenced for its style; the other kinds only pass the
    // pointer on to the generator.
    if (section == nullptr)
        return;
    AcDbObjectPointer<VdDbGeologySectionStyle> style(section->styleId(), AcDb::kForRead);
    if (style.openStatus() != Acad::eOk)
        return; // a section style that does not open: no borehole labels
    // The style pointer lives until the function returns, so the section style remains open for
    // the whole drawing of the borehole labels.
    drawGenerator(draw, section, view, VdRsGeologySectionGenerator::kGeneratorBorehole, style->boreholeLabelStyle());
}

void VdRsGeologySectionLabelSet::drawGeneratorSectionProbe(AcGiWorldDraw* draw, const VdDbGeologySection* section,
                                                           VdDbBaseView* view, const AcDbObjectId& labelStyleId) const
{
    assertReadEnabled();
    drawGenerator(draw, section, view, VdRsGeologySectionGenerator::kGeneratorProbe, labelStyleId);
}

void VdRsGeologySectionLabelSet::drawGeneratorSectionAquifer(AcGiWorldDraw* draw, const VdDbGeologySection* section,
                                                             VdDbBaseView* view, const AcDbObjectId& labelStyleId) const
{
    assertReadEnabled();
    drawGenerator(draw, section, view, VdRsGeologySectionGenerator::kGeneratorAquifer, labelStyleId);
}

void VdRsGeologySectionLabelSet::drawGeneratorSectionElementUpper(AcGiWorldDraw* draw,
                                                                  const VdDbGeologySection* section, VdDbBaseView* view,
                                                                  const AcDbObjectId& labelStyleId) const
{
    assertReadEnabled();
    drawGenerator(draw, section, view, VdRsGeologySectionGenerator::kGeneratorElementUpper, labelStyleId);
}

void VdRsGeologySectionLabelSet::drawGeneratorSectionElementBottom(AcGiWorldDraw* draw,
                                                                   const VdDbGeologySection* section, VdDbBaseView* view,
                                                                   const AcDbObjectId& labelStyleId) const
{
    assertReadEnabled();
    drawGenerator(draw, section, view, VdRsGeologySectionGenerator::kGeneratorElementBottom, labelStyleId);
}

void VdRsGeologySectionLabelSet::drawGeneratorSectionElement(AcGiWorldDraw* draw, const VdDbGeologySection* section,
                                                             VdDbBaseView* view, const AcDbObjectId& labelStyleId,
                                                             VdRsGeologySectionGenerator::GeneratorType type) const
{
    assertReadEnabled();
    // The caller's type goes through unchecked and unchanged, unlike in the variants above, which
    // each fix their own.
    drawGenerator(draw, section, view, type, labelStyleId);
}

void VdRsGeologySectionLabelSet::connectToLabelStylePoint(VdDbLabelStyle* style)
{
    if (style == nullptr)
        return;
    VdStFeatureData& data = style->layout().featureData();
    // Comes first, because it clears the feature data that the lines below fill. It also keeps a
    // repeated connection from listing the same values twice.
    data.removeAll();
    data.setFeatureGetLocationFunc(&VdRsGeologySectionLabelSet::layout_FeatureGetLocation);
    data.setFeatureGetValueFunc(&VdRsGeologySectionLabelSet::layout_FeatureGetValue);
    data.setFeatureGetDirectionFunc(&VdRsGeologySectionLabelSet::layout_FeatureGetDirection);
    const struct
    {
        VdSt::ValueType type;
        const wchar_t* name;
    } values[] = {{VdSt::kValueString, vdRsGeologySectionLabelSetDraw::kElementName},
                  {VdSt::kValueString, g_strSectionElementDescription},
                  {VdSt::kValueDouble, g_strSectionElementPower},
                  {VdSt::kValueElevation, g_strSectionElementBottomAbsolute},
                  {VdSt::kValueElevation, g_strSectionElementTopAbsolute}};
    // Registers each name with a default value of its type. Of the five, layout_FeatureGetValue
    // answers the first two; for the other three it returns 0 and leaves the caller's value alone.
    for (const auto& value : values)
        data.valueAppend(vdstDefaultValue(value.type, value.name, nullptr), 1);
    // Only the labelled point is listed as a location; layout_FeatureGetLocation also resolves the
    // leader anchor when asked for it.
    data.locationAppend(g_strSectionElementLocation, VdRsGeologySectionGenerator::kAnchorElement);
}

void VdRsGeologySectionLabelSet::disconnectFromLabelStyle(VdDbLabelStyle* style)
{
    if (style != nullptr)
        style->layout().featureData().removeAll();
}

int VdRsGeologySectionLabelSet::layout_FeatureGetLocation(unsigned long location, AcGePoint2d& point,
                                                          const VdRsLabelEntity* /*entity*/)
{
    const VdRsGeologySectionLabel* label = layout_data.label;
    if (label == nullptr || layout_data.view == nullptr)
        return 0;
    // Any other location code leaves the point as the caller passed it, and the result is still 1.
    if (location == VdRsGeologySectionGenerator::kAnchorElement ||
        location == VdRsGeologySectionGenerator::kAnchorElementLeader)
    {
        const AcGePoint2d at = location == VdRsGeologySectionGenerator::kAnchorElement ? label->positionSE()
                                                                                      : label->positionSEoffset();
        // Both anchors are kept in section coordinates and converted on each request, so they
        // follow the view's current transform. The z of the placed point is dropped.
        const AcGePoint3d placed = layout_data.view->transToAcadForGeology(at);
        point.set(placed.x, placed.y);
    }
    return 1;
}

int VdRsGeologySectionLabelSet::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                       const VdStValue* /*format*/)
{
    const VdRsGeologySectionLabel* label = layout_data.label;
    const bool isName = name == vdRsGeologySectionLabelSetDraw::kElementName;
    // Unknown names are turned away before the section is searched and an element opened. The
    // comparison is exact, including letter case.
    if (label == nullptr || layout_data.section == nullptr || (!isName && name != g_strSectionElementDescription))
        return 0;
    // The section finds its element at a point in its own coordinates (station, elevation).
    AcDbObjectPointer<VdDbGeologyElement> element(layout_data.section->getElementByPoint(label->positionSE()),
                                                  AcDb::kForRead);
    // There is no separate test for a point without an element: an id that cannot be opened ends
    // here, with the value untouched.
    if (element.openStatus() != Acad::eOk)
        return 0;
    // The filter above let only two names through, so a name that is not the element name must be
    // the description.
    value = COleVariant(isName ? element->name() : element->description());
    return 1;
}

int VdRsGeologySectionLabelSet::layout_FeatureGetDirection(AcGeVector2d& direction)
{
    // The same for every label: neither layout_data nor the view's transform is consulted.
    direction.set(1.0, 0.0);
    return 1;
}
