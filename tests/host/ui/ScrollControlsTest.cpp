// Scroll bars, track bars and spin buttons: their ranges and positions, and the scroll
// messages and notices their owner gets.

#include "UiTestSupport.h"

#include "TestPicture.h"
#include "ui/CEdit.h"
#include "ui/CScrollBar.h"
#include "ui/CSliderCtrl.h"
#include "ui/CSpinButtonCtrl.h"

#include <QScrollBar>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace scrollControlsTest
{
namespace
{
// Puts a scroll bar, a track bar and a spin button under one popup window and checks what their
// members return as well as the messages the window gets. ScrollOwner plays the application: it
// records the notices, moves a real scroll bar in reply and can refuse a spin step. The tests
// create their controls as children of the fixture's owner, drive the Qt widgets as a user would,
// then compare positions and recorded notices. gtest builds a new fixture for each test, so the
// records start empty.
class ScrollOwner : public CWnd
{
public:
    // (message, code, position, control)
    std::vector<std::tuple<UINT, UINT, UINT, CWnd*>> scrolls;
    std::vector<std::pair<int, int>> deltas; // (position, delta) asked
    bool refuse = false;
    CScrollBar* lastBar = nullptr;
    bool follow = true; // sets the scroll bar where the user asked

protected:
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar)
    {
        // Track bars come typed as scroll bars too: only a real one is moved.
        CWnd* control = reinterpret_cast<CWnd*>(bar);
        // Recorded before any filtering, so track bar messages and those an unfollowing owner
        // ignores are listed too.
        scrolls.emplace_back(WM_HSCROLL, code, pos, control);
        if (!control || !control->IsKindOf(RUNTIME_CLASS(CScrollBar)))
            return;
        lastBar = static_cast<CScrollBar*>(control);
        bar = lastBar;
        if (follow)
        {
            // Other codes, such as SB_RIGHT, are recorded but move nothing. The sums may leave the
            // range, since the bar clamps: a page left from 6 asks for -4 and ends at 0.
            if (code == SB_LINERIGHT)
                bar->SetScrollPos(bar->GetScrollPos() + 1);
            else if (code == SB_PAGELEFT)
                bar->SetScrollPos(bar->GetScrollPos() - 10);
            else if (code == SB_THUMBTRACK)
                bar->SetScrollPos(static_cast<int>(pos));
        }
    }
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar) { scrolls.emplace_back(WM_VSCROLL, code, pos, reinterpret_cast<CWnd*>(bar)); }
    void OnDeltaPos(NMHDR* header, LRESULT* result)
    {
        auto* info = reinterpret_cast<NMUPDOWN*>(header);
        // Noted before the answer is given, so refused steps are listed as well. A nonzero result
        // forbids the step.
        deltas.emplace_back(info->iPos, info->iDelta);
        *result = refuse ? 1 : 0;
    }
    DECLARE_MESSAGE_MAP()
};

// The notice entry is tied to control ID 30: a spin button created with another ID would never
// reach OnDeltaPos.
BEGIN_MESSAGE_MAP(ScrollOwner, CWnd)
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_NOTIFY(UDN_DELTAPOS, 30, &ScrollOwner::OnDeltaPos)
END_MESSAGE_MAP()

class ScrollTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uitest::startUi();
        // The controls need an existing parent window. A fatal failure here makes gtest skip the
        // test body.
        ASSERT_TRUE(owner.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    }
    ScrollOwner owner;
};

TEST_F(ScrollTest, ScrollBarMovesOnlyWhereItsOwnerSetsIt)
{
    // A local of the test body, so it is destroyed before the owner, which lives in the fixture.
    CScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, 0, 200, 17), &owner, 10));
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = 99;
    info.nPage = 20;
    info.nPos = 95; // beyond the last page: kept at 99 - 20 + 1
    ASSERT_TRUE(bar.SetScrollInfo(&info));
    EXPECT_EQ(bar.GetScrollPos(), 80);
    SCROLLINFO read{};
    ASSERT_TRUE(bar.GetScrollInfo(&read, SIF_ALL));
    EXPECT_EQ(read.nMax, 99);
    EXPECT_EQ(read.nPage, 20u);
    EXPECT_EQ(read.nPos, 80);
    // The setter answers the position it replaces, and leaves the bar at 5 for the steps below.
    EXPECT_EQ(bar.SetScrollPos(5), 80);
    int low = -1, high = -1;
    bar.GetScrollRange(&low, &high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 99);

    auto* widget = qobject_cast<QScrollBar*>(bar.widget());
    widget->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // The step goes by way of OnHScroll: 5 + 1 = 6. The bar's own position and the widget's value
    // have to agree afterwards.
    EXPECT_EQ(bar.GetScrollPos(), 6);
    EXPECT_EQ(widget->value(), 6);
    widget->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(bar.GetScrollPos(), 0);
    EXPECT_EQ(owner.lastBar, &bar);

    // An owner that does not follow leaves the bar where it was.
    owner.follow = false;
    widget->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(bar.GetScrollPos(), 0);
    EXPECT_EQ(widget->value(), 0);
    const std::vector<UINT> expected{SB_LINERIGHT, SB_PAGELEFT, SB_RIGHT};
    std::vector<UINT> codes;
    for (const auto& s : owner.scrolls)
        codes.push_back(std::get<1>(s));
    EXPECT_EQ(codes, expected);

    bar.SetScrollRange(10, 5); // an upside-down range becomes empty
    // The old position 0 lies below the new minimum, so it is raised to 10.
    EXPECT_EQ(bar.GetScrollPos(), 10);
    bar.ShowScrollBar(FALSE);
    EXPECT_FALSE(bar.IsWindowVisible());
}

