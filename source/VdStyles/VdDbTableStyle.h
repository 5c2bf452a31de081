#pragma once
// A named style object without data of its own, the base of the table styles of the modules.
//
// Filing: the style object part, then its own version (UInt32, 1); a version above 1 is
// refused with eMakeMeProxy.

#include "VdDbStyleObject.h"
#include "VdStylesExport.h"

class VD_STYLES_API VdDbTableStyle : public VdDbStyleObject
{
public:
    ACRX_DECLARE_MEMBERS(VdDbTableStyle);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    VdDbTableStyle();
    VdDbTableStyle(const VdDbTableStyle& source);
    VdDbTableStyle& operator=(const VdDbTableStyle& source);
    ~VdDbTableStyle() override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
};
