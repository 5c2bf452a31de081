#pragma once
// The style of a geological element: where the colours of a layer's 2-D hatch, its 2-D
// background and its 3-D drawing come from (ColorSourceType). Setters store any value; a file
// value outside the kept set of a source is read as that source's fallback: 2-D hatch keeps 1,
// 2, 5, 6 (else 5), background keeps 1 to 7 (else 7), 3-D keeps 1 to 7 (else 1).
//
// Filing (after the object style's record): version (UInt32, 1), then the three sources (Int32)
// in the order 2-D hatch, background, 3-D. Version 0 reads nothing more; a newer version
// answers 301.

#include "VdGeoObjectsExport.h"

#include "VdDbObjectStyle.h"

class VD_GEOOBJECTS_API VdDbGeologyElementStyle : public VdDbObjectStyle
{
public:
    ACRX_DECLARE_MEMBERS(VdDbGeologyElementStyle);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    enum ColorSourceType : int
    {
        kColorElement = 1,       // the element's own colour
        kColorGeoindex = 2,      // the colour of the element's geoindex
        kColorGroundMain = 3,    // the main colour of the element's main ground class
        kColorGroundInclude = 4, // the inclusion colour of the element's inclusion class
        kColorGroundBoth = 5,    // hatches: main class's main colour, inclusion class's inclusion colour
        kColorWhite = 6,         // hatches: colour index 7
        kColorBackground = 7     // background: the view's background colour
    };

    VdDbGeologyElementStyle();
    VdDbGeologyElementStyle(const VdDbGeologyElementStyle& source);
    VdDbGeologyElementStyle& operator=(const VdDbGeologyElementStyle& source);
    ~VdDbGeologyElementStyle() override;

    ColorSourceType color2dHatch() const;
    void setColor2dHatch(const ColorSourceType& source);
    ColorSourceType color2dBackground() const;
    void setColor2dBackground(const ColorSourceType& source);
    ColorSourceType color3d() const;
    void setColor3d(const ColorSourceType& source);

    AcRxObject* clone() const override;
    // eNullObjectPointer for null, eOk for itself, eNotThatKindOfClass for a source that is no
    // element style; else the source is assigned.
    Acad::ErrorStatus copyFrom(const AcRxObject* source) override;

    // With any hard reference to the style, the drawing's elements, geological sections and
    // borehole views redraw; with none nothing happens.
    void referenceUpdate() const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    int m_color2dHatch = kColorGroundBoth;
    int m_color2dBackground = kColorBackground;
    int m_color3d = kColorGroundMain;
};
