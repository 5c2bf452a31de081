// The host program's demo with the sections module: it writes the ground surface's files and
// the section views' picture, and its drawing holds a sample group of lines every 50 m from 50
// to 550, each with one ground section "EG" whose heights are the ground profile's at the
// line's station less 2 % of the offset (exact on the road's first tangent, to 200, where the
// TIN is linear in station and offset; within 1 cm further on, where the road turns and its
// flat triangles only approach that), and six section views of the lines from 100 to 350 in
// one view group below the profile view. The DXF passes ezdxf's strict reader.

#include "VdDbSampleLineTestSupport.h"

#include "TempFolder.h"

#include "VdDbProfile.h"
#include "VdDbProfileView.h"
#include "VdDbSampleGroup.h"
#include "VdDbSections.h"
#include "VdDbSectionViewBandSet.h"
#include "VdDbSectionViewGroup.h"
#include "VdRsCrossSectionPoint.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbExtents.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace vdscDemoTest
{
namespace
{
std::string quoted(const std::string& text)
{
    return "'" + text + "'";
}

template <class T> std::vector<AcDbObjectId> entitiesOf(AcDbDatabase& db)
{
    std::vector<AcDbObjectId> result;
    AcDbBlockTableRecord* model = nullptr;
    if (acdbOpenObject(model, db.modelSpaceId(), AcDb::kForRead) != Acad::eOk)
        return result;
    const std::vector<AcDbObjectId> ids = model->entityIds();
    model->close();
    for (const AcDbObjectId& id : ids)
    {
        AcDbObjectPointer<T> entity(id, AcDb::kForRead);
        if (entity.openStatus() == Acad::eOk)
            result.push_back(id);
    }
    return result;
}

TEST(VdscDemo, GroundSectionsAndSectionViews)
{
    const TempFolder folder("vd-sections-demo");
    const std::filesystem::path out = folder / "out";
    const std::string command = "VD_MODULE_DIR=" + quoted(VD_MODULE_DIR) + " VD_REGISTRY_FILE=" +
                                quoted((folder / "registry").string()) + " " + quoted(VD_HOST_PROGRAM) +
                                " demo " + quoted(out.string()) + " >" + quoted((folder / "log").string()) + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const char* file : {"demo-sections.png", "surfaces/EG/EG.pnt", "surfaces/EG/EG.tin", "demo.vdw"})
        EXPECT_TRUE(std::filesystem::is_regular_file(out / file)) << file;
    EXPECT_GT(std::filesystem::file_size(out / "surfaces/EG/EG.tin"), 1000u);

    // ezdxf's strict reader: no error, nothing to repair.
    const std::string audit = "/usr/bin/python3 -c \"import sys; from ezdxf import recover; d, a = "
                              "recover.readfile(sys.argv[1]); sys.exit(1 if a.errors or a.fixes else 0)\" " +
                              quoted((out / "demo.dxf").string()) + " >/dev/null 2>&1";
    if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0)
    {
        EXPECT_EQ(std::system(audit.c_str()), 0);
    }

    ASSERT_TRUE(acrxLoadModule(L"VdSecObjects10.dbx", false));
    {
        AcDbDatabase db(false, true);
        ASSERT_EQ(db.readDwgFile((out / "demo.vdw").wstring().c_str()), Acad::eOk);

        // The ground profile (number 2 of the road) gives the truth.
        AcDbObjectId groundId;
        for (const AcDbObjectId& id : entitiesOf<VdDbProfile>(db))
        {
            AcDbObjectPointer<VdDbProfile> profile(id, AcDb::kForRead);
            if (profile->profileNumber() == 2)
                groundId = id;
        }
        ASSERT_FALSE(groundId.isNull());
        AcDbObjectPointer<VdDbProfile> ground(groundId, AcDb::kForRead);

        // The demo's own lines: those of the container's group of all lines that no other
        // group lists (the corridor demo adds its lines in a group of its own).
        const std::vector<AcDbObjectId> viewGroups = entitiesOf<VdDbSectionViewGroup>(db);
        ASSERT_EQ(viewGroups.size(), 1u);
        AcDbObjectId allLinesId;
        {
            AcDbObjectPointer<VdDbSectionViewGroup> viewGroup(viewGroups[0], AcDb::kForRead);
            ASSERT_EQ(viewGroup.openStatus(), Acad::eOk);
            allLinesId = viewGroup->sampleGroupId();
        }
        AcDbObjectIdArray groups;
        AcDbObjectIdArray demoLines;
        {
            AcDbObjectPointer<VdDbSampleGroup> allLines(allLinesId, AcDb::kForRead);
            ASSERT_EQ(allLines.openStatus(), Acad::eOk);
            allLines->lineGetObjectIdArray(demoLines);
            AcDbObjectPointer<VdDbSections> container(allLines->sectionsId(), AcDb::kForRead);
            ASSERT_EQ(container.openStatus(), Acad::eOk);
            container->groupGetObjectIdArray(groups);
        }
        for (const AcDbObjectId& groupId : groups)
        {
            if (groupId == allLinesId)
                continue;
            AcDbObjectPointer<VdDbSampleGroup> other(groupId, AcDb::kForRead);
            ASSERT_EQ(other.openStatus(), Acad::eOk);
            for (int i = 0; i < other->lineCount(); ++i)
                demoLines.remove(other->lineAt(i));
        }
        std::map<double, AcDbObjectId> lines;
        for (const AcDbObjectId& id : demoLines)
        {
            AcDbObjectPointer<VdDbSampleLine> line(id, AcDb::kForRead);
            ASSERT_EQ(line.openStatus(), Acad::eOk);
            lines[line->station()] = id;
        }
        std::vector<double> stations;
        for (const auto& entry : lines)
            stations.push_back(entry.first);
        EXPECT_EQ(stations, (std::vector<double>{50, 100, 150, 200, 250, 300, 350, 400, 450, 500, 550}));
        for (const auto& [station, id] : lines)
        {
            AcDbObjectPointer<VdDbSampleLine> line(id, AcDb::kForRead);
            EXPECT_FALSE(line->name().IsEmpty());
            EXPECT_FALSE(line->labelStyleId().isNull());
            ASSERT_EQ(line->sectionCount(), 1) << station;
            AcDbObjectPointer<VdDbCrossSection> section(line->sectionAt(0), AcDb::kForRead);
            ASSERT_EQ(section.openStatus(), Acad::eOk);
            EXPECT_STREQ(section->name(), L"EG");
            ASSERT_GE(section->pointCount(), 2) << station;
            EXPECT_NEAR(section->startOffset(), -40.0, 1e-6) << station;
            EXPECT_NEAR(section->endOffset(), 40.0, 1e-6) << station;
            const double g = ground->elevationAt(station);
            const double tolerance = station <= 200.0 ? 1e-6 : 0.01;
            for (int i = 0; i < section->pointCount(); ++i)
            {
                const VdRsCrossSectionPoint* point = section->pointAt(i);
                EXPECT_NEAR(point->elevation(), g - 0.02 * point->offset(), tolerance)
                    << station << " at " << point->offset();
            }
            EXPECT_EQ(line->viewCount(), station >= 100 && station <= 350 ? 1 : 0) << station;
        }

        // Six views in one group, all below the profile view's window and its bands (other
        // demos' views stand in no group).
        std::vector<AcDbObjectId> views;
        for (const AcDbObjectId& id : entitiesOf<VdDbSectionView>(db))
        {
            AcDbObjectPointer<VdDbSectionView> view(id, AcDb::kForRead);
            if (view->sectionViewGroupId() == viewGroups[0])
                views.push_back(id);
            else
                EXPECT_TRUE(view->sectionViewGroupId().isNull());
        }
        ASSERT_EQ(views.size(), 6u);
        AcDbObjectPointer<VdDbSectionViewGroup> group(viewGroups[0], AcDb::kForRead);
        EXPECT_EQ(group->viewCount(), 6);
        EXPECT_DOUBLE_EQ(group->startViewStation(), 100.0);
        EXPECT_DOUBLE_EQ(group->endViewStation(), 350.0);
        AcDbObjectPointer<VdDbSampleGroup> sampleGroup(group->sampleGroupId(), AcDb::kForRead);
        ASSERT_EQ(sampleGroup.openStatus(), Acad::eOk);
        EXPECT_EQ(sampleGroup->viewGroupCount(), 1);
        const std::vector<AcDbObjectId> profileViews = entitiesOf<VdDbProfileView>(db);
        ASSERT_EQ(profileViews.size(), 1u);
        AcDbObjectPointer<VdDbProfileView> profileView(profileViews[0], AcDb::kForRead);
        const double profileBottom = profileView->acadBoundFull().minPoint().y;
        for (const AcDbObjectId& id : views)
        {
            AcDbObjectPointer<VdDbSectionView> view(id, AcDb::kForRead);
            EXPECT_EQ(view->sectionViewGroupId(), viewGroups[0]);
            EXPECT_LT(view->acadBoundFull().maxPoint().y, profileBottom);
            EXPECT_FALSE(view->name().IsEmpty());
            EXPECT_EQ(view->bandSet().bandBottomCount(), 1);
        }
    }
    vdhost::unloadAllModules();
}
} // namespace
} // namespace vdscDemoTest
