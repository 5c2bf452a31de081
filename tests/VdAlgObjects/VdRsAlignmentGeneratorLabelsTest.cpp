// Labels laid out by the alignment label generator, recorded through the host's display
// context: major stations with the kilometre style, minor stations within the major
// generator's limits, geometry points with and without their case styles, PIs with their
// values against hand computations, profile PVIs from a test provider, station equations, and
// label styles that do not open.

#include "AlgLabelDrawing.h"
#include "AlgTestProfile.h"

#include "VdDbAlignment.h"
#include "VdRsAlignmentGenerator.h"
#include "VdStStylesApp.h"
#include "vdagCallbacks.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "gi/GiDisplayContext.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace vdRsAlignmentGeneratorLabelsTest
{
namespace
{
using namespace algLabelDrawing;
using Gen = VdRsAlignmentGenerator;
// Half a turn in radians. Plans are built with angles in radians, so degrees from a hand
// computation go in as, for example, 40 * kPi / 180 = 0.698132.
constexpr double kPi = std::numbers::pi;
// Radius passed for the end of a spiral that meets a tangent. spiral(kInfinite, 400, 50) starts
// straight and tightens to R 400 over 50, and swapping the radii gives a spiral that runs out of a
// curve.
constexpr double kInfinite = 1e20;

// What the test's PVI provider hands back.
struct PVIRow
{
    // Position along the alignment, which on the straight test road is also the x of the label.
    double station;
    // Grades are ratios whose sign picks the style case: positive is uphill, negative downhill and
    // 0 horizontal. The row 0.02, -0.01 is therefore uphill-downhill.
    double gradeIn;
    double gradeOut;
};
// Kept at namespace scope because the provider is registered as a plain function and receives
// nothing that could lead it back to the fixture. SetUp empties it, so rows from one test do not
// reach the next.
std::vector<PVIRow> g_pvis;

// Stands in for the application's source of PVIs. It appends exactly one entry per row to each
// list it fills, so that index i means the same PVI everywhere. The profile and the last two
// arrays are ignored, which is why those parameters have no names.
int pviProvider(VdDbProfile*, AcArray<double>& stations, AcArray<double>& elevations, AcArray<double>& gradesIn,
                AcArray<double>& gradesOut, AcArray<double>& gradeChanges, AcArray<double>& tangentsBefore,
                AcArray<double>& tangentsAfter, AcArray<double>& profileElevations, AcArray<double>& radii,
                AcArray<double>& curveLengths, AcArray<double>& curveAngles, AcArray<double>& degrees,
                AcArray<double>& tangents, AcArray<double>& chords, AcArray<double>& middleOrdinates,
                AcArray<double>& bisectrices, AcArray<double>*, AcArray<double>*)
{
    for (const PVIRow& row : g_pvis)
    {
        stations.append(row.station);
        elevations.append(100.0);
        gradesIn.append(row.gradeIn);
        gradesOut.append(row.gradeOut);
        // The change is outgoing minus incoming grade: the row 0.02, -0.01 gives -0.03.
        gradeChanges.append(row.gradeOut - row.gradeIn);
        // Values the tests do not supply still get an entry, since skipping one would leave its
        // list shorter than the list of stations.
        for (AcArray<double>* list : {&tangentsBefore, &tangentsAfter, &profileElevations, &radii, &curveLengths,
                                      &curveAngles, &degrees, &tangents, &chords, &middleOrdinates, &bisectrices})
            list->append(-1e20);
    }
    // The result tells the caller whether there are PVIs: 0 for no rows, 1 otherwise. It is not a
    // count.
    return g_pvis.empty() ? 0 : 1;
}

// Gives each test its own database with prepared styles, and puts back the process-wide state that
// drawing depends on: the working database, the view and the PVI provider. Modules and the test
// profile class are set up once for the whole suite.
class GeneratorLabelsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The order matters. The module is loaded first, then the test profile class registers
        // itself, and only then is the class hierarchy built, because a class registered later
        // would not be part of it.
        ASSERT_TRUE(acrxLoadModule(L"VdAlgObjects10.dbx", false));
        AlgTestProfile::rxInit();
        acrxBuildClassHierarchy();
    }
    static void TearDownTestSuite()
    {
        // Undoes the setup in reverse: the test's own class leaves the runtime class tree before
        // the modules are unloaded.
        deleteAcRxClass(AlgTestProfile::desc());
        vdhost::unloadAllModules();
    }
    void SetUp() override
    {
        // Read before the switch on the next line, otherwise TearDown would restore this test's
        // own database.
        previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&db);
        VdStStylesApp::prepareDrawing(&db);
        // Saved before lookDown, so that TearDown gives back the view as it was found.
        view = vdhost::viewState();
        lookDown();
        g_pvis.clear();
        // Every test starts without a provider. The PVI test relies on this for its first drawing,
        // which must be empty.
        vdagSetAlignmentGetProfileDataPVIFunc(nullptr);
    }
    void TearDown() override
    {
        vdagSetAlignmentGetProfileDataPVIFunc(nullptr);
        // The database is a member and is destroyed after TearDown, so the host must have stopped
        // using it as the working database by then.
        acdbHostApplicationServices()->setWorkingDatabase(previous);
        vdhost::setViewState(view);
    }

    // An alignment in model space whose plan the function builds.
    AcDbObjectId addAlignment(const std::function<void(RoadBuilder&)>& build, const AcGePoint2d& start = AcGePoint2d(0, 0))
    {
        // Created with new and handed to the database when it is appended below. From then on it
        // is closed, not deleted, and callers work with its id.
        auto* alignment = new VdDbAlignment;
        // The builder writes into the alignment's own plan, so the geometry is complete before the
        // alignment enters the drawing.
        RoadBuilder road(alignment->plan(), start);
        build(road);
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(db.getBlockTable(table, AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(table->getAt(L"*Model_Space", space, AcDb::kForWrite), Acad::eOk);
        // The table is needed just to find model space, so it is closed as soon as the record is
        // open for write.
        table->close();
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, alignment), Acad::eOk);
        // Closing ends the write access. Were the alignment left open for write, the later opens
        // for read in draw would fail.
        alignment->close();
        space->close();
        return id;
    }

    // One tangent from the origin along the x axis. A label's x is then its station and its y is
    // 0, which lets the tests compare plain x values with stations.
    AcDbObjectId straight(double length)
    {
        return addAlignment([&](RoadBuilder& road) { road.tangent(length); });
    }

    // The labels the generator draws for the alignment.
    std::vector<Drawn> draw(const Gen& generator, const AcDbObjectId& alignmentId)
    {
        // The display list outlives the context that records into it and is turned into labels
        // once the generator has finished. Each call uses a new list, so labels of earlier
        // drawings do not add up.
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        // Open for read just for the length of this call. A test that holds the same alignment
        // open for write has to release it before drawing.
        AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForRead);
        EXPECT_EQ(alignment.openStatus(), Acad::eOk);
        generator.generateLabels(&context.worldDraw(), alignment.object());
        return labelsOf(list);
    }

    // Sets just the type and the style. Limits, step and the case styles keep their defaults until
    // a test changes them.
    static Gen generator(Gen::GeneratorType type, const AcDbObjectId& style)
    {
        Gen made;
        made.setGeneratorType(type);
        made.setStyleId(style);
        return made;
    }

    AcDbDatabase db;
    AcDbDatabase* previous = nullptr;
    // The view of the tests that run before, given back.
    vdhost::EdViewState view;
};

