// The default labels of the vertical-geometry band: the design-profile set, the existing-ground
// set, the curve labels of older styles, each applied twice.

#include "VgBandTestSupport.h"

#include "VdRsLabelEntityText.h"

#include <cmath>
#include <string>
#include <vector>

namespace vdDbProfileViewBandStyleVGDefaultsTest
{
namespace
{
using Style = VdDbProfileViewBandStyleVG;
using Access = VdDbProfileViewBandStyleVGTestAccess;
constexpr double kPi = 3.14159265358979323846;

// One expected default label.
struct Row
{
    // Compared exactly with the label's name. A layout refuses a name it already holds, so names
    // are unique within one expected set.
    const wchar_t* name;
    std::vector<std::wstring> tokenParts; // texts the contents holds, in this order
    unsigned anchor;
    double height;
    double offsetX;
    double offsetY;
    unsigned attachment;
    // True expects a quarter turn, pi / 2; false expects an angle of 0.
    bool upright;
};

// Gives null when the entity at the index is not a text label; expectRows turns that into a
// failure before it reads any field.
const VdRsLabelEntityText* textAt(const VdRsLabelLayout& layout, int index)
{
    return dynamic_cast<const VdRsLabelEntityText*>(layout.at(index));
}

// Compares by position, so the order of the labels counts as well as their values. The ASSERT
// checks leave only this helper: after a wrong count the calling test still goes on to its next
// layout.
void expectRows(const VdRsLabelLayout& layout, const std::vector<Row>& rows)
{
    ASSERT_EQ(layout.count(), static_cast<int>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        SCOPED_TRACE(i);
        // The cast only serves to call the accessors through a non-const pointer; nothing is
        // written to the label.
        auto* text = const_cast<VdRsLabelEntityText*>(textAt(layout, static_cast<int>(i)));
        ASSERT_NE(text, nullptr);
        const Row& row = rows[i];
        EXPECT_EQ(text->name(), CString(row.name));
        const std::wstring contents(static_cast<const wchar_t*>(text->contents().value()));
        // The search position moves past each part found, so the parts must come in order without
        // overlapping, while other text may stand between them. For the end station, "x_s" counts
        // only after "P0". A missing part leaves the position where it was, so the parts after it
        // are still checked.
        std::size_t from = 0;
        for (const std::wstring& part : row.tokenParts)
        {
            const std::size_t at = contents.find(part, from);
            EXPECT_NE(at, std::wstring::npos) << "a part of the token is missing";
            from = at == std::wstring::npos ? from : at + part.size();
        }
        // The anchor entity here and the colour below are the same for every default label, so Row
        // has no fields for them.
        EXPECT_EQ(text->anchorEntity().value(), CString(L"<ОБЪЕКТ>"));
        EXPECT_EQ(text->anchorPoint().value(), row.anchor);
        EXPECT_DOUBLE_EQ(text->height().value(), row.height);
        EXPECT_DOUBLE_EQ(text->offsetX().value(), row.offsetX);
        EXPECT_DOUBLE_EQ(text->offsetY().value(), row.offsetY);
        EXPECT_EQ(text->attachment().value(), row.attachment);
        EXPECT_NEAR(text->angle().value(), row.upright ? kPi / 2.0 : 0.0, 1e-15);
        EXPECT_EQ(text->color().value().colorIndex(), 7);
    }
}

// The tokens: "<[" name "(" codes ")]>"; the codes named must be among them.
const std::vector<std::wstring> kGradeToken = {L"<[Уклон(", L"gr_pm", L")]>"};
// No code is listed between the name and the closing, so the codes of this token are left
// unchecked.
const std::vector<std::wstring> kLengthToken = {L"<[Длина горизонтальной проекции(", L")]>"};
const std::vector<std::wstring> kEndStationToken = {L"<[Пикет конца(", L"P0", L"x_s", L")]>"};

// With crest false only the radius label and the extremum label change: their vertical offsets
// swap sign (-0.5 becomes 0.5 for the radius) and their attachments differ. The two grade labels
// and the end station are common to crests and sags.
std::vector<Row> crestRows(bool extremum, bool crest = true)
{
    // "P0" is listed twice in the first row because the search never goes back: the radius token
    // and the length token must each have their own.
    std::vector<Row> rows = {
        {L"Радиус и длина (Текст)",
         {L"R-<[Радиус кривой(", L"P0", L")]> K-<[Полная длина кривой(", L"P0", L")]>"},
         1091,
         1.6,
         0.0,
         crest ? -0.5 : 0.5,
         crest ? 1u : 7u,
         false},
        {L"Входной уклон (Текст)", {L"<[Входной уклон(", L"P0", L")]>"}, 80, 1.0, 0.5, -0.5, 0, false},
        {L"Выходной уклон (Текст)", {L"<[Выходной уклон(", L"P0", L")]>"}, 82, 1.0, -0.5, -0.5, 2, false},
        {L"Пикет конца (Текст)", {L"<[Пикет конца кривой(", L"P0", L"x_s", L")]>"}, 88, 1.0, -0.5, 0.5, 6, true},
    };
    // The extremum goes last, at index 4, so a set has five rows with it and four without.
    if (extremum)
        rows.push_back({L"Пикет экстремума (Текст)",
                        {L"<[Пикет экстремума кривой(", L"P0", L"x_s", L")]>"},
                        89,
                        1.0,
                        0.0,
                        crest ? 0.5 : -0.5,
                        crest ? 3u : 5u,
                        true});
    return rows;
}

std::vector<Row> sagRows(bool extremum)
{
    return crestRows(extremum, false);
}

class BandVGDefaultsTest : public VgBandTest
{
protected:
    // Checks all fifteen layouts. The general crest and sag layouts and the two whose grades
    // change sign (plus-minus, minus-plus) carry the extremum label; the other eight curve layouts
    // have four labels.
    static void expectDesignSet(Style& style)
    {
        expectRows(style.layoutUphillTangent(),
                   {{L"Уклон (Текст)", kGradeToken, 80, 1.6, 0.5, -0.5, 0, false},
                    {L"Расстояние (Текст)", kLengthToken, 88, 1.6, -0.5, 0.5, 8, false},
                    {L"Пикет конца (Текст)", kEndStationToken, 85, 1.0, -0.5, 0.5, 7, true}});
        // The grade and distance labels mirror the uphill ones: the horizontal offsets change sign
        // and the anchors change sides. The end station label is the same in both.
        expectRows(style.layoutDownhillTangent(),
                   {{L"Уклон (Текст)", kGradeToken, 82, 1.6, -0.5, -0.5, 2, false},
                    {L"Расстояние (Текст)", kLengthToken, 86, 1.6, 0.5, 0.5, 6, false},
                    {L"Пикет конца (Текст)", kEndStationToken, 85, 1.0, -0.5, 0.5, 7, true}});
        // A level tangent has no end station label; its two labels share one anchor and are kept
        // apart by vertical offsets of opposite sign.
        expectRows(style.layoutHorizontalTangent(),
                   {{L"Уклон (Текст)", kGradeToken, 1091, 1.6, 0.0, 0.5, 7, false},
                    {L"Расстояние (Текст)", kLengthToken, 1091, 1.6, 0.0, -0.5, 1, false}});
        expectRows(style.layoutCrestCurve(), crestRows(true));
        expectRows(style.layoutCrestCurvePlusMinus(), crestRows(true));
        for (VdRsLabelLayout* layout : {&style.layoutCrestCurvePlusPlus(), &style.layoutCrestCurveMinusMinus(),
                                        &style.layoutCrestCurveStartZeroGrade(), &style.layoutCrestCurveEndZeroGrade()})
            expectRows(*layout, crestRows(false));
        expectRows(style.layoutSagCurve(), sagRows(true));
        expectRows(style.layoutSagCurveMinusPlus(), sagRows(true));
        for (VdRsLabelLayout* layout : {&style.layoutSagCurveMinusMinus(), &style.layoutSagCurvePlusPlus(),
                                        &style.layoutSagCurveStartZeroGrade(), &style.layoutSagCurveEndZeroGrade()})
            expectRows(*layout, sagRows(false));
    }
};

TEST_F(BandVGDefaultsTest, TheDesignSetAppliedTwice)
{
    Style style;
    style.createDefaultFG();
    expectDesignSet(style);
    // The counts are compared too, so a second call that doubled any label would fail.
    style.createDefaultFG();
    expectDesignSet(style);
}

TEST_F(BandVGDefaultsTest, CreateDefaultReplacesUserLabelsByTheDesignSet)
{
    Style style;
    // The existing-ground grade labels have the same names as the design ones but other sizes
    // (height 1.5, not 1.6, on the uphill tangent). If createDefault did not remove them first,
    // the layout would refuse the new ones and the old values would show up.
    style.createDefaultEG();
    auto* mine = new VdRsLabelEntityText;
    mine->setName(L"Мой");
    ASSERT_EQ(style.layoutSagCurvePlusPlus().append(mine), 1);
    style.createDefault();
    expectDesignSet(style);
}

TEST_F(BandVGDefaultsTest, TheExistingGroundSetAppliedTwiceLabelsNoCurves)
{
    Style style;
    // Starting from the design set makes the first pass prove that curve, distance and end station
    // labels are removed; the second pass starts from the existing-ground set itself.
    style.createDefaultFG();
    for (int pass = 0; pass < 2; ++pass)
    {
        SCOPED_TRACE(pass);
        style.createDefaultEG();
        expectRows(style.layoutUphillTangent(), {{L"Уклон (Текст)", kGradeToken, 80, 1.5, 1.0, -0.5, 0, false}});
        expectRows(style.layoutDownhillTangent(), {{L"Уклон (Текст)", kGradeToken, 82, 1.5, -1.0, -0.5, 2, false}});
        expectRows(style.layoutHorizontalTangent(),
                   {{L"Уклон (Текст)", kGradeToken, 1091, 1.6, 0.0, 0.5, 7, false}});
        for (VdRsLabelLayout* layout :
             {&style.layoutCrestCurve(), &style.layoutSagCurve(), &style.layoutCrestCurvePlusMinus(),
              &style.layoutCrestCurvePlusPlus(), &style.layoutCrestCurveMinusMinus(),
              &style.layoutCrestCurveStartZeroGrade(), &style.layoutCrestCurveEndZeroGrade(),
              &style.layoutSagCurveMinusPlus(), &style.layoutSagCurveMinusMinus(), &style.layoutSagCurvePlusPlus(),
              &style.layoutSagCurveStartZeroGrade(), &style.layoutSagCurveEndZeroGrade()})
            EXPECT_EQ(layout->count(), 0);
    }
}

TEST_F(BandVGDefaultsTest, OlderStylesGetTheCurveLayoutsTheyLackOnlyWhenEmpty)
{
    Style style;
    // This set leaves every curve layout empty, which is the state updateDefaultCurve fills.
    style.createDefaultEG();
    for (int pass = 0; pass < 2; ++pass)
    {
        SCOPED_TRACE(pass);
        // The second pass meets filled layouts and must leave them as they are.
        style.updateDefaultCurve();
        expectRows(style.layoutCrestCurve(), crestRows(true));
        expectRows(style.layoutSagCurve(), sagRows(true));
        expectRows(style.layoutCrestCurvePlusPlus(), crestRows(false));
        expectRows(style.layoutCrestCurveMinusMinus(), crestRows(false));
        expectRows(style.layoutSagCurveMinusMinus(), sagRows(false));
        expectRows(style.layoutSagCurvePlusPlus(), sagRows(false));
        // These six stay empty: the update fills only the general, plus-plus and minus-minus
        // layouts.
        for (VdRsLabelLayout* layout :
             {&style.layoutCrestCurvePlusMinus(), &style.layoutCrestCurveStartZeroGrade(),
              &style.layoutCrestCurveEndZeroGrade(), &style.layoutSagCurveMinusPlus(),
              &style.layoutSagCurveStartZeroGrade(), &style.layoutSagCurveEndZeroGrade()})
            EXPECT_EQ(layout->count(), 0);
        // The tangents are not touched: one grade label remains, not the three of the design set.
        EXPECT_EQ(style.layoutUphillTangent().count(), 1);
    }
    // A layout the user emptied comes back; one the user changed stays as it is.
    style.layoutCrestCurvePlusPlus().removeAll();
    // Four of the five sag labels remain, so the layout is changed but not empty.
    style.layoutSagCurve().removeAt(0);
    style.updateDefaultCurve();
    expectRows(style.layoutCrestCurvePlusPlus(), crestRows(false));
    // A refill would bring the count back to 5.
    EXPECT_EQ(style.layoutSagCurve().count(), 4);
}

TEST_F(BandVGDefaultsTest, CurveDefaultsAppendToWhatALayoutHolds)
{
    Style style;
    VdRsLabelLayout& layout = style.layoutCrestCurve();
    // The last argument decides on the extremum label: 0 gives four labels, 1 gives five.
    Access::crestDefaults(style, layout, 0);
    EXPECT_EQ(layout.count(), 4);
    // The same names again are refused by the layout: the labels are kept once.
    Access::crestDefaults(style, layout, 1);
    // Of the five labels offered only the extremum has a new name, so 4 + 1 = 5 and it lands at
    // index 4.
    EXPECT_EQ(layout.count(), 5);
    EXPECT_EQ(layout.at(4)->name(), CString(L"Пикет экстремума (Текст)"));
    VdRsLabelLayout& other = style.layoutSagCurveEndZeroGrade();
    auto* mine = new VdRsLabelEntityText;
    mine->setName(L"Мой");
    ASSERT_EQ(other.append(mine), 1);
    // This layout gets no extremum label in the design set, but here the argument asks for one:
    // the user's label plus five makes 6.
    Access::sagDefaults(style, other, 1);
    EXPECT_EQ(other.count(), 6);
    // The user's label keeps its place, since the defaults are added behind it.
    EXPECT_EQ(other.at(0)->name(), CString(L"Мой"));
}
} // namespace
} // namespace vdDbProfileViewBandStyleVGDefaultsTest
