#pragma once
// A conventional sign in the drawing: an entry of the dictionary "Sign" under "Topo" in the
// named-objects dictionary; rule elements refer to it by its id.
//
// DWG: object part; version (UInt16, 4); the sign. Versions 0 and 1 hold no sign (the object
// reads as an empty sign); versions above 4 are refused with eMakeMeProxy. The DXF form holds
// the object part only.

#include "CTpDataTrait.h"

#include "db/AcDbObject.h"

class VD_TPCOBJECTS_API VdDbTrait : public AcDbObject
{
public:
    ACRX_DECLARE_MEMBERS(VdDbTrait);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 4
    };

    VdDbTrait();
    // A deep copy of the sign (not null).
    explicit VdDbTrait(const CTpDataTrait* sign);
    ~VdDbTrait() override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

    CTpDataTrait m_sign;
};
