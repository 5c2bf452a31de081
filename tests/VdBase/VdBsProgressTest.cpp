// The progress window: it comes up over a disabled parent, moves its bar at multiples of the
// step (a two-hundredth of the range, so that short ranges move too), takes the user's cancel
// through the queue it drains, and gives the parent back when the operation ends.

#include "UiTestSupport.h"

#include "VdBsProgress.h"

#include "../support/TestPicture.h"

#include "ed/AcApDocManager.h"
#include "rx/AcRxDynamicLinker.h"
#include "ui/CProgressCtrl.h"
#include "ui/VdUiResources.h"
#include "win/WinHost.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace vdBsProgressTest
{
namespace
{
constexpr UINT kOwnTemplate = 7331;

// Shows the dialog the progress keeps, which outlives its window.
class VdBsProgressProbe : public VdBsProgress
{
public:
    CProgressCtrl& bar() { return m_dlgProgress.m_ctrlProgress; }
};

class ProgressTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uitest::startUi();
        acDocManager->closeAll();
        acDocManager->createDocument();
        ASSERT_TRUE(acrxLoadModule(L"VdBase10.arx", false));
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    }
    void TearDown() override
    {
        parent.DestroyWindow();
        uitest::pumpEvents();
        vdhost::unloadAllModules();
        acDocManager->closeAll();
    }
    static CProgressCtrl* bar(VdBsProgress& progress) { return &static_cast<VdBsProgressProbe&>(progress).bar(); }
    static int position(VdBsProgress& progress) { return bar(progress)->GetPos(); }
    static CString text(VdBsProgress& progress)
    {
        CString value;
        progress.GetWnd()->GetDlgItemText(2033, value);
        return value;
    }
    // The positions of 0..count that SetOperationProgress puts on the bar.
    static std::vector<int> movesOver(VdBsProgress& progress, int count)
    {
        std::vector<int> moves;
        int lower = 0;
        int upper = 0;
        bar(progress)->GetRange(lower, upper);
        for (int pos = 0; pos <= count; ++pos)
        {
            bar(progress)->SetPos(pos == lower ? upper : lower);
            progress.SetOperationProgress(pos);
            if (position(progress) == pos)
                moves.push_back(pos);
        }
        return moves;
    }
    CWnd parent;
};

TEST_F(ProgressTest, WindowComesUpOverADisabledParentAndGivesItBackOnCompletion)
{
    VdBsProgressProbe progress;
    progress.Init(0, &parent, L"Разбор номеров", L"Чтение списка");
    CWnd* window = progress.GetWnd();
    ASSERT_NE(window->m_hWnd, nullptr);
    EXPECT_TRUE(window->IsWindowVisible());
    EXPECT_FALSE(parent.IsWindowEnabled());
    CString caption;
    window->GetWindowText(caption);
    EXPECT_EQ(caption, CString(L"Разбор номеров"));
    EXPECT_EQ(text(progress), CString(L"Чтение списка"));
    CString cancel;
    window->GetDlgItemText(IDCANCEL, cancel);
    EXPECT_EQ(cancel, CString(L"Прервать"));

    // A second Init while active makes no second window.
    const HWND first = window->m_hWnd;
    progress.Init(0, &parent, L"Другое", L"Другое");
    EXPECT_EQ(progress.GetWnd()->m_hWnd, first);
    window->GetWindowText(caption);
    EXPECT_EQ(caption, CString(L"Разбор номеров"));

    progress.StartOperation(0, 60);
    progress.SetOperationText(L"Строка 30 из 60");
    progress.SetOperationProgress(30);
    EXPECT_EQ(text(progress), CString(L"Строка 30 из 60"));
    EXPECT_EQ(position(progress), 30);
    progress.SetOperationTitle(L"Разбор номеров: 50%");
    window->GetWindowText(caption);
    EXPECT_EQ(caption, CString(L"Разбор номеров: 50%"));
    auto* qtBar = window->widget()->findChild<QProgressBar*>();
    ASSERT_NE(qtBar, nullptr);
    EXPECT_EQ(qtBar->value(), 30);
    vdtest::savePicture(window->widget(), QStringLiteral("progress-window"));

    progress.CompleteOperation();
    EXPECT_EQ(position(progress), 60);
    EXPECT_EQ(progress.GetWnd()->m_hWnd, nullptr);
    EXPECT_TRUE(parent.IsWindowEnabled());
    EXPECT_EQ(progress.IsCanceled(), 0);
    // Inactive: reports do nothing.
    progress.SetOperationText(L"после");
    progress.StartOperation(0, 10);
}

TEST_F(ProgressTest, ShortRangesMoveTheBarAndLongOnesEveryTwoHundredth)
{
    VdBsProgressProbe progress;
    progress.Init(0, nullptr, L"Прогресс", L"");
    // 0..100: every position moves the bar.
    progress.StartOperation(0, 100);
    std::vector<int> all(101);
    for (int i = 0; i <= 100; ++i)
        all[static_cast<size_t>(i)] = i;
    EXPECT_EQ(movesOver(progress, 100), all);
    int lower = 0;
    int upper = 0;
    bar(progress)->GetRange(lower, upper);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 100);

    // 0..1000: a step of 5.
    progress.StartOperation(0, 1000);
    const std::vector<int> moves = movesOver(progress, 20);
    EXPECT_EQ(moves, (std::vector<int>{0, 5, 10, 15, 20}));
    progress.SetOperationProgress(999);
    EXPECT_NE(position(progress), 999);
    progress.SetOperationProgress(995);
    EXPECT_EQ(position(progress), 995);

    // A step set before StartOperation is replaced; equal bounds keep range and step.
    progress.SetStep(7);
    progress.StartOperation(0, 10);
    EXPECT_EQ(movesOver(progress, 3), (std::vector<int>{0, 1, 2, 3}));
    progress.SetStep(7);
    progress.StartOperation(5, 5);
    bar(progress)->GetRange(lower, upper);
    EXPECT_EQ(upper, 10);
    EXPECT_EQ(movesOver(progress, 10), (std::vector<int>{0, 7}));
    // A step below 1 is taken as 1 (no division by zero).
    progress.SetStep(0);
    EXPECT_EQ(movesOver(progress, 2), (std::vector<int>{0, 1, 2}));
    // Huge ranges do not overflow.
    progress.StartOperation(-2000000000, 2000000000);
    progress.SetOperationProgress(20000000);
    EXPECT_EQ(position(progress), 20000000);
    progress.SetOperationProgress(20000001);
    EXPECT_EQ(position(progress), 20000000);
    progress.CompleteOperation();
}

