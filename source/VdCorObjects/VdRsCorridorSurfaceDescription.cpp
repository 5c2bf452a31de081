/*
 * Holds the settings that describe one surface of a corridor: name, style, covered intervals,
 * selected codes, boundary, direction and link options. It stores and files these values but
 * builds no surface itself. Getters and setters first assert that the object is open for reading
 * or writing, then touch a single field. The pointer to the corridor data is not filed; it comes
 * from the constructor, an assignment or setOwnerDbObject, and name checks and interval lookups go
 * through it. Filing is a pair, dwgOutFields and readFields, which must agree item for item.
 */
#include "VdRsCorridorSurfaceDescription.h"

#include "VdDbCorridorData.h"
#include "VdRsCorridorInterval.h"
#include "VdRsCorridorIntervalSampleData.h"
#include "vdcrCoveredIntervals.h"
#include "vdcrFiling.h"

#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"

#include <utility>

VdRsCorridorSurfaceDescription::VdRsCorridorSurfaceDescription(VdDbCorridorData* data)
    : VdRsObject(data), m_corridorData(data)
{
}

// The base starts without an owner and the assignment then fills everything, so the list of copied
// members is kept in one place. A new field has to be added to operator=, dwgOutFields and
// readFields, or it is lost on copying or filing.
VdRsCorridorSurfaceDescription::VdRsCorridorSurfaceDescription(const VdRsCorridorSurfaceDescription& source)
    : VdRsObject(nullptr)
{
    *this = source;
}

VdRsCorridorSurfaceDescription&
VdRsCorridorSurfaceDescription::operator=(const VdRsCorridorSurfaceDescription& source)
{
    if (this == &source)
        return *this;
    VdRsObject::operator=(source);
    m_name = source.m_name;
    m_description = source.m_description;
    // Only the pointer is copied: the copy looks up intervals and names in the source's corridor
    // data until setOwnerDbObject gives it another.
    m_corridorData = source.m_corridorData;
    m_intervalNumbers = source.m_intervalNumbers;
    m_useImplicitStations = source.m_useImplicitStations;
    m_codes = source.m_codes;
    m_drawBreaklines = source.m_drawBreaklines;
    m_styleId = source.m_styleId;
    m_boundaryType = source.m_boundaryType;
    m_directionType = source.m_directionType;
    m_priorityLink = source.m_priorityLink;
    m_autoUpdate = source.m_autoUpdate;
    m_useDifferentTypeLinks = source.m_useDifferentTypeLinks;
    return *this;
}

VdRsCorridorSurfaceDescription::~VdRsCorridorSurfaceDescription() = default;

void VdRsCorridorSurfaceDescription::setOwnerDbObject(AcDbObject* owner)
{
    // An owner of another type, or null, leaves the present corridor data in place, while the base
    // class is still told of the new owner.
    if (auto* data = dynamic_cast<VdDbCorridorData*>(owner))
        m_corridorData = data;
    VdRsObject::setOwnerDbObject(owner);
}

CString VdRsCorridorSurfaceDescription::name() const
{
    assertReadEnabled();
    return m_name;
}

void VdRsCorridorSurfaceDescription::setName(const CString& name)
{
    assertWriteEnabled();
    // The present name set again changes nothing and skips the lookup for a unique name. The
    // comparison is case-sensitive, so "Top" to "TOP" counts as a change. With corridor data the
    // stored name is the one it returns, which may differ from the argument, so callers should
    // read name() back. Without corridor data the name is taken as given.
    if (m_name.Compare(name) != 0)
        m_name = m_corridorData != nullptr ? m_corridorData->uniqueSurfaceDescriptionName(name) : name;
}

// Stores the name exactly as given, even when another description already has it; keeping names
// unique is then up to the caller.
void VdRsCorridorSurfaceDescription::setNameNoCheck(const CString& name)
{
    assertWriteEnabled();
    m_name = name;
}

CString VdRsCorridorSurfaceDescription::description() const
{
    assertReadEnabled();
    return m_description;
}

