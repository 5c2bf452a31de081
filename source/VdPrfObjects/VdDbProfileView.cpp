/*
 * Implements a drawing entity that shows a window of stations and elevations at a position and
 * with its own scales, and converts between that window and drawing coordinates. The frame axes
 * come from the transforms, and the anchor points, bounds and outline models come from the axes,
 * so a change to the window, position or reversal reaches them without stored geometry. Profiles
 * are linked from both sides: the view lists their ids and each linked profile is given a record
 * of the view. The view owns its band set and label set on the heap. Copying and filing share one
 * field copier, and a filed record is built in a temporary view before it replaces the live
 * fields.
 */
#include "VdDbProfileView.h"

#include "VdDbAlignment.h"
#include "VdDbProfile.h"
#include "VdDbProfileViewBandSet.h"
#include "VdDbProfileViewStyle.h"
#include "VdPf.h"
#include "VdPfStyleManager.h"
#include "VdRsProfileOverride.h"
#include "VdRsProfileViewBand.h"
#include "VdRsProfileViewLabelSet.h"
#include "vdpfFunctions.h"
#include "vdbsCompare.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObject.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "db/AcGeDwgIO.h"
#include "ge/AcGeMatrix3d.h"
#include "rx/AcRxMembers.h"

#include <cmath>
#include <utility>

// The factory hands ObjectARX a default view, which dwgInFields then fills from the drawing.
VD_ACRX_DEFINE_DESC(VdDbProfileView)
VD_ACRX_DEFINE_RXINIT(
    VdDbProfileView, VdDbBaseView, 29, 6, 0, []() -> AcRxObject* { return new VdDbProfileView(); },
    ACRX_T("VDDBPROFILEVIEW"), VDPF_PROXY_DESCRIPTION(L"Окно профиля"))

namespace vdDbProfileView
{
// Marks an elevation or point that could not be found. It is tested with exact ==, so it has to be
// passed on unchanged; any arithmetic on it would hide it from those tests.
constexpr double kUndefined = -1e20;

// Refuses zero, infinities and NaN only. A negative scale passes: -2.0 is usable, 0.0 is not.
bool usableScale(double scale)
{
    return scale != 0.0 && std::isfinite(scale);
}

// Tells whether the id still leads to a live profile: null, erased and wrong-class ids give false.
// A profile that is open for write at that moment also gives false, so callers close theirs first.
// The smart pointer closes the object on return.
bool opensAsProfile(const AcDbObjectId& id)
{
    if (id.isNull())
        return false;
    AcDbObjectPointer<VdDbProfile> profile(id, AcDb::kForRead);
    return profile.openStatus() == Acad::eOk;
}
} // namespace vdDbProfileView

// Both sets are created here and stay non-null for the life of the view; the accessors, copying
// and filing dereference them without a test.
VdDbProfileView::VdDbProfileView()
    : m_bandSet(new VdDbProfileViewBandSet()), m_labelSet(new VdRsProfileViewLabelSet())
{
    m_bandSet->setOwnerDbObject(this);
    m_labelSet->setOwnerDbObject(this);
}

// Delegates to the default constructor first because the assignment below writes through m_bandSet
// and m_labelSet, which must already exist.
VdDbProfileView::VdDbProfileView(const VdDbProfileView& source) : VdDbProfileView()
{
    *this = source;
}

VdDbProfileView::~VdDbProfileView()
{
    // The view is the sole owner of both sets. This also frees the old sets that dwgInFields swaps
    // into its temporary view.
    delete m_bandSet;
    delete m_labelSet;
}

VdDbProfileView& VdDbProfileView::operator=(const VdDbProfileView& source)
{
    // Self-assignment stops here, before the base class and the sets would be assigned from
    // themselves.
    if (this == &source)
        return *this;
    assertWriteEnabled();
    setPropertiesFrom(&source, true);
    VdDbBaseView::operator=(source);
    copyFields(source);
    *m_bandSet = *source.m_bandSet;
    // The set's contents were assigned in place, so the pointer is still this view's own. The
    // owner is set again so that the set reports to this view whatever the assignment did with it.
    m_bandSet->setOwnerDbObject(this);
    *m_labelSet = *source.m_labelSet;
    m_labelSet->setOwnerDbObject(this);
    return *this;
}

// Copies the plain members for both operator= and dwgInFields. A new filed member has to be added
// here too, or it would be read from the drawing into the temporary view and then lost. The owned
// sets are left to the callers, which treat them differently: one assigns their contents, the
// other swaps the pointers.
void VdDbProfileView::copyFields(const VdDbProfileView& source)
{
    m_alignmentId = source.m_alignmentId;
    m_position = source.m_position;
    m_startStation = source.m_startStation;
    m_startElevation = source.m_startElevation;
    m_endStation = source.m_endStation;
    m_endElevation = source.m_endElevation;
    m_isStationDynamic = source.m_isStationDynamic;
    m_isElevationDynamic = source.m_isElevationDynamic;
    m_scaleHorizontal = source.m_scaleHorizontal;
    m_scaleVertical = source.m_scaleVertical;
    m_scaleGround = source.m_scaleGround;
    m_showTooltip = source.m_showTooltip;
    m_clipLabels = source.m_clipLabels;
    m_autoUpdate = source.m_autoUpdate;
    m_clipProfile = source.m_clipProfile;
    m_useFaults = source.m_useFaults;
    m_faults = source.m_faults;
    m_faultStyleIds = source.m_faultStyleIds;
    m_useWipeoutInView = source.m_useWipeoutInView;
    m_useWipeoutInBand = source.m_useWipeoutInBand;
    m_wipeouts = source.m_wipeouts;
    m_reservedId = source.m_reservedId;
    m_profileIds = source.m_profileIds;
    m_entityIds = source.m_entityIds;
    m_showTooltipCurveDistance = source.m_showTooltipCurveDistance;
    m_showGeology = source.m_showGeology;
    m_overloadStyle = source.m_overloadStyle;
    m_sectionStyleId = source.m_sectionStyleId;
    m_groundOffset = source.m_groundOffset;
}

