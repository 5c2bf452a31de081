#pragma once
// A geological working (borehole, pit, trench, well, sounding or test point) of a geology site,
// placed in plan at its mouth; the Z of its position is the mouth elevation. It owns, from the
// mouth down, its layer records (element and thickness), the water levels met (aquifer
// records), the samples taken (probe records), the static-probing readings (three parallel
// lists: depth, lateral and frontal value) and keeps the ids of its column views. Its depth is
// the sum of the layer thicknesses; depths of water levels, samples and readings are drawing
// units below the mouth.
//
// Lists: a position outside a list answers a null record or id (-1e20 for a reading) and
// removing or moving at such a position changes nothing.
//
// Links: updateReferences enters the borehole into its site's borehole list. Erasing it takes it
// out of the site's list (unless the site is erasing it), erases its column views with itself
// as their parent for erase (the view list is kept) and takes it out of every extended data
// borehole list of the site; unerasing puts it back into the site's list and unerases the kept
// views. Objects that cannot be opened are skipped.
//
// Drawing: in a plan view the marker of the borehole style and the label of the label style; in
// any other view a circle of the marker size at the mouth and a stack of layer circles, each at
// its layer's bottom with the layer's thickness, coloured by its element. A style that does not
// open draws nothing; a label style that does not open leaves the label out.
//
// Label values: "Абсолютная отметка" (mouth elevation), "Глубина", "Дата начала бурения", "Дата
// окончания бурения", "Номер выработки" (name), "Описание", "Тип выработки", "Уровень грунтовых
// вод" (the elevation of the first water level: mouth - its depth; -1e20 without one). Anchors
// 10 to 18 (not 14) on the marker box drawn last. The callbacks answer only while a label is
// drawn.
//
// Filing (after the styled entity's record): version (UInt32, 3), site id (hard pointer), type
// (Int8), position (Point3d), start and end date (the host's date filing), virtual flag
// (Boolean), position type (UInt8), picket (Int32), plus, offset (Double), alignment id (soft
// pointer), the element, aquifer and probe records (each an Int32 count and the records), the
// view ids (Int32 count, soft pointers), label style id (hard pointer), individual marker
// rotation type (UInt8) and rotation (Double), resistance depths, lateral and frontal values
// (each Int32 count and Doubles), depth extrapolation (Boolean). Version 2 holds one more id
// list (Int32 count, soft pointers) after the view ids, read and dropped; version 1 is version
// 2 without the depth extrapolation flag (kept as it is); version 0 reads nothing more; a newer
// version answers 301. Counts are checked against what the record still holds.

#include "VdGeoObjectsExport.h"
#include "VdGo.h"

#include "VdDbStyleEntity.h"

#include "db/AcDbArrays.h"
#include "db/AcDbDate.h"
#include "db/AcDbExtents.h"
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGePoint3d.h"
#include "mfc/CString.h"

class AcGePoint2d;
class AcGeVector2d;
class COleVariant;
class VdDbGeologyBoreholeStyle;
class VdDbLabelStyle;
class VdRsLabelEntity;
class VdStValue;
class VdRsGeologyBoreholeAquifer;
class VdRsGeologyBoreholeElement;
class VdRsGeologyBoreholeProbe;

