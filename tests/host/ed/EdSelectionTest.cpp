// Selection sets, filters and entity picks over a small drawing.

#include "db/AcCmColor.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbObjectPointer.h"
#include "db/resbuf.h"
#include "ed/EdInput.h"
#include "ed/EdInputQueue.h"
#include "ed/EdSelection.h"
#include "ed/EdSelectionSets.h"
#include "ed/acedSysVar.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace edSelectionTest
{
// A line segment that draws itself, filed to nothing beyond the entity's common data.
class EdTestSegment : public AcDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(EdTestSegment);
    EdTestSegment() = default;
    EdTestSegment(const AcGePoint3d& a, const AcGePoint3d& b) : start(a), end(b) {}
    AcGePoint3d start;
    AcGePoint3d end;

protected:
    // The window, crossing and pick-box tests find a segment through this two-point polyline, so
    // the drawn line must run exactly from start to end.
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override
    {
        const AcGePoint3d pts[2] = {start, end};
        wd->geometry().polyline(2, pts);
        return Adesk::kTrue;
    }
};
ACRX_DXF_DEFINE_MEMBERS(EdTestSegment, AcDbEntity, 29, 6, 0, EDTESTSEGMENT, VdHostTests)

namespace
{
using vdhost::EdInputQueue;
using vdhost::EdSelectionSets;

// Each test gets its own database, made the working one for as long as the test runs. The input
// queue and the selection sets are singletons shared by the whole process, so they are emptied
// both before and after each test.
class EdSelectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The class has to be registered before a segment is created or opened through a typed
        // pointer; the call is repeated for every test.
        EdTestSegment::rxInit();
        // Kept so that TearDown can put it back. The fixture's own database dies with the fixture
        // and must not stay behind as the working one.
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&db);
        EdInputQueue::instance().clear();
        EdSelectionSets::instance().reset();
        // The three layer names differ only in their middle character, which is what the wild-card
        // filters are tried on.
        layerAB = addLayer(L"A.B");
        layerAdashB = addLayer(L"A-B");
        addLayer(L"AXB");
    }
    void TearDown() override
    {
        EdSelectionSets::instance().reset();
        EdInputQueue::instance().clear();
        acdbHostApplicationServices()->setWorkingDatabase(m_previous);
    }

    AcDbObjectId addLayer(const wchar_t* name)
    {
        // The smart pointer closes the table on return. The record is a plain pointer that the
        // table owns once add succeeds, so it is closed by hand and not deleted.
        AcDbObjectPointer<AcDbLayerTable> table(db.layerTableId(), AcDb::kForWrite);
        EXPECT_EQ(table.openStatus(), Acad::eOk);
        auto* record = new AcDbLayerTableRecord();
        record->setName(name);
        AcDbObjectId id;
        EXPECT_EQ(table->add(id, record), Acad::eOk);
        record->close();
        return id;
    }

    // The layer must already exist in the database. Colour 256 is the index for "by layer", so a
    // caller that gives no colour gets a segment without an explicit one.
    AcDbObjectId addSegment(const AcGePoint3d& a, const AcGePoint3d& b, const wchar_t* layer = L"0",
                            Adesk::UInt16 color = 256, bool paper = false)
    {
        AcDbObjectPointer<AcDbBlockTableRecord> space(paper ? db.paperSpaceId() : db.modelSpaceId(),
                                                      AcDb::kForWrite);
        auto* segment = new EdTestSegment(a, b);
        EXPECT_EQ(segment->setLayer(layer), Acad::eOk);
        segment->setColorIndex(color);
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, segment), Acad::eOk);
        // The database owns the segment after the append. Closing it ends the write access, which
        // would otherwise stand in the way of later opens by selection or by a test.
        segment->close();
        return id;
    }

    // The members of a set, in order; the set is freed.
    static std::vector<AcDbObjectId> members(ads_name ss)
    {
        std::vector<AcDbObjectId> ids;
        Adesk::Int32 n = 0;
        EXPECT_EQ(acedSSLength(ss, &n), RTNORM);
        for (Adesk::Int32 i = 0; i < n; ++i)
        {
            ads_name e;
            EXPECT_EQ(acedSSName(ss, i, e), RTNORM);
            AcDbObjectId id;
            EXPECT_EQ(acdbGetObjectId(id, e), Acad::eOk);
            ids.push_back(id);
        }
        EXPECT_EQ(acedSSFree(ss), RTNORM);
        return ids;
    }

    // "_X" with the filter; the ids selected (empty when RTERROR).
    static std::vector<AcDbObjectId> selectAll(resbuf* filter)
    {
        ads_name ss;
        int rc = acedSSGet(L"_X", nullptr, nullptr, filter, ss);
        acutRelRb(filter);
        if (rc != RTNORM)
            return {};
        return members(ss);
    }

    AcDbDatabase db;
    AcDbDatabase* m_previous = nullptr;
    AcDbObjectId layerAB;
    AcDbObjectId layerAdashB;
};

