#pragma once
// An ordered list of object ids used while styles are copied; the same id may be listed more
// than once. The ids are filed as hard pointers, so each listed object counts as
// hard-referenced by this one. The list is public: the code that fills it works on it
// directly.
//
// Filing: object part, version (UInt32, 1), id count (Int32), the ids (hard pointers). A
// version above 1 is refused with eMakeMeProxy; any other failing filer call is answered
// with its status.

#include "VdStylesExport.h"

#include "db/AcDbArrays.h"
#include "db/AcDbObject.h"

class VD_STYLES_API VdDbStyleCopyHelper : public AcDbObject
{
public:
    ACRX_DECLARE_MEMBERS(VdDbStyleCopyHelper);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    VdDbStyleCopyHelper();
    ~VdDbStyleCopyHelper() override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    AcDbObjectIdArray m_ids;
};
