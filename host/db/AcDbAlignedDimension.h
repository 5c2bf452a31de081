#pragma once
// A linear dimension measuring the distance between its two extension line points, with its
// dimension line parallel to them through the dimension line point.
//
// Filing (after the dimension part): version (UInt32, 1), the three points. DXF: type 1,
// definition point (10) where the dimension line meets the second extension line, subclass
// AcDbAlignedDimension with 13 and 14.

#include "db/AcDbDimension.h"

class AcDbAlignedDimension : public AcDbDimension
{
public:
    ACRX_DECLARE_MEMBERS(AcDbAlignedDimension);
    AcDbAlignedDimension();
    AcDbAlignedDimension(const AcGePoint3d& xLine1Point, const AcGePoint3d& xLine2Point,
                         const AcGePoint3d& dimLinePoint, const ACHAR* dimText = nullptr,
                         AcDbObjectId dimStyle = AcDbObjectId::kNull);
    ~AcDbAlignedDimension() override;

    AcGePoint3d xLine1Point() const;
    Acad::ErrorStatus setXLine1Point(const AcGePoint3d& point);
    AcGePoint3d xLine2Point() const;
    Acad::ErrorStatus setXLine2Point(const AcGePoint3d& point);
    AcGePoint3d dimLinePoint() const;
    Acad::ErrorStatus setDimLinePoint(const AcGePoint3d& point);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    Acad::ErrorStatus subMeasurement(double& value) const override;
    bool subGraphics(Graphics& graphics) const override;
    int dxfDimensionType() const override { return 1; }
    AcGePoint3d dxfDefinitionPoint() const override;
    void setDxfDefinitionPoint(const AcGePoint3d& point) override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;

private:
    AcGePoint3d m_xLine1;
    AcGePoint3d m_xLine2;
    AcGePoint3d m_dimLine;
};
