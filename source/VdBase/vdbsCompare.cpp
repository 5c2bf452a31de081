/*
 * Compares doubles within a tolerance and asks Windows whether the calling user belongs to the
 * administrators group.
 */
#include "vdbsCompare.h"

#include "win/WinSecurity.h"

#include <cmath>

VD_BASE_API bool isEqual(double a, double b, const AcGeTol& tol)
{
    return std::fabs(a - b) <= tol.equalPoint(); // any comparison with a NaN is false
}

extern "C" VD_BASE_API bool vdbsIsUserAdmin()
{
    SID_IDENTIFIER_AUTHORITY ntAuthority = SECURITY_NT_AUTHORITY;
    PSID administrators = nullptr;
    if (!AllocateAndInitializeSid(&ntAuthority, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0,
                                  0, 0, 0, 0, &administrators))
        return false;
    BOOL member = FALSE;
    // The null token stands for the calling thread's own identity; a failed test counts as not a
    // member.
    if (!CheckTokenMembership(nullptr, administrators, &member))
        member = FALSE;
    FreeSid(administrators);
    return member != FALSE;
}

extern "C" VD_BASE_API void vdbsEmptyException() {}
