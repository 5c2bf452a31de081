/*
 * Keeps a section view's bands as records owned through raw pointers in two lists, top and bottom.
 * The named top and bottom calls and the calls by location end in the same three helpers,
 * appendTo, insertInto and removeFrom, which mend the neighbour links around the changed place.
 * Open-state checks go to the owner when there is one, otherwise to the set itself. Reading builds
 * both lists aside first and then passes the records through the append calls, so a band read from
 * a drawing is linked like one added by hand.
 */
#include "VdDbSectionViewBandSet.h"

#include "VdSc.h"
#include "VdScStyleManager.h"
#include "VdRsSectionViewBand.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbHostApplicationServices.h"
#include "rx/AcRxMembers.h"

VD_ACRX_DEFINE_DESC(VdDbSectionViewBandSet)
VD_ACRX_DEFINE_RXINIT(VdDbSectionViewBandSet, VdDbLabelSet, 29, 6, 0,
                      []() -> AcRxObject* { return new VdDbSectionViewBandSet(); }, ACRX_T("VDDBSECTIONVIEWBANDSET"),
                      L"VdSecObjects|Product Desc:\tНабор полосок окна сечения|Company:\tVardino|WEB Address:\twww.vardino.ru")

namespace vdDbSectionViewBandSet
{
// The links between neighbours are not mended on the way, because the whole list goes at once.
void deleteBands(AcArray<VdRsSectionViewBand*>& bands)
{
    for (VdRsSectionViewBand* band : bands)
        delete band;
    // Without this the list would keep pointers to freed records, and the destructor would delete
    // them a second time.
    bands.setLogicalLength(0);
}

// Stored bands into a list aside: the count (checked against what the filer holds: a band
// takes at least its version), then each band read into a new record of type 0.
Acad::ErrorStatus readBands(AcDbDwgFiler* filer, AcArray<VdRsSectionViewBand*>& bands)
{
    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk)
        return es;
    if (!vdstFilerHolds(filer, count, 1))
    {
        // The error is put on the filer as well as returned, so that code which goes on to check
        // the same filer also sees it.
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        auto* band = new VdRsSectionViewBand(VdRsSectionViewBand::kTypeSection);
        if (const Acad::ErrorStatus es = band->dwgInFields(filer); es != Acad::eOk)
        {
            // This band is not in the list yet, so it is freed here. The bands appended before it
            // stay in the list, and the caller has to delete them.
            delete band;
            return es;
        }
        bands.append(band);
    }
    return filer->filerStatus();
}
} // namespace vdDbSectionViewBandSet

VdDbSectionViewBandSet::VdDbSectionViewBandSet() = default;

// The delegated constructor gives empty lists and a null owner first, so the assignment makes its
// write check on the new set and not on the source's owner.
VdDbSectionViewBandSet::VdDbSectionViewBandSet(const VdDbSectionViewBandSet& source) : VdDbSectionViewBandSet()
{
    *this = source;
}

VdDbSectionViewBandSet& VdDbSectionViewBandSet::operator=(const VdDbSectionViewBandSet& source)
{
    // Without this test the removal below would delete the very bands that are to be copied.
    if (this == &source)
        return *this;
    assertWriteEnabled();
    VdDbLabelSet::operator=(source);
    m_insertBlock = source.m_insertBlock;
    m_blockName = source.m_blockName;
    bandTopRemoveAll();
    // The copies go through the append call so that they get this set's owner and are linked to
    // each other, not to the source's bands.
    for (const VdRsSectionViewBand* band : source.m_bandsTop)
        bandTopAppend(new VdRsSectionViewBand(*band));
    bandBottomRemoveAll();
    for (const VdRsSectionViewBand* band : source.m_bandsBottom)
        bandBottomAppend(new VdRsSectionViewBand(*band));
    return *this;
}

VdDbSectionViewBandSet::~VdDbSectionViewBandSet()
{
    vdDbSectionViewBandSet::deleteBands(m_bandsTop);
    vdDbSectionViewBandSet::deleteBands(m_bandsBottom);
}

