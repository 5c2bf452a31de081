// The property grid and its rows: number formatting and parsing, value columns, the rows that
// a caller adds under groups, mouse and keyboard input with the owner's notifications, the
// varies text, the point row with its coordinate rows, the colour row and the layers that the
// grid's pickers created.

#include "UiTestSupport.h"

#include "CVdUiProp.h"
#include "CVdUiPropAliasRange.h"
#include "CVdUiPropColor.h"
#include "CVdUiPropInplaceComboBox.h"
#include "CVdUiPropInplaceComboBoxEdit.h"
#include "CVdUiPropInplaceEdit.h"
#include "CVdUiPropLineWeight.h"
#include "CVdUiPropManager.h"
#include "CVdUiPropPoint.h"
#include "CVdUiPropTextStyle.h"

#include "../support/TestPicture.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbLine.h"
#include "db/AcDbTextStyleTable.h"
#include "db/AcDbTextStyleTableRecord.h"
#include "ed/AcApDocManager.h"
#include "rx/AcRxDynamicLinker.h"
#include "ui/CBrush.h"
#include "ui/CComboBox.h"
#include "ui/CDC.h"
#include "ui/CToolTipCtrl.h"
#include "ui/SysColors.h"
#include "ui/UiWindowPicture.h"
#include "ui/VdUiResources.h"
#include "ui/acedColorDialog.h"
#include "ui/WinCursor.h"
#include "ui/WinUser.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace cVdUiPropManagerTest
{
namespace
{
// The owner window: records the grid's notifications (message, lParam).
class GridSink : public CWnd
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message >= WM_USER + 105 && message <= WM_USER + 111)
            reports.emplace_back(message - WM_USER, reinterpret_cast<CVdUiProp*>(lParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
    int count(UINT offset) const
    {
        int n = 0;
        for (const auto& report : reports)
            n += report.first == offset;
        return n;
    }
    std::vector<std::pair<UINT, CVdUiProp*>> reports;
};

class TestGrid : public CVdUiPropManager
{
public:
    using CVdUiPropManager::ReposProperties;
    int HorizontalPosition() const { return m_nHScrollPos; }
    int HorizontalOverflow() const { return m_nHOverflow; }
    CToolTipCtrl& Tips() { return m_wndToolTip; }
    CRect TrackLine() const { return m_rectTrackHeader; }
    BOOL EndEditItem(BOOL save) override
    {
        ++endEdits;
        return CVdUiPropManager::EndEditItem(save);
    }
    int endEdits = 0;
};

std::string utf8(const wchar_t* text)
{
    return QString::fromWCharArray(text).toStdString();
}

QColor qColor(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

class PropGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uitest::startUi();
        acDocManager->closeAll();
        acDocManager->createDocument();
        ASSERT_TRUE(acrxLoadModule(L"VdBase10.arx", false));
        ASSERT_TRUE(owner.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 420, 320), nullptr, 0));
    }
    void TearDown() override
    {
        grid.DestroyWindow();
        owner.DestroyWindow();
        vdhost::unloadAllModules();
        acDocManager->closeAll();
    }
    // A grid of `columns` value columns with two groups: "Общие" with a double row "Длина"
    // (1.5), a yes/no row "Видимость" (true) and a colour row "Цвет"; "Прочие" with an
    // integer row "Число" (7).
    void build(int columns)
    {
        ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &owner, 77, columns));
        general = new CVdUiProp(L"Общие", &grid, 1);
        length = new CVdUiProp(L"Длина", _variant_t(1.5), L"Длина участка", 10);
        visible = new CVdUiProp(L"Видимость", _variant_t(true), nullptr, 11);
        colour = new CVdUiPropColor(L"Цвет", static_cast<DWORD>(RGB(10, 20, 30)), 1, nullptr, 12);
        ASSERT_EQ(general->AddSubItem(length), 1);
        ASSERT_EQ(general->AddSubItem(visible), 1);
        ASSERT_EQ(general->AddSubItem(colour), 1);
        other = new CVdUiProp(L"Прочие", &grid, 2);
        number = new CVdUiProp(L"Число", _variant_t(static_cast<LONG>(7)), nullptr, 13);
        ASSERT_EQ(other->AddSubItem(number), 1);
        ASSERT_EQ(grid.AddProperty(general), 0);
        ASSERT_EQ(grid.AddProperty(other), 1);
        general->Expand(TRUE);
        other->Expand(TRUE);
        uitest::pumpEvents();
    }
    QImage picture()
    {
        uitest::pumpEvents();
        return grid.widget()->grab().toImage();
    }
    CPoint centre(const CVdUiProp* object) const { return object->GetRect().CenterPoint(); }

    GridSink owner;
    TestGrid grid;
    CVdUiProp* general = nullptr;
    CVdUiProp* length = nullptr;
    CVdUiProp* visible = nullptr;
    CVdUiPropColor* colour = nullptr;
    CVdUiProp* other = nullptr;
    CVdUiProp* number = nullptr;
};

TEST_F(PropGridTest, DoublesFormatWithTheirPrecision)
{
    build(2);
    struct Case
    {
        double value;
        int precision;
        bool constant;
        const wchar_t* text;
    };
    const Case cases[] = {
        {1.5, 3, false, L"1.5"},    {2.0, 3, false, L"2"},      {0.1234, 3, false, L"0.123"},
        {-2.5, 3, false, L"-2.5"},  {10.0, 0, false, L"10"},    {1.5, 3, true, L"1.500"},
        {-0.0001, 3, false, L"0"},  {-0.0001, 3, true, L"0.000"}, {-0.4, 0, false, L"0"},
        {1234.5678, 2, false, L"1234.57"},
    };
    for (const Case& c : cases)
    {
        grid.SetConstPrecision(c.constant, false);
        EXPECT_EQ(length->vduiDblToStrPrecision(c.value, c.precision), CString(c.text))
            << c.value << " precision " << c.precision << (c.constant ? " constant" : "");
    }
    // -20 takes the row's precision, else the grid's.
    grid.SetConstPrecision(false, false);
    grid.SetPrecision(3);
    EXPECT_EQ(length->FormatProperty(), CString(L"1.5"));
    length->SetPrecision(1);
    length->SetValue(_variant_t(2.26));
    EXPECT_EQ(length->FormatProperty(), CString(L"2.3"));
    // A double or yes/no value outside a grid, and a date in one, show the error text.
    CVdUiProp detached(L"x", _variant_t(2.5));
    EXPECT_EQ(detached.FormatProperty(), CString(L"*** error ***"));
    CVdUiProp* dated = new CVdUiProp(L"d", _variant_t(1.0, VT_DATE));
    ASSERT_EQ(other->AddSubItem(dated, TRUE), 1);
    EXPECT_EQ(dated->FormatProperty(), CString(L"*** error ***"));
}

