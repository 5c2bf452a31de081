// AcDbObject's extended data and extension dictionary.

#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbObject.h"
#include "db/AcDbRegAppTable.h"
#include "db/DbDictionaryKey.h"
#include "db/DbObjectAccess.h"
#include "db/DbResbufChain.h"
#include "db/resbuf.h"

#include <string>
#include <vector>

namespace
{
// The extended data of one application: its 1001 node and the items after it.
struct XDataGroup
{
    // Empty when the 1001 node carries a null string.
    std::wstring name;
    // There is no destructor, and copying a group copies only this pointer, so the code holding
    // the groups must either release each chain or link it into the stored one.
    resbuf* chain = nullptr; // owned copy, 1001 node first
};

// The nodes of the application group that starts at node: the 1001 node and its items.
int groupLength(const resbuf* node)
{
    // The starting node counts whatever its type, so the result is at least 1 and a loop that
    // advances by it moves on each time. The codes 1001, 1000, 1070, 1001 give 3.
    int count = 1;
    for (const resbuf* item = node->rbnext; item != nullptr && item->restype != AcDb::kDxfRegAppName;
         item = item->rbnext)
        ++count;
    return count;
}

// Stops at null when the chain is shorter than count, which is how the loops over groups end after
// the last one.
const resbuf* skip(const resbuf* node, int count)
{
    while (node != nullptr && count-- > 0)
        node = node->rbnext;
    return node;
}

// Splits a stored chain (1001 groups only) into owned copies of its groups.
std::vector<XDataGroup> splitGroups(const resbuf* chain)
{
    std::vector<XDataGroup> groups;
    for (const resbuf* node = chain; node != nullptr;)
    {
        const int length = groupLength(node);
        XDataGroup group;
        // A null string becomes an empty name, because a std::wstring must not be built from a
        // null pointer.
        group.name = node->resval.rstring != nullptr ? node->resval.rstring : L"";
        group.chain = vdhost::copyResbufNodes(node, length);
        groups.push_back(std::move(group));
        node = skip(node, length);
    }
    return groups;
}

// Whether the application is registered in the database's application table.
bool isRegistered(AcDbDatabase* db, const ACHAR* appName)
{
    // A table that cannot be opened counts as "not registered", so setXData then refuses the
    // chain.
    AcDbRegAppTable* table = nullptr;
    if (acdbOpenObject(table, db->regAppTableId(), AcDb::kForRead) != Acad::eOk)
        return false;
    const bool found = table->has(appName);
    table->close();
    return found;
}
} // namespace

// splitGroups relies on what is checked here: the chain starts with a 1001 node, so each item
// belongs to a named group. A null chain is not valid extended data.
bool vdhost::isXDataChain(const resbuf* chain)
{
    if (chain == nullptr || chain->restype != AcDb::kDxfRegAppName)
        return false;
    for (const resbuf* node = chain; node != nullptr; node = node->rbnext)
    {
        if (node->restype == AcDb::kDxfRegAppName)
        {
            if (node->resval.rstring == nullptr || node->resval.rstring[0] == 0)
                return false;
            continue;
        }
        if (node->restype < AcDb::kDxfXdAsciiString || node->restype > AcDb::kDxfXdMax)
            return false;
        // A code inside the range must also stand for a plain value, neither untyped nor a nested
        // chain.
        const VdResbufValueType type = vdResbufValueType(node->restype);
        if (type == VdResbufValueType::kNone || type == VdResbufValueType::kChain)
            return false;
    }
    return true;
}

// The caller gets a copy to release with acutRelRb. A null name copies the groups of all
// applications; a name without a group gives null.
resbuf* AcDbObject::xData(const ACHAR* regappName) const
{
    assertReadEnabled();
    const resbuf* chain = vdhost::DbObjectAccess::xdata(const_cast<AcDbObject*>(this));
    if (regappName == nullptr)
        return vdhost::copyResbufChain(chain);
    for (const resbuf* node = chain; node != nullptr;)
    {
        const int length = groupLength(node);
        if (vdhost::sameKey(node->resval.rstring, regappName))
            return vdhost::copyResbufNodes(node, length);
        node = skip(node, length);
    }
    return nullptr;
}