TEST_F(ProgressTest, CancelButtonReachesTheCallerThroughThePolledQueue)
{
    VdBsProgressProbe progress;
    progress.Init(0, &parent, L"Прогресс", L"Работа");
    progress.StartOperation(0, 1000);
    EXPECT_EQ(progress.IsCanceled(), 0);
    // The click is queued; the caller's next poll drains the queue and sees it.
    CWnd* window = progress.GetWnd();
    auto* cancel = qobject_cast<QPushButton*>(window->GetDlgItem(IDCANCEL)->widget());
    ASSERT_NE(cancel, nullptr);
    QMetaObject::invokeMethod(cancel, "click", Qt::QueuedConnection);
    EXPECT_TRUE(parent.IsWindowEnabled() == FALSE);
    EXPECT_NE(progress.IsCanceled(), 0);
    EXPECT_TRUE(parent.IsWindowEnabled());
    EXPECT_FALSE(window->IsWindowVisible()); // the dialog hides itself
    // From now on reports do nothing and the state stays cancelled.
    const int before = position(progress);
    progress.SetOperationProgress(500);
    EXPECT_EQ(position(progress), before);
    EXPECT_NE(progress.IsCanceled(), 0);
    EXPECT_NE(progress.IsCanceled(), 0);
    // A new operation clears it only while active: the object is not any more.
    progress.StartOperation(0, 10);
    EXPECT_NE(progress.IsCanceled(), 0);
}

TEST_F(ProgressTest, CallerCancelLeavesTheWindowUntilTheObjectGoes)
{
    QPointer<QWidget> window;
    {
        VdBsProgressProbe progress;
        progress.Init(0, &parent, L"Прогресс", L"");
        progress.StartOperation(0, 10);
        progress.CancelOperation();
        EXPECT_TRUE(parent.IsWindowEnabled());
        EXPECT_NE(progress.IsCanceled(), 0);
        window = progress.GetWnd()->widget();
        ASSERT_FALSE(window.isNull());
        EXPECT_TRUE(progress.GetWnd()->IsWindowVisible());
        // After a modal dialog: the parent disabled again, the window enabled.
        progress.GetWnd()->EnableWindow(FALSE);
        progress.AfterModalDialog();
        EXPECT_FALSE(parent.IsWindowEnabled());
        EXPECT_TRUE(progress.GetWnd()->IsWindowEnabled());
        parent.EnableWindow(TRUE);
        progress.Show(SW_HIDE);
        EXPECT_FALSE(progress.GetWnd()->IsWindowVisible());
    }
    EXPECT_TRUE(window.isNull()); // the window went with the object
}

TEST_F(ProgressTest, DestroyedWhileActiveGivesTheParentBack)
{
    {
        VdBsProgressProbe progress;
        progress.Init(0, &parent, L"Прогресс", L"");
        EXPECT_FALSE(parent.IsWindowEnabled());
    }
    EXPECT_TRUE(parent.IsWindowEnabled());
}

TEST_F(ProgressTest, CallersTemplateFromTheCurrentResourcesAndAMissingOne)
{
    vdhost::UiDialogTemplate own{kOwnTemplate, L"Своё окно", WS_POPUP | WS_CAPTION, 160, 60, {}};
    own.items = {
        {2033, L"Static", L"", SS_LEFT, 5, 5, 150, 8},
        {2034, L"msctls_progress32", L"", 0, 5, 18, 150, 9},
        {IDCANCEL, L"Button", L"Стоп", BS_PUSHBUTTON, 55, 36, 50, 14},
    };
    vdhost::registerDialogTemplate(vdhost::currentUiResourceModule(), own);
    {
        VdBsProgressProbe progress;
        progress.Init(kOwnTemplate, &parent, L"Своё", L"Своё окно");
        ASSERT_NE(progress.GetWnd()->m_hWnd, nullptr);
        EXPECT_EQ(text(progress), CString(L"Своё окно"));
        progress.StartOperation(0, 4);
        progress.SetOperationProgress(3);
        EXPECT_EQ(position(progress), 3);
        vdtest::savePicture(progress.GetWnd()->widget(), QStringLiteral("progress-window-own-template"));
        progress.CompleteOperation();
    }
    // No such template: no window, and the parent is not left disabled.
    VdBsProgressProbe missing;
    missing.Init(7399, &parent, L"Нет", L"");
    EXPECT_EQ(missing.GetWnd()->m_hWnd, nullptr);
    EXPECT_TRUE(parent.IsWindowEnabled());
    missing.StartOperation(0, 10);
    missing.SetOperationProgress(0);
    EXPECT_EQ(missing.IsCanceled(), 0);
}
} // namespace
} // namespace vdBsProgressTest
