/*
 * Edits two ordered lists of owned bands. The bandTop and bandBottom methods and the ones taking a
 * location all end in the same two private steps: insertInto, which hands a band its owner,
 * neighbours and location, and removeFrom, which joins the neighbours and deletes the band. Whole
 * lists are emptied through vdscDeleteRecords instead, with no relinking. Copying, reading and
 * moving a band add through the same insertion path, so the links are rebuilt there and not
 * carried over. Access checks go to ownerDbObject(), so the owner has to be set before a set
 * inside another object is used.
 */
#include "VdDbGeologySectionViewBandSet.h"

#include "VdDbTreeNode.h"
#include "VdGoStyleManager.h"
#include "VdRsGeologySectionViewBand.h"
#include "vdgoRegistration.h"
#include "vdscRecordList.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "rx/AcRxMembers.h"

// Registers the class at run time under VdDbLabelSet; the function passed in makes an empty set
// without owner, which dwgInFields can then fill.
VD_ACRX_DEFINE_DESC(VdDbGeologySectionViewBandSet)
VD_ACRX_DEFINE_RXINIT(VdDbGeologySectionViewBandSet, VdDbLabelSet, 29, 6, 0,
                      []() -> AcRxObject* { return new VdDbGeologySectionViewBandSet(); },
                      ACRX_T("VDDBGEOLOGYSECTIONVIEWBANDSET"), VDGO_APP_TEXT(L"Набор полосок окна разреза"))

VdDbGeologySectionViewBandSet::VdDbGeologySectionViewBandSet() = default;

// Delegating to the default constructor leaves m_owner null, so the write check inside the
// assignment is made on the new set itself and not on the source's owner.
VdDbGeologySectionViewBandSet::VdDbGeologySectionViewBandSet(const VdDbGeologySectionViewBandSet& source)
    : VdDbGeologySectionViewBandSet()
{
    *this = source;
}

VdDbGeologySectionViewBandSet& VdDbGeologySectionViewBandSet::operator=(const VdDbGeologySectionViewBandSet& source)
{
    // Without this test a self-assignment would delete the bands first and then have none left to
    // copy.
    if (this == &source)
        return *this;
    assertWriteEnabled();
    VdDbLabelSet::operator=(source);
    m_insertBlock = source.m_insertBlock;
    m_blockName = source.m_blockName;
    // The old bands go before the copies come in, as bandTopAppend adds behind whatever the list
    // still holds. Each copy gets this set's owner and fresh links in insertInto, so no pointer to
    // a band of the source stays in m_prev or m_next.
    bandTopRemoveAll();
    for (const VdRsGeologySectionViewBand* band : source.m_top)
        bandTopAppend(new VdRsGeologySectionViewBand(*band));
    bandBottomRemoveAll();
    for (const VdRsGeologySectionViewBand* band : source.m_bottom)
        bandBottomAppend(new VdRsGeologySectionViewBand(*band));
    return *this;
}

VdDbGeologySectionViewBandSet::~VdDbGeologySectionViewBandSet()
{
    // The bands are held by raw pointer, so the lists would not free them on their own. No links
    // are mended here because both lists go as a whole.
    vdscDeleteRecords(m_top);
    vdscDeleteRecords(m_bottom);
}

