/*
 * Repeats a block reference over a grid of columns and rows. cellDisplacement is the one place
 * that turns a row and column into a world movement, and drawing, extents and explode all build on
 * it after letting the base class deal with the first cell. Both counts stay at 1 or more and both
 * spacings stay finite: the setters and dwgInFields refuse other values, so the loops need no
 * special case for an empty grid.
 */
#include "db/AcDbMInsertBlock.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbExtents.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <cmath>

ACRX_DXF_DEFINE_MEMBERS(AcDbMInsertBlock, AcDbBlockReference, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, INSERT,
                        ObjectDBX Classes)

namespace
{
// Written by dwgOutFields; dwgInFields accepts nothing higher.
constexpr Adesk::UInt32 kMInsertVersion = 1;
} // namespace

AcDbMInsertBlock::AcDbMInsertBlock() = default;

AcDbMInsertBlock::AcDbMInsertBlock(const AcGePoint3d& position, AcDbObjectId blockTableRecord, Adesk::UInt16 columns,
                                   Adesk::UInt16 rows, double columnSpacing, double rowSpacing)
    : AcDbBlockReference(position, blockTableRecord)
{
    // Going through the setters applies their checks, but their status is dropped here. A refused
    // argument leaves the default in place: columns of 0 give 1 column, a NaN spacing gives 0.0.
    setColumns(columns);
    setRows(rows);
    setColumnSpacing(columnSpacing);
    setRowSpacing(rowSpacing);
}

AcDbMInsertBlock::~AcDbMInsertBlock() = default;

Adesk::UInt16 AcDbMInsertBlock::columns() const
{
    assertReadEnabled();
    return m_columns;
}

Acad::ErrorStatus AcDbMInsertBlock::setColumns(Adesk::UInt16 columns)
{
    if (columns == 0)
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_columns = columns;
    return Acad::eOk;
}

Adesk::UInt16 AcDbMInsertBlock::rows() const
{
    assertReadEnabled();
    return m_rows;
}

Acad::ErrorStatus AcDbMInsertBlock::setRows(Adesk::UInt16 rows)
{
    if (rows == 0)
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_rows = rows;
    return Acad::eOk;
}

double AcDbMInsertBlock::columnSpacing() const
{
    assertReadEnabled();
    return m_columnSpacing;
}

Acad::ErrorStatus AcDbMInsertBlock::setColumnSpacing(double spacing)
{
    // Zero and negative spacings pass; a negative one makes the array grow the other way along its
    // axis.
    if (!std::isfinite(spacing))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_columnSpacing = spacing;
    return Acad::eOk;
}

double AcDbMInsertBlock::rowSpacing() const
{
    assertReadEnabled();
    return m_rowSpacing;
}

Acad::ErrorStatus AcDbMInsertBlock::setRowSpacing(double spacing)
{
    if (!std::isfinite(spacing))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_rowSpacing = spacing;
    return Acad::eOk;
}

AcGeVector3d AcDbMInsertBlock::cellDisplacement(int row, int column) const
{
    assertReadEnabled();
    // Columns run along X and rows along Y. With column spacing 10, row spacing 5 and a rotation
    // of 90 degrees, row 1, column 2 starts as (20, 5, 0) and is turned into (-5, 20, 0).
    AcGeVector3d along(column * m_columnSpacing, row * m_rowSpacing, 0.0);
    // The turn has to come before planeToWorld: here Z still is the plane's own normal, so the
    // rotation stays within the plane.
    along.rotateBy(rotation(), AcGeVector3d::kZAxis);
    return AcGeMatrix3d::planeToWorld(normal()) * along;
}

