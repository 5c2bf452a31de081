#pragma once
// How a cross section shows in one section view: whether it is drawn there, and a section
// style and a label set that replace the section's own when their switches are on. Owned by
// the section, which is its owner object (and the owner of the embedded label set).
//
// Filing: version (UInt32, 1); view id (soft pointer); draw, style and label-set switches
// (Boolean); style id (hard pointer); the label set's own record. Versions below 1 read
// nothing more; a version above 1 is refused with eMakeMeProxy.

#include "VdSecObjectsExport.h"

#include "VdRsObject.h"

#include "db/AcDbObjectId.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;
class VdDbCrossSectionLabelSet;
class VdDbSectionStyleSection;

class VD_SECOBJECTS_API VdRsCrossSectionOverride : public VdRsObject
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // Drawn, no style or label-set override, no style, an empty label set owned by owner.
    explicit VdRsCrossSectionOverride(const AcDbObjectId& viewId = AcDbObjectId::kNull, AcDbObject* owner = nullptr);
    VdRsCrossSectionOverride(const VdRsCrossSectionOverride& source);
    // The owner pointer, the switches, both ids and the label set.
    VdRsCrossSectionOverride& operator=(const VdRsCrossSectionOverride& source);
    ~VdRsCrossSectionOverride() override;

    int drawSection() const;
    void setDrawSection(int draw);
    int overrideStyle() const;
    void setOverrideStyle(int override);
    int overrideLabelSet() const;
    void setOverrideLabelSet(int override);
    // The section view.
    AcDbObjectId sourceObjectId() const;
    void setSourceObjectId(const AcDbObjectId& viewId);
    // The stored style, or when there is none and an owner, the standard section style of the
    // owner's drawing.
    AcDbObjectId styleId() const;
    // The style of styleId opened for read (the caller closes it); null when it does not open.
    VdDbSectionStyleSection* style() const;
    void setStyleId(const AcDbObjectId& id);
    VdDbCrossSectionLabelSet& labelSet();
    const VdDbCrossSectionLabelSet& labelSet() const;
    // The working drawing's default section style (kind 42 of its section settings) and the
    // default label generators.
    void createDefault();

    // Also makes the owner the label set's owner.
    void setOwnerDbObject(AcDbObject* owner) override;

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    int m_drawSection = 1;
    int m_overrideStyle = 0;
    int m_overrideLabelSet = 0;
    AcDbObjectId m_styleId;
    VdDbCrossSectionLabelSet* m_labelSet = nullptr; // owned
    AcDbObjectId m_viewId;
};
