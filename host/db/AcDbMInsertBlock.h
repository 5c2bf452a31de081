#pragma once
// A block inserted as a rectangular array: the block reference's insertion repeated in columns
// and rows. Cell (row r, column c) is the reference moved by c x columnSpacing along the
// reference's own X axis and r x rowSpacing along its Y axis (both turned by the rotation, in
// the plane of the normal; spacings are not scaled). One column and one row is a plain
// reference.
//
// Drawing, extents and explode give every cell (attributes are drawn once, with the first cell).
//
// Filing: the block reference's record, then version (UInt32, 1), columns, rows (UInt16, at
// least 1), column and row spacing (Double). A newer version is refused with eMakeMeProxy; a
// count of 0 with eFilerError. DXF out (INSERT): the block reference's groups, then 70 columns,
// 71 rows, 44 column spacing, 45 row spacing (each when not the default).

#include "db/AcDbBlockReference.h"
#include "ge/AcGeVector3d.h"
#include "rx/AdeskTypes.h"

class AcDbMInsertBlock : public AcDbBlockReference
{
public:
    ACRX_DECLARE_MEMBERS(AcDbMInsertBlock);
    AcDbMInsertBlock();
    AcDbMInsertBlock(const AcGePoint3d& position, AcDbObjectId blockTableRecord, Adesk::UInt16 columns,
                     Adesk::UInt16 rows, double columnSpacing, double rowSpacing);
    ~AcDbMInsertBlock() override;

    Adesk::UInt16 columns() const;
    // 0 is refused (eInvalidInput).
    Acad::ErrorStatus setColumns(Adesk::UInt16 columns);
    Adesk::UInt16 rows() const;
    Acad::ErrorStatus setRows(Adesk::UInt16 rows);
    double columnSpacing() const;
    // A spacing that is not finite is refused (eInvalidInput).
    Acad::ErrorStatus setColumnSpacing(double spacing);
    double rowSpacing() const;
    Acad::ErrorStatus setRowSpacing(double spacing);

    // The world displacement of a cell from the first one.
    AcGeVector3d cellDisplacement(int row, int column) const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;

private:
    Adesk::UInt16 m_columns = 1;
    Adesk::UInt16 m_rows = 1;
    double m_columnSpacing = 0.0;
    double m_rowSpacing = 0.0;
};
