/*
 * Maps offsets and elevations of a cross section to drawing coordinates and back, and keeps the
 * window of them that the view shows. The position is the drawn point of offset zero at the datum
 * elevation. The transforms use it with the two scales and the datum on every call, and bounds,
 * axes and anchor points are built on the transforms, so nothing needs refreshing after a change.
 * The window is set by callers or taken from the sample line and its sections by the two dynamic
 * updates. The view also owns six sets, which point back to it as their owner.
 */
#include "VdDbSectionView.h"

// The view's fields, construction, copying, scales, window, transforms and dynamic windows.

#include "VdDbCrossSection.h"
#include "VdDbSampleLine.h"
#include "VdDbSectionStyleSet.h"
#include "VdDbSectionViewBandSet.h"
#include "VdRsCrossSectionPoint.h"
#include "VdRsSectionViewAlignment.h"
#include "VdRsSectionViewAlignmentSet.h"
#include "VdRsSectionViewBand.h"
#include "VdRsSectionViewIntertrack.h"
#include "VdRsSectionViewIntertrackSet.h"
#include "VdRsSectionViewLabelSet.h"
#include "VdRsSectionViewProjection.h"
#include "VdRsSectionViewProjectionSet.h"
#include "VdScObjectsApp.h"
#include "VdSecObjectsModule.h"

#include "db/AcDbObjectPointer.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeMatrix3d.h"
#include "rx/AcRxMembers.h"

#include <algorithm>
#include <cmath>

VD_ACRX_DEFINE_DESC(VdDbSectionView)
VD_ACRX_DEFINE_RXINIT(VdDbSectionView, VdDbBaseView, 29, 6, 0, []() -> AcRxObject* { return new VdDbSectionView(); },
                      ACRX_T("VDDBSECTIONVIEW"),
                      L"VdSecObjects|Product Desc:\tОкно сечения|Company:\tVardino|WEB Address:\twww.vardino.ru")

namespace vdDbSectionView
{
// This value marks a missing elevation and is compared with ==, so it has to be passed on
// unchanged. A scaled or shifted copy could no longer be relied on to match.
constexpr double kUndefined = -1e20;

// A scale is both a factor and a divisor in the transforms, so zero, negative and non-finite
// values are refused.
bool isScale(double scale)
{
    // The finite test is needed for infinity, which would pass the comparison with zero; NaN fails
    // both tests.
    return std::isfinite(scale) && scale > 0.0;
}

// Widens [datum, maximum] to take in [lower, upper]; an undefined window becomes it.
void widen(double& datum, double& maximum, double lower, double upper)
{
    // An undefined candidate (a callback's -1e20) is no elevation: it is skipped, never taken
    // as an edge of the window.
    if (lower != kUndefined)
        datum = datum == kUndefined ? lower : std::min(datum, lower);
    // Each edge is settled on its own: the window [100, 110] widened by a lower value of 95 and an
    // undefined upper one becomes [95, 110].
    if (upper != kUndefined)
        maximum = maximum == kUndefined ? upper : std::max(maximum, upper);
}
} // namespace vdDbSectionView

VdDbSectionView::VdDbSectionView()
{
    makeSets();
}

// The sets must exist before the assignment, which copies into them through their pointers.
VdDbSectionView::VdDbSectionView(const VdDbSectionView& source) : VdDbBaseView()
{
    makeSets();
    *this = source;
}

// Each set is given this view as its owner, by its constructor or by a separate call. Both
// constructors come through here once; a second call would lose the sets already made.
void VdDbSectionView::makeSets()
{
    m_bandSet = new VdDbSectionViewBandSet;
    m_bandSet->setOwnerDbObject(this);
    m_labelSet = new VdRsSectionViewLabelSet(this);
    m_alignmentSet = new VdRsSectionViewAlignmentSet(this);
    m_intertrackSet = new VdRsSectionViewIntertrackSet(this);
    m_projectionSet = new VdRsSectionViewProjectionSet(this);
    m_sectionStyleSet = new VdDbSectionStyleSet;
    m_sectionStyleSet->setOwnerDbObject(this);
}

AcRxObject* VdDbSectionView::clone() const
{
    assertReadEnabled();
    return new VdDbSectionView(*this);
}