Acad::ErrorStatus AcDbObject::setXData(const resbuf* xdata)
{
    if (!isWriteEnabled())
    {
        assertWriteEnabled();
        return Acad::eNotOpenForWrite;
    }
    // Null changes nothing and is not a request to clear; a group is removed by passing its 1001
    // node without items.
    if (xdata == nullptr)
        return Acad::eOk;
    if (!vdhost::isXDataChain(xdata))
        return Acad::eInvalidInput;
    // The whole chain is checked before anything changes, so one unregistered name leaves the
    // stored data as it was. An object outside a database has no table to check against.
    if (isDatabaseResident())
    {
        for (const resbuf* node = xdata; node != nullptr; node = node->rbnext)
        {
            if (node->restype == AcDb::kDxfRegAppName && !isRegistered(database(), node->resval.rstring))
                return Acad::eInvalidInput;
        }
    }

    resbuf*& stored = vdhost::DbObjectAccess::xdata(this);
    // The merge works on copies, and the stored chain stays intact until the new one is complete.
    std::vector<XDataGroup> groups = splitGroups(stored);
    const std::vector<XDataGroup> changes = splitGroups(xdata);
    for (const XDataGroup& change : changes)
    {
        size_t at = groups.size();
        for (size_t i = 0; i < groups.size(); ++i)
        {
            if (vdhost::sameKey(groups[i].name.c_str(), change.name.c_str()))
            {
                at = i;
                break;
            }
        }
        // An application named twice in one chain: the later group wins.
        resbuf* replacement =
            change.chain->rbnext != nullptr ? vdhost::copyResbufChain(change.chain) : nullptr;
        // A group with items replaces the old one in its place or is appended; a lone 1001 node
        // removes the old one or does nothing. With APP1 and APP2 stored, a lone 1001 for APP1
        // plus items for APP3 leaves APP2, APP3.
        if (at < groups.size())
        {
            acutRelRb(groups[at].chain);
            if (replacement != nullptr)
                groups[at].chain = replacement;
            else
                groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(at));
        }
        else if (replacement != nullptr)
        {
            groups.push_back(XDataGroup{change.name, replacement});
        }
    }
    // The replacements are separate copies, so the groups stay valid after this release.
    for (const XDataGroup& change : changes)
        acutRelRb(change.chain);

    // Link the groups into one chain.
    resbuf* head = nullptr;
    // The tail moves to the last item of each group, since the next 1001 node must follow that
    // item.
    resbuf* tail = nullptr;
    for (XDataGroup& group : groups)
    {
        if (tail == nullptr)
            head = group.chain;
        else
            tail->rbnext = group.chain;
        tail = group.chain;
        while (tail->rbnext != nullptr)
            tail = tail->rbnext;
    }

    assertWriteEnabled();
    if (stored != nullptr)
        acutRelRb(stored);
    // The object now owns the linked nodes; head is null when the last group was removed.
    stored = head;
    vdhost::DbObjectAccess::notifyModifiedXData(this);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::createExtensionDictionary()
{
    if (!isDatabaseResident())
        return Acad::eNoDatabase;
    if (!isWriteEnabled())
    {
        assertWriteEnabled();
        return Acad::eNotOpenForWrite;
    }
    AcDbObjectId& extDict = vdhost::DbObjectAccess::extensionDictionary(this);
    // An erased dictionary counts as none, so a new one may take its place.
    if (!extDict.isNull() && !extDict.isErased())
        return Acad::eAlreadyInDb;

    AcDbDictionary* dictionary = new AcDbDictionary;
    AcDbObjectId id;
    const Acad::ErrorStatus es = database()->addAcDbObject(id, dictionary);
    if (es != Acad::eOk)
    {
        // The database did not take the dictionary over, so it is still ours to delete.
        delete dictionary;
        return es;
    }
    dictionary->setOwnerId(objectId());
    dictionary->close();
    assertWriteEnabled();
    // Stored last, so that a failed add leaves the old id in place.
    extDict = id;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::releaseExtensionDictionary()
{
    if (!isWriteEnabled())
    {
        assertWriteEnabled();
        return Acad::eNotOpenForWrite;
    }
    AcDbObjectId& extDict = vdhost::DbObjectAccess::extensionDictionary(this);
    if (extDict.isNull())
        return Acad::eOk;
    // With an erased dictionary only the id is left to clear; a live one must be empty before it
    // is erased.
    if (!extDict.isErased())
    {
        AcDbDictionary* dictionary = nullptr;
        const Acad::ErrorStatus es = acdbOpenObject(dictionary, extDict, AcDb::kForWrite);
        if (es != Acad::eOk)
            return es;
        if (dictionary->numEntries() != 0)
        {
            dictionary->close();
            return Acad::eContainerNotEmpty;
        }
        dictionary->erase();
        dictionary->close();
    }
    assertWriteEnabled();
    extDict = AcDbObjectId::kNull;
    return Acad::eOk;
}
