// The run-time dictionary: case-insensitive keys (Latin and Cyrillic), stable ids, order of
// iteration, renaming, removal and ownership of the objects.

#include "rx/AcRxDictionary.h"
#include "rx/acrxRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace rxDictionaryTest
{
namespace
{
// An object that reports its destruction.
class Probe : public AcRxObject
{
public:
    explicit Probe(int* destroyed = nullptr) : m_destroyed(destroyed) {}
    ~Probe() override
    {
        if (m_destroyed != nullptr)
            ++*m_destroyed;
    }

private:
    int* m_destroyed;
};

// Keys in the order an iterator gives them.
std::vector<std::wstring> keysOf(const AcRxDictionary& dictionary)
{
    std::vector<std::wstring> keys;
    std::unique_ptr<AcRxDictionaryIterator> it(dictionary.newIterator());
    for (; !it->done(); it->next())
    {
        EXPECT_EQ(it->object(), dictionary.at(it->key()));
        EXPECT_EQ(it->getObject(), dictionary.at(it->id()));
        keys.emplace_back(it->key());
    }
    return keys;
}

using Keys = std::vector<std::wstring>;
} // namespace

TEST(RxDictionaryTest, KeysCompareWithoutCase)
{
    struct Case
    {
        const wchar_t* stored;
        const wchar_t* asked;
        bool found;
    };
    const Case cases[] = {
        {L"Layer", L"LAYER", true},
        {L"Layer", L"layer", true},
        {L"Layer", L"Layers", false},
        {L"Трасса", L"ТРАССА", true},
        {L"Трасса", L"трасса", true},
        {L"Ёлка", L"ёЛКА", true},
        {L"Трасса", L"Трассы", false},
        // Latin and Cyrillic letters that look alike are different keys.
        {L"Cop", L"Сор", false},
        {L"VardinoService_Profile", L"vardinoservice_profile", true},
        {L"", L"", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << ", asked " << c.asked);
        AcRxDictionary dictionary;
        Probe object;
        dictionary.atPut(c.stored, &object);
        EXPECT_EQ(dictionary.has(c.asked), c.found);
        EXPECT_EQ(dictionary.at(c.asked), c.found ? &object : nullptr);
        // Putting under the other spelling replaces the entry or makes a second one.
        Probe other;
        EXPECT_EQ(dictionary.atPut(c.asked, &other), c.found ? &object : nullptr);
        EXPECT_EQ(dictionary.numEntries(), c.found ? 1u : 2u);
        // The key text is the one first given.
        EXPECT_EQ(keysOf(dictionary)[0], c.stored);
    }
}

TEST(RxDictionaryTest, IdsStayWithTheirEntries)
{
    AcRxDictionary dictionary;
    Probe a, b, c, d, a2;
    Adesk::UInt32 idA = 0, idB = 0, idC = 0, idD = 0, idA2 = 0;
    EXPECT_EQ(dictionary.atPut(L"a", &a, idA), nullptr);
    EXPECT_EQ(dictionary.atPut(L"b", &b, idB), nullptr);
    EXPECT_EQ(dictionary.atPut(L"c", &c, idC), nullptr);
    EXPECT_NE(idA, idB);
    EXPECT_NE(idB, idC);
    EXPECT_NE(idA, idC);

    EXPECT_EQ(dictionary.remove(L"B"), &b);
    EXPECT_EQ(dictionary.remove(L"b"), nullptr);
    EXPECT_FALSE(dictionary.has(idB));
    EXPECT_EQ(dictionary.at(idB), nullptr);
    EXPECT_EQ(dictionary.keyAt(idB), nullptr);

    // A new entry never takes a freed id; a replaced one keeps its own.
    EXPECT_EQ(dictionary.atPut(L"d", &d, idD), nullptr);
    EXPECT_NE(idD, idB);
    EXPECT_EQ(dictionary.atPut(L"A", &a2, idA2), &a);
    EXPECT_EQ(idA2, idA);

    const struct
    {
        Adesk::UInt32 id;
        const wchar_t* key;
        AcRxObject* object;
    } expected[] = {{idA, L"a", &a2}, {idC, L"c", &c}, {idD, L"d", &d}};
    for (const auto& e : expected)
    {
        EXPECT_TRUE(dictionary.has(e.id));
        EXPECT_EQ(dictionary.at(e.id), e.object);
        EXPECT_STREQ(dictionary.keyAt(e.id), e.key);
        EXPECT_EQ(dictionary.idAt(e.key), e.id);
    }
    EXPECT_EQ(dictionary.idAt(L"b"), AcRxDictionary::kNoId);
    EXPECT_EQ(dictionary.remove(idC), &c);
    EXPECT_EQ(dictionary.numEntries(), 2u);

    // Null keys and objects change nothing.
    Adesk::UInt32 untouched = 77;
    EXPECT_EQ(dictionary.atPut(nullptr, &c, untouched), nullptr);
    EXPECT_EQ(dictionary.atPut(L"e", nullptr, untouched), nullptr);
    EXPECT_EQ(untouched, 77u);
    EXPECT_FALSE(dictionary.has(static_cast<const ACHAR*>(nullptr)));
    EXPECT_EQ(dictionary.at(static_cast<const ACHAR*>(nullptr)), nullptr);
    EXPECT_EQ(dictionary.numEntries(), 2u);
}

TEST(RxDictionaryTest, IterationOrder)
{
    Probe objects[5];
    AcRxDictionary unsorted;
    AcRxDictionary sorted(true);
    const wchar_t* keys[] = {L"beta", L"Alpha", L"гамма", L"Delta", L"Бета"};
    for (int i = 0; i < 5; ++i)
    {
        unsorted.atPut(keys[i], &objects[i]);
        sorted.atPut(keys[i], &objects[i]);
    }
    EXPECT_FALSE(unsorted.isSorted());
    EXPECT_TRUE(sorted.isSorted());
    EXPECT_EQ(keysOf(unsorted), (Keys{L"beta", L"Alpha", L"гамма", L"Delta", L"Бета"}));
    // Ordinal order of the lower-cased keys: Latin before Cyrillic, case ignored.
    EXPECT_EQ(keysOf(sorted), (Keys{L"Alpha", L"beta", L"Delta", L"Бета", L"гамма"}));

    // Replacing keeps the place; removing and adding again moves to the end.
    unsorted.atPut(L"ALPHA", &objects[0]);
    unsorted.remove(L"beta");
    unsorted.atPut(L"beta", &objects[1]);
    EXPECT_EQ(keysOf(unsorted), (Keys{L"Alpha", L"гамма", L"Delta", L"Бета", L"beta"}));

    // Entries removed while an iterator runs are passed over; new ones are not visited.
    std::unique_ptr<AcRxDictionaryIterator> it(unsorted.newIterator());
    ASSERT_FALSE(it->done());
    EXPECT_STREQ(it->key(), L"Alpha");
    unsorted.remove(L"гамма");
    unsorted.remove(L"Delta");
    Probe late;
    unsorted.atPut(L"late", &late);
    Keys seen;
    while (it->next())
        seen.emplace_back(it->key());
    EXPECT_EQ(seen, (Keys{L"Бета", L"beta"}));
    EXPECT_TRUE(it->done());
    EXPECT_FALSE(it->next());
    EXPECT_EQ(it->key(), nullptr);
    EXPECT_EQ(it->object(), nullptr);
    EXPECT_EQ(it->id(), AcRxDictionary::kNoId);

    AcRxDictionary empty;
    std::unique_ptr<AcRxDictionaryIterator> none(empty.newIterator());
    EXPECT_TRUE(none->done());
}

TEST(RxDictionaryTest, ResetKeyRenamesInPlace)
{
    AcRxDictionary dictionary;
    Probe a, b;
    Adesk::UInt32 idA = 0;
    dictionary.atPut(L"first", &a, idA);
    dictionary.atPut(L"second", &b);

    EXPECT_TRUE(dictionary.resetKey(L"FIRST", L"Первый"));
    EXPECT_FALSE(dictionary.has(L"first"));
    EXPECT_EQ(dictionary.at(L"ПЕРВЫЙ"), &a);
    EXPECT_EQ(dictionary.idAt(L"первый"), idA);
    EXPECT_EQ(keysOf(dictionary), (Keys{L"Первый", L"second"}));

    // A change of case only is a rename of the same entry.
    EXPECT_TRUE(dictionary.resetKey(L"second", L"SECOND"));
    EXPECT_EQ(keysOf(dictionary), (Keys{L"Первый", L"SECOND"}));

    // A key of another entry, or a missing old key, is refused.
    EXPECT_FALSE(dictionary.resetKey(L"second", L"первый"));
    EXPECT_FALSE(dictionary.resetKey(L"third", L"fourth"));
    EXPECT_FALSE(dictionary.resetKey(nullptr, L"x"));
    EXPECT_EQ(keysOf(dictionary), (Keys{L"Первый", L"SECOND"}));
    EXPECT_EQ(dictionary.at(L"second"), &b);
}

TEST(RxDictionaryTest, OwnershipOfObjects)
{
    int destroyed = 0;
    {
        AcRxDictionary borrowing;
        Probe kept(&destroyed);
        borrowing.atPut(L"kept", &kept);
        EXPECT_FALSE(borrowing.deletesObjects());
    }
    // Only the stack object's own destruction.
    EXPECT_EQ(destroyed, 1);

    destroyed = 0;
    auto* removed = new Probe(&destroyed);
    auto* replaced = new Probe(&destroyed);
    {
        AcRxDictionary owning(false, true);
        EXPECT_TRUE(owning.deletesObjects());
        auto* shared = new Probe(&destroyed);
        owning.atPut(L"one", shared);
        owning.atPut(L"two", shared);
        owning.atPut(L"removed", removed);
        owning.atPut(L"three", replaced);
        EXPECT_EQ(owning.atPut(L"three", new Probe(&destroyed)), replaced);
        EXPECT_EQ(owning.remove(L"removed"), removed);
        EXPECT_EQ(destroyed, 0);
    }
    // The object under two keys once, and the replacement; not the two handed back.
    EXPECT_EQ(destroyed, 2);
    delete removed;
    delete replaced;
    EXPECT_EQ(destroyed, 4);
}

TEST(RxDictionaryTest, IsARunTimeObject)
{
    AcRxDictionary dictionary;
    EXPECT_EQ(dictionary.isA(), AcRxDictionary::desc());
    EXPECT_EQ(AcRxDictionary::cast(&dictionary), &dictionary);
    Probe probe;
    EXPECT_EQ(AcRxDictionary::cast(&probe), nullptr);
    std::unique_ptr<AcRxObject> made(AcRxDictionary::desc()->create());
    ASSERT_NE(AcRxDictionary::cast(made.get()), nullptr);
    EXPECT_EQ(AcRxDictionary::cast(made.get())->numEntries(), 0u);
}
} // namespace rxDictionaryTest