// Keeps the drawing order, so comparing the result with a rising list also checks that labels come
// in station order.
std::vector<double> xsOf(const std::vector<Drawn>& labels)
{
    std::vector<double> xs;
    for (const Drawn& label : labels)
        xs.push_back(label.at.x);
    return xs;
}

// Expected stations from one end to the other, both included. With skipEvery the multiples of that
// value drop out: everyStep(20, 540, 20, 100) gives 20, 40, 60, 80, 120 and so on to 540, without
// 100 to 500. Zero skips nothing.
std::vector<double> everyStep(double from, double to, double step, double skipEvery = 0.0)
{
    std::vector<double> values;
    // The small slack keeps the last value when repeated addition lands slightly above the upper
    // end.
    for (double v = from; v <= to + 1e-9; v += step)
        if (skipEvery == 0.0 || std::fmod(v, skipEvery) != 0.0)
            values.push_back(v);
    return values;
}

// The size check comes first because the loop indexes both lists. A failed ASSERT leaves just this
// helper, so the calling test carries on with its next statement.
void expectNear(const std::vector<double>& actual, const std::vector<double>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-9) << i;
}

// Covers the choice between own and kilometre style. On 2500 the major stations run from 100 to
// 2400, which makes 24 labels, because the start and the end are left to another generator type.
TEST_F(GeneratorLabelsTest, MajorStationsLeaveOutTheEndsAndKilometresTakeTheirStyle)
{
    // Both styles use the same number token and differ in their prefix, so the text shows which
    // style was taken as well as the kilometre that was computed.
    const CString number = token(VdSt::kValueInteger, L"Номер километра");
    const AcDbObjectId own = addStyle(db, 10, CString(L"ПК ") + number);
    const AcDbObjectId kilometre = addStyle(db, 10, CString(L"КМ ") + number);
    const AcDbObjectId road = straight(2500);

    Gen major = generator(Gen::kMajorStations, own);
    std::vector<Drawn> labels = draw(major, road);
    expectNear(xsOf(labels), everyStep(100, 2400, 100));
    for (const Drawn& label : labels)
    {
        EXPECT_NEAR(label.at.y, 0.0, 1e-12);
        EXPECT_EQ(label.marker, Gen::kLabelMarker);
    }

    // The ratio stays at its default of ten stations per kilometre, which is where the 10 in the
    // expected texts comes from.
    major.setUseKilometreStyle(1);
    major.setKilometreStyle(kilometre);
    labels = draw(major, road);
    ASSERT_EQ(labels.size(), 24u);
    for (const Drawn& label : labels)
    {
        // Station numbers 10 and 20 are whole kilometres (ten stations each).
        const int station = static_cast<int>(std::lround(label.at.x / 100.0));
        // Integer division gives the kilometre a station lies in: station 9 reads ПК 0, station 10
        // reads КМ 1 and station 24 reads ПК 2.
        const std::wstring expected =
            (station % 10 == 0 ? L"КМ " : L"ПК ") + std::to_wstring(station / 10);
        EXPECT_EQ(label.text, expected) << station;
    }

    // Station number 27 lies in kilometre 2.
    labels = draw(major, straight(3000));
    // Length 3000 gives stations 1 to 29. Index 26 is the 27th label, so station 2700, and 27 / 10
    // = 2.
    ASSERT_EQ(labels.size(), 29u);
    EXPECT_NEAR(labels[26].at.x, 2700.0, 1e-9);
    EXPECT_EQ(labels[26].text, L"ПК 2");

    // Without a kilometre style every station takes the own style.
    major.setKilometreStyle(AcDbObjectId::kNull);
    // The switch for kilometre styles is still on here. A null id alone sends stations 10 and 20
    // back to the own style instead of dropping their labels.
    for (const Drawn& label : draw(major, road))
        EXPECT_EQ(label.text.substr(0, 3), L"ПК ");
}

