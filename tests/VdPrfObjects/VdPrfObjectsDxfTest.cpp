// A drawing holding the module's design entities (a circular curve under its literal DXF name,
// an asymmetric and a parabolic curve and a legacy curve) is saved, read back and exported by the host
// program into a DXF that ezdxf's audit finds clean.

#include "VdDbProfileEntityCurve.h"
#include "VdDbProfileEntityCurveAsymmetric.h"
#include "VdDbProfileEntityCurveCircular.h"
#include "VdDbProfileEntityCurveParabolic.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "ge/AcGeContext.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/WinString.h"

#include "../host/db/DxfAudit.h"

#include <gtest/gtest.h>

namespace vdPrfObjectsDxfTest
{
namespace
{
std::wstring widePath(const std::filesystem::path& path)
{
    return vdhost::utf8ToWide(path.string());
}

// Adds the entity to the model space of db and returns its new id. When the block table or the
// model space record does not open, the id comes back null, which callers test with isNull().
AcDbObjectId appendToModelSpace(AcDbDatabase& db, AcDbEntity* entity)
{
    AcDbObjectId id;
    AcDbBlockTable* table = nullptr;
    if (db.getBlockTable(table, AcDb::kForRead) != Acad::eOk)
        return id;
    AcDbBlockTableRecord* space = nullptr;
    const Acad::ErrorStatus es = table->getAt(L"*Model_Space", space, AcDb::kForWrite);
    // Closed before the status is looked at, so the table does not stay open on either path.
    table->close();
    if (es != Acad::eOk)
        return id;
    space->appendAcDbEntity(id, entity);
    space->close();
    // Once appended, the entity belongs to the database, so it is closed here and not deleted.
    entity->close();
    return id;
}

TEST(VdPrfObjectsDxf, DesignEntitiesSaveAndExportAnAuditCleanDxf)
{
    // Copied before the module loads and put back by the last statement, so a tolerance changed in
    // between does not carry over into later tests of the same process.
    const AcGeTol tolerance = AcGeContext::gTol;
    ASSERT_TRUE(acrxLoadModule(L"VdPrfObjects10.dbx", false));
    TempFolder folder("vd-profile-entities");
    const std::filesystem::path file = folder / "entities.vdw";
    {
        AcDbDatabase db;
        auto* circular = new VdDbProfileEntityCurveCircular;
        circular->set(AcGePoint2d(0.0, 0.0), AcGePoint2d(50.0, -120.0), AcGePoint2d(100.0, 0.0), 1);
        ASSERT_FALSE(appendToModelSpace(db, circular).isNull());
        ASSERT_FALSE(appendToModelSpace(db, new VdDbProfileEntityCurve).isNull());
        ASSERT_FALSE(appendToModelSpace(db, new VdDbProfileEntityCurveAsymmetric).isNull());
        ASSERT_FALSE(appendToModelSpace(db, new VdDbProfileEntityCurveParabolic).isNull());
        ASSERT_EQ(db.saveAs(widePath(file).c_str()), Acad::eOk);
    }
    {
        // The first argument, false, leaves out the default drawing, because readDwgFile needs a
        // database that is still empty.
        AcDbDatabase read(false, true);
        ASSERT_EQ(read.readDwgFile(widePath(file).c_str()), Acad::eOk);
    }
    const std::filesystem::path dxf = folder / "entities.dxf";
    std::string output;
    // The leading assignment sets VD_MODULE_DIR in the environment of this one command; quoting
    // keeps paths with spaces whole.
    const std::string command = std::string("VD_MODULE_DIR=") + shellQuoted(VD_MODULE_DIR) + " " +
                                shellQuoted(VD_HOST_PROGRAM) + " dxf " + shellQuoted(file.string()) + " " +
                                shellQuoted(dxf.string());
    ASSERT_EQ(runCaptured(command, folder / "export.txt", output), 0) << output;
    expectAuditClean(dxf, folder);
    const std::string text = readFileBytes(dxf);
    EXPECT_NE(text.find("VDDBPROFILEENTITYCURVE"), std::string::npos);
    EXPECT_NE(text.find("VDDBPROFILEENTITYCURVEASYMMETRIC"), std::string::npos);
    EXPECT_NE(text.find("VDDBPROFILEENTITYCURVEPARABOLIC"), std::string::npos);
    // The circular curve's DXF name is the macro call itself as text, so the search includes its
    // parentheses and quotes.
    EXPECT_NE(text.find("ACRX_T(\"VdDbProfileEntityCurveCircular\")"), std::string::npos);
    // Runs after both databases have left their scopes, since their entities need the module's
    // code to be destroyed.
    vdhost::unloadAllModules();
    AcGeContext::gTol = tolerance;
}
} // namespace
} // namespace vdPrfObjectsDxfTest
