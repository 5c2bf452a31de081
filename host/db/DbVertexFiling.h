#pragma once
// Filing shared by the vertex classes of old-style polylines and meshes (2-D and 3-D polyline
// vertices, mesh vertices, face records). DXF: every vertex starts with 100 AcDbVertex, then
// its own subclass marker. The 3-D kinds keep their type in the 70 flags: 16 for a spline
// control vertex, 8 for a spline fit vertex.

#include "db/AcDb.h"
#include "db/AcDbDxfFiler.h"
#include "db/DbDxfGroups.h"
#include "ge/AcGePoint3d.h"

class AcDbDwgFiler;

namespace vdhost
{
// Reads the AcDbVertex marker (eBadDxfSequence when it is not next), then the groups of
// subclass as readDxfSubclass does.
template <class Take>
Acad::ErrorStatus readVertexDxfSubclass(AcDbDxfFiler* filer, const ACHAR* subclass, Take&& take)
{
    if (!filer->atSubclassData(ACRX_T("AcDbVertex")))
        return filer->setError(Acad::eBadDxfSequence, ACRX_T("\nError: expected subclass marker %ls"),
                               ACRX_T("AcDbVertex"));
    return readDxfSubclass(filer, subclass, static_cast<Take&&>(take));
}

// Writes 100 AcDbVertex and 100 subclass.
void writeVertexDxfMarkers(AcDbDxfFiler* filer, const ACHAR* subclass);

// Reads a vertex made of a position (10/20/30) and flags (70; flags keeps its value when the
// group is absent). A position that is not finite fails with eInvalidDxfCode.
Acad::ErrorStatus readVertexDxfPoint(AcDbDxfFiler* filer, const ACHAR* subclass, AcGePoint3d& position,
                                     Adesk::Int16& flags);

// The 70 flag bits of a 3-D vertex type, and the type that flags name (control wins over fit).
Adesk::Int16 vertex3dDxfFlags(AcDb::Vertex3dType type);
AcDb::Vertex3dType vertex3dTypeOfDxfFlags(Adesk::Int16 flags);

// DWG fields of a 3-D vertex: version (UInt32), position (Point3d), type (Int16). Reading
// answers eMakeMeProxy for a version above `version` and eInvalidInput for an unknown type,
// leaving position and type as they were on any failure.
Acad::ErrorStatus readVertex3dDwgFields(AcDbDwgFiler* filer, Adesk::UInt32 version, AcGePoint3d& position,
                                        AcDb::Vertex3dType& type);
void writeVertex3dDwgFields(AcDbDwgFiler* filer, Adesk::UInt32 version, const AcGePoint3d& position,
                            AcDb::Vertex3dType type);
} // namespace vdhost
