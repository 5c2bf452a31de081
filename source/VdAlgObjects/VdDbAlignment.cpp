/*
 * Implements the alignment entity of the drawing: its plan geometry and stationing, the ids of the
 * profiles, views and other objects tied to it, and its record in the drawing file. Positions are
 * given as a length along the plan and an offset; when a station alignment is in use, the
 * conversions go through that second plan and return an undefined marker where no answer exists.
 * Linked objects are held by id and opened when needed, while projection source sets are held by
 * pointer and deleted here. Reading fills a temporary alignment and takes its fields over once the
 * whole record has been read, so copying, writing and reading must agree on the list of fields.
 */
#include "VdDbAlignment.h"

#include "VdAg.h"
#include "VdDbStyleEntity.h"
#include "VdDbTreeNode.h"
#include "VdRsEntitySpiral.h"
#include "VdRsProjectionSourceSet.h"
#include "vdgeFunctions.h"
#include "vdstStoreFunctions.h"
#include "vdutMessages.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbObjectPointer.h"
#include "db/resbuf.h"
#include "win/WinHost.h"
#include "ge/AcGeLine2d.h"

// Registers the class with the runtime under VdDbStyleCurve. Stored objects are matched to the
// class by the registered names, so changing them would cut existing drawings off from this code.
ACRX_DXF_DEFINE_MEMBERS(VdDbAlignment, VdDbStyleCurve, 29, 6, 0, VDDBALIGNMENT, VdAlgObjects | Трасса)

namespace vdDbAlignment
{
// Marks a length, coordinate or direction that could not be computed. It travels through the
// stationing methods as an ordinary double, so each step tests for it before calculating further.
constexpr double kUndefined = -1e20;

bool isUndefined(double value)
{
    // Exact comparison works because the marker is assigned and passed on, not calculated. A
    // marker with anything added to it might no longer be recognised.
    return value == kUndefined;
}

bool isUndefined(const AcGePoint2d& point)
{
    // One undefined coordinate is enough to make the whole point unusable.
    return point.x == kUndefined || point.y == kUndefined;
}

AcGePoint2d undefinedPoint()
{
    return AcGePoint2d(kUndefined, kUndefined);
}

// The first free name: the name itself, else "name (n)" for n = 1 ... 999999 (the last one
// when every candidate is taken). The number is formatted on its own, so a name holding "%"
// stays as it is.
template <typename Taken> CString nextFreeName(const CString& name, Taken taken)
{
    if (!taken(name))
        return name;
    CString candidate;
    // With "View" and "View (1)" taken, n = 1 is refused and n = 2 returns "View (2)". The bound
    // ends the search even if the test refuses every candidate.
    for (int n = 1; n <= 999999; ++n)
    {
        CString suffix;
        suffix.Format(L" (%d)", n);
        candidate = name + suffix;
        if (!taken(candidate))
            return candidate;
    }
    return candidate;
}

Acad::ErrorStatus readText(AcDbDwgFiler* filer, CString& text)
{
    // The filer allocates the string and the caller frees it, so acutDelString runs on the failure
    // path as well. The text changes only on success, and a null string is stored as an empty one.
    ACHAR* value = nullptr;
    const Acad::ErrorStatus es = filer->readString(&value);
    if (es == Acad::eOk)
        text = value != nullptr ? CString(value) : CString();
    acutDelString(value);
    return es;
}

int readFlag(AcDbDwgFiler* filer)
{
    // Starts as false, so a read that delivers nothing gives 0. The read status is not returned;
    // dwgInFields finds a failure through filerStatus() after the fields.
    Adesk::Boolean value = false;
    filer->readBoolean(&value);
    return value ? 1 : 0;
}

// A stored count of entries of itemsPerEntry filer items each: a negative count, or one that
// needs more items than the record has left, is damage and stops reading with eFilerError
// before anything is sized by it.
Acad::ErrorStatus readCount(AcDbDwgFiler* filer, Adesk::Int32& count, int itemsPerEntry = 1)
{
    count = 0;
    if (const Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk)
        return es;
    // The count is weighed by the size of an entry: 10 entries at 4 items each need 40 items left
    // in the record.
    if (!vdstFilerHolds(filer, count, itemsPerEntry))
    {
        // The filer is marked as well as the error returned, so a later look at filerStatus() also
        // sees the damage.
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    return Acad::eOk;
}

Acad::ErrorStatus readHardPointerIds(AcDbDwgFiler* filer, AcDbObjectIdArray& ids)
{
    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = readCount(filer, count); es != Acad::eOk)
        return es;
    // Collected in a local list and assigned at the end, so a failure halfway leaves the caller's
    // ids untouched.
    AcDbObjectIdArray read;
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        AcDbHardPointerId id;
        if (const Acad::ErrorStatus es = filer->readHardPointerId(&id); es != Acad::eOk)
            return es;
        read.append(id);
    }
    ids = read;
    return Acad::eOk;
}

void writeHardPointerIds(AcDbDwgFiler* filer, const AcDbObjectIdArray& ids)
{
    // The count goes first because readHardPointerIds sizes its loop by it.
    filer->writeInt32(ids.length());
    for (int i = 0; i < ids.length(); ++i)
        filer->writeHardPointerId(ids[i]);
}

AcDbObjectId readSoftPointer(AcDbDwgFiler* filer)
{
    // The kind of reference is part of the record. Each field has to be read with the same kind
    // that dwgOutFields writes, here a soft pointer; the two readers below do the same for hard
    // pointers and soft ownership.
    AcDbSoftPointerId id;
    filer->readSoftPointerId(&id);
    return id;
}

AcDbObjectId readHardPointer(AcDbDwgFiler* filer)
{
    AcDbHardPointerId id;
    filer->readHardPointerId(&id);
    return id;
}

AcDbObjectId readSoftOwnership(AcDbDwgFiler* filer)
{
    AcDbSoftOwnershipId id;
    filer->readSoftOwnershipId(&id);
    return id;
}

// Whether the object opens for read as a styled entity.
bool opensAsStyleEntity(const AcDbObjectId& id)
{
    // The smart pointer checks the class while opening and closes the object on return. An erased
    // object, one of another class, or one open for write elsewhere therefore gives false.
    AcDbObjectPointer<VdDbStyleEntity> entity(id, AcDb::kForRead);
    return entity.openStatus() == Acad::eOk;
}

