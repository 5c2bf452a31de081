// The violation band drawn into a display list, against hand values: the low-grade cells across
// the band (clipped to the stations shown), a disc and a letter per merged record, the markers
// and messages the band record keeps, and what is not drawn. Then the same violations shown by
// an alignment's design-check style through the profile-error provider, and a picture.

#include "ProfileViewTestSupport.h"

#include "PictureApplicationSupport.h"
#include "TestPicture.h"

#include "VdAgObjectsApp.h"
#include "VdAlgObjectsModule.h"
#include "VdDbAlignment.h"
#include "VdDbAlignmentErrorStyle.h"
#include "VdDbProfileViewBandSet.h"
#include "VdDbProfileViewBandStyleError.h"
#include "VdRsDisplayStyle.h"
#include "VdRsEntityTangent.h"
#include "VdRsProfileViewBand.h"
#include "vddbFunctions.h"

#include "ed/acedOutput.h"
#include "gs/AcGsClassFactory.h"
#include "gs/AcGsDevice.h"
#include "gs/AcGsManager.h"
#include "gs/AcGsModel.h"
#include "gs/AcGsView.h"

#include <QApplication>

#include <algorithm>
#include <string>
#include <vector>

namespace vdDbProfileViewBandStyleErrorDrawTest
{
namespace
{
using Style = VdDbProfileViewBandStyleError;
constexpr int kFirst = 2147483647;

struct Drawn
{
    int answer = -1;
    vdhost::GiDisplayList list;
    std::vector<int> markers;
    std::vector<std::wstring> messages;

    std::vector<const vdhost::GiPrimitive*> of(vdhost::GiPrimitive::Kind kind) const
    {
        std::vector<const vdhost::GiPrimitive*> result;
        for (const vdhost::GiPrimitive& p : list)
            if (p.kind == kind)
                result.push_back(&p);
        return result;
    }
    // The filled pieces of the cells, as x ranges (min, max) with their y extent.
    struct Cell
    {
        double x0, x1, y0, y1;
        Adesk::GsMarker marker;
    };
    std::vector<Cell> cells() const
    {
        std::vector<Cell> result;
        for (const vdhost::GiPrimitive* p : of(vdhost::GiPrimitive::kPolygon))
        {
            if (!p->filled)
                continue;
            Cell c{1e300, -1e300, 1e300, -1e300, p->traits.marker};
            for (const AcGePoint3d& q : p->points)
            {
                c.x0 = std::min(c.x0, q.x);
                c.x1 = std::max(c.x1, q.x);
                c.y0 = std::min(c.y0, q.y);
                c.y1 = std::max(c.y1, q.y);
            }
            result.push_back(c);
        }
        return result;
    }
};

// The style with the checks the fixture's profile is made for: grades in above 0.03, breaks
// above 0.012 and ranges flatter than 1/128.
void bandChecks(Style& style)
{
    style.setCheckGeometry(0);
    style.setCheckGrade(1);
    style.setGradeIn(0.03);
    style.setGradeOut(1.0);
    style.setCheckGradeChange(1);
    style.setCheckRadius(0);
    style.setCheckLength(0);
    style.setCheckGradeMinimum(1);
    style.setGradeMinimum(1.0 / 128.0);
}

class BandDrawTest : public ProfileViewTest
{
protected:
    void SetUp() override
    {
        ProfileViewTest::SetUp();
        auto* alignment = new VdDbAlignment;
        ASSERT_EQ(alignment->plan().append(new VdRsEntityTangent(0.0, 0.0, 2000.0, 0.0)), 1);
        ASSERT_EQ(db->addAcDbObject(alignmentId, alignment), Acad::eOk);
        alignment->close();
        // (0, 100), (128, 104), (256, 100), (512, 100), a parabola of 128 on the crest: the
        // incoming grade 1/32 at 128 and 256, the sag break of 1/32 at 256; flat from 112 to
        // 144 (inside the crest) and from 256 to 512.
        auto* profile = new VdDbProfile;
        ASSERT_EQ(appendPVIs(*profile, {AcGePoint2d(0, 100), AcGePoint2d(128, 104), AcGePoint2d(256, 100),
                                        AcGePoint2d(512, 100)}),
                  0);
        ASSERT_EQ(profile->pviAt(1)->setCurve(VdRsProfilePVI::kCurveParabolic,
                                              VdRsProfilePVI::kConditionLengthProjection, 128.0, 0.0, 0.0),
                  1);
        ASSERT_EQ(profile->calculate(), 1);
        profile->setAlignmentId(alignmentId);
        ASSERT_EQ(db->addAcDbObject(profileId, profile), Acad::eOk);
        profile->close();
    }

