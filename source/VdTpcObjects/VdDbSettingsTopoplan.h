#pragma once
// The topographic-plan module's settings object of a drawing, kept under "Topoplan_Settings":
// the layer of new 2-D slopes ("LayerNameSlope2d") and their default style ("Slope2dStyle"),
// both filed by name through the base.
//
// Filing: the VdDbSettings part, then its own version (UInt32, 1); a version above 1 is
// refused with eMakeMeProxy.

#include "VdTc.h"
#include "VdTpcObjectsExport.h"

#include "VdDbSettings.h"

class VD_TPCOBJECTS_API VdDbSettingsTopoplan : public VdDbSettings
{
public:
    ACRX_DECLARE_MEMBERS(VdDbSettingsTopoplan);

    static constexpr Adesk::UInt32 kCurrentVersionNumber = 1;

    explicit VdDbSettingsTopoplan(AcDbDatabase* db = nullptr);
    VdDbSettingsTopoplan(const VdDbSettingsTopoplan& source);
    VdDbSettingsTopoplan& operator=(const VdDbSettingsTopoplan& source);
    ~VdDbSettingsTopoplan() override;

    // The layer "A_2D_ОТКОС" and the style "Стандартный" of the working drawing (null when it
    // has none).
    void createDefault(AcDbDatabase* db) override;

    // Object kind 0 only; others answer an empty name and set nothing.
    CString layerName(VdTc::ObjectType type) const;
    void setLayerName(VdTc::ObjectType type, const CString& name);
    // Style kind 30 only; others answer the null id and set nothing.
    AcDbObjectId styleId(VdTc::StyleType type) const;
    void setStyleId(VdTc::StyleType type, const AcDbObjectId& id);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    void registerValues();

    CString m_layerNameSlope2d;
    AcDbObjectId m_slope2dStyle;
};
