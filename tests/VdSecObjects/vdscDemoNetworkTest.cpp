// The host program's demo trench counts its soil once: its table's pit rows are what each pit
// digs and fills beyond the segments, and its totals are the trench's soil counted once. The
// truth is computed here another way than the demo computes it: vertical columns on a plan
// grid instead of horizontal slices. Over a plan point every body of the trench (a pipe run's
// trapezoidal trench, a pit) holds one stretch of height, from its floor (its bottom, or its
// wall) up to the ground; the column's soil dug is the length of the union of those stretches,
// the soil that goes back is that less the union of the sand (of the runs and the pits' sand
// bases) and the wells, and the segments' rows count their own stretches whole. The segments'
// rows are their end areas' mean times their length, as the segment records compute them,
// which exceeds what their bodies hold by the prismoidal correction: the totals are checked
// less that correction.

#include "TempFolder.h"

#include "VdDbNetTrench.h"
#include "VdRsNetTrenchDitch.h"
#include "VdRsNetTrenchSegment.h"
#include "VdRsNetTrenchSegmentParams.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace vdscDemoNetworkTest
{
namespace
{
std::string quoted(const std::string& text)
{
    return "'" + text + "'";
}

// A row of demo-trench.txt: its title and excavation, sand, backfill, manual digging, pipes.
struct Row
{
    std::string name;
    double values[5] = {};
};

std::vector<Row> readTable(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::vector<Row> rows;
    std::string line;
    std::getline(in, line); // the title
    std::getline(in, line); // the header
    while (std::getline(in, line))
    {
        std::istringstream cells(line);
        Row row;
        std::getline(cells, row.name, '\t');
        std::string cell;
        for (double& value : row.values)
            if (std::getline(cells, cell, '\t'))
                value = std::stod(cell);
        rows.push_back(row);
    }
    return rows;
}

using Stretch = std::pair<double, double>; // from, to (empty when to <= from)

// The length of the union of the stretches (sorted in place).
double unionLength(std::vector<Stretch>& stretches)
{
    std::sort(stretches.begin(), stretches.end());
    double length = 0.0;
    double reached = -1e300;
    for (const Stretch& s : stretches)
    {
        if (s.second <= s.first)
            continue;
        const double from = std::max(s.first, reached);
        if (s.second > from)
            length += s.second - from;
        reached = std::max(reached, s.second);
    }
    return length;
}

// A pipe run's trench as a column sees it.
struct RunTrench
{
    double sx, sy, ex, ey, length;
    double bottom0, bottom1, ground0, ground1, sandTop0, sandTop1;
    double half, grade;
    bool sand;

    // The run's stretch over (x, y), and the stretch of its sand; false when none.
    bool over(double x, double y, Stretch& body, Stretch& sandStretch) const
    {
        const double ux = (ex - sx) / length, uy = (ey - sy) / length;
        const double t = ((x - sx) * ux + (y - sy) * uy) / length;
        if (t < 0.0 || t > 1.0)
            return false;
        const double v = std::fabs((x - sx) * uy - (y - sy) * ux);
        const double bottom = bottom0 + t * (bottom1 - bottom0);
        const double floor = bottom + grade * std::max(0.0, v - half);
        body = {floor, ground0 + t * (ground1 - ground0)};
        sandStretch = {floor, sand ? std::min(body.second, sandTop0 + t * (sandTop1 - sandTop0)) : floor};
        return body.second > body.first;
    }
};

// A pit as a column sees it.
struct Pit
{
    double cx, cy, c, s; // centre, cosine and sine of its direction
    double halfX, halfY; // half sides of its bottom
    double bottom, base, top, grade, sandBase;
    bool round;
    double radius, wellX, wellY; // the well: a disc, or half sides

    void over(double x, double y, Stretch& body, Stretch& sand, Stretch& well) const
    {
        const double lx = (x - cx) * c + (y - cy) * s;
        const double ly = -(x - cx) * s + (y - cy) * c;
        const double out = std::max({0.0, std::fabs(lx) - halfX, std::fabs(ly) - halfY});
        body = {bottom + grade * out, top};
        sand = {body.first, std::min(top, bottom + sandBase)};
        const bool inWell = round ? std::hypot(lx, ly) <= radius : std::fabs(lx) <= wellX && std::fabs(ly) <= wellY;
        well = inWell ? Stretch{base, top} : Stretch{0.0, 0.0};
    }
    // Half the top's sides.
    double topX() const { return halfX + (top - bottom) / grade; }
    double topY() const { return halfY + (top - bottom) / grade; }
};

// Per plan point: the soil dug and refilled counted once, the segments' own, and each pit's
// stretch less the runs' stretches.
struct Column
{
    double dug = 0.0, refilled = 0.0, segmentsDug = 0.0, segmentsRefilled = 0.0;
};

Column column(const std::vector<RunTrench>& runs, const std::vector<Pit>& pits, double x, double y)
{
    // Kept from column to column, so that the grids do not allocate for every column.
    static std::vector<Stretch> bodies, runBodies, fills, runSand;
    bodies.clear();
    runBodies.clear();
    fills.clear();
    runSand.clear();
    for (const RunTrench& run : runs)
    {
        Stretch body, sand;
        if (run.over(x, y, body, sand))
        {
            bodies.push_back(body);
            runBodies.push_back(body);
            fills.push_back(sand);
            runSand.push_back(sand);
        }
    }
    for (const Pit& pit : pits)
    {
        Stretch body, sand, well;
        pit.over(x, y, body, sand, well);
        bodies.push_back(body);
        fills.push_back(sand);
        fills.push_back({std::max(well.first, body.first), std::min(well.second, body.second)});
    }
    Column result;
    result.dug = unionLength(bodies);
    result.refilled = result.dug - unionLength(fills);
    result.segmentsDug = unionLength(runBodies);
    result.segmentsRefilled = result.segmentsDug - unionLength(runSand);
    return result;
}

// The columns over a grid of square cells of the given size about the centre, turned by
// (c, s), covering at least the rectangle of half sides (a, b): the cells' sides lie on
// multiples of the size from the centre (so a well's sides at such multiples do not cut
// cells); f is called at every cell's middle. The cell's area is returned.
template <class F> double eachCell(double cx, double cy, double c, double s, double a, double b, double cell, F f)
{
    const int nx = static_cast<int>(std::ceil(a / cell));
    const int ny = static_cast<int>(std::ceil(b / cell));
    for (int i = -nx; i < nx; ++i)
        for (int j = -ny; j < ny; ++j)
        {
            const double lx = (i + 0.5) * cell, ly = (j + 0.5) * cell;
            f(cx + lx * c - ly * s, cy + lx * s + ly * c);
        }
    return cell * cell;
}

TEST(VdscDemoNetwork, TheTrenchTableCountsTheSoilOnce)
{
    const TempFolder folder("vd-network-demo");
    const std::filesystem::path out = folder / "out";
    const std::string command = "VD_MODULE_DIR=" + quoted(VD_MODULE_DIR) + " VD_REGISTRY_FILE=" +
                                quoted((folder / "registry").string()) + " " + quoted(VD_HOST_PROGRAM) +
                                " demo " + quoted(out.string()) + " >" + quoted((folder / "log").string()) + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::vector<Row> rows = readTable(out / "demo-trench.txt");
    ASSERT_EQ(rows.size(), 12u); // 5 segments, 6 pits, the total

    std::vector<RunTrench> runs;
    std::vector<Pit> pits;
    std::vector<double> wells;
    double prismoid = 0.0;
    ASSERT_TRUE(acrxLoadModule(L"VdSecObjects10.dbx", false));
    {
        AcDbDatabase db(false, true);
        ASSERT_EQ(db.readDwgFile((out / "demo.vdw").wstring().c_str()), Acad::eOk);
        AcDbBlockTableRecord* model = nullptr;
        ASSERT_EQ(acdbOpenObject(model, db.modelSpaceId(), AcDb::kForRead), Acad::eOk);
        const std::vector<AcDbObjectId> ids = model->entityIds();
        model->close();
        int trenches = 0;
        for (const AcDbObjectId& id : ids)
        {
            AcDbObjectPointer<VdDbNetTrench> trench(id, AcDb::kForRead);
            if (trench.openStatus() != Acad::eOk)
                continue;
            ++trenches;
            for (int i = 0; i < trench->segmentNumber(); ++i)
            {
                const VdRsNetTrenchSegment* segment = trench->segmentAt(i);
                // The segment's depth runs linearly from one end to the other, and its section's
                // area, (2 h + depth / m) depth, is quadratic along it: the mean of the end areas
                // exceeds the mean area by (d0 - d1)² / (6 m), the prismoidal correction.
                prismoid += segment->length() * std::pow(segment->startHeight() - segment->endHeight(), 2) /
                            (6.0 * segment->grade());
                for (int k = 0; k < segment->numberPipes(); ++k)
                {
                    const VdRsNetTrenchSegment::VdRsNetTrenchSegmentParams* p = segment->params(k);
                    const AcGePoint3d a = p->startPipeCoordinate(), b = p->endPipeCoordinate();
                    const double d = p->pipeDiameter(), bed = p->pouringHeight(), cover = p->filingUpHeight();
                    runs.push_back({a.x, a.y, b.x, b.y, std::hypot(b.x - a.x, b.y - a.y), a.z - bed, b.z - bed,
                                    segment->startElevation(), segment->endElevation(), a.z + d + cover,
                                    b.z + d + cover, d / 2.0 + p->workZone() - bed / segment->grade(),
                                    segment->grade(), true});
                    ASSERT_GT(cover, 0.0);
                }
            }
            for (int i = 0; i < trench->ditchNumber(); ++i)
            {
                const VdRsNetTrenchDitch* d = trench->ditchAt(i);
                const AcGePoint3d at = d->shaftPosition();
                const AcGeVector2d dir = d->direction().normal();
                const bool round = d->shaftDiameter() > 0.0;
                const double w = d->workZone();
                pits.push_back({at.x, at.y, dir.x, dir.y, (round ? d->shaftDiameter() : d->shaftA()) / 2.0 + w,
                                (round ? d->shaftDiameter() : d->shaftB()) / 2.0 + w, at.z - d->sandBaseHeight(),
                                at.z, at.z + d->shaftHeight(), d->grade(), d->sandBaseHeight(), round,
                                d->shaftDiameter() / 2.0, d->shaftA() / 2.0, d->shaftB() / 2.0});
                wells.push_back(d->shaftVolume());
            }
        }
        ASSERT_EQ(trenches, 1);
    }
    vdhost::unloadAllModules();
    ASSERT_EQ(runs.size(), 5u);
    ASSERT_EQ(pits.size(), 6u);

    // Each pit: its row against the columns over its top, less what the segments' own columns
    // hold; the 2.5 cm grid (the wells' sides on its lines) and the table's rounding answer
    // for 0.02 m³.
    for (size_t i = 0; i < pits.size(); ++i)
    {
        const Pit& pit = pits[i];
        const Row& row = rows[5 + i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.name, "Котлован колодца " + std::to_string(i + 1) + " сверх участков");
        double dug = 0.0, refilled = 0.0;
        const std::vector<Pit> one{pit};
        const double cell = eachCell(pit.cx, pit.cy, pit.c, pit.s, pit.topX(), pit.topY(), 0.025,
                                     [&](double x, double y)
                                     {
                                         const Column col = column(runs, one, x, y);
                                         dug += col.dug - col.segmentsDug;
                                         refilled += col.refilled - col.segmentsRefilled;
                                     });
        dug *= cell;
        refilled *= cell;
        EXPECT_NEAR(row.values[0], dug, 0.02);
        EXPECT_NEAR(row.values[2], refilled, 0.02);
        // What the pit digs beyond the segments, less its sand and its backfill, is its well.
        EXPECT_NEAR(row.values[0] - row.values[1] - row.values[2], wells[i], 0.015 + 1e-9);
    }

    // The totals: the soil of the whole trench counted once, on a 4 cm grid along the sewer
    // (its runs lie on one line). The segments' rows are, as the segment records compute them,
    // their end areas' mean times their length, more than their bodies hold by the prismoidal
    // correction; the rest agrees within 0.01 %.
    const double c = (runs[0].ex - runs[0].sx) / runs[0].length, s = (runs[0].ey - runs[0].sy) / runs[0].length;
    double lo = 1e300, hi = -1e300, wide = 0.0;
    for (const RunTrench& run : runs)
        for (const double along : {(run.sx - runs[0].sx) * c + (run.sy - runs[0].sy) * s,
                                   (run.ex - runs[0].sx) * c + (run.ey - runs[0].sy) * s})
        {
            lo = std::min(lo, along);
            hi = std::max(hi, along);
        }
    for (const Pit& pit : pits)
        wide = std::max(wide, std::hypot(pit.topX(), pit.topY()));
    for (const RunTrench& run : runs)
        wide = std::max(wide, run.half + std::max({run.ground0 - run.bottom0, run.ground1 - run.bottom1}) / run.grade);
    const double mx = runs[0].sx + (lo + hi) / 2.0 * c, my = runs[0].sy + (lo + hi) / 2.0 * s;
    double dug = 0.0, refilled = 0.0;
    const double cell = eachCell(mx, my, c, s, (hi - lo) / 2.0 + wide, wide, 0.04,
                                 [&](double x, double y)
                                 {
                                     const Column col = column(runs, pits, x, y);
                                     dug += col.dug;
                                     refilled += col.refilled;
                                 });
    dug *= cell;
    refilled *= cell;
    EXPECT_EQ(rows.back().name, "Итого");
    EXPECT_NEAR(rows.back().values[0] - prismoid, dug, 1e-4 * dug);
    EXPECT_NEAR(rows.back().values[2] - prismoid, refilled, 1e-4 * refilled);
}
} // namespace
} // namespace vdscDemoNetworkTest