void VdDbSectionViewBandSet::createDefault()
{
    assertWriteEnabled();
    auto* band = new VdRsSectionViewBand(VdRsSectionViewBand::kTypeSection);
    // The style is looked up in the host's current working database, so that must be the intended
    // drawing when this is called.
    band->setStyle(VdScStyleManager::styleStandard(VdSc::kStyleViewBandSection,
                                                   acdbHostApplicationServices()->workingDatabase()));
    band->setGap(5.0);
    bandBottomAppend(band);
}

void VdDbSectionViewBandSet::assertReadEnabled() const
{
    // The qualified name runs the base check directly. Without an owner the object is this set,
    // and a call that came back to this method would never end.
    ownerDbObject()->AcDbObject::assertReadEnabled();
}

void VdDbSectionViewBandSet::assertWriteEnabled(int autoUndo, int recordModified)
{
    ownerDbObject()->AcDbObject::assertWriteEnabled(autoUndo != 0, recordModified != 0);
}

// Bands already in the lists have to be told here; those added later get their owner in appendTo
// or insertInto.
void VdDbSectionViewBandSet::setOwnerDbObject(AcDbObject* owner)
{
    m_owner = owner;
    for (VdRsSectionViewBand* band : m_bandsTop)
        band->setOwnerDbObject(owner);
    for (VdRsSectionViewBand* band : m_bandsBottom)
        band->setOwnerDbObject(owner);
}

AcDbObject* VdDbSectionViewBandSet::ownerDbObject() const
{
    // The cast only lets a const method answer the set itself in place of an owner.
    return m_owner != nullptr ? m_owner : const_cast<VdDbSectionViewBandSet*>(this);
}

VdDbSectionViewBandSet::BandList& VdDbSectionViewBandSet::list(Adesk::UInt16 location)
{
    return location == 0 ? m_bandsTop : m_bandsBottom;
}

const VdDbSectionViewBandSet::BandList& VdDbSectionViewBandSet::list(Adesk::UInt16 location) const
{
    return location == 0 ? m_bandsTop : m_bandsBottom;
}

// Takes ownership of the band: from here on the set deletes it.
int VdDbSectionViewBandSet::appendTo(BandList& bands, VdRsSectionViewBand* band, Adesk::UInt16 location)
{
    assertWriteEnabled();
    band->setOwnerDbObject(ownerDbObject());
    // Read before the band is appended, while last() is still the old last band; afterwards the
    // band would be linked to itself.
    band->m_prevBand = bands.isEmpty() ? nullptr : bands.last();
    if (band->m_prevBand != nullptr)
        band->m_prevBand->m_nextBand = band;
    band->m_location = location == 0 ? VdRsSectionViewBand::kLocationTop : VdRsSectionViewBand::kLocationBottom;
    bands.append(band);
    return bands.length() - 1;
}

void VdDbSectionViewBandSet::insertInto(BandList& bands, int index, VdRsSectionViewBand* band,
                                        Adesk::UInt16 location)
{
    assertWriteEnabled();
    band->setOwnerDbObject(ownerDbObject());
    // Both neighbours are taken before insertAt shifts the list. With bands A, B, C and index 1
    // they are A and B; index 0 has no previous band, and index 3, the length, has no next one.
    VdRsSectionViewBand* prev = index > 0 ? bands[index - 1] : nullptr;
    VdRsSectionViewBand* next = index < bands.length() ? bands[index] : nullptr;
    band->m_prevBand = prev;
    band->m_nextBand = next;
    if (prev != nullptr)
        prev->m_nextBand = band;
    if (next != nullptr)
        next->m_prevBand = band;
    band->m_location = location == 0 ? VdRsSectionViewBand::kLocationTop : VdRsSectionViewBand::kLocationBottom;
    bands.insertAt(index, band);
}