void updateGraphics(const AcDbObjectIdArray& ids)
{
    for (int i = 0; i < ids.length(); ++i)
    {
        // Opened one at a time and closed at the end of each pass. An object that cannot be opened
        // for write is passed over, and its graphics stay as they are.
        AcDbObjectPointer<AcDbEntity> entity(ids[i], AcDb::kForWrite);
        if (entity.openStatus() == Acad::eOk)
            entity->recordGraphicsModified(true);
    }
}

} // namespace vdDbAlignment

// ---------------------------------------------------------------------------------------------
// Construction and copying

VdDbAlignment::VdDbAlignment() : m_descriptionPIFormatString(L"ВУ <[Следующий счетчик(Sn)]>"), m_negativeSymbol(L"-")
{
    // The embedded records refer back to the alignment that holds them, so they are tied to this
    // object before anything uses them.
    setRecordOwners();
}

VdDbAlignment::VdDbAlignment(const VdDbAlignment& other) : VdDbStyleCurve()
{
    // The base is default constructed and the assignment below does the copying, base part
    // included. That keeps one copying path for construction, assignment and clone().
    setRecordOwners();
    *this = other;
}

VdDbAlignment& VdDbAlignment::operator=(const VdDbAlignment& other)
{
    assertWriteEnabled();
    // Without this test, self-assignment would delete the projection source sets before copying
    // them.
    if (this == &other)
        return *this;
    setPropertiesFrom(&other);
    VdDbStyleCurve::operator=(other);
    copyFields(other);

    // The sets are held by raw pointer, so the old ones are deleted and each new one is a separate
    // object. Sharing pointers would make two alignments delete the same set.
    projectionSourceSetRemoveAll();
    for (int i = 0; i < other.m_projectionSourceSets.length(); ++i)
    {
        auto* copy = new VdRsProjectionSourceSet(*other.m_projectionSourceSets[i]);
        copy->setOwnerDbObject(this);
        m_projectionSourceSets.append(copy);
    }
    return *this;
}

void VdDbAlignment::copyFields(const VdDbAlignment& other)
{
    // Used by assignment and, in both directions, by dwgInFields. A new filed field has to be
    // added here too, or it would be read into the temporary alignment and then lost. The
    // projection source sets are left out because they need an owner change or a deep copy, which
    // the callers do.
    m_bIsCompound = other.m_bIsCompound;
    m_nStartNumberPI = other.m_nStartNumberPI;
    m_dStartInternalStation = other.m_dStartInternalStation;
    m_stationOrder = other.m_stationOrder;
    m_bUseEquations = other.m_bUseEquations;
    m_bUseStationIndex = other.m_bUseStationIndex;
    m_dStationIndex = other.m_dStationIndex;
    m_bUseStationAlignment = other.m_bUseStationAlignment;
    m_stationAlignmentPlan = other.m_stationAlignmentPlan;
    m_stationAlignmentEquations = other.m_stationAlignmentEquations;
    m_bStationAlignmentUseStationIndex = other.m_bStationAlignmentUseStationIndex;
    m_dStationAlignmentStationIndex = other.m_dStationAlignmentStationIndex;
    m_plan = other.m_plan;
    m_equations = other.m_equations;
    m_profileIds = other.m_profileIds;
    m_viewIds = other.m_viewIds;
    m_sectionsId = other.m_sectionsId;
    // Deep copies of the generators and single labels; the owner stays this alignment.
    m_labelSet = other.m_labelSet;
    m_bShowTooltip = other.m_bShowTooltip;
    m_descriptionPI = other.m_descriptionPI;
    m_coordinatesPI = other.m_coordinatesPI;
    m_descriptionPIStart = other.m_descriptionPIStart;
    m_descriptionPIEnd = other.m_descriptionPIEnd;
    m_descriptionPIFormatString = other.m_descriptionPIFormatString;
    m_bSkipPIRedefinedDescIndexing = other.m_bSkipPIRedefinedDescIndexing;
    m_bShowTooltipProfile1 = other.m_bShowTooltipProfile1;
    m_tooltipProfile1 = other.m_tooltipProfile1;
    m_bShowTooltipProfile2 = other.m_bShowTooltipProfile2;
    m_tooltipProfile2 = other.m_tooltipProfile2;
    m_bShowTooltipProfileDifference = other.m_bShowTooltipProfileDifference;
    m_errorGsMarkerArray = other.m_errorGsMarkerArray;
    m_errorStringArray = other.m_errorStringArray;
    m_errorBorderArray = other.m_errorBorderArray;
    m_bCheckError = other.m_bCheckError;
    m_errorStyleId = other.m_errorStyleId;
    m_errorProfileId = other.m_errorProfileId;
    m_surveyObjectId = other.m_surveyObjectId;
    m_geologyExtendedDataId = other.m_geologyExtendedDataId;
    m_idCorridorSurfaceDescTree = other.m_idCorridorSurfaceDescTree;
    m_negativeSymbol = other.m_negativeSymbol;
    m_currentProfile = other.m_currentProfile;
    // Deep copies of the curves; the container keeps this alignment as owner and as the
    // alignment whose plan it reads.
    m_superElevation = other.m_superElevation;
    m_volumeComputeMaterialsId = other.m_volumeComputeMaterialsId;
    m_idCorridorData = other.m_idCorridorData;
    // The plans' copied elements come without an owner.
    setRecordOwners();
}

VdDbAlignment::~VdDbAlignment()
{
    // Both grip record lists and the projection source sets are released here by hand, since
    // destroying the arrays would free only the pointers in them.
    releaseGripRecords(m_gripRecords);
    releaseGripRecords(m_subentGripRecords);
    projectionSourceSetRemoveAll();
}

AcRxObject* VdDbAlignment::clone() const
{
    assertReadEnabled();
    // The caller owns the new alignment. It goes through the copy constructor, so it has its own
    // projection source sets.
    return new VdDbAlignment(*this);
}

void VdDbAlignment::setRecordOwners()
{
    // Has to run again after whole records are assigned, as copyFields does, because assigned
    // contents may arrive with no owner or another one. A further embedded record that needs an
    // owner belongs in this list.
    m_plan.setOwnerDbObject(this);
    m_stationAlignmentPlan.setOwnerDbObject(this);
    m_labelSet.setOwnerDbObject(this);
    m_superElevation.setOwnerDbObject(this);
}

// ---------------------------------------------------------------------------------------------
// Plain members

int VdDbAlignment::isCompound() const
{
    assertReadEnabled();
    return m_bIsCompound;
}

void VdDbAlignment::setIsCompound(int isCompound)
{
    assertWriteEnabled();
    m_bIsCompound = isCompound;
}

