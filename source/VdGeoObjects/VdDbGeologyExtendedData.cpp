/*
 * Holds the ids that join a site, its boreholes, a section and a sample object, and answers
 * geometric questions along that sample object. The constructors and setters change this record
 * alone; updateReferences writes the links at the other ends, and subErase undoes or restores
 * them. The geometry methods open the sample object anew at each call and branch on its kind, and
 * boreholePosition combines stationOffset with getSectionProfile to place a borehole on the ground
 * line. Objects are held by id, so a target that does not open gives a fallback answer, not an
 * error.
 */
#include "VdDbGeologyExtendedData.h"

#include "VdDbAlignment.h"
#include "VdDbCrossSection.h"
#include "VdDbGeologyBorehole.h"
#include "VdDbGeologySampleLine.h"
#include "VdDbGeologySection.h"
#include "VdDbGeologySite.h"
#include "VdDbProfile.h"
#include "VdDbSampleLine.h"
#include "VdGeoObjectsModule.h"
#include "VdGoConstants.h"
#include "VdGoObjectsApp.h"
#include "VdRsAlignmentPlan.h"
#include "VdRsProfilePVI.h"
#include "vdgoFiling.h"
#include "vdgoRegistration.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGePolyline2d.h"

// The lambda gives the runtime an empty object of this class; when a drawing is loaded,
// dwgInFields fills it.
VD_ACRX_DEFINE_DESC(VdDbGeologyExtendedData)
VD_ACRX_DEFINE_RXINIT(
    VdDbGeologyExtendedData, VdDbStyleEntity, 29, 6, 0,
    []() -> AcRxObject* { return new VdDbGeologyExtendedData(); }, ACRX_T("VDDBGEOLOGYEXTENDEDDATA"),
    VDGO_APP_TEXT(L"Геологические данные"))

namespace vdDbGeologyExtendedData
{
// pointLocation returns this when the sample object does not open or a sample line yields no
// points.
const AcGePoint2d kUndefined(-1e20, -1e20);

// The Y where the ground line first meets the vertical at the station, in segment order; false
// when it does not.
bool groundElevationAt(const AcArray<AcGePoint2d>& ground, double station, double& elevation)
{
    // The bound i + 1 means that an empty list or a single point has no segment, and the answer is
    // false.
    for (int i = 0; i + 1 < ground.length(); ++i)
    {
        // Linear interpolation between the two ends: for (0, 100) to (10, 110) and station 4, the
        // elevation is 100 + 10 * 4 / 10 = 104.
        const AcGePoint2d& a = ground[i];
        const AcGePoint2d& b = ground[i + 1];
        // Ordering the two X values lets a segment that runs backwards, from a larger station to a
        // smaller one, be tested in the same way.
        const double low = a.x < b.x ? a.x : b.x;
        const double high = a.x < b.x ? b.x : a.x;
        // Both ends count as inside, so a station exactly on a vertex is taken by the earlier of
        // its two segments.
        if (station < low || station > high)
            continue;
        // A vertical segment on the station meets it at its start.
        elevation = b.x == a.x ? a.y : a.y + (b.y - a.y) * (station - a.x) / (b.x - a.x);
        return true;
    }
    return false;
}
} // namespace vdDbGeologyExtendedData

VdDbGeologyExtendedData::VdDbGeologyExtendedData() = default;

// Stores the two ids and derives the type, but neither the site nor the sample object learns of
// this object yet. That takes a call to updateReferences once the object has an id of its own.
VdDbGeologyExtendedData::VdDbGeologyExtendedData(const AcDbObjectId& siteId,
                                                 const AcDbObjectId& sampleObjectId)
    : m_siteId(siteId), m_sampleObjectId(sampleObjectId)
{
    // When the open fails, the type stays at -1 until updateReferences manages to open the object.
    AcDbObjectPointer<AcDbObject> sample(sampleObjectId, AcDb::kForRead);
    if (sample.openStatus() == Acad::eOk)
        m_sampleObjectType = typeOf(sample.object());
}

VdDbGeologyExtendedData::VdDbGeologyExtendedData(const VdDbGeologyExtendedData& source)
    : VdDbStyleEntity(source)
{
    *this = source;
}

