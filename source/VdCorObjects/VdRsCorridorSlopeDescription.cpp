/*
 * Holds the settings of one corridor slope: name, style, covered intervals and, for each of its
 * two edges, a code list with side, counting order and point number. The Min and Max accessors are
 * parallel sets that share the bounds-checked list helpers below, and filing handles both edges
 * through writeEdge and readEdge. The accessors check access through the owner object, while the
 * separate corridor data pointer serves to make names unique. Reading fills the members in place
 * and relies on readWhole to restore them after a refusal, so readFields must match dwgOutFields
 * item for item.
 */
#include "VdRsCorridorSlopeDescription.h"

#include "VdDbCorridorData.h"
#include "vdcrCoveredIntervals.h"
#include "vdcrFiling.h"

#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"

namespace vdRsCorridorSlopeDescription
{
// The code lists of the two edges.
CString codeAt(const AcArray<CString>& codes, int index)
{
    // With two codes, indexes 0 and 1 return them, while -1 and 2 return an empty string. A caller
    // that must tell an empty code from a missing one has to compare the index with the count.
    return index >= 0 && index < codes.length() ? codes[index] : CString();
}

void insertCode(AcArray<CString>& codes, int index, const CString& code)
{
    // The count itself is a valid position here and appends: in a list of two, index 2 adds a
    // third code, and index 3 changes nothing.
    if (index >= 0 && index <= codes.length())
        codes.insertAt(index, code);
}

void removeCode(AcArray<CString>& codes, int index)
{
    // Unlike insertion, the count is out of range here, since no code stands at that position.
    if (index >= 0 && index < codes.length())
        codes.removeAt(index);
}

// The order is codes, side, counting order, number, and readEdge depends on it. The single writes
// are not checked here; dwgOutFields returns the filer's status after both edges.
void writeEdge(AcDbDwgFiler* filer, const AcArray<CString>& codes, int side, int order, int number)
{
    filer->writeUInt32(static_cast<Adesk::UInt32>(codes.length()));
    for (const CString& code : codes)
        filer->writeString(code);
    filer->writeInt32(side);
    filer->writeInt32(order);
    filer->writeInt32(number);
}

// Side and order are handed back as plain integers for the caller to cast to its enums. The
// outputs may be partly filled when an error is returned, so they count only after eOk.
Acad::ErrorStatus readEdge(AcDbDwgFiler* filer, AcArray<CString>& codes, int& side, int& order, int& number)
{
    // The count is filed as UInt32, read as the Int32 of the same width.
    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = vdcrReadCount(filer, count, 1); es != Acad::eOk)
        return es;
    // Emptied only once the count is accepted; the codes read below then replace the old list
    // instead of extending it.
    codes.removeAll();
    // A count can pass the size check and still run into a damaged item: stop at the first
    // failed read.
    for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
        codes.append(vdstReadString(filer));
    Adesk::Int32 value = 0;
    filer->readInt32(&value);
    side = value;
    filer->readInt32(&value);
    order = value;
    filer->readInt32(&value);
    number = value;
    return filer->filerStatus();
}
} // namespace vdRsCorridorSlopeDescription

// The same pointer goes to the base class as owner object, for the access checks, and to
// m_corridorData, for unique names. With null the description has neither until setOwnerDbObject
// is called with a corridor data.
VdRsCorridorSlopeDescription::VdRsCorridorSlopeDescription(VdDbCorridorData* data)
    : VdRsObject(data), m_corridorData(data)
{
}

// Starts without an owner and leaves all copying to the assignment, which brings the owner part
// over through the base class. The field list thus exists in one place only.
VdRsCorridorSlopeDescription::VdRsCorridorSlopeDescription(const VdRsCorridorSlopeDescription& source)
    : VdRsObject(nullptr)
{
    *this = source;
}

