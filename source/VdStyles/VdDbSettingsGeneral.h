#pragma once
// The general settings object of the styles module: the output scale and one value-format
// string per value type, all filed through the base's named list ("OutputScale", then
// "FormatInteger" ... "FormatPaper" in value-type order). A copy registers its own members, so
// a copied object files its values too.
//
// Filing: the VdDbSettings part, then its own version (UInt32, 1); a version above 1 is
// refused with eMakeMeProxy.

#include "VdDbSettings.h"
#include "VdSt.h"

class VD_STYLES_API VdDbSettingsGeneral : public VdDbSettings
{
public:
    ACRX_DECLARE_MEMBERS(VdDbSettingsGeneral);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };
    static constexpr int kFormatCount = 13;

    VdDbSettingsGeneral();
    VdDbSettingsGeneral(const VdDbSettingsGeneral& source);
    // Copies the output scale and the formats; the registry stays the target's own.
    VdDbSettingsGeneral& operator=(const VdDbSettingsGeneral& source);
    ~VdDbSettingsGeneral() override;

    double outputScale() const;
    void setOutputScale(double scale);
    // The format of the value type; empty for a type outside the value types.
    CString valueFormat(VdSt::ValueType type) const;
    // A type outside the value types changes nothing.
    void setValueFormat(VdSt::ValueType type, const CString& format);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    void registerValues();

    double m_dOutputScale = 1.0;
    CString m_strFormats[kFormatCount];
};
