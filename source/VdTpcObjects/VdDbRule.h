#pragma once
// A topographic rule in the drawing: an entry of the dictionary "Rule" under "Topo" in the
// named-objects dictionary. It holds the rule and the id of the linetype that stands for it.
// Outside modules create and edit it through this declaration; the module's cache copies it
// when a drawing loads.
//
// DWG: object part; version (UInt16, 4); for a WBLOCK-clone filer the owner id (hard
// pointer); the rule; the linetype (hard pointer). Versions 1 to 3 have no linetype; version 0
// and versions above 4 are refused with eMakeMeProxy. The DXF form holds the object part only.

#include "CTpDataRule.h"

#include "db/AcDbObject.h"

class VD_TPCOBJECTS_API VdDbRule : public AcDbObject
{
public:
    ACRX_DECLARE_MEMBERS(VdDbRule);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 4
    };

    VdDbRule();
    // A deep copy of the rule (not null).
    explicit VdDbRule(const CTpDataRule* rule);
    ~VdDbRule() override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

    CTpDataRule m_rule;
    AcDbObjectId m_linetypeId; // the linetype bound to the rule
};
