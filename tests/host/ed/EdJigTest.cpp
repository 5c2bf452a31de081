// Jigs driven by scripted cursor samples.

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbBlockTableRecordIterator.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "ed/AcEdJig.h"
#include "ed/EdInputClasses.h"
#include "ed/EdInputQueue.h"
#include "ed/acedOutput.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"
#include "gi/GiDisplayList.h"

#include <gtest/gtest.h>

#include <numbers>

namespace edJigTest
{
// A segment that notes whether it was drawn as a drag image.
class EdJigTestLine : public AcDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(EdJigTestLine);
    AcGePoint3d start;
    AcGePoint3d end;
    // Counts only draws made while the world draw reports dragging, so a test can match it against
    // the number of updates.
    int drawnDragging = 0;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override
    {
        if (wd->isDragging())
            ++drawnDragging;
        const AcGePoint3d pts[2] = {start, end};
        // The start goes in first, so point 1 of the recorded drag image is the dragged end.
        wd->geometry().polyline(2, pts);
        return Adesk::kTrue;
    }
};
ACRX_DXF_DEFINE_MEMBERS(EdJigTestLine, AcDbEntity, 29, 6, 0, EDJIGTESTLINE, VdHostTests)

namespace
{
using vdhost::EdInputEvent;
using vdhost::EdInputQueue;

// Drags the end of a line from (0,0,0), as a module's line jig would.
class LineJig : public AcEdJig
{
public:
    // Only the start is fixed here; the end stays as constructed until update() copies cursor into
    // it.
    LineJig() { line->start = AcGePoint3d::kOrigin; }
    // Frees the line only while owned still points to it. Once append() has put the line into a
    // database, owned must be null, or the entity would be deleted twice.
    ~LineJig() override { delete owned; }
    // Reads one point with the line's start as base point. A point equal to the last one gives
    // kNoChange, and the drag then skips update(); keyword, null and cancel results pass through
    // and leave cursor as it was.
    DragStatus sampler() override
    {
        AcGePoint3d p;
        DragStatus status = acquirePoint(p, line->start);
        if (status == kNormal && p.isEqualTo(cursor))
            return kNoChange;
        if (status == kNormal)
            cursor = p;
        return status;
    }
    // Works from cursor alone, so sampler() must have stored the new point before the drag calls
    // this.
    Adesk::Boolean update() override
    {
        ++updates;
        line->end = cursor;
        return Adesk::kTrue;
    }
    AcDbEntity* entity() const override { return line; }

    EdJigTestLine* line = new EdJigTestLine();
    // Must stay declared after line, because members are initialised in declaration order and this
    // one copies that pointer.
    EdJigTestLine* owned = line; // until appended
    // Differs from the points the tests push, so the first sample counts as a change and causes an
    // update.
    AcGePoint3d cursor = AcGePoint3d(-1, -1, -1);
    int updates = 0;
};

// Asks for a distance or an angle from the origin.
class MeasureJig : public AcEdJig
{
public:
    explicit MeasureJig(bool angle) : m_angle(angle) {}
    DragStatus sampler() override
    {
        // Counts calls before the read, so an unsuccessful acquire is counted too.
        ++samples;
        return m_angle ? acquireAngle(value, AcGePoint3d::kOrigin) : acquireDist(value, AcGePoint3d::kOrigin);
    }
    double value = -1.0;
    int samples = 0;

private:
    bool m_angle;
};

// The input queue and the command line outlive a single test, so both are emptied before it runs,
// and the queue again afterwards. Jigs draw on the fixture's own database through the working
// database setting.
class EdJigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vdhost::registerEditorInputClasses();
        EdJigTestLine::rxInit();
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&db);
        EdInputQueue::instance().clear();
        vdhost::clearCommandLine();
    }
    void TearDown() override
    {
        EdInputQueue::instance().clear();
        // The member db is destroyed after TearDown(), so the services must be given the earlier
        // database back first or they would keep a dangling pointer.
        acdbHostApplicationServices()->setWorkingDatabase(m_previous);
    }
    static EdInputQueue& queue() { return EdInputQueue::instance(); }

    AcDbDatabase db;
    AcDbDatabase* m_previous = nullptr;
};

