// Drawing of the label set: the generators' labels and the single labels, each single label
// placed by its kind and valued into the current-label record before its style draws it.

#include "VdDbAlignmentLabelSet.h"

#include "VdDbAlignment.h"
#include "VdDbLabelStyle.h"
#include "VdDbStyleEntity.h"
#include "VdRsAlignmentLabel.h"
#include "VdRsAlignmentPlan.h"
#include "VdRsEntity.h"
#include "vddbFunctions.h"

#include "db/AcDbObjectPointer.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"

#include <memory>

namespace vdDbAlignmentLabelSetDraw
{
// Stands for "no point" in both directions: isPI compares a record's point with it, and the
// point-on branch writes it before trying to convert the station. It equals the value the record's
// own points start with.
const AcGePoint2d kUndefinedPoint(-1e20, -1e20);

// An object opened for read by a label, closed when the label is done.
template <class T> std::unique_ptr<AcDbObjectPointer<T>> openForRead(const AcDbObjectId& id)
{
    // A null id and a failed open give the same empty result, so callers test only the pointer and
    // never look at an open status.
    if (id.isNull())
        return nullptr;
    // The opener is held on the heap so that it can be moved out of the function and kept in
    // LabelObjects. The object stays open for as long as that pointer is kept.
    auto opened = std::make_unique<AcDbObjectPointer<T>>(id, AcDb::kForRead);
    if (opened->openStatus() != Acad::eOk)
        return nullptr;
    return opened;
}

// The record's object pointers of one label, cleared when the label is done.
struct LabelObjects
{
    std::unique_ptr<AcDbObjectPointer<VdDbAlignment>> other;
    std::unique_ptr<AcDbObjectPointer<VdDbStyleEntity>> profile1;
    std::unique_ptr<AcDbObjectPointer<VdDbStyleEntity>> profile2;

    LabelObjects() = default;
    // A copy's destructor would null the record's pointers while the first instance still needed
    // them for drawing.
    LabelObjects(const LabelObjects&) = delete;
    LabelObjects& operator=(const LabelObjects&) = delete;
    // The body of a destructor runs before the members are destroyed, so the record's raw pointers
    // are nulled first and the objects close afterwards. The record therefore never points at an
    // object that is already closed.
    ~LabelObjects()
    {
        VdDbAlignmentLabelSet::LayoutData& d = VdDbAlignmentLabelSet::layout_data;
        d.otherAlignment = nullptr;
        d.profile1 = nullptr;
        d.profile2 = nullptr;
    }

    // The profiles are independent and optional: one that is null or does not open leaves its
    // record pointer null, and the label is still drawn with the values that remain. Both ids may
    // name the same profile, as ObjectARX lets an object have several readers.
    void openProfiles(const VdRsAlignmentLabel& label)
    {
        VdDbAlignmentLabelSet::LayoutData& d = VdDbAlignmentLabelSet::layout_data;
        profile1 = openForRead<VdDbStyleEntity>(label.profile1());
        profile2 = openForRead<VdDbStyleEntity>(label.profile2());
        d.profile1 = profile1 ? profile1->object() : nullptr;
        d.profile2 = profile2 ? profile2->object() : nullptr;
    }

    // The label's alignment: the labelled one itself, or opened for read. False when a set
    // alignment does not open (erased, or open for write or notification elsewhere).
    bool openOther(const VdRsAlignmentLabel& label, VdDbAlignment* labelled)
    {
        VdDbAlignmentLabelSet::LayoutData& d = VdDbAlignmentLabelSet::layout_data;
        const AcDbObjectId id = label.storedAlignment();
        // The labelled alignment is already open in the caller's hands, so it is used directly and
        // not opened again. The null test keeps a label that names no alignment from matching an
        // alignment outside any database, whose id is null too.
        if (!id.isNull() && id == labelled->objectId())
        {
            d.otherAlignment = labelled;
            return true;
        }
        other = openForRead<VdDbAlignment>(label.alignment());
        d.otherAlignment = other ? other->object() : nullptr;
        return d.otherAlignment != nullptr;
    }
};

// A record whose tangents meet (parallel ones have no PI point).
bool isPI(const VdRsAlignmentPlan::PIInfo& record)
{
    // The comparison uses the global tolerance, but near 1e20 no real drawing coordinate comes
    // close to the marker.
    return !record.point.isEqualTo(kUndefinedPoint, AcGeContext::gTol);
}

// The record the label was filed with names an alignment (whatever its state now).
bool namesAlignment(const VdRsAlignmentLabel& label)
{
    return !label.storedAlignment().isNull();
}

void connect(VdAg::StyleType kind, VdDbLabelStyle* style)
{
    switch (kind)
    {
    case VdAg::kStyleLabelPI: VdDbAlignmentLabelSet::connectToLabelStylePI(style); break;
    case VdAg::kStyleLabelSO: VdDbAlignmentLabelSet::connectToLabelStyleSO(style); break;
    case VdAg::kStyleLabelPointOn: VdDbAlignmentLabelSet::connectToLabelStylePointOn(style); break;
    case VdAg::kStyleLabelTangent: VdDbAlignmentLabelSet::connectToLabelStyleTangent(style); break;
    case VdAg::kStyleLabelCurve: VdDbAlignmentLabelSet::connectToLabelStyleCurve(style); break;
    case VdAg::kStyleLabelSpiral: VdDbAlignmentLabelSet::connectToLabelStyleSpiral(style); break;
    case VdAg::kStyleLabelBreak: VdDbAlignmentLabelSet::connectToLabelStyleBreak(style); break;
    default: VdDbAlignmentLabelSet::disconnectFromLabelStyle(style); break;
    }
}
} // namespace vdDbAlignmentLabelSetDraw

