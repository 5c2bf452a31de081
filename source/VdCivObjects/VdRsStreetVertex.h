#pragma once
// One vertex of a street's axis: the plan point, the corner radius and the kind of corner, and
// per offset (index 0 is the axis, 1, 2, ... outward on both sides) the offset's width on the
// left and on the right, its lineweight, linetype and linetype scale.
//
// Widths are stored relative: entry i is the distance of offset i from offset i-1, so the
// distance of offset i from the axis is the sum of entries 1..i of that side. Offset indices
// are taken by magnitude; linetypes and scales take the index as given (0 <= i < count is the
// caller's duty). Side +1 is the left of the direction of travel, anything else the right.
//
// The vertex keeps the street that owns it in a member of its own; its setters then require
// the street open for write and mark it modified, its getters require it open for read. A
// free vertex (no owner) checks nothing.
//
// Filing (inside the street's record): point (Point3d), radius (Double), join type (UInt32),
// n (UInt32), n left widths, n right widths (Double each), m (UInt32), m thicknesses
// (UInt32 each), section index (UInt32, -1 as 0xFFFFFFFF); the full record adds k (UInt32), k
// linetypes (HardPointerId each), s (UInt32) and s scales (Double each). The short record of
// older streets stops after the section index; reading it gives every thickness a null
// linetype and a scale of 1.0.

#include "VdCivObjectsExport.h"
#include "VdRsObject.h"
#include "VdRsStreetSection.h"

#include "db/AcCmColor.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "ge/AcArray.h"

class AcDbDwgFiler;
class AcDbObject;
class VdDbStreet3D;

class VD_CIVOBJECTS_API VdRsStreetVertex : public VdRsObject
{
public:
    enum VdJoinType : int
    {
        kSharpJoin = 0,
        kRoundJoin = 1
    };

    explicit VdRsStreetVertex(AcDbObject* owner = nullptr);
    // Copies every member, the owner included.
    explicit VdRsStreetVertex(VdRsStreetVertex* source);
    VdRsStreetVertex(const VdRsStreetVertex& source) = default;
    VdRsStreetVertex& operator=(const VdRsStreetVertex& source) = default;
    VdRsStreetVertex* operator=(VdRsStreetVertex* source);
    ~VdRsStreetVertex() override;

    // A new free vertex (no owner) with the plan point (z = 0), radius, join type and every
    // per-offset list and the section index of this one. The caller owns it.
    VdRsStreetVertex* clone() const;

    AcDbObject* ownerDbObject() const { return m_pOwnerObject; }
    void setOwnerDbObject(AcDbObject* owner) override;
    void assertReadEnabled() const override;
    void assertWriteEnabled(int autoUndo = 1, int recordModified = 1) override;

    // --- Point, radius, corner ---
    AcGePoint3d getVertex() const;      // (x, y, 0)
    void setVertex(AcGePoint3d point); // z is dropped
    double getRadius() const;
    void setRadius(double radius);
    VdJoinType getJoinType() const;
    void setJoinType(VdJoinType joinType);
    // The point at |distance| from the vertex along the plan direction; the vertex itself for
    // a distance of 0 or a direction without plan length.
    AcGePoint3d getVertexOffset(AcGeVector3d direction, double distance) const;

    // --- Widths ---
    // Distance of offset |offset| from the axis on the side: 0 for the axis, -1.0 past the
    // last offset.
    double getWidth(int offset, int side) const;
    // The stored width of offset |offset| itself; -1.0 past the last offset.
    double getWidthRelative(int offset, int side) const;
    void setWidthAt(int offset, double left, double right);
    // Side -1 sets the left width, any other the right one (as the grip editor passes it).
    void setWidthSingleAt(int offset, int side, double value);
    void appendWidth(double left, double right);
    // An index at or past the last entry removes the last entry.
    void removeWidthAt(int offset);
    void removeWidthAll();
    int WidthNum() const; // offsets including the axis

    // --- Lineweight, linetype, scale per offset ---
    int getThickness(int offset) const; // 0 past the last entry
    void setThicknessAt(int offset, int value);
    void appendThickness(int value);
    void removeThicknessAt(int offset);
    void removeThicknessAll();
    int ThicknessNum() const;

    AcDbObjectId getLineType(int i) const;
    void setLineTypeAt(int i, AcDbObjectId id);
    void appendLineType(AcDbObjectId id);
    void removeLineTypeAt(int i);
    void removeLineTypeAll();
    int LineTypeCount() const;

    double getScale(int i) const;
    void setScaleAt(int i, double scale);
    void appendScale(double scale);
    void removeScaleAt(int i);
    void removeScaleAll();
    int ScaleCount() const;

    int getSectionIndex() const;
    void setSectionIndex(int index);

    // True when the plan point and every stored width are finite and the radius is finite and
    // 0 or more: a street takes no other vertex, and the reader no other record.
    bool isSound() const;

    // --- Cross-section lookups ---
    // A vertex owned by a 3-D street and naming a section (index not -1) takes its widths from
    // that section's bands: band n-1 of the side is offset n, offsets past the last band take
    // the last band. A section the library does not hold, or a side without bands, reads as
    // width 0, slope 0 and ByLayer; a plan vertex has slope 0 and a default colour.
    double getSlope(int offset, int side) const;
    AcCmColor getBandColor(int offset, int side) const;

    // --- Filing ---
    // Each reader takes the record only when it was read whole; otherwise the vertex is as it
    // was and the filer's status tells why.
    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFieldsVer0(AcDbDwgFiler* filer);
    virtual Acad::ErrorStatus dwgInFieldsVer1(AcDbDwgFiler* filer);

private:
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer, bool full);
    bool isSectionVertex() const;
    // The bands of the vertex's section on the side; null when the library has no such section.
    const AcArray<VdRsStreetSection::VdBand>* bandsOf(int side) const;

    AcDbObject* m_pOwnerObject = nullptr; // not owned
    VdDbStreet3D* m_pOwnerStreet3d = nullptr; // the owner when it is a 3-D street
    AcGePoint3d m_point;
    double m_dRadius = 0.0;
    VdJoinType m_joinType = kSharpJoin;
    AcArray<int> m_thicknesses{0, 8};
    AcArray<double> m_scales{0, 8};
    AcArray<double> m_leftWidths{0, 8};
    AcArray<double> m_rightWidths{0, 8};
    AcArray<AcDbObjectId> m_lineTypes{0, 8};
    int m_nSectionIndex = -1;
};