VdDbSectionView& VdDbSectionView::operator=(const VdDbSectionView& source)
{
    // A self-assignment returns before the sets are touched, since each would otherwise be copied
    // onto itself.
    if (this == &source)
        return *this;
    assertWriteEnabled();
    setPropertiesFrom(&source);
    VdDbBaseView::operator=(source);
    m_position = source.m_position;
    m_leftOffset = source.m_leftOffset;
    m_rightOffset = source.m_rightOffset;
    m_datumElevation = source.m_datumElevation;
    m_maximumElevation = source.m_maximumElevation;
    m_offsetDynamic = source.m_offsetDynamic;
    m_elevationDynamic = source.m_elevationDynamic;
    m_scaleHorizontal = source.m_scaleHorizontal;
    m_scaleVertical = source.m_scaleVertical;
    m_clipSection = source.m_clipSection;
    m_showTooltip = source.m_showTooltip;
    m_sampleLineId = source.m_sampleLineId;
    m_sectionViewGroupId = source.m_sectionViewGroupId;
    *m_bandSet = *source.m_bandSet;
    // The contents of a set are copied, not its pointer, so both views keep sets of their own.
    // Naming the owner again after each copy makes sure that the set refers to this view and not
    // to the source.
    m_bandSet->setOwnerDbObject(this);
    *m_labelSet = *source.m_labelSet;
    m_labelSet->setOwnerDbObject(this);
    *m_alignmentSet = *source.m_alignmentSet;
    m_alignmentSet->setOwnerDbObject(this);
    *m_intertrackSet = *source.m_intertrackSet;
    m_intertrackSet->setOwnerDbObject(this);
    *m_projectionSet = *source.m_projectionSet;
    m_projectionSet->setOwnerDbObject(this);
    m_showGeology = source.m_showGeology;
    m_overloadStyle = source.m_overloadStyle;
    m_sectionStyleId = source.m_sectionStyleId;
    m_groundOffset = source.m_groundOffset;
    m_clipSurface = source.m_clipSurface;
    m_overrideStyleSet = source.m_overrideStyleSet;
    *m_sectionStyleSet = *source.m_sectionStyleSet;
    m_sectionStyleSet->setOwnerDbObject(this);
    // The segment arrays and the grip data are not taken over. The destructor deletes the grip
    // data, so sharing those pointers between two views would delete them twice.
    return *this;
}

// The six sets and the entries of both grip arrays belong to the view and go with it.
VdDbSectionView::~VdDbSectionView()
{
    delete m_bandSet;
    delete m_labelSet;
    delete m_alignmentSet;
    delete m_intertrackSet;
    delete m_projectionSet;
    delete m_sectionStyleSet;
    for (int i = 0; i < m_gripData.length(); ++i)
        delete m_gripData[i];
    for (int i = 0; i < m_subentGripData.length(); ++i)
        delete m_subentGripData[i];
}

VdSt::ViewType VdDbSectionView::type() const
{
    return static_cast<VdSt::ViewType>(1);
}

AcDbObjectId VdDbSectionView::planEntityId() const
{
    return sampleLineId();
}

AcGePoint3d VdDbSectionView::position() const
{
    assertReadEnabled();
    return m_position;
}

void VdDbSectionView::setPosition(const AcGePoint3d& position)
{
    assertWriteEnabled();
    m_position = position;
}

double VdDbSectionView::scaleHorizontal() const
{
    assertReadEnabled();
    return m_scaleHorizontal;
}

// Returns 1 when the scale is stored and 0 when it is refused, in which case the old scale
// remains.
int VdDbSectionView::setScaleHorizontal(double scale)
{
    assertWriteEnabled();
    if (!vdDbSectionView::isScale(scale))
        return 0;
    m_scaleHorizontal = scale;
    return 1;
}

double VdDbSectionView::scaleVertical() const
{
    assertReadEnabled();
    return m_scaleVertical;
}

int VdDbSectionView::setScaleVertical(double scale)
{
    assertWriteEnabled();
    if (!vdDbSectionView::isScale(scale))
        return 0;
    m_scaleVertical = scale;
    return 1;
}

int VdDbSectionView::setScale(double horizontal, double vertical)
{
    assertWriteEnabled();
    // Both scales are tested before either is stored, so a refusal never leaves the pair half
    // changed.
    if (!vdDbSectionView::isScale(horizontal) || !vdDbSectionView::isScale(vertical))
        return 0;
    m_scaleHorizontal = horizontal;
    m_scaleVertical = vertical;
    return 1;
}

double VdDbSectionView::scaleGround() const
{
    return scaleVertical();
}

