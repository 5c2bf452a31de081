#include "VdRsLabelMarkerFactory.h"

#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"

#include <vector>

namespace
{
// Markers are 32-bit numbers; a long marker of a caller is taken by its low 32 bits.
Adesk::Int32 markerKey(long marker)
{
    return static_cast<Adesk::Int32>(static_cast<Adesk::UInt32>(marker));
}

// Items of one filed record: marker, three values and the real value.
constexpr int kItemsPerRecord = 5;
} // namespace

VdRsLabelMarkerFactory::VdRsLabelMarkerFactory(AcDbObject* owner) : VdRsObject(owner)
{
    m_records.InitHashTable(kDefaultBuckets, FALSE);
}

VdRsLabelMarkerFactory::VdRsLabelMarkerFactory(const VdRsLabelMarkerFactory& source) : VdRsObject(source)
{
    m_records.InitHashTable(kDefaultBuckets, FALSE);
}

VdRsLabelMarkerFactory& VdRsLabelMarkerFactory::operator=(const VdRsLabelMarkerFactory& source)
{
    VdRsObject::operator=(source);
    return *this;
}

VdRsLabelMarkerFactory::~VdRsLabelMarkerFactory()
{
    removeAll();
}

long VdRsLabelMarkerFactory::nextMarker()
{
    const long marker = static_cast<Adesk::Int32>(m_nextMarker);
    ++m_nextMarker; // unsigned: wraps instead of overflowing
    return marker;
}

void VdRsLabelMarkerFactory::append(const VdStLabelMarkerData& data)
{
    if (static_cast<Adesk::Int32>(m_nextMarker) < data.marker)
        m_nextMarker = static_cast<Adesk::UInt32>(data.marker) + 1u;
    m_records.SetAt(data.marker, data);
}

int VdRsLabelMarkerFactory::contains(long marker) const
{
    return m_records.PLookup(markerKey(marker)) != nullptr ? 1 : 0;
}

int VdRsLabelMarkerFactory::find(long marker, VdStLabelMarkerData& data) const
{
    return m_records.Lookup(markerKey(marker), data) ? 1 : 0;
}

VdStLabelMarkerData& VdRsLabelMarkerFactory::operator[](long marker)
{
    // A new entry is a default record: marker 0, values -1, real 0.0.
    return m_records[markerKey(marker)];
}

void VdRsLabelMarkerFactory::removeAll()
{
    m_records.RemoveAll();
    m_nextMarker = kFirstMarker;
}

Acad::ErrorStatus VdRsLabelMarkerFactory::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeInt32(static_cast<Adesk::Int32>(m_nextMarker));
    filer->writeInt32(static_cast<Adesk::Int32>(m_records.GetCount()));
    POSITION position = m_records.GetStartPosition();
    while (position != nullptr)
    {
        Adesk::Int32 key = 0;
        VdStLabelMarkerData data;
        m_records.GetNextAssoc(position, key, data);
        filer->writeInt32(data.marker);
        filer->writeInt32(data.firstValue);
        filer->writeInt32(data.secondValue);
        filer->writeInt32(data.thirdValue);
        filer->writeDouble(data.realValue);
    }
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsLabelMarkerFactory::dwgInFields(AcDbDwgFiler* filer)
{
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return VdRsLabelMarkerFactory::readFields(in); },
        [this](AcDbDwgFiler* out) { return VdRsLabelMarkerFactory::dwgOutFields(out); });
}

Acad::ErrorStatus VdRsLabelMarkerFactory::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    Acad::ErrorStatus es = filer->readUInt32(&version);
    if (es != Acad::eOk)
        return es;
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    if (version == 0)
    {
        m_records.RemoveAll(); // the counter stays
        return Acad::eOk;
    }
    Adesk::Int32 next = 0;
    Adesk::Int32 count = 0;
    filer->readInt32(&next);
    if ((es = filer->readInt32(&count)) != Acad::eOk)
        return es;
    // The count comes from outside: the stream must hold that many records before anything
    // is sized from it.
    if (!vdstFilerHolds(filer, count, kItemsPerRecord))
        return Acad::eFilerError;
    // Records are kept aside until all of them have been read, so a damaged stream leaves
    // the factory as it was; they grow one by one, so a filer that cannot tell its length
    // fails at its end before much is allocated.
    std::vector<VdStLabelMarkerData> records;
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        VdStLabelMarkerData data;
        filer->readInt32(&data.marker);
        filer->readInt32(&data.firstValue);
        filer->readInt32(&data.secondValue);
        filer->readInt32(&data.thirdValue);
        filer->readDouble(&data.realValue);
        if ((es = filer->filerStatus()) != Acad::eOk)
            return es;
        records.push_back(data);
    }
    m_records.RemoveAll();
    m_records.InitHashTable(static_cast<unsigned>((static_cast<double>(count) + 1000.0) * 1.2), FALSE);
    for (const VdStLabelMarkerData& data : records)
        m_records.SetAt(data.marker, data);
    m_nextMarker = static_cast<Adesk::UInt32>(next);
    return Acad::eOk;
}
