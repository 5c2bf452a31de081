#pragma once
// A linear dimension measuring the distance between its two extension line points along a
// direction (the rotation, radians from the plane's x axis), its dimension line in that
// direction through the dimension line point.
//
// Filing (after the dimension part): version (UInt32, 1), the three points, the rotation.
// DXF: type 0, subclasses AcDbAlignedDimension (13, 14, 50 in degrees) and
// AcDbRotatedDimension.

#include "db/AcDbDimension.h"

class AcDbRotatedDimension : public AcDbDimension
{
public:
    ACRX_DECLARE_MEMBERS(AcDbRotatedDimension);
    AcDbRotatedDimension();
    AcDbRotatedDimension(double rotation, const AcGePoint3d& xLine1Point, const AcGePoint3d& xLine2Point,
                         const AcGePoint3d& dimLinePoint, const ACHAR* dimText = nullptr,
                         AcDbObjectId dimStyle = AcDbObjectId::kNull);
    ~AcDbRotatedDimension() override;

    AcGePoint3d xLine1Point() const;
    Acad::ErrorStatus setXLine1Point(const AcGePoint3d& point);
    AcGePoint3d xLine2Point() const;
    Acad::ErrorStatus setXLine2Point(const AcGePoint3d& point);
    AcGePoint3d dimLinePoint() const;
    Acad::ErrorStatus setDimLinePoint(const AcGePoint3d& point);
    double rotation() const;
    Acad::ErrorStatus setRotation(double rotation);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    Acad::ErrorStatus subMeasurement(double& value) const override;
    bool subGraphics(Graphics& graphics) const override;
    int dxfDimensionType() const override { return 0; }
    AcGePoint3d dxfDefinitionPoint() const override;
    void setDxfDefinitionPoint(const AcGePoint3d& point) override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;

private:
    AcGeVector3d direction() const;

    double m_rotation = 0.0;
    AcGePoint3d m_xLine1;
    AcGePoint3d m_xLine2;
    AcGePoint3d m_dimLine;
};
