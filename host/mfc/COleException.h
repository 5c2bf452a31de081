#pragma once
// The exception of the automation calls: carries the failing SCODE (m_sc). Thrown as a heap
// pointer through AfxThrowOleException; the handler calls Delete().

#include "mfc/CException.h"
#include "win/WinVariant.h"

class COleException : public CException
{
    DECLARE_DYNAMIC(COleException)
public:
    COleException() = default;
    explicit COleException(SCODE sc) : m_sc(sc) {}

    // The system text of m_sc, or "OLE error 0x80004005" for codes without one.
    BOOL GetErrorMessage(LPTSTR error, UINT maxChars, UINT* helpContext = nullptr) const override;
    using CException::GetErrorMessage;

    // The SCODE an exception stands for: m_sc of a COleException, E_OUTOFMEMORY for a
    // CMemoryException, E_NOTIMPL for a CNotSupportedException, E_UNEXPECTED otherwise.
    static SCODE Process(const CException* exception);

    SCODE m_sc = S_OK;
};

[[noreturn]] void AfxThrowOleException(SCODE sc);
// Throws for a failed result: CMemoryException for E_OUTOFMEMORY, COleException otherwise.
void AfxCheckError(SCODE sc);
