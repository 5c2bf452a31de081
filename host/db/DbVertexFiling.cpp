/*
 * Converts the fields that old-style polyline and mesh vertices share to and from DXF and DWG. The
 * readers collect values in locals and hand them to the caller's references only after the checks
 * pass, so a failed read leaves the caller's vertex as it was. A 3-D vertex type travels as flag
 * bits in DXF but as the enum's own number in DWG, so each format has its own conversion.
 */
#include "db/DbVertexFiling.h"

#include "db/AcDbDwgFiler.h"

#include <cmath>

namespace
{
constexpr Adesk::Int16 kSplineFitFlag = 8;
constexpr Adesk::Int16 kControlFlag = 16;

// A plain range test: it holds only while the enum values between k3dSimpleVertex and k3dFitVertex
// have no gaps.
bool validType(int type)
{
    return type >= AcDb::k3dSimpleVertex && type <= AcDb::k3dFitVertex;
}
} // namespace

namespace vdhost
{
void writeVertexDxfMarkers(AcDbDxfFiler* filer, const ACHAR* subclass)
{
    filer->writeItem(AcDb::kDxfSubclass, ACRX_T("AcDbVertex"));
    filer->writeItem(AcDb::kDxfSubclass, subclass);
}

Acad::ErrorStatus readVertexDxfPoint(AcDbDxfFiler* filer, const ACHAR* subclass, AcGePoint3d& position,
                                     Adesk::Int16& flags)
{
    // Starts at the origin, so a vertex without a group 10 is read as lying there, not at the
    // caller's old position.
    AcGePoint3d read;
    Adesk::Int16 readFlags = flags;
    const Acad::ErrorStatus es = readVertexDxfSubclass(
        filer, subclass,
        [&](const resbuf& item)
        {
            if (item.restype == 10)
                read.set(item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]);
            else if (item.restype == 70)
                readFlags = item.resval.rint;
            else
                return false;
            return true;
        });
    if (es != Acad::eOk)
        return es;
    if (!std::isfinite(read.x) || !std::isfinite(read.y) || !std::isfinite(read.z))
        return filer->setError(Acad::eInvalidDxfCode, ACRX_T("\nError: invalid vertex position"));
    position = read;
    flags = readFlags;
    return Acad::eOk;
}

Adesk::Int16 vertex3dDxfFlags(AcDb::Vertex3dType type)
{
    return type == AcDb::k3dControlVertex ? kControlFlag : type == AcDb::k3dFitVertex ? kSplineFitFlag : 0;
}

// Tests single bits, so unrelated ones do no harm: 24 (16 + 8) gives a control vertex, 9 a fit
// vertex, 1 a simple one.
AcDb::Vertex3dType vertex3dTypeOfDxfFlags(Adesk::Int16 flags)
{
    return (flags & kControlFlag) != 0     ? AcDb::k3dControlVertex
           : (flags & kSplineFitFlag) != 0 ? AcDb::k3dFitVertex
                                           : AcDb::k3dSimpleVertex;
}

Acad::ErrorStatus readVertex3dDwgFields(AcDbDwgFiler* filer, Adesk::UInt32 version, AcGePoint3d& position,
                                        AcDb::Vertex3dType& type)
{
    Adesk::UInt32 readVersion = 0;
    const Acad::ErrorStatus es = filer->readUInt32(&readVersion);
    if (es != Acad::eOk)
        return es;
    // Tested before the other fields are read, because their layout is known only up to this
    // version.
    if (readVersion > version)
        return Acad::eMakeMeProxy;
    AcGePoint3d readPosition;
    Adesk::Int16 readType = 0;
    filer->readPoint3d(&readPosition);
    filer->readInt16(&readType);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    if (!validType(readType))
        return Acad::eInvalidInput;
    position = readPosition;
    type = static_cast<AcDb::Vertex3dType>(readType);
    return Acad::eOk;
}

// The order and widths must match what readVertex3dDwgFields reads.
void writeVertex3dDwgFields(AcDbDwgFiler* filer, Adesk::UInt32 version, const AcGePoint3d& position,
                            AcDb::Vertex3dType type)
{
    filer->writeUInt32(version);
    filer->writePoint3d(position);
    filer->writeInt16(static_cast<Adesk::Int16>(type));
}
} // namespace vdhost