// Copies the ids, not the objects behind them: the target then names the same site, boreholes,
// section and sample object as the source. No link held by those objects is changed.
VdDbGeologyExtendedData& VdDbGeologyExtendedData::operator=(const VdDbGeologyExtendedData& source)
{
    if (this == &source)
        return *this;
    assertWriteEnabled();
    VdDbStyleEntity::operator=(source);
    m_sampleObjectType = source.m_sampleObjectType;
    m_siteId = source.m_siteId;
    m_boreholeIds = source.m_boreholeIds;
    m_sectionId = source.m_sectionId;
    m_sampleObjectId = source.m_sampleObjectId;
    m_surfaceName = source.m_surfaceName;
    m_alignmentProfileId = source.m_alignmentProfileId;
    m_needRecalculate = source.m_needRecalculate;
    return *this;
}

VdDbGeologyExtendedData::~VdDbGeologyExtendedData() = default;

AcRxObject* VdDbGeologyExtendedData::clone() const
{
    assertReadEnabled();
    return new VdDbGeologyExtendedData(*this);
}

Acad::ErrorStatus VdDbGeologyExtendedData::copyFrom(const AcRxObject* source)
{
    assertWriteEnabled();
    if (source == nullptr)
        return Acad::eNullObjectPointer;
    // There is no separate test for copying from itself, because the assignment operator returns
    // at once in that case.
    const VdDbGeologyExtendedData* data = VdDbGeologyExtendedData::cast(source);
    if (data == nullptr)
        return Acad::eNotThatKindOfClass;
    *this = *data;
    return Acad::eOk;
}

VdDbGeologyExtendedData::SampleObjectType VdDbGeologyExtendedData::typeOf(const AcDbObject* object)
{
    // isA gives the exact class, so an object of a class derived from one of the three is classed
    // as kSampleObjectOther, although a cast to the base would succeed.
    const AcRxClass* cls = object != nullptr ? object->isA() : nullptr;
    // A null class must leave before the comparisons, since it would equal the descriptor of a
    // class that is not yet registered.
    if (cls == nullptr)
        return kSampleObjectOther;
    if (cls == VdDbGeologySampleLine::desc())
        return kSampleObjectGeologySampleLine;
    if (cls == VdDbAlignment::desc())
        return kSampleObjectAlignment;
    if (cls == VdDbSampleLine::desc())
        return kSampleObjectSampleLine;
    return kSampleObjectOther;
}

// ---------------------------------------------------------------------------------------------
// Record

VdDbGeologyExtendedData::SampleObjectType VdDbGeologyExtendedData::sampleObjectType() const
{
    assertReadEnabled();
    return static_cast<SampleObjectType>(m_sampleObjectType);
}

AcDbObjectId VdDbGeologyExtendedData::geologySiteId() const
{
    assertReadEnabled();
    return m_siteId;
}

AcDbObjectId VdDbGeologyExtendedData::sectionId() const
{
    assertReadEnabled();
    return m_sectionId;
}

// Stores the id alone and does not touch the section. subErase later uses this id to erase or
// unerase the section together with this object.
void VdDbGeologyExtendedData::setSecionId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_sectionId = id;
}

AcDbObjectId VdDbGeologyExtendedData::sampleObjectId() const
{
    assertReadEnabled();
    return m_sampleObjectId;
}

// As long as the caller keeps the result open for read, the open for write in updateReferences
// fails and the link is passed over, so close it before calling that method.
AcDbEntity* VdDbGeologyExtendedData::sampleObject() const
{
    assertReadEnabled();
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, m_sampleObjectId, AcDb::kForRead) != Acad::eOk)
        return nullptr;
    return entity;
}

CString VdDbGeologyExtendedData::surfaceName() const
{
    assertReadEnabled();
    return m_surfaceName;
}

// The name selects the ground line in getSectionProfile for the two sample line kinds. An empty
// name means no ground line there, and an alignment does not use the name.
void VdDbGeologyExtendedData::setSurfaceName(const CString& name)
{
    assertWriteEnabled();
    m_surfaceName = name;
}

AcDbObjectId VdDbGeologyExtendedData::alignmentProfileId() const
{
    assertReadEnabled();
    return m_alignmentProfileId;
}

// getSectionProfile takes the ground line from this profile when the sample object is an
// alignment.
void VdDbGeologyExtendedData::setAlignmentProfileId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_alignmentProfileId = id;
}

