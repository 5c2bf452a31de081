#pragma once
// The abstract plan element: one piece of the horizontal geometry of an alignment (tangent,
// circular curve, transition spiral, railway break or switch). Elements live in an ordered,
// owned chain inside a VdRsAlignmentPlan, which links each element to its neighbours, records
// itself as the element's plan and numbers it.
//
// Conventions every kind keeps:
// - plan coordinates (x easting, y northing), 2-D, drawing units;
// - an element-local station runs from 0 at the start point to length(0); pointLocation,
//   direction and degree take one, stationOffset returns one; startStation and endStation
//   answer plan stations (-1e20 outside a plan);
// - offsets are positive to the right of the direction of travel;
// - directions are radians counter-clockwise from the X axis in [0, 2 pi), azimuths clockwise
//   from north;
// - radii are positive when the element turns clockwise; degree is the signed curvature
//   1 / radius (0 for straight elements);
// - parameters run from 0 at the start to 1 at the end, the fraction of length(0);
// - -1e20, and the point or vector (-1e20, -1e20), answer a query that has no answer.
// The int argument of the point, station, direction, azimuth and length queries selects the
// full-length convention: 0 asks for the element as stored, 1 for the element with the shares
// of adjacent transition spirals that the owning plan's flags give it (an element outside a
// plan, or in a plan with useFullLength clear, answers as stored).
//
// Queries assert read access on the owner, modifiers write access (auto-undo and
// record-modified on); the link accessors make no check.
//
// Filing of the base part, which every kind writes first: version (UInt32, 1); number (Int32).
// A newer stored version is refused with eMakeMeProxy before anything else is read.

#include "VdSt.h"
#include "VdStylesExport.h"

#include "VdRsObject.h"

#include "ge/AcGeArrays.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGeVector2d.h"
#include "rx/AcadErrorStatus.h"

class AcDbDwgFiler;
class AcDbEntity;
class AcGeLine2d;
class AcGiWorldDraw;
class VdRsAlignmentPlan;
class VdRsEntityBreak;
class VdRsEntityCurve;
class VdRsEntitySpiral;
class VdRsEntitySwitch;
class VdRsEntityTangent;

class VD_STYLES_API VdRsEntity : public VdRsObject
{
public:
    ~VdRsEntity() override;

    // The element number within its plan; -1 until the plan numbers it.
    int number() const;
    void setNumber(int number);
    // Also drops the joint stations the element's plan keeps while a station scope is open.
    void assertWriteEnabled(int autoUndo = 1, int recordModified = 1) override;

    VdRsEntity* prevEntity() const { return m_pPrev; }
    VdRsEntity* nextEntity() const { return m_pNext; }
    VdRsAlignmentPlan* plan() const { return m_pPlan; }

    // This element as the kind type() names, else null.
    VdRsEntityTangent* asTangent() const;
    VdRsEntityCurve* asCurve() const;
    VdRsEntitySpiral* asSpiral() const;
    VdRsEntityBreak* asBreak() const;
    VdRsEntitySwitch* asSwitch() const;

