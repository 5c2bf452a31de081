#pragma once
// Straight stairs: flights of equal steps along one horizontal direction, separated by middle
// landings, with an optional landing before the first flight and after the last. Drawn as two
// 3-D side polylines joined by a cross line at every step edge (plan, explode, proxy), over an
// optional fill in the background colour when seen straight down the UCS Z axis (the
// substrate), or as shaded faces (hide, shade, render). The end grip lengthens or shortens the
// stairs, refitting the flights.
//
// The walk (CalculateSides): d is the horizontal unit direction, n = perpVector(d) * width / 2
// points to the left. A section at P gives P + n (left) and P - n (right). A tread moves by
// d * step length, a riser by d * 0.001 and Z - step height (down stairs) or by -d * 0.001 and
// Z + step height (up stairs). Sections: before the first landing; for each flight one at its
// start, a tread, then per step: section, riser, section, and a tread except after the last
// riser; between flights the middle landing (or, when it is missing or 0, one more riser) and
// a section; the end point is where the last flight ends; a section after the last landing.
//
// Value rules: width, step length and step height are kept in [0.01, 1e8], landing lengths in
// [0, 1e8], the steps of a flight in [1, 10000]; a value outside takes the nearer bound.
//
// Filing: the entity part, version (UInt16, 2), position, direction, width, step length, step
// height, first landing, last landing, down stairs (Boolean), description, steps per flight
// (int array), middle landings (double array), draw substrate (Boolean; version 2). Version 1
// lacks the last item (draw substrate 1); version 0 holds nothing of the class; a newer
// version answers 301. A record whose middle landings do not number one less than its flights,
// or that ends early, is refused with the stairs unchanged; the values read are clamped by the
// value rules. DXF carries the entity part only.

#include "VdCivObjectsExport.h"
#include "VdDbEntity.h"

#include "ge/AcGeArrays.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "mfc/CString.h"

class AcGiWorldDraw;

