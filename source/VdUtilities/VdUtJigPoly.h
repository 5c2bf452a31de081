#pragma once
// The polyline input jig: the user enters a plan polyline of line and arc segments (first
// point, line segments, segments by length, arcs tangent to the previous segment, three-point
// arcs, arcs by radius and by radius and central angle), with closing, undo and an optional
// "оПции" keyword. The jig keeps the points (WCS) and one bulge per segment and drags the
// segment being entered; subclasses receive every accepted point, undo and the end of input
// through the hooks.
//
// Input modes (the prompt of mode m is the module text m + 111): 1, 2 line (2 once two points
// are held: close and undo offered), 3, 4 tangent arc (4 likewise), 6 the end of a three-point
// arc, 8 a line by length, 13 the chord direction of an arc by radius and central angle, 16 an
// arc by radius, 17 the first point with options, 18 to 21 the modes 1 to 4 with options.
//
// Bulges follow the polyline convention: tan(included angle / 4), positive for an arc that
// turns counter-clockwise seen from +Z.
//
// The jig owns its preview polyline: it cannot be copied (two copies would delete it twice).

#include "VdUtilitiesExport.h"

#include "db/AcDbObjectId.h"
#include "ed/AcEdJig.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class AcDbEntity;
class AcDbPolyline;
class AcGeCircArc3d;
class AcGeCurve3d;
class AcGeLineSeg3d;

class VD_UTILITIES_API VdUtJigPoly : public AcEdJig
{
public:
    VdUtJigPoly();
    ~VdUtJigPoly() override;
    VdUtJigPoly(const VdUtJigPoly&) = delete;
    VdUtJigPoly& operator=(const VdUtJigPoly&) = delete;

    // Offer "оПции" and use the modes 17 to 21.
    void setOption(bool option);
    // The layer of the preview.
    void setLayerId(AcDbObjectId layerId);

    AcDbEntity* entity() const override;
    DragStatus sampler() override;
    Adesk::Boolean update() override;

    // The classic dialogue: ends on Enter, cancel or close.
    void doIt();
    // The dialogue for subclasses that end input themselves (by setting m_exitRequested): it
    // can start from the preset start point, lets the first point be undone and hands the close
    // keyword to onClose.
    void doItEnhanced();

    // The point (WCS) and the bulge of the segment that ends there (0 for the first point),
    // both changeable; false refuses the point.
    virtual bool onPointAdded(AcGePoint3d& point, double& bulge);
    // Before the last point is dropped; false keeps it.
    virtual bool onPointRemoved();
    virtual void onOptions();
    // The end of input: the RT code, whether the polyline was closed and the bulge of the last
    // segment (of the closing one when closed).
    virtual void onExit(int status, bool closed, double bulge);
    virtual void onClose();

protected:
    // The start point while no point has been entered.
    static const AcGePoint3d kUndefinedPoint;

    bool utGetBulgeFromCurve3d(const AcGeCurve3d& curve, double& bulge);
    bool utGetArcByTangent(AcGeCircArc3d& arc, const AcGeVector3d& direction, const AcGeLineSeg3d& chord);
    bool utGetArcByBulge(AcGeCircArc3d& arc, const AcGeLineSeg3d& chord, const double& bulge);
    // The minor arc of radius |radius| over the chord; see the definition for its side.
    bool utGetArcByRadius(AcGeCircArc3d& arc, const AcGeLineSeg3d& chord, const double& radius);
    // Shows the screen menu page of the current mode (other modes leave the page as it is).
    void ShowScrMenu();

    bool m_option = false;
    AcDbObjectId m_layerId;
    double m_angle = 0.0;  // central angle entered for "Угол", radians
    double m_radius = 0.0; // radius entered for "Радиус"; its sign chooses the side of the arc
    AcDbPolyline* m_preview = nullptr;
    AcArray<double> m_bulges;
    AcArray<AcGePoint3d> m_points;
    AcGeVector3d m_direction = AcGeVector3d::kXAxis; // tangent at the last point, WCS
    AcGePoint3d m_startPoint = kUndefinedPoint;     // the last accepted point, WCS
    AcGePoint3d m_cursor;
    AcGePoint3d m_secondPoint; // middle point of a three-point arc
    double m_bulge = 0.0;      // of the segment being entered
    int m_mode = 0;
    int m_exitRequested = 0;
    int m_hasPresetStart = 0;
    AcGePoint3d m_presetStart; // WCS

private:
    int lineModeByCount(int count) const;
    int arcModeByCount(int count) const;
    int keywordCode(int keyword) const;
    bool isTangentArcMode() const;
    bool tangentBulge(const AcGePoint3d& from, const AcGePoint3d& to, double& bulge);
    bool radiusBulge(double& bulge);
    bool chordAngleArc(const AcGePoint3d& cursor, AcGePoint3d& end, double& bulge) const;
    void directionAfterArc(const AcGePoint3d& start, const AcGePoint3d& end, double bulge);
    void offerArcPoint();
    void addDraggedPoint(bool enhanced);
    // Acts on a keyword code; true when input ends.
    bool onKeyword(int code, bool enhanced);
    void undo(bool enhanced);
    // Asks for the first point; the RT code of the request.
    int askFirstPoint(bool enhanced);
    void runSegments();
    void runEnhanced();
    DragStatus dragSegment();
};
