#pragma once
// What outside surface commands need to build, draw, contour and save a corridor surface: whether
// the surface is built, drawn, zoomed to and saved after building, its colour, the names of
// its layers (view, boundaries, breaklines, borders, design contours; the prefixes hold a "*"
// placeholder that those commands fill), the contour intervals, colours and polyline
// treatment, and the colour and weight of breaklines. Inside the system the style is only
// kept, filed and found in the style tree ("Object_Surface_Desc_Style"); its values are read
// through the accessors below. It has no display components.
//
// The three colours are colour indices: the getters answer a colour of that index, the
// setters taking a colour keep only its index (a true colour keeps the index it carries).
//
// Filing: the VdDbObjectStyle part; version (UInt32, 2); the 34 members in declaration
// order: flags as Boolean, kinds and counts as Int32, colour indices as UInt16, texts as
// String, numbers as Double, and the version-2 members (build, clear breaklines layer as
// Boolean; breaklines colour and weight as UInt32). A version-1 record has members 1 to 30
// and leaves the last four as they are; a version above 2 is refused with 301, a breaklines
// weight that is no line weight with eFilerError.

#include "VdCorObjectsExport.h"

#include "VdDbObjectStyle.h"

#include "db/AcCmColor.h"
#include "db/AcDb.h"
#include "mfc/CString.h"

class VD_COROBJECTS_API VdDbCorridorSurfaceDescStyle : public VdDbObjectStyle
{
public:
    ACRX_DECLARE_MEMBERS(VdDbCorridorSurfaceDescStyle);

    static const unsigned long kCurrentVersionNumber;

    VdDbCorridorSurfaceDescStyle();
    VdDbCorridorSurfaceDescStyle(const VdDbCorridorSurfaceDescStyle& source);
    // The base part and every member (write access).
    VdDbCorridorSurfaceDescStyle& operator=(const VdDbCorridorSurfaceDescStyle& source);
    ~VdDbCorridorSurfaceDescStyle() override;
    AcRxObject* clone() const override;
    // eNullObjectPointer for null, eOk without change for the style itself,
    // eNotThatKindOfClass for an object that is no surface description style; else assigns.
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    // Zoom to the surface after it is built.
    int zoomAfterBuild() const;
    void setZoomAfterBuid(int value);

    // Draw the surface after it is built.
    int drawAfterBuild() const;
    void setDrawAfterBuid(int value);

    // Save the surface after it is built.
    int saveAfterBuild() const;
    void setSaveAfterBuid(int value);

    // How the surface is drawn.
    int drawType() const;
    void setDrawType(int value);

    // Surface colour.
    AcCmColor surfaceColor() const;
    void setSurfaceColor(const AcCmColor& color);
    void setSurfaceColorIndex(int index);

    // Prefix of the surface's layer names.
    CString layerPrefix() const;
    void setLayerPrefix(const CString& value);

    // Layer of the surface view.
    CString layerView() const;
    void setLayerView(const CString& value);

    // Layer of the boundaries.
    CString layerBoundaries() const;
    void setLayerBoundaries(const CString& value);

    // Layer of the breaklines.
    CString layerBreaklines() const;
    void setLayerBreaklines(const CString& value);

    // Layer of the borders.
    CString layerBorders() const;
    void setLayerBorders(const CString& value);

    // Prefix of the design-contour layer names.
    CString layerRedPrefix() const;
    void setLayerRedPrefix(const CString& value);

    // Layer of the design contours.
    CString layerRedContours() const;
    void setLayerRedContours(const CString& value);

    // Layer of the minor design contours.
    CString layerRedContoursMinor() const;
    void setLayerRedContoursMinor(const CString& value);

    // Layer of the major design contours.
    CString layerRedContoursMajor() const;
    void setLayerRedContoursMajor(const CString& value);

    // Draw contours.
    int drawContours() const;
    void setDrawContours(int value);

    // Minor contour interval.
    double countourStepMin() const;
    void setCountourStepMin(double value);

    // Major contour interval.
    double countourStepMaj() const;
    void setCountourStepMaj(double value);

    // Colour of minor contours.
    AcCmColor countourColorMin() const;
    void setCountourColorMin(const AcCmColor& color);
    void setCountourColorMinIndex(int index);

    // Colour of major contours.
    AcCmColor countourColorMaj() const;
    void setCountourColorMaj(const AcCmColor& color);
    void setCountourColorMajIndex(int index);

    // Contour type.
    int countourType() const;
    void setCountourType(int value);

    // Smoothing of contour polylines.
    int countourPolySmoothingType() const;
    void setCountourPolySmoothingType(int value);

    // Merge contour segments by angle.
    int countourPolyDesegmentation() const;
    void setCountourPolyDesegmentation(int value);

    // Angle of that merge, radians (3 degrees).
    double countourPolyDesegmentationAngle() const;
    void setCountourPolyDesegmentationAngle(double value);

    // Fix contour polylines.
    int countourPolyFix() const;
    void setCountourPolyFix(int value);

    // Generalise contour polylines.
    int countourPolyGeneralization() const;
    void setCountourPolyGeneralization(int value);

    // Segment length of smoothing.
    double countourPolySmoothSegLen() const;
    void setCountourPolySmoothSegLen(double value);

    // Diameter of generalisation.
    double countourPolyGeneralizationDiam() const;
    void setCountourPolyGeneralizationDiam(double value);

    // Spline factor of smoothing.
    int countourPolySplineFactor() const;
    void setCountourPolySplineFactor(int value);

    // Width of minor contour polylines.
    double countourPolyWidthMin() const;
    void setCountourPolyWidthMin(double value);

    // Width of major contour polylines.
    double countourPolyWidthMaj() const;
    void setCountourPolyWidthMaj(double value);

    // Build the surface (version 2).
    int buildSurface() const;
    void setBuildSurface(int value);

    // Clear the breaklines layer (version 2).
    int clearBreaklinesLayer() const;
    void setClearBreaklinesLayer(int value);

    // Colour of breaklines (version 2).
    unsigned long breaklinesColor() const;
    void setBreaklinesColor(unsigned long value);

    // Line weight of breaklines (version 2).
    AcDb::LineWeight breaklinesWidth() const;
    void setBreaklinesWidth(AcDb::LineWeight value);

private:
    int m_zoomAfterBuild;
    int m_drawAfterBuild;
    int m_saveAfterBuild;
    int m_drawType;
    Adesk::UInt16 m_surfaceColor;
    CString m_layerPrefix;
    CString m_layerView;
    CString m_layerBoundaries;
    CString m_layerBreaklines;
    CString m_layerBorders;
    CString m_layerRedPrefix;
    CString m_layerRedContours;
    CString m_layerRedContoursMinor;
    CString m_layerRedContoursMajor;
    int m_drawContours;
    double m_countourStepMin;
    double m_countourStepMaj;
    Adesk::UInt16 m_countourColorMin;
    Adesk::UInt16 m_countourColorMaj;
    int m_countourType;
    int m_countourPolySmoothingType;
    int m_countourPolyDesegmentation;
    double m_countourPolyDesegmentationAngle;
    int m_countourPolyFix;
    int m_countourPolyGeneralization;
    double m_countourPolySmoothSegLen;
    double m_countourPolyGeneralizationDiam;
    int m_countourPolySplineFactor;
    double m_countourPolyWidthMin;
    double m_countourPolyWidthMaj;
    int m_buildSurface;
    int m_clearBreaklinesLayer;
    unsigned long m_breaklinesColor;
    AcDb::LineWeight m_breaklinesWidth;
};
