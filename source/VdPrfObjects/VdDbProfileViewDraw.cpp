// The view's extents of its contents (dynamic windows), its picture, its erase and unerase with
// its partners, and its extents and plain-entity forms.

#include "VdDbProfileView.h"

#include "VdDbAlignment.h"
#include "VdDbProfile.h"
#include "VdDbProfileEntity.h"
#include "VdDbProfileStyle.h"
#include "VdDbProfileViewBandSet.h"
#include "VdDbProfileViewStyle.h"
#include "VdGiWorldDraw.h"
#include "VdMtProfile.h"
#include "VdPfObjectsApp.h"
#include "VdPrfObjectsModule.h"
#include "VdRsAlignmentPlan.h"
#include "VdRsProfileOverride.h"
#include "VdRsProfileViewBand.h"
#include "VdRsProfileViewLabel.h"
#include "VdRsProfileViewLabelSet.h"
#include "vdagCallbacks.h"
#include "vdbsCompare.h"
#include "vdpfFunctions.h"
#include "vdutProject.h"
#include "vdutView.h"

#include "db/AcDbExtents.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGePolyline2d.h"
#include "gi/AcGiWorldDraw.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vdDbProfileViewDraw
{
// Marks an elevation window or range that has no value. As a large negative number it has to be
// sorted out before a minimum is taken, which would otherwise pick it.
constexpr double kUndefined = -1e20;

// The view's alignment opened for read, or null when it does not open (a view of the first
// version has none): the dynamic windows then use the profiles alone.
VdDbAlignment* openAlignment(const AcDbObjectId& id)
{
    // The caller has to close the alignment it gets back.
    VdDbAlignment* alignment = nullptr;
    if (id.isNull() || acdbOpenObject(alignment, id, AcDb::kForRead) != Acad::eOk)
        return nullptr;
    return alignment;
}

// The shared alignment slot of the band styles: filled with the view's alignment while it
// draws, closed and cleared at every end of the draw.
class AlignmentSlot
{
public:
    AlignmentSlot() = default;
    // All objects of this class work on the same static pointer, so the destructor of a copy would
    // close the alignment while the first object still counts on it.
    AlignmentSlot(const AlignmentSlot&) = delete;
    AlignmentSlot& operator=(const AlignmentSlot&) = delete;
    ~AlignmentSlot() { clear(); }
    static void clear()
    {
        // Closing and clearing go together: a second call finds null and does nothing, so fill and
        // the destructor can both call it.
        if (VdMtProfile::s_pAlignmentView != nullptr)
            VdMtProfile::s_pAlignmentView->close();
        VdMtProfile::s_pAlignmentView = nullptr;
    }
    // Empty when the alignment does not open.
    void fill(const AcDbObjectId& id)
    {
        clear();
        VdMtProfile::s_pAlignmentView = openAlignment(id);
    }
};

// The geology border provider that an outside module installed, or null.
VdPfGeologySectionBorderFunc geologyBorder()
{
    const VdPfObjectsApp* app = vdpfModuleApp();
    return app != nullptr ? app->geologySectionBorderFunc : nullptr;
}

// Widens the window by a range; an undefined window takes the range as it is.
void merge(double& low, double& high, double valueLow, double valueHigh, bool tolerant)
{
    // A window counts as defined once either end is set. An undefined window takes 101.3..118.7
    // over whole, and 95..110 then widens it to 95..118.7. An undefined range leaves an undefined
    // window undefined.
    const bool defined = low != kUndefined || high != kUndefined;
    const auto undefined = [tolerant](double value)
    { return tolerant ? isEqual(value, kUndefined, AcGeContext::gTol) : value == kUndefined; };
    if (!defined)
    {
        low = valueLow;
        high = valueHigh;
        return;
    }
    if (!undefined(valueLow))
        low = std::min(low, valueLow);
    if (!undefined(valueHigh))
        high = std::max(high, valueHigh);
}

// Outwards to tens with a margin: 101.3..118.7 gives 90..130.
double roundLow(double value)
{
    // trunc cuts towards zero, so negative values are worked out on their magnitude: -12.5 gives 1
    // + 2 = 3 tens, so -30. A value already on a ten still gets its margin: 100 gives 90.
    return value >= 0.0 ? 10.0 * (std::trunc(value / 10.0) - 1.0) : -10.0 * (std::trunc(-value / 10.0) + 2.0);
}

double roundHigh(double value)
{
    // 118.7 gives 11 + 2 = 13 tens, so 130; -12.5 gives 1 - 1 = 0, and -5 gives 10.
    return value >= 0.0 ? 10.0 * (std::trunc(value / 10.0) + 2.0) : 10.0 * (1.0 - std::trunc(-value / 10.0));
}
} // namespace vdDbProfileViewDraw

