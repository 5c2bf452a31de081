/*
 * Turns a failing SCODE into a thrown exception, and a caught exception back into text or an
 * SCODE. AfxCheckError lets successful results through and hands failures to AfxThrowOleException;
 * a handler then reads m_sc through GetErrorMessage or Process.
 */
#include "mfc/COleException.h"

#include <cstdio>
#include <cwchar>
#include <string>

IMPLEMENT_DYNAMIC(COleException, CException)

BOOL COleException::GetErrorMessage(LPTSTR error, UINT maxChars, UINT* helpContext) const
{
    if (helpContext != nullptr)
        *helpContext = 0;
    if (error == nullptr || maxChars == 0)
        return FALSE;
    std::wstring message;
    if (const wchar_t* text = vdhost::automationErrorMessage(m_sc))
        message = text;
    else
    {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "OLE error 0x%08X", static_cast<unsigned>(m_sc));
        message.assign(buffer, buffer + std::char_traits<char>::length(buffer));
    }
    // One place is kept for the terminator: with maxChars 8 at most 7 characters are copied, and
    // with 1 the result is an empty string, still reported as TRUE.
    const size_t count = message.size() < maxChars - 1 ? message.size() : maxChars - 1;
    std::wmemcpy(error, message.data(), count);
    error[count] = L'\0';
    return TRUE;
}

SCODE COleException::Process(const CException* exception)
{
    if (exception == nullptr)
        return E_UNEXPECTED;
    if (exception->IsKindOf(RUNTIME_CLASS(COleException)))
        return static_cast<const COleException*>(exception)->m_sc;
    if (exception->IsKindOf(RUNTIME_CLASS(CMemoryException)))
        return E_OUTOFMEMORY;
    if (exception->IsKindOf(RUNTIME_CLASS(CNotSupportedException)))
        return E_NOTIMPL;
    return E_UNEXPECTED;
}

void AfxThrowOleException(SCODE sc)
{
    throw new COleException(sc);
}

void AfxCheckError(SCODE sc)
{
    // FAILED tests the sign, so S_FALSE and other success codes return normally.
    if (FAILED(sc))
    {
        if (sc == E_OUTOFMEMORY)
            AfxThrowMemoryException();
        AfxThrowOleException(sc);
    }
}
