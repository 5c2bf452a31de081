#pragma once
// The computed section of a design section: one applied subassembly per subassembly of the
// applied assembly (keyed by the subassembly's id, in key order; the record owns them) and an
// assembly-level record that holds the frozen section while the record is not calculated
// (calculated mode 0). Held by value in the design section, whose owner object it takes.
//
// So far the record answers what the code style set draws from (the points, links and shapes
// of the current source) and the applied subassembly of a subassembly. The section engine
// that fills it is still to come.

#include "VdCorObjectsExport.h"

#include "VdRsObject.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"

#include <map>

class VdRsAppliedSubassembly;
class VdRsCorridorLink;
class VdRsCorridorPoint;
class VdRsCorridorShape;

class VD_COROBJECTS_API VdRsAppliedAssembly : public VdRsObject
{
public:
    // Calculated, no applied subassemblies, an empty assembly-level record.
    explicit VdRsAppliedAssembly(AcDbObject* owner = nullptr);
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

private:
    friend struct VdRsAppliedAssemblyTestAccess;
    // The design section drops the result of a subassembly taken out of its assembly.
    friend class VdDbRedSection;

    // The records the elements come from in the current mode.
    AcArray<const VdRsAppliedSubassembly*> sources() const;

    std::map<AcDbObjectId, VdRsAppliedSubassembly*> m_appliedSubassembliesMap; // owned
    VdRsAppliedSubassembly* m_appliedSubassAdditional = nullptr;               // owned, never null
    int m_modeCalculated = 1;
};
