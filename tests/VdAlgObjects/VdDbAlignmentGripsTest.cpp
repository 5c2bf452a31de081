// The alignment's grips: which grips a tangent-curve-tangent and a spiral-curve-spiral plan
// offer and where (against hand geometry), the style's switches, scripted drags of PIs, curve
// points, tangent-move and end grips with the plan rebuilt after them, the dynamic dimensions
// with their texts and typed values, the grips of labels and their moves, and the release of
// the records.

#include "VdDbAlignment.h"
#include "VdDbAlignmentLabelSet.h"
#include "VdDbAlignmentStyle.h"
#include "VdRsAlignmentLabel.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntitySpiral.h"
#include "VdRsEntityTangent.h"

#include "vdobGripGlyphs.h"
#include "vdutProject.h"

#include "db/AcDbAlignedDimension.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDimData.h"
#include "db/AcDbGripData.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbRadialDimension.h"
#include "ed/EdSysVars.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/WinHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace vdDbAlignmentGripsTest
{
namespace
{
using Record = VdDbAlignment::GripInfo;
using PIInfo = VdRsAlignmentPlan::PIInfo;

constexpr double kPi = 3.14159265358979323846;
constexpr double kInfinite = 1e20;

AcGeVector2d unitAt(double angle)
{
    return AcGeVector2d(std::cos(angle), std::sin(angle));
}

AcGePoint2d flat(const AcGePoint3d& p)
{
    return AcGePoint2d(p.x, p.y);
}

void expectAt(const AcGePoint2d& actual, const AcGePoint2d& expected, double tol = 1e-6)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
}

void expectAt(const AcGePoint3d& actual, const AcGePoint2d& expected, double tol = 1e-6)
{
    expectAt(flat(actual), expected, tol);
}

// Builds a plan element by element from a running end point and direction of travel.
class GripPlanBuilder
{
public:
    GripPlanBuilder(VdRsAlignmentPlan& plan, const AcGePoint2d& start, double direction)
        : m_plan(plan), m_point(start), m_direction(direction)
    {
    }
    void tangent(double length) { add(new VdRsEntityTangent(m_point, m_point + unitAt(m_direction) * length)); }
    // A circular curve turning right (clockwise) or left through the angle.
    void curve(double radius, double sweep, bool right)
    {
        const double side = right ? -1.0 : 1.0;
        const AcGePoint2d centre = m_point + unitAt(m_direction + side * kPi / 2) * radius;
        AcGeVector2d spoke = m_point - centre;
        spoke.rotateBy(side * sweep);
        add(new VdRsEntityCurve(m_point, centre, centre + spoke, right ? 1 : 0));
    }
    // A clothoid from the radius `from` to the radius `to` (kInfinite for a straight end).
    void spiral(double from, double to, double length, bool right)
    {
        add(new VdRsEntitySpiral(m_point, right ? from : -from, m_direction, to, length, 0.0));
    }

private:
    void add(VdRsEntity* element)
    {
        ASSERT_EQ(m_plan.append(element), 1);
        m_point = element->endPoint(0);
        m_direction = element->endDirection(0);
    }

    VdRsAlignmentPlan& m_plan;
    AcGePoint2d m_point;
    double m_direction;
};

// Tangent 100 east from the origin, a right-hand curve of radius 200 through 0.5 rad, tangent
// 100. Hand values: the curve starts at (100, 0) with its centre at (100, -200); the PI lies
// T = R tan(0.25) beyond (100, 0).
constexpr double kRadius = 200.0;
constexpr double kSweep = 0.5;

void buildTCT(VdRsAlignmentPlan& plan)
{
    GripPlanBuilder b(plan, AcGePoint2d(0, 0), 0.0);
    b.tangent(100.0);
    b.curve(kRadius, kSweep, true);
    b.tangent(100.0);
}

const AcGePoint2d kCentre(100.0, -200.0);
const double kT = kRadius * std::tan(kSweep / 2.0);
const AcGePoint2d kPI(100.0 + kT, 0.0);
const AcGePoint2d kCurveEnd = kCentre + AcGeVector2d(std::sin(kSweep), std::cos(kSweep)) * kRadius;
const AcGeVector2d kAhead = unitAt(-kSweep);
const AcGePoint2d kPlanEnd = kCurveEnd + kAhead * 100.0;

// Tangent 100, entry spiral 50 to radius 200, curve of radius 200 through 0.4025 rad, exit
// spiral 50, tangent 100, all turning right.
constexpr double kSpiral = 50.0;
constexpr double kSCSSweep = 0.4025;

void buildSCS(VdRsAlignmentPlan& plan)
{
    GripPlanBuilder b(plan, AcGePoint2d(0, 0), 0.0);
    b.tangent(100.0);
    b.spiral(kInfinite, kRadius, kSpiral, true);
    b.curve(kRadius, kSCSSweep, true);
    b.spiral(kRadius, kInfinite, kSpiral, true);
    b.tangent(100.0);
}

// The tangent distance of a symmetric spiral-curve-spiral from the clothoid series: with
// theta = L / 2R, x = L (1 - t^2/10 + t^4/216), y = L (t/3 - t^3/42 + t^5/1320); the shift
// p = y - R (1 - cos t), the abscissa k = x - R sin t; Ts = (R + p) tan(D / 2) + k.
double spiralTangentDistance(double radius, double length, double deflection)
{
    const double t = length / (2.0 * radius);
    const double x = length * (1.0 - t * t / 10.0 + std::pow(t, 4) / 216.0);
    const double y = length * (t / 3.0 - std::pow(t, 3) / 42.0 + std::pow(t, 5) / 1320.0);
    const double p = y - radius * (1.0 - std::cos(t));
    const double k = x - radius * std::sin(t);
    return (radius + p) * std::tan(deflection / 2.0) + k;
}

// One tangent of 100 east from the origin.
void buildTangent(VdRsAlignmentPlan& plan)
{
    GripPlanBuilder b(plan, AcGePoint2d(0, 0), 0.0);
    b.tangent(100.0);
}

// A right-hand curve of radius 200 through 0.3 rad from the origin heading east, tangent 150,
// a right-hand curve of radius 200 through 0.5 rad, tangent 100.
void buildCurveFirst(VdRsAlignmentPlan& plan)
{
    GripPlanBuilder b(plan, AcGePoint2d(0, 0), 0.0);
    b.curve(kRadius, 0.3, true);
    b.tangent(150.0);
    b.curve(kRadius, kSweep, true);
    b.tangent(100.0);
}

// Tangent 100 east, a right-hand curve of radius 200 through 0.2 rad, a right-hand curve of
// radius 300 through 0.2 rad that starts a PI of its own (a compound curve), tangent 100.
void buildCompound(VdRsAlignmentPlan& plan)
{
    GripPlanBuilder b(plan, AcGePoint2d(0, 0), 0.0);
    b.tangent(100.0);
    b.curve(kRadius, 0.2, true);
    b.curve(300.0, 0.2, true);
    plan.last()->asCurve()->setAddToPrevPI(0);
    b.tangent(100.0);
}

// Two right-hand curves of one PI (radius 200 and 300, 0.2 rad each) from the origin heading
// east, then tangent 100.
void buildTwoCurvesFirst(VdRsAlignmentPlan& plan)
{
    GripPlanBuilder b(plan, AcGePoint2d(0, 0), 0.0);
    b.curve(kRadius, 0.2, true);
    b.curve(300.0, 0.2, true);
    b.tangent(100.0);
}

// The grips of one query; the grip data are freed with the set, the records stay the
// alignment's.
struct Grips
{
    AcDbGripDataPtrArray data;
    Grips() = default;
    Grips(const Grips&) = delete;
    Grips& operator=(const Grips&) = delete;
    ~Grips()
    {
        for (int i = 0; i < data.length(); ++i)
            delete data[i];
    }
    int size() const { return data.length(); }
    Record& record(int i) const { return *static_cast<Record*>(data[i]->appData()); }
    // The first grip of the kind (and PI record index when not -2); -1 when none.
    int find(int kind, int index = -2) const
    {
        for (int i = 0; i < data.length(); ++i)
            if (record(i).kind == kind && (index == -2 || record(i).index == index))
                return i;
        return -1;
    }
};

class VdDbAlignmentGripsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(acrxLoadModule(L"VdAlgObjects10.dbx", false)); }
    static void TearDownTestSuite() { vdhost::unloadAllModules(); }
    void SetUp() override
    {
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
        vdhost::resetSystemVariables();
        vdhost::EdViewState view = vdhost::viewState();
        view.viewSize = 450.0;
        view.screenSize = AcGePoint2d(1600.0, 900.0);
        ASSERT_TRUE(vdhost::setViewState(view));
        auto* style = new VdDbAlignmentStyle;
        ASSERT_EQ(m_db.addAcDbObject(m_styleId, style), Acad::eOk);
        style->close();
    }
    void TearDown() override
    {
        vdhost::resetSystemVariables();
        vdutSetProjectData(0, GUID{});
        acdbHostApplicationServices()->setWorkingDatabase(m_previous);
    }

    template <class Edit> void editStyle(Edit edit)
    {
        AcDbObjectPointer<VdDbAlignmentStyle> style(m_styleId, AcDb::kForWrite);
        ASSERT_EQ(style.openStatus(), Acad::eOk);
        edit(*style.object());
    }

    AcDbObjectId addAlignment(void (*build)(VdRsAlignmentPlan&))
    {
        auto* alignment = new VdDbAlignment;
        alignment->setDatabaseDefaults(&m_db);
        build(alignment->plan());
        alignment->setStyleId(m_styleId);
        AcDbObjectPointer<AcDbBlockTable> table(m_db.blockTableId(), AcDb::kForRead);
        AcDbObjectId model;
        EXPECT_EQ(table->getAt(L"*Model_Space", model), Acad::eOk);
        AcDbObjectPointer<AcDbBlockTableRecord> space(model, AcDb::kForWrite);
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, alignment), Acad::eOk);
        alignment->close();
        return id;
    }

    // Grip size 5 pixels at 2 units a pixel: s = 5 * 2 * 2.5 = 25.
    static constexpr double kS = 25.0;
    static void query(const VdDbAlignment& alignment, Grips& grips)
    {
        ASSERT_EQ(alignment.getGripPoints(grips.data, 2.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    }

    // Moves the grips (by their index in the set) of the alignment, open for write.
    static Acad::ErrorStatus move(VdDbAlignment& alignment, const Grips& grips, const std::vector<int>& which,
                                  const AcGeVector3d& offset)
    {
        AcDbVoidPtrArray records;
        for (int i : which)
            records.append(grips.data[i]->appData());
        return alignment.moveGripPointsAt(records, offset, 0);
    }

    AcDbDatabase m_db;
    AcDbDatabase* m_previous = nullptr;
    AcDbObjectId m_styleId;
};

// The text of a dimension (the copy the dimension hands out is freed).
std::wstring textOf(const AcDbDimension* dimension)
{
    ACHAR* text = dimension->dimensionText();
    std::wstring copy = text != nullptr ? text : L"";
    delete[] text;
    return copy;
}

// The plan's element geometry, for comparing a plan before and after.
std::vector<double> planShape(const VdRsAlignmentPlan& plan)
{
    std::vector<double> shape;
    for (int i = 0; i < plan.count(); ++i)
    {
        const VdRsEntity* e = plan.at(i);
        shape.push_back(e->type());
        shape.push_back(e->number());
        for (const AcGePoint2d& p : {e->startPoint(0), e->endPoint(0)})
        {
            shape.push_back(p.x);
            shape.push_back(p.y);
        }
        shape.push_back(e->length(0));
    }
    return shape;
}

// ---- Grips offered ----

TEST_F(VdDbAlignmentGripsTest, TangentCurveTangentOffersItsGripsAtHandPositions)
{
    const AcDbObjectId id = addAlignment(buildTCT);
    AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForRead);
    Grips grips;
    query(*alignment.object(), grips);

    const AcGeVector2d back(1.0, 0.0);
    const AcGePoint2d middle = kCentre + AcGeVector2d(std::sin(kSweep / 2), std::cos(kSweep / 2)) * kRadius;
    struct Expected
    {
        int kind;
        int index;
        AcGePoint2d point;
        const wchar_t* text;
    };
    const Expected expected[] = {
        {0, 0, AcGePoint2d(0, 0), L"Вершина угла"},
        {0, 1, kPI, L"Вершина угла"},
        {8, 1, kPI + back * kS, L"Переместить вершину вдоль тангенса"},
        {9, 1, kPI - kAhead * kS, L"Переместить вершину вдоль тангенса"},
        {3, 1, middle, L"Радиус кривой"},
        {2, 1, AcGePoint2d(100, 0), L"Начало кривой"},
        {4, 1, kCurveEnd, L"Конец кривой"},
        {0, 2, kPlanEnd, L"Вершина угла"},
        {11, 0, AcGePoint2d(-kS, 0), L"Начало трассы"},
        {11, 2, kPlanEnd + kAhead * kS, L"Конец трассы"},
    };
    ASSERT_EQ(grips.size(), 10);
    for (int i = 0; i < grips.size(); ++i)
    {
        SCOPED_TRACE(i);
        const Record& r = grips.record(i);
        EXPECT_EQ(r.kind, expected[i].kind);
        EXPECT_EQ(r.index, expected[i].index);
        expectAt(grips.data[i]->gripPoint(), expected[i].point);
        EXPECT_EQ(std::wstring(VdDbAlignment::grip_toolTipFunc(grips.data[i])), expected[i].text);
        EXPECT_EQ(grips.data[i]->toolTipFunc(), &VdDbAlignment::grip_toolTipFunc);
        EXPECT_EQ(grips.data[i]->worldDraw(), &VdDbAlignment::grip_worldDraw);
        EXPECT_EQ(grips.data[i]->hoverDimensionFunc(), &VdDbAlignment::dim_gripDimensionFunc);
        EXPECT_EQ(grips.data[i]->hotGripDimensionFunc(), &VdDbAlignment::dim_gripDimensionFunc);
    }
    // The radius grip names its curve; tangent-move and end grips start their drag at their
    // base point and carry their offset as direction.
    EXPECT_EQ(grips.record(4).elementIndex, 1);
    for (int i : {2, 3})
    {
        ASSERT_NE(grips.data[i]->alternateBasePoint(), nullptr);
        expectAt(*grips.data[i]->alternateBasePoint(), kPI);
        expectAt(grips.record(i).basePoint, kPI);
        EXPECT_NEAR(grips.record(i).direction.length(), kS, 1e-9);
    }
    expectAt(*grips.data[8]->alternateBasePoint(), AcGePoint2d(0, 0));
    expectAt(*grips.data[9]->alternateBasePoint(), kPlanEnd);
    expectAt(AcGePoint2d(0, 0) + grips.record(8).direction, AcGePoint2d(-kS, 0));
    EXPECT_EQ(grips.data[0]->alternateBasePoint(), nullptr);
    // The records are the alignment's, in the order of the grips.
    ASSERT_EQ(alignment->gripRecords().length(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(alignment->gripRecords()[i], &grips.record(i));
}

TEST_F(VdDbAlignmentGripsTest, SpiralCurveSpiralOffersCurveGroupGripsAtHandPositions)
{
    const AcDbObjectId id = addAlignment(buildSCS);
    AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForRead);
    Grips grips;
    query(*alignment.object(), grips);

    const double deflection = kSCSSweep + 2.0 * kSpiral / (2.0 * kRadius);
    const AcGePoint2d pi(100.0 + spiralTangentDistance(kRadius, kSpiral, deflection), 0.0);
    const VdRsAlignmentPlan& plan = alignment->plan();
    const AcGePoint2d exitEnd = plan.at(3)->endPoint(0);
    // The exit spiral ends on the forward tangent, which leaves the PI at -deflection.
    EXPECT_NEAR((exitEnd - pi).angleTo(unitAt(-deflection)), 0.0, 1e-7);

    const int vertex = grips.find(0, 1);
    ASSERT_GE(vertex, 0);
    expectAt(grips.data[vertex]->gripPoint(), pi, 1e-6);
    const int start = grips.find(2, 1);
    const int end = grips.find(4, 1);
    const int radius = grips.find(3, 1);
    ASSERT_GE(start, 0);
    ASSERT_GE(end, 0);
    ASSERT_GE(radius, 0);
    expectAt(grips.data[start]->gripPoint(), AcGePoint2d(100, 0));
    expectAt(grips.data[end]->gripPoint(), exitEnd);
    // The middle of the curve: its centre lies R to the right of the curve's start, and the
    // middle is the start turned by half the sweep about it.
    const VdRsEntity* curve = plan.at(2);
    const AcGePoint2d curveStart = curve->startPoint(0);
    const AcGePoint2d centre = curveStart + unitAt(curve->startDirection(0) - kPi / 2) * kRadius;
    AcGeVector2d spoke = curveStart - centre;
    spoke.rotateBy(-kSCSSweep / 2);
    expectAt(grips.data[radius]->gripPoint(), centre + spoke, 1e-6);
    EXPECT_EQ(grips.record(radius).elementIndex, 2);
    // Grip order within the record: vertex, the two tangent moves, start, end, radius.
    EXPECT_EQ(start, vertex + 3);
    EXPECT_EQ(end, vertex + 4);
    EXPECT_EQ(radius, vertex + 5);
}

TEST_F(VdDbAlignmentGripsTest, StyleSwitchesFilterGripsAndAllOffLeavesTheEndGrips)
{
    const AcDbObjectId id = addAlignment(buildSCS);
    struct Case
    {
        const char* name;
        std::function<void(VdDbAlignmentStyle&)> edit;
        std::vector<int> kinds;
    };
    const Case cases[] = {
        {"all on", [](VdDbAlignmentStyle&) {}, {0, 0, 8, 9, 2, 4, 3, 0, 11, 11}},
        {"no PI", [](VdDbAlignmentStyle& s) { s.setGripPI(0); }, {8, 9, 2, 4, 3, 11, 11}},
        {"no curve start/end", [](VdDbAlignmentStyle& s) { s.setGripCurveStartEnd(0); }, {0, 0, 8, 9, 3, 0, 11, 11}},
        {"no curve middle", [](VdDbAlignmentStyle& s) { s.setGripCurveMid(0); }, {0, 0, 8, 9, 2, 4, 0, 11, 11}},
        {"no tangent move", [](VdDbAlignmentStyle& s) { s.setGripPIOnTangent(0); }, {0, 0, 2, 4, 3, 0, 11, 11}},
        {"all off",
         [](VdDbAlignmentStyle& s)
         {
             s.setGripPI(0);
             s.setGripTangentMid(0);
             s.setGripCurveMid(0);
             s.setGripCurveStartEnd(0);
             s.setGripPIOnTangent(0);
             s.setGripPIImplicit(0);
         },
         {11, 11}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        editStyle([](VdDbAlignmentStyle& s) {
            s.setGripPI(1);
            s.setGripCurveMid(1);
            s.setGripCurveStartEnd(1);
            s.setGripPIOnTangent(1);
        });
        editStyle(c.edit);
        AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForRead);
        Grips grips;
        query(*alignment.object(), grips);
        std::vector<int> kinds;
        for (int i = 0; i < grips.size(); ++i)
            kinds.push_back(grips.record(i).kind);
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(alignment->gripRecords().length(), grips.size());
        alignment->gripStatus(AcDb::kGripsToBeDeleted);
        EXPECT_EQ(alignment->gripRecords().length(), 0);
    }
}

TEST_F(VdDbAlignmentGripsTest, CompoundJointIsGrippedOnlyWhenTheCountMayChange)
{
    const AcDbObjectId id = addAlignment(buildCompound);
    for (const int changing : {0, 1})
    {
        SCOPED_TRACE(changing);
        editStyle([changing](VdDbAlignmentStyle& s) { s.setEnableEntCountChanging(changing); });
        AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForRead);
        AcArray<PIInfo> records;
        alignment->plan().getTangentIntersectionPoints(records, 0, 1, 1);
        ASSERT_EQ(records.length(), 5);
        ASSERT_EQ(records[2].type, VdSt::kPICompound);
        Grips grips;
        query(*alignment.object(), grips);
        std::vector<int> kinds;
        for (int i = 0; i < grips.size(); ++i)
            kinds.push_back(grips.record(i).kind);
        // The start and end vertices and the end grips always; the joint only when the element
        // count may change. The curves' own records (groups of kind 4) are not editable.
        const std::vector<int> expected =
            changing != 0 ? std::vector<int>{0, 10, 0, 11, 11} : std::vector<int>{0, 0, 11, 11};
        EXPECT_EQ(kinds, expected);
        const int joint = grips.find(10);
        if (changing != 0)
        {
            ASSERT_GE(joint, 0);
            expectAt(grips.data[joint]->gripPoint(), records[2].point);
            EXPECT_EQ(std::wstring(VdDbAlignment::grip_toolTipFunc(grips.data[joint])), L"Точка стыка кривых");
        }
        alignment->gripStatus(AcDb::kGripsToBeDeleted);
    }
}

