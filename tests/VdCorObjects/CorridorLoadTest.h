#pragma once
// A drawing for the tests of the module's drawing load and database reactor: the corridors
// module loaded with the test kinds (it registers every class used here), and helpers that
// build roads: an alignment along +x from the origin with its sections container, sample lines
// on it and design sections applying an assembly at them. The module's event sink counts the
// design sections' "no profile elevation" reports: a section without a profile reports once per
// calculation, which tells that it was recalculated.

#include "CorridorStyleTestAccess.h"
#include "SubassemblyDrawingTest.h"

#include "VdDbCorridorData.h"
#include "VdDbCorridorSurfaceDesc.h"
#include "VdDbRedSection.h"
#include "VdRsTarget.h"
#include "vdcrFunctions.h"

#include "VdAgObjectManager.h"
#include "VdDbAlignment.h"
#include "VdDbSampleLine.h"
#include "VdDbSections.h"
#include "VdRsEntityTangent.h"
#include "vdagFunctions.h"
#include "vdutProject.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbBlockTableRecordIterator.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/acrxRegistry.h"

#include <memory>
#include <vector>

class CorridorLoadTest : public SubassemblyDrawingTest
{
protected:
    struct Road
    {
        AcDbObjectId alignment;
        AcDbObjectId sections;
    };

    void SetUp() override
    {
        SubassemblyDrawingTest::SetUp();
        // A drawing of an open project, whose alignment tree lists its alignments.
        vdutSetProjectData(1, GUID{0x5A5E, 0x46, 0x46, {1, 2, 3, 4, 5, 6, 7, 8}});
        ASSERT_EQ(vdagObjectManager()->createDatabase(db), 1);
        reports() = 0;
        vdcrSetRiseEventFunc(&countReport);
    }

    void TearDown() override
    {
        vdcrSetRiseEventFunc(nullptr);
        acDocManager->closeAll();
        vdutSetProjectData(0, GUID{});
        SubassemblyDrawingTest::TearDown();
    }

    static bool load() { return vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr); }

    // An alignment of the length along +x, named, listed in the alignment tree, with its sections
    // container.
    Road addRoad(double length, const wchar_t* name = L"Трасса")
    {
        Road road;
        auto* alignment = new VdDbAlignment;
        EXPECT_EQ(alignment->plan().append(new VdRsEntityTangent(0.0, 0.0, length, 0.0)), 1);
        alignment->setName(name);
        road.alignment = addToModelSpace(alignment);
        {
            AcDbObjectPointer<VdDbTreeNode> tree(vdagObjectManager()->root(VdAg::kObjectAlignment, db),
                                                 AcDb::kForWrite);
            EXPECT_EQ(tree.openStatus(), Acad::eOk);
            if (tree.openStatus() == Acad::eOk)
                tree->setAtReference(name, road.alignment);
        }
        auto* container = new VdDbSections;
        container->setAlignmentId(road.alignment);
        road.sections = addToModelSpace(container);
        AcDbObjectPointer<VdDbAlignment> open(road.alignment, AcDb::kForWrite);
        EXPECT_EQ(open.openStatus(), Acad::eOk);
        if (open.openStatus() == Acad::eOk)
            open->setSectionsId(road.sections);
        return road;
    }

    AcDbObjectId addSampleLine(const Road& road, double station)
    {
        auto* line = new VdDbSampleLine;
        line->setStation(station);
        line->setSectionsId(road.sections);
        const AcDbObjectId id = addToModelSpace(line);
        AcDbObjectPointer<VdDbSampleLine> open(id, AcDb::kForWrite);
        EXPECT_EQ(open->updateReferences(nullptr, nullptr), 1);
        return id;
    }

    // A design section of the line applying the assembly, with the assembly's targets (each
    // named after `targetName` so that a test can tell the section's targets from fresh ones).
    AcDbObjectId addRedSection(const AcDbObjectId& line, const AcDbObjectId& assembly,
                               const wchar_t* targetName = L"Из сечения")
    {
        auto* made = new VdDbRedSection;
        VdDbRedSectionTestAccess::setAssemblyId(*made, assembly);
        VdDbRedSectionTestAccess::setSampleLineId(*made, line);
        {
            AcDbObjectPointer<VdDbAssembly> open(assembly, AcDb::kForRead);
            AcArray<VdRsTarget*> targets;
            if (open.openStatus() == Acad::eOk)
                open->getAllTargets(targets, made);
            for (VdRsTarget* target : targets)
                target->setName(targetName);
            made->addTargets(targets, 0);
        }
        const AcDbObjectId id = addToModelSpace(made);
        AcDbObjectPointer<VdDbSampleLine> open(line, AcDb::kForWrite);
        open->setRedSectionId(id);
        return id;
    }

    // The alignment's corridor data link.
    AcDbObjectId corridorDataOf(const AcDbObjectId& alignment) const
    {
        AcDbObjectPointer<VdDbAlignment> open(alignment, AcDb::kForRead);
        EXPECT_EQ(open.openStatus(), Acad::eOk);
        return open.openStatus() == Acad::eOk ? open->idCorridorData() : AcDbObjectId::kNull;
    }

    // The corridor data entities of model space that are not erased, in model-space order.
    std::vector<AcDbObjectId> corridorDataEntities() const { return modelSpaceEntities(VdDbCorridorData::desc()); }

    // The entities of the class (exactly) in model space that are not erased, in model-space
    // order.
    std::vector<AcDbObjectId> modelSpaceEntities(const AcRxClass* cls) const
    {
        std::vector<AcDbObjectId> found;
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(table->getAt(L"*Model_Space", space, AcDb::kForRead), Acad::eOk);
        table->close();
        AcDbBlockTableRecordIterator* it = nullptr;
        space->newIterator(it);
        for (; !it->done(); it->step())
        {
            AcDbObjectId id;
            it->getEntityId(id);
            if (id.objectClass() == cls && !id.isErased())
                found.push_back(id);
        }
        delete it;
        space->close();
        return found;
    }

    // Calculations the design sections reported since the last reset.
    static int& reports()
    {
        static int count = 0;
        return count;
    }

private:
    static void countReport(VdSt::EventType, const CString& title, const CString&, const CString&,
                            AcGePoint2d*, const AcDbObjectId&)
    {
        if (title == L"Проектное сечение")
            ++reports();
    }
};

// A 200 m road and a corridor data of its alignment (flag 1) held by the test, outside the
// drawing.
class CorridorDataRoadTest : public CorridorLoadTest
{
protected:
    void SetUp() override
    {
        CorridorLoadTest::SetUp();
        road = addRoad(200.0);
        data = std::make_unique<VdDbCorridorData>(road.alignment, 1);
    }
    void TearDown() override
    {
        data.reset();
        CorridorLoadTest::TearDown();
    }

    Road road;
    std::unique_ptr<VdDbCorridorData> data;
};
