#pragma once
// The profiles module's settings object of a drawing, kept under "Profile_Settings" in the
// "Profile" node of the style tree: the default style of every style kind that has one (20,
// 31 to 38, 40, 60, 71, 72, 81 to 86), the station and elevation snaps, the default view styles
// of the parts of a view divided by faults and the version of the settings content.
//
// The constructor binds the 27 values to their names in the filed order and gives them their
// defaults (style ids null, snaps off with steps 1.0, content version 0), so a record that lacks
// a value keeps its default. createDefault then names the standard style of every kind;
// fixDatabase completes a drawing saved before the fault styles existed (content version 0).
//
// Filing: the VdDbSettings part, then its own version (UInt32, 1); a version above 1 is refused
// with 301 and nothing is taken.

#include "VdDbSettings.h"
#include "VdPf.h"
#include "VdPrfObjectsExport.h"

class VD_PRFOBJECTS_API VdDbSettingsProfile : public VdDbSettings
{
public:
    ACRX_DECLARE_MEMBERS(VdDbSettingsProfile);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };
    // The version of the settings content: 1 since the fault styles exist.
    static constexpr int kCurrentSettingsVersion = 1;
    // The style kinds with a default style, in the filed order.
    static constexpr int kStyleKindCount = 19;
    static const VdPf::StyleType kStyleKinds[kStyleKindCount];

    explicit VdDbSettingsProfile(AcDbDatabase* db = nullptr);
    // Binds its own members, then copies the values.
    VdDbSettingsProfile(const VdDbSettingsProfile& source);
    ~VdDbSettingsProfile() override;
    // Copies the 27 values (target open for write).
    VdDbSettingsProfile& operator=(const VdDbSettingsProfile& source);

    // By style kind; the null id, and no change, for a kind without a default style.
    AcDbObjectId styleId(VdPf::StyleType type) const;
    void setStyleId(VdPf::StyleType type, const AcDbObjectId& id);

    int useStationSnap() const;
    void setUseStationSnap(int use);
    double stationSnapStep() const;
    void setStationSnapStep(double step);
    int useElevationSnap() const;
    void setUseElevationSnap(int use);
    double elevationSnapStep() const;
    void setElevationSnapStep(double step);

    AcDbObjectId startFaultStyleId() const;
    void setStartFaultStyleId(const AcDbObjectId& id);
    AcDbObjectId midFaultStyleId() const;
    void setMidFaultStyleId(const AcDbObjectId& id);
    AcDbObjectId endFaultStyleId() const;
    void setEndFaultStyleId(const AcDbObjectId& id);

    // The version of the settings content (0 for a drawing saved before the fault styles).
    int savedSettingsVersion() const;

    // The standard style of every kind of the drawing's branch (null where a node is missing,
    // does not open or has no "Стандартный"), the standard view style as the three fault
    // styles, snaps off with steps 1.0 and the current content version.
    void createDefault(AcDbDatabase* db) override;
    // With an older content version: the three fault styles become the standard view style and
    // the content version the current one; other values stay.
    void fixDatabase(AcDbDatabase* db);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    void registerValues();
    void copyValues(const VdDbSettingsProfile& source);
    static int styleIndex(VdPf::StyleType type);

    AcDbObjectId m_styleIds[kStyleKindCount];
    int m_useStationSnap = 0;
    double m_stationSnapStep = 1.0;
    int m_useElevationSnap = 0;
    double m_elevationSnapStep = 1.0;
    AcDbObjectId m_startFaultStyleId;
    AcDbObjectId m_midFaultStyleId;
    AcDbObjectId m_endFaultStyleId;
    int m_savedSettingsVersion = 0;
};
