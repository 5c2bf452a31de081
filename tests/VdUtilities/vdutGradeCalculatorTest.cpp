// The elevation and slope calculator: the direct forms against hand values, and the dialog
// driven offscreen (modes, units, refusals) with what it hands back to the caller.

#include "vdutGradeCalculator.h"

#include "TestPicture.h"
#include "UiTestSupport.h"

#include "db/resbuf.h"
#include "ed/AcApDocManager.h"
#include "ed/acedSysVar.h"
#include "rx/AcRxDynamicLinker.h"
#include "ui/CComboBox.h"
#include "ui/CWnd.h"
#include "win/WinHost.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace vdutGradeCalculatorTest
{
namespace
{
// Tests vdutGradeCalculator through one call that either solves at once or opens a dialog, with
// the four quantities passed by reference in both forms. The direct form is checked against a
// table of hand-worked rows. For the dialog, the fixture's interactive() opens it modally while a
// script, given a Calculator wrapper, types, switches units or modes and ends it with OK or
// Cancel. Checks inside the script read what the fields show; checks after it read the return
// value, the recorded message boxes and the caller's values. Texts are compared with a fixed
// number of decimals, so the fixture sets LUPREC before a dialog opens.
enum : int
{
    IDC_BASE = 300,
    IDC_LENGTH = 301,
    // The text here depends on the chosen units: a grade of 0.05 shows as 2.86, 5.00, 50.00 or
    // 20.0000.
    IDC_SLOPE = 302,
    // Elevation of the far end, while IDC_BASE holds that of the starting end.
    IDC_ELEVATION = 303,
    IDC_UNITS = 304,
    // Length measured along the slope, which is the projection divided by cos(atan(grade)): 50 at
    // a grade of 0.02 gives 50.0100.
    IDC_SLOPE_LENGTH = 305,
    IDC_MODE_ELEVATION = 306,
    IDC_MODE_SLOPE = 307,
    IDC_MODE_LENGTH = 308,
};

// The values are the positions in the units list, so they serve both as the argument of
// chooseUnits() and as the result of units(). Their order must match the list in the dialog.
enum Units : int
{
    kDegrees = 0,
    kPercent = 1,
    kPerMille = 2,
    // Horizontal length per unit of fall, the N of 1:N, so it is the reciprocal of the grade: 0.05
    // shows as 20.
    kRatio = 3,
};

// Both texts are compared whole with the recorded message boxes, so a change of wording in the
// dialog has to be repeated here.
const wchar_t* const kZeroLengthMessage = L"Уклон нельзя вычислить: длина проекции равна нулю.";
const wchar_t* const kLevelSlopeMessage = L"Длину нельзя вычислить: уклон равен нулю.";

// Turns a grade, which is the tangent of the slope angle, into degrees: 0.05 gives about 2.862.
double degreesOf(double tangent)
{
    return std::atan(tangent) * 180.0 / std::numbers::pi;
}

// The values the caller hands over and gets back.
struct Values
{
    double base = 0.0;
    // Length of the horizontal projection, not the length along the slope.
    double distance = 0.0;
    // Fall per unit of horizontal length as a plain ratio, not a percentage. It is positive when
    // the second end lies below the base: from 100 down to 95 over 100 is 0.05, and the way back
    // up is -0.05.
    double grade = 0.0;
    double second = 0.0;
};

// The calculator's dialog while it runs.
class Calculator
{
public:
    explicit Calculator(CWnd* dialog) : m_dialog(dialog) {}

    CWnd* item(int id) const { return m_dialog->GetDlgItem(id); }
    // The cast gives null for a control that is not a line edit, and text() and enter() use the
    // result unchecked, so pass only the ids of edit fields.
    QLineEdit* line(int id) const { return qobject_cast<QLineEdit*>(item(id)->widget()); }
    QString text(int id) const { return line(id)->text(); }
    // Text that does not parse as a number reads as 0, so a check against a value near 0 would not
    // notice an empty field.
    double number(int id) const { return text(id).toDouble(); }
    bool enabled(int id) const { return item(id)->IsWindowEnabled() != FALSE; }
    // The cast is unchecked and relies on IDC_UNITS being the combo box.
    int units() const { return static_cast<CComboBox*>(item(IDC_UNITS))->GetCurSel(); }

    // Types the text into the field and presses Enter, which commits it.
    void enter(int id, const QString& typed) const
    {
        item(id)->SetFocus();
        QLineEdit* edit = line(id);
        // The old text is selected and deleted first; otherwise the typed characters would join
        // the value already shown, such as 2.00.
        edit->selectAll();
        uitest::pressKey(edit, Qt::Key_Delete);
        uitest::typeText(edit, typed);
        uitest::pressKey(edit, Qt::Key_Return);
    }
    // Chooses the units as the user does with the arrow keys.
    void chooseUnits(int index) const
    {
        auto* combo = static_cast<CComboBox*>(item(IDC_UNITS));
        // Puts the selection on a neighbour of the wanted entry, so that the one key press below
        // lands on it as a user's change, even if it was already current. Index 0 has no entry
        // above it, so it is reached from 1 with Up; index 3 is reached from 2 with Down.
        combo->SetCurSel(index == 0 ? 1 : index - 1);
        uitest::pressKey(combo->widget(), index == 0 ? Qt::Key_Up : Qt::Key_Down);
    }
    CString caption() const
    {
        CString text;
        m_dialog->GetWindowText(text);
        return text;
    }
    // Read after a click on OK to tell a refusal, which leaves the dialog up, from a confirmation.
    bool open() const { return m_dialog->IsWindowVisible() != FALSE; }
    void click(int id) const { QTest::mouseClick(item(id)->widget(), Qt::LeftButton); }
    void picture(const char* name) const { vdtest::savePicture(m_dialog->widget(), QString::fromUtf8(name)); }

private:
    // Not owned; the wrapper is built for one script call and must not be kept after the dialog
    // closes.
    CWnd* m_dialog;
};

struct Outcome
{
    // Starts at -1, which is neither the 1 of a confirmed run nor the 0 of a cancelled one.
    int result = -1;
    std::vector<std::wstring> messages;
};

// Gives each test a new document and a loaded VdUtilities module, and takes both down afterwards.
class GradeCalculatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uitest::startUi();
        acDocManager->closeAll();
        // The document has to exist before setPrecision() below, because LUPREC is kept per
        // drawing.
        ASSERT_NE(acDocManager->createDocument(), nullptr);
        ASSERT_TRUE(acrxLoadModule(L"VdUtilities10.arx", false));
        // Four decimals for lengths and elevations, which the expected texts such as 99.0000 are
        // written for.
        setPrecision(4);
    }
    void TearDown() override
    {
        vdhost::unloadAllModules();
        acDocManager->closeAll();
    }

    static void setPrecision(int digits)
    {
        resbuf rb{};
        // The type code tells the receiver which member of the resval union to read, so it must
        // agree with the rint set below.
        rb.restype = RTSHORT;
        rb.resval.rint = static_cast<short>(digits);
        // A failed ASSERT leaves only this helper, not the test that called it; the test goes on
        // with the failure recorded.
        ASSERT_EQ(acedSetVar(L"LUPREC", &rb), RTNORM);
    }

    // Runs the calculator interactively; `script` drives the dialog and ends it.
    static Outcome interactive(int mode, Values& values, const std::function<void(const Calculator&)>& script,
                           int modesEnabled = 1)
    {
        Outcome run;
        // Has to be alive before the dialog opens and until its texts are copied below, so that
        // the refusals raised during the script are caught.
        uitest::MessageBoxRecorder boxes;
        // Takes two callables: the first drives the dialog while it is up, the second makes the
        // call that opens it and supplies the result.
        run.result = uitest::runWithScript(
            [&] {
                // The calculator does not hand out its window, so the script finds it as the modal
                // widget Qt has active at that moment.
                auto* dialog = CWnd::FromHandle(reinterpret_cast<HWND>(QApplication::activeModalWidget()));
                ASSERT_NE(dialog, nullptr);
                script(Calculator(dialog));
            },
            [&] {
                // The 1 before the null pointer asks for the dialog; the direct tests pass 0
                // there. The fields of `values` go in by reference, so the caller's struct shows
                // what OK or Cancel left behind.
                return vdutGradeCalculator(mode, values.base, values.distance, values.grade, values.second,
                                           modesEnabled, 1, 1, nullptr);
            });
        run.messages = boxes.texts;
        return run;
    }
};

