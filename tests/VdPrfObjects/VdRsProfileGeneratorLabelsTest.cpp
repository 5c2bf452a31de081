// Profile labels laid out by each kind of generator, recorded through the host's display
// context, on a hand profile in a view: stations (major and minor), PVIs, tangents, crest and
// sag curves, geometry points, vertical geometry points against another profile, working
// elevations with their sign styles and the profile's ends, against positions worked out by
// hand; the values, anchors and direction that the callbacks answer; and label styles that do
// not open.
//
// The view stands at (1000, 2000) with scales 1 and 10 over stations 0 .. 1000 and elevations
// 90 .. 120, so (s, e) is drawn at (1000 + s, 2000 + 10 (e - 90)). The profile has the PVIs
// (0, 100), (300, 106), (600, 97), (1000, 105): grades +0.02, -0.03, +0.02, a crest parabola of
// length 100 at the second PVI (250 .. 350, from 105 to 104.5, top (290, 105.4)) and a sag
// parabola of length 100 at the third (550 .. 650, from 98.5 to 98, bottom (610, 97.6)).

#include "ProfileEntityTestSupport.h"
#include "ProfileLabelTestSupport.h"
#include "ProfileTestSupport.h"

#include "AbortRecorder.h"

#include "VdDbAlignment.h"
#include "VdDbProfile.h"
#include "VdDbProfileStationDataSet.h"
#include "VdDbProfileView.h"
#include "VdMtProfile.h"
#include "VdRsEntityTangent.h"
#include "VdRsProfileGenerator.h"
#include "VdRsProfileStationData.h"
#include "VdRsProfileStationDataValue.h"
#include "VdStFeatureData.h"

#include "mfc/COleVariant.h"

#include <algorithm>
#include <tuple>
#include <cmath>
#include <vector>

namespace vdRsProfileGeneratorLabelsTest
{
namespace
{
using namespace profileLabelTestSupport;
using Gen = VdRsProfileGenerator;

AcGePoint3d drawn(double station, double elevation)
{
    return AcGePoint3d(1000.0 + station, 2000.0 + 10.0 * (elevation - 90.0), 0.0);
}

void expectAt(const std::vector<Drawn>& labels, const std::vector<AcGePoint3d>& expected)
{
    ASSERT_EQ(labels.size(), expected.size());
    for (std::size_t i = 0; i < labels.size(); ++i)
    {
        EXPECT_NEAR(labels[i].at.x, expected[i].x, 1e-9) << i;
        EXPECT_NEAR(labels[i].at.y, expected[i].y, 1e-9) << i;
        EXPECT_EQ(labels[i].marker, Gen::kLabelMarker) << i;
    }
}

std::vector<double> stationsOf(const std::vector<Drawn>& labels)
{
    std::vector<double> stations;
    for (const Drawn& label : labels)
        stations.push_back(label.at.x - 1000.0);
    return stations;
}

class ProfileGeneratorLabelsTest : public ProfileEntityTest
{
protected:
    void SetUp() override
    {
        ProfileEntityTest::SetUp();
        viewId = addView(1.0, 10.0, AcGePoint3d(1000.0, 2000.0, 0.0), 0.0, 90.0, 1000.0, 120.0);
        profileId = addProfile({{0.0, 100.0}, {300.0, 106.0}, {600.0, 97.0}, {1000.0, 105.0}}, true);
        Gen::clearLayout();
    }
    void TearDown() override
    {
        VdMtProfile::s_pAlignmentProfile = nullptr;
        Gen::clearLayout();
        ProfileEntityTest::TearDown();
    }

    // A profile in the drawing, with the two parabolas when asked.
    AcDbObjectId addProfile(std::initializer_list<AcGePoint2d> points, bool curves) const
    {
        auto* profile = new VdDbProfile;
        profile->setDatabaseDefaults(db);
        EXPECT_EQ(appendPVIs(*profile, points), 0);
        if (curves)
        {
            for (const int i : {1, 2})
            {
                EXPECT_EQ(profile->pviAt(i)->setCurve(VdRsProfilePVI::kCurveParabolic,
                                                      VdRsProfilePVI::kConditionLengthProjection, 100.0, 0.0, 0.0),
                          1);
            }
        }
        EXPECT_EQ(profile->calculate(), 1);
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, profile), Acad::eOk);
        profile->close();
        return id;
    }

