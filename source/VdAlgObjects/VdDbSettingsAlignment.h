#pragma once
// The alignments module's settings object of a drawing, kept under "Alignment_Settings" in the
// alignment node of the style tree: per object kind (alignment ... 2-D corridor) the rollover
// tooltip and new-object tooltip switches and the layer of new objects; the default style of
// each style kind; the current alignment and the current-alignment and current-profile modes;
// the design-check and full-length switches; station and offset snaps; the text before
// negative stations.
//
// Every constructor, the copy included, binds the fifty values to their names in the filed
// order (the tooltip and mode switches, "NegativeValue", the layers, the default styles, the
// snaps) and gives them their defaults (the style ids and the current alignment null), so a
// record that lacks a value leaves its default and a copy files its values. createDefault then
// names the standard style of each kind.
//
// Filing: the VdDbSettings part, then its own version (UInt32, 1); a version above 1 is
// refused with eMakeMeProxy.

#include "VdAg.h"
#include "VdAlgObjectsExport.h"
#include "VdDbSettings.h"

class VD_ALGOBJECTS_API VdDbSettingsAlignment : public VdDbSettings
{
public:
    ACRX_DECLARE_MEMBERS(VdDbSettingsAlignment);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };
    // The object kinds with switches and layers (alignment to 2-D corridor).
    static constexpr int kObjectKindCount = 7;
    // The style kinds with a default style: 20, 31 to 43, 50, 61 to 63.
    static constexpr int kStyleKindCount = 18;

    explicit VdDbSettingsAlignment(AcDbDatabase* db = nullptr);
    VdDbSettingsAlignment(const VdDbSettingsAlignment& source);
    VdDbSettingsAlignment& operator=(const VdDbSettingsAlignment& source);
    ~VdDbSettingsAlignment() override;

    // By object kind 0 to 6; setters ignore other kinds, getters answer 0 (switches) or an
    // empty name for them.
    int showTooltip(VdAg::ObjectType kind) const;
    void setShowTooltip(VdAg::ObjectType kind, int show);
    int newObjectTooltip(VdAg::ObjectType kind) const;
    void setNewObjectTooltip(VdAg::ObjectType kind, int show);
    CString layerName(VdAg::ObjectType kind) const;
    void setLayerName(VdAg::ObjectType kind, const CString& name);

    // By style kind; the null id, and no change, for a kind without a default style.
    AcDbObjectId styleId(VdAg::StyleType type) const;
    void setStyleId(VdAg::StyleType type, const AcDbObjectId& id);

    int useCurrentAlignment() const;
    void setUseCurrentAlignment(int use);
    AcDbObjectId currentAlignment() const;
    void setCurrentAlignment(const AcDbObjectId& id);
    int useCurrentProfile() const;
    void setUseCurrentProfile(int use);
    int checkErrorAlignment() const;
    void setCheckErrorAlignment(int check);
    int useFullLength() const;
    void setUseFullLength(int use);
    int useFullLengthExcludeLast() const;
    void setUseFullLengthExcludeLast(int exclude);
    int useStationSnap() const;
    void setUseStationSnap(int use);
    double stationSnapStep() const;
    void setStationSnapStep(double step);
    int useOffsetSnap() const;
    void setUseOffsetSnap(int use);
    double offsetSnapStep() const;
    void setOffsetSnapStep(double step);
    CString negativeSymbol() const;
    void setNegativeSymbol(const CString& symbol);

    // The defaults of a new drawing's settings, with the standard style of every style kind
    // of the drawing's style tree (null where a folder has no "Стандартный" or exists but does
    // not open). A missing folder ends in the host's abort.
    void createDefault(AcDbDatabase* db) override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    // The style kinds with a default style, in the filed order.
    static const VdAg::StyleType kStyleKinds[kStyleKindCount];

private:
    void registerValues();
    void setPlainDefaults();
    void copyValues(const VdDbSettingsAlignment& source);
    static int styleIndex(VdAg::StyleType type);

    int m_showTooltip[kObjectKindCount] = {};
    int m_newObjectTooltip[kObjectKindCount] = {};
    int m_useCurrentAlignment = 0;
    AcDbObjectId m_currentAlignment;
    int m_useCurrentProfile = 0;
    int m_checkErrorAlignment = 0;
    int m_useFullLength = 0;
    int m_useFullLengthExcludeLast = 0;
    CString m_layerNames[kObjectKindCount];
    AcDbObjectId m_styleIds[kStyleKindCount];
    int m_useStationSnap = 0;
    double m_stationSnapStep = 1.0;
    int m_useOffsetSnap = 0;
    double m_offsetSnapStep = 1.0;
    CString m_negativeSymbol;
};
