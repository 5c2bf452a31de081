// Names, updates and labels of the other alignments of a section view. Label points are view
// coordinates (offset, elevation) that the view maps to the drawing.

#include "VdRsSectionViewAlignmentSet.h"

#include "VdDbLabelStyle.h"
#include "VdDbSectionView.h"
#include "VdRsLabel.h"
#include "VdRsSectionViewAlignment.h"
#include "VdRsSectionViewIntertrack.h"
#include "VdRsSectionViewIntertrackSet.h"
#include "VdScNameIndex.h"
#include "vdscLabelFeatures.h"

#include "db/AcDbObjectPointer.h"
#include "ge/AcGeBoundBlock2d.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "mfc/COleVariant.h"

#include <iterator>

// The label callbacks are static and get no context argument, so the record, its view and the
// intertrack elevation reach them through this one shared struct.
VdRsSectionViewAlignmentSet::LayoutData VdRsSectionViewAlignmentSet::layout_data;

namespace vdRsSectionViewAlignmentSetDraw
{
// Marks a value that was not found; it is compared exactly, so it has to be stored as this very
// number and never computed.
constexpr double kUndefined = -1e20;
// The one selection marker of every alignment label.
constexpr int kLabelMarker = -2147483647 - 1;
} // namespace vdRsSectionViewAlignmentSetDraw

CString VdRsSectionViewAlignmentSet::nextName(const CString& name) const
{
    assertReadEnabled();
    // The index is built anew from the current records on each call, so renamed or removed records
    // need no upkeep. With "A" and "A (1)" taken, asking for "A" gives "A (2)".
    VdScNameIndex names;
    for (const VdRsSectionViewAlignment* record : m_records)
        names.add(record->m_name);
    return names.nextName(name);
}

void VdRsSectionViewAlignmentSet::updateAlignments(const VdDbSampleLine* sampleLine)
{
    assertWriteEnabled();
    // A record that cannot be refreshed keeps its earlier snapshot and does not stop the ones
    // after it. With a null sample line no record changes.
    for (VdRsSectionViewAlignment* record : m_records)
        record->updateAlignment(sampleLine);
}

void VdRsSectionViewAlignmentSet::generateAlignments(AcGiWorldDraw* draw) const
{
    using namespace vdRsSectionViewAlignmentSetDraw;
    VdDbSectionView* view = ownerSectionView();
    if (view == nullptr)
        return;
    layout_data.view = view;
    VdRsLabel label(nullptr);
    // The window is tested against (offset, elevation) before any mapping, so both are in view
    // coordinates, not drawing coordinates.
    const AcGeBoundBlock2d window = view->bound();
    for (const VdRsSectionViewAlignment* record : m_records)
    {
        // Undefined values are dropped here because the callbacks pass offset and elevation on
        // without testing them.
        if (record->m_visibility == 0 || record->m_offset == kUndefined || record->m_elevation == kUndefined)
            continue;
        if (!window.contains(AcGePoint2d(record->m_offset, record->m_elevation)))
            continue;
        AcDbObjectPointer<VdDbLabelStyle> style(record->m_labelStyleId, AcDb::kForRead);
        if (style.openStatus() != Acad::eOk || style->visibility() == 0)
            continue;
        layout_data.record = record;
        // The stored intertrack number counts only while the record's flag is set; otherwise the
        // anchor falls back to the record's own elevation.
        const VdRsSectionViewIntertrack* intertrack =
            record->m_useIntertrack != 0 ? view->intertrackSet().atNumber(record->m_intertrackNumber) : nullptr;
        // With a record at 101.5 and its intertrack dimension at 104, anchor 71 stands at 104;
        // without an intertrack it stands at 101.5. This must be set before drawLabel, which is
        // when the callbacks read it.
        layout_data.intertrackElevation = intertrack != nullptr ? intertrack->dimensionElevation() : record->m_elevation;
        draw->subEntityTraits().setSelectionMarker(kLabelMarker);
        // The callbacks are attached just for this one label and taken off right after it. Any
        // early exit added between the two calls would leave them in the style.
        connectToLabelStyleAlignment(style.object());
        label.drawLabel(draw, style.object(), view);
        disconnectFromLabelStyle(style.object());
    }
}

