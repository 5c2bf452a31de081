#pragma once
// A rectangular chamber: a well kind whose body is the drawing chamber size (drawing units:
// a along the axis, b across it) turned by the axis angle. Pipes end on its outline, at the
// connector's segment offsets from the middle of the side they cross (clamped to a third of
// the side when they would leave it). It adds no field to the well's record.

#include "VdDbShaft.h"

class VD_NETOBJECTS_API VdDbChamber : public VdDbShaft
{
public:
    explicit VdDbChamber(VdDbNet* ownerNet);
    VdDbChamber(const VdDbChamber& source) = default;
    VdDbChamber& operator=(const VdDbChamber& source) = default;
    ~VdDbChamber() override;

    int draw2d(AcGiWorldDraw* draw) const override;
    int draw3d(AcGiWorldDraw* draw) const override;
    // Strictly inside the turned rectangle (a point on the outline is outside); never for a
    // virtual chamber.
    int isPointInside(const AcGePoint2d& point) override;
    // Rotation grip (0), size grip (1), inscription grip (2).
    int getGripPoints(AcGePoint3dArray& points, AcArray<VdOb::GripType>* gripTypes = nullptr,
                      AcGeVector2dArray* directions = nullptr, AcDbIntArray* kinds = nullptr,
                      AcDbIntArray* ids = nullptr) const override;
    int moveGripPoint(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    // Where the leaving (side 1) or arriving (side 0) segment meets the outline; the vertex's
    // own point when there is no such segment or it crosses no side.
    AcGePoint3d pointConnectSegment(int side) override;
    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex kind) const override;
    virtual int isNeedExtGripPoint() const;

    short versionVdDbChamber() const { return m_nVersionChamber; }

private:
    short m_nVersionChamber = 1;
};
