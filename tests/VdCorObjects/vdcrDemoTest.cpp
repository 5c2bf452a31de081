// The host program's demo with the corridors module: the drawing holds the assembly with its
// six subassemblies and the corridor style branch; the list of design sections along the road
// stands at the design profile's elevations, its sections are crowned on tangents and banked
// into each curve, and its side slopes reach the ground at 1:1.5 in fill and 1:1 in cut; the
// picture is written; the DXF passes ezdxf's strict reader. The road's corridor data holds one
// interval over the whole road with the assembly and the design profile, and every sample
// line (the sections demo's and the group "Коридор" every 20 m) its design section and its
// ground "EG"; the group's lines draw light grey and thin by a style of their own, the sections
// demo's keep the standard style; the design sections stand at the design profile and their slopes end on the
// ground, which falls 2 % to the right but in the geology demo's hollow.

#include "TempFolder.h"

#include "VdCr.h"
#include "VdCrStyleManager.h"
#include "VdDbAssembly.h"
#include "VdDbCorridorData.h"
#include "VdDbRedSection.h"
#include "VdDbSubassembly.h"
#include "VdRsAppliedAssembly.h"
#include "VdRsCorridorInterval.h"
#include "VdRsCorridorPoint.h"

#include "VdDbAlignment.h"
#include "VdDbCrossSection.h"
#include "VdDbProfile.h"
#include "VdDbSampleGroup.h"
#include "VdDbSampleLine.h"
#include "VdDbSections.h"
#include "VdDbSampleLineStyle.h"
#include "VdDbSectionView.h"
#include "VdRsAlignmentPlan.h"
#include "VdRsDisplayStyle.h"
#include "VdSc.h"
#include "VdScStyleManager.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGeBoundBlock2d.h"
#include "rx/AcRxDynamicLinker.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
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
    // The first point on the side (or at the axis for neither) that carries the code.
    const Point* find(const std::string& code, bool right) const
    {
        for (const Point& p : points)
            if (hasCode(p, code) && (right ? p.offset > 0.0 : p.offset < 0.0))
                return &p;
        return nullptr;
    }
    static std::vector<std::string> codesOf(const Point& p)
    {
        std::vector<std::string> codes;
        std::istringstream split(p.codes);
        for (std::string code; std::getline(split, code, ',');)
            codes.push_back(code.substr(code.find_first_not_of(' ')));
        return codes;
    }
    static bool hasCode(const Point& p, const std::string& code)
    {
        const std::vector<std::string> codes = codesOf(p);
        return std::find(codes.begin(), codes.end(), code) != codes.end();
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

// One demo run, shared by the cases that read its outputs.
class VdcrDemo : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_folder = std::make_unique<TempFolder>("vd-corridor-demo");
        const std::string command = "VD_MODULE_DIR=" + quoted(VD_MODULE_DIR) + " VD_REGISTRY_FILE=" +
                                    quoted((*s_folder / "registry").string()) + " " + quoted(VD_HOST_PROGRAM) +
                                    " demo " + quoted(out().string()) + " >" +
                                    quoted((*s_folder / "log").string()) + " 2>&1";
        s_status = std::system(command.c_str());
    }
    static void TearDownTestSuite() { s_folder.reset(); }

    static std::filesystem::path out() { return *s_folder / "out"; }

    static inline std::unique_ptr<TempFolder> s_folder;
    static inline int s_status = -1;
};

// The first entity of the class in model space, or the null id.
template <class T> AcDbObjectId firstOf(AcDbDatabase& db)
{
    AcDbBlockTableRecord* model = nullptr;
    if (acdbOpenObject(model, db.modelSpaceId(), AcDb::kForRead) != Acad::eOk)
        return AcDbObjectId::kNull;
    const std::vector<AcDbObjectId> ids = model->entityIds();
    model->close();
    for (const AcDbObjectId& id : ids)
    {
        AcDbObjectPointer<T> entity(id, AcDb::kForRead);
        if (entity.openStatus() == Acad::eOk)
            return id;
    }
    return AcDbObjectId::kNull;
}