    // A view at the origin with horizontal scale 0.5 over the stations, holding one band.
    AcDbObjectId viewWithBand(double s0, double s1, bool fixed = false, double b0 = 0.0, double b1 = 0.0) const
    {
        const AcDbObjectId id = addView(0.5, 5.0, AcGePoint3d(0, 0, 0), s0, 90.0, s1, 120.0);
        AcDbObjectPointer<VdDbProfileView> view(id, AcDb::kForWrite);
        auto* band = new VdRsProfileViewBand(VdRsProfileViewBand::kTypeError);
        band->setUseStartStation(fixed ? 1 : 0);
        band->setStartStation(b0);
        band->setUseEndStation(fixed ? 1 : 0);
        band->setEndStation(b1);
        view->bandSet().bandBottomAppend(band);
        return id;
    }

    // The band drawn with its bottom at y = -20.
    Drawn draw(const Style& style, const AcDbObjectId& viewId, AcGiRegenType type = kAcGiStandardDisplay,
               const AcDbObjectId& profile = AcDbObjectId::kNull) const
    {
        Drawn drawn;
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForRead);
        EXPECT_EQ(view.openStatus(), Acad::eOk);
        AcDbObjectPointer<VdDbProfile> p(profile.isNull() ? profileId : profile, AcDb::kForRead);
        EXPECT_EQ(p.openStatus(), Acad::eOk);
        VdRsProfileViewBand* band = view->bandSet().bandBottomAt(0);
        vdhost::GiDisplayContext context(drawn.list);
        context.setDatabase(db);
        context.setRegenType(type);
        drawn.answer = style.drawBand(&context.worldDraw(), -20.0, view.object(), p.object(), band);
        for (int m : band->errorGsMarkerArray())
            drawn.markers.push_back(m);
        for (const CString& text : band->errorStringArray())
            drawn.messages.emplace_back(text.GetString());
        return drawn;
    }

    // Fills the band's lists with something a draw that does nothing leaves in place.
    void seedLists(const AcDbObjectId& viewId) const
    {
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite);
        VdRsProfileViewBand* band = view->bandSet().bandBottomAt(0);
        band->errorGsMarkerArray().append(7);
        band->errorStringArray().append(L"before");
    }

    AcDbObjectId alignmentId;
    AcDbObjectId profileId;
};
} // namespace

TEST_F(BandDrawTest, CellsDiscsLettersMarkersAndMessagesByHand)
{
    Style style;
    bandChecks(style);
    const AcDbObjectId viewId = viewWithBand(0.0, 600.0);
    vdhost::clearCommandLine();
    const Drawn d = draw(style, viewId);
    EXPECT_EQ(d.answer, 1);
    EXPECT_TRUE(vdhost::commandLineText().empty());

    // Two cells across the band (y -20 to -15, x = station / 2), drawn first: the larger markers.
    const auto cells = d.cells();
    ASSERT_EQ(cells.size(), 2u);
    const double expected[2][2] = {{56.0, 72.0}, {128.0, 256.0}};
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_NEAR(cells[i].x0, expected[i][0], 1e-6) << i;
        EXPECT_NEAR(cells[i].x1, expected[i][1], 1e-6) << i;
        EXPECT_NEAR(cells[i].y0, -20.0, 1e-9) << i;
        EXPECT_NEAR(cells[i].y1, -15.0, 1e-9) << i;
        EXPECT_EQ(cells[i].marker, kFirst - i) << i;
    }
    // A disc of radius 0.35 x 5 and a letter of that height, 2.5 above the bottom, per record:
    // the grade at 128 ("У") and the grade and the sag break at 256 ("?").
    const auto discs = d.of(vdhost::GiPrimitive::kCircle);
    const auto letters = d.of(vdhost::GiPrimitive::kText);
    ASSERT_EQ(discs.size(), 2u);
    ASSERT_EQ(letters.size(), 2u);
    const double stations[2] = {128.0, 256.0};
    const wchar_t* texts[2] = {L"У", L"?"};
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_TRUE(discs[i]->center.isEqualTo(AcGePoint3d(stations[i] / 2.0, -17.5, 0.0)));
        EXPECT_NEAR(discs[i]->radius, 1.75, 1e-12);
        EXPECT_TRUE(discs[i]->filled);
        EXPECT_EQ(discs[i]->traits.color.colorIndex(), 1);
        EXPECT_EQ(discs[i]->traits.marker, kFirst - 2 - i);
        EXPECT_EQ(letters[i]->text, texts[i]);
        EXPECT_NEAR(letters[i]->height, 1.75, 1e-12);
        EXPECT_EQ(letters[i]->traits.color.colorIndex(), 5);
        EXPECT_EQ(letters[i]->traits.marker, kFirst - 2 - i);
        const AcGePoint3d middle((letters[i]->points[0].x + letters[i]->points[2].x) / 2.0,
                                 (letters[i]->points[0].y + letters[i]->points[2].y) / 2.0, 0.0);
        EXPECT_LT(middle.distanceTo(discs[i]->center), 1.0);
    }
    // The band keeps one marker and one message per mark, in drawing order.
    EXPECT_EQ(d.markers, (std::vector<int>{kFirst, kFirst - 1, kFirst - 2, kFirst - 3}));
    ASSERT_EQ(d.messages.size(), 4u);
    EXPECT_EQ(d.messages[0].rfind(L"Уклон меньше допустимого (пикет начала: ", 0), 0u);
    EXPECT_EQ(d.messages[2].rfind(L"Уклон больше допустимого (входной: ", 0), 0u);
    EXPECT_NE(d.messages[3].find(L")\nРазность уклонов больше допустимой (яма: "), std::wstring::npos);

    // Each draw empties and refills the lists.
    const Drawn again = draw(style, viewId);
    EXPECT_EQ(again.markers, d.markers);
    EXPECT_EQ(again.messages, d.messages);
}

