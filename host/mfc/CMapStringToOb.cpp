#include "mfc/CMapStringToOb.h"

IMPLEMENT_SERIAL(CMapStringToOb, CObject, 0)

void CMapStringToOb::Serialize(CArchive& ar)
{
    serializeEntries<vdhost::OperatorFiler>(ar);
}