// Filled by generateLabels and generateLabel, read by the layout callbacks. As there is one
// record, a label drawn from inside another label's drawing would overwrite the outer one's
// values.
VdDbAlignmentLabelSet::LayoutData VdDbAlignmentLabelSet::layout_data;

void VdDbAlignmentLabelSet::drawAll(AcGiWorldDraw* worldDraw, VdDbAlignment* alignment) const
{
    assertReadEnabled();
    if (worldDraw == nullptr || alignment == nullptr)
        return;
    // The generators get the alignment as an argument and run before the record is filled; no
    // selection marker is set for them here.
    for (const VdRsAlignmentGenerator* generator : m_generators)
        generator->generateLabels(worldDraw, alignment);
    generateLabels(worldDraw, alignment, nullptr);
}

void VdDbAlignmentLabelSet::generateLabels(AcGiWorldDraw* worldDraw, VdDbAlignment* alignment,
                                           const AcArray<int>* indices) const
{
    assertReadEnabled();
    if (worldDraw == nullptr || alignment == nullptr)
        return;
    layout_data.labelledAlignment = alignment;
    layout_data.clearElementsPI();
    // The alignment does not change while its labels are drawn: its plan keeps the joint
    // stations that every label's station queries need.
    const VdRsAlignmentPlan::StationScope stations(alignment->plan());
    // The list gives the drawing order too: with indices {4, 0}, label 4 is drawn first under
    // marker -5, then label 0 under marker -1.
    const int count = indices == nullptr ? m_labels.length() : indices->length();
    for (int k = 0; k < count; ++k)
    {
        const int index = indices == nullptr ? k : (*indices)[k];
        // A stale index (a label removed since) draws nothing.
        if (index < 0 || index >= m_labels.length())
            continue;
        // The 1 added keeps label 0 from getting marker 0. To go back from a marker to an index,
        // take -marker - 1: marker -7 is label 6.
        worldDraw->subEntityTraits().setSelectionMarker(-(static_cast<Adesk::GsMarker>(index) + 1));
        generateLabel(m_labels[index], worldDraw, alignment);
    }
    // The labels are drawn: the record no longer answers for them.
    layout_data.labelledAlignment = nullptr;
    // The other alignment and the profiles need no reset here, because LabelObjects clears them at
    // the end of each label.
    layout_data.currentLabel = nullptr;
    layout_data.currentEntity = nullptr;
    layout_data.clearElementsPI();
}

