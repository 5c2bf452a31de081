#pragma once
// One stretch of a trench (VdDbNetTrench): the pipe runs laid side by side in it (run 0 is the
// reference run of the section geometry), the user's parameters (wall slope, soil density,
// excavator bucket, pipe laying kind, description, colour) and the earthwork computed by
// `calculate`: the cross-section contours at both ends with their areas, and the volumes by
// the average end area rule.
//
// Units: lengths, elevations and depths in drawing units (metres), areas in square and volumes
// in cubic units; the excess weight is in the density's unit times volume. The slope `grade`
// is the ratio of a wall's height to its horizontal run (run = height / grade).
//
// Section coordinates: x is a signed plan offset from the reference run, positive to the left
// of its direction of travel; y is an elevation.
//
// Property numbers (PropertyType) name the values trench table columns show; `propertyName`
// gives each its caption.
//
// Filing, version 1: number, the two section contours, twenty doubles, pipe laying, bucket
// kind and class, bucket volume, description, the runs, the drawing polylines, the colour.
// A newer version is refused with 301; version 0 reads nothing more; a refused read leaves
// the segment as it was.

#include "VdNetObjectsExport.h"

#include "VdDbNetTrench.h"
#include "VdRsObject.h"
#include "vdntTrenchBucket.h"

#include "db/AcCmColor.h"
#include "db/AcDbArrays.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"
#include "mfc/CString.h"
#include "mfc/CStringArray.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

#include <memory>
#include <vector>

class AcDbCurve;
class AcDbDwgFiler;
class AcDbPolyline;
class AcGiWorldDraw;

class VD_NETOBJECTS_API VdRsNetTrenchSegment : public VdRsObject
{
    friend class VdDbNetTrench;

public:
    class VdRsNetTrenchSegmentParams;

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // How the pipes are laid; 0 to 4 select the minimum bottom width rules, 5 (the default)
    // and any other value add no width.
    enum PipePillingType : int
    {
        kPilling0 = 0,
        kPilling1 = 1,
        kPilling2 = 2,
        kPilling3 = 3,
        kPilling4 = 4,
        kPillingNone = 5
    };
    // The pipe joint; 0 to 2 select columns of the minimum width rules, 3 (the default) none.
    enum JointConnectionType : int
    {
        kJoint0 = 0,
        kJoint1 = 1,
        kJoint2 = 2,
        kJointNone = 3
    };
    enum PropertyType : int
    {
        kNumber = 0,
        kNetName = 1,
        kPipeInscription = 2,
        kStartStation = 3,
        kEndStation = 4,
        kLength = 5,
        kStartHeight = 6,
        kStartElevation = 7,
        kEndHeight = 8,
        kEndElevation = 9,
        kMiddleHeight = 10,
        kStartSectionArea = 11,
        kEndSectionArea = 12,
        kMiddleSectionArea = 13,
        kGrade = 14,
        kWorkZone = 15,
        kShortage = 16,
        kPipesVolume = 17,
        kTrenchVolume = 18,
        kPouringHeight = 19,
        kFilingUpHeight = 20,
        kSandVolume = 21,
        kFilingUpVolume = 22,
        kManualDiggingVolume = 23,
        kMechanizedDiggingVolume = 24,
        kExcessVolume = 25,
        kExcessWeight = 26,
        kDensity = 27,
        kDescription = 28
    };

    ~VdRsNetTrenchSegment() override;

    // A new segment with no owner: the same number, ground elevations, length, depths, bottom
    // width, section contours, user parameters, description, colour and a copy of every run;
    // outputs zero, no index in group, no drawing entities. The caller owns it.
    VdRsNetTrenchSegment* getCopy() const;
    // Slope, density, pipe laying, bucket, shortage, description, colour, and per run present
    // in both the bedding and cover heights, joint kind and work zone.
    void copyUserParams(const VdRsNetTrenchSegment* other);

    void resetInputParams();
    void resetUserParams();
    void resetOutputParams();
    void resetAll();

