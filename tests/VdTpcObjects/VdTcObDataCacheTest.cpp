// The rule and sign cache: a drawing's record with its defaults, the rules and signs copied at
// load with their linetype links, the options read from "Ostrand", the links kept both ways,
// loading on a miss, and the record of the object's own drawing.

#include "TopoTestSupport.h"

#include "VdDbRule.h"
#include "VdDbTrait.h"
#include "VdTcObDataCache.h"

#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbXrecord.h"
#include "db/resbuf.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"

#include <cmath>
#include <memory>

namespace vdTcObDataCacheTest
{
namespace
{
using vdTopoTest::addLinetype;
using vdTopoTest::addTopo;
using vdTopoTest::doubles;
using vdTopoTest::makeView;

constexpr double kPi = 3.141592653589793;

// Starts each test from a single new drawing that is also the working one, with a cache that holds
// no record until the test calls LoadData. GoogleTest builds a new fixture object per test, so
// nothing cached carries over from one test to the next.
class VdTcObDataCacheTest : public vdTopoTest::ModuleTest
{
protected:
    void SetUp() override
    {
        // Documents left open by earlier tests are closed first, so the one created below is the
        // sole candidate for the working drawing.
        acDocManager->closeAll();
        doc = acDocManager->createDocument();
        db = doc->database();
        // Calls such as getLineView() take no database, so the tests can use them on db only while
        // db is the working database. A failure here stops the test before misleading results
        // follow.
        ASSERT_EQ(acdbHostApplicationServices()->workingDatabase(), db);
    }
    void TearDown() override { acDocManager->closeAll(); }