// The caller owns the returned view, which has its own band and label sets.
AcRxObject* VdDbProfileView::clone() const
{
    return new VdDbProfileView(*this);
}

double VdDbProfileView::startStation() const
{
    assertReadEnabled();
    return m_startStation;
}

double VdDbProfileView::startElevation() const
{
    assertReadEnabled();
    return m_startElevation;
}

double VdDbProfileView::endStation() const
{
    assertReadEnabled();
    return m_endStation;
}

double VdDbProfileView::endElevation() const
{
    assertReadEnabled();
    return m_endElevation;
}

// Keeps start <= end, equal values allowed, and answers 0 without a change otherwise. The order of
// calls therefore matters when a window moves: going from 0..100 to 200..300, setting the start to
// 200 first is refused because 200 > 100, while setting the end to 300 first lets both through.
int VdDbProfileView::setStartStation(double station)
{
    assertWriteEnabled();
    if (station > m_endStation)
        return 0;
    m_startStation = station;
    return 1;
}

int VdDbProfileView::setStartElevation(double elevation)
{
    assertWriteEnabled();
    if (elevation > m_endElevation)
        return 0;
    m_startElevation = elevation;
    return 1;
}

// The mirror of setStartStation: moving a window down, from 200..300 to 0..100, needs the start
// set first, since an end of 100 is below the old start of 200.
int VdDbProfileView::setEndStation(double station)
{
    assertWriteEnabled();
    if (station < m_startStation)
        return 0;
    m_endStation = station;
    return 1;
}

int VdDbProfileView::setEndElevation(double elevation)
{
    assertWriteEnabled();
    if (elevation < m_startElevation)
        return 0;
    m_endElevation = elevation;
    return 1;
}

// Writes the four limits in one step, so a window can move anywhere without the call order the
// single setters need. The values are not compared here; the caller has to pass start <= end for
// both pairs.
int VdDbProfileView::setStationElevation(double startStation, double startElevation, double endStation,
                                         double endElevation)
{
    assertWriteEnabled();
    m_startStation = startStation;
    m_startElevation = startElevation;
    m_endStation = endStation;
    m_endElevation = endElevation;
    return 1;
}

// Reads the direction from a style: the first fault style when faults are in use and have styles,
// otherwise the view's own style. If that style cannot be opened the graph counts as not reversed
// and negateOffset is left untouched, so a caller should set it to a default beforehand.
int VdDbProfileView::isGraphReversed(int* negateOffset) const
{
    assertReadEnabled();
    const AcDbObjectId id = m_useFaults != 0 && !m_faultStyleIds.isEmpty() ? m_faultStyleIds[0] : styleId();
    AcDbObjectPointer<VdDbProfileViewStyle> style(id, AcDb::kForRead);
    if (style.openStatus() != Acad::eOk)
        return 0;
    if (negateOffset != nullptr)
        *negateOffset = style->useNegateOffset();
    return style->isGraphReversed() ? 1 : 0;
}

// The station drawn at the left edge. For a window of 0..100 it is 0, or 100 when the graph is
// reversed. The style is opened on each call, so a loop over many points does better to keep the
// result.
double VdDbProfileView::leftStation() const
{
    assertReadEnabled();
    return isGraphReversed() != 0 ? m_endStation : m_startStation;
}

double VdDbProfileView::rightStation() const
{
    assertReadEnabled();
    return isGraphReversed() != 0 ? m_startStation : m_endStation;
}

int VdDbProfileView::isStationValid(double station) const
{
    assertReadEnabled();
    // The ends are compared with a tolerance, so a station computed at an end and off by rounding
    // still counts as inside; the strict test below then only has to cover the interior.
    if (isEqual(station, m_startStation, AcGeContext::gTol) ||
        isEqual(station, m_endStation, AcGeContext::gTol))
        return 1;
    return station > m_startStation && station < m_endStation ? 1 : 0;
}

// Both limits are included, but without the tolerance that isStationValid uses: an elevation that
// rounding puts just above the top is outside.
int VdDbProfileView::isElevationValid(double elevation) const
{
    assertReadEnabled();
    return elevation >= m_startElevation && elevation <= m_endElevation ? 1 : 0;
}

double VdDbProfileView::scaleHorizontal() const
{
    assertReadEnabled();
    return m_scaleHorizontal;
}

double VdDbProfileView::scaleVertical() const
{
    assertReadEnabled();
    return m_scaleVertical;
}

double VdDbProfileView::scaleGround() const
{
    assertReadEnabled();
    return m_scaleGround;
}

// Each scale is judged on its own. setScale(2, 0, 5) changes the horizontal and ground scales and
// leaves the vertical one as it was.
void VdDbProfileView::setScale(double horizontal, double vertical, double ground)
{
    setScaleHorizontal(horizontal);
    setScaleVertical(vertical);
    setScaleGround(ground);
}

// A scale of 0 or one that is not finite would make the inverse transforms divide by zero or
// spread NaN through every drawn point: such values are ignored.
void VdDbProfileView::setScaleHorizontal(double scale)
{
    assertWriteEnabled();
    if (vdDbProfileView::usableScale(scale))
        m_scaleHorizontal = scale;
}

