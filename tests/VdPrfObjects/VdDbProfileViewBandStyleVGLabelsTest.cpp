// The vertical-geometry band's label callbacks on small profiles computed by hand: the values of
// tangents and curves, the anchors of the band grid and of the graph, directions and the
// reversed-graph flag, each answered from the band's label context.

#include "VgBandTestSupport.h"

#include "VdDbAlignment.h"
#include "VdMtProfile.h"
#include "VdRsEntityTangent.h"
#include "VdStFeatureData.h"
#include "VdStValueStation.h"

#include "mfc/COleVariant.h"
#include "win/WinVariant.h"

#include <cmath>
#include <memory>
#include <string>

namespace vdDbProfileViewBandStyleVGLabelsTest
{
namespace
{
using Style = VdDbProfileViewBandStyleVG;
using Access = VdDbProfileViewBandStyleVGTestAccess;

// Band from y -30 to -20 under a view at (10, 20) of horizontal scale 0.5: x = 10 + 0.5 station.
constexpr double kBottom = -30.0;
// The band is 10 high, so a graph level given as a fraction f of its height lies at -30 + 10 f:
// 0.7 is y -23 and 0.3 is y -27.
constexpr double kTop = -20.0;

// Reads a numeric value through the label callback. An integer variant is widened to double, and
// another variant type gives -1e300, so the caller's comparison fails instead of meeting a
// plausible zero.
double number(const CString& name)
{
    // The check is an EXPECT because this helper returns a value: gtest's ASSERT macros need a
    // function that returns void.
    COleVariant value;
    EXPECT_EQ(Access::value(name, value), 1) << static_cast<const wchar_t*>(name);
    return value.vt == VT_R8 ? value.dblVal : value.vt == VT_I4 ? value.lVal : -1e300;
}

// Holds when the callback answers 0 and also leaves the fresh variant empty, so a value written
// along with a refusal counts as a failure.
bool noValue(const CString& name)
{
    COleVariant value;
    return Access::value(name, value) == 0 && value.vt == VT_EMPTY;
}

// Reads a text value, passing the optional format on to the callback. A null string pointer is
// turned into a marker text, since a std::wstring must not be built from null.
std::wstring text(const CString& name, const VdStValue* format = nullptr)
{
    COleVariant value;
    EXPECT_EQ(Access::value(name, value, format), 1) << static_cast<const wchar_t*>(name);
    return value.vt == VT_BSTR && value.bstrVal != nullptr ? std::wstring(value.bstrVal) : L"<not a text>";
}

AcGePoint2d anchor(unsigned long number)
{
    // The point starts far outside the band, so a callback that answers 1 without writing the
    // point cannot match an expected anchor.
    AcGePoint2d point(-1e300, -1e300);
    EXPECT_EQ(Access::location(number, point), 1) << number;
    return point;
}

// Judges by the answer 0 alone; what the callback does to the point is not looked at.
bool noAnchor(unsigned long number)
{
    AcGePoint2d point(7.0, 7.0);
    return Access::location(number, point) == 0;
}

// The arc length of a parabola of the grades over the projection length (Simpson's rule).
double parabolaLength(double gradeIn, double gradeOut, double length)
{
    // Simpson's rule needs an even number of intervals. A curve of 100 is cut into steps of 0.05.
    const int n = 2000;
    const double h = length / n;
    // The grade changes linearly from gradeIn to gradeOut along the projection, and sqrt(1 + g^2)
    // is the arc length per unit of horizontal length.
    const auto f = [&](double x) {
        const double g = gradeIn + (gradeOut - gradeIn) * x / length;
        return std::sqrt(1.0 + g * g);
    };
    // The two ends weigh 1; the inner points added below weigh 4 at odd and 2 at even indices, and
    // the sum is scaled by h / 3.
    double sum = f(0.0) + f(length);
    for (int i = 1; i < n; ++i)
        sum += f(i * h) * (i % 2 == 1 ? 4.0 : 2.0);
    return sum * h / 3.0;
}

// Keeps one alignment, one view and two view styles for a test, while label() makes a new profile
// on every call. The label context is shared data that holds raw pointers to the opened profile,
// the view and the style, so these stay open while the callbacks are asked.
class BandVGLabelsTest : public VgBandTest
{
protected:
    void SetUp() override
    {
        VgBandTest::SetUp();
        m_style = std::make_unique<Style>();
        // The database takes over the alignment once it is added, so it is closed here and not
        // deleted. Its line reaches to x 2000, well past station 1000 where the test profiles end.
        auto* alignment = new VdDbAlignment;
        alignment->setNumber(1);
        EXPECT_EQ(alignment->plan().append(new VdRsEntityTangent(0.0, 0.0, 2000.0, 0.0)), 1);
        EXPECT_EQ(db->addAcDbObject(alignmentId, alignment), Acad::eOk);
        alignment->close();
        plainViewStyle = addViewStyle(false);
        reversedViewStyle = addViewStyle(true, 1);
        viewId = addView(0.5, 5.0, AcGePoint3d(10.0, 20.0, 0.0));
    }
    void TearDown() override
    {
        // The profile and the view are released before the base class's teardown, which runs last,
        // mirroring SetUp where it runs first.
        m_profile.close();
        m_view.close();
        VdMtProfile::closeAlignmentProfile();
        m_style.reset();
        VgBandTest::TearDown();
    }