// Checks that the end label depends on the limits. The road ends at 730, beyond the later limit of
// 700, so the label at 0 is the one that remains.
TEST_F(GeneratorLabelsTest, StartAndEndAreLabelledWithinTheLimits)
{
    const AcDbObjectId style = addStyle(db, 10, L"x");
    const AcDbObjectId road = straight(730);
    Gen ends = generator(Gen::kStartEnd, style);
    expectNear(xsOf(draw(ends, road)), {0.0, 730.0});
    // With the flag at 0 the value given to setEnd becomes the upper limit. With the default flag
    // the generator runs to the end of the alignment.
    ends.setUseEnd(0);
    ends.setEnd(700);
    expectNear(xsOf(draw(ends, road)), {0.0});
}

// Checks that minors are bounded by the major generator and skip its stations. With a limit of 550
// the majors end at 500 and the minors, in steps of 20, go on to 540.
TEST_F(GeneratorLabelsTest, MinorStationsStayWithinTheMajorGeneratorsLimits)
{
    const AcDbObjectId majorStyle = addStyle(db, 10, L"M");
    const AcDbObjectId minorStyle = addStyle(db, 10, L"m");
    const AcDbObjectId road = straight(1000);
    Gen major = generator(Gen::kMajorStations, majorStyle);
    major.setUseEnd(0);
    major.setEnd(550);
    // Allocated on the heap because the major generator takes the minor over when it is appended.
    // The test does not delete it.
    auto* minor = new Gen;
    minor->setGeneratorType(Gen::kMinorStations);
    minor->setStyleId(minorStyle);
    minor->setStep(20);
    // Its own visibility and limits are not consulted.
    minor->setVisibility(0);
    minor->setUseEnd(0);
    minor->setEnd(100);
    major.minorAppend(minor);

    std::vector<double> majors;
    std::vector<double> minors;
    // The one-letter texts separate the two kinds, which share one display list.
    for (const Drawn& label : draw(major, road))
        (label.text == L"M" ? majors : minors).push_back(label.at.x);
    expectNear(majors, everyStep(100, 500, 100));
    // From 20 to 540 there are 27 steps, and the five at 100 to 500 belong to the majors, so 22
    // minors are expected.
    expectNear(minors, everyStep(20, 540, 20, 100));

    // A hidden major generator draws nothing at all, minors included.
    major.setVisibility(0);
    // The minors are drawn as part of the major generator's run, so its visibility decides for
    // both.
    EXPECT_TRUE(draw(major, road).empty());
}

