/*
 * Keeps two ordered lists of band records, which the set owns, and two parallel arrays that pair
 * alias names with profile ids. Each way of adding a band, whether by default creation, copying,
 * moving or reading, ends in appendTo or insertInto, which set the band's owner, neighbour links
 * and location. Removal deletes the record, so a band pointer is good only until its band is
 * removed or moved. Access checks go to the owner when there is one and otherwise to the set
 * itself. Reading builds its lists aside and puts them in place through the same append path.
 */
#include "VdDbProfileViewBandSet.h"

#include "VdDbProfile.h"
#include "VdPf.h"
#include "VdPfStyleManager.h"
#include "VdRsProfileViewBand.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "rx/AcRxMembers.h"

VD_ACRX_DEFINE_DESC(VdDbProfileViewBandSet)
VD_ACRX_DEFINE_RXINIT(VdDbProfileViewBandSet, VdDbLabelSet, 29, 6, 0,
                      []() -> AcRxObject* { return new VdDbProfileViewBandSet(); },
                      ACRX_T("VDDBPROFILEVIEWBANDSET"), VDPF_PROXY_DESCRIPTION(L"Набор полосок окна профиля"))

namespace vdDbProfileViewBandSet
{
// The least a stored band (its version) and a stored alias (name and id) take of the filer.
constexpr int kItemsPerBand = 1;
constexpr int kItemsPerAlias = 2;

// Reads a count and refuses it before anyone loops or allocates by it. With two items per alias,
// for instance, a count of 3 calls for at least 6 more items in the filer. The filer is also put
// in an error state, so later status checks on it see the failure too.
Acad::ErrorStatus readCount(AcDbDwgFiler* filer, Adesk::Int32& count, int itemsPerEntry)
{
    count = 0;
    if (const Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk)
        return es;
    if (!vdstFilerHolds(filer, count, itemsPerEntry))
    {
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    return Acad::eOk;
}

// Deletes the records without touching their links or checking access; the length goes to 0 so
// that no dangling pointer stays in the list.
void deleteBands(AcArray<VdRsProfileViewBand*>& bands)
{
    for (VdRsProfileViewBand* band : bands)
        delete band;
    bands.setLogicalLength(0);
}

// Stored bands into a list aside: the count, then each band read into a new record of type 0.
Acad::ErrorStatus readBands(AcDbDwgFiler* filer, AcArray<VdRsProfileViewBand*>& bands)
{
    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = readCount(filer, count, kItemsPerBand); es != Acad::eOk)
        return es;
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        auto* band = new VdRsProfileViewBand(VdRsProfileViewBand::kTypeProfile);
        if (const Acad::ErrorStatus es = band->dwgInFields(filer); es != Acad::eOk)
        {
            delete band;
            return es;
        }
        bands.append(band);
    }
    return filer->filerStatus();
}
} // namespace vdDbProfileViewBandSet

VdDbProfileViewBandSet::VdDbProfileViewBandSet() = default;

VdDbProfileViewBandSet::VdDbProfileViewBandSet(const VdDbProfileViewBandSet& source) : VdDbProfileViewBandSet()
{
    *this = source;
}

// Replaces the contents with deep copies, so the two sets never share a band record. Going through
// the append methods gives each copy links, location and owner of this set and not those of the
// source.
VdDbProfileViewBandSet& VdDbProfileViewBandSet::operator=(const VdDbProfileViewBandSet& source)
{
    // Without this test, assigning a set to itself would delete its bands before they could be
    // copied.
    if (this == &source)
        return *this;
    assertWriteEnabled();
    VdDbLabelSet::operator=(source);
    m_bInsertBlock = source.m_bInsertBlock;
    m_blockName = source.m_blockName;
    bandTopRemoveAll();
    for (const VdRsProfileViewBand* band : source.m_bandsTop)
        bandTopAppend(new VdRsProfileViewBand(*band));
    bandBottomRemoveAll();
    for (const VdRsProfileViewBand* band : source.m_bandsBottom)
        bandBottomAppend(new VdRsProfileViewBand(*band));
    aliasRemoveAll();
    for (int i = 0; i < source.m_aliasNames.length(); ++i)
    {
        m_aliasNames.append(source.m_aliasNames[i]);
        m_aliasProfileIds.append(source.m_aliasProfileIds[i]);
    }
    return *this;
}

