// A drawing with a profile view holding tangents and parabolic curves (all in model space and
// listed by the view) is saved, read back with every entity as it was (owner view, points, block
// types, arrow flag, the view's list), saved again to the same records, and exported by the host
// program into a DXF that ezdxf's audit finds clean.

#include "VdDbProfileEntityCurveParabolic.h"
#include "VdDbProfileEntityTangent.h"
#include "VdDbProfileView.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbBlockTableRecordIterator.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "db/DwgMemoryFiler.h"
#include "ge/AcGeContext.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/WinString.h"

#include "../host/db/DxfAudit.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace vdDbProfileEntityTangentDrawingTest
{
namespace
{
using Tangent = VdDbProfileEntityTangent;
using Parabolic = VdDbProfileEntityCurveParabolic;

// The database calls take wide strings, so the narrow path is converted and its bytes are read as
// UTF-8.
std::wstring widePath(const std::filesystem::path& path)
{
    return vdhost::utf8ToWide(path.string());
}

// Returns a null id when the block table or model space cannot be opened; the entity is then
// neither added nor closed. On the normal path the entity is closed on return, so later access
// goes through the id, not the pointer.
AcDbObjectId appendToModelSpace(AcDbDatabase& db, AcDbEntity* entity)
{
    AcDbObjectId id;
    AcDbBlockTable* table = nullptr;
    if (db.getBlockTable(table, AcDb::kForRead) != Acad::eOk)
        return id;
    AcDbBlockTableRecord* space = nullptr;
    const Acad::ErrorStatus es = table->getAt(L"*Model_Space", space, AcDb::kForWrite);
    // Closed before the status is looked at, so the early return leaves no open table behind.
    table->close();
    if (es != Acad::eOk)
        return id;
    space->appendAcDbEntity(id, entity);
    space->close();
    // Appending hands ownership to the database but leaves the entity open. Without this close,
    // opening it later by id would conflict.
    entity->close();
    return id;
}

// The entities of model space by class name, in order.
std::vector<AcDbObjectId> modelSpace(AcDbDatabase& db, const wchar_t* className)
{
    // Compares the exact class name, so an entity of a derived class is not listed. The order is
    // that of the iterator, and the test relies on it when it takes tangents[0] for the first one
    // appended.
    std::vector<AcDbObjectId> ids;
    AcDbBlockTable* table = nullptr;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function returning void.
    EXPECT_EQ(db.getBlockTable(table, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(table->getAt(L"*Model_Space", space, AcDb::kForRead), Acad::eOk);
    table->close();
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    for (; !it->done(); it->step())
    {
        AcDbEntity* entity = nullptr;
        if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk)
            continue;
        if (std::wstring(entity->isA()->name()) == className)
            ids.push_back(entity->objectId());
        entity->close();
    }
    // The iterator belongs to the caller and is freed while the record it walks is still open.
    delete it;
    space->close();
    return ids;
}

// An object's record without its ids' database-specific values: its filed bytes.
std::vector<std::uint8_t> filed(const AcDbObjectId& id)
{
    AcDbObjectPointer<AcDbObject> object(id, AcDb::kForRead);
    EXPECT_EQ(object.openStatus(), Acad::eOk);
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, object->database());
    EXPECT_EQ(object->dwgOutFields(&filer), Acad::eOk);
    return filer.bytes();
}

TEST(VdDbProfileEntityTangentDrawing, TangentsAndParabolasInAViewRoundTripAndExportCleanly)
{
    // The tolerance is global to the process, so it is copied here and put back as the last step.
    const AcGeTol tolerance = AcGeContext::gTol;
    ASSERT_TRUE(acrxLoadModule(L"VdPrfObjects10.dbx", false));
    TempFolder folder("vd-profile-tangents");
    const std::filesystem::path file = folder / "tangents.vdw";
    const std::filesystem::path again = folder / "again.vdw";
    // Kept outside both blocks: the bytes must outlive the first database to be compared with
    // those of the second.
    std::vector<std::vector<std::uint8_t>> records;
    {
        AcDbDatabase db;
        acdbHostApplicationServices()->setWorkingDatabase(&db);
        auto* view = new VdDbProfileView;
        view->setScale(0.5, 5.0, 1.0);
        view->setPosition(AcGePoint3d(100.0, 200.0, 0.0));
        // Lower left corner first (station -10, elevation 90), then the upper right (400, 120).
        view->setStationElevation(-10.0, 90.0, 400.0, 120.0);
        const AcDbObjectId viewId = appendToModelSpace(db, view);
        ASSERT_FALSE(viewId.isNull());
        std::vector<AcDbEntity*> entities;
        auto* first = new Tangent(AcGePoint2d(0.0, 100.0), AcGePoint2d(100.0, 102.0));
        first->setBlockType(Tangent::kBlockEndPoint);
        first->setBlockGradeType(Tangent::kBlockLength);
        // Runs from station 300 down to 200, so reading it back also shows that start and end are
        // not swapped.
        auto* second = new Tangent(AcGePoint2d(300.0, 100.5), AcGePoint2d(200.0, 100.5));
        second->setArrowVisible(0);
        // The crest between them: +2 % to -1 % over stations 100 to 200.
        auto* crest = new Parabolic(AcGePoint2d(100.0, 102.0), 0.02, -0.01, 100.0);
        // The parabola stands between the tangents, so the view's list (tangent, parabola,
        // tangent) differs from the grouping by class used for the records.
        entities = {first, crest, second};
        for (AcDbEntity* entity : entities)
        {
            // Must come before the append, which closes the entity.
            VdDbProfileEntity::cast(entity)->setOwnerView(viewId);
            const AcDbObjectId id = appendToModelSpace(db, entity);
            ASSERT_FALSE(id.isNull());
            // Opened anew in each pass and closed at its end, so the view is not still open for
            // writing when the drawing is saved.
            AcDbObjectPointer<VdDbProfileView> listing(viewId, AcDb::kForWrite);
            listing->entityAppend(id);
        }
        ASSERT_EQ(db.saveAs(widePath(file).c_str()), Acad::eOk);
        // Records are gathered as view, tangents, parabola; the comparison after reading needs the
        // same order.
        for (const wchar_t* name :
             {L"VdDbProfileView", L"VdDbProfileEntityTangent", L"VdDbProfileEntityCurveParabolic"})
            for (const AcDbObjectId& id : modelSpace(db, name))
                records.push_back(filed(id));
        // Cleared before the block ends, since the database is a local that is destroyed there.
        acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    }
    {
        // Built without a default drawing, because readDwgFile supplies the contents.
        AcDbDatabase read(false, true);
        ASSERT_EQ(read.readDwgFile(widePath(file).c_str()), Acad::eOk);
        acdbHostApplicationServices()->setWorkingDatabase(&read);
        const std::vector<AcDbObjectId> views = modelSpace(read, L"VdDbProfileView");
        const std::vector<AcDbObjectId> tangents = modelSpace(read, L"VdDbProfileEntityTangent");
        const std::vector<AcDbObjectId> parabolas = modelSpace(read, L"VdDbProfileEntityCurveParabolic");
        ASSERT_EQ(views.size(), 1u);
        ASSERT_EQ(tangents.size(), 2u);
        ASSERT_EQ(parabolas.size(), 1u);
        {
            AcDbObjectPointer<Tangent> first(tangents[0], AcDb::kForRead);
            EXPECT_EQ(first->ownerView(), views[0]);
            EXPECT_TRUE(first->endStationElevation().isEqualTo(AcGePoint2d(100.0, 102.0)));
            EXPECT_EQ(first->blockType(), Tangent::kBlockEndPoint);
            EXPECT_EQ(first->blockGradeType(), Tangent::kBlockLength);
            EXPECT_EQ(first->isArrowVisible(), 1);
            AcDbObjectPointer<Tangent> second(tangents[1], AcDb::kForRead);
            EXPECT_EQ(second->isArrowVisible(), 0);
            EXPECT_TRUE(second->startStationElevation().isEqualTo(AcGePoint2d(300.0, 100.5)));
            AcDbObjectPointer<Parabolic> crest(parabolas[0], AcDb::kForRead);
            EXPECT_EQ(crest->ownerView(), views[0]);
            // The mean grade is (0.02 - 0.01) / 2 = 0.005, which over 100 stations lifts 102 to
            // 102.5.
            EXPECT_TRUE(crest->endStationElevation().isEqualTo(AcGePoint2d(200.0, 102.5)));
            // Drawing points through the view read back.
            AcGePoint3d start;
            AcGePoint3d end;
            ASSERT_EQ(first->getAcadPoints(start, end, 0), Acad::eOk);
            // Station 0 is 10 past the view's left edge: 100 + 10 * 0.5 = 105. Elevation 100 is 10
            // above its base: 200 + 10 * 5 = 250.
            EXPECT_TRUE(start.isEqualTo(AcGePoint3d(105.0, 250.0, 0.0)));
        }
        {
            AcDbObjectPointer<VdDbProfileView> view(views[0], AcDb::kForRead);
            ASSERT_EQ(view->entityCount(), 3);
            EXPECT_EQ(view->entityIdAt(0), tangents[0]);
            EXPECT_EQ(view->entityIdAt(1), parabolas[0]);
            EXPECT_EQ(view->entityIdAt(2), tangents[1]);
        }
        // Saved again, every record is what it was.
        std::vector<std::vector<std::uint8_t>> readRecords;
        for (const std::vector<AcDbObjectId>* ids : {&views, &tangents, &parabolas})
            for (const AcDbObjectId& id : *ids)
                readRecords.push_back(filed(id));
        // Comparing whole records also covers fields not checked one by one above.
        EXPECT_EQ(readRecords, records);
        ASSERT_EQ(read.saveAs(widePath(again).c_str()), Acad::eOk);
        acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    }
    const std::filesystem::path dxf = folder / "tangents.dxf";
    std::string output;
    // The leading assignment sets the variable for the started host process only; the paths are
    // quoted for the shell.
    const std::string command = std::string("VD_MODULE_DIR=") + shellQuoted(VD_MODULE_DIR) + " " +
                                shellQuoted(VD_HOST_PROGRAM) + " dxf " + shellQuoted(again.string()) + " " +
                                shellQuoted(dxf.string());
    ASSERT_EQ(runCaptured(command, folder / "export.txt", output), 0) << output;
    expectAuditClean(dxf, folder);
    const std::string text = readFileBytes(dxf);
    // An audit can pass on a file lacking these entities, so their upper-case DXF names are
    // searched for too.
    EXPECT_NE(text.find("VDDBPROFILEENTITYTANGENT"), std::string::npos);
    EXPECT_NE(text.find("VDDBPROFILEENTITYCURVEPARABOLIC"), std::string::npos);
    EXPECT_NE(text.find("VDDBPROFILEVIEW"), std::string::npos);
    // Comes after both databases are gone, as their objects run code from the loaded module.
    vdhost::unloadAllModules();
    AcGeContext::gTol = tolerance;
}
} // namespace
} // namespace vdDbProfileEntityTangentDrawingTest