void VdDbSectionViewBandSet::removeFrom(BandList& bands, int index)
{
    assertWriteEnabled();
    // With A, B, C and index 1 the neighbours are A and C, which are then linked to each other.
    // They must be found and relinked while the list still has its old order.
    VdRsSectionViewBand* prev = index > 0 ? bands[index - 1] : nullptr;
    VdRsSectionViewBand* next = index + 1 < bands.length() ? bands[index + 1] : nullptr;
    if (prev != nullptr)
        prev->m_nextBand = next;
    if (next != nullptr)
        next->m_prevBand = prev;
    // The record is freed while its slot can still be found by index; removeAt then only drops the
    // pointer.
    delete bands[index];
    bands.removeAt(index);
}

int VdDbSectionViewBandSet::bandTopCount() const
{
    return count(0);
}

// The band still belongs to the set, so the pointer is good only until the band is removed, moved
// or replaced by a read.
VdRsSectionViewBand* VdDbSectionViewBandSet::bandTopFirst() const
{
    assertReadEnabled();
    return m_bandsTop.first();
}

VdRsSectionViewBand* VdDbSectionViewBandSet::bandTopLast() const
{
    assertReadEnabled();
    return m_bandsTop.last();
}

VdRsSectionViewBand* VdDbSectionViewBandSet::bandTopAt(int index) const
{
    return at(index, 0);
}

int VdDbSectionViewBandSet::bandTopAppend(VdRsSectionViewBand* band)
{
    return appendTo(m_bandsTop, band, 0);
}

void VdDbSectionViewBandSet::bandTopInsertAt(int index, VdRsSectionViewBand* band)
{
    insertInto(m_bandsTop, index, band, 0);
}

void VdDbSectionViewBandSet::bandTopRemoveAt(int index)
{
    removeFrom(m_bandsTop, index);
}

void VdDbSectionViewBandSet::bandTopRemoveAll()
{
    vdDbSectionViewBandSet::deleteBands(m_bandsTop);
}

int VdDbSectionViewBandSet::bandBottomCount() const
{
    return count(1);
}

VdRsSectionViewBand* VdDbSectionViewBandSet::bandBottomFirst() const
{
    assertReadEnabled();
    return m_bandsBottom.first();
}

VdRsSectionViewBand* VdDbSectionViewBandSet::bandBottomLast() const
{
    assertReadEnabled();
    return m_bandsBottom.last();
}

VdRsSectionViewBand* VdDbSectionViewBandSet::bandBottomAt(int index) const
{
    return at(index, 1);
}

int VdDbSectionViewBandSet::bandBottomAppend(VdRsSectionViewBand* band)
{
    return appendTo(m_bandsBottom, band, 1);
}

void VdDbSectionViewBandSet::bandBottomInsertAt(int index, VdRsSectionViewBand* band)
{
    insertInto(m_bandsBottom, index, band, 1);
}

void VdDbSectionViewBandSet::bandBottomRemoveAt(int index)
{
    removeFrom(m_bandsBottom, index);
}

void VdDbSectionViewBandSet::bandBottomRemoveAll()
{
    vdDbSectionViewBandSet::deleteBands(m_bandsBottom);
}

int VdDbSectionViewBandSet::count(Adesk::UInt16 location) const
{
    assertReadEnabled();
    return list(location).length();
}

int VdDbSectionViewBandSet::append(VdRsSectionViewBand* band, Adesk::UInt16 location)
{
    // The location is reduced to 0 or 1, so the list chosen and the location stored in the band
    // agree for other values too.
    return appendTo(list(location), band, location == 0 ? 0 : 1);
}

VdRsSectionViewBand* VdDbSectionViewBandSet::at(int index, Adesk::UInt16 location) const
{
    assertReadEnabled();
    return list(location)[index];
}

void VdDbSectionViewBandSet::removeAt(int index, Adesk::UInt16 location)
{
    removeFrom(list(location), index);
}

void VdDbSectionViewBandSet::insertAt(int index, VdRsSectionViewBand* band, Adesk::UInt16 location)
{
    insertInto(list(location), index, band, location == 0 ? 0 : 1);
}

