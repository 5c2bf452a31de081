/*
 * Keeps, for polylines and for surfaces, two fixed entries and a list of heap-allocated entries
 * that each tie a code to a style. The public polyline and surface methods are thin pairs over
 * shared private helpers, which search the codes, pick a free one and delete entries. Access
 * checks go through ownerDbObject(), so a set answers for itself or leaves that to its owner. The
 * set owns its list entries: copying makes new ones, while removal, assignment, a successful read
 * and destruction delete the old ones. Pointers handed out earlier must not be used after such a
 * call.
 */
#include "VdDbCorridorStyleSet.h"

#include "VdAgConstants.h"
#include "VdAgStyleManager.h"
#include "VdDbTreeNode.h"
#include "vdgeFunctions.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObjectPointer.h"
#include "rx/AcRxMembers.h"

#include <tuple>

ACRX_DXF_DEFINE_MEMBERS(VdDbCorridorStyleSet, VdDbLabelSet, 29, 6, 0, VDDBCORRIDORSTYLESET,
                        VdAlgObjects | Набор стилей коридора)

namespace vdDbCorridorStyleSet
{
// An entry files five items: version, code, description, visibility and style.
constexpr int kItemsPerEntry = 5;
// The last suffix number that the next-code search tries.
constexpr int kLastSuffix = 999999;

// The "Стандартный" style of the folder of the kind; null when the folder is missing or does
// not open.
AcDbObjectId standardStyle(VdAg::StyleType type, AcDbDatabase* db)
{
    // createDefault() passes null on when neither its caller nor the owning object has a database.
    if (db == nullptr)
        return AcDbObjectId::kNull;
    // The smart pointer closes the folder when it goes out of scope, on the early return as well.
    AcDbObjectPointer<VdDbTreeNode> folder(VdAgStyleManager().styleRoot(type, db), AcDb::kForRead);
    if (folder.openStatus() != Acad::eOk)
        return AcDbObjectId::kNull;
    return folder->at(g_strAgStandard);
}
} // namespace vdDbCorridorStyleSet

// The entries get this as their owner directly, because m_pOwner is declared after them and is not
// yet initialised while they are built. It ends up null, so ownerDbObject() gives the same object
// afterwards.
VdDbCorridorStyleSet::VdDbCorridorStyleSet()
    : m_polylineDefault(this, this, g_strAgCorridorCodeDefault), m_polylineNoCodes(this, this, g_strAgCorridorCodeNone),
      m_surfaceDefault(this, this, g_strAgCorridorCodeDefault), m_surfaceNoCodes(this, this, g_strAgCorridorCodeNone)
{
}

// Delegating first gives the assignment complete fixed entries, empty lists and a null owner to
// work on; the new set therefore never takes over the owner of the source.
VdDbCorridorStyleSet::VdDbCorridorStyleSet(const VdDbCorridorStyleSet& source) : VdDbCorridorStyleSet()
{
    *this = source;
}

VdDbCorridorStyleSet& VdDbCorridorStyleSet::operator=(const VdDbCorridorStyleSet& source)
{
    assertWriteEnabled();
    // Assigning a set to itself has to stop here: copyList() empties its target before it reads
    // the source, which would then be the same list.
    if (this == &source)
        return *this;
    VdDbLabelSet::operator=(source);
    m_polylineDefault = source.m_polylineDefault;
    m_polylineNoCodes = source.m_polylineNoCodes;
    m_surfaceDefault = source.m_surfaceDefault;
    m_surfaceNoCodes = source.m_surfaceNoCodes;
    copyList(m_polylines, source.m_polylines);
    copyList(m_surfaces, source.m_surfaces);
    // Has to follow the copying, since copyList() sets only the style set of the new entries. This
    // call gives every entry, fixed or listed, the owner of this set.
    setOwnerDbObject(m_pOwner);
    return *this;
}

// The fixed entries are members and go by themselves; the lists hold raw pointers, so their
// entries need an explicit delete.
VdDbCorridorStyleSet::~VdDbCorridorStyleSet()
{
    deleteAll(m_polylines);
    deleteAll(m_surfaces);
}

AcRxObject* VdDbCorridorStyleSet::clone() const
{
    assertReadEnabled();
    return new VdDbCorridorStyleSet(*this);
}

Acad::ErrorStatus VdDbCorridorStyleSet::copyFrom(const AcRxObject* other)
{
    // cast() gives null for an object of another class, so the assignment below works on a real
    // set.
    const auto* source = VdDbCorridorStyleSet::cast(other);
    if (source == nullptr)
        return Acad::eWrongObjectType;
    *this = *source;
    return Acad::eOk;
}

