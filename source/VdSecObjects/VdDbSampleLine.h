#pragma once
// A line in plan across a horizontal alignment at one station, from which all section data of
// that station hangs: its cross sections, its section views, the objects projected onto it and
// the links that the corridor (design section), volumes (material sections) and geology
// modules keep on it. It belongs to the sections container of its alignment and reaches the
// alignment only through it.
//
// The line is never edited directly: updateLine rebuilds its points from the alignment's plan
// and the stored placement (by station or by crossing point) and geometry (by widths at a
// crossing angle, a free polyline, or spanning its sample points). Offsets along the line are
// signed distances from the crossing point, negative towards the first (left) point. Curve
// queries go to a non-resident working polyline that holds a copy of the line points.
//
// Filing (version 6): see dwgOutFields; versions 1 to 5 are read by a ladder; a newer version
// is refused with eMakeMeProxy (301) and changes nothing.

#include "VdSc.h"
#include "VdSecObjectsExport.h"

#include "VdDbStyleEntity.h"

#include "db/AcDbArrays.h"
#include "db/AcDbGripOperations.h"
#include "db/AcDbObjectId.h"
#include "db/AcDbPolyline.h"
#include "ge/AcArray.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePolyline2d.h"
#include "ge/AcGeVector2d.h"
#include "mfc/CString.h"

class AcDbCurve;
class AcDbDimData;
class VdDbLabelStyle;
class VdRsLabelEntity;
class AcDbExtents;
class AcGePlane;
class AcDbSpline;
class VdDbAlignment;
class VdDbCrossSection;
class VdDbSectionView;
class VdDbSections;
class VdRsProjectionSectionSet;
class VdRsSamplePoint;
class VdStFeatureData;
class VdStValue;
class COleVariant;

