// Class registration inside a registration scope (a module's initialisation): a class that
// cannot be registered throws instead of aborting and registers nothing, the classes made are
// recorded in the innermost scope, and taking them back deletes those still registered.

#include "rx/RxClassRefused.h"
#include "rx/RxRegistrationScope.h"
#include "rx/acrxRegistry.h"

#include "AbortRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rxRegistrationScopeTest
{
// Registers the class and answers the text of the refusal it threw, empty when none.
std::string refusalOf(const wchar_t* name, const wchar_t* parent)
{
    try
    {
        newAcRxClass(name, parent);
    }
    catch (const vdhost::RxClassRefused& refused)
    {
        return refused.what();
    }
    return {};
}

TEST(RxRegistrationScopeTest, AClassThatCannotRegisterThrowsInsideAScopeAndAbortsOutside)
{
    AbortRecorder recorder;
    {
        vdhost::RxRegistrationScope scope;
        EXPECT_EQ(vdhost::RxRegistrationScope::current(), &scope);
        EXPECT_EQ(refusalOf(L"RxScopeOrphan", L"RxScopeNoSuchParent"),
                  "Class RxScopeOrphan cannot be registered: its parent class RxScopeNoSuchParent is not registered");
        EXPECT_EQ(refusalOf(L"AcRxService", L"AcRxObject"),
                  "Class AcRxService cannot be registered: another class holds its name");
        // The first refusal is the scope's.
        EXPECT_EQ(scope.refusal(), L"Class RxScopeOrphan cannot be registered: its parent class RxScopeNoSuchParent "
                                   L"is not registered");
        EXPECT_EQ(vdhost::rxFindClass(L"RxScopeOrphan"), nullptr);
        EXPECT_TRUE(recorder.messages().empty());
    }
    EXPECT_EQ(vdhost::RxRegistrationScope::current(), nullptr);
    EXPECT_EQ(newAcRxClass(L"RxScopeOrphan", L"RxScopeNoSuchParent"), nullptr);
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.messages()[0],
              L"Class RxScopeOrphan cannot be registered: its parent class RxScopeNoSuchParent is not registered");
}

TEST(RxRegistrationScopeTest, ClassesMadeInAScopeAreTakenBackNewestFirst)
{
    vdhost::RxRegistrationScope outer;
    AcRxClass* parent = newAcRxClass(L"RxScopeParent", L"AcRxObject");
    AcRxClass* child = nullptr;
    {
        // A nested scope (a dependency loaded from an initialisation) keeps its own classes.
        vdhost::RxRegistrationScope inner;
        child = newAcRxClass(L"RxScopeChild", L"RxScopeParent");
    }
    AcRxClass* second = newAcRxClass(L"RxScopeSecond", L"RxScopeParent");
    // One the code took back itself is left alone.
    deleteAcRxClass(second);
    acrxBuildClassHierarchy();
    ASSERT_NE(parent, nullptr);
    ASSERT_NE(child, nullptr);

    EXPECT_EQ(outer.takeBackClasses(), 1);
    EXPECT_EQ(vdhost::rxFindClass(L"RxScopeParent"), nullptr);
    EXPECT_EQ(vdhost::rxFindClass(L"RxScopeSecond"), nullptr);
    // The inner scope's class stays, now a child of the parent's parent.
    ASSERT_EQ(vdhost::rxFindClass(L"RxScopeChild"), child);
    EXPECT_EQ(child->myParent(), AcRxObject::desc());
    deleteAcRxClass(child);
    EXPECT_EQ(outer.takeBackClasses(), 0);
}
} // namespace rxRegistrationScopeTest
