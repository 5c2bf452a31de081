// Feature data: the prototypes and anchors it owns, the six callbacks and how the queries pass
// their arguments and answers, and copies that own their own prototypes.

#include "VdStFeatureData.h"
#include "VdStValue.h"
#include "vdstValueFunctions.h"

#include "MfcThrows.h"

#include "ge/AcGePoint2d.h"
#include "ge/AcGeVector2d.h"
#include "mfc/COleVariant.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <memory>

namespace vdStFeatureDataTest
{
namespace
{
// Checks a feature data object on its own: its lists of value prototypes and anchors, the
// callbacks it stores, the queries that forward to them, and its copies. The callbacks are plain
// functions without a context argument, so they leave what they received in the global g_calls,
// and a test that reads this record resets it first. The value, station and direction callbacks
// return different codes, so an answer shows which of them gave it. The styles module is loaded
// once for the whole suite.
class VdStFeatureDataTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(acrxLoadModule(L"VdStyles10.dbx", false)); }
    static void TearDownTestSuite() { vdhost::unloadAllModules(); }
};

// What the callbacks below were called with.
struct Calls
{
    unsigned long anchor = 0;
    const VdRsLabelEntity* component = nullptr;
    CString name;
    const VdStValue* format = nullptr;
    VdSt::ValueType type = VdSt::kValueInteger;
    // Counters instead of flags, so a test can tell a callback that was skipped from one that was
    // called again.
    int direction = 0;
    int directionOnLocation = 0;
};
Calls g_calls;

// Both outputs depend on the anchor: 12 sets the point to (24, 5) and answers 7, while 13 sets
// (26, 5) and answers 0, which shows a zero answer passed on from a registered callback.
int locationAt(unsigned long anchor, AcGePoint2d& point, const VdRsLabelEntity* component)
{
    g_calls.anchor = anchor;
    g_calls.component = component;
    point.set(anchor * 2.0, 5.0);
    return anchor == 13 ? 0 : 7;
}

int valueOf(const CString& name, COleVariant& value, const VdStValue* format)
{
    g_calls.name = name;
    g_calls.format = format;
    value = COleVariant(2.5);
    return 3;
}

int stationDataOf(const CString& name, VdSt::ValueType type, COleVariant& value)
{
    g_calls.name = name;
    g_calls.type = type;
    value = COleVariant(7.0);
    return 5;
}

int directionOf(AcGeVector2d& direction)
{
    ++g_calls.direction;
    direction.set(3.0, 4.0);
    return 9;
}

// Puts the anchor into the y component, so anchor 41 gives (0, 41) and the vector itself proves
// which anchor arrived.
int directionAt(AcGeVector2d& direction, unsigned long anchor)
{
    ++g_calls.directionOnLocation;
    g_calls.anchor = anchor;
    direction.set(0.0, static_cast<double>(anchor));
    return 11;
}

// Pairs flag 1 with answer 0, the reverse of reversedUntouched, so a query that returned the
// answer instead of the flag would be caught.
int reversedSet(int& reversed)
{
    reversed = 1;
    return 0;
}

int reversedUntouched(int&)
{
    return 1;
}

// Makes a prototype with no format string given. The caller owns the result until it hands it to
// valueAppend or a unique_ptr.
VdStValue* value(VdSt::ValueType type, const wchar_t* name)
{
    return vdstDefaultValue(type, name, nullptr);
}

void registerAll(VdStFeatureData& data)
{
    data.setFeatureGetLocationFunc(locationAt);
    data.setFeatureGetValueFunc(valueOf);
    data.setFeatureGetStationDataFunc(stationDataOf);
    data.setFeatureGetDirectionFunc(directionOf);
    data.setFeatureGetDirectionOnLocationFunc(directionAt);
    data.setFeatureGetIsGraphReversedFunc(reversedSet);
}

// Compares the addresses of the stored functions, so it must list the same six as registerAll; a
// callback added to one belongs in the other.
bool allRegistered(const VdStFeatureData& data)
{
    return data.featureGetLocationFunc() == &locationAt && data.featureGetValueFunc() == &valueOf &&
           data.featureGetStationDataFunc() == &stationDataOf && data.featureGetDirectionFunc() == &directionOf &&
           data.featureGetDirectionOnLocationFunc() == &directionAt &&
           data.featureGetIsGraphReversedFunc() == &reversedSet;
}

