// The trench pit: prismoid volumes against the integral of the layer areas (a layer of depth h
// over a bottom L1 x L2 whose walls run out h / m: L1 L2 h + (L1 + L2) h² / m + 4 h³ / (3 m²)),
// the turned top contour and hit tests, the bucket setters, property numbers (the slope bounded,
// property 0 of a free pit), filing of versions 1 and 2, and the dimensioned sketch.

#include "NetRecordStreams.h"
#include "TrenchRecordsTest.h"
#include "VdDbNetTrench.h"
#include "VdRsNetTrenchDitch.h"

#include "db/AcDbArrays.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "db/AcDbPolyline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace vdRsNetTrenchDitchTest
{
namespace
{
using netRecordStreams::Bytes;
using netRecordStreams::filed;
using netRecordStreams::readInto;
using netRecordStreams::stream;
using netRecordStreams::text;
using trenchRecordsTest::TrenchRecordsTest;
using Pit = VdRsNetTrenchDitch;
constexpr double kPi = 3.141592653589793;

// The volume of a layer of depth h by integrating its area over the depth.
double layer(double l1, double l2, double h, double m)
{
    // A side at height z above the bottom measures its bottom length plus 2 z / m, because both
    // opposite walls run out by z / m; the product of the two sides is what is integrated. For a 2
    // x 2 bottom, h = 1.8 and m = 2 the terms are 7.2 + 6.48 + 1.944 = 15.624. The slope m must
    // not be zero.
    return l1 * l2 * h + (l1 + l2) * h * h / m + 4.0 * h * h * h / (3.0 * m * m);
}

// The pits come from m_trench and the tests leave them to it. What getCopy(), upContour() and
// getPreviewEntities() hand out belongs to the caller, so the tests delete it themselves.
class VdRsNetTrenchDitchTest : public TrenchRecordsTest
{
protected:
    // Sets inputs without calculating. Bottom side 1.0 + 2 * 0.5 = 2.0, depth 1.6 + 0.2 = 1.8, top
    // side 2.0 + 2 * 1.8 / 2 = 3.8; the expected values of several tests rest on these numbers.
    Pit* roundPit()
    {
        Pit* pit = m_trench.createNewDitch();
        pit->setShaftDiameter(1.0);
        pit->setShaftHeight(1.6);
        pit->setSandBaseHeight(0.2);
        pit->setWorkZone(0.5);
        pit->setGrade(2.0);
        return pit;
    }
    // Bottom 1.2 + 2 * 0.4 = 2.0 by 0.8 + 2 * 0.4 = 1.6, depth 1.5 + 0.1 = 1.6, and with slope 1 a
    // top of 5.2 by 4.8. Unequal sides show up a mix-up of A and B.
    Pit* rectangularPit()
    {
        Pit* pit = m_trench.createNewDitch();
        pit->setShaftA(1.2);
        pit->setShaftB(0.8);
        pit->setShaftHeight(1.5);
        pit->setSandBaseHeight(0.1);
        pit->setWorkZone(0.4);
        pit->setGrade(1.0);
        return pit;
    }
    // The array holds untyped pointers, so each must be cast back to AcDbEntity before delete for
    // the virtual destructor to run.
    void freeEntities(AcDbVoidPtrArray& entities)
    {
        for (int i = 0; i < entities.length(); ++i)
            delete static_cast<AcDbEntity*>(entities[i]);
        // Emptying the array drops the dangling pointers and lets the same array take another
        // sketch.
        entities.setLogicalLength(0);
    }
};

TEST_F(VdRsNetTrenchDitchTest, QuantitiesOfRoundAndRectangularPits)
{
    struct Case
    {
        // Here l1 and l2 are the expected bottom sides, work zone included, and depth is the well
        // height plus the sand base; shaft is the expected volume of the well.
        const char* name;
        bool round;
        double l1, l2, depth, sand, shortage, m, shaft, perimeter;
    };
    // The round well has volume π d² h / 4 and perimeter π d with d = 1.0; the rectangular one has
    // A B h and 2 * (1.2 + 0.8) = 4.0.
    const Case cases[] = {
        {"round", true, 2.0, 2.0, 1.8, 0.2, 0.1, 2.0, kPi * 1.0 * 1.6 / 4.0, kPi},
        {"rectangular", false, 2.0, 1.6, 1.6, 0.1, 0.15, 1.0, 1.2 * 0.8 * 1.5, 4.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Pit* pit = c.round ? roundPit() : rectangularPit();
        pit->setShortage(c.shortage);
        pit->setDensity(1.7);
        // Cleared after the last setter, so that the 1 expected at the end of the loop shows
        // calculate() marking the trench for an update.
        m_trench.setNeedToUpdate(0);
        pit->calculate();
        // Growth of a side from bottom to top, both walls together: 2 * 1.8 / 2 = 1.8 for the
        // round pit, which makes its top 3.8 x 3.8.
        const double t = 2.0 * c.depth / c.m;
        const double ditch = layer(c.l1, c.l2, c.depth, c.m);
        const double sand = layer(c.l1, c.l2, c.sand, c.m);
        // Digging by hand is the bottom layer of the pit, as deep as the shortage and with the
        // same sloping walls; the machine digs the rest, so the two volumes add up to the pit.
        const double manual = layer(c.l1, c.l2, c.shortage, c.m);
        EXPECT_NEAR(pit->bottomArea(), c.l1 * c.l2, 1e-12);
        EXPECT_NEAR(pit->upArea(), (c.l1 + t) * (c.l2 + t), 1e-12);
        EXPECT_NEAR(pit->ditchVolume(), ditch, 1e-12);
        EXPECT_NEAR(pit->shaftVolume(), c.shaft, 1e-12);
        EXPECT_NEAR(pit->sandVolume(), sand, 1e-12);
        // Backfill and excess soil share out the pit: what the well and the sand displace is the
        // excess, and the remainder goes back in.
        EXPECT_NEAR(pit->filingUpVolume(), ditch - c.shaft - sand, 1e-12);
        EXPECT_NEAR(pit->excessVolume(), c.shaft + sand, 1e-12);
        EXPECT_NEAR(pit->excessWeight(), (c.shaft + sand) * 1.7, 1e-12);
        EXPECT_NEAR(pit->manualDiggingVolume(), manual, 1e-12);
        EXPECT_NEAR(pit->mechanizedDiggingVolume(), ditch - manual, 1e-12);
        EXPECT_NEAR(pit->perimeter(), c.perimeter, 1e-12);
        // The difference is taken as pit less well, sand not deducted, so it is positive here.
        EXPECT_NEAR(pit->deltaVolume(), ditch - c.shaft, 1e-12);
        EXPECT_EQ(m_trench.needToUpdate(), 1);
    }
}

TEST_F(VdRsNetTrenchDitchTest, PitVolumesOfTheEarthworksTable)
{
    // Rectangular 1.2 x 0.8, work zone 0.4, well 1.5 high on 0.1 of sand, slope 1; round 1.0
    // across, work zone 0.3, 2.4 high on 0.15 of sand, slope 0.75.
    Pit* rectangular = rectangularPit();
    rectangular->calculate();
    // By hand: 2.0 * 1.6 * 1.6 = 5.12, plus 3.6 * 1.6² = 9.216, plus 4 * 1.6³ / 3 = 5.4613333.
    EXPECT_NEAR(rectangular->ditchVolume(), 19.7973333, 1e-7);
    Pit* round = m_trench.createNewDitch();
    round->setShaftDiameter(1.0);
    round->setWorkZone(0.3);
    round->setShaftHeight(2.4);
    round->setSandBaseHeight(0.15);
    round->setGrade(0.75);
    round->calculate();
    // The bottom side is 1.0 + 2 * 0.3 = 1.6 and the depth 2.55: 6.528 + 27.744 + 39.304 = 73.576.
    // The literal checks the formula in layer() as well as the pit.
    EXPECT_NEAR(round->ditchVolume(), 73.576, 1e-9);
    EXPECT_NEAR(round->ditchVolume(), layer(1.6, 1.6, 2.55, 0.75), 1e-9);
}

TEST_F(VdRsNetTrenchDitchTest, WellSizesAndTheTableValuesOfTheDesign)
{
    // No slope is set in this test, so its numbers depend on the slope a new pit starts with. The
    // top area fixes it at 2: the side is 2.0 + 2 * 2.2 / 2 = 4.2, and 4.2² = 17.64.
    Pit* pit = m_trench.createNewDitch();
    pit->setShaftA(2.0);
    pit->setShaftB(3.0);
    pit->setShaftDiameter(1.0); // clears A and B
    EXPECT_DOUBLE_EQ(pit->shaftA(), 0.0);
    pit->setShaftHeight(2.0);
    pit->setWorkZone(0.5);
    pit->setSandBaseHeight(0.2);
    pit->calculate();
    EXPECT_NEAR(pit->ditchVolume(), 22.0293333, 1e-6);
    EXPECT_NEAR(pit->upArea(), 17.64, 1e-12);
    EXPECT_NEAR(pit->sandVolume(), 0.8826667, 1e-6);
    // 22.0293333 of pit less 0.8826667 of sand less the well's π / 4 * 2.0 = 1.5707963.
    EXPECT_NEAR(pit->filingUpVolume(), 19.5758704, 1e-6);
    // No shortage has been set, so the layer dug by hand has no depth.
    EXPECT_DOUBLE_EQ(pit->manualDiggingVolume(), 0.0);

    // A negative diameter still makes the well round and enters with its sign.
    pit->setShaftDiameter(-1.0);
    pit->calculate();
    EXPECT_NEAR(pit->perimeter(), -kPi, 1e-12);
    // The side is -1.0 + 2 * 0.5 = 0, so the work zone cancels the negative diameter exactly.
    EXPECT_NEAR(pit->bottomArea(), 0.0, 1e-12);
    // No well: a square of side 2 w; the backfill is the pit less the sand.
    pit->setShaftA(0.0);
    pit->calculate();
    // Setting A, even to zero, ends the round form; were the diameter of -1 still in use, the
    // bottom area would stay 0.
    EXPECT_NEAR(pit->bottomArea(), 1.0, 1e-12);
    EXPECT_DOUBLE_EQ(pit->shaftVolume(), 0.0);
    EXPECT_NEAR(pit->filingUpVolume(), pit->ditchVolume() - pit->sandVolume(), 1e-12);
}

TEST_F(VdRsNetTrenchDitchTest, TopContourIsTurnedAboutTheWell)
{
    Pit* pit = m_trench.createNewDitch();
    pit->setShaftA(2.0);
    pit->setShaftB(1.0);
    pit->setShaftHeight(1.0);
    pit->setGrade(1.0);
    pit->setShaftPosition(AcGePoint3d(10, 20, 5));
    // Not turned: X = 2, Y = 1.5 about the well.
    AcDbPolyline* contour = pit->upContour();
    // The outline is closed by repeating its first vertex and not by the closed flag, hence five
    // vertices for four corners. It starts at the corner with the lowest local x and y: (10 - 2,
    // 20 - 1.5).
    ASSERT_EQ(contour->numVerts(), 5u);
    EXPECT_FALSE(contour->isClosed());
    AcGePoint2d first, last;
    contour->getPointAt(0u, first);
    contour->getPointAt(4u, last);
    EXPECT_EQ(first, AcGePoint2d(8, 18.5));
    EXPECT_EQ(last, first);
    delete contour;

    // The vector has length 3 on purpose: it may turn the contour but must not scale it. A local
    // point (x, y) goes to (10 - y, 20 + x), so the first corner (-2, -1.5) lands on (11.5, 18).
    pit->setDirection(AcGeVector2d(0, 3)); // local x along world +y
    contour = pit->upContour();
    const double expected[5][2] = {{11.5, 18}, {10 - 1.5, 18}, {8.5, 22}, {11.5, 22}, {11.5, 18}};
    for (unsigned int i = 0; i < 5; ++i)
    {
        AcGePoint2d point;
        contour->getPointAt(i, point);
        EXPECT_NEAR(point.x, expected[i][0], 1e-12) << i;
        EXPECT_NEAR(point.y, expected[i][1], 1e-12) << i;
    }
    delete contour;

    struct Hit
    {
        AcGePoint3d point;
        double tolerance;
        bool inside;
    };
    // The turned top reaches 1.5 from the well along world x and 2 along y. A point on the edge
    // counts as inside and z is ignored; (11.6, 20) lies 0.1 outside, so a tolerance of 0.05
    // misses it and 0.2 finds it.
    const Hit hits[] = {{{10, 21.9, 0}, 0.0, true}, {{11.5, 20, 7}, 0.0, true},  {{11.6, 20, 0}, 0.05, false},
                        {{11.6, 20, 0}, 0.2, true}, {{10, 22.3, 0}, 0.0, false}, {{10, 22.3, 0}, 0.35, true}};
    for (const Hit& h : hits)
        EXPECT_EQ(pit->isPointInside(h.point, h.tolerance), h.inside) << h.point.x << " " << h.point.y;
}

TEST_F(VdRsNetTrenchDitchTest, BucketSettersAndTheShortage)
{
    Pit* pit = m_trench.createNewDitch();
    pit->setBucketVolume(0.6);
    EXPECT_EQ(pit->bucketVolumeType(), VdDbNetTrench::kVolumeOther);
    EXPECT_DOUBLE_EQ(pit->shortage(), 0.0); // kind 3
    // Choosing a kind does not reclassify the volume given earlier: the class stays "other" and
    // the shortage 0 until the volume is set again. The order of these calls therefore matters.
    pit->setBucketType(VdDbNetTrench::kBucketKind1);
    EXPECT_DOUBLE_EQ(pit->shortage(), 0.0); // class 5
    pit->setBucketVolume(0.6);
    EXPECT_DOUBLE_EQ(pit->shortage(), 0.15);
    pit->setBucketVolumeType(VdDbNetTrench::kVolume08to125);
    EXPECT_DOUBLE_EQ(pit->shortage(), 0.2);
    pit->setShortage(0.33);
    EXPECT_DOUBLE_EQ(pit->shortage(), 0.33);
    // The reset clears the bucket volume but keeps a shortage the user has entered.
    pit->resetOutputParams();
    EXPECT_DOUBLE_EQ(pit->bucketVolume(), 0.0);
    EXPECT_DOUBLE_EQ(pit->shortage(), 0.33);
}

TEST_F(VdRsNetTrenchDitchTest, PropertiesCaptionsAndBounds)
{
    struct Caption
    {
        int number;
        const wchar_t* caption;
    };
    const Caption captions[] = {
        {0, L"Номер"},     {5, L"A"}, {6, L"B"}, {17, L"Объем колодца - объем котлована"},
        {25, L"Описание"}, {26, L""}, {-3, L""}};
    // The numbers are cast from int so that values outside the enumeration, 26 and -3, can be
    // tried; they must give an empty caption.
    for (const Caption& c : captions)
        EXPECT_EQ(text(Pit::propertyName(static_cast<Pit::PropertyType>(c.number))), c.caption) << c.number;

    Pit* pit = roundPit();
    pit->calculate();
    trenchRecordsTest::expectPropertyKinds(*pit, {{0, 1, 0, 0, 0},
                                                  {1, 1, 0, 0, 1},
                                                  {2, 0, 0, 1, 1},
                                                  {3, 0, 0, 1, 1},
                                                  {4, 0, 1, 0, 1},
                                                  {13, 0, 1, 0, 1},
                                                  {17, 0, 1, 0, 0},
                                                  {19, 0, 1, 0, 0},
                                                  {20, 0, 1, 0, 0},
                                                  {21, 0, 1, 0, 1},
                                                  {24, 0, 1, 0, 1},
                                                  {25, 0, 0, 1, 1},
                                                  {26, 0, 0, 0, 0}});
    double delta = 0.0;
    pit->getProperty(Pit::kDeltaVolume, delta);
    EXPECT_DOUBLE_EQ(delta, pit->ditchVolume() - pit->shaftVolume());
    // The diameter through the property keeps A and B.
    pit->setShaftA(1.0);
    EXPECT_EQ(pit->setProperty(Pit::kShaftDiameter, 0.7), 1);
    // setShaftDiameter() would have left 0 here, so code that sets the diameter as a property must
    // clear A and B itself if it needs that.
    EXPECT_DOUBLE_EQ(pit->shaftA(), 1.0);
    // The slope through the property is bounded as the setter bounds it.
    for (const double slope : {0.0, -2.0})
    {
        // The answer is 1 even though the value is replaced by the bound, so success does not mean
        // the slope was stored as given.
        EXPECT_EQ(pit->setProperty(Pit::kGrade, slope), 1);
        EXPECT_DOUBLE_EQ(pit->grade(), 1e-10);
    }
}

TEST_F(VdRsNetTrenchDitchTest, PropertyZeroIsThePlaceInTheTrenchOrZeroForAFreePit)
{
    // Takes the first place, so that the pit under test is the second and its number cannot be
    // mistaken for a default.
    m_trench.createNewDitch();
    Pit* pit = m_trench.createNewDitch();
    // Starts at a value the property should not give, so a call that leaves the argument untouched
    // is noticed.
    int value = -1;
    pit->getProperty(Pit::kNumber, value);
    EXPECT_EQ(value, 2);
    pit->setIndexInGroup(5);
    pit->getProperty(Pit::kNumber, value);
    EXPECT_EQ(value, 5); // unchanged, not + 1
    Pit* free = pit->getCopy();
    EXPECT_EQ(free->ownerDbObject(), nullptr);
    EXPECT_EQ(free->indexInGroup(), -1);
    value = -1;
    // The index of a free pit is -1, but the property succeeds and answers 0 instead of passing
    // that on.
    EXPECT_EQ(free->getProperty(Pit::kNumber, value), 1);
    EXPECT_EQ(value, 0);
    delete free;
}

TEST_F(VdRsNetTrenchDitchTest, CopiesCarryInputsAndUserValuesOnly)
{
    Pit* pit = roundPit();
    pit->setShaftPosition(AcGePoint3d(5, 6, 7));
    pit->setDirection(AcGeVector2d(1, 1));
    pit->setNetName(L"К1");
    pit->setShaftMark(L"КЦ-10");
    pit->setBucketType(VdDbNetTrench::kBucketKind2);
    pit->calculate();
    Pit* copy = pit->getCopy();
    // The position set above is not carried over: the copy starts at the origin and has to be
    // placed.
    EXPECT_EQ(copy->shaftPosition(), AcGePoint3d::kOrigin);
    EXPECT_EQ(copy->direction(), AcGeVector2d(1, 1));
    EXPECT_EQ(text(copy->netName()), L"К1");
    EXPECT_EQ(text(copy->shaftMark()), L"КЦ-10");
    EXPECT_EQ(copy->bucketType(), VdDbNetTrench::kBucketKind2);
    EXPECT_DOUBLE_EQ(copy->shaftHeight(), 1.6);
    // The source was calculated before copying, so the zero shows that results stay behind; the
    // copy needs its own calculate().
    EXPECT_DOUBLE_EQ(copy->ditchVolume(), 0.0);
    EXPECT_EQ(copy->number(), pit->number());
    delete copy;
}

// A slope the setter would bound, met in a drawing, is bounded on reading the same way: the
// pit's volumes stay numbers.
TEST_F(VdRsNetTrenchDitchTest, AStoredSlopeOfZeroIsBoundedOnReading)
{
    // NaN is listed because it compares false with everything: a plain "less than the bound" check
    // would let it through.
    for (const double stored : {0.0, -2.0, std::numeric_limits<double>::quiet_NaN()})
    {
        Pit* source = roundPit();
        // An unusual value serves as a marker by which the slope can be found among the filed
        // bytes and overwritten. The setter could not be used to store the bad slope, since it
        // would bound it.
        source->setGrade(1.2345678901);
        Bytes bytes = filed(*source);
        ASSERT_TRUE(netRecordStreams::replaceDouble(bytes, 1.2345678901, stored)) << stored;
        Pit* target = m_trench.createNewDitch();
        ASSERT_EQ(readInto(*target, bytes), Acad::eOk) << stored;
        EXPECT_DOUBLE_EQ(target->grade(), 1e-10) << stored;
        // The volumes divide by the slope and its square. With 1e-10 and a depth of 1.8 the cubic
        // term is about 7.8e20, huge but still finite.
        target->calculate();
        EXPECT_TRUE(std::isfinite(target->ditchVolume())) << stored;
        EXPECT_TRUE(std::isfinite(target->sandVolume())) << stored;
    }
}

TEST_F(VdRsNetTrenchDitchTest, FilingVersionTwoKeepsTheBucketVersionOneReadsAsBefore)
{
    Pit* source = roundPit();
    source->setNetName(L"К1");
    source->setShaftNumber(12);
    source->setBucketType(VdDbNetTrench::kBucketKind1);
    source->setBucketVolume(0.6);
    source->setColorIndex(4);
    source->calculate();
    const Bytes bytes = filed(*source);
    Pit* target = m_trench.createNewDitch();
    ASSERT_EQ(readInto(*target, bytes), Acad::eOk);
    // Filing the read pit again and comparing bytes covers every filed field, including those
    // without a check of their own below.
    EXPECT_EQ(filed(*target), bytes);
    EXPECT_EQ(target->bucketType(), VdDbNetTrench::kBucketKind1);
    EXPECT_DOUBLE_EQ(target->bucketVolume(), 0.6);
    EXPECT_EQ(target->shaftNumber(), -1); // not filed
    EXPECT_EQ(target->number(), source->number());

    // The same record as version 1: no bucket at the end; the bucket keeps the construction values.
    const size_t versionSize = stream([](AcDbDwgFiler& f) { f.writeUInt32(2); }).size();
    // Size of the tail that version 2 adds: two integers and a double. Measuring it with the same
    // stream avoids assuming how many bytes the filer uses per value.
    const size_t bucketSize = stream(
                                  [](AcDbDwgFiler& f)
                                  {
                                      f.writeInt32(0);
                                      f.writeInt32(0);
                                      f.writeDouble(0.0);
                                  })
                                  .size();
    Bytes version1 = stream([](AcDbDwgFiler& f) { f.writeUInt32(1); });
    // Takes the body between the version number and the bucket tail. A field added to the record
    // after the bucket would shift this cut, and bucketSize would have to follow.
    version1.insert(version1.end(), bytes.begin() + static_cast<std::ptrdiff_t>(versionSize),
                    bytes.end() - static_cast<std::ptrdiff_t>(bucketSize));
    Pit* old = m_trench.createNewDitch();
    ASSERT_EQ(readInto(*old, version1), Acad::eOk);
    EXPECT_EQ(old->bucketType(), VdDbNetTrench::kBucketNone);
    EXPECT_EQ(old->bucketVolumeType(), VdDbNetTrench::kVolumeOther);
    // A tolerance of zero asks for exactly the same number, without a calculate() on the pit just
    // read.
    EXPECT_NEAR(old->ditchVolume(), source->ditchVolume(), 0.0);
    // The shortage survives although the bucket it came from is lost, so reading must not derive
    // it anew from the default bucket.
    EXPECT_DOUBLE_EQ(old->shortage(), source->shortage());
    EXPECT_EQ(text(old->netName()), L"К1");

    // Newer and damaged records change nothing.
    Bytes truncated = bytes;
    // Cuts into the bucket tail, so reading fails only after the rest has been read. The checks
    // below thus require that nothing is assigned until the whole record has arrived.
    truncated.resize(bytes.size() - bucketSize / 2);
    for (const Bytes& bad : {stream([](AcDbDwgFiler& f) { f.writeUInt32(3); }), truncated})
    {
        EXPECT_NE(readInto(*old, bad), Acad::eOk);
        EXPECT_EQ(old->bucketType(), VdDbNetTrench::kBucketNone);
        EXPECT_NEAR(old->ditchVolume(), source->ditchVolume(), 0.0);
    }
    // A newer version needs this particular status, with which ObjectARX keeps an object as a
    // proxy; for the truncated record any error will do.
    EXPECT_EQ(readInto(*old, stream([](AcDbDwgFiler& f) { f.writeUInt32(3); })), Acad::eMakeMeProxy);
}

TEST_F(VdRsNetTrenchDitchTest, SketchOfARoundAndARectangularWell)
{
    struct Case
    {
        const char* name;
        bool round;
        // Entities the sketch adds: 2, then the generators, then 6, then 8 dimensions of 8
        // entities. Round: 2 + 32 + 6 + 64 = 104; rectangular: 2 + 20 + 6 + 64 = 92.
        int count;
        int generators;
        std::vector<std::wstring> texts;
    };
    const Case cases[] = {
        {"round",
         true,
         104,
         32,
         {L"1.80м", L"1.60м", L"0.20м", L"2.00м", L"2.00м", L"3.80м", L"3.80м", L"0.50м"}},
        {"rectangular",
         false,
         92,
         20,
         {L"1.60м", L"1.50м", L"0.10м", L"1.60м", L"2.00м", L"4.80м", L"5.20м", L"0.40м"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // calculate() is not called: the sketch must get its sizes from the inputs alone.
        const Pit* pit = c.round ? roundPit() : rectangularPit();
        AcDbVoidPtrArray entities;
        entities.append(new AcDbLine()); // kept: the sketch appends
        pit->getPreviewEntities(entities);
        ASSERT_EQ(entities.length(), c.count + 1);
        for (int i = 0; i < c.generators; ++i)
            EXPECT_NE(AcDbLine::cast(static_cast<AcDbEntity*>(entities[3 + i])), nullptr) << i;
        // Index of the first dimension; the leading 1 is the line put in beforehand. The eighth
        // entity of each dimension is its text.
        const int dimensions = 1 + 2 + c.generators + 6;
        std::vector<std::wstring> texts;
        for (int k = 0; k < 8; ++k)
        {
            auto* mtext = AcDbMText::cast(static_cast<AcDbEntity*>(entities[dimensions + 8 * k + 7]));
            ASSERT_NE(mtext, nullptr) << k;
            EXPECT_DOUBLE_EQ(mtext->textHeight(), 0.1);
            texts.push_back(std::wstring(mtext->contentsConst()));
        }
        EXPECT_EQ(texts, c.texts);
        freeEntities(entities);
    }
}

TEST_F(VdRsNetTrenchDitchTest, SketchArrowsOpenIntoTheSpanAndOptionalDimensionsGo)
{
    Pit* pit = roundPit();
    AcDbVoidPtrArray entities;
    pit->getPreviewEntities(entities);
    // The pit depth: dimension line at X = -(2 + 1.8) / 2 - 0.5 from Z = -0.2 to Z = 1.6; its
    // first arrow at the bottom opens upwards, 0.05 long at 30 degrees to the line.
    auto* line = AcDbLine::cast(static_cast<AcDbEntity*>(entities[40 + 2]));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->startPoint(), AcGePoint3d(-2.4, 0, -0.2));
    EXPECT_EQ(line->endPoint(), AcGePoint3d(-2.4, 0, 1.6));
    for (const int stroke : {3, 4})
    {
        auto* arrow = AcDbLine::cast(static_cast<AcDbEntity*>(entities[40 + stroke]));
        const AcGeVector3d v = arrow->endPoint() - arrow->startPoint();
        EXPECT_EQ(arrow->startPoint(), AcGePoint3d(-2.4, 0, -0.2));
        EXPECT_NEAR(v.length(), 0.05, 1e-12);
        EXPECT_NEAR(v.z, 0.05 * std::cos(kPi / 6.0), 1e-12);
        // The sideways part is 0.05 * sin 30° = 0.025; its sign is dropped because the two strokes
        // lie on opposite sides of the line.
        EXPECT_NEAR(std::fabs(v.x), 0.025, 1e-12);
    }
    // Its text runs up the dimension line, in the plane Y = 0.
    auto* depth = AcDbMText::cast(static_cast<AcDbEntity*>(entities[40 + 7]));
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(depth->direction(), AcGeVector3d::kZAxis);
    EXPECT_EQ(depth->normal(), -AcGeVector3d::kYAxis);
    EXPECT_EQ(depth->attachment(), AcDbMText::kBottomCenter);
    // Midway along the dimension line: (-0.2 + 1.6) / 2 = 0.7.
    EXPECT_EQ(depth->location(), AcGePoint3d(-2.4, 0, 0.7));
    auto* lastArrow = AcDbLine::cast(static_cast<AcDbEntity*>(entities[40 + 6]));
    EXPECT_LT(lastArrow->endPoint().z, 1.6); // the top arrow opens downwards
    freeEntities(entities);

    // No sand base and no work zone: two dimensions fewer, the bottom at elevation 0.
    pit->setSandBaseHeight(0.0);
    pit->setWorkZone(0.0);
    pit->getPreviewEntities(entities);
    // Each dropped dimension takes its 8 entities with it. The count holds only because
    // freeEntities() emptied the array, as the sketch appends.
    EXPECT_EQ(entities.length(), 104 - 16);
    // Index 34 follows the 2 leading entities and the 32 generators. Elevation 0 is the underside
    // of the well; with the sand base of 0.2 the pit reached down to -0.2.
    auto* bottom = AcDbPolyline::cast(static_cast<AcDbEntity*>(entities[34]));
    ASSERT_NE(bottom, nullptr);
    EXPECT_DOUBLE_EQ(bottom->elevation(), 0.0);
    freeEntities(entities);
}
} // namespace
} // namespace vdRsNetTrenchDitchTest
