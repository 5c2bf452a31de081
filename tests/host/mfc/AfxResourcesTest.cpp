// The current resource handle, the chain of extension modules and CString::LoadString.

#include "mfc/AfxResources.h"
#include "mfc/CString.h"
#include "win/WinModule.h"
#include "win/WinResources.h"

#include <gtest/gtest.h>

namespace afxResourcesTest
{
namespace
{
HINSTANCE fakeInstance(uintptr_t value)
{
    return reinterpret_cast<HINSTANCE>(value);
}

// Two extension modules with string tables, and the program's own table; everything is taken
// back and the program made current again at the end.
class AfxResources : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static const vdhost::StringResource first[] = {{10, L"first 10"}, {11, L"first 11"}};
        static const vdhost::StringResource second[] = {{10, L"second 10"}, {12, L"second 12"}};
        static const vdhost::StringResource program[] = {{10, L"program 10"}, {13, L"program 13"}};
        vdhost::registerStringTable(m_first, first);
        vdhost::registerStringTable(m_second, second);
        vdhost::registerStringTable(nullptr, program);
        ASSERT_TRUE(AfxInitExtensionModule(m_firstModule, m_first));
        ASSERT_TRUE(AfxInitExtensionModule(m_secondModule, m_second));
        new CDynLinkLibrary(m_firstModule);
        new CDynLinkLibrary(m_secondModule); // searched before the first
    }
    void TearDown() override
    {
        AfxTermExtensionModule(m_firstModule);
        AfxTermExtensionModule(m_secondModule);
        vdhost::unregisterStringTable(m_first);
        vdhost::unregisterStringTable(m_second);
        vdhost::unregisterStringTable(nullptr);
        AfxSetResourceHandle(nullptr);
    }

    const HINSTANCE m_first = fakeInstance(0x6100);
    const HINSTANCE m_second = fakeInstance(0x6200);
    AFX_EXTENSION_MODULE m_firstModule;
    AFX_EXTENSION_MODULE m_secondModule;
};

TEST_F(AfxResources, ResourceHandleStartsAsTheProgram)
{
    EXPECT_EQ(AfxGetResourceHandle(), GetModuleHandleW(nullptr));
    AfxSetResourceHandle(m_first);
    EXPECT_EQ(AfxGetResourceHandle(), m_first);
    AfxSetResourceHandle(nullptr);
    EXPECT_EQ(AfxGetResourceHandle(), GetModuleHandleW(nullptr));
}

TEST_F(AfxResources, StringsAreFoundInTheCurrentModuleThenTheChainThenTheProgram)
{
    // The program is current: its own string 10 wins over the chain.
    CString text;
    ASSERT_TRUE(text.LoadString(10));
    EXPECT_EQ(text, L"program 10");
    // Strings the program lacks come from the chain, newest module first.
    ASSERT_TRUE(text.LoadString(11));
    EXPECT_EQ(text, L"first 11");
    ASSERT_TRUE(text.LoadString(12));
    EXPECT_EQ(text, L"second 12");

    AfxSetResourceHandle(m_first);
    ASSERT_TRUE(text.LoadString(10));
    EXPECT_EQ(text, L"first 10");
    ASSERT_TRUE(text.LoadString(13)); // only the program has it
    EXPECT_EQ(text, L"program 13");
    EXPECT_EQ(AfxFindStringResourceHandle(12), m_second);

    // An id nobody has: FALSE and the string unchanged.
    EXPECT_FALSE(text.LoadString(99));
    EXPECT_EQ(text, L"program 13");
    EXPECT_EQ(AfxFindStringResourceHandle(99), nullptr);

    // A module asked directly answers from its own table only.
    EXPECT_TRUE(text.LoadString(m_second, 10));
    EXPECT_EQ(text, L"second 10");
    EXPECT_FALSE(text.LoadString(m_second, 11));
    EXPECT_EQ(text, L"second 10");
}

TEST_F(AfxResources, TerminatedModulesLeaveTheChain)
{
    AfxTermExtensionModule(m_secondModule);
    EXPECT_FALSE(m_secondModule.bInitialized);
    EXPECT_EQ(m_secondModule.hModule, nullptr);
    EXPECT_EQ(AfxFindStringResourceHandle(12), nullptr);
    EXPECT_EQ(AfxFindStringResourceHandle(11), m_first);

    // Initialising again works; a null module is refused.
    EXPECT_TRUE(AfxInitExtensionModule(m_secondModule, m_second));
    EXPECT_EQ(m_secondModule.hModule, m_second);
    AFX_EXTENSION_MODULE none;
    EXPECT_FALSE(AfxInitExtensionModule(none, nullptr));
    EXPECT_FALSE(none.bInitialized);
}
} // namespace
} // namespace afxResourcesTest
