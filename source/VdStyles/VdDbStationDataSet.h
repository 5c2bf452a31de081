#pragma once
// A named style object without data of its own, the base of the station data sets of the modules.
//
// Filing: the style object part, then its own version (UInt32, 1); a version above 1 is
// refused with eMakeMeProxy.

#include "VdDbStyleObject.h"
#include "VdStylesExport.h"

class VD_STYLES_API VdDbStationDataSet : public VdDbStyleObject
{
public:
    ACRX_DECLARE_MEMBERS(VdDbStationDataSet);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    VdDbStationDataSet();
    VdDbStationDataSet(const VdDbStationDataSet& source);
    VdDbStationDataSet& operator=(const VdDbStationDataSet& source);
    ~VdDbStationDataSet() override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
};
