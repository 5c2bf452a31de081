/*
 * Draws a closed shape as an outline and a hatched area, and files the style that governs both.
 * Components are found by position: 0 for the outline, 1 for the area, plus hatch component 0 for
 * the pattern, and the constructor, the accessors, drawShape and the check after reading all rely
 * on that order. drawShape works out the scales first, then the outline, then the hatch, and each
 * part has its own visibility test. The style has no fields of its own, so copying and filing are
 * the base part's work, with only a version number added.
 */
#include "VdDbCorridorShapeStyle.h"

#include "VdDbSectionView.h"
#include "VdDbSettingsCorridor.h"
#include "VdRsDisplayHatchStyle.h"
#include "VdRsDisplayStyle.h"
#include "vdstDrawFunctions.h"
#include "vdcrCopyFrom.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbHatch.h"
#include "ge/AcGePoint2d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"
#include "rx/AcRxMembers.h"

// The DXF name is the class name as it stands, in mixed case.
VD_ACRX_DEFINE_DESC(VdDbCorridorShapeStyle)
VD_ACRX_DEFINE_RXINIT(VdDbCorridorShapeStyle, VdDbObjectStyle, 29, 6, 0,
                      []() -> AcRxObject* { return new VdDbCorridorShapeStyle(); }, ACRX_T("VdDbCorridorShapeStyle"),
                      ACRX_T("VdCrObjects|Стиль фигуры"))

const unsigned long VdDbCorridorShapeStyle::kCurrentVersionNumber = 0;

VdDbCorridorShapeStyle::VdDbCorridorShapeStyle()
{
    for (AcArray<VdRsDisplayStyle*>* list : {&m_arrDisplayStyles2d, &m_arrDisplayStyles3d})
    {
        // The order of the two appends fixes the indexes: the outline must become 0 and the area 1
        // in both lists. Each pass creates new objects, so the lists share none.
        list->append(new VdRsDisplayStyle(L"Граница фигуры", this, 1));
        list->append(new VdRsDisplayStyle(L"Площадь фигуры", this, 0));
    }
    // A pattern's index is counted in the hatch lists alone, so it is 0 here although the area
    // component it belongs to is 1.
    m_arrDisplayHatchStyles2d.append(new VdRsDisplayHatchStyle(L"Площадь фигуры", this));
    m_arrDisplayHatchStyles3d.append(new VdRsDisplayHatchStyle(L"Площадь фигуры", this));
}

// The base starts from its default constructor and the components arrive by assignment. The
// default components of the constructor above are not appended, so the copy has no surplus
// entries.
VdDbCorridorShapeStyle::VdDbCorridorShapeStyle(const VdDbCorridorShapeStyle& source) : VdDbObjectStyle()
{
    VdDbObjectStyle::operator=(source);
}

VdDbCorridorShapeStyle& VdDbCorridorShapeStyle::operator=(const VdDbCorridorShapeStyle& source)
{
    // Self-assignment returns ahead of the write assertion, so it needs no write access.
    if (this == &source)
        return *this;
    assertWriteEnabled();
    VdDbObjectStyle::operator=(source);
    return *this;
}

VdDbCorridorShapeStyle::~VdDbCorridorShapeStyle() = default;

AcRxObject* VdDbCorridorShapeStyle::clone() const
{
    assertReadEnabled();
    return new VdDbCorridorShapeStyle(*this);
}

Acad::ErrorStatus VdDbCorridorShapeStyle::copyFrom(const AcRxObject* other)
{
    assertWriteEnabled();
    return vdcrCopyFrom(*this, other);
}

Acad::ErrorStatus VdDbCorridorShapeStyle::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbObjectStyle::dwgOutFields(filer); es != Acad::eOk)
        return es;
    filer->writeUInt32(kCurrentVersionNumber);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbCorridorShapeStyle::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbObjectStyle::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // Possible only after the base part is read, because that is what fills the lists counted
    // here.
    if (!hasComponents(filer))
        return Acad::eFilerError;
    return filer->filerStatus();
}

VdRsDisplayStyle* VdDbCorridorShapeStyle::displayBorder(AcGiWorldDraw* context) const
{
    assertReadEnabled();
    return isView2D(context) ? displayStyle2dAt(0) : displayStyle3dAt(0);
}

VdRsDisplayStyle* VdDbCorridorShapeStyle::displayArea(AcGiWorldDraw* context) const
{
    assertReadEnabled();
    return isView2D(context) ? displayStyle2dAt(1) : displayStyle3dAt(1);
}

