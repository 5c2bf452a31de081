#pragma once
// The assembly entity: a cross-section template placed in plan, drawn as a base point with a
// marker for each further assembly offset. It owns the assembly offsets (the first, the main
// offset numbered 0, is made with the assembly and follows its name), each holding groups of
// subassembly ids. Assembly order, which every walk over the subassemblies follows: offsets in
// array order, their groups in order, the members of a group in order; a group starts with a
// subassembly hung on its offset, followed by those based on it directly or through one
// another. Offsets are named by their number, never by their array position: a new offset
// takes the last one's number plus 1 and numbers are not reused while a higher one stands.
//
// Coordinates: `position` is the base point in plan (world X, Y); an offset's (offset,
// elevation) is relative to it, x to the right of the direction of travel, y up (metres).
//
// Drawing filing: the styled entity, then version (UInt32, 2); code style set and style id
// (hard pointers); position (2-D point); offset count (Int32) and each offset. A newer version
// is refused with 301 and changes nothing.
// Archive filing (the assembly archive, version 2): version (i32); name, description (str);
// created and modified dates (seven i16 each: year, day, month, hour, minute, second,
// millisecond); created-by and modified-by names (str); position x, y (f64); offset count
// (i32) and each offset's archive record.

#include "VdCorObjectsExport.h"
#include "VdCrMarkerPoint.h"
#include "VdDbSubassembly.h"

#include "VdDbStyleEntity.h"
#include "VdSt.h"

#include "db/AcDbGripOperations.h"
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint2d.h"
#include "mfc/CString.h"
#include "rx/AdeskTypes.h"

#include <map>

class AcDbGripData;
class AcGiViewportDraw;
class AcGiWorldDraw;
class CArchive;
class VdRsAssemblyGroup;
class VdRsAssemblyOffset;
class VdRsTarget;

class VD_COROBJECTS_API VdDbAssembly : public VdDbStyleEntity
{
public:
    ACRX_DECLARE_MEMBERS(VdDbAssembly);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 2
    };

    // What a grip stands for: the base point, or the offset at an array position.
    struct GripRecord
    {
        int kind = 0;        // 0 base point, 1 assembly offset
        int offsetIndex = 0; // array position of the offset; 0 for the base point
    };

    // Base point (0, 0) and the main offset: number 0 at (0, 0), no name, no groups.
    VdDbAssembly();
    // Starts without offsets and assigns: the copy lists the same subassembly entities.
    VdDbAssembly(const VdDbAssembly& source);
    // Write check; the styled entity's fields, the entity properties, code style set,
    // position and copies of the offsets (owned by this assembly); not the grip records.
    VdDbAssembly& operator=(const VdDbAssembly& source);
    // Deletes the offsets and the grip records.
    ~VdDbAssembly() override;

    // A new assembly made by the copy constructor.
    AcRxObject* clone() const override;

    // --- Fields ---
    AcGePoint2d position() const;
    void setPosition(const AcGePoint2d& position);
    // The code style set the subassemblies draw their points, links and shapes with.
    AcDbObjectId corridorStyleSet() const;
    void setCorridorStyleSet(const AcDbObjectId& id);

    // --- Offsets ---
    int offsetsCount() const;
    // The offset at an array position, still owned by the assembly; 0 <= index < count is the
    // caller's.
    VdRsAssemblyOffset* offsetAt(int index) const;
    // The first offset of that number; null when none bears it.
    VdRsAssemblyOffset* offsetAtNumber(int number) const;
    // position + (offset, elevation) of the first offset of that number; position itself when
    // none bears it.
    AcGePoint2d assemblyOffsetPosition(int number) const;
    // Appends an offset at (offset, elevation) relative to the base point, numbered the last
    // offset's number plus 1 (0 when there is none) and named "Смещение лево (n)" left of the
    // base point, else "Смещение право (n)"; every design section of the assembly receives its
    // two targets "O" n and "E" n.
    void appendAssemblyOffset(const AcGePoint2d& offsetElevation);
    // Removes the offset of that number with its subassemblies (erased, last to first within
    // each group) and tells the design sections; 0 for the main offset or a number none bears.
    int removeAssemblyOffset(int number);
    // The number of the offset nearest in plan to the point; ties keep the earlier offset, no
    // offset answers 0.
    int numberOfClosestAssemblyOffsetTo(const AcGePoint2d& point) const;

    // --- Membership ---
    // Places the subassembly by its base-point link: without a base it starts a new group of
    // its offset, named "Группа n" with the first free n; with one it joins the base's group
    // behind it. Every design section of the assembly receives its targets. 1 when placed; 0,
    // nothing changed, when it does not open, no offset bears its offset number or its base
    // stands in no group of that offset.
    int addSubassemblyId(const AcDbObjectId& id);
    // Takes the subassembly out of its group (deleted when emptied) and relinks its direct
    // dependants behind it to its own base, point and offset (their shifts stay); with
    // automatic update on, the design sections drop its result and targets. 1 when it was a
    // member, else 0 and nothing changed.
    int removeSubassembly(VdDbSubassembly* subassembly);
    // Moves the subassembly with the members behind it that depend on it (directly or through
    // one another) to the place the link names: a new group "Группа n" (n = the offset's group
    // count + 1) of the link's offset, or directly behind the link's base; then sets the link
    // on the subassembly and recomputes it. Refused, nothing changed, when the subassembly is
    // not a member, no offset bears the link's offset number (link without base), or the
    // link's base is no member of the assembly or one of the moving subassemblies.
    void cahngeSubassemblyBasePointLink(const AcDbObjectId& id, const VdDbSubassembly::BasePointLink& link);
    // Empties every group; offsets and groups stay.
    void removeAllSubassemblies();
    // Recomputes every member in assembly order (opened for write); with update non-zero each
    // is redisplayed. A second pass runs when a member's kind is "MarkerPoint".
    void recalcAllSubassemblies(int update) const;
    // Empties ids, then every member in assembly order.
    void getAllSubassemblies(AcDbObjectIdArray& ids) const;
    // Empties the set, then every member under its id's old id (key and value alike).
    void getAllSubassemblies(std::map<Adesk::Int64, Adesk::Int64>& set) const;
    // The named first points of the members whose kind is "MarkerPoint" and whose own result
    // holds a point, in assembly order.
    void getMarkerPoints(AcArray<VdCrMarkerPoint>& markers) const;

    // --- Naming ---
    // In a drawing the name is made unique among its assemblies (ignoring case; the
    // assembly's own current name counts as taken, except when it is given again unchanged)
    // and the object tree follows; the main offset takes the name. Nothing changes when no
    // free name is found.
    void setName(const CString& name) override;
    // Only the styled entity's name.
    void setNameWithoutCheck(const CString& name);

    // --- What design sections take ---
    // Empties the array (the caller has released what it held), then per offset an offset
    // target "O" n and an elevation target "E" n (named "Ось трассы" for the first offset, else
    // after the offset), then every member's targets, in assembly order; new targets with the
    // owner object given, owned by the caller.
    void getAllTargets(AcArray<VdRsTarget*>& targets, AcDbObject* owner) const;
    // Empties the three lists, then adds every member's codes in assembly order, each code
    // once ignoring case.
    void getCodes(AcArray<CString>& pointCodes, AcArray<CString>& linkCodes, AcArray<CString>& shapeCodes) const;
    // The anchor on the box of the base point and the geometric extents of every member
    // that opens for read: 0, 1, 2 the base point's X at the top, middle and bottom; 3 to 11
    // left, centre and right at the top, middle and bottom (VdSt::AnchorLocationType). Any
    // other value answers (0, 0).
    AcGePoint2d acadLocationPoint(VdSt::AnchorLocationType type) const;

    // --- Archive ---
    // Writes when storing, reads when loading; 1 when written or read whole. A record of a newer
    // version, or a nested offset or group record that is newer, answers 0 with the assembly
    // unchanged; a stream that ends early or a count beyond the bytes left throws the archive's
    // end-of-file exception, the assembly unchanged. Reading names the assembly through setName.
    // Member keys stay keys until the archive's reader gives the groups the ids it made.
    int serialize(CArchive& ar);

    // --- Grip drawing (host callbacks) ---
    // Glyph 0 (square) for the base point, 1 (circle) for an offset; another kind draws
    // nothing and answers true.
    static bool grip_worldDraw(AcDbGripData* grip, AcGiWorldDraw* draw, const AcDbObjectId& entityId,
                               AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, double gripSize);
    // Draws nothing.
    static void grip_viewportDraw(AcDbGripData* grip, AcGiViewportDraw* draw, const AcDbObjectId& entityId,
                                  AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, int gripSize);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Adesk::Boolean isPlanar() const override;

