#pragma once
// The design ("red") section: the result of applying one assembly at one sample line of an
// alignment, kept in an embedded applied assembly whose points, links and shapes lie in
// section coordinates: offset (positive to the right of the direction of travel) and
// elevation relative to the origin, the alignment point at the station at the design profile's
// elevation.
//
// So far the entity holds what the assembly style and the code style set draw from: the
// origin, the insertion point (the drawing position of the origin in the section view it was
// last drawn into), the applied assembly and the anchor points on the bounds of its points. It
// is not yet registered by the module and has no filing of its own; the calculation that sets
// the origin and the drawing that sets the insertion point come with the rest of the section.

#include "VdCorObjectsExport.h"
#include "VdRsAppliedAssembly.h"

#include "VdDbStyleEntity.h"
#include "VdSt.h"

#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"

class VD_COROBJECTS_API VdDbRedSection : public VdDbStyleEntity
{
public:
    ACRX_DECLARE_MEMBERS(VdDbRedSection);

    // Origin (0, 0, 0), insertion point (0, 0), an empty applied assembly owned by the section.
    VdDbRedSection();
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

private:
    friend struct VdDbRedSectionTestAccess;

    VdRsAppliedAssembly m_appliedAssembly;
    AcGePoint3d m_origin{0.0, 0.0, 0.0};
    AcGePoint2d m_insertionPoint{0.0, 0.0};
};