using Ids = std::vector<AcDbObjectId>;

TEST_F(EdSelectionTest, LayerFilterDotAndDashAreDifferentUnlessWildCarded)
{
    AcDbObjectId onDot = addSegment({0, 0, 0}, {1, 0, 0}, L"A.B");
    AcDbObjectId onDash = addSegment({0, 1, 0}, {1, 1, 0}, L"A-B");
    AcDbObjectId onX = addSegment({0, 2, 0}, {1, 2, 0}, L"AXB");
    addSegment({0, 3, 0}, {1, 3, 0}, L"0");

    // The dash has no special meaning in a pattern, so only the layer with a real dash matches.
    EXPECT_EQ(selectAll(acutBuildList(8, L"A-B", 0)), (Ids{onDash}));
    // The dot stands for one character that is neither letter nor digit: it takes the "." of A.B
    // and the "-" of A-B but not the "X" of AXB. The lower-case pattern also shows that layer
    // filters ignore case.
    EXPECT_EQ(selectAll(acutBuildList(8, L"a.b", 0)), (Ids{onDot, onDash}));
    EXPECT_EQ(selectAll(acutBuildList(8, L"A?B", 0)), (Ids{onDot, onDash, onX}));
    // The backquote takes away the dot's special meaning, which leaves A.B alone.
    EXPECT_EQ(selectAll(acutBuildList(8, L"A`.B", 0)), (Ids{onDot}));
    EXPECT_EQ(selectAll(acutBuildList(8, L"A-B,AXB", 0)), (Ids{onDash, onX}));
    // Nothing selected: RTERROR and no set made.
    size_t before = EdSelectionSets::instance().count();
    ads_name ss;
    resbuf* none = acutBuildList(8, L"B*", 0);
    // Called directly and not through selectAll, because the return code itself is checked; the
    // filter then has to be released by the test.
    EXPECT_EQ(acedSSGet(L"_X", nullptr, nullptr, none, ss), RTERROR);
    acutRelRb(none);
    EXPECT_EQ(EdSelectionSets::instance().count(), before);
}