void VdDbProfileView::setScaleVertical(double scale)
{
    assertWriteEnabled();
    if (vdDbProfileView::usableScale(scale))
        m_scaleVertical = scale;
}

void VdDbProfileView::setScaleGround(double scale)
{
    assertWriteEnabled();
    if (vdDbProfileView::usableScale(scale))
        m_scaleGround = scale;
}

AcGePoint3d VdDbProfileView::position() const
{
    assertReadEnabled();
    return m_position;
}

void VdDbProfileView::setPosition(const AcGePoint3d& position)
{
    assertWriteEnabled();
    m_position = position;
}

AcDbObjectId VdDbProfileView::alignmentId() const
{
    assertReadEnabled();
    return m_alignmentId;
}

void VdDbProfileView::setAlignmentId(const AcDbObjectId& id)
{
    m_alignmentId = id;
}

AcDbObjectId VdDbProfileView::planEntityId() const
{
    return alignmentId();
}

// A view of the first version has no alignment, and an alignment may be erased: the view then
// answers null, and its callers (dynamic windows, drawing, the alignment caches) go on without
// one instead of ending the host.
VdDbAlignment* VdDbProfileView::alignment() const
{
    assertReadEnabled();
    VdDbAlignment* alignment = nullptr;
    // A non-null result is open for read and the caller has to close it; left open, it blocks
    // later attempts to open the alignment for write.
    if (m_alignmentId.isNull() || acdbOpenObject(alignment, m_alignmentId, AcDb::kForRead) != Acad::eOk)
        return nullptr;
    return alignment;
}

int VdDbProfileView::isStationDynamic() const
{
    assertReadEnabled();
    return m_isStationDynamic;
}

void VdDbProfileView::setStationDynamic(int dynamic)
{
    assertWriteEnabled();
    m_isStationDynamic = dynamic;
}

int VdDbProfileView::isElevationDynamic() const
{
    assertReadEnabled();
    return m_isElevationDynamic;
}

void VdDbProfileView::setElevationDynamic(int dynamic)
{
    assertWriteEnabled();
    m_isElevationDynamic = dynamic;
}

int VdDbProfileView::showTooltip() const
{
    assertReadEnabled();
    return m_showTooltip;
}

void VdDbProfileView::setShowTooltip(int show)
{
    assertWriteEnabled();
    m_showTooltip = show;
}

int VdDbProfileView::clipLabels() const
{
    assertReadEnabled();
    return m_clipLabels;
}

void VdDbProfileView::setClipLabels(int clip)
{
    assertWriteEnabled();
    m_clipLabels = clip;
}

int VdDbProfileView::autoUpdate() const
{
    assertReadEnabled();
    return m_autoUpdate;
}

void VdDbProfileView::setAutoUpdate(int update)
{
    assertWriteEnabled();
    m_autoUpdate = update;
}

int VdDbProfileView::clipProfile() const
{
    assertReadEnabled();
    return m_clipProfile;
}

// Stores an index, not a switch like its neighbours: it is filed as a 32-bit integer and any value
// is accepted as it comes.
void VdDbProfileView::setClipProfile(int index)
{
    assertWriteEnabled();
    m_clipProfile = index;
}

int VdDbProfileView::useFaults() const
{
    assertReadEnabled();
    return m_useFaults;
}

void VdDbProfileView::setUseFaults(int use)
{
    assertWriteEnabled();
    m_useFaults = use;
}

int VdDbProfileView::useWipeoutInView() const
{
    assertReadEnabled();
    return m_useWipeoutInView;
}

void VdDbProfileView::setUseWipeoutInView(int use)
{
    assertWriteEnabled();
    m_useWipeoutInView = use;
}

int VdDbProfileView::useWipeoutInBand() const
{
    assertReadEnabled();
    return m_useWipeoutInBand;
}

void VdDbProfileView::setUseWipeoutInBand(int use)
{
    assertWriteEnabled();
    m_useWipeoutInBand = use;
}

int VdDbProfileView::wipeoutCount() const
{
    assertReadEnabled();
    return m_wipeouts.length();
}

// Stores the station as x and the elevation as y, and answers the index of the new entry.
int VdDbProfileView::wipeoutNew(double station, double elevation)
{
    assertWriteEnabled();
    m_wipeouts.append(AcGePoint2d(station, elevation));
    return m_wipeouts.length() - 1;
}

AcGePoint2d VdDbProfileView::wipeoutAt(int index) const
{
    assertReadEnabled();
    return m_wipeouts[index];
}

// Later entries move down by one, so an index returned earlier by wipeoutNew may point to another
// entry afterwards. A loop that deletes should run from the last index to the first.
void VdDbProfileView::wipeoutDelete(int index)
{
    assertWriteEnabled();
    m_wipeouts.removeAt(index);
}

int VdDbProfileView::showTooltipCurveDistance() const
{
    assertReadEnabled();
    return m_showTooltipCurveDistance;
}

void VdDbProfileView::setShowTooltipCurveDistance(int show)
{
    assertWriteEnabled();
    m_showTooltipCurveDistance = show;
}

// The reference stays good only until dwgInFields succeeds, because that call swaps in other sets
// and the old ones are deleted.
VdDbProfileViewBandSet& VdDbProfileView::bandSet()
{
    return *m_bandSet;
}

const VdDbProfileViewBandSet& VdDbProfileView::bandSet() const
{
    return *m_bandSet;
}

VdRsProfileViewLabelSet& VdDbProfileView::labelSet()
{
    return *m_labelSet;
}

