#pragma once
// The base of every style that decides how a kind of object is drawn. It holds the style's
// display components in two parallel lists, one for plan views and one for every other view,
// and its hatch components in two more; index i of the plan list and of the 3-D list describe
// the same part of the graphics, which part being fixed by the derived style, which builds the
// components in its constructor. isView2D tells a drawing object which list applies.
//
// Filing: the style object part, version (UInt32, 2), then for the plan display, 3-D display,
// plan hatch and 3-D hatch lists each a count (Int32) and the components. Version 1 has no
// hatch lists (those of the constructor stay); version 0 keeps every list; a version above 2
// is refused with eMakeMeProxy.

#include "VdDbStyleObject.h"
#include "VdStylesExport.h"

#include "ge/AcArray.h"

class AcDbLine;
class AcDbPolyline;
class AcGeBoundBlock2d;
class AcGePoint3d;
class AcGiWorldDraw;
class VdRsDisplayHatchStyle;
class VdRsDisplayStyle;

class VD_STYLES_API VdDbObjectStyle : public VdDbStyleObject
{
public:
    ACRX_DECLARE_MEMBERS(VdDbObjectStyle);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 2
    };

    ~VdDbObjectStyle() override;

    // Deletes the components of the plan and 3-D display lists (or hatch lists) and empties them.
    void deleteDisplayStyles();
    void deleteDisplayHatchStyles();

    // The index must lie in 0 to count - 1.
    int displayStyle2dCount() const;
    int displayStyle3dCount() const;
    VdRsDisplayStyle* displayStyle2dAt(int index) const;
    VdRsDisplayStyle* displayStyle3dAt(int index) const;
    int displayHatchStyle2dCount() const;
    int displayHatchStyle3dCount() const;
    VdRsDisplayHatchStyle* displayHatchStyle2dAt(int index) const;
    VdRsDisplayHatchStyle* displayHatchStyle3dAt(int index) const;

    // 1 when the plan lists apply: the current viewport looks straight down and the pass is no
    // hide, shade or render pass (the pass is not asked while a preview draws); else 0.
    int isView2D(AcGiWorldDraw* context) const;

    // `count` arrowheads along the curve, centred at i x L / (count + 1) and pointing along it;
    // their length and half-width are per cent of the curve length L. With a clip box (X and Y
    // of the curve's coordinates) each stroke is cut to it.
    static void worldDrawArrow(AcGiWorldDraw* context, const AcDbLine& line, const AcGeBoundBlock2d* clip,
                               int count, double lengthPercent, double halfWidthPercent);
    static void worldDrawArrow(AcGiWorldDraw* context, const AcDbPolyline& polyline,
                               const AcGeBoundBlock2d* clip, int count, double lengthPercent,
                               double halfWidthPercent);
    // A diagonal cross at the point. Half-length of each diagonal: the size when above 0; when
    // below 0, |size / 2| of the view height (VIEWSIZE); when 0, from PDSIZE the same way (0:
    // 2.5% of the view height). With a clip box the cross lies at elevation 0 and is cut to it.
    static void worldDrawCross(AcGiWorldDraw* context, const AcGePoint3d& point, const AcGeBoundBlock2d* clip,
                               double size);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    VdDbObjectStyle();
    VdDbObjectStyle(const VdDbObjectStyle& source);
    // The style object part, then copies of the source's components, owned by this style.
    VdDbObjectStyle& operator=(const VdDbObjectStyle& source);

    AcArray<VdRsDisplayStyle*> m_arrDisplayStyles2d;
    AcArray<VdRsDisplayStyle*> m_arrDisplayStyles3d;
    AcArray<VdRsDisplayHatchStyle*> m_arrDisplayHatchStyles2d;
    AcArray<VdRsDisplayHatchStyle*> m_arrDisplayHatchStyles3d;
};
