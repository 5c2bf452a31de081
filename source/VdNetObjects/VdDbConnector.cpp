// A connector vertex and the list of the lines joined at it.
#include "VdDbConnector.h"
#include "vdntRecordFiling.h"

#include "VdDbNet.h"

#include "db/AcDbDwgFiler.h"
#include "db/resbuf.h"
#include "db/AcGeDwgIO.h"

namespace
{
// Keeps a connector's joined lines in five parallel arrays, where one index means one line, beside
// four plain values for the leaving and arriving segments. Adding and removing touch all five
// arrays together, and validIndex looks at the name list alone, so the arrays must keep equal
// lengths. The setters and the add and remove methods call assertNetWrite after their refusal
// tests and before the first change. Saving puts the fields out in a fixed order; loading takes
// them back in that order and replaces the lists only when their lengths agree.
constexpr short kConnectorVersion = 1;
} // namespace

VdDbConnector::VdDbConnector(VdDbNet* ownerNet) : VdDbVertex(ownerNet)
{
}

VdDbConnector::~VdDbConnector() = default;

// The base result is returned whether or not other is a connector; for another kind the join lists
// and segment values here stay as they were.
int VdDbConnector::copyFrom(VdDbVertex* other)
{
    const int result = VdDbVertex::copyFrom(other);
    const auto* source = sourceOfKind<VdDbConnector>(other, kConnector);
    if (source == nullptr)
        return result;
    m_dOffsetOut = source->m_dOffsetOut;
    m_dOffsetIn = source->m_dOffsetIn;
    m_dProjectionOut = source->m_dProjectionOut;
    m_dProjectionIn = source->m_dProjectionIn;
    // The entries are rebuilt one by one; a copy's joined segments start at elevation 0. The
    // entries of a virtual source are taken as stored (its getJoinedNet refuses).
    m_joinNames = source->m_joinNames;
    m_joinKeys = source->m_joinKeys;
    m_joinOffsets = source->m_joinOffsets;
    m_joinProjections = source->m_joinProjections;
    // Emptied first so that old elevations do not remain and the list ends as long as the names: a
    // source with elevations 12.5 and 13.0 gives 0.0 and 0.0.
    m_joinElevations.setLogicalLength(0);
    for (int i = 0; i < m_joinNames.length(); ++i)
        m_joinElevations.append(0.0);
    return result;
}

int VdDbConnector::copyDrawingParam(VdDbVertex* other)
{
    return VdDbVertex::copyDrawingParam(other);
}

VdDbVertex::TypeVertex VdDbConnector::typeVertex() const
{
    return kConnector;
}

int VdDbConnector::isKindOf(TypeVertex kind) const
{
    return kind == kConnector || kind == kVertex ? 1 : 0;
}

VdDbVertex::TypeVertexNumber VdDbConnector::typeVertexNumber() const
{
    return storedTypeVertexNumber();
}

// --- Joined lines ---

int VdDbConnector::numJoinNet() const
{
    return m_joinNames.length();
}

// No search for an equal entry is made, so joining the same name and key twice gives two entries.
int VdDbConnector::addJoinedNet(const CString& name, int key)
{
    if (isVirtualMode() != 0)
        return 0;
    assertNetWrite();
    m_joinNames.append(name);
    m_joinKeys.append(key);
    m_joinOffsets.append(0.0);
    m_joinProjections.append(0.0);
    m_joinElevations.append(zBottom());
    return 1;
}

// Only the first match goes: with A, B, A, deleting A leaves B, A. Returning at once also keeps
// the loop from running on over shifted indices.
int VdDbConnector::delJoinedNet(const CString& name)
{
    if (isVirtualMode() != 0)
        return 0;
    for (int i = 0; i < m_joinNames.length(); ++i)
        if (m_joinNames[i] == name)
            return delJoinedNet(i);
    return 0;
}

// Entries behind the removed one move down by one, so an index kept from before, such as one from
// getJoinIndex, may then mean another line or none.
int VdDbConnector::delJoinedNet(int index)
{
    if (!validIndex(index))
        return 0;
    assertNetWrite();
    m_joinNames.removeAt(index);
    m_joinKeys.removeAt(index);
    m_joinOffsets.removeAt(index);
    m_joinProjections.removeAt(index);
    m_joinElevations.removeAt(index);
    return 1;
}

int VdDbConnector::getJoinedNet(int index, CString& name, int& key) const
{
    if (isVirtualMode() != 0 || !validIndex(index))
        return 0;
    name = m_joinNames[index];
    key = m_joinKeys[index];
    return 1;
}

// Both name and key must match because names may repeat: with (A, 5) and (A, 7), asking for A and
// 7 gives index 1. Not found sets index to -1, but a virtual connector answers 0 before index is
// touched.
int VdDbConnector::getJoinIndex(const CString& name, int key, int& index) const
{
    if (isVirtualMode() != 0)
        return 0;
    index = -1;
    for (int i = 0; i < m_joinNames.length(); ++i)
    {
        if (m_joinNames[i] == name && m_joinKeys[i] == key)
        {
            index = i;
            return 1;
        }
    }
    return 0;
}

int VdDbConnector::setJoinOffset(int index, double value)
{
    if (!validIndex(index))
        return 0;
    assertNetWrite();
    m_joinOffsets[index] = value;
    return 1;
}