// Takes the smallest start station of the profiles that open, with 0 in the comparison from the
// outset. Starts of -50 and 200 give -50, and 200 alone gives 0. A profile without PVIs counts as
// 0.
double VdDbProfileView::minStation() const
{
    assertReadEnabled();
    double result = 0.0;
    for (int i = 0; i < m_profileIds.length(); ++i)
    {
        if (VdDbProfile* profile = profileAt(i, AcDb::kForRead); profile != nullptr)
        {
            result = std::min(result, profile->pviCount() > 0 ? profile->startStation() : 0.0);
            profile->close();
        }
    }
    return result;
}

double VdDbProfileView::maxStation() const
{
    assertReadEnabled();
    double result = 0.0;
    for (int i = 0; i < m_profileIds.length(); ++i)
    {
        if (VdDbProfile* profile = profileAt(i, AcDb::kForRead); profile != nullptr)
        {
            result = std::max(result, profile->pviCount() > 0 ? profile->endStation() : 0.0);
            profile->close();
        }
    }
    return result;
}

// A profile with fewer than two PVIs has no elevation range (-1e20): it is left out rather than
// taken as an elevation of -1e20.
double VdDbProfileView::minElevation() const
{
    assertReadEnabled();
    // As with the stations, 0 takes part in the comparison, so profiles between 100 and 120 give 0
    // here and 120 from maxElevation.
    double result = 0.0;
    for (int i = 0; i < m_profileIds.length(); ++i)
    {
        if (VdDbProfile* profile = profileAt(i, AcDb::kForRead); profile != nullptr)
        {
            if (const double value = profile->minElevation(); value != vdDbProfileViewDraw::kUndefined)
                result = std::min(result, value);
            profile->close();
        }
    }
    return result;
}

double VdDbProfileView::maxElevation() const
{
    assertReadEnabled();
    double result = 0.0;
    for (int i = 0; i < m_profileIds.length(); ++i)
    {
        if (VdDbProfile* profile = profileAt(i, AcDb::kForRead); profile != nullptr)
        {
            if (const double value = profile->maxElevation(); value != vdDbProfileViewDraw::kUndefined)
                result = std::max(result, value);
            profile->close();
        }
    }
    return result;
}

// Marks the graphics of the listed profiles as modified after the window has changed. Each is
// opened for write for this, although the method is const; a profile that does not open is passed
// over.
void VdDbProfileView::profilesModified() const
{
    for (int i = 0; i < m_profileIds.length(); ++i)
    {
        if (VdDbProfile* profile = profileAt(i, AcDb::kForWrite); profile != nullptr)
        {
            profile->recordGraphicsModified();
            profile->close();
        }
    }
}

// Recomputes the station window from the first source that has one: the alignment's plan, then the
// profiles, then the fixed 0 to 1000. Returns 1 when the window changed, after marking the
// profiles, and 0 when it stayed.
int VdDbProfileView::updateStationDynamic()
{
    const double oldStart = m_startStation;
    const double oldEnd = m_endStation;
    double start = 0.0;
    double end = 1000.0;
    bool fromPlan = false;
    if (VdDbAlignment* alignment = vdDbProfileViewDraw::openAlignment(m_alignmentId); alignment != nullptr)
    {
        const VdRsAlignmentPlan& plan = alignment->plan();
        if (plan.length() != 0.0)
        {
            start = plan.startStation();
            end = plan.endStation();
            fromPlan = true;
        }
        alignment->close();
    }
    if (!fromPlan && !m_profileIds.isEmpty())
    {
        // The listed profiles' stations; 0 to 1000 when none of them opens.
        double low = std::numeric_limits<double>::max();
        // The bounds start the wrong way round, so low <= high further down holds only after a
        // profile with PVIs was read. Profiles of 0..500 and 120..800 give 0..800.
        double high = -std::numeric_limits<double>::max();
        for (int i = 0; i < m_profileIds.length(); ++i)
        {
            if (VdDbProfile* profile = profileAt(i, AcDb::kForRead); profile != nullptr)
            {
                if (profile->pviCount() > 0)
                {
                    low = std::min(low, profile->startStation());
                    high = std::max(high, profile->endStation());
                }
                profile->close();
            }
        }
        if (low <= high)
        {
            start = low;
            end = high;
        }
    }
    // Written while the view may be open for read: the window follows the contents, the draw
    // is no modification.
    m_startStation = start;
    m_endStation = end;
    // The same contents give the same numbers, so an exact comparison is enough. Stopping here
    // keeps an unchanged redraw from marking the profiles as modified.
    if (start == oldStart && end == oldEnd)
        return 0;
    profilesModified();
    return 1;
}

