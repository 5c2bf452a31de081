#pragma once
// How a profile is shown in one of the profile views that list it: whether it is drawn there,
// and whether the view uses this record's style and label set instead of the profile's own.
// The profile keeps one record per listed view, at the view's index, and owns it.
//
// The label set is held by value; it is not a database object, so it takes the record's owner
// and forwards its read and write checks there.
//
// Filing, version 1: draw profile, override style, override label set (Boolean), the style id
// (hard pointer), the label set's own record. Version 0 reads nothing more; a newer version is
// refused with 301. A refused read leaves the record as it was.

#include "VdPrfObjectsExport.h"

#include "VdDbProfileLabelSet.h"
#include "VdRsObject.h"

#include "db/AcDbObjectId.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;
class AcDbObject;
class VdDbProfileStyle;

class VD_PRFOBJECTS_API VdRsProfileOverride : public VdRsObject
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // Drawn, nothing overridden, no style id, an empty label set with the same owner.
    explicit VdRsProfileOverride(AcDbObject* owner = nullptr);
    VdRsProfileOverride(const VdRsProfileOverride& source);
    // The owner, the three flags, the style id and a copy of the label set, which then takes
    // this record's owner.
    VdRsProfileOverride& operator=(const VdRsProfileOverride& source);
    ~VdRsProfileOverride() override;

    // The owner of the record and of its label set.
    void setOwnerDbObject(AcDbObject* owner) override;

    int drawProfile() const;
    void setDrawProfile(int draw);
    int overrideStyle() const;
    void setOverrideStyle(int use);
    int overrideLabelSet() const;
    void setOverrideLabelSet(int use);
    // The stored id; while it is null, the standard profile object style of the owner's
    // drawing (null without an owner or where the drawing has no such style).
    AcDbObjectId styleId() const;
    void setStyleId(const AcDbObjectId& id);
    // The stored style opened for read (the caller closes it). When it does not open, the
    // style of styleId() is tried; null when that fails too, never an abort, so the caller
    // falls back to the profile's own style.
    VdDbProfileStyle* style() const;
    VdDbProfileLabelSet& labelSet();
    const VdDbProfileLabelSet& labelSet() const;

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    int m_bDrawProfile = 1;
    int m_bOverrideStyle = 0;
    int m_bOverrideLabelSet = 0;
    AcDbObjectId m_styleId;
    VdDbProfileLabelSet m_labelSet;
};
