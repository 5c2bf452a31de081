#pragma once
// A coded closed shape of a cross section: its corners, points of the same applied
// subassembly in outline order (not owned), its codes and its number within the
// subassembly's result. Owned by an applied subassembly, to which it points back; reads and
// writes obey the owner object.
//
// A corner may be empty (null): a point whose number did not resolve on reading, or that its
// applied subassembly removed. Outlines and areas pass over empty corners.
//
// Filing: version (UInt32, 0); corner count (Int32), each corner's point number (Int32, -1
// for an empty corner); code count (Int32), each code (String); number (Int32). Reading turns
// the numbers back into points of the owning applied subassembly (its pointByNumber), -1
// into an empty corner; without an owning applied subassembly the shape keeps no corners. A
// newer version answers 301.

#include "VdCorObjectsExport.h"

#include "VdRsCorridorElement.h"

#include "ge/AcArray.h"
#include "ge/AcGePoint2d.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;
class AcGePolyline2d;
class VdRsAppliedSubassembly;
class VdRsCorridorPoint;

class VD_COROBJECTS_API VdRsCorridorShape : public VdRsCorridorElement
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 0
    };
    // The fewest filer items of one shape: version, corner count, code count, number.
    static constexpr int kFilerItems = 4;

    // No corners, no codes, number -1 until the applied subassembly numbers it.
    VdRsCorridorShape();
    // Owner object, the corner pointers (the same points), codes, owning applied subassembly
    // and number.
    VdRsCorridorShape(const VdRsCorridorShape& source);
    VdRsCorridorShape& operator=(const VdRsCorridorShape& source);
    ~VdRsCorridorShape() override;

    const AcArray<VdRsCorridorPoint*>& points() const;
    void addPoint(VdRsCorridorPoint* point);
    void addPoint(const AcArray<VdRsCorridorPoint*>& points);
    // Inserts before the index (0 to the count).
    void insertPointAt(int index, VdRsCorridorPoint* point);
    // The index is not checked.
    void setPointAt(int index, VdRsCorridorPoint* point);
    void removeAllPoints();

    // Codes, number and owning applied subassembly are those of every coded element.
    // Whether a code equals the text, ignoring case.
    bool codeContains(const CString& code) const;
    using VdRsCorridorElement::setOwnerAppliedSubassembly;

    // The closed outline: (offset, elevation) of every corner in order, then the first point
    // once more unless the last equals it within the global point tolerance.
    void getPolyline(AcArray<AcGePoint2d>& outline) const;
    void getPolyline(AcGePolyline2d& outline) const;
    // The area the outline encloses, whichever way it runs (square drawing units); 0 for an
    // outline of fewer than three distinct points.
    double area() const;

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    // Whole or not at all: a refused read leaves the shape as it was.
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
    friend class VdRsAppliedSubassembly;
    friend class VdCrCalculatedState;
    void copyFields(const VdRsCorridorShape& source);

    AcArray<VdRsCorridorPoint*> m_points; // not owned
};