    int number() const;
    void setNumber(int number);
    // Display number for tables; not filed, not copied, no open checks.
    int indexInGroup() const { return m_indexInGroup; }
    void setIndexInGroup(int index) { m_indexInGroup = index; }
    double startElevation() const;
    void setStartElevation(double value);
    double endElevation() const;
    void setEndElevation(double value);
    double length() const;
    void setLength(double value);
    double startHeight() const;
    void setStartHeight(double value);
    double endHeight() const;
    void setEndHeight(double value);
    double grade() const;
    // Values at or below 1e-10 are stored as 1e-10 (the walls divide by the slope).
    void setGrade(double value);
    double bottomWidth() const;
    void setBottomWidth(double value);
    double density() const;
    void setDensity(double value);
    double shortage() const;
    void setShortage(double value);
    double bucketVolume() const;
    // Sets the class to 5 and the shortage from the bucket kind and this capacity.
    void setBucketVolume(double value);
    PipePillingType pipePilling() const;
    // Every run's work zone becomes (minimum bottom width - diameter) / 2.
    void setPipePilling(PipePillingType pilling);
    VdDbNetTrench::BucketType bucketType() const;
    // The shortage follows: kind 3 from the capacity, another kind from the class.
    void setBucketType(VdDbNetTrench::BucketType type);
    VdDbNetTrench::BucketVolumeType bucketVolumeType() const;
    void setBucketVolumeType(VdDbNetTrench::BucketVolumeType type);
    CString description() const;
    void setDescription(const CString& text);
    AcCmColor color() const;
    virtual Acad::ErrorStatus setColor(const AcCmColor& color, int unused = 1);
    virtual Acad::ErrorStatus setColorIndex(Adesk::UInt16 colorIndex, int unused = 1);
    AcCmColor highlightColor() const;
    void setHighlightColor(const AcCmColor& color);

    double bottomArea() const;
    void setBottomArea(double value);
    double sandVolume() const;
    void setSandVolume(double value);
    double filingUpVolume() const;
    void setFilingUpVolume(double value);
    double pipesVolume() const;
    void setPipesVolume(double value);
    double trenchVolume() const;
    void setTrenchVolume(double value);
    double startSectionArea() const;
    void setStartSectionArea(double value);
    double endSectionArea() const;
    void setEndSectionArea(double value);
    double manualDiggingVolume() const;
    void setManualDiggingVolume(double value);
    double mechanizedDiggingVolume() const;
    void setMechanizedDiggingVolume(double value);
    double excessVolume() const;
    void setExcessVolume(double value);
    double excessWeight() const;
    void setExcessWeight(double value);
    double middleHeight() const;
    double middleSectionArea() const;
    int numberPipes() const;

    // Per run by index; outside the list the getters answer "", 0, 0, 0 and 3 and the setters
    // do nothing.
    CString netName(int index) const;
    void setNetName(int index, const CString& name);
    double workZone(int index) const;
    void setWorkZone(int index, double value);
    double pouringHeight(int index) const;
    void setPouringHeight(int index, double value);
    double filingUpHeight(int index) const;
    void setFilingUpHeight(int index, double value);
    JointConnectionType jointConnection(int index) const;
    // Stores the joint kind and sets that run's work zone from the minimum bottom width.
    void setJointConnection(int index, JointConnectionType joint);

    // A new run with defaults, owned and appended.
    VdRsNetTrenchSegmentParams* addParams();
    // Appends `params`, which the segment owns from then on.
    void addParams(VdRsNetTrenchSegmentParams* params);
    VdRsNetTrenchSegmentParams* params(int index) const;
    // Deletes the run and marks the trench for an update; an index outside the list is ignored.
    void removeParam(int index);
    void removeAllParams();

    // Properties: 1 when the number has that value type (and, for setters, is settable).
    int getProperty(PropertyType property, int& value) const;
    int getProperty(PropertyType property, double& value) const;
    int getProperty(PropertyType property, CString& value) const;
    // The text shown for a number: the description, the number in group, or a double with two
    // rounded decimals. 0 (the text unchanged) for a number it does not render.
    int getPropertyAsString(PropertyType property, CString& value) const;
    // Stores nothing: 0.
    int setProperty(PropertyType property, const int& value);
    // The slope (14) is bounded as setGrade bounds it.
    int setProperty(PropertyType property, const double& value);
    int setProperty(PropertyType property, const CString& value);
    // Per-run properties (the array is emptied first).
    int getPropertyArray(PropertyType property, AcArray<int>& values) const;
    int getPropertyArray(PropertyType property, AcArray<double>& values) const;
    int getPropertyArray(PropertyType property, CStringArray& values) const;
    static CString propertyName(PropertyType property);

