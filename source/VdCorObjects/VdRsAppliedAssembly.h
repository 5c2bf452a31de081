#pragma once
// The computed section of a design section: one applied subassembly per subassembly of the
// applied assembly (keyed by the subassembly's id, in key order, which is the table order
// below; the record owns them) and an
// assembly-level record that holds the frozen section while the record is not calculated
// (calculated mode 0). Held by value in the design section, whose owner object it takes.
//
// The section engine (create, update, calculate) runs the kinds of the assembly's
// subassemblies in assembly order (offset index, group, position), pass after pass while a
// pass attaches a result, on a base point from the assembly offset (or its shift entry and
// its "O"/"E" targets) or from a point of the base subassembly, with the lane and shoulder
// values of the alignment's superelevation at the station. Points are (offset, elevation) in
// the frame of the section; the engine only adds, copies and compares them.

#include "VdCorObjectsExport.h"

#include "VdRsObject.h"

#include "VdCr.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint2d.h"
#include "mfc/AfxColl.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

#include <map>

class AcDbDwgFiler;
class AcGeMatrix3d;
class AcGePoint3d;
class AcGeVector3d;
class VdCrCalculatedState;
class VdDbAssembly;
class VdDbSubassembly;
class VdRsAppliedSubassembly;
class VdRsTarget;
class VdRsCorridorElement;
class VdRsCorridorLink;
class VdRsCorridorPoint;
class VdRsCorridorShape;