// One row of the direct table. All four quantities are listed on the way out, so a row also proves
// that the inputs were left alone.
struct DirectCase
{
    const char* label;
    int mode;
    Values in;
    int result;
    Values out;
};

TEST_F(GradeCalculatorTest, DirectFormsSolveForTheMissingQuantity)
{
    // Mode 0 gives second = base - distance * grade, mode 1 gives grade = (base - second) /
    // distance, and mode 2 gives distance = |(base - second) / grade|. The 0.3 and the 7s are
    // leftovers that must be overwritten. A division by zero returns 0 and sets the sought
    // quantity to 0, while an unknown mode returns 1 and changes nothing.
    const DirectCase cases[] = {
        {"elevation: 100 - 50 * 0.02", 0, {100, 50, 0.02, 0}, 1, {100, 50, 0.02, 99}},
        {"elevation rising", 0, {100, 40, -0.05, 0}, 1, {100, 40, -0.05, 102}},
        {"grade: (100 - 95) / 100", 1, {100, 100, 0, 95}, 1, {100, 100, 0.05, 95}},
        {"grade rising", 1, {95, 100, 0, 100}, 1, {95, 100, -0.05, 100}},
        {"grade over no distance", 1, {100, 0, 0.3, 95}, 0, {100, 0, 0, 95}},
        {"distance: 5 / 0.05", 2, {100, 7, 0.05, 95}, 1, {100, 100, 0.05, 95}},
        {"distance with the end above", 2, {95, 7, 0.05, 100}, 1, {95, 100, 0.05, 100}},
        {"distance with a negative grade", 2, {100, 7, -0.04, 98}, 1, {100, 50, -0.04, 98}},
        {"distance of a level grade", 2, {100, 7, 0, 95}, 0, {100, 0, 0, 95}},
        {"unknown mode", 3, {1, 2, 3, 4}, 1, {1, 2, 3, 4}},
    };
    for (const DirectCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        // A copy, since the call writes into its arguments and the table is const.
        Values v = c.in;
        EXPECT_EQ(vdutGradeCalculator(c.mode, v.base, v.distance, v.grade, v.second, 1, 1, 0, nullptr), c.result);
        EXPECT_NEAR(v.base, c.out.base, 1e-12);
        EXPECT_NEAR(v.distance, c.out.distance, 1e-12);
        EXPECT_NEAR(v.grade, c.out.grade, 1e-12);
        EXPECT_NEAR(v.second, c.out.second, 1e-12);
    }
    // The three forms agree: the elevation of a grade gives that grade and distance back.
    Values v{212.5, 37.25, 0.0315, 0};
    ASSERT_EQ(vdutGradeCalculator(0, v.base, v.distance, v.grade, v.second, 1, 1, 0, nullptr), 1);
    // Cleared so that the value checked below can only come from the calculation, not from the
    // input of the first call.
    v.grade = 0;
    ASSERT_EQ(vdutGradeCalculator(1, v.base, v.distance, v.grade, v.second, 1, 1, 0, nullptr), 1);
    EXPECT_NEAR(v.grade, 0.0315, 1e-12);
    v.distance = 0;
    ASSERT_EQ(vdutGradeCalculator(2, v.base, v.distance, v.grade, v.second, 1, 1, 0, nullptr), 1);
    // Looser than the other bounds because dividing by 0.0315 magnifies the rounding error of the
    // elevation difference about 32 times.
    EXPECT_NEAR(v.distance, 37.25, 1e-9);
}

