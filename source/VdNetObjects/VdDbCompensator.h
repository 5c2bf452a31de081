#pragma once
// A compensator: a numbered vertex of a utility line with no symbol of its own. It draws what a
// plain vertex draws; its only grip is the inscription's, which any grip index moves.
//
// Filing: the vertex record, then Int16 version 1 (always present). A version above 1 answers
// eMakeMeProxy (301) and changes nothing.

#include "VdDbVertex.h"

class VD_NETOBJECTS_API VdDbCompensator : public VdDbVertex
{
public:
    explicit VdDbCompensator(VdDbNet* ownerNet);
    VdDbCompensator(const VdDbCompensator& source) = default;
    VdDbCompensator& operator=(const VdDbCompensator& source) = default;
    ~VdDbCompensator() override;

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    // The inscription grip unless virtual; 1.
    int getGripPoints(AcGePoint3dArray& points, AcArray<VdOb::GripType>* gripTypes = nullptr,
                      AcGeVector2dArray* directions = nullptr, AcDbIntArray* kinds = nullptr,
                      AcDbIntArray* ids = nullptr) const override;
    // Moves the inscription by the offset (divided by the output scale), whatever the indices; 1.
    int moveGripPoint(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex kind) const override;
    TypeVertexNumber typeVertexNumber() const override;
    virtual int isNeedExtGripPoint() const;

    short versionVdDbCompensator() const { return m_nVersion; }

private:
    Acad::ErrorStatus readRecord(AcDbDwgFiler* filer);

    short m_nVersion = 1;
};
