#include "VdDbProfileView.h"

#include "VdDbAlignment.h"
#include "VdDbProfile.h"
#include "VdPfStyleManager.h"
#include "VdRsProfileOverride.h"
#include "vdbsCompare.h"

#include "db/AcDbObject.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGeMatrix3d.h"
#include "rx/AcRxMembers.h"
#include "rx/acrxAbort.h"

VD_ACRX_DEFINE_DESC(VdDbProfileView)
VD_ACRX_DEFINE_RXINIT(
    VdDbProfileView, VdDbBaseView, 29, 6, 0, []() -> AcRxObject* { return new VdDbProfileView(); },
    ACRX_T("VDDBPROFILEVIEW"), ACRX_T("VdPrfObjects|Окно профиля"))

namespace vdDbProfileView
{
constexpr double kUndefined = -1e20;
} // namespace vdDbProfileView

VdDbProfileView::VdDbProfileView() = default;

VdDbProfileView::VdDbProfileView(const VdDbProfileView& source) : VdDbProfileView()
{
    *this = source;
}

VdDbProfileView::~VdDbProfileView() = default;

VdDbProfileView& VdDbProfileView::operator=(const VdDbProfileView& source)
{
    if (this == &source)
        return *this;
    assertWriteEnabled();
    setPropertiesFrom(&source, true);
    VdDbBaseView::operator=(source);
    copyFields(source);
    return *this;
}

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
    m_profileIds = source.m_profileIds;
    m_entityIds = source.m_entityIds;
    m_showGeology = source.m_showGeology;
    m_overloadStyle = source.m_overloadStyle;
    m_sectionStyleId = source.m_sectionStyleId;
    m_groundOffset = source.m_groundOffset;
}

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

double VdDbProfileView::leftStation() const
{
    assertReadEnabled();
    return m_startStation;
}

double VdDbProfileView::rightStation() const
{
    assertReadEnabled();
    return m_endStation;
}

int VdDbProfileView::isStationValid(double station) const
{
    assertReadEnabled();
    if (isEqual(station, m_startStation, AcGeContext::gTol) ||
        isEqual(station, m_endStation, AcGeContext::gTol))
        return 1;
    return station > m_startStation && station < m_endStation ? 1 : 0;
}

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

void VdDbProfileView::setScale(double horizontal, double vertical, double ground)
{
    assertWriteEnabled();
    m_scaleHorizontal = horizontal;
    m_scaleVertical = vertical;
    m_scaleGround = ground;
}

void VdDbProfileView::setScaleHorizontal(double scale)
{
    assertWriteEnabled();
    m_scaleHorizontal = scale;
}

void VdDbProfileView::setScaleVertical(double scale)
{
    assertWriteEnabled();
    m_scaleVertical = scale;
}