    // Opens the profile of the PVIs (with a curve of the type and value at PVI 1 when given)
    // and the view, and points the label context at PVI `index` and the element.
    void label(const std::vector<AcGePoint2d>& pvis, VdRsProfilePVI::CurveType type, double value, int index,
               int kind, bool reversed = false, int tangentsThroughPvi = 0)
    {
        // A test may call label() repeatedly. What the previous call left open for reading must be
        // closed first, because the same view is opened for writing further down, which fails
        // while a reader holds it.
        m_profile.close();
        m_view.close();
        VdMtProfile::closeAlignmentProfile();
        AcDbObjectId profileId;
        {
            auto* made = new VdDbProfile;
            for (const AcGePoint2d& pvi : pvis)
                ASSERT_NE(made->pviAppend(pvi.x, pvi.y), nullptr);
            ASSERT_EQ(db->addAcDbObject(profileId, made), Acad::eOk);
            made->close();
        }
        {
            // The curve is set in a second, scoped opening for writing. The scope's end closes the
            // profile, so that it can be opened for reading below.
            AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForWrite);
            profile->setAlignmentId(alignmentId);
            // Starts at success because kCurveNone takes none of the branches and must still pass
            // the check after them.
            int set = 1;
            // The meaning of `value` depends on the curve type: the first of two projection
            // lengths here, the radius for a circle, the whole projection length for a parabola.
            // An asymmetric curve of 40 gets a second part of 60, 100 in total.
            if (type == VdRsProfilePVI::kCurveAsymmetric)
                set = profile->pviAt(1)->setCurveAsymmetric(VdRsProfilePVI::kConditionLengthProjection, value,
                                                            1.5 * value, 0.0);
            else if (type == VdRsProfilePVI::kCurveCircular)
                set = profile->pviAt(1)->setCurveCircular(VdRsProfilePVI::kConditionRadius, value, 0.0);
            else if (type == VdRsProfilePVI::kCurveParabolic)
                set = profile->pviAt(1)->setCurveParabolic(VdRsProfilePVI::kConditionLengthProjection, value, 0.0);
            ASSERT_EQ(set, 1);
            ASSERT_EQ(profile->calculate(), 1);
        }
        {
            AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite);
            // The view is shared by the calls of a test, so its style is set every time; a plain
            // call after a reversed one would otherwise keep the reversed style.
            view->setStyleId(reversed ? reversedViewStyle : plainViewStyle);
        }
        ASSERT_EQ(m_profile.open(profileId, AcDb::kForRead), Acad::eOk);
        ASSERT_EQ(m_view.open(viewId, AcDb::kForRead), Acad::eOk);
        // Paired with closeAlignmentProfile(), which runs at the start of the next label() call
        // and in TearDown.
        VdMtProfile::openAlignmentProfile(m_profile.object());
        Style::LayoutData& d = Access::data();
        // The whole context is reset first, so that changes a test made by hand, such as a graph
        // segment, do not leak into the next call. Tests that alter the context must therefore do
        // so after label().
        d = Style::LayoutData{};
        d.view = m_view.object();
        d.bandStyle = m_style.get();
        d.profile = m_profile.object();
        // The index counts from zero, whereas the PVI number shown in a label counts from one.
        d.pviIndex = index;
        d.elementKind = kind;
        d.bandTopY = kTop;
        d.bandBottomY = kBottom;
        d.tangentsThroughPvi = tangentsThroughPvi;
        d.graphReversed = reversed ? 1 : 0;
        // The reversed flag is answered as 1 when this and graphReversed are both set, so with
        // this default the `reversed` argument alone decides it.
        d.negateOffset = 1;
    }
    // The hand example: +2 % to PVI 1 at (500, 110), then -3 %, a parabola of 100 there.
    void handExample(int index, int kind, int tangentsThroughPvi = 0)
    {
        label({{0.0, 100.0}, {500.0, 110.0}, {1000.0, 95.0}}, VdRsProfilePVI::kCurveParabolic, 100.0, index, kind,
              false, tangentsThroughPvi);
    }

