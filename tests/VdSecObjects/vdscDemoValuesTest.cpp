// What the host program's demo shows of its sections, against values worked out by hand from
// the demo's data: the ground profile's PVIs every 20 m at
// 151 + 4 sin(s / 190) + 1.5 sin(s / 47 + 1) + 0.002 s, the ground falling 2 % to the right
// of the road, sample lines of 40 m each side every 50 m from 50 to 550, views of the lines from
// 100 to 350 drawn 5 units per metre of offset and 10 per metre of elevation, and the
// ground surface from grid rows every 20 m of the 1860 m road with seven points from -60 to 60.

#include "VdDbSampleLineTestSupport.h"

#include "BandTexts.h"
#include "SectionBandTestSupport.h"
#include "TempFolder.h"

#include "VdDbSampleGroup.h"
#include "VdDbSectionViewBandSet.h"
#include "VdDbSectionViewGroup.h"
#include "VdGeSurface.h"
#include "VdRsSectionViewBand.h"

#include "db/AcDbBlockTableRecord.h"
#include "ge/AcGeBoundBlock2d.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "ge/AcGePoint2d.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vdscDemoValuesTest
{
namespace
{
std::string quoted(const std::string& text)
{
    return "'" + text + "'";
}

// The ground profile at a PVI (every 20 m), and between two by straight grade.
double pviElevation(double station)
{
    return 151.0 + 4.0 * std::sin(station / 190.0) + 1.5 * std::sin(station / 47.0 + 1.0) + station * 0.002;
}
double groundAt(double station)
{
    const double before = std::floor(station / 20.0) * 20.0;
    if (before == station)
        return pviElevation(station);
    return pviElevation(before) + (pviElevation(before + 20.0) - pviElevation(before)) * (station - before) / 20.0;
}

// The window a view takes from elevations lo..hi: down to the multiple of 5 below with one step
// more, up to the multiple of 5 above with one step more (both positive here).
std::pair<double, double> roundedWindow(double lo, double hi)
{
    return {5.0 * (std::trunc(lo / 5.0) - 1.0), 5.0 * (std::trunc(hi / 5.0) + 2.0)};
}

std::vector<AcDbObjectId> modelEntities(AcDbDatabase& db)
{
    AcDbBlockTableRecord* model = nullptr;
    if (acdbOpenObject(model, db.modelSpaceId(), AcDb::kForRead) != Acad::eOk)
        return {};
    const std::vector<AcDbObjectId> ids = model->entityIds();
    model->close();
    return ids;
}

class VdscDemoValues : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_folder = new TempFolder("vd-sections-demo-values");
        const std::filesystem::path out = s_folder->path() / "out";
        const std::string command = "VD_MODULE_DIR=" + quoted(VD_MODULE_DIR) + " VD_REGISTRY_FILE=" +
                                    quoted((s_folder->path() / "registry").string()) + " " +
                                    quoted(VD_HOST_PROGRAM) + " demo " + quoted(out.string()) + " >" +
                                    quoted((s_folder->path() / "log").string()) + " 2>&1";
        s_demoRan = std::system(command.c_str()) == 0;
    }
    static void TearDownTestSuite()
    {
        delete s_folder;
        s_folder = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_demoRan);
        ASSERT_TRUE(acrxLoadModule(L"VdSecObjects10.dbx", false));
        db = std::make_unique<AcDbDatabase>(false, true);
        ASSERT_EQ(db->readDwgFile((out() / "demo.vdw").wstring().c_str()), Acad::eOk);
    }
    void TearDown() override
    {
        db.reset();
        vdhost::unloadAllModules();
    }
    static std::filesystem::path out() { return s_folder->path() / "out"; }

    // The views of the demo's view group, by the station of their lines.
    std::map<double, AcDbObjectId> viewsByStation() const
    {
        std::map<double, AcDbObjectId> views;
        for (const AcDbObjectId& id : modelEntities(*db))
        {
            AcDbObjectPointer<VdDbSectionView> view(id, AcDb::kForRead);
            if (view.openStatus() != Acad::eOk || view->sectionViewGroupId().isNull())
                continue;
            AcDbObjectPointer<VdDbSampleLine> line(view->sampleLineId(), AcDb::kForRead);
            if (line.openStatus() == Acad::eOk)
                views[line->station()] = id;
        }
        return views;
    }

    static TempFolder* s_folder;
    static bool s_demoRan;
    std::unique_ptr<AcDbDatabase> db;
};
TempFolder* VdscDemoValues::s_folder = nullptr;
bool VdscDemoValues::s_demoRan = false;

