/*
 * Keeps named values in xrecords inside a tree of dictionaries under the drawing's named objects
 * dictionary. setSection walks a path to a dictionary and, when the path does not end in a
 * separator, to an xrecord in it, and remembers their ids; the read and write overloads then work
 * on that xrecord. An xrecord holds a flat chain of name and value elements, which findPair walks
 * for both directions. Without a selected key, reads and writes answer false. Objects are opened
 * for the length of a call only, and between calls the class holds ids and path texts.
 */
#include "VdBsSettingsDictionary.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbSymbolUtilities.h"
#include "db/AcDbXrecord.h"
#include "db/resbuf.h"

#include <memory>
#include <vector>

namespace
{
// Group codes of a pair: the name, then the value by its type.
constexpr int kNameCode = 1;
constexpr int kIntCode = 90;
constexpr int kDoubleCode = 40;
// The same code as a name, so a text value cannot be told from a name by its code alone. Only its
// position in the chain separates them, which is why findPair steps by two.
constexpr int kTextCode = 1;
constexpr int kSoftPointerCode = 330;
constexpr int kHardPointerCode = 340;

struct ChainDeleter
{
    // acutRelRb frees the whole chain from the given element on, so an element must be unlinked
    // before it is released alone.
    void operator()(resbuf* chain) const { acutRelRb(chain); }
};
using Chain = std::unique_ptr<resbuf, ChainDeleter>;

bool isSeparator(wchar_t c)
{
    return c == L'\\' || c == L'/';
}

// A path of setSection split into its names: the dictionaries, then the key when there is one.
struct SplitPath
{
    bool absolute = false;
    bool hasKey = false;
    std::vector<CString> names;
};

// eInvalidInput for an empty path or an empty name; else the first name's validation status.
Acad::ErrorStatus splitPath(const CString& path, SplitPath& split)
{
    // "\A\B\Key" is absolute with the names A, B and Key, Key being the xrecord. "A\" is relative,
    // has no key and gives just A. A doubled separator, as in "A\\B", yields an empty name and is
    // refused.
    const int length = path.GetLength();
    if (length == 0)
        return Acad::eInvalidInput;
    split.absolute = isSeparator(path[0]);
    split.hasKey = !isSeparator(path[length - 1]);
    const int first = split.absolute ? 1 : 0;
    const int end = split.hasKey ? length : length - 1;
    if (first >= end)
        return Acad::eInvalidInput;
    CString name;
    // The loop runs one step past the last character, so that reaching end closes the final name
    // just as a separator would.
    for (int i = first; i <= end; ++i)
    {
        if (i < end && !isSeparator(path[i]))
        {
            name += path[i];
            continue;
        }
        if (name.IsEmpty())
            return Acad::eInvalidInput;
        split.names.push_back(name);
        name.Empty();
    }
    for (const CString& each : split.names)
    {
        // Names are checked only after the whole path has been split, so a malformed path is
        // reported before a bad name.
        const Acad::ErrorStatus valid = AcDbSymbolUtilities::Services::validateSymbolName(each, false);
        if (valid != Acad::eOk)
            return valid;
    }
    return Acad::eOk;
}

bool isLiveDictionary(const AcDbObjectId& id)
{
    // The erased test matters because a remembered section may have been erased since it was
    // selected.
    return !id.isNull() && id.isValid() && !id.isErased();
}

// The name element of the pair a name selects: the chain is read two elements at a time, and
// the first pair whose name (group 1) equals the name case-insensitively and which has a value
// element is the one. Null when there is none. Shared by read and write, so a write replaces
// what a read finds.
resbuf* findPair(resbuf* chain, const CString& name)
{
    // With the pairs ("A", "B") and ("B", 5), a search for "B" compares elements 0 and 2 and skips
    // the text value in between. An unpaired last element ends the loop.
    for (resbuf* element = chain; element != nullptr && element->rbnext != nullptr;
         element = element->rbnext->rbnext)
    {
        if (element->restype == kNameCode && element->resval.rstring != nullptr &&
            name.CompareNoCase(element->resval.rstring) == 0)
            return element;
    }
    return nullptr;
}

// Stores the value element (taken over) under the name in the xrecord.
bool writeValue(const AcDbObjectId& keyId, const CString& name, Chain value)
{
    // A null value means that the caller could not allocate the element.
    if (keyId.isNull() || value == nullptr)
        return false;
    AcDbObjectPointer<AcDbXrecord> record(keyId, AcDb::kForWrite);
    if (record.openStatus() != Acad::eOk)
        return false;
    resbuf* data = nullptr;
    if (record->rbChain(&data) != Acad::eOk)
        return false;
    // From here on the chain read from the xrecord is freed on every return; edits are made on
    // this copy and reach the xrecord only through setFromRbChain.
    Chain chain(data);
    if (resbuf* pair = findPair(chain.get(), name))
    {
        // The new element takes over the old one's successor, and the old one is cut loose before
        // its release, since acutRelRb would otherwise free the rest of the chain too. The old
        // value's type does not matter, so a write may change it.
        resbuf* old = pair->rbnext;
        value->rbnext = old->rbnext;
        old->rbnext = nullptr;
        acutRelRb(old);
        pair->rbnext = value.release();
    }
    else
    {
        Chain nameElement(acutNewRb(kNameCode));
        if (nameElement == nullptr)
            return false;
        nameElement->resval.rstring = acutNewString(name);
        resbuf* valueElement = value.release();
        // Ownership of the value passes to nameElement here; the raw pointer is kept only for
        // linking what follows.
        nameElement->rbnext = valueElement;
        // The new pair goes after the last whole pair: a chain of odd length keeps its unpaired
        // last element after it, so the pair stays where a read looks for pairs.
        resbuf* afterPairs = nullptr; // the last element of the whole pairs
        resbuf* rest = chain.get();
        // For the chain name, value, x the loop ends with afterPairs at value and rest at x, so
        // the result is name, value, new name, new value, x. For an empty chain or a single
        // element afterPairs stays null.
        while (rest != nullptr && rest->rbnext != nullptr)
        {
            afterPairs = rest->rbnext;
            rest = afterPairs->rbnext;
        }
        valueElement->rbnext = rest;
        if (afterPairs == nullptr)
        {
            // The old head, if any, already hangs behind the new value, so it is released first;
            // otherwise the assignment would free elements still in use.
            chain.release();
            chain = std::move(nameElement);
        }
        else
            afterPairs->rbnext = nameElement.release();
    }
    return record->setFromRbChain(*chain) == Acad::eOk;
}

// Hands the value element of the name's pair to copy when its group code is `code`.
template <class Copy> bool readValue(const AcDbObjectId& keyId, const CString& name, int code, Copy copy)
{
    if (keyId.isNull())
        return false;
    AcDbObjectPointer<AcDbXrecord> record(keyId, AcDb::kForRead);
    if (record.openStatus() != Acad::eOk)
        return false;
    resbuf* data = nullptr;
    if (record->rbChain(&data) != Acad::eOk)
        return false;
    const Chain chain(data);
    const resbuf* pair = findPair(chain.get(), name);
    // A value of another type counts as not found: after a double was written, reading an int
    // under that name answers false and leaves the caller's variable as it was.
    if (pair == nullptr || pair->rbnext->restype != code)
        return false;
    // The element is freed with the chain on return, so copy must take what it needs now.
    copy(*pair->rbnext);
    return true;
}

Chain pointerElement(int code, const AcDbObjectId& id)
{
    // Allocation failure comes back as a null Chain, which writeValue turns into false.
    Chain element(acutNewRb(code));
    if (element != nullptr)
        acdbGetAdsName(element->resval.rlname, id); // a null id gives the name 0
    return element;
}

AcDbObjectId pointerOf(const resbuf& element)
{
    // Reverses pointerElement: the id's old form is in the first half of the ads name.
    AcDbObjectId id;
    id.setFromOldId(element.resval.rlname[0]);
    return id;
}
} // namespace