int VdDbAlignment::startNumberPI() const
{
    assertReadEnabled();
    return m_nStartNumberPI;
}

void VdDbAlignment::setStartNumberPI(int number)
{
    assertWriteEnabled();
    m_nStartNumberPI = number;
}

double VdDbAlignment::startInternalStation() const
{
    assertReadEnabled();
    return m_dStartInternalStation;
}

void VdDbAlignment::setStartInternalStation(double station)
{
    assertWriteEnabled();
    m_dStartInternalStation = station;
}

VdSt::StationOrderType VdDbAlignment::stationOrder() const
{
    assertReadEnabled();
    return static_cast<VdSt::StationOrderType>(m_stationOrder);
}

void VdDbAlignment::setStationOrder(VdSt::StationOrderType order)
{
    assertWriteEnabled();
    // Kept as one byte, the width in which the record stores it; stationOrder() turns it back into
    // the enumeration.
    m_stationOrder = static_cast<Adesk::UInt8>(order);
}

int VdDbAlignment::useEquations() const
{
    assertReadEnabled();
    return m_bUseEquations;
}

void VdDbAlignment::setUseEquations(int use)
{
    assertWriteEnabled();
    m_bUseEquations = use;
}

int VdDbAlignment::useStationIndex() const
{
    assertReadEnabled();
    return m_bUseStationIndex;
}

void VdDbAlignment::setUseStationIndex(int use)
{
    assertWriteEnabled();
    m_bUseStationIndex = use;
}

double VdDbAlignment::stationIndex() const
{
    assertReadEnabled();
    return m_dStationIndex;
}

void VdDbAlignment::setStationIndex(double index)
{
    assertWriteEnabled();
    m_dStationIndex = index;
}

int VdDbAlignment::useStationAlignment() const
{
    assertReadEnabled();
    return m_bUseStationAlignment;
}

void VdDbAlignment::setUseStationAlignment(int use)
{
    assertWriteEnabled();
    m_bUseStationAlignment = use;
}

int VdDbAlignment::stationAlignmentUseStationIndex() const
{
    assertReadEnabled();
    return m_bStationAlignmentUseStationIndex;
}

void VdDbAlignment::setStationAlignmentUseStationIndex(int use)
{
    assertWriteEnabled();
    m_bStationAlignmentUseStationIndex = use;
}

double VdDbAlignment::stationAlignmentStationIndex() const
{
    assertReadEnabled();
    return m_dStationAlignmentStationIndex;
}

void VdDbAlignment::setStationAlignmentStationIndex(double index)
{
    assertWriteEnabled();
    m_dStationAlignmentStationIndex = index;
}

VdRsAlignmentPlan& VdDbAlignment::plan()
{
    // Only reading is checked, because the call itself changes nothing. A caller that edits the
    // plan through the reference must hold the alignment open for write. The other accessors below
    // that return a non-const reference work the same way.
    assertReadEnabled();
    return m_plan;
}

const VdRsAlignmentPlan& VdDbAlignment::plan() const
{
    assertReadEnabled();
    return m_plan;
}

VdRsAlignmentPlan& VdDbAlignment::stationAlignmentPlan()
{
    assertReadEnabled();
    return m_stationAlignmentPlan;
}

const VdRsAlignmentPlan& VdDbAlignment::stationAlignmentPlan() const
{
    assertReadEnabled();
    return m_stationAlignmentPlan;
}

VdStStationEquations& VdDbAlignment::stationAlignmentEquations()
{
    assertReadEnabled();
    return m_stationAlignmentEquations;
}

const VdStStationEquations& VdDbAlignment::stationAlignmentEquations() const
{
    assertReadEnabled();
    return m_stationAlignmentEquations;
}

VdDbAlignmentLabelSet& VdDbAlignment::labelSet()
{
    assertReadEnabled();
    return m_labelSet;
}

const VdDbAlignmentLabelSet& VdDbAlignment::labelSet() const
{
    assertReadEnabled();
    return m_labelSet;
}

VdRsSuperElevation& VdDbAlignment::superElevation()
{
    assertReadEnabled();
    return m_superElevation;
}

const VdRsSuperElevation& VdDbAlignment::superElevation() const
{
    assertReadEnabled();
    return m_superElevation;
}

// ---------------------------------------------------------------------------------------------
// Stationing

VdStStationEquations& VdDbAlignment::equations()
{
    // Goes through the const version so that both forms refresh the equations before returning
    // them.
    return const_cast<VdStStationEquations&>(static_cast<const VdDbAlignment*>(this)->equations());
}

const VdStStationEquations& VdDbAlignment::equations() const
{
    assertReadEnabled();
    // The start, order, plan length and use flag are handed over afresh on each call, because the
    // equations keep their own copies. The setters and plan edits therefore need not notify them;
    // reading m_equations directly could give values from before the last change.
    m_equations.set(m_dStartInternalStation, static_cast<VdSt::StationOrderType>(m_stationOrder), m_plan.length(),
                    m_bUseEquations);
    return m_equations;
}

VdStStationEquations* VdDbAlignment::workEquations()
{
    return const_cast<VdStStationEquations*>(static_cast<const VdDbAlignment*>(this)->workEquations());
}

const VdStStationEquations* VdDbAlignment::workEquations() const
{
    assertReadEnabled();
    // The station alignment has its own equations, which are returned as stored. The refresh in
    // equations() applies only to this alignment's own.
    if (m_bUseStationAlignment)
        return &m_stationAlignmentEquations;
    return &equations();
}

double VdDbAlignment::lengthToStation(double length) const
{
    // Only the start station and the direction count here. From a start of 1000, a length of 250
    // gives station 1250 when stations increase and 750 when they decrease.
    const VdStStationEquations* work = workEquations();
    return work->stationOrder() == VdSt::kStationIncreasing ? work->startStation() + length
                                                             : work->startStation() - length;
}

double VdDbAlignment::stationToLength(double station) const
{
    // The inverse of lengthToStation: from a start of 1000, station 1250 gives 250 with increasing
    // order, and station 750 gives 250 with decreasing order. A station before the start gives a
    // negative length.
    const VdStStationEquations* work = workEquations();
    return work->stationOrder() == VdSt::kStationIncreasing ? station - work->startStation()
                                                             : work->startStation() - station;
}

