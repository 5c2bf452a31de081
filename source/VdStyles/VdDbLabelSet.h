#pragma once
// A named style object without data of its own, the base of the label sets, band sets and style sets of the modules.
//
// Filing: the style object part, then its own version (UInt32, 1); a version above 1 is
// refused with eMakeMeProxy.

#include "VdDbStyleObject.h"
#include "VdStylesExport.h"

class VD_STYLES_API VdDbLabelSet : public VdDbStyleObject
{
public:
    ACRX_DECLARE_MEMBERS(VdDbLabelSet);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    VdDbLabelSet();
    VdDbLabelSet(const VdDbLabelSet& source);
    VdDbLabelSet& operator=(const VdDbLabelSet& source);
    ~VdDbLabelSet() override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
};
