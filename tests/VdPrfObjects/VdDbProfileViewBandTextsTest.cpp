// The values of a profile view's bands as a reader sees them: the elevations at the view's first
// and last station, which a band writes centred on its end borders, and a station turned upright
// and centred on a cell line of the vertical-geometry band, all stand whole inside the band and
// beside the lines, a little clear of them, each near the place it names. Each band is drawn
// into a display list and checked there, and rendered into a saved picture.

#include "BandStyleTestSupport.h"
#include "BandTexts.h"
#include "DrawablePicture.h"
#include "PictureApplicationSupport.h"
#include "TestPicture.h"

#include "VdDbProfileViewBandStyleProfile.h"
#include "VdDbProfileViewBandStyleVG.h"
#include "VdRsLabelEntityText.h"

#include "ge/AcGeBoundBlock2d.h"

#include <QImage>

#include <cmath>
#include <string>
#include <vector>

namespace vdDbProfileViewBandTextsTest
{
namespace
{
class BandTextsTest : public BandStyleTest
{
protected:
    // A road of 300 m on a straight alignment, its view 1 unit a metre (10 a metre of elevation)
    // with a design profile: a crest of 40 at 80, a sag of 40 at 200.
    AcDbObjectId addRoadView(AcDbObjectId& profileId)
    {
        const AcDbObjectId alignmentId = addStraightAlignment(300.0);
        const AcDbObjectId viewId = addBandView(1.0, 10.0, AcGePoint3d(0.0, 0.0, 0.0), 0.0, 95.0, 300.0, 105.0);
        auto* profile = new VdDbProfile;
        for (const AcGePoint2d& pvi :
             {AcGePoint2d(0.0, 100.0), AcGePoint2d(80.0, 102.0), AcGePoint2d(200.0, 99.0), AcGePoint2d(300.0, 100.5)})
            EXPECT_NE(profile->pviAppend(pvi.x, pvi.y), nullptr);
        profile->setAlignmentId(alignmentId);
        profile->setHasProject(1);
        profile->setNumber(1);
        for (int i = 1; i <= 2; ++i)
            EXPECT_EQ(profile->pviAt(i)->setCurveParabolic(VdRsProfilePVI::kConditionLengthProjection, 40.0, 0.0), 1);
        EXPECT_EQ(profile->calculate(), 1);
        EXPECT_EQ(db->addAcDbObject(profileId, profile), Acad::eOk);
        profile->close();
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite);
        view->setStyleId(addViewStyle(false));
        view->setAlignmentId(alignmentId);
        EXPECT_EQ(view->profileAppend(profileId), 1);
        return viewId;
    }

    // A bottom band of the type and style, 4 under the view's frame, showing the profile.
    void addRoadBand(const AcDbObjectId& viewId, VdRsProfileViewBand::BandType type, const AcDbObjectId& styleId,
                     const AcDbObjectId& profileId) const
    {
        addBand(viewId, type, styleId, 4.0);
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite);
        ASSERT_EQ(view.openStatus(), Acad::eOk);
        VdRsProfileViewBand* band = view->bandSet().bandBottomLast();
        ASSERT_NE(band, nullptr);
        band->setProfile1(profileId);
    }

    // The first bottom band drawn alone into a display list; its box in box.
    vdhost::GiDisplayList drawFirstBand(const AcDbObjectId& viewId, AcGeBoundBlock2d& box) const
    {
        vdhost::GiDisplayList list;
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForRead);
        EXPECT_EQ(view.openStatus(), Acad::eOk);
        if (view.openStatus() != Acad::eOk)
            return list;
        VdRsProfileViewBand* band = view->bandSet().bandBottomAt(0);
        box = band->acadBound();
        vdhost::GiDisplayContext context(list);
        context.setDatabase(db);
        AcArray<AcGePoint2d> starts, ends;
        int marker = 1;
        band->worldDraw(&context.worldDraw(), marker, starts, ends);
        return list;
    }

    // The view rendered over x -100..320 and the band's rows, saved under the name.
    void savePicture(const AcDbObjectId& viewId, const AcGeBoundBlock2d& box, const QString& name) const
    {
        vdpfTestPictureApplication();
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, viewId, AcDb::kForRead), Acad::eOk);
        const double middle = (box.minPoint().y + box.maxPoint().y) / 2.0;
        const QImage image = vdtest::drawablePicture(*entity, AcGePoint3d(110.0, middle, 0.0), 420.0, 60.0, 2100, 300);
        entity->close();
        EXPECT_FALSE(vdtest::savePicture(image, name).isEmpty());
    }
};

