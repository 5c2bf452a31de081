#pragma once
// The design ("red") section: the result of applying one assembly at one sample line of an
// alignment, kept in an embedded applied assembly whose points, links and shapes lie in
// section coordinates: offset (positive to the right of the direction of travel) and
// elevation relative to the origin, the alignment point at the station at the design profile's
// elevation.
//
// So far the entity holds what the assembly style and the code style set draw from (the
// origin, the insertion point: the drawing position of the origin in the section view it was
// last drawn into, the applied assembly and the anchor points on the bounds of its points) and
// what its assembly keeps in step: the assembly and sample line it belongs to, its targets
// (owned, the section their owner object) and its erase rule. It is not yet registered by the
// module and has no filing of its own; the calculation that sets the origin and the drawing
// that sets the insertion point come with the rest of the section.

#include "VdCorObjectsExport.h"
#include "VdRsAppliedAssembly.h"

class VdRsTarget;

#include "VdDbStyleEntity.h"
#include "VdSt.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"

class VD_COROBJECTS_API VdDbRedSection : public VdDbStyleEntity
{
public:
    ACRX_DECLARE_MEMBERS(VdDbRedSection);

    // Origin (0, 0, 0), insertion point (0, 0), an empty applied assembly owned by the section.
    VdDbRedSection();
    // Deletes the targets.
    ~VdDbRedSection() override;
    VdDbRedSection(const VdDbRedSection&) = delete;
    VdDbRedSection& operator=(const VdDbRedSection&) = delete;

    // The computed section, embedded in the entity.
    VdRsAppliedAssembly& appliedAssembly();
    const VdRsAppliedAssembly& appliedAssembly() const;
    // The alignment point at the station; z is the design profile's elevation there.
    AcGePoint3d originPoint() const;
    // The drawing position of the origin inside the section view last drawn into.
    AcGePoint2d insertionPoint() const;

    // 1 with the smallest and the largest offset and elevation of the points (section
    // coordinates); 0 and the outputs untouched when there are no points.
    int getMinMax2DPoints(AcGePoint2d& min, AcGePoint2d& max) const;
    // An anchor on those bounds, min (x0, y0), max (x1, y1): 0, 1, 2 the section axis (x 0)
    // at y0, at the middle and at y1; 3 (x1, y0), 4 (middle, y0), 5 (x0, y0), 6 (x1, middle),
    // 7 (middle, middle), 8 (x0, middle), 9 (x1, y1), 10 (middle, y1), 11 (x0, y1). Without
    // points, and for any other value, (0, 0).
    AcGePoint2d acadLocationPoint(VdSt::AnchorLocationType type) const;

    // The assembly the section applies.
    AcDbObjectId assemblyId() const;
    // The sample line whose design section this is.
    AcDbObjectId sampleLineId() const;

    // The section's own target pointers, still owned by the section.
    void getTargets(AcArray<VdRsTarget*>& targets) const;
    // copy 0: takes the given targets; else appends copies of them. Every target of the list
    // then has the section as its owner object.
    void addTargets(const AcArray<VdRsTarget*>& targets, int copy);
    // Drops the result held for the subassembly and deletes every target it declared.
    void removeSubassembly(const AcDbObjectId& subassemblyId);
    // Deletes the targets of the assembly offset: keys "O" and "E" followed by the number,
    // compared without case, with no subassembly. Subassemblies' targets stay.
    void removeAssemblyOffset(int number);

protected:
    // Erasing is refused with status 1 unless the sections module's or the objects module's
    // erase switch is on; unerasing always goes. After the base, the sample line's link
    // follows: cleared on erase, set back on unerase.
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

private:
    friend struct VdDbRedSectionTestAccess;

    // Deletes and removes every target the test holds for.
    template <class Test> void removeTargetsWhere(Test test);

    AcDbObjectId m_assemblyId;
    AcDbObjectId m_sampleLineId;
    AcArray<VdRsTarget*> m_targets; // owned
    VdRsAppliedAssembly m_appliedAssembly;
    AcGePoint3d m_origin{0.0, 0.0, 0.0};
    AcGePoint2d m_insertionPoint{0.0, 0.0};
};
