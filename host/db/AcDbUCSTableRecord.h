#pragma once
// A named user coordinate system: origin and two perpendicular unit axes.

#include "db/AcDbSymbolTableRecord.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class AcDbUCSTableRecord : public AcDbSymbolTableRecord
{
public:
    ACRX_DECLARE_MEMBERS(AcDbUCSTableRecord);
    AcDbUCSTableRecord();
    ~AcDbUCSTableRecord() override;

    AcGePoint3d origin() const;
    void setOrigin(const AcGePoint3d& origin);
    AcGeVector3d xAxis() const;
    AcGeVector3d yAxis() const;
    // Both unit length and perpendicular (eInvalidInput otherwise, nothing changed).
    Acad::ErrorStatus setAxes(const AcGeVector3d& xAxis, const AcGeVector3d& yAxis);
    Acad::ErrorStatus setXAxis(const AcGeVector3d& xAxis) { return setAxes(xAxis, m_yAxis); }
    Acad::ErrorStatus setYAxis(const AcGeVector3d& yAxis) { return setAxes(m_xAxis, yAxis); }

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    AcGePoint3d m_origin;
    AcGeVector3d m_xAxis{1.0, 0.0, 0.0};
    AcGeVector3d m_yAxis{0.0, 1.0, 0.0};
};
