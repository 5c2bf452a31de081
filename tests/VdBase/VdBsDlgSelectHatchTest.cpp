// The hatch pattern picker: the names of the folder's pattern file, the sample following the
// choice, a typed name returned as typed, Cancel, and the folder trimmed of blanks.

#include "VdBsPickerFixture.h"

#include "TempFolder.h"
#include "TestPicture.h"
#include "vdbsPickers.h"

#include "ui/CComboBox.h"

#include <QComboBox>
#include <QLineEdit>

#include <vector>

namespace vdBsDlgSelectHatchTest
{
namespace
{
using namespace vdbspickertest;

constexpr int kNameId = 2053;
constexpr int kPreviewId = 2054;

// Adds to the common picker fixture a temporary folder holding a small pattern file. The folder is
// a member, so it exists before SetUp writes into it.
class HatchPickerTest : public PickerFixture
{
protected:
    void SetUp() override
    {
        PickerFixture::SetUp();
        // The three headers differ on purpose in form: a blank after the comma, none, and no
        // description at all. Their order is the order expected in the list, so CROSS is item 1.
        // The first number of each line below a header is the angle, which gives CROSS a vertical
        // family besides the horizontal one.
        writeFileBytes(folder / "acadiso.pat", "; test patterns\n"
                                               "*LINES, horizontal\n"
                                               "0, 0,0, 0,2\n"
                                               "*CROSS,crossing\n"
                                               "0, 0,0, 0,2\n"
                                               "90, 0,0, 0,2\n"
                                               "*DIAG\n"
                                               "45, 0,0, 0,2\n");
    }
    CString folderText() const { return CString((folder.path().wstring() + L"/").c_str()); }
    TempFolder folder{"vd-hatch-picker"};
};

// The rows (or columns) of the inside of a sample, three pixels in from its frame, that are dark
// from end to end: the lines of a family drawn along them.
int darkLines(const QImage& image, bool rows)
{
    // Skips the frame, which would otherwise count as a dark line itself. An image too small to
    // have an inside, or a null one, yields 0.
    const int margin = 3;
    const int across = rows ? image.height() : image.width();
    const int along = rows ? image.width() : image.height();
    int lines = 0;
    for (int i = margin; i < across - margin; ++i)
    {
        int dark = 0;
        for (int j = margin; j < along - margin; ++j)
            dark += qGray(rows ? image.pixel(j, i) : image.pixel(i, j)) < 96;
        // Nine tenths is enough, so small gaps do not lose a line: 106 pixels along leave 100
        // inside, of which 90 must be dark. A line of the other family darkens only a few pixels
        // of the row and does not count. A line two pixels thick counts twice.
        lines += dark >= (along - 2 * margin) * 9 / 10;
    }
    return lines;
}

// A missing combo box gives an empty list, so the comparison fails instead of the test crashing.
std::vector<QString> comboItems(QComboBox* combo)
{
    std::vector<QString> items;
    for (int i = 0; combo && i < combo->count(); ++i)
        items.push_back(combo->itemText(i));
    return items;
}

TEST_F(HatchPickerTest, ListsTheFolderspatternsAndReturnsTheChosenOne)
{
    int done = 0;
    CString pattern = L"LINES";
    // Blanks around the folder are trimmed.
    const CString padded = L"  " + folderText() + L" \t";
    // Filled inside the script and checked after it, since the dialog's controls are gone once the
    // call returns.
    std::vector<QString> items;
    QString shown;
    QImage before, after;
    const int result = uitest::runWithScript(
        [&] {
            auto* combo = modalControl<QComboBox>(kNameId);
            ASSERT_NE(combo, nullptr);
            items = comboItems(combo);
            shown = combo->currentText();
            QWidget* preview = modalControl<QWidget>(kPreviewId);
            before = preview->grab().toImage();
            // The user picks CROSS from the list.
            combo->setCurrentIndex(1);
            // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so
            // it is raised by hand to stand for the pick.
            emit combo->activated(1);
            after = preview->grab().toImage();
            vdtest::savePicture(QApplication::activeModalWidget(), QStringLiteral("hatch-picker-cross"));
            clickModalButton(IDOK);
        },
        [&] { return vdbsGetHatchPattern(&done, &pattern, &padded, nullptr); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(pattern, CString(L"CROSS"));
    EXPECT_EQ(items, (std::vector<QString>{QStringLiteral("LINES"), QStringLiteral("CROSS"), QStringLiteral("DIAG")}));
    EXPECT_EQ(shown, QStringLiteral("LINES"));
    // The sample followed the choice: the horizontal family of LINES alone, then the horizontal
    // and the vertical families of CROSS.
    ASSERT_FALSE(before.isNull());
    // The null check before this matters, because two failed grabs would be equal and would also
    // count no lines.
    EXPECT_NE(before, after);
    EXPECT_GE(darkLines(before, true), 2);
    // LINES crosses each column in a few pixels only, far short of nine tenths, so a column
    // counted here would mean a second family had been drawn.
    EXPECT_EQ(darkLines(before, false), 0);
    EXPECT_GE(darkLines(after, true), 2);
    EXPECT_GE(darkLines(after, false), 2);
}

// Two runs share the same pattern variable: the first leaves NOSUCH in it, and the second has to
// leave that name alone.
TEST_F(HatchPickerTest, TypedNameIsReturnedAsTypedAndCancelKeepsTheName)
{
    int done = 0;
    CString pattern = L"DIAG";
    const CString where = folderText();
    int result = uitest::runWithScript(
        [&] {
            auto* combo = modalControl<QComboBox>(kNameId);
            ASSERT_NE(combo, nullptr);
            combo->setFocus();
            // Selecting everything makes the typing replace DIAG instead of adding to it.
            combo->lineEdit()->selectAll();
            uitest::typeText(combo->lineEdit(), QStringLiteral("NOSUCH"));
            clickModalButton(IDOK);
        },
        [&] { return vdbsGetHatchPattern(&done, &pattern, &where, nullptr); });
    EXPECT_EQ(result, 1);
    // The name is in no header of the pattern file, so OK does not insist on a listed pattern.
    EXPECT_EQ(pattern, CString(L"NOSUCH"));

    // Cleared again so that the 0 expected after Cancel cannot be a value left by the first run.
    done = 0;
    result = uitest::runWithScript(
        [&] {
            auto* combo = modalControl<QComboBox>(kNameId);
            ASSERT_NE(combo, nullptr);
            // Chooses LINES before cancelling, so a picker that stored the choice at once would be
            // caught.
            combo->setCurrentIndex(0);
            emit combo->activated(0);
            clickModalButton(IDCANCEL);
        },
        [&] { return vdbsGetHatchPattern(&done, &pattern, &where, nullptr); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(pattern, CString(L"NOSUCH"));
}

// The fixture's folder is not passed here, only blanks. The name handed in must still appear in
// the field and come back on OK.
TEST_F(HatchPickerTest, BlankFolderWithoutTheProjectModuleLooksForTheBareName)
{
    int done = 0;
    CString pattern = L"SOLID";
    const CString blank = L"   ";
    // Starts as true, so the final check holds only if the script really read a disabled button.
    bool helpEnabled = true;
    QString shown;
    const int result = uitest::runWithScript(
        [&] {
            auto* combo = modalControl<QComboBox>(kNameId);
            ASSERT_NE(combo, nullptr);
            shown = combo->currentText();
            helpEnabled = modalControl<QWidget>(IDHELP)->isEnabled();
            vdtest::savePicture(QApplication::activeModalWidget(), QStringLiteral("hatch-picker-solid"));
            clickModalButton(IDOK);
        },
        [&] { return vdbsGetHatchPattern(&done, &pattern, &blank, nullptr); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(pattern, CString(L"SOLID"));
    EXPECT_EQ(shown, QStringLiteral("SOLID"));
    EXPECT_FALSE(helpEnabled); // no help topic
}
} // namespace
} // namespace vdBsDlgSelectHatchTest
