// The host program's demo with the geology module: four boreholes stand 20 m right of the road
// at 1+00, 2+00, 2+20 and 3+00, their mouths on the sections demo's terrain "EG" (the road's
// ground profile less the cross fall of 2 % over 20 m; the fourth in a hollow 1.8 m deeper),
// each of three layers with a sample of each kind, the water level in the first two and probing
// readings in the second; the fourth meets no topsoil and a lens that no other borehole meets;
// the road's extended data lists them in station order; the view of the second borehole holds
// the element, consistency, sample, water level and graph columns and overlaps nothing else of
// the drawing; its picture demo-borehole.png shows the hatched layers on white. A geology
// sample line runs through the four; its extended data names "EG"; the geological section
// along it is built over a ground line that meets every mouth, the topsoil (which the fourth
// borehole does not log) pinching out on both sides of the hollow and thinning to the surface;
// its view, clear of the rest, carries a band of mouth elevations and one of distances, and
// demo-geology.png shows it.

#include "BandTexts.h"
#include "TempFolder.h"

#include "VdDbAlignment.h"
#include "VdDbGeologyBorehole.h"
#include "VdDbGeologyBoreholeView.h"
#include "VdDbGeologyBoreholeViewColumnSet.h"
#include "VdDbGeologyClassGround.h"
#include "VdDbGeologyElement.h"
#include "VdDbGeologyExtendedData.h"
#include "VdDbGeologySampleLine.h"
#include "VdDbGeologySection.h"
#include "VdDbGeologySectionView.h"
#include "VdDbGeologySectionViewBandSet.h"
#include "VdDbGeologySectionViewBandStyleSection.h"
#include "VdDbProfile.h"
#include "VdDbStyleEntity.h"
#include "VdRsAlignmentPlan.h"
#include "VdRsGeologyBoreholeAquifer.h"
#include "VdRsGeologyBoreholeElement.h"
#include "VdRsGeologyBoreholeProbe.h"
#include "VdRsGeologyBoreholeViewColumn.h"
#include "VdRsGeologySectionBorder.h"
#include "VdRsGeologySectionPoint.h"
#include "VdRsGeologySectionStratum.h"
#include "VdRsGeologySectionViewBand.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbObjectPointer.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "gi/GiPrimitive.h"
#include "ge/AcGeBoundBlock2d.h"
#include "ge/AcGePoint2d.h"
#include "rx/AcRxDynamicLinker.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vdgoDemoTest
{
namespace
{
std::string quoted(const std::string& text)
{
    return "'" + text + "'";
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

template <class T> std::vector<AcDbObjectId> entitiesOf(AcDbDatabase& db)
{
    std::vector<AcDbObjectId> result;
    for (const AcDbObjectId& id : modelEntities(db))
    {
        AcDbObjectPointer<T> entity(id, AcDb::kForRead);
        if (entity.openStatus() == Acad::eOk)
            result.push_back(id);
    }
    return result;
}

bool overlaps(const AcDbExtents& a, const AcDbExtents& b)
{
    return a.minPoint().x < b.maxPoint().x && b.minPoint().x < a.maxPoint().x && a.minPoint().y < b.maxPoint().y &&
           b.minPoint().y < a.maxPoint().y;
}

class VdgoDemo : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_folder = std::make_unique<TempFolder>("vd-geology-demo");
        const std::filesystem::path out = *s_folder / "out";
        const std::string command = "VD_MODULE_DIR=" + quoted(VD_MODULE_DIR) + " VD_REGISTRY_FILE=" +
                                    quoted((*s_folder / "registry").string()) + " " + quoted(VD_HOST_PROGRAM) +
                                    " demo " + quoted(out.string()) + " >" + quoted((*s_folder / "log").string()) +
                                    " 2>&1";
        s_status = std::system(command.c_str());
    }
    static void TearDownTestSuite() { s_folder.reset(); }

    static std::filesystem::path out() { return *s_folder / "out"; }

    static inline std::unique_ptr<TempFolder> s_folder;
    static inline int s_status = -1;
};

TEST_F(VdgoDemo, BoreholesBesideTheRoadAndTheirView)
{
    ASSERT_EQ(s_status, 0) << readFileBytes(*s_folder / "log");
    EXPECT_NE(readFileBytes(*s_folder / "log").find("demo-borehole.png (the borehole view"), std::string::npos);
    ASSERT_TRUE(acrxLoadModule(L"VdGeoObjects10.dbx", false));
    {
        AcDbDatabase db(false, true);
        ASSERT_EQ(db.readDwgFile((out() / "demo.vdw").wstring().c_str()), Acad::eOk);

        const std::vector<AcDbObjectId> alignments = entitiesOf<VdDbAlignment>(db);
        ASSERT_EQ(alignments.size(), 1u);
        AcDbObjectPointer<VdDbAlignment> road(alignments[0], AcDb::kForRead);
        ASSERT_EQ(road.openStatus(), Acad::eOk);
        AcDbObjectId groundId;
        for (const AcDbObjectId& id : entitiesOf<VdDbProfile>(db))
        {
            AcDbObjectPointer<VdDbProfile> profile(id, AcDb::kForRead);
            if (profile->profileNumber() == 2)
                groundId = id;
        }
        AcDbObjectPointer<VdDbProfile> ground(groundId, AcDb::kForRead);
        ASSERT_EQ(ground.openStatus(), Acad::eOk);

        // By name, in station order: the fourth, С-4, stands at 2+20 in the hollow.
        std::map<std::wstring, AcDbObjectId> boreholes;
        for (const AcDbObjectId& id : entitiesOf<VdDbGeologyBorehole>(db))
        {
            AcDbObjectPointer<VdDbGeologyBorehole> borehole(id, AcDb::kForRead);
            boreholes[std::wstring(static_cast<const wchar_t*>(borehole->name()))] = id;
        }
        ASSERT_EQ(boreholes.size(), 4u);
        struct Expected
        {
            const wchar_t* name;
            double station;
            double hollow; // metres the terrain is lowered at the mouth
            int aquifers;
            bool probing;
        };
        const Expected expected[4] = {{L"С-1", 100.0, 0.0, 1, false},
                                      {L"С-2", 200.0, 0.0, 1, true},
                                      {L"С-4", 220.0, 1.8, 0, false},
                                      {L"С-3", 300.0, 0.0, 0, false}};
        std::vector<AcDbObjectId> ordered;
        for (int i = 0; i < 4; ++i)
        {
            SCOPED_TRACE(i);
            ASSERT_EQ(boreholes.count(expected[i].name), 1u);
            AcDbObjectPointer<VdDbGeologyBorehole> borehole(boreholes[expected[i].name], AcDb::kForRead);
            ordered.push_back(borehole->objectId());
            const double station = expected[i].station;
            // 20 m from the centre line, on the right: the offset of the plan point.
            const AcGePoint3d at = borehole->position();
            const AcGePoint2d centre = road->plan().pointLocation(station, 0.0);
            const AcGePoint2d right = road->plan().pointLocation(station, 20.0);
            EXPECT_NEAR(AcGePoint2d(at.x, at.y).distanceTo(centre), 20.0, 1e-6);
            EXPECT_NEAR(AcGePoint2d(at.x, at.y).distanceTo(right), 0.0, 1e-6);
            // On the terrain: the ground profile less the cross fall (2 % over 20 m to the
            // right), less the hollow.
            EXPECT_NEAR(borehole->elevation(), ground->elevationAt(station) - 0.4 - expected[i].hollow, 1e-9);
            EXPECT_FALSE(borehole->styleId().isNull());
            EXPECT_FALSE(borehole->labelStyleId().isNull());

            ASSERT_EQ(borehole->elementCount(), 3);
            std::set<AcDbObjectId> elements;
            for (int k = 0; k < 3; ++k)
                elements.insert(borehole->elementAt(k)->elementId());
            EXPECT_EQ(elements.size(), 3u);
            // Every sample lies within the borehole; one of each kind.
            std::set<int> kinds;
            for (int k = 0; k < borehole->probeCount(); ++k)
            {
                kinds.insert(borehole->probeAt(k)->probeType());
                EXPECT_GT(borehole->probeAt(k)->depth(), 0.0);
                EXPECT_LT(borehole->probeAt(k)->depth(), borehole->depth());
            }
            EXPECT_EQ(kinds, (std::set<int>{VdGo::kProbeDisturbed, VdGo::kProbeUndisturbed, VdGo::kProbeWater}));
            EXPECT_EQ(borehole->aquiferCount(), expected[i].aquifers);
            EXPECT_EQ(borehole->resistanceCount() > 0, expected[i].probing);

            // The road's extended data and the sample line's list the four in station order.
            const AcDbObjectIdArray lists = borehole->extendedDataArray();
            ASSERT_EQ(lists.length(), 2);
            std::set<int> types;
            for (const AcDbObjectId& list : lists)
            {
                AcDbObjectPointer<VdDbGeologyExtendedData> data(list, AcDb::kForRead);
                ASSERT_EQ(data.openStatus(), Acad::eOk);
                types.insert(data->sampleObjectType());
                ASSERT_EQ(data->boreholeCount(), 4);
                EXPECT_EQ(data->boreholeId(i), borehole->objectId());
                if (data->sampleObjectType() == VdDbGeologyExtendedData::kSampleObjectAlignment)
                {
                    EXPECT_EQ(data->sampleObjectId(), road->objectId());
                    EXPECT_NEAR(data->boreholeStation(i), station, 1e-6);
                }
            }
            EXPECT_EQ(types, (std::set<int>{VdDbGeologyExtendedData::kSampleObjectGeologySampleLine,
                                            VdDbGeologyExtendedData::kSampleObjectAlignment}));
        }

        // The layers' soil classes hatch with the host's patterns.
        {
            AcDbObjectPointer<VdDbGeologyBorehole> first(ordered[0], AcDb::kForRead);
            std::set<std::wstring> patterns;
            for (int k = 0; k < first->elementCount(); ++k)
            {
                AcDbObjectPointer<VdDbGeologyElement> element(first->elementAt(k)->elementId(), AcDb::kForRead);
                ASSERT_EQ(element.openStatus(), Acad::eOk);
                AcDbObjectPointer<VdDbGeologyClassGround> soil(element->groundMain(), AcDb::kForRead);
                ASSERT_EQ(soil.openStatus(), Acad::eOk);
                patterns.insert(static_cast<const wchar_t*>(soil->hatchMainName()));
            }
            EXPECT_EQ(patterns, (std::set<std::wstring>{L"ANSI31", L"CROSS"}));
        }

        // One view, of С-2, its columns in order, clear of everything else drawn.
        const std::vector<AcDbObjectId> views = entitiesOf<VdDbGeologyBoreholeView>(db);
        ASSERT_EQ(views.size(), 1u);
        AcDbObjectPointer<VdDbGeologyBoreholeView> view(views[0], AcDb::kForRead);
        EXPECT_EQ(view->boreholeId(), ordered[1]);
        using Column = VdRsGeologyBoreholeViewColumn;
        std::vector<int> types;
        for (int k = 0; k < view->columnSet().count(); ++k)
            types.push_back(view->columnSet().at(k)->type());
        EXPECT_EQ(types, (std::vector<int>{Column::kElement, Column::kConsistency, Column::kProbe, Column::kAquifer,
                                           Column::kGraph}));
        AcDbExtents viewBox;
        ASSERT_EQ(view->getGeomExtents(viewBox), Acad::eOk);
        for (const AcDbObjectId& id : modelEntities(db))
        {
            AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
            AcDbExtents box;
            if (id == views[0] || entity.openStatus() != Acad::eOk || entity->getGeomExtents(box) != Acad::eOk)
                continue;
            EXPECT_FALSE(overlaps(viewBox, box)) << entity->isA()->name();
        }
    }

    // The picture: white about the view, the layers hatched in their soils' orange (ACI 30)
    // and the samples marked in red.
    QImage picture;
    ASSERT_TRUE(picture.load(QString::fromStdString((out() / "demo-borehole.png").string()), "PNG"));
    EXPECT_GE(picture.width(), 1000);
    EXPECT_EQ(picture.pixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(picture.pixel(picture.width() - 1, picture.height() - 1), 0xFFFFFFFFu);
    long orange = 0, red = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
        {
            const QRgb p = picture.pixel(x, y);
            orange += qRed(p) > 200 && qGreen(p) > 90 && qGreen(p) < 170 && qBlue(p) < 80 ? 1 : 0;
            red += qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60 ? 1 : 0;
        }
    EXPECT_GT(orange, 2000);
    EXPECT_GT(red, 20);
}
// The ground line's elevation at the station (linear between its points), or -1e20 off it.
double groundAt(const AcGePoint2dArray& line, double station)
{
    for (int i = 1; i < line.length(); ++i)
        if (line[i - 1].x <= station && station <= line[i].x && line[i].x > line[i - 1].x)
            return line[i - 1].y + (line[i].y - line[i - 1].y) * (station - line[i - 1].x) / (line[i].x - line[i - 1].x);
    return -1e20;
}

// The stations that a border reaches, lowest and highest.
void borderSpan(const VdRsGeologySectionBorder& border, double& from, double& to)
{
    from = 1e20;
    to = -1e20;
    for (int p = 0; p < border.pointCount(); ++p)
    {
        from = std::min(from, border.pointAt(p)->position().x);
        to = std::max(to, border.pointAt(p)->position().x);
    }
}

// The value as the bands show it: two decimals.
std::wstring twoDecimals(double value)
{
    return QString::number(value, 'f', 2).toStdWString();
}

std::wstring nameOf(const AcDbObjectId& id)
{
    AcDbObjectPointer<VdDbStyleEntity> entity(id, AcDb::kForRead);
    return entity.openStatus() == Acad::eOk ? std::wstring(static_cast<const wchar_t*>(entity->name())) : L"";
}

TEST_F(VdgoDemo, GeologicalSectionThroughTheFourBoreholes)
{
    ASSERT_EQ(s_status, 0) << readFileBytes(*s_folder / "log");
    EXPECT_NE(readFileBytes(*s_folder / "log").find("demo-geology.png (the geological section view"),
              std::string::npos);
    ASSERT_TRUE(acrxLoadModule(L"VdGeoObjects10.dbx", false));
    std::vector<std::wstring> distances;
    {
        AcDbDatabase db(false, true);
        ASSERT_EQ(db.readDwgFile((out() / "demo.vdw").wstring().c_str()), Acad::eOk);

        // The sample line runs through the four boreholes in station order; its extended
        // data names the terrain.
        const std::vector<AcDbObjectId> lines = entitiesOf<VdDbGeologySampleLine>(db);
        ASSERT_EQ(lines.size(), 1u);
        AcDbObjectPointer<VdDbGeologySampleLine> line(lines[0], AcDb::kForRead);
        AcDbObjectPointer<VdDbGeologyExtendedData> data(line->geologyExtendedDataId(), AcDb::kForRead);
        ASSERT_EQ(data.openStatus(), Acad::eOk);
        EXPECT_EQ(data->sampleObjectType(), VdDbGeologyExtendedData::kSampleObjectGeologySampleLine);
        EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(data->surfaceName())), L"EG");
        ASSERT_EQ(data->boreholeCount(), 4);
        ASSERT_EQ(line->vertexCount(), 4);
        std::vector<double> stations;
        std::vector<double> mouths;
        const wchar_t* const names[4] = {L"С-1", L"С-2", L"С-4", L"С-3"};
        for (int i = 0; i < 4; ++i)
        {
            AcDbObjectPointer<VdDbGeologyBorehole> borehole(data->boreholeId(i), AcDb::kForRead);
            ASSERT_EQ(borehole.openStatus(), Acad::eOk);
            EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(borehole->name())), names[i]);
            const AcGePoint3d at = borehole->position();
            AcGePoint2d vertex;
            ASSERT_EQ(line->polyline().getPointAt(static_cast<unsigned int>(i), vertex), Acad::eOk);
            EXPECT_NEAR(vertex.distanceTo(AcGePoint2d(at.x, at.y)), 0.0, 1e-9);
            stations.push_back(line->stationOffset(AcGePoint2d(at.x, at.y)).x);
            mouths.push_back(borehole->elevation());
        }
        EXPECT_NEAR(stations[0], 0.0, 1e-9);

        // The section: built over the terrain's ground line, which meets every mouth and dips
        // at the hollow below both neighbours.
        const std::vector<AcDbObjectId> sections = entitiesOf<VdDbGeologySection>(db);
        ASSERT_EQ(sections.size(), 1u);
        AcDbObjectPointer<VdDbGeologySection> section(sections[0], AcDb::kForRead);
        EXPECT_EQ(section->geologyExtendedDataId(), data->objectId());
        EXPECT_EQ(section->isCorrect(), 1);
        const AcGePoint2dArray top = section->topLine();
        for (int i = 0; i < 4; ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_NEAR(groundAt(top, stations[i]), mouths[i], 1e-6);
        }
        EXPECT_LT(mouths[2], groundAt(top, stations[2] - 15.0) - 0.5);
        EXPECT_LT(mouths[2], mouths[3] - 0.5);

        // Its strata: the four elements; the lens only about the fourth borehole, between
        // its neighbours; the topsoil, pinched out about the hollow, on both sides of it.
        std::map<std::wstring, std::vector<const VdRsGeologySectionStratum*>> strata;
        for (int k = 0; k < section->stratumCount(VdGo::kSectionDrawModeMain); ++k)
        {
            const VdRsGeologySectionStratum* stratum = section->stratumAt(k, VdGo::kSectionDrawModeMain);
            strata[nameOf(stratum->elementId())].push_back(stratum);
        }
        for (const wchar_t* element : {L"ИГЭ-1 Суглинок", L"ИГЭ-2 Песок", L"ИГЭ-3 Глина", L"ИГЭ-4 Супесь"})
            EXPECT_EQ(strata.count(element), 1u) << QString::fromWCharArray(element).toStdString();
        // Each piece (border) of a stratum: the lens lies between the fourth borehole's
        // neighbours; the topsoil's pieces stop short of the fourth borehole, one reaching the
        // first, one the last.
        bool left = false, right = false;
        for (const auto& [element, pieces] : strata)
            for (const VdRsGeologySectionStratum* stratum : pieces)
                for (int b = 0; b < stratum->borderCount(); ++b)
                {
                    double from = 0.0, to = 0.0;
                    borderSpan(*stratum->borderAt(b), from, to);
                    if (element == L"ИГЭ-4 Супесь")
                    {
                        EXPECT_GT(from, stations[1]);
                        EXPECT_LT(to, stations[3]);
                    }
                    if (element != L"ИГЭ-1 Суглинок")
                        continue;
                    EXPECT_TRUE(to < stations[2] || from > stations[2]) << from << " " << to;
                    left = left || from <= stations[0] + 1e-6;
                    right = right || to >= stations[3] - 1e-6;
                }
        EXPECT_TRUE(left);
        EXPECT_TRUE(right);

        // The view: of the section, listed by the line, its window about the section, the
        // standard style, a band of mouth elevations and one of distances below the frame.
        const std::vector<AcDbObjectId> views = entitiesOf<VdDbGeologySectionView>(db);
        ASSERT_EQ(views.size(), 1u);
        AcDbObjectPointer<VdDbGeologySectionView> view(views[0], AcDb::kForRead);
        EXPECT_EQ(view->sectionId(), section->objectId());
        EXPECT_EQ(view->sampleLineId(), line->objectId());
        AcDbObjectIdArray listed;
        line->viewGetObjectIdArray(listed);
        EXPECT_EQ(listed.length(), 1);
        EXPECT_TRUE(listed.contains(view->objectId()));
        EXPECT_FALSE(view->styleId().isNull());
        EXPECT_NEAR(view->startStation(), 0.0, 1e-9);
        // Its window runs 12 m past the last borehole: room for that borehole's name.
        EXPECT_NEAR(view->endStation(), stations[3] + 12.0, 1e-6);
        double lowest = 1e20, highest = -1e20;
        for (const AcGePoint2d& p : top)
            highest = std::max(highest, p.y);
        for (const AcGePoint2d& p : section->bottomLine())
            if (p.y > -1e19)
                lowest = std::min(lowest, p.y);
        EXPECT_LE(view->startElevation(), lowest);
        EXPECT_GE(view->endElevation(), highest);
        EXPECT_EQ(view->bandSet().bandTopCount(), 0);
        ASSERT_EQ(view->bandSet().bandBottomCount(), 2);
        std::vector<std::wstring> bandStyles;
        for (int k = 0; k < 2; ++k)
        {
            const VdRsGeologySectionViewBand* band = view->bandSet().bandBottomAt(k);
            EXPECT_EQ(band->type(), VdRsGeologySectionViewBand::kSection);
            AcDbObjectPointer<VdDbGeologySectionViewBandStyleSection> style(band->style(), AcDb::kForRead);
            ASSERT_EQ(style.openStatus(), Acad::eOk);
            bandStyles.push_back(static_cast<const wchar_t*>(style->name()));
        }
        EXPECT_EQ(bandStyles, (std::vector<std::wstring>{L"Стандартный", L"Расстояния"}));

        // The bands' values, each centred under its borehole or between two: the mouth
        // elevations, then the distances along the line, as the view draws them.
        {
            vdhost::GiDisplayList list;
            vdhost::GiDisplayContext context(list);
            AcGePoint2dArray starts, ends;
            int marker = 1;
            for (int k = 0; k < 2; ++k)
                view->bandSet().bandBottomAt(k)->worldDraw(&context.worldDraw(), marker, starts, ends);
            std::vector<std::pair<std::wstring, double>> drawn;
            for (const vdhost::GiPrimitive& p : list)
                if (p.kind == vdhost::GiPrimitive::kText)
                    drawn.emplace_back(p.text, (p.points[0].x + p.points[1].x) / 2.0);
            std::vector<std::pair<std::wstring, double>> expected;
            // The titles, in the bands' title column left of the frame.
            for (const wchar_t* title : {L"Отметки устьев, м", L"Расстояния, м"})
            {
                const auto titled =
                    std::find_if(drawn.begin(), drawn.end(), [&](const auto& d) { return d.first == title; });
                EXPECT_TRUE(titled != drawn.end() && titled->second < view->transToAcadForGeology(0.0, 0.0).x)
                    << QString::fromWCharArray(title).toStdString();
            }
            for (int i = 0; i < 4; ++i)
                expected.emplace_back(twoDecimals(mouths[i]), view->transToAcadForGeology(stations[i], 0.0).x);
            for (int i = 0; i < 3; ++i)
            {
                distances.push_back(twoDecimals(stations[i + 1] - stations[i]));
                expected.emplace_back(distances.back(),
                                      view->transToAcadForGeology((stations[i] + stations[i + 1]) / 2.0, 0.0).x);
            }
            // The first mouth elevation stands at the band's left end border: it is set inside
            // the band, its middle by half its length and a little more (the text is 2.5 high,
            // so less than 8 units for these six characters); the last stands inside the band.
            const double left = view->transToAcadForGeology(stations[0], 0.0).x;
            const double right = view->transToAcadForGeology(view->endStation(), 0.0).x;
            for (const auto& [text, x] : expected)
            {
                const auto found = std::find_if(drawn.begin(), drawn.end(), [&](const auto& d) {
                    if (d.first != text)
                        return false;
                    if (x == left)
                        return d.second > x + 1.0 && d.second < x + 8.0;
                    if (x == right)
                        return d.second < x - 1.0 && d.second > x - 8.0;
                    return std::fabs(d.second - x) < 1e-6;
                });
                EXPECT_TRUE(found != drawn.end()) << QString::fromStdWString(text).toStdString() << " at " << x;
            }
        }

        // Clear of everything else drawn: the view with its bands overlaps no other entity
        // (the section draws into the view only).
        const AcGeBoundBlock2d full = view->acadBoundFull();
        AcDbExtents viewBox(AcGePoint3d(full.minPoint().x, full.minPoint().y, 0.0),
                            AcGePoint3d(full.maxPoint().x, full.maxPoint().y, 0.0));
        for (const AcDbObjectId& id : modelEntities(db))
        {
            AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
            AcDbExtents box;
            if (id == views[0] || id == sections[0] || entity.openStatus() != Acad::eOk ||
                entity->getGeomExtents(box) != Acad::eOk)
                continue;
            EXPECT_FALSE(overlaps(viewBox, box)) << entity->isA()->name();
        }
    }

    // The drawing exchange file carries the view and the section; the plan picture shows the
    // view's distances.
    const std::string svg = readFileBytes(out() / "demo.svg");
    for (const std::wstring& distance : distances)
        EXPECT_NE(svg.find(">" + QString::fromStdWString(distance).toStdString() + "<"), std::string::npos);
    const std::string dxf = readFileBytes(out() / "demo.dxf");
    EXPECT_NE(dxf.find("\nVDDBGEOLOGYSECTIONVIEW\n"), std::string::npos);
    EXPECT_NE(dxf.find("\nVDDBGEOLOGYSECTION\n"), std::string::npos);

    // The picture: white about the view, the strata hatched in their soils' orange, the
    // water line in blue and the lens in its sandy loam's colour (ACI 52).
    QImage picture;
    ASSERT_TRUE(picture.load(QString::fromStdString((out() / "demo-geology.png").string()), "PNG"));
    EXPECT_GE(picture.width(), 1000);
    EXPECT_EQ(picture.pixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(picture.pixel(picture.width() - 1, picture.height() - 1), 0xFFFFFFFFu);
    long orange = 0, blue = 0, lens = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
        {
            const QRgb p = picture.pixel(x, y);
            orange += qRed(p) > 200 && qGreen(p) > 90 && qGreen(p) < 170 && qBlue(p) < 80 ? 1 : 0;
            blue += qRed(p) < 60 && qGreen(p) < 60 && qBlue(p) > 200 ? 1 : 0;
            lens += qRed(p) > 150 && qGreen(p) > 150 && qBlue(p) < 80 && std::abs(qRed(p) - qGreen(p)) < 40 ? 1 : 0;
        }
    EXPECT_GT(orange, 2000);
    EXPECT_GT(blue, 200);
    EXPECT_GT(lens, 200);
}

