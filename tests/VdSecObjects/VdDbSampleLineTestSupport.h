#pragma once
// A drawing with the sections module loaded for the sample line, cross section and source
// tests: a straight alignment from (0, 0) to (200, 0) with its sections container, sample
// lines registered with it, cross sections on them, section views, locked layers and filing
// helpers.

#include "VdDbAlignment.h"
#include "VdDbCrossSection.h"
#include "VdDbCrossSectionSource.h"
#include "VdDbSampleLine.h"
#include "VdDbSectionView.h"
#include "VdDbSections.h"
#include "VdRsEntityTangent.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbObjectPointer.h"
#include "db/DwgMemoryFiler.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLineSeg2d.h"
#include "rx/AcRxDictionary.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/acrxRegistry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// The section views of these tests: the module's own class.
using SampleLineTestView = VdDbSectionView;

// The module loaded (it registers the classes that casts and readers look up), no drawing.
class SectionsModuleTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(acrxLoadModule(L"VdSecObjects10.dbx", false)); }
    void TearDown() override { vdhost::unloadAllModules(); }
};

class SampleLineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_tolerance = AcGeContext::gTol;
        acDocManager->closeAll();
        ASSERT_TRUE(acrxLoadModule(L"VdSecObjects10.dbx", false));
        // The section view is not registered by the module yet; the test views need it.
        m_viewRegistered = acrxClassDictionary->at(L"VdDbSectionView") == nullptr;
        if (m_viewRegistered)
        {
            VdDbSectionView::rxInit();
            acrxBuildClassHierarchy();
        }
        doc = acDocManager->createDocument();
        db = doc->database();
        acdbHostApplicationServices()->setWorkingDatabase(db);
        alignmentId = addAlignment(200.0);
        sectionsId = containerOf(alignmentId);
    }
    void TearDown() override
    {
        acDocManager->closeAll();
        if (m_viewRegistered && acrxClassDictionary->at(L"VdDbSectionView") != nullptr)
            deleteAcRxClass(VdDbSectionView::desc());
        vdhost::unloadAllModules();
        AcGeContext::gTol = m_tolerance;
    }

    AcDbObjectId addToModelSpace(AcDbEntity* entity) const
    {
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(table->getAt(L"*Model_Space", space, AcDb::kForWrite), Acad::eOk);
        table->close();
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
        space->close();
        entity->close();
        return id;
    }

    // A straight alignment along +x from the origin.
    AcDbObjectId addAlignment(double length) const
    {
        auto* alignment = new VdDbAlignment;
        EXPECT_EQ(alignment->plan().append(new VdRsEntityTangent(0.0, 0.0, length, 0.0)), 1);
        return addToModelSpace(alignment);
    }

    // The alignment's container: the one the module's reactor made, or a new one.
    AcDbObjectId containerOf(const AcDbObjectId& alignment) const
    {
        {
            AcDbObjectPointer<VdDbAlignment> open(alignment, AcDb::kForRead);
            if (open.openStatus() == Acad::eOk && !open->sectionsId().isNull())
                return open->sectionsId();
        }
        auto* container = new VdDbSections;
        container->setAlignmentId(alignment);
        const AcDbObjectId id = addToModelSpace(container);
        AcDbObjectPointer<VdDbAlignment> open(alignment, AcDb::kForWrite);
        open->setSectionsId(id);
        return id;
    }

    // A line registered with the container (and so rebuilt on the alignment).
    AcDbObjectId addLine(VdDbSampleLine* line) const
    {
        line->setSectionsId(sectionsId);
        const AcDbObjectId id = addToModelSpace(line);
        AcDbObjectPointer<VdDbSampleLine> open(id, AcDb::kForWrite);
        EXPECT_EQ(open->updateReferences(nullptr, nullptr), 1);
        return id;
    }

    AcDbObjectId addLineAt(double station, double left = 30.0, double right = 30.0) const
    {
        auto* line = new VdDbSampleLine;
        line->setStation(station);
        line->setGeometryWidth(M_PI / 2.0, left, right);
        return addLine(line);
    }

    // A cross section on the line, listed by it, with points (offset, elevation).
    AcDbObjectId addSection(const AcDbObjectId& line, const CString& name,
                            const std::vector<AcGePoint2d>& points = {}) const
    {
        auto* section = new VdDbCrossSection;
        section->setSampleLineId(line);
        section->setName(name);
        for (const AcGePoint2d& point : points)
            section->pointAppend(point.x, point.y);
        const AcDbObjectId id = addToModelSpace(section);
        AcDbObjectPointer<VdDbCrossSection> open(id, AcDb::kForWrite);
        EXPECT_EQ(open->updateReferences(nullptr), 1);
        return id;
    }

    // A view of the line, listed by it: window left..right, datum..maximum, at the origin.
    AcDbObjectId addView(const AcDbObjectId& line, double left = -30.0, double right = 30.0, double datum = 0.0,
                         double maximum = 20.0) const
    {
        auto* view = new SampleLineTestView;
        view->setSampleLineId(line);
        view->setOffsetDynamic(0);
        view->setOffsetElevation(left, right, datum, maximum);
        view->setScale(1.0, 1.0);
        const AcDbObjectId id = addToModelSpace(view);
        AcDbObjectPointer<VdDbSampleLine> open(line, AcDb::kForWrite);
        open->viewAppend(id);
        return id;
    }

    // A locked layer of the name.
    AcDbObjectId lockedLayer(const wchar_t* name) const
    {
        AcDbLayerTable* table = nullptr;
        EXPECT_EQ(db->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
        auto* record = new AcDbLayerTableRecord;
        record->setName(name);
        record->setIsLocked(true);
        AcDbObjectId id;
        EXPECT_EQ(table->add(id, record), Acad::eOk);
        record->close();
        table->close();
        return id;
    }

    void putOnLayer(const AcDbObjectId& entityId, const wchar_t* layer) const
    {
        AcDbObjectPointer<AcDbEntity> entity(entityId, AcDb::kForWrite);
        ASSERT_EQ(entity.openStatus(), Acad::eOk);
        EXPECT_EQ(entity->setLayer(layer), Acad::eOk);
    }

    AcDbObjectIdArray linesOfContainer() const
    {
        AcDbObjectIdArray ids;
        AcDbObjectPointer<VdDbSections> container(sectionsId, AcDb::kForRead);
        container->lineGetObjectIdArray(ids);
        return ids;
    }

    AcApDocument* doc = nullptr;
    AcDbDatabase* db = nullptr;
    AcDbObjectId alignmentId;
    AcDbObjectId sectionsId;

private:
    AcGeTol m_tolerance;
    bool m_viewRegistered = false;
};

inline std::vector<std::uint8_t> sampleLineFiled(const AcDbObject& object)
{
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, object.database());
    EXPECT_EQ(object.dwgOutFields(&filer), Acad::eOk);
    return filer.bytes();
}

inline Acad::ErrorStatus sampleLineRead(AcDbObject& object, const std::vector<std::uint8_t>& bytes)
{
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, object.database());
    filer.setBytes(bytes);
    return object.dwgInFieldsWhole(&filer);
}