    Style& style() { return *m_style; }

    AcDbObjectId alignmentId;
    AcDbObjectId plainViewStyle;
    AcDbObjectId reversedViewStyle;
    AcDbObjectId viewId;

private:
    // Owned by the fixture and not added to the database; the label context borrows the raw
    // pointer.
    std::unique_ptr<Style> m_style;
    AcDbObjectPointer<VdDbProfile> m_profile;
    AcDbObjectPointer<VdDbProfileView> m_view;
};

TEST_F(BandVGLabelsTest, TangentValuesOfTheTangentsBeforeAndAfterAPVI)
{
    // The curve runs from 450 (elevation 109) to 550 (108.5).
    handExample(1, Style::kVgElementTangentIn);
    // The tangent ends where the curve starts: 500 - 100 / 2 = 450. Its rise is 450 x 0.02 = 9,
    // which gives the elevation 109 and the slope length below.
    EXPECT_DOUBLE_EQ(number(L"Длина горизонтальной проекции"), 450.0);
    EXPECT_NEAR(number(L"Длина уклона"), std::hypot(450.0, 9.0), 1e-9);
    EXPECT_NEAR(number(L"Уклон"), 0.02, 1e-12);
    EXPECT_DOUBLE_EQ(number(L"Отметка начала"), 100.0);
    EXPECT_NEAR(number(L"Отметка конца"), 109.0, 1e-9);
    EXPECT_NEAR(number(L"Изменение отметки"), 9.0, 1e-9);
    // Stations are answered as text. The expected text is made with the same format object, so the
    // test does not depend on how a station is written.
    const VdStValueStation format;
    EXPECT_EQ(text(L"Пикет начала", &format), std::wstring(format.valueString(0.0)));
    EXPECT_EQ(text(L"Пикет конца", &format), std::wstring(format.valueString(450.0)));

    // A falling tangent: the grade without its sign, the change of elevation negative.
    handExample(1, Style::kVgElementTangentOut);
    // From the curve end at 550 to PVI 2 at 1000. The start elevation is 110 - 50 x 0.03 = 108.5,
    // and the change is 95 - 108.5 = -13.5.
    EXPECT_DOUBLE_EQ(number(L"Длина горизонтальной проекции"), 450.0);
    EXPECT_NEAR(number(L"Уклон"), 0.03, 1e-12);
    EXPECT_NEAR(number(L"Отметка начала"), 108.5, 1e-9);
    EXPECT_NEAR(number(L"Изменение отметки"), -13.5, 1e-9);

    // Curves not shown: the tangents run PVI to PVI.
    handExample(1, Style::kVgElementTangentIn, 1);
    EXPECT_DOUBLE_EQ(number(L"Длина горизонтальной проекции"), 500.0);
    EXPECT_DOUBLE_EQ(number(L"Отметка конца"), 110.0);
    EXPECT_DOUBLE_EQ(number(L"Изменение отметки"), 10.0);

    // On a curve element the horizontal length is the curve's.
    handExample(1, Style::kVgElementCrestCurve);
    // The value name is the one used for the tangents above; the element kind in the context
    // decides which length it means.
    EXPECT_DOUBLE_EQ(number(L"Длина горизонтальной проекции"), 100.0);
}

