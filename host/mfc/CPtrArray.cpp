/*
 * Raw pointers cannot be archived, so Serialize throws without touching the archive.
 */
#include "mfc/CPtrArray.h"

IMPLEMENT_DYNAMIC(CPtrArray, CObject)

void CPtrArray::Serialize(CArchive&)
{
    AfxThrowNotSupportedException();
}
