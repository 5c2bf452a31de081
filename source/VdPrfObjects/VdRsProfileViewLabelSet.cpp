/*
 * Owns the labels of a profile view, draws them through their label styles and files them. For
 * each label to be drawn, generateLabels stores the view and the label in the static layout_data,
 * fills the style's feature data with value names, anchors and callbacks, lets the label draw
 * itself, and then empties the feature data again. The callbacks are static and get no set or
 * label as an argument, so layout_data is their only link to what is being drawn. Labels are held
 * as raw pointers that belong to the set, from append until they are removed or the set is
 * destroyed.
 */
#include "VdRsProfileViewLabelSet.h"

#include "VdDbAlignment.h"
#include "VdDbLabelStyle.h"
#include "VdDbProfile.h"
#include "VdDbProfileView.h"
#include "VdMtProfile.h"
#include "VdPfConstants.h"
#include "VdRsProfileViewLabel.h"
#include "VdStFeatureData.h"
#include "VdStValue.h"
#include "vdpfFunctions.h"
#include "vdstRoundFunctions.h"
#include "vdstStoreFunctions.h"
#include "vdstValueFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbHostApplicationServices.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "mfc/COleVariant.h"

#include <cmath>
#include <memory>
#include <vector>

// One instance serves all sets, so the drawing of two sets must not be interleaved: the callbacks
// would answer for whichever label was stored last.
VdRsProfileViewLabelSet::LayoutData VdRsProfileViewLabelSet::layout_data;

