/*
 * Common base of the single pieces that a profile is broken into inside a profile view. Each piece
 * remembers its view, an arrow flag and the place it came from: profile, PVI and segment. Pieces
 * built separately are matched by that place. Stations and elevations of the ends are read from
 * the points that startStationElevation and endStationElevation supply. This class's own file
 * record holds only the view and the arrow flag; the place lives in memory and is passed on by
 * assignment.
 */
#include "VdDbProfileEntity.h"

#include "VdDbAlignment.h"
#include "VdDbProfileEntityCurveCircular.h"
#include "VdDbProfileView.h"

#include "db/AcDbDimData.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbObjectPointer.h"
#include "rx/AcRxMembers.h"

// Registered without a constructor function, so the runtime cannot create an object of this very
// class, only of classes derived from it.
ACRX_NO_CONS_DEFINE_MEMBERS(VdDbProfileEntity, VdDbStyleCurve)

namespace vdDbProfileEntity
{
// The version of the base record.
constexpr Adesk::UInt32 kCurrentVersion = 1;
} // namespace vdDbProfileEntity

VdDbProfileEntity::GripData::GripData(int kind, const CString& caption, const AcGeVector2d& direction)
    : m_direction(direction), m_kind(kind), m_caption(caption)
{
}

VdDbProfileEntity::GripData::~GripData()
{
    deleteDimData();
}

void VdDbProfileEntity::GripData::appendDimData(AcDbDimData* dimData)
{
    // The grip takes ownership: the object must come from new and must not be deleted elsewhere.
    m_dimData.append(dimData);
}

void VdDbProfileEntity::GripData::deleteDimData()
{
    for (int i = 0; i < m_dimData.length(); ++i)
        delete m_dimData[i];
    // Emptied after the deletes, so that the destructor or a second call does not delete the same
    // pointers again.
    m_dimData.setLogicalLength(0);
}

void VdDbProfileEntity::deleteGripData(AcArray<GripData*>& list)
{
    // Deleting a grip frees its dimension data too, through the destructor.
    for (int i = 0; i < list.length(); ++i)
        delete list[i];
    list.setLogicalLength(0);
}

void VdDbProfileEntity::deleteGripDimData(AcArray<GripData*>& list)
{
    for (int i = 0; i < list.length(); ++i)
        list[i]->deleteDimData();
}

VdDbProfileEntity::VdDbProfileEntity() = default;

// Starts from the default constructor and leaves the copying to operator=, so a new field has to
// be added there.
VdDbProfileEntity::VdDbProfileEntity(const VdDbProfileEntity& source) : VdDbProfileEntity()
{
    *this = source;
}

VdDbProfileEntity::~VdDbProfileEntity() = default;

VdDbProfileEntity& VdDbProfileEntity::operator=(const VdDbProfileEntity& source)
{
    if (this == &source)
        return *this;
    assertWriteEnabled();
    setPropertiesFrom(&source, true);
    VdDbStyleCurve::operator=(source);
    m_ownerView = source.m_ownerView;
    m_arrowVisible = source.m_arrowVisible;
    m_indexPVI = source.m_indexPVI;
    m_indexSegment = source.m_indexSegment;
    m_idProfile = source.m_idProfile;
    return *this;
}

int VdDbProfileEntity::isArrowVisible() const
{
    assertReadEnabled();
    return m_arrowVisible;
}

void VdDbProfileEntity::setArrowVisible(int visible)
{
    assertWriteEnabled();
    m_arrowVisible = visible;
}

AcDbObjectId VdDbProfileEntity::ownerView() const
{
    assertReadEnabled();
    return m_ownerView;
}

void VdDbProfileEntity::setOwnerView(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_ownerView = id;
}

VdDbAlignment* VdDbProfileEntity::alignment() const
{
    assertReadEnabled();
    AcDbObjectPointer<VdDbProfileView> view(m_ownerView, AcDb::kForRead);
    if (view.openStatus() != Acad::eOk)
        return nullptr;
    // A view not yet given an alignment has none to open (the view would end in the host's abort).
    if (view->alignmentId().isNull())
        return nullptr;
    return view->alignment();
}

