#pragma once
// What the coded elements of a cross section (points, links, shapes) have in common: their
// codes, their number within the applied subassembly's result and the applied subassembly
// that owns them and points them out (not owned). Reads and writes obey the owner object.
//
// Each element class files its own version and fields; the codes and the number are filed
// by the helpers here, as the last of them: the code list (count Int32, then each code
// String), then the number (Int32). Links and shapes file their points by number; reading
// turns a number back into a point of the owning applied subassembly.

#include "VdCorObjectsExport.h"

#include "VdRsObject.h"

#include "ge/AcArray.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;
class VdRsAppliedSubassembly;
class VdRsCorridorPoint;

class VD_COROBJECTS_API VdRsCorridorElement : public VdRsObject
{
public:
    ~VdRsCorridorElement() override;

    int codesCount() const;
    // The index is not checked.
    CString codeAt(int index) const;
    void addCode(const CString& code);
    void addCode(const AcArray<CString>& codes);
    void removeAllCodes();

    long number() const;

    VdRsAppliedSubassembly* ownerAppliedSubassembly() const;

    // A code list as the section elements and the code overrides file it: the count (Int32),
    // then each code (String). Reading replaces `codes` only when the whole list was read; a
    // count that is negative or larger than the filer holds is refused with eFilerError.
    static void writeCodeList(AcDbDwgFiler* filer, const AcArray<CString>& codes);
    static Acad::ErrorStatus readCodeList(AcDbDwgFiler* filer, AcArray<CString>& codes);

protected:
    // The number an element has until the applied subassembly numbers it.
    explicit VdRsCorridorElement(long number);
    // Owner object, codes, owning applied subassembly and number.
    VdRsCorridorElement(const VdRsCorridorElement& source);
    VdRsCorridorElement& operator=(const VdRsCorridorElement& source);

    // Each element class shows these under its own names and checks.
    // Whether a code equals the text, ignoring case.
    bool hasCode(const CString& code) const;
    void setCodes(const AcArray<CString>& codes);
    void setOwnerAppliedSubassembly(VdRsAppliedSubassembly* owner);
    // The codes and the owning applied subassembly without a read or write check.
    const AcArray<CString>& codeList() const;
    void adoptOwner(VdRsAppliedSubassembly* owner);
    // The same number and the same codes position by position (case-sensitive), without a
    // read check of the other element.
    bool sameCodesAndNumber(const VdRsCorridorElement& other) const;

    // Numbers are given by the classes that add elements to a result.
    friend class VdRsAppliedSubassembly;
    friend class VdCrCalculatedState;
    friend class VdRsAppliedAssembly;
    void setNumber(long number);

    // Filing of the shared part. The codes and the number are read into the arguments (the
    // element is left as it is) and answer the filer's status.
    void writeCodesAndNumber(AcDbDwgFiler* filer) const;
    static Acad::ErrorStatus readCodesAndNumber(AcDbDwgFiler* filer, AcArray<CString>& codes, Adesk::Int32& number);
    // Takes the codes and the number that readCodesAndNumber read.
    void takeCodesAndNumber(const AcArray<CString>& codes, Adesk::Int32 number);

    // The number a point is filed under: its number, -1 for none.
    static Adesk::Int32 numberOfPoint(const VdRsCorridorPoint* point);
    // The point a filed number names in the owning applied subassembly; -1, or no owning
    // applied subassembly, names none.
    VdRsCorridorPoint* pointOfNumber(Adesk::Int32 number) const;

private:
    AcArray<CString> m_codes;
    VdRsAppliedSubassembly* m_ownerApplied = nullptr; // not owned
    long m_number = -1;
};
