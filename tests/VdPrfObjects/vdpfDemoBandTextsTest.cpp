// The sample road's profile view as a reader sees its bands: every value a band writes lies
// whole inside the band's frame, and no line the band draws (its frame, the vertical-geometry
// band's cell lines and graph) strikes through a value. The first and last values of the data
// bands stand at the view's first and last station, on the band's end borders, and are set
// inside; the curve-end texts of the vertical-geometry band stand beside the cell lines; the
// violation band's marks at the view's ends stand inside its end borders.

#include "VdDbProfileView.h"
#include "VdDbProfileViewBandSet.h"
#include "VdRsProfileViewBand.h"

#include "ProfileDemoTestSupport.h"
#include "BandTexts.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGeBoundBlock2d.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vdpfDemoBandTextsTest
{
namespace
{
class DemoBandTextsTest : public ProfileDemoTest
{
};
} // namespace

TEST_F(DemoBandTextsTest, EveryBandValueLiesInsideItsBandClearOfItsLines)
{
    const AcDbObjectId viewId = addDemoRoadView();
    ASSERT_FALSE(viewId.isNull());
    AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForRead);
    ASSERT_EQ(view.openStatus(), Acad::eOk);
    VdDbProfileViewBandSet& set = view->bandSet();
    ASSERT_GE(set.bandBottomCount(), 5);
    int texts = 0;
    int marks = 0;
    for (int k = 0; k < set.bandBottomCount(); ++k)
    {
        SCOPED_TRACE(k);
        VdRsProfileViewBand* band = set.bandBottomAt(k);
        vdhost::GiDisplayList list;
        {
            vdhost::GiDisplayContext context(list);
            context.setDatabase(db);
            AcArray<AcGePoint2d> starts, ends;
            int marker = 1;
            band->worldDraw(&context.worldDraw(), marker, starts, ends);
        }
        const AcGeBoundBlock2d box = band->acadBound();
        texts += static_cast<int>(vdtest::bandTextBoxes(list).size());
        for (const std::string& fault : vdtest::bandTextFaults(list, box.minPoint(), box.maxPoint(), 1e-3))
            ADD_FAILURE() << fault;
        // The violation band's marks (filled circles with the letter) lie inside it too, the
        // first one (at the view's first station) included.
        for (const vdhost::GiPrimitive& p : list)
            if (p.kind == vdhost::GiPrimitive::kCircle)
            {
                ++marks;
                EXPECT_GE(p.center.x - p.radius, box.minPoint().x - 1e-3) << p.center.x;
                EXPECT_LE(p.center.x + p.radius, box.maxPoint().x + 1e-3) << p.center.x;
            }
    }
    EXPECT_GE(marks, 7);
    // The bands write hundreds of values: stations, elevations, grades, lengths, plan elements.
    EXPECT_GT(texts, 200);
}
} // namespace vdpfDemoBandTextsTest