Adesk::Boolean AcDbMInsertBlock::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    assertReadEnabled();
    if (worldDraw == nullptr)
        return Adesk::kTrue;
    // The first cell draws the block and the attributes; the others the block moved.
    AcDbBlockReference::subWorldDraw(worldDraw);
    AcGiWorldGeometry& geometry = worldDraw->geometry();
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_columns; ++c)
        {
            // The base call above has drawn this cell already; drawing it again would double it.
            if (r == 0 && c == 0)
                continue;
            // The rightmost factor acts first: blockTransform places the block as in the first
            // cell, then the translation moves it to this cell. Each push needs the pop below, or
            // the next cell would be drawn on top of this cell's transform.
            geometry.pushModelTransform(AcGeMatrix3d::translation(cellDisplacement(r, c)) * blockTransform());
            AcDbBlockReference block(AcGePoint3d::kOrigin, blockTableRecord());
            block.setDatabaseDefaults(database());
            geometry.draw(&block);
            geometry.popModelTransform();
        }
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbMInsertBlock::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    AcDbExtents first;
    if (const Acad::ErrorStatus es = AcDbBlockReference::subGetGeomExtents(first); es != Acad::eOk)
        return es;
    // The array's box is the union of the first cell's box moved to the four corner cells.
    const int lastRow = m_rows - 1;
    const int lastColumn = m_columns - 1;
    // The displacement is linear in row and column, so the cells in between lie within the span of
    // these four. All four are needed since rotation or a negative spacing can make any of them
    // the outermost. With one row or one column some coincide, which does no harm.
    const int corners[4][2] = {{0, 0}, {0, lastColumn}, {lastRow, 0}, {lastRow, lastColumn}};
    for (const auto& corner : corners)
    {
        const AcGeVector3d move = cellDisplacement(corner[0], corner[1]);
        // The cells differ by a translation alone, so moving the two box corners gives the exact
        // box of the moved cell.
        extents.addPoint(first.minPoint() + move);
        extents.addPoint(first.maxPoint() + move);
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMInsertBlock::subExplode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    // The first cell's pieces are templates owned by this method. Each cell, the first included,
    // gets copies of them: 4 pieces in a grid of 2 by 3 give 24 copies.
    AcDbVoidPtrArray first;
    if (const Acad::ErrorStatus es = AcDbBlockReference::subExplode(first); es != Acad::eOk)
        return es;
    AcDbVoidPtrArray pieces;
    Acad::ErrorStatus result = Acad::eOk;
    // Both loop conditions test the result, because the break further down leaves just the
    // innermost loop.
    for (int r = 0; r < m_rows && result == Acad::eOk; ++r)
        for (int c = 0; c < m_columns && result == Acad::eOk; ++c)
        {
            const AcGeMatrix3d move = AcGeMatrix3d::translation(cellDisplacement(r, c));
            for (void* item : first)
            {
                AcDbEntity* copy = nullptr;
                result = static_cast<AcDbEntity*>(item)->getTransformedCopy(move, copy);
                if (result != Acad::eOk || copy == nullptr)
                {
                    delete copy;
                    // A call that reports success but yields no copy counts as a failure, so no
                    // null gets into the list.
                    result = result == Acad::eOk ? Acad::eNotApplicable : result;
                    break;
                }
                pieces.append(copy);
            }
        }
    // The templates are freed on success and on failure alike, before the result is looked at.
    for (void* item : first)
        delete static_cast<AcDbEntity*>(item);
    if (result != Acad::eOk)
    {
        // Nothing is handed over when one piece cannot be moved.
        for (void* item : pieces)
            delete static_cast<AcDbEntity*>(item);
        return result;
    }
    // The caller's array is touched only now, when every copy exists; from here on the caller owns
    // the pieces.
    for (void* item : pieces)
        entitySet.append(item);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMInsertBlock::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = AcDbBlockReference::dwgOutFields(filer); es != Acad::eOk)
        return es;
    // The order from here on has to match dwgInFields.
    filer->writeUInt32(kMInsertVersion);
    filer->writeUInt16(m_columns);
    filer->writeUInt16(m_rows);
    filer->writeDouble(m_columnSpacing);
    filer->writeDouble(m_rowSpacing);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbMInsertBlock::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = AcDbBlockReference::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    filer->readUInt32(&version);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    // Returned before the counts are read, since a newer version may lay them out differently.
    if (version > kMInsertVersion)
        return Acad::eMakeMeProxy;
    Adesk::UInt16 columns = 1;
    Adesk::UInt16 rows = 1;
    double columnSpacing = 0.0;
    double rowSpacing = 0.0;
    filer->readUInt16(&columns);
    filer->readUInt16(&rows);
    filer->readDouble(&columnSpacing);
    filer->readDouble(&rowSpacing);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    // The same limits as in the setters, which are bypassed here. The filer is marked as failed
    // too, so its status agrees with the returned one.
    if (columns == 0 || rows == 0 || !std::isfinite(columnSpacing) || !std::isfinite(rowSpacing))
    {
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    m_columns = columns;
    m_rows = rows;
    m_columnSpacing = columnSpacing;
    m_rowSpacing = rowSpacing;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMInsertBlock::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = AcDbBlockReference::dxfOutFields(filer); es != Acad::eOk)
        return es;
    // Values equal to the member defaults are left out, so a grid of one cell without spacings
    // adds no groups to the block reference's.
    if (m_columns != 1)
        filer->writeInt16(static_cast<AcDb::DxfCode>(70), static_cast<Adesk::Int16>(m_columns));
    if (m_rows != 1)
        filer->writeInt16(static_cast<AcDb::DxfCode>(71), static_cast<Adesk::Int16>(m_rows));
    if (m_columnSpacing != 0.0)
        filer->writeDouble(static_cast<AcDb::DxfCode>(44), m_columnSpacing);
    if (m_rowSpacing != 0.0)
        filer->writeDouble(static_cast<AcDb::DxfCode>(45), m_rowSpacing);
    return filer->filerStatus();
}