int VdDbSectionView::useFaults() const
{
    return 0;
}

// The array is left untouched and the count is zero, in line with useFaults().
int VdDbSectionView::getFaultViews(AcArray<void*>& /*views*/) const
{
    return 0;
}

int VdDbSectionView::showTooltip() const
{
    assertReadEnabled();
    return m_showTooltip;
}

void VdDbSectionView::setShowTooltip(int show)
{
    assertWriteEnabled();
    m_showTooltip = show;
}

double VdDbSectionView::leftOffset() const
{
    assertReadEnabled();
    return m_leftOffset;
}

// Offsets are signed from the line at offset zero: the left edge is zero or negative, and the
// right edge is zero or positive.
int VdDbSectionView::setLeftOffset(double offset)
{
    assertWriteEnabled();
    if (offset > 0.0)
        return 0;
    m_leftOffset = offset;
    return 1;
}

double VdDbSectionView::rightOffset() const
{
    assertReadEnabled();
    return m_rightOffset;
}

int VdDbSectionView::setRightOffset(double offset)
{
    assertWriteEnabled();
    if (offset < 0.0)
        return 0;
    m_rightOffset = offset;
    return 1;
}

double VdDbSectionView::width() const
{
    assertReadEnabled();
    // The left offset is negative or zero, so subtracting it adds its length: from -10 to 15 the
    // width is 25.
    return m_rightOffset - m_leftOffset;
}

double VdDbSectionView::datumElevation() const
{
    assertReadEnabled();
    return m_datumElevation;
}

// The datum is tested against the current maximum, so the order of calls matters. With a window of
// 0 to 20, a datum of 100 is refused until the maximum has been raised; an equal value is
// accepted.
int VdDbSectionView::setDatumElevation(double elevation)
{
    assertWriteEnabled();
    if (elevation > m_maximumElevation)
        return 0;
    m_datumElevation = elevation;
    return 1;
}

double VdDbSectionView::maximumElevation() const
{
    assertReadEnabled();
    return m_maximumElevation;
}

int VdDbSectionView::setMaximumElevation(double elevation)
{
    assertWriteEnabled();
    if (elevation < m_datumElevation)
        return 0;
    m_maximumElevation = elevation;
    return 1;
}

// The two values are compared with each other and not with the old window, so the window can jump
// in one call, for example from 0 to 20 straight to 100 to 120.
int VdDbSectionView::setElevationRange(double datum, double maximum)
{
    assertWriteEnabled();
    if (datum > maximum)
        return 0;
    m_datumElevation = datum;
    m_maximumElevation = maximum;
    return 1;
}

int VdDbSectionView::setOffsetElevation(double left, double right, double datum, double maximum)
{
    assertWriteEnabled();
    m_leftOffset = left;
    m_rightOffset = right;
    m_datumElevation = datum;
    m_maximumElevation = maximum;
    return 1;
}

int VdDbSectionView::isOffsetValid(double offset) const
{
    assertReadEnabled();
    // The tolerance lets an offset computed to lie on an edge pass despite rounding: with a left
    // edge of -10, the offset -10.00000000005 still counts as inside.
    return m_leftOffset - 1e-10 <= offset && offset <= m_rightOffset + 1e-10 ? 1 : 0;
}

int VdDbSectionView::isElevationValid(double elevation) const
{
    assertReadEnabled();
    return m_datumElevation - 1e-10 <= elevation && elevation <= m_maximumElevation + 1e-10 ? 1 : 0;
}

int VdDbSectionView::isOffsetDynamic() const
{
    assertReadEnabled();
    return m_offsetDynamic;
}

void VdDbSectionView::setOffsetDynamic(int dynamic)
{
    assertWriteEnabled();
    m_offsetDynamic = dynamic;
}

int VdDbSectionView::isElevationDynamic() const
{
    assertReadEnabled();
    return m_elevationDynamic;
}

void VdDbSectionView::setElevationDynamic(int dynamic)
{
    assertWriteEnabled();
    m_elevationDynamic = dynamic;
}

AcDbObjectId VdDbSectionView::sampleLineId() const
{
    assertReadEnabled();
    return m_sampleLineId;
}

void VdDbSectionView::setSampleLineId(const AcDbObjectId& id)
{
    m_sampleLineId = id;
}

AcDbObjectId VdDbSectionView::sectionViewGroupId() const
{
    assertReadEnabled();
    return m_sectionViewGroupId;
}