// Adds to what is already there: the lists are not emptied first, so a second call appends the
// default bands again.
void VdDbGeologySectionViewBandSet::createDefault()
{
    assertWriteEnabled();
    // The styles come from the working drawing, not from the set's own database, so this does not
    // depend on the set being in a drawing already.
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    const AcDbObjectId folderId = VdGoStyleManager::styleRoot(VdGo::kStyleSectionViewBandSection, db);
    if (folderId.isNull())
        return;
    AcDbObjectId standard;
    AcDbObjectId distances;
    {
        // The folder stays open for read only within this block; just the two style ids leave it,
        // and the bands are made after it is closed.
        AcDbObjectPointer<VdDbTreeNode> folder(folderId, AcDb::kForRead);
        if (folder.openStatus() != Acad::eOk)
        {
            vdstAbortOnStatus(L"VdGoStyleManager", __LINE__, folder.openStatus());
            return;
        }
        standard = folder->at(CString(L"Стандартный"));
        distances = folder->at(CString(L"Расстояния"));
    }
    auto* band = new VdRsGeologySectionViewBand(VdRsGeologySectionViewBand::kSection);
    band->setStyle(standard);
    band->setGap(5.0);
    bandBottomAppend(band);
    // Only the second band depends on its style being found; the first has been added by now
    // whether or not its style id is null.
    if (distances.isNull())
        return;
    auto* second = new VdRsGeologySectionViewBand(VdRsGeologySectionViewBand::kSection);
    second->setStyle(distances);
    bandBottomAppend(second);
}

void VdDbGeologySectionViewBandSet::setOwnerDbObject(AcDbObject* owner)
{
    // Stored before the check, so that the new owner answers assertReadEnabled and not the one
    // being replaced.
    m_owner = owner;
    assertReadEnabled();
    // Passes ownerDbObject() and not the argument: with a null owner the bands get the set itself,
    // never a null pointer. Bands added later get theirs in insertInto.
    vdscSetRecordsOwner(m_top, ownerDbObject());
    vdscSetRecordsOwner(m_bottom, ownerDbObject());
}

AcDbObject* VdDbGeologySectionViewBandSet::ownerDbObject() const
{
    // The set has to be returned as non-const because callers use the result for write checks and
    // as the owner of bands, even from const methods.
    return m_owner != nullptr ? m_owner : const_cast<VdDbGeologySectionViewBandSet*>(this);
}

void VdDbGeologySectionViewBandSet::assertReadEnabled() const
{
    // The qualified name rules out virtual dispatch: a set without owner is its own
    // ownerDbObject(), and the call must reach the check of AcDbObject and not come back to this
    // method.
    ownerDbObject()->AcDbObject::assertReadEnabled();
}

void VdDbGeologySectionViewBandSet::assertWriteEnabled(int autoUndo, int recordModified)
{
    // Both flags go to the owner, so a change to a set inside a view is recorded as a change of
    // the view.
    ownerDbObject()->AcDbObject::assertWriteEnabled(autoUndo != 0, recordModified != 0);
}

VdDbGeologySectionViewBandSet::BandList& VdDbGeologySectionViewBandSet::list(Adesk::UInt16 location)
{
    return location == 0 ? m_top : m_bottom;
}

const VdDbGeologySectionViewBandSet::BandList& VdDbGeologySectionViewBandSet::list(Adesk::UInt16 location) const
{
    return location == 0 ? m_top : m_bottom;
}

// Inserting at the current length makes the last band the previous neighbour and leaves no next
// one. With two bands the new one goes in at 2, the length becomes 3 and the result is 2.
int VdDbGeologySectionViewBandSet::appendTo(BandList& bands, VdRsGeologySectionViewBand* band, Adesk::UInt16 location)
{
    insertInto(bands, bands.length(), band, location);
    return bands.length() - 1;
}

// The index is not tested here. Any value from 0 to the length is valid; the length itself means
// behind the last band.
void VdDbGeologySectionViewBandSet::insertInto(BandList& bands, int index, VdRsGeologySectionViewBand* band,
                                               Adesk::UInt16 location)
{
    assertWriteEnabled();
    band->setOwnerDbObject(ownerDbObject());
    // Both neighbours are looked up while the array still has its old indices. Inserting X at 1
    // into A, B finds A at 0 and B at 1; once insertAt has run, B stands at 2.
    VdRsGeologySectionViewBand* prev = index > 0 ? bands[index - 1] : nullptr;
    VdRsGeologySectionViewBand* next = index < bands.length() ? bands[index] : nullptr;
    band->m_prev = prev;
    band->m_next = next;
    if (prev != nullptr)
        prev->m_next = band;
    if (next != nullptr)
        next->m_prev = band;
    // Overwrites whatever location the band came with, so a band copied or read from elsewhere
    // always agrees with the list it is in.
    band->m_location = location == 0 ? VdRsGeologySectionViewBand::kTop : VdRsGeologySectionViewBand::kBottom;
    bands.insertAt(index, band);
}