// Queues the whole drag in advance, then lets drag() pull events through sampler(), update() and
// the drawing of entity() until a final point arrives.
TEST_F(EdJigTest, SamplesUpdateTheDragImageUntilTheFinalPoint)
{
    EXPECT_TRUE(AcEdJig::desc() != nullptr);
    LineJig jig;
    jig.setDispPrompt(L"%s или [%s]: ", L"Конечная точка", L"Дуга/длИна");
    queue().pushSample({1, 0, 0});
    queue().pushSample({1, 0, 0}); // no change: no update
    queue().pushSample({2, 5, 0});
    queue().pushPoint(3, 4, 0);
    ASSERT_EQ(jig.drag(), AcEdJig::kNormal);
    // One update each for (1,0,0), (2,5,0) and the final (3,4,0). The repeated (1,0,0) makes
    // sampler() return kNoChange and adds none.
    EXPECT_EQ(jig.updates, 3);
    EXPECT_EQ(jig.line->end, AcGePoint3d(3, 4, 0));
    EXPECT_EQ(jig.line->drawnDragging, 3);
    // Three images were drawn but one polyline is left, so each new image replaces the one before
    // it.
    ASSERT_EQ(jig.dragImage().size(), 1u);
    const auto& image = jig.dragImage()[0];
    ASSERT_EQ(image.points.size(), 2u);
    EXPECT_EQ(image.points[1], AcGePoint3d(3, 4, 0));
    EXPECT_EQ(queue().prompts().back(), L"Конечная точка или [Дуга/длИна]: ");

    // The final answer equal to the last sample still ends the drag with kNormal.
    queue().pushSample({6, 6, 0});
    queue().pushPoint(6, 6, 0);
    // sampler() itself answers kNoChange here, as cursor already holds (6,6,0) from the sample;
    // drag() is what turns that into kNormal.
    EXPECT_EQ(jig.drag(), AcEdJig::kNormal);
    EXPECT_EQ(jig.line->end, AcGePoint3d(6, 6, 0));

    // append: the jig's entity joins model space.
    AcDbObjectId id = jig.append();
    ASSERT_FALSE(id.isNull());
    // The database owns the line from here on, so the jig's destructor must no longer delete it.
    jig.owned = nullptr;
    // append() leaves the entity open, so it is closed by hand before the test goes on.
    jig.line->close();
    AcDbObjectPointer<AcDbBlockTableRecord> space(db.modelSpaceId(), AcDb::kForRead);
    EXPECT_TRUE(space->hasEntities());
    EXPECT_TRUE(jig.append().isNull()); // already resident
}

// One jig runs through all cases. Each case queues a sample first, so the answer has to end a drag
// that is already under way.
TEST_F(EdJigTest, KeywordsEnterAndCancel)
{
    LineJig jig;
    // Keywords are numbered by their place in this list: "arc" is the second and gives kKW2,
    // "length" the fourth and gives kKW4. Case is ignored for a whole word, and the capital letter
    // inside "длИна" lets "И" alone stand for the third.
    jig.setKeywordList(L"Дуга Arc длИна Length");
    struct Case
    {
        EdInputEvent answer;
        int controls;
        AcEdJig::DragStatus expected;
    };
    const Case cases[] = {
        {EdInputEvent::makeText(L"arc"), 0, AcEdJig::kKW2},
        {EdInputEvent::makeText(L"И"), 0, AcEdJig::kKW3},
        {EdInputEvent::makeText(L"length"), 0, AcEdJig::kKW4},
        {EdInputEvent::makeEnter(), AcEdJig::kNullResponseAccepted | AcEdJig::kAccept3dCoordinates,
         AcEdJig::kNull},
        // Enter refused: the prompt goes on and meets the end of the queue (cancel).
        {EdInputEvent::makeEnter(), AcEdJig::kAccept3dCoordinates, AcEdJig::kCancel},
        {EdInputEvent::makeCancel(), 0, AcEdJig::kCancel},
    };
    for (const Case& c : cases)
    {
        // Drops whatever the previous case left unread. The refused Enter depends on this, since
        // it becomes kCancel only when nothing follows it.
        queue().clear();
        queue().pushSample({1, 1, 0});
        queue().push(c.answer);
        jig.setUserInputControls(static_cast<AcEdJig::UserInputControls>(c.controls));
        // The pointer difference is the case's index, printed on failure to tell which row broke.
        EXPECT_EQ(jig.drag(), c.expected) << (&c - cases);
    }
    // 130 is 128 + 2, the sum of the two flags named in the next check, so a raw number must come
    // back as the same combination.
    jig.setUserInputControls(static_cast<AcEdJig::UserInputControls>(130));
    EXPECT_EQ(jig.userInputControls(), AcEdJig::kAccept3dCoordinates | AcEdJig::kNullResponseAccepted);
    EXPECT_STREQ(jig.keywordList(), L"Дуга Arc длИна Length");
}

TEST_F(EdJigTest, DistancesAndAnglesFromSamplesAndTypedValues)
{
    MeasureJig dist(false);
    queue().pushSample({3, 4, 0});
    // The zero is refused because of the control set below, with a message on the command line,
    // and the prompt moves on to the typed 7.5. Setting the control after filling the queue is
    // fine, as nothing is read before drag().
    queue().pushReal(0.0);
    queue().pushText(L"7.5");
    dist.setUserInputControls(AcEdJig::kNoZeroResponseAccepted);
    ASSERT_EQ(dist.drag(), AcEdJig::kNormal);
    EXPECT_EQ(dist.value, 7.5);
    EXPECT_EQ(dist.samples, 2); // the sample (5), then the final answer after the refused zero
    EXPECT_NE(vdhost::commandLineText().find(L"Invalid value."), std::wstring::npos);

    MeasureJig angle(true);
    queue().pushSample({0, 1, 0});
    queue().pushPoint(-1, 0, 0);
    ASSERT_EQ(angle.drag(), AcEdJig::kNormal);
    // The final point (-1,0,0) lies opposite the X axis as seen from the origin, which gives pi;
    // the sample (0,1,0) gave only an interim value.
    EXPECT_NEAR(angle.value, std::numbers::pi, 1e-12);
    // Typed angles are read as degrees while the jig's value is in radians, so 90 arrives as pi /
    // 2.
    queue().pushText(L"90");
    ASSERT_EQ(angle.drag(), AcEdJig::kNormal);
    EXPECT_NEAR(angle.value, std::numbers::pi / 2, 1e-12);

    // A jig whose sampler reads nothing ends at once with its answer.
    AcEdJig plain;
    EXPECT_EQ(plain.drag(), AcEdJig::kCancel);
}
} // namespace
} // namespace edJigTest
