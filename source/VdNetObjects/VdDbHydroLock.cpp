// A hydro lock: a well drawn by its net, with its own version ahead of the well's record.
#include "VdDbHydroLock.h"
#include "vdntRecordFiling.h"

#include "db/AcDbDwgFiler.h"

namespace
{
constexpr short kHydroLockVersion = 1;
} // namespace

VdDbHydroLock::VdDbHydroLock(VdDbNet* ownerNet) : VdDbShaft(ownerNet) {}

VdDbHydroLock::~VdDbHydroLock() = default;

VdDbVertex::TypeVertex VdDbHydroLock::typeVertex() const
{
    return kHydroLock;
}

int VdDbHydroLock::isKindOf(TypeVertex kind) const
{
    return kind == kHydroLock || VdDbShaft::isKindOf(kind) != 0 ? 1 : 0;
}

VdDbVertex::TypeVertexNumber VdDbHydroLock::typeVertexNumber() const
{
    return kNumberHydroLock;
}

int VdDbHydroLock::worldDraw(AcGiWorldDraw*)
{
    return 1;
}

int VdDbHydroLock::draw2d(AcGiWorldDraw* draw) const
{
    return drawWell2d(draw);
}

int VdDbHydroLock::draw3d(AcGiWorldDraw* draw) const
{
    return drawWell3d(draw);
}

Acad::ErrorStatus VdDbHydroLock::dwgOutFields(AcDbDwgFiler* filer) const
{
    filer->writeInt16(kHydroLockVersion);
    return writeShaftRecord(filer);
}

Acad::ErrorStatus VdDbHydroLock::readRecord(AcDbDwgFiler* filer)
{
    Adesk::Int16 version = 0;
    if (const Acad::ErrorStatus read =
            vdnt::readVersion(filer, kHydroLockVersion, version);
        read != Acad::eOk)
        return read;
    m_nVersionLock = version;
    return readShaftRecord(filer);
}

Acad::ErrorStatus VdDbHydroLock::dwgInFields(AcDbDwgFiler* filer)
{
    return readWholeRecord(this, filer, &VdDbHydroLock::readRecord);
}
