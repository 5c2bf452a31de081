#pragma once
// An angle dimension given by its vertex (the centre), one point on each leg and a point on
// the dimension arc: the arc runs about the centre through the arc point from one leg to the
// other, and the measurement is its angle (radians; shown in degrees).
//
// Filing (after the dimension part): version (UInt32, 1), centre, the two leg points, the arc
// point. DXF: type 5, definition point (10) the arc point, subclass
// AcDb3PointAngularDimension with 13, 14 and 15 (the centre).

#include "db/AcDbDimension.h"

class AcDb3PointAngularDimension : public AcDbDimension
{
public:
    ACRX_DECLARE_MEMBERS(AcDb3PointAngularDimension);
    AcDb3PointAngularDimension();
    AcDb3PointAngularDimension(const AcGePoint3d& centerPoint, const AcGePoint3d& xLine1Point,
                               const AcGePoint3d& xLine2Point, const AcGePoint3d& arcPoint,
                               const ACHAR* dimText = nullptr, AcDbObjectId dimStyle = AcDbObjectId::kNull);
    ~AcDb3PointAngularDimension() override;

    AcGePoint3d centerPoint() const;
    Acad::ErrorStatus setCenterPoint(const AcGePoint3d& point);
    AcGePoint3d xLine1Point() const;
    Acad::ErrorStatus setXLine1Point(const AcGePoint3d& point);
    AcGePoint3d xLine2Point() const;
    Acad::ErrorStatus setXLine2Point(const AcGePoint3d& point);
    AcGePoint3d arcPoint() const;
    Acad::ErrorStatus setArcPoint(const AcGePoint3d& point);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    Acad::ErrorStatus subMeasurement(double& value) const override;
    bool subGraphics(Graphics& graphics) const override;
    bool measuresAngle() const override { return true; }
    int dxfDimensionType() const override { return 5; }
    AcGePoint3d dxfDefinitionPoint() const override;
    void setDxfDefinitionPoint(const AcGePoint3d& point) override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;

private:
    // The arc: start direction (unit, in world) and counter-clockwise sweep; false when the
    // points do not define one.
    bool arc(AcGeVector3d& start, double& sweep, double& radius) const;

    AcGePoint3d m_center;
    AcGePoint3d m_xLine1;
    AcGePoint3d m_xLine2;
    AcGePoint3d m_arcPoint;
};
