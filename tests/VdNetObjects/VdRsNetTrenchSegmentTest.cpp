// The trench segment record and its pipe runs: defaults, the setters with side effects (slope
// bound, bucket shortage, work zones from the laying rules), per-run access, property numbers
// and captions, texts, copies and resets, and filing (round trip, newer versions, damaged
// streams leave the record as it was).

#include "NetRecordStreams.h"
#include "TrenchRecordsTest.h"
#include "VdDbNetTrench.h"
#include "VdRsNetTrenchSegment.h"
#include "VdRsNetTrenchSegmentParams.h"

#include "db/AcDbArrays.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbPolyline.h"
#include "mfc/CStringArray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace vdRsNetTrenchSegmentTest
{
namespace
{
using netRecordStreams::Bytes;
using netRecordStreams::filed;
using netRecordStreams::readInto;
using netRecordStreams::stream;
using netRecordStreams::text;
using trenchRecordsTest::PipeRun;
using trenchRecordsTest::TrenchRecordsTest;
using Segment = VdRsNetTrenchSegment;

// Exercises a trench segment and its list of pipe runs against a shared trench, m_trench, which
// supplies the segments and carries the update flag. Inputs are set first, calculate turns them
// into volumes and section contours, and the checks then look at getters, property access, copies
// and resets. Filing is compared as byte strings: a record is written, read into another object
// and written again, so equal bytes stand for equal filed state. Failed reads are judged the same
// way, by the bytes before and after.
class VdRsNetTrenchSegmentTest : public TrenchRecordsTest
{
protected:
    // A calculated segment of two runs with user values and a drawing polyline.
    Segment* filledSegment()
    {
        // Each row gives a run's start and end axis points, the elevations at both ends and the
        // diameter, followed by its heights and work zone; 0.1 is the pouring height. The last
        // argument, 1.5, is the slope. The two diameters differ, so a mix-up of the runs shows.
        Segment* segment =
            addSegment({{AcGePoint3d(0, 0, 98), AcGePoint3d(10, 0, 98.5), 100, 100.5, 0.5, 0.1, 0.2, 0.3},
                        {AcGePoint3d(0, 1, 98), AcGePoint3d(10, 1, 98.5), 100, 100.5, 0.3, 0.1, 0.2, 0.3}},
                       1.5);
        segment->params(0)->setNetName(L"В1");
        segment->params(1)->setPipeInscription(L"Ø300");
        segment->setDescription(L"участок");
        segment->setDensity(1.8);
        segment->setBucketType(VdDbNetTrench::kBucketKind1);
        segment->setColorIndex(3);
        // Has to follow the setters above, since the outputs and contours are worked out from the
        // values present at the call. The copy and reset tests rely on it: a later 0.0 means
        // something only after a calculation.
        segment->calculate();
        AcDbVoidPtrArray pieces;
        auto* piece = new AcDbPolyline();
        // Two vertices let the round trip test tell this piece from an empty polyline.
        piece->addVertexAt(0, AcGePoint2d(1, 2));
        piece->addVertexAt(1, AcGePoint2d(3, 4));
        pieces.append(piece);
        segment->setDrawingEntities(pieces);
        return segment;
    }
};

TEST_F(VdRsNetTrenchSegmentTest, NewSegmentDefaults)
{
    VdDbNetTrench trench;
    Segment* segment = trench.createNewSegment();
    EXPECT_DOUBLE_EQ(segment->grade(), 2.0);
    EXPECT_EQ(segment->pipePilling(), Segment::kPillingNone);
    EXPECT_EQ(segment->bucketType(), VdDbNetTrench::kBucketNone);
    EXPECT_EQ(segment->bucketVolumeType(), VdDbNetTrench::kVolumeOther);
    // -1 stands for no index of its own; property 0 then falls back to the segment's place in the
    // trench.
    EXPECT_EQ(segment->indexInGroup(), -1);
    EXPECT_EQ(segment->numberPipes(), 0);
    EXPECT_EQ(segment->highlightColor().colorIndex(), 5);
    Segment::VdRsNetTrenchSegmentParams* run = segment->addParams();
    EXPECT_EQ(run->ownerDbObject(), &trench);
    // A new run spans its pipe in full, with an end parameter of 1.0; reverting such a run turns
    // that into the start parameter.
    EXPECT_DOUBLE_EQ(run->endParam(), 1.0);
    EXPECT_EQ(run->jointConnection(), Segment::kJointNone);
    EXPECT_EQ(run->startVertexId(), -1);
}

TEST_F(VdRsNetTrenchSegmentTest, SlopeIsBoundedByTheSetterAndTheProperty)
{
    Segment* segment = m_trench.createNewSegment();
    // Zero, a negative value and a positive one below the bound: all three must end at 1e-10, so
    // the bound is a minimum and not just a test for zero.
    for (const double value : {0.0, -1.0, 1e-12})
    {
        segment->setGrade(value);
        EXPECT_DOUBLE_EQ(segment->grade(), 1e-10) << value;
        // Moves the slope away from the bound, otherwise the property check below would pass on
        // the value left by the setter.
        segment->setGrade(2.0);
        EXPECT_EQ(segment->setProperty(Segment::kGrade, value), 1);
        EXPECT_DOUBLE_EQ(segment->grade(), 1e-10) << value;
    }
    // A slope above the bound is stored as given.
    EXPECT_EQ(segment->setProperty(Segment::kGrade, 1.5), 1);
    EXPECT_DOUBLE_EQ(segment->grade(), 1.5);
}

// A slope the setter would bound, met in a drawing, is bounded on reading the same way: the
// quantities stay numbers.
TEST_F(VdRsNetTrenchSegmentTest, AStoredSlopeOfZeroIsBoundedOnReading)
{
    // NaN compares false with every number, so a plain "less than the bound" test would let it
    // through; it must become 1e-10 like the other two.
    for (const double stored : {0.0, -2.0, std::numeric_limits<double>::quiet_NaN()})
    {
        Segment* source = filledSegment();
        // The value to damage is found in the bytes by its own bit pattern, so the slope gets a
        // number that none of the other inputs has.
        source->setGrade(1.2345678901);
        Bytes bytes = filed(*source);
        ASSERT_TRUE(netRecordStreams::replaceDouble(bytes, 1.2345678901, stored)) << stored;
        Segment* target = m_trench.createNewSegment();
        ASSERT_EQ(readInto(*target, bytes), Acad::eOk) << stored;
        EXPECT_DOUBLE_EQ(target->grade(), 1e-10) << stored;
        // The target now holds the two runs from the stream, so the volumes are worked out on real
        // pipes with the bounded slope and not on an empty list.
        target->calculate();
        EXPECT_TRUE(std::isfinite(target->trenchVolume())) << stored;
        EXPECT_TRUE(std::isfinite(target->sandVolume())) << stored;
        EXPECT_TRUE(std::isfinite(target->manualDiggingVolume())) << stored;
    }
}

TEST_F(VdRsNetTrenchSegmentTest, BucketSettersDeriveTheShortage)
{
    Segment* segment = m_trench.createNewSegment();
    segment->setBucketType(VdDbNetTrench::kBucketKind0);
    // A volume given as a number leaves the volume type at kVolumeOther, and the shortage follows
    // from the number and the bucket kind together: 0.05 here.
    segment->setBucketVolume(0.3);
    EXPECT_EQ(segment->bucketVolumeType(), VdDbNetTrench::kVolumeOther);
    EXPECT_DOUBLE_EQ(segment->shortage(), 0.05);
    // Same kind, other volume class: the shortage is derived anew, from 0.05 to 0.15. The next
    // setter changes only the kind and doubles it to 0.3, so either setter must look at both
    // values.
    segment->setBucketVolumeType(VdDbNetTrench::kVolume15to25);
    EXPECT_DOUBLE_EQ(segment->shortage(), 0.15);
    segment->setBucketType(VdDbNetTrench::kBucketKind2);
    EXPECT_DOUBLE_EQ(segment->shortage(), 0.3);
    segment->setShortage(0.42); // stays until a bucket setter runs again
    EXPECT_DOUBLE_EQ(segment->shortage(), 0.42);
    // Without a bucket there is no shortage, whatever the volume class, and the 0.42 set by hand
    // is overwritten.
    segment->setBucketType(VdDbNetTrench::kBucketNone);
    EXPECT_DOUBLE_EQ(segment->shortage(), 0.0);
}

TEST_F(VdRsNetTrenchSegmentTest, LayingAndJointSetWorkZonesFromTheMinimumWidth)
{
    Segment* segment = addSegment({{AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0), 2, 2, 0.3},
                                   {AcGePoint3d(0, 1, 0), AcGePoint3d(5, 1, 0), 2, 2, 1.0}},
                                  2.0);
    segment->params(0)->setJointConnection(Segment::kJoint0);
    segment->params(1)->setJointConnection(Segment::kJoint1);
    // The work zone is half of what the minimum width leaves beside the pipe. The first run gives
    // (0.8 - 0.3) / 2 = 0.25, the second (2.0 - 1.0) / 2 = 0.5.
    segment->setPipePilling(Segment::kPilling4);
    EXPECT_NEAR(segment->workZone(0), 0.25, 1e-12); // D 0.3, kind 4, joint 0: 0.3 + 0.5
    EXPECT_NEAR(segment->workZone(1), 0.5, 1e-12);  // D 1.0, kind 4, joint 1: 1.0 + 1.0
    // The indexed setter updates the work zone at once, with no further call for the laying kind.
    // Without a joint no minimum width applies and the zone drops to 0.
    segment->setJointConnection(1, Segment::kJointNone);
    EXPECT_NEAR(segment->workZone(1), 0.0, 1e-12);
    // Per-run access checks its index: writes outside the list are ignored and reads give a
    // neutral value. With two runs, index 2 is the first one past the end.
    segment->setJointConnection(5, Segment::kJoint0); // outside the list: nothing
    EXPECT_EQ(segment->jointConnection(5), Segment::kJointNone);
    EXPECT_DOUBLE_EQ(segment->workZone(-1), 0.0);
    EXPECT_EQ(segment->netName(2), CString());
}

TEST_F(VdRsNetTrenchSegmentTest, PropertyNumbersAndCaptions)
{
    struct Caption
    {
        int number;
        const wchar_t* caption;
    };
    // 28 is the last number with a caption; 29 and -1 lie just outside the range on either side
    // and must give an empty text.
    const Caption captions[] = {{0, L"Номер"},
                                {1, L"Сеть"},
                                {6, L"Глубина от, м"},
                                {13, L"Среднее сечение"},
                                {22, L"Местный грунт"},
                                {28, L"Описание"},
                                {29, L""},
                                {-1, L""}};
    for (const Caption& c : captions)
        EXPECT_EQ(text(Segment::propertyName(static_cast<Segment::PropertyType>(c.number))), c.caption)
            << c.number;

    Segment* segment = filledSegment();
    segment->setLength(12.346);
    trenchRecordsTest::expectPropertyKinds(*segment, {{0, 1, 0, 0, 0},
                                                      {1, 0, 0, 0, 0},
                                                      {3, 0, 0, 0, 0},
                                                      {5, 0, 1, 0, 1},
                                                      {7, 0, 1, 0, 0},
                                                      {10, 0, 1, 0, 0},
                                                      {13, 0, 1, 0, 0},
                                                      {15, 0, 0, 0, 0},
                                                      {18, 0, 1, 0, 1},
                                                      {27, 0, 1, 0, 1},
                                                      {28, 0, 0, 1, 1},
                                                      {30, 0, 0, 0, 0}});
    // A result of 0 means the value was not taken. The literal is an int, which cannot stand for a
    // text property such as 28, the description.
    for (const int number : {0, 5, 14, 28})
        EXPECT_EQ(segment->setProperty(static_cast<Segment::PropertyType>(number), 1), 0) << number;
    // The middle height is the mean of the two end heights, so it is compared with the segment's
    // own values and needs no fixed number.
    double middle = 0.0;
    segment->getProperty(Segment::kMiddleHeight, middle);
    EXPECT_DOUBLE_EQ(middle, (segment->startHeight() + segment->endHeight()) / 2.0);
}

TEST_F(VdRsNetTrenchSegmentTest, TextsOfPropertiesAndTheOnesNotRendered)
{
    // Takes the first place in the trench, so that the filled segment is second and its number
    // reads "2".
    m_trench.createNewSegment();
    Segment* segment = filledSegment();
    // Chosen to show rounding to two decimals: 12.346 gives 12.35, while cutting off would give
    // 12.34.
    segment->setLength(12.346);
    CString value = L"unchanged";
    EXPECT_EQ(segment->getPropertyAsString(Segment::kLength, value), 1);
    EXPECT_EQ(text(value), L"12.35");
    EXPECT_EQ(segment->getPropertyAsString(Segment::kNumber, value), 1);
    EXPECT_EQ(text(value), L"2"); // second in the list
    // An index in the group, once set, takes precedence over the place in the list: 7 and no
    // longer 2.
    segment->setIndexInGroup(7);
    EXPECT_EQ(segment->getPropertyAsString(Segment::kNumber, value), 1);
    EXPECT_EQ(text(value), L"7");
    EXPECT_EQ(segment->getPropertyAsString(Segment::kDescription, value), 1);
    EXPECT_EQ(text(value), L"участок");
    // A marker text: for a property it does not render, the getter returns 0 and must leave the
    // caller's string alone.
    value = L"unchanged";
    for (const auto number : {Segment::kStartStation, Segment::kNetName, Segment::kWorkZone,
                              static_cast<Segment::PropertyType>(40)})
    {
        EXPECT_EQ(segment->getPropertyAsString(number, value), 0) << number;
        EXPECT_EQ(text(value), L"unchanged");
    }
}

TEST_F(VdRsNetTrenchSegmentTest, PropertyZeroIsThePlaceInTheTrenchOrZeroWithout)
{
    m_trench.createNewSegment();
    Segment* segment = m_trench.createNewSegment();
    // Neither a place nor the fallback of 0, so both checks prove that the getter wrote the value.
    int value = -5;
    segment->getProperty(Segment::kNumber, value);
    EXPECT_EQ(value, 2);
    // A copy has no owning trench, hence no list to have a place in, and the number is 0. No
    // trench will release it either, so the test deletes it.
    Segment* free = segment->getCopy();
    free->getProperty(Segment::kNumber, value);
    EXPECT_EQ(value, 0);
    delete free;
}

TEST_F(VdRsNetTrenchSegmentTest, ArrayPropertiesGiveOneValuePerRun)
{
    Segment* segment = filledSegment();
    segment->params(0)->setStartStation(12.5);
    segment->params(1)->setStartStation(14.0);
    AcArray<double> doubles;
    // An old entry shows that the getter replaces the contents: the length must be 2 and not 3.
    doubles.append(99.0);
    EXPECT_EQ(segment->getPropertyArray(Segment::kStartStation, doubles), 1);
    ASSERT_EQ(doubles.length(), 2);
    EXPECT_DOUBLE_EQ(doubles[0], 12.5);
    EXPECT_DOUBLE_EQ(doubles[1], 14.0);
    // A property with one value per segment is refused here, yet the array is still emptied. This
    // differs from the text getter, which leaves its argument untouched on refusal.
    EXPECT_EQ(segment->getPropertyArray(Segment::kLength, doubles), 0);
    EXPECT_EQ(doubles.length(), 0);
    CStringArray names;
    EXPECT_EQ(segment->getPropertyArray(Segment::kNetName, names), 1);
    ASSERT_EQ(names.GetSize(), 2);
    EXPECT_EQ(text(names[0]), L"В1");
    EXPECT_EQ(segment->getPropertyArray(Segment::kPipeInscription, names), 1);
    EXPECT_EQ(text(names[1]), L"Ø300");
    AcArray<int> ints;
    ints.append(1);
    EXPECT_EQ(segment->getPropertyArray(Segment::kNumber, ints), 0);
    EXPECT_EQ(ints.length(), 0);
}

TEST_F(VdRsNetTrenchSegmentTest, CopiesKeepInputsAndContoursButNotOutputs)
{
    Segment* segment = filledSegment();
    // Set to something other than the default, so that -1 in the copy shows the index is left
    // behind.
    segment->setIndexInGroup(4);
    Segment* copy = segment->getCopy();
    EXPECT_EQ(copy->ownerDbObject(), nullptr);
    EXPECT_EQ(copy->number(), segment->number());
    EXPECT_EQ(copy->indexInGroup(), -1);
    EXPECT_DOUBLE_EQ(copy->length(), segment->length());
    EXPECT_DOUBLE_EQ(copy->trenchVolume(), 0.0);
    EXPECT_DOUBLE_EQ(copy->startSectionArea(), 0.0);
    EXPECT_EQ(copy->numberPipes(), 2);
    EXPECT_EQ(text(copy->params(0)->netName()), L"В1");
    AcDbVoidPtrArray mine, theirs;
    // The getter hands out polylines that the caller must delete, as done below. The two are
    // separate objects, so their filed bytes are compared, not their pointers.
    segment->getStartSectionContours(mine);
    copy->getStartSectionContours(theirs);
    EXPECT_EQ(filed(*static_cast<AcDbPolyline*>(mine[0])), filed(*static_cast<AcDbPolyline*>(theirs[0])));
    AcDbVoidPtrArray drawing;
    copy->getDrawingEntities(drawing);
    EXPECT_EQ(drawing.length(), 0);
    delete static_cast<AcDbPolyline*>(mine[0]);
    delete static_cast<AcDbPolyline*>(theirs[0]);
    delete copy;

    Segment* other = m_trench.createNewSegment();
    // One run against the source's two: user values are copied for the run that exists here, and
    // no run is added to match the source.
    other->addParams();
    other->copyUserParams(segment);
    EXPECT_DOUBLE_EQ(other->grade(), 1.5);
    EXPECT_DOUBLE_EQ(other->density(), 1.8);
    EXPECT_DOUBLE_EQ(other->pouringHeight(0), 0.1);
    EXPECT_EQ(other->numberPipes(), 1);
}

TEST_F(VdRsNetTrenchSegmentTest, ResetsAndRunRemoval)
{
    Segment* segment = filledSegment();
    // Clears the flag first, so that it shows whether the removals below raise it. Indexes -1 and
    // 2 are just outside the two runs: nothing is removed and the flag stays 0.
    m_trench.setNeedToUpdate(0);
    segment->removeParam(-1);
    segment->removeParam(2);
    EXPECT_EQ(segment->numberPipes(), 2);
    EXPECT_EQ(m_trench.needToUpdate(), 0);
    // Clearing the outputs empties the contours but keeps the polylines themselves, so contours[0]
    // can still be read and has no vertices.
    segment->resetOutputParams();
    EXPECT_DOUBLE_EQ(segment->trenchVolume(), 0.0);
    AcDbVoidPtrArray contours;
    segment->getEndSectionContours(contours);
    EXPECT_EQ(static_cast<AcDbPolyline*>(contours[0])->numVerts(), 0u);
    // Puts back the default slope and clears the user values in each run, without removing runs.
    segment->resetUserParams();
    EXPECT_DOUBLE_EQ(segment->grade(), 2.0);
    EXPECT_DOUBLE_EQ(segment->pouringHeight(1), 0.0);
    // Clears the inputs inside the runs, but the list keeps its two entries; that is why removing
    // run 1 below is a real removal and raises the update flag.
    segment->resetInputParams();
    EXPECT_EQ(segment->number(), -1);
    EXPECT_DOUBLE_EQ(segment->params(0)->pipeDiameter(), 0.0);
    segment->removeParam(1);
    EXPECT_EQ(m_trench.needToUpdate(), 1);
    segment->removeAllParams();
    EXPECT_EQ(segment->numberPipes(), 0);
    segment->getEndSectionContours(contours); // deletes what the array held
    // A segment without runs still gives one contour polyline.
    EXPECT_EQ(contours.length(), 1);
    delete static_cast<AcDbPolyline*>(contours[0]);
}

TEST_F(VdRsNetTrenchSegmentTest, FilingRoundTripKeepsRunsContoursAndDrawingButNotTheIndex)
{
    Segment* source = filledSegment();
    const Bytes bytes = filed(*source);
    Segment* target = m_trench.createNewSegment();
    // The index is not filed, so the 9 must survive the read. The extra run added next must not:
    // the list is replaced, giving 2 runs and not 3.
    target->setIndexInGroup(9);
    target->addParams();
    ASSERT_EQ(readInto(*target, bytes), Acad::eOk);
    EXPECT_EQ(filed(*target), bytes);
    EXPECT_EQ(target->indexInGroup(), 9);
    EXPECT_EQ(target->numberPipes(), 2);
    EXPECT_EQ(text(target->params(0)->netName()), L"В1");
    // Runs created while reading must be tied to the trench of the segment that reads them.
    EXPECT_EQ(target->params(1)->ownerDbObject(), &m_trench);
    AcDbVoidPtrArray drawing;
    target->getDrawingEntities(drawing);
    ASSERT_EQ(drawing.length(), 1);
    EXPECT_EQ(static_cast<AcDbPolyline*>(drawing[0])->numVerts(), 2u);
}

TEST_F(VdRsNetTrenchSegmentTest, RefusedReadsLeaveTheSegmentAsItWas)
{
    Segment* target = filledSegment();
    const Bytes before = filed(*target);
    // With half of the record the first fields still read well before the data ends, so a read
    // that stored values as it went would leave a mix of old and new.
    Bytes truncated = before;
    truncated.resize(truncated.size() / 2);
    // Version 2 is one above the version 1 written further down. Nothing follows it, so the
    // refusal has to come from the number alone.
    const Bytes newer = stream([](AcDbDwgFiler& f) { f.writeUInt32(2); });
    struct Case
    {
        const char* name;
        Bytes bytes;
        Acad::ErrorStatus expected;
    };
    const Case cases[] = {{"truncated", truncated, Acad::eEndOfFile}, {"newer", newer, Acad::eMakeMeProxy}};
    for (const Case& c : cases)
    {
        EXPECT_NE(readInto(*target, c.bytes), Acad::eOk) << c.name;
        EXPECT_EQ(filed(*target), before) << c.name;
    }
    // Version 0 with no data after it is accepted, yet changes nothing in the record.
    EXPECT_EQ(readInto(*target, stream([](AcDbDwgFiler& f) { f.writeUInt32(0); })), Acad::eOk);
    EXPECT_EQ(filed(*target), before);

    // A version 1 record up to its run count, with a count that is negative or far beyond the data.
    auto withRunCount = [](Adesk::Int32 count)
    {
        // The fields must come in the order the segment reads them, with both contours ahead of
        // the numbers; one field too many or too few and the count would be read from the wrong
        // place.
        return stream(
            [count](AcDbDwgFiler& f)
            {
                f.writeUInt32(1);
                f.writeInt32(4);
                AcDbPolyline empty;
                empty.dwgOutFields(&f);
                empty.dwgOutFields(&f);
                for (int i = 0; i < 20; ++i)
                    f.writeDouble(1.0);
                for (int i = 0; i < 3; ++i)
                    f.writeInt32(0);
                f.writeDouble(0.0);
                f.writeString(L"");
                f.writeInt32(count);
            });
    };
    // A counting loop would take -1 for an empty list and succeed, while a billion asks for runs
    // far beyond the end of the data. Both must fail without touching the record.
    for (const Adesk::Int32 count : {-1, 1000000000})
    {
        EXPECT_NE(readInto(*target, withRunCount(count)), Acad::eOk) << count;
        EXPECT_EQ(filed(*target), before) << count;
    }
}

TEST_F(VdRsNetTrenchSegmentTest, RunFilingAndRevert)
{
    Segment* segment = filledSegment();
    Segment::VdRsNetTrenchSegmentParams* run = segment->params(0);
    // Start and end get different values, so that the swap by revert can be seen.
    run->setStartVertexId(3);
    run->setEndVertexId(4);
    run->setStartStation(10.0);
    run->setEndStation(20.0);
    run->setJointConnection(Segment::kJoint2);
    const Bytes bytes = filed(*run);
    Segment::VdRsNetTrenchSegmentParams* other = segment->addParams();
    ASSERT_EQ(readInto(*other, bytes), Acad::eOk);
    EXPECT_EQ(filed(*other), bytes);
    // A run carries a version of its own and keeps the same rule as the segment: a newer one is
    // refused and the values read before stay.
    EXPECT_EQ(readInto(*other, stream([](AcDbDwgFiler& f) { f.writeUInt32(2); })), Acad::eMakeMeProxy);
    EXPECT_EQ(filed(*other), bytes);

    // Swaps what belongs to the two ends: vertex 3 with 4, station 10 with 20, parameter 0 with 1,
    // and the elevations and axis points. The old start point (0, 0, 98) becomes the end.
    other->revert();
    EXPECT_EQ(other->startVertexId(), 4);
    EXPECT_DOUBLE_EQ(other->startStation(), 20.0);
    EXPECT_DOUBLE_EQ(other->startParam(), 1.0);
    EXPECT_DOUBLE_EQ(other->endElevation(), 100.0);
    EXPECT_EQ(other->endPipeCoordinate(), AcGePoint3d(0, 0, 98));
    // The joint and the diameter belong to the run as a whole and stay as they are.
    EXPECT_EQ(other->jointConnection(), Segment::kJoint2);
    EXPECT_DOUBLE_EQ(other->pipeDiameter(), 0.5);
}
} // namespace
} // namespace vdRsNetTrenchSegmentTest
