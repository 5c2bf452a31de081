#pragma once
// The 3-D fence: a 3-D polyline with arcs (arc step 1, no line step) carrying gates and the
// parameters of the fence symbol. In plan it draws as a line of constant width with short
// ticks to the left of the direction of travel, broken at each gate, whose opening is marked
// by a cross line and a square post at either end; in any other view, and in hide, shade and
// render passes, as vertical panels of the fence height on the 3-D polyline, open at the gates.
//
// Names: s is the entity's linetype scale, which scales the drawn symbol (tick length and
// spacing, gate marks, line width, height, and the post size where the spacing rules and the
// plan drawing use it). The plan point of a gate is the plan line's point at the gate's
// parameter, whose integer part is the index of the segment holding it.
//
// Gates: two arrays of equal length, widths and parameters, kept in order of increasing
// parameter (addGate inserts in place; the reader and grip moves put them in order; drawing
// changes nothing stored). A gate is found at a point when the point lies within half its width
// plus the post size of its plan point (3-D distance). The spacing rules:
//   addGate   - more than s * 2 * post + (w_i + w) / 2 from every gate, more than
//               s * post + w / 2 from every vertex;
//   editGate  - the gate's own plan point more than w / 2 + post from every vertex, then the
//               whole layout valid (TestFromMoveGRP);
//   layout    - per segment the gates' w + 2 * post + 0.2 summed fit the segment; every gate
//               more than (w_i + w_j) / 2 + 2 * post from each other gate and more than
//               w / 2 + post from every vertex; no vertex inside a gate's clear zone;
// and on an arc of radius r a gate is narrower than 2r.
//
// Filing: the 3-D polyline's record, then version (UInt16, 2), height, gate parameters and gate
// widths (double arrays), tick length, tick spacing, a reserved value (3.0), gate mark length,
// post size, a reserved value (0.0), the height again (the value kept), line width. Version 1
// holds the height and the gates only; version 0 nothing of the class; a newer version answers
// 301. Gate arrays of unequal length or holding a value that is not a finite number, or a record
// that ends early, are refused with the fence unchanged. DXF: subclass marker "VdDb3dFence", group 70 (version), group 40 (height).

#include "VdCivObjectsExport.h"
#include "VdDb3dPolyline.h"

#include "db/AcDbArrays.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class AcDbPolyline;
class AcGiWorldDraw;

class VD_CIVOBJECTS_API VdDb3dFence : public VdDb3dPolyline
{
public:
    ACRX_DECLARE_MEMBERS(VdDb3dFence);

    // The filing version this class writes.
    static constexpr Adesk::UInt16 kCurrentVersion = 2;
    // The kind of the grip records of gate grips (the polyline's own go up to 3).
    static constexpr int kGateGripKind = 5;

    VdDb3dFence();
    ~VdDb3dFence() override;
    VdDb3dFence(const VdDb3dFence&) = delete;
    VdDb3dFence& operator=(const VdDb3dFence&) = delete;

    // The line's copy, then the gates and the symbol parameters; no grip records.
    AcRxObject* clone() const override;

    // --- Symbol parameters (no range test) ---
    double lenthLittleLine() const;
    void setLenthLittleLine(const double& length);
    double distBetWeenLines() const;
    void setDistBetWeenLines(const double& distance);
    double widthLines() const;
    void setWidthLines(double width);
    double heightFence() const;
    void SetHeightFence(const double& height);
    double getHeight3d() const;
    void setHeight3d(double height);
    double lenthSquare() const;
    void setLenthSqure(const double& size);
    double widthGate2d() const;
    void setWidthGate2d(const double& length);

    // --- Gates ---
    int countGates() const;
    // Width of gate i; 0 without gates.
    double gateWidthByIndex(int i) const;
    // Ignored without gates.
    void setGateByIndex(int i, double width);
    // Plan point of gate i; the origin without gates.
    AcGePoint3d coordinate(int i) const;
    // The plan points of the gates on the segment, in order; their widths are appended.
    AcGePoint3dArray GetGateForSeg(int segment, AcGeDoubleArray& widths) const;
    // A gate of the width at the plan line's point nearest the point: 1 (ok 1) when added,
    // 0 (ok 0) when the spacing rules refuse it.
    int addGate(AcGePoint3d point, double width, int& ok);
    // A new width for the gate found at the point: 1 when changed; 0 with ok 0 when refused;
    // 0 with ok 1 when no gate is found there.
    int editGate(AcGePoint3d point, double width, int& ok);
    // Removes the first gate found at the point: 1, or 0 when none.
    int removeGate(AcGePoint3d point);
    // Width of the first gate found at the point; -1 when none.
    double getWidthGate(AcGePoint3d point) const;
    // 1 when the whole gate layout is valid for the present geometry.
    int TestFromMoveGRP() const;

