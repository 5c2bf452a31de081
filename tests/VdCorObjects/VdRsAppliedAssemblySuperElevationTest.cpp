// Superelevation in the section engine: the lane and shoulder values of the alignment's
// superelevated state reach the kinds, with the shift of the pivot point (point 0 of the lane
// turning with the curve for a rotation about the axis; point 100 of that lane, or else of the
// shoulder, for a rotation about the edge) between the normal crown and the superelevated
// state. A missing pivot point costs only that computation its superelevation.

#include "SectionEngineTestSupport.h"
#include "SubassemblyDrawingTest.h"

#include "../VdAlgObjects/SuperElevationRoad.h"

#include "VdCrCalculatedState.h"
#include "VdDbAssembly.h"
#include "VdDbSubassembly.h"
#include "VdRsAppliedAssembly.h"
#include "VdRsAppliedSubassembly.h"
#include "VdRsCorridorPoint.h"
#include "VdRsParamValue.h"

#include "VdDbAlignment.h"
#include "VdRsAlignmentPlan.h"
#include "VdRsEntity.h"
#include "VdRsSuperElevation.h"
#include "VdRsSuperElevationCriticalStation.h"
#include "VdRsSuperElevationCurve.h"

#include "db/AcDbObjectPointer.h"
#include "ge/AcGeVector2d.h"

namespace vdRsAppliedAssemblySuperElevationTest
{
using sectionEngineTestSupport::pointOf;
using Station = VdRsSuperElevationCriticalStation;
using Curve = VdRsSuperElevationCurve;

// A side element of type 2 (a lane) or 4 (a shoulder): point 0 at the base point, point 100
// (unless the input "edge" is 0) at base + (side W, W G), W and G the outside width and grade
// of its side ("side": true right, false left) from the state, or its own 3.0 and -0.02 while
// the state gives none. It notes the shift vector and the values it was given last.
class SideKind : public VdCrSubassembly
{
public:
    SideKind(const wchar_t* name, VdCr::SubassemblyType kindType) : m_name(name), m_type(kindType) {}
    CString baseClassName() const override { return m_name; }
    VdCr::SubassemblyType type() const override { return m_type; }
    void GetInputParameters(AcArray<VdCrParam>& params, int) const override
    {
        params.removeAll();
        VdCrParam side(VdCr::kParamBoolean);
        side.setKey(L"side");
        side.setValueBoolean(1);
        params.append(side);
        params.append(corridorTestKinds::doubleParam(L"edge", 1.0));
    }
    bool calculate(VdCrCalculatedState& state) override
    {
        VdRsParamValue* sideValue = nullptr;
        const bool right =
            !state.inputParameters().Lookup(L"side", sideValue) || sideValue->valueBoolean() == 1;
        const bool lanes = m_type == VdCr::kSubassemblySuperElevation2;
        double width = lanes ? (right ? state.widthLaneRightOutside() : state.widthLaneLeftOutside())
                             : (right ? state.widthShoulderRightOutside() : state.widthShoulderLeftOutside());
        double grade = lanes ? (right ? state.gradeLaneRightOutside() : state.gradeLaneLeftOutside())
                             : (right ? state.gradeShoulderRightOutside() : state.gradeShoulderLeftOutside());
        seenWidth = width;
        seenShift = state.superElevationShiftVector();
        if (width == 1e20)
            width = 3.0;
        if (grade == 1e20)
            grade = -0.02;
        const AcGePoint2d base = state.subassemblyBasePoint();
        state.addPoint(base.x, base.y, 0, AcArray<CString>());
        if (corridorTestKinds::inputDouble(state, L"edge", 1.0) != 0.0)
            state.addPoint(base.x + (right ? width : -width), base.y + width * grade, 100,
                           AcArray<CString>());
        return true;
    }
    double seenWidth = 0.0;
    AcGeVector2d seenShift;

private:
    CString m_name;
    VdCr::SubassemblyType m_type;
};

class SuperElevationTest : public SubassemblyDrawingTest
{
protected:
    void SetUp() override
    {
        SubassemblyDrawingTest::SetUp();
        sideLane = new SideKind(L"SideLane", VdCr::kSubassemblySuperElevation2);
        sideShoulder = new SideKind(L"SideShoulder", VdCr::kSubassemblySuperElevation4);
        vdcrRegisterSubassemblyBaseClass(sideLane);
        vdcrRegisterSubassemblyBaseClass(sideShoulder);
        assemblyId = addAssembly(AcGePoint2d(0.0, 0.0));

        // The road of SuperElevationRoad.h: element 2 turns clockwise from 120 to 220, element
        // 4 counter-clockwise from 300 to 400. Element 2's curve rotates about the axis,
        // element 4's about the edge; a curve without plan element (turn 0) lies at 20 .. 100.
        auto* alignment = new VdDbAlignment;
        superElevationRoad::build(alignment->plan(), 120.0);
        VdRsSuperElevation& container = alignment->superElevation();
        curveOn(container, 2, 120.0, 220.0, Curve::kRotationAxis);
        curveOn(container, 4, 300.0, 400.0, Curve::kRotationEdge);
        auto* withoutElement = new Curve;
        withoutElement->setRotationPoint(Curve::kRotationAxis);
        for (const double station : {20.0, 100.0})
            withoutElement->append(superelevated(withoutElement->createDefaultCriticalStation(), station));
        container.append(withoutElement);
        alignmentId = addToModelSpace(alignment);
    }

