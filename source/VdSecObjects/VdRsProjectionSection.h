#pragma once
// One drawing object projected onto a sample line: its projection source (which entity, what
// kind of object, where its elevation comes from, its semantic data) and the projected points
// in offset-elevation coordinates (x the signed offset along the line, negative to the left; y
// the elevation). Owned by the line's projection set; the line is its owner object.
//
// Filing: version (UInt32, 1); name, description (String); projection type (Int8); point
// count (Int32) and each 2-D point; visibility (Boolean); style, point label style, segment
// label style (hard pointers); the source's own record. Versions below 1 read nothing more; a
// version above 1 is refused with eMakeMeProxy. A refused read leaves the record as it was.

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

class VD_SECOBJECTS_API VdRsProjectionSection : public VdRsObject
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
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

    int pointCount() const;
    AcGePoint2d pointAt(int index) const;
    void setPointAt(int index, const AcGePoint2d& point);
    void appendPoint(const AcGePoint2d& point);
    void removePointAt(int index);
    void removePointALL();

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    CString m_name;
    CString m_description;
    Adesk::UInt8 m_type = 0;
    AcGePoint2dArray m_points;
    int m_visibility = 1;
    AcDbObjectId m_styleId;
    AcDbObjectId m_pointLabelStyleId;
    AcDbObjectId m_segmentLabelStyleId;
    VdRsProjectionSource* m_source = nullptr; // owned
};