// Each kind looks its style up once and gives it to both of its fixed entries. The result is
// passed on even when it is null, so a failed lookup does not keep an earlier style. Entries
// already in the lists are not touched.
void VdDbCorridorStyleSet::createDefault(AcDbDatabase* db)
{
    using vdDbCorridorStyleSet::standardStyle;
    assertWriteEnabled();
    if (db == nullptr)
        db = ownerDbObject()->database();
    const AcDbObjectId polyline = standardStyle(VdAg::kStyleCorridorPolyline, db);
    const AcDbObjectId surface = standardStyle(VdAg::kStyleCorridorSurface, db);
    m_polylineDefault.setObjectStyleId(polyline);
    m_polylineNoCodes.setObjectStyleId(polyline);
    m_surfaceDefault.setObjectStyleId(surface);
    m_surfaceNoCodes.setObjectStyleId(surface);
}

// The qualified name runs the check of AcDbObject itself, whatever class the owner has. For a set
// without owner, ownerDbObject() is this set, and the qualification keeps the call from coming
// back into this method.
void VdDbCorridorStyleSet::assertReadEnabled() const
{
    ownerDbObject()->AcDbObject::assertReadEnabled();
}

void VdDbCorridorStyleSet::assertWriteEnabled(int autoUndo, int recordModified)
{
    ownerDbObject()->AcDbObject::assertWriteEnabled(autoUndo != 0, recordModified != 0);
}

// The entries receive ownerDbObject(), not the argument: with a null owner they refer to the set
// itself and still have an object to make their checks on. Entries added later take their owner in
// append() or readList().
void VdDbCorridorStyleSet::setOwnerDbObject(AcDbObject* owner)
{
    m_pOwner = owner;
    AcDbObject* entryOwner = ownerDbObject();
    for (VdRsCorridorStyleSetCode* entry : {&m_polylineDefault, &m_polylineNoCodes, &m_surfaceDefault, &m_surfaceNoCodes})
        entry->setOwnerDbObject(entryOwner);
    for (CodeList* list : {&m_polylines, &m_surfaces})
        for (VdRsCorridorStyleSetCode* entry : *list)
            entry->setOwnerDbObject(entryOwner);
}

AcDbObject* VdDbCorridorStyleSet::ownerDbObject() const
{
    return m_pOwner != nullptr ? m_pOwner : const_cast<VdDbCorridorStyleSet*>(this);
}

// --- The lists, shared by both kinds ---

int VdDbCorridorStyleSet::indexOf(const CodeList& list, const CString& code)
{
    // Plain scan from the front; the last argument makes the comparison ignore case. The position
    // found is valid only until the list changes.
    for (int i = 0; i < list.length(); ++i)
        if (isStringEqual(list[i]->m_code, code, 1) != 0)
            return i;
    return -1;
}

// With "A" and "A (1)" in the list, "A" is taken, "A (1)" is taken too, and "A (2)" is returned.
// Asking for "A (1)" gives "A (1) (1)", because an existing suffix is treated as part of the code.
CString VdDbCorridorStyleSet::nextCode(const CodeList& list, const CString& code)
{
    if (indexOf(list, code) < 0)
        return code;
    CString candidate;
    for (int i = 1; i <= vdDbCorridorStyleSet::kLastSuffix; ++i)
    {
        candidate.Format(L"%s (%d)", static_cast<const wchar_t*>(code), i);
        if (indexOf(list, candidate) < 0)
            break;
    }
    return candidate;
}

// The code stored can differ from the one asked for, so callers should read it from the returned
// entry. The style id is copied once: changing the default entry later leaves existing entries as
// they are. The list keeps ownership of the result.
VdRsCorridorStyleSetCode* VdDbCorridorStyleSet::append(CodeList& list, const VdRsCorridorStyleSetCode& defaultEntry,
                                                       const CString& code)
{
    assertWriteEnabled();
    auto* entry = new VdRsCorridorStyleSetCode(this, ownerDbObject(), nextCode(list, code));
    entry->m_objectStyleId = defaultEntry.m_objectStyleId;
    list.append(entry);
    return entry;
}

int VdDbCorridorStyleSet::renameCode(CodeList& list, int index, const CString& code)
{
    assertWriteEnabled();
    // Keeps the codes of a list unique, which the lookups by code rely on. Changing "Edge" to
    // "EDGE" counts as no change and is refused.
    if (isStringEqual(list[index]->m_code, code, 1) != 0 || indexOf(list, code) >= 0)
        return 0;
    list[index]->m_code = code;
    return 1;
}