protected:
    // Nothing when the view is not a plan view; else recomputes the members first when a grip
    // move or transform asked for it (not while dragging), then the style draws the base point
    // with the title and a marker at every further offset. Always true.
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
    void subViewportDraw(AcGiViewportDraw* draw) override;
    // Erasing takes the assembly out of the object tree, erases its design sections (with the
    // erase permission on) and its members (last to first in each group); unerasing restores
    // nothing else.
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
    Acad::ErrorStatus subGetClassID(CLSID* pClsid) const override;
    // Every offset's point (main first) at z 0, whatever the snap mode.
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    // Moves the base point only (offsets are relative) and asks for a recalculation.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    // The base grip, then one per offset after the first.
    Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                       const AcGeVector3d& curViewDir, const int bitflags) const override;
    // The base grip moves the base point, an offset grip its offset alone, by the vector's x, y.
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                          const int bitflags) override;
    // The base point +- 5 in x and y at z 0, whatever the members.
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    // Frees the grip records when the grips are about to be deleted.
    void subGripStatus(const AcDb::GripStat status) override;

    // One grip at the point with the record as its application data, listed for freeing.
    AcDbGripData* grip_create(const AcGePoint3d& point, void* record) const;

private:
    friend struct VdDbAssemblyTestAccess;

    // Takes the offset, gives it the assembly as owner object and appends it.
    void appendOffset(VdRsAssemblyOffset* offset);
    void deleteOffsets();
    void freeGripRecords() const;
    // Where a member stands in assembly order; false when it is none.
    bool findMember(const AcDbObjectId& id, int& offsetIndex, int& groupIndex, int& position) const;
    // Calls `visit` with every member id in assembly order.
    template <class Visit> void forEachMember(Visit visit) const;

    AcDbObjectId m_corridorStyleSet;
    AcGePoint2d m_position{0.0, 0.0};
    AcArray<VdRsAssemblyOffset*> m_offsets;     // owned
    mutable AcArray<GripRecord*> m_gripAppData; // owned, freed by subGripStatus
    mutable int m_needsRecalculation = 0;
};
