#include "mfc/CMapWordToPtr.h"

IMPLEMENT_DYNAMIC(CMapWordToPtr, CObject)

void CMapWordToPtr::Serialize(CArchive&)
{
    AfxThrowNotSupportedException();
}
