#pragma once
// The subassembly entity: one instance of a registered subassembly kind, placed in an assembly
// at a base point (a numbered point of another subassembly, or an assembly offset) plus a
// shift, with its own applied subassembly: its result and the store of its changed parameter
// values, code overrides, grip values and target descriptions. It is bound to its kind by the
// registry name (never by a pointer), so a drawing keeps and draws its filed results while the
// kind is missing; nothing is calculated then.
//
// Everything lies in the drawing's XY plane: offsets along X, elevations along Y; the station
// of a point serves as Z.
//
// Drawing filing (after the styled entity), version 5: version (UInt32); kind name (String);
// assembly (hard pointer); position (Point2d); link: offset number (Int32), base subassembly
// (hard pointer), point number (Int32), shift (Point2d); name (String); library item name
// (String, from version 2); the own applied subassembly's record. Version 1 has no library
// item name (the name serves); versions 2 to 5 read alike; a newer version answers 301 and
// changes nothing. The stored name is taken as it stands.
//
// Archive record, version 5 (see serialize): kind name; up to version 4 one more i32, skipped;
// position; link (offset number, base subassembly key, point number, shift); creation and
// modification dates (year, month, day, hour, minute, second, millisecond as i16 each); name,
// description, library item name, creator and modifier names; the applied subassembly's
// record.

#include "VdCorObjectsExport.h"
#include "VdCrSubassembly.h"

#include "VdDbStyleEntity.h"

#include "db/AcDbDimData.h"
#include "db/AcDbGripData.h"
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGeVector2d.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"

#include <unordered_map>

class AcDbDimension;
class AcDbExtents;
class AcGiViewportDraw;
class AcGiWorldDraw;
class CArchive;
class VdCrCalculatedState;
class VdCrParam;
class VdDbCorridorCodeStyleSet;
class VdRsAppliedSubassembly;
class VdRsCorridorPoint;
class VdRsParamValue;
class VdRsTarget;

