/*
 * Keeps a symbol table's records as an ordered list of ids and answers name lookups from an index
 * that is built only when needed. Additions pass through checks on name, class and ownership
 * before the id joins the list, and filing reads or writes that same list. The index belongs to
 * one table, but its validity hangs on a process-wide generation counter: a bump makes each table
 * rebuild its index at the next lookup. An iterator walks the ids in either direction and can pass
 * over erased ones. The last part registers the table and record classes with the runtime.
 */
#include "db/AcDbSymbolTable.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDimStyleTable.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLinetypeTable.h"
#include "db/AcDbRegAppTable.h"
#include "db/AcDbSymbolUtilities.h"
#include "db/AcDbTableStyle.h"
#include "db/AcDbTextStyleTable.h"
#include "db/AcDbUCSTable.h"
#include "db/AcDbViewTable.h"
#include "db/AcDbViewportTable.h"
#include "db/DbClasses.h"
#include "db/DbDictionaryKey.h"
#include "db/DbObjectAccess.h"
#include "db/DbSymbolTableClasses.h"
#include "rx/RxClassRegistrar.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbSymbolTable, AcDbObject)

namespace
{
// Written ahead of the record list; dwgInFields turns down anything higher, so a change to the
// filed layout needs a higher number here.
constexpr Adesk::UInt32 kTableVersion = 1;

// Null when the object is not a symbol table record, so callers test the result before they use
// it.
const AcDbSymbolTableRecord* recordOf(AcDbObjectId id)
{
    return AcDbSymbolTableRecord::cast(vdhost::DbObjectAccess::objectOf(id));
}

// Anonymous block names: '*', a Latin letter, and an optional number ("*U", "*U12"). The
// letter is tested as such, not through the process locale (which may take "*Ж" for one).
bool isAnonymousBlockName(const std::wstring& name)
{
    const auto isLatinLetter = [](wchar_t ch)
    { return (ch >= L'A' && ch <= L'Z') || (ch >= L'a' && ch <= L'z'); };
    if (name.size() < 2 || name[0] != L'*' || !isLatinLetter(name[1]))
        return false;
    if (AcDbSymbolUtilities::Services::isBlockModelSpaceName(name.c_str()) ||
        AcDbSymbolUtilities::Services::isBlockPaperSpaceName(name.c_str()))
        return false;
    // An empty tail passes too, which is how the bare "*U" counts as anonymous; "*U12" passes and
    // "*U1a" does not.
    return std::all_of(name.begin() + 2, name.end(), [](wchar_t ch) { return ch >= L'0' && ch <= L'9'; });
}
} // namespace

// Each folded name with the ids that had it when they were added or renamed (a renamed
// record stays under its old name too: lookups check the name the record has now), and the
// position of each id in the table. A record can only answer to a name it is listed under.
struct AcDbSymbolTable::NameIndex
{
    std::unordered_map<std::wstring, std::vector<AcDbObjectId>> byName;
    // Each id found in byName must also be here, because findRecord reads the position with at(),
    // which throws for an id it lacks. Ids are therefore entered here before they are noted under
    // a name.
    std::unordered_map<AcDbObjectId, size_t> position;
    // Zero never matches the global counter, which starts at 1.
    std::uint64_t generation = 0;