// The text boxes of the list whose string is the text.
std::vector<vdtest::BandTextBox> boxesOf(const vdhost::GiDisplayList& list, const std::wstring& text)
{
    std::vector<vdtest::BandTextBox> found;
    for (const vdtest::BandTextBox& box : vdtest::bandTextBoxes(list))
        if (box.text == text)
            found.push_back(box);
    return found;
}
} // namespace

// The elevations band writes the design elevation at every whole station, the view's first (0,
// 100.00) and last (300, 100.50) included: turned upright and centred on the station, those two
// stood half outside the band, struck through by its end borders. Now each stands inside, its
// near side a fifth of its height from the border.
TEST_F(BandTextsTest, TheValuesAtTheViewsEndsStandInsideTheBand)
{
    AcDbObjectId profileId;
    const AcDbObjectId viewId = addRoadView(profileId);
    auto* style = new VdDbProfileViewBandStyleProfile;
    style->createDefaultElevation();
    addRoadBand(viewId, VdRsProfileViewBand::kTypeProfile, addStyle(style, L"Отметки"), profileId);
    AcGeBoundBlock2d box;
    const vdhost::GiDisplayList list = drawFirstBand(viewId, box);
    savePicture(viewId, box, QStringLiteral("band-texts-profile-ends"));
    EXPECT_GT(vdtest::bandTextBoxes(list).size(), 3u);
    for (const std::string& fault : vdtest::bandTextFaults(list, box.minPoint(), box.maxPoint(), 1e-3))
        ADD_FAILURE() << fault;
    // The band runs from x 0 to 300; the two values stand just inside its ends, turned upright
    // (their box as wide as the text is high).
    const std::vector<vdtest::BandTextBox> first = boxesOf(list, L"100.00");
    const std::vector<vdtest::BandTextBox> last = boxesOf(list, L"100.50");
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(last.empty());
    const double height = first.front().x1 - first.front().x0;
    EXPECT_GT(first.front().y1 - first.front().y0, 2.0 * height);
    EXPECT_NEAR(first.front().x0, 0.2 * height, 1e-6);
    EXPECT_NEAR(last.back().x1, 300.0 - 0.2 * height, 1e-6);
}

// The vertical-geometry band draws a line at every cell's end; a tangent's end station written
// upright and centred on that line (the band style's choice of attachment) was struck through
// by it. Now it stands beside the line, towards the middle of the band, clear of it by a fifth
// of its height and no further than its own height.
TEST_F(BandTextsTest, AnUprightValueCentredOnACellLineStandsBesideIt)
{
    AcDbObjectId profileId;
    const AcDbObjectId viewId = addRoadView(profileId);
    auto* style = new VdDbProfileViewBandStyleVG;
    style->createDefaultFG();
    style->setHeight(12.0);
    for (VdRsLabelLayout* layout : {&style->layoutUphillTangent(), &style->layoutDownhillTangent()})
    {
        auto* station = dynamic_cast<VdRsLabelEntityText*>(layout->at(CString(L"Пикет конца (Текст)")));
        ASSERT_NE(station, nullptr);
        station->attachment() = static_cast<Adesk::UInt32>(VdSt::kTextAttachmentMiddleCenter);
        station->offsetX() = 0.0;
        station->offsetY() = 0.0;
    }
    addRoadBand(viewId, VdRsProfileViewBand::kTypeVerticalGeometry, addStyle(style, L"Геометрия"), profileId);
    AcGeBoundBlock2d box;
    const vdhost::GiDisplayList list = drawFirstBand(viewId, box);
    savePicture(viewId, box, QStringLiteral("band-texts-vg-cell-line"));
    for (const std::string& fault : vdtest::bandTextFaults(list, box.minPoint(), box.maxPoint(), 1e-3))
        ADD_FAILURE() << fault;
    // The tangents end where the crest of 40 at 80 begins, at 60, and where the sag of 40 at
    // 200 begins, at 180; the band writes their stations as what is left to the next whole
    // station ("40", "20"). Each stands on the side of its line towards the band's middle (150).
    const std::vector<vdtest::BandTextBox> at60 = boxesOf(list, L"40");
    std::vector<vdtest::BandTextBox> at180;
    for (const vdtest::BandTextBox& box : boxesOf(list, L"20")) // also the crest's highest point, at 80
        if (std::fabs(box.x0 - 180.0) < 5.0)
            at180.push_back(box);
    ASSERT_EQ(at60.size(), 1u);
    ASSERT_EQ(at180.size(), 1u);
    const double height = at60[0].x1 - at60[0].x0;
    EXPECT_GT(at60[0].y1 - at60[0].y0, height); // upright
    EXPECT_NEAR(at60[0].x0, 60.0 + 0.2 * height, 1e-6);
    EXPECT_NEAR(at180[0].x1, 180.0 - 0.2 * height, 1e-6);
}
} // namespace vdDbProfileViewBandTextsTest