    // Appends the intersections with the unbounded line; non-zero when any was found.
    virtual int intersectWith(const AcGeLine2d& line, AcGePoint2dArray& points) const;
    // Appends sample points by the mode (step for kFixingStep, count for kFixingCount); the
    // start and end point when nothing else was appended. Non-zero when the kind samples.
    // The trailing argument is read by no kind.
    virtual int getSamplePoints(AcGePoint2dArray& points, VdSt::FixingType mode, double step, int count,
                                int flag) const;
    // Takes the geometry of a drawing entity of the matching kind: 1 taken, 0 refused (an
    // entity of another kind; the element unchanged).
    virtual int set(AcDbEntity* entity);
    // The kind's code; -1 for the abstract element.
    virtual VdSt::EntityType type() const;
    virtual AcGePoint2d startPoint(int fullLength) const;
    virtual double startEasting(int fullLength) const;
    virtual double startNorthing(int fullLength) const;
    virtual AcGePoint2d endPoint(int fullLength) const;
    virtual double endEasting(int fullLength) const;
    virtual double endNorthing(int fullLength) const;
    virtual double startStation(int fullLength) const;
    virtual double startOffset(int fullLength) const;
    virtual double endStation(int fullLength) const;
    virtual double endOffset(int fullLength) const;
    virtual double startDirection(int fullLength) const;
    virtual double endDirection(int fullLength) const;
    virtual double startAzimuth(int fullLength) const;
    virtual double endAzimuth(int fullLength) const;
    virtual double startDegree() const;
    virtual double endDegree() const;
    virtual double length(int fullLength) const;
    virtual void move(const AcGeVector2d& offset);
    // Rotates about the base point, counter-clockwise positive (radians).
    virtual void rotateBy(double angle, const AcGePoint2d& base);
    // Reverses the direction of travel.
    virtual void flip();
    // A new free copy (number kept; no owner, links or plan); the caller owns it.
    virtual VdRsEntity* clone() const;
    // A new plain drawing entity of the element, not in a database; the caller owns it.
    virtual AcDbEntity* acadEntity() const;
    // (element-local station, offset) of the foot of the perpendicular from the point; the
    // undefined point when the point does not project onto the element.
    virtual AcGePoint2d stationOffset(const AcGePoint2d& point) const;
    virtual void stationOffset(const AcGePoint2d& point, double& station, double& offset) const;
    // (x, y) taken as (station, offset).
    virtual AcGePoint2d pointLocation(const AcGePoint2d& stationOffset) const;
    virtual AcGePoint2d pointLocation(double station, double offset) const;
    // pointLocation(length(0) * param, 0); the undefined point for a zero-length element.
    virtual AcGePoint2d pointAtParam(double param) const;
    // direction(length(0) * param); the undefined vector for a zero-length element.
    virtual AcGeVector2d directionAtParam(double param) const;
    // The station of the point's projection over length(0); -1e20 when there is none.
    virtual double paramAtPoint(const AcGePoint2d& point) const;
    // The unit tangent vector at an element-local station.
    virtual AcGeVector2d direction(double station) const;
    // The signed curvature at an element-local station.
    virtual double degree(double station) const;
    // A new element for the part between two points on this one; non-zero on success.
    virtual int getObjectSplitCurve(const AcGePoint2d& from, const AcGePoint2d& to, VdRsEntity*& piece) const = 0;
    // New elements for the parts before and after a point; either may be null.
    virtual int getObjectSplitCurves(const AcGePoint2d& at, VdRsEntity*& first, VdRsEntity*& second) const = 0;
    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
    virtual void draw(AcGiWorldDraw* draw) const;

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

protected:
    explicit VdRsEntity(AcDbObject* owner = nullptr);
    // Copies the number only: a copy is a free element (no owner, links or plan).
    VdRsEntity(const VdRsEntity& source);
    // Copies owner, number, links and plan as they are.
    VdRsEntity& operator=(const VdRsEntity& source) = default;

    // The cases of a split that need no cut: at the undefined point or at the end point
    // `first` is a whole copy, at the start point `second` is; a closed element gives nothing.
    // Non-zero when settled; the outputs not set are left as they were.
    int createSplitCurveIfItOne(const AcGePoint2d& at, VdRsEntity*& first, VdRsEntity*& second) const;

    // Whether a query with this full-length argument sees the plan's convention: the argument
    // is set and the element is in a plan whose useFullLength is set.
    bool isFullLengthActive(int fullLength) const;

private:
    // The fields as filed, read by dwgInFields through readWhole.
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    friend class VdRsAlignmentPlan;

    int m_nNumber = -1;
    VdRsEntity* m_pPrev = nullptr;          // not owned
    VdRsEntity* m_pNext = nullptr;          // not owned
    VdRsAlignmentPlan* m_pPlan = nullptr;   // not owned
};
