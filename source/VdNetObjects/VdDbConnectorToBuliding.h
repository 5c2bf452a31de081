#pragma once
// The end of a utility line entering a building: a plain vertex kind with a connection
// direction flag, which chooses its number kind (3 when set, else 13).
//
// Filing: Int16 version 3 first, then the vertex record, then Boolean direction. A net read
// with a filing version of 9 or less stored nothing for it; version 2 stored only the flag.
// A version above 3 answers eMakeMeProxy (301) and changes nothing.

#include "VdDbVertex.h"

class VD_NETOBJECTS_API VdDbConnectorToBuliding : public VdDbVertex
{
public:
    explicit VdDbConnectorToBuliding(VdDbNet* ownerNet);
    VdDbConnectorToBuliding(const VdDbConnectorToBuliding& source) = default;
    VdDbConnectorToBuliding& operator=(const VdDbConnectorToBuliding& source) = default;
    ~VdDbConnectorToBuliding() override;

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex kind) const override;
    TypeVertexNumber typeVertexNumber() const override;

    void setDirectionConnector(int direction);
    int directionConnector() const { return m_bDirectionConnector; }
    short versionVdDbConnectorToBuilding() const { return m_nVersionToBuilding; }

private:
    Acad::ErrorStatus readRecord(AcDbDwgFiler* filer);

    int m_bDirectionConnector = 1;
    short m_nVersionToBuilding = 3;
};