TEST_F(PropGridTest, TypedTextIsParsedIntoTheValue)
{
    build(2);
    struct Parse
    {
        const wchar_t* text;
        int result;
        double value;
    };
    // 32-bit integer: decimal, hexadecimal, octal, a number with trailing text, no number.
    const Parse integers[] = {{L"0x10", 1, 16}, {L"12abc", 1, 12}, {L"abc", 0, 12}, {L"010", 1, 8}, {L"  -3", 1, -3}};
    for (const Parse& p : integers)
    {
        ASSERT_EQ(number->OnEdit(nullptr), 1);
        ASSERT_NE(number->GetInplaceEdit(), nullptr);
        number->GetInplaceEdit()->SetWindowText(p.text);
        owner.reports.clear();
        EXPECT_EQ(number->OnUpdateValue(), p.result) << utf8(p.text);
        EXPECT_EQ(static_cast<LONG>(number->GetValue(0)), static_cast<LONG>(p.value)) << utf8(p.text);
        EXPECT_EQ(owner.count(105), p.result) << utf8(p.text);
        number->OnEndEdit();
    }
    const Parse doubles[] = {{L"2.25", 1, 2.25}, {L"abc", 0, 2.25}, {L"1e2", 1, 100.0}, {L"100", 0, 100.0}};
    for (const Parse& p : doubles)
    {
        ASSERT_EQ(length->OnEdit(nullptr), 1);
        length->GetInplaceEdit()->SetWindowText(p.text);
        EXPECT_EQ(length->OnUpdateValue(), p.result) << utf8(p.text);
        EXPECT_DOUBLE_EQ(static_cast<double>(length->GetValue(0)), p.value);
        length->OnEndEdit();
    }
    // Enter takes the typed text and ends the editing; the grid then closes with an edit
    // still open on another row (TearDown), which goes with it.
    grid.SetCurSel(number, FALSE, TRUE);
    ASSERT_NE(number->GetInplaceEdit(), nullptr);
    number->GetInplaceEdit()->SetWindowText(L"5");
    MSG enter{};
    enter.hwnd = grid.GetSafeHwnd();
    enter.message = WM_KEYDOWN;
    enter.wParam = VK_RETURN;
    EXPECT_TRUE(grid.PreTranslateMessage(&enter));
    EXPECT_FALSE(number->IsInPlaceEditing());
    EXPECT_EQ(static_cast<LONG>(number->GetValue(0)), 5);
    // A range keeps numbers outside it out.
    number->SetRange(0, 20, FALSE);
    number->OnEdit(nullptr);
    number->GetInplaceEdit()->SetWindowText(L"25");
    EXPECT_EQ(number->OnUpdateValue(), 0);
    EXPECT_EQ(static_cast<LONG>(number->GetValue(0)), 5);
    number->OnEndEdit();
    // A value of another type is ignored.
    number->SetValue(_variant_t(L"text"));
    EXPECT_EQ(number->GetValue(0).vt, VT_I4);
    ASSERT_EQ(length->OnEdit(nullptr), 1);
    ASSERT_NE(length->GetInplaceEdit(), nullptr);
}

TEST_F(PropGridTest, NumbersNoRowCanHoldAreRefusedLikeNumbersOutOfRange)
{
    build(1);
    auto* small = new CVdUiProp(L"Малое", _variant_t(static_cast<short>(3)), nullptr, 14);
    auto* single = new CVdUiProp(L"Одинарное", _variant_t(2.5f), nullptr, 15);
    ASSERT_EQ(other->AddSubItem(small), 1);
    ASSERT_EQ(other->AddSubItem(single), 1);
    length->SetRange(0, 20, FALSE);
    number->SetRange(0, 100, FALSE);
    uitest::pumpEvents();
    struct Refused
    {
        CVdUiProp* row;
        const wchar_t* text;
    };
    const Refused cases[] = {
        {length, L"nan"},         {length, L"NAN"},     {length, L"inf"},        {length, L"-infinity"},
        {number, L"4294967301"},  {number, L"0x100000005"}, {number, L"-4294967291"}, {number, L"99999999999999999999"},
        {small, L"70000"},        {small, L"-32769"},   {single, L"1e39"},       {single, L"nan"},
    };
    for (const Refused& c : cases)
    {
        CVdUiProp* row = c.row;
        SCOPED_TRACE(utf8(c.text));
        const _variant_t before = row->GetValue(0);
        const CString shown = row->FormatProperty();
        ASSERT_EQ(row->OnEdit(nullptr), 1);
        row->GetInplaceEdit()->SetWindowText(c.text);
        owner.reports.clear();
        EXPECT_EQ(row->OnUpdateValue(), 0);
        EXPECT_TRUE(row->GetValue(0) == before);
        EXPECT_EQ(owner.count(105), 0);
        row->OnEndEdit();
        EXPECT_EQ(row->FormatProperty(), shown);
    }
    // The grid keeps showing the values it had.
    vdtest::savePicture(picture(), QStringLiteral("prop-grid-refused-numbers"));
    // The limits of each type are still taken where no range stands in the way.
    const Refused taken[] = {{small, L"32767"}, {small, L"-32768"}, {single, L"3.4e38"}};
    for (const Refused& c : taken)
    {
        CVdUiProp* row = c.row;
        SCOPED_TRACE(utf8(c.text));
        ASSERT_EQ(row->OnEdit(nullptr), 1);
        row->GetInplaceEdit()->SetWindowText(c.text);
        EXPECT_EQ(row->OnUpdateValue(), 1);
        row->OnEndEdit();
    }
    EXPECT_EQ(small->GetValue(0).iVal, -32768);
    number->ResetRange();
    ASSERT_EQ(number->OnEdit(nullptr), 1);
    number->GetInplaceEdit()->SetWindowText(L"-2147483648");
    EXPECT_EQ(number->OnUpdateValue(), 1);
    number->OnEndEdit();
    EXPECT_EQ(static_cast<LONG>(number->GetValue(0)), INT32_MIN);
}

TEST_F(PropGridTest, DoubleClickTogglesYesNoAndTellsTheOwner)
{
    build(2);
    EXPECT_EQ(visible->FormatProperty(), CString(L"Да"));
    EXPECT_FALSE(visible->IsAllowEdit());
    EXPECT_TRUE(visible->HasButton());
    const CPoint at = centre(visible);
    grid.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(at.x, at.y));
    owner.reports.clear();
    grid.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(at.x, at.y));
    EXPECT_FALSE(static_cast<bool>(visible->GetValue(0)));
    EXPECT_EQ(visible->FormatProperty(), CString(L"Нет"));
    ASSERT_EQ(owner.count(105), 1);
    EXPECT_EQ(owner.reports.back().second, visible);
    // A varies yes/no becomes true.
    visible->SetVaries(TRUE);
    grid.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(at.x, at.y));
    EXPECT_TRUE(static_cast<bool>(visible->GetValue(0)));
    EXPECT_FALSE(visible->IsVaries());
    // The space key toggles the selected value too.
    ASSERT_EQ(grid.GetCurSel(), visible);
    grid.SendMessage(WM_CHAR, L' ', 0);
    EXPECT_FALSE(static_cast<bool>(visible->GetValue(0)));
}

TEST_F(PropGridTest, VariesValuesShowTheVariesText)
{
    build(2);
    CVdUiProp* row = length->GetParent();
    CVdUiProp* second = row->GetSubValue(1);
    ASSERT_NE(second, nullptr);
    second->SetValue(_variant_t(4.0));
    const QImage before = picture();
    second->SetVaries(TRUE);
    EXPECT_EQ(second->FormatProperty(), CString(L"*Различные*"));
    EXPECT_EQ(length->FormatProperty(), CString(L"1.5")); // each cell on its own
    grid.Invalidate();
    const QImage after = picture();
    vdtest::savePicture(after, QStringLiteral("prop-grid-varies"));
    // Only the varying cell looks different.
    const CRect cell = second->GetRect();
    bool cellChanged = false, otherChanged = false;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                (cell.PtInRect(CPoint(x, y)) ? cellChanged : otherChanged) = true;
    EXPECT_TRUE(cellChanged);
    EXPECT_FALSE(otherChanged);
    // Any value written clears the mark.
    second->SetValue(_variant_t(5.0));
    EXPECT_FALSE(second->IsVaries());
    EXPECT_EQ(second->FormatProperty(), CString(L"5"));
}

TEST_F(PropGridTest, KeyboardNavigationSelectsRows)
{
    build(2);
    CVdUiProp* lengthRow = length->GetParent();
    CVdUiProp* colourRow = colour->GetParent();
    CVdUiProp* numberRow = number->GetParent();
    EXPECT_EQ(grid.GetCurSel(), nullptr);
    struct Step
    {
        UINT key;
        CVdUiProp* selected;
    };
    const Step steps[] = {
        {VK_DOWN, general},     // no selection: the first row
        {VK_DOWN, lengthRow},   // the row below
        {VK_RIGHT, visible->GetParent()},
        {VK_UP, lengthRow},
        {VK_LEFT, general},
        {VK_END, numberRow},    // the last row, followed down through the expanded group
        {VK_UP, other},
        {VK_UP, colourRow},
        {VK_HOME, general},
        {VK_SUBTRACT, general}, // collapses the group
        {VK_DOWN, other},       // its rows are hidden now
        {VK_ADD, other},
    };
    for (const Step& step : steps)
    {
        grid.SendMessage(WM_KEYDOWN, step.key, 0);
        CVdUiProp* selection = grid.GetCurSel();
        // A row with value objects answers with its first one.
        CVdUiProp* expected = step.selected->GetSubValuesCount() > 0 ? step.selected->GetSubValue(0) : step.selected;
        EXPECT_EQ(selection, expected) << "key " << step.key;
    }
    EXPECT_FALSE(general->IsExpanded());
    EXPECT_TRUE(other->IsExpanded());
    // Selecting a row with value objects tells the owner (WM_USER + 111).
    owner.reports.clear();
    grid.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    ASSERT_EQ(owner.count(111), 1);
    EXPECT_EQ(owner.reports.back().second, numberRow);
}

