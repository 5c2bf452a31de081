// The host program's demo with the geology module: three boreholes stand 20 m right of the road
// at 1+00, 2+00 and 3+00 with their mouths on the road's ground profile, each of three layers
// with a sample of each kind, the water level in the first two and probing readings in the
// second; the road's extended data lists them in station order; the view of the second
// borehole holds the element, consistency, sample, water level and graph columns and
// overlaps nothing else of the drawing; its picture demo-borehole.png shows the hatched layers
// on white.

#include "TempFolder.h"

#include "VdDbAlignment.h"
#include "VdDbGeologyBorehole.h"
#include "VdDbGeologyBoreholeView.h"
#include "VdDbGeologyBoreholeViewColumnSet.h"
#include "VdDbGeologyElement.h"
#include "VdDbGeologyExtendedData.h"
#include "VdDbGeologyClassGround.h"
#include "VdDbProfile.h"
#include "VdRsAlignmentPlan.h"
#include "VdRsGeologyBoreholeAquifer.h"
#include "VdRsGeologyBoreholeElement.h"
#include "VdRsGeologyBoreholeProbe.h"
#include "VdRsGeologyBoreholeViewColumn.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbObjectPointer.h"
#include "rx/AcRxDynamicLinker.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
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

        // By name: С-1 .. С-3 at 1+00 .. 3+00.
        std::map<std::wstring, AcDbObjectId> boreholes;
        for (const AcDbObjectId& id : entitiesOf<VdDbGeologyBorehole>(db))
        {
            AcDbObjectPointer<VdDbGeologyBorehole> borehole(id, AcDb::kForRead);
            boreholes[std::wstring(static_cast<const wchar_t*>(borehole->name()))] = id;
        }
        ASSERT_EQ(boreholes.size(), 3u);
        const wchar_t* const names[3] = {L"С-1", L"С-2", L"С-3"};
        std::vector<AcDbObjectId> ordered;
        for (int i = 0; i < 3; ++i)
        {
            SCOPED_TRACE(i);
            ASSERT_EQ(boreholes.count(names[i]), 1u);
            AcDbObjectPointer<VdDbGeologyBorehole> borehole(boreholes[names[i]], AcDb::kForRead);
            ordered.push_back(borehole->objectId());
            const double station = 100.0 * (i + 1);
            // 20 m from the centre line, on the right: the offset of the plan point.
            const AcGePoint3d at = borehole->position();
            const AcGePoint2d centre = road->plan().pointLocation(station, 0.0);
            const AcGePoint2d right = road->plan().pointLocation(station, 20.0);
            EXPECT_NEAR(AcGePoint2d(at.x, at.y).distanceTo(centre), 20.0, 1e-6);
            EXPECT_NEAR(AcGePoint2d(at.x, at.y).distanceTo(right), 0.0, 1e-6);
            EXPECT_NEAR(borehole->elevation(), ground->elevationAt(station), 1e-9);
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
            EXPECT_EQ(borehole->aquiferCount(), i < 2 ? 1 : 0);
            EXPECT_EQ(borehole->resistanceCount() > 0, i == 1);

            // The road's extended data lists the three in station order.
            const AcDbObjectIdArray lists = borehole->extendedDataArray();
            ASSERT_EQ(lists.length(), 1);
            AcDbObjectPointer<VdDbGeologyExtendedData> data(lists[0], AcDb::kForRead);
            ASSERT_EQ(data.openStatus(), Acad::eOk);
            EXPECT_EQ(data->sampleObjectId(), road->objectId());
            EXPECT_EQ(data->sampleObjectType(), VdDbGeologyExtendedData::kSampleObjectAlignment);
            ASSERT_EQ(data->boreholeCount(), 3);
            EXPECT_NEAR(data->boreholeStation(i), station, 1e-6);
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
} // namespace
} // namespace vdgoDemoTest
