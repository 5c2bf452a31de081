/*
 * Holds a window of stations and elevations and maps it linearly into the drawing and back, using
 * one position and two scales. Both directions rest on transToAcadForGeology and
 * transToViewForGeology. The drawing bounds, the four axes, the diagonal and the anchor points are
 * all computed from the forward map on each call, so a changed window, position or scale shows in
 * them at once. Faults cut the window into side by side copies of the view, each with its own
 * elevation range. The view owns its band set and label set from construction to destruction, and
 * copying writes into them rather than replacing them.
 */
#include "VdDbGeologySectionView.h"

// The view's members, construction and copying, window and scales, faults and wipeouts, the
// transforms, the frame geometry and the fault sub-views.

#include "VdDbGeologySampleLine.h"
#include "VdDbGeologySectionViewBandSet.h"
#include "VdRsGeologySectionViewBand.h"
#include "VdRsGeologySectionViewLabelSet.h"
#include "vdbsCompare.h"
#include "vdgoRegistration.h"

#include "db/AcDbObjectPointer.h"
#include "ge/AcGeContext.h"
#include "rx/AcRxMembers.h"

#include <algorithm>
#include <cmath>

VD_ACRX_DEFINE_DESC(VdDbGeologySectionView)
VD_ACRX_DEFINE_RXINIT(VdDbGeologySectionView, VdDbBaseView, 29, 6, 0,
                      []() -> AcRxObject* { return new VdDbGeologySectionView(); }, ACRX_T("VDDBGEOLOGYSECTIONVIEW"),
                      VDGO_APP_TEXT(L"Окно разреза"))