// The geological section view's bands as a reader sees them: each value (the mouth elevations
// under the first and last boreholes included, which stand on the band's end borders) lies
// whole inside its band, and no line the band draws strikes through it.
TEST_F(VdgoDemo, EveryBandValueOfTheSectionViewLiesInsideItsBand)
{
    ASSERT_EQ(s_status, 0) << readFileBytes(*s_folder / "log");
    ASSERT_TRUE(acrxLoadModule(L"VdGeoObjects10.dbx", false));
    {
        AcDbDatabase db(false, true);
        ASSERT_EQ(db.readDwgFile((out() / "demo.vdw").wstring().c_str()), Acad::eOk);
        const std::vector<AcDbObjectId> views = entitiesOf<VdDbGeologySectionView>(db);
        ASSERT_EQ(views.size(), 1u);
        AcDbObjectPointer<VdDbGeologySectionView> view(views[0], AcDb::kForRead);
        ASSERT_EQ(view.openStatus(), Acad::eOk);
        ASSERT_EQ(view->bandSet().bandBottomCount(), 2);
        for (int k = 0; k < 2; ++k)
        {
            SCOPED_TRACE(k);
            VdRsGeologySectionViewBand* band = view->bandSet().bandBottomAt(k);
            vdhost::GiDisplayList list;
            {
                vdhost::GiDisplayContext context(list);
                context.setDatabase(&db);
                AcGePoint2dArray starts, ends;
                int marker = 1;
                band->worldDraw(&context.worldDraw(), marker, starts, ends);
            }
            const AcGeBoundBlock2d box = band->acadBound();
            // Four mouth elevations, or three distances, and the title.
            EXPECT_GE(vdtest::bandTextBoxes(list).size(), k == 0 ? 5u : 4u);
            for (const std::string& fault : vdtest::bandTextFaults(list, box.minPoint(), box.maxPoint(), 1e-3))
                ADD_FAILURE() << fault;
        }
    }
    vdhost::unloadAllModules();
}