TEST_F(GradeCalculatorTest, ElevationModeFollowsTheSlopeAndTheLengthAndHandsTheGradeBack)
{
    Values v{100, 50, 0.02, 0};
    // Set inside the script and checked after the run, so the test also fails if the script never
    // got that far.
    bool inputsByMode = false;
    const Outcome run = interactive(0, v, [&](const Calculator& dlg) {
        EXPECT_EQ(std::wstring(dlg.caption()), L"Калькулятор отметок и уклонов");
        inputsByMode = !dlg.enabled(IDC_ELEVATION) && dlg.enabled(IDC_LENGTH) && dlg.enabled(IDC_SLOPE_LENGTH) &&
                       dlg.enabled(IDC_SLOPE) && dlg.enabled(IDC_BASE);
        EXPECT_FALSE(dlg.enabled(IDHELP)); // no help topic
        // 100 - 50 * 0.02, along the slope 50 / cos(atan 0.02); the slope in degrees.
        EXPECT_EQ(dlg.text(IDC_ELEVATION), QStringLiteral("99.0000"));
        EXPECT_EQ(dlg.text(IDC_SLOPE_LENGTH), QStringLiteral("50.0100"));
        dlg.chooseUnits(kDegrees);
        // The field shows two decimals, so it may differ from the exact 1.1458 degrees by up to
        // half of the last digit.
        EXPECT_NEAR(dlg.number(IDC_SLOPE), degreesOf(0.02), 0.005);
        EXPECT_TRUE(qobject_cast<QRadioButton*>(dlg.item(IDC_MODE_ELEVATION)->widget())->isChecked());

        dlg.chooseUnits(kPercent);
        EXPECT_EQ(dlg.text(IDC_SLOPE), QStringLiteral("2.00"));
        // From here each commit builds on the one before: a slope of 4 percent, then a length of
        // 125, then a base of 10.5.
        dlg.enter(IDC_SLOPE, QStringLiteral("4"));
        EXPECT_EQ(dlg.text(IDC_ELEVATION), QStringLiteral("98.0000")); // 100 - 50 * 0.04
        EXPECT_NEAR(dlg.number(IDC_SLOPE_LENGTH), 50 / std::cos(std::atan(0.04)), 1e-4);
        dlg.enter(IDC_LENGTH, QStringLiteral("125"));
        // 100 - 125 * 0.04.
        EXPECT_EQ(dlg.text(IDC_ELEVATION), QStringLiteral("95.0000"));
        dlg.enter(IDC_BASE, QStringLiteral("10.5"));
        // 10.5 - 125 * 0.04; the fall of 5 stays and only the base moves.
        EXPECT_EQ(dlg.text(IDC_ELEVATION), QStringLiteral("5.5000"));
        dlg.picture("grade-calculator-elevation");
        dlg.click(IDOK);
    });
    EXPECT_TRUE(inputsByMode);
    EXPECT_EQ(run.result, 1);
    EXPECT_TRUE(run.messages.empty());
    EXPECT_DOUBLE_EQ(v.base, 10.5);
    EXPECT_DOUBLE_EQ(v.distance, 125);
    EXPECT_NEAR(v.second, 5.5, 1e-12);
    // 4 percent confirmed as the ratio 1:25 comes back as the grade 1/25.
    EXPECT_NEAR(v.grade, 0.04, 1e-15);
}