const VdRsProfileViewLabelSet& VdDbProfileView::labelSet() const
{
    return *m_labelSet;
}

int VdDbProfileView::showGeology() const
{
    assertReadEnabled();
    return m_showGeology;
}

void VdDbProfileView::setShowGeology(int show)
{
    assertWriteEnabled();
    m_showGeology = show;
}

int VdDbProfileView::overloadStyle() const
{
    assertReadEnabled();
    return m_overloadStyle;
}

void VdDbProfileView::setOverloadStyle(int overload)
{
    assertWriteEnabled();
    m_overloadStyle = overload;
}

AcDbObjectId VdDbProfileView::sectionStyleId() const
{
    assertReadEnabled();
    return m_sectionStyleId;
}

void VdDbProfileView::setSectionStyleId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_sectionStyleId = id;
}

double VdDbProfileView::groundOffset() const
{
    assertReadEnabled();
    return m_groundOffset;
}

void VdDbProfileView::setGroundOffset(double offset)
{
    assertWriteEnabled();
    m_groundOffset = offset;
}

int VdDbProfileView::profileCount() const
{
    assertReadEnabled();
    return m_profileIds.length();
}

// The index is used as given and must lie in 0..profileCount() - 1.
AcDbObjectId VdDbProfileView::profileIdAt(int index) const
{
    assertReadEnabled();
    return m_profileIds[index];
}

int VdDbProfileView::profileContains(const AcDbObjectId& id) const
{
    assertReadEnabled();
    return m_profileIds.contains(id) ? 1 : 0;
}

// A non-null result is open in the requested mode and has to be closed by the caller. Null covers
// an empty id, an erased profile, an object of another class and a profile already open in a
// conflicting mode, so null does not mean that the entry can be dropped.
VdDbProfile* VdDbProfileView::profileAt(int index, AcDb::OpenMode mode) const
{
    assertReadEnabled();
    VdDbProfile* profile = nullptr;
    if (m_profileIds[index].isNull() || acdbOpenObject(profile, m_profileIds[index], mode) != Acad::eOk)
        return nullptr;
    return profile;
}

// Links a profile and this view in both directions and gives the new profile to bands that lack
// one. Only a complete link answers 1. A 0 can mean already listed, refused, or listed while the
// profile is open for write elsewhere; profileContains tells these apart.
int VdDbProfileView::profileAppend(const AcDbObjectId& id)
{
    assertWriteEnabled();
    if (m_profileIds.contains(id))
        return 0;
    // A profile that is open for write elsewhere is being edited by its owner (a profile that
    // unerases itself relinks its views and keeps its own list of them): listed, 0. Any other
    // profile that cannot be opened for write (erased, gone, of another class) is not listed:
    // it could not list the view in turn, and a one-sided link would be drawn by nobody.
    VdDbProfile* profile = nullptr;
    // The last argument lets erased profiles open as well, so such a profile arrives here open and
    // must be closed on the isErased branch before it is refused.
    const Acad::ErrorStatus opened = id.isNull() ? Acad::eNullObjectId : acdbOpenObject(profile, id, AcDb::kForWrite, true);
    if (opened == Acad::eWasOpenForWrite)
    {
        // Only the view's side is linked here. No style record is made and the bands are not
        // visited on this path.
        m_profileIds.append(id);
        return 0;
    }
    if (opened != Acad::eOk)
        return 0;
    if (profile->isErased())
    {
        profile->close();
        return 0;
    }
    // The profile is known to be live and open for write from here on, so both sides of the link
    // can be completed.
    m_profileIds.append(id);
    // The drawing's standard profile style; a drawing without the module's style branch has
    // none, and the record is left without a style id (it answers the standard one later).
    VdRsProfileOverride* record = new VdRsProfileOverride(profile);
    const VdPfStyleManager manager;
    AcDbDatabase* db = profile->database();
    if (!manager.profileRoot(db).isNull() && !manager.styleRoot(VdPf::kStyleProfile, db).isNull())
        record->setStyleId(manager.styleStandard(VdPf::kStyleProfile, db));
    // The switch stays at 0 until after close(), because ObjectARX sends an object's modification
    // notifications when it is closed; switching back before that would let this internal change
    // through. The profile also has to be closed before the band loop, where opensAsProfile opens
    // profiles for read and would take one still open for write as missing.
    vdpfSetProfileRactorActive(0);
    profile->viewAppend(objectId(), record);
    profile->close();
    vdpfSetProfileRactorActive(1);

    // Bands without a profile show the new one: profile-data bands as both of theirs.
    for (const Adesk::UInt16 location : {Adesk::UInt16(0), Adesk::UInt16(1)})
    {
        for (int i = 0; i < m_bandSet->count(location); ++i)
        {
            VdRsProfileViewBand* band = m_bandSet->at(i, location);
            // The first profile is replaced when its id is null and also when it no longer opens
            // as a profile, for example after an erase.
            if (!vdDbProfileView::opensAsProfile(band->profile1()))
                band->setProfile1(id);
            // The second profile matters to profile-data bands only, and here just a null id is
            // filled; an id that is set is kept without trying to open it.
            if (band->type() == VdRsProfileViewBand::kTypeProfile && band->profile2().isNull())
                band->setProfile2(id);
        }
    }
    return 1;
}

