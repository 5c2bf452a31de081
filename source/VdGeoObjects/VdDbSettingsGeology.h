#pragma once
// The geology module's settings object of a drawing, kept under "Geology_Settings" in the
// "Geology" node of the style tree: per kind of geology object its layer name and tooltip
// flags, per style kind the style a new object receives, and per value kind the format with
// which the module shows and reads numbers.
//
// The constructor binds the 49 values to their stored keys in the filed order; ids start null,
// strings empty and the seven flags at 1. The defaults come in three versions: 1 the flags,
// styles, formats and layers, 2 the section borehole label style, 3 the borehole tooltip flag.
// createDefault applies all three. The defaults version of an object read from a drawing
// follows from the keys it held (no "SectionLabelStyleBorehole": 1, no "ShowTooltipBorehole":
// 2, both: 3); upgradeDefault brings it to 3 once.
//
// Filing: the VdDbSettings part, then its own version (UInt32, 2); a version above 2 is refused
// with 301 and nothing is taken. Values a drawing lacks keep what they held; stored values
// under keys no member is bound to are dropped.

#include "VdGeoObjectsExport.h"
#include "VdDbSettings.h"
#include "VdGo.h"
#include "VdSt.h"

#include "db/AcDbObjectId.h"
#include "mfc/CString.h"

class VD_GEOOBJECTS_API VdDbSettingsGeology : public VdDbSettings
{
public:
    ACRX_DECLARE_MEMBERS(VdDbSettingsGeology);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 2
    };
    // The newest defaults version (see the file comment).
    static constexpr int kCurrentDefaultsVersion = 3;
    static constexpr int kFormatCount = 13;
    static constexpr int kStyleSlotCount = 23;
    static constexpr int kLayerCount = 6;

    // The database is not used.
    explicit VdDbSettingsGeology(AcDbDatabase* db = nullptr);
    // Binds its own members, then copies the 49 values (not the defaults version).
    VdDbSettingsGeology(const VdDbSettingsGeology& source);
    ~VdDbSettingsGeology() override;
    // Copies the 49 values (target open for write); the defaults version stays.
    VdDbSettingsGeology& operator=(const VdDbSettingsGeology& source);

    // The defaults version the values hold: 0 for an object neither made by createDefault nor
    // read, else 1 to 3.
    int defaultsVersion() const;

    // Defaults versions 1, 2 and 3, then the record of version 3. The object must be open for
    // write; a style folder that cannot be opened ends in the host's abort.
    void createDefault(AcDbDatabase* db) override;
    // Versions 2 and 3 for an object of defaults version 1, version 3 for one of version 2; then
    // it holds version 3. Nothing for any other version.
    void upgradeDefault(AcDbDatabase* db);
    // The six flags, the standard style of every kind but 63, the formats and the layer names.
    void setDefaultVersion1(AcDbDatabase* db);
    // The standard section borehole label style (kind 63).
    void setDefaultVersion2(AcDbDatabase* db);
    // The borehole tooltip flag 1; the database is not used.
    void setDefaultVersion3(AcDbDatabase* db);

    // Boreholes (3), sample lines (5), sections (6) and section views (7); 0 for any other kind,
    // whose setter changes nothing.
    int showTooltip(VdGo::ObjectType type) const;
    void setShowTooltip(VdGo::ObjectType type, int value);
    // Sample lines, sections and section views; 0 for any other kind.
    int newObjectTooltip(VdGo::ObjectType type) const;

    // Value kinds 0 to 12; empty for any other kind, whose setter changes nothing.
    CString valueFormat(VdSt::ValueType type) const;
    void setValueFormat(VdSt::ValueType type, const CString& format);

    // The 23 style kinds of the table; null for any other kind (a folder kind included), whose
    // setter changes nothing.
    AcDbObjectId styleId(VdGo::StyleType type) const;
    void setStyleId(VdGo::StyleType type, const AcDbObjectId& id);

    // Elements, boreholes, borehole views, sample lines, sections and section views; empty for
    // sites, aquifers, extended data and any other kind, whose setter changes nothing.
    CString layerName(VdGo::ObjectType type) const;
    void setLayerName(VdGo::ObjectType type, const CString& name);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    void registerValues();
    void copyValues(const VdDbSettingsGeology& source);
    int* showTooltipSlot(VdGo::ObjectType type);
    CString* layerSlot(VdGo::ObjectType type);
    AcDbObjectId* styleSlot(VdGo::StyleType type);

    // Not a registered value: what upgradeDefault decides by.
    int m_defaultsVersion = 0;
    // Sample lines, sections, section views.
    int m_showTooltip[3] = {1, 1, 1};
    int m_newObjectTooltip[3] = {1, 1, 1};
    CString m_formats[kFormatCount];
    AcDbObjectId m_styleIds[kStyleSlotCount];
    // Elements, boreholes, borehole views, sample lines, sections, section views.
    CString m_layers[kLayerCount];
    int m_showTooltipBorehole = 1;
};
