#pragma once
// CUserException: an operation the user stopped (a refused entry in a dialog's data exchange),
// after the user was told why; whoever catches it shows nothing more.

#include "mfc/CException.h"

class CUserException : public CException
{
    DECLARE_DYNAMIC(CUserException)
public:
    CUserException() = default;
};

[[noreturn]] void AfxThrowUserException();