namespace vdDbGeologySectionView
{
// Drops z, which loses nothing for the points passed here: the forward map gives z = 0.
AcGePoint2d flat(const AcGePoint3d& point)
{
    return AcGePoint2d(point.x, point.y);
}

AcGePoint2d middle(const AcGePoint2d& a, const AcGePoint2d& b)
{
    return AcGePoint2d((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
}
} // namespace vdDbGeologySectionView

// Both sets are allocated here and deleted in the destructor. The label set gets its owner through
// its constructor, the band set by the call in the body.
VdDbGeologySectionView::VdDbGeologySectionView()
    : m_bandSet(new VdDbGeologySectionViewBandSet), m_labelSet(new VdRsGeologySectionViewLabelSet(this))
{
    m_bandSet->setOwnerDbObject(this);
}

// The sets must exist before the assignment in the body, because operator= copies through the two
// pointers and never allocates.
VdDbGeologySectionView::VdDbGeologySectionView(const VdDbGeologySectionView& source)
    : VdDbBaseView(source), m_bandSet(new VdDbGeologySectionViewBandSet),
      m_labelSet(new VdRsGeologySectionViewLabelSet(this))
{
    m_bandSet->setOwnerDbObject(this);
    *this = source;
}

// Copies in layers: entity properties, base view, plain members, then the two owned sets by value.
// The set pointers themselves stay, so references given out earlier by bandSet() and labelSet()
// remain usable.
VdDbGeologySectionView& VdDbGeologySectionView::operator=(const VdDbGeologySectionView& source)
{
    // Self-assignment leaves before write access is asked for.
    if (this == &source)
        return *this;
    assertWriteEnabled();
    setPropertiesFrom(&source);
    VdDbBaseView::operator=(source);
    copyMembers(source);
    *m_bandSet = *source.m_bandSet;
    // The owner is set again after each set is assigned, so that whatever the assignment carries
    // over, the set belongs to this view and not to the source.
    m_bandSet->setOwnerDbObject(this);
    *m_labelSet = *source.m_labelSet;
    m_labelSet->setOwnerDbObject(this);
    return *this;
}

// Both the copy constructor and the fault parts get their values through here, so a new member has
// to be added to this list or copies will keep its default. The segment lists are left out because
// drawing rebuilds them; the sets are handled by operator=.
void VdDbGeologySectionView::copyMembers(const VdDbGeologySectionView& source)
{
    m_sampleLineId = source.m_sampleLineId;
    m_sectionId = source.m_sectionId;
    m_showTooltip = source.m_showTooltip;
    m_clipLabels = source.m_clipLabels;
    m_autoUpdate = source.m_autoUpdate;
    m_useFaults = source.m_useFaults;
    m_faults = source.m_faults;
    m_useWipeoutInView = source.m_useWipeoutInView;
    m_useWipeoutInBand = source.m_useWipeoutInBand;
    m_wipeouts = source.m_wipeouts;
    m_position = source.m_position;
    m_startStation = source.m_startStation;
    m_startElevation = source.m_startElevation;
    m_endStation = source.m_endStation;
    m_endElevation = source.m_endElevation;
    m_scaleHorizontal = source.m_scaleHorizontal;
    m_scaleVertical = source.m_scaleVertical;
    m_stationDynamic = source.m_stationDynamic;
    m_elevationDynamic = source.m_elevationDynamic;
    m_sectionDrawMode = source.m_sectionDrawMode;
    m_overloadStyle = source.m_overloadStyle;
    m_sectionStyleId = source.m_sectionStyleId;
}

VdDbGeologySectionView::~VdDbGeologySectionView()
{
    delete m_bandSet;
    delete m_labelSet;
    freeGripData(m_gripData, nullptr);
    freeGripData(m_subentGripData, nullptr);
}

// The caller owns the result. The links to the sample line, section and style are copied as ids,
// so the copy points at the same objects.
AcRxObject* VdDbGeologySectionView::clone() const
{
    assertReadEnabled();
    return new VdDbGeologySectionView(*this);
}

// --- Window, scales and position ---

double VdDbGeologySectionView::startStation() const
{
    assertReadEnabled();
    return m_startStation;
}

double VdDbGeologySectionView::startElevation() const
{
    assertReadEnabled();
    return m_startElevation;
}

double VdDbGeologySectionView::endStation() const
{
    assertReadEnabled();
    return m_endStation;
}

double VdDbGeologySectionView::endElevation() const
{
    assertReadEnabled();
    return m_endElevation;
}

// The check is against the end held now, so moving the window takes an order of calls. From
// 0..2000 to 3000..4000, setting the start first is refused (3000 > 2000); set the end to 4000
// first, then the start. setStationElevation avoids the question.
int VdDbGeologySectionView::setStartStation(double station)
{
    // Write access comes before the change because this call lets the database record the old
    // state for undo. It is also made when the value is then refused.
    assertWriteEnabled();
    if (station > m_endStation)
        return 0;
    m_startStation = station;
    return 1;
}

int VdDbGeologySectionView::setStartElevation(double elevation)
{
    assertWriteEnabled();
    if (elevation > m_endElevation)
        return 0;
    m_startElevation = elevation;
    return 1;
}

// The mirror case of setStartStation: when the window moves down, for example from 3000..4000 to
// 0..2000, the start has to go first, since 2000 < 3000 would be refused here.
int VdDbGeologySectionView::setEndStation(double station)
{
    assertWriteEnabled();
    if (station < m_startStation)
        return 0;
    m_endStation = station;
    return 1;
}

// An elevation window that moves up sets this end first, one that moves down sets the start
// elevation first.
int VdDbGeologySectionView::setEndElevation(double elevation)
{
    assertWriteEnabled();
    if (elevation < m_startElevation)
        return 0;
    m_endElevation = elevation;
    return 1;
}

// Replaces the whole window in one step, so no order of calls matters. The caller has to keep each
// start at or below its end: with stations 100..0, isStationValid(50) answers 0 because 100 <= 50
// fails.
int VdDbGeologySectionView::setStationElevation(double startStation, double startElevation, double endStation,
                                                double endElevation)
{
    assertWriteEnabled();
    m_startStation = startStation;
    m_startElevation = startElevation;
    m_endStation = endStation;
    m_endElevation = endElevation;
    return 1;
}

double VdDbGeologySectionView::scaleHorizontal() const
{
    assertReadEnabled();
    return m_scaleHorizontal;
}

double VdDbGeologySectionView::scaleVertical() const
{
    assertReadEnabled();
    return m_scaleVertical;
}

double VdDbGeologySectionView::scaleGround() const
{
    assertReadEnabled();
    return m_scaleVertical;
}

// The two scales are judged separately: setScale(0, 2) keeps the old horizontal scale and still
// sets the vertical one to 2.
void VdDbGeologySectionView::setScale(double horizontal, double vertical)
{
    setScaleHorizontal(horizontal);
    setScaleVertical(vertical);
}

// A scale of 0 or one that is not finite would make the way back divide by zero or spread NaN
// through every drawn point: such values are ignored.
bool VdDbGeologySectionView::isUsableScale(double scale)
{
    return scale != 0.0 && std::isfinite(scale);
}

void VdDbGeologySectionView::setScaleHorizontal(double scale)
{
    assertWriteEnabled();
    if (isUsableScale(scale))
        m_scaleHorizontal = scale;
}

void VdDbGeologySectionView::setScaleVertical(double scale)
{
    assertWriteEnabled();
    if (isUsableScale(scale))
        m_scaleVertical = scale;
}

AcGePoint3d VdDbGeologySectionView::position() const
{
    assertReadEnabled();
    return m_position;
}

void VdDbGeologySectionView::setPosition(const AcGePoint3d& position)
{
    assertWriteEnabled();
    m_position = position;
}

// The ends are compared with a tolerance first, so a station that rounding has put just outside an
// end still counts as inside. getFaultViews filters its faults with this test.
int VdDbGeologySectionView::isStationValid(double station) const
{
    assertReadEnabled();
    if (isEqual(station, m_startStation, AcGeContext::gTol) || isEqual(station, m_endStation, AcGeContext::gTol))
        return 1;
    return m_startStation <= station && station <= m_endStation ? 1 : 0;
}

int VdDbGeologySectionView::isElevationValid(double elevation) const
{
    assertReadEnabled();
    return m_startElevation <= elevation && elevation <= m_endElevation ? 1 : 0;
}

double VdDbGeologySectionView::minStation() const
{
    return 0.0;
}

double VdDbGeologySectionView::maxStation() const
{
    return 0.0;
}

double VdDbGeologySectionView::minElevation() const
{
    return 0.0;
}

double VdDbGeologySectionView::maxElevation() const
{
    return 0.0;
}

// Only reports and stores nothing, despite the name. One end that is NaN is enough for 1; the
// dynamic flag is not looked at.
int VdDbGeologySectionView::updateStationDynamic() const
{
    assertReadEnabled();
    return std::isnan(m_startStation) || std::isnan(m_endStation) ? 1 : 0;
}

int VdDbGeologySectionView::updateElevationDynamic() const
{
    assertReadEnabled();
    return std::isnan(m_startElevation) || std::isnan(m_endElevation) ? 1 : 0;
}

// --- Flags and links ---

int VdDbGeologySectionView::showTooltip() const
{
    assertReadEnabled();
    return m_showTooltip;
}

void VdDbGeologySectionView::setShowTooltip(int show)
{
    assertWriteEnabled();
    m_showTooltip = show;
}

int VdDbGeologySectionView::clipLabels() const
{
    assertReadEnabled();
    return m_clipLabels;
}

void VdDbGeologySectionView::setClipLabels(int clip)
{
    assertWriteEnabled();
    m_clipLabels = clip;
}

int VdDbGeologySectionView::autoUpdate() const
{
    assertReadEnabled();
    return m_autoUpdate;
}

void VdDbGeologySectionView::setAutoUpdate(int update)
{
    assertWriteEnabled();
    m_autoUpdate = update;
}

int VdDbGeologySectionView::useFaults() const
{
    assertReadEnabled();
    return m_useFaults;
}

void VdDbGeologySectionView::setUseFaults(int use)
{
    assertWriteEnabled();
    m_useFaults = use;
}

int VdDbGeologySectionView::isStationDynamic() const
{
    assertReadEnabled();
    return m_stationDynamic;
}

// Stores the flag only; the window's stations stay as they are.
void VdDbGeologySectionView::setStationDynamic(int dynamic)
{
    assertWriteEnabled();
    m_stationDynamic = dynamic;
}

int VdDbGeologySectionView::isElevationDynamic() const
{
    assertReadEnabled();
    return m_elevationDynamic;
}

void VdDbGeologySectionView::setElevationDynamic(int dynamic)
{
    assertWriteEnabled();
    m_elevationDynamic = dynamic;
}

int VdDbGeologySectionView::useWipeoutInView() const
{
    assertReadEnabled();
    return m_useWipeoutInView;
}

void VdDbGeologySectionView::setUseWipeoutInView(int use)
{
    assertWriteEnabled();
    m_useWipeoutInView = use;
}

int VdDbGeologySectionView::useWipeoutInBand() const
{
    assertReadEnabled();
    return m_useWipeoutInBand;
}

void VdDbGeologySectionView::setUseWipeoutInBand(int use)
{
    assertWriteEnabled();
    m_useWipeoutInBand = use;
}

int VdDbGeologySectionView::overloadStyle() const
{
    assertReadEnabled();
    return m_overloadStyle;
}

void VdDbGeologySectionView::setOverloadStyle(int overload)
{
    assertWriteEnabled();
    m_overloadStyle = overload;
}

AcDbObjectId VdDbGeologySectionView::sectionStyleId() const
{
    assertReadEnabled();
    return m_sectionStyleId;
}

void VdDbGeologySectionView::setSectionStyleId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_sectionStyleId = id;
}

// The mode is held as an int, the form in which it is filed, hence the cast back.
VdGo::SectionDrawMode VdDbGeologySectionView::sectionDarwMode() const
{
    assertReadEnabled();
    return static_cast<VdGo::SectionDrawMode>(m_sectionDrawMode);
}

void VdDbGeologySectionView::setSectionDrawMode(VdGo::SectionDrawMode mode)
{
    assertWriteEnabled();
    m_sectionDrawMode = mode;
}

AcDbObjectId VdDbGeologySectionView::sampleLineId() const
{
    assertReadEnabled();
    return m_sampleLineId;
}

// Stores the id only. The line's own list of views is not touched until updateReferences is
// called.
void VdDbGeologySectionView::setSampleLineId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_sampleLineId = id;
}