    // The earthwork of the segment from its runs (see VdRsNetTrenchSegmentSections.cpp). A
    // segment without runs has no section: every output, the length, depths and ground
    // elevations are zero and the contours empty.
    void calculate();
    // The contour of the union of the runs' trapezoids. Per run: ground elevation, bottom
    // point (x, y), diameter and clearance reduced by the bedding's wall run. A new polyline
    // (not in a database) the caller owns.
    AcDbPolyline* calculateSections(const AcGeDoubleArray& grounds, const AcGePoint2dArray& bottoms,
                                    const AcGeDoubleArray& diameters,
                                    const AcGeDoubleArray& clearances) const;
    // The minimum trench bottom width for a pipe diameter, laying kind and joint kind.
    static double minBottomWidthByParams(double diameter, PipePillingType pilling, JointConnectionType joint);
    // +1 when `vector` lies left of `axis` (or straight behind it), else -1.
    int signByVectors(const AcGeVector2d& axis, const AcGeVector2d& vector) const;

    // Section contours handed out: the array's entities are deleted first, then one clone of
    // the contour is appended (empty before a calculation); the caller owns it.
    void getStartSectionContours(AcDbVoidPtrArray& entities) const;
    void getEndSectionContours(AcDbVoidPtrArray& entities) const;

    // Plan geometry (see VdRsNetTrenchSegmentGeometry.cpp), from the section contours of the
    // last calculation.
    // The top outlines: one closed polyline per separate trench of the segment (runs whose
    // trenches meet at either end share one), in the order of their first runs. None for a
    // segment without runs or whose runs dig nothing.
    std::vector<std::unique_ptr<AcDbPolyline>> upContour() const;
    // The top axis: from the middle of the section's top at the start to its middle at the
    // end. Null for a segment without runs.
    AcDbPolyline* upAx() const;
    int isCanJoinTo(const VdRsNetTrenchSegment* other) const;
    VdRsNetTrenchSegment* joinTo(VdRsNetTrenchSegment* other);
    VdRsNetTrenchSegment* splitByPoint(const AcGePoint3d& point);
    void separate(AcArray<VdRsNetTrenchSegment*>& segments);
    // Appends one section `distance` along the axis from the start (or from the end when
    // `fromStart` is 0); nothing when the cut crosses no run.
    void getOffsetSection(AcDbVoidPtrArray& entities, double distance, int fromStart) const;
    static int compareByX(const void* first, const void* second);
    static int compareByY(const void* first, const void* second);
    void sortPointsByX(AcGePoint2dArray& points) const;
    void sortPointsByY(AcGePoint2dArray& points) const;

    // The end sketch (see VdRsNetTrenchSegmentPreview.cpp): the section at the start (`start`
    // non-zero) or the end, a section 2 along the trench, lines joining them, a cylinder per
    // pipe the second section crosses (the run `highlight` in the highlight colour) and the
    // dimensions of work zones, bedding and cover. Appended; the entities belong to the caller.
    // Nothing for a segment without runs.
    void getPreviewEntities(AcDbVoidPtrArray& entities, int start, int highlight) const;

    // Drawing entities: the plan pieces of the outline the trench draws. `get` deletes what the
    // array holds and fills it with the segment's own pointers (still owned by the segment);
    // `set` replaces the segment's list by the given polylines, which it then owns.
    void getDrawingEntities(AcDbVoidPtrArray& entities) const;
    void setDrawingEntities(const AcDbVoidPtrArray& entities);
    virtual bool subWorldDraw(AcGiWorldDraw* worldDraw);
    // The runs follow the segment's owner.
    void setOwnerDbObject(AcDbObject* owner) override;

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

protected:
    VdRsNetTrenchSegment();

