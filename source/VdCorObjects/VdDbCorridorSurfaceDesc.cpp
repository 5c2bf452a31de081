/*
 * Holds a legacy corridor surface or slope description as an object of its own and turns it into a
 * description kept inside the corridor data. m_isSlopeDescription decides between the two forms:
 * the conversion that does not match it returns without touching the data, so a caller may run
 * both and get one new description. Each conversion creates an entry in the data, copies the
 * settings into it and adds all the corridor's intervals. The rest is plain storage, with read or
 * write access asserted by the accessors.
 */
#include "VdDbCorridorSurfaceDesc.h"

#include "VdDbCorridorData.h"
#include "VdRsCorridorInterval.h"
#include "VdRsCorridorSurfaceDescription.h"

#include "rx/AcRxMembers.h"

// The constructor requires a construction id, so an object created through the class registration
// starts with a null one.
VD_ACRX_DEFINE_DESC(VdDbCorridorSurfaceDesc)
VD_ACRX_DEFINE_RXINIT(
    VdDbCorridorSurfaceDesc, VdDbStyleObject, 29, 6, 3071,
    []() -> AcRxObject* { return new VdDbCorridorSurfaceDesc(AcDbObjectId::kNull); },
    ACRX_T("VDDBCORRIDORSURFACEDESC"), ACRX_T("VdCrObjects|Object of VdDbCorridorSurfaceDesc"))

namespace vdDbCorridorSurfaceDesc
{
// Every interval of the corridor, in array order, into a description's covered list, each
// asking for its implicit stations when the legacy object has any additional station set.
template <class Description>
void addAllIntervals(const VdDbCorridorData& data, Description& description, int useImplicitStations)
{
    // The interval's own number is stored, not its array index: intervals numbered 4 and 7 are
    // added as 4 and 7, not as 0 and 1. With no intervals the list stays as it was.
    for (int i = 0; i < data.intervalCount(); ++i)
        description.addInterval(static_cast<int>(data.intervalAt(i)->number()), useImplicitStations);
}
} // namespace vdDbCorridorSurfaceDesc

VdDbCorridorSurfaceDesc::VdDbCorridorSurfaceDesc(const AcDbObjectId& constructionId)
    : m_constructionId(constructionId)
{
    // A new object belongs to no owner until one is set.
    setOwnerId(AcDbObjectId::kNull);
}

// Relies on operator=, so a member added to the class needs copying in that one place.
VdDbCorridorSurfaceDesc::VdDbCorridorSurfaceDesc(const VdDbCorridorSurfaceDesc& source) : VdDbStyleObject()
{
    *this = source;
}

VdDbCorridorSurfaceDesc& VdDbCorridorSurfaceDesc::operator=(const VdDbCorridorSurfaceDesc& source)
{
    if (this == &source)
        return *this;
    VdDbStyleObject::operator=(source);
    m_codes = source.m_codes;
    m_legacyIds = source.m_legacyIds;
    m_legacyFlag = source.m_legacyFlag;
    m_styleId = source.m_styleId;
    m_legacySampling = source.m_legacySampling;
    m_boundaryType = source.m_boundaryType;
    m_constructionId = source.m_constructionId;
    m_directionType = source.m_directionType;
    m_priorityLink = source.m_priorityLink;
    m_useDifferentTypeLinks = source.m_useDifferentTypeLinks;
    m_isSlopeDescription = source.m_isSlopeDescription;
    m_slopeCodesMin = source.m_slopeCodesMin;
    m_slopeMin = source.m_slopeMin;
    m_slopeCodesMax = source.m_slopeCodesMax;
    m_slopeMax = source.m_slopeMax;
    m_additionalStationSets = source.m_additionalStationSets;
    // Plain data like the ids above: the copy remembers the same former owner as its source.
    m_formerOwnerId = source.m_formerOwnerId;
    return *this;
}

VdDbCorridorSurfaceDesc::~VdDbCorridorSurfaceDesc() = default;

AcRxObject* VdDbCorridorSurfaceDesc::clone() const
{
    return new VdDbCorridorSurfaceDesc(*this);
}

