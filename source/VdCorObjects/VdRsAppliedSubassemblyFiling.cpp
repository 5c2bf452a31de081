// The applied subassembly's two stored forms: its drawing record and its archive record.

#include "VdRsAppliedSubassembly.h"

#include "VdRsCorridorLink.h"
#include "VdRsCorridorPoint.h"
#include "VdRsCorridorShape.h"

#include "vdcrFiling.h"
#include "vdcrParamValueMap.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "mfc/CArchive.h"
#include "mfc/CException.h"

#include <unordered_map>

namespace vdRsAppliedSubassemblyFiling
{
// The fewest filer items of a code entry (number, code count) and of a target description
// (name, description).
constexpr int kCodeEntryItems = 2;
constexpr int kTargetEntryItems = 2;
// The fewest archive bytes of a code entry (two counts) and of a target description (two
// empty 8-bit strings).
constexpr ULONGLONG kCodeEntryBytes = 8;
constexpr ULONGLONG kTargetEntryBytes = 2;

// Refuses a count read from the filer that it cannot hold.
Acad::ErrorStatus checkCount(AcDbDwgFiler* filer, Adesk::UInt32 count, int itemsPerEntry)
{
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    if (!vdstFilerHolds(filer, count, itemsPerEntry))
    {
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    return Acad::eOk;
}

// Refuses a count read from the archive that the bytes left cannot hold.
void checkCount(CArchive& ar, int count, ULONGLONG bytesPerEntry)
{
    if (count < 0 || static_cast<ULONGLONG>(count) > ar.BytesRemaining() / bytesPerEntry)
        AfxThrowArchiveException(CArchiveException::endOfFile);
}

// The count, then each element of one kind.
template <class Element>
void writeElements(AcDbDwgFiler* filer, const AcArray<Element*>& elements)
{
    filer->writeUInt32(static_cast<Adesk::UInt32>(elements.length()));
    for (const Element* element : elements)
        element->dwgOutFields(filer);
}

// Reads the elements of one kind into `record`'s array, each owned by `owner` and by the
// record, so that links and shapes find their points there. An element is appended before
// it is read: the record deletes it with the rest when the read is refused.
template <class Element>
Acad::ErrorStatus readElements(AcDbDwgFiler* filer, AcArray<Element*>& elements, AcDbObject* owner,
                               VdRsAppliedSubassembly& record)
{
    Adesk::UInt32 count = 0;
    filer->readUInt32(&count);
    if (const Acad::ErrorStatus es = checkCount(filer, count, Element::kFilerItems); es != Acad::eOk)
        return es;
    for (Adesk::UInt32 i = 0; i < count; ++i)
    {
        auto* element = new Element();
        element->setOwnerDbObject(owner);
        element->setOwnerAppliedSubassembly(&record);
        elements.append(element);
        if (const Acad::ErrorStatus es = element->dwgInFields(filer); es != Acad::eOk)
            return es;
    }
    return Acad::eOk;
}

// Moves the elements of one kind from one record's array into another's, which owns them.
template <class Element>
void moveElements(AcArray<Element*>& to, AcArray<Element*>& from, VdRsAppliedSubassembly* record)
{
    to = from;
    from.removeAll();
    for (Element* element : to)
        element->setOwnerAppliedSubassembly(record);
}

void writeValues(AcDbDwgFiler* filer, const VdRsParamValueMap& values)
{
    filer->writeUInt32(static_cast<Adesk::UInt32>(values.GetCount()));
    POSITION position = values.GetStartPosition();
    while (position != nullptr)
    {
        CString key;
        VdRsParamValue* value = nullptr;
        values.GetNextAssoc(position, key, value);
        value->dwgOutFields(filer);
    }
}

Acad::ErrorStatus readValues(AcDbDwgFiler* filer, VdRsParamValueMap& values, AcDbObject* owner)
{
    Adesk::UInt32 count = 0;
    filer->readUInt32(&count);
    if (const Acad::ErrorStatus es = checkCount(filer, count, VdRsParamValue::kFilerItems); es != Acad::eOk)
        return es;
    for (Adesk::UInt32 i = 0; i < count; ++i)
    {
        auto* value = new VdRsParamValue();
        value->setOwnerDbObject(owner);
        if (const Acad::ErrorStatus es = value->dwgInFields(filer); es != Acad::eOk)
        {
            delete value;
            return es;
        }
        vdcrStoreValue(values, value);
    }
    return filer->filerStatus();
}

void writeCodes(AcDbDwgFiler* filer, const VdRsCodesMap& codes)
{
    filer->writeUInt32(static_cast<Adesk::UInt32>(codes.GetCount()));
    POSITION position = codes.GetStartPosition();
    while (position != nullptr)
    {
        int number = 0;
        AcArray<CString> list;
        codes.GetNextAssoc(position, number, list);
        filer->writeInt32(number);
        VdRsCorridorPoint::writeCodeList(filer, list);
    }
}

Acad::ErrorStatus readCodes(AcDbDwgFiler* filer, VdRsCodesMap& codes)
{
    Adesk::UInt32 count = 0;
    filer->readUInt32(&count);
    if (const Acad::ErrorStatus es = checkCount(filer, count, kCodeEntryItems); es != Acad::eOk)
        return es;
    for (Adesk::UInt32 i = 0; i < count; ++i)
    {
        Adesk::Int32 number = 0;
        filer->readInt32(&number);
        AcArray<CString> list;
        if (const Acad::ErrorStatus es = VdRsCorridorPoint::readCodeList(filer, list); es != Acad::eOk)
            return es;
        codes.SetAt(number, list);
    }
    return filer->filerStatus();
}

void storeValues(CArchive& ar, const VdRsParamValueMap& values)
{
    ar << static_cast<int>(values.GetCount());
    POSITION position = values.GetStartPosition();
    while (position != nullptr)
    {
        CString key;
        VdRsParamValue* value = nullptr;
        values.GetNextAssoc(position, key, value);
        value->serialize(ar);
    }
}

// 0 when a value of a newer version is met.
int loadValues(CArchive& ar, VdRsParamValueMap& values)
{
    int count = 0;
    ar >> count;
    checkCount(ar, count, VdRsParamValue::kMinArchiveBytes);
    for (int i = 0; i < count; ++i)
    {
        auto* value = new VdRsParamValue();
        int loaded = 0;
        try
        {
            loaded = value->serialize(ar);
        }
        catch (...)
        {
            delete value;
            throw;
        }
        if (loaded == 0)
        {
            delete value;
            return 0;
        }
        vdcrStoreValue(values, value);
    }
    return 1;
}

// The code count comes before the element number, the reverse of the drawing record.
void storeCodes(CArchive& ar, const VdRsCodesMap& codes)
{
    ar << static_cast<int>(codes.GetCount());
    POSITION position = codes.GetStartPosition();
    while (position != nullptr)
    {
        int number = 0;
        AcArray<CString> list;
        codes.GetNextAssoc(position, number, list);
        ar << list.length() << number;
        for (const CString& code : list)
            ar << code;
    }
}

void loadCodes(CArchive& ar, VdRsCodesMap& codes)
{
    int count = 0;
    ar >> count;
    checkCount(ar, count, kCodeEntryBytes);
    for (int i = 0; i < count; ++i)
    {
        int codeCount = 0;
        int number = 0;
        ar >> codeCount >> number;
        // The shortest string is one length byte.
        checkCount(ar, codeCount, 1);
        AcArray<CString> list;
        for (int k = 0; k < codeCount; ++k)
        {
            CString code;
            ar >> code;
            list.append(code);
        }
        codes.SetAt(number, list);
    }
}
} // namespace vdRsAppliedSubassemblyFiling

// The first point of every number and the last point numbered 10000.
struct VdRsAppliedSubassembly::PointIndex
{
    std::unordered_map<int, VdRsCorridorPoint*> first;
    VdRsCorridorPoint* fallback = nullptr;