TEST_F(VdDbAlignmentGripsTest, MovedCompoundJointBecomesAVertexBetweenTheTwoCurves)
{
    editStyle([](VdDbAlignmentStyle& s) { s.setEnableEntCountChanging(1); });
    const AcDbObjectId id = addAlignment(buildCompound);
    AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForWrite);
    Grips grips;
    query(*alignment.object(), grips);
    const int joint = grips.find(10);
    ASSERT_GE(joint, 0);
    const AcGePoint2d moved = flat(grips.data[joint]->gripPoint()) + AcGeVector2d(0.0, 5.0);
    ASSERT_EQ(move(*alignment.object(), grips, {joint}, AcGeVector3d(0.0, 5.0, 0.0)), Acad::eOk);
    // Each curve keeps its radius; two tangents now meet at the moved joint.
    const VdRsAlignmentPlan& plan = alignment->plan();
    const std::vector<int> types = {0, 1, 0, 0, 1, 0};
    ASSERT_EQ(plan.count(), 6);
    for (int i = 0; i < plan.count(); ++i)
    {
        EXPECT_EQ(plan.at(i)->type(), types[static_cast<std::size_t>(i)]) << i;
        if (i > 0)
            expectAt(plan.at(i)->startPoint(0), plan.at(i - 1)->endPoint(0), 1e-6);
    }
    expectAt(plan.at(2)->endPoint(0), moved, 1e-9);
    EXPECT_NEAR(std::fabs(plan.at(1)->asCurve()->radius()), kRadius, 1e-6);
    EXPECT_NEAR(std::fabs(plan.at(4)->asCurve()->radius()), 300.0, 1e-6);
}

