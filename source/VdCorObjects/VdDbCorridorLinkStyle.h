#pragma once
// How a link between two coded points of a design section or a subassembly is drawn: a line,
// with one display component "Звено" in the plan list and one in the list of all other views.
// Inside a section view the corridor settings may scale the linetype by the view's horizontal
// or vertical scale.
//
// Filing: the VdDbObjectStyle part; version (UInt32, 0); nothing more. A version above 0 is
// refused with 301.

#include "VdCorObjectsExport.h"

#include "VdDbObjectStyle.h"

#include "ge/AcGePoint3d.h"

class AcGiWorldDraw;
class VdDbSectionView;
class VdDbSettingsCorridor;
class VdRsDisplayStyle;

class VD_COROBJECTS_API VdDbCorridorLinkStyle : public VdDbObjectStyle
{
public:
    ACRX_DECLARE_MEMBERS(VdDbCorridorLinkStyle);

    static const unsigned long kCurrentVersionNumber;
    // The display components the style addresses in each list; a record with fewer is
    // refused with eFilerError.
    static constexpr int kComponentCount = 1;

    VdDbCorridorLinkStyle();
    VdDbCorridorLinkStyle(const VdDbCorridorLinkStyle& source);
    VdDbCorridorLinkStyle& operator=(const VdDbCorridorLinkStyle& source);
    ~VdDbCorridorLinkStyle() override;
    AcRxObject* clone() const override;
    // eNullObjectPointer for null, eOk without change for the style itself,
    // eNotThatKindOfClass for an object that is no link style; else assigns.
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    // Component 0 of the list for the view, of the plan list, of the other-views list.
    VdRsDisplayStyle* displayView3d(AcGiWorldDraw* context) const;
    VdRsDisplayStyle* display2dView3d() const;
    VdRsDisplayStyle* display3dView3d() const;

    // A line from start to end. With both a view and settings, the traits' linetype scale is
    // multiplied by the view's horizontal (line scale type 1) or vertical (2) scale first.
    // The caller applies the component.
    void drawLink(AcGiWorldDraw* context, const AcGePoint3d& start, const AcGePoint3d& end, VdDbSectionView* view,
                  VdDbSettingsCorridor* settings) const;

private:
    // Whether the lists read hold what the accessors address; else the filer fails.
    bool hasComponents(AcDbDwgFiler* filer) const;
};
