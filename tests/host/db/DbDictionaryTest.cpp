/*
 * Checks AcDbDictionary from the folding of its keys up to undo: lookup in either case, insertion
 * order, replacing, removing, refused calls, cascading erase, and DWG and DXF filing. Most tests
 * add an ownerless dictionary to the fixture's database, fill it with small closed xrecords and
 * then follow those by object id. The ids stay usable after an erase, which is how the tests ask
 * about objects that a lookup no longer finds. Objects come out of the helpers and of setAt open
 * for write, so they have to be closed before they are opened again.
 */
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbXrecord.h"
#include "db/DbDictionaryKey.h"
#include "db/DbUndo.h"
#include "db/DwgIdCollector.h"
#include "db/DwgMemoryFiler.h"
#include "db/DxfMemoryFiler.h"
#include "db/resbuf.h"
#include "rx/AcadErrorStatus.h"

#include "AbortRecorder.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace dbDictionaryTest
{
namespace
{
// A dictionary added to the database without an owner, open for write.
AcDbDictionary* addRootDictionary(AcDbDatabase& db)
{
    // Once added, the object belongs to the database: callers close it and do not delete it.
    auto* dictionary = new AcDbDictionary;
    AcDbObjectId id;
    EXPECT_EQ(db.addAcDbObject(id, dictionary), Acad::eOk);
    return dictionary;
}

// A new xrecord (optionally holding one 90 value) under key, closed again.
AcDbObjectId putXrecord(AcDbDictionary* dictionary, const ACHAR* key, int value = 0)
{
    auto* record = new AcDbXrecord;
    // The closing 0 ends the argument list. With no value given the record holds a 90 item of 0.
    // The chain remains the caller's and is freed as soon as the record has been set from it.
    resbuf* chain = acutBuildList(90, value, 0);
    EXPECT_EQ(record->setFromRbChain(*chain), Acad::eOk);
    acutRelRb(chain);
    AcDbObjectId id;
    // Makes the record database resident with the dictionary as its owner and leaves it open for
    // write. Without the close below, later opens by id would find it still in use.
    EXPECT_EQ(dictionary->setAt(key, record, id), Acad::eOk);
    EXPECT_TRUE(record->isWriteEnabled());
    record->close();
    return id;
}

// Shows what an iteration sees: stored spelling, order of entries, erased ones left out. The
// iterator from newIterator is the caller's to delete.
std::vector<std::wstring> keysInOrder(const AcDbDictionary* dictionary)
{
    std::vector<std::wstring> keys;
    AcDbDictionaryIterator* it = dictionary->newIterator();
    for (; !it->done(); it->next())
        keys.emplace_back(it->name());
    delete it;
    return keys;
}

AcDbObjectId ownerOf(AcDbObjectId id)
{
    AcDbObject* object = nullptr;
    // The last argument also opens erased objects, since some tests ask for the owner of an entry
    // they have erased.
    EXPECT_EQ(acdbOpenAcDbObject(object, id, AcDb::kForRead, true), Acad::eOk);
    const AcDbObjectId owner = object != nullptr ? object->ownerId() : AcDbObjectId();
    if (object != nullptr)
        object->close();
    return owner;
}

// With erasing false it brings the object back, which works only because the open accepts erased
// objects. A failed open is returned as it is, with nothing to close.
Acad::ErrorStatus eraseById(AcDbObjectId id, bool erasing = true)
{
    AcDbObject* object = nullptr;
    Acad::ErrorStatus es = acdbOpenAcDbObject(object, id, AcDb::kForWrite, true);
    if (es != Acad::eOk)
        return es;
    es = object->erase(erasing);
    object->close();
    return es;
}

TEST(DbDictionaryKey, FoldsLatinGreekAndCyrillic)
{
    struct Case
    {
        const wchar_t* a;
        const wchar_t* b;
        bool same;
    };
    // Greek and Cyrillic letters fold like Latin ones, a null key equals the empty one, and
    // letters that merely look alike in two alphabets stay different.
    const Case cases[] = {
        {L"Настройки", L"НАСТРОЙКИ", true},
        {L"ёлка", L"ЁЛКА", true},
        {L"Σχέδιο", L"ΣΧΈΔΙΟ", true},
        {L"Layer-Ä", L"LAYER-ä", true},
        {L"Настройки", L"Настройка", false},
        {L"abc", L"abcd", false},
        {L"", nullptr, true},
        {L"e", L"е", false}, // Latin e against Cyrillic е
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(vdhost::sameKey(c.a, c.b), c.same) << c.a;
        EXPECT_EQ(vdhost::compareKeys(c.a, c.b) == 0, c.same) << c.a;
        if (c.same)
        {
            // Keys that compare equal must hash alike, or a hashed lookup would miss them. Nothing
            // is asked of different keys, which may share a hash.
            EXPECT_EQ(vdhost::keyHash(c.a), vdhost::keyHash(c.b)) << c.a;
        }
    }
    // With case set aside the third letters decide, and В comes before Г.
    EXPECT_LT(vdhost::compareKeys(L"АБВ", L"абг"), 0);
}

class DbDictionaryTest : public ::testing::Test
{
protected:
    // The false asks for no default drawing; the tests bring their own dictionaries.
    AcDbDatabase db{false};
};

TEST_F(DbDictionaryTest, CyrillicKeysAreFoundInEitherCaseAndKeepTheirStoredCase)
{
    AcDbDictionary* dictionary = addRootDictionary(db);
    const AcDbObjectId settings = putXrecord(dictionary, L"Настройки");
    const AcDbObjectId greek = putXrecord(dictionary, L"Σχέδιο");

    for (const wchar_t* asked : {L"Настройки", L"НАСТРОЙКИ", L"настройки", L"нАСТРОЙКИ"})
    {
        AcDbObjectId id;
        EXPECT_EQ(dictionary->getAt(asked, id), Acad::eOk) << asked;
        EXPECT_EQ(id, settings) << asked;
        EXPECT_TRUE(dictionary->has(asked)) << asked;
    }
    AcDbObjectId id;
    EXPECT_EQ(dictionary->getAt(L"σχέδιο", id), Acad::eOk);
    EXPECT_EQ(id, greek);
    // The last letter differs, not its case. The id still held the Greek entry from the lookup
    // before, so the null id below shows that a failed getAt clears it.
    EXPECT_EQ(dictionary->getAt(L"Настройка", id), Acad::eKeyNotFound);
    EXPECT_TRUE(id.isNull());

    // nameAt allocates the string, and the caller frees it with acutDelString. It returns the
    // spelling given to setAt, not a folded one.
    ACHAR* name = nullptr;
    ASSERT_EQ(dictionary->nameAt(settings, name), Acad::eOk);
    EXPECT_EQ(std::wstring(name), L"Настройки");
    acutDelString(name);

    // Setting under the other case replaces the same entry.
    const AcDbObjectId replacement = putXrecord(dictionary, L"НАСТРОЙКИ");
    // The count stays at two: the old record is erased, and the new one takes its place in the
    // order along with the new spelling.
    EXPECT_EQ(dictionary->numEntries(), 2u);
    EXPECT_TRUE(settings.isErased());
    EXPECT_EQ(keysInOrder(dictionary), (std::vector<std::wstring>{L"НАСТРОЙКИ", L"Σχέδιο"}));
    EXPECT_EQ(dictionary->getAt(L"настройки", id), Acad::eOk);
    EXPECT_EQ(id, replacement);
    dictionary->close();
}

TEST_F(DbDictionaryTest, IterationFollowsInsertionOrderAndSkipsErasedEntries)
{
    AcDbDictionary* dictionary = addRootDictionary(db);
    // The order is neither alphabetical nor grouped by alphabet, so sorted iteration would fail.
    // The Latin A and the Cyrillic а are separate keys, otherwise the second would replace the
    // first.
    const std::vector<std::wstring> keys = {L"b", L"A", L"Я", L"c", L"а", L"B2"};
    std::vector<AcDbObjectId> ids;
    for (const std::wstring& key : keys)
        ids.push_back(putXrecord(dictionary, key.c_str()));
    EXPECT_EQ(keysInOrder(dictionary), keys);
    EXPECT_EQ(dictionary->numEntries(), 6u);

    // Erased entries are neither found nor walked, but the entry stays until removed.
    ASSERT_EQ(eraseById(ids[0]), Acad::eOk);
    ASSERT_EQ(eraseById(ids[3]), Acad::eOk);
    EXPECT_EQ(keysInOrder(dictionary), (std::vector<std::wstring>{L"A", L"Я", L"а", L"B2"}));
    EXPECT_EQ(dictionary->numEntries(), 4u);
    EXPECT_FALSE(dictionary->has(L"b"));
    EXPECT_FALSE(dictionary->has(ids[0]));
    AcDbObjectId id;
    EXPECT_EQ(dictionary->getAt(L"B", id), Acad::eKeyNotFound);

    // The iterator opens entries and can be positioned on one.
    AcDbDictionaryIterator* it = dictionary->newIterator();
    // Positions on the Cyrillic а, the last entry but one, so a single step reaches B2 and the
    // next one the end.
    ASSERT_TRUE(it->setPosition(ids[4]));
    EXPECT_EQ(std::wstring(it->name()), L"а");
    AcDbObject* object = nullptr;
    // The entry comes back open in the mode asked for and needs its own close, apart from the
    // iterator's delete.
    ASSERT_EQ(it->getObject(object, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(object->objectId(), ids[4]);
    EXPECT_EQ(object->ownerId(), dictionary->objectId());
    object->close();
    EXPECT_TRUE(it->next());
    EXPECT_EQ(it->objectId(), ids[5]);
    // next answers false when the step leaves the last entry. From then on done holds, and
    // getObject reports eInvalidIndex instead of opening something.
    EXPECT_FALSE(it->next());
    EXPECT_TRUE(it->done());
    EXPECT_EQ(it->getObject(object, AcDb::kForRead), Acad::eInvalidIndex);
    EXPECT_FALSE(it->setPosition(AcDbObjectId()));
    delete it;

    // Unerasing brings the entry back in its place.
    ASSERT_EQ(eraseById(ids[0], false), Acad::eOk);
    EXPECT_EQ(keysInOrder(dictionary).front(), L"b");
    dictionary->close();
}

TEST_F(DbDictionaryTest, SetAtReplacesAndErasesWhileRemoveKeepsTheObject)
{
    AcDbDictionary* dictionary = addRootDictionary(db);
    const AcDbObjectId first = putXrecord(dictionary, L"Objects", 1);
    const AcDbObjectId other = putXrecord(dictionary, L"Other", 2);
    EXPECT_EQ(ownerOf(first), dictionary->objectId());

    // The key differs in case only, so this replaces the first record: the old object is erased,
    // and the entry keeps its place before Other with the new spelling.
    const AcDbObjectId second = putXrecord(dictionary, L"objects", 3);
    EXPECT_NE(second, first);
    EXPECT_TRUE(first.isErased());
    EXPECT_FALSE(dictionary->has(first));
    EXPECT_EQ(keysInOrder(dictionary), (std::vector<std::wstring>{L"objects", L"Other"}));

    // Setting an entry's own object again changes nothing.
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(object, second, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId same;
    // Replacing normally erases the object that was there. Here that is the very object being set,
    // so it must be spared, and the spelling stays as it was too.
    EXPECT_EQ(dictionary->setAt(L"OBJECTS", object, same), Acad::eOk);
    EXPECT_EQ(same, second);
    // A resident object set under a second key moves there: an object has one key.
    EXPECT_EQ(dictionary->setAt(L"Moved", object, same), Acad::eOk);
    object->close();
    EXPECT_EQ(keysInOrder(dictionary), (std::vector<std::wstring>{L"Other", L"Moved"}));
    EXPECT_FALSE(second.isErased());

    AcDbObjectId removed;
    // Only the entry goes. The object stays alive in the database, but its owner is now null.
    EXPECT_EQ(dictionary->remove(L"OTHER", removed), Acad::eOk);
    EXPECT_EQ(removed, other);
    EXPECT_FALSE(other.isErased());
    EXPECT_TRUE(ownerOf(other).isNull());
    EXPECT_FALSE(dictionary->has(L"Other"));
    // Key and id forms agree that the entry is gone.
    EXPECT_EQ(dictionary->remove(L"Other"), Acad::eKeyNotFound);
    EXPECT_EQ(dictionary->remove(other), Acad::eKeyNotFound);
    EXPECT_EQ(dictionary->remove(second), Acad::eOk);
    EXPECT_EQ(dictionary->numEntries(), 0u);

    // An erased entry can still be removed (erase, then remove from the owner).
    const AcDbObjectId doomed = putXrecord(dictionary, L"Doomed");
    // Erasing hides the entry from lookup but leaves it in the dictionary, so remove has to search
    // erased entries as well. The object then loses its owner even though it is erased.
    ASSERT_EQ(eraseById(doomed), Acad::eOk);
    EXPECT_EQ(dictionary->remove(L"doomed"), Acad::eOk);
    EXPECT_TRUE(ownerOf(doomed).isNull());
    dictionary->close();
}

TEST_F(DbDictionaryTest, RenamingKeepsThePlaceAndRefusesATakenKey)
{
    AcDbDictionary* dictionary = addRootDictionary(db);
    const AcDbObjectId a = putXrecord(dictionary, L"Альфа");
    putXrecord(dictionary, L"Beta");
    // The old name is looked up without regard to case, as in getAt.
    EXPECT_TRUE(dictionary->setName(L"альфа", L"Гамма"));
    // Beta already holds this key in another case, so the rename is refused.
    EXPECT_FALSE(dictionary->setName(L"Гамма", L"BETA"));
    EXPECT_FALSE(dictionary->setName(L"Missing", L"Delta"));
    EXPECT_FALSE(dictionary->setName(L"Гамма", L""));
    // The check for a taken key must not count the entry being renamed, whose folded key is the
    // same.
    EXPECT_TRUE(dictionary->setName(L"Гамма", L"ГАММА")); // a change of case only
    EXPECT_EQ(keysInOrder(dictionary), (std::vector<std::wstring>{L"ГАММА", L"Beta"}));
    AcDbObjectId id;
    EXPECT_EQ(dictionary->getAt(L"гамма", id), Acad::eOk);
    EXPECT_EQ(id, a);
    EXPECT_FALSE(dictionary->has(L"Альфа"));
    dictionary->close();
}

TEST_F(DbDictionaryTest, StatusesOfBadCalls)
{
    AcDbDictionary* dictionary = addRootDictionary(db);
    putXrecord(dictionary, L"Present");
    AcDbObjectId id;
    EXPECT_EQ(dictionary->getAt(nullptr, id), Acad::eInvalidKey);
    EXPECT_EQ(dictionary->getAt(L"Absent", id), Acad::eKeyNotFound);
    // Starts as a meaningless pointer that is not null, so the null afterwards proves that a
    // failed getAt writes its output.
    AcDbObject* object = reinterpret_cast<AcDbObject*>(1);
    EXPECT_EQ(dictionary->getAt(L"Absent", object, AcDb::kForRead), Acad::eKeyNotFound);
    EXPECT_EQ(object, nullptr);

    auto* record = new AcDbXrecord;
    // The same record goes through each refused call. It must stay out of the database, since the
    // test still owns it and deletes it at the end.
    EXPECT_EQ(dictionary->setAt(nullptr, record, id), Acad::eInvalidKey);
    EXPECT_EQ(dictionary->setAt(L"", record, id), Acad::eInvalidKey);
    EXPECT_EQ(dictionary->setAt(L"Key", nullptr, id), Acad::eNullObjectPointer);
    EXPECT_FALSE(record->isDatabaseResident());

    // A resident object of another database.
    AcDbDatabase otherDb(false);
    // This one belongs to the other database once added, so it is closed and not deleted.
    auto* foreign = new AcDbXrecord;
    ASSERT_EQ(otherDb.addAcDbObject(foreign), Acad::eOk);
    EXPECT_EQ(dictionary->setAt(L"Key", foreign, id), Acad::eWrongDatabase);
    foreign->close();

    // A dictionary that is not in a database cannot take entries.
    AcDbDictionary loose;
    // setAt would have to make the record resident, and a dictionary without a database has none
    // to add it to.
    EXPECT_EQ(loose.setAt(L"Key", record, id), Acad::eNoDatabase);
    EXPECT_EQ(loose.numEntries(), 0u);
    delete record;

    // Nothing was added by the refused calls.
    EXPECT_EQ(keysInOrder(dictionary), (std::vector<std::wstring>{L"Present"}));
    dictionary->close();
}

TEST_F(DbDictionaryTest, ChangingADictionaryOpenForReadGoesThroughTheAbortHandler)
{
    AcDbDictionary* dictionary = addRootDictionary(db);
    const AcDbObjectId dictionaryId = dictionary->objectId();
    putXrecord(dictionary, L"Kept");
    dictionary->close();

    ASSERT_EQ(acdbOpenObject(dictionary, dictionaryId, AcDb::kForRead), Acad::eOk);
    // Set up after the preparations, so its messages come from the refused calls alone.
    AbortRecorder recorder;
    auto* record = new AcDbXrecord;
    AcDbObjectId id;
    // The refusal shows twice, as a returned status and as one message. The record was not taken
    // in, so the test deletes it.
    EXPECT_EQ(dictionary->setAt(L"New", record, id), Acad::eNotOpenForWrite);
    EXPECT_EQ(recorder.messages().size(), 1u);
    EXPECT_FALSE(record->isDatabaseResident());
    delete record;
    // Emptied so that the count of 1 below belongs to remove and not to setAt.
    recorder.clear();
    EXPECT_EQ(dictionary->remove(L"Kept"), Acad::eNotOpenForWrite);
    EXPECT_EQ(recorder.messages().size(), 1u);
    EXPECT_TRUE(dictionary->has(L"Kept"));
    dictionary->close();
}

TEST_F(DbDictionaryTest, ErasingCascadesToOwnedEntriesAndUneraseBringsThemBack)
{
    AcDbDictionary* root = addRootDictionary(db);
    const AcDbObjectId rootId = root->objectId();
    const AcDbObjectId a = putXrecord(root, L"A");
    auto* nested = new AcDbDictionary;
    AcDbObjectId nestedId;
    // setAt leaves the nested dictionary open for write, which the next line needs to add a record
    // one level down.
    ASSERT_EQ(root->setAt(L"Nested", nested, nestedId), Acad::eOk);
    const AcDbObjectId deep = putXrecord(nested, L"Deep");
    nested->close();
    // An entry whose owner is another object is not the dictionary's to erase.
    AcDbDictionary* stranger = addRootDictionary(db);
    const AcDbObjectId strangerId = stranger->objectId();
    const AcDbObjectId foreign = putXrecord(stranger, L"Foreign");
    stranger->close();
    AcDbObject* foreignObject = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(foreignObject, foreign, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId sharedId;
    // After setAt the owner is set back to the stranger, giving an entry that root lists but does
    // not own. The cascade must go by the owner, not by the list.
    ASSERT_EQ(root->setAt(L"Shared", foreignObject, sharedId), Acad::eOk);
    ASSERT_EQ(foreignObject->setOwnerId(strangerId), Acad::eOk);
    foreignObject->close();

    // One erase takes the owned record, the nested dictionary and the record inside it, while the
    // shared entry is left alone.
    ASSERT_EQ(root->erase(), Acad::eOk);
    root->close();
    EXPECT_TRUE(rootId.isErased());
    EXPECT_TRUE(a.isErased());
    EXPECT_TRUE(nestedId.isErased());
    EXPECT_TRUE(deep.isErased());
    EXPECT_FALSE(foreign.isErased());

    // Unerasing the root alone must reach down both levels again.
    ASSERT_EQ(eraseById(rootId, false), Acad::eOk);
    EXPECT_FALSE(a.isErased());
    EXPECT_FALSE(nestedId.isErased());
    EXPECT_FALSE(deep.isErased());
    ASSERT_EQ(acdbOpenObject(root, rootId, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(keysInOrder(root), (std::vector<std::wstring>{L"A", L"Nested", L"Shared"}));
    root->close();
}

// The settings store's walk: a path of dictionaries below the named objects dictionary ending
// in an xrecord; 22 for a missing name without create, 33 for a name of the wrong class.
Acad::ErrorStatus selectSection(AcDbDatabase& db, const std::vector<std::wstring>& path, bool create,
                                AcDbObjectId& keyId)
{
    // Cleared first, so a path that breaks off leaves a null id and not the one from an earlier
    // call.
    keyId = AcDbObjectId();
    AcDbDictionary* current = nullptr;
    // Adding an entry needs the dictionary open for write, so the mode follows create at each
    // level.
    Acad::ErrorStatus es = db.getNamedObjectsDictionary(current, create ? AcDb::kForWrite : AcDb::kForRead);
    if (es != Acad::eOk)
        return es;
    for (size_t i = 0; i < path.size(); ++i)
    {
        const bool last = i + 1 == path.size();
        const ACHAR* name = path[i].c_str();
        AcDbObject* next = nullptr;
        es = current->getAt(name, next, create ? AcDb::kForWrite : AcDb::kForRead);
        if (es == Acad::eKeyNotFound && create)
        {
            // Only the last name becomes an xrecord; the names before it become dictionaries. The
            // cast gives both branches of the conditional one type.
            next = last ? static_cast<AcDbObject*>(new AcDbXrecord) : new AcDbDictionary;
            AcDbObjectId added;
            // On success the database has the new object, still open for write, and the walk goes
            // on with it as if it had been found. On failure it was never added and is deleted
            // here.
            es = current->setAt(name, next, added);
            if (es != Acad::eOk)
                delete next;
        }
        if (es != Acad::eOk)
        {
            // next is not open on this path, so current is the only object to close.
            current->close();
            return es;
        }
        // The parent is closed before the walk descends, so no more than one level stays open.
        current->close();
        if (last)
        {
            const bool isRecord = AcDbXrecord::cast(next) != nullptr;
            // The id is set before the class decides the status: a path ending in a dictionary
            // fills keyId and still answers eInvalidKey.
            keyId = next->objectId();
            next->close();
            return isRecord ? Acad::eOk : Acad::eInvalidKey;
        }
        // An xrecord in the middle of a path casts to null. It was opened all the same, so it is
        // closed through next.
        current = AcDbDictionary::cast(next);
        if (current == nullptr)
        {
            next->close();
            return Acad::eInvalidKey;
        }
    }
    // Reached only with an empty path, since the last name returns from inside the loop. The
    // answer is then eOk with a null id.
    current->close();
    return Acad::eOk;
}

TEST(DbDictionarySettings, PathsBelowTheNamedObjectsDictionary)
{
    AcDbDatabase db;
    AcDbObjectId key;
    // The first name is already missing, and without create nothing is added.
    EXPECT_EQ(selectSection(db, {L"Vardino", L"Common"}, false, key), Acad::eKeyNotFound);
    ASSERT_EQ(selectSection(db, {L"Vardino", L"Common"}, true, key), Acad::eOk);
    const AcDbObjectId common = key;

    // Write pairs into the xrecord: (1 name)(code value), ids as ADS names.
    AcDbXrecord* record = nullptr;
    ASSERT_EQ(acdbOpenObject(record, common, AcDb::kForWrite), Acad::eOk);
    ads_name target;
    ASSERT_EQ(acdbGetAdsName(target, db.namedObjectsDictionaryId()), Acad::eOk);
    // Three pairs of a name under code 1 and its value, six items in all. The id goes in as an
    // ads_name under 340, and the final 0 only ends the list.
    resbuf* chain = acutBuildList(1, L"Width", 40, 2.5, 1, L"Count", 90, 7, 1, L"Root", 340, target, 0);
    ASSERT_EQ(record->setFromRbChain(*chain), Acad::eOk);
    acutRelRb(chain);
    record->close();

    // Lookups in another case find the same places; a second section lands beside the first.
    ASSERT_EQ(selectSection(db, {L"VARDINO", L"common"}, false, key), Acad::eOk);
    EXPECT_EQ(key, common);
    // Vardino is found again in lower case, so only Relief is new and the dictionary holds two
    // entries for the count below.
    ASSERT_EQ(selectSection(db, {L"vardino", L"Relief"}, true, key), Acad::eOk);
    EXPECT_NE(key, common);
    // A dictionary where an xrecord is expected and the reverse.
    EXPECT_EQ(selectSection(db, {L"Vardino"}, false, key), Acad::eInvalidKey);
    // Common is no longer the last name here, so it would have to be a dictionary and the walk
    // stops at it.
    EXPECT_EQ(selectSection(db, {L"Vardino", L"Common", L"Deeper"}, false, key), Acad::eInvalidKey);

    ASSERT_EQ(acdbOpenObject(record, common, AcDb::kForRead), Acad::eOk);
    resbuf* data = nullptr;
    // The chain is the caller's: it is read after the record is closed and released with
    // acutRelRb.
    ASSERT_EQ(record->rbChain(&data), Acad::eOk);
    record->close();
    ASSERT_NE(data, nullptr);
    // Five steps from the first item reach the sixth, the 340 that holds the id.
    const resbuf* root = data->rbnext->rbnext->rbnext->rbnext->rbnext;
    ASSERT_EQ(root->restype, 340);
    AcDbObjectId rootId;
    ASSERT_EQ(acdbGetObjectId(rootId, root->resval.rlname), Acad::eOk);
    EXPECT_EQ(rootId, db.namedObjectsDictionaryId());
    acutRelRb(data);

    // Clearing a section erases every entry in order while walking it.
    AcDbDictionary* nod = nullptr;
    ASSERT_EQ(db.getNamedObjectsDictionary(nod, AcDb::kForRead), Acad::eOk);
    AcDbObject* opened = nullptr;
    ASSERT_EQ(nod->getAt(L"Vardino", opened, AcDb::kForRead), Acad::eOk);
    // The named objects dictionary can be closed now, as the entry was opened in its own right and
    // stays open.
    nod->close();
    AcDbDictionary* vardino = AcDbDictionary::cast(opened);
    ASSERT_NE(vardino, nullptr);
    AcDbDictionaryIterator* it = vardino->newIterator();
    int erased = 0;
    for (; !it->done(); it->next())
    {
        AcDbObject* entry = nullptr;
        // The entry is opened for write while its dictionary is open only for read: erasing an
        // entry does not modify the dictionary. The iterator must still be able to step on from an
        // entry that has just been erased.
        ASSERT_EQ(it->getObject(entry, AcDb::kForWrite), Acad::eOk);
        EXPECT_EQ(entry->erase(), Acad::eOk);
        entry->close();
        ++erased;
    }
    delete it;
    // The entries are Common and Relief. A walk that lost its place after an erase would count
    // fewer.
    EXPECT_EQ(erased, 2);
    EXPECT_EQ(vardino->numEntries(), 0u);
    vardino->close();
}

// The keys of a dictionary's entries in order, erased ones included, through nameAt.
std::vector<std::wstring> entryKeys(const AcDbDictionary& dictionary, const std::vector<AcDbObjectId>& ids)
{
    // The result follows the order of ids and not that of the dictionary, so it tells which
    // entries exist; keysInOrder checks the order.
    std::vector<std::wstring> keys;
    for (const AcDbObjectId& id : ids)
    {
        ACHAR* name = nullptr;
        if (dictionary.nameAt(id, name) == Acad::eOk)
        {
            keys.emplace_back(name);
            acutDelString(name);
        }
    }
    return keys;
}

TEST_F(DbDictionaryTest, FilingRoundTripsEntriesInOrder)
{
    AcDbDictionary* dictionary = addRootDictionary(db);
    const AcDbObjectId a = putXrecord(dictionary, L"Первый");
    const AcDbObjectId b = putXrecord(dictionary, L"second");
    const AcDbObjectId c = putXrecord(dictionary, L"Third");
    dictionary->setMergeStyle(AcDb::kDrcMangleName);
    // With the middle entry erased, the two filer types below must give different results.
    ASSERT_EQ(eraseById(b), Acad::eOk);

    // A copy filer keeps erased entries (undo and copies need them); a drawing file does not.
    struct Case
    {
        AcDb::FilerType type;
        AcDbDatabase* filerDb;
        std::vector<std::wstring> keys;
    };
    const Case cases[] = {{AcDb::kCopyFiler, nullptr, {L"Первый", L"second", L"Third"}},
                          {AcDb::kFileFiler, &db, {L"Первый", L"Third"}}};
    for (const Case& entry : cases)
    {
        vdhost::DwgMemoryFiler filer(entry.type, entry.filerDb);
        ASSERT_EQ(dictionary->dwgOutFields(&filer), Acad::eOk);
        filer.rewind();
        // Not in a database, yet it can be filled from a stream and searched.
        AcDbDictionary copy;
        ASSERT_EQ(copy.dwgInFields(&filer), Acad::eOk);
        // The reader must take exactly what the writer put out, or data filed after it would be
        // read from the wrong place.
        EXPECT_TRUE(filer.atEnd());
        EXPECT_EQ(copy.mergeStyle(), AcDb::kDrcMangleName);
        // Asks by id, which also shows the erased entry where it was filed. The iteration below
        // gives the same two keys for both filers.
        EXPECT_EQ(entryKeys(copy, {a, b, c}), entry.keys) << entry.type;
        EXPECT_EQ(keysInOrder(&copy), (std::vector<std::wstring>{L"Первый", L"Third"}));
        AcDbObjectId id;
        // The other case shows that lookup by folded key works on entries that were read and not
        // set.
        EXPECT_EQ(copy.getAt(L"THIRD", id), Acad::eOk);
        EXPECT_EQ(id, c);
    }
    dictionary->close();
}

TEST_F(DbDictionaryTest, DamagedOrNewerStreamsLeaveTheDictionaryAsItWas)
{
    AcDbDictionary* dictionary = addRootDictionary(db);
    const AcDbObjectId one = putXrecord(dictionary, L"One");
    const AcDbObjectId two = putXrecord(dictionary, L"Two");
    vdhost::DwgMemoryFiler filer(AcDb::kCopyFiler);
    ASSERT_EQ(dictionary->dwgOutFields(&filer), Acad::eOk);
    dictionary->close();
    // Copied out because setBytes replaces the filer's content in the loop.
    const std::vector<std::uint8_t> whole = filer.bytes();

    AcDbDictionary target;
    filer.rewind();
    // Fills the target with good content first; the failed reads below must leave exactly this
    // behind.
    ASSERT_EQ(target.dwgInFields(&filer), Acad::eOk);
    const std::vector<std::wstring> expected = {L"One", L"Two"};
    // Cuts the stream at each possible length, so the end falls inside every field once. A reader
    // that changed its entries while reading would show a partial list at some length.
    for (size_t length = 0; length < whole.size(); ++length)
    {
        filer.setBytes(whole.data(), length);
        EXPECT_NE(target.dwgInFields(&filer), Acad::eOk) << length;
        EXPECT_EQ(entryKeys(target, {one, two}), expected) << length;
    }

    // A version beyond the one this code writes: 301, nothing read.
    vdhost::DwgMemoryFiler newer(AcDb::kCopyFiler);
    AcDbDictionary empty;
    // The qualified call writes the part of the base object only, so the fields after it can be
    // made up by hand.
    ASSERT_EQ(empty.AcDbObject::dwgOutFields(&newer), Acad::eOk);
    // The current layout has version 1, so 2 stands for a later one.
    newer.writeUInt32(2);
    newer.writeInt16(0);
    newer.rewind();
    EXPECT_EQ(target.dwgInFields(&newer), Acad::eMakeMeProxy);
    EXPECT_EQ(entryKeys(target, {one, two}), expected);
}

// A stream that repeats a key (in any case) or has an empty one is damaged: read as it stands
// it gave a dictionary whose lookup found one entry and whose iteration showed both.
TEST_F(DbDictionaryTest, StreamsWithARepeatedOrEmptyKeyAreRefused)
{
    AcDbDictionary* dictionary = addRootDictionary(db);
    const AcDbObjectId one = putXrecord(dictionary, L"One");
    const AcDbObjectId two = putXrecord(dictionary, L"Two");
    dictionary->close();
    AcDbDictionary target;
    {
        vdhost::DwgMemoryFiler filer(AcDb::kCopyFiler);
        AcDbDictionary* source = nullptr;
        ASSERT_EQ(acdbOpenObject(source, dictionary->objectId(), AcDb::kForRead), Acad::eOk);
        ASSERT_EQ(source->dwgOutFields(&filer), Acad::eOk);
        source->close();
        filer.rewind();
        ASSERT_EQ(target.dwgInFields(&filer), Acad::eOk);
    }
    const std::vector<std::wstring> expected = {L"One", L"Two"};

    // The repeats differ only in case, and in the second row they are not neighbours. The last row
    // puts the empty key behind a good one.
    const std::vector<std::vector<std::wstring>> damaged = {
        {L"Key", L"KEY"}, {L"Ключ", L"x", L"кЛЮЧ"}, {L"Σ", L"σ"}, {L""}, {L"a", L""}};
    for (const std::vector<std::wstring>& keys : damaged)
    {
        // The layout: the object part, version 1, merge style, treat-as-hard, count, entries.
        vdhost::DwgMemoryFiler filer(AcDb::kCopyFiler);
        AcDbDictionary empty;
        ASSERT_EQ(empty.AcDbObject::dwgOutFields(&filer), Acad::eOk);
        filer.writeUInt32(1);
        filer.writeInt16(AcDb::kDrcIgnore);
        filer.writeBoolean(false);
        filer.writeUInt32(static_cast<Adesk::UInt32>(keys.size()));
        for (const std::wstring& key : keys)
        {
            filer.writeString(key.c_str());
            // Each entry gets the same id, which is not what the reader objects to here: the keys
            // alone make the stream bad.
            filer.writeSoftOwnershipId(one);
        }
        filer.rewind();
        // DWG reports these streams as eFilerError and DXF as eDuplicateKey, for the empty key as
        // well. Either way the target keeps its two entries.
        EXPECT_EQ(target.dwgInFields(&filer), Acad::eFilerError) << keys.size();
        EXPECT_EQ(entryKeys(target, {one, two}), expected);

        vdhost::DxfMemoryFiler dxf;
        ASSERT_EQ(empty.AcDbObject::dxfOutFields(&dxf), Acad::eOk);
        dxf.writeString(AcDb::kDxfSubclass, L"AcDbDictionary");
        for (const std::wstring& key : keys)
        {
            // Each entry is a key under code 3 followed by its id, the same pairing that
            // dxfOutFields writes.
            dxf.writeString(static_cast<AcDb::DxfCode>(3), key.c_str());
            dxf.writeObjectId(AcDb::kDxfSoftOwnershipId, two);
        }
        dxf.rewind();
        EXPECT_EQ(target.dxfInFields(&dxf), Acad::eDuplicateKey) << keys.size();
        EXPECT_EQ(entryKeys(target, {one, two}), expected);
    }
}

TEST_F(DbDictionaryTest, EntriesAreHardReferencesOnlyWhenTreatedAsHard)
{
    AcDbDictionary* dictionary = addRootDictionary(db);
    const AcDbObjectId entry = putXrecord(dictionary, L"Entry");
    AcDbObjectIdArray one;
    one.append(entry);
    // Starts at 99 so that the 0 must have been written by the call.
    Adesk::UInt32 count = 99;
    ASSERT_EQ(db.countHardReferences(one, &count), Acad::eOk);
    EXPECT_EQ(count, 0u);

    // Switches the entries from soft to hard ownership. That changes the kind of id the dictionary
    // files, which is what the collector sees and what the count goes by.
    dictionary->setTreatElementsAsHard(true);
    vdhost::DwgIdCollector collector(&db);
    ASSERT_EQ(dictionary->dwgOutFields(&collector), Acad::eOk);
    bool found = false;
    for (const vdhost::DwgIdCollector::Reference& reference : collector.references())
    {
        if (reference.id == entry)
        {
            found = true;
            EXPECT_EQ(reference.kind, vdhost::DwgIdCollector::Kind::kHardOwnership);
        }
    }
    EXPECT_TRUE(found);
    dictionary->close();
    // The same single entry now counts, while the setting was the only thing changed.
    ASSERT_EQ(db.countHardReferences(one, &count), Acad::eOk);
    EXPECT_EQ(count, 1u);
}

TEST_F(DbDictionaryTest, DxfFilingWritesKeysAndOwnershipIdsAndReadsThemBack)
{
    AcDbDictionary* dictionary = addRootDictionary(db);
    const AcDbObjectId first = putXrecord(dictionary, L"Ключ");
    const AcDbObjectId second = putXrecord(dictionary, L"Key");
    vdhost::DxfMemoryFiler filer;
    ASSERT_EQ(dictionary->dxfOutFields(&filer), Acad::eOk);
    dictionary->close();

    // After the object part: 100 AcDbDictionary, 280 hard flag, 281 merge style, (3 key, 350 id)...
    std::vector<int> codes;
    // Items ahead of the subclass marker belong to the object part and are skipped. The marker
    // itself is kept, so the list starts with 100.
    bool afterMarker = false;
    for (const vdhost::DxfMemoryFiler::Item& item : filer.items())
    {
        if (item.code == AcDb::kDxfSubclass && item.text == L"AcDbDictionary")
            afterMarker = true;
        if (afterMarker)
            codes.push_back(item.code);
    }
    // Two entries give two pairs of 3 and 350 after the two flags.
    EXPECT_EQ(codes, (std::vector<int>{100, 280, 281, 3, 350, 3, 350}));

    filer.rewind();
    AcDbDictionary copy;
    ASSERT_EQ(copy.dxfInFields(&filer), Acad::eOk);
    EXPECT_EQ(entryKeys(copy, {first, second}), (std::vector<std::wstring>{L"Ключ", L"Key"}));
    AcDbObjectId id;
    EXPECT_EQ(copy.getAt(L"ключ", id), Acad::eOk);
    EXPECT_EQ(id, first);
}

TEST_F(DbDictionaryTest, UndoRestoresReplacedEntriesAndRemovesCreatedOnes)
{
    AcDbDictionary* dictionary = addRootDictionary(db);
    const AcDbObjectId dictionaryId = dictionary->objectId();
    // Both records are made before the undo group opens, so undoing the group must not touch their
    // creation.
    const AcDbObjectId original = putXrecord(dictionary, L"Objects");
    const AcDbObjectId kept = putXrecord(dictionary, L"Kept");
    dictionary->close();

    vdhost::beginUndoGroup(&db);
    ASSERT_EQ(acdbOpenObject(dictionary, dictionaryId, AcDb::kForWrite), Acad::eOk);
    // Replaces the original in another case, which erases it. With the added key and the removal,
    // the group holds one change of each sort.
    const AcDbObjectId replacement = putXrecord(dictionary, L"OBJECTS");
    const AcDbObjectId added = putXrecord(dictionary, L"Added");
    ASSERT_EQ(dictionary->remove(L"Kept"), Acad::eOk);
    dictionary->close();
    vdhost::endUndoGroup(&db);
    EXPECT_TRUE(original.isErased());

    // A single call takes back the whole group.
    ASSERT_EQ(vdhost::undoLastGroup(&db), Acad::eOk);
    EXPECT_FALSE(original.isErased());
    // Undoing a creation leaves the object erased, so its id can still be asked.
    EXPECT_TRUE(replacement.isErased());
    EXPECT_TRUE(added.isErased());
    // The removal had cleared the owner, and undo must restore that along with the entry.
    EXPECT_EQ(ownerOf(kept), dictionaryId);
    ASSERT_EQ(acdbOpenObject(dictionary, dictionaryId, AcDb::kForRead), Acad::eOk);
    // Spelling and order are back as well: the first key is Objects again, not OBJECTS.
    EXPECT_EQ(keysInOrder(dictionary), (std::vector<std::wstring>{L"Objects", L"Kept"}));
    AcDbObjectId id;
    EXPECT_EQ(dictionary->getAt(L"objects", id), Acad::eOk);
    EXPECT_EQ(id, original);
    dictionary->close();
}
TEST_F(DbDictionaryTest, UndoOfACascadedEraseUnerasesEveryEntryOnce)
{
    AcDbDictionary* root = addRootDictionary(db);
    const AcDbObjectId rootId = root->objectId();
    const AcDbObjectId a = putXrecord(root, L"A");
    auto* nested = new AcDbDictionary;
    AcDbObjectId nestedId;
    ASSERT_EQ(root->setAt(L"Nested", nested, nestedId), Acad::eOk);
    const AcDbObjectId deep = putXrecord(nested, L"Deep");
    nested->close();
    // Everything is closed before the group starts, since eraseById opens the root by id.
    root->close();

    vdhost::beginUndoGroup(&db);
    // The only erase called for; the other three come from the cascade and belong to the same
    // group.
    ASSERT_EQ(eraseById(rootId), Acad::eOk);
    vdhost::endUndoGroup(&db);
    for (const AcDbObjectId& id : {rootId, a, nestedId, deep})
        EXPECT_TRUE(id.isErased());

    // Unerasing the root brings its entries back by itself, so undo may meet an entry that has
    // already returned. Each must still end up alive and listed once.
    ASSERT_EQ(vdhost::undoLastGroup(&db), Acad::eOk);
    for (const AcDbObjectId& id : {rootId, a, nestedId, deep})
        EXPECT_FALSE(id.isErased());
    ASSERT_EQ(acdbOpenObject(root, rootId, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(keysInOrder(root), (std::vector<std::wstring>{L"A", L"Nested"}));
    root->close();

    // Redo has to run the cascade again down to the deepest record.
    ASSERT_EQ(vdhost::redoLastGroup(&db), Acad::eOk);
    for (const AcDbObjectId& id : {rootId, a, nestedId, deep})
        EXPECT_TRUE(id.isErased());
}
} // namespace
} // namespace dbDictionaryTest
