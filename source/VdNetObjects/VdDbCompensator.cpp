// A compensator: kind answers, its inscription grip and filing.
#include "VdDbCompensator.h"
#include "vdntRecordFiling.h"

#include "db/AcDbDwgFiler.h"

namespace
{
// Specialises a plain vertex by answering its own kind and number kind, and leaves the grips and
// the main record to VdDbVertex. Saving writes the vertex record and then this class's version;
// loading goes from dwgInFields through readWholeRecord to readRecord, which takes them in that
// same order.
constexpr short kCompensatorVersion = 1;
} // namespace

VdDbCompensator::VdDbCompensator(VdDbNet* ownerNet) : VdDbVertex(ownerNet) {}

VdDbCompensator::~VdDbCompensator() = default;

VdDbVertex::TypeVertex VdDbCompensator::typeVertex() const
{
    return kCompensator;
}

int VdDbCompensator::isKindOf(TypeVertex kind) const
{
    return kind == kCompensator || VdDbVertex::isKindOf(kind) != 0 ? 1 : 0;
}

VdDbVertex::TypeVertexNumber VdDbCompensator::typeVertexNumber() const
{
    return kNumberCompensator;
}

int VdDbCompensator::isNeedExtGripPoint() const
{
    return 1;
}

// In virtual mode the arrays are left as they came but the answer is still 1, so a caller cannot
// tell from it whether grips were added.
int VdDbCompensator::getGripPoints(AcGePoint3dArray& points, AcArray<VdOb::GripType>* gripTypes,
                                   AcGeVector2dArray* directions, AcDbIntArray* kinds,
                                   AcDbIntArray* ids) const
{
    if (isVirtualMode() == 0)
        VdDbVertex::getGripPoints(points, gripTypes, directions, kinds, ids);
    return 1;
}

int VdDbCompensator::moveGripPoint(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    VdDbVertex::moveGripPoint(indices, offset);
    return 1;
}

Acad::ErrorStatus VdDbCompensator::dwgOutFields(AcDbDwgFiler* filer) const
{
    writeVertexRecord(filer);
    filer->writeInt16(kCompensatorVersion);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbCompensator::readRecord(AcDbDwgFiler* filer)
{
    const Acad::ErrorStatus es = readVertexRecord(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::Int16 version = 0;
    if (const Acad::ErrorStatus read =
            vdnt::readVersion(filer, kCompensatorVersion, version);
        read != Acad::eOk)
        return read;
    // Kept only once the vertex record and the version have both been read without error;
    // dwgOutFields writes the constant and not this value.
    m_nVersion = version;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbCompensator::dwgInFields(AcDbDwgFiler* filer)
{
    return readWholeRecord(this, filer, &VdDbCompensator::readRecord);
}
