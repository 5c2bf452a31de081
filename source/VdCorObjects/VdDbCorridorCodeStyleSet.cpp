// The code style set: fixed entries, tables, default contents and filing. Drawing is in
// VdDbCorridorCodeStyleSetDraw.cpp.

#include "VdDbCorridorCodeStyleSet.h"

#include "VdCrStyleManager.h"
#include "VdDbTreeNode.h"
#include "vdgeFunctions.h"
#include "vdstProductFunctions.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "ed/AcApDocManager.h"
#include "rx/AcRxMembers.h"

#include <initializer_list>

// Holds three parallel tables of code entries, for points, links and shapes, each beside two fixed
// entries that live outside the table. The public methods of each kind check the open state and
// mostly pass their own table to shared static helpers, so uniqueness and suffix rules are written
// once. The tables hold raw pointers that the set must delete itself. Assignment makes deep
// copies, and reading builds new tables aside before replacing the old ones. Open-state checks go
// to the owner object, or to the set when it has none.
VD_ACRX_DEFINE_DESC(VdDbCorridorCodeStyleSet)
VD_ACRX_DEFINE_RXINIT(VdDbCorridorCodeStyleSet, VdDbLabelSet, 29, 6, 0,
                      []() -> AcRxObject* { return new VdDbCorridorCodeStyleSet(); },
                      ACRX_T("VDDBCORRIDORCODESTYLESET"), ACRX_T("VdCrObjects|Набор стилей кодов"))

namespace vdDbCorridorCodeStyleSet
{
// Each kind has a fixed entry with each of these codes. The fixed entries are not in the tables,
// so the searches for duplicates do not see them.
const wchar_t* const kCodeDefault = L"<ПО УМОЛЧАНИЮ>";
const wchar_t* const kCodeNoCodes = L"<БЕЗ КОДА>";
} // namespace vdDbCorridorCodeStyleSet

VdDbCorridorCodeStyleSet::VdDbCorridorCodeStyleSet()
    : m_pointCodeDefault(this, vdDbCorridorCodeStyleSet::kCodeDefault),
      m_pointCodeNoCodes(this, vdDbCorridorCodeStyleSet::kCodeNoCodes),
      m_linkCodeDefault(this, vdDbCorridorCodeStyleSet::kCodeDefault),
      m_linkCodeNoCodes(this, vdDbCorridorCodeStyleSet::kCodeNoCodes),
      m_shapeCodeDefault(this, vdDbCorridorCodeStyleSet::kCodeDefault),
      m_shapeCodeNoCodes(this, vdDbCorridorCodeStyleSet::kCodeNoCodes)
{
}

// Delegating to the default constructor gives empty tables and a null owner before the assignment
// runs. The assignment needs both: it clears the target tables and checks the open state through
// ownerDbObject, which here is the new set itself.
VdDbCorridorCodeStyleSet::VdDbCorridorCodeStyleSet(const VdDbCorridorCodeStyleSet& source)
    : VdDbCorridorCodeStyleSet()
{
    *this = source;
}

// The arrays free only their pointer storage, so the entries have to be deleted here.
VdDbCorridorCodeStyleSet::~VdDbCorridorCodeStyleSet()
{
    removeAll(m_pointCodes);
    removeAll(m_linkCodes);
    removeAll(m_shapeCodes);
}

