// The borehole: layer and record elevations against hand values, list services (positions
// outside a list included), sorts, static probing, view names, the station placement on a
// straight alignment, copying and the geometry protocol.

#include "GeologyTestSupport.h"

#include "VdDbAlignment.h"
#include "VdRsEntityTangent.h"
#include "VdRsGeologyBoreholeAquifer.h"
#include "VdRsGeologyBoreholeElement.h"
#include "VdRsGeologyBoreholeProbe.h"

#include "db/AcDbGripData.h"
#include "ge/AcGeMatrix3d.h"

#include <memory>

namespace vdDbGeologyBoreholeTest
{
using BoreholeTest = GeologyTest;

// Four layers of 1.2, 3.3, 0.5 and 4.0 under a mouth at 250 (tops 250, 248.8, 245.5, 245), a
// water level at 3 and a sample at 4.5; then the mouth moves to 245 and everything with it.
TEST_F(BoreholeTest, ElevationsFollowTheLayersAndTheMouth)
{
    VdDbGeologyBorehole borehole;
    borehole.setPosition(AcGePoint3d(10.0, 20.0, 250.0));
    // Default-constructed, so a null id: the layers refer to no element, and their elevations come
    // from thickness and order alone.
    const AcDbObjectId element;
    for (double thickness : {1.2, 3.3, 0.5, 4.0})
        borehole.elementAppend(element, thickness);
    borehole.aquiferAppend(AcDbObjectId::kNull, 3.0);
    borehole.probeAppend(4.5, VdGo::kProbeWater);
    struct Row
    {
        double top;
        double bottom;
    };
    // Each bottom is the next layer's top, starting at the mouth: 250 - 1.2 = 248.8, 248.8 - 3.3 =
    // 245.5, and so on down to 241.
    const Row layers[] = {{250.0, 248.8}, {248.8, 245.5}, {245.5, 245.0}, {245.0, 241.0}};
    // The lists are filled once, before the loop, so the second pass checks that records already
    // in place follow a changed mouth. There shift is -5, and the first layer runs from 245 to
    // 243.8.
    for (double mouth : {250.0, 245.0})
    {
        SCOPED_TRACE(mouth);
        borehole.setElevation(mouth);
        const double shift = mouth - 250.0;
        for (int i = 0; i < 4; ++i)
        {
            const VdRsGeologyBoreholeElement* layer = borehole.elementAt(i);
            EXPECT_NEAR(layer->elevationUpperAbsolute(), layers[i].top + shift, 1e-9) << i;
            EXPECT_NEAR(layer->elevationBottomAbsolute(), layers[i].bottom + shift, 1e-9) << i;
            // Relative elevations count from the mouth and are negative downwards, so no shift is
            // added: the first layer answers 0 and -1.2 in both passes.
            EXPECT_NEAR(layer->elevationUpperRelative(), layers[i].top - 250.0, 1e-9) << i;
            EXPECT_NEAR(layer->elevationBottomRelative(), layers[i].bottom - 250.0, 1e-9) << i;
        }
        EXPECT_NEAR(borehole.depth(), 9.0, 1e-9);
        EXPECT_NEAR(borehole.bottomElevation(), 241.0 + shift, 1e-9);
        // Water levels and samples are stored as depths below the mouth: 250 - 3 = 247 and 250 -
        // 4.5 = 245.5, then 242 and 240.5 once the mouth is at 245.
        EXPECT_NEAR(borehole.aquiferAt(0)->elevationAbsolute(), 247.0 + shift, 1e-9);
        EXPECT_NEAR(borehole.aquiferAt(0)->elevationRelative(), -3.0, 1e-12);
        EXPECT_NEAR(borehole.probeAt(0)->elevationAbsolute(), 245.5 + shift, 1e-9);
    }
    // Moving the third layer to the top changes its place and the elevations below it.
    borehole.elementMove(2, 0);
    // The mouth is still at 245 from the last pass. The order is now 0.5, 1.2, 3.3, 4.0, so the
    // second layer starts at 245 - 0.5 = 244.5 and the fourth at 245 - 5.0 = 240.
    EXPECT_NEAR(borehole.elementAt(0)->power(), 0.5, 1e-12);
    EXPECT_NEAR(borehole.elementAt(1)->elevationUpperAbsolute(), 244.5, 1e-9);
    EXPECT_NEAR(borehole.elementAt(3)->elevationUpperAbsolute(), 240.0, 1e-9);
}

// Records that have no place (no owner, or an owner that does not list them) answer -1e20
// instead of a made-up elevation.
TEST_F(BoreholeTest, RecordsWithoutAPlaceHaveNoElevation)
{
    VdRsGeologyBoreholeElement alone;
    alone.setPower(2.0);
    EXPECT_EQ(alone.elevationUpperAbsolute(), -1e20);
    EXPECT_EQ(alone.elevationBottomRelative(), -1e20);
    VdRsGeologyBoreholeAquifer water;
    EXPECT_EQ(water.elevationAbsolute(), -1e20);
    VdRsGeologyBoreholeProbe probe;
    EXPECT_EQ(probe.elevationAbsolute(), -1e20);
    EXPECT_EQ(probe.probeType(), VdGo::kProbeUndisturbed);
    // -1 is the number of a probe that has not been given one.
    EXPECT_EQ(probe.number(), -1);

    VdDbGeologyBorehole borehole;
    borehole.setElevation(100.0);
    borehole.elementAppend(AcDbObjectId::kNull, 1.0);
    // A copy refers to the source's owner but is not in its list.
    VdRsGeologyBoreholeElement copy(*borehole.elementAt(0));
    // Having an owner is not enough for an elevation: the place is that of this very record in the
    // owner's list, not of one with equal values. The listed original still answers 100 - 1 = 99.
    EXPECT_EQ(copy.ownerBorehole(), &borehole);
    EXPECT_EQ(copy.elevationUpperAbsolute(), -1e20);
    EXPECT_NEAR(borehole.elementAt(0)->elevationBottomAbsolute(), 99.0, 1e-12);
}

// A position outside a list answers a null record or id (-1e20 for a reading) and removing or
// moving there changes nothing.
TEST_F(BoreholeTest, PositionsOutsideAListAnswerNothingAndChangeNothing)
{
    // One record in each of these lists makes index 1 the first position past the end, the
    // likeliest off-by-one; -1 and 1000 lie before and far past it. The view list stays empty.
    VdDbGeologyBorehole borehole;
    borehole.elementAppend(AcDbObjectId::kNull, 1.0);
    borehole.aquiferAppend(AcDbObjectId::kNull, 1.0);
    borehole.probeAppend(1.0, VdGo::kProbeWater);
    borehole.addResistancelData(1.0, 2.0, 3.0);
    for (int index : {-1, 1, 1000})
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(borehole.elementAt(index), nullptr);
        EXPECT_EQ(borehole.aquiferAt(index), nullptr);
        EXPECT_EQ(borehole.probeAt(index), nullptr);
        EXPECT_TRUE(borehole.viewAt(index).isNull());
        EXPECT_EQ(borehole.resistanceDepthAt(index), -1e20);
        EXPECT_EQ(borehole.lateralValueAt(index), -1e20);
        EXPECT_EQ(borehole.frontalValueAt(index), -1e20);
        borehole.elementRemoveAt(index);
        borehole.aquiferRemoveAt(index);
        borehole.probeRemoveAt(index);
        borehole.viewRemoveAt(index);
        borehole.removeResistanceAt(index);
        borehole.setResistanceDepthAt(index, 7.0);
        // Moves are tried with the bad position as target and then as source, since each argument
        // needs its own range check.
        borehole.elementMove(0, index);
        borehole.elementMove(index, 0);
    }
    EXPECT_EQ(borehole.elementCount(), 1);
    EXPECT_EQ(borehole.aquiferCount(), 1);
    EXPECT_EQ(borehole.probeCount(), 1);
    EXPECT_EQ(borehole.resistanceCount(), 1);
    // The depth is still 1.0, so the attempts to write 7.0 outside the list did not land on the
    // existing reading.
    EXPECT_EQ(borehole.resistanceDepthAt(0), 1.0);
}