// An erased style and an invisible one must have the same effect: its own labels vanish and the
// others stay. The counts come from a road of 500, with majors at 100 to 400 (4) and minors every
// 20 between them (24 - 4 = 20).
TEST_F(GeneratorLabelsTest, StylesThatDoNotOpenCountAsHidden)
{
    const AcDbObjectId shown = addStyle(db, 10, L"shown");
    const AcDbObjectId hidden = addStyle(db, 10, L"hidden", false);
    // A style that is erased no longer opens.
    const AcDbObjectId gone = addStyle(db, 10, L"gone");
    {
        // The braces close the style before anything is drawn, so that the erasure is complete
        // when the generator tries to open it.
        AcDbObjectPointer<VdDbLabelStyle> style(gone, AcDb::kForWrite);
        ASSERT_EQ(style->erase(), Acad::eOk);
    }
    const AcDbObjectId road = straight(500);

    struct Case
    {
        const char* what;
        AcDbObjectId own;
        AcDbObjectId minor;
        AcDbObjectId kilometre;
        // Number of labels that remain. In the last case the ratio of 2 makes stations 2 and 4
        // kilometres, so stations 1 and 3 are left.
        size_t labels;
    };
    const Case cases[] = {
        {"own style gone, minors drawn", gone, shown, AcDbObjectId::kNull, 20u},
        {"own style hidden, minors drawn", hidden, shown, AcDbObjectId::kNull, 20u},
        {"minor style gone", shown, gone, AcDbObjectId::kNull, 4u},
        // Two stations a kilometre: stations 2 and 4 would take the kilometre style.
        {"kilometre style gone", shown, hidden, gone, 2u},
    };
    for (const Case& c : cases)
    {
        Gen major = generator(Gen::kMajorStations, c.own);
        // On in each case. Where the kilometre id is null the majors fall back to the own style,
        // but an id that is set and does not open hides its stations.
        major.setUseKilometreStyle(1);
        major.setKilometreStyle(c.kilometre);
        major.setKilometreRatio(2);
        auto* minor = new Gen;
        minor->setGeneratorType(Gen::kMinorStations);
        minor->setStyleId(c.minor);
        minor->setStep(20);
        major.minorAppend(minor);
        EXPECT_EQ(draw(major, road).size(), c.labels) << c.what;
    }
}