TEST_F(EdSelectionTest, FilterOperatorsTypesAndColours)
{
    AcDbObjectId red = addSegment({0, 0, 0}, {1, 0, 0}, L"0", 1);
    AcDbObjectId byLayer = addSegment({0, 1, 0}, {1, 1, 0}, L"A.B", 256);
    AcDbObjectId paper = addSegment({0, 2, 0}, {1, 2, 0}, L"0", 5, true);
    AcDbObjectId rgb;
    {
        // The inner scope closes model space before the selections below read it.
        AcDbObjectPointer<AcDbBlockTableRecord> space(db.modelSpaceId(), AcDb::kForWrite);
        auto* segment = new EdTestSegment({0, 3, 0}, {1, 3, 0});
        AcCmColor color;
        color.setRGB(10, 20, 30);
        segment->setColor(color);
        space->appendAcDbEntity(rgb, segment);
        segment->close();
    }

    // Paper was appended before rgb but is expected last: model space is gone through first, then
    // paper space, each in order of creation.
    EXPECT_EQ(selectAll(acutBuildList(RTDXF0, L"edtest*", 0)), (Ids{red, byLayer, rgb, paper}));
    // The type pattern must cover the whole name, and EDTESTSEGMENT is not LINE.
    EXPECT_EQ(selectAll(acutBuildList(RTDXF0, L"LINE", 0)), Ids{});
    EXPECT_EQ(selectAll(acutBuildList(62, 1, 0)), (Ids{red}));
    EXPECT_EQ(selectAll(acutBuildList(62, 256, 0)), (Ids{byLayer}));
    // Group 67 with the value 1 marks entities in paper space.
    EXPECT_EQ(selectAll(acutBuildList(67, 1, 0)), (Ids{paper}));
    // (The RGB entity also has a 62 group, its nearest index colour: keep it out.)
    EXPECT_EQ(selectAll(acutBuildList(-4, L">=", 62, 5, -4, L"<", 62, 256, -4, L"<NOT", -4, L"*", 420, 0, -4,
                                      L"NOT>", 0)),
              (Ids{paper}));
    // One true operand is enough: red comes in by its colour, byLayer by its layer.
    EXPECT_EQ(selectAll(acutBuildList(-4, L"<OR", 62, 1, 8, L"A.B", -4, L"OR>", 0)), (Ids{red, byLayer}));
    // The true colour is packed as red, green, blue: 10, 20, 30 is 0x0A, 0x14, 0x1E.
    EXPECT_EQ(selectAll(acutBuildList(420, 0x0A141E, 0)), (Ids{rgb}));
    // ACI colour and no true colour group, as the modules build it.
    EXPECT_EQ(selectAll(acutBuildList(62, 1, -4, L"<NOT", -4, L"*", 420, 0, -4, L"NOT>", 0)), (Ids{red}));
    // Exactly one operand may hold. Red is colour 1 and on layer 0, so both hold and it drops out;
    // byLayer meets neither; rgb and paper meet only the layer test.
    EXPECT_EQ(selectAll(acutBuildList(-4, L"<XOR", 62, 1, 8, L"0", -4, L"XOR>", 0)), (Ids{rgb, paper}));

    ads_name ss;
    // Four malformed filters: a group never closed, a close without an opening, a NOT around two
    // operands, and a comparison with no group after it to apply to.
    for (resbuf* bad :
         {acutBuildList(-4, L"<OR", 62, 1, 0), acutBuildList(-4, L"OR>", 0),
          acutBuildList(-4, L"<NOT", 62, 1, 62, 2, -4, L"NOT>", 0), acutBuildList(62, 1, -4, L"=", 0)})
    {
        EXPECT_EQ(acedSSGet(L"_X", nullptr, nullptr, bad, ss), RTERROR);
        acutRelRb(bad);
    }
}

TEST_F(EdSelectionTest, DeepGroupsAreRefusedAndBitTestsStayInTheIntegerRange)
{
    AcDbObjectId red = addSegment({0, 0, 0}, {1, 0, 0}, L"0", 1);
    AcDbObjectId huge = addSegment({0, 1, 0}, {1, 1, 0}, L"0", 2);
    {
        // Only this segment gets the extreme scale; red keeps its default of 1.0, which the bit
        // tests below rely on. The scope closes the segment before anything is selected.
        AcDbObjectPointer<EdTestSegment> segment(huge, AcDb::kForWrite);
        ASSERT_EQ(segment->setLinetypeScale(1e300), Acad::eOk);
    }

    // Groups within (-4 "<NOT") ... (-4 "NOT>"), `depth` deep, around (62 . 1).
    auto nested = [](int depth)
    {
        resbuf* head = nullptr;
        resbuf* tail = nullptr;
        // Links each piece after the remembered tail, so the chain is never walked while it is
        // built; that matters for the 200000-deep case.
        auto append = [&](resbuf* rb)
        {
            (tail != nullptr ? tail->rbnext : head) = rb;
            tail = rb;
        };
        for (int i = 0; i < depth; ++i)
            append(acutBuildList(-4, L"<NOT", 0));
        append(acutBuildList(62, 1, 0));
        for (int i = 0; i < depth; ++i)
            append(acutBuildList(-4, L"NOT>", 0));
        return head;
    };
    // An even number of NOTs cancels out, leaving plain (62 . 1).
    EXPECT_EQ(selectAll(nested(2)), (Ids{red}));
    // An odd number inverts the test, so the segment of colour 2 is the one selected. 31 levels
    // are still accepted.
    EXPECT_EQ(selectAll(nested(31)), (Ids{huge}));
    // Far deeper than any caller builds: refused, not a stack overflow.
    ads_name ss;
    resbuf* deep = nested(200000);
    EXPECT_EQ(acedSSGet(L"_X", nullptr, nullptr, deep, ss), RTERROR);
    // The chain holds 400001 buffers: 200000 openings, the colour group and 200000 closings. The
    // refusal leaves it with the caller to release.
    acutRelRb(deep);

    // A real beyond the 64-bit range has no bits in common with anything (its conversion to
    // an integer is undefined, and in practice gives the lowest integer).
    EXPECT_EQ(selectAll(acutBuildList(-4, L"&", 48, 1.0, 0)), (Ids{red}));
    // The operand is the lowest 64-bit integer, with only the top bit set. Had 1e300 been turned
    // into that same integer, huge would match here.
    EXPECT_EQ(selectAll(acutBuildList(-4, L"&", 48, -9223372036854775808.0, 0)), Ids{});
    // Even the very value stored on huge does not match, because neither side has an integer form.
    EXPECT_EQ(selectAll(acutBuildList(-4, L"&=", 48, 1e300, 0)), Ids{});
    // Ordinary comparisons work on the reals themselves and have no such limit.
    EXPECT_EQ(selectAll(acutBuildList(-4, L">", 48, 1e299, 0)), (Ids{huge}));
}

