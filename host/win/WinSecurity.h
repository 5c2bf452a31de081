#pragma once
// Security identifiers and the one membership test the modules make: is the user an
// administrator.
//
// This platform has no access tokens and no Windows groups. The mapping: the built-in
// Administrators group (S-1-5-32-544) holds the user whose effective user id is 0 (root); no
// other SID has members. A thread has no token of its own here, so the calling thread's token
// and the process's are the same: the effective user id.

#include "win/WinTypes.h"

struct SID_IDENTIFIER_AUTHORITY
{
    BYTE Value[6]; // big-endian 48-bit authority number
};
typedef SID_IDENTIFIER_AUTHORITY* PSID_IDENTIFIER_AUTHORITY;

typedef void* PSID;
typedef BOOL* PBOOL;

// The NT authority, S-1-5.
// clang-format off
#define SECURITY_NT_AUTHORITY {{0, 0, 0, 0, 0, 5}}
// clang-format on
#define SECURITY_BUILTIN_DOMAIN_RID 0x00000020L // 32
#define DOMAIN_ALIAS_RID_ADMINS 0x00000220L     // 544

// Builds a SID of `count` (1 to 8) sub-authorities, the first `count` of sub0..sub7, under
// `authority`. FALSE with ERROR_INVALID_PARAMETER for another count or a null argument. The SID
// is freed with FreeSid.
BOOL AllocateAndInitializeSid(PSID_IDENTIFIER_AUTHORITY authority, BYTE count, DWORD sub0, DWORD sub1,
                              DWORD sub2, DWORD sub3, DWORD sub4, DWORD sub5, DWORD sub6, DWORD sub7,
                              PSID* sid);
// Frees a SID of AllocateAndInitializeSid (null is allowed); returns null.
PVOID FreeSid(PSID sid);
// Whether the token is a member of `sid` (see the mapping above). Only the null token, the
// caller's own, exists here: another token fails with ERROR_INVALID_HANDLE. A null SID or
// result fails with ERROR_INVALID_PARAMETER.
BOOL CheckTokenMembership(HANDLE token, PSID sid, PBOOL isMember);
