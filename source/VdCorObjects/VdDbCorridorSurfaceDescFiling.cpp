// The legacy surface description's drawing record (the layout and its versions are described
// with dwgOutFields in the header). Counts are filed as UInt32 and read as Int32 (the same
// filer item): one above 2^31 reads negative and is refused with the oversized ones.

#include "VdDbCorridorSurfaceDesc.h"

#include "VdRsObject.h"
#include "vdcrFiling.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObjectId.h"

namespace vdDbCorridorSurfaceDescFiling
{
// The fewest filer items of a code (code, two flags, type) and of a station set's record
// (version, six doubles, six Booleans, the station count).
constexpr int kCodeItems = 4;
// 1 version + 6 doubles + 6 Booleans + 1 station count = 14, the size of a set that has no
// stations. These minimums feed the count checks, so a number above the true minimum would refuse
// sound records.
constexpr int kStationSetItems = 14;

// The count goes first because readStrings needs it to know where the list ends; an empty list is
// filed as a bare 0.
void writeStrings(AcDbDwgFiler* filer, const AcArray<CString>& strings)
{
    filer->writeUInt32(static_cast<Adesk::UInt32>(strings.length()));
    for (const CString& text : strings)
        filer->writeString(text);
}

// Replaces the list with the one filed. The caller passes a copy of the member's list, so a
// failure half way leaves the object's own codes untouched.
Acad::ErrorStatus readStrings(AcDbDwgFiler* filer, AcArray<CString>& strings)
{
    Adesk::Int32 count = 0;
    // A string takes one filer item, so the count may not exceed the items left.
    if (const Acad::ErrorStatus es = vdcrReadCount(filer, count, 1); es != Acad::eOk)
        return es;
    // The list arrives holding the object's present codes; without this the filed codes would be
    // added after them.
    strings.setLogicalLength(0);
    // Stops at the first failed read: a count that fits can still run into a damaged item.
    for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
        strings.append(vdstReadString(filer));
    // Tells a complete list from one cut short by a failed read, as the loop ends silently in both
    // cases.
    return filer->filerStatus();
}

void writeEdge(AcDbDwgFiler* filer, const VdDbCorridorSurfaceDesc::SlopeEdge& edge)
{
    filer->writeInt32(edge.directionType);
    filer->writeInt32(edge.calculateDirection);
    filer->writeInt32(edge.lineNumber);
}

// Reads the three numbers in the order writeEdge files them. Failures are not answered here; they
// stay in the filer's status, which the caller tests before it takes anything.
void readEdge(AcDbDwgFiler* filer, VdDbCorridorSurfaceDesc::SlopeEdge& edge)
{
    Adesk::Int32 values[3] = {edge.directionType, edge.calculateDirection, edge.lineNumber};
    for (Adesk::Int32& value : values)
        filer->readInt32(&value);
    // Filled by position, so the order of the fields in SlopeEdge must stay side, counting order,
    // line number.
    edge = {values[0], values[1], values[2]};
}

// Turns a filed Boolean into the 0 or 1 that the int members hold. A failed read shows in the
// filer's status and not in the result.
int readSwitch(AcDbDwgFiler* filer)
{
    Adesk::Boolean value = false;
    filer->readBoolean(&value);
    return value ? 1 : 0;
}
} // namespace vdDbCorridorSurfaceDescFiling