    AcDbObjectId flatProfile(double elevation) const
    {
        return addProfile({{0.0, elevation}, {1000.0, elevation}}, false);
    }

    // The labels the generator draws for the profile in the view.
    std::vector<Drawn> draw(const Gen& generator, const AcDbObjectId& profile = AcDbObjectId::kNull)
    {
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        AcDbObjectPointer<VdDbProfile> labelled(profile.isNull() ? profileId : profile, AcDb::kForRead);
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForRead);
        EXPECT_EQ(labelled.openStatus(), Acad::eOk);
        EXPECT_EQ(view.openStatus(), Acad::eOk);
        generator.generateLabels(&context.worldDraw(), labelled.object(), view.object());
        return labelsOf(list);
    }

    static Gen generator(Gen::GeneratorType type, const AcDbObjectId& style)
    {
        Gen made;
        made.setGeneratorType(type);
        made.setStyleId(style);
        return made;
    }

    // A straight alignment of the tangents' lengths, turning 10 degrees between them.
    std::unique_ptr<VdDbAlignment> alignment(std::initializer_list<double> lengths) const
    {
        auto road = std::make_unique<VdDbAlignment>();
        AcGePoint2d at(0.0, 0.0);
        double direction = 0.0;
        for (const double length : lengths)
        {
            const AcGePoint2d end = at + AcGeVector2d(std::cos(direction), std::sin(direction)) * length;
            auto* tangent = new VdRsEntityTangent(at, end);
            tangent->setNumber(road->plan().count() + 1);
            road->plan().append(tangent);
            at = end;
            direction += 0.17453292519943295;
        }
        return road;
    }

    AcDbObjectId viewId;
    AcDbObjectId profileId;
};
} // namespace

TEST_F(ProfileGeneratorLabelsTest, PVIsAreLabelledWithoutTheirCurvesUnlessAsked)
{
    const AcDbObjectId style = addStyle(*db, 10, token(VdSt::kValueInteger, L"Номер точки перелома"));
    Gen pvis = generator(Gen::kPVI, style);
    std::vector<Drawn> labels = draw(pvis);
    expectAt(labels, {drawn(0.0, 100.0), drawn(1000.0, 105.0)});
    EXPECT_EQ(labels[1].text, L"4");

    pvis.setShowPVILabelInCurve(1);
    labels = draw(pvis);
    expectAt(labels, {drawn(0.0, 100.0), drawn(300.0, 106.0), drawn(600.0, 97.0), drawn(1000.0, 105.0)});
    // The number counts the list, whatever number a PVI carries.
    EXPECT_EQ(labels[2].text, L"3");

    // Limits apply to the PVI stations.
    pvis.setUseStart(0);
    pvis.setStart(100.0);
    pvis.setUseEnd(0);
    pvis.setEnd(600.0);
    expectAt(draw(pvis), {drawn(300.0, 106.0), drawn(600.0, 97.0)});
}

// Values reach the text through the formats of their tokens; a value without answer leaves its
// place empty.
TEST_F(ProfileGeneratorLabelsTest, ValuesAreWrittenWithTheirFormats)
{
    const CString pviText = token(VdSt::kValueInteger, L"Номер точки перелома") + L"|" +
                            token(VdSt::kValueElevation, L"Отметка точки перелома", 2) + L"|" +
                            token(VdSt::kValueElevation, L"Отметка другого профиля", 2);
    const std::vector<Drawn> pvis = draw(generator(Gen::kPVI, addStyle(*db, 10, pviText)));
    ASSERT_EQ(pvis.size(), 2u);
    EXPECT_EQ(pvis[0].text, L"1|100.00|");
    EXPECT_EQ(pvis[1].text, L"4|105.00|");

    const CString tangentText = token(VdSt::kValueDistance, L"Длина горизонтальной проекции", 1) + L"|" +
                                token(VdSt::kValueElevation, L"Изменение отметки", 3);
    const std::vector<Drawn> tangents = draw(generator(Gen::kTangent, addStyle(*db, 31, tangentText)));
    ASSERT_EQ(tangents.size(), 3u);
    EXPECT_EQ(tangents[0].text, L"250.0|5.000");
    EXPECT_EQ(tangents[1].text, L"200.0|-6.000");
    EXPECT_EQ(tangents[2].text, L"350.0|7.000");
}