VdRsCorridorSlopeDescription&
VdRsCorridorSlopeDescription::operator=(const VdRsCorridorSlopeDescription& source)
{
    if (this == &source)
        return *this;
    VdRsObject::operator=(source);
    // Copied directly and not through setName, so the copy keeps exactly the same name, even
    // within the same corridor data.
    m_name = source.m_name;
    m_description = source.m_description;
    m_corridorData = source.m_corridorData;
    // These two lists are inherited, not declared in this class, and are copied here by name. They
    // run in parallel, one flag for each interval number, so they have to be copied together.
    m_intervalNumbers = source.m_intervalNumbers;
    m_useImplicitStations = source.m_useImplicitStations;
    m_directionType = source.m_directionType;
    m_priorityLink = source.m_priorityLink;
    m_styleId = source.m_styleId;
    m_autoUpdate = source.m_autoUpdate;
    m_slopeCodesMin = source.m_slopeCodesMin;
    m_slopeCodesMax = source.m_slopeCodesMax;
    m_slopeDirectionTypeMin = source.m_slopeDirectionTypeMin;
    m_slopeCalculateDirectionMin = source.m_slopeCalculateDirectionMin;
    m_slopeLineNumberMin = source.m_slopeLineNumberMin;
    m_slopeDirectionTypeMax = source.m_slopeDirectionTypeMax;
    m_slopeCalculateDirectionMax = source.m_slopeCalculateDirectionMax;
    m_slopeLineNumberMax = source.m_slopeLineNumberMax;
    return *this;
}

VdRsCorridorSlopeDescription::~VdRsCorridorSlopeDescription() = default;

void VdRsCorridorSlopeDescription::setOwnerDbObject(AcDbObject* owner)
{
    // For null or an owner of another class the cast yields null, and m_corridorData keeps its
    // former value; only the owner object changes.
    if (auto* data = dynamic_cast<VdDbCorridorData*>(owner))
        m_corridorData = data;
    VdRsObject::setOwnerDbObject(owner);
}

CString VdRsCorridorSlopeDescription::name() const
{
    assertReadEnabled();
    return m_name;
}

void VdRsCorridorSlopeDescription::setName(const CString& name)
{
    assertWriteEnabled();
    // The comparison guards against a needless suffix: the uniqueness check also sees this
    // description, so setting "Cut" on one already named "Cut" would give "Cut (1)". Compare is
    // case-sensitive, so changing "Cut" to "cut" does go on to the corridor data. Without a
    // corridor data the text is taken as it is.
    if (m_name.Compare(name) != 0)
        m_name = m_corridorData != nullptr ? m_corridorData->uniqueSlopeDescriptionName(name) : name;
}

CString VdRsCorridorSlopeDescription::description() const
{
    assertReadEnabled();
    return m_description;
}

void VdRsCorridorSlopeDescription::setDescription(const CString& description)
{
    assertWriteEnabled();
    m_description = description;
}

AcDbObjectId VdRsCorridorSlopeDescription::styleId() const
{
    assertReadEnabled();
    return m_styleId;
}

void VdRsCorridorSlopeDescription::setStyleId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_styleId = id;
}

VdRsCorridorSlopeDescription::DirectionType VdRsCorridorSlopeDescription::directionType() const
{
    assertReadEnabled();
    return m_directionType;
}

void VdRsCorridorSlopeDescription::setDirectionType(DirectionType type)
{
    assertWriteEnabled();
    m_directionType = type;
}

VdRsCorridorSlopeDescription::LinkPriority VdRsCorridorSlopeDescription::priorityLink() const
{
    assertReadEnabled();
    return m_priorityLink;
}

void VdRsCorridorSlopeDescription::setPriorityLink(LinkPriority priority)
{
    assertWriteEnabled();
    m_priorityLink = priority;
}

int VdRsCorridorSlopeDescription::autoUpdate() const
{
    assertReadEnabled();
    return m_autoUpdate;
}

void VdRsCorridorSlopeDescription::setAutoUpdate(int update)
{
    assertWriteEnabled();
    m_autoUpdate = update;
}

int VdRsCorridorSlopeDescription::numSlopeCodesMin() const
{
    assertReadEnabled();
    return m_slopeCodesMin.length();
}

CString VdRsCorridorSlopeDescription::slopeCodeMinAt(int index) const
{
    assertReadEnabled();
    return vdRsCorridorSlopeDescription::codeAt(m_slopeCodesMin, index);
}

// Inserts and does not overwrite. To replace the code at 1 in a list of two, remove index 1 first
// and then set index 1: the list has shrunk to one code, so the new one lands at its end.
void VdRsCorridorSlopeDescription::setSlopeCodeMinAt(int index, const CString& code)
{
    assertWriteEnabled();
    vdRsCorridorSlopeDescription::insertCode(m_slopeCodesMin, index, code);
}