// One record below the bottom condemns its aquifer: records with the same id go too, even those at
// a valid depth. With the bottom at 4.0, the record of B at 4.2 also takes out the one at 2.0.
TEST_F(BoreholeTest, ValidationTakesAnAquiferBelowTheBottomWhole)
{
    const AcDbObjectId site = addSite();
    const AcDbObjectId kept = addAquifer(site, L"A");
    const AcDbObjectId deep = addAquifer(site, L"B");
    VdDbGeologyBorehole borehole;
    borehole.elementAppend(AcDbObjectId::kNull, 4.0);
    borehole.aquiferAppend(deep, 2.0);
    borehole.aquiferAppend(kept, 4.0); // exactly at the bottom: stays
    borehole.aquiferAppend(deep, 4.2);
    borehole.aquiferValidate();
    ASSERT_EQ(borehole.aquiferCount(), 1);
    EXPECT_EQ(borehole.aquiferAt(0)->aquiferId(), kept);
}

// Removal goes by element id, not by position. The two layers of b are neighbours on purpose: a
// forward loop that steps on after removing one would skip the other. What remains is 1.0 + 4.0 =
// 5.0 deep.
TEST_F(BoreholeTest, ElementRemoveTakesEveryLayerOfTheElement)
{
    const AcDbObjectId site = addSite();
    const AcDbObjectId a = addElement(site, L"1");
    const AcDbObjectId b = addElement(site, L"2");
    VdDbGeologyBorehole borehole;
    borehole.elementAppend(a, 1.0);
    borehole.elementAppend(b, 2.0);
    borehole.elementAppend(b, 3.0);
    borehole.elementAppend(a, 4.0);
    borehole.elementRemove(b);
    ASSERT_EQ(borehole.elementCount(), 2);
    EXPECT_EQ(borehole.elementAt(1)->power(), 4.0);
    EXPECT_NEAR(borehole.depth(), 5.0, 1e-12);
}

