#pragma once
// A radius dimension: from the centre to the chord point on the circle, with a leader of the
// given length beyond it; the measurement is the distance from the centre to the chord point,
// shown with an "R" in front.
//
// Filing (after the dimension part): version (UInt32, 1), centre, chord point, leader length.
// DXF: type 4, definition point (10) the centre, subclass AcDbRadialDimension with 15 and 40.

#include "db/AcDbDimension.h"

class AcDbRadialDimension : public AcDbDimension
{
public:
    ACRX_DECLARE_MEMBERS(AcDbRadialDimension);
    AcDbRadialDimension();
    AcDbRadialDimension(const AcGePoint3d& center, const AcGePoint3d& chordPoint, double leaderLength,
                        const ACHAR* dimText = nullptr, AcDbObjectId dimStyle = AcDbObjectId::kNull);
    ~AcDbRadialDimension() override;

    AcGePoint3d center() const;
    Acad::ErrorStatus setCenter(const AcGePoint3d& point);
    AcGePoint3d chordPoint() const;
    Acad::ErrorStatus setChordPoint(const AcGePoint3d& point);
    double leaderLength() const;
    Acad::ErrorStatus setLeaderLength(double length); // >= 0

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    Acad::ErrorStatus subMeasurement(double& value) const override;
    bool subGraphics(Graphics& graphics) const override;
    const ACHAR* measurementPrefix() const override { return ACRX_T("R"); }
    int dxfDimensionType() const override { return 4; }
    AcGePoint3d dxfDefinitionPoint() const override;
    void setDxfDefinitionPoint(const AcGePoint3d& point) override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;

private:
    AcGePoint3d m_center;
    AcGePoint3d m_chordPoint;
    double m_leaderLength = 0.0;
};