TEST_F(GradeCalculatorTest, SlopeModeShowsTheSlopeInEveryUnitAndTheUnitsAreRemembered)
{
    // The grade of 0.3 does not fit the other values; in mode 1 the dialog replaces it on opening
    // with (100 - 95) / 100 = 0.05.
    Values v{100, 100, 0.3, 95};
    const Outcome run = interactive(1, v, [&](const Calculator& dlg) {
        EXPECT_FALSE(dlg.enabled(IDC_SLOPE));
        EXPECT_TRUE(dlg.enabled(IDC_ELEVATION) && dlg.enabled(IDC_LENGTH));
        dlg.chooseUnits(kDegrees);
        EXPECT_NEAR(dlg.number(IDC_SLOPE), degreesOf(0.05), 0.005); // about 2.862
        EXPECT_EQ(dlg.text(IDC_SLOPE), QStringLiteral("2.86"));
        dlg.chooseUnits(kPercent);
        EXPECT_EQ(dlg.text(IDC_SLOPE), QStringLiteral("5.00"));
        dlg.chooseUnits(kRatio);
        // 1 / 0.05. The ratio shows four decimals here, where the other three units show two.
        EXPECT_EQ(dlg.text(IDC_SLOPE), QStringLiteral("20.0000"));
        dlg.chooseUnits(kPerMille);
        EXPECT_EQ(dlg.text(IDC_SLOPE), QStringLiteral("50.00"));
        // A new end elevation gives a new slope: (100 - 98) / 100 is 20 per mille.
        dlg.enter(IDC_ELEVATION, QStringLiteral("98"));
        EXPECT_EQ(dlg.text(IDC_SLOPE), QStringLiteral("20.00"));
        EXPECT_NEAR(dlg.number(IDC_SLOPE_LENGTH), 100 / std::cos(std::atan(0.02)), 1e-4);
        dlg.picture("grade-calculator-slope");
        dlg.click(IDOK);
    });
    EXPECT_EQ(run.result, 1);
    EXPECT_NEAR(v.grade, 0.02, 1e-12);
    EXPECT_DOUBLE_EQ(v.second, 98);

    // The next run opens in per mille with the caller's grade in those units; Cancel changes
    // nothing.
    Values next{50, 10, 0.03, 0};
    // No entry has this index, so a script that did not run cannot pass for remembered units.
    int unitsShown = -1;
    QString slopeShown;
    const Outcome cancelled = interactive(0, next, [&](const Calculator& dlg) {
        // Read before any unit is chosen, so it shows what the dialog took over from the run
        // above.
        unitsShown = dlg.units();
        slopeShown = dlg.text(IDC_SLOPE);
        // Changes the dialog's own length and elevation (50 - 20 * 0.03 = 49.4), so that Cancel
        // has something to discard.
        dlg.enter(IDC_LENGTH, QStringLiteral("20"));
        dlg.click(IDCANCEL);
    });
    EXPECT_EQ(cancelled.result, 0);
    EXPECT_EQ(unitsShown, kPerMille);
    EXPECT_EQ(slopeShown, QStringLiteral("30.00"));
    EXPECT_DOUBLE_EQ(next.distance, 10);
    EXPECT_DOUBLE_EQ(next.second, 0);
    EXPECT_DOUBLE_EQ(next.grade, 0.03);
}

