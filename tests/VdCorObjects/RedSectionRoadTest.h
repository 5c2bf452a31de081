#pragma once
// A road for the tests of the design section: an alignment from (10, 20) at 30 degrees, 200 m
// long, with its sections container; a design profile rising from 100 at station 0 to 110 at
// 200 (102.5 at station 50); an assembly at (0, 0) with one lane ("Lane": 3.5 m to the right at
// -2 %); a sample line at station 50 and its design section (not calculated yet). The module's
// event sink is recorded. Section views of a sample line are made by addSectionView. Besides the
// kinds of SubassemblyDrawingTest, the ditch ("Ditch", with a coded shape) is registered.

#include "CorridorStyleTestAccess.h"
#include "SubassemblyDrawingTest.h"

#include "VdCrObjectManager.h"
#include "VdDbRedSection.h"
#include "VdRsAppliedAssembly.h"
#include "VdRsCorridorPoint.h"
#include "VdRsTarget.h"

#include "VdAgObjectManager.h"
#include "VdDbAlignment.h"
#include "VdDbProfile.h"
#include "VdDbSampleLine.h"
#include "VdDbSections.h"
#include "VdDbSectionView.h"
#include "VdRsEntityTangent.h"
#include "vdagFunctions.h"
#include "vdutProject.h"

#include "db/AcDbLine.h"
#include "ge/AcGeTol.h"
#include "rx/AcRxDynamicLinker.h"

#include <cmath>
#include <vector>

class RedSectionRoadTest : public SubassemblyDrawingTest
{
public:
    // What the event sink was told.
    struct Event
    {
        int type = -1;
        CString title, message, message2;
    };

    // The road's direction, and right of travel (sin 30, -cos 30); its start.
    static inline const double kAngle = M_PI / 6.0;
    static inline const AcGeVector2d kAlong{std::cos(M_PI / 6.0), std::sin(M_PI / 6.0)};
    static inline const AcGeVector2d kRight{std::sin(M_PI / 6.0), -std::cos(M_PI / 6.0)};
    static inline const AcGePoint2d kStart{10.0, 20.0};

    static AcGeTol tolerance(double length)
    {
        AcGeTol tol;
        tol.setEqualPoint(length);
        tol.setEqualVector(length);
        return tol;
    }

    // Offset and elevation pairs, compared to 1e-9.
    static void expectPoints(const std::vector<AcGePoint2d>& found, const std::vector<AcGePoint2d>& expected)
    {
        ASSERT_EQ(found.size(), expected.size());
        for (std::size_t i = 0; i < found.size(); ++i)
        {
            EXPECT_NEAR(found[i].x, expected[i].x, 1e-9) << i;
            EXPECT_NEAR(found[i].y, expected[i].y, 1e-9) << i;
        }
    }

protected:
    void SetUp() override
    {
        SubassemblyDrawingTest::SetUp();
        ditch = new TestDitchKind;
        vdcrRegisterSubassemblyBaseClass(ditch);
        events().clear();
        vdcrSetRiseEventFunc(&recordEvent);
        vdutSetProjectData(1, GUID{0x5A5E, 0x46, 0x46, {1, 2, 3, 4, 5, 6, 7, 9}});
        ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
        auto* alignment = new VdDbAlignment;
        const AcGePoint2d end = kStart + kAlong * 200.0;
        ASSERT_EQ(alignment->plan().append(new VdRsEntityTangent(kStart.x, kStart.y, end.x, end.y)), 1);
        alignmentId = addToModelSpace(alignment);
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
        auto* profile = new VdDbProfile;
        profile->setAlignmentId(alignmentId);
        EXPECT_NE(profile->pviAppend(0.0, 100.0), nullptr);
        EXPECT_NE(profile->pviAppend(200.0, 110.0), nullptr);
        profileId = addToModelSpace(profile);

        assemblyId = addAssembly(AcGePoint2d(0.0, 0.0));
        laneId = addSubassembly(L"Lane", assemblyId, link(AcDbObjectId::kNull, 0, 0), L"Полоса");
        lineId = addSampleLine(50.0);
        section = addSection(lineId);
    }

    void TearDown() override
    {
        vdcrSetRiseEventFunc(nullptr);
        acDocManager->closeAll();
        vdutSetProjectData(0, GUID{});
        SubassemblyDrawingTest::TearDown();
    }

    static std::vector<Event>& events()
    {
        static std::vector<Event> recorded;
        return recorded;
    }