TEST_F(BandVGLabelsTest, CurveValuesOfAParabola)
{
    handExample(1, Style::kVgElementCrestCurve);
    COleVariant value;
    // Read without number(), which would hide the variant type: a PVI number must arrive as an
    // integer. The variant is also kept for the unknown-name check at the end.
    ASSERT_EQ(Access::value(L"Номер точки перелома", value), 1);
    EXPECT_EQ(value.vt, VT_I4);
    EXPECT_EQ(value.lVal, 2);
    const VdStValueStation format;
    EXPECT_EQ(text(L"Пикет точки перелома", &format), std::wstring(format.valueString(500.0)));
    EXPECT_DOUBLE_EQ(number(L"Отметка точки перелома"), 110.0);
    // y = 109 + 0.02 s - 0.05 / (2 x 100) s^2 at s = 50 from the curve start.
    EXPECT_NEAR(number(L"Отметка на кривой"), 109.375, 1e-9);
    // Unlike the grade of a tangent element, the curve's grades keep their sign, and the
    // difference is exit minus entry: -0.03 - 0.02 = -0.05.
    EXPECT_NEAR(number(L"Входной уклон"), 0.02, 1e-12);
    EXPECT_NEAR(number(L"Выходной уклон"), -0.03, 1e-12);
    EXPECT_NEAR(number(L"Разность уклонов"), -0.05, 1e-12);
    EXPECT_EQ(text(L"Тип кривой"), L"Парабола");
    EXPECT_NEAR(number(L"Радиус кривой"), 2000.0, 1e-6); // L / |0.02 - (-0.03)|
    const double arc = parabolaLength(0.02, -0.03, 100.0);
    EXPECT_NEAR(number(L"Полная длина кривой"), arc, 1e-6);
    EXPECT_NEAR(number(L"Длина кривой"), arc, 1e-6);
    EXPECT_DOUBLE_EQ(number(L"Длина проекции кривой"), 100.0);
    EXPECT_NEAR(number(L"Кривизна"), 1.0 / 2000.0, 1e-12);
    // The chord joins (450, 109) and (550, 108.5), so it spans 100 along and 0.5 down.
    EXPECT_NEAR(number(L"Длина хорды"), std::hypot(100.0, 0.5), 1e-9);
    EXPECT_NEAR(number(L"Домер"), 2.0 * std::hypot(50.0, 1.0) - arc, 1e-6);
    // From the curve's middle point (which the profile takes a hair off the middle station).
    EXPECT_NEAR(number(L"Биссектриса"), 0.625, 1e-4);
    // The zero grade lies 0.02 x 100 / 0.05 = 40 after the curve start.
    EXPECT_EQ(text(L"Пикет экстремума кривой", &format), std::wstring(format.valueString(490.0)));
    // At s = 40 from the curve start: 109 + 0.02 x 40 - 0.00025 x 40^2 = 109 + 0.8 - 0.4 = 109.4.
    EXPECT_NEAR(number(L"Отметка экстремума кривой"), 109.4, 1e-9);
    EXPECT_EQ(text(L"Пикет начала кривой", &format), std::wstring(format.valueString(450.0)));
    EXPECT_NEAR(number(L"Отметка начала кривой"), 109.0, 1e-9);
    EXPECT_EQ(text(L"Пикет конца кривой", &format), std::wstring(format.valueString(550.0)));
    EXPECT_NEAR(number(L"Отметка конца кривой"), 108.5, 1e-9);
    // What only circular or asymmetric curves have.
    for (const wchar_t* name : {L"Угол поворота круговой кривой", L"Угол поворота", L"Тангенс кривой", L"Тангенс",
                                L"Длина проекции асимметричной кривой 1", L"Длина асимметричный кривой 2"})
        EXPECT_TRUE(noValue(name)) << name;
    // A name the band does not know is handled and leaves the value as it was.
    ASSERT_EQ(Access::value(L"Имя, которого нет", value), 1);
    // The variant still has the integer type from the PVI number read first, which shows that the
    // unknown name did not overwrite it.
    EXPECT_EQ(value.vt, VT_I4);
}

