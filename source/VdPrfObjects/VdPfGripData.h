#pragma once
// The application data of one grip of a parabolic design entity: its kind, the tooltip text,
// the drawing direction of a directed glyph (only x and y) and the dynamic dimensions made for
// it. The entity that made a record keeps it in its grip list until the grips are deleted. The
// record owns its dimension data: clearing the list, or destroying the record, deletes them
// (and their dimensions).

#include "VdPrfObjectsExport.h"

#include "db/AcDbArrays.h"
#include "ge/AcGeVector2d.h"
#include "mfc/CString.h"

class AcDbDimData;

class VD_PRFOBJECTS_API VdPfGripData
{
public:
    VdPfGripData() = default;
    ~VdPfGripData();
    VdPfGripData(const VdPfGripData&) = delete;
    VdPfGripData& operator=(const VdPfGripData&) = delete;

    const AcGeVector2d& direction() const;
    void setDirection(const AcGeVector2d& direction);
    int kind() const;
    void setKind(int kind);
    const CString& toolTip() const;
    void setToolTip(const CString& toolTip);

    // Appends a dimension data the record then owns.
    void dimDataAppend(AcDbDimData* dimData);
    int dimDataCount() const;
    // The index must lie in 0 to dimDataCount() - 1.
    AcDbDimData* dimDataAt(int index) const;
    // Deletes the dimension data (with their dimensions) and empties the list.
    void dimDataClear();

private:
    AcDbDimDataPtrArray m_dimData;
    AcGeVector2d m_direction{0.0, 0.0};
    int m_kind = 0;
    CString m_toolTip;
};
