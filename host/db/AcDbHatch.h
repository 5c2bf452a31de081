#pragma once
// A hatch: an area bounded by loops in a plane (normal, elevation; loop coordinates are 2-D in
// the plane's coordinate system, the ECS of the normal), filled solid or with a pattern.
//
// Loops come in two forms: polyline form (vertices with bulges; a last vertex different from
// the first is joined back to it) and edge form (line segments and circular arcs, copied;
// elliptical and spline edges are not supported: eNotApplicable). Either form can be read
// back in the other. A full circle given as one arc edge is kept as two half circles.
//
// Patterns: predefined ones come from the host's pattern file (resources/acadiso.pat;
// "SOLID" is built in), custom ones from NAME.pat found through the host's support files
// (AcDbHostApplicationServices::findFile), user-defined ones are lines at the pattern angle
// and spacing (crossed at 90 degrees when doubled). The definition is read once by setPattern
// and kept (and filed) with the hatch; the pattern angle and scale apply when the hatch is
// evaluated, so they may be set before or after the pattern and the loops.
//
// Evaluation turns the pattern into line segments clipped to the loops by the even-odd rule
// (islands stay empty). Style kNormal uses every loop; kOuter only loops marked kExternal or
// kOutermost; kIgnore only loops marked kExternal (both fall back to every loop when none is
// marked). Evaluation is bounded: more than kMaxHatchLines pattern lines across the loops, or
// more than kMaxHatchSegments segments (or four times as many dashes and gaps walked, dashes
// too short to move along the line included), is refused with eInvalidInput (too dense) and
// leaves no lines. Drawing and explode evaluate on demand.
//
// Associativity is not supported (setAssociative(true) answers eNotApplicable), nor gradient
// fills.

#include "db/AcDbEntity.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGeVector3d.h"

#include <string>
#include <vector>