VdBsSettingsDictionary::VdBsSettingsDictionary(AcDbDatabase* db)
{
    if (db == nullptr)
        db = acdbHostApplicationServices()->workingDatabase();
    // With no database at all, the root, section and key stay unset.
    if (db == nullptr)
        return;
    m_root = db->namedObjectsDictionaryId();
    m_section = m_root;
    m_sectionPath = L"\\";
}

VdBsSettingsDictionary::~VdBsSettingsDictionary() = default;

Acad::ErrorStatus VdBsSettingsDictionary::setSection(const wchar_t* path, bool create)
{
    // A null path serves as a reset: it rebinds to the current working database's root, drops the
    // key and still answers eInvalidInput. This is also the way to move the object to another
    // database.
    if (path == nullptr)
    {
        AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
        m_root = db != nullptr ? db->namedObjectsDictionaryId() : AcDbObjectId::kNull;
        m_section = m_root;
        m_sectionPath = m_root.isNull() ? L"" : L"\\";
        m_key.setNull();
        m_keyName.Empty();
        return Acad::eInvalidInput;
    }

    CString text(path);
    text.Trim();
    // A lone separator selects the root. It is handled here because splitPath refuses a path
    // without names.
    if (text.GetLength() == 1 && isSeparator(text[0]))
    {
        m_section = m_root;
        m_sectionPath = L"\\";
        m_key.setNull();
        m_keyName.Empty();
        return Acad::eOk;
    }
    SplitPath split;
    const Acad::ErrorStatus parsed = splitPath(text, split);
    if (parsed != Acad::eOk)
        return parsed;

    // A relative path starts from the current section: from "\A\", "B\Key" leads to section
    // "\A\B\" and key "Key". If that section is gone, the walk starts at the root, and the path
    // text starts over with it.
    const bool fromSection = !split.absolute && isLiveDictionary(m_section);
    AcDbObjectId sectionId = fromSection ? m_section : m_root;
    CString sectionPath = fromSection ? m_sectionPath : CString(L"\\");

    // Creating needs each dictionary on the way open for write, because setAt may add an entry to
    // it.
    const AcDb::OpenMode mode = create ? AcDb::kForWrite : AcDb::kForRead;
    AcDbObjectPointer<AcDbDictionary> current(sectionId, mode);
    if (current.openStatus() != Acad::eOk)
        return current.openStatus();

    // The last name is left out of the walk when it is the key.
    const size_t dictionaries = split.names.size() - (split.hasKey ? 1 : 0);
    for (size_t i = 0; i < dictionaries; ++i)
    {
        const CString& name = split.names[i];
        AcDbObjectId childId;
        AcDbDictionary* child = nullptr;
        const Acad::ErrorStatus found = current->getAt(name, childId);
        if (found == Acad::eOk)
        {
            const Acad::ErrorStatus opened = acdbOpenObject(child, childId, mode);
            // An entry exists under this name but is no dictionary, so it is reported and not
            // replaced, even with create.
            if (opened == Acad::eNotThatKindOfClass)
                return Acad::eInvalidKey;
            if (opened != Acad::eOk)
                return opened;
        }
        else if (found != Acad::eKeyNotFound)
            return found;
        else if (!create)
            return Acad::eKeyNotFound;
        else
        {
            // Until setAt succeeds the new object belongs to this function and must be deleted on
            // failure. Afterwards the database owns it, and it stays open for the next step of the
            // walk.
            child = new AcDbDictionary;
            const Acad::ErrorStatus added = current->setAt(name, child, childId);
            if (added != Acad::eOk)
            {
                delete child;
                return added;
            }
        }
        current.acquire(child); // closes the parent
        sectionId = childId;
        sectionPath += name;
        sectionPath += L'\\';
    }

    AcDbObjectId keyId;
    CString keyName;
    if (split.hasKey)
    {
        keyName = split.names.back();
        const Acad::ErrorStatus found = current->getAt(keyName, keyId);
        if (found == Acad::eOk)
        {
            AcDbXrecord* record = nullptr;
            // Opened only to prove that the entry is an xrecord, so that a later read or write
            // does not meet another class.
            const Acad::ErrorStatus opened = acdbOpenObject(record, keyId, AcDb::kForRead);
            if (opened == Acad::eNotThatKindOfClass)
                return Acad::eInvalidKey;
            if (opened != Acad::eOk)
                return opened;
            record->close();
        }
        else if (found != Acad::eKeyNotFound)
            return found;
        else if (!create)
            return Acad::eKeyNotFound;
        else
        {
            auto* record = new AcDbXrecord;
            const Acad::ErrorStatus added = current->setAt(keyName, record, keyId);
            if (added != Acad::eOk)
            {
                delete record;
                return added;
            }
            // setAt leaves the new xrecord open, and writeValue could not open it again until it
            // is closed.
            record->close();
        }
    }
    current.close();

    // The members change only after every step has succeeded, so a failed walk keeps the previous
    // section and key. Dictionaries it had already added stay in the drawing. A path without a key
    // stores a null id here, which deselects the former key.
    m_section = sectionId;
    m_sectionPath = sectionPath;
    m_key = keyId;
    m_keyName = keyName;
    return Acad::eOk;
}

