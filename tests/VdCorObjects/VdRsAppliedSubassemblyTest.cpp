// The applied subassembly's operations: points by number with the 10000 fallback, links and
// shapes added by number, removals that leave no link or shape on a removed point, code
// overrides, parameter values and who owns them, the nearest element, the extents, and deep
// copies.

#include "VdRsAppliedSubassembly.h"
#include "VdRsCorridorLink.h"
#include "VdRsCorridorPoint.h"
#include "VdRsCorridorShape.h"

#include "CorridorCodes.h"

#include "db/DwgMemoryFiler.h"

#include <gtest/gtest.h>

#include <vector>

namespace vdRsAppliedSubassemblyTest
{
namespace
{
using corridorCodes::codes;

AcArray<int> numbers(std::initializer_list<int> values)
{
    AcArray<int> list;
    for (const int value : values)
        list.append(value);
    return list;
}

std::vector<CString> asVector(const AcArray<CString>& list)
{
    return std::vector<CString>(list.begin(), list.end());
}

VdRsParamValue* value(const wchar_t* key, double number, int redefined = 0)
{
    auto* made = new VdRsParamValue;
    made->setKey(key);
    made->setValueDouble(number);
    made->setRedifined(redefined);
    return made;
}

// A corridor point numbered by an applied subassembly of its own, handed over as an object.
VdRsCorridorPoint* loosePoint(int number, double offset, double elevation, const wchar_t* code)
{
    // The point is made by a short-lived record and taken out again with a second argument of 0,
    // which hands it over undeleted. It therefore outlives maker, and the caller owns it until
    // another record takes it.
    VdRsAppliedSubassembly maker;
    VdRsCorridorPoint* point = maker.addPoint(offset, elevation, number, codes({code}));
    maker.removePoint(0, 0);
    return point;
}

// clearAll is the holders' (the applied assembly's).
class Cleared : public VdRsAppliedSubassembly
{
public:
    using VdRsAppliedSubassembly::clearAll;
};

// Points 2, 10000 and 5 are added in this order, so the fallback point is neither first nor last
// in the list and can't be found by position alone. A number from 0 up that has no point gets the
// last point 10000; a negative one gets null.
TEST(VdRsAppliedSubassembly, PointByNumberFallsBackToTheLastPoint10000ForRealNumbersOnly)
{
    VdRsAppliedSubassembly applied;
    VdRsCorridorPoint* p2 = applied.addPoint(0, 0, 2, codes({}));
    VdRsCorridorPoint* p10000 = applied.addPoint(1, 0, 10000, codes({}));
    VdRsCorridorPoint* p5 = applied.addPoint(2, 0, 5, codes({}));
    EXPECT_EQ(applied.pointByNumber(5), p5);
    EXPECT_EQ(applied.pointByNumber(2), p2);
    EXPECT_EQ(applied.pointByNumber(7), p10000);
    EXPECT_EQ(applied.pointByNumber(0), p10000);
    EXPECT_EQ(applied.pointByNumber(-1), nullptr);
    VdRsCorridorPoint* later = applied.addPoint(3, 0, 10000, codes({}));
    EXPECT_EQ(applied.pointByNumber(7), later);
    // Asked for directly, 10000 gives the first such point, while the fallback for 7 gives the
    // last, so the two searches can't be merged into one.
    EXPECT_EQ(applied.pointByNumber(10000), p10000);
    EXPECT_EQ(applied.pointByOffsetElevation(2, 0), p5);
    // Offsets and elevations are compared exactly: a difference of 1e-12 is already a miss.
    EXPECT_EQ(applied.pointByOffsetElevation(2, 1e-12), nullptr);

    VdRsAppliedSubassembly empty;
    EXPECT_EQ(empty.pointByNumber(3), nullptr);
}

TEST(VdRsAppliedSubassembly, LinksAndShapesAreAddedByNumber)
{
    VdRsAppliedSubassembly applied;
    VdRsCorridorPoint* p1 = applied.addPoint(0, 0, 1, codes({}));
    VdRsCorridorPoint* p10000 = applied.addPoint(4, -1, 10000, codes({}));
    // The arguments are the start number, the end number and the link's own number. No point 9
    // exists, so the end becomes the point 10000.
    EXPECT_EQ(applied.addLink(1, 9, 3, codes({L"top"})), 1);
    ASSERT_EQ(applied.links().length(), 1);
    EXPECT_EQ(applied.links()[0]->startPoint(), p1);
    EXPECT_EQ(applied.links()[0]->endPoint(), p10000);
    EXPECT_EQ(applied.links()[0]->number(), 3);
    EXPECT_EQ(applied.links()[0]->ownerAppliedSubassembly(), &applied);
    // A negative number finds no point even with a point 10000 present, so the link is not added
    // and the answer is 0.
    EXPECT_EQ(applied.addLink(-1, 1, 4, codes({})), 0);
    EXPECT_EQ(applied.links().length(), 1);

    VdRsAppliedSubassembly two;
    two.addPoint(0, 0, 1, codes({}));
    two.addPoint(1, 0, 2, codes({}));
    // Only 1 and 2 find a point, and two corners are too few, so no shape is made.
    EXPECT_EQ(two.addShape(numbers({1, 2, -5}), codes({})), 0);
    EXPECT_EQ(two.shapes().length(), 0);
    two.addPoint(1, 1, 3, codes({}));
    // Repeated points stay; numbers without a point are skipped.
    EXPECT_EQ(two.addShape(numbers({1, 2, -5, 3, 1}), codes({L"pave"})), 1);
    EXPECT_EQ(two.addShape(numbers({3, 2, 1}), codes({})), 1);
    ASSERT_EQ(two.shapes().length(), 2);
    // Shapes get their numbers from the record, counting from 0 as they are added. The refused
    // shape used none up.
    EXPECT_EQ(two.shapes()[0]->number(), 0);
    EXPECT_EQ(two.shapes()[0]->points().length(), 4);
    EXPECT_EQ(two.shapes()[1]->number(), 1);
}

TEST(VdRsAppliedSubassembly, RemovingAPointLeavesNoLinkOrShapeOnIt)
{
    VdRsAppliedSubassembly applied;
    applied.addPoint(0, 0, 1, codes({}));
    applied.addPoint(2, 0, 2, codes({}));
    applied.addPoint(2, 2, 3, codes({}));
    applied.addLink(1, 2, 1, codes({}));
    applied.addShape(numbers({1, 2, 3}), codes({}));
    // The first argument is an index in the list, not a point number, and the second says whether
    // to delete the point.
    applied.removePoint(5, 1); // outside the list: nothing
    applied.removePoint(-1, 1);
    EXPECT_EQ(applied.points().length(), 3);

    applied.removePoint(1, 1); // point 2, deleted
    ASSERT_EQ(applied.points().length(), 2);
    // The link and the shape stay in the record with null in place of the point. The corner is not
    // closed up, so the shape still has three slots, and code that walks the corners has to expect
    // a null.
    EXPECT_EQ(applied.links()[0]->endPoint(), nullptr);
    EXPECT_EQ(applied.shapes()[0]->points()[1], nullptr);
    // What refers to it is still safe to use.
    AcArray<AcGePoint2d> outline;
    applied.shapes()[0]->getPolyline(outline);
    EXPECT_EQ(outline.length(), 3);
    vdhost::DwgMemoryFiler filer;
    EXPECT_EQ(applied.dwgOutFields(&filer), Acad::eOk);

    // Kept by the caller when not deleted, and no longer referred to.
    VdRsCorridorPoint* first = applied.points()[0];
    // With 0 the point leaves the record undeleted. References to it are cleared all the same,
    // otherwise link 1 would be left with a dangling start after the delete below.
    applied.removePoint(0, 0);
    EXPECT_EQ(applied.links()[0]->startPoint(), nullptr);
    EXPECT_EQ(first->number(), 1);
    delete first;
    applied.removePoints();
    applied.removeLinks();
    applied.removeShapes();
    EXPECT_EQ(applied.points().length() + applied.links().length() + applied.shapes().length(), 0);
}

TEST(VdRsAppliedSubassembly, LinksAndShapesAreRemovedByIndexDeletedOrHandedBack)
{
    VdRsAppliedSubassembly applied;
    applied.addPoint(0, 0, 1, codes({}));
    applied.addPoint(2, 0, 2, codes({}));
    applied.addPoint(2, 2, 3, codes({}));
    applied.addLink(1, 2, 1, codes({}));
    applied.addLink(2, 3, 2, codes({}));
    applied.addShape(numbers({1, 2, 3}), codes({}));
    applied.addShape(numbers({3, 2, 1}), codes({}));
    // Outside the lists: nothing.
    applied.removeLink(2, 1);
    applied.removeLink(-1, 1);
    applied.removeShape(2, 1);
    applied.removeShape(-1, 1);
    EXPECT_EQ(applied.links().length(), 2);
    EXPECT_EQ(applied.shapes().length(), 2);

    // Deleted, and the next one moves up.
    applied.removeLink(0, 1);
    applied.removeShape(0, 1);
    ASSERT_EQ(applied.links().length(), 1);
    ASSERT_EQ(applied.shapes().length(), 1);
    // An element keeps its number when its index changes: link 2 and shape 1 are now at index 0.
    EXPECT_EQ(applied.links()[0]->number(), 2);
    EXPECT_EQ(applied.shapes()[0]->number(), 1);

    // Handed back to the caller, who deletes them; the points stay.
    VdRsCorridorLink* link = applied.links()[0];
    VdRsCorridorShape* shape = applied.shapes()[0];
    applied.removeLink(0, 0);
    applied.removeShape(0, 0);
    EXPECT_EQ(applied.links().length() + applied.shapes().length(), 0);
    EXPECT_EQ(link->number(), 2);
    // Links and shapes only refer to points, so a shape taken out still lists its three corners,
    // and deleting it leaves the record's points alone.
    EXPECT_EQ(shape->points().length(), 3);
    delete link;
    delete shape;
    EXPECT_EQ(applied.points().length(), 3);
}

TEST(VdRsAppliedSubassembly, CodeOverridesGoToTheirElementNowAndLater)
{
    VdRsAppliedSubassembly applied;
    // The override is stored before point 4 exists and is applied when the point arrives.
    applied.setPointCodes(4, codes({L"Ось"}));
    VdRsCorridorPoint* made = applied.addPoint(0, 0, 4, codes({L"kind"}));
    EXPECT_EQ(asVector(codes({L"Ось"})), [&] {
        AcArray<CString> got;
        made->getCodes(got);
        return asVector(got);
    }());
    // A point handed over as an object gets the same treatment: its own kind is replaced, not
    // joined, hence the count of 1. Point 5 below has no override and keeps kind.
    applied.addPoint(loosePoint(4, 1, 0, L"kind"), 1);
    EXPECT_STREQ(applied.points()[1]->codeAt(0), L"Ось");
    EXPECT_EQ(applied.points()[1]->codesCount(), 1);
    EXPECT_EQ(applied.points()[1]->ownerAppliedSubassembly(), &applied);
    applied.addPoint(loosePoint(5, 2, 0, L"kind"), 1);
    EXPECT_STREQ(applied.points()[2]->codeAt(0), L"kind");

    // Shape 1's override changes shape 1, not link 1.
    applied.addLink(4, 5, 1, codes({L"link"}));
    applied.addShape(numbers({4, 5, 4}), codes({L"s0"}));
    applied.addShape(numbers({5, 4, 5}), codes({L"s1"}));
    applied.setShapeCodes(1, codes({L"new"}));
    EXPECT_STREQ(applied.shapes()[1]->codeAt(0), L"new");
    EXPECT_STREQ(applied.shapes()[0]->codeAt(0), L"s0");
    EXPECT_STREQ(applied.links()[0]->codeAt(0), L"link");

    // Answers: the override, else the element's own codes, else nothing.
    AcArray<CString> got;
    EXPECT_EQ(applied.getShapeCodes(1, got), 1);
    EXPECT_EQ(asVector(got), asVector(codes({L"new"})));
    EXPECT_EQ(applied.getLinkCodes(1, got), 1);
    EXPECT_EQ(asVector(got), asVector(codes({L"link"})));
    EXPECT_EQ(applied.getPointCodes(5, got), 1);
    EXPECT_EQ(asVector(got), asVector(codes({L"kind"})));
    EXPECT_EQ(applied.getLinkCodes(2, got), 0);

    VdRsAppliedSubassembly section;
    section.addPoint(0, 0, 5, codes({L"mine"}));
    // This copies the stored overrides, not the codes that elements carry: section has no point 4,
    // but answers for that number from the copied map.
    section.setCodesChangedFromAppliedSubassembly(&applied);
    EXPECT_STREQ(section.points()[0]->codeAt(0), L"mine"); // present elements keep theirs
    EXPECT_EQ(section.getPointCodes(4, got), 1);
    EXPECT_EQ(asVector(got), asVector(codes({L"Ось"})));
}

TEST(VdRsAppliedSubassembly, ParameterValuesAreOwnedByTheRecord)
{
    VdRsAppliedSubassembly applied;
    VdRsParamValue callers;
    callers.setKey(L"width");
    callers.setValueDouble(3.5);
    // With 1 the record stores a copy, which matters here because callers lives on the stack and
    // must never be deleted by the record.
    applied.addParamChanged(&callers, 1);
    VdRsParamValue* stored = applied.changedParamByKey(L"width");
    ASSERT_NE(stored, nullptr);
    EXPECT_NE(stored, &callers);
    EXPECT_EQ(callers.valueDouble(), 3.5);
    // With 0 the record takes the object itself. The pointer in stored is invalid from here on.
    applied.addParamChanged(value(L"width", 4.0), 0); // the first stored value is deleted
    EXPECT_EQ(applied.changedParamByKey(L"width")->valueDouble(), 4.0);
    EXPECT_EQ(applied.changedParamByKey(L"Width"), nullptr);

    // The very object held stored again survives, by either call.
    VdRsParamValue* held = applied.changedParamByKey(L"width");
    // Replacing a value normally deletes the old one. When old and new are the same object, that
    // would leave the map with a deleted pointer, so both calls have to notice it.
    applied.addParamChanged(held, 0);
    VdRsParamValueMap same;
    same.SetAt(L"width", held);
    applied.setParamsChanged(same, 0);
    EXPECT_EQ(applied.changedParamByKey(L"width"), held);
    EXPECT_EQ(held->valueDouble(), 4.0);

    VdRsParamValueMap more;
    more.SetAt(L"depth", value(L"depth", 0.3, 1));
    more.SetAt(L"width", value(L"width", 5.0));
    applied.setParamsChanged(more, 1); // copies: the map's values stay the caller's
    EXPECT_EQ(applied.changedParamByKey(L"width")->valueDouble(), 5.0);
    // The map's two originals are deleted by hand in this loop, which is possible only because the
    // record holds copies.
    POSITION position = more.GetStartPosition();
    while (position != nullptr)
    {
        CString key;
        VdRsParamValue* mine = nullptr;
        more.GetNextAssoc(position, key, mine);
        EXPECT_NE(applied.changedParamByKey(key), mine);
        delete mine;
    }

    VdRsParamValueMap listed;
    listed.SetAt(L"stale", nullptr);
    // With both flags set, the map is emptied first and gets only values marked as redefined:
    // stale goes, depth (marked 1) comes, width (0) stays out. With both flags 0 below, width is
    // listed too, which makes 2.
    applied.getParamsChanged(listed, 1, 1);
    EXPECT_EQ(listed.GetCount(), 1);
    VdRsParamValue* found = nullptr;
    EXPECT_TRUE(listed.Lookup(L"depth", found));
    applied.getParamsChanged(listed, 0, 0);
    EXPECT_EQ(listed.GetCount(), 2);

    // The exported walk sees every changed value once.
    int walked = 0;
    // The С in the names of these two walking calls is a Cyrillic letter, so a name typed with a
    // Latin C does not match. The second call moves the position on and sets it to null after the
    // last value, so the loop needs no step.
    for (POSITION at = applied.getStartСhangedParamPosition(); at != nullptr;)
    {
        CString key;
        VdRsParamValue* walkedValue = nullptr;
        applied.getNextСhangedParamAssoc(at, key, walkedValue);
        EXPECT_STREQ(walkedValue->key(), key);
        ++walked;
    }
    EXPECT_EQ(walked, 2);
    applied.removeParamChanged(L"depth");
    applied.removeParamChanged(L"absent");
    EXPECT_EQ(applied.changedParamByKey(L"depth"), nullptr);
    VdRsParamValue copy;
    EXPECT_EQ(applied.getChangedParamByKey(L"width", copy, 1), 1);
    EXPECT_EQ(copy.valueDouble(), 5.0);
    EXPECT_EQ(copy.ownerDbObject(), nullptr);
    double number = 0.0;
    EXPECT_EQ(applied.getChangedDoubleParamByKey(L"absent", number, 1), 0); // no owner: no fallback

    // Outputs are taken, replaced whole by setParamsOutput.
    VdRsParamValueMap outputs;
    outputs.SetAt(L"area", value(L"area", 12.0));
    applied.addParamsOutput(outputs);
    VdRsParamValueMap replaced;
    replaced.SetAt(L"volume", value(L"volume", 1.0));
    // Unlike addParamsOutput, this drops the outputs held before: area is gone and volume remains.
    applied.setParamsOutput(replaced);
    EXPECT_EQ(applied.outputParamByKey(L"area"), nullptr);
    EXPECT_EQ(applied.outputParamByKey(L"volume")->valueDouble(), 1.0);
    // A value handed in again survives the clearing.
    VdRsParamValue* volume = applied.outputParamByKey(L"volume");
    VdRsParamValueMap again;
    again.SetAt(L"volume", volume);
    applied.setParamsOutput(again);
    EXPECT_EQ(applied.outputParamByKey(L"volume"), volume);
    EXPECT_EQ(volume->valueDouble(), 1.0);

    // Grip values: with a map that holds other keys only, nothing.
    applied.addParamGripPoints(value(L"offset", 2.0), 0);
    EXPECT_EQ(applied.gripPointParamByKey(L"other"), nullptr);
    EXPECT_EQ(applied.gripPointParamByKey(L"offset")->valueDouble(), 2.0);
    VdRsAppliedSubassembly own;
    EXPECT_EQ(own.gripPointParamByKey(L"offset"), nullptr); // no owner, no fallback
}

TEST(VdRsAppliedSubassembly, TheNearestLinkMustBeAQuarterAsFarAsTheNearestPoint)
{
    // Points at (0, 0) and (10, 0) with a link between them at elevation 0; the query point
    // lies 1.0 from a further point (0, -1.3) placed below, and d above the link.
    struct Case
    {
        double aboveLink;
        VdCr::SubassemblyElementType type;
        const wchar_t* codes;
        double distance;
    } cases[] = {
        {0.3, VdCr::kElementPoint, L"P, low", 1.0},
        {0.2, VdCr::kElementLink, L"top", 0.2},
        {0.25, VdCr::kElementLink, L"top", 0.25},
    };
    // The nearest point is 1.0 away, and a quarter of that is 0.25. At 0.3 the link is too far and
    // the point wins, at 0.2 the link wins, and at 0.25 the limit itself still counts for the
    // link. That last case is free of rounding, as 0.25 and 0.75 are exact in binary.
    for (const Case& c : cases)
    {
        VdRsAppliedSubassembly applied;
        applied.addPoint(0, 0, 1, codes({L"edge"}));
        applied.addPoint(10, 0, 2, codes({L"edge"}));
        // The point lies straight below the query point, 1.0 away whatever aboveLink is: for 0.3
        // it is at (5, -0.7) and the query at (5, 0.3). The other two points are at least 5 away
        // and play no part.
        applied.addPoint(5, c.aboveLink - 1.0, 3, codes({L"P", L"low"}));
        applied.addLink(1, 2, 7, codes({L"top"}));
        // No case expects kElementShape, so a type left unset would fail the check.
        VdCr::SubassemblyElementType type = VdCr::kElementShape;
        CString text;
        double distance = 0.0;
        applied.getInformationOfClosestElementTo(AcGePoint2d(5, c.aboveLink), type, text, distance);
        EXPECT_EQ(type, c.type) << c.aboveLink;
        EXPECT_STREQ(text, c.codes) << c.aboveLink;
        EXPECT_NEAR(distance, c.distance, 1e-12) << c.aboveLink;
    }

    // Past a link's end its foot is off the link: the point wins.
    VdRsAppliedSubassembly beyond;
    beyond.addPoint(0, 0, 1, codes({}));
    beyond.addPoint(10, 0, 2, codes({}));
    beyond.addLink(1, 2, 1, codes({L"top"}));
    VdCr::SubassemblyElementType type = VdCr::kElementShape;
    CString text;
    double distance = 0.0;
    // The link's line runs 0.1 below the query point, but the foot at x = 11 is past the end at x
    // = 10. Measured to the endless line the link would win, as the nearest point is about 1.005
    // away and a quarter of that is 0.251.
    beyond.getInformationOfClosestElementTo(AcGePoint2d(11, 0.1), type, text, distance);
    EXPECT_EQ(type, VdCr::kElementPoint);
    // A code override answers for its element.
    beyond.setLinkCodes(1, codes({L"A", L"B"}));
    beyond.getInformationOfClosestElementTo(AcGePoint2d(5, 0.1), type, text, distance);
    EXPECT_EQ(type, VdCr::kElementLink);
    EXPECT_STREQ(text, L"A, B");

    VdRsAppliedSubassembly empty;
    // Text, type and distance still hold earlier answers, and the call on an empty record has to
    // overwrite them. A distance of 1e20 means that no element was found.
    text = L"stale";
    empty.getInformationOfClosestElementTo(AcGePoint2d(0, 0), type, text, distance);
    EXPECT_EQ(type, VdCr::kElementPoint);
    EXPECT_EQ(distance, 1e20);
    EXPECT_STREQ(text, L"");
}

TEST(VdRsAppliedSubassembly, ExtentsAreTruncatedTowardZero)
{
    VdRsAppliedSubassembly applied;
    AcArray<AcGePoint2d> points;
    // The list starts with a point of its own because geomExtents appends to it: the length stays
    // 1 for an empty record and grows to 3 with two points.
    points.append(AcGePoint2d(99, 99));
    RECT rect = applied.geomExtents(points);
    EXPECT_EQ(rect.left + rect.right + rect.top + rect.bottom, 0);
    EXPECT_EQ(points.length(), 1);
    applied.addPoint(1.7, -2.4, 1, codes({}));
    applied.addPoint(-0.5, 3.9, 2, codes({}));
    // Truncation differs from rounding down for negative values: -0.5 gives 0, not -1, and -2.4
    // gives -2, not -3. The rectangle can therefore be smaller than the true extents of the
    // points. Top is the higher elevation, unlike in screen coordinates.
    rect = applied.geomExtents(points);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.right, 1);
    EXPECT_EQ(rect.bottom, -2);
    EXPECT_EQ(rect.top, 3);
    ASSERT_EQ(points.length(), 3);
    EXPECT_EQ(points[1], AcGePoint2d(1.7, -2.4));
    EXPECT_EQ(points[2], AcGePoint2d(-0.5, 3.9));
}

TEST(VdRsAppliedSubassembly, AssignmentMakesADeepCopyWithoutDanglingElements)
{
    VdRsAppliedSubassembly source;
    source.addPoint(0, 0, 1, codes({L"a"}));
    source.addPoint(1, 0, 2, codes({}));
    source.addPoint(1, 1, 3, codes({}));
    source.addLink(1, 2, 1, codes({}));
    source.addLink(2, 3, 2, codes({}));
    source.addShape(numbers({1, 2, 3}), codes({}));
    source.addShape(numbers({3, 2, 1}), codes({}));
    // Numbers that the copy will not find: link 2's end and a corner of shape 1.
    source.points()[2]->set(1, 1);
    VdRsCorridorPoint* stray = loosePoint(42, 9, 9, L"x");
    // Copied links and shapes are tied to the copied points by number. The source has no point
    // 10000 to fall back to, so 42 finds nothing, and link 2 and shape 1 are left out of the copy
    // rather than kept with a pointer to a foreign point.
    source.links()[1]->setEndPoint(stray);
    source.shapes()[1]->setPointAt(0, stray);
    source.addParamGripPoints(value(L"g1", 1.0), 0);
    source.addParamGripPoints(value(L"g2", 2.0), 0);
    source.addParamChanged(value(L"c", 3.0), 0);
    source.setPointCodes(1, codes({L"over"}));
    source.setChangedTargetDescription(L"Цель", L"Описание");
    source.setUpdated(true);

    VdRsAppliedSubassembly copy;
    copy.addParamGripPoints(value(L"old", 0.0), 0);
    copy = source;
    // Without a check for this case, assignment would clear the very data it is about to copy.
    copy = copy; // itself: nothing
    ASSERT_EQ(copy.points().length(), 3);
    EXPECT_NE(copy.points()[0], source.points()[0]);
    EXPECT_TRUE(copy.points()[0]->isEqualTo(*source.points()[0]));
    EXPECT_EQ(copy.points()[0]->ownerAppliedSubassembly(), &copy);
    ASSERT_EQ(copy.links().length(), 1);
    EXPECT_EQ(copy.links()[0]->startPoint(), copy.points()[0]);
    EXPECT_EQ(copy.links()[0]->endPoint(), copy.points()[1]);
    ASSERT_EQ(copy.shapes().length(), 1);
    EXPECT_EQ(copy.shapes()[0]->points()[2], copy.points()[2]);
    EXPECT_EQ(copy.gripPointParamByKey(L"old"), nullptr);
    ASSERT_NE(copy.gripPointParamByKey(L"g2"), nullptr);
    EXPECT_NE(copy.gripPointParamByKey(L"g2"), source.gripPointParamByKey(L"g2"));
    EXPECT_EQ(copy.changedParamByKey(L"c")->valueDouble(), 3.0);
    AcArray<CString> got;
    EXPECT_EQ(copy.getPointCodes(1, got), 1);
    EXPECT_STREQ(got[0], L"over");
    CString description;
    EXPECT_EQ(copy.getChangedTargetDescription(L"Цель", description), 1);
    EXPECT_STREQ(description, L"Описание");
    EXPECT_TRUE(copy.isUpdated());
    const VdRsAppliedSubassembly constructed(source);
    EXPECT_EQ(constructed.links().length(), 1);
    // The source still refers to stray but does not own it. Both references are set to null before
    // the delete, so that source is not left with pointers to a deleted point.
    source.links()[1]->setEndPoint(nullptr);
    source.shapes()[1]->setPointAt(0, nullptr);
    delete stray;
}

TEST(VdRsAppliedSubassembly, ClearingKeepsGripValuesTargetDescriptionsAndTheBase)
{
    Cleared applied;
    applied.addPoint(0, 0, 1, codes({}));
    applied.addParamChanged(value(L"c", 1.0), 0);
    applied.addParamGripPoints(value(L"g", 2.0), 0);
    applied.setPointCodes(1, codes({L"x"}));
    applied.setChangedTargetDescription(L"t", L"d");
    applied.setUpdated(true);
    applied.clearAll();
    EXPECT_EQ(applied.points().length(), 0);
    EXPECT_EQ(applied.changedParamByKey(L"c"), nullptr);
    AcArray<CString> got;
    EXPECT_EQ(applied.getPointCodes(1, got), 0);
    // Grip values, target descriptions and the updated flag outlive clearAll. A caller that wants
    // them gone has to remove them separately, as with the description below.
    EXPECT_NE(applied.gripPointParamByKey(L"g"), nullptr);
    CString description;
    EXPECT_EQ(applied.getChangedTargetDescription(L"t", description), 1);
    EXPECT_TRUE(applied.isUpdated());
    applied.removeChangedTargetDescription(L"t");
    EXPECT_EQ(applied.getChangedTargetDescription(L"t", description), 0);
}
} // namespace
} // namespace vdRsAppliedSubassemblyTest
