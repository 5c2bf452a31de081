// The two-state picture row, and the pictures of rows and buttons: left of the name and on
// the button, from files (a bare name from the program's folder) and from the base module's
// bitmaps; a picture replaces the other kind.

#include "UiTestSupport.h"

#include "CVdUiProp.h"
#include "CVdUiPropBitmap.h"
#include "CVdUiPropManager.h"
#include "vdbsResources.h"

#include "../support/TestPicture.h"

#include "ed/AcApDocManager.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/WinFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace cVdUiPropBitmapTest
{
namespace
{
class BitmapSink : public CWnd
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_USER + 105)
            changed.push_back(reinterpret_cast<CVdUiProp*>(lParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<CVdUiProp*> changed;
};

// A picture file of one colour.
QString solidPicture(const QString& path, QColor colour, int side = 16)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(colour);
    image.save(path, path.endsWith(QStringLiteral(".png")) ? "PNG" : "BMP");
    return path;
}

CString wide(const QString& text)
{
    return CString(text.toStdWString().c_str());
}

class PictureRowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uitest::startUi();
        acDocManager->closeAll();
        acDocManager->createDocument();
        ASSERT_TRUE(acrxLoadModule(L"VdBase10.arx", false));
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(owner.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 320, 200), nullptr, 0));
        ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 180), &owner, 9, 1));
        grid.SetAcadStyle(FALSE);
        group = new CVdUiProp(L"Вид", &grid, 1);
    }
    void TearDown() override
    {
        if (grid.GetPropertyCount() == 0)
            delete group; // never handed to the grid
        grid.DestroyWindow();
        owner.DestroyWindow();
        vdhost::unloadAllModules();
        acDocManager->closeAll();
    }
    void show()
    {
        ASSERT_EQ(grid.AddProperty(group), 0);
        group->Expand(TRUE);
        uitest::pumpEvents();
    }
    QImage picture()
    {
        uitest::pumpEvents();
        return grid.widget()->grab().toImage();
    }
    QString file(const char* name) const { return QDir(dir.path()).filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    BitmapSink owner;
    CVdUiPropManager grid;
    CVdUiProp* group = nullptr;
};

TEST_F(PictureRowTest, TheStatePictureFlipsWithEachClick)
{
    auto* flag = new CVdUiPropBitmap(L"Видимость", L"Показывать подпись", 5);
    EXPECT_EQ(flag->GetType(), VdUiPropBitmapType);
    EXPECT_TRUE(flag->IsBitmap());
    ASSERT_TRUE(flag->SetImage(wide(solidPicture(file("on.bmp"), QColor(200, 0, 0))), TRUE));
    ASSERT_TRUE(flag->SetImage(wide(solidPicture(file("off.bmp"), QColor(0, 0, 200))), FALSE));
    EXPECT_FALSE(flag->SetImage(wide(file("missing.bmp")), 7)); // the set state's image goes
    ASSERT_TRUE(flag->SetImage(wide(file("on.bmp")), TRUE));
    ASSERT_EQ(group->AddSubItem(flag), 1);
    show();
    EXPECT_EQ(flag->GetParent()->GetType(), VdUiPropBitmapType); // the grid's row is a copy of the kind
    const CPoint cell = flag->GetRect().CenterPoint();
    EXPECT_EQ(QColor(picture().pixel(cell.x, cell.y)), QColor(200, 0, 0));

    grid.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(cell.x, cell.y));
    EXPECT_EQ(flag->GetState(), 0);
    ASSERT_EQ(owner.changed.size(), 1u);
    EXPECT_EQ(owner.changed.back(), flag);
    const QImage cleared = picture();
    vdtest::savePicture(cleared, QStringLiteral("prop-grid-bitmap-cleared"));
    EXPECT_EQ(QColor(cleared.pixel(cell.x, cell.y)), QColor(0, 0, 200));
    EXPECT_EQ(flag->GetInplaceEdit(), nullptr); // nothing to type

    // A double click on the selected row flips it again, told once.
    grid.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(cell.x, cell.y));
    EXPECT_EQ(flag->GetState(), 1);
    EXPECT_EQ(owner.changed.size(), 2u);
    EXPECT_EQ(owner.changed.back(), flag);

    // Varies shows the varies text instead of a picture.
    flag->SetVaries(TRUE);
    flag->GetParent()->Invalidate();
    const QImage varies = picture();
    EXPECT_NE(QColor(varies.pixel(cell.x, cell.y)), QColor(200, 0, 0));
    EXPECT_TRUE(flag->SetImage(wide(file("on.bmp")), TRUE));
    EXPECT_FALSE(flag->IsVaries());
}

