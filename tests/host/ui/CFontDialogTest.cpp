// The font chooser: it starts on the caller's font and gives back the chosen face, size and
// effects, keeping the fields it does not show; a cancelled chooser leaves the font alone.

#include "UiTestSupport.h"

#include "ui/CFontDialog.h"
#include "ui/WinUser.h"

#include <QApplication>
#include <QFontDialog>

#include <gtest/gtest.h>

#include <cwchar>

namespace cFontDialogTest
{
namespace
{
TEST(CFontDialogTest, TheChosenFontComesBackAsALogicalFont)
{
    uitest::startUi();
    LOGFONTW start{};
    std::wcscpy(start.lfFaceName, L"DejaVu Sans");
    start.lfHeight = -16; // 12 points
    start.lfWeight = FW_NORMAL;
    start.lfCharSet = RUSSIAN_CHARSET;
    CFontDialog dialog(&start);
    QFont seen;
    const INT_PTR result = uitest::runWithScript(
        [&seen] {
            auto* chooser = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(chooser, nullptr);
            seen = chooser->currentFont();
            QFont next = seen;
            next.setPointSize(9);
            next.setItalic(true);
            // The slanted style of the same weight, as a user picks it from the style list.
            next.setStyleName(QStringLiteral("Oblique"));
            chooser->setCurrentFont(next);
            chooser->accept();
        },
        [&] { return dialog.DoModal(); });
    EXPECT_EQ(seen.family(), QStringLiteral("DejaVu Sans"));
    EXPECT_DOUBLE_EQ(seen.pointSizeF(), 12.0);
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(dialog.GetFaceName(), CString(L"DejaVu Sans"));
    EXPECT_EQ(dialog.m_lf.lfHeight, -12); // 9 points at 96 dots per inch
    EXPECT_EQ(dialog.GetSize(), 90);
    EXPECT_FALSE(dialog.IsBold());
    EXPECT_TRUE(dialog.IsItalic());
    EXPECT_FALSE(dialog.IsUnderline());
    EXPECT_EQ(dialog.m_lf.lfCharSet, RUSSIAN_CHARSET); // not shown, kept
    LOGFONTW chosen{};
    dialog.GetCurrentFont(&chosen);
    EXPECT_EQ(chosen.lfWeight, FW_NORMAL);
    EXPECT_EQ(chosen.lfItalic, 1);

    CFontDialog cancelled(&start);
    EXPECT_EQ(uitest::runWithScript([] { if (QWidget* w = QApplication::activeModalWidget()) w->close(); }, [&] { return cancelled.DoModal(); }),
              IDCANCEL);
    EXPECT_EQ(cancelled.m_lf.lfHeight, -16);
}
} // namespace
} // namespace cFontDialogTest
