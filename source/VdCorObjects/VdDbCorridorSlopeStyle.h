#pragma once
// How the slopes of a corridor are marked: strokes laid across each slope, long and short in
// turn, and the slope's boundary lines, on a layer named after the slope. The style keeps the
// stroke extents (a fraction of the way across the slope, or a length), the layer name prefix
// and whether the layer is emptied first and the strokes are made flat; the slope description
// of the corridor draws the marking with it.
//
// Display components, plan list and other-views list alike: 0 "Длинные штрихи", 1 "Короткие
// штрихи", 2 "Границы откоса". The names of 0 and 1 cross their uses, which stored drawings
// keep: component 0 governs the short strokes (displayShortLines), component 1 the long ones
// (displayLongLines).
//
// Filing: the VdDbObjectStyle part; version (UInt32, 1); long type (Int32), long length,
// long percent (Double); short type (Int32), short length, short percent (Double); direction
// type (Int32); clear layer (Boolean); layer name prefix (String); create in 2-D (Boolean).
// Version 0 has the same fields and was filed with the two stroke components only: reading it
// appends "Границы откоса" to each list. A version above 1 is refused with 301.

#include "VdCorObjectsExport.h"
#include "VdCr.h"

#include "VdDbObjectStyle.h"

#include "mfc/CString.h"

class VdRsDisplayStyle;

class VD_COROBJECTS_API VdDbCorridorSlopeStyle : public VdDbObjectStyle
{
public:
    ACRX_DECLARE_MEMBERS(VdDbCorridorSlopeStyle);

    static const unsigned long kCurrentVersionNumber;
    // The components the style addresses; a record with fewer in either list is refused.
    static constexpr int kComponentCount = 3;

    VdDbCorridorSlopeStyle();
    VdDbCorridorSlopeStyle(const VdDbCorridorSlopeStyle& source);
    // The base part (components as copies) and the ten fields.
    VdDbCorridorSlopeStyle& operator=(const VdDbCorridorSlopeStyle& source);
    ~VdDbCorridorSlopeStyle() override;
    AcRxObject* clone() const override;
    // eNullObjectPointer for null, eOk without change for the style itself,
    // eNotThatKindOfClass for an object that is no slope style; else assigns.
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    // Length type 1: the stroke reaches the percent (a fraction: 0.95 is 95 %) of the way
    // across the slope; any other type: the length.
    VdCr::SlopeLinesLengthType longLinesLengthType() const;
    void setLongLinesLengthType(VdCr::SlopeLinesLengthType type);
    double longLinesLength() const;
    void setLongLinesLength(double length);
    double longLinesPercent() const;
    void setLongLinesPercent(double percent);
    VdCr::SlopeLinesLengthType shortLinesLengthType() const;
    void setShortLinesLengthType(VdCr::SlopeLinesLengthType type);
    double shortLinesLength() const;
    void setShortLinesLength(double length);
    double shortLinesPercent() const;
    void setShortLinesPercent(double percent);
    VdCr::SlopeDirectionType slopeDirectionType() const;
    void setSlopeDirectionType(VdCr::SlopeDirectionType type);
    int clearLayer() const;
    void setClearLayer(int clear);
    CString layerNamePrefix() const;
    void setLayerNamePrefix(const CString& prefix);
    int createIn2DMode() const;
    void setCreateIn2DMode(int flat);

    // Components 0, 1 and 2 of the plan list, whatever the view.
    VdRsDisplayStyle* displayShortLines() const;
    VdRsDisplayStyle* displayLongLines() const;
    VdRsDisplayStyle* displayBoundaries() const;

private:
    int m_longLinesLengthType = VdCr::kSlopeLinesPercent;
    double m_longLinesLength = 10.0;
    double m_longLinesPercent = 0.95;
    int m_shortLinesLengthType = VdCr::kSlopeLinesPercent;
    double m_shortLinesLength = 2.0;
    double m_shortLinesPercent = 0.33;
    int m_slopeDirectionType = VdCr::kSlopeDirectionDefault;
    int m_clearLayer = 1;
    CString m_layerNamePrefix;
    int m_createIn2DMode = 0;
};
