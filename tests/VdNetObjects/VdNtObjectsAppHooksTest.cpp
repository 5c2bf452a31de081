// The outside callbacks of the networks module: nothing installed at first, each setter
// replaces the one before and null uninstalls; the application object asks the elevation
// provider (mode 1) and the fix type getter and takes their answers only when they say yes.

#include "NetModuleTest.h"
#include "VdNtObjectsApp.h"

#include "ge/AcGePoint2d.h"

#include <gtest/gtest.h>

namespace vdNtObjectsAppHooksTest
{
namespace
{
class VdNtObjectsAppHooksTest : public netModuleTest::NetModuleTest
{
protected:
    void TearDown() override
    {
        vdntSetRtClkHandler(nullptr);
        vdntSetElevationAtPointPtr(nullptr);
        vdntSetGripFixTypeGetFunc(nullptr);
        NetModuleTest::TearDown();
    }
};

AcGePoint2d g_asked;
int g_mode = 0;

int groundAt(AcGePoint2d* point, double* elevation, int mode)
{
    g_asked = *point;
    g_mode = mode;
    if (point->x < 0.0)
        return 0;
    *elevation = 100.0 + point->x;
    return 1;
}

CString g_name;

int fixTypeOf(const CString* name, int* fixType)
{
    g_name = *name;
    if (*fixType != 0)
        return 0; // the preset is 0
    if (*name == L"нет")
        return 0;
    *fixType = 3;
    return 1;
}

AcDbGripOperations::ReturnValue rightClick(AcDbGripDataPtrArray&, const AcDbObjectIdArray&, ACHAR*&, HMENU&,
                                           ContextMenuItemIndexPtr&)
{
    return AcDbGripOperations::eOk;
}

TEST_F(VdNtObjectsAppHooksTest, InstalledCallbacksAnswerThroughTheApplicationObject)
{
    VdNtObjectsApp* app = vdntModuleApp();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->rtClkHandler(), nullptr);
    double elevation = -1.0;
    EXPECT_EQ(app->elevationAtPoint(AcGePoint2d(5, 6), elevation), 0);
    EXPECT_EQ(elevation, -1.0);
    int fixType = 4;
    EXPECT_EQ(app->gripFixType(L"Сеть", fixType), 0);
    EXPECT_EQ(fixType, 4);

    vdntSetRtClkHandler(&rightClick);
    vdntSetElevationAtPointPtr(&groundAt);
    vdntSetGripFixTypeGetFunc(&fixTypeOf);
    EXPECT_EQ(app->rtClkHandler(), &rightClick);

    ASSERT_EQ(app->elevationAtPoint(AcGePoint2d(5, 6), elevation), 1);
    EXPECT_EQ(elevation, 105.0);
    EXPECT_EQ(g_asked, AcGePoint2d(5, 6));
    EXPECT_EQ(g_mode, 1);
    EXPECT_EQ(app->elevationAtPoint(AcGePoint2d(-5, 6), elevation), 0);
    EXPECT_EQ(elevation, 105.0);

    ASSERT_EQ(app->gripFixType(L"Сеть", fixType), 1);
    EXPECT_EQ(fixType, 3);
    EXPECT_EQ(g_name, CString(L"Сеть"));
    fixType = 2;
    EXPECT_EQ(app->gripFixType(L"нет", fixType), 0);
    EXPECT_EQ(fixType, 2);

    // Null uninstalls.
    vdntSetElevationAtPointPtr(nullptr);
    vdntSetRtClkHandler(nullptr);
    EXPECT_EQ(app->elevationAtPoint(AcGePoint2d(5, 6), elevation), 0);
    EXPECT_EQ(app->rtClkHandler(), nullptr);
}
} // namespace
} // namespace vdNtObjectsAppHooksTest