void VdDbSectionView::setSectionViewGroupId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_sectionViewGroupId = id;
}

int VdDbSectionView::isGroupView() const
{
    assertReadEnabled();
    return m_sectionViewGroupId.isNull() ? 0 : 1;
}

AcDbObjectId VdDbSectionView::clipSection() const
{
    assertReadEnabled();
    return m_clipSection;
}

void VdDbSectionView::setClipSection(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_clipSection = id;
}

CString VdDbSectionView::clipSurface() const
{
    assertReadEnabled();
    return m_clipSurface;
}

// The sample line is opened for reading only while this method runs. If it cannot be opened, the
// caller gets a null id and has to test for it.
AcDbObjectId VdDbSectionView::redSectionId() const
{
    AcDbObjectPointer<VdDbSampleLine> line(sampleLineId(), AcDb::kForRead);
    return line.openStatus() == Acad::eOk ? line->redSectionId() : AcDbObjectId::kNull;
}

// Elevations are measured from the datum, offsets from the position. With the position at (100,
// 50), scales 1 and 2 and a datum of 95, offset -10 at elevation 97 is drawn at (90, 54).
AcGePoint3d VdDbSectionView::transToAcad(double offset, double elevation, int /*useBreaks*/) const
{
    assertReadEnabled();
    return AcGePoint3d(m_position.x + offset * m_scaleHorizontal,
                       m_position.y + (elevation - m_datumElevation) * m_scaleVertical, 0.0);
}

AcGePoint3d VdDbSectionView::transToAcad(const AcGePoint2d& point, int useBreaks) const
{
    return transToAcad(point.x, point.y, useBreaks);
}

// The inverse of transToAcad(): with the position at (100, 50), scales 1 and 2 and a datum of 95,
// the point (90, 54) gives offset -10 and elevation (54 - 50) / 2 + 95 = 97.
AcGePoint2d VdDbSectionView::transToOfEl(const AcGePoint3d& point) const
{
    assertReadEnabled();
    // The scales are positive (setters and reader refuse others); an object assembled in
    // memory some other way still gets the undefined point rather than a division by zero.
    if (!vdDbSectionView::isScale(m_scaleHorizontal) || !vdDbSectionView::isScale(m_scaleVertical))
        return AcGePoint2d(vdDbSectionView::kUndefined, vdDbSectionView::kUndefined);
    return AcGePoint2d((point.x - m_position.x) / m_scaleHorizontal,
                       (point.y - m_position.y) / m_scaleVertical + m_datumElevation);
}

AcGePoint2d VdDbSectionView::transToView(const AcGePoint3d& point) const
{
    return transToOfEl(point);
}

// This block is in offsets and elevations; acadBound() gives the same window in drawing
// coordinates.
AcGeBoundBlock2d VdDbSectionView::bound() const
{
    assertReadEnabled();
    return AcGeBoundBlock2d(AcGePoint2d(m_leftOffset, m_datumElevation),
                            AcGePoint2d(m_rightOffset, m_maximumElevation));
}

// Positive scales keep the order of the corners, so the corner of least offset and elevation stays
// the minimum after the transform.
AcGeBoundBlock2d VdDbSectionView::acadBound() const
{
    const AcGePoint3d low = transToAcad(leftOffset(), datumElevation(), 0);
    const AcGePoint3d high = transToAcad(rightOffset(), maximumElevation(), 0);
    return AcGeBoundBlock2d(AcGePoint2d(low.x, low.y), AcGePoint2d(high.x, high.y));
}

// The window is extended up and down to the bands, while its left and right edges stay those of
// the window.
AcGeBoundBlock2d VdDbSectionView::acadBoundFull() const
{
    const AcGeBoundBlock2d window = acadBound();
    AcGePoint2d low = window.minPoint();
    AcGePoint2d high = window.maxPoint();
    const VdDbSectionViewBandSet& bands = bandSet();
    // Only the last band of each side is asked, which relies on the bands being listed outward
    // from the window. The counts are tested first because a side may have no bands.
    if (bands.bandBottomCount() > 0)
        low.y = bands.bandBottomLast()->bottom();
    if (bands.bandTopCount() > 0)
        high.y = bands.bandTopLast()->top();
    return AcGeBoundBlock2d(low, high);
}

