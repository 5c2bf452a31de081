/*
 * Holds an owned list of named station series and keeps three things in step: who owns the memory,
 * who answers the open-state checks, and what is filed. A series joins through append or through
 * dwgInFields, and both hand it the object that ownerDbObject names before it enters the list.
 * Copying and merging build new series instead of sharing pointers, and removal deletes the series
 * along with its entry. Reading collects the filed series in a separate list and swaps them in at
 * the end; dwgOutFields writes the same items in the order the reading expects.
 */
#include "VdDbProfileStationDataSet.h"

#include "VdPf.h"
#include "VdRsProfileStationData.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "rx/AcRxMembers.h"

#include <string>

VD_ACRX_DEFINE_DESC(VdDbProfileStationDataSet)
VD_ACRX_DEFINE_RXINIT(VdDbProfileStationDataSet, VdDbStationDataSet, 29, 6, 0,
                      []() -> AcRxObject* { return new VdDbProfileStationDataSet(); },
                      ACRX_T("VDDBPROFILESTATIONDATASET"),
                      VDPF_PROXY_DESCRIPTION(L"Набор пикетажных данных для профиля"))

namespace vdDbProfileStationDataSet
{
// The least a stored series (its version) takes of the filer.
constexpr int kItemsPerSeries = 1;

// The text as UTF-16 code units, the order in which series names sort.
std::u16string utf16(const CString& text)
{
    // Where wchar_t is wider than 16 bits, a character above U+FFFF arrives as one element and is
    // split below, so names sort as they do where the text is UTF-16 already. There the two halves
    // come singly, both below 0x10000, and are copied as they are.
    std::u16string units;
    for (int i = 0; i < text.GetLength(); ++i)
    {
        const auto c = static_cast<char32_t>(text[i]);
        if (c >= 0x10000 && c <= 0x10FFFF)
        {
            // For U+1F600 the remainder is 0xF600: its upper bits 0x3D give 0xD83D, its lower ten
            // bits 0x200 give 0xDE00.
            units.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        }
        else
            units.push_back(static_cast<char16_t>(c));
    }
    return units;
}
} // namespace vdDbProfileStationDataSet

VdDbProfileStationDataSet::VdDbProfileStationDataSet() = default;

VdDbProfileStationDataSet::VdDbProfileStationDataSet(const VdDbProfileStationDataSet& source)
    : VdDbProfileStationDataSet()
{
    *this = source;
}

VdDbProfileStationDataSet& VdDbProfileStationDataSet::operator=(const VdDbProfileStationDataSet& source)
{
    // Without this test removeAll would delete the very series the loop is about to copy.
    if (this == &source)
        return *this;
    assertWriteEnabled();
    VdDbStationDataSet::operator=(source);
    removeAll();
    // append gives the copies this set's owner, not the owner the source series had.
    for (const VdRsProfileStationData* series : source.m_series)
        append(new VdRsProfileStationData(*series));
    return *this;
}

VdDbProfileStationDataSet::~VdDbProfileStationDataSet()
{
    removeAll();
}

void VdDbProfileStationDataSet::assertReadEnabled() const
{
    // The qualified name rules out a dispatch back into this method when the set has no owner and
    // is itself the object asked.
    ownerDbObject()->AcDbObject::assertReadEnabled();
}

void VdDbProfileStationDataSet::assertWriteEnabled(int autoUndo, int recordModified)
{
    ownerDbObject()->AcDbObject::assertWriteEnabled(autoUndo != 0, recordModified != 0);
}

void VdDbProfileStationDataSet::setOwnerDbObject(AcDbObject* owner)
{
    m_pOwner = owner;
    // The series get ownerDbObject() rather than the argument: with a null owner they must point
    // at the set, not at nothing.
    for (VdRsProfileStationData* series : m_series)
        series->setOwnerDbObject(ownerDbObject());
}

AcDbObject* VdDbProfileStationDataSet::ownerDbObject() const
{
    return m_pOwner != nullptr ? m_pOwner : const_cast<VdDbProfileStationDataSet*>(this);
}

int VdDbProfileStationDataSet::count() const
{
    assertReadEnabled();
    return m_series.length();
}

VdRsProfileStationData* VdDbProfileStationDataSet::at(int index) const
{
    assertReadEnabled();
    return m_series[index];
}