double VdDbAlignment::convertLength(double length, int toStationAlignment) const
{
    using namespace vdDbAlignment;
    // Without a station alignment both lengths are measured along the same plan, so the value
    // passes through in either direction.
    if (!m_bUseStationAlignment)
        return length;
    if (toStationAlignment)
    {
        // To the station alignment: take the point on this plan at the length, project it on the
        // station alignment, and keep the length part of the result.
        const AcGePoint2d point = m_plan.pointLocation(length, 0.0);
        if (isUndefined(point))
            return kUndefined;
        return m_stationAlignmentPlan.stationOffset(point).x;
    }
    // Back to this plan: a perpendicular is raised on the station alignment at the length, and the
    // place where it meets this plan gives the answer. It is a crossing rather than a projection,
    // so it can fail when the perpendicular misses the plan.
    const AcGePoint2d base = m_stationAlignmentPlan.pointLocation(length, 0.0);
    if (isUndefined(base))
        return kUndefined;
    const AcGeVector2d along = m_stationAlignmentPlan.direction(length);
    // A direction that is undefined or of zero length has no perpendicular, so it is refused
    // before the line is built.
    if (isUndefined(along.x) || isUndefined(along.y) || along.isZeroLength())
        return kUndefined;
    // The station alignment's normal to the left through its point.
    const AcGeLine2d normal(base, AcGeVector2d(-along.y, along.x));
    AcGePoint2d hit;
    if (!m_plan.intersectWith(normal, base, hit))
        return kUndefined;
    return m_plan.stationOffset(hit).x;
}

AcGePoint2d VdDbAlignment::stationOffset(const AcGePoint2d& point) const
{
    using namespace vdDbAlignment;
    if (!m_bUseStationAlignment)
        return m_plan.stationOffset(point);
    // With a station alignment, the offset is measured along its perpendicular but counted from
    // this plan. The point is projected on the station alignment first, and the length found there
    // is converted to a length of this plan.
    const AcGePoint2d onStationAlignment = m_stationAlignmentPlan.stationOffset(point);
    if (isUndefined(onStationAlignment))
        return undefinedPoint();
    const double length = convertLength(onStationAlignment.x, 0);
    if (isUndefined(length))
        return undefinedPoint();
    // The point of this plan at that length, whose own distance from the station alignment has to
    // be taken off the result.
    const AcGePoint2d foot = m_plan.pointLocation(length, 0.0);
    if (isUndefined(foot))
        return undefinedPoint();
    const AcGePoint2d footOffset = m_stationAlignmentPlan.stationOffset(foot);
    if (isUndefined(footOffset))
        return undefinedPoint();
    // Example: the point lies 12 from the station alignment and this plan lies 5 from it at the
    // same place, so the offset from this plan is 12 - 5 = 7.
    return AcGePoint2d(length, onStationAlignment.y - footOffset.y);
}

void VdDbAlignment::stationOffset(const AcGePoint2d& point, double& length, double& offset) const
{
    // Both outputs receive the undefined marker when the point has no position, so the caller
    // tests them before use.
    const AcGePoint2d result = stationOffset(point);
    length = result.x;
    offset = result.y;
}

AcGePoint2d VdDbAlignment::pointLocation(double length, double offset) const
{
    using namespace vdDbAlignment;
    if (!m_bUseStationAlignment)
        return m_plan.pointLocation(length, offset);
    // The reverse of stationOffset: find how far this plan lies from the station alignment at the
    // length, then add the wanted offset to that distance.
    const AcGePoint2d foot = m_plan.pointLocation(length, 0.0);
    if (isUndefined(foot))
        return undefinedPoint();
    const AcGePoint2d footOffset = m_stationAlignmentPlan.stationOffset(foot);
    if (isUndefined(footOffset))
        return undefinedPoint();
    const double converted = convertLength(length, 1);
    if (isUndefined(converted))
        return undefinedPoint();
    // With this plan 5 from the station alignment, an offset of 7 is laid out as 5 + 7 = 12 from
    // the station alignment, which stationOffset turns back into 7.
    return m_stationAlignmentPlan.pointLocation(converted, footOffset.y + offset);
}

AcGePoint2d VdDbAlignment::pointLocation(const AcGePoint2d& lengthOffset) const
{
    return pointLocation(lengthOffset.x, lengthOffset.y);
}

AcGeVector2d VdDbAlignment::direction(double length) const
{
    if (!m_bUseStationAlignment)
        return m_plan.direction(length);
    // The direction is that of the station alignment, matching pointLocation, which lays offsets
    // out from it. The length is converted first because the two plans measure differently;
    // degree() does the same.
    return m_stationAlignmentPlan.direction(convertLength(length, 1));
}

double VdDbAlignment::degree(double length) const
{
    if (!m_bUseStationAlignment)
        return m_plan.degree(length);
    return m_stationAlignmentPlan.degree(convertLength(length, 1));
}

CString VdDbAlignment::negativeSymbol() const
{
    assertReadEnabled();
    return m_negativeSymbol;
}

void VdDbAlignment::setNegativeSymbol(const CString& symbol)
{
    assertWriteEnabled();
    m_negativeSymbol = symbol;
}

bool VdDbAlignment::сontainSpiralOffset() const
{
    assertReadEnabled();
    for (int i = 0; i < m_plan.count(); ++i)
    {
        // asSpiral() gives null for an element of another kind. The first spiral with a nonzero
        // offset settles the answer, and an empty plan gives false.
        const VdRsEntitySpiral* spiral = m_plan.at(i)->asSpiral();
        if (spiral != nullptr && spiral->offset() != 0.0)
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Tooltip and design checks

int VdDbAlignment::showTooltip() const
{
    assertReadEnabled();
    return m_bShowTooltip;
}

void VdDbAlignment::setShowTooltip(int show)
{
    assertWriteEnabled();
    m_bShowTooltip = show;
}

int VdDbAlignment::showTooltipProfile1() const
{
    assertReadEnabled();
    return m_bShowTooltipProfile1;
}

void VdDbAlignment::setShowTooltipProfile1(int show)
{
    assertWriteEnabled();
    m_bShowTooltipProfile1 = show;
}

int VdDbAlignment::showTooltipProfile2() const
{
    assertReadEnabled();
    return m_bShowTooltipProfile2;
}

void VdDbAlignment::setShowTooltipProfile2(int show)
{
    assertWriteEnabled();
    m_bShowTooltipProfile2 = show;
}

int VdDbAlignment::showTooltipProfileDifference() const
{
    assertReadEnabled();
    return m_bShowTooltipProfileDifference;
}

void VdDbAlignment::setShowTooltipProfileDifference(int show)
{
    assertWriteEnabled();
    m_bShowTooltipProfileDifference = show;
}

AcDbObjectId VdDbAlignment::tooltipProfile1() const
{
    assertReadEnabled();
    // The stored id is checked on every request, so callers get null for a profile that was erased
    // or cannot be opened now. The member itself is kept and still written to the record, so the
    // profile is returned again once it opens.
    if (!m_tooltipProfile1.isNull() && !vdDbAlignment::opensAsStyleEntity(m_tooltipProfile1))
        return AcDbObjectId::kNull;
    return m_tooltipProfile1;
}

void VdDbAlignment::setTooltipProfile1(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_tooltipProfile1 = id;
}

AcDbObjectId VdDbAlignment::tooltipProfile2() const
{
    assertReadEnabled();
    // The same check as for the first profile; each is judged on its own, so one may be null while
    // the other is returned.
    if (!m_tooltipProfile2.isNull() && !vdDbAlignment::opensAsStyleEntity(m_tooltipProfile2))
        return AcDbObjectId::kNull;
    return m_tooltipProfile2;
}

void VdDbAlignment::setTooltipProfile2(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_tooltipProfile2 = id;
}

int VdDbAlignment::checkError() const
{
    assertReadEnabled();
    return m_bCheckError;
}

void VdDbAlignment::setCheckError(int check)
{
    assertWriteEnabled();
    m_bCheckError = check;
}

AcDbObjectId VdDbAlignment::errorStyleId() const
{
    assertReadEnabled();
    return m_errorStyleId;
}

void VdDbAlignment::setErrorStyleId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_errorStyleId = id;
}

AcDbObjectId VdDbAlignment::errorProfileId() const
{
    assertReadEnabled();
    return m_errorProfileId;
}

void VdDbAlignment::setErrorProfileId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_errorProfileId = id;
}