TEST_F(ProfileGeneratorLabelsTest, TangentsAreLabelledAtTheirMiddles)
{
    const AcDbObjectId style = addStyle(*db, 31, token(VdSt::kValueGrade, L"Уклон"));
    const std::vector<Drawn> labels = draw(generator(Gen::kTangent, style));
    // From the previous curve's end to this PVI's curve start; never at the first PVI.
    expectAt(labels, {drawn(125.0, 102.5), drawn(450.0, 101.5), drawn(825.0, 101.5)});
}

TEST_F(ProfileGeneratorLabelsTest, CrestAndSagCurvesAreLabelledApart)
{
    const AcDbObjectId start = addStyle(*db, 40, L"s");
    const AcDbObjectId extremum = addStyle(*db, 49, L"e");
    expectAt(draw(generator(Gen::kCurveCrest, start)), {drawn(250.0, 105.0)});
    expectAt(draw(generator(Gen::kCurveSag, start)), {drawn(550.0, 98.5)});
    expectAt(draw(generator(Gen::kCurveCrest, extremum)), {drawn(290.0, 105.4)});
    expectAt(draw(generator(Gen::kCurveSag, extremum)), {drawn(610.0, 97.6)});

    // The end limit applies to the curve's end station.
    Gen sag = generator(Gen::kCurveSag, start);
    sag.setUseEnd(0);
    sag.setEnd(640.0);
    EXPECT_TRUE(draw(sag).empty());
}

TEST_F(ProfileGeneratorLabelsTest, StationsLeaveOutTheEndPVIsAndMinorsTakeTheNegativeMarks)
{
    const std::unique_ptr<VdDbAlignment> road = alignment({1000.0});
    VdMtProfile::s_pAlignmentProfile = road.get();
    const AcDbObjectId majorStyle = addStyle(*db, 20, L"M");
    const AcDbObjectId minorStyle = addStyle(*db, 22, L"m");
    Gen stations = generator(Gen::kStationMajor, majorStyle);
    auto* minor = new Gen;
    minor->setGeneratorType(Gen::kStationMinor);
    minor->setStyleId(minorStyle);
    minor->setStep(50.0);
    stations.minorAppend(minor);

    const std::vector<Drawn> labels = draw(stations);
    ASSERT_EQ(labels.size(), 9u + 10u);
    for (int i = 0; i < 9; ++i)
    {
        const double s = 100.0 * (i + 1);
        AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForRead);
        EXPECT_NEAR(labels[i].at.x, 1000.0 + s, 1e-9);
        EXPECT_NEAR(labels[i].at.y, drawn(s, profile->elevationAt(s)).y, 1e-9);
        EXPECT_EQ(labels[i].text, L"M");
    }
    for (int i = 0; i < 10; ++i)
    {
        // The minors stand on the bottom of the view.
        EXPECT_NEAR(labels[9 + i].at.x, 1050.0 + 100.0 * i, 1e-9);
        EXPECT_NEAR(labels[9 + i].at.y, 2000.0, 1e-9);
        EXPECT_EQ(labels[9 + i].text, L"m");
    }

    // Without the cached alignment there are no station labels.
    VdMtProfile::s_pAlignmentProfile = nullptr;
    EXPECT_TRUE(draw(stations).empty());
}

TEST_F(ProfileGeneratorLabelsTest, GeometryPointsStandOnTheProfileAndEndsAtItsEnds)
{
    const std::unique_ptr<VdDbAlignment> road = alignment({400.0, 600.0});
    VdMtProfile::s_pAlignmentProfile = road.get();
    const AcDbObjectId style = addStyle(*db, 160, L"g");
    expectAt(draw(generator(Gen::kHGP, style)), {drawn(0.0, 100.0), drawn(400.0, 103.0), drawn(1000.0, 105.0)});

    const AcDbObjectId ends = addStyle(*db, 20, L"e");
    expectAt(draw(generator(Gen::kStartEnd, ends)), {drawn(0.0, 100.0), drawn(1000.0, 105.0)});
}

