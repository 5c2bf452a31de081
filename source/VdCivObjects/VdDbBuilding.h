#pragma once
// The building of a site plan: a curve entity whose one piece of geometry is the outline, a
// polyline drawn as a wall of width houseWidth (times the drawing's output scale S in plan).
// The outline is the wall's axis (justLine 1) or one of its faces (0, 2); the wall axis
// (GetWorkPoly) is derived from it on every call and never kept. Along the wall lie openings
// (doors), each placed by its parameter on the wall axis, optionally with a porch in front,
// tick marks ("risk") across the wall at its edges and a door line along the wall face. A blind
// area ("otmostka", the paved strip along the walls) may be drawn beyond the wall's outer face.
// Outside plan views the building is drawn in 3-D: walls floorNum x floorHeight high from
// houseElevation and a flat roof over a closed wall axis.
//
// The curve queries (parameters, distances, intersections, area, offsets, splits) are those of
// the wall axis; vertex editing, snaps and transformation go to the outline.
//
// Drawing refills caches that are not user data: the plain entities of the last pass
// (explodeEntities), the porch outlines, the blind-area outline and the drawing's marker
// counter. Explode and model2d/model3d draw a pass of their own into a recording context, so
// they never depend on what was displayed before.
//
// Filing (DWG, version 7): the entity part; UInt16 version; the outline; Int32 justLine,
// houseType, otmostkaType, reservedValue; Double houseWidth, houseElevation; colour houseColor;
// Boolean showOtmostka; colour otmostkaColor; Double otmostkaWidth; the blind-area outline
// (only while shown, rebuilt from the current outline when written); Boolean vis3d; Double
// floorHeight; Int32 floorNum; colour roofColor; Boolean drawRoof; the tick-mark and porch
// colours (Int32 count, colour each); hard pointer lineTypeId; fifteen per-opening lists
// (Int32 count, then the entries). Versions 1 to 4 have an older layout, 5 and 6 lack the
// linetype, 5 files side points instead of sides. A newer version answers 301; a damaged
// record (cut short, counts past its end, per-opening lists of unequal length) answers an
// error; either way nothing of the building changes. DXF files the version only.

#include "VdCivObjectsExport.h"
#include "VdDbCurve.h"

#include "db/AcCmColor.h"
#include "db/AcDb.h"
#include "db/AcDbArrays.h"
#include "db/AcDbGripOperations.h"
#include "db/AcDbObjectId.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "mfc/CArray.h"
#include "mfc/CStringArray.h"

class AcDbGripData;
class AcGeMatrix3d;
class AcGePlane;
class AcGiWorldDraw;
class BuildingGripRecord;

class VD_CIVOBJECTS_API VdDbBuilding : public VdDbCurve
{
public:
    ACRX_DECLARE_MEMBERS(VdDbBuilding);

    enum JustLine : Adesk::Int32
    {
        kJustLineNegative = 0,
        kJustLineAxis = 1,
        kJustLinePositive = 2
    };
    enum JustAperture : Adesk::Int32
    {
        kJustApertureStart = 0,
        kJustApertureCenter = 1,
        kJustApertureEnd = 2
    };
    enum TypeOtmostka : Adesk::Int32
    {
        kOtmostkaPositive = 0,
        kOtmostkaNegative = 1
    };
    // 1 draws the walls with the linetype "G_BUILDING_LINE"; any other value "CONTINUOUS".
    enum TypeBuilding : Adesk::Int32
    {
        kBuildingPlain = 0,
        kBuildingLine = 1
    };

    // One opening. side: 1 the porch lies left of the wall axis's direction, 0 right.
    struct Aperture
    {
        AcGePoint3d point;
        Adesk::Int32 side = 1;
        double param = 0.0;
        double width = 0.0;
        Adesk::Int32 just = kJustApertureCenter;
        double riskLen = 0.0;
        double riskWidth = 0.0;
        double riskHeight = 0.0;
        AcCmColor riskColor;
        AcCmColor porchColor;
        double porchLen = 0.0;
        double porchWidth = 0.0;
        double porchLineWidth = 0.0;
        double porchHeight = 0.0;
        Adesk::Int32 riskShow = 0;
        Adesk::Int32 porchShow = 0;
        Adesk::Int32 line = 0;
    };

    static constexpr Adesk::UInt16 kCurrentVersion = 7;

    VdDbBuilding();
    ~VdDbBuilding() override;