// The road has three junctions: tangent-spiral at 100, spiral-curve at 150 and curve-tangent at
// 230. They are drawn first with one style for all and then with a style per junction.
TEST_F(GeneratorLabelsTest, GeometryPointsTakeTheirCaseStyleOrTheOwnStyle)
{
    const AcDbObjectId own = addStyle(db, 10, L"own");
    const AcDbObjectId tangentCurve = addStyle(db, 10, L"TC");
    const AcDbObjectId curveTangent = addStyle(db, 10, L"CT");
    const AcDbObjectId spiralCurve = addStyle(db, 10, L"SC");
    // Tangent 100, spiral 50 into R 400, curve 0.2 rad, tangent 100 (no spiral out).
    const AcDbObjectId road = addAlignment([](RoadBuilder& r) {
        r.tangent(100);
        r.spiral(kInfinite, 400, 50);
        r.curve(400, 0.2, true);
        r.tangent(100);
    });
    // An arc's length is radius times angle, so the curve adds 80 to the 150 before it and ends at
    // 230.
    const double curveEnd = 150 + 400 * 0.2;

    Gen points = generator(Gen::kGeometryPoints, own);
    std::vector<Drawn> labels = draw(points, road);
    ASSERT_EQ(labels.size(), 3u);
    const double stations[] = {100, 150, curveEnd};
    AcDbObjectPointer<VdDbAlignment> alignment(road, AcDb::kForRead);
    for (int i = 0; i < 3; ++i)
    {
        // The expected place comes from the alignment itself at offset 0, so the test checks that
        // labels sit on the line without repeating the spiral formulas.
        const AcGePoint2d expected = alignment->pointLocation(stations[i], 0);
        EXPECT_NEAR(labels[i].at.x, expected.x, 1e-6) << i;
        EXPECT_NEAR(labels[i].at.y, expected.y, 1e-6) << i;
        EXPECT_EQ(labels[i].text, L"own");
    }
    alignment.close();

    // Case styles: tangent-spiral has none, spiral-curve and curve-tangent have theirs.
    points.setUseStyleCaseHGP(1);
    // This road has no tangent-curve junction. The style is set all the same, so a wrongly chosen
    // table entry would show as TC.
    points.setStyleIdHGPTangentCurve(tangentCurve);
    points.setStyleIdHGPSpiralCurve(spiralCurve);
    points.setStyleIdHGPCurveTangent(curveTangent);
    labels = draw(points, road);
    // The own style is no fallback once case styles are on: the junction at 100 has no entry of
    // its own and gets no label.
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].text, L"SC");
    EXPECT_EQ(labels[1].text, L"CT");

    // The limits apply to case styles too.
    points.setUseEnd(0);
    // 150 lies within the limit of 200 and 230 beyond it, so the spiral-curve label is the one
    // left.
    points.setEnd(200);
    labels = draw(points, road);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, L"SC");
}

