#pragma once
// Another alignment crossing the sample line of a section view: where it crosses (its offset
// along the line), the elevation of a chosen profile of it there and of an optional second
// profile, names and a description for labelling, a label style and the intertrack dimension
// the record belongs to. A record holds a snapshot of these values; it is kept by the view's
// VdRsSectionViewAlignmentSet, which numbers it and owns it. The owner (the section view)
// answers the record's read and write checks.
//
// Filing, version 1: number (Int32), name, description, profile name, other profile name
// (String), offset, elevation, other profile elevation (Double), visibility (Boolean), label
// style (hard pointer), alignment type (Int32), alignment, profile and other profile (soft
// pointers), use intertrack (Boolean), intertrack number (Int32). Version 0 reads nothing
// more; a newer version is refused with 301; a refused read leaves the record as it was.

#include "VdSecObjectsExport.h"

#include "VdRsObject.h"
#include "VdSc.h"

#include "db/AcDbObjectId.h"
#include "ge/AcGePoint2d.h"
#include "mfc/CString.h"
#include "rx/AdeskTypes.h"

class VdDbSampleLine;
class VdDbSectionView;
class VdRsSectionViewIntertrack;

class VD_SECOBJECTS_API VdRsSectionViewAlignment : public VdRsObject
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // Number -1, empty texts, the offset and elevation given, other elevation 0, visible, no
    // style or entities, existing, no intertrack.
    explicit VdRsSectionViewAlignment(double offset = -1e20, double elevation = 0.0, AcDbObject* owner = nullptr);
    // Every field, the number and the owner included.
    VdRsSectionViewAlignment(const VdRsSectionViewAlignment& source);
    VdRsSectionViewAlignment& operator=(const VdRsSectionViewAlignment& source);
    ~VdRsSectionViewAlignment() override;

    int number() const;
    CString name() const;
    // 0 and no change for an empty text or the current one in any letter case; else 1.
    int setName(const CString& name);
    CString description() const;
    void setDescription(const CString& description);
    CString profileName() const;
    int setProfileName(const CString& name);
    CString profileOtherName() const;
    int setProfileOtherName(const CString& name);
    double offset() const;
    void setOffset(double offset);
    double elevation() const;
    void setElevation(double elevation);
    double profileOtherElevation() const;
    void setProfileOtherElevation(double elevation);
    // (offset, elevation).
    AcGePoint2d position() const;
    void setPosition(const AcGePoint2d& position);
    // 1 when neither offset nor elevation is undefined (-1e20).
    int isValid() const;
    // elevation - profileOtherElevation; -1e20 when either is undefined.
    double elevationDifference() const;
    int visibility() const;
    void setVisibility(int visibility);
    AcDbObjectId labelStyleId() const;
    void setLabelStyleId(const AcDbObjectId& id);
    VdSc::AlignmentType alignmentType() const;
    void setAlignmentType(VdSc::AlignmentType type);
    AcDbObjectId alignmentEntityId() const;
    void setAlignmentEntityId(const AcDbObjectId& id);
    AcDbObjectId profileEntityId() const;
    void setProfileEntityId(const AcDbObjectId& id);
    AcDbObjectId profileOtherEntityId() const;
    void setProfileOtherEntityId(const AcDbObjectId& id);
    int useIntertrack() const;
    // Stores the flag and forgets the intertrack number (-1).
    void setUseIntertrack(int use);
    int intertrackNumber() const;
    void setIntertrackNumber(int number);
    // The owner as a section view (null when it is not one).
    VdDbSectionView* ownerSectionView() const;
    // The intertrack of the intertrack number in the owner view's set; null when there is none.
    VdRsSectionViewIntertrack* intertrack() const;

    // Refreshes the snapshot from the alignment, its profile and the second profile where the
    // sample line crosses the alignment exactly once: offset, names, description, elevations.
    // 1 on success; 0 when any step fails (the alignment or the profile cannot be opened, no
    // single crossing, no station or no profile elevation there), and then nothing changes.
    // Without a second profile its elevation is 0 and its name "<НЕТ ЗНАЧЕНИЯ>".
    int updateAlignment(const VdDbSampleLine* sampleLine);

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
    friend class VdRsSectionViewAlignmentSet;

    void copyFields(const VdRsSectionViewAlignment& source);
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    int m_number = -1;
    CString m_name;
    CString m_description;
    CString m_profileName;
    CString m_profileOtherName;
    double m_offset = -1e20;
    double m_elevation = 0.0;
    double m_profileOtherElevation = 0.0;
    int m_visibility = 1;
    AcDbObjectId m_labelStyleId;
    VdSc::AlignmentType m_alignmentType = VdSc::kAlignmentExisting;
    AcDbObjectId m_alignmentEntityId;
    AcDbObjectId m_profileEntityId;
    AcDbObjectId m_profileOtherEntityId;
    int m_useIntertrack = 0;
    int m_intertrackNumber = -1;
};