TEST_F(ProfileGeneratorLabelsTest, VerticalGeometryPointsSplitBySide)
{
    const AcDbObjectId style = addStyle(*db, 50, L"v");
    Gen above = generator(Gen::kVGPPositive, style);
    Gen below = generator(Gen::kVGPNegative, style);
    // Without other profile nothing.
    EXPECT_TRUE(draw(above).empty());

    above.setProfile(flatProfile(104.0));
    below.setProfile(above.profile());
    EXPECT_EQ(stationsOf(draw(above)), (std::vector<double>{250.0, 350.0, 1000.0}));
    EXPECT_EQ(stationsOf(draw(below)), (std::vector<double>{0.0, 550.0, 650.0}));

    // Level with the other profile counts as not below.
    above.setProfile(flatProfile(105.0));
    below.setProfile(above.profile());
    const std::vector<double> level = stationsOf(draw(above));
    EXPECT_NE(std::find(level.begin(), level.end(), 1000.0), level.end());
    const std::vector<double> under = stationsOf(draw(below));
    EXPECT_EQ(std::find(under.begin(), under.end(), 1000.0), under.end());
}

TEST_F(ProfileGeneratorLabelsTest, WorkingElevationsTakeTheirStyleBySign)
{
    const AcDbObjectId own = addStyle(*db, 50, L"w");
    const AcDbObjectId positive = addStyle(*db, 50, L"+");
    Gen work = generator(Gen::kWorkElevation, own);
    for (auto setter : {&Gen::setWorkPointStart, &Gen::setWorkPointEnd, &Gen::setWorkPointKilometre,
                        &Gen::setWorkPointStationMajor, &Gen::setWorkPointStationMinor, &Gen::setWorkPointPVIProfile2,
                        &Gen::setWorkPointVGProfile1, &Gen::setWorkPointVGProfile2, &Gen::setWorkPointStationData,
                        &Gen::setWorkPointIntersect, &Gen::setWorkPointExtremumProfile1,
                        &Gen::setWorkPointExtremumProfile2})
        (work.*setter)(0);
    work.setProfile(flatProfile(104.0));
    // At this profile's PVIs: 0, 300 (105.375 on the crest), 600 (97.625 in the sag), 1000.
    std::vector<Drawn> labels = draw(work);
    EXPECT_EQ(stationsOf(labels), (std::vector<double>{0.0, 300.0, 600.0, 1000.0}));
    EXPECT_NEAR(labels[1].at.y, drawn(300.0, 105.375).y, 1e-9);

    // With only the positive style, the stations where this profile lies lower get none.
    work.setUseWorkElevationStyles(1);
    work.setStylePositive(positive);
    labels = draw(work);
    EXPECT_EQ(stationsOf(labels), (std::vector<double>{300.0, 1000.0}));
    for (const Drawn& label : labels)
        EXPECT_EQ(label.text, L"+");

    // The start switch adds the start station once more, ahead of the PVIs.
    work.setUseWorkElevationStyles(0);
    work.setWorkPointStart(1);
    EXPECT_EQ(stationsOf(draw(work)), (std::vector<double>{0.0, 0.0, 300.0, 600.0, 1000.0}));
}

TEST_F(ProfileGeneratorLabelsTest, HiddenGeneratorsAndStylesThatDoNotOpenDrawNothing)
{
    const AcDbObjectId style = addStyle(*db, 10, L"p");
    Gen pvis = generator(Gen::kPVI, style);
    pvis.setVisibility(0);
    Gen::clearLayout();
    EXPECT_TRUE(draw(pvis).empty());
    EXPECT_EQ(VdRsProfileGeneratorTestAccess::context().generator, nullptr);

    const AcDbObjectId hidden = addStyle(*db, 10, L"h", false);
    EXPECT_TRUE(draw(generator(Gen::kPVI, hidden)).empty());

    const AbortRecorder aborts;
    {
        AcDbObjectPointer<VdDbLabelStyle> erased(style, AcDb::kForWrite);
        ASSERT_EQ(erased->erase(), Acad::eOk);
    }
    for (const Gen::GeneratorType type : {Gen::kPVI, Gen::kTangent, Gen::kCurveCrest, Gen::kHGP, Gen::kStartEnd})
        EXPECT_TRUE(draw(generator(type, style)).empty()) << type;
    // An other profile that is gone leaves the comparing kinds without labels.
    Gen vgp = generator(Gen::kVGPPositive, addStyle(*db, 50, L"v"));
    const AcDbObjectId other = flatProfile(104.0);
    vgp.setProfile(other);
    {
        AcDbObjectPointer<VdDbProfile> gone(other, AcDb::kForWrite);
        ASSERT_EQ(gone->erase(), Acad::eOk);
    }
    EXPECT_TRUE(draw(vgp).empty());
    EXPECT_TRUE(aborts.messages().empty());
}