TEST_F(PropGridTest, ValueColumnsAreInsertedAndDeleted)
{
    build(2);
    EXPECT_EQ(grid.GetRowsCount(), 2);
    grid.InsertRowAt(99, 80, L"Третий");
    ASSERT_EQ(grid.GetRowsCount(), 3);
    EXPECT_EQ(grid.GetPropertyColumnWidth(3), 80);
    EXPECT_EQ(grid.GetHeaderCtrl().GetItemCount(), 4);
    CVdUiProp* lengthRow = length->GetParent();
    ASSERT_EQ(lengthRow->GetSubValuesCount(), 3);
    EXPECT_EQ(CString(static_cast<_bstr_t>(lengthRow->GetValue(2))), CString(L"New Row"));
    ASSERT_EQ(general->GetSubValuesCount(), 3);
    EXPECT_EQ(CString(static_cast<_bstr_t>(general->GetValue(2))), CString(L""));
    // Deleting the first column deletes its values (the caller's objects among them) and its
    // width: the third column's width moves left.
    lengthRow->GetSubValue(1)->SetValue(_variant_t(9.0));
    length = nullptr;
    grid.DeleteRow(0);
    EXPECT_EQ(grid.GetRowsCount(), 2);
    EXPECT_EQ(grid.GetPropertyColumnWidth(2), 80);
    EXPECT_EQ(grid.GetPropertyColumnWidth(3), -1);
    EXPECT_EQ(grid.GetHeaderCtrl().GetItemCount(), 3);
    ASSERT_EQ(lengthRow->GetSubValuesCount(), 2);
    EXPECT_DOUBLE_EQ(static_cast<double>(lengthRow->GetValue(0)), 9.0);
    // Out of range: ignored.
    grid.DeleteRow(2);
    grid.DeleteRow(-1);
    EXPECT_EQ(grid.GetRowsCount(), 2);
    // SetRows grows and shrinks every row.
    grid.SetRows(4);
    EXPECT_EQ(lengthRow->GetSubValuesCount(), 4);
    EXPECT_EQ(grid.GetPropertyColumnWidth(4), 70);
    grid.SetRows(1);
    EXPECT_EQ(lengthRow->GetSubValuesCount(), 1);
}

TEST_F(PropGridTest, GridSettingsWithoutWhatTheyNeedChangeNothing)
{
    // The value-column count starts at one before any window exists; rows added to a grid
    // without a window go with the grid (the leak checker of the sanitizer build sees any
    // that stay).
    {
        CVdUiPropManager fresh;
        EXPECT_EQ(fresh.GetRowsCount(), 1);
        auto* group = new CVdUiProp(L"Группа", &fresh, 0);
        ASSERT_EQ(group->AddSubItem(new CVdUiProp(L"Имя", _variant_t(L"a"))), 1);
        EXPECT_EQ(fresh.AddProperty(group), 0);
        EXPECT_EQ(group->GetSubValuesCount(), 1);
    }
    // A grid without value columns takes no header captions.
    ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &owner, 77, 0));
    grid.EnableHeaderCtrl(TRUE, L"Имя", L"Значение");
    EXPECT_FALSE(grid.IsHeaderCtrl());
    // The description height stays 0 while its area is off.
    grid.SetDescriptionHeight(50);
    EXPECT_EQ(grid.GetDescriptionHeight(), 0);
    grid.EnableDescriptionArea(TRUE);
    EXPECT_EQ(grid.GetDescriptionHeight(), 75);
    grid.SetDescriptionHeight(60);
    EXPECT_EQ(grid.GetDescriptionHeight(), 60);
    grid.EnableDescriptionArea(FALSE);
    grid.SetDescriptionHeight(40);
    EXPECT_EQ(grid.GetDescriptionHeight(), 0);
}

TEST_F(PropGridTest, GroupedAndAlphabeticModes)
{
    build(2);
    grid.EnableHeaderCtrl(TRUE, L"Свойство", L"Объект 1");
    grid.SetRowName(2, L"Объект 2");
    grid.EnableDescriptionArea(TRUE);
    grid.SetCurSel(length->GetParent(), TRUE, FALSE);
    const QImage grouped = picture();
    vdtest::savePicture(grouped, QStringLiteral("prop-grid-grouped"));
    // AutoCAD look: a group row's band below its 5-pixel strip has the line colour.
    const CRect band = general->GetRect();
    EXPECT_EQ(grouped.pixelColor(band.left + 30, band.bottom - 2).rgb() & 0xFFFFFF,
              qColor(grid.GetLineColor()).rgb() & 0xFFFFFF);
    // An enabled cell is filled with the button-highlight colour.
    const CRect cell = number->GetRect();
    EXPECT_EQ(grouped.pixelColor(cell.right - 3, cell.top + 3), qColor(GetSysColor(COLOR_BTNHIGHLIGHT)));

    // Alphabetic with the list style: the groups' rows in insertion order.
    grid.SetAlphabeticMode(TRUE);
    std::vector<CString> names;
    POSITION pos = grid.GetDisplayList().GetHeadPosition();
    while (pos)
        names.push_back(grid.GetDisplayList().GetNext(pos)->GetName());
    EXPECT_EQ(names, (std::vector<CString>{L"Длина", L"Видимость", L"Цвет", L"Число"}));
    EXPECT_EQ(grid.GetCurSel(), nullptr);
    // Without the list style: in name order.
    grid.SetListStyle(FALSE);
    names.clear();
    pos = grid.GetDisplayList().GetHeadPosition();
    while (pos)
        names.push_back(grid.GetDisplayList().GetNext(pos)->GetName());
    EXPECT_EQ(names, (std::vector<CString>{L"Видимость", L"Длина", L"Цвет", L"Число"}));
    const QImage flat = picture();
    vdtest::savePicture(flat, QStringLiteral("prop-grid-alphabetic"));
    // Group rows are not drawn: the first row is a value row at the top.
    EXPECT_EQ(grid.HitTest(centre(visible->GetParent())), visible->GetParent());
    EXPECT_TRUE(general->GetRect().IsRectEmpty());

    // Leaving alphabetic mode switches the list style off.
    grid.SetAlphabeticMode(FALSE);
    EXPECT_FALSE(grid.IsListStyle());
    // RemoveAll in alphabetic mode leaves nothing to draw or hit.
    grid.SetAlphabeticMode(TRUE);
    grid.RemoveAll();
    EXPECT_TRUE(grid.GetDisplayList().IsEmpty());
    EXPECT_EQ(grid.GetPropertyCount(), 0);
    EXPECT_EQ(grid.HitTest(CPoint(100, 40)), nullptr);
    picture();
}

TEST_F(PropGridTest, RowsAreAddedOnceAndFoundByTheirData)
{
    build(2);
    // The caller's object is the first value of the grid's row; setters reach the row.
    CVdUiProp* lengthRow = length->GetParent();
    EXPECT_EQ(lengthRow->GetSubValue(0), length);
    length->SetName(L"Длина, м");
    EXPECT_EQ(lengthRow->GetName(), CString(L"Длина, м"));
    length->SetData(42);
    EXPECT_EQ(grid.FindItemByData(42), length);
    EXPECT_EQ(grid.FindItemByData(999), nullptr);
    // Refusals.
    CVdUiProp plain(L"p", _variant_t(1.0));
    EXPECT_EQ(length->AddSubItem(&plain), 0); // not a group
    EXPECT_EQ(general->AddSubItem(length), 0); // already in the grid
    EXPECT_EQ(grid.AddProperty(general), -1);
    // A point row is refused by a grid that scrolls its columns.
    CVdUiPropPoint point(1, 2, 3, L"Точка", nullptr, L"X", L"Y", L"Z");
    EXPECT_EQ(general->AddSubItem(&point), 0);
    // Options: a text already listed is refused; one option has no current index.
    CVdUiProp* kind = new CVdUiProp(L"Вид", _variant_t(L"А"));
    ASSERT_EQ(other->AddSubItem(kind, TRUE), 1);
    EXPECT_EQ(kind->AddOption(L"А"), 1);
    EXPECT_EQ(kind->GetCurOption(), -1);
    EXPECT_EQ(kind->AddOption(L"Б"), 1);
    EXPECT_EQ(kind->AddOption(L"А"), 0);
    EXPECT_EQ(kind->GetOptionsCount(), 2);
    EXPECT_EQ(kind->GetCurOption(), 0);
    kind->SetCurOption(1);
    EXPECT_EQ(kind->FormatProperty(), CString(L"Б"));
}

