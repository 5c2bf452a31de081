// The end of a utility line entering a building.
#include "VdDbConnectorToBuliding.h"
#include "vdntRecordFiling.h"

#include "VdDbNet.h"

#include "db/AcDbDwgFiler.h"

namespace
{
// Files and reports the end of a line at a building, where one direction flag decides which number
// kind typeVertexNumber answers. Writing produces only the current layout, whereas readRecord
// chooses the layout by the net's filing version and then by the record's own. The net's version
// therefore has to be known before its vertices are read.
constexpr short kToBuildingVersion = 3;
// Nets up to this filing version stored nothing for this kind.
constexpr int kLastNetWithoutRecord = 9;
} // namespace

VdDbConnectorToBuliding::VdDbConnectorToBuliding(VdDbNet* ownerNet) : VdDbVertex(ownerNet)
{
}

VdDbConnectorToBuliding::~VdDbConnectorToBuliding() = default;

VdDbVertex::TypeVertex VdDbConnectorToBuliding::typeVertex() const
{
    return kConnectorToBuliding;
}

int VdDbConnectorToBuliding::isKindOf(TypeVertex kind) const
{
    return kind == kConnectorToBuliding || kind == kVertex ? 1 : 0;
}

VdDbVertex::TypeVertexNumber VdDbConnectorToBuliding::typeVertexNumber() const
{
    return m_bDirectionConnector != 0 ? kNumberBuildingIn : kNumberBuildingOut;
}

// Any non-zero value counts as set, and filing keeps only that: 2 is stored here as 2 but comes
// back from a drawing as 1.
void VdDbConnectorToBuliding::setDirectionConnector(int direction)
{
    assertNetWrite();
    m_bDirectionConnector = direction;
}

Acad::ErrorStatus VdDbConnectorToBuliding::dwgOutFields(AcDbDwgFiler* filer) const
{
    // This kind's version comes before the vertex record.
    filer->writeInt16(kToBuildingVersion);
    writeVertexRecord(filer);
    filer->writeBoolean(m_bDirectionConnector != 0);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbConnectorToBuliding::readRecord(AcDbDwgFiler* filer)
{
    // Nothing may be read for these nets, since the next data in the stream belongs to something
    // else; the flag keeps the value it had.
    if (netVersion() <= kLastNetWithoutRecord)
        return Acad::eOk;
    Adesk::Int16 version = 0;
    if (const Acad::ErrorStatus read =
            vdnt::readVersion(filer, kToBuildingVersion, version);
        read != Acad::eOk)
        return read;
    m_nVersionToBuilding = version;
    if (version == 3)
    {
        const Acad::ErrorStatus es = readVertexRecord(filer);
        if (es != Acad::eOk)
            return es;
    }
    // Version 2 arrives here with no vertex record read before it, as it held only the flag.
    if (version == 2 || version == 3)
    {
        Adesk::Boolean direction = true;
        filer->readBoolean(&direction);
        m_bDirectionConnector = direction ? 1 : 0;
    }
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbConnectorToBuliding::dwgInFields(AcDbDwgFiler* filer)
{
    return readWholeRecord(this, filer, &VdDbConnectorToBuliding::readRecord);
}