VdRsDisplayHatchStyle* VdDbCorridorShapeStyle::displayHatchArea(AcGiWorldDraw* context) const
{
    assertReadEnabled();
    return isView2D(context) ? displayHatchStyle2dAt(0) : displayHatchStyle3dAt(0);
}

void VdDbCorridorShapeStyle::drawShape(AcGiWorldDraw* context, AcDbEntity* entity,
                                       const AcArray<AcGePoint3d>& outline, VdDbSectionView* view,
                                       VdDbSettingsCorridor* settings) const
{
    assertReadEnabled();
    if (context == nullptr)
        return;
    AcGiSubEntityTraits& traits = context->subEntityTraits();
    // Read before a component is applied, since setSubEntityTraits may replace the scale that the
    // caller put into the traits.
    double lineScale = traits.lineTypeScale();
    double hatchFactor = 1.0;
    // Both are needed: the settings choose which scale applies and the view supplies it. With an
    // incoming scale of 0.5, a horizontal type and a horizontal scale of 10, the outline gets 5. A
    // type that is neither horizontal nor vertical leaves the scale alone.
    if (view != nullptr && settings != nullptr)
    {
        const VdCr::ScaleType lineType = settings->scaleTypeLine();
        if (lineType == VdCr::kScaleHorizontal)
            lineScale *= view->scaleHorizontal();
        else if (lineType == VdCr::kScaleVertical)
            lineScale *= view->scaleVertical();
        // Chosen apart from the line type, so the outline may follow the horizontal scale while
        // the hatch follows the vertical one. The factor stays 1.0 otherwise.
        const VdCr::ScaleType hatchType = settings->scaleTypeHatch();
        if (hatchType == VdCr::kScaleHorizontal)
            hatchFactor = view->scaleHorizontal();
        else if (hatchType == VdCr::kScaleVertical)
            hatchFactor = view->scaleVertical();
    }

    const bool plan = isView2D(context) != 0;
    VdRsDisplayStyle* border = plan ? displayStyle2dAt(0) : displayStyle3dAt(0);
    if (border->visibleForDraw(entity) != 0)
    {
        border->setSubEntityTraits(&traits, entity);
        // The scale found at the call, scaled by the view, takes the component's place.
        traits.setLineTypeScale(lineScale);
        if (outline.length() > 0)
            context->geometry().polyline(static_cast<Adesk::UInt32>(outline.length()), outline.asArrayPtr());
    }

    // Tested independently of the border, so a hidden outline still lets the area be drawn.
    VdRsDisplayStyle* area = plan ? displayStyle2dAt(1) : displayStyle3dAt(1);
    if (area->visibleForDraw(entity) == 0)
        return;
    const VdRsDisplayHatchStyle* pattern = plan ? displayHatchStyle2dAt(0) : displayHatchStyle3dAt(0);
    // The hatch is planar: z is dropped here and the elevation is set to 0 below, while the
    // outline above keeps the z of its points.
    AcGePoint2dArray loop;
    for (int i = 0; i < outline.length(); ++i)
        loop.append(AcGePoint2d(outline[i].x, outline[i].y));
    AcDbHatch hatch;
    hatch.setHatchObjectType(AcDbHatch::kHatchObject);
    // A loop the hatch refuses (fewer than two points, points that are not finite) is not
    // drawn.
    if (hatch.appendLoop(AcDbHatch::kDefault, loop, AcGeDoubleArray()) != Acad::eOk)
        return;
    // Angle and scale go in before setPattern, so that the pattern is set up with them. A
    // component scale of 2 with a view factor of 10 gives a pattern scale of 20.
    hatch.setPatternAngle(pattern->angle());
    hatch.setPatternScale(pattern->scale() * hatchFactor);
    hatch.setPattern(pattern->type(), pattern->hatchName());
    hatch.setAssociative(false);
    hatch.setElevation(0.0);
    hatch.evaluateHatch();
    // The traits may still hold the border's values, so the area's own must be applied before the
    // hatch is drawn.
    area->setSubEntityTraits(&traits, entity);
    vdstDrawHatch(context, &hatch);
}

bool VdDbCorridorShapeStyle::hasComponents(AcDbDwgFiler* filer) const
{
    // Every index used by the accessors and drawShape is covered: 0 and 1 in the display lists, 0
    // in the hatch lists. They dereference or return the entries without a further count.
    if (displayStyle2dCount() >= kComponentCount && displayStyle3dCount() >= kComponentCount &&
           displayHatchStyle2dCount() >= 1 && displayHatchStyle3dCount() >= 1)
        return true;
    filer->setFilerStatus(Acad::eFilerError);
    return false;
}
