// The profiles module's exported functions: the style manager and roots, value texts with the
// working drawing's settings, point and vector conversions through a view by hand values, the
// reactor switches and the callback setters.

#include "ProfileEntityTestSupport.h"

#include "VdPfObjectsApp.h"
#include "VdPfStyleManager.h"
#include "VdPrfObjectsModule.h"
#include "VdStValue.h"
#include "vdpfFunctions.h"

#include <climits>

namespace vdpfFunctionsTest
{
namespace
{
// The element-name callback is stored in the module's application object, not in the fixture, so
// teardown clears it to keep it from reaching later tests.
class FunctionsTest : public ProfileEntityTest
{
protected:
    void TearDown() override
    {
        vdpfSetProfileGetGeologyElementNameFunc(nullptr);
        ProfileEntityTest::TearDown();
    }
};

// Builds the name from the point alone, so the text proves which point reached the callback: (5,
// 7) gives "ИГЭ 5/7". The id and the view are ignored, which lets the test pass null for both.
CString elementName(const AcDbObjectId& /*data*/, const AcGePoint2d& point, VdDbBaseView* /*view*/)
{
    CString name;
    name.Format(L"ИГЭ %g/%g", point.x, point.y);
    return name;
}

TEST_F(FunctionsTest, StyleManagerAndRoots)
{
    // The drawing-load message goes out first; the manager and the roots are asked for only after
    // it.
    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
    VdPfStyleManager* manager = vdpfStyleManager();
    ASSERT_NE(manager, nullptr);
    // Compares pointers: the exported function must hand out the application's own manager, not a
    // second one.
    EXPECT_EQ(manager, vdpfModuleApp()->styleManager());
    EXPECT_FALSE(vdpfProfileStylesRoot(db).isNull());
    EXPECT_EQ(vdpfProfileStylesRoot(db), manager->profileRoot(db));
    EXPECT_EQ(vdpfViewStylesRoot(db), manager->viewRoot(db));
    EXPECT_EQ(vdpfStylesRoot(VdPf::kStyleLabelPVI, db), manager->styleRoot(VdPf::kStyleLabelPVI, db));
    // kStyleNone has no root, and the answer is a null id.
    EXPECT_TRUE(vdpfStylesRoot(VdPf::kStyleNone, db).isNull());
}

TEST_F(FunctionsTest, ValueTextsAndParsing)
{
    // -1e20 and "." stand for each other in both directions, so a value that is not set survives
    // being written and read back.
    EXPECT_STREQ(vdpfDoubleToString(-1e20), L".");
    double value = 0.0;
    EXPECT_EQ(vdpfStringToDouble(L".", value), 1);
    EXPECT_EQ(value, -1e20);
    EXPECT_STREQ(vdpfDistanceToString(-1e20, 1), L".");
    EXPECT_EQ(vdpfStringToDistance(L"12.5", value), 1);
    EXPECT_DOUBLE_EQ(value, 12.5);
    // Text that is not a number is refused with 0, while "." above counts as a successful parse
    // and returns 1.
    EXPECT_EQ(vdpfStringToDouble(L"abc", value), 0);
    int integer = 0;
    EXPECT_EQ(vdpfStringToInteger(L".", integer), 1);
    // For integers INT_MIN plays the part that -1e20 plays for doubles.
    EXPECT_EQ(integer, INT_MIN);
    EXPECT_EQ(vdpfStringToInteger(L"17", integer), 1);
    EXPECT_EQ(integer, 17);
    EXPECT_STREQ(vdpfIntegerToString(17), L"17");

    // Each measured kind reads back what it writes in the prompt form.
    struct Kind
    {
        // Pairs each writer with its parser, so one loop can run the same round trip over all
        // kinds; the name only labels a failure.
        const char* name;
        CString (*text)(double, int);
        int (*parse)(const CString&, double&);
    };
    const Kind kinds[] = {{"distance", vdpfDistanceToString, vdpfStringToDistance},
                          {"coordinate", vdpfCoordinateToString, vdpfStringToCoordinate},
                          {"elevation", vdpfElevationToString, vdpfStringToElevation},
                          {"area", vdpfAreaToString, vdpfStringToArea},
                          {"volume", vdpfVolumeToString, vdpfStringToVolume},
                          {"paper", vdpfPaperToString, vdpfStringToPaper}};
    for (const Kind& kind : kinds)
    {
        SCOPED_TRACE(kind.name);
        const CString text = kind.text(125.0, 1);
        EXPECT_FALSE(text.IsEmpty());
        double back = 0.0;
        EXPECT_EQ(kind.parse(text, back), 1);
        // EXPECT_DOUBLE_EQ allows just a few units in the last place, so the text has to carry the
        // whole value 125.
        EXPECT_DOUBLE_EQ(back, 125.0);
        EXPECT_STREQ(kind.text(-1e20, 1), L".");
    }
    // Grades and angles are shown rounded: read back within their precision.
    const Kind rounded[] = {{"grade", vdpfGradeToString, vdpfStringToGrade},
                            {"angle", vdpfAngleToString, vdpfStringToAngle},
                            {"direction", vdpfDirectionToString, vdpfStringToDirection}};
    for (const Kind& kind : rounded)
    {
        SCOPED_TRACE(kind.name);
        double back = 0.0;
        EXPECT_EQ(kind.parse(kind.text(0.5, 1), back), 1);
        // The text may lose digits here: 0.5 has to come back between 0.499 and 0.501.
        EXPECT_NEAR(back, 0.5, 1e-3);
    }

    // A value type without a setting gives a null pointer, so callers must check the result before
    // using it.
    EXPECT_EQ(vdpfSettingsValue(static_cast<VdSt::ValueType>(13)), nullptr);
    const VdStValue* distance = vdpfSettingsValue(VdSt::kValueDistance);
    ASSERT_NE(distance, nullptr);
    EXPECT_EQ(distance->valueType(), VdSt::kValueDistance);
}

TEST_F(FunctionsTest, PointsAndVectorsThroughAView)
{
    // Insertion (10, 20), window from station 100 and elevation 50, scales 0.5 and 5.
    const AcDbObjectId view = addView(0.5, 5.0, AcGePoint3d(10.0, 20.0, 0.0), 100.0, 50.0, 1100.0, 80.0);
    // Station and elevation are taken from the window's start, scaled, then moved to the
    // insertion: x = 10 + (300 - 100) * 0.5 = 110 and y = 20 + (60 - 50) * 5 = 70.
    const AcGePoint3d acad = vdpfGetAcadPoint(AcGePoint2d(300.0, 60.0), view);
    EXPECT_TRUE(acad.isEqualTo(AcGePoint3d(110.0, 70.0, 0.0)));
    // The way back undoes those steps: (110 - 10) / 0.5 + 100 = 300 and (70 - 20) / 5 + 50 = 60.
    EXPECT_TRUE(vdpfGetStElPoint(AcGePoint3d(110.0, 70.0, 0.0), view).isEqualTo(AcGePoint2d(300.0, 60.0)));

    // A vector is only scaled; insertion and window start play no part: 100 * 0.5 = 50 and 2 * 5 =
    // 10.
    const AcGeVector3d vector = vdpfGetAcadVector(AcGeVector2d(100.0, 2.0), view);
    EXPECT_TRUE(vector.isEqualTo(AcGeVector3d(50.0, 10.0, 0.0)));
    EXPECT_TRUE(vdpfGetStElVector(vector, view).isEqualTo(AcGeVector2d(100.0, 2.0)));

    // A view that does not open: the origin and the zero vector.
    for (const AcDbObjectId& id : {AcDbObjectId::kNull, addEntity(new VdDbProfileEntityCurveCircular, view)})
    {
        EXPECT_TRUE(vdpfGetAcadPoint(AcGePoint2d(300.0, 60.0), id).isEqualTo(AcGePoint3d::kOrigin));
        EXPECT_TRUE(vdpfGetStElPoint(AcGePoint3d(1.0, 2.0, 0.0), id).isEqualTo(AcGePoint2d::kOrigin));
        EXPECT_TRUE(vdpfGetAcadVector(AcGeVector2d(1.0, 1.0), id).isZeroLength());
        EXPECT_TRUE(vdpfGetStElVector(AcGeVector3d(1.0, 1.0, 0.0), id).isZeroLength());
    }
}

TEST_F(FunctionsTest, SwitchesAndCallbacks)
{
    // Tries both states and finishes with the reactor on, as the switch is not reset in teardown.
    vdpfSetProfileRactorActive(0);
    EXPECT_EQ(vdpfIsProfileRactorActive(), 0);
    vdpfSetProfileRactorActive(1);
    EXPECT_EQ(vdpfIsProfileRactorActive(), 1);

    // With no callback set the name is an empty string; the same is expected again once the
    // callback has been cleared.
    EXPECT_STREQ(vdpfGeologyElementNameByPointForSection(AcDbObjectId::kNull, AcGePoint2d(5.0, 7.0), nullptr), L"");
    vdpfSetProfileGetGeologyElementNameFunc(elementName);
    EXPECT_EQ(vdpfModuleApp()->geologyElementNameFunc, &elementName);
    EXPECT_STREQ(vdpfGeologyElementNameByPointForSection(AcDbObjectId::kNull, AcGePoint2d(5.0, 7.0), nullptr),
                 L"ИГЭ 5/7");
    vdpfSetProfileGetGeologyElementNameFunc(nullptr);
    EXPECT_STREQ(vdpfGeologyElementNameByPointForSection(AcDbObjectId::kNull, AcGePoint2d(5.0, 7.0), nullptr), L"");

    // A lambda without captures converts to the plain function pointer the setter takes. This
    // callback and the next are only stored and cleared, not called, so their return values do not
    // matter.
    auto border = [](const AcDbObjectId&, AcGePoint2d&, AcGePoint2d&) -> int { return 1; };
    vdpfSetProfileGetGeologySectionBorderFunc(border);
    EXPECT_NE(vdpfModuleApp()->geologySectionBorderFunc, nullptr);
    vdpfSetProfileGetGeologySectionBorderFunc(nullptr);
    EXPECT_EQ(vdpfModuleApp()->geologySectionBorderFunc, nullptr);
    auto byView = [](const AcDbObjectId& id) -> AcDbObjectId { return id; };
    vdpfSetProfileGetGeologyProfileByViewFunc(byView);
    EXPECT_NE(vdpfModuleApp()->geologyProfileByViewFunc, nullptr);
    // The fixture's teardown clears only the element-name callback, so the test itself has to
    // reset this one and the border callback.
    vdpfSetProfileGetGeologyProfileByViewFunc(nullptr);
    EXPECT_EQ(vdpfModuleApp()->geologyProfileByViewFunc, nullptr);
}
} // namespace
} // namespace vdpfFunctionsTest
