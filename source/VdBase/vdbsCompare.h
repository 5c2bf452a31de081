#pragma once
// A tolerance comparison of numbers, the administrator test, and an empty handler.

#include "VdBaseExport.h"

#include "ge/AcGeTol.h"

// True when |a - b| is within the tolerance's equalPoint; false when either is NaN.
VD_BASE_API bool isEqual(double a, double b, const AcGeTol& tol);

// True when the user is a member of the built-in Administrators group (S-1-5-32-544; on this
// platform the effective user id 0, see win/WinSecurity.h); false when the group's SID cannot be
// built or the test fails.
extern "C" VD_BASE_API bool vdbsIsUserAdmin();

// Does nothing: an empty body for handlers that must be given one.
extern "C" VD_BASE_API void vdbsEmptyException();