void VdRsCorridorSurfaceDescription::setDescription(const CString& description)
{
    assertWriteEnabled();
    m_description = description;
}

AcDbObjectId VdRsCorridorSurfaceDescription::styleId() const
{
    assertReadEnabled();
    return m_styleId;
}

void VdRsCorridorSurfaceDescription::setStyleId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_styleId = id;
}

int VdRsCorridorSurfaceDescription::drawBreaklines() const
{
    assertReadEnabled();
    return m_drawBreaklines;
}

void VdRsCorridorSurfaceDescription::setDrawBreaklines(int draw)
{
    assertWriteEnabled();
    m_drawBreaklines = draw;
}

VdRsCorridorSurfaceDescription::BoundaryType VdRsCorridorSurfaceDescription::boundaryType() const
{
    assertReadEnabled();
    return m_boundaryType;
}

void VdRsCorridorSurfaceDescription::setBoundaryType(BoundaryType type)
{
    assertWriteEnabled();
    m_boundaryType = type;
}

VdRsCorridorSurfaceDescription::DirectionType VdRsCorridorSurfaceDescription::directionType() const
{
    assertReadEnabled();
    return m_directionType;
}

void VdRsCorridorSurfaceDescription::setDirectionType(DirectionType type)
{
    assertWriteEnabled();
    m_directionType = type;
}

VdRsCorridorSurfaceDescription::LinkPriority VdRsCorridorSurfaceDescription::priorityLink() const
{
    assertReadEnabled();
    return m_priorityLink;
}

void VdRsCorridorSurfaceDescription::setPriorityLink(LinkPriority priority)
{
    assertWriteEnabled();
    m_priorityLink = priority;
}

int VdRsCorridorSurfaceDescription::autoUpdate() const
{
    assertReadEnabled();
    return m_autoUpdate;
}

void VdRsCorridorSurfaceDescription::setAutoUpdate(int update)
{
    assertWriteEnabled();
    m_autoUpdate = update;
}

int VdRsCorridorSurfaceDescription::useDifferentTypeLinks() const
{
    assertReadEnabled();
    return m_useDifferentTypeLinks;
}

void VdRsCorridorSurfaceDescription::setUseDifferentTypeLinks(int use)
{
    assertWriteEnabled();
    m_useDifferentTypeLinks = use;
}

int VdRsCorridorSurfaceDescription::numCodes() const
{
    assertReadEnabled();
    return m_codes.length();
}

// The caller keeps the index within 0 and numCodes() - 1. The reference points into the list
// itself, so it holds only until the list is next changed.
const VdCrSelectedCode& VdRsCorridorSurfaceDescription::getCodeAt(int index) const
{
    assertReadEnabled();
    return m_codes[index];
}

void VdRsCorridorSurfaceDescription::getCodes(AcArray<VdCrSelectedCode>& codes) const
{
    assertReadEnabled();
    // The caller's array is emptied first, so it ends up with exactly this description's codes
    // rather than an addition to what it held.
    codes.removeAll();
    codes.append(m_codes);
}

void VdRsCorridorSurfaceDescription::setCodeAt(int index, const VdCrSelectedCode& code)
{
    assertWriteEnabled();
    // An index outside the list is ignored without notice; the list never grows here, appendCode
    // does that.
    if (index >= 0 && index < m_codes.length())
        m_codes[index] = code;
}

void VdRsCorridorSurfaceDescription::appendCode(const VdCrSelectedCode& code)
{
    assertWriteEnabled();
    m_codes.append(code);
}

// The codes go after those already present, in their given order; nothing filters out duplicates.
void VdRsCorridorSurfaceDescription::appendCode(const AcArray<VdCrSelectedCode>& codes)
{
    assertWriteEnabled();
    m_codes.append(codes);
}

void VdRsCorridorSurfaceDescription::removeCodeAt(int index)
{
    assertWriteEnabled();
    if (index >= 0 && index < m_codes.length())
        m_codes.removeAt(index);
}

