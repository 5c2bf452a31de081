#include "mfc/CObArray.h"

IMPLEMENT_SERIAL(CObArray, CObject, 0)

void CObArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteCount(static_cast<DWORD_PTR>(m_nSize));
        for (INT_PTR i = 0; i < m_nSize; ++i)
        {
            ar << m_pData[i];
        }
    }
    else
    {
        // An object record takes at least its WORD tag.
        const DWORD_PTR count = ar.ReadCount();
        vdEnsureElements(ar, count, 2);
        SetSize(static_cast<INT_PTR>(count), -1);
        for (INT_PTR i = 0; i < m_nSize; ++i)
        {
            ar >> m_pData[i];
        }
    }
}
