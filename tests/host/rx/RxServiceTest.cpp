// Services in the system registry and the dependency counts modules keep on them.

#include "rx/AcRxService.h"
#include "rx/acrxRegistry.h"

#include <gtest/gtest.h>

#include <memory>

namespace rxServiceTest
{
TEST(RxServiceTest, RegisterFindDependOnAndRemove)
{
    const ACHAR* name = ACRX_T("RxTestService_Alignment");
    ASSERT_FALSE(acrxServiceIsRegistered(name));
    AcRxObject* registered = acrxRegisterService(name);
    AcRxService* service = AcRxService::cast(registered);
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->isA(), AcRxService::desc());
    EXPECT_TRUE(acrxServiceIsRegistered(name));
    EXPECT_TRUE(acrxServiceIsRegistered(L"rxtestservice_alignment"));
    EXPECT_EQ(acrxServiceDictionary->at(name), registered);
    // A second registration answers the same service.
    EXPECT_EQ(acrxRegisterService(L"RXTESTSERVICE_ALIGNMENT"), registered);

    EXPECT_EQ(service->dependencyCount(), 0);
    EXPECT_TRUE(service->unloadable());
    service->addDependency();
    service->addDependency();
    service->removeDependency();
    EXPECT_EQ(service->dependencyCount(), 1);
    EXPECT_FALSE(service->unloadable());
    service->removeDependency();
    service->removeDependency();
    EXPECT_EQ(service->dependencyCount(), 0);

    // A module takes its service out and deletes it at unload.
    std::unique_ptr<AcRxObject> removed(acrxServiceDictionary->remove(name));
    EXPECT_EQ(removed.get(), registered);
    EXPECT_FALSE(acrxServiceIsRegistered(name));
}

TEST(RxServiceTest, NamesThatMakeNoService)
{
    EXPECT_EQ(acrxRegisterService(nullptr), nullptr);
    EXPECT_EQ(acrxRegisterService(L""), nullptr);
    EXPECT_FALSE(acrxServiceIsRegistered(nullptr));
    EXPECT_FALSE(acrxServiceIsRegistered(L""));

    // Whatever object sits under a name is answered as it is, even when it is no service.
    AcRxDictionary* services = acrxServiceDictionary;
    auto* other = new AcRxDictionary;
    services->atPut(L"RxTestNotAService", other);
    EXPECT_EQ(acrxRegisterService(L"RxTestNotAService"), other);
    EXPECT_EQ(AcRxService::cast(acrxRegisterService(L"RxTestNotAService")), nullptr);
    delete services->remove(L"RxTestNotAService");
}
} // namespace rxServiceTest