TEST_F(VdDbAlignmentGripsTest, AlignmentsThatCannotBeGrippedOfferNoGrips)
{
    const AcDbObjectId id = addAlignment(buildTCT);
    const std::pair<const char*, std::function<void(VdDbAlignment&)>> cases[] = {
        {"compound", [](VdDbAlignment& a) { a.setIsCompound(1); }},
        {"survey", [](VdDbAlignment& a) { a.setSurveyObjectId(a.styleId()); }},
        {"empty plan", [](VdDbAlignment& a) { a.plan().removeAll(); }},
        {"other project",
         [](VdDbAlignment& a)
         {
             a.setHasProject(1);
             vdutSetProjectData(1, GUID{1, 2, 3, {4}});
         }},
    };
    for (const auto& [name, edit] : cases)
    {
        SCOPED_TRACE(name);
        AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForWrite);
        auto* copy = static_cast<VdDbAlignment*>(alignment->clone());
        edit(*copy);
        AcDbGripDataPtrArray grips;
        EXPECT_EQ(copy->getGripPoints(grips, 2.0, 5, AcGeVector3d::kZAxis, 0), Acad::eNotImplementedYet);
        EXPECT_EQ(grips.length(), 0);
        delete copy;
        vdutSetProjectData(0, GUID{});
    }
}