// The axes have a fixed direction that acadLocationPoint() depends on: the vertical ones run
// upward from the datum, and the horizontal ones run from left to right.
AcGeLineSeg2d VdDbSectionView::acadLeftAxe() const
{
    const AcGePoint3d a = transToAcad(leftOffset(), datumElevation(), 0);
    const AcGePoint3d b = transToAcad(leftOffset(), maximumElevation(), 0);
    return AcGeLineSeg2d(AcGePoint2d(a.x, a.y), AcGePoint2d(b.x, b.y));
}

AcGeLineSeg2d VdDbSectionView::acadRightAxe() const
{
    const AcGePoint3d a = transToAcad(rightOffset(), datumElevation(), 0);
    const AcGePoint3d b = transToAcad(rightOffset(), maximumElevation(), 0);
    return AcGeLineSeg2d(AcGePoint2d(a.x, a.y), AcGePoint2d(b.x, b.y));
}

AcGeLineSeg2d VdDbSectionView::acadTopAxe() const
{
    const AcGePoint3d a = transToAcad(leftOffset(), maximumElevation(), 0);
    const AcGePoint3d b = transToAcad(rightOffset(), maximumElevation(), 0);
    return AcGeLineSeg2d(AcGePoint2d(a.x, a.y), AcGePoint2d(b.x, b.y));
}

AcGeLineSeg2d VdDbSectionView::acadBottomAxe() const
{
    const AcGePoint3d a = transToAcad(leftOffset(), datumElevation(), 0);
    const AcGePoint3d b = transToAcad(rightOffset(), datumElevation(), 0);
    return AcGeLineSeg2d(AcGePoint2d(a.x, a.y), AcGePoint2d(b.x, b.y));
}

// It runs from the bottom left to the top right corner, so its midpoint is the centre of the
// window.
AcGeLineSeg2d VdDbSectionView::acadDiagonal() const
{
    const AcGePoint3d a = transToAcad(leftOffset(), datumElevation(), 0);
    const AcGePoint3d b = transToAcad(rightOffset(), maximumElevation(), 0);
    return AcGeLineSeg2d(AcGePoint2d(a.x, a.y), AcGePoint2d(b.x, b.y));
}

// Corners are taken from the ends of the axes and the other anchors from midpoints. For a window
// drawn from (90, 50) to (110, 75), anchor 1 gives the centre (100, 62.5) and anchor 4 the top
// middle (100, 75).
AcGePoint2d VdDbSectionView::acadLocationPoint(VdSt::AnchorLocationType anchor) const
{
    const auto middle = [](const AcGeLineSeg2d& s) {
        return AcGePoint2d((s.startPoint().x + s.endPoint().x) * 0.5, (s.startPoint().y + s.endPoint().y) * 0.5);
    };
    switch (static_cast<int>(anchor))
    {
    // Several anchor values share a point: 0 and 9 the bottom left corner, 1 and 7 the centre, 2
    // and 5 the top right corner.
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
    default:
        return AcGePoint2d(0.0, 0.0);
    }
}

int VdDbSectionView::showGeology() const
{
    assertReadEnabled();
    return m_showGeology;
}

void VdDbSectionView::setShowGeology(int show)
{
    assertWriteEnabled();
    m_showGeology = show;
}

int VdDbSectionView::overloadStyle() const
{
    assertReadEnabled();
    return m_overloadStyle;
}

void VdDbSectionView::setOverloadStyle(int overload)
{
    assertWriteEnabled();
    m_overloadStyle = overload;
}

AcDbObjectId VdDbSectionView::sectionStyleId() const
{
    assertReadEnabled();
    return m_sectionStyleId;
}

void VdDbSectionView::setSectionStyleId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_sectionStyleId = id;
}

double VdDbSectionView::groundOffset() const
{
    assertReadEnabled();
    return m_groundOffset;
}

// The offset is in drawing units, because it is applied after the vertical scale; a positive value
// lowers the drawn geology.
void VdDbSectionView::setGroundOffset(double offset)
{
    assertWriteEnabled();
    m_groundOffset = offset;
}

