// The end of a utility line meeting another construction, with a free inscription.
#include "VdDbConnectorToConstruction.h"
#include "vdntRecordFiling.h"

#include "VdDbNet.h"

#include "db/AcDbDwgFiler.h"
#include "db/resbuf.h"

namespace
{
// Written at the head of the record and handed to vdnt::readVersion as the newest version known
// here. A change in the filed fields needs a new number and its own branch in readRecord.
constexpr short kToConstructionVersion = 2;
} // namespace

VdDbConnectorToConstruction::VdDbConnectorToConstruction(VdDbNet* ownerNet) : VdDbVertex(ownerNet)
{
}

VdDbConnectorToConstruction::~VdDbConnectorToConstruction() = default;

// The base part is copied from whatever vertex is given. The inscription follows just for another
// object of this kind, so copying from a plain vertex keeps the present text.
int VdDbConnectorToConstruction::copyFrom(VdDbVertex* other)
{
    const int result = VdDbVertex::copyFrom(other);
    if (other != nullptr && other != this && other->typeVertex() == kConnectorToConstruction)
        if (const VdDbConnectorToConstruction* source = dynamic_cast<const VdDbConnectorToConstruction*>(other))
            m_strInscription = source->m_strInscription;
    return result;
}

int VdDbConnectorToConstruction::copyDrawingParam(VdDbVertex* other)
{
    return VdDbVertex::copyDrawingParam(other);
}

CString VdDbConnectorToConstruction::textInscription() const
{
    return m_strInscription;
}

VdDbVertex::TypeVertex VdDbConnectorToConstruction::typeVertex() const
{
    return kConnectorToConstruction;
}

// Answers for its own kind and the plain vertex without asking the base class, so a kind added to
// VdDbVertex::isKindOf does not reach this class by itself.
int VdDbConnectorToConstruction::isKindOf(TypeVertex kind) const
{
    return kind == kConnectorToConstruction || kind == kVertex ? 1 : 0;
}

void VdDbConnectorToConstruction::setDwgInscription(const CString& text)
{
    assertNetWrite();
    m_strInscription = text;
}

Acad::ErrorStatus VdDbConnectorToConstruction::dwgOutFields(AcDbDwgFiler* filer) const
{
    filer->writeInt16(kToConstructionVersion);
    writeVertexRecord(filer);
    filer->writeString(static_cast<const wchar_t*>(m_strInscription));
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbConnectorToConstruction::readRecord(AcDbDwgFiler* filer)
{
    Adesk::Int16 version = 0;
    if (const Acad::ErrorStatus read =
            vdnt::readVersion(filer, kToConstructionVersion, version,
                              netVersion() >= vdnt::kFirstVersionedNet);
        read != Acad::eOk)
        return read;
    m_nVersionToConstruction = version;
    // Version 0, which stands for a net filed without version items, passes both branches: nothing
    // more is read and the fields keep their values.
    if (version == 2)
    {
        const Acad::ErrorStatus es = readVertexRecord(filer);
        if (es != Acad::eOk)
            return es;
    }
    if (version == 1 || version == 2)
    {
        ACHAR* value = nullptr;
        if (filer->readString(&value) == Acad::eOk)
            m_strInscription = value != nullptr ? value : L"";
        // The filer hands the string over, so it is released here even after a failed read;
        // m_strInscription holds its own copy.
        acutDelString(value);
    }
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbConnectorToConstruction::dwgInFields(AcDbDwgFiler* filer)
{
    return readWholeRecord(this, filer, &VdDbConnectorToConstruction::readRecord);
}