VdDbCorridorCodeStyleSet& VdDbCorridorCodeStyleSet::operator=(const VdDbCorridorCodeStyleSet& source)
{
    assertWriteEnabled();
    // Emptying the tables first would delete the very entries to be copied.
    if (this == &source)
        return *this;
    // The source is checked too, through its own owner, which may be another object than the one
    // that answers for this set.
    source.assertReadEnabled();
    VdDbLabelSet::operator=(source);
    // Taken from this set and not from the source: the copied entries must answer to the object
    // that holds the copy.
    AcDbObject* owner = ownerDbObject();
    const auto copyFixed = [owner](VdRsCorridorCodeStyle& target, const VdRsCorridorCodeStyle& from) {
        target = from;
        // Set after the assignment, so the entry ends with this set's owner whatever the
        // assignment carried over.
        target.setOwnerDbObject(owner);
    };
    const auto copyList = [owner](CodeList& target, const CodeList& from) {
        removeAll(target);
        for (const VdRsCorridorCodeStyle* entry : from)
        {
            // A new entry for each source entry. Copying the pointers alone would make two sets
            // delete the same objects.
            auto* copy = new VdRsCorridorCodeStyle(*entry);
            copy->setOwnerDbObject(owner);
            target.append(copy);
        }
    };
    copyFixed(m_pointCodeDefault, source.m_pointCodeDefault);
    copyFixed(m_pointCodeNoCodes, source.m_pointCodeNoCodes);
    copyFixed(m_linkCodeDefault, source.m_linkCodeDefault);
    copyFixed(m_linkCodeNoCodes, source.m_linkCodeNoCodes);
    copyFixed(m_shapeCodeDefault, source.m_shapeCodeDefault);
    copyFixed(m_shapeCodeNoCodes, source.m_shapeCodeNoCodes);
    copyList(m_pointCodes, source.m_pointCodes);
    copyList(m_linkCodes, source.m_linkCodes);
    copyList(m_shapeCodes, source.m_shapeCodes);
    return *this;
}

AcRxObject* VdDbCorridorCodeStyleSet::clone() const
{
    assertReadEnabled();
    return new VdDbCorridorCodeStyleSet(*this);
}

// An object that is not a code style set fails the cast, and the contents stay as they were; the
// answer is still eOk.
Acad::ErrorStatus VdDbCorridorCodeStyleSet::copyFrom(const AcRxObject* other)
{
    assertWriteEnabled();
    if (const VdDbCorridorCodeStyleSet* source = VdDbCorridorCodeStyleSet::cast(other); source != nullptr)
        *this = *source;
    return Acad::eOk;
}

void VdDbCorridorCodeStyleSet::assertReadEnabled() const
{
    // The qualified name calls the AcDbObject version without virtual dispatch. A set without an
    // owner gets itself from ownerDbObject, so this keeps the call from coming back to this
    // override.
    ownerDbObject()->AcDbObject::assertReadEnabled();
}

void VdDbCorridorCodeStyleSet::assertWriteEnabled(int autoUndo, int recordModified)
{
    ownerDbObject()->AcDbObject::assertWriteEnabled(autoUndo != 0, recordModified != 0);
}

void VdDbCorridorCodeStyleSet::setOwnerDbObject(AcDbObject* owner)
{
    m_pOwner = owner;
    // Read back through ownerDbObject and not taken from the argument, so that a null argument
    // gives the entries the set itself as owner and not null.
    AcDbObject* entryOwner = ownerDbObject();
    for (CodeList* list : {&m_pointCodes, &m_linkCodes, &m_shapeCodes})
        for (VdRsCorridorCodeStyle* entry : *list)
            entry->setOwnerDbObject(entryOwner);
}

AcDbObject* VdDbCorridorCodeStyleSet::ownerDbObject() const
{
    // The const_cast lets a const set name itself as owner, since entries and checks take a
    // non-const pointer.
    return m_pOwner != nullptr ? m_pOwner : const_cast<VdDbCorridorCodeStyleSet*>(this);
}

// Gathers pointers to the members of one kind, so a Table is a cheap view that owns nothing and is
// valid only while the set lives. The const_cast lets const getters give out entries that can be
// changed. The open-state check is left to the caller, and a kind outside the enum gets the
// points.
VdDbCorridorCodeStyleSet::Table VdDbCorridorCodeStyleSet::table(Kind kind) const
{
    auto* self = const_cast<VdDbCorridorCodeStyleSet*>(this);
    switch (kind)
    {
    case kLinks:
        return {&self->m_linkCodeDefault, &self->m_linkCodeNoCodes, &self->m_linkCodes};
    case kShapes:
        return {&self->m_shapeCodeDefault, &self->m_shapeCodeNoCodes, &self->m_shapeCodes};
    case kPoints:
    default:
        return {&self->m_pointCodeDefault, &self->m_pointCodeNoCodes, &self->m_pointCodes};
    }
}