class VD_COROBJECTS_API VdDbSubassembly : public VdDbStyleEntity
{
public:
    ACRX_DECLARE_MEMBERS(VdDbSubassembly);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 5
    };

    // What the position follows: a point of a base subassembly, else an assembly offset, plus
    // the shift; with neither base nor assembly, the shift is the position itself.
    struct BasePointLink
    {
        AcDbObjectId baseSubassemblyId;
        int pointNumber = 0;
        int offsetNumber = 0;
        AcGeVector2d shift{0.0, 0.0};
    };

    // What a selection marker of the last drawing stands for: the element type (0 point, 1
    // link, 2 shape) and its index in the own result's list of that type.
    struct GsMarkerData
    {
        int marker = 0;
        int elementType = 0;
        int elementIndex = 0;
    };

    enum GripKind : int
    {
        kBaseGrip = 0,
        kPositionGrip = 1,
        kKindGrip = 100
    };

    // The application data of every grip the entity hands out, freed when the host deletes
    // the grips.
    struct SubassemblyGripRecord
    {
        int gripKind = kBaseGrip;
        // The kind registered when the grips were made, or null (not owned).
        VdCrSubassembly* kind = nullptr;
        // For a kind's grip: the record the kind returned.
        VdCrSubassembly::GripData gripData;
        // For a kind's grip: the entity.
        AcDbObjectId subassemblyId;
        // The dynamic dimension made for the grip (the host's), or null.
        AcDbDimension* dimension = nullptr;
        // The entity's link when the grips were made.
        BasePointLink link;
    };

    // No kind, empty names, position (0, 0), a default link, an empty applied subassembly of
    // its own.
    VdDbSubassembly();
    // The defaults, then the assignment.
    VdDbSubassembly(const VdDbSubassembly& source);
    // Copies the entity properties, the styled part and every field but the grip records, the
    // recalculation flag and the selection markers; the applied subassembly becomes a copy of
    // the source's. Assignment to itself does nothing.
    VdDbSubassembly& operator=(const VdDbSubassembly& source);
    // Deletes the own applied subassembly and the grip records.
    ~VdDbSubassembly() override;
    // A copy of the entity (copy commands duplicate subassemblies).
    AcRxObject* clone() const override;

    // The own applied subassembly, still owned by the entity.
    VdRsAppliedSubassembly* appliedSubassembly() const;

    CString subassemblyBaseClassName() const;
    // Binds the entity to the kind of that registry name (a plain field change, no undo
    // record); the library item name becomes the kind's display name when the kind is
    // registered, else the registry name itself.
    void setSubassemblyBaseClassName(const CString& name);
    // The kind registered under exactly the entity's kind name, or null.
    VdCrSubassembly* subassemblyBaseClass() const;

    // The assembly the subassembly belongs to.
    AcDbObjectId idAssembly() const;
    void setIdAssembly(const AcDbObjectId& id);
    // The base point in the XY plane; the next calculate replaces it from the link.
    AcGePoint2d position() const;
    void setPosition(const AcGePoint2d& position);
    // Setting the link does not recalculate; it also forgets a key read from an archive.
    BasePointLink basePointLink() const;
    void setBasePointLink(const BasePointLink& link);
    // 1 and the base subassembly key read from an archive while the link names no base
    // subassembly (the key is never taken for an id); 0 otherwise.
    int baseSubassemblyKey(Adesk::Int32& key) const;
    CString libraryItemName() const;
    void setLibraryItemName(const CString& name);
    // Set when grips or a typed dimension changed the subassembly.
    int isGripPointModified() const;
    void setGripPointModified(int modified);

    // A resident subassembly takes a name no other subassembly of its assembly bears: a taken
    // name gets " (1)", " (2)" ... up to " (998)"; when all are taken, or the assembly cannot
    // be opened, the name stays. A subassembly outside a database takes any name.
    void setName(const CString& name) override;

    // Places the subassembly from its link and recalculates its own result through its kind;
    // nothing without a kind, or when the base subassembly lacks the linked point.
    void calculate();

    // The first own point of the number, else the last numbered 10000, else null.
    VdRsCorridorPoint* pointByNumber(int number) const;
    // (offset, elevation) of the first own point of the number; the position when none.
    AcGePoint2d point2dByNumber(int number) const;
    // The number of the own point nearest to the point (the first of equally near ones); 0
    // without points.
    int numberOfClosestPointTo(const AcGePoint2d& point) const;

    // Changed input and grip values of the instance, stored under their keys (a value held
    // under the key is deleted): a copy with copy non-zero, else the object itself.
    void setInputParamValue(VdRsParamValue* value, int copy);
    void setInputParamValue(const VdRsParamValue& value);
    void setGripPointsParamValue(VdRsParamValue* value, int copy);
    void setGripPointsParamValue(const VdRsParamValue& value);
    // The kind's declarations (empty without a kind), the input and grip declarations with
    // the instance's values of their keys.
    void getInputParams(AcArray<VdCrParam>& params, int option) const;
    void getOutputParams(AcArray<VdCrParam>& params) const;
    void getParamsGripPoints(AcArray<VdCrParam>& params) const;
    // 1 and the kind's declared input parameter of exactly that key (declarations of option
    // 0), its value replaced by the entity's own changed value of the key when there is one;
    // 0 when the kind is not registered or declares no such key.
    int getInputParamByKey(const CString& key, VdCrParam& param) const;
    // 1 when the kind declares an input of the key, ignoring case.
    int isParamExist(const CString& key) const;

    // Appends the kind's new targets for this subassembly (the caller owns them): with the
    // instance's values (and those a design section owner redefined for it), the changed
    // descriptions, this subassembly and the owner.
    void getTargets(AcArray<VdRsTarget*>& targets, AcDbObject* owner) const;
    // 1 when the kind works against a surface and gives a surface target.
    int hasDistanceToSurface() const;

    // Drawing and selection.
    // 1 and what the marker stood for in the last drawing; 0 when it was not given.
    int getMarkerData(int marker, GsMarkerData& data) const;
    // The own result's nearest point or link to a point of the section plane.
    void getInformationOfClosestElementTo(const AcGePoint2d& point, VdCr::SubassemblyElementType& type,
                                          CString& codes) const;
    // The codes of the own points, links and shapes (code overrides first), each once ignoring
    // case, appended to the lists (emptied first when clear is non-zero); nothing without a
    // kind.
    void getCodes(AcArray<CString>& pointCodes, AcArray<CString>& linkCodes, AcArray<CString>& shapeCodes,
                  int clear) const;
    // Between subassemblies of one kind only: the other's codes of the point and link numbers
    // 0 to the own counts minus one, and its changed "codes..." values.
    void copyCodes(VdDbSubassembly* other);

    // The entity lies in the XY plane.
    Adesk::Boolean isPlanar() const override;

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    // Whole or not at all (see the filing above); the nested record's status is answered.
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    // Stores when the archive is storing, else loads. 1 when written or read whole; 0 for a
    // record (this or the nested one) of a newer version, or a nested record that fails,
    // leaving the entity as it was. A stream that ends early, or a count the bytes left cannot
    // hold, throws the archive's end-of-file exception and leaves the entity as it was.
    int serialize(CArchive& ar);

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    void subViewportDraw(AcGiViewportDraw* viewportDraw) override;
    // Draws the own result with the set and fills the selection markers: while dragging the
    // links and points in the simple forms; else shapes, links and points from the
    // assembly's position.
    void drawAll(VdDbCorridorCodeStyleSet* styleSet, AcGiWorldDraw* worldDraw, int dragging) const;
    Acad::ErrorStatus subGetClassID(CLSID* pClsid) const override;
    // The snap points of every own link as a line, and the own points for end point, node
    // and nearest.
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    using AcDbEntity::subGetOsnapPoints;
    // The box of every own point as (offset, elevation, station); an entity without points
    // leaves the extents empty. eOk.
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    // The matrix moves nothing (the position follows the link): the subassembly recalculates
    // and the next drawing recalculates its assembly.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    // The position grip, the base grip and, while the corridor settings show them, the
    // kind's grips.
    Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                       const AcGeVector3d& curViewDir, const int bitflags) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                          const int bitflags) override;
    using AcDbEntity::subGetGripPoints;
    using AcDbEntity::subMoveGripPointsAt;
    void subGripStatus(const AcDb::GripStat status) override;

    // Prepares a fresh state for this subassembly (its values, position and the assembly's
    // marker points) and runs the kind on it; the state stays as it was without a kind.
    void calculateCalcState(VdCrCalculatedState& state) const;

    // A new grip at the point carrying the record, which is kept for subGripStatus.
    AcDbGripData* grip_create(const AcGePoint3d& point, SubassemblyGripRecord* record) const;
    static bool grip_worldDraw(AcDbGripData* grip, AcGiWorldDraw* worldDraw, const AcDbObjectId& entityId,
                               AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, double gripSize);
    static void grip_viewportDraw(AcDbGripData* grip, AcGiViewportDraw* viewportDraw, const AcDbObjectId& entityId,
                                  AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, int gripSize);
    static void dim_gripDimensionFunc(AcDbGripData* grip, const AcDbObjectId& entityId, double dimScale,
                                      AcDbDimDataPtrArray& dimData);
    static AcGeVector3d dim_setDimValueFunc(AcDbDimData* dimData, AcDbEntity* entity, double newValue,
                                            const AcGeVector3d& offset);

private:
    // The text of the position grip's dimension for the shift.
    static CString shiftText(const AcGeVector2d& shift);
    // The base point without the shift: the base subassembly's linked point, else the
    // assembly offset's position, else the position.
    AcGePoint2d basePoint() const;
    void freeGripRecords() const;
    // Reads the drawing record (see dwgInFields).
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    CString m_subassemblyBaseClassName;
    AcDbObjectId m_idAssembly;
    CString m_libraryItemName;
    AcGePoint2d m_position{0.0, 0.0};
    BasePointLink m_basePointLink;
    // A base subassembly key read from an archive, held while the link names no base.
    bool m_hasBaseKey = false;
    Adesk::Int32 m_baseKey = 0;
    VdRsAppliedSubassembly* m_appliedSubassembly = nullptr; // owned
    int m_gripPointModified = 0;
    mutable AcArray<SubassemblyGripRecord*> m_gripAppData; // owned
    int m_recalcAssemblyOnDraw = 0;
    mutable std::unordered_map<int, GsMarkerData> m_gsMarkers;
};