// Geology is hung from its top profile: the profile's own drawn height is found first, lowered by
// the ground offset, and other elevations are measured from it. With the profile at 100 drawn at y
// = 50, a vertical scale of 2 and a ground offset of 3, elevation 95 is drawn at (95 - 100) * 2 +
// 50 - 3 = 37.
AcGePoint3d VdDbSectionView::transToAcadForGeology(double offset, double elevation) const
{
    using vdDbSectionView::kUndefined;
    const double top = geologyTopProfileElevationAt(offset);
    const double topY = transToAcad(offset, top, 0).y;
    // Without a top elevation at this offset there is nothing to hang the geology from, and the
    // origin is returned instead of a drawn point.
    if (top == kUndefined || topY == kUndefined)
        return AcGePoint3d(0.0, 0.0, 0.0);
    return AcGePoint3d(position().x + offset * scaleHorizontal(),
                       (elevation - top) * scaleVertical() + topY - groundOffset(), 0.0);
}

AcGePoint3d VdDbSectionView::transToAcadForGeology(const AcGePoint2d& point) const
{
    return transToAcadForGeology(point.x, point.y);
}

// The inverse of transToAcadForGeology(). The offset has to be found first, since the top profile
// is looked up at it. With the profile at 100 drawn at y = 50, scale 2 and ground offset 3, a y of
// 37 gives (3 + 37 - 50) / 2 + 100 = 95.
AcGePoint2d VdDbSectionView::transToViewForGeology(const AcGePoint3d& point) const
{
    using vdDbSectionView::kUndefined;
    const AcGePoint2d undefined(kUndefined, kUndefined);
    if (!vdDbSectionView::isScale(scaleHorizontal()) || !vdDbSectionView::isScale(scaleVertical()))
        return undefined;
    const double offset = (point.x - position().x) / scaleHorizontal();
    const double top = geologyTopProfileElevationAt(offset);
    const double topY = transToAcad(offset, top, 0).y;
    if (top == kUndefined || topY == kUndefined)
        return undefined;
    return AcGePoint2d(offset, (groundOffset() + point.y - topY) / scaleVertical() + top);
}

int VdDbSectionView::overrideStyleSet() const
{
    assertReadEnabled();
    return m_overrideStyleSet;
}

// A read check is enough to hand the set out: the set has this view as its owner, and its own
// write checks are made on the view.
VdDbSectionStyleSet& VdDbSectionView::sectionStyleSet()
{
    assertReadEnabled();
    return *m_sectionStyleSet;
}

VdDbSectionViewBandSet& VdDbSectionView::bandSet()
{
    assertReadEnabled();
    return *m_bandSet;
}

const VdDbSectionViewBandSet& VdDbSectionView::bandSet() const
{
    assertReadEnabled();
    return *m_bandSet;
}

VdRsSectionViewLabelSet& VdDbSectionView::labelSet()
{
    assertReadEnabled();
    return *m_labelSet;
}

VdRsSectionViewAlignmentSet& VdDbSectionView::alignmentSet()
{
    return *m_alignmentSet;
}

const VdRsSectionViewAlignmentSet& VdDbSectionView::alignmentSet() const
{
    return *m_alignmentSet;
}

VdRsSectionViewIntertrackSet& VdDbSectionView::intertrackSet()
{
    return *m_intertrackSet;
}

VdRsSectionViewProjectionSet& VdDbSectionView::projectionSet()
{
    return *m_projectionSet;
}

const VdRsSectionViewProjectionSet& VdDbSectionView::projectionSet() const
{
    return *m_projectionSet;
}

AcGePoint2dArray& VdDbSectionView::segmentStarts()
{
    return m_segmentStarts;
}

AcGePoint2dArray& VdDbSectionView::segmentEnds()
{
    return m_segmentEnds;
}

const AcGePoint2dArray& VdDbSectionView::segmentStarts() const
{
    return m_segmentStarts;
}

const AcGePoint2dArray& VdDbSectionView::segmentEnds() const
{
    return m_segmentEnds;
}

void VdDbSectionView::convertAlignmentSet(void* /*set*/)
{
    assertWriteEnabled();
}

void VdDbSectionView::convertIntertrackSet(void* /*set*/)
{
    assertWriteEnabled();
}

void VdDbSectionView::convertViewProjectionSet(void* /*set*/)
{
    assertWriteEnabled();
}

Adesk::Boolean VdDbSectionView::isPlanar() const
{
    return true;
}

// Moving the position moves the whole window, as the drawn points are derived from it. The scales,
// offsets and elevations are not transformed, so a rotation or scaling in the matrix only shifts
// the view.
Acad::ErrorStatus VdDbSectionView::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    m_position.transformBy(xform);
    return Acad::eOk;
}

