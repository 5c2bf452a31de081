/*
 * Draws a raster image entity as a filled polygon of its boundary, and offers a static helper that
 * scales points into a unit box for placing such an image. The data filed is that of
 * AcDbRasterImage; DXF adds a subclass marker, which dxfInFields requires right after the base
 * part.
 */
#include "db/AcDbWipeout.h"

#include "db/AcDbDxfFiler.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <algorithm>
#include <cmath>

ACRX_DXF_DEFINE_MEMBERS(AcDbWipeout, AcDbRasterImage, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, WIPEOUT,
                        "")

AcDbWipeout::AcDbWipeout() = default;
AcDbWipeout::~AcDbWipeout() = default;

// The first pass finds the box and refuses bad input, the second rewrites the points in place, so
// a failure leaves the array and both outputs untouched. For (2,3) and (6,5) the minimum is (2,3)
// and the scale 4, giving (0,0) and (1,0.5); with flipY they become (0,1) and (1,0.5).
Acad::ErrorStatus AcDbWipeout::fitPointsToImage(AcGePoint2dArray& pointArray, AcGePoint2d& minPoint,
                                                double& scale, Adesk::Boolean flipY)
{
    if (pointArray.length() == 0)
        return Acad::eInvalidInput;
    AcGePoint2d lo = pointArray[0];
    AcGePoint2d hi = pointArray[0];
    for (int i = 0; i < pointArray.length(); ++i)
    {
        const AcGePoint2d& p = pointArray[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return Acad::eInvalidInput;
        lo.set(std::min(lo.x, p.x), std::min(lo.y, p.y));
        hi.set(std::max(hi.x, p.x), std::max(hi.y, p.y));
    }
    // One divisor for both axes keeps the shape's proportions; the shorter side then spans less
    // than 1.
    const double size = std::max(hi.x - lo.x, hi.y - lo.y);
    // The size is a divisor below, so coinciding points must be refused here.
    if (!(size > 0.0))
        return Acad::eInvalidInput;
    for (int i = 0; i < pointArray.length(); ++i)
    {
        AcGePoint2d& p = pointArray[i];
        p.set((p.x - lo.x) / size, (p.y - lo.y) / size);
        if (flipY)
            p.y = 1.0 - p.y;
    }
    minPoint = lo;
    scale = size;
    return Acad::eOk;
}

Adesk::Boolean AcDbWipeout::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    assertReadEnabled();
    if (!isSetDisplayOpt(kShow))
        return Adesk::kTrue;
    AcGePoint3dArray outline;
    getVertices(outline);
    // The polygon closes itself, so a repeated first vertex is dropped: a square given as five
    // points is drawn with four.
    if (outline.length() > 1 && outline[0].isEqualTo(outline[outline.length() - 1]))
        outline.setLogicalLength(outline.length() - 1);
    // Fewer than three vertices enclose no area, so nothing is drawn.
    if (outline.length() < 3)
        return Adesk::kTrue;
    worldDraw->subEntityTraits().setFillType(kAcGiFillAlways);
    worldDraw->geometry().polygon(static_cast<Adesk::UInt32>(outline.length()), outline.asArrayPtr());
    // The traits outlive this polygon, so filling is turned off again for geometry drawn after it.
    worldDraw->subEntityTraits().setFillType(kAcGiFillNever);
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbWipeout::dxfOutFields(AcDbDxfFiler* filer) const
{
    const Acad::ErrorStatus es = AcDbRasterImage::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeItem(AcDb::kDxfSubclass, ACRX_T("AcDbWipeout"));
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbWipeout::dxfInFields(AcDbDxfFiler* filer)
{
    const Acad::ErrorStatus es = AcDbRasterImage::dxfInFields(filer);
    if (es != Acad::eOk)
        return es;
    if (!filer->atSubclassData(ACRX_T("AcDbWipeout")))
        return filer->setError(Acad::eBadDxfSequence, ACRX_T("\nError: expected subclass marker %ls"),
                               ACRX_T("AcDbWipeout"));
    return Acad::eOk;
}