    // A sample line of the road's container at the station.
    AcDbObjectId addSampleLine(double station)
    {
        auto* line = new VdDbSampleLine;
        line->setStation(station);
        line->setSectionsId(sectionsId);
        const AcDbObjectId id = addToModelSpace(line);
        AcDbObjectPointer<VdDbSampleLine> open(id, AcDb::kForWrite);
        EXPECT_EQ(open->updateReferences(nullptr, nullptr), 1);
        return id;
    }

    // A design section set up as the corridor data sets one up: its assembly (with the
    // assembly's targets), profile and sample line, which lists it as its design section.
    AcDbObjectId addSection(const AcDbObjectId& line)
    {
        auto* made = new VdDbRedSection;
        made->setAssemblyId(assemblyId, 1);
        made->setProfileId(profileId);
        made->setSampleLineId(line);
        const AcDbObjectId id = addToModelSpace(made);
        AcDbObjectPointer<VdDbSampleLine> open(line, AcDb::kForWrite);
        open->setRedSectionId(id);
        return id;
    }

    // A section view of the sample line, listed by the line: the section's origin (offset 0,
    // elevation datum) drawn at the position, offsets to h, elevations to v; window -30..30 by
    // datum .. datum + 30, offsets fixed.
    AcDbObjectId addSectionView(const AcDbObjectId& line, const AcGePoint2d& position, double h, double v,
                                double datum)
    {
        auto* view = new VdDbSectionView;
        view->setSampleLineId(line);
        view->setOffsetDynamic(0);
        view->setElevationDynamic(0);
        view->setOffsetElevation(-30.0, 30.0, datum, datum + 30.0);
        EXPECT_EQ(view->setScale(h, v), 1);
        view->setPosition(AcGePoint3d(position.x, position.y, 0.0));
        const AcDbObjectId id = addToModelSpace(view);
        AcDbObjectPointer<VdDbSampleLine> open(line, AcDb::kForWrite);
        EXPECT_EQ(open.openStatus(), Acad::eOk);
        if (open.openStatus() == Acad::eOk)
            open->viewAppend(id);
        return id;
    }

    template <class Action> void withSection(Action action, AcDb::OpenMode mode = AcDb::kForWrite)
    {
        withSection(section, action, mode);
    }
    template <class Action> void withSection(const AcDbObjectId& id, Action action, AcDb::OpenMode mode)
    {
        AcDbObjectPointer<VdDbRedSection> open(id, mode);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        action(*open.object());
    }

    void calculate()
    {
        withSection([](VdDbRedSection& s) { s.calculate(); });
    }
    using SubassemblyDrawingTest::calculate;

    // The section's points as (offset, elevation), in the applied assembly's order.
    std::vector<AcGePoint2d> points() { return points(section); }
    std::vector<AcGePoint2d> points(const AcDbObjectId& id)
    {
        std::vector<AcGePoint2d> found;
        withSection(
            id,
            [&](VdDbRedSection& s) {
                AcArray<VdRsCorridorPoint*> all;
                s.appliedAssembly().getPoints(all);
                for (const VdRsCorridorPoint* point : all)
                    found.push_back(point->asPoint2d());
            },
            AcDb::kForRead);
        return found;
    }

    // The section's own target of the key; null without one.
    static VdRsTarget* targetOf(VdDbRedSection& s, const wchar_t* key)
    {
        AcArray<VdRsTarget*> targets;
        s.getTargets(targets);
        for (VdRsTarget* target : targets)
            if (target->key() == key)
                return target;
        return nullptr;
    }

    // A line in plan parallel to the road, at the offset (positive to the right).
    AcDbObjectId parallelLine(double offset)
    {
        const AcGePoint2d a = kStart + kRight * offset, b = a + kAlong * 200.0;
        return addToModelSpace(new AcDbLine(AcGePoint3d(a.x, a.y, 0.0), AcGePoint3d(b.x, b.y, 0.0)));
    }

    AcDbObjectId alignmentId, sectionsId, profileId, assemblyId, laneId, lineId, section;
    // Registered by SetUp; the module owns it.
    TestDitchKind* ditch = nullptr;

private:
    static void recordEvent(VdSt::EventType type, const CString& title, const CString& message,
                            const CString& message2, AcGePoint2d*, const AcDbObjectId&)
    {
        events().push_back({static_cast<int>(type), title, message, message2});
    }
};
