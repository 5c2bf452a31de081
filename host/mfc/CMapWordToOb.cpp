#include "mfc/CMapWordToOb.h"

IMPLEMENT_SERIAL(CMapWordToOb, CObject, 0)

void CMapWordToOb::Serialize(CArchive& ar)
{
    serializeEntries<vdhost::OperatorFiler>(ar);
}