AcGeIntArray& VdDbAlignment::errorGsMarkerArray() const
{
    // The three error arrays can be changed through a const alignment. They are copied with the
    // other fields but are not part of the record, so dwgInFields leaves their contents as they
    // were.
    return m_errorGsMarkerArray;
}

AcArray<CString>& VdDbAlignment::errorStringArray() const
{
    return m_errorStringArray;
}

AcGePoint3dArray& VdDbAlignment::errorBorderArray() const
{
    return m_errorBorderArray;
}

// ---------------------------------------------------------------------------------------------
// Profiles and profile views

int VdDbAlignment::profileCount() const
{
    assertReadEnabled();
    return m_profileIds.length();
}

AcDbObjectId VdDbAlignment::profileAt(int index) const
{
    assertReadEnabled();
    // The index is not checked; it must lie from 0 to profileCount() - 1.
    return m_profileIds[index];
}

void VdDbAlignment::profileGetObjectIdArray(AcDbObjectIdArray& ids) const
{
    assertReadEnabled();
    ids = m_profileIds;
}

void VdDbAlignment::profileAppend(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_profileIds.append(id);
}

void VdDbAlignment::profileRemove(const AcDbObjectId& id)
{
    assertWriteEnabled();
    // Only the id leaves the list. The profile object stays in the drawing, and erasing it is left
    // to the caller.
    m_profileIds.remove(id);
}

void VdDbAlignment::profileRemoveAll()
{
    m_profileIds.setLogicalLength(0);
}

void VdDbAlignment::profileUpdateAll()
{
    assertReadEnabled();
    // This alignment needs only read access; the write access is asked of each profile in turn.
    vdDbAlignment::updateGraphics(m_profileIds);
}

int VdDbAlignment::viewCount() const
{
    assertReadEnabled();
    return m_viewIds.length();
}

AcDbObjectId VdDbAlignment::viewAt(int index) const
{
    assertReadEnabled();
    return m_viewIds[index];
}

void VdDbAlignment::viewGetObjectIdArray(AcDbObjectIdArray& ids) const
{
    assertReadEnabled();
    ids = m_viewIds;
}

void VdDbAlignment::viewAppend(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_viewIds.append(id);
}

void VdDbAlignment::viewRemove(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_viewIds.remove(id);
}

void VdDbAlignment::viewRemoveAll()
{
    m_viewIds = AcDbObjectIdArray();
}

void VdDbAlignment::viewUpdateAll()
{
    assertReadEnabled();
    vdDbAlignment::updateGraphics(m_viewIds);
}

bool VdDbAlignment::viewIsNameExist(const CString& name) const
{
    assertReadEnabled();
    for (int i = 0; i < m_viewIds.length(); ++i)
    {
        // Names live in the view objects, so each view is opened for the comparison and closed
        // again at the end of the pass.
        AcDbObjectPointer<VdDbStyleEntity> view(m_viewIds[i], AcDb::kForRead);
        // A view that does not open (erased, open for write elsewhere, another kind) holds
        // no name to compare.
        if (view.openStatus() != Acad::eOk)
            continue;
        if (isStringEqual(view->name(), name, 1))
            return true;
    }
    return false;
}

CString VdDbAlignment::viewNextName(const CString& name) const
{
    // Each candidate name is tested against the views anew, so the search opens them again for
    // every number it tries.
    return vdDbAlignment::nextFreeName(name, [this](const CString& candidate) { return viewIsNameExist(candidate); });
}

int VdDbAlignment::getChildObjects(long kind, AcDbObjectIdArray& ids) const
{
    assertReadEnabled();
    // Emptied first, so an unknown kind returns 0 with an empty list rather than the caller's old
    // contents.
    ids.setLogicalLength(0);
    switch (kind)
    {
    case VdAg::kObjectProfile:
        ids = m_profileIds;
        break;
    case VdAg::kObjectProfileView:
        ids = m_viewIds;
        break;
    case VdAg::kObjectSampleLine:
        // Sample lines and groups are not listed in this alignment. They are asked of the sections
        // container, and the list stays empty when there is no container.
        lineGetObjectIdArray(ids);
        break;
    case VdAg::kObjectSampleGroup:
        groupGetObjectIdArray(ids);
        break;
    default:
        break;
    }
    // The result says whether anything was found: 1 for at least one id, 0 for none.
    return ids.isEmpty() ? 0 : 1;
}

// ---------------------------------------------------------------------------------------------
// Links

AcDbObjectId VdDbAlignment::sectionsId() const
{
    assertReadEnabled();
    return m_sectionsId;
}

void VdDbAlignment::setSectionsId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_sectionsId = id;
}

VdDbStyleEntity* VdDbAlignment::sections(AcDb::OpenMode mode) const
{
    assertReadEnabled();
    VdDbStyleEntity* container = nullptr;
    // Fails for a null id as well as for an object that cannot be opened in the given mode. On
    // success the object is open and the caller must close it.
    if (acdbOpenObject(container, m_sectionsId, mode) != Acad::eOk)
        return nullptr;
    return container;
}

