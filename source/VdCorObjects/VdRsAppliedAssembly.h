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

#include <map>

class VdCrCalculatedState;
class VdDbAssembly;
class VdDbSubassembly;
class VdRsAppliedSubassembly;
class VdRsTarget;
class VdRsCorridorLink;
class VdRsCorridorPoint;
class VdRsCorridorShape;

class VD_COROBJECTS_API VdRsAppliedAssembly : public VdRsObject
{
public:
    // Calculated, no applied subassemblies, an empty assembly-level record.
    explicit VdRsAppliedAssembly(AcDbObject* owner = nullptr);
    // As the default, applying the assembly, which also becomes the owner.
    explicit VdRsAppliedAssembly(VdDbAssembly* const& assembly);
    VdRsAppliedAssembly(const VdRsAppliedAssembly&) = delete;
    VdRsAppliedAssembly& operator=(const VdRsAppliedAssembly&) = delete;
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
    // The table takes the record under its base subassembly id; with replace the record held
    // there before is deleted.
    void addAppliedSubassembly(VdRsAppliedSubassembly* applied, int replace);
    int appliedSubassembliesCount() const;
    int isCreated() const;
    // The walk of the table, in table order; the position is null past the last entry.
    POSITION getStartAppliedSubassemblyPosition() const;
    void getNextAppliedSubassemblyAssoc(POSITION& position, AcDbObjectId& id, VdRsAppliedSubassembly*& applied) const;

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

    VdDbAssembly* m_dbAssembly = nullptr; // not owned
    int m_subassembliesOpened = 0;
    std::map<AcDbObjectId, VdRsAppliedSubassembly*> m_appliedSubassembliesMap; // owned
    std::map<AcDbObjectId, VdDbSubassembly*> m_openedDbSubassembliesMap;       // open for read
    std::map<int, AcGePoint2d> m_assemblyShiftOffsetElevations;                // by offset number
    VdRsAppliedSubassembly* m_appliedSubassAdditional = nullptr;               // owned, never null
    int m_modeCalculated = 1;
    double m_station = 0.0;
    AcDbObjectId m_alignmentId;
    double m_distanceToSurfaceResult = 1e20; // 1e20: none found
    int m_superElevationEnabled = 1;
};
