// The index colour dialog: its palette laid out like the host's index palette, the logical
// colours and their permissions, the preview following the typing, and OK refusing an index
// outside the allowed range.

#include "UiTestSupport.h"

#include "VdBsDlgSelectColor.h"
#include "vdbsResources.h"

#include "../support/TestPicture.h"

#include "ed/AcApDocManager.h"
#include "rx/AcRxDynamicLinker.h"
#include "ui/SysColors.h"
#include "ui/acedColorDialog.h"
#include "win/WinHost.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace vdBsDlgSelectColorTest
{
namespace
{
// A COLORREF keeps red in its lowest byte, the reverse of Qt's packed colours, so the channels are
// taken out one by one: 0x000000FF becomes QColor(255, 0, 0).
QColor qColor(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// Gives each test a new document and the loaded base module. The static helpers look controls up
// by id in the living dialog, so they are called from inside the script handed to run, while the
// window exists.
class SelectColorTest : public ::testing::Test
{
protected:
    // A failed load is fatal here: googletest then skips the test body but still runs TearDown.
    void SetUp() override
    {
        uitest::startUi();
        acDocManager->closeAll();
        acDocManager->createDocument();
        ASSERT_TRUE(acrxLoadModule(L"VdBase10.arx", false));
    }
    // Queued events are delivered first, while the module whose code they may reach is still
    // loaded.
    void TearDown() override
    {
        uitest::pumpEvents();
        vdhost::unloadAllModules();
        acDocManager->closeAll();
    }
    // Runs the dialog from the base module's resources with `script` inside its modal loop.
    static INT_PTR run(VdBsDlgSelectColor& dialog, const std::function<void()>& script)
    {
        // DoModal blocks until the dialog ends, so the script has to close it itself. The module's
        // resource handle is on the stack just for that call, and each push needs its pop, or
        // later dialogs would look in the wrong module.
        return uitest::runWithScript(script, [&] {
            acDocManager->pushResourceHandle(vdbsGetInstance());
            const INT_PTR result = dialog.DoModal();
            acDocManager->popResourceHandle();
            return result;
        });
    }
    static VdBsCtlColorButton* cell(VdBsDlgSelectColor& dialog, int index)
    {
        // Cell ids run on from kFirstCellId by colour index. The result is null when there is no
        // such control or it is of another class, which the palette test uses to show that an
        // index has no cell.
        return dynamic_cast<VdBsCtlColorButton*>(dialog.GetDlgItem(VdBsDlgSelectColor::kFirstCellId + index));
    }
    static CRect placeOf(VdBsDlgSelectColor& dialog, int index)
    {
        CRect rect;
        // The cell is used unchecked, so callers assert that it exists first. Client coordinates
        // make the result independent of where the dialog stands on the screen.
        cell(dialog, index)->GetWindowRect(&rect);
        dialog.ScreenToClient(&rect);
        return rect;
    }
    static void type(VdBsDlgSelectColor& dialog, const QString& text)
    {
        // Goes through real key events, so the dialog reacts as it does to a user. An empty text
        // just clears the field. The assertion leaves this helper alone, not the calling script.
        auto* edit = qobject_cast<QLineEdit*>(dialog.GetDlgItem(2040)->widget());
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->selectAll();
        uitest::pressKey(edit, Qt::Key_Delete);
        uitest::typeText(edit, text);
    }
    // The tests expect -1 here when the typed text gives no allowed index; 0 is a real index.
    static int preview(VdBsDlgSelectColor& dialog) { return dialog.m_btnPreview.GetColorIndex(); }
};

TEST_F(SelectColorTest, PaletteIsLaidOutLikeTheIndexPalette)
{
    VdBsDlgSelectColor dialog;
    dialog.m_nColorIndex = 30;
    const INT_PTR result = run(dialog, [&] {
        // Standard colours 1..9 and greys 250..255 side by side, 22 pixels apart, from 7 right
        // and 17 down of their group boxes.
        CRect group;
        dialog.GetDlgItem(2031)->GetWindowRect(&group);
        dialog.ScreenToClient(&group);
        // Neighbours share an edge: index 3 spans group.left + 51 to group.left + 73.
        for (int index = 1; index <= 9; ++index)
        {
            ASSERT_NE(cell(dialog, index), nullptr) << index;
            EXPECT_EQ(placeOf(dialog, index), CRect(group.left + 7 + (index - 1) * 22, group.top + 17,
                                                    group.left + 7 + index * 22, group.top + 39))
                << index;
        }
        dialog.GetDlgItem(2030)->GetWindowRect(&group);
        dialog.ScreenToClient(&group);
        for (int index = 250; index <= 255; ++index)
        {
            ASSERT_NE(cell(dialog, index), nullptr) << index;
            EXPECT_EQ(placeOf(dialog, index).TopLeft(), CPoint(group.left + 7 + (index - 250) * 22, group.top + 17));
        }
        // The full palette: 240 cells of 15 pixels, 18 at the top left, 10 more per column,
        // the lower block 81 pixels below the upper one.
        dialog.GetDlgItem(2029)->GetWindowRect(&group);
        dialog.ScreenToClient(&group);
        const CPoint corner(group.left + 7, group.top + 17);
        EXPECT_EQ(placeOf(dialog, 18), CRect(corner.x, corner.y, corner.x + 15, corner.y + 15));
        int cells = 0;
        for (int index = 10; index <= 249; ++index)
        {
            ASSERT_NE(cell(dialog, index), nullptr) << index;
            ++cells;
            // Index 37 gives column 2 and ones 7, so it belongs to the lower block, row 3: 30
            // pixels right of the corner and 81 + 45 = 126 below it. Index 18 gives column 0, row
            // 0 of the upper block, the corner itself.
            const int column = index / 10 - 1;
            const int ones = index % 10;
            // Even endings fill the upper block from 8 at the top down to 0; odd endings the
            // lower block from 1 at the top down to 9.
            const int row = ones % 2 == 0 ? (8 - ones) / 2 : (ones - 1) / 2;
            const int top = corner.y + (ones % 2 == 0 ? 0 : 81) + row * 15;
            EXPECT_EQ(placeOf(dialog, index).TopLeft(), CPoint(corner.x + column * 15, top)) << index;
        }
        EXPECT_EQ(cells, 240);
        // The cells cover 1 to 255 only; 0 and 256 are logical colours, chosen with separate
        // buttons.
        EXPECT_EQ(cell(dialog, 0), nullptr);
        EXPECT_EQ(cell(dialog, 256), nullptr);
        // Swatches show their colours; the preview the dialog's index.
        const QImage red = cell(dialog, 1)->widget()->grab().toImage();
        // The middle of a 22 pixel swatch, well away from any border drawn round it.
        EXPECT_EQ(red.pixelColor(11, 11), qColor(acedGetRGB(1)));
        EXPECT_EQ(preview(dialog), 30);
        CString typed;
        dialog.GetDlgItemText(2040, typed);
        EXPECT_EQ(typed, CString(L"30"));
        vdtest::savePicture(dialog.widget(), QStringLiteral("select-color"));
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
}

// A single click moves the preview and leaves the dialog open. The closing double-click both
// chooses its cell and ends the loop with OK, so the script needs no EndDialog.
TEST_F(SelectColorTest, ClicksChooseAndADoubleClickConfirms)
{
    VdBsDlgSelectColor dialog;
    dialog.m_nColorIndex = 7;
    const INT_PTR result = run(dialog, [&] {
        QTest::mouseClick(cell(dialog, 250)->widget(), Qt::LeftButton);
        EXPECT_EQ(preview(dialog), 250);
        QTest::mouseClick(dialog.GetDlgItem(2038)->widget(), Qt::LeftButton); // ПоСлою
        EXPECT_EQ(preview(dialog), 256);
        CString typed;
        dialog.GetDlgItemText(2040, typed);
        EXPECT_EQ(typed, CString(L"256"));
        const QImage byLayer = dialog.m_btnPreview.widget()->grab().toImage();
        vdtest::savePicture(byLayer, QStringLiteral("select-color-preview-bylayer"));
        QTest::mouseDClick(cell(dialog, 18)->widget(), Qt::LeftButton);
    });
    EXPECT_EQ(result, IDOK);
    // The last choice wins over the 7 passed in and over the 250 and 256 clicked on the way.
    EXPECT_EQ(dialog.m_nColorIndex, 18);
}

TEST_F(SelectColorTest, WithoutLogicalColoursTyping256ShowsTheCrossAndOkRefusesIt)
{
    // Stands ready before OK is pressed, as the refusal is checked from the texts it has gathered.
    uitest::MessageBoxRecorder boxes;
    VdBsDlgSelectColor dialog;
    // Switches off all three logical buttons and also takes 256 out of the range that may be
    // typed.
    dialog.m_bLogicalColors = 0;
    dialog.m_nColorIndex = 5;
    bool stayedOpen = false;
    const INT_PTR result = run(dialog, [&] {
        for (const int id : {2037, 2038, 2039})
            EXPECT_FALSE(dialog.GetDlgItem(id)->IsWindowEnabled()) << id;
        type(dialog, QStringLiteral("256"));
        EXPECT_EQ(preview(dialog), -1);
        // The cross: the two diagonals over the button face.
        const QImage cross = dialog.m_btnPreview.widget()->grab().toImage();
        vdtest::savePicture(dialog.widget(), QStringLiteral("select-color-refused-256"));
        const int w = cross.width();
        const int h = cross.height();
        // Looks at the pixel and its eight neighbours, so rounding of the diagonal by one pixel
        // does not matter. The point must lie at least one pixel inside the image.
        const auto darkNear = [&](int x, int y) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (cross.pixelColor(x + dx, y + dy).lightness() < 60)
                        return true;
            return false;
        };
        // On both diagonals of the inner rectangle, a quarter of the way along; the face
        // between them.
        EXPECT_TRUE(darkNear(2 + (w - 4) / 4, 2 + (h - 4) / 4));
        // The mirror image of the row above: with h = 24 the first check is at row 2 + 5 = 7 and
        // this one at 24 - 3 - 5 = 16, equally far from the bottom.
        EXPECT_TRUE(darkNear(2 + (w - 4) / 4, h - 3 - (h - 4) / 4));
        // Near the top at mid-width the diagonals are far apart, so the plain face must show
        // through.
        EXPECT_EQ(cross.pixelColor(w / 2, 4), qColor(GetSysColor(COLOR_BTNFACE)));
        // SendMessage returns after the command has been handled, so the visibility read next
        // already reflects the refusal.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        stayedOpen = dialog.widget()->isVisible();
        // Typed again in range, OK takes it.
        type(dialog, QStringLiteral("12"));
        EXPECT_EQ(preview(dialog), 12);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    EXPECT_TRUE(stayedOpen);
    // Fatal, because the next line indexes the first text. That text has to name 255, the upper
    // limit without logical colours.
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_NE(boxes.texts[0].find(L"255"), std::wstring::npos);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_nColorIndex, 12);
}

TEST_F(SelectColorTest, ByEntityOnlyWhenAllowedAndAnEmptyEditIsNoIndex)
{
    uitest::MessageBoxRecorder boxes;
    VdBsDlgSelectColor dialog;
    // Takes away 257 alone: 0 and 256 stay allowed, as the enabled button 2037 and the later
    // typing of 256 show.
    dialog.m_bByEntity = 0;
    dialog.m_nColorIndex = 0;
    const INT_PTR result = run(dialog, [&] {
        EXPECT_FALSE(dialog.GetDlgItem(2039)->IsWindowEnabled());
        EXPECT_TRUE(dialog.GetDlgItem(2037)->IsWindowEnabled());
        EXPECT_EQ(preview(dialog), 0);
        type(dialog, QStringLiteral("257"));
        EXPECT_EQ(preview(dialog), -1);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        EXPECT_TRUE(dialog.widget()->isVisible());
        type(dialog, QString());
        EXPECT_EQ(preview(dialog), -1);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        EXPECT_TRUE(dialog.widget()->isVisible());
        // Leading digits count and the rest is ignored, so this reads as 7.
        type(dialog, QStringLiteral("7abc"));
        EXPECT_EQ(preview(dialog), 7);
        type(dialog, QStringLiteral("256"));
        EXPECT_EQ(preview(dialog), 256);
        // A double-click on a logical button confirms just like one on a palette cell, replacing
        // the 256 still in the field.
        QTest::mouseDClick(dialog.GetDlgItem(2037)->widget(), Qt::LeftButton); // ПоБлоку
    });
    // One refusal for 257 and one for the empty field; 7abc and 256 were typed without pressing
    // OK.
    EXPECT_EQ(boxes.texts.size(), 2u);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_nColorIndex, 0);
}
} // namespace
} // namespace vdBsDlgSelectColorTest
