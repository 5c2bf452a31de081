// A band of a profile view with its band style: the height and the stacked rectangles come from
// the styles, the frame is drawn also for an invisible band, and what cannot be opened leaves
// the contents (or the whole band) out.

#include "BandStyleTestSupport.h"

#include "VdDbAlignment.h"
#include "VdDbProfileStationDataSet.h"
#include "VdDbProfileViewBandStyleSD.h"
#include "VdDbProfileViewBandStyleVG.h"
#include "VdMtProfile.h"
#include "VdRsEntityTangent.h"
#include "VdRsProfileStationData.h"
#include "VdRsProfileStationDataValue.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbMText.h"
#include "db/AcDbText.h"
#include "db/resbuf.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace vdRsProfileViewBandDrawTest
{
namespace
{
using Style = VdDbProfileViewBandStyle;

class ProfileViewBandDrawTest : public BandStyleTest
{
protected:
    AcDbObjectId styleOfHeight(double height) const
    {
        auto* style = new VdDbProfileViewBandStyleSD;
        style->createDefault();
        style->setHeight(height);
        return addStyle(style);
    }
};
} // namespace

// A frame from y 0 to 100 (elevations 0..20 at vertical scale 5): the first top band with gap
// 2 and height 10 spans 102..112, a second with gap 1 and height 8 spans 113..121; the first
// bottom band with gap 0 and height 15 spans -15..0.
TEST_F(ProfileViewBandDrawTest, HeightsAndRectanglesComeFromTheStyles)
{
    const AcDbObjectId viewId = addBandView(0.5, 5.0, AcGePoint3d(0.0, 0.0, 0.0), 0.0, 0.0, 2000.0, 20.0);
    addBand(viewId, VdRsProfileViewBand::kTypeStationData, styleOfHeight(10.0), 2.0, 1);
    addBand(viewId, VdRsProfileViewBand::kTypeStationData, styleOfHeight(8.0), 1.0, 1);
    addBand(viewId, VdRsProfileViewBand::kTypeStationData, styleOfHeight(15.0), 0.0);
    addBand(viewId, VdRsProfileViewBand::kTypeStationData, AcDbObjectId::kNull, 3.0);
    AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForRead);
    ASSERT_EQ(view.openStatus(), Acad::eOk);
    const VdDbProfileViewBandSet& set = view->bandSet();
    struct Case
    {
        const VdRsProfileViewBand* band;
        double height, low, high;
    };
    const Case cases[] = {
        {set.bandTopAt(0), 10.0, 102.0, 112.0},
        {set.bandTopAt(1), 8.0, 113.0, 121.0},
        {set.bandBottomAt(0), 15.0, -15.0, 0.0},
        {set.bandBottomAt(1), 0.0, -18.0, -18.0}, // no style: no height
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.low);
        EXPECT_EQ(c.band->height(), c.height);
        const AcGeBoundBlock2d box = c.band->acadBound();
        EXPECT_NEAR(box.minPoint().y, c.low, 1e-9);
        EXPECT_NEAR(box.maxPoint().y, c.high, 1e-9);
        EXPECT_NEAR(box.minPoint().x, 0.0, 1e-9);
        EXPECT_NEAR(box.maxPoint().x, 1000.0, 1e-9);
        EXPECT_NEAR(c.band->bottom(), c.low, 1e-9);
    }
}