class VD_SECOBJECTS_API VdDbSampleLine : public VdDbStyleEntity
{
public:
    ACRX_DECLARE_MEMBERS(VdDbSampleLine);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 6
    };

    // Invalid, by station at the undefined station, by widths (pi/2, left -30, right 30).
    VdDbSampleLine();
    VdDbSampleLine(const VdDbSampleLine& source);
    // Everything but the grip records; the working polyline is rebuilt from the line points.
    VdDbSampleLine& operator=(const VdDbSampleLine& source);
    ~VdDbSampleLine() override;

    AcRxObject* clone() const override;
    // The assignment above; 0.
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

    // --- Placement and geometry parameters (no setter rebuilds the line) ---
    long sampleLineNumber() const;
    void setSampleLineNumber(long number);
    int isValid() const;
    VdSc::SampleLineType type() const;
    int setType(VdSc::SampleLineType type);
    // Length along the alignment of the crossing; -1e20 undefined.
    double station() const;
    void setStation(double station);
    // Plan point where the line crosses the alignment.
    AcGePoint2d coordinate() const;
    void setCoordinate(const AcGePoint2d& point);
    VdSc::SampleGeometryType geometryType() const;
    // Spans the sample points at the crossing angle (radians, counter-clockwise from the
    // alignment's direction); 1.
    int setGeometryPoints(double angle);
    // Left width stored as -|left|, right as |right|; 1.
    int setGeometryWidth(double angle, double left, double right);
    // A copy of the points as the free polyline; 1.
    int setGeometryPolyline(const AcGePoint2dArray& points);
    double crossAngle() const;
    double leftWidth() const;
    double rightWidth() const;
    AcGePolyline2d polyline() const;

    // --- Sample points (owned by the line) ---
    int countSamplePoint() const;
    VdRsSamplePoint* samplePointAt(int index) const;
    // A new point by offset (or by plan position) with the next number; rebuilds the line.
    VdRsSamplePoint* samplePointAppend(double offset, double elevation);
    VdRsSamplePoint* samplePointAppend(const AcGePoint2d& point, double elevation);
    // Takes the record over (numbered from the counter when its number is -1); rebuilds; 1.
    int samplePointAppend(VdRsSamplePoint* record);
    void samplePointRemoveAt(int index);
    // No access check, no rebuild.
    void samplePointRemoveAll();
    void setLastNumber(int number);

    // --- Cross sections ---
    int sectionAppend(const AcDbObjectId& id);
    int sectionCount() const;
    AcDbObjectId sectionAt(int index) const;
    // The section opened in the mode; null when it does not open. The caller closes it.
    VdDbCrossSection* section(int index, AcDb::OpenMode mode) const;
    VdDbCrossSection* section(const CString& name, AcDb::OpenMode mode) const;
    // The first listed section of the name (ignoring case); sections that do not open are
    // skipped; null for an empty name.
    AcDbObjectId sectionAtName(const CString& name) const;
    int sectionIsNameExist(const CString& name) const;
    // The name when free, else the first free "name (n)" (n up to 999999).
    CString sectionNextName(const CString& name) const;
    AcDbObjectId sectionAtSource(const AcDbObjectId& sourceId) const;
    // The names of the listed sections; with skipDynamic set, sections in dynamic mode are
    // left out.
    void sectionGetCodeArray(AcArray<CString>& codes, int skipDynamic) const;
    void sectionGetObjectIdArray(AcDbObjectIdArray& ids) const;
    // Read checks only: the caller holds the line open for write.
    void sectionRemove(const AcDbObjectId& id);
    void sectionRemoveAt(int index);
    void sectionRemoveAll();

    // --- Section views ---
    int viewCount() const;
    AcDbObjectId viewAt(int index) const;
    VdDbSectionView* view(int index, AcDb::OpenMode mode) const;
    int viewAppend(const AcDbObjectId& id);
    void viewRemove(const AcDbObjectId& id);
    // No access check.
    void viewRemoveAll();
    void viewGetObjectIdArray(AcDbObjectIdArray& ids) const;
    int viewIsNameExist(const CString& name) const;
    CString viewNextName(const CString& name) const;
    // Each view that opens for write takes its dynamic offsets and elevations again.
    void updateAllView();

    // --- Container, alignment and other links ---
    AcDbObjectId sectionsId() const;
    void setSectionsId(const AcDbObjectId& id);
    // Null when the container does not open; the alignment's accessors then answer null too
    // (a container whose alignment does not open still ends in the host's abort).
    VdDbSections* sections(AcDb::OpenMode mode) const;
    VdDbAlignment* alignment(AcDb::OpenMode mode) const;
    AcDbObjectId alignmentId() const;
    AcDbObjectId labelStyleId() const;
    void setLabelStyleId(const AcDbObjectId& id);
    AcDbObjectId redSectionId() const;
    void setRedSectionId(const AcDbObjectId& id);
    void updateRedSection() const;
    int volumeMaterialSectionCount() const;
    AcDbObjectId volumeMaterialSectionId(int index) const;
    AcDbObjectId& volumeMaterialSectionId(int index);
    void addVolumeMaterialSectionId(const AcDbObjectId& id);
    void removeVolumeMaterialSectionId(const AcDbObjectId& id);
    void removeVolumeMaterialSectionId(int index);
    void volumeMaterialSectionIdRemoveAll();
    AcDbObjectId geologyExtendedDataId() const;
    void setGeologyExtendedDataId(const AcDbObjectId& id);
    // No access check.
    VdRsProjectionSectionSet& projectionSet();
    const VdRsProjectionSectionSet& projectionSet() const;
    int isDynamicName() const;
    void setIsDynamicName(int dynamic);
    CString nameContent() const;
    void setNameContent(const CString& content);

    // Kind 4 (cross sections) or 5 (section views); any other kind empties ids.
    int getChildObjects(long kind, AcDbObjectIdArray& ids) const override;

    // Registers the line with its container (open for write, or null: the line's own) and
    // rebuilds it on the alignment (or the container's); 1.
    int updateReferences(VdDbSections* sections, VdDbAlignment* alignment);
    // The rebuild on the alignment, open for read.
    void updateLine(const VdDbAlignment* alignment);
    // The rebuild on the container's alignment.
    void updateLine();

    // --- Name data of dynamic names ---
    static void connectToSampleLineNameData(VdStFeatureData* featureData);
    static void fillSampleLineNameData(const VdDbSampleLine* line);
    static void fillSampleLineNameData(const VdDbAlignment* alignment, double station, long number);
    static void clearSampleLineNameData();

    // --- Measurement along the line ---
    // Signed offset of the first point (0 or negative); 0 for an invalid line.
    double leftOffset() const;
    double rightOffset() const;
    double width() const;
    // An invalid line answers (0, 0) for points (the crossing point excepted) and (1, 0) for
    // directions.
    AcGePoint2d startPoint() const;
    AcGePoint2d middlePoint() const;
    AcGePoint2d endPoint() const;
    AcGeVector2d startDirection() const;
    AcGeVector2d middleDirection() const;
    AcGeVector2d endDirection() const;
    // 0 for an invalid line (list untouched); else the line points and 1.
    int getSampleLineForSection(AcGePoint2dArray& points) const;
    int getSampleLineForSection(AcGePoint3dArray& points) const;
    int getSampleLineForSection(AcGePolyline2d& polyline) const;
    // The point on the line at that signed distance from the crossing point.
    AcGePoint2d pointLocation(double offset) const;
    // The signed offset of the point's projection; -1e20 off the line.
    double pointOffset(const AcGePoint2d& point) const;
    // The same for the point's x and y; 0 with -1e20 off the line.
    int getProjection(const AcGePoint3d& point, double& offset) const;
    // Appends (offset, elevation) per crossing of the line with the curve; 1 when any.
    int getProjection(const AcDbCurve* curve, AcGePoint2dArray& points) const;
    // Offsets and elevations spanned by the cross sections and the design section.
    int getSectionBoundaries(double& left, double& right, double& bottom, double& top) const;
    // The same with the elevations widened to multiples of 5 with a margin.
    int getSectionBoundariesView(double& left, double& right, double& bottom, double& top) const;

    // --- Curve protocol: the working polyline's answers ---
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
    virtual Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                                AcGePoint3d& pointOnCurve, Adesk::Boolean extend = false) const;
    virtual Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                                Adesk::Boolean extend = false) const;
    virtual Acad::ErrorStatus getOrthoProjectedCurve(const AcGePlane& plane, AcDbCurve*& projCrv) const;
    virtual Acad::ErrorStatus getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projDir,
                                                AcDbCurve*& projCrv) const;
    // 0 when the working polyline's operation succeeds, 1 on any failure.
    virtual Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const;
    virtual Acad::ErrorStatus getSpline(AcDbSpline*& spline) const;
    virtual Acad::ErrorStatus getSplitCurves(const AcGePoint3dArray& points, AcDbVoidPtrArray& curveSegments) const;
    virtual Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const;
    // Write access; the working polyline only (the next rebuild or load puts it back).
    virtual Acad::ErrorStatus extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint);
    virtual Acad::ErrorStatus extend(double newParam);
    virtual Acad::ErrorStatus getArea(double& area) const;

    Adesk::Boolean isPlanar() const override;
    Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;
    void getEcs(AcGeMatrix3d& retVal) const override;

    // The host's bounding-box intersection of the working polyline with the entity.
    Acad::ErrorStatus boundingBoxIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                               AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                               Adesk::GsMarker otherGsMarker) const;
    Acad::ErrorStatus boundingBoxIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                               const AcGePlane& projPlane, AcGePoint3dArray& points,
                                               Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const;
    // Hides (does not override) the host's operation: the working polyline's answer.
    Acad::ErrorStatus subGetSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker gsMark,
                                                  const AcGePoint3d& pickPoint, const AcGeMatrix3d& viewXform,
                                                  int& numPaths, AcDbFullSubentPath*& subentPaths,
                                                  int numInserts = 0,
                                                  AcDbObjectId* entAndInsertStack = nullptr) const;

    // A new non-resident polyline through the line points (the caller owns it); false and
    // nothing for an invalid line.
    bool model2d(AcArray<void*>& entities) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    // --- Drawing, plan label, grips and dynamic dimensions (VdDbSampleLineDraw.cpp,
    // VdDbSampleLineGrips.cpp) ---
    // A grip the line hands to the host, kept in its grip-record list until the host lets the
    // grips go. Kinds: 0 crossing of a line placed by station, 1 crossing of a line placed by
    // coordinate, 2 left end and 3 right end (geometry by widths), 4 vertex of the geometry
    // polyline (index).
    struct GripRecord
    {
        int kind = 0;
        int index = -1;
        AcGePoint2d point;
        // Kinds 0, 1, 4: the alignment's unit tangent at the station; kinds 2 and 3: that
        // tangent turned by (crossing angle - pi/2).
        AcGeVector2d direction;
        // The dynamic dimensions of a kind 2 (left) or 3 (right) grip; the host owns them.
        AcDbDimData* leftDimension = nullptr;
        AcDbDimData* rightDimension = nullptr;
        // The host's dimension scale, once it asked for dimensions.
        double size = 1.0;
    };
    int gripRecordCount() const;

    // Prepares the label style's feature data for a sample line (values and anchors 10 to 12)
    // and empties it again.
    static void connectToLabelStyleLine(VdDbLabelStyle* style);
    static void disconnectFromLabelStyle(VdDbLabelStyle* style);
    // The line being labelled (null: none) and the last anchor asked for.
    struct LabelData
    {
        const VdDbSampleLine* line = nullptr;
        unsigned long anchor = static_cast<unsigned long>(-1);
    };
    static LabelData label_data;
    static int layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* format);
    static int layout_FeatureGetLocation(unsigned long anchor, AcGePoint2d& point, const VdRsLabelEntity* component);
    static int layout_FeatureGetDirection(AcGeVector2d& direction);

    static bool grip_worldDraw(AcDbGripData* grip, AcGiWorldDraw* worldDraw, const AcDbObjectId& entityId,
                               AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, double gripSize);
    static AcDbGripOperations::ReturnValue grip_hotGripFunc(AcDbGripData* grip, const AcDbObjectId& entityId,
                                                            int contextFlags);
    static AcDbGripOperations::ReturnValue grip_rtClk(AcDbGripDataPtrArray& hotGrips, const AcDbObjectIdArray& ents,
                                                      ACHAR*& menuName, HMENU& menu, ContextMenuItemIndexPtr& cb);
    static void grip_gripOpStatFunc(AcDbGripData* grip, const AcDbObjectId& entityId,
                                    AcDbGripOperations::GripStatus status);
    static void grip_viewportDraw(AcDbGripData* grip, AcGiViewportDraw* viewportDraw, const AcDbObjectId& entityId,
                                  AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, int gripSize);
    // The dimension of a left or right end grip of a line by widths (hover and hot grip).
    static void dim_gripDimensionFunc(AcDbGripData* grip, const AcDbObjectId& entityId, double dimScale,
                                      AcDbDimDataPtrArray& dimData);
    // A typed width: stored as the left or right width (its absolute value), the line rebuilt.
    static AcGeVector3d dim_setDimValueFunc(AcDbDimData* dimData, AcDbEntity* entity, double newValue,
                                            const AcGeVector3d& offset);