AcDbObjectId VdDbGeologySectionView::sectionId() const
{
    assertReadEnabled();
    return m_sectionId;
}

void VdDbGeologySectionView::setSectionId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_sectionId = id;
}

// --- Faults and wipeouts ---

int VdDbGeologySectionView::faultCount() const
{
    assertReadEnabled();
    return m_faults.length();
}

AcGePoint2d VdDbGeologySectionView::faultAt(int index) const
{
    assertReadEnabled();
    return m_faults[index];
}

// Removing an entry keeps the rest in station order, so no sorting is needed afterwards.
void VdDbGeologySectionView::faultDelete(int index)
{
    assertWriteEnabled();
    m_faults.removeAt(index);
}

// Keeps the list sorted by station, which getFaultViews depends on when it pairs neighbours.
// Stations are compared exactly, so two that differ by the smallest amount are two faults.
int VdDbGeologySectionView::faultNew(double station, double elevation)
{
    assertWriteEnabled();
    // Before the first fault of a greater station; every fault is looked at for an equal one.
    int index = m_faults.length();
    // Walks from the end to the front, so index finishes at the first fault of a greater station.
    // With faults at 100, 300 and 500, a new 200 moves index from 3 to 2, then to 1, and is
    // inserted there. With no greater station index stays at the length and the fault goes last.
    for (int k = m_faults.length() - 1; k >= 0; --k)
    {
        if (m_faults[k].x == station)
            return -1;
        if (m_faults[k].x > station)
            index = k;
    }
    m_faults.insertAt(index, AcGePoint2d(station, elevation));
    return index;
}