// The surface's file holds every grid point once: 94 rows (0 to 1860) of 7.
TEST_F(VdscDemoValues, TheSurfaceHoldsEachGridPointOnce)
{
    VdGeSurface surface(L"EG");
    ASSERT_EQ(surface.Init(CString((out() / "surfaces").wstring().c_str())), 1);
    ASSERT_EQ(surface.Open(), 1);
    const VdGeSurfacePoints& points = surface.GetSurfacePoints();
    std::set<std::pair<long long, long long>> seen; // in millimetres
    for (int i = 0; i < points.GetCount(); ++i)
    {
        const AcGePoint3d p = points[i].GetAcGePoint3d();
        EXPECT_TRUE(seen.emplace(std::llround(p.x * 1000.0), std::llround(p.y * 1000.0)).second)
            << "twice: " << p.x << " " << p.y;
    }
    EXPECT_EQ(points.GetCount(), 94 * 7);
}

// Each view's window: the line's 40 m either side and the ground's elevations g + 0.8 (left
// end) down to g - 0.8 (right end), g the ground profile at the line's station, rounded out.
// The corridor's design sections reach below the ground's window at 300 and 350 (their side
// ditches), which only lowers the datum there, by whole steps of 5. The view's name and its
// line's name give the station in hundreds and metres.
TEST_F(VdscDemoValues, ViewWindowsAndStationTexts)
{
    const std::map<double, AcDbObjectId> views = viewsByStation();
    ASSERT_EQ(views.size(), 6u);
    const struct
    {
        double station;
        const wchar_t* lineName;
        const wchar_t* viewName;
        bool groundAlone; // the ground alone sets the window
    } cases[] = {
        {100.0, L"ПК - 001+00.00", L"Окно сечения - 1+00.00", true},
        {150.0, L"ПК - 001+50.00", L"Окно сечения - 1+50.00", true},
        {200.0, L"ПК - 002+00.00", L"Окно сечения - 2+00.00", true},
        {250.0, L"ПК - 002+50.00", L"Окно сечения - 2+50.00", true},
        {300.0, L"ПК - 003+00.00", L"Окно сечения - 3+00.00", false},
        {350.0, L"ПК - 003+50.00", L"Окно сечения - 3+50.00", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.station);
        ASSERT_EQ(views.count(c.station), 1u);
        AcDbObjectPointer<VdDbSectionView> view(views.at(c.station), AcDb::kForRead);
        ASSERT_EQ(view.openStatus(), Acad::eOk);
        const double g = groundAt(c.station);
        const std::pair<double, double> window = roundedWindow(g - 0.8, g + 0.8);
        EXPECT_DOUBLE_EQ(view->leftOffset(), -40.0);
        EXPECT_DOUBLE_EQ(view->rightOffset(), 40.0);
        EXPECT_EQ(view->maximumElevation(), window.second);
        if (c.groundAlone)
        {
            EXPECT_EQ(view->datumElevation(), window.first);
        }
        else
        {
            EXPECT_LT(view->datumElevation(), window.first);
            EXPECT_EQ(std::fmod(window.first - view->datumElevation(), 5.0), 0.0);
        }
        EXPECT_EQ(view->name(), CString(c.viewName));
        AcDbObjectPointer<VdDbSampleLine> line(view->sampleLineId(), AcDb::kForRead);
        ASSERT_EQ(line.openStatus(), Acad::eOk);
        EXPECT_EQ(line->name(), CString(c.lineName));
    }
}