void VdRsCorridorSurfaceDescription::removeAllCodes()
{
    assertWriteEnabled();
    m_codes.removeAll();
}

// True when at least one covered interval that contains the station asks for interpolation. Both
// ends belong to an interval: with intervals 0 to 100 and 100 to 200, of which only the second
// interpolates, station 100 gives true and 99 gives false. Without corridor data the answer is
// false.
bool VdRsCorridorSurfaceDescription::isInterpolated(double station) const
{
    if (m_corridorData == nullptr)
        return false;
    const VdDbCorridorData& data = *m_corridorData;
    for (int number : m_intervalNumbers)
    {
        const VdRsCorridorInterval* interval = data.intervalByNumber(static_cast<unsigned long>(number));
        // A stored number that no longer finds an interval is skipped, so a stale number does not
        // end the search.
        if (interval != nullptr && interval->intervalSampleData().interpolate() != 0 &&
            interval->stationStart() <= station && station <= interval->stationEnd())
            return true;
    }
    return false;
}

Acad::ErrorStatus VdRsCorridorSurfaceDescription::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    // The version goes first because readFields checks it before it reads anything else.
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeString(m_name);
    filer->writeString(m_description);
    vdcrCoveredWrite(filer, m_intervalNumbers, m_useImplicitStations);
    // The count precedes the codes, as the reader needs it to know how many to take.
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_codes.length()));
    for (const VdCrSelectedCode& code : m_codes)
        code.dwgOutFields(filer);
    // Flags are held as int but filed as booleans, so any nonzero value comes back as 1.
    filer->writeBoolean(m_drawBreaklines != 0);
    // A hard pointer keeps the referenced style from being purged while this record uses it.
    filer->writeHardPointerId(m_styleId);
    filer->writeBoolean(m_autoUpdate != 0);
    filer->writeInt32(m_boundaryType);
    filer->writeInt32(m_directionType);
    filer->writeInt32(m_priorityLink);
    filer->writeBoolean(m_useDifferentTypeLinks != 0);
    // The results of the single writes are not looked at; the filer's own status reports for them.
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsCorridorSurfaceDescription::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return readFields(in); },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

// The fields are read in place: readWhole puts the record back when the read is refused.
Acad::ErrorStatus VdRsCorridorSurfaceDescription::readFields(AcDbDwgFiler* filer)
{
    Adesk::UInt32 version = 0;
    // A refused version returns before any member has changed.
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    m_name = vdstReadString(filer);
    m_description = vdstReadString(filer);
    if (const Acad::ErrorStatus es = vdcrCoveredRead(filer, m_intervalNumbers, m_useImplicitStations);
        es != Acad::eOk)
        return es;
    // The count is filed as UInt32, read as the Int32 of the same width; each code is four
    // items: text, two flags and the type.
    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = vdcrReadCount(filer, count, 4); es != Acad::eOk)
        return es;
    // The old codes go only once the count has been accepted; without this the codes read would be
    // added to them.
    m_codes.removeAll();
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        VdCrSelectedCode code;
        if (const Acad::ErrorStatus es = code.dwgInFields(filer); es != Acad::eOk)
            return es;
        m_codes.append(code);
    }
    Adesk::Boolean flag = false;
    filer->readBoolean(&flag);
    m_drawBreaklines = flag ? 1 : 0;
    AcDbHardPointerId styleId;
    filer->readHardPointerId(&styleId);
    m_styleId = styleId;
    filer->readBoolean(&flag);
    m_autoUpdate = flag ? 1 : 0;
    Adesk::Int32 value = 0;
    filer->readInt32(&value);
    m_boundaryType = static_cast<BoundaryType>(value);
    filer->readInt32(&value);
    m_directionType = static_cast<DirectionType>(value);
    filer->readInt32(&value);
    m_priorityLink = static_cast<LinkPriority>(value);
    filer->readBoolean(&flag);
    m_useDifferentTypeLinks = flag ? 1 : 0;
    return filer->filerStatus();
}