    // Lists the id under the folded name, once only, so a record renamed away and back is not
    // entered twice. Empty names are left out: an unnamed record can be found by its id but not by
    // name.
    void note(AcDbObjectId id, const std::wstring& name)
    {
        if (name.empty())
            return;
        std::vector<AcDbObjectId>& ids = byName[vdhost::foldKey(name.c_str())];
        if (std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    }
};

namespace
{
// Shared by all tables. An index is current only while it carries this same number.
std::uint64_t g_recordNamesGeneration = 1;
} // namespace

namespace vdhost
{
void noteRecordNamesChanged()
{
    // Nothing is rebuilt here; each table notices the difference when it next asks for its index.
    ++g_recordNamesGeneration;
}

std::uint64_t recordNamesGeneration()
{
    return g_recordNamesGeneration;
}
} // namespace vdhost

AcDbSymbolTable::AcDbSymbolTable() = default;
AcDbSymbolTable::~AcDbSymbolTable() = default;

// Returns the current index, rebuilding it from m_records if there is none or its generation is
// behind. The new index is filled completely before it replaces the old one. A rebuild frees the
// previous index, so a reference obtained earlier must not be kept across a generation change.
AcDbSymbolTable::NameIndex& AcDbSymbolTable::nameIndex() const
{
    if (m_index != nullptr && m_index->generation == g_recordNamesGeneration)
        return *m_index;
    auto index = std::make_unique<NameIndex>();
    index->generation = g_recordNamesGeneration;
    index->position.reserve(m_records.size());
    for (size_t i = 0; i < m_records.size(); ++i)
    {
        const AcDbObjectId& id = m_records[i];
        index->position.emplace(id, i); // the first place of an id listed twice
        if (const AcDbSymbolTableRecord* record = recordOf(id))
            index->note(id, record->nameText());
    }
    m_index = std::move(index);
    return *m_index;
}

// Adds a name for a record already in the table without discarding the index. Returns false for an
// id this table does not hold, which also keeps byName free of ids that have no position.
bool AcDbSymbolTable::noteRecordName(AcDbObjectId id, const std::wstring& name) const
{
    NameIndex& index = nameIndex();
    if (index.position.find(id) == index.position.end())
        return false;
    index.note(id, name);
    return true;
}

AcRxClass* AcDbSymbolTable::recordClass() const
{
    return AcDbSymbolTableRecord::desc();
}

// Tests a class where add() tests an object; both measure against recordClass(), so the two
// answers agree.
bool AcDbSymbolTable::takesRecordsOf(const AcRxClass* cls) const
{
    return cls != nullptr && cls->isDerivedFrom(recordClass());
}

// Looks up the folded name, then checks each candidate against the name its record has now. If a
// record went from "Walls" to "Doors", its id may still sit under "Walls", but the comparison
// rejects it there. Erased records and the id given as except are passed over. A null or empty
// name finds nothing.
AcDbObjectId AcDbSymbolTable::findRecord(const ACHAR* name, AcDbObjectId except) const
{
    if (name == nullptr || *name == L'\0')
        return AcDbObjectId();
    const NameIndex& index = nameIndex();
    const auto bucket = index.byName.find(vdhost::foldKey(name));
    if (bucket == index.byName.end())
        return AcDbObjectId();
    // The first in table order of the live records that have the name now.
    AcDbObjectId found;
    // One past the last position, so the first match is always taken and later ones must lie
    // nearer the front.
    size_t foundAt = m_records.size();
    for (const AcDbObjectId& id : bucket->second)
    {
        if (id == except || id.isErased())
            continue;
        const AcDbSymbolTableRecord* record = recordOf(id);
        if (record == nullptr || record->nameText().empty() ||
            AcDbSymbolUtilities::Services::compareSymbolName(record->nameText().c_str(), name) != 0)
            continue;
        const size_t at = index.position.at(id);
        if (at < foundAt)
        {
            found = id;
            foundAt = at;
        }
    }
    return found;
}

// A live record wins over an erased one. Only if no live record has the name, and the caller
// allows it, is the list searched from the back, which gives the erased match that stands last in
// the table.
Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* name, AcDbObjectId& id, bool getErasedRecord) const
{
    assertReadEnabled();
    id.setNull();
    if (name == nullptr)
        return Acad::eInvalidInput;
    id = findRecord(name);
    // The test for an empty name matters here: without it, an erased unnamed record could match an
    // empty string.
    if (id.isNull() && getErasedRecord && *name != L'\0')
    {
        for (auto it = m_records.rbegin(); it != m_records.rend(); ++it)
        {
            const AcDbSymbolTableRecord* record = recordOf(*it);
            if (it->isErased() && record != nullptr &&
                AcDbSymbolUtilities::Services::compareSymbolName(record->nameText().c_str(), name) == 0)
            {
                id = *it;
                break;
            }
        }
    }
    return id.isNull() ? Acad::eKeyNotFound : Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* name, AcDbSymbolTableRecord*& record,
                                         AcDb::OpenMode mode, bool openErasedRecord) const
{
    record = nullptr;
    AcDbObjectId id;
    const Acad::ErrorStatus es = getAt(name, id, openErasedRecord);
    if (es != Acad::eOk)
        return es;
    // The same flag goes to the open call, so an erased record that the lookup was allowed to find
    // may be opened as well.
    return acdbOpenObject(record, id, mode, openErasedRecord);
}

bool AcDbSymbolTable::has(const ACHAR* name) const
{
    assertReadEnabled();
    return !findRecord(name).isNull();
}

// Erased records count as present, since the position map takes in every listed id.
bool AcDbSymbolTable::has(AcDbObjectId id) const
{
    assertReadEnabled();
    return !id.isNull() && nameIndex().position.count(id) != 0;
}

Acad::ErrorStatus AcDbSymbolTable::add(AcDbSymbolTableRecord* record)
{
    AcDbObjectId id;
    return add(id, record);
}