TEST_F(BandDrawTest, CellsAreClippedToTheStationsShown)
{
    Style style;
    bandChecks(style);
    struct Row
    {
        const char* what;
        double s0, s1;
        bool fixed;
        double b0, b1;
        std::vector<std::pair<double, double>> cells; // stations
        int discs;
    };
    const Row rows[] = {
        {"a view from 130 cuts the first cell at its start", 130.0, 600.0, false, 0.0, 0.0,
         {{130.0, 144.0}, {256.0, 512.0}}, 1},
        {"a cell across the whole view is drawn over the whole view", 300.0, 400.0, false, 0.0, 0.0,
         {{300.0, 400.0}}, 0},
        {"cells wholly outside the view are left out", 150.0, 255.0, false, 0.0, 0.0, {}, 0},
        {"a band's own stations narrow the view's", 0.0, 600.0, true, 120.0, 300.0,
         {{120.0, 144.0}, {256.0, 300.0}}, 2},
        {"a band's own stations outside the view do not widen it", 130.0, 600.0, true, 0.0, 200.0,
         {{130.0, 144.0}}, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        const Drawn d = draw(style, viewWithBand(row.s0, row.s1, row.fixed, row.b0, row.b1));
        const auto cells = d.cells();
        ASSERT_EQ(cells.size(), row.cells.size());
        for (size_t i = 0; i < cells.size(); ++i)
        {
            // x = (station - view start) / 2.
            EXPECT_NEAR(cells[i].x0, (row.cells[i].first - row.s0) / 2.0, 1e-6) << i;
            EXPECT_NEAR(cells[i].x1, (row.cells[i].second - row.s0) / 2.0, 1e-6) << i;
        }
        EXPECT_EQ(static_cast<int>(d.of(vdhost::GiPrimitive::kCircle).size()), row.discs);
        EXPECT_EQ(d.markers.size(), row.cells.size() + static_cast<size_t>(row.discs));
        EXPECT_EQ(d.messages.size(), d.markers.size());
    }
}

TEST_F(BandDrawTest, WhatIsNotDrawn)
{
    const AcDbObjectId viewId = viewWithBand(0.0, 600.0);
    Style style;
    bandChecks(style);

    // A 3-D pass, a superimposed profile and a style with all three violation components off
    // draw nothing and leave the band's lists as they were.
    seedLists(viewId);
    Drawn d = draw(style, viewId, kAcGiHideOrShadeCommand);
    EXPECT_EQ(d.answer, 0);
    EXPECT_TRUE(d.list.empty());
    EXPECT_EQ(d.markers, std::vector<int>{7});

    {
        AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForWrite);
        profile->setProfileType(VdPf::kProfileSuperimposed);
    }
    d = draw(style, viewId);
    EXPECT_EQ(d.answer, 0);
    EXPECT_TRUE(d.list.empty());
    EXPECT_EQ(d.messages, std::vector<std::wstring>{L"before"});
    {
        AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForWrite);
        profile->setProfileType(VdPf::kProfileSimple);
    }

    Style off;
    bandChecks(off);
    off.displaySign()->setVisible(0);
    off.displaySymbol()->setVisible(0);
    off.displayRegion()->setVisible(0);
    d = draw(off, viewId);
    EXPECT_EQ(d.answer, 0);
    EXPECT_EQ(d.markers, std::vector<int>{7});

    // With the zone off and the sign on, no cell is drawn but each range keeps its marker.
    off.displaySign()->setVisible(1);
    d = draw(off, viewId);
    EXPECT_EQ(d.answer, 1);
    EXPECT_TRUE(d.cells().empty());
    EXPECT_EQ(d.of(vdhost::GiPrimitive::kCircle).size(), 2u);
    EXPECT_TRUE(d.of(vdhost::GiPrimitive::kText).empty());
    EXPECT_EQ(d.markers.size(), 4u);

    // A profile without violations: 0, and the lists are emptied.
    seedLists(viewId);
    Style lenient;
    bandChecks(lenient);
    lenient.setGradeIn(1.0);
    lenient.setCheckGradeChange(0);
    lenient.setCheckGradeMinimum(0);
    d = draw(lenient, viewId);
    EXPECT_EQ(d.answer, 0);
    EXPECT_TRUE(d.list.empty());
    EXPECT_TRUE(d.markers.empty());
    EXPECT_TRUE(d.messages.empty());

    // A style made from an alignment error style has no violation components: nothing drawn.
    const VdDbAlignmentErrorStyle errors;
    const Style temporary(&errors);
    seedLists(viewId);
    d = draw(temporary, viewId);
    EXPECT_EQ(d.answer, 0);
    EXPECT_TRUE(d.list.empty());
}

