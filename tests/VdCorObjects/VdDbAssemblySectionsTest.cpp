// What the assembly does to the design sections that use it: a placed subassembly hands them
// its targets, a new offset its two targets "O" n and "E" n; a removed offset takes its targets
// and its subassemblies' results and targets away; a removed subassembly does so only with
// automatic update on; erasing the assembly erases its sections, which otherwise refuse to go.

#include "CorridorStyleTestAccess.h"
#include "SubassemblyDrawingTest.h"
#include "VdRsAppliedAssemblyTestAccess.h"

#include "VdCorObjectsModule.h"
#include "VdCrDatabaseReactor.h"
#include "VdCrObjectManager.h"
#include "VdCrObjectsApp.h"
#include "VdCrStyleManager.h"
#include "VdDbRedSection.h"
#include "VdRsAppliedAssembly.h"
#include "VdRsAppliedSubassembly.h"
#include "VdRsTarget.h"

#include "VdDbAlignment.h"
#include "VdAgObjectManager.h"
#include "vdagFunctions.h"
#include "VdDbSampleLine.h"
#include "VdDbSections.h"
#include "VdRsEntityTangent.h"
#include "vdobFunctions.h"
#include "vdutProject.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/acrxRegistry.h"

#include <vector>

namespace vdDbAssemblySectionsTest
{
namespace
{
class AssemblySectionsTest : public SubassemblyDrawingTest
{
protected:
    void SetUp() override
    {
        SubassemblyDrawingTest::SetUp();
        // A drawing of an open project whose alignment tree lists the alignment.
        vdutSetProjectData(1, GUID{0x5A5E, 0x45, 0x45, {1, 2, 3, 4, 5, 6, 7, 8}});
        ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
        // The assembly alone: without the module's reactor and without corridor settings (the
        // load made both).
        vdcrModuleApp()->databaseReactor()->detach(db);
        {
            AcDbObjectPointer<VdDbTreeNode> root(vdcrStyleManager()->root(db), AcDb::kForWrite);
            ASSERT_EQ(root.openStatus(), Acad::eOk);
            root->remove(CString(L"Corridor_Settings"));
        }
        ASSERT_TRUE(vdcrStyleManager()->settings(db).isNull());
        auto* alignment = new VdDbAlignment;
        ASSERT_EQ(alignment->plan().append(new VdRsEntityTangent(0.0, 0.0, 200.0, 0.0)), 1);
        const AcDbObjectId alignmentId = addToModelSpace(alignment);
        {
            ASSERT_EQ(vdagObjectManager()->createDatabase(db), 1);
            AcDbObjectPointer<VdDbTreeNode> tree(vdagObjectManager()->root(VdAg::kObjectAlignment, db),
                                                 AcDb::kForWrite);
            ASSERT_EQ(tree.openStatus(), Acad::eOk);
            if (!tree->isObjectExist(alignmentId))
                tree->setAtReference(L"1", alignmentId);
        }
        auto* container = new VdDbSections;
        container->setAlignmentId(alignmentId);
        sectionsId = addToModelSpace(container);
        {
            AcDbObjectPointer<VdDbAlignment> open(alignmentId, AcDb::kForWrite);
            open->setSectionsId(sectionsId);
        }
        assemblyId = addAssembly(AcGePoint2d(0.0, 0.0));
        other = addAssembly(AcGePoint2d(50.0, 0.0), L"Другая");
        section = addSection(assemblyId, 20.0);
        foreign = addSection(other, 40.0);
    }

    void TearDown() override
    {
        acDocManager->closeAll();
        vdutSetProjectData(0, GUID{});
        SubassemblyDrawingTest::TearDown();
    }

    // A sample line of the alignment at the station whose design section uses the assembly,
    // holding the assembly's targets as a corridor interval gives them.
    AcDbObjectId addSection(const AcDbObjectId& assembly, double station)
    {
        auto* line = new VdDbSampleLine;
        line->setStation(station);
        line->setSectionsId(sectionsId);
        const AcDbObjectId lineId = addToModelSpace(line);
        {
            AcDbObjectPointer<VdDbSampleLine> open(lineId, AcDb::kForWrite);
            EXPECT_EQ(open->updateReferences(nullptr, nullptr), 1);
        }
        auto* made = new VdDbRedSection;
        VdDbRedSectionTestAccess::setAssemblyId(*made, assembly);
        VdDbRedSectionTestAccess::setSampleLineId(*made, lineId);
        {
            AcDbObjectPointer<VdDbAssembly> open(assembly, AcDb::kForRead);
            AcArray<VdRsTarget*> targets;
            open->getAllTargets(targets, made);
            made->addTargets(targets, 0);
        }
        const AcDbObjectId id = addToModelSpace(made);
        AcDbObjectPointer<VdDbSampleLine> open(lineId, AcDb::kForWrite);
        open->setRedSectionId(id);
        return id;
    }

    // The keys of the section's targets, each with its subassembly ("-" for none, else "S").
    std::vector<CString> keys(const AcDbObjectId& id) const
    {
        AcDbObjectPointer<VdDbRedSection> open(id, AcDb::kForRead);
        EXPECT_EQ(open.openStatus(), Acad::eOk);
        AcArray<VdRsTarget*> targets;
        open->getTargets(targets);
        std::vector<CString> found;
        for (const VdRsTarget* target : targets)
        {
            EXPECT_EQ(target->ownerDbObject(), open.object());
            found.push_back(target->key() + (target->subassemblyId().isNull() ? L"-" : L"S"));
        }
        return found;
    }