// Frees the entry before its slot is closed; the entries behind it move down by one. A loop that
// removes several by index should therefore run from the end.
int VdDbCorridorStyleSet::removeAt(CodeList& list, int index)
{
    assertWriteEnabled();
    delete list[index];
    list.removeAt(index);
    return 1;
}

void VdDbCorridorStyleSet::deleteAll(CodeList& list)
{
    for (VdRsCorridorStyleSetCode* entry : list)
        delete entry;
    // The pointers are dangling at this point, so the length goes to zero at once; the second call
    // gives up the buffer as well.
    list.setLogicalLength(0);
    list.setPhysicalLength(0);
}

// Copies entry by entry, because assigning the arrays would leave two sets deleting the same
// pointers. Order is kept. Codes are not checked again, as the source list already holds unique
// ones.
void VdDbCorridorStyleSet::copyList(CodeList& target, const CodeList& source)
{
    deleteAll(target);
    for (const VdRsCorridorStyleSetCode* entry : source)
    {
        auto* copy = new VdRsCorridorStyleSetCode(*entry);
        copy->m_pStyleSet = this;
        target.append(copy);
    }
}

// --- Polylines ---

VdRsCorridorStyleSetCode* VdDbCorridorStyleSet::polylineCodeDefault()
{
    assertReadEnabled();
    return &m_polylineDefault;
}

VdRsCorridorStyleSetCode* VdDbCorridorStyleSet::polylineCodeNoCodes()
{
    assertReadEnabled();
    return &m_polylineNoCodes;
}

int VdDbCorridorStyleSet::polylineCount() const
{
    assertReadEnabled();
    return m_polylines.length();
}

VdRsCorridorStyleSetCode* VdDbCorridorStyleSet::polylineAt(int index) const
{
    assertReadEnabled();
    return m_polylines[index];
}

VdRsCorridorStyleSetCode* VdDbCorridorStyleSet::polylineAt(const CString& code) const
{
    assertReadEnabled();
    const int index = indexOf(m_polylines, code);
    return index >= 0 ? m_polylines[index] : nullptr;
}

int VdDbCorridorStyleSet::polylineContains(const CString& code) const
{
    assertReadEnabled();
    return indexOf(m_polylines, code) >= 0 ? 1 : 0;
}

CString VdDbCorridorStyleSet::polylineNextCode(const CString& code) const
{
    assertReadEnabled();
    return nextCode(m_polylines, code);
}

// The write check is made inside append(), as it is for renaming and removing.
VdRsCorridorStyleSetCode* VdDbCorridorStyleSet::polylineAppend(const CString& code)
{
    return append(m_polylines, m_polylineDefault, code);
}

int VdDbCorridorStyleSet::polylineRenameCode(int index, const CString& code)
{
    return renameCode(m_polylines, index, code);
}

int VdDbCorridorStyleSet::polylineRemoveAt(int index)
{
    return removeAt(m_polylines, index);
}

int VdDbCorridorStyleSet::polylineRemove(const CString& code)
{
    const int index = indexOf(m_polylines, code);
    // A search without result ends before removeAt(), so no write check is made and the set is not
    // marked as modified.
    return index >= 0 ? removeAt(m_polylines, index) : 0;
}

void VdDbCorridorStyleSet::polylineRemoveAll()
{
    deleteAll(m_polylines);
}

// --- Surfaces ---

VdRsCorridorStyleSetCode* VdDbCorridorStyleSet::surfaceCodeDefault()
{
    assertReadEnabled();
    return &m_surfaceDefault;
}

VdRsCorridorStyleSetCode* VdDbCorridorStyleSet::surfaceCodeNoCodes()
{
    assertReadEnabled();
    return &m_surfaceNoCodes;
}

int VdDbCorridorStyleSet::surfaceCount() const
{
    assertReadEnabled();
    return m_surfaces.length();
}

VdRsCorridorStyleSetCode* VdDbCorridorStyleSet::surfaceAt(int index) const
{
    assertReadEnabled();
    return m_surfaces[index];
}

VdRsCorridorStyleSetCode* VdDbCorridorStyleSet::surfaceAt(const CString& code) const
{
    assertReadEnabled();
    const int index = indexOf(m_surfaces, code);
    return index >= 0 ? m_surfaces[index] : nullptr;
}

int VdDbCorridorStyleSet::surfaceContains(const CString& code) const
{
    assertReadEnabled();
    return indexOf(m_surfaces, code) >= 0 ? 1 : 0;
}

CString VdDbCorridorStyleSet::surfaceNextCode(const CString& code) const
{
    assertReadEnabled();
    return nextCode(m_surfaces, code);
}