// A PI of one clockwise curve R 300 deflecting 40 degrees: T = R tan 20°, L = R 0.698132,
// chord = 2 R sin 20°, external = R (1 / cos 20° - 1).
TEST_F(GeneratorLabelsTest, PIValuesOfASingleCurveAreTheTextbookOnes)
{
    // The bars keep the values apart, so a caption that yields nothing shows as two bars side by
    // side instead of shifting the values after it.
    const CString text = token(VdSt::kValueDistance, L"ВУ - Входной тангенс", 4) + L"|" +
                         token(VdSt::kValueDistance, L"ВУ - Длина", 4) + L"|" +
                         token(VdSt::kValueDistance, L"ВУ - Длина хорды", 4) + L"|" +
                         token(VdSt::kValueDistance, L"ВУ - Домер", 4) + L"|" +
                         token(VdSt::kValueDistance, L"ВУ - Биссектриса", 4) + L"|" +
                         token(VdSt::kValueDistance, L"ВУ - Величина сдвижки", 4) + L"|" +
                         token(VdSt::kValueDistance, L"ВУ - Радиус", 1) + L"|" +
                         token(VdSt::kValueDistance, L"Клотоида 1 - Длина", 1) + L"|" +
                         token(VdSt::kValueInteger, L"ВУ - Номер");
    const AcDbObjectId style = addStyle(db, 20, text);
    const AcDbObjectId road = addAlignment([](RoadBuilder& r) {
        r.tangent(200);
        r.curve(300, 40 * kPi / 180, true);
        r.tangent(200);
    });
    {
        AcDbObjectPointer<VdDbAlignment> alignment(road, AcDb::kForWrite);
        // The first PI takes this number, which is the 7 at the end of the expected text. The
        // braces release the write access before draw opens the alignment for read.
        alignment->setStartNumberPI(7);
    }
    const Gen pis = generator(Gen::kIntersectionPoints, style);
    const std::vector<Drawn> labels = draw(pis, road);
    // The two tangents and the curve between them form one group, hence one PI.
    ASSERT_EQ(labels.size(), 1u);
    // No spiral: its caption gives no value and the text keeps nothing in its place.
    EXPECT_EQ(labels[0].text, L"109.1911|209.4395|205.2121|8.9426|19.2533|0.0000|300.0||7");
    // The PI lies on the first tangent prolonged, T beyond the start of the curve: x = 200 +
    // 109.1911, y = 0.
    const double t = 300 * std::tan(20 * kPi / 180);
    EXPECT_NEAR(labels[0].at.x, 200 + t, 1e-6);
    EXPECT_NEAR(labels[0].at.y, 0.0, 1e-6);
    // Shared by all generators and left filled by the last drawing, so it must be read before
    // anything else is drawn.
    const Gen::LayoutData& d = Gen::layout_data;
    EXPECT_NEAR(d.degreePI, 1.0 / 300, 1e-15);
    EXPECT_NEAR(d.anglePI, 40 * kPi / 180, 1e-12);
    EXPECT_NEAR(d.shiftPI, 0.0, 1e-9);
    EXPECT_NEAR(d.tangentOutPI, t, 1e-9);
    EXPECT_NEAR(d.stationPI, 200 + t, 1e-9);
    // The label direction runs from the group's start to its end.
    EXPECT_NEAR(std::cos(d.angle), std::cos(20 * kPi / 180), 1e-12);
    EXPECT_NEAR(std::sin(d.angle), -std::sin(20 * kPi / 180), 1e-12);
    // The routine's objects are forgotten once it is done.
    EXPECT_EQ(d.curvePI, nullptr);
}

// Clothoid 100 - R 500 - clothoid 100 turning 60 degrees from a start at the origin heading
// east: shift p = L²/24R, k = L/2 - L³/240R², T = (R + p) tan 30° + k.
TEST_F(GeneratorLabelsTest, PIValuesOfASymmetricSpiralGroup)
{
    const CString text = token(VdSt::kValueDistance, L"ВУ - Входной тангенс", 4) + L"|" +
                         token(VdSt::kValueDistance, L"ВУ - Длина хорды", 4) + L"|" +
                         token(VdSt::kValueDistance, L"ВУ - Биссектриса", 4) + L"|" +
                         token(VdSt::kValueCoordinate, L"Кривая - Центр - Восток", 4) + L"|" +
                         token(VdSt::kValueCoordinate, L"Кривая - Центр - Север", 4) + L"|" +
                         token(VdSt::kValueDistance, L"Клотоида 1 - Длина", 1) + L"|" +
                         token(VdSt::kValueDistance, L"Клотоида 2 - Длина", 1);
    const AcDbObjectId style = addStyle(db, 20, text);
    // The incoming tangent ends at the origin, where the first clothoid starts.
    const AcDbObjectId road = addAlignment([](RoadBuilder& r) {
        r.tangent(400);
        r.spiral(kInfinite, 500, 100);
        // Each clothoid turns L / 2R = 100 / 1000 = 0.1 rad, so the arc gets the 60 degrees less
        // 0.2.
        r.curve(500, 60 * kPi / 180 - 0.2, true);
        r.spiral(500, kInfinite, 100);
        r.tangent(300);
    }, AcGePoint2d(-400, 0));
    const std::vector<Drawn> labels = draw(generator(Gen::kIntersectionPoints, style), road);
    ASSERT_EQ(labels.size(), 1u);
    // p = 10000 / 12000 = 0.8333 is how far the clothoids push the arc inwards, and k = 50 -
    // 0.0167 = 49.9833 is the distance from the start of the clothoid to the foot of the arc's
    // centre.
    const double p = 100.0 * 100.0 / (24 * 500);
    const double k = 50 - 100.0 * 100.0 * 100.0 / (240 * 500.0 * 500.0);
    // Both formulas are series cut after their first terms and give 339.1396, so the tolerance has
    // to be wider than the four digits of the label.
    EXPECT_NEAR((500 + p) * std::tan(kPi / 6) + k, 339.1394, 1e-3); // the hand value itself
    // The curve turns right from a start at the origin, so its centre is at east k and north -(R +
    // p). The bisector is (R + p) / cos 30° - R = 78.3122 and the chord 2T cos 30° = 587.4067.
    EXPECT_EQ(labels[0].text, L"339.1394|587.4067|78.3122|49.9833|-500.8330|100.0|100.0");
    const Gen::LayoutData& d = Gen::layout_data;
    EXPECT_NEAR(d.radiusPI, 500.0, 1e-9);
    // The length covers the whole group, both clothoids and the arc: 200 + 500 * 0.847198 =
    // 623.599.
    EXPECT_NEAR(d.lengthPI, 200 + 500 * (60 * kPi / 180 - 0.2), 1e-6);
}