int VdDbGeologySectionView::wipeoutCount() const
{
    assertReadEnabled();
    return m_wipeouts.length();
}

AcGePoint2d VdDbGeologySectionView::wipeoutAt(int index) const
{
    assertReadEnabled();
    return m_wipeouts[index];
}

void VdDbGeologySectionView::wipeoutDelete(int index)
{
    assertWriteEnabled();
    m_wipeouts.removeAt(index);
}

// Unlike faults, wipeouts stay in the order they were added, and equal pairs are accepted.
int VdDbGeologySectionView::wipeoutNew(double first, double second)
{
    assertWriteEnabled();
    return m_wipeouts.append(AcGePoint2d(first, second));
}

// --- Owned parts and links ---

VdDbGeologySectionViewBandSet& VdDbGeologySectionView::bandSet()
{
    // No access check is made here. The reference stays good for the life of the view, since the
    // set is never replaced.
    return *m_bandSet;
}

const VdDbGeologySectionViewBandSet& VdDbGeologySectionView::bandSet() const
{
    return *m_bandSet;
}

VdRsGeologySectionViewLabelSet& VdDbGeologySectionView::labelSet()
{
    return *m_labelSet;
}

const VdRsGeologySectionViewLabelSet& VdDbGeologySectionView::labelSet() const
{
    return *m_labelSet;
}