TEST_F(ProfileViewBandDrawTest, AnInvisibleBandKeepsItsFrameAndTitle)
{
    const AcDbObjectId viewId = addBandView(0.5, 5.0);
    const AcDbObjectId profileId = addProfile({AcGePoint2d(0.0, 10.0), AcGePoint2d(2000.0, 30.0)});
    {
        AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForWrite);
        auto* series = new VdRsProfileStationData;
        series->setName(L"Точки");
        ASSERT_EQ(series->columnAppend(L"Имя", VdSt::kValueString, L""), 1);
        VdRsProfileStationDataValue* value = series->newValue();
        value->setStation(400.0);
        value->setValue(0, CString(L"Т1"));
        profile->stationDataSet().append(series);
    }
    addBand(viewId, VdRsProfileViewBand::kTypeStationData, styleOfHeight(8.0));
    {
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite);
        VdRsProfileViewBand* band = view->bandSet().bandBottomAt(0);
        band->setProfile1(profileId);
        band->setStationDataName(L"Точки");
    }
    const auto shows = [](const BandDrawing& drawing, const wchar_t* text) {
        for (const std::wstring& t : drawing.texts())
            if (t == text)
                return true;
        return false;
    };
    const BandDrawing visible = drawBands(viewId);
    EXPECT_EQ(visible.marker, 5);
    EXPECT_TRUE(shows(visible, L"Т1"));
    EXPECT_TRUE(shows(visible, L"Пикетажные данные"));

    {
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite);
        view->bandSet().bandBottomAt(0)->setVisibility(0);
    }
    const BandDrawing hidden = drawBands(viewId);
    EXPECT_EQ(hidden.marker, 5);
    ASSERT_EQ(hidden.starts.length(), 4);
    EXPECT_TRUE(hidden.starts[0].isEqualTo(AcGePoint2d(0.0, -8.0)));
    EXPECT_TRUE(hidden.ends[0].isEqualTo(AcGePoint2d(0.0, 0.0)));
    EXPECT_FALSE(shows(hidden, L"Т1"));
    EXPECT_TRUE(shows(hidden, L"Пикетажные данные"));

    // A series the profile does not have, or no profile: the frame only.
    {
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite);
        VdRsProfileViewBand* band = view->bandSet().bandBottomAt(0);
        band->setVisibility(1);
        band->setStationDataName(L"Нет такого");
    }
    const BandDrawing noSeries = drawBands(viewId);
    EXPECT_EQ(noSeries.marker, 5);
    EXPECT_FALSE(shows(noSeries, L"Т1"));
}