// Needs an index of an existing band; the public removal methods pass theirs on untested.
void VdDbGeologySectionViewBandSet::removeFrom(BandList& bands, int index)
{
    assertWriteEnabled();
    VdRsGeologySectionViewBand* prev = index > 0 ? bands[index - 1] : nullptr;
    // Removing index 1 from A, B, C takes A and C as neighbours and links them to each other; at
    // either end one of them is null and the other band becomes the new end.
    VdRsGeologySectionViewBand* next = index + 1 < bands.length() ? bands[index + 1] : nullptr;
    if (prev != nullptr)
        prev->m_next = next;
    if (next != nullptr)
        next->m_prev = prev;
    // The band is deleted while its pointer can still be read from the slot; removeAt then closes
    // the gap.
    delete bands[index];
    bands.removeAt(index);
}

int VdDbGeologySectionViewBandSet::bandTopCount() const
{
    return count(0);
}

VdRsGeologySectionViewBand* VdDbGeologySectionViewBandSet::bandTopFirst() const
{
    assertReadEnabled();
    return m_top.first();
}

VdRsGeologySectionViewBand* VdDbGeologySectionViewBandSet::bandTopLast() const
{
    assertReadEnabled();
    return m_top.last();
}

VdRsGeologySectionViewBand* VdDbGeologySectionViewBandSet::bandTopAt(int index) const
{
    return at(index, 0);
}

int VdDbGeologySectionViewBandSet::bandTopAppend(VdRsGeologySectionViewBand* band)
{
    return appendTo(m_top, band, 0);
}

void VdDbGeologySectionViewBandSet::bandTopInsertAt(int index, VdRsGeologySectionViewBand* band)
{
    insertInto(m_top, index, band, 0);
}

void VdDbGeologySectionViewBandSet::bandTopRemoveAt(int index)
{
    removeFrom(m_top, index);
}

void VdDbGeologySectionViewBandSet::bandTopRemoveAll()
{
    vdscDeleteRecords(m_top);
}

int VdDbGeologySectionViewBandSet::bandBottomCount() const
{
    return count(1);
}

VdRsGeologySectionViewBand* VdDbGeologySectionViewBandSet::bandBottomFirst() const
{
    assertReadEnabled();
    return m_bottom.first();
}

VdRsGeologySectionViewBand* VdDbGeologySectionViewBandSet::bandBottomLast() const
{
    assertReadEnabled();
    return m_bottom.last();
}

VdRsGeologySectionViewBand* VdDbGeologySectionViewBandSet::bandBottomAt(int index) const
{
    return at(index, 1);
}

int VdDbGeologySectionViewBandSet::bandBottomAppend(VdRsGeologySectionViewBand* band)
{
    return appendTo(m_bottom, band, 1);
}

void VdDbGeologySectionViewBandSet::bandBottomInsertAt(int index, VdRsGeologySectionViewBand* band)
{
    insertInto(m_bottom, index, band, 1);
}

void VdDbGeologySectionViewBandSet::bandBottomRemoveAt(int index)
{
    removeFrom(m_bottom, index);
}

void VdDbGeologySectionViewBandSet::bandBottomRemoveAll()
{
    vdscDeleteRecords(m_bottom);
}

int VdDbGeologySectionViewBandSet::count(Adesk::UInt16 location) const
{
    assertReadEnabled();
    return list(location).length();
}

int VdDbGeologySectionViewBandSet::append(VdRsGeologySectionViewBand* band, Adesk::UInt16 location)
{
    return appendTo(list(location), band, location);
}

VdRsGeologySectionViewBand* VdDbGeologySectionViewBandSet::at(int index, Adesk::UInt16 location) const
{
    assertReadEnabled();
    const BandList& bands = list(location);
    // The move methods dereference this result directly, which is sound because they test the
    // index against count() first.
    return index >= 0 && index < bands.length() ? bands[index] : nullptr;
}