// The names and anchor numbers listed here are the contract with the callbacks: a name must match
// a comparison in layout_FeatureGetValue letter for letter, and an anchor number a case in
// layout_FeatureGetLocation. Change both sides together.
void VdRsSectionViewAlignmentSet::connectToLabelStyleAlignment(VdDbLabelStyle* style)
{
    static const VdScLabelFeature kFeatures[] = {{L"Смещение оси", VdSt::kValueDistance},
                                                 {L"Отметка профиля", VdSt::kValueElevation},
                                                 {L"Отметка другого профиля", VdSt::kValueElevation},
                                                 {L"Разность отметок", VdSt::kValueElevation},
                                                 {L"Трасса - Название", VdSt::kValueString},
                                                 {L"Трасса - Описание", VdSt::kValueString},
                                                 {L"Профиль - Название", VdSt::kValueString},
                                                 {L"Другой профиль - Название", VdSt::kValueString}};
    static const VdScLabelAnchor kAnchors[] = {{L"Точка вставки", 70},
                                               {L"Точка междупутья", 71},
                                               {L"Верх окна сечения", 72},
                                               {L"Низ окна сечения", 73}};
    vdscConnectLabelStyle(style, kFeatures, std::size(kFeatures), kAnchors, std::size(kAnchors),
                          &layout_FeatureGetValue, &layout_FeatureGetLocation, &layout_FeatureGetDirection);
}

void VdRsSectionViewAlignmentSet::disconnectFromLabelStyle(VdDbLabelStyle* style)
{
    vdscDisconnectLabelStyle(style);
}

// Hands over the raw number or text of the current record; the format argument is ignored.
int VdRsSectionViewAlignmentSet::layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue*)
{
    const VdRsSectionViewAlignment* r = layout_data.record;
    if (r == nullptr)
        return 1;
    // The difference is worked out on request rather than stored: elevations 105.2 and 103.7 give
    // 1.5, and an undefined one gives -1e20.
    if (name == L"Смещение оси")
        value = COleVariant(r->m_offset);
    else if (name == L"Отметка профиля")
        value = COleVariant(r->m_elevation);
    else if (name == L"Отметка другого профиля")
        value = COleVariant(r->m_profileOtherElevation);
    else if (name == L"Разность отметок")
        value = COleVariant(r->elevationDifference());
    else if (name == L"Трасса - Название")
        value = COleVariant(r->m_name);
    else if (name == L"Трасса - Описание")
        value = COleVariant(r->m_description);
    else if (name == L"Профиль - Название")
        value = COleVariant(r->m_profileName);
    else if (name == L"Другой профиль - Название")
        value = COleVariant(r->m_profileOtherName);
    // The result is 1 in every case, so it does not tell the caller whether a value was set; an
    // unknown name leaves value as it came.
    return 1;
}

int VdRsSectionViewAlignmentSet::layout_FeatureGetLocation(unsigned long anchor, AcGePoint2d& point,
                                                           const VdRsLabelEntity*)
{
    const LayoutData& d = layout_data;
    if (d.record == nullptr || d.view == nullptr)
        return 1;
    // All anchors share the record's offset and differ only in elevation, so they lie on one
    // vertical of the view.
    const double offset = d.record->m_offset;
    double elevation = 0.0;
    switch (anchor)
    {
    case 70:
        elevation = d.record->m_elevation;
        break;
    case 71:
        elevation = d.intertrackElevation;
        break;
    case 72:
        elevation = d.view->maximumElevation();
        break;
    case 73:
        elevation = d.view->datumElevation();
        break;
    // An unknown anchor leaves point untouched and still returns 1.
    default:
        return 1;
    }
    // The view applies its own placement and scale here; the label needs a plane point, so z is
    // dropped.
    const AcGePoint3d placed = d.view->transToAcad(offset, elevation, 0);
    point.set(placed.x, placed.y);
    return 1;
}

int VdRsSectionViewAlignmentSet::layout_FeatureGetDirection(AcGeVector2d& direction)
{
    // The direction does not depend on the record, so every alignment label is laid out along the
    // drawing's X axis.
    direction = AcGeVector2d::kXAxis;
    return 1;
}
