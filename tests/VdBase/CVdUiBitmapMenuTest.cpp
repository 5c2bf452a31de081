// The bitmap menu: item texts "picture|caption" become owner-drawn items with their pictures,
// submenus keep their entries and get bitmap menus of their own, items are sized from the main
// frame's font and drawn with the image column, the check mark and flat separators.

#include "UiTestSupport.h"

#include "CVdUiBitmapMenu.h"

#include "../support/TestPicture.h"

#include "ed/AcApDocManager.h"
#include "rx/AcRxDynamicLinker.h"
#include "ui/CBitmap.h"
#include "ui/CClientDC.h"
#include "ui/CMDIFrameWnd.h"
#include "ui/SysColors.h"
#include "ui/VdUiResources.h"
#include "ui/WinUser.h"
#include "ui/acedMainFrame.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QWidgetAction>

#include <gtest/gtest.h>

#include <vector>

namespace cVdUiBitmapMenuTest
{
// Opens the protected state for the checks (through member pointers, so that it reaches the
// submenus' objects too).
class TestMenu : public CVdUiBitmapMenu
{
public:
    static CImageList& images(CVdUiBitmapMenu& menu) { return menu.*(&TestMenu::m_ImageList); }
    static CPtrArray& items(CVdUiBitmapMenu& menu) { return menu.*(&TestMenu::m_arItems); }
    static CPtrArray& submenus(CVdUiBitmapMenu& menu) { return menu.*(&TestMenu::m_arSubMenus); }
};

constexpr UINT kMenuId = 4301;
constexpr COLORREF kRed = RGB(220, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 220);
constexpr COLORREF kImageColumn = RGB(229, 228, 232);
constexpr COLORREF kSeparator = RGB(182, 186, 189);

// A 16 x 16 picture: a filled square from (3, 3) to (12, 12) on white, the menus' mask colour.
void registerPicture(UINT id, COLORREF colour)
{
    std::vector<uint32_t> pixels(256, 0xFFFFFFFFu);
    for (int y = 3; y <= 12; ++y)
        for (int x = 3; x <= 12; ++x)
            pixels[static_cast<size_t>(y * 16 + x)] =
                0xFF000000u | (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    ASSERT_TRUE(vdhost::registerImagePixels(nullptr, vdhost::UiResourceKind::Bitmap, id, 16, 16, pixels.data()));
}

void registerMenus()
{
    registerPicture(61101, kRed);
    registerPicture(61102, kBlue);
    vdhost::registerMenu(nullptr, kMenuId,
                         {{0, 0, L"Вид", MF_POPUP},
                          {1, 7101, L"#61101|Красный", 0},
                          {1, 0, nullptr, MF_SEPARATOR},
                          {1, 7102, L"Без картинки", MF_CHECKED},
                          {1, 7103, L"#61999|Нет картинки", 0},
                          {1, 0, L"Ещё", MF_POPUP},
                          {2, 7104, L"#61102|Синий", MF_GRAYED},
                          {2, 7105, L"#61101|Второй красный", 0}});
}

// The average character width of the main frame's font, as the host's text metrics give it.
int averageCharWidth()
{
    CClientDC dc(acedGetAcadFrame());
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(&metrics);
    return metrics.tmAveCharWidth;
}

class BitmapMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uitest::startUi();
        acDocManager->closeAll();
        acDocManager->createDocument();
        ASSERT_TRUE(acrxLoadModule(L"VdBase10.arx", false));
        registerMenus();
        ASSERT_TRUE(loaded.LoadMenu(kMenuId));
        ASSERT_TRUE(menu.Attach(loaded.GetSubMenu(0)->m_hMenu));
        menu.ChangeToOwnerDraw(FALSE);
    }
    void TearDown() override
    {
        vdhost::unloadAllModules();
        acDocManager->closeAll();
    }
    // Declared after the loaded menu, the bitmap menu goes first.
    CMenu loaded;
    CVdUiBitmapMenu menu;
};