TEST_F(VdDbAlignmentGripsTest, GlyphsFollowTheKindAndTurnedKindsCarryTheirDirection)
{
    const AcDbObjectId id = addAlignment(buildTCT);
    AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForRead);
    Grips grips;
    query(*alignment.object(), grips);
    // Each grip draws what vdobGripWorldDraw draws for its glyph type and direction.
    const int glyphs[] = {3, 3, 4, 4, 1, 1, 1, 3, 4, 4};
    for (int i = 0; i < grips.size(); ++i)
    {
        SCOPED_TRACE(i);
        const Record& r = grips.record(i);
        const bool turned = r.kind == 8 || r.kind == 9 || r.kind == 11;
        vdhost::GiDisplayList ours;
        vdhost::GiDisplayList direct;
        {
            vdhost::GiDisplayContext context(ours);
            EXPECT_TRUE(VdDbAlignment::grip_worldDraw(grips.data[i], &context.worldDraw(), id, AcDbGripOperations::kHotGrip,
                                                      nullptr, 5.0));
        }
        {
            vdhost::GiDisplayContext context(direct);
            vdobGripWorldDraw(glyphs[i], grips.data[i], &context.worldDraw(), id, AcDbGripOperations::kHotGrip, nullptr, 5.0,
                              turned ? r.direction : AcGeVector2d::kXAxis);
        }
        ASSERT_FALSE(ours.empty());
        ASSERT_EQ(ours.size(), direct.size());
        for (std::size_t k = 0; k < ours.size(); ++k)
        {
            ASSERT_EQ(ours[k].points.size(), direct[k].points.size());
            for (std::size_t p = 0; p < ours[k].points.size(); ++p)
                EXPECT_TRUE(ours[k].points[p].isEqualTo(direct[k].points[p]));
        }
    }
    // A kind outside the table draws nothing and reports the grip drawn.
    Record unknown(12, 0);
    AcDbGripData grip(AcGePoint3d(0, 0, 0), &unknown);
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    EXPECT_TRUE(VdDbAlignment::grip_worldDraw(&grip, &context.worldDraw(), id, AcDbGripOperations::kWarmGrip, nullptr, 5.0));
    EXPECT_TRUE(list.empty());
}

// ---- Moving grips ----

TEST_F(VdDbAlignmentGripsTest, DraggingThePIReSolvesTheCurveFromTheNewPI)
{
    const AcDbObjectId id = addAlignment(buildTCT);
    AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForWrite);
    Grips grips;
    query(*alignment.object(), grips);
    const int vertex = grips.find(0, 1);
    ASSERT_GE(vertex, 0);
    const std::vector<int> numbers = {alignment->plan().at(0)->number(), alignment->plan().at(1)->number(),
                                      alignment->plan().at(2)->number()};
    ASSERT_EQ(move(*alignment.object(), grips, {vertex}, AcGeVector3d(10.0, 20.0, 0.0)), Acad::eOk);

    // The new PI with the unchanged start and end: the curve of radius 200 touches both new
    // tangents T = R tan(D / 2) from the PI.
    const AcGePoint2d pi = kPI + AcGeVector2d(10.0, 20.0);
    const AcGeVector2d u1 = (pi - AcGePoint2d(0, 0)).normal();
    const AcGeVector2d u2 = (kPlanEnd - pi).normal();
    const double deflection = u1.angleTo(u2);
    const double t = kRadius * std::tan(deflection / 2.0);
    const VdRsAlignmentPlan& plan = alignment->plan();
    ASSERT_EQ(plan.count(), 3);
    const VdRsEntityCurve* curve = plan.at(1)->asCurve();
    ASSERT_NE(curve, nullptr);
    EXPECT_NEAR(std::fabs(curve->radius()), kRadius, 1e-6);
    expectAt(curve->startPoint(0), pi - u1 * t, 1e-6);
    expectAt(curve->endPoint(0), pi + u2 * t, 1e-6);
    expectAt(plan.startPoint(), AcGePoint2d(0, 0));
    expectAt(plan.endPoint(), kPlanEnd);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(plan.at(i)->number(), numbers[i]);
}

TEST_F(VdDbAlignmentGripsTest, TangentMoveGripsKeepThePIOnItsTangent)
{
    for (const int kind : {8, 9})
    {
        SCOPED_TRACE(kind);
        const AcDbObjectId id = addAlignment(buildTCT);
        AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForWrite);
        Grips grips;
        query(*alignment.object(), grips);
        const int grip = grips.find(kind, 1);
        ASSERT_GE(grip, 0);
        const AcGeVector2d offset(10.0, 7.0);
        ASSERT_EQ(move(*alignment.object(), grips, {grip}, AcGeVector3d(offset.x, offset.y, 0.0)), Acad::eOk);
        // The new PI is the foot of PI + offset on the line through the neighbour and the PI.
        const AcGePoint2d neighbour = kind == 8 ? AcGePoint2d(0, 0) : kPlanEnd;
        const AcGeVector2d along = (kPI - neighbour).normal();
        const AcGePoint2d expected = kPI + along * offset.dotProduct(along);
        AcArray<PIInfo> records;
        alignment->plan().getTangentIntersectionPoints(records, 0, 1, 1);
        ASSERT_EQ(records.length(), 3);
        expectAt(records[1].point, expected, 1e-6);
        EXPECT_NEAR(std::fabs(alignment->plan().at(1)->asCurve()->radius()), kRadius, 1e-6);
    }
}