int VdDbGeologyExtendedData::isNeedRecalculateSection() const
{
    assertReadEnabled();
    return m_needRecalculate;
}

// Memory keeps the integer as given, but the file holds a Boolean, so a flag of 5 comes back as 1
// after saving and loading.
void VdDbGeologyExtendedData::setIsNeedRecalculateSection(int flag)
{
    assertWriteEnabled();
    m_needRecalculate = flag;
}

// ---------------------------------------------------------------------------------------------
// Boreholes

int VdDbGeologyExtendedData::boreholeCount() const
{
    assertReadEnabled();
    return m_boreholeIds.length();
}

AcDbObjectId VdDbGeologyExtendedData::boreholeId(int index) const
{
    assertReadEnabled();
    return index >= 0 && index < m_boreholeIds.length() ? m_boreholeIds[index] : AcDbObjectId::kNull;
}

int VdDbGeologyExtendedData::boreholeFind(const AcDbObjectId& id) const
{
    assertReadEnabled();
    return m_boreholeIds.findFrom(id, 0);
}

int VdDbGeologyExtendedData::boreholeContains(const AcDbObjectId& id) const
{
    assertReadEnabled();
    return m_boreholeIds.contains(id) ? 1 : 0;
}

void VdDbGeologyExtendedData::boreholeAppend(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_boreholeIds.append(id);
}

void VdDbGeologyExtendedData::boreholeAppend(const AcArray<AcDbObjectId>& ids)
{
    assertWriteEnabled();
    m_boreholeIds.append(ids);
}

void VdDbGeologyExtendedData::boreholeSetAt(int index, const AcDbObjectId& id)
{
    assertWriteEnabled();
    if (index >= 0 && index < m_boreholeIds.length())
        m_boreholeIds[index] = id;
}

// Later boreholes move down by one: removing index 1 from A, B, C leaves C at index 1. A loop that
// removes several should therefore run from the end.
void VdDbGeologyExtendedData::boreholeRemoveAt(int index)
{
    assertWriteEnabled();
    if (index >= 0 && index < m_boreholeIds.length())
        m_boreholeIds.removeAt(index);
}

void VdDbGeologyExtendedData::boreholeRemoveAll()
{
    assertWriteEnabled();
    // Drops the entries but keeps the allocated storage for later appends.
    m_boreholeIds.setLogicalLength(0);
}

// ---------------------------------------------------------------------------------------------
// Links

void VdDbGeologyExtendedData::updateReferences()
{
    // This object must already be in the database, because its own id is what the site and the
    // sample object are given to store.
    assertWriteEnabled();
    {
        // The surrounding block closes the site before the sample object is opened, so the two are
        // not held open for write together.
        AcDbObjectPointer<VdDbGeologySite> site(m_siteId, AcDb::kForWrite);
        if (site.openStatus() == Acad::eOk)
            site->extendedDataAppend(objectId());
    }
    AcDbObjectPointer<AcDbEntity> sample(m_sampleObjectId, AcDb::kForWrite);
    if (sample.openStatus() != Acad::eOk)
        return;
    // The type is taken again from the object as it is now, which also fills in a type the
    // constructor could not determine.
    m_sampleObjectType = typeOf(sample.object());
    // The cast alone would accept a derived class, so the exact type is tested too. An object
    // classed as kSampleObjectOther gets no link.
    if (auto* line = VdDbGeologySampleLine::cast(sample.object());
        line != nullptr && m_sampleObjectType == kSampleObjectGeologySampleLine)
        line->setGeologyExtendedDataId(objectId());
    else if (auto* alignment = VdDbAlignment::cast(sample.object());
             alignment != nullptr && m_sampleObjectType == kSampleObjectAlignment)
        alignment->setGeologyExtendedDataId(objectId());
    else if (auto* sampleLine = VdDbSampleLine::cast(sample.object());
             sampleLine != nullptr && m_sampleObjectType == kSampleObjectSampleLine)
        sampleLine->setGeologyExtendedDataId(objectId());
}