class VD_CIVOBJECTS_API VdDbStairs : public VdDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(VdDbStairs);

    // The filing version this class writes.
    static constexpr Adesk::UInt16 kCurrentVersion = 2;

    VdDbStairs();
    ~VdDbStairs() override;
    VdDbStairs(const VdDbStairs&) = delete;
    VdDbStairs& operator=(const VdDbStairs&) = delete;

    // A new stairs with every field of this one, the side points included.
    AcRxObject* clone() const override;

    // --- Values ---
    AcGePoint3d position() const;
    void setPosition(const AcGePoint3d& position);
    AcGeVector3d direction() const;
    // Keeps x and y, z becomes 0, then normalised.
    void setDirection(const AcGeVector3d& direction);
    // The X axis turned about Z by the angle.
    void setDirectionRad(double angle);
    void setDirectionDeg(double angle);
    double directionRad() const;
    double directionDeg() const;
    double stairsWidth() const;
    void setStairsWidth(double width);
    double stepLength() const;
    void setStepLength(double length);
    double stepHeight() const;
    void setStepHeight(double height);
    double landingFirstLength() const;
    void setLandingFirstLength(double length);
    double landingLastLength() const;
    void setLandingLastLength(double length);
    bool isDownStairs() const;
    void setIsDownStairs(bool down);
    int isDrawSubstrate() const;
    void setDrawSubstrate(int draw);
    CString description() const;
    void setDescription(const CString& text);

    // --- Flights and landings ---
    int flightNumber() const;
    int landingMiddleNumber() const;
    AcGeIntArray stepsNumber() const;
    AcGeDoubleArray landNumber() const;
    // 0 for a flight outside 0 .. flights - 1; otherwise the clamped count is stored, 1.
    int setStepNumber(int flight, int steps);
    int getStepNumber(int flight, int& steps) const;
    // 0 with a single flight or an index outside the middle landings; otherwise 1.
    int setLandingMiddleLength(int index, double length);
    int getLandingMiddleLength(int index, double& length) const;
    void removeSteps();
    void removeMiddleLands();
    // Append to the present arrays, unclamped.
    void setSteps(const AcGeIntArray& steps);
    void setMiddleLands(const AcGeDoubleArray& lands);
    // That many flights (clamped to [1, 10000]) of that many steps (the same) with flights - 1
    // middle landings of that length (clamped to [0, 1e8]).
    void set(int flights, int steps, double landing);

    // --- Quantities ---
    // (sum of steps) * step height.
    double stairsHeight() const;
    // First, middle and last landings and (sum of steps) * step length.
    double stairsLength() const;
    // Z of the end point of the walk.
    double endElevation() const;
    // Refits the flights (11 steps each, the last one shorter) and middle landings (reusing
    // the present ones, 1.5 when there are none) to the horizontal run `length`, which leaves
    // out the first and last landings. 0, with nothing changed, when stairsLength differs
    // from the length by less than a step length; otherwise 1. (The end grip compares its
    // distance with the run of the flights and middle landings instead.)
    int reCalculateStair(double length);

    // --- Output ---
    // What explode makes.
    void getBreaklinesForDrawing(AcDbVoidPtrArray& entities) const;
    // Nothing.
    void getBreaklinesForSurface(AcDbVoidPtrArray& entities) const;
    bool model2d(AcArray<void*>& entities) const override;
    bool model3d(AcArray<void*>& entities) const override;
    // The left then right side points of the last drawing pass.
    const AcGePoint3dArray& sidePoints() const { return m_sidePoints; }

    // --- Filing ---
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    Acad::ErrorStatus subGetClassID(CLSID* pClsid) const override;
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    using AcDbEntity::subGetOsnapPoints;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    // Left and right side polylines and one line per section, each a plain 3-D polyline in the
    // stairs' colour and layer, computed from the walk.
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
    // The position and the end point.
    Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;
    // Grip 0 (or several grips) moves the stairs; grip 1 alone turns the stairs towards the
    // moved end point and refits them to its horizontal distance from the position.
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    using AcDbEntity::subGetGripPoints;
    using AcDbEntity::subMoveGripPointsAt;

    // The value rules.
    static double CorrectDoubleValue(double value, bool landing);
    static int CorrectIntegerValue(int value);
    // The sections of the walk; end, when given, receives the end point.
    void CalculateSides(AcGePoint3dArray& left, AcGePoint3dArray& right, AcGePoint3d* end) const;
    void CalculateFlight(int steps, AcGePoint3d& current, AcGePoint3dArray& left, AcGePoint3dArray& right) const;
    AcGePoint3d GetLastPoint() const;
    void DrawStairs(AcGiWorldDraw* worldDraw, const AcGePoint3dArray& left, const AcGePoint3dArray& right) const;
    void ShadeStairs(AcGiWorldDraw* worldDraw, const AcGePoint3dArray& left, const AcGePoint3dArray& right) const;
    // Middle landing index: 1.5 for no landings, entry index when present, else the last.
    static double landLengthByIndex(const AcGeDoubleArray& landings, int index);

private:
    // The run of the flights and middle landings along the direction (no first or last
    // landing, no riser shifts).
    double flightsRun() const;
    // Steps 11 to a flight and the middle landings over the run `length` (reCalculateStair
    // without its test).
    void refitFlights(double length);
    void appendExploded(AcDbVoidPtrArray& entities) const;

    AcGePoint3d m_position;
    AcGeVector3d m_direction{1.0, 0.0, 0.0};
    double m_width = 1.5;
    double m_stepLength = 0.3;
    double m_stepHeight = 0.2;
    AcGeIntArray m_steps;
    AcGeDoubleArray m_middleLandings;
    double m_landingFirst = 0.5;
    double m_landingLast = 0.5;
    CString m_description;
    bool m_down = true;
    AcGePoint3dArray m_sidePoints;
    int m_drawSubstrate = 1;
};
