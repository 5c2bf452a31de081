// Pictures loaded from files and module tables, taken over by bitmaps, and icons drawn
// stretched.

#include "UiTestSupport.h"

#include "ui/CBitmap.h"
#include "ui/CDC.h"
#include "ui/SysColors.h"
#include "ui/VdUiResources.h"
#include "ui/WinImages.h"
#include "ui/WinUser.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace winImagesTest
{
namespace
{
// A 4 x 2 picture: the three greys of 3-D pictures, red, and below them blue.
QImage greysAndRed()
{
    // The whole picture is filled with blue first and only the top row is overwritten, so the
    // lower row stays blue.
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 255));
    image.setPixel(0, 0, qRgb(128, 128, 128));
    image.setPixel(1, 0, qRgb(192, 192, 192));
    image.setPixel(2, 0, qRgb(223, 223, 223));
    image.setPixel(3, 0, qRgb(255, 0, 0));
    return image;
}

std::wstring pathIn(const QTemporaryDir& dir, const char* name)
{
    return QDir(dir.path()).filePath(QString::fromLatin1(name)).toStdWString();
}

// BMP stores these colours without loss, so pixels can be compared exactly after the round trip
// through the file.
TEST(WinImagesTest, BitmapFilesAreTakenOverWithTheirGreysMapped)
{
    uitest::startUi();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::wstring file = pathIn(dir, "greys.bmp");
    ASSERT_TRUE(greysAndRed().save(QString::fromStdWString(file), "BMP"));

    HANDLE plain = LoadImageW(nullptr, file.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION);
    ASSERT_NE(plain, nullptr);
    CBitmap kept;
    // From here on the CBitmap owns the handle. A second Attach is refused rather than replacing
    // the bitmap it holds.
    ASSERT_TRUE(kept.Attach(static_cast<HBITMAP>(plain)));
    EXPECT_FALSE(kept.Attach(static_cast<HBITMAP>(plain))); // holds one already
    EXPECT_EQ(kept.GetPixel(1, 0), RGB(192, 192, 192));
    BITMAP info{};
    ASSERT_NE(kept.GetBitmap(&info), 0);
    EXPECT_EQ(info.bmWidth, 4);
    EXPECT_EQ(info.bmHeight, 2);

    // With LR_LOADMAP3DCOLORS the greys 128, 192 and 223 become the system's shadow, face and
    // light colours. Red and blue match none of them and stay as they are.
    HANDLE mapped = LoadImageW(nullptr, file.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_LOADMAP3DCOLORS);
    CBitmap shaded;
    ASSERT_TRUE(shaded.Attach(static_cast<HBITMAP>(mapped)));
    EXPECT_EQ(shaded.GetPixel(0, 0), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(shaded.GetPixel(1, 0), GetSysColor(COLOR_3DFACE));
    EXPECT_EQ(shaded.GetPixel(2, 0), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(shaded.GetPixel(3, 0), RGB(255, 0, 0));
    EXPECT_EQ(shaded.GetPixel(3, 1), RGB(0, 0, 255));
    // A handle nobody took over is freed by DeleteObject, once.
    HANDLE loose = LoadImageW(nullptr, file.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    EXPECT_TRUE(DeleteObject(loose));
    EXPECT_FALSE(DeleteObject(loose));
    CBitmap none;
    EXPECT_FALSE(none.Attach(static_cast<HBITMAP>(kept.GetSafeHandle()))); // not a loaded one

    EXPECT_EQ(LoadImageW(nullptr, pathIn(dir, "missing.bmp").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
    const std::wstring text = pathIn(dir, "note.bmp");
    QFile note(QString::fromStdWString(text));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write("no picture");
    // Closing writes the text out before LoadImageW opens the file. The .bmp suffix does not help:
    // without picture data the load gives null.
    note.close();
    EXPECT_EQ(LoadImageW(nullptr, text.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
}

// The 4 x 2 picture is drawn at (2, 1) as 8 x 4, so each source pixel covers 2 x 2. Red at (3, 0)
// starts at x = 2 + 3 * 2 = 8 and y = 1, and the blue row covers y = 3 to 4. The drawing ends
// before x = 2 + 8 = 10, where the canvas is still white.
TEST(WinImagesTest, IconsAreDrawnStretched)
{
    uitest::startUi();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::wstring file = pathIn(dir, "mark.png");
    ASSERT_TRUE(greysAndRed().save(QString::fromStdWString(file), "PNG"));
    // A PNG file serves as an icon here. The handle is the test's own until DestroyIcon, which
    // succeeds once and then refuses it.
    const HICON icon = static_cast<HICON>(LoadImageW(nullptr, file.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE));
    ASSERT_NE(icon, nullptr);

    CBitmap canvas;
    ASSERT_TRUE(canvas.CreateCompatibleBitmap(nullptr, 20, 10));
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap* old = dc.SelectObject(&canvas);
    EXPECT_TRUE(DrawIconEx(dc.GetSafeHdc(), 2, 1, icon, 8, 4, 0, nullptr, DI_NORMAL)); // twice its size
    EXPECT_FALSE(DrawIconEx(dc.GetSafeHdc(), 0, 0, nullptr, 8, 4, 0, nullptr, DI_NORMAL));
    // The earlier bitmap is selected back, so the canvas is free of the device context before its
    // pixels are read and before it is destroyed.
    dc.SelectObject(old);
    EXPECT_EQ(canvas.GetPixel(8, 1), RGB(255, 0, 0)); // the red pixel covers 8..9 x 1..2
    EXPECT_EQ(canvas.GetPixel(9, 2), RGB(255, 0, 0));
    EXPECT_EQ(canvas.GetPixel(2, 4), RGB(0, 0, 255));
    EXPECT_EQ(canvas.GetPixel(10, 1), RGB(255, 255, 255));
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_FALSE(DestroyIcon(icon));
}
} // namespace
} // namespace winImagesTest