TEST_F(EdSelectionTest, AFreedSetStaysDeadEvenWhenNewSetsAreMade)
{
    AcDbObjectId line = addSegment({0, 0, 0}, {1, 0, 0});
    ads_name entity;
    ASSERT_EQ(acdbGetAdsName(entity, line), Acad::eOk);
    ads_name stale;
    ASSERT_EQ(acedSSAdd(entity, nullptr, stale), RTNORM);
    ASSERT_EQ(acedSSFree(stale), RTNORM);
    ads_name fresh;
    ASSERT_EQ(acedSSAdd(entity, nullptr, fresh), RTNORM); // a new set does not take the old name
    // A value no set can have, so the check below proves that the failed call left it alone.
    Adesk::Int32 length = -1;
    ads_name member;
    EXPECT_EQ(acedSSFree(stale), RTERROR);
    EXPECT_EQ(acedSSLength(stale, &length), RTERROR);
    EXPECT_EQ(length, -1);
    EXPECT_EQ(acedSSName(stale, 0, member), RTERROR);
    // The dead name is both the set to add to and the place for the result; the call must fail and
    // not quietly start a new set.
    EXPECT_EQ(acedSSAdd(entity, stale, stale), RTERROR);
    EXPECT_EQ(acedSSMemb(entity, stale), RTERROR);
    EXPECT_EQ(acedSSDel(entity, stale), RTERROR);
    EXPECT_EQ(acedSSSetFirst(stale, nullptr), RTERROR);
    // None of the refused calls on the dead name touched the live set.
    EXPECT_EQ(members(fresh), (Ids{line}));
}