class PointGridTest : public PropGridTest
{
protected:
    void buildPoint()
    {
        ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &owner, 78, 1));
        general = new CVdUiProp(L"Положение", &grid, 1);
        point = new CVdUiPropPoint(1.0, 2.5, -3.0, L"Точка", L"Точка вставки", L"X", L"Y", L"Z", 20);
        ASSERT_EQ(general->AddSubItem(point), 1);
        ASSERT_EQ(grid.AddProperty(general), 0);
        general->Expand(TRUE);
        grid.SetPrecision(3);
    }
    CVdUiPropPoint* point = nullptr;
};

TEST_F(PointGridTest, PointShowsItsCoordinatesAndKeepsTheCallersHandle)
{
    buildPoint();
    CVdUiProp* row = point->GetParent();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetSubValue(0), point);
    EXPECT_EQ(row->GetSubValuesCount(), 1);
    EXPECT_EQ(point->FormatProperty(), CString(L"1, 2.5, -3"));
    EXPECT_FALSE(row->IsEnabled());
    // Opening inserts X, Y and Z right after the point; closing removes exactly them.
    EXPECT_EQ(general->GetSubPropsCount(), 1);
    row->OnClickPointEx();
    ASSERT_EQ(general->GetSubPropsCount(), 4);
    EXPECT_EQ(general->GetSubProp(1)->GetName(), CString(L"X"));
    EXPECT_EQ(general->GetSubProp(3)->GetName(), CString(L"Z"));
    grid.SetCurSel(row, TRUE, FALSE);
    const QImage open = picture();
    vdtest::savePicture(open, QStringLiteral("prop-grid-point-open"));
    // The selected point's button shows the pick picture: black outline and white arrow head.
    const CRect button = point->GetButtonRect();
    ASSERT_FALSE(button.IsRectEmpty());
    int black = 0, white = 0;
    for (int y = button.top; y < button.bottom; ++y)
        for (int x = button.left; x < button.right; ++x)
        {
            const QColor c = open.pixelColor(x, y);
            black += c == QColor(0, 0, 0);
            white += c == QColor(255, 255, 255);
        }
    EXPECT_GT(black, 10);
    EXPECT_GT(white, 5);
    // A coordinate changes the point.
    general->GetFirstVal(1)->SetValue(_variant_t(9.0));
    EXPECT_EQ(point->FormatProperty(), CString(L"9, 2.5, -3"));
    double x = 0, y = 0, z = 0;
    point->GetPoint(x, y, z);
    EXPECT_DOUBLE_EQ(x, 9.0);
    // SetPoint through the handle writes the coordinate rows.
    point->SetPoint(4.0, 5.0, 6.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(general->GetFirstVal(3)->GetValue(0)), 6.0);
    EXPECT_EQ(point->GetSubPoint(2), general->GetFirstVal(3));
    row->OnClickPointEx();
    EXPECT_EQ(general->GetSubPropsCount(), 1);
    // Without Z: two coordinates, and only X and Y open.
    point->SetThird(0);
    EXPECT_EQ(point->FormatProperty(), CString(L"4, 5"));
    row->OnClickPointEx();
    EXPECT_EQ(general->GetSubPropsCount(), 3);
    // The grid is destroyed with the coordinates open: each row goes once (the sanitizer
    // build catches a second delete); TearDown destroys it.
}

TEST_F(PointGridTest, PointCellIsReadOnly)
{
    buildPoint();
    ASSERT_EQ(point->OnEdit(nullptr), 1);
    CWnd* edit = point->GetInplaceEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->GetStyle() & ES_READONLY);
    edit->SetWindowText(L"7, 8, 9");
    owner.reports.clear();
    EXPECT_EQ(point->OnUpdateValue(), 0);
    double x = 0, y = 0, z = 0;
    point->GetPoint(x, y, z);
    EXPECT_EQ(std::vector<double>({x, y, z}), std::vector<double>({1.0, 2.5, -3.0}));
    EXPECT_EQ(owner.count(105), 0);
    point->OnEndEdit();
    // Its button asks the owner to pick (WM_USER + 108 with the point).
    point->OnClickButton(CPoint(-1, -1));
    ASSERT_EQ(owner.count(108), 1);
    EXPECT_EQ(owner.reports.back().second, point);
}

TEST(PropPointAlone, HiddenCoordinateRowsGoWithThePoint)
{
    // Never added to a grid: its coordinate rows are in no list and go with it (the leak
    // checker of the sanitizer build sees any that stay).
    auto* point = new CVdUiPropPoint(1, 2, 3, L"P", nullptr, L"X", L"Y", L"Z");
    ASSERT_NE(point->GetSubPoint(0), nullptr);
    EXPECT_DOUBLE_EQ(static_cast<double>(point->GetSubPoint(0)->GetValue(0)), 1.0);
    delete point;
}

TEST_F(PropGridTest, ColourRowNamesItsColour)
{
    build(2);
    EXPECT_EQ(colour->GetColor(), static_cast<DWORD>(RGB(10, 20, 30)));
    const LONG before = static_cast<LONG>(colour->GetValue(0));
    colour->SetColor(static_cast<DWORD>(RGB(40, 50, 60)));
    EXPECT_EQ(colour->FormatProperty(), CString(L"40,50,60"));
    EXPECT_EQ(static_cast<LONG>(colour->GetValue(0)), before); // the base value stays
    AcCmColor byLayer;
    EXPECT_EQ(CVdUiPropColor::AcadToRGB(byLayer), 16777215u);
    AcCmColor white;
    white.setColorIndex(7);
    EXPECT_EQ(CVdUiPropColor::AcadToRGB(white), static_cast<DWORD>(acedGetRGB(7)));
    // The swatch shows the colour.
    const QImage shown = picture();
    const CRect cell = colour->GetRect();
    EXPECT_EQ(shown.pixelColor(cell.left + 3 + cell.Height() / 2, cell.CenterPoint().y), QColor(40, 50, 60));
    // Typing a colour: only a change of the RGB tells the owner; an empty text changes nothing.
    struct Typed
    {
        const wchar_t* text;
        int notified;
    };
    const Typed typed[] = {{L"40,50,60", 0}, {L"1,2,3", 1}, {L"", 0}};
    for (const Typed& t : typed)
    {
        colour->OnEdit(nullptr);
        colour->GetInplaceEdit()->SetWindowText(t.text);
        owner.reports.clear();
        EXPECT_EQ(colour->OnUpdateValue(), 1);
        EXPECT_EQ(owner.count(105), t.notified) << utf8(t.text);
        colour->OnEndEdit();
    }
    EXPECT_EQ(colour->GetColor(), static_cast<DWORD>(RGB(1, 2, 3)));
}