    AcApDocument* doc = nullptr;
    AcDbDatabase* db = nullptr;
    VdTcObDataCache cache;
};

CTpDataRule namedRule(const wchar_t* name)
{
    CTpDataRule rule;
    rule.SetName(name);
    CTpDataRuleView* view = makeView(1, {{0.0, 0.0, 0.0, {1.0}}});
    rule.SetView(1, view);
    return rule;
}

// The "Setting" xrecord of "Ostrand" with the chain (which it takes over).
void setOptions(AcDbDatabase* db, resbuf* chain)
{
    const AcDbObjectId ostrand = vdTopoTest::childDictionary(db->namedObjectsDictionaryId(), L"Ostrand");
    AcDbDictionary* dictionary = nullptr;
    ASSERT_EQ(acdbOpenObject(dictionary, ostrand, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    // A drawing can get several chains in a row, as in the options test. Once the record exists it
    // is refilled, and since setFromRbChain replaces the whole contents, no option from the
    // previous chain survives.
    if (dictionary->getAt(L"Setting", id) == Acad::eOk)
    {
        AcDbXrecord* record = nullptr;
        ASSERT_EQ(acdbOpenObject(record, id, AcDb::kForWrite), Acad::eOk);
        record->setFromRbChain(*chain);
        record->close();
    }
    else
    {
        auto* record = new AcDbXrecord;
        record->setFromRbChain(*chain);
        // setAt hands the new record to the database and leaves it open, so it is closed
        // afterwards and not deleted.
        ASSERT_EQ(dictionary->setAt(L"Setting", record, id), Acad::eOk);
        record->close();
    }
    // The xrecord holds its own copy of the data, so the chain is released here for both branches.
    // The caller's pointer is dead afterwards, and a chain can be passed in once.
    acutRelRb(chain);
    dictionary->close();
}

TEST_F(VdTcObDataCacheTest, ADrawingWithoutTopoDataGetsTheDefaults)
{
    // Before LoadData there is no record for the drawing: the numeric getters answer 0, the view
    // direction falls back to the Z axis, and linking reports eNoDatabase.
    EXPECT_EQ(cache.getLineView(), 0);
    EXPECT_EQ(cache.getMaxElements(db), 0);
    EXPECT_EQ(cache.lastViewDir(db), AcGeVector3d::kZAxis);
    EXPECT_EQ(cache.setLinkRuleAndLinetype(AcDbObjectId(), AcDbObjectId(), db), Acad::eNoDatabase);

    cache.LoadData(db);
    ASSERT_NE(cache.record(db), nullptr);
    EXPECT_EQ(cache.getLineView(), 1);
    EXPECT_EQ(cache.isGraphOptimizeByAngle(db), 0);
    // The false asks for the angle in degrees, the unit it is stored in, so the default is 2
    // degrees.
    EXPECT_EQ(cache.getValueGraphOptimizeByAngle(db, false), 2.0);
    EXPECT_EQ(cache.isGraphOptimizeByDistance(db), 0);
    EXPECT_EQ(cache.getValueGraphOptimizeByDistance(db), 5.0);
    EXPECT_EQ(cache.getMaxElements(db), 10000);
    EXPECT_EQ(cache.isSwitchedLayout(db), 0);
    EXPECT_EQ(cache.lastViewDir(db), AcGeVector3d(0.0, 0.0, 1.0));
    CStringArray names;
    cache.getRuleList(names, db);
    EXPECT_EQ(names.GetSize(), 0);

    // Values outside the accepted range are ignored and leave the current view as it was: 0 and 5
    // keep the default 1, while 4 below is still accepted.
    for (int view : {0, 5})
    {
        cache.setLineView(view);
        EXPECT_EQ(cache.getLineView(), 1);
    }
    cache.setLineView(4);
    EXPECT_EQ(cache.getLineView(), 4);

    // Unloading drops the whole record, so the view set to 4 is gone and the getter answers 0
    // again, as before the load.
    cache.UnLoadData(db);
    EXPECT_EQ(cache.record(db), nullptr);
    EXPECT_EQ(cache.getLineView(), 0);
}

TEST_F(VdTcObDataCacheTest, LoadingCopiesRulesAndSignsWithTheirLinetypes)
{
    const AcDbObjectId fence = addLinetype(*db, L"ОГРАДА");
    const CTpDataRule fenceRule = namedRule(L"Ограда");
    auto* fenceObject = new VdDbRule(&fenceRule);
    // The linetype is set before the rule goes into the drawing, because LoadData builds the link
    // from the stored object.
    fenceObject->m_linetypeId = fence;
    const AcDbObjectId fenceId = addTopo(*db, L"Rule", L"a", fenceObject);
    const CTpDataRule ditchRule = namedRule(L"Канава");
    const AcDbObjectId ditchId = addTopo(*db, L"Rule", L"b", new VdDbRule(&ditchRule));
    addTopo(*db, L"Rule", L"c", new AcDbXrecord); // not a rule: passed over
    CTpDataTrait sign;
    sign.SetName(L"Столб");
    sign.AddCommand(14, doubles({0, 0, 1}));
    // The key "a" is also used by the fence rule. The two don't collide because signs and rules
    // are in separate dictionaries.
    const AcDbObjectId signId = addTopo(*db, L"Sign", L"a", new VdDbTrait(&sign));

    cache.LoadData(db);
    CStringArray names;
    cache.getRuleList(names, db);
    EXPECT_EQ(names.GetSize(), 2);
    CTpDataRule* cached = nullptr;
    ASSERT_EQ(cache.GetDataRule(cached, fenceId, db), 1);
    // The cache hands out its own copy, so the comparison is by text form and not by address.
    EXPECT_EQ(vdTopoTest::text(*cached), vdTopoTest::text(fenceRule));
    CTpDataTrait* cachedSign = nullptr;
    ASSERT_EQ(cache.GetDataTrait(cachedSign, signId, db), 1);
    EXPECT_EQ(vdTopoTest::text(*cachedSign), vdTopoTest::text(sign));
    EXPECT_EQ(cache.GetDataTrait(cachedSign, fenceId, db), 0); // a rule is no sign

    AcDbObjectId found;
    EXPECT_EQ(cache.getRuleIdByLinetypeId(found, fence, db), 1);
    EXPECT_EQ(found, fenceId);
    EXPECT_EQ(cache.getLineTypeIdByRuleId(found, fenceId, db), 1);
    EXPECT_EQ(found, fence);
    EXPECT_EQ(cache.isLinetypeAssocWithRule(fence, db), 1);
    EXPECT_EQ(cache.getLineTypeIdByRuleId(found, ditchId, db), 0); // no linetype: no link

    // Names are found without regard to case; an empty name finds nothing.
    EXPECT_EQ(cache.getRuleID(L"кАНАВА", found, db), 1);
    EXPECT_EQ(found, ditchId);
    EXPECT_EQ(cache.getRuleID(L"", found, db), 0);
    EXPECT_EQ(cache.getRuleID(L"Дорога", found, db), 0);
}

TEST_F(VdTcObDataCacheTest, ARuleMissingFromTheCacheIsLoadedFromTheDrawing)
{
    // Loading comes before the rule is added, so LoadData cannot have seen it and the first
    // GetDataRule has to fetch it from the drawing.
    cache.LoadData(db);
    const CTpDataRule rule = namedRule(L"Поздняя");
    const AcDbObjectId id = addTopo(*db, L"Rule", L"late", new VdDbRule(&rule));
    CTpDataRule* cached = nullptr;
    ASSERT_EQ(cache.GetDataRule(cached, id, db), 1);
    EXPECT_EQ(cached->GetName(), CString(L"Поздняя"));
    CTpDataRule* again = nullptr;
    ASSERT_EQ(cache.GetDataRule(again, id, db), 1);
    EXPECT_EQ(again, cached); // the same copy
    // A null id finds nothing. The failed call must also leave the out pointer alone, since cached
    // is dereferenced again at the end of the test.
    EXPECT_EQ(cache.GetDataRule(cached, AcDbObjectId(), db), 0);

    // A changed rule replaces the copy in place.
    {
        AcDbObjectPointer<VdDbRule> object(id, AcDb::kForWrite);
        ASSERT_EQ(object.openStatus(), Acad::eOk);
        object->m_rule.SetName(L"Изменённая");
        // AddData gets the object while it is still open for write, so the new name comes from the
        // open object. The pointer wrapper closes it at the end of the block.
        cache.AddData(object.object());
    }
    // Read through the pointer obtained before the change: callers may hold on to a cached rule
    // across an update, so AddData has to refill the copy and not allocate another.
    EXPECT_EQ(cached->GetName(), CString(L"Изменённая"));
}

// The copy and the link go to the record of the drawing the object lives in, whichever drawing
// is the working one.
TEST_F(VdTcObDataCacheTest, AddDataFillsTheRecordOfTheObjectsOwnDrawing)
{
    AcDbDatabase* first = db;
    cache.LoadData(first);
    const CTpDataRule rule = namedRule(L"Первая");
    auto* object = new VdDbRule(&rule);
    object->m_linetypeId = addLinetype(*first, L"ПЕРВАЯ");
    const AcDbObjectId id = addTopo(*first, L"Rule", L"1", object);
    AcApDocument* other = acDocManager->createDocument();
    AcDbDatabase* second = other->database();
    ASSERT_EQ(acdbHostApplicationServices()->workingDatabase(), second);
    // The second drawing needs a record of its own, otherwise there would be nowhere for the copy
    // to land wrongly. The first was loaded before its rule existed, so AddData alone can put the
    // rule there.
    cache.LoadData(second);
    {
        AcDbObjectPointer<VdDbRule> opened(id, AcDb::kForRead);
        cache.AddData(opened.object());
    }
    CTpDataRule* cached = nullptr;
    // The maps are inspected directly because GetDataRule loads on a miss and would hide a copy
    // that went to the wrong record.
    EXPECT_EQ(cache.record(first)->rules.count(id), 1u);
    EXPECT_EQ(cache.record(second)->rules.count(id), 0u);
    AcDbObjectId ruleId;
    EXPECT_EQ(cache.getRuleIdByLinetypeId(ruleId, object->m_linetypeId, first), 1);
    EXPECT_EQ(cache.GetDataRule(cached, id, first), 1);
}

TEST_F(VdTcObDataCacheTest, LinksAreKeptBothWaysWithoutStaleReverseLinks)
{
    cache.LoadData(db);
    // No linetype is set on these rules, so the links checked below come from
    // setLinkRuleAndLinetype alone.
    const AcDbObjectId ruleA = addTopo(*db, L"Rule", L"a", new VdDbRule);
    const AcDbObjectId ruleB = addTopo(*db, L"Rule", L"b", new VdDbRule);
    const AcDbObjectId typeA = addLinetype(*db, L"A");
    const AcDbObjectId typeB = addLinetype(*db, L"B");
    ASSERT_EQ(cache.setLinkRuleAndLinetype(ruleA, typeA, db), Acad::eOk);
    ASSERT_EQ(cache.setLinkRuleAndLinetype(ruleB, typeB, db), Acad::eOk);
    // Both sides linked already: refused, nothing changes.
    EXPECT_EQ(cache.setLinkRuleAndLinetype(ruleA, typeB, db), Acad::eDuplicateKey);
    AcDbObjectId found;
    ASSERT_EQ(cache.getRuleIdByLinetypeId(found, typeB, db), 1);
    EXPECT_EQ(found, ruleB);

    // Rule A moves to a new linetype: its old linetype no longer leads to it.
    const AcDbObjectId typeC = addLinetype(*db, L"C");
    // One side being linked is no obstacle: A is tied to its old linetype but C is free, so the
    // link moves. The refusal above needed both sides taken.
    ASSERT_EQ(cache.setLinkRuleAndLinetype(ruleA, typeC, db), Acad::eOk);
    EXPECT_EQ(cache.getRuleIdByLinetypeId(found, typeA, db), 0);
    EXPECT_EQ(cache.isLinetypeAssocWithRule(typeA, db), 0);
    ASSERT_EQ(cache.getLineTypeIdByRuleId(found, ruleA, db), 1);
    EXPECT_EQ(found, typeC);

    // A new rule takes linetype B: rule B no longer leads to it.
    const AcDbObjectId ruleD = addTopo(*db, L"Rule", L"d", new VdDbRule);
    ASSERT_EQ(cache.setLinkRuleAndLinetype(ruleD, typeB, db), Acad::eOk);
    EXPECT_EQ(cache.getLineTypeIdByRuleId(found, ruleB, db), 0);
    ASSERT_EQ(cache.getRuleIdByLinetypeId(found, typeB, db), 1);
    EXPECT_EQ(found, ruleD);
}

TEST_F(VdTcObDataCacheTest, OptionsAreReadFromTheSettingRecord)
{
    struct Case
    {
        const char* name;
        resbuf* chain;
        int useAngle;
        double angle;
        int useDistance;
        double distance;
        int count;
    };
    // Options are stored as pairs: a group 1 string with the name, then the value, in group 90 for
    // integers and 40 for reals. Names match in any case, and the values count with version 2 but
    // not with version 1 or none. A flag is on at 1, not at 2. In the last case the leading group
    // 70 item is passed over and nCountSubObj 20 gives way to the later 501.
    const Case cases[] = {
        {"keys in capitals", acutBuildList(1, L"VERSION", 90, 2, 1, L"DANGLEMIN", 40, 3.5, 0), 0, 3.5, 0, 5.0, 10000},
        {"version 1", acutBuildList(1, L"version", 90, 1, 1, L"dAngleMin", 40, 3.5, 1, L"nCountSubObj", 90, 7, 0), 0,
         2.0, 0, 5.0, 10000},
        {"no version", acutBuildList(1, L"dAngleMin", 40, 3.5, 0), 0, 2.0, 0, 5.0, 10000},
        {"flag 2 is off", acutBuildList(1, L"version", 90, 2, 1, L"bUseDistMin", 90, 2, 1, L"bUseAngleMin", 90, 1, 0),
         1, 2.0, 0, 5.0, 10000},
        {"value of the wrong group",
         acutBuildList(1, L"version", 90, 2, 1, L"dDistMin", 90, 7, 1, L"nCountSubObj", 40, 3.0, 0), 0, 2.0, 0, 5.0,
         10000},
        {"every option, a later pair wins",
         acutBuildList(70, 3, 1, L"nCountSubObj", 90, 20, 1, L"version", 90, 2, 1, L"bUseDistMin", 90, 1, 1,
                       L"dDistMin", 40, 0.5, 1, L"dAngleMin", 40, 5.0, 1, L"nCountSubObj", 90, 501, 0),
         0, 5.0, 1, 0.5, 501},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        setOptions(db, c.chain);
        // A new cache per case, so a value expected to be the default cannot be left over from the
        // case before.
        VdTcObDataCache fresh;
        fresh.LoadData(db);
        EXPECT_EQ(fresh.isGraphOptimizeByAngle(db), c.useAngle);
        EXPECT_EQ(fresh.getValueGraphOptimizeByAngle(db, false), c.angle);
        EXPECT_EQ(fresh.isGraphOptimizeByDistance(db), c.useDistance);
        EXPECT_EQ(fresh.getValueGraphOptimizeByDistance(db), c.distance);
        EXPECT_EQ(fresh.getMaxElements(db), c.count);
    }
}

TEST_F(VdTcObDataCacheTest, AnglesAreKeptInDegrees)
{
    cache.LoadData(db);
    // The last argument says whether the angle is in radians: 3π/2 goes in and is kept as 270
    // degrees. At 450 degrees the stored value becomes 450 - 360 = 90, read back as π/2.
    cache.setValueGraphOptimizeByAngle(db, 3.0 * kPi / 2.0, true);
    EXPECT_DOUBLE_EQ(cache.getValueGraphOptimizeByAngle(db, false), 270.0);
    EXPECT_DOUBLE_EQ(cache.getValueGraphOptimizeByAngle(db, true), 3.0 * kPi / 2.0);
    cache.setValueGraphOptimizeByAngle(db, 450.0, false);
    EXPECT_DOUBLE_EQ(cache.getValueGraphOptimizeByAngle(db, true), kPi / 2.0); // a full turn less

    VdTcObDataCache::tagPolylineParamOptions options;
    options.bUseAngleMin = 1;
    options.dDistMin = 0.25;
    options.nCountSubObj = 12;
    // The whole set is replaced, not merged: dAngleMin was left at the struct's default, so 2.0 is
    // read back below and not the 90 degrees stored a moment ago.
    cache.setOptionsPolylineParam(options);
    VdTcObDataCache::tagPolylineParamOptions read;
    cache.getOptionsPolylineParam(read);
    EXPECT_EQ(read.bUseAngleMin, 1);
    EXPECT_EQ(read.dAngleMin, 2.0);
    EXPECT_EQ(read.dDistMin, 0.25);
    EXPECT_EQ(cache.getMaxElements(nullptr), 12); // the working drawing's limit

    cache.setSwitchedLayout(db, 1);
    cache.setLastViewDir(db, AcGeVector3d(1.0, 0.0, 0.0));
    EXPECT_EQ(cache.isSwitchedLayout(db), 1);
    EXPECT_EQ(cache.lastViewDir(db), AcGeVector3d(1.0, 0.0, 0.0));
}
} // namespace
} // namespace vdTcObDataCacheTest