// Unlinks both sides, the view's side first. If the profile then cannot be opened for write, the
// id is already gone from the list and the answer is still 0, so 0 does not prove that nothing
// changed.
int VdDbProfileView::profileRemove(const AcDbObjectId& id)
{
    assertWriteEnabled();
    int index = 0;
    if (!m_profileIds.find(id, index))
        return 0;
    m_profileIds.removeAt(index);
    AcDbObjectPointer<VdDbProfile> profile(id, AcDb::kForWrite);
    if (profile.openStatus() != Acad::eOk)
        return 0;
    profile->viewRemove(objectId());
    return 1;
}

// Drops the entry from the view's list only; the profile is not opened and keeps its record of
// this view. Use profileRemove to undo both sides.
void VdDbProfileView::profileRemoveAt(int index)
{
    assertWriteEnabled();
    m_profileIds.removeAt(index);
}

int VdDbProfileView::entityCount() const
{
    assertReadEnabled();
    return m_entityIds.length();
}

AcDbObjectId VdDbProfileView::entityIdAt(int index) const
{
    assertReadEnabled();
    return m_entityIds[index];
}

// Entities are linked from this side only: the object is not opened or told. An id is held once,
// and a repeated one answers 0.
int VdDbProfileView::entityAppend(const AcDbObjectId& id)
{
    assertWriteEnabled();
    if (m_entityIds.contains(id))
        return 0;
    m_entityIds.append(id);
    return 1;
}

int VdDbProfileView::entityRemove(const AcDbObjectId& id)
{
    assertWriteEnabled();
    int index = 0;
    if (!m_entityIds.find(id, index))
        return 0;
    m_entityIds.removeAt(index);
    return 1;
}

void VdDbProfileView::entityRemoveAt(int index)
{
    assertWriteEnabled();
    m_entityIds.removeAt(index);
}

VdSt::ViewType VdDbProfileView::type() const
{
    return VdSt::kViewProfile;
}

AcGePoint2d VdDbProfileView::transToView(const AcGePoint3d& point) const
{
    return transToStEl(point, 0);
}

// In station and elevation units, so scales, position and reversal have no effect on it.
AcGeBoundBlock2d VdDbProfileView::bound() const
{
    assertReadEnabled();
    return AcGeBoundBlock2d(AcGePoint2d(m_startStation, m_startElevation),
                            AcGePoint2d(m_endStation, m_endElevation));
}

// The same frame as bound(), but in drawing units: its two corners are the ends of the frame's
// diagonal.
AcGeBoundBlock2d VdDbProfileView::acadBound() const
{
    const AcGeLineSeg2d diagonal = acadDiagonal();
    return AcGeBoundBlock2d(diagonal.startPoint(), diagonal.endPoint());
}

// Only y is extended; the width stays that of the frame. It relies on the last band of each side
// being the outermost. With a frame from y = 0 to 50 and a last bottom band reaching down to -20,
// the result spans -20 to 50.
AcGeBoundBlock2d VdDbProfileView::acadBoundFull() const
{
    // The frame, raised to the top of the last top band and lowered to the bottom of the last
    // bottom band.
    const AcGeLineSeg2d diagonal = acadDiagonal();
    AcGePoint2d low = diagonal.startPoint();
    AcGePoint2d high = diagonal.endPoint();
    if (m_bandSet->bandTopCount() > 0)
    {
        AcGePoint2d bandLow, bandHigh;
        m_bandSet->bandTopLast()->acadBound().getMinMaxPoints(bandLow, bandHigh);
        high.y = bandHigh.y;
    }
    if (m_bandSet->bandBottomCount() > 0)
    {
        AcGePoint2d bandLow, bandHigh;
        m_bandSet->bandBottomLast()->acadBound().getMinMaxPoints(bandLow, bandHigh);
        low.y = bandLow.y;
    }
    return AcGeBoundBlock2d(low, high);
}

namespace vdDbProfileView
{
// Drops z, since the frame geometry is built in the plane.
AcGePoint2d flat(const AcGePoint3d& point)
{
    return AcGePoint2d(point.x, point.y);
}
} // namespace vdDbProfileView

// Runs from the start elevation to the end elevation. It is placed by leftStation(), not by the
// start station, so it stays the left edge when the graph is reversed.
AcGeLineSeg2d VdDbProfileView::acadLeftAxe() const
{
    using vdDbProfileView::flat;
    return AcGeLineSeg2d(flat(transToAcad(leftStation(), m_startElevation, 0)),
                         flat(transToAcad(leftStation(), m_endElevation, 0)));
}

AcGeLineSeg2d VdDbProfileView::acadRightAxe() const
{
    using vdDbProfileView::flat;
    return AcGeLineSeg2d(flat(transToAcad(rightStation(), m_startElevation, 0)),
                         flat(transToAcad(rightStation(), m_endElevation, 0)));
}

// Runs from left to right, like the bottom axis. acadLocationPoint takes its corners from the
// start and end points of these two, so turning a segment round would swap the corners.
AcGeLineSeg2d VdDbProfileView::acadTopAxe() const
{
    using vdDbProfileView::flat;
    return AcGeLineSeg2d(flat(transToAcad(leftStation(), m_endElevation, 0)),
                         flat(transToAcad(rightStation(), m_endElevation, 0)));
}

AcGeLineSeg2d VdDbProfileView::acadBottomAxe() const
{
    using vdDbProfileView::flat;
    return AcGeLineSeg2d(flat(transToAcad(leftStation(), m_startElevation, 0)),
                         flat(transToAcad(rightStation(), m_startElevation, 0)));
}

// Joins the window's start to its end, not left to right: when the graph is reversed the first
// point lies on the right side. The midpoint is the same either way.
AcGeLineSeg2d VdDbProfileView::acadDiagonal() const
{
    using vdDbProfileView::flat;
    return AcGeLineSeg2d(flat(transToAcad(startStation(), m_startElevation, 0)),
                         flat(transToAcad(m_endStation, m_endElevation, 0)));
}