TEST_F(GradeCalculatorTest, LengthModeSolvesTheLengthAndRefusesALevelSlope)
{
    // The length comes in as 0 and is solved on opening from the fall of 3 and the grade of 0.03.
    Values v{100, 0, 0.03, 97};
    const Outcome run = interactive(2, v, [&](const Calculator& dlg) {
        EXPECT_FALSE(dlg.enabled(IDC_LENGTH) || dlg.enabled(IDC_SLOPE_LENGTH));
        EXPECT_TRUE(dlg.enabled(IDC_ELEVATION) && dlg.enabled(IDC_SLOPE));
        EXPECT_NEAR(dlg.number(IDC_LENGTH), 100, 1e-4); // |3 / 0.03|
        dlg.chooseUnits(kPercent);
        EXPECT_EQ(dlg.text(IDC_SLOPE), QStringLiteral("3.00"));
        dlg.enter(IDC_SLOPE, QStringLiteral("6"));
        // 3 / 0.06.
        EXPECT_EQ(dlg.text(IDC_LENGTH), QStringLiteral("50.0000"));
        // The end above the base gives a positive length too.
        dlg.enter(IDC_ELEVATION, QStringLiteral("103"));
        EXPECT_EQ(dlg.text(IDC_LENGTH), QStringLiteral("50.0000"));
        // A level slope leaves the length open: refused, the previous slope shown again.
        dlg.enter(IDC_SLOPE, QStringLiteral("0"));
        EXPECT_EQ(dlg.text(IDC_SLOPE), QStringLiteral("6.00"));
        EXPECT_EQ(dlg.text(IDC_LENGTH), QStringLiteral("50.0000"));
        dlg.picture("grade-calculator-length");
        dlg.click(IDOK);
    });
    // The only message comes from committing the zero slope; the later OK adds none, because the
    // valid 6 percent had been put back.
    EXPECT_EQ(run.messages, (std::vector<std::wstring>{kLevelSlopeMessage}));
    EXPECT_EQ(run.result, 1);
    EXPECT_NEAR(v.distance, 50, 1e-9);
    // The grade stays positive although the end at 103 now lies above the base at 100: this mode
    // does not turn the sign of the slope to suit the elevations.
    EXPECT_NEAR(v.grade, 0.06, 1e-15);
    EXPECT_DOUBLE_EQ(v.second, 103);
}

