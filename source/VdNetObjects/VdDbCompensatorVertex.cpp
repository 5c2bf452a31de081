// A vertex of a compensator: its number, copy and filing.
#include "VdDbCompensatorVertex.h"
#include "vdntRecordFiling.h"

#include "db/AcDbDwgFiler.h"

namespace
{
// Version 3 files the number whole; version 2 kept it in a Boolean item.
constexpr short kCompensatorVertexVersion = 3;
constexpr short kBooleanNumberVersion = 2;
} // namespace

VdDbCompensatorVertex::VdDbCompensatorVertex(VdDbNet* ownerNet) : VdDbCornerVertex(ownerNet) {}

VdDbCompensatorVertex::~VdDbCompensatorVertex() = default;

// The base result is returned whatever the kind of other. A source of another kind leaves the
// present number as it is, and the version is not copied here.
int VdDbCompensatorVertex::copyFrom(VdDbVertex* other)
{
    const int result = VdDbCornerVertex::copyFrom(other);
    if (const auto* source = sourceOfKind<VdDbCompensatorVertex>(other, kCompensatorVertex))
        m_nCompensatorNumber = source->m_nCompensatorNumber;
    return result;
}

VdDbVertex::TypeVertex VdDbCompensatorVertex::typeVertex() const
{
    return kCompensatorVertex;
}

// The || is taken before the ?:, so a match here or in the corner vertex gives 1.
int VdDbCompensatorVertex::isKindOf(TypeVertex kind) const
{
    return kind == kCompensatorVertex || VdDbCornerVertex::isKindOf(kind) != 0 ? 1 : 0;
}

VdDbVertex::TypeVertexNumber VdDbCompensatorVertex::typeVertexNumber() const
{
    return kNumberCompensatorVertex;
}

void VdDbCompensatorVertex::setCompensatorNumber(int number)
{
    assertNetWrite();
    m_nCompensatorNumber = number;
}

// The status of each write is not looked at; filerStatus at the end answers for them together. The
// version written is the constant, so a vertex read from a version 2 record is saved as version 3
// while m_nVersion still says 2.
Acad::ErrorStatus VdDbCompensatorVertex::dwgOutFields(AcDbDwgFiler* filer) const
{
    writeVertexRecord(filer);
    filer->writeInt16(kCompensatorVertexVersion);
    filer->writeInt32(m_nCompensatorNumber);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbCompensatorVertex::readRecord(AcDbDwgFiler* filer)
{
    const Acad::ErrorStatus es = readVertexRecord(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::Int16 version = 0;
    if (const Acad::ErrorStatus read =
            vdnt::readVersion(filer, kCompensatorVertexVersion, version);
        read != Acad::eOk)
        return read;
    m_nVersion = version;
    // Version 1 matches neither branch and reads no more, so a new vertex keeps -1. In version 2 a
    // stored true gives 1 and false gives 0, never the -1 that means none.
    if (version == kBooleanNumberVersion)
    {
        Adesk::Boolean number = false;
        filer->readBoolean(&number);
        m_nCompensatorNumber = number ? 1 : 0;
    }
    else if (version == kCompensatorVertexVersion)
    {
        Adesk::Int32 number = -1;
        filer->readInt32(&number);
        m_nCompensatorNumber = number;
    }
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbCompensatorVertex::dwgInFields(AcDbDwgFiler* filer)
{
    return readWholeRecord(this, filer, &VdDbCompensatorVertex::readRecord);
}
