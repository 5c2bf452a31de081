#pragma once
// A coded link of a cross section: a segment from one section point to another of the same
// applied subassembly (neither owned), its codes and its number within the subassembly's
// result. Owned by an applied subassembly, to which it points back; reads and writes obey the
// owner object.
//
// Filing: version (UInt32, 0); number of the start point and of the end point (Int32 each,
// -1 for a missing end); code count (Int32), each code (String); number (Int32). Reading
// turns the point numbers back into points of the owning applied subassembly (its
// pointByNumber); -1, or no owning applied subassembly, gives no point. A newer version
// answers 301.

#include "VdCorObjectsExport.h"

#include "VdRsCorridorElement.h"

#include "ge/AcArray.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;
class VdRsAppliedSubassembly;
class VdRsCorridorPoint;

class VD_COROBJECTS_API VdRsCorridorLink : public VdRsCorridorElement
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 0
    };
    // The fewest filer items of one link: version, two point numbers, code count, number.
    static constexpr int kFilerItems = 5;

    // No points, no codes, number -1 until the applied subassembly numbers it.
    VdRsCorridorLink();
    // Owner object, both point pointers (the same points), codes, owning applied subassembly
    // and number.
    VdRsCorridorLink(const VdRsCorridorLink& source);
    VdRsCorridorLink& operator=(const VdRsCorridorLink& source);
    ~VdRsCorridorLink() override;

    VdRsCorridorPoint* startPoint() const;
    void setStartPoint(VdRsCorridorPoint* point);
    VdRsCorridorPoint* endPoint() const;
    void setEndPoint(VdRsCorridorPoint* point);

    // Codes, number and owning applied subassembly are those of every coded element.
    // Replaces the array's contents by the codes.
    void getCodes(AcArray<CString>& codes) const;
    using VdRsCorridorElement::hasCode;
    using VdRsCorridorElement::setCodes;
    using VdRsCorridorElement::setOwnerAppliedSubassembly;

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    // Whole or not at all: a refused read leaves the link as it was.
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
    // The classes that add links to a result set their points.
    friend class VdRsAppliedSubassembly;
    friend class VdCrCalculatedState;
    void copyFields(const VdRsCorridorLink& source);

    VdRsCorridorPoint* m_start = nullptr; // not owned
    VdRsCorridorPoint* m_end = nullptr;   // not owned
};