TEST_F(PropGridTest, AliasRangeNamesAndStepsItsValues)
{
    build(2);
    auto* mode = new CVdUiPropAliasRange(L"Режим", 2, 1, 5, nullptr, 30);
    mode->AppendRangeString(2, L"Средний");
    mode->AppendRangeString(5, L"Полный");
    mode->AppendRangeString(2, L"Другой"); // a key already named keeps its first alias
    ASSERT_EQ(other->AddSubItem(mode, TRUE), 1);
    EXPECT_EQ(mode->FormatProperty(), CString(L"Средний"));
    EXPECT_EQ(mode->GetRangeMode(), 1);
    // The spin: right steps up, left down, wrapping at both ends.
    struct Spin
    {
        int right;
        const wchar_t* shown;
    };
    const Spin spins[] = {{1, L"3"}, {1, L"4"}, {1, L"Полный"}, {1, L"1"}, {0, L"Полный"}, {0, L"4"}};
    for (const Spin& spin : spins)
    {
        mode->m_bRightHalf = spin.right;
        mode->OnClickButton(CPoint(-1, -1));
        EXPECT_EQ(mode->FormatProperty(), CString(spin.shown)) << utf8(spin.shown);
    }
    // A double click off the button steps up (past the upper bound to the lower) and tells
    // the owner.
    owner.reports.clear();
    EXPECT_EQ(mode->OnDblClick(CPoint(-1, -1)), 1);
    EXPECT_EQ(mode->FormatProperty(), CString(L"Полный"));
    EXPECT_EQ(mode->OnDblClick(CPoint(-1, -1)), 1);
    EXPECT_EQ(static_cast<LONG>(mode->GetValue(0)), 1);
    EXPECT_EQ(owner.count(105), 2);
}

TEST_F(PropGridTest, LineWeightRowShowsTheWeight)
{
    build(2);
    struct Case
    {
        AcDb::LineWeight weight;
        const wchar_t* text;
    };
    const Case cases[] = {{AcDb::kLnWtByLwDefault, L"Обычный"},
                          {AcDb::kLnWtByBlock, L"ПоБлоку"},
                          {AcDb::kLnWtByLayer, L"ПоСлою"},
                          {AcDb::kLnWt025, L"0.25 мм"},
                          {AcDb::kLnWt005, L"0.05 мм"},
                          {AcDb::kLnWt211, L"2.11 мм"}};
    auto* weight = new CVdUiPropLineWeight(L"Вес", AcDb::kLnWt025, 1, nullptr, 31);
    ASSERT_EQ(other->AddSubItem(weight, TRUE), 1);
    EXPECT_FALSE(weight->IsAllowEdit());
    for (const Case& c : cases)
    {
        weight->GetParent()->SetVaries(FALSE);
        weight->SetLineWeight(c.weight);
        EXPECT_EQ(weight->FormatProperty(), CString(c.text)) << utf8(c.text);
        EXPECT_EQ(weight->GetLineWeight(), c.weight);
    }
    weight->SetVaries(TRUE);
    EXPECT_EQ(weight->FormatProperty(), CString(L"*Различные*"));
    weight->SetLineWeight(AcDb::kLnWt005);
    EXPECT_FALSE(weight->IsVaries());
}

TEST_F(PropGridTest, TextStyleRowFindsItsStyleByNameAndId)
{
    build(1);
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    ASSERT_NE(db, nullptr);
    AcDbTextStyleTable* table = nullptr;
    ASSERT_EQ(db->getSymbolTable(table, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbTextStyleTableRecord;
    record->setName(L"Чертёжный");
    AcDbObjectId styleId;
    ASSERT_EQ(table->add(styleId, record), Acad::eOk);
    record->close();
    table->close();
    // By name: the id of that name; by id: its name; an unknown name: a null id.
    CVdUiPropTextStyle byName(L"Стиль", CString(L"Чертёжный"));
    EXPECT_EQ(byName.GetTextStyle(), styleId);
    CVdUiPropTextStyle byId(L"Стиль", styleId);
    EXPECT_EQ(byId.GetTextStyleName(), CString(L"Чертёжный"));
    byId.SetTextStyle(CString(L"Нет такого"));
    EXPECT_TRUE(byId.GetTextStyle().isNull());
    EXPECT_EQ(byId.GetTextStyleName(), CString(L"Нет такого"));
    // A row with a null id copies with the name "error style"; in the grid it shows its name.
    auto* row = new CVdUiPropTextStyle(L"Стиль", AcDbObjectId(), nullptr, 40);
    EXPECT_EQ(row->GetTextStyleName(), CString(L"error style"));
    row->SetTextStyle(styleId);
    ASSERT_EQ(other->AddSubItem(row, TRUE), 1);
    EXPECT_EQ(row->FormatProperty(), CString(L"Чертёжный"));
    EXPECT_EQ(row->GetParent()->GetType(), VdUiPropTextStyleType);
    EXPECT_FALSE(row->IsAllowEdit());
}

AcDbObjectId addLayer(AcDbDatabase* db, const ACHAR* name)
{
    AcDbLayerTable* table = nullptr;
    EXPECT_EQ(db->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    auto* layer = new AcDbLayerTableRecord;
    layer->setName(name);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, layer), Acad::eOk);
    layer->close();
    table->close();
    return id;
}

TEST_F(PropGridTest, ResetCreatedErasesOnlyUnusedRecords)
{
    build(1);
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    ASSERT_NE(db, nullptr);
    const AcDbObjectId unused = addLayer(db, L"Пустой");
    const AcDbObjectId used = addLayer(db, L"Занятый");
    {
        AcDbBlockTableRecord* space = nullptr;
        ASSERT_EQ(acdbOpenObject(space, db->currentSpaceId(), AcDb::kForWrite), Acad::eOk);
        auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
        line->setLayer(used);
        ASSERT_EQ(space->appendAcDbEntity(line), Acad::eOk);
        line->close();
        space->close();
    }
    grid.AppendLayer(unused);
    grid.AppendLayer(used);
    EXPECT_EQ(grid.GetCreatedLayers().length(), 2);
    grid.ResetCreated(true, false, true);
    EXPECT_EQ(grid.GetCreatedLayers().length(), 0);
    EXPECT_TRUE(unused.isErased());
    EXPECT_FALSE(used.isErased());
    // Without erase the lists are only emptied.
    const AcDbObjectId kept = addLayer(db, L"Новый");
    grid.AppendLayer(kept);
    grid.ResetCreated(true, true, false);
    EXPECT_EQ(grid.GetCreatedLayers().length(), 0);
    EXPECT_FALSE(kept.isErased());
}

// A press at a point of the grid, as the mouse gives it.
void pressAt(CWnd& grid, CPoint at, UINT message = WM_LBUTTONDOWN)
{
    grid.SendMessage(message, 0, MAKELPARAM(at.x, at.y));
}

// Moves the cursor over a point of the grid's client area.
void cursorAt(CWnd& grid, CPoint at)
{
    grid.ClientToScreen(&at);
    SetCursorPos(at.x, at.y);
}

TEST_F(PropGridTest, InPlaceComboListsTheChoicesAndCommitsTheOneTaken)
{
    build(2);
    // A yes/no value cannot be typed: a press on its cell opens a list of the two labels.
    pressAt(grid, centre(visible));
    auto* combo = static_cast<CComboBox*>(visible->GetInplaceCombo());
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(visible->GetInplaceEdit(), nullptr);
    ASSERT_EQ(combo->GetCount(), 2);
    CString entry;
    combo->GetLBText(1, entry);
    EXPECT_EQ(entry, CString(L"Нет"));
    // The button drops the list with the value shown chosen (the press selects the row again,
    // which opens a fresh editor).
    pressAt(grid, visible->GetButtonRect().CenterPoint());
    combo = static_cast<CComboBox*>(visible->GetInplaceCombo());
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->GetDroppedState());
    EXPECT_EQ(combo->GetCurSel(), 0);
    EXPECT_TRUE(visible->IsPressed());
    vdtest::savePicture(picture(), QStringLiteral("prop-grid-combo-dropped"));
    // Choosing in the list commits the value and tells the owner.
    owner.reports.clear();
    auto* box = qobject_cast<QComboBox*>(combo->widget());
    ASSERT_NE(box, nullptr);
    QTest::keyClick(box->view(), Qt::Key_Down);
    QTest::keyClick(box->view(), Qt::Key_Return);
    uitest::pumpEvents();
    EXPECT_FALSE(static_cast<bool>(visible->GetValue(0)));
    ASSERT_EQ(owner.count(105), 1);
    EXPECT_EQ(owner.reports.back().second, visible);
    EXPECT_FALSE(visible->IsPressed()); // the list closed
    // Ending the edit closes the box; the labels were the list's only while it was open.
    EXPECT_TRUE(grid.EndEditItem(TRUE));
    EXPECT_EQ(visible->GetInplaceCombo(), nullptr);
    EXPECT_EQ(visible->GetOptionsCount(), 0);
    uitest::pumpEvents();

    // A ranged list holds the integers of its range, at most ten thousand of them.
    number->SetRange(0, 20000, TRUE);
    pressAt(grid, centre(number));
    combo = static_cast<CComboBox*>(number->GetInplaceCombo());
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->GetCount(), 10000);
    combo->GetLBText(9999, entry);
    EXPECT_EQ(entry, CString(L"9999"));
    // Typing still works beside the list; the edit stays over the box.
    ASSERT_NE(number->GetInplaceEdit(), nullptr);
    EXPECT_EQ(static_cast<CVdUiPropInplaceEdit*>(number->GetInplaceEdit())->GetAssociatedEditorWnd(), combo);
    // Enter with the list dropped takes the entry chosen in it.
    pressAt(grid, number->GetButtonRect().CenterPoint());
    combo = static_cast<CComboBox*>(number->GetInplaceCombo());
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(combo->GetDroppedState());
    combo->SetCurSel(12);
    MSG enter{};
    enter.hwnd = number->GetInplaceEdit()->GetSafeHwnd();
    enter.message = WM_KEYDOWN;
    enter.wParam = VK_RETURN;
    EXPECT_TRUE(grid.PreTranslateMessage(&enter));
    EXPECT_EQ(static_cast<LONG>(number->GetValue(0)), 12);
    EXPECT_EQ(number->GetInplaceCombo(), nullptr);
}