// --- shared table operations -------------------------------------------------------------

void VdDbCorridorCodeStyleSet::removeAll(CodeList& list)
{
    // The entries go first, while the array still holds their addresses. Pointers that callers
    // kept from append or the lookups are invalid afterwards.
    for (VdRsCorridorCodeStyle* entry : list)
        delete entry;
    list.setLogicalLength(0);
    // Also gives back the array's storage, which setting the logical length alone would keep.
    list.setPhysicalLength(0);
}

// Linear search from the front, answering -1 when nothing matches. The last argument 1 makes the
// comparison ignore letter case, so "Curb" finds "CURB".
int VdDbCorridorCodeStyleSet::findIndex(const CodeList& list, const CString& code)
{
    for (int i = 0; i < list.length(); ++i)
        if (isStringEqual(list[i]->m_code, code, 1) != 0)
            return i;
    return -1;
}

// The entry stays owned by the table; the caller must not delete it.
VdRsCorridorCodeStyle* VdDbCorridorCodeStyleSet::find(const CodeList& list, const CString& code)
{
    const int index = findIndex(list, code);
    return index < 0 ? nullptr : list[index];
}

// With "Curb" and "Curb (1)" in the list, asking for "curb" finds the first entry, tries "curb
// (1)", which also matches, and returns "curb (2)". The letter case of the request is kept, and
// nothing is added to the list.
CString VdDbCorridorCodeStyleSet::next(const CodeList& list, const CString& code)
{
    if (findIndex(list, code) < 0)
        return code;
    CString candidate;
    for (int i = 1; i <= kLastNextNumber; ++i)
    {
        candidate.Format(L"%s (%d)", static_cast<const wchar_t*>(code), i);
        if (findIndex(list, candidate) < 0)
            break;
    }
    return candidate;
}

// The new entry may carry another code than the one asked for, because next adds a suffix to a
// taken code. Callers that need the final code must read it from the returned entry, which the
// table owns.
VdRsCorridorCodeStyle* VdDbCorridorCodeStyleSet::append(Table entries, const CString& code)
{
    auto* entry = new VdRsCorridorCodeStyle(ownerDbObject(), next(*entries.codes, code));
    // The style ids are copied once. A later change of the default entry does not reach entries
    // already added.
    entry->m_objectStyleId = entries.codeDefault->m_objectStyleId;
    entry->m_labelStyleId = entries.codeDefault->m_labelStyleId;
    entries.codes->append(entry);
    return entry;
}

// For an entry "Curb": renaming to "CURB" stores the new spelling and gives 1, renaming to "Curb"
// gives 0, and renaming to "Edge" gives 0 when another entry is called "edge". Unlike append, a
// taken code is refused and gets no suffix.
int VdDbCorridorCodeStyleSet::rename(CodeList& list, int index, const CString& code)
{
    VdRsCorridorCodeStyle* entry = list[index];
    // This case must come before the search for duplicates: findIndex would find the entry itself
    // and refuse a mere change of letter case.
    if (isStringEqual(entry->m_code, code, 1) != 0)
    {
        if (entry->m_code == code)
            return 0;
        entry->m_code = code; // the same code in another letter case
        return 1;
    }
    if (findIndex(list, code) >= 0)
        return 0;
    entry->m_code = code;
    return 1;
}