TEST_F(PictureRowTest, RowAndButtonPicturesComeFromFilesAndTables)
{
    auto* pick = new CVdUiProp(L"Точка", _variant_t(L"0,0"), nullptr, 6);
    pick->EnableButton();
    ASSERT_EQ(group->AddSubItem(pick), 1);
    show();
    CVdUiProp* row = pick->GetParent();
    // Called on the caller's object, the row picture goes to the grid's row.
    ASSERT_TRUE(pick->SetIconBmp(wide(solidPicture(file("row.bmp"), QColor(0, 160, 0)))));
    EXPECT_NE(row->GetRowBitmap().GetSafeHandle(), nullptr);
    EXPECT_EQ(pick->GetRowBitmap().GetSafeHandle(), nullptr);
    // An icon replaces the bitmap, and the other way round.
    ASSERT_TRUE(pick->SetIcon(wide(solidPicture(file("row.png"), QColor(160, 0, 160)))));
    EXPECT_NE(row->GetRowIcon(), nullptr);
    EXPECT_EQ(row->GetRowBitmap().GetSafeHandle(), nullptr);
    const int rh = grid.GetRowHeight();
    const CRect r = row->GetRect();
    const CPoint icon(r.left - rh / 2, r.top + rh / 2);
    EXPECT_EQ(QColor(picture().pixel(icon.x, icon.y)), QColor(160, 0, 160));
    // The base module's pick picture by number; a number without a bitmap loads nothing.
    EXPECT_TRUE(pick->SetIconBmp(5002u, vdbsGetInstance()));
    EXPECT_EQ(row->GetRowIcon(), nullptr);
    EXPECT_FALSE(pick->SetIconBmp(64999u, vdbsGetInstance()));
    EXPECT_FALSE(pick->SetIcon(wide(file("missing.png"))));

    // Called on the row, the button picture goes to its first value object.
    ASSERT_TRUE(row->SetButtonIconBmp(wide(solidPicture(file("button.bmp"), QColor(250, 200, 0)))));
    EXPECT_NE(pick->GetButtonBitmap().GetSafeHandle(), nullptr);
    grid.SetCurSel(row, TRUE, FALSE);
    const CPoint button = pick->GetButtonRect().CenterPoint();
    const QImage shown = picture();
    vdtest::savePicture(shown, QStringLiteral("prop-grid-pictures"));
    EXPECT_EQ(QColor(shown.pixel(button.x, button.y)), QColor(250, 200, 0));
    ASSERT_TRUE(row->SetButtonIcon(wide(file("row.png"))));
    EXPECT_EQ(pick->GetButtonBitmap().GetSafeHandle(), nullptr);
    EXPECT_EQ(QColor(picture().pixel(button.x, button.y)), QColor(160, 0, 160));
}

TEST_F(PictureRowTest, ABareFileNameIsTheProgramsFolder)
{
    wchar_t program[_MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, _MAX_PATH);
    const QString folder = QFileInfo(QString::fromWCharArray(program)).absolutePath();
    const QString name = QStringLiteral("vd-prop-picture-%1.bmp").arg(QCoreApplication::applicationPid());
    solidPicture(QDir(folder).filePath(name), QColor(10, 20, 30));
    auto* row = new CVdUiProp(L"Слой", _variant_t(L"0"));
    // The current folder is elsewhere; the bare name is still found.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    EXPECT_TRUE(row->SetIconBmp(wide(name)));
    QDir::setCurrent(previous);
    QFile::remove(QDir(folder).filePath(name));
    delete row;
}
} // namespace
} // namespace cVdUiPropBitmapTest