const AcGePoint2dArray& VdDbGeologySectionView::segmentStarts() const
{
    assertReadEnabled();
    return m_segmentStarts;
}

const AcGePoint2dArray& VdDbGeologySectionView::segmentEnds() const
{
    assertReadEnabled();
    return m_segmentEnds;
}

// Close the returned line before calling updateReferences: an object still open for read cannot be
// opened for write.
VdDbGeologySampleLine* VdDbGeologySectionView::sampleLine() const
{
    assertReadEnabled();
    VdDbGeologySampleLine* line = nullptr;
    if (acdbOpenObject(line, m_sampleLineId, AcDb::kForRead) != Acad::eOk)
        return nullptr;
    return line;
}

// The line records this view's objectId, so the view has to be in the database before the call;
// until then the id is null.
void VdDbGeologySectionView::updateReferences()
{
    // The smart pointer closes the line when the function ends, whether or not the view was
    // appended.
    AcDbObjectPointer<VdDbGeologySampleLine> line(sampleLineId(), AcDb::kForWrite);
    if (line.openStatus() == Acad::eOk)
        line->viewAppend(objectId());
}

// --- The base view's answers ---

VdSt::ViewType VdDbGeologySectionView::type() const
{
    return static_cast<VdSt::ViewType>(2);
}

AcDbObjectId VdDbGeologySectionView::planEntityId() const
{
    return sampleLineId();
}

int VdDbGeologySectionView::showGeology() const
{
    return 1;
}

Adesk::Boolean VdDbGeologySectionView::isPlanar() const
{
    return Adesk::kTrue;
}

void VdDbGeologySectionView::setName(const CString& name)
{
    if (name.Compare(this->name()) != 0)
        VdDbBaseView::setName(name);
}

// Cuts the window at its faults and builds one full copy of the view for each piece. With the
// window 0..1000 by 0..50 and faults (400, 10) and (700, 20), the breaks become (0, 0), (400, 10),
// (700, 20), (1000, 50). The parts are 0..400 by 0..50, 400..700 by 10..60 and 700..1000 by
// 20..70.
int VdDbGeologySectionView::getFaultViews(AcArray<void*>& views) const
{
    assertReadEnabled();
    AcGePoint2dArray breaks;
    // Faults outside the window are skipped; those kept remain in station order because m_faults
    // is sorted.
    for (int i = 0; i < m_faults.length(); ++i)
        if (isStationValid(m_faults[i].x) != 0)
            breaks.append(m_faults[i]);
    if (breaks.isEmpty())
    {
        views.append(clone());
        return 1;
    }
    // A fault exactly on the start station takes the place of the window's corner, so its
    // elevation becomes the floor of the first part.
    if (breaks.first().x != m_startStation)
        breaks.insertAt(0, AcGePoint2d(m_startStation, m_startElevation));
    // The elevation of an end point added here is never read: the last break only closes the last
    // part with its station.
    if (breaks.last().x != m_endStation)
        breaks.append(AcGePoint2d(m_endStation, m_endElevation));
    // Every part keeps the parent's height, so all of them are equally tall in the drawing.
    const double height = m_endElevation - m_startElevation;
    for (int j = 0; j + 1 < breaks.length(); ++j)
    {
        // The members are written directly because the checked setters could refuse a value
        // halfway: a start elevation of 60 would fail while the copied end is still 50. As a full
        // copy, the part also carries the parent's bands, labels and fault list.
        auto* part = new VdDbGeologySectionView(*this);
        part->m_startStation = breaks[j].x;
        part->m_startElevation = breaks[j].y;
        part->m_endStation = breaks[j + 1].x;
        part->m_endElevation = height + breaks[j].y;
        // The parent's map gives the place, at the parent's start elevation, so each part sits on
        // the parent's base line. The part's own start elevation then falls on that line, which
        // shifts its contents vertically against its neighbours.
        part->m_position = transToAcadForGeology(breaks[j].x, m_startElevation);
        views.append(part);
    }
    return 1;
}

