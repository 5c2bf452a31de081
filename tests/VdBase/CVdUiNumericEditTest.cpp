// The numeric edits inside a dialog of the dialog base: what a typed text becomes when Enter
// commits it, the warnings that refuse it (the base module's texts with the quoted field name and
// the bounds as each kind writes them), the display rules and the varies state.

#include "VdUiDialogFixture.h"

#include "TestPicture.h"

#include <climits>

namespace cVdUiNumericEditTest
{
using namespace vduitest;

// What one commit left behind: commitTyped fills it from a dialog that is already closed, so the
// tests compare plain values and need no live window. A test names an edit, a typed text and a
// set-up step. The text is committed with Enter, and the result is judged by the recorded message
// boxes and by the dialog's own event list, where a commit leaves a "before" entry followed by
// "after" or "cancel".
struct Commit
{
    // True when the last event starts with "after"; an empty event list counts as not accepted.
    bool accepted = false;
    // Taken right after Enter and before Cancel is clicked, so it tells whether Enter itself
    // closed the dialog.
    bool stayedOpen = false;
    QString text;
    std::vector<std::wstring> messages;
    // Entries look like "before:1001=5.000000": the stage, the edit's id and its value at that
    // moment.
    std::vector<std::string> events;
};

// Opens the dialog, lets `setUp` prepare the edits, types `typed` into edit `id`, presses Enter
// in it and records what happened; `after` looks at the dialog before it is cancelled.
Commit commitTyped(int id, const QString& typed, const std::function<void(NumbersDialog&)>& setUp,
                   const std::function<void(NumbersDialog&)>& after = {})
{
    Commit commit;
    // Must be alive while the dialog runs, because the warnings are raised inside DoModal; its
    // texts are copied out before it goes.
    uitest::MessageBoxRecorder boxes;
    NumbersDialog dialog;
    dialog.m_setUp = setUp;
    uitest::runWithScript(
        [&] {
            retype(dialog, id, typed);
            uitest::pressKey(dialog.line(id), Qt::Key_Return);
            // A test expects true here for refused and accepted texts alike: Enter in an edit
            // commits the text and does not act as OK.
            commit.stayedOpen = dialog.widget() && dialog.widget()->isVisible();
            commit.text = dialog.line(id)->text();
            // `after` is empty by default, and calling an empty std::function throws.
            if (after)
                after(dialog);
            // DoModal returns only when the dialog is closed, so the script has to end with this
            // click. It adds no event of its own, which is why the last event still belongs to the
            // commit.
            QTest::mouseClick(dialog.button(IDCANCEL), Qt::LeftButton);
        },
        [&] { return dialog.DoModal(); });
    commit.messages = boxes.texts;
    commit.events = dialog.m_events;
    // rfind with position 0 is a prefix test: "after:1001=3.140000" is accepted,
    // "cancel:1001=5.000000" is not.
    commit.accepted = !commit.events.empty() && commit.events.back().rfind("after", 0) == 0;
    return commit;
}

// One row of the double edit's table. Rows are filled by position, so a field added or moved here
// shifts the meaning of the values after it in each row.
struct DblCase
{
    const char* label;
    double value;
    const wchar_t* name;
    // Decimals shown after an accepted commit; a refused text stays as it was typed.
    int precision;
    // Both zero means no range: 1000 is accepted with 0 and 0, while 12 is refused with 1 and 10.
    double min, max;
    // `rounding` switches rounding on and `roundPrecision` gives the decimals kept in the value,
    // separate from those shown. With 1 decimal kept and 3 shown, 2.26 is stored as 2.3 and
    // displayed as 2.300.
    int rounding, roundPrecision;
    int showPlus, showAbs;
    const char* typed;
    bool accepted;
    // The value the edit holds afterwards. For a refused text this is the old one: typing 12 into
    // an edit holding 5 leaves 5.
    double valueAfter;
    const char* textAfter;
    const wchar_t* message; // null: none
};

// Each row gets a dialog of its own through commitTyped, so no value, range or display switch
// carries over from the row before.
TEST_F(UiDialogFixture, DoubleEditTakesOrRefusesTheTypedText)
{
    // The rows fix several rules at once. A comma is no decimal separator, so "1,5" fails as a
    // format error, while "1e3" is read as 1000. The upper bound belongs to the range: 10 passes
    // in 1 to 10. A field name that already has quotes does not get a second pair, and without a
    // name the warning drops that part of the sentence.
    const DblCase cases[] = {
        {"not a number, named", 2.5, L"Длина", 4, 0, 0, 0, 2, 0, 0, "abc", false, 2.5, "abc",
         L"Значение для \"Длина\" имеет неправильный формат."},
        {"already quoted name", 2.5, L"\"Длина\"", 4, 0, 0, 0, 2, 0, 0, "1,5", false, 2.5, "1,5",
         L"Значение для \"Длина\" имеет неправильный формат."},
        {"out of range, named", 5, L"Шаг", 4, 1, 10, 0, 2, 0, 0, "12", false, 5, "12",
         L"Значение для \"Шаг\" должно быть в диапазоне\nот 1 до 10."},
        {"out of range, unnamed", 1, L"", 4, 0.5, 2.25, 0, 2, 0, 0, "3", false, 1, "3",
         L"Значение должно быть в диапазоне\nот 0.5 до 2.25."},
        {"empty, unnamed", 1, L"", 4, 0, 0, 0, 2, 0, 0, "", false, 1, "", L"Значение имеет неправильный формат."},
        {"rounding", 0, L"", 4, 0, 0, 1, 2, 0, 0, "3.14159", true, 3.14, "3.1400", nullptr},
        {"rounding to one decimal", 0, L"", 3, 0, 0, 1, 1, 0, 0, "2.26", true, 2.3, "2.300", nullptr},
        {"absolute", 0, L"", 4, 0, 0, 0, 2, 0, 1, "-7.5", true, 7.5, "7.5000", nullptr},
        {"plus", 0, L"", 4, 0, 0, 0, 2, 1, 0, "5", true, 5, "+5.0000", nullptr},
        {"exponent", 0, L"", 2, 0, 0, 0, 2, 0, 0, "1e3", true, 1000, "1000.00", nullptr},
        {"inside the range", 5, L"Шаг", 4, 1, 10, 0, 2, 0, 0, "10", true, 10, "10.0000", nullptr},
        // Bounds are written from their shortest digits: the doubles of 89.99 and 1054330.005
        // lie just below them, and 15 decimals of the binary value would show that.
        {"bounds without an exact double", 5, L"Уклон", 4, 0.1, 89.99, 0, 2, 0, 0, "90", false, 5, "90",
         L"Значение для \"Уклон\" должно быть в диапазоне\nот 0.1 до 89.99."},
        {"survey-size bounds", 1054330.5, L"", 3, 1054330.005, 7654321.1, 0, 2, 0, 0, "1", false, 1054330.5, "1",
         L"Значение должно быть в диапазоне\nот 1054330.005 до 7654321.1."},
    };
    for (const DblCase& c : cases)
    {
        // Adds the row's label to a failure, since the checks below share the same source lines
        // for the whole table.
        SCOPED_TRACE(c.label);
        const Commit commit = commitTyped(IDC_DBL, QString::fromUtf8(c.typed), [&](NumbersDialog& d) {
            d.m_dbl.Set(c.value, c.name, c.precision, c.min, c.max, c.rounding, c.roundPrecision);
            d.m_dbl.SetShowPlus(c.showPlus);
            // With this on, the sign is dropped from the value as well as from the text: "-7.5" is
            // stored as 7.5.
            d.m_dbl.SetShowAbs(c.showAbs);
        });
        EXPECT_TRUE(commit.stayedOpen);
        EXPECT_EQ(commit.accepted, c.accepted);
        EXPECT_EQ(commit.text, QString::fromUtf8(c.textAfter));
        // The null case needs its own branch: a std::wstring cannot be built from a null pointer.
        if (c.message)
            EXPECT_EQ(commit.messages, std::vector<std::wstring>{c.message});
        else
            EXPECT_TRUE(commit.messages.empty());
        // ASSERT, because the next check indexes the second event; a failure here ends the whole
        // test and the remaining rows do not run.
        ASSERT_EQ(commit.events.size(), 2u);
        // std::to_string writes six decimals, so the values are compared as text, for example
        // "after:1001=2.300000", and a binary remainder beyond the sixth decimal does not matter.
        EXPECT_EQ(commit.events[1], std::string(c.accepted ? "after" : "cancel") + ":1001=" + std::to_string(c.valueAfter));
    }
}

// Integer bounds are written as whole numbers and angle bounds with the edit's own decimals: 0 and
// 90 at precision 2 become 0.00 and 90.00, where the double edit would write its shortest digits.
TEST_F(UiDialogFixture, IntegerAndAngleEditsWriteTheirBoundsTheirOwnWay)
{
    struct Case
    {
        const char* label;
        // Has to name the same edit that `setUp` prepares, or the typed text goes to an edit left
        // at its defaults.
        int id;
        std::function<void(NumbersDialog&)> setUp;
        const char* typed;
        const char* textAfter;
        // Null stands for two expectations together: no warning, and an accepted commit.
        const wchar_t* message;
    };
    // Angles are typed in degrees, minutes and seconds and shown as decimal degrees: 30d30' is 30
    // + 30/60 = 30.5, and 10d0'36" is 10 + 36/3600 = 10.01. A range may be negative, as -3 to 3,
    // and "x1" is refused as a whole although it contains a digit.
    const Case cases[] = {
        {"int below the range", IDC_INT, [](NumbersDialog& d) { d.m_int.Set(5, L"", 1, 1000000000); }, "0", "0",
         L"Значение должно быть в диапазоне\nот 1 до 1000000000."},
        {"int named range", IDC_INT, [](NumbersDialog& d) { d.m_int.Set(5, L"Число", -3, 3); }, "4", "4",
         L"Значение для \"Число\" должно быть в диапазоне\nот -3 до 3."},
        {"int not a number", IDC_INT, [](NumbersDialog& d) { d.m_int.Set(5, L"Число", 0, 0); }, "x1", "x1",
         L"Значение для \"Число\" имеет неправильный формат."},
        {"int absolute", IDC_INT,
         [](NumbersDialog& d) {
             d.m_int.Set(5, L"", 0, 0);
             d.m_int.SetShowAbs(1);
         },
         "-7", "7", nullptr},
        {"angle in degrees and minutes", IDC_ANG, [](NumbersDialog& d) { d.m_ang.Set(0, L"Угол", 4, 0, 0); },
         "30d30'", "30.5000", nullptr},
        {"angle with seconds", IDC_ANG, [](NumbersDialog& d) { d.m_ang.Set(0, L"", 2, 0, 0); }, "10d0'36\"",
         "10.01", nullptr},
        {"angle out of range", IDC_ANG, [](NumbersDialog& d) { d.m_ang.Set(45, L"Угол", 2, 0, 90); }, "100", "100",
         L"Значение для \"Угол\" должно быть в диапазоне\nот 0.00 до 90.00."},
        {"angle not a number", IDC_ANG, [](NumbersDialog& d) { d.m_ang.Set(45, L"", 2, 0, 0); }, "abc", "abc",
         L"Значение имеет неправильный формат."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        const Commit commit = commitTyped(c.id, QString::fromUtf8(c.typed), c.setUp);
        EXPECT_EQ(commit.text, QString::fromUtf8(c.textAfter));
        EXPECT_EQ(commit.accepted, c.message == nullptr);
        if (c.message)
            EXPECT_EQ(commit.messages, std::vector<std::wstring>{c.message});
        else
            EXPECT_TRUE(commit.messages.empty());
    }
}

// After a refusal the user can type over the wrong text at once: the edit has the focus and its
// whole text is selected. The value inside stays at 5, since 12 lies outside 1 to 10.
TEST_F(UiDialogFixture, ARefusedTextKeepsTheFocusSelectedAndTheValue)
{
    QString selected;
    // Starts false, so the test also fails if the look at the dialog never takes place.
    bool focused = false;
    const Commit commit = commitTyped(
        IDC_DBL, QStringLiteral("12"), [](NumbersDialog& d) { d.m_dbl.Set(5, L"Шаг", 4, 1, 10, 0, 2); },
        [&](NumbersDialog& d) {
            // Focus and selection are read while the dialog is still open; after Cancel they could
            // no longer be asked for.
            focused = CWnd::GetFocus() == &d.m_dbl;
            selected = d.line(IDC_DBL)->selectedText();
            // Text and value differ at this point: the line shows 12 while the edit still answers
            // 5.
            EXPECT_DOUBLE_EQ(d.m_dbl.GetValue(), 5.0);
            vdtest::savePicture(d.widget(), QStringLiteral("numbers-dialog-refused"));
        });
    EXPECT_TRUE(focused);
    EXPECT_EQ(selected, QStringLiteral("12"));
    // The "cancel" entry comes from the refused text, not from the Cancel button, which is clicked
    // later and records nothing.
    EXPECT_EQ(commit.events, (std::vector<std::string>{"before:1001=5.000000", "cancel:1001=5.000000"}));
}

// 7 is a well-formed number and the named edit has no range, so neither usual reason for a refusal
// applies. The warning then falls back to the format text, with or without a field name.
TEST_F(UiDialogFixture, AResultCodeWithoutAMessageOfItsOwnRefusesWithTheFormatMessage)
{
    const Commit named = commitTyped(IDC_ODD, QStringLiteral("7"),
                                     [](NumbersDialog& d) { d.m_odd.Set(1, L"Ширина", 4, 0, 0, 0, 2); });
    EXPECT_EQ(named.messages, std::vector<std::wstring>{L"Значение для \"Ширина\" имеет неправильный формат."});
    EXPECT_FALSE(named.accepted);
    // The set-up does nothing here, so the edit has no field name and the shorter sentence is
    // expected.
    const Commit unnamed = commitTyped(IDC_ODD, QStringLiteral("7"), [](NumbersDialog&) {});
    EXPECT_EQ(unnamed.messages, std::vector<std::wstring>{L"Значение имеет неправильный формат."});
}

// Two dialogs are used. The first looks at values set from code after a typed commit; the second
// stays open through three commits in a row to follow an untouched value and the varies state.
TEST_F(UiDialogFixture, DisplayRulesVariesAndTheProgramsOwnValues)
{
    commitTyped(IDC_DBL, QStringLiteral("20.0000"), [](NumbersDialog& d) { d.m_dbl.Set(20, L"Шаг", 4, 1, 10, 0, 2); },
                [](NumbersDialog& d) {
                    // Typed again by the user, the out-of-range value is refused (checked by the
                    // caller); a value outside the range set by the program is ignored.
                    d.m_dbl.SetValue(20);
                    // Set stored 20 without holding it to the range of 1 to 10, and the later
                    // steps have not changed it.
                    EXPECT_DOUBLE_EQ(d.m_dbl.GetValue(), 20.0);
                    d.m_dbl.SetValue(3);
                    EXPECT_EQ(d.line(IDC_DBL)->text(), QStringLiteral("3.0000"));
                    // 11 is above the upper bound of 10, so the 3 taken just before stays.
                    d.m_dbl.SetValue(11);
                    EXPECT_DOUBLE_EQ(d.m_dbl.GetValue(), 3.0);

                    // Another double edit, without a range.
                    d.m_odd.SetShowPlus(1);
                    // The plus sign goes to positive values only; zero is shown without a sign.
                    const std::pair<double, const char*> shown[] = {{5, "+5.0000"}, {0, "0.0000"}, {-5, "-5.0000"}};
                    for (const auto& [value, text] : shown)
                    {
                        d.m_odd.SetValue(value);
                        EXPECT_EQ(d.line(IDC_ODD)->text(), QString::fromUtf8(text));
                    }
                    d.m_int.Set(7, L"", 0, 0);
                    d.m_int.SetVarEnabled(1);
                    // With varies enabled, INT_MIN is the integer edit's varies value; the double
                    // edit uses -1e20 for the same purpose.
                    d.m_int.SetValue(INT_MIN);
                    EXPECT_EQ(d.line(IDC_INT)->text(), QStringLiteral("*VAR*"));
                });

    // The program's own value outside the range stands while the user leaves it alone.
    uitest::MessageBoxRecorder boxes;
    NumbersDialog dialog;
    dialog.m_setUp = [](NumbersDialog& d) { d.m_dbl.Set(20, L"Шаг", 4, 1, 10, 0, 2); };
    uitest::runWithScript(
        [&] {
            // Only the focus moves and nothing is typed, so Enter meets the text the program put
            // there. 20 stands although the range ends at 10.
            dialog.GetDlgItem(IDC_DBL)->SetFocus();
            uitest::pressKey(dialog.line(IDC_DBL), Qt::Key_Return);
            EXPECT_EQ(dialog.line(IDC_DBL)->text(), QStringLiteral("20.0000"));
            // Varies: shown as *VAR*, typed in any case it is the varies value again.
            dialog.m_dbl.SetVarEnabled(1);
            // Far below the lower bound of 1, yet taken, because with varies enabled this number
            // is a state and not a quantity.
            dialog.m_dbl.SetValue(-1e20);
            EXPECT_EQ(dialog.line(IDC_DBL)->text(), QStringLiteral("*VAR*"));
            retype(dialog, IDC_DBL, QStringLiteral("4"));
            uitest::pressKey(dialog.line(IDC_DBL), Qt::Key_Return);
            EXPECT_DOUBLE_EQ(dialog.m_dbl.GetValue(), 4.0);
            retype(dialog, IDC_DBL, QStringLiteral("*var*"));
            uitest::pressKey(dialog.line(IDC_DBL), Qt::Key_Return);
            // Compared exactly, as the varies value is a fixed marker and not a computed result.
            EXPECT_EQ(dialog.m_dbl.GetValue(), -1e20);
            EXPECT_EQ(dialog.line(IDC_DBL)->text(), QStringLiteral("*VAR*"));
            QTest::mouseClick(dialog.button(IDCANCEL), Qt::LeftButton);
        },
        [&] { return dialog.DoModal(); });
    // No warning in any of the three commits: the untouched 20, the typed 4 and the typed *var*.
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_EQ(dialog.m_events.size(), 6u); // three commits, each before and after
}

// IsValueValid reads the current text and stores a valid number, but shows no message box and
// leaves the text as it is. A caller gets 1 or 0 and has to do any reporting itself.
TEST_F(UiDialogFixture, SilentChecksTakeAValidTextWithoutAMessage)
{
    uitest::MessageBoxRecorder boxes;
    NumbersDialog dialog;
    dialog.m_setUp = [](NumbersDialog& d) {
        // No range, and rounding to 1 decimal, so the silent check turns 2.26 into 2.3.
        d.m_dbl.Set(1, L"Шаг", 4, 0, 0, 1, 1);
        d.m_int.Set(1, L"", 0, 0);
        d.m_int.SetShowAbs(1);
    };
    uitest::runWithScript(
        [&] {
            // setText replaces the text without any key press, so no Enter commit runs and only
            // the explicit check below reads it.
            dialog.line(IDC_DBL)->setText(QStringLiteral("2.26"));
            EXPECT_EQ(dialog.m_dbl.IsValueValid(), 1);
            EXPECT_DOUBLE_EQ(dialog.m_dbl.GetValue(), 2.3);
            EXPECT_EQ(dialog.line(IDC_DBL)->text(), QStringLiteral("2.26")); // not redisplayed
            dialog.line(IDC_DBL)->setText(QStringLiteral("x"));
            EXPECT_EQ(dialog.m_dbl.IsValueValid(), 0);
            dialog.line(IDC_DBL)->setText(QStringLiteral("*Var*"));
            // The varies text counts as valid in any letter case, even though varies was not
            // enabled for this edit, and the number stored earlier is kept.
            EXPECT_EQ(dialog.m_dbl.IsValueValid(), 1);
            EXPECT_DOUBLE_EQ(dialog.m_dbl.GetValue(), 2.3);
            dialog.line(IDC_INT)->setText(QStringLiteral("-4"));
            EXPECT_EQ(dialog.m_int.IsValueValid(), 1);
            EXPECT_EQ(dialog.m_int.GetValue(), -4); // without show absolute
            QTest::mouseClick(dialog.button(IDCANCEL), Qt::LeftButton);
        },
        [&] { return dialog.DoModal(); });
    EXPECT_TRUE(boxes.texts.empty());
}
} // namespace cVdUiNumericEditTest