protected:
    // The style's four components (plan or 3-D list) and, in a plan view, the plan label.
    // false for an invalid line or a style that does not open.
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    // The insertion snap: the crossing point alone; other modes: the working polyline's.
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                       const AcGeVector3d& curViewDir, const int bitflags) const override;
    // Every move ends in the line's rebuild; 1 when nothing changed.
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                          const int bitflags) override;
    void subGripStatus(const AcDb::GripStat status) override;
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
    Acad::ErrorStatus subGetClassID(CLSID* pClsid) const override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& entity) const override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                  AcDbGsMarkerArray& gsMarkers) const override;
    AcDbEntity* subSubentPtr(const AcDbFullSubentPath& id) const override;
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType, AcGePoint3dArray& points,
                                       Adesk::GsMarker thisGsMarker = 0,
                                       Adesk::GsMarker otherGsMarker = 0) const override;
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType, const AcGePlane& projPlane,
                                       AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker = 0,
                                       Adesk::GsMarker otherGsMarker = 0) const override;

private:
    // The rebuild itself (the line open for write, the alignment for read).
    void rebuild(const VdDbAlignment* alignment);
    void rebuildDynamicName(const VdDbAlignment* alignment);
    void rebuildWorkingPolyline();
    void sortSamplePoints();
    // The fields of a stored version (1 to 6) into this line, which reads a copy.
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer, Adesk::UInt32 version);
    // The crossing point's station along the measuring plan of the line points; -1e20 when it
    // does not project.
    double middleStationOnLine() const;
    static int nameValue(const CString& name, COleVariant& value, const VdStValue* format);
    // 1 when the line belongs to a project that is not the current one, none is open, or it
    // is marked erased from its project: no extents and no grips then.
    int isHiddenByProject() const;
    // The end of the line by widths on one side (sign -1 left, +1 right) for the widths given.
    AcGePoint2d widthEnd(const VdDbAlignment* alignment, double width, int sign) const;
    void freeGripRecords();

    long m_number = -1;
    int m_isValid = 0;
    VdSc::SampleLineType m_type = VdSc::kByStation;
    double m_station = -1e20;
    AcGePoint2d m_coordinate{-1e20, -1e20};
    VdSc::SampleGeometryType m_geometryType = VdSc::kByWidth;
    double m_crossAngle;
    double m_leftWidth = -30.0;
    double m_rightWidth = 30.0;
    AcGePoint2dArray m_geometryPolyline;
    AcGePoint2dArray m_linePoints;
    AcDbPolyline* m_workingPolyline = nullptr; // owned, non-resident
    int m_lastNumber = 1;
    AcArray<VdRsSamplePoint*> m_samplePoints;
    AcDbObjectIdArray m_sectionIds;
    AcDbObjectIdArray m_viewIds;
    AcDbObjectId m_labelStyleId;
    AcDbObjectId m_redSectionId;
    AcDbObjectIdArray m_materialSectionIds;
    AcDbObjectId m_geologyDataId;
    AcDbObjectId m_sectionsId;
    int m_isDynamicName = 0;
    CString m_nameContent;
    VdRsProjectionSectionSet* m_projectionSet = nullptr;
    mutable AcArray<GripRecord*> m_gripRecords;
};