TEST_F(ScrollTest, TrackBarMovesAndTellsItsOwner)
{
    CSliderCtrl slider;
    ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE | TBS_HORZ, CRect(0, 30, 200, 60), &owner, 20));
    slider.SetRange(0, 50);
    EXPECT_EQ(slider.GetRangeMin(), 0);
    EXPECT_EQ(slider.GetRangeMax(), 50);
    slider.SetPos(70);
    EXPECT_EQ(slider.GetPos(), 50);
    slider.SetPos(10);
    // Both size setters answer the former size, here the one in force before any call.
    EXPECT_EQ(slider.SetLineSize(2), 1);
    EXPECT_EQ(slider.SetPageSize(5), 20);
    EXPECT_EQ(slider.GetLineSize(), 2);
    EXPECT_EQ(slider.GetPageSize(), 5);
    slider.SetTicFreq(10);
    slider.SetRangeMax(40);
    EXPECT_EQ(slider.GetRangeMax(), 40);
    EXPECT_TRUE(owner.scrolls.empty()); // the members tell nobody

    auto* widget = qobject_cast<QSlider*>(slider.widget());
    widget->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // Unlike the scroll bar, the track bar moves without the owner's help: 10 + 2 = 12, then 12 -
    // 5 = 7.
    EXPECT_EQ(slider.GetPos(), 12);
    widget->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(slider.GetPos(), 7);
    // Each action sends its move code and then TB_ENDTRACK, so two actions give four entries. The
    // indexing below relies on that count.
    ASSERT_EQ(owner.scrolls.size(), 4u);
    EXPECT_EQ(owner.scrolls[0], std::make_tuple(static_cast<UINT>(WM_HSCROLL), static_cast<UINT>(TB_LINEDOWN), 12u,
                                                static_cast<CWnd*>(&slider)));
    EXPECT_EQ(std::get<1>(owner.scrolls[1]), static_cast<UINT>(TB_ENDTRACK));
    EXPECT_EQ(std::get<1>(owner.scrolls[2]), static_cast<UINT>(TB_PAGEUP));
    EXPECT_EQ(std::get<2>(owner.scrolls[2]), 7u);
    vdtest::savePicture(owner.widget(), QStringLiteral("track-bar"));
}

TEST_F(ScrollTest, SpinButtonStepsItsBuddyAndAsksItsOwnerFirst)
{
    CEdit buddy;
    ASSERT_TRUE(buddy.Create(WS_CHILD | WS_VISIBLE, CRect(0, 80, 60, 100), &owner, 29));
    CSpinButtonCtrl spin;
    // UDS_SETBUDDYINT makes the button write its position into the buddy's text.
    ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT, CRect(60, 80, 76, 100), &owner, 30));
    int low = 0, high = 0;
    spin.GetRange32(low, high);
    EXPECT_EQ(low, 100); // a new spin button counts down from 100 to 0
    EXPECT_EQ(high, 0);
    spin.SetRange32(1, 3);
    EXPECT_EQ(spin.SetBuddy(&buddy), nullptr);
    EXPECT_EQ(spin.GetBuddy(), &buddy);
    // No position was set before, so the answer is the lower end of the new range.
    EXPECT_EQ(spin.SetPos32(2), 1);
    CString text;
    buddy.GetWindowText(text);
    EXPECT_EQ(text, CString(L"2"));

    // A press on the upper arrow steps up.
    QTest::mouseClick(spin.widget(), Qt::LeftButton, Qt::NoModifier, QPoint(8, 3));
    EXPECT_EQ(spin.GetPos32(), 3);
    buddy.GetWindowText(text);
    EXPECT_EQ(text, CString(L"3"));
    // TRUE means the owner did not refuse, not that the position changed. The owner is asked even
    // at the end of the range, hence the pair {3, 1} below.
    EXPECT_TRUE(spin.Step(+1)); // at the end: stays without UDS_WRAP
    EXPECT_EQ(spin.GetPos32(), 3);
    // Each pair holds the position before the step: 2 for the click, 3 for the step that stayed.
    EXPECT_EQ(owner.deltas, (std::vector<std::pair<int, int>>{{2, 1}, {3, 1}}));
    ASSERT_FALSE(owner.scrolls.empty());
    EXPECT_EQ(owner.scrolls.back(), std::make_tuple(static_cast<UINT>(WM_VSCROLL), static_cast<UINT>(SB_THUMBPOSITION), 3u,
                                                   static_cast<CWnd*>(&spin)));

    owner.refuse = true;
    EXPECT_FALSE(spin.Step(-1));
    EXPECT_EQ(spin.GetPos32(), 3);
    owner.refuse = false;
    // Changed on the living control: the next step already follows the new style.
    spin.ModifyStyle(0, UDS_WRAP);
    EXPECT_TRUE(spin.Step(+1));
    EXPECT_EQ(spin.GetPos32(), 1); // round to the lower end
    // The control is 20 pixels high, so y = 17 falls on the lower arrow. 1 - 1 = 0 is below the
    // range and wraps to 3.
    QTest::mouseClick(spin.widget(), Qt::LeftButton, Qt::NoModifier, QPoint(8, 17));
    EXPECT_EQ(spin.GetPos32(), 3); // the lower arrow wraps to the upper end
    vdtest::savePicture(owner.widget(), QStringLiteral("spin-button"));
}
} // namespace
} // namespace scrollControlsTest