TEST_F(BitmapMenuTest, ItemsBecomeOwnerDrawnWithTheirPicturesStatesAndSubmenus)
{
    CMenu* view = loaded.GetSubMenu(0);
    ASSERT_EQ(view->GetMenuItemCount(), 5);
    CMenu* more = view->GetSubMenu(4);
    ASSERT_NE(more, nullptr);
    // Every position is owner-drawn and keeps its kind, state and id; the submenu entry keeps
    // its submenu (two items in the state's high byte).
    const UINT states[] = {MF_OWNERDRAW, MF_OWNERDRAW | MF_SEPARATOR, MF_OWNERDRAW | MF_CHECKED, MF_OWNERDRAW,
                           MF_OWNERDRAW | MF_POPUP | (2u << 8)};
    const UINT ids[] = {7101, 0, 7102, 7103, static_cast<UINT>(-1)};
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(view->GetMenuState(static_cast<UINT>(i), MF_BYPOSITION), states[i]) << i;
        EXPECT_EQ(view->GetMenuItemID(i), ids[i]) << i;
    }
    EXPECT_EQ(view->GetSubMenu(4), more);
    EXPECT_EQ(more->GetMenuState(0, MF_BYPOSITION), static_cast<UINT>(MF_OWNERDRAW | MF_GRAYED));

    // The records: caption, picture index and name; a picture that cannot be loaded adds none.
    struct Record
    {
        const wchar_t* text;
        int image;
        const wchar_t* name;
    };
    const Record expected[] = {{L"Красный", 0, L"#61101"},
                               {L"", -1, L""},
                               {L"Без картинки", -1, L""},
                               {L"Нет картинки", -1, L"#61999"},
                               {L"Ещё", -1, L""}};
    CPtrArray& records = TestMenu::items(menu);
    ASSERT_EQ(records.GetSize(), 5);
    for (int i = 0; i < 5; ++i)
    {
        const auto* record = static_cast<const CVdUiBitmapMenu::CItemData*>(records[i]);
        EXPECT_EQ(record->m_strText, CString(expected[i].text)) << i;
        EXPECT_EQ(record->m_nImage, expected[i].image) << i;
        EXPECT_EQ(record->m_strImage, CString(expected[i].name)) << i;
    }
    EXPECT_EQ(TestMenu::images(menu).GetImageCount(), 1);
    ASSERT_EQ(TestMenu::submenus(menu).GetSize(), 1);
    auto* sub = static_cast<CVdUiBitmapMenu*>(TestMenu::submenus(menu)[0]);
    EXPECT_EQ(sub->m_hMenu, more->m_hMenu);
    EXPECT_EQ(TestMenu::images(*sub).GetImageCount(), 2);
    EXPECT_EQ(static_cast<const CVdUiBitmapMenu::CItemData*>(TestMenu::items(*sub)[1])->m_nImage, 1);

    // Texts and picture names by command, the submenus searched after this menu.
    struct Lookup
    {
        int id;
        const wchar_t* text;
        const wchar_t* image;
    };
    const Lookup lookups[] = {{7101, L"Красный", L"#61101"},
                              {7102, L"Без картинки", L""},
                              {7103, L"Нет картинки", L"#61999"},
                              {7104, L"Синий", L"#61102"},
                              {7105, L"Второй красный", L"#61101"},
                              {7999, L"", L""}};
    for (const Lookup& l : lookups)
    {
        EXPECT_EQ(menu.GetMenuItemString(l.id), CString(l.text)) << l.id;
        EXPECT_EQ(menu.GetMenuItemImage(l.id), CString(l.image)) << l.id;
    }
}