// The alignments module's design-check style asks the installed provider for the profile's
// violations: the same merged records, the vertical curves and the low-grade ranges, each with
// its text.
TEST_F(BandDrawTest, TheAlignmentErrorStyleShowsTheProfilesViolationsThroughTheProvider)
{
    VdAgObjectsApp* alignments = vdagModuleApp();
    ASSERT_NE(alignments, nullptr);
    ASSERT_NE(alignments->profileErrorDataFunc, nullptr);
    VdDbAlignmentErrorStyle errors;
    errors.setProfileCheckGeometry(0);
    errors.setProfileGradeIn(0.03);
    errors.setProfileGradeOut(1.0);
    errors.setProfileCheckRadius(0);
    errors.setProfileCheckLength(0);
    errors.setProfileGradeMinimum(1.0 / 128.0);

    AcArray<int> codes;
    AcArray<double> stations;
    AcArray<CString> messages;
    AcArray<AcGePoint2d> curves;
    AcArray<CString> curveTexts;
    AcArray<AcGePoint2d> flat;
    AcArray<CString> flatTexts;
    {
        AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForRead);
        ASSERT_EQ(alignments->profileErrorDataFunc(profile.object(), &errors, codes, stations, messages, curves,
                                                   curveTexts, flat, flatTexts),
                  1);
        // Another object is not a profile: nothing, with every array emptied.
        AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForRead);
        EXPECT_EQ(alignments->profileErrorDataFunc(alignment.object(), &errors, codes, stations, messages, curves,
                                                   curveTexts, flat, flatTexts),
                  0);
        EXPECT_TRUE(codes.isEmpty());
        EXPECT_TRUE(curves.isEmpty());
        EXPECT_TRUE(flatTexts.isEmpty());
        ASSERT_EQ(alignments->profileErrorDataFunc(profile.object(), &errors, codes, stations, messages, curves,
                                                   curveTexts, flat, flatTexts),
                  1);
    }
    EXPECT_EQ(std::vector<int>(codes.begin(), codes.end()), (std::vector<int>{2, 6}));
    EXPECT_EQ(std::vector<double>(stations.begin(), stations.end()), (std::vector<double>{128.0, 256.0}));
    ASSERT_EQ(curves.length(), 1);
    EXPECT_NEAR(curves[0].x, 64.0, 1e-9);
    EXPECT_NEAR(curves[0].y, 192.0, 1e-9);
    {
        AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForRead);
        EXPECT_EQ(curveTexts[0], CString(L"Вертикальная кривая (пикет начала: ") +
                                     vddbStationToString(64.0, alignment.object(), 1, nullptr) + L", пикет конца: " +
                                     vddbStationToString(192.0, alignment.object(), 1, nullptr) + L")");
    }
    ASSERT_EQ(flat.length(), 2);
    EXPECT_NEAR(flat[0].x, 112.0, 1e-9);
    EXPECT_NEAR(flat[1].y, 512.0, 1e-9);

    // Drawn along the alignment: a disc and a letter at 128 and at 256 (the plan runs along X).
    errors.displayProfileSign()->setVisible(1);
    errors.displayProfileSymbol()->setVisible(1);
    vdhost::GiDisplayList list;
    {
        vdhost::GiDisplayContext context(list);
        AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForRead);
        errors.draw(&context.worldDraw(), alignment.object(), profileId);
        std::vector<std::wstring> shown;
        for (const CString& text : alignment->errorStringArray())
            shown.emplace_back(text.GetString());
        ASSERT_GE(shown.size(), 2u);
        EXPECT_EQ(shown[0], std::wstring(messages[0].GetString()));
        EXPECT_EQ(shown[1], std::wstring(messages[1].GetString()));
    }
    std::vector<std::wstring> letters;
    std::vector<double> discX;
    for (const vdhost::GiPrimitive& p : list)
    {
        if (p.kind == vdhost::GiPrimitive::kText)
            letters.push_back(p.text);
        if (p.kind == vdhost::GiPrimitive::kCircle)
            discX.push_back(p.center.x);
    }
    ASSERT_GE(letters.size(), 2u);
    EXPECT_EQ(letters[0], L"У");
    EXPECT_EQ(letters[1], L"?");
    ASSERT_GE(discX.size(), 2u);
    EXPECT_NEAR(discX[0], 128.0, 1e-6);
    EXPECT_NEAR(discX[1], 256.0, 1e-6);
}