// The cast is not checked at run time: call it only on an entity known to be a
// VdDbProfileEntityCurveCircular.
VdDbProfileEntityCurveCircular* VdDbProfileEntity::asCurveCircular()
{
    return static_cast<VdDbProfileEntityCurveCircular*>(this);
}

int VdDbProfileEntity::indexPVI() const
{
    return m_indexPVI;
}

void VdDbProfileEntity::setIndexPVI(int index)
{
    // Narrowed to 16 bits: 0 to 65535 survive, while -1 would read back as 65535.
    m_indexPVI = static_cast<unsigned short>(index);
}

int VdDbProfileEntity::indexSegment() const
{
    return m_indexSegment;
}

void VdDbProfileEntity::setIndexSegment(int index)
{
    m_indexSegment = static_cast<unsigned short>(index);
}

AcDbObjectId VdDbProfileEntity::idProfile() const
{
    return m_idProfile;
}

void VdDbProfileEntity::setIdProfile(const AcDbObjectId& id)
{
    m_idProfile = id;
}

double VdDbProfileEntity::startStation() const
{
    // x holds the station and y the elevation, here and in the three methods that follow.
    return startStationElevation().x;
}

double VdDbProfileEntity::startElevation() const
{
    return startStationElevation().y;
}

double VdDbProfileEntity::endStation() const
{
    return endStationElevation().x;
}

double VdDbProfileEntity::endElevation() const
{
    return endStationElevation().y;
}

int VdDbProfileEntity::isSamePartProfileEntity(const VdDbProfileEntity* other) const
{
    // An entity matches itself even without a profile. Two separate ones need a profile id that is
    // set: with null ids, PVI 3 and segment 1 in both is still no match.
    if (other == this)
        return 1;
    if (other == nullptr || m_idProfile.isNull())
        return 0;
    return m_idProfile == other->m_idProfile && m_indexPVI == other->m_indexPVI &&
                   m_indexSegment == other->m_indexSegment
               ? 1
               : 0;
}

Adesk::Boolean VdDbProfileEntity::isPlanar() const
{
    return Adesk::kFalse;
}

Acad::ErrorStatus VdDbProfileEntity::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleCurve::dwgOutFields(filer); es != Acad::eOk)
        return es;
    return dwgOutFieldsWithoutBaseClass(filer);
}

Acad::ErrorStatus VdDbProfileEntity::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleCurve::dwgInFields(filer); es != Acad::eOk)
        return es;
    return dwgInFieldsWithoutBaseClass(filer);
}

Acad::ErrorStatus VdDbProfileEntity::dwgOutFieldsWithoutBaseClass(AcDbDwgFiler* filer) const
{
    // The version comes first so that reading can judge the record before it touches the fields.
    // The order here must stay that of dwgInFieldsWithoutBaseClass.
    filer->writeUInt32(vdDbProfileEntity::kCurrentVersion);
    filer->writeHardPointerId(m_ownerView);
    filer->writeBoolean(m_arrowVisible != 0);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbProfileEntity::dwgInFieldsWithoutBaseClass(AcDbDwgFiler* filer)
{
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // A record newer than this code is not read any further; the host is told to keep the object
    // as a proxy.
    if (version > vdDbProfileEntity::kCurrentVersion)
        return Acad::eMakeMeProxy;
    // Both versions hold the same two fields; they are taken only when both were read.
    AcDbHardPointerId ownerView;
    Adesk::Boolean arrowVisible = true;
    filer->readHardPointerId(&ownerView);
    filer->readBoolean(&arrowVisible);
    // The two reads are not tested one by one, as the filer's status reports a failure of either
    // here.
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
        return es;
    m_ownerView = ownerView;
    m_arrowVisible = arrowVisible ? 1 : 0;
    return Acad::eOk;
}