// Runs all refusals before the database is touched, so a refused record gets no id and the list
// stays as it was. The record must not yet be in a database, while the table itself must be in one
// and open for write.
Acad::ErrorStatus AcDbSymbolTable::add(AcDbObjectId& id, AcDbSymbolTableRecord* record)
{
    id.setNull();
    if (record == nullptr)
        return Acad::eNullObjectPointer;
    AcDbDatabase* db = database();
    if (db == nullptr)
        return Acad::eNoDatabase;
    if (!isWriteEnabled())
        return Acad::eNotOpenForWrite;
    if (record->isDatabaseResident())
        return Acad::eAlreadyInDb;
    if (!record->isKindOf(recordClass()))
        return Acad::eWrongObjectType;

    std::wstring name = record->nameText();
    const auto* textStyle = AcDbTextStyleTableRecord::cast(record);
    // Shape file text styles are the one kind that may have an empty name. They skip the duplicate
    // test below, so several can stand side by side.
    const bool unnamedShapeFile = name.empty() && textStyle != nullptr && textStyle->isShapeFile();
    if (name.empty() && !unnamedShapeFile)
        return Acad::eInvalidSymbolTableName;
    // A bare prefix always gets a number; a numbered name keeps its own unless a live record
    // already has it.
    if (AcDbBlockTableRecord::cast(record) != nullptr && isAnonymousBlockName(name) &&
        (name.size() == 2 || !findRecord(name.c_str()).isNull()))
    {
        // The next free number after the highest one of the same prefix.
        const std::wstring prefix = name.substr(0, 2);
        // With "*U3" and "*U7" in the table, a new "*U" becomes "*U8": gaps are not filled, and
        // "*D9" has no say because its prefix differs. Erased records are not skipped in this
        // count. Without any numbered name the result is 1.
        unsigned long highest = 0;
        for (const AcDbObjectId& other : m_records)
        {
            const AcDbSymbolTableRecord* existing = recordOf(other);
            if (existing == nullptr)
                continue;
            const std::wstring& text = existing->nameText();
            if (text.size() > 2 && isAnonymousBlockName(text) &&
                AcDbSymbolUtilities::Services::compareSymbolName(text.substr(0, 2).c_str(), prefix.c_str()) ==
                    0)
                highest = std::max(highest, std::stoul(text.substr(2).substr(0, 9)));
        }
        name = prefix + std::to_wstring(highest + 1);
        const Acad::ErrorStatus renamed = record->setName(name.c_str());
        if (renamed != Acad::eOk)
            return renamed;
    }
    if (!unnamedShapeFile && !findRecord(name.c_str()).isNull())
        return Acad::eDuplicateRecordName;

    // A new layer without a linetype draws continuous lines.
    if (auto* layer = AcDbLayerTableRecord::cast(record);
        layer != nullptr && layer->linetypeObjectId().isNull())
        layer->setLinetypeObjectId(db->continuousLinetype());

    // The owner is set first, so the database reactors see it in objectAppended.
    assertWriteEnabled();
    // Kept so that a failed append can give the record back with the owner it came with.
    const AcDbObjectId previousOwner = record->ownerId();
    record->setOwnerId(objectId());
    const Acad::ErrorStatus es = db->addAcDbObject(id, record);
    if (es != Acad::eOk)
    {
        record->setOwnerId(previousOwner);
        return es;
    }
    // The list grows only after the database has accepted the record and given it an id.
    m_records.push_back(id);
    // This may return an index rebuilt just now, which already holds the new id, or the existing
    // one, which does not. Both emplace and note leave an entry that is present alone, so the two
    // cases end the same.
    NameIndex& index = nameIndex();
    index.position.emplace(id, m_records.size() - 1);
    index.note(id, record->nameText());
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTable::newIterator(AcDbSymbolTableIterator*& iterator, bool atBeginning,
                                               bool skipErased) const
{
    assertReadEnabled();
    iterator = new AcDbSymbolTableIterator(this, atBeginning, skipErased);
    return Acad::eOk;
}

// Reads in the order dwgOutFields writes: base fields, version, count, ids. The ids gather in a
// local list that replaces m_records only after a complete read, so an error on the way leaves the
// old records in place. A negative count reads as an empty table.
Acad::ErrorStatus AcDbSymbolTable::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    if (version > kTableVersion)
        return Acad::eMakeMeProxy;
    Adesk::Int32 count = 0;
    if ((es = filer->readInt32(&count)) != Acad::eOk)
        return es;
    // The list grows as ids arrive: a damaged count ends at the end of the data.
    std::vector<AcDbObjectId> records;
    for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
    {
        AcDbHardOwnershipId id;
        if (filer->readHardOwnershipId(&id) == Acad::eOk)
            records.push_back(id);
    }
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    m_records = std::move(records);
    // The generation does not change when the list is replaced, so the old index would still pass
    // as current with positions from the former list.
    m_index.reset();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTable::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt32(kTableVersion);
    // The count covers the whole list, erased records included, and has to equal the number of ids
    // written after it.
    filer->writeInt32(static_cast<Adesk::Int32>(m_records.size()));
    for (const AcDbObjectId& id : m_records)
        filer->writeHardOwnershipId(id);
    // Results of the single writes are not looked at; a failure shows in the filer's status here.
    return filer->filerStatus();
}

