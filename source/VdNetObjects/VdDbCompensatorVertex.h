#pragma once
// A vertex of a compensator (an expansion loop of the pipe): a turning vertex that carries the
// number of the compensator it belongs to (-1: none). It draws what a plain vertex draws.
//
// Filing: the vertex record, then Int16 version 3 (always present) and Int32 compensator
// number. Version 2 stored the number as a Boolean item (read back as 0 or 1); version 1 has
// no number (it stays -1). A version above 3 answers eMakeMeProxy (301) and changes nothing.

#include "VdDbCornerVertex.h"

class VD_NETOBJECTS_API VdDbCompensatorVertex : public VdDbCornerVertex
{
public:
    explicit VdDbCompensatorVertex(VdDbNet* ownerNet);
    VdDbCompensatorVertex(const VdDbCompensatorVertex& source) = default;
    VdDbCompensatorVertex& operator=(const VdDbCompensatorVertex& source) = default;
    ~VdDbCompensatorVertex() override;

    // The vertex's copy; from a compensator vertex also its number.
    int copyFrom(VdDbVertex* other) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex kind) const override;
    TypeVertexNumber typeVertexNumber() const override;

    int compensatorNumber() const { return m_nCompensatorNumber; }
    void setCompensatorNumber(int number);
    short versionVdDbCompensatorVertex() const { return m_nVersion; }

private:
    Acad::ErrorStatus readRecord(AcDbDwgFiler* filer);

    short m_nVersion = 3;
    int m_nCompensatorNumber = -1;
};