Acad::ErrorStatus VdDbGeologyExtendedData::subErase(Adesk::Boolean erasing)
{
    // If the base refuses the erase or unerase, the method stops before any link or the section
    // has been touched.
    if (const Acad::ErrorStatus es = AcDbObject::subErase(erasing); es != Acad::eOk)
        return es;
    const AcDbObjectId self = objectId();
    // The object that is itself erasing this one. It is compared with the site and the sample
    // object below, so that the one already at work is not opened and changed again from here.
    const AcDbObjectId parent = idParenForErase();
    if (parent != m_siteId)
    {
        AcDbObjectPointer<VdDbGeologySite> site(m_siteId, AcDb::kForWrite);
        if (site.openStatus() == Acad::eOk)
        {
            // The erase and the unerase mirror each other, so erasing and then undoing puts this
            // object back into the site's list.
            if (erasing)
                site->extendedDataRemove(self);
            else
                site->extendedDataAppend(self);
        }
    }
    // An erase clears the alignment's or sample line's link to this object; an unerase makes
    // it again. A geology sample line keeps its link either way.
    if (parent != m_sampleObjectId &&
        (m_sampleObjectType == kSampleObjectAlignment || m_sampleObjectType == kSampleObjectSampleLine))
    {
        const AcDbObjectId link = erasing ? AcDbObjectId::kNull : self;
        // If the open or the upgrade to write fails, the link stays as it was and the erase still
        // goes on to the section.
        AcDbObjectPointer<AcDbEntity> sample(m_sampleObjectId, AcDb::kForRead);
        if (sample.openStatus() == Acad::eOk && sample->upgradeOpen() == Acad::eOk)
        {
            if (VdDbAlignment* alignment = VdDbAlignment::cast(sample.object()))
                alignment->setGeologyExtendedDataId(link);
            else if (VdDbSampleLine* line = VdDbSampleLine::cast(sample.object()))
                line->setGeologyExtendedDataId(link);
        }
    }
    // The last argument allows erased objects to be opened. It is needed for an unerase, when the
    // section is itself erased and an ordinary open would fail.
    AcDbObjectPointer<VdDbGeologySection> section(m_sectionId, AcDb::kForWrite, !erasing);
    // A section already in the wanted state is left alone, so erasing one that was erased earlier
    // does nothing.
    if (section.openStatus() == Acad::eOk && section->isErased() != erasing)
    {
        // The parent is set just for the duration of the erase call and must be reset after it, or
        // a later, independent erase of the section would still see this object as its parent.
        section->setParentForErase(this);
        section->erase(erasing);
        section->resetParentForErase();
    }
    // Trouble with the site, the sample object or the section is not reported: once the base has
    // accepted, the result is eOk.
    return Acad::eOk;
}

// ---------------------------------------------------------------------------------------------
// Geometry along the sample object

AcGePoint3d VdDbGeologyExtendedData::boreholePosition(int index, int ownElevation) const
{
    assertReadEnabled();
    const AcGePoint3d undefined(-1e20, -1e20, 0.0);
    if (index < 0 || index >= m_boreholeIds.length())
        return undefined;
    AcGePoint3d position;
    {
        // The surrounding block closes the borehole before getSectionProfile runs, which may call
        // a provider outside this class.
        AcDbObjectPointer<VdDbGeologyBorehole> borehole(m_boreholeIds[index], AcDb::kForRead);
        if (borehole.openStatus() != Acad::eOk)
            return undefined;
        position = borehole->position();
    }
    if (ownElevation != 0)
        return position;
    AcArray<AcGePoint2d> ground;
    // A result of 0 leaves the borehole at its own mouth elevation. A result of 1 with no points
    // ends the same way, through groundElevationAt returning false.
    if (getSectionProfile(ground) == 0)
        return position;
    double station = 0.0;
    double offset = 0.0;
    stationOffset(AcGePoint2d(position.x, position.y), station, offset);
    double elevation = 0.0;
    // With ground points (0, 50) and (20, 60), a borehole at station 5 gets Z = 50 + 10 * 5 / 20 =
    // 52.5 in place of its mouth elevation; X and Y stay as they are.
    if (vdDbGeologyExtendedData::groundElevationAt(ground, station, elevation))
        position.z = elevation;
    return position;
}

double VdDbGeologyExtendedData::boreholeElevation(int index, int ownElevation) const
{
    // The undefined position has a Z of 0.0, so an index outside the list gives 0.0 here, not
    // -1e20.
    return boreholePosition(index, ownElevation).z;
}