TEST_F(GradeCalculatorTest, ATinyRatioIsRefusedSilentlyAndTheSlopeStays)
{
    Values v{100, 100, 0.05, 0};
    const Outcome run = interactive(0, v, [&](const Calculator& dlg) {
        dlg.chooseUnits(kRatio);
        EXPECT_EQ(dlg.text(IDC_SLOPE), QStringLiteral("20.0000"));
        // A ratio of 1:0.00005 would mean a grade of 20000. The entry is dropped and the old one
        // returns, with no message box, unlike the zero slope in length mode.
        dlg.enter(IDC_SLOPE, QStringLiteral("0.00005"));
        EXPECT_EQ(dlg.text(IDC_SLOPE), QStringLiteral("20.0000"));
        EXPECT_EQ(dlg.text(IDC_ELEVATION), QStringLiteral("95.0000"));
        // 1:40 is 2.5 percent: 100 - 100 * 0.025.
        dlg.enter(IDC_SLOPE, QStringLiteral("40"));
        EXPECT_EQ(dlg.text(IDC_ELEVATION), QStringLiteral("97.5000"));
        dlg.chooseUnits(kPercent);
        EXPECT_EQ(dlg.text(IDC_SLOPE), QStringLiteral("2.50"));
        dlg.click(IDOK);
    });
    EXPECT_TRUE(run.messages.empty());
    EXPECT_EQ(run.result, 1);
    // 1 / 40, handed back as a plain grade whichever unit is showing at OK.
    EXPECT_NEAR(v.grade, 0.025, 1e-15);
    EXPECT_NEAR(v.second, 97.5, 1e-12);
}

TEST_F(GradeCalculatorTest, ALevelSlopeConfirmsAsAZeroGrade)
{
    Values v{100, 50, 0.02, 0};
    const Outcome run = interactive(0, v, [&](const Calculator& dlg) {
        dlg.chooseUnits(kPercent);
        // Zero is a valid entry when the elevation is sought, since nothing is divided by it: 100
        // - 50 * 0 = 100, and the length along the slope equals the projection.
        dlg.enter(IDC_SLOPE, QStringLiteral("0"));
        EXPECT_EQ(dlg.text(IDC_ELEVATION), QStringLiteral("100.0000"));
        EXPECT_EQ(dlg.text(IDC_SLOPE_LENGTH), QStringLiteral("50.0000"));
        dlg.click(IDOK);
    });
    EXPECT_EQ(run.result, 1);
    // Compared exactly, so even a tiny leftover from converting the units would fail.
    EXPECT_EQ(v.grade, 0.0);
    EXPECT_DOUBLE_EQ(v.second, 100);
}