// ---------------------------------------------------------------------------------------------
// Iterator

AcDbSymbolTableIterator::AcDbSymbolTableIterator(const AcDbSymbolTable* table, bool atBeginning,
                                                 bool skipErased)
{
    if (table != nullptr)
        m_ids = table->m_records;
    start(atBeginning, skipErased);
}

// Moves on from the current position, in the direction of travel, until it meets a record that is
// not erased or runs off the end. The erased state is read at each move, not when the iterator was
// made.
void AcDbSymbolTableIterator::skip(bool forward, bool skipErased)
{
    if (!skipErased)
        return;
    while (!done() && m_ids[static_cast<size_t>(m_pos)].isErased())
        m_pos += forward ? 1 : -1;
}

void AcDbSymbolTableIterator::start(bool atBeginning, bool skipErased)
{
    // For an empty list this gives 0 or -1, and done() is true for both.
    m_pos = atBeginning ? 0 : static_cast<std::ptrdiff_t>(m_ids.size()) - 1;
    skip(atBeginning, skipErased);
}

bool AcDbSymbolTableIterator::done() const
{
    return m_pos < 0 || m_pos >= static_cast<std::ptrdiff_t>(m_ids.size());
}

// Once past either end the position stays there, and stepping the other way does not bring it
// back; start() or seek() does.
void AcDbSymbolTableIterator::step(bool forward, bool skipErased)
{
    if (done())
        return;
    m_pos += forward ? 1 : -1;
    skip(forward, skipErased);
}

Acad::ErrorStatus AcDbSymbolTableIterator::getRecordId(AcDbObjectId& id) const
{
    if (done())
    {
        id.setNull();
        return Acad::eInvalidIndex;
    }
    id = m_ids[static_cast<size_t>(m_pos)];
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableIterator::getRecord(AcDbSymbolTableRecord*& record, AcDb::OpenMode mode,
                                                     bool openErasedRecord) const
{
    record = nullptr;
    AcDbObjectId id;
    const Acad::ErrorStatus es = getRecordId(id);
    if (es != Acad::eOk)
        return es;
    return acdbOpenObject(record, id, mode, openErasedRecord);
}

// Places the iterator on the given id even if that record is erased. An id that is null or not in
// the list is refused and the position stays where it was.
Acad::ErrorStatus AcDbSymbolTableIterator::seek(AcDbObjectId id)
{
    const auto it = std::find(m_ids.begin(), m_ids.end(), id);
    if (id.isNull() || it == m_ids.end())
        return Acad::eInvalidInput;
    m_pos = it - m_ids.begin();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableIterator::seek(const AcDbSymbolTableRecord* record)
{
    return record == nullptr ? Acad::eInvalidInput : seek(record->objectId());
}

// ---------------------------------------------------------------------------------------------
// Registration

namespace vdhost
{
// Base classes come before those derived from them: the general table and record first, and the
// abstract view record ahead of the view and viewport records.
void registerSymbolTableClasses()
{
    registerDbObjectClasses();
    AcDbSymbolTable::rxInit();
    AcDbSymbolTableRecord::rxInit();
    AcDbBlockTable::rxInit();
    AcDbBlockTableRecord::rxInit();
    AcDbLayerTable::rxInit();
    AcDbLayerTableRecord::rxInit();
    AcDbLinetypeTable::rxInit();
    AcDbLinetypeTableRecord::rxInit();
    AcDbTextStyleTable::rxInit();
    AcDbTextStyleTableRecord::rxInit();
    AcDbRegAppTable::rxInit();
    AcDbRegAppTableRecord::rxInit();
    AcDbAbstractViewTableRecord::rxInit();
    AcDbViewTable::rxInit();
    AcDbViewTableRecord::rxInit();
    AcDbViewportTable::rxInit();
    AcDbViewportTableRecord::rxInit();
    AcDbUCSTable::rxInit();
    AcDbUCSTableRecord::rxInit();
    AcDbDimStyleTable::rxInit();
    AcDbDimStyleTableRecord::rxInit();
    AcDbTableStyle::rxInit();
}
} // namespace vdhost

// Constructed during static initialization, this hands the function above to the registrar without
// an explicit call elsewhere in this code.
static vdhost::RxClassRegistrar s_symbolTableRegistrar(&vdhost::registerSymbolTableClasses);
