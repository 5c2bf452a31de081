// The design section's grips in the section views of its sample line: the base grip and the
// kinds' grips of a computed section, one grip per point and view of a frozen one; what each
// drag does (the base shift, a point, the kind's values), the kinds' glyphs and dimensions,
// and the records freed with the host's grip status.
//
// The road's section lies at station 50 with its origin at elevation 102.5. View A stands at
// (1000, 500) with scales h 2, v 5 and datum 95; view B at (2000, 500) with h 1, v 10, datum 95.
// A section point (o, e) stands in a view at (P.x + o h, P.y + (102.5 - 95) v + e v).

#include "AbortRecorder.h"
#include "CorridorStyleTestAccess.h"
#include "EntityGrips.h"
#include "RedSectionRoadTest.h"

#include "VdDbCorridorCodeStyleSet.h"
#include "VdDbSettingsCorridor.h"
#include "VdRsAppliedSubassembly.h"
#include "VdRsParamValue.h"
#include "vdcrFunctions.h"

#include "db/AcDbDimData.h"
#include "db/AcDbDimension.h"
#include "db/AcDbGripData.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <memory>

namespace vdDbRedSectionGripsTest
{
namespace
{
using Record = VdDbRedSection::GripRecord;

const double kOriginZ = 102.5;

struct View
{
    AcGePoint2d position;
    double h, v, datum;

