#pragma once
// A target ties part of a cross section to other objects of the drawing: an assembly offset or
// a subassembly follows something sideways (offset target), in height (elevation target) or
// daylights against a terrain (surface target). The record names the target and, once
// calculated at one station, holds its result: an offset (metres, positive to the right of the
// direction of travel), a height relative to the section point, or the terrain line of the
// section as (offset, height) points.
//
// The assembly makes two targets per assembly offset, keyed "O" and "E" followed by the
// offset's number, with a null subassembly id; subassembly kinds declare the others. The holder
// of a target list owns its targets and is their owner object.
//
// So far the record holds what assemblies, subassemblies and design sections hand each other:
// the name, description, key, type, subassembly and the calculated result. The objects it
// follows, their evaluation at a station and its filing come with the section computation.

#include "VdCorObjectsExport.h"

#include "VdRsObject.h"

#include "db/AcDbObjectId.h"
#include "ge/AcGePolyline2d.h"
#include "mfc/CString.h"

class VD_COROBJECTS_API VdRsTarget : public VdRsObject
{
public:
    // What the target computes.
    enum TargetType : int
    {
        kTargetNone = -1,               // nothing is calculated
        kTargetOffset = 0,              // a subassembly's offset
        kTargetElevation = 1,           // a subassembly's height
        kTargetSurface = 2,             // a terrain line
        kTargetAssemblyOffset = 3,      // an assembly offset's offset, key "O" + number
        kTargetAssemblyElevation = 4    // an assembly offset's height, key "E" + number
    };

    // No name, description or key, type kTargetNone, no subassembly, not calculated.
    VdRsTarget();
    VdRsTarget(const CString& name, const CString& description, TargetType type, const CString& key);
    // Owner object, name, description, key, type, subassembly and the calculated result.
    VdRsTarget(const VdRsTarget& source);
    VdRsTarget& operator=(const VdRsTarget& source);
    ~VdRsTarget() override;

    CString name() const;
    void setName(const CString& name);
    CString description() const;
    void setDescription(const CString& description);
    CString key() const;
    // No write check: holders key targets they are still building.
    void setKey(const CString& key);
    TargetType type() const;
    void setType(TargetType type);
    // The subassembly whose kind declared the target; null for an assembly offset's.
    AcDbObjectId subassemblyId() const;
    void setSubassemblyId(const AcDbObjectId& id);

    int isCalculated() const;
    // When calculated, the value is copied out; both answer the calculated flag and neither
    // looks at the type.
    int getOffset(double& offset) const;
    int getElevation(double& elevation) const;
    // When calculated, the terrain line is copied out; answers the calculated flag.
    int getSurfacePoly(AcGePolyline2d& line) const;
    // Stores the value and marks the target calculated; a surface target is left alone.
    void setCalculatedOffsetElevation(double value);
    // Stores the terrain line and marks the target calculated, whatever the type.
    void setSurfacePoly(const AcGePolyline2d& line);

private:
    void copyFields(const VdRsTarget& source);

    CString m_name;
    CString m_description;
    CString m_key;
    TargetType m_type = kTargetNone;
    AcDbObjectId m_subassemblyId;
    int m_calculated = 0;
    double m_value = 0.0;
    AcGePolyline2d m_surfaceLine;
};
