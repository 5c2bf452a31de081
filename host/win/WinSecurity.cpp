/*
 * Builds and frees SIDs in the Windows layout and answers whether the caller belongs to one.
 * AllocateAndInitializeSid makes a heap object that callers hold as an opaque PSID;
 * CheckTokenMembership and FreeSid cast it back, so both accept only pointers that came from
 * there. Membership needs the Administrators SID and an effective user id of 0.
 */
#include "win/WinSecurity.h"

#include "win/WinFiles.h"

#include <unistd.h>

#include <cstring>

namespace
{
// A SID as Windows lays it out: revision 1, the count, the authority, the sub-authorities.
struct HostSid
{
    BYTE revision;
    BYTE subAuthorityCount;
    SID_IDENTIFIER_AUTHORITY authority;
    // Room for the maximum of eight is always allocated; subAuthorityCount says how many count.
    DWORD subAuthority[8];
};

bool isAdministrators(const HostSid& sid)
{
    const SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    // The count must be exactly 2, as a longer SID with the same beginning names something else.
    return sid.revision == 1 && sid.subAuthorityCount == 2 &&
           std::memcmp(sid.authority.Value, nt.Value, sizeof nt.Value) == 0 &&
           sid.subAuthority[0] == SECURITY_BUILTIN_DOMAIN_RID &&
           sid.subAuthority[1] == DOMAIN_ALIAS_RID_ADMINS;
}
} // namespace

BOOL AllocateAndInitializeSid(PSID_IDENTIFIER_AUTHORITY authority, BYTE count, DWORD sub0, DWORD sub1,
                              DWORD sub2, DWORD sub3, DWORD sub4, DWORD sub5, DWORD sub6, DWORD sub7,
                              PSID* sid)
{
    // The result is cleared first, so a failed call leaves null, which FreeSid accepts.
    if (sid != nullptr)
        *sid = nullptr;
    if (authority == nullptr || sid == nullptr || count == 0 || count > 8)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto* made = new HostSid{1, count, *authority, {sub0, sub1, sub2, sub3, sub4, sub5, sub6, sub7}};
    // Sub-authorities past the count are not part of the SID.
    for (BYTE i = count; i < 8; ++i)
        made->subAuthority[i] = 0;
    *sid = made;
    return TRUE;
}

PVOID FreeSid(PSID sid)
{
    delete static_cast<HostSid*>(sid);
    return nullptr;
}

BOOL CheckTokenMembership(HANDLE token, PSID sid, PBOOL isMember)
{
    if (token != nullptr)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (sid == nullptr || isMember == nullptr)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *isMember = isAdministrators(*static_cast<const HostSid*>(sid)) && ::geteuid() == 0 ? TRUE : FALSE;
    return TRUE;
}