    // Where the section point stands in this view, computed by hand from the view's frame.
    AcGePoint3d at(double offset, double elevation) const
    {
        return AcGePoint3d(position.x + offset * h, position.y + (kOriginZ - datum) * v + elevation * v, 0.0);
    }
};
const View kViewA{{1000.0, 500.0}, 2.0, 5.0, 95.0};
const View kViewB{{2000.0, 500.0}, 1.0, 10.0, 95.0};

CString textOf(const AcDbDimension* dimension)
{
    const std::unique_ptr<ACHAR[]> text(dimension->dimensionText());
    return CString(text.get());
}

void expectNear(const AcGePoint3d& found, const AcGePoint3d& expected, const char* what)
{
    EXPECT_NEAR(found.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(found.y, expected.y, 1e-9) << what;
    EXPECT_EQ(found.z, 0.0) << what;
}

// A grip lane as a kind module writes one: a width changed inside a design section (mode 1)
// is marked redefined there, so that the section's recomputation keeps it. It notes the modes
// the grip operations were given.
class SectionGripLaneKind : public TestGripLaneKind
{
public:
    CString baseClassName() const override { return L"SectionGripLane"; }

    Acad::ErrorStatus getGripPoints(const VdRsAppliedSubassembly& applied, AcArray<GripData>& grips,
                                    double viewUnitSize, int gripSize, const AcGeVector3d& viewDirection, int bitFlags,
                                    VdCr::CalculateMode mode) const override
    {
        modes.push_back(mode);
        unitSizes.push_back(viewUnitSize);
        return TestGripLaneKind::getGripPoints(applied, grips, viewUnitSize, gripSize, viewDirection, bitFlags, mode);
    }
    Acad::ErrorStatus moveGripPointAt(VdRsAppliedSubassembly& applied, const GripData& grip, const AcGeVector3d& offset,
                                      int bitFlags, VdCr::CalculateMode mode) const override
    {
        modes.push_back(mode);
        const Acad::ErrorStatus status = TestGripLaneKind::moveGripPointAt(applied, grip, offset, bitFlags, mode);
        markRedefined(applied, mode);
        return status;
    }
    AcGeVector3d dim_setDimValueFunc(VdRsAppliedSubassembly* applied, GripData* grip, double newValue,
                                     const AcGeVector3d& offset, VdCr::CalculateMode mode) override
    {
        modes.push_back(mode);
        TestGripLaneKind::dim_setDimValueFunc(applied, grip, newValue, offset, mode);
        markRedefined(*applied, mode);
        // The section answers the offset it was given, whatever the kind answers.
        return AcGeVector3d(99.0, 99.0, 99.0);
    }

    mutable std::vector<VdCr::CalculateMode> modes;
    mutable std::vector<double> unitSizes;

private:
    static void markRedefined(VdRsAppliedSubassembly& applied, VdCr::CalculateMode mode)
    {
        if (VdRsParamValue* value = applied.changedParamByKey(L"w"))
            value->setRedifined(mode == VdCr::kCalculateInSection ? 1 : 0);
    }
};

// The section's grips, asked for with a view unit size of 0.5 and grips of size 5.
struct Grips : EntityGrips<VdDbRedSection>
{
    explicit Grips(const AcDbObjectId& section) : EntityGrips(section, 0.5, 5) {}
    const Record& record(int index) const { return recordAs<Record>(index); }
};

class VdDbRedSectionGripsTest : public RedSectionRoadTest
{
protected:
    void SetUp() override
    {
        RedSectionRoadTest::SetUp();
        auto* styles = new VdDbCorridorCodeStyleSet;
        AcDbObjectId stylesId;
        ASSERT_EQ(db->addAcDbObject(stylesId, styles), Acad::eOk);
        styles->close();
        withSection([&](VdDbRedSection& s) { s.setCorridorStyleSet(stylesId); });
        sectionGripLane = new SectionGripLaneKind;
        vdcrRegisterSubassemblyBaseClass(sectionGripLane);
    }

    AcDbObjectId addView(const View& view) { return addSectionView(lineId, view.position, view.h, view.v, view.datum); }

    // A lane with a grip at its edge, attached at the edge of the fixture's lane: from
    // (3.5, -0.07) to (7, -0.14) in the section.
    AcDbObjectId addGripLane()
    {
        const AcDbObjectId id = addSubassembly(L"SectionGripLane", assemblyId, link(laneId, 1, 0), L"Ручка");
        withSection([](VdDbRedSection& s) { s.reloadTargets(); });
        return id;
    }

    // View A and the grip lane, the section computed and drawn; the grip lane's id.
    AcDbObjectId drawnGripLaneInViewA()
    {
        addView(kViewA);
        const AcDbObjectId id = addGripLane();
        calculate();
        draw();
        return id;
    }

    // Draws the section (open for read) as the host does; its drawing into the section views
    // of its sample line stores where its origin stands and the scales of the last view.
    void draw()
    {
        AcDbObjectPointer<VdDbRedSection> open(section, AcDb::kForRead);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        context.setDatabase(db);
        context.draw(open.object());
    }

    void setShowGrips(int show)
    {
        VdDbSettingsCorridor* settings = vdcrOpenCorridorSettings(AcDb::kForWrite);
        ASSERT_NE(settings, nullptr);
        settings->setShowRedSectionGripPoints(show);
        settings->close();
    }

    int calculatedMode()
    {
        int mode = -1;
        withSection([&](VdDbRedSection& s) { mode = s.appliedAssembly().isModeCalculated(); }, AcDb::kForRead);
        return mode;
    }

    double changedWidth(const AcDbObjectId& subassembly)
    {
        double width = -1.0;
        withSection(
            [&](VdDbRedSection& s) {
                const VdRsAppliedSubassembly* applied = s.appliedAssembly().appliedSubassembly(subassembly);
                ASSERT_NE(applied, nullptr);
                const VdRsParamValue* value = applied->changedParamByKey(L"w");
                ASSERT_NE(value, nullptr);
                width = value->valueDouble();
            },
            AcDb::kForRead);
        return width;
    }

    // Registered by SetUp; the module owns it.
    SectionGripLaneKind* sectionGripLane = nullptr;
};

TEST_F(VdDbRedSectionGripsTest, ComputedSectionOffersItsBaseGripAndTheKindsGripsInEveryView)
{
    const AcDbObjectId viewA = addView(kViewA), viewB = addView(kViewB);
    const AcDbObjectId gripLaneId = addGripLane();
    // The assembly's base stands 1 to the right and 0.5 up in this section.
    withSection([](VdDbRedSection& s) {
        s.appliedAssembly().setAssemblyShiftOffsetElevation(0, AcGePoint2d(1.0, 0.5));
        s.calculate();
    });
    expectPoints(points(), {{1.0, 0.5}, {4.5, 0.43}, {4.5, 0.43}, {8.0, 0.36}});
    draw();
    withSection([](VdDbRedSection& s) { EXPECT_EQ(s.insertionPoint(), AcGePoint2d(2000.0, 575.0)); },
                AcDb::kForRead);

    Grips grips(section);
    ASSERT_EQ(grips.size(), 3);
    // The base grip: the origin as last drawn (view B) moved by the shift at B's scales.
    EXPECT_EQ(grips.record(0).kind, VdDbRedSection::kBaseGrip);
    EXPECT_TRUE(grips.record(0).sectionViewId.isNull());
    expectNear(grips.point(0), kViewB.at(1.0, 0.5), "base");
    // The plain lane's kind offers nothing; the grip lane its edge, once in each view.
    const View* views[2] = {&kViewA, &kViewB};
    const AcDbObjectId viewIds[2] = {viewA, viewB};
    for (int i = 1; i < 3; ++i)
    {
        const Record& record = grips.record(i);
        EXPECT_EQ(record.kind, VdDbRedSection::kKindGrip) << i;
        EXPECT_EQ(record.subassemblyId, gripLaneId) << i;
        EXPECT_EQ(record.baseSubassemblyId, gripLaneId) << i;
        EXPECT_EQ(record.sectionViewId, viewIds[i - 1]) << i;
        EXPECT_EQ(record.gripData.gripId, TestGripLaneKind::kEdgeGrip) << i;
        EXPECT_NEAR(record.gripData.point.x, 8.0, 1e-9) << i;
        EXPECT_NEAR(record.gripData.point.y, 0.36, 1e-9) << i;
        EXPECT_EQ(record.dimension, nullptr) << i;
        expectNear(grips.point(i), views[i - 1]->at(8.0, 0.36), "kind grip");
    }
    // The kind was asked once per view, in section mode, with the view unit size in section
    // units (0.5 / h).
    EXPECT_EQ(sectionGripLane->modes, std::vector<VdCr::CalculateMode>(2, VdCr::kCalculateInSection));
    EXPECT_EQ(sectionGripLane->unitSizes, (std::vector<double>{0.25, 0.5}));
}

TEST_F(VdDbRedSectionGripsTest, WithoutTheKindsGripsOnlyTheBaseGrip)
{
    drawnGripLaneInViewA();
    {
        Grips all(section);
        EXPECT_EQ(all.size(), 2);
    }
    // The settings switch off, then settings that cannot be opened (held open for write):
    // the base grip alone, and nothing aborts.
    setShowGrips(0);
    {
        Grips grips(section);
        ASSERT_EQ(grips.size(), 1);
        EXPECT_EQ(grips.record(0).kind, VdDbRedSection::kBaseGrip);
        expectNear(grips.point(0), kViewA.at(0.0, 0.0), "base");
    }
    setShowGrips(1);
    {
        AbortRecorder aborts;
        VdDbSettingsCorridor* held = vdcrOpenCorridorSettings(AcDb::kForWrite);
        ASSERT_NE(held, nullptr);
        {
            Grips grips(section);
            ASSERT_EQ(grips.size(), 1);
            EXPECT_EQ(grips.record(0).kind, VdDbRedSection::kBaseGrip);
        }
        held->close();
        EXPECT_TRUE(aborts.messages().empty());
    }
}

// A section holding elements without a design elevation (origin z 1e20, as a drawing may hold
// it) is not drawn in its views, so neither the kinds' grips nor, once frozen, its point grips
// stand there (they would lie 1e21 above the view). The base grip stays where the section was
// last drawn.
TEST_F(VdDbRedSectionGripsTest, NoGripsInTheViewsWithoutADesignElevation)
{
    drawnGripLaneInViewA();
    withSection([](VdDbRedSection& s) { VdDbRedSectionTestAccess::setOrigin(s, AcGePoint3d(0.0, 0.0, 1e20)); });
    ASSERT_EQ(points().size(), 4u);
    {
        Grips grips(section);
        ASSERT_EQ(grips.size(), 1);
        EXPECT_EQ(grips.record(0).kind, VdDbRedSection::kBaseGrip);
        expectNear(grips.point(0), kViewA.at(0.0, 0.0), "base");
    }
    withSection([](VdDbRedSection& s) { s.appliedAssembly().setModeCalculated(0); });
    Grips frozen(section);
    EXPECT_EQ(frozen.size(), 0);
}

TEST_F(VdDbRedSectionGripsTest, FrozenSectionOffersOneGripPerPointInEachView)
{
    const AcDbObjectId viewA = addView(kViewA), viewB = addView(kViewB);
    calculate();
    withSection([](VdDbRedSection& s) { s.appliedAssembly().setModeCalculated(0); });
    const std::vector<AcGePoint2d> frozen = points();
    expectPoints(frozen, {{0.0, 0.0}, {3.5, -0.07}});

    Grips grips(section);
    ASSERT_EQ(grips.size(), 4);
    const View* views[2] = {&kViewA, &kViewB};
    const AcDbObjectId viewIds[2] = {viewA, viewB};
    for (int i = 0; i < 4; ++i)
    {
        const Record& record = grips.record(i);
        EXPECT_EQ(record.kind, VdDbRedSection::kPointGrip) << i;
        EXPECT_EQ(record.sectionViewId, viewIds[i / 2]) << i;
        EXPECT_EQ(record.pointNumber, i % 2) << i;
        // The frozen result is the assembly-level record's, held under the null id.
        EXPECT_TRUE(record.subassemblyId.isNull()) << i;
        expectNear(grips.point(i), views[i / 2]->at(frozen[i % 2].x, frozen[i % 2].y), "point grip");
    }
}

TEST_F(VdDbRedSectionGripsTest, BaseDragShiftsTheAssemblyByTheViewScalesAndRecomputes)
{
    addView(kViewA);
    calculate();
    draw();
    const int before = lane->calculations;
    Grips grips(section);
    ASSERT_GE(grips.size(), 1);
    // No drag at all changes nothing.
    EXPECT_EQ(grips.move({0}, AcGeVector3d(0.0, 0.0, 0.0)), Acad::eOk);
    EXPECT_EQ(lane->calculations, before);

    // (10, 5) at h 2 and v 5 is (5, 1) in the section.
    EXPECT_EQ(grips.move({0}, AcGeVector3d(10.0, 5.0, 0.0)), Acad::eOk);
    EXPECT_GT(lane->calculations, before);
    withSection(
        [](VdDbRedSection& s) {
            AcGePoint2d shift;
            ASSERT_EQ(s.appliedAssembly().getAssemblyShiftOffsetElevation(0, shift), 1);
            EXPECT_NEAR(shift.x, 5.0, 1e-12);
            EXPECT_NEAR(shift.y, 1.0, 1e-12);
        },
        AcDb::kForRead);
    expectPoints(points(), {{5.0, 1.0}, {8.5, 0.93}});
    EXPECT_EQ(calculatedMode(), 1);
}

TEST_F(VdDbRedSectionGripsTest, BaseDragBeforeAnyDrawingInAViewChangesNothing)
{
    // Without the scales of a drawn view the drag cannot be turned into section units.
    calculate();
    const std::vector<AcGePoint2d> before = points();
    Grips grips(section);
    ASSERT_EQ(grips.size(), 1);
    EXPECT_EQ(grips.move({0}, AcGeVector3d(10.0, 5.0, 0.0)), Acad::eOk);
    expectPoints(points(), before);
    withSection(
        [](VdDbRedSection& s) {
            AcGePoint2d shift(-1.0, -1.0);
            s.appliedAssembly().getAssemblyShiftOffsetElevation(0, shift);
            EXPECT_TRUE(std::isfinite(shift.x) && std::isfinite(shift.y));
        },
        AcDb::kForRead);
}

TEST_F(VdDbRedSectionGripsTest, PointDragMovesThePointByItsViewsScalesAndStaysFrozen)
{
    addView(kViewA);
    addView(kViewB);
    calculate();
    withSection([](VdDbRedSection& s) { s.appliedAssembly().setModeCalculated(0); });
    const int before = lane->calculations;
    Grips grips(section);
    ASSERT_EQ(grips.size(), 4);
    // Point 1 in view A: (1, 2.5) at h 2, v 5 is (0.5, 0.5).
    EXPECT_EQ(grips.move({1}, AcGeVector3d(1.0, 2.5, 0.0)), Acad::eOk);
    expectPoints(points(), {{0.0, 0.0}, {4.0, 0.43}});
    // Point 0 in view B: (1, 2.5) at h 1, v 10 is (1, 0.25).
    EXPECT_EQ(grips.move({2}, AcGeVector3d(1.0, 2.5, 0.0)), Acad::eOk);
    expectPoints(points(), {{1.0, 0.25}, {4.0, 0.43}});
    EXPECT_EQ(calculatedMode(), 0);
    EXPECT_EQ(lane->calculations, before);
    // A calculation keeps the frozen result.
    calculate();
    expectPoints(points(), {{1.0, 0.25}, {4.0, 0.43}});
}

TEST_F(VdDbRedSectionGripsTest, KindGripDragAndTypedValueReachTheKindAndRecompute)
{
    const AcDbObjectId gripLaneId = drawnGripLaneInViewA();
    Grips grips(section);
    ASSERT_EQ(grips.size(), 2);
    ASSERT_EQ(grips.record(1).kind, VdDbRedSection::kKindGrip);

    // The kind makes the dimension; the record keeps it, and the value callback is the section's.
    grips.dimension(1);
    ASSERT_EQ(grips.dimensions.length(), 1);
    EXPECT_EQ(grips.record(1).dimension, grips.dimensions[0]->dimension());
    EXPECT_STREQ(textOf(grips.dimensions[0]->dimension()), L"w=3.50");
    // The base grip has no dimensions.
    grips.dimension(0);
    EXPECT_EQ(grips.dimensions.length(), 1);

    // A drag of (2, 7) at h 2 is 1 in the section: the width grows to 4.5, the kind rewrites
    // its dimension and the section is computed again.
    EXPECT_EQ(grips.move({1}, AcGeVector3d(2.0, 7.0, 0.0)), Acad::eOk);
    EXPECT_NEAR(changedWidth(gripLaneId), 4.5, 1e-12);
    EXPECT_STREQ(textOf(grips.dimensions[0]->dimension()), L"w=4.50");
    expectPoints(points(), {{0.0, 0.0}, {3.5, -0.07}, {3.5, -0.07}, {8.0, -0.16}});

    // A typed value: the kind takes it and the section follows; the callback answers the
    // offset it was given.
    const AcGeVector3d offset(0.25, 0.5, 0.0);
    const AcGeVector3d answered = grips.type(0, 6.0, offset);
    EXPECT_EQ(answered, offset);
    EXPECT_NEAR(changedWidth(gripLaneId), 6.0, 1e-12);
    expectPoints(points(), {{0.0, 0.0}, {3.5, -0.07}, {3.5, -0.07}, {9.5, -0.19}});
    EXPECT_EQ(calculatedMode(), 1);
    for (VdCr::CalculateMode mode : sectionGripLane->modes)
        EXPECT_EQ(mode, VdCr::kCalculateInSection);
}

TEST_F(VdDbRedSectionGripsTest, GlyphsOfTheBaseAndPointGripsAndTheKindsGlyph)
{
    drawnGripLaneInViewA();
    Grips grips(section);
    ASSERT_EQ(grips.size(), 2);
    for (int i = 0; i < 2; ++i)
    {
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        context.setDatabase(db);
        AcDbGripData* grip = grips.list[i];
        EXPECT_TRUE(grip->worldDraw()(grip, &context.worldDraw(), section, AcDbGripOperations::kWarmGrip, nullptr,
                                      2.0))
            << i;
        ASSERT_GT(list.size(), 0u) << i;
        if (i == 0)
            continue;
        // The kind's square of side 2, drawn around the origin, lands around the grip.
        const AcGePoint3d at = grip->gripPoint();
        ASSERT_GE(list[0].points.size(), 4u);
        EXPECT_TRUE(list[0].points[0].isEqualTo(at + AcGeVector3d(-1.0, -1.0, 0.0)));
        EXPECT_TRUE(list[0].points[2].isEqualTo(at + AcGeVector3d(1.0, 1.0, 0.0)));
    }
}

TEST_F(VdDbRedSectionGripsTest, KindGripDragAfterItsDimensionsWentLeavesThemAlone)
{
    const AcDbObjectId gripLaneId = drawnGripLaneInViewA();
    Grips grips(section);
    ASSERT_EQ(grips.size(), 2);
    grips.dimension(1);
    ASSERT_EQ(grips.dimensions.length(), 1);
    // The host is done with the dimension data, which take their dimensions with them.
    {
        AcDbObjectPointer<VdDbRedSection> open(section, AcDb::kForRead);
        open->gripStatus(AcDb::kDimDataToBeDeleted);
    }
    for (AcDbDimData* data : grips.dimensions)
        delete data;
    grips.dimensions.setLogicalLength(0);
    EXPECT_EQ(grips.record(1).dimension, nullptr);
    // The drag still reaches the kind (the sanitizer sees any use of the deleted dimension).
    EXPECT_EQ(grips.move({1}, AcGeVector3d(2.0, 0.0, 0.0)), Acad::eOk);
    EXPECT_NEAR(changedWidth(gripLaneId), 4.5, 1e-12);
}

TEST_F(VdDbRedSectionGripsTest, RecordsLiveUntilTheGripsAreDeleted)
{
    addView(kViewA);
    addView(kViewB);
    addGripLane();
    calculate();
    draw();
    AcDbGripDataPtrArray list;
    {
        AcDbObjectPointer<VdDbRedSection> open(section, AcDb::kForRead);
        ASSERT_EQ(open->getGripPoints(list, 0.5, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
        ASSERT_EQ(list.length(), 3);
        // Other statuses keep the records: reading them after is sound.
        open->gripStatus(AcDb::kGripsDone);
        open->gripStatus(AcDb::kDimDataToBeDeleted);
    }
    for (AcDbGripData* grip : list)
        EXPECT_LE(static_cast<Record*>(grip->appData())->kind, VdDbRedSection::kKindGrip);
    {
        AcDbObjectPointer<VdDbRedSection> open(section, AcDb::kForRead);
        open->gripStatus(AcDb::kGripsToBeDeleted);
    }
    for (AcDbGripData* grip : list)
        delete grip;
    // Records the host never released go with the section (the sanitizer sees any leak).
    AcDbObjectPointer<VdDbRedSection> open(section, AcDb::kForRead);
    AcDbGripDataPtrArray unreleased;
    EXPECT_EQ(open->getGripPoints(unreleased, 0.5, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    EXPECT_EQ(unreleased.length(), 3);
    for (AcDbGripData* grip : unreleased)
        delete grip;
}
} // namespace
} // namespace vdDbRedSectionGripsTest