// Adds one entry to the data on each call, so converting the same object twice yields two
// descriptions. The legacy object itself is not changed.
void VdDbCorridorSurfaceDesc::convertToCoridorSurfaceDescription(VdDbCorridorData* data) const
{
    assertReadEnabled();
    if (data == nullptr || m_isSlopeDescription != 0)
        return;
    // Creation returns an index, which is turned into a pointer at once and used for the rest of
    // the method.
    VdRsCorridorSurfaceDescription* description =
        data->surfaceDescriptionAt(data->createSurfaceDescription());
    description->setName(name());
    description->setDescription(this->description());
    description->setStyleId(m_styleId);
    // The legacy settings are bare ints and are cast as they stand, so their numbers have to agree
    // with the enumerations of the new description.
    description->setBoundaryType(static_cast<VdRsCorridorSurfaceDescription::BoundaryType>(m_boundaryType));
    description->setDirectionType(
        static_cast<VdRsCorridorSurfaceDescription::DirectionType>(m_directionType));
    description->setPriorityLink(static_cast<VdRsCorridorSurfaceDescription::LinkPriority>(m_priorityLink));
    // Codes are appended in their stored order, with duplicates kept.
    for (const VdCrSelectedCode& code : m_codes)
        description->appendCode(code);
    // Only the presence of station sets counts: one set or five both give 1, none gives 0. The
    // sets themselves are not carried over.
    vdDbCorridorSurfaceDesc::addAllIntervals(*data, *description, m_additionalStationSets.isEmpty() ? 0 : 1);
    description->setUseDifferentTypeLinks(m_useDifferentTypeLinks);
}

// Counterpart of the surface conversion for a non-zero slope flag. It carries the two slope edges
// in place of the boundary type, the selected codes and the link-type flag.
void VdDbCorridorSurfaceDesc::convertToCoridorSlopeDescription(VdDbCorridorData* data) const
{
    assertReadEnabled();
    if (data == nullptr || m_isSlopeDescription == 0)
        return;
    using Slope = VdRsCorridorSlopeDescription;
    Slope* description = data->slopeDescriptionAt(data->createSlopeDescription());
    description->setName(name());
    description->setDescription(this->description());
    description->setStyleId(m_styleId);
    description->setDirectionType(static_cast<Slope::DirectionType>(m_directionType));
    description->setPriorityLink(static_cast<Slope::LinkPriority>(m_priorityLink));
    // The minimum and maximum edges are transferred separately, each with a direction type, a
    // calculation direction and a line number.
    description->setSlopeDirectionTypeMin(static_cast<Slope::DirectionType>(m_slopeMin.directionType));
    description->setSlopeCalculateDirectionMin(
        static_cast<Slope::SlopeCalculateDirection>(m_slopeMin.calculateDirection));
    description->setSlopeLineNumberMin(m_slopeMin.lineNumber);
    description->setSlopeDirectionTypeMax(static_cast<Slope::DirectionType>(m_slopeMax.directionType));
    description->setSlopeCalculateDirectionMax(
        static_cast<Slope::SlopeCalculateDirection>(m_slopeMax.calculateDirection));
    description->setSlopeLineNumberMax(m_slopeMax.lineNumber);
    vdDbCorridorSurfaceDesc::addAllIntervals(*data, *description, m_additionalStationSets.isEmpty() ? 0 : 1);
}

AcDbObjectId VdDbCorridorSurfaceDesc::constructionId() const
{
    assertReadEnabled();
    return m_constructionId;
}

// Returns a reference to the member, not a copy. It lives as long as this object, and appendCode
// may move the elements, so references to single codes should not be kept across it.
const AcArray<VdCrSelectedCode>& VdDbCorridorSurfaceDesc::codes() const
{
    assertReadEnabled();
    return m_codes;
}

void VdDbCorridorSurfaceDesc::appendCode(const VdCrSelectedCode& code)
{
    assertWriteEnabled();
    m_codes.append(code);
}

const AcArray<VdCrAdditionalStationSet>& VdDbCorridorSurfaceDesc::additionalStationSets() const
{
    assertReadEnabled();
    return m_additionalStationSets;
}

// The first set appended switches the intervals of a later conversion from 0 to 1 for implicit
// stations.
void VdDbCorridorSurfaceDesc::appendAdditionalStationSet(const VdCrAdditionalStationSet& set)
{
    assertWriteEnabled();
    m_additionalStationSets.append(set);
}

AcDbObjectId VdDbCorridorSurfaceDesc::styleId() const
{
    assertReadEnabled();
    return m_styleId;
}

void VdDbCorridorSurfaceDesc::setStyleId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_styleId = id;
}

int VdDbCorridorSurfaceDesc::boundaryType() const
{
    assertReadEnabled();
    return m_boundaryType;
}

// The number is stored unchecked and is cast to the description's enumeration during the surface
// conversion; the slope conversion ignores it.
void VdDbCorridorSurfaceDesc::setBoundaryType(int type)
{
    assertWriteEnabled();
    m_boundaryType = type;
}