TEST_F(EdSelectionTest, SetsAddDeleteMembershipAndPickFirst)
{
    AcDbObjectId a = addSegment({0, 0, 0}, {1, 0, 0});
    AcDbObjectId b = addSegment({0, 1, 0}, {1, 1, 0});
    ads_name ea;
    ads_name eb;
    ASSERT_EQ(acdbGetAdsName(ea, a), Acad::eOk);
    ASSERT_EQ(acdbGetAdsName(eb, b), Acad::eOk);

    ads_name ss;
    // With neither an entity nor a set given, a new empty set is made.
    ASSERT_EQ(acedSSAdd(nullptr, nullptr, ss), RTNORM);
    Adesk::Int32 n = -1;
    ASSERT_EQ(acedSSLength(ss, &n), RTNORM);
    EXPECT_EQ(n, 0);
    ads_name out;
    // Adding to an existing set changes it in place and hands back the same name.
    EXPECT_EQ(acedSSAdd(eb, ss, out), RTNORM);
    EXPECT_TRUE(ads_name_equal(out, ss));
    EXPECT_EQ(acedSSAdd(ea, ss, ss), RTNORM);
    EXPECT_EQ(acedSSAdd(ea, ss, ss), RTNORM); // already there: once only
    EXPECT_EQ(acedSSMemb(ea, ss), RTNORM);
    EXPECT_EQ(acedSSDel(eb, ss), RTNORM);
    EXPECT_EQ(acedSSDel(eb, ss), RTERROR);
    EXPECT_EQ(acedSSMemb(eb, ss), RTERROR);
    // Only ea is left, at index 0, so index 1 is past the end.
    EXPECT_EQ(acedSSName(ss, 1, out), RTERROR);
    // A set name is not an entity.
    EXPECT_EQ(acedSSAdd(ss, nullptr, out), RTERROR);

    ASSERT_EQ(acedSSSetFirst(ss, nullptr), RTNORM);
    // Frees the set the pick-first selection was made from. The checks after this show that the
    // selection survives without it.
    EXPECT_EQ(members(ss), (Ids{a}));
    EXPECT_EQ(acedSSLength(ss, &n), RTERROR); // freed
    EXPECT_EQ(acdbSNValid(ss, 1), RTERROR);

    // Starts as a non-null junk pointer, so the null check below proves that the call wrote to it.
    resbuf* gset = reinterpret_cast<resbuf*>(1);
    resbuf* pset = nullptr;
    ASSERT_EQ(acedSSGetFirst(&gset, &pset), RTNORM);
    EXPECT_EQ(gset, nullptr);
    ASSERT_NE(pset, nullptr);
    EXPECT_EQ(pset->restype, RTPICKS);
    // The buffer carries the name of a set, which members frees; only then is the buffer itself
    // released.
    EXPECT_EQ(members(pset->resval.rlname), (Ids{a}));
    acutRelRb(pset);

    ads_name implied;
    ASSERT_EQ(acedSSGet(L"_I", nullptr, nullptr, nullptr, implied), RTNORM);
    EXPECT_EQ(members(implied), (Ids{a}));
    // Two nulls clear the pick-first selection, after which "_I" has nothing to give.
    ASSERT_EQ(acedSSSetFirst(nullptr, nullptr), RTNORM);
    EXPECT_EQ(acedSSGet(L"_I", nullptr, nullptr, nullptr, implied), RTERROR);

    // "_P": the last set acedSSGet made; "_L": the last entity.
    ads_name prev;
    // Still the implied set with a in it: the failed "_I" just before did not replace it, nor did
    // freeing that set lose its contents.
    ASSERT_EQ(acedSSGet(L"_P", nullptr, nullptr, nullptr, prev), RTNORM);
    EXPECT_EQ(members(prev), (Ids{a}));
    ads_name last;
    ASSERT_EQ(acdbEntLast(last), RTNORM);
    AcDbObjectId lastId;
    acdbGetObjectId(lastId, last);
    EXPECT_EQ(lastId, b);
    // The second argument picks the kind of name checked: 0 for an entity here, 1 for a selection
    // set above.
    EXPECT_EQ(acdbSNValid(last, 0), RTNORM);
    ASSERT_EQ(acedSSGet(L"_L", nullptr, nullptr, nullptr, prev), RTNORM);
    EXPECT_EQ(members(prev), (Ids{b}));
    EXPECT_EQ(acedSSGet(L"_Q", nullptr, nullptr, nullptr, prev), RTERROR);
}

