#pragma once
// What the tests set on the assembly and the design section that the module sets elsewhere:
// the assembly's further offsets (its membership operations), the section's origin (its
// calculation) and insertion point (its drawing in a section view).

#include "VdDbAssembly.h"
#include "VdDbCorridorCodeStyleSet.h"
#include "VdDbRedSection.h"
#include "VdRsAssemblyOffset.h"

#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "gi/AcGiWorldDraw.h"
#include "mfc/CString.h"

struct VdDbAssemblyTestAccess
{
    static void appendOffset(VdDbAssembly& assembly, long number, const AcGePoint2d& offsetElevation)
    {
        assembly.appendOffset(new VdRsAssemblyOffset(number, offsetElevation, CString()));
    }
};

struct VdDbRedSectionTestAccess
{
    static void setOrigin(VdDbRedSection& section, const AcGePoint3d& origin) { section.m_origin = origin; }
    static void setAssemblyId(VdDbRedSection& section, const AcDbObjectId& id) { section.m_assemblyId = id; }
    static void setSampleLineId(VdDbRedSection& section, const AcDbObjectId& id) { section.m_sampleLineId = id; }
    static void setInsertionPoint(VdDbRedSection& section, const AcGePoint2d& point)
    {
        section.m_insertionPoint = point;
    }
    // One drawing pass of the section's elements outside any section view.
    static void drawAll(VdDbRedSection& section, VdDbCorridorCodeStyleSet& styles, AcGiWorldDraw* context,
                        int dragging)
    {
        section.drawAll(&styles, context, nullptr, dragging);
    }
    static void setMarker(VdDbRedSection& section, const VdDbRedSection::GsMarkerData& data)
    {
        section.m_markers[data.marker] = data;
    }
};
