#pragma once
// The class library throws its exceptions as heap pointers; these run a body, catch the
// expected kind, delete it and report what was caught.

#include "mfc/CException.h"

#include <utility>

// Whether `body` threw an E* (which is deleted).
template <class E, class Fn> bool throwsMfc(Fn&& body)
{
    try
    {
        std::forward<Fn>(body)();
    }
    catch (E* e)
    {
        e->Delete();
        return true;
    }
    return false;
}

// The m_cause of the E* `body` threw (CArchiveException, CFileException), or -1 when it threw
// none.
template <class E, class Fn> int mfcCause(Fn&& body)
{
    try
    {
        std::forward<Fn>(body)();
    }
    catch (E* e)
    {
        const int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}

template <class Fn> bool throwsInvalidArg(Fn&& body)
{
    return throwsMfc<CInvalidArgException>(std::forward<Fn>(body));
}