    // --- Building ---
    Acad::ErrorStatus setColor(const AcCmColor& color, Adesk::Boolean doSubents = true) override;
    void setHouseColor(AcCmColor color);
    AcCmColor houseColor() const;
    void setClosed(int closed);
    Adesk::Boolean isClosed() const override;
    unsigned int numVerts() const;
    // The outline copies the polyline; the caller keeps it.
    void setPolyline(AcDbPolyline* polyline);
    // The embedded outline, valid while the building stays open.
    AcDbPolyline* polyline();
    const AcDbPolyline* polyline() const;
    void setJustLine(JustLine just);
    JustLine justLine() const;
    // Sets the house type and, from the working drawing's linetypes, the building linetype.
    void setHouseType(TypeBuilding type);
    TypeBuilding typeBuilding() const;
    void setHouseWidth(double width);
    double houseWidth() const;
    void setHouseElevation(double elevation);
    double houseElevation() const;
    void setShowOtmostka(int show);
    int isShowOtmostka() const;
    void setOtmostkaType(TypeOtmostka type);
    TypeOtmostka getOtmostkaType() const;
    void setOtmostkaColor(AcCmColor color);
    AcCmColor otmostkaColor() const;
    void setOtmostkaWidth(double width);
    double otmotstkaWidth() const;
    void set3dVis(int visible);
    int is3dVis() const;
    void setFloorHeight(double height);
    double floorHeight() const;
    void setFloorNum(int count);
    int floorNum() const;
    void setDrawRoof(int draw);
    int isDrawRoof() const;
    void setRoofColor(AcCmColor color);
    AcCmColor roofColor() const;
    // The outline of the blind area as the last drawing pass (or the last write) built it.
    const AcDbPolyline& otmostkaOutline() const { return m_otmostkaOutline; }
    // The porch outlines of the last drawing pass.
    int porchOutlineCount() const { return m_porchOutlines.length(); }
    const AcDbPolyline* porchOutlineAt(int i) const;
    // The plain entities of the last drawing pass (owned by the building).
    int explodeEntityCount() const { return m_explodeEntities.length(); }
    const AcDbEntity* explodeEntityAt(int i) const;

    // --- Openings (an invalid index: setters change nothing, getters answer the default) ---
    int apertureCount() const;
    JustAperture justAperture(int i) const;
    void setApertureJust(int i, JustAperture just);
    double apertureWidth(int i) const;
    void setApertureWidth(int i, double width);
    double aperturePorchLen(int i) const;
    void setAperturePorchLen(int i, double length);
    double aperturePorchWidht(int i) const;
    void setAperturePorchWidth(int i, double width);
    double aperturePorchHeight(int i) const;
    void setAperturePorchHeight(int i, double height);
    double aperturePorchLineWidht(int i) const;
    void setAperturePorchLineWidht(int i, double width);
    AcCmEntityColor aperturePorchColor(int i) const;
    // Also replaces the opening's entry of the porch colour texts, which is what is filed.
    void setAperturePorchColor(int i, AcCmColor color);
    int isAperturePorch(int i) const;
    void setAperturePorchShow(int i, int show);
    double apertureRiskLen(int i) const;
    void setApertureRiskLen(int i, double length);
    double apertureRiskWidht(int i) const;
    void setApertureRiskWidth(int i, double width);
    double apertureRiskHeight(int i) const;
    void setApertureRiskHeight(int i, double height);
    AcCmEntityColor apertureRiskColor(int i) const;
    // Also replaces the opening's entry of the tick-mark colour texts, which is what is filed.
    void setApertureRiskColor(int i, AcCmColor color);
    int isApertureRisk(int i) const;
    void setApertureRiskShow(int i, int show);
    int isApertureLine(int i) const;
    void setApertureLine(int i, int line);
    // The wall axis's point at the opening's parameter; (0, 0, 0) for an invalid index.
    AcGePoint3d apertureInsertPoint(int i) const;
    // The opening record as it is (param, side and point included); null for an invalid index.
    const Aperture* apertureAt(int i) const;
    const CStringArray& riskColorNames() const { return m_riskColorNames; }
    const CStringArray& porchColorNames() const { return m_porchColorNames; }

