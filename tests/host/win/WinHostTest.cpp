/*
 * Checks the message box and help calls of a host without windows, where a replaceable handler
 * decides the answer. Without a handler of its own, a test sees the default: a line on standard
 * output, plus the default button for a message box. Handlers are shared by the whole process, so
 * each test that installs one puts the previous one back before its captured locals go away.
 */
#include "win/WinHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace winHostTest
{
TEST(WinHost, DefaultButtonOfEachBox)
{
    struct Case
    {
        UINT type;
        int answer;
    };
    const Case cases[] = {
        {MB_OK, IDOK},
        {MB_OK | MB_DEFBUTTON2, IDOK}, // no second button: the first
        {MB_OKCANCEL, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, IDYES},
        {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, IDNO},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
        {MB_RETRYCANCEL | MB_ICONWARNING, IDRETRY},
        {MB_CANCELTRYCONTINUE | MB_DEFBUTTON2, IDTRYAGAIN},
        {MB_YESNO | MB_DEFBUTTON4, IDYES},
    };
    // MB_DEFBUTTON picks by position in the box, and icon bits do not matter. A position the box
    // lacks falls back to the first button, as with MB_DEFBUTTON4 on a Yes/No box, which gives
    // IDYES.
    for (const Case& c : cases)
        EXPECT_EQ(vdhost::defaultButton(c.type), c.answer) << "type 0x" << std::hex << c.type;
}

TEST(WinHost, DefaultMessageBoxPrintsAndAnswersDefaultButton)
{
    testing::internal::CaptureStdout();
    const int answer = MessageBox(nullptr, L"Сохранить изменения?", L"Трасса", MB_YESNO | MB_DEFBUTTON2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Трасса: Сохранить изменения?\n");
    EXPECT_EQ(answer, IDNO);
}

TEST(WinHost, MessageBoxHandlerRecordsCalls)
{
    struct Call
    {
        HWND owner;
        std::wstring text;
        std::wstring caption;
        UINT type;
    };
    std::vector<Call> calls;
    vdhost::MessageBoxHandler previous = vdhost::setMessageBoxHandler(
        [&calls](HWND owner, std::wstring_view text, std::wstring_view caption, UINT type)
        {
            // The views are copied into strings because the records are read after the call has
            // returned.
            calls.push_back({owner, std::wstring(text), std::wstring(caption), type});
            return IDCANCEL;
        });
    // Not a real window: the value is only passed through and compared.
    HWND owner = reinterpret_cast<HWND>(0x1234);
    EXPECT_EQ(MessageBoxW(owner, L"Text", L"Caption", MB_OKCANCEL | MB_ICONERROR), IDCANCEL);
    EXPECT_EQ(MessageBoxW(nullptr, nullptr, nullptr, MB_OK), IDCANCEL);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].owner, owner);
    EXPECT_EQ(calls[0].text, L"Text");
    EXPECT_EQ(calls[0].caption, L"Caption");
    EXPECT_EQ(calls[0].type, UINT(MB_OKCANCEL | MB_ICONERROR));
    // A null text arrives as an empty one, while a null caption becomes "Error", so the handler
    // never has to deal with null here.
    EXPECT_EQ(calls[1].text, L"");
    EXPECT_EQ(calls[1].caption, L"Error");

    // Putting the previous handler back restores the default behaviour.
    vdhost::setMessageBoxHandler(previous);
    testing::internal::CaptureStdout();
    EXPECT_EQ(MessageBoxW(nullptr, L"t", L"c", MB_OKCANCEL), IDOK);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "c: t\n");
    // Still two records, so the last box went to the default and not to the recorder.
    EXPECT_EQ(calls.size(), 2u);
}

TEST(WinHost, HtmlHelpHandlerRecordsCalls)
{
    std::vector<std::wstring> calls;
    HWND window = reinterpret_cast<HWND>(0x99);
    vdhost::HtmlHelpHandler previous = vdhost::setHtmlHelpHandler(
        [&](HWND, std::wstring_view file, UINT command, DWORD_PTR data)
        {
            // The commands are recorded as numbers: HH_HELP_CONTEXT is 15 and HH_CLOSE_ALL is 18.
            // A null file arrives as an empty view.
            calls.push_back(std::wstring(file) + L"|" + std::to_wstring(command) + L"|" +
                            std::to_wstring(data));
            return window;
        });
    EXPECT_EQ(HtmlHelp(nullptr, L"Vardino.chm", HH_HELP_CONTEXT, 4021), window);
    EXPECT_EQ(HtmlHelpW(nullptr, nullptr, HH_CLOSE_ALL, 0), window);
    EXPECT_EQ(calls, (std::vector<std::wstring>{L"Vardino.chm|15|4021", L"|18|0"}));

    // Setting null brings back the printing default.
    EXPECT_FALSE(vdhost::setHtmlHelpHandler(nullptr) == nullptr); // hands back the recorder
    testing::internal::CaptureStdout();
    EXPECT_EQ(HtmlHelpW(nullptr, L"Vardino.chm", HH_HELP_CONTEXT, 7), nullptr);
    // For HH_DISPLAY_TOPIC the data is a pointer to the topic's text, so the default prints that
    // text; for a context it prints the number.
    EXPECT_EQ(HtmlHelpW(nullptr, L"Vardino.chm", HH_DISPLAY_TOPIC, reinterpret_cast<DWORD_PTR>(L"align.htm")),
              nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "help: Vardino.chm command 15 data 7\nhelp: Vardino.chm command 0 topic align.htm\n");
    vdhost::setHtmlHelpHandler(previous);
}
} // namespace winHostTest