TEST_F(BandVGLabelsTest, CurveValuesOfACircleAndOfTwoParabolas)
{
    // For a circle the 2000 is the radius, chosen to equal the radius answered for the parabola of
    // 100 at the same grades.
    label({{0.0, 100.0}, {500.0, 110.0}, {1000.0, 95.0}}, VdRsProfilePVI::kCurveCircular, 2000.0, 1,
          Style::kVgElementCrestCurve);
    // The arc turns through the angle between the two grade lines.
    const double turn = std::atan(0.02) + std::atan(0.03);
    // The entry grade rises and the exit grade falls, so the two angles add up to about 0.05
    // radians. The tangent length is then about 50 and the arc about 99.98.
    EXPECT_NEAR(number(L"Угол поворота круговой кривой"), turn, 1e-9);
    EXPECT_NEAR(number(L"Угол поворота"), turn, 1e-9);
    EXPECT_NEAR(number(L"Тангенс кривой"), 2000.0 * std::tan(turn / 2.0), 1e-6);
    EXPECT_NEAR(number(L"Радиус кривой"), 2000.0, 1e-6);
    EXPECT_NEAR(number(L"Полная длина кривой"), 2000.0 * turn, 1e-6);
    EXPECT_EQ(text(L"Тип кривой"), L"Круговая кривая");
    EXPECT_TRUE(noValue(L"Длина проекции асимметричной кривой 1"));

    label({{0.0, 100.0}, {500.0, 110.0}, {1000.0, 95.0}}, VdRsProfilePVI::kCurveAsymmetric, 40.0, 1,
          Style::kVgElementCrestCurve);
    EXPECT_EQ(text(L"Тип кривой"), L"Асимметричная парабола");
    // The projection length and the plain length of a part answer the same number, 40 for the
    // first and 1.5 x 40 = 60 for the second.
    EXPECT_DOUBLE_EQ(number(L"Длина проекции асимметричной кривой 1"), 40.0);
    EXPECT_DOUBLE_EQ(number(L"Длина асимметричный кривой 1"), 40.0);
    EXPECT_DOUBLE_EQ(number(L"Длина проекции асимметричной кривой 2"), 60.0);
    EXPECT_DOUBLE_EQ(number(L"Длина асимметричный кривой 2"), 60.0);
    EXPECT_DOUBLE_EQ(number(L"Длина проекции кривой"), 100.0);
    EXPECT_TRUE(noValue(L"Тангенс кривой"));
}

TEST_F(BandVGLabelsTest, APVIWithoutACurveGivesItsOwnPositionAndNoCurveValues)
{
    label({{0.0, 100.0}, {500.0, 110.0}, {1000.0, 95.0}}, VdRsProfilePVI::kCurveNone, 0.0, 1,
          Style::kVgElementCrestCurve);
    EXPECT_EQ(text(L"Тип кривой"), L"Нет кривой");
    for (const wchar_t* name : {L"Радиус кривой", L"Кривизна", L"Полная длина кривой", L"Длина проекции кривой",
                                L"Длина хорды", L"Домер", L"Биссектриса", L"Отметка на кривой"})
        EXPECT_TRUE(noValue(name)) << name;
    const VdStValueStation format;
    // With no curve, its start and end both fall back to the PVI itself, station 500 and elevation
    // 110, whereas the measures above have no value.
    EXPECT_EQ(text(L"Пикет начала кривой", &format), std::wstring(format.valueString(500.0)));
    EXPECT_DOUBLE_EQ(number(L"Отметка конца кривой"), 110.0);
    EXPECT_DOUBLE_EQ(number(L"Отметка точки перелома"), 110.0);
}

