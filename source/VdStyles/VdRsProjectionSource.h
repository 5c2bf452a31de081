#pragma once
// One drawing object to be projected across an alignment's sample lines, with where its
// elevation comes from and the descriptive data shown for it (material, diameter, count,
// note). Kept by value inside a VdRsProjectionSourceSet, filed through its owner.
//
// Filing: version (UInt32, 1); name, description (String); object type (Int32); material
// (String); diameter (Double); count (Int32); note (String); elevation type (Int32); elevation
// delta (Double); elevation object name (String); projected entity (soft pointer); object name
// (String). Version 0 reads nothing; a version above 1 is refused with eMakeMeProxy.

#include "VdSt.h"
#include "VdStylesExport.h"

#include "VdRsObject.h"

#include "db/AcDbObjectId.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"

class AcDbDwgFiler;
class VdRsProjectionSourceSet;

class VD_STYLES_API VdRsProjectionSource : public VdRsObject
{
public:
    explicit VdRsProjectionSource(AcDbObject* owner = nullptr);
    // Copies the owner and every field but the set: a copy belongs to no set.
    VdRsProjectionSource(const VdRsProjectionSource& source);
    VdRsProjectionSource& operator=(const VdRsProjectionSource& source);
    ~VdRsProjectionSource() override;

    CString name() const;
    // Refused (0, name kept) when the name is empty, equals the current one ignoring case, or
    // is held by another source of the set (ignoring case).
    int setName(const CString& name);
    CString description() const;
    void setDescription(const CString& description);
    VdSt::ProjectionObjectType objectType() const;
    void setObjectType(VdSt::ProjectionObjectType type);
    CString semanticMaterial() const;
    void setSemanticMaterial(const CString& material);
    double semanticDiameter() const;
    void setSemanticDiameter(double diameter);
    int semanticCount() const;
    void setSemanticCount(int count);
    CString semanticNote() const;
    void setSemanticNote(const CString& note);
    VdSt::ProjectionElevationType elevationType() const;
    void setElevationType(VdSt::ProjectionElevationType type);
    double elevationDelta() const;
    void setElevationDelta(double delta);
    CString elevationObjectName() const;
    void setElevationObjectName(const CString& name);
    AcDbObjectId projectionEntityId() const;
    void setProjectionEntityId(const AcDbObjectId& id);
    CString objectName() const;
    void setObjectName(const CString& name);
    VdRsProjectionSourceSet* ownerSet() const;
    void setOwnerSet(VdRsProjectionSourceSet* set);

    // The display name of the object type ("Проекция" for any type outside the list).
    CString objectTypeName() const;
    static CString objectTypeName(int type);
    // The layer of the projected entity, "<НЕТ ЗНАЧЕНИЯ>" when it cannot be opened.
    CString objectLayerName() const;

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

private:
    // The fields as filed, read by dwgInFields through readWhole.
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    void copyFields(const VdRsProjectionSource& source);

    CString m_strName;
    CString m_strDescription;
    VdSt::ProjectionObjectType m_objectType = VdSt::kProjectionObjectNone;
    CString m_strMaterial;
    double m_dDiameter = 0.0;
    int m_nCount = 0;
    CString m_strNote;
    VdSt::ProjectionElevationType m_elevationType = VdSt::kProjectionElevationObject;
    double m_dElevationDelta = 0.0;
    CString m_strElevationObjectName;
    AcDbObjectId m_idProjectionEntity;
    CString m_strObjectName;
    VdRsProjectionSourceSet* m_pOwnerSet = nullptr; // not owned
};
