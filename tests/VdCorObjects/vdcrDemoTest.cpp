// The host program's demo with the corridors module: the drawing holds the assembly with its
// six subassemblies and the corridor style branch; the list of design sections along the road
// stands at the design profile's elevations, its sections are crowned on tangents and banked
// into each curve, and its side slopes reach the ground at 1:1.5 in fill and 1:1 in cut; the
// picture is written; the DXF passes ezdxf's strict reader.

#include "TempFolder.h"

#include "VdCr.h"
#include "VdCrStyleManager.h"
#include "VdDbAssembly.h"
#include "VdDbSubassembly.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "rx/AcRxDynamicLinker.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace vdcrDemoTest
{
namespace
{
std::string quoted(const std::string& text)
{
    return "'" + text + "'";
}

struct Point
{
    std::string codes;
    double offset = 0.0, elevation = 0.0;
};

struct Section
{
    double design = 0.0, ground = 0.0;
    std::vector<Point> points;
    const Point* find(const std::string& codes, bool right) const
    {
        for (const Point& p : points)
            if (p.codes == codes && (right ? p.offset > 0.0 : p.offset < 0.0))
                return &p;
        return nullptr;
    }
};

// The list by length along the road.
std::map<double, Section> readList(const std::filesystem::path& file)
{
    std::map<double, Section> sections;
    std::ifstream in(file);
    std::string line;
    Section* current = nullptr;
    while (std::getline(in, line))
    {
        std::istringstream fields(line);
        std::string first;
        if (line.rfind("ПК ", 0) == 0)
        {
            std::getline(fields, first, '\t');
            double length = 0.0;
            Section section;
            fields >> length >> section.design >> section.ground;
            current = &(sections[length] = section);
        }
        else if (current != nullptr && line.rfind("  ", 0) == 0)
        {
            Point point;
            std::getline(fields, point.codes, '\t');
            point.codes = point.codes.substr(2);
            fields >> point.offset >> point.elevation;
            current->points.push_back(point);
        }
    }
    return sections;
}

template <class T> int countOf(AcDbDatabase& db)
{
    AcDbBlockTableRecord* model = nullptr;
    if (acdbOpenObject(model, db.modelSpaceId(), AcDb::kForRead) != Acad::eOk)
        return -1;
    const std::vector<AcDbObjectId> ids = model->entityIds();
    model->close();
    int count = 0;
    for (const AcDbObjectId& id : ids)
    {
        AcDbObjectPointer<T> entity(id, AcDb::kForRead);
        count += entity.openStatus() == Acad::eOk ? 1 : 0;
    }
    return count;
}

TEST(VdcrDemo, TheAssemblyAppliedAlongTheRoad)
{
    const TempFolder folder("vd-corridor-demo");
    const std::filesystem::path out = folder / "out";
    const std::string command = "VD_MODULE_DIR=" + quoted(VD_MODULE_DIR) + " VD_REGISTRY_FILE=" +
                                quoted((folder / "registry").string()) + " " + quoted(VD_HOST_PROGRAM) +
                                " demo " + quoted(out.string()) + " >" + quoted((folder / "log").string()) + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    QImage picture;
    ASSERT_TRUE(picture.load(QString::fromStdString((out / "demo-assembly-sections.png").string()), "PNG"));
    EXPECT_GE(picture.width(), 1600);

    const std::map<double, Section> sections = readList(out / "demo-assembly-sections.txt");
    // Every 100 m of the 1860 m road and the six pictured stations.
    ASSERT_EQ(sections.size(), 19u + 6u);
    // The design profile: 150 at the start, 2 % up to the crest curve about PVI 300 (projection
    // 200, grades +2 % and -2 %), which lies (0.04 x 200) / 8 = 1 m below the PVI at 156.
    EXPECT_NEAR(sections.at(0.0).design, 150.0, 5e-4);
    EXPECT_NEAR(sections.at(100.0).design, 152.0, 5e-4);
    EXPECT_NEAR(sections.at(300.0).design, 155.0, 5e-4);

    for (const auto& [length, section] : sections)
    {
        ASSERT_EQ(section.points.size(), 12u) << length;
        for (const bool right : {false, true})
        {
            // The slope runs from the shoulder's edge to the ground: 1.5 across per metre of
            // fall, 1 per metre of rise.
            const Point* hinge = section.find("Hinge", right);
            const Point* daylight = section.find("Daylight", right);
            const Point* shoulder = section.find("Shoulder", right);
            ASSERT_TRUE(hinge != nullptr && daylight != nullptr && shoulder != nullptr) << length;
            EXPECT_NEAR(hinge->offset, shoulder->offset, 5e-4);
            EXPECT_NEAR(daylight->elevation, section.ground, 5e-4) << length;
            const double rise = daylight->elevation - hinge->elevation;
            const double run = std::fabs(daylight->offset - hinge->offset);
            if (std::fabs(rise) > 0.05)
            {
                EXPECT_NEAR(run / std::fabs(rise), rise < 0.0 ? 1.5 : 1.0, 0.01) << length;
            }
            EXPECT_GT(right ? daylight->offset : -daylight->offset, 0.0);
        }
    }
    // Crowned on the tangents; banked into the left curve (R 600, left side low) and the right
    // one (R 450, right side low) about the axis.
    struct Bank
    {
        double length;
        int low; // -1 left low, +1 right low, 0 both sides fall
    };
    for (const Bank& bank : {Bank{150.0, 0}, Bank{965.0, 0}, Bank{520.0, -1}, Bank{1350.0, 1}})
    {
        const Section& section = sections.at(bank.length);
        const Point* left = section.find("ETW", false);
        const Point* right = section.find("ETW", true);
        ASSERT_TRUE(left != nullptr && right != nullptr);
        const double gradeLeft = (left->elevation - section.design) / std::fabs(left->offset);
        const double gradeRight = (right->elevation - section.design) / std::fabs(right->offset);
        if (bank.low == 0)
        {
            EXPECT_LT(gradeLeft, 0.0) << bank.length;
            EXPECT_LT(gradeRight, 0.0) << bank.length;
        }
        else
        {
            const double low = bank.low < 0 ? gradeLeft : gradeRight;
            EXPECT_LT(low, -0.02) << bank.length;
            EXPECT_NEAR(gradeLeft, -gradeRight, 1e-3) << bank.length;
        }
    }

    const std::string audit = "/usr/bin/python3 -c \"import sys; from ezdxf import recover; d, a = "
                              "recover.readfile(sys.argv[1]); sys.exit(1 if a.errors or a.fixes else 0)\" " +
                              quoted((out / "demo.dxf").string()) + " >/dev/null 2>&1";
    if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0)
    {
        EXPECT_EQ(std::system(audit.c_str()), 0);
    }

    ASSERT_TRUE(acrxLoadModule(L"VdCorObjects10.dbx", false));
    {
        AcDbDatabase db(false, true);
        ASSERT_EQ(db.readDwgFile((out / "demo.vdw").wstring().c_str()), Acad::eOk);
        EXPECT_EQ(countOf<VdDbAssembly>(db), 1);
        EXPECT_EQ(countOf<VdDbSubassembly>(db), 6);
        // The corridor style branch, its standard code style set among it.
        EXPECT_FALSE(VdCrStyleManager().styleStandard(VdCr::kStyleSet, &db).isNull());
    }
    acrxUnloadModule(L"VdCorObjects10.dbx");
}
} // namespace
} // namespace vdcrDemoTest