// Deletes the bands directly because the RemoveAll methods first demand write access, which a set
// being destroyed, or its owner, need not have.
VdDbProfileViewBandSet::~VdDbProfileViewBandSet()
{
    vdDbProfileViewBandSet::deleteBands(m_bandsTop);
    vdDbProfileViewBandSet::deleteBands(m_bandsBottom);
}

// Adds to what is already there, so a second call leaves two such bands.
void VdDbProfileViewBandSet::createDefault()
{
    assertWriteEnabled();
    auto* band = new VdRsProfileViewBand(VdRsProfileViewBand::kTypeVerticalGeometry);
    // The style comes from the working database, so the id belongs to whichever drawing is current
    // at the time of the call.
    band->setStyle(VdPfStyleManager().styleStandard(VdPf::kStyleBandVG,
                                                    acdbHostApplicationServices()->workingDatabase()));
    band->setGap(5.0);
    bandBottomAppend(band);
}

void VdDbProfileViewBandSet::assertReadEnabled() const
{
    // The qualified call runs the base class check itself. It therefore cannot come back to this
    // method when the set has no owner and ownerDbObject answers the set.
    ownerDbObject()->AcDbObject::assertReadEnabled();
}

void VdDbProfileViewBandSet::assertWriteEnabled(int autoUndo, int recordModified)
{
    ownerDbObject()->AcDbObject::assertWriteEnabled(autoUndo != 0, recordModified != 0);
}

void VdDbProfileViewBandSet::setOwnerDbObject(AcDbObject* owner)
{
    m_pOwner = owner;
    // Bands are given the result of ownerDbObject and not the raw argument: after a null owner
    // they point to the set, so they always have an object to ask.
    for (VdRsProfileViewBand* band : m_bandsTop)
        band->setOwnerDbObject(ownerDbObject());
    for (VdRsProfileViewBand* band : m_bandsBottom)
        band->setOwnerDbObject(ownerDbObject());
}

AcDbObject* VdDbProfileViewBandSet::ownerDbObject() const
{
    // The cast lets const methods, such as the read check, obtain the same non-const pointer that
    // the bands need.
    return m_pOwner != nullptr ? m_pOwner : const_cast<VdDbProfileViewBandSet*>(this);
}

VdDbProfileViewBandSet::BandList& VdDbProfileViewBandSet::list(Adesk::UInt16 location)
{
    return location == 0 ? m_bandsTop : m_bandsBottom;
}

const VdDbProfileViewBandSet::BandList& VdDbProfileViewBandSet::list(Adesk::UInt16 location) const
{
    return location == 0 ? m_bandsTop : m_bandsBottom;
}

// Takes ownership of the band, which must not be null or already belong to a list. The old last
// band is looked up before the array grows; afterwards last() would be the new band itself.
int VdDbProfileViewBandSet::appendTo(BandList& bands, VdRsProfileViewBand* band, Adesk::UInt16 location)
{
    assertWriteEnabled();
    band->setOwnerDbObject(ownerDbObject());
    band->m_pPrevBand = bands.isEmpty() ? nullptr : bands.last();
    band->m_pNextBand = nullptr;
    if (band->m_pPrevBand != nullptr)
        band->m_pPrevBand->m_pNextBand = band;
    band->m_location = location == 0 ? VdRsProfileViewBand::kLocationTop : VdRsProfileViewBand::kLocationBottom;
    bands.append(band);
    return bands.length() - 1;
}

void VdDbProfileViewBandSet::insertInto(BandList& bands, int index, VdRsProfileViewBand* band,
                                        Adesk::UInt16 location)
{
    assertWriteEnabled();
    band->setOwnerDbObject(ownerDbObject());
    // Both neighbours are taken before the array shifts. For a list A, B and index 1 they are A
    // and B; at index 0 there is no previous band, and at index 2, the length, no next one.
    VdRsProfileViewBand* prev = index > 0 ? bands[index - 1] : nullptr;
    VdRsProfileViewBand* next = index < bands.length() ? bands[index] : nullptr;
    band->m_pPrevBand = prev;
    band->m_pNextBand = next;
    if (prev != nullptr)
        prev->m_pNextBand = band;
    if (next != nullptr)
        next->m_pPrevBand = band;
    band->m_location = location == 0 ? VdRsProfileViewBand::kLocationTop : VdRsProfileViewBand::kLocationBottom;
    bands.insertAt(index, band);
}