TEST_F(ProfileViewBandDrawTest, WhatCannotBeOpenedIsLeftOut)
{
    const AcDbObjectId viewId = addBandView(0.5, 5.0);
    // A style of another kind for a vertical-geometry band: its frame, no contents.
    const AcDbObjectId sdStyle = styleOfHeight(8.0);
    const AcDbObjectId profileId = addProfile({AcGePoint2d(0.0, 10.0), AcGePoint2d(2000.0, 30.0)});
    addBand(viewId, VdRsProfileViewBand::kTypeVerticalGeometry, sdStyle);
    // No style at all: nothing, not even a frame.
    addBand(viewId, VdRsProfileViewBand::kTypeProfile, AcDbObjectId::kNull);
    {
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite);
        view->bandSet().bandBottomAt(0)->setProfile1(profileId);
    }
    const BandDrawing drawing = drawBands(viewId);
    EXPECT_EQ(drawing.marker, 5);
    ASSERT_EQ(drawing.starts.length(), 4);
    EXPECT_TRUE(drawing.starts[0].isEqualTo(AcGePoint2d(0.0, -8.0)));

    // A band of a set that no view owns draws nothing.
    VdDbProfileViewBandSet loose;
    auto* band = new VdRsProfileViewBand(VdRsProfileViewBand::kTypeStationData);
    band->setStyle(sdStyle);
    loose.bandBottomAppend(band);
    BandDrawing none;
    {
        vdhost::GiDisplayContext context(none.list);
        context.setDatabase(db);
        loose.bandBottomAt(0)->worldDraw(&context.worldDraw(), none.marker, none.starts, none.ends);
    }
    EXPECT_EQ(none.marker, 1);
    EXPECT_TRUE(none.list.empty());
}
// A view that belongs to no project still shows the stations of its alignment, in a band drawn
// alone and in the view's own drawing: the texts are those drawn with the view's alignment made
// current by hand, as a project view makes it.
TEST_F(ProfileViewBandDrawTest, AViewOutsideAProjectShowsTheStationsOfItsAlignment)
{
    auto* plan = new VdDbAlignment;
    EXPECT_EQ(plan->plan().append(new VdRsEntityTangent(0.0, 0.0, 2000.0, 0.0)), 1);
    AcDbObjectId alignmentId;
    ASSERT_EQ(db->addAcDbObject(alignmentId, plan), Acad::eOk);
    plan->close();
    const AcDbObjectId viewId = addBandView(0.5, 5.0);
    const AcDbObjectId profileId =
        addProfile({AcGePoint2d(0.0, 10.0), AcGePoint2d(800.0, 30.0), AcGePoint2d(2000.0, 20.0)});
    auto* vg = new VdDbProfileViewBandStyleVG;
    vg->createDefault();
    addBand(viewId, VdRsProfileViewBand::kTypeVerticalGeometry, addStyle(vg));
    {
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite);
        ASSERT_EQ(view.openStatus(), Acad::eOk);
        view->setAlignmentId(alignmentId);
        view->setStyleId(addViewStyle(false));
        EXPECT_EQ(view->hasProject(), 0);
        view->bandSet().bandBottomAt(0)->setProfile1(profileId);
    }
    std::vector<std::wstring> expected;
    {
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForRead);
        ASSERT_EQ(VdMtProfile::openAlignmentView(view.object()), 1);
    }
    expected = drawBands(viewId).texts();
    VdMtProfile::closeAlignmentView();
    // The two tangents' end stations, in the layouts' format (the complement to the next whole
    // station): 8+00 and the road's end 20+00 are each a whole station short of the next.
    ASSERT_EQ(std::count(expected.begin(), expected.end(), std::wstring(L"?????")), 0);
    EXPECT_EQ(std::count(expected.begin(), expected.end(), std::wstring(L"100")), 2);
    EXPECT_EQ(std::find(expected.begin(), expected.end(), std::wstring(L"00")), expected.end());

    EXPECT_EQ(drawBands(viewId).texts(), expected);
    EXPECT_EQ(VdMtProfile::alignmentView(), nullptr);

    vdhost::GiDisplayList whole;
    {
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForRead);
        vdhost::GiDisplayContext context(whole);
        context.setDatabase(db);
        view->worldDraw(&context.worldDraw());
    }
    std::vector<std::wstring> texts;
    for (const vdhost::GiPrimitive& p : whole)
        if (p.kind == vdhost::GiPrimitive::kText)
            texts.push_back(p.text);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), std::wstring(L"?????")), 0);
    for (const std::wstring& t : expected)
        EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end());
    EXPECT_EQ(VdMtProfile::alignmentView(), nullptr);

    // Turned into plain entities, the bands carry the same stations.
    std::vector<std::wstring> modelled;
    {
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForRead);
        AcArray<void*> entities;
        ASSERT_TRUE(view->modelLabels(entities, 0));
        for (void* entity : entities)
        {
            std::unique_ptr<AcDbEntity> owned(static_cast<AcDbEntity*>(entity));
            if (const AcDbText* text = AcDbText::cast(owned.get()))
                modelled.emplace_back(text->textStringConst());
            else if (const AcDbMText* mtext = AcDbMText::cast(owned.get()))
            {
                ACHAR* contents = mtext->contents();
                modelled.emplace_back(contents != nullptr ? contents : L"");
                acutDelString(contents);
            }
        }
    }
    EXPECT_EQ(std::count(modelled.begin(), modelled.end(), std::wstring(L"?????")), 0);
    for (const std::wstring& t : expected)
        EXPECT_NE(std::find(modelled.begin(), modelled.end(), t), modelled.end()) << t;

    // Saved and read back, the view still finds its alignment and shows the same stations.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("vd-view-outside-" + std::to_string(::getpid()) + ".vdw");
    ASSERT_EQ(db->saveAs(file.wstring().c_str()), Acad::eOk);
    {
        AcDbDatabase read(false, true);
        ASSERT_EQ(read.readDwgFile(file.wstring().c_str()), Acad::eOk);
        AcDbObjectId readId;
        ASSERT_EQ(read.getAcDbObjectId(readId, false, viewId.handle()), Acad::eOk);
        vdhost::GiDisplayList again;
        {
            AcDbObjectPointer<VdDbProfileView> view(readId, AcDb::kForRead);
            ASSERT_EQ(view.openStatus(), Acad::eOk);
            EXPECT_EQ(view->hasProject(), 0);
            vdhost::GiDisplayContext context(again);
            context.setDatabase(&read);
            view->worldDraw(&context.worldDraw());
        }
        std::vector<std::wstring> reread;
        for (const vdhost::GiPrimitive& p : again)
            if (p.kind == vdhost::GiPrimitive::kText)
                reread.push_back(p.text);
        EXPECT_EQ(reread, texts);
    }
    std::filesystem::remove(file);
}
} // namespace vdRsProfileViewBandDrawTest