TEST_F(VdDbAlignmentGripsTest, RadiusGripSnapsTheFilletedRadiusTowardsZero)
{
    editStyle([](VdDbAlignmentStyle& s) {
        s.setUseSnapRadius(1);
        s.setSnapRadius(5.0);
    });
    const AcDbObjectId id = addAlignment(buildTCT);
    AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForWrite);
    Grips grips;
    query(*alignment.object(), grips);
    const int grip = grips.find(3, 1);
    ASSERT_GE(grip, 0);
    // The middle of a curve tangent to both lines lies on the bisector R (sec(D/2) - 1) from
    // the PI: dragging it to where radius 123.4 puts it gives the fillet 123.4, snapped to 120.
    const double secant = 1.0 / std::cos(kSweep / 2.0) - 1.0;
    const AcGePoint2d middle = flat(grips.data[grip]->gripPoint());
    const AcGeVector2d bisector = (middle - kPI).normal();
    EXPECT_NEAR(middle.distanceTo(kPI), kRadius * secant, 1e-6);
    const AcGePoint2d target = kPI + bisector * (123.4 * secant);
    const AcGeVector2d offset = target - middle;
    ASSERT_EQ(move(*alignment.object(), grips, {grip}, AcGeVector3d(offset.x, offset.y, 0.0)), Acad::eOk);
    const VdRsEntityCurve* curve = alignment->plan().at(1)->asCurve();
    ASSERT_NE(curve, nullptr);
    EXPECT_NEAR(std::fabs(curve->radius()), 120.0, 1e-6);
    // Still tangent to the unchanged lines: its start lies T = 120 tan(D/2) before the PI.
    expectAt(curve->startPoint(0), kPI - AcGeVector2d(120.0 * std::tan(kSweep / 2.0), 0.0), 1e-6);
}

TEST_F(VdDbAlignmentGripsTest, CurveStartGripRefitsTheCurveToThePointOnTheBackTangent)
{
    editStyle([](VdDbAlignmentStyle& s) { s.setUseSnapRadius(0); });
    const AcDbObjectId id = addAlignment(buildTCT);
    AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForWrite);
    Grips grips;
    query(*alignment.object(), grips);
    const int grip = grips.find(2, 1);
    ASSERT_GE(grip, 0);
    // Dragged back by 10 (and sideways, which is projected away): T grows by 10, so the
    // radius becomes (T + 10) / tan(D / 2).
    ASSERT_EQ(move(*alignment.object(), grips, {grip}, AcGeVector3d(-10.0, 3.0, 0.0)), Acad::eOk);
    const VdRsEntityCurve* curve = alignment->plan().at(1)->asCurve();
    ASSERT_NE(curve, nullptr);
    EXPECT_NEAR(std::fabs(curve->radius()), (kT + 10.0) / std::tan(kSweep / 2.0), 1e-6);
    expectAt(curve->startPoint(0), AcGePoint2d(90.0, 0.0), 1e-6);
}

TEST_F(VdDbAlignmentGripsTest, EndGripsOfATangentMoveAlongItAndNeverBackPastItsOtherEnd)
{
    const AcDbObjectId id = addAlignment(buildTangent);
    AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForWrite);
    {
        Grips grips;
        query(*alignment.object(), grips);
        const int start = grips.find(11, 0);
        const int end = grips.find(11, 1);
        ASSERT_GE(start, 0);
        ASSERT_GE(end, 0);
        expectAt(grips.data[start]->gripPoint(), AcGePoint2d(-kS, 0));
        expectAt(grips.data[end]->gripPoint(), AcGePoint2d(100 + kS, 0));
        // Forward by 10 (sideways parts projected away): the tangent grows to 110.
        ASSERT_EQ(move(*alignment.object(), grips, {end}, AcGeVector3d(10.0, 5.0, 0.0)), Acad::eOk);
        expectAt(alignment->plan().endPoint(), AcGePoint2d(110, 0));
        alignment->gripStatus(AcDb::kGripsToBeDeleted);
    }
    Grips grips;
    query(*alignment.object(), grips);
    const int end = grips.find(11, 1);
    // Back beyond the start point: the end stays where it was.
    ASSERT_EQ(move(*alignment.object(), grips, {end}, AcGeVector3d(-150.0, 0.0, 0.0)), Acad::eOk);
    expectAt(alignment->plan().startPoint(), AcGePoint2d(0, 0));
    expectAt(alignment->plan().endPoint(), AcGePoint2d(110, 0));
}

TEST_F(VdDbAlignmentGripsTest, StartGripOfACurveCommitsOnlyWhenThePlanIsRebuilt)
{
    const AcDbObjectId id = addAlignment(buildCurveFirst);
    AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForWrite);
    const VdRsEntityCurve* first = alignment->plan().at(0)->asCurve();
    ASSERT_NE(first, nullptr);
    const AcGePoint2d centre = first->centerPoint();
    {
        // Together with a PI moved so far back that its curve no longer fits: the rebuild
        // fails and the plan, the first curve included, stays as it was.
        Grips grips;
        query(*alignment.object(), grips);
        const int start = grips.find(11, 0);
        const int vertex = grips.find(0, 2);
        ASSERT_GE(start, 0);
        ASSERT_GE(vertex, 0);
        const std::vector<double> before = planShape(alignment->plan());
        AcDbVoidPtrArray both;
        both.append(grips.data[start]->appData());
        both.append(grips.data[vertex]->appData());
        const AcGeVector2d back = alignment->plan().at(1)->startPoint(0) - flat(grips.data[vertex]->gripPoint());
        EXPECT_EQ(alignment->moveGripPointsAt(both, AcGeVector3d(back.x * 0.95, back.y * 0.95, 0.0), 0),
                  Acad::eNotImplementedYet);
        EXPECT_EQ(planShape(alignment->plan()), before);
        alignment->gripStatus(AcDb::kGripsToBeDeleted);
    }
    // Alone, the start grip moves the curve's start to the nearest point of its circle:
    // dragged backwards along the circle by 0.1 rad the curve sweeps 0.4 rad.
    Grips grips;
    query(*alignment.object(), grips);
    const int start = grips.find(11, 0);
    AcGeVector2d spoke = AcGePoint2d(0, 0) - centre;
    spoke.rotateBy(0.1);
    const AcGePoint2d target = centre + spoke;
    const AcGeVector2d offset = target - AcGePoint2d(0, 0);
    ASSERT_EQ(move(*alignment.object(), grips, {start}, AcGeVector3d(offset.x, offset.y, 0.0)), Acad::eOk);
    const VdRsEntityCurve* curve = alignment->plan().at(0)->asCurve();
    ASSERT_NE(curve, nullptr);
    expectAt(curve->startPoint(0), target, 1e-6);
    EXPECT_NEAR(curve->angle(), 0.4, 1e-6);
    EXPECT_NEAR(std::fabs(curve->radius()), kRadius, 1e-6);
    expectAt(curve->endPoint(0), alignment->plan().at(1)->startPoint(0), 1e-6);
}

