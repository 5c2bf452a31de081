// The utilities module's message box, its string table, and the module-wide values it keeps
// while it is loaded: text heights through the output-scale callback, and the project data.

#include "vdutMessages.h"
#include "vdutProject.h"

#include "vdbsModalState.h"

#include "db/AcDbDatabase.h"
#include "ed/acedOutput.h"
#include "mfc/AfxResources.h"
#include "rx/AcRxDynamicLinker.h"
#include "ui/CFrameWnd.h"
#include "ui/VdUiApplication.h"
#include "ui/WinUser.h"
#include "win/WinGuid.h"
#include "win/WinHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace vdutMessagesTest
{
namespace
{
// Checks message texts, the modal bracket around message boxes, text-height scaling and project
// data against a freshly loaded module. Loading before each test and unloading after it gives
// every test the module's starting values. Two tests also reload the module halfway to show that
// an installed callback and stored project data go away with it. Both test groups are aliases of
// this one fixture, so they differ in name only.
class VdutModuleTest : public ::testing::Test
{
protected:
    // A fatal failure here makes gtest skip the test body, so no test calls into a module that did
    // not load.
    void SetUp() override { ASSERT_TRUE(acrxLoadModule(L"VdUtilities10.arx", false)); }
    void TearDown() override { vdhost::unloadAllModules(); }
};

using VdutMessages = VdutModuleTest;
using VdutProject = VdutModuleTest;

TEST_F(VdutMessages, TheModulesTextsAreReadWithItsResourcesCurrentAndAMissingOneIsEmpty)
{
    // Noted so that the checks below can show the caller's resource handle is put back after each
    // group of lookups, including lookups of missing ids.
    const HINSTANCE before = AfxGetResourceHandle();
    EXPECT_STREQ(vdutLoadString(135), L"\nОбъекты не выбраны.");
    EXPECT_STREQ(vdutLoadString(138), L"Список слоев");
    // EXPECT_STREQ tells a null pointer from an empty text, so a missing id has to yield a real
    // empty string.
    EXPECT_STREQ(vdutLoadString(9999), L"");
    EXPECT_STREQ(vdutLoadString(-1), L"");
    EXPECT_EQ(AfxGetResourceHandle(), before);

    // The arguments must fit the stored text: 140 takes two integers, 136 a wide string.
    EXPECT_STREQ(vdutFormatString(140, 3, 17), L"\nВыбрано со слоя - 3, всего выбрано - 17.");
    EXPECT_STREQ(vdutFormatString(136, L"Дороги"), L"\nВыбраный слой: \"Дороги\"");
    EXPECT_EQ(AfxGetResourceHandle(), before);

    // Earlier output would otherwise be part of the text compared below. The line break that opens
    // each text is all that separates the two messages.
    vdhost::clearCommandLine();
    vdutPrintf(140, 2, 5);
    vdutPrintf(135);
    EXPECT_EQ(vdhost::commandLineText(), L"\nВыбрано со слоя - 2, всего выбрано - 5.\nОбъекты не выбраны.");
}

// What the handler saw during one box. The strings are copies because the handler gets only views,
// and the modal flag must be read while the box is up.
struct ShownBox
{
    HWND owner;
    std::wstring text;
    std::wstring caption;
    UINT type;
    bool frameInModalState;
};

TEST_F(VdutMessages, TheMessageBoxRunsInModalStateUnderTheProductNameOrItsCaption)
{
    // Qt chooses its platform when the application object is created, so this has to come before
    // ensureUiApplication.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) // a run by hand, outside the build's setting
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    vdhost::ensureUiApplication();
    CFrameWnd frame;
    vdbsRegisterFrameWnd(&frame);
    std::vector<ShownBox> shown;
    // The lambda refers to locals of this test, so the previous handler must be back in place
    // before they go out of scope.
    const auto previous = vdhost::setMessageBoxHandler(
        [&](HWND owner, std::wstring_view text, std::wstring_view caption, UINT type)
        {
            shown.push_back(
                {owner, std::wstring(text), std::wstring(caption), type, frame.InModalState() != FALSE});
            // IDNO is returned even for the MB_OK box, which shows that vdutMessage hands the
            // answer through unchanged.
            return IDNO;
        });

    EXPECT_EQ(vdutMessage(L"Удалить?", MB_YESNO | MB_ICONQUESTION, nullptr, nullptr), IDNO);
    CWnd parent;
    ASSERT_TRUE(parent.Create(nullptr, L"Parent", WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 50), nullptr, 0));
    EXPECT_EQ(vdutMessage(L"Готово", MB_OK, &parent, L"Трасса"), IDNO);

    vdhost::setMessageBoxHandler(previous);
    vdbsUnregisterFrameWnd(&frame);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].owner, nullptr); // no active window
    EXPECT_EQ(shown[0].text, L"Удалить?");
    EXPECT_EQ(shown[0].caption, L"Vardino");
    EXPECT_EQ(shown[0].type, UINT(MB_YESNO | MB_ICONQUESTION));
    EXPECT_TRUE(shown[0].frameInModalState);
    EXPECT_EQ(shown[1].owner, parent.GetSafeHwnd());
    EXPECT_EQ(shown[1].caption, L"Трасса");
    EXPECT_TRUE(shown[1].frameInModalState);
    EXPECT_FALSE(frame.InModalState()); // the bracket is closed again
    parent.DestroyWindow();
}