AcGePoint2d VdDbProfileView::acadLocationPoint(VdSt::AnchorLocationType anchor) const
{
    // Halfway along a segment: for (0,0) to (100,40) it gives (50,20).
    const auto middle = [](const AcGeLineSeg2d& segment)
    { return segment.startPoint() + (segment.endPoint() - segment.startPoint()) * 0.5; };
    // Switches on the raw number because several values share a point: 0 and 9 both give the
    // bottom left corner, 1 and 7 the centre, 2 and 5 the top right corner.
    switch (static_cast<int>(anchor))
    {
    case 0:
    case 9:
        return acadBottomAxe().startPoint();
    case 1:
    case 7:
        return middle(acadDiagonal());
    case 2:
    case 5:
        return acadTopAxe().endPoint();
    case 3:
        return acadTopAxe().startPoint();
    case 4:
        return middle(acadTopAxe());
    case 6:
        return middle(acadLeftAxe());
    case 8:
        return middle(acadRightAxe());
    case 10:
        return middle(acadBottomAxe());
    case 11:
        return acadBottomAxe().endPoint();
    // An unknown anchor gives the drawing's origin, not a point of the frame.
    default:
        return AcGePoint2d(0.0, 0.0);
    }
}

// Draws ground layers by their depth below the top profile, with a scale of their own. With the
// top at elevation 120 drawn at y = 200, a ground scale of 2 and an offset of 5, elevation 110
// lands at (110 - 120) * 2 + 200 - 5 = 175. Where the top is undefined the result is the origin,
// which a caller cannot tell from a real point there.
AcGePoint3d VdDbProfileView::transToAcadForGeology(double station, double elevation) const
{
    assertReadEnabled();
    const double top = geologyTopProfileElevationAt(station);
    if (top == vdDbProfileView::kUndefined)
        return AcGePoint3d(0.0, 0.0, 0.0);
    const double topY = transToAcad(station, top, 0).y;
    if (topY == vdDbProfileView::kUndefined)
        return AcGePoint3d(0.0, 0.0, 0.0);
    // m_position belongs to the start station. With position x 1000, start 10 and scale 1, station
    // 30 lands at 1020, or at 980 when reversed, where the graph grows to the left.
    const double sign = isGraphReversed() != 0 ? -1.0 : 1.0;
    return AcGePoint3d(m_position.x + sign * (station - m_startStation) * m_scaleHorizontal,
                       (elevation - top) * m_scaleGround + topY - m_groundOffset, 0.0);
}

AcGePoint3d VdDbProfileView::transToAcadForGeology(const AcGePoint2d& point) const
{
    return transToAcadForGeology(point.x, point.y);
}

// The inverse of transToAcadForGeology. The station has to be found from x first, because the top
// elevation needed for y depends on it. Continuing that example, y = 175 gives (5 + 175 - 200) / 2
// + 120 = 110. Both divisions rely on the scales being non-zero. Unlike the forward transform, a
// missing top gives kUndefined in both coordinates.
AcGePoint2d VdDbProfileView::transToViewForGeology(const AcGePoint3d& point) const
{
    assertReadEnabled();
    const double sign = isGraphReversed() != 0 ? -1.0 : 1.0;
    const double station = m_startStation + sign * (point.x - m_position.x) / m_scaleHorizontal;
    const double top = geologyTopProfileElevationAt(station);
    if (top == vdDbProfileView::kUndefined)
        return AcGePoint2d(vdDbProfileView::kUndefined, vdDbProfileView::kUndefined);
    const double topY = transToAcad(station, top, 0).y;
    if (topY == vdDbProfileView::kUndefined)
        return AcGePoint2d(vdDbProfileView::kUndefined, vdDbProfileView::kUndefined);
    return AcGePoint2d(station, (m_groundOffset + point.y - topY) / m_scaleGround + top);
}

Adesk::Boolean VdDbProfileView::isPlanar() const
{
    return Adesk::kTrue;
}

// Only the position takes the transform; the window and the three scales keep their values. A
// scaling or rotating matrix therefore shifts the view but does not resize or turn it.
Acad::ErrorStatus VdDbProfileView::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    m_position.transformBy(xform);
    return Acad::eOk;
}

void VdDbProfileView::setName(const CString& name)
{
    // An unchanged name does not reach the base setter, so setting the same name again leaves the
    // object alone.
    if (this->name() != name)
        VdDbStyleEntity::setName(name);
}

Acad::ErrorStatus VdDbProfileView::subGetClassID(CLSID* classId) const
{
    if (classId == nullptr)
        return Acad::eInvalidInput;
    // {03E9FC06-56BF-46CD-AA7C-72C3B84DBD21}
    *classId = {0x03E9FC06, 0x56BF, 0x46CD, {0xAA, 0x7C, 0x72, 0xC3, 0xB8, 0x4D, 0xBD, 0x21}};
    return Acad::eOk;
}

// Appends one new polyline that is in no database and is not freed here, so it passes to the
// caller. The array holds it as void*.
bool VdDbProfileView::model2d(AcArray<void*>& entities) const
{
    // Top left, top right, bottom right, bottom left and top left again.
    const VdSt::AnchorLocationType corners[] = {VdSt::kAnchorLocationTopLeft, VdSt::kAnchorLocationTopRight,
                                                VdSt::kAnchorLocationBottomRight, VdSt::kAnchorLocationBottomLeft,
                                                VdSt::kAnchorLocationTopLeft};
    AcDbPolyline* outline = new AcDbPolyline();
    // The top left corner comes twice, so five vertices draw all four sides without the polyline's
    // closed flag. The corners come from the drawn left and right edges and so follow a reversed
    // graph.
    for (const VdSt::AnchorLocationType corner : corners)
        outline->addVertexAt(outline->numVerts(), acadLocationPoint(corner));
    entities.append(outline);
    return true;
}