namespace vdRsProfileViewLabelSet
{
// Compared by exact equality with the result of elevationAt, so it must stay the very value that a
// profile returns where it has no elevation.
constexpr double kUndefined = -1e20;

// Anchor numbers of the view labels.
constexpr unsigned long kAnchorPosition = 90;
constexpr unsigned long kAnchorStart = 92;
constexpr unsigned long kAnchorMiddle = 93;
constexpr unsigned long kAnchorEnd = 94;

// Offers one named value to the style. When no default value can be made for the type, the name is
// simply not offered.
void appendValue(VdStFeatureData& data, VdSt::ValueType type, const wchar_t* name)
{
    if (VdStValue* value = vdstDefaultValue(type, name, nullptr); value != nullptr)
        data.valueAppend(value, 1);
}

AcGePoint2d drawn(const VdDbProfileView* view, const AcGePoint2d& point)
{
    // The view's transformation gives a 3D point; labels are laid out in the plane, so Z is
    // dropped.
    const AcGePoint3d p = view->transToAcad(point, 1);
    return {p.x, p.y};
}

// A listed profile opened for read; closed when the holder goes.
struct ProfileReader
{
    explicit ProfileReader(const AcDbObjectId& id)
    {
        // A null id and a failed open both end with a null profile, which the callers test and
        // which tells the destructor that there is nothing to close.
        if (!id.isNull() && acdbOpenObject(profile, id, AcDb::kForRead) != Acad::eOk)
            profile = nullptr;
    }
    ~ProfileReader()
    {
        if (profile != nullptr)
            profile->close();
    }
    // A copy would close the same profile a second time.
    ProfileReader(const ProfileReader&) = delete;
    ProfileReader& operator=(const ProfileReader&) = delete;
    VdDbProfile* profile = nullptr;
};

// The values of a station-elevation label; 0 for a value it cannot give.
int stationElevationValue(const VdDbProfileView* view, const VdRsProfileViewLabel* label, const CString& name,
                          COleVariant& value, const VdStValue* format)
{
    const AcGePoint2d position = label->positionSE();
    if (name == g_strPfValueLabelInsertionStation)
    {
        // The station goes out as text, already formatted with the given format, while elevations
        // go out as plain numbers.
        value = COleVariant(VdMtProfile::stationToStringView(position.x, format));
        return 1;
    }
    if (name == g_strPfValueLabelInsertionElevation)
    {
        value = COleVariant(position.y);
        return 1;
    }
    if (name == g_strPfValueLabelSoilNumber)
    {
        // Stays null when the alignment does not open; the lookup below is then made with a null
        // id. The alignment is closed before that lookup.
        AcDbObjectId geologyId;
        VdDbAlignment* alignment = nullptr;
        if (acdbOpenObject(alignment, view->alignmentId(), AcDb::kForRead) == Acad::eOk)
        {
            geologyId = alignment->geologyExtendedDataId();
            alignment->close();
        }
        // The const_cast is there only because the lookup takes a non-const view.
        value = COleVariant(
            vdpfGeologyElementNameByPointForSection(geologyId, position, const_cast<VdDbProfileView*>(view)));
        return 1;
    }
    // The three flags decide which profiles are opened below, and a name that fits none of them is
    // refused before anything is opened.
    const bool first = name == g_strPfValueLabelProfile1Name || name == g_strPfValueLabelProfile1Elevation;
    const bool second = name == g_strPfValueLabelProfile2Name || name == g_strPfValueLabelProfile2Elevation;
    const bool difference = name == g_strPfValueLabelProfile1MinusProfile2 || name == g_strPfValueLabelProfile2MinusProfile1;
    if (!first && !second && !difference)
        return 0;
    // A profile that the value does not need is not opened. For the name of profile 2, `one` holds
    // nothing and `two` opens profile2(); a difference opens both.
    ProfileReader one(first || difference ? label->profile1() : AcDbObjectId::kNull);
    ProfileReader two(second || difference ? label->profile2() : AcDbObjectId::kNull);
    if (name == g_strPfValueLabelProfile1Name || name == g_strPfValueLabelProfile2Name)
    {
        const VdDbProfile* profile = first ? one.profile : two.profile;
        // Without the profile the value counts as not available, which is different from an empty
        // name.
        if (profile == nullptr)
            return 0;
        value = COleVariant(profile->name());
        return 1;
    }
    if (name == g_strPfValueLabelProfile1Elevation || name == g_strPfValueLabelProfile2Elevation)
    {
        const VdDbProfile* profile = first ? one.profile : two.profile;
        if (profile == nullptr)
            return 0;
        // Taken from the profile at the label's station; the label's own elevation plays no part.
        const double elevation = profile->elevationAt(position.x);
        if (elevation == kUndefined)
            return 0;
        value = COleVariant(elevation);
        return 1;
    }
    // Only the two differences get this far, and they need both profiles.
    if (one.profile == nullptr || two.profile == nullptr)
        return 0;
    const double elevation1 = one.profile->elevationAt(position.x);
    const double elevation2 = two.profile->elevationAt(position.x);
    if (elevation1 == kUndefined || elevation2 == kUndefined)
        return 0;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    // Rounded before subtracting, so that the difference agrees with the rounded elevations. With
    // rounding to two decimals, 10.126 and 10.114 become 10.13 and 10.11 and give 0.02, whereas
    // the raw difference 0.012 would round to 0.01.
    const double rounded1 = vdstRoundProfileElevation(elevation1, db);
    const double rounded2 = vdstRoundProfileElevation(elevation2, db);
    value = COleVariant(name == g_strPfValueLabelProfile1MinusProfile2 ? rounded1 - rounded2 : rounded2 - rounded1);
    return 1;
}

// The values of a two-point label; 0 for an unknown name.
int depthValue(const VdRsProfileViewLabel* label, const CString& name, COleVariant& value, const VdStValue* format)
{
    // Differences keep their sign and depend on the order of the points. From (100, 50) to (80,
    // 49) the horizontal length is -20, the grade 0.05 and point 1 minus point 2 is 1; only the
    // slope length, about 20.02, is never negative.
    const AcGePoint2d start = label->startSE();
    const AcGePoint2d end = label->endSE();
    if (name == g_strPfValueLabelPoint1Station)
        value = COleVariant(VdMtProfile::stationToStringView(start.x, format));
    else if (name == g_strPfValueLabelPoint1Elevation)
        value = COleVariant(start.y);
    else if (name == g_strPfValueLabelPoint2Station)
        value = COleVariant(VdMtProfile::stationToStringView(end.x, format));
    else if (name == g_strPfValueLabelPoint2Elevation)
        value = COleVariant(end.y);
    else if (name == g_strPfValueLabelGrade)
    {
        // A vertical segment has no grade.
        const double grade = (end.y - start.y) / (end.x - start.x);
        // Equal stations divide by zero, which gives an infinity, or NaN when the elevations are
        // equal too. Both are caught here.
        if (!std::isfinite(grade))
            return 0;
        value = COleVariant(grade);
    }
    else if (name == g_strPfValueLabelHorizontalLength)
        value = COleVariant(end.x - start.x);
    else if (name == g_strPfValueLabelSlopeLength)
        value = COleVariant(std::hypot(end.x - start.x, end.y - start.y));
    else if (name == g_strPfValueLabelPoint1MinusPoint2)
        value = COleVariant(start.y - end.y);
    else if (name == g_strPfValueLabelPoint2MinusPoint1)
        value = COleVariant(end.y - start.y);
    else
        return 0;
    return 1;
}
} // namespace vdRsProfileViewLabelSet

