/*
 * Throws a heap-allocated exception by pointer, so handlers catch a CUserException pointer.
 */
#include "ui/CUserException.h"

IMPLEMENT_DYNAMIC(CUserException, CException)

void AfxThrowUserException()
{
    throw new CUserException;
}
