// Names and labels of the intertrack dimensions of a section view. Points are view coordinates
// (offset, elevation) that the view maps to the drawing; the value of a segment is the signed
// distance between its alignments (end offset minus start offset).

#include "VdRsSectionViewIntertrackSet.h"

#include "VdDbLabelStyle.h"
#include "VdDbSectionView.h"
#include "VdRsLabel.h"
#include "VdRsSectionViewAlignment.h"
#include "VdRsSectionViewAlignmentSet.h"
#include "VdRsSectionViewIntertrack.h"
#include "VdRsSectionViewLabelSet.h"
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

// The style callbacks are static and receive no set or segment, so the pass hands them the current
// segment here. There is one instance for the whole class, which allows one drawing pass at a
// time.
VdRsSectionViewIntertrackSet::LayoutData VdRsSectionViewIntertrackSet::layout_data;

// The index is rebuilt from the current records on each call, so the name of a removed or renamed
// intertrack is free again. Nothing is reserved: two calls without an append or rename between
// them give the same answer.
CString VdRsSectionViewIntertrackSet::nextName(const CString& name) const
{
    assertReadEnabled();
    VdScNameIndex names;
    for (const VdRsSectionViewIntertrack* intertrack : m_records)
        names.add(intertrack->m_name);
    return names.nextName(name);
}

void VdRsSectionViewIntertrackSet::generateIntertracks(AcGiWorldDraw* draw, const AcArray<int>* indexes) const
{
    VdDbSectionView* view = ownerSectionView();
    if (view == nullptr)
        return;
    layout_data.view = view;
    VdRsLabel label(nullptr);
    const AcGeBoundBlock2d window = view->bound();
    const int labelCount = view->labelSet().count();
    const VdRsSectionViewAlignmentSet& alignments = view->alignmentSet();
    // A number without a record comes back null and counts as outside, so one test covers both
    // reasons to span an alignment.
    const auto inside = [&window](const VdRsSectionViewAlignment* r) {
        return r != nullptr && window.contains(AcGePoint2d(r->offset(), r->elevation()));
    };

    const int entries = indexes != nullptr ? indexes->length() : m_records.length();
    for (int k = 0; k < entries; ++k)
    {
        // Computed before any skip, so a passed-over entry still uses up its marker and the later
        // ones stay aligned with their place in the list. With 3 labels in the view, entry 0 gets
        // -4 and the view gets back |-4| - 1 - 3 = 0.
        const int marker = -(labelCount + 1 + k);
        const int index = indexes != nullptr ? (*indexes)[k] : k;
        if (index < 0 || index >= m_records.length())
            continue;
        const VdRsSectionViewIntertrack* intertrack = m_records[index];
        // A segment needs two alignments, so a list of none or one has nothing to measure.
        if (intertrack->m_visibility == 0 || intertrack->m_alignments.length() < 2)
            continue;
        layout_data.intertrack = intertrack;
        AcDbObjectPointer<VdDbLabelStyle> style(intertrack->m_labelStyleId, AcDb::kForRead);
        if (style.openStatus() != Acad::eOk || style->visibility() == 0)
            continue;
        // Traits apply to geometry drawn afterwards, so the marker has to be set before the first
        // drawLabel; all segments of one intertrack share it.
        draw->subEntityTraits().setSelectionMarker(marker);
        connectToLabelStyleIntertrack(style.object());
        layout_data.elevation = intertrack->dimensionElevation();

        // One label per segment between consecutive listed alignments inside the window; an
        // alignment outside it (or without a record) is spanned.
        const AcGeIntArray& numbers = intertrack->m_alignments;
        // s is the position of the pending segment start, n the candidate end. With alignments 1,
        // 2, 3, 4 and only 3 outside the window, the segments are 1-2 and 2-4; with only 1 outside
        // they are 2-3 and 3-4.
        int s = 0;
        for (int n = 1; n < numbers.length(); ++n)
        {
            const VdRsSectionViewAlignment* start = alignments.atNumber(numbers[s]);
            const VdRsSectionViewAlignment* next = alignments.atNumber(numbers[n]);
            if (!inside(start))
            {
                // Only the leading entries can land here: once a start inside the window is found,
                // s moves only to ends that passed the same test.
                s = n;
                continue;
            }
            // The start is kept, so the next alignment inside closes a longer segment over this
            // one.
            if (!inside(next))
                continue;
            layout_data.start = start;
            layout_data.end = next;
            label.drawLabel(draw, style.object(), view);
            s = n;
        }
        disconnectFromLabelStyle(style.object());
    }
}