TEST_F(VdDbAlignmentGripsTest, StartGripOfACopiedCurveGroupMovesTheFirstCurve)
{
    // The two curves form one group that the rebuild copies as it is; the moved start is
    // committed to the first curve afterwards.
    const AcDbObjectId id = addAlignment(buildTwoCurvesFirst);
    AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForWrite);
    const AcGePoint2d centre = alignment->plan().at(0)->asCurve()->centerPoint();
    const AcGePoint2d joint = alignment->plan().at(0)->endPoint(0);
    Grips grips;
    query(*alignment.object(), grips);
    const int start = grips.find(11, 0);
    ASSERT_GE(start, 0);
    AcGeVector2d spoke = AcGePoint2d(0, 0) - centre;
    spoke.rotateBy(0.1);
    const AcGePoint2d target = centre + spoke;
    const AcGeVector2d offset = target - AcGePoint2d(0, 0);
    ASSERT_EQ(move(*alignment.object(), grips, {start}, AcGeVector3d(offset.x, offset.y, 0.0)), Acad::eOk);
    const VdRsAlignmentPlan& plan = alignment->plan();
    ASSERT_EQ(plan.count(), 3);
    const VdRsEntityCurve* curve = plan.at(0)->asCurve();
    ASSERT_NE(curve, nullptr);
    expectAt(curve->startPoint(0), target, 1e-6);
    expectAt(curve->endPoint(0), joint, 1e-9);
    EXPECT_NEAR(curve->angle(), 0.3, 1e-9);
    EXPECT_NEAR(plan.at(1)->asCurve()->angle(), 0.2, 1e-9);
}

// ---- Dynamic dimensions ----

TEST_F(VdDbAlignmentGripsTest, DimensionsShowRadiusSpiralLengthAndTangentMove)
{
    const AcDbObjectId id = addAlignment(buildSCS);
    Grips grips;
    {
        AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForRead);
        query(*alignment.object(), grips);
    }
    AcDbDimDataPtrArray dims;
    const int radius = grips.find(3, 1);
    VdDbAlignment::dim_gripDimensionFunc(grips.data[radius], id, 1.5, dims);
    ASSERT_EQ(dims.length(), 1);
    EXPECT_EQ(grips.record(radius).dimData, dims[0]);
    EXPECT_EQ(grips.record(radius).dimScale, 1.5);
    auto* radial = AcDbRadialDimension::cast(dims[0]->dimension());
    ASSERT_NE(radial, nullptr);
    EXPECT_EQ(textOf(radial), L"R200.0000");
    expectAt(radial->chordPoint(), flat(grips.data[radius]->gripPoint()));
    EXPECT_NEAR(flat(radial->center()).distanceTo(flat(grips.data[radius]->gripPoint())), kRadius, 1e-6);
    EXPECT_TRUE(dims[0]->isDimFocal());
    EXPECT_TRUE(dims[0]->isDimEditable());
    EXPECT_TRUE(dims[0]->isDimHideIfValueIsZero());
    EXPECT_EQ(dims[0]->dimValueFunc(), &VdDbAlignment::dim_setDimValueFunc);
    EXPECT_EQ(dims[0]->ownerId(), id);

    // The entry spiral's length, centred where the normals at its two ends meet.
    const int start = grips.find(2, 1);
    VdDbAlignment::dim_gripDimensionFunc(grips.data[start], id, 1.0, dims);
    ASSERT_EQ(dims.length(), 2);
    radial = AcDbRadialDimension::cast(dims[1]->dimension());
    ASSERT_NE(radial, nullptr);
    EXPECT_EQ(textOf(radial), L"L50.0000");
    expectAt(radial->chordPoint(), AcGePoint2d(100, 0));
    {
        AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForRead);
        const VdRsEntity* spiral = alignment->plan().at(1);
        const double theta = kSpiral / (2.0 * kRadius);
        const AcGePoint2d e = spiral->endPoint(0);
        // Start normal: x = 100; end normal through e in the direction (sin t, cos t) turned
        // to the right-hand side: the line e + u (-sin(-t), cos(-t)).
        const double u = (100.0 - e.x) / std::sin(theta);
        expectAt(radial->center(), AcGePoint2d(100.0, e.y + u * std::cos(theta)), 1e-6);
    }

    // Back tangent move: both extension points at the PI, the dimension line 25 pixels
    // (450 / 900 * 25 = 12.5 units) to the outside of the right-hand bend (+90 degrees).
    const int along = grips.find(8, 1);
    VdDbAlignment::dim_gripDimensionFunc(grips.data[along], id, 1.0, dims);
    ASSERT_EQ(dims.length(), 3);
    auto* aligned = AcDbAlignedDimension::cast(dims[2]->dimension());
    ASSERT_NE(aligned, nullptr);
    const AcGePoint2d pi = grips.record(along).basePoint;
    expectAt(aligned->xLine1Point(), pi);
    expectAt(aligned->xLine2Point(), pi);
    expectAt(aligned->dimLinePoint(), pi + AcGeVector2d(0.0, 12.5));

    // Label grips and PI grips get none; neither does anything with the style's switch off.
    VdDbAlignment::dim_gripDimensionFunc(grips.data[grips.find(0, 1)], id, 1.0, dims);
    EXPECT_EQ(dims.length(), 3);
    editStyle([](VdDbAlignmentStyle& s) { s.setShowDimRadius(0); });
    VdDbAlignment::dim_gripDimensionFunc(grips.data[radius], id, 1.0, dims);
    EXPECT_EQ(dims.length(), 3);
    // The records own their dimension data: released with the grips.
    AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForRead);
    alignment->gripStatus(AcDb::kGripsToBeDeleted);
}

TEST_F(VdDbAlignmentGripsTest, TypedValuesRebuildThePlanAndZeroChangesNothing)
{
    const AcDbObjectId id = addAlignment(buildTCT);
    Grips grips;
    AcDbDimDataPtrArray dims;
    {
        AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForRead);
        query(*alignment.object(), grips);
    }
    const int radius = grips.find(3, 1);
    const int along = grips.find(8, 1);
    VdDbAlignment::dim_gripDimensionFunc(grips.data[radius], id, 1.0, dims);
    VdDbAlignment::dim_gripDimensionFunc(grips.data[along], id, 1.0, dims);
    ASSERT_EQ(dims.length(), 2);

    AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForWrite);
    const std::vector<double> before = planShape(alignment->plan());
    const AcGeVector3d offset(1.0, 2.0, 0.0);
    // 0 changes nothing and hands the offset back.
    for (AcDbDimData* dim : {dims[0], dims[1]})
    {
        const AcGeVector3d answered = VdDbAlignment::dim_setDimValueFunc(dim, alignment.object(), 0.0, offset);
        EXPECT_TRUE(answered.isEqualTo(offset));
        EXPECT_EQ(planShape(alignment->plan()), before);
    }
    // A radius so large that its tangent points fall outside the tangents: the plan stays and
    // the grip does not move.
    AcGeVector3d answered = VdDbAlignment::dim_setDimValueFunc(dims[0], alignment.object(), 5000.0, offset);
    EXPECT_TRUE(answered.isEqualTo(AcGeVector3d(0, 0, 0)));
    EXPECT_EQ(planShape(alignment->plan()), before);
    // Radius 250: the curve re-solved between the same tangents, T = 250 tan(D/2).
    answered = VdDbAlignment::dim_setDimValueFunc(dims[0], alignment.object(), 250.0, offset);
    EXPECT_TRUE(answered.isEqualTo(offset));
    const VdRsEntityCurve* curve = alignment->plan().at(1)->asCurve();
    ASSERT_NE(curve, nullptr);
    EXPECT_NEAR(std::fabs(curve->radius()), 250.0, 1e-6);
    expectAt(curve->startPoint(0), kPI - AcGeVector2d(250.0 * std::tan(kSweep / 2.0), 0.0), 1e-6);
    // 10 into the back tangent move: the PI moves 10 along the back tangent (away from the
    // start), and that displacement is answered.
    answered = VdDbAlignment::dim_setDimValueFunc(dims[1], alignment.object(), 10.0, offset);
    EXPECT_NEAR(answered.x, 10.0, 1e-9);
    EXPECT_NEAR(answered.y, 0.0, 1e-9);
    EXPECT_EQ(answered.z, 0.0);
    AcArray<PIInfo> records;
    alignment->plan().getTangentIntersectionPoints(records, 0, 1, 1);
    expectAt(records[1].point, kPI + AcGeVector2d(10.0, 0.0), 1e-6);
    alignment->gripStatus(AcDb::kGripsToBeDeleted);
}