TEST_F(BandVGLabelsTest, WithoutAProfileOrAPVIThereIsNoValue)
{
    handExample(1, Style::kVgElementTangentIn);
    Style::LayoutData& d = Access::data();
    // The profile has PVIs 0 to 2, so 3 is the first index past the end; -1 tests the other side.
    d.pviIndex = 3;
    EXPECT_TRUE(noValue(L"Уклон"));
    d.pviIndex = -1;
    EXPECT_TRUE(noValue(L"Тип кривой"));
    // The index is made valid again first, so that the missing profile alone causes the refusals
    // that follow.
    d.pviIndex = 1;
    d.profile = nullptr;
    EXPECT_TRUE(noValue(L"Уклон"));
    EXPECT_TRUE(noAnchor(80));
}

TEST_F(BandVGLabelsTest, GridAnchorsOfATangent)
{
    // From 0 to the curve start at 450: x from 10 to 235.
    handExample(1, Style::kVgElementTangentIn);
    // Grid anchors run in threes, start, middle and end of the element: 80 to 82 on the top line,
    // 83 to 85 at mid-height, 86 to 88 on the bottom line. The middle station 225 gives x = 10 +
    // 0.5 x 225 = 122.5.
    EXPECT_EQ(anchor(80), AcGePoint2d(10.0, kTop));
    EXPECT_EQ(anchor(81), AcGePoint2d(122.5, kTop));
    EXPECT_EQ(anchor(82), AcGePoint2d(235.0, kTop));
    EXPECT_EQ(anchor(83), AcGePoint2d(10.0, -25.0));
    EXPECT_EQ(anchor(84), AcGePoint2d(122.5, -25.0));
    EXPECT_EQ(anchor(85), AcGePoint2d(235.0, -25.0));
    EXPECT_EQ(anchor(86), AcGePoint2d(10.0, kBottom));
    EXPECT_EQ(anchor(87), AcGePoint2d(122.5, kBottom));
    EXPECT_EQ(anchor(88), AcGePoint2d(235.0, kBottom));
    // Number 89 is the extremum of a curve, which a tangent does not have; 79 and 1093 lie just
    // outside the two number ranges.
    EXPECT_TRUE(noAnchor(89));
    EXPECT_TRUE(noAnchor(79));
    EXPECT_TRUE(noAnchor(1093));
    // Without a graph line the graph anchors have no point; with one they lie on it.
    EXPECT_TRUE(noAnchor(1090));
    EXPECT_TRUE(noAnchor(1091));
    Style::LayoutData& d = Access::data();
    // The segment is put into the context by hand, with its flag. It rises across the whole band,
    // so its middle lies at y -25.
    d.graphSegmentSet = 1;
    d.graphSegment.set(AcGePoint2d(10.0, kBottom), AcGePoint2d(235.0, kTop));
    EXPECT_EQ(anchor(1090), AcGePoint2d(10.0, kBottom));
    EXPECT_EQ(anchor(1091), AcGePoint2d(122.5, -25.0));
    EXPECT_EQ(anchor(1092), AcGePoint2d(235.0, kTop));
    AcGeVector2d direction;
    // The direction is the unit vector along the graph segment. Grid anchors such as 84 have none,
    // and clearing the flag takes it away from the graph anchors too, although the segment's
    // points remain.
    ASSERT_EQ(Access::direction(direction, 1091), 1);
    EXPECT_TRUE(direction.isEqualTo(AcGeVector2d(225.0, 10.0).normal()));
    EXPECT_EQ(Access::direction(direction, 84), 0);
    d.graphSegmentSet = 0;
    EXPECT_EQ(Access::direction(direction, 1091), 0);
    // No view: no point.
    d.view = nullptr;
    EXPECT_TRUE(noAnchor(80));
}

