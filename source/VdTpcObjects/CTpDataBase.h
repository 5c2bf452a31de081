#pragma once
// The base of the topographic data classes: rules with their views, lines and elements, and
// signs with their drawing commands. Each class files itself through a DWG and a DXF filer;
// none writes a version of its own: the database object that holds the data versions it.

#include "VdTpcObjectsExport.h"

#include "rx/AcadErrorStatus.h"

class AcDbDwgFiler;
class AcDbDxfFiler;

class VD_TPCOBJECTS_API CTpDataBase
{
public:
    // Visits the children; prints nothing.
    virtual void Dump() = 0;
    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const = 0;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) = 0;
    virtual Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const = 0;
    virtual Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) = 0;
    virtual ~CTpDataBase() = default;

protected:
    CTpDataBase() = default;
    CTpDataBase(const CTpDataBase&) {}
    CTpDataBase& operator=(const CTpDataBase&) { return *this; }
};
