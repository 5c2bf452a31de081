// Input point filters and monitors fed by scripted cursor samples.

#include "db/AcDbDatabase.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ed/AcEdInputPointManager.h"
#include "ed/EdInput.h"
#include "ed/EdInputClasses.h"
#include "ed/EdInputQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace edInputPointTest
{
namespace
{
using vdhost::EdInputQueue;

// Moves every point 10 to the right and names the first picked entity in the tooltip.
class ShiftFilter : public AcEdInputPointFilter
{
public:
    // The result goes out through the reference parameters, each with its own "changed" flag. The
    // status returned is eNotApplicable, yet the test expects the new point and tooltip to be
    // taken all the same.
    Acad::ErrorStatus processInputPoint(
        bool& changedPoint, AcGePoint3d& newPoint, bool&, bool& changedTooltip, ACHAR*& newTooltip, bool&,
        AcGiViewportDraw*, AcApDocument* document, bool pointComputed, int, const AcGePoint3d&,
        const AcGePoint3d&, const AcGePoint3d&, const AcGePoint3d&, const AcGePoint3d&, AcDb::OsnapMask,
        const AcArray<AcDbCustomOsnapMode*>&, AcDb::OsnapMask, const AcArray<AcDbCustomOsnapMode*>&,
        const AcArray<AcDbObjectId>& picked, const AcEdNestedIdPaths&, const AcArray<Adesk::GsMarker>&,
        const AcArray<AcDbObjectId>&, const AcEdNestedIdPaths&, const AcArray<Adesk::GsMarker>&,
        const AcArray<AcGeCurve3d*>&, const AcGePoint3d& computed, const ACHAR*) override
    {
        seenDocument = document;
        computedFlag = pointComputed;
        // One entry per call, so the vector tells both how many samples arrived and how many
        // picked entities came with each.
        pickedCounts.push_back(picked.length());
        changedPoint = true;
        // The sample (3, 4, 0) leaves here as (13, 4, 0), which is the point the monitors are
        // expected to see.
        newPoint = computed + AcGeVector3d(10, 0, 0);
        m_text = L"F";
        if (picked.length() > 0)
            m_text += std::to_wstring(picked[0].asOldId());
        changedTooltip = true;
        // The caller gets a bare pointer into the member string, which has to outlive this call; a
        // local string would leave it dangling. It is taken after the last append, since appending
        // may move the buffer.
        newTooltip = m_text.data();
        return Acad::eNotApplicable;
    }
    AcApDocument* seenDocument = nullptr;
    bool computedFlag = false;
    std::vector<int> pickedCounts;

private:
    // Keeps the tooltip's characters alive between calls; it is rewritten on the next sample.
    std::wstring m_text;
};

// Records the points and the aperture entities it sees and appends its name.
class NameMonitor : public AcEdInputPointMonitor
{
public:
    explicit NameMonitor(const wchar_t* name) : m_name(name) {}
    // Adds to the tooltip rather than replacing it: the name handed out in extra is joined to the
    // text built so far, so the next monitor receives a longer tooltip than this one did.
    Acad::ErrorStatus monitorInputPoint(
        bool& append, ACHAR*& extra, AcGiViewportDraw*, AcApDocument*, bool, int, const AcGePoint3d&,
        const AcGePoint3d&, const AcGePoint3d&, const AcGePoint3d&, const AcGePoint3d&, AcDb::OsnapMask,
        const AcArray<AcDbCustomOsnapMode*>&, AcDb::OsnapMask, const AcArray<AcDbCustomOsnapMode*>&,
        const AcArray<AcDbObjectId>& aperture, const AcEdNestedIdPaths&, const AcArray<Adesk::GsMarker>&,
        const AcArray<AcDbObjectId>&, const AcEdNestedIdPaths&, const AcArray<Adesk::GsMarker>&,
        const AcArray<AcGeCurve3d*>&, const AcGePoint3d& computed, const ACHAR* tooltip) override
    {
        points.push_back(computed);
        apertureCounts.push_back(aperture.length());
        // A null tooltip is stored as empty text, because building a std::wstring from a null
        // pointer is undefined. The text is copied, so the record does not depend on the caller's
        // buffer.
        tooltips.emplace_back(tooltip != nullptr ? tooltip : L"");
        append = true;
        extra = m_name.data();
        return Acad::eOk;
    }
    // The three vectors grow together, one entry per call: the same index in each means the same
    // sample, and the size is the number of calls.
    std::vector<AcGePoint3d> points;
    std::vector<int> apertureCounts;
    std::vector<std::wstring> tooltips;

private:
    std::wstring m_name;
};

// Gives each test a new document and that document's own point manager. The tests register
// monitors that are their own locals, and remove them before they end so that the manager keeps no
// pointer to them.
class EdInputPointTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vdhost::registerEditorInputClasses();
        EdInputQueue::instance().clear();
        doc = acDocManager->createDocument();
        ASSERT_NE(doc, nullptr);
        manager = doc->inputPointManager();
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override
    {
        // Answers a test did not use must not reach the next one through the shared queue.
        EdInputQueue::instance().clear();
        acDocManager->closeAll();
    }
    AcApDocument* doc = nullptr;
    AcEdInputPointManager* manager = nullptr;
};

// Runs two prompts with one sample each, forced pick being switched on between them, then checks
// what the filter and the monitors recorded. Index 0 is therefore the sample without forced pick
// and index 1 the one with it.
TEST_F(EdInputPointTest, SamplesReachTheFilterThenTheMonitorsWhileAPromptWaits)
{
    EXPECT_EQ(doc->inputPointManager(), manager); // one per document
    ShiftFilter filter;
    NameMonitor first(L"+A");
    NameMonitor second(L"+B");
    ASSERT_EQ(manager->registerPointFilter(&filter), Acad::eOk);
    ASSERT_EQ(manager->addPointMonitor(&first), Acad::eOk);
    ASSERT_EQ(manager->addPointMonitor(&second), Acad::eOk);

    // The id serves as a mark to count and to print in the tooltip; the test does not open the
    // object.
    AcDbObjectId someId = doc->database()->layerTableId();
    EdInputQueue& q = EdInputQueue::instance();
    // Samples are queued ahead of the answer, so they are delivered while the prompt is still
    // waiting for its point.
    q.pushSample({1, 2, 0}, {someId});
    q.pushPoint(0, 0);
    ads_point p;
    ASSERT_EQ(acedGetPoint(nullptr, L"P: ", p), RTNORM);
    ASSERT_EQ(manager->turnOnForcedPick(), Acad::eOk);
    q.pushSample({3, 4, 0}, {someId});
    q.pushPoint(5, 6);
    ASSERT_EQ(acedGetPoint(nullptr, L"P: ", p), RTNORM);
    // Had the answer gone through the filter, X would be 15.
    EXPECT_EQ(p[0], 5.0); // the final answer is not a sample

    EXPECT_EQ(filter.seenDocument, doc);
    EXPECT_TRUE(filter.computedFlag);
    // Picked entities only while forced pick is on; the monitors always get the aperture.
    EXPECT_EQ(filter.pickedCounts, (std::vector<int>{0, 1}));
    EXPECT_EQ(first.apertureCounts, (std::vector<int>{1, 1}));
    // The monitors see the filter's point and the tooltip built so far, in order of addition.
    ASSERT_EQ(second.points.size(), 2u);
    // Second sample: X is 3 + 10 = 13, Y and Z are unchanged.
    EXPECT_EQ(second.points[1], AcGePoint3d(13, 4, 0));
    // The first sample had no picked entities, so the filter's text is the bare "F", and the first
    // monitor sees it before any name is added.
    EXPECT_EQ(first.tooltips[0], L"F");
    const std::wstring named = L"F" + std::to_wstring(someId.asOldId());
    // The second monitor already finds "+A" in the text but not its own "+B"; the manager's last
    // tooltip has both.
    EXPECT_EQ(second.tooltips[1], named + L"+A");
    EXPECT_EQ(manager->lastTooltip(), named + L"+A+B");

    // Registration rules.
    ShiftFilter other;
    // There is room for one filter: a second is refused while the first is registered and accepted
    // once that has been revoked.
    EXPECT_EQ(manager->registerPointFilter(&other), Acad::eInvalidInput);
    // Adding a monitor twice and removing one that is not there are reported as errors and leave
    // the list as it was.
    EXPECT_EQ(manager->addPointMonitor(&first), Acad::eDuplicateKey);
    EXPECT_EQ(manager->removePointMonitor(&first), Acad::eOk);
    EXPECT_EQ(manager->removePointMonitor(&first), Acad::eKeyNotFound);
    EXPECT_EQ(manager->revokePointFilter(), Acad::eOk);
    EXPECT_EQ(manager->revokePointFilter(), Acad::eNotApplicable);
    EXPECT_EQ(manager->registerPointFilter(&other), Acad::eOk);
    EXPECT_EQ(manager->revokePointFilter(), Acad::eOk);
    manager->turnOffForcedPick();
    // One more call than there were to turn it on: the count stops at 0 and does not go negative,
    // so a later turn-on would still take effect.
    manager->turnOffForcedPick();
    EXPECT_EQ(manager->forcedPickCount(), 0);

    // Without the filter the monitors see the raw point.
    q.pushSample({7, 7, 0});
    // An empty answer ends the prompt with RTNONE, but the sample queued before it is still
    // delivered.
    q.pushEnter();
    EXPECT_EQ(acedGetPoint(nullptr, L"P: ", p), RTNONE);
    EXPECT_EQ(second.points.back(), AcGePoint3d(7, 7, 0));
    EXPECT_EQ(first.points.size(), 2u); // removed
    EXPECT_EQ(manager->removePointMonitor(&second), Acad::eOk);
}

// A monitor that removes itself when called: the others still run once each.
class LeavingMonitor : public NameMonitor
{
public:
    LeavingMonitor(AcEdInputPointManager* m) : NameMonitor(L"x"), manager(m) {}
    Acad::ErrorStatus monitorInputPoint(bool& append, ACHAR*& extra, AcGiViewportDraw* d, AcApDocument* doc,
                                        bool c, int h, const AcGePoint3d& a, const AcGePoint3d& b,
                                        const AcGePoint3d& g, const AcGePoint3d& s, const AcGePoint3d& o,
                                        AcDb::OsnapMask m1, const AcArray<AcDbCustomOsnapMode*>& c1,
                                        AcDb::OsnapMask m2, const AcArray<AcDbCustomOsnapMode*>& c2,
                                        const AcArray<AcDbObjectId>& ap, const AcEdNestedIdPaths& n1,
                                        const AcArray<Adesk::GsMarker>& g1, const AcArray<AcDbObjectId>& k,
                                        const AcEdNestedIdPaths& n2, const AcArray<Adesk::GsMarker>& g2,
                                        const AcArray<AcGeCurve3d*>& al, const AcGePoint3d& computed,
                                        const ACHAR* tip) override
    {
        // Removal comes first and recording second, so the call that removes the monitor still
        // counts as one. The object stays valid because the test owns it, not the manager.
        manager->removePointMonitor(this);
        return NameMonitor::monitorInputPoint(append, extra, d, doc, c, h, a, b, g, s, o, m1, c1, m2, c2, ap,
                                              n1, g1, k, n2, g2, al, computed, tip);
    }
    AcEdInputPointManager* manager;
};

TEST_F(EdInputPointTest, AMonitorMayRemoveItselfWhileCalled)
{
    LeavingMonitor leaving(manager);
    NameMonitor after(L"+B");
    manager->addPointMonitor(&leaving);
    manager->addPointMonitor(&after);
    EdInputQueue::instance().pushSample({1, 1, 0});
    EdInputQueue::instance().pushSample({2, 2, 0});
    ads_point p;
    // With no answer after the samples the prompt ends in RTCAN, but only after both samples have
    // been delivered.
    EXPECT_EQ(acedGetPoint(nullptr, L"P: ", p), RTCAN);
    EXPECT_EQ(leaving.points.size(), 1u);
    // Two calls show that the monitor after the leaving one was not skipped on the first sample,
    // when the list shrank during the walk.
    EXPECT_EQ(after.points.size(), 2u);
    EXPECT_EQ(manager->numPointMonitors(), 1);
    manager->removePointMonitor(&after);
}

// A monitor that removes the given monitors (itself among them, or not) on its first call.
class RemovingMonitor : public LeavingMonitor
{
public:
    RemovingMonitor(AcEdInputPointManager* m, std::vector<AcEdInputPointMonitor*> victims)
        : LeavingMonitor(m), victims(std::move(victims))
    {
    }
    Acad::ErrorStatus monitorInputPoint(bool& append, ACHAR*& extra, AcGiViewportDraw* d, AcApDocument* doc,
                                        bool c, int h, const AcGePoint3d& a, const AcGePoint3d& b,
                                        const AcGePoint3d& g, const AcGePoint3d& s, const AcGePoint3d& o,
                                        AcDb::OsnapMask m1, const AcArray<AcDbCustomOsnapMode*>& c1,
                                        AcDb::OsnapMask m2, const AcArray<AcDbCustomOsnapMode*>& c2,
                                        const AcArray<AcDbObjectId>& ap, const AcEdNestedIdPaths& n1,
                                        const AcArray<Adesk::GsMarker>& g1, const AcArray<AcDbObjectId>& k,
                                        const AcEdNestedIdPaths& n2, const AcArray<Adesk::GsMarker>& g2,
                                        const AcArray<AcGeCurve3d*>& al, const AcGePoint3d& computed,
                                        const ACHAR* tip) override
    {
        for (AcEdInputPointMonitor* victim : victims)
            manager->removePointMonitor(victim);
        // The removal is done once; on a second sample this monitor, if still registered, just
        // records.
        victims.clear();
        // Calls NameMonitor's version directly, passing over LeavingMonitor's, which would remove
        // this monitor even when it is not among the victims.
        return NameMonitor::monitorInputPoint(append, extra, d, doc, c, h, a, b, g, s, o, m1, c1, m2, c2, ap,
                                              n1, g1, k, n2, g2, al, computed, tip);
    }
    std::vector<AcEdInputPointMonitor*> victims;
};

TEST_F(EdInputPointTest, AMonitorRemovingOthersSkipsNoneThatStaysAndCallsNoneThatLeft)
{
    // Monitors A, B, C, D in that order; B removes the monitors named below on its first call.
    struct Case
    {
        const char* what;
        std::vector<int> removed;          // indexes into A, B, C, D
        std::vector<size_t> callsExpected; // per monitor, over two samples
    };
    // A runs before B, so its first call has happened when B removes it: 1. B records after
    // removing, so removing itself also gives 1. C and D come later: removed, they get 0 calls,
    // and kept, they get 2. Removing A and C thus gives 1, 2, 0, 2.
    const Case cases[] = {
        {"an earlier one and itself", {0, 1}, {1, 1, 2, 2}},
        {"itself and a later one", {1, 2}, {2, 1, 0, 2}},
        {"an earlier and a later one", {0, 2}, {1, 2, 0, 2}},
        {"everyone", {0, 1, 2, 3}, {1, 1, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        NameMonitor a(L"A");
        RemovingMonitor b(manager, {});
        NameMonitor cc(L"C");
        NameMonitor d(L"D");
        AcEdInputPointMonitor* all[] = {&a, &b, &cc, &d};
        // The victims are filled in after construction because they may include b itself and
        // monitors declared after it.
        for (int index : c.removed)
            b.victims.push_back(all[index]);
        for (AcEdInputPointMonitor* monitor : all)
            ASSERT_EQ(manager->addPointMonitor(monitor), Acad::eOk);
        EdInputQueue::instance().pushSample({1, 1, 0});
        EdInputQueue::instance().pushSample({2, 2, 0});
        ads_point p;
        EXPECT_EQ(acedGetPoint(nullptr, L"P: ", p), RTCAN);
        // A second array of the same four objects, since the recorded points belong to NameMonitor
        // and not to the monitor interface.
        const NameMonitor* seen[] = {&a, &b, &cc, &d};
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(seen[i]->points.size(), c.callsExpected[i]) << "monitor " << i;
        // The monitors die at the end of each round, so the ones still registered must go now. For
        // those B has already removed, the call merely reports that they are not found.
        for (AcEdInputPointMonitor* monitor : all)
            manager->removePointMonitor(monitor);
    }
}
} // namespace
} // namespace edInputPointTest
