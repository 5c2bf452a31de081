#pragma once
// A drawing with the corridors module loaded and the test kinds registered ("Lane",
// "MarkerPoint", "GripLane"), for the tests of subassemblies: assemblies and subassemblies are
// made, linked and calculated through the entities' own operations.

#include "CorridorDrawingTest.h"
#include "CorridorTestKinds.h"

#include "VdCrMarkerPoint.h"
#include "VdDbAssembly.h"
#include "VdDbSubassembly.h"
#include "vdcrFunctions.h"

#include "db/AcDbObjectPointer.h"
#include "rx/acrxRegistry.h"

class SubassemblyDrawingTest : public CorridorDrawingTest
{
protected:
    void SetUp() override
    {
        CorridorDrawingTest::SetUp();
        // The classes are registered here only while the module does not register them itself.
        m_registeredSubassembly = vdhost::rxFindClass(L"VdDbSubassembly") == nullptr;
        if (m_registeredSubassembly)
            VdDbSubassembly::rxInit();
        m_registeredAssembly = vdhost::rxFindClass(L"VdDbAssembly") == nullptr;
        if (m_registeredAssembly)
            VdDbAssembly::rxInit();
        lane = new TestLaneKind;
        marker = new TestMarkerKind;
        gripLane = new TestGripLaneKind;
        vdcrRegisterSubassemblyBaseClass(lane);
        vdcrRegisterSubassemblyBaseClass(marker);
        vdcrRegisterSubassemblyBaseClass(gripLane);
    }
    void TearDown() override
    {
        vdcrUnregisterSubassemblyBaseClasses();
        acDocManager->closeAll();
        if (m_registeredAssembly)
            deleteAcRxClass(VdDbAssembly::desc());
        if (m_registeredSubassembly)
            deleteAcRxClass(VdDbSubassembly::desc());
        CorridorDrawingTest::TearDown();
    }

    AcDbObjectId addAssembly(const AcGePoint2d& position, const wchar_t* name = L"Сборка")
    {
        auto* assembly = new VdDbAssembly;
        assembly->setPosition(position);
        assembly->setNameWithoutCheck(name);
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, assembly), Acad::eOk);
        assembly->close();
        return id;
    }

    static VdDbSubassembly::BasePointLink link(const AcDbObjectId& base, int pointNumber, int offsetNumber,
                                               const AcGeVector2d& shift = AcGeVector2d(0.0, 0.0))
    {
        VdDbSubassembly::BasePointLink made;
        made.baseSubassemblyId = base;
        made.pointNumber = pointNumber;
        made.offsetNumber = offsetNumber;
        made.shift = shift;
        return made;
    }

    // A subassembly of the kind, named before it enters the drawing; a member of the assembly
    // (when one is given) and calculated.
    AcDbObjectId addSubassembly(const wchar_t* kind, const AcDbObjectId& assembly,
                                const VdDbSubassembly::BasePointLink& basePointLink, const wchar_t* name)
    {
        auto* made = new VdDbSubassembly;
        made->setSubassemblyBaseClassName(kind);
        made->setIdAssembly(assembly);
        made->setBasePointLink(basePointLink);
        made->setName(name);
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, made), Acad::eOk);
        made->close();
        if (!assembly.isNull())
        {
            AcDbObjectPointer<VdDbAssembly> open(assembly, AcDb::kForWrite);
            EXPECT_EQ(open.openStatus(), Acad::eOk);
            if (open.openStatus() == Acad::eOk)
            {
                EXPECT_EQ(open->addSubassemblyId(id), 1);
            }
        }
        calculate(id);
        return id;
    }

    void calculate(const AcDbObjectId& id)
    {
        AcDbObjectPointer<VdDbSubassembly> open(id, AcDb::kForWrite);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        open->calculate();
    }

    // Runs `change` on the subassembly open for write.
    template <class Change> void change(const AcDbObjectId& id, Change apply)
    {
        AcDbObjectPointer<VdDbSubassembly> open(id, AcDb::kForWrite);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        apply(*open);
    }

    AcGePoint2d positionOf(const AcDbObjectId& id)
    {
        AcDbObjectPointer<VdDbSubassembly> open(id, AcDb::kForRead);
        EXPECT_EQ(open.openStatus(), Acad::eOk);
        return open.openStatus() == Acad::eOk ? open->position() : AcGePoint2d(-1e20, -1e20);
    }

    CString nameOf(const AcDbObjectId& id)
    {
        AcDbObjectPointer<VdDbSubassembly> open(id, AcDb::kForRead);
        EXPECT_EQ(open.openStatus(), Acad::eOk);
        return open.openStatus() == Acad::eOk ? open->name() : CString(L"?");
    }

    // Registered by SetUp; the module owns them.
    TestLaneKind* lane = nullptr;
    TestMarkerKind* marker = nullptr;
    TestGripLaneKind* gripLane = nullptr;

private:
    bool m_registeredSubassembly = false;
    bool m_registeredAssembly = false;
};
