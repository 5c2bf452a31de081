// The fatal abort: formatting of the message, replaceable handlers, the recorder used by
// tests, and the default handler that ends the process.

#include "rx/acrxAbort.h"

#include "AbortRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rxAbortTest
{
using Messages = std::vector<std::wstring>;

TEST(RxAbortTest, MessagesAreFormattedWithWindowsConventions)
{
    AbortRecorder recorder;
    acrx_abort(L"!%s@%d: %s", L"VdVlStyleManager", 26, L"eInvalidInput");
    acrx_abort(L"Произошла ошибка!\nФайл - %s, строка - %d", L"VdMtRedirect", 1207);
    acrx_abort(L"%5.2f|%-4s|%x", 3.14159, L"ab", 255u);
    acrx_abort(L"Class mismatch");
    EXPECT_EQ(recorder.messages(), (Messages{L"!VdVlStyleManager@26: eInvalidInput",
                                             L"Произошла ошибка!\nФайл - VdMtRedirect, строка - 1207",
                                             L" 3.14|ab  |ff", L"Class mismatch"}));
}

TEST(RxAbortTest, RecordersNestAndRestoreTheirPredecessor)
{
    AbortRecorder outer;
    {
        AbortRecorder inner;
        acrx_abort(L"inner %d", 1);
        EXPECT_EQ(inner.messages(), Messages{L"inner 1"});
    }
    acrx_abort(L"outer %d", 2);
    EXPECT_EQ(outer.messages(), Messages{L"outer 2"});

    // A handler installed by hand is answered back as the previous one.
    std::wstring seen;
    vdhost::AbortHandler previous = vdhost::setAbortHandler([&seen](const std::wstring& m) { seen = m; });
    acrx_abort(L"by hand");
    EXPECT_EQ(seen, L"by hand");
    vdhost::AbortHandler mine = vdhost::setAbortHandler(previous);
    ASSERT_TRUE(mine);
    mine(L"called directly");
    EXPECT_EQ(seen, L"called directly");
    acrx_abort(L"back");
    EXPECT_EQ(outer.messages(), (Messages{L"outer 2", L"back"}));
}

TEST(RxAbortDeathTest, DefaultHandlerPrintsAndEndsTheProcess)
{
    EXPECT_DEATH(acrx_abort(L"Фатально: %s %d", L"VdDbAlignment", 7), "Фатально: VdDbAlignment 7");
    // An empty handler puts the default back.
    EXPECT_DEATH(
        {
            AbortRecorder recorder;
            vdhost::setAbortHandler(nullptr);
            acrx_abort(L"restored default");
        },
        "restored default");
}
} // namespace rxAbortTest
