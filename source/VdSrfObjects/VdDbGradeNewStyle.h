#pragma once
// The display style of the grading object: nine display components in the plan list and nine
// in the 3-D list, one per part of the grading object's graphics (footprint, fill and cut
// daylight lines, fill and cut slope hatching, the footprint, fill and cut surfaces, the
// footprint elevation labels), and the four settings of the footprint labels (text style,
// text height, offsets along the UCS X and Y axes, the last three before the drawing's output
// scale). Each grading object keeps one style by value and files it inside its own record,
// whether or not this class is registered; its exported rxInit forms register it (DXF name
// "VdDbGradeNewStyle") for whoever wants the class to stand alone.
//
// Both hatch lists stay empty. The accessors address the components by position; every path
// that fills the lists (construction, assignment, reading) leaves at least nine in each.
//
// Filing: the object-style part, then version (UInt32, 1), text style (string), text height,
// offset X, offset Y (doubles). A stored version 0 reads no own fields; a version above 1 is
// refused with eMakeMeProxy (301) and the own fields keep their values. No own DXF fields.

#include "VdDbObjectStyle.h"
#include "VdSrfObjectsExport.h"

#include "mfc/CString.h"

class VD_SRFOBJECTS_API VdDbGradeNewStyle : public VdDbObjectStyle
{
public:
    ACRX_DECLARE_MEMBERS(VdDbGradeNewStyle);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // Positions of the components in both lists.
    enum Component : int
    {
        kFootprint = 0,
        kFootFill = 1,
        kFootCut = 2,
        kHatchFill = 3,
        kHatchCut = 4,
        kSurfaceFootprint = 5,
        kSurfaceFill = 6,
        kSurfaceCut = 7,
        kFootprintLabel = 8,
        kComponentCount = 9
    };

    VdDbGradeNewStyle();
    VdDbGradeNewStyle(const VdDbGradeNewStyle& source);
    // The object-style part (copies of the components, owned by this style), then the four
    // label settings. Needs the style open for write.
    VdDbGradeNewStyle& operator=(const VdDbGradeNewStyle& source);
    ~VdDbGradeNewStyle() override;

    // A new style made by the copy constructor, in no database; the caller owns it.
    AcRxObject* clone() const override;
    // Assigns another grading object style; any other object is refused with eWrongObjectType.
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

    // The component of the list that the draw context's view takes (isView2D).
    VdRsDisplayStyle* displayFootprint(AcGiWorldDraw* context) const;
    VdRsDisplayStyle* displayFootFill(AcGiWorldDraw* context) const;
    VdRsDisplayStyle* displayFootCut(AcGiWorldDraw* context) const;
    VdRsDisplayStyle* displayHatchFill(AcGiWorldDraw* context) const;
    VdRsDisplayStyle* displayHatchCut(AcGiWorldDraw* context) const;
    VdRsDisplayStyle* displaySurfaceFootprint(AcGiWorldDraw* context) const;
    VdRsDisplayStyle* displaySurfaceFill(AcGiWorldDraw* context) const;
    VdRsDisplayStyle* displaySurfaceCut(AcGiWorldDraw* context) const;
    VdRsDisplayStyle* displayFootpintLabel(AcGiWorldDraw* context) const;

    // Getters need read access, setters write access; values are stored as given.
    CString footprintTextStyle() const;
    void setFootprintTextStyle(const CString& name);
    double footprintTextHeight() const;
    void setFootprintTextHeight(double height);
    double footprintTextOffsetX() const;
    void setFootprintOffsetX(double offset);
    double footprintTextOffsetY() const;
    void setFootprintOffsetY(double offset);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    VdRsDisplayStyle* component(AcGiWorldDraw* context, Component which) const;
    void completeComponents();

    CString m_footprintTextStyle = L"ESKD1";
    double m_footprintTextHeight = 2.0;
    double m_footprintTextOffsetX = 0.5;
    double m_footprintTextOffsetY = 0.5;
};