bool VdDbProfileView::model3d(AcArray<void*>& entities) const
{
    return model2d(entities);
}

// --- Filing ---

namespace vdDbProfileView
{
// Reads a count and then that many ids. The soft flag has to match the kind of pointer the record
// was written with. On failure the list may be partly filled, which is why the callers here read
// into a temporary view.
Acad::ErrorStatus readIds(AcDbDwgFiler* filer, AcDbObjectIdArray& ids, bool soft)
{
    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk)
        return es;
    // The count is checked against the filer before the loop, so a damaged record cannot ask for a
    // huge or negative number of ids. The status is set on the filer as well, so that later checks
    // of it see the failure.
    if (!vdstFilerHolds(filer, count, 1))
    {
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    ids.setLogicalLength(0);
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        if (soft)
        {
            AcDbSoftPointerId id;
            filer->readSoftPointerId(&id);
            ids.append(id);
        }
        else
        {
            AcDbHardPointerId id;
            filer->readHardPointerId(&id);
            ids.append(id);
        }
    }
    return filer->filerStatus();
}

// A failed read answers 0 here; the error is not returned but is left to the filer's status, which
// dwgInFields tests before it takes anything over.
int readFlag(AcDbDwgFiler* filer)
{
    Adesk::Boolean value = Adesk::kFalse;
    filer->readBoolean(&value);
    return value ? 1 : 0;
}

AcDbObjectId readHard(AcDbDwgFiler* filer)
{
    AcDbHardPointerId id;
    filer->readHardPointerId(&id);
    return id;
}
} // namespace vdDbProfileView

