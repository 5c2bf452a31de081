#pragma once
// A label placed by hand in a section view: an offset-elevation label (kind 81) anchored at
// one point of the view, or a grade label (kind 82) spanning two; points in section
// coordinates (offset, elevation). An offset-elevation label can also show the elevations of
// two cross sections of the sample line, named by the section codes. Labels are kept by the
// view's VdRsSectionViewLabelSet; the owner (the view) answers their read and write checks.
//
// Filing: the placed label's record (VdRsLabel), then version (UInt32, 1), kind (UInt8),
// position (Point2d), section codes 1 and 2 (String), start and end (Point2d). Version 0 reads
// nothing more; a newer version is refused with 301; a refused read leaves the label as it
// was.

#include "VdSecObjectsExport.h"

#include "VdRsLabel.h"
#include "VdSc.h"

#include "ge/AcGePoint2d.h"
#include "mfc/CString.h"
#include "rx/AdeskTypes.h"

class VD_SECOBJECTS_API VdRsSectionViewLabel : public VdRsLabel
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // An offset-elevation label at (0, 0), no section codes.
    explicit VdRsSectionViewLabel(AcDbObject* owner = nullptr);
    // No owner; then assigned.
    VdRsSectionViewLabel(const VdRsSectionViewLabel& source);
    // The placed label's fields and this label's six.
    VdRsSectionViewLabel& operator=(const VdRsSectionViewLabel& source);
    ~VdRsSectionViewLabel() override;

    VdSc::StyleType type() const;
    // Takes 81 and 82 only; any other kind leaves the label as it is.
    void setType(VdSc::StyleType type);
    AcGePoint2d positionOE() const;
    void setPositionOE(const AcGePoint2d& point);
    AcGePoint2d startOE() const;
    void setStartOE(const AcGePoint2d& point);
    AcGePoint2d endOE() const;
    void setEndOE(const AcGePoint2d& point);
    CString sectionCode1() const;
    void setSectionCode1(const CString& code);
    CString sectionCode2() const;
    void setSectionCode2(const CString& code);
    // The point midway between start and end.
    AcGePoint2d middleOE() const;
    // Exchanges start and end.
    void swap();
    // Read check, then the placed label's drawing.
    void drawLabel(AcGiWorldDraw* context, VdDbLabelStyle* style, AcDbEntity* labelled) override;

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

private:
    void copyOwnFields(const VdRsSectionViewLabel& source);
    Acad::ErrorStatus readOwnFields(AcDbDwgFiler* filer);

    VdSc::StyleType m_type = VdSc::kStyleViewLabelOffsetElevation;
    AcGePoint2d m_positionOE;
    AcGePoint2d m_startOE;
    AcGePoint2d m_endOE;
    CString m_sectionCode1;
    CString m_sectionCode2;
};
