// Security identifiers and the administrators' membership (effective user id 0).

#include "win/WinFiles.h"
#include "win/WinSecurity.h"

#include "AsOrdinaryUser.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace winSecurityTest
{
namespace
{
// Shared by the tests that build NT authority SIDs; it is not const because the call takes a
// pointer to a non-const authority.
SID_IDENTIFIER_AUTHORITY ntAuthority = SECURITY_NT_AUTHORITY;

// Whether a SID of the NT authority with the given sub-authorities has the caller as member;
// -1 when the SID or the test fails.
int membership(BYTE count, DWORD sub0, DWORD sub1 = 0, DWORD sub2 = 0)
{
    PSID sid = nullptr;
    if (!AllocateAndInitializeSid(&ntAuthority, count, sub0, sub1, sub2, 0, 0, 0, 0, 0, &sid))
        return -1;
    // Starts as TRUE, so a check that succeeds without writing its answer yields 1 and fails the
    // tests that expect 0.
    BOOL member = TRUE;
    const BOOL checked = CheckTokenMembership(nullptr, sid, &member);
    // FreeSid returns null on success. The SID is released before the result is chosen, so the -1
    // path of a failed check does not leak it.
    EXPECT_EQ(FreeSid(sid), nullptr);
    return checked ? (member ? 1 : 0) : -1;
}
} // namespace

TEST(WinSecurity, AdministratorsAreTheEffectiveRootUser)
{
    // The expected value follows the user running the tests: 1 under root, 0 otherwise. A result
    // of -1 matches neither, so a failing call cannot pass for "not a member".
    EXPECT_EQ(membership(2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS), ::geteuid() == 0 ? 1 : 0);
    // Other SIDs have no members, root included: Users (S-1-5-32-545), the local system
    // (S-1-5-18), and the administrators' numbers with one sub-authority too many.
    EXPECT_EQ(membership(2, SECURITY_BUILTIN_DOMAIN_RID, 545), 0);
    EXPECT_EQ(membership(1, 18), 0);
    // The last argument is 0, the same as the default, so only the count of 3 tells this SID from
    // the administrators' one.
    EXPECT_EQ(membership(3, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0), 0);
    // The administrators' sub-authorities under authority 1 instead of 5: the authority has to
    // take part in the comparison too. The check itself succeeds and must overwrite the TRUE set
    // below.
    SID_IDENTIFIER_AUTHORITY world = {{0, 0, 0, 0, 0, 1}};
    PSID sid = nullptr;
    ASSERT_TRUE(AllocateAndInitializeSid(&world, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0,
                                         0, 0, 0, 0, 0, &sid));
    BOOL member = TRUE;
    EXPECT_TRUE(CheckTokenMembership(nullptr, sid, &member));
    EXPECT_FALSE(member);
    FreeSid(sid);
}

TEST(WinSecurity, AnOrdinaryUserIsNoAdministrator)
{
    const OrdinaryUserRun run = runAsOrdinaryUser(
        [] { return membership(2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS) == 0; });
    if (run == OrdinaryUserRun::cannotRun)
        GTEST_SKIP() << "cannot act as an ordinary user here";
    EXPECT_EQ(run, OrdinaryUserRun::passed);
}

TEST(WinSecurity, BadArgumentsFailWithTheirErrors)
{
    // A non-null start value, so the null expected below proves that the failing call clears its
    // output.
    PSID sid = reinterpret_cast<PSID>(uintptr_t(1));
    // The counts just outside the accepted range of 1 to 8; 8 itself succeeds further down.
    for (BYTE count : {BYTE(0), BYTE(9)})
    {
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(AllocateAndInitializeSid(&ntAuthority, count, 32, 544, 0, 0, 0, 0, 0, 0, &sid));
        EXPECT_EQ(sid, nullptr);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    }
    EXPECT_FALSE(AllocateAndInitializeSid(nullptr, 2, 32, 544, 0, 0, 0, 0, 0, 0, &sid));
    EXPECT_FALSE(AllocateAndInitializeSid(&ntAuthority, 2, 32, 544, 0, 0, 0, 0, 0, 0, nullptr));
    EXPECT_EQ(FreeSid(nullptr), nullptr);

    // The longest SID allowed. It is valid, so the first two failures below come from the token
    // and the output pointer alone.
    ASSERT_TRUE(AllocateAndInitializeSid(&ntAuthority, 8, 32, 544, 1, 2, 3, 4, 5, 6, &sid));
    BOOL member = FALSE;
    // The last error is reset before each call, so a code left by an earlier failure cannot
    // satisfy the check.
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(CheckTokenMembership(reinterpret_cast<HANDLE>(uintptr_t(4)), sid, &member));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(CheckTokenMembership(nullptr, sid, nullptr));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(CheckTokenMembership(nullptr, nullptr, &member));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    FreeSid(sid);
}
} // namespace winSecurityTest
