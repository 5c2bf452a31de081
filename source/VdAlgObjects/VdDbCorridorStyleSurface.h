#pragma once
// The style of the coded surfaces of plan corridors. Its plan (2-D) and 3-D display lists hold
// the same four components: the border ("Граница", visible), the faces ("Поверхность",
// visible), the slope strokes ("Откос") and the line properties of the hatch ("Штриховка");
// each hatch list holds the hatch of the faces ("Штриховка поверхности", solid).
//
// Slope strokes: a long and a short stroke alternate across a slope. Each is either a share
// of the slope (lengthByPercent on; percent as a fraction, 0.95 = 95 per cent) or a fixed
// length in drawing units, drawn in percent mode with its own lineweight and linetype.
// slopeFromStart on: equal elevations start a stroke on the start boundary.
//
// Filing: the object-style part, then version (UInt32, 1), slopeFromStart, then for the long
// and then the short stroke: lengthByPercent (Boolean), length, percent (doubles), lineweight
// (one byte: the low 8 bits, so -1, -2, -3 are 255, 254, 253) and linetype (hard pointer).
// A plan list stored with three components predates the hatch component, which is then added,
// invisible, to both lists; any list read shorter is completed with the default components.
// A version above 1 is refused with eMakeMeProxy and the own fields keep their values.
//
// The linetypes start null: a style made for a drawing takes that drawing's "ByLayer".

#include "VdAlgObjectsExport.h"
#include "VdDbObjectStyle.h"

#include "db/AcDbObjectId.h"
#include "db/AcDb.h"

class VD_ALGOBJECTS_API VdDbCorridorStyleSurface : public VdDbObjectStyle
{
public:
    ACRX_DECLARE_MEMBERS(VdDbCorridorStyleSurface);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };
    enum Component : int
    {
        kBorder = 0,
        kSurface = 1,
        kSlope = 2,
        kHatch = 3,
        kComponentCount = 4
    };

    VdDbCorridorStyleSurface();
    VdDbCorridorStyleSurface(const VdDbCorridorStyleSurface& source);
    VdDbCorridorStyleSurface& operator=(const VdDbCorridorStyleSurface& source);
    ~VdDbCorridorStyleSurface() override;

    AcRxObject* clone() const override;
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

    VdRsDisplayStyle* display2dBorder() const;
    VdRsDisplayStyle* display2dSurface() const;
    VdRsDisplayStyle* display2dSlope() const;
    VdRsDisplayStyle* display2dHatch() const;
    VdRsDisplayHatchStyle* display2dHatchSurface() const;
    VdRsDisplayStyle* display3dBorder() const;
    VdRsDisplayStyle* display3dSurface() const;
    VdRsDisplayStyle* display3dSlope() const;
    VdRsDisplayStyle* display3dHatch() const;
    VdRsDisplayHatchStyle* display3dHatchSurface() const;
    // The component of the list that the draw context's view takes.
    VdRsDisplayStyle* displayBorder(AcGiWorldDraw* context) const;
    VdRsDisplayStyle* displaySurface(AcGiWorldDraw* context) const;
    VdRsDisplayStyle* displaySlope(AcGiWorldDraw* context) const;
    VdRsDisplayStyle* displayHatch(AcGiWorldDraw* context) const;
    VdRsDisplayHatchStyle* displayHatchSurface(AcGiWorldDraw* context) const;

    // Getters make no open check; setters need the style open for write.
    int slopeFromStart() const { return m_slopeFromStart; }
    void setSlopeFromStart(int fromStart);
    int slopeLongLengthByPercent() const { return m_slopeLongLengthByPercent; }
    void setSlopeLongLengthByPercent(int byPercent);
    double slopeLongLength() const { return m_slopeLongLength; }
    void setSlopeLongLength(double length);
    double slopeLongPercent() const { return m_slopeLongPercent; }
    void setSlopeLongPercent(double percent);
    AcDb::LineWeight slopeLongLineWeight() const { return m_slopeLongLineWeight; }
    void setSlopeLongLineWeigth(AcDb::LineWeight weight);
    AcDbObjectId slopeLongLineTypeId() const { return m_slopeLongLineTypeId; }
    void setSlopeLongLineTypeId(const AcDbObjectId& id);
    int slopeShortLengthByPercent() const { return m_slopeShortLengthByPercent; }
    void setSlopeShortLengthByPercent(int byPercent);
    double slopeShortLength() const { return m_slopeShortLength; }
    void setSlopeShortLength(double length);
    double slopeShortPercent() const { return m_slopeShortPercent; }
    void setSlopeShortPercent(double percent);
    AcDb::LineWeight slopeShortLineWeight() const { return m_slopeShortLineWeight; }
    void setSlopeShortLineWeigth(AcDb::LineWeight weight);
    AcDbObjectId slopeShortLineTypeId() const { return m_slopeShortLineTypeId; }
    void setSlopeShortLineTypeId(const AcDbObjectId& id);

    // Regenerates the plan corridors of the current project when the style is in use.
    void referenceUpdate() const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    void completeComponents();

    int m_slopeFromStart = 1;
    int m_slopeLongLengthByPercent = 1;
    double m_slopeLongLength = 10.0;
    double m_slopeLongPercent = 0.95;
    AcDb::LineWeight m_slopeLongLineWeight = AcDb::kLnWtByLayer;
    AcDbObjectId m_slopeLongLineTypeId;
    int m_slopeShortLengthByPercent = 1;
    double m_slopeShortLength = 2.0;
    double m_slopeShortPercent = 0.33;
    AcDb::LineWeight m_slopeShortLineWeight = AcDb::kLnWtByLayer;
    AcDbObjectId m_slopeShortLineTypeId;
};