// The offsets are taken straight from the sample line; if it cannot be opened, the present ones
// stay.
void VdDbSectionView::updateOffsetDynamic()
{
    AcDbObjectPointer<VdDbSampleLine> line(m_sampleLineId, AcDb::kForRead);
    if (line.openStatus() != Acad::eOk)
        return;
    m_leftOffset = line->leftOffset();
    m_rightOffset = line->rightOffset();
}

// Collects the lowest and highest elevations of the line's sections, then of the design and
// geological sections, and rounds the result outward. If the sample line cannot be opened, the
// window stays as it was.
void VdDbSectionView::updateElevationDynamic()
{
    using vdDbSectionView::kUndefined;
    AcDbObjectIdArray sections;
    AcDbObjectId redSectionId;
    AcDbObjectId geologyId;
    {
        // The ids are copied out within this block, so the sample line is closed again before the
        // sections are opened and the callbacks run.
        AcDbObjectPointer<VdDbSampleLine> line(m_sampleLineId, AcDb::kForRead);
        if (line.openStatus() != Acad::eOk)
            return;
        line->sectionGetObjectIdArray(sections);
        redSectionId = line->redSectionId();
        geologyId = line->geologyExtendedDataId();
    }
    // Both edges start undefined so that the first real elevation sets them; a start at zero would
    // pull every window down to zero.
    double datum = kUndefined;
    double maximum = kUndefined;
    for (int i = 0; i < sections.length(); ++i)
    {
        AcDbObjectPointer<VdDbCrossSection> section(sections[i], AcDb::kForRead);
        // A section that cannot be opened is left out, and the others still count.
        if (section.openStatus() != Acad::eOk)
            continue;
        for (int j = 0; j < section->pointCount(); ++j)
        {
            // An undefined elevation is no elevation: it must not become the window's edge.
            const double z = section->pointAt(j)->elevation();
            if (z != kUndefined)
                vdDbSectionView::widen(datum, maximum, z, z);
        }
    }
    // The application object and each callback are optional. A callback that returns zero has
    // supplied no bounds, so its points are then ignored.
    const VdScObjectsApp* app = vdscModuleApp();
    // The design section: (least offset, greatest elevation) and (greatest offset, least
    // elevation).
    if (app != nullptr && app->redSectionBoundFunc != nullptr)
    {
        AcGePoint2d upperLeft(0.0, 0.0);
        AcGePoint2d lowerRight(0.0, 0.0);
        if (app->redSectionBoundFunc(redSectionId, upperLeft, lowerRight) != 0)
            vdDbSectionView::widen(datum, maximum, lowerRight.y, upperLeft.y);
    }
    // The geological section: the lower elevation first, the upper second.
    if (app != nullptr && app->geologySectionBorderFunc != nullptr)
    {
        AcGePoint2d low(0.0, 0.0);
        AcGePoint2d high(0.0, 0.0);
        if (app->geologySectionBorderFunc(geologyId, low, high) != 0)
            vdDbSectionView::widen(datum, maximum, low.y, high.y);
    }
    // With no elevation from any source the window falls back to 0 to 20, which keeps it from
    // being empty or undefined.
    if (datum == kUndefined || maximum == kUndefined)
    {
        m_datumElevation = 0.0;
        m_maximumElevation = 20.0;
        return;
    }
    // Elevations from 102.4 to 111 become a window of 95 to 120.
    roundElevationWindow(datum, maximum);
    m_datumElevation = datum;
    m_maximumElevation = maximum;
}

// Moves both edges outward to multiples of 5, leaving a margin of 5 to 10 units on each side, so
// even a single elevation gives a window with some height.
void VdDbSectionView::roundElevationWindow(double& datum, double& maximum)
{
    // k is the whole number of 5-unit steps in |v|, truncated toward zero.
    const auto steps = [](double v) { return std::trunc(std::fabs(v) / 5.0); };
    const double kd = steps(datum);
    // Truncation moves a negative value toward zero, that is upward, hence the larger step for it:
    // 12.3 has 2 steps and gives 5, while -12 also has 2 steps and gives -20.
    datum = datum >= 0.0 ? 5.0 * (kd - 1.0) : -5.0 * (kd + 2.0);
    const double km = steps(maximum);
    // Here the negative case needs the smaller step, because truncation already moves it up: 17
    // has 3 steps and gives 25, and -12 has 2 steps and gives -5.
    maximum = maximum >= 0.0 ? 5.0 * (km + 2.0) : 5.0 * (1.0 - km);
}