// 0.0 is the answer for a bad index and also the value of a new entry, so the result alone does
// not tell them apart.
double VdDbConnector::joinOffset(int index) const
{
    return validIndex(index) ? m_joinOffsets[index] : 0.0;
}

int VdDbConnector::setJoinProjection(int index, double value)
{
    if (isVirtualMode() != 0 || !validIndex(index))
        return 0;
    assertNetWrite();
    m_joinProjections[index] = value;
    return 1;
}

double VdDbConnector::joinProjection(int index) const
{
    return validIndex(index) ? m_joinProjections[index] : 0.0;
}

int VdDbConnector::setElevationJoinSegment(int index, double value)
{
    if (!validIndex(index))
        return 0;
    assertNetWrite();
    m_joinElevations[index] = value;
    return 1;
}

double VdDbConnector::elevationJoinSegment(int index) const
{
    if (isVirtualMode() != 0 || !validIndex(index))
        return 0.0;
    return m_joinElevations[index];
}

// The conditional yields the member itself and not a copy, so the assignment lands in the chosen
// one.
void VdDbConnector::setOffsetSegment(int flag, double value)
{
    assertNetWrite();
    (flag != 0 ? m_dOffsetOut : m_dOffsetIn) = value;
}

double VdDbConnector::offsetSegment(int flag) const
{
    return flag != 0 ? m_dOffsetOut : m_dOffsetIn;
}

void VdDbConnector::setProjectionSegment(int flag, double value)
{
    assertNetWrite();
    (flag != 0 ? m_dProjectionOut : m_dProjectionIn) = value;
}

double VdDbConnector::projectionSegment(int flag) const
{
    return flag != 0 ? m_dProjectionOut : m_dProjectionIn;
}

// --- Filing ---

Acad::ErrorStatus VdDbConnector::writeConnectorRecord(AcDbDwgFiler* filer) const
{
    writeVertexRecord(filer);
    filer->writeInt16(kConnectorVersion);
    filer->writeDouble(m_dOffsetOut);
    filer->writeDouble(m_dOffsetIn);
    filer->writeDouble(m_dProjectionOut);
    filer->writeDouble(m_dProjectionIn);
    // The count covers the names; each list after them carries its own length, which the reader
    // compares with this count.
    filer->writeInt32(m_joinNames.length());
    for (int i = 0; i < m_joinNames.length(); ++i)
        filer->writeString(static_cast<const wchar_t*>(m_joinNames[i]));
    AcGeDwgIO::outFields(filer, m_joinKeys);
    AcGeDwgIO::outFields(filer, m_joinOffsets);
    AcGeDwgIO::outFields(filer, m_joinProjections);
    AcGeDwgIO::outFields(filer, m_joinElevations);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbConnector::dwgOutFields(AcDbDwgFiler* filer) const
{
    return writeConnectorRecord(filer);
}

Acad::ErrorStatus VdDbConnector::readConnectorRecord(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = readVertexRecord(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::Int16 version = 0;
    if (const Acad::ErrorStatus read =
            vdnt::readVersion(filer, kConnectorVersion, version, netVersion() >= vdnt::kFirstVersionedNet);
        read != Acad::eOk)
        return read;
    m_nVersionConnector = version;
    // These go straight into the members, unlike the lists below, so this method alone does not
    // leave the object unchanged on a later error.
    filer->readDouble(&m_dOffsetOut);
    filer->readDouble(&m_dOffsetIn);
    filer->readDouble(&m_dProjectionOut);
    filer->readDouble(&m_dProjectionIn);
    Adesk::Int32 count = 0;
    if ((es = filer->readInt32(&count)) != Acad::eOk)
        return es;
    // Each name takes at least its length item: a count beyond what the stream holds is
    // refused before anything is allocated.
    if (count < 0 || count > 0x00FFFFFF)
        return Acad::eInvalidInput;
    AcArray<CString> names;
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        ACHAR* value = nullptr;
        es = filer->readString(&value);
        if (es == Acad::eOk)
            names.append(CString(value != nullptr ? value : L""));
        // The buffer from readString belongs to the caller; freeing it before the status test
        // covers the error return as well.
        acutDelString(value);
        if (es != Acad::eOk)
            return es;
    }
    AcArray<int> keys;
    AcArray<double> offsets;
    AcArray<double> projections;
    AcArray<double> elevations;
    AcGeDwgIO::inFields(filer, keys);
    AcGeDwgIO::inFields(filer, offsets);
    AcGeDwgIO::inFields(filer, projections);
    AcGeDwgIO::inFields(filer, elevations);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    // The five lists run in step: lists of other lengths are a damaged record.
    if (keys.length() != count || offsets.length() != count || projections.length() != count ||
        elevations.length() != count)
        return Acad::eInvalidInput;
    // Reached only when all the lengths agree: a count of 2 with 3 keys is refused above and the
    // former lists remain.
    m_joinNames = names;
    m_joinKeys = keys;
    m_joinOffsets = offsets;
    m_joinProjections = projections;
    m_joinElevations = elevations;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbConnector::dwgInFields(AcDbDwgFiler* filer)
{
    return readWholeRecord(this, filer, &VdDbConnector::readConnectorRecord);
}