double VdDbGeologyExtendedData::boreholeStation(int index) const
{
    // Passing 1 for ownElevation skips the ground line, which would be wasted work as X and Y
    // alone are used.
    const AcGePoint3d position = boreholePosition(index, 1);
    return stationOffset(AcGePoint2d(position.x, position.y)).x;
}

void VdDbGeologyExtendedData::stationOffset(const AcGePoint2d& point, double& station, double& offset) const
{
    assertReadEnabled();
    // These values remain when the sample object does not open.
    station = -1e20;
    offset = -1e20;
    AcDbObjectPointer<AcDbEntity> sample(m_sampleObjectId, AcDb::kForRead);
    if (sample.openStatus() != Acad::eOk)
        return;
    // From here on the object is open, so the fallback changes to zero. It remains when the stored
    // type is kSampleObjectOther or the cast does not match.
    station = 0.0;
    offset = 0.0;
    switch (m_sampleObjectType)
    {
    case kSampleObjectGeologySampleLine:
        if (const VdDbGeologySampleLine* line = VdDbGeologySampleLine::cast(sample.object()))
            line->stationOffset(point, station, offset);
        return;
    case kSampleObjectAlignment:
        if (const VdDbAlignment* alignment = VdDbAlignment::cast(sample.object()))
            alignment->plan().stationOffset(point, station, offset);
        return;
    case kSampleObjectSampleLine:
        if (const VdDbSampleLine* line = VdDbSampleLine::cast(sample.object()))
        {
            station = line->pointOffset(point);
            // The search does not extend the line, so beyond an end the closest point is on the
            // line itself. The offset is a plain plan distance without a side: points 3 units to
            // the left and 3 units to the right both give 3.
            AcGePoint3d closest;
            offset = line->getClosestPointTo(AcGePoint3d(point.x, point.y, 0.0), closest, false) == Acad::eOk
                         ? AcGePoint2d(closest.x, closest.y).distanceTo(point)
                         : 0.0;
        }
        return;
    default:
        return;
    }
}

// Packs the pair into one point, station in X and offset in Y; the one-argument pointLocation
// unpacks it in the same order.
AcGePoint2d VdDbGeologyExtendedData::stationOffset(const AcGePoint2d& point) const
{
    double station = 0.0;
    double offset = 0.0;
    stationOffset(point, station, offset);
    return AcGePoint2d(station, offset);
}

// For a sample line, a station from stationOffset cannot be passed straight in, because the two
// count from different origins. If the alignment crosses 20 units after the first vertex, the
// crossing has station 0 there but needs 20 here.
AcGePoint2d VdDbGeologyExtendedData::pointLocation(double station, double offset) const
{
    assertReadEnabled();
    AcDbObjectPointer<AcDbEntity> sample(m_sampleObjectId, AcDb::kForRead);
    if (sample.openStatus() != Acad::eOk)
        return vdDbGeologyExtendedData::kUndefined;
    switch (m_sampleObjectType)
    {
    case kSampleObjectGeologySampleLine:
        if (const VdDbGeologySampleLine* line = VdDbGeologySampleLine::cast(sample.object()))
            return line->pointLocation(station, offset);
        break;
    case kSampleObjectAlignment:
        if (const VdDbAlignment* alignment = VdDbAlignment::cast(sample.object()))
            return alignment->plan().pointLocation(station, offset);
        break;
    case kSampleObjectSampleLine:
        // Along the line from its first vertex, not from its alignment crossing.
        if (const VdDbSampleLine* line = VdDbSampleLine::cast(sample.object()))
        {
            // The line's points, however the line is given (by points, widths or a polyline).
            AcGePolyline2d points;
            if (line->getSampleLineForSection(points) == 0)
                return vdDbGeologyExtendedData::kUndefined;
            // A temporary plan is built from the line's points at each call, so that the sample
            // line uses the same station and offset calculation as an alignment.
            VdRsAlignmentPlan plan;
            plan.append(points);
            return plan.pointLocation(station, offset);
        }
        break;
    default:
        break;
    }
    // Reached when the object opened but its type is kSampleObjectOther or the cast did not match;
    // such a case gives the origin, not kUndefined.
    return AcGePoint2d(0.0, 0.0);
}