VdRsProfileStationData* VdDbProfileStationDataSet::at(const CString& name) const
{
    assertReadEnabled();
    // Names may repeat, since append does not check them; a later series of the same name is
    // reached by index only.
    for (VdRsProfileStationData* series : m_series)
        if (series->name() == name)
            return series;
    return nullptr;
}

int VdDbProfileStationDataSet::isExist(const CString& name) const
{
    return at(name) != nullptr ? 1 : 0;
}

void VdDbProfileStationDataSet::append(VdRsProfileStationData* series)
{
    assertWriteEnabled();
    series->setOwnerDbObject(ownerDbObject());
    m_series.append(series);
}

void VdDbProfileStationDataSet::append(const VdDbProfileStationDataSet* other)
{
    assertWriteEnabled();
    if (other == nullptr || other == this)
        return;
    for (const VdRsProfileStationData* series : other->m_series)
    {
        // The search runs over the growing list. If the other set holds two series of a name
        // missing here, the first is copied with its values and the second then adds just its
        // missing columns to that copy.
        VdRsProfileStationData* same = at(series->name());
        if (same == nullptr)
        {
            append(new VdRsProfileStationData(*series));
            continue;
        }
        for (int i = 0; i < series->columnCount(); ++i)
        {
            const CString caption = series->valueCaption(i);
            if (same->columnIndex(caption) < 0)
                same->columnAppend(caption, series->valueType(i), series->valueFormat(i));
        }
    }
}

void VdDbProfileStationDataSet::removeAt(int index)
{
    assertWriteEnabled();
    // The series is deleted while the list still holds its pointer; after removeAt the later
    // series have moved down by one index.
    delete m_series[index];
    m_series.removeAt(index);
}

void VdDbProfileStationDataSet::removeAll()
{
    // The destructor passes here too, so the open-state check is left to the callers that need it.
    for (VdRsProfileStationData* series : m_series)
        delete series;
    m_series.setLogicalLength(0);
}

void VdDbProfileStationDataSet::sort()
{
    using vdDbProfileStationDataSet::utf16;
    assertWriteEnabled();
    // Every pair is looked at in both orders, exchanging whenever the earlier-visited name is
    // smaller: the list ends ascending.
    const int n = m_series.length();
    // For C, A, B: at i = 1 A is smaller than C and they swap to A, C, B; at i = 2 B is smaller
    // than C and they swap to A, B, C.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (i != j && utf16(m_series[i]->name()) < utf16(m_series[j]->name()))
                std::swap(m_series[i], m_series[j]);
}

void VdDbProfileStationDataSet::clearData()
{
    assertWriteEnabled();
    for (VdRsProfileStationData* series : m_series)
        series->removeAll();
}

void VdDbProfileStationDataSet::createDefault()
{
    assertWriteEnabled();
}

Acad::ErrorStatus VdDbProfileStationDataSet::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbStationDataSet::dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeInt32(m_series.length());
    for (const VdRsProfileStationData* series : m_series)
        if (const Acad::ErrorStatus es = series->dwgOutFields(filer); es != Acad::eOk)
            return es;
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbProfileStationDataSet::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbStationDataSet::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // A record of version 0 has no count, so the series already in the set stay.
    if (version == 0)
        return filer->filerStatus();
    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk)
        return es;
    if (!vdstFilerHolds(filer, count, vdDbProfileStationDataSet::kItemsPerSeries))
    {
        // The status is set on the filer as well, so whoever reads on from it sees the failure
        // too.
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    // The series are read aside and replace the set's only when every one was read whole.
    AcArray<VdRsProfileStationData*> read;
    const auto dropRead = [&read]()
    {
        for (VdRsProfileStationData* series : read)
            delete series;
    };
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        auto* series = new VdRsProfileStationData(nullptr);
        // Listed before its fields are read, so dropRead also frees the series whose read fails.
        read.append(series);
        if (const Acad::ErrorStatus es = series->dwgInFields(filer); es != Acad::eOk)
        {
            dropRead();
            return es;
        }
    }
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
    {
        dropRead();
        return es;
    }
    removeAll();
    for (VdRsProfileStationData* series : read)
    {
        // The series were made with a null owner and need one before the set hands them out.
        series->setOwnerDbObject(ownerDbObject());
        m_series.append(series);
    }
    return filer->filerStatus();
}