void VdDbAlignment::lineGetObjectIdArray(AcDbObjectIdArray& ids) const
{
    ids.setLogicalLength(0);
    VdDbStyleEntity* container = sections(AcDb::kForRead);
    if (container == nullptr)
        return;
    container->getChildObjects(VdAg::kObjectSampleLine, ids);
    // Without this the container would stay open for read, and a later attempt to open it for
    // write would fail.
    container->close();
}

void VdDbAlignment::groupGetObjectIdArray(AcDbObjectIdArray& ids) const
{
    ids.setLogicalLength(0);
    VdDbStyleEntity* container = sections(AcDb::kForRead);
    if (container == nullptr)
        return;
    container->getChildObjects(VdAg::kObjectSampleGroup, ids);
    container->close();
}

int VdDbAlignment::lineCount() const
{
    vdutMessage(L"Функция устарела и требует переработки!", MB_ICONEXCLAMATION, nullptr, nullptr);
    return 0;
}

AcDbObjectId VdDbAlignment::lineAt(int /*index*/) const
{
    vdutMessage(L"Функция устарела и требует переработки!", MB_ICONEXCLAMATION, nullptr, nullptr);
    return AcDbObjectId::kNull;
}

AcDbObjectId VdDbAlignment::idCorridorSurfaceDescTree() const
{
    assertReadEnabled();
    return m_idCorridorSurfaceDescTree;
}

void VdDbAlignment::createCorridorSurfaceDescTreeRoot(AcDbDatabase* db)
{
    assertWriteEnabled();
    // The root is made once. While an id is stored a further call does nothing, so the existing
    // tree is not orphaned.
    if (!m_idCorridorSurfaceDescTree.isNull() || db == nullptr)
        return;
    auto* root = new VdDbTreeNode(L"VdDbTreeNode", 0);
    // The owner is this alignment's id, so the alignment should already be in a database when the
    // root is made.
    root->setOwnerId(objectId());
    AcDbObjectId id;
    if (db->addAcDbObject(id, root) != Acad::eOk)
    {
        // A node the database did not accept still belongs to this method and is deleted. Once
        // accepted it belongs to the database, and it is closed instead.
        delete root;
        return;
    }
    m_idCorridorSurfaceDescTree = id;
    root->close();
}

void VdDbAlignment::corridorSurfaceDescRemoveId()
{
    assertWriteEnabled();
    // Forgets the id without erasing the node. After that, createCorridorSurfaceDescTreeRoot can
    // make a new root.
    m_idCorridorSurfaceDescTree = AcDbObjectId::kNull;
}

AcDbObjectId VdDbAlignment::idCorridorData() const
{
    assertReadEnabled();
    return m_idCorridorData;
}

void VdDbAlignment::setCorridorDataId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_idCorridorData = id;
}

AcDbObjectId VdDbAlignment::volumeComputeMaterialsId()
{
    assertReadEnabled();
    return m_volumeComputeMaterialsId;
}

const AcDbObjectId& VdDbAlignment::volumeComputeMaterialsId() const
{
    assertReadEnabled();
    return m_volumeComputeMaterialsId;
}

void VdDbAlignment::setVolumeComputeMaterialsId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_volumeComputeMaterialsId = id;
}

AcDbObjectId VdDbAlignment::geologyExtendedDataId() const
{
    assertReadEnabled();
    return m_geologyExtendedDataId;
}

void VdDbAlignment::setGeologyExtendedDataId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_geologyExtendedDataId = id;
}

AcDbObjectId VdDbAlignment::surveyObejctId() const
{
    assertReadEnabled();
    return m_surveyObjectId;
}

void VdDbAlignment::setSurveyObjectId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_surveyObjectId = id;
}

bool VdDbAlignment::isSurveyAlignment() const
{
    assertReadEnabled();
    // Tests the link only. The survey object is not opened, so an id whose object has been erased
    // still counts.
    return !m_surveyObjectId.isNull();
}

AcDbObjectId VdDbAlignment::currentProfile() const
{
    assertReadEnabled();
    return m_currentProfile;
}

void VdDbAlignment::setCurrentProfile(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_currentProfile = id;
}

// ---------------------------------------------------------------------------------------------
// Projection source sets

int VdDbAlignment::projectionSourceSetCount() const
{
    assertReadEnabled();
    return m_projectionSourceSets.length();
}

VdRsProjectionSourceSet* VdDbAlignment::projectionSourceSetAt(int index) const
{
    assertReadEnabled();
    // The alignment keeps ownership: the caller must not delete the set, and the pointer ends with
    // its removal, a new assignment or a new reading of the record. The index must lie inside the
    // list.
    return m_projectionSourceSets[index];
}

bool VdDbAlignment::projectionSourceSetIsNameExist(const CString& name) const
{
    assertReadEnabled();
    for (int i = 0; i < m_projectionSourceSets.length(); ++i)
    {
        if (isStringEqual(m_projectionSourceSets[i]->name(), name, 1))
            return true;
    }
    return false;
}

CString VdDbAlignment::projectionSourceSetNextName(const CString& name) const
{
    return vdDbAlignment::nextFreeName(
        name, [this](const CString& candidate) { return projectionSourceSetIsNameExist(candidate); });
}

VdRsProjectionSourceSet* VdDbAlignment::projectionSourceSetAppend(const CString& name, const CString& description)
{
    assertWriteEnabled();
    auto* set = new VdRsProjectionSourceSet(this);
    // The set may get another name than the one asked for: "Roads" becomes "Roads (1)" when
    // "Roads" is taken. Callers that look it up later should use the name of the returned set.
    set->setName(projectionSourceSetNextName(name));
    set->setDescription(description);
    m_projectionSourceSets.append(set);
    return set;
}

void VdDbAlignment::projectionSourceSetRemove(const CString& name)
{
    assertWriteEnabled();
    for (int i = 0; i < m_projectionSourceSets.length(); ++i)
    {
        if (isStringEqual(m_projectionSourceSets[i]->name(), name, 1))
        {
            delete m_projectionSourceSets[i];
            m_projectionSourceSets.removeAt(i);
            // Stops at the first match, as removal shifts the later sets down. An unknown name
            // changes nothing.
            return;
        }
    }
}

void VdDbAlignment::projectionSourceSetRemoveAt(int index)
{
    assertWriteEnabled();
    // Deleted before its slot goes, since the array holds bare pointers. The index must be inside
    // the list.
    delete m_projectionSourceSets[index];
    m_projectionSourceSets.removeAt(index);
}