namespace
{
// Draws the band's frame and title and its violations for the graphics system.
class BandDrawable : public AcGiDrawable
{
public:
    BandDrawable(const Style& style, VdDbProfileView* view, VdDbProfile* profile)
        : m_style(style), m_view(view), m_profile(profile)
    {
    }
    Adesk::Boolean isPersistent() const override { return false; }
    AcDbObjectId id() const override { return AcDbObjectId::kNull; }

protected:
    Adesk::UInt32 subSetAttributes(AcGiDrawableTraits*) override { return kDrawableNone; }
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override
    {
        int marker = 1;
        AcArray<AcGePoint2d> starts;
        AcArray<AcGePoint2d> ends;
        VdRsProfileViewBand* band = m_view->bandSet().bandBottomAt(0);
        m_style.drawBandBorder(worldDraw, m_view, band, AcGePoint2d(0.0, -20.0), AcGePoint2d(300.0, -15.0), marker,
                               starts, ends);
        m_style.drawBand(worldDraw, -20.0, m_view, m_profile, band);
        return true;
    }
    void subViewportDraw(AcGiViewportDraw*) override {}

private:
    const Style& m_style;
    VdDbProfileView* m_view;
    VdDbProfile* m_profile;
};

QApplication& pictureApplication()
{
    return vdpfTestPictureApplication();
}
} // namespace

TEST_F(BandDrawTest, AViolationBandPicture)
{
    pictureApplication();
    Style style;
    bandChecks(style);
    const AcDbObjectId viewId = viewWithBand(0.0, 600.0);
    AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForRead);
    AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForRead);
    BandDrawable drawable(style, view.object(), profile.object());

    AcGsManager* manager = acgsGetGsManager();
    AcGsDevice* device = manager->createAutoCADOffScreenDevice();
    device->onSize(1000, 200);
    AcGsView* gsView = manager->getGSClassFactory()->createView();
    AcGsModel* model = manager->createAutoCADModel();
    device->add(gsView);
    // 400 x 80 units about the band (-85 to 300 with its title block) at 2.5 pixels a unit.
    const AcGePoint3d target(110.0, -17.5, 0.0);
    gsView->setView(target + AcGeVector3d::kZAxis, target, AcGeVector3d::kYAxis, 400.0, 80.0);
    gsView->add(&drawable, model);
    device->update();
    const QImage picture = device->image();
    EXPECT_FALSE(vdtest::savePicture(picture, QStringLiteral("violation-band")).isEmpty());
    // The second cell (x 128 to 256) is filled: its middle differs from the background.
    const int column = static_cast<int>(500 + (192.0 - 110.0) * 2.5);
    const int row = static_cast<int>(100 - (-16.0 + 17.5) * 2.5);
    EXPECT_NE(picture.pixelColor(column, row).rgb(), picture.pixelColor(2, 2).rgb());

    gsView->eraseAll();
    manager->getGSClassFactory()->deleteView(gsView);
    manager->destroyAutoCADModel(model);
    manager->destroyAutoCADDevice(device);
}
} // namespace vdDbProfileViewBandStyleErrorDrawTest
