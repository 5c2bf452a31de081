// What the modules ask about the host: its release code, the preview flag, an object's class;
// and of its main frame: the drawing view redrawn, palette sets shown, hidden and floated.

#include "UiTestSupport.h"

#include "VdGsViewer.h"
#include "vdbsHost.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbXrecord.h"
#include "ui/CControlBar.h"
#include "ui/CMDIFrameWnd.h"
#include "ui/CView.h"
#include "ui/acedMainFrame.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace vdbsHostTest
{
namespace
{
// Takes the version override away when the scope ends, also when an assertion leaves the test
// early. Otherwise later tests would see the last version of the table.
struct RestoreVersion
{
    ~RestoreVersion() { acdbHostApplicationServices()->setVersionString(nullptr); }
};

// A drawing view that counts its paints.
class CountingView : public CView
{
public:
    int draws = 0;

protected:
    void OnDraw(CDC*) override { ++draws; }
};

// A main frame with a window, installed for the test and taken away after it.
class MainFrameFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uitest::startUi();
        // The window has to exist before the frame is handed to the host, and the test's view is
        // created as its child.
        ASSERT_TRUE(m_frame.Create(nullptr, L"Vardino", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, CRect(0, 0, 600, 400), nullptr, 0));
        vdhost::setAcadFrame(&m_frame);
    }
    void TearDown() override
    {
        // The view is a local of the test body and is gone by now, so the host must not keep its
        // pointer. The frame is a member and still alive here.
        vdhost::setAcadDwgView(nullptr);
        vdhost::setAcadFrame(nullptr);
    }
    CMDIFrameWnd m_frame;
};
} // namespace

TEST(VdbsHost, ReleaseCodeFromTheFirstFourCharactersOfTheVersion)
{
    RestoreVersion restore;
    // Has to come before the loop, which overrides the version.
    EXPECT_EQ(vdbsAcadVersion(), 12); // the host's own "18.2"
    struct Case
    {
        const wchar_t* version;
        int code;
    };
    // Exactly four characters are compared. "18.1xyz" is cut to "18.1" and gives 11, while "118.1"
    // is cut to "118." and matches nothing. Text that is unknown, too short or shifted by a blank
    // gives 100.
    const Case cases[] = {
        {L"18.0", 10},   {L"18.1", 11},  {L"18.2", 12},   {L"18.1xyz", 11}, {L"18.1XYZ", 11},
        {L"18.0s", 10},  {L"19.0", 100}, {L"18.3", 100},  {L"18", 100},     {L"", 100},
        {L" 18.1", 100}, {L"18,1", 100}, {L"118.1", 100},
    };
    for (const Case& c : cases)
    {
        acdbHostApplicationServices()->setVersionString(c.version);
        EXPECT_EQ(vdbsAcadVersion(), c.code)
            << "version \"" << testing::PrintToString(std::wstring(c.version)) << "\"";
    }
}

// The counter is a static shared by the whole process, so each raise here is matched by a
// lowering; one left over would make the first expectation fail on a repeated run.
TEST(VdbsHost, DrawPreviewWhileTheCounterIsRaised)
{
    EXPECT_EQ(VdGsViewer::sm_nDrawPreviewCount, 0u);
    EXPECT_EQ(vdbsIsDrawPreview(), 0);
    ++VdGsViewer::sm_nDrawPreviewCount;
    ++VdGsViewer::sm_nDrawPreviewCount; // a preview drawn inside another
    EXPECT_NE(vdbsIsDrawPreview(), 0);
    --VdGsViewer::sm_nDrawPreviewCount;
    // One of the two raises is still open: a plain flag cleared by the inner preview would fail
    // here.
    EXPECT_NE(vdbsIsDrawPreview(), 0);
    --VdGsViewer::sm_nDrawPreviewCount;
    EXPECT_EQ(vdbsIsDrawPreview(), 0);
}

TEST(VdbsHost, ClassOfAnObjectAndOfTheNullId)
{
    EXPECT_EQ(vdbsGetClass(AcDbObjectId()), nullptr);

    AcDbDatabase db;
    AcDbDictionary* nod = nullptr;
    ASSERT_EQ(db.getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbXrecord;
    AcDbObjectId recordId;
    // From here the database owns the record, so the test closes it and does not delete it.
    ASSERT_EQ(nod->setAt(L"Настройки", record, recordId), Acad::eOk);
    record->close();
    // Both objects are closed before their classes are asked for, since an object open for write
    // cannot be opened again for reading.
    nod->close();

    EXPECT_EQ(vdbsGetClass(recordId), AcDbXrecord::desc());
    EXPECT_EQ(vdbsGetClass(db.namedObjectsDictionaryId()), AcDbDictionary::desc());
}

TEST_F(MainFrameFixture, RedrawDwgWindowRepaintsTheDrawingViewAtOnce)
{
    EXPECT_FALSE(vdbsRedrawDwgWindow()); // no drawing view
    CountingView view;
    ASSERT_TRUE(view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &m_frame, 0xE900));
    vdhost::setAcadDwgView(&view);
    // Lets the paints caused by creating and showing the view run first, so that the count taken
    // next is steady.
    uitest::pumpEvents();
    const int before = view.draws;
    EXPECT_TRUE(vdbsRedrawDwgWindow());
    EXPECT_EQ(view.draws, before + 1); // before the event loop runs
    // A redraw that only marked the view invalid, or did so besides painting, would add a paint
    // here.
    uitest::pumpEvents();
    EXPECT_EQ(view.draws, before + 1); // nothing left invalid
}

TEST_F(MainFrameFixture, PaletteSetsAreShownHiddenAndFloatedThroughTheMainFrame)
{
    CControlBar bar;
    ASSERT_TRUE(bar.Create(nullptr, L"Палитра", WS_CHILD | WS_VISIBLE, CRect(0, 0, 150, 300), &m_frame, 0xE810));
    // The second argument shows or hides, the third delays. Without the delay the bar is hidden
    // when the call returns; with it, the change waits for the event loop.
    vdbsShowPaletteSet(&bar, FALSE, FALSE);
    EXPECT_FALSE(bar.IsWindowVisible());
    vdbsShowPaletteSet(&bar, TRUE, TRUE);
    EXPECT_FALSE(bar.IsWindowVisible()); // delayed
    uitest::pumpEvents();
    EXPECT_TRUE(bar.IsWindowVisible());

    vdbsFloatPaletteSet(&bar, CPoint(200, 120), CBRS_ALIGN_LEFT);
    EXPECT_TRUE(bar.IsFloating());
    // The mask keeps only the alignment bits, as the bar style holds other flags too.
    EXPECT_EQ(bar.GetBarStyle() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_LEFT));
    // Floating must not take the bar away from the main frame.
    EXPECT_EQ(bar.GetParent(), &m_frame);
    CRect rect;
    bar.GetWindowRect(&rect);
    EXPECT_EQ(rect.TopLeft(), CPoint(200, 120));
    EXPECT_TRUE(bar.IsWindowVisible());
    vdbsShowPaletteSet(&bar, FALSE, FALSE);
    EXPECT_FALSE(bar.widget()->isVisible());

    // A null bar is left alone.
    vdbsShowPaletteSet(nullptr, TRUE, FALSE);
    // There is nothing to compare for a null bar: the test passes if both calls return.
    vdbsFloatPaletteSet(nullptr, CPoint(0, 0), CBRS_ALIGN_TOP);
}
} // namespace vdbsHostTest
