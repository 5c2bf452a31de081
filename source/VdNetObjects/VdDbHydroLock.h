#pragma once
// A hydro lock: a well kind drawn as a well by its net (draw2d, draw3d); worldDraw draws
// nothing, so a line of one vertex whose well is a hydro lock shows nothing.
//
// Filing: Int16 version 1 (always present), then the well's record. A version above 1 answers
// eMakeMeProxy (301) and changes nothing.

#include "VdDbShaft.h"

class VD_NETOBJECTS_API VdDbHydroLock : public VdDbShaft
{
public:
    explicit VdDbHydroLock(VdDbNet* ownerNet);
    VdDbHydroLock(const VdDbHydroLock& source) = default;
    VdDbHydroLock& operator=(const VdDbHydroLock& source) = default;
    ~VdDbHydroLock() override;

    int worldDraw(AcGiWorldDraw* draw) override;
    int draw2d(AcGiWorldDraw* draw) const override;
    int draw3d(AcGiWorldDraw* draw) const override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex kind) const override;
    TypeVertexNumber typeVertexNumber() const override;

    short versionVdDbHydroLock() const { return m_nVersionLock; }

private:
    Acad::ErrorStatus readRecord(AcDbDwgFiler* filer);

    short m_nVersionLock = 1;
};