    // --- Curve operations: new fences with this fence's height, layer and colour ---
    // The pieces of the line, each with the gates that still fit on it.
    Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const override;
    Acad::ErrorStatus getSplitCurves(const AcGePoint3dArray& points,
                                     AcDbVoidPtrArray& curveSegments) const override;
    // The offset lines, without gates.
    Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const override;
    // A copy of the plan line (vertices, bulges, elevation, widths) on the fence's layer.
    bool model2d(AcArray<void*>& entities) const override;
    // A simple 3-D polyline through the sample points, closed when they close.
    bool model3d(AcArray<void*>& entities) const override;

    // --- Filing ---
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

    // The gate grip records handed out and not yet freed.
    int numGateGripRecords() const { return m_gateGripRecords.length(); }

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    Acad::ErrorStatus subGetClassID(CLSID* pClsid) const override;
    // The line's snapping, asked with the marker of the segment nearest the pick point.
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    using VdDb3dPolyline::subGetOsnapPoints;
    // What a clone of the fence draws, recorded as plain entities.
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
    // The line's grips, then one per gate at its 3-D point.
    Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                       const AcGeVector3d& curViewDir, const int bitflags) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                          const int bitflags) override;
    void subGripStatus(const AcDb::GripStat status) override;

    // May gate `gate` stand at the point (other gates and vertices).
    int TestInsertGate(const AcGePoint3d& point, int gate) const;
    // Whether the point is clear of every gate opening.
    int IsDrawLittle(const AcGePoint3d& point) const;
    // Plan or 3-D: the recorded view direction while a model/layout switch is under way,
    // otherwise the view itself.
    int IsPlanView(AcGiWorldDraw* worldDraw) const;
    void DrawLittle(AcGiWorldDraw* worldDraw) const;
    void DrawSegmetsInPlan(AcGiWorldDraw* worldDraw) const;
    void CreateGate(AcGiWorldDraw* worldDraw) const;
    void GateDraw(AcGiWorldDraw* worldDraw, const AcGePoint3d& center, const AcGeVector3d& direction,
                  int gate) const;
    void DrawSegments3d(AcGiWorldDraw* worldDraw) const;

private:
    // The gates' points in list order: plan points (plan != 0) or 3-D points.
    AcGePoint3dArray GetPointFromParam(int plan) const;
    AcGePoint3d planPointOf(int gate) const;
    // The segment a parameter lies on (its integer part); -1 for a parameter before the line or
    // that is not a number.
    static int segmentOf(double param);
    // The index of the first gate found at the point; -1 when none.
    int gateAt(const AcGePoint3d& point) const;
    // Whether a gate of the width fits the segment holding the parameter (narrower than the
    // diameter of an arc).
    bool fitsSegment(double param, double width) const;
    // The middle of the chord of the width centred on the plan point of a gate on an arc.
    AcGePoint3d chordMiddle(int gate) const;
    // Both gate arrays in order of increasing parameter.
    void sortGates();
    // A polyline of the symbol in the XY plane, of constant width s * W (0 while dragging).
    void drawSymbolLine(AcGiWorldDraw* worldDraw, const AcGePoint3d* points, int count) const;
    // The plan opening of each gate as a parameter range on the (opened) plan line.
    void planOpenings(const AcDbPolyline& line, AcGeDoubleArray& from, AcGeDoubleArray& to) const;
    // A fence like this one (height, layer, colour) on the line's geometry.
    VdDb3dFence* fenceOn(const VdDb3dPolyline& line) const;
    Acad::ErrorStatus moveGates(const AcDbIntArray& gates, const AcGeVector3d& offset);

    AcGeDoubleArray m_gateWidths;
    AcGeDoubleArray m_gateParams;
    double m_tickLength = 0.5;
    double m_tickSpacing = 3.0;
    double m_reserved1 = 3.0;
    double m_gateMarkLength = 1.0;
    double m_postSize = 0.5;
    double m_reserved2 = 0.0;
    double m_height = 2.0;
    double m_lineWidth = 0.1;
    mutable AcArray<GripAppData*> m_gateGripRecords;
};
