/*
 * Archiving is refused: Serialize throws and leaves the archive untouched.
 */
#include "mfc/CPtrList.h"

IMPLEMENT_DYNAMIC(CPtrList, CObject)

void CPtrList::Serialize(CArchive&)
{
    AfxThrowNotSupportedException();
}