void VdDbAlignmentLabelSet::generateLabel(VdRsAlignmentLabel* label, AcGiWorldDraw* worldDraw,
                                          VdDbAlignment* alignment) const
{
    using namespace vdDbAlignmentLabelSetDraw;
    assertReadEnabled();
    if (label == nullptr || worldDraw == nullptr || alignment == nullptr || label->visibility() == 0)
        return;
    // A style that does not open counts as hidden.
    AcDbObjectPointer<VdDbLabelStyle> style(label->styleId(), AcDb::kForRead);
    if (style.openStatus() != Acad::eOk || style->visibility().value() == 0)
        return;

    LayoutData& d = layout_data;
    d.currentLabel = label;
    d.otherAlignment = nullptr;
    d.profile1 = nullptr;
    d.profile2 = nullptr;
    // Lives to the end of the function, so the opened objects outlast drawLabel, and each early
    // return below also clears the record and closes them.
    LabelObjects objects;
    const VdRsAlignmentPlan& plan = alignment->plan();
    const VdAg::StyleType kind = label->type();
    switch (kind)
    {
    case VdAg::kStyleLabelPI:
    {
        if (!objects.openOther(*label, alignment))
            return;
        AcArray<VdRsAlignmentPlan::PIInfo> records;
        const VdRsAlignmentPlan& otherPlan = d.otherAlignment->plan();
        otherPlan.getTangentIntersectionPoints(records, 1, 0, 0);
        const int index = label->indexPI();
        // The index was stored with the label while the plan may have changed since, so it is
        // checked against the present list before use.
        if (index < 0 || index >= records.length() || !isPI(records[index]))
            return;
        // The PI comes from the referred alignment, but its station and offset are measured along
        // the labelled one.
        d.labelStationOffset = alignment->stationOffset(records[index].point);
        // The number counts from the alignment's start number, the description from 1. With index
        // 2 and start number 10, the PI is number 12 and its description is the third.
        d.numberPI = d.otherAlignment->startNumberPI() + index;
        d.descriptionTextPI = d.otherAlignment->descriptionPI(index + 1);
        d.fillPI(otherPlan, records[index], VdAgPIValues::kFull);
        break;
    }
    case VdAg::kStyleLabelSO:
        d.currentEntity = nullptr;
        objects.openProfiles(*label);
        // A fixed label stores a plan point and its station follows from the plan; a free one
        // stores station and offset and its point follows. So when the plan changes, the first
        // stays in place and the second moves along.
        if (label->isFixedXY() != 0)
        {
            d.labelPoint = label->position();
            d.labelStationOffset = plan.stationOffset(d.labelPoint);
        }
        else
        {
            d.labelStationOffset = label->position();
            d.labelPoint = plan.pointLocation(d.labelStationOffset);
        }
        break;
    case VdAg::kStyleLabelPointOn:
    {
        d.currentEntity = nullptr;
        objects.openProfiles(*label);
        // openOther stands first because it sets the record's alignment. A label that names no
        // alignment goes on without one; one that names an alignment which does not open is
        // dropped.
        if (!objects.openOther(*label, alignment) && namesAlignment(*label))
            return;
        const double s = label->station();
        d.labelStationOffset = AcGePoint2d(s, 0.0);
        d.labelPoint = plan.pointLocation(s, 0.0);
        // The record outlives the label, so without this reset a failed conversion would leave the
        // previous label's point in place.
        d.otherStationOffset = kUndefinedPoint;
        d.otherPoint = kUndefinedPoint;
        if (d.otherAlignment != nullptr)
        {
            const VdRsAlignmentPlan& otherPlan = d.otherAlignment->plan();
            const double there = vddbConvertLength(s, plan, otherPlan, 1);
            // The marker means the station has no counterpart on the other alignment; the other
            // point then stays undefined and the label is still drawn.
            if (there != -1e20)
            {
                d.otherStationOffset = AcGePoint2d(there, 0.0);
                d.otherPoint = otherPlan.pointLocation(there, 0.0);
            }
        }
        break;
    }
    case VdAg::kStyleLabelTangent:
    case VdAg::kStyleLabelCurve:
    case VdAg::kStyleLabelSpiral:
    case VdAg::kStyleLabelBreak:
    {
        d.currentEntity = plan.atNumber(static_cast<int>(label->entityNumber()));
        if (d.currentEntity == nullptr)
            return;
        d.curveHasPI = false;
        if (kind != VdAg::kStyleLabelCurve)
            break;
        AcArray<VdRsAlignmentPlan::PIInfo> records;
        plan.getTangentIntersectionPoints(records, 1, 0, 0);
        int position = -1;
        // PI records hold ranges of positions in the plan, while the label holds an element
        // number, so the number is turned into a position first. An element at position 4 then
        // belongs to a record reaching from 3 to 5.
        for (int i = 0; i < plan.count() && position < 0; ++i)
            if (plan.at(i)->number() == label->entityNumber())
                position = i;
        for (int i = 0; i < records.length(); ++i)
        {
            // A group between parallel tangents has no PI.
            if (records[i].startIndex <= position && position <= records[i].endIndex && isPI(records[i]))
            {
                // A group without PI still uses up its number: if record 1 is parallel, record 2
                // is numbered start + 2, just as a PI label with index 2 would be.
                d.numberPI = alignment->startNumberPI() + i;
                d.descriptionTextPI = alignment->descriptionPI(i + 1);
                d.fillPI(plan, records[i], VdAgPIValues::kCurve);
                d.curveHasPI = true;
                break;
            }
        }
        break;
    }
    default: return;
    }

    // The style may serve other labels, so it is tied to the callbacks only for this one drawing.
    // The early returns all come before this step and need no disconnecting.
    connect(kind, style.object());
    label->drawLabel(worldDraw, style.object(), alignment);
    disconnectFromLabelStyle(style.object());
}