// Recomputes the elevation window as the union of profiles, design entities and geology, not from
// the first source found as for the stations. The return value has the same meaning as there.
int VdDbProfileView::updateElevationDynamic()
{
    using vdDbProfileViewDraw::kUndefined;
    using vdDbProfileViewDraw::merge;
    const double oldStart = m_startElevation;
    const double oldEnd = m_endElevation;
    double start = kUndefined;
    double end = kUndefined;
    for (int i = 0; i < m_profileIds.length(); ++i)
    {
        if (VdDbProfile* profile = profileAt(i, AcDb::kForRead); profile != nullptr)
        {
            if (profile->pviCount() > 0)
                merge(start, end, profile->minElevation(), profile->maxElevation(), true);
            profile->close();
        }
    }
    for (const AcDbObjectId& id : m_entityIds)
    {
        AcDbObjectPointer<AcDbObject> object(id, AcDb::kForRead);
        if (object.openStatus() != Acad::eOk)
            continue;
        double low = kUndefined;
        double high = kUndefined;
        // An object of another class leaves the range undefined, and merge then passes over it.
        if (const VdDbProfileEntity* entity = VdDbProfileEntity::cast(object.object()); entity != nullptr)
        {
            low = entity->minElevation();
            high = entity->maxElevation();
        }
        merge(start, end, low, high, false);
    }
    // The geology drawn for the alignment, when a provider is installed.
    if (VdDbAlignment* alignment = vdDbProfileViewDraw::openAlignment(m_alignmentId); alignment != nullptr)
    {
        if (const VdPfGeologySectionBorderFunc border = vdDbProfileViewDraw::geologyBorder(); border != nullptr)
        {
            AcGePoint2d low(0.0, 0.0);
            AcGePoint2d high(0.0, 0.0);
            if (border(alignment->geologyExtendedDataId(), low, high) != 0)
            {
                if (start != kUndefined || end != kUndefined)
                {
                    start = std::min(start, low.y);
                    end = std::max(end, high.y);
                }
                else
                {
                    start = low.y;
                    end = high.y;
                }
            }
        }
        alignment->close();
    }
    if (start != kUndefined && end != kUndefined)
    {
        // Rounding comes after all sources are merged, so the margin is added once: 101.3..118.7
        // widened by a geology of 85..110 is 85..118.7 and becomes 70..130.
        start = vdDbProfileViewDraw::roundLow(start);
        end = vdDbProfileViewDraw::roundHigh(end);
    }
    else
    {
        start = 0.0;
        end = 30.0;
    }
    m_startElevation = start;
    m_endElevation = end;
    // The rounded values are compared, so a highest point that moves from 118.7 to 119.5, both
    // rounded to 130, does not touch the profiles.
    if (start == oldStart && end == oldEnd)
        return 0;
    profilesModified();
    return 1;
}

// Gets the boundary that clips the grid of part, or returns 0 for no clipping: when the style
// clips neither grid, the clip profile index is outside the list, or the profile has no override
// record for this view. The record is looked up by this view's id, while the boundary is worked
// out for part, which may be a temporary sub-view.
int VdDbProfileView::clipOutline(const VdDbProfileView* part, const VdDbProfileViewStyle* style,
                                 AcGePolyline2d& outline) const
{
    if ((style->clipVerticalGrid() == 0 && style->clipHorizontalGrid() == 0) || m_profileIds.isEmpty() ||
        m_clipProfile < 0 || m_clipProfile >= m_profileIds.length())
        return 0;
    VdDbProfile* profile = profileAt(m_clipProfile, AcDb::kForRead);
    if (profile == nullptr)
        return 0;
    int result = 0;
    if (const VdRsProfileOverride* record = profile->override(objectId()); record != nullptr)
    {
        // The view's override style is used when it is switched on, otherwise the profile's own
        // style.
        const AcDbObjectId styleId = record->overrideStyle() != 0 ? record->styleId() : profile->styleId();
        AcDbObjectPointer<VdDbProfileStyle> profileStyle(styleId, AcDb::kForRead);
        if (profileStyle.openStatus() == Acad::eOk)
            result = profile->getBoundaryForClip(outline, const_cast<VdDbProfileView*>(part), profileStyle.object());
    }
    profile->close();
    return result;
}