bool VdBsSettingsDictionary::write(const CString& name, int value)
{
    Chain element(acutNewRb(kIntCode));
    if (element != nullptr)
        element->resval.rlong = value;
    return writeValue(m_key, name, std::move(element));
}

bool VdBsSettingsDictionary::write(const CString& name, double value)
{
    Chain element(acutNewRb(kDoubleCode));
    if (element != nullptr)
        element->resval.rreal = value;
    return writeValue(m_key, name, std::move(element));
}

bool VdBsSettingsDictionary::write(const CString& name, const CString& value)
{
    Chain element(acutNewRb(kTextCode));
    if (element != nullptr)
        element->resval.rstring = acutNewString(value);
    return writeValue(m_key, name, std::move(element));
}

bool VdBsSettingsDictionary::write(const CString& name, const AcDbSoftPointerId& value)
{
    // Soft and hard pointers differ in the stored group code, so a value written as one kind is
    // not read back as the other.
    return writeValue(m_key, name, pointerElement(kSoftPointerCode, value));
}

bool VdBsSettingsDictionary::write(const CString& name, const AcDbHardPointerId& value)
{
    return writeValue(m_key, name, pointerElement(kHardPointerCode, value));
}

bool VdBsSettingsDictionary::read(const CString& name, int& value) const
{
    return readValue(m_key, name, kIntCode, [&](const resbuf& element) { value = element.resval.rlong; });
}