int VdDbCorridorCodeStyleSet::remove(CodeList& list, const CString& code)
{
    const int index = findIndex(list, code);
    if (index < 0)
        return 0;
    // Deleted before removeAt, which drops the only pointer the table has to the entry.
    delete list[index];
    list.removeAt(index);
    return 1;
}

// --- points ------------------------------------------------------------------------------

VdRsCorridorCodeStyle* VdDbCorridorCodeStyleSet::pointCodeDefault() const
{
    assertReadEnabled();
    return table(kPoints).codeDefault;
}

VdRsCorridorCodeStyle* VdDbCorridorCodeStyleSet::pointCodeNoCodes() const
{
    assertReadEnabled();
    return table(kPoints).codeNoCodes;
}

int VdDbCorridorCodeStyleSet::pointsCount() const
{
    assertReadEnabled();
    return m_pointCodes.length();
}

int VdDbCorridorCodeStyleSet::pointsContains(const CString& code) const
{
    assertReadEnabled();
    return findIndex(m_pointCodes, code) >= 0 ? 1 : 0;
}

CString VdDbCorridorCodeStyleSet::pointsNext(const CString& code) const
{
    assertReadEnabled();
    return next(m_pointCodes, code);
}

// The default entry of the points gives the new entry its styles, so that entry should be set up
// before codes are added.
VdRsCorridorCodeStyle* VdDbCorridorCodeStyleSet::pointsAppend(const CString& code)
{
    assertWriteEnabled();
    return append(table(kPoints), code);
}

int VdDbCorridorCodeStyleSet::pointsRename(int index, const CString& code)
{
    assertWriteEnabled();
    return rename(m_pointCodes, index, code);
}

VdRsCorridorCodeStyle* VdDbCorridorCodeStyleSet::pointAt(int index) const
{
    assertReadEnabled();
    return m_pointCodes[index];
}

VdRsCorridorCodeStyle* VdDbCorridorCodeStyleSet::pointAt(const CString& code) const
{
    assertReadEnabled();
    return find(m_pointCodes, code);
}

// Later entries move down by one, so a loop that removes by index should run from the end.
int VdDbCorridorCodeStyleSet::pointRemoveAt(int index)
{
    assertWriteEnabled();
    delete m_pointCodes[index];
    m_pointCodes.removeAt(index);
    return 1;
}

int VdDbCorridorCodeStyleSet::pointRemove(const CString& code)
{
    assertWriteEnabled();
    return remove(m_pointCodes, code);
}

void VdDbCorridorCodeStyleSet::pointsRemoveAll()
{
    removeAll(m_pointCodes);
}

// --- links -------------------------------------------------------------------------------

VdRsCorridorCodeStyle* VdDbCorridorCodeStyleSet::linkCodeDefault() const
{
    assertReadEnabled();
    return table(kLinks).codeDefault;
}

VdRsCorridorCodeStyle* VdDbCorridorCodeStyleSet::linkCodeNoCodes() const
{
    assertReadEnabled();
    return table(kLinks).codeNoCodes;
}

int VdDbCorridorCodeStyleSet::linksCount() const
{
    assertReadEnabled();
    return m_linkCodes.length();
}

int VdDbCorridorCodeStyleSet::linksContains(const CString& code) const
{
    assertReadEnabled();
    return findIndex(m_linkCodes, code) >= 0 ? 1 : 0;
}

CString VdDbCorridorCodeStyleSet::linksNext(const CString& code) const
{
    assertReadEnabled();
    return next(m_linkCodes, code);
}

// Same path as for points, but suffixes are counted in the link table alone: a code may stand in
// several kinds at once.
VdRsCorridorCodeStyle* VdDbCorridorCodeStyleSet::linksAppend(const CString& code)
{
    assertWriteEnabled();
    return append(table(kLinks), code);
}

int VdDbCorridorCodeStyleSet::linksRename(int index, const CString& code)
{
    assertWriteEnabled();
    return rename(m_linkCodes, index, code);
}