// A callback as the objects module installs: each drawing its own scale.
std::map<const AcDbDatabase*, double> g_scales;
// Every database the callback was asked about, in call order, null included.
std::vector<AcDbDatabase*> g_asked;

double scaleOf(AcDbDatabase* db)
{
    g_asked.push_back(db);
    // The map's operator[] adds 0.0 for an unknown key, so a null database gets scale 0 and a
    // height of 2.5 becomes 0.
    return g_scales[db];
}

TEST_F(VdutMessages, TextHeightsAreScaledByTheInstalledCallbackAndByOneWithoutIt)
{
    AcDbDatabase first;
    AcDbDatabase second;
    EXPECT_EQ(vdutGetTxtHeightType(), 1);
    EXPECT_EQ(vdutGetTxtHeightKoef(&first), 1.0);
    EXPECT_EQ(vdutCalculateTxtHeightToDrw(2.5, &first), 2.5);
    EXPECT_EQ(vdutCalculateTxtHeightToDlg(2.5, &first), 2.5);

    // Set afresh here because these globals belong to the test program and are untouched by
    // loading or unloading the module.
    g_scales = {{&first, 500.0}, {&second, 0.5}};
    g_asked.clear();
    vdutSetGetOutputScaleFunc(scaleOf);
    EXPECT_EQ(vdutGetTxtHeightKoef(&first), 500.0);
    // Dialog to drawing multiplies by the scale, 2.5 * 500 = 1250, and drawing to dialog divides,
    // 3.0 / 0.5 = 6. These values are exact in binary, so plain equality works.
    EXPECT_EQ(vdutCalculateTxtHeightToDrw(2.5, &first), 1250.0);
    EXPECT_EQ(vdutCalculateTxtHeightToDlg(1250.0, &first), 2.5);
    EXPECT_EQ(vdutCalculateTxtHeightToDrw(2.5, &second), 1.25);
    EXPECT_EQ(vdutCalculateTxtHeightToDlg(3.0, &second), 6.0);
    EXPECT_EQ(vdutCalculateTxtHeightToDrw(2.5, nullptr), 0.0); // the database goes through as given
    // Six calls, six entries: the callback is asked once per call and its answer is not kept.
    EXPECT_EQ(g_asked, (std::vector<AcDbDatabase*>{&first, &first, &first, &second, &second, nullptr}));

    vdutSetGetOutputScaleFunc(nullptr);
    EXPECT_EQ(vdutCalculateTxtHeightToDrw(2.5, &first), 2.5);

    // The callback lives as long as the module: a new load starts without one.
    vdutSetGetOutputScaleFunc(scaleOf);
    vdhost::unloadAllModules();
    ASSERT_TRUE(acrxLoadModule(L"VdUtilities10.arx", false));
    EXPECT_EQ(vdutCalculateTxtHeightToDrw(2.5, &first), 2.5);
}

TEST_F(VdutProject, ProjectDataReadsBackWhatWasStoredAndStartsAtZero)
{
    GUID id;
    ASSERT_EQ(CLSIDFromString(L"{12345678-9ABC-DEF0-1122-334455667788}", &id), S_OK);
    int state = -1;
    // Starting from a nonzero id and a state of -1 proves that the zeros are written by the call.
    GUID read = id;
    vdutGetProjectData(state, read);
    EXPECT_EQ(state, 0);
    EXPECT_EQ(read, GUID_NULL);

    vdutSetProjectData(1, id);
    vdutGetProjectData(state, read);
    EXPECT_EQ(state, 1);
    EXPECT_EQ(read, id);
    wchar_t text[VD_GUID_STRING_LENGTH];
    // StringFromGUID2 counts the terminating null in its result, so the buffer length and the
    // return value agree.
    ASSERT_EQ(StringFromGUID2(read, text, VD_GUID_STRING_LENGTH), VD_GUID_STRING_LENGTH);
    EXPECT_STREQ(text, L"{12345678-9ABC-DEF0-1122-334455667788}");

    GUID fresh;
    ASSERT_EQ(CoCreateGuid(&fresh), S_OK);
    // Storing again replaces both values without closing the project first.
    vdutSetProjectData(7, fresh);
    vdutGetProjectData(state, read);
    EXPECT_EQ(state, 7);
    EXPECT_EQ(read, fresh);

    // Closing the project.
    vdutSetProjectData(0, GUID_NULL);
    vdutGetProjectData(state, read);
    EXPECT_EQ(state, 0);
    EXPECT_EQ(read, GUID_NULL);

    // A new load of the module starts with no project.
    vdutSetProjectData(1, id);
    vdhost::unloadAllModules();
    ASSERT_TRUE(acrxLoadModule(L"VdUtilities10.arx", false));
    vdutGetProjectData(state, read);
    EXPECT_EQ(state, 0);
    EXPECT_EQ(read, GUID_NULL);
}
} // namespace
} // namespace vdutMessagesTest