TEST_F(BoreholeTest, ProbeNumbersAndSorting)
{
    struct Row
    {
        std::vector<long> numbers;
        int next;
    };
    // The next number is the largest one plus 1, wherever it stands: {7, 3, -1} gives 8.
    // Unnumbered probes (-1) do not count, so {-1, -1} gives 1 like an empty list, not 0.
    const Row rows[] = {{{}, 1}, {{-1, -1}, 1}, {{3, 7}, 8}, {{7, 3, -1}, 8}};
    for (const Row& row : rows)
    {
        VdDbGeologyBorehole borehole;
        for (long number : row.numbers)
        {
            borehole.probeAppend(1.0, VdGo::kProbeWater);
            borehole.probeAt(borehole.probeCount() - 1)->setNumber(number);
        }
        EXPECT_EQ(borehole.probeNextNumber(), row.next) << row.numbers.size();
        // The condition picks the last two rows, the ones that contain a 3.
        EXPECT_EQ(borehole.probeIsNumberExist(3), row.numbers.size() >= 2 && row.numbers[0] != -1 ? 1 : 0);
    }
    // The exchange sort: 2 (A), 2 (B), 1 becomes 1, 2 (B), 2 (A).
    VdDbGeologyBorehole borehole;
    // The numbers 1, 2, 3 serve as labels here, to tell the two probes of equal depth apart after
    // the sort.
    for (auto [depth, number] : {std::pair{2.0, 1L}, {2.0, 2L}, {1.0, 3L}})
    {
        borehole.probeAppend(depth, VdGo::kProbeWater);
        borehole.probeAt(borehole.probeCount() - 1)->setNumber(number);
    }
    // Bringing depth 1 to the front swaps it with 2 (A), which lands behind 2 (B). Probes of equal
    // depth therefore need not keep their order, and a stable sort would fail the checks below.
    borehole.probeSort();
    EXPECT_EQ(borehole.probeAt(0)->number(), 3);
    EXPECT_EQ(borehole.probeAt(1)->number(), 2);
    EXPECT_EQ(borehole.probeAt(2)->number(), 1);
}

TEST_F(BoreholeTest, StaticProbingRangeNextDepthAndSort)
{
    VdDbGeologyBorehole borehole;
    // Starting from -1 shows that the call writes both bounds; without readings they are the
    // default range 0 to 10.
    double low = -1.0;
    double high = -1.0;
    borehole.resistanceRange(low, high);
    EXPECT_EQ(low, 0.0);
    EXPECT_EQ(high, 10.0);
    EXPECT_NEAR(borehole.nextResistanceDepth(0.2), 0.2, 1e-12);
    borehole.addResistancelData(5.0, 12.5, 3.0);
    borehole.addResistancelData(1.0, -2.0, 40.0);
    borehole.addResistancelData(3.0, 7.0, 8.0);
    // The step is added to the greatest depth, not to the latest reading: 5.0 + 0.2 = 5.2,
    // although 3.0 was added last.
    EXPECT_NEAR(borehole.nextResistanceDepth(0.2), 5.2, 1e-12);
    borehole.resistanceRange(low, high);
    // One range spans both kinds of reading: the low bound here is a lateral value and the high
    // bound a frontal one.
    EXPECT_EQ(low, -2.0);
    EXPECT_EQ(high, 40.0);
    EXPECT_EQ(borehole.depthExists(3.0), 1);
    // A difference of 1e-7 already makes another depth.
    EXPECT_EQ(borehole.depthExists(3.0000001), 0);
    // Sorting by depth must move the three values of a reading together; the expected arrays would
    // not match if lateral or frontal values stayed behind.
    borehole.resistanceSort();
    const double depths[] = {1.0, 3.0, 5.0};
    const double laterals[] = {-2.0, 7.0, 12.5};
    const double frontals[] = {40.0, 8.0, 3.0};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(borehole.resistanceDepthAt(i), depths[i]);
        EXPECT_EQ(borehole.lateralValueAt(i), laterals[i]);
        EXPECT_EQ(borehole.frontalValueAt(i), frontals[i]);
    }
    // Removing the reading at depth 3 closes the gap in the values too, so index 1 now answers the
    // frontal value of depth 5.
    borehole.removeResistanceAt(1);
    EXPECT_EQ(borehole.resistanceCount(), 2);
    EXPECT_EQ(borehole.frontalValueAt(1), 3.0);
}

