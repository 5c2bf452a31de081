#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

namespace vdMathematicsEntryTest
{
namespace
{
// The module is loaded through the host's dynamic linker from the test program's folder,
// where the build puts the modules.
TEST(VdMathematicsEntry, LoadsUnlockedAndMdiAwareAnswersEveryMessageAndReloads)
{
    AcRxDynamicLinker* linker = acrxDynamicLinker;
    ASSERT_NE(linker, nullptr);
    for (int round = 0; round < 2; ++round)
    {
        ASSERT_TRUE(linker->loadModule(L"VdMathematics10.arx", false)) << "round " << round;
        EXPECT_TRUE(linker->isAppLoaded(L"VdMathematics10.arx"));
        EXPECT_FALSE(linker->isApplicationLocked(L"VdMathematics10.arx"));
        EXPECT_TRUE(linker->isAppMDIAware(L"VdMathematics10.arx"));
        for (AcRx::AppMsgCode message : {AcRx::kLoadDwgMsg, AcRx::kSaveMsg, AcRx::kUnloadDwgMsg})
            EXPECT_TRUE(vdhost::sendAppMessage(message, nullptr)) << int(message);
        ASSERT_TRUE(linker->unloadModule(L"VdMathematics10.arx"));
        EXPECT_FALSE(linker->isAppLoaded(L"VdMathematics10.arx"));
    }
}
} // namespace
} // namespace vdMathematicsEntryTest
