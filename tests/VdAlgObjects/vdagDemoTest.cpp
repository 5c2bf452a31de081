// The host program's sample road: the alignment the module adds (element kinds and lengths, a
// smooth plan, the clothoid's end against its series, the turn of the road by hand), its
// stationing through the station equation against hand values, and the host program's demo
// run over the build's modules: the saved drawing holds the alignment, the picture shows its
// clothoids and curves where they lie, the DXF passes the audit, shows the road to a reader
// without the modules and exports again the same from the saved drawing.

#include "VdAgObjectManager.h"
#include "VdDbAlignment.h"
#include "VdDbTreeNode.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntitySpiral.h"
#include "vdagDemo.h"
#include "vddbFunctions.h"
#include "vdobFunctions.h"
#include "vdutProject.h"

#include "ModuleDrawingTest.h"
#include "TempFolder.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/WinString.h"

#include "../host/db/DxfAudit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace vdagDemoTest
{
namespace
{
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// The road of the demo by hand: element kinds and lengths in plan order.
const VdSt::EntityType kKinds[] = {VdSt::kTangent, VdSt::kSpiral, VdSt::kCurve,  VdSt::kSpiral, VdSt::kTangent,
                                   VdSt::kSpiral,  VdSt::kCurve,  VdSt::kSpiral, VdSt::kTangent};
const double kLengths[] = {250, 120, 300, 120, 350, 100, 220, 100, 300};

// The alignments of model space.
std::vector<AcDbObjectId> alignmentsIn(AcDbDatabase& db)
{
    std::vector<AcDbObjectId> found;
    AcDbObjectPointer<AcDbBlockTableRecord> model(db.modelSpaceId(), AcDb::kForRead);
    if (model.openStatus() != Acad::eOk)
        return found;
    for (const AcDbObjectId& id : model->entityIds())
        if (id.objectClass() == VdDbAlignment::desc())
            found.push_back(id);
    return found;
}

// The angle brought into [0, 2 pi).
double normalAngle(double angle)
{
    angle = std::fmod(angle, kTwoPi);
    return angle < 0.0 ? angle + kTwoPi : angle;
}

void expectPointNear(const AcGePoint2d& actual, const AcGePoint2d& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

// What the demo's alignment holds, checked against the hand values of the road.
void expectDemoRoad(const VdDbAlignment& alignment)
{
    EXPECT_EQ(alignment.name(), CString(L"Road 1"));
    EXPECT_EQ(alignment.number(), 1);
    const VdRsAlignmentPlan& plan = alignment.plan();
    ASSERT_EQ(plan.count(), 9);
    double total = 0.0;
    for (int i = 0; i < plan.count(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(plan.at(i)->type(), kKinds[i]);
        EXPECT_NEAR(plan.at(i)->length(0), kLengths[i], 1e-9);
        total += kLengths[i];
    }
    EXPECT_NEAR(plan.endStation(), total, 1e-9);
    EXPECT_NEAR(total, 1860.0, 0.0);

    // Smooth: no kink and no jump of curvature at any joint.
    AcGePoint2dArray faults;
    EXPECT_EQ(plan.isTangentValid(faults), 1);
    EXPECT_EQ(plan.isDegreeValid(1e-9, faults), 1);
    EXPECT_EQ(faults.length(), 0);

    // The curves: radius 600 turning left (counter-clockwise: negative), 450 turning right.
    const VdRsEntityCurve* first = plan.at(2)->asCurve();
    const VdRsEntityCurve* second = plan.at(6)->asCurve();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NEAR(first->radius(), -600.0, 1e-6);
    EXPECT_NEAR(second->radius(), 450.0, 1e-6);
    EXPECT_NEAR(plan.degree(250.0 + 120.0 + 150.0), -1.0 / 600.0, 1e-12);
    EXPECT_NEAR(plan.degree(1140.0 + 100.0 + 110.0), 1.0 / 450.0, 1e-12);

    // The first clothoid, from (250, 0) along the X axis, A^2 = R L: its end by the series
    // x = L - L^3 / (40 R^2) + L^5 / (3456 R^4), y = L^2 / (6 R) - L^4 / (336 R^3), to the left.
    const double L = 120.0;
    const double R = 600.0;
    const VdRsEntitySpiral* spiral = plan.at(1)->asSpiral();
    ASSERT_NE(spiral, nullptr);
    const AcGePoint2d end = spiral->endPoint(0);
    EXPECT_NEAR(end.x, 250.0 + L - std::pow(L, 3) / (40 * R * R) + std::pow(L, 5) / (3456 * std::pow(R, 4)), 1e-5);
    EXPECT_NEAR(end.y, L * L / (6 * R) - std::pow(L, 4) / (336 * std::pow(R, 3)), 1e-5);
    // A clothoid turns the road by L / (2 R).
    EXPECT_NEAR(spiral->endDirection(0), L / (2 * R), 1e-9);

    // The road turns left by 2 * 0.1 + 300 / 600, then right by 2 * 100 / 900 + 220 / 450.
    const double turn = 2 * 0.1 + 0.5 - 2 * 100.0 / 900.0 - 220.0 / 450.0;
    EXPECT_NEAR(plan.startDirection(), 0.0, 1e-12);
    EXPECT_NEAR(std::remainder(plan.endDirection() - normalAngle(turn), kTwoPi), 0.0, 1e-9);
    expectPointNear(plan.startPoint(), AcGePoint2d(0, 0));
}

// The stationing: from 0, growing, by whole stations of 100, with the short station 8 of 80.
void expectDemoStationing(VdDbAlignment& alignment)
{
    const VdStStationEquations& equations = alignment.equations();
    EXPECT_EQ(equations.startStation(), 0.0);
    EXPECT_EQ(equations.stationOrder(), VdSt::kStationIncreasing);
    EXPECT_NEAR(equations.length(), 1860.0, 1e-9);
    EXPECT_EQ(equations.useEquations(), 1);
    const VdStStationEquation& list = equations[VdSt::kDelimiterDigit2];
    ASSERT_EQ(list.count(), 1);
    const VdStStationEquation::Value record = list.at(0);
    EXPECT_EQ(record.lengthFrom, 800.0);
    EXPECT_EQ(record.wholeFrom, 8);
    EXPECT_EQ(record.lengthTo, 880.0);
    EXPECT_EQ(record.wholeTo, 9);
    EXPECT_NEAR(list.lengthDifference(), -20.0, 1e-9);

    // Length <-> station by hand: before the equation the station is the length, inside the
    // short station counted on from 8, after it the length + 20.
    const struct
    {
        double length;
        int whole;
        double rest;
    } stations[] = {{0, 0, 0}, {250, 2, 50}, {500, 5, 0}, {799.5, 7, 99.5}, {800, 8, 0}, {850, 8, 50},
                    {880, 9, 0}, {1000, 10, 20}, {1480, 15, 0}, {1860, 18, 80}};
    for (const auto& s : stations)
    {
        SCOPED_TRACE(s.length);
        int whole = -1;
        double rest = -1.0;
        ASSERT_EQ(list.externalStation(s.length, whole, rest), 1);
        EXPECT_EQ(whole, s.whole);
        EXPECT_NEAR(rest, s.rest, 1e-9);
        double length = -1.0;
        EXPECT_EQ(list.internalStation(s.whole, s.rest, length), 1);
        EXPECT_NEAR(length, s.length, 1e-9);
    }
    // The station texts, and typed texts read back through the equation.
    const struct
    {
        double length;
        const wchar_t* shown;
    } texts[] = {{250, L"2+50.00"}, {850, L"8+50.00"}, {880, L"9+00.00"}, {1000, L"10+20.00"}, {1860, L"18+80.00"}};
    for (const auto& t : texts)
    {
        SCOPED_TRACE(t.length);
        EXPECT_EQ(vddbStationToString(t.length, &alignment, 0), CString(t.shown));
        double length = -1.0;
        EXPECT_EQ(vddbStringToStation(CString(t.shown), length, &alignment), 1);
        EXPECT_NEAR(length, t.length, 1e-9);
    }
    // Without the equations the stations are the lengths.
    EXPECT_EQ(alignment.lengthToStation(1000.0), 1000.0);
    EXPECT_EQ(alignment.stationToLength(1860.0), 1860.0);
}

class VdagDemoTest : public ModuleDrawingTest
{
protected:
    VdagDemoTest() : ModuleDrawingTest(L"VdAlgObjects10.dbx") {}
};

TEST_F(VdagDemoTest, TheRoadIsSmoothWithItsClothoidsAndCurvesAndItsStationEquation)
{
    ASSERT_EQ(vdagAddDemoAlignment(db), Acad::eOk);
    const std::vector<AcDbObjectId> ids = alignmentsIn(*db);
    ASSERT_EQ(ids.size(), 1u);
    AcDbObjectPointer<VdDbAlignment> alignment(ids[0], AcDb::kForRead);
    ASSERT_EQ(alignment.openStatus(), Acad::eOk);
    expectDemoRoad(*alignment);
    expectDemoStationing(*alignment);

    // Without an open project the demo opened its own, and the alignment is listed in it.
    int open = 0;
    GUID project{};
    vdutGetProjectData(open, project);
    EXPECT_EQ(open, 1);
    EXPECT_EQ(alignment->hasProject(), 1);
    EXPECT_TRUE(IsEqualGUID(alignment->projectGUID(), project));
    EXPECT_EQ(VdAgObjectManager().alignmentId(1, db), ids[0]);
}

TEST_F(VdagDemoTest, AnOpenProjectIsKeptAndANullDatabaseRefused)
{
    const GUID mine = {0x11223344, 0x5566, 0x7788, {0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF, 0x01}};
    vdutSetProjectData(1, mine);
    EXPECT_EQ(vdagAddDemoAlignment(nullptr), Acad::eNullObjectPointer);
    ASSERT_EQ(vdagAddDemoAlignment(db), Acad::eOk);
    int open = 0;
    GUID project{};
    vdutGetProjectData(open, project);
    EXPECT_TRUE(IsEqualGUID(project, mine));
    const std::vector<AcDbObjectId> ids = alignmentsIn(*db);
    ASSERT_EQ(ids.size(), 1u);
    AcDbObjectPointer<VdDbAlignment> alignment(ids[0], AcDb::kForRead);
    ASSERT_EQ(alignment.openStatus(), Acad::eOk);
    EXPECT_TRUE(IsEqualGUID(alignment->projectGUID(), mine));
    EXPECT_EQ(VdAgObjectManager().alignmentId(1, db), ids[0]);
}

// --- The host program's demo over the build's modules ---

// The polylines of an SVG picture, each its points in the picture's units (millimetres of the sheet).
std::vector<std::vector<AcGePoint2d>> svgPolylines(const std::string& svg)
{
    std::vector<std::vector<AcGePoint2d>> lines;
    const std::string start = "<polyline points=\"";
    for (size_t at = svg.find(start); at != std::string::npos; at = svg.find(start, at))
    {
        at += start.size();
        const size_t end = svg.find('"', at);
        std::vector<AcGePoint2d> points;
        const char* p = svg.data() + at;
        const char* last = svg.data() + end;
        while (p < last)
        {
            double x = 0.0;
            double y = 0.0;
            auto [afterX, errorX] = std::from_chars(p, last, x);
            if (errorX != std::errc() || afterX == last || *afterX != ',')
                break;
            auto [afterY, errorY] = std::from_chars(afterX + 1, last, y);
            if (errorY != std::errc())
                break;
            points.emplace_back(x, y);
            p = afterY;
            while (p < last && *p == ' ')
                ++p;
        }
        lines.push_back(points);
        at = end;
    }
    return lines;
}

// The radii of the arcs of an SVG picture ("<path d=\"M x y A r r ..."), in the picture's units.
std::vector<double> svgArcRadii(const std::string& svg)
{
    std::vector<double> radii;
    const std::string start = "<path d=\"M ";
    for (size_t at = svg.find(start); at != std::string::npos; at = svg.find(start, at + 1))
    {
        const size_t arc = svg.find(" A ", at);
        if (arc == std::string::npos)
            break;
        double r = 0.0;
        std::from_chars(svg.data() + arc + 3, svg.data() + svg.size(), r);
        radii.push_back(r);
    }
    return radii;
}

// World to sheet millimetres as the host's plan sheet places a drawing of these extents: at the
// drawing's output scale (drawing units per millimetre), 10 mm of margin about them, y up.
struct SvgFit
{
    AcGePoint3d lo;
    AcGePoint3d hi;
    double scale = 0.0; // millimetres per drawing unit

    SvgFit(const AcGePoint3d& minPoint, const AcGePoint3d& maxPoint, double outputScale)
        : lo(minPoint), hi(maxPoint), scale(1.0 / outputScale)
    {
    }
    double width() const { return (hi.x - lo.x) * scale + 20.0; }
    double height() const { return (hi.y - lo.y) * scale + 20.0; }
    AcGePoint2d pixel(const AcGePoint2d& world) const
    {
        return AcGePoint2d(10.0 + (world.x - lo.x) * scale, 10.0 + (hi.y - world.y) * scale);
    }
    AcGePoint2d world(const AcGePoint2d& pixel) const
    {
        return AcGePoint2d(lo.x + (pixel.x - 10.0) / scale, hi.y - (pixel.y - 10.0) / scale);
    }
};

// The picture shows the alignment as it draws itself: its clothoids as polylines from their
// start to their end whose every vertex lies on the clothoid, its curves as arcs of their
// radii, everything inside the picture.
void expectPictureOfTheRoad(const std::string& svg, VdDbAlignment& alignment)
{
    vdhost::GiDisplayList list;
    {
        // Its labels take the drawing's output scale from the working database.
        AcDbHostApplicationServices* services = acdbHostApplicationServices();
        AcDbDatabase* const working = services->workingDatabase();
        services->setWorkingDatabase(alignment.database());
        vdhost::GiDisplayContext context(list);
        context.setDatabase(alignment.database());
        context.draw(&alignment);
        // The rest of model space shares the picture (the road's plan corridor, its profile
        // view with the profiles), drawn as the host draws it.
        AcDbObjectPointer<AcDbBlockTableRecord> model(alignment.database()->modelSpaceId(), AcDb::kForRead);
        ASSERT_EQ(model.openStatus(), Acad::eOk);
        for (const AcDbObjectId& id : model->entityIds())
            if (id != alignment.objectId())
            {
                AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
                ASSERT_EQ(entity.openStatus(), Acad::eOk);
                context.draw(entity.object());
            }
        services->setWorkingDatabase(working);
    }
    AcGePoint3d lo, hi;
    ASSERT_TRUE(list.extents(lo, hi));
    const SvgFit fit(lo, hi, vdobGetOutputScale(alignment.database()));
    const std::vector<std::vector<AcGePoint2d>> polylines = svgPolylines(svg);
    ASSERT_FALSE(polylines.empty());
    for (const std::vector<AcGePoint2d>& line : polylines)
        for (const AcGePoint2d& p : line)
        {
            EXPECT_GE(p.x, 0.0);
            EXPECT_LE(p.x, fit.width());
            EXPECT_GE(p.y, 0.0);
            EXPECT_LE(p.y, fit.height());
        }

    const VdRsAlignmentPlan& plan = alignment.plan();
    const double pixel = 1.0 / fit.scale; // one unit of the picture (a millimetre), in metres
    for (int i = 0; i < plan.count(); ++i)
    {
        const VdRsEntity* element = plan.at(i);
        if (element->type() != VdSt::kSpiral)
            continue;
        SCOPED_TRACE(i);
        const AcGePoint2d from = fit.pixel(element->startPoint(0));
        const AcGePoint2d to = fit.pixel(element->endPoint(0));
        const auto drawn = std::find_if(polylines.begin(), polylines.end(),
                                        [&](const std::vector<AcGePoint2d>& line)
                                        {
                                            return line.size() > 2 && line.front().distanceTo(from) < 0.01 &&
                                                   line.back().distanceTo(to) < 0.01;
                                        });
        ASSERT_NE(drawn, polylines.end());
        for (const AcGePoint2d& p : *drawn)
        {
            double station = 0.0;
            double offset = 0.0;
            plan.stationOffset(fit.world(p), station, offset);
            EXPECT_LT(std::fabs(offset), 0.01 * pixel) << p.x << "," << p.y;
            EXPECT_GE(station, plan.at(i)->startStation(0) - pixel);
            EXPECT_LE(station, plan.at(i)->endStation(0) + pixel);
        }
    }
    std::vector<double> radii = svgArcRadii(svg);
    std::sort(radii.begin(), radii.end());
    ASSERT_EQ(radii.size(), 2u);
    EXPECT_NEAR(radii[0], 450.0 * fit.scale, 1e-3);
    EXPECT_NEAR(radii[1], 600.0 * fit.scale, 1e-3);
}

// The DXF text without the proxy graphics of profiles and profile views: a profile stores each
// vertical parabola as three of its points and rebuilds it from them on reading, so the points a
// reopened profile draws, and the bands of a view that draw from its profiles, may differ from
// the first drawing's in their last bits.
std::string withoutProfileGraphics(const std::string& dxf)
{
    std::istringstream in(dxf);
    std::string out;
    std::string code;
    std::string value;
    bool inProfile = false;
    while (std::getline(in, code) && std::getline(in, value))
    {
        if (code == "  0")
            inProfile = value == "VDDBPROFILE" || value == "VDDBPROFILEVIEW";
        if (inProfile && code == "310")
            continue;
        out += code + "\n" + value + "\n";
    }
    return out;
}

int runHost(const std::string& arguments, const TempFolder& folder, std::string& output)
{
    const std::string command = std::string("VD_MODULE_DIR=") + shellQuoted(VD_MODULE_DIR) + " " +
                                shellQuoted(VD_HOST_PROGRAM) + " " + arguments;
    return runCaptured(command, folder / "vdhost.txt", output);
}

TEST_F(VdagDemoTest, TheHostProgramsDemoWritesTheRoad)
{
    TempFolder folder("vd-demo");
    const std::filesystem::path out = folder / "out";
    std::string output;
    ASSERT_EQ(runHost("demo " + shellQuoted(out.string()), folder, output), 0) << output;
    EXPECT_EQ(output.find("sample plan"), std::string::npos) << output;

    // The saved drawing holds the one alignment, listed in its project's tree. The profiles,
    // sections and geology modules draw the demo's profile view, profiles, sample lines,
    // section views, boreholes and borehole view into the picture's fit.
    ASSERT_TRUE(acrxLoadModule(L"VdPrfObjects10.dbx", false));
    ASSERT_TRUE(acrxLoadModule(L"VdSecObjects10.dbx", false));
    ASSERT_TRUE(acrxLoadModule(L"VdGeoObjects10.dbx", false));
    {
        AcDbDatabase saved(false, true);
        ASSERT_EQ(saved.readDwgFile(vdhost::utf8ToWide((out / "demo.vdw").string()).c_str()), Acad::eOk);
        const std::vector<AcDbObjectId> ids = alignmentsIn(saved);
        ASSERT_EQ(ids.size(), 1u);
        AcDbObjectPointer<VdDbAlignment> alignment(ids[0], AcDb::kForRead);
        ASSERT_EQ(alignment.openStatus(), Acad::eOk);
        expectDemoRoad(*alignment);
        expectDemoStationing(*alignment);
        AcDbObjectPointer<VdDbTreeNode> tree(
            VdAgObjectManager().root(VdAg::kObjectAlignment, alignment->projectGUID(), &saved), AcDb::kForRead);
        ASSERT_EQ(tree.openStatus(), Acad::eOk);
        EXPECT_EQ(tree->at(CString(L"1")), ids[0]);
        expectPictureOfTheRoad(readFileBytes(out / "demo.svg"), *alignment);
    }

    // The DXF: clean for the audit, with the alignment and its class; the saved drawing
    // exports the same again.
    const std::filesystem::path dxf = out / "demo.dxf";
    expectAuditClean(dxf, folder);
    const std::string text = readFileBytes(dxf);
    EXPECT_NE(text.find("\nVDDBALIGNMENT\n"), std::string::npos);
    EXPECT_NE(text.find("\nVDDBCORRIDOR\n"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(out / "demo-superelevation.txt"));
    EXPECT_TRUE(std::filesystem::exists(out / "tables" / "Стандартная.xml"));
    // A reader without the modules shows the road from the alignment's proxy graphics: its
    // curves as arcs of their radii among the polylines of its tangents and clothoids.
    const std::string script = R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace().query('VDDBALIGNMENT'):
    shown = list(e.virtual_entities())
    print('polylines', sum(1 for v in shown if v.dxftype() == 'POLYLINE'))
    print('arcs', ' '.join('%.6f' % v.dxf.radius for v in shown if v.dxftype() == 'ARC'))
)";
    ASSERT_EQ(runDxfScript(script, dxf, folder, output), 0) << output;
    const size_t polylines = output.find("polylines ");
    ASSERT_NE(polylines, std::string::npos) << output;
    EXPECT_GE(std::stoi(output.substr(polylines + 10)), 7) << output; // 3 tangents, 4 clothoids
    EXPECT_NE(output.find("arcs 600.000000 450.000000\n"), std::string::npos) << output;
    ASSERT_EQ(runHost("dxf " + shellQuoted((out / "demo.vdw").string()) + " " + shellQuoted((folder / "again.dxf").string()),
                      folder, output),
              0)
        << output;
    EXPECT_EQ(withoutProfileGraphics(readFileBytes(folder / "again.dxf")), withoutProfileGraphics(text));
}
// The drawing opens on what it holds: its header's extents hold the alignment's elements and
// everything model space draws (the box of the entities and their proxy graphics, by ezdxf),
// the saved drawing reads back the same extents, and the current viewport shows them.
TEST_F(VdagDemoTest, TheDemoDrawingOpensOnTheRoad)
{
    TempFolder folder("vd-demo");
    const std::filesystem::path out = folder / "out";
    std::string output;
    ASSERT_EQ(runHost("demo " + shellQuoted(out.string()), folder, output), 0) << output;
    const std::string script = R"(import sys, ezdxf
from ezdxf import bbox
doc = ezdxf.readfile(sys.argv[1])
def show(name, v): print(name, '%.9f %.9f' % (v[0], v[1]))
show('EXTMIN', doc.header['$EXTMIN'])
show('EXTMAX', doc.header['$EXTMAX'])
def pictured(e):
    try:
        return list(e.virtual_entities())
    except Exception:
        return [e]
# What model space draws, the custom entities by their proxy graphics; texts are measured by the
# host's own metrics, which this reader does not share, so lines, curves and fills stand for them.
drawn = bbox.extents(v for e in doc.modelspace() for v in pictured(e) if v.dxftype() not in ('TEXT', 'MTEXT'))
show('DRAWNMIN', drawn.extmin)
show('DRAWNMAX', drawn.extmax)
active = doc.viewports.get('*Active')[0]
show('CENTER', active.dxf.center)
print('HEIGHT %.9f' % active.dxf.height)
print('ASPECT %.9f' % active.dxf.aspect_ratio)
)";
    ASSERT_EQ(runDxfScript(script, out / "demo.dxf", folder, output), 0) << output;
    auto value = [&](const std::string& name, int which)
    {
        const size_t at = output.find(name + " ");
        EXPECT_NE(at, std::string::npos) << name << "\n" << output;
        if (at == std::string::npos)
            return 0.0;
        std::istringstream in(output.substr(at + name.size() + 1));
        double v[2] = {0, 0};
        in >> v[0] >> v[1];
        return v[which];
    };
    const AcGePoint2d low(value("EXTMIN", 0), value("EXTMIN", 1)), high(value("EXTMAX", 0), value("EXTMAX", 1));
    const AcGePoint2d drawnLow(value("DRAWNMIN", 0), value("DRAWNMIN", 1));
    const AcGePoint2d drawnHigh(value("DRAWNMAX", 0), value("DRAWNMAX", 1));
    // At least the road's 1700 x 550 m, holding everything model space draws (the PI marks,
    // labels, bands and band titles lie beyond the elements) and every element's ends; texts
    // reach a little further, but not by more than a few letters' heights.
    EXPECT_GT(high.x - low.x, 1000.0) << output;
    EXPECT_GT(high.y - low.y, 300.0) << output;
    EXPECT_LE(low.x, drawnLow.x + 1e-3) << output;
    EXPECT_LE(low.y, drawnLow.y + 1e-3) << output;
    EXPECT_GE(high.x, drawnHigh.x - 1e-3) << output;
    EXPECT_GE(high.y, drawnHigh.y - 1e-3) << output;
    EXPECT_GE(low.x, drawnLow.x - 100.0) << output;
    EXPECT_GE(low.y, drawnLow.y - 100.0) << output;
    EXPECT_LE(high.x, drawnHigh.x + 100.0) << output;
    EXPECT_LE(high.y, drawnHigh.y + 100.0) << output;
    AcDbDatabase saved(false, true);
    ASSERT_EQ(saved.readDwgFile(vdhost::utf8ToWide((out / "demo.vdw").string()).c_str()), Acad::eOk);
    const std::vector<AcDbObjectId> ids = alignmentsIn(saved);
    ASSERT_EQ(ids.size(), 1u);
    AcDbObjectPointer<VdDbAlignment> alignment(ids[0], AcDb::kForRead);
    ASSERT_EQ(alignment.openStatus(), Acad::eOk);
    const VdRsAlignmentPlan& plan = alignment->plan();
    ASSERT_GT(plan.count(), 0);
    for (int i = 0; i < plan.count(); ++i)
        for (const AcGePoint2d& p : {plan.at(i)->startPoint(0), plan.at(i)->endPoint(0)})
        {
            EXPECT_GE(p.x, low.x - 1e-6) << i;
            EXPECT_GE(p.y, low.y - 1e-6) << i;
            EXPECT_LE(p.x, high.x + 1e-6) << i;
            EXPECT_LE(p.y, high.y + 1e-6) << i;
        }
    // The saved drawing reads back the same extents.
    EXPECT_NEAR(saved.extmin().x, low.x, 1e-6);
    EXPECT_NEAR(saved.extmin().y, low.y, 1e-6);
    EXPECT_NEAR(saved.extmax().x, high.x, 1e-6);
    EXPECT_NEAR(saved.extmax().y, high.y, 1e-6);

    // The current view holds the extents, with no more than a small margin about them.
    const AcGePoint2d centre(value("CENTER", 0), value("CENTER", 1));
    const double height = value("HEIGHT", 0), width = height * value("ASPECT", 0);
    EXPECT_NEAR(centre.x, 0.5 * (low.x + high.x), 1e-6);
    EXPECT_NEAR(centre.y, 0.5 * (low.y + high.y), 1e-6);
    EXPECT_GE(width, high.x - low.x);
    EXPECT_GE(height, high.y - low.y);
    EXPECT_TRUE(width <= 1.05 * (high.x - low.x) || height <= 1.05 * (high.y - low.y)) << width << " x " << height;
}

// What the host program says of a drawing it reads without the modules, and of each wrong use:
// in words, the status's name in parentheses at most, exit 1 and nothing half written.
TEST_F(VdagDemoTest, TheHostProgramSaysWhatItReadAndWhyItFailed)
{
    TempFolder folder("vd-demo");
    const std::filesystem::path out = folder / "out";
    std::string output;
    ASSERT_EQ(runHost("demo " + shellQuoted(out.string()), folder, output), 0) << output;

    // Info on the demo drawing: the alignment's class is there, its module not loaded.
    ASSERT_EQ(runHost("info " + shellQuoted((out / "demo.vdw").string()), folder, output), 0) << output;
    const size_t alignment = output.find("  VdDbAlignment: 1 ");
    ASSERT_NE(alignment, std::string::npos) << output;
    const std::string line = output.substr(alignment, output.find('\n', alignment) - alignment);
    EXPECT_NE(line.find("[module not loaded]"), std::string::npos) << line;
    EXPECT_EQ(output.find("proxies"), std::string::npos) << output;

    writeFileBytes(folder / "notes.txt", "not a drawing\n");
    std::filesystem::create_directories(folder / "folder.vdw");
    writeFileBytes(folder / "file", "in the way");
    std::filesystem::create_directories(folder / "taken" / "demo.vdw");
    const std::string empty = (folder / "no-modules").string();
    std::filesystem::create_directories(empty);
    const struct
    {
        const char* what;
        std::string arguments;
        std::string said;
        std::filesystem::path notWritten;
    } cases[] = {
        {"not a drawing", "info " + shellQuoted((folder / "notes.txt").string()),
         "notes.txt: not a Vardino drawing (.vdw) (eDwgNotRecoverable)\n", {}},
        {"a folder as a drawing", "info " + shellQuoted((folder / "folder.vdw").string()),
         "folder.vdw: Is a directory (eFileAccessErr)\n", {}},
        {"no such drawing", "dxf " + shellQuoted((folder / "none.vdw").string()) + " " + shellQuoted((folder / "none.dxf").string()),
         "none.vdw: No such file or directory (", folder / "none.dxf"},
        {"a DXF over a folder", "dxf " + shellQuoted((out / "demo.vdw").string()) + " " + shellQuoted((folder / "folder.vdw").string()),
         "folder.vdw: Is a directory", {}},
        {"a file in the way of the output folder", "demo " + shellQuoted((folder / "file" / "out").string()),
         "cannot create the output folder " + (folder / "file" / "out").string() + ": Not a directory\n", {}},
        {"a folder in the way of the drawing", "demo " + shellQuoted((folder / "taken").string()),
         "cannot save " + (folder / "taken" / "demo.vdw").string() + ": Is a directory", {}},
    };
    for (const auto& c : cases)
    {
        EXPECT_NE(runHost(c.arguments, folder, output), 0) << c.what;
        EXPECT_NE(output.find(c.said), std::string::npos) << c.what << ":\n" << output;
        if (!c.notWritten.empty())
        {
            EXPECT_FALSE(std::filesystem::exists(c.notWritten)) << c.what;
        }
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder / "taken" / "demo.vdw"));

    // A module folder named without modules: said on standard error, nothing written.
    const std::string command = "VD_MODULE_DIR=" + shellQuoted(empty) + " " + shellQuoted(VD_HOST_PROGRAM) +
                                " demo " + shellQuoted((folder / "plan").string()) + " >" +
                                shellQuoted((folder / "stdout.txt").string()) + " 2>" +
                                shellQuoted((folder / "stderr.txt").string());
    EXPECT_NE(std::system(command.c_str()), 0) << readFileBytes(folder / "stdout.txt");
    EXPECT_NE(readFileBytes(folder / "stderr.txt").find("the module folder " + empty +
                                                        " (VD_MODULE_DIR) holds no modules (*.arx, *.dbx)\n"),
              std::string::npos)
        << readFileBytes(folder / "stderr.txt");
    EXPECT_FALSE(std::filesystem::exists(folder / "plan" / "demo.vdw"));
    EXPECT_FALSE(std::filesystem::exists(folder / "plan" / "modules.txt"));
}
} // namespace
} // namespace vdagDemoTest