VdRsProfileViewLabelSet::VdRsProfileViewLabelSet(AcDbObject* owner) : VdRsObject(owner)
{
}

// Starts without an owner, and so do the copied labels, until setOwnerDbObject hands one to the
// set and its labels together.
VdRsProfileViewLabelSet::VdRsProfileViewLabelSet(const VdRsProfileViewLabelSet& source) : VdRsObject(nullptr)
{
    *this = source;
}

VdRsProfileViewLabelSet& VdRsProfileViewLabelSet::operator=(const VdRsProfileViewLabelSet& source)
{
    // Without this test removeAll would delete the very labels that are about to be copied.
    if (this == &source)
        return *this;
    removeAll();
    for (const VdRsProfileViewLabel* label : source.m_labels)
    {
        // Labels are cloned, so two sets never own the same pointer. The clones get the owner of
        // this set, not that of the source.
        auto* copy = new VdRsProfileViewLabel(*label);
        copy->setOwnerDbObject(ownerDbObject());
        m_labels.append(copy);
    }
    return *this;
}

VdRsProfileViewLabelSet::~VdRsProfileViewLabelSet()
{
    // Deletes the labels directly; removeAll would assert write access, which destruction does not
    // ask for.
    for (VdRsProfileViewLabel* label : m_labels)
        delete label;
}

int VdRsProfileViewLabelSet::count() const
{
    assertReadEnabled();
    return m_labels.length();
}

VdRsProfileViewLabel* VdRsProfileViewLabelSet::at(int index) const
{
    assertReadEnabled();
    // The index is not checked here, so it must lie in 0..count() - 1. The label still belongs to
    // the set and must not be deleted by the caller.
    return m_labels[index];
}

// Takes over the label, which must have been created with new because the set deletes it later.
// Its owner becomes that of the set, so its access checks go to the same object.
void VdRsProfileViewLabelSet::append(VdRsProfileViewLabel* label)
{
    assertWriteEnabled();
    label->setOwnerDbObject(ownerDbObject());
    m_labels.append(label);
}

void VdRsProfileViewLabelSet::removeAt(int index)
{
    assertWriteEnabled();
    // Deleted first, since the array holds only the pointer. Later labels move down by one, and
    // their selection markers with them: the label at index 3, marked -4, becomes index 2, marked
    // -3.
    delete m_labels[index];
    m_labels.removeAt(index);
}

void VdRsProfileViewLabelSet::removeAll()
{
    assertWriteEnabled();
    for (VdRsProfileViewLabel* label : m_labels)
        delete label;
    m_labels.removeAll();
}

