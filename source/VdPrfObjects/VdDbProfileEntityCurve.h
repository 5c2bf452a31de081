#pragma once
// The circular vertical curve of older drawings. It is only read and converted: the profiles
// module replaces each one by a VdDbProfileEntityCurveCircular when a drawing is opened.
//
// Filing: the styled curve record, then version (0 or 1; newer answers 301), start, end, centre,
// the clockwise flag, the arrow flag, the six fixing flags, the segment count and the owner view
// (hard pointer). An object that was read writes that record back in the same order as version
// 1, so a drawing saved before the conversion keeps it.

#include "VdPrfObjectsExport.h"

#include "VdDbStyleCurve.h"

#include "db/AcDbObjectId.h"
#include "ge/AcGePoint2d.h"

class VdDbProfileEntityCurveCircular;

class VD_PRFOBJECTS_API VdDbProfileEntityCurve : public VdDbStyleCurve
{
public:
    ACRX_DECLARE_MEMBERS(VdDbProfileEntityCurve);

    VdDbProfileEntityCurve();
    VdDbProfileEntityCurve(const VdDbProfileEntityCurve& source);
    ~VdDbProfileEntityCurve() override;
    VdDbProfileEntityCurve& operator=(const VdDbProfileEntityCurve& source);

    // A new circular curve entity outside any database, owned by the caller: the entity
    // properties and the styled part of this one, then its geometry, direction, flags, segment
    // count, owner view and arrow flag.
    VdDbProfileEntityCurveCircular* convertToEntityCurve() const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    AcGePoint2d m_start;
    AcGePoint2d m_end;
    AcGePoint2d m_center;
    int m_clockWise = 0;
    long m_segmentCount = 0;
    int m_block[6] = {0, 0, 0, 0, 0, 0};
    AcDbObjectId m_ownerView;
    int m_arrowVisible = 0;
};