// With position (100, 200), start (0, 0) and scales 0.5 and 1, station 1000 at elevation 20 gives
// x = 100 + 1000 * 0.5 = 600 and y = 200 + 20 = 220. Points outside the window are mapped too,
// without clipping, and the z of the position is not used.
AcGePoint3d VdDbGeologySectionView::transToAcadForGeology(double station, double elevation) const
{
    assertReadEnabled();
    return AcGePoint3d(m_position.x + (station - m_startStation) * m_scaleHorizontal,
                       m_position.y + (elevation - m_startElevation) * m_scaleVertical, 0.0);
}

AcGePoint3d VdDbGeologySectionView::transToAcadForGeology(const AcGePoint2d& point) const
{
    return transToAcadForGeology(point.x, point.y);
}

// The exact reverse of the forward map, so the two must change together: (600, 220) in the same
// example gives (600 - 100) / 0.5 = 1000 and 20. The division relies on scales never being 0; z is
// ignored.
AcGePoint2d VdDbGeologySectionView::transToViewForGeology(const AcGePoint3d& point) const
{
    assertReadEnabled();
    return AcGePoint2d((point.x - m_position.x) / m_scaleHorizontal + m_startStation,
                       (point.y - m_position.y) / m_scaleVertical + m_startElevation);
}

// The general transforms all pass to the geology ones, so the map itself is written in one place.
AcGePoint3d VdDbGeologySectionView::transToAcad(double station, double elevation, int /*useBreaks*/) const
{
    return transToAcadForGeology(station, elevation);
}

AcGePoint3d VdDbGeologySectionView::transToAcad(const AcGePoint2d& point, int /*useBreaks*/) const
{
    return transToAcadForGeology(point);
}

AcGePoint2d VdDbGeologySectionView::transToView(const AcGePoint3d& point) const
{
    return transToViewForGeology(point);
}

AcGeBoundBlock2d VdDbGeologySectionView::bound() const
{
    assertReadEnabled();
    return AcGeBoundBlock2d(AcGePoint2d(m_startStation, m_startElevation), AcGePoint2d(m_endStation, m_endElevation));
}

// Two opposite corners are enough, because the map scales and shifts but never rotates.
AcGeBoundBlock2d VdDbGeologySectionView::acadBound() const
{
    using vdDbGeologySectionView::flat;
    return AcGeBoundBlock2d(flat(transToAcadForGeology(m_startStation, m_startElevation)),
                            flat(transToAcadForGeology(m_endStation, m_endElevation)));
}

// Only the outermost band on each side is asked, which relies on bands being stacked outward in
// index order. For a window at y 200..250 with the last top band reaching 270 and the last bottom
// band reaching 185, the result spans 185..270.
AcGeBoundBlock2d VdDbGeologySectionView::acadBoundFull() const
{
    AcGePoint2d low;
    AcGePoint2d high;
    acadBound().getMinMaxPoints(low, high);
    const VdDbGeologySectionViewBandSet& bands = *m_bandSet;
    if (bands.bandTopCount() > 0)
    {
        AcGePoint2d bandLow;
        AcGePoint2d bandHigh;
        bands.bandTopAt(bands.bandTopCount() - 1)->acadBound().getMinMaxPoints(bandLow, bandHigh);
        // Only the vertical edge is taken over; the left and right edges remain those of the
        // window.
        high.y = bandHigh.y;
    }
    if (bands.bandBottomCount() > 0)
    {
        AcGePoint2d bandLow;
        AcGePoint2d bandHigh;
        bands.bandBottomAt(bands.bandBottomCount() - 1)->acadBound().getMinMaxPoints(bandLow, bandHigh);
        low.y = bandLow.y;
    }
    return AcGeBoundBlock2d(low, high);
}