TEST_F(BandVGLabelsTest, MiddleAnchorsLieBetweenTheEndsInAReversedView)
{
    label({{0.0, 100.0}, {500.0, 110.0}, {1000.0, 95.0}}, VdRsProfilePVI::kCurveParabolic, 100.0, 1,
          Style::kVgElementTangentIn, true);
    // x = 10 - 0.5 station: the tangent runs from x 10 to -215.
    EXPECT_EQ(anchor(80), AcGePoint2d(10.0, kTop));
    EXPECT_EQ(anchor(82), AcGePoint2d(-215.0, kTop));
    // The middle is the mean of the two ends, (10 - 215) / 2 = -102.5, even though the end now has
    // the smaller x.
    EXPECT_EQ(anchor(84), AcGePoint2d(-102.5, -25.0));
    EXPECT_EQ(anchor(87), AcGePoint2d(-102.5, kBottom));
    // Starts at a value that is neither answer, so the check shows that the callback wrote the
    // flag.
    int flag = -1;
    EXPECT_EQ(Access::reversed(flag), 1);
    EXPECT_EQ(flag, 1);
    // Clearing either setting alone turns the flag off; the second half clears graphReversed with
    // negateOffset set again.
    Access::data().negateOffset = 0;
    EXPECT_EQ(Access::reversed(flag), 0);
    EXPECT_EQ(flag, 0);
    Access::data().graphReversed = 0;
    Access::data().negateOffset = 1;
    EXPECT_EQ(Access::reversed(flag), 0);
}

// One vertical curve with its expected graph anchors. Levels count from the band's bottom, and 0
// can stand for "no extremum" because the real extremum positions here are x 255 and 265.
struct GraphAnchorCase
{
    const char* what;
    std::vector<AcGePoint2d> pvis;
    double start;     // graph level of anchor 1090 (fraction of the band height)
    double middle;    // 1091
    double end;       // 1092
    double extremumX; // x of anchor 89, or 0 when it has no point
};

TEST_F(BandVGLabelsTest, GraphAnchorsOfCurvesFollowTheirSideAndGrades)
{
    // A curve of 100 at PVI 1 (station 500): x from 235 to 285, middle 260. Levels: crest
    // bottom 0.0, crest middle 0.7, sag top 1.0, sag middle 0.3.
    const GraphAnchorCase cases[] = {
        {"crest + -", {{0.0, 100.0}, {500.0, 110.0}, {1000.0, 95.0}}, 0.0, 0.7, 0.0, 10.0 + 0.5 * 490.0},
        {"crest 0 -", {{0.0, 100.0}, {500.0, 100.0}, {1000.0, 90.0}}, 0.7, 0.7, 0.0, 0.0},
        {"crest + 0", {{0.0, 90.0}, {500.0, 100.0}, {1000.0, 100.0}}, 0.0, 0.7, 0.7, 0.0},
        {"crest - -", {{0.0, 120.0}, {500.0, 110.0}, {1000.0, 80.0}}, 0.7, 0.7, 0.0, 0.0},
        {"crest + +", {{0.0, 80.0}, {500.0, 110.0}, {1000.0, 120.0}}, 0.0, 0.7, 0.7, 0.0},
        {"sag - +", {{0.0, 110.0}, {500.0, 95.0}, {1000.0, 105.0}}, 1.0, 0.3, 1.0, 10.0 + 0.5 * 510.0},
        {"sag 0 +", {{0.0, 100.0}, {500.0, 100.0}, {1000.0, 110.0}}, 0.3, 0.3, 1.0, 0.0},
        {"sag + +", {{0.0, 100.0}, {500.0, 105.0}, {1000.0, 115.0}}, 0.3, 0.3, 1.0, 0.0},
        {"sag - -", {{0.0, 120.0}, {500.0, 100.0}, {1000.0, 95.0}}, 1.0, 0.3, 0.3, 0.0},
    };
    // On a crest, the start lies at the bottom if the entry grade rises and the end if the exit
    // grade falls; otherwise that end stays at 0.7. On a sag, the start lies at the top if the
    // entry grade falls and the end if the exit grade rises, otherwise at 0.3.
    for (const GraphAnchorCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        label(c.pvis, VdRsProfilePVI::kCurveParabolic, 100.0, 1, Style::kVgElementCrestCurve);
        const double h = kTop - kBottom;
        EXPECT_EQ(anchor(1090), AcGePoint2d(235.0, kBottom + h * c.start));
        EXPECT_EQ(anchor(1091), AcGePoint2d(260.0, kBottom + h * c.middle));
        EXPECT_EQ(anchor(1092), AcGePoint2d(285.0, kBottom + h * c.end));
        EXPECT_EQ(anchor(81), AcGePoint2d(260.0, kTop));
        // The extremum has a point when the grades have opposite signs, at the height of the
        // curve's middle. For the sag it lies 0.03 x 100 / 0.05 = 60 after the curve start, at
        // station 510 and x 265.
        if (c.extremumX != 0.0)
            EXPECT_EQ(anchor(89), AcGePoint2d(c.extremumX, kBottom + h * c.middle));
        else
            EXPECT_TRUE(noAnchor(89));
    }
}