// View names: the base when free, else "base (n)" with the first free n, ignoring case; a view
// that does not open is passed over.
TEST_F(BoreholeTest, ViewNamesIgnoreCaseAndSkipViewsThatDoNotOpen)
{
    const AcDbObjectId site = addSite();
    // A view is listed by its object id and its name is read from the opened object, so a named
    // geology element will do here.
    const auto view = [&](const wchar_t* name) { return addElement(site, name); };
    VdDbGeologyBorehole borehole;
    EXPECT_STREQ(borehole.viewNextName(L"Колонка"), L"Колонка");
    borehole.viewAppend(view(L"колонка"));
    borehole.viewAppend(view(L"КОЛОНКА (1)"));
    borehole.viewAppend(borehole.viewAt(0)); // listed once
    EXPECT_EQ(borehole.viewCount(), 2);
    // The lower-case name occupies the base and the upper-case one occupies (1), which leaves (2)
    // as the first free number.
    EXPECT_STREQ(borehole.viewNextName(L"Колонка"), L"Колонка (2)");
    EXPECT_EQ(borehole.viewIsNameExist(L"Колонка (1)"), 1);
    // An erased view does not open.
    const AcDbObjectId erased = view(L"Другая");
    {
        // Erasing needs the object open for write; the inner block closes it again before the id
        // is listed.
        AcDbObjectPointer<VdDbGeologyElement> open(erased, AcDb::kForWrite);
        ASSERT_EQ(open->erase(), Acad::eOk);
    }
    borehole.viewAppend(erased);
    // The name of a view that does not open counts as free, so the base comes back without a
    // number.
    EXPECT_EQ(borehole.viewIsNameExist(L"Другая"), 0);
    EXPECT_STREQ(borehole.viewNextName(L"Другая"), L"Другая");
}

// Station and offset replace x and y while the mouth elevation stays. The result is 1 when the
// borehole moved and 0 when it was left where it was.
TEST_F(BoreholeTest, StationPlacesThePlanPointOnAStraightAlignment)
{
    auto* alignment = new VdDbAlignment;
    ASSERT_EQ(alignment->plan().append(new VdRsEntityTangent(0.0, 0.0, 300.0, 0.0)), 1);
    const AcDbObjectId alignmentId = addToModelSpace(alignment);
    VdDbGeologyBorehole borehole;
    borehole.setPosition(AcGePoint3d(1.0, 1.0, 150.0));
    // Nothing set: no move.
    EXPECT_EQ(borehole.updatePositionByStation(alignmentId), 0);
    borehole.setPicketPlusOffset(1, 23.5, 5.0);
    // The station is set by now, so it is the null alignment id that stops the move.
    EXPECT_EQ(borehole.updatePositionByStation(AcDbObjectId::kNull), 0);
    ASSERT_EQ(borehole.updatePositionByStation(alignmentId), 1);
    // Picket 1 + 23.5 is 123.5 along the line; 5 to the right of travel along +x is y = -5.
    EXPECT_NEAR(borehole.position().x, 123.5, 1e-9);
    EXPECT_NEAR(borehole.position().y, -5.0, 1e-9);
    EXPECT_EQ(borehole.elevation(), 150.0);
    // Off the alignment: no move.
    borehole.setPicketPlusOffset(9, 0.0, 0.0);
    EXPECT_EQ(borehole.updatePositionByStation(alignmentId), 0);
    EXPECT_NEAR(borehole.position().x, 123.5, 1e-9);
}