// The area a closed ring of points encloses (shoelace, unsigned).
double ringArea(const std::vector<AcGePoint2d>& ring)
{
    double a = 0.0;
    for (std::size_t i = 0; i < ring.size(); ++i)
    {
        const AcGePoint2d p = ring[i], q = ring[(i + 1) % ring.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return std::fabs(a) / 2.0;
}

// No boundary of the demo's strata runs vertically except along a borehole column or at the
// section's two ends: the topsoil that С-4 does not log pinches out before С-3 on the ground and
// thins to the surface there, with no edge standing under the ground. The pieces still tile the
// section: their areas add up to the area between the top and the bottom line.
TEST_F(VdgoDemo, GeologicalSectionStrataThinToTheSurfaceAndTile)
{
    ASSERT_EQ(s_status, 0) << readFileBytes(*s_folder / "log");
    ASSERT_TRUE(acrxLoadModule(L"VdGeoObjects10.dbx", false));
    AcDbDatabase db(false, true);
    ASSERT_EQ(db.readDwgFile((out() / "demo.vdw").wstring().c_str()), Acad::eOk);
    const std::vector<AcDbObjectId> sections = entitiesOf<VdDbGeologySection>(db);
    ASSERT_EQ(sections.size(), 1u);
    AcDbObjectPointer<VdDbGeologySection> section(sections[0], AcDb::kForRead);
    ASSERT_EQ(section->isCorrect(), 1);
    AcDbObjectPointer<VdDbGeologyExtendedData> data(section->geologyExtendedDataId(), AcDb::kForRead);
    ASSERT_EQ(data.openStatus(), Acad::eOk);
    std::vector<double> columns;
    for (int i = 0; i < data->boreholeCount(); ++i)
    {
        const AcGePoint3d plan = data->boreholePosition(i, 1);
        columns.push_back(data->stationOffset(AcGePoint2d(plan.x, plan.y)).x);
    }
    ASSERT_EQ(columns.size(), 4u);
    const AcGePoint2dArray top = section->topLine(), bottom = section->bottomLine();
    ASSERT_GE(top.length(), 2);
    ASSERT_GE(bottom.length(), 2);
    columns.push_back(top.first().x);
    columns.push_back(top.last().x);

    double pieces = 0.0;
    int verticals = 0;
    for (int b = 0; b < section->borderCount(VdGo::kSectionDrawModeMain); ++b)
    {
        const VdRsGeologySectionBorder* border = section->borderAt(b, VdGo::kSectionDrawModeMain);
        std::vector<AcGePoint2d> ring;
        for (int i = 0; i < border->pointCount(); ++i)
            ring.push_back(border->pointAt(i)->position());
        ASSERT_GE(ring.size(), 3u);
        pieces += ringArea(ring);
        for (std::size_t i = 0; i + 1 < ring.size(); ++i)
        {
            const AcGePoint2d p = ring[i], q = ring[i + 1];
            if (std::fabs(p.x - q.x) > 1e-9 || std::fabs(p.y - q.y) < 1e-9)
                continue;
            const bool onColumn = std::any_of(columns.begin(), columns.end(),
                                              [&](double x) { return std::fabs(x - p.x) < 1e-6; });
            if (!onColumn)
            {
                ++verticals;
                ADD_FAILURE() << "a vertical edge at " << p.x << " from " << p.y << " to " << q.y;
            }
        }
    }
    EXPECT_EQ(verticals, 0);
    // Between the top (left to right) and the bottom (right to left back): one ring.
    std::vector<AcGePoint2d> outline(top.begin(), top.end());
    for (int i = bottom.length() - 1; i >= 0; --i)
    {
        ASSERT_GT(bottom[i].y, -1e19); // no gap in the demo's bottom
        outline.push_back(bottom[i]);
    }
    EXPECT_NEAR(pieces, ringArea(outline), 1e-6 * ringArea(outline));
}
} // namespace
} // namespace vdgoDemoTest