// Writes the newest layout whatever version the object was read from, so a drawing read at version
// 3 is saved at version 6. The order of the writes is the format: readFields has to follow it item
// for item.
Acad::ErrorStatus VdDbCorridorSurfaceDesc::dwgOutFields(AcDbDwgFiler* filer) const
{
    using namespace vdDbCorridorSurfaceDescFiling;
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleObject::dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_codes.length()));
    for (const VdCrSelectedCode& code : m_codes)
        code.dwgOutFields(filer);
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_legacyIds.length()));
    for (const AcDbObjectId& id : m_legacyIds)
        filer->writeHardPointerId(id);
    filer->writeBoolean(m_legacyFlag != 0);
    filer->writeBoolean(m_legacySampling.enabled != 0);
    for (const LegacySamplingRule& rule : m_legacySampling.rules)
    {
        filer->writeInt32(rule.kind);
        filer->writeDouble(rule.step);
        filer->writeInt32(rule.count);
    }
    filer->writeInt32(m_boundaryType);
    filer->writeHardPointerId(m_constructionId);
    // The owner comes from the object itself, not from a member of this class; readFields hands it
    // back through setOwnerId.
    filer->writeHardPointerId(ownerId());
    filer->writeHardPointerId(m_styleId);
    filer->writeInt32(m_directionType);
    filer->writeBoolean(m_isSlopeDescription != 0);
    writeStrings(filer, m_slopeCodesMin);
    writeEdge(filer, m_slopeMin);
    writeStrings(filer, m_slopeCodesMax);
    writeEdge(filer, m_slopeMax);
    filer->writeInt32(m_priorityLink);
    filer->writeBoolean(m_useDifferentTypeLinks != 0);
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_additionalStationSets.length()));
    for (const VdCrAdditionalStationSet& set : m_additionalStationSets)
        set.dwgOutFields(filer);
    filer->writeHardPointerId(m_formerOwnerId);
    // The item writes above are not tested one by one; a failure among them is answered here.
    return filer->filerStatus();
}

