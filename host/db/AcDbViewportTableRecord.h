#pragma once
// A tiled model-space viewport ("*Active" is the current one): a view plus its place on the
// screen, from (0,0) at the lower left to (1,1) at the upper right.

#include "db/AcDbAbstractViewTableRecord.h"

class AcDbViewportTableRecord : public AcDbAbstractViewTableRecord
{
public:
    ACRX_DECLARE_MEMBERS(AcDbViewportTableRecord);
    AcDbViewportTableRecord();
    ~AcDbViewportTableRecord() override;

    AcGePoint2d lowerLeftCorner() const;
    AcGePoint2d upperRightCorner() const;
    // Each coordinate within 0..1 and lower left below and left of upper right (eInvalidInput).
    Acad::ErrorStatus setCorners(const AcGePoint2d& lowerLeft, const AcGePoint2d& upperRight);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    // "*Active" names the current viewports: a leading '*' is taken.
    Acad::ErrorStatus validateName(const ACHAR* name) const override;

private:
    AcGePoint2d m_lowerLeft{0.0, 0.0};
    AcGePoint2d m_upperRight{1.0, 1.0};
};