void VdRsProfileViewLabelSet::setOwnerDbObject(AcDbObject* owner)
{
    VdRsObject::setOwnerDbObject(owner);
    // The labels keep their own owner pointer, so a change has to be passed on to each of them.
    for (VdRsProfileViewLabel* label : m_labels)
        label->setOwnerDbObject(owner);
}

VdDbProfileView* VdRsProfileViewLabelSet::ownerView() const
{
    // Null when the owner is not a profile view, in which case generateLabels draws nothing.
    return VdDbProfileView::cast(ownerDbObject());
}

void VdRsProfileViewLabelSet::generateLabels(AcGiWorldDraw* context, const AcArray<int>* indices) const
{
    assertReadEnabled();
    VdDbProfileView* view = ownerView();
    if (view == nullptr)
        return;
    layout_data.view = view;
    const bool clip = view->clipLabels() != 0;
    // A null list means all labels; otherwise just the listed ones are drawn, in the order of the
    // list.
    const int total = indices != nullptr ? indices->length() : m_labels.length();
    for (int k = 0; k < total; ++k)
    {
        // With indices {4, 7}, k = 1 selects label 7, whose marker below is -8. Adding one keeps
        // the marker of label 0 from being zero. Indices outside the set are skipped, not
        // reported.
        const int index = indices != nullptr ? (*indices)[k] : k;
        if (index < 0 || index >= m_labels.length())
            continue;
        VdRsProfileViewLabel* label = m_labels[index];
        if (label->visibility() == 0)
            continue;
        const VdPf::StyleType type = label->type();
        // Clipping leaves out whole labels and tests only their points: a two-point label needs
        // both ends inside the view, even if part of its segment would be visible.
        if (clip && type == VdPf::kStyleViewLabelStationElevation && view->containsStEl(label->positionSE()) == 0)
            continue;
        if (clip && type == VdPf::kStyleViewLabelDepth &&
            (view->containsStEl(label->startSE()) == 0 || view->containsStEl(label->endSE()) == 0))
            continue;
        // Must be stored before the label is drawn, because the callbacks read it while the style
        // lays out its texts.
        layout_data.label = label;
        // A label whose style is gone is left out.
        VdDbLabelStyle* style = nullptr;
        if (acdbOpenObject(style, label->styleId(), AcDb::kForRead) != Acad::eOk)
            continue;
        if (!(style->visibility() == 1))
        {
            style->close();
            continue;
        }
        // The marker names the label, also when only some labels are drawn.
        context->subEntityTraits().setSelectionMarker(-(index + 1));
        if (type == VdPf::kStyleViewLabelStationElevation)
            connectToLabelStyleStationElevation(style);
        else if (type == VdPf::kStyleViewLabelDepth)
            connectToLabelStyleDepth(style);
        label->drawLabel(context, style, view);
        // Has to come after the drawing and before the close. The same style may serve the next
        // label, possibly of the other type, so nothing of this label's connection may remain in
        // it.
        disconnectFromLabelStyle(style);
        style->close();
    }
}

// Makes the style ask this class for its contents. Each name offered here needs a matching branch
// in stationElevationValue, otherwise the value is always refused.
void VdRsProfileViewLabelSet::connectToLabelStyleStationElevation(VdDbLabelStyle* style)
{
    using vdRsProfileViewLabelSet::appendValue;
    VdStFeatureData& data = style->layout().featureData();
    // Clears what is there first; without this, names would pile up with every label drawn in the
    // same style.
    data.removeAll();
    data.setFeatureGetLocationFunc(&layout_FeatureGetLocation);
    data.setFeatureGetValueFunc(&layout_FeatureGetValue);
    data.setFeatureGetDirectionFunc(&layout_FeatureGetDirection);
    appendValue(data, VdSt::kValueStation, g_strPfValueLabelInsertionStation);
    appendValue(data, VdSt::kValueElevation, g_strPfValueLabelInsertionElevation);
    appendValue(data, VdSt::kValueString, g_strPfValueLabelProfile1Name);
    appendValue(data, VdSt::kValueElevation, g_strPfValueLabelProfile1Elevation);
    appendValue(data, VdSt::kValueString, g_strPfValueLabelProfile2Name);
    appendValue(data, VdSt::kValueElevation, g_strPfValueLabelProfile2Elevation);
    appendValue(data, VdSt::kValueElevation, g_strPfValueLabelProfile1MinusProfile2);
    appendValue(data, VdSt::kValueElevation, g_strPfValueLabelProfile2MinusProfile1);
    appendValue(data, VdSt::kValueString, g_strPfValueLabelSoilNumber);
    // The number given here comes back as the anchor argument of layout_FeatureGetLocation, which
    // maps it to a point of the label.
    data.locationAppend(g_strPfAnchorViewLabelInsertion, vdRsProfileViewLabelSet::kAnchorPosition);
}

