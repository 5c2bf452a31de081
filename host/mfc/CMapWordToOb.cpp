#include "mfc/CMapWordToOb.h"

IMPLEMENT_SERIAL(CMapWordToOb, CObject, 0)

void CMapWordToOb::Serialize(CArchive& ar)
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
        // A key takes at least 2 bytes, an object record at least its WORD tag.
        DWORD_PTR count = ar.ReadCount();
        vdEnsureElements(ar, count, 2 + 2);
        for (; count > 0; --count)
        {
            WORD key{};
            CObject* object = nullptr;
            ar >> key;
            ar >> object;
            SetAt(key, object);
        }
    }
}