// Uses the surface list and the surface default only, so a code may occur among the polylines and
// the surfaces at the same time.
VdRsCorridorStyleSetCode* VdDbCorridorStyleSet::surfaceAppend(const CString& code)
{
    return append(m_surfaces, m_surfaceDefault, code);
}

int VdDbCorridorStyleSet::surfaceRenameCode(int index, const CString& code)
{
    return renameCode(m_surfaces, index, code);
}

int VdDbCorridorStyleSet::surfaceRemoveAt(int index)
{
    return removeAt(m_surfaces, index);
}

int VdDbCorridorStyleSet::surfaceRemove(const CString& code)
{
    const int index = indexOf(m_surfaces, code);
    return index >= 0 ? removeAt(m_surfaces, index) : 0;
}

void VdDbCorridorStyleSet::surfaceRemoveAll()
{
    deleteAll(m_surfaces);
}

// --- Filing ---

Acad::ErrorStatus VdDbCorridorStyleSet::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = VdDbLabelSet::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt32(kCurrentVersionNumber);
    // Both kinds are written by the same steps, polylines first; readList() depends on this order.
    // std::tie binds references, so no entry or list is copied.
    for (const auto& [defaultEntry, noCodeEntry, list] :
         {std::tie(m_polylineDefault, m_polylineNoCodes, m_polylines),
          std::tie(m_surfaceDefault, m_surfaceNoCodes, m_surfaces)})
    {
        defaultEntry.dwgOutFields(filer);
        noCodeEntry.dwgOutFields(filer);
        filer->writeInt32(list.length());
        for (const VdRsCorridorStyleSetCode* entry : list)
            entry->dwgOutFields(filer);
    }
    // The results of the single writes are not looked at; the status of the filer reports a
    // failure among them here.
    return filer->filerStatus();
}

// One kind's fixed entries and list, read into the arguments (fresh entries of this set).
Acad::ErrorStatus VdDbCorridorStyleSet::readList(AcDbDwgFiler* filer, VdRsCorridorStyleSetCode& defaultEntry,
                                                 VdRsCorridorStyleSetCode& noCodeEntry, CodeList& list)
{
    Acad::ErrorStatus es = defaultEntry.dwgInFields(filer);
    if (es == Acad::eOk)
        es = noCodeEntry.dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::Int32 count = 0;
    if ((es = filer->readInt32(&count)) != Acad::eOk)
        return es;
    // The count comes from the stream and is tested before any entry is allocated. Four entries,
    // for example, need 4 * 5 = 20 items.
    if (!vdstFilerHolds(filer, count, vdDbCorridorStyleSet::kItemsPerEntry))
        return Acad::eFilerError;
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        auto* entry = new VdRsCorridorStyleSetCode(this, ownerDbObject(), CString());
        // Appended before it is read, so that an entry whose read fails is already in the list and
        // is freed by the caller's deleteAll().
        list.append(entry);
        if ((es = entry->dwgInFields(filer)) != Acad::eOk)
            return es;
    }
    return Acad::eOk;
}

Acad::ErrorStatus VdDbCorridorStyleSet::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = VdDbLabelSet::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // Everything is read aside and taken only when the whole record has been read.
    VdRsCorridorStyleSetCode polylineDefault(m_polylineDefault), polylineNoCodes(m_polylineNoCodes);
    // The locals start as copies of the current fixed entries, so a record of version 0, which
    // reads none, leaves those entries as they were.
    VdRsCorridorStyleSetCode surfaceDefault(m_surfaceDefault), surfaceNoCodes(m_surfaceNoCodes);
    CodeList polylines, surfaces;
    // Versions 0 and 1 get this far. Version 0 skips the block, and both lists end up empty.
    if (version == kCurrentVersionNumber)
    {
        es = readList(filer, polylineDefault, polylineNoCodes, polylines);
        if (es == Acad::eOk)
            es = readList(filer, surfaceDefault, surfaceNoCodes, surfaces);
        if (es == Acad::eOk)
            es = filer->filerStatus();
        if (es != Acad::eOk)
        {
            deleteAll(polylines);
            deleteAll(surfaces);
            return es;
        }
    }
    m_polylineDefault = polylineDefault;
    m_polylineNoCodes = polylineNoCodes;
    m_surfaceDefault = surfaceDefault;
    m_surfaceNoCodes = surfaceNoCodes;
    // The old entries are deleted before the arrays are overwritten; otherwise their only pointers
    // would be lost.
    deleteAll(m_polylines);
    deleteAll(m_surfaces);
    // Copies the pointers, not the entries. The local arrays do not delete what they point to, so
    // ownership passes to the members.
    m_polylines = polylines;
    m_surfaces = surfaces;
    return Acad::eOk;
}