TEST_F(VdStFeatureDataTest, ListsFillAndEmptyWhileTheCallbacksStay)
{
    VdStFeatureData data;
    EXPECT_EQ(data.valueCount(), 0);
    EXPECT_EQ(data.locationCount(), 0);
    EXPECT_EQ(data.featureGetLocationFunc(), nullptr);
    EXPECT_EQ(data.featureGetValueFunc(), nullptr);
    EXPECT_EQ(data.featureGetStationDataFunc(), nullptr);
    EXPECT_EQ(data.featureGetDirectionFunc(), nullptr);
    EXPECT_EQ(data.featureGetDirectionOnLocationFunc(), nullptr);
    EXPECT_EQ(data.featureGetIsGraphReversedFunc(), nullptr);

    registerAll(data);
    // Kept as a raw pointer only to compare addresses; after valueAppend the data object owns the
    // prototype, and the test never deletes it.
    VdStValue* first = value(VdSt::kValueDistance, L"Длина");
    data.valueAppend(first, 1);
    data.valueAppend(value(VdSt::kValueStation, L"Пикет"), 0);
    data.valueAppend(value(VdSt::kValueString, L"Длина"), 1);
    data.locationAppend(L"Начало", 20);
    data.locationAppend(L"Конец", 41);

    ASSERT_EQ(data.valueCount(), 3);
    EXPECT_EQ(data.valueAt(0), first);
    EXPECT_EQ(data.valueUseInEditor(1), 0);
    EXPECT_EQ(data.valueUseInEditor(2), 1);
    // The first of two prototypes of one name; names compare with their case.
    EXPECT_EQ(data.valueAt(CString(L"Длина")), first);
    EXPECT_EQ(data.valueAt(CString(L"Пикет"))->valueType(), VdSt::kValueStation);
    EXPECT_EQ(data.valueAt(CString(L"длина")), nullptr);
    EXPECT_EQ(data.valueAt(CString(L"Нет")), nullptr);
    ASSERT_EQ(data.locationCount(), 2);
    EXPECT_EQ(data.locationCaption(1), CString(L"Конец"));
    EXPECT_EQ(data.locationNumber(0), 20u);
    // Two anchors make 2 the first index past the end, and -1 is the first before the start.
    EXPECT_TRUE(throwsMfc<CInvalidArgException>([&] { data.locationCaption(2); }));
    EXPECT_TRUE(throwsMfc<CInvalidArgException>([&] { data.locationCaption(-1); }));

    // The pointer first is not used past this line, since the emptied list owned its prototype.
    data.removeAll();
    EXPECT_EQ(data.valueCount(), 0);
    EXPECT_EQ(data.locationCount(), 0);
    EXPECT_TRUE(allRegistered(data));

    data.setFeatureGetValueFunc(nullptr);
    EXPECT_EQ(data.featureGetValueFunc(), nullptr);
}

TEST_F(VdStFeatureDataTest, QueriesPassTheirArgumentsAndAnswersThrough)
{
    VdStFeatureData data;
    // Start values that the callbacks below do not produce, so an untouched output can be told
    // from a written one.
    AcGePoint2d point(-1, -1);
    COleVariant variant;
    AcGeVector2d direction(1, 0);
    // Without callbacks every query answers 0 and touches nothing.
    EXPECT_EQ(data.getLocation(12, point, nullptr), 0);
    EXPECT_EQ(data.getValue(L"Длина", variant, nullptr), 0);
    EXPECT_EQ(data.getStationData(L"Отметка", VdSt::kValueElevation, variant), 0);
    EXPECT_EQ(data.getFeatureDirection(direction, 4), 0);
    EXPECT_EQ(data.isGraphReversed(), 0);
    EXPECT_EQ(point, AcGePoint2d(-1, -1));
    EXPECT_EQ(direction, AcGeVector2d(1, 0));

    registerAll(data);
    g_calls = Calls();
    // Only the address matters: the callback stores the pointer for comparison and does not
    // dereference it.
    const auto* component = reinterpret_cast<const VdRsLabelEntity*>(&data);
    EXPECT_EQ(data.getLocation(12, point, component), 7);
    EXPECT_EQ(point, AcGePoint2d(24, 5));
    EXPECT_EQ(g_calls.component, component);
    EXPECT_EQ(data.getLocation(13, point, nullptr), 0);

    std::unique_ptr<VdStValue> format(value(VdSt::kValueStation, L"Пикет"));
    EXPECT_EQ(data.getValue(L"Пикет", variant, format.get()), 3);
    EXPECT_EQ(g_calls.name, CString(L"Пикет"));
    EXPECT_EQ(g_calls.format, format.get());
    EXPECT_EQ(variant.dblVal, 2.5);

    EXPECT_EQ(data.getStationData(L"Отметка", VdSt::kValueElevation, variant), 5);
    EXPECT_EQ(g_calls.name, CString(L"Отметка"));
    EXPECT_EQ(g_calls.type, VdSt::kValueElevation);
    EXPECT_EQ(variant.dblVal, 7.0);
}