TEST_F(PropGridTest, AltDownRunsTheButtonOfTheEditedValue)
{
    build(2);
    CVdUiProp* file = new CVdUiProp(L"Файл", _variant_t(L"трасса.txt"), nullptr, 14);
    file->EnableButton();
    ASSERT_EQ(other->AddSubItem(file, TRUE), 1);
    pressAt(grid, centre(file));
    CWnd* edit = file->GetInplaceEdit();
    ASSERT_NE(edit, nullptr);
    owner.reports.clear();
    QTest::keyClick(edit->widget(), Qt::Key_Down, Qt::AltModifier);
    ASSERT_EQ(owner.count(108), 1); // the push button asks the owner for its action
    EXPECT_EQ(owner.reports.back().second, file);
    // Down alone is the edit's.
    QTest::keyClick(edit->widget(), Qt::Key_Down);
    EXPECT_EQ(owner.count(108), 1);
}

TEST_F(PropGridTest, ColumnAndDescriptionEdgesAreDraggedWithTheMouse)
{
    build(2);
    const int rh = grid.GetRowHeight();
    const int y = centre(length).y;
    // The right edge of the first value column: 70 + 70 pixels from the list's left.
    const int edge = grid.GetListRect().left + 140;
    const QImage before = picture();
    pressAt(grid, CPoint(edge + 1, y));
    EXPECT_EQ(CWnd::GetCapture(), &grid);
    grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(edge + 30, y));
    const QImage dragging = picture();
    vdtest::savePicture(dragging, QStringLiteral("prop-grid-column-drag"));
    // The track line is the inverse of what lies beneath it.
    const QRgb under = before.pixel(edge + 30, y);
    EXPECT_EQ(dragging.pixel(edge + 30, y) & 0xFFFFFF, ~under & 0xFFFFFF);
    pressAt(grid, CPoint(edge + 30, y), WM_LBUTTONUP);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_EQ(grid.GetPropertyColumnWidth(1), 100);
    EXPECT_EQ(picture(), picture()); // no line left behind
    EXPECT_EQ(length->GetRect().Width(), 100);
    // The name column keeps room for its icon and a few pixels.
    const int nameEdge = grid.GetListRect().left + 70;
    pressAt(grid, CPoint(nameEdge, y));
    pressAt(grid, CPoint(2, y), WM_LBUTTONUP);
    EXPECT_EQ(grid.GetPropertyColumnWidth(0), rh + 5);
    // Cancelling a drag applies nothing.
    pressAt(grid, CPoint(grid.GetListRect().left + rh + 5, y));
    grid.SendMessage(WM_CANCELMODE);
    pressAt(grid, CPoint(300, y), WM_LBUTTONUP);
    EXPECT_EQ(grid.GetPropertyColumnWidth(0), rh + 5);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);

    // The description area's top edge.
    grid.EnableDescriptionArea(TRUE);
    CRect client;
    grid.GetClientRect(&client);
    ASSERT_EQ(grid.GetDescriptionHeight(), client.Height() / 4);
    const int hbar = grid.HorizontalOverflow() > 0 ? GetSystemMetrics(SM_CXHSCROLL) : 0;
    const int top = grid.GetListRect().bottom + hbar + 4;
    pressAt(grid, CPoint(100, top + 1));
    grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100, 150));
    vdtest::savePicture(picture(), QStringLiteral("prop-grid-description-drag"));
    pressAt(grid, CPoint(100, 150), WM_LBUTTONUP);
    EXPECT_EQ(grid.GetDescriptionHeight(), client.Height() - 150 + 2);
    // Resizing keeps the fraction.
    grid.MoveWindow(0, 0, 400, 600);
    EXPECT_EQ(grid.GetDescriptionHeight(), static_cast<int>(600 * (client.Height() - 148) / double(client.Height())));
}

TEST_F(PropGridTest, OneColumnGridKeepsTheNameColumnWithinBounds)
{
    build(1);
    const int rh = grid.GetRowHeight();
    CRect client;
    grid.GetClientRect(&client);
    EXPECT_EQ(grid.GetPropertyColumnWidth(0), client.Width() / 2);
    const int y = centre(length).y;
    const int edge = grid.GetListRect().left + grid.GetPropertyColumnWidth(0);
    // Only the name column's edge can be dragged, and not past two rows' height from a side.
    pressAt(grid, CPoint(edge, y));
    pressAt(grid, CPoint(3, y), WM_LBUTTONUP);
    EXPECT_EQ(grid.GetPropertyColumnWidth(0), 2 * rh);
    EXPECT_EQ(grid.GetPropertyColumnWidth(1), grid.GetListRect().Width() - 2 * rh - 1);
    pressAt(grid, CPoint(grid.GetListRect().left + 2 * rh, y));
    pressAt(grid, CPoint(client.right - 1, y), WM_LBUTTONUP);
    EXPECT_EQ(grid.GetPropertyColumnWidth(0), grid.GetListRect().Width() - 2 * rh);
    // Resizing keeps the name column's share of the width.
    const double share = double(grid.GetPropertyColumnWidth(0)) / client.Width();
    grid.MoveWindow(0, 0, 200, 300);
    EXPECT_EQ(grid.GetPropertyColumnWidth(0), static_cast<int>(200 * share));
}

// One mouse event on the grid's header, at x of its row of headings.
void headerMouseAt(CVdUiPropManager& grid, QEvent::Type type, int x)
{
    QWidget* view = qobject_cast<QAbstractItemView*>(grid.GetHeaderCtrl().widget())->viewport();
    const QPointF at(x, 5);
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, view->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(view, &event);
}

// Dragging a divider of the header: the track line follows the width held to the column's
// limits, and the release takes the width.
TEST_F(PropGridTest, HeaderDividerDragsResizeTheColumns)
{
    build(2);
    grid.EnableHeaderCtrl(TRUE, L"Свойство", L"Объект 1");
    const int rh = grid.GetRowHeight();
    const CRect list = grid.GetListRect();
    // The header's first item is the name column (70) and 2 pixels, the second item 70.
    headerMouseAt(grid, QEvent::MouseButtonPress, 142);
    headerMouseAt(grid, QEvent::MouseMove, 172);
    // The header stands one pixel right of the list: its 172 is the grid's 173.
    EXPECT_EQ(grid.TrackLine(), CRect(173, list.top, 174, list.bottom));
    vdtest::savePicture(picture(), QStringLiteral("prop-grid-header-drag"));
    headerMouseAt(grid, QEvent::MouseButtonRelease, 172);
    EXPECT_TRUE(grid.TrackLine().IsRectEmpty());
    EXPECT_EQ(grid.GetPropertyColumnWidth(1), 100);
    EXPECT_EQ(length->GetRect().Width(), 100);
    EXPECT_EQ(grid.GetPropertyColumnWidth(0), 70);

    // The name column's item is held to the row height and 5 (the column is 2 less).
    headerMouseAt(grid, QEvent::MouseButtonPress, 72);
    headerMouseAt(grid, QEvent::MouseMove, 10);
    EXPECT_EQ(grid.TrackLine().left, rh + 5 + 1);
    headerMouseAt(grid, QEvent::MouseButtonRelease, 10);
    EXPECT_EQ(grid.GetPropertyColumnWidth(0), rh + 3);
    EXPECT_EQ(grid.GetPropertyColumnWidth(1), 100);
    // A value column is at least 5 wide.
    const int edge = rh + 5 + 100;
    headerMouseAt(grid, QEvent::MouseButtonPress, edge);
    headerMouseAt(grid, QEvent::MouseMove, edge - 150);
    headerMouseAt(grid, QEvent::MouseButtonRelease, edge - 150);
    EXPECT_EQ(grid.GetPropertyColumnWidth(1), 5);
    vdtest::savePicture(picture(), QStringLiteral("prop-grid-header-dragged"));
}

