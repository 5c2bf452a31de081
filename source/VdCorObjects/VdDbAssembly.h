#pragma once
// The assembly entity: a cross-section template placed in plan, drawn as a base point with a
// marker for each further assembly offset, holding the assembly offsets (owned; the first, the
// main offset numbered 0, is made with the assembly) with their groups of subassembly ids.
//
// So far the entity holds what the assembly style draws from: its base point, its offsets and
// the anchor points at which the title is placed; its name and description are the styled
// entity's. It is not yet registered by the module and has no filing of its own; the
// membership operations that fill the offsets come with the rest of the assembly.

#include "VdCorObjectsExport.h"

#include "VdDbStyleEntity.h"
#include "VdSt.h"

#include "ge/AcArray.h"
#include "ge/AcGePoint2d.h"

class VdRsAssemblyOffset;

class VD_COROBJECTS_API VdDbAssembly : public VdDbStyleEntity
{
public:
    ACRX_DECLARE_MEMBERS(VdDbAssembly);

    // Base point (0, 0) and the main offset: number 0 at (0, 0), no name, no groups, owned by
    // the assembly.
    VdDbAssembly();
    // Deletes the offsets.
    ~VdDbAssembly() override;
    VdDbAssembly(const VdDbAssembly&) = delete;
    VdDbAssembly& operator=(const VdDbAssembly&) = delete;

    // The base point in plan (world X, Y).
    AcGePoint2d position() const;
    void setPosition(const AcGePoint2d& position);

    int offsetsCount() const;
    // The offset at an array position, still owned by the assembly; 0 <= index < count is the
    // caller's.
    VdRsAssemblyOffset* offsetAt(int index) const;

    // The anchor on the box of the base point and the geometric extents of every member
    // subassembly that opens for read (in assembly order): 0, 1, 2 the base point's X at the
    // top, middle and bottom; 3 to 11 left, centre and right at the top, middle and bottom
    // (VdSt::AnchorLocationType). Any other value answers (0, 0).
    AcGePoint2d acadLocationPoint(VdSt::AnchorLocationType type) const;

private:
    friend struct VdDbAssemblyTestAccess;

    // Takes the offset, gives it the assembly as owner object and appends it.
    void appendOffset(VdRsAssemblyOffset* offset);

    AcGePoint2d m_position{0.0, 0.0};
    AcArray<VdRsAssemblyOffset*> m_offsets; // owned
};