// The direction on location wins over the plain direction, which is asked only without it; the
// reversed flag is what the callback leaves in a zeroed variable, whatever it answers.
TEST_F(VdStFeatureDataTest, DirectionAndReversedGraphFollowTheirCallbacks)
{
    VdStFeatureData data;
    g_calls = Calls();
    AcGeVector2d direction;
    data.setFeatureGetDirectionFunc(directionOf);
    EXPECT_EQ(data.getFeatureDirection(direction, 41), 9);
    EXPECT_EQ(direction, AcGeVector2d(3, 4));

    data.setFeatureGetDirectionOnLocationFunc(directionAt);
    EXPECT_EQ(data.getFeatureDirection(direction, 41), 11);
    EXPECT_EQ(direction, AcGeVector2d(0, 41));
    // Still 1 from the first query: the second went to directionAt alone and did not ask
    // directionOf as well.
    EXPECT_EQ(g_calls.direction, 1);
    EXPECT_EQ(g_calls.directionOnLocation, 1);

    // This callback answers 1 but leaves its argument alone, so the result is 0; reversedSet then
    // answers 0 but stores 1, so the result is 1.
    data.setFeatureGetIsGraphReversedFunc(reversedUntouched);
    EXPECT_EQ(data.isGraphReversed(), 0);
    data.setFeatureGetIsGraphReversedFunc(reversedSet);
    EXPECT_EQ(data.isGraphReversed(), 1);
}

TEST_F(VdStFeatureDataTest, CopiesOwnTheirPrototypesAndShareTheCallbacks)
{
    // On the heap, so that the source can be destroyed before its copies are read.
    auto source = std::make_unique<VdStFeatureData>();
    registerAll(*source);
    source->valueAppend(vdstDefaultValue(VdSt::kValueDistance, L"Длина", L"<[Длина(P3)]>"), 1);
    source->valueAppend(value(VdSt::kValueGrade, L"Уклон"), 0);
    source->locationAppend(L"Вершина", 21);

    VdStFeatureData target;
    // Old content in the target shows that assignment replaces the lists instead of appending to
    // them: the value count expected below is 2, not 3.
    target.valueAppend(value(VdSt::kValueInteger, L"Старое"), 1);
    target.locationAppend(L"Старое", 1);
    target = *source;
    VdStFeatureData constructed(*source);
    const VdStValue* sourceFirst = source->valueAt(0);
    // Taken while the prototype still exists, because the reset below leaves sourceFirst without
    // an object.
    const CString sourceFormat = sourceFirst->formatString();
    source.reset();

    for (const VdStFeatureData* copy : {&target, &constructed})
    {
        EXPECT_TRUE(allRegistered(*copy));
        ASSERT_EQ(copy->valueCount(), 2);
        EXPECT_NE(copy->valueAt(0), sourceFirst);
        // Read after the source is gone: the sanitizer catches a shared prototype.
        EXPECT_EQ(copy->valueAt(0)->formatString(), sourceFormat);
        EXPECT_EQ(copy->valueAt(1)->valueType(), VdSt::kValueGrade);
        EXPECT_EQ(copy->valueUseInEditor(0), 1);
        EXPECT_EQ(copy->valueUseInEditor(1), 0);
        ASSERT_EQ(copy->locationCount(), 1);
        EXPECT_EQ(copy->locationCaption(0), CString(L"Вершина"));
        EXPECT_EQ(copy->locationNumber(0), 21u);
    }
    // Assigns the object to itself; an assignment that emptied its lists before copying from the
    // source would end with 0 values.
    VdStFeatureData& alias = target;
    target = alias;
    EXPECT_EQ(target.valueCount(), 2);
}
} // namespace
} // namespace vdStFeatureDataTest
