#pragma once
// An object projected into a section view, as one point (offset, elevation) marked and
// labelled there by a label style: the drawing object it stands for (its kind, name and layer
// as last read from it), its elevation rule (VdSt::ProjectionElevationType) with a fixed delta
// and a cross-section or surface name, and semantic texts and numbers for its label. A
// projection of kind 0 stands for no object. Projections are kept by the view's
// VdRsSectionViewProjectionSet, where names are unique (letter case aside); the owner (the
// view) answers their read and write checks.
//
// Filing, version 2: name, description (String), offset, elevation (Double), visibility
// (Boolean), label style (hard pointer), object kind (Int32), material (String), diameter
// (Double), count (Int32), note (String), elevation rule (Int32), delta (Double), surface name
// (String), projected entity (soft pointer), object name, layer name (String). Version 1 ends
// after the projected entity; version 0 reads nothing more; a newer version is refused with
// 301; a refused read leaves the projection as it was.

#include "VdSecObjectsExport.h"

#include "VdRsObject.h"
#include "VdSt.h"

#include "db/AcDbObjectId.h"
#include "ge/AcGePoint2d.h"
#include "mfc/CString.h"
#include "rx/AdeskTypes.h"

class VdDbSampleLine;
class VdDbSectionView;

class VD_SECOBJECTS_API VdRsSectionViewProjection : public VdRsObject
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 2
    };

    // Visible, no style, kind 0, empty texts, elevation rule 1 (the stored elevation).
    VdRsSectionViewProjection(double offset, double elevation, AcDbObject* owner = nullptr);
    // No owner; then assigned.
    VdRsSectionViewProjection(const VdRsSectionViewProjection& source);
    // Every field; the owner stays.
    VdRsSectionViewProjection& operator=(const VdRsSectionViewProjection& source);
    ~VdRsSectionViewProjection() override;

    CString name() const;
    // 0 and no change for an empty name, the current one in any letter case, or (with an
    // owner view) one its projection set holds; else 1.
    int setName(const CString& name);
    CString description() const;
    void setDescription(const CString& description);
    // 1 when neither offset nor elevation is undefined (-1e20).
    int isValid() const;
    AcGePoint2d position() const;
    void setPosition(const AcGePoint2d& position);
    double offset() const;
    void setOffset(double offset);
    double elevation() const;
    void setElevation(double elevation);
    int visibility() const;
    void setVisibility(int visibility);
    AcDbObjectId labelStyleId() const;
    void setLabelStyleId(const AcDbObjectId& id);
    VdSt::ProjectionObjectType objectType() const;
    // The name of the kind ("Проекция" for kind 0 ... "Сеть" for 13); "" outside 0..13.
    CString objectTypeName() const;
    CString semanticMaterial() const;
    void setSemanticMaterial(const CString& material);
    double semanticDiameter() const;
    void setSemanticDiameter(double diameter);
    int semanticCount() const;
    void setSemanticCount(long count);
    CString semanticNote() const;
    void setSemanticNote(const CString& note);
    VdSt::ProjectionElevationType elevationType() const;
    void setElevationType(VdSt::ProjectionElevationType type);
    double elevationDelta() const;
    void setElevationDelta(double delta);
    CString elevationSurface() const;
    void setElevationSurface(const CString& name);
    AcDbObjectId projectionEntityId() const;
    // Classifies the entity (kind, and the name of survey points and utility lines), takes its
    // layer name and stores the id. An entity that cannot be opened leaves kind 0 with empty
    // names and the stored id as it was.
    void setProjectionEntityId(const AcDbObjectId& id);
    CString objectName() const;
    CString objectLayerName() const;
    // The owner as a section view (no read check).
    VdDbSectionView* ownerSectionView() const;
    // The text the label value "Тип объекта" shows for the kind ("Пользовательский" for kind 0
    // ... "Инженерная сеть" for 13); "" outside 0..13.
    CString objectTypeLabel() const;

    // Recomputes offset and elevation against the sample line: the offset from the object's
    // projection (its first crossing for curves; the stored offset for kind 0), the elevation
    // by the elevation rule plus the delta. 1 when both are defined afterwards. An object that
    // cannot be opened or does not project gives 0 and changes nothing; an elevation rule that
    // yields none (a utility line without a segment at the crossing included) gives 0 with the
    // new offset stored and the elevation as it was.
    int updateProjection(const VdDbSampleLine* sampleLine);

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
    void copyFields(const VdRsSectionViewProjection& source);
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    CString m_name;
    CString m_description;
    double m_offset;
    double m_elevation;
    int m_visibility = 1;
    AcDbObjectId m_labelStyleId;
    VdSt::ProjectionObjectType m_objectType = static_cast<VdSt::ProjectionObjectType>(0);
    CString m_semanticMaterial;
    double m_semanticDiameter = 0.0;
    int m_semanticCount = 0;
    CString m_semanticNote;
    VdSt::ProjectionElevationType m_elevationType = static_cast<VdSt::ProjectionElevationType>(1);
    double m_elevationDelta = 0.0;
    CString m_elevationSurface;
    AcDbObjectId m_projectionEntityId;
    CString m_objectName;
    CString m_objectLayerName;
};