TEST_F(BitmapMenuTest, CheckingAnItemUnchecksTheOthersOfThisMenu)
{
    menu.CheckItem(7101);
    EXPECT_EQ(menu.GetMenuState(7101, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(menu.GetMenuState(7102, MF_BYCOMMAND) & MF_CHECKED, 0u);
    menu.CheckItem(7103);
    EXPECT_EQ(menu.GetMenuState(7101, MF_BYCOMMAND) & MF_CHECKED, 0u);
    EXPECT_EQ(menu.GetMenuState(7103, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    // The separator and the submenu entry are left alone; the state stays owner-drawn.
    EXPECT_EQ(menu.GetMenuState(7103, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED | MF_OWNERDRAW));
    menu.ClearCheck();
    EXPECT_EQ(menu.GetMenuState(7103, MF_BYCOMMAND), static_cast<UINT>(MF_OWNERDRAW));
}

TEST_F(BitmapMenuTest, ItemsAreSizedFromTheFrameFontsAverageCharacterWidth)
{
    const int ave = averageCharWidth();
    ASSERT_GT(ave, 0);
    CPtrArray& records = TestMenu::items(menu);
    struct Case
    {
        int position;
        int characters;
        UINT height;
    };
    // "Красный" 7 characters, the separator none, "Без картинки" 12, "Ещё" 3.
    const Case cases[] = {{0, 7, 22}, {1, 0, 5}, {2, 12, 22}, {4, 3, 22}};
    for (const Case& c : cases)
    {
        MEASUREITEMSTRUCT measure{};
        measure.CtlType = ODT_MENU;
        measure.itemData = reinterpret_cast<ULONG_PTR>(records[c.position]);
        menu.MeasureItem(&measure);
        EXPECT_EQ(measure.itemWidth, static_cast<UINT>(c.characters * ave + 47)) << c.position;
        EXPECT_EQ(measure.itemHeight, c.height) << c.position;
    }
}

TEST_F(BitmapMenuTest, ItemsAreDrawnWithImageColumnPictureCheckMarkAndSeparator)
{
    constexpr int width = 160;
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(nullptr, width, 22 * 3 + 5));
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    dc.SelectObject(&bitmap);
    CPtrArray& records = TestMenu::items(menu);
    // Rows: the red picture selected; the separator; the checked item; the missing picture.
    struct Row
    {
        int position;
        UINT state;
        int top;
        int height;
    };
    const Row rows[] = {{0, ODS_SELECTED, 0, 22}, {1, 0, 22, 5}, {2, ODS_CHECKED, 27, 22}, {3, ODS_GRAYED, 49, 22}};
    for (const Row& r : rows)
    {
        DRAWITEMSTRUCT draw{};
        draw.CtlType = ODT_MENU;
        draw.itemAction = ODA_DRAWENTIRE;
        draw.itemState = r.state;
        draw.hDC = dc.m_hDC;
        draw.rcItem = RECT{0, r.top, width, r.top + r.height};
        draw.itemData = reinterpret_cast<ULONG_PTR>(records[r.position]);
        menu.DrawItem(&draw);
    }
    EXPECT_EQ(TestMenu::images(menu).GetImageCount(), 1); // the check mark was taken out again
    dc.SelectObject(static_cast<CBitmap*>(nullptr));

    QImage picture(width, 71, QImage::Format_RGB32);
    for (int y = 0; y < 71; ++y)
        for (int x = 0; x < width; ++x)
        {
            const COLORREF c = bitmap.GetPixel(x, y);
            picture.setPixel(x, y, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
        }
    vdtest::savePicture(picture, QStringLiteral("bitmap-menu-items"));

    // Selected row: the picture at (2, 2) with its white corners transparent over the image
    // column; the highlight from x = 22 on.
    EXPECT_EQ(bitmap.GetPixel(2 + 3, 2 + 3), kRed);
    EXPECT_EQ(bitmap.GetPixel(2 + 12, 2 + 12), kRed);
    EXPECT_EQ(bitmap.GetPixel(2, 2), kImageColumn);
    EXPECT_EQ(bitmap.GetPixel(21, 20), kImageColumn);
    EXPECT_EQ(bitmap.GetPixel(22, 20), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(bitmap.GetPixel(width - 1, 1), GetSysColor(COLOR_HIGHLIGHT));
    // Separator: one line at row 22 + 5 / 2 = 24 from x = 23 to the right edge.
    EXPECT_EQ(bitmap.GetPixel(21, 24), kImageColumn);
    EXPECT_EQ(bitmap.GetPixel(22, 24), GetSysColor(COLOR_MENU));
    EXPECT_EQ(bitmap.GetPixel(23, 24), kSeparator);
    EXPECT_EQ(bitmap.GetPixel(width - 1, 24), kSeparator);
    EXPECT_EQ(bitmap.GetPixel(40, 23), GetSysColor(COLOR_MENU));
    EXPECT_EQ(bitmap.GetPixel(40, 25), GetSysColor(COLOR_MENU));
    // Checked row: the check mark (black from (4, 7) of the icon) at (23, 27 + 2), beside the
    // image column, which holds no picture.
    EXPECT_EQ(bitmap.GetPixel(23 + 4, 29 + 7), RGB(0, 0, 0));
    EXPECT_EQ(bitmap.GetPixel(23, 29), GetSysColor(COLOR_MENU));
    EXPECT_EQ(bitmap.GetPixel(5, 35), kImageColumn);
    // Grayed text is written in the grey text colour from x = 45 on; nothing of it left of it.
    bool grey = false;
    for (int y = 49; y < 71; ++y)
        for (int x = 45; x < width; ++x)
            grey = grey || bitmap.GetPixel(x, y) == GetSysColor(COLOR_GRAYTEXT);
    EXPECT_TRUE(grey);
    for (int y = 49; y < 71; ++y)
        for (int x = 22; x < 45; ++x)
            ASSERT_EQ(bitmap.GetPixel(x, y), GetSysColor(COLOR_MENU)) << x << "," << y;
}

TEST_F(BitmapMenuTest, ThePopupShowsTheOwnerDrawnItemsAtTheirSizes)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    const int ave = averageCharWidth();
    std::vector<int> heights;
    int width = 0;
    const UINT chosen = static_cast<UINT>(uitest::runWithScript(
        [&] {
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(popup, nullptr);
            for (QAction* action : popup->actions())
                if (auto* item = qobject_cast<QWidgetAction*>(action))
                    heights.push_back(item->defaultWidget()->height());
            width = qobject_cast<QWidgetAction*>(popup->actions().at(2))->defaultWidget()->width();
            popup->setActiveAction(popup->actions().at(0));
            QApplication::processEvents();
            vdtest::savePicture(popup->grab().toImage(), QStringLiteral("bitmap-menu"));
            QTest::keyClick(popup, Qt::Key_Down); // over the separator to the checked item
            QTest::keyClick(popup, Qt::Key_Return);
        },
        [&] { return menu.TrackPopupMenu(TPM_RETURNCMD, 10, 10, &owner); }));
    EXPECT_EQ(chosen, 7102u);
    EXPECT_EQ(heights, std::vector<int>({22, 5, 22, 22, 22}));
    EXPECT_GE(width, 12 * ave + 47);
    owner.DestroyWindow();
}
} // namespace cVdUiBitmapMenuTest
