// The faces the host ships are the only ones windows draw with: a logical font's face name
// maps to one of them, whatever the machine has installed.

#include "UiTestSupport.h"

#include "TestPicture.h"
#include "ui/CDialog.h"
#include "ui/CFont.h"
#include "ui/CStatic.h"
#include "ui/UiGdi.h"
#include "ui/UiShippedFaces.h"
#include "ui/VdUiResources.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <vector>

namespace uiShippedFacesTest
{
namespace
{
struct FaceCase
{
    const wchar_t* face;
    bool bold;
    bool italic;
    const char* family;
    bool fixedPitch;
};

// Face names of other systems, one installed here that the host does not ship (DejaVu Math
// TeX Gyre comes with the Debian DejaVu packages), a name nobody knows and none.
const FaceCase kFaces[] = {
    {L"Courier New", false, false, "DejaVu Sans Mono", true},
    {L"Consolas", true, false, "DejaVu Sans Mono", true},
    {L"Times New Roman", false, false, "DejaVu Serif", false},
    {L"Times New Roman", true, true, "DejaVu Serif", false},
    {L"Arial", false, false, "DejaVu Sans", false},
    {L"Arial Narrow", false, false, "DejaVu Sans Condensed", false},
    {L"MS Shell Dlg", false, false, "DejaVu Sans", false},
    {L"DejaVu Math TeX Gyre", false, false, "DejaVu Sans", false},
    {L"Wingdings", false, true, "DejaVu Sans", false},
    {L"", false, false, "DejaVu Sans", false},
};

LOGFONT logFontOf(const FaceCase& c)
{
    LOGFONT font{};
    font.lfHeight = -13;
    font.lfWeight = c.bold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = c.italic ? 1 : 0;
    std::wcsncpy(font.lfFaceName, c.face, LF_FACESIZE - 1);
    return font;
}

TEST(ShippedFaces, TheShippedFamiliesAreRegisteredAndFaceNamesMapOnlyToThem)
{
    uitest::startUi();
    const QStringList families = vdui::registerShippedFaces();
    for (const char* family : {"DejaVu Sans", "DejaVu Sans Condensed", "DejaVu Sans Mono", "DejaVu Serif"})
        EXPECT_TRUE(families.contains(QString::fromLatin1(family))) << family;

    for (const FaceCase& c : kFaces)
    {
        const QFont font = vdui::fontOf(logFontOf(c));
        const QFontInfo info(font);
        EXPECT_EQ(info.family(), QString::fromLatin1(c.family)) << QString::fromWCharArray(c.face).toStdString();
        EXPECT_EQ(info.bold(), c.bold);
        EXPECT_EQ(info.italic(), c.italic);
        EXPECT_EQ(info.pixelSize(), 13);
        // A fixed face gives every letter the same advance.
        const QFontMetrics metrics(font);
        EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("iiii")) == metrics.horizontalAdvance(QStringLiteral("WWWW")),
                  c.fixedPitch)
            << QString::fromWCharArray(c.face).toStdString();
    }
    // The dialog font is the shipped sans face.
    EXPECT_EQ(QFontInfo(vdui::dialogFont()).family(), QStringLiteral("DejaVu Sans"));
}

TEST(ShippedFaces, ControlsGivenAFontDrawWithTheShippedFaceItMapsTo)
{
    uitest::startUi();
    constexpr UINT kFacesDialog = 7301;
    vdhost::UiDialogTemplate faces{kFacesDialog, L"Шрифты", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 260, 12 + 14 * int(std::size(kFaces)), {}};
    for (int i = 0; i < int(std::size(kFaces)); ++i)
        faces.items.push_back({2000 + i, L"Static", L"Отметка 123.45 iiii WWWW", SS_LEFTNOWORDWRAP, 7, 7 + 14 * i, 246, 12});
    vdhost::registerDialogTemplate(nullptr, faces);
    CDialog dialog(kFacesDialog);
    ASSERT_TRUE(dialog.Create(kFacesDialog));
    std::vector<std::unique_ptr<CFont>> fonts;
    for (int i = 0; i < int(std::size(kFaces)); ++i)
    {
        fonts.push_back(std::make_unique<CFont>());
        const LOGFONT logFont = logFontOf(kFaces[i]);
        ASSERT_TRUE(fonts.back()->CreateFontIndirect(&logFont));
        CWnd* text = dialog.GetDlgItem(2000 + i);
        text->SetFont(fonts.back().get());
        EXPECT_EQ(QFontInfo(text->widget()->font()).family(), QString::fromLatin1(kFaces[i].family));
    }
    dialog.ShowWindow(SW_SHOW);
    vdtest::savePicture(dialog.widget(), QStringLiteral("dialog-shipped-faces"));
    dialog.DestroyWindow();
}
} // namespace
} // namespace uiShippedFacesTest