int VdDbSectionViewBandSet::moveBandUp(int index, Adesk::UInt16 location)
{
    // The first band has nowhere to go: of three bands, only indices 1 and 2 can move up.
    if (index <= 0 || index >= count(location))
        return 0;
    // The copy must be made before removeAt, which deletes the original.
    auto* copy = new VdRsSectionViewBand(*at(index, location));
    removeAt(index, location);
    // Moving index 2 of A, B, C up leaves A, B after the removal, and inserting at 1 gives A, C,
    // B.
    insertAt(index - 1, copy, location);
    return 1;
}

int VdDbSectionViewBandSet::moveBandDown(int index, Adesk::UInt16 location)
{
    if (index < 0 || index + 1 >= count(location))
        return 0;
    auto* copy = new VdRsSectionViewBand(*at(index, location));
    removeAt(index, location);
    // The index counts in the list already shortened. Moving index 1 of A, B, C down leaves A, C,
    // and inserting at 2, now the end, gives A, C, B.
    insertAt(index + 1, copy, location);
    return 1;
}

int VdDbSectionViewBandSet::insertBlock() const
{
    assertReadEnabled();
    return m_insertBlock;
}

void VdDbSectionViewBandSet::setInsertBlock(int insert)
{
    assertWriteEnabled();
    m_insertBlock = insert;
}

CString VdDbSectionViewBandSet::blockName() const
{
    assertReadEnabled();
    return m_blockName;
}

void VdDbSectionViewBandSet::setBlockName(const CString& name)
{
    assertWriteEnabled();
    m_blockName = name;
}

Acad::ErrorStatus VdDbSectionViewBandSet::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbLabelSet::dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    // Filed as a Boolean, so any non-zero flag comes back as 1.
    filer->writeBoolean(m_insertBlock != 0);
    filer->writeString(m_blockName);
    // The top list goes first, and dwgInFields relies on that order, since nothing in the record
    // marks which list is which.
    for (const BandList* bands : {&m_bandsTop, &m_bandsBottom})
    {
        filer->writeInt32(bands->length());
        for (const VdRsSectionViewBand* band : *bands)
            if (const Acad::ErrorStatus es = band->dwgOutFields(filer); es != Acad::eOk)
                return es;
    }
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbSectionViewBandSet::dwgInFields(AcDbDwgFiler* filer)
{
    using vdDbSectionViewBandSet::deleteBands;
    using vdDbSectionViewBandSet::readBands;
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbLabelSet::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // The host is asked to keep a newer record as a proxy, since its layout is not known here.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    if (version == 0)
        return filer->filerStatus();

    // Read aside and taken only when the whole record was read: the set is embedded in a view
    // and read inside the view's own record.
    Adesk::Boolean insertBlock = false;
    filer->readBoolean(&insertBlock);
    const CString blockName = vdstReadString(filer);
    BandList top;
    BandList bottom;
    Acad::ErrorStatus es = readBands(filer, top);
    // The bottom list is read only after the top one succeeded; otherwise the filer no longer
    // stands at its count.
    if (es == Acad::eOk)
        es = readBands(filer, bottom);
    if (es == Acad::eOk)
        es = filer->filerStatus();
    if (es != Acad::eOk)
    {
        // The temporary lists hold plain pointers, so the bands read so far would leak without
        // this.
        deleteBands(top);
        deleteBands(bottom);
        return es;
    }
    // From here on nothing can fail for lack of data, so the old contents may be given up.
    m_insertBlock = insertBlock ? 1 : 0;
    m_blockName = blockName;
    bandTopRemoveAll();
    // The append hands each record over to the set; the temporary list then goes away without
    // deleting it.
    for (VdRsSectionViewBand* band : top)
        bandTopAppend(band);
    bandBottomRemoveAll();
    for (VdRsSectionViewBand* band : bottom)
        bandBottomAppend(band);
    return filer->filerStatus();
}