class AcDbHatch : public AcDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(AcDbHatch);

    enum HatchObjectType
    {
        kHatchObject = 0,
        kGradientObject = 1
    };
    enum HatchLoopType
    {
        kDefault = 0,
        kExternal = 1,
        kPolyline = 2,
        kDerived = 4,
        kTextbox = 8,
        kOutermost = 0x10,
        kNotClosed = 0x20,
        kSelfIntersecting = 0x40,
        kTextIsland = 0x80,
        kDuplicate = 0x100
    };
    enum HatchEdgeType
    {
        kLine = 1,
        kCirArc = 2,
        kEllArc = 3,
        kSpline = 4
    };
    enum HatchPatternType
    {
        kUserDefined = 0,
        kPreDefined = 1,
        kCustomDefined = 2
    };
    enum HatchStyle
    {
        kNormal = 0,
        kOuter = 1,
        kIgnore = 2
    };

    static constexpr int kMaxHatchLines = 100000;
    static constexpr int kMaxHatchSegments = 500000;

    AcDbHatch();
    ~AcDbHatch() override;

    // The plane.
    AcGeVector3d normal() const;
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal); // eInvalidInput for a zero vector
    double elevation() const;
    Acad::ErrorStatus setElevation(double elevation);

    bool associative() const;
    Acad::ErrorStatus setAssociative(bool isAssociative);
    HatchObjectType hatchObjectType() const;
    Acad::ErrorStatus setHatchObjectType(HatchObjectType type);
    HatchStyle hatchStyle() const;
    Acad::ErrorStatus setHatchStyle(HatchStyle style);

    // Loops. Polyline form: at least two vertices, bulges empty (all 0) or one per vertex.
    // Edge form: edgePtrs[i] points to an AcGeLineSeg2d (kLine) or AcGeCircArc2d (kCirArc),
    // copied. The edge form read back hands out new edges the caller deletes.
    int numLoops() const;
    Adesk::Int32 loopTypeAt(int loopIndex) const;
    Acad::ErrorStatus appendLoop(Adesk::Int32 loopType, const AcGePoint2dArray& vertices,
                                 const AcGeDoubleArray& bulges);
    Acad::ErrorStatus appendLoop(Adesk::Int32 loopType, const AcGeVoidPointerArray& edgePtrs,
                                 const AcGeIntArray& edgeTypes);
    Acad::ErrorStatus getLoopAt(int loopIndex, Adesk::Int32& loopType, AcGePoint2dArray& vertices,
                                AcGeDoubleArray& bulges) const;
    Acad::ErrorStatus getLoopAt(int loopIndex, Adesk::Int32& loopType, AcGeVoidPointerArray& edgePtrs,
                                AcGeIntArray& edgeTypes) const;
    Acad::ErrorStatus removeLoopAt(int loopIndex);

    // Pattern. setPattern answers the reading's status (eFileNotFound, eKeyNotFound,
    // eInvalidInput ...) and changes nothing when it fails.
    HatchPatternType patternType() const;
    const ACHAR* patternName() const;
    Acad::ErrorStatus setPattern(HatchPatternType patType, const ACHAR* patName);
    bool isSolidFill() const;
    double patternAngle() const; // radians
    Acad::ErrorStatus setPatternAngle(double angle);
    double patternScale() const;
    Acad::ErrorStatus setPatternScale(double scale); // > 0
    double patternSpace() const;                     // spacing of user-defined lines
    Acad::ErrorStatus setPatternSpace(double space); // > 0
    bool patternDouble() const;
    Acad::ErrorStatus setPatternDouble(bool isDouble);
    // The definition lines with the pattern angle and scale applied: line angle, base point
    // and offset (rotated into the hatch plane) and dashes.
    int numPatternDefinitions() const;
    Acad::ErrorStatus getPatternDefinitionAt(int index, double& angle, double& baseX, double& baseY,
                                             double& offsetX, double& offsetY, AcGeDoubleArray& dashes) const;

    // Evaluation into hatch lines (2-D, in the hatch plane). underEstimateNumLines is accepted
    // for compatibility; the count is always exact.
    Acad::ErrorStatus evaluateHatch(bool underEstimateNumLines = false);
    int numHatchLines() const;
    Acad::ErrorStatus getHatchLineDataAt(int lineIndex, AcGePoint2d& startPt, AcGePoint2d& endPt) const;
    Acad::ErrorStatus getHatchLinesData(AcGePoint2dArray& startPts, AcGePoint2dArray& endPts) const;

    void getEcs(AcGeMatrix3d& retVal) const override;
    Adesk::Boolean isPlanar() const override;
    Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

    // One straight or circular piece of a loop (bulge as in polylines), in the hatch plane.
    struct Segment
    {
        AcGePoint2d start;
        AcGePoint2d end;
        double bulge = 0.0;
    };
    // The segments of a loop; empty for a bad index.
    std::vector<Segment> loopSegments(int loopIndex) const;

    struct PatternLine
    {
        double angle = 0.0; // radians
        AcGePoint2d base;
        AcGeVector2d offset; // along the line, across it
        std::vector<double> dashes;
    };
    // A custom-defined pattern from definition lines held in memory (angle in radians, base,
    // offset along and across the line, dashes), under `patName`, with no pattern file. A
    // pattern without lines is allowed (it evaluates to no lines). eInvalidInput for a null or
    // empty name, a value that is not finite, or a line with no spacing across it; nothing
    // changes then.
    Acad::ErrorStatus setPatternDefinition(const ACHAR* patName, const std::vector<PatternLine>& lines);

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    void subList() const override;

private:
    struct Loop
    {
        Adesk::Int32 type = kDefault;
        AcGePoint2dArray vertices;  // polyline form
        AcGeDoubleArray bulges;     // polyline form, one per vertex
        std::vector<Segment> edges; // edge form
    };
    struct LineCache
    {
        bool valid = false;
        Acad::ErrorStatus status = Acad::eOk;
        std::vector<AcGePoint2d> starts;
        std::vector<AcGePoint2d> ends;
    };

    static std::vector<Segment> segmentsOf(const Loop& loop);
    // Whether values read from a filer are all finite (the setters refuse anything else).
    static bool validValues(double elevation, double angle, const AcGeVector3d& normal,
                            const std::vector<PatternLine>& pattern, const std::vector<Loop>& loops);
    std::vector<PatternLine> effectivePattern() const;
    const LineCache& hatchLines() const;
    void invalidate() { m_lines.valid = false; }
    AcGePoint3d toWorld(const AcGePoint2d& point) const;

    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    double m_elevation = 0.0;
    HatchStyle m_style = kNormal;
    HatchPatternType m_patternType = kPreDefined;
    std::wstring m_patternName;
    double m_patternAngle = 0.0;
    double m_patternScale = 1.0;
    double m_patternSpace = 1.0;
    bool m_patternDouble = false;
    bool m_solid = false;
    std::vector<PatternLine> m_pattern; // as read, before angle and scale
    std::vector<Loop> m_loops;
    mutable LineCache m_lines;
};