bool VdBsSettingsDictionary::read(const CString& name, double& value) const
{
    return readValue(m_key, name, kDoubleCode, [&](const resbuf& element) { value = element.resval.rreal; });
}

bool VdBsSettingsDictionary::read(const CString& name, CString& value) const
{
    return readValue(m_key, name, kTextCode, [&](const resbuf& element) { value = element.resval.rstring; });
}

bool VdBsSettingsDictionary::read(const CString& name, AcDbSoftPointerId& value) const
{
    return readValue(m_key, name, kSoftPointerCode,
                     [&](const resbuf& element) { value = pointerOf(element); });
}

bool VdBsSettingsDictionary::read(const CString& name, AcDbHardPointerId& value) const
{
    return readValue(m_key, name, kHardPointerCode,
                     [&](const resbuf& element) { value = pointerOf(element); });
}

Acad::ErrorStatus VdBsSettingsDictionary::eraseSection()
{
    if (!m_key.isNull())
    {
        // Both are opened before anything changes.
        AcDbObjectPointer<AcDbXrecord> record(m_key, AcDb::kForWrite);
        if (record.openStatus() != Acad::eOk)
            return record.openStatus();
        AcDbObjectPointer<AcDbDictionary> owner;
        if (!record->ownerId().isNull())
        {
            // An owner of another class is tolerated: owner then holds nothing, and the remove
            // below is skipped.
            const Acad::ErrorStatus opened = owner.open(record->ownerId(), AcDb::kForWrite);
            if (opened != Acad::eOk && opened != Acad::eNotThatKindOfClass)
                return opened;
        }
        const Acad::ErrorStatus erased = record->erase();
        if (erased != Acad::eOk)
            return erased;
        record.close(); // the dictionary's remove clears the owner of a closed record
        if (owner.openStatus() == Acad::eOk)
            owner->remove(m_key);
        m_keyName.Empty();
        return Acad::eOk;
    }
    // A section that is null or already erased leaves nothing to do, which counts as success.
    if (!isLiveDictionary(m_section))
        return Acad::eOk;
    // The root holds the entries of the whole drawing, so it is refused.
    if (m_section == m_root)
        return Acad::eNotApplicable;
    {
        // The inner block closes the section before setSection moves the object back to the root.
        AcDbObjectPointer<AcDbDictionary> section(m_section, AcDb::kForWrite);
        if (section.openStatus() != Acad::eOk)
            return section.openStatus();
        const Acad::ErrorStatus erased = section->erase();
        if (erased != Acad::eOk)
            return erased;
    }
    return setSection(L"\\", true);
}

Acad::ErrorStatus VdBsSettingsDictionary::clearSection()
{
    if (!m_key.isNull())
    {
        AcDbObjectPointer<AcDbXrecord> record(m_key, AcDb::kForWrite);
        if (record.openStatus() != Acad::eOk)
            return record.openStatus();
        // The xrecord itself survives and stays selected. Its content becomes a single element,
        // which forms no pair, so later reads find nothing.
        resbuf empty{};
        empty.restype = 0;
        return record->setFromRbChain(empty);
    }
    if (!isLiveDictionary(m_section))
        return Acad::eKeyNotFound;
    if (m_section == m_root)
        return Acad::eNotApplicable; // the drawing's own dictionaries live there
    // The ids are gathered first, so that the iterator is gone and the dictionary closed before
    // any entry is erased.
    std::vector<AcDbObjectId> entries;
    {
        AcDbObjectPointer<AcDbDictionary> section(m_section, AcDb::kForRead);
        if (section.openStatus() != Acad::eOk)
            return section.openStatus();
        // newIterator hands the iterator to the caller, who must delete it.
        std::unique_ptr<AcDbDictionaryIterator> it(section->newIterator());
        for (; !it->done(); it->next())
            entries.push_back(it->objectId());
    }
    // The first failure ends the loop, with the entries before it already erased. The section
    // itself stays and remains selected.
    for (const AcDbObjectId& id : entries)
    {
        AcDbObjectPointer<AcDbObject> entry(id, AcDb::kForWrite);
        if (entry.openStatus() != Acad::eOk)
            return entry.openStatus();
        const Acad::ErrorStatus erased = entry->erase();
        if (erased != Acad::eOk)
            return erased;
    }
    return Acad::eOk;
}