TEST_F(BandVGLabelsTest, TheCrestColumnFollowsTheCurveNotTheElementKind)
{
    // A sag curve labelled as if it were a crest still takes the sag levels.
    label({{0.0, 110.0}, {500.0, 95.0}, {1000.0, 105.0}}, VdRsProfilePVI::kCurveParabolic, 100.0, 1,
          Style::kVgElementCrestCurve);
    // The sag middle is -30 + 0.3 x 10 = -27; the crest level would give -23. Changing the element
    // kind below must not move it.
    EXPECT_EQ(anchor(1091), AcGePoint2d(260.0, -27.0));
    Access::data().elementKind = Style::kVgElementSagCurve;
    EXPECT_EQ(anchor(1091), AcGePoint2d(260.0, -27.0));
    // With no element there is no station range, so even the grid anchors, which need no graph,
    // are refused.
    Access::data().elementKind = Style::kVgElementNone;
    EXPECT_TRUE(noAnchor(80));
}

TEST_F(BandVGLabelsTest, LayoutsOfferTheValuesAndAnchorsOfTheirElement)
{
    // Layouts are asked directly from the style, so no label() call is needed here.
    const VdStFeatureData& tangent = style().layoutDownhillTangent().featureData();
    ASSERT_EQ(tangent.valueCount(), 8);
    EXPECT_EQ(tangent.valueAt(2)->name(), CString(L"Уклон"));
    EXPECT_EQ(tangent.valueAt(2)->valueType(), VdSt::kValueGrade);
    EXPECT_EQ(tangent.valueAt(5)->valueType(), VdSt::kValueStation);
    // Nine grid anchors come first and the three graph anchors follow, so index 9 is number 1090.
    ASSERT_EQ(tangent.locationCount(), 12);
    EXPECT_EQ(tangent.locationNumber(0), 80ul);
    EXPECT_EQ(tangent.locationCaption(0), CString(L"Верхняя линия - начало сегмента"));
    EXPECT_EQ(tangent.locationNumber(9), 1090ul);
    EXPECT_EQ(tangent.locationCaption(10), CString(L"Диаграмма - середина сегмента"));

    const VdStFeatureData& curve = style().layoutSagCurveMinusPlus().featureData();
    ASSERT_EQ(curve.valueCount(), 30);
    EXPECT_EQ(curve.valueAt(0)->valueType(), VdSt::kValueInteger);
    EXPECT_EQ(curve.valueAt(7)->valueType(), VdSt::kValueString);
    EXPECT_EQ(curve.valueAt(13)->valueType(), VdSt::kValueAngle);
    EXPECT_EQ(curve.valueAt(14)->valueType(), VdSt::kValueDouble);
    // Second names of an offered value are not offered.
    std::vector<int> offered;
    // Each value carries a flag telling whether the editor offers it; the flags are collected in
    // order and compared as one list, so a failure shows every position.
    for (int i = 0; i < curve.valueCount(); ++i)
        offered.push_back(curve.valueUseInEditor(i));
    std::vector<int> expected(30, 1);
    for (int i : {10, 12, 16, 22, 23})
        expected[i] = 0;
    EXPECT_EQ(offered, expected);
    // One of the names held back: as seen with the asymmetric curve, it answers the same number as
    // the projection length of part 1.
    EXPECT_EQ(curve.valueAt(22)->name(), CString(L"Длина асимметричный кривой 1"));
    // A curve has the twelve anchors of a tangent and the extremum, which is appended last
    // although its number 89 is below the graph anchors' numbers.
    ASSERT_EQ(curve.locationCount(), 13);
    EXPECT_EQ(curve.locationNumber(12), 89ul);
    EXPECT_EQ(curve.locationCaption(12), CString(L"Диаграмма - точка экстремума"));
}
} // namespace
} // namespace vdDbProfileViewBandStyleVGLabelsTest
