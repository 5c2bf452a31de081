#include "mfc/CMapStringToOb.h"

IMPLEMENT_SERIAL(CMapStringToOb, CObject, 0)

void CMapStringToOb::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteCount(static_cast<DWORD_PTR>(m_nCount));
        for (CAssoc* assoc = m_pFirst; assoc != nullptr; assoc = assoc->pNextInOrder)
        {
            ar << assoc->key;
            ar << assoc->value;
        }
    }
    else
    {
        // A key takes at least 1 byte, an object record at least its WORD tag.
        DWORD_PTR count = ar.ReadCount();
        vdEnsureElements(ar, count, 1 + 2);
        for (; count > 0; --count)
        {
            CString key{};
            CObject* object = nullptr;
            ar >> key;
            ar >> object;
            SetAt(key, object);
        }
    }
}
