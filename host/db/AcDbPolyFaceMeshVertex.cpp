#include "db/AcDbPolyFaceMeshVertex.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/DbDxfGroups.h"

#include <cmath>

ACRX_DXF_DEFINE_MEMBERS(AcDbPolyFaceMeshVertex, AcDbVertex, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        VERTEX, "")

namespace
{
constexpr Adesk::UInt32 kVersion = 1;
constexpr Adesk::Int16 kFlags = 192;

} // namespace

AcDbPolyFaceMeshVertex::AcDbPolyFaceMeshVertex() = default;
AcDbPolyFaceMeshVertex::AcDbPolyFaceMeshVertex(const AcGePoint3d& position) : m_position(position) {}
AcDbPolyFaceMeshVertex::~AcDbPolyFaceMeshVertex() = default;

AcGePoint3d AcDbPolyFaceMeshVertex::position() const
{
    assertReadEnabled();
    return m_position;
}

Acad::ErrorStatus AcDbPolyFaceMeshVertex::setPosition(const AcGePoint3d& position)
{
    assertWriteEnabled();
    m_position = position;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyFaceMeshVertex::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbVertex::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    if (version > kVersion)
        return Acad::eMakeMeProxy;
    AcGePoint3d position;
    filer->readPoint3d(&position);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    m_position = position;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyFaceMeshVertex::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbVertex::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt32(kVersion);
    filer->writePoint3d(m_position);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbPolyFaceMeshVertex::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbVertex::dxfInFields(filer);
    if (es != Acad::eOk)
        return es;
    if (!filer->atSubclassData(ACRX_T("AcDbVertex")))
        return filer->setError(Acad::eBadDxfSequence, ACRX_T("\nError: expected subclass marker %ls"),
                               ACRX_T("AcDbVertex"));
    AcGePoint3d position;
    Adesk::Int16 flags = kFlags;
    es = vdhost::readDxfSubclass(filer, ACRX_T("AcDbPolyFaceMeshVertex"),
                                 [&](const resbuf& item)
                                 {
                                     if (item.restype == 10)
                                         position.set(item.resval.rpoint[0], item.resval.rpoint[1],
                                                      item.resval.rpoint[2]);
                                     else if (item.restype == 70)
                                         flags = item.resval.rint;
                                     else
                                         return false;
                                     return true;
                                 });
    if (es != Acad::eOk)
        return es;
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z))
        return filer->setError(Acad::eInvalidDxfCode, ACRX_T("\nError: invalid vertex position"));
    m_position = position;
    static_cast<void>(flags);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyFaceMeshVertex::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbVertex::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeItem(AcDb::kDxfSubclass, ACRX_T("AcDbVertex"));
    filer->writeItem(AcDb::kDxfSubclass, ACRX_T("AcDbPolyFaceMeshVertex"));
    filer->writePoint3d(AcDb::kDxfXCoord, m_position);
    filer->writeInt16(AcDb::kDxfInt16, kFlags);
    return filer->filerStatus();
}