    explicit PointIndex(const AcArray<VdRsCorridorPoint*>& points)
    {
        first.reserve(static_cast<size_t>(points.length()));
        for (VdRsCorridorPoint* point : points)
        {
            const int number = static_cast<int>(point->m_number);
            first.emplace(number, point);
            if (number == kFallbackPointNumber)
                fallback = point;
        }
    }
};

// What pointByNumber answers, looked up in the index.
VdRsCorridorPoint* VdRsAppliedSubassembly::indexedPoint(int number) const
{
    const auto found = m_pointIndex->first.find(number);
    if (found != m_pointIndex->first.end())
        return found->second;
    return number >= 0 ? m_pointIndex->fallback : nullptr;
}

int VdRsAppliedSubassembly::serialize(CArchive& ar)
{
    return ar.IsLoading() ? serializeIn(ar) : serializeOut(ar);
}

Acad::ErrorStatus VdRsAppliedSubassembly::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeHardPointerId(m_baseId);
    vdRsAppliedSubassemblyFiling::writeElements(filer, m_points);
    vdRsAppliedSubassemblyFiling::writeElements(filer, m_links);
    vdRsAppliedSubassemblyFiling::writeElements(filer, m_shapes);
    vdRsAppliedSubassemblyFiling::writeValues(filer, m_changed);
    vdRsAppliedSubassemblyFiling::writeValues(filer, m_output);
    vdRsAppliedSubassemblyFiling::writeCodes(filer, m_pointCodes);
    vdRsAppliedSubassemblyFiling::writeCodes(filer, m_linkCodes);
    vdRsAppliedSubassemblyFiling::writeCodes(filer, m_shapeCodes);
    vdRsAppliedSubassemblyFiling::writeValues(filer, m_grip);
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_targetDescriptions.GetCount()));
    POSITION position = m_targetDescriptions.GetStartPosition();
    while (position != nullptr)
    {
        CString target;
        CString description;
        m_targetDescriptions.GetNextAssoc(position, target, description);
        filer->writeString(target);
        filer->writeString(description);
    }
    // A failed write anywhere is reported, not only one of the version.
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsAppliedSubassembly::dwgInFields(AcDbDwgFiler* filer)
{
    using namespace vdRsAppliedSubassemblyFiling;
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;

    // Read into a record of its own, taken only when the whole record has been read.
    AcDbObject* owner = ownerDbObject();
    VdRsAppliedSubassembly read;
    read.VdRsObject::setOwnerDbObject(owner);
    AcDbHardPointerId baseId;
    filer->readHardPointerId(&baseId);
    if (const Acad::ErrorStatus es = readElements(filer, read.m_points, owner, read); es != Acad::eOk)
        return es;
    // Links and shapes find their points by number in the record being read, through an index
    // of its points for as long as the index lives.
    const PointIndex index(read.m_points);
    read.m_pointIndex = &index;
    struct IndexRelease
    {
        VdRsAppliedSubassembly& record;
        ~IndexRelease() { record.m_pointIndex = nullptr; }
    } release{read};
    if (const Acad::ErrorStatus es = readElements(filer, read.m_links, owner, read); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = readElements(filer, read.m_shapes, owner, read); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = readValues(filer, read.m_changed, owner); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = readValues(filer, read.m_output, owner); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = readCodes(filer, read.m_pointCodes); es != Acad::eOk)
        return es;
    if (version >= 1)
    {
        if (const Acad::ErrorStatus es = readCodes(filer, read.m_linkCodes); es != Acad::eOk)
            return es;
    }
    if (version >= 2)
    {
        if (const Acad::ErrorStatus es = readCodes(filer, read.m_shapeCodes); es != Acad::eOk)
            return es;
    }
    if (version >= 3)
    {
        if (const Acad::ErrorStatus es = readValues(filer, read.m_grip, owner); es != Acad::eOk)
            return es;
    }
    if (version >= 4)
    {
        Adesk::UInt32 count = 0;
        filer->readUInt32(&count);
        if (const Acad::ErrorStatus es = checkCount(filer, count, kTargetEntryItems); es != Acad::eOk)
            return es;
        // A count the filer could not check is never walked past a failed read.
        for (Adesk::UInt32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
        {
            const CString target = vdstReadString(filer);
            const CString description = vdstReadString(filer);
            read.m_targetDescriptions.SetAt(target, description);
        }
    }
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
        return es;

    // Whole: taken. What an older version lacks stays as clearing leaves it: no link or shape
    // codes, and the grip-point values and target descriptions held before.
    takeElements(read);
    if (version >= 3)
    {
        deleteValues(m_grip);
        takeValues(m_grip, read.m_grip);
    }
    if (version >= 4)
        copyDescriptions(m_targetDescriptions, read.m_targetDescriptions);
    m_baseId = baseId;
    m_hasBaseKey = false;
    m_baseKey = 0;
    m_updated = true;
    return Acad::eOk;
}

void VdRsAppliedSubassembly::takeValues(VdRsParamValueMap& to, VdRsParamValueMap& from)
{
    vdcrCopyEntries(to, from);
    from.RemoveAll();
}

void VdRsAppliedSubassembly::takeElements(VdRsAppliedSubassembly& from)
{
    clearAll();
    vdRsAppliedSubassemblyFiling::moveElements(m_points, from.m_points, this);
    vdRsAppliedSubassemblyFiling::moveElements(m_links, from.m_links, this);
    vdRsAppliedSubassemblyFiling::moveElements(m_shapes, from.m_shapes, this);
    takeValues(m_changed, from.m_changed);
    takeValues(m_output, from.m_output);
    copyCodes(m_pointCodes, from.m_pointCodes);
    copyCodes(m_linkCodes, from.m_linkCodes);
    copyCodes(m_shapeCodes, from.m_shapeCodes);
}

int VdRsAppliedSubassembly::serializeOut(CArchive& ar)
{
    using namespace vdRsAppliedSubassemblyFiling;
    // The base as its key: the reference's old id cut to 32 bits, or the key read from an
    // archive while no id has replaced it.
    int key = 0;
    if (!m_baseId.isNull())
        key = static_cast<int>(m_baseId.asOldId());
    else if (m_hasBaseKey)
        key = m_baseKey;
    ar << static_cast<int>(kCurrentVersionNumber) << key;
    storeValues(ar, m_changed);
    storeCodes(ar, m_pointCodes);
    storeCodes(ar, m_linkCodes);
    storeCodes(ar, m_shapeCodes);
    storeValues(ar, m_grip);
    ar << static_cast<int>(m_targetDescriptions.GetCount());
    POSITION position = m_targetDescriptions.GetStartPosition();
    while (position != nullptr)
    {
        CString target;
        CString description;
        m_targetDescriptions.GetNextAssoc(position, target, description);
        ar << target << description;
    }
    return 1;
}

int VdRsAppliedSubassembly::serializeIn(CArchive& ar)
{
    using namespace vdRsAppliedSubassemblyFiling;
    UINT version = 0;
    ar >> version;
    if (version > kCurrentVersionNumber)
        return 0;
    // Every item is read whatever the stored version; the record takes them only when the
    // whole record has been read.
    int key = 0;
    ar >> key;
    VdRsAppliedSubassembly read;
    if (loadValues(ar, read.m_changed) == 0)
        return 0;
    loadCodes(ar, read.m_pointCodes);
    loadCodes(ar, read.m_linkCodes);
    loadCodes(ar, read.m_shapeCodes);
    if (loadValues(ar, read.m_grip) == 0)
        return 0;
    int count = 0;
    ar >> count;
    checkCount(ar, count, kTargetEntryBytes);
    for (int i = 0; i < count; ++i)
    {
        CString target;
        CString description;
        ar >> target >> description;
        read.m_targetDescriptions.SetAt(target, description);
    }

    AcDbObject* owner = ownerDbObject();
    deleteValues(m_changed);
    takeValues(m_changed, read.m_changed);
    copyCodes(m_pointCodes, read.m_pointCodes);
    copyCodes(m_linkCodes, read.m_linkCodes);
    copyCodes(m_shapeCodes, read.m_shapeCodes);
    deleteValues(m_grip);
    takeValues(m_grip, read.m_grip);
    setValuesOwner(m_changed, owner);
    setValuesOwner(m_grip, owner);
    copyDescriptions(m_targetDescriptions, read.m_targetDescriptions);
    // A key, not an id of this database: held apart until the archive's reader gives the
    // record the id of the subassembly it made for it.
    m_baseId.setNull();
    m_hasBaseKey = true;
    m_baseKey = key;
    return 1;
}