void VdDbAlignment::projectionSourceSetRemoveAll()
{
    // Also serves assignment, reading and the destructor. Setting the length to 0 afterwards keeps
    // the deleted pointers from being used or deleted again.
    for (int i = 0; i < m_projectionSourceSets.length(); ++i)
        delete m_projectionSourceSets[i];
    m_projectionSourceSets.setLogicalLength(0);
}

// ---------------------------------------------------------------------------------------------
// Filing

Acad::ErrorStatus VdDbAlignment::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    // The base part and then the version number come before the fields, and dwgInFields expects
    // them in that order.
    if (const Acad::ErrorStatus es = VdDbStyleCurve::dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;

    // From here on the order is the file format: readFields reads the same sequence. A new field
    // needs a new version number and a matching branch there, or older records would be misread.
    // Flags are kept as int but stored as Boolean, so any nonzero value comes back as 1.
    filer->writeBoolean(m_bIsCompound != 0);
    filer->writeInt32(m_nStartNumberPI);
    filer->writeDouble(m_dStartInternalStation);
    filer->writeUInt8(m_stationOrder);
    filer->writeBoolean(m_bUseEquations != 0);
    filer->writeBoolean(m_bUseStationIndex != 0);
    filer->writeDouble(m_dStationIndex);
    filer->writeString(m_negativeSymbol);
    filer->writeBoolean(m_bUseStationAlignment != 0);
    if (const Acad::ErrorStatus es = m_stationAlignmentPlan.dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = m_stationAlignmentEquations.dwgOutFields(filer); es != Acad::eOk)
        return es;
    filer->writeBoolean(m_bStationAlignmentUseStationIndex != 0);
    filer->writeDouble(m_dStationAlignmentStationIndex);
    if (const Acad::ErrorStatus es = m_plan.dwgOutFields(filer); es != Acad::eOk)
        return es;
    // Taken through equations() rather than the member, so the record holds values refreshed from
    // the current plan length and start station.
    if (const Acad::ErrorStatus es = equations().dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = m_labelSet.dwgOutFields(filer); es != Acad::eOk)
        return es;
    vdDbAlignment::writeHardPointerIds(filer, m_profileIds);
    vdDbAlignment::writeHardPointerIds(filer, m_viewIds);
    filer->writeBoolean(m_bShowTooltip != 0);
    filer->writeBoolean(m_bShowTooltipProfile1 != 0);
    filer->writeSoftPointerId(m_tooltipProfile1);
    filer->writeBoolean(m_bShowTooltipProfile2 != 0);
    filer->writeSoftPointerId(m_tooltipProfile2);
    filer->writeBoolean(m_bShowTooltipProfileDifference != 0);
    filer->writeBoolean(m_bCheckError != 0);
    // Hard and soft references are chosen per field, and readFields has to use the same kind for
    // each one.
    filer->writeHardPointerId(m_errorStyleId);
    filer->writeSoftPointerId(m_errorProfileId);
    filer->writeHardPointerId(m_surveyObjectId);
    // The count precedes the strings so that the reader can check it against what is left in the
    // record.
    filer->writeInt32(m_descriptionPI.length());
    for (int i = 0; i < m_descriptionPI.length(); ++i)
        filer->writeString(m_descriptionPI[i]);
    filer->writeSoftPointerId(m_geologyExtendedDataId);
    filer->writeSoftOwnershipId(m_currentProfile);
    m_superElevation.dwgOutFields(filer);
    filer->writeSoftOwnershipId(m_volumeComputeMaterialsId);
    filer->writeInt32(m_coordinatesPI.length());
    for (int i = 0; i < m_coordinatesPI.length(); ++i)
        filer->writePoint2d(m_coordinatesPI[i]);
    filer->writeString(m_descriptionPIStart);
    filer->writeString(m_descriptionPIEnd);
    filer->writeString(m_descriptionPIFormatString);
    filer->writeBoolean(m_bSkipPIRedefinedDescIndexing != 0);
    filer->writeHardPointerId(m_sectionsId);
    filer->writeInt32(m_projectionSourceSets.length());
    for (int i = 0; i < m_projectionSourceSets.length(); ++i)
        m_projectionSourceSets[i]->dwgOutFields(filer);
    filer->writeSoftPointerId(m_idCorridorData);
    filer->writeSoftOwnershipId(m_idCorridorSurfaceDescTree);
    // Most single writes above are not checked one by one; this status reports a failure among
    // them.
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbAlignment::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    // The base class reads straight into this object. The staging below covers the alignment's own
    // fields.
    if (const Acad::ErrorStatus es = VdDbStyleCurve::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // A record from a newer version cannot be read field by field. This status tells the database
    // to keep the object as a proxy, which preserves its data.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;

    // The fields go into a copy of this alignment's and are taken back only when the whole
    // record was read; the projection source sets are replaced by the record's (none for the
    // versions without them).
    VdDbAlignment staged;
    // Starting from the present values means that a field the record's version lacks keeps what
    // this alignment had.
    staged.copyFields(*this);
    // For versions 0 and 12 no fields are read after the version number, so the alignment keeps
    // its values apart from the projection source sets, which end up empty.
    if (version != 0 && version != 12)
    {
        if (const Acad::ErrorStatus es = staged.readFields(filer, version); es != Acad::eOk)
            return es;
    }
    // Catches the reads in readFields whose own status was not looked at. Returning here leaves
    // this alignment's fields and sets untouched, and the temporary alignment deletes the sets it
    // had read.
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
        return es;
    copyFields(staged);
    projectionSourceSetRemoveAll();
    for (int i = 0; i < staged.m_projectionSourceSets.length(); ++i)
    {
        // The sets are moved, not copied: they were made with the temporary alignment as owner and
        // must refer to this one before that alignment is destroyed.
        staged.m_projectionSourceSets[i]->setOwnerDbObject(this);
        m_projectionSourceSets.append(staged.m_projectionSourceSets[i]);
    }
    // Emptied without deleting, because the pointers now belong to this alignment. Otherwise the
    // temporary alignment's destructor would delete them.
    staged.m_projectionSourceSets.setLogicalLength(0);
    // Descriptions follow the plan read with them (older records store no coordinates).
    updateInfoPI(0);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbAlignment::readFields(AcDbDwgFiler* filer, Adesk::UInt32 version)
{
    using namespace vdDbAlignment;
    // The rows of versions 1 to 11 and 13 on, in reading order; "since(n)" is n to 11 and
    // every version from 13.
    const auto since = [version](Adesk::UInt32 first) { return (version >= first && version <= 11) || version >= 13; };

    // Example for since(8): version 7 gives false, 9 gives true, 12 gives false and 13 gives true.
    // Each branch must consume exactly what its version stored, since one item too many or too few
    // shifts everything after it.
    if (since(1))
        m_bIsCompound = readFlag(filer);
    if (since(2))
    {
        Adesk::Int32 number = 1;
        filer->readInt32(&number);
        m_nStartNumberPI = number;
    }
    if (since(1))
    {
        filer->readDouble(&m_dStartInternalStation);
        filer->readUInt8(&m_stationOrder);
        m_bUseEquations = readFlag(filer);
    }
    if (since(4))
    {
        m_bUseStationIndex = readFlag(filer);
        filer->readDouble(&m_dStationIndex);
    }
    if (since(8))
        readText(filer, m_negativeSymbol);
    if (since(1))
    {
        m_bUseStationAlignment = readFlag(filer);
        if (const Acad::ErrorStatus es = m_stationAlignmentPlan.dwgInFields(filer); es != Acad::eOk)
            return es;
        // Here "this" is the temporary alignment. When its fields are copied back, setRecordOwners
        // ties the records to the real one.
        m_stationAlignmentPlan.setOwnerDbObject(this);
        if (const Acad::ErrorStatus es = m_stationAlignmentEquations.dwgInFields(filer); es != Acad::eOk)
            return es;
    }
    if (since(4))
    {
        m_bStationAlignmentUseStationIndex = readFlag(filer);
        filer->readDouble(&m_dStationAlignmentStationIndex);
    }
    if (since(1))
    {
        if (const Acad::ErrorStatus es = m_plan.dwgInFields(filer); es != Acad::eOk)
            return es;
        m_plan.setOwnerDbObject(this);
        if (const Acad::ErrorStatus es = m_equations.dwgInFields(filer); es != Acad::eOk)
            return es;
        if (const Acad::ErrorStatus es = m_labelSet.dwgInFields(filer); es != Acad::eOk)
            return es;
        m_labelSet.setOwnerDbObject(this);
        if (const Acad::ErrorStatus es = readHardPointerIds(filer, m_profileIds); es != Acad::eOk)
            return es;
        if (const Acad::ErrorStatus es = readHardPointerIds(filer, m_viewIds); es != Acad::eOk)
            return es;
    }
    if (version >= 1 && version <= 11)
    {
        // A third id list of the first releases, no longer kept.
        AcDbObjectIdArray superseded;
        // The ids are read and dropped, because skipping them would make the next field start in
        // the middle of this list.
        if (const Acad::ErrorStatus es = readHardPointerIds(filer, superseded); es != Acad::eOk)
            return es;
    }
    if (since(1))
        m_bShowTooltip = readFlag(filer);
    if (since(3))
    {
        m_bShowTooltipProfile1 = readFlag(filer);
        m_tooltipProfile1 = readSoftPointer(filer);
        m_bShowTooltipProfile2 = readFlag(filer);
        m_tooltipProfile2 = readSoftPointer(filer);
        m_bShowTooltipProfileDifference = readFlag(filer);
    }
    if (since(5))
    {
        m_bCheckError = readFlag(filer);
        m_errorStyleId = readHardPointer(filer);
        m_errorProfileId = readSoftPointer(filer);
        m_surveyObjectId = readHardPointer(filer);
        Adesk::Int32 count = 0;
        if (const Acad::ErrorStatus es = readCount(filer, count); es != Acad::eOk)
            return es;
        // The list still holds the descriptions copied from the present alignment, so it is
        // emptied before the stored ones are added.
        m_descriptionPI.setLogicalLength(0);
        for (Adesk::Int32 i = 0; i < count; ++i)
        {
            CString text;
            if (const Acad::ErrorStatus es = readText(filer, text); es != Acad::eOk)
                return es;
            m_descriptionPI.append(text);
        }
    }
    if (since(6))
        m_geologyExtendedDataId = readSoftPointer(filer);
    // This id has had two places in the record: here in versions 7 to 11, and at the very end from
    // 14. Version 13 has it in neither place, so the present value stays.
    if (version >= 7 && version <= 11)
        m_idCorridorSurfaceDescTree = readSoftOwnership(filer);
    if (since(9))
        m_currentProfile = readSoftOwnership(filer);
    if (since(10))
    {
        // A container that cannot be read ends reading: what follows it would be misread.
        if (const Acad::ErrorStatus es = m_superElevation.dwgInFields(filer); es != Acad::eOk)
            return es;
        m_superElevation.setOwnerDbObject(this);
    }
    if (since(11))
    {
        m_volumeComputeMaterialsId = readSoftOwnership(filer);
        Adesk::Int32 count = 0;
        if (const Acad::ErrorStatus es = readCount(filer, count); es != Acad::eOk)
            return es;
        // Emptied for the same reason as the descriptions: the temporary alignment began with the
        // present coordinates.
        m_coordinatesPI.setLogicalLength(0);
        for (Adesk::Int32 i = 0; i < count; ++i)
        {
            AcGePoint2d point;
            if (const Acad::ErrorStatus es = filer->readPoint2d(&point); es != Acad::eOk)
                return es;
            m_coordinatesPI.append(point);
        }
        readText(filer, m_descriptionPIStart);
        readText(filer, m_descriptionPIEnd);
        readText(filer, m_descriptionPIFormatString);
        m_bSkipPIRedefinedDescIndexing = readFlag(filer);
    }
    if (version >= 13)
    {
        m_sectionsId = readHardPointer(filer);
        Adesk::Int32 count = 0;
        // A set files at least its version, name, description and source count.
        if (const Acad::ErrorStatus es = readCount(filer, count, 4); es != Acad::eOk)
            return es;
        for (Adesk::Int32 i = 0; i < count; ++i)
        {
            auto* set = new VdRsProjectionSourceSet(this);
            // Added to the list before it is read, so that when reading fails the temporary
            // alignment already owns the set and its destructor deletes it.
            m_projectionSourceSets.append(set);
            if (const Acad::ErrorStatus es = set->dwgInFields(filer); es != Acad::eOk)
                return es;
        }
        m_idCorridorData = readSoftPointer(filer);
    }
    if (version >= 14)
        m_idCorridorSurfaceDescTree = readSoftOwnership(filer);
    // Reports failures of the single reads above that returned no error themselves.
    return filer->filerStatus();
}
