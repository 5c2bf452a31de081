// Drawing the point labels of a geological section view and answering their label styles.
// Points are view coordinates (station, elevation) that the view maps to the drawing.

#include "VdRsGeologySectionViewLabelSet.h"

#include "VdDbGeologyClassGeoindex.h"
#include "VdDbGeologyElement.h"
#include "VdDbGeologySection.h"
#include "VdDbGeologySectionView.h"
#include "VdDbLabelStyle.h"
#include "VdGo.h"
#include "VdRsGeologySectionViewLabel.h"
#include "VdRsLabelLayout.h"
#include "VdStFeatureData.h"
#include "VdStPropertyBoolean.h"
#include "vdgoFunctions.h"
#include "vdstValueFunctions.h"

#include "db/AcDbObjectPointer.h"
#include "ge/AcGeBoundBlock2d.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "mfc/COleVariant.h"
#include "mfc/CString.h"

// The callbacks are static and are not told which label they serve, so generateLabels leaves the
// view and the label here before each drawing. All sets share this one object.
VdRsGeologySectionViewLabelSet::LayoutData VdRsGeologySectionViewLabelSet::layout_data;

namespace vdRsGeologySectionViewLabelSetDraw
{
constexpr unsigned long kAnchorInsertion = 40;
// These four names serve twice: connectToLabelStylePoint offers them to the style, and
// layout_FeatureGetValue recognises a request by comparing with them. Both sides must use the same
// constants, or a value stays unset.
constexpr const wchar_t* kStation = L"Пикет точки вставки";
constexpr const wchar_t* kElevation = L"Отметка точки вставки";
constexpr const wchar_t* kElementNumber = L"Номер ИГЭ";
constexpr const wchar_t* kElementIndex = L"Геоиндекс ИГЭ";

// The null test lets the callbacks ask before any label has been drawn, when layout_data is still
// empty.
bool isPoint(const VdRsGeologySectionViewLabel* label)
{
    return label != nullptr && label->type() == VdGo::kStyleSectionViewLabelPoint;
}

// The element whose stratum holds the point in the view's section; null when the section does
// not open or no stratum holds the point.
AcDbObjectId elementAt(const VdDbGeologySectionView* view, const AcGePoint2d& point)
{
    // The section is open only within this function, so the caller gets an id and opens the
    // element itself. A null id needs no separate handling there: opening it fails.
    AcDbObjectPointer<VdDbGeologySection> section(view->sectionId(), AcDb::kForRead);
    return section.openStatus() == Acad::eOk ? section->getElementByPoint(point) : AcDbObjectId::kNull;
}
} // namespace vdRsGeologySectionViewLabelSetDraw

VdDbGeologySectionView* VdRsGeologySectionViewLabelSet::ownerView() const
{
    assertReadEnabled();
    // Checked: a set owned by anything else has no view to draw into.
    return VdDbGeologySectionView::cast(ownerDbObject());
}

void VdRsGeologySectionViewLabelSet::generateLabels(AcGiWorldDraw* draw, const AcArray<int>* indices) const
{
    using vdRsGeologySectionViewLabelSetDraw::isPoint;
    // ownerView also makes the read check, which covers the direct use of m_labels below.
    VdDbGeologySectionView* view = ownerView();
    if (view == nullptr)
        return;
    layout_data.view = view;
    // The window is in station and elevation, the same coordinates as positionSE, so labels are
    // tested without mapping them to the drawing.
    const AcGeBoundBlock2d window(AcGePoint2d(view->startStation(), view->startElevation()),
                                  AcGePoint2d(view->endStation(), view->endElevation()));
    const int clip = view->clipLabels();
    // From here p is the place in the drawing sequence and index the place in the list; they
    // coincide when no indices are given.
    const int entries = indices != nullptr ? indices->length() : m_labels.length();
    for (int p = 0; p < entries; ++p)
    {
        const int index = indices != nullptr ? (*indices)[p] : p;
        // An index list may name labels that no longer exist: with three labels, -1 and 3 are both
        // passed over.
        if (index < 0 || index >= m_labels.length())
            continue;
        VdRsGeologySectionViewLabel* label = m_labels[index];
        if (label->visibility() == 0)
            continue;
        if (clip != 0 && isPoint(label) && !window.contains(label->positionSE()))
            continue;
        // This has to be set before drawLabel, during which the style's callbacks read it.
        layout_data.label = label;
        // A style that cannot be opened (erased, held by another command) leaves the label
        // out: a drawing pass never ends the program.
        AcDbObjectPointer<VdDbLabelStyle> style(label->styleId(), AcDb::kForRead);
        if (style.openStatus() != Acad::eOk || style->visibility() == 0)
            continue;
        // The marker follows p, not index: for indices {4, 2} label 4 gets -1 and label 2 gets -2,
        // even if label 4 was skipped. Adding 1 keeps the first position from getting marker 0.
        draw->subEntityTraits().setSelectionMarker(-(p + 1));
        // A label of another kind, possible after a read, is still drawn but gets no point values
        // from here.
        if (isPoint(label))
            connectToLabelStylePoint(style.object());
        label->drawLabel(draw, style.object(), view);
        // Several labels may share one style, so its feature data is emptied after each label and
        // does not linger for the next user.
        disconnectFromLabelStyle(style.object());
    }
}

