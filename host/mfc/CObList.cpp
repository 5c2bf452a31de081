#include "mfc/CObList.h"

IMPLEMENT_SERIAL(CObList, CObject, 0)

void CObList::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteCount(static_cast<DWORD_PTR>(m_nCount));
        for (CNode* node = m_pNodeHead; node != nullptr; node = node->pNext)
        {
            ar << node->data;
        }
    }
    else
    {
        // An object record takes at least its WORD tag.
        DWORD_PTR count = ar.ReadCount();
        vdEnsureElements(ar, count, 2);
        for (; count > 0; --count)
        {
            CObject* object = nullptr;
            ar >> object;
            AddTail(object);
        }
    }
}