// Passes readWhole both the reader and the writer of this object. The two must agree on the
// layout, since the writer's record is what the reader understands.
Acad::ErrorStatus VdDbCorridorSurfaceDesc::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    return VdRsObject::readWhole(
        filer, [this](AcDbDwgFiler* in) { return readFields(in); },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

// The style object's part is read in place (readWhole puts it back when the record is refused
// after it); the fields of this class are read aside and taken at the end. Fields a version
// lacks keep what the object held.
Acad::ErrorStatus VdDbCorridorSurfaceDesc::readFields(AcDbDwgFiler* filer)
{
    using namespace vdDbCorridorSurfaceDescFiling;
    if (const Acad::ErrorStatus es = VdDbStyleObject::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;

    Adesk::Int32 count = 0;
    // Checked before the loop: 1000 codes, for example, need at least 4000 items still to come.
    if (const Acad::ErrorStatus es = vdcrReadCount(filer, count, kCodeItems); es != Acad::eOk)
        return es;
    AcArray<VdCrSelectedCode> codes;
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        VdCrSelectedCode code;
        if (const Acad::ErrorStatus es = code.dwgInFields(filer); es != Acad::eOk)
            return es;
        codes.append(code);
    }
    if (const Acad::ErrorStatus es = vdcrReadCount(filer, count, 1); es != Acad::eOk)
        return es;
    AcArray<AcDbObjectId> legacyIds;
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        AcDbHardPointerId id;
        if (const Acad::ErrorStatus es = filer->readHardPointerId(&id); es != Acad::eOk)
            return es;
        legacyIds.append(id);
    }
    // From here single items are read without a test of their own. Their failures are caught by
    // the status checks further down, before any member changes.
    const int legacyFlag = readSwitch(filer);
    LegacySampling sampling;
    sampling.enabled = readSwitch(filer);
    for (LegacySamplingRule& rule : sampling.rules)
    {
        Adesk::Int32 kind = 0;
        Adesk::Int32 number = 0;
        filer->readInt32(&kind);
        filer->readDouble(&rule.step);
        filer->readInt32(&number);
        rule.kind = kind;
        rule.count = number;
    }
    Adesk::Int32 boundaryType = 0;
    filer->readInt32(&boundaryType);
    AcDbHardPointerId constructionId;
    // Kept aside, since its meaning depends on the version and is settled at the end.
    AcDbHardPointerId owner;
    AcDbHardPointerId styleId;
    filer->readHardPointerId(&constructionId);
    filer->readHardPointerId(&owner);
    filer->readHardPointerId(&styleId);
    Adesk::Int32 directionType = 0;
    filer->readInt32(&directionType);

    // These start from what the object holds because a version 0 or 1 record has no slope part.
    // For a new object that means a surface description with empty code lists.
    int isSlopeDescription = m_isSlopeDescription;
    AcArray<CString> slopeCodesMin = m_slopeCodesMin;
    AcArray<CString> slopeCodesMax = m_slopeCodesMax;
    SlopeEdge slopeMin = m_slopeMin;
    SlopeEdge slopeMax = m_slopeMax;
    if (version >= 2)
    {
        isSlopeDescription = readSwitch(filer);
        if (const Acad::ErrorStatus es = readStrings(filer, slopeCodesMin); es != Acad::eOk)
            return es;
        readEdge(filer, slopeMin);
        if (const Acad::ErrorStatus es = readStrings(filer, slopeCodesMax); es != Acad::eOk)
            return es;
        readEdge(filer, slopeMax);
    }
    Adesk::Int32 priorityLink = m_priorityLink;
    if (version >= 3)
        filer->readInt32(&priorityLink);
    // Tested for equality, not for 4 and above: versions 5 and 6 do not file this pair, and
    // reading it there would shift the items that follow.
    if (version == 4)
    {
        // Filed by version 4 only, of no meaning now.
        Adesk::Boolean unusedSwitch = false;
        double unusedValue = 0.0;
        filer->readBoolean(&unusedSwitch);
        filer->readDouble(&unusedValue);
    }
    int useDifferentTypeLinks = m_useDifferentTypeLinks;
    if (version >= 4)
        useDifferentTypeLinks = readSwitch(filer);
    AcArray<VdCrAdditionalStationSet> sets = m_additionalStationSets;
    if (version >= 5)
    {
        if (const Acad::ErrorStatus es = vdcrReadCount(filer, count, kStationSetItems); es != Acad::eOk)
            return es;
        // Drops the sets copied from the member, so that the filed ones replace them.
        sets.setLogicalLength(0);
        for (Adesk::Int32 i = 0; i < count; ++i)
        {
            VdCrAdditionalStationSet set(0.0, 0.0);
            if (const Acad::ErrorStatus es = set.dwgInFields(filer); es != Acad::eOk)
                return es;
            sets.append(set);
        }
    }
    AcDbHardPointerId formerOwner;
    if (version >= 6)
        filer->readHardPointerId(&formerOwner);
    // The last gate: past this point the members are assigned and the read can no longer be
    // refused.
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
        return es;

    m_codes = codes;
    m_legacyIds = legacyIds;
    m_legacyFlag = legacyFlag;
    m_legacySampling = sampling;
    m_boundaryType = boundaryType;
    m_constructionId = constructionId;
    m_styleId = styleId;
    m_directionType = directionType;
    m_isSlopeDescription = isSlopeDescription;
    m_slopeCodesMin = slopeCodesMin;
    m_slopeMin = slopeMin;
    m_slopeCodesMax = slopeCodesMax;
    m_slopeMax = slopeMax;
    m_priorityLink = priorityLink;
    m_useDifferentTypeLinks = useDifferentTypeLinks;
    m_additionalStationSets = sets;
    // For example, a version 5 record naming owner A gives former owner A and a null owner, while
    // a version 6 record naming owner B gives owner B.
    if (version >= 6)
    {
        setOwnerId(owner);
        // A drawing's record leaves no former owner; undo and copies restore the one filed.
        m_formerOwnerId = filer->filerType() == AcDb::kFileFiler ? AcDbObjectId::kNull : AcDbObjectId(formerOwner);
    }
    else
    {
        m_formerOwnerId = owner;
        setOwnerId(AcDbObjectId::kNull);
    }
    return Acad::eOk;
}