void VdDbGeologySectionViewBandSet::removeAt(int index, Adesk::UInt16 location)
{
    removeFrom(list(location), index);
}

void VdDbGeologySectionViewBandSet::insertAt(int index, VdRsGeologySectionViewBand* band, Adesk::UInt16 location)
{
    insertInto(list(location), index, band, location);
}

// Index 0 is already nearest the frame and is refused. In A, B, C moving index 2 copies C, leaves
// A, B and inserts the copy at 1, giving A, C, B.
int VdDbGeologySectionViewBandSet::moveBandUp(int index, Adesk::UInt16 location)
{
    if (index <= 0 || index >= count(location))
        return 0;
    // The copy must be made before removeAt, which deletes the original.
    auto* copy = new VdRsGeologySectionViewBand(*at(index, location));
    removeAt(index, location);
    insertAt(index - 1, copy, location);
    return 1;
}

int VdDbGeologySectionViewBandSet::moveBandDown(int index, Adesk::UInt16 location)
{
    // The last band cannot move: with three bands index 2 gives 3 >= 3 and is refused. An empty
    // list refuses index 0 in the same way.
    if (index < 0 || index + 1 >= count(location))
        return 0;
    auto* copy = new VdRsGeologySectionViewBand(*at(index, location));
    removeAt(index, location);
    // The target is counted after the removal: moving index 0 of A, B, C leaves B, C, and
    // inserting at 1 gives B, A, C.
    insertAt(index + 1, copy, location);
    return 1;
}

int VdDbGeologySectionViewBandSet::insertBlock() const
{
    assertReadEnabled();
    return m_insertBlock;
}

void VdDbGeologySectionViewBandSet::setInsertBlock(int insert)
{
    assertWriteEnabled();
    m_insertBlock = insert;
}

CString VdDbGeologySectionViewBandSet::blockName() const
{
    assertReadEnabled();
    return m_blockName;
}

void VdDbGeologySectionViewBandSet::setBlockName(const CString& name)
{
    assertWriteEnabled();
    m_blockName = name;
}

// The fields carry no tags, so this order and the one in dwgInFields must change together, along
// with the version number.
Acad::ErrorStatus VdDbGeologySectionViewBandSet::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbLabelSet::dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeBoolean(m_insertBlock != 0);
    filer->writeString(m_blockName);
    if (const Acad::ErrorStatus es = vdscWriteRecords(filer, m_top); es != Acad::eOk)
        return es;
    return vdscWriteRecords(filer, m_bottom);
}

Acad::ErrorStatus VdDbGeologySectionViewBandSet::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbLabelSet::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    if (version == 0)
        return filer->filerStatus();

    // Read aside and taken only when the whole record was read: a set inside a view is read
    // inside the view's own record.
    Adesk::Boolean insertBlock = false;
    filer->readBoolean(&insertBlock);
    const CString blockName = vdstReadString(filer);
    const auto make = [] { return new VdRsGeologySectionViewBand(VdRsGeologySectionViewBand::kSection); };
    BandList top;
    BandList bottom;
    Acad::ErrorStatus es = vdscReadRecords(filer, top, make);
    if (es == Acad::eOk)
        es = vdscReadRecords(filer, bottom, make);
    if (es != Acad::eOk)
    {
        vdscDeleteRecords(top);
        return es;
    }
    // Both lists are complete from here on, so the old contents can be given up.
    m_insertBlock = insertBlock ? 1 : 0;
    m_blockName = blockName;
    bandTopRemoveAll();
    // The band objects themselves move over, not copies; the local array holds plain pointers and
    // frees nothing when it goes. Appending sets the owner, location and links anew.
    for (VdRsGeologySectionViewBand* band : top)
        bandTopAppend(band);
    bandBottomRemoveAll();
    for (VdRsGeologySectionViewBand* band : bottom)
        bandBottomAppend(band);
    return filer->filerStatus();
}