// The ground band under each view is titled and shows the ground's elevation at its points
// from the line's left end to its right end, two decimals, each at its point's offset in the
// view (5 units per metre from the view's origin): g - 0.02 offset, exact to the rounding on
// the road's first tangent (to 200), within a centimetre further on, where the road turns.
TEST_F(VdscDemoValues, GroundBandValues)
{
    const std::map<double, AcDbObjectId> views = viewsByStation();
    ASSERT_EQ(views.size(), 6u);
    for (const auto& [station, id] : views)
    {
        SCOPED_TRACE(station);
        AcDbObjectPointer<VdDbSectionView> view(id, AcDb::kForRead);
        ASSERT_EQ(view.openStatus(), Acad::eOk);
        ASSERT_GE(view->bandSet().bandBottomCount(), 1);
        VdGiWorldDraw recorder;
        int marker = 1;
        AcArray<AcGePoint2d> starts, ends;
        view->bandSet().bandBottomAt(0)->worldDraw(&recorder, marker, starts, ends);
        const SectionBandDrawing drawing = sectionBandRecorded(recorder);
        const double g = groundAt(station);
        const double tolerance = station <= 200.0 ? 0.005 + 1e-9 : 0.015;
        std::vector<double> offsets;
        std::vector<double> values;
        int titles = 0;
        for (const SectionBandText& text : drawing.texts)
        {
            if (text.contents == CString(L"Данные сечения"))
            {
                ++titles;
                continue;
            }
            const std::string digits = text.contents.toUtf8();
            char* end = nullptr;
            values.push_back(std::strtod(digits.c_str(), &end));
            ASSERT_TRUE(end != digits.c_str() && *end == '\0') << digits;
            ASSERT_EQ(digits.size() - digits.find('.'), 3u) << digits; // two decimals
            offsets.push_back((text.location.x - view->position().x) / 5.0);
        }
        EXPECT_EQ(titles, 1);
        ASSERT_GE(offsets.size(), 2u);
        // The values at the section's ends (-40 and 40, the band's end borders) stand just inside
        // the band, less than a text height (2.5 units, half a metre) from the border; each value
        // is the ground's at its own offset.
        EXPECT_GT(offsets.front(), -40.0);
        EXPECT_LT(offsets.front(), -39.5);
        EXPECT_LT(offsets.back(), 40.0);
        EXPECT_GT(offsets.back(), 39.5);
        for (std::size_t i = 0; i < offsets.size(); ++i)
        {
            const double offset = i == 0 ? -40.0 : i + 1 == offsets.size() ? 40.0 : offsets[i];
            EXPECT_NEAR(values[i], g - 0.02 * offset, tolerance) << values[i] << " at " << offset;
        }
        for (std::size_t i = 1; i < offsets.size(); ++i)
            EXPECT_GT(offsets[i], offsets[i - 1]);
    }
}
// Each section view's band as a reader sees it: every elevation (the first and last, at the
// section's ends, on the band's end borders, included) lies whole inside the band, and no line
// the band draws strikes through one.
TEST_F(VdscDemoValues, EveryBandValueLiesInsideItsBand)
{
    const std::map<double, AcDbObjectId> views = viewsByStation();
    ASSERT_EQ(views.size(), 6u);
    for (const auto& [station, id] : views)
    {
        SCOPED_TRACE(station);
        AcDbObjectPointer<VdDbSectionView> view(id, AcDb::kForRead);
        ASSERT_EQ(view.openStatus(), Acad::eOk);
        for (int k = 0; k < view->bandSet().bandBottomCount(); ++k)
        {
            VdRsSectionViewBand* band = view->bandSet().bandBottomAt(k);
            vdhost::GiDisplayList list;
            {
                vdhost::GiDisplayContext context(list);
                context.setDatabase(db.get());
                int marker = 1;
                AcArray<AcGePoint2d> starts, ends;
                band->worldDraw(&context.worldDraw(), marker, starts, ends);
            }
            const AcGeBoundBlock2d box = band->acadBound();
            EXPECT_GT(vdtest::bandTextBoxes(list).size(), 3u);
            for (const std::string& fault : vdtest::bandTextFaults(list, box.minPoint(), box.maxPoint(), 1e-3))
                ADD_FAILURE() << fault;
        }
    }
}
} // namespace
} // namespace vdscDemoValuesTest
