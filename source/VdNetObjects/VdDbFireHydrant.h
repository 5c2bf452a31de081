#pragma once
// A fire hydrant: a well kind drawn as the well's circle with the half disc on the side of its
// axis filled, and, outside recording contexts, the circle of its action radius when the net
// draws fire actions. Its grips are the diameter (0), the axis (1) and the inscription (2).
//
// Filing: the well's record. A hydrant whose axis is zero writes the axis its neighbours give
// (from the previous vertex, or towards the next one at the start; (sqrt 2, -sqrt 2) without
// a neighbour), but writing does not change the hydrant itself.

#include "VdDbShaft.h"

class VD_NETOBJECTS_API VdDbFireHydrant : public VdDbShaft
{
public:
    explicit VdDbFireHydrant(VdDbNet* ownerNet);
    VdDbFireHydrant(const VdDbFireHydrant& source) = default;
    VdDbFireHydrant& operator=(const VdDbFireHydrant& source) = default;
    ~VdDbFireHydrant() override;

    int draw2d(AcGiWorldDraw* draw) const override;
    int draw3d(AcGiWorldDraw* draw) const override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    int getGripPoints(AcGePoint3dArray& points, AcArray<VdOb::GripType>* gripTypes = nullptr,
                      AcGeVector2dArray* directions = nullptr, AcDbIntArray* kinds = nullptr,
                      AcDbIntArray* ids = nullptr) const override;
    int moveGripPoint(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex kind) const override;
    TypeVertexNumber typeVertexNumber() const override;

    // The axis written for this hydrant: its own, or for a zero axis the one its neighbours
    // give.
    AcGeVector2d filedAxis() const;
    short versionVdDbFireHydrant() const { return m_nVersionHydrant; }

private:
    // The unit axis (the X axis for a zero one).
    AcGeVector2d unitAxis() const;

    short m_nVersionHydrant = 1;
};