// Writes the current layout, in exactly the order in which dwgInFields reads it. A new field needs
// a higher kCurrentVersionNumber and a matching version test in the reader, or drawings already
// saved would be read out of step.
Acad::ErrorStatus VdDbProfileView::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbBaseView::dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeHardPointerId(m_alignmentId);
    filer->writeBoolean(m_showTooltip != 0);
    filer->writeBoolean(m_clipLabels != 0);
    filer->writeBoolean(m_autoUpdate != 0);
    filer->writeInt32(m_clipProfile);
    filer->writeBoolean(m_useFaults != 0);
    AcGeDwgIO::outFields(filer, m_faults);
    filer->writeBoolean(m_useWipeoutInView != 0);
    filer->writeBoolean(m_useWipeoutInBand != 0);
    AcGeDwgIO::outFields(filer, m_wipeouts);
    filer->writePoint3d(m_position);
    filer->writeDouble(m_startStation);
    filer->writeDouble(m_startElevation);
    filer->writeDouble(m_endStation);
    filer->writeDouble(m_endElevation);
    filer->writeDouble(m_scaleHorizontal);
    filer->writeDouble(m_scaleVertical);
    filer->writeDouble(m_scaleGround);
    filer->writeBoolean(m_isStationDynamic != 0);
    filer->writeBoolean(m_isElevationDynamic != 0);
    filer->writeSoftPointerId(m_reservedId);
    filer->writeBoolean(m_showTooltipCurveDistance != 0);
    // Profiles are filed as soft pointers, so the view does not protect them from purge, while the
    // entities below go out as hard pointers and are protected. The count comes first because the
    // reader needs it to size its loop.
    filer->writeInt32(m_profileIds.length());
    for (const AcDbObjectId& id : m_profileIds)
        filer->writeSoftPointerId(id);
    filer->writeInt32(m_entityIds.length());
    for (const AcDbObjectId& id : m_entityIds)
        filer->writeHardPointerId(id);
    AcGeDwgIO::outFields(filer, m_segmentStarts);
    AcGeDwgIO::outFields(filer, m_segmentEnds);
    if (const Acad::ErrorStatus es = m_bandSet->dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = m_labelSet->dwgOutFields(filer); es != Acad::eOk)
        return es;
    filer->writeBoolean(m_showGeology != 0);
    filer->writeBoolean(m_overloadStyle != 0);
    filer->writeHardPointerId(m_sectionStyleId);
    filer->writeDouble(m_groundOffset);
    // Must hold as many ids as m_faults has points; the reader rejects a record where the two
    // lengths differ.
    filer->writeInt32(m_faultStyleIds.length());
    for (const AcDbObjectId& id : m_faultStyleIds)
        filer->writeHardPointerId(id);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbProfileView::dwgInFields(AcDbDwgFiler* filer)
{
    using vdDbProfileView::readFlag;
    using vdDbProfileView::readHard;
    using vdDbProfileView::readIds;

    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbBaseView::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // A record from a newer version cannot be parsed here. With this answer ObjectARX keeps the
    // object as a proxy, and its data survives the next save.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // Version 0 is taken to carry nothing after its number, so the view keeps the fields it has.
    if (version == 0)
        return filer->filerStatus();

    // The record is read into a default view outside the drawing (a field the version lacks
    // keeps its default) and is taken over only when it was read whole.
    VdDbProfileView staged;
    // Any early return below destroys the temporary view together with its own band and label
    // sets, and this view's fields stay as they were. Only the base class part has been read into
    // this view directly by then.
    VdDbProfileView& v = staged;
    // Saved now because the reads below overwrite them; the scale check near the end falls back on
    // these values.
    const double defaultScales[3] = {v.m_scaleHorizontal, v.m_scaleVertical, v.m_scaleGround};

    // Each version test guards fields that older records do not contain. In a version 2 record the
    // alignment id is present but the wipeouts are not: the bytes after the faults are already the
    // position, and reading wipeouts there would shift everything that follows.
    if (version >= 2)
        v.m_alignmentId = readHard(filer);
    v.m_showTooltip = readFlag(filer);
    v.m_clipLabels = readFlag(filer);
    v.m_autoUpdate = readFlag(filer);
    Adesk::Int32 clipProfile = 0;
    filer->readInt32(&clipProfile);
    v.m_clipProfile = clipProfile;
    v.m_useFaults = readFlag(filer);
    if (const Acad::ErrorStatus es = AcGeDwgIO::inFields(filer, v.m_faults); es != Acad::eOk)
        return es;
    if (version >= 3)
    {
        v.m_useWipeoutInView = readFlag(filer);
        v.m_useWipeoutInBand = readFlag(filer);
        if (const Acad::ErrorStatus es = AcGeDwgIO::inFields(filer, v.m_wipeouts); es != Acad::eOk)
            return es;
    }
    filer->readPoint3d(&v.m_position);
    filer->readDouble(&v.m_startStation);
    filer->readDouble(&v.m_startElevation);
    filer->readDouble(&v.m_endStation);
    filer->readDouble(&v.m_endElevation);
    filer->readDouble(&v.m_scaleHorizontal);
    filer->readDouble(&v.m_scaleVertical);
    filer->readDouble(&v.m_scaleGround);
    if (version >= 2)
    {
        v.m_isStationDynamic = readFlag(filer);
        v.m_isElevationDynamic = readFlag(filer);
    }
    AcDbSoftPointerId reserved;
    filer->readSoftPointerId(&reserved);
    v.m_reservedId = reserved;
    if (version >= 4)
        v.m_showTooltipCurveDistance = readFlag(filer);
    // Version 1 filed the profiles as hard pointers, later versions as soft ones. The entity ids,
    // present from version 5, are hard.
    if (const Acad::ErrorStatus es = readIds(filer, v.m_profileIds, version >= 2); es != Acad::eOk)
        return es;
    if (version >= 5)
    {
        if (const Acad::ErrorStatus es = readIds(filer, v.m_entityIds, false); es != Acad::eOk)
            return es;
    }
    if (const Acad::ErrorStatus es = AcGeDwgIO::inFields(filer, v.m_segmentStarts); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = AcGeDwgIO::inFields(filer, v.m_segmentEnds); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = v.m_bandSet->dwgInFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = v.m_labelSet->dwgInFields(filer); es != Acad::eOk)
        return es;
    if (version >= 6)
    {
        v.m_showGeology = readFlag(filer);
        v.m_overloadStyle = readFlag(filer);
        v.m_sectionStyleId = readHard(filer);
    }
    if (version >= 7)
        filer->readDouble(&v.m_groundOffset);
    if (version >= 8)
    {
        if (const Acad::ErrorStatus es = readIds(filer, v.m_faultStyleIds, false); es != Acad::eOk)
            return es;
    }
    else if (!v.m_faults.isEmpty())
    {
        // Older records keep the breaks without the main entry; every part takes the view's
        // own style.
        v.m_faults.insertAt(0, AcGePoint2d(vdDbProfileView::kUndefined, vdDbProfileView::kUndefined));
        // Two old breaks become three entries, the undefined main one and the two breaks, and get
        // three style ids, so the lists match in length. styleId() is asked of this view and not
        // of the temporary one, because the base class fields were read into this view.
        for (int i = 0; i < v.m_faults.length(); ++i)
            v.m_faultStyleIds.append(styleId());
    }
    // With no breaks there is nothing to apply, whatever the stored flag says.
    if (v.m_faults.isEmpty())
        v.m_useFaults = 0;
    // A scale the setters refuse (0, not finite) reads as the default: the transforms divide
    // by it.
    if (!vdDbProfileView::usableScale(v.m_scaleHorizontal))
        v.m_scaleHorizontal = defaultScales[0];
    if (!vdDbProfileView::usableScale(v.m_scaleVertical))
        v.m_scaleVertical = defaultScales[1];
    if (!vdDbProfileView::usableScale(v.m_scaleGround))
        v.m_scaleGround = defaultScales[2];
    // Most reads above do not test their own result, so this is where their failures are caught;
    // it has to stay ahead of the takeover below.
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
        return es;
    // The two break lists go together; a record whose lists disagree is not taken.
    if (v.m_faults.length() != v.m_faultStyleIds.length())
        return Acad::eFilerError;

    // The record is complete and checked; there is no error return between here and the end, so
    // the view is not left half updated.
    copyFields(staged);
    // copyFields does not carry the segment arrays, so they are moved over separately.
    m_segmentStarts = std::move(staged.m_segmentStarts);
    m_segmentEnds = std::move(staged.m_segmentEnds);
    // Swapping gives the old sets to the temporary view, whose destructor deletes them; a plain
    // pointer copy would leave two owners and a double delete.
    std::swap(m_bandSet, staged.m_bandSet);
    std::swap(m_labelSet, staged.m_labelSet);
    // The sets still name the temporary view as their owner, and it is destroyed on return, so
    // they have to be pointed at this view before that.
    m_bandSet->setOwnerDbObject(this);
    m_labelSet->setOwnerDbObject(this);
    return Acad::eOk;
}