void VdRsGeologySectionViewLabelSet::connectToLabelStylePoint(VdDbLabelStyle* style)
{
    using namespace vdRsGeologySectionViewLabelSetDraw;
    VdStFeatureData& data = style->layout().featureData();
    // Without this, connecting a style twice in a row would list the four values and the anchor
    // twice.
    data.removeAll();
    data.setFeatureGetLocationFunc(&VdRsGeologySectionViewLabelSet::layout_FeatureGetLocation);
    data.setFeatureGetValueFunc(&VdRsGeologySectionViewLabelSet::layout_FeatureGetValue);
    data.setFeatureGetDirectionFunc(&VdRsGeologySectionViewLabelSet::layout_FeatureGetDirection);
    const struct
    {
        VdSt::ValueType type;
        const wchar_t* name;
    } values[] = {{VdSt::kValueStation, kStation},
                  {VdSt::kValueElevation, kElevation},
                  {VdSt::kValueString, kElementNumber},
                  {VdSt::kValueString, kElementIndex}};
    // The default value carries only the type and the name; the actual content is supplied during
    // drawing by layout_FeatureGetValue, which is asked by that name.
    for (const auto& value : values)
        data.valueAppend(vdstDefaultValue(value.type, value.name, nullptr), 1);
    // The number given here is the one layout_FeatureGetLocation tests for, so the two must stay
    // the same constant.
    data.locationAppend(L"Точка вставки", kAnchorInsertion);
}

void VdRsGeologySectionViewLabelSet::disconnectFromLabelStyle(VdDbLabelStyle* style)
{
    style->layout().featureData().removeAll();
}

int VdRsGeologySectionViewLabelSet::layout_FeatureGetLocation(unsigned long anchor, AcGePoint2d& point,
                                                              const VdRsLabelEntity* /*component*/)
{
    const VdRsGeologySectionViewLabel* label = layout_data.label;
    const VdDbGeologySectionView* view = layout_data.view;
    if (anchor != vdRsGeologySectionViewLabelSetDraw::kAnchorInsertion || label == nullptr || view == nullptr)
        return 1;
    // The position is mapped at each request, so the label follows the view when its placement or
    // scale changes. Only x and y are passed on, as label layout is flat.
    const AcGePoint3d placed = view->transToAcadForGeology(label->positionSE());
    point.set(placed.x, placed.y);
    return 1;
}

int VdRsGeologySectionViewLabelSet::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                           const VdStValue* format)
{
    using namespace vdRsGeologySectionViewLabelSetDraw;
    const VdRsGeologySectionViewLabel* label = layout_data.label;
    const VdDbGeologySectionView* view = layout_data.view;
    // isPoint also covers a null label, so the label can be used freely below.
    if (!isPoint(label) || view == nullptr)
        return 1;
    const AcGePoint2d point = label->positionSE();
    // CString compares the text, case included, not the address. The station is turned into text
    // using the caller's format, while the elevation goes out as a bare number: a label at (250,
    // 101.5) answers 101.5 for it.
    if (name == kStation)
        value = COleVariant(vdgoStationToString(point.x, 1, format));
    else if (name == kElevation)
        value = COleVariant(point.y);
    else if (name == kElementNumber || name == kElementIndex)
    {
        // Where no stratum holds the point the id is null, the open fails and both element values
        // stay unset.
        AcDbObjectPointer<VdDbGeologyElement> element(elementAt(view, point), AcDb::kForRead);
        if (element.openStatus() != Acad::eOk)
            return 1;
        if (name == kElementNumber)
        {
            value = COleVariant(element->name());
            return 1;
        }
        // The index needs a second object, the element's class. If that does not open, only the
        // index is missing; the number has been answered above without it.
        AcDbObjectPointer<VdDbGeologyClassGeoindex> geoindex(element->geoindex(), AcDb::kForRead);
        if (geoindex.openStatus() == Acad::eOk)
            value = COleVariant(geoindex->indexFormat());
    }
    return 1;
}

int VdRsGeologySectionViewLabelSet::layout_FeatureGetDirection(AcGeVector2d& direction)
{
    // Returning 0 leaves direction untouched, so a caller should use it only after a result of 1.
    if (!vdRsGeologySectionViewLabelSetDraw::isPoint(layout_data.label))
        return 0;
    direction = AcGeVector2d::kXAxis;
    return 1;
}
