#pragma once
// A 2-D slope of the topographic plan: hachure strokes run from its crest line ("Бровка", the
// upper edge) towards its toe line ("Подошва", the lower edge), long and short in alternation,
// optionally with a dot after each short stroke, over an optional background fill of the
// slope's regions. The entity holds both edges as 3-D polylines with arcs, the hachure
// parameters (its own, or copied from its slope style before every drawing and evaluation)
// and the computed hachure (ModelShade), which drawing only reads. The hachure is computed by
// the mathematics module's partition (build method 0) or along a guide curve through the
// middle of the slope (build method 1).
//
// Paper lengths (stroke step, stroke lengths) are multiplied by the drawing's output scale
// times the entity's linetype scale.
//
// Filing: the entity part, version (UInt32, 10), style id (hard pointer), crest and toe (their
// 3-D polyline records); without a style the parameters (six UInt8 kinds, lengthLong,
// lengthShort, stepShading, four Int32 lineweights, two hard-pointer linetype ids, Int32
// background fill, Double weed angle); then the hachure: Int32 isCalculated, Int32
// crossingError, the crest copy (polyline record), long and short strokes (UInt32 count, then
// start and end points), dots (point array), region outlines (UInt32 count, polyline records).
// Versions 1 to 9 read through the ladder of older layouts (1 to 8 recompute the hachure);
// version 0 and versions above 10 are refused with eMakeMeProxy.

#include "VdTpcObjectsExport.h"

#include "VdDb3dPolyline.h"
#include "VdDbEntity.h"

#include "db/AcDbPolyline.h"
#include "ge/AcGeArrays.h"
#include "mfc/CString.h"

class AcGeCurve3d;
class AcGeLineSeg3d;
class AcGeLinearEnt3d;
class AcDbGripData;
class AcGiWorldDraw;
class VdDbSlope2dStyle;

class VD_TPCOBJECTS_API VdDbSlope2d : public VdDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(VdDbSlope2d);

    static constexpr Adesk::UInt32 kCurrentVersionNumber = 10;

    enum SlopeType : Adesk::UInt8
    {
        kSlopeLongShort = 0,     // long and short strokes alternate
        kSlopeLongShortDots = 1, // as 0, each short stroke followed by a dot
        kSlopeLongOnly = 2       // long strokes only
    };
    enum BuildMethod : Adesk::UInt8
    {
        kBuildPartition = 0, // the mathematics module partitions the slope
        kBuildGuideCurve = 1 // strokes aimed along a guide curve through the slope's middle
    };
    enum ShadeDirection : Adesk::UInt8
    {
        kShadeForward = 0,
        kShadeReverse = 1
    };
    // Handed unchanged to the mathematics module: 0 none, 1 strokes that do not fit are left
    // out, 2 strokes left out where the slope is narrow.
    enum ShadeDeadMethod : Adesk::UInt8
    {
        kShadeDeadNone = 0,
        kShadeDeadSkip = 1,
        kShadeDeadNarrow = 2
    };
    // The reference length of a percentage (negative) stroke length.
    enum PercentMethod : Adesk::UInt8
    {
        kPercentCurrentFull = 0,
        kPercentMaxPolygon = 1,
        kPercentMaxRegion = 2,
        kPercentMeanMaxRegion = 3
    };

    // The computed hachure. It owns its strokes and region outlines.
    class VD_TPCOBJECTS_API ModelShade
    {
    public:
        ModelShade();
        ModelShade(const ModelShade& other);
        ModelShade& operator=(const ModelShade& other);
        ~ModelShade();
        // Both flags 0, strokes, dots and outlines gone; upperBorder stays.
        void clear();

        int isCalculated = 0;          // 1: the record holds drawable results
        AcDbPolyline upperBorder;      // the thinned crest, drawn as the upper border
        AcGeVoidPointerArray longTouches;  // AcGeLineSeg3d*
        AcGeVoidPointerArray shortTouches; // AcGeLineSeg3d*
        AcGePoint3dArray dots;
        AcGeVoidPointerArray regions; // AcDbPolyline*
        int crossingError = 0;        // 1: the edges cross each other or themselves
    };

    VdDbSlope2d();
    ~VdDbSlope2d() override;

    SlopeType slopeType() const;
    Acad::ErrorStatus setSlopeType(SlopeType type);
    BuildMethod buildMethod() const;
    Acad::ErrorStatus setBuildMethod(BuildMethod method);
    ShadeDirection shadeDirection() const;
    Acad::ErrorStatus setShadeDirection(ShadeDirection direction);
    ShadeDeadMethod shadeDeadMethod() const;
    Acad::ErrorStatus setShadeDeadMethod(ShadeDeadMethod method);
    PercentMethod percentMethodLong() const;
    Acad::ErrorStatus setPercentMethodLong(PercentMethod method);
    PercentMethod percentMethodShort() const;
    Acad::ErrorStatus setPercentMethodShort(PercentMethod method);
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
    AcDbObjectId styleId() const;
    // The null id is refused (eInvalidInput).
    Acad::ErrorStatus setStyleId(const AcDbObjectId& id);

    // Replaces the crest (up) or the toe; nothing is recomputed.
    void SetPolyline(AcDbPolyline* polyline, bool up);
    void SetPolyline(VdDb3dPolyline* polyline, bool up);
    // A copy of the crest (up) or the toe, owned by the caller.
    VdDb3dPolyline* GetPolyline(bool up) const;
    // The closed outline: the crest, then the toe from its end nearer the crest's last vertex.
    // Owned by the entity; valid until the next call.
    AcDbPolyline* GetContour();
    const VdDb3dPolyline& crest() const { return m_polylineUp; }
    const VdDb3dPolyline& toe() const { return m_polylineDown; }
    const ModelShade& modelShade() const { return m_modelShade; }

    using VdDbEntity::list;

    // Takes the style's parameters, recomputes; 1 when the hachure is drawable.
    int evaluateSlope();

    // The current slope and the edge RecalcSlope replaces.
    static void SetCurClass(VdDbSlope2d* slope, bool up);
    static void RecalcSlope(AcDbPolyline& polyline);

    // Copies the parameters from the style when it opens (drawing, evaluation, style update).
    void LoadFromStyle();
    // Recomputes the hachure from the entity's current fields.
    void calculateModelShade();

    AcRxObject* clone() const override;
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus setLinetypeScale(double scale, Adesk::Boolean doSubents = true) override;
    void dragStatus(const AcDb::DragStat status) override;
    bool model2d(AcArray<void*>& entities) const override;
    bool model3d(AcArray<void*>& entities) const override;

    // Grip callbacks of the arc-middle grips and the edge handles.
    static bool GripWorldDraw(AcDbGripData* grip, AcGiWorldDraw* worldDraw, const AcDbObjectId& entityId,
                              AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, double gripSize);
    static const ACHAR* GripToolTip(AcDbGripData* grip);

    // The edge checks and helpers of the computation.
    int IsCrossing(const AcDbPolyline& first, const AcDbPolyline& second) const;
    int IsSelfCrossing(const AcDbPolyline& polyline) const;
    static void weed(const VdDb3dPolyline& source, VdDb3dPolyline& destination, double angle);
    static int intersectContourWithLinearClosest(const AcGeVoidPointerArray& curves, const AcGeLinearEnt3d& line,
                                                 AcGePoint3d& out, int skipTouching);

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    Acad::ErrorStatus subGetClassID(CLSID* pClsid) const override;
    void subList() const override;
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    using VdDbEntity::subGetOsnapPoints;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
    Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                       const AcGeVector3d& curViewDir, const int bitflags) const override;
    using VdDbEntity::subGetGripPoints;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                          const int bitflags) override;
    using VdDbEntity::subMoveGripPointsAt;
    void subGripStatus(const AcDb::GripStat status) override;
    // The style opened for read (the caller closes it); null without one or when it does not open.
    VdDbSlope2dStyle* style() const;