// The index must lie within the list, as it is not checked here. Removing B from A, B, C links A
// and C to each other; at either end the missing neighbour is null and the remaining one gets a
// null link.
void VdDbProfileViewBandSet::removeFrom(BandList& bands, int index)
{
    assertWriteEnabled();
    VdRsProfileViewBand* band = bands[index];
    VdRsProfileViewBand* prev = index > 0 ? bands[index - 1] : nullptr;
    VdRsProfileViewBand* next = index + 1 < bands.length() ? bands[index + 1] : nullptr;
    if (prev != nullptr)
        prev->m_pNextBand = next;
    if (next != nullptr)
        next->m_pPrevBand = prev;
    // The neighbours are joined first, so no remaining band points to the deleted record.
    delete band;
    bands.removeAt(index);
}

// No relinking is needed, since all the bands that could point to each other go together.
void VdDbProfileViewBandSet::removeAllFrom(BandList& bands)
{
    assertWriteEnabled();
    vdDbProfileViewBandSet::deleteBands(bands);
}

int VdDbProfileViewBandSet::bandTopCount() const
{
    return count(0);
}

VdRsProfileViewBand* VdDbProfileViewBandSet::bandTopFirst() const
{
    assertReadEnabled();
    return m_bandsTop.first();
}

VdRsProfileViewBand* VdDbProfileViewBandSet::bandTopLast() const
{
    assertReadEnabled();
    return m_bandsTop.last();
}

VdRsProfileViewBand* VdDbProfileViewBandSet::bandTopAt(int index) const
{
    return at(index, 0);
}

int VdDbProfileViewBandSet::bandTopAppend(VdRsProfileViewBand* band)
{
    return appendTo(m_bandsTop, band, 0);
}

void VdDbProfileViewBandSet::bandTopInsertAt(int index, VdRsProfileViewBand* band)
{
    insertInto(m_bandsTop, index, band, 0);
}

void VdDbProfileViewBandSet::bandTopRemoveAt(int index)
{
    removeFrom(m_bandsTop, index);
}

void VdDbProfileViewBandSet::bandTopRemoveAll()
{
    removeAllFrom(m_bandsTop);
}

int VdDbProfileViewBandSet::bandBottomCount() const
{
    return count(1);
}

VdRsProfileViewBand* VdDbProfileViewBandSet::bandBottomFirst() const
{
    assertReadEnabled();
    return m_bandsBottom.first();
}

VdRsProfileViewBand* VdDbProfileViewBandSet::bandBottomLast() const
{
    assertReadEnabled();
    return m_bandsBottom.last();
}

VdRsProfileViewBand* VdDbProfileViewBandSet::bandBottomAt(int index) const
{
    return at(index, 1);
}

int VdDbProfileViewBandSet::bandBottomAppend(VdRsProfileViewBand* band)
{
    return appendTo(m_bandsBottom, band, 1);
}

void VdDbProfileViewBandSet::bandBottomInsertAt(int index, VdRsProfileViewBand* band)
{
    insertInto(m_bandsBottom, index, band, 1);
}

void VdDbProfileViewBandSet::bandBottomRemoveAt(int index)
{
    removeFrom(m_bandsBottom, index);
}

void VdDbProfileViewBandSet::bandBottomRemoveAll()
{
    removeAllFrom(m_bandsBottom);
}

int VdDbProfileViewBandSet::count(Adesk::UInt16 location) const
{
    assertReadEnabled();
    return list(location).length();
}

int VdDbProfileViewBandSet::append(VdRsProfileViewBand* band, Adesk::UInt16 location)
{
    // Any non-zero location is reduced to 1 here, matching list(), which picks the bottom list for
    // it.
    return appendTo(list(location), band, location == 0 ? 0 : 1);
}

VdRsProfileViewBand* VdDbProfileViewBandSet::at(int index, Adesk::UInt16 location) const
{
    assertReadEnabled();
    return list(location)[index];
}