Adesk::Boolean VdDbProfileView::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    assertReadEnabled();
    // The segments are gathered anew in each draw; the frame and the bands pass these two arrays
    // on from one to the next.
    m_segmentStarts.setLogicalLength(0);
    m_segmentEnds.setLogicalLength(0);
    // kTrue ends the draw without a pass for each viewport; the kFalse returned further down asks
    // for one.
    if (vdutIsPlanView(worldDraw) == 0)
        return Adesk::kTrue;

    // Every view shows the stations of its alignment, in a project or not; a view whose
    // alignment does not open draws with the slot empty.
    vdDbProfileViewDraw::AlignmentSlot slot;
    slot.fill(m_alignmentId);

    // While dragging, a reduced picture is drawn: the dynamic windows are not updated, so no
    // profile is opened for write, and bands, fault parts and clipping are left out.
    if (worldDraw->isDragging())
    {
        const int held = gsMarkerCount();
        if (held > 0 && gsMarkerFirst() < 0)
        {
            // View labels are being dragged: only they follow.
            AcArray<int> indices;
            // Label markers are negative and count from 1, so marker -3 stands for index 2.
            for (int i = 0; i < held; ++i)
                indices.append(static_cast<int>(std::labs(gsMarkerAt(i))) - 1);
            m_labelSet->generateLabels(worldDraw, &indices);
            return Adesk::kFalse;
        }
        AcDbObjectPointer<VdDbProfileViewStyle> style(styleId(), AcDb::kForRead);
        if (style.openStatus() != Acad::eOk)
            return Adesk::kFalse;
        int marker = 1;
        if (held == 0)
            style->drawViewTitle(worldDraw, this, marker);
        style->drawView(worldDraw, this, marker, m_segmentStarts, m_segmentEnds, nullptr);
        return Adesk::kFalse;
    }

    // The windows have to be brought up to date before the parts, the frame and the bands are
    // worked out from them.
    if (m_isStationDynamic != 0)
        updateStationDynamic();
    if (m_isElevationDynamic != 0)
        updateElevationDynamic();

    int marker = 1;
    {
        AcDbObjectPointer<VdDbProfileViewStyle> style(styleId(), AcDb::kForRead);
        if (style.openStatus() != Acad::eOk)
            return Adesk::kFalse;
        style->drawViewTitle(worldDraw, this, marker);
    }

    // The frame of each part, or of the whole view.
    std::vector<Part> parts;
    faultParts(parts);
    const auto drawFrame = [&](VdDbProfileView* view) -> bool
    {
        AcDbObjectPointer<VdDbProfileViewStyle> style(view->styleId(), AcDb::kForRead);
        if (style.openStatus() != Acad::eOk)
            return false;
        AcGePolyline2d outline;
        const int clip = clipOutline(view, style.object(), outline);
        style->drawView(worldDraw, view, marker, m_segmentStarts, m_segmentEnds, clip != 0 ? &outline : nullptr);
        return true;
    };
    if (m_useFaults != 0 && !m_faults.isEmpty())
    {
        for (const Part& part : parts)
        {
            VdDbProfileView* view = makeSubView(part);
            const bool drawn = drawFrame(view);
            // Deleted before the result is looked at, so the early return does not leak the
            // sub-view.
            delete view;
            if (!drawn)
                return Adesk::kFalse;
        }
    }
    else if (!drawFrame(this))
        return Adesk::kFalse;

    // Each band against the one before it, the first against the frame.
    for (int i = 0; i < m_bandSet->bandTopCount(); ++i)
        m_bandSet->bandTopAt(i)->worldDraw(worldDraw, marker, m_segmentStarts, m_segmentEnds);
    for (int i = 0; i < m_bandSet->bandBottomCount(); ++i)
        m_bandSet->bandBottomAt(i)->worldDraw(worldDraw, marker, m_segmentStarts, m_segmentEnds);

    m_labelSet->generateLabels(worldDraw, nullptr);
    return Adesk::kFalse;
}

