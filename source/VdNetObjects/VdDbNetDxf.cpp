// The utility line's DXF filing: after the entity part, the subclass marker "VdDbNet", the
// version (70), the unique name (1) and the net type (2), then the whole rest of the DWG
// record (route, vertices, segments, settings) as one group per filed item in the same order
// (VdDbNetDxfFiler). A record that ends after the net type (as the first releases wrote it)
// reads its names alone and leaves everything else as it was.

#include "VdDbNet.h"

#include "VdDbNetDxfFiler.h"
#include "vdntRecordFiling.h"

#include "db/AcDbDxfFiler.h"
#include "db/DbResbufChain.h"
#include "db/resbuf.h"

namespace vdDbNetDxf
{
// Reads the next item into item when it carries the group; another group is pushed back and
// refused with eInvalidDxfCode.
Acad::ErrorStatus readGroup(AcDbDxfFiler* filer, int group, resbuf& item)
{
    vdhost::freeResbufValue(item);
    item = resbuf{};
    const Acad::ErrorStatus es = filer->readItem(&item);
    if (es != Acad::eOk)
        return es;
    if (item.restype != group)
    {
        filer->pushBackItem();
        return Acad::eInvalidDxfCode;
    }
    return Acad::eOk;
}

// Frees the item's value when it goes.
struct Item
{
    resbuf value{};
    Item() = default;
    ~Item() { vdhost::freeResbufValue(value); }
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;
    CString text() const { return CString(value.resval.rstring != nullptr ? value.resval.rstring : L""); }
};
} // namespace vdDbNetDxf

Acad::ErrorStatus VdDbNet::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = VdDbCurve::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeString(AcDb::kDxfSubclass, L"VdDbNet");
    filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(kCurrentVersion));
    filer->writeString(AcDb::kDxfText, m_uniqueName);
    filer->writeString(AcDb::kDxfShapeName, m_typeNet);
    if ((es = filer->filerStatus()) != Acad::eOk)
        return es;
    VdDbNetDxfFiler record(filer);
    if ((es = writeRecord(&record)) != Acad::eOk)
        return es;
    return filer->filerStatus();
}

// A refused read answers its status; the host's whole-or-nothing read then restores the line.
Acad::ErrorStatus VdDbNet::dxfInFields(AcDbDxfFiler* filer)
{
    using vdDbNetDxf::readGroup;
    assertWriteEnabled();
    Acad::ErrorStatus es = VdDbCurve::dxfInFields(filer);
    if (es != Acad::eOk)
        return es;
    if (!filer->atSubclassData(L"VdDbNet"))
        return Acad::eBadDxfSequence;
    vdDbNetDxf::Item item;
    if ((es = readGroup(filer, AcDb::kDxfInt16, item.value)) != Acad::eOk)
        return es;
    const int version = item.value.resval.rint;
    if (version > kCurrentVersion)
        return Acad::eMakeMeProxy;
    if (version < kFirstCurrentLayout)
        return filer->filerStatus();
    if ((es = readGroup(filer, AcDb::kDxfText, item.value)) != Acad::eOk)
        return es;
    const CString name = item.text();
    if ((es = readGroup(filer, AcDb::kDxfShapeName, item.value)) != Acad::eOk)
        return es;
    const CString type = item.text();

    // The rest of the record follows unless the items end here or the extended data begins.
    vdDbNetDxf::Item peek;
    es = filer->readItem(&peek.value);
    if (es == Acad::eEndOfFile || (es == Acad::eOk && peek.value.restype == AcDb::kDxfRegAppName))
    {
        if (es == Acad::eOk)
            filer->pushBackItem();
        m_uniqueName = name;
        m_typeNet = type;
        return filer->filerStatus();
    }
    if (es != Acad::eOk)
        return es;
    filer->pushBackItem();
    reset();
    m_version = version;
    VdDbNetDxfFiler record(filer);
    if ((es = readRecord(&record, version)) != Acad::eOk)
        return es;
    if ((es = record.filerStatus()) != Acad::eOk)
        return es;
    m_uniqueName = name;
    m_typeNet = type;
    return filer->filerStatus();
}