// No duplicate check is made; a code already in the list is added a second time.
void VdRsCorridorSlopeDescription::appendSlopeCodeMin(const CString& code)
{
    assertWriteEnabled();
    m_slopeCodesMin.append(code);
}

void VdRsCorridorSlopeDescription::appendSlopeCodeMin(const AcArray<CString>& codes)
{
    assertWriteEnabled();
    m_slopeCodesMin.append(codes);
}

void VdRsCorridorSlopeDescription::removeSlopeCodeMinAt(int index)
{
    assertWriteEnabled();
    vdRsCorridorSlopeDescription::removeCode(m_slopeCodesMin, index);
}

void VdRsCorridorSlopeDescription::removeAllSlopeCodesMin()
{
    assertWriteEnabled();
    m_slopeCodesMin.removeAll();
}

int VdRsCorridorSlopeDescription::numSlopeCodesMax() const
{
    assertReadEnabled();
    return m_slopeCodesMax.length();
}

CString VdRsCorridorSlopeDescription::slopeCodeMaxAt(int index) const
{
    assertReadEnabled();
    return vdRsCorridorSlopeDescription::codeAt(m_slopeCodesMax, index);
}

// Inserts as for the first edge. On an empty list, setting indexes 0, 1, 2 in turn builds the
// codes in that order, while setting index 0 three times builds them in reverse.
void VdRsCorridorSlopeDescription::setSlopeCodeMaxAt(int index, const CString& code)
{
    assertWriteEnabled();
    vdRsCorridorSlopeDescription::insertCode(m_slopeCodesMax, index, code);
}

void VdRsCorridorSlopeDescription::appendSlopeCodeMax(const CString& code)
{
    assertWriteEnabled();
    m_slopeCodesMax.append(code);
}

void VdRsCorridorSlopeDescription::appendSlopeCodeMax(const AcArray<CString>& codes)
{
    assertWriteEnabled();
    m_slopeCodesMax.append(codes);
}

void VdRsCorridorSlopeDescription::removeSlopeCodeMaxAt(int index)
{
    assertWriteEnabled();
    vdRsCorridorSlopeDescription::removeCode(m_slopeCodesMax, index);
}

void VdRsCorridorSlopeDescription::removeAllSlopeCodesMax()
{
    assertWriteEnabled();
    m_slopeCodesMax.removeAll();
}

VdRsCorridorSlopeDescription::DirectionType VdRsCorridorSlopeDescription::slopeDirectionTypeMin() const
{
    assertReadEnabled();
    return m_slopeDirectionTypeMin;
}

void VdRsCorridorSlopeDescription::setSlopeDirectionTypeMin(DirectionType type)
{
    assertWriteEnabled();
    m_slopeDirectionTypeMin = type;
}

VdRsCorridorSlopeDescription::SlopeCalculateDirection
VdRsCorridorSlopeDescription::slopeCalculateDirectionMin() const
{
    assertReadEnabled();
    return m_slopeCalculateDirectionMin;
}

void VdRsCorridorSlopeDescription::setSlopeCalculateDirectionMin(SlopeCalculateDirection direction)
{
    assertWriteEnabled();
    m_slopeCalculateDirectionMin = direction;
}

int VdRsCorridorSlopeDescription::slopeLineNumberMin() const
{
    assertReadEnabled();
    return m_slopeLineNumberMin;
}

// Stored without a range check, as the number of points to choose from differs from section to
// section.
void VdRsCorridorSlopeDescription::setSlopeLineNumberMin(int number)
{
    assertWriteEnabled();
    m_slopeLineNumberMin = number;
}

VdRsCorridorSlopeDescription::DirectionType VdRsCorridorSlopeDescription::slopeDirectionTypeMax() const
{
    assertReadEnabled();
    return m_slopeDirectionTypeMax;
}

void VdRsCorridorSlopeDescription::setSlopeDirectionTypeMax(DirectionType type)
{
    assertWriteEnabled();
    m_slopeDirectionTypeMax = type;
}

VdRsCorridorSlopeDescription::SlopeCalculateDirection
VdRsCorridorSlopeDescription::slopeCalculateDirectionMax() const
{
    assertReadEnabled();
    return m_slopeCalculateDirectionMax;
}