// Two curves that follow each other without a tangent make one PI, and the tangent after them
// starts a new group. The two styles ask for the same radii and differ in the separator: a comma
// and a space, or a line break.
TEST_F(GeneratorLabelsTest, RadiiOfACompoundGroupJoinInOneLineOrInLines)
{
    const AcDbObjectId across = addStyle(db, 20, token(VdSt::kValueDistance, L"ВУ - Радиусы многорадиусной кривой - Гор.", 0));
    const AcDbObjectId down = addStyle(db, 20, token(VdSt::kValueDistance, L"ВУ - Радиусы многорадиусной кривой - Верт.", 0));
    const AcDbObjectId road = addAlignment([](RoadBuilder& r) {
        r.tangent(200);
        r.curve(400, 0.2, true);
        r.curve(250, 0.3, true);
        r.tangent(200);
        r.curve(300, 0.3, false);
        r.tangent(200);
    });
    std::vector<Drawn> labels = draw(generator(Gen::kIntersectionPoints, across), road);
    // The second PI is still drawn as a label although its text is empty, so the count stays at
    // two.
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].text, L"400, 250");
    // The next PI is a plain curve: its list is empty.
    EXPECT_EQ(labels[1].text, L"");
    labels = draw(generator(Gen::kIntersectionPoints, down), road);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].text, L"400\n250");
}