VdRsCorridorCodeStyle* VdDbCorridorCodeStyleSet::linkAt(int index) const
{
    assertReadEnabled();
    return m_linkCodes[index];
}

VdRsCorridorCodeStyle* VdDbCorridorCodeStyleSet::linkAt(const CString& code) const
{
    assertReadEnabled();
    return find(m_linkCodes, code);
}

// Frees the entry and closes the gap, so indexes above this one shift and pointers to the entry
// become invalid.
int VdDbCorridorCodeStyleSet::linkRemoveAt(int index)
{
    assertWriteEnabled();
    delete m_linkCodes[index];
    m_linkCodes.removeAt(index);
    return 1;
}

int VdDbCorridorCodeStyleSet::linkRemove(const CString& code)
{
    assertWriteEnabled();
    return remove(m_linkCodes, code);
}

void VdDbCorridorCodeStyleSet::linksRemoveAll()
{
    removeAll(m_linkCodes);
}

// --- shapes ------------------------------------------------------------------------------

VdRsCorridorCodeStyle* VdDbCorridorCodeStyleSet::shapeCodeDefault() const
{
    assertReadEnabled();
    return table(kShapes).codeDefault;
}

VdRsCorridorCodeStyle* VdDbCorridorCodeStyleSet::shapeCodeNoCodes() const
{
    assertReadEnabled();
    return table(kShapes).codeNoCodes;
}

int VdDbCorridorCodeStyleSet::shapesCount() const
{
    assertReadEnabled();
    return m_shapeCodes.length();
}

int VdDbCorridorCodeStyleSet::shapesContains(const CString& code) const
{
    assertReadEnabled();
    return findIndex(m_shapeCodes, code) >= 0 ? 1 : 0;
}

CString VdDbCorridorCodeStyleSet::shapesNext(const CString& code) const
{
    assertReadEnabled();
    return next(m_shapeCodes, code);
}

// Takes its starting styles from the shape default entry and its free code from the shape table.
VdRsCorridorCodeStyle* VdDbCorridorCodeStyleSet::shapesAppend(const CString& code)
{
    assertWriteEnabled();
    return append(table(kShapes), code);
}

int VdDbCorridorCodeStyleSet::shapesRename(int index, const CString& code)
{
    assertWriteEnabled();
    return rename(m_shapeCodes, index, code);
}

VdRsCorridorCodeStyle* VdDbCorridorCodeStyleSet::shapeAt(int index) const
{
    assertReadEnabled();
    return m_shapeCodes[index];
}

VdRsCorridorCodeStyle* VdDbCorridorCodeStyleSet::shapeAt(const CString& code) const
{
    assertReadEnabled();
    return find(m_shapeCodes, code);
}

// The index must be in range, as the entry is deleted through it before the array is shortened.
int VdDbCorridorCodeStyleSet::shapeRemoveAt(int index)
{
    assertWriteEnabled();
    delete m_shapeCodes[index];
    m_shapeCodes.removeAt(index);
    return 1;
}

int VdDbCorridorCodeStyleSet::shapeRemove(const CString& code)
{
    assertWriteEnabled();
    return remove(m_shapeCodes, code);
}

void VdDbCorridorCodeStyleSet::shapesRemoveAll()
{
    removeAll(m_shapeCodes);
}

// --- default contents ----------------------------------------------------------------------