// The counterpart for two-point labels: its names are answered by depthValue, and it has three
// anchors instead of one.
void VdRsProfileViewLabelSet::connectToLabelStyleDepth(VdDbLabelStyle* style)
{
    using vdRsProfileViewLabelSet::appendValue;
    VdStFeatureData& data = style->layout().featureData();
    data.removeAll();
    data.setFeatureGetLocationFunc(&layout_FeatureGetLocation);
    data.setFeatureGetValueFunc(&layout_FeatureGetValue);
    data.setFeatureGetDirectionFunc(&layout_FeatureGetDirection);
    appendValue(data, VdSt::kValueStation, g_strPfValueLabelPoint1Station);
    appendValue(data, VdSt::kValueElevation, g_strPfValueLabelPoint1Elevation);
    appendValue(data, VdSt::kValueStation, g_strPfValueLabelPoint2Station);
    appendValue(data, VdSt::kValueElevation, g_strPfValueLabelPoint2Elevation);
    appendValue(data, VdSt::kValueGrade, g_strPfValueLabelGrade);
    appendValue(data, VdSt::kValueDistance, g_strPfValueLabelHorizontalLength);
    appendValue(data, VdSt::kValueDistance, g_strPfValueLabelSlopeLength);
    appendValue(data, VdSt::kValueElevation, g_strPfValueLabelPoint1MinusPoint2);
    appendValue(data, VdSt::kValueElevation, g_strPfValueLabelPoint2MinusPoint1);
    data.locationAppend(g_strPfAnchorViewLabelStart, vdRsProfileViewLabelSet::kAnchorStart);
    data.locationAppend(g_strPfAnchorViewLabelMiddle, vdRsProfileViewLabelSet::kAnchorMiddle);
    data.locationAppend(g_strPfAnchorViewLabelEnd, vdRsProfileViewLabelSet::kAnchorEnd);
}

// Empties the feature data and takes the callbacks out, so that later use of the style does not
// call back into a label that is no longer being drawn.
void VdRsProfileViewLabelSet::disconnectFromLabelStyle(VdDbLabelStyle* style)
{
    VdStFeatureData& data = style->layout().featureData();
    data.removeAll();
    data.setFeatureGetLocationFunc(nullptr);
    data.setFeatureGetValueFunc(nullptr);
    data.setFeatureGetDirectionFunc(nullptr);
}

int VdRsProfileViewLabelSet::layout_FeatureGetLocation(unsigned long anchor, AcGePoint2d& point,
                                                       const VdRsLabelEntity* /*component*/)
{
    using namespace vdRsProfileViewLabelSet;
    const VdDbProfileView* view = layout_data.view;
    const VdRsProfileViewLabel* label = layout_data.label;
    if (view == nullptr || label == nullptr)
        return 0;
    if (anchor == kAnchorPosition)
        point = drawn(view, label->positionSE());
    else if (anchor == kAnchorStart)
        point = drawn(view, label->startSE());
    else if (anchor == kAnchorEnd)
        point = drawn(view, label->endSE());
    else if (anchor == kAnchorMiddle)
    {
        // Averages the two points as drawn, so the anchor lies midway on the drawn segment. Ends
        // at (10, 20) and (30, 60) in the drawing give (20, 40).
        const AcGePoint2d start = drawn(view, label->startSE());
        const AcGePoint2d end = drawn(view, label->endSE());
        point.set((start.x + end.x) / 2.0, (start.y + end.y) / 2.0);
    }
    return 1;
}