// The series "Трубы" of the labelled profile: values at 200 (104 on the profile) and 700 (99)
// with the texts ("A", "x1") and ("B", "x2") in the string columns "Тип" and "Марка", without
// stored elevations.
void addPipes(const AcDbObjectId& profileId)
{
    AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForWrite);
    ASSERT_EQ(profile.openStatus(), Acad::eOk);
    auto* series = new VdRsProfileStationData;
    series->setName(L"Трубы");
    series->setUseElevation(0);
    ASSERT_EQ(series->columnAppend(L"Тип", VdSt::kValueString, L""), 1);
    ASSERT_EQ(series->columnAppend(L"Марка", VdSt::kValueString, L""), 1);
    profile->stationDataSet().append(series);
    for (const auto& [station, type, mark] : {std::tuple{200.0, L"A", L"x1"}, std::tuple{700.0, L"B", L"x2"}})
    {
        VdRsProfileStationDataValue* value = series->newValue();
        value->setStation(station);
        value->setStationPVI(-1);
        value->setValue(0, CString(type));
        value->setValue(1, CString(mark));
    }
}

TEST_F(ProfileGeneratorLabelsTest, StationDataLabelTheValuesOfTheirSeries)
{
    addPipes(profileId);
    const AcDbObjectId style = addStyle(*db, 60, token(VdSt::kValueString, L"Значение данных 2"));
    Gen data = generator(Gen::kStationData, style);
    EXPECT_TRUE(draw(data).empty()); // no series of that name
    data.setStationDataName(L"Трубы");
    std::vector<Drawn> labels = draw(data);
    expectAt(labels, {drawn(200.0, 104.0), drawn(700.0, 99.0)});
    EXPECT_EQ(labels[0].text, L"x1");
    EXPECT_EQ(labels[1].text, L"x2");

    // A style named "#" and a string column takes each value's style by its text in that column
    // from the station data label styles; "B" names none, so its value gets no label.
    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr)); // the styles root
    const AcDbObjectId byType = addStyle(*db, 60, L"by type", true, L"#Тип");
    const AcDbObjectId styleA = addStyle(*db, 63, L"style A");
    listStyle(labelStyleFolder(*db, L"Profile_Label_StationData"), L"A", styleA);
    data.setStyleId(byType);
    labels = draw(data);
    expectAt(labels, {AcGePoint3d(1200.0, 2000.0, 0.0)});
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, L"style A");
    // A name that is no column keeps the generator's own style.
    const AcDbObjectId noColumn = addStyle(*db, 60, L"own", true, L"#Цвет");
    data.setStyleId(noColumn);
    EXPECT_EQ(draw(data).size(), 2u);
}

// The callbacks answer from the context that a routine sets; here the test sets it.
class ProfileLabelCallbacksTest : public ProfileGeneratorLabelsTest
{
protected:
    void SetUp() override
    {
        ProfileGeneratorLabelsTest::SetUp();
        profile.open(profileId, AcDb::kForRead);
        view.open(viewId, AcDb::kForRead);
        ASSERT_EQ(profile.openStatus(), Acad::eOk);
        ASSERT_EQ(view.openStatus(), Acad::eOk);
        Gen::LayoutData& d = VdRsProfileGeneratorTestAccess::context();
        d.profile = profile.object();
        d.view = view.object();
        d.generator = &gen;
    }
    void TearDown() override
    {
        Gen::clearLayout();
        profile.close();
        view.close();
        ProfileGeneratorLabelsTest::TearDown();
    }

    int value(const wchar_t* name, COleVariant& out) { return style.layout().featureData().getValue(name, out, nullptr); }
    int location(unsigned long anchor, AcGePoint2d& point)
    {
        return style.layout().featureData().getLocation(anchor, point, nullptr);
    }

