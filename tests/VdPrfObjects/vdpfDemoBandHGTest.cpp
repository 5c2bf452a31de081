// The horizontal-geometry band of the sample road's profile view: the view gets a bottom band of
// the road's alignment with a horizontal-geometry style, and the band draws the road's plan as
// cells over the curvature graph.

#include "VdAgObjectManager.h"
#include "VdDbProfileView.h"
#include "VdDbProfileViewBandSet.h"
#include "VdDbProfileViewBandStyleHG.h"
#include "VdRsProfileViewBand.h"

#include "ProfileDemoTestSupport.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace vdpfDemoBandHGTest
{
namespace
{
class DemoBandHGTest : public ProfileDemoTest
{
};
} // namespace

TEST_F(DemoBandHGTest, TheRoadsViewShowsItsPlanInAHorizontalGeometryBand)
{
    const AcDbObjectId viewId = addDemoRoadView();
    const AcDbObjectId alignmentId = VdAgObjectManager().alignmentId(1, db);
    ASSERT_FALSE(viewId.isNull());
    AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForRead);
    ASSERT_EQ(view.openStatus(), Acad::eOk);
    VdDbProfileViewBandSet& set = view->bandSet();
    VdRsProfileViewBand* band = nullptr;
    for (int i = 0; i < set.bandBottomCount(); ++i)
        if (set.bandBottomAt(i)->type() == VdRsProfileViewBand::kTypeHorizontalGeometry)
            band = set.bandBottomAt(i);
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->alignment(), alignmentId);
    EXPECT_EQ(band->gap(), 5.0);
    double height = 0.0;
    {
        AcDbObjectPointer<VdDbProfileViewBandStyleHG> style(band->style(), AcDb::kForRead);
        ASSERT_EQ(style.openStatus(), Acad::eOk);
        height = style->height();
        EXPECT_EQ(height, 25.0);
    }

    // Drawn: the frame, ticks and graph, the graph's tangents on the band's middle line.
    vdhost::GiDisplayList list;
    AcArray<AcGePoint2d> starts;
    AcArray<AcGePoint2d> ends;
    int marker = 1;
    {
        vdhost::GiDisplayContext context(list);
        context.setDatabase(db);
        band->worldDraw(&context.worldDraw(), marker, starts, ends);
    }
    EXPECT_EQ(marker, 5);
    const double middle = band->bottom() + height * 0.5;
    int onMiddle = 0;
    for (const vdhost::GiPrimitive& p : list)
        if (p.kind == vdhost::GiPrimitive::kPolyline && p.points.size() == 2 &&
            std::fabs(p.points[0].y - middle) < 1e-6 && std::fabs(p.points[1].y - middle) < 1e-6)
            ++onMiddle;
    EXPECT_GE(onMiddle, 2);
    std::vector<std::wstring> texts;
    for (const vdhost::GiPrimitive& p : list)
        if (p.kind == vdhost::GiPrimitive::kText)
            texts.push_back(p.text);
    std::wstring all;
    for (const std::wstring& text : texts)
        all += L"[" + text + L"] ";
    SCOPED_TRACE(std::string(all.begin(), all.end()));
    const auto count = [&](const std::wstring& text) { return std::count(texts.begin(), texts.end(), text); };
    // The road by hand: tangents of 250, 350 and 300 m, clothoids of 120 m about the curve of
    // 600 m (300 m long) and of 100 m about the curve of 450 m (220 m long).
    EXPECT_EQ(count(L"250"), 1);
    EXPECT_EQ(count(L"350"), 1);
    EXPECT_EQ(count(L"300"), 1);
    EXPECT_EQ(count(L"l-120"), 2);
    EXPECT_EQ(count(L"l-100"), 2);
    // The tangents' azimuths: east, then 0.7 rad (300 / 600 + 2 x 120 / 1200) to the left,
    // then 320 / 450 rad to the right: 90°, 49°53'35" and 90°38'12".
    EXPECT_EQ(count(L"90°00'00\""), 1);
    EXPECT_EQ(count(L"49°53'35\""), 1);
    EXPECT_EQ(count(L"90°38'12\""), 1);
    // The curves: the turn (40°06'25" and 40°44'37"), radius, the circular part's length and its
    // tangent R tan(K / 2R): 153.21 and 112.24.
    const auto holding = [&](std::initializer_list<const wchar_t*> parts)
    {
        return std::count_if(texts.begin(), texts.end(),
                             [&](const std::wstring& text)
                             {
                                 for (const wchar_t* part : parts)
                                     if (text.find(part) == std::wstring::npos)
                                         return false;
                                 return true;
                             });
    };
    EXPECT_EQ(holding({L"Y-40°06'25\"", L"600"}), 1);
    EXPECT_EQ(holding({L"K-300 ", L"153.21"}), 1);
    EXPECT_EQ(holding({L"Y-40°44'37\"", L"P-450"}), 1);
    EXPECT_EQ(holding({L"K-220 ", L"T-112.24"}), 1);
}
} // namespace vdpfDemoBandHGTest