// The feature name and the anchor numbers must match those tested in layout_FeatureGetValue and
// layout_FeatureGetLocation; a new entry needs its branch there too.
void VdRsSectionViewIntertrackSet::connectToLabelStyleIntertrack(VdDbLabelStyle* style)
{
    static const VdScLabelFeature kFeatures[] = {{L"Значение междупутья", VdSt::kValueDistance}};
    static const VdScLabelAnchor kAnchors[] = {{L"Начало сегмента", 80},          {L"Середина сегмента", 81},
                                               {L"Конец сегмента", 82},           {L"Начало сегмента - размер", 83},
                                               {L"Середина сегмента - размер", 84}, {L"Конец сегмента - размер", 85}};
    vdscConnectLabelStyle(style, kFeatures, std::size(kFeatures), kAnchors, std::size(kAnchors),
                          &layout_FeatureGetValue, &layout_FeatureGetLocation, &layout_FeatureGetDirection);
}

void VdRsSectionViewIntertrackSet::disconnectFromLabelStyle(VdDbLabelStyle* style)
{
    vdscDisconnectLabelStyle(style);
}

// The sign follows the order of the alignment list, not left to right: offsets -2 then 2 give 4,
// the reverse order gives -4.
int VdRsSectionViewIntertrackSet::layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue*)
{
    const LayoutData& d = layout_data;
    if (d.start != nullptr && d.end != nullptr && name == L"Значение междупутья")
        value = COleVariant(d.end->offset() - d.start->offset());
    return 1;
}

int VdRsSectionViewIntertrackSet::layout_FeatureGetLocation(unsigned long anchor, AcGePoint2d& point,
                                                            const VdRsLabelEntity*)
{
    const LayoutData& d = layout_data;
    if (d.view == nullptr || d.start == nullptr || d.end == nullptr)
        return 1;
    // Anchors 80 to 82 lie on the line joining the two alignments, 83 to 85 straight above or
    // below them at the dimension elevation. For a start at (0, 100), an end at (4, 102) and
    // elevation 105, anchor 81 is (2, 101) and 84 is (2, 105).
    const AcGePoint2d start(d.start->offset(), d.start->elevation());
    const AcGePoint2d end(d.end->offset(), d.end->elevation());
    const AcGePoint2d middle((start.x + end.x) / 2.0, (start.y + end.y) / 2.0);
    AcGePoint2d p;
    switch (anchor)
    {
    case 80:
        p = start;
        break;
    case 81:
        p = middle;
        break;
    case 82:
        p = end;
        break;
    case 83:
        p.set(start.x, d.elevation);
        break;
    case 84:
        p.set(middle.x, d.elevation);
        break;
    case 85:
        p.set(end.x, d.elevation);
        break;
    default:
        return 1;
    }
    // Mapped last, since everything above is in view coordinates; the label expects drawing
    // coordinates.
    const AcGePoint3d placed = d.view->transToAcad(p, 0);
    point.set(placed.x, placed.y);
    return 1;
}

int VdRsSectionViewIntertrackSet::layout_FeatureGetDirection(AcGeVector2d& direction)
{
    direction = AcGeVector2d::kXAxis;
    return 1;
}
