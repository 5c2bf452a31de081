#pragma once
// The end of a utility line meeting another construction: a plain vertex kind whose
// inscription is a free text (dwgInscription) instead of the formatted number.
//
// Filing: Int16 version 2, the vertex record, String inscription. A net read with a filing
// version below 6 stored no version item (read as 0); version 1 stored only the text. A
// version above 2 answers eMakeMeProxy (301) and changes nothing.

#include "VdDbVertex.h"

class VD_NETOBJECTS_API VdDbConnectorToConstruction : public VdDbVertex
{
public:
    explicit VdDbConnectorToConstruction(VdDbNet* ownerNet);
    VdDbConnectorToConstruction(const VdDbConnectorToConstruction& source) = default;
    VdDbConnectorToConstruction& operator=(const VdDbConnectorToConstruction& source) = default;
    ~VdDbConnectorToConstruction() override;

    int copyFrom(VdDbVertex* other) override;
    int copyDrawingParam(VdDbVertex* other) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    // The free inscription text.
    CString textInscription() const override;
    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex kind) const override;

    void setDwgInscription(const CString& text);
    CString dwgInscription() const { return m_strInscription; }
    short versionToConstruction() const { return m_nVersionToConstruction; }

private:
    Acad::ErrorStatus readRecord(AcDbDwgFiler* filer);

    CString m_strInscription;
    short m_nVersionToConstruction = 2;
};
