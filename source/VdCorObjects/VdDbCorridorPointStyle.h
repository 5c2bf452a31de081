#pragma once
// How a coded point of a design section or a subassembly is drawn: a marker (VdCrMarker) at
// the point, with one display component "Точка" in the plan list and one in the list of all
// other views. The code style set chooses the style by the point's codes, applies the
// component and draws the marker (drawMarker, to which it is a friend).
//
// Defaults: a dot (type 1) with a circle (additional 2), size 0.02 times the output scale
// (size type 0), scale (1, 1, 1), drawn form, no rotation, no block.
//
// Filing: the VdDbObjectStyle part; version (UInt32, 0); the marker's ten fields. A version
// above 0 is refused with 301 (nothing more read); a negative marker size is refused with
// eFilerError. A refused read changes nothing.

#include "VdCorObjectsExport.h"
#include "VdCr.h"
#include "VdCrMarkerStyle.h"

#include "ge/AcGePoint3d.h"

class AcGiWorldDraw;
class VdDbCorridorCodeStyleSet;
class VdRsDisplayStyle;

class VD_COROBJECTS_API VdDbCorridorPointStyle : public VdCrMarkerStyle
{
    friend class VdDbCorridorCodeStyleSet;

public:
    ACRX_DECLARE_MEMBERS(VdDbCorridorPointStyle);

    static const unsigned long kCurrentVersionNumber;
    // The display components the style addresses in each list; a record with fewer is
    // refused with eFilerError.
    static constexpr int kComponentCount = 1;

    VdDbCorridorPointStyle();
    VdDbCorridorPointStyle(const VdDbCorridorPointStyle& source);
    // The base part (components as copies) and every marker field.
    VdDbCorridorPointStyle& operator=(const VdDbCorridorPointStyle& source);
    ~VdDbCorridorPointStyle() override;
    AcRxObject* clone() const override;
    // eNullObjectPointer for null, eOk without change for the style itself,
    // eNotThatKindOfClass for an object that is no point style; else assigns.
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    // The marker accessors are VdCrMarkerStyle's.

    // Component 0 of the list for the view; the two names reach the same component.
    VdRsDisplayStyle* displayMarker(AcGiWorldDraw* context) const;
    VdRsDisplayStyle* displayView3d(AcGiWorldDraw* context) const;
    // Component 0 of the plan list or of the other-views list.
    VdRsDisplayStyle* display2dMarker() const;
    VdRsDisplayStyle* display2dView3d() const;
    VdRsDisplayStyle* display3dMarker() const;
    VdRsDisplayStyle* display3dView3d() const;

    // The marker at the position with the style's rotation; the caller applies the component.
    void drawPoint(AcGiWorldDraw* context, const AcGePoint3d& position) const;

private:
    // Whether the lists read hold what the accessors address; else the filer fails.
    bool hasComponents(AcDbDwgFiler* filer) const;
};
