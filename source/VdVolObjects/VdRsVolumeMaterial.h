#pragma once
// A material measured by a volume computation: a named body of earth or structure with its
// kind, the style its regions draw with, three coefficients and the criteria that bound it. A
// material lives inside a material set (its owner object), owns its criteria and passes its
// owner object on to them; read and write checks go to that owner.
//
// Filing (called by the owning set): version (UInt32, 1), name (String), style (hard pointer),
// kind (UInt32), criterion count (UInt32) and the criteria, then coeffCut, coeffSlope and
// coeffAdditionalSlope (Double).

#include "VdVolObjectsExport.h"

#include "VdRsObject.h"
#include "VdVl.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"

class AcDbDwgFiler;
class VdDbVolumeMaterialSet;
class VdRsVolumeMaterialCriteria;

class VD_VOLOBJECTS_API VdRsVolumeMaterial : public VdRsObject
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };
    // The last suffix number criteriaNext tries: its candidate is answered without a test.
    static constexpr int kLastNextNumber = 999999;

    explicit VdRsVolumeMaterial(AcDbObject* owner = nullptr);
    // Name, style, kind, coefficients and copies of the criteria; the owner object is not
    // copied (the copy has none until it is given one).
    VdRsVolumeMaterial(const VdRsVolumeMaterial& source);
    // Name (plainly assigned), style, kind and coefficients; the own criteria are deleted and
    // the source's copied, each attached to this material with its owner object. The owner
    // object stays.
    VdRsVolumeMaterial& operator=(const VdRsVolumeMaterial& source);
    ~VdRsVolumeMaterial() override;

    // Write check, then the owner object of the material and of every criterion.
    void setOwnerDbObject(AcDbObject* owner) override;

    CString name() const;
    // Without an owner object the name is assigned as given. Inside a set the candidate starts
    // as the name; whenever a material of the set (this one included) bears the candidate
    // (case-sensitive), the candidate becomes name + " (k)" with k counted 1, 2, ... over the
    // call and the scan starts again; the first candidate no material bears is assigned.
    void setName(const CString& name);
    AcDbObjectId styleId() const;
    void setStyleId(const AcDbObjectId& styleId);
    VdVl::CriteriaType type() const;
    void setType(VdVl::CriteriaType type);
    double coeffCut() const;
    void setCoeffCut(double coeff);
    double coeffSlope() const;
    void setCoeffSlope(double coeff);
    double coeffAdditionalSlope() const;
    void setCoeffAdditionalSlope(double coeff);

    int crieriaCount() const;
    // Appends the criterion (the material takes ownership), attaches it to this material with
    // this material's owner object; answers the new index. Null is refused with -1.
    int addCriteria(VdRsVolumeMaterialCriteria* criterion);
    // A new empty criterion named criteriaNext(name), attached and appended.
    VdRsVolumeMaterialCriteria* addCriteria(const CString& name);
    // 0 <= index < crieriaCount() is the caller's.
    VdRsVolumeMaterialCriteria* criteriaAt(int index) const;
    // The first criterion of the name (case-sensitive), or null.
    VdRsVolumeMaterialCriteria* criteriaAt(const CString& name) const;
    // Deletes the criterion at the index.
    void criteriaRemoveAt(int index);
    // Deletes the first criterion of the name (case-sensitive); nothing when there is none.
    void criteriaRemoveAt(const CString& name);
    // 1 when a criterion has the name without regard to case, else 0.
    int criteriaContains(const CString& name) const;
    // The name when no criterion has it (without regard to case), else name + " (i)" for the
    // first i from 1 that none has; the candidate of kLastNextNumber is answered untested.
    CString criteriaNext(const CString& name) const;

    // The owner object as a material set; null when it is none.
    VdDbVolumeMaterialSet* volumeMaterialSet() const;

    // Writes the record under a read check; eOk.
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    // Reads the record under a write check, whole: a failed or cut read, or a criterion count
    // the filer cannot hold, leaves the material and its criteria as they were and answers the
    // error; else eOk. The version is read and not compared; the criteria read replace the
    // material's own.
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);
    void attach(VdRsVolumeMaterialCriteria* criterion);
    void removeAllCriteria();
    void copyCriteria(const VdRsVolumeMaterial& source);

    CString m_name;
    AcDbObjectId m_styleId;
    VdVl::CriteriaType m_type = VdVl::kCriteria0;
    AcArray<VdRsVolumeMaterialCriteria*> m_criteria; // owned
    double m_coeffCut = 1.0;
    double m_coeffSlope = 1.0;
    double m_coeffAdditionalSlope = 1.0;
};
