#pragma once
// The common part of a rule that places labels along an object: the label style, whether the
// rule draws, the range of running values (stations for alignments and profiles) it covers
// and the spacing of regularly repeated labels. Derived generators decide which positions
// exist and test each with isValueValid before they draw a label there. Kept by value in its
// owner's label set; every change asserts write access on the owner.
//
// Filing: version (UInt32, 2); name (String); visibility (Boolean); style id (hard pointer);
// useStart, useEnd (Booleans); start, end, step (Doubles). Version 1 has no visibility (it
// keeps its value); version 0 reads nothing; a version above 2 is refused with eMakeMeProxy.

#include "VdStylesExport.h"

#include "VdRsObject.h"

#include "db/AcDbObjectId.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;

class VD_STYLES_API VdRsLabelGenerator : public VdRsObject
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 2
    };

    // Visible, no style, no limits, start and end 0, step 100.
    explicit VdRsLabelGenerator(AcDbObject* owner = nullptr);
    // Copies the fields but not the owner: the copy has none until its owner sets it.
    VdRsLabelGenerator(const VdRsLabelGenerator& source);
    // Copies the fields; the target keeps its own owner.
    VdRsLabelGenerator& operator=(const VdRsLabelGenerator& source);
    ~VdRsLabelGenerator() override;

    CString name() const;
    void setName(const CString& name);
    int visibility() const;
    void setVisibility(int visibility);
    // The VdDbLabelStyle of the generated labels.
    AcDbObjectId styleId() const;
    void setStyleId(const AcDbObjectId& id);
    // 1: no lower limit (labels from the object's own start); 0: start applies.
    int useStart() const;
    void setUseStart(int use);
    // 1: no upper limit (labels up to the object's own end); 0: end applies.
    int useEnd() const;
    void setUseEnd(int use);
    double start() const;
    void setStart(double start);
    double end() const;
    void setEnd(double end);
    // Spacing of repeated labels (the alignment's station labels stand at its multiples).
    double step() const;
    void setStep(double step);

    // Whether a label may stand at the running value: both limits, where they apply, are
    // inclusive.
    int isValueValid(double value) const;

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
    // The fields as filed, read by dwgInFields through readWhole.
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    void copyFields(const VdRsLabelGenerator& source);

    CString m_strName;
    int m_nVisibility = 1;
    AcDbObjectId m_idStyle;
    int m_nUseStart = 1;
    int m_nUseEnd = 1;
    double m_dStart = 0.0;
    double m_dEnd = 0.0;
    double m_dStep = 100.0;
};
