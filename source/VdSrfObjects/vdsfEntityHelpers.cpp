/*
 * Shared steps for reading, measuring and labelling terrain entities. DxfItem holds one resbuf
 * between reads: next frees the old value before taking a new one, and the destructor frees the
 * last. elevationLabels turns plain sizes into drawing sizes through the output scale, and into
 * world vectors through the current UCS.
 */
#include "vdsfEntityHelpers.h"

#include "vdedColors.h"
#include "vdobFunctions.h"
#include "vdutCoordinates.h"
#include "vdutMessages.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbEntity.h"
#include "db/AcDbPolyline.h"
#include "db/DbResbufChain.h"
#include "ed/EdInputTrans.h"
#include "ge/AcGePoint3d.h"

#include <cmath>

namespace vdsf
{
// The settings are returned by value, so changing the result leaves the drawing's own settings
// alone.
VdObSettingsDrawing drawingSettings(AcDbDatabase* db)
{
    if (VdObSettingsDrawing* settings = vdobSettingsDrawing(db))
        return *settings;
    VdObSettingsDrawing defaults(db);
    defaults.setDefaults();
    return defaults;
}

void deleteEntities(AcDbVoidPtrArray& entities)
{
    for (int i = 0; i < entities.length(); ++i)
        delete static_cast<AcDbEntity*>(entities[i]);
    entities.setLogicalLength(0);
}

CString readDwgString(AcDbDwgFiler* filer)
{
    ACHAR* value = nullptr;
    CString text;
    if (filer->readString(&value) == Acad::eOk && value != nullptr)
        text = value;
    // The text has been copied by now, so the buffer from the filer is freed here.
    acutDelString(value);
    return text;
}

DxfItem::DxfItem() : m_item{}
{
}

DxfItem::~DxfItem()
{
    vdhost::freeResbufValue(m_item);
}

bool DxfItem::next(AcDbDxfFiler* filer, int expected, bool versionGroup)
{
    // Freed first, because readItem overwrites the item and the old pointer would be lost.
    vdhost::freeResbufValue(m_item);
    if (filer->readItem(&m_item) == Acad::eOk && m_item.restype == expected)
        return true;
    filer->pushBackItem();
    filer->setError(Acad::eInvalidDxfCode,
                    versionGroup ? L"\nError: expected object version group code %d" : L"\nError: expected group code %d",
                    expected);
    return false;
}

CString DxfItem::text() const
{
    return m_item.resval.rstring != nullptr ? CString(m_item.resval.rstring) : CString();
}

double paramNearest(const AcDbPolyline& plan, const AcGePoint3d& point)
{
    if (plan.numVerts() == 0)
        return -1.0;
    // The point takes the polyline's elevation, so its own height does not sway the result.
    // getParamAtPoint needs a point on the curve, hence nearest; a result of 2.5 lies in the third
    // segment.
    const AcGePoint3d onPlan(point.x, point.y, plan.elevation());
    AcGePoint3d nearest;
    if (plan.getClosestPointTo(onPlan, nearest, Adesk::kFalse) != Acad::eOk)
        return -1.0;
    double param = 0.0;
    return plan.getParamAtPoint(nearest, param) == Acad::eOk ? param : -1.0;
}

ElevationLabels elevationLabels(AcDbDatabase* db, const CString& styleName, double height, const CString& color,
                                double spaceX, double spaceY)
{
    ElevationLabels labels;
    if (fromAcDbTextStyle(labels.style, static_cast<const wchar_t*>(styleName)) != Acad::eOk)
        fromAcDbTextStyle(labels.style, L"Standard");
    labels.style.setTextSize(vdutCalculateTxtHeightToDrw(height, db));
    labels.color = vdedStringToColor(color);
    AcGeMatrix3d ucs;
    acedGetCurrentUCS(ucs);
    // Multiplying a vector applies the UCS axes but not its origin, so this stays a pure offset.
    labels.offset = ucs * AcGeVector3d(vdutCalculateTxtHeightToDrw(spaceX, db), vdutCalculateTxtHeightToDrw(spaceY, db), 0.0);
    // The step is the sample's height plus a tenth: a height of 5.0 gives 5.5.
    const double e = labels.style.extents(L"123.456789", false, -1, true).y;
    labels.lineStep = ucs * AcGeVector3d(0.0, e + e / 10.0, 0.0);
    labels.direction = AcGeVector3d::kXAxis;
    labels.direction.rotateBy(vdutUcsAngle2Wcs(0.0), AcGeVector3d::kZAxis);
    labels.precision = db != nullptr ? vdobGetPrecision(db) : 2;
    return labels;
}
} // namespace vdsf
