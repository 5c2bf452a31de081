// A drawing holding every class of the grading module: saved and opened again with every filed
// field, and written as a DXF by the host program that an independent reader audits clean.

#include "../host/db/DxfAudit.h"
#include "SrfTestSupport.h"
#include "TempFolder.h"
#include "VdDbBoundary.h"
#include "VdDbBreakline.h"
#include "VdDbContourPreview.h"
#include "VdDbGradeMarker.h"
#include "VdDbRedPoint.h"

#include "db/AcDbBlockTableRecordIterator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace srfDrawingTest
{
namespace
{
using vdSrfTest::addVertices;
using vdSrfTest::elevationsOf;
using vdSrfTest::SrfModuleTest;

// Carries one drawing through three stages. One entity of each class is filled with distinctive
// values and saved, the file is read into a second database and compared field by field, and the
// host program then turns the same file into DXF for the audit. The stages depend on their order,
// since the later two work only from the saved file in the temporary folder.
class SrfDrawingTest : public SrfModuleTest
{
};

TEST_F(SrfDrawingTest, EveryClassSurvivesASaveAndReopenAndExportsAnAuditCleanDxf)
{
    TempFolder folder("vd-srf-drawing");
    const std::filesystem::path drawing = folder.path() / "site.vdw";
    {
        // The block destroys this database before the file is read again, so nothing checked later
        // can come from the objects in memory.
        AcDbDatabase db;
        auto* fault = new VdDbBreakline(0);
        addVertices(*fault, {{0, 0, 100, 0.5}, {20, 0, 101}, {20, 20, 102}});
        fault->setBreaklineType(VdDbBreakline::kFaultPositiveSide);
        // Only the last vertex gets an upper elevation of its own; the first keeps the one it has
        // by default, and both are checked after reopening.
        fault->setElevationUpAt(2, 104.25);
        fault->setNumber(7);
        fault->setDescription(L"Подпорная стенка 100%");
        fault->setSurfaceName(L"Проект");
        addToModel(db, fault);
        auto* boundary = new VdDbBoundary(VdDbBoundary::kWithElevations);
        addVertices(*boundary, {{-5, -5, 99}, {30, -5, 99.5}, {30, 30, 100}}, true);
        boundary->setNumber(2);
        boundary->setSurfaceName(L"Проект");
        // Adding closes the entity, so every setter has to run before this call.
        addToModel(db, boundary);
        auto* marker = new VdDbGradeMarker(AcGePoint3d(10, 10, 100.5), 0.3, VdDbGradeMarker::kHeadForward, 25.0, 14.1,
                                           L"Standard", 2.6, 1, 2, L"Проект", L"Рельеф", 1);
        marker->setGradeText(L"i=25‰");
        addToModel(db, marker);
        // Left as constructed: it is checked by its class name after reopening and by its record
        // name in the DXF.
        addToModel(db, new VdDbContourPreview);
        auto* point = new VdDbRedPoint;
        point->setNumber(12);
        point->setRedElevation(105.4);
        point->setBlackElevation(104.95);
        point->setDescription(L"Колодец");
        point->setPosition(AcGePoint3d(3, 4, 105.4));
        // Only x and y are given here. The height read back, 105.4, is that of the point's own
        // position.
        point->setTextPosition(AcGePoint2d(8, 6));
        point->setSurfaceName(L"Рельеф");
        // 0x1F sets the five lowest bits.
        point->setVisibilityMask(0x1F);
        point->setBoardLocation(VdDbRedPoint::kBoardBelowAxis);
        point->setRedPosition(AcGePoint3d(20, 30, 105.4));
        addToModel(db, point);
        ASSERT_EQ(db.saveAs(drawing.wstring().c_str()), Acad::eOk);
    }

    // No default drawing is built, as reading a file into a database requires, and the database is
    // tied to no document.
    AcDbDatabase reopened(false, true);
    ASSERT_EQ(reopened.readDwgFile(drawing.wstring().c_str()), Acad::eOk);
    AcDbObjectPointer<AcDbBlockTable> table(reopened.blockTableId(), AcDb::kForRead);
    // This record is opened through a plain pointer, so unlike the table it has to be closed by
    // hand after the loop.
    AcDbBlockTableRecord* model = nullptr;
    ASSERT_EQ(table->getAt(L"*Model_Space", model, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecordIterator* iterator = nullptr;
    model->newIterator(iterator);
    std::vector<std::wstring> classes;
    for (; !iterator->done(); iterator->step())
    {
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(iterator->getEntity(entity, AcDb::kForRead), Acad::eOk);
        // The names are gathered in drawing order. The preview matches none of the branches below
        // and leaves its trace only here.
        classes.emplace_back(entity->isA()->name());
        if (auto* fault = VdDbBreakline::cast(entity))
        {
            EXPECT_EQ(fault->breaklineType(), VdDbBreakline::kFaultPositiveSide);
            EXPECT_EQ(elevationsOf(*fault), (std::vector<double>{100, 101, 102}));
            // No upper elevation was set at this vertex: 100.5 lies half a unit above its own 100,
            // while vertex 2 returns the stored 104.25.
            EXPECT_EQ(fault->elevationUpAt(0), 100.5);
            EXPECT_EQ(fault->elevationUpAt(2), 104.25);
            EXPECT_EQ(fault->number(), 7);
            EXPECT_EQ(fault->description(), CString(L"Подпорная стенка 100%"));
            EXPECT_EQ(fault->surfaceName(), CString(L"Проект"));
            // Starting from zero, a read that fails without writing a value cannot pass for the
            // expected 0.5.
            double bulge = 0.0;
            fault->getBulgeAt(0, bulge);
            EXPECT_EQ(bulge, 0.5);
        }
        else if (auto* boundary = VdDbBoundary::cast(entity))
        {
            EXPECT_EQ(boundary->boundaryType(), VdDbBoundary::kWithElevations);
            EXPECT_TRUE(boundary->isClosed());
            EXPECT_EQ(boundary->number(), 2);
            EXPECT_EQ(elevationsOf(*boundary), (std::vector<double>{99, 99.5, 100}));
        }
        else if (auto* marker = VdDbGradeMarker::cast(entity))
        {
            EXPECT_EQ(marker->position(), AcGePoint3d(10, 10, 100.5));
            EXPECT_EQ(marker->angle(), 0.3);
            EXPECT_EQ(marker->grade(), 25.0);
            EXPECT_EQ(marker->distance(), 14.1);
            EXPECT_EQ(marker->rightPointSurface(), CString(L"Рельеф"));
            EXPECT_EQ(marker->gradeText(), CString(L"i=25‰"));
            EXPECT_EQ(marker->precision(), 1);
            EXPECT_NEAR(marker->SizeArrow(), 0.25, 1e-15);
        }
        else if (auto* point = VdDbRedPoint::cast(entity))
        {
            EXPECT_EQ(point->number(), 12);
            EXPECT_EQ(point->redElevation(), 105.4);
            EXPECT_EQ(point->blackElevation(), 104.95);
            EXPECT_EQ(point->description(), CString(L"Колодец"));
            EXPECT_EQ(point->surfaceName(), CString(L"Рельеф"));
            EXPECT_EQ(point->visibilityMask(), 0x1F);
            EXPECT_EQ(point->boardLocation(), VdDbRedPoint::kBoardBelowAxis);
            EXPECT_TRUE(point->textPosition().isEqualTo(AcGePoint3d(8, 6, 105.4)));
            EXPECT_TRUE(point->RedPosition().isEqualTo(AcGePoint3d(20, 30, 105.4)));
        }
        entity->close();
    }
    // The caller owns the iterator; it goes first, then the record and the table it was working on
    // are closed.
    delete iterator;
    model->close();
    table.close();
    // The comparison covers the count, the order of appending and the real classes: an entity
    // loaded as a proxy would report another class name.
    EXPECT_EQ(classes, (std::vector<std::wstring>{L"VdDbBreakline", L"VdDbBoundary", L"VdDbGradeMarker",
                                                  L"VdDbContourPreview", L"VdDbRedPoint"}));

    // The host program writes the drawing as DXF; an independent reader audits it.
    const std::filesystem::path dxf = folder.path() / "site.dxf";
    std::string output;
    // The paths are quoted because the temporary folder may contain blanks. A status other than 0
    // stops the test and prints what the program wrote.
    ASSERT_EQ(runCaptured(shellQuoted(VD_HOST_PROGRAM) + " dxf " + shellQuoted(drawing.string()) + " " +
                              shellQuoted(dxf.string()),
                          folder.path() / "vdhost.txt", output),
              0)
        << output;
    const std::string text = readFileBytes(dxf);
    for (const char* name : {"VDDBBREAKLINE", "VDDBBOUNDARY", "VDDBGRADEMARKER", "VDDBCONTOURPREVIEW", "VDDBREDPOINT"})
        EXPECT_NE(text.find(name), std::string::npos) << name;
    // Group 70 must follow the subclass marker directly, with the code padded to three characters
    // as DXF writes it.
    EXPECT_NE(text.find("VdDbBreakline\n 70\n"), std::string::npos);
    expectAuditClean(dxf, folder);
}
} // namespace
} // namespace srfDrawingTest