// The elevation of the (offset, elevation) chain at the offset, by straight lines between its
// points; none (false) outside it.
bool chainAt(const AcGePoint2dArray& chain, double offset, double& elevation)
{
    for (int i = 0; i + 1 < chain.length(); ++i)
        if (chain[i].x <= offset && offset <= chain[i + 1].x && chain[i + 1].x > chain[i].x)
        {
            const double t = (offset - chain[i].x) / (chain[i + 1].x - chain[i].x);
            elevation = chain[i].y + t * (chain[i + 1].y - chain[i].y);
            return true;
        }
    return false;
}

TEST_F(VdcrDemo, TheAssemblyAppliedAlongTheRoad)
{
    ASSERT_EQ(s_status, 0) << readFileBytes(*s_folder / "log");
    const std::filesystem::path out = VdcrDemo::out();
    QImage picture;
    ASSERT_TRUE(picture.load(QString::fromStdString((out / "demo-assembly-sections.png").string()), "PNG"));
    EXPECT_GE(picture.width(), 1600);

    const std::map<double, Section> sections = readList(out / "demo-assembly-sections.txt");
    // Every 100 m of the 1860 m road, its end and the six pictured stations.
    ASSERT_EQ(sections.size(), 19u + 1u + 6u);
    EXPECT_EQ(sections.rbegin()->first, 1860.0);
    // The design profile: 150 at the start, 2 % up to the crest curve about PVI 300 (projection
    // 200, grades +2 % and -2 %), which lies (0.04 x 200) / 8 = 1 m below the PVI at 156.
    EXPECT_NEAR(sections.at(0.0).design, 150.0, 5e-4);
    EXPECT_NEAR(sections.at(100.0).design, 152.0, 5e-4);
    EXPECT_NEAR(sections.at(300.0).design, 155.0, 5e-4);

    for (const auto& [length, section] : sections)
    {
        // One line per place: the daylight, the shoulder's edge (the slope's hinge), the edge of
        // the lane (its lane's and its shoulder's) either side, and the crown the two lanes
        // share; each code once per point.
        ASSERT_EQ(section.points.size(), 7u) << length;
        for (const Point& p : section.points)
        {
            std::vector<std::string> codes = Section::codesOf(p);
            std::sort(codes.begin(), codes.end());
            EXPECT_EQ(std::adjacent_find(codes.begin(), codes.end()), codes.end()) << length << " " << p.codes;
        }
        EXPECT_EQ(std::count_if(section.points.begin(), section.points.end(),
                                [](const Point& p) { return Section::hasCode(p, "Crown"); }),
                  1)
            << length;
        for (const bool right : {false, true})
        {
            // The slope runs from the shoulder's edge to the ground: 1.5 across per metre of
            // fall, 1 per metre of rise.
            const Point* hinge = section.find("Hinge", right);
            const Point* daylight = section.find("Daylight", right);
            const Point* shoulder = section.find("Shoulder", right);
            ASSERT_TRUE(hinge != nullptr && daylight != nullptr && shoulder != nullptr) << length;
            EXPECT_EQ(hinge, shoulder);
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

        // The list holds what the drawing holds: at every listed station where a sample line
        // stands (every 100 m and the road's end), its points are the points of that line's
        // design section (cut against the ground "EG"), one per place, and its ground is the
        // line's ground section at the axis.
        AcDbObjectIdArray lines;
        {
            AcDbObjectPointer<VdDbAlignment> road(firstOf<VdDbAlignment>(db), AcDb::kForRead);
            ASSERT_EQ(road.openStatus(), Acad::eOk);
            road->lineGetObjectIdArray(lines);
        }
        int compared = 0;
        for (const AcDbObjectId& lineId : lines)
        {
            AcDbObjectPointer<VdDbSampleLine> line(lineId, AcDb::kForRead);
            ASSERT_EQ(line.openStatus(), Acad::eOk);
            const auto listed = sections.find(line->station());
            if (listed == sections.end())
                continue;
            SCOPED_TRACE(line->station());
            AcGePoint2dArray ground;
            {
                VdDbCrossSection* section = line->section(L"EG", AcDb::kForRead);
                ASSERT_NE(section, nullptr);
                section->polyline(ground, 0);
                section->close();
            }
            double axis = 0.0;
            ASSERT_TRUE(chainAt(ground, 0.0, axis));
            EXPECT_NEAR(listed->second.ground, axis, 5e-4);
            AcDbObjectPointer<VdDbRedSection> red(line->redSectionId(), AcDb::kForRead);
            ASSERT_EQ(red.openStatus(), Acad::eOk);
            AcArray<VdRsCorridorPoint*> points;
            red->appliedAssembly().getPoints(points);
            std::vector<std::pair<double, double>> places;
            for (const VdRsCorridorPoint* point : points)
            {
                const std::pair<double, double> place(point->offset(), red->originPoint().z + point->elevation());
                if (std::none_of(places.begin(), places.end(), [&](const auto& p) {
                        return std::fabs(p.first - place.first) < 1e-9 && std::fabs(p.second - place.second) < 1e-9;
                    }))
                    places.push_back(place);
            }
            std::sort(places.begin(), places.end());
            ASSERT_EQ(places.size(), listed->second.points.size());
            for (std::size_t i = 0; i < places.size(); ++i)
            {
                EXPECT_NEAR(listed->second.points[i].offset, places[i].first, 5e-4) << i;
                EXPECT_NEAR(listed->second.points[i].elevation, places[i].second, 5e-4) << i;
            }
            ++compared;
        }
        // 0 to 18+00 every 100 m and the end, 5+20 of the pictured ones (the group's lines, every
        // 20 m), and 1+00 to 5+00 and 1+50 once more (the sections demo's lines, every 50 m).
        EXPECT_EQ(compared, 19 + 1 + 1 + 5 + 1);
    }
    acrxUnloadModule(L"VdCorObjects10.dbx");
}

TEST_F(VdcrDemo, TheCorridorLaysADesignSectionAtEverySampleLine)
{
    ASSERT_EQ(s_status, 0) << readFileBytes(*s_folder / "log");
    QImage picture;
    ASSERT_TRUE(picture.load(QString::fromStdString((out() / "demo-corridor-section.png").string()), "PNG"));
    EXPECT_GE(picture.width(), 1600);

    ASSERT_TRUE(acrxLoadModule(L"VdCorObjects10.dbx", false));
    {
        AcDbDatabase db(false, true);
        ASSERT_EQ(db.readDwgFile((out() / "demo.vdw").wstring().c_str()), Acad::eOk);
        const AcDbObjectId assemblyId = firstOf<VdDbAssembly>(db);
        AcDbObjectId dataId, sectionsId, designId;
        double end = 0.0;
        AcDbObjectIdArray lines;
        {
            // The drawing's one alignment, the road.
            AcDbObjectPointer<VdDbAlignment> road(firstOf<VdDbAlignment>(db), AcDb::kForRead);
            ASSERT_EQ(road.openStatus(), Acad::eOk);
            dataId = road->idCorridorData();
            sectionsId = road->sectionsId();
            end = road->plan().endStation();
            road->lineGetObjectIdArray(lines);
        }
        EXPECT_NEAR(end, 1860.0, 1e-6);
        {
            AcDbObjectPointer<VdDbCorridorData> open(dataId, AcDb::kForRead);
            ASSERT_EQ(open.openStatus(), Acad::eOk);
            const VdDbCorridorData* data = open.object();
            ASSERT_EQ(data->intervalCount(), 1);
            const VdRsCorridorInterval* interval = data->intervalAt(0);
            EXPECT_EQ(interval->stationStart(), 0.0);
            EXPECT_EQ(interval->stationEnd(), end);
            EXPECT_EQ(interval->assemblyId(), assemblyId);
            designId = data->profileId();
            AcDbObjectPointer<VdDbProfile> design(designId, AcDb::kForRead);
            ASSERT_EQ(design.openStatus(), Acad::eOk);
            EXPECT_EQ(design->profileNumber(), 1);
        }

        // The group "Коридор": a line every 20 m from the road's start to its end, each in the
        // group's own style.
        std::vector<double> corridorStations;
        AcDbObjectId corridorStyle;
        {
            AcDbObjectPointer<VdDbSections> container(sectionsId, AcDb::kForRead);
            ASSERT_EQ(container.openStatus(), Acad::eOk);
            for (int i = 0; i < container->groupCount(); ++i)
            {
                AcDbObjectPointer<VdDbSampleGroup> group(container->groupAt(i), AcDb::kForRead);
                if (group.openStatus() != Acad::eOk || group->name() != L"Коридор")
                    continue;
                for (int k = 0; k < group->lineCount(); ++k)
                {
                    AcDbObjectPointer<VdDbSampleLine> line(group->lineAt(k), AcDb::kForRead);
                    ASSERT_EQ(line.openStatus(), Acad::eOk);
                    corridorStations.push_back(line->station());
                    if (k == 0)
                        corridorStyle = line->styleId();
                    EXPECT_EQ(line->styleId(), corridorStyle) << line->station();
                }
            }
        }
        ASSERT_EQ(corridorStations.size(), 94u);
        for (std::size_t k = 0; k < corridorStations.size(); ++k)
            EXPECT_NEAR(corridorStations[k], 20.0 * static_cast<double>(k), 1e-9);
        // Beside the sections demo's eleven.
        EXPECT_EQ(lines.length(), 94 + 11);
        // The group's style draws its line in plan light grey and thin; the sections demo's lines
        // keep the standard style, whose line is the layer's.
        const AcDbObjectId standardStyle = VdScStyleManager::styleStandard(VdSc::kStyleLineObject, &db);
        ASSERT_FALSE(standardStyle.isNull());
        ASSERT_NE(corridorStyle, standardStyle);
        {
            AcDbObjectPointer<VdDbSampleLineStyle> style(corridorStyle, AcDb::kForRead);
            ASSERT_EQ(style.openStatus(), Acad::eOk);
            const VdRsDisplayStyle* line = style->displayStyle2dAt(0);
            EXPECT_TRUE(line->visible());
            const AcCmColor color = line->color();
            ASSERT_TRUE(color.isByColor());
            for (const Adesk::UInt8 channel : {color.red(), color.green(), color.blue()})
                EXPECT_EQ(channel, color.red());
            EXPECT_GE(color.red(), 160);
            EXPECT_LT(color.red(), 255);
            EXPECT_GE(line->lineWeight(), AcDb::kLnWt000);
            EXPECT_LE(line->lineWeight(), AcDb::kLnWt013);
        }
        int standardLines = 0;
        for (const AcDbObjectId& lineId : lines)
        {
            AcDbObjectPointer<VdDbSampleLine> line(lineId, AcDb::kForRead);
            ASSERT_EQ(line.openStatus(), Acad::eOk);
            standardLines += line->styleId() == standardStyle ? 1 : 0;
        }
        EXPECT_EQ(standardLines, 11);

        AcDbObjectPointer<VdDbProfile> design(designId, AcDb::kForRead);
        ASSERT_EQ(design.openStatus(), Acad::eOk);
        int daylights = 0;
        for (const AcDbObjectId& lineId : lines)
        {
            AcDbObjectPointer<VdDbSampleLine> line(lineId, AcDb::kForRead);
            ASSERT_EQ(line.openStatus(), Acad::eOk);
            const double station = line->station();
            SCOPED_TRACE(station);
            AcGePoint2dArray ground;
            {
                VdDbCrossSection* section = line->section(L"EG", AcDb::kForRead);
                ASSERT_NE(section, nullptr);
                section->polyline(ground, 0);
                section->close();
            }
            // The ground falls 2 % to the right (positive offsets) about its level at the axis,
            // but for the geology demo's hollow at 2+20, 20 and 40 m right, 1.8 m deep.
            double axis = 0.0;
            ASSERT_TRUE(chainAt(ground, 0.0, axis));
            ASSERT_GE(ground.length(), 2);
            for (const AcGePoint2d& p : ground)
            {
                const double plane = axis - 0.02 * p.x;
                if (station == 220.0 && (p.x == 20.0 || p.x == 40.0))
                    EXPECT_NEAR(p.y, plane - 1.8, 0.02) << p.x;
                else if (station == 220.0 && p.x > 0.0)
                    EXPECT_LT(p.y, plane + 0.02) << p.x;
                else
                    EXPECT_NEAR(p.y, plane, 0.02) << p.x;
            }

            AcDbObjectPointer<VdDbRedSection> open(line->redSectionId(), AcDb::kForRead);
            ASSERT_EQ(open.openStatus(), Acad::eOk);
            const VdDbRedSection* section = open.object();
            EXPECT_EQ(section->sampleLineId(), lineId);
            EXPECT_EQ(section->assemblyId(), assemblyId);
            const double origin = section->originPoint().z;
            EXPECT_NEAR(origin, design->elevationAt(station), 1e-6);
            // Each slope ends on the ground.
            AcArray<VdRsCorridorPoint*> points;
            section->appliedAssembly().getPoints(points);
            for (const VdRsCorridorPoint* point : points)
                for (int i = 0; i < point->codesCount(); ++i)
                    if (point->codeAt(i) == L"Daylight")
                    {
                        double height = 0.0;
                        ASSERT_TRUE(chainAt(ground, point->offset(), height)) << point->offset();
                        EXPECT_NEAR(origin + point->elevation(), height, 1e-3) << point->offset();
                        ++daylights;
                    }
        }
        EXPECT_EQ(daylights, 2 * (94 + 11));

        // The pictured view of the line at 11+20, clear of everything else drawn but the
        // sections that draw into it.
        AcDbObjectIdArray views, inView;
        for (const AcDbObjectId& lineId : lines)
        {
            AcDbObjectPointer<VdDbSampleLine> line(lineId, AcDb::kForRead);
            ASSERT_EQ(line.openStatus(), Acad::eOk);
            if (line->station() != 1100.0)
                continue;
            line->viewGetObjectIdArray(views);
            line->sectionGetObjectIdArray(inView);
            inView.append(line->redSectionId());
            if (!views.isEmpty())
                break;
        }
        ASSERT_EQ(views.length(), 1);
        AcDbObjectPointer<VdDbSectionView> view(views[0], AcDb::kForRead);
        ASSERT_EQ(view.openStatus(), Acad::eOk);
        const AcGeBoundBlock2d full = view->acadBoundFull();
        AcDbBlockTableRecord* model = nullptr;
        ASSERT_EQ(acdbOpenObject(model, db.modelSpaceId(), AcDb::kForRead), Acad::eOk);
        const std::vector<AcDbObjectId> drawn = model->entityIds();
        model->close();
        for (const AcDbObjectId& id : drawn)
        {
            AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
            AcDbExtents box;
            if (id == views[0] || inView.contains(id) || entity.openStatus() != Acad::eOk ||
                entity->getGeomExtents(box) != Acad::eOk)
                continue;
            const bool apart = box.maxPoint().x <= full.minPoint().x || full.maxPoint().x <= box.minPoint().x ||
                               box.maxPoint().y <= full.minPoint().y || full.maxPoint().y <= box.minPoint().y;
            EXPECT_TRUE(apart) << entity->isA()->name();
        }
    }
    acrxUnloadModule(L"VdCorObjects10.dbx");
}
} // namespace
} // namespace vdcrDemoTest