// Copying appends new records from the source's key values instead of sharing them. What lies
// outside those keys, such as a probe's number, starts at its default, and static probing readings
// are not carried over.
TEST_F(BoreholeTest, CopyRebuildsRecordsFromTheirKeysAndKeepsItsProbing)
{
    VdDbGeologyBorehole source;
    source.setName(L"С-1");
    source.setBoreholeType(static_cast<VdGo::BoreholeType>(9));
    source.setPosition(AcGePoint3d(1.0, 2.0, 3.0));
    source.elementAppend(AcDbObjectId::kNull, 2.5);
    source.aquiferAppend(AcDbObjectId::kNull, 1.5);
    source.probeAppend(0.5, VdGo::kProbeWater);
    source.probeAt(0)->setNumber(4);
    source.addResistancelData(1.0, 2.0, 3.0);
    source.setDepthExtrapolation(1);

    VdDbGeologyBorehole copy(source);
    EXPECT_STREQ(copy.name(), L"С-1");
    EXPECT_EQ(copy.boreholeType(), 9);
    EXPECT_EQ(copy.position(), source.position());
    EXPECT_EQ(copy.elementCount(), 1);
    // The new records must belong to the copy: elevations are looked up through the owner, and a
    // record still pointing at the source would not be found in its list.
    EXPECT_EQ(copy.elementAt(0)->ownerBorehole(), &copy);
    EXPECT_NEAR(copy.depth(), 2.5, 1e-12);
    EXPECT_EQ(copy.probeAt(0)->number(), -1);
    EXPECT_EQ(copy.probeAt(0)->probeType(), VdGo::kProbeWater);
    EXPECT_EQ(copy.resistanceCount(), 0);
    EXPECT_EQ(copy.depthExtrapolation(), 1);

    VdDbGeologyBorehole target;
    // The target's own reading shows that assignment neither clears the static probing nor adds
    // the source's reading to it.
    target.addResistancelData(9.0, 9.0, 9.0);
    target = source;
    EXPECT_EQ(target.resistanceCount(), 1);
    EXPECT_EQ(target.resistanceDepthAt(0), 9.0);
}

TEST_F(BoreholeTest, GripAndTransformMoveTheMouth)
{
    const AcDbObjectId site = addSite();
    const AcDbObjectId id = addBorehole(site, L"С-1", AcGePoint3d(10.0, 20.0, 100.0));
    // Open for write because the grip move and the transform below change the position.
    AcDbObjectPointer<VdDbGeologyBorehole> borehole(id, AcDb::kForWrite);
    AcDbGripDataPtrArray grips;
    ASSERT_EQ(borehole->getGripPoints(grips, 1.0, 3, AcGeVector3d::kZAxis, 0), Acad::eOk);
    ASSERT_EQ(grips.length(), 1);
    EXPECT_EQ(grips[0]->gripPoint(), AcGePoint3d(10.0, 20.0, 100.0));
    AcDbVoidPtrArray data;
    // The move is told which grip is dragged through its application data, so that pointer is
    // taken out before the grip, which the caller has to delete, goes away.
    data.append(grips[0]->appData());
    delete grips[0];
    ASSERT_EQ(borehole->moveGripPointsAt(data, AcGeVector3d(1.0, 2.0, 3.0), 0), Acad::eOk);
    EXPECT_EQ(borehole->position(), AcGePoint3d(11.0, 22.0, 103.0));
    // Undoes the 3 units of height from the grip move, 103 back to 100, which the copy below
    // starts from.
    ASSERT_EQ(borehole->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0.0, 0.0, -3.0))), Acad::eOk);
    EXPECT_EQ(borehole->elevation(), 100.0);
    AcGePoint3dArray points;
    EXPECT_EQ(borehole->intersectWith(borehole.object(), AcDb::kOnBothOperands, points),
              static_cast<Acad::ErrorStatus>(1));
    // Just the separator after the first two characters is checked, as the test sets no start date
    // of its own.
    EXPECT_STREQ(borehole->startDateString().Mid(2, 1), L".");
    // A transformed copy is a new borehole moved by the matrix; the original stays.
    AcDbEntity* copy = nullptr;
    ASSERT_EQ(borehole->getTransformedCopy(AcGeMatrix3d::translation(AcGeVector3d(5.0, 0.0, 1.0)), copy),
              Acad::eOk);
    // Takes ownership at once, so the copy is freed even if the assertion on the cast ends the
    // test early.
    std::unique_ptr<AcDbEntity> owned(copy);
    auto* moved = VdDbGeologyBorehole::cast(copy);
    ASSERT_NE(moved, nullptr);
    // The matrix applies to the current position, not the one at creation: 11 + 5 = 16 and 100 + 1
    // = 101.
    EXPECT_EQ(moved->position(), AcGePoint3d(16.0, 22.0, 101.0));
    EXPECT_EQ(borehole->position(), AcGePoint3d(11.0, 22.0, 100.0));
}
} // namespace vdDbGeologyBoreholeTest
