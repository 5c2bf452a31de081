#pragma once
// The geology sample line: the plan line of a standalone geological section through
// boreholes. It belongs to a site, holds its plan polyline (straight segments through the
// boreholes' mouths in the order of its extended data; only vertex positions count), the ids of
// its geological section views, of its label style and of the extended data whose sample
// object it is, and converts plan points to station and offset along the line and back
// (station from the first vertex, offset positive to the right; -1e20 off the line). The line
// is valid from two vertices on; below that its points are the origin, its directions the X
// axis and its length 0.
//
// Erasing the line takes it out of its site's sample-line list (unless the site is erasing
// it) and erases its extended data and views with itself as their parent for erase;
// unerasing puts it back into the list and unerases them.
//
// Filing (after the styled entity's record): version (UInt32, 4), site (hard pointer), vertex
// count (UInt32) and, from two vertices on, the polyline's own record, view count (Int32) and
// view ids (hard pointers), label style (hard pointer), extended data (hard pointer). Versions
// 1 to 3 stored the sample points, the section, the sample object, the profile, a plan and
// (2, 3) the surface name and (3) the recalculation flag: they are read into legacy fields
// that are never written back, for the conversion at drawing load, and the line has no
// extended data until then. A newer version answers 301. Counts are checked against what the
// record still holds before anything is allocated.

#include "VdGeoObjectsExport.h"

#include "VdDbStyleEntity.h"

#include "db/AcDbArrays.h"
#include "db/AcDbObjectId.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGeVector2d.h"
#include "mfc/CString.h"

class AcDbCurve;
class AcDbExtents;
class AcDbSpline;
class AcGeMatrix3d;
class AcGePlane;
class AcGiWorldDraw;
class COleVariant;
class VdDbLabelStyle;
class VdRsLabelEntity;
class VdStValue;