class VD_COROBJECTS_API VdRsAppliedAssembly : public VdRsObject
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 3
    };

    // Calculated, no applied subassemblies, an empty assembly-level record.
    explicit VdRsAppliedAssembly(AcDbObject* owner = nullptr);
    // As the default, applying the assembly, which also becomes the owner.
    explicit VdRsAppliedAssembly(VdDbAssembly* const& assembly);
    // A record without owner, then the assignment.
    VdRsAppliedAssembly(const VdRsAppliedAssembly& source);
    // Copies of the source's applied subassemblies and assembly-level record (this record's
    // owner theirs), its assembly, shift entries, mode, station, alignment and superelevation
    // switch; not the last distance. Entities this record held open are closed first.
    VdRsAppliedAssembly& operator=(const VdRsAppliedAssembly& source);
    // Deletes the applied subassemblies and the assembly-level record.
    ~VdRsAppliedAssembly() override;

    // Also hands the owner to every record it holds.
    void setOwnerDbObject(AcDbObject* owner) override;

    // The elements of the current source, which stay owned by their applied subassemblies:
    // every applied subassembly in key order, each in its own order, while calculated; the
    // assembly-level record's alone while not. The array is emptied first.
    void getPoints(AcArray<VdRsCorridorPoint*>& points) const;
    void getLinks(AcArray<VdRsCorridorLink*>& links) const;
    void getShapes(AcArray<VdRsCorridorShape*>& shapes) const;
    // The points of the current source, in that order, expressed in the coordinate system of
    // the origin and the three axes: each a new copy (without owner object; the caller deletes
    // it) at the system's image of (offset x offset factor, elevation x elevation factor,
    // station), as transformBy with the system's matrix maps them; the section's own points
    // stay as they are. The array is emptied first (what it held is not deleted).
    void getPoints(AcArray<VdRsCorridorPoint*>& points, const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                   const AcGeVector3d& yAxis, const AcGeVector3d& zAxis, double elevationFactor,
                   double offsetFactor) const;

    // The applied subassembly held for the subassembly's id, still owned by the record; the
    // null id names the assembly-level record. Null when none is held.
    VdRsAppliedSubassembly* appliedSubassembly(const AcDbObjectId& id) const;

    // --- Placement of the section ---
    // The assembly applied, open for read by the caller while a computation runs; not owned.
    void setDbAssembly(VdDbAssembly* assembly);
    double station() const;
    void setStation(double station);
    // The alignment whose superelevation applies.
    AcDbObjectId alignmentId() const;
    void setAlignmentId(const AcDbObjectId& id);
    // Where the assembly offset of the number stands in this section (offset, elevation); an
    // offset without an entry stands where the assembly puts it.
    void setAssemblyShiftOffsetElevation(int offsetNumber, const AcGePoint2d& offsetElevation);
    void removeAssemblyShiftOffsetElevation(int offsetNumber);
    void clearAssemblyShiftOffsetElevation();
    // 1 and the entry of the number; 0 and the point untouched without one.
    int getAssemblyShiftOffsetElevation(int offsetNumber, AcGePoint2d& offsetElevation) const;

    // --- Computation (the targets stay the caller's) ---
    // The first computation of a section: the kinds get the values set on the subassemblies.
    // 0 without an assembly, else 1.
    int create(const AcArray<VdRsTarget*>& targets);
    // A recomputation that keeps the values redefined in this section.
    int update(const AcArray<VdRsTarget*>& targets);
    // The distance to a surface that the kind of the subassembly measures once the section is
    // computed up to it; 1e20 when it is never computed. The subassemblies after it are left
    // without elements until the next create or update.
    double distanceToSurface(const AcArray<VdRsTarget*>& targets, const AcDbObjectId& subassemblyId);
    // The targets that the subassemblies declare, opened subassembly after opened subassembly
    // (in table order); the array is emptied first and the caller takes the targets.
    void GetAllTargets(AcArray<VdRsTarget*>& targets) const;
    // 1 when an applied subassembly holds a changed value redefined in this section.
    int haveChangedParams() const;
    // Every applied subassembly loses its elements and its updated flag; the table stays.
    void clearElements();

    // --- Subassembly entities, held open for read between open and close ---
    void openSubassemblies();
    void closeSubassemblies();
    int areSubassembliesOpened() const;
    // The opened entity of the id; null when not opened or not among them.
    VdDbSubassembly* findOpenedDbSubassembly(const AcDbObjectId& id) const;

    // --- Applied subassemblies ---
    // While the entities are opened: the applied subassembly of the last opened entity (in
    // table order) with exactly that name, its kind's registry name and the entity; the
    // entity becomes null first. Null and the out values untouched while not opened.
    VdRsAppliedSubassembly* appliedSubassembly(const CString& name, CString& kindName, VdDbSubassembly*& entity) const;
    VdRsAppliedSubassembly* appliedSubassembly(const CString& name) const;
    // With an assembly, its subassembly ids in assembly order; without, the base subassembly
    // of every applied subassembly in table order.
    void appliedSubassemblies(AcDbObjectIdArray& ids) const;
    // For every opened entity (table order) whose registered kind has the type (every one for
    // -1), or whose kind's registry name is exactly the name: its applied subassembly, null
    // when it has none. Empty while the entities are not opened.
    void appliedSubassemblies(VdCr::SubassemblyType type, AcArray<void*>& applied) const;
    void appliedSubassemblies(const CString& kindName, AcArray<void*>& applied) const;
    // The first of the list whose side equals the direction (the first of all for 0), or null.
    VdRsAppliedSubassembly* selectAppliedSubassemblyByDirection(AcArray<void*>& applied, int direction) const;
    // The table takes the record (giving it this record's owner) under its base subassembly
    // id; a record held there before is deleted, with or without replace, so that the table
    // never lets go of a record it owns.
    void addAppliedSubassembly(VdRsAppliedSubassembly* applied, int replace);
    int appliedSubassembliesCount() const;
    int isCreated() const;
    // The walk of the table, in table order; the position is null past the last entry.
    POSITION getStartAppliedSubassemblyPosition() const;
    void getNextAppliedSubassemblyAssoc(POSITION& position, AcDbObjectId& id, VdRsAppliedSubassembly*& applied) const;

    // --- Frozen section and its editing ---
    int isModeCalculated() const;
    // 0 freezes: the assembly-level record becomes one point per distinct offset and
    // elevation (within the global point tolerance; numbered from 0, with the codes of every
    // point merged into it, the same code in another case once) with copies of every link and
    // shape joined to the merged points; the section then stops following its assembly. A
    // nonzero value empties that record and lets the next create or update compute again. The
    // current mode changes nothing.
    void setModeCalculated(int calculated);
    // The assembly-level record becomes empty.
    void clearAppliedSubassAdditionalForNoncalculatedMode();
    // Deletes every applied subassembly of the table.
    void clearAll();
    // Takes the element (deleting it when it cannot be added): it goes to the applied
    // subassembly of the same base subassembly as its own applied subassembly, else to the
    // assembly-level record, numbered with the first number from 100 to 9999 none there bears.
    // An element that a record holds already is left as it is.
    void addPoint(VdRsCorridorPoint* point);
    void addLink(VdRsCorridorLink* link);
    // Frozen only: the link of the number ends at the point at the fraction of its length
    // (a point of the frozen set at exactly that place, else a new one) and a new link with
    // its codes runs on to its old end; the shapes along it take the point. Nothing for a
    // link without both ends, or a place at one of them.
    void breakLink(int linkNumber, double fraction);
    // Frozen only: deletes the links and shapes of the frozen set that use the point, then the
    // point when the frozen set holds it.
    void removePoint(VdRsCorridorPoint* point);
    // Deletes the link when the assembly-level record holds it.
    void removeLink(VdRsCorridorLink* link);

    // --- Queries over the current source ---
    // The elements with at least one of the codes (ignoring case), each once, in source order;
    // the array is emptied first.
    void getPointsWithCodes(const AcArray<CString>& codes, AcArray<VdRsCorridorPoint*>& points) const;
    void getLinksWithCodes(const AcArray<CString>& codes, AcArray<VdRsCorridorLink*>& links) const;
    // The point or link of the computed section (the table, in either mode) nearest to the
    // point: its type, codes and distance (1e20 without one), and the name, library item name
    // and kind's display name of its own subassembly when that opens (else they stay as
    // given).
    void getInformationOfClosestElementTo(const AcGePoint2d& point, VdCr::SubassemblyElementType& type, CString& codes,
                                          double& distance, CString& subassemblyName, CString& libraryItemName,
                                          CString& kindName) const;
    // Every point of the table (and of the frozen set while frozen) becomes the matrix's image
    // of (offset x offset factor, elevation x elevation factor, station): offset, elevation,
    // station. The inverse matrix with the reciprocal factors maps back.
    void transformBy(const AcGeMatrix3d& matrix, double elevationFactor, double offsetFactor);

    // --- Drawing record, inside its owner's ---
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    // Whole or not at all: a failed version read answers the filer's status, a newer version
    // 301, a damaged stream the filer's status, and a refused read leaves the record as it
    // was. Reading sets the superelevation switch.
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
    // The older record without a version: the applied subassemblies and the shift entries
    // alone; mode, frozen set, station and alignment keep their values.
    Acad::ErrorStatus dwgInFieldsNoVersion(AcDbDwgFiler* filer);