    AcDbObjectPointer<VdDbProfile> profile;
    AcDbObjectPointer<VdDbProfileView> view;
    Gen gen;
    VdDbLabelStyle style;
};

TEST_F(ProfileLabelCallbacksTest, CurveValuesAnswerByCurveType)
{
    gen.setGeneratorType(Gen::kCurveCrest);
    gen.connectToLabelStyle(&style);
    VdRsProfileGeneratorTestAccess::context().pviIndex = 1;
    COleVariant out;
    ASSERT_EQ(value(L"Тип кривой", out), 1);
    EXPECT_EQ(CString(out.bstrVal), CString(L"Парабола"));
    ASSERT_EQ(value(L"Номер точки перелома", out), 1);
    EXPECT_EQ(out.lVal, 2);
    ASSERT_EQ(value(L"Длина проекции кривой", out), 1);
    EXPECT_NEAR(out.dblVal, 100.0, 1e-9);
    // The values only a circle or an asymmetric curve has give none for a parabola, as in the
    // vertical-geometry band (one table serves both): no -1e20 to print, nothing stored.
    for (const wchar_t* name : {L"Угол поворота круговой кривой", L"Тангенс кривой", L"Тангенс",
                                L"Длина проекции асимметричной кривой 1", L"Длина асимметричный кривой 2"})
    {
        COleVariant untouched(7.0);
        EXPECT_EQ(value(name, untouched), 0) << name;
        EXPECT_EQ(untouched.dblVal, 7.0) << name;
    }
    // Names are compared exactly.
    COleVariant other(3.0);
    EXPECT_EQ(value(L"тип кривой", other), 1);
    EXPECT_EQ(other.dblVal, 3.0);

    // Without a curve the curve-only values give none.
    VdRsProfileGeneratorTestAccess::context().pviIndex = 0;
    EXPECT_EQ(value(L"Радиус кривой", out), 0);
    EXPECT_EQ(value(L"Отметка на кривой", out), 0);
    ASSERT_EQ(value(L"Тип кривой", out), 1);
    EXPECT_EQ(CString(out.bstrVal), CString(L"Нет кривой"));
    Gen::disconnectFromLabelStyle(&style);
    EXPECT_EQ(style.layout().featureData().valueCount(), 0);
}

TEST_F(ProfileLabelCallbacksTest, PVIValuesAgainstTheOtherProfile)
{
    gen.setGeneratorType(Gen::kPVI);
    gen.connectToLabelStyle(&style);
    Gen::LayoutData& d = VdRsProfileGeneratorTestAccess::context();
    d.pviIndex = 2;
    COleVariant out;
    ASSERT_EQ(value(L"Номер точки перелома", out), 1);
    EXPECT_EQ(out.lVal, 3);
    ASSERT_EQ(value(L"Отметка точки перелома", out), 1);
    EXPECT_EQ(out.dblVal, 97.0);
    // The elevation on the sag curve at the PVI station: 98.5 - 1.5 + 0.05 * 50^2 / 200.
    ASSERT_EQ(value(L"Отметка на кривой", out), 1);
    EXPECT_NEAR(out.dblVal, 97.625, 1e-9);
    EXPECT_EQ(value(L"Разность отметок Этот - Другой", out), 0);

    AcDbObjectPointer<VdDbProfile> other(flatProfile(100.0), AcDb::kForRead);
    d.otherProfile = other.object();
    ASSERT_EQ(value(L"Разность отметок Другой - Этот", out), 1);
    EXPECT_NEAR(out.dblVal, 100.0 - 97.625, 1e-2);
    d.otherProfile = nullptr;
}