void VdRsCorridorSlopeDescription::setSlopeCalculateDirectionMax(SlopeCalculateDirection direction)
{
    assertWriteEnabled();
    m_slopeCalculateDirectionMax = direction;
}

int VdRsCorridorSlopeDescription::slopeLineNumberMax() const
{
    assertReadEnabled();
    return m_slopeLineNumberMax;
}

void VdRsCorridorSlopeDescription::setSlopeLineNumberMax(int number)
{
    assertWriteEnabled();
    m_slopeLineNumberMax = number;
}

// Any change to the order or width of an item here needs the same change in readFields, and a new
// layout needs a higher kCurrentVersionNumber. The corridor data pointer is not filed; it comes
// from the constructor, an assignment or setOwnerDbObject.
Acad::ErrorStatus VdRsCorridorSlopeDescription::dwgOutFields(AcDbDwgFiler* filer) const
{
    using namespace vdRsCorridorSlopeDescription;
    assertReadEnabled();
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeString(m_name);
    filer->writeString(m_description);
    vdcrCoveredWrite(filer, m_intervalNumbers, m_useImplicitStations);
    filer->writeInt32(m_directionType);
    filer->writeInt32(m_priorityLink);
    // A hard pointer keeps the style from being purged while the description refers to it.
    filer->writeHardPointerId(m_styleId);
    // Only zero or non-zero survives filing: a value of 2 comes back as 1.
    filer->writeBoolean(m_autoUpdate != 0);
    writeEdge(filer, m_slopeCodesMin, m_slopeDirectionTypeMin, m_slopeCalculateDirectionMin, m_slopeLineNumberMin);
    writeEdge(filer, m_slopeCodesMax, m_slopeDirectionTypeMax, m_slopeCalculateDirectionMax, m_slopeLineNumberMax);
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsCorridorSlopeDescription::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    // Both directions are handed over: the first call reads the new contents, the second writes
    // the record in the same layout. The write check comes first, since the reader assigns members
    // right away.
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return readFields(in); },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

// The fields are read in place: readWhole puts the record back when the read is refused.
Acad::ErrorStatus VdRsCorridorSlopeDescription::readFields(AcDbDwgFiler* filer)
{
    using namespace vdRsCorridorSlopeDescription;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // From here on the members are overwritten one by one, so an early return leaves a mix of old
    // and new values until readWhole puts the record back. Calling this method directly would lose
    // that protection.
    m_name = vdstReadString(filer);
    m_description = vdstReadString(filer);
    if (const Acad::ErrorStatus es = vdcrCoveredRead(filer, m_intervalNumbers, m_useImplicitStations);
        es != Acad::eOk)
        return es;
    Adesk::Int32 value = 0;
    filer->readInt32(&value);
    m_directionType = static_cast<DirectionType>(value);
    filer->readInt32(&value);
    m_priorityLink = static_cast<LinkPriority>(value);
    // Read as a hard pointer to match the way it was written, then kept as a plain object id.
    AcDbHardPointerId styleId;
    filer->readHardPointerId(&styleId);
    m_styleId = styleId;
    Adesk::Boolean autoUpdate = true;
    filer->readBoolean(&autoUpdate);
    m_autoUpdate = autoUpdate ? 1 : 0;
    int side = 0;
    int order = 0;
    if (const Acad::ErrorStatus es = readEdge(filer, m_slopeCodesMin, side, order, m_slopeLineNumberMin);
        es != Acad::eOk)
        return es;
    // Both edges share the side and order locals, so these have to be stored before the second
    // readEdge overwrites them. The point number is an int member and is filled directly.
    m_slopeDirectionTypeMin = static_cast<DirectionType>(side);
    m_slopeCalculateDirectionMin = static_cast<SlopeCalculateDirection>(order);
    if (const Acad::ErrorStatus es = readEdge(filer, m_slopeCodesMax, side, order, m_slopeLineNumberMax);
        es != Acad::eOk)
        return es;
    m_slopeDirectionTypeMax = static_cast<DirectionType>(side);
    m_slopeCalculateDirectionMax = static_cast<SlopeCalculateDirection>(order);
    return filer->filerStatus();
}
