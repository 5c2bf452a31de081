#pragma once
// One drawing object projected onto a sample line: its projection source (which entity, what
// kind of object, where its elevation comes from, its semantic data) and the projected points
// in offset-elevation coordinates (x the signed offset along the line, negative to the left; y
// the elevation). Owned by the line's projection set; the line is its owner object.
//
// A projection that stands for no object (kind 0) keeps the points its caller entered apart
// from the points its elevation rule derives from them, so every update starts again from the
// entered ones (a delta is added once, however often the projection is updated).
//
// Filing: version (UInt32, 2); name, description (String); projection type (Int8); point
// count (Int32) and each 2-D point; visibility (Boolean); style, point label style, segment
// label style (hard pointers); the source's own record; the entered point count (Int32) and
// each 2-D point. Version 1 ends after the source (the entered points are then the stored
// points); versions below 1 read nothing more; a version above 2 is refused with eMakeMeProxy.
// A refused read leaves the record as it was.

#include "VdSecObjectsExport.h"

#include "VdRsObject.h"
#include "VdRsProjectionSource.h"

#include "db/AcDbObjectId.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGePoint2d.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;
class VdDbSampleLine;
class VdRsSectionViewProjection;

class VD_SECOBJECTS_API VdRsProjectionSection : public VdRsObject
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 2
    };

    // A copy of the source (a default source when null), given the owner; no name, no points,
    // visible.
    explicit VdRsProjectionSection(const VdRsProjectionSource* source = nullptr, AcDbObject* owner = nullptr);
    VdRsProjectionSection(const VdRsProjectionSection& source);
    // The owner pointer, name, description, type, points, visibility, the three style ids and
    // the source's contents (the source then gets this record's owner).
    VdRsProjectionSection& operator=(const VdRsProjectionSection& source);
    ~VdRsProjectionSection() override;

    // Write check; the owner is the source's owner too.
    void setOwnerDbObject(AcDbObject* owner) override;

    CString name() const;
    // 0 and no change for an empty name, the current one (ignoring case) or one another
    // projection of the owner's set uses (ignoring case).
    int setName(const CString& name);
    CString description() const;
    void setDescription(const CString& description);
    int visibility() const;
    void setVisibility(int visibility);
    // Kept and filed; its values are not interpreted here.
    Adesk::UInt8 type() const;
    void setType(Adesk::UInt8 type);
    AcDbObjectId styleId() const;
    void setStyleId(const AcDbObjectId& id);
    AcDbObjectId pointLabelStyleId() const;
    void setPointLabelStyleId(const AcDbObjectId& id);
    AcDbObjectId segmentLabelStyleId() const;
    void setSegmentLabelStyleId(const AcDbObjectId& id);
    VdRsProjectionSource& source();
    const VdRsProjectionSource& source() const;
    VdDbSampleLine* ownerSampleLine() const;

    // The points (offset, elevation). The setters enter points: they change the entered points
    // of a projection of kind 0 as well.
    int pointCount() const;
    AcGePoint2d pointAt(int index) const;
    void setPointAt(int index, const AcGePoint2d& point);
    void appendPoint(const AcGePoint2d& point);
    void removePointAt(int index);
    void removePointALL();
    // The points as entered by the caller (the input of a kind-0 projection's update).
    int enteredPointCount() const;
    AcGePoint2d enteredPointAt(int index) const;

    // Recomputes the points from the source's object against the owner sample line: a point
    // or block position, a survey point's marker, or each crossing of a curve; a utility line's
    // elevation with no, half or the whole pipe diameter by the elevation rule 5, 0 or 4. Kind
    // 0 starts from the entered points. Then each elevation by the rule (plus the delta): 2 the
    // named cross section's elevation, 3 the installed surface callback's. 1 when there are
    // points afterwards; 0 without an owner line, when the object cannot be opened (the points
    // as they were), or when nothing projects.
    int updateProjection();
    // Takes the per-view projection of the older format: the source's fields, the name, the
    // description, its single point and its label style as the point label style; then
    // updateProjection.
    int setFromOldProjection(const VdRsSectionViewProjection& old);

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    CString m_name;
    CString m_description;
    Adesk::UInt8 m_type = 0;
    AcGePoint2dArray m_points;
    AcGePoint2dArray m_enteredPoints;
    int m_visibility = 1;
    AcDbObjectId m_styleId;
    AcDbObjectId m_pointLabelStyleId;
    AcDbObjectId m_segmentLabelStyleId;
    VdRsProjectionSource* m_source = nullptr; // owned
};