    // The superelevated state used on every curve: lanes 3.5 wide falling 6 % to the right,
    // shoulders 2 wide falling 8 % to the right.
    static Station superelevated(Station made, double station)
    {
        made.setStation(station);
        made.setWidthLaneOutsideLeft(3.5);
        made.setWidthLaneOutsideRight(3.5);
        made.setGradeLaneOutsideLeft(0.06);
        made.setGradeLaneOutsideRight(-0.06);
        made.setWidthShoulderOutsideLeft(2.0);
        made.setWidthShoulderOutsideRight(2.0);
        made.setGradeShoulderOutsideLeft(0.08);
        made.setGradeShoulderOutsideRight(-0.08);
        return made;
    }

    static void curveOn(VdRsSuperElevation& container, int number, double from, double to,
                        Curve::RotationPoint rotation)
    {
        auto* curve = new Curve;
        curve->setAlignCurveNumber(number);
        curve->setRotationPoint(rotation);
        const double base = container.alignmentPlan()->atNumber(number)->startStation(0);
        Station start = superelevated(curve->createDefaultCriticalStation(), from - base);
        start.setStationType(Station::kStationFullStart);
        Station end = superelevated(curve->createDefaultCriticalStation(), to - base);
        end.setStationType(Station::kStationAddedStart);
        curve->append(start);
        curve->append(end);
        container.append(curve);
    }

    // The normal crown and the superelevated state of the alignment at the station.
    std::pair<Station, Station> states(double station) const
    {
        AcDbObjectPointer<VdDbAlignment> open(alignmentId, AcDb::kForRead);
        EXPECT_EQ(open.openStatus(), Acad::eOk);
        Station normal = open->superElevation().criticalDefaultAt(station);
        Station super = open->superElevation().criticalInterpolatedAt(station);
        normal.setOwnerDbObject(nullptr);
        super.setOwnerDbObject(nullptr);
        return {normal, super};
    }

    // A side element of the kind on the main offset or on point 100 of the base.
    AcDbObjectId side(const wchar_t* kind, int right, const AcDbObjectId& base = AcDbObjectId::kNull)
    {
        const AcDbObjectId id =
            addSubassembly(kind, assemblyId, link(base, 100, 0), right ? L"Правая" : L"Левая");
        change(id,
               [&](VdDbSubassembly& open) { sectionEngineTestSupport::setBoolean(open, L"side", right); });
        return id;
    }

    void setEdge(const AcDbObjectId& id, double edge)
    {
        change(id, [&](VdDbSubassembly& open) { sectionEngineTestSupport::setDouble(open, L"edge", edge); });
    }

    int compute(VdRsAppliedAssembly& section, double station, const AcDbObjectId& alignment)
    {
        AcDbObjectPointer<VdDbAssembly> open(assemblyId, AcDb::kForRead);
        section.setDbAssembly(open.object());
        section.setStation(station);
        section.setAlignmentId(alignment);
        const int result = section.update(AcArray<VdRsTarget*>());
        section.setDbAssembly(nullptr);
        return result;
    }

    static void expectVector(const AcGeVector2d& actual, double x, double y)
    {
        EXPECT_NEAR(actual.x, x, 1e-9);
        EXPECT_NEAR(actual.y, y, 1e-9);
    }

    // The move of the outer point of a left lane (or shoulder) on the base point from the
    // normal crown's width and grade to the superelevated ones.
    static void expectLeftEdgeMove(const AcGeVector2d& actual, double normalWidth, double normalGrade,
                                   double width, double grade)
    {
        expectVector(actual, -width + normalWidth, width * grade - normalWidth * normalGrade);
    }