// Each axis runs from the lower value to the higher: the side axes go upward, the top and bottom
// ones left to right.
AcGeLineSeg2d VdDbGeologySectionView::acadLeftAxe() const
{
    using vdDbGeologySectionView::flat;
    return AcGeLineSeg2d(flat(transToAcadForGeology(m_startStation, m_startElevation)),
                         flat(transToAcadForGeology(m_startStation, m_endElevation)));
}

AcGeLineSeg2d VdDbGeologySectionView::acadRightAxe() const
{
    using vdDbGeologySectionView::flat;
    return AcGeLineSeg2d(flat(transToAcadForGeology(m_endStation, m_startElevation)),
                         flat(transToAcadForGeology(m_endStation, m_endElevation)));
}

// acadLocationPoint reads the upper left corner from the start of this axis and the upper right
// from its end, so its direction must be kept.
AcGeLineSeg2d VdDbGeologySectionView::acadTopAxe() const
{
    using vdDbGeologySectionView::flat;
    return AcGeLineSeg2d(flat(transToAcadForGeology(m_startStation, m_endElevation)),
                         flat(transToAcadForGeology(m_endStation, m_endElevation)));
}

// The start and end also serve as the lower left and lower right anchors.
AcGeLineSeg2d VdDbGeologySectionView::acadBottomAxe() const
{
    using vdDbGeologySectionView::flat;
    return AcGeLineSeg2d(flat(transToAcadForGeology(m_startStation, m_startElevation)),
                         flat(transToAcadForGeology(m_endStation, m_startElevation)));
}

AcGeLineSeg2d VdDbGeologySectionView::acadDiagonal() const
{
    using vdDbGeologySectionView::flat;
    return AcGeLineSeg2d(flat(transToAcadForGeology(m_startStation, m_startElevation)),
                         flat(transToAcadForGeology(m_endStation, m_endElevation)));
}

// Corners come from the ends of the top and bottom axes, the other anchors from midpoints. For the
// default window at the origin, the diagonal runs from (0, 0) to (1000, 50), so the centre is
// (500, 25).
AcGePoint2d VdDbGeologySectionView::acadLocationPoint(VdSt::AnchorLocationType anchor) const
{
    using vdDbGeologySectionView::middle;
    switch (static_cast<int>(anchor))
    {
    case 0:
    case 9:
        return acadBottomAxe().startPoint();
    case 1:
    case 7:
    {
        const AcGeLineSeg2d diagonal = acadDiagonal();
        return middle(diagonal.startPoint(), diagonal.endPoint());
    }
    case 2:
    case 5:
        return acadTopAxe().endPoint();
    case 3:
        return acadTopAxe().startPoint();
    case 4:
    {
        const AcGeLineSeg2d top = acadTopAxe();
        return middle(top.startPoint(), top.endPoint());
    }
    case 6:
    {
        const AcGeLineSeg2d left = acadLeftAxe();
        return middle(left.startPoint(), left.endPoint());
    }
    case 8:
    {
        const AcGeLineSeg2d right = acadRightAxe();
        return middle(right.startPoint(), right.endPoint());
    }
    case 10:
    {
        const AcGeLineSeg2d bottom = acadBottomAxe();
        return middle(bottom.startPoint(), bottom.endPoint());
    }
    case 11:
        return acadBottomAxe().endPoint();
    default:
        // An anchor not listed gives the origin of the drawing, not a point of the view.
        return AcGePoint2d(0.0, 0.0);
    }
}
