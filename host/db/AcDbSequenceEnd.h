#pragma once
// The marker that ends the vertex list of an old-style polyline or mesh (SEQEND in DXF).
// A resident polyline owns one once it holds vertices of the database; it carries no data
// beyond the common entity part.

#include "db/AcDbEntity.h"

class AcDbSequenceEnd : public AcDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(AcDbSequenceEnd);
    AcDbSequenceEnd();
    ~AcDbSequenceEnd() override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
};