TEST_F(GradeCalculatorTest, AQuantityTheModeCannotDetermineIsNotConfirmed)
{
    // Solving for the slope over no length: OK is refused until a length is given.
    Values v{100, 0, 0.01, 95};
    QString slopeBefore;
    bool openAfterRefusal = false;
    const Outcome run = interactive(1, v, [&](const Calculator& dlg) {
        dlg.chooseUnits(kPercent);
        // With a length of 0 there is no slope to compute, so the field still holds the caller's
        // 0.01 in percent.
        slopeBefore = dlg.text(IDC_SLOPE);
        dlg.click(IDOK);
        // Read between the refused OK and the correction, the only moment that shows whether the
        // dialog stayed up.
        openAfterRefusal = dlg.open();
        dlg.enter(IDC_LENGTH, QStringLiteral("250"));
        EXPECT_EQ(dlg.text(IDC_SLOPE), QStringLiteral("2.00")); // 5 / 250
        dlg.click(IDOK);
    });
    EXPECT_EQ(slopeBefore, QStringLiteral("1.00")); // the caller's grade, nothing computed
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(run.messages, (std::vector<std::wstring>{kZeroLengthMessage}));
    EXPECT_EQ(run.result, 1);
    EXPECT_NEAR(v.grade, 0.02, 1e-15);
    EXPECT_DOUBLE_EQ(v.distance, 250);

    // Solving for the length with a level slope chosen before the mode: refused on OK.
    Values level{100, 30, 0.0, 90};
    const Outcome levelRun = interactive(0, level, [&](const Calculator& dlg) {
        // The switch itself raises no objection to the zero slope; the one message expected below
        // comes from OK.
        dlg.click(IDC_MODE_LENGTH);
        EXPECT_FALSE(dlg.enabled(IDC_LENGTH));
        EXPECT_TRUE(dlg.enabled(IDC_ELEVATION));
        dlg.click(IDOK);
        // The refused OK leaves the dialog running, so the script still has to end it.
        dlg.click(IDCANCEL);
    });
    EXPECT_EQ(levelRun.messages, (std::vector<std::wstring>{kLevelSlopeMessage}));
    EXPECT_EQ(levelRun.result, 0);
    // Still the caller's length, although the mode that seeks it was chosen.
    EXPECT_DOUBLE_EQ(level.distance, 30);
}

// One entry that drives the computed quantity out of its field's range, with the text that field
// must go on showing.
struct UnshownCase
{
    const char* label;
    int mode;
    Values in;
    int field;          // the field typed into
    const char* typed;
    int computed;       // the field that cannot show the computed value
    QString stillShown; // what that field keeps showing
    const wchar_t* message; // the start of the field's range message, before its limits
    const char* picture;
};