void VdDbCorridorCodeStyleSet::createDefault()
{
    assertWriteEnabled();
    // Leaves before anything is changed, so the set keeps its present contents.
    if (vdstIsDrawingValid(acDocManager->curDocument()) == 0)
        return;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    const VdCrStyleManager manager;
    const VdCr::StyleType folders[] = {VdCr::kStyleObjectPoint, VdCr::kStyleObjectLink, VdCr::kStyleObjectShape};
    const Kind kinds[] = {kPoints, kLinks, kShapes};
    // The two arrays run in step: folders[i] must name the style type of kinds[i].
    for (int i = 0; i < 3; ++i)
    {
        // A folder that does not open gives the null id: the entries then draw nothing.
        const AcDbObjectId standard = manager.styleStandard(folders[i], db);
        for (VdRsCorridorCodeStyle* entry : {table(kinds[i]).codeDefault, table(kinds[i]).codeNoCodes})
        {
            entry->setObjectStyleId(standard);
            // Default and no-code entries start without a label style; entries appended below
            // inherit that null id.
            entry->setLabelStyleId(AcDbObjectId::kNull);
        }
    }
    // The entries of the extra styles that the style manager makes beside the standard ones.
    const auto lookUp = [db, &manager](VdCr::StyleType type, std::initializer_list<const wchar_t*> names,
                                       AcArray<AcDbObjectId>& ids) {
        // Answers false with ids untouched when the folder cannot be reached. On true, ids has one
        // id per name in the order of the names, which is what lets the callers index it.
        const AcDbObjectId folderId = manager.styleRoot(type, db);
        if (folderId.isNull())
            return false;
        AcDbObjectPointer<VdDbTreeNode> folder(folderId, AcDb::kForRead);
        if (folder.openStatus() != Acad::eOk)
            return false;
        for (const wchar_t* name : names)
            ids.append(folder->at(CString(name)));
        return true;
    };
    AcArray<AcDbObjectId> points;
    // Appending comes after the fixed entries are filled, since the new entry copies the default's
    // ids. Its object style is then replaced, while the label style stays null.
    if (lookUp(VdCr::kStyleObjectPoint, {L"Помеченная точка"}, points))
        pointsAppend(L"Помеченная точка")->setObjectStyleId(points[0]);
    const wchar_t* const linkNames[] = {L"Компоновка", L"Компоновка - да", L"Компоновка - нет"};
    AcArray<AcDbObjectId> links;
    // Without the link folder no link entries are made; the point entry added above stays.
    if (!lookUp(VdCr::kStyleObjectLink, {linkNames[0], linkNames[1], linkNames[2]}, links))
        return;
    for (int i = 0; i < 3; ++i)
        linksAppend(linkNames[i])->setObjectStyleId(links[i]);
}

// --- filing --------------------------------------------------------------------------------

void VdDbCorridorCodeStyleSet::writeTable(AcDbDwgFiler* filer, const VdRsCorridorCodeStyle& codeDefault,
                                          const VdRsCorridorCodeStyle& codeNoCodes, const CodeList& codes)
{
    // The order here is the record layout: default, no-code, count, entries. readTable reads in
    // the same order, so a change to one needs the same change in the other and a new version
    // number.
    codeDefault.dwgOutFields(filer);
    codeNoCodes.dwgOutFields(filer);
    filer->writeInt32(static_cast<Adesk::Int32>(codes.length()));
    for (const VdRsCorridorCodeStyle* entry : codes)
        entry->dwgOutFields(filer);
}

Acad::ErrorStatus VdDbCorridorCodeStyleSet::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbLabelSet::dwgOutFields(filer); es != Acad::eOk)
        return es;
    filer->writeUInt32(kCurrentVersionNumber);
    writeTable(filer, m_pointCodeDefault, m_pointCodeNoCodes, m_pointCodes);
    writeTable(filer, m_linkCodeDefault, m_linkCodeNoCodes, m_linkCodes);
    writeTable(filer, m_shapeCodeDefault, m_shapeCodeNoCodes, m_shapeCodes);
    // The single writes are not checked one by one; the filer's status answers for them together.
    return filer->filerStatus();
}