// Erases or restores the view and keeps its alignment, profiles and design entities in step. The
// base class goes first, and when it refuses, nothing else is touched. With erasingByOwner set,
// the lists of the alignment and the profiles are left alone.
Acad::ErrorStatus VdDbProfileView::subErase(Adesk::Boolean erasing)
{
    if (const Acad::ErrorStatus es = VdDbBaseView::subErase(erasing); es != Acad::eOk)
        return es;
    const AcDbObjectId id = objectId();
    if (erasingByOwner == 0)
    {
        // Nothing between this call and the matching one below may return, or the reactor would
        // stay off.
        vdagSetAlignmentRactorActive(0);
        AcDbObjectPointer<VdDbAlignment> alignment(m_alignmentId, AcDb::kForWrite);
        if (alignment.openStatus() == Acad::eOk)
        {
            alignment->skipNextModified = 1;
            if (erasing)
                alignment->viewRemove(id);
            else
                alignment->viewAppend(id);
        }
        // The change notice of a written object goes out when it is closed, so this close must
        // come before the reactor is switched on again. The profiles below are closed at the end
        // of each loop pass.
        alignment.close();
        vdagSetAlignmentRactorActive(1);

        vdpfSetProfileRactorActive(0);
        for (const AcDbObjectId& profileId : m_profileIds)
        {
            AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForWrite);
            if (profile.openStatus() != Acad::eOk)
                continue;
            if (erasing)
                profile->viewRemove(id);
            else
                profile->viewAppend(id, new VdRsProfileOverride(profile.object()));
        }
        vdpfSetProfileRactorActive(1);
    }
    // The design entities go and come back with their view.
    for (const AcDbObjectId& entityId : m_entityIds)
    {
        // The last argument lets erased entities be opened too; without it a restored view could
        // not bring them back.
        AcDbObjectPointer<VdDbStyleCurve> entity(entityId, AcDb::kForWrite, true);
        if (entity.openStatus() != Acad::eOk)
            continue;
        // This is the same flag that the view tests for itself above. It is raised only around the
        // erase, so that a later erase of the entity alone is not taken for one by its owner.
        entity->erasingByOwner = 1;
        entity->erase(erasing);
        entity->erasingByOwner = 0;
    }
    return Acad::eOk;
}

// A view that belongs to a project has extents only while that project is the current one;
// otherwise an error is returned and extents stays as it was. A view without a project goes
// straight to its diagonal.
Acad::ErrorStatus VdDbProfileView::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    if (hasProject() != 0)
    {
        int state = 0;
        GUID current{};
        vdutGetProjectData(state, current);
        if (state == 0 || current != projectGUID())
            return Acad::ErrorStatus(1);
    }
    const AcGeLineSeg2d diagonal = acadDiagonal();
    extents.addPoint(AcGePoint3d(diagonal.startPoint().x, diagonal.startPoint().y, 0.0));
    extents.addPoint(AcGePoint3d(diagonal.endPoint().x, diagonal.endPoint().y, 0.0));
    return Acad::eOk;
}

// Appends the entities that the labels and bands draw, by running them against a recording draw
// instead of the screen. Labels come first, then the bottom bands, then the top bands, and entries
// already in the list are kept.
bool VdDbProfileView::modelLabels(AcArray<void*>& entities, int hideOriginals) const
{
    assertReadEnabled();
    // The stations of the view's alignment, in a project or not, as the view draws them.
    vdDbProfileViewDraw::AlignmentSlot slot;
    slot.fill(m_alignmentId);
    {
        VdGiWorldDraw recorder;
        m_labelSet->generateLabels(&recorder, nullptr);
        AcDbVoidPtrArray recorded;
        recorder.entityArray(recorded);
        for (void* entity : recorded)
            entities.append(entity);
    }
    // Hiding comes after recording, so it cannot affect what was recorded.
    if (hideOriginals != 0)
    {
        for (int i = 0; i < m_labelSet->count(); ++i)
            m_labelSet->at(i)->setVisibility(0);
    }
    const auto modelBand = [&](VdRsProfileViewBand* band)
    {
        VdGiWorldDraw recorder;
        // Each band starts with empty segment arrays of its own, so unlike in subWorldDraw it is
        // not drawn against the frame or the band before it.
        AcArray<AcGePoint2d> starts;
        AcArray<AcGePoint2d> ends;
        int marker = 0;
        band->worldDraw(&recorder, marker, starts, ends);
        AcDbVoidPtrArray recorded;
        recorder.entityArray(recorded);
        for (void* entity : recorded)
            entities.append(entity);
        if (hideOriginals != 0)
            band->setVisibility(0);
    };
    for (int i = 0; i < m_bandSet->bandBottomCount(); ++i)
        modelBand(m_bandSet->bandBottomAt(i));
    for (int i = 0; i < m_bandSet->bandTopCount(); ++i)
        modelBand(m_bandSet->bandTopAt(i));
    return true;
}
