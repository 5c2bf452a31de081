// The plan element interface: the base's defaults and parameter operations, the casts, the
// split test and the filing of the base part with its version ladder.

#include "VdRsAlignmentPlan.h"
#include "VdRsEntity.h"
#include "VdRsEntityTangent.h"

#include "db/AcDbDwgFiler.h"
#include "db/DwgMemoryFiler.h"
#include "ge/AcGeLine2d.h"

#include "StoreTestSupport.h"

#include <gtest/gtest.h>

namespace vdRsEntityTest
{
namespace
{
// The modules loaded for the suite: the drawing line class lives in the objects module.
class VdRsEntityTest : public vdStoreTest::StoreTest
{
};

// The same "no answer" point that the tangent uses; single numbers without an answer are -1e20 as
// well.
const AcGePoint2d kUndefinedPoint(-1e20, -1e20);

// An element with the base's behaviour only: every query answers the default.
class BareElement : public VdRsEntity
{
public:
    BareElement() = default;
    BareElement(const BareElement& source) = default;
    int getObjectSplitCurve(const AcGePoint2d&, const AcGePoint2d&, VdRsEntity*&) const override { return 0; }
    // Hands over to the base's split test and adds no cutting of its own, so a cut inside the
    // element yields no pieces.
    int getObjectSplitCurves(const AcGePoint2d& at, VdRsEntity*& first, VdRsEntity*& second) const override
    {
        return createSplitCurveIfItOne(at, first, second);
    }
    // The caller owns the copy. It is made by the copy constructor, so what a clone keeps or drops
    // is decided there.
    VdRsEntity* clone() const override { return new BareElement(*this); }
};

TEST_F(VdRsEntityTest, TheBaseAnswersItsDefaults)
{
    BareElement element;
    EXPECT_EQ(element.number(), -1);
    // -1 means no kind, just as -1 above means no number.
    EXPECT_EQ(element.type(), -1);
    EXPECT_EQ(element.prevEntity(), nullptr);
    EXPECT_EQ(element.nextEntity(), nullptr);
    EXPECT_EQ(element.plan(), nullptr);
    EXPECT_EQ(element.startPoint(0), AcGePoint2d(0, 0));
    EXPECT_EQ(element.endPoint(1), AcGePoint2d(0, 0));
    EXPECT_EQ(element.length(0), 0.0);
    EXPECT_EQ(element.degree(3.0), 0.0);
    EXPECT_EQ(element.acadEntity(), nullptr);
    EXPECT_EQ(element.asTangent(), nullptr);

    // One array serves both calls, so the emptiness check covers intersections and samples
    // together.
    AcGePoint2dArray points;
    EXPECT_EQ(element.intersectWith(AcGeLine2d(AcGePoint2d(0, 0), AcGePoint2d(1, 1)), points), 0);
    EXPECT_EQ(element.getSamplePoints(points, VdSt::kFixingEndPoints, 1.0, 2, 1), 0);
    EXPECT_TRUE(points.isEmpty());

    // No station, no point, no direction; the parameter operations of a zero-length element
    // have no answer either.
    EXPECT_EQ(element.stationOffset(AcGePoint2d(1, 1)), kUndefinedPoint);
    // Started at 0 so that the -1e20 checked below must have been written by the call.
    double station = 0.0;
    double offset = 0.0;
    element.stationOffset(AcGePoint2d(1, 1), station, offset);
    EXPECT_EQ(station, -1e20);
    EXPECT_EQ(offset, -1e20);
    EXPECT_EQ(element.pointLocation(AcGePoint2d(1, 0)), kUndefinedPoint);
    EXPECT_EQ(element.direction(0.0), AcGeVector2d(-1e20, -1e20));
    // A parameter is a fraction of the length. With length 0 there is nothing to scale by, so even
    // 0.5 or the element's own start point gets no answer.
    EXPECT_EQ(element.pointAtParam(0.5), kUndefinedPoint);
    EXPECT_EQ(element.directionAtParam(0.5), AcGeVector2d(-1e20, -1e20));
    EXPECT_EQ(element.paramAtPoint(AcGePoint2d(0, 0)), -1e20);
}

TEST_F(VdRsEntityTest, ParameterOperationsScaleByTheLength)
{
    // The tangent (0, 0)-(30, 40) has length 50.
    VdRsEntityTangent tangent(0, 0, 30, 40);
    // Parameter 0.5 becomes station 0.5 * 50 = 25, and 25 along (0.6, 0.8) is (15, 20).
    EXPECT_TRUE(tangent.pointAtParam(0.5).isEqualTo(AcGePoint2d(15, 20)));
    EXPECT_TRUE(tangent.pointAtParam(1.0).isEqualTo(AcGePoint2d(30, 40)));
    EXPECT_TRUE(tangent.directionAtParam(0.2).isEqualTo(AcGeVector2d(0.6, 0.8)));
    // The reverse divides the station by the length, 20 / 50 = 0.4, and the offset is dropped, so
    // points beside the element share the parameter of their foot.
    EXPECT_NEAR(tangent.paramAtPoint(AcGePoint2d(16, 13)), 0.4, 1e-12); // station 20, offset 5
    EXPECT_EQ(tangent.paramAtPoint(AcGePoint2d(-10, 0)), -1e20);         // before the start
    // Parameter 1.5 asks for station 75, past the end at 50. The result is not clamped to the end.
    EXPECT_EQ(tangent.pointAtParam(1.5), kUndefinedPoint);
}

TEST_F(VdRsEntityTest, CastsAnswerOnlyTheirOwnKind)
{
    VdRsEntityTangent tangent(0, 0, 1, 0);
    // The cast is called through a base pointer, as code walking a plan would do it.
    VdRsEntity* element = &tangent;
    EXPECT_EQ(element->asTangent(), &tangent);
    BareElement bare;
    EXPECT_EQ(bare.asTangent(), nullptr);
}

TEST_F(VdRsEntityTest, ACopyIsAFreeElementWithTheNumber)
{
    VdRsAlignmentPlan plan;
    plan.append(new VdRsEntityTangent(0, 0, 10, 0));
    plan.append(new VdRsEntityTangent(10, 0, 20, 0));
    VdRsEntity* second = plan.at(1);
    // The source belongs to a plan and has an element before it, so the null links checked on the
    // copy show that they were dropped rather than never set.
    second->setNumber(7);
    std::unique_ptr<VdRsEntity> copy(second->clone());
    EXPECT_EQ(copy->number(), 7);
    EXPECT_EQ(copy->plan(), nullptr);
    EXPECT_EQ(copy->prevEntity(), nullptr);
    EXPECT_EQ(copy->nextEntity(), nullptr);
    EXPECT_EQ(copy->ownerDbObject(), nullptr);
}

// A result of 1 means the cut is settled and the outputs are final, even when both are null. A
// result of 0 means the point lies inside and the caller must make the two pieces itself.
TEST_F(VdRsEntityTest, TheSplitTestSettlesCutsAtTheEnds)
{
    struct Case
    {
        const char* name;
        AcGePoint2d start, end, at;
        int settled;
        bool first, second; // which whole copies are made
    };
    // A cut at the start leaves nothing before it, so only the second output gets a whole copy; a
    // cut at the end does the reverse. The undefined point is treated like a cut at the end. An
    // element whose start and end coincide is settled without copies, wherever the point is.
    const Case cases[] = {
        {"at the start", {0, 0}, {10, 0}, {0, 0}, 1, false, true},
        {"at the end", {0, 0}, {10, 0}, {10, 0}, 1, true, false},
        {"undefined point", {0, 0}, {10, 0}, kUndefinedPoint, 1, true, false},
        {"closed element", {3, 3}, {3, 3}, {5, 5}, 1, false, false},
        {"inside", {0, 0}, {10, 0}, {4, 0}, 0, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        VdRsEntity* first = nullptr;
        VdRsEntity* second = nullptr;
        // The using declarations open the inherited constructors and make the split test callable
        // from here, so it can be checked apart from the tangent's own cutting.
        struct Splitter : VdRsEntityTangent
        {
            using VdRsEntityTangent::VdRsEntityTangent;
            using VdRsEntity::createSplitCurveIfItOne;
        };
        Splitter splitter(c.start, c.end);
        EXPECT_EQ(splitter.createSplitCurveIfItOne(c.at, first, second), c.settled);
        // Any copies made belong to the caller, and these pointers free them at the end of each
        // pass.
        std::unique_ptr<VdRsEntity> keepFirst(first);
        std::unique_ptr<VdRsEntity> keepSecond(second);
        EXPECT_EQ(first != nullptr, c.first);
        EXPECT_EQ(second != nullptr, c.second);
        // A copy made here must be the whole element, with both ends unchanged, not a piece up to
        // the cut.
        for (VdRsEntity* whole : {first, second})
        {
            if (whole != nullptr)
            {
                EXPECT_EQ(whole->startPoint(0), c.start);
                EXPECT_EQ(whole->endPoint(0), c.end);
            }
        }
    }
}

TEST_F(VdRsEntityTest, TheBasePartRoundTripsAndRefusesANewerVersion)
{
    BareElement source;
    // A negative number of several digits checks that the sign and the full value survive filing.
    source.setNumber(-123456);
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(source.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    BareElement read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(read.number(), -123456);

    struct Case
    {
        Adesk::UInt32 version;
        Acad::ErrorStatus status;
        int number; // after reading 9 into an element numbered 3
    };
    // Version 1 is read and replaces the 3 by 9. Version 2 is refused, and the element keeps its
    // 3.
    const Case cases[] = {{1, Acad::eOk, 9}, {2, Acad::eMakeMeProxy, 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version);
        vdhost::DwgMemoryFiler stream;
        // The base part is the version followed by the number, so the version can be judged before
        // anything else is read.
        stream.writeUInt32(c.version);
        stream.writeInt32(9);
        stream.rewind();
        BareElement element;
        element.setNumber(3);
        EXPECT_EQ(element.dwgInFields(&stream), c.status);
        EXPECT_EQ(element.number(), c.number);
    }

    // With nothing to read, even the version fails. The test asks only for some error, not a
    // particular one, and for the number to stay as it was.
    vdhost::DwgMemoryFiler empty;
    BareElement untouched;
    untouched.setNumber(5);
    EXPECT_NE(untouched.dwgInFields(&empty), Acad::eOk);
    EXPECT_EQ(untouched.number(), 5);
}
} // namespace
} // namespace vdRsEntityTest