// An entry record holds at least six filer items: version, two strings, flag, two ids.
Acad::ErrorStatus VdDbCorridorCodeStyleSet::readTable(AcDbDwgFiler* filer, VdRsCorridorCodeStyle& codeDefault,
                                                      VdRsCorridorCodeStyle& codeNoCodes, CodeList& codes) const
{
    // Fills the objects passed in and not the members, so the caller decides whether the result is
    // taken. On failure codes may hold some entries, which the caller must delete.
    if (const Acad::ErrorStatus es = codeDefault.dwgInFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = codeNoCodes.dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk)
        return es;
    // The count comes from the stream, so it is checked before the loop allocates anything: a
    // count of 1000 calls for at least 6000 items.
    if (!vdstFilerHolds(filer, count, 6))
    {
        // The status is set on the filer as well as returned, so code that looks only at the filer
        // also sees the failure.
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        auto* entry = new VdRsCorridorCodeStyle(ownerDbObject());
        // Appended before it is read, so that an entry whose read fails is already in the list and
        // is deleted with the others.
        codes.append(entry);
        if (const Acad::ErrorStatus es = entry->dwgInFields(filer); es != Acad::eOk)
            return es;
    }
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbCorridorCodeStyleSet::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    // The helper gets both the reader and the writer of this record, so the two must agree on the
    // layout.
    return VdRsObject::readWhole(
        filer, [this](AcDbDwgFiler* in) { return readFields(in); },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

// Everything is read aside and taken only when the whole record was read.
Acad::ErrorStatus VdDbCorridorCodeStyleSet::readFields(AcDbDwgFiler* filer)
{
    // The label-set part stands first in the record, ahead of this class's own version number.
    if (const Acad::ErrorStatus es = VdDbLabelSet::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // Such a record has no tables after the version, so reading stops here; the fixed entries are
    // not touched.
    if (version == 0)
    {
        pointsRemoveAll();
        linksRemoveAll();
        shapesRemoveAll();
        return filer->filerStatus();
    }
    // Copies of the fixed entries take the read, so one that breaks off halfway leaves the members
    // as they were.
    VdRsCorridorCodeStyle pointDefault(m_pointCodeDefault);
    VdRsCorridorCodeStyle pointNoCodes(m_pointCodeNoCodes);
    VdRsCorridorCodeStyle linkDefault(m_linkCodeDefault);
    VdRsCorridorCodeStyle linkNoCodes(m_linkCodeNoCodes);
    VdRsCorridorCodeStyle shapeDefault(m_shapeCodeDefault);
    VdRsCorridorCodeStyle shapeNoCodes(m_shapeCodeNoCodes);
    CodeList points;
    CodeList links;
    CodeList shapes;
    // Points, links, shapes, as dwgOutFields writes them. Each table is read only if the one
    // before succeeded, because after a failure the place in the stream is no longer known.
    Acad::ErrorStatus es = readTable(filer, pointDefault, pointNoCodes, points);
    if (es == Acad::eOk)
        es = readTable(filer, linkDefault, linkNoCodes, links);
    if (es == Acad::eOk)
        es = readTable(filer, shapeDefault, shapeNoCodes, shapes);
    if (es == Acad::eOk)
        es = filer->filerStatus();
    if (es != Acad::eOk)
    {
        // The local arrays would free only their storage, so the entries read so far are deleted
        // by hand.
        removeAll(points);
        removeAll(links);
        removeAll(shapes);
        return es;
    }
    m_pointCodeDefault = pointDefault;
    m_pointCodeNoCodes = pointNoCodes;
    m_linkCodeDefault = linkDefault;
    m_linkCodeNoCodes = linkNoCodes;
    m_shapeCodeDefault = shapeDefault;
    m_shapeCodeNoCodes = shapeNoCodes;
    // The old entries must be deleted before the arrays are replaced, as the assignments below
    // overwrite the last pointers to them.
    removeAll(m_pointCodes);
    removeAll(m_linkCodes);
    removeAll(m_shapeCodes);
    // Only pointers are copied, so the entries now belong to the members. The local lists must not
    // be passed to removeAll after this point.
    m_pointCodes = points;
    m_linkCodes = links;
    m_shapeCodes = shapes;
    return Acad::eOk;
}