    // Inserts an opening at the wall-axis point nearest to pickPoint, its porch on the side of
    // sidePoint. 1 inserted; 0 refused (its stretch leaves an open wall, runs over a corner or
    // overlaps another opening's), the building unchanged.
    int addAperture(const AcGePoint3d& pickPoint, const AcGePoint3d& sidePoint, const double& width,
                    const JustAperture& just, const double& riskLen, const double& riskWidth,
                    const double& riskHeight, const AcCmColor& riskColor, const AcCmColor& porchColor,
                    const double& porchLen, const double& porchWidth, const double& porchLineWidth,
                    const double& porchHeight, const int& riskShow, const int& porchShow, const int& line);
    // Slides opening `index` to the axis point nearest to its point + offset (its porch to the
    // side of that point), or leaves it where it was when it would no longer be valid.
    void MoveAperture(const int& index, const AcGeVector3d& offset);
    // Removes every opening whose stretch holds the point's parameter on the wall axis. 1.
    int RemoveAperture(AcGePoint3d pickPoint);

    // The wall axis: a new polyline, the caller's.
    AcDbPolyline* GetWorkPoly() const;

    // --- Curve protocol (the wall axis answers) ---
    AcRxObject* clone() const override;
    Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;
    Acad::ErrorStatus getStartParam(double& param) const override;
    Acad::ErrorStatus getEndParam(double& param) const override;
    Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
    Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const override;
    Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
    Acad::ErrorStatus getParamAtDist(double dist, double& param) const override;
    Acad::ErrorStatus getDistAtPoint(const AcGePoint3d& point, double& dist) const override;
    Acad::ErrorStatus getPointAtDist(double dist, AcGePoint3d& point) const override;
    Acad::ErrorStatus getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& firstDeriv) const override;
    Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& firstDeriv) const override;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                        AcGePoint3d& pointOnCurve, Adesk::Boolean extend = false) const override;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                        Adesk::Boolean extend = false) const override;
    // A building at the axis's offset (status 1 for distance 0 or not exactly one curve).
    Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const override;
    Acad::ErrorStatus getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& normal, double offsetDist,
                                                      AcDbVoidPtrArray& offsetCurves) const override;
    // One building per piece of the split axis; each keeps the openings inside its piece,
    // placed again on its own axis.
    Acad::ErrorStatus getSplitCurves(const AcGePoint3dArray& points, AcDbVoidPtrArray& curveSegments) const override;
    Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const override;
    Acad::ErrorStatus getArea(double& area) const override;

    // Vertex editing of the outline (openings are not re-validated).
    Acad::ErrorStatus getPointAt(int index, AcGePoint3d& point) const;
    Acad::ErrorStatus getBulgeAt(int index, double& bulge) const;
    Acad::ErrorStatus setBulgeAt(int index, double bulge);
    Acad::ErrorStatus removeVertexAt(int index);
    Acad::ErrorStatus setPointAt(int index, const AcGePoint2d& point);
    Acad::ErrorStatus addVertexAt(int index, AcGePoint2d point, double bulge);

    // --- Linetype ---
    void setBuildingLineTypeId(const AcDbObjectId& id);
    AcDbObjectId getBuildingLineTypeId() const;
    // A new wide string, the caller frees it (delete[]).
    ACHAR* getLineTypeName() const;
    void setLineTypeFromName(const ACHAR* name);

    // The plain entities of a plan or a 3-D drawing pass, new and the caller's.
    bool model2d(AcArray<void*>& entities) const override;
    bool model3d(AcArray<void*>& entities) const override;

    // --- Grip callbacks ---
    static bool grip_worldDraw(AcDbGripData* grip, AcGiWorldDraw* draw, const AcDbObjectId& entityId,
                               AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, double gripSize);
    static const ACHAR* grip_toolTipFunc(AcDbGripData* grip);
    int gripRecordCount() const { return m_gripRecords.length(); }

    // --- Filing ---
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
    Acad::ErrorStatus subGetClassID(CLSID* pClsid) const override;
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
    Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                       const int gripSize, const AcGeVector3d& curViewDir,
                                       const int bitflags) const override;
    Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                          const int bitflags) override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    void subGripStatus(const AcDb::GripStat status) override;
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                       AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                       Adesk::GsMarker otherGsMarker) const override;
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                       const AcGePlane& projPlane, AcGePoint3dArray& points,
                                       Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const override;