int VdRsProfileViewLabelSet::layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* format)
{
    const VdDbProfileView* view = layout_data.view;
    const VdRsProfileViewLabel* label = layout_data.label;
    if (view == nullptr || label == nullptr)
        return 0;
    // The label's type selects the set of names, so a name that belongs to the other kind of label
    // gets 0.
    switch (label->type())
    {
    case VdPf::kStyleViewLabelStationElevation:
        return vdRsProfileViewLabelSet::stationElevationValue(view, label, name, value, format);
    case VdPf::kStyleViewLabelDepth:
        return vdRsProfileViewLabelSet::depthValue(label, name, value, format);
    default:
        return 0;
    }
}

int VdRsProfileViewLabelSet::layout_FeatureGetDirection(AcGeVector2d& direction)
{
    using vdRsProfileViewLabelSet::drawn;
    const VdDbProfileView* view = layout_data.view;
    const VdRsProfileViewLabel* label = layout_data.label;
    if (view == nullptr || label == nullptr)
        return 0;
    switch (label->type())
    {
    case VdPf::kStyleViewLabelStationElevation:
        // A single point has no direction of its own, so its label runs along the drawing's X
        // axis.
        direction = AcGeVector2d::kXAxis;
        return 1;
    case VdPf::kStyleViewLabelDepth:
    {
        // Measured between drawn points, so the view's scaling is included. Ends at (0, 0) and
        // (30, 40) give (0.6, 0.8); coinciding ends have no direction to normalise and fall back
        // to the X axis.
        const AcGeVector2d along = drawn(view, label->endSE()) - drawn(view, label->startSE());
        direction = along.isZeroLength() ? AcGeVector2d::kXAxis : along.normal();
        return 1;
    }
    default:
        return 0;
    }
}

Acad::ErrorStatus VdRsProfileViewLabelSet::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    // The count goes first, because readFields needs it to know how many label records follow.
    filer->writeInt32(m_labels.length());
    for (const VdRsProfileViewLabel* label : m_labels)
        if (const Acad::ErrorStatus es = label->dwgOutFields(filer); es != Acad::eOk)
            return es;
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsProfileViewLabelSet::dwgInFields(AcDbDwgFiler* filer)
{
    // As with a single label, the qualified call keeps the second lambda on this class's own
    // record whatever the object's real class.
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return readFields(in); },
        [this](AcDbDwgFiler* out) { return VdRsProfileViewLabelSet::dwgOutFields(out); });
}

Acad::ErrorStatus VdRsProfileViewLabelSet::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // Such a record holds nothing more, and the labels already in the set stay.
    if (version == 0)
        return Acad::eOk;
    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk)
        return es;
    // Every label files at least its base version and its own.
    if (!vdstFilerHolds(filer, count, 2))
        return Acad::eFilerError;
    // Read into new labels; the set takes them only when every one was read.
    std::vector<std::unique_ptr<VdRsProfileViewLabel>> labels;
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        // Has no owner while it is being read; append gives it the set's owner at the end.
        auto label = std::make_unique<VdRsProfileViewLabel>(nullptr);
        // Returning here frees the labels read so far through their unique_ptr and leaves those of
        // the set untouched.
        if (const Acad::ErrorStatus es = label->dwgInFields(filer); es != Acad::eOk)
            return es;
        labels.push_back(std::move(label));
    }
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
        return es;
    // The old labels go only now that nothing more can fail in the filer. release() then hands
    // each new label over to the set, which deletes it from here on.
    removeAll();
    for (auto& label : labels)
        append(label.release());
    return Acad::eOk;
}