void VdDbProfileViewBandSet::removeAt(int index, Adesk::UInt16 location)
{
    removeFrom(list(location), index);
}

void VdDbProfileViewBandSet::insertAt(int index, VdRsProfileViewBand* band, Adesk::UInt16 location)
{
    insertInto(list(location), index, band, location == 0 ? 0 : 1);
}

// Answers 0 and changes nothing for the first band or an index outside the list.
int VdDbProfileViewBandSet::moveBandUp(int index, Adesk::UInt16 location)
{
    if (index <= 0 || index >= count(location))
        return 0;
    // The copy must be made before removeAt, which deletes the original. With A, B, C and index 2,
    // removal leaves A, B, and inserting at 1 gives A, C, B.
    auto* copy = new VdRsProfileViewBand(*at(index, location));
    removeAt(index, location);
    insertAt(index - 1, copy, location);
    return 1;
}

// Answers 0 for the last band, an index outside the list, or an empty list, where count - 1 is -1.
int VdDbProfileViewBandSet::moveBandDown(int index, Adesk::UInt16 location)
{
    if (index < 0 || index >= count(location) - 1)
        return 0;
    auto* copy = new VdRsProfileViewBand(*at(index, location));
    removeAt(index, location);
    // The target is index + 1 although the list is now one shorter. With A, B, C and index 1,
    // removal leaves A, C, and inserting at 2, the end, gives A, C, B.
    insertAt(index + 1, copy, location);
    return 1;
}

int VdDbProfileViewBandSet::insertBlock() const
{
    assertReadEnabled();
    return m_bInsertBlock;
}

void VdDbProfileViewBandSet::setInsertBlock(int insert)
{
    assertWriteEnabled();
    m_bInsertBlock = insert;
}

CString VdDbProfileViewBandSet::blockName() const
{
    assertReadEnabled();
    return m_blockName;
}

void VdDbProfileViewBandSet::setBlockName(const CString& name)
{
    assertWriteEnabled();
    m_blockName = name;
}

// Linear search answering the first match or -1. It makes no access check; that is left to the
// callers.
int VdDbProfileViewBandSet::aliasIndex(const CString& name) const
{
    for (int i = 0; i < m_aliasNames.length(); ++i)
        if (m_aliasNames[i] == name)
            return i;
    return -1;
}

int VdDbProfileViewBandSet::aliasCount() const
{
    assertReadEnabled();
    return m_aliasNames.length();
}

int VdDbProfileViewBandSet::aliasAppend(const CString& name, const AcDbObjectId& profileId)
{
    // A refused name returns before the write check, so nothing is marked as modified.
    if (name.IsEmpty() || aliasIndex(name) >= 0)
        return 0;
    assertWriteEnabled();
    // Names and ids are matched by position alone, so both arrays must grow and shrink together.
    m_aliasNames.append(name);
    m_aliasProfileIds.append(profileId);
    return 1;
}

CString VdDbProfileViewBandSet::aliasNameAt(int index) const
{
    assertReadEnabled();
    return m_aliasNames[index];
}

int VdDbProfileViewBandSet::aliasSetNameAt(int index, const CString& name)
{
    // The search includes the entry being renamed, which is why its present name also answers 0.
    if (name.IsEmpty() || aliasIndex(name) >= 0)
        return 0;
    assertWriteEnabled();
    m_aliasNames[index] = name;
    return 1;
}

AcDbObjectId VdDbProfileViewBandSet::aliasProfileAt(int index) const
{
    assertReadEnabled();
    const AcDbObjectId id = m_aliasProfileIds[index];
    if (id.isNull())
        return id;
    // Opening the object tests that it still exists and is a profile; the pointer closes it again
    // on leaving the method. The stored id is kept even when null is answered.
    AcDbObjectPointer<VdDbProfile> profile(id, AcDb::kForRead);
    return profile.openStatus() == Acad::eOk ? id : AcDbObjectId::kNull;
}

AcDbObjectId VdDbProfileViewBandSet::aliasProfileAt(const CString& name) const
{
    assertReadEnabled();
    const int index = aliasIndex(name);
    return index >= 0 ? aliasProfileAt(index) : AcDbObjectId::kNull;
}