    void setAutomaticUpdate(int on) const
    {
        AcDbObjectPointer<VdDbSettingsCorridor> settings(m_settings, AcDb::kForWrite);
        ASSERT_EQ(settings.openStatus(), Acad::eOk);
        settings->setUpdateAutomatically(on);
    }

    AcDbObjectId sectionsId, assemblyId, other, section, foreign, m_settings;
};
} // namespace

TEST_F(AssemblySectionsTest, TheManagerFindsTheDesignSectionsOfTheSampleLines)
{
    AcDbObjectIdArray ids;
    ASSERT_EQ(vdcrObjectManager()->getRedSectionArray(ids, db), 1);
    EXPECT_EQ(std::vector<AcDbObjectId>(ids.begin(), ids.end()), (std::vector<AcDbObjectId>{section, foreign}));
    EXPECT_EQ(keys(section), (std::vector<CString>{L"O0-", L"E0-"}));
}

TEST_F(AssemblySectionsTest, PlacingAndRemovingKeepTheSectionsTargetsInStep)
{
    const AcDbObjectId lane = addSubassembly(L"Lane", assemblyId, link({}, 0, 0), L"Полоса");
    EXPECT_EQ(keys(section), (std::vector<CString>{L"O0-", L"E0-", L"EdgeS"}));
    EXPECT_EQ(keys(foreign), (std::vector<CString>{L"O0-", L"E0-"}));
    {
        AcDbObjectPointer<VdDbAssembly> assembly(assemblyId, AcDb::kForWrite);
        assembly->appendAssemblyOffset(AcGePoint2d(-4.0, 0.0));
    }
    EXPECT_EQ(keys(section), (std::vector<CString>{L"O0-", L"E0-", L"EdgeS", L"O1-", L"E1-"}));
    const AcDbObjectId onOffset = addSubassembly(L"Lane", assemblyId, link({}, 0, 1), L"Левая");
    {
        AcDbObjectPointer<VdDbRedSection> open(section, AcDb::kForWrite);
        VdRsAppliedAssemblyTestAccess::add(open->appliedAssembly(), onOffset);
        ASSERT_NE(open->appliedAssembly().appliedSubassembly(onOffset), nullptr);
    }
    {
        AcDbObjectPointer<VdDbAssembly> assembly(assemblyId, AcDb::kForWrite);
        EXPECT_EQ(assembly->removeAssemblyOffset(1), 1);
    }
    EXPECT_TRUE(onOffset.isErased());
    EXPECT_EQ(keys(section), (std::vector<CString>{L"O0-", L"E0-", L"EdgeS"}));
    {
        AcDbObjectPointer<VdDbRedSection> open(section, AcDb::kForRead);
        EXPECT_EQ(open->appliedAssembly().appliedSubassembly(onOffset), nullptr);
    }

    // Without corridor settings (no automatic update) a removed subassembly leaves the sections.
    {
        AcDbObjectPointer<VdDbAssembly> assembly(assemblyId, AcDb::kForWrite);
        AcDbObjectPointer<VdDbSubassembly> open(lane, AcDb::kForRead);
        EXPECT_EQ(assembly->removeSubassembly(open.object()), 1);
        EXPECT_EQ(assembly->addSubassemblyId(lane), 1);
    }
    EXPECT_EQ(keys(section), (std::vector<CString>{L"O0-", L"E0-", L"EdgeS", L"EdgeS"}));
    m_settings = addSettings();
    setAutomaticUpdate(1);
    {
        AcDbObjectPointer<VdDbAssembly> assembly(assemblyId, AcDb::kForWrite);
        AcDbObjectPointer<VdDbSubassembly> open(lane, AcDb::kForRead);
        EXPECT_EQ(assembly->removeSubassembly(open.object()), 1);
    }
    EXPECT_EQ(keys(section), (std::vector<CString>{L"O0-", L"E0-"}));
}

// A design section refuses to be erased unless an erase switch is on; erasing the assembly
// turns the objects module's switch on for its own sections, clears their sample lines' links
// and puts the switch back.
TEST_F(AssemblySectionsTest, ErasingTheAssemblyErasesItsSections)
{
    {
        AcDbObjectPointer<VdDbRedSection> open(section, AcDb::kForWrite);
        EXPECT_EQ(static_cast<int>(open->erase()), 1);
    }
    EXPECT_FALSE(section.isErased());
    const int enabled = vdobIsEraseEnabled();
    {
        AcDbObjectPointer<VdDbAssembly> assembly(assemblyId, AcDb::kForWrite);
        ASSERT_EQ(assembly->erase(), Acad::eOk);
    }
    EXPECT_EQ(vdobIsEraseEnabled(), enabled);
    EXPECT_TRUE(section.isErased());
    EXPECT_FALSE(foreign.isErased());
    AcDbObjectIdArray ids;
    // The erased section's sample line no longer names it.
    vdcrObjectManager()->getRedSectionArray(ids, db);
    EXPECT_EQ(std::vector<AcDbObjectId>(ids.begin(), ids.end()), (std::vector<AcDbObjectId>{foreign}));
}
} // namespace vdDbAssemblySectionsTest
