#pragma once
// The style of 2-D slopes: the hachure parameters, lineweights, linetypes, background fill and
// weed angle that its slopes copy before every drawing and evaluation, and four plan display
// components: 0 "Бровка" (crest), 1 "Подошва" (toe), 2 "Короткие штрихи" (short strokes and
// dots), 3 "Длинные штрихи" (long strokes). Its defaults differ from a bare slope's: long
// strokes of 100 and short strokes of 4 paper units, and a background fill.
//
// Filing: the object style part, version (UInt32, 1), then six UInt8 kinds, lengthLong,
// lengthShort, stepShading, four Int32 lineweights, two hard-pointer linetype ids, Int32
// background fill and Double weed angle (the slope's parameter block). A version above 1 is
// refused with eMakeMeProxy.

#include "VdTpcObjectsExport.h"

#include "VdDbObjectStyle.h"
#include "VdDbSlope2d.h"

class AcGiWorldDraw;
class VdRsDisplayStyle;

class VD_TPCOBJECTS_API VdDbSlope2dStyle : public VdDbObjectStyle
{
public:
    ACRX_DECLARE_MEMBERS(VdDbSlope2dStyle);

    static constexpr Adesk::UInt32 kCurrentVersionNumber = 1;
    static constexpr int kComponentCount = 4;

    VdDbSlope2dStyle();
    VdDbSlope2dStyle(const VdDbSlope2dStyle& source);
    VdDbSlope2dStyle& operator=(const VdDbSlope2dStyle& source);
    ~VdDbSlope2dStyle() override;

    // Getters and setters with the slope's names and rules: refused values answer
    // eInvalidInput and change nothing.
    VdDbSlope2d::SlopeType slopeType() const;
    Acad::ErrorStatus setSlopeType(VdDbSlope2d::SlopeType type);
    VdDbSlope2d::BuildMethod buildMethod() const;
    Acad::ErrorStatus setBuildMethod(VdDbSlope2d::BuildMethod method);
    VdDbSlope2d::ShadeDirection shadeDirection() const;
    Acad::ErrorStatus setShadeDirection(VdDbSlope2d::ShadeDirection direction);
    VdDbSlope2d::ShadeDeadMethod shadeDeadMethod() const;
    Acad::ErrorStatus setShadeDeadMethod(VdDbSlope2d::ShadeDeadMethod method);
    VdDbSlope2d::PercentMethod percentMethodLong() const;
    Acad::ErrorStatus setPercentMethodLong(VdDbSlope2d::PercentMethod method);
    VdDbSlope2d::PercentMethod percentMethodShort() const;
    Acad::ErrorStatus setPercentMethodShort(VdDbSlope2d::PercentMethod method);
    double stepShading() const;
    Acad::ErrorStatus setStepShading(double step);
    double lengthLong() const;
    Acad::ErrorStatus setLengthLong(double length);
    double lengthShort() const;
    Acad::ErrorStatus setLengthShort(double length);
    AcDb::LineWeight lineWeightUp() const;
    Acad::ErrorStatus setLineWeightUp(AcDb::LineWeight weight);
    AcDb::LineWeight lineWeightDown() const;
    Acad::ErrorStatus setLineWeightDown(AcDb::LineWeight weight);
    AcDb::LineWeight lineWeightLong() const;
    Acad::ErrorStatus setLineWeightLong(AcDb::LineWeight weight);
    AcDb::LineWeight lineWeightShort() const;
    Acad::ErrorStatus setLineWeightShort(AcDb::LineWeight weight);
    AcDbObjectId linetypeUp() const;
    Acad::ErrorStatus setLinetypeUp(const AcDbObjectId& id);
    Acad::ErrorStatus setLinetypeUp(const wchar_t* name);
    AcDbObjectId linetypeDown() const;
    Acad::ErrorStatus setLinetypeDown(const AcDbObjectId& id);
    Acad::ErrorStatus setLinetypeDown(const wchar_t* name);
    int backgroundFill() const;
    void setBackgroundFill(int fill);
    double weedAngle() const;
    // Only 0 to pi/6 is taken; any other value is ignored.
    void setWeedAngle(const double& angle);

    // The plan components.
    VdRsDisplayStyle* display2dUpperBorder() const;
    VdRsDisplayStyle* display2dBottomBorder() const;
    VdRsDisplayStyle* display2dShortTouches() const;
    VdRsDisplayStyle* display2dLongTouches() const;
    // The component of the list the view calls for (plan or 3-D); null when that list has no
    // component at the index.
    VdRsDisplayStyle* displayComponent(int index, AcGiWorldDraw* worldDraw) const;
    VdRsDisplayStyle* displayUpperBorder(AcGiWorldDraw* worldDraw) const;
    VdRsDisplayStyle* displayBottomBorder(AcGiWorldDraw* worldDraw) const;
    VdRsDisplayStyle* displayShortTouches(AcGiWorldDraw* worldDraw) const;
    VdRsDisplayStyle* displayLongTouches(AcGiWorldDraw* worldDraw) const;

    AcRxObject* clone() const override;
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    // Every slope of the style's own drawing that uses this style takes the parameters again,
    // recomputes its hachure and is redrawn.
    void referenceUpdate() const override;

private:
    void copyParameters(const VdDbSlope2dStyle& source);

    VdDbSlope2d::SlopeType m_slopeType = VdDbSlope2d::kSlopeLongShortDots;
    VdDbSlope2d::BuildMethod m_buildMethod = VdDbSlope2d::kBuildPartition;
    VdDbSlope2d::ShadeDirection m_shadeDirection = VdDbSlope2d::kShadeForward;
    VdDbSlope2d::ShadeDeadMethod m_shadeDeadMethod = VdDbSlope2d::kShadeDeadNarrow;
    VdDbSlope2d::PercentMethod m_percentMethodLong = VdDbSlope2d::kPercentCurrentFull;
    VdDbSlope2d::PercentMethod m_percentMethodShort = VdDbSlope2d::kPercentCurrentFull;
    double m_stepShading = 2.0;
    double m_lengthLong = 100.0;
    double m_lengthShort = 4.0;
    AcDb::LineWeight m_lineWeightUp = AcDb::kLnWtByLayer;
    AcDb::LineWeight m_lineWeightDown = AcDb::kLnWtByLayer;
    AcDb::LineWeight m_lineWeightLong = AcDb::kLnWtByLayer;
    AcDb::LineWeight m_lineWeightShort = AcDb::kLnWtByLayer;
    AcDbObjectId m_linetypeUp;
    AcDbObjectId m_linetypeDown;
    int m_backgroundFill = 1;
    double m_weedAngle = 0.0;
};