private:
    struct GripRecord;

    void reset();
    void dwgInFieldsCorrect();
    Acad::ErrorStatus readVersion(AcDbDwgFiler* filer, Adesk::UInt32 version);
    AcDb::LineWeight getLineWeightValue(int weight) const;
    double paperScale() const;
    void calculatePartition(const VdDb3dPolyline& crest, const VdDb3dPolyline& toe, double scale, double dotGap);
    void correctLongStrokes(const VdDb3dPolyline& crest, const VdDb3dPolyline& toe, AcGeVoidPointerArray& lines,
                            double length) const;
    void calculateGuideCurve(const VdDb3dPolyline& crest, double scale, double dotGap);
    int IsPlanView(AcGiWorldDraw* worldDraw) const;
    void drawEdge(AcGiWorldDraw* worldDraw, const AcDbPolyline& edge, Adesk::GsMarker firstMarker) const;
    void list(const VdDb3dPolyline& polyline, const CString& format) const;
    static void CleanArray(AcGeVoidPointerArray& entities);
    void clearGrips() const;

    VdDb3dPolyline m_polylineUp{1.0, 0.0};
    VdDb3dPolyline m_polylineDown{1.0, 0.0};
    VdDb3dPolyline m_contourPolyline{1.0, 0.0};
    int m_dragEnded = 0;
    AcDbObjectId m_styleId;
    SlopeType m_slopeType = kSlopeLongShortDots;
    BuildMethod m_buildMethod = kBuildPartition;
    ShadeDirection m_shadeDirection = kShadeForward;
    ShadeDeadMethod m_shadeDeadMethod = kShadeDeadNarrow;
    PercentMethod m_percentMethodLong = kPercentCurrentFull;
    PercentMethod m_percentMethodShort = kPercentCurrentFull;
    double m_stepShading = 2.0;
    double m_lengthLong = 1e10;
    double m_lengthShort = 1.5;
    AcDb::LineWeight m_lineWeightUp = AcDb::kLnWtByLayer;
    AcDb::LineWeight m_lineWeightDown = AcDb::kLnWtByLayer;
    AcDb::LineWeight m_lineWeightLong = AcDb::kLnWtByLayer;
    AcDb::LineWeight m_lineWeightShort = AcDb::kLnWtByLayer;
    AcDbObjectId m_linetypeUp;
    AcDbObjectId m_linetypeDown;
    int m_backgroundFill = 0;
    double m_weedAngle = 0.0;
    ModelShade m_modelShade;
    // The records behind the grips shown; written while the entity is open for read.
    mutable AcArray<GripRecord*> m_gripData{0, 8};

    static AcDbObjectId m_idSlope2d;
    static bool m_bUp;
};