    int isPointInside(const AcGePoint3d& point, double tolerance) const;
    int isProbablyIntersects(const AcDbPolyline* first, const AcDbPolyline* second) const;
    int isPointInsidePolyline(const AcDbPolyline* polyline, const AcGePoint3d& point) const;
    void getPolylinesPartsOutsidePolyline(const AcDbPolyline* polyline, const AcDbPolyline* boundary,
                                          AcDbVoidPtrArray& pieces) const;
    void calculateZInPoint(const AcGePoint3d& first, const AcGePoint3d& second, AcGePoint3d& point) const;
    void convertPointsToParam(const AcGePoint3dArray& points, const AcDbCurve* curve, AcGeDoubleArray& params,
                              int sort) const;
    void sortDoubleArray(AcGeDoubleArray& values, int first, int last) const;

private:
    VdRsNetTrenchSegment(const VdRsNetTrenchSegment&) = delete;
    VdRsNetTrenchSegment& operator=(const VdRsNetTrenchSegment&) = delete;

    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);
    // The stored double behind a property number; null for derived and other numbers.
    double* doubleField(PropertyType property);
    void markTrenchForUpdate();
    VdDbNetTrench* ownerTrench() const;
    void updateWorkZone(int index);
    // Where the line through `cutPoint` along `cutDirection` meets the run's plan line (only its
    // own stretch when `withinRun`), with the elevation along the run; false for a run parallel
    // to the line or, within the run, missed by it.
    // The line across the top axis at `distance` along it: its point and the axis direction
    // turned by +90 degrees; false without an axis or a point there.
    bool crossLineAt(double distance, AcGePoint2d& point, AcGeVector2d& direction) const;
    bool runCrossing(const VdRsNetTrenchSegmentParams& run, const AcGePoint2d& cutPoint,
                     const AcGeVector2d& cutDirection, bool withinRun, AcGePoint3d& crossing) const;

    // The signed plan offset of a run's point at one end from the reference run's (run 0),
    // across the reference run's axis: + left of it, - right of it.
    double runOffset(const VdRsNetTrenchSegmentParams& run, bool atStart) const;
    // A separate trench of the section at one end: the x extent of its top and the runs (by
    // index, ascending) whose bottoms lie under it.
    struct SectionPiece
    {
        double smallest;
        double largest;
        std::vector<int> runs;
    };
    // The separate trenches of the contour calculate left at one end, in ascending x (the
    // section's x runs to the left of the reference run).
    std::vector<SectionPiece> sectionPieces(bool atStart) const;
    // Where the plan outline stands: the reference run's plan start and end and the section
    // directions there (section x = a distance along them). False without runs.
    bool planFrame(AcGePoint2d& start, AcGePoint2d& end, AcGeVector2d& startDirection,
                   AcGeVector2d& endDirection) const;
    // Steps of calculate.
    void calculatePipesVolume();
    void calculateLength();
    bool calculateSectionArea(bool atStart);
    void calculateSandVolume();
    void calculateHeights();
    void calculateManualDiggingVolume();

    int m_number = -1;
    int m_indexInGroup = -1;
    double m_startElevation = 0.0;
    double m_endElevation = 0.0;
    double m_length = 0.0;
    double m_startHeight = 0.0;
    double m_endHeight = 0.0;
    double m_bottomWidth = 0.0;
    std::vector<VdRsNetTrenchSegmentParams*> m_params; // owned

    double m_grade = 2.0;
    double m_density = 0.0;
    PipePillingType m_pipePilling = kPillingNone;
    vdnt::TrenchBucket m_bucket;
    double m_shortage = 0.0;
    CString m_description;
    AcCmColor m_color;

    double m_bottomArea = 0.0;
    double m_sandVolume = 0.0;
    double m_filingUpVolume = 0.0;
    double m_pipesVolume = 0.0;
    double m_trenchVolume = 0.0;
    double m_startSectionArea = 0.0;
    double m_endSectionArea = 0.0;
    double m_manualDiggingVolume = 0.0;
    double m_mechanizedDiggingVolume = 0.0;
    double m_excessVolume = 0.0;
    double m_excessWeight = 0.0;
    AcDbPolyline* m_startContour = nullptr;       // owned
    AcDbPolyline* m_endContour = nullptr;         // owned
    std::vector<AcDbPolyline*> m_drawingEntities; // owned
    AcCmColor m_highlightColor;
};