int VdDbCorridorSurfaceDesc::directionType() const
{
    assertReadEnabled();
    return m_directionType;
}

void VdDbCorridorSurfaceDesc::setDirectionType(int type)
{
    assertWriteEnabled();
    m_directionType = type;
}

int VdDbCorridorSurfaceDesc::priorityLink() const
{
    assertReadEnabled();
    return m_priorityLink;
}

void VdDbCorridorSurfaceDesc::setPriorityLink(int priority)
{
    assertWriteEnabled();
    m_priorityLink = priority;
}

int VdDbCorridorSurfaceDesc::useDifferentTypeLinks() const
{
    assertReadEnabled();
    return m_useDifferentTypeLinks;
}

// Reaches the new description through the surface conversion alone.
void VdDbCorridorSurfaceDesc::setUseDifferentTypeLinks(int use)
{
    assertWriteEnabled();
    m_useDifferentTypeLinks = use;
}

int VdDbCorridorSurfaceDesc::isSlopeDescription() const
{
    assertReadEnabled();
    return m_isSlopeDescription;
}

// Any non-zero value makes this a slope description. Changing it redirects later conversions and
// leaves the other fields alone, so the settings of both forms can be present together.
void VdDbCorridorSurfaceDesc::setIsSlopeDescription(int slope)
{
    assertWriteEnabled();
    m_isSlopeDescription = slope;
}

// Returned by value, so altering the result does not alter the object. To change just the line
// number, read the edge, set lineNumber in the copy and pass the whole edge to setSlopeEdgeMin.
VdDbCorridorSurfaceDesc::SlopeEdge VdDbCorridorSurfaceDesc::slopeEdgeMin() const
{
    assertReadEnabled();
    return m_slopeMin;
}

void VdDbCorridorSurfaceDesc::setSlopeEdgeMin(const SlopeEdge& edge)
{
    assertWriteEnabled();
    m_slopeMin = edge;
}

VdDbCorridorSurfaceDesc::SlopeEdge VdDbCorridorSurfaceDesc::slopeEdgeMax() const
{
    assertReadEnabled();
    return m_slopeMax;
}

void VdDbCorridorSurfaceDesc::setSlopeEdgeMax(const SlopeEdge& edge)
{
    assertWriteEnabled();
    m_slopeMax = edge;
}

const AcArray<CString>& VdDbCorridorSurfaceDesc::slopeCodesMin() const
{
    assertReadEnabled();
    return m_slopeCodesMin;
}

// Replaces the whole list. The codes stay with this object, as the slope conversion takes the
// edge's settings but not its codes.
void VdDbCorridorSurfaceDesc::setSlopeCodesMin(const AcArray<CString>& codes)
{
    assertWriteEnabled();
    m_slopeCodesMin = codes;
}

const AcArray<CString>& VdDbCorridorSurfaceDesc::slopeCodesMax() const
{
    assertReadEnabled();
    return m_slopeCodesMax;
}

void VdDbCorridorSurfaceDesc::setSlopeCodesMax(const AcArray<CString>& codes)
{
    assertWriteEnabled();
    m_slopeCodesMax = codes;
}

const AcArray<AcDbObjectId>& VdDbCorridorSurfaceDesc::legacyIds() const
{
    assertReadEnabled();
    return m_legacyIds;
}

// Kept and copied with the object; neither conversion reads these ids.
void VdDbCorridorSurfaceDesc::setLegacyIds(const AcArray<AcDbObjectId>& ids)
{
    assertWriteEnabled();
    m_legacyIds = ids;
}

int VdDbCorridorSurfaceDesc::legacyFlag() const
{
    assertReadEnabled();
    return m_legacyFlag;
}

void VdDbCorridorSurfaceDesc::setLegacyFlag(int flag)
{
    assertWriteEnabled();
    m_legacyFlag = flag;
}

VdDbCorridorSurfaceDesc::LegacySampling VdDbCorridorSurfaceDesc::legacySampling() const
{
    assertReadEnabled();
    return m_legacySampling;
}

// Replaces the sampling values as one unit; the conversions take their station choice from the
// additional station sets instead.
void VdDbCorridorSurfaceDesc::setLegacySampling(const LegacySampling& sampling)
{
    assertWriteEnabled();
    m_legacySampling = sampling;
}

AcDbObjectId VdDbCorridorSurfaceDesc::formerOwnerId() const
{
    assertReadEnabled();
    return m_formerOwnerId;
}