// Goes through the conditions for PVI labels in turn: no provider, own style, case styles, no
// profile. The distances run to the neighbouring whole stations of 100.
TEST_F(GeneratorLabelsTest, PVIsTakeTheirGradeCaseStyleAndTheDistancesToTheStations)
{
    const AcDbObjectId profile = algTestProfile::addProfile(db);
    const CString distances = token(VdSt::kValueDistance, L"Расстояние до предыдущего пикета", 2) + L"|" +
                              token(VdSt::kValueDistance, L"Расстояние до следующего пикета", 2);
    const AcDbObjectId uphillDownhill = addStyle(db, 10, CString(L"UD ") + distances);
    const AcDbObjectId horizontalUphill = addStyle(db, 10, CString(L"HU ") + distances);
    const AcDbObjectId own = addStyle(db, 10, CString(L"own ") + distances);
    const AcDbObjectId road = straight(1000);
    // In order these are uphill-downhill, horizontal-uphill and downhill-downhill. The middle one
    // sits exactly on a station.
    g_pvis = {{130.0, 0.02, -0.01}, {300.0, 0.0, 0.01}, {650.0, -0.01, -0.02}};
    Gen pvis = generator(Gen::kProfileGradeIndicators, own);
    pvis.setProfile1(profile);

    // No provider: nothing.
    EXPECT_TRUE(draw(pvis, road).empty());
    vdagSetAlignmentGetProfileDataPVIFunc(&pviProvider);
    std::vector<Drawn> labels = draw(pvis, road);
    ASSERT_EQ(labels.size(), 3u);
    // 130 lies between the stations 100 and 200, so 30 back and 70 ahead. Likewise 650 gives 50 on
    // both sides.
    EXPECT_EQ(labels[0].text, L"own 30.00|70.00");
    // A PVI on a station shows no distances.
    EXPECT_EQ(labels[1].text, L"own |");
    EXPECT_EQ(labels[2].text, L"own 50.00|50.00");

    pvis.setUseStyleCasePVI(1);
    pvis.setStyleIdPVIUphillDownhill(uphillDownhill);
    pvis.setStyleIdPVIHorizontalUphill(horizontalUphill);
    // The table is ordered by incoming and then outgoing grade as horizontal, uphill, downhill.
    // Uphill-downhill is 1 * 3 + 2 = 5.
    EXPECT_EQ(pvis.styleIdArrayPVI()[5], uphillDownhill);
    labels = draw(pvis, road);
    // Downhill-downhill has no style.
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].text, L"UD 30.00|70.00");
    EXPECT_NEAR(labels[0].at.x, 130.0, 1e-9);
    // The grade case and the distances are independent: the PVI at 300 gets its case style and
    // still shows no distances.
    EXPECT_EQ(labels[1].text, L"HU |");

    // Without its profile nothing is drawn.
    pvis.setProfile1(AcDbObjectId::kNull);
    // The provider is still registered here, so the missing profile alone stops the drawing.
    EXPECT_TRUE(draw(pvis, road).empty());
}

// The same equation is drawn twice. Between the two drawings only the flag for the alignment's
// stationing changes, so the missing label in the second comes from that flag.
TEST_F(GeneratorLabelsTest, EquationsAreNotLabelledWhenTheStationingIsBorrowed)
{
    const AcDbObjectId style = addStyle(db, 30, token(VdSt::kValueDistance, L"Длина пикета", 1));
    const AcDbObjectId road = straight(1000);
    {
        AcDbObjectPointer<VdDbAlignment> alignment(road, AcDb::kForWrite);
        // Equations are filed per delimiter and are switched on separately from being stored.
        alignment->setUseEquations(1);
        VdStStationEquation& list = alignment->equations()[VdSt::kDelimiterDigit2];
        VdStStationEquation::Value equation(400.0, 480.0);
        // The whole station numbers on both sides of the equation are stored next to the two
        // station values.
        equation.wholeFrom = 4;
        equation.wholeTo = 5;
        ASSERT_EQ(list.append(equation), 1);
    }
    const Gen equations = generator(Gen::kStationEquations, style);
    std::vector<Drawn> labels = draw(equations, road);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_NEAR(labels[0].at.x, 400.0, 1e-9);
    // The text equals the difference of the two equation values, 480 - 400, and the label stands
    // at 400 on the road.
    EXPECT_EQ(labels[0].text, L"80.0");
    {
        AcDbObjectPointer<VdDbAlignment> alignment(road, AcDb::kForWrite);
        alignment->setUseStationAlignment(1);
    }
    EXPECT_TRUE(draw(equations, road).empty());
}

// Overrides belong to one generator: looking up a key without an entry gives null, a copy starts
// without them, and removeAll drops them.
TEST_F(GeneratorLabelsTest, OverrideLabelsAreKeptByKeyAndNotCopied)
{
    Gen generator;
    VdRsLabel label(nullptr);
    label.setVisibility(0);
    // The local label stays with the test. The generator is asked for its entry by key, and the
    // visibility read back shows that the setting arrived.
    generator.setOverrideLabel(3, label);
    ASSERT_NE(generator.overrideLabel(3), nullptr);
    EXPECT_EQ(generator.overrideLabel(3)->visibility(), 0);
    EXPECT_EQ(generator.overrideLabel(4), nullptr);
    const Gen copy(generator);
    EXPECT_EQ(copy.overrideLabel(3), nullptr);
    generator.removeAll();
    EXPECT_EQ(generator.overrideLabel(3), nullptr);
}
} // namespace
} // namespace vdRsAlignmentGeneratorLabelsTest
