#include "mfc/CMapStringToPtr.h"

IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)

void CMapStringToPtr::Serialize(CArchive&)
{
    AfxThrowNotSupportedException();
}