// In a one-column grid the name column's item stays 2 x row height from either side.
TEST_F(PropGridTest, HeaderDragInAOneColumnGridKeepsTheNameColumnWithinBounds)
{
    build(1);
    grid.EnableHeaderCtrl(TRUE, L"Свойство", L"Значение");
    const int rh = grid.GetRowHeight();
    const int width = grid.GetListRect().Width();
    const int edge = grid.GetPropertyColumnWidth(0) + 2;
    headerMouseAt(grid, QEvent::MouseButtonPress, edge);
    headerMouseAt(grid, QEvent::MouseMove, 3);
    EXPECT_EQ(grid.TrackLine().left, 2 * rh + 1);
    headerMouseAt(grid, QEvent::MouseButtonRelease, 3);
    EXPECT_EQ(grid.GetPropertyColumnWidth(0), 2 * rh);
    EXPECT_EQ(grid.GetPropertyColumnWidth(1), width - 2 * rh - 1);
    headerMouseAt(grid, QEvent::MouseButtonPress, 2 * rh + 2);
    headerMouseAt(grid, QEvent::MouseMove, 1000);
    EXPECT_EQ(grid.TrackLine().left, width - 2 * rh + 1);
    headerMouseAt(grid, QEvent::MouseButtonRelease, 1000);
    EXPECT_EQ(grid.GetPropertyColumnWidth(0), width - 2 * rh - 2);
    // Resizing keeps the share the drag gave.
    CRect client;
    grid.GetClientRect(&client);
    const double share = double(grid.GetPropertyColumnWidth(0)) / client.Width();
    grid.MoveWindow(0, 0, 300, 300);
    EXPECT_EQ(grid.GetPropertyColumnWidth(0), static_cast<int>(300 * share));
}

// The in-place edit of a value that cannot be changed shows on the window colour; an editable
// value's edit keeps its own colours.
TEST_F(PropGridTest, InPlaceEditOfAFixedValueShowsOnTheWindowColour)
{
    build(2);
    const auto answerFor = [this](CWnd* edit, UINT message, CDC& dc) {
        return reinterpret_cast<HBRUSH>(
            grid.SendMessage(message, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), reinterpret_cast<LPARAM>(edit->GetSafeHwnd())));
    };
    pressAt(grid, centre(number));
    CWnd* edit = number->GetInplaceEdit();
    ASSERT_NE(edit, nullptr);
    CDC dc;
    dc.SetBkColor(RGB(1, 2, 3));
    EXPECT_EQ(answerFor(edit, WM_CTLCOLOREDIT, dc), nullptr);
    EXPECT_EQ(dc.GetBkColor(), static_cast<COLORREF>(RGB(1, 2, 3)));
    EXPECT_TRUE(grid.EndEditItem(TRUE));
    uitest::pumpEvents();

    // A disabled row opens a read-only edit, which asks as a static.
    length->Enable(FALSE);
    grid.SetCurSel(length, FALSE, TRUE);
    edit = length->GetInplaceEdit();
    ASSERT_NE(edit, nullptr);
    const HBRUSH brush = answerFor(edit, WM_CTLCOLORSTATIC, dc);
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(CBrush::FromHandle(brush)->m_color, GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(dc.GetBkColor(), GetSysColor(COLOR_WINDOW));
    // Another window of the grid is not the selection's edit.
    EXPECT_EQ(answerFor(&grid.GetHeaderCtrl(), WM_CTLCOLORSTATIC, dc), nullptr);
    // The edit paints with what it was answered.
    const QImage shown = edit->widget()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(shown.width() - 4, shown.height() / 2), qColor(GetSysColor(COLOR_WINDOW)));
    vdtest::savePicture(picture(), QStringLiteral("prop-grid-fixed-value-edit"));
}

// With WS_BORDER the grid's frame is two pixels wide (the default pixel and its own), drawn as a
// sunken edge; without it there is no frame.
TEST_F(PropGridTest, BorderedGridHasASunkenFrameTwoPixelsWide)
{
    ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 410, 310), &owner, 77, 2));
    general = new CVdUiProp(L"Общие", &grid, 1);
    ASSERT_EQ(general->AddSubItem(new CVdUiProp(L"Длина", _variant_t(1.5), nullptr, 10)), 1);
    ASSERT_EQ(grid.AddProperty(general), 0);
    general->Expand(TRUE);
    CRect client, window;
    grid.GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 396, 296));
    grid.GetWindowRect(&window);
    owner.ScreenToClient(&window);
    EXPECT_EQ(window, CRect(10, 10, 410, 310));
    EXPECT_EQ(grid.GetListRect().Width(), 396);

    const QImage framed = vdhost::windowPicture(&grid);
    ASSERT_EQ(framed.size(), QSize(400, 300));
    vdtest::savePicture(framed, QStringLiteral("prop-grid-border"));
    const struct
    {
        int x, y, colour;
    } probes[] = {{10, 0, COLOR_BTNSHADOW},   {10, 1, COLOR_3DDKSHADOW}, {10, 299, COLOR_BTNHIGHLIGHT},
                  {10, 298, COLOR_3DLIGHT},  {0, 150, COLOR_BTNSHADOW}, {399, 150, COLOR_BTNHIGHLIGHT}};
    for (const auto& p : probes)
        EXPECT_EQ(framed.pixelColor(p.x, p.y), qColor(GetSysColor(p.colour))) << p.x << "," << p.y;
    // The owner shows it round the grid.
    uitest::pumpEvents();
    const QImage shown = owner.widget()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(20, 10), qColor(GetSysColor(COLOR_BTNSHADOW)));
    EXPECT_EQ(shown.pixelColor(20, 11), qColor(GetSysColor(COLOR_3DDKSHADOW)));

    // Without the style: no frame.
    grid.DestroyWindow();
    ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 410, 310), &owner, 77, 2));
    grid.GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 400, 300));
    EXPECT_EQ(vdhost::windowPicture(&grid).size(), QSize(400, 300));
}

TEST_F(PropGridTest, HorizontalScrollMovesTheCellsAndTheHeader)
{
    build(2);
    grid.EnableHeaderCtrl(TRUE, L"Свойство", L"Объект 1");
    grid.SetColumnWidth(1, 300);
    grid.SetColumnWidth(2, 300);
    const int overflow = grid.HorizontalOverflow();
    ASSERT_GT(overflow, 20);
    const int left = length->GetRect().left;
    struct Step
    {
        UINT code;
        UINT position;
        int expected;
    };
    const Step steps[] = {
        {SB_LINERIGHT, 0, 4}, {SB_PAGERIGHT, 0, 14}, {SB_LINELEFT, 0, 10}, {SB_PAGELEFT, 0, 0},
        {SB_LINELEFT, 0, 0},  {SB_RIGHT, 0, overflow}, {SB_THUMBTRACK, 7, 7}, {SB_ENDSCROLL, 0, 7},
        {SB_THUMBPOSITION, 99999, overflow}, {SB_LEFT, 0, 0}, {SB_THUMBPOSITION, 25, 25},
    };
    for (const Step& step : steps)
    {
        grid.SendMessage(WM_HSCROLL, MAKEWPARAM(step.code, step.position), 0);
        EXPECT_EQ(grid.HorizontalPosition(), step.expected) << step.code;
        EXPECT_EQ(length->GetRect().left, left - step.expected) << step.code;
    }
    CRect header;
    grid.GetHeaderCtrl().GetWindowRect(&header);
    grid.ScreenToClient(&header);
    EXPECT_EQ(header.left, 1 - 25);
    vdtest::savePicture(picture(), QStringLiteral("prop-grid-hscroll"));
}

