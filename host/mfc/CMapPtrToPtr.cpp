#include "mfc/CMapPtrToPtr.h"

IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)

void CMapPtrToPtr::Serialize(CArchive&)
{
    AfxThrowNotSupportedException();
}
