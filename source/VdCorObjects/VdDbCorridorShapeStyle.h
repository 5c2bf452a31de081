#pragma once
// How a closed shape of a design section or a subassembly is drawn: its outline and,
// optionally, its area as a hatch. Display components, the same in the plan list and in the
// list of all other views: 0 "Граница фигуры" (outline, on), 1 "Площадь фигуры" (area,
// created off, so a new style draws no hatch); hatch component "Площадь фигуры" in both hatch
// lists (SOLID). Inside a section view the corridor settings may scale the outline's linetype
// and the hatch pattern by the view's horizontal or vertical scale.
//
// A shape style can also be made as a temporary object outside any drawing and draw at once
// (the default look of a material without a style of its own).
//
// Filing: the VdDbObjectStyle part; version (UInt32, 0); nothing more. A version above 0 is
// refused with 301.

#include "VdCorObjectsExport.h"

#include "VdDbObjectStyle.h"

#include "ge/AcGePoint3d.h"

class AcDbEntity;
class AcGiWorldDraw;
class VdDbSectionView;
class VdDbSettingsCorridor;
class VdRsDisplayHatchStyle;
class VdRsDisplayStyle;

class VD_COROBJECTS_API VdDbCorridorShapeStyle : public VdDbObjectStyle
{
public:
    ACRX_DECLARE_MEMBERS(VdDbCorridorShapeStyle);

    static const unsigned long kCurrentVersionNumber;
    // The display components the style addresses in each list; a record with fewer, or
    // without a hatch component in each hatch list, is refused with eFilerError.
    static constexpr int kComponentCount = 2;

    VdDbCorridorShapeStyle();
    VdDbCorridorShapeStyle(const VdDbCorridorShapeStyle& source);
    VdDbCorridorShapeStyle& operator=(const VdDbCorridorShapeStyle& source);
    ~VdDbCorridorShapeStyle() override;
    AcRxObject* clone() const override;
    // eNullObjectPointer for null, eOk without change for the style itself,
    // eNotThatKindOfClass for an object that is no shape style; else assigns.
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    // Components 0 and 1 and hatch component 0 of the lists for the view.
    VdRsDisplayStyle* displayBorder(AcGiWorldDraw* context) const;
    VdRsDisplayStyle* displayArea(AcGiWorldDraw* context) const;
    VdRsDisplayHatchStyle* displayHatchArea(AcGiWorldDraw* context) const;

    // The outline through the points in the given order (not closed by the style) when the
    // border component is visible for the entity, and the area hatch when the area component
    // is; each applies its component, resolved against the entity. The view and the settings
    // may be null: then the linetype and hatch scales stay as they are.
    void drawShape(AcGiWorldDraw* context, AcDbEntity* entity, const AcArray<AcGePoint3d>& outline,
                   VdDbSectionView* view, VdDbSettingsCorridor* settings) const;

private:
    // Whether the lists read hold what the accessors address; else the filer fails.
    bool hasComponents(AcDbDwgFiler* filer) const;
};
