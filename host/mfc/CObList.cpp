#include "mfc/CObList.h"

IMPLEMENT_SERIAL(CObList, CObject, 0)

void CObList::Serialize(CArchive& ar)
{
    serializeNodes<vdhost::OperatorFiler>(ar);
}
