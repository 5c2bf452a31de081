#pragma once
// The sections module's settings object of a drawing, kept under "Section_Settings" in the
// "Sample_Line" node of the style tree: the default style of every style kind that has one,
// six update switches kept for callers outside the module, the name templates of new sample
// lines, section views and sample groups, and the version of the settings content.
//
// The constructor binds the 28 values to their stored keys in the filed order ("LineIbjectStyle"
// and "ViewLabelStyleIntertracs" as drawings hold them): style ids null, templates at their
// defaults, content version 0; the switches get their values from createDefault or a drawing.
// createDefault names the standard style of every kind; fixDatabase completes a drawing saved
// before the content version existed.
//
// Filing: the VdDbSettings part, then its own version (UInt32, 1); a version above 1 is refused
// with 301 and nothing is taken. Values a drawing lacks keep what they held.

#include "VdDbSettings.h"
#include "VdSc.h"
#include "VdSecObjectsExport.h"

#include "db/AcDbObjectId.h"
#include "mfc/CString.h"

class VD_SECOBJECTS_API VdDbSettingsSection : public VdDbSettings
{
public:
    ACRX_DECLARE_MEMBERS(VdDbSettingsSection);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };
    // The version of the settings content: 1 since the offset, axis, intertrack and projection
    // label styles exist.
    static constexpr int kCurrentSettingsVersion = 1;
    // The style kinds with a slot, in the order of their slots.
    static constexpr int kStyleSlotCount = 18;

    // The database is not used.
    explicit VdDbSettingsSection(AcDbDatabase* db = nullptr);
    // Binds its own members, then copies the values.
    VdDbSettingsSection(const VdDbSettingsSection& source);
    ~VdDbSettingsSection() override;
    // Copies the 28 values (target open for write).
    VdDbSettingsSection& operator=(const VdDbSettingsSection& source);

    // By style kind; the null id for a kind without a slot (53 included). setStyleId stores 36
    // and 53 both into the section label set, and ignores a kind without a slot.
    AcDbObjectId styleId(VdSc::StyleType type) const;
    void setStyleId(VdSc::StyleType type, const AcDbObjectId& id);

    int updateSectionOnRegenAll() const;
    void setUpdateSectionOnRegenAll(int value);
    int updateSectionSurface() const;
    void setUpdateSectionSurface(int value);
    int updateViewOnRegenAll() const;
    void setUpdateViewOnRegenAll(int value);
    int updateViewProjection() const;
    void setUpdateViewProjection(int value);
    int updateViewAlignment() const;
    void setUpdateViewAlignment(int value);
    int autoCreateSection() const;
    void setAutoCreateSection(int value);

    CString sampleLineNameContent() const;
    void setSampleLineNameContent(const CString& content);
    CString sectionViewNameContent() const;
    void setSectionViewNameContent(const CString& content);
    CString sampleGroupNameContent() const;
    void setSampleGroupNameContent(const CString& content);

    // The version of the settings content (0 for a drawing saved before it existed).
    int savedSettingsVersion() const;

    // The standard style ("Стандартный") of every kind with a slot but the label set (null
    // where a node is missing or has none), the switches' defaults, the default templates, no
    // label set and the current content version.
    void createDefault(AcDbDatabase* db) override;
    // With an older content version: no label set, the standard offset, axis, intertrack and
    // projection label styles and the current content version; other values stay. No access
    // check of its own: the caller holds the object open for write.
    void fixDatabase(AcDbDatabase* db);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    void registerValues();
    void copyValues(const VdDbSettingsSection& source);
    void setDefaultTemplates();
    AcDbObjectId* slot(VdSc::StyleType type);

    AcDbObjectId m_styleIds[kStyleSlotCount];
    int m_updateSectionOnRegenAll = 0;
    int m_updateSectionSurface = 0;
    int m_updateViewOnRegenAll = 0;
    int m_updateViewProjection = 0;
    int m_updateViewAlignment = 0;
    int m_autoCreateSection = 0;
    CString m_sampleLineNameContent;
    CString m_sectionViewNameContent;
    CString m_sampleGroupNameContent;
    int m_savedSettingsVersion = 0;
};