void VdDbProfileView::setScaleGround(double scale)
{
    assertWriteEnabled();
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

VdDbAlignment* VdDbProfileView::alignment() const
{
    assertReadEnabled();
    VdDbAlignment* alignment = nullptr;
    const Acad::ErrorStatus es = acdbOpenObject(alignment, m_alignmentId, AcDb::kForRead);
    if (es != Acad::eOk)
    {
        acrx_abort(ACRX_T("!%s@%d: %s"), ACRX_T("VdDbProfileView"), __LINE__, acadErrorStatusText(es));
        return nullptr;
    }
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

int VdDbProfileView::getFaultViews(AcArray<void*>& /*views*/) const
{
    assertReadEnabled();
    // The parts between breaks; the break list is empty, so there are none.
    return 1;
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

VdDbProfile* VdDbProfileView::profileAt(int index, AcDb::OpenMode mode) const
{
    assertReadEnabled();
    VdDbProfile* profile = nullptr;
    if (m_profileIds[index].isNull() || acdbOpenObject(profile, m_profileIds[index], mode) != Acad::eOk)
        return nullptr;
    return profile;
}

int VdDbProfileView::profileAppend(const AcDbObjectId& id)
{
    assertWriteEnabled();
    if (m_profileIds.contains(id))
        return 0;
    m_profileIds.append(id);
    AcDbObjectPointer<VdDbProfile> profile(id, AcDb::kForWrite);
    if (profile.openStatus() != Acad::eOk)
        return 0;
    // The drawing's standard profile style; a drawing without the module's style branch has
    // none, and the record is left without a style id (it answers the standard one later).
    VdRsProfileOverride* record = new VdRsProfileOverride(profile.object());
    const VdPfStyleManager manager;
    AcDbDatabase* db = profile->database();
    if (!manager.profileRoot(db).isNull() && !manager.styleRoot(VdPf::kStyleProfile, db).isNull())
        record->setStyleId(manager.styleStandard(VdPf::kStyleProfile, db));
    profile->viewAppend(objectId(), record);
    return 1;
}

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

AcGePoint3d VdDbProfileView::transToAcad(double station, double elevation, int /*useBreaks*/) const
{
    assertReadEnabled();
    // Breaks act only with a break list, which is empty: the unbroken formula serves both.
    return AcGePoint3d(m_position.x + (station - m_startStation) * m_scaleHorizontal,
                       m_position.y + (elevation - m_startElevation) * m_scaleVertical, 0.0);
}

AcGePoint3d VdDbProfileView::transToAcad(const AcGePoint2d& point, int useBreaks) const
{
    return transToAcad(point.x, point.y, useBreaks);
}

AcGePoint2d VdDbProfileView::transToStEl(const AcGePoint3d& point, int /*useBreaks*/) const
{
    assertReadEnabled();
    return AcGePoint2d(m_startStation + (point.x - m_position.x) / m_scaleHorizontal,
                       m_startElevation + (point.y - m_position.y) / m_scaleVertical);
}

AcGePoint2d VdDbProfileView::transToView(const AcGePoint3d& point) const
{
    return transToStEl(point, 0);
}

AcGeBoundBlock2d VdDbProfileView::bound() const
{
    assertReadEnabled();
    return AcGeBoundBlock2d(AcGePoint2d(m_startStation, m_startElevation),
                            AcGePoint2d(m_endStation, m_endElevation));
}

AcGeBoundBlock2d VdDbProfileView::acadBound() const
{
    const AcGeLineSeg2d diagonal = acadDiagonal();
    return AcGeBoundBlock2d(diagonal.startPoint(), diagonal.endPoint());
}

AcGeBoundBlock2d VdDbProfileView::acadBoundFull() const
{
    // The frame and the bands; without a band set the frame alone.
    return acadBound();
}

namespace vdDbProfileView
{
AcGePoint2d flat(const AcGePoint3d& point)
{
    return AcGePoint2d(point.x, point.y);
}
} // namespace vdDbProfileView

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

AcGeLineSeg2d VdDbProfileView::acadDiagonal() const
{
    using vdDbProfileView::flat;
    return AcGeLineSeg2d(flat(transToAcad(startStation(), m_startElevation, 0)),
                         flat(transToAcad(m_endStation, m_endElevation, 0)));
}

AcGePoint2d VdDbProfileView::acadLocationPoint(VdSt::AnchorLocationType anchor) const
{
    const auto middle = [](const AcGeLineSeg2d& segment)
    { return segment.startPoint() + (segment.endPoint() - segment.startPoint()) * 0.5; };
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
    default:
        return AcGePoint2d(0.0, 0.0);
    }
}

AcGePoint3d VdDbProfileView::transToAcadForGeology(double station, double elevation) const
{
    assertReadEnabled();
    const double top = geologyTopProfileElevationAt(station);
    if (top == vdDbProfileView::kUndefined)
        return AcGePoint3d(0.0, 0.0, 0.0);
    const double topY = transToAcad(station, top, 0).y;
    if (topY == vdDbProfileView::kUndefined)
        return AcGePoint3d(0.0, 0.0, 0.0);
    return AcGePoint3d(m_position.x + (station - m_startStation) * m_scaleHorizontal,
                       (elevation - top) * m_scaleGround + topY - m_groundOffset, 0.0);
}

AcGePoint3d VdDbProfileView::transToAcadForGeology(const AcGePoint2d& point) const
{
    return transToAcadForGeology(point.x, point.y);
}

AcGePoint2d VdDbProfileView::transToViewForGeology(const AcGePoint3d& point) const
{
    assertReadEnabled();
    const double station = m_startStation + (point.x - m_position.x) / m_scaleHorizontal;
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

Acad::ErrorStatus VdDbProfileView::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    m_position.transformBy(xform);
    return Acad::eOk;
}
