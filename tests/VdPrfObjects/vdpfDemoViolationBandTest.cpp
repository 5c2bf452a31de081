// The sample road's violation band: the profile view's last bottom band checks the design
// profile against the drawing's standard violation-check style. With the default limits the
// road breaks its grades at every PVI but the last, three PVIs lie on clothoids of the plan, its
// curves are too tight, two tangents are too short, and the stretch after the last curve
// (+0.25 %) is flatter than the minimum 0.5 %.

#include "VdAgObjectManager.h"
#include "VdDbAlignment.h"
#include "VdDbProfile.h"
#include "VdDbProfileView.h"
#include "VdDbProfileViewBandSet.h"
#include "VdDbProfileViewBandStyleError.h"
#include "VdPfStyleManager.h"
#include "VdRsProfileViewBand.h"

#include "ProfileDemoTestSupport.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace vdpfDemoViolationBandTest
{
namespace
{
class DemoViolationBandTest : public ProfileDemoTest
{
};
} // namespace

TEST_F(DemoViolationBandTest, TheRoadsViolationsShowInTheLastBottomBand)
{
    const AcDbObjectId viewId = addDemoRoadView();
    ASSERT_FALSE(viewId.isNull());
    AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForRead);
    ASSERT_EQ(view.openStatus(), Acad::eOk);
    const VdDbProfileViewBandSet& set = view->bandSet();
    ASSERT_GE(set.bandBottomCount(), 1);
    VdRsProfileViewBand* band = set.bandBottomLast();
    EXPECT_EQ(band->type(), VdRsProfileViewBand::kTypeError);
    EXPECT_EQ(band->style(), VdPfStyleManager().styleStandard(VdPf::kStyleBandError, db));
    EXPECT_EQ(band->profile1(), view->profileIdAt(0));

    vdhost::GiDisplayList list;
    {
        vdhost::GiDisplayContext context(list);
        context.setDatabase(db);
        context.draw(view.object());
    }
    // Four low-grade zones first (the crest at 300, the sag at 700, the crest at 1100, and from
    // where the last sag flattens below 0.5 % to the end), then one mark per merged record:
    // the grade out of the first PVI, four PVIs failing several checks, two short tangents.
    std::vector<std::wstring> messages;
    for (const CString& text : band->errorStringArray())
        messages.emplace_back(text.GetString());
    ASSERT_EQ(band->errorGsMarkerArray().length(), 11);
    ASSERT_EQ(messages.size(), 11u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(messages[i].rfind(L"Уклон меньше допустимого (пикет начала: ", 0), 0u) << i;
    EXPECT_EQ(messages[4].rfind(L"Уклон больше допустимого (выходной: ", 0), 0u);
    // The PVIs at 300, 700 and 1500 lie inside clothoids of the plan: that line comes first.
    for (int i : {5, 6, 10})
        EXPECT_EQ(messages[i].rfind(L"Вершина профиля лежит на пререходной кривой в плане\nУклон больше допустимого "
                                    L"(входной: ",
                                    0),
                  0u)
            << i;
    EXPECT_EQ(messages[8].rfind(L"Уклон больше допустимого (входной: ", 0), 0u);
    EXPECT_EQ(messages[7].rfind(L"Длина меньше допустимой (прямая: ", 0), 0u);
    EXPECT_EQ(messages[9].rfind(L"Длина меньше допустимой (прямая: ", 0), 0u);
    EXPECT_NE(messages[10].find(L"\nРадиус меньше допустимого (вогнутая: "), std::wstring::npos);
    EXPECT_NE(messages[10].find(L"\nДлина меньше допустимой (кривая: "), std::wstring::npos);

    // The letters of the records, drawn by the band among the view's texts.
    std::wstring letters;
    for (const vdhost::GiPrimitive& p : list)
        if (p.kind == vdhost::GiPrimitive::kText && std::fabs(p.height - 1.75) < 1e-9 &&
            p.traits.marker <= 2147483647 - 4 && p.traits.marker >= 2147483647 - 10)
            letters += p.text;
    EXPECT_EQ(letters, L"У??Д?Д?");

    // The zones by hand: the crest parabola of 200 at 300 (+2 % to -2 %) is flatter than 0.5 %
    // from 275 to 325; the sag of 150 at 1500 (-2 % to +0.25 %) from 1525, and the tangent
    // after it to the end.
    AcDbObjectPointer<VdDbProfile> design(view->profileIdAt(0), AcDb::kForRead);
    AcArray<int> codes;
    AcArray<double> stations;
    AcArray<CString> texts;
    AcArray<AcGePoint2d> ranges;
    AcArray<CString> rangeTexts;
    {
        AcDbObjectPointer<VdDbProfileViewBandStyleError> style(band->style(), AcDb::kForRead);
        ASSERT_EQ(style.openStatus(), Acad::eOk);
        ASSERT_EQ(style->validateProfile(design.object(), codes, stations, texts, 1, ranges, rangeTexts), 1);
    }
    ASSERT_EQ(ranges.length(), 4);
    EXPECT_NEAR(ranges[0].x, 275.0, 1e-9);
    EXPECT_NEAR(ranges[0].y, 325.0, 1e-9);
    EXPECT_NEAR(ranges[3].x, 1525.0, 1e-9);
    EXPECT_NEAR(ranges[3].y, 1860.0, 1e-9);
    const std::vector<int> expectedCodes = {2, 6, 6, 5, 6, 5, 6};
    const std::vector<double> expectedStations = {0.0, 300.0, 700.0, 890.0, 1100.0, 1342.5, 1500.0};
    ASSERT_EQ(codes.length(), 7);
    for (int i = 0; i < 7; ++i)
    {
        EXPECT_EQ(codes[i], expectedCodes[i]) << i;
        EXPECT_NEAR(stations[i], expectedStations[i], 0.5) << i;
    }
}
} // namespace vdpfDemoViolationBandTest