AcGePoint2d VdDbGeologyExtendedData::pointLocation(const AcGePoint2d& stationOffset) const
{
    return pointLocation(stationOffset.x, stationOffset.y);
}

// Branches on the class of the opened object, not on the stored type. Pass an empty array: the
// alignment branch adds to what is there, while the sample line branch replaces it when its
// section opens. A result of 1 does not promise points, so test the array as well.
int VdDbGeologyExtendedData::getSectionProfile(AcArray<AcGePoint2d>& points) const
{
    assertReadEnabled();
    AcDbObjectPointer<AcDbEntity> sample(m_sampleObjectId, AcDb::kForRead);
    if (sample.openStatus() != Acad::eOk)
        return 0;
    const AcRxClass* cls = sample->isA();
    if (cls == VdDbGeologySampleLine::desc() && cls != nullptr)
    {
        // Without a surface there is nothing to sample, and that counts as success with no points.
        if (m_surfaceName.IsEmpty())
            return 1;
        VdGoObjectsApp* app = vdgoModuleApp();
        // The ground line of a geology sample line is computed by a function registered on the
        // application object; either of the two may be absent.
        VdGoSampleLineProfileFunc provider = app != nullptr ? app->sampleLineProfileFunc : nullptr;
        if (provider == nullptr)
            return 0;
        // Closed first so that the provider can open the sample object itself, in whatever mode it
        // needs; the pointer is not used afterwards.
        sample.close();
        // The provider's signature takes a non-const pointer, but this method requires no more
        // than read access, so the provider cannot count on this object being open for write.
        return provider(const_cast<VdDbGeologyExtendedData*>(this), points) != 0 ? 1 : 0;
    }
    if (cls == VdDbAlignment::desc())
    {
        // The PVI positions become the ground points in profile order, and groundElevationAt runs
        // straight between them. A profile that does not open leaves the array as it was, still
        // with result 1.
        AcDbObjectPointer<VdDbProfile> profile(m_alignmentProfileId, AcDb::kForRead);
        if (profile.openStatus() == Acad::eOk)
            for (int i = 0; i < profile->pviCount(); ++i)
                points.append(profile->pviAt(i)->position());
        return 1;
    }
    if (cls == VdDbSampleLine::desc() && !m_surfaceName.IsEmpty())
    {
        // The cast needs no null test because the class was just found to be exactly
        // VdDbSampleLine.
        const AcDbObjectId sectionId = VdDbSampleLine::cast(sample.object())->sectionAtName(m_surfaceName);
        AcDbObjectPointer<VdDbCrossSection> section(sectionId, AcDb::kForRead);
        if (section.openStatus() == Acad::eOk)
        {
            AcGePoint2dArray sectionPoints;
            section->polyline(sectionPoints, 0);
            points = sectionPoints;
        }
    }
    return 1;
}

double VdDbGeologyExtendedData::elevationAt(double /*station*/) const
{
    return 0.0;
}

// The placeholder is set first and stays for an object that does not open or has no known kind. An
// alignment is read through its own class, both sample line kinds through their shared base
// VdDbStyleEntity.
CString VdDbGeologyExtendedData::sampleObjectName() const
{
    assertReadEnabled();
    CString name = g_strNoName;
    AcDbObjectPointer<AcDbEntity> sample(m_sampleObjectId, AcDb::kForRead);
    if (sample.openStatus() != Acad::eOk)
        return name;
    if (m_sampleObjectType == kSampleObjectAlignment)
    {
        if (const VdDbAlignment* alignment = VdDbAlignment::cast(sample.object()))
            name = alignment->name();
    }
    else if (m_sampleObjectType == kSampleObjectGeologySampleLine ||
             m_sampleObjectType == kSampleObjectSampleLine)
    {
        if (const VdDbStyleEntity* entity = VdDbStyleEntity::cast(sample.object()))
            name = entity->name();
    }
    return name;
}

// Follows the same route as sampleObjectName. A description that was read replaces the placeholder
// even when it is empty.
CString VdDbGeologyExtendedData::sampleObjectDescription() const
{
    assertReadEnabled();
    CString description = g_strNoName;
    AcDbObjectPointer<AcDbEntity> sample(m_sampleObjectId, AcDb::kForRead);
    if (sample.openStatus() != Acad::eOk)
        return description;
    if (m_sampleObjectType == kSampleObjectAlignment)
    {
        if (const VdDbAlignment* alignment = VdDbAlignment::cast(sample.object()))
            description = alignment->description();
    }
    else if (m_sampleObjectType == kSampleObjectGeologySampleLine ||
             m_sampleObjectType == kSampleObjectSampleLine)
    {
        if (const VdDbStyleEntity* entity = VdDbStyleEntity::cast(sample.object()))
            description = entity->description();
    }
    return description;
}