TEST_F(VdDbAlignmentGripsTest, TypedSpiralLengthRebuildsTheSpiral)
{
    const AcDbObjectId id = addAlignment(buildSCS);
    Grips grips;
    AcDbDimDataPtrArray dims;
    {
        AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForRead);
        query(*alignment.object(), grips);
    }
    VdDbAlignment::dim_gripDimensionFunc(grips.data[grips.find(2, 1)], id, 1.0, dims);
    VdDbAlignment::dim_gripDimensionFunc(grips.data[grips.find(4, 1)], id, 1.0, dims);
    ASSERT_EQ(dims.length(), 2);
    AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForWrite);
    VdDbAlignment::dim_setDimValueFunc(dims[0], alignment.object(), 60.0, AcGeVector3d::kIdentity);
    VdDbAlignment::dim_setDimValueFunc(dims[1], alignment.object(), 40.0, AcGeVector3d::kIdentity);
    const VdRsAlignmentPlan& plan = alignment->plan();
    ASSERT_EQ(plan.count(), 5);
    ASSERT_NE(plan.at(1)->asSpiral(), nullptr);
    ASSERT_NE(plan.at(3)->asSpiral(), nullptr);
    EXPECT_NEAR(plan.at(1)->asSpiral()->baseLength(), 60.0, 1e-6);
    EXPECT_NEAR(plan.at(3)->asSpiral()->baseLength(), 40.0, 1e-6);
    EXPECT_NEAR(std::fabs(plan.at(2)->asCurve()->radius()), kRadius, 1e-6);
    alignment->gripStatus(AcDb::kGripsToBeDeleted);
}

TEST_F(VdDbAlignmentGripsTest, DimensionsOfMovedGripsFollowTheRebuiltPlan)
{
    editStyle([](VdDbAlignmentStyle& s) { s.setUseSnapRadius(0); });
    const AcDbObjectId id = addAlignment(buildTCT);
    Grips grips;
    AcDbDimDataPtrArray dims;
    {
        AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForRead);
        query(*alignment.object(), grips);
    }
    const int radius = grips.find(3, 1);
    const int along = grips.find(9, 1);
    VdDbAlignment::dim_gripDimensionFunc(grips.data[radius], id, 1.0, dims);
    VdDbAlignment::dim_gripDimensionFunc(grips.data[along], id, 1.0, dims);
    ASSERT_EQ(dims.length(), 2);
    AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForWrite);
    // The radius grip moved to the middle of a curve of radius 150.
    const double secant = 1.0 / std::cos(kSweep / 2.0) - 1.0;
    const AcGePoint2d middle = flat(grips.data[radius]->gripPoint());
    const AcGePoint2d target = kPI + (middle - kPI).normal() * (150.0 * secant);
    const AcGeVector2d offset = target - middle;
    ASSERT_EQ(move(*alignment.object(), grips, {radius}, AcGeVector3d(offset.x, offset.y, 0.0)), Acad::eOk);
    auto* radial = AcDbRadialDimension::cast(dims[0]->dimension());
    EXPECT_EQ(textOf(radial), L"R150.0000");
    expectAt(radial->chordPoint(), target, 1e-6);
    EXPECT_FALSE(dims[0]->isDimInvisible());

    // The PI moved 5 along the forward tangent towards the end: "-5.0000", and 5 away: "5.0000".
    const AcGePoint2d pi = kPI;
    for (const auto& [step, text] : {std::pair{5.0, L"-5.0000"}, std::pair{-5.0, L"5.0000"}})
    {
        const AcGeVector2d d = kAhead * step;
        ASSERT_EQ(move(*alignment.object(), grips, {along}, AcGeVector3d(d.x, d.y, 0.0)), Acad::eOk);
        auto* aligned = AcDbAlignedDimension::cast(dims[1]->dimension());
        ASSERT_NE(aligned, nullptr);
        expectAt(aligned->xLine1Point(), pi);
        expectAt(aligned->xLine2Point(), pi + d, 1e-6);
        EXPECT_EQ(textOf(aligned), text);
        // Back to where the dimension was made, for the next step.
        ASSERT_EQ(move(*alignment.object(), grips, {along}, AcGeVector3d(-d.x, -d.y, 0.0)), Acad::eOk);
    }
    alignment->gripStatus(AcDb::kGripsToBeDeleted);
}

// ---- Label grips ----

class VdDbAlignmentLabelGripsTest : public VdDbAlignmentGripsTest
{
protected:
    // Appends the labels to the alignment; returns their paths.
    AcDbFullSubentPathArray addLabels(const AcDbObjectId& id, const std::vector<VdRsAlignmentLabel*>& labels)
    {
        AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForWrite);
        AcDbFullSubentPathArray paths;
        for (VdRsAlignmentLabel* label : labels)
        {
            alignment->labelSet().labelAppend(label);
            const int k = alignment->labelSet().labelCount() - 1;
            paths.append(AcDbFullSubentPath(id, AcDbSubentId(VdDbAlignment::desc(), -(k + 1))));
        }
        return paths;
    }
};

