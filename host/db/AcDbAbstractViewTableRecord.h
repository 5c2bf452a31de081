#pragma once
// What views and viewports share: the view's centre in display coordinates, its height and
// width in drawing units, the target point, the direction from the target to the eye, the
// twist angle (radians) and the lens length (mm).

#include "db/AcDbSymbolTableRecord.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class AcDbAbstractViewTableRecord : public AcDbSymbolTableRecord
{
public:
    ACRX_DECLARE_MEMBERS(AcDbAbstractViewTableRecord);
    ~AcDbAbstractViewTableRecord() override;

    AcGePoint2d centerPoint() const;
    void setCenterPoint(const AcGePoint2d& point);
    // Height and width > 0 (eInvalidInput otherwise).
    double height() const;
    Acad::ErrorStatus setHeight(double height);
    double width() const;
    Acad::ErrorStatus setWidth(double width);
    AcGePoint3d target() const;
    void setTarget(const AcGePoint3d& target);
    // Not zero (eInvalidInput otherwise).
    AcGeVector3d viewDirection() const;
    Acad::ErrorStatus setViewDirection(const AcGeVector3d& direction);
    double viewTwist() const;
    void setViewTwist(double radians);
    double lensLength() const;
    Acad::ErrorStatus setLensLength(double length); // > 0

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    AcDbAbstractViewTableRecord();

private:
    AcGePoint2d m_center;
    double m_height = 1.0;
    double m_width = 1.0;
    AcGePoint3d m_target;
    AcGeVector3d m_direction{0.0, 0.0, 1.0};
    double m_twist = 0.0;
    double m_lensLength = 50.0;
};
