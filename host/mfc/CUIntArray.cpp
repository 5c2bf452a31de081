/*
 * Gives CUIntArray run-time class information and makes archiving it throw.
 */
#include "mfc/CUIntArray.h"

IMPLEMENT_DYNAMIC(CUIntArray, CObject)

void CUIntArray::Serialize(CArchive&)
{
    AfxThrowNotSupportedException();
}