private:
    friend class VdDbBuildingTestAccess;

    // --- Openings ---
    int GetApertureParam(Aperture aperture, double& startParam, double& endParam) const;
    int checkPointPosition(const double& param, const AcGePoint3d& point) const;
    int checkInsertAppertureByAngles(Aperture aperture, double startParam, double endParam) const;
    int chekAppertureInsert(Aperture aperture) const;
    int TestAppertureAfterMove();
    void calcShellPoints(Aperture aperture, AcGePoint3dArray& points, double wallWidth) const;
    void calcShellPoints(Aperture aperture, AcGePoint3dArray& points, double& bulge, double wallWidth) const;
    int checkOtmostkaPorch(Aperture aperture, const AcDbPolyline& porchOutline, AcGePoint3dArray& points) const;

    // --- Drawing ---
    // The opening's point on the axis (from its parameter) and the wall's direction there.
    bool apertureFrame(const AcDbPolyline& axis, const Aperture& aperture, AcGePoint3d& point,
                       AcGeVector3d& direction) const;
    AcGePoint3d apertureCentre(const Aperture& aperture, const AcGePoint3d& point, const AcGeVector3d& unit) const;
    void porchOutlineOf(const Aperture& aperture, const AcGePoint3d& centre, const AcGeVector3d& unit,
                        AcDbPolyline& porch) const;
    void drawPass(AcGiWorldDraw* draw, bool is3d) const;
    void Draw2d(AcGiWorldDraw* draw) const;
    void Draw3d(AcGiWorldDraw* draw) const;
    void DrawOtmostka(AcGiWorldDraw* draw, TypeOtmostka type, AcCmColor color, double width) const;
    void DrawApperture(AcGiWorldDraw* draw, AcCmColor fill, int is3d) const;
    void DrawRoof(AcGiWorldDraw* draw) const;
    void DrawShellIntersect(AcGiWorldDraw* draw, AcCmEntityColor color, AcGePoint3dArray& points) const;
    Adesk::GsMarker nextMarker() const;
    void recordCopy(const AcDbPolyline& polyline) const;
    void clearExplodeEntities() const;
    void clearPorchOutlines() const;
    // The blind-area outline of the current outline (false when the host gives no offset).
    bool buildOtmostkaOutline(AcDbPolyline& result, double wallWidth) const;
    // A pass of the given kind (-1 by the view) into a recording context; the drawn plain
    // entities stay in explodeEntities.
    void recordPass(int kind) const;

    // --- Curve protocol ---
    static int vdobIsPlanView();
    int GetOffsetHousePolyline(AcDbPolyline* source, double distance, AcDbVoidPtrArray& out) const;
    VdDbBuilding* derivedBuilding(const AcDbPolyline& outline) const;
    Acad::ErrorStatus splitPieces(const AcDbPolyline& axis, AcDbVoidPtrArray& pieces,
                                  AcDbVoidPtrArray& curveSegments) const;
    void clearGripRecords();
    int outlineGripCount() const;
    void moveGrips(const AcDbIntArray& indices, const AcGeVector3d& offset);

    // --- Filing ---
    Acad::ErrorStatus readOldLayout(AcDbDwgFiler* filer, Adesk::UInt16 version);
    Acad::ErrorStatus readCurrentLayout(AcDbDwgFiler* filer, Adesk::UInt16 version);

    // The drawing refreshes each opening's point from its parameter.
    mutable CArray<Aperture, const Aperture&> m_apertures;
    CStringArray m_riskColorNames;
    CStringArray m_porchColorNames;
    AcDbPolyline m_outline;
    Adesk::Int32 m_justLine = kJustLinePositive;
    Adesk::Int32 m_houseType = kBuildingPlain;
    double m_houseWidth = 0.7;
    double m_houseElevation = 0.0;
    AcCmColor m_houseColor;
    Adesk::Int32 m_reservedValue = 0;
    mutable AcArray<AcDbPolyline*> m_porchOutlines;
    mutable AcDbPolyline m_otmostkaOutline;
    Adesk::Int32 m_showOtmostka = 0;
    AcCmColor m_otmostkaColor;
    double m_otmostkaWidth = 1.0;
    Adesk::Int32 m_otmostkaType = kOtmostkaNegative;
    Adesk::Int32 m_vis3d = 1;
    double m_floorHeight = 3.0;
    Adesk::Int32 m_floorNum = 2;
    Adesk::Int32 m_drawRoof = 1;
    AcCmColor m_roofColor;
    mutable Adesk::Int32 m_drawCounter = 0;
    AcDbObjectId m_lineTypeId;
    mutable AcArray<AcDbEntity*> m_explodeEntities;
    mutable Adesk::Int32 m_explodeOneCurve = 0;
    mutable AcArray<BuildingGripRecord*> m_gripRecords;
};