TEST_F(EdSelectionTest, WindowAndCrossingOnDrawnGeometry)
{
    AcDbObjectId inside = addSegment({1, 1, 0}, {2, 2, 0});
    AcDbObjectId through = addSegment({-5, 1.5, 0}, {5, 1.5, 0}); // crosses the box, no point inside
    addSegment({10, 10, 0}, {11, 11, 0});
    const ads_point p1 = {0, 0, 0};
    const ads_point p2 = {3, 3, 0};
    ads_name ss;
    // A window takes only what lies wholly inside, so the segment that runs from x = -5 to 5 is
    // left out.
    ASSERT_EQ(acedSSGet(L"_W", p1, p2, nullptr, ss), RTNORM);
    EXPECT_EQ(members(ss), (Ids{inside}));
    ASSERT_EQ(acedSSGet(L"_C", p2, p1, nullptr, ss), RTNORM);
    EXPECT_EQ(members(ss), (Ids{inside, through}));

    // Interactive: a pick, then a right-to-left box (crossing), Enter.
    AcDbObjectId far = addSegment({20, 0, 0}, {21, 0, 0});
    EdInputQueue& q = EdInputQueue::instance();
    q.pushPick(far, {20.5, 0, 0});
    // The second corner lies to the left of the first (x goes from 3 to 0), which makes this a
    // crossing box.
    q.pushPoint(3, 3);
    q.pushPoint(0, 0);
    q.pushEnter();
    ASSERT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, ss), RTNORM);
    // The order is that of picking: far comes first although it was created last.
    EXPECT_EQ(members(ss), (Ids{far, inside, through}));
    EXPECT_TRUE(q.empty());
    // Cancelled: no set.
    q.pushPick(far);
    // The queue runs dry after the pick with no Enter to end the selection, and that counts as a
    // cancel.
    EXPECT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, ss), RTCAN);
}

TEST_F(EdSelectionTest, EntSelAnswersPickMissEnterKeywordAndCancel)
{
    AcDbObjectId a = addSegment({0, 0, 0}, {1, 0, 0});
    EdInputQueue& q = EdInputQueue::instance();
    // All four answers are queued up front and used up one per acedEntSel call, so the order here
    // must follow the order of the calls below.
    q.pushPick(a, {0.5, 0, 0});
    q.pushMiss({9, 9, 0});
    q.pushEnter();
    q.pushText(L"д");
    ads_name e;
    ads_point p;
    ASSERT_EQ(acedEntSel(L"\nPick: ", e, p), RTNORM);
    AcDbObjectId id;
    acdbGetObjectId(id, e);
    EXPECT_EQ(id, a);
    EXPECT_EQ(p[0], 0.5);

    auto errnoValue = []
    {
        resbuf rb{};
        acedGetVar(L"ERRNO", &rb);
        return rb.resval.rint;
    };
    // A miss and an Enter both return RTERROR; only ERRNO tells them apart, 7 for the miss and 52
    // for the Enter.
    EXPECT_EQ(acedEntSel(L"\nPick: ", e, p), RTERROR);
    EXPECT_EQ(errnoValue(), 7);
    EXPECT_EQ(acedEntSel(L"\nPick: ", e, p), RTERROR);
    EXPECT_EQ(errnoValue(), 52);
    // The names after the underscore pair up by position with the local ones before it. The queued
    // "д" matches the second local keyword regardless of case, and acedGetInput returns its
    // partner, "Dialog".
    acedInitGet(0, L"Диалог Д Dialog _Dialog Dialog Dialog");
    EXPECT_EQ(acedEntSel(L"\nPick: ", e, p), RTKWORD);
    ACHAR kw[32];
    ASSERT_EQ(acedGetInput(kw), RTNORM);
    EXPECT_STREQ(kw, L"Dialog");
    // Nothing is left in the queue, which reads as a cancel.
    EXPECT_EQ(acedEntSel(L"\nPick: ", e, p), RTCAN);

    // Nested pick without input: the entity whose drawing passes through the pick box.
    ads_point at = {0.5, 0.001, 0};
    ads_matrix xf;
    resbuf* chain = reinterpret_cast<resbuf*>(1);
    // The flag 1 makes the call use the given point and not ask for one; it lies 0.001 off the
    // line.
    ASSERT_EQ(acedNEntSelP(nullptr, e, at, 1, xf, &chain), RTNORM);
    acdbGetObjectId(id, e);
    EXPECT_EQ(id, a);
    // The segment is not inside a block reference, so there is no chain of containers and the
    // matrix is the identity.
    EXPECT_EQ(chain, nullptr);
    EXPECT_EQ(xf[0][0], 1.0);
    EXPECT_EQ(xf[0][3], 0.0);
    ads_point away = {0.5, 5, 0};
    EXPECT_EQ(acedNEntSelP(nullptr, e, away, 1, xf, &chain), RTERROR);
}
} // namespace
} // namespace edSelectionTest
