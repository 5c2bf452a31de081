#pragma once
// One point of a cross section: an (offset, elevation) pair across the sample line with a
// code, a description and a visibility switch. Owned by the section, which is its owner object
// and keeps its points sorted by offset: changing an owned point's offset re-sorts them.
//
// Filing: version (UInt32, 1); code, description (String); offset, elevation (Double);
// visibility (Boolean). Other versions below 1 read nothing more; a version above 1 is refused
// with eMakeMeProxy.

#include "VdSecObjectsExport.h"

#include "VdRsObject.h"

#include "ge/AcGePoint2d.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;
class AcGiWorldDraw;
class VdDbCrossSection;
class VdDbSectionStylePoint;
class VdDbSectionView;

class VD_SECOBJECTS_API VdRsCrossSectionPoint : public VdRsObject
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // Empty code and description, visible.
    VdRsCrossSectionPoint(double offset = 0.0, double elevation = 0.0, AcDbObject* owner = nullptr);
    VdRsCrossSectionPoint(const VdRsCrossSectionPoint& source);
    // The owner pointer and every field.
    VdRsCrossSectionPoint& operator=(const VdRsCrossSectionPoint& source);
    ~VdRsCrossSectionPoint() override;

    double offset() const;
    double elevation() const;
    // (offset, elevation).
    AcGePoint2d position() const;
    CString code() const;
    CString description() const;
    int visibility() const;
    VdDbCrossSection* ownerSection() const;

    // Stores and re-sorts the owner's points; 1.
    int setOffset(double offset);
    int setPosition(const AcGePoint2d& position);
    // Stores only; 1.
    int setElevation(double elevation);
    void setDescription(const CString& description);
    void setVisibility(int visibility);
    // 0 and no change for an empty code, the current code (ignoring case) or a code another
    // point of the owner has (ignoring case).
    int setCode(const CString& code);

    // The point alone in the view, through the point style: component 0 a circle of radius 1
    // (not filled) around its drawing position, component 1 a line down to the view's datum,
    // each when visible for the owning section. The undefined point (-1e20, -1e20) draws
    // nothing.
    void drawObject(AcGiWorldDraw* worldDraw, const VdDbSectionStylePoint* style, const VdDbSectionView* view) const;

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);
    void copyFields(const VdRsCrossSectionPoint& source);

    CString m_code;
    CString m_description;
    double m_offset = 0.0;
    double m_elevation = 0.0;
    int m_visibility = 1;
};