TEST_F(ProfileLabelCallbacksTest, StationDataValuesByGroupAndColumn)
{
    profile.close();
    addPipes(profileId);
    ASSERT_EQ(profile.open(profileId, AcDb::kForRead), Acad::eOk);
    VdRsProfileGeneratorTestAccess::context().profile = profile.object();
    gen.setGeneratorType(Gen::kStationData);
    gen.connectToLabelStyle(&style);
    const VdRsProfileStationData* series = profile->stationDataSet().at(CString(L"Трубы"));
    ASSERT_NE(series, nullptr);
    VdRsProfileGeneratorTestAccess::context().stationDataValue = series->at(0);
    COleVariant out;
    ASSERT_EQ(value(L"Значение данных 2", out), 1);
    EXPECT_EQ(CString(out.bstrVal), CString(L"x1"));
    ASSERT_EQ(value(L"Значение данных", out), 1);
    EXPECT_EQ(CString(out.bstrVal), CString(L"A"));
    EXPECT_EQ(value(L"Значение данных 3", out), 0);
    EXPECT_EQ(value(L"Значение данных x", out), 0);
    // A point series answers the point group only.
    ASSERT_EQ(value(L"Пикет - отметка на профиле", out), 1);
    EXPECT_NEAR(out.dblVal, 104.0, 1e-9);
    EXPECT_EQ(value(L"Пикет начала - значение", out), 0);
    // The stored elevation needs its switch on the series, for values and anchors.
    EXPECT_EQ(value(L"Отметка", out), 0);
    EXPECT_EQ(value(L"Разность отметок Отметка - Этот", out), 0);
    // Point anchors place, range anchors do not.
    AcGePoint2d point;
    ASSERT_EQ(location(60, point), 1);
    EXPECT_NEAR(point.x, 1200.0, 1e-9);
    EXPECT_NEAR(point.y, 2140.0, 1e-9);
    EXPECT_EQ(location(66, point), 0);
    EXPECT_EQ(location(140, point), 0);
    VdRsProfileGeneratorTestAccess::context().stationDataValue = nullptr;
}

// Anchor 11 of the PVI at (300, 106), drawn at (1300, 2160), under the three dimension types.
TEST_F(ProfileLabelCallbacksTest, DimensionAnchorsFollowTheDimensionType)
{
    gen.setGeneratorType(Gen::kPVI);
    gen.connectToLabelStyle(&style);
    VdRsProfileGeneratorTestAccess::context().pviIndex = 1;
    AcGePoint2d point;
    const struct
    {
        Gen::DimensionType type;
        double value;
        AcGePoint2d expected;
    } cases[] = {{Gen::kDimensionAbove, 10.0, AcGePoint2d(1300.0, 2170.0)},
                 {Gen::kDimensionElevation, 95.0, AcGePoint2d(1300.0, 2050.0)},
                 {Gen::kDimensionBelow, 10.0, AcGePoint2d(1300.0, 2150.0)}};
    for (const auto& c : cases)
    {
        gen.setDimensionType(c.type);
        gen.setDimensionValue(c.value);
        ASSERT_EQ(location(11, point), 1) << c.type;
        EXPECT_NEAR(point.x, c.expected.x, 1e-9) << c.type;
        EXPECT_NEAR(point.y, c.expected.y, 1e-9) << c.type;
        // The plain anchor stays on the PVI.
        ASSERT_EQ(location(10, point), 1);
        EXPECT_NEAR(point.y, 2160.0, 1e-9);
    }
    // An elevation outside the view's window puts the point outside: no point.
    gen.setDimensionType(Gen::kDimensionElevation);
    gen.setDimensionValue(150.0);
    EXPECT_EQ(location(11, point), 0);
    // Without other profile, no point on it.
    EXPECT_EQ(location(14, point), 0);
}

// The tangent before the second PVI runs from (0, 100) to (250, 105): drawn with the vertical
// scale 10 it rises 50 over 250.
TEST_F(ProfileLabelCallbacksTest, TangentLabelsFollowTheTangentAsDrawn)
{
    gen.setGeneratorType(Gen::kTangent);
    gen.connectToLabelStyle(&style);
    Gen::LayoutData& d = VdRsProfileGeneratorTestAccess::context();
    d.pviIndex = 1;
    AcGeVector2d direction(0.0, 1.0);
    ASSERT_EQ(style.layout().featureData().getFeatureDirection(direction, 0), 1);
    const double length = std::hypot(250.0, 50.0);
    EXPECT_NEAR(direction.x, 250.0 / length, 1e-12);
    EXPECT_NEAR(direction.y, 50.0 / length, 1e-12);
    // The first PVI has no tangent: its anchors give no point.
    d.pviIndex = 0;
    AcGePoint2d point;
    for (unsigned long anchor = 30; anchor <= 35; ++anchor)
        EXPECT_EQ(location(anchor, point), 0) << anchor;
}
} // namespace vdRsProfileGeneratorLabelsTest