class VD_GEOOBJECTS_API VdDbGeologySampleLine : public VdDbStyleEntity
{
public:
    ACRX_DECLARE_MEMBERS(VdDbGeologySampleLine);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 4
    };

    // The line whose label is being drawn (kept after the draw) and the last anchor number the
    // location callback was asked for; the callbacks read it, so label drawing is not
    // re-entrant.
    struct LayoutData
    {
        const VdDbGeologySampleLine* line = nullptr;
        long location = -1;
    };
    static LayoutData layout_data;

    // The anchors of the line label: start, middle and end point.
    enum : unsigned long
    {
        kLocationStart = 30,
        kLocationMiddle = 31,
        kLocationEnd = 32
    };

    VdDbGeologySampleLine();
    // Starts without links and assigns the source.
    VdDbGeologySampleLine(const VdDbGeologySampleLine& source);
    // The entity's properties, the styled entity's part, the site, the vertex positions, the
    // views, the label style and the extended data; not the legacy fields.
    VdDbGeologySampleLine& operator=(const VdDbGeologySampleLine& source);
    ~VdDbGeologySampleLine() override;

    AcRxObject* clone() const override;
    // eNullObjectPointer for null, eOk for itself, eNotThatKindOfClass for a source that is no
    // geology sample line; else the source is assigned.
    Acad::ErrorStatus copyFrom(const AcRxObject* source) override;

    AcDbObjectId geologySiteId() const;
    // Stores the id, takes the line out of the previous site's list and enters it into the
    // new site's (a site that does not open is left alone).
    void setGeologySiteId(const AcDbObjectId& id);
    void updateReferences();
    AcDbObjectId labelStyleId() const;
    void setLabelStyleId(const AcDbObjectId& id);
    AcDbObjectId geologyExtendedDataId() const;
    void setGeologyExtendedDataId(const AcDbObjectId& id);
    // Rebuilds the polyline through the plan positions of the extended data's boreholes in
    // their order; boreholes that do not open are left out, and an extended data that does
    // not open leaves the line empty.
    void updateLine();

    // The plan vertices: a polyline of straight segments.
    void setVertices(const AcGePoint2dArray& points);
    int vertexCount() const;
    // The polyline as the line holds it (never in a database).
    const AcDbPolyline& polyline() const;

    // 1 from two vertices on.
    int isValid() const;
    // Appends the vertices (z = 0 for 3-D points); 0 with the array untouched below two.
    int getSampleLineForSection(AcGePoint2dArray& points) const;
    int getSampleLineForSection(AcGePoint3dArray& points) const;
    double length() const;
    AcGePoint2d startPoint() const;
    AcGePoint2d endPoint() const;
    // The point at half the end parameter: the middle vertex for an odd vertex count, the
    // middle of the middle segment for an even one (not the point at half the length).
    AcGePoint2d middlePoint() const;
    // The first derivative at the start, middle and end point (the segment's vector there).
    AcGeVector2d startDirection() const;
    AcGeVector2d middleDirection() const;
    AcGeVector2d endDirection() const;

    AcGePoint2d stationOffset(const AcGePoint2d& point) const;
    void stationOffset(const AcGePoint2d& point, double& station, double& offset) const;
    AcGePoint2d pointLocation(double station, double offset) const;
    AcGePoint2d pointLocation(const AcGePoint2d& stationOffset) const;

    // Appends the elements of the line's plan (one plain entity per segment) to model space of
    // the working drawing, each closed after appending.
    void drawTestPlan() const;

    // The name split at its first "-": 1 with the parts before and after it; 0 with both
    // strings untouched when the name has none.
    int splitName(CString& first, CString& second) const;

    int viewCount() const;
    void viewAppend(const AcDbObjectId& id);
    void viewRemove(const AcDbObjectId& id);
    void viewRemoveAll();
    void viewGetObjectIdArray(AcDbObjectIdArray& ids) const;
    // Marks the graphics of every view that opens as modified.
    void viewUpdateAll() const;
    // 1 when a view of the line carries the name (case-insensitive; views that do not open
    // are passed over).
    int viewIsNameExist(const CString& name) const;
    // The name when no view carries it, else the first "name (i)", i = 1, 2, ... that none
    // carries (the last tried, i = 999999, when all are taken).
    CString viewNextName(const CString& name) const;
    // Kind 7 (geological section views): the view ids; any other kind empties the array. 1
    // when the array is not empty.
    int getChildObjects(int objectType, AcDbObjectIdArray& ids) const;

    // What versions 1 to 3 stored, kept for the conversion at drawing load.
    AcDbObjectIdArray legacyBoreholeIds() const;
    AcDbObjectId legacySectionId() const;
    int legacySampleObjectType() const;
    AcDbObjectId legacySampleObjectId() const;
    AcDbObjectId legacyProfileId() const;
    CString legacySurfaceName() const;
    int legacyRecalculate() const;

    // The curve queries of a plan line, answered by the polyline as they come (extend opens
    // the line for write); the offset and split curves answer status 1 when the polyline
    // fails. The curves made are plain entities owned by the caller.
    virtual Adesk::Boolean isClosed() const;
    virtual Adesk::Boolean isPeriodic() const;
    virtual Acad::ErrorStatus getStartParam(double& param) const;
    virtual Acad::ErrorStatus getEndParam(double& param) const;
    virtual Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const;
    virtual Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const;
    virtual Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const;
    virtual Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const;
    virtual Acad::ErrorStatus getDistAtParam(double param, double& dist) const;
    virtual Acad::ErrorStatus getParamAtDist(double dist, double& param) const;
    virtual Acad::ErrorStatus getDistAtPoint(const AcGePoint3d& point, double& dist) const;
    virtual Acad::ErrorStatus getPointAtDist(double dist, AcGePoint3d& point) const;
    virtual Acad::ErrorStatus getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& firstDeriv) const;
    virtual Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& firstDeriv) const;
    virtual Acad::ErrorStatus getSecondDeriv(const AcGePoint3d& point, AcGeVector3d& secDeriv) const;
    virtual Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& secDeriv) const;
    virtual Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction, AcGePoint3d& pointOnCurve, Adesk::Boolean extend = Adesk::kFalse) const;
    virtual Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve, Adesk::Boolean extend = Adesk::kFalse) const;
    virtual Acad::ErrorStatus getOrthoProjectedCurve(const AcGePlane& plane, AcDbCurve*& projectedCurve) const;
    virtual Acad::ErrorStatus getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projectionDir, AcDbCurve*& projectedCurve) const;
    virtual Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const;
    virtual Acad::ErrorStatus getSpline(AcDbSpline*& spline) const;
    virtual Acad::ErrorStatus getSplitCurves(const AcGePoint3dArray& points, AcDbVoidPtrArray& curveSegments) const;
    virtual Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const;
    virtual Acad::ErrorStatus extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint);
    virtual Acad::ErrorStatus extend(double newParam);
    virtual Acad::ErrorStatus getArea(double& area) const;

    // The points where the polyline's bounding box crosses the entity's, as the host finds
    // them for the polyline alone.
    Acad::ErrorStatus boundingBoxIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                               AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                               Adesk::GsMarker otherGsMarker) const;
    Acad::ErrorStatus boundingBoxIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                               const AcGePlane& projPlane, AcGePoint3dArray& points,
                                               Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const;
    // The polyline's edge paths at the marker (segment index + 1), for outside callers. It is
    // not the host's query: getSubentPathsAtGsMarker keeps the styled entity's answer.
    Acad::ErrorStatus subGetSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker gsMark,
                                                  const AcGePoint3d& pickPoint, const AcGeMatrix3d& viewXform,
                                                  int& numPaths, AcDbFullSubentPath*& subentPaths,
                                                  int numInserts = 0, AcDbObjectId* entAndInsertStack = nullptr);

    // The polyline's plane and coordinate system.
    void getEcs(AcGeMatrix3d& retVal) const override;
    Adesk::Boolean isPlanar() const override;
    Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;

    // The label's values (name, description, length, the two name parts) and anchors (start,
    // middle, end) with the callbacks, put into the style's feature data; and emptied again.
    static void connectToLabelStyleLine(VdDbLabelStyle* style);
    static void disconnectFromLabelStyle(VdDbLabelStyle* style);
    // 0 without a line being labelled; else 1, a name of no value leaving `value` untouched.
    static int layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* format);
    // Stores the number; 0 without a line being labelled; else 1, other numbers leaving the
    // point untouched.
    static int layout_FeatureGetLocation(unsigned long location, AcGePoint2d& point, const VdRsLabelEntity* entity);
    // The direction at the last anchor asked for, the X axis for any other.
    static int layout_FeatureGetDirection(AcGeVector2d& direction);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    // By the style's components of the view: the segment polyline, crosses at the interior
    // vertices, a direction arrow on each segment, and strokes across the two ends (half
    // length the style's stroke, none at 0 or less); then the label. False (nothing drawn)
    // below two vertices or when the style does not open; a label style that does not open
    // leaves the label out.
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
    // The fixed class id of geology sample lines for the property palette.
    Acad::ErrorStatus subGetClassID(CLSID* pClsid) const override;
    // Snaps, transforms, extents and intersections are those of the polyline alone: the site,
    // the boreholes and the views are not touched. The line has no grips.
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds, const AcGeMatrix3d& insertionMat) const override;
    // The polyline's edges: marker i + 1 is segment i; the edge as a new line (the caller's).
    Acad::ErrorStatus subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                  AcDbGsMarkerArray& gsMarkers) const override;
    AcDbEntity* subSubentPtr(const AcDbFullSubentPath& id) const override;
    // The styled entity's path query, kept as the host's (the public form above is the line's).
    using VdDbStyleEntity::subGetSubentPathsAtGsMarker;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& entity) const override;
    Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                       const AcGeVector3d& curViewDir, const int bitflags) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                          const int bitflags) override;
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType, AcGePoint3dArray& points,
                                       Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const override;
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType, const AcGePlane& projPlane,
                                       AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                       Adesk::GsMarker otherGsMarker) const override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

private:
    void copyVertices(const AcDbPolyline& source);
    void drawLabel(AcGiWorldDraw* draw) const;
    Acad::ErrorStatus readPolyline(AcDbDwgFiler* filer, AcDbPolyline& polyline) const;
    Acad::ErrorStatus readViews(AcDbDwgFiler* filer, AcDbObjectIdArray& views) const;

    AcDbObjectId m_siteId;
    AcDbPolyline m_polyline;
    AcDbObjectIdArray m_viewIds;
    AcDbObjectId m_labelStyleId;
    AcDbObjectId m_extendedDataId;

    AcDbObjectIdArray m_legacyBoreholeIds;
    AcDbObjectId m_legacySectionId;
    int m_legacySampleObjectType = 0;
    AcDbObjectId m_legacySampleObjectId;
    AcDbObjectId m_legacyProfileId;
    CString m_legacySurfaceName;
    int m_legacyRecalculate = 1;
};
