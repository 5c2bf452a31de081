#include "vdbsHost.h"

#include "VdGsViewer.h"

#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectId.h"
#include "mfc/CString.h"

extern "C" VD_BASE_API int vdbsAcadVersion()
{
    const CString release = CString(acdbHostApplicationServices()->versionString()).Left(4);
    if (release.CompareNoCase(L"18.0") == 0)
        return 10;
    if (release.CompareNoCase(L"18.1") == 0)
        return 11;
    if (release.CompareNoCase(L"18.2") == 0)
        return 12;
    return 100;
}

extern "C" VD_BASE_API int vdbsIsDrawPreview()
{
    return VdGsViewer::sm_nDrawPreviewCount != 0 ? 1 : 0;
}

VD_BASE_API AcRxClass* vdbsGetClass(const AcDbObjectId& id)
{
    if (id.isNull())
        return nullptr;
    return id.objectClass();
}