void VdDbProfileViewBandSet::aliasSetProfileAt(int index, const AcDbObjectId& profileId)
{
    assertWriteEnabled();
    m_aliasProfileIds[index] = profileId;
}

// An unknown name answers 0 without adding an alias.
int VdDbProfileViewBandSet::aliasSetProfileAt(const CString& name, const AcDbObjectId& profileId)
{
    const int index = aliasIndex(name);
    if (index < 0)
        return 0;
    aliasSetProfileAt(index, profileId);
    return 1;
}

void VdDbProfileViewBandSet::aliasRemoveAt(int index)
{
    assertWriteEnabled();
    m_aliasNames.removeAt(index);
    m_aliasProfileIds.removeAt(index);
}

void VdDbProfileViewBandSet::aliasRemoveAll()
{
    assertWriteEnabled();
    m_aliasNames.setLogicalLength(0);
    m_aliasProfileIds.setLogicalLength(0);
}

// The order of writes here is the record format, and dwgInFields must read in exactly this order.
Acad::ErrorStatus VdDbProfileViewBandSet::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbLabelSet::dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    // The results of these simple writes are not looked at one by one; the filer's status at the
    // end answers for them.
    filer->writeBoolean(m_bInsertBlock != 0);
    filer->writeString(m_blockName);
    for (const BandList* bands : {&m_bandsTop, &m_bandsBottom})
    {
        filer->writeInt32(bands->length());
        for (const VdRsProfileViewBand* band : *bands)
            if (const Acad::ErrorStatus es = band->dwgOutFields(filer); es != Acad::eOk)
                return es;
    }
    filer->writeInt32(m_aliasNames.length());
    for (int i = 0; i < m_aliasNames.length(); ++i)
    {
        filer->writeString(m_aliasNames[i]);
        // A soft pointer does not keep the profile from being erased, so aliasProfileAt checks the
        // id whenever it is asked for.
        filer->writeSoftPointerId(m_aliasProfileIds[i]);
    }
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbProfileViewBandSet::dwgInFields(AcDbDwgFiler* filer)
{
    using vdDbProfileViewBandSet::deleteBands;
    using vdDbProfileViewBandSet::readBands;
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbLabelSet::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // This must come before any further read, as the layout of a newer record is unknown here.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // The bands, aliases and block fields keep their present values in this case.
    if (version == 0)
        return filer->filerStatus();

    // Everything is read aside and taken only when the whole record was read.
    Adesk::Boolean insertBlock = false;
    filer->readBoolean(&insertBlock);
    const CString blockName = vdstReadString(filer);
    BandList top;
    BandList bottom;
    AcArray<CString> aliasNames;
    AcDbObjectIdArray aliasProfileIds;
    Acad::ErrorStatus es = readBands(filer, top);
    if (es == Acad::eOk)
        es = readBands(filer, bottom);
    Adesk::Int32 aliases = 0;
    if (es == Acad::eOk)
        es = vdDbProfileViewBandSet::readCount(filer, aliases, vdDbProfileViewBandSet::kItemsPerAlias);
    // The loop stops at once if an earlier step failed; aliases is then not relied on.
    for (Adesk::Int32 i = 0; es == Acad::eOk && i < aliases; ++i)
    {
        aliasNames.append(vdstReadString(filer));
        AcDbSoftPointerId id;
        filer->readSoftPointerId(&id);
        aliasProfileIds.append(id);
    }
    if (es == Acad::eOk)
        es = filer->filerStatus();
    // Only the band records need deleting by hand, since the arrays hold bare pointers; names and
    // ids free themselves.
    if (es != Acad::eOk)
    {
        deleteBands(top);
        deleteBands(bottom);
        return es;
    }

    m_bInsertBlock = insertBlock ? 1 : 0;
    m_blockName = blockName;
    // From here nothing is refused any more. Appending passes each record's ownership to the set
    // and fills in its links, location and owner; the local lists then drop only their pointers.
    bandTopRemoveAll();
    for (VdRsProfileViewBand* band : top)
        bandTopAppend(band);
    bandBottomRemoveAll();
    for (VdRsProfileViewBand* band : bottom)
        bandBottomAppend(band);
    m_aliasNames = aliasNames;
    m_aliasProfileIds = aliasProfileIds;
    return filer->filerStatus();
}