TEST_F(VdDbAlignmentLabelGripsTest, LabelsOfEachAnchorKindOfferTheirGrips)
{
    const AcDbObjectId id = addAlignment(buildTCT);
    auto* fixed = new VdRsAlignmentLabel(AcDbObjectId(), AcGePoint2d(30, 40), 1);
    fixed->setDraggedPosition(AcGePoint2d(50, 60));
    auto* byStation = new VdRsAlignmentLabel(AcDbObjectId(), AcGePoint2d(50, 5), 0); // dragged = position
    auto* pointOn = new VdRsAlignmentLabel(AcDbObjectId(), 20.0, id, AcDbObjectId(), AcDbObjectId());
    // Made without a dragged position (the PI constructor places it at the origin).
    auto* piNotDragged = new VdRsAlignmentLabel(nullptr);
    piNotDragged->setAlignmentPI(AcDbObjectId(), 1, id);
    auto* piDragged = new VdRsAlignmentLabel(AcDbObjectId(), 1, id);
    piDragged->setDraggedPosition(AcGePoint2d(7, 8));
    int tangentNumber = 0;
    {
        AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForRead);
        tangentNumber = alignment->plan().at(2)->number();
    }
    auto* onTangent = new VdRsAlignmentLabel(VdAg::kStyleLabelTangent, AcDbObjectId(), tangentNumber, 0.25);
    // Dragged to where it is anchored: its text grip is offset by (2, 0).
    auto* notDragged = new VdRsAlignmentLabel(AcDbObjectId(), AcGePoint2d(70, 80), 1);
    const AcDbFullSubentPathArray paths =
        addLabels(id, {fixed, byStation, pointOn, piNotDragged, piDragged, onTangent, notDragged});

    AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForRead);
    struct Expected
    {
        std::vector<int> kinds;
        std::vector<AcGePoint2d> points;
    };
    // Station 50, offset 5 to the right of the first tangent (east) is (50, -5); the label's
    // dragged position (50, 5), set from its record, is its text grip.
    const Expected expected[] = {
        {{6, 7}, {AcGePoint2d(30, 40), AcGePoint2d(50, 60)}},
        {{6, 7}, {AcGePoint2d(50, -5), AcGePoint2d(50, 5)}},
        {{6}, {AcGePoint2d(20, 0)}},
        {{}, {}},
        {{7}, {AcGePoint2d(7, 8)}},
        {{6}, {kCurveEnd + kAhead * 25.0}},
        {{6, 7}, {AcGePoint2d(70, 80), AcGePoint2d(72, 80)}},
    };
    for (int k = 0; k < paths.length(); ++k)
    {
        SCOPED_TRACE(k);
        Grips grips;
        ASSERT_EQ(alignment->getGripPointsAtSubentPath(paths[k], grips.data, 2.0, 5, AcGeVector3d::kZAxis, 0),
                  Acad::eOk);
        ASSERT_EQ(grips.size(), static_cast<int>(expected[k].kinds.size()));
        for (int i = 0; i < grips.size(); ++i)
        {
            EXPECT_EQ(grips.record(i).kind, expected[k].kinds[i]);
            EXPECT_EQ(grips.record(i).labelIndex, k);
            EXPECT_EQ(grips.record(i).index, -1);
            EXPECT_TRUE(grips.record(i).path == paths[k]);
            expectAt(grips.data[i]->gripPoint(), expected[k].points[i], 1e-6);
        }
    }
    // Paths outside the labels and element paths are refused.
    for (const Adesk::GsMarker index : {0, 1, -8, INT_MIN})
    {
        AcDbGripDataPtrArray grips;
        EXPECT_EQ(alignment->getGripPointsAtSubentPath(AcDbFullSubentPath(id, AcDbSubentId(AcDb::kClassSubentType, index)),
                                                       grips, 2.0, 5, AcGeVector3d::kZAxis, 0),
                  Acad::eNotImplementedYet)
            << index;
        EXPECT_EQ(grips.length(), 0);
    }
    // Release by path frees only that label's records; no path frees the rest.
    const int before = alignment->subentGripRecords().length();
    EXPECT_EQ(before, 9);
    alignment->subentGripStatus(AcDb::kGripsToBeDeleted, paths[0]);
    EXPECT_EQ(alignment->subentGripRecords().length(), 7);
    for (int i = 0; i < alignment->subentGripRecords().length(); ++i)
        EXPECT_NE(alignment->subentGripRecords()[i]->labelIndex, 0);
    alignment->subentGripStatus(AcDb::kGripsDone, AcDbFullSubentPath());
    EXPECT_EQ(alignment->subentGripRecords().length(), 7);
    alignment->subentGripStatus(AcDb::kGripsToBeDeleted, AcDbFullSubentPath());
    EXPECT_EQ(alignment->subentGripRecords().length(), 0);
}

TEST_F(VdDbAlignmentLabelGripsTest, EveryLabelWhoseGripMovesMoves)
{
    const AcDbObjectId id = addAlignment(buildTCT);
    auto* a = new VdRsAlignmentLabel(AcDbObjectId(), AcGePoint2d(30, 40), 1);
    auto* b = new VdRsAlignmentLabel(AcDbObjectId(), AcGePoint2d(-10, 15), 1);
    auto* c = new VdRsAlignmentLabel(AcDbObjectId(), AcGePoint2d(20, 3), 0); // station 20, offset 3
    auto* d = new VdRsAlignmentLabel(AcDbObjectId(), 40.0, id, AcDbObjectId(), AcDbObjectId());
    const AcDbFullSubentPathArray paths = addLabels(id, {a, b, c, d});

    AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForWrite);
    Grips grips;
    AcDbVoidPtrArray anchors;
    for (int k = 0; k < paths.length(); ++k)
    {
        Grips one;
        ASSERT_EQ(alignment->getGripPointsAtSubentPath(paths[k], one.data, 2.0, 5, AcGeVector3d::kZAxis, 0),
                  Acad::eOk);
        for (int i = 0; i < one.size(); ++i)
            if (one.record(i).kind == 6)
                anchors.append(one.data[i]->appData());
    }
    ASSERT_EQ(anchors.length(), 4);
    // The same grip twice in one call moves its label once.
    anchors.append(anchors[0]);
    ASSERT_EQ(alignment->moveGripPointsAtSubentPaths(paths, anchors, AcGeVector3d(5.0, -2.0, 0.0), 0), Acad::eOk);
    const VdDbAlignmentLabelSet& set = alignment->labelSet();
    expectAt(set.labelAt(0)->position(), AcGePoint2d(35, 38));
    expectAt(set.labelAt(1)->position(), AcGePoint2d(-5, 13));
    // By station and offset along the first tangent (east, offsets to the south): station 25,
    // offset 3 + 2.
    expectAt(set.labelAt(2)->position(), AcGePoint2d(25, 5), 1e-9);
    EXPECT_NEAR(set.labelAt(3)->station(), 45.0, 1e-9);
    // Every moved label's marker is in the drag list.
    ASSERT_EQ(alignment->gsMarkerCount(), 4);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(alignment->gsMarkerAt(k), -(k + 1));
}

TEST_F(VdDbAlignmentLabelGripsTest, TextAndElementGripsMoveTheirLabels)
{
    const AcDbObjectId id = addAlignment(buildTCT);
    int tangentNumber = 0;
    {
        AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForRead);
        tangentNumber = alignment->plan().at(0)->number();
    }
    auto* onTangent = new VdRsAlignmentLabel(VdAg::kStyleLabelTangent, AcDbObjectId(), tangentNumber, 0.25);
    auto* pi = new VdRsAlignmentLabel(AcDbObjectId(), 1, id);
    pi->setDraggedPosition(AcGePoint2d(7, 8));
    const AcDbFullSubentPathArray paths = addLabels(id, {onTangent, pi});
    AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForWrite);
    AcDbVoidPtrArray records;
    Grips first;
    Grips second;
    ASSERT_EQ(alignment->getGripPointsAtSubentPath(paths[0], first.data, 2.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    ASSERT_EQ(alignment->getGripPointsAtSubentPath(paths[1], second.data, 2.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    records.append(first.data[0]->appData());
    records.append(second.data[0]->appData());
    ASSERT_EQ(alignment->moveGripPointsAtSubentPaths(paths, records, AcGeVector3d(10.0, 4.0, 0.0), 0), Acad::eOk);
    // The anchor 25 along the tangent of 100 moved 10 east: parameter 0.35.
    EXPECT_NEAR(alignment->labelSet().labelAt(0)->entityParam(), 0.35, 1e-9);
    expectAt(alignment->labelSet().labelAt(1)->draggedPosition(), AcGePoint2d(17, 12));
}
} // namespace
} // namespace vdDbAlignmentGripsTest