TEST_F(GradeCalculatorTest, AComputedValueAFieldCannotShowIsRefusedOnOk)
{
    // The first row shows |100 - 97| / 0.03 = 100 until the end elevation becomes 100, which makes
    // the length 0. The second shows 100 / 100, or 45 degrees, until the length becomes 0.001.
    const UnshownCase cases[] = {
        // Equal elevations leave no length: 0 lies below the length field's range.
        {"length over no rise", 2, {100, 0, 0.03, 97}, IDC_ELEVATION, "100", IDC_LENGTH,
         QStringLiteral("100.0000"), L"Значение для \"Длина проекции\" должно быть в диапазоне\nот ",
         "grade-calculator-unshown-length"},
        // A rise of 100 over 0.001 is 89.9994 degrees, above the slope field's 89.99.
        {"slope too steep to show", 1, {100, 100, 0.01, 0}, IDC_LENGTH, "0.001", IDC_SLOPE, QStringLiteral("45.00"),
         L"Значение для \"Значение уклона\" должно быть в диапазоне\nот ",
         "grade-calculator-unshown-slope"},
    };
    for (const UnshownCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        Values v = c.in;
        // Kept to prove after Cancel that the computed values, including those solved on opening,
        // did not reach the caller.
        const Values before = v;
        QString shown;
        bool openAfterOk = false;
        const Outcome run = interactive(c.mode, v, [&](const Calculator& dlg) {
            // The units carry over from the previous run, and both the 45.00 and the limit of
            // 89.99 hold only for degrees.
            dlg.chooseUnits(kDegrees);
            dlg.enter(c.field, QString::fromUtf8(c.typed));
            shown = dlg.text(c.computed);
            dlg.click(IDOK);
            openAfterOk = dlg.open();
            dlg.picture(c.picture);
            dlg.click(IDCANCEL);
        });
        EXPECT_EQ(shown, c.stillShown);
        EXPECT_TRUE(openAfterOk);
        // An ASSERT, because the next line reads the first element.
        ASSERT_EQ(run.messages.size(), 1u);
        // Only the start is compared; the limits that follow in the message are left out.
        EXPECT_EQ(run.messages[0].substr(0, std::wcslen(c.message)), c.message);
        EXPECT_EQ(run.result, 0);
        EXPECT_EQ(v.distance, before.distance);
        EXPECT_EQ(v.grade, before.grade);
        EXPECT_EQ(v.second, before.second);
    }

    // Once the value can be shown again, OK returns it.
    Values v{100, 0, 0.03, 97};
    const Outcome run = interactive(2, v, [&](const Calculator& dlg) {
        dlg.chooseUnits(kPercent);
        dlg.enter(IDC_ELEVATION, QStringLiteral("100"));
        dlg.click(IDOK);
        dlg.enter(IDC_ELEVATION, QStringLiteral("98.5"));
        // |100 - 98.5| / 0.03, with the slope still at the caller's 3 percent.
        EXPECT_EQ(dlg.text(IDC_LENGTH), QStringLiteral("50.0000"));
        dlg.click(IDOK);
    });
    // The message from the first OK alone; the second one goes through.
    EXPECT_EQ(run.messages.size(), 1u);
    EXPECT_EQ(run.result, 1);
    EXPECT_NEAR(v.distance, 50, 1e-9);
    EXPECT_DOUBLE_EQ(v.second, 98.5);
}

TEST_F(GradeCalculatorTest, ModeButtonsSwitchTheInputsAndCanBeLocked)
{
    Values v{100, 50, 0.02, 0};
    interactive(0, v, [&](const Calculator& dlg) {
        dlg.click(IDC_MODE_SLOPE);
        EXPECT_FALSE(dlg.enabled(IDC_SLOPE));
        EXPECT_TRUE(dlg.enabled(IDC_ELEVATION) && dlg.enabled(IDC_LENGTH) && dlg.enabled(IDC_SLOPE_LENGTH));
        dlg.click(IDC_MODE_LENGTH);
        EXPECT_FALSE(dlg.enabled(IDC_LENGTH) || dlg.enabled(IDC_SLOPE_LENGTH));
        EXPECT_TRUE(dlg.enabled(IDC_ELEVATION) && dlg.enabled(IDC_SLOPE));
        // The new mode holds from the next commit: a new end elevation now gives the length.
        dlg.chooseUnits(kPercent);
        dlg.enter(IDC_ELEVATION, QStringLiteral("98"));
        // |100 - 98| / 0.02. The length field was an input of 50 at the start and is now the
        // result.
        EXPECT_EQ(dlg.text(IDC_LENGTH), QStringLiteral("100.0000"));
        dlg.click(IDCANCEL);
    });

    // Set before the dialog opens, so the elevation below shows two decimals instead of four.
    setPrecision(2);
    Values locked{100, 50, 0.02, 0};
    interactive(
        0, locked,
        [&](const Calculator& dlg) {
            // With modesEnabled at 0 the base elevation is locked along with the three mode
            // buttons; the length stays open as an input of mode 0.
            EXPECT_FALSE(dlg.enabled(IDC_MODE_ELEVATION) || dlg.enabled(IDC_MODE_SLOPE) ||
                         dlg.enabled(IDC_MODE_LENGTH) || dlg.enabled(IDC_BASE));
            EXPECT_TRUE(dlg.enabled(IDC_LENGTH));
            EXPECT_EQ(dlg.text(IDC_ELEVATION), QStringLiteral("99.00")); // LUPREC 2
            dlg.picture("grade-calculator-locked");
            dlg.click(IDCANCEL);
        },
        0);
}
} // namespace
} // namespace vdutGradeCalculatorTest