protected:
    // The engine: 0 without an assembly; else 1. In distance mode the computation stops once
    // the subassembly of the id has a result. The state, when given, supplies every starting
    // value (the superelevation preparation passes its own).
    int calculate(const AcArray<VdRsTarget*>& targets, int create, int distanceMode, const AcDbObjectId& subassemblyId,
                  VdCrCalculatedState* state);
    // 1 when an opened subassembly's kind is a superelevation element (types 2 to 5).
    int containsSuperElevationElements() const;
    // The superelevated lane and shoulder values and the shift of the pivot point at the
    // station; the state is unchanged when no superelevation applies.
    void calculateSuperElevationParams(VdCrCalculatedState& state);

private:
    friend struct VdRsAppliedAssemblyTestAccess;
    // The design section drops the result of a subassembly taken out of its assembly.
    friend class VdDbRedSection;
    // One run of the engine (VdRsAppliedAssemblyEngine.cpp).
    struct Computation;
    friend struct Computation;

    // The records the elements come from in the current mode.
    AcArray<const VdRsAppliedSubassembly*> sources() const;

    // Freezing and editing (VdRsAppliedAssemblyFrozen.cpp): the assembly-level record filled
    // from the table; the record an added element goes to.
    void freeze();
    VdRsAppliedSubassembly* editedRecordOf(const VdRsCorridorElement& element) const;
    // Takes an element handed to addPoint or addLink into the record's list `held` by `add`.
    template <class Element>
    void addHanded(Element* element, AcArray<Element*> VdRsAppliedSubassembly::*held,
                   void (VdRsAppliedSubassembly::*add)(Element*, int));
    // Reading (VdRsAppliedAssemblyFiling.cpp): what a read yields, taken when whole.
    struct FiledRecord;
    void takeRead(FiledRecord& read);
    // Opens the subassembly entities when they are not open; 1 when this call opened them, for
    // closeOpenedHere.
    int openIfClosed() const;
    void closeOpenedHere(int opened) const;
    // The applied subassembly of a subassembly id; null for the null id and an id not held.
    VdRsAppliedSubassembly* heldFor(const AcDbObjectId& id) const;

    VdDbAssembly* m_dbAssembly = nullptr; // not owned
    // The entities held open for read are a working set, not a part of the section: reading
    // operations open and close them too.
    mutable int m_subassembliesOpened = 0;
    std::map<AcDbObjectId, VdRsAppliedSubassembly*> m_appliedSubassembliesMap;   // owned
    mutable std::map<AcDbObjectId, VdDbSubassembly*> m_openedDbSubassembliesMap; // open for read
    std::map<int, AcGePoint2d> m_assemblyShiftOffsetElevations;                // by offset number
    VdRsAppliedSubassembly* m_appliedSubassAdditional = nullptr;               // owned, never null
    int m_modeCalculated = 1;
    double m_station = 0.0;
    AcDbObjectId m_alignmentId;
    double m_distanceToSurfaceResult = 1e20; // 1e20: none found
    int m_superElevationEnabled = 1;
};