    SideKind* sideLane = nullptr;
    SideKind* sideShoulder = nullptr;
    AcDbObjectId assemblyId, alignmentId;
};

// Rotation about the axis, the curve turning clockwise (1): the right lane is the pivot; it
// stands on the left lane's edge, which moves from the normal crown to the superelevated
// state, and that move is the shift every kind receives with the superelevated values.
TEST_F(SuperElevationTest, AxisRotationPivotsOnTheLaneTurningWithTheCurve)
{
    const AcDbObjectId left = side(L"SideLane", 0);
    const AcDbObjectId right = side(L"SideLane", 1, left);
    const auto [normal, super] = states(170.0);
    ASSERT_NE(super.superElevationCurve(), nullptr);
    ASSERT_EQ(super.direction(), 1);

    VdRsAppliedAssembly section;
    ASSERT_EQ(compute(section, 170.0, alignmentId), 1);
    expectLeftEdgeMove(sideLane->seenShift, normal.widthLaneOutsideLeft(), normal.gradeLaneOutsideLeft(), 3.5,
                       0.06);
    EXPECT_EQ(sideLane->seenWidth, 3.5);
    const AcGePoint2d edge = pointOf(section, right, 100);
    EXPECT_NEAR(edge.x, -3.5 + 3.5, 1e-9);
    EXPECT_NEAR(edge.y, 3.5 * 0.06 - 3.5 * 0.06, 1e-9);
    EXPECT_TRUE(section.appliedSubassembly(left)->isUpdated());
    EXPECT_TRUE(section.appliedSubassembly(right)->isUpdated());
}

// Rotation about the edge: point 100 of the lane turning with the curve (counter-clockwise,
// -1: the left lane); with no lane on that side, the shoulder of that side.
TEST_F(SuperElevationTest, EdgeRotationPivotsOnTheLaneElseTheShoulder)
{
    const auto [normal, super] = states(350.0);
    ASSERT_EQ(super.direction(), -1);
    {
        const AcDbObjectId right = side(L"SideLane", 1);
        const AcDbObjectId left = side(L"SideLane", 0);
        VdRsAppliedAssembly section;
        ASSERT_EQ(compute(section, 350.0, alignmentId), 1);
        expectLeftEdgeMove(sideLane->seenShift, normal.widthLaneOutsideLeft(), normal.gradeLaneOutsideLeft(),
                           3.5, 0.06);
        AcDbObjectPointer<VdDbAssembly> assembly(assemblyId, AcDb::kForWrite);
        for (const AcDbObjectId& id : {right, left})
        {
            AcDbObjectPointer<VdDbSubassembly> open(id, AcDb::kForWrite);
            ASSERT_EQ(assembly->removeSubassembly(open.object()), 1);
        }
    }
    side(L"SideLane", 1);
    side(L"SideShoulder", 0);
    VdRsAppliedAssembly section;
    ASSERT_EQ(compute(section, 350.0, alignmentId), 1);
    expectLeftEdgeMove(sideShoulder->seenShift, normal.widthShoulderOutsideLeft(),
                       normal.gradeShoulderOutsideLeft(), 2.0, 0.08);
    EXPECT_EQ(sideShoulder->seenWidth, 2.0);
}

// A curve whose turn is 0 (no plan element) is taken as turning clockwise: the right lane is
// the pivot. With an alignment that does not open, or none, the kinds get no values (1e20)
// and no shift.
TEST_F(SuperElevationTest, TurnZeroCountsAsClockwiseAndNoCurveMeansNoValues)
{
    const AcDbObjectId left = side(L"SideLane", 0);
    side(L"SideLane", 1, left);
    ASSERT_EQ(states(50.0).second.direction(), 0);
    VdRsAppliedAssembly section;
    ASSERT_EQ(compute(section, 50.0, alignmentId), 1);
    const Station normal = states(50.0).first;
    expectLeftEdgeMove(sideLane->seenShift, normal.widthLaneOutsideLeft(), normal.gradeLaneOutsideLeft(), 3.5,
                       0.06);

    for (const AcDbObjectId& alignment : {assemblyId, AcDbObjectId::kNull})
    {
        ASSERT_EQ(compute(section, 170.0, alignment), 1);
        EXPECT_EQ(sideLane->seenWidth, 1e20);
        expectVector(sideLane->seenShift, 0.0, 0.0);
    }
}

// A pivot without its pivot point: that computation gets the normal crown's values and no
// shift; the next one, once the point is there, is superelevated again.
TEST_F(SuperElevationTest, AMissingPivotPointCostsOnlyThatComputation)
{
    const AcDbObjectId right = side(L"SideShoulder", 1);
    side(L"SideShoulder", 0);
    const AcDbObjectId lane = side(L"SideLane", 0);
    setEdge(lane, 0.0);
    const Station normal = states(350.0).first;

    VdRsAppliedAssembly section;
    ASSERT_EQ(compute(section, 350.0, alignmentId), 1);
    expectVector(sideShoulder->seenShift, 0.0, 0.0);
    EXPECT_EQ(sideShoulder->seenWidth, normal.widthShoulderOutsideLeft());
    EXPECT_NE(pointOf(section, right, 0), AcGePoint2d(1e20, 1e20));

    setEdge(lane, 1.0);
    ASSERT_EQ(compute(section, 350.0, alignmentId), 1);
    EXPECT_EQ(sideShoulder->seenWidth, 2.0);
    expectLeftEdgeMove(sideShoulder->seenShift, normal.widthLaneOutsideLeft(), normal.gradeLaneOutsideLeft(),
                       3.5, 0.06);
}
} // namespace vdRsAppliedAssemblySuperElevationTest
