#pragma once
// One label that the user placed on an alignment, kept by value in the alignment's label set,
// which numbers it within its anchor kind, places it and draws it. The record carries what the
// label is anchored to:
//   34 a point of intersection of tangents: the alignment and the PI's index in its PI list;
//   38 a point by station and offset (position = (station, offset)) or, with fixedXY, a fixed
//      plan point (position = (x, y));
//   39 a point on an alignment at a station, showing up to two profiles;
//   40-43 a tangent, curve, spiral or break element: its number in the plan and the parameter
//      on it.
// Besides, its own name and description, where its leader ends once dragged away, and its
// rotation (radians from the X axis). Ids are held, never kept open.
//
// Filing: the VdRsLabel part; version (UInt32, 2); number (Int32); type (UInt8); position
// (Point2d); fixedXY (Boolean); entityNumber (Int32); entityParam (Double); name, description
// (String); draggedPosition (Point2d); rotation, station (Double); alignment, profile1,
// profile2 (soft pointers); indexPI (Int32). Version 1 ends after entityParam and numbered the
// kinds differently (36 station-offset, 37 tangent, 38 curve, 39 spiral); fields it lacks keep
// their values. A version above 2 is refused with eMakeMeProxy.

#include "VdAg.h"
#include "VdAlgObjectsExport.h"

#include "VdRsLabel.h"

#include "db/AcDbObjectId.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGeVector2d.h"
#include "mfc/CString.h"

class VdDbAlignmentLabelSet;

class VD_ALGOBJECTS_API VdRsAlignmentLabel : public VdRsLabel
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 2
    };

    // A station-offset label at (0, 0), not yet dragged (dragged position undefined),
    // unnumbered, without style.
    explicit VdRsAlignmentLabel(AcDbObject* owner = nullptr);
    // A PI label: the PI at the index of the alignment's PI list.
    VdRsAlignmentLabel(const AcDbObjectId& style, int indexPI, const AcDbObjectId& alignment);
    // A station-offset label at the point ((station, offset), or (x, y) with fixedXY).
    VdRsAlignmentLabel(const AcDbObjectId& style, const AcGePoint2d& point, int fixedXY);
    // A label on the plan element with the number, at the parameter.
    VdRsAlignmentLabel(VdAg::StyleType type, const AcDbObjectId& style, long entityNumber,
                       double entityParam);
    // A point-on-alignment label at the station of the alignment.
    VdRsAlignmentLabel(const AcDbObjectId& style, double station, const AcDbObjectId& alignment,
                       const AcDbObjectId& profile1, const AcDbObjectId& profile2);
    // A record without owner, then assigned (so it takes the source's owner object).
    VdRsAlignmentLabel(const VdRsAlignmentLabel& source);
    // Copies the VdRsLabel part (owner object included) and every filed field; the owning
    // label set is not copied.
    VdRsAlignmentLabel& operator=(const VdRsAlignmentLabel& source);
    ~VdRsAlignmentLabel() override;

    // Each sets the anchor kind and the style, then its own fields.
    void setAlignmentPI(const AcDbObjectId& style, int indexPI, const AcDbObjectId& alignment);
    void setPointSO(const AcDbObjectId& style, const AcGePoint2d& point, int fixedXY);
    void setEntity(VdAg::StyleType type, const AcDbObjectId& style, long entityNumber, double entityParam);
    void setPointOn(const AcDbObjectId& style, double station, const AcDbObjectId& alignment,
                    const AcDbObjectId& profile1, const AcDbObjectId& profile2);

    // The number within the anchor kind; -1 until the label set numbers the label.
    int number() const;
    VdAg::StyleType type() const;

    CString name() const;
    // A name equal to the current one (case-sensitive) keeps the current string.
    virtual void setName(const CString& name);
    CString description() const;
    void setDescription(const CString& description);
    AcGePoint2d position() const;
    void setPosition(const AcGePoint2d& position);
    AcGePoint2d draggedPosition() const;
    void setDraggedPosition(const AcGePoint2d& position);
    int isFixedXY() const;
    void setFixedXY(int fixedXY);
    double rotation() const;
    void setRotation(double rotation);
    // The unit X vector turned by the rotation.
    AcGeVector2d direction() const;
    long entityNumber() const;
    void setEntityNumber(long number);
    double entityParam() const;
    void setEntityParam(double param);
    double station() const;
    void setStation(double station);

    // The alignment when it opens as one (or is open for write or notify elsewhere), else the
    // null id; the stored id is kept either way.
    AcDbObjectId alignment() const;
    // The alignment id as stored, whether or not it still opens.
    AcDbObjectId storedAlignment() const;
    void setAlignment(const AcDbObjectId& id);
    // The profile when it opens as a styled entity, else the null id.
    AcDbObjectId profile1() const;
    void setProfile1(const AcDbObjectId& id);
    AcDbObjectId profile2() const;
    void setProfile2(const AcDbObjectId& id);
    int indexPI() const;
    void setIndexPI(int index);

    // The label set that holds the label (set by the set; never filed or copied).
    VdDbAlignmentLabelSet* ownerLabelSet() const { return m_pOwnerLabelSet; }

    void drawLabel(AcGiWorldDraw* context, VdDbLabelStyle* style, AcDbEntity* labelled) override;

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

private:
    // The fields as filed, read in place (dwgInFields reads them whole).
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);
    friend class VdDbAlignmentLabelSet; // numbers the label and records itself when appending

    void copyFields(const VdRsAlignmentLabel& source);

    int m_nNumber = -1;
    VdAg::StyleType m_eType = VdAg::kStyleLabelSO;
    AcGePoint2d m_ptPosition{0.0, 0.0};
    int m_nFixedXY = 0;
    long m_nEntityNumber = -1;
    double m_dEntityParam = 0.0;
    CString m_strName;
    CString m_strDescription;
    AcGePoint2d m_ptDraggedPosition{0.0, 0.0};
    double m_dRotation = 0.0;
    double m_dStation = 0.0;
    AcDbObjectId m_idAlignment;
    AcDbObjectId m_idProfile1;
    AcDbObjectId m_idProfile2;
    int m_nIndexPI = -1;

    VdDbAlignmentLabelSet* m_pOwnerLabelSet = nullptr; // not owned, not filed
};