class VD_GEOOBJECTS_API VdDbGeologyBorehole : public VdDbStyleEntity
{
public:
    ACRX_DECLARE_MEMBERS(VdDbGeologyBorehole);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 3
    };

    // What the label callbacks read: the marker box of the borehole drawn last and the borehole
    // whose label is being drawn (null at any other time).
    struct LayoutData
    {
        AcDbExtents extents;
        const VdDbGeologyBorehole* borehole = nullptr;
    };
    static LayoutData layout_data;
    // The selection marker of the label.
    static const long gsMarkerLabel = -1;

    VdDbGeologyBorehole();
    // The styled entity part, then an assignment: the static-probing lists start empty.
    VdDbGeologyBorehole(const VdDbGeologyBorehole& source);
    // Entity properties, the styled entity part and every field; records are rebuilt from
    // their key values (element and thickness; aquifer and depth, detected now; depth and kind,
    // number -1). The static-probing lists of the target stay as they are.
    VdDbGeologyBorehole& operator=(const VdDbGeologyBorehole& source);
    ~VdDbGeologyBorehole() override;

    // --- Fields ---
    AcDbObjectId geologySiteId() const;
    void setGeologySiteId(const AcDbObjectId& id);
    VdGo::BoreholeType boreholeType() const;
    void setBoreholeType(VdGo::BoreholeType type);
    AcGePoint3d position() const;
    void setPosition(const AcGePoint3d& position);
    // The mouth elevation: the Z of the position.
    double elevation() const;
    void setElevation(double elevation);
    AcDbDate startDate() const;
    void setStartDate(const AcDbDate& date);
    AcDbDate endDate() const;
    void setEndDate(const AcDbDate& date);
    // "DD.MM.YYYY".
    CString startDateString() const;
    CString endDateString() const;
    int isVirtual() const;
    void setIsVirtual(int isVirtual);
    VdGo::BoreholePositionType positionType() const;
    void setPositionType(VdGo::BoreholePositionType type);
    // Picket: the number before the "+" of the station text (-2147483648: not set); plus: the
    // number after it, offset: positive to the right (-1e20: not set).
    void picketPlusOffset(int& picket, double& plus, double& offset) const;
    void setPicketPlusOffset(int picket, double plus, double offset);
    AcDbObjectId alignmentId() const;
    void setAlignmentId(const AcDbObjectId& id);
    AcDbObjectId labelStyleId() const;
    void setLabelStyleId(const AcDbObjectId& id);
    VdGo::MarkerRotationType individualMarkerRotationType() const;
    void setIndividualMarkerRotationType(VdGo::MarkerRotationType type);
    // Radians.
    double individualMarkerRotation() const;
    void setIndividualMarkerRotation(double rotation);
    int depthExtrapolation() const;
    void setDepthExtrapolation(int extrapolation);

    // --- Layers (from the mouth down) ---
    // Takes ownership and becomes the record's owner.
    void elementAppend(VdRsGeologyBoreholeElement* record);
    void elementAppend(const AcDbObjectId& elementId, double thickness);
    void elementRemoveAt(int index);
    // Every record of the element.
    void elementRemove(const AcDbObjectId& elementId);
    void elementRemoveAll();
    // Takes the record out of `from` and inserts it at `to` of the shortened list.
    void elementMove(int from, int to);
    VdRsGeologyBoreholeElement* elementAt(int index) const;
    int elementCount() const;

    // --- Water levels ---
    void aquiferAppend(VdRsGeologyBoreholeAquifer* record);
    // Detected now.
    void aquiferAppend(const AcDbObjectId& aquiferId, double depth);
    void aquiferRemoveAt(int index);
    // Every record of the aquifer.
    void aquiferRemove(const AcDbObjectId& aquiferId);
    void aquiferRemoveAll();
    VdRsGeologyBoreholeAquifer* aquiferAt(int index) const;
    int aquiferCount() const;
    void aquiferSort();
    // From the last position to the first: a record deeper than the borehole takes every record
    // of its aquifer with it. A record at the bottom stays.
    void aquiferValidate();

    // --- Samples ---
    void probeAppend(VdRsGeologyBoreholeProbe* record);
    void probeAppend(double depth, VdGo::ProbeType kind);
    void probeRemoveAt(int index);
    void probeRemoveAll();
    VdRsGeologyBoreholeProbe* probeAt(int index) const;
    int probeCount() const;
    // The largest number (at least 0) plus 1.
    int probeNextNumber() const;
    int probeIsNumberExist(int number) const;
    void probeSort();

    // --- Column views ---
    void viewAppend(const AcDbObjectId& id);
    void viewRemove(const AcDbObjectId& id);
    void viewRemoveAt(int index);
    void viewRemoveAll();
    AcDbObjectId viewAt(int index) const;
    int viewCount() const;
    void viewObjectIdArray(AcDbObjectIdArray& ids) const;
    // 1 when a view that opens has the name, ignoring case.
    int viewIsNameExist(const CString& name) const;
    // The base when no view has it (ignoring case), else the first free "base (i)", i = 1 ..
    // 999999 (999999 when all are taken).
    CString viewNextName(const CString& base) const;

    // --- Static probing ---
    void addResistancelData(double depth, double lateral, double frontal);
    int resistanceCount() const;
    double resistanceDepthAt(int index) const;
    double lateralValueAt(int index) const;
    double frontalValueAt(int index) const;
    void setResistanceDepthAt(int index, double depth);
    void setLateralValueAt(int index, double value);
    void setFrontalValueAt(int index, double value);
    void removeResistanceAt(int index);
    // The largest depth (at least 0) plus the step; the step without readings.
    double nextResistanceDepth(double step) const;
    // The smallest and largest lateral and frontal value; (0, 10) without readings.
    void resistanceRange(double& min, double& max) const;
    int depthExists(double depth) const;
    void resistanceSort();

    // --- Station, site and depth ---
    // Moves the plan point to the stored picket, plus and offset along the given alignment; 1
    // when moved, 0 when something is not set, the alignment does not open or the station lies
    // off it. The elevation stays.
    int updatePositionByStation(const AcDbObjectId& alignmentId);
    void updateReferences();
    // The site's extended data objects listing this borehole, in the site's order.
    AcDbObjectIdArray extendedDataArray() const;
    double depth() const;
    double bottomElevation() const;

    // Empties the style's feature data and registers the label callbacks, values and anchors.
    static void connectToLabelStyleBorehole(VdDbLabelStyle* style);
    static void disconnectFromLabelStyle(VdDbLabelStyle* style);
    static int layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* format);
    static int layout_FeatureGetLocation(unsigned long location, AcGePoint2d& point, const VdRsLabelEntity* entity);
    static int layout_FeatureGetDirection(AcGeVector2d& direction);

    // The marker (plan) and the layer column (other views) of the style; the label.
    Adesk::Boolean drawMarker(const VdDbGeologyBoreholeStyle* style, AcGiWorldDraw* draw) const;
    void drawLabel(AcGiWorldDraw* draw) const;
    void draw3d(const VdDbGeologyBoreholeStyle* style, AcGiWorldDraw* draw) const;
    // The marker's angle about +Z in the world (radians): the borehole's or the style's angle,
    // world (type 0) or of the current user coordinate system (type 1); 0 for another type.
    double markerRotationWCSAngle(const VdDbGeologyBoreholeStyle* style) const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
    void subList() const override;
    // Insertion snap: the position; the label (marker -1) answers status 1.
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    // The plain entities that the borehole draws (through a copy of it).
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entities) const override;
    // The marker box (form 0 and 1: half sizes around the position, from the bottom to the
    // mouth elevation) or the block reference's extents (form 2); status 1 when the style does
    // not open or the marker cannot be sized.
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
    Acad::ErrorStatus subGetClassID(CLSID* pClsid) const override;
    // Moves the position (a vertical move changes the mouth elevation).
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& entity) const override;
    // One grip at the position, without application data.
    Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                       const int gripSize, const AcGeVector3d& curViewDir,
                                       const int bitflags) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                          const int bitflags) override;
    // The borehole takes no part in intersections: status 1.
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                       AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                       Adesk::GsMarker otherGsMarker) const override;
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                       const AcGePlane& projPlane, AcGePoint3dArray& points,
                                       Adesk::GsMarker thisGsMarker,
                                       Adesk::GsMarker otherGsMarker) const override;

private:
    void deleteRecords();
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer, Adesk::UInt32 version);

    AcDbObjectId m_siteId;
    int m_boreholeType = VdGo::kBoreholeUnknown;
    AcGePoint3d m_position;
    AcDbDate m_startDate;
    AcDbDate m_endDate;
    int m_isVirtual = 0;
    int m_positionType = VdGo::kBoreholePositionDefault;
    int m_picket = -2147483647 - 1;
    double m_plus = -1e20;
    double m_offset = -1e20;
    AcDbObjectId m_alignmentId;
    AcArray<VdRsGeologyBoreholeElement*> m_elements;
    AcArray<VdRsGeologyBoreholeAquifer*> m_aquifers;
    AcArray<VdRsGeologyBoreholeProbe*> m_probes;
    AcDbObjectIdArray m_viewIds;
    AcDbObjectId m_labelStyleId;
    int m_markerRotationType = VdGo::kMarkerRotationWorld;
    double m_markerRotation = 0.0;
    AcGeDoubleArray m_resistanceDepths;
    AcGeDoubleArray m_lateralValues;
    AcGeDoubleArray m_frontalValues;
    int m_depthExtrapolation = 0;
};
