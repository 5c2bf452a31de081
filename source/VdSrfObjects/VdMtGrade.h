#pragma once
// The grading implementation an outside module installs with vdsfSetMathematicsGrade: it finds
// terrain surfaces by name and computes the results of the older grading object. The caller
// fills the nine public fields immediately before each calculate: the grading object, then its
// eight result lists (cut daylights, fill daylights, cut projections, fill projections, cut
// polygons, fill polygons, extra lines, boundaries), each an array of pointers to AcGe curves
// that the grading object owns. Curves an implementation appends there are allocated with new
// and owned by the grading object from then on.
//
// The virtual operations keep their order (destructor, getSurfaceByName, calculate): outside
// implementations override them by slot.

#include "VdSrfObjectsExport.h"

#include "ge/AcGeArrays.h"

class CString;
class VdDbGrade;
class VdGeSurface;

class VD_SRFOBJECTS_API VdMtGrade
{
public:
    VdMtGrade() = default;
    // Copies the nine pointers.
    VdMtGrade(const VdMtGrade& source) = default;
    VdMtGrade& operator=(const VdMtGrade& source) = default;
    virtual ~VdMtGrade();

    // Fills the surface with the named terrain surface (points and faces) or leaves it empty.
    // The base leaves it as it is and answers 0.
    virtual int getSurfaceByName(const CString& name, VdGeSurface& surface);
    // Computes the results of m_pGrade into the eight lists. The base does nothing and answers 0.
    virtual int calculate();

    VdDbGrade* m_pGrade = nullptr; // not owned
    AcGeVoidPointerArray* m_pCutDaylights = nullptr;
    AcGeVoidPointerArray* m_pFillDaylights = nullptr;
    AcGeVoidPointerArray* m_pCutProjections = nullptr;
    AcGeVoidPointerArray* m_pFillProjections = nullptr;
    AcGeVoidPointerArray* m_pCutPolygons = nullptr;
    AcGeVoidPointerArray* m_pFillPolygons = nullptr;
    AcGeVoidPointerArray* m_pExtraLines = nullptr;
    AcGeVoidPointerArray* m_pBoundaries = nullptr;
};