TEST_F(PropGridTest, CursorShowsTheEdgesAndTheTextOfTheEditedValue)
{
    build(2);
    const auto cursorOver = [this](CPoint at) {
        cursorAt(grid, at);
        SetCursor(nullptr);
        grid.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(grid.GetSafeHwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return GetCursor();
    };
    const int y = centre(length).y;
    EXPECT_EQ(cursorOver(CPoint(grid.GetListRect().left + 140, y)), LoadCursorW(nullptr, MAKEINTRESOURCEW(AFX_IDC_HSPLITBAR)));
    pressAt(grid, centre(length));
    ASSERT_NE(length->GetInplaceEdit(), nullptr);
    EXPECT_EQ(cursorOver(centre(length)), LoadCursorW(nullptr, IDC_IBEAM));
    EXPECT_NE(cursorOver(CPoint(20, y)), LoadCursorW(nullptr, IDC_IBEAM)); // the name
    grid.EnableDescriptionArea(TRUE);
    EXPECT_EQ(cursorOver(CPoint(100, grid.GetListRect().bottom + 4)), LoadCursorW(nullptr, MAKEINTRESOURCEW(AFX_IDC_VSPLITBAR)));
}

TEST_F(PropGridTest, TooltipsAndCopyTellTheWholeText)
{
    build(2);
    const CString longName = L"Длина участка трассы от начала до первой вершины угла";
    length->SetName(longName);
    picture(); // painting finds what does not fit
    const auto relayedTip = [this](CPoint at) {
        cursorAt(grid, at);
        MSG move{};
        move.hwnd = grid.GetSafeHwnd();
        move.message = WM_MOUSEMOVE;
        move.lParam = MAKELPARAM(at.x, at.y);
        grid.PreTranslateMessage(&move);
        return grid.Tips().GetShownText();
    };
    const int y = centre(length).y;
    EXPECT_EQ(relayedTip(CPoint(40, y)), longName);
    EXPECT_TRUE(relayedTip(centre(length)).IsEmpty()); // 1.5 fits
    EXPECT_TRUE(relayedTip(CPoint(40, centre(number).y)).IsEmpty());
    length->SetValue(_variant_t(123456789.125));
    picture();
    EXPECT_EQ(relayedTip(centre(length)), CString(L"123456789.125"));

    // The context menu copies the name or the value under the cursor.
    const auto copied = [this](CPoint at) {
        QApplication::clipboard()->clear();
        cursorAt(grid, at);
        CPoint screen = at;
        grid.ClientToScreen(&screen);
        uitest::runWithScript(
            [] {
                auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!popup)
                    return;
                popup->setActiveAction(popup->actions().value(0));
                QTest::keyClick(popup, Qt::Key_Return);
            },
            [&] { return grid.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(grid.GetSafeHwnd()), MAKELPARAM(screen.x, screen.y)); });
        return QApplication::clipboard()->text();
    };
    EXPECT_EQ(copied(CPoint(40, y)), QString::fromWCharArray(longName));
    EXPECT_EQ(copied(centre(number)), QStringLiteral("7"));
    EXPECT_TRUE(copied(CPoint(200, 290)).isEmpty()); // no row: no menu
}

// A tip in the grid's font, broken into lines no wider than half the list, where the tooltip
// control put it.
TEST_F(PropGridTest, TipsAreHalfTheListWideInTheGridsFont)
{
    build(2);
    const CString longName = L"Длина участка трассы от начала до первой вершины угла, измеренная по оси";
    length->SetName(longName);
    picture(); // painting finds what does not fit
    const CPoint at(40, centre(length).y);
    cursorAt(grid, at);
    MSG move{};
    move.hwnd = grid.GetSafeHwnd();
    move.message = WM_MOUSEMOVE;
    move.lParam = MAKELPARAM(at.x, at.y);
    grid.PreTranslateMessage(&move);
    CToolTipCtrl& tips = grid.Tips();
    ASSERT_EQ(tips.GetShownText(), longName);
    ASSERT_TRUE(tips.IsWindowVisible());
    const int half = grid.GetListRect().Width() / 2;
    EXPECT_EQ(tips.GetMaxTipWidth(), half);
    EXPECT_EQ(tips.SendMessage(WM_GETFONT), grid.SendMessage(WM_GETFONT));
    CRect tip;
    tips.GetWindowRect(&tip);
    EXPECT_LE(tip.Width(), half);
    EXPECT_GT(tip.Height(), 2 * grid.GetRowHeight()); // three lines at least
    // Brought to the top, neither moved nor sized: where the control places a tip.
    CPoint mouse = at;
    grid.ClientToScreen(&mouse);
    EXPECT_EQ(tip.TopLeft(), CPoint(mouse.x, mouse.y + 20));
    vdtest::savePicture(tips.widget(), QStringLiteral("prop-grid-tooltip"));
}

// The edit part of an editable in-place box passes the focus it loses on to its box, which ends
// the grid's editing unless the focus went to the box's own edit part.
TEST_F(PropGridTest, InPlaceComboEditPartPassesItsFocusLossToTheBox)
{
    build(2);
    CVdUiPropInplaceComboBox box;
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(10, 10, 200, 200), &grid, 3));
    CWnd* part = box.GetWindow(GW_CHILD);
    ASSERT_NE(part, nullptr);
    EXPECT_TRUE(part->IsKindOf(RUNTIME_CLASS(CVdUiPropInplaceComboBoxEdit)));
    const int before = grid.endEdits;
    part->SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(box.GetSafeHwnd()));
    EXPECT_EQ(grid.endEdits, before); // to its own box
    part->SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(grid.GetHeaderCtrl().GetSafeHwnd()));
    EXPECT_EQ(grid.endEdits, before + 1);
    part->SendMessage(WM_KILLFOCUS, 0);
    EXPECT_EQ(grid.endEdits, before + 2);
    box.SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(part->GetSafeHwnd()));
    EXPECT_EQ(grid.endEdits, before + 2); // the box to its own edit part
    box.SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(grid.GetSafeHwnd()));
    EXPECT_EQ(grid.endEdits, before + 3);
    // The box's edit window is its own again once the box goes.
    box.DestroyWindow();
    EXPECT_EQ(part->GetSafeHwnd(), nullptr);

    // A drop-down list has no edit part.
    CVdUiPropInplaceComboBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 40, 200, 200), &grid, 4));
    EXPECT_EQ(list.GetWindow(GW_CHILD), nullptr);
    list.DestroyWindow();
}

TEST_F(PropGridTest, ColourChosenOutsideGoesToTheSelectedColourRow)
{
    build(2);
    grid.SetCurSel(colour->GetParent(), FALSE, FALSE);
    owner.reports.clear();
    grid.UpdateColor(RGB(200, 100, 50));
    EXPECT_EQ(colour->GetColor(), static_cast<DWORD>(RGB(200, 100, 50)));
    EXPECT_EQ(owner.count(105), 1);
    grid.UpdateColor(RGB(200, 100, 50)); // the same colour: no news
    EXPECT_EQ(owner.count(105), 1);
    grid.SetCurSel(length->GetParent(), FALSE, FALSE);
    grid.UpdateColor(RGB(1, 2, 3)); // not a colour row
    EXPECT_EQ(colour->GetColor(), static_cast<DWORD>(RGB(200, 100, 50)));
}

TEST(PropGridNames, LayerNamesWithReservedCharactersAreInvalid)
{
    const std::pair<const wchar_t*, BOOL> cases[] = {
        {L"Стены 1-й этаж", TRUE}, {L"a,b", FALSE}, {L"a`b", FALSE}, {L"a<b", FALSE}, {L"a|b", FALSE},
        {L"a=b", FALSE},          {L"a\\b", FALSE}, {L"ok_name", TRUE},
    };
    for (const auto& [name, valid] : cases)
        EXPECT_EQ(CVdUiPropManager::IsLayerNameValid(name), valid) << utf8(name);
}
} // namespace
} // namespace cVdUiPropManagerTest