int VdDbGeologyExtendedData::sampleObjectViewArray(AcArray<AcDbObjectId>& views) const
{
    assertReadEnabled();
    AcDbObjectPointer<AcDbEntity> sample(m_sampleObjectId, AcDb::kForRead);
    if (sample.openStatus() == Acad::eOk)
    {
        if (m_sampleObjectType == kSampleObjectGeologySampleLine)
        {
            if (const VdDbGeologySampleLine* line = VdDbGeologySampleLine::cast(sample.object()))
                line->viewGetObjectIdArray(views);
        }
        else if (m_sampleObjectType == kSampleObjectAlignment)
        {
            if (const VdDbAlignment* alignment = VdDbAlignment::cast(sample.object()))
                alignment->viewGetObjectIdArray(views);
        }
        else if (m_sampleObjectType == kSampleObjectSampleLine)
        {
            if (const VdDbSampleLine* line = VdDbSampleLine::cast(sample.object()))
                line->viewGetObjectIdArray(views);
        }
    }
    // Tests the whole array, not what this call added, so ids already in it give 1 even when the
    // sample object does not open.
    return views.isEmpty() ? 0 : 1;
}

// ---------------------------------------------------------------------------------------------
// Filing

Acad::ErrorStatus VdDbGeologyExtendedData::dwgOutFields(AcDbDwgFiler* filer) const
{
    // The order and type of the writes must match dwgInFields one for one, since the record
    // carries no field names.
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleEntity::dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeInt32(m_sampleObjectType);
    // A hard pointer keeps its target from being purged. The alignment profile below is a soft
    // pointer and gives no such protection.
    filer->writeHardPointerId(m_siteId);
    vdgoWriteIds(filer, m_boreholeIds, VdGoIdKind::kHardPointer);
    filer->writeHardPointerId(m_sectionId);
    filer->writeHardPointerId(m_sampleObjectId);
    filer->writeString(m_surfaceName);
    filer->writeSoftPointerId(m_alignmentProfileId);
    filer->writeBoolean(m_needRecalculate != 0);
    return filer->filerStatus();
}

// Reads the fields into locals and assigns them at the end, so a failure part-way leaves this
// class's members unchanged, though the base part has already been read. No links are made here;
// the ids are simply stored.
Acad::ErrorStatus VdDbGeologyExtendedData::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleEntity::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // Versions 0 and 1 hold the same fields.
    Adesk::Int32 type = 0;
    // The filer's read calls need the pointer-specific id types; the values become plain object
    // ids when assigned to the members.
    AcDbHardPointerId siteId;
    filer->readInt32(&type);
    filer->readHardPointerId(&siteId);
    // Checked before the borehole list, whose length comes from the file, so that the list is not
    // started on a filer that has already failed.
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    AcDbObjectIdArray boreholes;
    if (const Acad::ErrorStatus es = vdgoReadIds(filer, boreholes, VdGoIdKind::kHardPointer); es != Acad::eOk)
        return es;
    AcDbHardPointerId sectionId;
    AcDbHardPointerId sampleId;
    filer->readHardPointerId(&sectionId);
    filer->readHardPointerId(&sampleId);
    const CString surface = vdstReadString(filer);
    AcDbSoftPointerId profileId;
    filer->readSoftPointerId(&profileId);
    Adesk::Boolean flag = false;
    filer->readBoolean(&flag);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    // The type is stored as read, without a range check. An unknown number falls into the default
    // branches of the switches and is corrected when updateReferences next opens the sample
    // object.
    m_sampleObjectType = type;
    m_siteId = siteId;
    m_boreholeIds = boreholes;
    m_sectionId = sectionId;
    m_sampleObjectId = sampleId;
    m_surfaceName = surface;
    m_alignmentProfileId = profileId;
    m_needRecalculate = flag ? 1 : 0;
    return filer->filerStatus();
}
