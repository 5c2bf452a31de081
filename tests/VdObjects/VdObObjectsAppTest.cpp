// The objects module loaded by name through the host's linker, and its bases.

#include "VdBsApp.h"
#include "VdDbCurve.h"
#include "VdDbEntity.h"
#include "VdObObjectsApp.h"
#include "VdRsObject.h"

#include "db/AcDbLine.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vdObObjectsAppTest
{
namespace
{
class VdObObjectsAppTest : public ::testing::Test
{
protected:
    void TearDown() override { vdhost::unloadAllModules(); }
};

TEST_F(VdObObjectsAppTest, LoadsAfterTheUtilitiesModuleAndRegistersItsBasesUntilUnloaded)
{
    ASSERT_TRUE(acrxLoadModule(L"VdObjects10.dbx", false));
    EXPECT_EQ(vdhost::loadedModules(), (std::vector<std::wstring>{L"VdMathematics10.arx", L"VdBase10.arx",
                                                                  L"VdUtilities10.arx", L"VdObjects10.dbx"}));
    CString file;
    ASSERT_TRUE(VdBsApp::g_mapModules.Lookup(L"VdObjects", file));
    EXPECT_STREQ(file, L"VdObjects10.dbx");

    AcRxClass* entity = VdDbEntity::desc();
    AcRxClass* curve = VdDbCurve::desc();
    ASSERT_NE(entity, nullptr);
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(entity->myParent(), AcDbEntity::desc());
    EXPECT_EQ(curve->myParent(), AcDbCurve::desc());
    // Abstract bases: no DXF name, nothing made by name.
    EXPECT_EQ(entity->dxfName(), nullptr);
    EXPECT_EQ(entity->create(), nullptr);
    EXPECT_EQ(curve->create(), nullptr);

    // A host line is neither.
    AcDbLine line;
    EXPECT_EQ(VdDbEntity::cast(&line), nullptr);
    EXPECT_EQ(VdDbCurve::cast(&line), nullptr);

    ASSERT_TRUE(acrxUnloadModule(L"VdObjects10.dbx"));
    EXPECT_TRUE(vdhost::loadedModules().empty());
    // A new load makes the classes anew.
    ASSERT_TRUE(acrxLoadModule(L"VdObjects10.dbx", false));
    EXPECT_NE(VdDbEntity::desc(), nullptr);
}

TEST(VdObObjectsApp, TheDependencyListIsTheUtilitiesModuleAlone)
{
    VdObObjectsApp app;
    CStringArray* first = app.GetModuleDependencies();
    first->Add(L"Stale");
    CStringArray* second = app.GetModuleDependencies();
    EXPECT_EQ(second, first);
    ASSERT_EQ(second->GetSize(), 1);
    EXPECT_STREQ(second->GetAt(0), L"VdUtilities");
    EXPECT_STREQ(app.GetModuleName(), L"VdObjects");
    EXPECT_FALSE(app.IsModuleARX());
}

// A record checks its owner's open state; without an owner it checks nothing.
TEST(VdRsObject, ChecksItsOwnersOpenStateAndCopiesOnlyTheOwner)
{
    VdRsObject free;
    free.assertReadEnabled();
    free.assertWriteEnabled();
    EXPECT_EQ(free.ownerDbObject(), nullptr);

    AcDbLine owner;
    VdRsObject record(&owner);
    EXPECT_EQ(record.ownerDbObject(), &owner);
    VdRsObject copy(record);
    EXPECT_EQ(copy.ownerDbObject(), &owner);
    free = record;
    EXPECT_EQ(free.ownerDbObject(), &owner);
    record.setOwnerDbObject(nullptr);
    EXPECT_EQ(record.ownerDbObject(), nullptr);
}
} // namespace
} // namespace vdObObjectsAppTest
